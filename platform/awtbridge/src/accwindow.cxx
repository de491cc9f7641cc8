// The accessible objects of toolkit windows as component objects.
#include <awtbridge/accwindow.hxx>

#include <com/tav/quor/accessibility/AccessibleRole.hxx>
#include <com/tav/quor/accessibility/AccessibleStateType.hxx>
#include <com/tav/quor/accessibility/XAccessibleComponent.hxx>
#include <com/tav/quor/accessibility/XAccessibleContext.hxx>
#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <cppo/implbase.hxx>
#include <guikit/accessible.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <utilkit/accstateset.hxx>
#include <utilkit/syslocale.hxx>

#include <map>
#include <utility>

namespace orv = com::tav::quor::orv;
namespace acc = com::tav::quor::accessibility;
namespace awt = com::tav::quor::awt;
using rtl::OUString;

namespace awtbridge
{
namespace
{
// The toolkit's accessible object of a window, as a component object. It answers for its
// window while the window lives; afterwards it has no children, no role and no name.
class AccessibleOfWindow : public cppo::WeakImplHelper3<acc::XAccessible, acc::XAccessibleContext,
                                                        acc::XAccessibleComponent>
{
public:
    // Stores the pointer without owning the window. The window may go first, so each method that
    // needs it asks Window::IsAlive before following it.
    explicit AccessibleOfWindow(Window* pWindow) : mpWindow(pWindow) {}

    orv::Reference<acc::XAccessibleContext> SAL_CALL getAccessibleContext() override
    {
        // One object plays all three parts, so the context is the object itself.
        return this;
    }

    sal_Int32 SAL_CALL getAccessibleChildCount() override
    {
        AccessibleWindow* p = accessible();
        return p ? p->GetChildCount() : 0;
    }

    // A child is returned through GetAccessibleOfWindow, so a window with an accessible object of
    // its own gives that one rather than a wrapper. A window that has gone has no child at any
    // index and so ends in the same exception as an index for which GetChild gives null.
    orv::Reference<acc::XAccessible> SAL_CALL getAccessibleChild(sal_Int32 i) override
    {
        AccessibleWindow* p = accessible();
        AccessibleWindow* pChild = p ? p->GetChild(i) : nullptr;
        if (!pChild)
            throw com::tav::quor::lang::IndexOutOfBoundsException(
                u"no accessible child " + OUString::number(i),
                static_cast<cppo::OWeakObject*>(this));
        return GetAccessibleOfWindow(pChild->GetWindow());
    }

    // The parent is the one the toolkit names for accessibility. A null parent window comes back
    // from GetAccessibleOfWindow as an empty reference.
    orv::Reference<acc::XAccessible> SAL_CALL getAccessibleParent() override
    {
        SolarMutexGuard aGuard;
        AccessibleWindow* p = accessible();
        return p ? GetAccessibleOfWindow(p->GetWindow()->GetAccessibleParentWindow()) : nullptr;
    }

    sal_Int32 SAL_CALL getAccessibleIndexInParent() override
    {
        SolarMutexGuard aGuard;
        AccessibleWindow* p = accessible();
        // -1 stands for "no index", as 0 would be a real place among the children.
        return p ? p->GetIndexInParent() : -1;
    }

    OUString SAL_CALL getAccessibleDescription() override
    {
        SolarMutexGuard aGuard;
        AccessibleWindow* p = accessible();
        return p ? p->GetDescription() : OUString();
    }

    orv::Reference<acc::XAccessibleRelationSet> SAL_CALL getAccessibleRelationSet() override
    {
        // A new set for each call, to which no relations are added.
        return new utl::AccessibleRelationSetHelper;
    }

    orv::Reference<acc::XAccessibleStateSet> SAL_CALL getAccessibleStateSet() override
    {
        SolarMutexGuard aGuard;
        auto* pSet = new utl::AccessibleStateSetHelper;
        // The reference is taken before any state is added, so the set is held from the start. The
        // plain pointer is kept beside it because AddState is called on the helper class.
        orv::Reference<acc::XAccessibleStateSet> xSet(pSet);
        AccessibleWindow* p = accessible();
        // A window that has gone has the single state DEFUNC. Otherwise each set bit with a row in
        // s_aStates becomes one state: ENABLED and VISIBLE together give a set of two. Bits
        // without a row are dropped.
        const sal_uInt64 nStates = p ? p->GetStates() : ACCESSIBLE_STATE_DEFUNC;
        for (const auto& [nBit, nState] : s_aStates)
            if (nStates & nBit)
                pSet->AddState(nState);
        return xSet;
    }

    com::tav::quor::lang::Locale SAL_CALL getLocale() override
    {
        // The office has no separate user-interface locale: the system locale stands for it.
        return QvtSysLocale().GetLocale();
    }

    sal_Int16 SAL_CALL getAccessibleRole() override
    {
        AccessibleWindow* p = accessible();
        return p ? roleOf(p->GetRole()) : acc::AccessibleRole::UNKNOWN;
    }

    OUString SAL_CALL getAccessibleName() override
    {
        AccessibleWindow* p = accessible();
        return p ? p->GetName() : OUString();
    }

    // The window's place: within its parent, and on the screen for a client that points at it.
    bool SAL_CALL containsPoint(const awt::Point& rPoint) override
    {
        const awt::Size aSize = getSize();
        // The point is counted from the window's own corner, and the right and lower edges lie
        // outside: in 40 x 30, (39, 29) is in and (40, 29) is not. A window that has gone has size
        // 0 x 0 and so contains no point.
        return rPoint.X >= 0 && rPoint.Y >= 0 && rPoint.X < aSize.Width && rPoint.Y < aSize.Height;
    }
    // Gives no child for any point. A client that needs one can go through the children and their
    // bounds.
    orv::Reference<acc::XAccessible> SAL_CALL getAccessibleAtPoint(const awt::Point&) override
    {
        return nullptr;
    }
    // Built from the other two answers, so it is all zeros once the window has gone.
    awt::Rectangle SAL_CALL getBounds() override
    {
        const awt::Point aAt = getLocation();
        const awt::Size aSize = getSize();
        return awt::Rectangle(aAt.X, aAt.Y, aSize.Width, aSize.Height);
    }
    awt::Point SAL_CALL getLocation() override
    {
        if (!Window::IsAlive(mpWindow))
            return awt::Point();
        const Point aAt = mpWindow->GetPosPixel();
        return awt::Point(sal_Int32(aAt.X()), sal_Int32(aAt.Y()));
    }
    awt::Point SAL_CALL getLocationOnScreen() override
    {
        if (!Window::IsAlive(mpWindow))
            return awt::Point();
        // The window's own origin turned into screen pixels, in contrast to getLocation, which
        // gives the place the window was set to.
        const Point aAt = mpWindow->OutputToScreenPixel(Point());
        return awt::Point(sal_Int32(aAt.X()), sal_Int32(aAt.Y()));
    }
    awt::Size SAL_CALL getSize() override
    {
        if (!Window::IsAlive(mpWindow))
            return awt::Size();
        const Size aSize = mpWindow->GetSizePixel();
        return awt::Size(sal_Int32(aSize.Width()), sal_Int32(aSize.Height()));
    }
    void SAL_CALL grabFocus() override
    {
        // Does nothing when the window has gone, in line with the other methods, which then give
        // empty answers.
        if (Window::IsAlive(mpWindow))
            mpWindow->GrabFocus();
    }
    sal_Int32 SAL_CALL getForeground() override { return 0; }
    sal_Int32 SAL_CALL getBackground() override { return 0; }

private:
    // Gives the toolkit's accessible object, or null once the window has gone. The test comes
    // before the pointer is followed, and the callers have to take null as "no window" and choose
    // their own empty answer.
    AccessibleWindow* accessible() const
    {
        return Window::IsAlive(mpWindow) ? mpWindow->GetAccessible(true) : nullptr;
    }

    // Translates between two sets of names: the unqualified AccessibleRole is the toolkit's
    // enumeration, and the one in acc holds the component constants. A new toolkit role needs a
    // case here, or clients see it as UNKNOWN.
    static sal_Int16 roleOf(AccessibleRole eRole)
    {
        switch (eRole)
        {
        case AccessibleRole::Panel:
            return acc::AccessibleRole::PANEL;
        case AccessibleRole::Window:
            return acc::AccessibleRole::WINDOW;
        case AccessibleRole::Frame:
            return acc::AccessibleRole::FRAME;
        case AccessibleRole::Dialog:
            return acc::AccessibleRole::DIALOG;
        case AccessibleRole::PushButton:
            return acc::AccessibleRole::PUSH_BUTTON;
        case AccessibleRole::CheckBox:
            return acc::AccessibleRole::CHECK_BOX;
        case AccessibleRole::RadioButton:
            return acc::AccessibleRole::RADIO_BUTTON;
        case AccessibleRole::Label:
            return acc::AccessibleRole::LABEL;
        case AccessibleRole::Separator:
            return acc::AccessibleRole::SEPARATOR;
        case AccessibleRole::Text:
            return acc::AccessibleRole::TEXT;
        case AccessibleRole::List:
            return acc::AccessibleRole::LIST;
        case AccessibleRole::ListItem:
            return acc::AccessibleRole::LIST_ITEM;
        case AccessibleRole::ComboBox:
            return acc::AccessibleRole::COMBO_BOX;
        case AccessibleRole::SpinBox:
            return acc::AccessibleRole::SPIN_BOX;
        case AccessibleRole::ScrollBar:
            return acc::AccessibleRole::SCROLL_BAR;
        case AccessibleRole::PageTabList:
            return acc::AccessibleRole::PAGE_TAB_LIST;
        case AccessibleRole::PageTab:
            return acc::AccessibleRole::PAGE_TAB;
        case AccessibleRole::ToolBar:
            return acc::AccessibleRole::TOOL_BAR;
        case AccessibleRole::StatusBar:
            return acc::AccessibleRole::STATUS_BAR;
        case AccessibleRole::SplitPane:
            return acc::AccessibleRole::SPLIT_PANE;
        case AccessibleRole::Menu:
            return acc::AccessibleRole::MENU;
        case AccessibleRole::MenuItem:
            return acc::AccessibleRole::MENU_ITEM;
        case AccessibleRole::Tree:
            return acc::AccessibleRole::TREE;
        case AccessibleRole::Filler:
            return acc::AccessibleRole::FILLER;
        default:
            return acc::AccessibleRole::UNKNOWN;
        }
    }

    // The toolkit's state bits and the states they stand for.
    static constexpr std::pair<sal_uInt64, sal_Int16> s_aStates[] = {
        {ACCESSIBLE_STATE_DEFUNC, acc::AccessibleStateType::DEFUNC},
        {ACCESSIBLE_STATE_ENABLED, acc::AccessibleStateType::ENABLED},
        {ACCESSIBLE_STATE_VISIBLE, acc::AccessibleStateType::VISIBLE},
        {ACCESSIBLE_STATE_SHOWING, acc::AccessibleStateType::SHOWING},
        {ACCESSIBLE_STATE_FOCUSABLE, acc::AccessibleStateType::FOCUSABLE},
        {ACCESSIBLE_STATE_FOCUSED, acc::AccessibleStateType::FOCUSED},
        {ACCESSIBLE_STATE_CHECKED, acc::AccessibleStateType::CHECKED},
        {ACCESSIBLE_STATE_SELECTED, acc::AccessibleStateType::SELECTED},
        {ACCESSIBLE_STATE_EDITABLE, acc::AccessibleStateType::EDITABLE},
        {ACCESSIBLE_STATE_ACTIVE, acc::AccessibleStateType::ACTIVE},
        {ACCESSIBLE_STATE_SENSITIVE, acc::AccessibleStateType::SENSITIVE},
        {ACCESSIBLE_STATE_HORIZONTAL, acc::AccessibleStateType::HORIZONTAL},
        {ACCESSIBLE_STATE_VERTICAL, acc::AccessibleStateType::VERTICAL},
    };

    // Not owned and perhaps dangling; it may be used only after Window::IsAlive has confirmed it.
    Window* mpWindow;
};

// The windows' own accessible objects.
std::map<Window*, orv::Reference<acc::XAccessible>>& ownObjects()
{
    // Created on first use. The functions below take the solar mutex before they touch it. An
    // entry holds a reference, so the object lives at least until the entry is replaced or erased.
    static std::map<Window*, orv::Reference<acc::XAccessible>> s_aObjects;
    return s_aObjects;
}

using Maker = std::function<orv::Reference<acc::XAccessible>()>;

// The makers of the windows' own objects, asked once.
std::map<Window*, Maker>& makers()
{
    // A maker stays here after it has been used. The object it made is found first in ownObjects,
    // so the maker is not asked again while that entry exists; after ClearWindowAccessible the
    // next request asks it once more.
    static std::map<Window*, Maker> s_aMakers;
    return s_aMakers;
}

} // namespace

// Looks in three places in turn: the object already registered for the window, then its maker,
// then a plain wrapper. The wrapper is not stored, so two requests for a window without its own
// object give two wrappers that answer alike.
orv::Reference<acc::XAccessible> GetAccessibleOfWindow(Window* pWindow)
{
    if (!pWindow)
        return nullptr;
    SolarMutexGuard aGuard;
    auto it = ownObjects().find(pWindow);
    if (it != ownObjects().end())
        return it->second;
    auto itMaker = makers().find(pWindow);
    // A maker may still be listed for a window that has gone, and it must not run for that one.
    if (itMaker != makers().end() && Window::IsAlive(pWindow))
    {
        // Copied before the call, because the maker may itself set or remove the maker of this
        // window, which would destroy the function object while it runs.
        const Maker aMaker = itMaker->second;
        // An empty result is not stored: the caller gets a wrapper, and the maker is asked again
        // at the next request.
        if (orv::Reference<acc::XAccessible> xOwn = aMaker(); xOwn.is())
        {
            ownObjects()[pWindow] = xOwn;
            return xOwn;
        }
    }
    return new AccessibleOfWindow(pWindow);
}

// An empty function removes the entry. An object already made stays registered either way, so a
// new maker has no effect until that object is cleared.
void SetWindowAccessibleMaker(Window* pWindow, const Maker& rMaker)
{
    SolarMutexGuard aGuard;
    if (rMaker)
        makers()[pWindow] = rMaker;
    else
        makers().erase(pWindow);
}

// Looks up and nothing more: unlike GetAccessibleOfWindow it runs no maker and creates no wrapper,
// so an empty result means that no object is registered.
orv::Reference<acc::XAccessible> FindWindowAccessible(Window* pWindow)
{
    SolarMutexGuard aGuard;
    auto it = ownObjects().find(pWindow);
    return it != ownObjects().end() ? it->second : nullptr;
}

// Takes the window's object out of the map and then disposes it. Having nothing registered is no
// error.
void ClearWindowAccessible(Window* pWindow)
{
    orv::Reference<acc::XAccessible> xOwn;
    {
        SolarMutexGuard aGuard;
        auto it = ownObjects().find(pWindow);
        if (it == ownObjects().end())
            return;
        // The map may hold the last reference, so one is taken here before the entry is erased.
        xOwn = it->second;
        ownObjects().erase(it);
    }
    // This guard has ended and the entry is gone by now, so if dispose calls back into these
    // functions it no longer finds the object. An object without XComponent is simply released.
    orv::Reference<com::tav::quor::lang::XComponent> xComponent(xOwn, orv::QUERY);
    if (xComponent.is())
        xComponent->dispose();
}

// Registers an object directly, without a maker. An empty reference removes the entry; an object
// that is removed or replaced here is released but not disposed, unlike in ClearWindowAccessible.
void SetWindowAccessible(Window* pWindow, const orv::Reference<acc::XAccessible>& rxAccessible)
{
    SolarMutexGuard aGuard;
    if (rxAccessible.is())
        ownObjects()[pWindow] = rxAccessible;
    else
        ownObjects().erase(pWindow);
}
} // namespace awtbridge
