// hobgears-search as a whole process: the planning modes side by side with
// the plain search on the same dictionary and settings, so that their ratio
// is read off one run.
//
//   Plan/<case>/plain     the plain search (files, count)
//   Plan/<case>/<mode>    the planning mode, its answer to /dev/null
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The tool beside this benchmark program.
std::string ToolPath() { return (fs::read_symlink("/proc/self/exe").parent_path() / "hobgears-search").string(); }

// A folder with the dictionary `from`..`to` held `held` each and a settings file.
class TCaseDir {
public:
    TCaseDir(const std::string& name, int from, int to, int held, const std::string& settings) {
        path_ = fs::temp_directory_path() / ("hobgears-plan-bench-" + name + "-" + std::to_string(::getpid()));
        fs::create_directories(path_);
        std::string dictionary;
        for (int t = from; t <= to; ++t) dictionary += std::to_string(t) + " " + std::to_string(held) + "\r\n";
        Write("gears.dat", dictionary);
        Write("davuz.cnf", settings + "\r\n 2.500     1    7.95775   9   0   0 \r\n");
    }
    ~TCaseDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    void Write(const std::string& name, const std::string& bytes) {
        std::FILE* f = std::fopen((path_ / name).c_str(), "wb");
        if (!f) return;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    fs::path path_;
};

// Runs the tool in dir with these arguments, its output to /dev/null.
bool RunTool(const fs::path& dir, const std::vector<std::string>& args) {
    const std::string tool = ToolPath();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(127);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> argv{const_cast<char*>(tool.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(tool.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Process(benchmark::State& state, const TCaseDir& dir, std::vector<std::string> args) {
    args.push_back("gears.dat");
    for (auto _ : state)
        if (!RunTool(dir.Path(), args)) state.SkipWithError("hobgears-search failed");
}

// 20..399 held 4 each, the default settings (tolerance 5E-7).
const TCaseDir& Wide() {
    static const TCaseDir dir("wide", 20, 399, 4, " 2.5 1 7.95775 9 0 0 9 4.99999999999633E-0007");
    return dir;
}
// The same at 1E-5: about 4500 trains within the tolerance, where the plain
// search stops after its first 100.
const TCaseDir& WideLoose() {
    static const TCaseDir dir("loose", 20, 399, 4, " 2.5 1 7.95775 9 0 0 9 1E-5");
    return dir;
}

void Plain(benchmark::State& s) { Process(s, Wide(), {}); }
void Nearest20(benchmark::State& s) { Process(s, Wide(), {"--nearest", "20"}); }
void ExtraGear(benchmark::State& s) { Process(s, Wide(), {"--extra-gear"}); }
void All(benchmark::State& s) { Process(s, Wide(), {"--all"}); }
void LoosePlain(benchmark::State& s) { Process(s, WideLoose(), {}); }
void LooseAll(benchmark::State& s) { Process(s, WideLoose(), {"--all"}); }

}  // namespace

BENCHMARK(Plain)->Name("Plan/wide/plain")->Unit(benchmark::kMillisecond);
BENCHMARK(Nearest20)->Name("Plan/wide/nearest20")->Unit(benchmark::kMillisecond);
BENCHMARK(ExtraGear)->Name("Plan/wide/extra_gear")->Unit(benchmark::kMillisecond);
BENCHMARK(All)->Name("Plan/wide/all")->Unit(benchmark::kMillisecond);
BENCHMARK(LoosePlain)->Name("Plan/loose/plain")->Unit(benchmark::kMillisecond);
BENCHMARK(LooseAll)->Name("Plan/loose/all")->Unit(benchmark::kMillisecond);
