// The vectorize dialog and its conversion: a bitmap's colours reduced and its pixels or tiles
// turned into filled polygons of a metafile.

#include <dialogs/vectdlg.hxx>

#include <guikit/bmpacc.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/field.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/metaact.hxx>
#include <shapekit/dlgcontrols.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qd
{
namespace
{
// A bitmap is cut into square cells, the mean colour of a cell is rounded to a few levels per
// channel, and neighbouring cells of equal colour in a row become one rectangle. The dialog
// supplies the number of colours and the cell size; the first request for the metafile reads the
// controls, runs the conversion and keeps the result. The conversion itself is static and can run
// without a dialog.
constexpr sal_uInt16 DEFAULT_COLORS = 8;
constexpr sal_uInt16 DEFAULT_TILE = 8;

/** Levels per channel: as many as keep their cube within the colours, at least two. */
int levelsFor(sal_uInt16 nColors)
{
    int nLevels = 2;
    // Tries the next cube before stepping up: 8 colours stay at 2 levels since 27 is too many, 30
    // give 3, and 64 give exactly 4.
    while ((nLevels + 1) * (nLevels + 1) * (nLevels + 1) <= nColors)
        ++nLevels;
    return nLevels;
}

sal_uInt8 reduced(double fChannel, int nLevels)
{
    // Levels are spread evenly from 0 to 255. Four levels lie 85 apart, so 100 becomes 85 and 130
    // becomes 170. At least two levels are needed, or this would divide by zero.
    const double fStep = 255.0 / (nLevels - 1);
    return sal_uInt8(std::lround(std::round(fChannel / fStep) * fStep));
}
} // namespace

VectorizeDlg::VectorizeDlg(Window* pParent, const Bitmap& rBmp)
    : ModalDialog(pParent), maBitmap(rBmp)
{
    using shapekit::placeControl;
    SetText(rtl::OUString(u"Convert to Polygon"));
    SetOutputSizePixel(Size(300, 110));
    placeControl<FixedText>(this, FT_COLORS, 12, 12, 100, 20, u"Number of ~colors");
    auto* pColors = placeControl<NumericField>(this, NUM_COLORS, 116, 12, 80, 22);
    pColors->SetMin(MIN_COLORS);
    pColors->SetMax(MAX_COLORS);
    pColors->SetValue(DEFAULT_COLORS);
    placeControl<CheckBox>(this, CBX_FILLHOLES, 12, 44, 190, 20, u"~Fill holes");
    placeControl<FixedText>(this, FT_TILE, 12, 72, 100, 20, u"~Tile size");
    auto* pTile = placeControl<NumericField>(this, NUM_TILE, 116, 72, 80, 22);
    pTile->SetMin(1);
    pTile->SetMax(MAX_TILE);
    pTile->SetValue(DEFAULT_TILE);
    placeControl<OKButton>(this, BTN_OK, 216, 12, 72, 24, u"OK");
    placeControl<CancelButton>(this, BTN_CANCEL, 216, 42, 72, 24, u"Cancel");
}

const GDIMetaFile& VectorizeDlg::GetGDIMetaFile() const
{
    // The result is stored in mutable members, so later calls return the same metafile and do not
    // read the controls again.
    if (!mbDone)
    {
        const auto number = [this](sal_uInt16 nId, sal_Int64 nMin, sal_Int64 nMax)
        { return sal_uInt16(std::clamp(GetControl<NumericField>(nId)->GetValue(), nMin, nMax)); };
        const bool bFillHoles = GetControl<CheckBox>(CBX_FILLHOLES)->IsChecked();
        // Without filled holes the cell is one pixel, whatever the tile field says.
        maMtf = Vectorize(maBitmap, number(NUM_COLORS, MIN_COLORS, MAX_COLORS),
                          bFillHoles ? number(NUM_TILE, 1, MAX_TILE) : 1);
        mbDone = true;
    }
    return maMtf;
}

GDIMetaFile VectorizeDlg::Vectorize(const Bitmap& rBmp, sal_uInt16 nColors, sal_uInt16 nTile)
{
    GDIMetaFile aMtf;
    Bitmap aBmp(rBmp);
    const Size aSize = aBmp.GetSizePixel();
    if (aSize.Width() <= 0 || aSize.Height() <= 0)
        return aMtf;
    const int nLevels = levelsFor(nColors);
    // A tile of 0 would keep the loops below from advancing, so the cell is at least one pixel.
    const long nCell = std::max<long>(1, nTile);
    Bitmap::ScopedReadAccess pAcc(aBmp);
    // A cell's colour: the mean of its pixels, reduced.
    const auto cellColour = [&](long nX0, long nY0)
    {
        double fR = 0, fG = 0, fB = 0;
        long n = 0;
        // Cells at the right and bottom edges are cut to the bitmap, and n counts the pixels
        // really read: at width 10 and tile 8 the second cell averages 2 columns.
        for (long y = nY0; y < std::min(nY0 + nCell, aSize.Height()); ++y)
            for (long x = nX0; x < std::min(nX0 + nCell, aSize.Width()); ++x, ++n)
            {
                const BitmapColor c = pAcc->GetColor(y, x);
                fR += c.GetRed();
                fG += c.GetGreen();
                fB += c.GetBlue();
            }
        return Color(reduced(fR / n, nLevels), reduced(fG / n, nLevels), reduced(fB / n, nLevels));
    };
    // Switches outlines off, so the rectangles are drawn as plain fills.
    aMtf.AddAction(new MetaLineColorAction(Color(), false));
    bool bFirst = true;
    Color aLast;
    for (long nY = 0; nY < aSize.Height(); nY += nCell)
    {
        const long nBottom = std::min(nY + nCell, aSize.Height());
        long nRunStart = 0;
        Color aRun = cellColour(0, nY);
        for (long nX = nCell;; nX += nCell)
        {
            const bool bEnd = nX >= aSize.Width();
            // Past the right edge there is no cell to average, so the current run's colour stands
            // in and bEnd closes the run.
            const Color aNext = bEnd ? aRun : cellColour(nX, nY);
            if (!bEnd && aNext == aRun)
                continue;
            // The fill colour is recorded just when it changes, also across rows. bFirst forces
            // the first one, since the default aLast could happen to equal it.
            if (bFirst || aRun != aLast)
                aMtf.AddAction(new MetaFillColorAction(aRun, true));
            bFirst = false;
            aLast = aRun;
            // The last step may overshoot: at width 10 and tile 8, nX reaches 16 and the rectangle
            // still ends at 10.
            const long nRight = std::min(nX, aSize.Width());
            const Point aCorners[] = {Point(nRunStart, nY), Point(nRight, nY),
                                      Point(nRight, nBottom), Point(nRunStart, nBottom)};
            aMtf.AddAction(new MetaPolygonAction(Polygon(4, aCorners)));
            if (bEnd)
                break;
            nRunStart = nX;
            aRun = aNext;
        }
    }
    aMtf.SetPrefSize(aSize);
    aMtf.SetPrefMapMode(MapMode(MAP_PIXEL));
    return aMtf;
}
} // namespace qd
