// The users of embedded HSQLDB, with the engine's own statement for a password change.
#include <hsqldb/connection.hxx>
#include <hsqldb/users.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/propertymap.hxx>

namespace connectivity::hsqldb
{
connectivity::qdbcx::ObjectType OUsers::createObject(const rtl::OUString& rName)
{
    return new OHSQLUser(m_xConnection, rName);
}

orv::Reference<beans::XPropertySet> OUsers::createDescriptor()
{
    return new OUserExtend(m_xConnection);
}

void OUsers::dropObject(sal_Int32, const rtl::OUString& rName)
{
    executeStatement(m_xConnection,
                     u"REVOKE ALL ON * FROM " + quotedUserName(m_xConnection, rName));
}

// HSQLDB runs the MySQL form "SET PASSWORD FOR user@host = PASSWORD(...)" as far as "SET
// PASSWORD FOR", which gives the session's own user the password "FOR" before the rest fails:
// the engine's own statement is sent instead.
void OHSQLUser::changePassword(const rtl::OUString&, const rtl::OUString& rNewPassword)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    const rtl::OUString aWritten = rNewPassword.replaceAll(u"'", u"''");
    executeWithSecret(m_xConnection,
                      u"ALTER USER " + quotedName() + u" SET PASSWORD '" + aWritten + u"'",
                      aWritten, rNewPassword);
}

OUserExtend::OUserExtend(const orv::Reference<qdbc::XConnection>& xConnection)
    : OHSQLUser(xConnection)
{
    registerProperty(dbtools::OPropertyMap::getNameByIndex(dbtools::PROPERTY_ID_PASSWORD),
                     dbtools::PROPERTY_ID_PASSWORD, 0, &m_Password, orv::typeOf<rtl::OUString>());
}

} // namespace connectivity::hsqldb
