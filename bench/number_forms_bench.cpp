// The number text forms and the text-file reader, on the scale the search
// and the list loader meet them.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/number_reading.h"
#include "common/number_text.h"
#include "platform/text_file.h"
#include "tests/support/scratch_dir.h"

namespace {

void BM_FixedText_ResultError(benchmark::State& state) {
    long double v = 0.0000113;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FixedText(v, 10, 8));
        v += 1e-9L;
    }
}
BENCHMARK(BM_FixedText_ResultError);

// The C library's form of the same field, for scale (it rounds ties to even,
// so it is not a substitute).
void BM_Snprintf_ResultError(benchmark::State& state) {
    long double v = 0.0000113;
    char buf[64];
    for (auto _ : state) {
        std::snprintf(buf, sizeof buf, "%10.8Lf", v);
        benchmark::DoNotOptimize(std::string(buf));
        v += 1e-9L;
    }
}
BENCHMARK(BM_Snprintf_ResultError);

void BM_SciText_Width23(benchmark::State& state) {
    long double v = 4.99999999999633E-7L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SciText(v, 23));
        v *= 1.0001L;
    }
}
BENCHMARK(BM_SciText_Width23);

void BM_ValReal_ErrorColumn(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ValReal("   0.00001130"));
}
BENCHMARK(BM_ValReal_ErrorColumn);

// Opening a file for reading, which now also checks that it is a regular
// file and never waits, against a bare open and close.
void BM_Reset_Close(benchmark::State& state) {
    const TScratchDir dir;
    std::ofstream("small.txt", std::ios::binary) << "20 1\r\n";
    for (auto _ : state) {
        TTextFile f("small.txt");
        f.Reset();
        f.Close();
        if (f.IOResult() != ioOK) state.SkipWithError("not opened");
    }
}
BENCHMARK(BM_Reset_Close);

void BM_Reset_Close_BareOpenReference(benchmark::State& state) {
    const TScratchDir dir;
    std::ofstream("small.txt", std::ios::binary) << "20 1\r\n";
    for (auto _ : state) {
        const int fd = ::open("small.txt", O_RDONLY | O_CLOEXEC);
        if (fd < 0) state.SkipWithError("not opened");
        ::close(fd);
    }
}
BENCHMARK(BM_Reset_Close_BareOpenReference);

// 1,000,000 archive-sized lines read with ReadLn.
void BM_ReadLn_MillionLines(benchmark::State& state) {
    const TScratchDir dir;
    const std::string path = "lines.txt";
    {
        std::ofstream out(path, std::ios::binary);
        const std::string line(77, 'x');
        for (int i = 0; i < 1000000; ++i) out << line << "\r\n";
    }
    for (auto _ : state) {
        TTextFile f(path);
        f.Reset();
        std::size_t lines = 0;
        while (!f.Eof()) {
            benchmark::DoNotOptimize(f.ReadLn());
            ++lines;
        }
        f.Close();
        if (lines != 1000000) state.SkipWithError("wrong line count");
    }
}
BENCHMARK(BM_ReadLn_MillionLines)->Unit(benchmark::kMillisecond);

}  // namespace
