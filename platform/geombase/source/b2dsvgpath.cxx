// Path data of the Scalable Vector Graphics syntax, written and read.
#include <basegfx/polygon/b2dsvgpath.hxx>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace basegfx::utils
{
namespace
{
void appendNumber(std::string& rOut, double f)
{
    if (f == 0.0)
        f = 0.0; // no "-0"
    // twelve digits: what a difference of two coordinates adds in the last bits is no part of
    // the path
    char aBuffer[32];
    const auto aResult =
        std::to_chars(aBuffer, aBuffer + sizeof(aBuffer), f, std::chars_format::general, 12);
    rOut.push_back(' ');
    rOut.append(aBuffer, aResult.ptr);
}

void appendPoint(std::string& rOut, const B2DPoint& rPoint, const B2DPoint& rOrigin)
{
    appendNumber(rOut, rPoint.fX - rOrigin.fX);
    appendNumber(rOut, rPoint.fY - rOrigin.fY);
}

bool nearlyEqual(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// The control point of the quadratic curve that the cubic one from rStart to rEnd is, when it
// is one: both cubic control points then lie two thirds of the way towards it.
bool quadraticControl(const B2DPoint& rStart, const B2DPoint& rControl1, const B2DPoint& rControl2,
                      const B2DPoint& rEnd, B2DPoint& rQuad)
{
    const B2DPoint a{(3.0 * rControl1.fX - rStart.fX) / 2.0,
                     (3.0 * rControl1.fY - rStart.fY) / 2.0};
    const B2DPoint b{(3.0 * rControl2.fX - rEnd.fX) / 2.0, (3.0 * rControl2.fY - rEnd.fY) / 2.0};
    if (!nearlyEqual(a.fX, b.fX) || !nearlyEqual(a.fY, b.fY))
        return false;
    rQuad = a;
    return true;
}

struct Writer
{
    std::string aOut;
    bool bRelative;
    bool bDetectQuadratic;
    B2DPoint aCurrent;

    void command(char c)
    {
        if (!aOut.empty())
            aOut.push_back(' ');
        aOut.push_back(bRelative ? char(c - 'A' + 'a') : c);
    }
    const B2DPoint& origin() const
    {
        static const B2DPoint ZERO;
        return bRelative ? aCurrent : ZERO;
    }
    void edge(const B2DPolygon& rPolygon, std::size_t nFrom, std::size_t nTo)
    {
        const B2DPoint& rEnd = rPolygon.getB2DPoint(nTo);
        if (!rPolygon.isBezierSegment(nFrom))
        {
            command('L');
            appendPoint(aOut, rEnd, origin());
        }
        else if (B2DPoint aQuad;
                 bDetectQuadratic &&
                 quadraticControl(rPolygon.getB2DPoint(nFrom), rPolygon.getNextControlPoint(nFrom),
                                  rPolygon.getPrevControlPoint(nTo), rEnd, aQuad))
        {
            command('Q');
            appendPoint(aOut, aQuad, origin());
            appendPoint(aOut, rEnd, origin());
        }
        else
        {
            command('C');
            appendPoint(aOut, rPolygon.getNextControlPoint(nFrom), origin());
            appendPoint(aOut, rPolygon.getPrevControlPoint(nTo), origin());
            appendPoint(aOut, rEnd, origin());
        }
        aCurrent = rEnd;
    }
    void polygon(const B2DPolygon& rPolygon)
    {
        const std::size_t nCount = rPolygon.count();
        if (nCount == 0)
            return;
        command('M');
        appendPoint(aOut, rPolygon.getB2DPoint(0), origin());
        aCurrent = rPolygon.getB2DPoint(0);
        for (std::size_t n = 0; n + 1 < nCount; ++n)
            edge(rPolygon, n, n + 1);
        if (!rPolygon.isClosed())
            return;
        // a straight closing edge is the close command itself
        if (rPolygon.isBezierSegment(nCount - 1))
            edge(rPolygon, nCount - 1, 0);
        command('Z');
        aCurrent = rPolygon.getB2DPoint(0);
    }
};

class Reader
{
public:
    explicit Reader(std::string_view aText) : maText(aText) {}

    bool read(B2DPolyPolygon& rResult);

private:
    void skipSpace()
    {
        while (mnPos < maText.size() &&
               (maText[mnPos] == ' ' || maText[mnPos] == ',' || maText[mnPos] == '\t' ||
                maText[mnPos] == '\n' || maText[mnPos] == '\r'))
            ++mnPos;
    }
    bool atNumber()
    {
        skipSpace();
        if (mnPos >= maText.size())
            return false;
        const char c = maText[mnPos];
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
    }
    bool number(double& f)
    {
        if (!atNumber())
            return false;
        std::size_t nStart = mnPos;
        if (maText[nStart] == '+')
            ++nStart;
        const auto aResult =
            std::from_chars(maText.data() + nStart, maText.data() + maText.size(), f);
        if (aResult.ec != std::errc() || !std::isfinite(f))
            return false;
        mnPos = std::size_t(aResult.ptr - maText.data());
        return true;
    }
    bool point(B2DPoint& r, bool bRelative)
    {
        if (!number(r.fX) || !number(r.fY))
            return false;
        if (bRelative)
        {
            r.fX += maCurrent.fX;
            r.fY += maCurrent.fY;
        }
        return true;
    }
    void startPolygon(const B2DPoint& rStart)
    {
        finishPolygon();
        maPolygon.append(rStart);
        maStart = rStart;
    }
    // A closed path that returns to its start ends on the start point: the two are one point.
    void finishPolygon()
    {
        if (maPolygon.count() == 0)
            return;
        if (maPolygon.isClosed() && maPolygon.count() > 1 &&
            maPolygon.getB2DPoint(maPolygon.count() - 1) == maPolygon.getB2DPoint(0))
        {
            maPolygon.setPrevControlPoint(0, maPolygon.getPrevControlPoint(maPolygon.count() - 1));
            maPolygon.remove(maPolygon.count() - 1);
        }
        mpResult->append(maPolygon);
        maPolygon = B2DPolygon();
    }
    // After a close, drawing goes on from the closed polygon's start in a new polygon.
    void ensurePolygon()
    {
        if (maPolygon.count() == 0)
            startPolygon(maCurrent);
    }
    bool segment(char cCommand);

    std::string_view maText;
    std::size_t mnPos = 0;
    B2DPolyPolygon* mpResult = nullptr;
    B2DPolygon maPolygon;
    B2DPoint maCurrent;
    B2DPoint maStart;
    // the reflected control point of the smooth forms, with the kind of curve it came from
    B2DPoint maLastControl;
    char mcLastCurve = 0;
    bool mbMoved = false;
};

bool Reader::segment(char cCommand)
{
    const bool bRelative = cCommand >= 'a' && cCommand <= 'z';
    const char cUpper = bRelative ? char(cCommand - 'a' + 'A') : cCommand;
    const auto reflected = [this](char cKind)
    {
        if (mcLastCurve != cKind)
            return maCurrent;
        return B2DPoint{2 * maCurrent.fX - maLastControl.fX, 2 * maCurrent.fY - maLastControl.fY};
    };
    B2DPoint a, b, c;
    char cCurve = 0;
    switch (cUpper)
    {
    case 'L':
        if (!point(a, bRelative))
            return false;
        ensurePolygon();
        maPolygon.append(a);
        maCurrent = a;
        break;
    case 'H':
    case 'V':
    {
        double f = 0.0;
        if (!number(f))
            return false;
        a = maCurrent;
        (cUpper == 'H' ? a.fX : a.fY) = f + (bRelative ? (cUpper == 'H' ? a.fX : a.fY) : 0.0);
        ensurePolygon();
        maPolygon.append(a);
        maCurrent = a;
        break;
    }
    case 'C':
    case 'S':
        if (cUpper == 'C' && !point(a, bRelative))
            return false;
        if (cUpper == 'S')
            a = reflected('C');
        if (!point(b, bRelative) || !point(c, bRelative))
            return false;
        ensurePolygon();
        maPolygon.appendBezierSegment(a, b, c);
        maLastControl = b;
        cCurve = 'C';
        maCurrent = c;
        break;
    case 'Q':
    case 'T':
    {
        B2DPoint q;
        if (cUpper == 'Q' && !point(q, bRelative))
            return false;
        if (cUpper == 'T')
            q = reflected('Q');
        if (!point(c, bRelative))
            return false;
        ensurePolygon();
        const B2DPoint& s = maCurrent;
        maPolygon.appendBezierSegment(
            {s.fX + 2.0 / 3.0 * (q.fX - s.fX), s.fY + 2.0 / 3.0 * (q.fY - s.fY)},
            {c.fX + 2.0 / 3.0 * (q.fX - c.fX), c.fY + 2.0 / 3.0 * (q.fY - c.fY)}, c);
        maLastControl = q;
        cCurve = 'Q';
        maCurrent = c;
        break;
    }
    default:
        return false;
    }
    mcLastCurve = cCurve;
    return true;
}

bool Reader::read(B2DPolyPolygon& rResult)
{
    mpResult = &rResult;
    char cCommand = 0;
    for (;;)
    {
        skipSpace();
        if (mnPos >= maText.size())
            break;
        const char cNext = maText[mnPos];
        if (!atNumber())
        {
            cCommand = cNext;
            ++mnPos;
        }
        else if (cCommand == 0 || cCommand == 'z' || cCommand == 'Z')
            return false; // numbers without a command
        // a path starts with a move
        if (!mbMoved && cCommand != 'M' && cCommand != 'm')
            return false;
        switch (cCommand)
        {
        case 'M':
        case 'm':
        {
            B2DPoint a;
            if (!point(a, cCommand == 'm'))
                return false;
            startPolygon(a);
            mbMoved = true;
            maCurrent = a;
            mcLastCurve = 0;
            // pairs after a move are lines
            cCommand = cCommand == 'm' ? 'l' : 'L';
            break;
        }
        case 'Z':
        case 'z':
            if (maPolygon.count() == 0)
                return false;
            maPolygon.setClosed(true);
            finishPolygon();
            maCurrent = maStart;
            mcLastCurve = 0;
            break;
        default:
            if (!segment(cCommand))
                return false;
            break;
        }
    }
    finishPolygon();
    return true;
}
} // namespace

std::string exportToSvgD(const B2DPolyPolygon& rPolyPolygon, bool bRelative, bool bDetectQuadratic)
{
    Writer aWriter{{}, bRelative, bDetectQuadratic, {}};
    for (std::size_t n = 0; n < rPolyPolygon.count(); ++n)
        aWriter.polygon(rPolyPolygon.getB2DPolygon(n));
    return aWriter.aOut;
}

bool importFromSvgD(B2DPolyPolygon& rResult, std::string_view aPath)
{
    rResult.clear();
    Reader aReader(aPath);
    if (aReader.read(rResult))
        return true;
    rResult.clear();
    return false;
}
} // namespace basegfx::utils
