// The slide show settings dialog: the document's show settings and the display option shown
// in the dialog of the module's dialog library, and what the user confirmed written back.
#pragma once

#include <func/fupoor.hxx>

namespace qd
{
class FuSlideShowDlg : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    void DoExecute(QfxRequest& rReq) override;

private:
    FuSlideShowDlg(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                   QfxRequest& rReq);
};
} // namespace qd
