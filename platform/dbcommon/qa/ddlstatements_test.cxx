/*
 * Compares the SQL text that dbtools writes for columns, tables and table names with exact
 * strings, and the privilege bits it derives from metadata rows with exact masks. Column tests
 * hand one free-standing column to createStandardColumnPart; table tests build a whole descriptor
 * with tableDescriptor, and one of them also runs the statement and reads the table back. Where
 * cases differ in options or metadata, each gets a new TestConnection, configured before the call
 * under test, so nothing carries over from one case to the next.
 */
#include "catalogtestfixture.hxx"

#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbcx/KeyType.hxx>
#include <com/tav/quor/qdbcx/Privilege.hxx>
#include <dbcommon/tableprivileges.hxx>

#include <gtest/gtest.h>

using namespace dbtest;
namespace DataType = ::com::tav::quor::qdbc::DataType;
namespace KeyType = ::com::tav::quor::qdbcx::KeyType;

namespace
{

beans::PropertyValue setting(const char16_t* pName, const char16_t* pValue)
{
    beans::PropertyValue aValue;
    aValue.Name = pName;
    aValue.Value = orv::Any(rtl::OUString(pValue));
    return aValue;
}

// Makes a column that belongs to no table. Its name is fixed to c, which is why the expected texts
// of the column tests start with a quoted c.
orv::Reference<beans::XPropertySet> column(const char16_t* pTypeName, sal_Int32 nType,
                                           sal_Int32 nPrecision, sal_Int32 nScale,
                                           sal_Int32 nNullable, bool bAutoIncrement)
{
    orv::Reference<beans::XPropertySet> xColumn(new qdbcx::OColumn(true));
    xColumn->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"c")));
    xColumn->setPropertyValue(u"TypeName", orv::Any(rtl::OUString(pTypeName)));
    xColumn->setPropertyValue(u"Type", orv::Any(nType));
    xColumn->setPropertyValue(u"Precision", orv::Any(nPrecision));
    xColumn->setPropertyValue(u"Scale", orv::Any(nScale));
    xColumn->setPropertyValue(u"IsNullable", orv::Any(nNullable));
    xColumn->setPropertyValue(u"IsAutoIncrement", orv::Any(bAutoIncrement));
    return xColumn;
}

// Type information in the style of a database whose create parameters use letters.
const std::vector<TypeInfoEntry> LETTER_TYPES = {
    {"INT", DataType::INTEGER, "[(M)] [UNSIGNED] [ZEROFILL]"},
    {"DECIMAL", DataType::DECIMAL, "[(M[,D])] [ZEROFILL]"},
    {"VARCHAR", DataType::VARCHAR, "(M)"},
};

} // namespace

TEST(CreateStandardColumnPart, WritesTypePrecisionNullabilityAndAutoIncrement)
{
    const sal_Int32 NULLS = ::com::tav::quor::qdbc::ColumnValue::NULLABLE;
    const sal_Int32 NO_NULLS = ::com::tav::quor::qdbc::ColumnValue::NO_NULLS;
    struct Case
    {
        const char16_t* typeName;
        sal_Int32 type, precision, scale, nullable;
        bool autoIncrement;
        // Empty means that the connection gets no AutoIncrementCreation setting at all.
        const char16_t* autoIncrementSetting;
        // Replaces the connection's type information with LETTER_TYPES.
        bool letterTypes;
        const char16_t* pattern;
        const char* expected;
    };
    // An empty type name is looked up by the type number. A size already in the name wins:
    // VARCHAR(20) with precision 40 stays VARCHAR(20). Precision 0 writes no parentheses, and
    // MYTYPE drops its precision 5. An auto-increment column without a setting gets no suffix.
    // "INT auto_increment" is taken apart: the size goes after INT, and the setting's text appears
    // once, after NOT NULL. The last case shows that letter parameters give INT(11) under an empty
    // pattern too.
    const Case aCases[] = {
        {u"VARCHAR", DataType::VARCHAR, 40, 0, NULLS, false, u"", false, u"", "\"c\" VARCHAR(40)"},
        {u"", DataType::VARCHAR, 40, 0, NULLS, false, u"", false, u"", "\"c\" VARCHAR(40)"},
        {u"decimal", DataType::DECIMAL, 10, 2, NO_NULLS, false, u"", false, u"",
         "\"c\" decimal(10,2) NOT NULL"},
        {u"INTEGER", DataType::INTEGER, 10, 0, NULLS, false, u"", false, u"", "\"c\" INTEGER"},
        {u"VARCHAR(20)", DataType::VARCHAR, 40, 0, NULLS, false, u"", false, u"",
         "\"c\" VARCHAR(20)"},
        {u"VARCHAR", DataType::VARCHAR, 0, 0, NULLS, false, u"", false, u"", "\"c\" VARCHAR"},
        {u"MYTYPE", DataType::OTHER, 5, 0, NULLS, false, u"", false, u"", "\"c\" MYTYPE"},
        {u"INTEGER", DataType::INTEGER, 0, 0, NO_NULLS, true, u"IDENTITY", false, u"",
         "\"c\" INTEGER NOT NULL IDENTITY"},
        {u"INTEGER", DataType::INTEGER, 0, 0, NULLS, true, u"", false, u"", "\"c\" INTEGER"},
        {u"INT auto_increment", DataType::INTEGER, 11, 0, NO_NULLS, true, u"auto_increment", true,
         u"(M,D)", "\"c\" INT(11) NOT NULL auto_increment"},
        {u"INT", DataType::INTEGER, 11, 0, NULLS, false, u"", true, u"(M,D)", "\"c\" INT(11)"},
        {u"", DataType::DECIMAL, 12, 3, NULLS, false, u"", true, u"(M,D)", "\"c\" DECIMAL(12,3)"},
        {u"VARCHAR", DataType::VARCHAR, 30, 0, NULLS, false, u"", true, u"(M,D)",
         "\"c\" VARCHAR(30)"},
        {u"INT", DataType::INTEGER, 11, 0, NULLS, false, u"", true, u"", "\"c\" INT(11)"},
    };
    for (const Case& c : aCases)
    {
        TestOptions aOptions;
        // Looks at the first character, so u"" counts as no setting.
        if (*c.autoIncrementSetting)
            aOptions.aSettings.push_back(setting(u"AutoIncrementCreation", c.autoIncrementSetting));
        rtl::Reference<TestConnection> xConnection(new TestConnection(aOptions));
        if (c.letterTypes)
            xConnection->meta().m_aTypeInfo = LETTER_TYPES;
        EXPECT_EQ(c.expected,
                  str(dbtools::createStandardColumnPart(
                      column(c.typeName, c.type, c.precision, c.scale, c.nullable, c.autoIncrement),
                      xConnection.get(), c.pattern)));
    }
}

// A driver reached through ODBC names its create parameters by keyword, not by the letters of
// the catalog's pattern; its columns keep their sizes all the same.
TEST(CreateStandardColumnPart, ReadsOdbcKeywordParametersUnderALetterPattern)
{
    // The create parameters cover a lone keyword, two keywords, a keyword inside a longer phrase
    // ("max length"), a scale without a precision, and a quoted list that holds no parameter at
    // all.
    const std::vector<TypeInfoEntry> aOdbcTypes = {
        {"VARCHAR", DataType::VARCHAR, "length"},
        {"DECIMAL", DataType::DECIMAL, "precision,scale"},
        {"VARBINARY", DataType::VARBINARY, "max length"},
        {"DATETIME", DataType::TIMESTAMP, "scale"},
        {"ENUM", DataType::CHAR, "('value1','value2')"},
    };
    struct Case
    {
        const char16_t* typeName;
        sal_Int32 type, precision, scale;
        const char* expected;
    };
    const Case aCases[] = {
        {u"VARCHAR", DataType::VARCHAR, 40, 0, "\"c\" VARCHAR(40)"},
        {u"DECIMAL", DataType::DECIMAL, 12, 3, "\"c\" DECIMAL(12,3)"},
        {u"VARBINARY", DataType::VARBINARY, 16, 0, "\"c\" VARBINARY(16)"},
        // Neither a size keyword nor a placeholder: the type is written bare.
        {u"DATETIME", DataType::TIMESTAMP, 19, 0, "\"c\" DATETIME"},
        {u"ENUM", DataType::CHAR, 6, 0, "\"c\" ENUM"},
    };
    // One connection serves the whole loop, because the type information is the same for every
    // case.
    rtl::Reference<TestConnection> xConnection(new TestConnection);
    xConnection->meta().m_aTypeInfo = aOdbcTypes;
    for (const Case& c : aCases)
        EXPECT_EQ(c.expected, str(dbtools::createStandardColumnPart(
                                  column(c.typeName, c.type, c.precision, c.scale, 1, false),
                                  xConnection.get(), u"(M,D)")));
}

TEST(CreateStandardColumnPart, RefusesColumnsItCannotWrite)
{
    // The connection keeps its default type information, and both columns below are refused with
    // an SQLException instead of giving partial SQL.
    rtl::Reference<TestConnection> xConnection(new TestConnection);
    // No type name and a type the type information does not know.
    EXPECT_THROW(dbtools::createStandardColumnPart(column(u"", DataType::OTHER, 0, 0, 1, false),
                                                   xConnection.get()),
                 qdbc::SQLException);
    // Starts from a column with a usable type and then empties its name, so that the name is the
    // one thing left to refuse.
    orv::Reference<beans::XPropertySet> xNameless =
        column(u"INTEGER", DataType::INTEGER, 0, 0, 1, false);
    xNameless->setPropertyValue(u"Name", orv::Any(rtl::OUString()));
    EXPECT_THROW(dbtools::createStandardColumnPart(xNameless, xConnection.get()),
                 qdbc::SQLException);
}

namespace
{

// Builds a table descriptor with the columns id and amount and nPrimaryKeys primary keys. One key
// with columns gives a table that can be written; two keys, or bKeyColumns false, give the
// descriptors that must be refused.
orv::Reference<beans::XPropertySet> tableDescriptor(const char16_t* pName, int nPrimaryKeys,
                                                    bool bKeyColumns)
{
    orv::Reference<beans::XPropertySet> xTable(new qdbcx::OTable(nullptr, true));
    xTable->setPropertyValue(u"Name", orv::Any(rtl::OUString(pName)));
    orv::Reference<container::XNameAccess> xColumns = columnsOf(xTable);
    appendColumn(xColumns, u"id", DataType::INTEGER, u"INTEGER", 0, 0, 0);
    // The empty type name makes the statement take DECIMAL from the type information, while id
    // brings its own.
    appendColumn(xColumns, u"amount", DataType::DECIMAL, u"", 9, 2);
    auto xKeys = orv::Reference<qdbcxapi::XKeysSupplier>(xTable, orv::QUERY_THROW)->getKeys();
    for (int i = 0; i < nPrimaryKeys; ++i)
    {
        orv::Reference<beans::XPropertySet> xKey =
            orv::Reference<qdbcxapi::XDataDescriptorFactory>(xKeys, orv::QUERY_THROW)
                ->createDataDescriptor();
        // Numbered names keep two keys apart in the collection. They do not show up in the SQL,
        // which has a bare PRIMARY KEY clause.
        xKey->setPropertyValue(u"Name", orv::Any(rtl::OUString::number(i)));
        xKey->setPropertyValue(u"Type", orv::Any(sal_Int32(KeyType::PRIMARY)));
        // The key has a column collection of its own, filled before the key is appended, since the
        // append hands over the descriptor as it stands.
        if (bKeyColumns)
            appendColumn(columnsOf(xKey), u"id", DataType::INTEGER, u"INTEGER");
        orv::Reference<qdbcxapi::XAppend>(xKeys, orv::QUERY_THROW)->appendByDescriptor(xKey);
    }
    return xTable;
}

} // namespace

TEST(CreateSqlCreateTableStatement, WritesATableTheDatabaseCreates)
{
    struct Case
    {
        bool schemas;
        const char* expected;
    };
    // Both cases describe the same table; with schemas on, only the qualified name differs. "main"
    // is the name sqlite gives its primary database, so that statement can run as well.
    const Case aCases[] = {
        {false, "CREATE TABLE \"pay\" (\"id\" INTEGER NOT NULL,\"amount\" DECIMAL(9,2),PRIMARY KEY "
                "(\"id\"))"},
        {true, "CREATE TABLE \"main\".\"pay\" (\"id\" INTEGER NOT NULL,\"amount\" "
               "DECIMAL(9,2),PRIMARY KEY (\"id\"))"},
    };
    for (const Case& c : aCases)
    {
        TestOptions aOptions;
        aOptions.bSchemas = c.schemas;
        rtl::Reference<TestConnection> xConnection(new TestConnection(aOptions));
        orv::Reference<beans::XPropertySet> xTable = tableDescriptor(u"pay", 1, true);
        if (c.schemas)
            xTable->setPropertyValue(u"SchemaName", orv::Any(rtl::OUString(u"main")));
        const rtl::OUString aSql =
            dbtools::createSqlCreateTableStatement(xTable, xConnection.get());
        EXPECT_EQ(c.expected, str(aSql));
        xConnection->runStatement(aSql);
        // Reading the table back proves that sqlite accepts the text and understands it as meant.
        // Each row is name|type|notnull|pk: id is NOT NULL and first in the primary key (1|1),
        // amount is neither (0|0).
        EXPECT_EQ(
            (std::vector<std::string>{"id|INTEGER|1|1", "amount|DECIMAL(9,2)|0|0"}),
            xConnection->query("SELECT name, type, \"notnull\", pk FROM pragma_table_info('pay')"));
    }
}

// Each descriptor has a name and exactly one defect, so that an exception can be put down to that
// defect.
TEST(CreateSqlCreateTableStatement, RefusesDescriptorsItCannotWrite)
{
    rtl::Reference<TestConnection> xConnection(new TestConnection);
    orv::Reference<beans::XPropertySet> xEmpty(new qdbcx::OTable(nullptr, true));
    xEmpty->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"t")));
    EXPECT_THROW(dbtools::createSqlCreateTableStatement(xEmpty, xConnection.get()),
                 qdbc::SQLException)
        << "no columns";
    // Both keys have their column here, which leaves their number as the reason.
    EXPECT_THROW(
        dbtools::createSqlCreateTableStatement(tableDescriptor(u"t", 2, true), xConnection.get()),
        qdbc::SQLException)
        << "two primary keys";
    EXPECT_THROW(
        dbtools::createSqlCreateTableStatement(tableDescriptor(u"t", 1, false), xConnection.get()),
        qdbc::SQLException)
        << "a key without columns";
}

TEST(ComposeTableName, FromPropertiesWithSuppressedParts)
{
    TestOptions aOptions;
    // Without schemas in use, the cases could not tell a suppressed schema from one that is never
    // written.
    aOptions.bSchemas = true;
    rtl::Reference<TestConnection> xConnection(new TestConnection(aOptions));
    orv::Reference<beans::XPropertySet> xTable(new qdbcx::OTable(nullptr, true));
    xTable->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"t")));
    xTable->setPropertyValue(u"SchemaName", orv::Any(rtl::OUString(u"s")));
    struct Case
    {
        bool suppressSchema, quote;
        const char* expected;
    };
    // Quotes go around each part separately, "s"."t", and a suppressed schema takes its dot with
    // it.
    const Case aCases[] = {
        {false, false, "s.t"},
        {false, true, "\"s\".\"t\""},
        {true, false, "t"},
        {true, true, "\"t\""},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(c.expected,
                  str(dbtools::composeTableName(xConnection->getMetaData(), xTable,
                                                dbtools::EComposeRule::eInDataManipulation, false,
                                                c.suppressSchema, c.quote)));
}

TEST(GetTablePrivileges, GrantsOfTheUserAndPublicOnThatTable)
{
    namespace Privilege = ::com::tav::quor::qdbcx::Privilege;
    // 511 is 2^9 - 1, the lowest nine bits set. It is the result when there are no rows for the
    // table.
    const sal_Int32 ALL = 511;
    using Rows = std::vector<std::vector<std::string>>;
    struct Case
    {
        // Each row holds the table, the grantee and the privilege, in that order.
        Rows rows;
        sal_Int32 expected;
    };
    // No rows at all means every privilege, but rows that grant only to others mean none: {"t",
    // "other", "DELETE"} gives 0. Grants to the user and to PUBLIC count, privilege names match in
    // any case ("insert"), and a name without a bit, such as GRANT, adds nothing.
    const Case aCases[] = {
        {{}, ALL},
        {{{"t", "me", "SELECT"}, {"t", "me", "insert"}}, Privilege::SELECT | Privilege::INSERT},
        {{{"t", "PUBLIC", "UPDATE"}, {"t", "other", "DELETE"}}, Privilege::UPDATE},
        {{{"t", "other", "DELETE"}}, 0},
        {{{"t", "me", "REFERENCES"}, {"t", "me", "DROP"}, {"t", "me", "GRANT"}},
         Privilege::REFERENCE | Privilege::DROP},
        // "t_" is a pattern that also matches "tx"; only rows of the table itself count.
        {{{"tx", "me", "SELECT"}}, ALL},
    };
    for (const Case& c : aCases)
    {
        rtl::Reference<TestConnection> xConnection(new TestConnection);
        xConnection->meta().m_aPrivileges = c.rows;
        // The case about "tx" is recognised by its first row and asks for table "t_"; the others
        // ask for "t". The empty check comes first because the first case has no row to look at.
        const bool bPattern = !c.rows.empty() && c.rows[0][0] == "tx";
        EXPECT_EQ(c.expected, dbtools::getTablePrivileges(
                                  xConnection->getMetaData(), orv::Any(), rtl::OUString(),
                                  bPattern ? rtl::OUString(u"t_") : rtl::OUString(u"t")))
            << c.rows.size();
    }
}
