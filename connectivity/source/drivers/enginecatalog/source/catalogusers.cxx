// The users of a catalog whose engine takes MySQL's user statements: created, dropped and given
// passwords.
#include <enginecatalog/catalogusers.hxx>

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
#include <rtl/ustrbuf.hxx>

namespace connectivity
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

void disposeComponent(const orv::Reference<orv::XInterface>& x)
{
    orv::Reference<lang::XComponent> xComponent(x, orv::QUERY);
    if (xComponent.is())
        xComponent->dispose();
}

// One statement, disposed also when it fails; nothing runs without a statement.
void execute(const orv::Reference<qdbc::XConnection>& xConnection, const rtl::OUString& rSQL)
{
    orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
    if (!xStatement.is())
        return;
    try
    {
        xStatement->execute(rSQL);
    }
    catch (...)
    {
        disposeComponent(xStatement);
        throw;
    }
    disposeComponent(xStatement);
}
} // namespace

rtl::OUString quotedUserName(const orv::Reference<qdbc::XConnection>& xConnection,
                             const rtl::OUString& rName)
{
    return quoteName(xConnection->getMetaData()->getIdentifierQuoteString(), rName);
}

void executeWithSecret(const orv::Reference<qdbc::XConnection>& xConnection,
                       const rtl::OUString& rSQL, const rtl::OUString& rWritten,
                       const rtl::OUString& rPassword)
{
    try
    {
        execute(xConnection, rSQL);
    }
    catch (qdbc::SQLException& e)
    {
        if (!rPassword.isEmpty())
        {
            e.Message = e.Message.replaceAll(rWritten, u"******");
            e.Message = e.Message.replaceAll(rPassword, u"******");
        }
        throw;
    }
}

// ---- OCatalogUsers

OCatalogUsers::OCatalogUsers(cppo::OWeakObject& rParent, osl::Mutex& rMutex,
                             const std::vector<rtl::OUString>& rNames,
                             const orv::Reference<qdbc::XConnection>& xConnection,
                             qdbcx::IRefreshableUsers* pRefreshTarget)
    : qdbcx::OCollection(rParent, true, rMutex, rNames, false, true), m_xConnection(xConnection),
      m_pRefreshTarget(pRefreshTarget)
{
}

void OCatalogUsers::impl_refresh()
{
    m_pRefreshTarget->refreshUsers();
}

rtl::OUString OCatalogUsers::passwordText(const rtl::OUString& rPassword) const
{
    return rPassword.replaceAll(u"'", u"''");
}

qdbcx::ObjectType
OCatalogUsers::appendObject(const rtl::OUString& rName,
                            const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    rtl::OUString aSQL =
        u"GRANT USAGE ON * TO " + quotedUserName(m_xConnection, rName) + u" @\"%\" ";
    rtl::OUString aPassword;
    xDescriptor->getPropertyValue(dbtools::OPropertyMap::getNameByIndex(PROPERTY_ID_PASSWORD)) >>=
        aPassword;
    const rtl::OUString aWritten = passwordText(aPassword);
    if (!aPassword.isEmpty())
        aSQL += u" IDENTIFIED BY '" + aWritten + u"'";
    executeWithSecret(m_xConnection, aSQL, aWritten, aPassword);
    return createObject(rName);
}

// ---- OCatalogUser

OCatalogUser::OCatalogUser(const orv::Reference<qdbc::XConnection>& xConnection)
    : qdbcx::OUser(true), m_xConnection(xConnection)
{
}

OCatalogUser::OCatalogUser(const orv::Reference<qdbc::XConnection>& xConnection,
                           const rtl::OUString& rName)
    : qdbcx::OUser(rName, true), m_xConnection(xConnection)
{
}

rtl::OUString OCatalogUser::quotedName() const
{
    return quotedUserName(m_xConnection, m_Name);
}

bool OCatalogUser::isThisGrantee(const rtl::OUString& rGrantee) const
{
    return rGrantee.equalsIgnoreAsciiCase(m_Name);
}

void OCatalogUser::collectPrivileges(const rtl::OUString& rObjName, sal_Int32 nObjType,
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
        if (!isThisGrantee(aGrantee))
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
    disposeComponent(xResult);
}

sal_Int32 OCatalogUser::getPrivileges(const rtl::OUString& objName, sal_Int32 objType)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    sal_Int32 nPrivileges, nGrantable;
    collectPrivileges(objName, objType, nPrivileges, nGrantable);
    return nPrivileges;
}

sal_Int32 OCatalogUser::getGrantablePrivileges(const rtl::OUString& objName, sal_Int32 objType)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    sal_Int32 nPrivileges, nGrantable;
    collectPrivileges(objName, objType, nPrivileges, nGrantable);
    return nGrantable;
}

rtl::OUString OCatalogUser::privilegesToText(sal_Int32 nPrivileges)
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

void OCatalogUser::changePrivileges(const char16_t* pVerb, const char16_t* pDirection,
                                    const rtl::OUString& rObjName, sal_Int32 nPrivileges)
{
    const rtl::OUString aList = privilegesToText(nPrivileges);
    if (aList.isEmpty())
        return;
    execute(m_xConnection, rtl::OUString(pVerb) + aList + u" ON " +
                               quoteTableName(m_xConnection->getMetaData(), rObjName,
                                              EComposeRule::eInDataManipulation) +
                               pDirection + quotedName());
}

void OCatalogUser::grantPrivileges(const rtl::OUString& objName, sal_Int32 objType,
                                   sal_Int32 objPrivileges)
{
    if (objType != OBJECT_TABLE)
        dbtools::throwGenericSQLException(
            SharedResources().getResourceString(ResourceId::STR_PRIVILEGE_NOT_GRANTED),
            static_cast<qdbcxapi::XUser*>(this));
    osl::MutexGuard aGuard(m_aMutex);
    changePrivileges(u"GRANT ", u" TO ", objName, objPrivileges);
}

void OCatalogUser::revokePrivileges(const rtl::OUString& objName, sal_Int32 objType,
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

} // namespace connectivity
