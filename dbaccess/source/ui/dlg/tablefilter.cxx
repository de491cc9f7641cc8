// The table filter page and its dialog: connect with every object shown, fill the check tree,
// read the stored patterns back into check marks and write the marks as patterns.

#include <dlg/tablefilter.hxx>

#include <dlg/sqlmessage.hxx>
#include <misc/dsitems.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XDataSource.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/qdbcx/XViewsSupplier.hxx>
#include <cppo/exception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/sqlexceptioninfo.hxx>
#include <guikit/event.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <utilkit/collator.hxx>

#include <algorithm>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
using rtl::OUString;

namespace
{

// Lets a user pick the tables a data source shows and keeps the choice as a list of name patterns.
// The dialog loads the settings into a working item set and hands it to its page, which connects
// under a filter that admits everything, fills the tree and turns the stored patterns into marks.
// On OK the marks go back into the working set as patterns, and the helper saves that set to the
// data source. A bold entry stands for a wildcard. The connection must still be open when the
// marks are read, because the page writes no filter without one.
const OUString ALL_OBJECTS(u"%");

// In the order of the office's locale; names it takes as equal in their characters' order.
std::vector<OUString> namesOf(const orv::Reference<container::XNameAccess>& xNames,
                              const utl::CollatorWrapper& rCollator)
{
    std::vector<OUString> aNames;
    // A null container gives an empty list, so a connection without tables or views needs no
    // special case in fillTree.
    if (xNames.is())
        for (const OUString& rName : xNames->getElementNames())
            aNames.push_back(rName);
    std::sort(aNames.begin(), aNames.end(),
              [&](const OUString& rLeft, const OUString& rRight)
              {
                  // The second comparison settles ties: std::sort is not stable, so names the
                  // collator takes as equal would otherwise come out in no fixed order.
                  const sal_Int32 nOrder = rCollator.compareString(rLeft, rRight);
                  return nOrder < 0 || (nOrder == 0 && rLeft.compareTo(rRight) < 0);
              });
    return aNames;
}

orv::Sequence<OUString> sequenceOf(const std::vector<OUString>& rList)
{
    return orv::Sequence<OUString>(rList.data(), sal_Int32(rList.size()));
}

} // namespace

// Only builds the controls. The connection is made later, in initControlsFromSet, once an item set
// says whether there is a source to connect to.
OTableSubscriptionPage::OTableSubscriptionPage(Window* pParent, const QfxItemSet& rSet,
                                               OTableSubscriptionDialog* pOwner)
    : OGenericAdministrationPage(pParent, rSet), m_aLine(this),
      m_pTree(std::make_unique<OTableTreeListBox>(this, nullptr, WB_TABSTOP | WB_BORDER, true)),
      m_aExplanation(this), m_pOwner(pOwner)
{
    m_aLine.SetText(OUString(u"Tables and table filter"));
    place(m_aLine, 6, 3, 420, 14);
    m_pTree->SetSelectionMode(QV_MULTIPLE_SELECTION);
    m_pTree->SetCheckHandler(modifiedLink());
    place(*m_pTree, 12, 20, 408, 220);
    m_aExplanation.SetText(OUString(u"Mark the tables that should be visible for the "
                                    u"applications."));
    place(m_aExplanation, 12, 246, 408, 30);
}

OTableSubscriptionPage::~OTableSubscriptionPage()
{
    disposeConnection();
}

// Can be called repeatedly: the second call finds a null reference and returns. Both
// DeactivatePage and the destructor rely on this.
void OTableSubscriptionPage::disposeConnection()
{
    const orv::Reference<lang::XComponent> xComponent(m_xConnection, orv::QUERY);
    // The member is cleared before dispose runs, so the page holds no connection even when closing
    // it throws.
    m_xConnection.clear();
    if (!xComponent.is())
        return;
    try
    {
        xComponent->dispose();
    }
    catch (const orv::RuntimeException&)
    {
        // a connection that fails to close leaves nothing the page could still use
        cppo::logDroppedException();
    }
}

void OTableSubscriptionPage::StateChanged(StateChangedType nType)
{
    OGenericAdministrationPage::StateChanged(nType);
    if (nType == STATE_CHANGE_CONTROLBACKGROUND)
        m_pTree->UpdateEntryImages();
}

void OTableSubscriptionPage::DataChanged(const DataChangedEvent& rEvent)
{
    OGenericAdministrationPage::DataChanged(rEvent);
    if ((rEvent.GetType() == DATACHANGED_SETTINGS || rEvent.GetType() == DATACHANGED_DISPLAY) &&
        (rEvent.GetFlags() & SETTINGS_STYLE))
        m_pTree->UpdateEntryImages();
}

// Returns false only when the owner supplies no connection settings. A failed connection is
// reported here, stops the owner and still returns true, so the caller goes on with an empty,
// disabled tree.
bool OTableSubscriptionPage::connectAndFill()
{
    std::vector<beans::PropertyValue> aSettings;
    if (!m_pOwner->fetchConnectionSettings(aSettings))
        return false;
    // A setting that is not in the list leaves its string empty, and the connection is then
    // requested with that empty value.
    OUString aUser;
    OUString aPassword;
    for (const beans::PropertyValue& r : aSettings)
        if (r.Name == u"user")
            r.Value >>= aUser;
        else if (r.Name == u"password")
            r.Value >>= aPassword;

    dbtools::SQLExceptionInfo aError;
    const orv::Reference<beans::XPropertySet> xSource = m_pOwner->currentDataSource();
    if (xSource.is())
    {
        // The connection lists what the filter lets through when it is made: let everything
        // through, and put the stored values back whatever happens.
        const orv::Any aFilter = xSource->getPropertyValue(u"TableFilter");
        const orv::Any aTypes = xSource->getPropertyValue(u"TableTypeFilter");
        xSource->setPropertyValue(u"TableFilter", orv::Any(orv::Sequence<OUString>{ALL_OBJECTS}));
        xSource->setPropertyValue(u"TableTypeFilter",
                                  orv::Any(orv::Sequence<OUString>{u"VIEW", u"TABLE", u"%"}));
        try
        {
            const orv::Reference<qdbc::XDataSource> xData(xSource, orv::QUERY_THROW);
            m_xConnection = xData->getConnection(aUser, aPassword);
        }
        catch (const qdbc::SQLException& e)
        {
            aError = e;
        }
        // The stored filters can go back before the tree is filled, because the connection already
        // took up the wide ones when it was made.
        xSource->setPropertyValue(u"TableFilter", aFilter);
        xSource->setPropertyValue(u"TableTypeFilter", aTypes);
    }
    // fillTree can fail on a connection that opened well. Its error goes into the same variable,
    // so both failures share the clean-up below.
    if (m_xConnection.is() && !aError.isValid())
    {
        try
        {
            fillTree();
            m_pOwner->noteConnected();
        }
        catch (const qdbc::SQLException& e)
        {
            aError = e;
        }
    }
    // Also reached without a data source: no connection was tried, so there is no error, and
    // readSeparator leaves its defaults in place.
    if (!aError.isValid())
    {
        readSeparator();
        return true;
    }
    OSQLMessageBox aMessage(GetParent() ? GetParent()->GetParent() : nullptr, aError);
    aMessage.Execute();
    m_aLine.Disable();
    m_pTree->Disable();
    m_aExplanation.Disable();
    m_pTree->Clear();
    disposeConnection();
    m_pOwner->forgetPassword();
    // From here on initControlsFromSet makes no further attempt to connect, so the same error is
    // not shown again on the next reset.
    m_pOwner->stop();
    return true;
}

void OTableSubscriptionPage::fillTree()
{
    // The collator is made on the first fill and kept for later ones, as the page may connect
    // again after it was deactivated.
    if (!m_pCollator)
        m_pCollator = std::make_unique<utl::CollatorWrapper>();
    // Tables and views come from two separate interfaces of the connection. One that it does not
    // support counts as an empty list.
    const orv::Reference<qdbcx::XTablesSupplier> xTables(m_xConnection, orv::QUERY);
    const orv::Reference<qdbcx::XViewsSupplier> xViews(m_xConnection, orv::QUERY);
    const std::vector<OUString> aTables =
        namesOf(xTables.is() ? xTables->getTables() : nullptr, *m_pCollator);
    const std::vector<OUString> aViews =
        namesOf(xViews.is() ? xViews->getViews() : nullptr, *m_pCollator);
    m_pTree->fillTableList(m_xConnection, sequenceOf(aTables), sequenceOf(aViews));
}

void OTableSubscriptionPage::readSeparator()
{
    // The defaults are set before anything is asked, so the early return leaves values that
    // buildFilterPatterns can use, and nothing remains from an earlier connection.
    m_sSeparator = OUString(u".");
    m_bCatalogAtStart = true;
    if (!m_xConnection.is())
        return;
    try
    {
        const orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_xConnection->getMetaData();
        // Asks about data manipulation because checkTablesFromPatterns splits names by that same
        // rule; patterns must be written the way they are read back.
        if (xMeta.is() && xMeta->supportsCatalogsInDataManipulation())
        {
            m_sSeparator = xMeta->getCatalogSeparator();
            m_bCatalogAtStart = xMeta->isCatalogAtStart();
        }
    }
    catch (const qdbc::SQLException&)
    {
        // the defaults stand for a database that does not say
        cppo::logDroppedException();
    }
}

void OTableSubscriptionPage::initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue)
{
    bool bValid = false;
    bool bReadOnly = false;
    readSelectionFlags(rSet, bValid, bReadOnly);
    // A document's data source need not be registered under a name: the source itself counts.
    const auto* pName = PtrCast<QfxStringItem>(&rSet.Get(AdminItem::Name));
    const bool bSource =
        (pName && !pName->GetValue().isEmpty()) || m_pOwner->currentDataSource().is();
    // Connects only when no connection is open, so a reset on an active page reuses the filled
    // tree and just sets the marks anew.
    if (bValid && bSource && !m_xConnection.is() && !m_pOwner->stopped())
    {
        if (!connectAndFill())
        {
            m_pTree->Clear();
            m_pOwner->stop();
            return;
        }
    }
    std::vector<OUString> aFilter;
    // A missing item gives an empty list, which leaves all tables unchecked.
    if (const auto* pList = PtrCast<OStringListItem>(&rSet.Get(AdminItem::TableFilter)))
        for (const OUString& r : pList->getList())
            aFilter.push_back(r);
    applyTableFilter(aFilter);
    expandSingleChain();
    OGenericAdministrationPage::initControlsFromSet(rSet, bSaveValue);
}

// Opens the tree down to the first real choice. With one catalog holding one schema of twelve
// tables, the root, the catalog and the schema are expanded; with two catalogs under the root,
// only the root is.
void OTableSubscriptionPage::expandSingleChain()
{
    QvLBoxEntry* pEntry = m_pTree->getAllTablesEntry();
    while (pEntry)
    {
        m_pTree->Expand(pEntry);
        pEntry = pEntry->GetChildCount() == 1 ? pEntry->GetChild(0) : nullptr;
    }
}

void OTableSubscriptionPage::applyTableFilter(const std::vector<OUString>& rPatterns)
{
    // Only a list of exactly one "%" means everything. A "%" beside other patterns goes through
    // the matching by name instead.
    if (rPatterns.size() == 1 && rPatterns.front() == ALL_OBJECTS)
    {
        for (QvLBoxEntry* p = m_pTree->First(); p; p = m_pTree->Next(p))
            m_pTree->SetCheckButtonState(p, QV_BUTTON_CHECKED);
        // The root is marked explicitly as well as its entries: FillItemSet writes "%" only when
        // the root is bold, and would otherwise list the entries one by one.
        if (QvLBoxEntry* pAll = m_pTree->getAllTablesEntry())
            m_pTree->checkEntryExplicitly(pAll);
        return;
    }
    checkTablesFromPatterns(rPatterns);
}

void OTableSubscriptionPage::checkTablesFromPatterns(const std::vector<OUString>& rPatterns)
{
    orv::Reference<qdbc::XDatabaseMetaData> xMeta;
    try
    {
        if (m_xConnection.is())
            xMeta = m_xConnection->getMetaData();
    }
    catch (const qdbc::SQLException&)
    {
        // without metadata each pattern is taken as a table name
        cppo::logDroppedException();
    }
    // Old marks have to go first. A bold folder left from an earlier call would be written out as
    // a wildcard although no current pattern asks for it.
    for (QvLBoxEntry* p = m_pTree->First(); p; p = m_pTree->Next(p))
    {
        m_pTree->SetCheckButtonState(p, QV_BUTTON_UNCHECKED);
        m_pTree->SetEntryBold(p, false);
    }
    QvLBoxEntry* pAll = m_pTree->getAllTablesEntry();
    for (const OUString& rPattern : rPatterns)
    {
        // The whole pattern starts out as the table name, which is what remains when there is no
        // metadata to split it.
        OUString aCatalog, aSchema, aTable = rPattern;
        if (xMeta.is())
            dbtools::qualifiedNameComponents(xMeta, rPattern, aCatalog, aSchema, aTable,
                                             dbtools::EComposeRule::eInDataManipulation);
        const bool bAllTables = aTable == ALL_OBJECTS;
        const bool bAllSchemas = aSchema == ALL_OBJECTS;
        QvLBoxEntry* pCatalog =
            aCatalog.isEmpty() ? nullptr : m_pTree->GetEntryByName(aCatalog, pAll);
        // A pattern that names a catalog the tree does not hold is skipped. Searching under the
        // root instead could mark a table of the same name elsewhere.
        if (!pCatalog && !aCatalog.isEmpty())
            continue;
        // For a pattern split into catalog "db", schema "%" and table "%", the catalog entry
        // itself is marked and its schemas are not looked at.
        if (bAllSchemas && pCatalog)
        {
            m_pTree->checkEntryExplicitly(pCatalog);
            continue;
        }
        QvLBoxEntry* pParent = pCatalog ? pCatalog : pAll;
        QvLBoxEntry* pSchema =
            aSchema.isEmpty() ? nullptr : m_pTree->GetEntryByName(aSchema, pParent);
        if (!pSchema && !aSchema.isEmpty())
            continue;
        // a catalog without schemas holds its tables itself: its wildcard is its own mark
        QvLBoxEntry* pFolder = pSchema ? pSchema : pCatalog;
        if (bAllTables && pFolder)
        {
            m_pTree->checkEntryExplicitly(pFolder);
            continue;
        }
        // The search starts at the innermost folder the pattern names: the schema, else the
        // catalog, else the root. A table that is not found there is passed over.
        if (QvLBoxEntry* pEntry = m_pTree->GetEntryByName(aTable, pSchema ? pSchema : pParent))
            m_pTree->SetCheckButtonState(pEntry, QV_BUTTON_CHECKED);
    }
    // Runs once after the last pattern, since the loop marks single tables without touching the
    // folders above them.
    m_pTree->RecomputeCheckStates();
}

// Finds the entry that follows a whole subtree by climbing until some ancestor has a next sibling.
// From the last schema of catalog "a" it climbs to "a" and returns its sibling "b"; at the end of
// the tree it returns null.
QvLBoxEntry* OTableSubscriptionPage::nextAfterSubtree(QvLBoxEntry* pEntry) const
{
    for (; pEntry; pEntry = pEntry->GetParent())
        if (QvLBoxEntry* pNext = m_pTree->NextSibling(pEntry))
            return pNext;
    return nullptr;
}

// Walks the tree and writes one pattern for each checked entry without children, or a single
// wildcard for a bold folder. The wildcard is written at the first checked entry found inside the
// folder, and the rest of the folder is then skipped so that its tables are not listed too.
std::vector<OUString> OTableSubscriptionPage::buildFilterPatterns() const
{
    std::vector<OUString> aPatterns;
    QvLBoxEntry* pAll = m_pTree->getAllTablesEntry();
    if (!pAll)
        return aPatterns;
    // Turns the root into null, so its label never becomes part of a pattern and tables directly
    // below it are written by name alone.
    auto folder = [pAll](QvLBoxEntry* p) { return p && p != pAll ? p : nullptr; };
    QvLBoxEntry* pEntry = m_pTree->Next(pAll);
    while (pEntry)
    {
        if (m_pTree->GetCheckButtonState(pEntry) != QV_BUTTON_CHECKED ||
            pEntry->GetChildCount() > 0)
        {
            pEntry = m_pTree->Next(pEntry);
            continue;
        }
        QvLBoxEntry* pSchema = folder(pEntry->GetParent());
        QvLBoxEntry* pCatalog = folder(pSchema ? pSchema->GetParent() : nullptr);
        const bool bCatalogWildcard = pCatalog && m_pTree->isEntryBold(pCatalog);
        const bool bSchemaWildcard = pSchema && m_pTree->isEntryBold(pSchema);
        if (bCatalogWildcard)
        {
            // every schema of the catalog: read back as the catalog's own check mark
            aPatterns.push_back(m_bCatalogAtStart
                                    ? pCatalog->GetText() + m_sSeparator + u"%.%"
                                    : OUString(u"%.%") + m_sSeparator + pCatalog->GetText());
            pEntry = nextAfterSubtree(pCatalog);
            continue;
        }
        // The catalog goes in front or into a suffix, as the database wants it. For schema "sales"
        // bold in catalog "db", a leading catalog with "." gives "db.sales.%", while a trailing
        // one with "@" gives "sales.%@db".
        OUString aPattern;
        OUString aSuffix;
        if (pCatalog && m_bCatalogAtStart)
            aPattern += pCatalog->GetText() + m_sSeparator;
        else if (pCatalog)
            aSuffix = m_sSeparator + pCatalog->GetText();
        if (pSchema)
            aPattern += pSchema->GetText() + u".";
        aPattern += bSchemaWildcard ? ALL_OBJECTS : pEntry->GetText();
        aPattern += aSuffix;
        aPatterns.push_back(aPattern);
        pEntry = bSchemaWildcard ? nextAfterSubtree(pSchema) : m_pTree->Next(pEntry);
    }
    return aPatterns;
}

bool OTableSubscriptionPage::FillItemSet(QfxItemSet& rSet)
{
    bool bValid = false;
    bool bReadOnly = false;
    readSelectionFlags(rSet, bValid, bReadOnly);
    // Without a connection the tree says nothing about the stored filter, so the set is left as it
    // is; writing the marks would replace the filter with an empty list.
    if (!bValid || bReadOnly || !m_xConnection.is())
        return true;
    std::vector<OUString> aFilter;
    // Tested before the patterns are built, because buildFilterPatterns starts below the root and
    // does not look at the root's own mark.
    if (m_pTree->isEntryBold(m_pTree->getAllTablesEntry()))
        aFilter.push_back(ALL_OBJECTS);
    else
        aFilter = buildFilterPatterns();
    rSet.Put(OStringListItem(AdminItem::TableFilter, sequenceOf(aFilter)));
    return true;
}

int OTableSubscriptionPage::DeactivatePage(QfxItemSet* pSet)
{
    // The base class has its turn while the connection is still open, since FillItemSet writes
    // nothing once it is gone. A later initControlsFromSet can connect again.
    const int nResult = OGenericAdministrationPage::DeactivatePage(pSet);
    disposeConnection();
    return nResult;
}

// Empty because the marks are not a plain control value: initControlsFromSet and FillItemSet carry
// them to and from the item set.
void OTableSubscriptionPage::collectValueControls(WrapperList&) {}

void OTableSubscriptionPage::collectDisableOnlyControls(WrapperList& rList)
{
    rList.push_back(disableWrapper(m_pTree.get()));
    rList.push_back(disableWrapper(&m_aLine));
    rList.push_back(disableWrapper(&m_aExplanation));
}

OTableSubscriptionDialog::OTableSubscriptionDialog(
    Window* pParent, const QfxItemSet& rInput,
    const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
    dataaccess::ODatabaseContext* pContext, const orv::Any& rDataSource)
    : Dialog(pParent),
      m_pHelper(std::make_unique<ODataSourceSettingsHelper>(xORB, pParent, this, pContext)),
      m_aOK(this), m_aCancel(this)
{
    SetText(OUString(u"Tables Filter"));
    m_pHelper->setCurrentSource(rDataSource);
    const orv::Reference<beans::XPropertySet> xSource = m_pHelper->resolveDataSource();
    // The page works on a clone, so the caller's set stays unchanged and the result reaches the
    // data source only through OnOK.
    m_pWorking.reset(rInput.Clone());
    // Marks the selection invalid when no data source could be resolved.
    m_pWorking->Put(QfxBoolItem(AdminItem::InvalidSelection, !xSource.is()));
    if (xSource.is())
        m_pHelper->readSettings(xSource, *m_pWorking);
    m_pPage = std::make_unique<OTableSubscriptionPage>(this, *m_pWorking, this);
    m_pPage->attachServiceFactory(xORB);
    m_pPage->setItemSetAccess(this);
    m_pPage->SetPosSizePixel(Point(0, 0), Size(432, 282));
    m_pPage->Show();
    m_aOK.SetPosSizePixel(Point(292, 288), Size(64, 24));
    m_aOK.SetClickHdl(LINK(this, OTableSubscriptionDialog, OnOK));
    m_aCancel.SetPosSizePixel(Point(362, 288), Size(64, 24));
    m_aOK.Show();
    m_aCancel.Show();
    SetOutputSizePixel(Size(432, 318));
    // Comes last because filling the page calls back into this dialog for the data source and
    // settings, which needs the helper, the working set and the page's links to be in place.
    m_pPage->Reset(*m_pWorking);
}

OTableSubscriptionDialog::~OTableSubscriptionDialog()
{
    // The page goes first: it holds a pointer to this dialog and disposes its connection while
    // being destroyed.
    m_pPage.reset();
    m_pWorking.reset();
    m_pHelper.reset();
}

short OTableSubscriptionDialog::Execute()
{
    // A stop noted before this call, such as after a failed connection, ends the dialog as
    // cancelled without showing it.
    if (m_bStop)
        return RET_CANCEL;
    return Dialog::Execute();
}

IMPL_LINK(OTableSubscriptionDialog, OnOK, void*, /*pUnused*/)
{
    // When the page writes nothing, the working set keeps the filter it was loaded with, and that
    // one is saved.
    m_pPage->FillItemSet(*m_pWorking);
    // A save that fails also closes the dialog, but with RET_CANCEL, so the caller sees RET_OK
    // only for stored settings.
    EndDialog(m_pHelper->saveToDataSource(*m_pWorking) ? RET_OK : RET_CANCEL);
    return 1;
}

} // namespace dared
