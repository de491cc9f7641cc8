// The query design and its statement: statements read into the design and made again from it,
// both run by sqlite3 on the same SQLite file and their rows compared; the design the reading
// gives, the statements made from designs put together by hand, the statements the design
// cannot show, and the field record's stored form.
#include <querydesign/querydesign.hxx>

#include "dbfrontoffice.hxx"
#include "querysqlcases.hxx"
#include "odbctest.hxx"
#include "runcommand.hxx"

#include <dataaccess/datasource.hxx>
#include <dbcommon/sqlparse.hxx>

#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>

namespace
{

namespace beans = com::tav::quor::beans;
namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
using querysqlcases::ROUND_TRIPS;
using querysqlcases::RoundTrip;
using querysqlcases::SCHEMA;
using quortest::ou;
using quortest::utf8;
using rtl::OUString;

constexpr char SQLITE[] = "/usr/bin/sqlite3";
constexpr char SQLITE_DRIVER[] = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

// The fields, joins and tables of a design in one line, for comparing with what is expected.
std::string describe(const dared::OQueryDesign& rDesign)
{
    std::string s;
    for (const auto& [aName, pWindow] : rDesign.aTables)
        s += "T:" + utf8(aName) + "=" + utf8(pWindow->composedName()) + " ";
    for (const dared::TQueryConnectionData& p : rDesign.aConnections)
    {
        s += "J" + std::to_string(sal_Int32(p->joinType())) + (p->isNatural() ? "n" : "") + ":" +
             utf8(p->referencingTableData()->windowName()) + ">" +
             utf8(p->referencedTableData()->windowName());
        for (const dared::OConnectionLineDataRef& l : p->lineDataList())
            s += "," + utf8(l->sourceFieldName()) + "=" + utf8(l->destinationFieldName());
        s += " ";
    }
    for (const dared::OTableFieldDescRef& f : rDesign.aFields)
    {
        s += "F:" + utf8(f->getAlias()) + "." + utf8(f->getField());
        if (!f->getFunction().isEmpty())
            s += "@" + utf8(f->getFunction());
        if (f->getFunctionType())
            s += "#" + std::to_string(f->getFunctionType());
        if (!f->getFieldAlias().isEmpty())
            s += "~" + utf8(f->getFieldAlias());
        if (!f->isVisible())
            s += "-";
        if (f->isGroupBy())
            s += "G";
        if (f->getOrderDir() != dared::EOrderDir::None)
            s += f->getOrderDir() == dared::EOrderDir::Asc ? "^" : "v";
        for (size_t i = 0; i < f->getCriteria().size(); ++i)
            if (!f->getCriterion(sal_uInt16(i)).isEmpty())
                s += "[" + std::to_string(i) + ":" + utf8(f->getCriterion(sal_uInt16(i))) + "]";
        s += " ";
    }
    if (rDesign.bDistinct)
        s += "DISTINCT";
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

class QuerySqlTest : public quortest::DatabaseOfficeTest
{
protected:
    static void SetUpTestSuite()
    {
        startOffice("querysql", DATAACCESS_DEFAULTS_QCD, {u"libodbcdrv.so"});
        if (!s_xContext.is())
            return;
        s_sDb = s_pDir->file("shop.db");
        std::string aOut;
        s_sSetupError = quortest::run({SQLITE, s_sDb}, &aOut, SCHEMA) == 0
                            ? std::string()
                            : "install sqlite3: " + aOut;
        if (!std::filesystem::exists(SQLITE_DRIVER))
            s_sSetupError = "the SQLite ODBC driver is not installed (install libsqliteodbc)";
        odbctest::OdbcConfig aConfig;
        aConfig.addDriver("SQLite3", SQLITE_DRIVER);
        aConfig.addSource("Shop", "SQLite3", {{"Database", s_sDb}});
        aConfig.writeForProcess();
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_xContext.is());
        ASSERT_EQ(s_sSetupError, "");
        connect({});
    }
    void TearDown() override
    {
        if (m_xConnection.is())
            m_xConnection->close();
    }

    void connect(const std::vector<beans::PropertyValue>& rInfo)
    {
        if (m_xConnection.is())
            m_xConnection->close();
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = u"qdbc:odbc:Shop";
        aSettings.Info = rInfo;
        m_xSource = new dataaccess::ODataSource(s_xContext, aSettings);
        m_xConnection = m_xSource->getConnection(OUString(), OUString());
        ASSERT_TRUE(m_xConnection.is());
        m_aContext.xConnection = m_xConnection;
        m_aContext.pParser = &m_aParser;
    }

    /** The statement read into a fresh design; the result of the reading. */
    dared::DesignResult read(const std::string& rSql, dared::OQueryDesign& rDesign)
    {
        return dared::readStatement(m_aContext, rDesign, ou(rSql));
    }

    /** sqlite3's rows of the statement, one line each; sorted unless the order is asked. */
    static std::string rowsBySqlite(const std::string& rSql, bool bOrdered)
    {
        std::string aOut, aErr;
        EXPECT_EQ(quortest::run({SQLITE, "-bail", s_sDb, rSql}, &aOut, std::string(), &aErr), 0)
            << rSql << ": " << aErr;
        if (bOrdered)
            return aOut;
        std::vector<std::string> aLines;
        std::istringstream aIn(aOut);
        for (std::string s; std::getline(aIn, s);)
            aLines.push_back(s);
        std::sort(aLines.begin(), aLines.end());
        std::string aSorted;
        for (const std::string& s : aLines)
            aSorted += s + "\n";
        return aSorted;
    }

    /** The number of rows the statement gives through the office's own connection. */
    int rowsByConnection(const OUString& rSql)
    {
        const orv::Reference<qdbc::XResultSet> xRows =
            m_xConnection->createStatement()->executeQuery(rSql);
        int n = 0;
        while (xRows->next())
            ++n;
        return n;
    }

    static inline std::string s_sDb;
    static inline std::string s_sSetupError;
    connectivity::OSQLParser m_aParser;
    rtl::Reference<dataaccess::ODataSource> m_xSource;
    orv::Reference<qdbc::XConnection> m_xConnection;
    dared::QueryDesignContext m_aContext;
};

} // namespace

// Each statement goes into the design and out again: the two give the same rows in sqlite3, the
// office's own connection runs the made statement, and reading it again makes it unchanged.
TEST_F(QuerySqlTest, StatementsComeBackFromTheDesignWithTheSameRows)
{
    for (const RoundTrip& rCase : ROUND_TRIPS)
    {
        SCOPED_TRACE(rCase.pSql);
        dared::OQueryDesign aDesign;
        ASSERT_EQ(read(rCase.pSql, aDesign), dared::DesignResult::Ok);
        if (*rCase.pDesign)
        {
            EXPECT_EQ(describe(aDesign), rCase.pDesign);
        }
        const OUString aMade = dared::composeStatement(m_aContext, aDesign);
        ASSERT_FALSE(aMade.isEmpty());
        const bool bOrdered = std::string(rCase.pSql).find("ORDER BY") != std::string::npos;
        EXPECT_EQ(rowsBySqlite(utf8(aMade), bOrdered), rowsBySqlite(rCase.pSql, bOrdered))
            << utf8(aMade);
        // Statements with parameters are run by sqlite3 alone (it binds NULL to each).
        const std::string aRows = rowsBySqlite(rCase.pSql, false);
        if (std::string(rCase.pSql).find_first_of("?:") == std::string::npos)
        {
            EXPECT_EQ(rowsByConnection(aMade), int(std::count(aRows.begin(), aRows.end(), '\n')))
                << utf8(aMade);
        }
        dared::OQueryDesign aAgain;
        ASSERT_EQ(read(utf8(aMade), aAgain), dared::DesignResult::Ok) << utf8(aMade);
        EXPECT_EQ(utf8(dared::composeStatement(m_aContext, aAgain)), utf8(aMade));
    }
}

// Designs put together as a user does in the grid and the table view, and the statements the
// design makes of them.
TEST_F(QuerySqlTest, DesignsMadeByHandGiveTheirStatements)
{
    dared::OQueryDesign aDesign;
    const dared::TTableWindowData pCust = aDesign.addTable(m_xConnection, u"cust", u"cust");
    ASSERT_TRUE(pCust);
    auto field = [&](const char16_t* pAlias, const char16_t* pName)
    {
        dared::OTableFieldDescRef p = new dared::OTableFieldDesc(u"", pName);
        p->setAlias(pAlias);
        p->setTableWindow(aDesign.aTables[pAlias]);
        aDesign.addField(p, 0xFFFF, true);
        return p;
    };
    // One table, one field: no prefixes.
    field(u"cust", u"*");
    EXPECT_EQ(utf8(dared::composeStatement(m_aContext, aDesign)), "SELECT * FROM \"cust\"");
    // "*" beside another field: every field takes its table's name.
    const dared::OTableFieldDescRef pName = field(u"cust", u"name");
    EXPECT_EQ(utf8(dared::composeStatement(m_aContext, aDesign)),
              "SELECT \"cust\".*, \"cust\".\"name\" FROM \"cust\"");
    // Three rows of criteria are three alternatives; a criterion on "*" is refused once.
    aDesign.aFields[0]->setCriterion(0, u"5");
    pName->setCriterion(0, u"'Ann'");
    pName->setCriterion(1, u"LIKE 'B%'");
    pName->setCriterion(2, u"(> 'D' OR (= 'Cid'))");
    EXPECT_EQ(utf8(dared::composeStatement(m_aContext, aDesign)),
              "SELECT \"cust\".*, \"cust\".\"name\" FROM \"cust\" WHERE ((\"name\" = 'Ann') OR "
              "(\"name\" LIKE 'B%') OR ((\"name\" > 'D' OR \"name\" = 'Cid')))");
    EXPECT_EQ(m_aContext.aShownBoxes, std::vector<sal_uInt16>{dared::STR_QRY_CRITERIA_ON_ASTERISK});

    // A second table joined left: the join in FROM, written as the outer join escape only when
    // the data source asks for it.
    dared::OQueryDesign aJoined;
    ASSERT_TRUE(aJoined.addTable(m_xConnection, u"cust", u"c"));
    ASSERT_TRUE(aJoined.addTable(m_xConnection, u"orders", u"o"));
    auto pJoin = std::make_shared<dared::OQueryTableConnectionData>(aJoined.aTables[u"c"],
                                                                    aJoined.aTables[u"o"]);
    pJoin->setJoinType(dared::EJoinType::LeftOuter);
    pJoin->addLine(u"id", u"cid");
    aJoined.aConnections.push_back(pJoin);
    dared::OTableFieldDescRef pWho = new dared::OTableFieldDesc(u"cust", u"name");
    pWho->setAlias(u"c");
    pWho->setFieldAlias(u"who");
    pWho->setOrderDir(dared::EOrderDir::Desc);
    aJoined.addField(pWho, 0xFFFF, true);
    dared::OTableFieldDescRef pSum = new dared::OTableFieldDesc(u"orders", u"amount");
    pSum->setAlias(u"o");
    pSum->setFunction(u"SUM");
    pSum->setFunctionType(dared::FKT_AGGREGATE);
    pSum->setCriterion(0, u">= 50");
    aJoined.addField(pSum, 0xFFFF, true);
    pWho->setGroupBy(true);
    const std::string aLeft = utf8(dared::composeStatement(m_aContext, aJoined));
    EXPECT_EQ(aLeft, "SELECT \"c\".\"name\" AS \"who\", SUM(\"o\".\"amount\") FROM \"cust\" \"c\" "
                     "LEFT OUTER JOIN \"orders\" \"o\" ON \"c\".\"id\" = \"o\".\"cid\" GROUP BY "
                     "\"c\".\"name\" HAVING ((SUM(\"o\".\"amount\") >= 50)) ORDER BY \"who\" DESC");
    EXPECT_EQ(rowsBySqlite(aLeft, true), "Cid|125\nAnn|125\n");
    connect({quortest::arg(u"EnableOuterJoinEscape", orv::Any(true))});
    const std::string aEscaped = utf8(dared::composeStatement(m_aContext, aJoined));
    EXPECT_NE(aEscaped.find("FROM { OJ \"cust\" \"c\" LEFT OUTER JOIN \"orders\" \"o\" ON "
                            "\"c\".\"id\" = \"o\".\"cid\" }"),
              std::string::npos)
        << aEscaped;
    EXPECT_EQ(rowsByConnection(ou(aEscaped)), 2);

    // A field placed but not shown, without criteria, is not in the statement: it is kept
    // aside and comes back, hidden, when the statement is read into the design again.
    dared::OTableFieldDescRef pItem = new dared::OTableFieldDesc(u"orders", u"item");
    pItem->setAlias(u"o");
    aJoined.addField(pItem, 0xFFFF, false);
    const OUString aWithout = dared::composeStatement(m_aContext, aJoined);
    EXPECT_EQ(utf8(aWithout).find("item"), std::string::npos) << utf8(aWithout);
    ASSERT_EQ(aJoined.aLeftover.size(), 1u);
    ASSERT_EQ(read(utf8(aWithout), aJoined), dared::DesignResult::Ok);
    EXPECT_EQ(describe(aJoined), "T:c=cust T:o=orders J1:c>o,id=cid F:c.name~whoGv "
                                 "F:o.amount@SUM#2[0:>= 50] F:o.item-");
    EXPECT_TRUE(aJoined.aLeftover.empty());
}

// Statements put together from pieces by a fixed sequence of choices: each that the design
// takes comes back with the statement's rows, or, when sqlite3 refuses the statement, is at
// least made again without harm.
TEST_F(QuerySqlTest, StatementsOfRandomPiecesKeepTheirRows)
{
    int nRead = 0;
    for (const std::string& aSql : querysqlcases::randomStatements(58, 300))
    {
        SCOPED_TRACE(aSql);
        dared::OQueryDesign aDesign;
        if (read(aSql, aDesign) != dared::DesignResult::Ok)
            continue;
        ++nRead;
        const OUString aMade = dared::composeStatement(m_aContext, aDesign);
        ASSERT_FALSE(aMade.isEmpty());
        const bool bOrdered = aSql.find("ORDER BY") != std::string::npos;
        EXPECT_EQ(rowsBySqlite(utf8(aMade), bOrdered), rowsBySqlite(aSql, bOrdered)) << utf8(aMade);
    }
    // Most of them are designs: the NOT and some OR brackets are not.
    EXPECT_GT(nRead, 150);
}

// Merging a statement's sorting and criteria into fields that stand in the grid already.
TEST_F(QuerySqlTest, SortKeysAndCriteriaMergeIntoTheFieldsInTheirOrder)
{
    dared::OQueryDesign aDesign;
    ASSERT_TRUE(aDesign.addTable(m_xConnection, u"cust", u"cust"));
    auto field = [](const char16_t* pName)
    {
        dared::OTableFieldDescRef p = new dared::OTableFieldDesc(u"cust", pName);
        p->setAlias(u"cust");
        return p;
    };
    aDesign.addField(field(u"name"), 0xFFFF, true);
    aDesign.addField(field(u"city"), 0xFFFF, true);
    // Sorted by city, then by name: name stands left of city, so a second name sorts.
    EXPECT_TRUE(aDesign.mergeSortOrder(m_xConnection, field(u"city"), dared::EOrderDir::Asc));
    EXPECT_TRUE(aDesign.mergeSortOrder(m_xConnection, field(u"name"), dared::EOrderDir::Desc));
    // Two criteria on one line are ORed into one cell; on the next line the cell is free.
    EXPECT_TRUE(aDesign.mergeCriterion(m_xConnection, field(u"city"), u"'Oslo'", 0, true));
    EXPECT_TRUE(aDesign.mergeCriterion(m_xConnection, field(u"city"), u"'Rome'", 0, true));
    EXPECT_TRUE(aDesign.mergeCriterion(m_xConnection, field(u"city"), u"'Lima'", 1, false));
    EXPECT_EQ(describe(aDesign), "T:cust=cust F:cust.name F:cust.city^[0:('Oslo' OR "
                                 "'Rome')][1:'Lima'] F:cust.name-v");
    const OUString aMade = dared::composeStatement(m_aContext, aDesign);
    EXPECT_EQ(rowsBySqlite(utf8(aMade), true), "Eve|Lima\nCid|Oslo\nAnn|Oslo\nBob|Rome\n")
        << utf8(aMade);
    // Without a connection nothing is merged.
    EXPECT_TRUE(aDesign.mergeGroupBy({}, field(u"id")));
    EXPECT_EQ(aDesign.aFields.size(), 3u);
}

struct Refused
{
    const char* pSql;
    dared::DesignResult eResult;
    std::vector<sal_uInt16> aMessages;
};

// Statements the design cannot show are refused with a result and a message naming why.
TEST_F(QuerySqlTest, StatementsTheDesignCannotShowAreRefusedWithTheirMessage)
{
    using R = dared::DesignResult;
    const Refused CASES[] = {
        {"SELECT name FROM cust UNION SELECT city FROM city", R::NotASelect, {19400}},
        {"DELETE FROM cust WHERE id = 1", R::NotASelect, {19400}},
        {"SELECT c.name FROM cust c LEFT JOIN orders o ON c.id = o.cid OR c.id = 1",
         R::JoinNotRepresentable,
         {19406}},
        {"SELECT c.name FROM cust c LEFT JOIN orders o ON o.amount = 5",
         R::JoinNotRepresentable,
         {19402}},
        {"SELECT c.name FROM cust c JOIN orders o USING (id)", R::JoinNotRepresentable, {19406}},
        {"SELECT name FROM cust WHERE name || 'x' LIKE 'A%'", R::LikeWithoutColumn, {19403}},
        {"SELECT name FROM cust WHERE nothere = 1", R::ColumnUnknown, {19401}},
        {"SELECT name FROM cust WHERE NOT EXISTS (SELECT * FROM orders)", R::TooComplex, {19382}},
        {"SELECT name FROM (SELECT * FROM cust) s", R::TooComplex, {19382}},
        {"SELECT name FROM nosuchtable", R::TooComplex, {19382}},
        {"SELECT * FROM cust, cust", R::TooComplex, {19382}},
        {"SELECT name FROM cust WHERE", R::TooComplex, {19408}},
        {"SELECT name FROM cust c WHERE id = 1 OR EXISTS (SELECT * FROM orders o WHERE o.cid = "
         "c.id)",
         R::TooComplex,
         {19382}},
    };
    for (const Refused& rCase : CASES)
    {
        SCOPED_TRACE(rCase.pSql);
        dared::OQueryDesign aDesign;
        EXPECT_EQ(read(rCase.pSql, aDesign), rCase.eResult);
        std::vector<sal_uInt16> aIds;
        for (const dared::DesignMessage& r : m_aContext.aPendingErrors)
            aIds.push_back(r.nId);
        EXPECT_EQ(aIds, rCase.aMessages);
    }
    // A grid of two columns takes no third field.
    dared::OQueryDesign aNarrow;
    aNarrow.nMaxFields = 2;
    EXPECT_EQ(read("SELECT id, name, city FROM cust", aNarrow), R::TooManyFields);
    EXPECT_EQ(aNarrow.aFields.size(), 2u);
    ASSERT_EQ(m_aContext.aPendingErrors.size(), 1u);
    EXPECT_EQ(m_aContext.aPendingErrors[0].nId, dared::STR_QRY_TOO_MANY_COLUMNS);
    // The name a message is about.
    dared::OQueryDesign aDesign;
    read("SELECT name FROM cust WHERE nothere = 1", aDesign);
    ASSERT_FALSE(m_aContext.aPendingErrors.empty());
    EXPECT_EQ(utf8(m_aContext.aPendingErrors[0].aName), "nothere");
    EXPECT_EQ(utf8(dared::designMessageText(m_aContext.aPendingErrors[0])),
              "The column \"nothere\" is not a column of any table of the query.");
    // With escape processing off nothing of the statement is read.
    m_aContext.bEscapeProcessing = false;
    EXPECT_EQ(read("SELECT * FROM cust", aDesign), R::NativeMode);
    ASSERT_EQ(m_aContext.aPendingErrors.size(), 1u);
    EXPECT_EQ(m_aContext.aPendingErrors[0].nId, 19409);
}

// Conditions that would grow into too many criteria rows, and nesting as deep as the parser
// takes, are refused or read without running out of stack.
TEST_F(QuerySqlTest, HostileConditionsAreRefusedOrReadWithoutHarm)
{
    std::string aWide = "SELECT name FROM cust WHERE (id = 1 OR city = 'a')";
    for (int i = 0; i < 12; ++i)
        aWide += " AND (id = " + std::to_string(i) + " OR name = 'n" + std::to_string(i) + "')";
    dared::OQueryDesign aDesign;
    EXPECT_EQ(read(aWide, aDesign), dared::DesignResult::TooComplex);
    ASSERT_EQ(m_aContext.aPendingErrors.size(), 1u);
    EXPECT_EQ(m_aContext.aPendingErrors[0].nId, dared::STR_QRY_TOO_COMPLEX);

    std::string aDeep = "SELECT name FROM cust WHERE ";
    for (int i = 0; i < 40; ++i)
        aDeep += "(";
    aDeep += "id = 2";
    for (int i = 0; i < 40; ++i)
        aDeep += ")";
    dared::OQueryDesign aNested;
    ASSERT_EQ(read(aDeep, aNested), dared::DesignResult::Ok);
    const OUString aMade = dared::composeStatement(m_aContext, aNested);
    EXPECT_EQ(rowsBySqlite(utf8(aMade), false), "Bob\n");
}

// The field record: empty as made, its criteria lines, and its stored form read back.
TEST(QueryFieldDesc, KeepsItsValuesThroughItsStoredForm)
{
    dared::OTableFieldDescRef p = new dared::OTableFieldDesc;
    EXPECT_EQ(p->getDataType(), 1000);
    EXPECT_EQ(p->getColumnId(), 0xFFFF);
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(p->isEmpty());
    p->setCriterion(3, u"> 1");
    EXPECT_EQ(p->getCriteria(), (std::vector<OUString>{u"", u"", u"", u"> 1"}));
    EXPECT_EQ(utf8(p->getCriterion(7)), "");
    EXPECT_FALSE(p->isEmpty());
    p->setCriterion(3, u"");
    EXPECT_TRUE(p->isEmpty());

    dared::OTableFieldDesc aField(u"orders", u"amount");
    aField.setAlias(u"o");
    aField.setFieldAlias(u"total");
    aField.setFunction(u"SUM");
    aField.setDataType(4);
    aField.setFunctionType(dared::FKT_AGGREGATE | dared::FKT_NUMERIC);
    aField.setFieldType(dared::EFieldType::PrimaryKey);
    aField.setOrderDir(dared::EOrderDir::Desc);
    aField.setColWidth(120);
    aField.setGroupBy(true);
    aField.setVisible(true);
    aField.setCriterion(0, u"> 5");
    beans::PropertyValue aStored;
    aField.save(aStored);
    orv::Sequence<beans::PropertyValue> aValues;
    ASSERT_TRUE(aStored.Value >>= aValues);
    std::string aNames;
    for (const beans::PropertyValue& r : aValues)
        aNames += utf8(r.Name) + " ";
    EXPECT_EQ(aNames, "AliasName TableName FieldName FieldAlias FunctionName DataType "
                      "FunctionType FieldType OrderDir ColWidth GroupBy Visible ");

    dared::OTableFieldDesc aRead;
    aRead.setCriterion(1, u"kept");
    aRead.load(aStored);
    EXPECT_EQ(utf8(aRead.getAlias()) + utf8(aRead.getTable()) + utf8(aRead.getField()) +
                  utf8(aRead.getFieldAlias()) + utf8(aRead.getFunction()),
              "oordersamounttotalSUM");
    EXPECT_EQ(aRead.getDataType(), 4);
    EXPECT_EQ(aRead.getFunctionType(), 10);
    EXPECT_TRUE(aRead.isAggregateFunction() && aRead.isNumeric() && !aRead.isOtherFunction());
    EXPECT_EQ(aRead.getFieldType(), dared::EFieldType::PrimaryKey);
    EXPECT_EQ(aRead.getOrderDir(), dared::EOrderDir::Desc);
    EXPECT_EQ(aRead.getColWidth(), 120);
    EXPECT_TRUE(aRead.isGroupBy() && aRead.isVisible());
    EXPECT_EQ(aRead.getCriteria(), (std::vector<OUString>{u"", u"kept"}));

    // A sequence without "Visible", with a name of its own and a narrower integer.
    beans::PropertyValue aPartial;
    aPartial.Value <<= orv::Sequence<beans::PropertyValue>{
        quortest::arg(u"ColWidth", orv::Any(sal_Int16(33))),
        quortest::arg(u"Unknown", orv::Any(OUString(u"x"))),
        quortest::arg(u"DataType", orv::Any(OUString(u"not a number")))};
    aRead.load(aPartial);
    EXPECT_EQ(aRead.getColWidth(), 33);
    EXPECT_EQ(aRead.getDataType(), 4);
    EXPECT_TRUE(aRead.isVisible());
}

// The fields' part of a stored query layout: the non-empty fields by their grid positions, the
// splitter and the hidden rows, read back.
TEST(QueryDesignLayout, StoresTheFieldsByTheirPositions)
{
    dared::OTableFields aFields{new dared::OTableFieldDesc(u"cust", u"name"),
                                new dared::OTableFieldDesc,
                                new dared::OTableFieldDesc(u"cust", u"id")};
    aFields[2]->setColWidth(77);
    dared::DesignLayout aLayout;
    aLayout.nSplitterPosition = 140;
    std::vector<beans::PropertyValue> aStored{quortest::arg(u"Tables", orv::Any())};
    aLayout.append(aFields, aStored);
    std::string aNames;
    for (const beans::PropertyValue& r : aStored)
        aNames += utf8(r.Name) + " ";
    EXPECT_EQ(aNames, "Tables Fields SplitterPosition VisibleRows ");
    orv::Sequence<beans::PropertyValue> aStoredFields;
    ASSERT_TRUE(aStored[1].Value >>= aStoredFields);
    ASSERT_EQ(aStoredFields.getLength(), 2);
    EXPECT_EQ(utf8(aStoredFields[0].Name) + " " + utf8(aStoredFields[1].Name), "Field1 Field3");

    dared::DesignLayout aRead;
    aRead.read(orv::Sequence<beans::PropertyValue>(aStored.data(), sal_Int32(aStored.size())));
    EXPECT_EQ(aRead.nSplitterPosition, 140);
    EXPECT_EQ(aRead.nInvisibleRows, 0x400);
    EXPECT_EQ(aRead.storedColumnWidth(1), 77);
    EXPECT_EQ(aRead.storedColumnWidth(0), 0);
    EXPECT_EQ(aRead.storedColumnWidth(2), 0);
}
