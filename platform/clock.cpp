#include "platform/clock.h"

#include <cerrno>
#include <chrono>
#include <ctime>

std::int64_t TSystemClock::NowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TSystemClock::SleepMs(int ms) {
    if (ms <= 0) return;
    timespec left{ms / 1000, long(ms % 1000) * 1000000L};
    // A signal (a resize, say) must not cut the pause short.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {}
}
