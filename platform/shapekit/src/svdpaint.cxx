// Paints a page onto an output device: objects, text, measures, captions, fontwork and
// placeholders.
#include <shapekit/svdpaint.hxx>

#include <shapekit/editeng.hxx>
#include <shapekit/extrusionbar.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/scene3d.hxx>
#include <shapekit/svdocapt.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdgrafattr.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdomeasure.hxx>
#include <shapekit/svdomedia.hxx>
#include <shapekit/svdopage.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdotable.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdpolyclip.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdtypes.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/tstpitem.hxx>
#include <shapekit/xftitems.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>

#include <comphelper/embeddedobjectcontainer.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/font.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/metaact.hxx>
#include <guikit/gradient.hxx>
#include <guikit/graphic.hxx>
#include <guikit/outdev.hxx>
#include <guikit/outdevstate.hxx>
#include <guikit/print.hxx>
#include <guikit/textlines.hxx>
#include <guikit/urlfieldarea.hxx>
#include <guikit/winrender.hxx>
#include <comphelper/embeddedobjectcontainer.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <cppo/exception.hxx>
#include <itemstore/itemset.hxx>
#include <uitools/jpegreader.hxx>
#include <rtl/ustrbuf.hxx>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "svdoutline.hxx"
#include "svdreplacement.hxx"
#include "svdpaintfill.hxx"
#include "textlayout.hxx"

namespace
{
// A printer reducing transparency prints the graphic without its transparency attribute.
BitmapEx graphicAsPainted(const OutputDevice& rOut, const QdrGrafObj& rGraf, const QfxItemSet& rSet)
{
    return QdrGetAdjustedGraphicBitmap(rGraf, rSet, Printer::IsReducingTransparency(rOut));
}

// Shapes have smooth edges wherever they are drawn (views, previews, the show, print); the
// device's own setting comes back afterwards. Nested paints change nothing more.
class SmoothEdges
{
public:
    explicit SmoothEdges(OutputDevice& rOut) : mrOut(rOut), mnOld(rOut.GetAntialiasing())
    {
        mrOut.SetAntialiasing(mnOld | ANTIALIASING_ENABLE_B2DDRAW);
    }
    ~SmoothEdges() { mrOut.SetAntialiasing(mnOld); }
    SmoothEdges(const SmoothEdges&) = delete;
    SmoothEdges& operator=(const SmoothEdges&) = delete;

private:
    OutputDevice& mrOut;
    const sal_uInt16 mnOld;
};

const QdrPage* fieldPageOf(const QdrObject& rObj, const QdrPaintInfo& rInfo)
{
    return rInfo.pFieldPage ? rInfo.pFieldPage : rObj.GetPage();
}

// The table's frame, then its cells over it.
void paintTable(OutputDevice& rOut, const qdr::table::QdrTableObj& rTable, const Rectangle& rRect,
                const QfxItemSet& rSet, const QdrPaintInfo& rInfo)
{
    qdr::PaintFillAndLine(rOut, rSet, {PolyPolygon(Polygon(rRect)), true, 0});
    qdr::table::PaintTable(rOut, rTable,
                           &rTable == rInfo.pTextEditObj ? rInfo.pTextEditText : nullptr,
                           qdr::TextBackgroundOf(rTable, rInfo));
}

void paintText(OutputDevice& rOut, const QdrObject& rObj, const Rectangle& rRect,
               const QdrPaintInfo& rInfo, long nAngle = 0)
{
    qdr::PaintObjectText(rOut, rObj, rRect, rInfo, nAngle);
}

// A shadowed object's text casts a shadow too, beneath the object.
void paintTextShadow(OutputDevice& rOut, const QdrObject& rObj, const qdr::ObjectTextLayout& rText,
                     const Rectangle& rRect, const QfxItemSet& rSet, long nAngle = 0)
{
    if (rText.HasText())
        qdr::PaintShadowOf(rOut, rSet, nAngle ? rObj.GetCurrentBoundRect() : rRect,
                           [&](OutputDevice& r)
                           {
                               r.SetFont(rOut.GetFont());
                               rText.Paint(r);
                           });
}

void paintPath(OutputDevice& rOut, const QdrPathObj& rPath, const QfxItemSet& rSet)
{
    qdr::PaintFillAndLine(rOut, rSet, {rPath.GetPathPoly(), rPath.IsClosedObj(), 0});
}

// ------------------------------------------------------------------------------ measure lines

// The font of a measure line's text, from its character attributes over the device's.
Font measureFont(const OutputDevice& rOut, const QfxItemSet& rSet)
{
    Font aFont = rOut.GetFont();
    if (const auto* p = qdr::ItemOf<QvxFontItem>(rSet, EE_CHAR_FONTINFO);
        p && !p->GetFamilyName().isEmpty())
        aFont.SetName(p->GetFamilyName());
    if (const auto* p = qdr::ItemOf<QvxFontHeightItem>(rSet, EE_CHAR_FONTHEIGHT);
        p && p->GetHeight())
        aFont.SetSize(Size(0, long(p->GetHeight())));
    if (const auto* p = qdr::ItemOf<QvxColorItem>(rSet, EE_CHAR_COLOR))
        aFont.SetColor(p->GetValue());
    aFont.SetAlign(ALIGN_TOP);
    return aFont;
}

// The measure line with its line ends, the help lines without, and the length beyond the
// measure line, centred on it and turned with it so that it never stands on its head.
void paintMeasure(OutputDevice& rOut, const QdrMeasureObj& rMeasure, const QfxItemSet& rSet)
{
    const QdrMeasureObj::Lines aLines = rMeasure.GetLines();
    const auto line = [](const Point& rFrom, const Point& rTo)
    {
        const Point aPoints[2] = {rFrom, rTo};
        return Polygon(2, aPoints);
    };
    qdr::PaintFillAndLine(rOut, rSet,
                          {PolyPolygon(line(aLines.aMainStart, aLines.aMainEnd)), false, 0});
    QfxItemSet aHelpSet(rSet);
    aHelpSet.Put(XLineStartItem());
    aHelpSet.Put(XLineEndItem());
    PolyPolygon aHelp(line(aLines.aHelp1Start, aLines.aHelp1End));
    aHelp.Insert(line(aLines.aHelp2Start, aLines.aHelp2End));
    qdr::PaintFillAndLine(rOut, aHelpSet, {aHelp, false, 0});

    const rtl::OUString aText = rMeasure.GetMeasureText();
    const double fDX = double(aLines.aMainEnd.X() - aLines.aMainStart.X());
    const double fDY = double(aLines.aMainEnd.Y() - aLines.aMainStart.Y());
    const double fLen = std::hypot(fDX, fDY);
    if (aText.isEmpty() || fLen <= 0)
        return;
    // The reading direction, turned round where it would run leftwards.
    double fRX = fDX / fLen, fRY = fDY / fLen;
    if (fRX < 0 || (fRX == 0 && fRY > 0))
    {
        fRX = -fRX;
        fRY = -fRY;
    }
    // Away from the measured points: the way the help lines run.
    const double fHX = double(aLines.aHelp1End.X() - aLines.aHelp1Start.X());
    const double fHY = double(aLines.aHelp1End.Y() - aLines.aHelp1Start.Y());
    const double fHLen = std::max(1.0, std::hypot(fHX, fHY));
    const double fNX = fHX / fHLen, fNY = fHY / fHLen;
    Font aFont = measureFont(rOut, rSet);
    aFont.SetOrientation(short(std::lround(std::atan2(-fRY, fRX) * 1800.0 / M_PI)));
    rOut.SetFont(aFont);
    const double fW = double(rOut.GetTextWidth(aText));
    const double fH = double(rOut.GetTextHeight());
    // The text's middle stands half its height and a little beyond the line.
    const double fGap = fH / 2 + QdrMeasureObj::HELPLINE_OVERHANG / 2.0;
    const double fCX = (aLines.aMainStart.X() + aLines.aMainEnd.X()) / 2.0 + fNX * fGap;
    const double fCY = (aLines.aMainStart.Y() + aLines.aMainEnd.Y()) / 2.0 + fNY * fGap;
    // Top left of the turned text: back along the reading direction, then up (left of it).
    const double fUX = fRY, fUY = -fRX;
    rOut.DrawText(Point(std::lround(fCX - fRX * fW / 2 + fUX * fH / 2),
                        std::lround(fCY - fRY * fW / 2 + fUY * fH / 2)),
                  aText);
}

// A caption's tail is a line in the caption's line attributes.
void paintCaptionTail(OutputDevice& rOut, const QdrObject& rObj, const QfxItemSet& rSet)
{
    const auto* pCaption = dynamic_cast<const QdrCaptionObj*>(&rObj);
    if (!pCaption)
        return;
    if (const Polygon aTail = pCaption->GetTailPoly(); aTail.GetSize() == 2)
        qdr::PaintFillAndLine(rOut, rSet, {PolyPolygon(aTail), false, 0});
}

// ------------------------------------------------------------------------------ fontwork

/** The attribute, or its default where the set's pool has none. */
template <class T> T formItem(const QfxItemSet& rSet, sal_uInt16 nWhich)
{
    const auto* p = dynamic_cast<const T*>(&rSet.Get(nWhich));
    return p ? *p : T();
}

/** The path's first polygon as the text runs along it: closed ones come round to their start,
    a mirrored text runs from the other end. */
std::vector<Point> formTextOutline(const QdrPathObj& rPath, bool bMirror)
{
    std::vector<Point> aPoints;
    const PolyPolygon& rPoly = rPath.GetPathPoly();
    if (rPoly.Count() == 0)
        return aPoints;
    const Polygon& rFirst = rPoly[0];
    for (sal_uInt16 i = 0; i < rFirst.GetSize(); ++i)
        aPoints.push_back(rFirst[i]);
    if (rPath.IsClosedObj() && aPoints.size() > 1 && aPoints.front() != aPoints.back())
        aPoints.push_back(aPoints.front());
    if (bMirror)
        std::reverse(aPoints.begin(), aPoints.end());
    return aPoints;
}

/** A point of the outline by its distance from the start, with the direction there. */
struct OutlinePlace
{
    double x = 0, y = 0, dx = 1, dy = 0;
};

std::optional<OutlinePlace> placeOnOutline(const std::vector<Point>& rPoints, double fAt)
{
    for (size_t i = 1; i < rPoints.size(); ++i)
    {
        const double dx = rPoints[i].X() - rPoints[i - 1].X();
        const double dy = rPoints[i].Y() - rPoints[i - 1].Y();
        const double fLen = std::hypot(dx, dy);
        if (fLen <= 0)
            continue;
        if (fAt <= fLen || i + 1 == rPoints.size())
        {
            if (fAt < 0 || fAt > fLen)
                return std::nullopt;
            return OutlinePlace{rPoints[i - 1].X() + dx * fAt / fLen,
                                rPoints[i - 1].Y() + dy * fAt / fLen, dx / fLen, dy / fLen};
        }
        fAt -= fLen;
    }
    return std::nullopt;
}

double outlineLength(const std::vector<Point>& rPoints)
{
    double f = 0;
    for (size_t i = 1; i < rPoints.size(); ++i)
        f += std::hypot(double(rPoints[i].X() - rPoints[i - 1].X()),
                        double(rPoints[i].Y() - rPoints[i - 1].Y()));
    return f;
}

/** The shown text of the paragraphs as one line (a blank between them), in the first
    paragraph's font. */
rtl::OUString formTextLine(OutputDevice& rOut, const QdrObject& rObj,
                           const OutlinerParaObject& rText, const QdrPage* pFieldPage, Font& rFont)
{
    const qdr::LaidText aLaid =
        qdr::LayoutObjectText(rOut, rObj, rText, 0, qdr::NO_LIMIT, pFieldPage);
    rtl::OUStringBuffer aLine;
    for (const qdr::LaidPara& rPara : aLaid.aParas)
    {
        if (&rPara == &aLaid.aParas.front())
            rFont = rPara.aRuns.front().aFont;
        else
            aLine.append(u' ');
        aLine.append(rPara.aText);
    }
    return aLine.makeStringAndClear();
}

// Fontwork: the letters one after another along the outline, each standing on it at the
// distance the attributes give, turned with it or upright; letters that would run off either
// end are left out. The shadow is the same text again, offset, under it.
void paintFormText(OutputDevice& rOut, const QdrPathObj& rPath, const QfxItemSet& rSet,
                   const OutlinerParaObject& rText, const QdrPage* pFieldPage)
{
    const bool bMirror = formItem<XFormTextMirrorItem>(rSet, XATTR_FORMTXTMIRROR).GetValue();
    const std::vector<Point> aPoints = formTextOutline(rPath, bMirror);
    const double fLength = outlineLength(aPoints);
    Font aFont = rOut.GetFont();
    const rtl::OUString aLine = formTextLine(rOut, rPath, rText, pFieldPage, aFont);
    if (fLength <= 0 || aLine.isEmpty())
        return;
    const XFormTextAdjust eAdjust =
        formItem<XFormTextAdjustItem>(rSet, XATTR_FORMTXTADJUST).GetValue();
    const double fStart = formItem<XFormTextStartItem>(rSet, XATTR_FORMTXTSTART).GetValue();
    aFont.SetAlign(ALIGN_BASELINE);
    rOut.SetFont(aFont);
    double fWidth = rOut.GetTextWidth(aLine);
    if (eAdjust == XFT_AUTOSIZE && fWidth > 0)
    {
        // The font grows or shrinks until the text fills the outline after its start.
        const double fScale = std::max(fLength - fStart, 1.0) / fWidth;
        aFont.SetSize(Size(0, std::max(1L, long(aFont.GetSize().Height() * fScale))));
        rOut.SetFont(aFont);
        fWidth = rOut.GetTextWidth(aLine);
    }
    double fAt = fStart;
    if (eAdjust == XFT_RIGHT)
        fAt = fLength - fStart - fWidth;
    else if (eAdjust == XFT_CENTER)
        fAt = (fLength - fWidth) / 2;
    const bool bUpright =
        formItem<XFormTextStyleItem>(rSet, XATTR_FORMTXTSTYLE).GetValue() == XFT_UPRIGHT;
    const double fDist = formItem<XFormTextDistanceItem>(rSet, XATTR_FORMTXTDISTANCE).GetValue();
    const bool bShadow =
        formItem<XFormTextShadowItem>(rSet, XATTR_FORMTXTSHADOW).GetValue() != XFTSHADOW_NONE;
    const Size aShadowOffset(
        formItem<XFormTextShadowXValItem>(rSet, XATTR_FORMTXTSHDWXVAL).GetValue(),
        formItem<XFormTextShadowYValItem>(rSet, XATTR_FORMTXTSHDWYVAL).GetValue());
    const Color aShadowColor =
        formItem<XFormTextShadowColorItem>(rSet, XATTR_FORMTXTSHDWCOLOR).GetColorValue();
    const Color aTextColor =
        aFont.GetColor() == Color(COL_TRANSPARENT) || aFont.GetColor() == Color(COL_AUTO)
            ? Color(COL_BLACK)
            : aFont.GetColor();
    struct Letter
    {
        sal_Int32 nIndex;
        Point aBase;
        short nOrientation;
    };
    std::vector<Letter> aLetters;
    for (sal_Int32 i = 0; i < aLine.getLength(); ++i)
    {
        const double fChar = rOut.GetTextWidth(aLine, i, 1);
        const std::optional<OutlinePlace> oPlace = placeOnOutline(aPoints, fAt + fChar / 2);
        fAt += fChar;
        if (!oPlace)
            continue;
        const OutlinePlace& r = *oPlace;
        // Up from the outline is to the left of its direction.
        const double fUpX = r.dy, fUpY = -r.dx;
        const double fAlongX = bUpright ? 1 : r.dx, fAlongY = bUpright ? 0 : r.dy;
        aLetters.push_back(
            {i,
             Point(long(std::lround(r.x + fUpX * fDist - fAlongX * fChar / 2)),
                   long(std::lround(r.y + fUpY * fDist - fAlongY * fChar / 2))),
             bUpright ? short(0) : short(std::lround(std::atan2(-r.dy, r.dx) * 1800.0 / M_PI))});
    }
    // All of the shadow first, so that no letter's shadow covers its neighbour.
    auto drawLetters = [&](const Color& rColor, const Point& rOffset)
    {
        for (const Letter& rLetter : aLetters)
        {
            Font aLetter = aFont;
            aLetter.SetOrientation(rLetter.nOrientation);
            aLetter.SetColor(rColor);
            rOut.SetFont(aLetter);
            rOut.SetTextColor(rColor);
            rOut.DrawText(rLetter.aBase + rOffset, aLine, rLetter.nIndex, 1);
        }
    };
    if (bShadow)
        drawLetters(aShadowColor, Point(aShadowOffset.Width(), aShadowOffset.Height()));
    drawLetters(aTextColor, Point());
}

bool isFormText(const QdrObject& rObj, const QfxItemSet& rSet)
{
    return formItem<XFormTextStyleItem>(rSet, XATTR_FORMTXTSTYLE).GetValue() != XFT_NONE &&
           rObj.GetOutlinerParaObject() && dynamic_cast<const QdrPathObj*>(&rObj);
}

// A path with its text in its frame, or set along it as fontwork (while it is not edited).
void paintPathObject(OutputDevice& rOut, const QdrPathObj& rPath, const QfxItemSet& rSet,
                     const QdrPaintInfo& rInfo)
{
    if (!isFormText(rPath, rSet) || &rPath == rInfo.pTextEditObj)
    {
        paintPath(rOut, rPath, rSet);
        paintText(rOut, rPath, rPath.GetLogicRect(), rInfo);
        return;
    }
    if (!formItem<XFormTextHideFormItem>(rSet, XATTR_FORMTXTHIDEFORM).GetValue())
        paintPath(rOut, rPath, rSet);
    paintFormText(rOut, rPath, rSet, *rPath.GetOutlinerParaObject(), fieldPageOf(rPath, rInfo));
}

// The extrusion's edges are drawn in the object's line colour.
void setLineColourOf(OutputDevice& rOut, const QfxItemSet& rSet)
{
    const auto* pLine = qdr::ItemOf<XLineStyleItem>(rSet, XATTR_LINESTYLE);
    const auto* pColour = qdr::ItemOf<XLineColorItem>(rSet, XATTR_LINECOLOR);
    if (pLine && pLine->GetValue() != XLINE_NONE && pColour)
        rOut.SetLineColor(pColour->GetColorValue());
    else
        rOut.SetLineColor();
}

// The extrusion body of a custom shape behind its face: the outline pushed back by the depth
// in the direction the projection shows it (parallel: skewed; perspective: towards the eye
// point), tilted by the rotation angles, and the sides facing the viewer between the two,
// each shaded by the first light. Wireframe draws the edges only.
Point extrudedPoint(const qvx::ExtrusionProperties& r, const Point& rCentre, double fX, double fY)
{
    const double fRadX = r.fRotateX * M_PI / 180.0, fRadY = r.fRotateY * M_PI / 180.0;
    // The tilt turns the depth towards the top or bottom and left or right.
    double fBackX = fX - r.fDepth * std::sin(fRadY);
    double fBackY = fY + r.fDepth * std::sin(fRadX);
    if (r.bParallel)
    {
        const double fSkew = r.fDepth * r.fSkewAmount / 100.0, fRad = r.fSkewAngle * M_PI / 180.0;
        fBackX += fSkew * std::cos(fRad);
        fBackY -= fSkew * std::sin(fRad);
    }
    else
    {
        // The back face shrinks towards the point in front of the eye (the file's y goes up).
        const double fScale = r.fViewZ / (r.fViewZ + r.fDepth);
        fBackX = r.fViewX + (fBackX - r.fViewX) * fScale;
        fBackY = -r.fViewY + (fBackY + r.fViewY) * fScale;
    }
    // Values from a file may be anything: far points are drawn at the edge of the plane.
    static constexpr double FAR_AWAY = 1e7;
    auto bounded = [](double f)
    { return std::isfinite(f) ? std::clamp(f, -FAR_AWAY, FAR_AWAY) : 0.0; };
    return Point(rCentre.X() + long(std::lround(bounded(fBackX))),
                 rCentre.Y() + long(std::lround(bounded(fBackY))));
}

Color shaded(const Color& rBase, double fFactor)
{
    auto channel = [fFactor](sal_uInt8 n)
    { return sal_uInt8(std::clamp(std::lround(n * fFactor), 0L, 255L)); };
    return Color(RGB_COLORDATA(channel(rBase.GetRed()), channel(rBase.GetGreen()),
                               channel(rBase.GetBlue())));
}

// The outline is the face's as painted (turned with the shape), the centre its middle. True when
// the body is a wireframe, whose face is not filled either.
bool paintExtrusion(OutputDevice& rOut, const QdrObjCustomShape& rShape, const Polygon& rOutline,
                    const Point& rCentre)
{
    const qvx::ExtrusionProperties r = qvx::GetExtrusion(rShape);
    if (!r.bOn || r.fDepth <= 0.0)
        return false;
    std::vector<Point> aFront;
    for (sal_uInt16 i = 0; i < rOutline.GetSize(); ++i)
        if (aFront.empty() || rOutline[i] != aFront.back())
            aFront.push_back(rOutline[i]);
    if (aFront.size() > 1 && aFront.front() == aFront.back())
        aFront.pop_back();
    if (aFront.size() < 3)
        return false;
    std::vector<Point> aBack;
    for (const Point& p : aFront)
        aBack.push_back(
            extrudedPoint(r, rCentre, double(p.X() - rCentre.X()), double(p.Y() - rCentre.Y())));
    const Color aBase = qvx::GetExtrusionColor(rShape);
    const Color aLine = rOut.GetLineColor();
    const double fLight = std::hypot(r.fLightX, r.fLightY, r.fLightZ);
    const double fLevel = std::clamp(r.fLightLevel, 0.0, 100.0) / 100.0;
    // The outline's turning sense decides which side of an edge is outside.
    double fArea = 0.0;
    for (size_t i = 0; i < aFront.size(); ++i)
    {
        const Point& a = aFront[i];
        const Point& b = aFront[(i + 1) % aFront.size()];
        fArea += double(a.X()) * b.Y() - double(b.X()) * a.Y();
    }
    rOut.Push();
    for (size_t i = 0; i < aFront.size(); ++i)
    {
        const size_t j = (i + 1) % aFront.size();
        const Point& a = aFront[i];
        const Point& b = aFront[j];
        // Outward normal of the edge on the page, and where its side goes.
        double fNx = double(b.Y() - a.Y()), fNy = -double(b.X() - a.X());
        if (fArea < 0.0)
        {
            fNx = -fNx;
            fNy = -fNy;
        }
        const double fDx = double(aBack[i].X() - a.X() + aBack[j].X() - b.X());
        const double fDy = double(aBack[i].Y() - a.Y() + aBack[j].Y() - b.Y());
        if (fNx * fDx + fNy * fDy <= 0.0)
            continue; // a side behind the face
        Polygon aSide(4);
        aSide[0] = a;
        aSide[1] = b;
        aSide[2] = aBack[j];
        aSide[3] = aBack[i];
        if (r.bWireframe)
        {
            rOut.SetFillColor();
            rOut.SetLineColor(aLine);
        }
        else
        {
            const double fLen = std::hypot(fNx, fNy);
            const double fDiffuse =
                fLight > 0.0 && fLen > 0.0
                    ? std::max(0.0, (fNx * r.fLightX - fNy * r.fLightY) / (fLen * fLight))
                    : 0.0;
            const double fMetal = r.bMetal ? 1.4 : 1.0;
            rOut.SetFillColor(shaded(aBase, (0.35 + 0.65 * fDiffuse * fLevel) * fMetal));
            rOut.SetLineColor(aLine);
        }
        rOut.DrawPolygon(aSide);
    }
    rOut.Pop();
    return r.bWireframe;
}

// A segment's fill and line, its solid fill colour shaded as the segment's path asks.
void paintShadedSegment(OutputDevice& rOut, const QfxItemSet& rSet, const qdr::PaintOutline& rPaint,
                        qdr::CustomShapeOutline::Shade eShade)
{
    const auto* pColour = qdr::ItemOf<XColorItem>(rSet, XATTR_FILLCOLOR);
    if (eShade == qdr::CustomShapeOutline::Shade::None || !pColour)
    {
        qdr::PaintFillAndLine(rOut, rSet, rPaint);
        return;
    }
    QfxItemSet aShaded(rSet);
    aShaded.Put(
        XFillColorItem(rtl::OUString(), qdr::ShadedColor(pColour->GetColorValue(), eShade)));
    qdr::PaintFillAndLine(rOut, aShaded, rPaint);
}

// A custom shape as its enhanced geometry draws it, each segment with its own fill and line,
// turned as the object is; an extrusion behind its first polygon.
void paintCustomShape(OutputDevice& rOut, const QdrObjCustomShape& rShape, const Rectangle& rRect,
                      const QfxItemSet& rSet, const Point& rCentre)
{
    const qdr::CustomShapeOutline aOutline = qdr::CustomOutline(rShape, rRect);
    const sal_Int32 nAngle = rShape.GetRotateAngle();
    auto turned = [&](const PolyPolygon& rPolys)
    {
        PolyPolygon aTurned;
        for (sal_uInt16 i = 0; i < rPolys.Count(); ++i)
        {
            Polygon aPoly = rPolys[i];
            qdr::TurnAsObject(rShape, aPoly);
            aTurned.Insert(aPoly);
        }
        return aTurned;
    };
    bool bWireframe = false;
    if (!aOutline.aSegments.empty())
    {
        setLineColourOf(rOut, rSet);
        const PolyPolygon aFirst = turned(PolyPolygon(aOutline.aSegments[0].aPolygons[0]));
        bWireframe = paintExtrusion(rOut, rShape, QdrFlattenPolygon(aFirst[0]), rCentre);
    }
    for (const qdr::CustomShapeOutline::Segment& rSegment : aOutline.aSegments)
    {
        const bool bOpen = std::find(rSegment.aClosed.begin(), rSegment.aClosed.end(), false) !=
                           rSegment.aClosed.end();
        qdr::PaintOutline aPaint{turned(rSegment.aPolygons), true, nAngle,
                                 rSegment.bFilled && !bWireframe};
        aPaint.bStroked = rSegment.bStroked && !bOpen;
        if (nAngle)
        {
            aPaint.aUnturned = rSegment.aPolygons;
            aPaint.aPivot = rRect.TopLeft();
        }
        if (aPaint.bFilled || aPaint.bStroked)
            paintShadedSegment(rOut, rSet, aPaint, rSegment.eShade);
        if (!bOpen || !rSegment.bStroked)
            continue;
        // Open polygons are filled as if closed but stroked open; closed ones in the same
        // segment are stroked through their first point again.
        PolyPolygon aLines;
        for (sal_uInt16 i = 0; i < aPaint.aPolygons.Count(); ++i)
        {
            Polygon aPoly = aPaint.aPolygons[i];
            if (rSegment.aClosed[i] && aPoly.GetSize())
                aPoly.Insert(POLY_APPEND, aPoly[0]);
            aLines.Insert(aPoly);
        }
        qdr::PaintFillAndLine(rOut, rSet, {aLines, false, nAngle});
    }
}

// A turned object: its outline's points and its text turned about the logic rectangle's top left
// corner. Graphics stay upright, in a frame of the object's size about its turned centre.
void paintTurned(OutputDevice& rOut, const QdrObject& rObj, const Rectangle& rRect,
                 const QfxItemSet& rSet, const QdrPaintInfo& rInfo)
{
    const Point aCentre = rObj.GetSnapRect().Center();
    const Rectangle aUpright(
        Point(aCentre.X() - (rRect.GetWidth() - 1) / 2, aCentre.Y() - (rRect.GetHeight() - 1) / 2),
        rRect.GetSize());
    const sal_uInt16 nKind = rObj.GetObjIdentifier();
    if (nKind == OBJ_GRAF)
    {
        if (const auto* pGraf = dynamic_cast<const QdrGrafObj*>(&rObj);
            pGraf && pGraf->GetGraphicType() != GRAPHIC_NONE)
        {
            qdr::PaintAreaShadow(rOut, rSet, {PolyPolygon(Polygon(aUpright)), true, 0});
            rOut.DrawBitmapEx(aUpright.TopLeft(), aUpright.GetSize(),
                              graphicAsPainted(rOut, *pGraf, rSet));
        }
        return;
    }
    if (const auto* pCustom = dynamic_cast<const QdrObjCustomShape*>(&rObj))
    {
        const qdr::ObjectTextLayout aText(rOut, rObj, rRect, rInfo, rObj.GetRotateAngle());
        paintTextShadow(rOut, rObj, aText, rRect, rSet, rObj.GetRotateAngle());
        paintCustomShape(rOut, *pCustom, rRect, rSet, aCentre);
        aText.Paint(rOut);
        return;
    }
    Polygon aOutline;
    const bool bEllipse = qdr::EllipseOutline(rObj, rRect, aOutline);
    if (!bEllipse)
        aOutline = qdr::FrameOutline(rRect, rSet);
    const Polygon aUnturned = aOutline;
    qdr::TurnAsObject(rObj, aOutline);
    const bool bText = qdr::IsTextKind(nKind);
    if (!bEllipse && !bText && nKind != OBJ_RECT && nKind != OBJ_CUSTOMSHAPE &&
        nKind != OBJ_CAPTION)
    {
        // A kind this painter has no drawing for shows where it is.
        rOut.SetFillColor();
        rOut.SetLineColor(Color(COL_GRAY));
        rOut.DrawPolygon(aOutline);
        paintText(rOut, rObj, rRect, rInfo, rObj.GetRotateAngle());
        return;
    }
    const qdr::ObjectTextLayout aText(rOut, rObj, rRect, rInfo, rObj.GetRotateAngle());
    paintTextShadow(rOut, rObj, aText, rRect, rSet, rObj.GetRotateAngle());
    qdr::PaintOutline aTurned{PolyPolygon(aOutline), nKind != OBJ_CARC, rObj.GetRotateAngle()};
    aTurned.aUnturned = PolyPolygon(aUnturned);
    aTurned.aPivot = rRect.TopLeft();
    qdr::PaintFillAndLine(rOut, rSet, aTurned);
    paintCaptionTail(rOut, rObj, rSet);
    aText.Paint(rOut);
}

// An embedded object cannot run here, so it shows its replacement picture, the PNG or JPEG of its
// name in the "ObjectReplacements" folder of its model's object storage, when it has one.
// The decoded picture is kept for the storage and name it came from.
bool paintReplacement(OutputDevice& rOut, const QdrObject& rObj, const Rectangle& rRect)
{
    namespace embed = com::tav::quor::embed;
    namespace orv = com::tav::quor::orv;
    const auto* pOle = dynamic_cast<const QdrOle2Obj*>(&rObj);
    const QdrModel* pModel = rObj.GetModel();
    if (!pOle || pOle->GetPersistName().isEmpty() || !pModel || !pModel->GetPersist())
        return false;
    const rtl::OUString& rName = pOle->GetPersistName();
    QdrOle2Obj::ReplacementCache& rCache = pOle->GetReplacementCache();
    try
    {
        const orv::Reference<embed::XStorage> xStorage = pModel->GetPersist()->getStorage();
        if (!rCache.pBitmap || rCache.xStorage != xStorage || rCache.aName != rName)
        {
            rCache = QdrOle2Obj::ReplacementCache();
            const orv::Reference<embed::XStorage> xFolder =
                qdr::ReplacementFolderWith(xStorage, rName);
            if (!xFolder.is())
                return false;
            const orv::Reference<com::tav::quor::io::XStream> xStream =
                xFolder->openStreamElement(rName, embed::ElementModes::READ);
            const orv::Reference<com::tav::quor::io::XInputStream> xIn =
                xStream.is() ? xStream->getInputStream() : nullptr;
            if (!xIn.is())
                return false;
            std::vector<sal_uInt8> aBytes;
            orv::Sequence<sal_Int8> aChunk;
            while (sal_Int32 n = xIn->readBytes(aChunk, 65536))
                aBytes.insert(aBytes.end(),
                              reinterpret_cast<const sal_uInt8*>(aChunk.getConstArray()),
                              reinterpret_cast<const sal_uInt8*>(aChunk.getConstArray()) + n);
            auto pBitmap = std::make_shared<Bitmap>();
            if (!DecodePNGToBitmap(aBytes.data(), aBytes.size(), *pBitmap) &&
                !DecodeJPEGToBitmap(aBytes.data(), aBytes.size(), *pBitmap))
                return false;
            rCache.xStorage = xStorage;
            rCache.aName = rName;
            rCache.pBitmap = std::move(pBitmap);
        }
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return false;
    }
    rOut.DrawBitmapEx(rRect.TopLeft(), rRect.GetSize(), BitmapEx(*rCache.pBitmap));
    return true;
}

bool isMasterPlaceholder(const QdrObject& rObj)
{
    const sal_uInt16 nKind = rObj.GetObjIdentifier();
    return nKind == OBJ_TITLETEXT || nKind == OBJ_OUTLINETEXT;
}

// The objects of a master page beneath a slide leave out its title and outline placeholders
// and, when the slide has a background of its own, the master's background.
enum class ListRole
{
    Own,
    Master,
    MasterWithoutBackground
};

// A master's objects show on a page only on the layers the page keeps visible of it (a slide
// may hide its master's background and background objects).
void paintList(OutputDevice& rOut, const QdrObjList& rList, const Rectangle& rArea,
               const QdrPaintInfo& rInfo, ListRole eRole, const SetOfByte* pVisibleLayers = nullptr)
{
    const QdrPage* pPage = rList.GetPage();
    for (sal_uInt32 n = 0; n < rList.GetObjCount(); ++n)
    {
        const QdrObject* pObj = rList.GetObj(n);
        if (!pObj || (eRole != ListRole::Own && isMasterPlaceholder(*pObj)))
            continue;
        if (pVisibleLayers && !pVisibleLayers->IsSet(pObj->GetLayer()))
            continue;
        if (eRole == ListRole::MasterWithoutBackground && pPage && pPage->IsBackgroundObj(*pObj))
            continue;
        if (rInfo.aPaintFilter && !rInfo.aPaintFilter(*pObj))
            continue;
        // Wide lines, line ends and shadows reach beyond an object's bound.
        if (!rArea.IsEmpty() && !rArea.IsOver(pObj->GetCurrentBoundRect()) &&
            !rArea.IsOver(qdr::PaintBoundOf(*pObj)))
            continue;
        if (rInfo.aDecoration && eRole == ListRole::Own && pPage &&
            static_cast<const QdrObjList*>(pPage) == &rList)
            rInfo.aDecoration(rOut, *pObj);
        QdrPaintObject(rOut, *pObj, rInfo);
    }
}
} // namespace

// Paints one object as its kind looks: an empty placeholder as its frame and prompt (in editing
// views), groups and scenes through their parts, embedded objects by their replacement picture,
// then fill, line and text; the device's state is as before afterwards.
namespace
{
// A page object shows its page scaled into its frame, centred, with the page's master; a page
// that shows itself through page objects stops at a small depth.
void paintPageObject(OutputDevice& rOut, const QdrPageObj& rObj, const Rectangle& rRect)
{
    static int nDepth = 0;
    const QdrPage* pPage = rObj.GetReferencedPage();
    const Size aPage = pPage ? pPage->GetSize() : Size();
    if (!pPage || nDepth > 2 || aPage.Width() <= 0 || aPage.Height() <= 0 || rRect.IsEmpty())
        return;
    const long nW = rRect.GetWidth();
    const long nH = rRect.GetHeight();
    // The smaller ratio, exact: nW / page width against nH / page height.
    const bool bByWidth = double(nW) * aPage.Height() <= double(nH) * aPage.Width();
    const long nNum = bByWidth ? nW : nH;
    const long nDen = bByWidth ? aPage.Width() : aPage.Height();
    const Size aShown(aPage.Width() * nNum / nDen, aPage.Height() * nNum / nDen);
    const Point aAt(rRect.Left() + (nW - aShown.Width()) / 2,
                    rRect.Top() + (nH - aShown.Height()) / 2);
    rOut.Push();
    rOut.IntersectClipRegion(Rectangle(aAt, aShown));
    MapMode aMap = rOut.GetMapMode();
    const Point aOrigin = aMap.GetOrigin();
    aMap.SetScaleX(aMap.GetScaleX() * Fraction(nNum, nDen));
    aMap.SetScaleY(aMap.GetScaleY() * Fraction(nNum, nDen));
    aMap.SetOrigin(
        Point((aAt.X() + aOrigin.X()) * nDen / nNum, (aAt.Y() + aOrigin.Y()) * nDen / nNum));
    rOut.SetMapMode(aMap);
    ++nDepth;
    QdrPaintInfo aInfo;
    QdrPaintPage(rOut, *pPage, Rectangle(), aInfo);
    --nDepth;
    rOut.Pop();
    rOut.Push();
    rOut.SetFillColor();
    rOut.SetLineColor(Color(COL_BLACK));
    rOut.DrawRect(Rectangle(aAt, aShown));
    rOut.Pop();
}
} // namespace

// One object as its kind draws it: an empty place holder only as an editing view's frame (a
// page preview always shows its page), scenes, groups, paths, measure lines and turned
// objects by their own painters, every other kind by its outline with fill, line, shadow and
// text, in the device's map mode with the device's state restored afterwards.
void QdrPaintObject(OutputDevice& rOut, const QdrObject& rObj, const QdrPaintInfo& rInfo)
{
    const SmoothEdges aSmooth(rOut);
    const Rectangle& rRect = rObj.GetLogicRect();
    // A page preview place holder shows its page: it has no content of its own to wait for.
    const auto* pPageObj = dynamic_cast<const QdrPageObj*>(&rObj);
    if (rObj.IsEmptyPresObj() && &rObj != rInfo.pTextEditObj &&
        !(pPageObj && pPageObj->GetReferencedPage()))
    {
        // An editing view shows where the placeholder is, with its prompt.
        if (rInfo.bEmptyPresObjFrames)
        {
            rOut.Push();
            rOut.SetFillColor();
            rOut.SetLineColor(Color(COL_GRAY));
            rOut.DrawRect(rRect);
            paintText(rOut, rObj, rRect, rInfo);
            rOut.Pop();
        }
        return;
    }
    if (const auto* pScene = dynamic_cast<const E3dScene*>(&rObj))
    {
        pScene->Paint(rOut);
        return;
    }
    if (const QdrObjList* pSub = rObj.GetSubList())
    {
        paintList(rOut, *pSub, Rectangle(), rInfo, ListRole::Own);
        return;
    }
    rOut.Push();
    const QfxItemSet& rSet = rObj.GetMergedItemSet();
    if (const auto* pPath = dynamic_cast<const QdrPathObj*>(&rObj))
    {
        paintPathObject(rOut, *pPath, rSet, rInfo);
        rOut.Pop();
        return;
    }
    if (const auto* pMeasure = dynamic_cast<const QdrMeasureObj*>(&rObj))
    {
        paintMeasure(rOut, *pMeasure, rSet);
        rOut.Pop();
        return;
    }
    if (rObj.GetRotateAngle() != 0)
    {
        paintTurned(rOut, rObj, rRect, rSet, rInfo);
        rOut.Pop();
        return;
    }
    // Laid out once for the shadow beneath and the text on top.
    const qdr::ObjectTextLayout aText(rOut, rObj, rRect, rInfo, 0);
    paintTextShadow(rOut, rObj, aText, rRect, rSet);
    const sal_uInt16 nKind = rObj.GetObjIdentifier();
    switch (nKind)
    {
    case OBJ_CIRC:
    case OBJ_SECT:
    case OBJ_CARC:
    case OBJ_CCUT:
    {
        Polygon aOutline;
        if (!qdr::EllipseOutline(rObj, rRect, aOutline))
            aOutline = qdr::EllipseCurve(rRect, 0, 36000, false);
        qdr::PaintFillAndLine(rOut, rSet, {PolyPolygon(aOutline), nKind != OBJ_CARC, 0});
        break;
    }
    case OBJ_CUSTOMSHAPE:
        if (const auto* pCustom = dynamic_cast<const QdrObjCustomShape*>(&rObj))
            paintCustomShape(rOut, *pCustom, rRect, rSet, rRect.Center());
        break;
    case OBJ_LINE:
    {
        Polygon aLine(2);
        aLine[0] = rRect.TopLeft();
        aLine[1] = rRect.BottomRight();
        qdr::PaintFillAndLine(rOut, rSet, {PolyPolygon(aLine), false, 0});
        break;
    }
    case OBJ_GRAF:
        if (const auto* pGraf = dynamic_cast<const QdrGrafObj*>(&rObj);
            pGraf && pGraf->GetGraphicType() != GRAPHIC_NONE)
        {
            qdr::PaintAreaShadow(rOut, rSet, {PolyPolygon(Polygon(rRect)), true, 0});
            rOut.DrawBitmapEx(rRect.TopLeft(), rRect.GetSize(),
                              graphicAsPainted(rOut, *pGraf, rSet));
        }
        break;
    case OBJ_TEXT:
    case OBJ_TEXTEXT:
    case OBJ_TITLETEXT:
    case OBJ_OUTLINETEXT:
    case OBJ_RECT:
        qdr::PaintFillAndLine(rOut, rSet, {PolyPolygon(qdr::FrameOutline(rRect, rSet)), true, 0});
        break;
    case OBJ_CAPTION:
        qdr::PaintFillAndLine(rOut, rSet, {PolyPolygon(qdr::FrameOutline(rRect, rSet)), true, 0});
        paintCaptionTail(rOut, rObj, rSet);
        break;
    case OBJ_TABLE:
        if (const auto* pTable = dynamic_cast<const qdr::table::QdrTableObj*>(&rObj))
            paintTable(rOut, *pTable, rRect, rSet, rInfo);
        break;
    case OBJ_PAGE:
        if (const auto* pPageObj = dynamic_cast<const QdrPageObj*>(&rObj);
            pPageObj && pPageObj->GetReferencedPage())
        {
            paintPageObject(rOut, *pPageObj, rRect);
            break;
        }
        [[fallthrough]];
    case OBJ_OLE2:
        if (nKind == OBJ_OLE2 && paintReplacement(rOut, rObj, rRect))
            break;
        [[fallthrough]];
    case OBJ_MEDIA:
        // A video shows its first picture, filling the frame.
        if (const auto* pMedia = dynamic_cast<const QdrMediaObj*>(&rObj);
            pMedia && !pMedia->GetPreviewBitmap().IsEmpty())
        {
            rOut.DrawBitmapEx(rRect.TopLeft(), rRect.GetSize(), pMedia->GetPreviewBitmap());
            break;
        }
        [[fallthrough]];
    default:
        // A kind this painter has no drawing for shows where it is.
        rOut.SetFillColor();
        rOut.SetLineColor(Color(COL_GRAY));
        rOut.DrawRect(rRect);
        break;
    }
    aText.Paint(rOut);
    rOut.Pop();
}

void QdrPaintPage(OutputDevice& rOut, const QdrPage& rPage, const Rectangle& rArea,
                  const QdrPaintInfo& rInfo)
{
    const SmoothEdges aSmooth(rOut);
    QdrPaintInfo aInfo = rInfo;
    if (!aInfo.pFieldPage)
        aInfo.pFieldPage = &rPage;
    const QdrObject* pBackground = rPage.GetBackgroundObj();
    if (pBackground && (rArea.IsEmpty() || rArea.IsOver(pBackground->GetCurrentBoundRect())))
        QdrPaintObject(rOut, *pBackground, aInfo);
    if (aInfo.bWithMasterPage && rPage.TRG_HasMasterPage())
    {
        const SetOfByte aVisible = rPage.TRG_GetMasterPageVisibleLayers();
        paintList(rOut, rPage.TRG_GetMasterPage(), rArea, aInfo,
                  pBackground ? ListRole::MasterWithoutBackground : ListRole::Master, &aVisible);
    }
    paintList(rOut, rPage, rArea, aInfo, ListRole::Own);
}
