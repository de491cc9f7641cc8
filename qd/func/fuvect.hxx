// Vectorize: the one marked bitmap graphic is replaced by a copy whose graphic is the metafile
// of polygons the module's vectorize dialog makes of the bitmap; one undo step.
#pragma once

#include <func/fupoor.hxx>

namespace qd
{
class FuVectorize : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    void DoExecute(QfxRequest& rReq) override;

private:
    FuVectorize(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                QfxRequest& rReq);
};
} // namespace qd
