// The vectorize dialog of the module's dialog library: a bitmap becomes filled polygons of a
// few colours, pixel by pixel or, to fill the small holes, in square tiles of a size.
#pragma once

#include <guikit/bitmap.hxx>
#include <guikit/dialog.hxx>
#include <guikit/gdimtf.hxx>

namespace qd
{
class VectorizeDlg : public ModalDialog
{
public:
    // Local ids of the controls.
    enum : sal_uInt16
    {
        FT_COLORS = 1,
        NUM_COLORS,
        CBX_FILLHOLES,
        FT_TILE,
        NUM_TILE,
        BTN_OK,
        BTN_CANCEL
    };
    static constexpr sal_uInt16 MIN_COLORS = 8;
    static constexpr sal_uInt16 MAX_COLORS = 64;
    static constexpr sal_uInt16 MAX_TILE = 64;

    VectorizeDlg(Window* pParent, const Bitmap& rBmp);

    /** The bitmap vectorized with the values shown. */
    const GDIMetaFile& GetGDIMetaFile() const;

    /** Each run of equal colour in a row of cells (pixels, or tiles of nTile pixels taking
        their mean colour) as one filled rectangle; colours reduced to levels per channel, as
        many as nColors allows (8 colours: 2 levels). In the bitmap's pixels. */
    static GDIMetaFile Vectorize(const Bitmap& rBmp, sal_uInt16 nColors, sal_uInt16 nTile);

private:
    Bitmap maBitmap;
    mutable GDIMetaFile maMtf;
    mutable bool mbDone = false;
};
} // namespace qd
