// Permission cases as a user meets them. Root may write a read-only file, so
// such a case runs in a child process that gives up root first.
#pragma once

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

// The id a child takes when this process is root ("nobody" on most systems).
inline constexpr uid_t kUnprivilegedId = 65534;

// Makes the path, and everything below it, the unprivileged id's when this
// process is root, so that the child can work there; mode bits are kept.
inline void HandOver(const std::filesystem::path& path) {
    if (::geteuid() != 0) return;
    ::lchown(path.c_str(), kUnprivilegedId, kUnprivilegedId);
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path, ec)))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ec))
            ::lchown(entry.path().c_str(), kUnprivilegedId, kUnprivilegedId);
}

// For a child process about to act as a user: when root, drops the
// supplementary groups and takes the unprivileged group and user id. False
// when that failed.
inline bool GiveUpRoot() {
    if (::geteuid() != 0) return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(kUnprivilegedId) == 0 && ::setuid(kUnprivilegedId) == 0 &&
           ::geteuid() != 0;
}

// In a child process in the current directory that is not root (as root it
// first takes the unprivileged id, groups included): the child's exit
// status, fn's result; -1 when it could not give up root or did not exit.
inline int RunUnprivileged(const std::function<int()>& fn) {
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (!GiveUpRoot()) ::_exit(255);
        ::_exit(fn() & 0xFF);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}
