#include "results/transfer.h"

#include "platform/text_file.h"

void WriteTransfer(const std::string& line, const std::string& fileName) {
    // Rewritten at every event of a selection window, and mostly with what
    // it holds already: a truncating rewrite costs the file system a flush
    // on close (half a millisecond), a look costs next to nothing, and the
    // file is the same either way.
    std::string bytes;
    bytes.reserve(line.size() + 2);
    bytes += line;
    bytes += "\r\n";
    if (FileHolds(fileName, bytes)) return;
    WriteTextLines(fileName, {line});
}

bool EraseTransferFile(const std::string& fileName) {
    TTextFile f(fileName);
    f.Rewrite();
    f.Close();
    return f.IOResult() == ioOK;
}
