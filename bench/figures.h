// One way for every benchmark to print a figure beside its floor.
//
// Each figure is one line on stdout. When SORABEL_BENCH_TSV names a file, the
// same figure is appended to it as a tab-separated record (figure, value,
// floor, floor value, ratio, goal, met), which bench/run gathers into one
// table for every benchmark.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace sorabel::bench {

struct Figure
{
    std::string name;       // what was measured
    std::string value;      // its figure, with the unit
    std::string floorName;  // the floor it is compared with
    std::string floorValue; // the floor's figure, with the unit
    double ratio = 0;       // value / floor (paired where the runs were paired)
    std::string goal;       // e.g. "<= 1.50 x"; empty when there is none
    bool met = true;        // whether the goal is reached
};

// A timer's nanoseconds as microseconds.
inline double micros(long long nanos)
{
    return nanos / 1000.0;
}

inline std::string format(const char *pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// A goal on the ratio: "<= limit x".
inline std::string ratioGoal(double limit)
{
    return format("<= %.2f x", limit);
}

// Columns on a terminal: wide (CJK, full-width) characters take two.
inline int displayWidth(const std::string &text)
{
    int width = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = text[i];
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6);
        width += wide ? 2 : 1;
        i += length;
    }
    return width;
}

inline std::string padded(const std::string &text, int width)
{
    return text + std::string(std::max(0, width - displayWidth(text)), ' ');
}

inline void print(const Figure &f)
{
    std::printf("  %s %12s   %s %12s   %6.2f x   %-12s %s\n", padded(f.name, 54).c_str(),
                f.value.c_str(), padded(f.floorName, 26).c_str(), f.floorValue.c_str(), f.ratio,
                f.goal.c_str(), f.goal.empty() ? "" : (f.met ? "met" : "NOT MET"));
    std::fflush(stdout);
    if (const char *path = std::getenv("SORABEL_BENCH_TSV"); path && *path) {
        if (FILE *file = std::fopen(path, "a")) {
            std::fprintf(file, "%s\t%s\t%s\t%s\t%.2f\t%s\t%s\n", f.name.c_str(), f.value.c_str(),
                         f.floorName.c_str(), f.floorValue.c_str(), f.ratio, f.goal.c_str(),
                         f.goal.empty() ? "" : (f.met ? "yes" : "no"));
            std::fclose(file);
        }
    }
}

template <typename T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median time, in nanoseconds, of `runs` timed calls step(i) after
// `warmup` untimed ones (i counts every call from 0); setup() runs before each
// call, outside the timing.
template <typename Setup, typename Step>
long long medianNs(int warmup, int runs, Setup setup, Step step)
{
    std::vector<long long> times;
    times.reserve(runs);
    for (int i = 0; i < warmup + runs; ++i) {
        setup();
        const auto start = std::chrono::steady_clock::now();
        step(i);
        const auto end = std::chrono::steady_clock::now();
        if (i >= warmup)
            times.push_back(
                std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[runs / 2];
}

// The same without a setup step.
template <typename Step> long long medianNs(int warmup, int runs, Step step)
{
    const auto noSetup = [] {};
    return medianNs(warmup, runs, noSetup, step);
}

} // namespace sorabel::bench
