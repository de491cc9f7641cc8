// Timing helpers every bench shares: milliseconds since a moment and the middle of a run's figures.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace benchtiming
{
using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point aStart)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - aStart).count();
}

// The upper of the two middle figures for an even count, so that it is always a measured one;
// 0 without figures.
inline double median(std::vector<double> aFigures)
{
    if (aFigures.empty())
        return 0;
    std::sort(aFigures.begin(), aFigures.end());
    return aFigures[aFigures.size() / 2];
}
} // namespace benchtiming
