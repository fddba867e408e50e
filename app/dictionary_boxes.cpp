/*
 * Shows each dictionary message in an information box with an OK button.
 */
#include "app/dictionary_boxes.h"

#include "tv/message_box.h"

void TDictionaryBoxes::Inform(std::string_view text) {
    MessageBox(text, mfInformation | mfOKButton);
}
