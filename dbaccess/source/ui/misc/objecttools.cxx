// Tools of the windows that create objects: views from commands, unique qualified names and key
// columns.
#include <misc/objecttools.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <dataaccess/datasource.hxx>
#include <dataaccess/documentdefinitions.hxx>
#include <dataaccess/fixedobjects.hxx>
#include <osl/mutex.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/qdb/XSingleSelectQueryAnalyzer.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/qdbcx/XViewsSupplier.hxx>
#include <cppo/exception.hxx>
#include <dataaccess/querycomposer.hxx>
#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>
#include <misc/moduledbu.hxx>
#include <misc/objectnamecheck.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>

#include <algorithm>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace qdb = com::tav::quor::qdb;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
using rtl::OUString;

// Derives names, views, query columns and document elements from a connection or a name container.
// For a view, CreateViewFromSource turns a query or table into a command, with
// GetSubstitutedStatement applied under escape processing, and CreateViewFromCommand appends it
// and then looks it up among the tables. CreateQueryTableObject wraps a query in an object that
// runs its statement on the first request for columns and keeps the result. InsertDocumentElement
// settles the folder first, then the name, and creates and inserts the element last, using
// HierarchicalNameCheck when it has to ask for a name.
std::vector<orv::Reference<container::XNameAccess>>
GetKeyColumnCollections(const orv::Reference<container::XIndexAccess>& xKeys, sal_Int32 nKeyType)
{
    std::vector<orv::Reference<container::XNameAccess>> aColumns;
    if (!xKeys.is())
        return aColumns;
    const sal_Int32 nCount = xKeys->getCount();
    for (sal_Int32 i = 0; i < nCount; ++i)
    {
        orv::Reference<beans::XPropertySet> xKey(xKeys->getByIndex(i), orv::QUERY);
        if (!xKey.is())
            continue;
        // A Type value that does not hold a number leaves the 0 in place, so such a key is passed
        // over unless 0 is the type asked for.
        sal_Int32 nType = 0;
        xKey->getPropertyValue(u"Type") >>= nType;
        if (nType != nKeyType)
            continue;
        orv::Reference<qdbcx::XColumnsSupplier> xSupplier(xKey, orv::QUERY);
        // Each matching key adds its own collection, in index order and unmerged, so two keys of
        // the type give two entries.
        if (xSupplier.is())
            aColumns.push_back(xSupplier->getColumns());
    }
    return aColumns;
}

namespace
{

// Tries the connection's current catalog first and falls back to the first non-null row of the
// catalog list. The result is empty when neither gives a name.
OUString defaultCatalog(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta)
{
    OUString sCatalog;
    try
    {
        orv::Reference<qdbc::XConnection> xConnection = xMeta->getConnection();
        if (xConnection.is())
            sCatalog = xConnection->getCatalog();
        if (!sCatalog.isEmpty())
            return sCatalog;
        orv::Reference<qdbc::XResultSet> xCatalogs = xMeta->getCatalogs();
        orv::Reference<qdbc::XRow> xRow(xCatalogs, orv::QUERY);
        while (xRow.is() && xCatalogs->next())
        {
            sCatalog = xRow->getString(1);
            // wasNull speaks of the value read last, so it has to follow getString directly. A
            // null row is skipped and the next one tried.
            if (!xRow->wasNull())
                break;
        }
    }
    catch (const qdbc::SQLException&)
    {
        // A connection that cannot name its catalog gets a name without one.
        cppo::logDroppedException();
    }
    return sCatalog;
}

} // namespace

// Composes the name by the rules for data manipulation, so that it can be compared with the names
// in the connection's table list. A catalog passed in wins over the current one. Neither
// xConnection nor its metadata is tested for null, and SQL exceptions reach the caller.
OUString composeTableNameAsListed(const orv::Reference<qdbc::XConnection>& xConnection,
                                  const OUString& rCatalog, const OUString& rSchema,
                                  const OUString& rName)
{
    const orv::Reference<qdbc::XDatabaseMetaData> xMeta = xConnection->getMetaData();
    OUString sCatalog = rCatalog;
    // The current catalog fills the gap only where data manipulation statements may carry one;
    // elsewhere the part stays empty.
    if (sCatalog.isEmpty() && xMeta->supportsCatalogsInDataManipulation())
        sCatalog = xConnection->getCatalog();
    return dbtools::composeTableName(xMeta, sCatalog, rSchema, rName, false,
                                     dbtools::EComposeRule::eInDataManipulation);
}

// Splits a typed name into its parts and hands them to the overload above, which also fills in a
// catalog the text did not give.
OUString composeTableNameAsListed(const orv::Reference<qdbc::XConnection>& xConnection,
                                  const OUString& rTyped)
{
    const orv::Reference<qdbc::XDatabaseMetaData> xMeta = xConnection->getMetaData();
    OUString sCatalog, sSchema, sName;
    const sal_Int32 nDot = rTyped.indexOf('.');
    // The special case needs exactly one dot and a database that writes catalog, schema and table
    // with dots in that order. "sales.orders" has its dot at 5 and gives schema "sales" and table
    // "orders". "db.sales.orders" has a second dot at 8 and "orders" has none, so both take the
    // general split below.
    if (nDot >= 0 && rTyped.indexOf('.', nDot + 1) < 0 &&
        xMeta->supportsSchemasInDataManipulation() && xMeta->supportsCatalogsInDataManipulation() &&
        xMeta->isCatalogAtStart() && xMeta->getCatalogSeparator() == u".")
    {
        // Two parts where three may be are a schema and a table: the catalog is the one a
        // person works in.
        sSchema = rTyped.copy(0, nDot);
        sName = rTyped.copy(nDot + 1);
    }
    else
        dbtools::qualifiedNameComponents(xMeta, rTyped, sCatalog, sSchema, sName,
                                         dbtools::EComposeRule::eInDataManipulation);
    return composeTableNameAsListed(xConnection, sCatalog, sSchema, sName);
}

// Qualifies the base name with the place where new tables go, then varies it until it clashes with
// none of xNames. Without metadata the base name comes back untouched; without xNames there is
// nothing to clash with and the composed name is the candidate. Exceptions other than SQL
// exceptions reach the caller.
OUString CreateUniqueQualifiedName(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta,
                                   const orv::Reference<container::XNameAccess>& xNames,
                                   const OUString& rBaseName)
{
    OUString sName = rBaseName;
    if (!xMeta.is())
        return sName;
    try
    {
        OUString sCatalog;
        OUString sSchema;
        if (xMeta->supportsCatalogsInTableDefinitions())
            sCatalog = defaultCatalog(xMeta);
        if (xMeta->supportsSchemasInTableDefinitions())
            sSchema = xMeta->getUserName();
        // The composing comes before the search for a free name because the existing names are
        // compared in their qualified form.
        const OUString sComposed = dbtools::composeTableName(
            xMeta, sCatalog, sSchema, rBaseName, false, dbtools::EComposeRule::eInDataManipulation);
        std::vector<OUString> aExisting;
        if (xNames.is())
            for (const OUString& s : xNames->getElementNames())
                aExisting.push_back(s);
        // Assigned as the last step of the block, so an SQL exception anywhere before it leaves
        // sName at the base name.
        sName = dbtools::createUniqueName(aExisting, sComposed, true);
    }
    catch (const qdbc::SQLException&)
    {
        // The base name stands when the metadata cannot tell where new tables go.
        cppo::logDroppedException();
    }
    return sName;
}

// Fills a descriptor from the views collection, appends it and returns the matching entry of the
// tables collection. An empty result means that the connection offers no views or descriptors, or
// that the tables do not list rName afterwards; it does not prove that nothing was appended.
// Errors from the database reach the caller.
orv::Reference<beans::XPropertySet>
CreateViewFromCommand(const OUString& rName, const orv::Reference<qdbc::XConnection>& xConnection,
                      const OUString& rCommand)
{
    const orv::Reference<qdbcx::XViewsSupplier> xSupplier(xConnection, orv::QUERY);
    const orv::Reference<container::XNameAccess> xViews =
        xSupplier.is() ? xSupplier->getViews() : orv::Reference<container::XNameAccess>();
    const orv::Reference<qdbcx::XDataDescriptorFactory> xFactory(xViews, orv::QUERY);
    if (!xFactory.is())
        return {};
    const orv::Reference<beans::XPropertySet> xView = xFactory->createDataDescriptor();
    if (!xView.is())
        return {};

    OUString aCatalog, aSchema, aTable;
    // The descriptor takes catalog, schema and name as separate properties, so the qualified name
    // has to be taken apart first.
    dbtools::qualifiedNameComponents(xConnection->getMetaData(), rName, aCatalog, aSchema, aTable,
                                     dbtools::EComposeRule::eInDataManipulation);
    xView->setPropertyValue(u"CatalogName", orv::Any(aCatalog));
    xView->setPropertyValue(u"SchemaName", orv::Any(aSchema));
    xView->setPropertyValue(u"Name", orv::Any(aTable));
    xView->setPropertyValue(u"Command", orv::Any(rCommand));
    if (const orv::Reference<qdbcx::XAppend> xAppend(xViews, orv::QUERY); xAppend.is())
        xAppend->appendByDescriptor(xView);

    const orv::Reference<qdbcx::XTablesSupplier> xTablesSupplier(xConnection, orv::QUERY);
    const orv::Reference<container::XNameAccess> xTables =
        xTablesSupplier.is() ? xTablesSupplier->getTables()
                             : orv::Reference<container::XNameAccess>();
    // The lookup uses rName as passed in, not the parts split from it, so the caller has to spell
    // it the way the tables collection does.
    if (!xTables.is() || !xTables->hasByName(rName))
        return {};
    return orv::Reference<beans::XPropertySet>(xTables->getByName(rName), orv::QUERY);
}

// Lets the connection's query composer replace what it can in the statement. The original text
// comes back when the connection is no service factory, when it makes no analyzer, or when the
// analyzer raises, so callers get a statement in every one of these cases.
OUString GetSubstitutedStatement(const OUString& rStatement,
                                 const orv::Reference<qdbc::XConnection>& xConnection)
{
    try
    {
        const orv::Reference<lang::XMultiServiceFactory> xFactory(xConnection, orv::QUERY);
        const orv::Reference<qdb::XSingleSelectQueryAnalyzer> xAnalyzer(
            xFactory.is()
                ? xFactory->createInstance(dataaccess::SINGLE_SELECT_QUERY_COMPOSER_SERVICE)
                : orv::Reference<orv::XInterface>(),
            orv::QUERY);
        if (!xAnalyzer.is())
            return rStatement;
        xAnalyzer->setQuery(rStatement);
        return xAnalyzer->getQueryWithSubstitution();
    }
    catch (const orv::Exception&)
    {
        // a statement the composer cannot take goes as it is
        cppo::logDroppedException();
    }
    return rStatement;
}

// Tells a query from a table by the Command property: a source that has one supplies its own
// statement, another is read as a table and selected whole. A null source or one without property
// information raises a RuntimeException.
orv::Reference<beans::XPropertySet>
CreateViewFromSource(const OUString& rName, const orv::Reference<qdbc::XConnection>& xConnection,
                     const orv::Reference<beans::XPropertySet>& xSource)
{
    const orv::Reference<beans::XPropertySetInfo> xInfo =
        xSource.is() ? xSource->getPropertySetInfo() : orv::Reference<beans::XPropertySetInfo>();
    if (!xInfo.is())
        throw orv::RuntimeException(u"The source of a view has no property information.", {});
    OUString aCommand;
    if (xInfo->hasPropertyByName(u"Command"))
    {
        xSource->getPropertyValue(u"Command") >>= aCommand;
        // A source without the EscapeProcessing property counts as having it off, and its command
        // then goes into the view word for word.
        bool bEscapeProcessing = false;
        if (xInfo->hasPropertyByName(u"EscapeProcessing"))
            xSource->getPropertyValue(u"EscapeProcessing") >>= bEscapeProcessing;
        if (bEscapeProcessing)
            aCommand = GetSubstitutedStatement(aCommand, xConnection);
    }
    else
    {
        OUString aCatalog, aSchema, aTable;
        xSource->getPropertyValue(u"CatalogName") >>= aCatalog;
        xSource->getPropertyValue(u"SchemaName") >>= aSchema;
        xSource->getPropertyValue(u"Name") >>= aTable;
        // The name becomes part of a statement here, so it is composed with the flag set to true,
        // unlike the names made for comparison with a list.
        aCommand = u"SELECT * FROM " +
                   dbtools::composeTableName(xConnection->getMetaData(), aCatalog, aSchema, aTable,
                                             true, dbtools::EComposeRule::eInDataManipulation);
    }
    return CreateViewFromCommand(rName, xConnection, aCommand);
}

// Finds the queries through the connection's parent, since the connection itself is not asked for
// them. The result is empty when the connection has no parent or the parent is not an ODataSource
// of this implementation.
orv::Reference<container::XNameAccess>
GetConnectionQueries(const orv::Reference<qdbc::XConnection>& xConnection)
{
    const orv::Reference<container::XChild> xChild(xConnection, orv::QUERY);
    const orv::Reference<orv::XInterface> xParent =
        xChild.is() ? xChild->getParent() : orv::Reference<orv::XInterface>();
    // The cast gives null for a null parent as well as for a foreign type, so one test is enough
    // for both.
    auto* pSource = dynamic_cast<dataaccess::ODataSource*>(xParent.get());
    return pSource ? pSource->getQueries() : orv::Reference<container::XNameAccess>();
}

namespace
{

// Presents a query with the properties and columns expected of a table. Its three properties are
// fixed at construction; the columns cost a statement and are therefore read only when first asked
// for.
class OQueryTableObject
    : public cppo::ImplInheritanceHelper<dataaccess::OFixedValues, qdbcx::XColumnsSupplier>
{
public:
    // The base class is initialised before the members, so aCommand is copied into the property
    // values before it is moved into m_aCommand. Moving it any earlier would leave the Command
    // property without its text.
    OQueryTableObject(const orv::Reference<qdbc::XConnection>& xConnection, const OUString& rName,
                      OUString aCommand, bool bEscapeProcessing)
        : ImplInheritanceHelper(
              dataaccess::OFixedValues::Values{{u"Name", orv::Any(rName)},
                                               {u"Command", orv::Any(aCommand)},
                                               {u"EscapeProcessing", orv::Any(bEscapeProcessing)}}),
          m_xConnection(xConnection), m_aCommand(std::move(aCommand)),
          m_bEscapeProcessing(bEscapeProcessing)
    {
    }
    orv::Reference<container::XNameAccess> getColumns() override
    {
        // The lock is held while the statement runs, so that a second thread waits for the first
        // result instead of executing the query again.
        osl::MutexGuard aGuard(m_aMutex);
        if (!m_xColumns.is())
            m_xColumns = readColumns();
        return m_xColumns;
    }

private:
    // Executes the query for the sake of its metadata and fetches no rows. It returns a list even
    // after a failure, an empty one, so getColumns keeps that too and does not run the statement a
    // second time.
    orv::Reference<container::XNameAccess> readColumns()
    {
        dataaccess::ONameList::Entries aEntries;
        try
        {
            const OUString aStatement = m_bEscapeProcessing
                                            ? GetSubstitutedStatement(m_aCommand, m_xConnection)
                                            : m_aCommand;
            const orv::Reference<qdbc::XStatement> xStatement = m_xConnection->createStatement();
            const orv::Reference<qdbc::XResultSet> xResult = xStatement->executeQuery(aStatement);
            const orv::Reference<qdbc::XResultSetMetaDataSupplier> xSupplier(xResult,
                                                                             orv::QUERY_THROW);
            const orv::Reference<qdbc::XResultSetMetaData> xMeta = xSupplier->getMetaData();
            // Result set columns count from 1, hence the start at 1 and the inclusive end: three
            // columns are read as 1, 2 and 3.
            for (sal_Int32 i = 1, nCount = xMeta->getColumnCount(); i <= nCount; ++i)
            {
                // The label is preferred because it carries an alias: "SELECT price AS cost" is
                // listed as "cost". The plain column name steps in when the label is empty.
                OUString aName = xMeta->getColumnLabel(i);
                if (aName.isEmpty())
                    aName = xMeta->getColumnName(i);
                dataaccess::OFixedValues::Values aValues{
                    {u"Name", orv::Any(aName)},
                    {u"Type", orv::Any(xMeta->getColumnType(i))},
                    {u"TypeName", orv::Any(xMeta->getColumnTypeName(i))},
                    {u"Precision", orv::Any(xMeta->getPrecision(i))},
                    {u"Scale", orv::Any(xMeta->getScale(i))},
                    {u"IsNullable", orv::Any(xMeta->isNullable(i))},
                    {u"Description", orv::Any(OUString())}};
                aEntries.emplace_back(aName, new dataaccess::OFixedValues(std::move(aValues)));
            }
            const orv::Reference<qdbc::XCloseable> xClose(xStatement, orv::QUERY);
            if (xClose.is())
                xClose->close();
        }
        catch (const orv::Exception&)
        {
            // A query whose statement fails has no columns to show.
            cppo::logDroppedException();
            // A failure at the third column would otherwise leave the first two behind as if they
            // were the whole query.
            aEntries.clear();
        }
        return new dataaccess::ONameList(std::move(aEntries));
    }

    osl::Mutex m_aMutex;
    orv::Reference<qdbc::XConnection> m_xConnection;
    OUString m_aCommand;
    bool m_bEscapeProcessing;
    // Empty until the first getColumns, then kept for the life of the object; guarded by m_aMutex.
    orv::Reference<container::XNameAccess> m_xColumns;
};
} // namespace

orv::Reference<beans::XPropertySet>
CreateQueryTableObject(const orv::Reference<qdbc::XConnection>& xConnection,
                       const orv::Reference<beans::XPropertySet>& xQuery)
{
    if (!xQuery.is())
        return {};
    OUString aName, aCommand;
    // Escape processing stays on if the property's value holds no boolean. CreateViewFromSource
    // starts from the opposite default.
    bool bEscape = true;
    xQuery->getPropertyValue(u"Name") >>= aName;
    xQuery->getPropertyValue(u"Command") >>= aCommand;
    xQuery->getPropertyValue(u"EscapeProcessing") >>= bEscape;
    return new OQueryTableObject(xConnection, aName, aCommand, bEscape);
}

namespace
{
// Ids of the module's string resources, handed to ModuleResString as they are, so each value has
// to agree with the resource file.
enum ElementString : sal_uInt32
{
    STR_FORM_LABEL = 19594,
    STR_REPORT_LABEL = 19595,
    STR_NAME_TAKEN = 19597,
    STR_FOLDER_LABEL = 19599,
    STR_NEW_FOLDER = 19602,
    STR_NEW_FORM = 19603,
    STR_NEW_REPORT = 19604,
};

} // namespace

// Creates a form, a report or a folder of either kind in the container that rPath leads to. False
// means that there was no container, that no name was given, or that creating or inserting failed.
// A moved element whose name is taken raises an SQLException, and so does an argument the factory
// or container rejects.
bool InsertDocumentElement(const orv::Reference<container::XHierarchicalNameAccess>& xNames,
                           const OUString& rPath, bool bForm, bool bFolder,
                           const orv::Reference<com::tav::quor::ucb::XContent>& xContent,
                           bool bMove, const DocumentNameAsker& rAsk)
{
    if (!xNames.is())
        return false;
    // The root is the target unless rPath names something that exists; an empty or unknown path
    // therefore inserts at the top, with aFolderPath empty.
    orv::Reference<container::XNameAccess> xContainer(xNames, orv::QUERY);
    OUString aFolderPath;
    if (!rPath.isEmpty() && xNames->hasByHierarchicalName(rPath))
    {
        const orv::Reference<orv::XInterface> xElement(xNames->getByHierarchicalName(rPath),
                                                       orv::QUERY);
        xContainer.set(xElement, orv::QUERY);
        aFolderPath = rPath;
        // rPath may name a document instead of a folder. The new element then goes beside it, into
        // its parent. aFolderPath has to change along with xContainer, because the name check
        // below builds its paths from it.
        if (!xContainer.is())
        {
            const orv::Reference<container::XChild> xChild(xElement, orv::QUERY);
            if (xChild.is())
                xContainer.set(xChild->getParent(), orv::QUERY);
            aFolderPath = dataaccess::DocumentDefinitions::folderOf(rPath);
        }
    }
    if (!xContainer.is())
        return false;

    OUString aName;
    if (const orv::Reference<beans::XPropertySet> xProperties(xContent, orv::QUERY);
        xProperties.is())
        xProperties->getPropertyValue(u"Name") >>= aName;
    // A copy or new element named "Sales" goes in unasked while that name is free; if it is taken,
    // or there is no name, the user is asked. A moved element keeps its name and is refused when
    // the name is taken. One without a name is treated like a new element.
    if (!bMove || aName.isEmpty())
    {
        if (aName.isEmpty() || xContainer->hasByName(aName))
        {
            // The content's own name is the better base for a proposal; the generic text for a new
            // folder, form or report serves only when there is none.
            const OUString aBase = !aName.isEmpty() ? aName
                                   : bFolder        ? ModuleResString(STR_NEW_FOLDER)
                                   : bForm          ? ModuleResString(STR_NEW_FORM)
                                                    : ModuleResString(STR_NEW_REPORT);
            const OUString aLabel = ModuleResString(bFolder ? STR_FOLDER_LABEL
                                                    : bForm ? STR_FORM_LABEL
                                                            : STR_REPORT_LABEL);
            const orv::Sequence<OUString> aTaken = xContainer->getElementNames();
            const OUString aProposal = dbtools::createUniqueName(
                std::vector<OUString>(aTaken.begin(), aTaken.end()), aBase, true);
            // Lives on the stack, so rAsk may use it during the call but must not keep a reference
            // to it.
            const HierarchicalNameCheck aCheck(xNames, aFolderPath);
            // An empty answer, like a missing asker, ends the insertion before anything has been
            // created.
            aName = rAsk ? rAsk(aProposal, aLabel, aCheck) : OUString();
            if (aName.isEmpty())
                return false;
        }
    }
    else if (xContainer->hasByName(aName))
        throw qdbc::SQLException(ModuleResString(STR_NAME_TAKEN).replaceFirst(u"%1", aName),
                                 orv::Reference<orv::XInterface>(), u"S1000", 0, orv::Any());

    try
    {
        const orv::Reference<lang::XMultiServiceFactory> xFactory(xContainer, orv::QUERY_THROW);
        orv::Sequence<orv::Any> aArguments{
            orv::Any(beans::NamedValue(u"Name", orv::Any(aName))),
            orv::Any(beans::NamedValue(u"Parent", orv::Any(xContainer))),
            orv::Any(beans::NamedValue(u"EmbeddedObject", orv::Any(xContent)))};
        // A moved element keeps its storage, so what is open on it goes on saving into it.
        if (bMove)
            aArguments = {aArguments[0], aArguments[1], aArguments[2],
                          orv::Any(beans::NamedValue(u"Move", orv::Any(true)))};
        // For a folder, bForm decides between the form and report services. For a document it
        // makes no difference here, as both kinds use the same definition service.
        const OUString aService = !bFolder ? OUString(u"com.tav.quor.qdb.DocumentDefinition")
                                  : bForm  ? OUString(u"com.tav.quor.qdb.Forms")
                                           : OUString(u"com.tav.quor.qdb.Reports");
        const orv::Reference<com::tav::quor::ucb::XContent> xNew(
            xFactory->createInstanceWithArguments(aService, aArguments), orv::QUERY_THROW);
        // Creating the element does not yet list it in the container; this insertion does, under
        // the same name that was passed to the factory.
        orv::Reference<container::XNameContainer>(xContainer, orv::QUERY_THROW)
            ->insertByName(aName, orv::Any(xNew));
    }
    catch (const lang::IllegalArgumentException& e)
    {
        // This handler has to stand before the one for orv::Exception, which would also match and
        // reduce the error to false. What is thrown here leaves the function, because handlers of
        // the same try block do not catch it.
        dbtools::throwGenericSQLException(e.Message, e.Context);
    }
    catch (const orv::Exception&)
    {
        // Other failures of creating or inserting are logged and end as a plain false, so the
        // caller learns that it failed but not why.
        cppo::logDroppedException();
        return false;
    }
    return true;
}

} // namespace dared
