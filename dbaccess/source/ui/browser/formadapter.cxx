// The form adapter: forwarding to the attached form, the multiplexers' registrations with it,
// and the children and name the adapter keeps itself.
#include <browser/formadapter.hxx>

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <comphelper/enumhelper.hxx>
#include <comphelper/stringconversion.hxx>
#include <cppo/typeprovider.hxx>

#include <algorithm>

namespace dared
{

using rtl::OUString;

namespace
{

// Presents one row set whose real work is done by whichever form is attached, so users of the
// adapter keep their object and listeners while the form behind it changes. Calls are forwarded to
// the attached form; events return through multiplexers, which sit on the form only while they
// hold listeners. The children, their names, the parent and the adapter's own "Name" live here
// instead of in the form. AttachForm moves the registrations from one form to the next, and
// dispose gives them up. m_aMutex guards this state, and calls to the form, the children and the
// listeners are made after it is released.
constexpr char16_t PROPERTY_NAME[] = u"Name";

/** Registers (bConnect) or deregisters the multiplexer with the form's I while it holds
    listeners; a form without I is left alone. */
template <class I, class L>
void switchPlain(const orv::Reference<qdbc::XRowSet>& xForm, OQbaPlainMultiplexer<L>& rMultiplexer,
                 void (I::*pAdd)(const orv::Reference<L>&),
                 void (I::*pRemove)(const orv::Reference<L>&), bool bConnect)
{
    // An empty multiplexer was not registered with the form, so there is nothing to switch. This
    // ties the call to the listener count: connecting and disconnecting must both run while the
    // multiplexer still holds its listeners, or a registration would be left behind on the form.
    if (rMultiplexer.getLength() == 0)
        return;
    // The form is asked for the interface at run time, because a row set need not support loading,
    // submitting or resetting. Both directions make the same query, so what was skipped on
    // connecting is skipped on disconnecting too.
    const orv::Reference<I> xBroadcaster(xForm, orv::QUERY);
    if (xBroadcaster.is())
        (xBroadcaster.get()->*(bConnect ? pAdd : pRemove))(static_cast<L*>(&rMultiplexer));
}

/** The same for a keyed multiplexer: under the empty name, which stands for all properties. */
template <class L>
void switchKeyed(const orv::Reference<qdbc::XRowSet>& xForm, OQbaKeyedMultiplexer<L>& rMultiplexer,
                 void (beans::XPropertySet::*pAdd)(const OUString&, const orv::Reference<L>&),
                 void (beans::XPropertySet::*pRemove)(const OUString&, const orv::Reference<L>&),
                 bool bConnect)
{
    // The count runs over the listeners of all property names, because the multiplexer has a
    // single registration with the form, whatever names its listeners asked for.
    if (rMultiplexer.getOverallLen() == 0)
        return;
    const orv::Reference<beans::XPropertySet> xSet(xForm, orv::QUERY);
    if (xSet.is())
        (xSet.get()->*(bConnect ? pAdd : pRemove))(OUString(), static_cast<L*>(&rMultiplexer));
}

// A form that does not offer XLoadable counts as not loaded, so AttachForm sends no load events on
// its behalf.
bool isLoadedForm(const orv::Reference<qdbc::XRowSet>& xForm)
{
    const orv::Reference<form::XLoadable> xLoadable(xForm, orv::QUERY);
    return xLoadable.is() && xLoadable->isLoaded();
}

// Returned and not thrown, so that the call site reads "throw illegalArgument()" and the compiler
// sees that the path ends there. The two helpers below follow the same pattern.
lang::IllegalArgumentException illegalArgument()
{
    return lang::IllegalArgumentException(OUString(), orv::Reference<orv::XInterface>(), 0);
}

lang::IndexOutOfBoundsException indexOutOfBounds()
{
    return lang::IndexOutOfBoundsException(OUString(), orv::Reference<orv::XInterface>());
}

container::NoSuchElementException noSuchElement()
{
    return container::NoSuchElementException(OUString(), orv::Reference<orv::XInterface>());
}

} // namespace

// The listener containers are all given the adapter's m_aMutex. Counting listeners and reading
// m_xMainForm can therefore happen as one step in the add and remove methods. The multiplexers
// also receive the adapter itself.
QbaXFormAdapter::QbaXFormAdapter()
    : m_aLoadListeners(*this, m_aMutex), m_aRowSetListeners(*this, m_aMutex),
      m_aRowSetApproveListeners(*this, m_aMutex), m_aErrorListeners(*this, m_aMutex),
      m_aParameterListeners(*this, m_aMutex), m_aSubmitListeners(*this, m_aMutex),
      m_aResetListeners(*this, m_aMutex), m_aPropertyChangeListeners(*this, m_aMutex),
      m_aVetoablePropertyChangeListeners(*this, m_aMutex),
      m_aPropertiesChangeListeners(*this, m_aMutex), m_aDisposeListeners(m_aMutex),
      m_aContainerListeners(m_aMutex)
{
}

QbaXFormAdapter::~QbaXFormAdapter() = default;

// The cast picks one base, since the adapter inherits XInterface along several paths and a plain
// conversion would be ambiguous. Events use this reference as their source, so listeners see the
// adapter as the sender and not the form behind it.
orv::Reference<orv::XInterface> QbaXFormAdapter::self()
{
    return *static_cast<cppo::OWeakObject*>(this);
}

// Hands out a counted reference taken under the lock. The caller can then call the form without
// holding m_aMutex, and the form stays alive for that call even if another thread attaches a
// different one meanwhile.
orv::Reference<qdbc::XRowSet> QbaXFormAdapter::getAttachedForm() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xMainForm;
}

// -1 means that the handle of "Name" has not been learned yet; getPropertySetInfo is where it gets
// filled in.
sal_Int32 QbaXFormAdapter::nameHandle() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_nNamePropHandle;
}

// ---- XInterface, XTypeProvider

orv::Any QbaXFormAdapter::queryInterface(const orv::Type& rType)
{
    // The interfaces are spread over three helper bases, each knowing only its own. They are asked
    // in turn and the first answer wins, so an interface added to any of them is found without a
    // change here.
    orv::Any aRet = QbaXFormAdapter_Base1::queryInterface(rType);
    if (!aRet.hasValue())
        aRet = QbaXFormAdapter_Base2::queryInterface(rType);
    if (!aRet.hasValue())
        aRet = QbaXFormAdapter_Base3::queryInterface(rType);
    return aRet;
}

orv::Sequence<orv::Type> QbaXFormAdapter::getTypes()
{
    // The type list joins those of the same three bases that queryInterface searches, so what is
    // announced matches what can be queried.
    return cppo::OTypeCollection(QbaXFormAdapter_Base1::getTypes(),
                                 QbaXFormAdapter_Base2::getTypes(),
                                 QbaXFormAdapter_Base3::getTypes())
        .getTypes();
}

orv::Sequence<sal_Int8> QbaXFormAdapter::getImplementationId()
{
    // A function-local static is built once, on first use, so every adapter in the process returns
    // the same id.
    static const cppo::OImplementationId s_aId;
    return s_aId.getImplementationId();
}

// ---- attaching a form

void QbaXFormAdapter::AttachForm(const orv::Reference<qdbc::XRowSet>& xNewMaster)
{
    // Attaching the form that is already attached ends here, without new registrations and without
    // load events. An empty reference is accepted too and detaches the current form.
    orv::Reference<qdbc::XRowSet> xOld = getAttachedForm();
    if (xOld == xNewMaster)
        return;
    {
        osl::MutexGuard aGuard(m_aMutex);
        // The old form is read again under the same lock that stores the new one. The first read
        // was made in a separate lock, so another thread may have changed the form since; the form
        // to be left must be exactly the one replaced here.
        xOld = m_xMainForm;
        m_xMainForm = xNewMaster;
    }
    if (xOld.is())
    {
        // The registrations go first, so that the old form's later events no longer reach the
        // adapter's listeners. The "unloaded" that follows comes from the adapter itself.
        StopListening(xOld);
        // To the adapter's listeners, a change of form looks like one form unloading and another
        // loading. The event is sent only if the old form was loaded: going from a loaded form to
        // an unloaded one gives "unloaded" alone, the reverse gives "loaded" alone.
        if (isLoadedForm(xOld))
            notifyLoadListeners(&form::XLoadListener::unloaded);
    }
    if (!xNewMaster.is())
        return;
    // Listening starts before the loaded state is examined, so a form that is still unloaded at
    // this point can report its own loading through the load multiplexer later.
    StartListening(xNewMaster);
    if (isLoadedForm(xNewMaster))
        notifyLoadListeners(&form::XLoadListener::loaded);
}

// Serves only the load events the adapter makes up itself in AttachForm. Ordinary load events come
// from the form through m_aLoadListeners. The method pointer selects which XLoadListener call is
// made.
void QbaXFormAdapter::notifyLoadListeners(
    void (form::XLoadListener::*pMethod)(const lang::EventObject&))
{
    notifyListeners<form::XLoadListener>(m_aLoadListeners, pMethod, lang::EventObject(self()));
}

// Has to mirror StopListening entry by entry: a multiplexer connected here but not disconnected
// there would go on receiving events from a form that is no longer attached. Multiplexers without
// listeners are passed over and join later, when addMultiplexed or addKeyed sees the first
// listener arrive.
void QbaXFormAdapter::StartListening(const orv::Reference<qdbc::XRowSet>& xForm)
{
    switchPlain(xForm, m_aLoadListeners, &form::XLoadable::addLoadListener,
                &form::XLoadable::removeLoadListener, true);
    switchPlain(xForm, m_aRowSetListeners, &qdbc::XRowSet::addRowSetListener,
                &qdbc::XRowSet::removeRowSetListener, true);
    switchPlain(xForm, m_aRowSetApproveListeners,
                &qdb::XRowSetApproveBroadcaster::addRowSetApproveListener,
                &qdb::XRowSetApproveBroadcaster::removeRowSetApproveListener, true);
    switchPlain(xForm, m_aErrorListeners, &qdb::XSQLErrorBroadcaster::addSQLErrorListener,
                &qdb::XSQLErrorBroadcaster::removeSQLErrorListener, true);
    switchPlain(xForm, m_aSubmitListeners, &form::XSubmit::addSubmitListener,
                &form::XSubmit::removeSubmitListener, true);
    switchPlain(xForm, m_aResetListeners, &form::XReset::addResetListener,
                &form::XReset::removeResetListener, true);
    switchPlain(xForm, m_aParameterListeners,
                &form::XDatabaseParameterBroadcaster::addParameterListener,
                &form::XDatabaseParameterBroadcaster::removeParameterListener, true);
    switchKeyed(xForm, m_aPropertyChangeListeners, &beans::XPropertySet::addPropertyChangeListener,
                &beans::XPropertySet::removePropertyChangeListener, true);
    switchKeyed(xForm, m_aVetoablePropertyChangeListeners,
                &beans::XPropertySet::addVetoableChangeListener,
                &beans::XPropertySet::removeVetoableChangeListener, true);
    // Handled apart from the others because the add method takes a sequence of names before the
    // listener, a signature that neither switchPlain nor switchKeyed can call.
    if (m_aPropertiesChangeListeners.getLength() > 0)
        if (const orv::Reference<beans::XMultiPropertySet> xSet(xForm, orv::QUERY); xSet.is())
            xSet->addPropertiesChangeListener(orv::Sequence<OUString>{OUString()},
                                              &m_aPropertiesChangeListeners);
    // Made whether or not anybody listens to the adapter, because the adapter itself must learn in
    // disposing() that the form is going. The cast selects one of the adapter's listener bases as
    // the path to XEventListener.
    if (const orv::Reference<lang::XComponent> xComponent(xForm, orv::QUERY); xComponent.is())
        xComponent->addEventListener(static_cast<beans::XPropertyChangeListener*>(this));
}

// Takes the form as a parameter and does not read m_xMainForm, because AttachForm has already
// stored the new form when it calls this for the old one. It must run before any multiplexer is
// emptied, since empty ones are skipped.
void QbaXFormAdapter::StopListening(const orv::Reference<qdbc::XRowSet>& xForm)
{
    switchPlain(xForm, m_aLoadListeners, &form::XLoadable::addLoadListener,
                &form::XLoadable::removeLoadListener, false);
    switchPlain(xForm, m_aRowSetListeners, &qdbc::XRowSet::addRowSetListener,
                &qdbc::XRowSet::removeRowSetListener, false);
    switchPlain(xForm, m_aRowSetApproveListeners,
                &qdb::XRowSetApproveBroadcaster::addRowSetApproveListener,
                &qdb::XRowSetApproveBroadcaster::removeRowSetApproveListener, false);
    switchPlain(xForm, m_aErrorListeners, &qdb::XSQLErrorBroadcaster::addSQLErrorListener,
                &qdb::XSQLErrorBroadcaster::removeSQLErrorListener, false);
    switchPlain(xForm, m_aSubmitListeners, &form::XSubmit::addSubmitListener,
                &form::XSubmit::removeSubmitListener, false);
    switchPlain(xForm, m_aResetListeners, &form::XReset::addResetListener,
                &form::XReset::removeResetListener, false);
    switchPlain(xForm, m_aParameterListeners,
                &form::XDatabaseParameterBroadcaster::addParameterListener,
                &form::XDatabaseParameterBroadcaster::removeParameterListener, false);
    switchKeyed(xForm, m_aPropertyChangeListeners, &beans::XPropertySet::addPropertyChangeListener,
                &beans::XPropertySet::removePropertyChangeListener, false);
    switchKeyed(xForm, m_aVetoablePropertyChangeListeners,
                &beans::XPropertySet::addVetoableChangeListener,
                &beans::XPropertySet::removeVetoableChangeListener, false);
    if (m_aPropertiesChangeListeners.getLength() > 0)
        if (const orv::Reference<beans::XMultiPropertySet> xSet(xForm, orv::QUERY); xSet.is())
            xSet->removePropertiesChangeListener(&m_aPropertiesChangeListeners);
    // Undoes the unconditional registration from StartListening, with the same cast. Otherwise a
    // form left long ago could still call disposing() on the adapter.
    if (const orv::Reference<lang::XComponent> xComponent(xForm, orv::QUERY); xComponent.is())
        xComponent->removeEventListener(static_cast<beans::XPropertyChangeListener*>(this));
}

// ---- listener registration

template <class I, class L>
void QbaXFormAdapter::addMultiplexed(OQbaPlainMultiplexer<L>& rMultiplexer,
                                     const orv::Reference<L>& xListener,
                                     void (I::*pAdd)(const orv::Reference<L>&))
{
    orv::Reference<qdbc::XRowSet> xForm;
    {
        osl::MutexGuard aGuard(m_aMutex);
        // addInterface returns the new number of listeners, and only the step from none to one
        // registers the multiplexer. The first listener gives 1 and goes on to the form; a second
        // gives 2 and returns, because the one registration already serves both.
        if (rMultiplexer.addInterface(xListener) != 1)
            return;
        // The form is picked up in the same lock as the count but called after the lock is
        // released, so a form that calls back into the adapter does not do so while m_aMutex is
        // held.
        xForm = m_xMainForm;
    }
    if (const orv::Reference<I> xBroadcaster(xForm, orv::QUERY); xBroadcaster.is())
        (xBroadcaster.get()->*pAdd)(static_cast<L*>(&rMultiplexer));
}

// Only the removal that empties the container takes the multiplexer off the form: removing a
// listener that was never added must not cut the registered ones off the form's events.
template <class I, class L>
void QbaXFormAdapter::removeMultiplexed(OQbaPlainMultiplexer<L>& rMultiplexer,
                                        const orv::Reference<L>& xListener,
                                        void (I::*pRemove)(const orv::Reference<L>&))
{
    orv::Reference<qdbc::XRowSet> xForm;
    {
        osl::MutexGuard aGuard(m_aMutex);
        // The count before is needed because the count after is 0 in two cases. With one listener
        // removed, 1 becomes 0 and the multiplexer leaves the form. With none registered, 0 stays
        // 0 and there is nothing to take off. With two, 2 becomes 1 and the registration stays.
        const sal_Int32 nBefore = rMultiplexer.getLength();
        if (rMultiplexer.removeInterface(xListener) != 0 || nBefore != 1)
            return;
        xForm = m_xMainForm;
    }
    if (const orv::Reference<I> xBroadcaster(xForm, orv::QUERY); xBroadcaster.is())
        (xBroadcaster.get()->*pRemove)(static_cast<L*>(&rMultiplexer));
}

// The keyed counterpart of addMultiplexed. Listeners are stored under the property name they asked
// for, while the form sees a single registration for the whole multiplexer.
template <class L>
void QbaXFormAdapter::addKeyed(OQbaKeyedMultiplexer<L>& rMultiplexer, const OUString& rName,
                               const orv::Reference<L>& xListener,
                               void (beans::XPropertySet::*pAdd)(const OUString&,
                                                                 const orv::Reference<L>&))
{
    orv::Reference<qdbc::XRowSet> xForm;
    {
        osl::MutexGuard aGuard(m_aMutex);
        rMultiplexer.addInterface(rName, xListener);
        // Counts across all names: a first listener for "Width" gives 1 and registers, and a
        // following one for "Name" gives 2 and returns, although it is the first under its own
        // name.
        if (rMultiplexer.getOverallLen() != 1)
            return;
        xForm = m_xMainForm;
    }
    if (const orv::Reference<beans::XPropertySet> xSet(xForm, orv::QUERY); xSet.is())
        (xSet.get()->*pAdd)(OUString(), static_cast<L*>(&rMultiplexer));
}

// Leaves the form only when the last listener under any name is gone, since the names share one
// registration.
template <class L>
void QbaXFormAdapter::removeKeyed(OQbaKeyedMultiplexer<L>& rMultiplexer, const OUString& rName,
                                  const orv::Reference<L>& xListener,
                                  void (beans::XPropertySet::*pRemove)(const OUString&,
                                                                       const orv::Reference<L>&))
{
    orv::Reference<qdbc::XRowSet> xForm;
    {
        osl::MutexGuard aGuard(m_aMutex);
        // The total is compared before and after the removal. If the only listener is registered
        // for "Width" and a removal for "Name" is asked, the total is 1 both times and the
        // registration stays; only 1 followed by 0 goes on to the form.
        const sal_Int32 nBefore = rMultiplexer.getOverallLen();
        rMultiplexer.removeInterface(rName, xListener);
        if (nBefore != 1 || rMultiplexer.getOverallLen() != 0)
            return;
        xForm = m_xMainForm;
    }
    if (const orv::Reference<beans::XPropertySet> xSet(xForm, orv::QUERY); xSet.is())
        (xSet.get()->*pRemove)(OUString(), static_cast<L*>(&rMultiplexer));
}

// This pair and those that follow only choose the multiplexer and the form interface that feeds
// it; the counting is done by the shared helpers. A new listener type also needs its entry in
// StartListening, StopListening and dispose.
void QbaXFormAdapter::addRowSetListener(const orv::Reference<qdbc::XRowSetListener>& xListener)
{
    addMultiplexed(m_aRowSetListeners, xListener, &qdbc::XRowSet::addRowSetListener);
}

void QbaXFormAdapter::removeRowSetListener(const orv::Reference<qdbc::XRowSetListener>& xListener)
{
    removeMultiplexed(m_aRowSetListeners, xListener, &qdbc::XRowSet::removeRowSetListener);
}

void QbaXFormAdapter::addRowSetApproveListener(
    const orv::Reference<qdb::XRowSetApproveListener>& xListener)
{
    addMultiplexed(m_aRowSetApproveListeners, xListener,
                   &qdb::XRowSetApproveBroadcaster::addRowSetApproveListener);
}

void QbaXFormAdapter::removeRowSetApproveListener(
    const orv::Reference<qdb::XRowSetApproveListener>& xListener)
{
    removeMultiplexed(m_aRowSetApproveListeners, xListener,
                      &qdb::XRowSetApproveBroadcaster::removeRowSetApproveListener);
}

void QbaXFormAdapter::addLoadListener(const orv::Reference<form::XLoadListener>& xListener)
{
    addMultiplexed(m_aLoadListeners, xListener, &form::XLoadable::addLoadListener);
}

void QbaXFormAdapter::removeLoadListener(const orv::Reference<form::XLoadListener>& xListener)
{
    removeMultiplexed(m_aLoadListeners, xListener, &form::XLoadable::removeLoadListener);
}

void QbaXFormAdapter::addSQLErrorListener(const orv::Reference<qdb::XSQLErrorListener>& xListener)
{
    addMultiplexed(m_aErrorListeners, xListener, &qdb::XSQLErrorBroadcaster::addSQLErrorListener);
}

void QbaXFormAdapter::removeSQLErrorListener(
    const orv::Reference<qdb::XSQLErrorListener>& xListener)
{
    removeMultiplexed(m_aErrorListeners, xListener,
                      &qdb::XSQLErrorBroadcaster::removeSQLErrorListener);
}

void QbaXFormAdapter::addParameterListener(
    const orv::Reference<form::XDatabaseParameterListener>& xListener)
{
    addMultiplexed(m_aParameterListeners, xListener,
                   &form::XDatabaseParameterBroadcaster::addParameterListener);
}

void QbaXFormAdapter::removeParameterListener(
    const orv::Reference<form::XDatabaseParameterListener>& xListener)
{
    removeMultiplexed(m_aParameterListeners, xListener,
                      &form::XDatabaseParameterBroadcaster::removeParameterListener);
}

void QbaXFormAdapter::addSubmitListener(const orv::Reference<form::XSubmitListener>& xListener)
{
    addMultiplexed(m_aSubmitListeners, xListener, &form::XSubmit::addSubmitListener);
}

void QbaXFormAdapter::removeSubmitListener(const orv::Reference<form::XSubmitListener>& xListener)
{
    removeMultiplexed(m_aSubmitListeners, xListener, &form::XSubmit::removeSubmitListener);
}

void QbaXFormAdapter::addResetListener(const orv::Reference<form::XResetListener>& xListener)
{
    addMultiplexed(m_aResetListeners, xListener, &form::XReset::addResetListener);
}

void QbaXFormAdapter::removeResetListener(const orv::Reference<form::XResetListener>& xListener)
{
    removeMultiplexed(m_aResetListeners, xListener, &form::XReset::removeResetListener);
}

// A listener for "Name" can hear two senders: the form's changes through this multiplexer, and the
// adapter's own change, which setFastPropertyValue sends directly to those registered under that
// name.
void QbaXFormAdapter::addPropertyChangeListener(
    const OUString& rName, const orv::Reference<beans::XPropertyChangeListener>& xListener)
{
    addKeyed(m_aPropertyChangeListeners, rName, xListener,
             &beans::XPropertySet::addPropertyChangeListener);
}

void QbaXFormAdapter::removePropertyChangeListener(
    const OUString& rName, const orv::Reference<beans::XPropertyChangeListener>& xListener)
{
    removeKeyed(m_aPropertyChangeListeners, rName, xListener,
                &beans::XPropertySet::removePropertyChangeListener);
}

void QbaXFormAdapter::addVetoableChangeListener(
    const OUString& rName, const orv::Reference<beans::XVetoableChangeListener>& xListener)
{
    addKeyed(m_aVetoablePropertyChangeListeners, rName, xListener,
             &beans::XPropertySet::addVetoableChangeListener);
}

void QbaXFormAdapter::removeVetoableChangeListener(
    const OUString& rName, const orv::Reference<beans::XVetoableChangeListener>& xListener)
{
    removeKeyed(m_aVetoablePropertyChangeListeners, rName, xListener,
                &beans::XPropertySet::removeVetoableChangeListener);
}

// The names asked for are not kept: the listener hears every batch the form sends.
void QbaXFormAdapter::addPropertiesChangeListener(
    const orv::Sequence<OUString>&,
    const orv::Reference<beans::XPropertiesChangeListener>& xListener)
{
    // Repeats the steps of addMultiplexed, because the form's add method wants a name sequence as
    // well. The removal has the plain signature and can use the shared helper.
    orv::Reference<qdbc::XRowSet> xForm;
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (m_aPropertiesChangeListeners.addInterface(xListener) != 1)
            return;
        xForm = m_xMainForm;
    }
    if (const orv::Reference<beans::XMultiPropertySet> xSet(xForm, orv::QUERY); xSet.is())
        xSet->addPropertiesChangeListener(orv::Sequence<OUString>{OUString()},
                                          &m_aPropertiesChangeListeners);
}

void QbaXFormAdapter::removePropertiesChangeListener(
    const orv::Reference<beans::XPropertiesChangeListener>& xListener)
{
    removeMultiplexed(m_aPropertiesChangeListeners, xListener,
                      &beans::XMultiPropertySet::removePropertiesChangeListener);
}

// ---- forwarded calls

orv::Reference<qdbc::XResultSetMetaData> QbaXFormAdapter::getMetaData()
{
    // The first argument names the interface and method to call on the attached form; the second
    // is the answer given when there is no form to ask. The forwarded methods below follow this
    // scheme, so their callers need not check for a form first.
    return forwardOr(&qdbc::XResultSetMetaDataSupplier::getMetaData,
                     orv::Reference<qdbc::XResultSetMetaData>());
}

orv::Reference<qdbc::XResultSet> QbaXFormAdapter::createResultSet()
{
    return forwardOr(&qdb::XResultSetAccess::createResultSet, orv::Reference<qdbc::XResultSet>());
}

void QbaXFormAdapter::insertRow()
{
    // Calls without a result use forward, which takes no substitute value: with no form to work
    // on, the caller gets no sign that nothing was done.
    forward(&qdbc::XResultSetUpdate::insertRow);
}
void QbaXFormAdapter::updateRow()
{
    forward(&qdbc::XResultSetUpdate::updateRow);
}
void QbaXFormAdapter::deleteRow()
{
    forward(&qdbc::XResultSetUpdate::deleteRow);
}
void QbaXFormAdapter::cancelRowUpdates()
{
    forward(&qdbc::XResultSetUpdate::cancelRowUpdates);
}
void QbaXFormAdapter::moveToInsertRow()
{
    forward(&qdbc::XResultSetUpdate::moveToInsertRow);
}
void QbaXFormAdapter::moveToCurrentRow()
{
    forward(&qdbc::XResultSetUpdate::moveToCurrentRow);
}

void QbaXFormAdapter::execute()
{
    // Runs the form's statement. The resulting row set events come back through
    // m_aRowSetListeners, so nothing is notified from here.
    forward(&qdbc::XRowSet::execute);
}
bool QbaXFormAdapter::next()
{
    // The substitute false makes a loop over next() end at once while no form is attached, just as
    // with an empty result.
    return forwardOr(&qdbc::XResultSet::next, false);
}
bool QbaXFormAdapter::isBeforeFirst()
{
    return forwardOr(&qdbc::XResultSet::isBeforeFirst, false);
}
bool QbaXFormAdapter::isAfterLast()
{
    return forwardOr(&qdbc::XResultSet::isAfterLast, false);
}
bool QbaXFormAdapter::isFirst()
{
    return forwardOr(&qdbc::XResultSet::isFirst, false);
}
bool QbaXFormAdapter::isLast()
{
    return forwardOr(&qdbc::XResultSet::isLast, false);
}
void QbaXFormAdapter::beforeFirst()
{
    forward(&qdbc::XResultSet::beforeFirst);
}
void QbaXFormAdapter::afterLast()
{
    forward(&qdbc::XResultSet::afterLast);
}
bool QbaXFormAdapter::first()
{
    return forwardOr(&qdbc::XResultSet::first, false);
}
bool QbaXFormAdapter::last()
{
    return forwardOr(&qdbc::XResultSet::last, false);
}
sal_Int32 QbaXFormAdapter::getRow()
{
    // The adapter keeps no row position of its own. The number is the form's current row, so it
    // changes with any move made on the form, including moves not made through the adapter.
    return forwardOr(&qdbc::XResultSet::getRow, 0);
}
bool QbaXFormAdapter::absolute(sal_Int32 nRow)
{
    return forwardOr(&qdbc::XResultSet::absolute, false, nRow);
}
bool QbaXFormAdapter::relative(sal_Int32 nRows)
{
    return forwardOr(&qdbc::XResultSet::relative, false, nRows);
}
bool QbaXFormAdapter::previous()
{
    return forwardOr(&qdbc::XResultSet::previous, false);
}
void QbaXFormAdapter::refreshRow()
{
    forward(&qdbc::XResultSet::refreshRow);
}
bool QbaXFormAdapter::rowUpdated()
{
    return forwardOr(&qdbc::XResultSet::rowUpdated, false);
}
bool QbaXFormAdapter::rowInserted()
{
    return forwardOr(&qdbc::XResultSet::rowInserted, false);
}
bool QbaXFormAdapter::rowDeleted()
{
    return forwardOr(&qdbc::XResultSet::rowDeleted, false);
}
orv::Reference<orv::XInterface> QbaXFormAdapter::getStatement()
{
    return forwardOr(&qdbc::XResultSet::getStatement, orv::Reference<orv::XInterface>());
}

orv::Any QbaXFormAdapter::getBookmark()
{
    // Bookmarks are passed through exactly as the form made them. They belong to that form's rows,
    // so one obtained before AttachForm switched forms must not be used with the new form.
    return forwardOr(&qdbcx::XRowLocate::getBookmark, orv::Any());
}
bool QbaXFormAdapter::moveToBookmark(const orv::Any& rBookmark)
{
    return forwardOr(&qdbcx::XRowLocate::moveToBookmark, false, rBookmark);
}
bool QbaXFormAdapter::moveRelativeToBookmark(const orv::Any& rBookmark, sal_Int32 nRows)
{
    return forwardOr(&qdbcx::XRowLocate::moveRelativeToBookmark, false, rBookmark, nRows);
}
sal_Int32 QbaXFormAdapter::compareBookmarks(const orv::Any& rFirst, const orv::Any& rSecond)
{
    return forwardOr(&qdbcx::XRowLocate::compareBookmarks, 0, rFirst, rSecond);
}
bool QbaXFormAdapter::hasOrderedBookmarks()
{
    return forwardOr(&qdbcx::XRowLocate::hasOrderedBookmarks, false);
}
sal_Int32 QbaXFormAdapter::hashBookmark(const orv::Any& rBookmark)
{
    return forwardOr(&qdbcx::XRowLocate::hashBookmark, 0, rBookmark);
}

void QbaXFormAdapter::updateNull(sal_Int32 nColumn)
{
    // The update methods write into the form's current row buffer; the change is stored by a later
    // updateRow or insertRow, which go to the same form.
    forward(&qdbc::XRowUpdate::updateNull, nColumn);
}
void QbaXFormAdapter::updateBoolean(sal_Int32 nColumn, bool x)
{
    forward(&qdbc::XRowUpdate::updateBoolean, nColumn, x);
}
void QbaXFormAdapter::updateByte(sal_Int32 nColumn, sal_Int8 x)
{
    forward(&qdbc::XRowUpdate::updateByte, nColumn, x);
}
void QbaXFormAdapter::updateShort(sal_Int32 nColumn, sal_Int16 x)
{
    forward(&qdbc::XRowUpdate::updateShort, nColumn, x);
}
void QbaXFormAdapter::updateInt(sal_Int32 nColumn, sal_Int32 x)
{
    forward(&qdbc::XRowUpdate::updateInt, nColumn, x);
}
void QbaXFormAdapter::updateLong(sal_Int32 nColumn, sal_Int64 x)
{
    forward(&qdbc::XRowUpdate::updateLong, nColumn, x);
}
void QbaXFormAdapter::updateFloat(sal_Int32 nColumn, float x)
{
    forward(&qdbc::XRowUpdate::updateFloat, nColumn, x);
}
void QbaXFormAdapter::updateDouble(sal_Int32 nColumn, double x)
{
    forward(&qdbc::XRowUpdate::updateDouble, nColumn, x);
}
void QbaXFormAdapter::updateString(sal_Int32 nColumn, const OUString& x)
{
    forward(&qdbc::XRowUpdate::updateString, nColumn, x);
}
void QbaXFormAdapter::updateBytes(sal_Int32 nColumn, const orv::Sequence<sal_Int8>& x)
{
    forward(&qdbc::XRowUpdate::updateBytes, nColumn, x);
}
void QbaXFormAdapter::updateDate(sal_Int32 nColumn, const util::Date& x)
{
    forward(&qdbc::XRowUpdate::updateDate, nColumn, x);
}
void QbaXFormAdapter::updateTime(sal_Int32 nColumn, const util::Time& x)
{
    forward(&qdbc::XRowUpdate::updateTime, nColumn, x);
}
void QbaXFormAdapter::updateTimestamp(sal_Int32 nColumn, const util::DateTime& x)
{
    forward(&qdbc::XRowUpdate::updateTimestamp, nColumn, x);
}
void QbaXFormAdapter::updateBinaryStream(sal_Int32 nColumn,
                                         const orv::Reference<io::XInputStream>& x,
                                         sal_Int32 nLength)
{
    forward(&qdbc::XRowUpdate::updateBinaryStream, nColumn, x, nLength);
}
void QbaXFormAdapter::updateCharacterStream(sal_Int32 nColumn,
                                            const orv::Reference<io::XInputStream>& x,
                                            sal_Int32 nLength)
{
    forward(&qdbc::XRowUpdate::updateCharacterStream, nColumn, x, nLength);
}
void QbaXFormAdapter::updateObject(sal_Int32 nColumn, const orv::Any& x)
{
    forward(&qdbc::XRowUpdate::updateObject, nColumn, x);
}
void QbaXFormAdapter::updateNumericObject(sal_Int32 nColumn, const orv::Any& x, sal_Int32 nScale)
{
    forward(&qdbc::XRowUpdate::updateNumericObject, nColumn, x, nScale);
}

bool QbaXFormAdapter::wasNull()
{
    // The substitute is true, unlike the false of the other yes-or-no calls. It fits the getters
    // below, which return empty or zero values without a form: a caller that reads 0 and then asks
    // wasNull learns that there was no value.
    return forwardOr(&qdbc::XRow::wasNull, true);
}
OUString QbaXFormAdapter::getString(sal_Int32 nColumn)
{
    return forwardOr(&qdbc::XRow::getString, OUString(), nColumn);
}
bool QbaXFormAdapter::getBoolean(sal_Int32 nColumn)
{
    return forwardOr(&qdbc::XRow::getBoolean, false, nColumn);
}
sal_Int8 QbaXFormAdapter::getByte(sal_Int32 nColumn)
{
    return forwardOr(&qdbc::XRow::getByte, 0, nColumn);
}
sal_Int16 QbaXFormAdapter::getShort(sal_Int32 nColumn)
{
    return forwardOr(&qdbc::XRow::getShort, 0, nColumn);
}
sal_Int32 QbaXFormAdapter::getInt(sal_Int32 nColumn)
{
    return forwardOr(&qdbc::XRow::getInt, 0, nColumn);
}
sal_Int64 QbaXFormAdapter::getLong(sal_Int32 nColumn)
{
    return forwardOr(&qdbc::XRow::getLong, 0, nColumn);
}
float QbaXFormAdapter::getFloat(sal_Int32 nColumn)
{
    return forwardOr(&qdbc::XRow::getFloat, 0.0f, nColumn);
}
double QbaXFormAdapter::getDouble(sal_Int32 nColumn)
{
    return forwardOr(&qdbc::XRow::getDouble, 0.0, nColumn);
}
orv::Sequence<sal_Int8> QbaXFormAdapter::getBytes(sal_Int32 nColumn)
{
    return forwardOr(&qdbc::XRow::getBytes, orv::Sequence<sal_Int8>(), nColumn);
}
util::Date QbaXFormAdapter::getDate(sal_Int32 nColumn)
{
    return forwardOr(&qdbc::XRow::getDate, util::Date(), nColumn);
}
util::Time QbaXFormAdapter::getTime(sal_Int32 nColumn)
{
    return forwardOr(&qdbc::XRow::getTime, util::Time(), nColumn);
}
util::DateTime QbaXFormAdapter::getTimestamp(sal_Int32 nColumn)
{
    return forwardOr(&qdbc::XRow::getTimestamp, util::DateTime(), nColumn);
}
orv::Reference<io::XInputStream> QbaXFormAdapter::getBinaryStream(sal_Int32 nColumn)
{
    return forwardOr(&qdbc::XRow::getBinaryStream, orv::Reference<io::XInputStream>(), nColumn);
}
orv::Reference<io::XInputStream> QbaXFormAdapter::getCharacterStream(sal_Int32 nColumn)
{
    return forwardOr(&qdbc::XRow::getCharacterStream, orv::Reference<io::XInputStream>(), nColumn);
}
orv::Any QbaXFormAdapter::getObject(sal_Int32 nColumn,
                                    const orv::Reference<container::XNameAccess>& xTypeMap)
{
    return forwardOr(&qdbc::XRow::getObject, orv::Any(), nColumn, xTypeMap);
}
orv::Reference<qdbc::XRef> QbaXFormAdapter::getRef(sal_Int32 nColumn)
{
    return forwardOr(&qdbc::XRow::getRef, orv::Reference<qdbc::XRef>(), nColumn);
}
orv::Reference<qdbc::XBlob> QbaXFormAdapter::getBlob(sal_Int32 nColumn)
{
    return forwardOr(&qdbc::XRow::getBlob, orv::Reference<qdbc::XBlob>(), nColumn);
}
orv::Reference<qdbc::XClob> QbaXFormAdapter::getClob(sal_Int32 nColumn)
{
    return forwardOr(&qdbc::XRow::getClob, orv::Reference<qdbc::XClob>(), nColumn);
}
orv::Reference<qdbc::XArray> QbaXFormAdapter::getArray(sal_Int32 nColumn)
{
    return forwardOr(&qdbc::XRow::getArray, orv::Reference<qdbc::XArray>(), nColumn);
}

orv::Reference<container::XNameAccess> QbaXFormAdapter::getColumns()
{
    // These are the columns of the attached form and not the adapter's children, which are reached
    // through getByName and getByIndex.
    return forwardOr(&qdbcx::XColumnsSupplier::getColumns,
                     orv::Reference<container::XNameAccess>());
}
sal_Int32 QbaXFormAdapter::findColumn(const OUString& rName)
{
    return forwardOr(&qdbc::XColumnLocate::findColumn, 0, rName);
}

void QbaXFormAdapter::setNull(sal_Int32 nIndex, sal_Int32 nSqlType)
{
    // Parameters are set on the attached form and not remembered here, so a form attached
    // afterwards does not receive them and they must be set again.
    forward(&qdbc::XParameters::setNull, nIndex, nSqlType);
}
void QbaXFormAdapter::setObjectNull(sal_Int32 nIndex, sal_Int32 nSqlType, const OUString& rTypeName)
{
    forward(&qdbc::XParameters::setObjectNull, nIndex, nSqlType, rTypeName);
}
void QbaXFormAdapter::setBoolean(sal_Int32 nIndex, bool x)
{
    forward(&qdbc::XParameters::setBoolean, nIndex, x);
}
void QbaXFormAdapter::setByte(sal_Int32 nIndex, sal_Int8 x)
{
    forward(&qdbc::XParameters::setByte, nIndex, x);
}
void QbaXFormAdapter::setShort(sal_Int32 nIndex, sal_Int16 x)
{
    forward(&qdbc::XParameters::setShort, nIndex, x);
}
void QbaXFormAdapter::setInt(sal_Int32 nIndex, sal_Int32 x)
{
    forward(&qdbc::XParameters::setInt, nIndex, x);
}
void QbaXFormAdapter::setLong(sal_Int32 nIndex, sal_Int64 x)
{
    forward(&qdbc::XParameters::setLong, nIndex, x);
}
void QbaXFormAdapter::setFloat(sal_Int32 nIndex, float x)
{
    forward(&qdbc::XParameters::setFloat, nIndex, x);
}
void QbaXFormAdapter::setDouble(sal_Int32 nIndex, double x)
{
    forward(&qdbc::XParameters::setDouble, nIndex, x);
}
void QbaXFormAdapter::setString(sal_Int32 nIndex, const OUString& x)
{
    forward(&qdbc::XParameters::setString, nIndex, x);
}
void QbaXFormAdapter::setBytes(sal_Int32 nIndex, const orv::Sequence<sal_Int8>& x)
{
    forward(&qdbc::XParameters::setBytes, nIndex, x);
}
void QbaXFormAdapter::setDate(sal_Int32 nIndex, const util::Date& x)
{
    forward(&qdbc::XParameters::setDate, nIndex, x);
}
void QbaXFormAdapter::setTime(sal_Int32 nIndex, const util::Time& x)
{
    forward(&qdbc::XParameters::setTime, nIndex, x);
}
void QbaXFormAdapter::setTimestamp(sal_Int32 nIndex, const util::DateTime& x)
{
    forward(&qdbc::XParameters::setTimestamp, nIndex, x);
}
void QbaXFormAdapter::setBinaryStream(sal_Int32 nIndex, const orv::Reference<io::XInputStream>& x,
                                      sal_Int32 nLength)
{
    forward(&qdbc::XParameters::setBinaryStream, nIndex, x, nLength);
}
void QbaXFormAdapter::setCharacterStream(sal_Int32 nIndex,
                                         const orv::Reference<io::XInputStream>& x,
                                         sal_Int32 nLength)
{
    forward(&qdbc::XParameters::setCharacterStream, nIndex, x, nLength);
}
void QbaXFormAdapter::setObject(sal_Int32 nIndex, const orv::Any& x)
{
    forward(&qdbc::XParameters::setObject, nIndex, x);
}
void QbaXFormAdapter::setObjectWithInfo(sal_Int32 nIndex, const orv::Any& x,
                                        sal_Int32 nTargetSqlType, sal_Int32 nScale)
{
    forward(&qdbc::XParameters::setObjectWithInfo, nIndex, x, nTargetSqlType, nScale);
}
void QbaXFormAdapter::setRef(sal_Int32 nIndex, const orv::Reference<qdbc::XRef>& x)
{
    forward(&qdbc::XParameters::setRef, nIndex, x);
}
void QbaXFormAdapter::setBlob(sal_Int32 nIndex, const orv::Reference<qdbc::XBlob>& x)
{
    forward(&qdbc::XParameters::setBlob, nIndex, x);
}
void QbaXFormAdapter::setClob(sal_Int32 nIndex, const orv::Reference<qdbc::XClob>& x)
{
    forward(&qdbc::XParameters::setClob, nIndex, x);
}
void QbaXFormAdapter::setArray(sal_Int32 nIndex, const orv::Reference<qdbc::XArray>& x)
{
    forward(&qdbc::XParameters::setArray, nIndex, x);
}
void QbaXFormAdapter::clearParameters()
{
    forward(&qdbc::XParameters::clearParameters);
}

orv::Sequence<sal_Int32> QbaXFormAdapter::deleteRows(const orv::Sequence<orv::Any>& rRows)
{
    // Without a form the result is an empty sequence, which is shorter than rRows unless that is
    // empty too. Check the length before pairing the results with the rows passed in.
    return forwardOr(&qdbcx::XDeleteRows::deleteRows, orv::Sequence<sal_Int32>(), rRows);
}

orv::Any QbaXFormAdapter::getWarnings()
{
    return forwardOr(&qdbc::XWarningsSupplier::getWarnings, orv::Any());
}
void QbaXFormAdapter::clearWarnings()
{
    forward(&qdbc::XWarningsSupplier::clearWarnings);
}
void QbaXFormAdapter::close()
{
    // Closes the form's result only. The adapter stays attached and keeps its registrations, which
    // only AttachForm and dispose change.
    forward(&qdbc::XCloseable::close);
}

void QbaXFormAdapter::load()
{
    // No event is sent from here: the form reports its loading to m_aLoadListeners, which passes
    // it on. Sending one as well would tell the listeners twice.
    forward(&form::XLoadable::load);
}
void QbaXFormAdapter::unload()
{
    forward(&form::XLoadable::unload);
}
void QbaXFormAdapter::reload()
{
    forward(&form::XLoadable::reload);
}
bool QbaXFormAdapter::isLoaded()
{
    return forwardOr(&form::XLoadable::isLoaded, false);
}

void QbaXFormAdapter::submit(const orv::Reference<awt::XControl>& xControl,
                             const awt::MouseEvent& rMouseEvt)
{
    forward(&form::XSubmit::submit, xControl, rMouseEvt);
}

OUString QbaXFormAdapter::getServiceName()
{
    return forwardOr(&io::XPersistObject::getServiceName, OUString());
}
void QbaXFormAdapter::write(const orv::Reference<io::XObjectOutputStream>& xOut)
{
    // What is written is the attached form. The adapter's own name and children take no part in
    // it.
    forward(&io::XPersistObject::write, xOut);
}
void QbaXFormAdapter::read(const orv::Reference<io::XObjectInputStream>& xIn)
{
    forward(&io::XPersistObject::read, xIn);
}

void QbaXFormAdapter::cancel()
{
    forward(&util::XCancellable::cancel);
}
void QbaXFormAdapter::reset()
{
    forward(&form::XReset::reset);
}

beans::PropertyState QbaXFormAdapter::getPropertyState(const OUString& rName)
{
    return forwardOr(&beans::XPropertyState::getPropertyState, beans::PropertyState_DEFAULT_VALUE,
                     rName);
}
orv::Sequence<beans::PropertyState>
QbaXFormAdapter::getPropertyStates(const orv::Sequence<OUString>& rNames)
{
    // The query is written out because the substitute depends on the request: it must hold one
    // state per name, and it is built only when there is no form to ask. Three names then give
    // three default states.
    if (const auto xState = formAs<beans::XPropertyState>(); xState.is())
        return xState->getPropertyStates(rNames);
    orv::Sequence<beans::PropertyState> aStates(rNames.getLength());
    std::fill(aStates.begin(), aStates.end(), beans::PropertyState_DEFAULT_VALUE);
    return aStates;
}
void QbaXFormAdapter::setPropertyToDefault(const OUString& rName)
{
    forward(&beans::XPropertyState::setPropertyToDefault, rName);
}
orv::Any QbaXFormAdapter::getPropertyDefault(const OUString& rName)
{
    return forwardOr(&beans::XPropertyState::getPropertyDefault, orv::Any(), rName);
}

// ---- the adapter's own state: parent, disposal

orv::Reference<orv::XInterface> QbaXFormAdapter::getParent()
{
    osl::MutexGuard aGuard(m_aMutex);
    // The parent is the adapter's own and is not forwarded, so it survives a change of the
    // attached form and may differ from the form's parent.
    return m_xParent;
}

void QbaXFormAdapter::setParent(const orv::Reference<orv::XInterface>& xParent)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_xParent = xParent;
}

void QbaXFormAdapter::dispose()
{
    // The listeners and children told below may drop their references to the adapter. Holding one
    // here keeps it alive until the last step has run.
    const orv::Reference<orv::XInterface> xKeepAlive(self());
    // Must come before the containers are cleared. StopListening passes over empty multiplexers,
    // so with the order reversed they would remain registered with the form.
    if (const orv::Reference<qdbc::XRowSet> xForm = getAttachedForm(); xForm.is())
        StopListening(xForm);

    const lang::EventObject aEvt(self());
    m_aLoadListeners.disposeAndClear(aEvt);
    m_aRowSetListeners.disposeAndClear(aEvt);
    m_aRowSetApproveListeners.disposeAndClear(aEvt);
    m_aErrorListeners.disposeAndClear(aEvt);
    m_aParameterListeners.disposeAndClear(aEvt);
    m_aSubmitListeners.disposeAndClear(aEvt);
    m_aResetListeners.disposeAndClear(aEvt);
    // The two keyed multiplexers take no event argument here, unlike the plain containers around
    // them.
    m_aVetoablePropertyChangeListeners.disposeAndClear();
    m_aPropertyChangeListeners.disposeAndClear();
    m_aPropertiesChangeListeners.disposeAndClear(aEvt);
    m_aDisposeListeners.disposeAndClear(aEvt);
    // The container listeners are released before the children are taken out. They learn of the
    // end through disposing() and get no elementRemoved for the individual children.
    m_aContainerListeners.disposeAndClear(aEvt);

    std::vector<orv::Reference<form::XFormComponent>> aChildren;
    {
        osl::MutexGuard aGuard(m_aMutex);
        // The list is emptied under the lock and worked through outside it. A child that calls
        // back into the adapter while it is being disposed finds no children left, and the loop is
        // not disturbed by changes to m_aChildren.
        aChildren.swap(m_aChildren);
        m_aChildNames.clear();
    }
    for (const orv::Reference<form::XFormComponent>& xChild : aChildren)
    {
        // The adapter stops listening and withdraws as parent before it disposes the child, so the
        // child's own disposal no longer comes back here as an event.
        if (const orv::Reference<beans::XPropertySet> xSet(xChild, orv::QUERY); xSet.is())
            xSet->removePropertyChangeListener(PROPERTY_NAME,
                                               static_cast<beans::XPropertyChangeListener*>(this));
        xChild->setParent(orv::Reference<orv::XInterface>());
        if (const orv::Reference<lang::XComponent> xComponent(xChild, orv::QUERY); xComponent.is())
            xComponent->dispose();
    }
}

void QbaXFormAdapter::addEventListener(const orv::Reference<lang::XEventListener>& xListener)
{
    // Kept by the adapter and not registered with the form. When the form goes, these listeners
    // are still told, because disposing() then runs dispose(), which clears this container.
    m_aDisposeListeners.addInterface(xListener);
}

void QbaXFormAdapter::removeEventListener(const orv::Reference<lang::XEventListener>& xListener)
{
    m_aDisposeListeners.removeInterface(xListener);
}

// ---- properties: "Name" is the adapter's own

orv::Reference<beans::XPropertySetInfo> QbaXFormAdapter::getPropertySetInfo()
{
    // Besides returning the form's property description, this call learns the handle under which
    // the form knows "Name". The fast property calls need it to tell the adapter's name from the
    // form's properties.
    const auto xSet = formAs<beans::XMultiPropertySet>();
    if (!xSet.is())
        return {};
    orv::Reference<beans::XPropertySetInfo> xInfo = xSet->getPropertySetInfo();
    // Once a handle is known the search is skipped, so the list of properties is gone through only
    // until "Name" has been found.
    if (!xInfo.is() || nameHandle() != -1)
        return xInfo;
    for (const beans::Property& rProperty : xInfo->getProperties())
    {
        if (rProperty.Name != PROPERTY_NAME)
            continue;
        osl::MutexGuard aGuard(m_aMutex);
        // Tested again under the lock, because another thread may have stored the handle since the
        // check above. The first one stored is kept.
        if (m_nNamePropHandle == -1)
            m_nNamePropHandle = rProperty.Handle;
        break;
    }
    return xInfo;
}

// While the handle of "Name" is unknown it is -1, and -1 sets the adapter's name too.
void QbaXFormAdapter::setFastPropertyValue(sal_Int32 nHandle, const orv::Any& rValue)
{
    // Read once into a local, so that the comparison and the event's PropertyHandle use the same
    // value even if getPropertySetInfo learns the handle in between.
    const sal_Int32 nNameHandle = nameHandle();
    if (nHandle != nNameHandle)
    {
        forward(&beans::XFastPropertySet::setFastPropertyValue, nHandle, rValue);
        return;
    }
    // Checked before anything changes, so a value that is not a string leaves the old name in
    // place and no listener is told.
    if (rValue.getValueTypeClass() != orv::TypeClass_STRING)
        throw illegalArgument();
    beans::PropertyChangeEvent aEvt;
    aEvt.Source = self();
    aEvt.PropertyName = PROPERTY_NAME;
    aEvt.Further = false;
    aEvt.PropertyHandle = nNameHandle;
    aEvt.NewValue = rValue;
    {
        osl::MutexGuard aGuard(m_aMutex);
        // The old name is taken in the same lock that stores the new one, so the event's pair of
        // values is consistent. The listeners are called after the lock is released. The values
        // are not compared, so setting the same name again also sends an event.
        aEvt.OldValue <<= m_sName;
        rValue >>= m_sName;
    }
    // Only those registered for "Name" hear the adapter's own change.
    if (cppo::OInterfaceContainerHelper* pListeners =
            m_aPropertyChangeListeners.getContainer(PROPERTY_NAME))
        notifyListeners<beans::XPropertyChangeListener>(
            *pListeners, &beans::XPropertyChangeListener::propertyChange, aEvt);
}

orv::Any QbaXFormAdapter::getFastPropertyValue(sal_Int32 nHandle)
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        // The same comparison as in setFastPropertyValue. With the handle still unknown,
        // getPropertyValue passes -1, m_nNamePropHandle is -1 as well, and the adapter's name is
        // returned.
        if (nHandle == m_nNamePropHandle)
            return orv::Any(m_sName);
    }
    return forwardOr(&beans::XFastPropertySet::getFastPropertyValue, orv::Any(), nHandle);
}

void QbaXFormAdapter::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    // With no form that offers properties, the call ends here for "Name" too, so a name set at
    // that time is not stored.
    const auto xSet = formAs<beans::XPropertySet>();
    if (!xSet.is())
        return;
    // The branch does not return: the name is stored in the adapter first and then also written to
    // the form by the line below. Other properties go to the form only.
    if (rName == PROPERTY_NAME)
        setFastPropertyValue(nameHandle(), rValue);
    xSet->setPropertyValue(rName, rValue);
}

orv::Any QbaXFormAdapter::getPropertyValue(const OUString& rName)
{
    const auto xSet = formAs<beans::XPropertySet>();
    if (!xSet.is())
        return orv::Any();
    // Reading "Name" is answered from the adapter's own copy, so a form that is renamed by someone
    // else does not change what the adapter reports.
    if (rName == PROPERTY_NAME)
        return getFastPropertyValue(nameHandle());
    return xSet->getPropertyValue(rName);
}

void QbaXFormAdapter::setPropertyValues(const orv::Sequence<OUString>& rNames,
                                        const orv::Sequence<orv::Any>& rValues)
{
    forward(&beans::XMultiPropertySet::setPropertyValues, rNames, rValues);
}

orv::Sequence<orv::Any> QbaXFormAdapter::getPropertyValues(const orv::Sequence<OUString>& rNames)
{
    const auto xSet = formAs<beans::XMultiPropertySet>();
    // One empty value per requested name, so the caller can still match values to names by
    // position.
    if (!xSet.is())
        return orv::Sequence<orv::Any>(rNames.getLength());
    orv::Sequence<orv::Any> aValues = xSet->getPropertyValues(rNames);
    const auto pName = std::find(rNames.begin(), rNames.end(), OUString(PROPERTY_NAME));
    // The form answers for all names, then its answer for "Name" is overwritten with the
    // adapter's. For {"Width", "Name"} nPos is 1 and aValues[1] is replaced. If "Name" is absent
    // nPos equals the number of names and nothing is touched. The length test covers a form that
    // returns fewer values than asked for.
    const sal_Int32 nPos = sal_Int32(pName - rNames.begin());
    if (pName != rNames.end() && nPos < aValues.getLength())
    {
        osl::MutexGuard aGuard(m_aMutex);
        aValues[nPos] <<= m_sName;
    }
    return aValues;
}

void QbaXFormAdapter::firePropertiesChangeEvent(
    const orv::Sequence<OUString>& rNames,
    const orv::Reference<beans::XPropertiesChangeListener>& xListener)
{
    forward(&beans::XMultiPropertySet::firePropertiesChangeEvent, rNames, xListener);
}

OUString QbaXFormAdapter::getName()
{
    // Goes through the property path, so the same rule applies: without a form that offers
    // properties there is no value to convert, whatever m_sName holds.
    return comphelper::getString(getPropertyValue(PROPERTY_NAME));
}

void QbaXFormAdapter::setName(const OUString& rName)
{
    setPropertyValue(PROPERTY_NAME, orv::Any(rName));
}

// ---- the children

orv::Type QbaXFormAdapter::getElementType()
{
    return orv::typeOf<orv::Reference<form::XFormComponent>>();
}

bool QbaXFormAdapter::hasElements()
{
    osl::MutexGuard aGuard(m_aMutex);
    return !m_aChildren.empty();
}

// Gives the position of the first child with the name, or -1. Names may repeat, because inserting
// does not look for an existing one; with names "A", "B", "A" the answer for "A" is 0. The
// position is valid only until the next change of the lists.
sal_Int32 QbaXFormAdapter::implIndexOf(const OUString& rName)
{
    osl::MutexGuard aGuard(m_aMutex);
    const auto it = std::find(m_aChildNames.begin(), m_aChildNames.end(), rName);
    return it == m_aChildNames.end() ? -1 : sal_Int32(it - m_aChildNames.begin());
}

// Returns the element as a form component, or throws IllegalArgumentException if it is no
// interface, no form component, or has no properties. pName decides about the name: if given, the
// element is renamed to it; if null, the element keeps its own. The lists are not touched here.
orv::Reference<form::XFormComponent>
QbaXFormAdapter::checkedChild(const orv::Any& rElement, const OUString* pName, OUString& rReadName)
{
    orv::Reference<orv::XInterface> xElement;
    if (rElement.getValueTypeClass() != orv::TypeClass_INTERFACE || !(rElement >>= xElement))
        throw illegalArgument();
    const orv::Reference<form::XFormComponent> xChild(xElement, orv::QUERY);
    const orv::Reference<beans::XPropertySet> xSet(xElement, orv::QUERY);
    if (!xChild.is() || !xSet.is())
        throw illegalArgument();
    try
    {
        if (pName)
            xSet->setPropertyValue(PROPERTY_NAME, orv::Any(*pName));
        // Read back even after setting it, so that m_aChildNames holds what the element itself
        // reports, should it have changed the name it was given.
        rReadName = comphelper::getString(xSet->getPropertyValue(PROPERTY_NAME));
    }
    catch (const orv::Exception&)
    {
        // An element whose name cannot be set or read is no child the adapter can keep.
        throw illegalArgument();
    }
    return xChild;
}

void QbaXFormAdapter::notifyContainer(
    void (container::XContainerListener::*pMethod)(const container::ContainerEvent&),
    const container::ContainerEvent& rEvent)
{
    notifyListeners<container::XContainerListener>(m_aContainerListeners, pMethod, rEvent);
}

// Every check, and the reading of the name, comes before the lists change.
void QbaXFormAdapter::implInsert(sal_Int32 nIndex, const orv::Any& rElement, const OUString* pName)
{
    // Covers insertByIndex, which accepts only the position of an existing child: with three
    // children, 0 to 2. For insertByName the index is a placeholder and is not tested.
    if (!pName && (nIndex < 0 || nIndex >= getCount()))
        throw indexOutOfBounds();
    OUString sName;
    const orv::Reference<form::XFormComponent> xChild = checkedChild(rElement, pName, sName);
    {
        osl::MutexGuard aGuard(m_aMutex);
        const sal_Int32 nCount = sal_Int32(m_aChildren.size());
        // The index is settled here because the lock was not held while checkedChild called the
        // element, and the list may have changed since. A named insert goes to the end: with three
        // children it gets position 3, which is also what the event reports. An index that has
        // meanwhile fallen outside the list is refused.
        if (pName)
            nIndex = nCount;
        else if (nIndex >= nCount)
            throw indexOutOfBounds();
        // m_aChildren and m_aChildNames run in parallel: the name at a position belongs to the
        // child at that position. Every insertion, removal and replacement must change both inside
        // one lock, or lookups by name would return the wrong child.
        m_aChildren.insert(m_aChildren.begin() + nIndex, xChild);
        m_aChildNames.insert(m_aChildNames.begin() + nIndex, sName);
    }
    // Listening for "Name" is what keeps the stored name current when the child is renamed later;
    // see propertyChange. The throwing query is not expected to fail, since checkedChild has
    // already refused elements without a property set.
    orv::Reference<beans::XPropertySet>(xChild, orv::QUERY_THROW)
        ->addPropertyChangeListener(PROPERTY_NAME,
                                    static_cast<beans::XPropertyChangeListener*>(this));
    // The children's parent is the adapter and not the attached form, so they keep it when the
    // form is changed.
    xChild->setParent(self());

    container::ContainerEvent aEvt;
    aEvt.Source = self();
    // Set from the index as finally used, so after a named insert the listeners get the real
    // position and not the -1 passed in.
    aEvt.Accessor <<= nIndex;
    aEvt.Element <<= xChild;
    notifyContainer(&container::XContainerListener::elementInserted, aEvt);
}

void QbaXFormAdapter::insertByName(const OUString& rName, const orv::Any& rElement)
{
    implInsert(-1, rElement, &rName);
}

void QbaXFormAdapter::insertByIndex(sal_Int32 nIndex, const orv::Any& rElement)
{
    implInsert(nIndex, rElement, nullptr);
}

// Removes without disposing: the child is only detached, and the caller may go on using it or
// insert it elsewhere. Only dispose ends the children's lives.
void QbaXFormAdapter::removeByIndex(sal_Int32 nIndex)
{
    orv::Reference<form::XFormComponent> xOld;
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (nIndex < 0 || nIndex >= sal_Int32(m_aChildren.size()))
            throw indexOutOfBounds();
        // The reference is taken before the erase, because the list may hold the last one, and the
        // child is still needed for the calls and the event below.
        xOld = m_aChildren[nIndex];
        m_aChildren.erase(m_aChildren.begin() + nIndex);
        m_aChildNames.erase(m_aChildNames.begin() + nIndex);
    }
    // Without this the adapter would keep receiving name changes from an element that is no longer
    // its child.
    orv::Reference<beans::XPropertySet>(xOld, orv::QUERY_THROW)
        ->removePropertyChangeListener(PROPERTY_NAME,
                                       static_cast<beans::XPropertyChangeListener*>(this));
    xOld->setParent(orv::Reference<orv::XInterface>());

    container::ContainerEvent aEvt;
    aEvt.Source = self();
    aEvt.Element <<= xOld;
    notifyContainer(&container::XContainerListener::elementRemoved, aEvt);
}

void QbaXFormAdapter::removeByName(const OUString& rName)
{
    const sal_Int32 nPos = implIndexOf(rName);
    if (nPos == -1)
        throw noSuchElement();
    // Detaching and notifying are left to removeByIndex, which also tests the position again under
    // its own lock. If several children share the name, only the first one goes.
    removeByIndex(nPos);
}

void QbaXFormAdapter::replaceByIndex(sal_Int32 nIndex, const orv::Any& rElement)
{
    if (nIndex < 0 || nIndex >= getCount())
        throw indexOutOfBounds();
    OUString sName;
    // The null name means that the new element keeps its own. After replaceByName("A", x) with an
    // x called "B", the child is found under "B" and no longer under "A".
    const orv::Reference<form::XFormComponent> xNew = checkedChild(rElement, nullptr, sName);
    orv::Reference<form::XFormComponent> xOld;
    {
        osl::MutexGuard aGuard(m_aMutex);
        // The upper bound is tested again because the lock was free while the new element was
        // examined. The lower bound cannot have changed, since nIndex is the caller's value.
        if (nIndex >= sal_Int32(m_aChildren.size()))
            throw indexOutOfBounds();
        xOld = m_aChildren[nIndex];
        m_aChildren[nIndex] = xNew;
        m_aChildNames[nIndex] = sName;
    }
    beans::XPropertyChangeListener* pListener = this;
    // The old element is detached before the new one is attached, here and for the parent below.
    // If an element replaces itself, both references are the same object; this order leaves it
    // with listener and parent set, while the reverse would end with it detached.
    orv::Reference<beans::XPropertySet>(xOld, orv::QUERY_THROW)
        ->removePropertyChangeListener(PROPERTY_NAME, pListener);
    orv::Reference<beans::XPropertySet>(xNew, orv::QUERY_THROW)
        ->addPropertyChangeListener(PROPERTY_NAME, pListener);
    xOld->setParent(orv::Reference<orv::XInterface>());
    xNew->setParent(self());

    container::ContainerEvent aEvt;
    aEvt.Source = self();
    aEvt.Accessor <<= nIndex;
    aEvt.Element <<= xNew;
    aEvt.ReplacedElement <<= xOld;
    notifyContainer(&container::XContainerListener::elementReplaced, aEvt);
}

void QbaXFormAdapter::replaceByName(const OUString& rName, const orv::Any& rElement)
{
    const sal_Int32 nPos = implIndexOf(rName);
    if (nPos == -1)
        throw noSuchElement();
    replaceByIndex(nPos, rElement);
}

orv::Any QbaXFormAdapter::getByName(const OUString& rName)
{
    osl::MutexGuard aGuard(m_aMutex);
    // Searched here and not through implIndexOf, so that finding the position and reading the
    // child happen in one lock and no removal can come between them.
    const auto it = std::find(m_aChildNames.begin(), m_aChildNames.end(), rName);
    if (it == m_aChildNames.end())
        throw noSuchElement();
    return orv::Any(m_aChildren[it - m_aChildNames.begin()]);
}

orv::Sequence<OUString> QbaXFormAdapter::getElementNames()
{
    osl::MutexGuard aGuard(m_aMutex);
    // A copy in the order of the children, so the name at position i belongs to getByIndex(i) as
    // long as nothing changes in between.
    return orv::Sequence<OUString>(m_aChildNames.data(), sal_Int32(m_aChildNames.size()));
}

bool QbaXFormAdapter::hasByName(const OUString& rName)
{
    return implIndexOf(rName) != -1;
}

sal_Int32 QbaXFormAdapter::getCount()
{
    osl::MutexGuard aGuard(m_aMutex);
    return sal_Int32(m_aChildren.size());
}

orv::Any QbaXFormAdapter::getByIndex(sal_Int32 nIndex)
{
    osl::MutexGuard aGuard(m_aMutex);
    if (nIndex < 0 || nIndex >= sal_Int32(m_aChildren.size()))
        throw indexOutOfBounds();
    return orv::Any(m_aChildren[nIndex]);
}

orv::Reference<container::XEnumeration> QbaXFormAdapter::createEnumeration()
{
    // The enumeration works through the names and fetches the elements by name. The cast selects
    // the name container among the adapter's interfaces.
    return new comphelper::OEnumerationByName(static_cast<container::XNameContainer*>(this));
}

void QbaXFormAdapter::addContainerListener(
    const orv::Reference<container::XContainerListener>& xListener)
{
    // Registered only here, because the children belong to the adapter; changes inside the
    // attached form are not reported to these listeners.
    m_aContainerListeners.addInterface(xListener);
}

void QbaXFormAdapter::removeContainerListener(
    const orv::Reference<container::XContainerListener>& xListener)
{
    m_aContainerListeners.removeInterface(xListener);
}

// ---- events of the form and of the children

void QbaXFormAdapter::propertyChange(const beans::PropertyChangeEvent& rEvent)
{
    // The adapter registers itself with the children for "Name" alone; anything else has no
    // bearing on the lists.
    if (rEvent.PropertyName != PROPERTY_NAME)
        return;
    const OUString sNewName = comphelper::getString(rEvent.NewValue);
    osl::MutexGuard aGuard(m_aMutex);
    // The child is found by the event's source and not by its old name, since names may repeat. A
    // source that is no longer a child changes nothing, which covers an event that arrives just
    // after a removal.
    const auto it = std::find(m_aChildren.begin(), m_aChildren.end(), rEvent.Source);
    if (it != m_aChildren.end())
        m_aChildNames[it - m_aChildren.begin()] = sNewName;
}

void QbaXFormAdapter::disposing(const lang::EventObject& rEvent)
{
    // The end of the attached form is the end of the adapter too: it disposes itself, which tells
    // its listeners and disposes its children. The source is compared because the children report
    // to this same method.
    if (const orv::Reference<qdbc::XRowSet> xForm = getAttachedForm();
        xForm.is() && xForm == rEvent.Source)
        dispose();

    sal_Int32 nPos = -1;
    {
        // If the form's end has just emptied the list, the search finds nothing. Otherwise a child
        // that is going is located under the lock and removed after it, because removeByIndex
        // calls the child and the container listeners.
        osl::MutexGuard aGuard(m_aMutex);
        const auto it = std::find(m_aChildren.begin(), m_aChildren.end(), rEvent.Source);
        if (it != m_aChildren.end())
            nPos = sal_Int32(it - m_aChildren.begin());
    }
    if (nPos != -1)
        removeByIndex(nPos);
}

} // namespace dared
