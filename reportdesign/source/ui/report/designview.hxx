// The design view: the controller's view window, holding the report window; the design mode
// and the insertion kind pass down to every section window through it.
#pragma once

#include <report/designhost.hxx>

#include <controller/dataview.hxx>
#include <guikit/timer.hxx>
#include <itemstore/brdcst.hxx>

#include <memory>

class PushButton;
class Splitter;

namespace rptui
{
class OReportWindow;
class OScrollWindowHelper;
class OViewsWindow;

/** The pane beside the design that hosts the property browser over its whole area. */
class OTaskWindow : public Window
{
public:
    explicit OTaskWindow(Window* pParent);
    void setPropertyBrowser(Window* pBrowser);
    void Resize() override;

private:
    Window* m_pBrowser = nullptr;
};

/** A broadcaster of the design editor's hints (`DlgEdHint`): its views' scrolling and
    marks, heard by the controller. */
class ODesignView : public dared::ODataView, public QfxBroadcaster
{
public:
    /** The property pane's width before a person sets one. */
    static constexpr long DEFAULT_PANE_WIDTH = 380;

    ODesignView(
        Window* pParent, dared::IController& rController,
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
        IDesignHost& rHost);
    ~ODesignView() override;

    OReportWindow& getReportWindow() const;
    OScrollWindowHelper& getScrollWindow() const { return *m_pScrollWindow; }
    OViewsWindow& getViewsWindow() const;

    void setDesignMode(DesignMode eMode);
    DesignMode getDesignMode() const;
    void setInsertKind(InsertKind eKind);
    InsertKind getInsertKind() const;
    void setRulersVisible(bool bVisible);
    void setGridVisible(bool bVisible);
    bool isGridVisible() const;

    /** The pane the property browser lives in, right of the design beyond a splitter. */
    OTaskWindow& getTaskPane() const { return *m_pTaskPane; }
    /** Shows or hides the pane with the browser in it. */
    void showPropertyBrowser(Window* pBrowser, bool bShow);
    bool isTaskPaneShown() const;
    /** The design's width left of the splitter, in pixels; -1 until one is set or laid out. */
    long getSplitPosition() const { return m_nSplitPos; }
    void setSplitPosition(long nPos);
    /** The pane's width while shown, else the one it last had (0 before it ever showed). */
    long getTaskPaneWidth() const;
    /** The pane's width while no split position is set. */
    void setTaskPaneWidth(long nWidth) { m_nPaneWidth = nWidth; }
    Splitter& getSplitter() const { return *m_pSplitter; }
    /** The pin above the pane: pressed, the pane folds to a strip at the right whenever the
        design is clicked, and a click on the pin opens it again. */
    PushButton& getAutoHideButton() const { return *m_pAutoHide; }
    bool isAutoHide() const;
    /** The pane is open but folded away by its auto-hide button. */
    bool isTaskPaneFolded() const { return m_bFolded; }
    /** The marks changed: the property browser follows once they have been still for the
        mark timer's timeout (a rubber band or a run of Tab presses rebuilds it once). */
    void restartMarkTimer() { m_aMarkTimer.Start(); }
    static constexpr sal_uInt32 MARK_TIMEOUT_MS = 100;

    /** A key typed in the property browser is the browser's: its editors take Ctrl+A, Ctrl+Z
        ..., and it runs the designer's other keys itself. */
    long PreNotify(NotifyEvent& rEvent) override;

protected:
    void resizeDocumentView(Rectangle& rPlayground) override;
    /** The focus goes on into the marked section: the designer's keys (Ctrl+S ...) are looked
        up only for keys typed inside the view. */
    void GetFocus() override;
    /** A key bound to a command the designer shows disabled is the sections' key: it is not
        taken for the command. */
    bool isAcceleratorEnabled(const rtl::OUString& rCommand) const override;

private:
    DECL_LINK(OnSplitterMoved, Splitter*);
    DECL_LINK(OnMarkTimer, void*);
    DECL_LINK(OnAutoHideClicked, void*);
    void setFolded(bool bFolded);
    void layout();

    IDesignHost& m_rHost;
    std::unique_ptr<OScrollWindowHelper> m_pScrollWindow;
    std::unique_ptr<Splitter> m_pSplitter;
    std::unique_ptr<OTaskWindow> m_pTaskPane;
    std::unique_ptr<PushButton> m_pAutoHide;
    // The pane shown by the property browser's command; folded while auto-hidden.
    bool m_bPaneOpen = false;
    bool m_bFolded = false;
    Timer m_aMarkTimer;
    Rectangle m_aPlayground;
    long m_nSplitPos = -1;
    long m_nPaneWidth = 0;
    bool m_bKeyInPane = false;
};
} // namespace rptui
