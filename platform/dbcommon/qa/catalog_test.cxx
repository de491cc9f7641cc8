#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/metaconnection.hxx>
#include <dbcommon/metadataresultset.hxx>
#include <dbcommon/propertymap.hxx>
#include <dbcommon/qdbcx/objects.hxx>
#include <dbcommon/sharedresources.hxx>

#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/qdbcx/XDrop.hxx>

#include <gtest/gtest.h>

using namespace connectivity;
namespace DataType = ::com::tav::quor::qdbc::DataType;

namespace
{

std::string str(const rtl::OUString& s)
{
    return std::string(s.toUtf8().getStr());
}

// A catalog whose tables collection knows a fixed set of names and records what happens.
class TestTables : public qdbcx::OCollection
{
public:
    TestTables(cppo::OWeakObject& rParent, bool bCase, osl::Mutex& rMutex,
               const std::vector<rtl::OUString>& rNames)
        : OCollection(rParent, bCase, rMutex, rNames), m_bCase(bCase)
    {
    }
    std::vector<rtl::OUString> m_aDropped;
    std::vector<rtl::OUString> m_aCreated;

protected:
    void impl_refresh() override { reFill({rtl::OUString(u"fresh")}); }
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override
    {
        m_aCreated.push_back(rName);
        return new qdbcx::OTable(this, m_bCase, rName, rtl::OUString(u"TABLE"));
    }
    orv::Reference<beans::XPropertySet> createDescriptor() override
    {
        return new qdbcx::OTable(this, m_bCase);
    }
    qdbcx::ObjectType appendObject(const rtl::OUString& rName,
                                   const orv::Reference<beans::XPropertySet>&) override
    {
        return createObject(rName);
    }
    void dropObject(sal_Int32, const rtl::OUString& rName) override { m_aDropped.push_back(rName); }

private:
    bool m_bCase;
};

class TestCatalog : public qdbcx::OCatalog
{
public:
    TestCatalog(bool bCase, std::vector<rtl::OUString> aNames)
        : OCatalog(orv::Reference<qdbc::XConnection>()), m_bCase(bCase), m_aNames(std::move(aNames))
    {
    }
    void refreshTables() override
    {
        m_pTables = std::make_unique<TestTables>(*this, m_bCase, m_aMutex, m_aNames);
    }
    void refreshViews() override {}
    void refreshUsers() override {}
    void refreshGroups() override {}
    TestTables* tables() { return static_cast<TestTables*>(m_pTables.get()); }

private:
    bool m_bCase;
    std::vector<rtl::OUString> m_aNames;
};

class RecordingListener : public cppo::WeakImplHelper<container::XContainerListener>
{
public:
    void elementInserted(const container::ContainerEvent& e) override
    {
        m_aLog.push_back("+" + accessor(e));
    }
    void elementRemoved(const container::ContainerEvent& e) override
    {
        m_aLog.push_back("-" + accessor(e));
    }
    void elementReplaced(const container::ContainerEvent&) override {}
    void disposing(const lang::EventObject&) override { m_aLog.push_back("disposing"); }
    std::vector<std::string> m_aLog;

private:
    static std::string accessor(const container::ContainerEvent& e)
    {
        rtl::OUString s;
        e.Accessor >>= s;
        return str(s);
    }
};

std::vector<rtl::OUString> names(std::initializer_list<const char16_t*> a)
{
    std::vector<rtl::OUString> v;
    for (const char16_t* p : a)
        v.emplace_back(p);
    return v;
}

} // namespace

TEST(Collection, NameCaseRules)
{
    struct Case
    {
        bool caseSensitive;
        const char16_t* lookup;
        bool found;
    };
    const Case aCases[] = {
        {false, u"Orders", true}, {false, u"ORDERS", true}, {false, u"orders", true},
        {true, u"Orders", true},  {true, u"ORDERS", false}, {true, u"Order", false},
    };
    for (const Case& c : aCases)
    {
        rtl::Reference<TestCatalog> xCatalog(
            new TestCatalog(c.caseSensitive, names({u"Orders", u"Items"})));
        orv::Reference<container::XNameAccess> xTables = xCatalog->getTables();
        EXPECT_EQ(c.found, xTables->hasByName(c.lookup))
            << str(c.lookup) << " case " << c.caseSensitive;
        if (c.found)
        {
            orv::Reference<beans::XPropertySet> xTable(xTables->getByName(c.lookup), orv::QUERY);
            ASSERT_TRUE(xTable.is());
            rtl::OUString aName;
            xTable->getPropertyValue(u"Name") >>= aName;
            EXPECT_EQ("Orders", str(aName)) << "the stored spelling is kept";
        }
        else
            EXPECT_THROW(xTables->getByName(c.lookup), container::NoSuchElementException);
        xCatalog->dispose();
    }
}

TEST(Collection, ElementsAreCreatedOnceOnFirstAccess)
{
    rtl::Reference<TestCatalog> xCatalog(new TestCatalog(false, names({u"a", u"b"})));
    orv::Reference<container::XIndexAccess> xTables(xCatalog->getTables(), orv::QUERY);
    ASSERT_EQ(2, xTables->getCount());
    EXPECT_TRUE(xCatalog->tables()->m_aCreated.empty());
    orv::Any a1 = xTables->getByIndex(1);
    orv::Any a2 = xTables->getByIndex(1);
    EXPECT_EQ(a1, a2);
    EXPECT_EQ(1u, xCatalog->tables()->m_aCreated.size());
    EXPECT_THROW(xTables->getByIndex(2), lang::IndexOutOfBoundsException);
    EXPECT_THROW(xTables->getByIndex(-1), lang::IndexOutOfBoundsException);

    orv::Reference<container::XEnumerationAccess> xEnumAccess(xTables, orv::QUERY);
    orv::Reference<container::XEnumeration> xEnum = xEnumAccess->createEnumeration();
    int n = 0;
    while (xEnum->hasMoreElements())
    {
        xEnum->nextElement();
        ++n;
    }
    EXPECT_EQ(2, n);
    EXPECT_THROW(xEnum->nextElement(), container::NoSuchElementException);

    orv::Reference<qdbc::XColumnLocate> xLocate(xTables, orv::QUERY);
    EXPECT_EQ(2, xLocate->findColumn(u"B"));
    EXPECT_THROW(xLocate->findColumn(u"zz"), qdbc::SQLException);
    xCatalog->dispose();
}

TEST(Collection, AppendDropAndRename)
{
    rtl::Reference<TestCatalog> xCatalog(new TestCatalog(false, names({u"a"})));
    orv::Reference<container::XNameAccess> xTables = xCatalog->getTables();
    orv::Reference<container::XContainer> xContainer(xTables, orv::QUERY);
    rtl::Reference<RecordingListener> xListener(new RecordingListener);
    xContainer->addContainerListener(xListener.get());

    orv::Reference<qdbcxapi::XDataDescriptorFactory> xFactory(xTables, orv::QUERY);
    orv::Reference<beans::XPropertySet> xDescriptor = xFactory->createDataDescriptor();
    ASSERT_TRUE(xDescriptor.is());
    EXPECT_TRUE(qdbcx::ODescriptor::isNew(xDescriptor));
    xDescriptor->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"new")));

    orv::Reference<qdbcxapi::XAppend> xAppend(xTables, orv::QUERY);
    xAppend->appendByDescriptor(xDescriptor);
    EXPECT_TRUE(xTables->hasByName(u"NEW"));
    EXPECT_THROW(xAppend->appendByDescriptor(xDescriptor), container::ElementExistException);
    xDescriptor->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"A")));
    EXPECT_THROW(xAppend->appendByDescriptor(xDescriptor), container::ElementExistException)
        << "names compare ignoring case";

    // The appended object exists now: its properties are read-only.
    orv::Reference<beans::XPropertySet> xNew(xTables->getByName(u"new"), orv::QUERY);
    EXPECT_FALSE(qdbcx::ODescriptor::isNew(xNew));
    EXPECT_THROW(xNew->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"x"))),
                 beans::PropertyVetoException);

    orv::Reference<qdbcxapi::XRename> xRename(xNew, orv::QUERY);
    ASSERT_TRUE(xRename.is());
    EXPECT_THROW(xRename->rename(u"a"), container::ElementExistException);
    xRename->rename(u"renamed");
    EXPECT_TRUE(xTables->hasByName(u"renamed"));
    EXPECT_FALSE(xTables->hasByName(u"new"));
    EXPECT_EQ("renamed", str(orv::Reference<container::XNamed>(xNew, orv::QUERY)->getName()));

    orv::Reference<qdbcxapi::XDrop> xDrop(xTables, orv::QUERY);
    EXPECT_THROW(xDrop->dropByName(u"missing"), container::NoSuchElementException);
    EXPECT_THROW(xDrop->dropByIndex(5), lang::IndexOutOfBoundsException);
    xDrop->dropByName(u"A");
    EXPECT_EQ(names({u"a"}), xCatalog->tables()->m_aDropped);
    EXPECT_EQ((std::vector<std::string>{"+new", "-a"}), xListener->m_aLog);
    // The dropped object is disposed with its entry; the renamed one stays.
    EXPECT_EQ(1, orv::Reference<container::XIndexAccess>(xTables, orv::QUERY)->getCount());

    orv::Reference<util::XRefreshable> xRefresh(xTables, orv::QUERY);
    xRefresh->refresh();
    EXPECT_EQ(names({u"fresh"}), xCatalog->tables()->getNames());

    xCatalog->dispose();
    EXPECT_EQ("disposing", xListener->m_aLog.back());
    EXPECT_THROW(xCatalog->getTables(), lang::DisposedException);
}

TEST(Descriptors, TableDescriptorCarriesItsColumns)
{
    rtl::Reference<TestCatalog> xCatalog(new TestCatalog(true, {}));
    orv::Reference<qdbcxapi::XDataDescriptorFactory> xFactory(xCatalog->getTables(), orv::QUERY);
    orv::Reference<beans::XPropertySet> xTable = xFactory->createDataDescriptor();
    orv::Reference<qdbcxapi::XColumnsSupplier> xSupplier(xTable, orv::QUERY);
    ASSERT_TRUE(xSupplier.is());
    orv::Reference<qdbcxapi::XAppend> xColumns(xSupplier->getColumns(), orv::QUERY);
    orv::Reference<qdbcxapi::XDataDescriptorFactory> xColumnFactory(xColumns, orv::QUERY);

    struct Col
    {
        const char16_t* name;
        sal_Int32 type;
        sal_Int32 precision;
    };
    const Col aCols[] = {{u"ID", DataType::INTEGER, 10},
                         {u"NAME", DataType::VARCHAR, 40},
                         {u"name", DataType::DATE, 0}};
    for (const Col& c : aCols)
    {
        orv::Reference<beans::XPropertySet> xCol = xColumnFactory->createDataDescriptor();
        xCol->setPropertyValue(u"Name", orv::Any(rtl::OUString(c.name)));
        xCol->setPropertyValue(u"Type", orv::Any(c.type));
        xCol->setPropertyValue(u"Precision", orv::Any(c.precision));
        xColumns->appendByDescriptor(xCol);
        // The collection holds a copy: changing the descriptor afterwards changes nothing.
        xCol->setPropertyValue(u"Precision", orv::Any(sal_Int32(99)));
    }
    orv::Reference<container::XNameAccess> xNames(xColumns, orv::QUERY);
    ASSERT_EQ(3, orv::Reference<container::XIndexAccess>(xNames, orv::QUERY)->getCount())
        << "case-sensitive names";
    orv::Reference<beans::XPropertySet> xName(xNames->getByName(u"NAME"), orv::QUERY);
    sal_Int32 nType = 0, nPrecision = 0;
    xName->getPropertyValue(u"Type") >>= nType;
    xName->getPropertyValue(u"Precision") >>= nPrecision;
    EXPECT_EQ(DataType::VARCHAR, nType);
    EXPECT_EQ(40, nPrecision);

    // A copy of the whole descriptor keeps the columns.
    orv::Reference<beans::XPropertySet> xCopy =
        orv::Reference<qdbcxapi::XDataDescriptorFactory>(xTable, orv::QUERY)
            ->createDataDescriptor();
    orv::Reference<qdbcxapi::XColumnsSupplier> xCopyColumns(xCopy, orv::QUERY);
    EXPECT_EQ(3, orv::Reference<container::XIndexAccess>(xCopyColumns->getColumns(), orv::QUERY)
                     ->getCount());
    xCatalog->dispose();
}

TEST(MetaDataResultSet, RowsColumnsAndCursor)
{
    using R = ODatabaseMetaDataResultSet;
    R::ORows aRows;
    aRows.push_back({R::ORow::value_type(), R::getEmptyValue(), R::getEmptyValue(),
                     R::makeValue(ORowSetValue(rtl::OUString(u"t1"))),
                     R::makeValue(ORowSetValue(rtl::OUString(u"TABLE")))});
    // A short row: the missing columns read as NULL.
    aRows.push_back({R::ORow::value_type(), R::getEmptyValue(), R::getEmptyValue(),
                     R::makeValue(ORowSetValue(rtl::OUString(u"t2")))});
    rtl::Reference<R> xSet(new R(MetaDataResultSetType::eTables, aRows));

    orv::Reference<qdbc::XResultSetMetaData> xMeta = xSet->getMetaData();
    ASSERT_EQ(5, xMeta->getColumnCount());
    const char* aLabels[] = {"TABLE_CAT", "TABLE_SCHEM", "TABLE_NAME", "TABLE_TYPE", "REMARKS"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(aLabels[i], str(xMeta->getColumnLabel(i + 1)));
    EXPECT_THROW(xMeta->getColumnLabel(6), qdbc::SQLException);
    EXPECT_EQ(3, xSet->findColumn(u"table_name"));
    EXPECT_THROW(xSet->findColumn(u"nope"), qdbc::SQLException);

    EXPECT_THROW(xSet->getString(3), qdbc::SQLException) << "before the first row";
    ASSERT_TRUE(xSet->next());
    EXPECT_EQ("t1", str(xSet->getString(3)));
    EXPECT_FALSE(xSet->wasNull());
    EXPECT_TRUE(xSet->getString(1).isEmpty());
    EXPECT_TRUE(xSet->wasNull());
    EXPECT_THROW(xSet->getString(0), qdbc::SQLException);
    EXPECT_THROW(xSet->getString(6), qdbc::SQLException);
    ASSERT_TRUE(xSet->next());
    EXPECT_TRUE(xSet->isLast());
    EXPECT_TRUE(xSet->getString(4).isEmpty());
    EXPECT_TRUE(xSet->wasNull());
    EXPECT_FALSE(xSet->next());
    EXPECT_TRUE(xSet->isAfterLast());
    EXPECT_FALSE(xSet->next());
    EXPECT_TRUE(xSet->absolute(-2));
    EXPECT_EQ(1, xSet->getRow());
    EXPECT_FALSE(xSet->relative(-1));
    EXPECT_TRUE(xSet->isBeforeFirst());

    // The kinds have the standard column counts.
    struct Kind
    {
        MetaDataResultSetType type;
        std::size_t columns;
    };
    const Kind aKinds[] = {
        {MetaDataResultSetType::eTableTypes, 1},   {MetaDataResultSetType::eTablePrivileges, 7},
        {MetaDataResultSetType::eTypeInfo, 18},    {MetaDataResultSetType::eColumns, 18},
        {MetaDataResultSetType::eIndexInfo, 13},   {MetaDataResultSetType::ePrimaryKeys, 6},
        {MetaDataResultSetType::eImportedKeys, 14}};
    for (const Kind& k : aKinds)
        EXPECT_EQ(k.columns, getMetaDataColumns(k.type).size()) << int(k.type);
    EXPECT_EQ("SELECT", str(R::getSelectValue()->getValue().getString()));
    EXPECT_TRUE(R::getEmptyValue()->getValue().isNull());

    xSet->close();
    EXPECT_THROW(xSet->next(), lang::DisposedException);
}

TEST(SharedResources, TextsWithPlaceholders)
{
    SharedResources aResources;
    rtl::OUString aText = aResources.getResourceStringWithSubstitution(
        ResourceId::STR_UNKNOWN_COLUMN_NAME, "$columnname$", u"PRICE");
    EXPECT_NE(-1, aText.indexOf(u"PRICE")) << str(aText);
    EXPECT_EQ(-1, aText.indexOf(u"$")) << str(aText);
    // A placeholder that is not given is dropped.
    rtl::OUString aFile = aResources.getResourceStringWithSubstitution(
        ResourceId::STR_INVALID_DBASE_FILE, "$filename$", u"t.dbf");
    EXPECT_NE(-1, aFile.indexOf(u"t.dbf"));
    EXPECT_EQ(-1, aFile.indexOf(u"$name$")) << str(aFile);
    rtl::OUString aFour = aResources.getResourceStringWithSubstitution(
        ResourceId::STR_INVALID_COLUMN_DECIMAL_VALUE,
        {{"$columnname$", u"C"}, {"$precision$", u"5"}, {"$scale$", u"2"}, {"$value$", u"123456"}});
    EXPECT_EQ(-1, aFour.indexOf(u"$")) << str(aFour);
    EXPECT_NE(-1, aFour.indexOf(u"123456"));
    EXPECT_EQ("[cnr:9999]", str(aResources.getResourceString(9999)));
}

TEST(Dbtools, ExceptionsAndStates)
{
    try
    {
        dbtools::throwFeatureNotImplementedException("XConnection::prepareCall", nullptr);
        FAIL();
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_NE(-1, e.Message.indexOf(u"XConnection::prepareCall"));
        EXPECT_EQ("HYC00", str(e.SQLState));
    }
    try
    {
        dbtools::throwInvalidIndexException(
            nullptr, orv::Any(dbtools::createSQLException(u"inner", u"S1000", nullptr)));
        FAIL();
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ("07009", str(e.SQLState));
        qdbc::SQLException aNext;
        ASSERT_TRUE(e.NextException >>= aNext);
        EXPECT_EQ("inner", str(aNext.Message));
    }
    EXPECT_STREQ("HY010", dbtools::getStandardSQLStateAscii(
                              dbtools::StandardSQLState::FUNCTION_SEQUENCE_ERROR));
    EXPECT_STREQ("",
                 dbtools::getStandardSQLStateAscii(dbtools::StandardSQLState::NO_STANDARD_STATE));
    EXPECT_THROW(checkDisposed(true), lang::DisposedException);
    EXPECT_NO_THROW(checkDisposed(false));

    struct Prop
    {
        sal_Int32 id;
        const char* name;
    };
    const Prop aProps[] = {{1, "QueryTimeOut"},
                           {11, "Name"},
                           {35, "Function"},
                           {37, "RealName"},
                           {40, "IsBookmarkable"},
                           {49, "AutoIncrementCreation"},
                           {50, "Privileges"},
                           {51, "AggregateFunction"},
                           {0, ""},
                           {52, ""}};
    for (const Prop& p : aProps)
        EXPECT_EQ(p.name, str(dbtools::OPropertyMap::getNameByIndex(p.id))) << p.id;

    OCharsetMap aMap;
    auto it = aMap.find(rtl::OUString(u"iso-8859-1"));
    ASSERT_NE(aMap.end(), it);
    EXPECT_EQ(RTL_TEXTENCODING_ISO_8859_1, it->getEncoding());
    EXPECT_EQ(aMap.end(), aMap.find(rtl::OUString(u"no-such-charset")));
    EXPECT_NE(aMap.end(), aMap.find(RTL_TEXTENCODING_UTF8));
}

TEST(Dbtools, NamesQuotingAndUniqueness)
{
    struct Quote
    {
        const char16_t* quote;
        const char16_t* name;
        const char* expected;
    };
    const Quote aQuotes[] = {{u"\"", u"t", "\"t\""},
                             {u"", u"t", "t"},
                             {u"\"", u"a\"b", "\"a\"\"b\""},
                             {u"`", u"x y", "`x y`"}};
    for (const Quote& q : aQuotes)
        EXPECT_EQ(q.expected, str(dbtools::quoteName(q.quote, q.name)));

    struct Name
    {
        const char16_t* name;
        const char16_t* specials;
        bool valid;
        const char* converted;
    };
    const Name aNames[] = {
        {u"Orders", u"", true, "Orders"},
        {u"Order_2", u"", true, "Order_2"},
        {u"Order Items", u"", false, "Order_Items"},
        {u"a-b", u"-", true, "a-b"},
        {u"a-b", u"", false, "a_b"},
        {u"2nd", u"", false, ""},
        {u"_x", u"", false, ""},
        {u"", u"", false, ""},
        {u"\u00e4rger", u"", false, ""},
        {u"B\u00e4r", u"", false, "B_r"},
    };
    for (const Name& n : aNames)
    {
        EXPECT_EQ(n.valid, dbtools::isValidSQLName(n.name, n.specials)) << str(n.name);
        EXPECT_EQ(n.converted, str(dbtools::convertName2SQLName(n.name, n.specials)))
            << str(n.name);
    }

    const std::vector<rtl::OUString> aTaken = names({u"Query", u"Query1", u"Query2"});
    EXPECT_EQ("Query3", str(dbtools::createUniqueName(aTaken, u"Query", true)));
    EXPECT_EQ("Query3", str(dbtools::createUniqueName(aTaken, u"Query", false)));
    EXPECT_EQ("Table", str(dbtools::createUniqueName(aTaken, u"Table", false)));
    EXPECT_EQ("Table1", str(dbtools::createUniqueName(aTaken, u"Table", true)));
}
