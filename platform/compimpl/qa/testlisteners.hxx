#pragma once

// Listeners that record what they are told, shared by the tests.

#include <functional>
#include <string>
#include <vector>

#include <cppo/implbase.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>

namespace testing_support
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;

using Log = std::vector<std::string>;

/** Appends "<name>:disposing" and remembers the event's source; may run an action on the way. */
class EventListener : public cppo::WeakImplHelper<lang::XEventListener>
{
public:
    EventListener(Log& rLog, std::string aName,
                  std::function<void(const lang::EventObject&)> aAction = {})
        : m_rLog(rLog), m_aName(std::move(aName)), m_aAction(std::move(aAction))
    {
    }
    void disposing(const lang::EventObject& rEvt) override
    {
        m_rLog.push_back(m_aName + ":disposing");
        m_xSource = rEvt.Source;
        if (m_aAction)
            m_aAction(rEvt);
    }
    orv::Reference<orv::XInterface> m_xSource;

private:
    Log& m_rLog;
    std::string m_aName;
    std::function<void(const lang::EventObject&)> m_aAction;
};

} // namespace testing_support
