// One dBASE table of a connection: the file layer's table file behind the file-driver table.
#pragma once

#include <file/FTable.hxx>

#include <dbase/dbffile.hxx>
#include <dbase/indexedtable.hxx>
#include <dbase/ndxfile.hxx>

#include <memory>

namespace connectivity::dbase {

class ODbaseTable : public file::OFileTable
{
public:
    ODbaseTable(qdbcx::OCollection* pTables, file::OConnection* pConnection, const rtl::OUString& rName);
    ~ODbaseTable() override;

    /** Opens the table file; a missing file leaves an empty table, a damaged one an error
        naming the file that the first use of the table raises. */
    void construct() override;

    // A dBASE table has indexes, unlike the plain file table.
    orv::Any queryInterface(const orv::Type& rType) override;

    void refreshColumns() override;
    void FileClose() override;
    sal_Int32 getCurrentLastPos() const override;
    bool seekRow(sal_Int32 eCursorPosition, sal_Int32 nOffset, sal_Int32& nCurPos) override;
    bool fetchRow(OValueRefRow& rRow, const OSQLColumns& rCols, bool bUseTableDefs, bool bRetrieveData) override;
    bool InsertRow(OValueRefVector& rRow, bool bFlush, const orv::Reference<container::XIndexAccess>& xCols) override;
    bool UpdateRow(OValueRefVector& rRow, OValueRefRow& rCurrentRow,
                   const orv::Reference<container::XIndexAccess>& xCols) override;
    bool DeleteRow(const OSQLColumns& rCols) override;
    void refreshHeader() override;
    // The indexes of the table's index list.
    void refreshIndexes() override;

    // Closes the index files the table keeps in step with row changes, and opens the ones the
    // index list names again (after an index was built or removed).
    void releaseIndexes();
    void reopenIndexes();

    // Deletes the table file, its memo file, its indexes and its index list; false when the
    // table or memo file could not be deleted, and then the table opens what is left.
    bool DropTableFiles();

    // The field of that name when it is a number field with an index the table keeps open.
    std::optional<std::size_t> numericIndexField(const rtl::OUString& rColumnName) const;
    // The records whose field holds the number, read from that index; nullopt without one.
    std::optional<std::vector<sal_uInt32>> recordsWithNumber(std::size_t nField, double fValue);

    DbfTable* getFile() const { return m_pTable.get(); }

private:
    [[noreturn]] void throwFileError(const std::exception& rError);
    void checkOpened();
    std::vector<std::optional<DbfValue>> toFileRow(OValueRefVector& rRow,
                                                   const orv::Reference<container::XIndexAccess>& xCols) const;
    std::string filePath() const;

    void openIndexes();
    IndexedTable rows();

    std::unique_ptr<DbfTable> m_pTable;
    // The NDX files of the table's index list whose key is one of its fields; row changes
    // keep them in step.
    std::vector<std::unique_ptr<NdxFile>> m_aIndexFiles;
    std::vector<IndexedTable::Index> m_aIndexes;
    // Why the file could not be opened; raised by every use of the table, since the
    // collections that create tables do not pass errors on.
    rtl::OUString m_aOpenError;
};

} // namespace connectivity::dbase
