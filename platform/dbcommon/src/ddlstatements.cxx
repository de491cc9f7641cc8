// Data definition text made from catalog descriptors: CREATE TABLE, column types by the driver's
// type information, and keys.
#include <dbcommon/ddlstatements.hxx>

#include "statementdisposer.hxx"

#include <dbcommon/dbexception.hxx>
#include <dbcommon/propertymap.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/KeyRule.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData2.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbcx/KeyType.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XKeysSupplier.hxx>

#include <vector>

namespace dbtools
{

namespace
{

// Turns catalog descriptors, read as property sets, into SQL text, and can run a finished
// statement. The widest path is the CREATE TABLE builder: it joins the column parts, made from the
// column's properties and the driver's type information, and then adds the key clauses, which
// carry their own leading commas. The small readers in the unnamed namespace turn a missing object
// or property into an empty or default value, so it is the builders calling them that decide what
// is an error and throw. Nothing is kept between calls; type information and connection settings
// are asked of the metadata again when needed.
bool hasProperty(const orv::Reference<beans::XPropertySet>& xSet, const rtl::OUString& rName)
{
    if (!xSet.is())
        return false;
    orv::Reference<beans::XPropertySetInfo> xInfo = xSet->getPropertySetInfo();
    return xInfo.is() && xInfo->hasPropertyByName(rName);
}

// A missing object, a missing property and an empty value all come back as the empty string, so
// callers need to test only isEmpty().
rtl::OUString getString(const orv::Reference<beans::XPropertySet>& xSet, const char16_t* pName)
{
    rtl::OUString aValue;
    if (hasProperty(xSet, pName))
        xSet->getPropertyValue(pName) >>= aValue;
    return aValue;
}

// nDefault stands for an absent property; one that is there and holds 0 still gives 0. Callers
// pass it where absence has a meaning of its own, such as NULLABLE for IsNullable or NO_ACTION for
// the key rules.
sal_Int32 getInt(const orv::Reference<beans::XPropertySet>& xSet, const char16_t* pName,
                 sal_Int32 nDefault = 0)
{
    sal_Int32 nValue = nDefault;
    if (hasProperty(xSet, pName))
        xSet->getPropertyValue(pName) >>= nValue;
    return nValue;
}

bool getBool(const orv::Reference<beans::XPropertySet>& xSet, const char16_t* pName)
{
    bool bValue = false;
    if (hasProperty(xSet, pName))
        xSet->getPropertyValue(pName) >>= bValue;
    return bValue;
}

// Entries that are null or no property sets are left out, so the result can be shorter than
// getCount() and its indexes need not match those of the container. A null container gives an
// empty list.
std::vector<orv::Reference<beans::XPropertySet>>
elements(const orv::Reference<container::XIndexAccess>& xAccess)
{
    std::vector<orv::Reference<beans::XPropertySet>> aResult;
    if (!xAccess.is())
        return aResult;
    const sal_Int32 nCount = xAccess->getCount();
    for (sal_Int32 i = 0; i < nCount; ++i)
    {
        orv::Reference<beans::XPropertySet> xElement(xAccess->getByIndex(i), orv::QUERY);
        if (xElement.is())
            aResult.push_back(xElement);
    }
    return aResult;
}

// Serves tables and keys alike, since both are asked for XColumnsSupplier. An object without that
// interface gives the same empty list as one without columns, and the builders throw on either.
std::vector<orv::Reference<beans::XPropertySet>>
columnsOf(const orv::Reference<beans::XPropertySet>& xObject)
{
    orv::Reference<qdbcx::XColumnsSupplier> xSupplier(xObject, orv::QUERY);
    if (!xSupplier.is())
        return {};
    return elements(orv::Reference<container::XIndexAccess>(xSupplier->getColumns(), orv::QUERY));
}

rtl::OUString quoteString(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta)
{
    return xMeta.is() ? xMeta->getIdentifierQuoteString() : rtl::OUString();
}

// The loop does not stop at a hit, so a later entry of the same name can replace an earlier one.
// Metadata without XDatabaseMetaData2 gives the empty string, which the caller takes as no
// setting.
rtl::OUString connectionSetting(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta,
                                const char16_t* pName)
{
    orv::Reference<qdbc::XDatabaseMetaData2> xMeta2(xMeta, orv::QUERY);
    if (!xMeta2.is())
        return rtl::OUString();
    rtl::OUString aValue;
    for (const beans::PropertyValue& rValue : xMeta2->getConnectionInfo())
        if (rValue.Name == pName)
            rValue.Value >>= aValue;
    return aValue;
}

// What the column text needs of a type information row: the name to write when the column brings
// none, and the parameters that tell whether a length or scale follows it.
struct TypeInfoRow
{
    rtl::OUString aTypeName;
    rtl::OUString aCreateParams;
};

// The type information row of the type name, else the first of the type.
bool findTypeInfo(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta,
                  const rtl::OUString& rTypeName, sal_Int32 nType, TypeInfoRow& rRow)
{
    if (!xMeta.is())
        return false;
    orv::Reference<qdbc::XResultSet> xTypes = xMeta->getTypeInfo();
    orv::Reference<qdbc::XRow> xRow(xTypes, orv::QUERY);
    if (!xRow.is())
        return false;
    bool bFound = false;
    while (xTypes->next())
    {
        TypeInfoRow aRow{xRow->getString(1), rtl::OUString()};
        const sal_Int32 nRowType = xRow->getInt(2);
        // wasNull() speaks of the value read last, so this read must stay directly before it;
        // reading the type code in between would make the test answer for the wrong column.
        aRow.aCreateParams = xRow->getString(6);
        if (xRow->wasNull())
            aRow.aCreateParams = rtl::OUString();
        // A given name decides alone: rows with the same type code but another name are passed
        // over, and a name without a row gives false even if nType has one. Case is ignored, so
        // "varchar" finds "VARCHAR".
        if (!rTypeName.isEmpty())
        {
            if (aRow.aTypeName.equalsIgnoreAsciiCase(rTypeName))
            {
                rRow = aRow;
                return true;
            }
            continue;
        }
        if (nRowType == nType && !bFound)
        {
            rRow = aRow;
            bFound = true;
        }
    }
    return bFound;
}

// The underscore counts as a letter, so "max_len" is one word. Digits do not, so they end a word.
bool isLetter(sal_Unicode c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Whether the placeholder stands in the text as a word of its own.
bool hasPlaceholder(const rtl::OUString& rText, const rtl::OUString& rPlaceholder)
{
    // The search goes on one character after a failed hit, because a real one may follow. With the
    // placeholder "M", the text "MAX(M)" fails at 0, where 'A' comes next, and succeeds at 4
    // between the brackets.
    for (sal_Int32 n = rText.indexOf(rPlaceholder); n >= 0; n = rText.indexOf(rPlaceholder, n + 1))
    {
        const sal_Int32 nEnd = n + rPlaceholder.getLength();
        if ((n == 0 || !isLetter(rText[n - 1])) &&
            (nEnd >= rText.getLength() || !isLetter(rText[nEnd])))
            return true;
    }
    return false;
}

// ODBC drivers name the create parameters by keyword ("length", "max length",
// "precision,scale") rather than by a pattern's letters; a driver reached through ODBC
// must still get its columns' sizes.
bool odbcKeywordParams(const rtl::OUString& rParams, bool& rScale)
{
    std::vector<rtl::OUString> aWords;
    sal_Int32 nIndex = 0;
    // getToken() makes nIndex negative after the last token. The body runs at least once, so
    // aWords[0] exists below even for an empty text.
    do
    {
        const rtl::OUString aWord = rParams.getToken(0, ',', nIndex).trim().toAsciiLowerCase();
        // Other characters show that the text is a pattern and no list of keywords: "(M,D)" is
        // refused at its bracket. The space has to pass because of "max length".
        for (sal_Int32 i = 0; i < aWord.getLength(); ++i)
            if (!isLetter(aWord[i]) && aWord[i] != ' ')
                return false;
        aWords.push_back(aWord);
    } while (nIndex >= 0);
    // "precision,scale" sets rScale to true, "max length" sets it to false. When the function
    // returns false, rScale is not written, so the caller must not read it then.
    if (aWords[0] != u"length" && aWords[0] != u"max length" && aWords[0] != u"precision")
        return false;
    rScale = aWords.size() > 1 && aWords[1] == u"scale";
    return true;
}

// "(precision)" or "(precision,scale)" as the type's create parameters ask for.
rtl::OUString precisionPart(const rtl::OUString& rCreateParams, const rtl::OUString& rPattern,
                            sal_Int32 nPrecision, sal_Int32 nScale)
{
    const rtl::OUString aParams = rCreateParams.trim();
    // A type without parameters, or a column without a positive precision, gets no brackets at
    // all, which leaves the size to the database.
    if (aParams.isEmpty() || nPrecision <= 0)
        return rtl::OUString();
    bool bScale;
    // With no pattern to compare against, a comma is the sign that a scale is wanted: "(M,D)" has
    // one, "(M)" does not.
    if (rPattern.isEmpty())
        bScale = aParams.indexOf(',') >= 0;
    else
    {
        // The pattern's placeholders: the words between its brackets, in order.
        std::vector<rtl::OUString> aHolders;
        rtl::OUString aWord;
        // The loop runs one step past the end, where c is 0 and so no letter, to hand over a last
        // word that ends with the pattern. "M,D" would otherwise lose its D.
        for (sal_Int32 i = 0; i <= rPattern.getLength(); ++i)
        {
            const sal_Unicode c = i < rPattern.getLength() ? rPattern[i] : sal_Unicode(0);
            if (isLetter(c))
                aWord += rtl::OUString(&c, 1);
            else if (!aWord.isEmpty())
            {
                aHolders.push_back(aWord);
                aWord = rtl::OUString();
            }
        }
        // The first placeholder decides whether the parameters follow the pattern, the second
        // whether a scale is written. For the pattern "(M,D)", precision 10 and scale 2, the
        // parameters "(M,D)" give "(10,2)" and "(M)" gives "(10)". "max length" contains no such
        // word, goes to the keyword test and gives "(10)". Text that fits neither way gives no
        // part.
        if (!aHolders.empty() && hasPlaceholder(aParams, aHolders[0]))
            bScale = aHolders.size() > 1 && hasPlaceholder(aParams, aHolders[1]);
        else if (!odbcKeywordParams(aParams, bScale))
            return rtl::OUString();
    }
    rtl::OUString aPart = u"(" + rtl::OUString::number(nPrecision);
    if (bScale)
        aPart += u"," + rtl::OUString::number(nScale < 0 ? 0 : nScale);
    return aPart + u")";
}

// NO_ACTION has no case here, so it ends in the empty string like an unknown value, and the key
// clause then leaves out the whole ON DELETE or ON UPDATE.
rtl::OUString ruleText(sal_Int32 nRule)
{
    switch (nRule)
    {
    case qdbc::KeyRule::CASCADE:
        return rtl::OUString(u"CASCADE");
    case qdbc::KeyRule::RESTRICT:
        return rtl::OUString(u"RESTRICT");
    case qdbc::KeyRule::SET_NULL:
        return rtl::OUString(u"SET NULL");
    case qdbc::KeyRule::SET_DEFAULT:
        return rtl::OUString(u"SET DEFAULT");
    default:
        return rtl::OUString();
    }
}

// pProperty picks the side of the key: "Name" for its own columns, "RelatedColumn" for those of
// the referenced table. A nameless column throws instead of being skipped, since the two lists of
// a foreign key pair up by position and a shorter one would shift the pairs.
rtl::OUString columnList(const std::vector<orv::Reference<beans::XPropertySet>>& rColumns,
                         const rtl::OUString& rQuote, const char16_t* pProperty,
                         const orv::Reference<orv::XInterface>& xContext)
{
    rtl::OUString aList;
    for (const orv::Reference<beans::XPropertySet>& xColumn : rColumns)
    {
        const rtl::OUString aName = getString(xColumn, pProperty);
        if (aName.isEmpty())
            throwGenericSQLException(rtl::OUString(u"A key column has no name."), xContext);
        if (!aList.isEmpty())
            aList += u",";
        aList += quoteName(rQuote, aName);
    }
    return u"(" + aList + u")";
}

} // namespace

// Reads the name parts from the table's properties and passes them to the overload that takes
// strings. A suppressed catalog or schema goes in as empty, just like one the table does not have.
// A null table gives the empty string.
rtl::OUString composeTableName(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta,
                               const orv::Reference<beans::XPropertySet>& xTable,
                               EComposeRule eRule, bool bSuppressCatalogName,
                               bool bSuppressSchemaName, bool bQuote)
{
    if (!xTable.is())
        return rtl::OUString();
    const rtl::OUString aCatalog =
        bSuppressCatalogName ? rtl::OUString() : getString(xTable, u"CatalogName");
    const rtl::OUString aSchema =
        bSuppressSchemaName ? rtl::OUString() : getString(xTable, u"SchemaName");
    return composeTableName(xMeta, aCatalog, aSchema, getString(xTable, u"Name"), bQuote, eRule);
}

// Writes name, type, size, NOT NULL and auto-increment text in that order. A required column
// "city" of type VARCHAR with precision 50, under a type row and pattern of "(M)" and a double
// quote as quote string, becomes "city" VARCHAR(50) NOT NULL. Without a connection there is no
// type information, so the column must bring its type name and gets no size added.
rtl::OUString createStandardColumnPart(const orv::Reference<beans::XPropertySet>& xColumn,
                                       const orv::Reference<qdbc::XConnection>& xConnection,
                                       const rtl::OUString& rCreatePattern)
{
    const orv::Reference<qdbc::XDatabaseMetaData> xMeta =
        xConnection.is() ? xConnection->getMetaData() : orv::Reference<qdbc::XDatabaseMetaData>();
    const rtl::OUString aName = getString(xColumn, u"Name");
    if (aName.isEmpty())
        throwGenericSQLException(rtl::OUString(u"A column has no name."), xConnection);

    const bool bAutoIncrement = getBool(xColumn, u"IsAutoIncrement");
    rtl::OUString aAutoIncrement;
    if (bAutoIncrement)
    {
        const rtl::OUString aProperty =
            OPropertyMap::getNameByIndex(PROPERTY_ID_AUTOINCREMENTCREATION);
        // The column's own text goes before the connection's setting. If both are empty, nothing
        // is cut from the type name and nothing is added at the end.
        aAutoIncrement = getString(xColumn, aProperty.getStr());
        if (aAutoIncrement.isEmpty())
            aAutoIncrement = connectionSetting(xMeta, aProperty.getStr());
    }

    rtl::OUString aTypeName = getString(xColumn, u"TypeName");
    // The auto-increment text may already be part of the type name; it is written last.
    if (!aAutoIncrement.isEmpty())
    {
        // This has to happen before findTypeInfo(), which compares whole names: "INTEGER
        // AUTO_INCREMENT" would miss the row of "INTEGER". The text would also be written twice. A
        // type name that held nothing else becomes empty and is then looked up by its type code.
        const sal_Int32 n = aTypeName.indexOf(aAutoIncrement);
        if (n >= 0)
            aTypeName =
                (aTypeName.copy(0, n) + aTypeName.copy(n + aAutoIncrement.getLength())).trim();
    }

    TypeInfoRow aInfo;
    const sal_Int32 nType = getInt(xColumn, u"Type");
    const bool bKnown = findTypeInfo(xMeta, aTypeName, nType, aInfo);
    if (aTypeName.isEmpty())
    {
        // This can fail only for a column without a type name. A name the driver does not list is
        // written as it stands, but with bKnown false it gets no size.
        if (!bKnown || aInfo.aTypeName.isEmpty())
            throwGenericSQLException(u"The column \"" + aName +
                                         u"\" has a type the database does not know.",
                                     xConnection);
        aTypeName = aInfo.aTypeName;
    }

    rtl::OUString aPart = quoteName(quoteString(xMeta), aName) + u" " + aTypeName;
    // A bracket means that the name already brings its size, as in "VARCHAR(20)"; a second one
    // after it would spoil the statement.
    if (aTypeName.indexOf('(') < 0 && bKnown)
        aPart += precisionPart(aInfo.aCreateParams, rCreatePattern, getInt(xColumn, u"Precision"),
                               getInt(xColumn, u"Scale"));
    if (getInt(xColumn, u"IsNullable", qdbc::ColumnValue::NULLABLE) == qdbc::ColumnValue::NO_NULLS)
        aPart += u" NOT NULL";
    if (!aAutoIncrement.isEmpty())
        aPart += u" " + aAutoIncrement;
    return aPart;
}

rtl::OUString createStandardKeyClause(const orv::Reference<beans::XPropertySet>& xKey,
                                      const orv::Reference<qdbc::XConnection>& xConnection)
{
    const orv::Reference<qdbc::XDatabaseMetaData> xMeta =
        xConnection.is() ? xConnection->getMetaData() : orv::Reference<qdbc::XDatabaseMetaData>();
    const rtl::OUString aQuote = quoteString(xMeta);
    const std::vector<orv::Reference<beans::XPropertySet>> aColumns = columnsOf(xKey);
    if (aColumns.empty())
        throwGenericSQLException(rtl::OUString(u"A key has no columns."), xConnection);

    // Primary and unique keys return from here with their column list; a foreign key leaves the
    // switch for the longer clause below.
    switch (getInt(xKey, u"Type"))
    {
    case qdbcx::KeyType::PRIMARY:
        return u"PRIMARY KEY " + columnList(aColumns, aQuote, u"Name", xConnection);
    case qdbcx::KeyType::UNIQUE:
        return u"UNIQUE " + columnList(aColumns, aQuote, u"Name", xConnection);
    case qdbcx::KeyType::FOREIGN:
        break;
    default:
        throwGenericSQLException(rtl::OUString(u"The key type is not known."), xConnection);
    }

    const rtl::OUString aReferenced = getString(xKey, u"ReferencedTable");
    if (aReferenced.isEmpty())
        throwGenericSQLException(rtl::OUString(u"A foreign key names no referenced table."),
                                 xConnection);
    rtl::OUString aCatalog, aSchema, aTable;
    // The property holds the whole name in one string, so it is taken apart before quoting; quoted
    // in one piece, its separators would become part of a single identifier. It is split by the
    // rule for data manipulation and composed again by the one for table definitions, the same
    // rule that names the table being created.
    qualifiedNameComponents(xMeta, aReferenced, aCatalog, aSchema, aTable,
                            EComposeRule::eInDataManipulation);
    rtl::OUString aClause = u"FOREIGN KEY " + columnList(aColumns, aQuote, u"Name", xConnection) +
                            u" REFERENCES " +
                            composeTableName(xMeta, aCatalog, aSchema, aTable, true,
                                             EComposeRule::eInTableDefinitions) +
                            u" " + columnList(aColumns, aQuote, u"RelatedColumn", xConnection);
    const rtl::OUString aDelete = ruleText(getInt(xKey, u"DeleteRule", qdbc::KeyRule::NO_ACTION));
    if (!aDelete.isEmpty())
        aClause += u" ON DELETE " + aDelete;
    const rtl::OUString aUpdate = ruleText(getInt(xKey, u"UpdateRule", qdbc::KeyRule::NO_ACTION));
    if (!aUpdate.isEmpty())
        aClause += u" ON UPDATE " + aUpdate;
    return aClause;
}

// The comma before each clause lets the result follow a column list directly, and without keys the
// result is empty and leaves no stray comma. It therefore fits only after at least one column,
// which the CREATE TABLE builder ensures by throwing on a table with none.
rtl::OUString createStandardKeyStatement(const orv::Reference<beans::XPropertySet>& xDescriptor,
                                         const orv::Reference<qdbc::XConnection>& xConnection)
{
    orv::Reference<qdbcx::XKeysSupplier> xSupplier(xDescriptor, orv::QUERY);
    if (!xSupplier.is())
        return rtl::OUString();
    rtl::OUString aKeys;
    bool bPrimary = false;
    for (const orv::Reference<beans::XPropertySet>& xKey : elements(xSupplier->getKeys()))
    {
        if (getInt(xKey, u"Type") == qdbcx::KeyType::PRIMARY)
        {
            if (bPrimary)
                throwGenericSQLException(rtl::OUString(u"A table can have only one primary key."),
                                         xConnection);
            bPrimary = true;
        }
        aKeys += u"," + createStandardKeyClause(xKey, xConnection);
    }
    return aKeys;
}

// For a table "t" with one required INTEGER column "id" and a primary key on it, the column list
// is "id" INTEGER NOT NULL and the key text is ,PRIMARY KEY ("id"), which join inside one pair of
// brackets. An error in a column or key throws before any text is returned, so the caller never
// gets half a statement.
rtl::OUString createSqlCreateTableStatement(const orv::Reference<beans::XPropertySet>& xDescriptor,
                                            const orv::Reference<qdbc::XConnection>& xConnection,
                                            const rtl::OUString& rCreatePattern)
{
    const orv::Reference<qdbc::XDatabaseMetaData> xMeta =
        xConnection.is() ? xConnection->getMetaData() : orv::Reference<qdbc::XDatabaseMetaData>();
    const std::vector<orv::Reference<beans::XPropertySet>> aColumns = columnsOf(xDescriptor);
    if (aColumns.empty())
        throwGenericSQLException(rtl::OUString(u"The table has no columns."), xConnection);

    rtl::OUString aColumnList;
    for (const orv::Reference<beans::XPropertySet>& xColumn : aColumns)
    {
        if (!aColumnList.isEmpty())
            aColumnList += u",";
        aColumnList += createStandardColumnPart(xColumn, xConnection, rCreatePattern);
    }
    return u"CREATE TABLE " +
           composeTableName(xMeta, xDescriptor, EComposeRule::eInTableDefinitions, false, false,
                            true) +
           u" (" + aColumnList + createStandardKeyStatement(xDescriptor, xConnection) + u")";
}

// xConnection must not be null, unlike in the builders above. If it yields no statement, the
// function returns without running rSQL.
void executeStatement(const orv::Reference<qdbc::XConnection>& xConnection,
                      const rtl::OUString& rSQL)
{
    orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
    if (!xStatement.is())
        return;
    // It stands before execute() so that the statement is disposed also when the execution throws.
    StatementDisposer aDisposer{xStatement};
    xStatement->execute(rSQL);
}

} // namespace dbtools
