// The copy-table wizard's state: source and destination columns, their names and types, the
// page navigation and the destination table or view it builds.
#include <copytable/copytablewizard.hxx>
#include <copytable/wizardpages.hxx>

#include <dlg/sqlmessage.hxx>
#include <misc/dbuitools.hxx>
#include <misc/moduledbu.hxx>
#include <misc/objecttools.hxx>
#include <tabledesign/designcatalog.hxx>

#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbcx/KeyType.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XKeysSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/qdbcx/XViewsSupplier.hxx>
#include <cppo/exception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/ddlstatements.hxx>

#include <algorithm>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace DataType = com::tav::quor::qdbc::DataType;
using rtl::OUString;

namespace
{

constexpr char16_t STR_UNSUPPORTED_TYPE_TITLE[] = u"Copy table";
constexpr char16_t STR_UNSUPPORTED_TYPE[] =
    u"The column \"#1\" has a type the destination database does not know.";
// reportUnsupportedType puts the column's name in for #1 and the chosen type's name in for #2.
constexpr char16_t STR_CLOSEST_TYPE[] =
    u"The destination database has no type that holds the column \"#1\" as it is; the closest "
    u"one, #2, was chosen. Check it among the column types.";
constexpr char16_t STR_NO_KEY_TITLE[] = u"No primary key";
constexpr char16_t STR_NO_KEY[] =
    u"Although it is not mandatory, a primary key is recommended.\nShould a primary key be "
    u"created now?";
// The key name finish falls back on when the name field of the options page is empty.
constexpr char16_t STR_TYPE_NAMES_DEFAULT_KEY[] = u"ID";

// Replacement data types tried, in order, when the destination lacks a source type.
std::vector<sal_Int32> replacementChain(sal_Int32 nType)
{
    // The order of a list is the order of preference: mapColumnType drops the types the
    // destination lacks and takes the first of the rest that holds the column. TINYINT thus
    // becomes SMALLINT where there is one, else INTEGER, and so on to DECIMAL. A type without a
    // list of its own gives an empty one, for which the caller puts in VARCHAR.
    switch (nType)
    {
    case DataType::TINYINT:
        return {DataType::SMALLINT, DataType::INTEGER, DataType::FLOAT,  DataType::REAL,
                DataType::DOUBLE,   DataType::NUMERIC, DataType::DECIMAL};
    case DataType::SMALLINT:
        return {DataType::INTEGER, DataType::FLOAT,   DataType::REAL,
                DataType::DOUBLE,  DataType::NUMERIC, DataType::DECIMAL};
    case DataType::INTEGER:
        return {DataType::FLOAT, DataType::REAL, DataType::DOUBLE, DataType::NUMERIC,
                DataType::DECIMAL};
    case DataType::FLOAT:
        return {DataType::REAL, DataType::DOUBLE, DataType::NUMERIC, DataType::DECIMAL};
    case DataType::DATE:
    case DataType::TIME:
        return {DataType::TIMESTAMP, DataType::DOUBLE, DataType::NUMERIC, DataType::DECIMAL};
    case DataType::REAL:
    case DataType::TIMESTAMP:
    case DataType::BIGINT:
        return {DataType::DOUBLE, DataType::NUMERIC, DataType::DECIMAL};
    case DataType::DOUBLE:
        return {DataType::NUMERIC, DataType::DECIMAL};
    case DataType::NUMERIC:
        return {DataType::DECIMAL};
    // NUMERIC and DECIMAL name each other here; that cannot loop, because a chain is read once and
    // the chains of its members are not followed.
    case DataType::DECIMAL:
        return {DataType::NUMERIC, DataType::DOUBLE};
    case DataType::VARCHAR:
        return {DataType::LONGVARCHAR};
    default:
        return {};
    }
}

bool isWholeNumber(sal_Int32 nType)
{
    // The types whose digit count and scale say nothing about what they hold: mapColumnType asks
    // for no digits between two of them, and readSourceColumns sets their scale to 0.
    return nType == DataType::TINYINT || nType == DataType::SMALLINT ||
           nType == DataType::INTEGER || nType == DataType::BIGINT;
}

std::vector<OUString> namesOf(const orv::Reference<container::XNameAccess>& xNames)
{
    // A destination without a tables container counts as one without names, so a proposed name is
    // then free.
    if (!xNames.is())
        return {};
    const orv::Sequence<OUString> aNames = xNames->getElementNames();
    return std::vector<OUString>(aNames.begin(), aNames.end());
}

} // namespace

// Brings the scale into the range of the column's type and then down to its precision. A scale of
// 10 with a type maximum of 4 and a precision of 3 becomes 4, then 3. A column without a type
// stays as it is.
void fitSizeToType(OColumnDescription& rColumn)
{
    const TOTypeInfoSP pType = rColumn.GetTypeInfo();
    if (!pType)
        return;
    // The upper bound is raised to the minimum where a type reports a smaller maximum, since
    // std::clamp is undefined when its bounds are crossed.
    sal_Int32 nScale = std::clamp<sal_Int32>(rColumn.GetScale(), pType->nMinimumScale,
                                             std::max(pType->nMinimumScale, pType->nMaximumScale));
    // A precision of 0 means that no size is given, so it must not push the scale down to 0.
    if (rColumn.GetPrecision() > 0 && nScale > rColumn.GetPrecision())
        nScale = rColumn.GetPrecision();
    rColumn.SetScale(nScale);
}

// The map owns the description; the pointer handed out is good until its entry is replaced or
// erased. An unknown name gives nullptr.
OColumnDescription* ColumnSet::find(const OUString& rName) const
{
    const auto it = aByName.find(rName);
    return it == aByName.end() ? nullptr : it->second.get();
}

// Counts from 0 and gives -1 for a column that is not in the set. The column positions of the
// wizard count from 1, so callers there add 1.
sal_Int32 ColumnSet::indexOf(const OColumnDescription* pColumn) const
{
    const auto it = std::find(aOrder.begin(), aOrder.end(), pColumn);
    return it == aOrder.end() ? -1 : sal_Int32(it - aOrder.begin());
}

// aOrder holds plain pointers into what aByName owns, so both must be emptied together; the
// pointers go first and never outlive their columns.
void ColumnSet::clear()
{
    aOrder.clear();
    aByName.clear();
}

OWizardPage::OWizardPage(OCopyTableWizard* pWizard) : TabPage(pWizard), m_pWizard(pWizard) {}

// The order of the steps matters: construct sets the name comparison and the default type, the
// type tables must be filled before the source columns are matched against them, and the pages
// come last because the first one is shown, and so filled from the wizard, at the end.
OCopyTableWizard::OCopyTableWizard(Window* pParent, const OUString& rDefaultName,
                                   CopyOperation eOperation,
                                   const ICopyTableSourceObject& rSourceObject,
                                   const orv::Reference<qdbc::XConnection>& xSource,
                                   const orv::Reference<qdbc::XConnection>& xDestination,
                                   const orv::Reference<lang::XMultiServiceFactory>& xFactory)
    : Dialog(pParent), m_aHelp(this), m_aCancel(this), m_aBack(this), m_aNext(this),
      m_aFinish(this, WB_TABSTOP | WB_DEFBUTTON), m_xDestinationConnection(xDestination),
      m_rSourceObject(rSourceObject), m_xFactory(xFactory), m_eOperation(eOperation)
{
    // Compares the connection objects, not the databases: two connections to one database count as
    // a cross-connection copy. Within one connection mapColumnType hands the source types through
    // unchanged.
    m_bCrossConnectionCopy = xSource.get() != xDestination.get();
    m_xFormatter = CreateConnectionNumberFormatter(xDestination, xFactory);
    construct(eOperation);
    m_sSourceName = m_rSourceObject.objectName();
    m_aSourceColumnNames = m_rSourceObject.columnNames();
    const OUString aProposal = rDefaultName.isEmpty() ? m_sSourceName : rDefaultName;
    m_sDestinationName = aProposal;
    // A copy within one connection would otherwise be proposed under the name its source already
    // bears. A name given by the caller is kept as it is, even when a table has it.
    if (rDefaultName.isEmpty() && !m_bCrossConnectionCopy)
    {
        try
        {
            m_sDestinationName =
                dbtools::createUniqueName(namesOf(destinationTables()), aProposal, false);
        }
        catch (const orv::Exception&)
        {
            // The proposal stays; the options page checks the name before it is used.
            cppo::logDroppedException();
        }
    }
    FillTypeInfo(xSource, m_sTypeNames, m_aSourceTypeInfo, m_aSourceTypeIndex);
    FillTypeInfo(xDestination, m_sTypeNames, m_aDestTypeInfo, m_aDestTypeIndex);
    readSourceColumns(m_rSourceObject, m_aSource);

    // A view is offered when the source is not a view itself, the destination's views can be
    // created through descriptors and both connections have the same URL, because the view is made
    // from the source's own SELECT and has to find the source's tables. An error while asking
    // takes the option away.
    bool bAllowViews = !m_rSourceObject.representsView();
    try
    {
        const orv::Reference<qdbcx::XViewsSupplier> xViews(xDestination, orv::QUERY);
        bAllowViews =
            bAllowViews && xViews.is() &&
            orv::Reference<qdbcx::XDataDescriptorFactory>(xViews->getViews(), orv::QUERY).is() &&
            xSource->getMetaData()->getURL() == xDestination->getMetaData()->getURL();
    }
    catch (const qdbc::SQLException&)
    {
        cppo::logDroppedException();
        bAllowViews = false;
    }
    // The pages are added in the order of the Page values, which page() uses as indexes: options,
    // name matching, column selection, types. A page added elsewhere in the row would shift those
    // after it.
    auto* pOptions = new OCopyTable(this);
    if (!bAllowViews)
        pOptions->disableViewOption();
    pOptions->selectOperationOption(eOperation);
    addWizardPage(pOptions);
    addWizardPage(new OWizNameMatching(this));
    addWizardPage(new OWizColumnSelect(this));
    addWizardPage(new OWizNormalExtend(this));
    placeButtonsLast();
    showPage(PAGE_OPTIONS);
}

// Starts from ready column descriptions instead of a source object and its connection, takes the
// number formatter from the caller and lets aTypePage make the last page.
OCopyTableWizard::OCopyTableWizard(
    Window* pParent, const OUString& rDefaultName, CopyOperation eOperation,
    const ColumnSet& rSourceColumns, const orv::Reference<qdbc::XConnection>& xDestination,
    const orv::Reference<com::tav::quor::util::XNumberFormatter>& xFormatter,
    const PageFactory& aTypePage, const orv::Reference<lang::XMultiServiceFactory>& xFactory)
    : Dialog(pParent), m_aHelp(this), m_aCancel(this), m_aBack(this), m_aNext(this),
      m_aFinish(this, WB_TABSTOP | WB_DEFBUTTON), m_xDestinationConnection(xDestination),
      m_rSourceObject(emptySource()), m_xFormatter(xFormatter), m_xFactory(xFactory),
      m_eOperation(eOperation)
{
    construct(eOperation);
    m_sDestinationName = rDefaultName;
    for (const OColumnDescription* pColumn : rSourceColumns.aOrder)
    {
        // The descriptions are copied, so the wizard owns its source columns and can mark or
        // change them without touching the caller's set.
        auto pCopy = std::make_unique<OColumnDescription>(*pColumn);
        m_aSource.aOrder.push_back(pCopy.get());
        m_aSource.aByName[pColumn->GetName()] = std::move(pCopy);
    }
    // There is no source connection to ask, so the destination's types serve as the source types
    // too.
    FillTypeInfo(xDestination, m_sTypeNames, m_aSourceTypeInfo, m_aSourceTypeIndex);
    FillTypeInfo(xDestination, m_sTypeNames, m_aDestTypeInfo, m_aDestTypeIndex);
    auto* pOptions = new OCopyTable(this);
    pOptions->disableViewOption();
    pOptions->selectOperationOption(eOperation);
    addWizardPage(pOptions);
    addWizardPage(new OWizNameMatching(this));
    addWizardPage(new OWizColumnSelect(this));
    // The page of the factory need not be an OWizTypeSelect; finish therefore checks with
    // dynamic_cast before it uses the types page.
    addWizardPage(aTypePage(this));
    placeButtonsLast();
    showPage(PAGE_OPTIONS);
}

OCopyTableWizard::~OCopyTableWizard()
{
    // The pages are windows of the dialog: they go before its buttons and columns.
    m_aPages.clear();
}

// The set-up both constructors share. It reads m_xDestinationConnection, which the initializer
// lists have set by then, and must run before FillTypeInfo, which takes m_sTypeNames.
void OCopyTableWizard::construct(CopyOperation eOperation)
{
    try
    {
        // Without a connection, or when the question fails, names are compared exactly, so two
        // names that differ in case stay two columns.
        m_bNamesCaseSensitive =
            !m_xDestinationConnection.is() ||
            m_xDestinationConnection->getMetaData()->supportsMixedCaseQuotedIdentifiers();
    }
    catch (const qdbc::SQLException&)
    {
        cppo::logDroppedException();
        m_bNamesCaseSensitive = true;
    }
    m_sTypeNames = ModuleResString(19568);
    m_eOperation = eOperation;
    SetText(u"Copy table");
    SetOutputSizePixel(Size(560, 380));
    m_aHelp.SetText(u"~Help");
    m_aCancel.SetText(u"Cancel");
    m_aBack.SetText(u"< ~Back");
    m_aNext.SetText(u"~Next >");
    m_aFinish.SetText(u"~Create");
    // Five buttons of 96 pixels, 108 apart, start at 8 and end at 8 + 4 * 108 + 96 = 536, inside
    // the width of 560. They stand at 346, below the pages, which end at 340.
    sal_Int32 nX = 8;
    for (PushButton* pButton :
         {static_cast<PushButton*>(&m_aHelp), static_cast<PushButton*>(&m_aCancel), &m_aBack,
          &m_aNext, &m_aFinish})
    {
        pButton->SetPosSizePixel(Point(nX, 346), Size(96, 26));
        pButton->Show();
        nX += 108;
    }
    m_aBack.SetClickHdl(LINK(this, OCopyTableWizard, ImplBackHdl));
    m_aNext.SetClickHdl(LINK(this, OCopyTableWizard, ImplNextHdl));
    m_aFinish.SetClickHdl(LINK(this, OCopyTableWizard, ImplFinishHdl));
    // Stands in where no type was found for a column. reportUnsupportedType recognises it by its
    // pointer, so this one object must be shared and not copied.
    m_pDefaultTypeInfo = std::make_shared<OTypeInfo>();
    m_pDefaultTypeInfo->aUIName = m_sTypeNames.getToken(30, ';');
    // True while the key column has still to be put into the destination; deriveDestinationColumns
    // clears it, so that deriving again does not insert the key a second time.
    m_bKeyColumnPending = true;
}

// Each button goes to the end in turn, which keeps their own order. It has to run after the last
// addWizardPage, or the pages added later would come behind the buttons.
void OCopyTableWizard::placeButtonsLast()
{
    // The dialog's first control takes the focus when it opens: the page's, not Help.
    for (PushButton* pButton :
         {static_cast<PushButton*>(&m_aHelp), static_cast<PushButton*>(&m_aCancel), &m_aBack,
          &m_aNext, &m_aFinish})
        pButton->SetZOrder(nullptr, WINDOW_ZORDER_LAST);
}

// Takes ownership of pPage. Its place in m_aPages is its Page value, and it stays hidden until
// showPage reaches it.
void OCopyTableWizard::addWizardPage(OWizardPage* pPage)
{
    pPage->SetPosSizePixel(Point(0, 0), Size(560, 340));
    pPage->Hide();
    m_aPages.emplace_back(pPage);
}

// The supplier is made once and kept, while its tables are asked for at each call. The result is
// null when the connection gives no supplier, and callers have to check for that.
orv::Reference<container::XNameAccess> OCopyTableWizard::destinationTables()
{
    if (!m_xDestinationTables.is())
        m_xDestinationTables = designTablesSupplier(m_xDestinationConnection);
    return m_xDestinationTables.is() ? m_xDestinationTables->getTables() : nullptr;
}

// Besides returning the table it changes m_sDestinationName to the name the catalog lists, so that
// later steps use that spelling. When nothing is found it returns null and the name stays.
orv::Reference<beans::XPropertySet> OCopyTableWizard::findDestinationTable(const OUString& rName)
{
    const orv::Reference<container::XNameAccess> xTables = destinationTables();
    if (!xTables.is())
        return nullptr;
    OUString aFound;
    if (xTables->hasByName(rName))
        aFound = rName;
    else
    {
        // The catalog lists the table under its qualified name (catalog or schema first), or
        // in the case the database folded it to.
        for (const OUString& rElement : xTables->getElementNames())
        {
            // "public.Orders" gives "Orders". Without a dot lastIndexOf returns -1, the copy
            // starts at 0 and the whole name is compared.
            const OUString aLast = rElement.copy(rElement.lastIndexOf('.') + 1);
            // An exact match replaces what was found before; a match that differs in case counts
            // only while nothing has been found, so it cannot displace an exact one.
            if (aLast == rName || (aFound.isEmpty() && aLast.equalsIgnoreAsciiCase(rName)))
                aFound = rElement;
        }
    }
    orv::Reference<beans::XPropertySet> xTable;
    if (!aFound.isEmpty())
    {
        xTables->getByName(aFound) >>= xTable;
        m_sDestinationName = aFound;
    }
    return xTable;
}

// Gives nullptr for a page that has not been added, which also covers the time before the
// constructors have filled m_aPages.
OWizardPage* OCopyTableWizard::page(Page ePage) const
{
    return size_t(ePage) < m_aPages.size() ? m_aPages[ePage].get() : nullptr;
}

// Makes ePage the current page. m_eCurrent is set before the page is filled and activated, because
// updateNavigationButtons and the button handlers go by it. A page that does not exist leaves the
// current one showing.
void OCopyTableWizard::showPage(Page ePage)
{
    OWizardPage* pPage = page(ePage);
    if (!pPage)
        return;
    if (OWizardPage* pOld = page(m_eCurrent); pOld && pOld != pPage)
        pOld->Hide();
    m_eCurrent = ePage;
    pPage->Show();
    // The page takes over the wizard's state at its first activation; ActivatePage runs at each
    // showing and is the place for what may have changed meanwhile.
    if (pPage->isFirstActivation())
        pPage->fillFromWizard();
    pPage->ActivatePage();
    updateNavigationButtons();
    SetText(pPage->pageTitle());
    Invalidate();
}

// Lets the current page write its entries into the wizard. False means that the page refused or
// that there is none, and the button handlers then stay where they are.
bool OCopyTableWizard::leavePage()
{
    OWizardPage* pPage = page(m_eCurrent);
    return pPage && pPage->commitToWizard();
}

// Sets the key choice from outside and passes it on to the options page if that exists. An empty
// name keeps the name the wizard has.
void OCopyTableWizard::presetKeyColumn(bool bCreate, const OUString& rName)
{
    m_bCreateKeyColumn = bCreate;
    if (!rName.isEmpty())
        m_sKeyColumnName = rName;
    if (auto* pOptions = dynamic_cast<OCopyTable*>(page(PAGE_OPTIONS)))
        pOptions->presetKeyColumn(bCreate, rName);
}

// Unlike presetKeyColumn it takes an empty name as given and does not touch the options page.
void OCopyTableWizard::setCreateKeyColumn(bool bCreate, const OUString& rName)
{
    m_bCreateKeyColumn = bCreate;
    m_sKeyColumnName = rName;
}

// The one comparison for source names in m_aNameMap; its case rule comes from the destination's
// metadata, as read in construct.
bool OCopyTableWizard::namesEqual(const OUString& a, const OUString& b) const
{
    return m_bNamesCaseSensitive ? a == b : a.equalsIgnoreAsciiCase(b);
}

// Takes support of the core SQL grammar as the sign that tables can have primary keys. No
// connection or a failing question counts as no, so neither a key is asked for nor a key flag
// kept.
bool OCopyTableWizard::destinationSupportsPrimaryKey(
    const orv::Reference<qdbc::XConnection>& xConnection)
{
    if (!xConnection.is())
        return false;
    try
    {
        return xConnection->getMetaData()->supportsCoreSQLGrammar();
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return false;
    }
}

// A views supplier settles it. Otherwise the table types the driver lists are searched for "View"
// in any case, so "VIEW" counts as well. An error on the way means no views.
bool OCopyTableWizard::destinationSupportsViews(
    const orv::Reference<qdbc::XConnection>& xConnection)
{
    if (!xConnection.is())
        return false;
    try
    {
        if (orv::Reference<qdbcx::XViewsSupplier>(xConnection, orv::QUERY).is())
            return true;
        const orv::Reference<qdbc::XResultSet> xTypes = xConnection->getMetaData()->getTableTypes();
        const orv::Reference<qdbc::XRow> xRow(xTypes, orv::QUERY);
        while (xRow.is() && xTypes->next())
        {
            // wasNull speaks of the value read last, so it has to follow getString.
            const OUString aType = xRow->getString(1);
            if (!xRow->wasNull() && aType.equalsIgnoreAsciiCase(u"View"))
                return true;
        }
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
    }
    return false;
}

// 0 stands for no known limit, also without a connection or after an error; adaptColumnName then
// does not shorten names.
sal_Int32 OCopyTableWizard::maxColumnNameLength() const
{
    try
    {
        return m_xDestinationConnection.is()
                   ? m_xDestinationConnection->getMetaData()->getMaxColumnNameLength()
                   : 0;
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return 0;
    }
}

// rOutType is written only when the type is there; otherwise it keeps the caller's value.
bool OCopyTableWizard::destinationHasType(sal_Int32 nType, sal_Int32& rOutType) const
{
    if (m_aDestTypeInfo.find(nType) == m_aDestTypeInfo.end())
        return false;
    rOutType = nType;
    return true;
}

// Finds the destination type for a source column: first the same type, then the replacements in
// their order, each accepted only if it holds the column unforced. After that the forced finds
// serve as fallbacks. rExact is only ever set to false, so the caller has to pass it in as true.
TOTypeInfoSP OCopyTableWizard::mapColumnType(const OColumnDescription& rColumn, bool& rExact) const
{
    const TOTypeInfoSP pSource = rColumn.GetTypeInfo();
    // Within one connection the source type is a destination type already. A column without a type
    // comes back as null, also across connections.
    if (!m_bCrossConnectionCopy || !pSource)
        return pSource;
    // What the column holds is what a destination type must take: its own size, not the
    // largest one its source type allows (a VARCHAR(40) fits a VARCHAR of at most 255).
    const sal_Int32 nPrecision = std::max<sal_Int32>(rColumn.GetPrecision(), 0);
    // Only exact numbers and times have digits after the point; some drivers give every
    // column a scale (SQLite's gives its texts 10).
    const sal_Int32 nKind = pSource->nType;
    const bool bHasScale =
        nKind == DataType::DECIMAL || nKind == DataType::NUMERIC || nKind == DataType::TIMESTAMP;
    const sal_Int32 nScale = bHasScale ? std::max<sal_Int32>(rColumn.GetScale(), 0) : 0;
    const bool bAutoIncrement = rColumn.IsAutoIncrement();
    auto lookUp = [&](sal_Int32 nType, bool& rForced)
    {
        // A whole number is held by a whole-number type of its range, whatever digits the
        // drivers count for it: SQLite's counts 9 for the 32-bit integer PostgreSQL's counts 10.
        const sal_Int32 nNeeded = isWholeNumber(nKind) && isWholeNumber(nType) ? 0 : nPrecision;
        // An INTEGER counted with 10 digits asks the destination's INTEGER for 0 digits, but a
        // DECIMAL replacement for all 10, because there the digits decide whether the value fits.
        return GetTypeInfoFromType(m_aDestTypeInfo, nType, pSource->aTypeName,
                                   pSource->aCreateParams, nNeeded, nScale, bAutoIncrement,
                                   rForced);
    };
    bool bForced = false;
    const TOTypeInfoSP pSame = lookUp(pSource->nType, bForced);
    if (pSame && !bForced)
        return pSame;
    // The replacement types the destination has, in the order of closeness; VARCHAR when none.
    std::vector<sal_Int32> aReplacements;
    for (sal_Int32 nTry : replacementChain(pSource->nType))
        if (sal_Int32 nHas = 0; destinationHasType(nTry, nHas))
            aReplacements.push_back(nHas);
    // VARCHAR goes through the same lookup with the column's real size, so a text type too small
    // for it is still marked as forced.
    if (aReplacements.empty())
        aReplacements.push_back(DataType::VARCHAR);
    TOTypeInfoSP pFirstReplacement;
    for (sal_Int32 nType : aReplacements)
    {
        bool bReplacementForced = false;
        const TOTypeInfoSP pType = lookUp(nType, bReplacementForced);
        if (pType && !bReplacementForced)
            return pType;
        // Remembers the first replacement that was found at all, though it does not hold the
        // column fully; a null result leaves the place for the next one.
        if (!pFirstReplacement)
            pFirstReplacement = pType;
    }
    // Nothing holds the column as it is: the closest type, of its own kind before another.
    rExact = false;
    // The same type in a smaller size is preferred to a foreign one: a text that is too long for
    // the destination's VARCHAR stays a VARCHAR.
    if (pSame)
        return pSame;
    if (pFirstReplacement)
        return pFirstReplacement;
    // The last try asks for a plain VARCHAR of 50 regardless of the column's size; if that fails
    // too, the default type marks the column as one without a type.
    if (TOTypeInfoSP pText = GetTypeInfoFromType(m_aDestTypeInfo, DataType::VARCHAR,
                                                 pSource->aTypeName, u"x", 50, 0, false, bForced))
        return pText;
    return m_pDefaultTypeInfo;
}

// Turns a source name into one the destination accepts and rTaken does not know, and records the
// pair in m_aNameMap. rTaken is asked about the converted name, not the original. An nMaxLength of
// 0 means no limit.
OUString OCopyTableWizard::adaptColumnName(const TColumnFindFunctor& rTaken, const OUString& rName,
                                           const OUString& rExtra, sal_Int32 nMaxLength)
{
    OUString aCandidate = rName;
    if (IsSQL92CheckEnabled(m_xDestinationConnection))
        aCandidate = dbtools::convertName2SQLName(rName, rExtra);
    if ((nMaxLength && aCandidate.getLength() > nMaxLength) || rTaken(aCandidate))
    {
        // With a limit of 10, "CustomerName" is cut to 10 - 2 = 8 characters and becomes
        // "Customer1". If the names up to "Customer99" are taken, "Customer100" is too long, so
        // the next round cuts to 7 and tries "Custome1". Without a limit a taken "ID" becomes
        // "ID1" in the first round.
        sal_Int32 nCut = 1;
        do
        {
            ++nCut;
            OUString aBase = aCandidate;
            // A name that just reaches the limit is cut too, since the number still has to fit
            // behind it.
            if (nMaxLength && aBase.getLength() >= nMaxLength)
                aBase = aBase.copy(0, std::max<sal_Int32>(0, nMaxLength - nCut));
            sal_Int32 nNumber = 1;
            OUString aTrial = aBase + OUString::number(nNumber);
            while (rTaken(aTrial))
                aTrial = aBase + OUString::number(++nNumber);
            aCandidate = aTrial;
        } while (nMaxLength && aCandidate.getLength() > nMaxLength && nCut < nMaxLength);
    }
    // A source name has one entry: adapting it again replaces the destination name instead of
    // adding a second pair, of which the lookups would see only the first.
    for (auto& rEntry : m_aNameMap)
        if (namesEqual(rEntry.first, rName))
        {
            rEntry.second = aCandidate;
            return aCandidate;
        }
    m_aNameMap.emplace_back(rName, aCandidate);
    return aCandidate;
}

// Describes the source's columns in their order, gives each its entry from the source's type table
// and marks the keys at the end. A column the source cannot describe is left out.
void OCopyTableWizard::readSourceColumns(const ICopyTableSourceObject& rSource, ColumnSet& rColumns)
{
    rColumns.clear();
    for (const OUString& rName : rSource.columnNames())
    {
        std::unique_ptr<OColumnDescription> pColumn = rSource.describeColumn(rName);
        if (!pColumn)
            continue;
        bool bForced = false;
        TOTypeInfoSP pType = GetTypeInfoFromType(
            m_aSourceTypeInfo, pColumn->GetType(), pColumn->GetTypeName(), u"x",
            pColumn->GetPrecision(), pColumn->GetScale(), pColumn->IsAutoIncrement(), bForced);
        if (!pType)
            pType = m_pDefaultTypeInfo;
        // Read before adoptType, so that the source's sizes can be put back over whatever the type
        // brings with it.
        const sal_Int32 nPrecision = pColumn->GetPrecision();
        const sal_Int32 nScale = pColumn->GetScale();
        pColumn->adoptType(pType, false, false);
        // The source's own sizes are what the copy must hold.
        const sal_Int32 nType = pColumn->GetType();
        if (nType == DataType::FLOAT || nType == DataType::REAL || nType == DataType::DOUBLE)
        {
            // An approximate number has no size of its own: a size given to the destination
            // type would round its values (DOUBLE(53,10) keeps ten decimals).
            pColumn->SetPrecision(0);
            pColumn->SetScale(0);
        }
        else
        {
            // A precision of 0 or less is no size, so the one left by adoptType stays.
            if (nPrecision > 0)
                pColumn->SetPrecision(nPrecision);
            pColumn->SetScale(isWholeNumber(nType) ? 0 : nScale);
        }
        // The plain pointer has to be taken before the next line moves the ownership into the map.
        rColumns.aOrder.push_back(pColumn.get());
        rColumns.aByName[rName] = std::move(pColumn);
    }
    // Runs after the loop because the keys are looked up among the finished columns; key names
    // without a column are passed over. A key column cannot hold nulls, hence the second setting.
    for (const OUString& rKey : rSource.keyColumnNames())
        if (OColumnDescription* pColumn = rColumns.find(rKey))
        {
            pColumn->SetPrimaryKey(true);
            pColumn->SetIsNullable(0);
        }
}

// Inserts a column at nPos, counted from 0, and takes ownership. A column of the same name is
// replaced, not kept beside it.
void OCopyTableWizard::putDestinationColumn(size_t nPos,
                                            std::unique_ptr<OColumnDescription> pColumn)
{
    const OUString aName = pColumn->GetName();
    if (OColumnDescription* pOld = m_aDestination.find(aName))
    {
        // The pointer leaves the order before the map entry is erased, because erasing deletes the
        // description it points to.
        m_aDestination.aOrder.erase(
            std::find(m_aDestination.aOrder.begin(), m_aDestination.aOrder.end(), pOld));
        m_aDestination.aByName.erase(aName);
    }
    // Taking out a replaced column can leave nPos past the end: with three columns and position 3,
    // one removed leaves two, and the new one goes to position 2.
    nPos = std::min(nPos, m_aDestination.aOrder.size());
    m_aDestination.aOrder.insert(m_aDestination.aOrder.begin() + nPos, pColumn.get());
    m_aDestination.aByName[aName] = std::move(pColumn);
}

// Files a column under its new name after its description has been renamed; until then the map
// still has it under rOldName. Nothing happens if that entry belongs to another column.
void OCopyTableWizard::renameDestinationColumn(size_t nPos, OColumnDescription* pColumn,
                                               const OUString& rOldName)
{
    auto it = m_aDestination.aByName.find(rOldName);
    if (it == m_aDestination.aByName.end() || it->second.get() != pColumn)
        return;
    std::unique_ptr<OColumnDescription> pOwned = std::move(it->second);
    m_aDestination.aByName.erase(it);
    m_aDestination.aByName[pOwned->GetName()] = std::move(pOwned);
    if (nPos < m_aDestination.aOrder.size())
        m_aDestination.aOrder[nPos] = pColumn;
}

// Removes the pair of one source name and leaves at once, since erasing invalidates the iterator
// of the loop.
void OCopyTableWizard::forgetNameMapping(const OUString& rSourceName)
{
    for (auto it = m_aNameMap.begin(); it != m_aNameMap.end(); ++it)
        if (namesEqual(it->first, rSourceName))
        {
            m_aNameMap.erase(it);
            return;
        }
}

// Looks for a name free among the source columns, so that the key does not take the name of a
// column being copied. In the second branch a taken "ID" leads to "ID1", then "ID2".
OUString OCopyTableWizard::uniqueKeyColumnName(const OUString& rBase) const
{
    if (!m_aSourceColumnNames.empty())
        return dbtools::createUniqueName(m_aSourceColumnNames, rBase, false);
    if (!m_aSource.find(rBase))
        return rBase;
    for (sal_Int32 i = 1;; ++i)
        if (!m_aSource.find(rBase + OUString::number(i)))
            return rBase + OUString::number(i);
}

// Fills the positions and types of the copy, with one entry per source column in source order,
// after one for a created key. If the destination has columns they are kept and only mapped;
// otherwise they are made from the source. False means that a column got no exact type; rBreakPos
// is then the place of the first such column, counted from 1.
bool OCopyTableWizard::deriveDestinationColumns(sal_Int32& rBreakPos)
{
    m_aColumnPositions.clear();
    m_aColumnTypes.clear();
    // Without a connection nothing can be derived; the position and type lists are left empty and
    // the result is still true.
    if (!m_xDestinationConnection.is())
        return true;
    // Has to be read before the key is inserted: the key alone would make the destination look
    // filled, and the source columns would be mapped instead of made.
    const bool bHadColumns = !m_aDestination.aOrder.empty();
    const bool bKeyAllowed = destinationSupportsPrimaryKey();
    if (bKeyAllowed && m_bCreateKeyColumn)
    {
        if (TOTypeInfoSP pKeyType = GetPrimaryKeyTypeInfo(m_aDestTypeInfo))
        {
            if (m_bKeyColumnPending)
            {
                auto pKey = std::make_unique<OColumnDescription>();
                pKey->SetName(m_sKeyColumnName);
                pKey->adoptType(pKeyType, true, true);
                pKey->SetPrimaryKey(true);
                m_bKeyColumnPending = false;
                putDestinationColumn(0, std::move(pKey));
            }
            // The key sits first, hence position 1. The entry is added at each call, as the lists
            // were just emptied, while the column itself is inserted once.
            m_aColumnPositions.emplace_back(1, 1);
            m_aColumnTypes.push_back(pKeyType->nType);
        }
    }
    if (bHadColumns)
    {
        for (const OColumnDescription* pSource : m_aSource.aOrder)
        {
            OUString aDest;
            bool bMapped = false;
            for (const auto& rEntry : m_aNameMap)
                if (namesEqual(rEntry.first, pSource->GetName()))
                {
                    aDest = rEntry.second;
                    bMapped = true;
                    break;
                }
            if (!bMapped)
                m_aNameMap.emplace_back(pSource->GetName(), OUString());
            const OColumnDescription* pDest = m_aDestination.find(aDest);
            if (!pDest)
            {
                // A source column that is not copied keeps its entry as -1, so that the lists stay
                // in step with the source columns.
                m_aColumnPositions.emplace_back(-1, -1);
                m_aColumnTypes.push_back(0);
                continue;
            }
            // The place is looked up afresh, so a key put in front is counted: Name and City at 1
            // and 2 move to 2 and 3.
            const sal_Int32 n = m_aDestination.indexOf(pDest) + 1;
            m_aColumnPositions.emplace_back(n, n);
            m_aColumnTypes.push_back(pDest->GetType());
        }
        return true;
    }
    OUString aExtra;
    try
    {
        aExtra = m_xDestinationConnection->getMetaData()->getExtraNameCharacters();
    }
    catch (const qdbc::SQLException&)
    {
        cppo::logDroppedException();
        aExtra = OUString();
    }
    const sal_Int32 nMaxLength = maxColumnNameLength();
    bool bResult = true;
    rBreakPos = 0;
    // Every column is made, also after one without an exact type: the types page shows them
    // all, and Finish there creates no table that lacks the columns after it.
    for (const OColumnDescription* pSource : m_aSource.aOrder)
    {
        auto pCopy = std::make_unique<OColumnDescription>(*pSource);
        // The functor looks into the columns made so far, the key included: with a created key
        // "ID", a source column "ID" becomes "ID1".
        pCopy->SetName(adaptColumnName([this](const OUString& r) { return m_aDestination.find(r); },
                                       pSource->GetName(), aExtra, nMaxLength));
        bool bExact = true;
        const TOTypeInfoSP pType = mapColumnType(*pSource, bExact);
        // The type is adopted first and the scale fitted after it, because fitSizeToType takes its
        // limits from the column's type.
        pCopy->adoptType(pType, false, false);
        fitSizeToType(*pCopy);
        if (!bKeyAllowed)
            pCopy->SetPrimaryKey(false);
        putDestinationColumn(m_aDestination.aOrder.size(), std::move(pCopy));
        const sal_Int32 k = sal_Int32(m_aDestination.aOrder.size());
        // Both halves of the pair start as the place in m_aDestination; assignNewTablePositions
        // later sets the second to the place in the real table. The source type entered next is
        // likewise replaced there by the destination's.
        m_aColumnPositions.emplace_back(k, k);
        m_aColumnTypes.push_back(pSource->GetType());
        // The count stops at the first inexact column: if the third is the first without an exact
        // type, rBreakPos stays 3 while the loop goes on. If all are exact it ends as the number
        // of columns.
        if (bResult)
        {
            ++rBreakPos;
            bResult = bExact;
        }
    }
    return bResult;
}

void OCopyTableWizard::reportUnsupportedType(const OUString& rColumnName,
                                             const TOTypeInfoSP& pChosen)
{
    // The closest-type text needs a type name to show; for the default type or a nameless one the
    // message just says that the type is unknown.
    const bool bClose = pChosen && pChosen != m_pDefaultTypeInfo && !pChosen->aTypeName.isEmpty();
    OUString aText = bClose ? OUString(STR_CLOSEST_TYPE) : OUString(STR_UNSUPPORTED_TYPE);
    aText = aText.replaceFirst(u"#1", rColumnName);
    if (bClose)
        aText = aText.replaceFirst(u"#2", pChosen->aTypeName);
    OSQLMessageBox aBox(this, STR_UNSUPPORTED_TYPE_TITLE, aText, WB_OK | WB_DEF_OK,
                        OSQLMessageBox::KindInfo);
    aBox.Execute();
}

// Goes through the name map because the destination column may have another name than its source.
// Null when the name has no pair or the pair leads to no column.
TOTypeInfoSP OCopyTableWizard::destinationTypeOf(const OUString& rSourceName) const
{
    for (const auto& rEntry : m_aNameMap)
        if (namesEqual(rEntry.first, rSourceName))
        {
            const OColumnDescription* pColumn = m_aDestination.find(rEntry.second);
            return pColumn ? pColumn->GetTypeInfo() : TOTypeInfoSP();
        }
    return {};
}

void OCopyTableWizard::enableNavigationButton(LastButton eButton, bool bEnable)
{
    PushButton& rButton = eButton == LastButton::NEXT   ? m_aNext
                          : eButton == LastButton::BACK ? m_aBack
                                                        : m_aFinish;
    rButton.Enable(bEnable);
}

// On a page between the first and the last, Next is left alone, so that a state set while the page
// was activated stays: showPage calls this after ActivatePage.
void OCopyTableWizard::updateNavigationButtons()
{
    if (m_eCurrent == PAGE_OPTIONS)
    {
        m_aNext.Enable(m_aPages.size() > 1);
        m_aBack.Enable(false);
    }
    else if (size_t(m_eCurrent) + 1 == m_aPages.size())
    {
        m_aNext.Enable(false);
        m_aBack.Enable(true);
    }
    else
        m_aBack.Enable(true);
}

IMPL_LINK(OCopyTableWizard, ImplNextHdl, Button*, /*pButton*/)
{
    // Set before leavePage, so that it already names the pressed button while the page commits.
    m_eLastButton = LastButton::NEXT;
    if (size_t(m_eCurrent) + 1 >= m_aPages.size() || !leavePage())
        return 0;
    // Appending goes one page at a time, through the name matching; the other operations jump from
    // the options to the column selection, from page 0 to page 2.
    if (m_eOperation == CopyOperation::APPEND_DATA || m_eCurrent != PAGE_OPTIONS)
        showPage(Page(m_eCurrent + 1));
    else
        showPage(PAGE_COLUMN_SELECT);
    return 0;
}

IMPL_LINK(OCopyTableWizard, ImplBackHdl, Button*, /*pButton*/)
{
    m_eLastButton = LastButton::BACK;
    if (m_eCurrent == PAGE_OPTIONS || !leavePage())
        return 0;
    // The mirror of ImplNextHdl: unless data is appended, the column selection leads straight back
    // to the options.
    if (m_eOperation == CopyOperation::APPEND_DATA || m_eCurrent != PAGE_COLUMN_SELECT)
        showPage(Page(m_eCurrent - 1));
    else
        showPage(PAGE_OPTIONS);
    return 0;
}

IMPL_LINK(OCopyTableWizard, ImplFinishHdl, Button*, /*pButton*/)
{
    m_eLastButton = LastButton::FINISH;
    if (leavePage())
        finish();
    return 0;
}

// Settles the destination's columns for the operations that make a table, may ask for a key, and
// closes the dialog. Each plain return inside leaves it open on another page. Appending and making
// a view go straight to the end.
void OCopyTableWizard::finish()
{
    if (m_eOperation == CopyOperation::COPY_DEFINITION_AND_DATA ||
        m_eOperation == CopyOperation::COPY_DEFINITION_ONLY)
    {
        if (m_eCurrent == PAGE_OPTIONS)
        {
            // Finishing from the options page starts afresh, as columns of an earlier pass may no
            // longer match the options. The three resets belong together: with the columns
            // dropped, the key must be inserted again and the old name pairs lead nowhere.
            dropDestinationColumns();
            m_bKeyColumnPending = true;
            m_aNameMap.clear();
        }
        sal_Int32 nBreak = 0;
        // Stops for an inexact type only when coming from the options page, where the types have
        // not been shown in this pass. nBreak counts from 1, so 3 means the source column at index
        // 2.
        if (!deriveDestinationColumns(nBreak) && m_eCurrent == PAGE_OPTIONS && nBreak > 0)
        {
            reportUnsupportedType(m_aSource.aOrder[nBreak - 1]->GetName(),
                                  destinationTypeOf(m_aSource.aOrder[nBreak - 1]->GetName()));
            if (auto* pTypes = dynamic_cast<OWizTypeSelect*>(page(PAGE_TYPES)))
            {
                // The row is set before the page is shown, so that it is known when the page is
                // activated.
                pTypes->setRowToShow(sal_uInt16(nBreak - 1));
                showPage(PAGE_TYPES);
                return;
            }
        }
        const bool bHasKey =
            std::any_of(m_aDestination.aOrder.begin(), m_aDestination.aOrder.end(),
                        [](const OColumnDescription* p) { return p->IsPrimaryKey(); });
        if (destinationSupportsPrimaryKey() && !bHasKey)
        {
            OSQLMessageBox aAsk(this, STR_NO_KEY_TITLE, STR_NO_KEY, WB_YES_NO_CANCEL | WB_DEF_YES,
                                OSQLMessageBox::KindQuery);
            switch (aAsk.Execute())
            {
            // Cancelling the question cancels the finishing, not the wizard: the types page comes
            // up, where a key can still be chosen.
            case RET_CANCEL:
                showPage(PAGE_TYPES);
                return;
            case RET_YES:
            {
                OUString aName;
                if (auto* pOptions = dynamic_cast<OCopyTable*>(page(PAGE_OPTIONS)))
                    aName = pOptions->keyNameEdit().GetText();
                if (aName.isEmpty())
                    aName = STR_TYPE_NAMES_DEFAULT_KEY;
                m_bCreateKeyColumn = true;
                m_sKeyColumnName = uniqueKeyColumnName(aName);
                // The destination has columns by now, so this second call inserts the key in
                // front, keeps the others and counts all positions anew.
                deriveDestinationColumns(nBreak);
                break;
            }
            default:
                break;
            }
        }
    }
    // No table has been made yet: buildDestinationTable and buildDestinationView are separate
    // calls that use the state collected here.
    EndDialog(RET_OK);
}

// Serves two kinds of descriptor: for a table all destination columns with their full properties,
// for a key just the names of the key columns. A descriptor that cannot take columns is left
// unchanged without an error.
void OCopyTableWizard::addColumnsTo(const orv::Reference<beans::XPropertySet>& xDescriptor,
                                    bool bKeyOnly)
{
    const orv::Reference<qdbcx::XColumnsSupplier> xSupplier(xDescriptor, orv::QUERY);
    if (!xSupplier.is())
        return;
    const orv::Reference<container::XNameAccess> xColumns = xSupplier->getColumns();
    const orv::Reference<qdbcx::XDataDescriptorFactory> xFactory(xColumns, orv::QUERY);
    const orv::Reference<qdbcx::XAppend> xAppend(xColumns, orv::QUERY);
    if (!xFactory.is() || !xAppend.is())
        return;
    for (const OColumnDescription* pColumn : m_aDestination.aOrder)
    {
        if (bKeyOnly && !pColumn->IsPrimaryKey())
            continue;
        const orv::Reference<beans::XPropertySet> xColumn = xFactory->createDataDescriptor();
        if (!xColumn.is())
            continue;
        if (bKeyOnly)
            xColumn->setPropertyValue(u"Name", orv::Any(pColumn->GetName()));
        else
            SetColumnPropertiesFromField(xColumn, *pColumn);
        xAppend->appendByDescriptor(xColumn);
        // The display settings go to the column as the container lists it after the append, not to
        // the descriptor; if it is not listed under its name, they are skipped.
        if (xColumns->hasByName(pColumn->GetName()))
        {
            orv::Reference<beans::XPropertySet> xCreated;
            xColumns->getByName(pColumn->GetName()) >>= xCreated;
            pColumn->writeDisplaySettings(xCreated);
        }
    }
}

// Adds a key made of the columns marked as primary key. A descriptor without keys leaves xKeys
// null, the factory query on it then gives null too, and the one check covers both.
void OCopyTableWizard::addPrimaryKeyTo(const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    const orv::Reference<qdbcx::XKeysSupplier> xSupplier(xDescriptor, orv::QUERY);
    const orv::Reference<container::XIndexAccess> xKeys =
        xSupplier.is() ? xSupplier->getKeys() : nullptr;
    const orv::Reference<qdbcx::XDataDescriptorFactory> xFactory(xKeys, orv::QUERY);
    if (!xFactory.is())
        return;
    const orv::Reference<beans::XPropertySet> xKey = xFactory->createDataDescriptor();
    if (!xKey.is())
        return;
    xKey->setPropertyValue(u"Type", orv::Any(sal_Int32(qdbcx::KeyType::PRIMARY)));
    addColumnsTo(xKey, true);
    const orv::Reference<qdbcx::XColumnsSupplier> xKeyColumns(xKey, orv::QUERY);
    // Without a marked column the key would be empty, so it is not appended and the table is made
    // without one.
    if (xKeyColumns.is() && xKeyColumns->getColumns()->hasElements())
        orv::Reference<qdbcx::XAppend>(xKeys, orv::QUERY_THROW)->appendByDescriptor(xKey);
}

// Appending to a table only looks up the existing one. Otherwise a descriptor is filled and
// appended, and the new table is fetched back from the catalog. The result is null when the
// destination cannot create tables or the table is not found afterwards; errors of the driver pass
// through to the caller.
orv::Reference<beans::XPropertySet> OCopyTableWizard::buildDestinationTable()
{
    const orv::Reference<container::XNameAccess> xTables = destinationTables();
    if (!xTables.is())
        return nullptr;
    orv::Reference<beans::XPropertySet> xTable;
    if (m_eOperation == CopyOperation::APPEND_DATA)
        return findDestinationTable(m_sDestinationName);
    const orv::Reference<qdbcx::XDataDescriptorFactory> xFactory(xTables, orv::QUERY);
    if (!xFactory.is())
        return nullptr;
    const orv::Reference<beans::XPropertySet> xDescriptor = xFactory->createDataDescriptor();
    if (!xDescriptor.is())
        return nullptr;
    const orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_xDestinationConnection->getMetaData();
    OUString aCatalog, aSchema, aName;
    // The destination name may carry a catalog and a schema; the descriptor wants the three parts
    // separately.
    dbtools::qualifiedNameComponents(xMeta, m_sDestinationName, aCatalog, aSchema, aName,
                                     dbtools::EComposeRule::eInDataManipulation);
    // An empty schema stays empty: the server's default schema takes the table (a schema
    // named like the user need not exist).
    if (aCatalog.isEmpty() && xMeta->supportsCatalogsInTableDefinitions())
        aCatalog = m_xDestinationConnection->getCatalog();
    xDescriptor->setPropertyValue(u"CatalogName", orv::Any(aCatalog));
    xDescriptor->setPropertyValue(u"SchemaName", orv::Any(aSchema));
    xDescriptor->setPropertyValue(u"Name", orv::Any(aName));
    // Columns and key have to be in the descriptor before it is appended to the tables, since that
    // is the step that creates the table from it.
    addColumnsTo(xDescriptor, false);
    addPrimaryKeyTo(xDescriptor);
    const orv::Reference<qdbcx::XAppend> xAppend(xTables, orv::QUERY);
    if (xAppend.is())
        xAppend->appendByDescriptor(xDescriptor);
    if (xTables->hasByName(m_sDestinationName))
        xTables->getByName(m_sDestinationName) >>= xTable;
    else
    {
        // The catalog may list the table under another form of the name. The composed name is
        // tried, then the bare one, and findDestinationTable puts the form it found into
        // m_sDestinationName, which assignNewTablePositions reads next.
        const OUString aComposed = dbtools::composeTableName(
            xMeta, xDescriptor, dbtools::EComposeRule::eInDataManipulation, false, false, false);
        xTable = findDestinationTable(xTables->hasByName(aComposed) ? aComposed : aName);
    }
    if (xTable.is())
        assignNewTablePositions(xTable);
    return xTable;
}

// Passes the source's display settings, filter and order on to the new table and corrects the
// positions to the order in which the table really lists its columns.
void OCopyTableWizard::assignNewTablePositions(const orv::Reference<beans::XPropertySet>& xTable)
{
    AppendTableToTableFilter(m_xDestinationConnection, m_sDestinationName, nullptr, this);
    m_rSourceObject.copyDisplaySettingsTo(xTable);
    m_rSourceObject.copyFilterAndOrderTo(m_xDestinationConnection, xTable);
    const orv::Reference<qdbcx::XColumnsSupplier> xSupplier(xTable, orv::QUERY);
    if (!xSupplier.is())
        return;
    const orv::Sequence<OUString> aNames = xSupplier->getColumns()->getElementNames();
    for (sal_Int32 n = 1; n <= aNames.getLength(); ++n)
    {
        // Drivers may fold the case of the names they were given.
        const OColumnDescription* pColumn = nullptr;
        for (const OColumnDescription* p : m_aDestination.aOrder)
            if (p->GetName().equalsIgnoreAsciiCase(aNames[n - 1]))
                pColumn = p;
        // A column of the table that matches no destination column is passed over.
        if (!pColumn)
            continue;
        const sal_Int32 p = m_aDestination.indexOf(pColumn) + 1;
        // The first half of a pair identifies the destination column and does not change here.
        // With ID and Name as destination columns and a table that lists Name, ID, the pairs (1,1)
        // and (2,2) become (1,2) and (2,1). Pairs of -1 are not matched, as p is at least 1.
        for (size_t i = 0; i < m_aColumnPositions.size(); ++i)
            if (m_aColumnPositions[i].first == p)
            {
                m_aColumnPositions[i].second = n;
                if (i < m_aColumnTypes.size())
                    m_aColumnTypes[i] = pColumn->GetType();
                break;
            }
    }
}

orv::Reference<beans::XPropertySet> OCopyTableWizard::buildDestinationView()
{
    // The view is the source's own SELECT under the destination name; columns, names and types
    // chosen in the wizard do not enter into it.
    return CreateViewFromCommand(m_sDestinationName, m_xDestinationConnection,
                                 m_rSourceObject.selectStatement());
}

} // namespace dared
