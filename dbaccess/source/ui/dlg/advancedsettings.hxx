// The advanced settings dialog: how generated key values are retrieved and the special settings
// a kind of data source supports, written into the data source on OK.

#pragma once

#include <dlg/adminpages.hxx>
#include <dlg/dbadmin.hxx>

#include <appframe/tabdlg.hxx>

#include <memory>

namespace dared
{

namespace AdvancedPageId
{
enum : sal_uInt16
{
    GeneratedValues = 19222,
    SpecialSettings = 19223
};
}

class AdvancedSettingsDialog : public QfxTabDialog,
                               public IItemSetHelper,
                               public IDatabaseSettingsDialog
{
public:
    /** rInput stays the caller's; the data source is a name (string) or an object. */
    AdvancedSettingsDialog(Window* pParent, QfxItemSet& rInput,
                           const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                           dataaccess::ODatabaseContext* pContext, const orv::Any& rDataSource);
    ~AdvancedSettingsDialog() override;

    /** Whether the kind has any setting this dialog shows. */
    static bool typeHasAdvancedSettings(dataaccess::DATASOURCE_TYPE eType);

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

private:
    static long OkClickHdl(void* pThis, void*);
    static QfxItemSet&
    readSource(QfxItemSet& rInput,
               const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
               dataaccess::ODatabaseContext* pContext, const orv::Any& rDataSource);

    std::unique_ptr<QfxItemSet> m_pWorking;
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
    std::unique_ptr<ODataSourceSettingsHelper> m_pHelper;
};

} // namespace dared
