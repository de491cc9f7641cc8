// The accessible side of windows: accessible events and the accessible object of a window.
#ifndef GUIKIT_ACCESSIBLE_HXX
#define GUIKIT_ACCESSIBLE_HXX

#include <basetools/link.hxx>
#include <guikit/window.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <vector>

// States as bits.
#define ACCESSIBLE_STATE_DEFUNC ((sal_uInt64)0x0001)
#define ACCESSIBLE_STATE_ENABLED ((sal_uInt64)0x0002)
#define ACCESSIBLE_STATE_VISIBLE ((sal_uInt64)0x0004)
#define ACCESSIBLE_STATE_SHOWING ((sal_uInt64)0x0008)
#define ACCESSIBLE_STATE_FOCUSABLE ((sal_uInt64)0x0010)
#define ACCESSIBLE_STATE_FOCUSED ((sal_uInt64)0x0020)
#define ACCESSIBLE_STATE_CHECKED ((sal_uInt64)0x0040)
#define ACCESSIBLE_STATE_SELECTED ((sal_uInt64)0x0080)
#define ACCESSIBLE_STATE_EDITABLE ((sal_uInt64)0x0100)
#define ACCESSIBLE_STATE_ACTIVE ((sal_uInt64)0x0200)
#define ACCESSIBLE_STATE_SENSITIVE ((sal_uInt64)0x0400)
#define ACCESSIBLE_STATE_HORIZONTAL ((sal_uInt64)0x0800)
#define ACCESSIBLE_STATE_VERTICAL ((sal_uInt64)0x1000)

enum class AccessibleEventId : sal_uInt16
{
    NameChanged,
    StateChanged,
    ChildAdded,
    ChildRemoved,
    ValueChanged,
    SelectionChanged,
    BoundRectChanged
};

struct AccessibleEvent
{
    AccessibleEventId eId;
    // The state bit for StateChanged; the child window for child events.
    sal_uInt64 nState = 0;
    bool bNewValue = false;
    Window* pChild = nullptr;
};

// The accessible object of a window: its role, name, description and states, its children
// (the visible child windows), and events a listener hears as an AccessibleEvent*.
// It lives as long as its window; once the window is disposed it answers as defunct.
class AccessibleWindow
{
public:
    explicit AccessibleWindow(Window* pWindow);

    Window* GetWindow() const { return mpWindow; }
    AccessibleRole GetRole() const;
    rtl::OUString GetName() const;
    rtl::OUString GetDescription() const;
    sal_uInt64 GetStates() const;
    sal_Int32 GetChildCount() const;
    // Null for an index out of range.
    AccessibleWindow* GetChild(sal_Int32 n) const;
    AccessibleWindow* GetParent() const;
    sal_Int32 GetIndexInParent() const;
    // Relative to the parent window.
    Rectangle GetBounds() const;

    void AddEventListener(const Link& rLink);
    void RemoveEventListener(const Link& rLink);

    // The window's events, turned into accessible events.
    void ImplWindowEvent(const VclWindowEvent& rEvent);
    void ImplNameChanged() { fire({AccessibleEventId::NameChanged, 0, true, nullptr}); }

private:
    void fire(const AccessibleEvent& rEvent);

    Window* mpWindow;
    bool mbDefunc = false;
    std::vector<Link> maListeners;
};

#endif
