// For the fuzz targets: a private directory, made once per process and
// removed when it ends normally (the test wrapper's own temporary folder
// takes it away after a crash), and a file in it that holds the current input.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

inline const std::string& FuzzDirectory() {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "hobgears-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    static const struct TRemover {
        ~TRemover() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } remover;
    return dir;
}

inline std::string FuzzInputFile(const char* name, const std::uint8_t* data, std::size_t size) {
    const std::string path = FuzzDirectory() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

// A broken invariant is a crash, which the fuzzer reports with the input.
inline void FuzzCheck(const std::string& violation) {
    if (!violation.empty()) {
        std::fprintf(stderr, "invariant broken: %s\n", violation.c_str());
        std::abort();
    }
}
