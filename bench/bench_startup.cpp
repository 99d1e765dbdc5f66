// Start-up of the program beside two floors: a bare window with 81 line edits
// (floor_window) and a window that does the program's text work
// (floor_textwindow). Each run starts a process that quits once its window is
// complete; the figures are the time from the start of the process to its
// first frame and to the moment every control is built (both printed by the
// process itself, see startupprobe.h; the floors build all before their
// first frame), to its exit, and its peak memory. The three programs run
// interleaved, in a rotating order, and each ratio is the median of the
// ratios within one round.
//   bench_startup <sorabel> <floor_window> <floor_textwindow> [rounds]
// Runs on the offscreen platform unless QT_QPA_PLATFORM is set (xcb with
// DISPLAY naming an Xvfb display, for example).
#include "bench/figures.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace sorabel::bench;

namespace {

struct Run
{
    double firstFrameMillis;
    double allBuiltMillis;
    double exitMillis;
    double peakMiB;
};

Run runOnce(const char *program)
{
    int out[2];
    if (pipe(out) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("SORABEL_QUIT_WHEN_SHOWN", "1", 1);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (FILE *null = std::fopen("/dev/null", "w"))
            dup2(fileno(null), STDERR_FILENO);
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string output;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    long long frameNanos = 0;
    long long builtNanos = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(output.c_str(), "first-frame %lld all-built %lld", &frameNanos, &builtNanos) !=
            2) {
        std::fprintf(stderr, "%s failed (status %d)\n", program, status);
        std::exit(1);
    }
    const auto frame = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(frameNanos));
    const auto built = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(builtNanos));
    using Millis = std::chrono::duration<double, std::milli>;
    return {Millis(frame - start).count(), Millis(built - start).count(),
            Millis(end - start).count(), usage.ru_maxrss / 1024.0};
}

struct Series
{
    std::vector<double> frame, built, exit, memory;
};

// The median of the ratios of paired runs.
double pairedRatio(const std::vector<double> &a, const std::vector<double> &b)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < a.size(); ++i)
        ratios.push_back(a[i] / b[i]);
    return median(ratios);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <sorabel> <floor_window> <floor_textwindow> [rounds]\n",
                     argv[0]);
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string platform = std::getenv("QT_QPA_PLATFORM");
    const std::string where = platform == "xcb" ? "Xvfb" : platform;
    const int rounds = argc > 4 ? std::atoi(argv[4]) : 21;
    const char *programs[3] = {argv[1], argv[2], argv[3]};
    const char *floorNames[3] = {"", "floor_window", "floor_textwindow"};

    for (const char *program : programs) // warm the file cache for each
        runOnce(program);
    Series series[3];
    for (int r = 0; r < rounds; ++r) {
        Run runs[3];
        for (int k = 0; k < 3; ++k) { // a rotating order, so none is always first
            const int p = (r + k) % 3;
            runs[p] = runOnce(programs[p]);
        }
        for (int p = 0; p < 3; ++p) {
            series[p].frame.push_back(runs[p].firstFrameMillis);
            series[p].built.push_back(runs[p].allBuiltMillis);
            series[p].exit.push_back(runs[p].exitMillis);
            series[p].memory.push_back(runs[p].peakMiB);
        }
    }

    std::printf("start-up on %s, medians of %d interleaved rounds\n", where.c_str(), rounds);
    const Series &program = series[0];
    for (int f = 1; f <= 2; ++f) {
        const Series &floor = series[f];
        const double frameRatio = pairedRatio(program.frame, floor.frame);
        const double builtRatio = pairedRatio(program.built, floor.built);
        const double exitRatio = pairedRatio(program.exit, floor.exit);
        const double extraMiB = median(program.memory) - median(floor.memory);
        const double frameGoal = f == 1 ? 1.20 : 1.05;
        print({"start-up to first frame (" + where + ")", format("%.1f ms", median(program.frame)),
               floorNames[f], format("%.1f ms", median(floor.frame)), frameRatio,
               ratioGoal(frameGoal), frameRatio <= frameGoal});
        print({"start-up to every control built (" + where + ")",
               format("%.1f ms", median(program.built)), floorNames[f],
               format("%.1f ms", median(floor.built)), builtRatio, "", true});
        print({"start-up to exit (" + where + ")", format("%.1f ms", median(program.exit)),
               floorNames[f], format("%.1f ms", median(floor.exit)), exitRatio, "", true});
        print({"peak memory (" + where + ")", format("%.1f MiB", median(program.memory)),
               floorNames[f], format("%.1f MiB", median(floor.memory)),
               median(program.memory) / median(floor.memory), "<= +10 MiB", extraMiB <= 10});
    }
    return 0;
}
