#include "results/transfer.h"

#include "platform/text_file.h"

void WriteTransfer(const std::string& line, const std::string& fileName) {
    // Rewritten at every event of a selection window: over its old bytes,
    // since a file first cut to nothing costs ext4 a flush when it is
    // closed, half a millisecond an event.
    std::string bytes;
    bytes.reserve(line.size() + 2);
    bytes += line;
    bytes += "\r\n";
    OverwriteFile(fileName, bytes);
}

bool EraseTransferFile(const std::string& fileName) {
    TTextFile f(fileName);
    f.Rewrite();
    f.Close();
    return f.IOResult() == ioOK;
}
