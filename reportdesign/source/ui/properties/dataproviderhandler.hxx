// The inspector's handler of a chart's data: its chart type, master and detail fields and row
// limit, the data provider's row-set properties through the form component handler, and the
// chart's title and data arguments kept in step with what the inspector changes.
#pragma once

#include <properties/reportcomponenthandler.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/chart2/XChartDocument.hxx>
#include <com/tav/quor/chart2/data/XDatabaseDataProvider.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/report/XReportComponent.hxx>
#include <com/tav/quor/script/XTypeConverter.hxx>

namespace rptui
{
class DataProviderHandler : public OForwardingHandler
{
public:
    explicit DataProviderHandler(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext);

    static rtl::OUString getImplementationName_Static();
    static com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames_static();
    static com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    create(const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& x);

    /** "FormComponent" gives the chart (its "Model"), "ReportComponent" the component whose
        master and detail fields the chart's provider mirrors. */
    void inspect(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x) override;
    com::tav::quor::orv::Any getPropertyValue(const rtl::OUString& rName) override;
    void setPropertyValue(const rtl::OUString& rName,
                          const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::inspection::LineDescriptor
    describePropertyLine(const rtl::OUString& rName) override;
    com::tav::quor::orv::Any
    convertToPropertyValue(const rtl::OUString& rName,
                           const com::tav::quor::orv::Any& rControlValue) override;
    com::tav::quor::orv::Any
    convertToControlValue(const rtl::OUString& rName, const com::tav::quor::orv::Any& rValue,
                          const com::tav::quor::orv::Type& rControlType) override;
    /** Without a chart: none. */
    com::tav::quor::orv::Sequence<com::tav::quor::beans::Property>
    getSupportedProperties() override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupersededProperties() override;
    com::tav::quor::orv::Sequence<rtl::OUString> getActuatingProperties() override;
    sal_Int32 onInteractivePropertySelection(
        const rtl::OUString& rName, bool bPrimary, com::tav::quor::orv::Any& rData,
        const com::tav::quor::orv::Reference<com::tav::quor::inspection::XObjectInspectorUI>& xUI)
        override;
    void actuatingPropertyChanged(
        const rtl::OUString& rName, const com::tav::quor::orv::Any& rNew,
        const com::tav::quor::orv::Any& rOld,
        const com::tav::quor::orv::Reference<com::tav::quor::inspection::XObjectInspectorUI>& xUI,
        bool bFirstTimeInit) override;

    rtl::OUString getImplementationName() override { return getImplementationName_Static(); }
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return getSupportedServiceNames_static();
    }

protected:
    void disposing() override;

private:
    com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition> reportOf() const;
    /** The provider's set when it answers the name itself, without a form component handler. */
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>
    providerProperties(const rtl::OUString& rName) const;
    /** A dialog of the office made by name with the arguments; whether it ended with OK. The
        handler's mutex is released while it runs. */
    bool runDialog(osl::ClearableMutexGuard& rGuard, const rtl::OUString& rService,
                   const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rArgs);
    void commandChanged(
        const com::tav::quor::orv::Reference<com::tav::quor::inspection::XObjectInspectorUI>& xUI);
    void updateChartTitle(const com::tav::quor::orv::Any& rTitle);

    com::tav::quor::orv::Reference<com::tav::quor::chart2::data::XDatabaseDataProvider>
        m_xDatabaseDataProvider;
    com::tav::quor::orv::Reference<com::tav::quor::chart2::data::XDataProvider> m_xDataProvider;
    com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent> m_xReportComponent;
    com::tav::quor::orv::Reference<com::tav::quor::chart2::XChartDocument> m_xChartModel;
    com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent> m_xMasterDetails;
    com::tav::quor::orv::Reference<com::tav::quor::script::XTypeConverter> m_xTypeConverter;
};
} // namespace rptui
