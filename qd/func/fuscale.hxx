#pragma once

// Zoom by the shared zoom dialog: the chosen percentage, or the optimal, whole page or page
// width zoom through their commands; with a percentage argument, without the dialog.

#include <func/fupoor.hxx>

namespace qd
{
class FuScale : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    void DoExecute(QfxRequest& rReq) override;

private:
    FuScale(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc, QfxRequest& rReq);
    /** The zoom the user chose in the dialog, or none. */
    void runDialog(QfxRequest& rReq);
    void setZoom(long nZoom) const;
};
} // namespace qd
