/*
 * Splits and resolves paths as plain text, matches names against patterns, and asks the system
 * about folders. FExpand only picks the base; FExpandFrom joins the two texts and rebuilds the
 * result from a stack of parts, so the path need not exist. The functions share no state, and
 * those that call the system report failure as an empty string or false.
 */
#include "platform/path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

void FSplit(std::string_view path, std::string& dir, std::string& name, std::string& ext) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    // Written while path is still to be read, so neither dir nor name may own the text that path
    // views. "/a/b.tar.gz" gives "/a/", "b.tar" and ".gz".
    dir.assign(path.substr(0, nameStart));
    const std::string_view rest = path.substr(nameStart);
    std::size_t dot = rest.rfind('.');
    // A leading dot hides a file; it does not begin an extension. ".." is a name.
    if (dot == 0 || dot == std::string_view::npos || rest == "..") dot = rest.size();
    name.assign(rest.substr(0, dot));
    ext.assign(rest.substr(dot));
}

std::string FExpandFrom(std::string_view path, std::string_view base) {
    std::string full;
    if (path.empty() || path.front() != '/') {
        full.assign(base);
        full += '/';
    }
    full += path;
    const bool trailing = !path.empty() && path.back() == '/';
    std::vector<std::string_view> parts;
    // The parts are views into full, so full must stay unchanged until out is built.
    const std::string_view s(full);
    std::size_t p = 0;
    while (p < s.size()) {
        std::size_t q = s.find('/', p);
        if (q == std::string_view::npos) q = s.size();
        const std::string_view part = s.substr(p, q - p);
        if (part == "..") {
            // At the root there is nothing to drop, so "/../a" becomes "/a".
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        p = q + 1;
    }
    std::string out;
    for (const std::string_view part : parts) {
        out += '/';
        out += part;
    }
    // One test for both cases keeps "/a/../" from ending as "//".
    if (out.empty() || trailing) out += '/';
    return out;
}

std::string CurrentDirectory() {
    std::string buf(256, '\0');
    for (;;) {
        if (::getcwd(buf.data(), buf.size())) {
            buf.resize(std::char_traits<char>::length(buf.c_str()));
            return buf;
        }
        // ERANGE means only that the buffer is too short, so it doubles from 256 bytes; other
        // errors give up at once.
        if (errno != ERANGE || buf.size() > (1u << 20)) return {};
        buf.resize(buf.size() * 2);
    }
}

std::string FExpand(std::string_view path) {
    if (!path.empty() && path.front() == '/') return FExpandFrom(path, "/");
    return FExpandFrom(path, CurrentDirectory());
}

bool MatchWildcard(std::string_view pattern, std::string_view name) {
    // "*.*" is every file to a DOS user, names without a dot included.
    if (pattern == "*.*") return true;
    // Greedy with one backtrack point: the last '*' seen.
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            // The last star takes one more character and the rest is tried again: for "a*bc" and
            // "abbc", the star first takes nothing, fails at the second 'b', then takes one 'b'
            // and matches.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool HasWildcards(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ReadDirectory(const std::string& dir, std::vector<TDirEntry>& entries) {
    entries.clear();
    const std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.c_str()), ::closedir);
    if (!d) return false;
    std::string base = dir;
    if (base.empty() || base.back() != '/') base += '/';
    while (const dirent* e = ::readdir(d.get())) {
        const std::string_view name(e->d_name);
        if (name == "." || name == "..") continue;
        TDirEntry entry;
        entry.Name.assign(name);
        struct stat st {};
        // When stat fails the entry is still listed, keeping its defaults: no directory, size 0,
        // time 0.
        if (::stat((base + entry.Name).c_str(), &st) == 0) {
            entry.Directory = S_ISDIR(st.st_mode);
            entry.Size = entry.Directory ? 0 : std::uint64_t(st.st_size);
            entry.Time = std::int64_t(st.st_mtime);
        }
        entries.push_back(std::move(entry));
    }
    return true;
}
