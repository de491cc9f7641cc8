// The users of a catalog whose engine takes MySQL's user statements (a user name with a host
// part, GRANT and REVOKE on tables): their collection, their table privileges as the
// connection's metadata reports them, and the statements that change them. The catalogs add
// how they list, drop and re-password users.

#pragma once

#include <dbcommon/qdbcx/collection.hxx>
#include <dbcommon/qdbcx/objects.hxx>

#include <com/tav/quor/qdbc/XConnection.hxx>

namespace connectivity
{
namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace beans = com::tav::quor::beans;

/** The user name as a quoted identifier of the connection. */
rtl::OUString quotedUserName(const orv::Reference<qdbc::XConnection>& xConnection,
                             const rtl::OUString& rName);

/** Runs a statement holding a password (as written in it and as given); a server that quotes
    the statement in its error has the password masked there, so that it reaches no dialog or
    log. */
void executeWithSecret(const orv::Reference<qdbc::XConnection>& xConnection,
                       const rtl::OUString& rSQL, const rtl::OUString& rWritten,
                       const rtl::OUString& rPassword);

class OCatalogUsers : public qdbcx::OCollection
{
public:
    OCatalogUsers(cppo::OWeakObject& rParent, osl::Mutex& rMutex,
                  const std::vector<rtl::OUString>& rNames,
                  const orv::Reference<qdbc::XConnection>& xConnection,
                  qdbcx::IRefreshableUsers* pRefreshTarget);

protected:
    void impl_refresh() override;
    /** GRANT USAGE ON * TO the user of any host, IDENTIFIED BY the password when it has one. */
    qdbcx::ObjectType appendObject(const rtl::OUString& rName,
                                   const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    /** A password as its engine reads it between single quotes. */
    virtual rtl::OUString passwordText(const rtl::OUString& rPassword) const;

    orv::Reference<qdbc::XConnection> m_xConnection;

private:
    qdbcx::IRefreshableUsers* m_pRefreshTarget;
};

class OCatalogUser : public qdbcx::OUser
{
public:
    /** A new descriptor. */
    explicit OCatalogUser(const orv::Reference<qdbc::XConnection>& xConnection);
    OCatalogUser(const orv::Reference<qdbc::XConnection>& xConnection, const rtl::OUString& rName);

    void refreshGroups() override {}
    sal_Int32 getPrivileges(const rtl::OUString& objName, sal_Int32 objType) override;
    sal_Int32 getGrantablePrivileges(const rtl::OUString& objName, sal_Int32 objType) override;
    void grantPrivileges(const rtl::OUString& objName, sal_Int32 objType,
                         sal_Int32 objPrivileges) override;
    void revokePrivileges(const rtl::OUString& objName, sal_Int32 objType,
                          sal_Int32 objPrivileges) override;

    /** The names of the grantable bits, "INSERT,DELETE,UPDATE,ALTER,SELECT,REFERENCES" order. */
    static rtl::OUString privilegesToText(sal_Int32 nPrivileges);

protected:
    /** Whether a grantee of the privilege metadata is this user: by default its name in any
        ASCII case. */
    virtual bool isThisGrantee(const rtl::OUString& rGrantee) const;
    rtl::OUString quotedName() const;

    orv::Reference<qdbc::XConnection> m_xConnection;

private:
    void collectPrivileges(const rtl::OUString& rObjName, sal_Int32 nObjType,
                           sal_Int32& rPrivileges, sal_Int32& rGrantable);
    void changePrivileges(const char16_t* pVerb, const char16_t* pDirection,
                          const rtl::OUString& rObjName, sal_Int32 nPrivileges);
};

} // namespace connectivity
