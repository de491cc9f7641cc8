// A point or direction in 3D space.
#pragma once

#include <cmath>

namespace basegfx
{
// Holds three coordinates and the vector arithmetic on them; points and directions share the one
// type. Operations return new values, and only the setters change an object.
class B3DPoint
{
public:
    B3DPoint() = default;
    B3DPoint(double fX, double fY, double fZ) : mfX(fX), mfY(fY), mfZ(fZ) {}

    double getX() const { return mfX; }
    double getY() const { return mfY; }
    double getZ() const { return mfZ; }
    void setX(double f) { mfX = f; }
    void setY(double f) { mfY = f; }
    void setZ(double f) { mfZ = f; }

    B3DPoint operator+(const B3DPoint& r) const { return {mfX + r.mfX, mfY + r.mfY, mfZ + r.mfZ}; }
    B3DPoint operator-(const B3DPoint& r) const { return {mfX - r.mfX, mfY - r.mfY, mfZ - r.mfZ}; }
    B3DPoint operator*(double f) const { return {mfX * f, mfY * f, mfZ * f}; }
    // Compares exactly, without tolerance, so results of rounded arithmetic may differ.
    bool operator==(const B3DPoint& r) const
    {
        return mfX == r.mfX && mfY == r.mfY && mfZ == r.mfZ;
    }

    double scalar(const B3DPoint& r) const { return mfX * r.mfX + mfY * r.mfY + mfZ * r.mfZ; }
    // The order of operands matters: x axis cross y axis gives (0, 0, 1), and swapping them flips
    // the sign.
    B3DPoint cross(const B3DPoint& r) const
    {
        return {mfY * r.mfZ - mfZ * r.mfY, mfZ * r.mfX - mfX * r.mfZ, mfX * r.mfY - mfY * r.mfX};
    }
    double getLength() const { return std::sqrt(scalar(*this)); }
    // The same direction with length 1; a zero vector stays zero.
    B3DPoint normalized() const
    {
        const double fLen = getLength();
        // The test avoids dividing by zero. For (3, 4, 0) the length is 5, giving about (0.6, 0.8,
        // 0).
        return fLen > 0.0 ? *this * (1.0 / fLen) : *this;
    }

private:
    double mfX = 0.0;
    double mfY = 0.0;
    double mfZ = 0.0;
};

using B3DVector = B3DPoint;
} // namespace basegfx
