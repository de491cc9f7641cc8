// The mouse functions of a section drawing window: selecting (click, Shift+click, a rubber
// band dragged on empty space across sections), moving the marked objects of every section by
// a drag, resizing one by its bottom-right handle, and inserting an object of the current kind
// where the mouse is pressed and released.
#pragma once

#include <basetools/gen.hxx>
#include <guikit/event.hxx>
#include <guikit/timer.hxx>
#include <basetools/link.hxx>

#include <com/tav/quor/report/XReportComponent.hxx>

namespace rptui
{
class OReportSection;

class DlgEdFunc
{
public:
    explicit DlgEdFunc(OReportSection& rParent);
    virtual ~DlgEdFunc();
    DlgEdFunc(const DlgEdFunc&) = delete;
    DlgEdFunc& operator=(const DlgEdFunc&) = delete;

    virtual bool MouseButtonDown(const MouseEvent& rEvent) = 0;
    virtual bool MouseMove(const MouseEvent& rEvent) = 0;
    virtual bool MouseButtonUp(const MouseEvent& rEvent) = 0;
    /** Arrow keys move the marked objects, Delete removes them, Escape breaks off a drag under
        way, else unmarks. */
    bool handleKeyEvent(const KeyEvent& rEvent);
    /** Breaks off a drag, rubber band or insertion under way: nothing changes; false when
        none ran. */
    bool breakAction();

protected:
    Point logicOf(const MouseEvent& rEvent) const;
    /** How far the mouse went since the press, in 1/100 mm. */
    Size offsetOf(const MouseEvent& rEvent) const;
    /** The rectangle from the press to the event, in 1/100 mm, both corners on the grid while
        snapping is on. */
    Rectangle rectTo(const MouseEvent& rEvent) const;
    /** Past the view's edge during a drag the view scrolls a line, and again while the
        pointer stays out there. */
    void scrollAtEdge(const MouseEvent& rEvent);
    void stopScrolling() { m_aScrollTimer.Stop(); }
    OReportSection& m_rParent;
    Point m_aDown;      // where the button went down (1/100 mm)
    Point m_aDownPixel; // and in pixels
    bool m_bTracking = false;

private:
    DECL_LINK(OnScrollTimer, void*);
    Timer m_aScrollTimer;
};

class DlgEdFuncSelect : public DlgEdFunc
{
public:
    using DlgEdFunc::DlgEdFunc;
    bool MouseButtonDown(const MouseEvent& rEvent) override;
    bool MouseMove(const MouseEvent& rEvent) override;
    bool MouseButtonUp(const MouseEvent& rEvent) override;

private:
    void track(const Size& rOffset);
    /** How far the drag takes the objects: the mouse's offset, made such that the anchor
        lands on the grid while snapping is on. */
    Size draggedOffset(const MouseEvent& rEvent) const;
    /** The resized object's bounds with the dragged handle moved by rOffset. */
    Rectangle resizedBounds(const Size& rOffset) const;
    // The point that snapping places: the pressed object's top left, or the dragged handle
    // of the resized one (1/100 mm).
    Point m_aAnchor;
    // The component being resized by one of its handles; empty while moving.
    com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent> m_xResized;
    // The edges the handle drags: HANDLE_LEFT, HANDLE_RIGHT, HANDLE_TOP, HANDLE_BOTTOM.
    int m_nHandleEdges = 0;
    // A press on empty space drags a rubber band instead of moving objects.
    bool m_bSelecting = false;
};

class DlgEdFuncInsert : public DlgEdFunc
{
public:
    using DlgEdFunc::DlgEdFunc;
    bool MouseButtonDown(const MouseEvent& rEvent) override;
    bool MouseMove(const MouseEvent& rEvent) override;
    bool MouseButtonUp(const MouseEvent& rEvent) override;
};
} // namespace rptui
