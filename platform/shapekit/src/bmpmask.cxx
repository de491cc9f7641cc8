// The bitmap mask window: source colours, tolerances and replacement colours, with the pipette.
#include <shapekit/bmpmask.hxx>

#include <shapekit/childwinfactory.hxx>
#include <shapekit/dlgcontrols.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/button.hxx>
#include <guikit/event.hxx>
#include <guikit/field.hxx>
#include <itemstore/items.hxx>

#include <cstdlib>

namespace
{
// Lets the user pair source colours with replacement colours and applies those pairs to a bitmap.
// maRows holds the state: showRows copies it into the check boxes and tolerance fields, and RowHdl
// copies it back. Paint draws the colours, and mouse clicks pick the current row or its
// replacement. The buttons only send slots through dispatch; the pixel work is in Mask, which
// leaves the window's state alone.
constexpr long MASK_MARGIN = 8;
constexpr long ROW_TOP = 44;
constexpr long ROW_HEIGHT = 30;
constexpr long SWATCH = 16;
// Derived from ROW_COUNT so that the colour table stays below the last row.
constexpr long TABLE_TOP = ROW_TOP + long(QvxBmpMask::ROW_COUNT) * ROW_HEIGHT + 8;
constexpr long TABLE_COLUMNS = 16;
const Size MASK_DEFAULT_SIZE(300, 240);
// Where a row shows its colours.
constexpr long SOURCE_X = 36;
constexpr long TOLERANCE_X = 84;
constexpr long REPLACEMENT_X = 160;

bool matches(const BitmapColor& rPixel, const Color& rSource, sal_uInt16 nTolerance)
{
    // The tolerance is a percentage of the channel range, rounded down: 10 gives 25, and 0 demands
    // an exact match. Red, green and blue must each lie within it.
    const long nRange = long(nTolerance) * 255 / 100;
    return std::labs(long(rPixel.GetRed()) - rSource.GetRed()) <= nRange &&
           std::labs(long(rPixel.GetGreen()) - rSource.GetGreen()) <= nRange &&
           std::labs(long(rPixel.GetBlue()) - rSource.GetBlue()) <= nRange;
}
} // namespace

QvxBmpMask::QvxBmpMask(Window* pParent, QfxBindings* pBindings)
    : Window(pParent), mpBindings(pBindings)
{
    SetText(rtl::OUString(u"Color Replacer"));
    SetBackground(Wallpaper(Color(COL_LIGHTGRAY)));
    mpPipette = shapekit::placeControl<PushButton>(this, BTN_PIPETTE, MASK_MARGIN, MASK_MARGIN, 70,
                                                   24, u"Pipette");
    mpPipette->SetClickHdl(Link(this, &QvxBmpMask::PipetteHdl));
    shapekit::placeControl<PushButton>(this, BTN_EXEC, 200, MASK_MARGIN, 90, 24, u"Replace")
        ->SetClickHdl(Link(this, &QvxBmpMask::ExecHdl));
    for (size_t i = 0; i < ROW_COUNT; ++i)
    {
        const long y = ROW_TOP + long(i) * ROW_HEIGHT;
        maChecks[i] = shapekit::placeControl<CheckBox>(this, sal_uInt16(CBX_FIRST + i), MASK_MARGIN,
                                                       y + 2, 20, 20);
        maChecks[i]->SetToggleHdl(Link(this, &QvxBmpMask::RowHdl));
        maTolerances[i] = shapekit::placeControl<NumericField>(
            this, sal_uInt16(FLD_TOLERANCE_FIRST + i), TOLERANCE_X, y, 60, 24);
        // These limits keep the value non-negative and small enough for the sal_uInt16 that RowHdl
        // casts it to.
        maTolerances[i]->SetMin(0);
        maTolerances[i]->SetMax(99);
        maTolerances[i]->SetModifyHdl(Link(this, &QvxBmpMask::RowHdl));
    }
    // Needs all the row controls in place, since it writes to each of them.
    showRows();
    SetOutputSizePixel(MASK_DEFAULT_SIZE);
}

QvxBmpMask::~QvxBmpMask() = default;

void QvxBmpMask::showRows()
{
    for (size_t i = 0; i < ROW_COUNT; ++i)
    {
        maChecks[i]->Check(maRows[i].bOn);
        maTolerances[i]->SetValue(maRows[i].nTolerance);
    }
    Invalidate();
}

// Only updates the preview swatch; a row takes the colour when PipetteClicked runs.
void QvxBmpMask::SetColor(const Color& rColor)
{
    maPipetteColor = rColor;
    Invalidate();
}

bool QvxBmpMask::IsPipetteOn() const
{
    return mpPipette->IsChecked();
}

// Stores the previewed colour as the current row's source and switches that row on. The pipette is
// released before the slot is sent, so button and slot value agree on false.
void QvxBmpMask::PipetteClicked()
{
    maRows[mnCurrentRow].aSource = maPipetteColor;
    maRows[mnCurrentRow].bOn = true;
    mpPipette->Check(false);
    showRows();
    dispatch(SID_BMPMASK_PIPETTE, false);
}

void QvxBmpMask::SetColorTable(const XColorTable& rTable)
{
    maColorTable = rTable;
    Invalidate();
}

// An index beyond the rows throws through at(), whereas SetCurrentRow ignores it.
void QvxBmpMask::SetRow(size_t nRow, const Row& rRow)
{
    maRows.at(nRow) = rRow;
    showRows();
}

void QvxBmpMask::SetCurrentRow(size_t nRow)
{
    if (nRow < ROW_COUNT)
        mnCurrentRow = nRow;
    Invalidate();
}

// Returns the graphic itself unless at least one pixel really changes. Animations and graphics
// that are not bitmaps are passed through untouched.
Graphic QvxBmpMask::Mask(const Graphic& rGraphic) const
{
    if (rGraphic.GetType() != GRAPHIC_BITMAP || rGraphic.IsAnimated())
        return rGraphic;
    const BitmapEx aSource = rGraphic.GetBitmapEx();
    Bitmap aBitmap = aSource.GetBitmap();
    // A replacement need not be among a palette's colours.
    if (aBitmap.GetBitCount() < 24)
        aBitmap.Convert(BMP_CONVERSION_24BIT);
    bool bChanged = false;
    {
        // The inner block ends the write access before the bitmap is used to build the result.
        BitmapWriteAccess aAcc(aBitmap);
        if (!aAcc.IsValid())
            return rGraphic;
        for (long y = 0; y < aAcc.Height(); ++y)
            for (long x = 0; x < aAcc.Width(); ++x)
            {
                const BitmapColor aPixel = aAcc.GetPixel(y, x);
                // Rows are tried in order and the first match wins. A replaced pixel is not tested
                // again, so red to blue in one row and blue to green in the next leaves former red
                // pixels blue.
                for (const Row& rRow : maRows)
                {
                    if (!rRow.bOn || !matches(aPixel, rRow.aSource, rRow.nTolerance))
                        continue;
                    const BitmapColor aNew(rRow.aReplacement.GetRed(), rRow.aReplacement.GetGreen(),
                                           rRow.aReplacement.GetBlue());
                    // A replacement equal to the pixel does not count as a change, but it still
                    // ends the search.
                    if (!(aNew == aPixel))
                    {
                        aAcc.SetPixel(y, x, aNew);
                        bChanged = true;
                    }
                    break;
                }
            }
    }
    if (!bChanged)
        return rGraphic;
    // Only the colour pixels were edited, so the alpha channel or mask is taken from the source.
    Graphic aMasked(aSource.IsAlpha()         ? BitmapEx(aBitmap, aSource.GetAlpha())
                    : aSource.IsTransparent() ? BitmapEx(aBitmap, aSource.GetMask())
                                              : BitmapEx(aBitmap));
    // The new graphic is built from pixels alone, so the preferred size and map mode are carried
    // over separately.
    aMasked.SetPrefSize(rGraphic.GetPrefSize());
    aMasked.SetPrefMapMode(rGraphic.GetPrefMapMode());
    return aMasked;
}

Rectangle QvxBmpMask::GetTableColorArea(sal_Int32 nIndex)
{
    const long nCol = nIndex % TABLE_COLUMNS;
    const long nLine = nIndex / TABLE_COLUMNS;
    return Rectangle(Point(MASK_MARGIN + nCol * (SWATCH + 1), TABLE_TOP + nLine * (SWATCH + 1)),
                     Size(SWATCH, SWATCH));
}

// Four pixels of each row's height stay outside the area, so a click between two rows selects
// neither.
Rectangle QvxBmpMask::GetRowArea(size_t nRow)
{
    return Rectangle(Point(MASK_MARGIN, ROW_TOP + long(nRow) * ROW_HEIGHT),
                     Size(MASK_DEFAULT_SIZE.Width() - 2 * MASK_MARGIN, ROW_HEIGHT - 4));
}

void QvxBmpMask::Paint(const Rectangle&)
{
    SetLineColor(Color(COL_BLACK));
    SetFillColor(maPipetteColor);
    DrawRect(Rectangle(Point(MASK_MARGIN + 78, MASK_MARGIN), Size(24, 24)));
    for (size_t i = 0; i < ROW_COUNT; ++i)
    {
        const long y = ROW_TOP + long(i) * ROW_HEIGHT;
        // The red outline marks the current row on its source swatch; the replacement swatch goes
        // back to black.
        SetLineColor(Color(i == mnCurrentRow ? COL_LIGHTRED : COL_BLACK));
        SetFillColor(maRows[i].aSource);
        DrawRect(Rectangle(Point(SOURCE_X, y), Size(40, 24)));
        SetLineColor(Color(COL_BLACK));
        SetFillColor(maRows[i].aReplacement);
        DrawRect(Rectangle(Point(REPLACEMENT_X, y), Size(40, 24)));
    }
    if (!maColorTable)
        return;
    SetLineColor(Color(COL_GRAY));
    for (sal_Int32 n = 0; n < maColorTable->Count(); ++n)
    {
        SetFillColor(maColorTable->Get(n)->GetValue());
        DrawRect(GetTableColorArea(n));
    }
}

void QvxBmpMask::MouseButtonDown(const MouseEvent& rMEvt)
{
    const Point aPos = rMEvt.GetPosPixel();
    for (size_t i = 0; i < ROW_COUNT; ++i)
        if (GetRowArea(i).IsInside(aPos))
        {
            SetCurrentRow(i);
            return;
        }
    for (sal_Int32 n = 0; maColorTable && n < maColorTable->Count(); ++n)
        if (GetTableColorArea(n).IsInside(aPos))
        {
            // Changes the replacement only; the row's check box and source colour stay as they
            // are.
            maRows[mnCurrentRow].aReplacement = maColorTable->Get(n)->GetValue();
            Invalidate();
            return;
        }
}

void QvxBmpMask::dispatch(sal_uInt16 nSlot, bool bValue)
{
    shapekit::ExecuteFromWindow(mpBindings, nSlot, QfxBoolItem(nSlot, bValue));
}

long QvxBmpMask::PipetteHdl(void* pThis, void*)
{
    auto* pMask = static_cast<QvxBmpMask*>(pThis);
    // Flips the button's state by hand first, so that the slot carries the new state.
    pMask->mpPipette->Check(!pMask->mpPipette->IsChecked());
    pMask->dispatch(SID_BMPMASK_PIPETTE, pMask->mpPipette->IsChecked());
    return 0;
}

long QvxBmpMask::ExecHdl(void* pThis, void*)
{
    static_cast<QvxBmpMask*>(pThis)->dispatch(SID_BMPMASK_EXEC, true);
    return 0;
}

long QvxBmpMask::RowHdl(void* pThis, void*)
{
    auto* pMask = static_cast<QvxBmpMask*>(pThis);
    // Reads every row back, whichever control sent the event. No repaint is requested because
    // Paint shows neither the switches nor the tolerances.
    for (size_t i = 0; i < ROW_COUNT; ++i)
    {
        pMask->maRows[i].bOn = pMask->maChecks[i]->IsChecked();
        pMask->maRows[i].nTolerance = sal_uInt16(pMask->maTolerances[i]->GetValue());
    }
    return 0;
}

void QvxBmpMaskChildWindow::RegisterChildWindow(bool bVisible, QfxModule* pModule,
                                                sal_uInt16 nFlags)
{
    shapekit::RegisterChildWindow<QvxBmpMaskChildWindow>(ID, bVisible, pModule, nFlags);
}

// Creates the mask window under the same parent, shows it according to pInfo, then registers it
// with SetWindow.
QvxBmpMaskChildWindow::QvxBmpMaskChildWindow(Window* pParent, sal_uInt16 nId,
                                             QfxBindings* pBindings, QfxChildWinInfo* pInfo)
    : QfxChildWindow(pParent, nId)
{
    auto* pMask = new QvxBmpMask(pParent, pBindings);
    shapekit::ShowAsSaved(*pMask, pInfo);
    SetWindow(pMask);
}
