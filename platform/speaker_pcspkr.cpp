// The PC speaker through its input device: the kernel's pcspkr driver takes
// EV_SND / SND_TONE events with the frequency, 0 for silence.
#include <dirent.h>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <cstring>
#include <string>

#include "platform/speaker.h"

namespace {

class TPcSpeaker final : public TSpeaker {
public:
    TPcSpeaker(int fd, TClock& clock) : Fd(fd), Clock(clock) {}
    ~TPcSpeaker() override {
        Set(0);
        ::close(Fd);
    }
    void Play(std::span<const TTone> tones) override {
        detail::StepTones(tones, Clock, [this](unsigned hz) { Set(hz); });
    }
    std::string_view Name() const override { return "pcspkr"; }

private:
    void Set(unsigned hz) {
        input_event e{};
        e.type = EV_SND;
        e.code = SND_TONE;
        e.value = int(hz);
        // A lost write only costs a tone; the timing goes on.
        [[maybe_unused]] const ssize_t n = ::write(Fd, &e, sizeof e);
    }

    int Fd;
    TClock& Clock;
};

// The event device whose name is "PC Speaker", opened for writing, or -1.
int FindPcSpeaker() {
    DIR* dir = ::opendir("/dev/input");
    if (!dir) return -1;
    int found = -1;
    while (dirent* d = ::readdir(dir)) {
        if (std::strncmp(d->d_name, "event", 5) != 0) continue;
        const std::string path = std::string("/dev/input/") + d->d_name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        char name[64] = {};
        if (::ioctl(fd, EVIOCGNAME(sizeof name - 1), name) >= 0 &&
            std::strcmp(name, "PC Speaker") == 0) {
            found = fd;
            break;
        }
        ::close(fd);
    }
    ::closedir(dir);
    return found;
}

}  // namespace

std::unique_ptr<TSpeaker> OpenPcSpeaker(TClock& clock) {
    const int fd = FindPcSpeaker();
    if (fd < 0) return nullptr;
    return std::make_unique<TPcSpeaker>(fd, clock);
}
