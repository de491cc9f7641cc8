// The inspector's handler of the control-model properties a report element carries: the form
// component handler's, less those a report does not use; and the forwarding base it shares
// with the chart data provider handler.
#pragma once

#include <properties/metadata.hxx>

#include <com/tav/quor/inspection/XPropertyHandler.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

namespace rptui
{
/** Forwards to a delegate handler; without one (the office has none) it offers nothing. */
class OForwardingHandler
    : protected cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<com::tav::quor::inspection::XPropertyHandler,
                                           com::tav::quor::lang::XServiceInfo>
{
public:
    // rDelegateService names the service that is created as the delegate. BaseMutex must stay the
    // first base class: bases are constructed in the order listed, and the component helper is
    // handed m_aMutex in its constructor.
    OForwardingHandler(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext,
        const rtl::OUString& rDelegateService);

    // Property calls that a derived class does not override go to the delegate under the same name
    // and with the same values; nothing is converted or cached here.
    com::tav::quor::orv::Any getPropertyValue(const rtl::OUString& rName) override;
    void setPropertyValue(const rtl::OUString& rName,
                          const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::beans::PropertyState getPropertyState(const rtl::OUString& rName) override;
    com::tav::quor::inspection::LineDescriptor
    describePropertyLine(const rtl::OUString& rName) override;
    com::tav::quor::orv::Any
    convertToPropertyValue(const rtl::OUString& rName,
                           const com::tav::quor::orv::Any& rControlValue) override;
    com::tav::quor::orv::Any
    convertToControlValue(const rtl::OUString& rName, const com::tav::quor::orv::Any& rValue,
                          const com::tav::quor::orv::Type& rControlType) override;
    void addPropertyChangeListener(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyChangeListener>& x)
        override;
    void removePropertyChangeListener(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyChangeListener>& x)
        override;
    // Asked of the delegate anew at every call, so the list can differ after another inspect.
    com::tav::quor::orv::Sequence<com::tav::quor::beans::Property>
    getSupportedProperties() override;
    // The delegate is not asked here, so whatever it supersedes is not passed on.
    com::tav::quor::orv::Sequence<rtl::OUString> getSupersededProperties() override { return {}; }
    com::tav::quor::orv::Sequence<rtl::OUString> getActuatingProperties() override;
    bool isComposable(const rtl::OUString& rName) override;
    sal_Int32 onInteractivePropertySelection(
        const rtl::OUString& rName, bool bPrimary, com::tav::quor::orv::Any& rData,
        const com::tav::quor::orv::Reference<com::tav::quor::inspection::XObjectInspectorUI>& xUI)
        override;
    void actuatingPropertyChanged(
        const rtl::OUString& rName, const com::tav::quor::orv::Any& rNew,
        const com::tav::quor::orv::Any& rOld,
        const com::tav::quor::orv::Reference<com::tav::quor::inspection::XObjectInspectorUI>& xUI,
        bool bFirstTimeInit) override;
    bool suspend(bool bSuspend) override;

protected:
    // A derived class that overrides this must call it, or the delegate is neither disposed nor
    // released.
    void disposing() override;
    /** The delegate, or the unknown-property failure when there is none. */
    const com::tav::quor::orv::Reference<com::tav::quor::inspection::XPropertyHandler>&
    delegate(const rtl::OUString& rName) const;

    // Kept for derived classes; the base itself uses it only while constructing.
    com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext> m_xContext;
    // Null when the delegate could not be made, and again after disposing(). The base never calls
    // its inspect; a derived class decides which object the delegate gets to see.
    com::tav::quor::orv::Reference<com::tav::quor::inspection::XPropertyHandler>
        m_xFormComponentHandler;
    // Holds no data of its own; its answers come from the one static table.
    OPropertyInfoService m_aPropertyInfo;
};

// Adds the delegate's service name, the component registration and inspect; the work on single
// properties is left to the base.
class ReportComponentHandler : public OForwardingHandler
{
public:
    explicit ReportComponentHandler(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext);

    // Static, so the names can be had without an instance; the virtual getters below return the
    // same values.
    static rtl::OUString getImplementationName_Static();
    static com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames_static();
    static com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    create(const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& x);

    /** "FormComponent" of the container is inspected; without one the last one again. */
    void inspect(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x) override;

    rtl::OUString getImplementationName() override { return getImplementationName_Static(); }
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return getSupportedServiceNames_static();
    }

private:
    // Survives from one inspect to the next, which is what makes falling back on it possible. Null
    // until a container has supplied a component.
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> m_xFormComponent;
};

} // namespace rptui
