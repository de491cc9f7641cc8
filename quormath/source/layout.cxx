// Formatting, layout, stretching and painting of the node tree.
#include <format.hxx>
#include <node.hxx>
#include <symbol.hxx>

#include <uitools/colorcfg.hxx>
#include <guikit/lineinfo.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/metric.hxx>
#include <guikit/outdev.hxx>
#include <guikit/outdevstate.hxx>
#include <guikit/virdev.hxx>
#include <basetools/poly.hxx>

#include <algorithm>
#include <cmath>
#include <optional>

using K = QmTokenKind;

namespace
{
// Saves the device's state for measuring and painting and gives it back afterwards.
class QmTmpDevice
{
public:
    // bUseMap100thMm: a guard for measuring, which changes only the font, the text colour and
    // the map mode and gives back just those (cheaper than a full push and pop, which layout
    // would pay for every node); a guard for painting saves all it may touch.
    QmTmpDevice(OutputDevice& rDev, bool bUseMap100thMm) : mrDev(rDev), mbMeasure(bUseMap100thMm)
    {
        // A painting guard leaves the map mode alone, so Paint draws in whatever mode the caller
        // set. This Push is matched by the one Pop in the destructor.
        if (!mbMeasure)
        {
            mrDev.Push(PUSH_LINECOLOR | PUSH_FILLCOLOR | PUSH_FONT | PUSH_TEXTCOLOR | PUSH_MAPMODE);
            return;
        }
        // Layout reckons in 1/100 mm. Only the unit is compared, so a device already in that unit
        // keeps the origin and scale it has.
        if (mrDev.GetMapMode().GetMapUnit() != MAP_100TH_MM)
        {
            maOldMap = mrDev.GetMapMode();
            mbMapChanged = true;
            mrDev.SetMapMode(MapMode(MAP_100TH_MM));
        }
    }
    // Guards nest, because a LayOut that holds one calls the LayOut of its children, which make
    // their own. Each must therefore leave the device as it found it.
    ~QmTmpDevice()
    {
        if (!mbMeasure)
        {
            mrDev.Pop();
            return;
        }
        // One flag stands for both the font and the text colour, since KeepOld takes the two
        // together. maOldFont holds a value only when the flag is set, so it must not be read
        // outside this branch.
        if (mbFontChanged)
        {
            if (!(mrDev.GetFont() == *maOldFont))
                mrDev.SetFont(*maOldFont);
            if (mrDev.GetTextColor() != maOldTextColor)
                mrDev.SetTextColor(maOldTextColor);
        }
        if (mbMapChanged)
            mrDev.SetMapMode(maOldMap);
    }
    // A copy would run the destructor twice, popping or restoring the device state a second time.
    QmTmpDevice(const QmTmpDevice&) = delete;
    QmTmpDevice& operator=(const QmTmpDevice&) = delete;

    void SetFont(const Font& rFont)
    {
        // The automatic colour is resolved before it is compared or set, and the text colour is
        // set after the font, so that the resolved colour is the one left on the device.
        const Color aText = Resolve(rFont.GetColor());
        if (!mbMeasure)
        {
            mrDev.SetFont(rFont);
            mrDev.SetTextColor(aText);
            return;
        }
        // Setting the font the device has would only make it resolve the font again; what the
        // device had is kept only once it changes (most nodes find their font already set).
        if (!(mrDev.GetFont() == rFont))
        {
            // The old state must be taken before SetFont; afterwards the device would report the
            // new font as the one to give back.
            KeepOld();
            mrDev.SetFont(rFont);
        }
        // Tested apart from the font, because equal fonts can still need another text colour, for
        // instance when the device's current colour was not set by a guard.
        if (aText != mrDev.GetTextColor())
        {
            KeepOld();
            mrDev.SetTextColor(aText);
        }
    }
    // Painting guards only.
    void SetLineColor(const Color& r) { mrDev.SetLineColor(Resolve(r)); }
    // A measuring guard would not give the line and fill colours back, as its destructor restores
    // just the font, the text colour and the map mode.
    void SetFillColor(const Color& r) { mrDev.SetFillColor(Resolve(r)); }

private:
    // Only the first call stores anything. A stretch can set two or three fonts through one guard,
    // and a later call must not replace the device's own font with one of these.
    void KeepOld()
    {
        if (mbFontChanged)
            return;
        maOldFont = mrDev.GetFont();
        maOldTextColor = mrDev.GetTextColor();
        mbFontChanged = true;
    }

    // "Automatic": black on paper; on screen the office's font colour, turned white or black
    // when it would vanish on a background as dark or as bright as itself.
    Color Resolve(const Color& r) const
    {
        // An explicit colour passes unchanged, on paper as on screen; the rest of the method deals
        // with the automatic one alone.
        if (r.GetColor() != COL_AUTO)
            return r;
        if (mrDev.GetOutDevType() == OUTDEV_PRINTER)
            return Color(COL_BLACK);
        Color aFont(qvtools::ColorConfig().GetColorValue(qvtools::FONTCOLOR).nColor);
        const Color aBack = mrDev.GetBackground().GetColor();
        // Without a definite background there is nothing to compare with, so the font colour is
        // taken as it is.
        if (aBack.GetColor() == COL_TRANSPARENT || aBack.GetColor() == COL_AUTO)
            return aFont;
        // Only a clash changes the colour: dark on dark gives white, bright on bright black. A
        // dark font colour on a bright background falls through both tests and stays.
        if (aFont.IsDark() && aBack.IsDark())
            return Color(COL_WHITE);
        if (aFont.IsBright() && aBack.IsBright())
            return Color(COL_BLACK);
        return aFont;
    }

    OutputDevice& mrDev;
    const bool mbMeasure;
    // Empty until KeepOld runs, so a guard that finds its font already set copies no font at all.
    std::optional<Font> maOldFont;
    Color maOldTextColor;
    MapMode maOldMap;
    bool mbFontChanged = false;
    bool mbMapChanged = false;
};

// Tells BuildFromText which texts in a symbol font keep the full line-height box; the others there
// shrink to their ink. The first UTF-16 unit alone decides, and an empty text is no math letter.
bool isMathAlphaText(const rtl::OUString& rText)
{
    if (rText.isEmpty())
        return false;
    const sal_Unicode c = rText[0];
    // Both ends of the range belong to it.
    if (c >= 0xE0AC && c <= 0xE0D4)
        return true;
    switch (c)
    {
    case 0x2135:
    case 0x2111:
    case 0x211C:
    case 0x2118:
    case 0xE070:
    case 0x2205:
    case 0x2113:
    case 0xE0D6:
    case 0x2107:
    case 0x2127:
    case 0x210A:
    case 0x210F:
    case 0x019B:
    case 0x2115:
    case 0x2124:
    case 0x211A:
    case 0x211D:
    case 0x2102:
    case 0x2373:
    case 0xE0A5:
    case 0x2112:
    case 0x2130:
    case 0x2131:
        return true;
    default:
        return false;
    }
}

// Ink is measured on a device of its own, so that the formula's device keeps its font (and the
// font resolved) from one node to the next. Lengths depend only on the map mode and the metric
// mode, which the measuring device takes over.
OutputDevice& inkDevice(const OutputDevice& rLike)
{
    // One device per thread, made at the first call and kept until the thread ends, so the
    // returned reference outlives the call and no lock is needed. Its output is switched off
    // because it only measures.
    thread_local std::unique_ptr<VirtualDevice> pDevice;
    if (!pDevice)
    {
        pDevice = std::make_unique<VirtualDevice>();
        pDevice->EnableOutput(false);
    }
    // The whole map mode is compared here, not just its unit, since origin and scale must agree
    // too. Setting it only on a difference lets the device keep its resolved font between calls.
    if (!(pDevice->GetMapMode() == rLike.GetMapMode()))
        pDevice->SetMapMode(rLike.GetMapMode());
    if (pDevice->IsFixedMetric() != rLike.IsFixedMetric())
        pDevice->EnableFixedMetric(rLike.IsFixedMetric());
    return *pDevice;
}

// Ink bounds of a text relative to the top left of its box; nWidth, nHeight and nAscent are the
// text's advance width, line height and the font's ascent on rDev.
Rectangle glyphBounds(OutputDevice& rDev, const rtl::OUString& rText, long nWidth, long nHeight,
                      long nAscent)
{
    // The empty rectangle tells BuildFromText that there is no ink; it then leaves the italic
    // spaces alone and takes the box's own top and bottom as the glyph's.
    if (rText.isEmpty())
        return Rectangle();
    // Printer text is measured on the default device. That one is shared, so its state is pushed
    // and popped below, whereas the thread's own ink device may keep what is set on it.
    OutputDevice* pMeasure =
        rDev.GetOutDevType() == OUTDEV_PRINTER ? OutputDevice::GetDefaultDevice() : &rDev;
    const bool bOwnDevice = pMeasure == &rDev;
    const Font& rFont = rDev.GetFont();
    // f is the smallest power of two that brings the font height down to 2000 or less. A height of
    // 5000 gives 4, as 1 * 2000 and 2 * 2000 are both too small, and the text is measured at 1250.
    // Heights up to 2000 keep f at 1.
    long f = 1;
    while (f * 2000 < rFont.GetSize().Height())
        f *= 2;
    if (bOwnDevice && f == 1)
    {
        // At its own size the ink is that of the device's own font: measure there, without
        // changing its font, and take the top of the box as the reference line.
        Rectangle aBounds;
        // If the ink can't be had, the full box stands in for it, so the text is still laid out.
        if (!rDev.GetTextBoundRect(aBounds, rText))
            return Rectangle(Point(0, 0), Size(nWidth, nHeight));
        // The bounds are relative to the font's reference line and must be moved to the top of the
        // box. With baseline alignment and an ascent of 800, ink from -700 to 10 becomes 100 to
        // 810. A font aligned to its top needs no move, one aligned to its bottom moves by the
        // line height.
        long nY = nAscent;
        if (rFont.GetAlign() == ALIGN_TOP)
            nY = 0;
        else if (rFont.GetAlign() == ALIGN_BOTTOM)
            nY = nHeight;
        aBounds.Move(0, nY);
        return aBounds;
    }
    if (bOwnDevice)
        pMeasure = &inkDevice(rDev);
    // The copy is aligned to the top, so the bounds are counted from the top of the measured box
    // and need only the ascent correction at the end. A width of 0 stays 0 after the division.
    Font aFont(rFont);
    aFont.SetAlign(ALIGN_TOP);
    aFont.SetSize(Size(aFont.GetSize().Width() / f, aFont.GetSize().Height() / f));
    // The measuring device of our own needs no restoring; it keeps the last font measured.
    if (!bOwnDevice)
    {
        pMeasure->Push(PUSH_FONT | PUSH_MAPMODE);
        pMeasure->SetMapMode(rDev.GetMapMode());
    }
    // The ink device still holds the font of the previous call, so an equal one is not set again.
    // The default device has just been pushed and holds a foreign font, so it is set without a
    // test.
    if (!bOwnDevice || !(pMeasure->GetFont() == aFont))
        pMeasure->SetFont(aFont);
    Rectangle aResult(Point(0, 0), Size(nWidth, nHeight));
    Rectangle aBounds;
    if (pMeasure->GetTextBoundRect(aBounds, rText))
    {
        // Scaled back to the real size, which makes the edges multiples of f; for large fonts the
        // ink is that much coarser.
        aResult = Rectangle(aBounds.Left() * f, aBounds.Top() * f, aBounds.Right() * f,
                            aBounds.Bottom() * f);
        if (!bOwnDevice)
        {
            // The default device may run the text wider or narrower than the printer, so the right
            // edge is scaled by the ratio of the two widths. With f at 1, a printer width of 1050
            // against 1000 here moves a right edge of 980 to 1029. A measured width of 0 would
            // divide by zero and is left out.
            const long nWidth2 = pMeasure->GetTextWidth(rText);
            if (nWidth2 != 0 && nWidth2 != nWidth)
                aResult = Rectangle(aResult.Left(), aResult.Top(),
                                    aResult.Right() * nWidth / (nWidth2 * f), aResult.Bottom());
        }
    }
    // The ascent has to be read before Pop, which gives the default device its former font back.
    const long nMeasureAscent = pMeasure->GetFontMetric().GetAscent();
    if (!bOwnDevice)
        pMeasure->Pop();
    // Brings the two baselines together: an ascent of 900 on rDev against a measured 880 moves the
    // ink down by 20.
    const long nDy = nAscent - nMeasureAscent * f;
    return Rectangle(aResult.Left(), aResult.Top() + nDy, aResult.Right(), aResult.Bottom() + nDy);
}

// Multiplies before it divides and drops the fraction: 10 percent of 423 is 42. Dividing first
// would lose up to 99 units of n.
long pct(long n, sal_uInt16 nPercent)
{
    return n * long(nPercent) / 100;
}

// The tallest a stretched glyph or line grows, 1/100 mm (two metres). Scaled brackets and roots
// add a share of their body at every level of nesting, so their height grows geometrically: a
// hundred levels would overflow the 32-bit coordinates of the layout.
long boundedStretch(long nHeight)
{
    // Only the upper side is bounded; smaller values pass unchanged. QmMathSymbolNode applies the
    // bound twice, to the height asked for and again to the corrected font height, which can be
    // larger.
    constexpr long MAX_STRETCHED_HEIGHT = 200000;
    return std::min(nHeight, MAX_STRETCHED_HEIGHT);
}

Fraction pctFraction(sal_uInt16 nPercent)
{
    // Kept as a ratio instead of being rounded like pct, because font sizes are multiplied by it,
    // often several times over in nested scripts.
    return Fraction(nPercent, 100);
}

long faceHeight(const QmNode& r)
{
    return r.GetFont().GetSize().Height();
}
} // namespace

// ---- QmRect::BuildFromText ----------------------------------------------------------------

// The rectangle is the text's advance width by the font's line height, its reference lines from
// the font's ascent and height; the glyphs' own bounds give the italic spaces and the attribute
// fences. On a printer whose font reports no leading the top takes the screen font's leading.
// Symbol-font texts that are not math letters shrink to their glyphs.
QmRect QmRect::BuildFromText(OutputDevice& rDev, const QmFormat* pFormat,
                             const rtl::OUString& rText, sal_uInt16 nBorder)
{
    // Measures with the font and map mode that rDev has now, so the caller must have set both; the
    // layout methods do so through a QmTmpDevice.
    QmRect r;
    r.mnWidth = sal_Int32(rDev.GetTextWidth(rText));
    r.mnHeight = sal_Int32(rDev.GetTextHeight());
    const FontMetric aMetric = rDev.GetFontMetric();
    const bool bSymbol = aMetric.GetName().equalsIgnoreAsciiCaseAscii("QuorSymbol") ||
                         aMetric.GetName().equalsIgnoreAsciiCaseAscii("LumivexSymbol");
    // Operators and other signs of a symbol font shrink to their ink below, while math letters
    // keep the line box and so line up like ordinary letters.
    const bool bSmaller = bSymbol && !isMathAlphaText(rText);
    const long nFontHeight = rDev.GetFont().GetSize().Height();

    r.mnBorderWidth = nBorder;
    r.mbHasAlignInfo = true;
    r.mbHasBaseline = true;
    r.mnBaseline = sal_Int32(aMetric.GetAscent());
    // The reference lines are counted up from the baseline as shares of the font height. With an
    // ascent of 900 and a height of 1000 the top line is at 150, the middle at 614 and the bottom
    // on the baseline at 900.
    r.mnAlignTop = r.mnBaseline - sal_Int32(nFontHeight * 750 / 1000);
    r.mnAlignMid = r.mnBaseline - sal_Int32(nFontHeight * 121 / 422);
    r.mnAlignBottom = r.mnBaseline;

    if (aMetric.GetIntLeading() < 5 && rDev.GetOutDevType() == OUTDEV_PRINTER)
    {
        // The default device is shared, so its font and map mode are pushed before they are
        // borrowed for this one question.
        OutputDevice* pDefault = OutputDevice::GetDefaultDevice();
        pDefault->Push(PUSH_FONT | PUSH_MAPMODE);
        pDefault->SetMapMode(rDev.GetMapMode());
        pDefault->SetFont(rDev.GetFont());
        long nLeading = pDefault->GetFontMetric().GetIntLeading();
        pDefault->Pop();
        // If the screen font has no leading either, a share of the font height serves: 430 gives
        // 80. The top edge then rises by the leading while the baseline and alignment lines stay
        // where they were set.
        if (nLeading == 0)
            nLeading = nFontHeight * 8 / 43;
        r.SetTop(r.GetTop() - sal_Int32(nLeading));
    }

    const Rectangle aGlyph = glyphBounds(rDev, rText, r.mnWidth, r.mnHeight, aMetric.GetAscent());
    sal_Int32 nGlyphTop = r.GetTop(), nGlyphBottom = r.GetBottom();
    if (!aGlyph.IsEmpty())
    {
        // The italic spaces say how far the ink, with its border, sticks out of the advance box on
        // either side. With the box's left edge at 0 and no border, ink that begins at -30 gives a
        // left space of 30, and ink that begins at 20 gives -20.
        r.mnItalicLeftSpace = r.GetLeft() - sal_Int32(aGlyph.Left()) + nBorder;
        r.mnItalicRightSpace = sal_Int32(aGlyph.Right()) - r.GetRight() + nBorder;
        nGlyphTop = sal_Int32(aGlyph.Top());
        nGlyphBottom = sal_Int32(aGlyph.Bottom());
    }
    // Ink that ends inside the box would give a negative space and pull neighbours into the text's
    // advance width, so it counts as 0. A shrinking symbol keeps the negative value, which draws
    // its edges in to the ink.
    if (r.mnItalicLeftSpace < 0 && !bSmaller)
        r.mnItalicLeftSpace = 0;
    if (r.mnItalicRightSpace < 0 && !bSmaller)
        r.mnItalicRightSpace = 0;

    // The stretch methods pass no format, as they read only a width or a height from the result;
    // the ornament distance then counts as 0.
    const long nDist = pFormat ? pct(nFontHeight, pFormat->GetDistance(DIS_ORNAMENTSIZE)) : 0;
    // The upper fence is where an attribute such as an accent may come down to. With ink from 200,
    // no border and an ornament distance of 50 it lies at 149.
    r.mnHiAttrFence = nGlyphTop - 1 - nBorder - sal_Int32(nDist);
    r.mnLoAttrFence = r.mnAlignBottom;
    r.mnGlyphTop = nGlyphTop - nBorder;
    r.mnGlyphBottom = nGlyphBottom + nBorder;

    // Shrinking must come before the two fence tests below, so that the fences are held within the
    // final box and not the line box it replaces.
    if (bSmaller)
    {
        r.SetTop(r.mnGlyphTop);
        r.SetBottom(r.mnGlyphBottom);
    }
    if (r.mnHiAttrFence < r.GetTop())
        r.mnHiAttrFence = r.GetTop();
    if (r.mnLoAttrFence > r.GetBottom())
        r.mnLoAttrFence = r.GetBottom();
    return r;
}

void QmNode::BuildRectFromText(OutputDevice& rDev, const QmFormat* pFormat,
                               const rtl::OUString& rText, sal_uInt16 nBorder)
{
    // The cast assigns the rectangle part alone; the node's face, token, flags and children stay.
    // The layout methods use the same form to take over a child's rectangle.
    static_cast<QmRect&>(*this) = QmRect::BuildFromText(rDev, pFormat, rText, nBorder);
}

// ---- node-wide operations -------------------------------------------------------------------

void QmNode::ApplyColor(const Color& rColor)
{
    QmVisitSubtree(this,
                   [&](QmNode& r)
                   {
                       // Nodes that carry the Color flag keep their own colour, as placeholders
                       // and error marks do. The flags are set by ApplyFormat, so a colour applied
                       // before it would be lost with the rest of the face.
                       if (!(r.mnFlags & QmNodeFlag::Color))
                           r.maFace.SetColor(rColor);
                   });
}

void QmNode::ApplyFace(const QmFace& rFace)
{
    QmVisitSubtree(this,
                   [&](QmNode& r)
                   {
                       // The whole face is replaced, size and colour included, not just the
                       // family. Nodes with the Font flag are passed over.
                       if (!(r.mnFlags & QmNodeFlag::Font))
                           r.maFace = rFace;
                   });
}

void QmNode::ApplyFontSize(const QmSizeValue& rValue, QmSizeMode eMode)
{
    QmVisitSubtree(this, [&](QmNode& r) { r.ApplyOwnFontSize(rValue, eMode); });
}

void QmNode::ApplyOwnFontSize(const QmSizeValue& rValue, QmSizeMode eMode)
{
    // An error mark sets the Size flag and so keeps its size inside a size command.
    if (!(mnFlags & QmNodeFlag::Size))
    {
        const double fHeight = double(maFace.GetSize().Height());
        // The numerator is capped before it is cast to long for the conversion from points, since
        // a huge number typed in the formula would overflow it. A denominator of zero or less
        // counts as 1.
        const double fNum = std::min(double(rValue.num), 1e7),
                     fDen = double(rValue.den > 0 ? rValue.den : 1);
        // The value in 1/100 mm: the numerator converted from points, the denominator kept.
        const double fValue = double(QmPtsTo100thMm(long(fNum))) / fDen;
        double fNew = fHeight;
        switch (eMode)
        {
        case QmSizeMode::Absolute:
            fNew = fValue;
            break;
        case QmSizeMode::Plus:
            fNew = fHeight + fValue;
            break;
        case QmSizeMode::Minus:
            fNew = fHeight - fValue;
            break;
        case QmSizeMode::Multiply:
            // Multiply and divide use the bare ratio, not the value converted from points: a
            // height of 400 times 3/2 is 600, and 400 divided by 2/1 is 200.
            fNew = fHeight * fNum / fDen;
            break;
        case QmSizeMode::Divide:
            // Dividing by zero leaves the height as it was.
            if (fNum != 0)
                fNew = fHeight * fDen / fNum;
            break;
        }
        // The result stays within 128 points either way. Minus can take it below zero, hence the
        // lower bound. The width is set to 0 along with the new height, which drops any width the
        // face had.
        const double fMax = double(QmPtsTo100thMm(128));
        fNew = std::clamp(fNew, -fMax, fMax);
        maFace.SetSize(Size(0, long(fNew)));
    }
}

void QmNode::ScaleFontSize(const Fraction& rFrac)
{
    // No flag is looked at, so even nodes with a fixed size are scaled. The factor is multiplied
    // into the face, so every call adds to the ones before; ApplyFormat must renew the faces
    // before a formula is laid out again.
    QmVisitSubtree(this, [&](QmNode& r) { r.maFace *= rFrac; });
}

// ---- formatting ---------------------------------------------------------------------------

void QmNode::ApplyFormat(const QmFormat& rFormat, const QmSymSetManager* pSymbols)
{
    // An operator chain below is formatted link by link (the links do not override this).
    QmNode* pNode = this;
    // The chain is followed in a loop so that a sum of thousands of terms does not recurse once
    // per term. The reference r stays on the current link while pNode already names the next.
    while (pNode)
    {
        QmNode& r = *pNode;
        // What an earlier pass left behind is cleared here: phantom state, flags, attributes and
        // the scaled face. The overrides call this method first and put their own values on top,
        // as it would wipe them otherwise.
        r.mbPhantom = false;
        r.mnFlags = 0;
        r.mnAttributes = 0;
        r.meHorAlign = rFormat.GetHorAlign();
        r.maFace = rFormat.GetFont(FNT_MATH);
        r.maFace.SetWeight(WEIGHT_NORMAL);
        r.maFace.SetItalic(ITALIC_NONE);
        pNode = nullptr;
        for (sal_uInt16 i = 0; i < r.ChildCount(); ++i)
            if (QmNode* p = r.ChildAt(i))
            {
                // A chain grows through its first operand, so just that child can be the next
                // link; the other children are formatted by recursion.
                if (i == 0 && QmIsChainLink(p))
                    pNode = p;
                else
                    p->ApplyFormat(rFormat, pSymbols);
            }
    }
}

void QmNode::ApplyAttributes()
{
    // Weight and slant are overwritten from the attribute bits. A face that is bold or italic by
    // itself must have had that copied into the bits by ApplyFormat, or it loses it here.
    maFace.SetWeight((mnAttributes & QmAttrib::Bold) ? WEIGHT_BOLD : WEIGHT_NORMAL);
    maFace.SetItalic((mnAttributes & QmAttrib::Italic) ? ITALIC_NORMAL : ITALIC_NONE);
}

void QmLineNode::ApplyFormat(const QmFormat& rFormat, const QmSymSetManager* pSymbols)
{
    QmNode::ApplyFormat(rFormat, pSymbols);
    maFace = rFormat.GetFont(FNT_VARIABLE);
    SetFlags(QmNodeFlag::Font);
}

void QmBlankNode::ApplyFormat(const QmFormat& rFormat, const QmSymSetManager* pSymbols)
{
    QmNode::ApplyFormat(rFormat, pSymbols);
    maFace = rFormat.GetFont(FNT_VARIABLE);
    SetFlags(QmNodeFlag::Font | QmNodeFlag::Bold | QmNodeFlag::Italic);
}

void QmFontNode::ApplyFormat(const QmFormat& rFormat, const QmSymSetManager* pSymbols)
{
    QmNode::ApplyFormat(rFormat, pSymbols);
    // 0xFFFF means that the token names no font, as with bold, colour or size commands; the face
    // then stays the one the base method gave.
    sal_uInt16 nFont = 0xFFFF;
    switch (maToken.kind)
    {
    case K::Fixed:
        nFont = FNT_FIXED;
        break;
    case K::Sans:
        nFont = FNT_SANS;
        break;
    case K::Serif:
        nFont = FNT_SERIF;
        break;
    default:
        break;
    }
    if (nFont != 0xFFFF)
    {
        // The face is spread after the children have been formatted, since their ApplyFormat would
        // reset it. This node has no Font flag yet, but it already holds the same face.
        maFace = rFormat.GetFont(nFont);
        ApplyFace(maFace);
    }
    SetFlags(QmNodeFlag::Font);
}

void QmTextNode::ApplyFormat(const QmFormat& rFormat, const QmSymSetManager* pSymbols)
{
    QmNode::ApplyFormat(rFormat, pSymbols);
    switch (meKind)
    {
    case QmNodeKind::Text:
        if (maToken.kind == K::Text)
            SetHorizontalAlignment(QmRectHorAlign::Left, true);
        maText = maToken.text;
        maFace = rFormat.GetFont(mnFontIndex);
        // The face's own slant and weight go into the attribute bits, from which ApplyAttributes
        // rebuilds the face during layout.
        if (IsItalic(maFace))
            mnAttributes |= QmAttrib::Italic;
        if (IsBold(maFace))
            mnAttributes |= QmAttrib::Bold;
        // A lone colon stays upright even in an italic font.
        if (maToken.text == u":")
            mnAttributes &= ~QmAttrib::Italic;
        break;
    case QmNodeKind::Special:
    case QmNodeKind::GlyphSpecial:
    {
        // Without a symbol manager, or with a name it does not know, the name itself is shown as
        // text in the variable font, so the user still sees what was typed.
        const QmSymbolDef* pSym = pSymbols ? pSymbols->SymbolByName(maToken.text) : nullptr;
        if (pSym)
        {
            maText = rtl::OUString(pSym->GetCharacter());
            maFace = pSym->GetFace();
        }
        else
        {
            maText = maToken.text;
            maFace = rFormat.GetFont(FNT_VARIABLE);
        }
        // The height comes from the variable font in either case, so a symbol with a face of its
        // own matches the letters around it; the width of that face is kept.
        maFace.SetSize(
            Size(maFace.GetSize().Width(), rFormat.GetFont(FNT_VARIABLE).GetSize().Height()));
        if (IsItalic(maFace))
            AddFontAttribute(QmAttrib::Italic);
        if (IsBold(maFace))
            AddFontAttribute(QmAttrib::Bold);
        SetFlags(QmNodeFlag::Font);
        break;
    }
    case QmNodeKind::MathSymbol:
    case QmNodeKind::RootSymbol:
        maFace = rFormat.GetFont(FNT_MATH);
        // The glyph comes from the math font but takes the height of the variable font, so that
        // signs and letters start from the same size before LayOut scales them.
        maFace.SetSize(
            Size(maFace.GetSize().Width(), rFormat.GetFont(FNT_VARIABLE).GetSize().Height()));
        SetFlags(QmNodeFlag::Font | QmNodeFlag::Italic);
        break;
    case QmNodeKind::Place:
        // The Color flag keeps this colour when a colour command encloses the placeholder.
        maFace.SetColor(Color(0x80, 0x80, 0x80));
        SetFlags(QmNodeFlag::Font | QmNodeFlag::Italic | QmNodeFlag::Color);
        break;
    case QmNodeKind::Error:
        maFace.SetColor(Color(0x80, 0x00, 0x00));
        // With these flags neither a font, a size nor a colour command around the error mark
        // changes its look.
        SetFlags(QmNodeFlag::Font | QmNodeFlag::Size | QmNodeFlag::Bold | QmNodeFlag::Italic |
                 QmNodeFlag::Color | QmNodeFlag::Visible);
        break;
    default:
        break;
    }
}

// ---- leaves -------------------------------------------------------------------------------

void QmNode::LayOut(OutputDevice&, const QmFormat&) {}

void QmTextNode::LayOut(OutputDevice& rDev, const QmFormat& rFormat)
{
    // The relative size is multiplied into the face below, so a second layout without a fresh
    // ApplyFormat would scale the text again. Placeholders and error marks are not scaled here.
    ApplyAttributes();
    const bool bSymbol = meKind == QmNodeKind::MathSymbol || meKind == QmNodeKind::RootSymbol ||
                         meKind == QmNodeKind::Place || meKind == QmNodeKind::Error;
    if (meKind == QmNodeKind::MathSymbol || meKind == QmNodeKind::RootSymbol)
        maFace *= pctFraction(rFormat.GetRelSize(SIZ_TEXT));
    else if (!bSymbol)
        maFace *=
            pctFraction(rFormat.GetRelSize(mnFontIndex == FNT_FUNCTION ? SIZ_FUNCTION : SIZ_TEXT));
    // An empty sign, such as the missing side of a bracket pair, takes no room: it gets an empty
    // rectangle and is not measured. Paint has the same test and draws nothing for it.
    if ((meKind == QmNodeKind::MathSymbol || meKind == QmNodeKind::RootSymbol) &&
        (maText.isEmpty() || maText[0] == 0))
    {
        static_cast<QmRect&>(*this) = QmRect();
        return;
    }
    QmTmpDevice aTmp(rDev, true);
    aTmp.SetFont(maFace);
    BuildRectFromText(rDev, &rFormat, maText,
                      sal_uInt16(std::clamp<long>(maFace.GetBorderWidth(), 0, 0xFFFF)));
    // The normal rectangle is built first, because the glyph rectangle is derived from it.
    if (meKind == QmNodeKind::GlyphSpecial)
        static_cast<QmRect&>(*this) = AsGlyphRect();
}

void QmBlankNode::LayOut(OutputDevice& rDev, const QmFormat& rFormat)
{
    // The space is measured only for its height and reference lines; its width is replaced by a
    // tenth of the font height for each unit of mnCount. A height of 423 and a count of 4 give 42
    // * 4 = 168, as the division comes first.
    ApplyAttributes();
    QmTmpDevice aTmp(rDev, true);
    aTmp.SetFont(maFace);
    BuildRectFromText(rDev, &rFormat, rtl::OUString(u" "),
                      sal_uInt16(std::clamp<long>(maFace.GetBorderWidth(), 0, 0xFFFF)));
    SetItalicSpaces(0, 0);
    mnWidth = sal_Int32(faceHeight(*this) / 10 * mnCount);
}

void QmRectangleNode::LayOut(OutputDevice&, const QmFormat&)
{
    // A size of 0 means that none was asked for, and the font height then supplies it: a height of
    // 300 gives a bar 100 wide and 10 thick. The border is added above and below the thickness,
    // and Paint takes it off again.
    const long h = faceHeight(*this);
    const long nWidth = mnReqWidth ? mnReqWidth : h / 3;
    const long nHeight = (mnReqHeight ? mnReqHeight : h / 30) + 2 * maFace.GetBorderWidth();
    static_cast<QmRect&>(*this) = QmRect(sal_Int32(nWidth), sal_Int32(nHeight));
}

void QmRectangleNode::StretchToWidth(OutputDevice&, long nWidth)
{
    // Only notes the wish. The rectangle changes with the next LayOut, so a stretch has to come
    // before it.
    mnReqWidth = sal_Int32(nWidth);
}

void QmRectangleNode::StretchToHeight(OutputDevice&, long nHeight)
{
    maFace.SetBorderWidth(maFace.GetBorderWidth());
    mnReqHeight = sal_Int32(boundedStretch(nHeight));
}

void QmPolyLineNode::LayOut(OutputDevice&, const QmFormat& rFormat)
{
    const long b = maFace.GetBorderWidth();
    const sal_Int32 W = mnReqWidth, H = mnReqHeight;
    // The points are relative to the node's own box and inset by the border. With y growing
    // downwards, the backslash runs from the top left to the bottom right, the other line from the
    // bottom left to the top right.
    if (maToken.kind == K::WideBackslash)
    {
        maPoints[0] = {sal_Int32(b), sal_Int32(b)};
        maPoints[1] = {sal_Int32(W - b), sal_Int32(H - b)};
    }
    else
    {
        maPoints[0] = {sal_Int32(b), sal_Int32(H - b)};
        maPoints[1] = {sal_Int32(W - b), sal_Int32(b)};
    }
    // The border is counted on both sides of the stroke, and Paint subtracts it again.
    // QmBinDiagonalNode reads this width before it stretches the line.
    mnLineWidth = sal_Int32(pct(faceHeight(*this), rFormat.GetDistance(DIS_STROKEWIDTH)) + 2 * b);
    static_cast<QmRect&>(*this) = QmRect(W, H);
}

void QmPolyLineNode::StretchToWidth(OutputDevice&, long nWidth)
{
    mnReqWidth = sal_Int32(nWidth);
}

void QmPolyLineNode::StretchToHeight(OutputDevice&, long nHeight)
{
    maFace.SetBorderWidth(maFace.GetBorderWidth());
    mnReqHeight = sal_Int32(boundedStretch(nHeight));
}

// A font's width is not the width of its ink, so the stretch takes two steps: ask for nWidth,
// measure the result, then correct by the ratio. Asked for 1000 and measured at 800, the font is
// set to 1250. Only the face changes, so LayOut must follow.
void QmMathSymbolNode::StretchToWidth(OutputDevice& rDev, long nWidth)
{
    QmTmpDevice aTmp(rDev, true);
    maFace.SetSize(Size(nWidth, maFace.GetSize().Height()));
    aTmp.SetFont(maFace);
    const long W =
        std::max<long>(1, QmRect::BuildFromText(rDev, nullptr, maText, 0).GetItalicWidth());
    maFace.SetSize(Size(nWidth * nWidth / W, maFace.GetSize().Height()));
}

void QmMathSymbolNode::StretchToHeight(OutputDevice& rDev, long nHeight)
{
    nHeight = boundedStretch(nHeight);
    QmTmpDevice aTmp(rDev, true);
    // Taken from the height before the stretch, so it must come before the new size is set: a
    // height of 400 gives a border of 20 however tall the bracket becomes.
    maFace.SetBorderWidth(maFace.GetSize().Height() / 20);
    // A font width of 0 leaves the width to follow the height, and a tall bracket would grow broad
    // as well. The width the font has now is therefore read from the device and fixed.
    if (maFace.GetSize().Width() == 0)
    {
        aTmp.SetFont(maFace);
        maFace.SetSize(Size(rDev.GetFontMetric().GetSize().Width(), maFace.GetSize().Height()));
    }
    maFace.SetSize(Size(maFace.GetSize().Width(), nHeight));
    aTmp.SetFont(maFace);
    // The same correction as for the width: 1200 asked for and 1500 measured gives a font height
    // of 960. The lower limit of 1 guards the division against a glyph without height.
    const long H = std::max<long>(1, QmRect::BuildFromText(rDev, nullptr, maText, 0).GetHeight());
    maFace.SetSize(Size(maFace.GetSize().Width(), boundedStretch(nHeight * nHeight / H)));
}

void QmRootSymbolNode::StretchToHeight(OutputDevice& rDev, long nHeight)
{
    // The root sign gets a tenth more than asked, so 1000 becomes 1100 before the common bound is
    // applied.
    QmMathSymbolNode::StretchToHeight(rDev, nHeight + nHeight / 10);
}

// ---- inner nodes --------------------------------------------------------------------------

void QmStructureNode::LayOut(OutputDevice& rDev, const QmFormat& rFormat)
{
    // Lays the children out but neither places them nor sets a rectangle of its own. The other
    // inner nodes fall back on it when a child they need is absent.
    for (QmNodePtr& p : maChildren)
        if (p)
            p->LayOut(rDev, rFormat);
}

void QmLineNode::LayOut(OutputDevice& rDev, const QmFormat& rFormat)
{
    for (QmNodePtr& p : maChildren)
        if (p)
            p->LayOut(rDev, rFormat);
    {
        // The letter gives the line its height and baseline from its own face, so an empty line
        // still takes up its height. The block ends the guard before the children are placed.
        QmTmpDevice aTmp(rDev, true);
        aTmp.SetFont(maFace);
        BuildRectFromText(rDev, &rFormat, rtl::OUString(u"a"),
                          sal_uInt16(std::clamp<long>(maFace.GetBorderWidth(), 0, 0xFFFF)));
    }
    // The letter's width is dropped for a start of 1, from which the children are strung to the
    // right. Each of them, the first included, is set off by the gap.
    mnWidth = 1;
    SetItalicSpaces(0, 0);
    const long nGap = pct(faceHeight(*this), rFormat.GetDistance(DIS_HORIZONTAL));
    for (QmNodePtr& p : maChildren)
    {
        if (!p)
            continue;
        QmPoint aPos =
            p->AlignTo(*this, QmRectPos::Right, QmRectHorAlign::Center, QmRectVerAlign::Baseline);
        aPos.x += sal_Int32(nGap);
        p->MoveTo(aPos);
        ExtendBy(*p, QmRectCopyMode::Xor);
    }
}

void QmExpressionNode::LayOut(OutputDevice& rDev, const QmFormat& rFormat)
{
    QmLineNode::LayOut(rDev, rFormat);
    // Read after the line's layout, because an alignment command inside sets the alignment of its
    // nodes only in its own LayOut.
    if (!(mnFlags & QmNodeFlag::HorAlign))
        meHorAlign = LeftmostLeaf()->GetHorAlign();
}

void QmTableNode::LayOut(OutputDevice& rDev, const QmFormat& rFormat)
{
    sal_Int32 nMaxWidth = 0;
    size_t nCount = 0;
    for (QmNodePtr& p : maChildren)
        if (p)
        {
            // All lines must be measured before one is placed, since the widest sets the width in
            // which the others are aligned.
            p->LayOut(rDev, rFormat);
            nMaxWidth = std::max(nMaxWidth, p->GetItalicWidth());
            ++nCount;
        }
    if (nCount == 0)
        return;
    // Starts with the full width and no height; each line is then hung below what is there
    // already.
    static_cast<QmRect&>(*this) = QmRect(nMaxWidth, 0);
    const long nDist = pct(faceHeight(*this), rFormat.GetDistance(DIS_VERTICAL));
    bool bFirst = true;
    for (QmNodePtr& p : maChildren)
    {
        if (!p)
            continue;
        QmPoint aPos = p->AlignTo(*this, QmRectPos::Bottom, p->LeftmostLeaf()->GetHorAlign(),
                                  QmRectVerAlign::Baseline);
        // The distance goes between lines, so the first one gets none.
        if (!bFirst)
            aPos.y += sal_Int32(nDist);
        bFirst = false;
        p->MoveTo(aPos);
        ExtendBy(*p, nCount == 1 ? QmRectCopyMode::Arg : QmRectCopyMode::None);
    }
}

void QmAlignNode::LayOut(OutputDevice& rDev, const QmFormat& rFormat)
{
    QmRectHorAlign e = QmRectHorAlign::Center;
    if (maToken.kind == K::AlignLeft)
        e = QmRectHorAlign::Left;
    else if (maToken.kind == K::AlignRight)
        e = QmRectHorAlign::Right;
    // Set before the body is laid out, so that an alignment command nested in the body acts later
    // and has the last word there.
    SetHorizontalAlignment(e, true);
    if (QmNode* pBody = ChildAt(0))
    {
        pBody->LayOut(rDev, rFormat);
        static_cast<QmRect&>(*this) = *pBody;
    }
}

void QmFontNode::LayOut(OutputDevice& rDev, const QmFormat& rFormat)
{
    QmNode* pBody = ChildAt(1);
    if (!pBody)
        return;
    // The command is put on the body before the body is laid out, since its faces must be final
    // when they are measured.
    switch (maToken.kind)
    {
    case K::Italic:
        pBody->AddFontAttribute(QmAttrib::Italic);
        break;
    case K::NoItalic:
        pBody->ClearFontAttribute(QmAttrib::Italic);
        break;
    case K::Bold:
        pBody->AddFontAttribute(QmAttrib::Bold);
        break;
    case K::NoBold:
        pBody->ClearFontAttribute(QmAttrib::Bold);
        break;
    case K::Phantom:
        pBody->SetPhantom(true);
        break;
    case K::Size:
        pBody->ApplyFontSize(maSize, meSizeMode);
        break;
    case K::Black:
        pBody->ApplyColor(Color(0x00, 0x00, 0x00));
        break;
    case K::White:
        pBody->ApplyColor(Color(0xFF, 0xFF, 0xFF));
        break;
    case K::Red:
        pBody->ApplyColor(Color(0x80, 0x00, 0x00));
        break;
    case K::Green:
        pBody->ApplyColor(Color(0x00, 0x80, 0x00));
        break;
    case K::Blue:
        pBody->ApplyColor(Color(0x00, 0x00, 0x80));
        break;
    case K::Cyan:
        pBody->ApplyColor(Color(0x00, 0x80, 0x80));
        break;
    case K::Magenta:
        pBody->ApplyColor(Color(0x80, 0x00, 0x80));
        break;
    case K::Yellow:
        pBody->ApplyColor(Color(0xFF, 0xFF, 0x00));
        break;
    case K::Fixed:
    case K::Sans:
    case K::Serif:
        pBody->ApplyFace(maFace);
        break;
    default:
        break;
    }
    // A nested font node applies its own command during this call, after the outer one has gone
    // over the same nodes. The inner command therefore wins: in red text with a blue part, that
    // part ends up blue.
    pBody->LayOut(rDev, rFormat);
    static_cast<QmRect&>(*this) = *pBody;
}

void QmUnHorNode::LayOut(OutputDevice& rDev, const QmFormat& rFormat)
{
    // The factorial sign follows its argument, so the two children change places compared with a
    // prefix operator.
    const bool bPostfix = maToken.kind == K::Fact;
    QmNode* pOper = ChildAt(bPostfix ? 1 : 0);
    QmNode* pArg = ChildAt(bPostfix ? 0 : 1);
    if (pOper)
        pOper->ScaleFontSize(pctFraction(rFormat.GetRelSize(SIZ_OPERATOR)));
    if (pArg)
        pArg->LayOut(rDev, rFormat);
    if (pOper)
        pOper->LayOut(rDev, rFormat);
    if (!pArg)
    {
        if (pOper)
            static_cast<QmRect&>(*this) = *pOper;
        return;
    }
    static_cast<QmRect&>(*this) = *pArg;
    if (!pOper)
        return;
    QmPoint aPos = pOper->AlignTo(*pArg, bPostfix ? QmRectPos::Right : QmRectPos::Left,
                                  QmRectHorAlign::Center, QmRectVerAlign::Baseline);
    // The distance is a twentieth of the operator's font height, read after scaling and layout;
    // 400 gives 20.
    const sal_Int32 nDist = sal_Int32(faceHeight(*pOper) / 20);
    aPos.x += bPostfix ? nDist : -nDist;
    pOper->MoveTo(aPos);
    // The bottom of the argument is put back after the operator has been added, so an operator
    // that reaches lower does not push down what is set beneath.
    const sal_Int32 nBottom = GetBottom();
    ExtendBy(*pOper, QmRectCopyMode::Xor);
    SetBottom(nBottom);
}

void QmBinHorNode::LayOut(OutputDevice& rDev, const QmFormat& rFormat)
{
    // The chain's first operand, then each link from the innermost out.
    std::vector<QmBinHorNode*> aChain{this};
    // Walks down the first operands, so the cast relies on QmIsChainLink accepting nothing but
    // nodes of this class.
    while (QmIsChainLink(aChain.back()->ChildAt(0)))
        aChain.push_back(static_cast<QmBinHorNode*>(aChain.back()->ChildAt(0)));
    if (QmNode* pFirst = aChain.back()->ChildAt(0))
        pFirst->LayOut(rDev, rFormat);
    // Each link builds on the finished rectangle of its first operand, hence the order from the
    // inside out. For a + b + c, the inner link sets + b beside a, then the outer one sets + c
    // beside the result.
    for (auto it = aChain.rbegin(); it != aChain.rend(); ++it)
        (*it)->ArrangeOperands(rDev, rFormat);
}

// The first operand must be laid out already; this method lays out only the operator and the
// second operand. That split is what lets LayOut handle a chain without recursion.
void QmBinHorNode::ArrangeOperands(OutputDevice& rDev, const QmFormat& rFormat)
{
    QmNode* pLeft = ChildAt(0);
    QmNode* pOper = ChildAt(1);
    QmNode* pRight = ChildAt(2);
    if (pOper)
        pOper->ScaleFontSize(pctFraction(rFormat.GetRelSize(SIZ_OPERATOR)));
    for (QmNode* p : {pOper, pRight})
        if (p)
            p->LayOut(rDev, rFormat);
    // The gap is a share of the operator's width, which is known only after its LayOut; without an
    // operator there is no gap.
    const long nGap = pOper ? pct(pOper->GetWidth(), rFormat.GetDistance(DIS_HORIZONTAL)) : 0;
    bool bStarted = false;
    if (pLeft)
    {
        static_cast<QmRect&>(*this) = *pLeft;
        bStarted = true;
    }
    for (QmNode* p : {pOper, pRight})
    {
        if (!p)
            continue;
        // If the first operand is absent, the first child that exists supplies the starting
        // rectangle instead of being aligned to an empty one.
        if (!bStarted)
        {
            static_cast<QmRect&>(*this) = *p;
            bStarted = true;
            continue;
        }
        QmPoint aPos =
            p->AlignTo(*this, QmRectPos::Right, QmRectHorAlign::Center, QmRectVerAlign::Baseline);
        aPos.x += sal_Int32(nGap);
        p->MoveTo(aPos);
        ExtendBy(*p, QmRectCopyMode::Xor);
    }
}

void QmBinVerNode::LayOut(OutputDevice& rDev, const QmFormat& rFormat)
{
    QmNode* pNum = ChildAt(0);
    QmNode* pBar = ChildAt(1);
    QmNode* pDenom = ChildAt(2);
    if (!pNum || !pBar || !pDenom)
    {
        QmStructureNode::LayOut(rDev, rFormat);
        return;
    }
    const bool bText = rFormat.IsTextmode();
    // In text mode numerator, bar and denominator all shrink to index size, which has to happen
    // before they are laid out.
    if (bText)
        for (QmNode* p : {pNum, pBar, pDenom})
            p->ScaleFontSize(pctFraction(rFormat.GetRelSize(SIZ_INDEX)));
    pNum->LayOut(rDev, rFormat);
    pDenom->LayOut(rDev, rFormat);
    const long h = faceHeight(*this);
    const long nExtra = pct(h, rFormat.GetDistance(DIS_FRACTION));
    const long nThick = pct(h, rFormat.GetDistance(DIS_STROKEWIDTH));
    const long nWidth = std::max(pNum->GetItalicWidth(), pDenom->GetItalicWidth());
    const long nNumDist = bText ? 0 : pct(h, rFormat.GetDistance(DIS_NUMERATOR));
    const long nDenomDist = bText ? 0 : pct(h, rFormat.GetDistance(DIS_DENOMINATOR));
    // For the bar, height means thickness. It overhangs the wider part by nExtra on each side: a
    // width of 500 and an extra of 10 give 520.
    pBar->StretchToHeight(rDev, nThick);
    pBar->StretchToWidth(rDev, nWidth + 2 * nExtra);
    pBar->LayOut(rDev, rFormat);

    // The bar stays where it is, and the numerator and denominator are moved around it. As y grows
    // downwards, the distance is subtracted above and added below.
    QmPoint aPos = pNum->AlignTo(*pBar, QmRectPos::Top, pNum->LeftmostLeaf()->GetHorAlign(),
                                 QmRectVerAlign::Baseline);
    aPos.y -= sal_Int32(nNumDist);
    pNum->MoveTo(aPos);
    aPos = pDenom->AlignTo(*pBar, QmRectPos::Bottom, pDenom->LeftmostLeaf()->GetHorAlign(),
                           QmRectVerAlign::Baseline);
    aPos.y += sal_Int32(nDenomDist);
    pDenom->MoveTo(aPos);

    static_cast<QmRect&>(*this) = *pNum;
    ExtendBy(*pDenom, QmRectCopyMode::None);
    // The middle of the bar is handed on as the reference line, so that what stands beside the
    // fraction lines up with the bar and not with the numerator.
    ExtendBy(*pBar, QmRectCopyMode::None, pBar->GetCenterY());
}

namespace
{
// Where two lines (point and heading each) meet; (0, 0) for parallel lines that do not coincide.
QmPoint intersect(double x1, double y1, double dx1, double dy1, double x2, double y2, double dx2,
                  double dy2)
{
    constexpr double EPSILON = 5.0 * 1.11e-15;
    // The determinant is zero when the headings are parallel. It is compared with a tiny bound
    // because it is computed in floating point.
    const double det = dx1 * dy2 - dy1 * dx2;
    if (std::fabs(det) < EPSILON)
    {
        // Parallel: the first point when it lies on the second line.
        if (std::fabs((x1 - x2) * dy2 - (y1 - y2) * dx2) < EPSILON)
            return {sal_Int32(x1), sal_Int32(y1)};
        return {};
    }
    // t is the number of steps along the first heading. From (0, 0) with heading (50, -86) to the
    // horizontal line at -172, the determinant is 8600 and t is 2, so the lines meet at (100,
    // -172).
    const double t = ((x2 - x1) * dy2 - (y2 - y1) * dx2) / det;
    return {sal_Int32(x1 + t * dx1), sal_Int32(y1 + t * dy1)};
}
} // namespace

void QmBinDiagonalNode::LayOut(OutputDevice& rDev, const QmFormat& rFormat)
{
    QmNode* pLeft = ChildAt(0);
    QmNode* pRight = ChildAt(1);
    QmNode* pLine = ChildAt(2);
    if (!pLeft || !pRight || !pLine)
    {
        QmStructureNode::LayOut(rDev, rFormat);
        return;
    }
    QmTmpDevice aTmp(rDev, true);
    aTmp.SetFont(maFace);
    pLeft->LayOut(rDev, rFormat);
    pRight->LayOut(rDev, rFormat);
    pLine->LayOut(rDev, rFormat);
    // The line's first LayOut is needed for this stroke width alone; its size is not known until
    // both operands are placed. A width of 20 keeps the operands 16 away from the middle.
    const sal_Int32 d = static_cast<QmPolyLineNode*>(pLine)->GetLineWidth() * 8 / 10;
    QmPoint aPos;
    aPos.x = pLeft->GetItalicRight() + d + pRight->GetItalicLeftSpace();
    // With an ascending line the right operand goes below the left one, otherwise above it. The
    // italic space in x keeps its ink, not just its box, clear of the line.
    aPos.y = mbAscending ? pLeft->GetBottom() + d : pLeft->GetTop() - d - pRight->GetHeight();
    pRight->MoveTo(aPos);
    // The line has to pass through the middle of the gap between the operands. That point's height
    // also becomes the baseline of the whole node.
    const sal_Int32 nBaseline = mbAscending ? (pLeft->GetBottom() + pRight->GetTop()) / 2
                                            : (pLeft->GetTop() + pRight->GetBottom()) / 2;
    const double px = (pLeft->GetItalicRight() + pRight->GetItalicLeft()) / 2, py = nBaseline;
    static_cast<QmRect&>(*this) = *pLeft;
    ExtendBy(*pRight, QmRectCopyMode::None);

    const double fAngle = (mbAscending ? 60.0 : -60.0) * M_PI / 180.0;
    // The heading at 60 degrees is cut to whole numbers, (50, -86) for an ascending line. The sine
    // is negated because y grows downwards.
    const double hx = double(long(std::cos(fAngle) * 100)),
                 hy = double(long(-std::sin(fAngle) * 100));
    const double l = GetItalicLeft(), r = GetItalicRight(), t = GetTop(), b = GetBottom();
    QmPoint aTopCorner, aBottomCorner;
    // The line is cut first with the top and bottom edges of the box around both operands. Where
    // such a point falls outside the box sideways, the cut with the side edge replaces it, so the
    // line ends within the box.
    QmPoint aTop = intersect(px, py, hx, hy, l, t, 100, 0);
    QmPoint aBottom = intersect(px, py, hx, hy, l, b, 100, 0);
    if (mbAscending)
    {
        aTopCorner = aTop.x <= r ? aTop : intersect(px, py, hx, hy, r, t, 0, 100);
        aBottomCorner = aBottom.x >= l ? aBottom : intersect(px, py, hx, hy, l, t, 0, 100);
    }
    else
    {
        aTopCorner = aTop.x >= l ? aTop : intersect(px, py, hx, hy, l, t, 0, 100);
        aBottomCorner = aBottom.x <= r ? aBottom : intersect(px, py, hx, hy, r, t, 0, 100);
    }
    const sal_Int32 x0 = std::min(aTopCorner.x, aBottomCorner.x),
                    x1 = std::max(aTopCorner.x, aBottomCorner.x);
    const sal_Int32 y0 = std::min(aTopCorner.y, aBottomCorner.y),
                    y1 = std::max(aTopCorner.y, aBottomCorner.y);
    // Both end coordinates belong to the line's box, hence the 1 added to each difference.
    pLine->StretchToHeight(rDev, y1 - y0 + 1);
    pLine->StretchToWidth(rDev, x1 - x0 + 1);
    // The second LayOut gives the line its final size. It also makes a new rectangle, so the move
    // must come after it.
    pLine->LayOut(rDev, rFormat);
    pLine->MoveTo({x0, y0});
    ExtendBy(*pLine, QmRectCopyMode::None, nBaseline);
}

void QmRootNode::LayOut(OutputDevice& rDev, const QmFormat& rFormat)
{
    QmNode* pIndex = ChildAt(0);
    QmNode* pSign = ChildAt(1);
    QmNode* pArg = ChildAt(2);
    if (!pSign || !pArg)
    {
        QmStructureNode::LayOut(rDev, rFormat);
        return;
    }
    pArg->LayOut(rDev, rFormat);
    // Half of what hangs below the argument's bottom alignment line is left out of the sign's
    // height. With the bottom at 1000 and the line at 900 the sign ends 50 above the argument's
    // bottom.
    const sal_Int32 v = (pArg->GetBottom() - pArg->GetAlignB()) / 2;
    const sal_Int32 nHeight = pArg->GetHeight() - v;
    pSign->StretchToHeight(rDev, nHeight + pct(faceHeight(*this), rFormat.GetDistance(DIS_ROOT)));
    pSign->StretchToWidth(rDev, pArg->GetItalicWidth());
    pSign->LayOut(rDev, rFormat);
    QmPoint aPos =
        pSign->AlignTo(*pArg, QmRectPos::Left, QmRectHorAlign::Center, QmRectVerAlign::Baseline);
    // Replaces the y from AlignTo so that the sign's bottom comes to lie v above the argument's
    // bottom, however tall the stretched glyph turned out.
    aPos.y = pSign->GetTop() + pArg->GetBottom() - pSign->GetBottom() - v;
    pSign->MoveTo(aPos);
    if (pIndex)
    {
        pIndex->ScaleFontSize(pctFraction(rFormat.GetRelSize(SIZ_INDEX)));
        pIndex->LayOut(rDev, rFormat);
        const sal_Int32 nSignLeft = pSign->GetLeft(), nSignWidth = pSign->GetWidth();
        QmPoint aIndexPos;
        // The index starts 30 percent into the sign, unless it would then reach past 70 percent; a
        // wide one moves left instead. For a sign 200 wide at 0 and an index of 120 without italic
        // space, the choice is between 60 and 20, and 20 is taken.
        aIndexPos.x = std::min(nSignLeft + nSignWidth * 30 / 100,
                               nSignLeft + nSignWidth * 70 / 100 - pIndex->GetWidth() -
                                   pIndex->GetItalicRightSpace());
        // The lower edge of the index rests 52 percent of the way down the sign, so a taller index
        // grows upwards.
        aIndexPos.y = pSign->GetTop() + pSign->GetHeight() * 52 / 100 - pIndex->GetHeight();
        pIndex->MoveTo(aIndexPos);
    }
    static_cast<QmRect&>(*this) = *pArg;
    ExtendBy(*pSign, QmRectCopyMode::This);
    if (pIndex)
        ExtendBy(*pIndex, QmRectCopyMode::This, true);
}

void QmOperNode::LayOut(OutputDevice& rDev, const QmFormat& rFormat)
{
    QmNode* pOper = ChildAt(0);
    QmNode* pArg = ChildAt(1);
    QmNode* pSymbol = OperatorSymbol();
    const long h = faceHeight(*this);
    if (pSymbol)
    {
        long nHeight = h;
        const K e = pSymbol->GetToken().kind;
        // Limit words keep the height of the surrounding font, and in text mode so does every
        // operator; only the others are enlarged.
        if (e != K::Lim && e != K::LimSup && e != K::LimInf && !rFormat.IsTextmode())
        {
            // The height grows by a fifth, then by the format's operator percentage. With a font
            // height of 1000 and 50 percent this is 1800 * 686 / 845 = 1461. For a named symbol
            // the last factor is taken back again, leaving 1799 after rounding.
            const long h2 = h + h * 20 / 100;
            nHeight = (h2 + pct(h2, rFormat.GetDistance(DIS_OPERATORSIZE))) * 686 / 845;
            if (e == K::Special)
                nHeight = nHeight * 845 / 686;
        }
        // The factor is relative to the height the symbol has now, and the limit of 1 keeps the
        // division valid. The face must be changed before the operator is laid out below.
        const long nCurrent = std::max<long>(1, faceHeight(*pSymbol));
        pSymbol->GetFont() *= Fraction(nHeight, nCurrent);
    }
    if (pArg)
        pArg->LayOut(rDev, rFormat);
    if (pOper)
        pOper->LayOut(rDev, rFormat);
    if (!pArg || !pOper)
    {
        if (pArg || pOper)
            static_cast<QmRect&>(*this) = pArg ? *pArg : *pOper;
        return;
    }
    QmPoint aPos =
        pOper->AlignTo(*pArg, QmRectPos::Left, QmRectHorAlign::Center, QmRectVerAlign::Middle);
    aPos.x -= sal_Int32(pct(h, rFormat.GetDistance(DIS_OPERATORSPACE)));
    pOper->MoveTo(aPos);
    static_cast<QmRect&>(*this) = *pArg;
    ExtendBy(*pOper, QmRectCopyMode::This);
}

// Lays out the body, then each script in the order centre below, centre above, right below,
// right above, left below, left above: scaled down when the face is large enough, placed
// against the body (the centre scripts) or against the body and the centre scripts laid so far,
// kept clear of the line 40 % up from the body's bottom alignment; in text mode limits become
// right scripts and no distances apply.
void QmSubSupNode::LayOut(OutputDevice& rDev, const QmFormat& rFormat)
{
    QmNode* pBody = ChildAt(0);
    if (!pBody)
    {
        QmStructureNode::LayOut(rDev, rFormat);
        return;
    }
    // Read before the body is laid out, because a text body multiplies its relative size into its
    // face there. The script distances are thus shares of the unscaled height.
    const long h0 = faceHeight(*pBody);
    pBody->LayOut(rDev, rFormat);
    static_cast<QmRect&>(*this) = *pBody;
    // With the bottom alignment at 900 and the top one at 150, the line lies at 600.
    const sal_Int32 nDelim = GetAlignB() + sal_Int32((GetAlignT() - GetAlignB()) * 0.4);
    QmRect aRef(*pBody);
    const bool bText = rFormat.IsTextmode();
    const QmSubSupPos aOrder[] = {CSUB, CSUP, RSUB, RSUP, LSUB, LSUP};
    for (QmSubSupPos ePos : aOrder)
    {
        QmNode* pScript = GetSubSup(ePos);
        if (!pScript)
            continue;
        // Only the place changes; the script was already fetched under its own position. The new
        // place then also decides the relative size and the alignment below.
        if (bText && (maToken.groups & QmTokenGroup::Limit))
        {
            if (ePos == CSUB)
                ePos = RSUB;
            else if (ePos == CSUP)
                ePos = RSUP;
        }
        const bool bCenter = ePos == CSUB || ePos == CSUP;
        // Once the node's font is down to a third of the base size, its scripts are not made
        // smaller, so deep nesting stops shrinking there. With a base height of 420 the limit is
        // 140.
        if (faceHeight(*this) > rFormat.GetBaseSize().Height() / 3)
            pScript->ScaleFontSize(
                pctFraction(rFormat.GetRelSize(bCenter ? SIZ_LIMITS : SIZ_INDEX)));
        pScript->LayOut(rDev, rFormat);
        auto dist = [&](sal_uInt16 n)
        { return bText ? 0 : sal_Int32(pct(h0, rFormat.GetDistance(n))); };
        QmPoint aPos;
        switch (ePos)
        {
        case CSUB:
            aPos = pScript->AlignTo(*pBody, QmRectPos::Bottom, QmRectHorAlign::Center,
                                    QmRectVerAlign::Baseline);
            aPos.y += dist(DIS_LOWERLIMIT);
            break;
        case CSUP:
            aPos = pScript->AlignTo(*pBody, QmRectPos::Top, QmRectHorAlign::Center,
                                    QmRectVerAlign::Baseline);
            aPos.y -= dist(DIS_UPPERLIMIT);
            break;
        case RSUB:
        case LSUB:
            aPos = pScript->AlignTo(aRef, ePos == RSUB ? QmRectPos::Right : QmRectPos::Left,
                                    QmRectHorAlign::Center, QmRectVerAlign::Bottom);
            aPos.y += dist(DIS_SUBSCRIPT);
            // A larger y is lower, so this keeps the top of a subscript from rising above the
            // line.
            aPos.y = std::max(aPos.y, nDelim);
            break;
        case RSUP:
        case LSUP:
            aPos = pScript->AlignTo(aRef, ePos == RSUP ? QmRectPos::Right : QmRectPos::Left,
                                    QmRectHorAlign::Center, QmRectVerAlign::Top);
            aPos.y -= dist(DIS_SUPERSCRIPT);
            // The bottom row counts as part of the script, hence the 1. With the line at 600 and a
            // height of 300, the script starts at 301 at the lowest and ends exactly at 600.
            if (aPos.y + pScript->GetHeight() - 1 > nDelim)
                aPos.y = nDelim - pScript->GetHeight() + 1;
            break;
        }
        pScript->MoveTo(aPos);
        ExtendBy(*pScript, QmRectCopyMode::This, true);
        // After a centre script the side scripts are placed against the body and that script
        // together. Side scripts don't widen the reference, so left and right ones do not push
        // each other away.
        if (bCenter)
            aRef = *this;
    }
}

void QmBraceNode::LayOut(OutputDevice& rDev, const QmFormat& rFormat)
{
    QmNode* pLeft = ChildAt(0);
    QmNode* pBody = ChildAt(1);
    QmNode* pRight = ChildAt(2);
    if (!pLeft || !pBody || !pRight)
    {
        QmStructureNode::LayOut(rDev, rFormat);
        return;
    }
    pBody->LayOut(rDev, rFormat);
    const long h = faceHeight(*this);
    // A body without height can't set a bracket height, so the brackets then stay at the size of
    // their font.
    const bool bScale = pBody->GetHeight() >= 1 &&
                        (meScaleMode == QmScaleMode::Height || rFormat.IsScaleNormalBrackets());
    const bool bAbs = maToken.kind == K::Abs;
    sal_uInt16 nPercent = 0;
    if (!bAbs && bScale)
        nPercent = rFormat.GetDistance(meScaleMode == QmScaleMode::Height ? DIS_BRACKETSIZE
                                                                          : DIS_NORMALBRACKETSIZE);
    long nBraceHeight = h;
    if (bScale)
    {
        // For a body with separators only the height of its contents counts, which its LayOut has
        // just stored; the stretched separators would otherwise enlarge the brackets further.
        const long nBase = pBody->GetType() == QmNodeKind::Bracebody
                               ? static_cast<QmBracebodyNode*>(pBody)->GetBodyHeight()
                               : pBody->GetHeight();
        // The share is added above and below: a base of 1000 with 5 percent gives 1100.
        nBraceHeight = nBase + 2 * pct(nBase, nPercent);
    }
    const long nGap = bAbs ? 0 : pct(h, rFormat.GetDistance(DIS_BRACKETSPACE));
    if (bScale)
    {
        // The glyph's width grows with the bracket but is capped by one and a half times the base
        // size. A bracket height of 1000 with a base of 423 gives min(600, 634) * 182 / 267 = 408.
        // The width must be set before the stretch, which fills in its own only when it finds 0.
        const long nFaceHeight = faceHeight(*pLeft);
        const long nWidth =
            std::min(nBraceHeight * 60 / 100, rFormat.GetBaseSize().Height() * 3 / 2) * 182 / 267;
        for (QmNode* p : {pLeft, pRight})
        {
            const sal_Unicode c = p->GetToken().character;
            if (c != 0x2223 && c != 0x2225)
                p->GetFont().SetSize(Size(nWidth, nFaceHeight));
            p->StretchToHeight(rDev, nBraceHeight);
        }
    }
    pLeft->LayOut(rDev, rFormat);
    pRight->LayOut(rDev, rFormat);
    // Stretched brackets are centred on the body, as their baselines no longer mean anything;
    // unstretched ones sit on its baseline like letters.
    const QmRectVerAlign eVer = bScale ? QmRectVerAlign::CenterY : QmRectVerAlign::Baseline;
    QmPoint aPos = pLeft->AlignTo(*pBody, QmRectPos::Left, QmRectHorAlign::Center, eVer);
    aPos.x -= sal_Int32(nGap);
    pLeft->MoveTo(aPos);
    aPos = pRight->AlignTo(*pBody, QmRectPos::Right, QmRectHorAlign::Center, eVer);
    aPos.x += sal_Int32(nGap);
    pRight->MoveTo(aPos);
    static_cast<QmRect&>(*this) = *pBody;
    ExtendBy(*pLeft, QmRectCopyMode::This);
    ExtendBy(*pRight, QmRectCopyMode::This);
}

void QmBracebodyNode::LayOut(OutputDevice& rDev, const QmFormat& rFormat)
{
    const size_t n = maChildren.size();
    if (n == 0 || !maChildren[0])
    {
        QmStructureNode::LayOut(rDev, rFormat);
        return;
    }
    // Contents stand at the even places and separators at the odd ones. The contents come first,
    // because their common height decides how tall the separators become.
    for (size_t i = 0; i < n; i += 2)
        if (maChildren[i])
            maChildren[i]->LayOut(rDev, rFormat);
    // The contents are lined up on one baseline as copies, to learn their joint height and middle
    // before the real nodes are moved.
    QmRect aRef(*maChildren[0]);
    for (size_t i = 2; i < n; i += 2)
    {
        if (!maChildren[i])
            continue;
        QmRect aCopy(*maChildren[i]);
        aCopy.MoveRectTo(aCopy.AlignTo(aRef, QmRectPos::Right, QmRectHorAlign::Center,
                                       QmRectVerAlign::Baseline));
        aRef.ExtendBy(aCopy, QmRectCopyMode::Xor);
    }
    // QmBraceNode reads this after laying out the body, to size its brackets without the
    // separators.
    mnBodyHeight = aRef.GetHeight();
    const long h = faceHeight(*this);
    long nSepHeight = h;
    if (meScaleMode == QmScaleMode::Height || rFormat.IsScaleNormalBrackets())
        nSepHeight =
            aRef.GetHeight() +
            2 * pct(aRef.GetHeight(), rFormat.GetDistance(meScaleMode == QmScaleMode::Height
                                                              ? DIS_BRACKETSIZE
                                                              : DIS_NORMALBRACKETSIZE));
    for (size_t i = 1; i < n; i += 2)
        if (maChildren[i])
        {
            maChildren[i]->StretchToHeight(rDev, nSepHeight);
            maChildren[i]->LayOut(rDev, rFormat);
        }
    const long nGap = pct(h, rFormat.GetDistance(DIS_BRACKETSPACE));
    static_cast<QmRect&>(*this) = *maChildren[0];
    const QmNode* pPrev = maChildren[0].get();
    for (size_t i = 1; i < n; ++i)
    {
        QmNode* p = maChildren[i].get();
        if (!p)
            continue;
        const bool bSep = i % 2 == 1;
        const QmRectVerAlign v = bSep ? QmRectVerAlign::CenterY : QmRectVerAlign::Baseline;
        QmPoint aPos;
        // x follows the neighbour to the left, while y comes from the joint rectangle of the
        // contents, so all separators are centred at the same height whatever stands next to them.
        aPos.x =
            p->AlignTo(*pPrev, QmRectPos::Right, QmRectHorAlign::Center, v).x + sal_Int32(nGap);
        aPos.y = p->AlignTo(aRef, QmRectPos::Right, QmRectHorAlign::Center, v).y;
        p->MoveTo(aPos);
        ExtendBy(*p, bSep ? QmRectCopyMode::This : QmRectCopyMode::Xor);
        pPrev = p;
    }
}

void QmVerticalBraceNode::LayOut(OutputDevice& rDev, const QmFormat& rFormat)
{
    QmNode* pBody = ChildAt(0);
    QmNode* pBrace = ChildAt(1);
    QmNode* pScript = ChildAt(2);
    if (!pBody || !pBrace || !pScript)
    {
        QmStructureNode::LayOut(rDev, rFormat);
        return;
    }
    QmTmpDevice aTmp(rDev, true);
    aTmp.SetFont(maFace);
    pBody->LayOut(rDev, rFormat);
    pScript->ScaleFontSize(pctFraction(rFormat.GetRelSize(SIZ_LIMITS)));
    pBrace->ScaleFontSize(Fraction(3, 2));
    // A body without width leaves the brace at its natural width; stretching to 0 would take the
    // width from its face.
    if (pBody->GetItalicWidth() > 0)
        pBrace->StretchToWidth(rDev, pBody->GetItalicWidth());
    pBrace->LayOut(rDev, rFormat);
    pScript->LayOut(rDev, rFormat);
    const long hb = faceHeight(*pBody);
    const bool bOver = maToken.kind == K::Overbrace;
    const QmRectPos ePos = bOver ? QmRectPos::Top : QmRectPos::Bottom;
    QmPoint aPos = pBrace->AlignTo(*pBody, ePos, QmRectHorAlign::Center, QmRectVerAlign::Baseline);
    const sal_Int32 nOrnament = sal_Int32(hb * rFormat.GetDistance(DIS_ORNAMENTSIZE) / 100);
    aPos.y += bOver ? -nOrnament : nOrnament;
    pBrace->MoveTo(aPos);
    // The script hangs on the brace, so the brace must be in its final place first. For a brace
    // above, both distances go up, for one below, down.
    aPos = pScript->AlignTo(*pBrace, ePos, QmRectHorAlign::Center, QmRectVerAlign::Baseline);
    const sal_Int32 nLimit =
        sal_Int32(hb * rFormat.GetDistance(bOver ? DIS_UPPERLIMIT : DIS_LOWERLIMIT) / 100);
    aPos.y += bOver ? -nLimit : nLimit;
    pScript->MoveTo(aPos);
    static_cast<QmRect&>(*this) = *pBody;
    ExtendBy(*pBrace, QmRectCopyMode::This);
    ExtendBy(*pScript, QmRectCopyMode::This);
}

void QmAttributNode::LayOut(OutputDevice& rDev, const QmFormat& rFormat)
{
    QmNode* pAttr = ChildAt(0);
    QmNode* pBody = ChildAt(1);
    if (!pAttr || !pBody)
    {
        QmStructureNode::LayOut(rDev, rFormat);
        if (pBody)
            static_cast<QmRect&>(*this) = *pBody;
        return;
    }
    pBody->LayOut(rDev, rFormat);
    // Only attributes that scale in width, such as long bars, follow the body; plain accents keep
    // their size. The stretch needs the body's width and must precede the attribute's LayOut.
    if (pAttr->GetScaleMode() == QmScaleMode::Width)
        pAttr->StretchToWidth(rDev, pBody->GetItalicWidth());
    pAttr->LayOut(rDev, rFormat);
    QmRectVerAlign eVer = QmRectVerAlign::AttributeHi;
    if (pAttr->GetToken().kind == K::Underline)
        eVer = QmRectVerAlign::AttributeLo;
    else if (pAttr->GetToken().kind == K::Overstrike)
        eVer = QmRectVerAlign::AttributeMid;
    QmPoint aPos = pAttr->AlignTo(*pBody, QmRectPos::Attribute, QmRectHorAlign::Center, eVer);
    // An attribute above another attribute is raised by an extra space, so that stacked ones don't
    // touch.
    if (eVer == QmRectVerAlign::AttributeHi && pBody->GetType() == QmNodeKind::Attribut)
        aPos.y -= sal_Int32(pct(faceHeight(*this), rFormat.GetDistance(DIS_ORNAMENTSPACE)));
    pAttr->MoveTo(aPos);
    static_cast<QmRect&>(*this) = *pBody;
    ExtendBy(*pAttr, QmRectCopyMode::This, true);
}

// Lays out the cells, makes every column as wide as its widest cell, places each cell in its
// column by the horizontal alignment of its leftmost leaf and on its row's baseline, and stacks
// the rows with the matrix's row and column gaps.
void QmMatrixNode::LayOut(OutputDevice& rDev, const QmFormat& rFormat)
{
    const size_t nCells = maChildren.size();
    for (size_t i = nCells; i-- > 0;)
        if (maChildren[i])
            maChildren[i]->LayOut(rDev, rFormat);
    // A column count of 0 is treated as 1, since the cells are divided among the columns below.
    const size_t nCols = std::max<size_t>(1, mnCols);
    // Rounded up so that a part-filled last row counts: 5 cells in 2 columns need 3 rows. A larger
    // mnRows adds no empty rows.
    const size_t nRows = std::min<size_t>(mnRows, (nCells + nCols - 1) / nCols);
    std::vector<sal_Int32> aColWidth(nCols, 0), aColLeft(nCols, 0);
    for (size_t i = 0; i < nCells; ++i)
        if (maChildren[i])
            aColWidth[i % nCols] = std::max(aColWidth[i % nCols], maChildren[i]->GetItalicWidth());
    // The gaps are percentages of three times the font height: a height of 400 and 3 percent give
    // 36.
    const long h3 = 3 * faceHeight(*this);
    const sal_Int32 nColGap = sal_Int32(h3 * rFormat.GetDistance(DIS_MATRIXCOL) / 100);
    const sal_Int32 nRowGap = sal_Int32(h3 * rFormat.GetDistance(DIS_MATRIXROW) / 100);
    // With widths of 100 and 200 and a gap of 36, the first three columns start at 0, 136 and 372.
    for (size_t j = 1; j < nCols; ++j)
        aColLeft[j] = aColLeft[j - 1] + aColWidth[j - 1] + nColGap;
    static_cast<QmRect&>(*this) = QmRect();
    for (size_t r = 0; r < nRows; ++r)
    {
        // The row is first put together by itself, each cell on the baseline of those before it,
        // and only then moved below the rows already placed. An absent cell just leaves its place
        // empty.
        QmRect aRow;
        for (size_t c = 0; c < nCols; ++c)
        {
            const size_t i = r * nCols + c;
            QmNode* p = i < nCells ? maChildren[i].get() : nullptr;
            if (!p)
                continue;
            QmPoint aPos;
            switch (p->LeftmostLeaf()->GetHorAlign())
            {
            case QmRectHorAlign::Left:
                aPos.x = p->GetLeft() + aColLeft[c];
                break;
            case QmRectHorAlign::Center:
                aPos.x = p->GetLeft() + aColLeft[c] + aColWidth[c] / 2 - p->GetItalicCenterX();
                break;
            case QmRectHorAlign::Right:
                aPos.x = p->GetLeft() + aColLeft[c] + aColWidth[c] - p->GetItalicWidth();
                break;
            }
            aPos.y =
                p->AlignTo(aRow, QmRectPos::Right, QmRectHorAlign::Center, QmRectVerAlign::Baseline)
                    .y;
            p->MoveTo(aPos);
            aRow.ExtendBy(*p, QmRectCopyMode::Xor);
        }
        const sal_Int32 nTop =
            aRow.AlignTo(*this, QmRectPos::Bottom, QmRectHorAlign::Center, QmRectVerAlign::Baseline)
                .y +
            nRowGap;
        // The cells and the row's rectangle move by the same amount; otherwise the matrix would be
        // extended by a row that is not where its cells are.
        const sal_Int32 nDy = nTop - aRow.GetTop();
        for (size_t c = 0; c < nCols; ++c)
        {
            const size_t i = r * nCols + c;
            if (i < nCells && maChildren[i])
                maChildren[i]->MoveBy(0, nDy);
        }
        aRow.MoveRect(0, nDy);
        ExtendBy(aRow, QmRectCopyMode::None);
    }
}

// ---- painting -----------------------------------------------------------------------------

void QmNode::Paint(OutputDevice& rDev, const Point& rPos) const
{
    // Inner nodes draw nothing of their own: walk them with a stack, leaves paint themselves.
    std::vector<std::pair<const QmNode*, Point>> aStack{{this, rPos}};
    while (!aStack.empty())
    {
        // The entry is copied, because pop_back destroys it and the pushes below may move the
        // stack's memory.
        const auto [pNode, aPos] = aStack.back();
        aStack.pop_back();
        // The test against this keeps the method from calling itself without end when the starting
        // node counts as visible and has no Paint of its own.
        if (pNode != this && pNode->IsVisibleNode())
        {
            pNode->Paint(rDev, aPos);
            continue;
        }
        // A phantom inner node hides all that is below it, as its children are not pushed.
        if (pNode->mbPhantom)
            continue;
        // Pushed from last to first, so that the first child comes off the stack and is painted
        // first. A child's place is its offset from the parent's rectangle: with lefts of 130 and
        // 100 and the parent painted at 500, it goes to 530.
        for (sal_uInt16 i = pNode->ChildCount(); i-- > 0;)
            if (const QmNode* p = pNode->ChildAt(i))
                aStack.emplace_back(p, Point(aPos.X() + p->GetLeft() - pNode->GetLeft(),
                                             aPos.Y() + p->GetTop() - pNode->GetTop()));
    }
}

void QmTextNode::Paint(OutputDevice& rDev, const Point& rPos) const
{
    if (mbPhantom || maText.isEmpty() || maText[0] == 0)
        return;
    QmTmpDevice aTmp(rDev, false);
    QmFace aFace(maFace);
    // The text is drawn from its baseline, but the face of a symbol comes from its definition and
    // may be aligned otherwise.
    if (meKind == QmNodeKind::Special || meKind == QmNodeKind::GlyphSpecial)
        aFace.SetAlign(ALIGN_BASELINE);
    aTmp.SetFont(aFace);
    const Point aPos(rPos.X(), rPos.Y() + GetBaseline() - GetTop());
    // The position goes to pixels and back so that it falls on a whole pixel. The text is
    // stretched to the width measured in layout, so it fills its box even where the device's font
    // runs differently; a negative width counts as 0.
    rDev.DrawStretchText(rDev.PixelToLogic(rDev.LogicToPixel(aPos)),
                         sal_uInt32(std::max<sal_Int32>(0, GetWidth())), maText);
}

void QmRectangleNode::Paint(OutputDevice& rDev, const Point& rPos) const
{
    if (mbPhantom)
        return;
    QmTmpDevice aTmp(rDev, false);
    aTmp.SetFillColor(maFace.GetColor());
    // Without an outline the bar is exactly as large as its filled area. The guard's Pop brings
    // the former line colour back.
    rDev.SetLineColor();
    const long b = maFace.GetBorderWidth();
    const long nLeft = rPos.X() + b, nTop = rPos.Y() + b;
    const Point aTopLeft = rDev.PixelToLogic(rDev.LogicToPixel(Point(nLeft, nTop)));
    const long nWidth = GetItalicWidth() - 2 * b, nHeight = GetHeight() - 2 * b;
    // A bar that is no larger than its borders leaves nothing to draw.
    if (nWidth > 0 && nHeight > 0)
        rDev.DrawRect(Rectangle(aTopLeft, Size(nWidth, nHeight)));
}

void QmPolyLineNode::Paint(OutputDevice& rDev, const Point& rPos) const
{
    if (mbPhantom)
        return;
    QmTmpDevice aTmp(rDev, false);
    aTmp.SetLineColor(maFace.GetColor());
    const long b = maFace.GetBorderWidth();
    // The smaller coordinates are subtracted so that the line starts one border inside rPos,
    // whichever way it slopes.
    const long nMinX = std::min(maPoints[0].x, maPoints[1].x),
               nMinY = std::min(maPoints[0].y, maPoints[1].y);
    Point aPts[2];
    for (int i = 0; i < 2; ++i)
        aPts[i] = Point(rPos.X() + b + maPoints[i].x - nMinX, rPos.Y() + b + maPoints[i].y - nMinY);
    rDev.DrawPolyLine(Polygon(2, aPts),
                      LineInfo(LINE_SOLID, std::max<long>(0, mnLineWidth - 2 * b)));
}

void QmRootSymbolNode::Paint(OutputDevice& rDev, const Point& rPos) const
{
    if (mbPhantom)
        return;
    // The sign is drawn as ordinary text under a guard of its own, which has ended before the one
    // for the bar begins.
    QmTextNode::Paint(rDev, rPos);
    QmTmpDevice aTmp(rDev, false);
    aTmp.SetFillColor(maFace.GetColor());
    rDev.SetLineColor();
    const long b = maFace.GetBorderWidth();
    // The bar starts at the right edge of the sign's box, one border below its top, to join the
    // end of the glyph.
    const Point aTopLeft =
        rDev.PixelToLogic(rDev.LogicToPixel(Point(rPos.X() + GetWidth(), rPos.Y() + b)));
    // Its thickness follows the width of the sign, 21 for a width of 300, and never drops below 1,
    // so a tiny root still has a bar.
    const long nBarHeight = std::max<long>(1, GetWidth() * 7 / 100);
    rDev.DrawRect(Rectangle(aTopLeft, Size(mnBodyWidth + b, nBarHeight)));
}
