// The database types a connection offers as the designers choose among them, with defaults and
// fallbacks.
#include <misc/typeinfotools.hxx>

#include <misc/tablefielddesc.hxx>

#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <dbcommon/metadataresultset.hxx>
#include <dbcommon/rowvalue.hxx>

#include <algorithm>
#include <initializer_list>
#include <set>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace DataType = com::tav::quor::qdbc::DataType;
using rtl::OUString;

namespace
{

/** The token of the display-name list that names a data type; -1 for a type without one. */
sal_Int32 displayNameToken(sal_Int32 nType)
{
    // The numbers are positions in the caller's ';'-separated list, so this table and that list
    // must change together. They need not be contiguous, and BIT and BOOLEAN share entry 6.
    struct Token
    {
        sal_Int32 nType;
        sal_Int32 nToken;
    };
    static constexpr Token TOKENS[] = {
        {DataType::VARCHAR, 1},    {DataType::NUMERIC, 2},     {DataType::TIMESTAMP, 3},
        {DataType::DATE, 4},       {DataType::TIME, 5},        {DataType::BIT, 6},
        {DataType::BOOLEAN, 6},    {DataType::LONGVARCHAR, 8}, {DataType::LONGVARBINARY, 10},
        {DataType::CHAR, 11},      {DataType::DECIMAL, 12},    {DataType::BINARY, 13},
        {DataType::VARBINARY, 14}, {DataType::BIGINT, 15},     {DataType::DOUBLE, 16},
        {DataType::FLOAT, 17},     {DataType::REAL, 18},       {DataType::INTEGER, 19},
        {DataType::SMALLINT, 20},  {DataType::TINYINT, 21},    {DataType::SQLNULL, 22},
        {DataType::OBJECT, 23},    {DataType::DISTINCT, 24},   {DataType::STRUCT, 25},
        {DataType::ARRAY, 26},     {DataType::BLOB, 27},       {DataType::CLOB, 28},
        {DataType::REF, 29},       {DataType::OTHER, 30},
    };
    for (const Token& t : TOKENS)
        if (t.nType == nType)
            return t.nToken;
    return -1;
}

OUString displayName(const OUString& rDisplayNames, const OTypeInfo& rInfo)
{
    const sal_Int32 nToken = displayNameToken(rInfo.nType);
    // Tokens count from 0 and one past the end is empty. With the list ";Text;Number", a VARCHAR
    // type takes token 1 and shows as "Text [ VARCHAR ]", while a DATE type asks for token 4,
    // finds nothing and shows its bare type name.
    const OUString sName = nToken < 0 ? OUString() : rDisplayNames.getToken(nToken, ';');
    if (sName.isEmpty())
        return rInfo.aTypeName;
    return sName + u" [ " + rInfo.aTypeName + u" ]";
}

/** The column types of a type-information result, by its metadata; the standard layout when
    the metadata counts no columns. */
std::vector<sal_Int32> columnTypes(const orv::Reference<qdbc::XResultSet>& xTypes)
{
    std::vector<sal_Int32> aTypes;
    orv::Reference<qdbc::XResultSetMetaDataSupplier> xSupplier(xTypes, orv::QUERY);
    orv::Reference<qdbc::XResultSetMetaData> xMeta;
    if (xSupplier.is())
        xMeta = xSupplier->getMetaData();
    const sal_Int32 nCount = xMeta.is() ? xMeta->getColumnCount() : 0;
    if (nCount < 1)
    {
        for (const connectivity::OMetaDataColumn& c :
             connectivity::getMetaDataColumns(connectivity::MetaDataResultSetType::eTypeInfo))
            aTypes.push_back(c.nType);
        return aTypes;
    }
    // Result columns count from 1, so the type of column i lands at index i - 1, which is where
    // readTypeRow looks it up.
    for (sal_Int32 i = 1; i <= nCount; ++i)
        aTypes.push_back(xMeta->getColumnType(i));
    return aTypes;
}

TOTypeInfoSP readTypeRow(const orv::Reference<qdbc::XRow>& xRow,
                         const std::vector<sal_Int32>& rColumnTypes)
{
    auto value = [&](sal_Int32 nColumn)
    {
        connectivity::ORowSetValue aValue;
        // A column beyond the known types is not requested from the row, and its value stays as
        // constructed. With 12 known columns, 13 to 15 take this path.
        if (nColumn <= sal_Int32(rColumnTypes.size()))
            aValue.fill(nColumn, rColumnTypes[std::size_t(nColumn - 1)], xRow);
        return aValue;
    };
    auto pInfo = std::make_shared<OTypeInfo>();
    // The columns are read in ascending order, which some database drivers require; keep that
    // order when adding a field.
    pInfo->aTypeName = value(1).getString();
    pInfo->nType = value(2).getInt32();
    // A negative size such as -1 becomes 0, since GetTypeInfoFromType compares precision and
    // maximum scale as capacities.
    pInfo->nPrecision = std::max<sal_Int32>(value(3).getInt32(), 0);
    pInfo->aLiteralPrefix = value(4).getString();
    pInfo->aLiteralSuffix = value(5).getString();
    pInfo->aCreateParams = value(6).getString();
    // This column is a number and not a flag: only 1 means nullable, so the standard's 2 for
    // "unknown" counts as not nullable.
    pInfo->bNullable = value(7).getInt32() == 1;
    pInfo->bCaseSensitive = value(8).getBool();
    pInfo->nSearchType = value(9).getInt16();
    pInfo->bUnsigned = value(10).getBool();
    pInfo->bCurrency = value(11).getBool();
    pInfo->bAutoIncrement = value(12).getBool();
    pInfo->aLocalTypeName = value(13).getString();
    pInfo->nMinimumScale = std::max<sal_Int16>(value(14).getInt16(), 0);
    pInfo->nMaximumScale = std::max<sal_Int16>(value(15).getInt16(), 0);
    return pInfo;
}

} // namespace

void FillTypeInfo(const orv::Reference<qdbc::XConnection>& xConnection,
                  const OUString& rDisplayNames, TypeInfoMap& rTypeInfoMap,
                  TypeInfoPositions& rPositions)
{
    if (!xConnection.is())
        return;
    orv::Reference<qdbc::XDatabaseMetaData> xMeta = xConnection->getMetaData();
    if (!xMeta.is())
        return;
    FillTypeInfo(xMeta->getTypeInfo(), rDisplayNames, rTypeInfoMap, rPositions);
}

void FillTypeInfo(const orv::Reference<qdbc::XResultSet>& xTypes, const OUString& rDisplayNames,
                  TypeInfoMap& rTypeInfoMap, TypeInfoPositions& rPositions)
{
    orv::Reference<qdbc::XRow> xRow(xTypes, orv::QUERY);
    if (!xRow.is())
        return;
    std::vector<sal_Int32> aColumnTypes;
    while (xTypes->next())
    {
        // The column types are asked for once, at the first row, and reused for the others; a
        // result without rows never needs its metadata.
        if (aColumnTypes.empty())
            aColumnTypes = columnTypes(xTypes);
        TOTypeInfoSP pInfo = readTypeRow(xRow, aColumnTypes);
        pInfo->aUIName = displayName(rDisplayNames, *pInfo);
        // A multimap puts a new entry behind those with an equal key, so the rows of one data type
        // keep the reported order. The searches below depend on it, because they return the first
        // row that passes.
        rTypeInfoMap.emplace(pInfo->nType, pInfo);
    }
    // Positions are collected after the last insertion because a later row can sort between
    // earlier ones and shift their indexes. The iterators survive further insertions into the map,
    // but not the erasing of their entry or the clearing of the map.
    rPositions.reserve(rTypeInfoMap.size());
    for (auto it = rTypeInfoMap.begin(); it != rTypeInfoMap.end(); ++it)
        rPositions.push_back(it);
    orv::Reference<lang::XComponent> xComponent(xTypes, orv::QUERY);
    if (xComponent.is())
        xComponent->dispose();
}

// Works from strict to loose within the rows of the wanted data type: first by type name, then by
// local type name, then by size alone. rForced becomes true only when all of these fail and the
// first row is returned regardless. The result can be empty only when the map has no row of the
// data type.
TOTypeInfoSP GetTypeInfoFromType(const TypeInfoMap& rTypeInfo, sal_Int32 nType,
                                 const OUString& rTypeName, const OUString& rCreateParams,
                                 sal_Int32 nPrecision, sal_Int32 nScale, bool bAutoIncrement,
                                 bool& rForced)
{
    rForced = false;
    const auto aFirst = rTypeInfo.lower_bound(nType);
    // A type the map lacks is found by its name only: the entries after it are other types.
    if (aFirst == rTypeInfo.end() || aFirst->first != nType)
    {
        // Only the name decides here: precision, scale and auto-increment are not compared, and
        // rForced stays false even though the returned type has another data type.
        for (const auto& [nKey, pInfo] : rTypeInfo)
            if (pInfo->aTypeName.equalsIgnoreAsciiCase(rTypeName))
                return pInfo;
        return {};
    }
    const auto aLast = rTypeInfo.upper_bound(nType);
    // The wanted values are lower bounds: a row with precision 10 and maximum scale 2 takes a
    // wanted 8 and 2, but not 8 and 3.
    auto fits = [&](const OTypeInfo& r, bool bWithAutoIncrement)
    {
        return r.nPrecision >= nPrecision && r.nMaximumScale >= nScale &&
               (!bWithAutoIncrement || r.bAutoIncrement);
    };
    auto firstOf = [&](auto&& rPass) -> TOTypeInfoSP
    {
        for (auto it = aFirst; it != aLast; ++it)
            if (rPass(*it->second))
                return it->second;
        return {};
    };
    // The first round honours the auto-increment wish and the second drops it. When auto-increment
    // was not wanted, the break below ends the loop after one round, as the second would repeat
    // it.
    for (bool bAuto : {bAutoIncrement, false})
    {
        if (TOTypeInfoSP p = firstOf(
                [&](const OTypeInfo& r)
                {
                    // An empty wanted name matches every row. When neither side has create
                    // parameters, the name alone is enough and fits is not asked; otherwise the
                    // row must also take the sizes.
                    return (rTypeName.isEmpty() || r.aTypeName.equalsIgnoreAsciiCase(rTypeName)) &&
                           ((r.aCreateParams.isEmpty() && rCreateParams.isEmpty()) ||
                            fits(r, bAuto));
                }))
            return p;
        if (TOTypeInfoSP p = firstOf(
                [&](const OTypeInfo& r)
                { return r.aLocalTypeName.equalsIgnoreAsciiCase(rTypeName) && fits(r, bAuto); }))
            return p;
        if (TOTypeInfoSP p = firstOf([&](const OTypeInfo& r) { return fits(r, bAuto); }))
            return p;
        if (!bAuto)
            break;
        // Before auto-increment is given up, precision is. If an auto-increment column of
        // precision 10 is wanted and the only auto-increment row offers 5, that row is returned
        // here with rForced still false.
        if (TOTypeInfoSP p = firstOf([&](const OTypeInfo& r)
                                     { return r.nMaximumScale >= nScale && r.bAutoIncrement; }))
            return p;
    }
    rForced = true;
    return aFirst->second;
}

namespace
{

const std::vector<sal_Int32>& fallbackTypes(sal_Int32 nType)
{
    using V = std::vector<sal_Int32>;
    static const V NONE;
    static const V TO_DECIMAL{DataType::NUMERIC, DataType::DOUBLE};
    static const V TO_VARCHAR{DataType::LONGVARCHAR};
    // Ordered by preference. The lists below are tails of this one, cut by offset, so inserting or
    // moving an entry shifts them all: offset 2 starts INTEGER's list at FLOAT, and offset 5
    // leaves NUMERIC and DECIMAL for DOUBLE. This list must also be initialised before them.
    static const V TO_TINYINT{DataType::SMALLINT, DataType::INTEGER, DataType::FLOAT,
                              DataType::REAL,     DataType::DOUBLE,  DataType::NUMERIC,
                              DataType::DECIMAL};
    static const V TO_SMALLINT(TO_TINYINT.begin() + 1, TO_TINYINT.end());
    static const V TO_INTEGER(TO_TINYINT.begin() + 2, TO_TINYINT.end());
    static const V TO_FLOAT(TO_TINYINT.begin() + 3, TO_TINYINT.end());
    static const V TO_DOUBLE_NUMBERS(TO_TINYINT.begin() + 4, TO_TINYINT.end());
    static const V TO_DOUBLE(TO_TINYINT.begin() + 5, TO_TINYINT.end());
    static const V TO_NUMERIC(TO_TINYINT.begin() + 6, TO_TINYINT.end());
    static const V TO_DATE{DataType::TIMESTAMP, DataType::DOUBLE, DataType::NUMERIC,
                           DataType::DECIMAL};
    switch (nType)
    {
    case DataType::DECIMAL:
        return TO_DECIMAL;
    case DataType::VARCHAR:
        return TO_VARCHAR;
    case DataType::TINYINT:
        return TO_TINYINT;
    case DataType::SMALLINT:
        return TO_SMALLINT;
    case DataType::INTEGER:
        return TO_INTEGER;
    case DataType::FLOAT:
        return TO_FLOAT;
    case DataType::DATE:
    case DataType::TIME:
        return TO_DATE;
    case DataType::REAL:
    case DataType::TIMESTAMP:
    case DataType::BIGINT:
        return TO_DOUBLE_NUMBERS;
    case DataType::DOUBLE:
        return TO_DOUBLE;
    case DataType::NUMERIC:
        return TO_NUMERIC;
    default:
        return NONE;
    }
}

/** The first row of the type or of its fallbacks, each tried once. */
TOTypeInfoSP defaultOrFallback(const TypeInfoMap& rTypeInfo, sal_Int32 nType,
                               std::set<sal_Int32>& rTried)
{
    // The fallback lists form cycles, since DECIMAL leads to NUMERIC and NUMERIC back to DECIMAL.
    // Marking a type before following its list ends the recursion.
    if (!rTried.insert(nType).second)
        return {};
    const auto it = rTypeInfo.find(nType);
    if (it != rTypeInfo.end())
        return it->second;
    // The search goes depth first: a fallback's own fallbacks are tried before the next entry. A
    // missing DATE therefore tries TIMESTAMP, then DOUBLE, NUMERIC and DECIMAL through TIMESTAMP's
    // list.
    for (sal_Int32 nFallback : fallbackTypes(nType))
        if (TOTypeInfoSP p = defaultOrFallback(rTypeInfo, nFallback, rTried))
            return p;
    return {};
}

} // namespace

TOTypeInfoSP GetDefaultTypeInfo(const TypeInfoMap& rTypeInfo, sal_Int32 nType)
{
    std::set<sal_Int32> aTried;
    if (TOTypeInfoSP p = defaultOrFallback(rTypeInfo, nType, aTried))
        return p;
    bool bForced = false;
    // The non-empty create parameters switch off the shortcut that skips the size check, so a
    // VARCHAR row that takes 50 characters is preferred. If none does, the first VARCHAR row is
    // returned, and the bForced result is dropped.
    return GetTypeInfoFromType(rTypeInfo, DataType::VARCHAR, OUString(), OUString(u"x"), 50, 0,
                               false, bForced);
}

TOTypeInfoSP GetPrimaryKeyTypeInfo(const TypeInfoMap& rTypeInfo)
{
    TOTypeInfoSP pFloating;
    for (const auto& [nType, pInfo] : rTypeInfo)
    {
        if (nType == DataType::INTEGER)
            return pInfo;
        // The first floating type is only remembered, because an INTEGER row may still follow and
        // takes precedence.
        if (!pFloating && (nType == DataType::REAL || nType == DataType::DOUBLE))
            pFloating = pInfo;
    }
    return pFloating ? pFloating : GetDefaultTypeInfo(rTypeInfo, DataType::VARCHAR);
}

void SetColumnPropertiesFromField(const orv::Reference<beans::XPropertySet>& xColumn,
                                  const TableFieldDescription& rField)
{
    if (!xColumn.is())
        return;
    const TOTypeInfoSP pType = rField.GetTypeInfo();
    xColumn->setPropertyValue(u"Name", orv::Any(rField.GetName()));
    xColumn->setPropertyValue(u"TypeName", orv::Any(pType ? pType->aTypeName : OUString()));
    xColumn->setPropertyValue(u"Type", orv::Any(rField.GetType()));
    xColumn->setPropertyValue(u"Precision", orv::Any(rField.GetPrecision()));
    xColumn->setPropertyValue(u"Scale", orv::Any(rField.GetScale()));
    // The property holds a number, not a boolean, so the flag is written as 1 or 0 of type
    // sal_Int32.
    xColumn->setPropertyValue(u"IsNullable", orv::Any(sal_Int32(rField.IsNullable() ? 1 : 0)));
    xColumn->setPropertyValue(u"IsAutoIncrement", orv::Any(rField.IsAutoIncrement()));
    const orv::Reference<beans::XPropertySetInfo> xInfo = xColumn->getPropertySetInfo();
    auto has = [&](const char16_t* pName)
    { return xInfo.is() && xInfo->hasPropertyByName(OUString(pName)); };
    // Setting a property that the descriptor lacks would raise an exception, hence the test. A
    // false currency flag is not written, so the descriptor keeps the value it has.
    if (rField.IsCurrency() && has(u"IsCurrency"))
        xColumn->setPropertyValue(u"IsCurrency", orv::Any(true));
    if (rField.IsAutoIncrement() && !rField.GetAutoIncrementCreation().isEmpty() &&
        has(u"AutoIncrementCreation"))
        xColumn->setPropertyValue(u"AutoIncrementCreation",
                                  orv::Any(rField.GetAutoIncrementCreation()));
}

} // namespace dared
