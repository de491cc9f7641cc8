#include <mysql/catalog.hxx>
#include <mysql/users.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/propertymap.hxx>
#include <dbcommon/sharedresources.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <rtl/ustrbuf.hxx>

namespace connectivity::mysql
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

// Every user of these statements is the one of any host.
constexpr char16_t ANY_HOST[] = u"@\"%\"";

rtl::OUString quotedUser(const orv::Reference<qdbc::XConnection>& xConnection,
                         const rtl::OUString& rName)
{
    return quoteName(xConnection->getMetaData()->getIdentifierQuoteString(), rName);
}

// A password inside single quotes: its single quotes and backslashes doubled (MySQL reads a
// backslash in a literal as an escape).
rtl::OUString passwordLiteral(const rtl::OUString& rPassword)
{
    return u"'" + rPassword.replaceAll(u"\\", u"\\\\").replaceAll(u"'", u"''") + u"'";
}

// Runs a statement holding a password; a server that quotes the statement in its error has the
// password masked there, so that it reaches no dialog or log.
void runWithSecret(const orv::Reference<qdbc::XConnection>& xConnection, const rtl::OUString& rSQL,
                   const rtl::OUString& rPassword)
{
    try
    {
        runOnConnection(xConnection, rSQL);
    }
    catch (qdbc::SQLException& e)
    {
        if (!rPassword.isEmpty())
        {
            const rtl::OUString aLiteral = passwordLiteral(rPassword);
            for (const rtl::OUString& rSecret :
                 {aLiteral, aLiteral.copy(1, aLiteral.getLength() - 2), rPassword})
                e.Message = e.Message.replaceAll(rSecret, u"******");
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
    return new OMySQLUser(m_xConnection, rName);
}

orv::Reference<beans::XPropertySet> OUsers::createDescriptor()
{
    return new OUserExtend(m_xConnection);
}

qdbcx::ObjectType OUsers::appendObject(const rtl::OUString& rName,
                                       const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    rtl::OUString aSQL =
        u"GRANT USAGE ON * TO " + quotedUser(m_xConnection, rName) + u" " + ANY_HOST + u" ";
    rtl::OUString aPassword;
    xDescriptor->getPropertyValue(dbtools::OPropertyMap::getNameByIndex(PROPERTY_ID_PASSWORD)) >>=
        aPassword;
    if (!aPassword.isEmpty())
        aSQL += u" IDENTIFIED BY " + passwordLiteral(aPassword);
    runWithSecret(m_xConnection, aSQL, aPassword);
    return createObject(rName);
}

void OUsers::dropObject(sal_Int32, const rtl::OUString& rName)
{
    // Revoking the rights would leave the user in place, listed again by the next refresh.
    runOnConnection(m_xConnection, u"DROP USER " + quotedUser(m_xConnection, rName) + ANY_HOST);
}

OMySQLUser::OMySQLUser(const orv::Reference<qdbc::XConnection>& xConnection)
    : qdbcx::OUser(true), m_xConnection(xConnection)
{
}

OMySQLUser::OMySQLUser(const orv::Reference<qdbc::XConnection>& xConnection,
                       const rtl::OUString& rName)
    : qdbcx::OUser(rName, true), m_xConnection(xConnection)
{
}

bool OMySQLUser::isGrantee(const rtl::OUString& rGrantee, const rtl::OUString& rUser)
{
    if (rGrantee.equalsIgnoreAsciiCase(rUser))
        return true;
    // 'name'@'host' as the server writes it: the quotes inside the name as they are.
    const sal_Int32 nAt = rGrantee.lastIndexOf(u"'@'");
    if (nAt < 1 || !rGrantee.startsWith(u"'") || !rGrantee.endsWith(u"'"))
        return false;
    return rGrantee.copy(1, nAt - 1).equalsIgnoreAsciiCase(rUser);
}

void OMySQLUser::collectPrivileges(const rtl::OUString& rObjName, sal_Int32 nObjType,
                                   sal_Int32& rPrivileges, sal_Int32& rGrantable)
{
    rPrivileges = rGrantable = 0;
    if (nObjType != OBJECT_TABLE && nObjType != OBJECT_VIEW && nObjType != OBJECT_COLUMN)
        return;
    orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_xConnection->getMetaData();
    rtl::OUString aCatalog, aSchema, aTable;
    qualifiedNameComponents(xMeta, rObjName, aCatalog, aSchema, aTable,
                            EComposeRule::eInDataManipulation);
    const orv::Any aCatalogValue = aCatalog.isEmpty() ? orv::Any() : orv::Any(aCatalog);
    orv::Reference<qdbc::XResultSet> xResult;
    sal_Int32 nFirst = 5;
    if (nObjType == OBJECT_COLUMN)
    {
        xResult = xMeta->getColumnPrivileges(aCatalogValue, aSchema, aTable, u"%");
        nFirst = 6;
    }
    else
        xResult = xMeta->getTablePrivileges(aCatalogValue, aSchema, aTable);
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
        if (!isGrantee(aGrantee, m_Name))
            continue;
        for (sal_Int32 i = 0; i < sal_Int32(std::size(NAMES)); ++i)
        {
            // The server spells it "REFERENCES", as SQL does.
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

sal_Int32 OMySQLUser::getPrivileges(const rtl::OUString& objName, sal_Int32 objType)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    sal_Int32 nPrivileges, nGrantable;
    collectPrivileges(objName, objType, nPrivileges, nGrantable);
    return nPrivileges;
}

sal_Int32 OMySQLUser::getGrantablePrivileges(const rtl::OUString& objName, sal_Int32 objType)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    sal_Int32 nPrivileges, nGrantable;
    collectPrivileges(objName, objType, nPrivileges, nGrantable);
    return nGrantable;
}

rtl::OUString OMySQLUser::privilegesToText(sal_Int32 nPrivileges)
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

void OMySQLUser::changePrivileges(const char16_t* pVerb, const char16_t* pDirection,
                                  const rtl::OUString& rObjName, sal_Int32 nPrivileges)
{
    const rtl::OUString aList = privilegesToText(nPrivileges);
    if (aList.isEmpty())
        return;
    runOnConnection(m_xConnection, rtl::OUString(pVerb) + aList + u" ON " +
                                       quoteTableName(m_xConnection->getMetaData(), rObjName,
                                                      EComposeRule::eInDataManipulation) +
                                       pDirection + quotedUser(m_xConnection, m_Name));
}

void OMySQLUser::grantPrivileges(const rtl::OUString& objName, sal_Int32 objType,
                                 sal_Int32 objPrivileges)
{
    if (objType != OBJECT_TABLE)
        dbtools::throwGenericSQLException(
            SharedResources().getResourceString(ResourceId::STR_PRIVILEGE_NOT_GRANTED),
            static_cast<qdbcxapi::XUser*>(this));
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    changePrivileges(u"GRANT ", u" TO ", objName, objPrivileges);
}

void OMySQLUser::revokePrivileges(const rtl::OUString& objName, sal_Int32 objType,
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

void OMySQLUser::changePassword(const rtl::OUString&, const rtl::OUString& rNewPassword)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    runWithSecret(m_xConnection,
                  u"SET PASSWORD FOR " + quotedUser(m_xConnection, m_Name) + ANY_HOST +
                      u" = PASSWORD(" + passwordLiteral(rNewPassword) + u")",
                  rNewPassword);
}

OUserExtend::OUserExtend(const orv::Reference<qdbc::XConnection>& xConnection)
    : OMySQLUser(xConnection)
{
    registerProperty(dbtools::OPropertyMap::getNameByIndex(PROPERTY_ID_PASSWORD),
                     PROPERTY_ID_PASSWORD, 0, &m_Password, orv::typeOf<rtl::OUString>());
}

} // namespace connectivity::mysql
