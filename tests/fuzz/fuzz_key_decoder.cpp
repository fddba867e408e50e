// Random terminal input, cut into random pieces at random times, must never
// crash or hang the key decoder, and nothing may stay held once its deadline
// (the Esc delay, or the longer wait for the rest of a terminal's reply) has
// passed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TManualClock clock;
    TKeyDecoder decoder(clock);
    std::size_t i = 0;
    while (i < size) {
        // One control byte per piece: its low bits the piece's length, its
        // high bits the time that passes before it.
        const std::uint8_t control = data[i++];
        const std::size_t length = std::size_t(control & 0x0F) + 1;
        clock.Advance((control >> 4) * 4);
        const std::size_t n = length < size - i ? length : size - i;
        decoder.Feed({reinterpret_cast<const char*>(data + i), n});
        i += n;
        if (control & 0x80) decoder.Tick();
        while (decoder.Next()) {}
        while (decoder.NextModeReport()) {}
    }
    // The Esc delay settles all but a reply's start; the reply's wait, that.
    for (int round = 0; round < 2; ++round) {
        const auto deadline = decoder.Deadline();
        if (!deadline) break;
        if (*deadline > clock.NowMs() + TKeyDecoder::kReplyHoldMs) std::abort();
        clock.Advance(*deadline - clock.NowMs());
        decoder.Tick();
    }
    if (decoder.HasPending()) std::abort();
    while (auto e = decoder.Next()) {
        if (e->X < 0 || e->Y < 0) std::abort();
    }
    return 0;
}
