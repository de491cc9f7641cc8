// The database types a connection offers, as the designers choose among them: each with the
// name shown to the user, the best type for a wanted data type and size, the fallbacks along
// related types when a connection lacks one, and a designed column written into a driver's
// column descriptor.

#pragma once

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <map>
#include <memory>
#include <vector>

namespace dared
{

class TableFieldDescription;

/** One type of a connection's type information. Sizes are never negative. */
struct OTypeInfo
{
    rtl::OUString aUIName; ///< what the user sees
    rtl::OUString aTypeName;
    rtl::OUString aLiteralPrefix;
    rtl::OUString aLiteralSuffix;
    rtl::OUString aCreateParams;
    rtl::OUString aLocalTypeName;
    sal_Int32 nPrecision = 0;
    sal_Int32 nType = 0; ///< a DataType
    sal_Int16 nMaximumScale = 0;
    sal_Int16 nMinimumScale = 0;
    sal_Int16 nSearchType = 0;
    bool bCurrency = false; ///< fixed precision and scale
    bool bAutoIncrement = false;
    bool bNullable = true;
    bool bCaseSensitive = false;
    bool bUnsigned = false;
};

using TOTypeInfoSP = std::shared_ptr<OTypeInfo>;
/** By data type; the rows of one data type in the order the connection reported them. */
using TypeInfoMap = std::multimap<sal_Int32, TOTypeInfoSP>;
/** Every entry of a map in map order, so that list boxes address rows by index. */
using TypeInfoPositions = std::vector<TypeInfoMap::iterator>;

/** Reads the connection's type information. rDisplayNames holds the names shown for the data
    types, separated by ';'; a type shows as "name [ TYPENAME ]", or as its type name when it
    has no name there. Nothing happens without a connection; SQL errors pass to the caller. */
void FillTypeInfo(
    const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
    const rtl::OUString& rDisplayNames, TypeInfoMap& rTypeInfoMap, TypeInfoPositions& rPositions);
/** FillTypeInfo's reading of a type-information result (columns 1 to 15 of the standard
    layout; missing columns read as NULL); the result is disposed afterwards. */
void FillTypeInfo(const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XResultSet>& xTypes,
                  const rtl::OUString& rDisplayNames, TypeInfoMap& rTypeInfoMap,
                  TypeInfoPositions& rPositions);

/** The best type for the wanted data type: one of its rows that takes the precision, scale
    and auto-increment, preferring the wanted type name and, without create parameters, a type
    that needs none. When no row takes them, the first row of the data type (or of the next
    greater one) with rForced set; a data type greater than every type of the map is looked up
    by type name. Empty when nothing fits. */
TOTypeInfoSP GetTypeInfoFromType(const TypeInfoMap& rTypeInfo, sal_Int32 nType,
                                 const rtl::OUString& rTypeName, const rtl::OUString& rCreateParams,
                                 sal_Int32 nPrecision, sal_Int32 nScale, bool bAutoIncrement,
                                 bool& rForced);

/** The first row of the data type, else of its related types (DECIMAL to NUMERIC and DOUBLE,
    the integers to the wider numbers, DATE and TIME to TIMESTAMP ...), else a VARCHAR of 50. */
TOTypeInfoSP GetDefaultTypeInfo(const TypeInfoMap& rTypeInfo, sal_Int32 nType);

/** The type for a new primary key column: INTEGER, else REAL or DOUBLE, else the default of
    VARCHAR. */
TOTypeInfoSP GetPrimaryKeyTypeInfo(const TypeInfoMap& rTypeInfo);

/** Writes the designed column into a driver's column descriptor: name, type, size,
    nullability and auto-increment; currency and the auto-increment statement only where the
    descriptor has them. */
void SetColumnPropertiesFromField(
    const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xColumn,
    const TableFieldDescription& rField);

} // namespace dared
