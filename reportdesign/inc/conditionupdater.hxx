// Rewrites a control's format conditions when its data field changes, so that they keep
// testing the control's own value.
#pragma once

#include <conditionalexpression.hxx>

#include <com/tav/quor/beans/PropertyChangeEvent.hxx>

namespace rptui
{
class ConditionalExpressionUpdater
{
public:
    /** Acts on a "DataField" change of a report control; every other event is ignored. */
    void notifyPropertyChange(const com::tav::quor::beans::PropertyChangeEvent& rEvent);

private:
    // filled on the first event
    ConditionalExpressions m_aConditionalExpressions;
};

} // namespace rptui
