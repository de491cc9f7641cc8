// A table of a database that has a catalog of its own: its columns, keys and indexes are read
// from the connection's metadata and changed with data definition statements.

#pragma once

#include <dbcommon/dbtools.hxx>
#include <dbcommon/qdbcx/objects.hxx>

#include <com/tav/quor/qdbc/XConnection.hxx>

#include <memory>
#include <utility>
#include <vector>

namespace connectivity
{

/** A table over a connection. refreshColumns, refreshKeys and refreshIndexes list the names
    from the metadata (getColumns, getPrimaryKeys with getImportedKeys, getIndexInfo) and make
    the collections through newColumnsCollection, newKeysCollection and newIndexesCollection:
    the one set of collection factories that every driver overrides, whichever name its own
    design gives them (by default OColumnsHelper, OKeysHelper and OIndexesHelper). A new
    descriptor lists nothing. */
class OTableHelper : public qdbcx::OTable
{
public:
    /** A new descriptor. */
    OTableHelper(qdbcx::OCollection* pTables, const orv::Reference<qdbc::XConnection>& xConnection,
                 bool bCaseSensitive);
    OTableHelper(qdbcx::OCollection* pTables, const orv::Reference<qdbc::XConnection>& xConnection,
                 bool bCaseSensitive, const rtl::OUString& rName, const rtl::OUString& rType,
                 const rtl::OUString& rDescription = rtl::OUString(),
                 const rtl::OUString& rSchemaName = rtl::OUString(),
                 const rtl::OUString& rCatalogName = rtl::OUString());
    ~OTableHelper() override;

    const orv::Reference<qdbc::XConnection>& getConnection() const { return m_xConnection; }
    orv::Reference<qdbc::XDatabaseMetaData> getMetaData() const override;

    void refreshColumns() override;
    void refreshKeys() override;
    void refreshIndexes() override;

    /** A new descriptor takes the parts of the new name. An existing table sends
        getRenameStart() + old name + " TO " + new name (both quoted), then renames its entry
        in the table collection; a name that is taken there is refused before anything is
        sent. */
    void rename(const rtl::OUString& rNewName) override;

    /** The start of the rename statement: "RENAME TABLE ". */
    virtual rtl::OUString getRenameStart() const;
    /** The pattern handed to createStandardColumnPart: none. */
    virtual rtl::OUString getTypeCreatePattern() const;

    /** Records a key of the table under its name (replacing one of the same name). */
    void addKey(const rtl::OUString& rName, const std::shared_ptr<qdbcx::KeyProperties>& rKeyProps);
    /** The recorded key of that name, or null. */
    std::shared_ptr<qdbcx::KeyProperties> getKeyProperties(const rtl::OUString& rName) const;
    void removeKey(const rtl::OUString& rName);

    /** The catalog argument of the metadata questions: void for an empty catalog name. */
    orv::Any getCatalogArgument() const;
    /** The table's name as statements write it, quoted, with the parts the rule allows. */
    rtl::OUString getComposedName(dbtools::EComposeRule eRule) const;
    /** The connection's identifier quote string. */
    rtl::OUString getQuote() const;
    /** Runs one statement on the table's connection and disposes the statement, also when it
        fails; nothing runs when the connection gives no statement. */
    void executeStatement(const rtl::OUString& rSQL) const;
    /** Names compared by the table's case rule. */
    bool namesEqual(const rtl::OUString& a, const rtl::OUString& b) const;

protected:
    virtual std::unique_ptr<qdbcx::OCollection>
    newColumnsCollection(const std::vector<rtl::OUString>& rNames);
    virtual std::unique_ptr<qdbcx::OCollection>
    newKeysCollection(const std::vector<rtl::OUString>& rNames);
    virtual std::unique_ptr<qdbcx::OCollection>
    newIndexesCollection(const std::vector<rtl::OUString>& rNames);

    void disposing() override;

private:
    orv::Reference<qdbc::XConnection> m_xConnection;
    orv::Reference<qdbc::XDatabaseMetaData> m_xMetaData;
    std::vector<std::pair<rtl::OUString, std::shared_ptr<qdbcx::KeyProperties>>> m_aKeys;
};

} // namespace connectivity
