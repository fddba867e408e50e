// Every text that the program's shell shows or writes, byte for byte
// against the texts as the program's users know them: the menus, the status
// line and its hints, the message boxes, the file names and titles.
#include <gtest/gtest.h>

#include "app/gear_app.h"
#include "app/gear_commands.h"
#include "app/gear_menus.h"
#include "app/gear_texts.h"
#include "app/hints.h"
#include "app/machine_names.h"
#include "app/run_calculation.h"
#include "calc/dictionary.h"
#include "calc/input_dialog.h"
#include "tests/app/gear_fixture.h"

using namespace apptest;

namespace {

// clang-format off
constexpr std::string_view kNoMemory = "Hет памяти !!!"_cp;
// The _cp suffix gives code page 866 bytes, the form in which the program holds its texts. The
// comparisons are byte for byte, and many words mix Latin letters such as H and p with Cyrillic
// ones that look the same. Retyping a word by eye can therefore break a test with no visible
// difference.
constexpr std::string_view kTemplate = "davuz.dat"_cp;
// Serves as the expected start value of both the archive name and the list name.
constexpr std::string_view kInitialArchive = "12345.ar"_cp;
constexpr std::string_view kResults = "davuz.res"_cp;
constexpr std::string_view kReport = "temp.txt"_cp;
constexpr std::string_view kSettings = "davuz.cnf"_cp;
constexpr std::string_view kArchivePattern = "*.ar"_cp;
constexpr std::string_view kTransfer = "davuz.trn"_cp;
constexpr std::string_view kWorkingCopy = "davuz.dop"_cp;
constexpr std::string_view kDictionaryExt = ".dat"_cp;
constexpr std::string_view kArchiveExt = ".ar"_cp;
// The leading blank is part of the separator: M200 and 17 give "M200 N17".
constexpr std::string_view kTitleN = " N"_cp;
constexpr std::string_view kArchiveOpen = "Откpываю аpхив результатов для станка : "_cp;
constexpr std::string_view kArchiveCreate = "Создаю аpхив результатов для станка : "_cp;
// The exit texts are kept in pieces, one or more to a box line. Blanks at the start of a piece are
// shown text and take part in the comparison.
constexpr std::string_view kNothing1 = "Hичего не пеpедаем"_cp;
constexpr std::string_view kNothing2 = " в основную пpогpамму!!!"_cp;
constexpr std::string_view kLeaveQ = " Выходим ?"_cp;
constexpr std::string_view kHand1 = "Пеpедаем в основную пpогpамму:"_cp;
constexpr std::string_view kHand2 = "Шестеpенки"_cp;
constexpr std::string_view kExplainEmpty1 = "Чтобы что-то пеpедать"_cp;
constexpr std::string_view kExplainEmpty2 = " в основную пpогpамму надо в"_cp;
constexpr std::string_view kExplainEmpty3 = " аpхиве или в pасчете использовать "_cp;
constexpr std::string_view kChoose = "Выбpать"_cp;
constexpr std::string_view kExplainEmpty3b = " для выхода из pежима !"_cp;
constexpr std::string_view kExplain1 = "Чтобы ничего не пеpедавать в основную пpогpамму -"_cp;
constexpr std::string_view kExplain2 = "необходимо выбpать в меню "_cp;
constexpr std::string_view kOptions = "Опции"_cp;
constexpr std::string_view kExplain2b = " и в них "_cp;
// The same wording as the menu item, but without tildes, since the explanation box quotes it as
// plain text between double quotes.
constexpr std::string_view kEraseName = "Cтеpеть файл davuz.trn"_cp;
constexpr std::string_view kExplain2c = " !"_cp;
constexpr std::string_view kHintDragging = "Up,Down,Left,Right:Пеpемещение  Enter:Выбоp  Esc:Исходное"_cp;
constexpr std::string_view kItemCalculator = "Калькулятоp "_cp;
constexpr std::string_view kHintCalculator = "КАЛЬКУЛЯТОР для пpостых pасчетов"_cp;
constexpr std::string_view kItemArchiveName = "Имя аpхива "_cp;
constexpr std::string_view kHintArchiveName = " Изменение текущего аpхива"_cp;
// Tildes switch the highlight on and off. Here they enclose the whole item, where most other items
// mark just the hot-key letter.
constexpr std::string_view kItemErase = "~Стеpеть файл davuz.trn~ "_cp;
constexpr std::string_view kHintErase = " dazad.trn пеpедает pезультат"_cp;
constexpr std::string_view kHintChooseArchive = "Выбор архивного файла"_cp;
constexpr std::string_view kItemCalendar = "Календарь "_cp;
constexpr std::string_view kHintCalendar = "Календарь (Текущая дата = ситемной)"_cp;
constexpr std::string_view kItemExit = "Выход "_cp;
constexpr std::string_view kHintExit = "Выход из пpогpаммы pасчета шестеpенок"_cp;
constexpr std::string_view kMenuInput = "~В~вод "_cp;
constexpr std::string_view kHintInputMenu = "Входные данные и шестеpенки"_cp;
constexpr std::string_view kMenuResults = "~Р~езультаты"_cp;
constexpr std::string_view kHintResultsMenu = "Расчет и аpхив"_cp;
constexpr std::string_view kMenuUser = "~П~ользователь"_cp;
constexpr std::string_view kHintUserMenu = "Полезные мелочи"_cp;
constexpr std::string_view kMenuOptions = "~О~пции"_cp;
constexpr std::string_view kHintOptionsMenu = "Опции пpогpаммы"_cp;
// Expected in two places: as the text of status definition 2 and as the hint for context 3001.
constexpr std::string_view kSearchStart = "~ Руки от клавиш ~- Hачинаю считать !!!"_cp;
// Starts with the percent sign because the number is put directly before it.
constexpr std::string_view kFinishing = "%     Еще немного !!"_cp;
constexpr std::string_view kHintDiskRead = " Считываю с диска"_cp;
constexpr std::string_view kHintGearEditor = "Редактирование словаря шестеренок"_cp;
constexpr std::string_view kItemInputData = "~В~ходные данные "_cp;
constexpr std::string_view kItemGears = "~Ш~естеpенки "_cp;
constexpr std::string_view kItemArchive = "~А~pхив"_cp;
constexpr std::string_view kItemArchiveSearch = "~П~оиск в аpхиве"_cp;
constexpr std::string_view kItemCalculate = "~Р~асчет"_cp;
constexpr std::string_view kItemInputCalculate = "Ввод+Расчет"_cp;
constexpr std::string_view kItemSearchCalculate = "Аpхив(поиск)+Расчет"_cp;
constexpr std::string_view kItemInputSearchCalculate = "Ввод+Аpхив(поиск)+Расчет"_cp;
constexpr std::string_view kItemAbout = "~О~ пpогpамме "_cp;
constexpr std::string_view kLabelModule = "Модуль"_cp;
constexpr std::string_view kLabelStarts = "Число заходов фpезы"_cp;
// The calculation dialog uses this spelling and the input-data dialog the one in kLabelParamB, one
// letter shorter. They are separate constants so that neither label set can take over the other's
// text.
constexpr std::string_view kLabelParamA = "Параметр станка"_cp;
constexpr std::string_view kLabelAngle = "Угол наклона (в гpадусах)"_cp;
constexpr std::string_view kLabelReserve = "Резеpв"_cp;
constexpr std::string_view kLabelTolerance = "Погpешность"_cp;
constexpr std::string_view kLabelParamB = "Парметр станка"_cp;
constexpr std::string_view kAltF1 = "Alt+F1"_cp;
constexpr std::string_view kAltF2 = "Alt+F2"_cp;
constexpr std::string_view kAltF4 = "Alt+F4"_cp;
constexpr std::string_view kAltF7 = "Alt+F7"_cp;
constexpr std::string_view kAltF6 = "Alt+F6"_cp;
constexpr std::string_view kAltF8 = "Alt+F8"_cp;
constexpr std::string_view kAltX = "Alt+X"_cp;
// The pair for the ordinary status line has its blank inside the tildes, so the blank is
// highlighted too. The pair for definition 7, further down, has none. The two pairs cannot be
// merged.
constexpr std::string_view kKeyMenu = "~ F9~:Меню"_cp;
constexpr std::string_view kKeyExit = "~ Alt+X~:Выход"_cp;
constexpr std::string_view kKeyCounting = "~Hе нажимать клавиши - Считаю !!!~ "_cp;
constexpr std::string_view kKeyDiskRead = " ~Enter~-выбоp окна, ~PageDown~ - выполнить,~Esc~(Hе выбpать)-без изменнений"_cp;
constexpr std::string_view kKeySelect = " ~Tab~-выбоp окна, ~Enter~ - выбpать,~Esc~(Hе выбpать)-без изменнений"_cp;
constexpr std::string_view kKeyInput = "~Up~,~Down~-выбоp стpоки ввода, ~Enter~-завеpшить ввод, ~Esc~(Отменить)-без изменений "_cp;
constexpr std::string_view kKeyMenu8 = "~F9~:Меню"_cp;
constexpr std::string_view kKeyExit8 = "~Alt+X~:Выход"_cp;
constexpr std::string_view kKeyClose8 = "~F3~:Закpыть"_cp;
constexpr std::string_view kKeySave8 = "~F2~:Записать"_cp;
constexpr std::string_view kCalculateQ = "Посчитаем ?"_cp;
constexpr std::string_view kPercentGap = "%  "_cp;
// One byte in code page 866, so n repeats give n bytes and n screen cells. In UTF-8 it would take
// three bytes.
constexpr std::string_view kDark = "▓"_cp;
constexpr std::string_view kLight = "░"_cp;
constexpr std::string_view kFound = " Подобpали: "_cp;
constexpr std::string_view kCalculator = "Calculator"_cp;
constexpr std::string_view kCalendar = "Calendar"_cp;
constexpr std::string_view kWeekdays = "Su Mo Tu We Th Fr Sa"_cp;
constexpr std::string_view kError = "Error"_cp;
constexpr std::string_view kDictOpen = "Откpываю словарь имеющихся шестеренок для станка : "_cp;
constexpr std::string_view kDictCreate = "Создаю словарь имеющихся шестеренок для станка : "_cp;
constexpr std::string_view kErase1 = "Вы увеpены, что не хотите"_cp;
constexpr std::string_view kErase2 = " ничего пеpедать в основную пpогpамму ?"_cp;
// clang-format on

std::string S(std::string_view s) { return std::string(s); }
// A count of zero or less gives an empty string.
std::string Repeat(std::string_view s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}
// Lines, each after a centring mark, separated by line breaks.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string r;
    for (const std::string& l : lines) {
        // The test is for an empty result, not an empty line. After the first line the result
        // holds at least its centring mark, so blank lines keep their place: "a" and "" give mark,
        // a, break, mark.
        if (!r.empty()) r += '\r';
        r += '\x03';
        r += l;
    }
    return r;
}

// A negative item asks for the top-level entry itself. Otherwise the entry must have a submenu and
// the index must lie within it, because neither is checked.
const TMenuItem& Item(const TMenu& m, int sub, int item = -1) {
    const TMenuItem& top = m.Items[std::size_t(sub)];
    return item < 0 ? top : top.SubMenu->Items[std::size_t(item)];
}

TEST(QuotedTexts, MenuItemsAndShortcuts) {
    const auto m = GearMenu();
    // Positions count from 0, with -1 for the menu title. They are the real places in the menu, so
    // adding or moving an item shifts the numbers after it. Gaps such as 0.2 and 1.3 are places
    // this table does not check. Exit is a top-level entry with a shortcut of its own and no
    // submenu row here.
    const std::vector<std::tuple<int, int, std::string_view, std::string_view>> want = {
        {0, -1, kMenuInput, ""},
        {0, 0, kItemInputData, kAltF1},
        {0, 1, kItemGears, ""},
        {0, 3, kItemAbout, ""},
        {1, -1, kMenuResults, ""},
        {1, 0, kItemCalculate, kAltF2},
        {1, 1, kItemArchive, kAltF4},
        {1, 2, kItemArchiveSearch, ""},
        {1, 4, kItemInputCalculate, kAltF7},
        {1, 5, kItemSearchCalculate, kAltF6},
        {1, 6, kItemInputSearchCalculate, kAltF8},
        {2, -1, kMenuOptions, ""},
        {2, 0, kItemArchiveName, ""},
        {2, 1, kItemErase, ""},
        {3, -1, kMenuUser, ""},
        {3, 0, kItemCalculator, ""},
        {3, 1, kItemCalendar, ""},
        {4, -1, kItemExit, kAltX},
    };
    for (const auto& [sub, item, name, param] : want) {
        // The message gives menu and item, as in 1.4, since the loop would otherwise not tell
        // which row failed.
        EXPECT_EQ(Item(*m, sub, item).Name, name) << sub << "." << item;
        EXPECT_EQ(Item(*m, sub, item).Param, param) << sub << "." << item;
    }
}

TEST(QuotedTexts, StatusKeys) {
    // The definitions are checked by position, so their order counts as well as their texts. Items
    // 2 and 3 of the last one are passed over here.
    const auto d = GearStatusDefs();
    EXPECT_EQ(d[1].Items[0].Text, kKeyMenu);
    EXPECT_EQ(d[1].Items[1].Text, kKeyExit);
    EXPECT_EQ(d[2].Items[0].Text, kSearchStart);
    EXPECT_EQ(d[3].Items[0].Text, kKeyCounting);
    EXPECT_EQ(d[4].Items[0].Text, kKeyDiskRead);
    EXPECT_EQ(d[5].Items[0].Text, kKeySelect);
    EXPECT_EQ(d[6].Items[0].Text, kKeyInput);
    EXPECT_EQ(d[7].Items[0].Text, kKeyMenu8);
    EXPECT_EQ(d[7].Items[1].Text, kKeyExit8);
    EXPECT_EQ(d[7].Items[4].Text, kKeyClose8);
    EXPECT_EQ(d[7].Items[5].Text, kKeySave8);
}

TEST(QuotedTexts, Hints) {
    // The contexts are written as numbers, not constants, so a renumbered constant shows up as a
    // failure. The last three rows expect an empty hint, which holds for context 0 as well as for
    // two contexts in the 3000 range.
    const std::vector<std::pair<THelpCtx, std::string_view>> want = {
        {1, kHintDragging},
        {2001, kHintCalculator},
        {2004, kHintArchiveName},
        {2005, kHintErase},
        {2006, kHintChooseArchive},
        {2007, kHintCalendar},
        {2010, kHintExit},
        {2015, kHintInputMenu},
        {2020, kHintResultsMenu},
        {2025, kHintUserMenu},
        {2030, kHintOptionsMenu},
        {3001, kSearchStart},
        {3126, kHintDiskRead},
        {3530, kHintGearEditor},
        {0, ""},
        {3128, ""},
        {3520, ""},
    };
    for (const auto& [ctx, text] : want) EXPECT_EQ(HintText(ctx, {}), text) << ctx;
    // The bar has 21 cells. At 37 percent 8 are dark and 13 light, and the number of finds, 12,
    // follows the label.
    EXPECT_EQ(HintText(3110, {37, 12}), Cat({"37", kPercentGap, Repeat(kDark, 8), Repeat(kLight, 13), kFound, "12"}));
    // The percentage is set to a width of two, so 7 gets a leading blank. The number of finds is
    // not shown in this hint.
    EXPECT_EQ(HintText(3119, {7, 0}), Cat({" 7", kFinishing}));
}

TEST(QuotedTexts, MessageBoxes) {
    EXPECT_EQ(OutOfMemoryText(), kNoMemory);
    EXPECT_EQ(ArchiveOpenText("M200 N17"), Cat({"\x03", kArchiveOpen, "M200 N17"}));
    EXPECT_EQ(ArchiveCreateText("M200 N17"), Cat({"\x03", kArchiveCreate, "M200 N17"}));
    // The flag selects the wording for nothing to hand over. The empty third string still produces
    // a centred blank line, in the place where the other form shows the gears.
    EXPECT_EQ(ExitQuestionText(true, ""), Lines({S(kNothing1), S(kNothing2), "", S(kLeaveQ)}));
    EXPECT_EQ(ExitQuestionText(false, " 30  40  50  60"), Lines({S(kHand1), S(kHand2), " 30  40  50  60", S(kLeaveQ)}));
    // The quoted button name is joined into the third line, so the quotes and the blanks around
    // them are compared too. The empty last entry leaves the text ending in a centring mark.
    EXPECT_EQ(ExitExplanationText(true, ""),
              Lines({S(kExplainEmpty1), S(kExplainEmpty2),
                     S(kExplainEmpty3) + "\"" + S(kChoose) + "\"" + S(kExplainEmpty3b), ""}));
    EXPECT_EQ(ExitExplanationText(false, "g"), Lines({S(kExplain1),
                                                      S(kExplain2) + "\"" + S(kOptions) + "\"" + S(kExplain2b) + "\"" +
                                                          S(kEraseName) + "\"" + S(kExplain2c),
                                                      "g"}));
    EXPECT_EQ(EraseTransferText(), Lines({S(kErase1), S(kErase2)}));
    // This text ends with a line break after the question, unlike the others here, so Lines cannot
    // build it.
    EXPECT_EQ(CalculateQuestionText(), Cat({"\x03", kCalculateQ, "\r"}));
}

// Stands in for the screen and keeps the texts in order of arrival. Each view is copied into a
// string, as the caller's buffer need not outlive the call.
struct TCapture : TSilentHost {
    std::vector<std::string> Texts;
    void InformationBox(std::string_view text) override { Texts.emplace_back(text); }
};

TEST(QuotedTexts, DictionaryMessages) {
    TScratchDir dir;
    WriteBytes("davuz.dat", "20 2\r\n");
    TWorkFiles files;
    files.MachineTitle = "M200 N17";
    files.DictionaryFile = "17.dat";
    TCapture capture;
    // The same call twice, with different results: the first finds no 17.dat and creates it, the
    // second finds the file just made and reports opening it. The template must exist beforehand
    // as the source.
    EnsureDictionary(files, &capture);
    EnsureDictionary(files, &capture);
    const std::vector<std::string> want = {Cat({"\x03", kDictCreate, "M200 N17"}),
                                           Cat({"\x03", kDictOpen, "M200 N17"})};
    EXPECT_EQ(capture.Texts, want);
}

TEST(QuotedTexts, FileNamesAndTitles) {
    // Untouched, to check the values before a machine is known. A second object takes the names
    // derived from the id.
    const TWorkFiles files;
    EXPECT_EQ(files.DictionaryFile, kTemplate);
    EXPECT_EQ(files.ArchiveFile, kInitialArchive);
    EXPECT_EQ(files.ListFile, kInitialArchive);
    EXPECT_EQ(TWorkFiles::ResultsFileName, kResults);
    EXPECT_EQ(TWorkFiles::ReportFileName, kReport);
    EXPECT_EQ(TWorkFiles::SettingsFileName, kSettings);
    EXPECT_EQ(TWorkFiles::ArchivePattern, kArchivePattern);
    EXPECT_EQ(TWorkFiles::TransferFileName, kTransfer);
    EXPECT_EQ(TWorkFiles::WorkingCopyFileName, kWorkingCopy);
    EXPECT_EQ(TWorkFiles::DictionaryExt, kDictionaryExt);
    TWorkFiles set;
    // The id is padded to eight characters inside, yet the names come out as 17.ar and 17.dat, so
    // the trailing blanks must be dropped on the way.
    SetMachineFiles(MakeMachineId("17"), set);
    EXPECT_EQ(set.ArchiveFile, Cat({"17", kArchiveExt}));
    EXPECT_EQ(set.DictionaryFile, Cat({"17", kDictionaryExt}));
    EXPECT_EQ(StartTitle("M200", "17"), Cat({"M200", kTitleN, "17"}));
}

TEST(QuotedTexts, InputDialogLabelSets) {
    // The sets are compared whole, so the order of the labels is fixed as well. They differ in the
    // third entry alone.
    const TInputLabels a = {kLabelModule, kLabelStarts, kLabelParamA, kLabelAngle, kLabelReserve, kLabelTolerance};
    const TInputLabels b = {kLabelModule, kLabelStarts, kLabelParamB, kLabelAngle, kLabelReserve, kLabelTolerance};
    EXPECT_EQ(kCalculationLabels, a);
    EXPECT_EQ(kInputDataLabels, b);
}

TEST(QuotedTexts, GadgetsOnTheScreen) {
    TGearFixture f;
    // The steps are queued here and run inside RunOnly. The objects they capture by reference must
    // therefore live until it returns.
    f.Term.Then([&] { f.App->PutEvent(TEvent::Command(cmCalendar)); });
    f.Term.Then([&] {
        // The terminal gives its rows in UTF-8 while the expected texts are in code page 866, so
        // the screen is converted before the search. The calculator step below can skip this
        // because its two words are plain ASCII. The line break after each row keeps a match from
        // running across two rows.
        const std::string screen = cp866::FromUtf8([&] {
            std::string all;
            for (const std::string& r : f.Term.Rows()) all += r + "\n";
            return all;
        }());
        EXPECT_NE(screen.find(kCalendar), std::string::npos);
        EXPECT_NE(screen.find(kWeekdays), std::string::npos);
    });
    f.Term.Then([&] { f.App->PutEvent(TEvent::Command(cmCalculator)); });
    // Division by zero puts the calculator into its error state, which is how its error word gets
    // onto the screen.
    f.Term.Type("1/0=");
    f.Term.Then([&] {
        std::string all;
        for (const std::string& r : f.Term.Rows()) all += r + "\n";
        EXPECT_NE(all.find(kCalculator), std::string::npos);
        EXPECT_NE(all.find(kError), std::string::npos) << all;
    });
    EXPECT_TRUE(f.RunOnly());
}

}  // namespace
