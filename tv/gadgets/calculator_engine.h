// The desk calculator's arithmetic, apart from its window: keys in, the
// display's text out. Operations chain left to right (2 + 3 * 4 = 20), "="
// ends a chain and repeats nothing, "%" takes a percentage of the first
// operand for + and -, and a hundredth otherwise. At most 15 digits; a
// division by zero or a result beyond 15 digits shows "Error" until cleared.
#pragma once

#include <string>

class TCalcEngine {
public:
    static constexpr int kMaxDigits = 15;
    // The keys: '0'-'9', '.', '+', '-', '*', '/', '=', '%', and these.
    static constexpr char kClear = 'C', kBack = '\b', kSign = '_';

    TCalcEngine() { Clear(); }

    // False when the key is none of the calculator's.
    bool Key(char key);
    void Clear();
    // The number with its sign ("-12.5", "0.", "Error").
    std::string Display() const;
    bool Failed() const { return Status == EStatus::Error; }

private:
    enum class EStatus { First, Valid, Error };

    void Calculate(char op);
    void SetDisplay(long double r);
    long double Value() const;
    int Digits() const;

    EStatus Status = EStatus::First;
    std::string Number;
    bool Negative = false;
    char Operator = '=';
    long double Operand = 0;
};
