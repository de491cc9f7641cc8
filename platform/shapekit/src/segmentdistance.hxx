// How far a point lies from a line segment, for hit tests and picking the nearest segment.

#pragma once

#include <basetools/gen.hxx>

#include <algorithm>
#include <cmath>

namespace shapekit
{
/** The distance from rP to the segment rA–rB; rT is where the nearest point lies along it
    (0 at rA, 1 at rB). */
inline double distanceToSegment(const Point& rP, const Point& rA, const Point& rB, double& rT)
{
    const double fDX = rB.X() - rA.X(), fDY = rB.Y() - rA.Y();
    const double fLen2 = fDX * fDX + fDY * fDY;
    rT = fLen2 == 0.0
             ? 0.0
             : std::clamp(((rP.X() - rA.X()) * fDX + (rP.Y() - rA.Y()) * fDY) / fLen2, 0.0, 1.0);
    return std::hypot(rA.X() + fDX * rT - rP.X(), rA.Y() + fDY * rT - rP.Y());
}
} // namespace shapekit
