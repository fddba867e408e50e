// The tone generator of a Linux virtual console: KIOCSOUND with the timer
// divisor of the frequency (1193180 / Hz), 0 for silence. Only a virtual
// console answers KDGETMODE, so a terminal emulator or a serial line is
// passed over at once.
#include <fcntl.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/speaker.h"

namespace {

constexpr long kTimerHz = 1193180;

class TConsoleSpeaker final : public TSpeaker {
public:
    TConsoleSpeaker(int fd, TClock& clock) : Fd(fd), Clock(clock) {}
    ~TConsoleSpeaker() override {
        Set(0);
        ::close(Fd);
    }
    void Play(std::span<const TTone> tones) override {
        detail::StepTones(tones, Clock, [this](unsigned hz) { Set(hz); });
    }
    std::string_view Name() const override { return "console"; }

private:
    void Set(unsigned hz) { ::ioctl(Fd, KIOCSOUND, hz ? kTimerHz / long(hz) : 0L); }

    int Fd;
    TClock& Clock;
};

}  // namespace

std::unique_ptr<TSpeaker> OpenConsoleSpeaker(TClock& clock) {
    const int fd = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    int mode = 0;
    // KIOCSOUND 0 checks the right to sound as well (it needs the console
    // to be ours, or CAP_SYS_TTY_CONFIG).
    if (::ioctl(fd, KDGETMODE, &mode) < 0 || ::ioctl(fd, KIOCSOUND, 0L) < 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<TConsoleSpeaker>(fd, clock);
}
