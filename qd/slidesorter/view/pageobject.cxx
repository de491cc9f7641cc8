// The page object painter: the primitives of a page (selection, preview, border, number, fade
// symbol, focus), their boxes, and the page number font.

#include <slidesorter/view/pageobject.hxx>

#include <previewcache/pagecache.hxx>
#include <slidesorter/controller/properties.hxx>

#include <docmodel/qdpage.hxx>

#include <guikit/outdev.hxx>
#include <uitools/colorcfg.hxx>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace qd::slidesorter::view
{
namespace
{
constexpr ColorData FOCUS_COLOR = RGB_COLORDATA(0xFF, 0xC3, 0x50);
constexpr ColorData SELECT_COLOR = RGB_COLORDATA(0xFF, 0xC3, 0x50);
// The fade symbol's size in pixels: a small filled triangle stands for the bitmap the office
// keeps among its images.
constexpr long FADE_SYMBOL_PIXEL_WIDTH = 14;
constexpr long FADE_SYMBOL_PIXEL_HEIGHT = 10;

// Offsets converted here keep their pixel size on screen at any scale, up to rounding. The device
// must have its map mode enabled.
long pixelsToModelWidth(const OutputDevice& rDevice, long n)
{
    return rDevice.PixelToLogic(Size(n, 0)).Width();
}

long pixelsToModelHeight(const OutputDevice& rDevice, long n)
{
    return rDevice.PixelToLogic(Size(0, n)).Height();
}

Rectangle grow(const Rectangle& r, long nLeft, long nTop, long nRight, long nBottom)
{
    return Rectangle(r.Left() - nLeft, r.Top() - nTop, r.Right() + nRight, r.Bottom() + nBottom);
}

// Top left and size are converted apart, as the previews' pixel boxes must keep their size
// wherever they lie.
Rectangle toPixels(const OutputDevice& rDevice, const Rectangle& r)
{
    return Rectangle(rDevice.LogicToPixel(r.TopLeft()), rDevice.LogicToPixel(r.GetSize()));
}

// The text depends on the range, not the exact count. From 100 to 199 pages the first digit can
// only be a 1, so 150 pages are measured by "199" and 200 pages by "999".
rtl::OUString numberSample(int nPageCount)
{
    if (nPageCount <= 9)
        return u"9";
    if (nPageCount <= 99)
        return u"99";
    if (nPageCount <= 199)
        return u"199";
    if (nPageCount <= 999)
        return u"999";
    return u"9999";
}
} // namespace

// Fields that do not belong to the kind are left out, so a new field must be added to the case of
// its kind or a change to it goes unnoticed.
bool PageObjectPrimitive::operator==(const PageObjectPrimitive& r) const
{
    if (meId != r.meId || maRange != r.maRange)
        return false;
    switch (meId)
    {
    case PrimitiveId::PageBitmap:
        return maBitmap == r.maBitmap;
    case PrimitiveId::FadeNameNumber:
        return mnPageNumber == r.mnPageNumber && maPageNumberAreaSize == r.maPageNumberAreaSize &&
               mbShowFadeSymbol == r.mbShowFadeSymbol && mbExcluded == r.mbExcluded;
    case PrimitiveId::Focus:
    case PrimitiveId::Select:
    case PrimitiveId::Border:
        return true;
    }
    return true;
}

// Each box is derived from the preview in model units and turned into pixels at the end if asked.
// The fixed distances are pixels passed through w and h, so the model boxes change with the
// device's scale.
Rectangle GetPageObjectBoundingBox(const OutputDevice& rDevice,
                                   const model::PageDescriptor& rDescriptor,
                                   const Rectangle& rPreviewBox, BoxType eType, bool bInPixels)
{
    const auto w = [&rDevice](long n) { return pixelsToModelWidth(rDevice, n); };
    const auto h = [&rDevice](long n) { return pixelsToModelHeight(rDevice, n); };
    Rectangle aBox(rPreviewBox);
    switch (eType)
    {
    case BoxType::PageObject:
    {
        const model::Border& b = rDescriptor.GetModelBorder();
        aBox = grow(rPreviewBox, b.nLeft, b.nTop, b.nRight, b.nBottom);
        break;
    }
    case BoxType::Preview:
    case BoxType::Name:
        break;
    case BoxType::MouseOverIndicator:
    case BoxType::FocusIndicator:
        aBox = grow(rPreviewBox, w(4), h(4), w(4), h(4));
        break;
    case BoxType::SelectionIndicator:
        aBox = grow(rPreviewBox, w(5), h(5), w(5), h(5));
        break;
    case BoxType::PageNumber:
    {
        // The area ends nine pixels left of the preview. ComputePageModelBorder reserves ten
        // pixels plus the number's width there, so the two must change together.
        const Size aArea(rDescriptor.GetPageNumberAreaModelSize());
        aBox =
            Rectangle(Point(rPreviewBox.Left() - w(9) - aArea.Width(), rPreviewBox.Top()), aArea);
        break;
    }
    case BoxType::FadeEffectIndicator:
        aBox = Rectangle(Point(rPreviewBox.Left(), rPreviewBox.Bottom() + h(9)),
                         Size(w(FADE_SYMBOL_PIXEL_WIDTH), h(FADE_SYMBOL_PIXEL_HEIGHT)));
        break;
    }
    return bInPixels ? toPixels(rDevice, aBox) : aBox;
}

FontProvider& FontProvider::Instance()
{
    // The mutex covers the creation, so threads arriving together get the same instance.
    static std::mutex aMutex;
    static std::unique_ptr<FontProvider> pInstance;
    std::lock_guard aGuard(aMutex);
    if (!pInstance)
        pInstance.reset(new FontProvider);
    return *pInstance;
}

// One font is cached for one map mode. A caller still holding an older font keeps it alive, but
// its size suits the old map mode. Devices with different map modes calling in turn cause a new
// font each time.
std::shared_ptr<Font> FontProvider::GetFont(const OutputDevice& rDevice)
{
    if (!(rDevice.GetMapMode() == maMapMode))
        mpFont.reset();
    if (!mpFont)
    {
        // Nine points, as the user interface's label font.
        const long nPixelHeight = 12;
        auto pFont = std::make_shared<Font>(rtl::OUString(u"DejaVu Sans"),
                                            Size(0, pixelsToModelHeight(rDevice, nPixelHeight)));
        pFont->SetTransparent(true);
        pFont->SetWeight(WEIGHT_NORMAL);
        mpFont = pFont;
        maMapMode = rDevice.GetMapMode();
    }
    return mpFont;
}

void FontProvider::Invalidate()
{
    mpFont.reset();
}

Size ComputePageNumberSize(OutputDevice& rDevice, int nPageCount)
{
    // The device's font is copied and put back, as later drawing would otherwise use the page
    // number font. The result is in model units because the font's size is.
    const Font aOldFont(rDevice.GetFont());
    rDevice.SetFont(*FontProvider::Instance().GetFont(rDevice));
    const Size aSize(rDevice.GetTextWidth(numberSample(nPageCount)), rDevice.GetTextHeight());
    rDevice.SetFont(aOldFont);
    return aSize;
}

// Reserves the room for what is drawn outside a preview. At one model unit per pixel, a number 20
// wide and 14 high gives left 30, top 5, right 5 and bottom 23.
model::Border ComputePageModelBorder(OutputDevice* pDevice, int nPageCount)
{
    model::Border aBorder;
    if (!pDevice)
        return aBorder;
    const Size aNumber(ComputePageNumberSize(*pDevice, nPageCount));
    aBorder.nTop = pixelsToModelHeight(*pDevice, 5);
    aBorder.nRight = pixelsToModelWidth(*pDevice, 5);
    aBorder.nBottom = pixelsToModelHeight(*pDevice, 9) + aNumber.Height();
    aBorder.nLeft = pixelsToModelWidth(*pDevice, 10) + aNumber.Width();
    return aBorder;
}

// The order of the sequence is the order of painting. Selection comes first because its filled
// block would cover the preview; focus comes last, so its outline lies on top.
PrimitiveSequence CreatePageObjectPrimitives(OutputDevice& rDevice,
                                             model::PageDescriptor& rDescriptor,
                                             const Rectangle& rPreviewBox, cache::PageCache* pCache)
{
    PrimitiveSequence aSequence;
    QdPage* pPage = rDescriptor.GetPage();
    const Rectangle aPixelBox(toPixels(rDevice, rPreviewBox));
    BitmapEx aPreview;
    if (pCache && pPage)
    {
        // An empty result is no error: the bitmap primitive is left out, and the page is drawn
        // with its border and number alone.
        aPreview = pCache->FetchPreview(pPage, aPixelBox.GetSize());
        pCache->SetPrecious(pPage, true);
    }

    if (rDescriptor.IsSelected())
        aSequence.emplace_back(PrimitiveId::Select, rPreviewBox);
    if (!aPreview.IsEmpty())
    {
        PageObjectPrimitive aBitmap{PrimitiveId::PageBitmap, rPreviewBox};
        aBitmap.maBitmap = aPreview;
        aSequence.push_back(aBitmap);
    }
    aSequence.emplace_back(PrimitiveId::Border, rPreviewBox);
    PageObjectPrimitive aNumber{PrimitiveId::FadeNameNumber, rPreviewBox};
    if (pPage)
    {
        // Integer division counts page numbers in pairs: 1 gives 1, 3 gives 2, 5 gives 3. Without
        // a page the number stays 0 and both marks stay off.
        aNumber.mnPageNumber = (pPage->GetPageNum() - 1) / 2 + 1;
        aNumber.mbShowFadeSymbol = pPage->getTransitionType() > 0;
        aNumber.mbExcluded = pPage->IsExcluded();
    }
    aNumber.maPageNumberAreaSize = rDescriptor.GetPageNumberAreaModelSize();
    aSequence.push_back(aNumber);
    if (rDescriptor.HasFocus())
        aSequence.emplace_back(PrimitiveId::Focus, rPreviewBox);
    return aSequence;
}

namespace
{
// The sizes a primitive needs in pixels, taken while the map mode holds.
struct PixelSizes
{
    long nSelectLeftExtra = 0;
    Size aNumberArea;
    Font aFont;
};

// Fills a rounded block around the preview, then paints its middle in the background colour, which
// leaves a frame. The block reaches four pixels out on three sides and further on the left.
void paintSelect(OutputDevice& rDevice, const Rectangle& rPixel, const PixelSizes& rSizes,
                 const controller::Properties& rProperties)
{
    const Rectangle aOuter(rPixel.Left() - 3 - rSizes.nSelectLeftExtra, rPixel.Top() - 4,
                           rPixel.Right() + 4, rPixel.Bottom() + 4);
    rDevice.SetLineColor(Color(SELECT_COLOR));
    rDevice.SetFillColor(Color(SELECT_COLOR));
    rDevice.DrawRect(aOuter, 5, 5);
    // The hole of the frame: what lies under the preview is the background.
    rDevice.SetLineColor();
    // rPixel is one pixel smaller than the preview's range in each direction; adding it back makes
    // the hole cover the full range.
    rDevice.SetFillColor(rProperties.GetBackgroundColor());
    rDevice.DrawRect(
        Rectangle(rPixel.TopLeft(), Size(rPixel.GetWidth() + 1, rPixel.GetHeight() + 1)));
}

void paintFadeNameNumber(OutputDevice& rDevice, const PageObjectPrimitive& rPrimitive,
                         const Rectangle& rPixel, const PixelSizes& rSizes)
{
    // The box holds the number's whole line, from its top to below the baseline.
    const long nFontHeight = rSizes.aFont.GetSize().Height();
    // With a 12 pixel font and an area 14 high the box becomes 16 high, and the baseline lies 13
    // pixels below its top.
    const Size aArea(rSizes.aNumberArea.Width(),
                     std::max(rSizes.aNumberArea.Height(), nFontHeight + 4));
    const Rectangle aNumberBox(Point(rPixel.Left() - 9 - aArea.Width(), rPixel.Top()), aArea);
    rDevice.SetFont(rSizes.aFont);
    rDevice.SetTextColor(Color(COL_BLACK));
    const rtl::OUString aText(rtl::OUString::number(rPrimitive.mnPageNumber));
    const long nTextWidth = rDevice.GetTextWidth(aText);
    // The point is the baseline's start.
    rDevice.DrawText(
        Point(aNumberBox.Center().X() - nTextWidth / 2, aNumberBox.Top() + 1 + nFontHeight), aText);
    if (rPrimitive.mbShowFadeSymbol)
    {
        // rPixel ends one pixel above the range's bottom, so ten here matches the nine pixels of
        // the FadeEffectIndicator box. Seen from this corner the points are (0,0), (13,0) and
        // (7,9), a triangle pointing down; the fourth point closes it.
        const Point aTop(rPixel.Left(), rPixel.Bottom() + 10);
        Polygon aSymbol(4);
        aSymbol.SetPoint(aTop, 0);
        aSymbol.SetPoint(Point(aTop.X() + FADE_SYMBOL_PIXEL_WIDTH - 1, aTop.Y()), 1);
        aSymbol.SetPoint(
            Point(aTop.X() + FADE_SYMBOL_PIXEL_WIDTH / 2, aTop.Y() + FADE_SYMBOL_PIXEL_HEIGHT - 1),
            2);
        aSymbol.SetPoint(aTop, 3);
        rDevice.SetLineColor(Color(COL_GRAY));
        rDevice.SetFillColor(Color(COL_GRAY));
        rDevice.DrawPolygon(aSymbol);
    }
    if (rPrimitive.mbExcluded)
    {
        // The fill is switched off because the number is already drawn and a filled box would
        // cover it.
        rDevice.SetLineColor(Color(COL_GRAY));
        rDevice.SetFillColor();
        rDevice.DrawRect(aNumberBox);
        rDevice.DrawLine(aNumberBox.TopLeft(), aNumberBox.BottomRight());
    }
}
} // namespace

// Sizes are converted with the map mode on and drawn with it off, so offsets and outlines are
// exact pixels. The mode is switched on again before the next primitive is measured. Push and Pop
// keep the fonts and colours set here from reaching the caller.
void PaintPrimitives(OutputDevice& rDevice, const PrimitiveSequence& rPrimitives,
                     const controller::Properties& rProperties)
{
    rDevice.Push();
    for (const PageObjectPrimitive& rPrimitive : rPrimitives)
    {
        const Rectangle aPixel(toPixels(rDevice, rPrimitive.maRange));
        PixelSizes aSizes;
        // paintSelect adds 3 to this, so the frame reaches 666 model units to the left, but at
        // least 6 pixels. If 666 units come to 20 pixels, the extra is 17 and the reach 20.
        aSizes.nSelectLeftExtra = std::max<long>(3, rDevice.LogicToPixel(Size(666, 0)).Width() - 3);
        aSizes.aNumberArea = rDevice.LogicToPixel(rPrimitive.maPageNumberAreaSize);
        aSizes.aFont = *FontProvider::Instance().GetFont(rDevice);
        // Text is drawn with the map mode off, so this copy gets its height in pixels. The
        // provider's shared font stays in model units.
        aSizes.aFont.SetSize(rDevice.LogicToPixel(aSizes.aFont.GetSize()));
        rDevice.EnableMapMode(false);
        // Outlines end one pixel inside the range, as hairlines do.
        const Rectangle aInner(aPixel.TopLeft(), Size(std::max<long>(1, aPixel.GetWidth() - 1),
                                                      std::max<long>(1, aPixel.GetHeight() - 1)));
        switch (rPrimitive.meId)
        {
        case PrimitiveId::Select:
            paintSelect(rDevice, aInner, aSizes, rProperties);
            break;
        case PrimitiveId::PageBitmap:
            rDevice.DrawBitmapEx(aPixel.TopLeft(), aInner.GetSize(), rPrimitive.maBitmap);
            break;
        case PrimitiveId::Border:
            rDevice.SetLineColor(qvtools::ColorConfig::GetDefaultColor(qvtools::FONTCOLOR));
            rDevice.SetFillColor();
            rDevice.DrawRect(aInner);
            break;
        case PrimitiveId::FadeNameNumber:
            paintFadeNameNumber(rDevice, rPrimitive, aInner, aSizes);
            break;
        case PrimitiveId::Focus:
            rDevice.SetLineColor(Color(FOCUS_COLOR));
            rDevice.SetFillColor();
            rDevice.DrawRect(grow(aInner, 2, 2, 2, 2));
            break;
        }
        rDevice.EnableMapMode(true);
    }
    rDevice.Pop();
}

Color GetPageObjectColor(const controller::Properties& rProperties,
                         const model::PageDescriptor& rDescriptor, int nColorType,
                         double fTransparency)
{
    const Color aBackground(rProperties.GetBackgroundColor());
    Color aColor;
    switch (nColorType)
    {
    case 0:
        aColor = rProperties.GetSelectionColor();
        break;
    case 1:
        // Without the property, or for a slide that is not current, the background is chosen, and
        // blending it with itself below changes nothing.
        aColor = rProperties.IsHighlightCurrentSlide() && rDescriptor.IsCurrentSlide()
                     ? rProperties.GetHighlightColor()
                     : aBackground;
        break;
    case 2:
        aColor = aBackground;
        break;
    default:
        aColor = rProperties.GetTextColor();
        break;
    }
    // Half transparency gives 128, so a channel of 255 over a background of 0 becomes 255 * 127 /
    // 255 = 127. At 0 the colour stays as it is, at 1 it is the background.
    const int nTransparency = int(std::clamp(fTransparency, 0.0, 1.0) * 255 + 0.5);
    const auto merge = [nTransparency](int a, int b)
    { return sal_uInt8((a * (255 - nTransparency) + b * nTransparency) / 255); };
    return Color(RGB_COLORDATA(merge(aColor.GetRed(), aBackground.GetRed()),
                               merge(aColor.GetGreen(), aBackground.GetGreen()),
                               merge(aColor.GetBlue(), aBackground.GetBlue())));
}
} // namespace qd::slidesorter::view
