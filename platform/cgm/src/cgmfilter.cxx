// The presentation module's CGM filter library: "ImportCGM" draws a metafile's pictures onto
// the document's pages as shapes, "ExportCGM" writes the pages' shapes as a metafile. Both work
// only through the document's API, so that any drawing document can be given.
#include <cgm/metafile.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/drawing/CircleKind.hxx>
#include <com/tav/quor/drawing/FillStyle.hxx>
#include <com/tav/quor/drawing/LineStyle.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XDrawPages.hxx>
#include <com/tav/quor/drawing/XDrawPagesSupplier.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/drawing/XShapeDescriptor.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <com/tav/quor/text/XSimpleText.hxx>
#include <com/tav/quor/text/XTextCursor.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <cppo/exception.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <osl/file.hxx>
#include <osl/filecontents.hxx>
#include <rtl/ustring.hxx>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

namespace
{
namespace quor = com::tav::quor;
using quor::orv::Any;
using quor::orv::Reference;
using quor::orv::Sequence;
using rtl::OUString;
using PointSeqSeq = Sequence<Sequence<quor::awt::Point>>;

// A metafile larger than this is not a picture anybody meant to import.
constexpr std::size_t MAX_FILE_SIZE = std::size_t(256) << 20;
// Returned as the background when the first picture sets none, so the caller then sees plain
// white.
constexpr std::uint32_t NO_BACKGROUND = 0xFFFFFF;
// The result's top byte only makes a black background differ from failure.
constexpr std::uint32_t IMPORTED = 0x01000000;
// An inch is 72 points or 2540 hundredths of a millimetre. Multiplying turns a page length into
// points and dividing goes back: 635 hundredths are 18 points.
constexpr double POINTS_PER_HUNDREDTH_MM = 72.0 / 2540.0;
// A turned ellipse gets one corner every 360 / 64 = 5.625 degrees.
constexpr int ELLIPSE_STEPS = 64;

// Takes a file URL or a plain path; what does not start with "file:" passes through unchanged. The
// result is UTF-8.
std::string systemPath(const OUString& rPathOrURL)
{
    OUString aPath = rPathOrURL;
    if (rPathOrURL.startsWith(u"file:"))
        osl::FileBase::getSystemPathFromFileURL(rPathOrURL, aPath);
    return std::string(aPath.toUtf8().view());
}

// A metafile's texts are 8-bit characters, taken as Latin-1.
OUString latin1(const std::string& r)
{
    // The length is handed over with the pointer, so a zero byte inside the text does not cut it
    // short.
    return rtl::OStringToOUString(rtl::OString(r.data(), sal_Int32(r.size())),
                                  RTL_TEXTENCODING_ISO_8859_1);
}

std::string toLatin1(const OUString& r)
{
    // The string is built from a C pointer, so it ends at the first zero character.
    return std::string(rtl::OUStringToOString(r, RTL_TEXTENCODING_ISO_8859_1).getStr());
}

// Gives an empty reference when the model is empty or has no pages to supply; both entry points
// test for that and report failure.
Reference<quor::drawing::XDrawPages> pagesOf(const Reference<quor::frame::XModel>& rxModel)
{
    Reference<quor::drawing::XDrawPagesSupplier> xSupplier(rxModel, quor::orv::QUERY);
    return xSupplier.is() ? xSupplier->getPageCollection() : Reference<quor::drawing::XDrawPages>();
}

// Reads 0 from an empty set or from a value that is no integer, since the extraction then leaves n
// as it was. An exception from the set itself is not caught here but passes up to the entry point,
// unlike in the exporter's value().
sal_Int32 intProperty(const Reference<quor::beans::XPropertySet>& rxSet, const char16_t* pName)
{
    sal_Int32 n = 0;
    if (rxSet.is())
        rxSet->getPropertyValue(OUString(pName)) >>= n;
    return n;
}

// Ties the status indicator's start and end to a scope, so early returns and exceptions also end
// it. It is handed on by reference: a copy would call end a second time. Without an indicator it
// does nothing.
class Progress
{
public:
    Progress(const Reference<quor::task::XStatusIndicator>& rxStatus, std::size_t nRange)
        : m_xStatus(rxStatus)
    {
        // The indicator counts in a signed 32-bit integer, hence the cap before the cast.
        if (m_xStatus.is())
            m_xStatus->start(OUString(), sal_Int32(std::min<std::size_t>(nRange, 0x7FFFFFFF)));
    }
    ~Progress()
    {
        if (m_xStatus.is())
            m_xStatus->end();
    }
    void step()
    {
        // The indicator is set on every 64th step, to spare calls on it: 200 steps give the values
        // 64, 128 and 192.
        if (m_xStatus.is() && (++m_nDone % 64) == 0)
            m_xStatus->setValue(sal_Int32(std::min<std::size_t>(m_nDone, 0x7FFFFFFF)));
    }

private:
    Reference<quor::task::XStatusIndicator> m_xStatus;
    std::size_t m_nDone = 0;
};

// A picture's VDC space laid into a page: the first extent corner at the bottom left.
class Placement
{
public:
    // The page's size and borders are read once, here. The picture is kept by reference, because
    // at() goes back to its extent, and so must outlive this object.
    Placement(const cgm::Picture& rPic, const Reference<quor::beans::XPropertySet>& rxPage)
        : m_rPic(rPic)
    {
        const double fPageW = intProperty(rxPage, u"Width");
        const double fPageH = intProperty(rxPage, u"Height");
        const double fLeft = intProperty(rxPage, u"BorderLeft");
        const double fTop = intProperty(rxPage, u"BorderTop");
        // Borders as wide as the page, or a page without these properties, would leave nothing to
        // draw on; one unit is the least, which keeps the scale above zero.
        const double fAreaW = std::max(1.0, fPageW - fLeft - intProperty(rxPage, u"BorderRight"));
        const double fAreaH = std::max(1.0, fPageH - fTop - intProperty(rxPage, u"BorderBottom"));
        // The extent's corners may run either way along each axis, so sizes are taken without
        // sign. The tiny minimum keeps the scale's divisions from dividing by zero.
        const double fW = std::max(1e-9, std::abs(rPic.aSecond.x - rPic.aFirst.x));
        const double fH = std::max(1e-9, std::abs(rPic.aSecond.y - rPic.aFirst.y));
        // A metric picture keeps its size if it fits; anything else fills the area.
        double fScale = std::min(fAreaW / fW, fAreaH / fH);
        // Millimetres per unit times 100 is hundredths of a millimetre per unit, which is the
        // page's unit. Being a minimum, it can shrink the scale but never enlarge it past the
        // area.
        if (rPic.fMillimetresPerUnit)
            fScale = std::min(fScale, *rPic.fMillimetresPerUnit * 100.0);
        m_fScale = fScale;
        // What the picture does not use is split evenly on both sides. An extent of 100 by 50 at 1
        // mm per unit in an area of 20000 by 10000 could be scaled by 200 but keeps 100: it is
        // 10000 by 5000 large and starts 5000 from the left border and 2500 from the top one.
        m_fLeft = fLeft + (fAreaW - fW * fScale) / 2;
        m_fTop = fTop + (fAreaH - fH * fScale) / 2;
        m_fWidth = fW * fScale;
        m_fHeight = fH * fScale;
    }

    // Maps a VDC point to the page by its share of the extent. The vertical share is counted from
    // the second corner, as the page's y grows downwards. Keeping the signs in both divisions
    // makes a mirrored extent come out right: the first corner lands at the bottom left whichever
    // way the axes run.
    quor::awt::Point at(const cgm::Point& a) const
    {
        // For an extent from (0,0) to (100,50), the point (25,50) has the shares 0.25 and 0: a
        // quarter along the picture's top edge. An extent without width or height divides by zero,
        // and clamp() turns the infinite or undefined result into 0.
        const double fx = (a.x - m_rPic.aFirst.x) / (m_rPic.aSecond.x - m_rPic.aFirst.x);
        const double fy = (a.y - m_rPic.aSecond.y) / (m_rPic.aFirst.y - m_rPic.aSecond.y);
        return quor::awt::Point(clamp(m_fLeft + fx * m_fWidth), clamp(m_fTop + fy * m_fHeight));
    }
    // For widths and heights, which have no origin: one scale serves both directions.
    double length(double f) const { return f * m_fScale; }

    // Values from the file may be far outside any page.
    static sal_Int32 clamp(double f)
    {
        // Clamping does not remove a NaN, and rounding one to an integer has no defined result.
        if (!std::isfinite(f))
            return 0;
        // The limit lies well inside 32 bits, so that even the difference of two clamped values,
        // at most 2e9, still fits; box() relies on this.
        return sal_Int32(std::lround(std::clamp(f, -1e9, 1e9)));
    }

private:
    const cgm::Picture& m_rPic;
    double m_fScale = 1;
    double m_fLeft = 0;
    double m_fTop = 0;
    double m_fWidth = 1;
    double m_fHeight = 1;
};

// Draws one picture on one page. draw() sorts a primitive by its kind; each kind makes a shape on
// the page, then gives it its geometry and its attributes, all through the same Placement.
class Importer
{
public:
    // The placement is worked out here from the page's properties, so the page must have its final
    // size and borders before this object is made.
    Importer(const Reference<quor::lang::XMultiServiceFactory>& rxFactory,
             const Reference<quor::drawing::XDrawPage>& rxPage, const cgm::Picture& rPic,
             Progress& rProgress)
        : m_xFactory(rxFactory), m_xPage(rxPage),
          m_aPlace(rPic, Reference<quor::beans::XPropertySet>(rxPage, quor::orv::QUERY)),
          m_rProgress(rProgress)
    {
    }

    // Rectangles, ellipses and texts index their points without a test, so such a primitive must
    // bring at least two, three and one of them. The progress moves on for a primitive that
    // produced no shape, too, because the range was counted in primitives.
    void draw(const cgm::Primitive& r)
    {
        switch (r.eKind)
        {
        // The braces make a list of one line, the same form the segments use.
        case cgm::Kind::Polyline:
            line({r.aPoints}, r.aAttributes);
            break;
        case cgm::Kind::Segments:
        {
            std::vector<std::vector<cgm::Point>> aLines;
            // Points are taken in pairs and all segments go into one shape. A last point without a
            // partner is dropped: five points give two segments. Adding to i rather than
            // subtracting from the size keeps an empty list from wrapping round.
            for (std::size_t i = 0; i + 1 < r.aPoints.size(); i += 2)
                aLines.push_back({r.aPoints[i], r.aPoints[i + 1]});
            line(aLines, r.aAttributes);
            break;
        }
        case cgm::Kind::Polygon:
            area({r.aPoints}, r.aAttributes);
            break;
        case cgm::Kind::PolygonSet:
        {
            // The breaks rise with the points: one walk over both.
            std::vector<std::vector<cgm::Point>> aPolys(1);
            std::size_t nBreak = 0;
            for (std::size_t i = 0; i < r.aPoints.size(); ++i)
            {
                // A break is the index of the first point of the next polygon: seven points with
                // the break 3 give polygons of three and four points. Breaks must rise strictly,
                // as each index is compared once; after a repeated one no later break would match.
                if (nBreak < r.aBreaks.size() && r.aBreaks[nBreak] == i)
                {
                    aPolys.emplace_back();
                    ++nBreak;
                }
                aPolys.back().push_back(r.aPoints[i]);
            }
            area(aPolys, r.aAttributes);
            break;
        }
        case cgm::Kind::Rectangle:
            rectangle(r);
            break;
        case cgm::Kind::Ellipse:
            ellipse(r);
            break;
        case cgm::Kind::Text:
            text(r);
            break;
        }
        m_rProgress.step();
    }

private:
    // Puts the new shape on the page before the callers set anything on it. The result is empty if
    // the factory gives no shape, and callers then skip the primitive.
    Reference<quor::drawing::XShape> make(const char16_t* pService)
    {
        Reference<quor::drawing::XShape> xShape(m_xFactory->createInstance(OUString(pService)),
                                                quor::orv::QUERY);
        if (xShape.is())
            m_xPage->add(xShape);
        return xShape;
    }

    static Reference<quor::beans::XPropertySet> props(const Reference<quor::drawing::XShape>& x)
    {
        return Reference<quor::beans::XPropertySet>(x, quor::orv::QUERY);
    }

    // Every broken line type becomes the one dash style; the differences between them are not
    // carried over.
    static quor::drawing::LineStyle lineStyle(cgm::LineType e)
    {
        return e == cgm::LineType::Solid ? quor::drawing::LineStyle_SOLID
                                         : quor::drawing::LineStyle_DASH;
    }

    // Colour and width are set for an invisible line as well. The width comes in VDC units and is
    // scaled like any other length.
    void lineProps(const Reference<quor::beans::XPropertySet>& xSet, const cgm::Colour& rColour,
                   double fWidth, cgm::LineType eType, bool bVisible)
    {
        xSet->setPropertyValue(u"LineStyle",
                               Any(bVisible ? lineStyle(eType) : quor::drawing::LineStyle_NONE));
        xSet->setPropertyValue(u"LineColor", Any(sal_Int32(rColour.rgb())));
        xSet->setPropertyValue(u"LineWidth", Any(Placement::clamp(m_aPlace.length(fWidth))));
    }

    // Hollow areas are outlined in the fill colour where no edge is drawn; empty ones are not.
    void areaProps(const Reference<quor::beans::XPropertySet>& xSet, const cgm::Attributes& a)
    {
        // Patterns and hatches are drawn as a plain area in the fill colour.
        const bool bFilled = a.eInterior == cgm::InteriorStyle::Solid ||
                             a.eInterior == cgm::InteriorStyle::Pattern ||
                             a.eInterior == cgm::InteriorStyle::Hatch;
        xSet->setPropertyValue(u"FillStyle", Any(bFilled ? quor::drawing::FillStyle_SOLID
                                                         : quor::drawing::FillStyle_NONE));
        xSet->setPropertyValue(u"FillColor", Any(sal_Int32(a.aFillColour.rgb())));
        // A visible edge goes first, whatever the interior. Without one, a hollow area would show
        // nothing at all, so it gets a thin solid outline; other interiors lose their line.
        if (a.bEdgeVisible)
            lineProps(xSet, a.aEdgeColour, a.fEdgeWidth, a.eEdgeType, true);
        else if (a.eInterior == cgm::InteriorStyle::Hollow)
            lineProps(xSet, a.aFillColour, 0, cgm::LineType::Solid, true);
        else
            lineProps(xSet, a.aEdgeColour, 0, cgm::LineType::Solid, false);
    }

    // Brings lists of VDC points into the nested sequences the PolyPolygon property takes, keeping
    // their order.
    PointSeqSeq polygons(const std::vector<std::vector<cgm::Point>>& rPolys) const
    {
        PointSeqSeq aOut(sal_Int32(rPolys.size()));
        for (std::size_t i = 0; i < rPolys.size(); ++i)
        {
            Sequence<quor::awt::Point> aPoly(sal_Int32(rPolys[i].size()));
            for (std::size_t j = 0; j < rPolys[i].size(); ++j)
                aPoly.getArray()[j] = m_aPlace.at(rPolys[i][j]);
            aOut.getArray()[i] = aPoly;
        }
        return aOut;
    }

    void line(const std::vector<std::vector<cgm::Point>>& rLines, const cgm::Attributes& a)
    {
        // Segments with fewer than two points arrive here as no lines at all and must not leave an
        // empty shape on the page.
        if (rLines.empty())
            return;
        Reference<quor::drawing::XShape> xShape = make(u"com.tav.quor.drawing.PolyLineShape");
        if (!xShape.is())
            return;
        const Reference<quor::beans::XPropertySet> xSet = props(xShape);
        xSet->setPropertyValue(u"PolyPolygon", Any(polygons(rLines)));
        lineProps(xSet, a.aLineColour, a.fLineWidth, a.eLineType, true);
    }

    // Also takes the outline of a turned ellipse, so that it is filled and edged by the same rules
    // as a polygon.
    void area(const std::vector<std::vector<cgm::Point>>& rPolys, const cgm::Attributes& a)
    {
        Reference<quor::drawing::XShape> xShape = make(u"com.tav.quor.drawing.PolyPolygonShape");
        if (!xShape.is())
            return;
        const Reference<quor::beans::XPropertySet> xSet = props(xShape);
        xSet->setPropertyValue(u"PolyPolygon", Any(polygons(rPolys)));
        areaProps(xSet, a);
    }

    // Takes two opposite corners in any order; the flip of the y axis swaps top and bottom anyway.
    // The size is the difference of the already rounded corners, so two boxes sharing an edge in
    // the file still meet on the page.
    void box(const Reference<quor::drawing::XShape>& xShape, cgm::Point a, cgm::Point b)
    {
        const quor::awt::Point p = m_aPlace.at(a);
        const quor::awt::Point q = m_aPlace.at(b);
        xShape->setPosition(quor::awt::Point(std::min(p.X, q.X), std::min(p.Y, q.Y)));
        xShape->setSize(quor::awt::Size(std::abs(q.X - p.X), std::abs(q.Y - p.Y)));
    }

    void rectangle(const cgm::Primitive& r)
    {
        Reference<quor::drawing::XShape> xShape = make(u"com.tav.quor.drawing.RectangleShape");
        if (!xShape.is())
            return;
        box(xShape, r.aPoints[0], r.aPoints[1]);
        areaProps(props(xShape), r.aAttributes);
    }

    // An ellipse whose diameters lie along the axes is an ellipse shape; a turned or sheared
    // one becomes the polygon of its outline.
    void ellipse(const cgm::Primitive& r)
    {
        // The points are the centre and one end of each of two conjugate diameters; u and v are
        // those ends seen from the centre.
        const cgm::Point c = r.aPoints[0];
        const cgm::Point u{r.aPoints[1].x - c.x, r.aPoints[1].y - c.y};
        const cgm::Point v{r.aPoints[2].x - c.x, r.aPoints[2].y - c.y};
        // Either vector may be the horizontal one. u = (5,0) with v = (0,3) passes, and so does u
        // = (0,5) with v = (3,0); u = (5,1) does not. The comparison is exact, so the least tilt
        // leads to the polygon.
        const bool bAlong = (u.y == 0 && v.x == 0) || (u.x == 0 && v.y == 0);
        if (!bAlong)
        {
            std::vector<cgm::Point> aOutline;
            for (int i = 0; i < ELLIPSE_STEPS; ++i)
            {
                // The curve c + u cos t + v sin t runs through the end of u at step 0 and the end
                // of v at step 16. It holds for sheared ellipses too. The first point is not
                // repeated at the end, as the shape made from it is a closed one.
                const double t = 2 * std::numbers::pi * i / ELLIPSE_STEPS;
                aOutline.push_back({c.x + u.x * std::cos(t) + v.x * std::sin(t),
                                    c.y + u.y * std::cos(t) + v.y * std::sin(t)});
            }
            area({aOutline}, r.aAttributes);
            return;
        }
        Reference<quor::drawing::XShape> xShape = make(u"com.tav.quor.drawing.EllipseShape");
        if (!xShape.is())
            return;
        // In each sum one term is zero, so it picks the radius from whichever vector lies along
        // that axis: u = (0,5) and v = (3,0) give rx = 3 and ry = 5.
        const double rx = std::abs(u.x) + std::abs(v.x);
        const double ry = std::abs(u.y) + std::abs(v.y);
        box(xShape, {c.x - rx, c.y - ry}, {c.x + rx, c.y + ry});
        areaProps(props(xShape), r.aAttributes);
    }

    // The text's box from its reference point and alignment; its width guessed from the
    // characters where a restricted text does not give it.
    void text(const cgm::Primitive& r)
    {
        const cgm::Attributes& a = r.aAttributes;
        // A height of zero or less is taken as one VDC unit, so that the box and the font size
        // below stay above zero.
        const double fHeight = m_aPlace.length(a.fCharHeight > 0 ? a.fCharHeight : 1);
        // The guess is 0.6 of the height for each character: ten characters 500 high are taken to
        // be 3000 wide. Text is one byte a character, so its size is the count.
        const double fWidth =
            r.aBox.x > 0 ? m_aPlace.length(r.aBox.x) : fHeight * 0.6 * double(r.aText.size());
        const quor::awt::Point p = m_aPlace.at(r.aPoints[0]);
        double fx = p.X;
        // Shifts the left edge from the reference point: by half the width for 2, by all of it for
        // 3. Other values leave the text starting at the point.
        if (a.nHorizontalAlign == 2)
            fx -= fWidth / 2;
        else if (a.nHorizontalAlign == 3)
            fx -= fWidth;
        double fy = p.Y;
        // fy becomes the top of the box, and up the page means a smaller y. With a height of 500
        // and the point at 3000, the top is 3000 for top, 2950 for cap line, 2750 for half, 2500
        // for bottom and 2600 for base line.
        switch (a.nVerticalAlign)
        {
        case 1: // top
            break;
        case 2: // cap line
            fy -= fHeight * 0.1;
            break;
        case 3: // half
            fy -= fHeight * 0.5;
            break;
        case 5: // bottom
            fy -= fHeight;
            break;
        default: // normal and base line
            fy -= fHeight * 0.8;
            break;
        }
        Reference<quor::drawing::XShape> xShape = make(u"com.tav.quor.drawing.TextShape");
        if (!xShape.is())
            return;
        xShape->setPosition(quor::awt::Point(Placement::clamp(fx), Placement::clamp(fy)));
        // A line of text is a little higher than its characters.
        xShape->setSize(quor::awt::Size(Placement::clamp(std::max(fWidth, 1.0)),
                                        Placement::clamp(std::max(fHeight * 1.25, 1.0))));
        const Reference<quor::beans::XPropertySet> xSet = props(xShape);
        // Neither an area nor a frame is wanted behind the characters.
        xSet->setPropertyValue(u"FillStyle", Any(quor::drawing::FillStyle_NONE));
        xSet->setPropertyValue(u"LineStyle", Any(quor::drawing::LineStyle_NONE));
        Reference<quor::text::XSimpleText> xText(xShape, quor::orv::QUERY);
        if (!xText.is())
            return;
        xText->setString(latin1(r.aText));
        // The string has to be in place first: the cursor goes to its start without selecting and
        // then to its end with selecting, so the height and colour below reach all characters.
        Reference<quor::text::XTextCursor> xCursor = xText->createTextCursor();
        xCursor->gotoStart(false);
        xCursor->gotoEnd(true);
        Reference<quor::beans::XPropertySet> xRange(xCursor, quor::orv::QUERY);
        if (!xRange.is())
            return;
        // The property wants points, as a float, where fHeight is in hundredths of a millimetre.
        xRange->setPropertyValue(u"CharHeight", Any(float(fHeight * POINTS_PER_HUNDREDTH_MM)));
        xRange->setPropertyValue(u"CharColor", Any(sal_Int32(a.aTextColour.rgb())));
    }

    Reference<quor::lang::XMultiServiceFactory> m_xFactory;
    Reference<quor::drawing::XDrawPage> m_xPage;
    Placement m_aPlace;
    // Shared by the importers of all pages, so that the indicator runs on from picture to picture.
    Progress& m_rProgress;
};

// The export's VDC: hundredths of a millimetre, halved until the page fits 16 bits.
class Exporter
{
public:
    // Settles the scale from the longer side. A page 29700 wide stays at the divisor 1, a unit of
    // 0.01 mm; one 50000 wide is halved to 25000, a unit of 0.02 mm.
    Exporter(double fPageW, double fPageH, Progress& rProgress)
        : m_fPageH(fPageH), m_rProgress(rProgress)
    {
        while (std::max(fPageW, fPageH) / m_fDivisor > 32767)
            m_fDivisor *= 2;
        // The first corner is the bottom left and the second the top right, as the importer's
        // placement reads them, so y grows upwards in the file.
        m_aPic.aFirst = {0, 0};
        m_aPic.aSecond = {fPageW / m_fDivisor, fPageH / m_fDivisor};
        // Marks the picture as metric. On import this times 100 gives the divisor back, so a page
        // that fits the area keeps its size.
        m_aPic.fMillimetresPerUnit = m_fDivisor / 100.0;
        m_aPic.aBackground = cgm::Colour{255, 255, 255};
    }

    // Writes a list's shapes in order, for a page as well as for a group, which comes back here
    // through shape(). An empty reference counts as an empty list.
    void shapes(const Reference<quor::drawing::XShapes>& rxShapes)
    {
        const sal_Int32 nCount = rxShapes.is() ? rxShapes->getCount() : 0;
        for (sal_Int32 i = 0; i < nCount; ++i)
        {
            Reference<quor::drawing::XShape> xShape;
            rxShapes->getByIndex(i) >>= xShape;
            if (xShape.is())
                shape(xShape);
            m_rProgress.step();
        }
    }

    // Call this last: the picture is moved out, and the exporter has none to add to afterwards.
    cgm::Picture take(const OUString& rName)
    {
        m_aPic.aName = toLatin1(rName);
        return std::move(m_aPic);
    }

private:
    cgm::Point vdc(double x, double y) const
    {
        // Turns y round against the page's height before dividing: on a page 21000 high with the
        // divisor 1, y = 1000 becomes 20000.
        return {x / m_fDivisor, (m_fPageH - y) / m_fDivisor};
    }
    cgm::Point vdc(const quor::awt::Point& a) const { return vdc(a.X, a.Y); }

    static cgm::Colour colourOf(sal_Int32 n)
    {
        // The narrowing casts keep one byte each and drop anything above 24 bits: 0x336699 becomes
        // 51, 102 and 153.
        return {std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)};
    }

    template <class T>
    static T value(const Reference<quor::beans::XPropertySet>& xSet, const char16_t* pName,
                   T aDefault)
    {
        try
        {
            // The default is overwritten only when the extraction succeeds, so a value of another
            // type gives the default as well. T comes from the default passed in, which is why
            // callers write sal_Int32(0) or 18.0f: it must be the property's own type.
            xSet->getPropertyValue(OUString(pName)) >>= aDefault;
        }
        catch (const quor::orv::Exception&)
        {
            // A shape without the property is written with the default.
            cppo::logDroppedException();
        }
        return aDefault;
    }

    // Shapes know one line, while the metafile has lines and edges. Both are filled from it, so
    // the same attributes serve open lines and the borders of areas.
    cgm::Attributes attributes(const Reference<quor::beans::XPropertySet>& xSet) const
    {
        cgm::Attributes a;
        if (!xSet.is())
            return a;
        const auto eLine = value(xSet, u"LineStyle", quor::drawing::LineStyle_SOLID);
        const auto eFill = value(xSet, u"FillStyle", quor::drawing::FillStyle_NONE);
        a.aLineColour = colourOf(value(xSet, u"LineColor", sal_Int32(0)));
        a.fLineWidth = value(xSet, u"LineWidth", sal_Int32(0)) / m_fDivisor;
        a.eLineType =
            eLine == quor::drawing::LineStyle_DASH ? cgm::LineType::Dash : cgm::LineType::Solid;
        a.aEdgeColour = a.aLineColour;
        a.fEdgeWidth = a.fLineWidth;
        a.eEdgeType = a.eLineType;
        a.bEdgeVisible = eLine != quor::drawing::LineStyle_NONE;
        a.aFillColour = colourOf(value(xSet, u"FillColor", sal_Int32(0xFFFFFF)));
        // Any fill other than none is written as a solid one in the shape's fill colour.
        a.eInterior = eFill == quor::drawing::FillStyle_NONE ? cgm::InteriorStyle::Empty
                                                             : cgm::InteriorStyle::Solid;
        return a;
    }

    void add(cgm::Primitive&& r) { m_aPic.aPrimitives.push_back(std::move(r)); }

    static cgm::Primitive primitive(cgm::Kind eKind, std::vector<cgm::Point> aPoints,
                                    const cgm::Attributes& a)
    {
        cgm::Primitive r;
        r.eKind = eKind;
        r.aPoints = std::move(aPoints);
        r.aAttributes = a;
        return r;
    }

    // Writes the shape's geometry first and its text after it, so the text follows its own area in
    // the picture. A kind not handled here still gives its text.
    void shape(const Reference<quor::drawing::XShape>& xShape)
    {
        const OUString aType = xShape->getShapeType();
        const Reference<quor::beans::XPropertySet> xSet(xShape, quor::orv::QUERY);
        const quor::awt::Point p = xShape->getPosition();
        const quor::awt::Size s = xShape->getSize();
        const cgm::Attributes a = attributes(xSet);
        // A group has no geometry of its own: its members are written one by one, and it returns
        // before the text step.
        if (aType == u"com.tav.quor.drawing.GroupShape")
        {
            shapes(Reference<quor::drawing::XShapes>(xShape, quor::orv::QUERY));
            return;
        }
        if (aType == u"com.tav.quor.drawing.RectangleShape")
        {
            add(primitive(cgm::Kind::Rectangle, {vdc(p), vdc(p.X + s.Width, p.Y + s.Height)}, a));
        }
        else if (aType == u"com.tav.quor.drawing.EllipseShape" &&
                 value(xSet, u"CircleKind", quor::drawing::CircleKind_FULL) ==
                     quor::drawing::CircleKind_FULL)
        {
            // Dividing by 2.0 keeps the half unit of an odd size, which integer division would
            // lose.
            const double cx = p.X + s.Width / 2.0, cy = p.Y + s.Height / 2.0;
            // Centre, right end and top end: two radii along the axes, in the order in which
            // ellipse() reads them. Arcs and sectors fail the test above and go on to the polygon
            // branch.
            add(primitive(cgm::Kind::Ellipse,
                          {vdc(cx, cy), vdc(p.X + double(s.Width), cy), vdc(cx, double(p.Y))}, a));
        }
        else if (xSet.is() && xSet->getPropertySetInfo().is() &&
                 xSet->getPropertySetInfo()->hasPropertyByName(u"PolyPolygon"))
        {
            PointSeqSeq aPolys;
            xSet->getPropertyValue(u"PolyPolygon") >>= aPolys;
            // Other types that have the property are written as open lines.
            const bool bClosed = aType == u"com.tav.quor.drawing.PolyPolygonShape" ||
                                 aType == u"com.tav.quor.drawing.ClosedBezierShape" ||
                                 aType == u"com.tav.quor.drawing.ClosedFreeHandShape" ||
                                 aType == u"com.tav.quor.drawing.PolyPolygonPathShape";
            path(aPolys, bClosed, a);
        }
        text(xShape, p, s);
    }

    // Open polygons become a polyline each. Closed ones are gathered in a single set, so that one
    // shape stays one area. Polygons of fewer than two points are passed over.
    void path(const PointSeqSeq& rPolys, bool bClosed, const cgm::Attributes& a)
    {
        cgm::Primitive aSet = primitive(cgm::Kind::PolygonSet, {}, a);
        for (const Sequence<quor::awt::Point>& rPoly : rPolys)
        {
            if (rPoly.getLength() < 2)
                continue;
            if (!bClosed)
            {
                cgm::Primitive aLine = primitive(cgm::Kind::Polyline, {}, a);
                for (const quor::awt::Point& q : rPoly)
                    aLine.aPoints.push_back(vdc(q));
                add(std::move(aLine));
                continue;
            }
            // The break is noted before the polygon's points are added, so it is the index of its
            // first one; the first polygon has none. Polygons of four and three points give the
            // single break 4. As each one kept adds points, breaks never repeat, which the
            // importer's walk needs.
            if (!aSet.aPoints.empty())
                aSet.aBreaks.push_back(aSet.aPoints.size());
            for (const quor::awt::Point& q : rPoly)
                aSet.aPoints.push_back(vdc(q));
        }
        // For open shapes the set has stayed empty and nothing is added. A closed shape with fewer
        // than three points in all bounds no area.
        if (aSet.aPoints.size() >= 3)
        {
            if (aSet.aBreaks.empty())
                aSet.eKind = cgm::Kind::Polygon;
            add(std::move(aSet));
        }
    }

    // A shape's text at its top left, in the height of its first character.
    void text(const Reference<quor::drawing::XShape>& xShape, const quor::awt::Point& p,
              const quor::awt::Size&)
    {
        Reference<quor::text::XSimpleText> xText(xShape, quor::orv::QUERY);
        if (!xText.is())
            return;
        const OUString aString = xText->getString();
        if (aString.isEmpty())
            return;
        Reference<quor::text::XTextCursor> xCursor = xText->createTextCursor();
        // Without a selection, the properties read below are those at the start of the text; later
        // changes of height or colour are not followed.
        xCursor->gotoStart(false);
        Reference<quor::beans::XPropertySet> xRange(xCursor, quor::orv::QUERY);
        const float fPoints = xRange.is() ? value(xRange, u"CharHeight", 18.0f) : 18.0f;
        const sal_Int32 nColour = xRange.is() ? value(xRange, u"CharColor", sal_Int32(0)) : 0;
        cgm::Primitive r = primitive(cgm::Kind::Text, {vdc(p)}, {});
        // A negative value is no RGB colour and is written as black.
        r.aAttributes.aTextColour = colourOf(nColour < 0 ? 0 : nColour);
        // Points become hundredths of a millimetre and then VDC units: 18 points are 635, or 317.5
        // with the divisor 2.
        r.aAttributes.fCharHeight = fPoints / POINTS_PER_HUNDREDTH_MM / m_fDivisor;
        // Left and top, matching the shape's corner given as the point; the importer's alignment
        // cases read 1 the same way.
        r.aAttributes.nHorizontalAlign = 1;
        r.aAttributes.nVerticalAlign = 1;
        // One text element a line, each a line height below the one before.
        std::string aAll = toLatin1(aString);
        std::replace(aAll.begin(), aAll.end(), '\r', '\n');
        double fy = p.Y;
        // A missing line end counts as the text's end, and the step past it ends the loop. For
        // "ab\ncd" the starts are 0 and 3, then 6, which is past the size of 5.
        for (std::size_t nStart = 0; nStart <= aAll.size();)
        {
            const std::size_t nEnd = std::min(aAll.find('\n', nStart), aAll.size());
            cgm::Primitive aLine = r;
            aLine.aPoints = {vdc(p.X, fy)};
            aLine.aText = aAll.substr(nStart, nEnd - nStart);
            if (!aLine.aText.empty())
                add(std::move(aLine));
            // Done for empty lines too: they are not written but keep their space. 18 points give
            // a step of 762, in page units, as vdc() still has to divide.
            fy += fPoints / POINTS_PER_HUNDREDTH_MM * 1.2;
            nStart = nEnd + 1;
        }
    }

    double m_fPageH;
    // Has to start at 1, since the constructor's loop doubles it from there.
    double m_fDivisor = 1;
    Progress& m_rProgress;
    cgm::Picture m_aPic;
};

} // namespace

// Returns 0 on failure, otherwise 0x01 in the top byte above the first picture's background: black
// gives 0x01000000, no background 0x01FFFFFF.
extern "C" SAL_DLLPUBLIC_EXPORT sal_uInt32
ImportCGM(const OUString& rFileURL, const Reference<quor::frame::XModel>& rxModel,
          sal_uInt32 /*nFlags*/, const Reference<quor::task::XStatusIndicator>& rxStatus)
{
    try
    {
        std::string aData;
        if (!rxModel.is() || !osl::readFileContents(systemPath(rFileURL), aData, MAX_FILE_SIZE))
            return 0;
        cgm::Metafile aFile;
        std::string aError;
        // The whole file is read before anything is drawn: a damaged one leaves the document.
        if (!cgm::ReadMetafile(reinterpret_cast<const std::uint8_t*>(aData.data()), aData.size(),
                               aFile, aError) ||
            aFile.aPictures.empty())
            return 0;
        const Reference<quor::drawing::XDrawPages> xPages = pagesOf(rxModel);
        const Reference<quor::lang::XMultiServiceFactory> xFactory(rxModel, quor::orv::QUERY);
        if (!xPages.is() || !xFactory.is())
            return 0;
        // Counted beforehand because the indicator wants its range at the start; each draw() then
        // takes one step.
        std::size_t nPrimitives = 0;
        for (const cgm::Picture& rPic : aFile.aPictures)
            nPrimitives += rPic.aPrimitives.size();
        Progress aProgress(rxStatus, nPrimitives);
        // Picture after picture on page after page; pages are added as needed.
        for (std::size_t i = 0; i < aFile.aPictures.size(); ++i)
        {
            // Pages already there are drawn on as they are. Three pictures in a document of one
            // page add two pages.
            while (xPages->getCount() <= sal_Int32(i))
                xPages->insertNewPageAt(xPages->getCount());
            Reference<quor::drawing::XDrawPage> xPage;
            xPages->getByIndex(sal_Int32(i)) >>= xPage;
            // Pages filled before this point keep their shapes, so a 0 from here on does not mean
            // an untouched document.
            if (!xPage.is())
                return 0;
            Importer aImporter(xFactory, xPage, aFile.aPictures[i], aProgress);
            for (const cgm::Primitive& r : aFile.aPictures[i].aPrimitives)
                aImporter.draw(r);
        }
        const std::optional<cgm::Colour>& rBack = aFile.aPictures.front().aBackground;
        return IMPORTED | (rBack ? rBack->rgb() : NO_BACKGROUND);
    }
    catch (const quor::orv::Exception&)
    {
        cppo::logDroppedException();
        return 0;
    }
}

// Makes one picture of each page and returns true once the file is written.
extern "C" SAL_DLLPUBLIC_EXPORT sal_Bool
ExportCGM(const OUString& rFilePath, const Reference<quor::frame::XModel>& rxModel,
          const Reference<quor::task::XStatusIndicator>& rxStatus, void* /*pReserved*/)
{
    try
    {
        const Reference<quor::drawing::XDrawPages> xPages = pagesOf(rxModel);
        if (!xPages.is())
            return false;
        cgm::Metafile aFile;
        aFile.aName = "QuorOffice";
        const sal_Int32 nPages = xPages->getCount();
        Progress aProgress(rxStatus, std::size_t(nPages));
        for (sal_Int32 i = 0; i < nPages; ++i)
        {
            Reference<quor::drawing::XDrawPage> xPage;
            xPages->getByIndex(i) >>= xPage;
            const Reference<quor::beans::XPropertySet> xPageSet(xPage, quor::orv::QUERY);
            // A new exporter for each page, so pages of different sizes get their own divisor and
            // extent.
            Exporter aExporter(intProperty(xPageSet, u"Width"), intProperty(xPageSet, u"Height"),
                               aProgress);
            aExporter.shapes(Reference<quor::drawing::XShapes>(xPage, quor::orv::QUERY));
            aFile.aPictures.push_back(
                aExporter.take(OUString(u"Page ") + OUString::number(sal_Int32(i + 1))));
        }
        // The metafile is complete in memory before the file is opened, and opening truncates it:
        // an exception while reading the document leaves an existing file as it was.
        const std::vector<std::uint8_t> aData = cgm::WriteMetafile(aFile);
        std::ofstream aOut(systemPath(rFilePath), std::ios::binary | std::ios::trunc);
        aOut.write(reinterpret_cast<const char*>(aData.data()), std::streamsize(aData.size()));
        // A failed open or write stays recorded in the stream, so this one test covers both.
        // Flushing first brings out errors that buffered data would otherwise hide until the
        // stream closes.
        return bool(aOut.flush());
    }
    catch (const quor::orv::Exception&)
    {
        cppo::logDroppedException();
        return false;
    }
}
