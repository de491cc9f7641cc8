// The object bars' setting up: the document's undo manager, the view as repeat target and the help
// id.

#include <view/objectbarshell.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdundo.hxx>
#include <docshell/drawdocshell.hxx>
#include <view/view.hxx>
#include <viewshell/viewshell.hxx>

namespace qd
{
void SetUpObjectBar(QfxShell& rBar, ViewShell* pViewShell, View* pView, sal_uInt32 nHelpId)
{
    DrawDocShell* pDocShell =
        pViewShell && pViewShell->GetDoc() ? pViewShell->GetDoc()->GetDocSh() : nullptr;
    rBar.SetUndoManager(pDocShell ? pDocShell->GetUndoManager() : nullptr);
    rBar.SetRepeatTarget(pView);
    rBar.SetHelpId(nHelpId);
}
} // namespace qd
