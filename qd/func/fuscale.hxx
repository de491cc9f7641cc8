// Zoom by the shared zoom dialog: the chosen percentage, or the optimal, whole page or page
// width zoom through their commands; with a percentage argument, without the dialog.
#pragma once

#include <func/fupoor.hxx>

#include <functional>

class QfxDispatcher;
class QvxZoomItem;

namespace qd
{
/** What a zoom item asks for: its percentage through setPercent, the optimal, whole page or page
    width zoom by its command, run asynchronously (nothing without a dispatcher). */
void ApplyZoomItem(const QvxZoomItem& rZoom, QfxDispatcher* pDispatcher,
                   const std::function<void(long)>& setPercent);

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
