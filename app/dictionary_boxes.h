// The dictionary's two messages (opening, creating) as information boxes.
#pragma once

#include "calc/dictionary.h"

class TDictionaryBoxes final : public TDictionaryNotifier {
public:
    void Inform(std::string_view text) override;
};
