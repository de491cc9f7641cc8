// A connection of a data source: the driver's connection, which every call goes to, with the
// data source as its parent, the tables, views and users of the database, and the tools that
// check the names of new tables and queries.

#pragma once

#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdb/XQueriesSupplier.hxx>
#include <com/tav/quor/qdb/application/XTableUIProvider.hxx>
#include <com/tav/quor/qdb/tools/XConnectionTools.hxx>
#include <com/tav/quor/qdb/tools/XObjectNames.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XWarningsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/qdbcx/XUsersSupplier.hxx>
#include <com/tav/quor/qdbcx/XViewsSupplier.hxx>
#include <com/tav/quor/util/XFlushable.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <rtl/ref.hxx>

#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace dataaccess
{

namespace orv = com::tav::quor::orv;

class ODataSource;

/** Which tables and views a connection shows: the data source's name patterns ("%" stands for
    any run of characters) and object types as they were when it connected, or when its data
    source last handed its filter on (reset). Objects created through the connection stay
    shown, so that a new table does not vanish from its creator. */
class OTableNameFilter
{
public:
    OTableNameFilter(std::vector<rtl::OUString> aPatterns, std::vector<rtl::OUString> aTypes);

    /** Whether no object is hidden. */
    bool showsAll() const;
    /** Whether the object of that composed name and type (empty: unknown, shown) is shown. */
    bool shows(const rtl::OUString& rName, const rtl::OUString& rType) const;
    bool filtersTypes() const;
    void addCreated(const rtl::OUString& rName);
    /** New patterns and types; the objects created stay shown. */
    void reset(std::vector<rtl::OUString> aPatterns, std::vector<rtl::OUString> aTypes);

    static bool matches(const rtl::OUString& rName, const rtl::OUString& rPattern);

private:
    void assign(std::vector<rtl::OUString> aPatterns, std::vector<rtl::OUString> aTypes);

    // The containers handed out read the filter on every call, from any thread.
    mutable std::mutex m_aMutex;
    std::vector<rtl::OUString> m_aPatterns;
    std::vector<rtl::OUString> m_aTypes; // empty: every type
    bool m_bAllNames = false;
    std::set<rtl::OUString> m_aCreated;
};

class OConnection
    : public cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<
          com::tav::quor::qdbc::XConnection, com::tav::quor::qdbc::XWarningsSupplier,
          com::tav::quor::container::XChild, com::tav::quor::qdbcx::XTablesSupplier,
          com::tav::quor::qdbcx::XViewsSupplier, com::tav::quor::qdbcx::XUsersSupplier,
          com::tav::quor::qdb::tools::XConnectionTools, com::tav::quor::lang::XMultiServiceFactory,
          com::tav::quor::util::XFlushable, com::tav::quor::qdb::XQueriesSupplier,
          com::tav::quor::util::XModifiable, com::tav::quor::qdb::application::XTableUIProvider>
{
public:
    /** xDefinitions: the driver, when it has a catalog of its connections' tables. */
    OConnection(const rtl::Reference<ODataSource>& xParent,
                const orv::Reference<com::tav::quor::qdbc::XConnection>& xDriverConnection,
                const orv::Reference<com::tav::quor::qdbcx::XDataDefinitionSupplier>& xDefinitions,
                std::shared_ptr<OTableNameFilter> pFilter);

    // XConnection: the driver's; close disposes the connection and closes the driver's.
    void close() override;
    orv::Reference<com::tav::quor::qdbc::XStatement> createStatement() override;
    orv::Reference<com::tav::quor::qdbc::XPreparedStatement>
    prepareStatement(const rtl::OUString& rSql) override;
    orv::Reference<com::tav::quor::qdbc::XPreparedStatement>
    prepareCall(const rtl::OUString& rSql) override;
    rtl::OUString nativeSQL(const rtl::OUString& rSql) override;
    void setAutoCommit(bool bAutoCommit) override;
    bool getAutoCommit() override;
    void commit() override;
    void rollback() override;
    bool isClosed() override;
    orv::Reference<com::tav::quor::qdbc::XDatabaseMetaData> getMetaData() override;
    void setReadOnly(bool bReadOnly) override;
    bool isReadOnly() override;
    void setCatalog(const rtl::OUString& rCatalog) override;
    rtl::OUString getCatalog() override;
    void setTransactionIsolation(sal_Int32 nLevel) override;
    sal_Int32 getTransactionIsolation() override;
    orv::Reference<com::tav::quor::container::XNameAccess> getTypeMap() override;
    void
    setTypeMap(const orv::Reference<com::tav::quor::container::XNameAccess>& xTypeMap) override;

    // XWarningsSupplier: the driver connection's warnings, void where it has none.
    orv::Any getWarnings() override;
    void clearWarnings() override;

    // XChild: the data source; a connection stays with the one it was made by
    // (NoSupportException).
    orv::Reference<orv::XInterface> getParent() override;
    void setParent(const orv::Reference<orv::XInterface>& xParent) override;

    // XTablesSupplier: the driver's catalog's tables where the driver has a catalog, otherwise
    // the tables and views the metadata lists, by their names composed for statements, each a
    // property set of "Name", "CatalogName", "SchemaName", "Type" and "Description"; only those
    // the filter shows, dropping and appending going to the whole container.
    orv::Reference<com::tav::quor::container::XNameAccess> getTables() override;
    // XViewsSupplier: the catalog's views where it has them, otherwise the metadata's.
    orv::Reference<com::tav::quor::container::XNameAccess> getViews() override;
    // XUsersSupplier: the catalog's users; none where the driver's catalog keeps none.
    orv::Reference<com::tav::quor::container::XNameAccess> getUsers() override;

    // XQueriesSupplier: the data source's stored queries.
    orv::Reference<com::tav::quor::container::XNameAccess> getQueries() override;

    // XConnectionTools
    orv::Reference<com::tav::quor::qdb::tools::XObjectNames> getObjectNames() override;

    // XMultiServiceFactory: the query composer over this connection
    // ("com.tav.quor.qdb.SingleSelectQueryComposer"); no other service, arguments ignored.
    orv::Reference<orv::XInterface> createInstance(const rtl::OUString& rService) override;
    orv::Reference<orv::XInterface>
    createInstanceWithArguments(const rtl::OUString& rService,
                                const orv::Sequence<orv::Any>& rArguments) override;
    orv::Sequence<rtl::OUString> getAvailableServiceNames() override;

    // XFlushable: the driver connection's, where it has one (the embedded engine's checkpoint);
    // nothing to write otherwise. Listeners go to the driver connection.
    void flush() override;
    void addFlushListener(
        const orv::Reference<com::tav::quor::util::XFlushListener>& xListener) override;
    void removeFlushListener(
        const orv::Reference<com::tav::quor::util::XFlushListener>& xListener) override;

    // XModifiable: the driver connection's, where it has one (the embedded engine: whether its
    // database changed since it was opened or saved); never modified otherwise, since the
    // document keeps nothing of a database outside it.
    bool isModified() override;
    void setModified(bool bModified) override;
    void addModifyListener(
        const orv::Reference<com::tav::quor::util::XModifyListener>& xListener) override;
    void removeModifyListener(
        const orv::Reference<com::tav::quor::util::XModifyListener>& xListener) override;

    // XTableUIProvider: the driver connection's, where it has one (the embedded engine's text
    // tables); no icon and no editor of the driver's own otherwise.
    orv::Reference<com::tav::quor::graphic::XGraphic> getTableIcon(const rtl::OUString& rTableName,
                                                                   sal_Int32 nColorMode) override;
    orv::Reference<orv::XInterface> getTableEditor(
        const orv::Reference<com::tav::quor::qdb::application::XDatabaseDocumentUI>& xDocumentUI,
        const rtl::OUString& rTableName) override;

    /** Every table and view of the database, the filter's hidden ones too. */
    orv::Reference<com::tav::quor::container::XNameAccess> allTables();

    /** The data source whose settings and queries the connection goes by. */
    const rtl::Reference<ODataSource>& getDataSource() const { return m_xParent; }

private:
    void disposing() override;
    orv::Reference<com::tav::quor::qdbc::XConnection> driver() const;
    orv::Reference<com::tav::quor::container::XNameAccess>
    filtered(const orv::Reference<com::tav::quor::container::XNameAccess>& xAll) const;
    /** The driver's catalog, made at the first call and kept (the driver's tables live as long
        as their catalog); none when the driver has none. */
    orv::Reference<com::tav::quor::qdbcx::XTablesSupplier> catalog();

    rtl::Reference<ODataSource> m_xParent;
    orv::Reference<com::tav::quor::qdbc::XConnection> m_xDriver;
    // The driver that made the connection, kept with it: some drivers end their connections
    // when they go.
    orv::Reference<com::tav::quor::qdbcx::XDataDefinitionSupplier> m_xDefinitions;
    orv::Reference<com::tav::quor::qdbcx::XTablesSupplier> m_xCatalog;
    bool m_bCatalogAsked = false;
    std::shared_ptr<OTableNameFilter> m_pFilter;
};

} // namespace dataaccess
