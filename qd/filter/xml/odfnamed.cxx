// Named line and fill entries between items and definitions. Lengths are 1/100 mm, angles of
// gradients and hatches 1/10 degree in the model; percentages are whole numbers.

#include "odfnamed.hxx"

#include "odfdrawn.hxx"
#include "odfitems.hxx"
#include "odfmodel.hxx"
#include "odfpictures.hxx"

#include <odfio/xmltoken.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>
#include <shapekit/xtable.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace qd::odf
{
namespace
{

using Kind = odfio::DrawDefinition::Kind;

// False both for an absent attribute and for text ParseColor refuses. The callers here ignore the
// result and go on with whatever colour the struct then holds, so a gradient or hatch is read even
// without its colours.
bool readColor(const odfio::PropertyList& r, const char* pName, Color& rOut)
{
    const std::string* p = r.Find(pName);
    return p && ParseColor(*p, rOut);
}

// A number with nothing after it but the given suffix (and blanks).
bool readNumber(std::string_view a, double& rOut, std::string_view& rSuffix)
{
    // strtod needs a terminated string, which a string_view does not promise, hence the copy.
    std::string aText(a);
    char* pEnd = nullptr;
    const double f = std::strtod(aText.c_str(), &pEnd);
    // No progress means there was no number at all. strtod also takes "inf" and "nan", which must
    // not reach the clamping and the angle arithmetic of the callers.
    if (pEnd == aText.c_str() || !std::isfinite(f))
        return false;
    // a view of the caller's text: the copy ends with this call
    std::string_view aRest = a.substr(std::size_t(pEnd - aText.c_str()));
    // Only blanks at the end go: "50% " leaves "%", while "50 %" leaves " %", which matches none
    // of the units the callers compare with.
    while (!aRest.empty() && aRest.back() == ' ')
        aRest.remove_suffix(1);
    // Both results are set only on success, so on failure the caller's variables keep what they
    // held.
    rOut = f;
    rSuffix = aRest;
    return true;
}

// Clamps before it rounds, because converting a value outside the range of T has no defined
// result. As sal_uInt16, 70000 becomes 65535 and -3 becomes 0; halves round away from zero. The
// input must not be NaN, which std::clamp would pass through.
template <typename T> T clampTo(double f)
{
    const double fMin = double(std::numeric_limits<T>::min());
    const double fMax = double(std::numeric_limits<T>::max());
    return T(std::lround(std::clamp(f, fMin, fMax)));
}

// The percent sign is required: a bare "50" is refused and rOut stays as it was, which is how
// gradients keep their defaults. Values outside the range are pulled in, "150%" to 100 and "-5%"
// to 0, and "12.5%" rounds to 13. Callers rely on a result of at most 100.
bool readPercent(const odfio::PropertyList& r, const char* pName, sal_uInt16& rOut)
{
    const std::string* p = r.Find(pName);
    double f = 0;
    std::string_view aSuffix;
    if (!p || !readNumber(*p, f, aSuffix) || aSuffix != "%")
        return false;
    rOut = clampTo<sal_uInt16>(std::clamp(f, 0.0, 100.0));
    return true;
}

std::string percentText(long n)
{
    return std::to_string(n) + "%";
}

// A plain number is 1/10 degree, as drawing programs have long written gradient and hatch
// angles; a value with a unit is read in that unit.
bool readAngle(const odfio::PropertyList& r, const char* pName, double& rTenths)
{
    const std::string* p = r.Find(pName);
    double f = 0;
    std::string_view aUnit;
    if (!p || !readNumber(*p, f, aUnit))
        return false;
    // All units end in tenths of a degree: "450", "45deg" and "50grad" each give 450. A full
    // circle is 400 grad or 3600 tenths, hence the factor 9. An unknown unit fails before rTenths
    // is touched.
    if (aUnit.empty())
        rTenths = f;
    else if (aUnit == "deg")
        rTenths = f * 10.0;
    else if (aUnit == "rad")
        rTenths = f * 1800.0 / M_PI;
    else if (aUnit == "grad")
        rTenths = f * 9.0;
    else
        return false;
    // fmod keeps the sign of its first argument, so negative angles need the turn added
    // afterwards: "-45deg" is -450 here and 3150 after the addition.
    rTenths = std::fmod(rTenths, 3600.0);
    if (rTenths < 0)
        rTenths += 3600.0;
    return true;
}

// The unit has to be written, since readAngle takes a bare number as tenths already. %g drops
// needless zeros: 450 gives "45deg" and 455 gives "45.5deg".
std::string angleText(long nTenths)
{
    char aBuf[32];
    std::snprintf(aBuf, sizeof aBuf, "%gdeg", double(nTenths) / 10.0);
    return aBuf;
}

// Lets negative lengths through; callers for which a negative length has no meaning test n >= 0
// themselves.
bool readLength(const odfio::PropertyList& r, const char* pName, sal_Int32& rOut)
{
    const std::string* p = r.Find(pName);
    return p && odfio::ParseLength(*p, rOut);
}

// A count is a bare number, so "3cm" and "3%" fail. A negative one is refused rather than clamped
// to 0, which leaves rOut alone; a fraction is rounded and a large value stops at 65535.
bool readCount(const odfio::PropertyList& r, const char* pName, sal_uInt16& rOut)
{
    const std::string* p = r.Find(pName);
    double f = 0;
    std::string_view aSuffix;
    if (!p || !readNumber(*p, f, aSuffix) || !aSuffix.empty() || f < 0)
        return false;
    rOut = clampTo<sal_uInt16>(f);
    return true;
}

// --- dashes

XDash dashOf(const odfio::DrawDefinition& d)
{
    const odfio::PropertyList& r = d.aAttributes;
    XDash aDash;
    // Shared by the three calls of the lambda below: one percentage among them is enough to set
    // it, and it is read only when the style is chosen at the end.
    bool bRelative = false;
    // A dash length in percent of the line width makes the whole dash relative.
    auto length = [&](const char* pName, sal_uInt32& rOut)
    {
        const std::string* p = r.Find(pName);
        if (!p)
            return;
        double f = 0;
        std::string_view aSuffix;
        // The percentage is tried first; what is not one is then read as a length with a unit. If
        // neither fits, rOut keeps the 0 it was given before the calls.
        if (readNumber(*p, f, aSuffix) && aSuffix == "%" && f >= 0)
        {
            rOut = clampTo<sal_uInt32>(f);
            bRelative = true;
            return;
        }
        sal_Int32 n = 0;
        if (odfio::ParseLength(*p, n) && n >= 0)
            rOut = sal_uInt32(n);
    };
    // Clears the values a new XDash starts with, so that an attribute the file leaves out means
    // none and not the default dash's count or length.
    aDash.nDots = 0;
    aDash.nDashes = 0;
    aDash.nDotLen = aDash.nDashLen = aDash.nDistance = 0;
    readCount(r, "draw:dots1", aDash.nDots);
    readCount(r, "draw:dots2", aDash.nDashes);
    length("draw:dots1-length", aDash.nDotLen);
    length("draw:dots2-length", aDash.nDashLen);
    length("draw:distance", aDash.nDistance);
    const bool bRound = r.Get("draw:style") == "round";
    // Must come after the three length calls, as they decide bRelative. A missing or unknown
    // draw:style counts as rectangular.
    aDash.eStyle = bRelative ? (bRound ? XDASH_ROUNDRELATIVE : XDASH_RECTRELATIVE)
                             : (bRound ? XDASH_ROUND : XDASH_RECT);
    return aDash;
}

// The reverse of dashOf. Every attribute is written, zeros too, so that two equal dashes give
// equal attribute lists and addDefinition can share one definition between them.
void dashToDefinition(const XDash& a, odfio::DrawDefinition& d)
{
    const bool bRelative = a.eStyle == XDASH_RECTRELATIVE || a.eStyle == XDASH_ROUNDRELATIVE;
    // The percent sign is what tells dashOf that a dash is relative: a dot length of 200 is
    // written "200%" for a relative style and as a length of 2 mm otherwise. The clamp keeps an
    // unsigned length beyond the signed range from turning negative.
    auto length = [&](sal_uInt32 n)
    { return bRelative ? percentText(long(n)) : odfio::FormatLength(clampTo<sal_Int32>(n)); };
    odfio::PropertyList& r = d.aAttributes;
    r.Set("draw:style",
          a.eStyle == XDASH_ROUND || a.eStyle == XDASH_ROUNDRELATIVE ? "round" : "rect");
    r.Set("draw:dots1", std::to_string(a.nDots));
    r.Set("draw:dots1-length", length(a.nDotLen));
    r.Set("draw:dots2", std::to_string(a.nDashes));
    r.Set("draw:dots2-length", length(a.nDashLen));
    r.Set("draw:distance", length(a.nDistance));
}

// --- markers

PolyPolygon markerOf(const odfio::DrawDefinition& d)
{
    PolyPolygon aOut;
    for (const odfio::PathPolygon& rPoly : d.aPath)
    {
        // Polygons and their points are counted in 16 bits; stopping at 65534 keeps the count from
        // wrapping, and further outlines are dropped.
        if (aOut.Count() == std::numeric_limits<sal_uInt16>::max() - 1)
            break;
        Polygon aPoly;
        for (const odfio::PathPoint& p : rPoly.aPoints)
        {
            // The limit of 65534 leaves room for the one point that may be added below to close
            // the outline, so even a cut outline can still be closed.
            if (aPoly.GetSize() == std::numeric_limits<sal_uInt16>::max() - 1)
                break;
            // Control points keep their flag, so curves come through as curves; markerToDefinition
            // hands the flag back in bControl.
            aPoly.Insert(POLY_APPEND, Point(p.nX, p.nY), p.bControl ? POLY_CONTROL : POLY_NORMAL);
        }
        // A line end is a closed outline: its last point is its first.
        if (rPoly.bClosed && aPoly.GetSize() > 1 && !aPoly.IsClosed())
            aPoly.Insert(POLY_APPEND, aPoly.GetPoint(0));
        aOut.Insert(aPoly);
    }
    return aOut;
}

// Fills both the path and the view box of d. A closed outline of four stored points, the last
// equal to the first, is written as three points with bClosed set; markerOf adds the fourth again.
void markerToDefinition(const PolyPolygon& rPoly, odfio::DrawDefinition& d)
{
    long nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
    // Until the first point is seen the four edges mean nothing. Letting that point set them keeps
    // the origin out of the box: points from x 100 to 300 must give a left edge of 100, not 0.
    bool bAny = false;
    for (sal_uInt16 i = 0; i < rPoly.Count(); ++i)
    {
        const Polygon& r = rPoly.GetObject(i);
        odfio::PathPolygon& rOut = d.aPath.emplace_back();
        rOut.bClosed = r.IsClosed();
        // Closing the path brings it back to its first point, which is not written twice.
        const sal_uInt16 nCount = rOut.bClosed ? r.GetSize() - 1 : r.GetSize();
        for (sal_uInt16 j = 0; j < nCount; ++j)
        {
            const Point& p = r.GetPoint(j);
            // Control points are written and also widen the box, so the box can be larger than the
            // curve itself.
            rOut.aPoints.push_back({sal_Int32(p.X()), sal_Int32(p.Y()), r.IsControl(j)});
            nLeft = bAny ? std::min(nLeft, long(p.X())) : long(p.X());
            nTop = bAny ? std::min(nTop, long(p.Y())) : long(p.Y());
            nRight = bAny ? std::max(nRight, long(p.X())) : long(p.X());
            nBottom = bAny ? std::max(nBottom, long(p.Y())) : long(p.Y());
            bAny = true;
        }
    }
    // The box is left, top, width and height, not two corners: x from -50 to 150 and y from 0 to
    // 80 give "-50 0 200 80". Without a point it is "0 0 0 0".
    d.aAttributes.Set("svg:viewBox", std::to_string(nLeft) + " " + std::to_string(nTop) + " " +
                                         std::to_string(nRight - nLeft) + " " +
                                         std::to_string(nBottom - nTop));
}

// --- gradients

constexpr const char* GRADIENT_STYLES[] = {"linear",    "axial",  "radial",
                                           "ellipsoid", "square", "rectangular"};
// The position of a name is the number of its enum value, here for XHatchStyle and in the table
// above for XGradientStyle. Reading casts the index and writing indexes with the style, so a
// change of order in either place changes the meaning of files.
constexpr const char* HATCH_STYLES[] = {"single", "double", "triple"};

// Style, centre, border and angle: what colour and transparency gradients share.
XGradient gradientShapeOf(const odfio::PropertyList& r)
{
    XGradient a;
    // IndexOf gives a negative number for a missing or unknown style; the gradient then keeps the
    // style it was constructed with.
    if (const int n = IndexOf(GRADIENT_STYLES, r.Get("draw:style")); n >= 0)
        a.eStyle = XGradientStyle(n);
    readPercent(r, "draw:border", a.nBorder);
    readPercent(r, "draw:cx", a.nOfsX);
    readPercent(r, "draw:cy", a.nOfsY);
    // The remainder is needed although readAngle already reduces to one turn: 3599.7 rounds to
    // 3600, which has to become 0.
    if (double f = 0; readAngle(r, "draw:angle", f))
        a.nAngle = clampTo<sal_uInt16>(f) % 3600;
    return a;
}

// The style and, where the style has one, the centre: written before the colours.
void gradientStyleToProperties(const XGradient& a, odfio::PropertyList& r)
{
    // A style value beyond the table writes no draw:style instead of reading past its end.
    if (a.eStyle < std::size(GRADIENT_STYLES))
        r.Set("draw:style", GRADIENT_STYLES[a.eStyle]);
    // Linear and axial gradients have no centre, so nOfsX and nOfsY are not written for them. Two
    // such gradients that differ only in the centre therefore end up as the same definition.
    if (a.eStyle == XGRAD_RADIAL || a.eStyle == XGRAD_ELLIPTICAL || a.eStyle == XGRAD_SQUARE ||
        a.eStyle == XGRAD_RECT)
    {
        r.Set("draw:cx", percentText(a.nOfsX));
        r.Set("draw:cy", percentText(a.nOfsY));
    }
}

// Angle and border: written after the colours.
void gradientAngleToProperties(const XGradient& a, odfio::PropertyList& r)
{
    r.Set("draw:angle", angleText(a.nAngle));
    r.Set("draw:border", percentText(a.nBorder));
}

// Each read may fail on its own and leaves its default in place, so a definition with only a name
// still yields a usable XGradient.
XGradient gradientOf(const odfio::DrawDefinition& d)
{
    const odfio::PropertyList& r = d.aAttributes;
    XGradient a = gradientShapeOf(r);
    readColor(r, "draw:start-color", a.aStartColor);
    readColor(r, "draw:end-color", a.aEndColor);
    readPercent(r, "draw:start-intensity", a.nIntensStart);
    readPercent(r, "draw:end-intensity", a.nIntensEnd);
    return a;
}

// The reverse of gradientOf; the shared helpers are split in two so that colours and intensities
// fall between style and angle, as opacityToDefinition does with its own two values.
void gradientToDefinition(const XGradient& a, odfio::DrawDefinition& d)
{
    odfio::PropertyList& r = d.aAttributes;
    gradientStyleToProperties(a, r);
    r.Set("draw:start-color", ColorText(a.aStartColor));
    r.Set("draw:end-color", ColorText(a.aEndColor));
    r.Set("draw:start-intensity", percentText(a.nIntensStart));
    r.Set("draw:end-intensity", percentText(a.nIntensEnd));
    gradientAngleToProperties(a, r);
}

// --- hatches

XHatch hatchOf(const odfio::DrawDefinition& d)
{
    const odfio::PropertyList& r = d.aAttributes;
    XHatch a;
    if (const int n = IndexOf(HATCH_STYLES, r.Get("draw:style")); n >= 0)
        a.eStyle = XHatchStyle(n);
    readColor(r, "draw:color", a.aColor);
    // A negative distance is ignored and the one XHatch starts with stays.
    if (sal_Int32 n = 0; readLength(r, "draw:distance", n) && n >= 0)
        a.nDistance = n;
    // As with gradients, the remainder turns an angle that rounds up to 3600 into 0.
    if (double f = 0; readAngle(r, "draw:rotation", f))
        a.nAngle = clampTo<sal_Int32>(f) % 3600;
    return a;
}

void hatchToDefinition(const XHatch& a, odfio::DrawDefinition& d)
{
    odfio::PropertyList& r = d.aAttributes;
    // Guards the table against a style value it has no name for; the attribute is then left out.
    if (a.eStyle < std::size(HATCH_STYLES))
        r.Set("draw:style", HATCH_STYLES[a.eStyle]);
    r.Set("draw:color", ColorText(a.aColor));
    r.Set("draw:distance", odfio::FormatLength(a.nDistance));
    r.Set("draw:rotation", angleText(a.nAngle));
}

// --- transparency gradients: a grey level stands for a transparency, black opaque

sal_uInt16 transparencyOfGrey(const Color& rGrey)
{
    // Looks at red alone, as the three channels of a grey are equal. Adding 127 rounds to the
    // nearest percent: 128 gives 12927 / 255 = 50.
    return sal_uInt16((rGrey.GetRed() * 100 + 127) / 255);
}

// The inverse of transparencyOfGrey: 50 percent gives 12800 / 100 = 128, which reads back as 50.
// One percent is about two and a half grey steps, so every whole percentage survives the round
// trip. The cap at 100 keeps the result within 8 bits.
Color greyOfTransparency(sal_uInt16 nPercent)
{
    const auto n = sal_uInt8((std::min<sal_uInt16>(nPercent, 100) * 255 + 50) / 100);
    return Color(n, n, n);
}

// Shares the shape with colour gradients but takes draw:start and draw:end in place of colours. An
// end that is missing keeps the colour XGradient starts with.
XGradient opacityOf(const odfio::DrawDefinition& d)
{
    const odfio::PropertyList& r = d.aAttributes;
    XGradient a = gradientShapeOf(r);
    // The file states opacity and the model transparency, hence the complement: "30%" is 70
    // percent transparent, grey 179. The subtraction cannot go below 0 because readPercent stops
    // at 100.
    if (sal_uInt16 n = 0; readPercent(r, "draw:start", n))
        a.aStartColor = greyOfTransparency(100 - n);
    if (sal_uInt16 n = 0; readPercent(r, "draw:end", n))
        a.aEndColor = greyOfTransparency(100 - n);
    return a;
}

void opacityToDefinition(const XGradient& a, odfio::DrawDefinition& d)
{
    odfio::PropertyList& r = d.aAttributes;
    gradientStyleToProperties(a, r);
    // Turns transparency back into opacity: grey 179 is 70 percent transparent and is written
    // "30%".
    r.Set("draw:start", percentText(100 - transparencyOfGrey(a.aStartColor)));
    r.Set("draw:end", percentText(100 - transparencyOfGrey(a.aEndColor)));
    gradientAngleToProperties(a, r);
}

// --- fill images: a picture of the package's own, or a link

// A picture the package holds becomes the bitmap itself, so that a save writes it again; any
// other href stays a link.
XFillBitmap fillImageOf(const odfio::DrawDefinition& d,
                        const std::vector<odfio::PackagePicture>* pPictures)
{
    const std::string aHref = d.aAttributes.Get("xlink:href");
    XFillBitmap a;
    // On success aURL stays empty, and by that fillImageHref later knows to store the bitmap and
    // not a link. Without a picture list every href is taken as a link.
    if (pPictures && DecodePackagePicture(*pPictures, aHref, a.aBitmap))
        return a;
    // Drops whatever an unsuccessful decode may have put there, so that a link never travels with
    // a stray bitmap.
    a.aBitmap = Bitmap();
    a.aURL = ustr(aHref);
    return a;
}

// A link is written as it is; a bitmap of the document's own goes into the package. Empty
// when there is neither.
std::string fillImageHref(const XFillBitmap& a, std::vector<odfio::PackagePicture>* pPictures)
{
    // The link wins when an entry has both. Otherwise the call has a side effect, putting the
    // picture into pPictures, so it should run only for entries that are to be written.
    if (!a.aURL.isEmpty())
        return utf8(a.aURL);
    return pPictures ? StorePackagePicture(a.aBitmap, *pPictures) : std::string();
}

void fillImageToDefinition(const std::string& rHref, odfio::DrawDefinition& d)
{
    odfio::PropertyList& a = d.aAttributes;
    a.Set("xlink:href", rHref);
    a.Set("xlink:type", "simple");
    a.Set("xlink:show", "embed");
    a.Set("xlink:actuate", "onLoad");
}

// --- names

const odfio::DrawDefinition* findDefinition(const std::vector<odfio::DrawDefinition>& rDefs,
                                            Kind eKind, const std::string& rName)
{
    // An empty reference must not match a definition that happens to have no name.
    if (rName.empty())
        return nullptr;
    // The kind belongs to the key: a gradient and a hatch may bear the same name. Of several
    // matches the first is taken. The pointer leads into the vector and holds only until something
    // is added to it.
    for (const odfio::DrawDefinition& d : rDefs)
        if (d.eKind == eKind && d.aName == rName)
            return &d;
    return nullptr;
}

// Prefers the name shown to users; only where the definition has none is it recovered from the
// encoded style name. Items and tables both use this, so an item's name finds its table entry.
rtl::OUString itemName(const odfio::DrawDefinition& d)
{
    return d.aDisplayName.empty() ? DecodeStyleName(d.aName) : ustr(d.aDisplayName);
}

// Indexed by the definition's kind, so the order must follow the values of Kind.
constexpr const char* UNNAMED[] = {"Dash",  "Line end", "Gradient",
                                   "Hatch", "Bitmap",   "Transparency"};

// The name the definition is written under: one of the same name and value is shared; a name
// already taken by another value, or none, gets a number.
std::string addDefinition(std::vector<odfio::DrawDefinition>& rDefs, odfio::DrawDefinition d,
                          const rtl::OUString& rItemName)
{
    const bool bNamed = !rItemName.isEmpty();
    const std::string aBase = bNamed ? utf8(rItemName) : UNNAMED[d.eKind];
    // Compares the value only. The names are left out because sharing under a name is decided
    // separately.
    auto sameValue = [&](const odfio::DrawDefinition& r)
    { return r.eKind == d.eKind && r.aAttributes == d.aAttributes && r.aPath == d.aPath; };
    auto displayOf = [](const odfio::DrawDefinition& r)
    { return r.aDisplayName.empty() ? r.aName : r.aDisplayName; };
    // An unnamed item takes any definition of its value, even one with a name; a named one needs
    // the same shown name too. Thus saving many shapes with one gradient yields one definition.
    for (const odfio::DrawDefinition& r : rDefs)
        if (sameValue(r) && (!bNamed || displayOf(r) == aBase))
            return r.aName;
    // An unnamed dash tries "Dash 1", "Dash 2" and so on. A named one tries "Fine" as it is, then
    // "Fine 2" and "Fine 3". The loop ends since the list holds finitely many names.
    std::string aDisplay = bNamed ? aBase : aBase + " 1";
    for (int n = 2;; ++n)
    {
        const std::string aName = EncodeStyleName(ustr(aDisplay));
        // Tested with the encoded name, as that is what references in the file use and what must
        // be unique within the kind.
        if (!findDefinition(rDefs, d.eKind, aName))
        {
            d.aName = aName;
            // The shown name is stored only where encoding changed it; otherwise aName alone says
            // the same.
            if (aDisplay != aName)
                d.aDisplayName = aDisplay;
            // d is moved from here, so the result is returned from the local aName. Adding may
            // also move the whole list, which ends any pointer got from findDefinition.
            rDefs.push_back(std::move(d));
            return aName;
        }
        aDisplay = aBase + " " + std::to_string(n);
    }
}

const QfxPoolItem* ownItem(const OwnItems& r, sal_uInt16 nWhich)
{
    return r.Find(nWhich);
}

} // namespace

void NamedPropertiesToItems(const odfio::PropertyList& r,
                            const std::vector<odfio::DrawDefinition>& rDefs, QfxItemSet& rSet,
                            const std::vector<odfio::PackagePicture>* pPictures)
{
    // An absent property and a name without a definition both give null, so every caller below
    // needs one test and puts nothing in either case.
    auto find = [&](const char* pName, Kind eKind) -> const odfio::DrawDefinition*
    {
        const std::string* p = r.Find(pName);
        return p ? findDefinition(rDefs, eKind, *p) : nullptr;
    };
    if (const auto* d = find("draw:stroke-dash", Kind::StrokeDash))
        rSet.Put(XLineDashItem(itemName(*d), dashOf(*d)));
    // Both line ends look among the same kind, so one marker definition can serve the start and
    // the end.
    if (const auto* d = find("draw:marker-start", Kind::Marker))
        rSet.Put(XLineStartItem(itemName(*d), markerOf(*d)));
    if (const auto* d = find("draw:marker-end", Kind::Marker))
        rSet.Put(XLineEndItem(itemName(*d), markerOf(*d)));
    // Reused for both widths, but read only after a successful readLength of its own property, so
    // the start width cannot leak into the end width.
    sal_Int32 n = 0;
    if (readLength(r, "draw:marker-start-width", n) && n >= 0)
        rSet.Put(XLineStartWidthItem(n));
    if (readLength(r, "draw:marker-end-width", n) && n >= 0)
        rSet.Put(XLineEndWidthItem(n));
    // Present with any text but "true" counts as false; absent puts no item, which leaves the
    // set's inherited value in force.
    if (const std::string* p = r.Find("draw:marker-start-center"))
        rSet.Put(XLineStartCenterItem(*p == "true"));
    if (const std::string* p = r.Find("draw:marker-end-center"))
        rSet.Put(XLineEndCenterItem(*p == "true"));
    if (const auto* d = find("draw:fill-gradient-name", Kind::Gradient))
        rSet.Put(XFillGradientItem(itemName(*d), gradientOf(*d)));
    if (const auto* d = find("draw:fill-hatch-name", Kind::Hatch))
        rSet.Put(XFillHatchItem(itemName(*d), hatchOf(*d)));
    // The last argument enables the item; NamedItemsToProperties writes transparency gradients
    // only when they are enabled.
    if (const auto* d = find("draw:opacity-name", Kind::Opacity))
        rSet.Put(XFillFloatTransparenceItem(itemName(*d), opacityOf(*d), true));
    if (const auto* d = find("draw:fill-image-name", Kind::FillImage))
    {
        const XFillBitmap a = fillImageOf(*d, pPictures);
        XFillBitmapItem aItem(itemName(*d), a.aBitmap);
        // Either the bitmap or the URL is filled by fillImageOf, and the item takes both as they
        // are.
        aItem.SetGraphicURL(a.aURL);
        rSet.Put(aItem);
    }
}

void NamedItemsToProperties(const OwnItems& rSet, odfio::PropertyList& r,
                            std::vector<odfio::DrawDefinition>& rDefs,
                            std::vector<odfio::PackagePicture>* pPictures)
{
    // The value is filled in before the name is settled, because addDefinition shares by value.
    // The property gets the name it returns, which can differ from rName: if "Fine" is taken by
    // another dash, the shape refers to "Fine 2".
    auto add = [&](const char* pProperty, Kind eKind, const rtl::OUString& rName, auto&& fill)
    {
        odfio::DrawDefinition d;
        d.eKind = eKind;
        fill(d);
        r.Set(pProperty, addDefinition(rDefs, std::move(d), rName));
    };
    // Sets of defaults hold unnamed entries of the default values: no definition stands for them.
    auto meant = [](const NameOrIndex& rItem, bool bDefault)
    { return !rItem.GetName().isEmpty() || !bDefault; };
    // An unnamed dash is written only if it differs from a default XDash; a named one always is. A
    // missing item makes the cast null and ends the test at p.
    if (auto* p = dynamic_cast<const XLineDashItem*>(ownItem(rSet, XATTR_LINEDASH));
        p && meant(*p, p->GetDashValue() == XDash()))
        add("draw:stroke-dash", Kind::StrokeDash, p->GetName(),
            [&](odfio::DrawDefinition& d) { dashToDefinition(p->GetDashValue(), d); });
    // A line end without polygons has no outline to define, so neither a definition nor the
    // property is written for it.
    if (auto* p = dynamic_cast<const XLineStartItem*>(ownItem(rSet, XATTR_LINESTART)))
        if (p->GetLineEndValue().Count())
            add("draw:marker-start", Kind::Marker, p->GetName(),
                [&](odfio::DrawDefinition& d) { markerToDefinition(p->GetLineEndValue(), d); });
    if (auto* p = dynamic_cast<const XLineEndItem*>(ownItem(rSet, XATTR_LINEEND)))
        if (p->GetLineEndValue().Count())
            add("draw:marker-end", Kind::Marker, p->GetName(),
                [&](odfio::DrawDefinition& d) { markerToDefinition(p->GetLineEndValue(), d); });
    if (auto* p = dynamic_cast<const XLineStartWidthItem*>(ownItem(rSet, XATTR_LINESTARTWIDTH)))
        r.Set("draw:marker-start-width", odfio::FormatLength(p->GetValue()));
    if (auto* p = dynamic_cast<const XLineEndWidthItem*>(ownItem(rSet, XATTR_LINEENDWIDTH)))
        r.Set("draw:marker-end-width", odfio::FormatLength(p->GetValue()));
    if (auto* p = dynamic_cast<const XLineStartCenterItem*>(ownItem(rSet, XATTR_LINESTARTCENTER)))
        r.Set("draw:marker-start-center", p->GetValue() ? "true" : "false");
    if (auto* p = dynamic_cast<const XLineEndCenterItem*>(ownItem(rSet, XATTR_LINEENDCENTER)))
        r.Set("draw:marker-end-center", p->GetValue() ? "true" : "false");
    if (auto* p = dynamic_cast<const XFillGradientItem*>(ownItem(rSet, XATTR_FILLGRADIENT));
        p && meant(*p, p->GetGradientValue() == XGradient()))
        add("draw:fill-gradient-name", Kind::Gradient, p->GetName(),
            [&](odfio::DrawDefinition& d) { gradientToDefinition(p->GetGradientValue(), d); });
    if (auto* p = dynamic_cast<const XFillHatchItem*>(ownItem(rSet, XATTR_FILLHATCH));
        p && meant(*p, p->GetHatchValue() == XHatch()))
        add("draw:fill-hatch-name", Kind::Hatch, p->GetName(),
            [&](odfio::DrawDefinition& d) { hatchToDefinition(p->GetHatchValue(), d); });
    // Whether the item is enabled decides here, not its name or value: a disabled transparency
    // gradient is left out even when it is named.
    if (auto* p = dynamic_cast<const XFillFloatTransparenceItem*>(
            ownItem(rSet, XATTR_FILLFLOATTRANSPARENCE));
        p && p->IsEnabled())
        add("draw:opacity-name", Kind::Opacity, p->GetName(),
            [&](odfio::DrawDefinition& d) { opacityToDefinition(p->GetGradientValue(), d); });
    // A bitmap of the document's own is written only where it is meant: named, or the fill of
    // the set (a style's default bitmap fills nothing).
    const auto* pFill = dynamic_cast<const XFillStyleItem*>(ownItem(rSet, XATTR_FILLSTYLE));
    const bool bBitmapFill = pFill && pFill->GetValue() == XFILL_BITMAP;
    // The href is worked out before add is called, so that an entry with neither link nor storable
    // picture leaves no definition behind and no property naming it.
    if (auto* p = dynamic_cast<const XFillBitmapItem*>(ownItem(rSet, XATTR_FILLBITMAP));
        p && (!p->GetGraphicURL().isEmpty() || !p->GetName().isEmpty() || bBitmapFill))
        if (const std::string aHref =
                fillImageHref({p->GetBitmapValue(), p->GetGraphicURL()}, pPictures);
            !aHref.empty())
            add("draw:fill-image-name", Kind::FillImage, p->GetName(),
                [&](odfio::DrawDefinition& d) { fillImageToDefinition(aHref, d); });
}

void DefinitionsToTables(const std::vector<odfio::DrawDefinition>& rDefs, QdrModel& rModel,
                         const std::vector<odfio::PackagePicture>* pPictures)
{
    // The first definition of a name stands, as the styles naming it find that one.
    auto insert = [](auto& rList, const rtl::OUString& rName, const auto& rValue)
    {
        // A negative index means the name is free. Entries already in the table are never
        // overwritten, so a second run over the same definitions changes nothing.
        if (rList.GetIndex(rName) < 0)
            rList.Insert({rName, rValue});
    };
    for (const odfio::DrawDefinition& d : rDefs)
    {
        // Nothing can refer to a definition without a name, and it would give the table an empty
        // key.
        if (d.aName.empty())
            continue;
        // The tables are keyed by the shown name. Two definitions of a kind with different style
        // names but one shown name therefore collide, and the earlier one stays.
        const rtl::OUString aName = itemName(d);
        switch (d.eKind)
        {
        case Kind::StrokeDash:
            insert(rModel.GetDashList(), aName, dashOf(d));
            break;
        case Kind::Marker:
            insert(rModel.GetLineEndList(), aName, markerOf(d));
            break;
        case Kind::Gradient:
            insert(rModel.GetGradientList(), aName, gradientOf(d));
            break;
        case Kind::Hatch:
            insert(rModel.GetHatchList(), aName, hatchOf(d));
            break;
        case Kind::FillImage:
            insert(rModel.GetBitmapList(), aName, fillImageOf(d, pPictures));
            break;
        // Transparency gradients have a table of their own, although their value type is that of
        // colour gradients.
        case Kind::Opacity:
            insert(rModel.GetTransGradientList(), aName, opacityOf(d));
            break;
        }
    }
}

void TablesToDefinitions(const QdrModel& rModel, std::vector<odfio::DrawDefinition>& rDefs,
                         std::vector<odfio::PackagePicture>* pPictures)
{
    auto add = [&](const auto& rList, Kind eKind, auto&& fill)
    {
        for (sal_Int32 i = 0; i < rList.Count(); ++i)
        {
            // A new definition for every entry, since the previous one was moved into the list or
            // only partly filled when the entry was refused.
            odfio::DrawDefinition d;
            d.eKind = eKind;
            // entries the file format cannot hold (a line end without outline, a bitmap
            // without link) are not written
            if (fill(rList.Get(i)->GetValue(), d))
                addDefinition(rDefs, std::move(d), rList.Get(i)->GetName());
        }
    };
    add(rModel.GetDashList(), Kind::StrokeDash,
        [](const XDash& a, odfio::DrawDefinition& d)
        {
            dashToDefinition(a, d);
            return true;
        });
    add(rModel.GetLineEndList(), Kind::Marker,
        [](const PolyPolygon& a, odfio::DrawDefinition& d)
        {
            if (!a.Count())
                return false;
            markerToDefinition(a, d);
            return true;
        });
    add(rModel.GetGradientList(), Kind::Gradient,
        [](const XGradient& a, odfio::DrawDefinition& d)
        {
            gradientToDefinition(a, d);
            return true;
        });
    add(rModel.GetHatchList(), Kind::Hatch,
        [](const XHatch& a, odfio::DrawDefinition& d)
        {
            hatchToDefinition(a, d);
            return true;
        });
    add(rModel.GetBitmapList(), Kind::FillImage,
        [pPictures](const XFillBitmap& a, odfio::DrawDefinition& d)
        {
            const std::string aHref = fillImageHref(a, pPictures);
            // Without pPictures a bitmap that has no link yields an empty href, and the entry is
            // skipped before it takes up a name.
            if (aHref.empty())
                return false;
            fillImageToDefinition(aHref, d);
            return true;
        });
    add(rModel.GetTransGradientList(), Kind::Opacity,
        [](const XGradient& a, odfio::DrawDefinition& d)
        {
            opacityToDefinition(a, d);
            return true;
        });
}

} // namespace qd::odf
