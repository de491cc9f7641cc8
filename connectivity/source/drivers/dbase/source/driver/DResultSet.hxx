// The cursor of dBASE statements: bookmarks are record numbers, and a query ordered by one
// indexed column reads its rows in the index's order instead of sorting them.
#pragma once

#include "DRecordFilter.hxx"

#include <file/FResultSet.hxx>

#include <com/tav/quor/qdbcx/XDeleteRows.hxx>
#include <com/tav/quor/qdbcx/XRowLocate.hxx>
#include <cppo/implbase.hxx>

#include <array>
#include <memory>
#include <span>
#include <vector>

namespace connectivity::dbase
{

class ODbaseTable;

using ODbaseResultSet_BASE = cppo::ImplHelper<qdbcxapi::XRowLocate, qdbcxapi::XDeleteRows>;

class ODbaseResultSet : public file::OResultSet, public ODbaseResultSet_BASE
{
public:
    ODbaseResultSet(file::OStatement_Base* pStatement, OSQLParseTreeIterator& rIterator);

    orv::Any queryInterface(const orv::Type& rType) override;
    void acquire() noexcept override { file::OResultSet::acquire(); }
    void release() noexcept override { file::OResultSet::release(); }
    orv::Sequence<orv::Type> getTypes() override;
    orv::Sequence<sal_Int8> getImplementationId() override
    {
        return file::OResultSet_BASE::getImplementationId();
    }

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    // XRowLocate
    orv::Any getBookmark() override;
    bool moveToBookmark(const orv::Any& bookmark) override;
    bool moveRelativeToBookmark(const orv::Any& bookmark, sal_Int32 rows) override;
    sal_Int32 compareBookmarks(const orv::Any& first, const orv::Any& second) override;
    bool hasOrderedBookmarks() override { return true; }
    sal_Int32 hashBookmark(const orv::Any& bookmark) override;
    // XDeleteRows
    orv::Sequence<sal_Int32> deleteRows(const orv::Sequence<orv::Any>& rows) override;

    // The record number of the row last read.
    sal_Int32 getCurrentFilePos() const;

    bool OpenImpl() override;

protected:
    bool fillIndexValues(const orv::Reference<qdbcxapi::XColumnsSupplier>& xIndex) override;
    void doTableSpecials(const orv::Reference<qdbcxapi::XColumnsSupplier>& xTable) override;
    // Through the record filter of the condition, on the record's bytes.
    RowVerdict judgePositionedRow() override;
    bool seekNextUnrefused(sal_Int32& rFilePos) override;
    // Through the table file's read-ahead.
    std::size_t readAheadRecords(const sal_Int32* pRecords, std::size_t nCount,
                                 std::size_t nWanted) override;
    // Sort keys of text and number fields from the record's bytes.
    bool canReadKeys(std::span<const sal_Int32> aColumns,
                     std::span<const OKeyType> aTypes) override;
    void addKeyOfPositionedRow(OSortIndex& rIndex, sal_Int32 nPos) override;
    using file::OResultSet::disposing;
    void disposing() override;

private:
    // A sort key field canReadKeys accepted.
    struct KeyField
    {
        std::size_t nField;
        bool bNumber; // a number field, read as a number key
    };
    // The key of one field of the loaded record; a text's code units go into rUnits (or, for
    // bytes that decode only together, rText).
    OSortKey readKey(const DbfTable& rFile, const KeyField& rKey,
                     std::array<sal_Unicode, 256>& rUnits, rtl::OUString& rText) const;
    // The table's file while m_pTable is the dBASE table it was attached as.
    DbfTable* attachedFile() const;
    sal_Int32 recordOf(const orv::Any& rBookmark);
    // The position in the result of a record, reading the remaining rows when needed; -1 when
    // the result does not hold it.
    sal_Int32 positionOf(sal_Int32 nRecord);

    bool m_bBookmarkable = true;
    ODbaseTable* m_pDbaseTable = nullptr; // m_pTable as the dBASE table it is
    // The condition's filter over the fields of the file it was made for, made on first use
    // for each run of the statement.
    // The filter for the table's current fields; null without a file.
    ORecordFilter* recordFilter(const DbfTable& rFile);
    std::unique_ptr<ORecordFilter> m_pRecordFilter;
    const DbfTable* m_pFilteredFile = nullptr;
    // The verdict seekNextUnrefused gave the record it stopped on, for the judgement of that
    // row which follows it; it holds for the record's bytes kept with it. 0: none.
    sal_uInt32 m_nJudgedRecord = 0;
    ORecordFilter::Verdict m_eJudgedVerdict = ORecordFilter::Verdict::Undecided;
    std::vector<unsigned char> m_aJudgedBytes;
    std::size_t m_nKeyField = 0; // the field of a single key canReadKeys accepted
    bool m_bNumberKey = false;   // it is a number field
    // Keys of several fields, in key order; empty for a single key.
    std::vector<KeyField> m_aKeyFields;
    std::vector<std::array<sal_Unicode, 256>> m_aKeyUnits; // their texts' code units
    std::vector<rtl::OUString> m_aKeyTexts;                // their texts decoded whole
    std::vector<OSortKey> m_aKeys;                         // a row's keys as they are read
    // Keys of several number fields: the index reads the keys after the first only when the
    // order needs them, from the bytes of those fields kept for every row.
    bool m_bLaterKeys = false;
    // Owned by the index's reader: valid while the index reads later keys.
    std::vector<unsigned char>* m_pLaterBytes = nullptr;
    // Hands the index the reader of the later keys (the first row of a sort).
    void startLaterKeys(OSortIndex& rIndex, const DbfTable& rFile);
    // Whether the row's later keys may read as NaN (which orders with nothing), as a text with
    // an "n" may.
    bool laterKeysMayBeNaN(const DbfTable& rFile) const;
};

} // namespace connectivity::dbase
