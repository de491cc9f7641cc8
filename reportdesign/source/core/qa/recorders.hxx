// Listeners that record what a report model object tells them, for the model's tests.
#pragma once

#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <cppo/implbase.hxx>

#include <string>
#include <vector>

namespace rpttest
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;

inline std::string str(const rtl::OUString& s)
{
    return std::string(s.toUtf8().getStr());
}

// A listener object and the counted reference that keeps it alive while a test reads it.
template <class T, class I> struct Held
{
    T* p = new T;
    orv::Reference<I> x{p};
    T* operator->() const { return p; }
    operator const orv::Reference<I>&() const { return x; }
    // Recorded events name their source, which holds the listener: drop them, or the two
    // would keep each other alive.
    ~Held()
    {
        if constexpr (requires { p->events.clear(); })
            p->events.clear();
    }
};

class ChangeRecorder : public cppo::WeakImplHelper<beans::XPropertyChangeListener>
{
public:
    void propertyChange(const beans::PropertyChangeEvent& rEvent) override
    {
        events.push_back(rEvent);
    }
    void disposing(const lang::EventObject&) override { ++disposed; }
    /** The changed properties' names in the order they were told, comma-separated. */
    std::string names() const
    {
        std::string s;
        for (const auto& e : events)
            s += (s.empty() ? "" : ",") + str(e.PropertyName);
        return s;
    }
    std::vector<beans::PropertyChangeEvent> events;
    int disposed = 0;
};

class ContainerRecorder : public cppo::WeakImplHelper<container::XContainerListener>
{
public:
    void elementInserted(const container::ContainerEvent& e) override { add('i', e); }
    void elementRemoved(const container::ContainerEvent& e) override { add('r', e); }
    void elementReplaced(const container::ContainerEvent& e) override { add('c', e); }
    void disposing(const lang::EventObject&) override { ++disposed; }
    std::string kinds;
    std::vector<container::ContainerEvent> events;
    int disposed = 0;

private:
    void add(char c, const container::ContainerEvent& e)
    {
        kinds += c;
        events.push_back(e);
    }
};

} // namespace rpttest
