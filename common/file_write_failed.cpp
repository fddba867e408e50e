#include "common/file_write_failed.h"

#include "platform/cp866.h"

std::string FileWriteFailedText(std::string_view fileName) {
    std::string text = "\x03";
    text += "Не удалось записать файл "_cp;
    text += cp866::TextOf(fileName);  // a UTF-8 name on disk shows as its letters
    text += " !!!";
    return text;
}
