// The option groups as pool items: each item's copy filled from the module's options and the
// current frame view, and compared and written back.

#include <viewshell/optpoolitems.hxx>

#include <viewshell/frameview.hxx>
#include <docmodel/drawdoc.hxx>

// The group items derive from the template QdOptionsGroupItem, which declares no type information,
// so they name QfxPoolItem as their parent; the grid item names its direct base.
TYPEINIT1(QdOptionsLayoutItem, QfxPoolItem);
TYPEINIT1(QdOptionsContentsItem, QfxPoolItem);
TYPEINIT1(QdOptionsMiscItem, QfxPoolItem);
TYPEINIT1(QdOptionsSnapItem, QfxPoolItem);
TYPEINIT1(QdOptionsZoomItem, QfxPoolItem);
TYPEINIT1(QdOptionsPrintItem, QfxPoolItem);
TYPEINIT1(QdOptionsGridItem, QvxGridItem);

namespace
{
// A switch of a group, read and written through the group's own accessors.
template <class Group> struct Flag
{
    bool (Group::*fnGet)() const;
    void (Group::*fnSet)(bool);
};

// N is deduced from the array, so a new table row is copied without a change here. Callers that
// pass a QdOptions name the group explicitly, since deduction would otherwise find two different
// types for Group.
template <class Group, size_t N>
void copyFlags(const Group& rFrom, Group& rTo, const Flag<Group> (&rFlags)[N])
{
    for (const Flag<Group>& r : rFlags)
        (rTo.*r.fnSet)((rFrom.*r.fnGet)());
}

// The layout switches a frame view overrides. The constructor uses the table when there is no
// view, SetOptions uses it in either case. A row added here therefore needs a matching line in the
// constructor's view branch; otherwise an item filled from a view would write the group's initial
// value over the option.
const Flag<QdOptionsLayout> aLayoutViewFlags[] = {
    {&QdOptionsLayout::IsRulerVisible, &QdOptionsLayout::SetRulerVisible},
    {&QdOptionsLayout::IsMoveOutline, &QdOptionsLayout::SetMoveOutline},
    {&QdOptionsLayout::IsDragStripes, &QdOptionsLayout::SetDragStripes},
    {&QdOptionsLayout::IsHandlesBezier, &QdOptionsLayout::SetHandlesBezier},
    {&QdOptionsLayout::IsHelplines, &QdOptionsLayout::SetHelplines},
};

// The layout values that always come from the options; the group's reader resolves 0xFFFF.
void copyLayoutValues(const QdOptionsLayout& rFrom, QdOptionsLayout& rTo)
{
    rTo.SetMetric(rFrom.GetMetric());
    rTo.SetDefTab(rFrom.GetDefTab());
}

using M = QdOptionsMisc;
// What the miscellaneous group always takes from the options ...
const Flag<M> aMiscOptionFlags[] = {
    {&M::IsStartWithTemplate, &M::SetStartWithTemplate},
    {&M::IsStartWithActualPage, &M::SetStartWithActualPage},
    {&M::IsSummationOfParagraphs, &M::SetSummationOfParagraphs},
    {&M::IsShowUndoDeleteWarning, &M::SetShowUndoDeleteWarning},
    {&M::IsPreviewNewEffects, &M::SetPreviewNewEffects},
    {&M::IsPreviewChangedEffects, &M::SetPreviewChangedEffects},
    {&M::IsPreviewTransitions, &M::SetPreviewTransitions},
    {&M::IsPreviewAnimationSchemes, &M::SetPreviewAnimationSchemes},
};
// ... and what a frame view gives when there is one. Slide show respects z order is in
// neither list: the item does not carry it.
const Flag<M> aMiscViewFlags[] = {
    {&M::IsMarkedHitMovesAlways, &M::SetMarkedHitMovesAlways},
    {&M::IsMoveOnlyDragging, &M::SetMoveOnlyDragging},
    {&M::IsCrookNoContortion, &M::SetCrookNoContortion},
    {&M::IsMasterPagePaintCaching, &M::SetMasterPagePaintCaching},
    {&M::IsDragWithCopy, &M::SetDragWithCopy},
    {&M::IsSolidDragging, &M::SetSolidDragging},
    {&M::IsSolidMarkHdl, &M::SetSolidMarkHdl},
    {&M::IsPickThrough, &M::SetPickThrough},
    {&M::IsQuickEdit, &M::SetQuickEdit},
    {&M::IsBigHandles, &M::SetBigHandles},
    {&M::IsDoubleClickTextEdit, &M::SetDoubleClickTextEdit},
    {&M::IsClickChangeRotation, &M::SetClickChangeRotation},
};

// Serves both directions, from options to item and back. It runs whether or not there is a frame
// view, so the values listed here do not depend on one.
void copyMiscValues(const M& rFrom, M& rTo)
{
    copyFlags(rFrom, rTo, aMiscOptionFlags);
    rTo.SetPrinterIndependentLayout(rFrom.GetPrinterIndependentLayout());
    rTo.SetDefaultObjectSizeWidth(rFrom.GetDefaultObjectSizeWidth());
    rTo.SetDefaultObjectSizeHeight(rFrom.GetDefaultObjectSizeHeight());
    rTo.SetDisplay(rFrom.GetDisplay());
}

// Fills the item when there is no view and writes it back in either case. A value added here also
// needs its own line in the constructor's view branch.
void copySnap(const QdOptionsSnap& rFrom, QdOptionsSnap& rTo)
{
    rTo.SetSnapHelplines(rFrom.IsSnapHelplines());
    rTo.SetSnapBorder(rFrom.IsSnapBorder());
    rTo.SetSnapFrame(rFrom.IsSnapFrame());
    rTo.SetSnapPoints(rFrom.IsSnapPoints());
    rTo.SetOrtho(rFrom.IsOrtho());
    rTo.SetBigOrtho(rFrom.IsBigOrtho());
    rTo.SetRotate(rFrom.IsRotate());
    rTo.SetSnapArea(rFrom.GetSnapArea());
    rTo.SetAngle(rFrom.GetAngle());
    rTo.SetEliminatePolyPointLimitAngle(rFrom.GetEliminatePolyPointLimitAngle());
}
} // namespace

// ---- layout ------------------------------------------------------------------------------

QdOptionsLayoutItem::QdOptionsLayoutItem(sal_uInt16 nWhich) : QdOptionsGroupItem(nWhich) {}

// Metric and tab distance come from the options even when a view is given; the switches come from
// the view if there is one, else from the options. Both pointers may be null, and what has no
// source keeps the value the unbound group was built with.
QdOptionsLayoutItem::QdOptionsLayoutItem(sal_uInt16 nWhich, QdOptions* pOpts, qd::FrameView* pView)
    : QdOptionsGroupItem(nWhich)
{
    if (pOpts)
        copyLayoutValues(*pOpts, maGroup);
    if (pView)
    {
        const qd::FrameView::DrawSettings& r = pView->GetSettings();
        maGroup.SetRulerVisible(pView->HasRuler());
        // The view stores the opposite sense: bNoDragXorPolys true means move outline false.
        maGroup.SetMoveOutline(!r.bNoDragXorPolys);
        maGroup.SetDragStripes(r.bDragStripes);
        maGroup.SetHandlesBezier(r.bPlusHandlesAlwaysVisible);
        maGroup.SetHelplines(r.bHlplVisible);
    }
    else if (pOpts)
        copyFlags<QdOptionsLayout>(*pOpts, maGroup, aLayoutViewFlags);
}

QdOptionsLayoutItem::~QdOptionsLayoutItem() = default;

void QdOptionsLayoutItem::SetOptions(QdOptions* pOpts) const
{
    if (!pOpts)
        return;
    // Writes back the switches the constructor may have taken from a view too, so the view's
    // settings become the stored options.
    copyFlags<QdOptionsLayout>(maGroup, *pOpts, aLayoutViewFlags);
    copyLayoutValues(maGroup, *pOpts);
}

// ---- contents ----------------------------------------------------------------------------

QdOptionsContentsItem::QdOptionsContentsItem(sal_uInt16 nWhich) : QdOptionsGroupItem(nWhich) {}

QdOptionsContentsItem::QdOptionsContentsItem(sal_uInt16 nWhich, QdOptions*, qd::FrameView*)
    : QdOptionsGroupItem(nWhich)
{
}

QdOptionsContentsItem::~QdOptionsContentsItem() = default;

void QdOptionsContentsItem::SetOptions(QdOptions*) const {}

// ---- miscellaneous -----------------------------------------------------------------------

QdOptionsMiscItem::QdOptionsMiscItem(sal_uInt16 nWhich) : QdOptionsGroupItem(nWhich) {}

// The options give the first list and the plain values; the view switches then come from the frame
// view or, without one, from the options. The view branch has to cover every row of
// aMiscViewFlags, because SetOptions writes them all back.
QdOptionsMiscItem::QdOptionsMiscItem(sal_uInt16 nWhich, QdOptions* pOpts, qd::FrameView* pView)
    : QdOptionsGroupItem(nWhich)
{
    QdOptionsMisc& g = maGroup;
    if (pOpts)
        copyMiscValues(*pOpts, g);
    if (pView)
    {
        const qd::FrameView::DrawSettings& r = pView->GetSettings();
        g.SetMarkedHitMovesAlways(r.bMarkedHitMovesAlways);
        g.SetMoveOnlyDragging(r.bMoveOnlyDragging);
        g.SetCrookNoContortion(r.bCrookNoContortion);
        g.SetMasterPagePaintCaching(r.bMasterPagePaintCaching);
        g.SetDragWithCopy(r.bDragWithCopy);
        g.SetSolidDragging(r.bSolidDragging);
        g.SetSolidMarkHdl(r.bSolidMarkHdl);
        // This switch is kept by the document, not by the view. For a view without a document the
        // group's initial value stays; the options are not asked, as the branch below is skipped.
        if (QdDrawDocument* pDoc = pView->GetDocument())
            g.SetPickThrough(pDoc->IsPickThroughTransparentTextFrames());
        g.SetQuickEdit(pView->IsQuickEdit());
        g.SetBigHandles(r.bBigHandles);
        g.SetDoubleClickTextEdit(r.bDoubleClickTextEdit);
        g.SetClickChangeRotation(r.bClickChangeRotation);
    }
    else if (pOpts)
        copyFlags<M>(*pOpts, g, aMiscViewFlags);
}

QdOptionsMiscItem::~QdOptionsMiscItem() = default;

void QdOptionsMiscItem::SetOptions(QdOptions* pOpts) const
{
    if (!pOpts)
        return;
    // The two copies have no value in common, so their order does not matter.
    copyFlags<M>(maGroup, *pOpts, aMiscViewFlags);
    copyMiscValues(maGroup, *pOpts);
}

// ---- snap --------------------------------------------------------------------------------

QdOptionsSnapItem::QdOptionsSnapItem(sal_uInt16 nWhich) : QdOptionsGroupItem(nWhich) {}

QdOptionsSnapItem::QdOptionsSnapItem(sal_uInt16 nWhich, QdOptions* pOpts, qd::FrameView* pView)
    : QdOptionsGroupItem(nWhich)
{
    QdOptionsSnap& g = maGroup;
    if (pView)
    {
        const qd::FrameView::DrawSettings& r = pView->GetSettings();
        g.SetSnapHelplines(r.bSnapToSnapLines);
        g.SetSnapBorder(r.bSnapToPageMargins);
        g.SetSnapFrame(r.bSnapToObjectFrame);
        g.SetSnapPoints(r.bSnapToObjectPoints);
        g.SetOrtho(r.bOrtho);
        g.SetBigOrtho(r.bBigOrtho);
        g.SetRotate(r.bAngleSnapEnabled);
        // The casts narrow to signed 16 bits, so these three values arrive unchanged only between
        // -32768 and 32767.
        g.SetSnapArea(sal_Int16(r.nSnapMagneticPixel));
        g.SetAngle(sal_Int16(r.nSnapAngle));
        g.SetEliminatePolyPointLimitAngle(sal_Int16(r.nEliminatePolyPointLimitAngle));
    }
    else if (pOpts)
        copySnap(*pOpts, g);
}

QdOptionsSnapItem::~QdOptionsSnapItem() = default;

void QdOptionsSnapItem::SetOptions(QdOptions* pOpts) const
{
    if (pOpts)
        copySnap(maGroup, *pOpts);
}

// ---- zoom --------------------------------------------------------------------------------

QdOptionsZoomItem::QdOptionsZoomItem(sal_uInt16 nWhich) : QdOptionsGroupItem(nWhich) {}

QdOptionsZoomItem::QdOptionsZoomItem(sal_uInt16 nWhich, QdOptions* pOpts, qd::FrameView*)
    : QdOptionsGroupItem(nWhich)
{
    if (!pOpts)
        return;
    // The scale is a pair, fetched through reference parameters and handed on whole. Both start at
    // 1, so neither is an uninitialised number.
    sal_Int32 nX = 1;
    sal_Int32 nY = 1;
    pOpts->GetZoomScale(nX, nY);
    maGroup.SetZoomScale(nX, nY);
}

QdOptionsZoomItem::~QdOptionsZoomItem() = default;

void QdOptionsZoomItem::SetOptions(QdOptions* pOpts) const
{
    if (!pOpts)
        return;
    sal_Int32 nX = 1;
    sal_Int32 nY = 1;
    maGroup.GetZoomScale(nX, nY);
    pOpts->SetZoomScale(nX, nY);
}

// ---- print -------------------------------------------------------------------------------

namespace
{
using P = QdOptionsPrint;
// The printing switches the item carries, flag bytes A and B in bit order, then the cut page
// and paper tray switches; the handout layout is not among them.
const Flag<P> aPrintFlags[] = {
    {&P::IsDraw, &P::SetDraw},
    {&P::IsNotes, &P::SetNotes},
    {&P::IsHandout, &P::SetHandout},
    {&P::IsOutline, &P::SetOutline},
    {&P::IsDate, &P::SetDate},
    {&P::IsTime, &P::SetTime},
    {&P::IsPagename, &P::SetPagename},
    {&P::IsHiddenPages, &P::SetHiddenPages},
    {&P::IsPagesize, &P::SetPagesize},
    {&P::IsPagetile, &P::SetPagetile},
    {&P::IsWarningPrinter, &P::SetWarningPrinter},
    {&P::IsWarningSize, &P::SetWarningSize},
    {&P::IsWarningOrientation, &P::SetWarningOrientation},
    {&P::IsBooklet, &P::SetBooklet},
    {&P::IsFrontPage, &P::SetFrontPage},
    {&P::IsBackPage, &P::SetBackPage},
    {&P::IsCutPage, &P::SetCutPage},
    {&P::IsPaperbin, &P::SetPaperbin},
};

// The output quality is not a switch and so stands outside the table. The constructor and
// SetOptions both go through here, which keeps the carried values the same in both directions.
void copyPrintOptions(const QdOptionsPrint& rFrom, QdOptionsPrint& rTo)
{
    copyFlags(rFrom, rTo, aPrintFlags);
    rTo.SetOutputQuality(rFrom.GetOutputQuality());
}
} // namespace

QdOptionsPrintItem::QdOptionsPrintItem(sal_uInt16 nWhich) : QdOptionsGroupItem(nWhich) {}

QdOptionsPrintItem::QdOptionsPrintItem(sal_uInt16 nWhich, QdOptions* pOpts, qd::FrameView*)
    : QdOptionsGroupItem(nWhich)
{
    if (pOpts)
        copyPrintOptions(*pOpts, maGroup);
}

QdOptionsPrintItem::~QdOptionsPrintItem() = default;

void QdOptionsPrintItem::SetOptions(QdOptions* pOpts) const
{
    if (pOpts)
        copyPrintOptions(maGroup, *pOpts);
}

// ---- grid --------------------------------------------------------------------------------

namespace
{
// Subdivisions of a coarse step for a fine distance. A fine distance above the coarse one
// means no subdivision (the unsigned subtraction would give 2^32 - 1).
sal_uInt32 subdivisions(sal_uInt32 nCoarse, sal_uInt32 nFine)
{
    // A fine distance of 0 counts as no subdivision and must not reach the division.
    if (nFine == 0)
        return 0;
    // A coarse step cut into n parts has n - 1 subdivisions. Coarse 1000 and fine 250 give 4 steps
    // and 3 subdivisions; fine 1000 gives 1 step and 0; fine 2000 gives 0 steps, caught before the
    // subtraction. The remainder is dropped: 1000 and 300 give 3 steps and 2 subdivisions.
    const sal_uInt32 nSteps = nCoarse / nFine;
    return nSteps == 0 ? 0 : nSteps - 1;
}

// The fine distance back from the subdivisions; a count whose successor does not fit in 32
// bits is taken as no subdivision.
sal_uInt32 fineDistance(sal_uInt32 nCoarse, sal_uInt32 nSubdivisions)
{
    // Three subdivisions become the divisor 4, and 1000 gives 250 again. The way back is exact
    // only where the fine distance divided the coarse one: 300 became 2 subdivisions and returns
    // as 1000 / 3 = 333. No subdivision returns the coarse distance itself, even where the fine
    // one had been 0. For 0xFFFFFFFF the sum wraps to 0, hence the test.
    const sal_uInt32 nDivisor = nSubdivisions + 1;
    return nDivisor == 0 ? nCoarse : nCoarse / nDivisor;
}
} // namespace

QdOptionsGridItem::QdOptionsGridItem(sal_uInt16 nWhich) : QvxGridItem(nWhich) {}

QdOptionsGridItem::QdOptionsGridItem(sal_uInt16 nWhich, QdOptions& rOpts, qd::FrameView* pView)
    : QvxGridItem(nWhich)
{
    // These two come from the options in both cases; the view branch below does not set them.
    SetSynchronize(rOpts.GetSynchronize());
    SetEqualGrid(rOpts.GetEqualGrid());
    if (pView)
    {
        const qd::FrameView::DrawSettings& r = pView->GetSettings();
        SetFldDrawX(sal_uInt32(r.aGridCoarse.Width()));
        SetFldDrawY(sal_uInt32(r.aGridCoarse.Height()));
        // The draw fields have to be set before this line and the next, which read the coarse
        // distance back from them.
        SetFldDivisionX(subdivisions(GetFldDrawX(), sal_uInt32(r.aGridFine.Width())));
        SetFldDivisionY(subdivisions(GetFldDrawY(), sal_uInt32(r.aGridFine.Height())));
        // The snap widths go through long, so only whole units are kept.
        SetFldSnapX(sal_uInt32(long(r.aSnapGridWidthX)));
        SetFldSnapY(sal_uInt32(long(r.aSnapGridWidthY)));
        SetUseGridSnap(r.bSnapToGrid);
        SetGridVisible(r.bGridVisible);
        // Returning here keeps the options' distances from overwriting the view's.
        return;
    }
    SetFldDrawX(rOpts.GetFldDrawX());
    SetFldDrawY(rOpts.GetFldDrawY());
    // In the options the division fields hold a fine distance, in the item the fields of the same
    // name hold a count; hence the conversion here and its reverse in SetOptions.
    SetFldDivisionX(subdivisions(rOpts.GetFldDrawX(), rOpts.GetFldDivisionX()));
    SetFldDivisionY(subdivisions(rOpts.GetFldDrawY(), rOpts.GetFldDivisionY()));
    SetFldSnapX(rOpts.GetFldSnapX());
    SetFldSnapY(rOpts.GetFldSnapY());
    SetUseGridSnap(rOpts.GetUseGridSnap());
    SetGridVisible(rOpts.GetGridVisible());
}

QdOptionsGridItem::~QdOptionsGridItem() = default;

QfxPoolItem* QdOptionsGridItem::Clone(QfxItemPool*) const
{
    return new QdOptionsGridItem(*this);
}

void QdOptionsGridItem::SetOptions(QdOptions& rOpts) const
{
    rOpts.SetFldDrawX(GetFldDrawX());
    // The fine distance is worked out from the item's present coarse distance, so changing the
    // coarse step alone changes both: with 3 subdivisions, 1000 gives 250 and 2000 gives 500.
    rOpts.SetFldDivisionX(fineDistance(GetFldDrawX(), GetFldDivisionX()));
    rOpts.SetFldDrawY(GetFldDrawY());
    rOpts.SetFldDivisionY(fineDistance(GetFldDrawY(), GetFldDivisionY()));
    rOpts.SetFldSnapX(GetFldSnapX());
    rOpts.SetFldSnapY(GetFldSnapY());
    rOpts.SetUseGridSnap(GetUseGridSnap());
    rOpts.SetSynchronize(GetSynchronize());
    rOpts.SetGridVisible(GetGridVisible());
    rOpts.SetEqualGrid(GetEqualGrid());
}
