#pragma once

// The benches' measure: the fastest of several runs of a piece of work, in milliseconds.

#include <algorithm>
#include <chrono>
#include <functional>

inline double fastest(int nRuns, const std::function<void()>& rWork)
{
    double fBest = 1e30;
    for (int i = 0; i < nRuns; ++i)
    {
        const auto aStart = std::chrono::steady_clock::now();
        rWork();
        fBest = std::min(fBest, std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - aStart)
                                    .count());
    }
    return fBest;
}
