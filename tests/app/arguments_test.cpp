// Command-line arguments as the program's texts, and the machine identifier
// with the file names it gives.
#include <gtest/gtest.h>

#include "app/arguments.h"
#include "app/machine_names.h"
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
        {std::string(5000, 'x'), std::string(255, 'x')},  // as every stored text
        {std::string(300, 'a') + "Ж", std::string(255, 'a')},
    };
    for (const TCase& c : cases) EXPECT_EQ(ArgumentText(c.In), c.Out) << c.In;
}

TEST(Arguments, ComeInTheirOwnBytes) {
    char prog[] = "hobgears", a[] = "Ст1", b[] = "М200";
    char* argv[] = {prog, a, b};
    EXPECT_EQ(ProgramArguments(3, argv), (std::vector<std::string>{"Ст1", "М200"}));
}

TEST(MachineId, ShownInCodePage866AndNamedOnDiskInTheBytesGiven) {
    struct TCase {
        std::string Given, Padded, Stem;
    };
    const std::string euro = "\xE2\x82\xAC";
    const std::vector<TCase> cases = {
        {"17", "17      ", "17"},
        {"1234567890", "12345678", "12345678"},
        {"Ст1", std::string("Ст1     "_cp), "Ст1"},
        // Eight characters, not eight bytes: no UTF-8 sequence is cut.
        {"СтаночекАБ", std::string("Станочек"_cp), "Станочек"},
        {"Ст/1\\2", std::string("Ст/1\\2  "_cp), "Ст_1_2"},
        // Code page 866 bytes from a DOS-era caller name the files as they are.
        {std::string("СтаночекАБ"_cp), std::string("Станочек"_cp), std::string("Станочек"_cp)},
        // UTF-8 that code page 866 cannot show is kept as bytes, but whole.
        {euro + euro + euro, euro + euro + euro, euro + euro + euro},
        {"Ст" + euro, "Ст" + euro + " ", "Ст" + euro},
        {"ab\xC3", "ab\xC3     ", "ab\xC3"},
        {"", "        ", ""},
    };
    for (const TCase& c : cases) {
        const TMachineId id = MakeMachineId(c.Given);
        EXPECT_EQ(id.Padded(), c.Padded) << c.Given;
        EXPECT_EQ(id.FileStem(), c.Stem) << c.Given;
        TWorkFiles files;
        SetMachineFiles(id, files);
        EXPECT_EQ(files.ArchiveFile, c.Stem + ".ar");
        EXPECT_EQ(files.DictionaryFile, c.Stem + ".dat");
    }
}

TEST(MachineId, TheTitleIsCodePage866AndAtMost255Characters) {
    EXPECT_EQ(StartTitle("Станок", "Ст1"), std::string("Станок NСт1"_cp));
    const std::string title = StartTitle(std::string(5000, 'x'), "17");
    EXPECT_EQ(title, std::string(251, 'x') + " N17");
    EXPECT_EQ(StartTitle("M", std::string(5000, '9')), "M N99999999");
}

}  // namespace
