// A sheet or a database range of the connection's document as a read-only table: columns
// from the header row and the cells below it, rows read cell by cell on demand.
#pragma once

#include <file/FCatalog.hxx>
#include <file/FTable.hxx>

#include <basetools/date.hxx>
#include <com/tav/quor/sheet/XSpreadsheet.hxx>
#include <com/tav/quor/util/XNumberFormats.hxx>

namespace connectivity::kolv
{

class OKolvConnection;

class OKolvTable : public file::OFileTable
{
public:
    OKolvTable(qdbcx::OCollection* pTables, OKolvConnection* pConnection,
               const rtl::OUString& rName);
    ~OKolvTable() override;

    // Takes one use of the document for the table's lifetime and builds the columns; a name
    // that is neither a sheet nor a database range raises.
    void construct() override;

    // No keys, indexes, renaming, changes of columns or descriptors: the file table's answers.
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override;
    static orv::Sequence<sal_Int8> getOrvTunnelImplementationId();

    void refreshColumns() override;
    void refreshIndexes() override {}
    void FileClose() override;
    sal_Int32 getCurrentLastPos() const override { return m_nDataRows; }
    bool seekRow(sal_Int32 eCursorPosition, sal_Int32 nOffset, sal_Int32& nCurPos) override;
    bool fetchRow(OValueRefRow& rRow, const OSQLColumns& rCols, bool bUseTableDefs,
                  bool bRetrieveData) override;

protected:
    void disposing() override;

private:
    void findDataArea();
    void buildColumns();
    void readCellValue(ORowSetValue& rValue, sal_Int32 nType, sal_Int32 nRow, sal_Int32 nColumn);

    std::vector<sal_Int32> m_aTypes;
    std::vector<sal_Int32> m_aPrecisions;
    std::vector<sal_Int32> m_aScales;
    orv::Reference<com::tav::quor::sheet::XSpreadsheet> m_xSheet;
    OKolvConnection* m_pKolvConnection;
    sal_Int32 m_nStartCol = 0;
    sal_Int32 m_nStartRow = 0;
    sal_Int32 m_nDataCols = 0;
    sal_Int32 m_nDataRows = 0;
    bool m_bHasHeaders = false;
    orv::Reference<com::tav::quor::util::XNumberFormats> m_xFormats;
    Date m_aNullDate;
};

class OKolvColumns : public file::OColumns
{
public:
    OKolvColumns(OKolvTable* pTable, osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames)
        : OColumns(pTable, rMutex, rNames)
    {
    }

protected:
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
};

} // namespace connectivity::kolv
