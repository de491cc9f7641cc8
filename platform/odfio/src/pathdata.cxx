#include "pathdata.hxx"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdlib>
#include <limits>

namespace odfio::pathdata
{
namespace
{
// Bounds on what outside text can make: points per polygon (the model counts them in 16 bits)
// and polygons per path.
constexpr std::size_t MAX_POINTS = 0xFFF0;
constexpr std::size_t MAX_POLYGONS = 4096;

class Scanner
{
public:
    explicit Scanner(std::string_view a) : maText(a) {}
    void skipSeparators()
    {
        while (mnPos < maText.size() &&
               (std::isspace(static_cast<unsigned char>(maText[mnPos])) || maText[mnPos] == ','))
            ++mnPos;
    }
    bool atEnd()
    {
        skipSeparators();
        return mnPos >= maText.size();
    }
    char peek() const { return mnPos < maText.size() ? maText[mnPos] : '\0'; }
    void advance() { ++mnPos; }
    bool number(double& r)
    {
        skipSeparators();
        std::size_t n = mnPos;
        if (n < maText.size() && (maText[n] == '+' || maText[n] == '-'))
            ++n;
        bool bDigits = false;
        while (n < maText.size() && std::isdigit(static_cast<unsigned char>(maText[n])))
            ++n, bDigits = true;
        if (n < maText.size() && maText[n] == '.')
        {
            ++n;
            while (n < maText.size() && std::isdigit(static_cast<unsigned char>(maText[n])))
                ++n, bDigits = true;
        }
        if (!bDigits)
            return false;
        if (n < maText.size() && (maText[n] == 'e' || maText[n] == 'E'))
        {
            std::size_t e = n + 1;
            if (e < maText.size() && (maText[e] == '+' || maText[e] == '-'))
                ++e;
            const std::size_t nDigits = e;
            while (e < maText.size() && std::isdigit(static_cast<unsigned char>(maText[e])))
                ++e;
            if (e > nDigits)
                n = e;
        }
        const std::string aNumber(maText.substr(mnPos, n - mnPos));
        r = std::strtod(aNumber.c_str(), nullptr);
        if (!std::isfinite(r) || std::fabs(r) > 1e10)
            return false;
        mnPos = n;
        return true;
    }
    // A number, or the flag digit of an arc ("0"/"1", possibly without separator).
    bool flag(double& r)
    {
        skipSeparators();
        if (peek() == '0' || peek() == '1')
        {
            r = peek() - '0';
            advance();
            return true;
        }
        return false;
    }

private:
    std::string_view maText;
    std::size_t mnPos = 0;
};

std::int32_t clampRound(double f)
{
    f = std::round(f);
    return std::int32_t(std::clamp(f, -2e9, 2e9));
}

void formatNumber(std::string& rOut, std::int64_t n)
{
    rOut += std::to_string(n);
}
} // namespace

bool ParseViewBox(std::string_view aText, ViewBox& rBox)
{
    Scanner s(aText);
    double f[4];
    for (double& r : f)
        if (!s.number(r))
            return false;
    if (!s.atEnd())
        return false;
    rBox = {f[0], f[1], f[2], f[3]};
    return true;
}

PathPoint Mapping::Map(double fX, double fY, bool bControl) const
{
    const double sx = nWidth > 0 && aBox.fWidth > 0 ? nWidth / aBox.fWidth : 1.0;
    const double sy = nHeight > 0 && aBox.fHeight > 0 ? nHeight / aBox.fHeight : 1.0;
    return {clampRound(nX + (fX - aBox.fX) * sx), clampRound(nY + (fY - aBox.fY) * sy), bControl};
}

bool ParsePoints(std::string_view aText, const Mapping& rMap, PathPolygon& rOut)
{
    Scanner s(aText);
    rOut.aPoints.clear();
    while (!s.atEnd())
    {
        double x = 0, y = 0;
        if (!s.number(x) || !s.number(y) || rOut.aPoints.size() >= MAX_POINTS)
            return false;
        rOut.aPoints.push_back(rMap.Map(x, y));
    }
    return true;
}

bool ParsePath(std::string_view aText, const Mapping& rMap, std::vector<PathPolygon>& rOut)
{
    Scanner s(aText);
    rOut.clear();
    double cx = 0, cy = 0;   // current point
    double sx = 0, sy = 0;   // start of the sub path
    double lcx = 0, lcy = 0; // last control point (for smooth curves)
    char cLast = 0;          // last command, upper case
    char cCommand = 0;
    PathPolygon* pPoly = nullptr;
    auto add = [&](double x, double y, bool bControl) -> bool
    {
        if (!pPoly)
        {
            if (rOut.size() >= MAX_POLYGONS)
                return false;
            pPoly = &rOut.emplace_back();
            pPoly->aPoints.push_back(rMap.Map(cx, cy));
        }
        if (pPoly->aPoints.size() >= MAX_POINTS)
            return false;
        pPoly->aPoints.push_back(rMap.Map(x, y, bControl));
        return true;
    };
    while (!s.atEnd())
    {
        const char c = s.peek();
        if (std::isalpha(static_cast<unsigned char>(c)))
        {
            cCommand = c;
            s.advance();
        }
        else if (!cCommand)
            return false;
        const bool bRel = std::islower(static_cast<unsigned char>(cCommand));
        const char cUpper = char(std::toupper(static_cast<unsigned char>(cCommand)));
        const double ox = bRel ? cx : 0, oy = bRel ? cy : 0;
        double a[7];
        auto read = [&](int n)
        {
            for (int i = 0; i < n; ++i)
                if (!s.number(a[i]))
                    return false;
            return true;
        };
        switch (cUpper)
        {
        case 'Z':
            if (pPoly)
                pPoly->bClosed = true;
            pPoly = nullptr;
            cx = sx, cy = sy;
            cCommand = 0; // a number after Z is an error
            break;
        case 'M':
            if (!read(2))
                return false;
            cx = ox + a[0], cy = oy + a[1];
            sx = cx, sy = cy;
            pPoly = nullptr;
            if (rOut.size() >= MAX_POLYGONS)
                return false;
            pPoly = &rOut.emplace_back();
            pPoly->aPoints.push_back(rMap.Map(cx, cy));
            cCommand = bRel ? 'l' : 'L'; // further pairs are lines
            break;
        case 'L':
        case 'T':
            // A smooth quadratic curve (T) becomes a line to its end.
            if (!read(2))
                return false;
            if (!add(ox + a[0], oy + a[1], false))
                return false;
            cx = ox + a[0], cy = oy + a[1];
            break;
        case 'H':
            if (!read(1) || !add(ox + a[0], cy, false))
                return false;
            cx = ox + a[0];
            break;
        case 'V':
            if (!read(1) || !add(cx, oy + a[0], false))
                return false;
            cy = oy + a[0];
            break;
        case 'C':
        case 'S':
        {
            double x1, y1;
            if (cUpper == 'C')
            {
                if (!read(6))
                    return false;
                x1 = ox + a[0], y1 = oy + a[1];
                a[0] = a[2], a[1] = a[3], a[2] = a[4], a[3] = a[5];
            }
            else
            {
                if (!read(4))
                    return false;
                const bool bSmooth = cLast == 'C' || cLast == 'S';
                x1 = bSmooth ? 2 * cx - lcx : cx;
                y1 = bSmooth ? 2 * cy - lcy : cy;
            }
            const double x2 = ox + a[0], y2 = oy + a[1], x = ox + a[2], y = oy + a[3];
            if (!add(x1, y1, true) || !add(x2, y2, true) || !add(x, y, false))
                return false;
            lcx = x2, lcy = y2, cx = x, cy = y;
            break;
        }
        case 'Q':
        {
            if (!read(4))
                return false;
            const double qx = ox + a[0], qy = oy + a[1], x = ox + a[2], y = oy + a[3];
            if (!add(cx + 2.0 / 3 * (qx - cx), cy + 2.0 / 3 * (qy - cy), true) ||
                !add(x + 2.0 / 3 * (qx - x), y + 2.0 / 3 * (qy - y), true) || !add(x, y, false))
                return false;
            cx = x, cy = y;
            break;
        }
        case 'A':
            if (!read(3) || !s.flag(a[3]) || !s.flag(a[4]) || !s.number(a[5]) || !s.number(a[6]))
                return false;
            if (!add(ox + a[5], oy + a[6], false))
                return false;
            cx = ox + a[5], cy = oy + a[6];
            break;
        default:
            return false;
        }
        cLast = cUpper;
    }
    return true;
}

std::string FormatPoints(const PathPolygon& rPoly, std::int32_t nX, std::int32_t nY)
{
    std::string aOut;
    for (const PathPoint& p : rPoly.aPoints)
    {
        if (!aOut.empty())
            aOut += ' ';
        formatNumber(aOut, std::int64_t(p.nX) - nX);
        aOut += ',';
        formatNumber(aOut, std::int64_t(p.nY) - nY);
    }
    return aOut;
}

std::string FormatPath(const std::vector<PathPolygon>& rPath, std::int32_t nX, std::int32_t nY)
{
    std::string aOut;
    auto point = [&](const PathPoint& p)
    {
        formatNumber(aOut, std::int64_t(p.nX) - nX);
        aOut += ' ';
        formatNumber(aOut, std::int64_t(p.nY) - nY);
    };
    for (const PathPolygon& rPoly : rPath)
    {
        const auto& r = rPoly.aPoints;
        for (std::size_t i = 0; i < r.size(); ++i)
        {
            if (!aOut.empty())
                aOut += ' ';
            if (i == 0)
            {
                aOut += "M ";
                point(r[i]);
            }
            else if (r[i].bControl && i + 2 < r.size() && r[i + 1].bControl && !r[i + 2].bControl)
            {
                aOut += "C ";
                point(r[i]);
                aOut += ' ';
                point(r[i + 1]);
                aOut += ' ';
                point(r[i + 2]);
                i += 2;
            }
            else
            {
                // A lone control point has no curve to belong to: it is a corner.
                aOut += "L ";
                point(r[i]);
            }
        }
        if (rPoly.bClosed && !r.empty())
            aOut += " Z";
    }
    return aOut;
}

void Bound(const std::vector<PathPolygon>& rPath, std::int32_t& rX, std::int32_t& rY,
           std::int32_t& rWidth, std::int32_t& rHeight)
{
    std::int64_t l = std::numeric_limits<std::int64_t>::max(), t = l;
    std::int64_t r = std::numeric_limits<std::int64_t>::min(), b = r;
    for (const PathPolygon& rPoly : rPath)
        for (const PathPoint& p : rPoly.aPoints)
        {
            l = std::min<std::int64_t>(l, p.nX);
            t = std::min<std::int64_t>(t, p.nY);
            r = std::max<std::int64_t>(r, p.nX);
            b = std::max<std::int64_t>(b, p.nY);
        }
    if (l > r)
    {
        rX = rY = rWidth = rHeight = 0;
        return;
    }
    rX = std::int32_t(l);
    rY = std::int32_t(t);
    rWidth = std::int32_t(std::min<std::int64_t>(r - l, 0x7FFFFFFF));
    rHeight = std::int32_t(std::min<std::int64_t>(b - t, 0x7FFFFFFF));
}

bool ParseAngle(std::string_view aText, std::int32_t& rOut)
{
    Scanner s(aText);
    double f = 0;
    if (!s.number(f))
        return false;
    std::string aUnit;
    while (!s.atEnd())
    {
        aUnit += s.peek();
        s.advance();
        if (aUnit.size() > 4)
            return false;
    }
    if (aUnit == "rad")
        f = f * 180.0 / M_PI;
    else if (aUnit == "grad")
        f = f * 0.9;
    else if (!aUnit.empty() && aUnit != "deg")
        return false;
    const double fTurn = std::fmod(std::round(f * 100.0), 36000.0);
    rOut = std::int32_t(fTurn < 0 ? fTurn + 36000 : fTurn);
    return true;
}

std::string FormatAngle(std::int32_t n)
{
    std::string aOut = std::to_string(n / 100);
    if (const int nFraction = std::abs(n % 100))
    {
        aOut += '.';
        aOut += char('0' + nFraction / 10);
        if (nFraction % 10)
            aOut += char('0' + nFraction % 10);
    }
    return aOut;
}

} // namespace odfio::pathdata
