// The speaker's choice of backend, the silent speaker's timing, the tone
// stepping of the hardware backends, and the samples of the sound card.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/speaker.h"
#include "platform/tone_samples.h"

namespace {

// Filled by Backend and cleared before each case, this shows which backends were tried and in what
// order.
std::vector<std::string> Tried;

template <bool Works>
std::unique_ptr<TSpeaker> Backend(TClock&) {
    Tried.push_back(Works ? "works" : "fails");
    if (!Works) return nullptr;
    return std::make_unique<TRecordingSpeaker>();
}

// With no choice the list is walked until a backend gives a speaker, so c is not tried once b
// works.
TEST(OpenSpeaker, TriesInOrderAndFallsBackToSilence) {
    TManualClock clock;
    const TSpeakerBackend none[] = {{"a", Backend<false>}, {"b", Backend<false>}};
    const TSpeakerBackend second[] = {{"a", Backend<false>}, {"b", Backend<true>}, {"c", Backend<true>}};
    struct TCase {
        std::string_view Choice;
        std::span<const TSpeakerBackend> Backends;
        std::string_view Name;
        std::vector<std::string> Tried;
    };
    const std::vector<TCase> cases = {
        {"", none, "silent", {"fails", "fails"}}, {"", second, "recording", {"fails", "works"}},
        {"c", second, "recording", {"works"}},    {"a", second, "silent", {"fails"}},  // the named one only
        {"silent", second, "silent", {}},         {"nonsense", second, "silent", {}},
    };
    for (const TCase& c : cases) {
        Tried.clear();
        const auto s = OpenSpeaker(c.Choice, c.Backends, clock);
        EXPECT_EQ(s->Name(), c.Name) << c.Choice;
        EXPECT_EQ(Tried, c.Tried) << c.Choice;
    }
}

// 1000 + 40 + 30 + 5 gives 1075: the pause of frequency 0 takes its time as well.
TEST(SilentSpeaker, TakesAsLongAsTheTones) {
    TManualClock clock(1000);
    TSilentSpeaker s(clock);
    const std::vector<TTone> tones = {{40, 1000}, {30, 500}, {5, 0}};
    s.Play(tones);
    EXPECT_EQ(clock.NowMs(), 1075);
}

// Each tone starts at the sum of the durations before it, 40 + 30 = 70 for the third, and a last
// call with 0 turns the sound off at 71.
TEST(StepTones, SwitchesAtFixedMomentsAndEndsSilent) {
    TManualClock clock(0);
    std::vector<std::pair<std::int64_t, unsigned>> steps;
    const std::vector<TTone> tones = {{40, 1000}, {30, 500}, {1, 100}};
    detail::StepTones(tones, clock, [&](unsigned hz) { steps.emplace_back(clock.NowMs(), hz); });
    const std::vector<std::pair<std::int64_t, unsigned>> want = {{0, 1000}, {40, 500}, {70, 100}, {71, 0}};
    EXPECT_EQ(steps, want);
}

// Sign changes between samples from..to.
int Crossings(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int n = 0;
    int last = 0;
    for (std::size_t i = from; i < to; ++i) {
        // A sample of 0 has no sign and leaves last as it was, so 5, 0, -5 counts as one change.
        const int sign = s[i] > 0 ? 1 : s[i] < 0 ? -1 : 0;
        if (sign && last && sign != last) ++n;
        if (sign) last = sign;
    }
    return n;
}

TEST(ToneSamples, LengthFrequenciesAndNoJumps) {
    const std::vector<TTone> tones = {{40, 1000}, {40, 6000}, {30, 500}, {5, 5000}};
    const std::vector<std::int16_t> s = RenderTones(tones, 48000);
    ASSERT_EQ(s.size(), 48000u * 115 / 1000);
    std::size_t at = 0;
    for (const TTone& t : tones) {
        const std::size_t n = std::size_t(t.DurationMs) * 48;
        // A sine changes sign twice a period, so 1000 Hz for 40 ms gives 80. The margin of 2
        // covers changes that fall on the edge of a tone.
        const double want = 2.0 * t.FrequencyHz * t.DurationMs / 1000;
        EXPECT_NEAR(Crossings(s, at, at + n), want, 2) << t.FrequencyHz;
        at += n;
    }
    // The phase runs on across a change of frequency: no step larger than
    // the fastest sine makes between two samples.
    int largest = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    // The steepest step of a sine is about its amplitude times 2 pi f / rate, here 13106 * 0.7854,
    // or 10294. A tone begun afresh at zero from a crest would jump by about 13106 and fail.
    EXPECT_LT(largest, int(0.4 * 32767 * 2 * 3.1416 * 6000 / 48000) + 2);
    EXPECT_EQ(s.front(), 0);
    EXPECT_LT(std::abs(s.back()), 400) << "faded out at the end";
}

}  // namespace
