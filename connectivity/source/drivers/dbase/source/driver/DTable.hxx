// One dBASE table of a connection: the file layer's table file behind the file-driver table.
#pragma once

#include <file/FTable.hxx>

#include <dbase/dbffile.hxx>
#include <dbase/indexedtable.hxx>
#include <dbase/ndxfile.hxx>

#include <memory>

namespace connectivity::dbase
{

class ODbaseTable : public file::OFileTable
{
public:
    // A descriptor: a table to be defined and then created by appending it to the tables.
    ODbaseTable(qdbcx::OCollection* pTables, file::OConnection* pConnection);
    // An existing table; construct() opens its files.
    ODbaseTable(qdbcx::OCollection* pTables, file::OConnection* pConnection,
                const rtl::OUString& rName);
    ~ODbaseTable() override;

    /** Opens the table file; a missing file leaves an empty table, a damaged one an error
        naming the file that the first use of the table raises. */
    void construct() override;

    // Keys and descriptor copies are not offered; indexes, renaming and column changes are.
    orv::Any queryInterface(const orv::Type& rType) override;
    orv::Sequence<orv::Type> getTypes() override;
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override;
    static orv::Sequence<sal_Int8> getOrvTunnelImplementationId();

    void refreshColumns() override;
    void FileClose() override;
    sal_Int32 getCurrentLastPos() const override;
    bool seekRow(sal_Int32 eCursorPosition, sal_Int32 nOffset, sal_Int32& nCurPos) override;
    bool fetchRow(OValueRefRow& rRow, const OSQLColumns& rCols, bool bUseTableDefs,
                  bool bRetrieveData) override;
    bool InsertRow(OValueRefVector& rRow, bool bFlush,
                   const orv::Reference<container::XIndexAccess>& xCols) override;
    bool UpdateRow(OValueRefVector& rRow, OValueRefRow& rCurrentRow,
                   const orv::Reference<container::XIndexAccess>& xCols) override;
    bool DeleteRow(const OSQLColumns& rCols) override;
    void refreshHeader() override;
    // Raises the damage of a damaged table as the SQL error naming its file.
    void checkWritable() override;
    // The indexes of the table's index list.
    void refreshIndexes() override;

    // Renames the table file, its memo file and its index list; a name that is taken, in the
    // collection or in the folder, raises the element-exists error and changes nothing.
    void rename(const rtl::OUString& rNewName) override;
    // Column changes rebuild the file; the old file is replaced only when every record was
    // copied, and the indexes of the old file are dropped.
    void alterColumnByName(const rtl::OUString& rColName,
                           const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    void alterColumnByIndex(sal_Int32 nIndex,
                            const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    void addColumn(const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    void dropColumn(sal_Int32 nPos) override;

    // Closes the index files the table keeps in step with row changes, and opens the ones the
    // index list names again (after an index was built or removed).
    void releaseIndexes();
    void reopenIndexes();
    // The index file the table holds open for the index of that name, null when it holds
    // none; call refresh before reading it.
    std::shared_ptr<NdxFile> heldIndexFile(const rtl::OUString& rName) const;

    // Writes the new table's file (and memo file) from the descriptor's columns; raises the
    // SQL error that says why it cannot, and then leaves no file behind. An existing table
    // file that is not empty is never overwritten.
    bool CreateTableFiles();
    // Deletes the table file, its memo file, its indexes and its index list; false when the
    // table or memo file could not be deleted, and then the table opens what is left.
    bool DropTableFiles();

    DbfTable* getFile() const { return m_pTable.get(); }

private:
    [[noreturn]] void throwFileError(const std::exception& rError);
    // The driver text with one placeholder, the table as context, an optional cause chained.
    [[noreturn]] void throwDriverError(sal_uInt32 nText, const char* pPlaceholder,
                                       const rtl::OUString& rValue,
                                       const orv::Any& rCause = orv::Any());
    void checkOpened();
    // Takes writability and damage from the file just opened; damage warns the connection.
    void takeFileState();
    // Warns the connection of a memo file the table's memo fields miss.
    void warnOfMissingMemo();
    void appendWarning(const std::string& rMessage);
    // The encoding new tables are written in: the connection's, or the default when it has none.
    rtl_TextEncoding creationEncoding() const;
    // The row's values as the fields take them; raises the SQL error of a value that does not
    // fit its field before anything is written.
    std::vector<std::optional<DbfValue>>
    toFileRow(OValueRefVector& rRow, const orv::Reference<container::XIndexAccess>& xCols);
    DbfValue fileValueOf(const DbfField& rField, const ORowSetValue& rValue);
    // Text 1418 with the SQLState, and text 1409, each after the table file.
    [[noreturn]] void throwValueError(const DbfField& rField, const char16_t* pSQLState);
    [[noreturn]] void throwDecimalTooWide(const DbfField& rField, double fNumber);
    // The path of the table file found in the folder; empty when there is none.
    std::string filePath() const;
    std::string folderPath() const;
    // The field a column descriptor describes, checked against what a dBASE file can hold.
    DbfFieldSpec fieldSpecOf(const orv::Reference<beans::XPropertySet>& xColumn,
                             sal_Int32 nMaxNameLength);
    // Rebuilds the file with these fields (sources[i]: the old field that fills field i, or -1);
    // a failure raises nText with the placeholder and leaves the old file as it was.
    void rebuild(const std::vector<DbfFieldSpec>& rFields, const std::vector<int>& rSources,
                 sal_uInt32 nText, const char* pPlaceholder, const rtl::OUString& rValue);
    DbfFieldSpec keptField(std::size_t nField) const;
    // Whether every value of the field means the same in a field of that type letter.
    bool valuesConvert(std::size_t nField, char cType);
    void alterColumn(sal_Int32 nPos, const orv::Reference<beans::XPropertySet>& xDescriptor);

    void openIndexes();
    IndexedTable rows();

    std::unique_ptr<DbfTable> m_pTable;
    // The NDX files of the table's index list whose key is one of its fields, by index name;
    // row changes keep them in step, and lookups read through them.
    std::vector<std::pair<rtl::OUString, std::shared_ptr<NdxFile>>> m_aIndexFiles;
    std::vector<IndexedTable::Index> m_aIndexes;
    // Why the file could not be opened; raised by every use of the table, since the
    // statements that find tables by name do not pass the collection's errors on.
    rtl::OUString m_aOpenError;
};

} // namespace connectivity::dbase
