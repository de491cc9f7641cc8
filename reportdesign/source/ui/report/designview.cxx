// The design view: the scroll window with the report window over the whole view.
#include <report/designview.hxx>

#include <report/reportsection.hxx>
#include <report/reportwindow.hxx>
#include <report/sectionwindow.hxx>
#include <report/viewswindow.hxx>

#include <guikit/button.hxx>
#include <guikit/split.hxx>

#include <algorithm>

namespace rptui
{
namespace
{
// The browser's editors need this much; the design keeps a tenth of the view at least.
constexpr long MIN_PANE_WIDTH = 240;
constexpr long SPLITTER_WIDTH = 5;
// The strip above the pane that holds its auto-hide pin, and the pin; folded, the pane leaves
// a strip of the pin's width at the right.
constexpr long PIN_STRIP_HEIGHT = 22;
// Less than PIN_STRIP_HEIGHT, so the pin, set one pixel below the top, ends inside the strip and
// does not overlap the pane below it.
constexpr long PIN_SIZE = 20;

// A pin: standing while the pane stays, lying while it hides itself.
class OAutoHideButton : public PushButton
{
public:
    explicit OAutoHideButton(Window* pParent) : PushButton(pParent, 0)
    {
        SetAccessibleName(u"Hide Automatically");
        SetQuickHelpText(u"Hide Automatically");
    }
    // The pressed state picks the drawing. At 20 by 20 pixels nMid is 10: lying, the needle runs
    // from (3,10) to (12,10) with a head 9 high from y 6; standing, it runs from (10,17) up to
    // (10,8) with a head 9 wide from x 6.
    void Paint(const Rectangle&) override
    {
        const Size aSize = GetOutputSizePixel();
        SetLineColor(Color(COL_GRAY));
        SetFillColor(Color(IsPressed() ? COL_LIGHTGRAY : COL_WHITE));
        DrawRect(Rectangle(Point(), aSize));
        SetLineColor(Color(COL_BLACK));
        SetFillColor(Color(COL_BLACK));
        const long nMid = aSize.Width() / 2;
        if (IsPressed())
        {
            DrawLine(Point(3, nMid), Point(aSize.Width() - 8, nMid));
            DrawRect(Rectangle(Point(aSize.Width() - 8, nMid - 4), Size(4, 9)));
        }
        else
        {
            DrawLine(Point(nMid, aSize.Height() - 3), Point(nMid, 8));
            DrawRect(Rectangle(Point(nMid - 4, 4), Size(9, 4)));
        }
    }
};
} // namespace

OTaskWindow::OTaskWindow(Window* pParent) : Window(pParent) {}

// Takes null to let go of the browser. Resize is called directly because a newly set browser must
// fill the pane even when the pane's own size does not change.
void OTaskWindow::setPropertyBrowser(Window* pBrowser)
{
    m_pBrowser = pBrowser;
    Resize();
}

void OTaskWindow::Resize()
{
    const Size aSize = GetOutputSizePixel();
    if (m_pBrowser && aSize.Width() && aSize.Height())
        m_pBrowser->SetPosSizePixel(Point(), aSize);
}

ODesignView::ODesignView(
    Window* pParent, dared::IController& rController,
    const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
    IDesignHost& rHost)
    : ODataView(pParent, rController, xORB), m_rHost(rHost),
      m_pScrollWindow(std::make_unique<OScrollWindowHelper>(this, rHost)),
      m_pSplitter(std::make_unique<Splitter>(this, WB_HORZ)),
      m_pTaskPane(std::make_unique<OTaskWindow>(this)),
      m_pAutoHide(std::make_unique<OAutoHideButton>(this))
{
    // The pane, the splitter and the pin are not shown here; showPropertyBrowser shows all three
    // together.
    m_pAutoHide->SetClickHdl(LINK(this, ODesignView, OnAutoHideClicked));
    getViewsWindow().setDesignBroadcaster(this);
    m_pScrollWindow->Show();
    m_pSplitter->SetSplitHdl(LINK(this, ODesignView, OnSplitterMoved));
    m_pSplitter->SetAccessibleName(u"Properties splitter");
    m_aMarkTimer.SetTimeout(MARK_TIMEOUT_MS);
    m_aMarkTimer.SetTimeoutHdl(LINK(this, ODesignView, OnMarkTimer));
}

ODesignView::~ODesignView()
{
    // The timer stops first, so that OnMarkTimer cannot run while the windows are taken down.
    m_aMarkTimer.Stop();
    // Must come before m_pScrollWindow is reset, since getViewsWindow reaches the views window
    // through it.
    getViewsWindow().setDesignBroadcaster(nullptr);
    m_pTaskPane->setPropertyBrowser(nullptr);
    m_pScrollWindow.reset();
}

// Also false while the pane is folded, as setFolded hides the pane window though m_bPaneOpen stays
// true.
bool ODesignView::isTaskPaneShown() const
{
    return m_pTaskPane->IsVisible();
}

void ODesignView::showPropertyBrowser(Window* pBrowser, bool bShow)
{
    m_pTaskPane->setPropertyBrowser(pBrowser);
    if (pBrowser)
        pBrowser->Show(bShow);
    // The flags are set before layout, which reads them to choose its arrangement. Clearing
    // m_bFolded makes a pane shown again come up unfolded, even if it was folded when it was
    // hidden.
    m_bPaneOpen = bShow;
    m_bFolded = false;
    m_pTaskPane->Show(bShow);
    m_pSplitter->Show(bShow);
    m_pAutoHide->Show(bShow);
    layout();
}

// The pin's pressed state is the only record of the auto-hide setting here, so it outlasts hiding
// and showing the pane.
bool ODesignView::isAutoHide() const
{
    return m_pAutoHide->IsPressed();
}

void ODesignView::setFolded(bool bFolded)
{
    // A closed pane can't be folded, so callers need not check that it is open. The pin is left
    // visible below, as it is the way to unfold.
    if (!m_bPaneOpen || m_bFolded == bFolded)
        return;
    m_bFolded = bFolded;
    m_pTaskPane->Show(!bFolded);
    m_pSplitter->Show(!bFolded);
    layout();
    // Folded, the browser followed no marks: it shows the present ones.
    if (!bFolded)
        m_rHost.showMarkedProperties();
}

IMPL_LINK_NOARG(ODesignView, OnAutoHideClicked)
{
    // Folded, the pin opens the pane and keeps hiding it; open, it switches the hiding.
    if (m_bFolded)
        setFolded(false);
    else
        m_pAutoHide->SetPressed(!m_pAutoHide->IsPressed());
    return 0;
}

// The position counts from the left edge of the playground. It is stored as given and limited in
// layout; a negative one asks for the usual pane width. With the pane closed or folded it waits
// for the next open layout.
void ODesignView::setSplitPosition(long nPos)
{
    m_nSplitPos = nPos;
    layout();
}

long ODesignView::getTaskPaneWidth() const
{
    // While the pane is hidden or folded, this is the width the last open layout gave it.
    return isTaskPaneShown() ? m_pTaskPane->GetSizePixel().Width() : m_nPaneWidth;
}

OReportWindow& ODesignView::getReportWindow() const
{
    return m_pScrollWindow->getReportWindow();
}

OViewsWindow& ODesignView::getViewsWindow() const
{
    return getReportWindow().getViewsWindow();
}

void ODesignView::setDesignMode(DesignMode eMode)
{
    getViewsWindow().setDesignMode(eMode);
}

DesignMode ODesignView::getDesignMode() const
{
    return getViewsWindow().getDesignMode();
}

void ODesignView::setInsertKind(InsertKind eKind)
{
    getViewsWindow().setInsertKind(eKind);
}

InsertKind ODesignView::getInsertKind() const
{
    return getViewsWindow().getInsertKind();
}

void ODesignView::setRulersVisible(bool bVisible)
{
    getReportWindow().setRulerVisible(bVisible);
    getViewsWindow().setRulersVisible(bVisible);
    // The scroll window's own size stays the same, so its Resize is called directly to arrange its
    // contents anew.
    m_pScrollWindow->Resize();
}

void ODesignView::setGridVisible(bool bVisible)
{
    getViewsWindow().setGridVisible(bVisible);
}

bool ODesignView::isGridVisible() const
{
    return getViewsWindow().isGridVisible();
}

void ODesignView::GetFocus()
{
    ODataView::GetFocus();
    OViewsWindow& rViews = getViewsWindow();
    // Focus goes on to the section with marks, else to the first one; with no sections it stays
    // with this view.
    if (OReportSection* pSection = rViews.getMarkedSection())
        pSection->GrabFocus();
    else if (rViews.getSectionCount() > 0)
        rViews.getSectionWindow(size_t(0))->getReportSection().GrabFocus();
}

bool ODesignView::isAcceleratorEnabled(const rtl::OUString& rCommand) const
{
    return !m_bKeyInPane && getCommandController().isCommandEnabled(rCommand);
}

long ODesignView::PreNotify(NotifyEvent& rEvent)
{
    // The flag holds only during the base call below, where isAcceleratorEnabled can read it and
    // refuse commands for a key typed in the pane. The former value is put back so that a nested
    // call leaves the outer one's flag intact.
    const bool bOuter = m_bKeyInPane;
    m_bKeyInPane = rEvent.GetType() == EVENT_KEYINPUT && rEvent.GetWindow() &&
                   m_pTaskPane->IsWindowOrChild(rEvent.GetWindow());
    // A press in the design folds an auto-hiding pane away.
    if (rEvent.GetType() == EVENT_MOUSEBUTTONDOWN && isAutoHide() && rEvent.GetWindow() &&
        m_pScrollWindow->IsWindowOrChild(rEvent.GetWindow()))
        setFolded(true);
    const long nDone = ODataView::PreNotify(rEvent);
    m_bKeyInPane = bOuter;
    return nDone;
}

void ODesignView::resizeDocumentView(Rectangle& rPlayground)
{
    // Kept so that layout can run again when the pane or the split changes without a new size.
    m_aPlayground = rPlayground;
    layout();
    if (!rPlayground.IsEmpty())
        m_rHost.designLaidOut();
}

void ODesignView::layout()
{
    const Rectangle& r = m_aPlayground;
    const long nWidth = r.IsEmpty() ? 0 : r.GetWidth();
    if (!m_bPaneOpen || nWidth == 0)
    {
        m_pScrollWindow->SetPosSizePixel(r.TopLeft(), r.GetSize());
        return;
    }
    if (m_bFolded)
    {
        m_pScrollWindow->SetPosSizePixel(r.TopLeft(), Size(nWidth - PIN_SIZE, r.GetHeight()));
        // Right() is inclusive: for a left edge of 0 and a width of 1000 it is 999, so the pin
        // starts at 980, just where the design ends.
        m_pAutoHide->SetPosSizePixel(Point(r.Right() + 1 - PIN_SIZE, r.Top() + 1),
                                     Size(PIN_SIZE, PIN_SIZE));
        return;
    }
    // The split where it was put, else the pane at its usual width; a view too narrow for
    // both gives the pane its least width first, then keeps a tenth for the design.
    long nPos = m_nSplitPos;
    if (nPos < 0 || nPos >= nWidth)
        nPos = nWidth - SPLITTER_WIDTH - (m_nPaneWidth > 0 ? m_nPaneWidth : DEFAULT_PANE_WIDTH);
    // With a width of 1000 and a pane of 300, the split is 695, under the limit of 755. With a
    // width of 200 the limit is -45, so the next line raises it to 20 and the pane gets 175.
    nPos = std::min(nPos, nWidth - SPLITTER_WIDTH - MIN_PANE_WIDTH);
    nPos = std::max(nPos, nWidth / 10);
    // The limited value replaces the requested one. A split of 695 in a view narrowed to 800
    // becomes 555 and stays there when the view widens again.
    m_nSplitPos = nPos;
    const long nHeight = r.GetHeight();
    m_pScrollWindow->SetPosSizePixel(r.TopLeft(), Size(nPos, nHeight));
    m_pSplitter->SetPosSizePixel(Point(r.Left() + nPos, r.Top()), Size(SPLITTER_WIDTH, nHeight));
    m_pSplitter->SetSplitPosPixel(r.Left() + nPos);
    // For a width of 1000 the drag range starts at 100 and is 655 wide; the least width of 1 keeps
    // the rectangle from turning empty or negative in a narrow view.
    m_pSplitter->SetDragRectPixel(Rectangle(
        Point(r.Left() + nWidth / 10, r.Top()),
        Size(std::max(nWidth - SPLITTER_WIDTH - MIN_PANE_WIDTH - nWidth / 10, 1L), nHeight)));
    m_nPaneWidth = std::max(nWidth - nPos - SPLITTER_WIDTH, 1L);
    m_pTaskPane->SetPosSizePixel(
        Point(r.Left() + nPos + SPLITTER_WIDTH, r.Top() + PIN_STRIP_HEIGHT),
        Size(m_nPaneWidth, std::max(nHeight - PIN_STRIP_HEIGHT, 1L)));
    m_pAutoHide->SetPosSizePixel(Point(r.Right() + 1 - PIN_SIZE, r.Top() + 1),
                                 Size(PIN_SIZE, PIN_SIZE));
}

IMPL_LINK(ODesignView, OnSplitterMoved, Splitter*, pSplitter)
{
    // The drag rectangle keeps the pane its least width and the design its tenth.
    m_nSplitPos = pSplitter->GetSplitPosPixel() - m_aPlayground.Left();
    layout();
    return 0;
}
IMPL_LINK_NOARG(ODesignView, OnMarkTimer)
{
    // Nothing is sent to a hidden or folded pane; setFolded catches up when it opens.
    if (isTaskPaneShown())
        m_rHost.showMarkedProperties();
    return 0;
}
} // namespace rptui
