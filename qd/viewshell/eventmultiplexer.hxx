// The one place where the panes, panels and managers of a view shell base learn of changes of
// the frame's controller, its current page and selection, the document's pages and shapes and
// the drawing framework's configuration, without each registering with all those sources.
#pragma once

#include <basetools/link.hxx>
#include <orv/Reference.hxx>
#include <rtl/ref.hxx>
#include <sal/types.h>

namespace qd
{
class ViewShellBase;
}

namespace qd::tools
{
class EventMultiplexerEvent
{
public:
    /** Event kinds, one bit each. */
    enum EventId : sal_uInt32
    {
        EventDisposing = 0x1,
        EventEditViewSelection = 0x2,
        EventSlideSorterSelection = 0x4,
        EventCurrentPage = 0x8,
        EventMainViewRemoved = 0x10,
        EventMainViewAdded = 0x20,
        EventViewRemoved = 0x40,
        EventViewAdded = 0x80,
        EventEditMode = 0x200,
        EventPageOrder = 0x400,
        EventBeginTextEdit = 0x800,
        EventEndTextEdit = 0x1000,
        EventControllerAttached = 0x2000,
        EventControllerDetached = 0x4000,
        EventShapeChanged = 0x8000,
        EventShapeInserted = 0x10000,
        EventShapeRemoved = 0x20000,
        EventConfigurationUpdated = 0x40000,
    };
    typedef sal_uInt32 EventType;
    static constexpr EventType EventAll = 0xffffffff;

    EventMultiplexerEvent(const ViewShellBase& rBase, EventType eEventId, const void* pUserData)
        : mrBase(rBase), meEventId(eEventId), mpUserData(pUserData)
    {
    }

    const ViewShellBase& mrBase;
    EventType meEventId;
    const void* mpUserData;
};

class EventMultiplexer
{
public:
    /** Connects to the base's frame, controller, document and configuration controller, each
        as far as it exists. */
    explicit EventMultiplexer(ViewShellBase& rBase);
    /** Sends EventDisposing to the listeners still registered and releases every source. */
    ~EventMultiplexer();
    EventMultiplexer(const EventMultiplexer&) = delete;
    EventMultiplexer& operator=(const EventMultiplexer&) = delete;

    /** Every listener hears every event kind: the mask is kept, not used to filter, because
        some listeners handle kinds beyond the ones they registered for. An equal link
        widens its mask. */
    void AddEventListener(const Link& rCallback, EventMultiplexerEvent::EventType aEventTypes);
    /** Narrows the mask; a listener whose mask becomes 0 (EventAll) is removed. */
    void RemoveEventListener(const Link& rCallback, EventMultiplexerEvent::EventType aEventTypes =
                                                        EventMultiplexerEvent::EventAll);

    void BroadcastEvent(EventMultiplexerEvent::EventType eEventId, const void* pUserData);

    class Implementation;

private:
    rtl::Reference<Implementation> mpImpl;
};
} // namespace qd::tools
