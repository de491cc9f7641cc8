// A catalog over a connection's metadata for drivers without one of their own.
#include <tabledesign/designcatalog.hxx>

#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <dataaccess/datasource.hxx>
#include <dbcommon/ddlstatements.hxx>
#include <dbcommon/qdbcx/collection.hxx>
#include <dbcommon/qdbcx/objects.hxx>
#include <dbcommon/tablecollections.hxx>
#include <dbcommon/tablehelper.hxx>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcxapi = com::tav::quor::qdbcx;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace qdbcxhelper = connectivity::qdbcx;
using rtl::OUString;

namespace
{

bool mixedCase(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta)
{
    return !xMeta.is() || xMeta->supportsMixedCaseQuotedIdentifiers();
}

class DesignTables : public qdbcxhelper::OCollection
{
public:
    DesignTables(cppo::OWeakObject& rParent, osl::Mutex& rMutex,
                 const std::vector<OUString>& rNames,
                 const orv::Reference<qdbc::XConnection>& xConnection)
        : OCollection(rParent, mixedCase(xConnection->getMetaData()), rMutex, rNames),
          m_xConnection(xConnection)
    {
    }

protected:
    void impl_refresh() override {}

    qdbcxhelper::ObjectType createObject(const OUString& rName) override
    {
        const orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_xConnection->getMetaData();
        OUString aCatalog, aSchema, aTable;
        dbtools::qualifiedNameComponents(xMeta, rName, aCatalog, aSchema, aTable,
                                         dbtools::EComposeRule::eInDataManipulation);
        const orv::Any aCatalogArg = aCatalog.isEmpty() ? orv::Any() : orv::Any(aCatalog);
        const orv::Reference<qdbc::XResultSet> xResult =
            xMeta->getTables(aCatalogArg, aSchema.isEmpty() ? OUString(u"%") : aSchema, aTable, {});
        const orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
        if (!xResult.is() || !xRow.is())
            return {};
        while (xResult->next())
        {
            const OUString aName = xRow->getString(3);
            if (aName != aTable)
                continue;
            return new connectivity::OTableHelper(this, m_xConnection, isCaseSensitive(), aName,
                                                  xRow->getString(4), xRow->getString(5),
                                                  xRow->getString(2), xRow->getString(1));
        }
        return {};
    }

    orv::Reference<beans::XPropertySet> createDescriptor() override
    {
        return new connectivity::OTableHelper(this, m_xConnection, isCaseSensitive());
    }

    qdbcxhelper::ObjectType
    appendObject(const OUString& rName,
                 const orv::Reference<beans::XPropertySet>& xDescriptor) override
    {
        dbtools::executeStatement(
            m_xConnection, dbtools::createSqlCreateTableStatement(xDescriptor, m_xConnection));
        return createObject(rName);
    }

    void dropObject(sal_Int32, const OUString& rName) override
    {
        OUString aCatalog, aSchema, aTable;
        const orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_xConnection->getMetaData();
        dbtools::qualifiedNameComponents(xMeta, rName, aCatalog, aSchema, aTable,
                                         dbtools::EComposeRule::eInDataManipulation);
        dbtools::executeStatement(
            m_xConnection,
            u"DROP TABLE " + dbtools::composeTableName(xMeta, aCatalog, aSchema, aTable, true,
                                                       dbtools::EComposeRule::eInTableDefinitions));
    }

    OUString getNameForObject(const qdbcxhelper::ObjectType& xObject) override
    {
        return dbtools::composeTableName(m_xConnection->getMetaData(), xObject,
                                         dbtools::EComposeRule::eInDataManipulation, false, false,
                                         false);
    }

private:
    orv::Reference<qdbc::XConnection> m_xConnection;
};

class DesignCatalog : public qdbcxhelper::OCatalog
{
public:
    explicit DesignCatalog(const orv::Reference<qdbc::XConnection>& xConnection)
        : OCatalog(xConnection), m_xConnection(xConnection)
    {
    }
    void refreshTables() override
    {
        std::vector<OUString> aNames;
        fillNames(m_xMetaData->getTables(orv::Any(), OUString(u"%"), OUString(u"%"),
                                         {OUString(u"TABLE"), OUString(u"VIEW")}),
                  aNames);
        if (m_pTables)
            m_pTables->reFill(aNames);
        else
            m_pTables = std::make_unique<DesignTables>(*this, m_aMutex, aNames, m_xConnection);
    }
    void refreshViews() override {}
    void refreshUsers() override {}
    void refreshGroups() override {}

private:
    orv::Reference<qdbc::XConnection> m_xConnection;
};

// The catalog's tables with the settings the connection's data source keeps for their columns.
class SettingsCatalog : public cppo::WeakImplHelper<qdbcxapi::XTablesSupplier>
{
public:
    SettingsCatalog(const orv::Reference<qdbcxapi::XTablesSupplier>& xCatalog,
                    const orv::Reference<qdbc::XConnection>& xConnection)
        : m_xCatalog(xCatalog), m_xConnection(xConnection)
    {
    }
    orv::Reference<container::XNameAccess> getTables() override
    {
        return dataaccess::tablesWithColumnSettings(m_xConnection, m_xCatalog->getTables());
    }

private:
    orv::Reference<qdbcxapi::XTablesSupplier> m_xCatalog;
    orv::Reference<qdbc::XConnection> m_xConnection;
};

} // namespace

orv::Reference<qdbcxapi::XTablesSupplier>
designTablesSupplier(const orv::Reference<qdbc::XConnection>& xConnection)
{
    const orv::Reference<qdbcxapi::XTablesSupplier> xOwn(xConnection, orv::QUERY);
    if (xOwn.is())
    {
        const orv::Reference<qdbcxapi::XAppend> xAppend(xOwn->getTables(), orv::QUERY);
        if (xAppend.is())
            return xOwn;
    }
    if (!xConnection.is())
        return {};
    return new SettingsCatalog(new DesignCatalog(xConnection), xConnection);
}

} // namespace dared
