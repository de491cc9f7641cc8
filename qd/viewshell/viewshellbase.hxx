// The frame-level view of a presentation or drawing document. It shows nothing itself: it owns
// the window that holds the panes and the managers that decide which shells stand on the
// framework's stack, forwards zoom, resize, verbs and user data to its main view shell, and
// executes and reports the commands that switch views and panes.
#pragma once

#include <pres.hxx>

#include <appframe/interface.hxx>
#include <appframe/objsh.hxx>
#include <basetools/gen.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>

#include <memory>

class KeyEvent;
class QdDrawDocument;
class QdPage;
class QfxItemSet;
class QfxRequest;
class Window;

namespace qd
{
class DrawController;
class DrawDocShell;
class CustomHandleManager;
class PrintManager;
class PrintPreviewWindow;
/** Deletes the print preview (defined with it, in the printing layer above). */
struct PrintPreviewDeleter
{
    void operator()(PrintPreviewWindow* pPreview) const;
};
class FormShellManager;
class ToolBarManager;
class UpdateLockManager;
class ViewShell;
class ViewShellManager;
class ViewTabBar;
namespace tools
{
class EventMultiplexer;
}

/** The room on each side of an area that bars and rulers take, in pixels. */
struct BorderPixel
{
    long nTop = 0;
    long nRight = 0;
    long nBottom = 0;
    long nLeft = 0;
    bool operator==(const BorderPixel&) const = default;
    BorderPixel& operator+=(const BorderPixel& r)
    {
        nTop += r.nTop;
        nRight += r.nRight;
        nBottom += r.nBottom;
        nLeft += r.nLeft;
        return *this;
    }
};

class ViewShellBase : public QfxViewShell, public QfxListener
{
public:
    TYPEINFO_OVERRIDE();

    /** A base without a frame, as the document model sees one. */
    explicit ViewShellBase(QdDrawDocument* pDocument);
    /** The view of the document in the frame: it stands on the frame's dispatcher and its view
        window, the parent of the panes, is a child of the frame's window. */
    ViewShellBase(QfxViewFrame* pFrame, QdDrawDocument* pDocument);
    ~ViewShellBase() override;

    /** The class's command interface, created with the first call; registered with the
        module by RegisterInterface. */
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
    static void RegisterInterface(QfxModule* pModule);
    static QfxInterfaceId GetInterfaceId();

    /** The shell as a view shell base, or null when it is none or not of this class. */
    static ViewShellBase* GetViewShellBase(QfxViewShell* pShell);

    /** The view shell of the center pane, else the one of the full screen pane, else empty;
        before the framework exists, the shells set by SetCenterViewShell and its kin. */
    std::shared_ptr<ViewShell> GetMainViewShell() const;
    QdDrawDocument* GetDocument() const { return mpDocument; }
    /** The document's opening starts the slide show when the document asks for it. */
    void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;
    /** The frame's document shell when it is one of the module's, else null. */
    DrawDocShell* GetDocShell() const;
    ::Window* GetViewWindow() const;
    std::shared_ptr<ViewShellManager> GetViewShellManager() const;
    std::shared_ptr<UpdateLockManager> GetUpdateLockManager() const;
    std::shared_ptr<FormShellManager> GetFormShellManager() const;
    /** Made on the first request. */
    std::shared_ptr<CustomHandleManager> GetCustomHandleManager();
    /** The component controller, from CompleteInitialization on. */
    DrawController* GetDrawController() const;
    std::shared_ptr<ToolBarManager> GetToolBarManager() const;
    std::shared_ptr<tools::EventMultiplexer> GetEventMultiplexer() const;
    /** The area left for the panes, in pixels. */
    const Rectangle& GetClientArea() const;
    /** The view tab bar over the center pane enters (and leaves, with null) here; the base
        places it above the view window. */
    void SetViewTabBar(ViewTabBar* pViewTabBar);
    ViewTabBar* GetViewTabBar() const;

    /** The panes' shells, until the panes of the drawing framework place them. */
    void SetCenterViewShell(std::shared_ptr<ViewShell> pShell);
    void SetFullScreenViewShell(std::shared_ptr<ViewShell> pShell);
    /** The drawing framework's configuration controller of this view, which the component
        controller hands out; until the controller is built it is given here. */
    void SetConfigurationController(
        const com::tav::quor::orv::Reference<
            com::tav::quor::drawing::framework::XConfigurationController>& xController);
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XConfigurationController>
    GetConfigurationController() const;
    /** Reload: the panes and views shown now (a copy of the current configuration) are shown
        again by the next base made for a document of this one's URL, in place of its defaults. */
    void KeepConfigurationForReload() const;

    /** Whether the document is shown as a preview (no scroll bars or rulers): the document
        shell's mode, kept here until the document shell is built. */
    void SetPreview(bool bPreview) { mbPreview = bPreview; }
    bool IsPreview() const { return mbPreview; }

    /** What the Escape key does when no view shell took it. */
    virtual void Escape() {}
    /** The frame's own key handling, which a view shell offers every key first: the module's
        accelerators. */
    virtual bool KeyInput(const KeyEvent& rKEvt) { return ExecuteAccelerator(rKEvt); }
    /** The room the main view shell's scroll bars and rulers take has changed. */
    virtual void InvalidateBorder();
    bool IsPrintPreview() const { return mbPrintPreview; }
    void SetPrintPreviewMode(bool bOn);
    void SetControlsVisible(bool bVisible);
    /** The visible area of the main view shell, in its logical units. */
    virtual void VisAreaChanged(const Rectangle& rRect) { maVisArea = rRect; }
    const Rectangle& GetVisArea() const { return maVisArea; }

    /** The room around the panes that the main view shell's bars take. */
    const BorderPixel& GetBorderPixel() const { return maBorder; }
    void RefreshBorder(bool bForce);
    /** Clears the border, refreshes it and resizes the frame's view. */
    void RelayoutViews();

    // ---- printing: the print manager's ------------------------------------------------------
    std::shared_ptr<PrintManager> GetPrintManager() const { return mpPrintManager; }
    /** A new print preview over the view window (replacing the one before), entered. */
    void ShowPrintPreview();
    /** The last preview made; null before the first. */
    PrintPreviewWindow* GetPrintPreviewWindow() const { return mpPrintPreview.get(); }
    QfxPrinter* GetPrinter(bool bCreate = false) override;
    sal_uInt16 SetPrinter(QfxPrinter* pNewPrinter, sal_uInt16 nDiffFlags) override;
    QfxTabPage* CreatePrintOptionsPage(::Window* pParent, const QfxItemSet& rOptions) override;
    PrintDialog* CreatePrintDialog(::Window* pParent) override;
    void PreparePrint(PrintDialog* pPrintDialog) override;
    sal_uInt16 Print(QfxProgress& rProgress, bool bIsAPI, PrintDialog* pPrintDialog) override;
    sal_uInt32 DoPrint(QfxPrinter* pPrinter, PrintDialog* pPrintDialog, bool bSilent,
                       bool bIsAPI) override;

    // ---- what the framework calls ---------------------------------------------------------
    void Activate(bool bMDI) override;
    void ResizeWithZoom(const Point& rOrigin, const Size& rSize) override;
    void ResizeWithoutZoom(const Point& rOrigin, const Size& rSize) override;
    void SetZoomFactor(const Fraction& rZoomX, const Fraction& rZoomY) override;
    virtual sal_uInt32 DoVerb(long nVerb);
    sal_uInt16 PrepareClose(bool bUI = true, bool bForBrowsing = false) override;
    /** The panes follow the frame's size again. */
    void CloseCancelled() override;
    void WriteUserData(rtl::OUString& rData, bool bBrowse = false) override;
    void ReadUserData(const rtl::OUString& rData, bool bBrowse = false) override;
    virtual void WriteUserDataSequence(
        com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rSequence,
        bool bBrowse = false);
    virtual void ReadUserDataSequence(
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rSequence,
        bool bBrowse = false);

    /** Called once by the view factory after construction: makes the component controller
        with the window's drawing framework (over the process component context), installs
        the framework modules, asks for the center pane with the first view (the one the view
        data name when the URL is empty) and waits for the request to be processed. */
    virtual void CompleteInitialization(const rtl::OUString& rsDefaultView);
    /** Installs the framework modules of the kind of window; none here. */
    virtual void InitializeFramework() {}
    /** The center pane's view of a page kind: notes, handout, else the normal view. */
    static const rtl::OUString& GetViewURLOfPageKind(PageKind eKind);
    /** The view the first stored view data entry names by its "PageKind": 1 notes, 2 handout,
        else the normal view. */
    static rtl::OUString GetDefaultViewURL(
        const com::tav::quor::orv::Sequence<
            com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>>& rViewData);
    /** The document's view data as its model keeps it: what its other windows' views write,
        else what was loaded or given; empty without a model. */
    com::tav::quor::orv::Sequence<
        com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>>
    GetDocumentViewData() const;

    /** The base's commands: the view and pane switches. */
    virtual void Execute(QfxRequest& rRequest);
    virtual void GetState(QfxItemSet& rSet);

private:
    void ConnectControllerToModel();
    void executePrint(QfxRequest& rRequest);
    void toggleFullScreen(QfxRequest& rRequest);

    class Implementation;
    static void InitInterface_Impl();
    static QfxInterface* pInterface;
    void arrangeGUIElements(const Point& rOrigin, const Size& rSize);
    void followPaneWidths();
    /** The main view, page kind and edit mode as the document's view data had them. */
    void restoreEditingView();

    std::unique_ptr<Implementation> mpImpl;
    std::shared_ptr<PrintManager> mpPrintManager;
    std::unique_ptr<PrintPreviewWindow, PrintPreviewDeleter> mpPrintPreview;
    QdDrawDocument* mpDocument;
    bool mbPreview = false;
    bool mbPrintPreview = false;
    Rectangle maVisArea;
    BorderPixel maBorder;
};
} // namespace qd
