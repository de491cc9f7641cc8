// The snap line function: a snap line or point made from arguments, or made, moved or deleted
// through the snap line dialog.

#include <func/fusnapln.hxx>

#include <dialogs/qdattr.hxx>
#include <docmodel/drawdoc.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <viewshell/viewshell.hxx>
#include <modulebase/qdabstdlg.hxx>
#include <modulebase/qdresid.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <appframe/request.hxx>
#include <guikit/dialog.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

#include <optional>

namespace qd
{
namespace
{
// Changes the snap lines of the shown page in one run, started by Create. A request with arguments
// goes straight to adding a line; one without them builds an item set from the mouse position,
// lets a dialog edit it and hands the confirmed set to the request, so that both paths meet in the
// same final step. Items hold positions relative to the page origin, while the page view's list
// holds them with the origin added. The list is edited as a copy and set back whole.
constexpr sal_uInt16 STR_SNAPDLG_SETLINE = 20144;
constexpr sal_uInt16 STR_SNAPDLG_SETPOINT = 20145;

struct KindOfLine
{
    SnapLineKind eItem;
    QdrHelpLine::Kind eLine;
};
constexpr KindOfLine aKinds[] = {{SnapLineKind::Horizontal, QdrHelpLine::HORIZONTAL},
                                 {SnapLineKind::Vertical, QdrHelpLine::VERTICAL},
                                 {SnapLineKind::Point, QdrHelpLine::POINT}};

// A number that matches none of the table's kinds gives no value, and the caller then adds
// nothing.
std::optional<QdrHelpLine::Kind> lineKindOf(sal_uInt16 nItem)
{
    for (const KindOfLine& r : aKinds)
        if (sal_uInt16(r.eItem) == nItem)
            return r.eLine;
    return std::nullopt;
}

} // namespace

long SnapLinePickTolerance(const Window& rWin)
{
    // Two pixels of the window.
    return rWin.PixelToLogic(Size(2, 0)).Width();
}

FuSnapLine::FuSnapLine(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                       QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuSnapLine::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                     QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuSnapLine(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

void FuSnapLine::DoExecute(QfxRequest& rReq)
{
    View* pView = GetView();
    QdrPageView* pPageView = pView ? pView->GetQdrPageView() : nullptr;
    if (!pPageView || !GetDoc())
        return;
    // Index into the help line list. It stays empty for requests with arguments, so those add a
    // line and cannot move one.
    std::optional<size_t> oPicked;
    if (!rReq.GetArgs())
    {
        auto* pShell = dynamic_cast<DrawShellAccess*>(GetViewShell());
        Window* pWin = GetWindow();
        if (!pShell || !pWin)
            return;
        Point aPos = pShell->GetMousePos();
        pShell->SetMousePosFreezed(false);
        // A negative position (CapturePoint from a menu) asks for a new snap object.
        if (aPos.X() < 0)
            aPos = Point();
        else
        {
            aPos = pWin->PixelToLogic(aPos);
            // On a hit the dialog starts from the line's own position, not from the pointer, which
            // may lie beside it within the tolerance.
            oPicked = pView->PickHelpLine(aPos, SnapLinePickTolerance(*pWin));
            if (oPicked)
                aPos = pPageView->GetHelpLines()[*oPicked].aPos;
        }
        // With the origin at 1000, a line at 3000 goes into the dialog as 2000, and the addition
        // after the dialog restores 3000.
        aPos -= pPageView->GetPageOrigin();
        QfxItemSet aSet(GetDoc()->GetItemPool(), ATTR_SNAPLINE_START, ATTR_SNAPLINE_END);
        aSet.Put(QfxInt32Item(ATTR_SNAPLINE_X, sal_Int32(aPos.X())));
        aSet.Put(QfxInt32Item(ATTR_SNAPLINE_Y, sal_Int32(aPos.Y())));
        QdDialogFactory* pFactory = LoadDialogFactory();
        std::unique_ptr<QdAbstractSnapLineDialog> pDlg =
            pFactory ? pFactory->CreateSnapLineDlg(nullptr, aSet) : nullptr;
        if (!pDlg)
            return;
        if (oPicked)
        {
            // The kind of an existing line is fixed, so its choice is hidden. A vertical line
            // passes true and false for the input fields, a horizontal one the reverse.
            const QdrHelpLine::Kind eKind = pPageView->GetHelpLines()[*oPicked].eKind;
            pDlg->HideRadioGroup();
            if (eKind == QdrHelpLine::POINT)
                pDlg->SetText(QdResId(STR_SNAPDLG_SETPOINT).toString());
            else
            {
                pDlg->SetText(QdResId(STR_SNAPDLG_SETLINE).toString());
                pDlg->SetInputFields(eKind == QdrHelpLine::VERTICAL,
                                     eKind == QdrHelpLine::HORIZONTAL);
            }
        }
        else
            pDlg->HideDeleteBtn();
        const short nResult = pDlg->Execute();
        pDlg->GetAttr(aSet);
        pDlg.reset();
        if (nResult == QdAbstractSnapLineDialog::RET_SNAP_DELETE && oPicked)
        {
            QdrHelpLineList aLines = pPageView->GetHelpLines();
            aLines.erase(aLines.begin() + long(*oPicked));
            pPageView->SetHelpLines(aLines);
            pView->InvalidateAllWin();
            return;
        }
        if (nResult != RET_OK)
            return;
        // GetArgs gave null on this path until now. The code below reads the confirmed values back
        // from the request, so this has to come first.
        rReq.Done(aSet);
    }
    const QfxItemSet& rArgs = *rReq.GetArgs();
    Point aLinePos(ItemValueOr<QfxInt32Item>(rArgs, ATTR_SNAPLINE_X, 0),
                   ItemValueOr<QfxInt32Item>(rArgs, ATTR_SNAPLINE_Y, 0));
    aLinePos += pPageView->GetPageOrigin();
    QdrHelpLineList aLines = pPageView->GetHelpLines();
    if (oPicked)
        aLines[*oPicked].aPos = aLinePos;
    else
    {
        // Only a new line needs a kind; a moved one keeps its own. A missing item counts as 0 and
        // goes through the same lookup.
        const std::optional<QdrHelpLine::Kind> oKind =
            lineKindOf(ItemValueOr<QfxUInt16Item>(rArgs, ATTR_SNAPLINE_KIND, 0));
        if (!oKind)
            return;
        aLines.push_back({*oKind, aLinePos});
    }
    pPageView->SetHelpLines(aLines);
    pView->InvalidateAllWin();
}
} // namespace qd
