// Listener multiplexers that pass a wrapped source's events on to the owner's listeners.
#include <browser/sbamultiplexer.hxx>

namespace dared
{

// forward works on a copy of the event with the owner set as Source and calls the same method on
// the registered listeners in container order, so the caller's event object stays as it was.
void QbaXRowSetMultiplexer::cursorMoved(const lang::EventObject& rEvent)
{
    forward(&qdbc::XRowSetListener::cursorMoved, rEvent);
}

void QbaXRowSetMultiplexer::rowChanged(const lang::EventObject& rEvent)
{
    forward(&qdbc::XRowSetListener::rowChanged, rEvent);
}

void QbaXRowSetMultiplexer::rowSetChanged(const lang::EventObject& rEvent)
{
    forward(&qdbc::XRowSetListener::rowSetChanged, rEvent);
}

void QbaXLoadMultiplexer::loaded(const lang::EventObject& rEvent)
{
    forward(&form::XLoadListener::loaded, rEvent);
}

void QbaXLoadMultiplexer::unloading(const lang::EventObject& rEvent)
{
    forward(&form::XLoadListener::unloading, rEvent);
}

void QbaXLoadMultiplexer::unloaded(const lang::EventObject& rEvent)
{
    forward(&form::XLoadListener::unloaded, rEvent);
}

void QbaXLoadMultiplexer::reloading(const lang::EventObject& rEvent)
{
    forward(&form::XLoadListener::reloading, rEvent);
}

void QbaXLoadMultiplexer::reloaded(const lang::EventObject& rEvent)
{
    forward(&form::XLoadListener::reloaded, rEvent);
}

// The listeners are asked one after another and the first refusal ends the round: if the second of
// three returns false, the third is not asked. With no listener registered the answer is true.
bool QbaXRowSetApproveMultiplexer::approveCursorMove(const lang::EventObject& rEvent)
{
    return approve(&qdb::XRowSetApproveListener::approveCursorMove, rEvent);
}

bool QbaXRowSetApproveMultiplexer::approveRowChange(const qdb::RowChangeEvent& rEvent)
{
    return approve(&qdb::XRowSetApproveListener::approveRowChange, rEvent);
}

bool QbaXRowSetApproveMultiplexer::approveRowSetChange(const lang::EventObject& rEvent)
{
    return approve(&qdb::XRowSetApproveListener::approveRowSetChange, rEvent);
}

void QbaXSQLErrorMultiplexer::errorOccurred(const qdb::SQLErrorEvent& rEvent)
{
    forward(&qdb::XSQLErrorListener::errorOccurred, rEvent);
}

bool QbaXParameterMultiplexer::approveParameter(const form::DatabaseParameterEvent& rEvent)
{
    return approve(&form::XDatabaseParameterListener::approveParameter, rEvent);
}

bool QbaXSubmitMultiplexer::approveSubmit(const lang::EventObject& rEvent)
{
    return approve(&form::XSubmitListener::approveSubmit, rEvent);
}

bool QbaXResetMultiplexer::approveReset(const lang::EventObject& rEvent)
{
    return approve(&form::XResetListener::approveReset, rEvent);
}

void QbaXResetMultiplexer::resetted(const lang::EventObject& rEvent)
{
    forward(&form::XResetListener::resetted, rEvent);
}

void QbaXPropertiesChangeMultiplexer::propertiesChange(
    const orv::Sequence<beans::PropertyChangeEvent>& rEvents)
{
    // A change arrives here as a sequence in which each event has a Source of its own, so forward,
    // which sets the Source of a single event, cannot be used. The sequence is copied because the
    // argument is const.
    orv::Sequence<beans::PropertyChangeEvent> aEvents(rEvents);
    for (beans::PropertyChangeEvent& rEvent : aEvents)
        rEvent.Source = parentSource();
    notifyListeners<beans::XPropertiesChangeListener>(
        *this, &beans::XPropertiesChangeListener::propertiesChange, aEvents);
}

void QbaXStatusMultiplexer::statusChanged(const frame::FeatureStateEvent& rEvent)
{
    const frame::FeatureStateEvent aEvent(resourced(rEvent));
    {
        // The guard ends before notifyListeners runs, so a listener may call getLastEvent or take
        // other locks without this mutex being held around its call.
        osl::MutexGuard aGuard(m_rMutex);
        m_aLastKnownStatus = aEvent;
        m_aLastKnownStatus.Source.clear();
        m_bKnown = true;
    }
    notifyListeners<frame::XStatusListener>(*this, &frame::XStatusListener::statusChanged, aEvent);
}

frame::FeatureStateEvent QbaXStatusMultiplexer::getLastEvent() const
{
    // The owner is put on the returned copy and not on the stored status, which stays without a
    // source. Before the first event m_bKnown is false and the copy keeps its empty Source.
    osl::MutexGuard aGuard(m_rMutex);
    frame::FeatureStateEvent aEvent = m_aLastKnownStatus;
    if (m_bKnown)
        aEvent.Source = parentSource();
    return aEvent;
}

void QbaXPropertyChangeMultiplexer::propertyChange(const beans::PropertyChangeEvent& rEvent)
{
    forward(&beans::XPropertyChangeListener::propertyChange, rEvent);
}

// Listeners registered for the property by name are asked before those registered for every
// property, so a veto from the first group keeps the second from hearing of the change.
void QbaXVetoableChangeMultiplexer::vetoableChange(const beans::PropertyChangeEvent& rEvent)
{
    forward(&beans::XVetoableChangeListener::vetoableChange, rEvent);
}

} // namespace dared
