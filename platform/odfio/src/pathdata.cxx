// Parses and writes the geometry text of drawing shapes: view boxes, point lists, SVG paths and
// transforms.
#include "pathdata.hxx"

#include <algorithm>
#include <charconv>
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
// ParsePath checks this in two places: where an M starts a polygon, and where drawing goes on
// after a Z and a polygon has to be opened for it.
constexpr std::size_t MAX_POLYGONS = 4096;

// A cursor over text that it does not own, so the characters must outlive the scanner. Blanks and
// commas count alike as separators, and any run of them, even an empty one, may stand between two
// values.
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
    // Takes the longest run that still forms a number and leaves the rest, so values need no
    // separator: "1.5.5" reads as 1.5 and .5, "10-5" as 10 and -5. The position passes the number
    // only on success.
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
        // A lone sign, a lone point or the end of the text stops here with r untouched. Digits on
        // one side of the point are enough, as in "5." or ".5".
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
            // The exponent counts only when a digit follows it. In "2em" the number is 2 and "em"
            // stays for the caller.
            if (e > nDigits)
                n = e;
        }
        // strtod needs a terminating null, which a string_view does not promise, hence the copy of
        // just the characters matched above.
        const std::string aNumber(maText.substr(mnPos, n - mnPos));
        r = std::strtod(aNumber.c_str(), nullptr);
        // Huge values are refused here, so the callers' arithmetic starts from finite numbers of
        // at most 1e10 in size. By now r has been overwritten, so callers must not use it after a
        // false.
        if (!std::isfinite(r) || std::fabs(r) > 1e10)
            return false;
        mnPos = n;
        return true;
    }
    // A number, or the flag digit of an arc ("0"/"1", possibly without separator).
    bool flag(double& r)
    {
        skipSeparators();
        // Takes a single character, unlike number(), which would read "01" as one value. In an arc
        // ending in "01.5.5" the flags are 0 and 1 and the end point is .5, .5.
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

// Rounds halves away from zero (2.5 to 3, -2.5 to -3). The clamp must come before the cast,
// because converting a double outside the range of the integer type is undefined; 2e9 lies just
// inside 32 bits. NaN would pass through the clamp, so it is handled first.
std::int32_t clampRound(double f)
{
    if (std::isnan(f))
        return 0;
    f = std::round(f);
    return std::int32_t(std::clamp(f, -2e9, 2e9));
}

// Takes 64 bits because callers pass the difference of two 32-bit coordinates: 2000000000 less
// -2000000000 is 4000000000.
void formatNumber(std::string& rOut, std::int64_t n)
{
    rOut += std::to_string(n);
}

// An elliptic arc from (x1, y1) as cubic curves of at most a quarter turn each, by the
// endpoint-to-centre conversion of SVG: radii too small to reach the end grow until they do.
// Adds the control and end points (the last is exactly (x2, y2)); false when a point could not
// be added.
template <class Add>
bool addArc(double x1, double y1, double rx, double ry, double fPhiDeg, bool bLarge, bool bSweep,
            double x2, double y2, Add add)
{
    if (x1 == x2 && y1 == y2)
        return true; // an arc that ends where it starts draws nothing
    rx = std::fabs(rx), ry = std::fabs(ry);
    const double fPhi = std::fmod(fPhiDeg, 360.0) * M_PI / 180.0;
    const double c = std::cos(fPhi), sn = std::sin(fPhi);
    const double dx = (x1 - x2) / 2, dy = (y1 - y2) / 2;
    // Half the chord, turned into the ellipse's own axes. Seen from the middle of the chord the
    // start is (xp, yp) and the end (-xp, -yp), which the angles further down rely on.
    const double xp = c * dx + sn * dy, yp = -sn * dx + c * dy;
    if (rx == 0 || ry == 0)
        return add(x2, y2, false);
    // Above 1 when the ellipse cannot span the chord. From (0,0) to (10,0) with both radii 2, xp
    // is -5 and this is 25/4 = 6.25; its root 2.5 makes the radii 5, exactly half the chord.
    const double fLambda = xp * xp / (rx * rx) + yp * yp / (ry * ry);
    // Squares of very small radii can underflow to zero and make the quotients infinite or NaN.
    // Such an arc becomes a straight line.
    if (!std::isfinite(fLambda))
        return add(x2, y2, false);
    if (fLambda > 1)
        rx *= std::sqrt(fLambda), ry *= std::sqrt(fLambda);
    const double fNum = rx * rx * ry * ry - rx * rx * yp * yp - ry * ry * xp * xp;
    const double fDen = rx * rx * yp * yp + ry * ry * xp * xp;
    // After the radii have grown, the centre is the middle of the chord and fNum should be zero,
    // but rounding can push it slightly below. The test keeps the root from turning into NaN.
    double fCoef = fDen > 0 && fNum > 0 ? std::sqrt(fNum / fDen) : 0;
    // Two ellipses of this size pass through both ends, with centres on opposite sides of the
    // chord. The two flags together decide which centre is meant.
    if (bLarge == bSweep)
        fCoef = -fCoef;
    const double cxp = fCoef * rx * yp / ry, cyp = -fCoef * ry * xp / rx;
    const double cx = c * cxp - sn * cyp + (x1 + x2) / 2, cy = sn * cxp + c * cyp + (y1 + y2) / 2;
    const double fStart = std::atan2((yp - cyp) / ry, (xp - cxp) / rx);
    // The difference of two atan2 results may run the wrong way round, and one full turn puts it
    // right: 270 degrees with bSweep off becomes -90. The sign of fDelta is then the direction of
    // travel.
    double fDelta = std::atan2((-yp - cyp) / ry, (-xp - cxp) / rx) - fStart;
    if (bSweep && fDelta < 0)
        fDelta += 2 * M_PI;
    else if (!bSweep && fDelta > 0)
        fDelta -= 2 * M_PI;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(fDelta))
        return add(x2, y2, false);
    // A point of the unit circle on the ellipse, on the page.
    auto map = [&](double u, double v, double& x, double& y)
    {
        x = cx + rx * c * u - ry * sn * v;
        y = cy + rx * sn * u + ry * c * v;
    };
    // The small subtraction keeps rounding noise from adding a segment: a half turn gives 2, not
    // 3. At least one segment is needed even for a tiny sweep, since fDelta is divided by the
    // count.
    const int nSegments = std::max(1, int(std::ceil(std::fabs(fDelta) / (M_PI / 2) - 1e-9)));
    const double fStep = fDelta / nSegments;
    // Length of the control handles on the unit circle, about 0.5523 for a quarter turn. It takes
    // the sign of fStep, so the handles point along the direction of travel for both sweeps.
    const double k = 4.0 / 3.0 * std::tan(fStep / 4);
    for (int i = 0; i < nSegments; ++i)
    {
        const double t0 = fStart + i * fStep, t1 = t0 + fStep;
        // The end starts out as (x2, y2) and is replaced for inner segments only, so the last
        // segment meets the given end without rounding error.
        double ax, ay, bx, by, ex = x2, ey = y2;
        map(std::cos(t0) - k * std::sin(t0), std::sin(t0) + k * std::cos(t0), ax, ay);
        map(std::cos(t1) + k * std::sin(t1), std::sin(t1) - k * std::cos(t1), bx, by);
        if (i + 1 < nSegments)
            map(std::cos(t1), std::sin(t1), ex, ey);
        // Two control points and then a plain point: this is the pattern by which FormatPath
        // recognises a curve.
        if (!add(ax, ay, true) || !add(bx, by, true) || !add(ex, ey, false))
            return false;
    }
    return true;
}
} // namespace

// rBox is written only when exactly four numbers were found, so a failed call leaves the caller's
// box as it was. The sizes are not checked here; Mapping::Map keeps the scale at 1 for a size that
// is not positive.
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
    // Each axis is decided for itself. With a box width of 200 starting at 0, nX 1000 and nWidth
    // 400, the scale is 2 and an x of 50 lands on 1000 + 50 * 2 = 1100.
    const double sx = nWidth > 0 && aBox.fWidth > 0 ? nWidth / aBox.fWidth : 1.0;
    const double sy = nHeight > 0 && aBox.fHeight > 0 ? nHeight / aBox.fHeight : 1.0;
    return {clampRound(nX + (fX - aBox.fX) * sx), clampRound(nY + (fY - aBox.fY) * sy), bControl};
}

// Empty text is a valid list without points. After a false, rOut still holds the points read so
// far. Only the points are replaced, not the polygon's closed flag.
bool ParsePoints(std::string_view aText, const Mapping& rMap, PathPolygon& rOut)
{
    Scanner s(aText);
    rOut.aPoints.clear();
    while (!s.atEnd())
    {
        double x = 0, y = 0;
        // An odd count of numbers fails here, because the loop found a value for x and nothing is
        // left for y.
        if (!s.number(x) || !s.number(y) || rOut.aPoints.size() >= MAX_POINTS)
            return false;
        rOut.aPoints.push_back(rMap.Map(x, y));
    }
    return true;
}

// Each turn of the loop handles one command with one set of arguments; a letter stays in force
// until the next one, so "L1 1 2 2" draws two lines. Positions are kept as unrounded view box
// values and mapped only when a point is stored, so rounding does not add up along relative
// commands. After a false, rOut may hold part of the path.
bool ParsePath(std::string_view aText, const Mapping& rMap, std::vector<PathPolygon>& rOut)
{
    Scanner s(aText);
    rOut.clear();
    double cx = 0, cy = 0;   // current point
    double sx = 0, sy = 0;   // start of the sub path
    double lcx = 0, lcy = 0; // last control point (for smooth curves)
    double lqx = 0, lqy = 0; // last quadratic control point (for smooth quadratic curves)
    char cLast = 0;          // last command, upper case
    char cCommand = 0;
    // Points into rOut, whose elements may move when it grows. It therefore has to be set anew
    // with every emplace_back, and no older pointer to a polygon may be kept.
    PathPolygon* pPoly = nullptr;
    auto add = [&](double x, double y, bool bControl) -> bool
    {
        // No polygon is open after a Z. In "M0 0 L10 0 Z L5 5" the last command opens a second
        // polygon that begins at the current point (0,0), to which Z had returned.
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
        // The atEnd() of the loop condition has already skipped separators, so this is the first
        // character of a command or a number.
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
        // Fixed before the arguments are read: all points of a relative curve count from where the
        // command began, not from one another.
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
            // Z reads no arguments. If it stayed in force, a digit behind it would be met again on
            // each turn and the loop would not end.
            cCommand = 0; // a number after Z is an error
            break;
        case 'M':
            if (!read(2))
                return false;
            cx = ox + a[0], cy = oy + a[1];
            sx = cx, sy = cy;
            // Two moves in a row leave a polygon with a single point for the first of them; it is
            // not removed.
            pPoly = nullptr;
            if (rOut.size() >= MAX_POLYGONS)
                return false;
            pPoly = &rOut.emplace_back();
            pPoly->aPoints.push_back(rMap.Map(cx, cy));
            // The case of the letter is kept, so the pairs after "m" stay relative: "m10 10 5 0"
            // draws a line from (10,10) to (15,10).
            cCommand = bRel ? 'l' : 'L'; // further pairs are lines
            break;
        case 'L':
            if (!read(2))
                return false;
            if (!add(ox + a[0], oy + a[1], false))
                return false;
            // The current point may move only after add(), which takes the old one as the first
            // point when it has to open a polygon. The other drawing commands keep the same order.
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
                // Moves the second control point and the end to the front of the array, where S
                // has them anyway, so that both commands share the code below.
                a[0] = a[2], a[1] = a[3], a[2] = a[4], a[3] = a[5];
            }
            else
            {
                if (!read(4))
                    return false;
                // Only a cubic curve directly before gives a point to mirror: with the current
                // point (10,0) and the last control point (8,4) the new one is (12,-4). Otherwise
                // the current point itself is the first control point.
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
        case 'T':
        {
            double qx = cx, qy = cy, x, y;
            if (cUpper == 'Q')
            {
                if (!read(4))
                    return false;
                qx = ox + a[0], qy = oy + a[1], x = ox + a[2], y = oy + a[3];
            }
            else
            {
                // The control point mirrors the last one of a quadratic curve before.
                if (!read(2))
                    return false;
                // Without a quadratic curve directly before, the control point remains the current
                // point and the result is a straight stretch.
                if (cLast == 'Q' || cLast == 'T')
                    qx = 2 * cx - lqx, qy = 2 * cy - lqy;
                x = ox + a[0], y = oy + a[1];
            }
            // The cubic control points lie two thirds of the way from each end to the quadratic
            // one. From (0,0) over (3,3) to (6,0) they are (2,2) and (4,2).
            if (!add(cx + 2.0 / 3 * (qx - cx), cy + 2.0 / 3 * (qy - cy), true) ||
                !add(x + 2.0 / 3 * (qx - x), y + 2.0 / 3 * (qy - y), true) || !add(x, y, false))
                return false;
            // Stores the quadratic control point, not the cubic ones made from it, because a
            // following T mirrors this one.
            lqx = qx, lqy = qy, cx = x, cy = y;
            break;
        }
        case 'A':
            // The two flags must be read by flag(): they may be written without any gap before the
            // next value.
            if (!read(3) || !s.flag(a[3]) || !s.flag(a[4]) || !s.number(a[5]) || !s.number(a[6]))
                return false;
            if (!addArc(cx, cy, a[0], a[1], a[2], a[3] != 0, a[4] != 0, ox + a[5], oy + a[6], add))
                return false;
            cx = ox + a[5], cy = oy + a[6];
            break;
        default:
            return false;
        }
        // Set for repeated argument sets too, so a second set after S still finds a cubic curve
        // before it. Any command of another kind in between ends the mirroring.
        cLast = cUpper;
    }
    return true;
}

// Writes every point alike, control points included, since a point list cannot tell them apart. A
// polygon without points gives an empty string.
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
                // Reached only when two control points and a plain point follow in a row, all
                // inside the polygon. The points P0, c1, c2, P1, P2 become "M P0 C c1 c2 P1 L P2".
                aOut += "C ";
                point(r[i]);
                aOut += ' ';
                point(r[i + 1]);
                aOut += ' ';
                point(r[i + 2]);
                // Together with the loop's own step this passes the three points just written.
                i += 2;
            }
            else
            {
                // A lone control point has no curve to belong to: it is a corner.
                aOut += "L ";
                point(r[i]);
            }
        }
        // A polygon without points has written no M, so a Z here would close whatever polygon came
        // before it.
        if (rPoly.bClosed && !r.empty())
            aOut += " Z";
    }
    return aOut;
}

// Control points count like any others, so the rectangle of a curve can reach beyond the line that
// is drawn.
void Bound(const std::vector<PathPolygon>& rPath, std::int32_t& rX, std::int32_t& rY,
           std::int32_t& rWidth, std::int32_t& rHeight)
{
    // The limits start out reversed; if no point ever narrows them, l stays above r, which is the
    // test for an empty path below.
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
    // The difference is taken in 64 bits and then capped: from -2000000000 to 2000000000 it is
    // 4000000000, which becomes 2147483647.
    rWidth = std::int32_t(std::min<std::int64_t>(r - l, 0x7FFFFFFF));
    rHeight = std::int32_t(std::min<std::int64_t>(b - t, 0x7FFFFFFF));
}

PathPoint Transform::Apply(const PathPoint& p) const
{
    // From 1/100 degree to radians: 9000 gives a quarter turn, which takes (100,0) to (0,-100), up
    // on the page, before the origin is added.
    const double f = nAngle * M_PI / 18000.0, c = std::cos(f), sn = std::sin(f);
    // Counter-clockwise on the page, whose y axis points down.
    return {clampRound(nX + p.nX * c + p.nY * sn), clampRound(nY - p.nX * sn + p.nY * c),
            p.bControl};
}

namespace
{
// x' = a x + c y + e, y' = b x + d y + f
struct Affine
{
    // The defaults are the identity, so ParseTransform can start from it and each step need only
    // fill in the values it changes.
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // This one, then r.
    Affine then(const Affine& r) const
    {
        // The order matters: a move by 10 followed by a scale of 2 gives e = 20, the scale
        // followed by the move gives e = 10.
        return {r.a * a + r.c * b, r.b * a + r.d * b,       r.a * c + r.c * d,
                r.b * c + r.d * d, r.a * e + r.c * f + r.e, r.b * e + r.d * f + r.f};
    }
};

// One argument of a transform: a number and its unit ("", "cm", "deg" ...).
bool transformArgument(std::string_view& rText, double& rValue, std::string& rUnit)
{
    std::size_t n = 0;
    while (n < rText.size() && (rText[n] == ' ' || rText[n] == ',' || rText[n] == '\t' ||
                                rText[n] == '\n' || rText[n] == '\r'))
        ++n;
    rText.remove_prefix(n);
    std::size_t nEnd = 0;
    while (nEnd < rText.size() && rText[nEnd] != ' ' && rText[nEnd] != ',' && rText[nEnd] != ')' &&
           rText[nEnd] != '\t' && rText[nEnd] != '\n' && rText[nEnd] != '\r')
        ++nEnd;
    std::string_view aWord = rText.substr(0, nEnd);
    std::size_t nUnit = aWord.size();
    // Letters are cut from the end only, so "2.5cm" splits into 2.5 and "cm", while the e of "1e3"
    // is followed by a digit and stays in the number.
    while (nUnit > 0 && (std::isalpha(static_cast<unsigned char>(aWord[nUnit - 1]))))
        --nUnit;
    Scanner aNumber(aWord.substr(0, nUnit));
    // The part before the unit must be one number and nothing more, so "1-2" is refused here
    // although Scanner alone would read two values. An empty word fails as well.
    if (!aNumber.number(rValue) || !aNumber.atEnd())
        return false;
    rUnit = std::string(aWord.substr(nUnit));
    rText.remove_prefix(nEnd);
    return true;
}

// The result is in 1/100 mm: "2cm" gives 2000 and "1in" 2540. Units are compared exactly, and one
// that is not in the table makes the whole transform fail.
bool transformLength(double f, const std::string& rUnit, double& rOut)
{
    static constexpr std::pair<const char*, double> UNITS[] = {
        {"", 1},        {"cm", 1000},        {"mm", 100},        {"in", 2540},
        {"inch", 2540}, {"pt", 2540.0 / 72}, {"pc", 2540.0 / 6}, {"px", 2540.0 / 96},
    };
    for (const auto& [pUnit, fFactor] : UNITS)
        if (rUnit == pUnit)
        {
            rOut = f * fFactor; // a plain number is in 1/100 mm, as other programs write it
            return true;
        }
    return false;
}

// The result is in radians. A number without a unit means radians here, whereas ParseAngle takes
// it as degrees.
bool transformAngle(double f, const std::string& rUnit, double& rOut)
{
    if (rUnit.empty() || rUnit == "rad")
        rOut = f; // radians, as other programs write them
    else if (rUnit == "deg")
        rOut = f * M_PI / 180;
    else if (rUnit == "grad")
        rOut = f * M_PI / 200;
    else
        return false;
    return true;
}
} // namespace

// Multiplies the steps into one matrix and reduces that to an angle and an origin at the end. rOut
// is written only after every check has passed.
bool ParseTransform(std::string_view aText, Transform& rOut)
{
    // Far more than any program writes; a bound on the work outside text can cause.
    constexpr int MAX_STEPS = 64;
    Affine m;
    int nStep = 0;
    for (;; ++nStep)
    {
        while (!aText.empty() &&
               (aText.front() == ' ' || aText.front() == ',' || aText.front() == '\t' ||
                aText.front() == '\n' || aText.front() == '\r'))
            aText.remove_prefix(1);
        if (aText.empty())
            break;
        // Tested only when more text follows, so a list of exactly MAX_STEPS transforms is still
        // accepted.
        if (nStep >= MAX_STEPS)
            return false;
        std::size_t n = 0;
        while (n < aText.size() && std::isalpha(static_cast<unsigned char>(aText[n])))
            ++n;
        const std::string aName(aText.substr(0, n));
        aText.remove_prefix(n);
        while (!aText.empty() && aText.front() == ' ')
            aText.remove_prefix(1);
        if (aText.empty() || aText.front() != '(')
            return false;
        aText.remove_prefix(1);
        double f[6];
        std::string aUnit[6];
        int nArgs = 0;
        for (;;)
        {
            while (!aText.empty() && (aText.front() == ' ' || aText.front() == ','))
                aText.remove_prefix(1);
            if (!aText.empty() && aText.front() == ')')
            {
                aText.remove_prefix(1);
                break;
            }
            // The count is tested first, so a seventh argument never reaches the arrays. A missing
            // closing bracket also ends here, because no argument can be read from empty text.
            if (nArgs == 6 || !transformArgument(aText, f[nArgs], aUnit[nArgs]))
                return false;
            ++nArgs;
        }
        Affine t;
        if (aName == "rotate" && nArgs == 1)
        {
            double r = 0;
            if (!transformAngle(f[0], aUnit[0], r))
                return false;
            // The minus stands in b because y points down, the same turn as in Transform::Apply.
            t = {std::cos(r), -std::sin(r), std::sin(r), std::cos(r), 0, 0};
        }
        else if (aName == "translate" && (nArgs == 1 || nArgs == 2))
        {
            if (nArgs == 1)
                f[1] = 0, aUnit[1] = aUnit[0];
            if (!transformLength(f[0], aUnit[0], t.e) || !transformLength(f[1], aUnit[1], t.f))
                return false;
        }
        else if (aName == "scale" && (nArgs == 1 || nArgs == 2))
        {
            t.a = f[0];
            t.d = nArgs == 2 ? f[1] : f[0];
        }
        else if ((aName == "skewX" || aName == "skewY") && nArgs == 1)
        {
            double r = 0;
            if (!transformAngle(f[0], aUnit[0], r))
                return false;
            (aName == "skewX" ? t.c : t.b) = std::tan(r);
        }
        else if (aName == "matrix" && nArgs == 6)
        {
            // The first four values are plain factors; the last two are a move and so go through
            // the unit table.
            t = {f[0], f[1], f[2], f[3], 0, 0};
            if (!transformLength(f[4], aUnit[4], t.e) || !transformLength(f[5], aUnit[5], t.f))
                return false;
        }
        else
            return false;
        m = m.then(t);
    }
    if (nStep == 0)
        return false; // no transform at all
    // How the shape's x axis turns, and where its origin lands.
    const double fAngle = std::atan2(-m.b, m.a);
    // An origin too far out is refused; clampRound would otherwise quietly put it somewhere else.
    if (!std::isfinite(fAngle) || !std::isfinite(m.e) || !std::isfinite(m.f) ||
        std::fabs(m.e) > 2e9 || std::fabs(m.f) > 2e9)
        return false;
    // atan2 yields -18000 to 18000 here, and negative turns move up by a full one: -9000 becomes
    // 27000.
    const double fTurn = std::fmod(std::round(fAngle * 18000.0 / M_PI), 36000.0);
    rOut.nAngle = std::int32_t(fTurn < 0 ? fTurn + 36000 : fTurn);
    rOut.nX = clampRound(m.e);
    rOut.nY = clampRound(m.f);
    return true;
}

std::string FormatTransform(const Transform& r)
{
    char aBuf[64];
    const double fRadians = r.nAngle * M_PI / 18000.0;
    // to_chars gives the shortest text that reads back as the same double, and does so in any
    // locale. The turn is written before the move because the list is applied in order and
    // Transform::Apply turns first as well.
    const auto [pEnd, ec] = std::to_chars(aBuf, aBuf + sizeof aBuf, fRadians);
    return "rotate(" + std::string(aBuf, ec == std::errc() ? pEnd : aBuf) + ") translate(" +
           FormatLength(r.nX) + " " + FormatLength(r.nY) + ")";
}

bool ParseAngle(std::string_view aText, std::int32_t& rOut)
{
    Scanner s(aText);
    double f = 0;
    if (!s.number(f))
        return false;
    std::string aUnit;
    // atEnd() skips separators, so "45 deg" reads like "45deg". The longest unit has four letters,
    // and longer text is given up at once.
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
    // Rounding comes before the modulo so that 359.999 becomes 36000 and then 0; the other way
    // round the result could be 36000, a full turn.
    const double fTurn = std::fmod(std::round(f * 100.0), 36000.0);
    rOut = std::int32_t(fTurn < 0 ? fTurn + 36000 : fTurn);
    return true;
}

// Writes no needless zeros: 4500 gives "45", 4550 "45.5" and 4505 "45.05".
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
