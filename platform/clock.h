// Time for the parts that wait or time things (double clicks, the Esc delay,
// the button press animation). Injected, so that tests run on a clock they
// move themselves instead of sleeping.
#pragma once

#include <cstdint>

class TClock {
public:
    virtual ~TClock() = default;
    // Milliseconds from an arbitrary start, never going back.
    virtual std::int64_t NowMs() const = 0;
    virtual void SleepMs(int ms) = 0;
};

class TSystemClock final : public TClock {
public:
    std::int64_t NowMs() const override;
    void SleepMs(int ms) override;
};

// A clock that only moves when told to; SleepMs moves it at once.
class TManualClock final : public TClock {
public:
    explicit TManualClock(std::int64_t startMs = 0) : Now(startMs) {}
    std::int64_t NowMs() const override { return Now; }
    void SleepMs(int ms) override { Advance(ms); }
    void Advance(std::int64_t ms) { Now += ms < 0 ? 0 : ms; }

private:
    std::int64_t Now;
};
