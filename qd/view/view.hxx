#pragma once

// The module's drawing view over a document, as far as the clipboard, the format paintbrush,
// the view clipboard, the embedded-object client and drags of marked objects use it.

#include <rtl/ref.hxx>
#include <shapekit/svdview.hxx>

#include <memory>
#include <vector>

class AcceptDropEvent;
class DropTargetHelper;
class ExecuteDropEvent;
class QdDrawDocument;
class QdTransferable;
class Window;

namespace qd
{
class ViewClipboard;
class ViewShell;

class View : public QdrView
{
public:
    /** Keeps the document it was made for; the view shell may be null. */
    View(QdDrawDocument& rDrawDoc, OutputDevice* pOutDev, ViewShell* pViewShell = nullptr);
    ~View() override;

    QdDrawDocument& GetDoc() const { return mrDoc; }
    ViewShell* GetViewShell() const { return mpViewShell; }
    ViewClipboard& GetClipboard() const { return *mpClipboard; }

    // ---- drag and drop, the system selection ------------------------------------------------
    /** Starts dragging the marked objects from the window (the start position in logical
        coordinates): the marks are kept and an undo bracket stays open until DragFinished.
        Nothing without marks or window, or while a drag of this view is under way. */
    void StartDrag(const Point& rStartPos, ::Window* pWindow);
    /** Ends a drag this view started: a move that went elsewhere (another document) removes
        the dragged objects in one undo step; a move inside this view removes nothing. */
    void DragFinished(sal_Int8 nDropAction);
    bool IsDragUnderWay() const { return mpDragSrcMarkList != nullptr; }
    rtl::Reference<QdTransferable> MakeDragTransferable(::Window* pWindow, const Point& rStartPos);
    /** The marked objects become the module's selection object and the system selection. */
    rtl::Reference<QdTransferable> MakeSelectionTransferable(::Window* pWindow);
    /** Renews the system selection from the marks, or withdraws it (forced, or nothing
        marked) when it is this view's. */
    void RenewSystemSelection(bool bForceWithdrawal, ::Window* pWindow = nullptr);
    /** A drag of the module's own objects over the window: copy or move as asked (a link only
        to a document that was stored); whole pages as copy; anything else is refused, as are
        drops while one is being inserted. Page and layer are not used yet. */
    sal_Int8 AcceptDrop(const AcceptDropEvent& rEvt, DropTargetHelper& rTarget, ::Window* pWindow,
                        sal_uInt16 nPage, sal_uInt8 nLayer);
    /** The drop of the module's own objects at the pointer: inside this view a move moves the
        marked objects there; elsewhere copies of the dragged objects are inserted so that the
        point they were grabbed at lands there (one undo step), and marked. The action taken,
        or none. */
    sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvt, DropTargetHelper& rTarget, ::Window* pWindow,
                         sal_uInt16 nPage, sal_uInt8 nLayer);

private:
    QdDrawDocument& mrDoc;
    ViewShell* mpViewShell;
    std::unique_ptr<ViewClipboard> mpClipboard;
    std::unique_ptr<std::vector<QdrObject*>> mpDragSrcMarkList;
    sal_uInt16 mnDragSrcPgNum = 0xFFFF;
    bool mbIsDropAllowed = true;
};
} // namespace qd
