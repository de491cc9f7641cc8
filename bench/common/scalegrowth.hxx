// How a time grows between two sizes of the same work, against the growth n log n allows.
#pragma once

#include <cmath>
#include <cstdio>

namespace scalegrowth
{

/** What n log n grows by from n to m elements (m > n > 1). */
inline double nLogNBound(double n, double m)
{
    return m * std::log(m) / (n * std::log(n));
}

/** Prints "label: growth G from n to m (n log n: B)" on one line, the growth of the time from
    size n to size m, marked when it is above the bound; true when within it. */
inline bool report(const char* pLabel, double n, double fTimeN, double m, double fTimeM)
{
    const double fGrowth = fTimeN > 0 ? fTimeM / fTimeN : 0.0;
    const double fBound = nLogNBound(n, m);
    const bool bWithin = fGrowth <= fBound;
    std::printf("%s: growth %.1f from %.0f to %.0f (target <= %.1f, n log n)%s\n", pLabel, fGrowth,
                n, m, fBound, bWithin ? "" : "  ABOVE");
    return bWithin;
}

} // namespace scalegrowth
