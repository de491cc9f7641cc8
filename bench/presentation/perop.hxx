// What the presentation benches share: the wall time per call of an operation.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

/** Microseconds per call of op, over count calls (steady clock). */
inline double perOp(std::uint32_t count, const std::function<void(std::uint32_t)>& op)
{
    const auto start = std::chrono::steady_clock::now();
    for (std::uint32_t i = 0; i < count; ++i)
        op(i);
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    return count ? us / count : 0.0;
}
