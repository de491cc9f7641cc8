// One delimited text file as a read-only table: columns detected from its first lines, rows
// read on demand, and the file position of every row passed kept for moving back.
#pragma once

#include <flat/delimitedtext.hxx>

#include <file/FCatalog.hxx>
#include <file/FTable.hxx>

#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/XNumberFormatter.hxx>

#include <map>
#include <memory>

namespace connectivity::flat
{

class OFlatConnection;

class OFlatTable : public file::OFileTable
{
public:
    OFlatTable(qdbcx::OCollection* pTables, OFlatConnection* pConnection,
               const rtl::OUString& rName);
    ~OFlatTable() override;

    // Opens the file and detects its columns; a missing file leaves a table without rows.
    void construct() override;

    // No keys, indexes, renaming, changes of columns or descriptors: the file table's answers.
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override;
    static orv::Sequence<sal_Int8> getOrvTunnelImplementationId();

    void refreshColumns() override;
    void FileClose() override;
    bool seekRow(sal_Int32 eCursorPosition, sal_Int32 nOffset, sal_Int32& nCurPos) override;
    bool fetchRow(OValueRefRow& rRow, const OSQLColumns& rCols, bool bUseTableDefs,
                  bool bRetrieveData) override;

protected:
    void disposing() override;

private:
    std::string filePath() const;
    const TextFormat& format() const;
    // Reads the record at the file position into the current record; raises the reader's
    // refusal as an SQL error.
    bool readRecordAt(sal_Int32& rNextPos);
    bool readAt(sal_Int32 nRow, sal_Int32& rNextPos); // a recorded row, as prior moves read it
    bool moveNext(sal_Int32& rNextPos);
    bool movePrior(sal_Int32& rNextPos);
    [[noreturn]] void throwReadError(const std::exception& rError);
    void makeFormatter();
    std::int32_t dateKindOf(std::u16string_view aText) const;
    // The field of a DATE, TIME or TIMESTAMP column; NULL where the formatter reads no value.
    ORowSetValue dateValue(const std::u16string& rField, sal_Int32 nType) const;

    std::unique_ptr<LineFile> m_pFile;
    std::map<sal_Int32, sal_Int32> m_aRowPos;
    std::vector<sal_Int32> m_aTypes;
    std::vector<sal_Int32> m_aPrecisions;
    std::vector<sal_Int32> m_aScales;
    // Reads dates and times (none where the office has no formatter): they are texts the
    // formatter's conventions give, days from its null date.
    orv::Reference<com::tav::quor::util::XNumberFormatter> m_xFormatter;
    com::tav::quor::util::Date m_aNullDate;
    rtl::OUString m_aCurrentRecord;
    sal_Int32 m_nCurrentRow = 0;
    sal_Int32 m_nEndRow = 0;
};

class OFlatColumns : public file::OColumns
{
public:
    OFlatColumns(OFlatTable* pTable, osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames)
        : OColumns(pTable, rMutex, rNames)
    {
    }

protected:
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
};

} // namespace connectivity::flat
