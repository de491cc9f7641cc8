// The users of the MySQL catalog, their table privileges and their passwords.
#include <mysql/users.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/propertymap.hxx>

#include <com/tav/quor/qdbc/SQLException.hxx>

namespace connectivity::mysql
{
namespace
{
// Every user of these statements is the one of any host.
constexpr char16_t ANY_HOST[] = u"@\"%\"";
} // namespace

connectivity::qdbcx::ObjectType OUsers::createObject(const rtl::OUString& rName)
{
    return new OMySQLUser(m_xConnection, rName);
}

orv::Reference<beans::XPropertySet> OUsers::createDescriptor()
{
    return new OUserExtend(m_xConnection);
}

rtl::OUString OUsers::passwordText(const rtl::OUString& rPassword) const
{
    return OMySQLUser::passwordText(rPassword);
}

void OUsers::dropObject(sal_Int32, const rtl::OUString& rName)
{
    // Revoking the rights would leave the user in place, listed again by the next refresh.
    executeWithSecret(m_xConnection,
                      u"DROP USER " + quotedUserName(m_xConnection, rName) + ANY_HOST,
                      rtl::OUString(), rtl::OUString());
}

rtl::OUString OMySQLUser::passwordText(const rtl::OUString& rPassword)
{
    return rPassword.replaceAll(u"\\", u"\\\\").replaceAll(u"'", u"''");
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

bool OMySQLUser::isThisGrantee(const rtl::OUString& rGrantee) const
{
    return isGrantee(rGrantee, m_Name);
}

void OMySQLUser::changePassword(const rtl::OUString&, const rtl::OUString& rNewPassword)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    const rtl::OUString aWritten = passwordText(rNewPassword);
    executeWithSecret(m_xConnection,
                      u"SET PASSWORD FOR " + quotedName() + ANY_HOST + u" = PASSWORD('" + aWritten +
                          u"')",
                      aWritten, rNewPassword);
}

OUserExtend::OUserExtend(const orv::Reference<qdbc::XConnection>& xConnection)
    : OMySQLUser(xConnection)
{
    registerProperty(dbtools::OPropertyMap::getNameByIndex(dbtools::PROPERTY_ID_PASSWORD),
                     dbtools::PROPERTY_ID_PASSWORD, 0, &m_Password, orv::typeOf<rtl::OUString>());
}

} // namespace connectivity::mysql
