// The type change wizard: the kind chosen, its connection page and its detail page in turn.
#include <dlg/dbtypewiz.hxx>

#include <misc/dbuitools.hxx>

#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <cppo/exception.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

#include <algorithm>

namespace dared
{

using dataaccess::DATASOURCE_TYPE;
using rtl::OUString;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;

namespace
{

// Leads an existing data source to another type through up to three states: the type, its
// connection page and its detail page. The constructor reads the source's settings into one item
// set, which the pages read when activated and write when left, and Finish saves that set back.
// nextStateOf() decides the path by type; a state that returns itself is the last one, and both
// the Next button and its handler go by that. enterState() destroys the old page before it makes
// the new one, so a page must be committed first or its input is lost.
orv::Reference<qdbc::XDriverAccess>
typeWizDriverAccess(const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    // No pool and no driver manager: every kind is offered, and the user is told.
    return orv::Reference<qdbc::XDriverAccess>(CreatePoolOrDriverManager(xORB), orv::QUERY);
}

/** Whether a kind may stand in the list at all: it has a name, and is no embedded database. */
bool typeWizAdmits(const dataaccess::ODsnTypeCollection& rCollection, DATASOURCE_TYPE eType)
{
    // The display name is what the list shows, so a type without one would give an empty row.
    return eType != dataaccess::DST_EMBEDDED_HSQLDB &&
           !rCollection.getTypeDisplayName(eType).isEmpty();
}

} // namespace

// The result is in the order of the type numbers, from DST_MSACCESS up to but not including
// DST_UNKNOWN; a type numbered outside that range is not offered.
std::vector<DATASOURCE_TYPE>
ODbTypeWizDialog::offeredTypes(const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    const dataaccess::ODsnTypeCollection aCollection;
    const orv::Reference<qdbc::XDriverAccess> xDrivers = typeWizDriverAccess(xORB);
    std::vector<DATASOURCE_TYPE> aTypes;
    for (int n = dataaccess::DST_MSACCESS; n < dataaccess::DST_UNKNOWN; ++n)
    {
        const DATASOURCE_TYPE eType = DATASOURCE_TYPE(n);
        const OUString aPrefix = aCollection.getDatasourcePrefix(eType);
        if (aPrefix.isEmpty() || !typeWizAdmits(aCollection, eType))
            continue;
        // The bare prefix is used as the URL for the driver lookup. Without driver access this
        // test is left out and the type stays in.
        if (xDrivers.is() && !xDrivers->getDriverByURL(aPrefix).is())
            continue;
        aTypes.push_back(eType);
    }
    return aTypes;
}

// For these types Next is disabled and Finish enabled while the type is still being chosen, and
// nextStateOf() gives no further state.
bool ODbTypeWizDialog::finishesAtOnce(DATASOURCE_TYPE eType)
{
    switch (eType)
    {
    case dataaccess::DST_MOZILLA:
    case dataaccess::DST_OUTLOOK:
    case dataaccess::DST_OUTLOOKEXP:
    case dataaccess::DST_EVOLUTION:
    case dataaccess::DST_KAB:
    case dataaccess::DST_MACAB:
        return true;
    default:
        return false;
    }
}

// With a detail page to show, DST_DBASE goes from TypeSelection to Connection to Details, while
// DST_MYSQL_NATIVE goes straight to Details. A type that the second switch does not name ends at
// Connection, and Details returns itself.
ODbTypeWizDialog::State ODbTypeWizDialog::nextStateOf(State eState, DATASOURCE_TYPE eType)
{
    if (eState == TypeSelection)
    {
        if (finishesAtOnce(eType))
            return TypeSelection;
        // MySQL's own driver has one page for its whole connection, instead of the URL page
        if (eType == dataaccess::DST_MYSQL_NATIVE && detailPageOf(eType).pCreate)
            return Details;
        return Connection;
    }
    if (eState != Connection)
        return eState;
    switch (eType)
    {
    case dataaccess::DST_MYSQL_ODBC:
    case dataaccess::DST_MYSQL_JDBC:
    case dataaccess::DST_ORACLE_JDBC:
    case dataaccess::DST_ADABAS:
    case dataaccess::DST_DBASE:
    case dataaccess::DST_FLAT:
    case dataaccess::DST_ODBC:
    case dataaccess::DST_ADO:
    case dataaccess::DST_LDAP:
        // A listed type without a page creator ends at Connection, so the wizard does not enter a
        // Details state that has nothing to show.
        return detailPageOf(eType).pCreate ? Details : Connection;
    default:
        return Connection;
    }
}

OUString ODbTypeWizDialog::titleOf(DATASOURCE_TYPE eType)
{
    const OUString aName = dataaccess::ODsnTypeCollection().getTypeDisplayName(eType);
    return aName.isEmpty() ? OUString(u"Connection Type") : u"Connection Type: " + aName;
}

// The item set is built with a pointer to m_aTypeCollection, so that member must stay declared
// before m_aItems.
ODbTypeWizDialog::ODbTypeWizDialog(Window* pParent,
                                   const orv::Reference<lang::XMultiServiceFactory>& xORB,
                                   dataaccess::ODatabaseContext* pContext,
                                   const orv::Any& rDataSource)
    : Dialog(pParent), ODataSourceSettingsDialogBase(this, xORB, pContext),
      m_aItems(makeAdminItemSet(&m_aTypeCollection)), m_aLabel(this),
      m_aTypes(this, WB_BORDER | WB_TABSTOP), m_aMessage(this), m_aBack(this), m_aNext(this),
      m_aFinish(this), m_aCancel(this)
{
    // The order counts: the helper must know the source before it can resolve it, and the type is
    // then read from the set just filled.
    m_pHelper->setCurrentSource(rDataSource);
    m_pHelper->readSettings(m_pHelper->resolveDataSource(), *m_aItems.pSet);
    const DATASOURCE_TYPE eInitial = dataSourceType(*m_aItems.pSet);
    m_aLabel.SetText(OUString(u"~Database type"));
    m_aLabel.SetPosSizePixel(Point(12, 12), Size(200, 18));
    m_aTypes.SetPosSizePixel(Point(12, 34), Size(240, 190));
    m_aMessage.SetPosSizePixel(Point(12, 234), Size(416, 40));
    m_aMessage.Show();
    fillTypeList(eInitial);
    m_aTypes.SetSelectHdl(LINK(this, ODbTypeWizDialog, OnTypeSelected));
    // Each button takes 80 pixels and a gap of 6. The row starts at 440 - 344 = 96 and its last
    // button ends at 434, 6 short of the right edge.
    long nX = 440 - 4 * 86;
    for (PushButton* p :
         std::initializer_list<PushButton*>{&m_aBack, &m_aNext, &m_aFinish, &m_aCancel})
    {
        p->SetPosSizePixel(Point(nX, 332), Size(80, 26));
        p->Show();
        nX += 86;
    }
    m_aBack.SetText(OUString(u"< ~Back"));
    m_aNext.SetText(OUString(u"~Next >"));
    m_aFinish.SetText(OUString(u"~Finish"));
    m_aBack.SetClickHdl(LINK(this, ODbTypeWizDialog, OnBack));
    m_aNext.SetClickHdl(LINK(this, ODbTypeWizDialog, OnNext));
    m_aFinish.SetClickHdl(LINK(this, ODbTypeWizDialog, OnFinish));
    // the detail pages are as high as the properties dialog's, their last row near the bottom
    SetOutputSizePixel(Size(440, 368));
    // enterState() still works with DST_UNKNOWN here; typeChosen() then stores the source's type
    // and sets title, message and buttons for it.
    enterState(TypeSelection);
    typeChosen(eInitial);
}

// The page goes first, because it was made with the item set, and the set itself is freed last.
ODbTypeWizDialog::~ODbTypeWizDialog()
{
    m_pPage.reset();
    m_pHelper.reset();
    freeAdminItemSet(m_aItems);
}

void ODbTypeWizDialog::fillTypeList(DATASOURCE_TYPE eInitial)
{
    if (!typeWizDriverAccess(m_xORB).is())
        ShowServiceNotAvailableError(this, OUString(DRIVER_MANAGER_SERVICE), true);
    m_aOffered = offeredTypes(m_xORB);
    // The source keeps its kind on the list when no driver takes it: the user sees what it
    // is and may keep it.
    if (typeWizAdmits(m_aTypeCollection, eInitial) &&
        std::find(m_aOffered.begin(), m_aOffered.end(), eInitial) == m_aOffered.end())
    {
        // Appended, so it is the last entry of the list. m_eInitialType marks it as a type without
        // a driver, which typeChosen() needs for its message.
        m_aOffered.push_back(eInitial);
        m_eInitialType = eInitial;
    }
    m_aTypes.Clear();
    for (DATASOURCE_TYPE eType : m_aOffered)
        m_aTypes.InsertEntry(m_aTypeCollection.getTypeDisplayName(eType));
    // A position in m_aOffered is also the position in the list box, and OnTypeSelected relies on
    // that, so the list must not be sorted. A type that typeWizAdmits() refuses is not found, and
    // nothing is selected.
    const auto it = std::find(m_aOffered.begin(), m_aOffered.end(), eInitial);
    if (it != m_aOffered.end())
        m_aTypes.SelectEntryPos(sal_uInt16(it - m_aOffered.begin()));
}

void ODbTypeWizDialog::typeChosen(DATASOURCE_TYPE eType)
{
    m_eType = eType;
    setDialogTitle(titleOf(eType));
    // m_eInitialType stays DST_UNKNOWN when a driver takes the source's type; the first test keeps
    // that value from matching an unknown type and showing the message.
    m_aMessage.SetText(eType != dataaccess::DST_UNKNOWN && eType == m_eInitialType
                           ? OUString(u"No driver for this type of database is installed. The "
                                      u"data source keeps its settings.")
                           : OUString());
    const bool bAtOnce = finishesAtOnce(eType);
    m_aNext.Enable(!bAtOnce);
    m_aFinish.Enable(bAtOnce);
}

void ODbTypeWizDialog::enterState(State eState)
{
    // The input of the old page goes with it, so OnNext and OnBack commit the page before they
    // come here.
    m_pPage.reset();
    m_eState = eState;
    m_aLabel.Show(eState == TypeSelection);
    m_aTypes.Show(eState == TypeSelection);
    m_aMessage.Show(eState == TypeSelection);
    QfxTabPage* pPage = nullptr;
    if (eState == Connection)
        pPage = createConnectionTabPage(this, *m_aItems.pSet);
    else if (eState == Details && detailPageOf(m_eType).pCreate)
        pPage = detailPageOf(m_eType).pCreate(this, *m_aItems.pSet);
    m_pPage.reset(dynamic_cast<OGenericAdministrationPage*>(pPage));
    if (m_pPage)
    {
        attachPage(*m_pPage);
        m_pPage->SetPosSizePixel(Point(8, 8), Size(424, 316));
        m_pPage->ActivatePage(*m_aItems.pSet);
        m_pPage->Show();
    }
    m_aBack.Enable(eState != TypeSelection);
    // Next is open exactly where the path has a further state.
    m_aNext.Enable(nextStateOf(eState, m_eType) != eState);
    m_aFinish.Enable(eState != TypeSelection || finishesAtOnce(m_eType));
}

// A state without a page counts as committed; otherwise a page that answers QFX_KEEP_PAGE holds
// the wizard where it is.
bool ODbTypeWizDialog::commitCurrentPage()
{
    return !m_pPage || m_pPage->DeactivatePage(m_aItems.pSet) != QFX_KEEP_PAGE;
}

IMPL_LINK(ODbTypeWizDialog, OnTypeSelected, ListBox*, /*pList*/)
{
    const sal_uInt16 nPos = m_aTypes.GetSelectEntryPos();
    // Without a selection the position lies past the end of the vector.
    if (nPos >= m_aOffered.size())
        return 0;
    const DATASOURCE_TYPE eType = m_aOffered[nPos];
    // another kind: its bare prefix, completed by the connection page
    if (eType != m_eType)
        m_aItems.pSet->Put(
            QfxStringItem(AdminItem::ConnectionUrl, m_aTypeCollection.getDatasourcePrefix(eType)));
    // Must follow the comparison above, which needs the old m_eType. Choosing the same type again
    // therefore leaves the full connection URL alone.
    typeChosen(eType);
    return 0;
}

IMPL_LINK(ODbTypeWizDialog, OnNext, PushButton*, /*pButton*/)
{
    const State eNext = nextStateOf(m_eState, m_eType);
    if (eNext == m_eState || !commitCurrentPage())
        return 0;
    enterState(eNext);
    return 0;
}

IMPL_LINK(ODbTypeWizDialog, OnBack, PushButton*, /*pButton*/)
{
    if (m_eState == TypeSelection || !commitCurrentPage())
        return 0;
    // Where the first step leads straight to Details, no connection page was shown, so Back
    // returns to the type list. For DST_DBASE it goes from Details to Connection.
    const bool bNativePage = m_eState == Details && nextStateOf(TypeSelection, m_eType) == Details;
    enterState(m_eState == Details && !bNativePage ? Connection : TypeSelection);
    // enterState() sets neither title nor message; this puts back both for the chosen type.
    if (m_eState == TypeSelection)
        typeChosen(m_eType);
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
