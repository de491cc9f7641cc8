// The users of the embedded HSQLDB catalog and their table privileges.

#pragma once

#include <enginecatalog/catalogusers.hxx>

namespace connectivity::hsqldb
{
namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;

class OUsers : public OCatalogUsers
{
public:
    using OCatalogUsers::OCatalogUsers;

protected:
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
    orv::Reference<beans::XPropertySet> createDescriptor() override;
    void dropObject(sal_Int32 nIndex, const rtl::OUString& rName) override;
};

class OHSQLUser : public OCatalogUser
{
public:
    using OCatalogUser::OCatalogUser;

    void changePassword(const rtl::OUString& rOldPassword,
                        const rtl::OUString& rNewPassword) override;
};

/** A user descriptor: the name and the password of a user to create. */
class OUserExtend : public OHSQLUser
{
public:
    explicit OUserExtend(const orv::Reference<qdbc::XConnection>& xConnection);

private:
    rtl::OUString m_Password;
};

} // namespace connectivity::hsqldb
