// Start-up time (process start to main window shown, then quit) and peak
// memory of the program beside the floor of a bare window with 81 line edits.
//   bench_startup <sorabel> <floor_window> [runs]
// Runs on the offscreen platform unless QT_QPA_PLATFORM is set.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run
{
    double millis;
    long peakKiB;
};

Run runOnce(const char *program)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("SORABEL_QUIT_WHEN_SHOWN", "1", 1);
        setenv("QT_QPA_PLATFORM",
               getenv("QT_QPA_PLATFORM") ? getenv("QT_QPA_PLATFORM") : "offscreen", 1);
        if (FILE *null = std::fopen("/dev/null", "w"))
            dup2(fileno(null), STDERR_FILENO);
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", program, status);
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss};
}

template <typename T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <sorabel> <floor_window> [runs]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 15;
    std::vector<double> programTimes, floorTimes;
    std::vector<long> programMemory, floorMemory;
    runOnce(argv[1]); // warm the file cache for both
    runOnce(argv[2]);
    for (int i = 0; i < runs; ++i) { // interleaved, so both see the same machine
        const Run p = runOnce(argv[1]);
        const Run f = runOnce(argv[2]);
        programTimes.push_back(p.millis);
        programMemory.push_back(p.peakKiB);
        floorTimes.push_back(f.millis);
        floorMemory.push_back(f.peakKiB);
    }
    const double pt = median(programTimes), ft = median(floorTimes);
    const long pm = median(programMemory), fm = median(floorMemory);
    std::printf("start-up to window shown, median of %d runs\n", runs);
    std::printf("  sorabel      %8.1f ms   peak %7.1f MiB\n", pt, pm / 1024.0);
    std::printf("  floor        %8.1f ms   peak %7.1f MiB\n", ft, fm / 1024.0);
    std::printf("  ratio        %8.2f x    extra %6.1f MiB (goal: <= 1.20 x, <= 10 MiB)\n", pt / ft,
                (pm - fm) / 1024.0);
    return 0;
}
