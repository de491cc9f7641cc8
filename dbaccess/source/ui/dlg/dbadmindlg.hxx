// The data source properties dialog: the connection page and the detail page of the source's
// kind over one working set, saved into the data source on OK.

#pragma once

#include <dlg/settingsdialog.hxx>

#include <appframe/tabdlg.hxx>

#include <memory>

namespace dared
{

class ODbAdminDialog : public QfxTabDialog, public ODataSourceSettingsDialogBase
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

    bool commitCurrentPage() override;
    void setDialogTitle(const rtl::OUString& rTitle) override { SetText(rTitle); }

    void PageCreated(sal_uInt16 nId, QfxTabPage& rPage) override;
    /** Writes the current page and the settings into the data source; false when the page
        refuses to be left or there is no data source. */
    bool apply();

private:
    static long OkClickHdl(void* pThis, void*);
    void resetPages(const orv::Reference<com::tav::quor::beans::XPropertySet>& xSource);

    QfxItemSet& m_rInput;
    std::unique_ptr<QfxItemSet> m_pWorking;
    sal_uInt16 m_nMainPage = AdminPageId::Connection;
};

} // namespace dared
