// The custom show dialog: the document's custom shows edited in the dialog of the module's
// dialog library; the presentation follows the chosen show, or all slides when the show it
// presented is gone, and starts when the user asks.
#pragma once

#include <func/fupoor.hxx>

namespace qd
{
class FuCustomShowDlg : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    void DoExecute(QfxRequest& rReq) override;

private:
    FuCustomShowDlg(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                    QfxRequest& rReq);
};
} // namespace qd
