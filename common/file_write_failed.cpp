#include "common/file_write_failed.h"

#include "platform/cp866.h"

std::string FileWriteFailedText(std::string_view fileName) {
    std::string text = "\x03";
    text += "Не удалось записать файл "_cp;
    text += fileName;
    text += " !!!";
    return text;
}
