// The users and groups of an Adabas database with their table privileges and passwords.
#include <adabas/AdabasUsers.hxx>

#include <odbc/OTools.hxx>

#include <adabas/AdabasHelpers.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/propertymap.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbcx/Privilege.hxx>
#include <com/tav/quor/qdbcx/PrivilegeObject.hxx>
#include <osl/mutex.hxx>
#include <rtl/ref.hxx>

namespace connectivity::adabas
{

namespace Privilege = com::tav::quor::qdbcx::Privilege;
namespace PrivilegeObject = com::tav::quor::qdbcx::PrivilegeObject;
using dbtools::quoteName;

namespace
{

// One row ties a privilege bit to its two spellings: pText goes into GRANT and REVOKE lists, pCode
// is searched for in the privilege string the server returns. Each pCode must stay three
// characters long, because parsePrivilegeString looks for the grant mark exactly three places
// after a hit.
struct PrivilegeText
{
    sal_Int32 nBit;
    const char16_t* pText;
    const char16_t* pCode;
};

// The order of the GRANT lists and of the codes looked for in a privilege string.
const PrivilegeText s_aPrivileges[] = {
    {Privilege::INSERT, u"INSERT", u"INS"}, {Privilege::DELETE, u"DELETE", u"DEL"},
    {Privilege::UPDATE, u"UPDATE", u"UPD"}, {Privilege::ALTER, u"ALTER", u"ALT"},
    {Privilege::SELECT, u"SELECT", u"SEL"}, {Privilege::REFERENCE, u"REFERENCES", u"REF"}};

/** Column 1 of every row of a query on a new statement. */
std::vector<rtl::OUString> firstColumnOf(OAdabasConnection* pConnection, const rtl::OUString& rSql)
{
    // The names are copied out before anything is disposed, so the returned vector does not depend
    // on the statement or its result.
    std::vector<rtl::OUString> aNames;
    orv::Reference<qdbc::XStatement> xStatement = pConnection->createStatement();
    orv::Reference<qdbc::XResultSet> xResult = xStatement->executeQuery(rSql);
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
    // The result is tested before next(), so a query that hands back no result set yields an empty
    // vector and xRow is not touched.
    while (xResult.is() && xResult->next())
        aNames.push_back(xRow->getString(1));
    // The result goes before the statement that produced it.
    disposeComponent(xResult);
    disposeComponent(xStatement);
    return aNames;
}

rtl::OUString quote(OAdabasConnection* pConnection, const rtl::OUString& rName)
{
    return quoteName(pConnection->getMetaData()->getIdentifierQuoteString(), rName);
}

} // namespace

// Walks the table rather than the bits, so the order is fixed: INSERT|SELECT gives "INSERT,SELECT"
// however the mask was put together. Bits without a table row are dropped, and a mask with no
// known bit gives an empty string, which grantPrivileges and revokePrivileges take as nothing to
// do.
rtl::OUString buildPrivilegeList(sal_Int32 nPrivileges)
{
    rtl::OUString aList;
    for (const PrivilegeText& r : s_aPrivileges)
    {
        if (!(nPrivileges & r.nBit))
            continue;
        if (!aList.isEmpty())
            aList += u",";
        aList += r.pText;
    }
    return aList;
}

// Looks for each code anywhere in the text, so the order of codes does not matter. For "INS+SEL",
// INS is found at 0 and the character at 3 is '+', so INSERT is both held and grantable; SEL is
// found at 4, and 4 + 3 is the length of 7, so SELECT is only held. Both outputs are reset first
// and hold nothing from the caller.
void parsePrivilegeString(const rtl::OUString& rText, sal_Int32& rPrivileges, sal_Int32& rGrantable)
{
    rPrivileges = 0;
    rGrantable = 0;
    for (const PrivilegeText& r : s_aPrivileges)
    {
        const sal_Int32 nPos = rText.indexOf(rtl::OUString(r.pCode));
        if (nPos < 0)
            continue;
        rPrivileges |= r.nBit;
        // The length test keeps the index in range when a code ends the string.
        if (nPos + 3 < rText.getLength() && rText[nPos + 3] == u'+')
            rGrantable |= r.nBit;
    }
}

// ---- users

OUsers::OUsers(cppo::OWeakObject& rParent, osl::Mutex& rMutex,
               const std::vector<rtl::OUString>& rNames, OAdabasConnection* pConnection,
               qdbcx::IRefreshableUsers* pRefresher)
    : OCollection(rParent, true, rMutex, rNames, false, true), m_pConnection(pConnection),
      m_pRefresher(pRefresher)
{
}

// The collection does not query by itself. Its owner, the catalog or a group, runs the query for
// its own scope and puts the names back through reFill, so one class serves both all users and the
// members of one group.
void OUsers::impl_refresh()
{
    m_pRefresher->refreshUsers();
}

qdbcx::ObjectType OUsers::createObject(const rtl::OUString& rName)
{
    return new OAdabasUser(m_pConnection, rName);
}

// A new user needs a password, so the descriptor is the variant that registers that property;
// appendObject reads it back from there.
orv::Reference<beans::XPropertySet> OUsers::createDescriptor()
{
    return new OUserExtend(m_pConnection);
}

qdbcx::ObjectType OUsers::appendObject(const rtl::OUString& rName,
                                       const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    const rtl::OUString aUpper = rName.toAsciiUpperCase();
    // The descriptor is given the same upper-case name that the CREATE USER statement below uses.
    xDescriptor->setPropertyValue(dbtools::OPropertyMap::getNameByIndex(dbtools::PROPERTY_ID_NAME),
                                  orv::Any(aUpper));
    rtl::OUString aPassword;
    xDescriptor->getPropertyValue(
        dbtools::OPropertyMap::getNameByIndex(dbtools::PROPERTY_ID_PASSWORD)) >>= aPassword;
    // The server upper-cases a plain password, and connects send it upper-cased: the quoted
    // form keeps that while no password can add to the statement.
    executeOnNewStatement(m_pConnection, u"CREATE USER " + quote(m_pConnection, aUpper) +
                                             u" PASSWORD " +
                                             quote(m_pConnection, aPassword.toAsciiUpperCase()) +
                                             u" RESOURCE NOT EXCLUSIVE");
    return createObject(rName);
}

// Refuses to drop a user whose USERMODE is DBA. That takes a query first; when it finds no row the
// user does not count as a DBA, and DROP USER goes to the server, which decides.
void OUsers::dropObject(sal_Int32, const rtl::OUString& rName)
{
    {
        // The inner block ends the lookup before the drop: its statement and result are disposed
        // and their references released by the time DROP USER runs on a statement of its own.
        orv::Reference<qdbc::XStatement> xStatement = m_pConnection->createStatement();
        orv::Reference<qdbc::XResultSet> xResult = xStatement->executeQuery(
            u"SELECT USERMODE,USERNAME FROM DOMAIN.USERS WHERE USERNAME = " + quoteLiteral(rName));
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
        // The mode is read into a plain bool here because the row is gone after the disposals
        // below, and the exception must come after them so that it leaves no open cursor.
        const bool bDba = xResult.is() && xResult->next() && xRow->getString(1) == u"DBA";
        disposeComponent(xResult);
        disposeComponent(xStatement);
        if (bDba)
            m_pConnection->throwGenericSQLException(1709, self());
    }
    executeOnNewStatement(m_pConnection, u"DROP USER " + quote(m_pConnection, rName));
}

// ---- groups

OGroups::OGroups(cppo::OWeakObject& rParent, osl::Mutex& rMutex,
                 const std::vector<rtl::OUString>& rNames, OAdabasConnection* pConnection,
                 qdbcx::IRefreshableGroups* pRefresher)
    : OCollection(rParent, true, rMutex, rNames, false, true), m_pConnection(pConnection),
      m_pRefresher(pRefresher)
{
}

// As with the users, the owner does the work: the catalog lists every group, while a user lists
// just the groups it belongs to.
void OGroups::impl_refresh()
{
    m_pRefresher->refreshGroups();
}

// Costs a query: the named constructor of OAdabasGroup reads the group's members at once.
qdbcx::ObjectType OGroups::createObject(const rtl::OUString& rName)
{
    return new OAdabasGroup(m_pConnection, rName);
}

orv::Reference<beans::XPropertySet> OGroups::createDescriptor()
{
    return new OAdabasGroup(m_pConnection);
}

// The name is sent in the case it was given, unlike that of a new user, and the descriptor is not
// consulted since a group has no further properties to pass on.
qdbcx::ObjectType OGroups::appendObject(const rtl::OUString& rName,
                                        const orv::Reference<beans::XPropertySet>&)
{
    executeOnNewStatement(m_pConnection, u"CREATE USERGROUP " + quote(m_pConnection, rName));
    return createObject(rName);
}

void OGroups::dropObject(sal_Int32, const rtl::OUString& rName)
{
    executeOnNewStatement(m_pConnection, u"DROP USERGROUP " + quote(m_pConnection, rName));
}

// ---- user

OAdabasUser::OAdabasUser(OAdabasConnection* pConnection)
    : qdbcx::OUser(true), m_pConnection(pConnection)
{
}

// Runs no query of its own; the user's groups are read when refreshGroups is called.
OAdabasUser::OAdabasUser(OAdabasConnection* pConnection, const rtl::OUString& rName)
    : qdbcx::OUser(rName, true), m_pConnection(pConnection)
{
}

// Reads the groups of this one user from DOMAIN.USERS, where a membership is a row carrying both
// names. Null and blank group names are filtered out, so a user outside any group gets an empty
// collection and not one unnamed entry.
void OAdabasUser::refreshGroups()
{
    // Without a connection there is nothing to ask, and an existing collection is left as it is.
    if (!m_pConnection)
        return;
    std::vector<rtl::OUString> aNames = firstColumnOf(
        m_pConnection, u"SELECT DISTINCT GROUPNAME FROM DOMAIN.USERS WHERE GROUPNAME IS NOT NULL "
                       u"AND GROUPNAME <> ' ' AND USERNAME = " +
                           quoteLiteral(m_Name));
    // An existing collection is refilled in place and not replaced, so whoever already holds it
    // sees the new names. The first call creates it with this object as parent, sharing its mutex
    // and acting as its refresher.
    if (m_pGroups)
        m_pGroups->reFill(aNames);
    else
        m_pGroups = std::make_unique<OGroups>(*this, m_aMutex, aNames, m_pConnection, this);
}

// Fetches held and grantable rights together, since one PRIVILEGES string carries both. It takes
// no lock and makes no disposed check; both callers do that before they call, and a new caller has
// to do the same.
void OAdabasUser::readTablePrivileges(const rtl::OUString& rObjName, sal_Int32& rPrivileges,
                                      sal_Int32& rGrantable)
{
    // Zeroed before the query, so a user without a row for the table ends with no privileges.
    rPrivileges = 0;
    rGrantable = 0;
    rtl::OUString aCatalog, aSchema, aTable;
    // The object name arrives composed, while REFTABLENAME is compared with the bare table name,
    // so the name is taken apart first.
    dbtools::qualifiedNameComponents(m_pConnection->getMetaData(), rObjName, aCatalog, aSchema,
                                     aTable, dbtools::EComposeRule::eInDataManipulation);
    orv::Reference<qdbc::XStatement> xStatement = m_pConnection->createStatement();
    orv::Reference<qdbc::XResultSet> xResult = xStatement->executeQuery(
        u"SELECT REFTABLENAME,PRIVILEGES FROM DOMAIN.USR_USES_TAB WHERE REFOBJTYPE <> 'SYSTEM' "
        u"AND DEFUSERNAME = " +
        quoteLiteral(m_Name) + u" AND REFTABLENAME = " + quoteLiteral(aTable));
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
    if (xResult.is() && xResult->next())
        parsePrivilegeString(xRow->getString(2), rPrivileges, rGrantable);
    disposeComponent(xResult);
    disposeComponent(xStatement);
}

// Asks the server on every call and caches nothing, so a preceding grant or revoke shows up at
// once. For objects other than tables the answer is 0, given before the lock is taken.
sal_Int32 OAdabasUser::getPrivileges(const rtl::OUString& objName, sal_Int32 objType)
{
    if (objType != PrivilegeObject::TABLE)
        return 0;
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    sal_Int32 nPrivileges = 0, nGrantable = 0;
    readTablePrivileges(objName, nPrivileges, nGrantable);
    return nPrivileges;
}

// Runs the same query as getPrivileges and keeps the other half, the rights whose code was
// followed by '+'.
sal_Int32 OAdabasUser::getGrantablePrivileges(const rtl::OUString& objName, sal_Int32 objType)
{
    if (objType != PrivilegeObject::TABLE)
        return 0;
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    sal_Int32 nPrivileges = 0, nGrantable = 0;
    readTablePrivileges(objName, nPrivileges, nGrantable);
    return nGrantable;
}

// Builds one statement from the mask: INSERT|SELECT becomes GRANT INSERT,SELECT ON the quoted
// table TO the quoted user. Where the getters answer 0 for an object that is not a table, this
// throws, because silently granting nothing would mislead the caller.
void OAdabasUser::grantPrivileges(const rtl::OUString& objName, sal_Int32 objType,
                                  sal_Int32 objPrivileges)
{
    if (objType != PrivilegeObject::TABLE)
        m_pConnection->throwGenericSQLException(1231, self());
    osl::MutexGuard aGuard(m_aMutex);
    const rtl::OUString aList = buildPrivilegeList(objPrivileges);
    // A GRANT without any privilege is not valid SQL, so a mask with no known bit ends here
    // without a statement.
    if (aList.isEmpty())
        return;
    executeOnNewStatement(m_pConnection,
                          u"GRANT " + aList + u" ON " +
                              dbtools::quoteTableName(m_pConnection->getMetaData(), objName,
                                                      dbtools::EComposeRule::eInDataManipulation) +
                              u" TO " + quote(m_pConnection, m_Name));
}

// The counterpart of grantPrivileges: same list, same table quoting, with REVOKE and FROM, and an
// error number of its own for objects that are not tables.
void OAdabasUser::revokePrivileges(const rtl::OUString& objName, sal_Int32 objType,
                                   sal_Int32 objPrivileges)
{
    if (objType != PrivilegeObject::TABLE)
        m_pConnection->throwGenericSQLException(1232, self());
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    const rtl::OUString aList = buildPrivilegeList(objPrivileges);
    if (aList.isEmpty())
        return;
    executeOnNewStatement(m_pConnection,
                          u"REVOKE " + aList + u" ON " +
                              dbtools::quoteTableName(m_pConnection->getMetaData(), objName,
                                                      dbtools::EComposeRule::eInDataManipulation) +
                              u" FROM " + quote(m_pConnection, m_Name));
}

// ALTER PASSWORD names no user and so acts on the user of the session that sends it. For the
// connected user the present connection will do; for another one a second connection is opened
// under that name with the old password, used for this one statement and closed again.
void OAdabasUser::changePassword(const rtl::OUString& rOldPassword,
                                 const rtl::OUString& rNewPassword)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    // Both passwords are upper-cased as in CREATE USER, otherwise the old one would not match what
    // the server keeps. Quoting keeps them inside their place in the statement.
    const rtl::OUString aSql = u"ALTER PASSWORD " +
                               quoteName(u"\"", rOldPassword.toAsciiUpperCase()) + u" TO " +
                               quoteName(u"\"", rNewPassword.toAsciiUpperCase());
    orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_pConnection->getMetaData();
    if (xMeta->getUserName() == m_Name)
    {
        executeOnNewStatement(m_pConnection, aSql);
        return;
    }
    // Built from the driver and handle of the present connection, so the second session uses the
    // same driver.
    rtl::Reference<OAdabasConnection> xOther(
        new OAdabasConnection(m_pConnection->getDriverHandle(), m_pConnection->getDriver()));
    // Used to dispose the connection explicitly on both ways out, so that the session opened under
    // the other user's name ends with this call.
    orv::Reference<lang::XComponent> xOwned(static_cast<qdbc::XConnection*>(xOther.get()),
                                            orv::QUERY);
    try
    {
        const SQLRETURN nRet = xOther->Construct(
            xMeta->getURL(),
            {beans::PropertyValue(u"user", 0, orv::Any(m_Name), beans::PropertyState_DIRECT_VALUE),
             beans::PropertyValue(u"password", 0, orv::Any(rOldPassword),
                                  beans::PropertyState_DIRECT_VALUE)});
        // A refused login, such as a wrong old password, has to surface here, before the statement
        // is sent over a connection that was not established.
        if (nRet == SQL_ERROR || nRet == SQL_NO_DATA)
            odbc::OTools::ThrowException(xOther.get(), nRet, xOther->getConnection(),
                                         SQL_HANDLE_DBC, self(), false);
        executeOnNewStatement(xOther.get(), aSql);
    }
    catch (...)
    {
        // Catches everything, whatever its type, to close the second connection first and then
        // pass the same exception on.
        xOwned->dispose();
        throw;
    }
    xOwned->dispose();
}

OUserExtend::OUserExtend(OAdabasConnection* pConnection) : OAdabasUser(pConnection)
{
    construct();
}

// Binds the password property straight to m_Password: a value set through the property set lands
// in the member, and getPropertyValue in OUsers::appendObject reads it from there.
void OUserExtend::construct()
{
    registerProperty(dbtools::OPropertyMap::getNameByIndex(dbtools::PROPERTY_ID_PASSWORD),
                     dbtools::PROPERTY_ID_PASSWORD, 0, &m_Password, orv::typeOf<rtl::OUString>());
}

// ---- group

OAdabasGroup::OAdabasGroup(OAdabasConnection* pConnection)
    : qdbcx::OGroup(true), m_pConnection(pConnection)
{
    // A descriptor has no name to query by, so it starts with an empty user collection.
    m_pUsers =
        std::make_unique<OUsers>(*this, m_aMutex, std::vector<rtl::OUString>(), pConnection, this);
}

OAdabasGroup::OAdabasGroup(OAdabasConnection* pConnection, const rtl::OUString& rName)
    : qdbcx::OGroup(rName, true), m_pConnection(pConnection)
{
    // Fills the members during construction. The call resolves to this class's own refreshUsers
    // even if a subclass overrides it, as virtual calls in a constructor do.
    refreshUsers();
}

// Reads the members of this group. The built-in CONTROL user is left out, as it is in the
// catalog's list, so both collections agree on which users exist.
void OAdabasGroup::refreshUsers()
{
    if (!m_pConnection)
        return;
    std::vector<rtl::OUString> aNames = firstColumnOf(
        m_pConnection, u"SELECT DISTINCT USERNAME FROM DOMAIN.USERS WHERE USERNAME IS NOT NULL "
                       u"AND USERNAME <> ' ' AND USERNAME <> 'CONTROL' AND GROUPNAME = " +
                           quoteLiteral(m_Name));
    if (m_pUsers)
        m_pUsers->reFill(aNames);
    else
        m_pUsers = std::make_unique<OUsers>(*this, m_aMutex, aNames, m_pConnection, this);
}

// ---- the catalog's users and groups

void OAdabasCatalog::refreshGroups()
{
    // Here the name stands in column 3 behind two NULLs, whereas the queries for firstColumnOf
    // have it in column 1. A query cannot be moved from one helper to the other without changing
    // its select list.
    static const rtl::OUString s_aSql(u"SELECT DISTINCT NULL,NULL,GROUPNAME FROM DOMAIN.USERS "
                                      u"WHERE GROUPNAME IS NOT NULL AND GROUPNAME <> ' '");
    std::vector<rtl::OUString> aNames;
    collectNamesBySql(s_aSql, aNames);
    if (m_pGroups)
        m_pGroups->reFill(aNames);
    else
        m_pGroups = std::make_unique<OGroups>(*this, m_aMutex, aNames, m_pConnection, this);
}

// Lists the users of the whole database with the same name filter as OAdabasGroup::refreshUsers. A
// filter changed in one should be changed in the other.
void OAdabasCatalog::refreshUsers()
{
    static const rtl::OUString s_aSql(
        u"SELECT DISTINCT NULL,NULL,USERNAME FROM DOMAIN.USERS WHERE USERNAME IS NOT NULL AND "
        u"USERNAME <> ' ' AND USERNAME <> 'CONTROL'");
    std::vector<rtl::OUString> aNames;
    collectNamesBySql(s_aSql, aNames);
    // Refilled in place when it exists, for the same reason as the groups: references already
    // handed out stay current.
    if (m_pUsers)
        m_pUsers->reFill(aNames);
    else
        m_pUsers = std::make_unique<OUsers>(*this, m_aMutex, aNames, m_pConnection, this);
}

} // namespace connectivity::adabas
