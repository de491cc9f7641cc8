// The advanced settings dialog: how generated key values are retrieved and the special settings
// a kind of data source supports, written into the data source on OK.

#pragma once

#include <dlg/settingsdialog.hxx>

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

class AdvancedSettingsDialog : public QfxTabDialog, public ODataSourceSettingsDialogBase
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
    bool commitCurrentPage() override;
    void setDialogTitle(const rtl::OUString& rTitle) override { SetText(rTitle); }
    void PageCreated(sal_uInt16 nId, QfxTabPage& rPage) override;

private:
    static long OkClickHdl(void* pThis, void*);

    std::unique_ptr<QfxItemSet> m_pWorking;
};

} // namespace dared
