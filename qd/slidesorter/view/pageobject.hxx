// How one page of the slide sorter is drawn: the sequence of primitives made for a page at
// each paint (selection, preview, border, number with fade symbol, focus), their painting,
// the boxes around a preview, and the font of the page numbers.
#pragma once

#include <slidesorter/model/pagedescriptor.hxx>

#include <basetools/gen.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/font.hxx>
#include <guikit/mapmod.hxx>
#include <sal/types.h>

#include <memory>
#include <vector>

class OutputDevice;

namespace qd::slidesorter::cache
{
class PageCache;
}
namespace qd::slidesorter::controller
{
class Properties;
}

namespace qd::slidesorter::view
{
enum class PrimitiveId : sal_uInt32
{
    Focus = 0x20000,
    Select = 0x20001,
    PageBitmap = 0x20002,
    Border = 0x20003,
    FadeNameNumber = 0x20004,
};

/** One primitive; the range is in model coordinates. Only the fields of its kind are set. */
struct PageObjectPrimitive
{
    PageObjectPrimitive(PrimitiveId eId, const Rectangle& rRange) : meId(eId), maRange(rRange) {}
    PrimitiveId meId;
    Rectangle maRange;
    BitmapEx maBitmap;
    sal_Int32 mnPageNumber = 0;
    Size maPageNumberAreaSize;
    bool mbShowFadeSymbol = false;
    bool mbExcluded = false;
    bool operator==(const PageObjectPrimitive& r) const;
};
using PrimitiveSequence = std::vector<PageObjectPrimitive>;

/** The boxes around a page object's preview. */
enum class BoxType
{
    PageObject = 0,
    Preview = 1,
    MouseOverIndicator = 2,
    FocusIndicator = 3,
    SelectionIndicator = 4,
    PageNumber = 5,
    Name = 6,
    FadeEffectIndicator = 7,
};

/** rPreviewBox is the preview in model coordinates. */
Rectangle GetPageObjectBoundingBox(const OutputDevice& rDevice,
                                   const model::PageDescriptor& rDescriptor,
                                   const Rectangle& rPreviewBox, BoxType eType, bool bInPixels);

/** The page number font, made anew when the device's map mode changes. */
class FontProvider
{
public:
    static FontProvider& Instance();
    std::shared_ptr<Font> GetFont(const OutputDevice& rDevice);
    /** The next GetFont makes a new font. */
    void Invalidate();

private:
    std::shared_ptr<Font> mpFont;
    MapMode maMapMode;
};

/** The size of the widest page number of that many pages, in the device's map mode. */
Size ComputePageNumberSize(OutputDevice& rDevice, int nPageCount);
/** Zero without a device. */
model::Border ComputePageModelBorder(OutputDevice* pDevice, int nPageCount);

/** The primitives of the descriptor's page at rPreviewBox (model coordinates); the preview
    comes from the cache when there is one. */
PrimitiveSequence CreatePageObjectPrimitives(OutputDevice& rDevice,
                                             model::PageDescriptor& rDescriptor,
                                             const Rectangle& rPreviewBox,
                                             cache::PageCache* pCache);
void PaintPrimitives(OutputDevice& rDevice, const PrimitiveSequence& rPrimitives,
                     const controller::Properties& rProperties);

/** The colour of a kind (0 selection, 1 highlight, 2 background, 3 text) merged with the
    background by the transparency (0 to 1). */
Color GetPageObjectColor(const controller::Properties& rProperties,
                         const model::PageDescriptor& rDescriptor, int nColorType,
                         double fTransparency);
} // namespace qd::slidesorter::view
