// The draw view shell's view settings exchanged with the frame view that all shells of a frame
// share (and the document keeps as view data): what the shell and its drawing view hold, and
// whether the zoom follows the whole page.

#include <drawviewsh/drawviewshell.hxx>

#include <docmodel/drawdoc.hxx>
#include <view/view.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/window.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <shapekit/svdlayer.hxx>

#include <type_traits>
#include <vector>

namespace qd
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;

namespace
{
// These are the only two sizes the big-handles setting stands for. ReadFrameViewData switches
// between them, and WriteFrameViewData stores true for the big one alone.
constexpr sal_uInt16 BIG_HANDLE_PIXELS = 9;
constexpr sal_uInt16 SMALL_HANDLE_PIXELS = 7;

// A layer set is a bit field with eight layers to a byte. Layer 10 is in byte 10 / 8 = 1 at bit 10
// % 8 = 2, so its mask is 4.
bool hasLayer(const LayerSet& rSet, QdrLayerID nId)
{
    return (rSet[nId / 8] & (1 << (nId % 8))) != 0;
}

// Changes one layer's bit and leaves the other seven in its byte alone. For layer 10 switching on
// ors 4 into byte 1, and switching off ands it with 251. The casts bring the int results of the
// shifts back to a byte.
void setLayer(LayerSet& rSet, QdrLayerID nId, bool bOn)
{
    if (bOn)
        rSet[nId / 8] |= sal_uInt8(1 << (nId % 8));
    else
        rSet[nId / 8] &= sal_uInt8(~(1 << (nId % 8)));
}
// Hands each layer's name and id to the function. Both are needed because the view addresses
// layers by name while the frame view's sets are indexed by id.
template <class Fn> void forEachLayer(const QdDrawDocument& rDoc, Fn fLayer)
{
    const QdrLayerAdmin& rAdmin = rDoc.GetLayerAdmin();
    for (sal_uInt16 i = 0; i < rAdmin.GetLayerCount(); ++i)
        fLayer(rAdmin.GetLayer(i)->GetName(), rAdmin.GetLayer(i)->GetID());
}

// The help lines the frame view keeps for the page kind.
SnapLineList& helpLinesOf(FrameView& rView, PageKind eKind)
{
    // Returns a reference into the frame view, so writeLayersAndLinesTo can assign through it. A
    // page kind not named here would get the standard page's lines.
    switch (eKind)
    {
    case PK_NOTES:
        return rView.GetNotesHelpLines();
    case PK_HANDOUT:
        return rView.GetHandoutHelpLines();
    case PK_STANDARD:
        break;
    }
    return rView.GetStandardHelpLines();
}

// One pair of matching kinds. The same table serves both directions of convertLines, so a new kind
// needs only one new row.
struct HelpLineKind
{
    SnapLine::Kind eFrameView;
    QdrHelpLine::Kind eView;
};
constexpr HelpLineKind aHelpLineKinds[] = {{SnapLine::POINT, QdrHelpLine::POINT},
                                           {SnapLine::VERTICAL, QdrHelpLine::VERTICAL},
                                           {SnapLine::HORIZONTAL, QdrHelpLine::HORIZONTAL}};

// Picks the column that belongs to the line type. The two columns have different enum types, so
// the choice must be made at compile time: with a plain if the deduced return types would
// conflict.
template <class Line> auto kindOf(const HelpLineKind& rKind)
{
    if constexpr (std::is_same_v<Line, SnapLine>)
        return rKind.eFrameView;
    else
        return rKind.eView;
}

// The frame view's snap lines as the page view's help lines, or back.
template <class To, class From> std::vector<To> convertLines(const std::vector<From>& rLines)
{
    // Keeps the order of the lines. Each kind is in the table once, so a line gives one result,
    // and a line of a kind not in the table gives none.
    std::vector<To> aLines;
    for (const From& rLine : rLines)
        for (const HelpLineKind& rKind : aHelpLineKinds)
            if (kindOf<From>(rKind) == rLine.eKind)
                aLines.push_back({kindOf<To>(rKind), rLine.aPos});
    return aLines;
}
} // namespace

void DrawViewShell::readLayersAndLinesFrom(FrameView& rView)
{
    if (!mpDrawView || !GetDoc())
        return;
    forEachLayer(
        *GetDoc(),
        [&](const rtl::OUString& rName, QdrLayerID nId)
        {
            // The setters are called only where view and frame view differ, so layers that already
            // agree are not touched.
            if (mpDrawView->IsLayerVisible(rName) != hasLayer(rView.GetVisibleLayers(), nId))
                mpDrawView->SetLayerVisible(rName, hasLayer(rView.GetVisibleLayers(), nId));
            if (mpDrawView->IsLayerPrintable(rName) != hasLayer(rView.GetPrintableLayers(), nId))
                mpDrawView->SetLayerPrintable(rName, hasLayer(rView.GetPrintableLayers(), nId));
            if (mpDrawView->IsLayerLocked(rName) != hasLayer(rView.GetLockedLayers(), nId))
                mpDrawView->SetLayerLocked(rName, hasLayer(rView.GetLockedLayers(), nId));
        });
    // The help lines belong to the page view, so without one they are not read. Equal lists are
    // left alone, as with the layers.
    if (QdrPageView* pPageView = mpDrawView->GetQdrPageView())
        if (const QdrHelpLineList aLines =
                convertLines<QdrHelpLine>(helpLinesOf(rView, mePageKind));
            aLines != pPageView->GetHelpLines())
            pPageView->SetHelpLines(aLines);
}

void DrawViewShell::writeLayersAndLinesTo(FrameView& rView) const
{
    if (!mpDrawView || !GetDoc())
        return;
    forEachLayer(*GetDoc(),
                 [&](const rtl::OUString& rName, QdrLayerID nId)
                 {
                     // The bits are written for on and off alike, so a layer hidden since the last
                     // write loses its old bit. Bits of ids that the document does not have stay
                     // as they were.
                     setLayer(rView.GetVisibleLayers(), nId, mpDrawView->IsLayerVisible(rName));
                     setLayer(rView.GetPrintableLayers(), nId, mpDrawView->IsLayerPrintable(rName));
                     setLayer(rView.GetLockedLayers(), nId, mpDrawView->IsLayerLocked(rName));
                 });
    // Replaces the list of the current page kind only; the lists of the other two kinds are kept.
    if (const QdrPageView* pPageView = mpDrawView->GetQdrPageView())
        helpLinesOf(rView, mePageKind) = convertLines<SnapLine>(pPageView->GetHelpLines());
}

// Applies the frame view to this shell: the settings first, then layers and help lines, then edit
// mode and page. WriteFrameViewData goes the opposite way, so a setting meant to survive the
// exchange needs a line in both.
void DrawViewShell::ReadFrameViewData(FrameView* pView)
{
    QdDrawDocument* pDoc = GetDoc();
    if (!pView || !mpDrawView || !pDoc)
        return;
    const FrameView::DrawSettings& rSettings = pView->GetSettings();
    // The rulers are changed only on a difference, which spares a needless change of the window.
    if (HasRuler() != pView->HasRuler())
        SetRulersVisible(pView->HasRuler());
    View& rView = *mpDrawView;
    rView.SetGridCoarse(rSettings.aGridCoarse);
    rView.SetGridFine(rSettings.aGridFine);
    rView.SetSnapGridWidth(rSettings.aSnapGridWidthX, rSettings.aSnapGridWidthY);
    rView.SetGridVisible(rSettings.bGridVisible);
    rView.SetGridFront(rSettings.bGridFront);
    rView.SetSnapAngle(rSettings.nSnapAngle);
    rView.SetGridSnap(rSettings.bSnapToGrid);
    rView.SetBordSnap(rSettings.bSnapToPageMargins);
    rView.SetHlplSnap(rSettings.bSnapToSnapLines);
    rView.SetOFrmSnap(rSettings.bSnapToObjectFrame);
    rView.SetOPntSnap(rSettings.bSnapToObjectPoints);
    rView.SetHlplVisible(rSettings.bHlplVisible);
    rView.SetDragStripes(rSettings.bDragStripes);
    rView.SetPlusHandlesAlwaysVisible(rSettings.bPlusHandlesAlwaysVisible);
    rView.SetSnapMagneticPixel(rSettings.nSnapMagneticPixel);
    rView.SetMarkedHitMovesAlways(rSettings.bMarkedHitMovesAlways);
    rView.SetMoveOnlyDragging(rSettings.bMoveOnlyDragging);
    rView.SetNoDragXorPolys(rSettings.bNoDragXorPolys);
    rView.SetCrookNoContortion(rSettings.bCrookNoContortion);
    rView.SetAngleSnapEnabled(rSettings.bAngleSnapEnabled);
    rView.SetBigOrtho(rSettings.bBigOrtho);
    rView.SetOrtho(rSettings.bOrtho);
    rView.SetEliminatePolyPointLimitAngle(rSettings.nEliminatePolyPointLimitAngle);
    rView.SetEliminatePolyPoints(rSettings.bEliminatePolyPoints);
    rView.SetSolidMarkHdl(rSettings.bSolidMarkHdl);
    rView.SetSolidDragging(rSettings.bSolidDragging);
    // Quick editing is kept by the frame view itself, not among its draw settings, as are the
    // ruler, the draw mode and the visible area.
    rView.SetQuickTextEditMode(pView->IsQuickEdit());
    rView.SetMasterPagePaintCaching(rSettings.bMasterPagePaintCaching);
    // Only the two sizes the switch knows change; a size set otherwise stays.
    const sal_uInt16 nHdlSize = mpDrawView->GetMarkHdlSizePixel();
    if (nHdlSize == BIG_HANDLE_PIXELS && !rSettings.bBigHandles)
        mpDrawView->SetMarkHdlSizePixel(SMALL_HANDLE_PIXELS);
    else if (nHdlSize == SMALL_HANDLE_PIXELS && rSettings.bBigHandles)
        mpDrawView->SetMarkHdlSizePixel(BIG_HANDLE_PIXELS);
    readLayersAndLinesFrom(*pView);
    // The frame view is shared and may name a layer this document does not have; then the view's
    // active layer stays as it is.
    if (pDoc->GetLayerAdmin().GetLayer(pView->GetActiveLayer()))
        mpDrawView->SetActiveLayer(pView->GetActiveLayer());
    // The handout has a single page, so its index is 0 whatever page the frame view has selected.
    const sal_uInt16 nPage = mePageKind == PK_HANDOUT ? 0 : pView->GetSelectedPage();
    ChangeEditMode(pView->GetEditModeOfPageKind(mePageKind), rSettings.bLayerMode);
    // Tab ids count from 1 and page indices from 0: with page 2 selected and tab 3 current, 2 + 1
    // equals 3 and no switch is made. The comparison comes after the edit mode change, so it uses
    // the tab that is current by then.
    if (nPage + 1 != mnCurrentTabId)
        SwitchPage(nPage);
    // The draw mode belongs to the window, not to the drawing view, and is set only if it differs.
    if (qd::Window* pWin = GetActiveWindow(); pWin && pWin->GetDrawMode() != pView->GetDrawMode())
        pWin->SetDrawMode(pView->GetDrawMode());
    rView.SetFrameHandles(rSettings.bFrameDragSingles);
    RebuildLayerTabs();
}

// Stores this shell's state in the frame view. Without a frame view, a drawing view or a document
// nothing is written, not even in part.
void DrawViewShell::WriteFrameViewData()
{
    FrameView* pView = GetFrameView();
    QdDrawDocument* pDoc = GetDoc();
    if (!pView || !mpDrawView || !pDoc)
        return;
    pView->SetRuler(HasRuler());
    const View& rView = *mpDrawView;
    FrameView::DrawSettings& r = pView->GetSettings();
    r.aGridCoarse = rView.GetGridCoarse();
    r.aGridFine = rView.GetGridFine();
    r.aSnapGridWidthX = rView.GetSnapGridWidthX();
    r.aSnapGridWidthY = rView.GetSnapGridWidthY();
    r.bGridVisible = rView.IsGridVisible();
    r.bGridFront = rView.IsGridFront();
    r.nSnapAngle = rView.GetSnapAngle();
    r.bSnapToGrid = rView.IsGridSnap();
    r.bSnapToPageMargins = rView.IsBordSnap();
    r.bSnapToSnapLines = rView.IsHlplSnap();
    r.bSnapToObjectFrame = rView.IsOFrmSnap();
    r.bSnapToObjectPoints = rView.IsOPntSnap();
    r.bHlplVisible = rView.IsHlplVisible();
    r.bDragStripes = rView.IsDragStripes();
    r.bPlusHandlesAlwaysVisible = rView.IsPlusHandlesAlwaysVisible();
    r.bFrameDragSingles = rView.IsFrameHandles();
    r.bMarkedHitMovesAlways = rView.IsMarkedHitMovesAlways();
    r.bMoveOnlyDragging = rView.IsMoveOnlyDragging();
    r.bNoDragXorPolys = rView.IsNoDragXorPolys();
    r.bCrookNoContortion = rView.IsCrookNoContortion();
    r.bBigOrtho = rView.IsBigOrtho();
    r.nEliminatePolyPointLimitAngle = rView.GetEliminatePolyPointLimitAngle();
    r.bEliminatePolyPoints = rView.IsEliminatePolyPoints();
    r.bSolidMarkHdl = rView.IsSolidMarkHdl();
    r.bSolidDragging = rView.IsSolidDragging();
    pView->SetQuickEdit(rView.IsQuickTextEditMode());
    // Any size but the big one is stored as not big. A size of 5 therefore stores false, and on
    // reading it matches neither known size and stays 5.
    r.bBigHandles = rView.GetMarkHdlSizePixel() == BIG_HANDLE_PIXELS;
    // The visible area and draw mode come from the window; without one the frame view keeps its
    // former values.
    if (qd::Window* pWin = GetActiveWindow())
    {
        // The area is kept in logical coordinates, not pixels, so that ReadUserDataSequence can
        // pass it to SetZoomRect.
        pView->SetVisArea(pWin->PixelToLogic(Rectangle(Point(), pWin->GetOutputSizePixel())));
        if (pView->GetDrawMode() != pWin->GetDrawMode())
            pView->SetDrawMode(pWin->GetDrawMode());
    }
    // The reverse of the step in ReadFrameViewData: tab 3 is stored as page 2, and the handout as
    // page 0.
    pView->SetSelectedPage(mePageKind == PK_HANDOUT ? 0 : sal_uInt16(mnCurrentTabId - 1));
    // The edit mode is stored per page kind, so the modes of the other kinds are not overwritten.
    pView->SetEditModeOfPageKind(GetEditMode(), mePageKind);
    pView->GetSettings().bLayerMode = mbLayerModeActive;
    writeLayersAndLinesTo(*pView);
    // An empty name means that the view has no active layer to report; the one stored before is
    // then kept.
    if (!mpDrawView->GetActiveLayer().isEmpty() &&
        pView->GetActiveLayer() != mpDrawView->GetActiveLayer())
        pView->SetActiveLayer(mpDrawView->GetActiveLayer());
}

void DrawViewShell::WriteUserDataSequence(orv::Sequence<beans::PropertyValue>& rSequence,
                                          bool bBrowse)
{
    // The shell's live state must be in the frame view before the base class adds its part of the
    // view data.
    WriteFrameViewData();
    ViewShell::WriteUserDataSequence(rSequence, bBrowse);
    // The length is taken after the base class has run, so the new entry goes behind everything it
    // wrote. With 5 entries present the sequence grows to 6 and the zoom flag gets index 5.
    const sal_Int32 nIndex = rSequence.getLength();
    rSequence.realloc(nIndex + 1);
    rSequence[nIndex].Name = rtl::OUString(u"ZoomOnPage");
    rSequence[nIndex].Value <<= mbZoomOnPage;
}

void DrawViewShell::ReadUserDataSequence(const orv::Sequence<beans::PropertyValue>& rSequence,
                                         bool bBrowse)
{
    // ReadFrameViewData below applies the whole frame view to the shell. Writing the current state
    // first means that settings which the sequence leaves alone come back unchanged and not as
    // older values.
    WriteFrameViewData();
    ViewShell::ReadUserDataSequence(rSequence, bBrowse);
    // The flag changes only if the entry is there and holds a boolean; otherwise the extraction
    // fails and the present value stays.
    for (const beans::PropertyValue& rValue : rSequence)
        if (rValue.Name == u"ZoomOnPage")
            if (bool bZoom = false; rValue.Value >>= bZoom)
                mbZoomOnPage = bZoom;
    FrameView* pView = GetFrameView();
    if (!pView)
        return;
    ReadFrameViewData(pView);
    // The stored area is restored only when the zoom does not follow the page, and an empty area,
    // as when none was ever stored, is not zoomed to.
    if (!mbZoomOnPage && !pView->GetVisArea().IsEmpty())
        SetZoomRect(pView->GetVisArea());
    // Off and on again: the tabs are filled anew for the restored modes.
    ChangeEditMode(GetEditMode(), !mbLayerModeActive);
    ChangeEditMode(GetEditMode(), !mbLayerModeActive);
}
} // namespace qd
