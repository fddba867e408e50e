// The three signals: their tones, and that each goes to the speaker as one
// sequence.
#include <gtest/gtest.h>

#include "app/signals.h"

namespace {

// Checks the tone lists of the three signals and how they reach a speaker. The table gives each
// signal's count, total length and end tones, and the plain tests then compare every tone with a
// list or formula. A recording speaker stands in for the real one and keeps each sequence it is
// given as one entry. A tone is written as milliseconds, then frequency.
struct TSignalCase {
    const char* Name;
    TSignal Signal;
    std::size_t Count;
    std::int64_t TotalMs;
    TTone First, Last;
};

class Signal : public ::testing::TestWithParam<TSignalCase> {};

// The totals follow from the lists: Start is 6 * 40 + 30 = 270 ms, Ready 90 * 5 = 450, Attention
// 130 * (1 + 2 + 3) = 780.
TEST_P(Signal, ToneCountFrequenciesAndLength) {
    const TSignalCase& c = GetParam();
    const std::vector<TTone> t = SignalTones(c.Signal);
    EXPECT_EQ(t.size(), c.Count);
    EXPECT_EQ(TotalMs(t), c.TotalMs);
    EXPECT_EQ(t.front(), c.First);
    EXPECT_EQ(t.back(), c.Last);
    TRecordingSpeaker rec;
    PlaySignal(c.Signal, &rec);
    // Stops the test here on a mismatch, since the next line reads the first entry.
    ASSERT_EQ(rec.Played.size(), 1u) << "one continuous sequence";
    EXPECT_EQ(rec.Played[0], t);
}

INSTANTIATE_TEST_SUITE_P(All, Signal,
                         ::testing::Values(TSignalCase{"Start", TSignal::SignalStart, 7, 270, {40, 1000}, {30, 500}},
                                           TSignalCase{"Ready", TSignal::SignalReady, 90, 450, {5, 5000}, {5, 550}},
                                           TSignalCase{
                                               "Attention", TSignal::SignalAttention, 390, 780, {1, 100}, {3, 3970}}),
                         [](const auto& tp) { return std::string(tp.param.Name); });

TEST(Signal, EveryToneInOrder) {
    const std::vector<TTone> start = SignalStartTones();
    const std::vector<TTone> wantStart = {{40, 1000}, {40, 2000}, {40, 3000}, {40, 4000},
                                          {40, 5000}, {40, 6000}, {30, 500}};
    EXPECT_EQ(start, wantStart);
    const std::vector<TTone> ready = SignalReadyTones();
    // Falls by 50 a step: the first tone is 5000 and the last, at i = 89, is 550.
    for (std::size_t i = 0; i < ready.size(); ++i) EXPECT_EQ(ready[i], (TTone{5, std::uint16_t(5000 - 50 * i)}));
    const std::vector<TTone> attention = SignalAttentionTones();
    // For example, tone 129 is {1, 3970} and tone 130 starts the second sweep at {2, 100}.
    for (std::size_t i = 0; i < attention.size(); ++i) {
        // Three sweeps of 130 tones, 1, 2 and 3 ms long.
        EXPECT_EQ(attention[i], (TTone{std::uint16_t(i / 130 + 1), std::uint16_t(100 + 30 * (i % 130))})) << i;
    }
}

TEST(Signal, ToneIsOneSequenceOfOneTone) {
    TRecordingSpeaker rec;
    Tone(25, 440, &rec);
    ASSERT_EQ(rec.Played.size(), 1u);
    EXPECT_EQ(rec.Played[0], (std::vector<TTone>{{25, 440}}));
    Tone(25, 440, nullptr);  // no speaker: nothing, no crash
}

}  // namespace
