// The users of the MySQL catalog, their table privileges and their passwords.

#pragma once

#include <enginecatalog/catalogusers.hxx>

namespace connectivity::mysql
{
namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace beans = com::tav::quor::beans;

class OUsers : public OCatalogUsers
{
public:
    using OCatalogUsers::OCatalogUsers;

protected:
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
    orv::Reference<beans::XPropertySet> createDescriptor() override;
    void dropObject(sal_Int32 nIndex, const rtl::OUString& rName) override;
    rtl::OUString passwordText(const rtl::OUString& rPassword) const override;
};

class OMySQLUser : public OCatalogUser
{
public:
    using OCatalogUser::OCatalogUser;

    void changePassword(const rtl::OUString& rOldPassword,
                        const rtl::OUString& rNewPassword) override;

    /** Whether a grantee of the privilege metadata is the user: the bare name, or the
        'name'@'host' form the server reports. */
    static bool isGrantee(const rtl::OUString& rGrantee, const rtl::OUString& rUser);
    /** A password as the server reads it between single quotes: quotes and backslashes
        doubled. */
    static rtl::OUString passwordText(const rtl::OUString& rPassword);

protected:
    bool isThisGrantee(const rtl::OUString& rGrantee) const override;
};

/** A user descriptor: the name and the password of a user to create. */
class OUserExtend : public OMySQLUser
{
public:
    explicit OUserExtend(const orv::Reference<qdbc::XConnection>& xConnection);

private:
    rtl::OUString m_Password;
};

} // namespace connectivity::mysql
