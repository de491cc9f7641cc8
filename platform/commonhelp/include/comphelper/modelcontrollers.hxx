// The controller half of a document model (frame::XModel): the controllers connected to it,
// the current one among them, and the count of controller locks. The model forwards its
// members here under its own lock.
#pragma once

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <orv/Reference.hxx>

#include <algorithm>
#include <vector>

namespace comphelper
{

class ModelControllers
{
public:
    using ControllerRef = com::tav::quor::orv::Reference<com::tav::quor::frame::XController>;

    // A controller connected again is still listed once.
    void connect(const ControllerRef& x)
    {
        if (x.is() &&
            std::find(m_aControllers.begin(), m_aControllers.end(), x) == m_aControllers.end())
            m_aControllers.push_back(x);
    }
    void disconnect(const ControllerRef& x)
    {
        std::erase(m_aControllers, x);
        if (m_xCurrent == x)
            m_xCurrent.clear();
    }
    // Only a connected controller becomes current.
    void setCurrent(const ControllerRef& x)
    {
        if (std::find(m_aControllers.begin(), m_aControllers.end(), x) == m_aControllers.end())
            throw com::tav::quor::container::NoSuchElementException(
                u"The controller is not connected", {});
        m_xCurrent = x;
    }
    const ControllerRef& current() const { return m_xCurrent; }
    const std::vector<ControllerRef>& controllers() const { return m_aControllers; }
    void clear()
    {
        m_aControllers.clear();
        m_xCurrent.clear();
    }

    void lock() { ++m_nLocks; }
    void unlock() { m_nLocks = m_nLocks > 0 ? m_nLocks - 1 : 0; }
    bool isLocked() const { return m_nLocks > 0; }

private:
    std::vector<ControllerRef> m_aControllers;
    ControllerRef m_xCurrent;
    sal_Int32 m_nLocks = 0;
};

} // namespace comphelper
