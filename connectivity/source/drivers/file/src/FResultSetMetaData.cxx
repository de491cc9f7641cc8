// The column metadata of a file result set.
#include <file/FResultSetMetaData.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/propertymap.hxx>

#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

namespace connectivity::file
{

using dbtools::OPropertyMap;

// Answers metadata questions about the columns of a result set from the property sets in its
// column list. Questions that depend on the column go through property(), which picks the column
// with column() and reads one named property; the getters then extract the value over a typed
// default. Other getters give constants, the stored table name or the size of the list.
// isReadOnly() combines a column property with the state of the table, and both writable checks
// are its negation.
OResultSetMetaData::OResultSetMetaData(const rtl::Reference<OSQLColumns>& rxColumns,
                                       const rtl::OUString& rTableName, OFileTable* pTable)
    : m_aTableName(rTableName), m_xColumns(rxColumns), m_pTable(pTable)
{
}

// Column numbers start at 1, so column 1 is element 0. Zero, a negative number, a number past the
// end or a missing list raises the invalid-index error.
const orv::Reference<beans::XPropertySet>& OResultSetMetaData::column(sal_Int32 nColumn)
{
    if (!m_xColumns.is() || nColumn < 1 || nColumn > sal_Int32(m_xColumns->get().size()))
        dbtools::throwInvalidIndexException(static_cast<qdbc::XResultSetMetaData*>(this));
    return m_xColumns->get()[std::size_t(nColumn) - 1];
}

// A column with no property set, or one whose info does not list the property, gives an empty Any,
// so the getters keep their defaults. Without property set info the column is asked directly.
orv::Any OResultSetMetaData::property(sal_Int32 nColumn, sal_Int32 nId)
{
    const orv::Reference<beans::XPropertySet>& xColumn = column(nColumn);
    if (!xColumn.is())
        return {};
    rtl::OUString aName = OPropertyMap::getNameByIndex(nId);
    orv::Reference<beans::XPropertySetInfo> xInfo = xColumn->getPropertySetInfo();
    if (xInfo.is() && !xInfo->hasPropertyByName(aName))
        return {};
    return xColumn->getPropertyValue(aName);
}

namespace
{
// An empty Any leaves n untouched, so a missing numeric property reads as 0.
sal_Int32 asInt(const orv::Any& a)
{
    sal_Int32 n = 0;
    a >>= n;
    return n;
}
} // namespace

sal_Int32 OResultSetMetaData::getColumnCount()
{
    return m_xColumns.is() ? sal_Int32(m_xColumns->get().size()) : 0;
}
bool OResultSetMetaData::isAutoIncrement(sal_Int32)
{
    return false;
}
bool OResultSetMetaData::isCaseSensitive(sal_Int32)
{
    return false;
}
bool OResultSetMetaData::isSearchable(sal_Int32)
{
    return true;
}
bool OResultSetMetaData::isCurrency(sal_Int32 c)
{
    bool b = false;
    property(c, dbtools::PROPERTY_ID_ISCURRENCY) >>= b;
    return b;
}
sal_Int32 OResultSetMetaData::isNullable(sal_Int32 c)
{
    return asInt(property(c, dbtools::PROPERTY_ID_ISNULLABLE));
}
bool OResultSetMetaData::isSigned(sal_Int32)
{
    return true;
}
sal_Int32 OResultSetMetaData::getColumnDisplaySize(sal_Int32 c)
{
    return getPrecision(c);
}
rtl::OUString OResultSetMetaData::getColumnLabel(sal_Int32 c)
{
    return getColumnName(c);
}
rtl::OUString OResultSetMetaData::getColumnName(sal_Int32 c)
{
    rtl::OUString s;
    property(c, dbtools::PROPERTY_ID_NAME) >>= s;
    return s;
}
rtl::OUString OResultSetMetaData::getSchemaName(sal_Int32)
{
    return {};
}
sal_Int32 OResultSetMetaData::getPrecision(sal_Int32 c)
{
    return asInt(property(c, dbtools::PROPERTY_ID_PRECISION));
}
sal_Int32 OResultSetMetaData::getScale(sal_Int32 c)
{
    return asInt(property(c, dbtools::PROPERTY_ID_SCALE));
}
rtl::OUString OResultSetMetaData::getTableName(sal_Int32)
{
    return m_aTableName;
}
rtl::OUString OResultSetMetaData::getCatalogName(sal_Int32)
{
    return {};
}
sal_Int32 OResultSetMetaData::getColumnType(sal_Int32 c)
{
    return asInt(property(c, dbtools::PROPERTY_ID_TYPE));
}
rtl::OUString OResultSetMetaData::getColumnTypeName(sal_Int32 c)
{
    rtl::OUString s;
    property(c, dbtools::PROPERTY_ID_TYPENAME) >>= s;
    return s;
}
bool OResultSetMetaData::isReadOnly(sal_Int32 c)
{
    orv::Any a = property(c, dbtools::PROPERTY_ID_FUNCTION);
    bool bMarker = false;
    // The property may hold a boolean or a number: 0 gives false and 2 gives true. An absent value
    // leaves the marker false, and a value of any other kind raises the exception.
    if (a.hasValue() && !(a >>= bMarker))
    {
        sal_Int32 n = 0;
        if (!(a >>= n))
            throw lang::IllegalArgumentException();
        bMarker = n != 0;
    }
    // No column of a table that cannot be written is writable.
    return bMarker || (m_pTable && m_pTable->isReadOnly());
}
bool OResultSetMetaData::isWritable(sal_Int32 c)
{
    return !isReadOnly(c);
}
bool OResultSetMetaData::isDefinitelyWritable(sal_Int32 c)
{
    return !isReadOnly(c);
}
rtl::OUString OResultSetMetaData::getColumnServiceName(sal_Int32)
{
    return {};
}

} // namespace connectivity::file
