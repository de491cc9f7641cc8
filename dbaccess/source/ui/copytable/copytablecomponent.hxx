// The copy-table service as a component: made by its service name, initialised with two data
// access descriptors (property sets) and an interaction handler, run as an executable dialog;
// copy listeners follow and steer the copy, the handler shows its errors and asks about rows
// that fail.
#pragma once

#include <copytable/copytableservice.hxx>

#include <com/tav/quor/qdb/application/XCopyTableWizard.hxx>
#include <com/tav/quor/task/XInteractionHandler.hxx>
#include <cppo/implbase.hxx>
#include <uitools/genericorvdialog.hxx>

#include <memory>
#include <vector>

namespace dared
{

namespace orv = com::tav::quor::orv;

class CopyTableWizardComponent final
    : public cppo::ImplInheritanceHelper<qvt::OGenericOrvDialog,
                                         com::tav::quor::qdb::application::XCopyTableWizard>
{
public:
    explicit CopyTableWizardComponent(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory);
    ~CopyTableWizardComponent() override;

    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static orv::Reference<orv::XInterface>
    Create(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory);

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
    /** (source descriptor, destination descriptor[, interaction handler]), once. */
    void initialize(const orv::Sequence<orv::Any>& rArguments) override;
    // XExecutableDialog
    void setTitle(const rtl::OUString& rTitle) override;
    sal_Int16 execute() override;
    // XCopyTableWizard
    sal_Int16 getOperation() override;
    void setOperation(sal_Int16 nOperation) override;
    rtl::OUString getDestinationTableName() override;
    void setDestinationTableName(const rtl::OUString& rName) override;
    bool hasPrimaryKeyRequest() override;
    rtl::OUString getPrimaryKeyName() override;
    void setPrimaryKeyRequest(bool bPresent, const rtl::OUString& rName) override;
    void addCopyTableListener(
        const orv::Reference<com::tav::quor::qdb::application::XCopyTableListener>& xListener)
        override;
    void removeCopyTableListener(
        const orv::Reference<com::tav::quor::qdb::application::XCopyTableListener>& xListener)
        override;

    // The dialog base's properties ("Title").
    orv::Reference<com::tav::quor::beans::XPropertySetInfo> getPropertySetInfo() override;
    cppo::IPropertyArrayHelper& getInfoHelper() override;

    class ListenerAdapter;

private:
    Dialog* createDialogWindow(Window*) override { return nullptr; }
    void checkInitialized() const;
    void showError(const dbtools::SQLExceptionInfo& rError);
    bool askGoOn(const dbtools::SQLExceptionInfo& rError);

    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xFactory;
    std::unique_ptr<dataaccess::ODatabaseContext> m_pContext;
    std::unique_ptr<CopyTableService> m_pService;
    orv::Reference<com::tav::quor::task::XInteractionHandler> m_xHandler;
    std::vector<std::unique_ptr<ListenerAdapter>> m_aListeners;
    std::unique_ptr<cppo::OPropertyArrayHelper> m_pProperties;
    bool m_bInitialized = false;
};

} // namespace dared
