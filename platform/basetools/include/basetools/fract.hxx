// Exact rational numbers of the office's scaling code (map modes, zoom, size scales).
//
// A fraction is kept reduced with a positive denominator. A zero denominator, an overflow of
// the 32-bit parts or a division by zero make it invalid; arithmetic on an invalid fraction
// stays invalid.

#pragma once

#include <sal/types.h>

#include <ostream>

class Fraction
{
public:
    Fraction() : nNumerator(0), nDenominator(1) {}
    Fraction(sal_Int64 numerator, sal_Int64 denominator);
    explicit Fraction(double value);

    sal_Int32 GetNumerator() const { return nNumerator; }
    sal_Int32 GetDenominator() const { return nDenominator; }
    bool IsValid() const { return nDenominator > 0; }

    explicit operator double() const;
    /** Truncated toward zero; 0 for an invalid fraction. */
    explicit operator long() const;

    /** Drops low bits so that neither part needs more than significantBits bits (sign excluded),
        then reduces again; a part is never dropped to zero by this. */
    void ReduceInaccurate(unsigned significantBits);

    Fraction& operator+=(const Fraction& r);
    Fraction& operator-=(const Fraction& r);
    Fraction& operator*=(const Fraction& r);
    Fraction& operator/=(const Fraction& r);

    friend Fraction operator+(Fraction a, const Fraction& b) { return a += b; }
    friend Fraction operator-(Fraction a, const Fraction& b) { return a -= b; }
    friend Fraction operator*(Fraction a, const Fraction& b) { return a *= b; }
    friend Fraction operator/(Fraction a, const Fraction& b) { return a /= b; }

    /** Invalid fractions are equal only to each other and compare false with < and >. */
    friend bool operator==(const Fraction& a, const Fraction& b);
    friend bool operator!=(const Fraction& a, const Fraction& b) { return !(a == b); }
    friend bool operator<(const Fraction& a, const Fraction& b);
    friend bool operator>(const Fraction& a, const Fraction& b) { return b < a; }
    friend bool operator<=(const Fraction& a, const Fraction& b) { return a == b || a < b; }
    friend bool operator>=(const Fraction& a, const Fraction& b) { return a == b || b < a; }

private:
    void set(sal_Int64 numerator, sal_Int64 denominator);
    void setInvalid()
    {
        nNumerator = 0;
        nDenominator = 0;
    }

    sal_Int32 nNumerator;
    sal_Int32 nDenominator;
};

std::ostream& operator<<(std::ostream& s, const Fraction& f);
