// The mouse functions: what a press, a drag and a release do in a section drawing window.
// Every edit they make goes through the views window, one undo step each.
#include <report/dlgedfunc.hxx>

#include <report/reportsection.hxx>
#include <report/viewswindow.hxx>

#include <algorithm>
#include <cstdlib>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace report = com::tav::quor::report;

namespace
{
// How near (pixels) a handle a press must be to resize.
constexpr long HANDLE_HIT = 5;
// The edges of a handle: the corners drag two, the middles of the sides one.
constexpr int HANDLE_LEFT = 1, HANDLE_RIGHT = 2, HANDLE_TOP = 4, HANDLE_BOTTOM = 8;
constexpr int HANDLE_EDGES[] = {HANDLE_LEFT | HANDLE_TOP,
                                HANDLE_TOP,
                                HANDLE_RIGHT | HANDLE_TOP,
                                HANDLE_LEFT,
                                HANDLE_RIGHT,
                                HANDLE_LEFT | HANDLE_BOTTOM,
                                HANDLE_BOTTOM,
                                HANDLE_RIGHT | HANDLE_BOTTOM};

// The point of the rectangle's handle with those edges.
Point handlePoint(const Rectangle& r, int nEdges)
{
    const long nX = (nEdges & HANDLE_LEFT)    ? r.Left()
                    : (nEdges & HANDLE_RIGHT) ? r.Right()
                                              : (r.Left() + r.Right()) / 2;
    const long nY = (nEdges & HANDLE_TOP)      ? r.Top()
                    : (nEdges & HANDLE_BOTTOM) ? r.Bottom()
                                               : (r.Top() + r.Bottom()) / 2;
    return Point(nX, nY);
}
// The rectangle with the handle's edges moved by the offset; a side's middle handle keeps the
// other direction, and no edge passes the one across.
Rectangle movedEdges(Rectangle aRect, int nEdges, const Size& rOffset)
{
    const long nDX = (nEdges & (HANDLE_LEFT | HANDLE_RIGHT)) ? rOffset.Width() : 0;
    const long nDY = (nEdges & (HANDLE_TOP | HANDLE_BOTTOM)) ? rOffset.Height() : 0;
    if (nEdges & HANDLE_LEFT)
        aRect.Left() = std::min(aRect.Left() + nDX, aRect.Right());
    if (nEdges & HANDLE_RIGHT)
        aRect.Right() = std::max(aRect.Right() + nDX, aRect.Left());
    if (nEdges & HANDLE_TOP)
        aRect.Top() = std::min(aRect.Top() + nDY, aRect.Bottom());
    if (nEdges & HANDLE_BOTTOM)
        aRect.Bottom() = std::max(aRect.Bottom() + nDY, aRect.Top());
    return aRect;
}

// What an arrow key moves the marked objects by (1/100 mm); with Alt, one pixel.
constexpr long KEY_STEP = 100;
// How often the view scrolls on while a drag holds the pointer past its edge.
constexpr sal_uInt32 EDGE_SCROLL_MS = 50;
} // namespace

DlgEdFunc::DlgEdFunc(OReportSection& rParent) : m_rParent(rParent)
{
    m_aScrollTimer.SetTimeout(EDGE_SCROLL_MS);
    m_aScrollTimer.SetTimeoutHdl(LINK(this, DlgEdFunc, OnScrollTimer));
}

DlgEdFunc::~DlgEdFunc()
{
    m_aScrollTimer.Stop();
}

void DlgEdFunc::scrollAtEdge(const MouseEvent& rEvent)
{
    m_aScrollTimer.Stop();
    if (m_rParent.getViewsWindow().scrollAtEdge(m_rParent, rEvent.GetPosPixel()))
        m_aScrollTimer.Start();
}

IMPL_LINK_NOARG(DlgEdFunc, OnScrollTimer)
{
    // The drag goes on where the pointer stands: the scrolled view moved under it.
    if (m_bTracking)
        MouseMove(MouseEvent(m_rParent.GetPointerPosPixel(), 0, 0, MOUSE_LEFT));
    return 0;
}

Point DlgEdFunc::logicOf(const MouseEvent& rEvent) const
{
    return m_rParent.geometry().toLogic(rEvent.GetPosPixel());
}

Size DlgEdFunc::offsetOf(const MouseEvent& rEvent) const
{
    const SectionGeometry& rGeo = m_rParent.geometry();
    return Size(rGeo.toLogic(rEvent.GetPosPixel().X() - m_aDownPixel.X()),
                rGeo.toLogic(rEvent.GetPosPixel().Y() - m_aDownPixel.Y()));
}

Rectangle DlgEdFunc::rectTo(const MouseEvent& rEvent) const
{
    const OViewsWindow& rViews = m_rParent.getViewsWindow();
    const Point aFrom = rViews.snapped(m_aDown);
    const Size aOffset = rViews.snappedOffset(aFrom, offsetOf(rEvent));
    const Point aTopLeft(aFrom.X() + std::min(0L, aOffset.Width()),
                         aFrom.Y() + std::min(0L, aOffset.Height()));
    return Rectangle(aTopLeft, Size(std::labs(aOffset.Width()), std::labs(aOffset.Height())));
}

bool DlgEdFunc::breakAction()
{
    if (!m_bTracking)
        return false;
    m_bTracking = false;
    stopScrolling();
    m_rParent.ReleaseMouse();
    m_rParent.getViewsWindow().clearTracking();
    return true;
}

bool DlgEdFunc::handleKeyEvent(const KeyEvent& rEvent)
{
    // The keys are the view's of the object active in place.
    if (m_rParent.isEmbeddedObjectActive())
        return false;
    OViewsWindow& rViews = m_rParent.getViewsWindow();
    const KeyCode& rCode = rEvent.GetKeyCode();
    // Return shows the one marked chart in place.
    if (rCode.GetCode() == KEY_RETURN && !rCode.IsMod1())
    {
        const auto aMarked = m_rParent.markedComponents();
        return aMarked.size() == 1 && m_rParent.activateEmbeddedObject(aMarked.front());
    }
    // With Alt one pixel of the section at its zoom, to place by eye.
    const long nStep =
        rCode.IsMod2() ? std::max<long>(1, m_rParent.geometry().toLogic(1)) : KEY_STEP;
    if (rCode.GetCode() == KEY_ESCAPE && breakAction())
        return true;
    switch (rCode.GetCode())
    {
    case KEY_ESCAPE:
        if (m_rParent.getFocusHandle() >= 0)
        {
            m_rParent.setFocusHandle(-1);
            return true;
        }
        rViews.unmarkAllExcept(nullptr);
        rViews.setDesignMode(DesignMode::Select);
        return true;
    case KEY_DELETE:
        rViews.deleteMarked();
        return true;
    case KEY_TAB:
        // Ctrl+Tab takes the keyboard round the one marked object's handles (Shift back).
        if (rCode.IsMod1() && !rCode.IsMod2() && m_rParent.markedComponents().size() == 1)
        {
            const int nFocus = m_rParent.getFocusHandle();
            const int nCount = int(std::size(HANDLE_EDGES));
            m_rParent.setFocusHandle(rCode.IsShift() ? (nFocus < 0 ? nCount - 1 : nFocus - 1)
                                                     : (nFocus + 1 < nCount ? nFocus + 1 : -1));
            return true;
        }
        if (rCode.IsMod1() || rCode.IsMod2())
            return false;
        rViews.markNextInSection(m_rParent, rCode.IsShift());
        return true;
    default:
        break;
    }
    // The arrows move what is marked; with nothing marked, or with Ctrl, they scroll the view
    // a line that way.
    if (!rViews.areObjectsMarked() || rCode.IsMod1())
        return false;
    if (const int nFocus = m_rParent.getFocusHandle(); nFocus >= 0)
    {
        // The focused handle's edges move by the step: the object is resized, not moved.
        Size aStep;
        switch (rCode.GetCode())
        {
        case KEY_LEFT:
            aStep = Size(-nStep, 0);
            break;
        case KEY_RIGHT:
            aStep = Size(nStep, 0);
            break;
        case KEY_UP:
            aStep = Size(0, -nStep);
            break;
        case KEY_DOWN:
            aStep = Size(0, nStep);
            break;
        default:
            return false;
        }
        const auto xMarked = m_rParent.markedComponents().front();
        rViews.resizeComponent(xMarked,
                               movedEdges(componentRect(xMarked), HANDLE_EDGES[nFocus], aStep));
        return true;
    }
    switch (rCode.GetCode())
    {
    case KEY_LEFT:
        rViews.moveMarked(Size(-nStep, 0));
        return true;
    case KEY_RIGHT:
        rViews.moveMarked(Size(nStep, 0));
        return true;
    case KEY_UP:
        rViews.moveMarked(Size(0, -nStep));
        return true;
    case KEY_DOWN:
        rViews.moveMarked(Size(0, nStep));
        return true;
    default:
        return false;
    }
}

bool DlgEdFuncSelect::MouseButtonDown(const MouseEvent& rEvent)
{
    if (rEvent.IsRight() && !rEvent.IsLeft() && !m_bTracking)
    {
        // The context menu acts on what is under the pointer: an unmarked object there
        // becomes the only one marked (Shift adds it).
        OViewsWindow& rViews = m_rParent.getViewsWindow();
        const orv::Reference<report::XReportComponent> xHit =
            m_rParent.componentAt(logicOf(rEvent));
        if (!(xHit.is() && m_rParent.isMarked(xHit)) && !rEvent.IsShift())
            rViews.unmarkAllExcept(nullptr);
        if (xHit.is())
            m_rParent.markComponent(xHit);
        rViews.marksChanged();
        return true;
    }
    if (!rEvent.IsLeft())
        return false;
    // A press beside the object shown in place ends its activation.
    m_rParent.deactivateEmbeddedObjects(false);
    m_rParent.GrabFocus();
    m_aDown = logicOf(rEvent);
    m_aDownPixel = rEvent.GetPosPixel();
    m_xResized.clear();
    m_bSelecting = false;
    OViewsWindow& rViews = m_rParent.getViewsWindow();
    // A press on a handle of the one marked object resizes it by the edges of that handle.
    const auto aMarked = rViews.markedComponents();
    if (aMarked.size() == 1 && m_rParent.isMarked(aMarked.front()))
    {
        const Rectangle aRect = componentRect(aMarked.front());
        const Rectangle aPixel(m_rParent.geometry().toPixel(aRect.TopLeft()),
                               m_rParent.geometry().toPixel(aRect.BottomRight()));
        for (const int nEdges : HANDLE_EDGES)
        {
            const Point aHandle = handlePoint(aPixel, nEdges);
            if (std::labs(aHandle.X() - rEvent.GetPosPixel().X()) <= HANDLE_HIT &&
                std::labs(aHandle.Y() - rEvent.GetPosPixel().Y()) <= HANDLE_HIT)
            {
                m_xResized = aMarked.front();
                m_nHandleEdges = nEdges;
                // Snapping places the edge itself, one past the last unit inside.
                m_aAnchor = handlePoint(
                    Rectangle(aRect.TopLeft(), Point(aRect.Right() + 1, aRect.Bottom() + 1)),
                    nEdges);
                break;
            }
        }
    }
    if (!m_xResized.is())
    {
        const orv::Reference<report::XReportComponent> xHit = m_rParent.componentAt(m_aDown);
        if (!xHit.is())
        {
            // Empty space: a rubber band; with Shift what it covers adds to the marks.
            if (!rEvent.IsShift())
                rViews.unmarkAllExcept(nullptr);
            rViews.marksChanged();
            m_bSelecting = true;
            m_bTracking = true;
            m_rParent.CaptureMouse();
            return true;
        }
        m_aAnchor = Point(xHit->getPositionX(), xHit->getPositionY());
        if (rEvent.IsShift())
            m_rParent.markComponent(xHit, !m_rParent.isMarked(xHit));
        else if (!m_rParent.isMarked(xHit))
        {
            rViews.unmarkAllExcept(nullptr);
            m_rParent.markComponent(xHit);
        }
        rViews.marksChanged();
        // A double click on a chart shows it in place, on another object its properties;
        // nothing is dragged.
        if (rEvent.GetClicks() >= 2 && !rEvent.IsShift())
        {
            if (!m_rParent.activateEmbeddedObject(xHit))
                rViews.showPropertiesOfMarked();
            return true;
        }
    }
    m_bTracking = true;
    m_rParent.CaptureMouse();
    return true;
}

Size DlgEdFuncSelect::draggedOffset(const MouseEvent& rEvent) const
{
    return m_rParent.getViewsWindow().snappedOffset(m_aAnchor, offsetOf(rEvent));
}

Rectangle DlgEdFuncSelect::resizedBounds(const Size& rOffset) const
{
    return movedEdges(componentRect(m_xResized), m_nHandleEdges, rOffset);
}

void DlgEdFuncSelect::track(const Size& aOffset)
{
    std::vector<Rectangle> aRects;
    if (m_xResized.is())
        aRects.push_back(resizedBounds(aOffset));
    else
        for (const auto& x : m_rParent.markedComponents())
        {
            Rectangle aRect = componentRect(x);
            aRect.Move(aOffset.Width(), aOffset.Height());
            aRects.push_back(aRect);
        }
    m_rParent.setTrackingRect(aRects);
    // What the release would put them on: the move or size would be refused.
    const std::vector<orv::Reference<report::XReportComponent>> aMarked =
        m_xResized.is() ? std::vector<orv::Reference<report::XReportComponent>>{m_xResized}
                        : m_rParent.markedComponents();
    std::vector<orv::Reference<report::XReportComponent>> aInTheWay;
    for (const auto& x : m_rParent.components())
        if (std::find(aMarked.begin(), aMarked.end(), x) == aMarked.end() &&
            std::any_of(aRects.begin(), aRects.end(),
                        [&](const Rectangle& r) { return r.IsOver(componentRect(x)); }))
            aInTheWay.push_back(x);
    m_rParent.setInTheWay(aInTheWay);
}

bool DlgEdFuncSelect::MouseMove(const MouseEvent& rEvent)
{
    if (!m_bTracking)
        return false;
    scrollAtEdge(rEvent);
    if (m_bSelecting)
        m_rParent.getViewsWindow().showRubberBand(m_rParent, m_aDownPixel, rEvent.GetPosPixel());
    else
        track(draggedOffset(rEvent));
    return true;
}

bool DlgEdFuncSelect::MouseButtonUp(const MouseEvent& rEvent)
{
    if (!m_bTracking)
        return false;
    m_bTracking = false;
    stopScrolling();
    m_rParent.ReleaseMouse();
    m_rParent.setTrackingRect({});
    OViewsWindow& rViews = m_rParent.getViewsWindow();
    if (m_bSelecting)
    {
        m_bSelecting = false;
        rViews.endRubberBand(m_rParent, m_aDownPixel, rEvent.GetPosPixel());
        return true;
    }
    if (const Size aMoved = offsetOf(rEvent); aMoved.Width() == 0 && aMoved.Height() == 0)
        return true;
    const Size aOffset = draggedOffset(rEvent);
    if (m_xResized.is())
    {
        const Rectangle aBounds = resizedBounds(aOffset);
        const orv::Reference<report::XReportComponent> xResized = m_xResized;
        m_xResized.clear();
        rViews.resizeComponent(xResized, aBounds);
    }
    else
    {
        // Released over another section: the marked objects of this one move into it.
        Point aTargetPixel;
        OReportSection* pTarget = rViews.sectionAt(m_rParent, rEvent.GetPosPixel(), aTargetPixel);
        if (pTarget && pTarget != &m_rParent)
            rViews.moveMarkedToSection(m_rParent, *pTarget, m_aDownPixel, aTargetPixel);
        else
            rViews.moveMarked(aOffset);
    }
    return true;
}

bool DlgEdFuncInsert::MouseButtonDown(const MouseEvent& rEvent)
{
    if (!rEvent.IsLeft())
        return false;
    m_rParent.deactivateEmbeddedObjects(true);
    m_rParent.GrabFocus();
    m_aDown = logicOf(rEvent);
    m_aDownPixel = rEvent.GetPosPixel();
    m_bTracking = true;
    m_rParent.CaptureMouse();
    return true;
}

bool DlgEdFuncInsert::MouseMove(const MouseEvent& rEvent)
{
    if (!m_bTracking)
        return false;
    scrollAtEdge(rEvent);
    m_rParent.setTrackingRect({rectTo(rEvent)});
    return true;
}

bool DlgEdFuncInsert::MouseButtonUp(const MouseEvent& rEvent)
{
    if (!m_bTracking)
        return false;
    m_bTracking = false;
    stopScrolling();
    m_rParent.ReleaseMouse();
    m_rParent.setTrackingRect({});
    const Rectangle aRect = rectTo(rEvent);
    // The views window may rebuild this window's mouse function: nothing of it is used after.
    m_rParent.getViewsWindow().insertObject(m_rParent, aRect);
    return true;
}
} // namespace rptui
