// The HTML export's options as a service of the filter framework: it runs the module's
// publishing dialog and hands the options back as the medium's filter data.
#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertyAccess.hxx>
#include <com/tav/quor/document/XExporter.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>
#include <cppo/implbase.hxx>

namespace qd
{
inline constexpr const char16_t* HTML_OPTIONS_DIALOG_IMPLEMENTATION =
    u"com.tav.quor.comp.draw.QdHtmlOptionsDialog";
inline constexpr const char16_t* HTML_OPTIONS_DIALOG_SERVICE =
    u"com.tav.quor.ui.dialog.FilterOptionsDialog";

class QdHtmlOptionsDialog
    : public cppo::WeakImplHelper<
          com::tav::quor::document::XExporter, com::tav::quor::ui::dialogs::XExecutableDialog,
          com::tav::quor::beans::XPropertyAccess, com::tav::quor::lang::XInitialization,
          com::tav::quor::lang::XServiceInfo>
{
public:
    using PropertyValues = com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>;

    explicit QdHtmlOptionsDialog(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xManager);

    // XExporter: a presentation or a drawing, else an illegal-argument error
    void setSourceDocument(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent>& xDoc) override;

    // XExecutableDialog: OK when the dialog was confirmed (its options are then the filter
    // data); cancel when it was not, or there is no dialog to run
    void setTitle(const rtl::OUString& rTitle) override;
    sal_Int16 execute() override;

    // XPropertyAccess: the media descriptor, its "FilterData" the options
    PropertyValues getPropertyValues() override;
    void setPropertyValues(const PropertyValues& rProps) override;

    // XInitialization: nothing to take
    void initialize(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>&) override {}

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

private:
    PropertyValues maMediaDescriptor;
    PropertyValues maFilterData;
    rtl::OUString maTitle;
    /** 0 presentation, 1 drawing. */
    sal_Int32 mnDocumentType = 1;
};

com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> QdHtmlOptionsDialog_createInstance(
    const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xManager);
} // namespace qd
