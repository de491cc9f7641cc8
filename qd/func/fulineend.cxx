// The line end function: the marked object's outline added to the line end list under a new name
// the user gives.

#include <func/fulineend.hxx>

#include <modulebase/qdresid.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>

#include <appframe/request.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/wintypes.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/xtable.hxx>
#include <shapekit/zoomdlg.hxx>

#include <memory>
#include <string>

namespace qd
{
namespace
{
constexpr sal_uInt16 STR_LINEEND = 20137;
constexpr sal_uInt16 STR_DESC_LINEEND = 20138;
constexpr sal_uInt16 STR_WARN_NAME_DUPLICATE = 20139;
constexpr sal_uInt32 HID_QD_NAMEDIALOG_LINEEND = 59898;
} // namespace

FuLineEnd::FuLineEnd(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                     QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuLineEnd::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuLineEnd(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

void FuLineEnd::DoExecute(QfxRequest&)
{
    View* pView = GetView();
    // Exactly one object must be marked, since one entry is made from one outline. Otherwise the
    // command ends silently.
    if (!pView || !GetDoc() || pView->GetMarkedObjectList().GetMarkCount() != 1)
        return;
    // The cast yields null for any object that is not a path, and such an object is not converted
    // but ends the command.
    const auto* pPath =
        dynamic_cast<const QdrPathObj*>(pView->GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj());
    if (!pPath)
        return;
    XLineEndList& rList = GetDoc()->GetLineEndList();
    const rtl::OUString aBase = QdResId(STR_LINEEND).toString() + u" ";
    rtl::OUString aName;
    // The empty name forces the first pass, and a negative index means that the name is free. If
    // numbers 1 and 2 are taken, the loop stops with 3 as the suggestion.
    for (sal_Int32 n = 1; aName.isEmpty() || rList.GetIndex(aName) >= 0; ++n)
        aName = aBase + rtl::OUString::number(n);
    QvxAbstractDialogFactory* pFactory = QvxAbstractDialogFactory::Create();
    // Without a factory the pointer stays null, and the command ends below with no entry added.
    std::unique_ptr<AbstractQvxNameDialog> pDlg(
        pFactory
            ? pFactory->CreateQvxNameDialog(nullptr, aName, QdResId(STR_DESC_LINEEND).toString())
            : nullptr);
    if (!pDlg)
        return;
    pDlg->SetEditHelpId(std::to_string(HID_QD_NAMEDIALOG_LINEEND));
    if (pDlg->Execute() != RET_OK)
        return;
    // The user may have replaced the free suggestion with a name already in use, so the list is
    // searched again.
    aName = pDlg->GetName();
    // An empty name would name nothing a user could choose.
    if (aName.isEmpty() || rList.GetIndex(aName) >= 0)
    {
        // Empty and duplicate names share this warning. The dialog is not shown again, so the user
        // has to restart the command.
        WarningBox(GetWindow(), WB_OK, QdResId(STR_WARN_NAME_DUPLICATE).toString()).Execute();
        return;
    }
    // The entry is added only after the name is known to be unique, which keeps lookups by name
    // unambiguous. The marked object itself is only read.
    rList.Insert(XLineEndEntry(aName, pPath->GetPathPoly()));
}
} // namespace qd
