// The draw view shell and the image map editor: the editor shown for the marked graphic or
// embedded object, and the map it edited given back to the object.

#include <drawviewsh/drawviewshell.hxx>

#include <docmodel/anminfo.hxx>
#include <docmodel/drawdoc.hxx>
#include <view/view.hxx>

#include <appframe/bindings.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/imapdlg.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdoole2.hxx>

namespace qd
{
namespace
{
// Opens and closes the image map editor window, loads the marked graphic or embedded object into
// it, and writes the edited map back. The editor remembers the object it was loaded with, and the
// map is applied just when that object is still the first marked one. The map itself is kept in a
// QdIMapInfo attached to the object, which both loading and applying look up with
// FindImageMapInfo.
constexpr sal_uInt16 SID_IMAP_EXEC = QvxIMapDlg::SID_IMAP_EXEC;

/** The editor while the frame shows it. */
QvxIMapDlg* imageMapEditor(const DrawViewShell& rShell)
{
    QfxViewFrame* pFrame = rShell.GetViewFrame();
    if (!pFrame || !pFrame->HasChildWindow(QvxIMapDlgChildWindow::ID))
        return nullptr;
    const auto* pChild =
        dynamic_cast<QvxIMapDlgChildWindow*>(pFrame->GetChildWindow(QvxIMapDlgChildWindow::ID));
    return pChild ? pChild->GetIMapDlg() : nullptr;
}

QdrObject* imageMapMarkedAlone(const DrawViewShell& rShell)
{
    const View* pView = rShell.GetView();
    if (!pView || pView->GetMarkedObjectList().GetMarkCount() != 1)
        return nullptr;
    return pView->GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj();
}

} // namespace

void DrawViewShell::ToggleImageMapDialog(QfxRequest& rReq)
{
    if (QfxViewFrame* pFrame = GetViewFrame())
    {
        pFrame->ToggleChildWindow(QvxIMapDlgChildWindow::ID);
        pFrame->GetBindings().Invalidate(QvxIMapDlgChildWindow::ID);
        // The toggle may just have closed the editor. Then imageMapEditor gives null and there is
        // nothing to load.
        if (QdrObject* pObj = imageMapEditor(*this) ? imageMapMarkedAlone(*this) : nullptr)
            UpdateImageMapDialog(pObj);
    }
    rReq.Ignore();
}

void DrawViewShell::UpdateImageMapDialog(QdrObject* pObj)
{
    // A null object fails both casts, so it returns here like any other kind of object and the
    // editor keeps what it showed.
    const auto* pGraf = dynamic_cast<const QdrGrafObj*>(pObj);
    if (!pGraf && !dynamic_cast<const QdrOle2Obj*>(pObj))
        return;
    QvxIMapDlg* pEditor = imageMapEditor(*this);
    if (!pEditor || (mpDrawView && mpDrawView->IsTextEdit()))
        return;
    const QdIMapInfo* pInfo = FindImageMapInfo(pObj);
    // The frame has no named targets of its own to offer: the list is empty.
    const std::vector<rtl::OUString> aTargets;
    // An embedded object has no graphic to pass and hands over an empty one. pObj goes along as
    // the editing object that ExecuteImageMapCommands later compares with the mark.
    pEditor->Update(pGraf ? pGraf->GetGraphic() : Graphic(),
                    pInfo ? &pInfo->GetImageMap() : nullptr, pInfo ? &aTargets : nullptr, pObj);
}

void DrawViewShell::ExecuteImageMapCommands(QfxRequest& rReq)
{
    if (IsPresentationFunctionCurrent() || rReq.GetSlot() != SID_IMAP_EXEC)
        return;
    const QvxIMapDlg* pEditor = imageMapEditor(*this);
    const QdrMark* pMark = mpDrawView ? mpDrawView->GetMarkedObjectList().GetMark(0) : nullptr;
    QdrObject* pObj = pMark ? pMark->GetMarkedQdrObj() : nullptr;
    // If the mark has moved on since the editor was loaded, its map belongs to another object and
    // must not be written to this one.
    if (!pEditor || !pObj || pEditor->GetEditingObject() != pObj)
        return;
    if (QdIMapInfo* pInfo = FindImageMapInfo(pObj))
        pInfo->SetImageMap(pEditor->GetImageMap());
    else
        pObj->AppendUserData(new QdIMapInfo(pEditor->GetImageMap()));
    if (QdDrawDocument* pDoc = GetDoc())
        pDoc->SetChanged(true);
}

void DrawViewShell::GetImageMapState(QfxItemSet& rSet) const
{
    bool bValue = true;
    const QvxIMapDlg* pEditor = imageMapEditor(*this);
    // A non-null pObj implies a non-null pEditor, so the next line may use the editor unchecked.
    if (QdrObject* pObj = pEditor ? imageMapMarkedAlone(*this) : nullptr)
        bValue = !(dynamic_cast<const QdrGrafObj*>(pObj) && pEditor->GetEditingObject() == pObj);
    rSet.Put(QfxBoolItem(SID_IMAP_EXEC, bValue));
}
} // namespace qd
