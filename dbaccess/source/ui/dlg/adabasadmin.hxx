// The Adabas settings dialog: the Adabas detail page of one data source, written back on OK.

#pragma once

#include <dlg/adminpages.hxx>
#include <dlg/dbadmin.hxx>
#include <misc/moduledbu.hxx>

#include <appframe/tabdlg.hxx>

#include <memory>

namespace dared
{

/** The page and tab id of the Adabas settings. */
constexpr sal_uInt16 ADABAS_SETTINGS_PAGE_ID = 19213;

/** Shows the page only for an Adabas data source; a source of another kind opens with none. */
class OAdabasStatPageDlg : public QfxTabDialog,
                           public IItemSetHelper,
                           public IDatabaseSettingsDialog,
                           private OModuleClient
{
public:
    /** rItems gets the source's settings and stays the caller's; the dialog works on a copy. */
    OAdabasStatPageDlg(Window* pParent, QfxItemSet& rItems,
                       const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                       dataaccess::ODatabaseContext* pContext, const orv::Any& rDataSource);
    ~OAdabasStatPageDlg() override;

    /** On OK the pages' changes go into the copy and from there into the data source. */
    short Execute() override;

    const QfxItemSet* outputSet() const override { return m_pCopy.get(); }
    QfxItemSet* writableOutputSet() override { return m_pCopy.get(); }
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> serviceFactory() const override
    {
        return m_xORB;
    }
    /** A new connection each time: the dialog keeps none. */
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

    bool hasSettingsPage() const;

private:
    static QfxItemSet&
    readSource(QfxItemSet& rItems,
               const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
               dataaccess::ODatabaseContext* pContext, const orv::Any& rDataSource);

    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
    std::unique_ptr<ODataSourceSettingsHelper> m_pHelper;
    std::unique_ptr<QfxItemSet> m_pCopy;
};

} // namespace dared
