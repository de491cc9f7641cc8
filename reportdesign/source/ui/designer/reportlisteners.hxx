// The controller's ears on the report: the section switches of the report definition, its
// groups container and each group's header and footer switches and expression (which titles
// its sections). Whoever changes them (a
// command, an undo, another program through the report's interfaces), the design view's
// section windows follow. The report's data settings (command, its type, the filter) are
// heard apart: the field list reads its columns again. So is its title (the database window
// names the report anew when it is renamed or moved): the window's title follows.
#pragma once

#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/frame/XTitleChangeListener.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <cppo/implbase.hxx>

#include <functional>

namespace rptui
{
class OReportListeners : public cppo::WeakImplHelper<com::tav::quor::beans::XPropertyChangeListener,
                                                     com::tav::quor::container::XContainerListener,
                                                     com::tav::quor::frame::XTitleChangeListener>
{
public:
    /** aChanged runs on every change of the sections heard, aDataChanged on every change of
        the report's data settings, aPageChanged (before aChanged) on a change of the page's
        size or margins, aTitleChanged on a change of its title, until stop. */
    OReportListeners(std::function<void()> aChanged, std::function<void()> aDataChanged,
                     std::function<void()> aPageChanged = {},
                     std::function<void()> aTitleChanged = {})
        : m_aChanged(std::move(aChanged)), m_aDataChanged(std::move(aDataChanged)),
          m_aPageChanged(std::move(aPageChanged)), m_aTitleChanged(std::move(aTitleChanged))
    {
    }

    void start(const com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition>& x);
    /** Lets go of the report; nothing runs afterwards. */
    void stop();

    void propertyChange(const com::tav::quor::beans::PropertyChangeEvent& rEvent) override;
    void elementInserted(const com::tav::quor::container::ContainerEvent& rEvent) override;
    void elementRemoved(const com::tav::quor::container::ContainerEvent& rEvent) override;
    void elementReplaced(const com::tav::quor::container::ContainerEvent& rEvent) override;
    void titleChanged(const com::tav::quor::frame::TitleChangedEvent& rEvent) override;
    void disposing(const com::tav::quor::lang::EventObject& rSource) override;

private:
    void listenToGroup(const com::tav::quor::orv::Reference<com::tav::quor::report::XGroup>& x,
                       bool bListen);
    void changed();
    void listenToPageStyle(bool bListen);

    std::function<void()> m_aChanged;
    std::function<void()> m_aDataChanged;
    std::function<void()> m_aPageChanged;
    std::function<void()> m_aTitleChanged;
    com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition> m_xReport;
    // The report's page style, whose size, margins and background the sections show.
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> m_xPageStyle;
};
} // namespace rptui
