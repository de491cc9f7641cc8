// The binary presentation format's dash styles and the dashes the drawing layer draws each with
// (lengths in hundredths of the line's width), one table for the binary import and export.
#pragma once

#include <cstdint>
#include <optional>

namespace pptshapes
{
enum LineDashing : std::uint32_t
{
    DASHING_SOLID = 0,
    DASHING_SYS_DASH = 1,
    DASHING_SYS_DOT = 2,
    DASHING_SYS_DASH_DOT = 3,
    DASHING_SYS_DASH_DOT_DOT = 4,
    DASHING_DOT = 5,
    DASHING_DASH = 6,
    DASHING_LONG_DASH = 7,
    DASHING_DASH_DOT = 8,
    DASHING_LONG_DASH_DOT = 9,
    DASHING_LONG_DASH_DOT_DOT = 10
};

struct DashPattern
{
    std::uint16_t nDots = 0;
    std::uint32_t nDotLen = 0;
    std::uint16_t nDashes = 0;
    std::uint32_t nDashLen = 0;
    std::uint32_t nDistance = 0;
    bool operator==(const DashPattern&) const = default;
};

struct Dashing
{
    LineDashing eDashing;
    DashPattern aPattern;
};

inline constexpr Dashing DASHINGS[] = {
    {DASHING_SYS_DASH, {0, 0, 1, 300, 100}},
    {DASHING_SYS_DOT, {1, 100, 0, 0, 100}},
    {DASHING_SYS_DASH_DOT, {1, 100, 1, 300, 100}},
    {DASHING_SYS_DASH_DOT_DOT, {2, 100, 1, 300, 100}},
    {DASHING_DOT, {1, 100, 0, 0, 300}},
    {DASHING_DASH, {0, 0, 1, 400, 300}},
    {DASHING_LONG_DASH, {0, 0, 1, 800, 300}},
    {DASHING_DASH_DOT, {1, 100, 1, 400, 300}},
    {DASHING_LONG_DASH_DOT, {1, 100, 1, 800, 300}},
    {DASHING_LONG_DASH_DOT_DOT, {2, 100, 1, 800, 300}},
};

/** The dashes of the format's dash style; nothing for solid and for a style it has not. */
inline std::optional<DashPattern> PatternOfDashing(std::uint32_t nDashing)
{
    for (const Dashing& r : DASHINGS)
        if (r.eDashing == nDashing)
            return r.aPattern;
    return std::nullopt;
}

/** The format's dash style of the dashes: the one drawn with them, else the nearest kind
    (dots, dashes or both; short or long dashes, close or wide gaps). */
inline LineDashing DashingOfPattern(const DashPattern& r)
{
    for (const Dashing& d : DASHINGS)
        if (d.aPattern == r)
            return d.eDashing;
    const bool bDots = r.nDots > 0, bDashes = r.nDashes > 0;
    const bool bLong = r.nDashLen >= 600, bClose = r.nDistance < 200;
    if (bDots && bDashes)
    {
        if (r.nDots >= 2)
            return bLong ? DASHING_LONG_DASH_DOT_DOT : DASHING_SYS_DASH_DOT_DOT;
        return bLong ? DASHING_LONG_DASH_DOT : (bClose ? DASHING_SYS_DASH_DOT : DASHING_DASH_DOT);
    }
    if (bDots)
        return bClose ? DASHING_SYS_DOT : DASHING_DOT;
    if (bLong)
        return DASHING_LONG_DASH;
    return bClose && r.nDashLen <= 300 ? DASHING_SYS_DASH : DASHING_DASH;
}
} // namespace pptshapes
