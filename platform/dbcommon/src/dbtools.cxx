// Database names and values: quoting, qualified table names, SQL92 name rules, and parameters set
// by type.
#include <dbcommon/dbtools.hxx>

#include <com/tav/quor/orv/RuntimeException.hxx>

#include <algorithm>
#include <variant>
#include <string>

namespace dbtools
{

namespace
{

// Splits, quotes and composes qualified table names by the driver's rules, checks and makes SQL
// names, writes values into parameters and row columns, and reads settings, number formats and
// type information through a connection. For table names, partsFor tells which of catalog and
// schema a kind of statement allows, and both the splitting and the composing obey it. For values,
// an Any is first loaded into an ORowSetValue, and then either the kind it holds or a requested
// SQL type chooses the setter. The settings are found by going from the connection to its parent,
// the data source.
struct Parts
{
    bool bCatalogs;
    bool bSchemas;
};

Parts partsFor(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta, EComposeRule eRule)
{
    // Without metadata neither part is allowed, so names are neither split nor qualified and the
    // other functions work on the bare table name.
    if (!xMeta.is())
        return {false, false};
    switch (eRule)
    {
    case EComposeRule::eInTableDefinitions:
        return {xMeta->supportsCatalogsInTableDefinitions(),
                xMeta->supportsSchemasInTableDefinitions()};
    case EComposeRule::eInIndexDefinitions:
        return {xMeta->supportsCatalogsInIndexDefinitions(),
                xMeta->supportsSchemasInIndexDefinitions()};
    case EComposeRule::eInDataManipulation:
        return {xMeta->supportsCatalogsInDataManipulation(),
                xMeta->supportsSchemasInDataManipulation()};
    case EComposeRule::eInProcedureCalls:
        return {xMeta->supportsCatalogsInProcedureCalls(),
                xMeta->supportsSchemasInProcedureCalls()};
    case EComposeRule::eInPrivilegeDefinitions:
        return {xMeta->supportsCatalogsInPrivilegeDefinitions(),
                xMeta->supportsSchemasInPrivilegeDefinitions()};
    case EComposeRule::eComplete:
        // The complete rule does not ask the driver: both parts are taken whenever they are
        // present.
        return {true, true};
    }
    return {false, false};
}

bool isAsciiLetter(sal_Unicode c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isNameChar(sal_Unicode c, const rtl::OUString& rSpecials)
{
    // The test for a non-zero character keeps a NUL from being looked up among the specials, so it
    // does not count as a name character.
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' ||
           (c && rSpecials.indexOf(c) >= 0);
}

} // namespace

rtl::OUString quoteName(const rtl::OUString& rQuote, const rtl::OUString& rName)
{
    // A single space is how driver metadata says that identifiers cannot be quoted. An empty quote
    // also arrives here when composeTableName is called without quoting, and it must not reach
    // replaceAll as the text to search for.
    if (rQuote.isEmpty() || rQuote == u" ")
        return rName;
    // Quote characters inside the name are doubled so that they do not end the identifier early:
    // with the quote " the name a"b becomes "a""b".
    return rQuote + rName.replaceAll(rQuote, rQuote + rQuote) + rQuote;
}

// Cuts a qualified name into its parts, the catalog first and then the schema; what is left is the
// table name. The name is expected without quotes, since separators are searched as plain text.
void qualifiedNameComponents(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta,
                             const rtl::OUString& rQualifiedName, rtl::OUString& rCatalog,
                             rtl::OUString& rSchema, rtl::OUString& rName, EComposeRule eRule)
{
    // The results are cleared before rQualifiedName is read, so a caller must not pass the same
    // variable for both. Parts that are not found stay empty.
    rCatalog = rtl::OUString();
    rSchema = rtl::OUString();
    rName = rtl::OUString();
    const Parts aParts = partsFor(xMeta, eRule);
    rtl::OUString aName = rQualifiedName;
    const rtl::OUString aSeparator = xMeta.is() ? xMeta->getCatalogSeparator() : rtl::OUString();
    // Without a separator there is nothing to cut at, so the catalog stays empty even where the
    // driver allows one.
    if (aParts.bCatalogs && !aSeparator.isEmpty())
    {
        if (xMeta->isCatalogAtStart())
        {
            // With the catalog in front the first separator counts. For "c.s.t" and the separator
            // "." the catalog is "c" and "s.t" remains for the schema step.
            sal_Int32 n = aName.indexOf(aSeparator);
            if (n >= 0)
            {
                rCatalog = aName.copy(0, n);
                aName = aName.copy(n + aSeparator.getLength());
            }
        }
        else
        {
            // With the catalog at the end the last separator counts. For "s.t@c" and the separator
            // "@" the catalog is "c" and "s.t" remains.
            sal_Int32 n = aName.lastIndexOf(aSeparator);
            if (n >= 0)
            {
                rCatalog = aName.copy(n + aSeparator.getLength());
                aName = aName.copy(0, n);
            }
        }
    }
    if (aParts.bSchemas)
    {
        // The schema separator is a fixed dot, unlike that of the catalog. The first dot counts,
        // so "s.a.b" gives the schema "s" and the name "a.b". This must follow the catalog step,
        // or a leading catalog would be taken for the schema.
        sal_Int32 n = aName.indexOf('.');
        if (n >= 0)
        {
            rSchema = aName.copy(0, n);
            aName = aName.copy(n + 1);
        }
    }
    rName = aName;
}

// Joins the parts in the driver's order and leaves out those that are empty or that the rule does
// not allow. With c, s and t, the quote " and the separator ".", a catalog in front gives
// "c"."s"."t"; with the separator "@" and the catalog at the end it is "s"."t"@"c".
rtl::OUString composeTableName(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta,
                               const rtl::OUString& rCatalog, const rtl::OUString& rSchema,
                               const rtl::OUString& rName, bool bQuote, EComposeRule eRule)
{
    const Parts aParts = partsFor(xMeta, eRule);
    const rtl::OUString aQuote =
        (bQuote && xMeta.is()) ? xMeta->getIdentifierQuoteString() : rtl::OUString();
    const rtl::OUString aSeparator = xMeta.is() ? xMeta->getCatalogSeparator() : rtl::OUString();
    const bool bCatalogAtStart = !xMeta.is() || xMeta->isCatalogAtStart();
    const bool bWithCatalog = aParts.bCatalogs && !rCatalog.isEmpty();
    // A catalog passed in by the caller still needs something between it and the rest, so a dot
    // stands in when the driver names no separator.
    const rtl::OUString aSep = aSeparator.isEmpty() ? rtl::OUString(u".") : aSeparator;

    rtl::OUString aComposed;
    if (bWithCatalog && bCatalogAtStart)
        aComposed = quoteName(aQuote, rCatalog) + aSep;
    if (aParts.bSchemas && !rSchema.isEmpty())
        aComposed += quoteName(aQuote, rSchema) + u".";
    // Parts are quoted one by one, because quotes around the whole would make the separators part
    // of one long identifier.
    aComposed += quoteName(aQuote, rName);
    if (bWithCatalog && !bCatalogAtStart)
        aComposed += aSep + quoteName(aQuote, rCatalog);
    return aComposed;
}

// Splits and recomposes under the same rule, so a part that is cut off is also put back. A name
// that already has quotes would have them doubled by quoteName.
rtl::OUString quoteTableName(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta,
                             const rtl::OUString& rName, EComposeRule eRule)
{
    rtl::OUString aCatalog, aSchema, aTable;
    qualifiedNameComponents(xMeta, rName, aCatalog, aSchema, aTable, eRule);
    return composeTableName(xMeta, aCatalog, aSchema, aTable, true, eRule);
}

bool isValidSQLName(const rtl::OUString& rName, const rtl::OUString& rSpecials)
{
    // The first character must be an ASCII letter; a digit, an underscore or one of rSpecials is
    // accepted from the second position on. With "$" as the specials "a$1" is valid and "$a" is
    // not.
    if (rName.isEmpty() || !isAsciiLetter(rName[0]))
        return false;
    for (sal_Int32 i = 1; i < rName.getLength(); ++i)
        if (!isNameChar(rName[i], rSpecials))
            return false;
    return true;
}

// Keeps a valid name, and otherwise replaces the characters that are not allowed by underscores:
// "my table" becomes "my_table". Different names can end up equal, as "a b" and "a-b" both give
// "a_b", so a caller that needs distinct names has to check, for example with createUniqueName.
rtl::OUString convertName2SQLName(const rtl::OUString& rName, const rtl::OUString& rSpecials)
{
    if (isValidSQLName(rName, rSpecials))
        return rName;
    // A wrong first character is not repaired: "1abc" gives an empty string, which the caller must
    // be ready for.
    if (rName.isEmpty() || !isAsciiLetter(rName[0]))
        return rtl::OUString();
    std::u16string aConverted(rName.getStr(), std::size_t(rName.getLength()));
    // The loop starts at 1 because the first letter was checked above. It works on UTF-16 units,
    // so a character stored as a surrogate pair turns into two underscores.
    for (std::size_t i = 1; i < aConverted.size(); ++i)
        if (!isNameChar(aConverted[i], rSpecials))
            aConverted[i] = '_';
    return rtl::OUString(aConverted.data(), sal_Int32(aConverted.size()));
}

// Finds a name that is not in rNames by adding a number. If "T" and "T2" are taken, the base "T"
// gives "T3"; with bStartWithNumber the bare base is not tried and the result is "T1". The
// comparison is exact, so names that differ in case count as different.
rtl::OUString createUniqueName(const std::vector<rtl::OUString>& rNames,
                               const rtl::OUString& rBaseName, bool bStartWithNumber)
{
    auto taken = [&rNames](const rtl::OUString& r)
    { return std::find(rNames.begin(), rNames.end(), r) != rNames.end(); };
    if (!bStartWithNumber && !taken(rBaseName))
        return rBaseName;
    // Counting starts at 2 when the bare base name stands for the first one. The loop ends because
    // rNames is finite, so some number is free.
    for (sal_Int32 n = bStartWithNumber ? 1 : 2;; ++n)
    {
        rtl::OUString aName = rBaseName + rtl::OUString::createFromAscii(std::to_string(n).c_str());
        if (!taken(aName))
            return aName;
    }
}

bool isSameObject(const orv::Reference<orv::XInterface>& x1,
                  const orv::Reference<orv::XInterface>& x2)
{
    // Equal pointers need no query. Two empty references are equal too, but they name no object,
    // so the answer is then false.
    if (x1.get() == x2.get())
        return x1.is();
    try
    {
        // One object can be reached through different interfaces with different pointers, so both
        // sides are brought to their base interface before they are compared.
        orv::Reference<orv::XInterface> xBase1(x1, orv::QUERY);
        orv::Reference<orv::XInterface> xBase2(x2, orv::QUERY);
        // The test of xBase1 keeps two failed queries, which are both empty, from counting as the
        // same object.
        return xBase1.is() && xBase1.get() == xBase2.get();
    }
    catch (const orv::RuntimeException&)
    {
        // An object that cannot say what it is counts as another one.
        return false;
    }
}

} // namespace dbtools

#include <cppo/exception.hxx>
#include <dbcommon/dbexception.hxx>
#include <dbcommon/rowvalue.hxx>

#include <com/tav/quor/qdbc/DataType.hxx>

namespace dbtools
{

namespace
{

// Runs f(value) for the kinds an any can carry into a row value; false for others.
template <class Setter> bool dispatch(const orv::Any& rValue, Setter&& f)
{
    connectivity::ORowSetValue aValue;
    // A value that cannot be loaded ends the call before f runs, so nothing has been set when
    // false is returned.
    if (!aValue.fill(rValue))
        return false;
    f(aValue);
    return true;
}

} // namespace

// Sets a parameter through the setter that fits the kind of value held, for callers that give no
// SQL type. A false result means that the value was not accepted and the parameter is untouched;
// exceptions from the setter pass through to the caller.
bool implSetObject(const orv::Reference<qdbc::XParameters>& xParameters, sal_Int32 nIndex,
                   const orv::Any& rValue)
{
    namespace DataType = ::com::tav::quor::qdbc::DataType;
    return dispatch(rValue,
                    [&](const connectivity::ORowSetValue& v)
                    {
                        if (v.isNull())
                        {
                            // No target type is known here, yet setNull asks for one, so VARCHAR
                            // is given.
                            xParameters->setNull(nIndex, DataType::VARCHAR);
                            return;
                        }
                        std::visit(
                            [&](const auto& x)
                            {
                                using T = std::decay_t<decltype(x)>;
                                // The branch is chosen at compile time by the exact type, with no
                                // widening: a sal_Int16 goes to setShort and not to setInt. The
                                // decay above removes const and the reference, without which no
                                // comparison would match.
                                if constexpr (std::is_same_v<T, bool>)
                                    xParameters->setBoolean(nIndex, x);
                                else if constexpr (std::is_same_v<T, sal_Int8>)
                                    xParameters->setByte(nIndex, x);
                                else if constexpr (std::is_same_v<T, sal_Int16>)
                                    xParameters->setShort(nIndex, x);
                                else if constexpr (std::is_same_v<T, sal_Int32>)
                                    xParameters->setInt(nIndex, x);
                                else if constexpr (std::is_same_v<T, sal_Int64>)
                                    xParameters->setLong(nIndex, x);
                                else if constexpr (std::is_same_v<T, float>)
                                    xParameters->setFloat(nIndex, x);
                                else if constexpr (std::is_same_v<T, double>)
                                    xParameters->setDouble(nIndex, x);
                                else if constexpr (std::is_same_v<T, rtl::OUString>)
                                    xParameters->setString(nIndex, x);
                                else if constexpr (std::is_same_v<T, util::Date>)
                                    xParameters->setDate(nIndex, x);
                                else if constexpr (std::is_same_v<T, util::Time>)
                                    xParameters->setTime(nIndex, x);
                                else if constexpr (std::is_same_v<T, util::DateTime>)
                                    xParameters->setTimestamp(nIndex, x);
                                else if constexpr (std::is_same_v<T, orv::Sequence<sal_Int8>>)
                                    xParameters->setBytes(nIndex, x);
                            },
                            v.storage());
                    });
}

// The counterpart of implSetObject for a column of a row being updated, with the same choice by
// held kind and the same meaning of false. It only hands over the column value; writing the row is
// left to the caller.
bool implUpdateObject(const orv::Reference<qdbc::XRowUpdate>& xUpdate, sal_Int32 nColumn,
                      const orv::Any& rValue)
{
    return dispatch(rValue,
                    [&](const connectivity::ORowSetValue& v)
                    {
                        if (v.isNull())
                        {
                            // Unlike setNull, this call needs no SQL type, so none has to be made
                            // up.
                            xUpdate->updateNull(nColumn);
                            return;
                        }
                        std::visit(
                            [&](const auto& x)
                            {
                                using T = std::decay_t<decltype(x)>;
                                if constexpr (std::is_same_v<T, bool>)
                                    xUpdate->updateBoolean(nColumn, x);
                                else if constexpr (std::is_same_v<T, sal_Int8>)
                                    xUpdate->updateByte(nColumn, x);
                                else if constexpr (std::is_same_v<T, sal_Int16>)
                                    xUpdate->updateShort(nColumn, x);
                                else if constexpr (std::is_same_v<T, sal_Int32>)
                                    xUpdate->updateInt(nColumn, x);
                                else if constexpr (std::is_same_v<T, sal_Int64>)
                                    xUpdate->updateLong(nColumn, x);
                                else if constexpr (std::is_same_v<T, float>)
                                    xUpdate->updateFloat(nColumn, x);
                                else if constexpr (std::is_same_v<T, double>)
                                    xUpdate->updateDouble(nColumn, x);
                                else if constexpr (std::is_same_v<T, rtl::OUString>)
                                    xUpdate->updateString(nColumn, x);
                                else if constexpr (std::is_same_v<T, util::Date>)
                                    xUpdate->updateDate(nColumn, x);
                                else if constexpr (std::is_same_v<T, util::Time>)
                                    xUpdate->updateTime(nColumn, x);
                                else if constexpr (std::is_same_v<T, util::DateTime>)
                                    xUpdate->updateTimestamp(nColumn, x);
                                else if constexpr (std::is_same_v<T, orv::Sequence<sal_Int8>>)
                                    xUpdate->updateBytes(nColumn, x);
                            },
                            v.storage());
                    });
}

// Sets the parameter through the setter of the target type (a dispatch on the SQL type).
void setObjectWithInfo(const orv::Reference<qdbc::XParameters>& xParameters, sal_Int32 nIndex,
                       const orv::Any& rValue, sal_Int32 nTargetSqlType, sal_Int32)
{
    namespace DataType = ::com::tav::quor::qdbc::DataType;
    connectivity::ORowSetValue aValue;
    // This check comes before any setter is called, so a value that cannot be loaded raises the
    // error and leaves the parameter as it was.
    if (!aValue.fill(rValue))
        throwSQLException(rtl::OUString(u"The value cannot be converted to the parameter's type."),
                          StandardSQLState::INVALID_SQL_DATA_TYPE, xParameters);
    if (aValue.isNull())
    {
        // The requested type goes with the null, where implSetObject has to fall back on VARCHAR.
        xParameters->setNull(nIndex, nTargetSqlType);
        return;
    }
    // The requested type decides here, not the kind of value held: for SMALLINT the value is read
    // with getInt16 and passed to setShort, whatever it was loaded from. Getter and setter must be
    // changed together.
    switch (nTargetSqlType)
    {
    case DataType::CHAR:
    case DataType::VARCHAR:
    case DataType::LONGVARCHAR:
    case DataType::DECIMAL:
    case DataType::NUMERIC:
        // Decimal types share the text branch, so this step does not force their digits through a
        // binary floating-point number.
        xParameters->setString(nIndex, aValue.getString());
        break;
    case DataType::BIT:
    case DataType::BOOLEAN:
        xParameters->setBoolean(nIndex, aValue.getBool());
        break;
    case DataType::TINYINT:
        xParameters->setByte(nIndex, aValue.getInt8());
        break;
    case DataType::SMALLINT:
        xParameters->setShort(nIndex, aValue.getInt16());
        break;
    case DataType::INTEGER:
        xParameters->setInt(nIndex, aValue.getInt32());
        break;
    case DataType::BIGINT:
        xParameters->setLong(nIndex, aValue.getLong());
        break;
    case DataType::FLOAT:
    case DataType::REAL:
        xParameters->setFloat(nIndex, aValue.getFloat());
        break;
    case DataType::DOUBLE:
        xParameters->setDouble(nIndex, aValue.getDouble());
        break;
    case DataType::DATE:
        xParameters->setDate(nIndex, aValue.getDate());
        break;
    case DataType::TIME:
        xParameters->setTime(nIndex, aValue.getTime());
        break;
    case DataType::TIMESTAMP:
        xParameters->setTimestamp(nIndex, aValue.getDateTime());
        break;
    case DataType::BINARY:
    case DataType::VARBINARY:
    case DataType::LONGVARBINARY:
        xParameters->setBytes(nIndex, aValue.getSequence());
        break;
    default:
        // A type with no case of its own falls back on the kind of the value, so nTargetSqlType no
        // longer has a say. The original Any is passed on and loaded a second time.
        if (!implSetObject(xParameters, nIndex, rValue))
            throwSQLException(rtl::OUString(u"The value cannot be placed."),
                              StandardSQLState::INVALID_SQL_DATA_TYPE, xParameters);
    }
}

rtl::OUString
getDefaultReportEngineServiceName(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>&)
{
    // The factory argument is not consulted, so the same name is returned for any caller.
    return u"com.tav.quor.report.ReportJob";
}

} // namespace dbtools

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XChild.hxx>

namespace dbtools
{

orv::Reference<com::tav::quor::beans::XPropertySet>
getDataSource(const orv::Reference<qdbc::XConnection>& xConnection)
{
    // The data source is reached as the connection's parent. A connection that is no XChild, or a
    // parent without properties, gives an empty reference, which callers have to test.
    const orv::Reference<com::tav::quor::container::XChild> xChild(xConnection, orv::QUERY);
    return orv::Reference<com::tav::quor::beans::XPropertySet>(
        xChild.is() ? xChild->getParent() : orv::Reference<orv::XInterface>(), orv::QUERY);
}

// Looks a named setting up in the "Info" property of the data source. rValue is written only when
// true is returned, so a caller's preset default survives a miss.
bool getDataSourceSetting(const orv::Reference<com::tav::quor::beans::XPropertySet>& xDataSource,
                          const rtl::OUString& rName, orv::Any& rValue)
{
    if (!xDataSource.is())
        return false;
    orv::Sequence<com::tav::quor::beans::PropertyValue> aInfo;
    try
    {
        // The result of the extraction is not tested: if aInfo stays empty, the loop below finds
        // nothing and the answer is false.
        xDataSource->getPropertyValue(u"Info") >>= aInfo;
    }
    catch (const com::tav::quor::beans::UnknownPropertyException&)
    {
        return false; // a parent that is no data source has no settings
    }
    for (const com::tav::quor::beans::PropertyValue& rSetting : aInfo)
    {
        if (rSetting.Name != rName)
            continue;
        rValue = rSetting.Value;
        // The first setting with the name wins; later ones with the same name are not looked at.
        return true;
    }
    return false;
}

bool getDataSourceSetting(const orv::Reference<qdbc::XConnection>& xConnection,
                          const rtl::OUString& rName, orv::Any& rValue)
{
    return getDataSourceSetting(getDataSource(xConnection), rName, rValue);
}

bool getBooleanDataSourceSetting(const orv::Reference<qdbc::XConnection>& xConnection,
                                 const rtl::OUString& rName)
{
    orv::Any aValue;
    bool bValue = false;
    // The order matters, because aValue is filled by the first call and bValue by the second. A
    // missing setting, one that is not a boolean and one set to false all give false.
    return getDataSourceSetting(xConnection, rName, aValue) && (aValue >>= bValue) && bValue;
}

} // namespace dbtools

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>

namespace dbtools
{

// Prefers the formats of the data source and creates a default supplier if there are none and the
// caller allows it. The result can still be empty, for example with bAllowDefault false or without
// a factory.
orv::Reference<com::tav::quor::util::XNumberFormatsSupplier>
getNumberFormats(const orv::Reference<qdbc::XConnection>& xConnection, bool bAllowDefault,
                 const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory)
{
    orv::Reference<com::tav::quor::util::XNumberFormatsSupplier> xSupplier;
    // the data source's own formats, which every user of it shares
    const orv::Reference<com::tav::quor::beans::XPropertySet> xSource = getDataSource(xConnection);
    if (xSource.is())
    {
        try
        {
            xSource->getPropertyValue(u"NumberFormatsSupplier") >>= xSupplier;
        }
        catch (const com::tav::quor::beans::UnknownPropertyException&)
        {
            // a data source of another kind keeps no formats: the default serves
            cppo::logDroppedException();
        }
    }
    // This also covers a data source that has the property but yields no supplier from it, not
    // just a missing one.
    if (!xSupplier.is() && bAllowDefault && xFactory.is())
        xSupplier.set(xFactory->createInstance(u"com.tav.quor.util.NumberFormatsSupplier"),
                      orv::QUERY);
    return xSupplier;
}

} // namespace dbtools

#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>

namespace dbtools
{

// Looks the SQL type up in the driver's type information and returns its searchable flag from the
// first row that matches. A result of 0 can also mean that there was no connection, no type
// information or no such type.
sal_Int32 getSearchColumnFlag(const orv::Reference<qdbc::XConnection>& xConnection,
                              sal_Int32 nDataType)
{
    if (!xConnection.is())
        return 0;
    const orv::Reference<qdbc::XDatabaseMetaData> xMeta = xConnection->getMetaData();
    const orv::Reference<qdbc::XResultSet> xTypes =
        xMeta.is() ? xMeta->getTypeInfo() : orv::Reference<qdbc::XResultSet>();
    const orv::Reference<qdbc::XRow> xRow(xTypes, orv::QUERY);
    // An empty xTypes leaves xRow empty as well, so this one test also guards the call of next()
    // below.
    if (!xRow.is())
        return 0;
    // DATA_TYPE is the second column of the type information, SEARCHABLE the ninth.
    while (xTypes->next())
        if (xRow->getInt(2) == nDataType)
            return xRow->getInt(9);
    return 0;
}

} // namespace dbtools
