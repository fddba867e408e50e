// Command-line arguments as the program's texts.
#include <gtest/gtest.h>

#include "app/arguments.h"
#include "platform/cp866.h"

namespace {

TEST(Arguments, Utf8BecomesCodePage866AndOtherBytesStay) {
    struct TCase {
        std::string In, Out;
    };
    const std::vector<TCase> cases = {
        {"17", "17"},
        {"Станок М200", std::string("Станок М200"_cp)},
        {std::string("Станок"_cp), std::string("Станок"_cp)},  // a DOS-era caller's bytes
        {"\xE2\x82\xAC", "\xE2\x82\xAC"},                      // € has no place in code page 866
        {"a\xC3", "a\xC3"},                                    // cut short
        {"", ""},
    };
    for (const TCase& c : cases) EXPECT_EQ(ArgumentText(c.In), c.Out) << c.In;
    char prog[] = "hobgears", a[] = "17", b[] = "М200";
    char* argv[] = {prog, a, b};
    EXPECT_EQ(ProgramArguments(3, argv), (std::vector<std::string>{"17", std::string("М200"_cp)}));
}

}  // namespace
