// The sound card through ALSA's default PCM. In a library of its own, which
// only the interactive program links: the layers and the tests stay free of
// libasound.
#pragma once

#include <memory>

#include "platform/speaker.h"

// nullptr when the default PCM cannot be opened or set up. ALSA's own error
// messages are silenced for the whole process, so that nothing it says ever
// lands on the screen.
std::unique_ptr<TSpeaker> OpenAlsaSpeaker(TClock& clock);
