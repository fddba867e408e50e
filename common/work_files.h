// The names of every file the program uses, and the machine title.
#pragma once

#include <string>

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

extern TWorkFiles WorkFiles;
