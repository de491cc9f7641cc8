// Position and size of the marked objects: the shared position and size dialog (a caption alone
// opens the caption dialog), or the request's arguments, applied as one undo step.
#pragma once

#include <func/fupoor.hxx>

namespace qd
{
/** Whether exactly one object is marked and it is the drawing layer's own of that kind. */
bool IsOnlyMarkedOfKind(const View& rView, sal_uInt16 nKind);

class FuTransform : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    void DoExecute(QfxRequest& rReq) override;

private:
    FuTransform(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                QfxRequest& rReq);
    /** The dialog's output becomes the request's arguments; nothing when it is cancelled. */
    void runDialog(QfxRequest& rReq);
};
} // namespace qd
