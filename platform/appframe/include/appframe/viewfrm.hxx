// View frames: a document's view in a frame window, with its dispatcher and bindings, the view
// shell on top of its stack, and its child windows.

#pragma once

#include <appframe/bindings.hxx>
#include <appframe/childwin.hxx>
#include <appframe/dispatch.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <orv/Reference.hxx>

#include <basetools/link.hxx>
#include <itemstore/poolitem.hxx>

#include <functional>
#include <map>
#include <memory>

class QfxObjectShell;
class QfxViewFrame;
namespace qvt
{
class AcceleratorTable;
}
class QfxViewShell;
class Splitter;
class WorkWindow;
class Window;

// The frame a view frame lives in.
class QfxFrame
{
public:
    explicit QfxFrame(QfxViewFrame& rViewFrame) : mrViewFrame(rViewFrame) {}
    QfxViewFrame* GetCurrentViewFrame() const { return &mrViewFrame; }
    /** Whether the frame shows its document in place inside a container's window, as an
        object the container's user edits there (UI-active). */
    bool IsInPlace() const { return mbInPlace; }
    void SetInPlace(bool bOn) { mbInPlace = bOn; }
    // While locked, position and size changes of the frame are not passed on.
    void LockAdjustPosSizePixel() { ++mnAdjustLock; }
    void UnlockAdjustPosSizePixel() { mnAdjustLock = mnAdjustLock ? mnAdjustLock - 1 : 0; }
    bool IsAdjustPosSizePixelLocked() const { return mnAdjustLock > 0; }
    // Frames do not nest here: a frame is its own top frame.
    QfxFrame* GetTopFrame() { return this; }
    // The component-model face of the frame; empty until the office's frame is connected.
    com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame> GetFrameInterface() const
    {
        return mxFrame;
    }
    void
    SetFrameInterface(const com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame>& rxFrame)
    {
        mxFrame = rxFrame;
    }
    // A frame in presentation mode shows nothing but its view (a full-screen slide show).
    void SetPresentationMode(bool bOn) { mbPresentationMode = bOn; }
    bool IsInPresentationMode() const { return mbPresentationMode; }

private:
    QfxViewFrame& mrViewFrame;
    sal_uInt16 mnAdjustLock = 0;
    bool mbPresentationMode = false;
    bool mbInPlace = false;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame> mxFrame;
};

class QfxViewFrame
{
public:
    // A view frame of the document in a new frame window (hidden: not shown).
    explicit QfxViewFrame(QfxObjectShell* pObjShell, bool bHidden = false);
    ~QfxViewFrame();
    QfxViewFrame(const QfxViewFrame&) = delete;
    QfxViewFrame& operator=(const QfxViewFrame&) = delete;

    QfxBindings& GetBindings() { return maBindings; }
    QfxDispatcher* GetDispatcher() { return &maDispatcher; }
    QfxObjectShell* GetObjectShell() const { return mpObjShell; }
    QfxViewShell* GetViewShell() const { return mpViewShell; }
    void SetViewShell(QfxViewShell* pShell) { mpViewShell = pShell; }
    QfxFrame& GetFrame() { return maFrame; }
    WorkWindow& GetWindow() { return *mpWindow; }
    // Passes the frame window's size on to the view shell; false without one.
    bool Resize(bool bForce = false);
    // The accelerator table of the frame's module (not owned; it lives for the process).
    void SetAcceleratorTable(const qvt::AcceleratorTable* pTable) { mpAccelerators = pTable; }
    const qvt::AcceleratorTable* GetAcceleratorTable() const { return mpAccelerators; }

    static QfxViewFrame* Current();
    static void SetCurrent(QfxViewFrame* pFrame);
    // The frame becomes the active one, and so the current one: the shells of the frame active
    // before are deactivated as that frame's (Deactivate(true), top shell first), then this
    // frame's shells are activated as its own (Activate(true), bottom shell first). When it
    // closes, the frame that was current before it is current again.
    void MakeActive();
    bool IsActive() const;
    // All view frames (of one document when given), in creation order.
    static QfxViewFrame* GetFirst(const QfxObjectShell* pDoc = nullptr, bool bOnlyVisible = true);
    static QfxViewFrame* GetNext(const QfxViewFrame& rPrev, const QfxObjectShell* pDoc = nullptr,
                                 bool bOnlyVisible = true);

    // A frame the framework opens for a document and keeps, with the document, until it is
    // closed: the document lives as long as a frame shows it. The view id names the view
    // factory of the document's kind that makes the frame's view shell, which the frame then
    // owns; without such a factory the frame starts without a view shell.
    static QfxViewFrame* CreateViewFrame(std::unique_ptr<QfxObjectShell> pDoc,
                                         sal_uInt16 nViewId = 0, bool bHidden = false);
    // Where a host shows documents in windows of its own (the office's), CreateViewFrame of a
    // visible frame with the kind's first view (view id 0) hands the document to it, which
    // answers the frame that shows it or null; an empty function takes the framework's frames
    // again.
    using DocumentShower = std::function<QfxViewFrame*(std::unique_ptr<QfxObjectShell>)>;
    static void SetDocumentShower(DocumentShower aShower);
    sal_uInt16 GetViewId() const { return mnViewId; }
    // Shows another document in this frame: the view shell the frame owns and the document
    // it owns go, the frame owns the new document and takes the view shell of its kind's
    // first view factory. False (and the document deleted) for no document.
    bool InsertDocument(std::unique_ptr<QfxObjectShell> pDoc);
    // A frame the framework opens for a document it does not own, in the given top window, which
    // the frame owns from then on; it must be closed before the document goes. A hidden frame is
    // none of the document's visible frames, whether its window shows or not. Such a frame
    // follows the focus: a window of it that takes the focus makes it the active frame.
    static QfxViewFrame* CreateViewFrame(QfxObjectShell& rDoc, std::unique_ptr<WorkWindow> pWindow,
                                         sal_uInt16 nViewId, bool bHidden);
    bool IsHidden() const { return mbHidden; }
    // Closes a frame CreateViewFrame opened (and its document when it owns it); false for any
    // other frame. Asked while the frame activates its shells, it closes once they are done.
    bool DoClose();
    // Closes every frame CreateViewFrame opened.
    static void CloseAllOpened();

    // ---- child windows ------------------------------------------------------------------
    bool KnowsChildWindow(sal_uInt16 nId) const;
    bool HasChildWindow(sal_uInt16 nId) const;
    QfxChildWindow* GetChildWindow(sal_uInt16 nId) const;
    // Creates (bOn) or removes the child window; a child window that hides instead of dying
    // is hidden and kept.
    void SetChildWindow(sal_uInt16 nId, bool bOn, bool bSetFocus = true);
    void ToggleChildWindow(sal_uInt16 nId);
    void ShowChildWindow(sal_uInt16 nId, bool bVisible = true);

    // ---- the area the view and the docked child windows share ------------------------------
    // Each shown child window aligned left or right takes its width at that side of the area
    // (the frame window's pixels the bars leave), with a splitter beside it that the person
    // drags to change the width; the view is told what is left. Child windows that come, go
    // or are dragged arrange the last area again. Before an area was given nothing is placed.
    void ArrangeChildWindows(const Rectangle& rArea);
    void ArrangeChildWindows();
    void SetViewAreaHdl(std::function<void(const Rectangle&)> aHdl);
    // The width a docked child window takes (0: its own window's width, else a default),
    // whether it is shown or not; what a drag sets and the view's data keep.
    long GetChildWindowWidth(sal_uInt16 nId) const;
    void SetChildWindowWidth(sal_uInt16 nId, long nWidth);
    // Told when a drag changed a child window's width.
    void SetChildWindowWidthHdl(std::function<void(sal_uInt16, long)> aHdl);
    Splitter* GetChildWindowSplitter(sal_uInt16 nId) const;
    static constexpr long SPLITTER_WIDTH = 5;
    static constexpr long MIN_CHILD_WIDTH = 40;
    static constexpr long DEFAULT_CHILD_WIDTH = 200;

private:
    void ImplSplitDone(sal_uInt16 nId, long nSplitPos);
    static long SplitHdl(void* pThis, void* pSplitter);
    QfxViewFrame(QfxObjectShell* pObjShell, std::unique_ptr<WorkWindow> pWindow, bool bHidden);
    void CreateOwnedViewShell(sal_uInt16 nViewId, bool bFirst);
    void ActivateShells(bool bActivate);
    DECL_LINK(FocusHdl, void*);
    DECL_LINK(WindowFocusHdl, void*);

    std::unique_ptr<QfxObjectShell> mpOwnedDoc;     // destroyed after everything else
    std::unique_ptr<QfxViewShell> mpOwnedViewShell; // destroyed first, in the destructor
    QfxObjectShell* mpObjShell;
    QfxViewShell* mpViewShell = nullptr;
    sal_uInt16 mnViewId = 0;
    bool mbHidden = false;
    bool mbFollowsFocus = false;
    // the current frame when this one was activated; current again when this one closes
    QfxViewFrame* mpCurrentBefore = nullptr;
    // a close asked for while the frame's shells are being activated waits for them
    sal_uInt16 mnActivating = 0;
    bool mbClosePending = false;
    std::unique_ptr<WorkWindow> mpWindow;
    const qvt::AcceleratorTable* mpAccelerators = nullptr;
    QfxDispatcher maDispatcher;
    QfxBindings maBindings;
    QfxFrame maFrame;
    std::map<sal_uInt16, std::unique_ptr<QfxChildWindow>> maChildWindows;
    std::map<sal_uInt16, std::unique_ptr<Splitter>> maSplitters;
    std::map<sal_uInt16, long> maChildWidths;
    std::function<void(const Rectangle&)> maViewAreaHdl;
    std::function<void(sal_uInt16, long)> maChildWidthHdl;
    Rectangle maViewArea;
    bool mbHasViewArea = false;
    bool mbArranging = false;
};

// A frame as a command's argument or result (the slot 5598 "Frame"); the frame is not owned.
class QfxFrameItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QfxFrameItem(sal_uInt16 nWhich = 0, QfxFrame* pFrame = nullptr)
        : QfxPoolItem(nWhich), mpFrame(pFrame)
    {
    }
    QfxFrame* GetFrame() const { return mpFrame; }
    bool operator==(const QfxPoolItem& rItem) const override;
    QfxPoolItem* Clone(QfxItemPool* pPool = nullptr) const override;

private:
    QfxFrame* mpFrame;
};
