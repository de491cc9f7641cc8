// Page setup: the page format (size, orientation, borders, paper tray, numbering, object
// scaling, full-size background) and the page background, for the shown page and the other
// selected slides, as one undo step.
#pragma once

#include <func/fupoor.hxx>

#include <basetools/gen.hxx>

#include <memory>
#include <vector>

class QdBackgroundObjUndoAction;
class QdPage;
class QfxItemSet;
class Window;

namespace qd
{
class DrawShellAccess;

class FuPage : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    ~FuPage() override;
    void DoExecute(QfxRequest& rReq) override;
    /** No dialog window is shown while the function is current. */
    void Activate() override {}
    void Deactivate() override {}

    /** The dialog of the slot over the page's format and background; decides where a new
        background goes (the page or its master) and finishes the request with the dialog's
        values. Null when cancelled or nothing was chosen. */
    const QfxItemSet* RunPageDialog(::Window* pParent);
    /** The set's format and background for the function's current page. */
    void ApplyPageSettings(const QfxItemSet* pArgs);

private:
    FuPage(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc, QfxRequest& rReq);
    /** The dialog's output for the slot, or null. */
    std::unique_ptr<QfxItemSet> runDialog(const QfxItemSet& rMergedAttr);
    /** The background choice of the result: the master's style, or the page's own object. */
    void decideBackground(QfxItemSet& rResult, const QfxItemSet& rMergedAttr, ::Window* pParent);
    /** The page's own background object goes, with undo. */
    void removeBackgroundObject();
    void applyBackground(const QfxItemSet& rArgs);

    QfxRequest& mrReq;
    const QfxItemSet* mpArgs;
    std::unique_ptr<QdBackgroundObjUndoAction> mpBackgroundObjUndoAction;
    Size maSize;
    bool mbPageBckgrdDeleted = false;
    bool mbMasterPage = false;
    bool mbDisplayBackgroundTabPage = true;
    QdPage* mpPage = nullptr;
    DrawShellAccess* mpDrawViewShell;
};
} // namespace qd
