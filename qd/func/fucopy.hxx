// Duplicate: copies of the marked objects, each made from the one before and then moved,
// resized and turned by the same amounts, with a fill colour that may run from a start to an
// end colour over the copies. One undo step.
#pragma once

#include <dialogs/qdattr.hxx>
#include <func/fupoor.hxx>

namespace qd
{
class FuCopy : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    /** Copies as the request's arguments say; without arguments the module's duplicate dialog
        asks (no library or a cancel: nothing is copied). */
    void DoExecute(QfxRequest& rReq) override;

private:
    FuCopy(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc, QfxRequest& rReq);
};
} // namespace qd
