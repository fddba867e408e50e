#include "results/archive.h"

#include "platform/text_file.h"
#include "platform/whole_append.h"

bool AppendToArchive(const std::string& line, const std::string& archiveFile) {
    std::string bytes = line;
    bytes += "\r\n";
    return AppendWhole(archiveFile, bytes);
}

bool CopyArchive(const std::string& archiveFile, const std::string& copyFile) {
    TTextFile out(copyFile);
    out.Rewrite();
    if (out.IOResult() != ioOK) return false;
    TTextFile in(archiveFile);
    in.Reset();
    bool read = in.IOResult() == ioOK, written = true;
    while (read && written && !in.Eof()) {
        const std::string line = in.ReadLn();
        read = in.IOResult() == ioOK;
        if (!read) break;
        out.WriteLn(line);
        written = out.IOResult() == ioOK;
    }
    in.Close();
    in.IOResult();
    out.Close();
    if (out.IOResult() != ioOK) written = false;
    // A part of the archive would pass for all of it in the suitable list.
    if (!read || !written) {
        out.Rewrite();
        out.Close();
        out.IOResult();
    }
    return written;
}
