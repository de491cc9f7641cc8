// The users and groups of an Adabas database (DOMAIN.USERS), with table privileges
// (DOMAIN.USR_USES_TAB) and the statements that change them.

#pragma once

#include <adabas/AdabasCatalog.hxx>

namespace connectivity::adabas
{

/** The GRANT/REVOKE list of the privilege bits, e.g. "INSERT,SELECT"; empty when none. */
rtl::OUString buildPrivilegeList(sal_Int32 nPrivileges);
/** The privilege and grantable bits of an Adabas privilege string such as "SEL+UPD-INS". */
void parsePrivilegeString(const rtl::OUString& rText, sal_Int32& rPrivileges,
                          sal_Int32& rGrantable);

// The parent arrives as a bare OWeakObject, which has no connection to offer, so the connection is
// passed in beside it. OTables and OViews instead cast their parent to OAdabasCatalog, which this
// collection must not do.
class OUsers : public qdbcx::OCollection
{
public:
    OUsers(cppo::OWeakObject& rParent, osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames,
           OAdabasConnection* pConnection, qdbcx::IRefreshableUsers* pRefresher);

protected:
    void impl_refresh() override;
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
    orv::Reference<beans::XPropertySet> createDescriptor() override;
    qdbcx::ObjectType appendObject(const rtl::OUString& rName,
                                   const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    void dropObject(sal_Int32 nIndex, const rtl::OUString& rName) override;

private:
    OAdabasConnection* m_pConnection;
    // Refreshing is tied to this interface and not to the type of the parent. The pointer owns
    // nothing, so its target must live as long as the collection.
    qdbcx::IRefreshableUsers* m_pRefresher;
};

// Built like OUsers, with its own refresher type, so a refresher for users cannot be passed here
// by mistake unless the object implements both.
class OGroups : public qdbcx::OCollection
{
public:
    OGroups(cppo::OWeakObject& rParent, osl::Mutex& rMutex,
            const std::vector<rtl::OUString>& rNames, OAdabasConnection* pConnection,
            qdbcx::IRefreshableGroups* pRefresher);

protected:
    void impl_refresh() override;
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
    orv::Reference<beans::XPropertySet> createDescriptor() override;
    qdbcx::ObjectType appendObject(const rtl::OUString& rName,
                                   const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    void dropObject(sal_Int32 nIndex, const rtl::OUString& rName) override;

private:
    OAdabasConnection* m_pConnection;
    qdbcx::IRefreshableGroups* m_pRefresher;
};

class OAdabasUser : public qdbcx::OUser
{
public:
    explicit OAdabasUser(OAdabasConnection* pConnection);
    OAdabasUser(OAdabasConnection* pConnection, const rtl::OUString& rName);

    void refreshGroups() override;
    sal_Int32 getPrivileges(const rtl::OUString& objName, sal_Int32 objType) override;
    sal_Int32 getGrantablePrivileges(const rtl::OUString& objName, sal_Int32 objType) override;
    // objPrivileges is a set of bits, not a single value. buildPrivilegeList turns a set without
    // bits into an empty text, and a GRANT or REVOKE statement cannot carry an empty list.
    void grantPrivileges(const rtl::OUString& objName, sal_Int32 objType,
                         sal_Int32 objPrivileges) override;
    void revokePrivileges(const rtl::OUString& objName, sal_Int32 objType,
                          sal_Int32 objPrivileges) override;
    // Both parameters have the same type, so swapping them compiles; the old password comes first.
    void changePassword(const rtl::OUString& rOldPassword,
                        const rtl::OUString& rNewPassword) override;

private:
    // Yields both sets of bits in one call, the pair that parsePrivilegeString also fills. It
    // takes no object type, so any distinction between tables and other objects has to be made by
    // the caller.
    void readTablePrivileges(const rtl::OUString& rObjName, sal_Int32& rPrivileges,
                             sal_Int32& rGrantable);
    // Going through XUser picks one path to XInterface, which keeps the conversion unambiguous
    // when a class inherits several interfaces.
    orv::Reference<orv::XInterface> self() { return static_cast<qdbcxapi::XUser*>(this); }

    OAdabasConnection* m_pConnection;
};

/** A user descriptor with its password ("Password"). */
class OUserExtend : public OAdabasUser
{
public:
    explicit OUserExtend(OAdabasConnection* pConnection);

protected:
    void construct() override;

private:
    // Declared only in this descriptor class; OAdabasUser adds no password field.
    rtl::OUString m_Password;
};

// The mirror of OAdabasUser: a group lists its users, a user lists its groups.
class OAdabasGroup : public qdbcx::OGroup
{
public:
    explicit OAdabasGroup(OAdabasConnection* pConnection);
    OAdabasGroup(OAdabasConnection* pConnection, const rtl::OUString& rName);

    void refreshUsers() override;

private:
    OAdabasConnection* m_pConnection;
};

} // namespace connectivity::adabas
