// Every text that the search, the input dialog and the selection window show
// or write, byte for byte in code page 866, taken from the program's own
// objects and outputs. The expected texts are UTF-8 here and converted at run
// time, apart from the program's compile-time literals; the look-alike Latin
// letters (p, H, C) are part of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program_hosts.h"
#include "app/run_calculation.h"
#include "calc/input_dialog.h"
#include "calc/run_search.h"
#include "calc/search_report.h"
#include "calc/settings.h"
#include "common/work_files.h"
#include "results/select_dialog.h"
#include "tests/support/scratch_dir.h"
#include "tv/controls/button.h"
#include "tv/controls/input_line.h"
#include "tv/controls/label.h"

namespace {

std::string Cp(std::string_view utf8) { return cp866::FromUtf8(utf8); }

// Compared as bytes; shown as UTF-8 when they differ.
void ExpectText(std::string_view program, std::string_view utf8) {
    EXPECT_EQ(cp866::ToUtf8(program), std::string(utf8));
    EXPECT_EQ(std::string(program), Cp(utf8));
}

// Gives the direct children of the group that are a T or derived from it, in the order of Views();
// children of nested groups are not looked at. The group keeps ownership, so the pointers are good
// only as long as the dialog lives.
template <class T>
std::vector<T*> Subviews(const TGroup& g) {
    std::vector<T*> out;
    for (const auto& v : g.Views())
        if (auto* p = dynamic_cast<T*>(v.get())) out.push_back(p);
    return out;
}

TEST(QuotedTexts, SearchReportAndMessages) {
    ExpectText(TWorkFiles::ResultsFileName, "davuz.res");
    ExpectText(TWorkFiles::ReportFileName, "temp.txt");
    TMachineSettings s;
    LoadDefaultSettings(s);
    s.Module = 3;
    s.Degrees = 15;
    s.Minutes = 30;
    s.Tolerance = Real48(0.0001L);
    // Has to follow the changes above, since the lines below print the ratio computed from them:
    // 7.95775 * sin(15.5 deg) / 3 = 7.95775 * 0.267238376 / 3 = 0.708872062.
    ComputeRatio(s);
    ExpectText(ReportSettingsLine(s), "M=  3.00  Угол=  15 30'0''= 15.500000000  P=0.708872062  e= 1.0E-0004");
    ExpectText(ReportSineLine(s), "Sin=0.267238376");
    ExpectText(ReportColumnHeader(), "Разность Погpешность  Ведущие Ведомые  Результат  Сумма1 Сумма2");
    // The ratio is 70 * 20 / (25 * 79) = 0.70886076. The first column is the gap between the two
    // sums, 99 - 95 = 4, and the second is the distance from s.Ratio.
    ExpectText(ResultLine({70, 20, 25, 79, 70.0 * 20 / 25 / 79}, s.Ratio),
               "    4   0.00001130    70  20  25  79   0.70886076     95    99");
    ExpectText(ResultLine({40, 40, 37, 61, 40.0 * 40 / 37 / 61}, s.Ratio),
               "   24   0.00003356    40  40  37  61   0.70890563    101    77");
    ExpectText(ReportTrailer(63), "***************   Всего 63    ***********");
    // In Turbo Vision's static texts \x03 centres a line and \r ends it, so each centred line
    // needs a \x03 of its own.
    ExpectText(NothingFoundText(), "\x03Пpи таких исходных данных\r\x03подобpать шестеpенки не удалось !!!\r");
    ExpectText(FileWriteFailedText("davuz.res"), "\x03Не удалось записать файл davuz.res !!!");
}

TEST(QuotedTexts, InputDialog) {
    const std::vector<std::string> setA = {
        "Модуль", "Число заходов фpезы", "Параметр станка", "Угол наклона (в гpадусах)", "Резеpв", "Погpешность"};
    // The second label set differs from the first in its third text alone, so each dialog is
    // compared with its own spelling.
    std::vector<std::string> setB = setA;
    setB[2] = "Парметр станка";
    for (const auto& [labels, expected] : {std::pair{&kCalculationLabels, setA}, std::pair{&kInputDataLabels, setB}}) {
        TInputDialog d(*labels);
        ExpectText(d.Title, "Введите исходные данные:");
        const std::vector<TLabel*> shown = Subviews<TLabel>(d);
        ASSERT_EQ(shown.size(), 8u);
        // The angle has three inputs but one caption: the two ":" labels separate degrees, minutes
        // and seconds, which makes eight labels for six captions.
        const std::vector<std::string> texts = {expected[0], expected[1], expected[2], expected[3],
                                                ":",         ":",         expected[4], expected[5]};
        for (std::size_t i = 0; i < shown.size(); ++i) ExpectText(shown[i]->Text, texts[i]);
        const std::vector<TButton*> buttons = Subviews<TButton>(d);
        ASSERT_EQ(buttons.size(), 2u);
        ExpectText(buttons[0]->Title, "~Д~алее");
        ExpectText(buttons[1]->Title, "~О~тменить");
    }

    TMachineSettings s;
    LoadDefaultSettings(s);
    TInputDialog d(kCalculationLabels);
    d.SetTexts(InputTextsFrom(s));
    const std::vector<TInputLine*> lines = Subviews<TInputLine>(d);
    // The blanks at the left are part of the texts: numbers are padded to the width of their
    // field.
    const char* defaults[] = {" 2.500", "     1", "   7.95775", "  9", "  0", "  0", "  2.5000", "0.00000050"};
    ASSERT_EQ(lines.size(), 8u);
    for (std::size_t i = 0; i < lines.size(); ++i) ExpectText(lines[i]->Data, defaults[i]);
    s.Tolerance = Real48(1E-9L);
    // The tolerance is written with eight decimals, so 1E-9 shows as zero. s keeps this value, and
    // the cases below still expect a single message: a zero tolerance is not reported.
    ExpectText(InputTextsFrom(s).Tolerance, "0.00000000");

    // Each edit spoils one field of texts that are otherwise accepted, so the count of one message
    // below shows that the other fields raise none. Lambdas without captures convert to the plain
    // function pointer.
    struct Case {
        void (*Edit)(TInputTexts&);
        const char* Message;
    } cases[] = {
        {[](TInputTexts& t) { t.Degrees = "180"; }, "Не корректное значение угла (градусы) !!!"},
        {[](TInputTexts& t) { t.Minutes = "60"; }, "Не корректное значение угла  (минуты) !!!"},
        {[](TInputTexts& t) { t.Seconds = "60"; }, "Не корректное значение угла (секунды) !!!"},
        {[](TInputTexts& t) { t.Module = "abc"; }, "Ошибка во входных данных !!!"},
    };
    for (const Case& c : cases) {
        TInputTexts t = InputTextsFrom(s);
        c.Edit(t);
        const TInputCheck check = CheckInputTexts(t);
        ASSERT_EQ(check.Messages.size(), 1u);
        ExpectText(check.Messages[0], c.Message);
    }
}

TEST(QuotedTexts, SelectionWindows) {
    TScratchDir dir;
    TWorkFiles files;
    // Must appear unchanged behind the colon of each window title.
    files.MachineTitle = "M200 N17";
    TMachineSettings settings;
    std::string selection;
    struct Case {
        ListMode Mode;
        const char* Title;
        const char* Header1;
        const char* Header2;
    } cases[] = {
        {lmArchive, "Аpхив(выбоp) :M200 N17",
         "       Число   Параметр   Угол                            Ведущие Ведомые",
         "Модуль заходов  станка   гp:мин:сек Разность Погpешность  n1  n3  n2  n4"},
        {lmResults, "Результаты(выбоp) :M200 N17", "Разность             Ведущие Ведомые                Суммы :  ",
         "сумм     Погpешность  n1  n3  n2  n4  Результат     1     2"},
        {lmSuitable, "Аpхив(выбоp подходящих) :M200 N17",
         "       Число   Параметр   Угол                           Ведущие Ведомые",
         "Модуль заходов  станка   гp:мин:сек Разность Погpешность  n1  n3  n2  n4"},
    };
    TSilentHost host;
    for (const Case& c : cases) {
        // Built anew for each mode from the same files, settings and selection, so the mode alone
        // accounts for the different title and headers.
        TSelectDialog w(c.Mode, files, settings, selection, host);
        ExpectText(w.Title, c.Title);
        const std::vector<TLabel*> labels = Subviews<TLabel>(w);
        ASSERT_EQ(labels.size(), 2u);
        ExpectText(labels[0]->Text, c.Header1);
        ExpectText(labels[1]->Text, c.Header2);
        const std::vector<TButton*> buttons = Subviews<TButton>(w);
        ASSERT_EQ(buttons.size(), 2u);
        ExpectText(buttons[0]->Title, "~В~ыбpать");
        ExpectText(buttons[1]->Title, "~H~е выбpать");
    }
    ExpectText(ArchiveQuestionText(), "\x03Занести данные в аpхив ?\r");
    ExpectText(TWorkFiles::WorkingCopyFileName, "davuz.dop");
    // The first argument has 36 characters: 35 are kept and the X is cut, then two blanks and the
    // mark follow.
    ExpectText(TSelectListBox::ArchiveLineOf("12345678901234567890123456789012345X", "R"),
               "12345678901234567890123456789012345  R");
    ExpectText(CalculateQuestionText(), "\x03Посчитаем ?\r");
}

}  // namespace
