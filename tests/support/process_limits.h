// Limits a test puts on its own process for a while: a file size limit
// that makes writes fail as on a full disk, and an alarm that ends a test
// which would otherwise hang.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <stdexcept>

// Writes beyond `bytes` fail with EFBIG instead of raising SIGXFSZ; both are
// restored on destruction.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes) {
        if (::getrlimit(RLIMIT_FSIZE, &saved_) != 0) throw std::runtime_error("getrlimit failed");
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &savedAction_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        if (::setrlimit(RLIMIT_FSIZE, &limited) != 0) throw std::runtime_error("setrlimit failed");
    }
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::sigaction(SIGXFSZ, &savedAction_, nullptr);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit saved_{};
    struct sigaction savedAction_ {};
};

// A blocked open or an endless read kills the test (SIGALRM) instead of
// holding it until the runner's timeout.
class TWatchdog {
public:
    explicit TWatchdog(unsigned seconds) { ::alarm(seconds); }
    ~TWatchdog() { ::alarm(0); }
    TWatchdog(const TWatchdog&) = delete;
    TWatchdog& operator=(const TWatchdog&) = delete;
};
