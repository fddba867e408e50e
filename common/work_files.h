// The names of every file the program uses, and the machine title.
#pragma once

#include <string>
#include <string_view>

// Every text the program stores holds at most this many characters.
inline constexpr std::size_t kMaxText = 255;
inline std::string BoundedText(std::string_view s) { return std::string(s.substr(0, kMaxText)); }

struct TWorkFiles {
    std::string MachineTitle;
    std::string DictionaryFile = "davuz.dat";
    std::string ArchiveFile = "12345.ar";
    std::string ListFile = "12345.ar";

    // Fixed names.
    static constexpr const char* ResultsFileName = "davuz.res";
    static constexpr const char* ReportFileName = "temp.txt";
    static constexpr const char* SettingsFileName = "davuz.cnf";
    static constexpr const char* ArchivePattern = "*.ar";
    static constexpr const char* TransferFileName = "davuz.trn";
    static constexpr const char* WorkingCopyFileName = "davuz.dop";
    static constexpr const char* DictionaryExt = ".dat";
    static constexpr const char* TemplateDictionary = "davuz.dat";
};
