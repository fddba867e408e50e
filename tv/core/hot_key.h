// Hot letters: the letter after the first ~ of a text, and whether a key
// event chooses it (Alt+letter on either keyboard layout, or the plain
// letter or its twin on the other layout where plain letters count).
#pragma once

#include <string_view>

#include "tv/core/event.h"

unsigned char HotKey(std::string_view text);
bool IsHotKey(const TEvent& event, unsigned char hot, bool plainAllowed);
