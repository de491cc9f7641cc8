// The parse-tree iterator against a catalog of two tables.
#include <dbcommon/sqliterator.hxx>
#include <dbcommon/sqlparse.hxx>

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <cppo/implbase.hxx>

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace connectivity;

namespace
{

std::string str(const OUString& s)
{
    return OUStringToOString(s, RTL_TEXTENCODING_UTF8).getStr();
}

class FakeColumn : public cppo::WeakImplHelper<beans::XPropertySet>
{
public:
    FakeColumn(const OUString& rName, sal_Int32 nType, sal_Int32 nPrecision)
    {
        m_aProps[OUString(u"Name")] <<= rName;
        m_aProps[OUString(u"Type")] <<= nType;
        m_aProps[OUString(u"Precision")] <<= nPrecision;
        m_aProps[OUString(u"TypeName")] <<= OUString(u"T");
    }
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        m_aProps[rName] = rValue;
    }
    orv::Any getPropertyValue(const OUString& rName) override
    {
        auto it = m_aProps.find(rName);
        return it == m_aProps.end() ? orv::Any() : it->second;
    }
    void addPropertyChangeListener(const OUString&,
                                   const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void
    removePropertyChangeListener(const OUString&,
                                 const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void addVetoableChangeListener(const OUString&,
                                   const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    void
    removeVetoableChangeListener(const OUString&,
                                 const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }

private:
    std::map<OUString, orv::Any> m_aProps;
};

// A name container that keeps insertion order and also offers index access.
class FakeContainer : public cppo::WeakImplHelper<container::XNameAccess, container::XIndexAccess>
{
public:
    void add(const OUString& rName, const orv::Any& rElement)
    {
        m_aNames.push_back(rName);
        m_aElements.push_back(rElement);
    }
    orv::Any getByName(const OUString& rName) override
    {
        for (size_t i = 0; i < m_aNames.size(); ++i)
            if (m_aNames[i] == rName)
                return m_aElements[i];
        throw container::NoSuchElementException();
    }
    orv::Sequence<OUString> getElementNames() override
    {
        orv::Sequence<OUString> a(sal_Int32(m_aNames.size()));
        for (size_t i = 0; i < m_aNames.size(); ++i)
            a.getArray()[i] = m_aNames[i];
        return a;
    }
    bool hasByName(const OUString& rName) override
    {
        for (const OUString& r : m_aNames)
            if (r == rName)
                return true;
        return false;
    }
    orv::Type getElementType() override { return orv::Type(); }
    bool hasElements() override { return !m_aNames.empty(); }
    sal_Int32 getCount() override { return sal_Int32(m_aNames.size()); }
    orv::Any getByIndex(sal_Int32 n) override
    {
        if (n < 0 || size_t(n) >= m_aElements.size())
            throw container::NoSuchElementException();
        return m_aElements[size_t(n)];
    }

private:
    std::vector<OUString> m_aNames;
    std::vector<orv::Any> m_aElements;
};

class FakeTable : public cppo::WeakImplHelper<qdbcxapi::XColumnsSupplier>
{
public:
    FakeTable(std::initializer_list<std::pair<const char16_t*, sal_Int32>> aColumns)
    {
        m_pColumns = new FakeContainer;
        m_xColumns = static_cast<container::XNameAccess*>(m_pColumns);
        for (const auto& [pName, nType] : aColumns)
        {
            orv::Reference<beans::XPropertySet> xColumn =
                new FakeColumn(OUString(pName), nType, 10);
            m_pColumns->add(OUString(pName), orv::Any(xColumn));
        }
    }
    orv::Reference<container::XNameAccess> getColumns() override { return m_xColumns; }

private:
    FakeContainer* m_pColumns;
    orv::Reference<container::XNameAccess> m_xColumns;
};

struct Catalog
{
    FakeContainer* pTables = new FakeContainer;
    orv::Reference<container::XNameAccess> xTables{static_cast<container::XNameAccess*>(pTables)};
    OSQLParser aParser;

    Catalog()
    {
        orv::Reference<qdbcxapi::XColumnsSupplier> xT =
            new FakeTable({{u"a", 4}, {u"b", 12}, {u"c", 91}});
        orv::Reference<qdbcxapi::XColumnsSupplier> xU = new FakeTable({{u"c", 8}, {u"d", 12}});
        pTables->add(OUString(u"t"), orv::Any(xT));
        pTables->add(OUString(u"u"), orv::Any(xU));
    }

    std::unique_ptr<OSQLParseNode> parse(const char* pSql) const
    {
        OUString aError;
        auto p = aParser.parseTree(aError, OUString::createFromAscii(pSql));
        EXPECT_TRUE(p) << pSql << ": " << str(aError);
        return p;
    }
};

std::string prop(const orv::Reference<beans::XPropertySet>& x, const char16_t* pName)
{
    orv::Any a = x->getPropertyValue(OUString(pName));
    OUString s;
    sal_Int32 n = 0;
    bool b = false;
    if (a >>= s)
        return str(s);
    if (a >>= n)
        return std::to_string(n);
    if (a >>= b)
        return b ? "true" : "false";
    return "?";
}

// "Name/RealName/TableName/Type/Function" of every column.
std::string describe(const rtl::Reference<OSQLColumns>& rColumns)
{
    std::string s;
    for (const auto& x : rColumns->get())
    {
        s += s.empty() ? "" : " ";
        s += prop(x, u"Name") + "/" + prop(x, u"RealName") + "/" + prop(x, u"TableName") + "/" +
             prop(x, u"Type") + "/" + prop(x, u"Function");
    }
    return s;
}

TEST(SqlIterator, StatementKinds)
{
    Catalog c;
    const std::pair<const char*, OSQLStatementType> aCases[] = {
        {"SELECT * FROM t", SQL_STATEMENT_SELECT},
        {"SELECT a FROM t UNION SELECT c FROM u", SQL_STATEMENT_SELECT},
        {"INSERT INTO t (a) VALUES (1)", SQL_STATEMENT_INSERT},
        {"UPDATE t SET a = 1", SQL_STATEMENT_UPDATE},
        {"DELETE FROM t", SQL_STATEMENT_DELETE},
        {"{call p}", SQL_STATEMENT_ODBC_CALL},
        {"CREATE TABLE x (a INTEGER)", SQL_STATEMENT_CREATE_TABLE},
        {"DROP TABLE t", SQL_STATEMENT_UNKNOWN},
    };
    for (const auto& [pSql, eType] : aCases)
    {
        auto pTree = c.parse(pSql);
        OSQLParseTreeIterator aIter(nullptr, c.xTables, c.aParser, pTree.get());
        EXPECT_EQ(aIter.getStatementType(), eType) << pSql;
    }
}

TEST(SqlIterator, TablesAndSelectColumns)
{
    Catalog c;
    struct
    {
        const char* pSql;
        const char* pTables;
        const char* pColumns;
        bool bErrors;
    } const aCases[] = {
        {"SELECT * FROM t", "t", "a/a/t/4/false b/b/t/12/false c/c/t/91/false", false},
        {"SELECT a AS x, t.b, UPPER(b), 'k', 1 + a FROM t", "t",
         "x/a/t/4/false b/b/t/12/false UPPER(b)/UPPER(b)//12/true 'k'/'k'//12/true 1 + a/1 + "
         "a//8/true",
         false},
        {"SELECT y.*, d FROM t y JOIN u ON y.c = u.c", "u y",
         "a/a/t/4/false b/b/t/12/false c/c/t/91/false d/d/u/12/false", false},
        {"SELECT u.c, COUNT(*) AS n FROM u, t", "t u", "c/c/u/8/false n/n//4/true", false},
        {"SELECT * FROM t, nosuch", "t", "a/a/t/4/false b/b/t/12/false c/c/t/91/false", true},
        {"SELECT (a) FROM { OJ t LEFT JOIN u ON t.c = u.c }", "t u", "a/a/t/4/false", false},
        {"INSERT INTO u VALUES (1, 'x')", "u", "", false},
        {"DELETE FROM nosuch", "", "", true},
    };
    for (const auto& k : aCases)
    {
        auto pTree = c.parse(k.pSql);
        OSQLParseTreeIterator aIter(nullptr, c.xTables, c.aParser, pTree.get());
        aIter.traverseAll();
        std::string aTables;
        for (const auto& [rName, xTable] : aIter.getTables())
            aTables += (aTables.empty() ? "" : " ") + str(rName);
        EXPECT_EQ(aTables, k.pTables) << k.pSql;
        EXPECT_EQ(describe(aIter.getSelectColumns()), k.pColumns) << k.pSql;
        EXPECT_EQ(aIter.hasErrors(), k.bErrors) << k.pSql;
        if (k.bErrors)
        {
            EXPECT_NE(str(aIter.getErrors().Message).find("nosuch"), std::string::npos)
                << str(aIter.getErrors().Message);
        }
    }
}

// Servers list their tables with catalog and schema ("db.public.v"); a statement naming the
// table alone finds the one listed table whose name ends so, and none when two do.
TEST(SqlIterator, ATableNamedWithoutItsSchemaIsTheOneListedSo)
{
    Catalog c;
    orv::Reference<qdbcxapi::XColumnsSupplier> xV = new FakeTable({{u"e", 4}});
    c.pTables->add(OUString(u"db.public.v"), orv::Any(xV));
    c.pTables->add(OUString(u"db.one.w"), orv::Any(xV));
    c.pTables->add(OUString(u"db.two.w"), orv::Any(xV));
    const struct
    {
        const char* pSql;
        const char* pTables;
        bool bErrors;
    } aCases[] = {
        {"SELECT e FROM v", "v", false},
        {"SELECT x.e FROM public.v x", "x", false},
        {"SELECT e FROM w", "", true},
        {"SELECT e FROM one.w", "one.w", false},
    };
    for (const auto& k : aCases)
    {
        auto pTree = c.parse(k.pSql);
        OSQLParseTreeIterator aIter(nullptr, c.xTables, c.aParser, pTree.get());
        aIter.traverseAll();
        std::string aTables;
        for (const auto& [rName, xTable] : aIter.getTables())
            aTables += (aTables.empty() ? "" : " ") + str(rName);
        EXPECT_EQ(aTables, k.pTables) << k.pSql;
        EXPECT_EQ(aIter.hasErrors(), k.bErrors) << k.pSql;
    }
}

TEST(SqlIterator, ExpressionsOverSetFunctionsAreAggregates)
{
    Catalog c;
    auto pTree = c.parse("SELECT a, COUNT(*) AS n, SUM(a) + 1, UPPER(b), 2 * MAX(a) AS m FROM t");
    OSQLParseTreeIterator aIter(nullptr, c.xTables, c.aParser, pTree.get());
    aIter.traverseAll();
    std::string s;
    for (const auto& x : aIter.getSelectColumns()->get())
        s += (s.empty() ? "" : " ") + prop(x, u"Name") + "/" + prop(x, u"AggregateFunction");
    EXPECT_EQ(s, "a/false n/true SUM(a) + 1/true UPPER(b)/false m/true");
}

TEST(SqlIterator, ParametersAndClauses)
{
    Catalog c;
    auto pTree = c.parse(
        "SELECT a FROM t WHERE a = ? AND b LIKE :pat OR c BETWEEN ? AND UPPER(?) ORDER BY a DESC");
    OSQLParseTreeIterator aIter(nullptr, c.xTables, c.aParser, pTree.get());
    aIter.traverseAll();
    std::string aNames;
    for (const auto& x : aIter.getParameters()->get())
        aNames += (aNames.empty() ? "" : " ") + prop(x, u"Name");
    EXPECT_EQ(aNames, "a pat c c");
    ASSERT_TRUE(aIter.getWhereTree());
    EXPECT_TRUE(aIter.getWhereTree()->isRule(OSQLParseNode::where_clause));
    ASSERT_TRUE(aIter.getOrderTree());
    EXPECT_TRUE(
        aIter.getOrderTree()->getChild(2)->getChild(0)->getChild(1)->isToken(SQL_TOKEN_DESC));
    EXPECT_FALSE(aIter.getGroupByTree());
    EXPECT_FALSE(aIter.getHavingTree());

    auto pPlain = c.parse("SELECT a FROM t");
    aIter.setParseTree(pPlain.get());
    aIter.traverseAll();
    EXPECT_FALSE(aIter.getWhereTree());
    EXPECT_FALSE(aIter.getOrderTree());
    EXPECT_TRUE(aIter.getParameters()->get().empty());

    auto pUpdate = c.parse("UPDATE t SET b = ? WHERE a = ?");
    aIter.setParseTree(pUpdate.get());
    aIter.traverseAll();
    EXPECT_EQ(aIter.getParameters()->get().size(), 2u);
    ASSERT_TRUE(aIter.getWhereTree());
    EXPECT_EQ(aIter.getParseTree(), pUpdate.get());
}

TEST(SqlIterator, ColumnRangesAndAliases)
{
    Catalog c;
    auto pTree = c.parse("SELECT a, x.b AS bb, s.x.c FROM t x");
    const OSQLParseNode* pSelection = pTree->getChild(2);
    const std::tuple<const char*, const char*, const char*> aExpect[] = {
        {"a", "", ""}, {"b", "x", "bb"}, {"c", "s.x", ""}};
    for (size_t i = 0; i < 3; ++i)
    {
        OUString aName, aRange;
        OSQLParseTreeIterator::getColumnRange(pSelection->getChild(i)->getChild(0), nullptr, aName,
                                              aRange);
        EXPECT_EQ(str(aName), std::get<0>(aExpect[i]));
        EXPECT_EQ(str(aRange), std::get<1>(aExpect[i]));
        EXPECT_EQ(str(OSQLParseTreeIterator::getColumnAlias(pSelection->getChild(i))),
                  std::get<2>(aExpect[i]));
    }
}

TEST(SqlIterator, CreateColumns)
{
    Catalog c;
    auto pTree = c.parse("CREATE TABLE n (id INTEGER NOT NULL, name VARCHAR(20) DEFAULT 'x', "
                         "amount DECIMAL(10, 2), d DATE)");
    OSQLParseTreeIterator aIter(nullptr, c.xTables, c.aParser, pTree.get());
    aIter.traverseAll();
    std::string s;
    for (const auto& x : aIter.getCreateColumns()->get())
        s += (s.empty() ? "" : " ") + prop(x, u"Name") + "/" + prop(x, u"TypeName") + "/" +
             prop(x, u"Type") + "/" + prop(x, u"Precision") + "/" + prop(x, u"Scale") + "/" +
             prop(x, u"IsNullable") + "/" + prop(x, u"DefaultValue");
    EXPECT_EQ(
        s,
        "id/INTEGER/4/0/0/0/ name/VARCHAR/12/20/0/1/'x' amount/DECIMAL/3/10/2/1/ d/DATE/91/0/0/1/");
    EXPECT_FALSE(aIter.hasErrors());
}

} // namespace
