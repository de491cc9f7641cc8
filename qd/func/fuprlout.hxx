// Slide design: the selected slides take a layout (a master page with its layout style
// sheets) of this document or of another document file.
#pragma once

#include <func/fupoor.hxx>

class Outliner;
class OutlinerView;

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

/** The depth and title state that all selected paragraphs share; false when they differ. */
bool GetUniformSelection(const OutlinerView& rView, const ::Outliner& rOutliner, sal_Int16& rDepth,
                         bool& rTitle);

/** In the outline view: the layout style of the selected paragraphs (the title style, or the
    outline style of their level) edited in the module's presentation style dialog, one undo
    step. A selection of mixed levels, or of titles and outline text, does nothing. */
class FuPresentationObjects : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    void DoExecute(QfxRequest& rReq) override;

private:
    FuPresentationObjects(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                          QfxRequest& rReq);
};
} // namespace qd
