#include "results/transfer.h"

#include "platform/text_file.h"

void WriteTransfer(const std::string& line, const std::string& fileName) {
    WriteTextLines(fileName, {line});
}

bool EraseTransferFile(const std::string& fileName) {
    TTextFile f(fileName);
    f.Rewrite();
    f.Close();
    return f.IOResult() == ioOK;
}
