// The data source properties dialog: the pages of a data source over a working set.
#include <dlg/dbadmindlg.hxx>

#include <dlg/mysqlnative.hxx>

#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

namespace dared
{

using rtl::OUString;

ODbAdminDialog::ODbAdminDialog(
    Window* pParent, QfxItemSet& rInput,
    const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
    dataaccess::ODatabaseContext* pContext)
    : QfxTabDialog(pParent, &rInput, *rInput.GetPool()),
      ODataSourceSettingsDialogBase(this, xORB, pContext), m_rInput(rInput),
      m_pWorking(rInput.Clone())
{
    SetText(OUString(u"Database Properties"));
    // OK saves into the data source and may fail: the dialog's own handler, not the frame's
    layoutSettingsTabDialog(*this, Size(ADMIN_DIALOG_PAGE_WIDTH, ADMIN_DIALOG_PAGE_HEIGHT),
                            Link(this, &ODbAdminDialog::OkClickHdl));
    AddTabPage(AdminPageId::Connection, OUString(u"Connection"), &createConnectionTabPage);
}

ODbAdminDialog::~ODbAdminDialog() = default;

void ODbAdminDialog::showDataSource(const orv::Any& rNameOrObject)
{
    m_pHelper->setCurrentSource(rNameOrObject);
    const auto xSource = m_pHelper->resolveDataSource();
    resetPages(xSource);
    // Without a source the kind is only the settings' default (Adabas): no page of its own.
    if (!xSource.is())
        return;
    const DetailPage aDetail = detailPageOf(dataSourceType(*m_pWorking));
    // A native MySQL source's page is its main page already.
    if (aDetail.pCreate && aDetail.nPageId != m_nMainPage)
        AddTabPage(aDetail.nPageId, OUString(u"Advanced Properties"), aDetail.pCreate);
}

void ODbAdminDialog::resetPages(const orv::Reference<com::tav::quor::beans::XPropertySet>& xSource)
{
    m_rInput.Put(QfxBoolItem(AdminItem::InvalidSelection, !xSource.is()));
    // settings of an earlier data source must not show for one that lacks them
    for (const auto& [nId, aName] : ODataSourceSettingsHelper::infoSettingMap())
        m_rInput.ClearItem(nId);
    m_pHelper->readSettings(xSource, m_rInput);
    m_pWorking.reset(m_rInput.Clone());
    // A native MySQL source has no URL to type: its own page replaces the connection page.
    if (dataSourceType(*m_pWorking) == dataaccess::DST_MYSQL_NATIVE &&
        m_nMainPage != AdminPageId::MySqlNative)
    {
        AddTabPage(AdminPageId::MySqlNative, OUString(u"Connection"), &MySQLNativePage::create);
        RemoveTabPage(AdminPageId::Connection);
        m_nMainPage = AdminPageId::MySqlNative;
    }
    SetCurPageId(m_nMainPage);
    if (QfxTabPage* pPage = GetTabPage(m_nMainPage))
        pPage->Reset(*m_pWorking);
}

void ODbAdminDialog::PageCreated(sal_uInt16 nId, QfxTabPage& rPage)
{
    attachPage(rPage);
    QfxTabDialog::PageCreated(nId, rPage);
}

bool ODbAdminDialog::commitCurrentPage()
{
    return commitTabDialogPage(*this, m_pWorking.get());
}

bool ODbAdminDialog::apply()
{
    if (!commitCurrentPage())
        return false;
    return m_pHelper->saveToDataSource(*m_pWorking);
}

long ODbAdminDialog::OkClickHdl(void* pThis, void*)
{
    auto* pDialog = static_cast<ODbAdminDialog*>(pThis);
    return pDialog->commitAndSave(*pDialog, *pDialog->m_pWorking);
}

} // namespace dared
