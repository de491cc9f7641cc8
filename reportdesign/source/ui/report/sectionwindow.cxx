// A section window: the markers, the section's drawing window and the splitter band below.
#include <report/sectionwindow.hxx>

#include <report/reportsection.hxx>
#include <report/reportwindow.hxx>
#include <report/viewswindow.hxx>

#include <basetools/poly.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <guikit/event.hxx>
#include <appframe/uiconfig.hxx>
#include <guikit/font.hxx>
#include <guikit/help.hxx>
#include <guikit/outdevstate.hxx>
#include <utilkit/syslocale.hxx>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace report = com::tav::quor::report;
using rtl::OUString;

// Builds one section's row in the design view: a start marker with title, collapse button and
// ruler, the drawing window, an end marker, and a splitter band below that drags the section's
// height. The height lives in the section itself: a released drag hands the new value to the views
// window, and a listener on the "Height" property asks that window to lay out its sections again,
// whoever made the change. Marking goes up to the views window in the same way, and setMarked()
// then colours both markers. The collapsed state is held by the start marker, which tells the
// section window to hide or show the other children and have the rows laid out anew.
class OSectionHeightListener : public cppo::WeakImplHelper<beans::XPropertyChangeListener>
{
public:
    explicit OSectionHeightListener(OViewsWindow& rViews) : m_pViews(&rViews) {}
    // Which property changed is not looked at, since the listener is registered for the height
    // alone.
    void propertyChange(const beans::PropertyChangeEvent&) override
    {
        if (m_pViews)
            m_pViews->layoutSections();
    }
    void disposing(const com::tav::quor::lang::EventObject&) override {}
    // The section may hold a reference to the listener for longer than the window lives. Once this
    // has run, a late event finds a null pointer and does nothing.
    void windowGone() { m_pViews = nullptr; }

private:
    // Not owned; null after windowGone().
    OViewsWindow* m_pViews;
};

namespace
{
constexpr ColorData MARKER_COLOUR = RGB_COLORDATA(0xDC, 0xE6, 0xF0);
constexpr ColorData MARKED_MARKER_COLOUR = RGB_COLORDATA(0x9C, 0xB8, 0xD8);
constexpr ColorData SPLITTER_COLOUR = RGB_COLORDATA(0xA0, 0xA0, 0xA0);
constexpr ColorData BUTTON_COLOUR = RGB_COLORDATA(0x40, 0x40, 0x40);
constexpr long MARKER_TEXT_HEIGHT = 12;
// The marker's inner margin, and the collapse button's side (pixels): the drawn triangle's,
// or the icon's.
constexpr long MARKER_MARGIN = 6;
constexpr long BUTTON_SIDE = 9;
constexpr long ICON_SIDE = 16;
// How long the pointer rests on a marker before its title shows as a tip, as on tool bars.
constexpr sal_uInt32 TIP_DELAY_MS = 600;

Color markerColour(bool bMarked)
{
    return Color(bMarked ? MARKED_MARKER_COLOUR : MARKER_COLOUR);
}
} // namespace

OSectionRuler::OSectionRuler(Window* pParent) : Ruler(pParent, WB_VERT)
{
    // In the horizontal ruler's unit.
    SetUnit(ORuler::unitOf(QvtSysLocale().GetLocaleData()) == ORuler::INCH ? FUNIT_INCH : FUNIT_CM);
}

// The ruler covers the marker's right edge, so a press there would not reach the marker and is
// handed on. The cast needs the parent to be an OStartMarker. The base class is not called, so the
// press does nothing but mark the section.
void OSectionRuler::MouseButtonDown(const MouseEvent& rEvent)
{
    if (rEvent.IsLeft())
        static_cast<OStartMarker*>(GetParent())->markSection();
}

OStartMarker::OStartMarker(OSectionWindow& rParent, const OUString& rTitle)
    : Window(&rParent), m_rSection(rParent), m_pRuler(std::make_unique<OSectionRuler>(this)),
      m_aTitle(rTitle)
{
    Font aFont = GetFont();
    aFont.SetHeight(MARKER_TEXT_HEIGHT);
    SetFont(aFont);
    m_pRuler->Show();
    m_aTipTimer.SetTimeout(TIP_DELAY_MS);
    m_aTipTimer.SetTimeoutHdl(LINK(this, OStartMarker, TipHdl));
}

// The timer is stopped and an open tip closed first, so that neither outlasts the marker.
OStartMarker::~OStartMarker()
{
    m_aTipTimer.Stop();
    hideTip();
    m_pRuler.reset();
}

// Quick help is shared by the whole application, so it is closed only if this marker opened it;
// otherwise another window's tip would vanish.
void OStartMarker::hideTip()
{
    if (m_bTipShown)
        Help::HideQuickHelp();
    m_bTipShown = false;
}

IMPL_LINK_NOARG(OStartMarker, TipHdl)
{
    // The marker may have been hidden or disposed of during the delay. The resting point is in
    // window pixels and is converted, because RequestHelp() expects screen pixels.
    if (!IsDisposed() && IsReallyVisible())
        RequestHelp(HelpEvent(OutputToScreenPixel(m_aRestingAt), HELPMODE_QUICK));
    return 0;
}

void OStartMarker::MouseMove(const MouseEvent& rEvent)
{
    if (rEvent.IsLeaveWindow())
    {
        m_aTipTimer.Stop();
        hideTip();
    }
    else if (!m_bTipShown)
    {
        m_aRestingAt = rEvent.GetPosPixel();
        m_aTipTimer.Start();
    }
    Window::MouseMove(rEvent);
}

void OStartMarker::setMarked(bool bMarked)
{
    if (m_bMarked == bMarked)
        return;
    m_bMarked = bMarked;
    Invalidate();
}

void OStartMarker::setTitle(const OUString& rTitle)
{
    if (m_aTitle == rTitle)
        return;
    m_aTitle = rTitle;
    Invalidate();
}

// The flag is set before collapsedChanged(), which reads it back to choose the visible children
// and, through neededHeightPixel(), the row's height.
void OStartMarker::setCollapsed(bool bCollapsed)
{
    if (m_bCollapsed == bCollapsed)
        return;
    m_bCollapsed = bCollapsed;
    showRuler();
    Invalidate();
    m_rSection.collapsedChanged();
}

// Remembers the wish apart from what is visible, so that expanding a collapsed section brings the
// ruler back only if rulers are switched on.
void OStartMarker::setRulerVisible(bool bVisible)
{
    m_bRulerShown = bVisible;
    showRuler();
}

void OStartMarker::showRuler()
{
    // A collapsed section has nothing to measure.
    if (m_bRulerShown && !m_bCollapsed)
        m_pRuler->Show();
    else
        m_pRuler->Hide();
}

// The image can be empty when the theme has no such icon; callers then fall back to a drawn
// triangle.
Image OStartMarker::collapseImage(bool bCollapsed)
{
    return qfx::FindThemeIcon(bCollapsed ? u"pan-end" : u"pan-down", ICON_SIDE);
}

// Used for painting and for the hit test alike, so the clickable area is what is drawn. The button
// is centred on the title's first line: with a text height of 15 and the 9 pixel triangle, its top
// is 6 + 3 = 9. An icon taller than the text moves up instead.
Rectangle OStartMarker::collapseButtonRect() const
{
    const Image aImage = collapseImage(m_bCollapsed);
    const Size aSize = !aImage ? Size(BUTTON_SIDE, BUTTON_SIDE) : aImage.GetSizePixel();
    return Rectangle(Point(MARKER_MARGIN, MARKER_MARGIN + (GetTextHeight() - aSize.Height()) / 2),
                     aSize);
}

// Room for one line of the title between the margins, 26 pixels for a text height of 14. A
// collapsed section takes this height.
long OStartMarker::minimumHeight() const
{
    return 2 * MARKER_MARGIN + GetTextHeight();
}

// Goes through the views window rather than setting the flag here, because the mark concerns the
// other sections too.
void OStartMarker::markSection()
{
    m_rSection.getViewsWindow().setMarkedSection(&m_rSection.getReportSection());
}

void OStartMarker::Resize()
{
    Window::Resize();
    const Size aSize = GetOutputSizePixel();
    const long nRuler = Ruler::RULER_THICKNESS;
    m_pRuler->SetPosSizePixel(Point(aSize.Width() - nRuler, 0), Size(nRuler, aSize.Height()));
    // The ruler measures the section from its top; the section is its page.
    const SectionGeometry& rGeo = m_rSection.getViewsWindow().geometry();
    // The scale follows the zoom: about 37.8 pixels per centimetre at 100 % and 18.9 at 50 %. It
    // has to be set again whenever the zoom changes, even if the marker keeps its size.
    m_pRuler->SetPixelsPerCm(rGeo.pixelsPerCentimetre());
    m_pRuler->SetPagePos(0, aSize.Height());
    m_pRuler->SetMargin1(0);
    m_pRuler->SetMargin2(aSize.Height());
    m_pRuler->Invalidate();
}

void OStartMarker::Paint(const Rectangle&)
{
    Push();
    SetLineColor();
    SetFillColor(markerColour(m_bMarked));
    const Size aSize = GetOutputSizePixel();
    DrawRect(Rectangle(Point(0, 0), aSize));
    // The button: an arrow pointing down while the section shows, right while collapsed.
    const Rectangle aButton = collapseButtonRect();
    if (const Image aImage = collapseImage(m_bCollapsed); !!aImage)
        DrawBitmapEx(aButton.TopLeft(), aImage.GetBitmapEx());
    else
    {
        // Expanded, the points are both top corners and the middle of the bottom edge; collapsed,
        // both left corners and the middle of the right edge.
        const Point aPoints[3] = {aButton.TopLeft(),
                                  m_bCollapsed ? aButton.BottomLeft() : aButton.TopRight(),
                                  m_bCollapsed ? Point(aButton.Right(), aButton.Center().Y())
                                               : Point(aButton.Center().X(), aButton.Bottom())};
        SetFillColor(Color(BUTTON_COLOUR));
        SetLineColor(Color(BUTTON_COLOUR));
        DrawPolygon(Polygon(3, aPoints));
    }
    // The title beside the button, left of the ruler, broken into lines as its height allows.
    const long nLeft = aButton.Right() + MARKER_MARGIN;
    // With the ruler hidden, as in a collapsed section, the title may use the full width.
    const long nRight = aSize.Width() - (m_pRuler->IsVisible() ? Ruler::RULER_THICKNESS : 0);
    SetTextColor(Color(COL_BLACK));
    // The width does not go below 0 in a narrow marker, and the height stays at least one text
    // line, so a very low section still shows the start of its title.
    DrawText(Rectangle(Point(nLeft, MARKER_MARGIN),
                       Size(std::max(0L, nRight - nLeft - 2),
                            std::max(GetTextHeight(), aSize.Height() - 2 * MARKER_MARGIN))),
             m_aTitle,
             TEXT_DRAW_LEFT | TEXT_DRAW_TOP | TEXT_DRAW_MULTILINE | TEXT_DRAW_WORDBREAK |
                 TEXT_DRAW_CLIP);
    Pop();
}

// A press also cancels a tip that is still waiting, so none pops up over what the click does.
void OStartMarker::MouseButtonDown(const MouseEvent& rEvent)
{
    m_aTipTimer.Stop();
    hideTip();
    // A press on the marker makes its section the one worked in.
    if (rEvent.IsLeft())
        markSection();
    Window::MouseButtonDown(rEvent);
}

// Collapsing waits for the release, by which time the press has already marked the section.
void OStartMarker::MouseButtonUp(const MouseEvent& rEvent)
{
    // The button, or a double click anywhere on the marker, collapses or expands.
    if (rEvent.IsLeft() &&
        (rEvent.GetClicks() == 2 || collapseButtonRect().IsInside(rEvent.GetPosPixel())))
        setCollapsed(!m_bCollapsed);
    Window::MouseButtonUp(rEvent);
}

void OStartMarker::RequestHelp(const HelpEvent& rEvent)
{
    if (m_aTitle.isEmpty())
        return;
    // Below the pointer (screen pixels), as wide as the marker.
    const Rectangle aScreen(rEvent.GetMousePosPixel(), Size(GetOutputSizePixel().Width(), 16));
    // Shown over the views window, which the marker alone would clip.
    Window* pOver = &m_rSection.getViewsWindow();
    // Only a quick tip is recorded in m_bTipShown; a balloon is not closed by hideTip().
    if (rEvent.GetMode() & HELPMODE_BALLOON)
        Help::ShowBalloon(pOver, aScreen.Center(), m_aTitle);
    else
        m_bTipShown = Help::ShowQuickHelp(pOver, aScreen, m_aTitle);
}

OEndMarker::OEndMarker(OSectionWindow& rParent) : Window(&rParent), m_rSection(rParent) {}

void OEndMarker::setMarked(bool bMarked)
{
    if (m_bMarked == bMarked)
        return;
    m_bMarked = bMarked;
    Invalidate();
}

void OEndMarker::Paint(const Rectangle&)
{
    Push();
    SetLineColor();
    SetFillColor(markerColour(m_bMarked));
    DrawRect(Rectangle(Point(0, 0), GetOutputSizePixel()));
    Pop();
}

// Takes the right button as well as the left, and goes through the start marker so that both ends
// mark the section in the same way.
void OEndMarker::MouseButtonDown(const MouseEvent& rEvent)
{
    if (rEvent.IsLeft() || rEvent.IsRight())
        m_rSection.getStartMarker().markSection();
}

OSectionSplitter::OSectionSplitter(Window* pParent) : Splitter(pParent, WB_VERT)
{
    SetBackground(Wallpaper(Color(SPLITTER_COLOUR)));
}

// The pointer's place within the band is stored before the base class handles the press, so that
// it is known when a drag begins.
void OSectionSplitter::MouseButtonDown(const MouseEvent& rEvent)
{
    m_nGrab = rEvent.GetPosPixel().Y();
    Splitter::MouseButtonDown(rEvent);
}

// The base class handles the move first, and the band's place is read afterwards. Only the band
// moves here; the model keeps its height until OnSplit.
void OSectionSplitter::MouseMove(const MouseEvent& rEvent)
{
    Splitter::MouseMove(rEvent);
    // The band follows the mouse; the section takes the height on release.
    if (IsSplitting() && !rEvent.IsLeaveWindow())
        SetPosPixel(Point(GetPosPixel().X(), bandTop()));
}

OSectionWindow::OSectionWindow(OViewsWindow& rParent,
                               const orv::Reference<report::XSection>& xSection,
                               const OUString& rTitle)
    : Window(&rParent), m_rViews(rParent),
      m_pStartMarker(std::make_unique<OStartMarker>(*this, rTitle)),
      m_pReportSection(std::make_unique<OReportSection>(this, rParent, xSection)),
      m_pSplitter(std::make_unique<OSectionSplitter>(this)),
      m_pEndMarker(std::make_unique<OEndMarker>(*this))
{
    try
    {
        // A section without a property set gets no listener, and the reference then stays empty.
        const orv::Reference<beans::XPropertySet> xProps(xSection, orv::QUERY);
        if (xProps.is())
        {
            m_xHeightListener = new OSectionHeightListener(rParent);
            xProps->addPropertyChangeListener(u"Height", m_xHeightListener.get());
        }
    }
    catch (const orv::Exception&)
    {
        // A section that cannot be listened to is laid out after the designer's own edits.
        cppo::logDroppedException();
        // Cleared so that the destructor does not try to remove a listener that was never
        // registered.
        m_xHeightListener.clear();
    }
    m_pSplitter->SetSplitHdl(LINK(this, OSectionWindow, OnSplit));
    m_pSplitter->SetEndSplitHdl(LINK(this, OSectionWindow, OnEndSplit));
    // A section added later starts with the rulers as the views window has them now.
    m_pStartMarker->setRulerVisible(rParent.areRulersVisible());
    m_pStartMarker->Show();
    m_pReportSection->Show();
    m_pSplitter->Show();
    m_pEndMarker->Show();
}

OSectionWindow::~OSectionWindow()
{
    if (m_xHeightListener.is())
    {
        // Cut off before the removal is tried: if that throws, the listener left behind no longer
        // points at the views window. All this must come before the drawing window is released,
        // because getSection() reads the section from it.
        m_xHeightListener->windowGone();
        try
        {
            const orv::Reference<beans::XPropertySet> xProps(getSection(), orv::QUERY);
            if (xProps.is())
                xProps->removePropertyChangeListener(u"Height", m_xHeightListener.get());
        }
        catch (const orv::Exception&)
        {
            // A section already disposed keeps no listeners.
            cppo::logDroppedException();
        }
    }
    m_pEndMarker.reset();
    m_pSplitter.reset();
    m_pReportSection.reset();
    m_pStartMarker.reset();
}

const orv::Reference<report::XSection>& OSectionWindow::getSection() const
{
    return m_pReportSection->getSection();
}

// The full height of the row, splitter band included. A section 3000 high takes 113 pixels plus
// the band at 100 %; a collapsed one takes one title line plus the band, whatever its own height.
long OSectionWindow::neededHeightPixel() const
{
    const long nContent = m_pStartMarker->isCollapsed()
                              ? m_pStartMarker->minimumHeight()
                              : m_rViews.geometry().toPixel(getSection()->getHeight());
    return nContent + SPLITTER_HEIGHT;
}

void OSectionWindow::setMarked(bool bMarked)
{
    m_pStartMarker->setMarked(bMarked);
    m_pEndMarker->setMarked(bMarked);
}

// Hidden children need no layout, so the new visibility is set first.
void OSectionWindow::collapsedChanged()
{
    for (Window* p :
         {static_cast<Window*>(m_pReportSection.get()), static_cast<Window*>(m_pSplitter.get()),
          static_cast<Window*>(m_pEndMarker.get())})
        if (m_pStartMarker->isCollapsed())
            p->Hide();
        else
            p->Show();
    m_rViews.layoutSections();
    // Called directly because the children's places depend on the collapsed state too, and the
    // layout may have left this window's size as it was.
    Resize();
    Invalidate();
}

// A collapsed row gives the marker the whole width and leaves the hidden children where they were.
// The drag limit grows with the zoom, 1000 pixels at 100 % and 500 at 50 %, so it stands for the
// same section height of about 26458 (1/100 mm) at either.
void OSectionWindow::Resize()
{
    Window::Resize();
    const Size aSize = GetOutputSizePixel();
    const long nHeight = std::max(0L, aSize.Height() - SPLITTER_HEIGHT);
    if (m_pStartMarker->isCollapsed())
    {
        m_pStartMarker->SetPosSizePixel(Point(0, 0), Size(aSize.Width(), nHeight));
        return;
    }
    m_pStartMarker->SetPosSizePixel(Point(0, 0), Size(MARKER_WIDTH, nHeight));
    const long nWidth = std::max(0L, aSize.Width() - MARKER_WIDTH - END_MARKER_WIDTH);
    m_pReportSection->SetPosSizePixel(Point(MARKER_WIDTH, 0), Size(nWidth, nHeight));
    m_pSplitter->SetPosSizePixel(Point(MARKER_WIDTH, nHeight), Size(nWidth, SPLITTER_HEIGHT));
    // The band's top goes from the section's top down to 1000 pixels at 100 %.
    m_pSplitter->SetDragRectPixel(Rectangle(
        Point(MARKER_WIDTH, 0), Size(nWidth, m_rViews.geometry().zoom() * 10 + SPLITTER_HEIGHT)));
    m_pSplitter->SetSplitPosPixel(nHeight);
    m_pEndMarker->SetPosSizePixel(Point(MARKER_WIDTH + nWidth, 0), Size(END_MARKER_WIDTH, nHeight));
}

// The splitter starts right of the start marker and is hidden while collapsed. Filling the
// background in its colour makes the band run across the whole row and keeps a dividing line under
// a collapsed section.
void OSectionWindow::Paint(const Rectangle& rRect)
{
    Push();
    SetLineColor();
    SetFillColor(Color(SPLITTER_COLOUR));
    DrawRect(rRect);
    Pop();
}

IMPL_LINK_NOARG(OSectionWindow, OnSplit)
{
    // Released where it was pressed, the band leaves the height as it is (a round trip
    // through pixels would shift it).
    const SectionGeometry& rGeo = m_rViews.geometry();
    const long nTop = m_pSplitter->bandTop();
    // The comparison is made in pixels because the way back is not exact: a height of 3000 shows
    // as 113 pixels, and 113 pixels convert to 2989, so a mere click on the band would shrink the
    // section.
    if (nTop != rGeo.toPixel(getSection()->getHeight()))
        m_rViews.changeSectionHeight(getSection(), rGeo.toLogic(nTop));
    return 0;
}

IMPL_LINK_NOARG(OSectionWindow, OnEndSplit)
{
    // The band goes back below the section, whether its height changed or Escape ended it.
    Resize();
    return 0;
}
} // namespace rptui
