// Shapes drawn from geometry, text fields and date styles between the drawing layer and the
// XML services' content.

#include "odfdrawn.hxx"

#include <docmodel/presobj.hxx>

#include <itemstore/items.hxx>
#include <itemstore/numformat.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/svdocapt.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/enhancedgeometry.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdoedge.hxx>
#include <shapekit/svdomeasure.hxx>
#include <shapekit/svdotext.hxx>

#include <odfio/xmltoken.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace qd::odf
{
namespace
{

// ---- geometry

struct CircleKind
{
    QdrObjKind eKind;
    const char* pName;
};
// A full circle has no entry. Export then leaves the kind name and both angles alone, and import
// falls back to OBJ_CIRC for a name not listed here.
constexpr CircleKind CIRCLE_KINDS[] = {
    {OBJ_SECT, "section"},
    {OBJ_CCUT, "cut"},
    {OBJ_CARC, "arc"},
};

struct EdgeKind
{
    QdrEdgeKind eKind;
    const char* pName;
};
// Searched by kind on export and by name on import. A connector whose type name is not listed
// keeps the kind its constructor gave it.
constexpr EdgeKind EDGE_KINDS[] = {
    {QDREDGE_ORTHOLINES, "standard"},
    {QDREDGE_THREELINES, "lines"},
    {QDREDGE_ONELINE, "line"},
    {QDREDGE_BEZIER, "curve"},
};

// The model holds closedness per object and the file per polygon, so the one flag is repeated on
// each polygon. Curve control points stay in sequence with the others and are told apart by their
// flag alone.
std::vector<odfio::PathPolygon> toFile(const PolyPolygon& rPath, bool bClosed)
{
    std::vector<odfio::PathPolygon> aOut;
    for (sal_uInt16 i = 0; i < rPath.Count(); ++i)
    {
        const Polygon& rPoly = rPath[i];
        odfio::PathPolygon& r = aOut.emplace_back();
        r.bClosed = bClosed;
        for (sal_uInt16 k = 0; k < rPoly.GetSize(); ++k)
            r.aPoints.push_back(
                {sal_Int32(rPoly[k].X()), sal_Int32(rPoly[k].Y()), rPoly.IsControl(k)});
    }
    return aOut;
}

// The closed flags are not carried over here: pathObjectKind() turns them into the object kind,
// which is where the model keeps them. The order of points matters, since a control point takes
// its meaning from its neighbours.
PolyPolygon toModel(const std::vector<odfio::PathPolygon>& rPath)
{
    PolyPolygon aOut;
    for (const odfio::PathPolygon& r : rPath)
    {
        Polygon aPoly;
        for (const odfio::PathPoint& p : r.aPoints)
            aPoly.Insert(POLY_APPEND, Point(p.nX, p.nY), p.bControl ? POLY_CONTROL : POLY_NORMAL);
        aOut.Insert(aPoly);
    }
    return aOut;
}

bool hasCurves(const std::vector<odfio::PathPolygon>& rPath)
{
    return std::any_of(rPath.begin(), rPath.end(),
                       [](const odfio::PathPolygon& r)
                       {
                           return std::any_of(r.aPoints.begin(), r.aPoints.end(),
                                              [](const odfio::PathPoint& p) { return p.bControl; });
                       });
}

// Picks the plainest file shape that can hold the path. One polygon without curves may be a line,
// polyline or polygon; several polygons, none at all, or a curve need a path. An OBJ_LINE with
// three points is no line for the file and comes out as a polyline.
odfio::ShapeKind pathShapeKind(QdrObjKind eKind, const std::vector<odfio::PathPolygon>& rPath)
{
    const bool bSimple = rPath.size() == 1 && !hasCurves(rPath);
    // bSimple has to be tested before rPath[0] is read: it is true for exactly one polygon, so an
    // empty path never gets indexed.
    if (eKind == OBJ_LINE && bSimple && rPath[0].aPoints.size() == 2)
        return odfio::ShapeKind::Line;
    // The two path kinds stay paths even when their outline is simple, so that pathObjectKind()
    // gives back a path kind and not OBJ_PLIN or OBJ_POLY.
    if (!bSimple || eKind == OBJ_PATHLINE || eKind == OBJ_PATHFILL)
        return odfio::ShapeKind::Path;
    return QdrPathObj::IsClosedKind(eKind) ? odfio::ShapeKind::Polygon : odfio::ShapeKind::Polyline;
}

QdrObjKind pathObjectKind(const odfio::Shape& s)
{
    switch (s.eKind)
    {
    case odfio::ShapeKind::Line:
        return OBJ_LINE;
    case odfio::ShapeKind::Polygon:
        return OBJ_POLY;
    case odfio::ShapeKind::Path:
        // One closed polygon is enough to make the whole object a filled path, as the model has a
        // single kind for all of its polygons. A path with no polygons counts as open.
        return std::any_of(s.aPath.begin(), s.aPath.end(),
                           [](const odfio::PathPolygon& r) { return r.bClosed; })
                   ? OBJ_PATHFILL
                   : OBJ_PATHLINE;
    default:
        return OBJ_PLIN;
    }
}

QdrCustomShapeGeometry::Properties toModel(const odfio::PropertyList& r)
{
    QdrCustomShapeGeometry::Properties aOut;
    for (const auto& [aName, aValue] : r.items())
        aOut.emplace_back(ustr(aName), ustr(aValue));
    return aOut;
}

odfio::PropertyList toFile(const QdrCustomShapeGeometry::Properties& r)
{
    odfio::PropertyList aOut;
    for (const auto& [aName, aValue] : r)
        aOut.Set(utf8(aName), utf8(aValue));
    return aOut;
}

// ---- glue points: the file's names of alignments and escape directions

struct GlueAlign
{
    odfio::XMLTokenEnum eToken;
    sal_uInt16 nAlign;
};
// Each entry joins one horizontal and one vertical flag, and export compares the joined value as a
// whole. Both halves must therefore be present, the centre ones included, for a point to find its
// name.
constexpr GlueAlign GLUE_ALIGNS[] = {
    {odfio::XML_TOP_LEFT, QDRHORZALIGN_LEFT | QDRVERTALIGN_TOP},
    {odfio::XML_TOP, QDRHORZALIGN_CENTER | QDRVERTALIGN_TOP},
    {odfio::XML_TOP_RIGHT, QDRHORZALIGN_RIGHT | QDRVERTALIGN_TOP},
    {odfio::XML_LEFT, QDRHORZALIGN_LEFT | QDRVERTALIGN_CENTER},
    {odfio::XML_CENTER, QDRHORZALIGN_CENTER | QDRVERTALIGN_CENTER},
    {odfio::XML_RIGHT, QDRHORZALIGN_RIGHT | QDRVERTALIGN_CENTER},
    {odfio::XML_BOTTOM_LEFT, QDRHORZALIGN_LEFT | QDRVERTALIGN_BOTTOM},
    {odfio::XML_BOTTOM, QDRHORZALIGN_CENTER | QDRVERTALIGN_BOTTOM},
    {odfio::XML_BOTTOM_RIGHT, QDRHORZALIGN_RIGHT | QDRVERTALIGN_BOTTOM},
};

struct GlueEscape
{
    odfio::XMLTokenEnum eToken;
    sal_uInt16 nEscape;
};
// Export looks for an exact match, so a combination of directions without an entry here is written
// as "auto".
constexpr GlueEscape GLUE_ESCAPES[] = {
    {odfio::XML_AUTO, QDRESC_SMART},    {odfio::XML_LEFT, QDRESC_LEFT},
    {odfio::XML_RIGHT, QDRESC_RIGHT},   {odfio::XML_UP, QDRESC_TOP},
    {odfio::XML_DOWN, QDRESC_BOTTOM},   {odfio::XML_HORIZONTAL, QDRESC_HORZ},
    {odfio::XML_VERTICAL, QDRESC_VERT},
};

odfio::GluePoint toFile(const QdrGluePoint& g)
{
    odfio::GluePoint r;
    r.nId = g.GetId();
    r.bPercent = g.IsPercent();
    r.nX = sal_Int32(g.GetPos().X());
    r.nY = sal_Int32(g.GetPos().Y());
    // An alignment is written only for a point with an absolute position that is not measured from
    // the centre. In the other cases aAlign stays empty, which toModel() reads as no alignment to
    // set.
    if (!g.IsPercent() && g.GetAlign() != (QDRHORZALIGN_CENTER | QDRVERTALIGN_CENTER))
        for (const GlueAlign& a : GLUE_ALIGNS)
            if (a.nAlign == g.GetAlign())
                r.aAlign = odfio::GetXMLToken(a.eToken);
    // Set first as the fallback; the loop overwrites it when the direction has a name of its own.
    r.aEscape = odfio::GetXMLToken(odfio::XML_AUTO);
    for (const GlueEscape& e : GLUE_ESCAPES)
        if (e.nEscape == g.GetEscDir())
            r.aEscape = odfio::GetXMLToken(e.eToken);
    return r;
}

// Names the file does not know place a point from the centre and let it escape anywhere.
QdrGluePoint toModel(const odfio::GluePoint& r)
{
    QdrGluePoint g(Point(r.nX, r.nY));
    // The file's id is a signed 32-bit number and the model's an unsigned 16-bit one, so it is
    // clamped before the cast: -1 becomes 0 and 70000 becomes 65534, where a bare cast would wrap
    // round to an unrelated id. Different file ids can end up equal this way, which is why
    // ImportPlacement() reads the id back from the list.
    g.SetId(sal_uInt16(std::clamp(r.nId, 0, 0xFFFE)));
    g.SetPercent(r.bPercent);
    for (const GlueAlign& a : GLUE_ALIGNS)
        if (odfio::IsXMLToken(r.aAlign, a.eToken))
            g.SetAlign(a.nAlign);
    for (const GlueEscape& e : GLUE_ESCAPES)
        if (odfio::IsXMLToken(r.aEscape, e.eToken))
            g.SetEscDir(e.nEscape);
    return g;
}

// ---- date and time styles

using Parts = std::vector<odfio::DataStylePart>;

// A short part carries no number:style at all, and a numeric one no number:textual. sameParts()
// takes a missing attribute in the same sense, so the two must be changed together.
odfio::DataStylePart part(const char* pElement, bool bLong = false, bool bTextual = false)
{
    odfio::DataStylePart p;
    p.aElement = pElement;
    if (bLong)
        p.aAttributes.Set("number:style", "long");
    if (bTextual)
        p.aAttributes.Set("number:textual", "true");
    return p;
}

// Literal text between the values. The element name is bare, without the "number:" prefix, and
// DateTimeFormatOf() relies on exactly this name to find the blank between date and time.
odfio::DataStylePart text(const char* pText)
{
    odfio::DataStylePart p;
    p.aElement = "text";
    p.aText = pText;
    return p;
}

// The parts of the model's date formats (0 and 1 show as 2, 9 as 3); empty for none.
Parts dateParts(sal_Int32 nFormat)
{
    // For 1 March 2024, format 2 shows 3/1/24, format 4 shows 03/01/24 and format 5 shows
    // 03/01/2024. Formats 7 and 8 spell the month out, and 6 abbreviates it. formatOf() recognises
    // styles by these very parts, so a change here also changes which styles are recognised on
    // import.
    switch (nFormat)
    {
    case 0:
    case 1:
    case 2:
        return {part("month"), text("/"), part("day"), text("/"), part("year")};
    case 3:
    case 9:
        return {part("day-of-week", true),
                text(", "),
                part("month", true, true),
                text(" "),
                part("day"),
                text(", "),
                part("year", true)};
    case 4:
        return {part("month", true), text("/"), part("day", true), text("/"), part("year")};
    case 5:
        return {part("month", true), text("/"), part("day", true), text("/"), part("year", true)};
    case 6:
        return {part("month", false, true), text(" "), part("day"), text(", "), part("year", true)};
    case 7:
        return {part("month", true, true), text(" "), part("day"), text(", "), part("year", true)};
    case 8:
        return {part("day-of-week"), text(", "), part("month", true, true), text(" "),
                part("day"),         text(", "), part("year", true)};
    default:
        return {};
    }
}

// The parts of the model's time formats (0, 1 and 4 show as 2).
Parts timeParts(sal_Int32 nFormat)
{
    // Formats 6, 7 and 8 repeat 3, 2 and 5 with an am/pm mark added. At 14:05:07.25, format 3 has
    // the parts for hours and minutes, 2 adds the seconds, and 5 gives the seconds two decimals.
    // There is no empty result for a number out of range, so callers check the range themselves.
    Parts a = {part("hours", true), text(":"), part("minutes", true)};
    const bool bSeconds = nFormat != 3 && nFormat != 6;
    const bool bHundredths = nFormat == 5 || nFormat == 8;
    if (bSeconds)
    {
        a.push_back(text(":"));
        a.push_back(part("seconds", true));
        // back() is the seconds part just added, so this has to happen before the blank and the
        // am/pm part follow.
        if (bHundredths)
            a.back().aAttributes.Set("number:decimal-places", "2");
    }
    if (nFormat >= 6 && nFormat <= 8)
    {
        a.push_back(text(" "));
        a.push_back(part("am-pm"));
    }
    return a;
}

// Parts compared as the formats read them: a missing style is the short one.
bool sameParts(const Parts& a, const Parts& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        const odfio::DataStylePart &l = a[i], &r = b[i];
        // Makes an absent style equal to an explicit "short", since other writers may spell the
        // default out.
        auto style = [](const odfio::DataStylePart& p)
        {
            const std::string s = p.aAttributes.Get("number:style");
            return s.empty() ? std::string("short") : s;
        };
        // The textual flag is compared as a yes or no, so a missing one equals "false". The
        // decimal places are compared as they stand, so a missing value and "0" count as
        // different.
        if (l.aElement != r.aElement || l.aText != r.aText || style(l) != style(r) ||
            (l.aAttributes.Get("number:textual") == "true") !=
                (r.aAttributes.Get("number:textual") == "true") ||
            l.aAttributes.Get("number:decimal-places") !=
                r.aAttributes.Get("number:decimal-places"))
            return false;
    }
    return true;
}

// The formats each style family is searched in, the model's own numbers first.
constexpr sal_Int32 DATE_FORMATS[] = {2, 3, 4, 5, 6, 7, 8};
// Only one number for each distinct look: 0, 1 and 4 have the same parts as 2 and would never be
// reached after it. DATE_FORMATS leaves out 0, 1 and 9 for the same reason.
constexpr sal_Int32 TIME_FORMATS[] = {2, 3, 5, 6, 7, 8};

// Adds the style unless one of that name is there, and returns the name for use in the attribute.
// An existing style is taken by name alone without looking at its parts, so a name must stand for
// one set of parts: that is why callers build it from the format number. Adding may move the
// vector's elements, so pointers from findStyle() do not survive it.
std::string ensureStyle(std::vector<odfio::DataStyle>& rStyles, const std::string& rName,
                        bool bTime, Parts aParts)
{
    for (const odfio::DataStyle& r : rStyles)
        if (r.aName == rName)
            return rName;
    odfio::DataStyle& d = rStyles.emplace_back();
    d.aName = rName;
    d.bTime = bTime;
    d.aParts = std::move(aParts);
    return rName;
}

// The first style of that name, or null. The pointer goes into the caller's vector and holds only
// until that vector is changed.
const odfio::DataStyle* findStyle(const std::vector<odfio::DataStyle>& rStyles,
                                  const std::string& rName)
{
    for (const odfio::DataStyle& r : rStyles)
        if (r.aName == rName)
            return &r;
    return nullptr;
}

// A style of ours keeps its number in its name ("ND0"), so formats that look alike (0, 1 and
// 2) come back as they were; any other style is known by its parts.
sal_Int32 formatOf(const odfio::DataStyle* p, bool bTime)
{
    // A missing style gives the same -1 as an unknown one. ImportField() replaces it by a default
    // format, while DateTimeFormatOf() passes it on.
    if (!p)
        return -1;
    const char* pPrefix = bTime ? "NT" : "ND";
    // rfind with position 0 tests for a prefix. The length of three admits a single digit, so the
    // combined "NDT" names of DateTimeStyleName() do not get in here.
    if (p->aName.rfind(pPrefix, 0) == 0 && p->aName.size() == 3 &&
        std::isdigit(static_cast<unsigned char>(p->aName[2])))
    {
        const sal_Int32 n = p->aName[2] - '0';
        // The name alone is not enough, because another program may use "ND5" for something else;
        // its parts then differ and the search below decides. With the parts of format 2, a style
        // called "ND1" gives 1, but under a foreign name it gives 2. The count check keeps out a
        // digit that timeParts() would still answer although the model has no such format.
        if (sameParts(p->aParts, bTime ? timeParts(n) : dateParts(n)) &&
            n < (bTime ? QVXTIMEFORMAT_COUNT : QVXDATEFORMAT_COUNT))
            return n;
    }
    if (bTime)
    {
        for (sal_Int32 n : TIME_FORMATS)
            if (sameParts(p->aParts, timeParts(n)))
                return n;
    }
    else
        for (sal_Int32 n : DATE_FORMATS)
            if (sameParts(p->aParts, dateParts(n)))
                return n;
    return -1;
}

// ---- field values

std::string isoDate(const Date& r)
{
    char aBuf[40]; // any unsigned parts fit
    // The padding matters to readers that expect fixed widths: 1 March 2024 becomes 2024-03-01.
    std::snprintf(aBuf, sizeof aBuf, "%04u-%02u-%02u", unsigned(r.GetYear()),
                  unsigned(r.GetMonth()), unsigned(r.GetDay()));
    return aBuf;
}

std::string isoTime(const Time& r)
{
    char aBuf[40];
    std::snprintf(aBuf, sizeof aBuf, "%02u:%02u:%02u", unsigned(r.GetHour()), unsigned(r.GetMin()),
                  unsigned(r.GetSec()));
    std::string a = aBuf;
    // The fraction appears only when there is one. Its two digits are needed because 5 hundredths
    // are .05, and a plain "5" would read back as 50 hundredths.
    if (r.Get100Sec())
    {
        std::snprintf(aBuf, sizeof aBuf, ".%02u", unsigned(r.Get100Sec()));
        a += aBuf;
    }
    return a;
}

// "2024-03-01" or "2024-03-01T14:05:00"; false for anything else.
bool parseDate(const std::string& r, Date& rOut)
{
    unsigned y = 0, m = 0, d = 0;
    char cEnd = 0;
    // The trailing %c picks up whatever follows the date. "2024-03-01" fills three values, and
    // with a time behind it the fourth is the 'T'; any other following character is refused. An
    // empty string fills none and fails the same test.
    const int n = std::sscanf(r.c_str(), "%4u-%2u-%2u%c", &y, &m, &d, &cEnd);
    if (n < 3 || (n == 4 && cEnd != 'T'))
        return false;
    const Date aDate{sal_uInt16(d), sal_uInt16(m), sal_uInt16(y)};
    // Catches what the scan lets through, such as 30 February. rOut is written only after this, so
    // the caller's preset date survives a failure.
    if (!aDate.IsValid())
        return false;
    rOut = aDate;
    return true;
}

// "14:05:00", "14:05:00.25", a date and time, or a duration "PT14H05M00S".
bool parseTime(std::string r, Time& rOut)
{
    unsigned h = 0, m = 0;
    double s = 0;
    // A 'T' occurs both in a duration and between a date and a time, so the "PT" prefix decides
    // which of the two it is.
    if (const std::size_t nT = r.find('T'); nT != std::string::npos)
    {
        if (r.rfind("PT", 0) == 0)
        {
            // All three values must be present: "PT14H05M" without seconds is refused.
            if (std::sscanf(r.c_str(), "PT%uH%uM%lfS", &h, &m, &s) != 3)
                return false;
            // The duration has already filled the values; emptying the string keeps the clock scan
            // below from running on it.
            r.clear();
        }
        else
            r = r.substr(nT + 1);
    }
    // Two values are enough, so "14:05" is accepted and its seconds stay 0. The seconds are read
    // as a floating number to take in a fraction such as 00.25.
    if (!r.empty() && std::sscanf(r.c_str(), "%u:%u:%lf", &h, &m, &s) < 2)
        return false;
    if (h > 23 || m > 59 || s < 0 || s >= 60)
        return false;
    // Works in whole hundredths and then splits them: 7.25 seconds become 725, which gives 7
    // seconds and 25 hundredths. The added half rounds to the nearest instead of cutting off.
    const unsigned nHundredths = unsigned(s * 100 + 0.5);
    rOut = Time(h, m, nHundredths / 100, nHundredths % 100);
    return true;
}

// The position in this table is the model's format number, both in ExportField() and in
// ImportField(), so the order must not change.
constexpr const char* FILE_DISPLAYS[] = {"name-and-extension", "full", "path", "name"};

void setFixed(odfio::TextSpan& r, bool bFixed)
{
    r.aFieldAttributes.Set("text:fixed", bFixed ? "true" : "false");
}

// A field without the attribute counts as variable; only the exact value "true" fixes it.
QvxFieldType typeOf(const odfio::TextSpan& r)
{
    return r.aFieldAttributes.Get("text:fixed") == "true" ? QVXFIELDTYPE_FIX : QVXFIELDTYPE_VAR;
}

} // namespace

// Sets the kind of the shape and the geometry that belongs to it. True means the object was one of
// the kinds below; on false the shape has not been touched, and the caller can describe it in
// another way.
bool ExportDrawnGeometry(const QdrObject& rObj, odfio::Shape& s)
{
    // Every kind below is a text object, and a plain rectangle or text frame (most shapes of a
    // presentation) is none of them: one test where six casts would fail.
    if (typeid(rObj) == typeid(QdrRectObj) || !dynamic_cast<const QdrTextObj*>(&rObj))
        return false;
    if (const auto* pEdge = dynamic_cast<const QdrEdgeObj*>(&rObj))
    {
        s.eKind = odfio::ShapeKind::Connector;
        // A connector's route is an open line, whatever its points are.
        s.aPath = toFile(pEdge->GetPathPoly(), false);
        for (const EdgeKind& r : EDGE_KINDS)
            if (r.eKind == pEdge->GetEdgeKind())
                s.aConnectorType = r.pName;
        return true;
    }
    if (const auto* pMeasure = dynamic_cast<const QdrMeasureObj*>(&rObj))
    {
        // Its points; the text is the length it shows, made again from them when read.
        s.eKind = odfio::ShapeKind::Measure;
        odfio::PathPolygon aLine;
        for (sal_uInt16 i = 0; i < 2; ++i)
            aLine.aPoints.push_back({sal_Int32(pMeasure->GetPoint(i).X()),
                                     sal_Int32(pMeasure->GetPoint(i).Y()), false});
        // Exactly one polygon with two points: MakeDrawnObject() makes no measure line from
        // anything else.
        s.aPath = {aLine};
        odfio::TextParagraph aPara;
        aPara.aSpans.emplace_back(utf8(pMeasure->GetMeasureText()));
        s.aText = {aPara};
        return true;
    }
    if (const auto* pPath = dynamic_cast<const QdrPathObj*>(&rObj))
    {
        s.aPath = toFile(pPath->GetPathPoly(), pPath->IsClosedObj());
        // The path must be filled in first, because the kind depends on the number of its polygons
        // and points and on its curves.
        s.eKind = pathShapeKind(QdrObjKind(pPath->GetObjIdentifier()), s.aPath);
        return true;
    }
    if (const auto* pCirc = dynamic_cast<const QdrCircObj*>(&rObj))
    {
        s.eKind = odfio::ShapeKind::Ellipse;
        const Rectangle& r = pCirc->GetLogicRect();
        // A circle is an ellipse whose frame is as wide as it is high; the file tells the two
        // apart.
        s.bCircle = r.GetWidth() == r.GetHeight();
        // The angles are written only along with a section, cut or arc. A full circle matches no
        // entry and has none to give.
        for (const CircleKind& k : CIRCLE_KINDS)
            if (k.eKind == pCirc->GetCircleKind())
            {
                s.aCircleKind = k.pName;
                s.nStartAngle = pCirc->GetStartAngle();
                s.nEndAngle = pCirc->GetEndAngle();
            }
        return true;
    }
    if (const auto* pCaption = dynamic_cast<const QdrCaptionObj*>(&rObj))
    {
        s.eKind = odfio::ShapeKind::Caption;
        s.nCaptionX = sal_Int32(pCaption->GetTailPos().X());
        s.nCaptionY = sal_Int32(pCaption->GetTailPos().Y());
        return true;
    }
    if (const auto* pCustom = dynamic_cast<const QdrObjCustomShape*>(&rObj))
    {
        s.eKind = odfio::ShapeKind::CustomShape;
        // A type with a preset is written with the preset's path, equations and handles, so that
        // a reader needs no table of types to draw it.
        const QdrCustomShapeGeometry rGeometry =
            qdr::FindCustomShapePreset(pCustom->GetShapeType())
                ? qdr::CompleteCustomShapeGeometry(pCustom->GetGeometry())
                : pCustom->GetGeometry();
        s.aGeometry = toFile(rGeometry.aProperties);
        for (const QdrCustomShapeGeometry::Element& e : rGeometry.aElements)
            s.aGeometryElements.push_back({utf8(e.aName), toFile(e.aProperties)});
        return true;
    }
    return false;
}

// Adds what is independent of the kind of shape: the turn, in hundredths of a degree, and the glue
// points in list order. An object without a glue point list adds no points.
void ExportPlacement(const QdrObject& rObj, odfio::Shape& s)
{
    s.nRotateAngle = rObj.GetRotateAngle();
    if (const QdrGluePointList* pList = rObj.GetGluePointList())
        for (sal_uInt16 i = 0; i < pList->GetCount(); ++i)
            s.aGluePoints.push_back(toFile((*pList)[i]));
}

// Applies the turn and the glue points to a newly made object. The result pairs each id in the
// file with the id the point has in the model, so that connectors naming the file's id can be
// attached to the right point.
std::vector<std::pair<int, sal_uInt16>> ImportPlacement(const odfio::Shape& s, QdrObject& rObj)
{
    if (s.nRotateAngle != 0)
    {
        // Hundredths of a degree to radians: 9000 * pi / 18000 is pi / 2, a quarter turn. The turn
        // goes round the top left corner of the unrotated frame, the same point that
        // MakeDrawnObject() uses for a caption's tail.
        const double f = s.nRotateAngle * M_PI / 18000.0;
        rObj.NbcRotate(rObj.GetLogicRect().TopLeft(), s.nRotateAngle, std::sin(f), std::cos(f));
    }
    std::vector<std::pair<int, sal_uInt16>> aIds;
    for (const odfio::GluePoint& r : s.aGluePoints)
    {
        // Asked for inside the loop, so a shape without glue points never requests a list.
        QdrGluePointList& rList = *rObj.ForceGluePointList();
        const sal_uInt16 n = rList.Insert(toModel(r));
        // 0xFFFF is the list's answer for a point it did not take; such a point gets no pair. The
        // id is read from the list and not from the file, as toModel() may have clamped it.
        if (n != 0xFFFF)
            aIds.emplace_back(r.nId, rList[n].GetId());
    }
    return aIds;
}

// Makes the bare object with its geometry; the turn and the glue points come afterwards through
// ImportPlacement(). The object is made with new and belongs to the caller. Null means that the
// kind is not drawn here, or that a measure line lacks its two points.
QdrObject* MakeDrawnObject(const odfio::Shape& s)
{
    // A missing, zero or negative size becomes 1, so objects do not start out with an empty or
    // inverted frame.
    const Rectangle aRect(Point(s.nX, s.nY), Size(std::max(1, s.nWidth), std::max(1, s.nHeight)));
    switch (s.eKind)
    {
    case odfio::ShapeKind::Ellipse:
    {
        QdrObjKind eKind = OBJ_CIRC;
        for (const CircleKind& k : CIRCLE_KINDS)
            if (s.aCircleKind == k.pName)
                eKind = k.eKind;
        return new QdrCircObj(eKind, aRect, s.nStartAngle, s.nEndAngle);
    }
    case odfio::ShapeKind::Line:
    case odfio::ShapeKind::Polyline:
    case odfio::ShapeKind::Polygon:
    case odfio::ShapeKind::Path:
    {
        // The closed flags of the file go into the kind and the points into the path, so both
        // conversions are needed to keep the outline as it was.
        auto* pPath = new QdrPathObj(pathObjectKind(s), toModel(s.aPath));
        if (s.aPath.empty())
            pPath->NbcSetLogicRect(aRect); // a shape whose points could not be read
        return pPath;
    }
    case odfio::ShapeKind::Connector:
    {
        // A free connector keeps the route the file gives; one glued to shapes is laid out
        // again once it hangs on them.
        auto* pEdge = new QdrEdgeObj;
        for (const EdgeKind& r : EDGE_KINDS)
            if (s.aConnectorType == r.pName)
                pEdge->SetEdgeKind(r.eKind);
        pEdge->NbcSetPathPoly(toModel(s.aPath));
        return pEdge;
    }
    case odfio::ShapeKind::Measure:
    {
        // The size test on the outer vector has to come first, since the second test reads its
        // first element.
        if (s.aPath.empty() || s.aPath[0].aPoints.size() != 2)
            return nullptr;
        const odfio::PathPoint& r1 = s.aPath[0].aPoints[0];
        const odfio::PathPoint& r2 = s.aPath[0].aPoints[1];
        return new QdrMeasureObj(Point(r1.nX, r1.nY), Point(r2.nX, r2.nY));
    }
    case odfio::ShapeKind::Caption:
    {
        // The placement turns the tail with the frame: it starts where the turn takes it from.
        Point aTail(s.nCaptionX, s.nCaptionY);
        const double f = s.nRotateAngle * M_PI / 18000.0;
        // The negated sine turns the tail backwards. ImportPlacement() later rotates by the same
        // angle with the positive sine round the same corner, which brings the tail to the
        // position in the file. With an angle of 0 the sine is 0 and the cosine 1, and the tail
        // stays put.
        RotatePoint(aTail, aRect.TopLeft(), -std::sin(f), std::cos(f));
        return new QdrCaptionObj(aRect, aTail);
    }
    case odfio::ShapeKind::CustomShape:
    {
        auto* pCustom = new QdrObjCustomShape(aRect);
        QdrCustomShapeGeometry aGeometry;
        // Properties and elements are copied by name without being interpreted, so names unknown
        // to this code reach the geometry too.
        aGeometry.aProperties = toModel(s.aGeometry);
        for (const odfio::GeometryElement& e : s.aGeometryElements)
            aGeometry.aElements.push_back({ustr(e.aName), toModel(e.aAttributes)});
        pCustom->SetGeometry(aGeometry);
        return pCustom;
    }
    default:
        return nullptr;
    }
}

// Describes a text field item as an OpenDocument field with its attributes and shown text;
// false for items that are no field.
bool ExportField(const QfxPoolItem& rItem, const FieldContext& rContext, odfio::TextSpan& r)
{
    // Drops the attributes of an earlier field, as the span may be used again. This happens even
    // when the result is false.
    r.aFieldAttributes = odfio::PropertyList();
    const auto* pFieldItem = dynamic_cast<const QvxFieldItem*>(&rItem);
    // An item of another type, or a field item without data, leaves a null pointer. Every cast
    // below then fails, and the function ends in the final false.
    const QvxFieldData* pField = pFieldItem ? pFieldItem->GetField() : nullptr;
    const QvNumberFormatter aDefault;
    const QvNumberFormatter& rFormatter = rContext.pFormatter ? *rContext.pFormatter : aDefault;
    constexpr sal_uInt16 LANGUAGE = 0x0409;

    if (dynamic_cast<const QvxPageField*>(pField))
    {
        r.aField = "text:page-number";
        r.aFieldAttributes.Set("text:select-page", "current");
        // Without a real page, as on a master, the number is not known and a placeholder is shown
        // instead.
        r.aText = rContext.nPageNumber > 0 ? std::to_string(rContext.nPageNumber) : "<number>";
    }
    else if (dynamic_cast<const QvxPagesField*>(pField))
    {
        r.aField = "text:page-count";
        r.aText = std::to_string(rContext.nPageCount);
    }
    else if (dynamic_cast<const QvxHeaderField*>(pField))
        r.aField = "presentation:header";
    else if (dynamic_cast<const QvxFooterField*>(pField))
        r.aField = "presentation:footer";
    else if (dynamic_cast<const QvxDateTimeField*>(pField))
        r.aField = "presentation:date-time";
    else if (const auto* pDate = dynamic_cast<const QvxDateField*>(pField))
    {
        r.aField = "text:date";
        // The clamp keeps the number to one digit, so the style name has the three characters that
        // formatOf() can read back.
        const sal_Int32 nFormat = std::clamp<sal_Int32>(pDate->GetFormat(), 0, 9);
        // Without a list to put the style in, no name is written either, as it would point to
        // nothing. Such a date comes back in ImportField()'s default format.
        if (rContext.pDataStyles)
            r.aFieldAttributes.Set("style:data-style-name",
                                   ensureStyle(*rContext.pDataStyles,
                                               "ND" + std::to_string(nFormat), false,
                                               dateParts(nFormat)));
        setFixed(r, pDate->GetType() == QVXFIELDTYPE_FIX);
        // The date is written for variable fields as well, provided it is valid. The time below is
        // written only when it is fixed.
        if (pDate->GetDate().IsValid())
            r.aFieldAttributes.Set("text:date-value", isoDate(pDate->GetDate()));
        r.aText = utf8(pDate->GetFormatted(rFormatter, LANGUAGE));
    }
    else if (const auto* pTime = dynamic_cast<const QvxExtTimeField*>(pField))
    {
        r.aField = "text:time";
        const sal_Int32 nFormat = std::clamp<sal_Int32>(pTime->GetFormat(), 0, 8);
        if (rContext.pDataStyles)
            r.aFieldAttributes.Set("style:data-style-name",
                                   ensureStyle(*rContext.pDataStyles,
                                               "NT" + std::to_string(nFormat), true,
                                               timeParts(nFormat)));
        setFixed(r, pTime->GetType() == QVXFIELDTYPE_FIX);
        if (pTime->GetType() == QVXFIELDTYPE_FIX)
            r.aFieldAttributes.Set("text:time-value", isoTime(pTime->GetTime()));
        r.aText = utf8(pTime->GetFormatted(rFormatter, LANGUAGE));
    }
    else if (const auto* pFile = dynamic_cast<const QvxExtFileField*>(pField))
    {
        r.aField = "text:file-name";
        // The clamp also guards the array access: a format out of range takes the first or the
        // last name.
        r.aFieldAttributes.Set("text:display",
                               FILE_DISPLAYS[std::clamp<sal_Int32>(pFile->GetFormat(), 0, 3)]);
        setFixed(r, pFile->GetType() == QVXFIELDTYPE_FIX);
        r.aText = utf8(pFile->GetFormatted());
    }
    else if (const auto* pAuthor = dynamic_cast<const QvxAuthorField*>(pField))
    {
        // The file knows the full name and the initials; a first or last name alone is
        // written as the full name.
        const bool bInitials = pAuthor->GetFormat() == 3;
        r.aField = bInitials ? "text:author-initials" : "text:author-name";
        setFixed(r, pAuthor->GetType() == QVXFIELDTYPE_FIX);
        r.aText = utf8(bInitials ? pAuthor->GetShortName() : pAuthor->GetFormatted());
    }
    else if (const auto* pURL = dynamic_cast<const QvxURLField*>(pField))
    {
        // The address is kept as text: saving never resolves or follows it.
        r.aField = "text:a";
        r.aFieldAttributes.Set("xlink:type", "simple");
        r.aFieldAttributes.Set("xlink:href", utf8(pURL->GetURL()));
        if (!pURL->GetTargetFrame().isEmpty())
            r.aFieldAttributes.Set("office:target-frame-name", utf8(pURL->GetTargetFrame()));
        r.aText = utf8(pURL->GetRepresentation());
    }
    else
        return false;
    return true;
}

// Turns a field of the file back into the model's field, or returns null for a name not handled
// here. The styles must have been read before, since dates and times find their format through
// them.
std::unique_ptr<QvxFieldData> ImportField(const odfio::TextSpan& r,
                                          const std::vector<odfio::DataStyle>& rDataStyles)
{
    const std::string& f = r.aField;
    if (f == "text:page-number")
        return std::make_unique<QvxPageField>();
    if (f == "text:page-count")
        return std::make_unique<QvxPagesField>();
    if (f == "presentation:header")
        return std::make_unique<QvxHeaderField>();
    if (f == "presentation:footer")
        return std::make_unique<QvxFooterField>();
    if (f == "presentation:date-time")
        return std::make_unique<QvxDateTimeField>();
    const std::string aStyle = r.aFieldAttributes.Get("style:data-style-name");
    if (f == "text:date")
    {
        // The result of parseDate() can be ignored: a value that is missing or does not parse
        // leaves the empty date in place.
        Date aDate(Date::EMPTY);
        parseDate(r.aFieldAttributes.Get("text:date-value"), aDate);
        // With no known style a date takes format 5, as in 03/01/2024, and a time below takes
        // format 2, with hours, minutes and seconds.
        const sal_Int32 nFormat = formatOf(findStyle(rDataStyles, aStyle), false);
        return std::make_unique<QvxDateField>(aDate, typeOf(r), nFormat < 0 ? 5 : nFormat);
    }
    if (f == "text:time")
    {
        Time aTime(Time::EMPTY);
        parseTime(r.aFieldAttributes.Get("text:time-value"), aTime);
        const sal_Int32 nFormat = formatOf(findStyle(rDataStyles, aStyle), true);
        return std::make_unique<QvxExtTimeField>(aTime, typeOf(r), nFormat < 0 ? 2 : nFormat);
    }
    if (f == "text:file-name")
    {
        // The default display of the file is the full name.
        sal_Int32 nFormat = 1;
        const std::string aDisplay = r.aFieldAttributes.Get("text:display");
        for (sal_Int32 i = 0; i < sal_Int32(std::size(FILE_DISPLAYS)); ++i)
            if (aDisplay == FILE_DISPLAYS[i])
                nFormat = i;
        return std::make_unique<QvxExtFileField>(ustr(r.aText), typeOf(r), nFormat);
    }
    if (f == "text:author-name")
    {
        // The file has only one string for the name, so it is split at the first blank: "A B C"
        // gives "A" and "B C". A name without a blank goes whole into the first part.
        const rtl::OUString aName = ustr(r.aText);
        const sal_Int32 nBlank = aName.indexOf(u' ');
        return std::make_unique<QvxAuthorField>(
            nBlank < 0 ? aName : aName.copy(0, nBlank),
            nBlank < 0 ? rtl::OUString() : aName.copy(nBlank + 1), rtl::OUString(), typeOf(r), 0);
    }
    if (f == "text:a")
        return std::make_unique<QvxURLField>(
            ustr(r.aFieldAttributes.Get("xlink:href")), ustr(r.aText),
            ustr(r.aFieldAttributes.Get("office:target-frame-name")));
    // The initials go into the third argument, and format 3 makes ExportField() write them as
    // initials again.
    if (f == "text:author-initials")
        return std::make_unique<QvxAuthorField>(rtl::OUString(), rtl::OUString(), ustr(r.aText),
                                                typeOf(r), 3);
    return nullptr;
}

// Makes one style for a date and a time packed into a number: the low four bits are the date
// format, the next four the time format. 37 is 0x25, so date 5 and time 2, and the style is called
// "NDT37". DateTimeFormatOf() takes such a style apart again.
std::string DateTimeStyleName(sal_Int32 nFormat, std::vector<odfio::DataStyle>& rStyles)
{
    const sal_Int32 nDate = nFormat & 0xF, nTime = (nFormat >> 4) & 0xF;
    // Here 0 means that this half is not shown, unlike in the fields, where it is a format. With
    // neither half, or with a format the model does not have, there is no style and the name is
    // empty.
    if ((nDate == 0 && nTime == 0) || nDate >= QVXDATEFORMAT_COUNT || nTime >= QVXTIMEFORMAT_COUNT)
        return {};
    Parts aParts;
    if (nDate)
        aParts = dateParts(nDate);
    // The blank goes only between two halves; DateTimeFormatOf() removes exactly this one part.
    if (nDate && nTime)
        aParts.push_back(text(" "));
    if (nTime)
    {
        const Parts aTime = timeParts(nTime);
        aParts.insert(aParts.end(), aTime.begin(), aTime.end());
    }
    // The style counts as a time style only if it has no date at all.
    return ensureStyle(rStyles, "NDT" + std::to_string(nFormat), nDate == 0, std::move(aParts));
}

sal_Int32 DateTimeFormatOf(const std::string& rName, const std::vector<odfio::DataStyle>& rStyles)
{
    const odfio::DataStyle* p = findStyle(rStyles, rName);
    if (!p)
        return -1;
    // Split at the first time part: what comes before it (without the blank) is the date.
    std::size_t nSplit = p->aParts.size();
    for (std::size_t i = 0; i < p->aParts.size(); ++i)
        if (p->aParts[i].aElement == "hours")
        {
            nSplit = i;
            break;
        }
    Parts aDate(p->aParts.begin(), p->aParts.begin() + nSplit);
    const Parts aTime(p->aParts.begin() + nSplit, p->aParts.end());
    // Without this the date would have one part too many and match no format. It is done only when
    // a time follows, so a style with a date alone is compared as it is.
    if (!aDate.empty() && !aTime.empty() && aDate.back().aElement == "text" &&
        aDate.back().aText == " ")
        aDate.pop_back();
    sal_Int32 nDate = 0, nTime = 0;
    if (!aDate.empty())
    {
        // The style made here has no name, so formatOf() goes by the parts alone and gives the
        // first format that looks the same. A packed 17, date 1 and time 1, therefore comes back
        // as 34, date 2 and time 2.
        odfio::DataStyle aOne;
        aOne.aParts = aDate;
        if ((nDate = formatOf(&aOne, false)) < 0)
            return -1;
    }
    if (!aTime.empty())
    {
        odfio::DataStyle aOne;
        aOne.aParts = aTime;
        if ((nTime = formatOf(&aOne, true)) < 0)
            return -1;
    }
    // Reached with both at 0 only when the style has no parts, because a recognised half is at
    // least 2.
    if (nDate == 0 && nTime == 0)
        return -1;
    return nDate | (nTime << 4);
}

} // namespace qd::odf
