// The database metadata of the file drivers: what a folder of table files can do, and its tables
// and columns.
#include <file/FDatabaseMetaData.hxx>

#include <file/FConnection.hxx>
#include <file/FTable.hxx>

#include <dbcommon/likematch.hxx>
#include <dbcommon/metadataresultset.hxx>

#include <basetools/urlobj.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/ResultSetType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>

#include <filesystem>
#include <cppo/tunnel.hxx>

namespace connectivity::file
{

using R = ODatabaseMetaDataResultSet;

namespace
{
// The shared values for 0 and 1, a number of its own otherwise.
ORowSetValueDecoratorRef numberValue(sal_Int32 n)
{
    return n == 0 ? R::get0Value() : n == 1 ? R::get1Value() : R::makeValue(ORowSetValue(n));
}
} // namespace

R::ORow ODatabaseMetaData::typeInfoRow(const char16_t* pName, sal_Int32 nType, sal_Int32 nPrecision)
{
    // The row has 18 columns and a slot 0 that stands unused, so that an index equals the column
    // number a reader of the result set passes. The values are a template; appendTypeInfoVariants
    // replaces the ones that differ between types.
    R::ORow aRow(19);
    aRow[0] = R::getEmptyValue();
    aRow[1] = R::makeValue(ORowSetValue(pName));
    aRow[2] = R::makeValue(ORowSetValue(nType));
    aRow[3] = numberValue(nPrecision);
    aRow[4] = R::getQuoteValue();
    aRow[5] = R::getQuoteValue();
    aRow[6] = R::getEmptyValue();
    aRow[7] = R::get1Value();
    aRow[8] = R::get1Value();
    aRow[9] = R::makeValue(ORowSetValue(sal_Int32(1)));
    aRow[10] = R::get1Value();
    aRow[11] = R::get0Value();
    aRow[12] = R::get0Value();
    aRow[13] = R::getEmptyValue();
    aRow[14] = R::get0Value();
    aRow[15] = R::get0Value();
    aRow[16] = R::getEmptyValue();
    aRow[17] = R::getEmptyValue();
    aRow[18] = R::makeValue(ORowSetValue(sal_Int32(10)));
    return aRow;
}

void ODatabaseMetaData::appendTypeInfoVariants(R::ORows& rRows, R::ORow aRow,
                                               std::initializer_list<TypeInfoVariant> aVariants)
{
    // The row is a private copy, and each pass overwrites the same five slots (1, 2, 3, 9 and 15)
    // before pushing a copy. Nothing carries over from one variant to the next, while the other
    // slots keep what the caller put in. A slot added here must be set in every pass.
    for (const TypeInfoVariant& v : aVariants)
    {
        aRow[1] = R::makeValue(ORowSetValue(v.name));
        aRow[2] = R::makeValue(ORowSetValue(v.type));
        aRow[3] = numberValue(v.precision);
        aRow[9] = v.basicSearch ? R::getBasicValue() : R::makeValue(ORowSetValue(sal_Int32(1)));
        // A largest scale of 0 uses the shared zero; any other, such as 15, gets a value of its
        // own.
        aRow[15] = v.maxScale ? R::makeValue(ORowSetValue(v.maxScale)) : R::get0Value();
        rRows.push_back(aRow);
    }
}

namespace
{
template <class T>
T propertyOf(const orv::Reference<beans::XPropertySet>& xSet, const char16_t* pName)
{
    // The value starts out as 0 or an empty string and stays so when the property is void or holds
    // another type, because a failed extraction leaves its target alone.
    T aValue{};
    xSet->getPropertyValue(pName) >>= aValue;
    return aValue;
}
} // namespace

ODatabaseMetaData::ODatabaseMetaData(OConnection* pConnection)
    : ODatabaseMetaDataBase(pConnection, pConnection->getConnectionInfo()),
      m_pConnection(pConnection)
{
}

ODatabaseMetaData::~ODatabaseMetaData() = default;

orv::Reference<qdbc::XResultSet> ODatabaseMetaData::impl_getTypeInfo_throw()
{
    // The result has the columns of a type list but no rows. The row helpers above are not used by
    // this version, so it names no types.
    return new R(MetaDataResultSetType::eTypeInfo);
}
rtl::OUString ODatabaseMetaData::impl_getIdentifierQuoteString_throw()
{
    // Quoted names stand in double quotes.
    return rtl::OUString(u"\"");
}
bool ODatabaseMetaData::impl_isCatalogAtStart_throw()
{
    return true;
}
rtl::OUString ODatabaseMetaData::impl_getCatalogSeparator_throw()
{
    // The empty separator goes with the answers that follow: catalogs and schemas cannot be used
    // in table definitions or in data statements.
    return rtl::OUString();
}
bool ODatabaseMetaData::impl_supportsCatalogsInTableDefinitions_throw()
{
    return false;
}
bool ODatabaseMetaData::impl_supportsSchemasInTableDefinitions_throw()
{
    return false;
}
bool ODatabaseMetaData::impl_supportsCatalogsInDataManipulation_throw()
{
    return false;
}
bool ODatabaseMetaData::impl_supportsSchemasInDataManipulation_throw()
{
    return false;
}
bool ODatabaseMetaData::impl_supportsMixedCaseQuotedIdentifiers_throw()
{
    return false;
}
bool ODatabaseMetaData::impl_supportsAlterTableWithAddColumn_throw()
{
    return false;
}
bool ODatabaseMetaData::impl_supportsAlterTableWithDropColumn_throw()
{
    return false;
}
sal_Int32 ODatabaseMetaData::impl_getMaxStatements_throw()
{
    // By the convention of this interface a limit of 0 means that there is none or that it is not
    // known. The other getMax methods that return 0 are to be read the same way.
    return 0;
}
sal_Int32 ODatabaseMetaData::impl_getMaxTablesInSelect_throw()
{
    // One table per SELECT, which agrees with the answers further down that refuse outer joins and
    // subqueries.
    return 1;
}
bool ODatabaseMetaData::impl_storesMixedCaseQuotedIdentifiers_throw()
{
    // The catalog asks this through its storesMixedCase helper and passes the answer to the table
    // and column collections. Changing it changes how they treat names that differ only in case.
    return false;
}

sal_Int32 ODatabaseMetaData::getMaxCharLiteralLength()
{
    // The same number appears in columnsOfCatalog as the octet length of a LONGVARCHAR column.
    return 65535;
}

bool ODatabaseMetaData::supportsResultSetType(sal_Int32 setType)
{
    return setType == ::com::tav::quor::qdbc::ResultSetType::FORWARD_ONLY;
}

bool ODatabaseMetaData::supportsResultSetConcurrency(sal_Int32 setType, sal_Int32)
{
    // Only the result set type counts; the concurrency is ignored, so a forward-only set is
    // accepted with any value for it.
    return setType == ::com::tav::quor::qdbc::ResultSetType::FORWARD_ONLY;
}

orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getColumns(const orv::Any&,
                                                               const rtl::OUString&,
                                                               const rtl::OUString&,
                                                               const rtl::OUString&)
{
    // An empty set with the right columns. OColumns::createObject looks its column up through
    // getColumns, so with this version it finds no row and returns an empty object.
    return new R(MetaDataResultSetType::eColumns);
}

orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getUDTs(const orv::Any&, const rtl::OUString&,
                                                            const rtl::OUString&,
                                                            const orv::Sequence<sal_Int32>&)
{
    // This is a null reference and not an empty result set, unlike the other listings here, so a
    // caller has to test it before reading.
    return {};
}

orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getTableTypes()
{
    osl::MutexGuard aGuard(m_aMutex);
    R::ORows aRows;
    // The leading default value fills slot 0, since result columns count from 1. "TABLE" is the
    // only type, and getTables accepts no other.
    aRows.push_back({R::ORow::value_type(), R::makeValue(ORowSetValue(rtl::OUString(u"TABLE")))});
    return new R(MetaDataResultSetType::eTableTypes, aRows);
}

namespace
{

std::filesystem::path metaDataFsPath(const rtl::OUString& rPath)
{
    rtl::OString a = rPath.toUtf8();
    return std::filesystem::path(std::string(a.getStr(), std::size_t(a.getLength())));
}

// The extension of a file name (after the last dot), empty when it has none.
rtl::OUString extensionOf(const rtl::OUString& rName)
{
    // A dot in first place does not count: ".profile" has no extension, while "data.dbf" gives
    // "dbf" and "a.b.csv" gives "csv". A name that ends in a dot gives an empty extension too.
    sal_Int32 nDot = rName.lastIndexOf('.');
    return nDot > 0 ? rName.copy(nDot + 1) : rtl::OUString();
}

} // namespace

// Finds out from one existing file whether the folder tells upper from lower case: 1 means it
// does, 0 that it does not, and -1 that this file cannot show it. The folder is only read; the
// test looks for the same name with the case of its extension changed.
sal_Int32 ODatabaseMetaData::probeFolderCaseSensitivity(const rtl::OUString& rFolderPath,
                                                        const rtl::OUString& rFileName)
{
    rtl::OUString aExtension = extensionOf(rFileName);
    // Lower case is tried first, and upper case when that changes nothing: "dbf" becomes "DBF",
    // and "Dbf" becomes "dbf". An extension without ASCII letters, such as "123" or an empty one,
    // stays the same both ways and gives -1.
    rtl::OUString aChanged = aExtension.toAsciiLowerCase();
    if (aChanged == aExtension)
        aChanged = aExtension.toAsciiUpperCase();
    if (aChanged == aExtension)
        return -1;
    // Only the extension is exchanged: for "data.dbf" the first 5 characters, "data.", are kept
    // and "DBF" is added.
    rtl::OUString aOther =
        rFileName.copy(0, rFileName.getLength() - aExtension.getLength()) + aChanged;
    // The error_code forms raise nothing: a path that cannot be inspected answers 1.
    std::error_code ec;
    std::filesystem::path aBase = metaDataFsPath(rFolderPath);
    std::filesystem::path aOtherPath = aBase / metaDataFsPath(aOther);
    // If "data.DBF" cannot be reached although "data.dbf" exists, the case of a name matters in
    // this folder.
    if (!std::filesystem::is_regular_file(aOtherPath, ec))
        return 1;
    // Both spellings reach a file: the same file means names ignore case.
    return std::filesystem::equivalent(aBase / metaDataFsPath(rFileName), aOtherPath, ec) ? 0 : 1;
}

orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::getTables(const orv::Any&, const rtl::OUString&,
                             const rtl::OUString& tableNamePattern,
                             const orv::Sequence<rtl::OUString>& types)
{
    osl::MutexGuard aGuard(m_aMutex);
    R::ORows aRows;
    // An empty type list means no restriction, which is how the catalog asks. A list that does not
    // name "TABLE" gets an empty result before the folder is read.
    bool bTableType = types.getLength() == 0;
    for (const rtl::OUString& rType : types)
        if (rType == u"TABLE")
            bTableType = true;
    if (!bTableType)
        return new R(MetaDataResultSetType::eTables, aRows);

    rtl::OUString aFilenameExtension = m_pConnection->getExtension();
    bool bKnowCaseSensivity = false;
    bool bCaseSensitiveDir = true;
    const bool bCheckEnabled = m_pConnection->isCheckEnabled();

    for (const rtl::OUString& rName : m_pConnection->getDir())
    {
        rtl::OUString aExtension = extensionOf(rName);
        // One probe usually decides for the whole folder. While the answer is -1 the next file is
        // tried, so a leading "readme" does not settle the question.
        if (!bKnowCaseSensivity)
        {
            bKnowCaseSensivity = true;
            sal_Int32 nCase = probeFolderCaseSensitivity(m_pConnection->getFolderPath(), rName);
            if (nCase == -1)
            {
                // Until a file gives an answer, extensions are compared in lower case. This cannot
                // hide the current file, because its extension has no ASCII letters to fold.
                bCaseSensitiveDir = false;
                bKnowCaseSensivity = false;
            }
            else
            {
                bCaseSensitiveDir = nCase == 1;
                // The result is also stored in the connection, where matchesExtension uses it. If
                // no file allows a decision, the connection keeps the setting it had.
                m_pConnection->setCaseSensitiveExtension(bCaseSensitiveDir,
                                                         OConnection::GrantAccess());
                // Both sides of the comparison below must be folded. The wanted extension is
                // folded once here, as the folder's answer no longer changes, and the extension of
                // each file as it comes up.
                if (!bCaseSensitiveDir)
                    aFilenameExtension = aFilenameExtension.toAsciiLowerCase();
            }
        }
        rtl::OUString aTableName;
        if (!aFilenameExtension.isEmpty())
        {
            if (!bCaseSensitiveDir)
                aExtension = aExtension.toAsciiLowerCase();
            if (aExtension != aFilenameExtension)
                continue;
            // The extension and its dot are cut off: "data.dbf" has 8 characters, minus 3 + 1
            // leaves "data". The equal extension just checked ensures that the name is long
            // enough.
            aTableName = rName.copy(0, rName.getLength() - (aFilenameExtension.getLength() + 1));
        }
        else
        {
            // With no extension configured, only files without one are tables, and the whole file
            // name is the table name.
            if (!aExtension.isEmpty())
                continue;
            aTableName = rName;
        }
        if (aTableName.isEmpty() || !match(tableNamePattern, aTableName, 0))
            continue;
        // With the SQL92 check enabled, a name that starts with a digit, such as "2024sales", is
        // left out. The test reads the first character, so it must come after the test for an
        // empty name.
        if (bCheckEnabled && aTableName[0] >= '0' && aTableName[0] <= '9')
            continue;
        // Slot 0 is unused, catalog and schema are empty, and the name lands in column 3, where
        // OFileCatalog::buildName reads it. The order of these values is therefore shared with the
        // catalog.
        aRows.push_back({R::ORow::value_type(), R::getEmptyValue(), R::getEmptyValue(),
                         R::makeValue(ORowSetValue(aTableName)),
                         R::makeValue(ORowSetValue(rtl::OUString(u"TABLE"))), R::getEmptyValue()});
    }
    return new R(MetaDataResultSetType::eTables, aRows);
}

orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::getTablePrivileges(const orv::Any&, const rtl::OUString&,
                                      const rtl::OUString& tableNamePattern)
{
    osl::MutexGuard aGuard(m_aMutex);
    R::ORows aRows;
    orv::Reference<qdbcxapi::XTablesSupplier> xCatalog = m_pConnection->createCatalog();
    // No catalog means no tables to report: the caller gets an empty result, whereas
    // columnsOfCatalog raises an error in the same case.
    if (!xCatalog.is())
        return new R(MetaDataResultSetType::eTablePrivileges, aRows);
    orv::Reference<container::XNameAccess> xTables = xCatalog->getTables();
    for (const rtl::OUString& rName : xTables->getElementNames())
    {
        if (!match(tableNamePattern, rName, 0))
            continue;
        // The rows of one table differ only in the privilege in column 6. Grantor and grantee are
        // empty, and the closing "NO" says that the privilege cannot be passed on.
        auto row = [&rName](const ORowSetValueDecoratorRef& rPrivilege)
        {
            return R::ORow{R::ORow::value_type(),
                           R::getEmptyValue(),
                           R::getEmptyValue(),
                           R::makeValue(ORowSetValue(rName)),
                           R::getEmptyValue(),
                           R::getEmptyValue(),
                           rPrivilege,
                           R::makeValue(ORowSetValue(rtl::OUString(u"NO")))};
        };
        // Each matching table can be selected from, even one that is read-only or turns out not to
        // be an OFileTable.
        aRows.push_back(row(R::getSelectValue()));
        orv::Reference<orv::XInterface> xTable(xTables->getByName(rName), orv::QUERY);
        // The tunnel gives the implementation object behind the interface, or null when the object
        // is of another kind. Both that and a read-only table leave SELECT as the only row.
        OFileTable* pTable = cppo::getFromTunnel<OFileTable>(xTable);
        if (pTable && !pTable->isReadOnly())
        {
            aRows.push_back(row(R::getInsertValue()));
            // DELETE is left out when the connection shows deleted rows. A writable table thus has
            // 8 rows normally and 7 with that setting.
            if (!m_pConnection->showDeleted())
                aRows.push_back(row(R::getDeleteValue()));
            aRows.push_back(row(R::getUpdateValue()));
            aRows.push_back(row(R::getCreateValue()));
            aRows.push_back(row(R::getReadValue()));
            aRows.push_back(row(R::getAlterValue()));
            aRows.push_back(row(R::getDropValue()));
        }
    }
    return new R(MetaDataResultSetType::eTablePrivileges, aRows);
}

bool ODatabaseMetaData::allProceduresAreCallable()
{
    return false;
}
bool ODatabaseMetaData::allTablesAreSelectable()
{
    return true;
}
rtl::OUString ODatabaseMetaData::getURL()
{
    // Only the fixed prefix is returned, not the URL of the folder the connection has open.
    return rtl::OUString(u"qdbc:file:");
}
rtl::OUString ODatabaseMetaData::getUserName()
{
    return rtl::OUString();
}
bool ODatabaseMetaData::isReadOnly()
{
    // A fixed answer; the flag stored by OConnection::setReadOnly plays no part in it.
    return true;
}
bool ODatabaseMetaData::nullsAreSortedHigh()
{
    return false;
}
bool ODatabaseMetaData::nullsAreSortedLow()
{
    // The four answers on null sorting belong together: nulls count as low and come at the start,
    // so the high and end variants are false. Change them only as a group.
    return true;
}
bool ODatabaseMetaData::nullsAreSortedAtStart()
{
    return true;
}
bool ODatabaseMetaData::nullsAreSortedAtEnd()
{
    return false;
}
rtl::OUString ODatabaseMetaData::getDatabaseProductName()
{
    return rtl::OUString();
}
rtl::OUString ODatabaseMetaData::getDatabaseProductVersion()
{
    return rtl::OUString(u"0");
}
rtl::OUString ODatabaseMetaData::getDriverName()
{
    return rtl::OUString();
}
rtl::OUString ODatabaseMetaData::getDriverVersion()
{
    return rtl::OUString(u"1");
}
sal_Int32 ODatabaseMetaData::getDriverMajorVersion()
{
    return 0;
}
sal_Int32 ODatabaseMetaData::getDriverMinorVersion()
{
    return 0;
}
bool ODatabaseMetaData::usesLocalFiles()
{
    return true;
}
bool ODatabaseMetaData::usesLocalFilePerTable()
{
    return true;
}
bool ODatabaseMetaData::supportsMixedCaseIdentifiers()
{
    return true;
}
bool ODatabaseMetaData::storesUpperCaseIdentifiers()
{
    return false;
}
bool ODatabaseMetaData::storesLowerCaseIdentifiers()
{
    return false;
}
bool ODatabaseMetaData::storesMixedCaseIdentifiers()
{
    return false;
}
bool ODatabaseMetaData::storesUpperCaseQuotedIdentifiers()
{
    return false;
}
bool ODatabaseMetaData::storesLowerCaseQuotedIdentifiers()
{
    return false;
}
rtl::OUString ODatabaseMetaData::getSQLKeywords()
{
    return rtl::OUString();
}
rtl::OUString ODatabaseMetaData::getNumericFunctions()
{
    // The list is a single string with commas and no spaces between the names. The two literals
    // are joined by the compiler, so the comma at the end of the first one is needed to keep SIN
    // and TAN apart.
    return rtl::OUString(u"ABS,SIGN,MOD,FLOOR,CEILING,ROUND,EXP,LN,LOG,LOG10,POWER,SQRT,PI,COS,SIN,"
                         u"TAN,ACOS,ASIN,ATAN,ATAN2,DEGREES,RADIANS");
}
rtl::OUString ODatabaseMetaData::getStringFunctions()
{
    return rtl::OUString(
        u"UCASE,LCASE,ASCII,LENGTH,OCTET_LENGTH,CHAR_LENGTH,CHARACTER_LENGTH,CHAR,CONCAT,LOCATE,"
        u"SUBSTRING,LTRIM,RTRIM,SPACE,REPLACE,REPEAT,INSERT,LEFT,RIGHT");
}
rtl::OUString ODatabaseMetaData::getSystemFunctions()
{
    return rtl::OUString();
}
rtl::OUString ODatabaseMetaData::getTimeDateFunctions()
{
    return rtl::OUString(u"DAYOFWEEK,DAYOFMONTH,DAYOFYEAR,MONTH,DAYNAME,MONTHNAME,QUARTER,WEEK,"
                         u"YEAR,HOUR,MINUTE,SECOND,CURDATE,CURTIME,NOW");
}
rtl::OUString ODatabaseMetaData::getSearchStringEscape()
{
    // An empty string announces no escape character for patterns, in line with
    // supportsLikeEscapeClause, which is false.
    return rtl::OUString();
}
rtl::OUString ODatabaseMetaData::getExtraNameCharacters()
{
    return rtl::OUString();
}
bool ODatabaseMetaData::supportsColumnAliasing()
{
    return true;
}
bool ODatabaseMetaData::nullPlusNonNullIsNull()
{
    return true;
}
bool ODatabaseMetaData::supportsTypeConversion()
{
    return false;
}
bool ODatabaseMetaData::supportsConvert(sal_Int32, sal_Int32)
{
    return false;
}
bool ODatabaseMetaData::supportsTableCorrelationNames()
{
    return true;
}
bool ODatabaseMetaData::supportsDifferentTableCorrelationNames()
{
    return true;
}
bool ODatabaseMetaData::supportsExpressionsInOrderBy()
{
    // A sort key cannot be an expression, but the next answer allows it to be a column that is not
    // in the select list.
    return false;
}
bool ODatabaseMetaData::supportsOrderByUnrelated()
{
    return true;
}
bool ODatabaseMetaData::supportsGroupBy()
{
    return false;
}
bool ODatabaseMetaData::supportsGroupByUnrelated()
{
    return false;
}
bool ODatabaseMetaData::supportsGroupByBeyondSelect()
{
    return false;
}
bool ODatabaseMetaData::supportsLikeEscapeClause()
{
    return false;
}
bool ODatabaseMetaData::supportsMultipleResultSets()
{
    return false;
}
bool ODatabaseMetaData::supportsMultipleTransactions()
{
    return false;
}
bool ODatabaseMetaData::supportsNonNullableColumns()
{
    return false;
}
bool ODatabaseMetaData::supportsMinimumSQLGrammar()
{
    // The minimum grammar is the only SQL level claimed; core, extended and the three ANSI 92
    // levels are all denied.
    return true;
}
bool ODatabaseMetaData::supportsCoreSQLGrammar()
{
    return false;
}
bool ODatabaseMetaData::supportsExtendedSQLGrammar()
{
    return false;
}
bool ODatabaseMetaData::supportsANSI92EntryLevelSQL()
{
    return false;
}
bool ODatabaseMetaData::supportsANSI92IntermediateSQL()
{
    return false;
}
bool ODatabaseMetaData::supportsANSI92FullSQL()
{
    return false;
}
bool ODatabaseMetaData::supportsIntegrityEnhancementFacility()
{
    return false;
}
bool ODatabaseMetaData::supportsOuterJoins()
{
    return false;
}
bool ODatabaseMetaData::supportsFullOuterJoins()
{
    return false;
}
bool ODatabaseMetaData::supportsLimitedOuterJoins()
{
    return false;
}
rtl::OUString ODatabaseMetaData::getSchemaTerm()
{
    return rtl::OUString();
}
rtl::OUString ODatabaseMetaData::getProcedureTerm()
{
    return rtl::OUString();
}
rtl::OUString ODatabaseMetaData::getCatalogTerm()
{
    return rtl::OUString();
}
bool ODatabaseMetaData::supportsSchemasInProcedureCalls()
{
    return false;
}
bool ODatabaseMetaData::supportsSchemasInIndexDefinitions()
{
    return false;
}
bool ODatabaseMetaData::supportsSchemasInPrivilegeDefinitions()
{
    return false;
}
bool ODatabaseMetaData::supportsCatalogsInProcedureCalls()
{
    return false;
}
bool ODatabaseMetaData::supportsCatalogsInIndexDefinitions()
{
    return false;
}
bool ODatabaseMetaData::supportsCatalogsInPrivilegeDefinitions()
{
    return false;
}
bool ODatabaseMetaData::supportsPositionedDelete()
{
    return false;
}
bool ODatabaseMetaData::supportsPositionedUpdate()
{
    return false;
}
bool ODatabaseMetaData::supportsSelectForUpdate()
{
    return false;
}
bool ODatabaseMetaData::supportsStoredProcedures()
{
    return false;
}
bool ODatabaseMetaData::supportsSubqueriesInComparisons()
{
    return false;
}
bool ODatabaseMetaData::supportsSubqueriesInExists()
{
    return false;
}
bool ODatabaseMetaData::supportsSubqueriesInIns()
{
    return false;
}
bool ODatabaseMetaData::supportsSubqueriesInQuantifieds()
{
    return false;
}
bool ODatabaseMetaData::supportsCorrelatedSubqueries()
{
    return false;
}
bool ODatabaseMetaData::supportsUnion()
{
    return false;
}
bool ODatabaseMetaData::supportsUnionAll()
{
    return false;
}
bool ODatabaseMetaData::supportsOpenCursorsAcrossCommit()
{
    return false;
}
bool ODatabaseMetaData::supportsOpenCursorsAcrossRollback()
{
    return false;
}
bool ODatabaseMetaData::supportsOpenStatementsAcrossCommit()
{
    return false;
}
bool ODatabaseMetaData::supportsOpenStatementsAcrossRollback()
{
    return false;
}
sal_Int32 ODatabaseMetaData::getMaxBinaryLiteralLength()
{
    return 0;
}
sal_Int32 ODatabaseMetaData::getMaxColumnNameLength()
{
    return 0;
}
sal_Int32 ODatabaseMetaData::getMaxColumnsInGroupBy()
{
    return 0;
}
sal_Int32 ODatabaseMetaData::getMaxColumnsInIndex()
{
    return 0;
}
sal_Int32 ODatabaseMetaData::getMaxColumnsInOrderBy()
{
    return 0;
}
sal_Int32 ODatabaseMetaData::getMaxColumnsInSelect()
{
    return 0;
}
sal_Int32 ODatabaseMetaData::getMaxColumnsInTable()
{
    return 0;
}
sal_Int32 ODatabaseMetaData::getMaxConnections()
{
    return 0;
}
sal_Int32 ODatabaseMetaData::getMaxCursorNameLength()
{
    return 0;
}
sal_Int32 ODatabaseMetaData::getMaxIndexLength()
{
    return 0;
}
sal_Int32 ODatabaseMetaData::getMaxSchemaNameLength()
{
    return 0;
}
sal_Int32 ODatabaseMetaData::getMaxProcedureNameLength()
{
    return 0;
}
sal_Int32 ODatabaseMetaData::getMaxCatalogNameLength()
{
    return 0;
}
sal_Int32 ODatabaseMetaData::getMaxRowSize()
{
    return 0;
}
bool ODatabaseMetaData::doesMaxRowSizeIncludeBlobs()
{
    return true;
}
sal_Int32 ODatabaseMetaData::getMaxStatementLength()
{
    return 0;
}
sal_Int32 ODatabaseMetaData::getMaxTableNameLength()
{
    return 0;
}
sal_Int32 ODatabaseMetaData::getMaxUserNameLength()
{
    return 0;
}
sal_Int32 ODatabaseMetaData::getDefaultTransactionIsolation()
{
    // This matches OConnection::getTransactionIsolation, which also returns 0, while setting a
    // level raises an error there.
    return 0;
}
bool ODatabaseMetaData::supportsTransactions()
{
    return false;
}
bool ODatabaseMetaData::supportsTransactionIsolationLevel(sal_Int32)
{
    return false;
}
bool ODatabaseMetaData::supportsDataDefinitionAndDataManipulationTransactions()
{
    return false;
}
bool ODatabaseMetaData::supportsDataManipulationTransactionsOnly()
{
    return false;
}
bool ODatabaseMetaData::dataDefinitionCausesTransactionCommit()
{
    return true;
}
bool ODatabaseMetaData::dataDefinitionIgnoredInTransactions()
{
    return true;
}
orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::getProcedures(const orv::Any&, const rtl::OUString&, const rtl::OUString&)
{
    // Procedures, schemas, catalogs, keys and indexes are not listed by this version. Each such
    // method returns a result set of its own kind without rows, so a caller can read the columns
    // and loop over it without a special case.
    return new ODatabaseMetaDataResultSet(MetaDataResultSetType::eProcedures);
}
orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getProcedureColumns(const orv::Any&,
                                                                        const rtl::OUString&,
                                                                        const rtl::OUString&,
                                                                        const rtl::OUString&)
{
    return new ODatabaseMetaDataResultSet(MetaDataResultSetType::eProcedureColumns);
}
orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getSchemas()
{
    return new ODatabaseMetaDataResultSet(MetaDataResultSetType::eSchemas);
}
orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getCatalogs()
{
    return new ODatabaseMetaDataResultSet(MetaDataResultSetType::eCatalogs);
}
orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getColumnPrivileges(const orv::Any&,
                                                                        const rtl::OUString&,
                                                                        const rtl::OUString&,
                                                                        const rtl::OUString&)
{
    return new ODatabaseMetaDataResultSet(MetaDataResultSetType::eColumnPrivileges);
}
orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::getPrimaryKeys(const orv::Any&, const rtl::OUString&, const rtl::OUString&)
{
    return new ODatabaseMetaDataResultSet(MetaDataResultSetType::ePrimaryKeys);
}
orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::getImportedKeys(const orv::Any&, const rtl::OUString&, const rtl::OUString&)
{
    return new ODatabaseMetaDataResultSet(MetaDataResultSetType::eImportedKeys);
}
orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::getExportedKeys(const orv::Any&, const rtl::OUString&, const rtl::OUString&)
{
    return new ODatabaseMetaDataResultSet(MetaDataResultSetType::eExportedKeys);
}
orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::getCrossReference(const orv::Any&, const rtl::OUString&, const rtl::OUString&,
                                     const orv::Any&, const rtl::OUString&, const rtl::OUString&)
{
    return new ODatabaseMetaDataResultSet(MetaDataResultSetType::eCrossReference);
}
orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getIndexInfo(const orv::Any&,
                                                                 const rtl::OUString&,
                                                                 const rtl::OUString&, bool, bool)
{
    return new ODatabaseMetaDataResultSet(MetaDataResultSetType::eIndexInfo);
}
bool ODatabaseMetaData::ownUpdatesAreVisible(sal_Int32)
{
    // The argument is ignored in this whole group, so the answer is the same for every result set
    // type.
    return true;
}
bool ODatabaseMetaData::ownDeletesAreVisible(sal_Int32)
{
    return true;
}
bool ODatabaseMetaData::ownInsertsAreVisible(sal_Int32)
{
    return true;
}
bool ODatabaseMetaData::othersUpdatesAreVisible(sal_Int32)
{
    return true;
}
bool ODatabaseMetaData::othersDeletesAreVisible(sal_Int32)
{
    return true;
}
bool ODatabaseMetaData::othersInsertsAreVisible(sal_Int32)
{
    return true;
}
bool ODatabaseMetaData::updatesAreDetected(sal_Int32)
{
    // Changes may be visible, as the answers above say, but a result set does not mark a row as
    // updated, deleted or inserted.
    return false;
}
bool ODatabaseMetaData::deletesAreDetected(sal_Int32)
{
    return false;
}
bool ODatabaseMetaData::insertsAreDetected(sal_Int32)
{
    return false;
}
bool ODatabaseMetaData::supportsBatchUpdates()
{
    return false;
}
// Builds the column list by walking the catalog's tables and their column objects, and fills the
// layout that OColumns::createObject reads, with the name in column 4 and the type in 5. The
// getColumns above does not use it.
orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::columnsOfCatalog(const rtl::OUString& tableNamePattern,
                                    const rtl::OUString& columnNamePattern)
{
    // No metadata lock here: the catalog takes its own lock and asks the metadata under it.
    orv::Reference<qdbcxapi::XTablesSupplier> xCatalog = m_pConnection->createCatalog();
    orv::Reference<container::XNameAccess> xTables;
    if (xCatalog.is())
        xTables = xCatalog->getTables();
    // A missing catalog or table container is an error here and not an empty list, so a failure
    // cannot be mistaken for a folder without tables.
    if (!xTables.is())
        throw qdbc::SQLException();
    R::ORows aRows;
    // One row with 18 columns and the unused slot 0 serves as a buffer for all columns, and each
    // push stores a copy. Slot 10 is the same throughout and is set once; slots 8, 12, 14 and 15
    // are never set and keep their default value.
    R::ORow aRow(19);
    aRow[10] = R::makeValue(sal_Int32(10));
    for (const rtl::OUString& rTableName : xTables->getElementNames())
    {
        if (!match(tableNamePattern, rTableName, u'\0'))
            continue;
        orv::Reference<qdbcxapi::XColumnsSupplier> xTable(xTables->getByName(rTableName),
                                                          orv::QUERY);
        orv::Reference<container::XNameAccess> xColumns;
        if (xTable.is())
            xColumns = xTable->getColumns();
        // One table that cannot give its columns ends the whole listing, and the rows collected so
        // far are lost.
        if (!xColumns.is())
            throw qdbc::SQLException();
        aRow[3] = R::makeValue(rTableName);
        // Positions count from 1 and start again for each table.
        sal_Int32 nPosition = 1;
        for (const rtl::OUString& rColumnName : xColumns->getElementNames())
        {
            if (match(columnNamePattern, rColumnName, u'\0'))
            {
                // QUERY_THROW raises an error when a column object has no property set, so the
                // reads below need no null test.
                orv::Reference<beans::XPropertySet> xColumn(xColumns->getByName(rColumnName),
                                                            orv::QUERY_THROW);
                const sal_Int32 nType = propertyOf<sal_Int32>(xColumn, u"Type");
                const sal_Int32 nNullable = propertyOf<sal_Int32>(xColumn, u"IsNullable");
                aRow[4] = R::makeValue(rColumnName);
                aRow[5] = R::makeValue(nType);
                aRow[6] = R::makeValue(propertyOf<rtl::OUString>(xColumn, u"TypeName"));
                aRow[7] = R::makeValue(propertyOf<sal_Int32>(xColumn, u"Precision"));
                aRow[9] = R::makeValue(propertyOf<sal_Int32>(xColumn, u"Scale"));
                aRow[11] = R::makeValue(nNullable);
                aRow[13] = R::makeValue(propertyOf<rtl::OUString>(xColumn, u"DefaultValue"));
                // Only the character types have an octet length: 254 for CHAR and VARCHAR, 65535
                // for LONGVARCHAR. A number or date column reports 0.
                sal_Int32 nOctets = 0;
                if (nType == qdbc::DataType::CHAR || nType == qdbc::DataType::VARCHAR)
                    nOctets = 254;
                else if (nType == qdbc::DataType::LONGVARCHAR)
                    nOctets = 65535;
                aRow[16] = R::makeValue(nOctets);
                aRow[17] = R::makeValue(nPosition);
                // The same fact as in slot 11, as text: 0 gives "NO", 1 gives "YES", and any other
                // value, where it is not known, gives an empty string.
                aRow[18] = R::makeValue(rtl::OUString(nNullable == 0   ? u"NO"
                                                      : nNullable == 1 ? u"YES"
                                                                       : u""));
                aRows.push_back(aRow);
            }
            // The position moves on for columns that the pattern skips as well, because it is the
            // place in the table and not in the result: with columns A, B, C and the pattern "C",
            // the one row has position 3.
            ++nPosition;
        }
    }
    return new R(MetaDataResultSetType::eColumns, aRows);
}

} // namespace connectivity::file
