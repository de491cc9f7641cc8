// The type change wizard: the kind chosen, its connection page and its detail page in turn.
#include <dlg/dbtypewiz.hxx>

#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

#include <algorithm>

namespace dared
{

using dataaccess::DATASOURCE_TYPE;
using rtl::OUString;

namespace
{
OUString nameOf(DATASOURCE_TYPE eType)
{
    switch (eType)
    {
    case dataaccess::DST_DBASE:
        return OUString(u"dBASE");
    case dataaccess::DST_FLAT:
        return OUString(u"Text");
    case dataaccess::DST_ODBC:
        return OUString(u"ODBC");
    case dataaccess::DST_JDBC:
        return OUString(u"JDBC");
    case dataaccess::DST_MYSQL_JDBC:
        return OUString(u"MySQL (JDBC)");
    case dataaccess::DST_MYSQL_ODBC:
        return OUString(u"MySQL (ODBC)");
    case dataaccess::DST_ORACLE_JDBC:
        return OUString(u"Oracle JDBC");
    default:
        return OUString();
    }
}
} // namespace

const std::vector<DATASOURCE_TYPE>& ODbTypeWizDialog::offeredTypes()
{
    static const std::vector<DATASOURCE_TYPE> s_aTypes = {
        dataaccess::DST_DBASE,      dataaccess::DST_FLAT,       dataaccess::DST_ODBC,
        dataaccess::DST_JDBC,       dataaccess::DST_MYSQL_JDBC, dataaccess::DST_MYSQL_ODBC,
        dataaccess::DST_ORACLE_JDBC};
    return s_aTypes;
}

ODbTypeWizDialog::ODbTypeWizDialog(
    Window* pParent, const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
    dataaccess::ODatabaseContext* pContext, const orv::Any& rDataSource)
    : Dialog(pParent), ODataSourceSettingsDialogBase(this, xORB, pContext),
      m_aItems(makeAdminItemSet(&m_aTypeCollection)), m_aLabel(this),
      m_aTypes(this, WB_BORDER | WB_TABSTOP), m_aBack(this), m_aNext(this), m_aFinish(this),
      m_aCancel(this)
{
    SetText(OUString(u"Database Properties"));
    m_pHelper->setCurrentSource(rDataSource);
    m_pHelper->readSettings(m_pHelper->resolveDataSource(), *m_aItems.pSet);
    m_eType = dataSourceType(*m_aItems.pSet);
    m_aLabel.SetText(OUString(u"~Database type"));
    m_aLabel.SetPosSizePixel(Point(12, 12), Size(200, 18));
    m_aTypes.SetPosSizePixel(Point(12, 34), Size(240, 150));
    for (DATASOURCE_TYPE eType : offeredTypes())
        m_aTypes.InsertEntry(nameOf(eType));
    const auto it = std::find(offeredTypes().begin(), offeredTypes().end(), m_eType);
    if (it != offeredTypes().end())
        m_aTypes.SelectEntryPos(sal_uInt16(it - offeredTypes().begin()));
    m_aTypes.SetSelectHdl(LINK(this, ODbTypeWizDialog, OnTypeSelected));
    long nX = 440 - 4 * 86;
    for (PushButton* p :
         std::initializer_list<PushButton*>{&m_aBack, &m_aNext, &m_aFinish, &m_aCancel})
    {
        p->SetPosSizePixel(Point(nX, 320), Size(80, 26));
        p->Show();
        nX += 86;
    }
    m_aBack.SetText(OUString(u"< ~Back"));
    m_aNext.SetText(OUString(u"~Next >"));
    m_aFinish.SetText(OUString(u"~Finish"));
    m_aBack.SetClickHdl(LINK(this, ODbTypeWizDialog, OnBack));
    m_aNext.SetClickHdl(LINK(this, ODbTypeWizDialog, OnNext));
    m_aFinish.SetClickHdl(LINK(this, ODbTypeWizDialog, OnFinish));
    SetOutputSizePixel(Size(440, 356));
    enterState(TypeSelection);
}

ODbTypeWizDialog::~ODbTypeWizDialog()
{
    m_pPage.reset();
    m_pHelper.reset();
    freeAdminItemSet(m_aItems);
}

bool ODbTypeWizDialog::hasNextState() const
{
    if (m_eState == TypeSelection)
        return true;
    return m_eState == Connection && detailPageOf(m_eType).pCreate != nullptr;
}

void ODbTypeWizDialog::enterState(State eState)
{
    m_pPage.reset();
    m_eState = eState;
    m_aLabel.Show(eState == TypeSelection);
    m_aTypes.Show(eState == TypeSelection);
    QfxTabPage* pPage = nullptr;
    if (eState == Connection)
        pPage = createConnectionTabPage(this, *m_aItems.pSet);
    else if (eState == Details && detailPageOf(m_eType).pCreate)
        pPage = detailPageOf(m_eType).pCreate(this, *m_aItems.pSet);
    m_pPage.reset(dynamic_cast<OGenericAdministrationPage*>(pPage));
    if (m_pPage)
    {
        attachPage(*m_pPage);
        m_pPage->SetPosSizePixel(Point(8, 8), Size(424, 300));
        m_pPage->ActivatePage(*m_aItems.pSet);
        m_pPage->Show();
    }
    m_aBack.Enable(eState != TypeSelection);
    m_aNext.Enable(hasNextState());
    m_aFinish.Enable(eState != TypeSelection);
}

bool ODbTypeWizDialog::commitCurrentPage()
{
    return !m_pPage || m_pPage->DeactivatePage(m_aItems.pSet) != QFX_KEEP_PAGE;
}

IMPL_LINK(ODbTypeWizDialog, OnTypeSelected, ListBox*, /*pList*/)
{
    const sal_uInt16 nPos = m_aTypes.GetSelectEntryPos();
    if (nPos >= offeredTypes().size())
        return 0;
    const DATASOURCE_TYPE eType = offeredTypes()[nPos];
    if (eType != m_eType)
    {
        // another kind: its bare prefix, completed by the connection page
        m_eType = eType;
        m_aItems.pSet->Put(
            QfxStringItem(AdminItem::ConnectionUrl, m_aTypeCollection.getDatasourcePrefix(eType)));
    }
    m_aNext.Enable(true);
    return 0;
}

IMPL_LINK(ODbTypeWizDialog, OnNext, PushButton*, /*pButton*/)
{
    if (!commitCurrentPage() || !hasNextState())
        return 0;
    enterState(m_eState == TypeSelection ? Connection : Details);
    return 0;
}

IMPL_LINK(ODbTypeWizDialog, OnBack, PushButton*, /*pButton*/)
{
    if (m_eState == TypeSelection || !commitCurrentPage())
        return 0;
    enterState(m_eState == Details ? Connection : TypeSelection);
    return 0;
}

IMPL_LINK(ODbTypeWizDialog, OnFinish, PushButton*, /*pButton*/)
{
    // a page that refuses to be left keeps the wizard open; so does a missing data source
    if (commitCurrentPage() && m_pHelper->saveToDataSource(*m_aItems.pSet))
        EndDialog(RET_OK);
    return 0;
}

} // namespace dared
