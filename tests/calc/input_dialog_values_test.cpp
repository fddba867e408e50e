// The input dialog's texts and their check, without a screen.
#include "calc/input_dialog_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/settings.h"

namespace {

// Joins the messages into one UTF-8 string with a bar after each, so a single comparison covers
// their texts, number and order, and a failure prints readable letters. No messages give an empty
// string.
std::string Show(const std::vector<std::string_view>& messages) {
    std::string out;
    for (std::string_view m : messages) out += cp866::ToUtf8(m) + "|";
    return out;
}

// Texts that pass the check as they are. Each case edits its own copy, so a message can only come
// from the fields it changed.
TInputTexts Valid() {
    TMachineSettings s;
    LoadDefaultSettings(s);
    return InputTextsFrom(s);
}

// The leading blanks are part of the texts, and the check must accept them: these same strings are
// the "defaults" case below.
TEST(InputTexts, DefaultsInTheirNumberForms) {
    const TInputTexts t = Valid();
    EXPECT_EQ(t, (TInputTexts{" 2.500", "     1", "   7.95775", "  9", "  0", "  0", "  2.5000", "0.00000050"}));
}

// A text too long for its line loses its end and is not rounded again: degrees 1234 become "123",
// and minutes -12345 become "-12", the sign using one of the three places. Such a text can still
// read as a number, but a different one.
TEST(InputTexts, CutToTheLinesCapacity) {
    TMachineSettings s;
    s.Module = 1234567.5;  // "1234567.500": 11 characters in a line of 10
    s.Degrees = 1234;
    s.Minutes = -12345;
    s.Tolerance = Real48(12345.5L);
    const TInputTexts t = InputTextsFrom(s);
    EXPECT_EQ(t.Module, "1234567.50");
    EXPECT_EQ(t.Degrees, "123");
    EXPECT_EQ(t.Minutes, "-12");
    // Reserve is formed from the module, with four decimals: 1234567.5000 is 12 characters, cut to
    // 10.
    EXPECT_EQ(t.Reserve, "1234567.50");
    EXPECT_EQ(t.Tolerance, "12345.5000");
}

// One edit of the valid texts and what the check must answer. Edit is a plain function pointer, so
// the lambdas in the list cannot capture anything. Empty Messages mean that the texts are
// accepted, and Focus is then nullopt.
struct CheckCase {
    const char* Name;
    void (*Edit)(TInputTexts&);
    std::vector<std::string_view> Messages;
    std::optional<TInputField> Focus;
};

// Lets the test framework print the name of a failing case instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const CheckCase& c) { return os << c.Name; }

class InputCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(InputCheckTest, MessagesInOrder) {
    TInputTexts t = Valid();
    GetParam().Edit(t);
    const TInputCheck check = CheckInputTexts(t);
    EXPECT_EQ(Show(check.Messages), Show(GetParam().Messages));
    // Values are present exactly when there are no messages, so a caller can never store numbers
    // from a rejected pass.
    EXPECT_EQ(check.Values.has_value(), GetParam().Messages.empty());
    // The field follows the message shown, not the order on the screen. With module "abc" and
    // minutes "75" only the minutes are reported and get the focus; the module is reported once
    // the angle fields are in order.
    EXPECT_EQ(check.FirstInvalid, GetParam().Focus);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, InputCheckTest, ::testing::Values(
    CheckCase{"defaults", [](TInputTexts&) {}, {}, std::nullopt},
    CheckCase{"degrees0", [](TInputTexts& x) { x.Degrees = "0"; }, {kDegreesMessage}, TInputField::Degrees},
    CheckCase{"degrees180", [](TInputTexts& x) { x.Degrees = "180"; }, {kDegreesMessage}, TInputField::Degrees},
    CheckCase{"degreesNegative", [](TInputTexts& x) { x.Degrees = "-5"; }, {kDegreesMessage}, TInputField::Degrees},
    CheckCase{"degrees179", [](TInputTexts& x) { x.Degrees = "179"; }, {}, std::nullopt},
    CheckCase{"degreesHalf", [](TInputTexts& x) { x.Degrees = "0.5"; }, {}, std::nullopt},
    CheckCase{"degreesNotANumber", [](TInputTexts& x) { x.Degrees = "abc"; }, {kDegreesMessage}, TInputField::Degrees},
    CheckCase{"degreesTooLarge", [](TInputTexts& x) { x.Degrees = "1E400"; }, {kDegreesMessage}, TInputField::Degrees},
    CheckCase{"minutes60", [](TInputTexts& x) { x.Minutes = "60"; }, {kMinutesMessage}, TInputField::Minutes},
    CheckCase{"minutesMinus1", [](TInputTexts& x) { x.Minutes = "-1"; }, {kMinutesMessage}, TInputField::Minutes},
    CheckCase{"minutesEmpty", [](TInputTexts& x) { x.Minutes = ""; }, {kMinutesMessage}, TInputField::Minutes},
    CheckCase{"minutesTrailingBlank", [](TInputTexts& x) { x.Minutes = "5 "; }, {kMinutesMessage}, TInputField::Minutes},
    CheckCase{"minutesLeadingBlank", [](TInputTexts& x) { x.Minutes = " 5"; }, {}, std::nullopt},
    CheckCase{"minutesReal", [](TInputTexts& x) { x.Minutes = "5.0"; }, {kMinutesMessage}, TInputField::Minutes},
    CheckCase{"minutesBeyond32Bits", [](TInputTexts& x) { x.Minutes = "4294967296"; }, {kMinutesMessage}, TInputField::Minutes},
    CheckCase{"seconds59", [](TInputTexts& x) { x.Seconds = "59"; }, {}, std::nullopt},
    CheckCase{"seconds60", [](TInputTexts& x) { x.Seconds = "60"; }, {kSecondsMessage}, TInputField::Seconds},
    CheckCase{"allThreeAngleFields",
              [](TInputTexts& x) { x.Degrees = "200"; x.Minutes = "x"; x.Seconds = "99"; },
              {kDegreesMessage, kMinutesMessage, kSecondsMessage}, TInputField::Degrees},
    CheckCase{"minutesAndSeconds", [](TInputTexts& x) { x.Minutes = "75"; x.Seconds = ""; },
              {kMinutesMessage, kSecondsMessage}, TInputField::Minutes},
    CheckCase{"moduleNotANumber", [](TInputTexts& x) { x.Module = "abc"; }, {kInputErrorMessage}, TInputField::Module},
    CheckCase{"moduleAndMinutes", [](TInputTexts& x) { x.Module = "abc"; x.Minutes = "75"; },
              {kMinutesMessage}, TInputField::Minutes},
    CheckCase{"startsEmpty", [](TInputTexts& x) { x.Starts = ""; }, {kInputErrorMessage}, TInputField::Starts},
    CheckCase{"paramTrailingBlank", [](TInputTexts& x) { x.MachineParam = "7.9 "; }, {kInputErrorMessage}, TInputField::MachineParam},
    CheckCase{"toleranceNotANumber", [](TInputTexts& x) { x.Tolerance = "1e-"; }, {kInputErrorMessage}, TInputField::Tolerance},
    CheckCase{"moduleTooLargeForADouble", [](TInputTexts& x) { x.Module = "1E400"; }, {kInputErrorMessage}, TInputField::Module},
    CheckCase{"paramTooLargeForADouble", [](TInputTexts& x) { x.MachineParam = "-2E308"; }, {kInputErrorMessage}, TInputField::MachineParam},
    CheckCase{"moduleLargestDouble", [](TInputTexts& x) { x.Module = "1.7E308"; }, {}, std::nullopt},
    CheckCase{"toleranceTooLarge", [](TInputTexts& x) { x.Tolerance = "1E39"; }, {kInputErrorMessage}, TInputField::Tolerance},
    CheckCase{"toleranceLargestHeld", [](TInputTexts& x) { x.Tolerance = "1E38"; }, {}, std::nullopt},
    CheckCase{"toleranceTinyBecomesZero", [](TInputTexts& x) { x.Tolerance = "1E-45"; }, {}, std::nullopt},
    CheckCase{"zeroModuleAccepted", [](TInputTexts& x) { x.Module = "0"; x.Starts = "-3"; }, {}, std::nullopt},
    CheckCase{"reserveNeverRead", [](TInputTexts& x) { x.Reserve = "anything"; }, {}, std::nullopt}));
// clang-format on

TEST(InputCheck, ValuesStoredAsDisplayed) {
    TMachineSettings s;
    LoadDefaultSettings(s);
    // These values do not survive being displayed: 2.71828 shows as 2.718, and 1E-9 shows as zeros
    // in eight decimals. Passing them through the texts loses the hidden digits even if the user
    // edits nothing.
    s.Module = 2.71828;
    s.Starts = 1.5;
    s.Degrees = 9.5;
    s.Minutes = 7;
    s.Seconds = 59;
    s.Tolerance = Real48(1E-9L);
    const TInputCheck check = CheckInputTexts(InputTextsFrom(s));
    ASSERT_TRUE(check.Values);
    TMachineSettings stored;
    // A marker for a field that the store must leave alone: the header line is not among the input
    // values.
    stored.HeaderLine = "kept";
    StoreInputValues(*check.Values, stored);
    EXPECT_EQ(stored.Module, 2.718);
    // The halves 1.5 and 9.5 give 2 and 10 whether ties go away from zero or to the even digit, so
    // these checks do not settle which rule is used.
    EXPECT_EQ(stored.Starts, 2);
    EXPECT_EQ(stored.MachineParam, 7.95775);
    EXPECT_EQ(stored.Degrees, 10);
    EXPECT_EQ(stored.Minutes, 7);
    EXPECT_EQ(stored.Seconds, 59);
    // A tolerance of exactly 0 is accepted and stored, so code that uses it must cope with zero.
    EXPECT_EQ(stored.Tolerance.Value(), 0);
    EXPECT_EQ(stored.HeaderLine, "kept");
}

// The text is read and then rounded to Real48 within the check itself, before anything is stored.
// 0.1 has no exact binary form, so the narrower value differs from the long double 0.1L, and
// comparing against an unrounded constant would fail.
TEST(InputCheck, ToleranceRoundedToItsOwnType) {
    TInputTexts t = Valid();
    t.Tolerance = "0.1";
    const TInputCheck check = CheckInputTexts(t);
    ASSERT_TRUE(check.Values);
    EXPECT_EQ(check.Values->Tolerance, Real48(0.1L));
    EXPECT_NE(check.Values->Tolerance.Value(), 0.1L);
}

}  // namespace
