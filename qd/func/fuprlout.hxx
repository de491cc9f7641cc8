#pragma once

// Slide design: the selected slides take a layout (a master page with its layout style
// sheets) of this document or of another document file.

#include <func/fupoor.hxx>

namespace qd
{
class FuPresentationLayout : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    /** The layout items of the request (ATTR_PRESLAYOUT_*), else the module's slide design
        dialog asks; a cancelled dialog changes nothing. */
    void DoExecute(QfxRequest& rReq) override;

private:
    FuPresentationLayout(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                         QfxRequest& rReq);
};
} // namespace qd
