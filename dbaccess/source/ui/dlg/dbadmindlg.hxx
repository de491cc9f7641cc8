// The data source properties dialog: the connection page and the detail page of the source's
// kind over one working set, saved into the data source on OK.

#pragma once

#include <dlg/adminpages.hxx>
#include <dlg/dbadmin.hxx>

#include <appframe/tabdlg.hxx>

#include <memory>

namespace dared
{

class ODbAdminDialog : public QfxTabDialog, public IItemSetHelper, public IDatabaseSettingsDialog
{
public:
    /** rItems stays the caller's (makeAdminItemSet); pContext looks data source names up. */
    ODbAdminDialog(Window* pParent, QfxItemSet& rInput,
                   const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                   dataaccess::ODatabaseContext* pContext);
    ~ODbAdminDialog() override;

    /** A data source name (string) or object; shows its settings and its kind's detail page. */
    void showDataSource(const orv::Any& rNameOrObject);

    const QfxItemSet* outputSet() const override { return m_pWorking.get(); }
    QfxItemSet* writableOutputSet() override { return m_pWorking.get(); }

    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> serviceFactory() const override
    {
        return m_xORB;
    }
    std::pair<orv::Reference<com::tav::quor::qdbc::XConnection>, bool> openConnection() override
    {
        return m_pHelper->connectWithSettings();
    }
    orv::Reference<com::tav::quor::qdbc::XDriver> driver() override
    {
        return m_pHelper->findDriver();
    }
    dataaccess::DATASOURCE_TYPE dataSourceType(const QfxItemSet& rSet) const override
    {
        return ODataSourceSettingsHelper::getTypeOfSettings(rSet);
    }
    void forgetPassword() override { m_pHelper->dropPassword(); }
    bool commitCurrentPage() override;
    void setDialogTitle(const rtl::OUString& rTitle) override { SetText(rTitle); }
    void enableConfirm(bool) override {}

    void PageCreated(sal_uInt16 nId, QfxTabPage& rPage) override;
    /** Writes the current page and the settings into the data source; false when the page
        refuses to be left or there is no data source. */
    bool apply();

private:
    static long OkClickHdl(void* pThis, void*);
    void resetPages(const orv::Reference<com::tav::quor::beans::XPropertySet>& xSource);

    QfxItemSet& m_rInput;
    std::unique_ptr<QfxItemSet> m_pWorking;
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
    std::unique_ptr<ODataSourceSettingsHelper> m_pHelper;
    sal_uInt16 m_nMainPage = AdminPageId::Connection;
};

} // namespace dared
