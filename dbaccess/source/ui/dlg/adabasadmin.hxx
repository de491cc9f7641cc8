// The Adabas settings dialog: the Adabas detail page of one data source, written back on OK.

#pragma once

#include <dlg/settingsdialog.hxx>
#include <misc/moduledbu.hxx>

#include <appframe/tabdlg.hxx>

#include <memory>

namespace dared
{

/** The page and tab id of the Adabas settings. */
constexpr sal_uInt16 ADABAS_SETTINGS_PAGE_ID = 19213;

/** Shows the page only for an Adabas data source; a source of another kind opens with none. */
class OAdabasStatPageDlg : public QfxTabDialog,
                           public ODataSourceSettingsDialogBase,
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
    bool commitCurrentPage() override;
    void setDialogTitle(const rtl::OUString& rTitle) override { SetText(rTitle); }
    void PageCreated(sal_uInt16 nId, QfxTabPage& rPage) override;

    bool hasSettingsPage() const;

private:
    std::unique_ptr<QfxItemSet> m_pCopy;
};

} // namespace dared
