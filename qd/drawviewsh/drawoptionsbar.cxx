// The draw view shell's options bar: fifteen switches shown from the drawing view, its model or
// its frame view, and toggled in the module's options of the document's type, so that every
// view of such a document takes them when it next reads its options.

#include <drawviewsh/drawviewshell.hxx>

#include <docmodel/drawdoc.hxx>
#include <modulebase/optsitem.hxx>
#include <modulebase/moduleservices.hxx>
#include <view/view.hxx>
#include <viewshell/frameview.hxx>

#include <appframe/request.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

namespace qd
{
namespace
{
/** A switch: the view's setting it shows (inverted for the draft handles) and the option that
    takes the inverse of that setting. */
struct OptionSwitch
{
    sal_uInt16 nSlot;
    bool (*pCurrent)(const View&, const FrameView*);
    bool bShownInverted;
    void (*pSetOption)(QdOptions&, bool);
};

const FrameView::DrawSettings* settingsOf(const FrameView* pFrameView)
{
    return pFrameView ? &pFrameView->GetSettings() : nullptr;
}

const OptionSwitch aSwitches[] = {
    {27150, [](const View& r, const FrameView*) { return r.IsSolidMarkHdl(); }, true,
     [](QdOptions& r, bool b) { r.SetSolidMarkHdl(b); }}, // HandlesDraft
    {27151, [](const View& r, const FrameView*) { return r.IsSolidDragging(); }, false,
     [](QdOptions& r, bool b) { r.SetSolidDragging(b); }}, // SolidCreate
    {27322, [](const View& r, const FrameView*) { return r.IsGridVisible(); }, false,
     [](QdOptions& r, bool b) { r.SetGridVisible(b); }}, // GridVisible
    {27154, [](const View& r, const FrameView*) { return r.IsGridSnap(); }, false,
     [](QdOptions& r, bool b) { r.SetUseGridSnap(b); }}, // GridUse
    {27324, [](const View& r, const FrameView*) { return r.IsHlplVisible(); }, false,
     [](QdOptions& r, bool b) { r.SetHelplines(b); }}, // HelplinesVisible
    {27152, [](const View& r, const FrameView*) { return r.IsHlplSnap(); }, false,
     [](QdOptions& r, bool b) { r.SetSnapHelplines(b); }}, // HelplinesUse
    {27153, [](const View& r, const FrameView*) { return r.IsDragStripes(); }, false,
     [](QdOptions& r, bool b) { r.SetDragStripes(b); }}, // HelplinesMove
    {27155, [](const View& r, const FrameView*) { return r.IsBordSnap(); }, false,
     [](QdOptions& r, bool b) { r.SetSnapBorder(b); }}, // SnapBorder
    {27156, [](const View& r, const FrameView*) { return r.IsOFrmSnap(); }, false,
     [](QdOptions& r, bool b) { r.SetSnapFrame(b); }}, // SnapFrame
    {27157, [](const View& r, const FrameView*) { return r.IsOPntSnap(); }, false,
     [](QdOptions& r, bool b) { r.SetSnapPoints(b); }}, // SnapPoints
    {27158, [](const View& r, const FrameView*) { return r.IsQuickTextEditMode(); }, false,
     [](QdOptions& r, bool b) { r.SetQuickEdit(b); }}, // QuickEdit
    {27159,
     [](const View& r, const FrameView*)
     { return r.GetModel() && r.GetModel()->IsPickThroughTransparentTextFrames(); },
     false, [](QdOptions& r, bool b) { r.SetPickThrough(b); }}, // PickThrough
    {27168,
     [](const View&, const FrameView* p) { return settingsOf(p) && settingsOf(p)->bBigHandles; },
     false, [](QdOptions& r, bool b) { r.SetBigHandles(b); }}, // BigHandles
    {27169,
     [](const View&, const FrameView* p)
     { return settingsOf(p) && settingsOf(p)->bDoubleClickTextEdit; },
     false, [](QdOptions& r, bool b) { r.SetDoubleClickTextEdit(b); }}, // DoubleClickTextEdit
    {27170,
     [](const View&, const FrameView* p)
     { return settingsOf(p) && settingsOf(p)->bClickChangeRotation; },
     false, [](QdOptions& r, bool b) { r.SetClickChangeRotation(b); }}, // ClickChangeRotation
};

const OptionSwitch* findSwitch(sal_uInt16 nSlot)
{
    for (const OptionSwitch& r : aSwitches)
        if (r.nSlot == nSlot)
            return &r;
    return nullptr;
}
} // namespace

void DrawViewShell::GetOptionsBarState(QfxItemSet& rSet)
{
    const View* pView = GetView();
    if (!pView)
        return;
    for (const OptionSwitch& r : aSwitches)
    {
        const bool bCurrent = r.pCurrent(*pView, GetFrameView());
        rSet.Put(QfxBoolItem(r.nSlot, r.bShownInverted ? !bCurrent : bCurrent));
    }
}

void DrawViewShell::ExecuteOptionsBarCommands(QfxRequest& rReq)
{
    // The show's function keeps the view as it is.
    if (IsPresentationFunctionCurrent())
        return;
    const View* pView = GetView();
    const OptionSwitch* pSwitch = findSwitch(rReq.GetSlot());
    QdOptions* pOptions = GetDoc() ? GetModuleOptions(GetDoc()->GetDocumentType()) : nullptr;
    if (!pView || !pSwitch || !pOptions)
        return;
    pSwitch->pSetOption(*pOptions, !pSwitch->pCurrent(*pView, GetFrameView()));
    pOptions->StoreGroups(QD_OPTIONS_ALL);
    if (FrameView* pFrameView = GetFrameView())
    {
        WriteFrameViewData();
        pFrameView->Update(pOptions);
        ReadFrameViewData(pFrameView);
    }
    Invalidate(rReq.GetSlot());
    rReq.Done();
}
} // namespace qd
