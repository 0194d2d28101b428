// Start-up time to the first painted window and peak memory of the program's window, against
// a bare Qt window with as many controls (bench_bare_window). Each is started as a fresh
// process several times, in turns, after one warm-up run; prints medians and the ratios.
// All processes run on one CPU: on a virtual machine the CPUs can differ in speed for
// seconds at a time, and a pair split across two of them compares the CPUs, not the windows.
// Usage: bench_startup [RUNS]
// The program's window runs in a copy of the demo folder, so its start-up reads the
// documentation, the records and the picture as it does for a user.
#include "app/MerkflunderU.h"
#include "bench/FirstPaint.h"
#include "kit/Application.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace merk {

namespace {

struct Sample {
    double ms = 0;
    long rssKiB = 0;
};

// Runs the program's window in folder until its first paint.
int RunWindow(int argc, char** argv, const char* folder) {
    QDir::setCurrent(folder);
    kit::TApplication application(argc, argv);
    TMerkflunderF window;
    bench::FirstPaint report(&window);
    window.show();
    window.activateWindow();
    return application.exec();
}

// Starts a process and reads the "<ms> <KiB>" line it prints.
std::optional<Sample> Spawn(std::vector<std::string> args) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv("MERK_SPAWNED_AT_NS", std::to_string(bench::MonotonicNs()).c_str(), 1);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; !failed && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    close(out[0]);
    int status = 0;
    if (failed || waitpid(pid, &status, 0) != pid || status != 0) return std::nullopt;
    Sample s;
    if (std::sscanf(text.c_str(), "%lf %ld", &s.ms, &s.rssKiB) != 2) return std::nullopt;
    return s;
}

// Keeps this process and the ones it starts on the CPU it runs on now; -1 if that fails.
int PinToCurrentCpu() {
    const int cpu = sched_getcpu();
    if (cpu < 0) return -1;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    return sched_setaffinity(0, sizeof set, &set) == 0 ? cpu : -1;
}

template <class T> T Median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

} // namespace merk

int main(int argc, char** argv) {
    using namespace merk;
    if (argc == 3 && std::string(argv[1]) == "--window") return RunWindow(argc, argv, argv[2]);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const int cpu = PinToCurrentCpu();

    QTemporaryDir folder;
    std::filesystem::copy(MERK_SOURCE_DIR "/demo", folder.path().toStdString(),
                          std::filesystem::copy_options::recursive);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::vector<std::string> program = {self, "--window", folder.path().toStdString()};
    const std::vector<std::string> bare = {MERK_BARE_WINDOW};

    std::vector<double> programMs, bareMs;
    std::vector<long> programKiB, bareKiB;
    for (int i = -1; i < runs; ++i) { // run -1 warms the caches and writes the records file
        // Every other pair starts with the bare window, so neither always comes second.
        const bool bareFirst = i % 2 != 0;
        std::optional<Sample> b = bareFirst ? Spawn(bare) : std::nullopt;
        const auto p = Spawn(program);
        if (!bareFirst) b = Spawn(bare);
        if (!p || !b) {
            std::printf("a window did not start (QT_QPA_PLATFORM=%s)\n", getenv("QT_QPA_PLATFORM"));
            return 1;
        }
        if (i < 0) continue;
        programMs.push_back(p->ms), programKiB.push_back(p->rssKiB);
        bareMs.push_back(b->ms), bareKiB.push_back(b->rssKiB);
    }
    const double pMs = Median(programMs), bMs = Median(bareMs);
    const double pMiB = Median(programKiB) / 1024.0, bMiB = Median(bareKiB) / 1024.0;
    std::printf("Start-up to the first painted window, %s, median of %d fresh processes each, ",
                getenv("QT_QPA_PLATFORM"), runs);
    if (cpu >= 0)
        std::printf("all on CPU %d\n", cpu);
    else
        std::printf("not pinned to one CPU\n");
    std::printf("  program window  %8.1f ms   peak RSS %6.1f MiB\n", pMs, pMiB);
    std::printf("  bare Qt window  %8.1f ms   peak RSS %6.1f MiB\n", bMs, bMiB);
    std::printf("  ratio           %8.2f      memory   %6.2f       (target: at most 1.2 each)\n",
                pMs / bMs, pMiB / bMiB);
    return 0;
}
