// Exact fractions in 32-bit parts, kept reduced, with approximation by continued fractions when a
// result does not fit.
#include <basetools/fract.hxx>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>

namespace
{

using Int128 = __int128;

// Shifts until nothing is left, so 0 has length 0, 1 has length 1 and 12 (binary 1100) has length
// 4. ReduceInaccurate measures both parts with it.
unsigned bitLength(sal_uInt64 n)
{
    unsigned bits = 0;
    while (n)
    {
        ++bits;
        n >>= 1;
    }
    return bits;
}

bool fits32(Int128 n)
{
    return n >= std::numeric_limits<sal_Int32>::min() && n <= std::numeric_limits<sal_Int32>::max();
}

// Euclid's algorithm on the absolute values. With b = 0 the loop does not run and |a| comes back,
// so for a zero numerator the result is the denominator.
Int128 gcd128(Int128 a, Int128 b)
{
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    while (b)
    {
        Int128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// Reduces and stores n/d when both fit 32 bits; returns false otherwise.
bool store(Int128 n, Int128 d, sal_Int32& num, sal_Int32& den)
{
    if (d == 0)
        return false;
    // The sign is kept in the numerator, so 3/-6 becomes -3/6 and then -1/2. The comparison
    // operators rely on a positive denominator.
    if (d < 0)
    {
        n = -n;
        d = -d;
    }
    Int128 g = gcd128(n, d);
    if (g > 1)
    {
        n /= g;
        d /= g;
    }
    // Zero has the one form 0/1, whatever denominator it came with, so that two zeros compare
    // equal.
    if (n == 0)
        d = 1;
    // The range is tested after reducing, so 6000000000/3000000000 is stored as 2/1. On failure
    // num and den keep their old values, and the caller has to mark the fraction invalid.
    if (!fits32(n) || !fits32(d))
        return false;
    num = sal_Int32(n);
    den = sal_Int32(d);
    return true;
}

} // namespace

Fraction::Fraction(sal_Int64 numerator, sal_Int64 denominator)
{
    set(numerator, denominator);
}

Fraction::Fraction(double value)
{
    // NaN, infinity and magnitudes above the largest 32-bit number have no fraction here and give
    // an invalid one.
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<sal_Int32>::max()))
    {
        setInvalid();
        return;
    }
    // Best approximation by continued fractions whose parts stay within 32 bits.
    const bool negative = value < 0;
    double x = std::fabs(value);
    // p1/q1 is the current approximation and p0/q0 the one before it. For 2.5 the first step takes
    // a = 2 and gives 2/1, the rest 0.5 turns x into 2, and the second step gives (2*2+1)/(2*1+0)
    // = 5/2, which is exact and ends the loop.
    sal_Int64 p0 = 0, q0 = 1, p1 = 1, q1 = 0;
    for (int i = 0; i < 64; ++i)
    {
        double a = std::floor(x);
        if (a > double(std::numeric_limits<sal_Int32>::max()))
            break;
        sal_Int64 ai = sal_Int64(a);
        sal_Int64 p2 = ai * p1 + p0;
        sal_Int64 q2 = ai * q1 + q0;
        // The step is given up before p1 and q1 change, so the last approximation that fits is the
        // one stored.
        if (p2 > std::numeric_limits<sal_Int32>::max() ||
            q2 > std::numeric_limits<sal_Int32>::max())
            break;
        p0 = p1;
        q0 = q1;
        p1 = p2;
        q1 = q2;
        double frac = x - a;
        // A rest this small is taken as rounding noise, and stopping here also keeps the division
        // below from dividing by zero.
        if (frac < 1e-12 || std::fabs(double(p1) / double(q1) - std::fabs(value)) == 0.0)
            break;
        x = 1.0 / frac;
    }
    if (q1 == 0)
    {
        setInvalid();
        return;
    }
    set(negative ? -p1 : p1, q1);
}

// The 64-bit arguments are widened to 128 bits for store, so changing the sign of even the
// smallest 64-bit number cannot overflow. A zero denominator makes the fraction invalid.
void Fraction::set(sal_Int64 numerator, sal_Int64 denominator)
{
    if (!store(numerator, denominator, nNumerator, nDenominator))
        setInvalid();
}

Fraction::operator double() const
{
    // An invalid fraction reads as 0, so a caller that must tell it from a real zero has to ask
    // IsValid.
    if (!IsValid())
        return 0.0;
    return double(nNumerator) / double(nDenominator);
}

Fraction::operator long() const
{
    if (!IsValid())
        return 0;
    // Integer division drops the remainder towards zero: 7/2 gives 3 and -7/2 gives -3.
    return long(nNumerator / nDenominator);
}

// Shifts both parts right by the same number of bits, which keeps their ratio roughly, until the
// longer one has significantBits bits. With 4 bits, 1000/999 (10 bits each) is shifted by 6 to
// 15/15 and stored as 1/1.
void Fraction::ReduceInaccurate(unsigned significantBits)
{
    if (!IsValid() || nNumerator == 0 || significantBits == 0)
        return;
    const bool negative = nNumerator < 0;
    // Widened before the sign changes, because the smallest 32-bit number has no positive 32-bit
    // counterpart.
    sal_uInt64 n = negative ? sal_uInt64(-sal_Int64(nNumerator)) : sal_uInt64(nNumerator);
    sal_uInt64 d = sal_uInt64(nDenominator);
    const unsigned nBits = bitLength(n), dBits = bitLength(d);
    const unsigned longest = std::max(nBits, dBits);
    if (longest <= significantBits)
        return;
    unsigned shift = longest - significantBits;
    // Keep the shorter part non-zero: a size scale must not turn into 0 or an invalid value.
    const unsigned shortest = std::min(nBits, dBits);
    // One bit of the shorter part survives, even if the longer part then stays above the limit:
    // 1000/3 with 8 bits asks for a shift of 2, gets 1 and becomes 500/1.
    if (shift >= shortest)
        shift = shortest - 1;
    n >>= shift;
    d >>= shift;
    set(negative ? -sal_Int64(n) : sal_Int64(n), sal_Int64(d));
}

// Cross-multiplies in 128 bits, where products of 32-bit parts and their sum fit, and lets store
// reduce the result: 1/6 + 1/4 is (4 + 6)/24, stored as 5/12. The arguments are computed before
// store writes the members, so adding a fraction to itself works. An invalid operand makes the
// result invalid.
Fraction& Fraction::operator+=(const Fraction& r)
{
    if (!IsValid() || !r.IsValid())
        setInvalid();
    else if (!store(Int128(nNumerator) * r.nDenominator + Int128(r.nNumerator) * nDenominator,
                    Int128(nDenominator) * r.nDenominator, nNumerator, nDenominator))
        setInvalid();
    return *this;
}

Fraction& Fraction::operator-=(const Fraction& r)
{
    if (!IsValid() || !r.IsValid())
        setInvalid();
    else if (!store(Int128(nNumerator) * r.nDenominator - Int128(r.nNumerator) * nDenominator,
                    Int128(nDenominator) * r.nDenominator, nNumerator, nDenominator))
        setInvalid();
    return *this;
}

Fraction& Fraction::operator*=(const Fraction& r)
{
    if (!IsValid() || !r.IsValid())
        setInvalid();
    else if (!store(Int128(nNumerator) * r.nNumerator, Int128(nDenominator) * r.nDenominator,
                    nNumerator, nDenominator))
        setInvalid();
    return *this;
}

// Multiplies by the reciprocal. Dividing by zero gives an invalid fraction; a negative divisor
// produces a negative denominator, which store turns round.
Fraction& Fraction::operator/=(const Fraction& r)
{
    if (!IsValid() || !r.IsValid() || r.nNumerator == 0)
        setInvalid();
    else if (!store(Int128(nNumerator) * r.nDenominator, Int128(nDenominator) * r.nNumerator,
                    nNumerator, nDenominator))
        setInvalid();
    return *this;
}

bool operator==(const Fraction& a, const Fraction& b)
{
    // Both are kept reduced, so equal values have equal parts.
    return a.nNumerator == b.nNumerator && a.nDenominator == b.nDenominator;
}

// Cross-multiplying keeps the direction of the comparison because valid denominators are positive,
// and 64 bits hold the products. An invalid fraction is neither less nor greater than another.
bool operator<(const Fraction& a, const Fraction& b)
{
    if (!a.IsValid() || !b.IsValid())
        return false;
    return sal_Int64(a.nNumerator) * b.nDenominator < sal_Int64(b.nNumerator) * a.nDenominator;
}

std::ostream& operator<<(std::ostream& s, const Fraction& f)
{
    if (!f.IsValid())
        return s << "invalid";
    return s << f.GetNumerator() << '/' << f.GetDenominator();
}
