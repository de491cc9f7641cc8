#include <hsqldb/connection.hxx>
#include <hsqldb/users.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/propertymap.hxx>
#include <dbcommon/sharedresources.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustrbuf.hxx>

namespace connectivity::hsqldb
{
// The property ids and the naming helpers of the catalog framework.
using namespace ::dbtools;

namespace
{
using dbtools::EComposeRule;

enum ObjectKind : sal_Int32
{
    OBJECT_TABLE = 0,
    OBJECT_VIEW = 1,
    OBJECT_COLUMN = 2
};

rtl::OUString quotedUser(const orv::Reference<qdbc::XConnection>& xConnection,
                         const rtl::OUString& rName)
{
    return quoteName(xConnection->getMetaData()->getIdentifierQuoteString(), rName);
}

// A password inside single quotes, its single quotes doubled.
rtl::OUString passwordLiteral(const rtl::OUString& rPassword)
{
    return rPassword.replaceAll(u"'", u"''");
}

// Runs a statement holding a password; an engine that quotes the statement in its error has the
// password masked there, so that it reaches no dialog or log.
void executeWithSecret(const orv::Reference<qdbc::XConnection>& xConnection,
                       const rtl::OUString& rSQL, const rtl::OUString& rPassword)
{
    try
    {
        executeStatement(xConnection, rSQL);
    }
    catch (qdbc::SQLException& e)
    {
        if (!rPassword.isEmpty())
        {
            e.Message = e.Message.replaceAll(passwordLiteral(rPassword), u"******");
            e.Message = e.Message.replaceAll(rPassword, u"******");
        }
        throw;
    }
}
} // namespace

OUsers::OUsers(cppo::OWeakObject& rParent, osl::Mutex& rMutex,
               const std::vector<rtl::OUString>& rNames,
               const orv::Reference<qdbc::XConnection>& xConnection,
               qdbcx::IRefreshableUsers* pRefreshTarget)
    : qdbcx::OCollection(rParent, true, rMutex, rNames, false, true), m_xConnection(xConnection),
      m_pRefreshTarget(pRefreshTarget)
{
}

void OUsers::impl_refresh()
{
    m_pRefreshTarget->refreshUsers();
}

qdbcx::ObjectType OUsers::createObject(const rtl::OUString& rName)
{
    return new OHSQLUser(m_xConnection, rName);
}

orv::Reference<beans::XPropertySet> OUsers::createDescriptor()
{
    return new OUserExtend(m_xConnection);
}

qdbcx::ObjectType OUsers::appendObject(const rtl::OUString& rName,
                                       const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    rtl::OUString aSQL = u"GRANT USAGE ON * TO " + quotedUser(m_xConnection, rName) + u" @\"%\" ";
    rtl::OUString aPassword;
    xDescriptor->getPropertyValue(dbtools::OPropertyMap::getNameByIndex(PROPERTY_ID_PASSWORD)) >>=
        aPassword;
    if (!aPassword.isEmpty())
        aSQL += u" IDENTIFIED BY '" + passwordLiteral(aPassword) + u"'";
    executeWithSecret(m_xConnection, aSQL, aPassword);
    return createObject(rName);
}

void OUsers::dropObject(sal_Int32, const rtl::OUString& rName)
{
    executeStatement(m_xConnection, u"REVOKE ALL ON * FROM " + quotedUser(m_xConnection, rName));
}

OHSQLUser::OHSQLUser(const orv::Reference<qdbc::XConnection>& xConnection)
    : qdbcx::OUser(true), m_xConnection(xConnection)
{
}

OHSQLUser::OHSQLUser(const orv::Reference<qdbc::XConnection>& xConnection,
                     const rtl::OUString& rName)
    : qdbcx::OUser(rName, true), m_xConnection(xConnection)
{
}

rtl::OUString OHSQLUser::quotedName() const
{
    return quotedUser(m_xConnection, m_Name);
}

void OHSQLUser::collectPrivileges(const rtl::OUString& rObjName, sal_Int32 nObjType,
                                  sal_Int32& rPrivileges, sal_Int32& rGrantable)
{
    rPrivileges = rGrantable = 0;
    orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_xConnection->getMetaData();
    rtl::OUString aCatalog, aSchema, aTable;
    qualifiedNameComponents(xMeta, rObjName, aCatalog, aSchema, aTable,
                            EComposeRule::eInDataManipulation);
    const orv::Any aCatalogValue = aCatalog.isEmpty() ? orv::Any() : orv::Any(aCatalog);
    orv::Reference<qdbc::XResultSet> xResult;
    sal_Int32 nFirst = 0;
    switch (nObjType)
    {
    case OBJECT_TABLE:
    case OBJECT_VIEW:
        xResult = xMeta->getTablePrivileges(aCatalogValue, aSchema, aTable);
        nFirst = 5;
        break;
    case OBJECT_COLUMN:
        xResult = xMeta->getColumnPrivileges(aCatalogValue, aSchema, aTable, u"%");
        nFirst = 6;
        break;
    default:
        return;
    }
    if (!xResult.is())
        return;
    static const char16_t* const NAMES[] = {u"SELECT", u"INSERT", u"UPDATE",    u"DELETE", u"READ",
                                            u"CREATE", u"ALTER",  u"REFERENCE", u"DROP"};
    constexpr sal_Int32 REFERENCE_BIT = 7;
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
    while (xRow.is() && xResult->next())
    {
        const rtl::OUString aGrantee = xRow->getString(nFirst);
        const rtl::OUString aPrivilege = xRow->getString(nFirst + 1);
        const rtl::OUString aGrantable = xRow->getString(nFirst + 2);
        if (!aGrantee.equalsIgnoreAsciiCase(m_Name))
            continue;
        for (sal_Int32 i = 0; i < sal_Int32(std::size(NAMES)); ++i)
        {
            // JDBC drivers spell it "REFERENCES", as SQL does.
            const bool bEqual =
                aPrivilege.equalsIgnoreAsciiCase(NAMES[i]) ||
                (i == REFERENCE_BIT && aPrivilege.equalsIgnoreAsciiCase(u"REFERENCES"));
            if (!bEqual)
                continue;
            rPrivileges |= 1 << i;
            if (aGrantable.equalsIgnoreAsciiCase(u"YES"))
                rGrantable |= 1 << i;
            break;
        }
    }
    orv::Reference<lang::XComponent> xComponent(xResult, orv::QUERY);
    if (xComponent.is())
        xComponent->dispose();
}

sal_Int32 OHSQLUser::getPrivileges(const rtl::OUString& objName, sal_Int32 objType)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    sal_Int32 nPrivileges, nGrantable;
    collectPrivileges(objName, objType, nPrivileges, nGrantable);
    return nPrivileges;
}

sal_Int32 OHSQLUser::getGrantablePrivileges(const rtl::OUString& objName, sal_Int32 objType)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    sal_Int32 nPrivileges, nGrantable;
    collectPrivileges(objName, objType, nPrivileges, nGrantable);
    return nGrantable;
}

rtl::OUString OHSQLUser::privilegesToText(sal_Int32 nPrivileges)
{
    struct Name
    {
        sal_Int32 nBit;
        const char16_t* pText;
    };
    static const Name NAMES[] = {{2, u"INSERT"}, {8, u"DELETE"}, {4, u"UPDATE"},
                                 {64, u"ALTER"}, {1, u"SELECT"}, {128, u"REFERENCES"}};
    rtl::OUStringBuffer aText;
    for (const Name& r : NAMES)
    {
        if (!(nPrivileges & r.nBit))
            continue;
        if (!aText.isEmpty())
            aText.append(u',');
        aText.append(r.pText);
    }
    return aText.makeStringAndClear();
}

void OHSQLUser::changePrivileges(const char16_t* pVerb, const char16_t* pDirection,
                                 const rtl::OUString& rObjName, sal_Int32 nPrivileges)
{
    const rtl::OUString aList = privilegesToText(nPrivileges);
    if (aList.isEmpty())
        return;
    executeStatement(m_xConnection, rtl::OUString(pVerb) + aList + u" ON " +
                                        quoteTableName(m_xConnection->getMetaData(), rObjName,
                                                       EComposeRule::eInDataManipulation) +
                                        pDirection + quotedName());
}

void OHSQLUser::grantPrivileges(const rtl::OUString& objName, sal_Int32 objType,
                                sal_Int32 objPrivileges)
{
    if (objType != OBJECT_TABLE)
        dbtools::throwGenericSQLException(
            SharedResources().getResourceString(ResourceId::STR_PRIVILEGE_NOT_GRANTED),
            static_cast<qdbcxapi::XUser*>(this));
    osl::MutexGuard aGuard(m_aMutex);
    changePrivileges(u"GRANT ", u" TO ", objName, objPrivileges);
}

void OHSQLUser::revokePrivileges(const rtl::OUString& objName, sal_Int32 objType,
                                 sal_Int32 objPrivileges)
{
    if (objType != OBJECT_TABLE)
        dbtools::throwGenericSQLException(
            SharedResources().getResourceString(ResourceId::STR_PRIVILEGE_NOT_REVOKED),
            static_cast<qdbcxapi::XUser*>(this));
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    changePrivileges(u"REVOKE ", u" FROM ", objName, objPrivileges);
}

// HSQLDB runs the MySQL form "SET PASSWORD FOR user@host = PASSWORD(...)" as far as "SET
// PASSWORD FOR", which gives the session's own user the password "FOR" before the rest fails:
// the engine's own statement is sent instead.
void OHSQLUser::changePassword(const rtl::OUString&, const rtl::OUString& rNewPassword)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    executeWithSecret(m_xConnection,
                      u"ALTER USER " + quotedName() + u" SET PASSWORD '" +
                          passwordLiteral(rNewPassword) + u"'",
                      rNewPassword);
}

OUserExtend::OUserExtend(const orv::Reference<qdbc::XConnection>& xConnection)
    : OHSQLUser(xConnection)
{
    registerProperty(dbtools::OPropertyMap::getNameByIndex(PROPERTY_ID_PASSWORD),
                     PROPERTY_ID_PASSWORD, 0, &m_Password, orv::typeOf<rtl::OUString>());
}

} // namespace connectivity::hsqldb
