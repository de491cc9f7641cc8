// Serves the task panels of the task pane: creating one shows and expands the panel in the
// task pane view shell, releasing it collapses the panel.
#pragma once

#include <com/tav/quor/drawing/framework/XResourceFactory.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

namespace qd
{
class ViewShellBase;
}

namespace qd::framework
{
class TaskPanelFactory
    : protected cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<com::tav::quor::lang::XInitialization,
                                           com::tav::quor::drawing::framework::XResourceFactory>
{
public:
    TaskPanelFactory();
    ~TaskPanelFactory() override;

    /** The first argument is the frame controller; errors are swallowed and the URLs
        registered before them stay served. */
    void
    initialize(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& aArguments) override;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResource> createResource(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId>& rxId)
        override;
    void releaseResource(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResource>&
            rxResource) override;

    static rtl::OUString getImplementationName_static();
    static com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames_static();

private:
    ViewShellBase* mpViewShellBase = nullptr;
};
} // namespace qd::framework
