// The undo environment: listens to everything below the registered sections (and to what it is
// handed) and records property and container changes as undo actions for the controller.
#pragma once

#include <conditionupdater.hxx>
#include <defaultformatassigner.hxx>

#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <com/tav/quor/util/XModifyListener.hxx>
#include <cppo/implbase.hxx>
#include <itemstore/brdcst.hxx>
#include <osl/mutex.hxx>

#include <atomic>
#include <map>
#include <vector>

namespace rptui
{
class OReportModel;
class OReportPage;

class OXUndoEnvironment
    : public cppo::WeakImplHelper<com::tav::quor::beans::XPropertyChangeListener,
                                  com::tav::quor::container::XContainerListener,
                                  com::tav::quor::util::XModifyListener>,
      public QfxListener
{
public:
    /** Only the drawing model may clear the environment. */
    class Accessor
    {
        friend class OReportModel;
        Accessor() = default;
    };

    explicit OXUndoEnvironment(OReportModel& rModel);
    ~OXUndoEnvironment() override;

    void Lock() { ++m_nLocks; }
    void UnLock() { --m_nLocks; }
    bool IsLocked() const { return m_nLocks != 0; }
    bool IsReadOnly() const { return m_bReadOnly; }

    void
    AddSection(const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& xSection);
    void
    RemoveSection(const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& xSection);
    /** Stops listening below the page's section; the section stays registered. */
    void RemoveSection(OReportPage* pPage);

    void
    AddElement(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xElement);
    void
    RemoveElement(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xElement);

    void Clear(const Accessor& rAccessor);
    /** Clears, then answers nothing more: listeners it was handed outside the sections may
        still call it after the model is gone. */
    void ModelGone(const Accessor& rAccessor);

    // XPropertyChangeListener
    void propertyChange(const com::tav::quor::beans::PropertyChangeEvent& rEvent) override;
    // XContainerListener
    void elementInserted(const com::tav::quor::container::ContainerEvent& rEvent) override;
    void elementRemoved(const com::tav::quor::container::ContainerEvent& rEvent) override;
    void elementReplaced(const com::tav::quor::container::ContainerEvent& rEvent) override;
    // XModifyListener
    void modified(const com::tav::quor::lang::EventObject& rEvent) override;
    // XEventListener
    void disposing(const com::tav::quor::lang::EventObject& rEvent) override;

    void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;

protected:
    void ModeChanged();

private:
    enum class Listening
    {
        Start,
        Stop,
    };
    void
    switchListening(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xElement,
                    Listening eMode);
    void switchContainerListening(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xContainer,
        Listening eMode);
    com::tav::quor::orv::Reference<com::tav::quor::container::XChild> getSection(
        const com::tav::quor::orv::Reference<com::tav::quor::container::XChild>& xChild) const;
    /** True when the property is read-only or transient; asked once per element and name. */
    bool isReadOnlyOrTransient(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xSource,
        const rtl::OUString& rName);
    /** Connects the component's drawing object to the section's page, or takes it off. */
    void
    passToPage(const com::tav::quor::orv::Reference<com::tav::quor::container::XChild>& xSection,
               const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xComponent,
               bool bInsert);
    void recordContainerChange(const com::tav::quor::container::ContainerEvent& rEvent,
                               bool bInserted);

    OReportModel* m_pModel;
    // keyed by the element's identity (its XInterface), as the element is one object
    std::map<com::tav::quor::orv::XInterface*, std::map<rtl::OUString, bool>>
        m_aPropertyAttributeCache;
    osl::Mutex m_aMutex;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::container::XChild>> m_aSections;
    std::atomic<sal_Int32> m_nLocks{0};
    bool m_bReadOnly = false;
    ConditionalExpressionUpdater m_aConditionUpdater;
    DefaultFormatAssigner m_aFormatAssigner;
};

/** Holds the environment's lock for a scope. */
class UndoEnvironmentLockGuard
{
public:
    explicit UndoEnvironmentLockGuard(OXUndoEnvironment& rEnv) : m_rEnv(rEnv) { m_rEnv.Lock(); }
    ~UndoEnvironmentLockGuard() { m_rEnv.UnLock(); }
    UndoEnvironmentLockGuard(const UndoEnvironmentLockGuard&) = delete;
    UndoEnvironmentLockGuard& operator=(const UndoEnvironmentLockGuard&) = delete;

private:
    OXUndoEnvironment& m_rEnv;
};

} // namespace rptui
