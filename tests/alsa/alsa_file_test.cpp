// The sound card speaker end to end: ALSA's default device is pointed at its
// file plugin through a test HOME with its own .asoundrc, a signal is
// played, and the WAV that ALSA wrote is checked: its format, its length and,
// by the zero crossings of each tone, the frequencies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/signals.h"
#include "platform/speaker_alsa.h"
#include "tests/support/scratch_dir.h"

namespace {

struct TWav {
    unsigned Channels = 0, Rate = 0, Bits = 0;
    std::vector<std::int16_t> Samples;
};

std::uint32_t U32(const std::string& b, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
std::uint16_t U16(const std::string& b, std::size_t at) {
    std::uint16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

bool ParseWav(const std::string& b, TWav& w) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        std::size_t len = U32(b, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            w.Channels = U16(b, body + 2);
            w.Rate = U32(b, body + 4);
            w.Bits = U16(b, body + 14);
        } else if (id == "data") {
            // A length ALSA could not fix up runs to the end of the file.
            len = std::min(len, b.size() - body);
            w.Samples.resize(len / 2);
            std::memcpy(w.Samples.data(), b.data() + body, w.Samples.size() * 2);
            return true;
        }
        at = body + len + (len & 1);
    }
    return false;
}

int Crossings(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int n = 0, last = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) {
        const int sign = s[i] > 0 ? 1 : s[i] < 0 ? -1 : 0;
        if (sign && last && sign != last) ++n;
        if (sign) last = sign;
    }
    return n;
}

TEST(AlsaSpeaker, FilePluginGetsTheWholeSignalAsOneStream) {
    TScratchDir dir;
    const std::string wav = (dir.Path() / "out.wav").string();
    WriteBytes(".asoundrc",
               "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" + wav + "\"\n  format \"wav\"\n}\n");
    ::setenv("HOME", dir.Path().c_str(), 1);
    ::unsetenv("ALSA_CONFIG_PATH");

    TSystemClock clock;
    auto speaker = OpenAlsaSpeaker(clock);
    if (!speaker) GTEST_SKIP() << "ALSA's file plugin cannot be used on this machine";
    const std::vector<TTone> tones = SignalStartTones();
    const std::int64_t start = clock.NowMs();
    speaker->Play(tones);
    speaker->Play(tones);  // a second signal on the same device
    EXPECT_GE(clock.NowMs() - start, 2 * 270) << "each signal lasts its length";
    speaker.reset();  // closing writes the WAV header's lengths

    TWav w;
    ASSERT_TRUE(ParseWav(ReadBytes(wav), w)) << "no WAV at " << wav;
    EXPECT_EQ(w.Channels, 1u);
    EXPECT_EQ(w.Bits, 16u);
    ASSERT_GT(w.Rate, 0u);
    const std::size_t perSignal = std::size_t(w.Rate) * 270 / 1000;
    ASSERT_EQ(w.Samples.size(), 2 * perSignal);
    for (std::size_t sig = 0; sig < 2; ++sig) {
        std::size_t at = sig * perSignal;
        for (const TTone& t : tones) {
            const std::size_t n = std::size_t(w.Rate) * t.DurationMs / 1000;
            const double want = 2.0 * t.FrequencyHz * t.DurationMs / 1000;
            EXPECT_NEAR(Crossings(w.Samples, at, at + n), want, 2)
                << "signal " << sig << ", " << t.FrequencyHz << " Hz";
            at += n;
        }
    }
}

}  // namespace
