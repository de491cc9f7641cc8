// The scroll window and the report window: ruler and views window, the ruler beginning where
// the sections do and following them when they scroll.
#include <report/reportwindow.hxx>

#include <report/sectionwindow.hxx>
#include <report/viewswindow.hxx>

#include <guikit/ctrl.hxx>
#include <guikit/event.hxx>
#include <guikit/font.hxx>
#include <utilkit/syslocale.hxx>

namespace rptui
{
namespace
{
// Lays out and scrolls the design surface: the report window stacks the horizontal ruler on the
// views window, and the scroll window around it measures that content and decides which bars it
// needs. Scrolling ends in one place: the positions of both bars are read together, and the report
// window hands the horizontal part to the ruler and the whole point to the views window. In the
// other direction the views window calls back when its layout changes, when a rectangle must show
// and when it wants to scroll by lines. A flag keeps a layout reported during Resize() from
// starting another one inside it.
constexpr ColorData RULER_COLOUR = RGB_COLORDATA(0xF4, 0xF4, 0xF4);
// The grey the ruler keeps above and below its white printable part (pixels).
constexpr long RULER_MARGIN = 2;
constexpr sal_Int32 CENTIMETRE = 1000; // 1/100 mm
constexpr long TICK_HEIGHT = 5;
constexpr long RULER_TEXT_HEIGHT = 10;
constexpr long RULER_TEXT_TOP = 4;
// A line of the scroll bars (pixels).
constexpr long SCROLL_LINE = 10;
using guikit::look::SCROLLBAR_SIZE;
} // namespace

ORuler::ORuler(Window* pParent, const OViewsWindow& rViews)
    : Window(pParent), m_rViews(rViews), m_nUnit(unitOf(QvtSysLocale().GetLocaleData()))
{
}

// Static and public so that the section rulers can count in the same unit. It returns 2540 or
// 1000, so the tick loop in Paint() advances by a positive step.
sal_Int32 ORuler::unitOf(const LocaleDataWrapper& rLocale)
{
    return rLocale.getMeasurementSystemEnum() == MeasurementSystem::US ? ORuler::INCH : CENTIMETRE;
}

void ORuler::Paint(const Rectangle&)
{
    const Size aSize = GetOutputSizePixel();
    Push();
    SetLineColor();
    SetFillColor(Color(RULER_COLOUR));
    DrawRect(Rectangle(Point(0, 0), aSize));
    // The page's margins stay grey; where the report prints the ruler is white.
    const SectionGeometry& rGeo = m_rViews.geometry();
    // Places are scaled first and then shifted by the scroll offset, which is already in pixels.
    // At 100 % a left margin of 2000 becomes 76 pixels right of the start marker, and the right
    // edge of the print area on a 21000 wide page (19000) becomes 718.
    const long nPrintLeft =
        OSectionWindow::MARKER_WIDTH + rGeo.toPixel(m_rViews.leftMargin()) - m_nScrollX;
    const long nPrintRight = OSectionWindow::MARKER_WIDTH +
                             rGeo.toPixel(m_rViews.pageWidth() - m_rViews.rightMargin()) -
                             m_nScrollX;
    SetFillColor(Color(COL_WHITE));
    DrawRect(Rectangle(Point(nPrintLeft, RULER_MARGIN),
                       Point(nPrintRight, aSize.Height() - RULER_MARGIN)));
    SetLineColor(Color(COL_GRAY));
    Font aFont = GetFont();
    aFont.SetHeight(RULER_TEXT_HEIGHT);
    SetFont(aFont);
    SetTextColor(Color(COL_GRAY));
    // Units counted from the left margin, where the report's printed area starts.
    for (sal_Int32 n = 0;
         m_rViews.leftMargin() + n <= m_rViews.pageWidth() - m_rViews.rightMargin(); n += m_nUnit)
    {
        // Each tick is converted from its own logical place rather than by adding a rounded step,
        // so rounding errors do not add up: a centimetre is 37.8 pixels at 100 %, and ten of them
        // give 378, not 380. With 17000 between the margins the labels run from 0 to 17 in
        // centimetres and from 0 to 6 in inches.
        const long x =
            OSectionWindow::MARKER_WIDTH + rGeo.toPixel(m_rViews.leftMargin() + n) - m_nScrollX;
        DrawLine(Point(x, aSize.Height() - TICK_HEIGHT), Point(x, aSize.Height()));
        DrawText(Point(x + 2, RULER_TEXT_TOP), rtl::OUString::number(n / m_nUnit));
    }
    Pop();
}

void ORuler::setScrollX(long nX)
{
    if (nX == m_nScrollX)
        return;
    m_nScrollX = nX;
    Invalidate();
}

// The ruler keeps a reference to the views window, so the views window is created first and, in
// the destructor, released last.
OReportWindow::OReportWindow(Window* pParent, IDesignHost& rHost)
    : Window(pParent), m_pViews(std::make_unique<OViewsWindow>(this, rHost)),
      m_pRuler(std::make_unique<ORuler>(this, *m_pViews))
{
    m_pViews->Show();
    m_pRuler->Show();
}

OReportWindow::~OReportWindow()
{
    m_pRuler.reset();
    m_pViews.reset();
}

void OReportWindow::setRulerVisible(bool bVisible)
{
    m_bRulerVisible = bVisible;
    if (bVisible)
        m_pRuler->Show();
    else
        m_pRuler->Hide();
    // rulerHeight() has just changed between 20 and 0, so the views window must move up or down to
    // match.
    Resize();
}

void OReportWindow::Resize()
{
    Window::Resize();
    const Size aSize = GetOutputSizePixel();
    const long nRuler = rulerHeight();
    m_pRuler->SetPosSizePixel(Point(0, 0), Size(aSize.Width(), nRuler));
    m_pViews->SetPosSizePixel(Point(0, nRuler),
                              Size(aSize.Width(), std::max(0L, aSize.Height() - nRuler)));
}

// Includes the ruler's height, which the scroll window takes off again for the vertical bar
// because the ruler does not scroll down with the sections.
Size OReportWindow::contentSize() const
{
    return Size(OSectionWindow::MARKER_WIDTH + m_pViews->geometry().toPixel(m_pViews->pageWidth()) +
                    OSectionWindow::END_MARKER_WIDTH,
                rulerHeight() + m_pViews->totalHeightPixel());
}

void OReportWindow::scrollToPosition(const Point& rPos)
{
    m_pRuler->setScrollX(rPos.X());
    m_pViews->setScrollOffset(rPos);
}

// The handlers set on the views window capture this object; the destructor takes them back before
// it releases any child.
OScrollWindowHelper::OScrollWindowHelper(Window* pParent, IDesignHost& rHost)
    : Window(pParent), m_pHScroll(std::make_unique<ScrollBar>(this, WB_HORZ)),
      m_pVScroll(std::make_unique<ScrollBar>(this, WB_VERT)),
      m_pBox(std::make_unique<ScrollBarBox>(this)),
      m_pReportWindow(std::make_unique<OReportWindow>(this, rHost))
{
    for (ScrollBar* p : {m_pHScroll.get(), m_pVScroll.get()})
    {
        p->SetLineSize(SCROLL_LINE);
        p->SetScrollHdl(LINK(this, OScrollWindowHelper, OnScroll));
    }
    m_pReportWindow->getViewsWindow().setLayoutHdl([this] { updateScrollRange(); });
    m_pReportWindow->getViewsWindow().setMakeVisibleHdl([this](const Rectangle& r)
                                                        { makeVisible(r); });
    m_pReportWindow->getViewsWindow().setScrollStepHdl(
        [this](int nAcross, int nDown)
        {
            bool bMoved = false;
            for (auto [pBar, nLines] :
                 {std::pair(m_pHScroll.get(), nAcross), std::pair(m_pVScroll.get(), nDown)})
                if (nLines && pBar->IsVisible())
                {
                    const long nFrom = pBar->GetThumbPos();
                    // The thumb is compared before and after the scroll, so a request that leaves
                    // it where it was reports no movement to the caller. A hidden bar is passed
                    // over.
                    pBar->DoScroll(nFrom + nLines * pBar->GetLineSize());
                    bMoved = bMoved || pBar->GetThumbPos() != nFrom;
                }
            return bMoved;
        });
    m_pReportWindow->Show();
}

void OScrollWindowHelper::makeVisible(const Rectangle& rInViews)
{
    // Scrolled by as little as brings the rectangle's far edge in, its near edge first.
    const Size aShown = m_pReportWindow->getViewsWindow().GetOutputSizePixel();
    // The distance to scroll in one direction, negative towards the start. With 100 pixels shown,
    // a rectangle from 80 to 119 gives min(80, 20) = 20, which just brings its end in. One from 30
    // to 149 is too long to fit and gives min(30, 50) = 30, so its start lands at the top.
    const auto by = [](long nFrom, long nTo, long nShown)
    {
        if (nFrom < 0)
            return nFrom;
        if (nTo >= nShown)
            return std::min(nFrom, nTo - nShown + 1);
        return 0L;
    };
    bool bMoved = false;
    for (auto [pBar, nBy] :
         {std::pair(m_pHScroll.get(), by(rInViews.Left(), rInViews.Right(), aShown.Width())),
          std::pair(m_pVScroll.get(), by(rInViews.Top(), rInViews.Bottom(), aShown.Height()))})
        if (nBy != 0 && pBar->IsVisible())
        {
            // The rectangle is relative to what is shown now, so the distance is added to the
            // current thumb position. Both bars are set before the content is moved once below.
            pBar->SetThumbPos(pBar->GetThumbPos() + nBy);
            bMoved = true;
        }
    if (bMoved)
        m_pReportWindow->scrollToPosition(getScrollPosition());
}

OScrollWindowHelper::~OScrollWindowHelper()
{
    m_pReportWindow->getViewsWindow().setLayoutHdl({});
    m_pReportWindow->getViewsWindow().setMakeVisibleHdl({});
    m_pReportWindow->getViewsWindow().setScrollStepHdl({});
    m_pReportWindow.reset();
    m_pBox.reset();
    m_pVScroll.reset();
    m_pHScroll.reset();
}

// A hidden bar counts as 0 whatever its thumb says, so content that fits is shown from its start.
Point OScrollWindowHelper::getScrollPosition() const
{
    return Point(m_pHScroll->IsVisible() ? m_pHScroll->GetThumbPos() : 0,
                 m_pVScroll->IsVisible() ? m_pVScroll->GetThumbPos() : 0);
}

// Called whenever the views window reports a layout. An unchanged size ends here, and so does a
// report that arrives while Resize() is at work, which measures again itself.
void OScrollWindowHelper::updateScrollRange()
{
    const Size aContent = m_pReportWindow->contentSize();
    if (m_bLayouting || aContent == m_aContent)
        return;
    m_aContent = aContent;
    Resize();
}

Size OScrollWindowHelper::layoutScrollBars()
{
    Size aSize = GetOutputSizePixel();
    if (aSize.Width() <= 0 || aSize.Height() <= 0)
        return aSize;
    // Showing one bar takes room that can make the other needed.
    bool bHorz = false, bVert = false;
    // Each flag only goes from false to true, so the loop ends after three passes at most. If a
    // bar took 16 pixels, a 500 x 400 window with 490 x 450 of content would first get the
    // vertical bar, leaving a width of 484; that is less than 490, so the next pass adds the
    // horizontal one.
    for (bool bChanged = true; bChanged;)
    {
        bChanged = false;
        if (!bHorz && aSize.Width() < m_aContent.Width())
        {
            bHorz = bChanged = true;
            aSize.Height() -= SCROLLBAR_SIZE;
        }
        if (!bVert && aSize.Height() < m_aContent.Height())
        {
            bVert = bChanged = true;
            aSize.Width() -= SCROLLBAR_SIZE;
        }
    }
    const long nRuler = m_pReportWindow->rulerHeight();
    m_pHScroll->SetRange(Range(0, m_aContent.Width()));
    m_pHScroll->SetVisibleSize(aSize.Width());
    m_pHScroll->SetPageSize(aSize.Width());
    m_pHScroll->SetPosSizePixel(Point(0, aSize.Height()), Size(aSize.Width(), SCROLLBAR_SIZE));
    // The vertical bar covers the sections only: the ruler's height comes off the range, the
    // visible part and the page, and the bar itself starts below the ruler.
    m_pVScroll->SetRange(Range(0, m_aContent.Height() - nRuler));
    m_pVScroll->SetVisibleSize(aSize.Height() - nRuler);
    m_pVScroll->SetPageSize(aSize.Height() - nRuler);
    m_pVScroll->SetPosSizePixel(Point(aSize.Width(), nRuler),
                                Size(SCROLLBAR_SIZE, aSize.Height() - nRuler));
    m_pBox->SetPosSizePixel(Point(aSize.Width(), aSize.Height()),
                            Size(SCROLLBAR_SIZE, SCROLLBAR_SIZE));
    for (const auto& [pWindow, bShown] : {std::pair<Window*, bool>{m_pHScroll.get(), bHorz},
                                          {m_pVScroll.get(), bVert},
                                          {m_pBox.get(), bHorz && bVert}})
        if (bShown)
            pWindow->Show();
        else
            pWindow->Hide();
    return aSize;
}

void OScrollWindowHelper::Resize()
{
    Window::Resize();
    // Set before the children are placed, so that layouts they report meanwhile return at once
    // from updateScrollRange().
    m_bLayouting = true;
    m_aContent = m_pReportWindow->contentSize();
    const Size aSize = layoutScrollBars();
    m_pReportWindow->SetPosSizePixel(Point(0, 0), aSize);
    // The bars may have been shown, hidden or given new ranges, so the position is read again and
    // applied to the ruler and the sections.
    m_pReportWindow->scrollToPosition(getScrollPosition());
    m_bLayouting = false;
    // Content that changed while the bars were laid out (told under the guard) is measured again.
    if (m_pReportWindow->contentSize() != m_aContent)
        Resize();
}

void OScrollWindowHelper::Command(const CommandEvent& rEvent)
{
    // A hidden bar is passed as null so that the wheel does not move a direction in which
    // everything already shows.
    if (HandleScrollCommand(rEvent, m_pHScroll->IsVisible() ? m_pHScroll.get() : nullptr,
                            m_pVScroll->IsVisible() ? m_pVScroll.get() : nullptr))
        return;
    Window::Command(rEvent);
}

void OScrollWindowHelper::KeyInput(const KeyEvent& rEvent)
{
    // Keys no section used: the page keys scroll by a page, Ctrl+Home and Ctrl+End to the
    // report's start and end, the arrows by a line.
    const KeyCode& rCode = rEvent.GetKeyCode();
    ScrollBar& rV = *m_pVScroll;
    ScrollBar& rH = *m_pHScroll;
    const bool bCtrl = rCode.IsMod1();
    switch (rCode.GetCode())
    {
    case KEY_PAGEDOWN:
        rV.DoScroll(rV.GetThumbPos() + rV.GetPageSize());
        return;
    case KEY_PAGEUP:
        rV.DoScroll(rV.GetThumbPos() - rV.GetPageSize());
        return;
    case KEY_HOME:
    case KEY_END:
        // Without Ctrl, Home and End are left to the base class.
        if (!bCtrl)
            break;
        rV.DoScroll(rCode.GetCode() == KEY_HOME ? 0 : rV.GetRangeMax());
        // Ctrl+Home also returns to the left edge, while Ctrl+End keeps the horizontal position by
        // scrolling to where the thumb already is.
        rH.DoScroll(rCode.GetCode() == KEY_HOME ? 0 : rH.GetThumbPos());
        return;
    case KEY_DOWN:
    case KEY_UP:
        rV.DoScroll(rV.GetThumbPos() +
                    (rCode.GetCode() == KEY_DOWN ? rV.GetLineSize() : -rV.GetLineSize()));
        return;
    case KEY_RIGHT:
    case KEY_LEFT:
        rH.DoScroll(rH.GetThumbPos() +
                    (rCode.GetCode() == KEY_RIGHT ? rH.GetLineSize() : -rH.GetLineSize()));
        return;
    default:
        break;
    }
    Window::KeyInput(rEvent);
}

// Both bars share this handler; it reads the two positions together, so it need not know which one
// moved.
IMPL_LINK_NOARG(OScrollWindowHelper, OnScroll)
{
    m_pReportWindow->scrollToPosition(getScrollPosition());
    return 0;
}
} // namespace rptui
