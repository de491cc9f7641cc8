// What the connection's user may do with a table, from the metadata's privileges.
#include <dbcommon/tableprivileges.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbcx/Privilege.hxx>

namespace dbtools
{

namespace
{

// Reduces the privilege rows a database reports for a table to one bit mask. getTablePrivileges
// reads the rows, keeps those for the table itself that are granted to the user or to PUBLIC, and
// ORs together the bits privilegeBit finds; a name outside the table gives 0 and so adds nothing.
// Without metadata, a readable result or a row for the table, the answer is all the listed
// privileges, not none.
sal_Int32 privilegeBit(const rtl::OUString& rName)
{
    static const std::pair<const char16_t*, sal_Int32> s_aBits[] = {
        {u"SELECT", qdbcx::Privilege::SELECT}, {u"INSERT", qdbcx::Privilege::INSERT},
        {u"UPDATE", qdbcx::Privilege::UPDATE}, {u"DELETE", qdbcx::Privilege::DELETE},
        {u"READ", qdbcx::Privilege::READ},     {u"CREATE", qdbcx::Privilege::CREATE},
        {u"ALTER", qdbcx::Privilege::ALTER},   {u"REFERENCES", qdbcx::Privilege::REFERENCE},
        {u"DROP", qdbcx::Privilege::DROP},
    };
    const rtl::OUString aName = rName.trim();
    for (const auto& r : s_aBits)
        if (aName.equalsIgnoreAsciiCase(r.first))
            return r.second;
    return 0;
}

} // namespace

sal_Int32 getTablePrivileges(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta,
                             const orv::Any& rCatalog, const rtl::OUString& rSchema,
                             const rtl::OUString& rTable)
{
    const sal_Int32 nAll =
        qdbcx::Privilege::SELECT | qdbcx::Privilege::INSERT | qdbcx::Privilege::UPDATE |
        qdbcx::Privilege::DELETE | qdbcx::Privilege::READ | qdbcx::Privilege::CREATE |
        qdbcx::Privilege::ALTER | qdbcx::Privilege::REFERENCE | qdbcx::Privilege::DROP;
    if (!xMeta.is())
        return nAll;
    orv::Reference<qdbc::XResultSet> xResult = xMeta->getTablePrivileges(rCatalog, rSchema, rTable);
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
    if (!xRow.is())
        return nAll;
    const rtl::OUString aUser = xMeta->getUserName();
    bool bReported = false;
    sal_Int32 nPrivileges = 0;
    while (xResult->next())
    {
        // The table name is a pattern to the metadata; only the table itself counts.
        if (xRow->getString(3) != rTable)
            continue;
        // Set before the grantee is checked: a table whose rows all name other users gives 0,
        // while a table without rows gives nAll.
        bReported = true;
        const rtl::OUString aGrantee = xRow->getString(5);
        // Grants add up: a row SELECT for PUBLIC and a row INSERT for the user give SELECT |
        // INSERT.
        if (aGrantee == aUser || aGrantee.equalsIgnoreAsciiCase(u"PUBLIC"))
            nPrivileges |= privilegeBit(xRow->getString(6));
    }
    orv::Reference<lang::XComponent> xComponent(xResult, orv::QUERY);
    if (xComponent.is())
        xComponent->dispose();
    return bReported ? nPrivileges : nAll;
}

} // namespace dbtools
