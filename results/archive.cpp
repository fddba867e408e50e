/*
 * Adds lines to the archive and copies it through nested text-file calls, whose results decide
 * whether the copy is kept or emptied.
 */
#include "results/archive.h"

#include "platform/text_file.h"
#include "platform/whole_append.h"

bool AppendToArchive(const std::string& line, const std::string& archiveFile) {
    std::string bytes = line;
    // Joined beforehand so that text and line end go out in one write.
    bytes += "\r\n";
    return AppendWhole(archiveFile, bytes);
}

bool CopyArchive(const std::string& archiveFile, const std::string& copyFile) {
    bool opened = false, read = false;
    const bool written = WriteTextFile(copyFile, [&](TTextFile& out) {
                             opened = true;
                             read = ReadTextFile(archiveFile, [&](TTextFile& in) {
                                        while (!out.Failed() && !in.Eof()) {
                                            const std::string line = in.ReadLn();
                                            // A read error can leave a partial line, which must
                                            // not be copied.
                                            if (in.Failed()) break;
                                            out.WriteLn(line);
                                        }
                                    }) == ioOK;
                         }) == ioOK;
    // A part of the archive would pass for all of it in the suitable list.
    if (opened && (!read || !written)) WriteTextLines(copyFile, {});
    // An archive that failed to read does not count here.
    return written;
}
