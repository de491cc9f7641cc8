#include "sbamultiplexer.hxx"

namespace dared
{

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

void QbaXPropertiesChangeMultiplexer::propertiesChange(
    const orv::Sequence<beans::PropertyChangeEvent>& rEvents)
{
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
        osl::MutexGuard aGuard(m_rMutex);
        m_aLastKnownStatus = aEvent;
    }
    notifyListeners<frame::XStatusListener>(*this, &frame::XStatusListener::statusChanged, aEvent);
}

frame::FeatureStateEvent QbaXStatusMultiplexer::getLastEvent() const
{
    osl::MutexGuard aGuard(m_rMutex);
    return m_aLastKnownStatus;
}

void QbaXPropertyChangeMultiplexer::propertyChange(const beans::PropertyChangeEvent& rEvent)
{
    forward(&beans::XPropertyChangeListener::propertyChange, rEvent);
}

void QbaXVetoableChangeMultiplexer::vetoableChange(const beans::PropertyChangeEvent& rEvent)
{
    forward(&beans::XVetoableChangeListener::vetoableChange, rEvent);
}

} // namespace dared
