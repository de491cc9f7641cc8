// The database metadata of a dBASE connection: the file driver's answers with dBASE's types and
// limits.
#include "DDatabaseMetaData.hxx"

#include "DIndex.hxx"

#include <file/FConnection.hxx>

#include <dbase/dbffile.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/likematch.hxx>
#include <dbcommon/metadataresultset.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XIndexesSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>

#include <unistd.h>
#include <cppo/tunnel.hxx>

namespace connectivity::dbase
{

using R = ODatabaseMetaDataResultSet;

namespace
{

ORowSetValueDecoratorRef value(const ORowSetValue& v)
{
    return R::makeValue(v);
}

// The six types a dBASE file can hold, in the order clients are shown them.
const R::ORows& typeInfoRows()
{
    // Built once, on the first call, and shared by all later results. One working row is changed
    // and copied into the list for each type, so a cell that a block does not set keeps its value
    // from the block before; moving or inserting a type therefore changes the rows after it.
    static const R::ORows s_aRows = []
    {
        R::ORows aRows;
        R::ORow aRow = file::ODatabaseMetaData::typeInfoRow(u"CHAR", qdbc::DataType::CHAR, 254);
        // Cell 0 is only a placeholder, because the columns are counted from 1.
        aRow[0] = ORowSetValueDecoratorRef();
        aRow[6] = value(u"length");
        aRow[9] = value(sal_Int32(3));
        aRows.push_back(aRow);

        aRow[1] = value(u"VARCHAR");
        aRow[2] = value(sal_Int32(qdbc::DataType::VARCHAR));
        aRows.push_back(aRow);

        aRow[1] = value(u"LONGVARCHAR");
        aRow[2] = value(sal_Int32(qdbc::DataType::LONGVARCHAR));
        aRow[3] = value(sal_Int32(65535));
        // This null carries over into the DATE row as well; BOOLEAN is the next to set the cell.
        aRow[6] = ORowSetValueDecoratorRef();
        aRows.push_back(aRow);

        aRow[1] = value(u"DATE");
        aRow[2] = value(sal_Int32(qdbc::DataType::DATE));
        aRow[3] = value(sal_Int32(10));
        aRows.push_back(aRow);

        aRow[1] = value(u"BOOLEAN");
        aRow[2] = value(sal_Int32(qdbc::DataType::BIT));
        aRow[3] = R::get1Value();
        // Cells 4, 5 and 9 as set in this block also remain in the DECIMAL row, which replaces
        // only 1, 2, 3, 6 and 15.
        aRow[4] = R::getEmptyValue();
        aRow[5] = R::getEmptyValue();
        aRow[6] = value(u"");
        aRow[9] = R::getBasicValue();
        aRows.push_back(aRow);

        // The precision and scale the tables accept when a DECIMAL column is created.
        aRow[1] = value(u"DECIMAL");
        aRow[2] = value(sal_Int32(qdbc::DataType::DECIMAL));
        aRow[3] = value(MAX_DECIMAL_PRECISION);
        aRow[6] = value(u"length,scale");
        aRow[15] = value(MAX_DECIMAL_PRECISION);
        aRows.push_back(aRow);
        return aRows;
    }();
    return s_aRows;
}

// Reads one property as a T. The result starts value-initialised, so an extraction that assigns
// nothing yields false, zero or an empty string rather than an undefined value.
template <class T>
T property(const orv::Reference<beans::XPropertySet>& xSet, const char16_t* pName)
{
    T aValue{};
    xSet->getPropertyValue(pName) >>= aValue;
    return aValue;
}

} // namespace

ODbaseDatabaseMetaData::ODbaseDatabaseMetaData(file::OConnection* pConnection)
    : ODatabaseMetaData(pConnection)
{
}

ODbaseDatabaseMetaData::~ODbaseDatabaseMetaData() = default;

// The rows are static, so the lock covers only the making of the result set around them.
orv::Reference<qdbc::XResultSet> ODbaseDatabaseMetaData::impl_getTypeInfo_throw()
{
    osl::MutexGuard aGuard(m_aMutex);
    return new R(MetaDataResultSetType::eTypeInfo, typeInfoRows());
}

bool ODbaseDatabaseMetaData::impl_supportsMixedCaseQuotedIdentifiers_throw()
{
    return true;
}
bool ODbaseDatabaseMetaData::impl_storesMixedCaseQuotedIdentifiers_throw()
{
    return true;
}
bool ODbaseDatabaseMetaData::impl_supportsAlterTableWithAddColumn_throw()
{
    return true;
}
bool ODbaseDatabaseMetaData::impl_supportsAlterTableWithDropColumn_throw()
{
    return false;
}

rtl::OUString ODbaseDatabaseMetaData::getURL()
{
    osl::MutexGuard aGuard(m_aMutex);
    return rtl::OUString(u"qdbc:dbase:") + m_pConnection->getContent();
}

// access() returns non-zero for every failure, not just for missing permission, so a folder that
// does not exist also counts as read-only. It tests the real user of the process, not the
// effective one.
bool ODbaseDatabaseMetaData::isReadOnly()
{
    osl::MutexGuard aGuard(m_aMutex);
    // The folder is read-only for us when we may not create or delete files in it.
    return ::access(m_pConnection->getFolderPath().toUtf8().getStr(), W_OK) != 0;
}

sal_Int32 ODbaseDatabaseMetaData::getMaxBinaryLiteralLength()
{
    return 65535;
}
// The same figure as the length given for CHAR in typeInfoRows(); the two should change together.
sal_Int32 ODbaseDatabaseMetaData::getMaxCharLiteralLength()
{
    return 254;
}
// A field descriptor has 11 bytes for the name, the last of which is left for the closing zero.
sal_Int32 ODbaseDatabaseMetaData::getMaxColumnNameLength()
{
    return 10;
}
sal_Int32 ODbaseDatabaseMetaData::getMaxColumnsInIndex()
{
    return 1;
}
sal_Int32 ODbaseDatabaseMetaData::getMaxColumnsInTable()
{
    return 128;
}

// A missing catalog and a catalog without tables end in the same error, since xTables stays empty
// in both cases. Callers can use the result without testing it. The method takes no lock of its
// own, and a catalog fills its collection through the metadata's getTables, so think of that call
// back before adding one.
orv::Reference<container::XNameAccess> ODbaseDatabaseMetaData::tables()
{
    orv::Reference<qdbcxapi::XTablesSupplier> xCatalog = m_pConnection->createCatalog();
    orv::Reference<container::XNameAccess> xTables;
    if (xCatalog.is())
        xTables = xCatalog->getTables();
    if (!xTables.is())
        throw qdbc::SQLException();
    return xTables;
}

// Catalog and schema are ignored, as a folder of files has neither; only the two name patterns
// select columns.
orv::Reference<qdbc::XResultSet>
ODbaseDatabaseMetaData::getColumns(const orv::Any&, const rtl::OUString&,
                                   const rtl::OUString& tableNamePattern,
                                   const rtl::OUString& columnNamePattern)
{
    return columnsOfCatalog(tableNamePattern, columnNamePattern);
}

// Yields one row for each column of each index, in the order of getElementNames(). The last
// argument, which allows approximate figures, has no effect. A table without an index collection
// gives an empty result, not an error.
orv::Reference<qdbc::XResultSet> ODbaseDatabaseMetaData::getIndexInfo(const orv::Any&,
                                                                      const rtl::OUString&,
                                                                      const rtl::OUString& table,
                                                                      bool unique, bool)
{
    // No metadata lock here, as for getColumns.
    orv::Reference<container::XNameAccess> xTables = tables();
    R::ORows aRows;
    // Fourteen cells for columns 1 to 13, with cell 0 unused. The cells set here are the same in
    // every row; the loops below overwrite the others and append copies.
    R::ORow aRow(14);
    aRow[3] = value(table);
    aRow[5] = value(u"");
    aRow[7] = value(sal_Int32(3));
    aRow[10] = value(u"A");
    orv::Reference<qdbcxapi::XIndexesSupplier> xTable(xTables->getByName(table), orv::QUERY);
    orv::Reference<container::XNameAccess> xIndexes;
    if (xTable.is())
        xIndexes = xTable->getIndexes();
    if (!xIndexes.is())
        return new R(MetaDataResultSetType::eIndexInfo, aRows);
    for (const rtl::OUString& rIndexName : xIndexes->getElementNames())
    {
        orv::Reference<beans::XPropertySet> xIndex(xIndexes->getByName(rIndexName), orv::QUERY);
        if (!xIndex.is())
            continue;
        // With unique set, other indexes are left out; without it, every index is listed.
        const bool bUnique = property<bool>(xIndex, u"IsUnique");
        if (unique && !bUnique)
            continue;
        // The index's own IsUnique, as the database front end reads this column.
        aRow[4] = value(bUnique);
        aRow[6] = value(rIndexName);
        // The page figures are in the header of the driver's own index object, which is reached
        // through the tunnel. For any other implementation the pointer is null and the block is
        // skipped.
        if (auto* pIndex =
                dynamic_cast<ODbaseIndex*>(cppo::getFromTunnel<qdbcx::ODescriptor>(xIndex)))
        {
            aRow[11] = value(sal_Int32(pIndex->getHeader().maxEntries));
            aRow[12] = value(sal_Int32(pIndex->getHeader().pageCount));
        }
        orv::Reference<qdbcxapi::XColumnsSupplier> xSupplier(xIndex, orv::QUERY);
        orv::Reference<container::XIndexAccess> xColumns;
        if (xSupplier.is())
            xColumns.set(xSupplier->getColumns(), orv::QUERY);
        if (!xColumns.is())
            continue;
        // getByIndex counts from 0 but the reported position from 1, so the first column gets 1. A
        // column that offers no properties still gets its row, with an empty name.
        for (sal_Int32 i = 0; i < xColumns->getCount(); ++i)
        {
            orv::Reference<beans::XPropertySet> xColumn(xColumns->getByIndex(i), orv::QUERY);
            aRow[8] = value(sal_Int32(i + 1));
            aRow[9] =
                value(xColumn.is() ? property<rtl::OUString>(xColumn, u"Name") : rtl::OUString());
            aRows.push_back(aRow);
        }
    }
    return new R(MetaDataResultSetType::eIndexInfo, aRows);
}

} // namespace connectivity::dbase
