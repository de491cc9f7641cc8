// The base of every file driver's table.

#pragma once

#include <dbcommon/qdbcx/objects.hxx>
#include <dbcommon/rowvalue.hxx>
#include <dbcommon/sqlparsecolumn.hxx>

#include <basetools/stream.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <rtl/ref.hxx>

#include <memory>

namespace connectivity::file
{

class OConnection;

/** A table of a file database: the descriptor with the state of the open table file. Moving
    and reading rows is the derived table's; writing answers false here. */
class OFileTable : public qdbcx::OTable
{
public:
    OFileTable(qdbcx::OCollection* pTables, OConnection* pConnection);
    OFileTable(qdbcx::OCollection* pTables, OConnection* pConnection, const rtl::OUString& rName,
               const rtl::OUString& rType, const rtl::OUString& rDescription = rtl::OUString(),
               const rtl::OUString& rSchemaName = rtl::OUString(),
               const rtl::OUString& rCatalogName = rtl::OUString());
    ~OFileTable() override;

    orv::Any queryInterface(const orv::Type& rType) override;
    /** The catalog table's types without those of changing the structure or the name. */
    orv::Sequence<orv::Type> getTypes() override;
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override;
    static orv::Sequence<sal_Int8> getOrvTunnelImplementationId();

    void refreshKeys() override {}
    void refreshIndexes() override {}
    /** Lists the column names through the metadata's getColumns. */
    void refreshColumns() override;
    orv::Reference<qdbc::XDatabaseMetaData> getMetaData() const override;

    /** Flushes and closes the file and frees the row buffer. */
    virtual void FileClose();
    /** The row count when known, else -1. */
    virtual sal_Int32 getCurrentLastPos() const { return -1; }
    /** Positions on a row: eCursorPosition is an IResultSetHelper movement; nCurPos receives
        (and for BOOKMARK gives) the file position of the row. */
    virtual bool seekRow(sal_Int32 eCursorPosition, sal_Int32 nOffset, sal_Int32& nCurPos) = 0;
    /** Reads the positioned row into the bound slots of rRow; slot 0 receives the bookmark. */
    virtual bool fetchRow(OValueRefRow& rRow, const OSQLColumns& rCols, bool bUseTableDefs,
                          bool bRetrieveData) = 0;
    /** Writes a new row; on success slot 0 of rRow holds its bookmark. */
    virtual bool InsertRow(OValueRefVector& rRow, bool bFlush,
                           const orv::Reference<container::XIndexAccess>& xCols);
    virtual bool DeleteRow(const OSQLColumns& rCols);
    virtual bool UpdateRow(OValueRefVector& rRow, OValueRefRow& rCurrentRow,
                           const orv::Reference<container::XIndexAccess>& xCols);
    /** Raises the SQL error that keeps the table's rows from being changed (a damaged file),
        before an UPDATE or DELETE looks for rows: it says so even when no row qualifies. The
        base table raises none. */
    virtual void checkWritable() {}
    virtual void addColumn(const orv::Reference<beans::XPropertySet>& xDescriptor);
    virtual void dropColumn(sal_Int32 nPos);
    virtual void refreshHeader() {}

    /** Opens a stream on the URL; null (never an exception) when it cannot be opened. */
    static std::unique_ptr<QvStream> createStream_simpleError(const rtl::OUString& rURL,
                                                              StreamMode eOpenMode);

    const rtl::Reference<OSQLColumns>& getTableColumns() const { return m_aColumns; }
    OConnection* getConnection() const { return m_pConnection; }
    sal_Int32 getFilePos() const { return m_nFilePos; }
    bool isReadOnly() const { return !m_bWriteable; }
    const rtl::OUString& getName() const { return m_Name; }
    using qdbcx::OTable::getName;

protected:
    void disposing() override;
    /** Keys, indexes, renaming, altering and descriptors: what a plain file table refuses. */
    static bool isStructureInterface(const orv::Type& rType);
    /** The names of the column descriptors, in order. */
    std::vector<rtl::OUString> getColumnNames() const;
    /** Under the table's mutex, refills the column collection with the descriptors' names, or
        makes it (a TColumns over pTable) when there is none yet. */
    template <class TColumns, class TTable> void refillColumns(TTable* pTable)
    {
        osl::MutexGuard aGuard(m_aMutex);
        const std::vector<rtl::OUString> aNames = getColumnNames();
        if (m_pColumns)
            m_pColumns->reFill(aNames);
        else
            m_pColumns = std::make_unique<TColumns>(pTable, m_aMutex, aNames);
    }

    orv::Reference<qdbc::XDatabaseMetaData> m_xMetaData;
    OConnection* m_pConnection;
    std::unique_ptr<QvStream> m_pFileStream;
    rtl::Reference<OSQLColumns> m_aColumns;
    sal_Int32 m_nFilePos = 0;
    std::unique_ptr<sal_uInt8[]> m_pBuffer;
    sal_uInt16 m_nBufferSize = 0;
    bool m_bWriteable = false;
};

} // namespace connectivity::file
