#include "results/archive.h"

#include "platform/text_file.h"

void AppendToArchive(const std::string& line, const std::string& archiveFile) {
    TTextFile f(archiveFile);
    f.AppendOrCreate();
    if (f.IOResult() != ioOK) return;
    f.WriteLn(line);
    f.Close();
    f.IOResult();
}

void CopyArchive(const std::string& archiveFile, const std::string& copyFile) {
    TTextFile out(copyFile);
    out.Rewrite();
    if (out.IOResult() != ioOK) return;
    TTextFile in(archiveFile);
    in.Reset();
    bool complete = in.IOResult() == ioOK;
    while (complete && !in.Eof()) {
        const std::string line = in.ReadLn();
        complete = in.IOResult() == ioOK;
        if (!complete) break;
        out.WriteLn(line);
        complete = out.IOResult() == ioOK;
    }
    in.Close();
    in.IOResult();
    out.Close();
    if (out.IOResult() != ioOK) complete = false;
    // A part of the archive would pass for all of it in the suitable list.
    if (!complete) {
        out.Rewrite();
        out.Close();
        out.IOResult();
    }
}
