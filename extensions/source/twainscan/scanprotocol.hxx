// The answer the scan helper quorscan writes on its standard output: a result code, a 64-bit
// byte count in the machine's order and the bytes (a bitmap, device names a line each, or why
// it failed).
#pragma once

#include <cstdint>

namespace twainscan::protocol
{

enum class Result : std::uint32_t
{
    DONE = 0,
    CANCELLED = 1,
    FAILED = 2
};

inline constexpr char HELPER_NAME[] = "quorscan";
// A scan larger than this is refused rather than allocated: the sizes come from the device.
inline constexpr std::uint64_t MAX_SCAN_BYTES = std::uint64_t(512) << 20;
inline constexpr std::uint64_t MAX_ANSWER_BYTES = MAX_SCAN_BYTES + 4096;

} // namespace twainscan::protocol
