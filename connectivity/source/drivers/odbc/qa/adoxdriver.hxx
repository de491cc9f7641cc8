// The ADO driver's catalog over ADOX: the keys and indexes of tables compared with the ODBC
// driver's metadata, indexes, keys, users and groups made and dropped through it and read
// back with the server's own client.
#pragma once

#include "adocompare.hxx"

#include <com/tav/quor/qdbcx/KeyType.hxx>
#include <com/tav/quor/qdbcx/Privilege.hxx>
#include <com/tav/quor/qdbcx/PrivilegeObject.hxx>
#include <com/tav/quor/qdbcx/XAuthorizable.hxx>
#include <com/tav/quor/qdbcx/XGroupsSupplier.hxx>
#include <com/tav/quor/qdbcx/XUser.hxx>
#include <com/tav/quor/util/XRefreshable.hxx>

#include <sstream>

namespace odbctest::adoxdriver
{

namespace qdbcxapi = com::tav::quor::qdbcx;
namespace container = com::tav::quor::container;
namespace util = com::tav::quor::util;
using adocheck::elementEndingIn;
using adocheck::sorted;

inline orv::Reference<qdbcxapi::XTablesSupplier>
catalogOf(Office& rOffice, const orv::Reference<qdbc::XConnection>& xAdo)
{
    orv::Reference<qdbc::XDriverAccess> xAccess(rOffice.m_xManager, orv::QUERY_THROW);
    orv::Reference<qdbcxapi::XDataDefinitionSupplier> xDefinitions(
        xAccess->getDriverByURL(u"qdbc:ado:x"), orv::QUERY_THROW);
    return xDefinitions->getDataDefinitionByConnection(xAdo);
}

template <class T> T property(const orv::Reference<beans::XPropertySet>& x, const char16_t* p)
{
    T a{};
    x->getPropertyValue(p) >>= a;
    return a;
}

inline orv::Reference<beans::XPropertySet> element(const orv::Reference<container::XIndexAccess>& x,
                                                   sal_Int32 i)
{
    orv::Reference<beans::XPropertySet> xElement;
    x->getByIndex(i) >>= xElement;
    return xElement;
}

inline orv::Reference<beans::XPropertySet> table(const orv::Reference<qdbcxapi::XTablesSupplier>& x,
                                                 const char16_t* pName)
{
    orv::Reference<container::XNameAccess> xTables = x->getTables();
    rtl::OUString aName = elementEndingIn(xTables, pName);
    EXPECT_FALSE(aName.isEmpty()) << utf8(rtl::OUString(pName));
    orv::Reference<beans::XPropertySet> xTable;
    if (!aName.isEmpty())
        xTables->getByName(aName) >>= xTable;
    return xTable;
}

/** "column" or "column>related" of each column of a key or index, in order, "," joined;
    bOrder: each index column with "|A" or "|D" as it sorts. */
inline std::string columnsOf(const orv::Reference<beans::XPropertySet>& xElement, bool bKey,
                             bool bOrder = false)
{
    orv::Reference<container::XIndexAccess> xColumns(
        orv::Reference<qdbcxapi::XColumnsSupplier>(xElement, orv::QUERY_THROW)->getColumns(),
        orv::QUERY_THROW);
    std::string a;
    for (sal_Int32 i = 0; i < xColumns->getCount(); ++i)
    {
        orv::Reference<beans::XPropertySet> xColumn = element(xColumns, i);
        a += (a.empty() ? "" : ",") + utf8(property<rtl::OUString>(xColumn, u"Name"));
        const rtl::OUString aRelated =
            bKey ? property<rtl::OUString>(xColumn, u"RelatedColumn") : rtl::OUString();
        if (!aRelated.isEmpty())
            a += ">" + utf8(aRelated);
        if (bOrder)
            a += property<bool>(xColumn, u"IsAscending") ? "|A" : "|D";
    }
    return a;
}

/** The keys (type|referenced table|columns|update rule|delete rule) and indexes
    (name|non-unique|column, a line per column) of the tables are the ODBC driver's metadata.
    ADO's rules know no RESTRICT: a RESTRICT of the metadata reads as NO ACTION. */
inline void keysAndIndexesAgree(const orv::Reference<qdbcxapi::XTablesSupplier>& xCatalog,
                                const orv::Reference<qdbc::XConnection>& xOdbc,
                                const std::vector<const char16_t*>& rTables)
{
    namespace KeyType = com::tav::quor::qdbcx::KeyType;
    orv::Reference<qdbc::XDatabaseMetaData> xMeta = xOdbc->getMetaData();
    for (const char16_t* pTable : rTables)
    {
        SCOPED_TRACE(utf8(rtl::OUString(pTable)));
        orv::Reference<beans::XPropertySet> xTable = table(xCatalog, pTable);
        ASSERT_TRUE(xTable.is());
        orv::Reference<container::XIndexAccess> xKeys =
            orv::Reference<qdbcxapi::XKeysSupplier>(xTable, orv::QUERY_THROW)->getKeys();
        std::vector<std::string> aKeys;
        for (sal_Int32 i = 0; i < xKeys->getCount(); ++i)
        {
            orv::Reference<beans::XPropertySet> xKey = element(xKeys, i);
            aKeys.push_back(std::to_string(property<sal_Int32>(xKey, u"Type")) + "|" +
                            utf8(property<rtl::OUString>(xKey, u"ReferencedTable")) + "|" +
                            columnsOf(xKey, true) + "|" +
                            std::to_string(property<sal_Int32>(xKey, u"UpdateRule")) + "|" +
                            std::to_string(property<sal_Int32>(xKey, u"DeleteRule")));
        }
        std::vector<std::string> aExpected;
        std::string aPrimary;
        for (const std::string& r :
             adocheck::cells(xMeta->getPrimaryKeys(orv::Any(), rtl::OUString(), pTable), {4}))
            aPrimary += (aPrimary.empty() ? "" : ",") + r;
        if (!aPrimary.empty())
            aExpected.push_back(std::to_string(KeyType::PRIMARY) + "||" + aPrimary + "|3|3");
        // PKTABLE_NAME, FKCOLUMN_NAME, PKCOLUMN_NAME, UPDATE_RULE, DELETE_RULE: one column keys.
        for (const std::string& r : adocheck::cells(
                 xMeta->getImportedKeys(orv::Any(), rtl::OUString(), pTable), {3, 8, 4, 10, 11}))
        {
            std::vector<std::string> f;
            std::istringstream in(r);
            for (std::string s; std::getline(in, s, '|');)
                f.push_back(s);
            ASSERT_EQ(f.size(), 5u) << r;
            for (std::size_t i : {3, 4})
                if (f[i] == "1") // RESTRICT
                    f[i] = "3";
            aExpected.push_back(std::to_string(KeyType::FOREIGN) + "|" + f[0] + "|" + f[1] + ">" +
                                f[2] + "|" + f[3] + "|" + f[4]);
        }
        EXPECT_EQ(sorted(aKeys), sorted(aExpected));

        orv::Reference<container::XNameAccess> xIndexes =
            orv::Reference<qdbcxapi::XIndexesSupplier>(xTable, orv::QUERY_THROW)->getIndexes();
        std::vector<std::string> aIndexes;
        for (const rtl::OUString& rName : xIndexes->getElementNames())
        {
            orv::Reference<beans::XPropertySet> xIndex;
            xIndexes->getByName(rName) >>= xIndex;
            std::string aColumns = columnsOf(xIndex, false, true) + ",";
            for (std::size_t n = 0, m; (m = aColumns.find(',', n)) != std::string::npos; n = m + 1)
                aIndexes.push_back(utf8(rName) + "|" +
                                   (property<bool>(xIndex, u"IsUnique") ? "0" : "1") + "|" +
                                   aColumns.substr(n, m - n));
        }
        EXPECT_FALSE(aIndexes.empty());
        // ASC_OR_DESC: "D" sorts down, anything else (also none) up.
        std::vector<std::string> aOdbcIndexes;
        for (std::string r :
             adocheck::cells(xMeta->getIndexInfo(orv::Any(), rtl::OUString(), pTable, false, false),
                             {6, 4, 9, 10}))
            aOdbcIndexes.push_back(r.substr(0, r.rfind('|')) +
                                   (r.substr(r.rfind('|')) == "|D" ? "|D" : "|A"));
        EXPECT_EQ(sorted(aIndexes), sorted(aOdbcIndexes));
    }
}

/** A unique index over one column in descending order, made through the catalog of "people";
    "nativeIndex" answers the server's own description of it ("" once it is gone); read again
    by the catalog, the indexes are the ODBC driver's. */
inline void indexRoundTrip(const orv::Reference<qdbcxapi::XTablesSupplier>& xCatalog,
                           const orv::Reference<qdbc::XConnection>& xOdbc,
                           const std::function<std::string()>& nativeIndex,
                           const std::string& rExpected)
{
    orv::Reference<beans::XPropertySet> xTable = table(xCatalog, u"people");
    ASSERT_TRUE(xTable.is());
    orv::Reference<container::XNameAccess> xIndexes =
        orv::Reference<qdbcxapi::XIndexesSupplier>(xTable, orv::QUERY_THROW)->getIndexes();
    orv::Reference<beans::XPropertySet> xIndex =
        orv::Reference<qdbcxapi::XDataDescriptorFactory>(xIndexes, orv::QUERY_THROW)
            ->createDataDescriptor();
    xIndex->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"adox_age_desc")));
    xIndex->setPropertyValue(u"IsUnique", orv::Any(true));
    orv::Reference<container::XNameAccess> xColumns =
        orv::Reference<qdbcxapi::XColumnsSupplier>(xIndex, orv::QUERY_THROW)->getColumns();
    orv::Reference<beans::XPropertySet> xColumn =
        orv::Reference<qdbcxapi::XDataDescriptorFactory>(xColumns, orv::QUERY_THROW)
            ->createDataDescriptor();
    xColumn->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"age")));
    xColumn->setPropertyValue(u"IsAscending", orv::Any(false));
    orv::Reference<qdbcxapi::XAppend>(xColumns, orv::QUERY_THROW)->appendByDescriptor(xColumn);
    orv::Reference<qdbcxapi::XAppend>(xIndexes, orv::QUERY_THROW)->appendByDescriptor(xIndex);
    EXPECT_EQ(nativeIndex(), rExpected);
    ASSERT_TRUE(xIndexes->hasByName(u"adox_age_desc"));
    orv::Reference<beans::XPropertySet> xMade;
    xIndexes->getByName(u"adox_age_desc") >>= xMade;
    EXPECT_TRUE(property<bool>(xMade, u"IsUnique"));
    EXPECT_EQ(columnsOf(xMade, false), "age");
    orv::Reference<util::XRefreshable>(xIndexes, orv::QUERY_THROW)->refresh();
    ASSERT_TRUE(xIndexes->hasByName(u"adox_age_desc"));
    keysAndIndexesAgree(xCatalog, xOdbc, {u"people"});
    // An index over a column the table lacks is the server's to refuse; the refusal reaches
    // the caller and leaves no name behind.
    xIndex->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"adox_bad")));
    xColumn->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"nosuchcolumn")));
    orv::Reference<qdbcxapi::XDrop>(xColumns, orv::QUERY_THROW)->dropByName(u"age");
    orv::Reference<qdbcxapi::XAppend>(xColumns, orv::QUERY_THROW)->appendByDescriptor(xColumn);
    EXPECT_THROW(
        orv::Reference<qdbcxapi::XAppend>(xIndexes, orv::QUERY_THROW)->appendByDescriptor(xIndex),
        qdbc::SQLException);
    EXPECT_FALSE(xIndexes->hasByName(u"adox_bad"));
    orv::Reference<qdbcxapi::XDrop>(xIndexes, orv::QUERY_THROW)->dropByName(u"adox_age_desc");
    EXPECT_FALSE(xIndexes->hasByName(u"adox_age_desc"));
    EXPECT_EQ(nativeIndex(), "");
}

/** A key descriptor of "table": type, name, referenced table, delete rule, its columns. */
inline orv::Reference<beans::XPropertySet>
keyDescriptor(const orv::Reference<container::XIndexAccess>& xKeys, sal_Int32 nType,
              const char16_t* pName, const char16_t* pReferenced, sal_Int32 nDeleteRule,
              const std::vector<std::pair<const char16_t*, const char16_t*>>& rColumns)
{
    orv::Reference<beans::XPropertySet> xKey =
        orv::Reference<qdbcxapi::XDataDescriptorFactory>(xKeys, orv::QUERY_THROW)
            ->createDataDescriptor();
    xKey->setPropertyValue(u"Type", orv::Any(nType));
    xKey->setPropertyValue(u"Name", orv::Any(rtl::OUString(pName)));
    xKey->setPropertyValue(u"ReferencedTable", orv::Any(rtl::OUString(pReferenced)));
    xKey->setPropertyValue(u"DeleteRule", orv::Any(nDeleteRule));
    xKey->setPropertyValue(u"UpdateRule", orv::Any(sal_Int32(3))); // NO_ACTION
    orv::Reference<container::XNameAccess> xColumns =
        orv::Reference<qdbcxapi::XColumnsSupplier>(xKey, orv::QUERY_THROW)->getColumns();
    for (const auto& [pColumn, pRelated] : rColumns)
    {
        orv::Reference<beans::XPropertySet> xColumn =
            orv::Reference<qdbcxapi::XDataDescriptorFactory>(xColumns, orv::QUERY_THROW)
                ->createDataDescriptor();
        xColumn->setPropertyValue(u"Name", orv::Any(rtl::OUString(pColumn)));
        xColumn->setPropertyValue(u"RelatedColumn", orv::Any(rtl::OUString(pRelated)));
        orv::Reference<qdbcxapi::XAppend>(xColumns, orv::QUERY_THROW)->appendByDescriptor(xColumn);
    }
    return xKey;
}

/** On "adoxtrips (tid INTEGER NOT NULL, who INTEGER)": a primary key the server names and a
    foreign key to people(pid) with ON DELETE SET NULL, made through the catalog, then dropped;
    "nativeKeys" answers the server's own list of the table's constraints. */
inline void keysRoundTrip(const orv::Reference<qdbcxapi::XTablesSupplier>& xCatalog,
                          const std::function<std::string()>& nativeKeys,
                          const std::string& rExpected, const std::string& rPrimaryName)
{
    namespace KeyType = com::tav::quor::qdbcx::KeyType;
    orv::Reference<beans::XPropertySet> xTable = table(xCatalog, u"adoxtrips");
    ASSERT_TRUE(xTable.is());
    orv::Reference<container::XIndexAccess> xKeys =
        orv::Reference<qdbcxapi::XKeysSupplier>(xTable, orv::QUERY_THROW)->getKeys();
    EXPECT_EQ(xKeys->getCount(), 0);
    orv::Reference<qdbcxapi::XAppend> xAppend(xKeys, orv::QUERY_THROW);
    xAppend->appendByDescriptor(
        keyDescriptor(xKeys, KeyType::PRIMARY, u"", u"", 3, {{u"tid", u""}}));
    xAppend->appendByDescriptor(keyDescriptor(xKeys, KeyType::FOREIGN, u"adox_trips_who", u"people",
                                              2, {{u"who", u"pid"}}));
    EXPECT_EQ(nativeKeys(), rExpected);
    std::vector<std::string> aKeys;
    for (sal_Int32 i = 0; i < xKeys->getCount(); ++i)
    {
        orv::Reference<beans::XPropertySet> xKey = element(xKeys, i);
        aKeys.push_back(utf8(property<rtl::OUString>(xKey, u"Name")) + "|" +
                        std::to_string(property<sal_Int32>(xKey, u"Type")) + "|" +
                        columnsOf(xKey, true) + "|" +
                        std::to_string(property<sal_Int32>(xKey, u"DeleteRule")));
    }
    EXPECT_EQ(sorted(aKeys), sorted({rPrimaryName + "|1|tid|3", "adox_trips_who|3|who>pid|2"}));
    orv::Reference<qdbcxapi::XDrop> xDrop(xKeys, orv::QUERY_THROW);
    while (xKeys->getCount() > 0)
        xDrop->dropByIndex(xKeys->getCount() - 1);
    EXPECT_EQ(nativeKeys(), "");
}

/** What the server's own client tells of users and groups. */
struct Principals
{
    std::function<std::string()> users;  // the users' names, a line each, sorted
    std::function<std::string()> groups; // the groups' names, a line each, sorted
    std::function<std::string(const std::string&)> membersOf;   // a group's users, sorted
    std::function<std::string(const std::string&)> tableRights; // a principal's rights on people
    // Whether the server lets the user in with the password (its client, a query it runs).
    std::function<bool(const std::string&, const std::string&)> logsIn;
    // Make and drop the user "adox_taken" with the server's client.
    std::function<void()> takeName, freeName;
};

/** Every message of an exception's chain. */
inline std::string chainText(const qdbc::SQLException& e)
{
    std::string a = message(e);
    qdbc::SQLException aNext;
    for (orv::Any x = e.NextException; x >>= aNext; x = aNext.NextException)
        a += "\n" + message(aNext);
    return a;
}

inline std::string lines(const std::vector<std::string>& rNames)
{
    std::string a;
    for (const std::string& r : sorted(rNames))
        a += r + "\n";
    return a;
}

inline std::vector<std::string> names(const orv::Reference<container::XNameAccess>& x)
{
    return adocheck::elementNames(x);
}

/** A user and a group made through the catalog (names and password holding quotes,
    backslashes and semicolons), the user put in the group, rights granted and revoked, the
    password changed, both dropped: each step read back with the server's client. */
inline void usersAndGroupsWork(const orv::Reference<qdbcxapi::XTablesSupplier>& xCatalog,
                               const Principals& rServer)
{
    namespace Privilege = com::tav::quor::qdbcx::Privilege;
    namespace PrivilegeObject = com::tav::quor::qdbcx::PrivilegeObject;
    orv::Reference<container::XNameAccess> xUsers =
        orv::Reference<qdbcxapi::XUsersSupplier>(xCatalog, orv::QUERY_THROW)->getUsers();
    orv::Reference<container::XNameAccess> xGroups =
        orv::Reference<qdbcxapi::XGroupsSupplier>(xCatalog, orv::QUERY_THROW)->getGroups();
    EXPECT_EQ(lines(names(xUsers)), rServer.users());
    EXPECT_EQ(lines(names(xGroups)), rServer.groups());

    const std::string aUser = "adox\"o'user", aGroup = "adox`group";
    const std::string aPassword = "pa'ss\\w\"rd;{x}", aNewPassword = "n\\e'w";
    orv::Reference<beans::XPropertySet> xUser =
        orv::Reference<qdbcxapi::XDataDescriptorFactory>(xUsers, orv::QUERY_THROW)
            ->createDataDescriptor();
    xUser->setPropertyValue(u"Name", orv::Any(ou(aUser)));
    xUser->setPropertyValue(u"Password", orv::Any(ou(aPassword)));
    orv::Reference<qdbcxapi::XAppend>(xUsers, orv::QUERY_THROW)->appendByDescriptor(xUser);
    EXPECT_TRUE(xUsers->hasByName(ou(aUser)));
    EXPECT_NE(rServer.users().find(aUser + "\n"), std::string::npos) << rServer.users();
    EXPECT_TRUE(rServer.logsIn(aUser, aPassword));
    // A user the server made after the catalog read its users: the server refuses the name,
    // the refusal reaches the caller, and no message shows the password.
    rServer.takeName();
    xUser->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"adox_taken")));
    try
    {
        orv::Reference<qdbcxapi::XAppend>(xUsers, orv::QUERY_THROW)->appendByDescriptor(xUser);
        ADD_FAILURE() << "a second user of one name was accepted";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ(chainText(e).find(aPassword), std::string::npos) << chainText(e);
    }
    EXPECT_FALSE(xUsers->hasByName(u"adox_taken"));
    rServer.freeName();

    orv::Reference<beans::XPropertySet> xGroup =
        orv::Reference<qdbcxapi::XDataDescriptorFactory>(xGroups, orv::QUERY_THROW)
            ->createDataDescriptor();
    xGroup->setPropertyValue(u"Name", orv::Any(ou(aGroup)));
    orv::Reference<qdbcxapi::XAppend>(xGroups, orv::QUERY_THROW)->appendByDescriptor(xGroup);
    EXPECT_NE(rServer.groups().find(aGroup + "\n"), std::string::npos) << rServer.groups();

    // The user joins the group through its groups; the group's users then hold it.
    orv::Reference<qdbcxapi::XUser> xMade;
    xUsers->getByName(ou(aUser)) >>= xMade;
    ASSERT_TRUE(xMade.is());
    orv::Reference<container::XNameAccess> xUserGroups =
        orv::Reference<qdbcxapi::XGroupsSupplier>(xMade, orv::QUERY_THROW)->getGroups();
    EXPECT_FALSE(xUserGroups->hasElements());
    orv::Reference<beans::XPropertySet> xJoin =
        orv::Reference<qdbcxapi::XDataDescriptorFactory>(xUserGroups, orv::QUERY_THROW)
            ->createDataDescriptor();
    xJoin->setPropertyValue(u"Name", orv::Any(ou(aGroup)));
    orv::Reference<qdbcxapi::XAppend>(xUserGroups, orv::QUERY_THROW)->appendByDescriptor(xJoin);
    EXPECT_NE(rServer.membersOf(aGroup).find(aUser + "\n"), std::string::npos)
        << rServer.membersOf(aGroup);
    orv::Reference<qdbcxapi::XUsersSupplier> xMadeGroup;
    xGroups->getByName(ou(aGroup)) >>= xMadeGroup;
    ASSERT_TRUE(xMadeGroup.is());
    EXPECT_EQ(lines(names(xMadeGroup->getUsers())), rServer.membersOf(aGroup));

    // Rights on the table, read back by the server and by the catalog.
    const rtl::OUString aPeople = elementEndingIn(xCatalog->getTables(), u"people");
    xMade->grantPrivileges(aPeople, PrivilegeObject::TABLE, Privilege::SELECT | Privilege::INSERT);
    EXPECT_EQ(rServer.tableRights(aUser), "INSERT\nSELECT\n");
    EXPECT_EQ(xMade->getPrivileges(aPeople, PrivilegeObject::TABLE),
              Privilege::SELECT | Privilege::INSERT);
    EXPECT_EQ(xMade->getGrantablePrivileges(aPeople, PrivilegeObject::TABLE), 0);
    xMade->revokePrivileges(aPeople, PrivilegeObject::TABLE, Privilege::INSERT);
    EXPECT_EQ(rServer.tableRights(aUser), "SELECT\n");
    orv::Reference<qdbcxapi::XAuthorizable> xRights(xMadeGroup, orv::QUERY_THROW);
    xRights->grantPrivileges(aPeople, PrivilegeObject::TABLE, Privilege::UPDATE);
    EXPECT_EQ(rServer.tableRights(aGroup), "UPDATE\n");
    EXPECT_EQ(xRights->getPrivileges(aPeople, PrivilegeObject::TABLE), Privilege::UPDATE);
    xRights->revokePrivileges(aPeople, PrivilegeObject::TABLE, Privilege::UPDATE);
    EXPECT_EQ(rServer.tableRights(aGroup), "");

    xMade->changePassword(ou(aPassword), ou(aNewPassword));
    EXPECT_TRUE(rServer.logsIn(aUser, aNewPassword));
    EXPECT_FALSE(rServer.logsIn(aUser, aPassword));

    orv::Reference<qdbcxapi::XDrop>(xUserGroups, orv::QUERY_THROW)->dropByName(ou(aGroup));
    EXPECT_EQ(rServer.membersOf(aGroup).find(aUser + "\n"), std::string::npos);
    // A user holding rights on a table is dropped with them revoked first on PostgreSQL.
    xMade->revokePrivileges(aPeople, PrivilegeObject::TABLE, Privilege::SELECT);
    orv::Reference<qdbcxapi::XDrop>(xUsers, orv::QUERY_THROW)->dropByName(ou(aUser));
    orv::Reference<qdbcxapi::XDrop>(xGroups, orv::QUERY_THROW)->dropByName(ou(aGroup));
    EXPECT_FALSE(xUsers->hasByName(ou(aUser)));
    EXPECT_EQ(rServer.users().find(aUser + "\n"), std::string::npos);
    EXPECT_EQ(rServer.groups().find(aGroup + "\n"), std::string::npos);
    EXPECT_EQ(lines(names(xUsers)), rServer.users());
    EXPECT_EQ(lines(names(xGroups)), rServer.groups());
}

} // namespace odbctest::adoxdriver
