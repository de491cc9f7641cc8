// The join view's accessible objects over the view, its table windows and connections.
#include <querydesign/joinviewaccess.hxx>

#include <querydesign/jointableview.hxx>

#include <awtbridge/accwindow.hxx>
#include <com/tav/quor/accessibility/AccessibleEventId.hxx>
#include <com/tav/quor/accessibility/AccessibleEventObject.hxx>
#include <com/tav/quor/accessibility/AccessibleRelation.hxx>
#include <com/tav/quor/accessibility/AccessibleRelationType.hxx>
#include <com/tav/quor/accessibility/AccessibleRole.hxx>
#include <com/tav/quor/accessibility/AccessibleStateType.hxx>
#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <guikit/accessible.hxx>
#include <guikit/ctrl.hxx>
#include <utilkit/accstateset.hxx>
#include <utilkit/syslocale.hxx>

#include <algorithm>
#include <vector>

namespace awt = com::tav::quor::awt;
namespace lang = com::tav::quor::lang;
namespace orv = com::tav::quor::orv;
using rtl::OUString;

namespace dared
{

namespace AccessibleRelationType = acc::AccessibleRelationType;

namespace
{

// Answers assistive technology by asking the live join view, its table windows and its connections
// at the time of the call. The three classes share a base that draws parent and states from the
// window the derived class names. What they describe is held by raw pointer, which the clear
// functions null under the same mutex the queries lock; a late caller then gets empty answers, -1
// or DEFUNC. The view numbers its children with the table windows first, in map order, then the
// connections in list order, and the children's index functions must count the same way.
orv::Reference<orv::XInterface> asInterface(const orv::Reference<acc::XAccessible>& x)
{
    return orv::Reference<orv::XInterface>(x, orv::QUERY);
}

// An empty target list is allowed: it goes with the INVALID type, and with a connection that is
// gone or lacks one of its windows.
acc::AccessibleRelation relation(sal_Int16 nType, std::vector<orv::Reference<orv::XInterface>> aTo)
{
    acc::AccessibleRelation aRelation;
    aRelation.RelationType = nType;
    aRelation.TargetSet =
        orv::Sequence<orv::Reference<orv::XInterface>>(aTo.data(), sal_Int32(aTo.size()));
    return aRelation;
}

// Counts along the map in its iteration order, so the number is the index under which the view's
// getAccessibleChild finds the same window. A window that is not in the map gives -1.
sal_Int32 windowPosition(const OJoinTableView& rView, const OTableWindow* pWindow)
{
    sal_Int32 n = 0;
    for (const auto& [rName, pOther] : rView.tableWindowMap())
    {
        if (pOther == pWindow)
            return n;
        ++n;
    }
    return -1;
}

} // namespace

orv::Reference<acc::XAccessible> OJoinAccessBase::getAccessibleParent()
{
    osl::MutexGuard aGuard(m_aMutex);
    // window() takes no lock of its own, so the mutex must be held before the call and for as long
    // as the pointer is used.
    Window* pWindow = window();
    return pWindow ? awtbridge::GetAccessibleOfWindow(pWindow->GetAccessibleParentWindow())
                   : nullptr;
}

// The default is a new, empty set. Table windows and connections override this and return
// themselves, as they implement the relation set too.
orv::Reference<acc::XAccessibleRelationSet> OJoinAccessBase::getAccessibleRelationSet()
{
    return new utl::AccessibleRelationSetHelper;
}

orv::Reference<acc::XAccessibleStateSet> OJoinAccessBase::getAccessibleStateSet()
{
    osl::MutexGuard aGuard(m_aMutex);
    auto* pSet = new utl::AccessibleStateSetHelper;
    // The reference takes hold of the new set at once, so it is counted on every way out; pSet
    // stays usable as long as xSet lives.
    orv::Reference<acc::XAccessibleStateSet> xSet(pSet);
    Window* pWindow = window();
    // A window that is gone gets DEFUNC alone: the other states would have to be read from it.
    if (!pWindow)
    {
        pSet->AddState(acc::AccessibleStateType::DEFUNC);
        return xSet;
    }
    if (pWindow->IsEnabled())
        pSet->AddState(acc::AccessibleStateType::ENABLED);
    // VISIBLE and SHOWING both follow IsVisible, so they come and go together.
    if (pWindow->IsVisible())
    {
        pSet->AddState(acc::AccessibleStateType::VISIBLE);
        pSet->AddState(acc::AccessibleStateType::SHOWING);
    }
    return xSet;
}

lang::Locale OJoinAccessBase::getLocale()
{
    return QvtSysLocale().GetLocale();
}

bool OJoinAccessBase::supportsService(const OUString& rName)
{
    // Asks the virtual function, so a derived class that names other services needs no
    // supportsService of its own.
    const orv::Sequence<OUString> aNames = getSupportedServiceNames();
    return std::find(aNames.begin(), aNames.end(), rName) != aNames.end();
}

orv::Sequence<OUString> OJoinAccessBase::getSupportedServiceNames()
{
    return {OUString(u"com.tav.quor.accessibility.Accessible"),
            OUString(u"com.tav.quor.accessibility.AccessibleContext")};
}

// The view.

void OJoinDesignViewAccess::clearTableView()
{
    // Waits for a query that still holds the mutex, so the view does not vanish in the middle of
    // an answer. Clearing a table window or a connection works the same way.
    osl::MutexGuard aGuard(m_aMutex);
    m_pView = nullptr;
}

void OJoinDesignViewAccess::notifyChild(const orv::Reference<acc::XAccessible>& xNew,
                                        const orv::Reference<acc::XAccessible>& xOld)
{
    std::vector<orv::Reference<acc::XAccessibleEventListener>> aListeners;
    {
        // The list is copied under the lock and the listeners are called after its release, so a
        // listener can add or remove itself from within notifyEvent without disturbing the loop.
        // One removed while the loop runs can still receive this event.
        osl::MutexGuard aGuard(m_aMutex);
        aListeners = m_aListeners;
    }
    acc::AccessibleEventObject aEvent;
    aEvent.Source = static_cast<cppo::OWeakObject*>(this);
    aEvent.EventId = acc::AccessibleEventId::CHILD;
    // A child that came fills NewValue, one that went fills OldValue; the side without a child
    // stays void.
    if (xNew.is())
        aEvent.NewValue <<= xNew;
    if (xOld.is())
        aEvent.OldValue <<= xOld;
    for (const auto& xListener : aListeners)
        xListener->notifyEvent(aEvent);
}

void OJoinDesignViewAccess::addEventListener(
    const orv::Reference<acc::XAccessibleEventListener>& xListener)
{
    osl::MutexGuard aGuard(m_aMutex);
    // Null is ignored. A listener added twice is stored twice and is told of an event twice.
    if (xListener.is())
        m_aListeners.push_back(xListener);
}

void OJoinDesignViewAccess::removeEventListener(
    const orv::Reference<acc::XAccessibleEventListener>& xListener)
{
    osl::MutexGuard aGuard(m_aMutex);
    // Removes all entries equal to the listener, so a single call also ends a double registration.
    std::erase(m_aListeners, xListener);
}

Window* OJoinDesignViewAccess::window() const
{
    return m_pView;
}

sal_Int32 OJoinDesignViewAccess::getAccessibleChildCount()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_pView ? sal_Int32(m_pView->tableWindowMap().size() + m_pView->connectionList().size())
                   : 0;
}

orv::Reference<acc::XAccessible> OJoinDesignViewAccess::getAccessibleChild(sal_Int32 i)
{
    osl::MutexGuard aGuard(m_aMutex);
    // getAccessibleChildCount locks the mutex again, which works because osl::Mutex is recursive.
    // Without a view the count is 0, so every index throws here and m_pView can be used unchecked
    // below.
    if (i < 0 || i >= getAccessibleChildCount())
        throw lang::IndexOutOfBoundsException();
    const sal_Int32 nWindows = sal_Int32(m_pView->tableWindowMap().size());
    // With 3 table windows and 2 connections, indexes 0 to 2 are windows and 3 to 4 connections:
    // index 4 is connection 4 - 3 = 1.
    if (i < nWindows)
    {
        auto it = m_pView->tableWindowMap().begin();
        std::advance(it, i);
        return it->second->accessible();
    }
    return m_pView->connectionList()[size_t(i - nWindows)]->accessible();
}

sal_Int32 OJoinDesignViewAccess::getAccessibleIndexInParent()
{
    osl::MutexGuard aGuard(m_aMutex);
    // The position among the view's siblings is known to the view's own accessible window; without
    // a view or such a window the answer is -1.
    AccessibleWindow* pAccessible = m_pView ? m_pView->GetAccessible() : nullptr;
    return pAccessible ? pAccessible->GetIndexInParent() : -1;
}

sal_Int16 OJoinDesignViewAccess::getAccessibleRole()
{
    return acc::AccessibleRole::VIEW_PORT;
}

OUString OJoinDesignViewAccess::getAccessibleName()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_pView ? m_pView->GetAccessibleName() : OUString();
}

OUString OJoinDesignViewAccess::getImplementationName()
{
    return u"org.lumivex.comp.vov.JoinViewAccessibility";
}

// A table window.

void OTableWindowAccess::clearTableWindow()
{
    osl::MutexGuard aGuard(m_aMutex);
    m_pWindow = nullptr;
}

Window* OTableWindowAccess::window() const
{
    return m_pWindow;
}

sal_Int32 OTableWindowAccess::getAccessibleChildCount()
{
    osl::MutexGuard aGuard(m_aMutex);
    if (!m_pWindow)
        return 0;
    // The title is child 0 and the list box, when there is one, child 1.
    return m_pWindow->listBox() ? 2 : 1;
}

orv::Reference<acc::XAccessible> OTableWindowAccess::getAccessibleChild(sal_Int32 i)
{
    osl::MutexGuard aGuard(m_aMutex);
    // Without a list box the count is 1, so index 1 throws here and a null list box is not passed
    // on; without a window every index throws.
    if (i < 0 || i >= getAccessibleChildCount())
        throw lang::IndexOutOfBoundsException();
    return awtbridge::GetAccessibleOfWindow(i == 0 ? static_cast<Window*>(m_pWindow->title())
                                                   : m_pWindow->listBox());
}

sal_Int32 OTableWindowAccess::getAccessibleIndexInParent()
{
    osl::MutexGuard aGuard(m_aMutex);
    // -1 covers three cases: the window is gone, it has no view, or the view's map does not hold
    // it.
    return m_pWindow && m_pWindow->joinView() ? windowPosition(*m_pWindow->joinView(), m_pWindow)
                                              : -1;
}

sal_Int16 OTableWindowAccess::getAccessibleRole()
{
    return acc::AccessibleRole::PANEL;
}

OUString OTableWindowAccess::getAccessibleName()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_pWindow && m_pWindow->title() ? m_pWindow->title()->GetText() : OUString();
}

OUString OTableWindowAccess::getImplementationName()
{
    return u"org.lumivex.comp.vov.TableWindowAccessibility";
}

// Collects the connections that touch this window, in the order of the view's list, anew for each
// call. The caller must hold the mutex and use the raw pointers while it does, since the view's
// list owns the connections.
std::vector<OTableConnection*> OTableWindowAccess::connections() const
{
    std::vector<OTableConnection*> aConnections;
    if (m_pWindow && m_pWindow->joinView())
        for (const auto& pConnection : m_pWindow->joinView()->connectionList())
            if (pConnection->isConnectedTo(m_pWindow))
                aConnections.push_back(pConnection.get());
    return aConnections;
}

sal_Int32 OTableWindowAccess::getRelationCount()
{
    osl::MutexGuard aGuard(m_aMutex);
    return sal_Int32(connections().size());
}

acc::AccessibleRelation OTableWindowAccess::getRelation(sal_Int32 nIndex)
{
    osl::MutexGuard aGuard(m_aMutex);
    // The index counts within this window's own connections, not within the view's list, and can
    // shift when a connection is added or removed between two calls.
    const std::vector<OTableConnection*> aConnections = connections();
    if (nIndex < 0 || nIndex >= sal_Int32(aConnections.size()))
        throw lang::IndexOutOfBoundsException();
    // One relation with one target for each connection; getRelationByType instead puts the targets
    // into a single relation.
    return relation(AccessibleRelationType::CONTROLLER_FOR,
                    {asInterface(aConnections[size_t(nIndex)]->accessible())});
}

bool OTableWindowAccess::containsRelation(sal_Int16 nType)
{
    osl::MutexGuard aGuard(m_aMutex);
    return nType == AccessibleRelationType::CONTROLLER_FOR && !connections().empty();
}

acc::AccessibleRelation OTableWindowAccess::getRelationByType(sal_Int16 nType)
{
    osl::MutexGuard aGuard(m_aMutex);
    // Another type is no error: it yields an INVALID relation without targets. The right type on a
    // window without connections yields CONTROLLER_FOR with no targets, although containsRelation
    // is false then.
    if (nType != AccessibleRelationType::CONTROLLER_FOR)
        return relation(AccessibleRelationType::INVALID, {});
    std::vector<orv::Reference<orv::XInterface>> aTargets;
    for (OTableConnection* pConnection : connections())
        aTargets.push_back(asInterface(pConnection->accessible()));
    return relation(AccessibleRelationType::CONTROLLER_FOR, std::move(aTargets));
}

// A connection.

void OConnectionLineAccess::clearConnection()
{
    osl::MutexGuard aGuard(m_aMutex);
    m_pConnection = nullptr;
}

// The connection while it is on its view; one taken off (an undo action may hold it) counts as
// gone.
OTableConnection* OConnectionLineAccess::connection() const
{
    if (!m_pConnection || !m_pConnection->joinView())
        return nullptr;
    const auto& rList = m_pConnection->joinView()->connectionList();
    // Having a joinView() is not enough; the connection must also be found in that view's list,
    // compared by address. The callers hold the mutex, as nothing is locked here.
    return std::any_of(rList.begin(), rList.end(),
                       [this](const auto& p) { return p.get() == m_pConnection; })
               ? m_pConnection
               : nullptr;
}

Window* OConnectionLineAccess::window() const
{
    // A connection has no window of its own, so the view stands in and the states reported are the
    // view's. Once the connection is off the view this is null, and the state set becomes DEFUNC.
    OTableConnection* pConnection = connection();
    return pConnection ? pConnection->joinView() : nullptr;
}

sal_Int32 OConnectionLineAccess::getAccessibleIndexInParent()
{
    osl::MutexGuard aGuard(m_aMutex);
    OTableConnection* pConnection = connection();
    if (!pConnection || !pConnection->joinView())
        return -1;
    const OJoinTableView& rView = *pConnection->joinView();
    const auto& rList = rView.connectionList();
    const auto it = std::find_if(rList.begin(), rList.end(),
                                 [pConnection](const auto& p) { return p.get() == pConnection; });
    if (it == rList.end())
        return -1;
    // Continues the numbering after the table windows: with 3 windows, the second connection gets
    // 3 + 1 = 4, the index that the view's getAccessibleChild resolves to it.
    return sal_Int32(rView.tableWindowMap().size() + size_t(it - rList.begin()));
}

sal_Int16 OConnectionLineAccess::getAccessibleRole()
{
    return acc::AccessibleRole::UNKNOWN;
}

OUString OConnectionLineAccess::getImplementationName()
{
    return u"org.lumivex.comp.vov.ConnectionLineAccessibility";
}

bool OConnectionLineAccess::containsPoint(const awt::Point& rPoint)
{
    osl::MutexGuard aGuard(m_aMutex);
    OTableConnection* pConnection = connection();
    // The point is handed to the connection unconverted, so it has to be in the view's pixels; a
    // connection that is gone contains no point.
    return pConnection && pConnection->hitsPoint(Point(rPoint.X, rPoint.Y));
}

awt::Rectangle OConnectionLineAccess::getBounds()
{
    osl::MutexGuard aGuard(m_aMutex);
    OTableConnection* pConnection = connection();
    if (!pConnection)
        return awt::Rectangle(0, 0, 0, 0);
    const Rectangle aRect = pConnection->boundingRect();
    return awt::Rectangle(aRect.Left(), aRect.Top(), aRect.Right() - aRect.Left(),
                          aRect.Bottom() - aRect.Top());
}

awt::Point OConnectionLineAccess::getLocation()
{
    osl::MutexGuard aGuard(m_aMutex);
    OTableConnection* pConnection = connection();
    if (!pConnection)
        return awt::Point(0, 0);
    const Rectangle aRect = pConnection->boundingRect();
    return awt::Point(aRect.Left(), aRect.Top());
}

awt::Point OConnectionLineAccess::getLocationOnScreen()
{
    osl::MutexGuard aGuard(m_aMutex);
    OTableConnection* pConnection = connection();
    if (!pConnection || !pConnection->joinView())
        return awt::Point(0, 0);
    // The bounding rectangle is relative to the view, so it is the view that converts its corner
    // to screen pixels.
    const Point aScreen =
        pConnection->joinView()->OutputToScreenPixel(pConnection->boundingRect().TopLeft());
    return awt::Point(aScreen.X(), aScreen.Y());
}

awt::Size OConnectionLineAccess::getSize()
{
    osl::MutexGuard aGuard(m_aMutex);
    OTableConnection* pConnection = connection();
    if (!pConnection)
        return awt::Size(0, 0);
    const Size aSize = pConnection->boundingRect().GetSize();
    return awt::Size(aSize.Width(), aSize.Height());
}

acc::AccessibleRelation OConnectionLineAccess::getRelation(sal_Int32 nIndex)
{
    osl::MutexGuard aGuard(m_aMutex);
    OTableConnection* pConnection = connection();
    // Checked whether or not the connection is still there, because getRelationCount is a fixed 1.
    // For a connection that is gone, index 0 gives a relation without targets instead of an
    // exception.
    if (nIndex != 0)
        throw lang::IndexOutOfBoundsException();
    std::vector<orv::Reference<orv::XInterface>> aTargets;
    // Source comes first, destination second; if either is missing, neither is named.
    if (pConnection && pConnection->sourceWindow() && pConnection->destinationWindow())
        aTargets = {asInterface(pConnection->sourceWindow()->accessible()),
                    asInterface(pConnection->destinationWindow()->accessible())};
    return relation(AccessibleRelationType::CONTROLLED_BY, std::move(aTargets));
}

bool OConnectionLineAccess::containsRelation(sal_Int16 nType)
{
    // Needs no lock, as the answer depends on the type alone and on no member.
    return nType == AccessibleRelationType::CONTROLLED_BY;
}

acc::AccessibleRelation OConnectionLineAccess::getRelationByType(sal_Int16 nType)
{
    return nType == AccessibleRelationType::CONTROLLED_BY
               ? getRelation(0)
               : relation(AccessibleRelationType::INVALID, {});
}

} // namespace dared
