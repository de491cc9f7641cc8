// The slide sorter's permanent editing function: mouse and keys become selection, focus,
// the current slide, rectangle selection, moving slides by dragging them, and scrolling.
// Each event is reduced to a code of bits (what happened, with which button and modifiers,
// over what) that one table turns into actions.
#pragma once

#include <slidesorter/model/pagedescriptor.hxx>

#include <func/fupoor.hxx>

#include <basetools/gen.hxx>
#include <sal/types.h>

#include <memory>

class QfxRequest;

namespace qd::slidesorter
{
class SlideSorter;
}

namespace qd::slidesorter::controller
{
class DragSubstitutionHandler;
class SlideSorterController;

/** The bits of an event code. */
enum EventCodeBits : sal_uInt32
{
    SINGLE_CLICK = 0x00000001,
    DOUBLE_CLICK = 0x00000002,
    LEFT_BUTTON = 0x00000010,
    RIGHT_BUTTON = 0x00000020,
    MIDDLE_BUTTON = 0x00000040,
    BUTTON_DOWN = 0x00000100,
    BUTTON_UP = 0x00000200,
    MOUSE_MOTION = 0x00000400,
    OVER_SELECTED_PAGE = 0x00010000,
    OVER_UNSELECTED_PAGE = 0x00020000,
    SHIFT_MODIFIER = 0x00100000,
    CONTROL_MODIFIER = 0x00200000,
    SUBSTITUTION_VISIBLE = 0x01000000,
    RECTANGLE_VISIBLE = 0x02000000,
    KEY_EVENT = 0x10000000,
};

/** What the slide sorter's editing functions share: the slide sorter and no mouse handling. */
class SlideFunction : public FuPoor
{
public:
    bool MouseMove(const MouseEvent&) override { return false; }
    bool MouseButtonUp(const MouseEvent&) override { return false; }
    bool MouseButtonDown(const MouseEvent&) override { return false; }

protected:
    SlideFunction(SlideSorter& rSlideSorter, QfxRequest& rRequest);
    SlideSorter& mrSlideSorter;
};

class SelectionFunction : public SlideFunction
{
public:
    /** Unlike other functions it runs no request. */
    static FunctionReference Create(SlideSorter& rSlideSorter, QfxRequest& rRequest);
    SelectionFunction(SlideSorter& rSlideSorter, QfxRequest& rRequest);
    ~SelectionFunction() override;

    void DoCut() override;
    void DoCopy() override;
    void DoPaste() override;
    bool KeyInput(const KeyEvent& rEvent) override;
    bool MouseMove(const MouseEvent& rEvent) override;
    bool MouseButtonUp(const MouseEvent& rEvent) override;
    bool MouseButtonDown(const MouseEvent& rEvent) override;
    bool SwitchToSelection() override;
    /** Quick help: the name of the slide under the pointer, cut after 27 characters. */
    bool RequestHelp(const HelpEvent& rEvent) override;

    /** Starts a drag of the selected slides out of the window. */
    void StartDrag();
    /** The code of a mouse event over the window, as the table reads it. */
    sal_uInt32 EncodeMouseEvent(const MouseEvent& rEvent, sal_uInt32 nEventType,
                                const model::SharedPageDescriptor& rpHit) const;

private:
    struct EventDescriptor;
    enum EventType : sal_uInt32
    {
        ET_BUTTON_DOWN = BUTTON_DOWN,
        ET_BUTTON_UP = BUTTON_UP,
        ET_MOTION = MOUSE_MOTION,
    };

    void ProcessMouseEvent(EventType eType, const MouseEvent& rEvent);
    void ProcessEvent(EventDescriptor& rDescriptor, bool bIsButtonEvent, EventType eType);
    /** False when the table has no row for the code. */
    bool EventPreprocessing(const EventDescriptor& rDescriptor, bool bIsButtonDown);
    bool ProcessEventTable(EventDescriptor& rDescriptor, bool& rbMakeSelectionVisible);
    void EventPostprocessing(const EventDescriptor& rDescriptor, bool bIsButtonUp);

    void DeselectAllPages();
    void SelectHitPage(const model::SharedPageDescriptor& rpDescriptor);
    void DeselectHitPage(const model::SharedPageDescriptor& rpDescriptor);
    void SetCurrentPage(const model::SharedPageDescriptor& rpDescriptor);
    void RangeSelect(const model::SharedPageDescriptor& rpDescriptor);
    void StartRectangleSelection(const Point& rModelPosition);
    void UpdateRectangleSelection(const Point& rModelPosition);
    void ProcessRectangleSelection(bool bToggle);
    void PrepareMouseMotion(const Point& rModelPosition);
    void GotoNextPage(int nOffset);
    void GotoPage(int nIndex);
    void SwitchView(const model::SharedPageDescriptor& rpDescriptor);

    void SubstitutionProcess(const Point& rModelPosition);
    void SubstitutionUpdate(const Point& rModelPosition);
    void SubstitutionFinish(EventDescriptor& rDescriptor);
    void SubstitutionEnd();

    DECL_LINK(DragTimeoutHdl, void*);

    SlideSorterController& mrController;
    bool mbPressedOverPage = false;
    bool mbProcessingMousePress = false;
    std::unique_ptr<DragSubstitutionHandler> mpSubstitutionHandler;
};
} // namespace qd::slidesorter::controller
