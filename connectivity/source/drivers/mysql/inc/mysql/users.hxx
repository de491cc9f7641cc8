#pragma once

// The users of the MySQL catalog, their table privileges and their passwords.

#include <dbcommon/qdbcx/collection.hxx>
#include <dbcommon/qdbcx/objects.hxx>

#include <com/tav/quor/qdbc/XConnection.hxx>

namespace connectivity::mysql
{
namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace beans = com::tav::quor::beans;

class OUsers : public qdbcx::OCollection
{
public:
    OUsers(cppo::OWeakObject& rParent, osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames,
           const orv::Reference<qdbc::XConnection>& xConnection,
           qdbcx::IRefreshableUsers* pRefreshTarget);

protected:
    void impl_refresh() override;
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
    orv::Reference<beans::XPropertySet> createDescriptor() override;
    qdbcx::ObjectType appendObject(const rtl::OUString& rName,
                                   const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    void dropObject(sal_Int32 nIndex, const rtl::OUString& rName) override;

private:
    orv::Reference<qdbc::XConnection> m_xConnection;
    qdbcx::IRefreshableUsers* m_pRefreshTarget;
};

class OMySQLUser : public qdbcx::OUser
{
public:
    /** A new descriptor. */
    explicit OMySQLUser(const orv::Reference<qdbc::XConnection>& xConnection);
    OMySQLUser(const orv::Reference<qdbc::XConnection>& xConnection, const rtl::OUString& rName);

    void refreshGroups() override {}
    sal_Int32 getPrivileges(const rtl::OUString& objName, sal_Int32 objType) override;
    sal_Int32 getGrantablePrivileges(const rtl::OUString& objName, sal_Int32 objType) override;
    void grantPrivileges(const rtl::OUString& objName, sal_Int32 objType,
                         sal_Int32 objPrivileges) override;
    void revokePrivileges(const rtl::OUString& objName, sal_Int32 objType,
                          sal_Int32 objPrivileges) override;
    void changePassword(const rtl::OUString& rOldPassword,
                        const rtl::OUString& rNewPassword) override;

    /** The names of the grantable bits, "INSERT,DELETE,UPDATE,ALTER,SELECT,REFERENCES" order. */
    static rtl::OUString privilegesToText(sal_Int32 nPrivileges);
    /** Whether a grantee of the privilege metadata is this user: the bare name, or the
        'name'@'host' form MySQL reports. */
    static bool isGrantee(const rtl::OUString& rGrantee, const rtl::OUString& rUser);

private:
    void collectPrivileges(const rtl::OUString& rObjName, sal_Int32 nObjType,
                           sal_Int32& rPrivileges, sal_Int32& rGrantable);
    void changePrivileges(const char16_t* pVerb, const char16_t* pDirection,
                          const rtl::OUString& rObjName, sal_Int32 nPrivileges);

protected:
    orv::Reference<qdbc::XConnection> m_xConnection;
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
