// The form adapter in front of forms whose rows come from the real drivers: dBASE files written
// by python-dbf, SQLite (written by sqlite3) through ODBC, and MariaDB and PostgreSQL servers
// the test starts. Clients of the adapter hear the forms' events through its multiplexers with
// the adapter as source, its properties pass through to the form but for its own name, it keeps
// child components by name, and the rows it moves, edits and saves are read back by each
// database's own client.
#include <browser/brwview.hxx>
#include <browser/exsrcbrw.hxx>
#include <browser/formadapter.hxx>

#include "controllerframe.hxx"
#include "dbfrontoffice.hxx"
#include "odbcservers.hxx"
#include "runcommand.hxx"
#include "tempdir.hxx"

#include <com/tav/quor/awt/MouseEvent.hxx>
#include <com/tav/quor/awt/XControlContainer.hxx>
#include <com/tav/quor/awt/XTabController.hxx>
#include <com/tav/quor/form/XFormController.hxx>
#include <com/tav/quor/form/XFormControllerListener.hxx>
#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <cppo/implbase.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <com/tav/quor/util/XModifyListener.hxx>
#include <guikit/svapp.hxx>
#include <guikit/dialog.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>
#include <dataaccess/datasource.hxx>
#include <dataaccess/rowset.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace formadaptertest
{

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace form = com::tav::quor::form;
namespace lang = com::tav::quor::lang;
namespace qdb = com::tav::quor::qdb;
namespace qdbc = com::tav::quor::qdbc;
using dared::QbaXFormAdapter;
using quortest::ou;
using quortest::utf8;
using rtl::OUString;
using Strings = std::vector<std::string>;

// These programs are passed to quortest::run as absolute paths, so the tests do not depend on the
// search path. They serve both to write the tables and to read them back without going through the
// office's drivers.
const char* const PYTHON = "/usr/bin/python3";
const char* const SQLITE = "/usr/bin/sqlite3";
const char* const SQLITE_ODBC_DRIVER = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";
// PropertyInfo reports this handle for "Name", and the tests expect the adapter to have learned it
// from there. It differs from Filter's handle 1 and from -1, the handle used while that of "Name"
// is unknown, so a mix-up of the three shows.
constexpr sal_Int32 NAME_HANDLE = 42;

/** Calls every listener of the container that offers L. */
template <class L, class E>
void fire(cppo::OInterfaceContainerHelper& rListeners, void (L::*pMethod)(const E&),
          const E& rEvent)
{
    // The member pointer picks the event method, so one template serves the listener interfaces
    // here. Listeners get the event as the caller filled it in: the caller must set Source,
    // because nothing here does.
    rListeners.forEach<L>([&](const orv::Reference<L>& x) { (x.get()->*pMethod)(rEvent); });
}
template <class L, class E>
bool ask(cppo::OInterfaceContainerHelper& rListeners, bool (L::*pMethod)(const E&), const E& rEvent)
{
    // Refusals are sticky: once one listener answers false, the && no longer evaluates the call,
    // so later listeners are still visited by forEach but not asked. With two listeners of which
    // the first refuses, one call is made and the answer is false. An empty container approves.
    bool bApproved = true;
    rListeners.forEach<L>([&](const orv::Reference<L>& x)
                          { bApproved = bApproved && (x.get()->*pMethod)(rEvent); });
    return bApproved;
}

// The smallest property information the adapter needs from a form: it lists two properties, while
// the form behind it accepts more through the row set. hasPropertyByName(u"Order") is therefore
// false although "Order" can be read from the row set.
class PropertyInfo : public cppo::WeakImplHelper<beans::XPropertySetInfo>
{
public:
    orv::Sequence<beans::Property> getProperties() override
    {
        beans::Property aFilter;
        aFilter.Name = u"Filter";
        aFilter.Handle = 1;
        beans::Property aName;
        aName.Name = u"Name";
        aName.Handle = NAME_HANDLE;
        return {aFilter, aName};
    }
    // The loop runs over a temporary sequence that lives until the loop ends. Returning by value
    // copies the property out before that sequence goes, so the result must not be turned into a
    // reference.
    beans::Property getPropertyByName(const OUString& rName) override
    {
        for (const beans::Property& r : getProperties())
            if (r.Name == rName)
                return r;
        throw beans::UnknownPropertyException(rName, orv::Reference<orv::XInterface>());
    }
    bool hasPropertyByName(const OUString& rName) override
    {
        for (const beans::Property& r : getProperties())
            if (r.Name == rName)
                return true;
        return false;
    }
};

/** A database form as the office's forms are: the real row set, loaded and unloaded, with the
    broadcasters of a form; the test fires their events and counts their listeners. */
class TestForm
    : public cppo::ImplInheritanceHelper<dataaccess::ORowSet, form::XLoadable,
                                         qdb::XSQLErrorBroadcaster, form::XSubmit, form::XReset,
                                         beans::XMultiPropertySet, lang::XComponent>
{
public:
    // Must stay above the listener containers. Members are initialised in the order of their
    // declaration, and each container below is constructed with a reference to this mutex.
    osl::Mutex m_aMutex;
    cppo::OInterfaceContainerHelper m_aLoad{m_aMutex};
    cppo::OInterfaceContainerHelper m_aApprove{m_aMutex};
    cppo::OInterfaceContainerHelper m_aErrors{m_aMutex};
    cppo::OInterfaceContainerHelper m_aParameters{m_aMutex};
    cppo::OInterfaceContainerHelper m_aSubmit{m_aMutex};
    cppo::OInterfaceContainerHelper m_aReset{m_aMutex};
    cppo::OInterfaceContainerHelper m_aProperties{m_aMutex};
    cppo::OInterfaceContainerHelper m_aDispose{m_aMutex};
    /** "property|NAME", "vetoable|NAME", "properties|NAMES" for every registration. */
    Strings m_aRegistrations;
    // Plain counters, because the base row set keeps the property listeners and vetoable listeners
    // are not kept at all. Removal lowers them without looking for a matching add, so a listener
    // removed twice shows as a count below the expected one.
    sal_Int32 m_nPropertyListeners = 0;
    sal_Int32 m_nVetoableListeners = 0;
    bool m_bLoaded = false;
    OUString m_sName = u"formName";

    // The class reaches XInterface through many bases, so a direct conversion would be ambiguous;
    // going through XLoadable picks one path. The tests use the result as the source of the events
    // they fire by hand.
    orv::Reference<orv::XInterface> self() { return static_cast<form::XLoadable*>(this); }
    lang::EventObject event() { return lang::EventObject(self()); }

    // XLoadable
    void load() override
    {
        // The rows are fetched and the flag is set before the listeners are told, so a listener
        // that asks isLoaded() or reads the rows finds the form ready. If execute() throws, the
        // form stays marked as not loaded and no event goes out.
        execute();
        m_bLoaded = true;
        fire(m_aLoad, &form::XLoadListener::loaded, event());
    }
    void unload() override
    {
        // "unloading" goes out while the rows are still open, "unloaded" after they are closed and
        // the flag is cleared. A listener may therefore still read the current row in the first
        // event but not in the second.
        fire(m_aLoad, &form::XLoadListener::unloading, event());
        close();
        m_bLoaded = false;
        fire(m_aLoad, &form::XLoadListener::unloaded, event());
    }
    void reload() override
    {
        // Runs the command again between its two events and leaves m_bLoaded as it is, so
        // reloading does not turn an unloaded form into a loaded one.
        fire(m_aLoad, &form::XLoadListener::reloading, event());
        execute();
        fire(m_aLoad, &form::XLoadListener::reloaded, event());
    }
    bool isLoaded() override { return m_bLoaded; }
    void addLoadListener(const orv::Reference<form::XLoadListener>& x) override
    {
        m_aLoad.addInterface(x);
    }
    void removeLoadListener(const orv::Reference<form::XLoadListener>& x) override
    {
        m_aLoad.removeInterface(x);
    }

    // The row set's approve listeners are kept here, for the test to ask and count.
    void addRowSetApproveListener(const orv::Reference<qdb::XRowSetApproveListener>& x) override
    {
        // The base class is not handed the listener, so the row set's own moves do not ask it.
        // Approval is tested by calling ask() on this container.
        m_aApprove.addInterface(x);
    }
    void removeRowSetApproveListener(const orv::Reference<qdb::XRowSetApproveListener>& x) override
    {
        m_aApprove.removeInterface(x);
    }
    void addSQLErrorListener(const orv::Reference<qdb::XSQLErrorListener>& x) override
    {
        m_aErrors.addInterface(x);
    }
    void removeSQLErrorListener(const orv::Reference<qdb::XSQLErrorListener>& x) override
    {
        m_aErrors.removeInterface(x);
    }
    void addParameterListener(const orv::Reference<form::XDatabaseParameterListener>& x) override
    {
        m_aParameters.addInterface(x);
    }
    void removeParameterListener(const orv::Reference<form::XDatabaseParameterListener>& x) override
    {
        m_aParameters.removeInterface(x);
    }

    // XSubmit, XReset: asked first, as a form does.
    sal_Int32 m_nSubmitted = 0;
    void submit(const orv::Reference<awt::XControl>&, const awt::MouseEvent&) override
    {
        // With no listener registered the submit counts, since ask() then approves. A refusal
        // leaves the counter unchanged, which is how the tests tell that an approval reached the
        // form through the adapter's multiplexer.
        if (ask(m_aSubmit, &form::XSubmitListener::approveSubmit, event()))
            ++m_nSubmitted;
    }
    void addSubmitListener(const orv::Reference<form::XSubmitListener>& x) override
    {
        m_aSubmit.addInterface(x);
    }
    void removeSubmitListener(const orv::Reference<form::XSubmitListener>& x) override
    {
        m_aSubmit.removeInterface(x);
    }
    void reset() override
    {
        // Only the protocol is played: approval first, then "resetted" if nobody refused. No row
        // or property is changed.
        if (ask(m_aReset, &form::XResetListener::approveReset, event()))
            fire(m_aReset, &form::XResetListener::resetted, event());
    }
    void addResetListener(const orv::Reference<form::XResetListener>& x) override
    {
        m_aReset.addInterface(x);
    }
    void removeResetListener(const orv::Reference<form::XResetListener>& x) override
    {
        m_aReset.removeInterface(x);
    }

    // Properties: "Name" is the form's own, the rest the row set's.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override
    {
        return new PropertyInfo;
    }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        // Setting the name tells no listener, unlike the row set's properties in the other branch.
        // The name test relies on this: its listener for all properties stays silent when the
        // adapter passes a new name on.
        if (rName == u"Name")
            rValue >>= m_sName;
        else
            ORowSet::setPropertyValue(rName, rValue);
    }
    orv::Any getPropertyValue(const OUString& rName) override
    {
        // Names other than "Name" go to the row set, which also raises the exception for an
        // unknown one; the property test expects to receive exactly that through the adapter.
        if (rName == u"Name")
            return orv::Any(m_sName);
        return ORowSet::getPropertyValue(rName);
    }
    void addPropertyChangeListener(const OUString& rName,
                                   const orv::Reference<beans::XPropertyChangeListener>& x) override
    {
        // Written before the base class is called, with the name as the adapter passed it. An
        // empty name, which asks for all properties, is recorded as "property|", and that is what
        // the multiplexer is expected to use even for a client that asked for "Filter".
        m_aRegistrations.push_back("property|" + utf8(rName));
        ++m_nPropertyListeners;
        ORowSet::addPropertyChangeListener(rName, x);
    }
    void
    removePropertyChangeListener(const OUString& rName,
                                 const orv::Reference<beans::XPropertyChangeListener>& x) override
    {
        --m_nPropertyListeners;
        ORowSet::removePropertyChangeListener(rName, x);
    }
    void addVetoableChangeListener(const OUString& rName,
                                   const orv::Reference<beans::XVetoableChangeListener>&) override
    {
        // The listener itself is not stored, so no veto is ever requested from it; the tests only
        // look at the count and at the recorded name.
        m_aRegistrations.push_back("vetoable|" + utf8(rName));
        ++m_nVetoableListeners;
    }
    void
    removeVetoableChangeListener(const OUString&,
                                 const orv::Reference<beans::XVetoableChangeListener>&) override
    {
        --m_nVetoableListeners;
    }
    void setPropertyValues(const orv::Sequence<OUString>& rNames,
                           const orv::Sequence<orv::Any>& rValues) override
    {
        // Names and values are paired by position, so rValues must be at least as long as rNames.
        // The pairs are set one after the other: an exception at the second leaves the first one
        // set.
        for (sal_Int32 i = 0; i < rNames.getLength(); ++i)
            setPropertyValue(rNames[i], rValues[i]);
    }
    orv::Sequence<orv::Any> getPropertyValues(const orv::Sequence<OUString>& rNames) override
    {
        orv::Sequence<orv::Any> aValues(rNames.getLength());
        // "X" is answered with 7 without asking the row set. No property of that name is needed
        // there, and a 7 arriving at the adapter's client proves that the value came from this
        // form.
        for (sal_Int32 i = 0; i < rNames.getLength(); ++i)
            aValues[i] = rNames[i] == u"X" ? orv::Any(sal_Int32(7)) : getPropertyValue(rNames[i]);
        return aValues;
    }
    void
    addPropertiesChangeListener(const orv::Sequence<OUString>& rNames,
                                const orv::Reference<beans::XPropertiesChangeListener>& x) override
    {
        // The brackets tell an empty list from a list with one empty name: no names give
        // "properties|", one empty name gives "properties|[]", and Filter with Order would give
        // "properties|[Filter][Order]". The multiplexer's registration is expected to look like
        // the second.
        std::string aNames;
        for (const OUString& r : rNames)
            aNames += "[" + utf8(r) + "]";
        m_aRegistrations.push_back("properties|" + aNames);
        m_aProperties.addInterface(x);
    }
    void removePropertiesChangeListener(
        const orv::Reference<beans::XPropertiesChangeListener>& x) override
    {
        m_aProperties.removeInterface(x);
    }
    // Does nothing, because the tests send batches straight to the listeners in m_aProperties.
    void firePropertiesChangeEvent(const orv::Sequence<OUString>&,
                                   const orv::Reference<beans::XPropertiesChangeListener>&) override
    {
    }

    // XComponent
    void dispose() override { m_aDispose.disposeAndClear(event()); }
    void addEventListener(const orv::Reference<lang::XEventListener>& x) override
    {
        // dispose() tells the listeners kept in this container and no others. A test that wants
        // the load listeners to hear of the form's end has to clear m_aLoad itself.
        m_aDispose.addInterface(x);
    }
    void removeEventListener(const orv::Reference<lang::XEventListener>& x) override
    {
        m_aDispose.removeInterface(x);
    }
};

/** What a client of the adapter heard: "method" entries, each checked to come from the
    expected source. */
class Listener
    : public cppo::WeakImplHelper<
          form::XLoadListener, qdbc::XRowSetListener, qdb::XRowSetApproveListener,
          qdb::XSQLErrorListener, form::XDatabaseParameterListener, form::XSubmitListener,
          form::XResetListener, beans::XPropertyChangeListener, beans::XVetoableChangeListener,
          beans::XPropertiesChangeListener, container::XContainerListener>
{
public:
    // Grows in step with m_aSources through heard(). Tests clear this list to start a new sequence
    // but leave the sources, so a later allFrom() still covers the events heard before the
    // clearing.
    Strings m_aHeard;
    std::vector<orv::Reference<orv::XInterface>> m_aSources;
    // The answer of the approve methods. They record the call before returning it, so a refusal
    // appears in m_aHeard just as an approval does.
    bool m_bApprove = true;
    // The whole events, in the order they came, whatever their kind. The tests index into this
    // list to check positions and replaced elements, so an unexpected extra event would shift the
    // later checks.
    std::vector<container::ContainerEvent> m_aContainerEvents;
    std::vector<beans::PropertyChangeEvent> m_aChanges;

    void heard(const char* pWhat, const orv::Reference<orv::XInterface>& xSource)
    {
        m_aHeard.push_back(pWhat);
        m_aSources.push_back(xSource);
    }
    /** Every event came from x. */
    bool allFrom(const orv::Reference<orv::XInterface>& x) const
    {
        // An empty list passes too, so the tests pair this with a check of what was heard. The
        // references are compared with the result of identity(), the one XInterface an object
        // answers with whichever of its interfaces is asked.
        for (const orv::Reference<orv::XInterface>& r : m_aSources)
            if (r != x)
                return false;
        return true;
    }

    // One method for the listener interfaces this class combines. Registered in two containers
    // that are both disposed, the same object hears it twice, as the test of a disposed form
    // expects.
    void disposing(const lang::EventObject& e) override { heard("disposing", e.Source); }
    void loaded(const lang::EventObject& e) override { heard("loaded", e.Source); }
    void unloading(const lang::EventObject& e) override { heard("unloading", e.Source); }
    void unloaded(const lang::EventObject& e) override { heard("unloaded", e.Source); }
    void reloading(const lang::EventObject& e) override { heard("reloading", e.Source); }
    void reloaded(const lang::EventObject& e) override { heard("reloaded", e.Source); }
    void cursorMoved(const lang::EventObject& e) override { heard("cursorMoved", e.Source); }
    void rowChanged(const lang::EventObject& e) override { heard("rowChanged", e.Source); }
    void rowSetChanged(const lang::EventObject& e) override { heard("rowSetChanged", e.Source); }
    bool approveCursorMove(const lang::EventObject& e) override
    {
        heard("approveCursorMove", e.Source);
        return m_bApprove;
    }
    bool approveRowChange(const qdb::RowChangeEvent& e) override
    {
        heard("approveRowChange", e.Source);
        return m_bApprove;
    }
    bool approveRowSetChange(const lang::EventObject& e) override
    {
        heard("approveRowSetChange", e.Source);
        return m_bApprove;
    }
    void errorOccurred(const qdb::SQLErrorEvent& e) override { heard("errorOccurred", e.Source); }
    bool approveParameter(const form::DatabaseParameterEvent& e) override
    {
        heard("approveParameter", e.Source);
        return m_bApprove;
    }
    bool approveSubmit(const lang::EventObject& e) override
    {
        heard("approveSubmit", e.Source);
        return m_bApprove;
    }
    bool approveReset(const lang::EventObject& e) override
    {
        heard("approveReset", e.Source);
        return m_bApprove;
    }
    void resetted(const lang::EventObject& e) override { heard("resetted", e.Source); }
    void propertyChange(const beans::PropertyChangeEvent& e) override
    {
        // The property name becomes part of the entry, for example "propertyChange Filter". The
        // joined string is a temporary that lives until the call returns, and heard() copies the
        // text, so passing c_str() is enough.
        heard(("propertyChange " + utf8(e.PropertyName)).c_str(), e.Source);
        m_aChanges.push_back(e);
    }
    void vetoableChange(const beans::PropertyChangeEvent& e) override
    {
        // Recorded without the property's name. Returning normally consents to the change, since a
        // veto would be an exception.
        heard("vetoableChange", e.Source);
    }
    void propertiesChange(const orv::Sequence<beans::PropertyChangeEvent>& rEvents) override
    {
        // One entry per change, not per call: a batch of two changes is heard as
        // "propertiesChange,propertiesChange", and an empty batch leaves no entry.
        for (const beans::PropertyChangeEvent& e : rEvents)
            heard("propertiesChange", e.Source);
    }
    void elementInserted(const container::ContainerEvent& e) override
    {
        heard("elementInserted", e.Source);
        m_aContainerEvents.push_back(e);
    }
    void elementRemoved(const container::ContainerEvent& e) override
    {
        heard("elementRemoved", e.Source);
        m_aContainerEvents.push_back(e);
    }
    void elementReplaced(const container::ContainerEvent& e) override
    {
        heard("elementReplaced", e.Source);
        m_aContainerEvents.push_back(e);
    }
};

/** A form component with a "Name" property whose changes it reports, as a form's controls do;
    disposing tells its listeners. */
class TestChild
    : public cppo::WeakImplHelper<form::XFormComponent, beans::XPropertySet, lang::XComponent>
{
public:
    explicit TestChild(const char16_t* pName) : m_sName(pName) {}

    OUString m_sName;
    // A strong reference. While the child sits in an adapter the two keep each other alive, so the
    // cycle has to be broken by removing the child or by disposing the adapter, as TearDown does
    // for adapters from makeAdapter().
    orv::Reference<orv::XInterface> m_xParent;
    bool m_bDisposed = false;
    osl::Mutex m_aMutex;
    // Holds the listeners for "Name", the child's one property. It is declared after m_aMutex
    // because it is constructed with a reference to it.
    cppo::OInterfaceContainerHelper m_aNameListeners{m_aMutex};

    void rename(const OUString& rName)
    {
        // The order matters. OldValue is taken while m_sName still has the old name, and the new
        // name is in place before the listeners are told, so one that asks the child for its name
        // gets the new one. Renaming to the same name fires as well.
        beans::PropertyChangeEvent e;
        e.Source = static_cast<beans::XPropertySet*>(this);
        e.PropertyName = u"Name";
        e.OldValue <<= m_sName;
        e.NewValue <<= rName;
        m_sName = rName;
        fire(m_aNameListeners, &beans::XPropertyChangeListener::propertyChange, e);
    }

    orv::Reference<orv::XInterface> getParent() override { return m_xParent; }
    void setParent(const orv::Reference<orv::XInterface>& x) override { m_xParent = x; }

    // No information is offered, and the tests still insert such children: the adapter has to
    // manage with the "Name" property alone.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        // Setting "Name" runs through rename(), so a name given by the adapter during insertByName
        // is reported to the listeners just like one given from outside.
        if (rName != u"Name")
            throw beans::UnknownPropertyException(rName, orv::Reference<orv::XInterface>());
        rename(rValue.get<OUString>());
    }
    orv::Any getPropertyValue(const OUString& rName) override
    {
        if (rName != u"Name")
            throw beans::UnknownPropertyException(rName, orv::Reference<orv::XInterface>());
        return orv::Any(m_sName);
    }
    void addPropertyChangeListener(const OUString&,
                                   const orv::Reference<beans::XPropertyChangeListener>& x) override
    {
        // The property name is not looked at, so a listener registered under whatever name hears
        // of name changes.
        m_aNameListeners.addInterface(x);
    }
    void
    removePropertyChangeListener(const OUString&,
                                 const orv::Reference<beans::XPropertyChangeListener>& x) override
    {
        m_aNameListeners.removeInterface(x);
    }
    void addVetoableChangeListener(const OUString&,
                                   const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    void
    removeVetoableChangeListener(const OUString&,
                                 const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }

    void dispose() override
    {
        // The flag is set before the listeners are told. The containing adapter learns of the
        // child's end through its name listener registration, and the event's source is how it can
        // tell which child went.
        m_bDisposed = true;
        m_aNameListeners.disposeAndClear(
            lang::EventObject(static_cast<beans::XPropertySet*>(this)));
    }
    // Event listeners are dropped, so m_aNameListeners is the one way a container hears that this
    // child was disposed. An adapter that relied on addEventListener would keep the disposed
    // child.
    void addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<lang::XEventListener>&) override {}
};

/** Has properties but is no form component. */
class NoComponent : public cppo::WeakImplHelper<beans::XPropertySet>
{
public:
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString&, const orv::Any&) override {}
    // It has a name like a real child, so when the container refuses it the reason is the missing
    // XFormComponent. It is no row set either, and the browser test attaches it as a form for that
    // reason.
    orv::Any getPropertyValue(const OUString&) override { return orv::Any(OUString(u"x")); }
    void addPropertyChangeListener(const OUString&,
                                   const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void
    removePropertyChangeListener(const OUString&,
                                 const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void addVetoableChangeListener(const OUString&,
                                   const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    void
    removeVetoableChangeListener(const OUString&,
                                 const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
};

// Querying gives the one XInterface that stands for the object, whichever interface the query
// started from. Comparing event sources and parents with a plain cast could fail, since the
// adapter has several XInterface bases.
orv::Reference<orv::XInterface> identity(QbaXFormAdapter& r)
{
    return orv::Reference<orv::XInterface>(static_cast<qdbc::XRowSet*>(&r), orv::QUERY);
}

// Turns a list into one string so that a single comparison checks entries, order and count, and a
// failure prints the whole sequence. "loaded" and "unloaded" become "loaded,unloaded"; an empty
// list becomes an empty string.
std::string joined(const Strings& r)
{
    std::string s;
    for (const std::string& e : r)
        s += (s.empty() ? "" : ",") + e;
    return s;
}

// A final line break adds no entry: "1|pear" and "2|kiwi", each ended by a line break, give two
// lines. An empty line in the middle is kept as an empty string, and empty text gives no lines.
Strings lines(const std::string& rText)
{
    Strings aLines;
    std::istringstream aIn(rText);
    for (std::string aLine; std::getline(aIn, aLine);)
        aLines.push_back(aLine);
    return aLines;
}

// ---- the office, its ODBC settings and the servers

class FormAdapterTest : public quortest::DatabaseOfficeTest
{
protected:
    static void SetUpTestSuite()
    {
        // The process's ODBC settings are named before the office can first use the driver
        // manager, which keeps where they are from then on.
        odbctest::OdbcConfig().writeForProcess();
        // The drivers are named explicitly: the dBASE driver reads a folder of files directly, the
        // ODBC driver serves the SQLite, MariaDB and PostgreSQL cases.
        startOffice("formadapter", DATAACCESS_DEFAULTS_QCD, {u"libdbasedrv.so", u"libodbcdrv.so"});
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_xContext.is());
        // The counter is static and shared with the derived fixtures, so no two tests of the
        // process get the same folder name, and files left by one are not seen by the next. The
        // SQLite case also builds its data source name from the number.
        m_sDir = s_pDir->file("case" + std::to_string(++s_nCase));
        std::filesystem::create_directories(m_sDir);
    }

    /** A dBASE table "fruit" (ID, NAME) with the rows written by python-dbf. */
    void writeFruitDbf(const std::vector<std::pair<int, std::string>>& rRows)
    {
        // Builds the inside of a Python list: rows 1 pear and 2 apple become "(1, 'pear'),(2,
        // 'apple'),", whose trailing comma Python accepts. The names are pasted in unescaped, so
        // they must contain no apostrophe or backslash.
        std::string aRows;
        for (const auto& [nId, sName] : rRows)
            aRows += "(" + std::to_string(nId) + ", '" + sName + "'),";
        // The folder is passed as an argument and read as sys.argv[1], so its path needs no
        // quoting inside the script. The columns limit the rows to IDs of five digits and names of
        // twenty characters. A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(quortest::run({PYTHON, "-c",
                                 "import dbf, sys\n"
                                 "t = dbf.Table(sys.argv[1] + '/fruit.dbf', 'ID N(5,0); NAME "
                                 "C(20)', dbf_type='db3')\n"
                                 "t.open(dbf.READ_WRITE)\n"
                                 "for r in [" +
                                     aRows +
                                     "]: t.append(r)\n"
                                     "t.close()\n",
                                 m_sDir}),
                  0)
            << "install python3-dbf";
    }

    /** A loaded form over the table "fruit" of the dBASE folder. */
    rtl::Reference<TestForm> dbaseForm()
    {
        // For this driver the database is the folder and a table is a file in it, so the command
        // "fruit" finds fruit.dbf. The file has to be written before the form is loaded.
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = u"qdbc:dbase:" + quortest::fileUrlOf(m_sDir);
        return formOn(aSettings);
    }
    rtl::Reference<TestForm> formOn(const dataaccess::DataSourceSettings& rSettings,
                                    const std::string& rPassword = std::string())
    {
        // Sets up source and command but does not run the command. Callers that need rows call
        // load() themselves, so a test can choose whether the form is attached before or after
        // loading.
        rtl::Reference<TestForm> xForm = new TestForm;
        rtl::Reference<dataaccess::ODataSource> xSource =
            new dataaccess::ODataSource(s_xContext, rSettings);
        // The password is set as a property of the data source after its construction. File
        // databases pass none and the property is then left alone.
        if (!rPassword.empty())
            xSource->setPropertyValue(u"Password", orv::Any(ou(rPassword)));
        xForm->setDataSource(xSource);
        xForm->setCommand(u"fruit", dataaccess::CommandType::TABLE);
        return xForm;
    }

    /** An adapter disposed after the test, which ends its registrations with forms and the
        references its listeners hold. */
    rtl::Reference<QbaXFormAdapter> makeAdapter()
    {
        // The fixture keeps its own reference, so the adapter outlives the test body and can still
        // be disposed in TearDown.
        m_aAdapters.push_back(new QbaXFormAdapter);
        return m_aAdapters.back();
    }
    void TearDown() override
    {
        // Some tests have disposed their adapter already, directly or through its form, so
        // dispose() must put up with a second call.
        for (const rtl::Reference<QbaXFormAdapter>& x : m_aAdapters)
            x->dispose();
    }

    std::string m_sDir;
    std::vector<rtl::Reference<QbaXFormAdapter>> m_aAdapters;
    static inline int s_nCase = 0;
};

// Without a form there is nothing to delegate to, so reading calls answer false, zero, an empty
// string or an empty reference, and writing calls return quietly. wasNull() is the exception that
// answers true, in keeping with values that are not there.
TEST_F(FormAdapterTest, WithoutAFormEveryCallAnswersItsDefault)
{
    rtl::Reference<QbaXFormAdapter> xAdapter = makeAdapter();
    EXPECT_FALSE(xAdapter->getAttachedForm().is());
    EXPECT_TRUE(xAdapter->wasNull());
    EXPECT_EQ(xAdapter->getString(1), u"");
    EXPECT_EQ(xAdapter->getInt(1), 0);
    EXPECT_FALSE(xAdapter->getObject(1, {}).hasValue());
    EXPECT_EQ(xAdapter->getDate(1).Year, 0);
    EXPECT_FALSE(xAdapter->isLoaded());
    EXPECT_FALSE(xAdapter->next());
    EXPECT_FALSE(xAdapter->isBeforeFirst());
    EXPECT_EQ(xAdapter->getRow(), 0);
    EXPECT_FALSE(xAdapter->getStatement().is());
    EXPECT_FALSE(xAdapter->getBookmark().hasValue());
    EXPECT_EQ(xAdapter->findColumn(u"NAME"), 0);
    EXPECT_FALSE(xAdapter->getColumns().is());
    EXPECT_FALSE(xAdapter->getMetaData().is());
    EXPECT_FALSE(xAdapter->createResultSet().is());
    // The answer is empty rather than one entry per bookmark, whereas the property calls below do
    // answer with as many entries as names were asked for.
    EXPECT_EQ(xAdapter->deleteRows({orv::Any(sal_Int32(1))}).getLength(), 0);
    EXPECT_FALSE(xAdapter->getWarnings().hasValue());
    EXPECT_EQ(xAdapter->getServiceName(), u"");
    // Callers may index the answer by the position of the name, so its length has to match the
    // request even with no form: three names give three default states.
    const orv::Sequence<beans::PropertyState> aStates =
        xAdapter->getPropertyStates({u"A", u"B", u"C"});
    ASSERT_EQ(aStates.getLength(), 3);
    for (beans::PropertyState e : aStates)
        EXPECT_EQ(e, beans::PropertyState_DEFAULT_VALUE);
    // "Name" gets no special treatment here: although the adapter keeps a name of its own, without
    // a form its value is as empty as that of "A".
    const orv::Sequence<orv::Any> aValues = xAdapter->getPropertyValues({u"A", u"Name"});
    ASSERT_EQ(aValues.getLength(), 2);
    EXPECT_FALSE(aValues[0].hasValue());
    EXPECT_FALSE(aValues[1].hasValue());
    EXPECT_FALSE(xAdapter->getPropertySetInfo().is());
    // Nothing is refused for want of a form.
    xAdapter->cancel();
    // These calls have no result to check. They are made because an exception from one of them
    // would fail the test.
    xAdapter->execute();
    xAdapter->updateString(1, u"x");
    xAdapter->insertRow();
    xAdapter->setInt(1, 2);
    xAdapter->reset();
    xAdapter->close();
    // The name needs a form: it is neither set nor read without one.
    xAdapter->setName(u"alone");
    EXPECT_FALSE(xAdapter->getPropertyValue(u"Name").hasValue());
    EXPECT_EQ(xAdapter->getName(), u"");
    // While the handle of "Name" is unknown, -1 stands for it; the form is not needed then.
    xAdapter->setFastPropertyValue(-1, orv::Any(OUString(u"own")));
    EXPECT_EQ(xAdapter->getFastPropertyValue(-1).get<OUString>(), u"own");
    // 3 is not the handle of "Name", so the value could come only from a form, and without one it
    // is empty.
    EXPECT_FALSE(xAdapter->getFastPropertyValue(3).hasValue());
    // No control models, so no tab order.
    EXPECT_FALSE(xAdapter->getGroupControl());
    EXPECT_EQ(xAdapter->getGroupCount(), 0);
    EXPECT_EQ(xAdapter->getControlModels().getLength(), 0);
    // Output arguments have to be left as they were when there is no group. The name is given a
    // recognisable text first, since an empty string could not show whether it had been
    // overwritten.
    orv::Sequence<orv::Reference<awt::XControlModel>> aGroup;
    OUString sGroupName(u"untouched");
    xAdapter->getGroup(0, aGroup, sGroupName);
    EXPECT_EQ(sGroupName, u"untouched");
}

TEST_F(FormAdapterTest, OffersItsOwnInterfacesOnlyAndKeepsItsParent)
{
    writeFruitDbf({{1, "pear"}});
    rtl::Reference<TestForm> xForm = dbaseForm();
    rtl::Reference<QbaXFormAdapter> xAdapter = makeAdapter();
    // Attached so that the refusals below are tested with a form present that the adapter could be
    // tempted to pass the query to.
    xAdapter->AttachForm(xForm.get());
    const orv::Reference<orv::XInterface> xSelf = identity(*xAdapter);
    // One object behind every interface, from each of the three groups.
    for (const orv::Type& rType :
         {orv::typeOf<orv::Reference<qdbc::XRowSet>>(), orv::typeOf<orv::Reference<qdbc::XRow>>(),
          orv::typeOf<orv::Reference<form::XLoadable>>(),
          orv::typeOf<orv::Reference<form::XForm>>(),
          orv::typeOf<orv::Reference<container::XChild>>(),
          orv::typeOf<orv::Reference<awt::XTabControllerModel>>(),
          orv::typeOf<orv::Reference<beans::XPropertySet>>(),
          orv::typeOf<orv::Reference<container::XNameContainer>>(),
          orv::typeOf<orv::Reference<container::XIndexContainer>>(),
          orv::typeOf<orv::Reference<lang::XEventListener>>()})
    {
        // Two things are checked for each type: that the adapter answers, and that the answer
        // leads back to the same XInterface. A part that returned an identity of its own would
        // break comparisons of event sources elsewhere.
        const orv::Any aAnswer = xAdapter->queryInterface(rType);
        orv::Reference<orv::XInterface> xPart;
        ASSERT_TRUE(aAnswer >>= xPart);
        EXPECT_TRUE(xPart == xSelf);
    }
    // What only the form offers is not passed on.
    EXPECT_FALSE(
        xAdapter->queryInterface(orv::typeOf<orv::Reference<qdb::XSQLErrorListener>>()).hasValue());
    // The implementation id belongs to the class, not to the object, so two adapters must give the
    // same one.
    const rtl::Reference<QbaXFormAdapter> xOther = makeAdapter();
    EXPECT_EQ(xAdapter->getImplementationId(), xOther->getImplementationId());
    // A lower bound, so offering further interfaces does not break the test while losing one from
    // the minimum does.
    EXPECT_GE(xAdapter->getTypes().getLength(), 34);

    // A form component serves merely as a convenient object to be the parent. It is not inserted
    // anywhere; what is tested is that the same identity comes back.
    const rtl::Reference<TestChild> xParentChild = new TestChild(u"parent");
    const orv::Reference<orv::XInterface> xParent(
        static_cast<beans::XPropertySet*>(xParentChild.get()));
    xAdapter->setParent(xParent);
    EXPECT_TRUE(xAdapter->getParent() == xParent);
}

TEST_F(FormAdapterTest, LoadListenersHearTheAdapterAcrossAnExchangeOfForms)
{
    writeFruitDbf({{1, "pear"}, {2, "apple"}});
    rtl::Reference<TestForm> xFirst = dbaseForm();
    rtl::Reference<TestForm> xSecond = dbaseForm();
    // Both forms are loaded before they are attached. The "loaded" events that follow therefore
    // come from the adapter itself, which has to tell its listeners that rows have become
    // available through it.
    xFirst->load();
    xSecond->load();
    rtl::Reference<QbaXFormAdapter> xAdapter = makeAdapter();
    rtl::Reference<Listener> xListener = new Listener;
    xAdapter->addLoadListener(xListener.get());

    xAdapter->AttachForm(xFirst.get());
    EXPECT_EQ(joined(xListener->m_aHeard), "loaded");
    EXPECT_EQ(xFirst->m_aLoad.getLength(), 1);
    // Seen from a client the exchange is one object losing its rows and getting new ones:
    // "unloaded" for the first form, then "loaded" for the second. The multiplexer also has to
    // move over, or events of the first form would still come through.
    xAdapter->AttachForm(xSecond.get());
    EXPECT_EQ(joined(xListener->m_aHeard), "loaded,unloaded,loaded");
    EXPECT_EQ(xFirst->m_aLoad.getLength(), 0);
    EXPECT_EQ(xSecond->m_aLoad.getLength(), 1);
    // The same form again: nothing heard, nothing registered twice.
    xAdapter->AttachForm(xSecond.get());
    EXPECT_EQ(xListener->m_aHeard.size(), 3u);
    EXPECT_EQ(xSecond->m_aLoad.getLength(), 1);

    // The form's own load events come through the multiplexer.
    xSecond->reload();
    // Adds two events to the two of the reload and the three heard before, which makes the seven
    // that the check after the first form's reload relies on.
    xSecond->unload();
    EXPECT_EQ(joined(xListener->m_aHeard),
              "loaded,unloaded,loaded,reloading,reloaded,unloading,unloaded");
    EXPECT_TRUE(xListener->allFrom(identity(*xAdapter)));
    // The first form is not heard any more.
    xFirst->reload();
    EXPECT_EQ(xListener->m_aHeard.size(), 7u);

    // A form that is not loaded is attached and let go of silently.
    xAdapter->AttachForm(xFirst.get());
    // Unloaded while attached, so this event is still heard. Clearing the list afterwards leaves
    // just the detaching to be observed, and that must be silent because the form no longer has
    // rows to lose.
    xFirst->unload();
    xListener->m_aHeard.clear();
    xAdapter->AttachForm(orv::Reference<qdbc::XRowSet>());
    EXPECT_TRUE(xListener->m_aHeard.empty());
    EXPECT_FALSE(xAdapter->getAttachedForm().is());
    EXPECT_EQ(xFirst->m_aLoad.getLength(), 0);
}

// Each kind of listener: the first registers the adapter's multiplexer with the form, a second
// does not register it again, removing one of two keeps it, removing the last takes it away;
// removing a listener never added leaves the registered one on the form.
TEST_F(FormAdapterTest, TheFirstListenerRegistersTheMultiplexerAndTheLastTakesItAway)
{
    writeFruitDbf({{1, "pear"}});
    rtl::Reference<TestForm> xForm = dbaseForm();
    rtl::Reference<QbaXFormAdapter> xAdapter = makeAdapter();
    xAdapter->AttachForm(xForm.get());
    // One row per kind of listener: how to add and remove it at the adapter, and how many
    // registrations the form then has. A further kind needs only a row in the table, plus its
    // entries in the expected registrations if the form records them.
    struct Kind
    {
        const char* pName;
        std::function<void(QbaXFormAdapter&, Listener*)> add, remove;
        std::function<sal_Int32(TestForm&)> count;
    };
    // The order of the rows shows in the expected registrations at the end, where "properties"
    // comes before "property" and "vetoable". The last two count through the form's counters, the
    // others through its listener containers.
    const Kind aKinds[] = {
        {"load", [](auto& a, auto* p) { a.addLoadListener(p); },
         [](auto& a, auto* p) { a.removeLoadListener(p); },
         [](TestForm& f) { return f.m_aLoad.getLength(); }},
        {"approve", [](auto& a, auto* p) { a.addRowSetApproveListener(p); },
         [](auto& a, auto* p) { a.removeRowSetApproveListener(p); },
         [](TestForm& f) { return f.m_aApprove.getLength(); }},
        {"error", [](auto& a, auto* p) { a.addSQLErrorListener(p); },
         [](auto& a, auto* p) { a.removeSQLErrorListener(p); },
         [](TestForm& f) { return f.m_aErrors.getLength(); }},
        {"parameter", [](auto& a, auto* p) { a.addParameterListener(p); },
         [](auto& a, auto* p) { a.removeParameterListener(p); },
         [](TestForm& f) { return f.m_aParameters.getLength(); }},
        {"submit", [](auto& a, auto* p) { a.addSubmitListener(p); },
         [](auto& a, auto* p) { a.removeSubmitListener(p); },
         [](TestForm& f) { return f.m_aSubmit.getLength(); }},
        {"reset", [](auto& a, auto* p) { a.addResetListener(p); },
         [](auto& a, auto* p) { a.removeResetListener(p); },
         [](TestForm& f) { return f.m_aReset.getLength(); }},
        {"properties", [](auto& a, auto* p) { a.addPropertiesChangeListener({u"Filter"}, p); },
         [](auto& a, auto* p) { a.removePropertiesChangeListener(p); },
         [](TestForm& f) { return f.m_aProperties.getLength(); }},
        {"property", [](auto& a, auto* p) { a.addPropertyChangeListener(u"Filter", p); },
         [](auto& a, auto* p) { a.removePropertyChangeListener(u"Filter", p); },
         [](TestForm& f) { return f.m_nPropertyListeners; }},
        {"vetoable", [](auto& a, auto* p) { a.addVetoableChangeListener(u"Order", p); },
         [](auto& a, auto* p) { a.removeVetoableChangeListener(u"Order", p); },
         [](TestForm& f) { return f.m_nVetoableListeners; }},
    };
    for (const Kind& r : aKinds)
    {
        SCOPED_TRACE(r.pName);
        rtl::Reference<Listener> xOne = new Listener, xTwo = new Listener, xStranger = new Listener;
        r.add(*xAdapter, xOne.get());
        EXPECT_EQ(r.count(*xForm), 1);
        // The stranger was never added. An adapter that simply took its multiplexer away on
        // removal when one listener is left would cut off xOne here.
        r.remove(*xAdapter, xStranger.get());
        EXPECT_EQ(r.count(*xForm), 1) << "a stranger's removal cut the listener off";
        r.add(*xAdapter, xTwo.get());
        EXPECT_EQ(r.count(*xForm), 1);
        r.remove(*xAdapter, xOne.get());
        EXPECT_EQ(r.count(*xForm), 1);
        r.remove(*xAdapter, xTwo.get());
        EXPECT_EQ(r.count(*xForm), 0);
        // Registered again by the next attachment while listeners are there.
        r.add(*xAdapter, xOne.get());
        // Detaching takes the multiplexer from the form while xOne stays registered with the
        // adapter. This is why attaching the form again brings the count back to 1 without another
        // add.
        xAdapter->AttachForm(orv::Reference<qdbc::XRowSet>());
        EXPECT_EQ(r.count(*xForm), 0);
        xAdapter->AttachForm(xForm.get());
        EXPECT_EQ(r.count(*xForm), 1);
        // Adapter and form are shared by the rows of the table. A listener left behind would be
        // registered again by the attachment in the next row and add entries to the recorded
        // registrations.
        r.remove(*xAdapter, xOne.get());
        EXPECT_EQ(r.count(*xForm), 0);
    }
    // Keyed and batched listeners are registered with the form for every property: three
    // times each, by the first listener, by the first after the container was empty, and by
    // the attachment.
    EXPECT_EQ(joined(xForm->m_aRegistrations),
              "properties|[],properties|[],properties|[],property|,property|,property|,"
              "vetoable|,vetoable|,vetoable|");
}

TEST_F(FormAdapterTest, ApprovalsErrorsSubmitsAndResetsReachTheClientsFromTheAdapter)
{
    writeFruitDbf({{1, "pear"}});
    rtl::Reference<TestForm> xForm = dbaseForm();
    rtl::Reference<QbaXFormAdapter> xAdapter = makeAdapter();
    rtl::Reference<Listener> xFirst = new Listener, xSecond = new Listener;
    // The order of adding is the order of asking, and the refusal below depends on xFirst being
    // asked before xSecond. The listeners are added before a form is there, so it is the
    // attachment that registers the multiplexers.
    for (Listener* p : {xFirst.get(), xSecond.get()})
    {
        xAdapter->addPropertiesChangeListener({u"Filter"}, p);
        xAdapter->addRowSetApproveListener(p);
        xAdapter->addSQLErrorListener(p);
        xAdapter->addParameterListener(p);
        xAdapter->addSubmitListener(p);
        xAdapter->addResetListener(p);
    }
    xAdapter->AttachForm(xForm.get());

    EXPECT_TRUE(
        ask(xForm->m_aApprove, &qdb::XRowSetApproveListener::approveCursorMove, xForm->event()));
    qdb::RowChangeEvent aChange;
    // The source is the form, as it would be in a real event. That the clients nevertheless see
    // the adapter as source shows that the multiplexer replaces it before passing the event on.
    aChange.Source = xForm->self();
    aChange.Action = 2;
    aChange.Rows = 1;
    EXPECT_TRUE(ask(xForm->m_aApprove, &qdb::XRowSetApproveListener::approveRowChange, aChange));
    qdb::SQLErrorEvent aError;
    aError.Source = xForm->self();
    fire(xForm->m_aErrors, &qdb::XSQLErrorListener::errorOccurred, aError);
    form::DatabaseParameterEvent aParameters;
    aParameters.Source = xForm->self();
    EXPECT_TRUE(ask(xForm->m_aParameters, &form::XDatabaseParameterListener::approveParameter,
                    aParameters));
    // A batch of changes reaches every listener once, whatever names it asked for.
    beans::PropertyChangeEvent aOrder;
    aOrder.Source = xForm->self();
    aOrder.PropertyName = u"Order";
    // Both changes are of "Order" although the listeners asked for "Filter". Since the whole batch
    // is passed on, each listener records two "propertiesChange" entries.
    fire(xForm->m_aProperties, &beans::XPropertiesChangeListener::propertiesChange,
         orv::Sequence<beans::PropertyChangeEvent>{aOrder, aOrder});
    // Calls of the adapter reach the form, whose listeners are the adapter's clients.
    xAdapter->submit(orv::Reference<awt::XControl>(), awt::MouseEvent());
    xAdapter->reset();
    EXPECT_EQ(xForm->m_nSubmitted, 1);
    // Both listeners approve here, so the reset runs through to "resetted". The submit and the
    // reset come last because they were started through the adapter after the events fired by
    // hand.
    const std::string aAll = "approveCursorMove,approveRowChange,errorOccurred,"
                             "approveParameter,propertiesChange,propertiesChange,approveSubmit,"
                             "approveReset,resetted";
    EXPECT_EQ(joined(xFirst->m_aHeard), aAll);
    EXPECT_EQ(joined(xSecond->m_aHeard), aAll);
    EXPECT_TRUE(xFirst->allFrom(identity(*xAdapter)));
    EXPECT_TRUE(xSecond->allFrom(identity(*xAdapter)));

    // The first refusal ends the asking: the second listener is not asked.
    xFirst->m_aHeard.clear();
    xSecond->m_aHeard.clear();
    // Only the first listener refuses. The form sees one listener, the multiplexer, so the rule
    // that the second client is left out has to be kept inside the adapter.
    xFirst->m_bApprove = false;
    EXPECT_FALSE(
        ask(xForm->m_aApprove, &qdb::XRowSetApproveListener::approveRowSetChange, xForm->event()));
    xAdapter->submit(orv::Reference<awt::XControl>(), awt::MouseEvent());
    xAdapter->reset();
    // Still 1 from the approved submit above: the client's refusal travelled back through the
    // multiplexer to the form. The refused reset likewise leaves no "resetted" behind.
    EXPECT_EQ(xForm->m_nSubmitted, 1);
    EXPECT_EQ(joined(xFirst->m_aHeard), "approveRowSetChange,approveSubmit,approveReset");
    EXPECT_TRUE(xSecond->m_aHeard.empty());
}

TEST_F(FormAdapterTest, PropertiesPassThroughAndTheirChangesComeFromTheAdapter)
{
    writeFruitDbf({{1, "pear"}, {2, "apple"}, {3, "plum"}});
    rtl::Reference<TestForm> xForm = dbaseForm();
    xForm->load();
    rtl::Reference<QbaXFormAdapter> xAdapter = makeAdapter();
    rtl::Reference<Listener> xFilter = new Listener, xAll = new Listener;
    xAdapter->addPropertyChangeListener(u"Filter", xFilter.get());
    // An empty property name registers for the changes of all properties. Both kinds are added
    // before the form is attached and have to work from the attachment on.
    xAdapter->addPropertyChangeListener(OUString(), xAll.get());
    xAdapter->AttachForm(xForm.get());

    xAdapter->setPropertyValue(u"Filter", orv::Any(OUString(u"ID > 1")));
    EXPECT_EQ(xForm->getFilter(), u"ID > 1");
    EXPECT_EQ(xAdapter->getPropertyValue(u"Filter").get<OUString>(), u"ID > 1");
    // The second change is there to separate the two listeners: the one for "Filter" must not hear
    // it, the one for all properties must.
    xAdapter->setPropertyValue(u"ApplyFilter", orv::Any(true));
    EXPECT_EQ(joined(xFilter->m_aHeard), "propertyChange Filter");
    ASSERT_EQ(xFilter->m_aChanges.size(), 1u);
    EXPECT_EQ(xFilter->m_aChanges[0].NewValue.get<OUString>(), u"ID > 1");
    // Searched for rather than compared, because the listener for all properties also hears other
    // changes, such as that of "Filter".
    EXPECT_NE(joined(xAll->m_aHeard).find("propertyChange ApplyFilter"), std::string::npos)
        << joined(xAll->m_aHeard);
    EXPECT_TRUE(xFilter->allFrom(identity(*xAdapter)));
    EXPECT_TRUE(xAll->allFrom(identity(*xAdapter)));

    // The filter applies at the next execute, run through the adapter.
    xAdapter->execute();
    // The filter ID > 1 drops pear, so the first remaining row is 2, apple. Getting pear here
    // would mean that the properties or the execute did not reach the form.
    ASSERT_TRUE(xAdapter->first());
    EXPECT_EQ(xAdapter->getString(2), u"apple");
    EXPECT_EQ(xAdapter->getPropertyValue(u"IsNew").get<bool>(), false);
    const orv::Sequence<beans::PropertyState> aStates = xAdapter->getPropertyStates({u"Filter"});
    EXPECT_EQ(aStates.getLength(), 1);
    // An unknown property is the form's error, passed on unchanged.
    EXPECT_THROW(xAdapter->getPropertyValue(u"NoSuchProperty"), beans::UnknownPropertyException);
}

TEST_F(FormAdapterTest, TheNameIsTheAdaptersOwnAndSetOnTheFormToo)
{
    writeFruitDbf({{1, "pear"}});
    rtl::Reference<TestForm> xForm = dbaseForm();
    rtl::Reference<QbaXFormAdapter> xAdapter = makeAdapter();
    rtl::Reference<Listener> xName = new Listener, xAll = new Listener;
    xAdapter->addPropertyChangeListener(u"Name", xName.get());
    xAdapter->addPropertyChangeListener(OUString(), xAll.get());
    xAdapter->AttachForm(xForm.get());

    // The handle of "Name" is learned from the form's information.
    ASSERT_TRUE(xAdapter->getPropertySetInfo().is());
    // Empty although the form is called "formName": attaching does not take over the form's name.
    EXPECT_EQ(xAdapter->getName(), u"");
    xAdapter->setName(u"grid");
    EXPECT_EQ(xAdapter->getName(), u"grid");
    EXPECT_EQ(xForm->m_sName, u"grid");
    // The handle is the one PropertyInfo reports. It is known to the adapter because the
    // information was asked for above, so this ASSERT is also a needed step of the test.
    EXPECT_EQ(xAdapter->getFastPropertyValue(NAME_HANDLE).get<OUString>(), u"grid");
    // The adapter tells its "Name" listeners once; the listeners of all properties only hear
    // what the form itself reports.
    EXPECT_EQ(joined(xName->m_aHeard), "propertyChange Name");
    ASSERT_EQ(xName->m_aChanges.size(), 1u);
    EXPECT_EQ(xName->m_aChanges[0].OldValue.get<OUString>(), u"");
    EXPECT_EQ(xName->m_aChanges[0].NewValue.get<OUString>(), u"grid");
    EXPECT_EQ(xName->m_aChanges[0].PropertyHandle, NAME_HANDLE);
    EXPECT_TRUE(xName->allFrom(identity(*xAdapter)));
    EXPECT_TRUE(xAll->m_aHeard.empty());

    // The form's own name does not show through.
    xForm->m_sName = u"other";
    EXPECT_EQ(xAdapter->getPropertyValue(u"Name").get<OUString>(), u"grid");
    // "Name" is asked for twice on purpose. The first is answered with the adapter's own name, the
    // repeated one comes from the form as "other", and "X" between them is the form's 7, which
    // shows that the positions are kept.
    const orv::Sequence<orv::Any> aValues = xAdapter->getPropertyValues({u"Name", u"X", u"Name"});
    ASSERT_EQ(aValues.getLength(), 3);
    EXPECT_EQ(aValues[0].get<OUString>(), u"grid");
    EXPECT_EQ(aValues[1].get<sal_Int32>(), 7);
    EXPECT_EQ(aValues[2].get<OUString>(), u"other");

    // A name must be a string; a refused one changes nothing.
    EXPECT_THROW(xAdapter->setFastPropertyValue(NAME_HANDLE, orv::Any(sal_Int32(5))),
                 lang::IllegalArgumentException);
    // Old value and listener count together show that the refused value was rejected before
    // anything was changed or announced.
    EXPECT_EQ(xAdapter->getName(), u"grid");
    EXPECT_EQ(xName->m_aHeard.size(), 1u);
    // The name handle outlives the form.
    xAdapter->AttachForm(dbaseForm().get());
    // The temporary form is kept alive by the adapter's reference. Its information has not been
    // asked for, so the handle of "Name" must still be the one learned from the first form.
    EXPECT_EQ(xAdapter->getFastPropertyValue(NAME_HANDLE).get<OUString>(), u"grid");
}

TEST_F(FormAdapterTest, ChildrenAreInsertedReplacedRemovedAndKeepTheirNames)
{
    rtl::Reference<QbaXFormAdapter> xAdapter = makeAdapter();
    const orv::Reference<orv::XInterface> xSelf = identity(*xAdapter);
    rtl::Reference<Listener> xListener = new Listener;
    xAdapter->addContainerListener(xListener.get());
    rtl::Reference<TestChild> x = new TestChild(u"old"), y = new TestChild(u"y"),
                              z = new TestChild(u"z");
    // The element is wrapped as an XFormComponent, the interface the container accepts. The
    // refused elements further down differ in what the Any holds.
    const auto asAny = [](TestChild* p)
    { return orv::Any(orv::Reference<form::XFormComponent>(p)); };

    // No position to insert at in an empty container; by name it appends.
    EXPECT_THROW(xAdapter->insertByIndex(0, asAny(z.get())), lang::IndexOutOfBoundsException);
    // The name passed in wins over the child's own: "old" becomes "first". Inserting also sets the
    // parent and reports position 0, the end of the empty list.
    xAdapter->insertByName(u"first", asAny(x.get()));
    EXPECT_EQ(x->m_sName, u"first");
    EXPECT_TRUE(x->m_xParent == xSelf);
    EXPECT_TRUE(xAdapter->hasElements());
    ASSERT_EQ(xListener->m_aContainerEvents.size(), 1u);
    EXPECT_EQ(xListener->m_aContainerEvents[0].Accessor.get<sal_Int32>(), 0);
    // With one child the valid positions are 0 to 0. The position just past the end is refused
    // too, so appending is possible by name only.
    EXPECT_THROW(xAdapter->insertByIndex(1, asAny(z.get())), lang::IndexOutOfBoundsException);
    // Placed before the existing child, and inserted by position it keeps its own name "z". The
    // names must shift along with the children, giving "z,first".
    xAdapter->insertByIndex(0, asAny(z.get()));
    EXPECT_EQ(joined({utf8(xAdapter->getElementNames()[0]), utf8(xAdapter->getElementNames()[1])}),
              "z,first");
    EXPECT_EQ(xAdapter->getCount(), 2);

    // A child renamed: found by its new name, no container event.
    x->rename(u"second");
    EXPECT_TRUE(xAdapter->hasByName(u"second"));
    EXPECT_FALSE(xAdapter->hasByName(u"first"));
    // The two insertions and nothing else. The adapter follows the rename through its listener on
    // the child's "Name" and updates its list of names silently.
    EXPECT_EQ(xListener->m_aContainerEvents.size(), 2u);

    // Replacing keeps the new element's own name.
    xAdapter->replaceByName(u"second", asAny(y.get()));
    EXPECT_FALSE(xAdapter->hasByName(u"second"));
    EXPECT_TRUE(xAdapter->hasByName(u"y"));
    EXPECT_FALSE(x->m_xParent.is());
    EXPECT_TRUE(y->m_xParent == xSelf);
    // The replaced child is renamed once more to show that the adapter has stopped listening to
    // it. Otherwise the name at its old position, now that of y, would be overwritten with "gone".
    x->rename(u"gone");
    EXPECT_FALSE(xAdapter->hasByName(u"gone"));
    ASSERT_EQ(xListener->m_aContainerEvents.size(), 3u);
    // The position of the replaced child: z is at 0, so x was at 1. The event also carries the old
    // element, which the container itself no longer holds.
    EXPECT_EQ(xListener->m_aContainerEvents[2].Accessor.get<sal_Int32>(), 1);
    EXPECT_TRUE(xListener->m_aContainerEvents[2].ReplacedElement ==
                orv::Reference<form::XFormComponent>(x.get()));

    // Refused: the lists stay as they were.
    const struct
    {
        const char* pWhat;
        orv::Any aElement;
    } aRefused[] = {
        {"nothing", orv::Any()},
        {"a string", orv::Any(OUString(u"child"))},
        {"no form component", orv::Any(orv::Reference<beans::XPropertySet>(new NoComponent))}};
    for (const auto& r : aRefused)
    {
        SCOPED_TRACE(r.pWhat);
        // Insertion and replacement have to check the element before touching the lists. The count
        // of 2 after each attempt, and the unchanged number of events below, show that nothing was
        // done halfway.
        EXPECT_THROW(xAdapter->insertByName(u"bad", r.aElement), lang::IllegalArgumentException);
        EXPECT_THROW(xAdapter->replaceByIndex(0, r.aElement), lang::IllegalArgumentException);
        EXPECT_EQ(xAdapter->getCount(), 2);
    }
    EXPECT_THROW(xAdapter->removeByName(u"absent"), container::NoSuchElementException);
    EXPECT_THROW(xAdapter->getByName(u"absent"), container::NoSuchElementException);
    EXPECT_THROW(xAdapter->replaceByName(u"absent", asAny(x.get())),
                 container::NoSuchElementException);
    // With two children the valid positions are 0 and 1, so 2 is just past the end; -1 below
    // covers the other side of the range.
    EXPECT_THROW(xAdapter->getByIndex(2), lang::IndexOutOfBoundsException);
    EXPECT_THROW(xAdapter->removeByIndex(-1), lang::IndexOutOfBoundsException);
    EXPECT_EQ(xAdapter->getCount(), 2);
    EXPECT_EQ(xListener->m_aContainerEvents.size(), 3u);

    // The enumeration walks the children in order.
    const orv::Reference<container::XEnumeration> xEnum = xAdapter->createEnumeration();
    // The children are read through their own "Name" property, not through the adapter's list of
    // names, so the result also confirms that the two agree.
    Strings aNames;
    while (xEnum->hasMoreElements())
        aNames.push_back(utf8(
            orv::Reference<beans::XPropertySet>(
                xEnum->nextElement().get<orv::Reference<form::XFormComponent>>(), orv::QUERY_THROW)
                ->getPropertyValue(u"Name")
                .get<OUString>()));
    EXPECT_EQ(joined(aNames), "z,y");

    // A disposed child leaves the container.
    z->dispose();
    EXPECT_EQ(xAdapter->getCount(), 1);
    ASSERT_EQ(xListener->m_aContainerEvents.size(), 4u);
    EXPECT_EQ(xListener->m_aHeard.back(), "elementRemoved");
    EXPECT_FALSE(xListener->m_aContainerEvents[3].Accessor.hasValue());
    EXPECT_FALSE(z->m_xParent.is());

    // Disposing the adapter disposes its children and tells its container listeners.
    xAdapter->dispose();
    // y is the one child left by now. It is disposed and loses its parent, which also ends the
    // references between child and adapter.
    EXPECT_TRUE(y->m_bDisposed);
    EXPECT_FALSE(y->m_xParent.is());
    EXPECT_EQ(xAdapter->getCount(), 0);
    EXPECT_EQ(xListener->m_aHeard.back(), "disposing");
    EXPECT_TRUE(xListener->allFrom(xSelf));
}

TEST_F(FormAdapterTest, DisposingTheAttachedFormDisposesTheAdapter)
{
    writeFruitDbf({{1, "pear"}});
    rtl::Reference<TestForm> xForm = dbaseForm();
    rtl::Reference<QbaXFormAdapter> xAdapter = makeAdapter();
    rtl::Reference<Listener> xListener = new Listener;
    // Listener inherits XEventListener along several paths, so the cast picks one. This
    // registration and the load listener below are separate, which is why "disposing" is expected
    // twice.
    xAdapter->addEventListener(static_cast<form::XLoadListener*>(xListener.get()));
    xAdapter->addLoadListener(xListener.get());
    xAdapter->AttachForm(xForm.get());
    EXPECT_EQ(xForm->m_aDispose.getLength(), 1);

    xForm->dispose();
    // Both registrations hear of it, from the adapter; the form stays attached.
    EXPECT_EQ(joined(xListener->m_aHeard), "disposing,disposing");
    EXPECT_TRUE(xListener->allFrom(identity(*xAdapter)));
    // The adapter is disposed yet still answers with the form, while its load registration there
    // has been withdrawn.
    EXPECT_TRUE(xAdapter->getAttachedForm() == orv::Reference<qdbc::XRowSet>(xForm.get()));
    EXPECT_EQ(xForm->m_aLoad.getLength(), 0);
}

// Several threads fill and read the adapter's children at once; every insertion is kept and the
// names stay beside their children.
TEST_F(FormAdapterTest, ChildrenInsertedFromSeveralThreadsAreAllKept)
{
    rtl::Reference<QbaXFormAdapter> xAdapter = makeAdapter();
    // Four threads with 50 children each: 200 insertions, enough for the threads to overlap. The
    // names carry both numbers, from "t0-0" to "t3-49", so none occurs twice.
    constexpr int THREADS = 4, EACH = 50;
    std::vector<std::thread> aThreads;
    for (int t = 0; t < THREADS; ++t)
        aThreads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < EACH; ++i)
                {
                    const OUString sName = ou("t" + std::to_string(t) + "-" + std::to_string(i));
                    // Created without a name, so the name found later can only have come from
                    // insertByName. The local reference ends with each pass and the adapter alone
                    // keeps the child.
                    rtl::Reference<TestChild> xChild = new TestChild(u"");
                    xAdapter->insertByName(
                        sName, orv::Any(orv::Reference<form::XFormComponent>(xChild.get())));
                    // The results are not used. The two calls read the lists while other threads
                    // are adding to them, which is the situation the adapter's locking has to
                    // cover.
                    xAdapter->hasByName(sName);
                    xAdapter->getElementNames();
                }
            });
    // The threads use the adapter and the fixture by reference, so they must be joined before the
    // checks and before TearDown disposes the adapter.
    for (std::thread& r : aThreads)
        r.join();
    ASSERT_EQ(xAdapter->getCount(), THREADS * EACH);
    for (int t = 0; t < THREADS; ++t)
        for (int i = 0; i < EACH; ++i)
        {
            const OUString sName = ou("t" + std::to_string(t) + "-" + std::to_string(i));
            const orv::Reference<beans::XPropertySet> xChild(
                xAdapter->getByName(sName).get<orv::Reference<form::XFormComponent>>(),
                orv::QUERY_THROW);
            // Looked up by the container's name and compared with the child's own. If names and
            // children had been added in two unlocked steps, a name could lead to another thread's
            // child.
            EXPECT_EQ(xChild->getPropertyValue(u"Name").get<OUString>(), sName);
        }
}

// ---- rows over every driver, read back by the database's own client

enum class Backend
{
    DBASE,
    SQLITE_ODBC,
    MARIADB,
    POSTGRESQL
};

// The names become the last part of the test names, so they may contain only letters, digits and
// underscores, and must differ from each other.
const char* nameOf(Backend e)
{
    switch (e)
    {
    case Backend::DBASE:
        return "dbase";
    case Backend::SQLITE_ODBC:
        return "sqlite";
    case Backend::MARIADB:
        return "mariadb";
    case Backend::POSTGRESQL:
        return "postgresql";
    }
    return "?";
}

// Shared by the SQLite, MariaDB and PostgreSQL cases; the dBASE case writes the same three rows
// through writeFruitDbf, so one set of expectations fits them all. It contains no DROP: the
// callers for the servers, whose tables outlive a test, put one in front.
const char* const FRUIT_SQL = "CREATE TABLE fruit (ID INTEGER PRIMARY KEY, NAME VARCHAR(20));"
                              "INSERT INTO fruit VALUES (1, 'pear'), (2, 'apple'), (3, 'plum');";

class FormAdapterRowsTest : public FormAdapterTest, public ::testing::WithParamInterface<Backend>
{
protected:
    static void SetUpTestSuite()
    {
        // Runs once per suite, so again for the suite of FormGridViewTest, which inherits it. The
        // base part comes first because it names the ODBC settings before the office starts.
        FormAdapterTest::SetUpTestSuite();
        s_pPostgres = std::make_unique<odbctest::PostgresServer>();
        s_pMaria = std::make_unique<odbctest::MariadbServer>();
        // A failure is kept as text instead of being asserted here, and SetUp turns it into the
        // failure of each test. An empty text means that the servers run.
        s_sError = odbctest::startServersForOdbc(*s_pPostgres, *s_pMaria);
        if (!std::filesystem::exists(SQLITE_ODBC_DRIVER))
            s_sError = "the SQLite ODBC driver is missing (install libsqliteodbc)";
        if (!s_sError.empty())
            return;
        // The settings are written once more now that the servers can be described. The driver
        // gets the name "SQLite3", which the SQLite case uses when it adds its data source.
        odbctest::OdbcConfig aConfig = odbctest::serverSources(s_pPostgres.get(), s_pMaria.get());
        aConfig.addDriver("SQLite3", SQLITE_ODBC_DRIVER);
        aConfig.writeForProcess();
    }
    static void TearDownTestSuite()
    {
        // The pointers are tested because the set-up may have ended before creating the servers.
        // They are stopped explicitly and released before the office, which the base class shuts
        // down last.
        if (s_pMaria)
            s_pMaria->stop();
        if (s_pPostgres)
            s_pPostgres->stop();
        s_pMaria.reset();
        s_pPostgres.reset();
        FormAdapterTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        // A failure here ends SetUp, and the test framework then skips the test body, so tests do
        // not run against servers that are not there.
        ASSERT_EQ(s_sError, "") << "the servers could not start";
        FormAdapterTest::SetUp();
        std::string aOut;
        switch (GetParam())
        {
        case Backend::DBASE:
            writeFruitDbf({{1, "pear"}, {2, "apple"}, {3, "plum"}});
            m_aSettings.URL = u"qdbc:dbase:" + quortest::fileUrlOf(m_sDir);
            break;
        case Backend::SQLITE_ODBC:
        {
            ASSERT_EQ(quortest::run({SQLITE, m_sDir + "/data.db", FRUIT_SQL}), 0)
                << "install sqlite3";
            // Each test has its own file and its own data source name, for example "fruit7" for
            // the seventh case, so a name does not refer to the database of an earlier test.
            const std::string aDsn = "fruit" + std::to_string(s_nCase);
            odbctest::OdbcConfig aConfig;
            aConfig.addSource(aDsn, "SQLite3", {{"Database", m_sDir + "/data.db"}});
            aConfig.writeForProcess();
            m_aSettings.URL = ou("qdbc:odbc:" + aDsn);
            break;
        }
        case Backend::MARIADB:
            // The server and its table outlive the test, so the table is dropped before it is
            // created again with the original three rows.
            ASSERT_TRUE(
                s_pMaria->sql(std::string("DROP TABLE IF EXISTS fruit;") + FRUIT_SQL, &aOut))
                << aOut;
            m_aSettings.URL = u"qdbc:odbc:qmaria";
            break;
        case Backend::POSTGRESQL:
            ASSERT_TRUE(s_pPostgres->psql(
                "quordb", std::string("DROP TABLE IF EXISTS fruit;") + FRUIT_SQL, &aOut))
                << aOut;
            m_aSettings.URL = u"qdbc:odbc:qpg";
            break;
        }
        // Only the two servers want a login. For the file databases the user stays empty and so
        // does the password, which makes formOn() leave the property unset.
        if (GetParam() == Backend::MARIADB || GetParam() == Backend::POSTGRESQL)
        {
            m_aSettings.User = ou(odbctest::testUser());
            m_sPassword = odbctest::testPassword();
        }
    }

    /** The table as the database's own client reads it, by ID: "ID|NAME". */
    Strings readByClient()
    {
        // Reading with a foreign client shows what was really written, not what the row set still
        // holds in memory. The result is ordered by ID and shaped like "2|kiwi" for all four, so
        // the tests need one expectation.
        std::string aOut;
        switch (GetParam())
        {
        case Backend::DBASE:
            // The records of a dBASE file have no sort order of their own and there is no query
            // here, so the script sorts by ID. '%d' prints the number without decimals.
            EXPECT_EQ(quortest::run({PYTHON, "-c",
                                     "import dbfread, sys\n"
                                     "for r in sorted(dbfread.DBF(sys.argv[1]), key=lambda r: "
                                     "r['ID']): print('%d|%s' % (r['ID'], r['NAME']))\n",
                                     m_sDir + "/fruit.dbf"},
                                    &aOut),
                      0)
                << "install python3-dbfread: " << aOut;
            break;
        case Backend::SQLITE_ODBC:
            EXPECT_EQ(quortest::run({SQLITE, m_sDir + "/data.db",
                                     "SELECT ID || '|' || NAME FROM fruit ORDER BY ID"},
                                    &aOut),
                      0)
                << aOut;
            break;
        case Backend::MARIADB:
            // CONCAT rather than || as for SQLite, because by default MariaDB takes || for a
            // logical or.
            EXPECT_TRUE(s_pMaria->sql("SELECT CONCAT(ID, '|', NAME) FROM fruit ORDER BY ID", &aOut))
                << aOut;
            break;
        case Backend::POSTGRESQL:
            // Two plain columns: the bar between them has to come from the output of psql, which
            // separates columns that way in its unaligned format.
            EXPECT_TRUE(
                s_pPostgres->psql("quordb", "SELECT id, name FROM fruit ORDER BY id", &aOut))
                << aOut;
            break;
        }
        return lines(aOut);
    }

    dataaccess::DataSourceSettings m_aSettings;
    std::string m_sPassword;
    static inline std::unique_ptr<odbctest::PostgresServer> s_pPostgres;
    static inline std::unique_ptr<odbctest::MariadbServer> s_pMaria;
    static inline std::string s_sError;
};

TEST_P(FormAdapterRowsTest, MovesEditsAndSavesRowsTheDatabasesClientReads)
{
    rtl::Reference<TestForm> xForm = formOn(m_aSettings, m_sPassword);
    rtl::Reference<QbaXFormAdapter> xAdapter = makeAdapter();
    rtl::Reference<Listener> xListener = new Listener;
    xAdapter->addRowSetListener(xListener.get());
    xAdapter->addLoadListener(xListener.get());
    // Loaded before attaching, so the form's own event passes unheard and the single "loaded"
    // expected next comes from the attachment.
    xForm->load();
    xAdapter->AttachForm(xForm.get());
    ASSERT_EQ(joined(xListener->m_aHeard), "loaded");

    // Moves through the adapter are the form's, heard from the adapter.
    ASSERT_TRUE(xAdapter->next());
    EXPECT_EQ(xAdapter->getInt(1), 1);
    EXPECT_EQ(xAdapter->getString(2), u"pear");
    EXPECT_FALSE(xAdapter->wasNull());
    EXPECT_TRUE(xAdapter->isFirst());
    ASSERT_TRUE(xAdapter->absolute(2));
    EXPECT_EQ(xAdapter->getRow(), 2);
    // Read from the form itself, so this proves that the adapter moved the form's cursor and not
    // one of its own.
    EXPECT_EQ(xForm->getString(2), u"apple");
    EXPECT_EQ(joined(xListener->m_aHeard), "loaded,cursorMoved,cursorMoved");

    // Edited and saved through the adapter.
    xAdapter->updateString(2, u"kiwi");
    xAdapter->updateRow();
    // Checked in the database right after updateRow(), while the form is still open: the change
    // has been written and is not waiting for the form to close.
    EXPECT_EQ(readByClient(), (Strings{"1|pear", "2|kiwi", "3|plum"}));
    // Values set now belong to a new row and not to row 2. insertRow() stores them, and
    // moveToCurrentRow() leaves the insert row, after which the form can move among its existing
    // rows again.
    xAdapter->moveToInsertRow();
    EXPECT_EQ(xAdapter->getPropertyValue(u"IsNew").get<bool>(), true);
    xAdapter->updateInt(1, 4);
    xAdapter->updateString(2, u"fig");
    xAdapter->insertRow();
    xAdapter->moveToCurrentRow();
    EXPECT_EQ(readByClient(), (Strings{"1|pear", "2|kiwi", "3|plum", "4|fig"}));
    // The first row is 1, pear, the one missing from the next reading. The other three must be
    // untouched.
    ASSERT_TRUE(xAdapter->first());
    xAdapter->deleteRow();
    EXPECT_EQ(readByClient(), (Strings{"2|kiwi", "3|plum", "4|fig"}));
    EXPECT_TRUE(xListener->allFrom(identity(*xAdapter)));
    // Searched for, because the exact number and order of the events during edits, inserts and
    // deletes is not laid down here.
    EXPECT_NE(joined(xListener->m_aHeard).find("rowChanged"), std::string::npos)
        << joined(xListener->m_aHeard);

    // A cursor of its own over the form's rows moves without moving the form (after the
    // writes a server may give the rows in another order).
    ASSERT_TRUE(xAdapter->first());
    // Remembered instead of written into the test, since it depends on the order in which the
    // database returned the rows.
    const OUString sFirst = xAdapter->getString(2);
    const orv::Reference<qdbc::XResultSet> xCursor = xAdapter->createResultSet();
    ASSERT_TRUE(xCursor.is());
    const orv::Reference<qdbc::XRow> xCursorRow(xCursor, orv::QUERY_THROW);
    // A set makes the comparison independent of the row order. The loop runs the second cursor
    // past its end, and the form must still stand on row 1 with the same name.
    std::set<std::string> aNames;
    while (xCursor->next())
        aNames.insert(utf8(xCursorRow->getString(2)));
    EXPECT_EQ(aNames, (std::set<std::string>{"fig", "kiwi", "plum"}));
    EXPECT_EQ(xAdapter->getRow(), 1);
    EXPECT_EQ(xAdapter->getString(2), sFirst);

    // Let go of: the clients hear it unloaded, and the form's moves no longer reach them.
    xListener->m_aHeard.clear();
    xAdapter->AttachForm(orv::Reference<qdbc::XRowSet>());
    EXPECT_EQ(joined(xListener->m_aHeard), "unloaded");
    // The form itself goes on working after it was let go of. Its move leaves the list at
    // "unloaded", which shows that the multiplexer was taken away.
    ASSERT_TRUE(xForm->last());
    EXPECT_EQ(joined(xListener->m_aHeard), "unloaded");
    // Back to the answer of an adapter without a form, although the form still has rows.
    EXPECT_FALSE(xAdapter->next());
    xForm->unload();
}

INSTANTIATE_TEST_SUITE_P(Drivers, FormAdapterRowsTest,
                         ::testing::Values(Backend::DBASE, Backend::SQLITE_ODBC, Backend::MARIADB,
                                           Backend::POSTGRESQL),
                         [](const ::testing::TestParamInfo<Backend>& r)
                         { return std::string(nameOf(r.param)); });

// ---- the form grid view: a browser over a form attached from outside ----------------------

namespace frame = com::tav::quor::frame;
namespace util = com::tav::quor::util;
using dared::QbaExternalSourceBrowser;
using dared::QbaGridControl;

// Only Complete is filled in, so the browser has to recognise the command by the whole text. Mark
// stays empty, which makes a mark added on the way to the frame's provider visible.
util::URL slot(const char16_t* p)
{
    util::URL a;
    a.Complete = p;
    return a;
}

// A frame's dispatch provider: records what it is asked and, when set, asks the browser again
// while it answers.
class RecordingProvider : public cppo::WeakImplHelper<frame::XDispatchProvider>
{
public:
    orv::Reference<frame::XDispatch> queryDispatch(const util::URL& rURL, const OUString& rTarget,
                                                   sal_Int32 nFlags) override
    {
        // One string per request, in the form "command#mark target flags", so a single comparison
        // covers the parts the browser may have changed.
        m_aAsked.push_back(utf8(rURL.Complete) + "#" + utf8(rURL.Mark) + " " + utf8(rTarget) + " " +
                           std::to_string(nFlags));
        // Asks with the same arguments while the browser is still waiting for this answer. Without
        // a guard in the browser the two would call each other without end.
        if (m_xAskAgain.is())
            m_bInnerGotOne = m_xAskAgain->queryDispatch(rURL, rTarget, nFlags).is();
        return m_xAnswer;
    }
    orv::Sequence<orv::Reference<frame::XDispatch>>
    queryDispatches(const orv::Sequence<frame::DispatchDescriptor>&) override
    {
        return {};
    }
    Strings m_aAsked;
    orv::Reference<frame::XDispatchProvider> m_xAskAgain;
    orv::Reference<frame::XDispatch> m_xAnswer;
    bool m_bInnerGotOne = false;
};

class FormGridViewTest : public FormAdapterRowsTest
{
protected:
    void SetUp() override
    {
        FormAdapterRowsTest::SetUp();
        // The order is fixed by what each object needs: the window, then the frame around it, then
        // the browser, which gets the frame through its arguments before it is attached to it.
        m_pContainer = std::make_unique<WorkWindow>(nullptr);
        m_pContainer->SetPosSizePixel(Point(0, 0), Size(420, 300));
        m_pContainer->Show();
        m_xFrame = new quortest::TestFrame(m_pContainer.get());
        m_xBrowser = new QbaExternalSourceBrowser(s_xORB);
        orv::Sequence<orv::Any> aArgs{orv::Any(
            quortest::arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(m_xFrame.get()))))};
        m_xBrowser->initialize(aArgs);
        m_xBrowser->attachFrame(m_xFrame.get());
        // As the frame lays out its component window.
        m_xBrowser->getView()->SetPosSizePixel(Point(0, 0), Size(420, 300));
    }
    void TearDown() override
    {
        // Empty if a test disposed and cleared the browser itself. A browser that was disposed but
        // not cleared is disposed again here.
        if (m_xBrowser.is())
            m_xBrowser->dispose();
        m_xBrowser.clear();
        // The window goes after the browser, whose view lies in it, and the application state is
        // reset once windows and adapters are gone.
        m_pContainer.reset();
        FormAdapterRowsTest::TearDown();
        Application::ImplResetForTest();
    }

    void dispatch(const char16_t* pURL, const std::vector<beans::PropertyValue>& rArgs = {})
    {
        // Commands may leave work in the event queue, so it is emptied before returning and
        // callers can check the result at once. Tests that call the browser's own dispatch() skip
        // that step.
        m_xBrowser->dispatch(
            slot(pURL), orv::Sequence<beans::PropertyValue>(rArgs.data(), sal_Int32(rArgs.size())));
        while (Application::AnyPendingEvents())
            Application::Reschedule(true);
    }
    void addColumn(const char16_t* pField, std::vector<beans::PropertyValue> aMore = {})
    {
        // The unknown property is included on purpose: the column must be created with its field
        // and label even though the grid's column has no such property.
        orv::Sequence<beans::PropertyValue> aProperties{
            quortest::arg(u"DataField", orv::Any(OUString(pField))),
            quortest::arg(u"Label", orv::Any(OUString(pField))),
            quortest::arg(u"NoSuchProperty", orv::Any(sal_Int32(1)))};
        // aMore is taken by value so that the column properties can be added to the caller's
        // position and type arguments.
        aMore.push_back(quortest::arg(u"ColumnProperties", orv::Any(aProperties)));
        dispatch(u".orv:FormSlots/AddGridColumn", aMore);
    }
    /** The grid model's columns: "type:field". */
    Strings columns()
    {
        Strings a;
        // Read from the model rather than the window, so the columns can be checked before a form
        // is attached. An entry looks like "TextField:NAME".
        const rtl::Reference<FmGridModel>& xModel = m_xBrowser->getGridModel();
        for (sal_Int32 i = 0; i < xModel->getCount(); ++i)
        {
            orv::Reference<beans::XPropertySet> xColumn(xModel->getByIndex(i), orv::QUERY_THROW);
            a.push_back(utf8(xColumn->getPropertyValue(u"ColumnServiceName").get<OUString>()) +
                        ":" + utf8(xColumn->getPropertyValue(u"DataField").get<OUString>()));
        }
        return a;
    }
    void attach(const rtl::Reference<TestForm>& xForm)
    {
        dispatch(
            u".orv:FormSlots/AttachToForm",
            {quortest::arg(u"MasterForm", orv::Any(orv::Reference<qdbc::XRowSet>(xForm.get())))});
    }

    std::unique_ptr<WorkWindow> m_pContainer;
    rtl::Reference<quortest::TestFrame> m_xFrame;
    rtl::Reference<QbaExternalSourceBrowser> m_xBrowser;
};

// The columns another party adds, the form it attaches (its cursor left where it stood), and
// the browser's edits and sort through the adapter, read back by the database's own client.
TEST_P(FormGridViewTest, ShowsAnAttachedFormAndSavesAndSortsItsRows)
{
    rtl::Reference<TestForm> xForm = formOn(m_aSettings, m_sPassword);
    xForm->load();
    // Row 2 rather than the first, so that a browser which moved the cursor while attaching and
    // did not put it back would be noticed.
    ASSERT_TRUE(xForm->absolute(2));

    addColumn(u"NAME");
    // A position that is no 16-bit integer is ignored: the column goes first.
    addColumn(u"ID", {quortest::arg(u"ColumnPosition", orv::Any(sal_Int32(5)))});
    // The position is of the expected type but far past the end, so the column goes last. Step by
    // step the list is NAME, then ID and NAME, then ID, NAME and the second NAME with the type
    // asked for.
    addColumn(u"NAME", {quortest::arg(u"ColumnPosition", orv::Any(sal_Int16(99))),
                        quortest::arg(u"ColumnType", orv::Any(OUString(u"PatternField")))});
    EXPECT_EQ(columns(), (Strings{"TextField:ID", "TextField:NAME", "PatternField:NAME"}));

    attach(xForm);
    ASSERT_TRUE(m_xBrowser->getFormAdapter()->getAttachedForm() ==
                orv::Reference<qdbc::XRowSet>(xForm.get()));
    EXPECT_EQ(xForm->getRow(), 2) << "the form stays where it stood";
    EXPECT_EQ(utf8(xForm->getString(2)), "apple");
    QbaGridControl* pGrid = m_xBrowser->getGridWindow();
    ASSERT_NE(pGrid, nullptr);
    // Field positions count from 1 in the order of the table: column 0 shows ID, field 1, and
    // column 1 shows NAME, field 2. The columns were added before the form was there, so attaching
    // has to bind them.
    EXPECT_EQ(pGrid->GetColumn(0).FieldPos, 1);
    EXPECT_EQ(pGrid->GetColumn(1).FieldPos, 2);

    // Saved through the controller's row set, the adapter, into the form's database.
    const orv::Reference<qdbc::XRowSet>& xRows = m_xBrowser->rowSetRef();
    orv::Reference<qdbc::XRowUpdate>(xRows, orv::QUERY_THROW)->updateString(2, u"kiwi");
    m_xBrowser->dispatch(slot(u".orv:RecSave"), {});
    // Saving must both clear the modified state of the form and reach the file, which the
    // database's client then confirms.
    EXPECT_FALSE(xForm->isModified());
    EXPECT_EQ(readByClient(), (Strings{"1|pear", "2|kiwi", "3|plum"}));

    // Refreshed as a form is: reloaded, its load listeners told.
    rtl::Reference<Listener> xHeard = new Listener;
    m_xBrowser->getFormAdapter()->addLoadListener(xHeard.get());
    dispatch(u".orv:Refresh");
    // The two events of TestForm::reload(). A refresh that merely ran the command again would have
    // told load listeners nothing.
    EXPECT_EQ(joined(xHeard->m_aHeard), "reloading,reloaded");
    m_xBrowser->getFormAdapter()->removeLoadListener(xHeard.get());

    // An error the form reports through its listeners is shown in the error dialog.
    ModalScript::PushAnswer(RET_OK);
    qdb::SQLErrorEvent aError;
    aError.Source = xForm->self();
    qdbc::SQLException aReason;
    aReason.Message = u"The form could not move.";
    aReason.SQLState = u"HY000";
    aError.Reason <<= aReason;
    fire(xForm->m_aErrors, &qdb::XSQLErrorListener::errorOccurred, aError);
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(utf8(ModalScript::GetShown()[0].aKind), "ErrorBox");
    // Forgets the dialogs shown so far, so the next checks can count from zero.
    ModalScript::Reset();
    // While rows dropped on the grid are imported, the import tells its own errors.
    m_xBrowser->dropImportStarting();
    fire(xForm->m_aErrors, &qdb::XSQLErrorListener::errorOccurred, aError);
    EXPECT_TRUE(ModalScript::GetShown().empty());
    // Ends the suppression. The same error is fired a third time to show that the dialog comes
    // back and was not turned off for good.
    m_xBrowser->dropImportFinished();
    ModalScript::PushAnswer(RET_OK);
    fire(xForm->m_aErrors, &qdb::XSQLErrorListener::errorOccurred, aError);
    EXPECT_EQ(ModalScript::GetShown().size(), 1u);
    ModalScript::Reset();

    // Sorted by the grid's current column through the adapter's properties: the form's order.
    pGrid->GoToColumn(1);
    dispatch(u".orv:SortDown");
    EXPECT_EQ(utf8(xForm->getOrder()), "\"NAME\" DESC");
    ASSERT_TRUE(xForm->first());
    EXPECT_EQ(utf8(xForm->getString(2)), "plum");
    EXPECT_TRUE(ModalScript::GetShown().empty());

    // The grid shows the sorted rows under the columns added (looked at as a picture).
    const std::string sPng = m_sDir + "/formgridview.png";
    ASSERT_TRUE(RenderWindowToPNG(*m_pContainer, ou(sPng)));
    // The size rules out an empty or broken picture but says nothing about its content. That is
    // checked cell by cell below.
    EXPECT_GT(std::filesystem::file_size(sPng), 1000u);
    // Rows and columns count from 0. By name descending the rows are plum, pear and kiwi, so row 0
    // shows plum, and row 2 shows kiwi with its ID 2 in column 0 and its name again in column 2.
    EXPECT_EQ(utf8(pGrid->GetCellText(0, 1)), "plum");
    EXPECT_EQ(utf8(pGrid->GetCellText(2, 0)), "2");
    EXPECT_EQ(utf8(pGrid->GetCellText(2, 2)), "kiwi");

    // Cleared: the form let go of, no columns left.
    dispatch(u".orv:FormSlots/ClearView");
    EXPECT_FALSE(m_xBrowser->getFormAdapter()->getAttachedForm().is());
    EXPECT_TRUE(columns().empty());

    // The browser going leaves the other party's form open.
    attach(xForm);
    // Disposed here with the form still attached. The reference is cleared as well, so TearDown
    // finds no browser left to dispose.
    m_xBrowser->dispose();
    m_xBrowser.clear();
    // By name, descending: plum, pear, kiwi.
    ASSERT_TRUE(xForm->last());
    EXPECT_EQ(utf8(xForm->getString(2)), "kiwi");
    xForm->unload();
}

// Modify listeners hear each change of a cell's text with the browser as source, and that it
// goes when it is disposed.
class ModifyRecorder : public cppo::WeakImplHelper<util::XModifyListener>
{
public:
    void modified(const lang::EventObject& rEvent) override { m_aHeard.push_back(rEvent.Source); }
    void disposing(const lang::EventObject& rEvent) override { m_aGone.push_back(rEvent.Source); }
    // Changes and the end are kept in separate lists, so a listener that was told of the end only
    // cannot pass for one that heard a change.
    std::vector<orv::Reference<orv::XInterface>> m_aHeard;
    std::vector<orv::Reference<orv::XInterface>> m_aGone;
};

TEST_P(FormGridViewTest, ModifyListenersHearTheGridsChangesAndItsEnd)
{
    rtl::Reference<ModifyRecorder> xRecorder = new ModifyRecorder;
    rtl::Reference<ModifyRecorder> xRemoved = new ModifyRecorder;
    m_xBrowser->addModifyListener(xRecorder.get());
    m_xBrowser->addModifyListener(xRemoved.get());
    // Added and taken away again before the first change, so both of its lists must stay empty,
    // including the one filled by the browser's disposal.
    m_xBrowser->removeModifyListener(xRemoved.get());
    // Called directly, in place of typing into a cell. It has to do both things checked below:
    // tell the listeners and mark the record as modified.
    m_xBrowser->modified();
    const orv::Reference<orv::XInterface> xSelf(
        static_cast<frame::XDispatchProvider*>(m_xBrowser.get()), orv::QUERY);
    ASSERT_EQ(xRecorder->m_aHeard.size(), 1u);
    EXPECT_TRUE(xRecorder->m_aHeard[0] == xSelf);
    EXPECT_TRUE(m_xBrowser->isRecordModified());
    m_xBrowser->dispose();
    ASSERT_EQ(xRecorder->m_aGone.size(), 1u);
    EXPECT_TRUE(xRecorder->m_aGone[0] == xSelf);
    EXPECT_TRUE(xRemoved->m_aHeard.empty() && xRemoved->m_aGone.empty());
}

// The form's cursor goes back to the insert row or before the first row after attaching; a
// form that is disposed leaves the grid without columns and the adapter detached.
TEST_P(FormGridViewTest, TheFormsCursorIsKeptAndItsDisposalClearsTheGrid)
{
    rtl::Reference<TestForm> xForm = formOn(m_aSettings, m_sPassword);
    xForm->load();
    addColumn(u"NAME");
    // Standing on the insert row is a position without a row number, so the browser cannot restore
    // it by moving to a row; the form must still report a new row after attaching.
    xForm->moveToInsertRow();
    attach(xForm);
    EXPECT_TRUE(xForm->isNew());

    // Leaves the insert row first, then goes before the first row, the other position without a
    // row number. The same form is attached a second time.
    xForm->moveToCurrentRow();
    xForm->beforeFirst();
    attach(xForm);
    EXPECT_TRUE(xForm->isBeforeFirst());

    // Not a row set: nothing happens.
    dispatch(u".orv:FormSlots/AttachToForm",
             {quortest::arg(u"MasterForm",
                            orv::Any(orv::Reference<beans::XPropertySet>(new NoComponent)))});
    // The object given was no row set, so the form attached before has to stay rather than be let
    // go of.
    EXPECT_TRUE(m_xBrowser->getFormAdapter()->getAttachedForm().is());

    // A form going tells all its listeners, its load listeners too.
    xForm->m_aLoad.disposeAndClear(xForm->event());
    // TestForm::dispose() tells only its event listeners, hence the load listeners were told just
    // before. Unlike the bare adapter in the earlier test, the browser also detaches the form and
    // removes the columns.
    xForm->dispose();
    EXPECT_FALSE(m_xBrowser->getFormAdapter()->getAttachedForm().is());
    EXPECT_TRUE(columns().empty());
}

// The grid is a component of the form the browser shows, under the module's name for it; the
// form unloading takes the composer with it.
TEST_P(FormGridViewTest, TheGridIsAComponentOfTheFormAndItsUnloadEndsTheComposer)
{
    const rtl::Reference<FmGridModel>& xModel = m_xBrowser->getGridModel();
    QbaXFormAdapter& rAdapter = *m_xBrowser->getFormAdapter();
    // The grid is there before a form is attached, so it belongs to the adapter and not to the
    // form behind it.
    EXPECT_EQ(rAdapter.getCount(), 1);
    EXPECT_TRUE(rAdapter.hasByName(u"Grid"));
    const orv::Reference<orv::XInterface> xChild(rAdapter.getByName(u"Grid"), orv::QUERY);
    EXPECT_TRUE(xChild ==
                orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(xModel.get())));
    EXPECT_EQ(utf8(xModel->getPropertyValue(u"Name").get<OUString>()), "Grid");
    EXPECT_TRUE(xModel->getParent() == identity(rAdapter));
    // Comparing two Any values compares their types as well, so the border has to be a 16-bit
    // integer with the value 2.
    EXPECT_EQ(xModel->getPropertyValue(u"Border"), orv::Any(sal_Int16(2)));

    rtl::Reference<TestForm> xForm = formOn(m_aSettings, m_sPassword);
    xForm->load();
    addColumn(u"NAME");
    attach(xForm);
    ASSERT_TRUE(m_xBrowser->getQueryComposer().is());
    // Fired by hand, without unloading: the rows are still open, so it must be the event that
    // makes the browser drop its composer. The real unload follows after the check.
    fire(xForm->m_aLoad, &form::XLoadListener::unloaded, xForm->event());
    EXPECT_FALSE(m_xBrowser->getQueryComposer().is());
    xForm->unload();
}

// Hears the form's activation: "activated", "deactivated", each with the browser as source.
class ActivationRecorder : public cppo::WeakImplHelper<form::XFormControllerListener>
{
public:
    explicit ActivationRecorder(orv::Reference<orv::XInterface> xSource)
        : m_xSource(std::move(xSource))
    {
    }
    void formActivated(const lang::EventObject& e) override { heard("activated", e); }
    void formDeactivated(const lang::EventObject& e) override { heard("deactivated", e); }
    void disposing(const lang::EventObject&) override { m_aHeard.push_back("disposing"); }
    Strings m_aHeard;

private:
    void heard(const char* pWhat, const lang::EventObject& e)
    {
        // The source becomes part of the entry: an event from elsewhere reads "activated from
        // another", so comparing the joined list also checks where the events came from.
        m_aHeard.push_back(e.Source == m_xSource ? pWhat : std::string(pWhat) + " from another");
    }
    orv::Reference<orv::XInterface> m_xSource;
};

// The browser is its form's controller: the grid is its one control, the form its model; the
// focus entering the grid activates the form, leaving the grid deactivates it and hands the
// edited text to the row.
TEST_P(FormGridViewTest, TheBrowserControlsTheFormWhileTheFocusIsInTheGrid)
{
    const orv::Reference<orv::XInterface> xBrowser(
        static_cast<cppo::OWeakObject*>(m_xBrowser.get()));
    const orv::Reference<form::XFormController> xController(xBrowser, orv::QUERY);
    ASSERT_TRUE(xController.is());
    EXPECT_TRUE(orv::Reference<orv::XInterface>(xController, orv::QUERY) == xBrowser);
    EXPECT_TRUE(orv::Reference<awt::XTabController>(xBrowser, orv::QUERY).is());
    // The model is reached through the adapter, so it is there and stays the same while no form is
    // attached.
    EXPECT_TRUE(xController->getModel() ==
                orv::Reference<awt::XTabControllerModel>(identity(*m_xBrowser->getFormAdapter()),
                                                         orv::QUERY));
    const orv::Reference<awt::XControl> xGrid(m_xBrowser->getBrowserView()->getGridControl().get());
    EXPECT_TRUE(xController->getCurrentControl() == xGrid);
    ASSERT_EQ(xController->getControls().getLength(), 1);
    EXPECT_TRUE(xController->getControls()[0] == xGrid);
    // The view's controls: the grid, under the name its form knows it by.
    const orv::Reference<awt::XControlContainer> xContainer = xController->getContainer();
    ASSERT_TRUE(xContainer.is());
    // "Grid" is the name under which the adapter keeps the grid's model as its child, so the
    // control and its model can be matched by name.
    EXPECT_TRUE(xContainer->getControl(u"Grid") == xGrid);
    EXPECT_EQ(xContainer->getControls().getLength(), 1);

    rtl::Reference<TestForm> xForm = formOn(m_aSettings, m_sPassword);
    xForm->load();
    // On pear, an existing row, so the text typed later changes a row instead of starting a new
    // one.
    ASSERT_TRUE(xForm->first());
    addColumn(u"NAME");
    attach(xForm);
    rtl::Reference<ActivationRecorder> xHeard = new ActivationRecorder(xBrowser);
    xController->addActivateListener(xHeard.get());
    QbaGridControl* pGrid = m_xBrowser->getGridWindow();
    ASSERT_NE(pGrid, nullptr);
    // A second window is needed for the focus to go to. It is a child of the container and is
    // therefore destroyed before the container is.
    std::unique_ptr<Window> pOther(new Window(m_pContainer.get()));
    pOther->Show();
    pGrid->GrabFocus();
    EXPECT_EQ(joined(xHeard->m_aHeard), "activated");
    // Allows updating, as the text is to be edited in a cell of an existing row.
    pGrid->SetOptions(DBGRID_UPDATE);
    ASSERT_TRUE(pGrid->ActivateCell());
    pGrid->SetEditText(u"kiwi");
    // Moving the focus is the only trigger: nothing saves or leaves the cell explicitly. The
    // browser has to report the deactivation and pass "kiwi" on to the row.
    pOther->GrabFocus();
    EXPECT_EQ(joined(xHeard->m_aHeard), "activated,deactivated");
    // The text has reached the form's row but has not been written to the database, so the row
    // counts as modified.
    EXPECT_TRUE(xForm->isModified()) << "the edited text did not reach the row";
    EXPECT_EQ(utf8(xForm->getString(2)), "kiwi");

    // After the removal the grid gets the focus again. The form is activated once more, but the
    // recorded list must not grow.
    xController->removeActivateListener(xHeard.get());
    pGrid->GrabFocus();
    EXPECT_EQ(joined(xHeard->m_aHeard), "activated,deactivated");
    pGrid->DeactivateCell(false);
    // Drops the edit that was never saved, so the form is unloaded without a pending change.
    xForm->cancelRowUpdates();
    pOther.reset();
    xForm->unload();
}

// The record commands come from the frame's provider, marked for the form grid view and
// searched in the parent frame; a provider asking again gets nothing; none there: the base's.
TEST_P(FormGridViewTest, RecordCommandsAreTheFramesAndANestedRequestGetsNothing)
{
    rtl::Reference<RecordingProvider> xProvider = new RecordingProvider;
    xProvider->m_xAskAgain = m_xBrowser.get();
    m_xFrame->m_xDispatchProvider = xProvider.get();
    const orv::Reference<frame::XDispatchProvider> xBrowser(m_xBrowser.get());

    // The provider has no answer set, so the result is empty. The point is how the request reaches
    // it and what its nested request gets.
    EXPECT_FALSE(xBrowser->queryDispatch(slot(u".orv:FormSlots/moveToNext"), u"_self", 0).is());
    // Asked with flags 0 and no mark, the provider receives flags 1 and the mark DB/FormGridView.
    // A single entry also shows that the nested request was not sent back to the provider.
    EXPECT_EQ(xProvider->m_aAsked, Strings{".orv:FormSlots/moveToNext#DB/FormGridView _self 1"});
    EXPECT_FALSE(xProvider->m_bInnerGotOne);

    // Ends the nested asking and also the reference from the provider to the browser, which would
    // otherwise keep each other alive through the frame.
    xProvider->m_xAskAgain.clear();
    // The browser's own commands are answered by the browser itself. The provider must not see
    // them, which the unchanged number of requests below confirms.
    for (const char16_t* p : {u".orv:FormSlots/AttachToForm", u".orv:FormSlots/AddGridColumn",
                              u".orv:FormSlots/ClearView"})
        EXPECT_TRUE(xBrowser->queryDispatch(slot(p), OUString(), 0) ==
                    orv::Reference<frame::XDispatch>(m_xBrowser.get()))
            << utf8(p);
    // An own command of the base is the base's.
    EXPECT_TRUE(xBrowser->queryDispatch(slot(u".orv:Refresh"), OUString(), 0).is());
    EXPECT_EQ(xProvider->m_aAsked.size(), 1u);

    orv::Reference<lang::XServiceInfo> xInfo(xBrowser, orv::QUERY_THROW);
    EXPECT_EQ(utf8(xInfo->getImplementationName()), "org.lumivex.comp.vov.OFormGridView");
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.qdb.FormGridView"));
}

// The grid view runs over the two file databases. The fixture still inherits the set-up that
// starts both servers, so these tests fail as well if a server cannot start.
INSTANTIATE_TEST_SUITE_P(Drivers, FormGridViewTest,
                         ::testing::Values(Backend::DBASE, Backend::SQLITE_ODBC),
                         [](const ::testing::TestParamInfo<Backend>& r)
                         { return std::string(nameOf(r.param)); });

} // namespace formadaptertest
} // namespace
