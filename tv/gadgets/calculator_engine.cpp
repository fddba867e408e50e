/*
 * Runs the calculator as a small state machine fed by Key. Digits edit Number as text, while an
 * operator goes to Calculate, which applies the pending Operator to Operand and the number shown,
 * then waits with the new one. In First the display holds a finished value that the next digit
 * replaces, in Valid a number being typed, and Error holds until Clear. The sign lives in
 * Negative, so Number has only digits and at most one point.
 */
#include "tv/gadgets/calculator_engine.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

void TCalcEngine::Clear() {
    Status = EStatus::First;
    Number.assign(1, '0');
    Negative = false;
    // A pending '=' means no operation: Calculate then takes the number as it is.
    Operator = '=';
    Operand = 0;
}

// Leaves out the point but counts a leading zero, so "0.5" has two digits.
int TCalcEngine::Digits() const {
    int n = 0;
    for (const char c : Number) n += c >= '0' && c <= '9';
    return n;
}

long double TCalcEngine::Value() const {
    const long double v = std::strtold(Number.c_str(), nullptr);
    return Negative ? -v : v;
}

void TCalcEngine::SetDisplay(long double r) {
    if (!std::isfinite(r)) {
        Status = EStatus::Error;
        return;
    }
    const long double a = std::fabs(r);
    // As many decimals as the 15 digits leave beside the whole part.
    int whole = 1;
    // For 123.4 this counts 3 whole digits, which leaves 12 decimals; from 1e15 on it reaches 16
    // and gives an error.
    for (long double p = 10; p <= a && whole <= kMaxDigits; p *= 10) ++whole;
    if (whole > kMaxDigits) {
        Status = EStatus::Error;
        return;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Lf", kMaxDigits - whole, a);
    std::string s(buf);
    // Without a point the zeros belong to the whole part: trimming would turn 100000000000000 into
    // 1.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    Number = s;
    // Rounding can carry into a sixteenth digit (999999999999999.9).
    if (Digits() > kMaxDigits) {
        Status = EStatus::Error;
        return;
    }
    // A tiny negative result that rounds to "0" loses its sign.
    Negative = r < 0 && Number != "0";
}

// In 2 + 3 * 4 =, '+' stores 2, '*' shows 5 and stores it, and '=' shows 20.
void TCalcEngine::Calculate(char op) {
    // An operator straight after another takes its place: "2 + * 3" is 2 * 3,
    // and "5 + =" stays 5.
    if (Status == EStatus::First) {
        Operator = op;
        Operand = Value();
        return;
    }
    long double r = Value();
    // 200 + 10 % makes r 20 and shows 220; 50 * 10 % makes r 0.1 and shows 5.
    if (op == '%') {
        if (Operator == '+' || Operator == '-')
            r = Operand * r / 100;
        else
            r /= 100;
    }
    switch (Operator) {
        case '+': SetDisplay(Operand + r); break;
        case '-': SetDisplay(Operand - r); break;
        case '*': SetDisplay(Operand * r); break;
        case '/':
            if (r == 0)
                Status = EStatus::Error;
            else
                SetDisplay(Operand / r);
            break;
        default: SetDisplay(r); break;  // '=' or '%': the number itself
    }
    if (Status == EStatus::Error) return;
    Operator = op;
    // Read back from the display, so a chain goes on from the rounded value: 1 / 3 * 3 gives
    // 0.99999999999999.
    Operand = Value();
    Status = EStatus::First;
}

bool TCalcEngine::Key(char key) {
    if (key == kClear) {
        Clear();
        return true;
    }
    const bool digit = key >= '0' && key <= '9';
    const bool known = digit || key == '.' || key == kBack || key == kSign || key == '+' ||
                       key == '-' || key == '*' || key == '/' || key == '=' || key == '%';
    if (!known) return false;
    if (Status == EStatus::Error) return true;  // only clearing ends an error
    if (digit || key == '.') {
        if (Status == EStatus::First) {
            Status = EStatus::Valid;
            Number.assign(1, '0');
            Negative = false;
        }
        if (digit) {
            // A lone zero is replaced, so 0 and 7 give "7", but "0." goes on to "0.7". A sixteenth
            // digit is ignored.
            if (Number == "0")
                Number = key;
            else if (Digits() < kMaxDigits)
                Number += key;
        } else if (Number.find('.') == std::string::npos) {
            Number += '.';
        }
    } else if (key == kBack) {
        // Only a number being typed can be shortened, not a result.
        if (Status == EStatus::Valid) {
            Number.pop_back();
            if (Number.empty() || Number == "-") Number.assign(1, '0');
            if (Number == "0") Negative = false;  // no "-0"
        }
    } else if (key == kSign) {
        if (Number != "0") Negative = !Negative;
    } else {
        Calculate(key);
    }
    return true;
}

std::string TCalcEngine::Display() const {
    if (Status == EStatus::Error) return "Error";
    return Negative ? "-" + Number : Number;
}
