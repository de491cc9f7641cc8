// The base of every view shell of a document window: a command shell on the stack of its view
// shell base that owns the furniture of one pane (the content window, the scroll bars with
// their box, the rulers), routes the content window's input to the current editing function,
// arranges its windows in the pane's rectangle and keeps the zoom and scroll state.
#pragma once

#include <viewshell/shellfactory.hxx>
#include <viewshell/viewshellbase.hxx>
#include <pres.hxx>

#include <appframe/shell.hxx>
#include <basetools/gen.hxx>
#include <basetools/link.hxx>
#include <guikit/window.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/orv/XInterface.hxx>
#include <orv/Sequence.hxx>

#include <memory>

class AcceptDropEvent;
class CommandEvent;
class DropTargetHelper;
class ExecuteDropEvent;
class Fraction;
class HelpEvent;
class KeyEvent;
class MouseEvent;
class NotifyEvent;
class QdPage;
class QfxRequest;
class QfxItemSet;
class QfxUndoManager;
class QfxViewFrame;
class ScrollBar;
class ScrollBarBox;
class QdrOle2Obj;
class QfxInPlaceClient;

namespace qd
{
class DrawDocShell;
class FrameView;
class FuPoor;
class View;
class Window;
class WindowUpdater;
class ZoomList;

/** A counted reference to an editing function. */
using FunctionReference = std::shared_ptr<FuPoor>;

class ViewShell : public QfxShell
{
public:
    TYPEINFO_OVERRIDE();

    enum ShellType : sal_Int32
    {
        ST_NONE = 0,
        ST_DRAW = 1,
        ST_IMPRESS = 2,
        ST_NOTES = 3,
        ST_HANDOUT = 4,
        ST_OUTLINE = 5,
        ST_SLIDE_SORTER = 6,
        ST_PRESENTATION = 7,
        ST_TASK_PANE = 8
    };

    class Implementation;

    /** Builds the content window (and, unless the document is a preview, the scroll bars and
        their box) in the parent window. What was built is released when building throws. */
    ViewShell(QfxViewFrame* pFrame, ::Window* pParentWindow, ViewShellBase& rViewShellBase,
              bool bAllowCenter = true);
    /** A shell like another one: its base and its centring. */
    ViewShell(QfxViewFrame* pFrame, ::Window* pParentWindow, const ViewShell& rShell);
    /** A shell without a pane window: its content window is a window of its own. */
    explicit ViewShell(ViewShellBase& rViewShellBase);
    ~ViewShell() override;

    void Activate(bool bIsMDIActivate) override;
    void Deactivate(bool bIsMDIActivate) override;

    // ---- the virtual operations, in their order --------------------------------------------
    virtual void Init(bool bIsMainViewShell);
    virtual void Exit();
    virtual void PrePaint() {}
    virtual void Paint(const Rectangle&, qd::Window*) {}
    virtual bool KeyInput(const KeyEvent& rKEvt, qd::Window* pWin);
    virtual void MouseMove(const MouseEvent& rMEvt, qd::Window* pWin);
    virtual void MouseButtonUp(const MouseEvent& rMEvt, qd::Window* pWin);
    virtual void MouseButtonDown(const MouseEvent& rMEvt, qd::Window* pWin);
    virtual void Command(const CommandEvent& rCEvt, qd::Window* pWin);
    virtual bool RequestHelp(const HelpEvent& rHEvt, qd::Window* pWin);
    virtual bool Notify(NotifyEvent& rNEvt, qd::Window* pWin);
    virtual void UpdateScrollBars();
    virtual void SetZoom(long nZoom);
    virtual void SetZoomRect(const Rectangle& rZoomRect);
    virtual void UpdatePreview(QdPage*, bool = false) {}
    virtual void ReadFrameViewData(FrameView*) {}
    virtual void WriteFrameViewData() {}
    virtual void WriteUserData(rtl::OUString& rString);
    virtual void ReadUserData(const rtl::OUString& rString);
    virtual QdPage* GetActualPage() const = 0;
    virtual QdPage* GetCurrentPage() const = 0;
    virtual sal_uInt16 PrepareClose(bool bUI = true, bool bForBrowse = false);
    virtual void WriteUserDataSequence(
        com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rSequence,
        bool bBrowse = false);
    virtual void ReadUserDataSequence(
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rSequence,
        bool bBrowse = false);
    virtual void VisAreaChanged(const Rectangle& rRect);
    virtual void Resize();
    virtual void ArrangeWindows();
    ShellType GetShellType() const { return meShellType; }
    virtual void Shutdown() { Exit(); }
    /** The view's part of the window's component controller; none until the component API
        objects of the views exist. */
    virtual com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> CreateSubController()
    {
        return {};
    }
    /** The accessible object (an XAccessible) of the content window pWindow; none for a shell
        without a controller. */
    virtual com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    CreateAccessibleDocumentView(qd::Window* /*pWindow*/)
    {
        return {};
    }
    virtual sal_uInt32 DoVerb(long) { return 0; }
    /** Runs the verb of the embedded object in the active window (an object without one gets
        an embedded object of its program's class first): its view is shown over it. False
        when it could not be activated; a failure to make the object is reported. */
    virtual bool ActivateObject(QdrOle2Obj* pObj, long nVerb);
    /** Why the last activation was refused by the object, if it said; taken, it is forgotten. */
    rtl::OUString TakeActivationError()
    {
        rtl::OUString aWhy = maActivationError;
        maActivationError = rtl::OUString();
        return aWhy;
    }
    /** An embedded object's view takes the keys: the tool bars shown are forgotten. */
    virtual void UIActivating(QfxInPlaceClient* pClient);
    /** The view has gone: as UIActivating, then the tool bars follow the selection again. */
    virtual void UIDeactivated(QfxInPlaceClient* pClient);
    /** The client of this shell whose object is UI-active, or null. */
    QfxInPlaceClient* GetUIActiveClient() const;
    /** The clients made for this shell go (their objects' views with them). */
    void DeleteClients();
    /** The clients made for this shell end their objects' activations, what was edited in
        them stored, and go. */
    void DisconnectAllClients();
    virtual void ShowControls(bool bVisible);
    virtual bool MoveToParentWindow(::Window* pNewParentWindow);
    virtual QfxUndoManager* GetActiveUndoManager() const;
    virtual long HorizontalScroll(ScrollBar* pHScroll);
    virtual long VerticalScroll(ScrollBar* pVScroll);
    /** Rulers are the subclasses' business; the base makes none. */
    virtual std::unique_ptr<::Window> CreateHorizontalRuler(::Window*, bool) { return nullptr; }
    virtual std::unique_ptr<::Window> CreateVerticalRuler(::Window*) { return nullptr; }
    virtual void UpdateHorizontalRuler() {}
    virtual void UpdateVerticalRuler() {}
    virtual void SetZoomFactor(const Fraction& rZoomX, const Fraction& rZoomY);
    /** InsertPage and its relatives: the new standard page, or none. */
    virtual QdPage* CreateOrDuplicatePage(QfxRequest& rRequest, PageKind ePageKind, QdPage* pPage);
    /** As CreateOrDuplicatePage; without arguments the layout panel is shown and a new slide of
        a presentation takes the given layout. */
    virtual QdPage* CreateOrDuplicatePageWithLayout(QfxRequest& rRequest, PageKind ePageKind,
                                                    QdPage* pPage, AutoLayout eLayout);

    // ---- accessors ------------------------------------------------------------------------
    ViewShellBase& GetViewShellBase() const { return *mpViewShellBase; }
    /** The view frame of the view shell base. */
    QfxViewFrame* GetViewFrame() const;
    /** A command of the document as a whole (Reload) that only the frame's own shell, the
        lowest on the dispatcher's stack, can carry out: handed down to it, ignored without. */
    void ExecuteOnFrame(QfxRequest& rReq);
    /** The state of such a command as the frame's shell gives it: disabled without one. */
    void GetFrameState(QfxItemSet& rSet, sal_uInt16 nWhich);
    /** The document of the view shell base. */
    QdDrawDocument* GetDoc() const { return mpViewShellBase->GetDocument(); }
    /** The drawing view the subclass shows its pages in; null until it has one. */
    View* GetView() const { return mpView; }
    /** Drops over a content window go to the drawing view; none without one. */
    virtual sal_Int8 AcceptDrop(const AcceptDropEvent& rEvt, DropTargetHelper& rTarget,
                                ::Window* pWindow, sal_uInt16 nPage, sal_uInt8 nLayer);
    virtual sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvt, DropTargetHelper& rTarget,
                                 ::Window* pWindow, sal_uInt16 nPage, sal_uInt8 nLayer);
    void SetView(View* pView) { mpView = pView; }
    qd::Window* GetActiveWindow() const { return mpActiveWindow; }
    qd::Window* GetContentWindow() const { return mpContentWindow.get(); }
    ::Window* GetParentWindow() const { return mpParentWindow; }
    ScrollBar* GetHorizontalScrollBar() const { return mpHScrollBar.get(); }
    ScrollBar* GetVerticalScrollBar() const { return mpVScrollBar.get(); }
    ScrollBarBox* GetScrollBarBox() const { return mpScrBarWH.get(); }
    ::Window* GetHorizontalRuler() const { return mpHRuler.get(); }
    ::Window* GetVerticalRuler() const { return mpVRuler.get(); }
    FrameView* GetFrameView() const { return mpFrameView; }
    /** Takes no connection; reads the frame view's data. */
    void SetFrameView(FrameView* pFrameView);
    ZoomList* GetZoomList() const { return mpZoomList.get(); }
    WindowUpdater* GetWindowUpdater() const { return mpWindowUpdater.get(); }
    bool HasRuler() const { return mbHasRuler; }
    void SetRulersVisible(bool bVisible);
    const Rectangle& GetAllWindowRect() const { return maAllWindowRect; }
    Point GetWinPos() const;
    Point GetViewOrigin() const;
    bool IsMainViewShell() const;
    void SetIsMainViewShell(bool bIsMainViewShell);
    void SetActiveWindow(qd::Window* pWindow);
    /** Tells the base that the active window's whole area (in logical units) is visible. */
    void reportVisArea();
    /** The room the scroll bars and rulers take on each side, in pixels. */
    using Border = BorderPixel;
    Border GetBorder(bool bOuterResize);
    /** The view area three pages wide and two high with the page in its middle, the window
        centred on it, and the drawing view's work area over the same area. */
    void SetupViewAreaAroundPage(const Size& rPageSize, bool bRepaint);
    void SetupWindowGeometry(const Point& rViewOrigin, const Size& rViewSize, const Point& rWinPos,
                             bool bRepaint);
    /** The area of the parent window the shell may use. */
    void SetPosSizePixel(const Point& rPos, const Size& rSize);
    const Point& GetViewPosPixel() const { return maViewPos; }
    const Size& GetViewSizePixel() const { return maViewSize; }
    /** The width of the vertical and the height of the horizontal scroll bar. */
    const Size& GetScrollBarSizePixel() const { return maScrBarWH; }
    void InvalidateContentWindow();
    void UpdateContentWindow();
    bool IsDrawFlag() const { return mbStartShowWithDialog; }
    void SetDrawFlag(bool bDraw) { mbStartShowWithDialog = bDraw; }
    /** The custom show dialog asked for the show it dispatches. */
    bool IsShowStartedFromDialog() const { return mbShowStartedFromDialog; }
    void SetShowStartedFromDialog(bool bFromDialog) { mbShowStartedFromDialog = bFromDialog; }
    bool IsInitialRightPaneRequest() const { return mbInitialRightPaneRequest; }
    void SetInitialRightPaneRequest(bool b) { mbInitialRightPaneRequest = b; }
    Implementation& GetImpl() const { return *mpImpl; }

    // ---- editing functions ------------------------------------------------------------------
    FunctionReference GetCurrentFunction() const { return mxCurrentFunction; }
    FunctionReference GetOldFunction() const { return mxOldFunction; }
    void SetCurrentFunction(const FunctionReference& xFunction);
    void SetOldFunction(const FunctionReference& xFunction);
    void DeactivateCurrentFunction(bool bPermanent = false);
    void DisposeFunctions();
    void ActivateOldFunction();

    // ---- commands ---------------------------------------------------------------------------
    void ExecuteOutputQuality(QfxRequest& rReq);
    /** The count is the request's argument of the command's own id, 1 without one. */
    void ExecuteUndo(QfxRequest& rReq);
    void ExecuteRedo(QfxRequest& rReq);
    /** The size (width 0: kept), borders (all -1: kept) and paper settings of every page and
        master page of the kind, as one undo step. */
    void ChangePageFormat(PageKind ePageKind, const Size& rNewSize, sal_Int32 nLeft,
                          sal_Int32 nRight, sal_Int32 nUpper, sal_Int32 nLower, bool bScaleAll,
                          sal_uInt16 nOrientation, sal_uInt16 nPaperBin, bool bBackgroundFullSize);
    /** The states of Undo, Redo, their comment lists and the image map dialog. */
    void GetCommonMenuState(QfxItemSet& rSet);

    // ---- scrolling and zoom -----------------------------------------------------------------
    /** Moves the thumbs by scroll bar units; needs both bars. */
    void Scroll(long nX, long nY);
    void ScrollLines(long nLinesX, long nLinesY);
    void SetWindowPosition(const Point& rPos, bool bUpdate);
    void MakeVisible(const Rectangle& rRect, ::Window& rWin);
    bool IsPageScrollMode() const;
    bool HandleScrollCommand(const CommandEvent& rCEvt, qd::Window* pWin);

    static constexpr long SCROLL_RANGE = 32000;
    static constexpr long PAGE_SCROLL_UNITS = 256;

protected:
    /** Set by the subclass constructors. */
    void SetShellType(ShellType eType) { meShellType = eType; }
    void SetFrameViewMember(FrameView* pFrameView) { mpFrameView = pFrameView; }
    /** Takes the given frame view, or without one a new one from the settings the document
        stored for its window, and holds a connection to it while the shell lives. */
    void ConnectFrameView(FrameView* pFrameView);
    /** The document's first slide, null without one: the page of the views that show all. */
    QdPage* GetFirstSlide() const;
    /** The draw view shells switch to a page when the thumb of page scroll mode moves. */
    virtual void SwitchPageByIndex(sal_uInt16) {}
    /** The draw view shells answer; the base has no layer tab bar. */
    virtual ::Window* GetLayerTabBar() const { return nullptr; }

private:
    void construct(bool bAllowCenter);
    /** Tells the document shell that this is its active view shell. */
    /** The document shell, looked up once and then held weakly: it may die first. */
    DrawDocShell* docShell();
    void connectToDocShell();
    void disconnectFromDocShell();
    void createMissingRulers();
    /** Ends the mouse's tool bar lock unless the user interface is captured. */
    void releaseToolBarLock();
    void moveDocVisArea();
    DECL_LINK(HScrollHdl, ScrollBar*);
    DECL_LINK(VScrollHdl, ScrollBar*);

    std::unique_ptr<WindowUpdater> mpWindowUpdater;
    std::shared_ptr<qd::Window> mpContentWindow;
    std::shared_ptr<ScrollBar> mpHScrollBar;
    std::shared_ptr<ScrollBar> mpVScrollBar;
    std::unique_ptr<::Window> mpHRuler;
    std::unique_ptr<::Window> mpVRuler;
    std::shared_ptr<ScrollBarBox> mpScrBarWH;
    bool mbHasRuler = false;
    qd::Window* mpActiveWindow = nullptr;
    FrameView* mpFrameView = nullptr;
    View* mpView = nullptr;
    /** The document shell connected to, empty once it died. */
    std::weak_ptr<DrawDocShell* const> mxDocShell;
    FunctionReference mxCurrentFunction;
    FunctionReference mxOldFunction;
    std::unique_ptr<ZoomList> mpZoomList;
    Point maViewPos;
    Size maViewSize;
    Size maScrBarWH;
    Rectangle maAllWindowRect;
    ShellType meShellType = ST_NONE;
    std::unique_ptr<Implementation> mpImpl;

    QdPage* createOrDuplicatePage(QfxRequest& rRequest, PageKind ePageKind, QdPage* pPage,
                                  const AutoLayout* pLayout);
    bool mbStartShowWithDialog = false;
    bool mbShowStartedFromDialog = false;
    bool mbInitialRightPaneRequest = false;
    bool mbFrameViewConnected = false;
    ::Window* mpParentWindow;
    ViewShellBase* mpViewShellBase;
    std::unique_ptr<::Window> mpOwnParent; // the window of a shell built without a pane
    rtl::OUString maActivationError;
};

/** What the view shell keeps out of its public face. */
class ViewShell::Implementation
{
public:
    /** Holds the tool bar manager's updates back while a mouse button is down (its class is
        the view shell's own business, in ToolBarManagerLock.hxx). */
    class ToolBarManagerLock;

    explicit Implementation(ViewShell& rViewShell) : mrViewShell(rViewShell) {}
    /** Releases a tool bar lock that is still alive at once. */
    ~Implementation();

    bool mbIsShowingControls = false;
    bool mbIsMainViewShell = false;
    bool mbIsInitialized = false;
    bool mbArrangeActive = false;
    std::shared_ptr<ShellFactory<QfxShell>> mpObjectBarFactory;
    /** Held while a mouse button is down; the lock owns itself. */
    std::weak_ptr<ToolBarManagerLock> mpUpdateLockForMouse;

    /** The number written behind "view" in the view's user data. */
    sal_Int32 GetViewId() const;

    /** ModifyPage: the page's name, layout and background layers, or the layout panel when
        the request names no layout. */
    void ExecuteModifyPage(QfxRequest& rRequest, QdPage* pPage, PageKind ePageKind);
    /** Gives the page the layout, keeping its name and background layers. */
    void ApplyLayoutToPage(QdPage* pPage, AutoLayout eLayout);

private:
    ViewShell& mrViewShell;
};

} // namespace qd
