// ADOX users and groups over the server's own catalog: PostgreSQL's roles (those that log in
// are users, the others groups) and MariaDB's users and roles, made, dropped, joined and
// granted rights with the server's statements. Also the SQL helpers the ADOX objects share.
#include "adoxsql.hxx"

#include <algorithm>
#include <memory>

namespace ado::provider
{

// Tells which SQL dialect to write from the DBMS name the driver reports. It is worked out anew on
// every call, and the rest of the code branches on its result. A property that is missing or holds
// no text gives an empty name, which ends as Other.
ServerKind serverOf(Connection& rConnection)
{
    const VARIANT* p = rConnection.properties().find(u"DBMS Name");
    std::u16string a = p && p->vt == VT_BSTR ? bstrText(p->bstrVal) : std::u16string();
    std::transform(a.begin(), a.end(), a.begin(),
                   [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; });
    // rfind with position 0 is a prefix test: it can match only at the start, so text after the
    // product's name does no harm.
    if (a.rfind(u"postgresql", 0) == 0)
        return ServerKind::PostgreSQL;
    // A MySQL server gets the MariaDB statements throughout.
    if (a.rfind(u"mariadb", 0) == 0 || a.rfind(u"mysql", 0) == 0)
        return ServerKind::MariaDB;
    if (a.rfind(u"sqlite", 0) == 0)
        return ServerKind::SQLite;
    return ServerKind::Other;
}

// Makes an identifier by putting the connection's quote around the name and doubling any quote
// inside it. With the quote " the name a"b becomes "a""b": at i = 1 the quote matches, so one is
// added before the character itself is copied. Without the doubling, such a name would end the
// identifier early and the rest would be read as SQL.
std::string quotedName(Connection& rConnection, const std::u16string& rName)
{
    // A connection that reports no quote falls back to the double quote of standard SQL.
    const std::string aQuote = rConnection.quote().empty() ? "\"" : rConnection.quote();
    const std::string aName = toUtf8(rName.data(), rName.size());
    std::string a = aQuote;
    for (std::size_t i = 0; i < aName.size(); ++i)
    {
        if (aName.compare(i, aQuote.size(), aQuote) == 0)
            a += aQuote;
        a += aName[i];
    }
    return a + aQuote;
}

std::string quotedName(Connection& rConnection, const std::u16string& rQualifier,
                       const std::u16string& rName)
{
    // Qualifier and name are quoted one by one, so the dot between them stays outside the quotes
    // and separates two identifiers.
    return rQualifier.empty()
               ? quotedName(rConnection, rName)
               : quotedName(rConnection, rQualifier) + "." + quotedName(rConnection, rName);
}

// Makes a string literal for the connected server. On false rOut is left untouched and must not be
// used. The text it's a\b becomes E'it''s a\\b' on PostgreSQL and 'it''s a\b' on SQLite, where the
// backslash is an ordinary character.
bool quotedText(Connection& rConnection, const std::u16string& rText, std::string& rOut)
{
    if (rText.find(u'\0') != std::u16string::npos)
        return false;
    bool bBackslash = false;
    std::string aPrefix;
    switch (serverOf(rConnection))
    {
    case ServerKind::PostgreSQL:
        // The escape form reads backslashes whatever standard_conforming_strings says.
        bBackslash = true;
        aPrefix = "E";
        break;
    case ServerKind::MariaDB:
    {
        // Whether MariaDB reads a backslash as an escape depends on the session's sql_mode, which
        // can change while the connection is open, so it is asked for each literal. If the mode
        // cannot be read the literal is not made at all, since either guess could spoil the text.
        std::vector<TextRow> aRows;
        if (FAILED(queryRows(rConnection, "SELECT @@SESSION.sql_mode", aRows)))
            return false;
        // Backslashes are doubled unless the mode names NO_BACKSLASH_ESCAPES; an answer without
        // rows counts as the server's default, in which they do escape.
        bBackslash = aRows.empty() || aRows[0].empty() ||
                     aRows[0][0].find(u"NO_BACKSLASH_ESCAPES") == std::u16string::npos;
        break;
    }
    case ServerKind::SQLite:
    case ServerKind::Other:
        break;
    }
    const std::string aText = toUtf8(rText.data(), rText.size());
    rOut = aPrefix + "'";
    for (char c : aText)
    {
        // Adding the character once here and once below doubles it. Quotes are doubled for every
        // server, backslashes only where they escape.
        if (c == '\'' || (bBackslash && c == '\\'))
            rOut += c;
        rOut += c;
    }
    rOut += "'";
    return true;
}

// Runs a statement whose result rows, if any, are not read. Failures go into the connection's
// errors, and the HRESULT comes from there.
HRESULT runSql(Connection& rConnection, const std::string& rSql)
{
    if (!rConnection.isOpen())
        return rConnection.closedError();
    Statement aStatement;
    HRESULT hr = aStatement.allocate(rConnection.dbc(), rConnection.errors());
    if (FAILED(hr))
        return hr;
    // SQLExecDirect takes a pointer to non-const characters, so it gets a copy rather than the
    // caller's string.
    std::string aSql = rSql;
    SQLRETURN rc = SQLExecDirect(aStatement.get(), reinterpret_cast<SQLCHAR*>(aSql.data()),
                                 SQLINTEGER(aSql.size()));
    // ODBC answers SQL_NO_DATA when an update or delete touched no row, which is no failure.
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        return rConnection.errors().addDiagnostics(SQL_HANDLE_STMT, aStatement.get());
    return S_OK;
}

// Runs a query and gives its rows as text. A null, or a value that does not convert, becomes an
// empty string, so callers cannot tell it from an empty value. If a fetch fails part way, rRows
// holds the rows read until then; callers must look at the HRESULT first.
HRESULT queryRows(Connection& rConnection, const std::string& rSql, std::vector<TextRow>& rRows)
{
    if (!rConnection.isOpen())
        return rConnection.closedError();
    Statement aStatement;
    Errors& rErrors = rConnection.errors();
    HRESULT hr = aStatement.allocate(rConnection.dbc(), rErrors);
    if (FAILED(hr))
        return hr;
    std::string aSql = rSql;
    const SQLHSTMT h = aStatement.get();
    if (!SQL_SUCCEEDED(
            SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(aSql.data()), SQLINTEGER(aSql.size()))))
        return rErrors.addDiagnostics(SQL_HANDLE_STMT, h);
    // The columns are described once, before the first fetch, and that description serves to read
    // all the rows.
    std::vector<ColumnInfo> aColumns;
    hr = describeColumns(h, aColumns, rErrors);
    if (FAILED(hr))
        return hr;
    // Cleared only now, so a statement that fails to run leaves the caller's rows as they were.
    rRows.clear();
    for (;;)
    {
        SQLRETURN rc = SQLFetch(h);
        if (rc == SQL_NO_DATA)
            return S_OK;
        if (!SQL_SUCCEEDED(rc))
            return rErrors.addDiagnostics(SQL_HANDLE_STMT, h);
        std::vector<CComVariant> aRaw;
        hr = fetchRow(h, aColumns, aRaw, rErrors);
        if (FAILED(hr))
            return hr;
        TextRow aRow;
        for (const CComVariant& r : aRaw)
        {
            // Each value gets its own target variant, which frees the converted text when it goes
            // out of scope; bstrText has read it by then.
            CComVariant a;
            aRow.push_back(r.vt != VT_NULL && SUCCEEDED(VariantChangeType(&a, &r, 0, VT_BSTR))
                               ? bstrText(a.bstrVal)
                               : std::u16string());
        }
        rRows.push_back(std::move(aRow));
    }
}

// Runs a statement holding a password: what the server says of it never quotes the password,
// raw or as the literal written.
HRESULT runSecretSql(Connection& rConnection, const std::string& rSql,
                     const std::u16string& rPassword, const std::string& rLiteral)
{
    HRESULT hr = runSql(rConnection, rSql);
    if (FAILED(hr))
    {
        // The literal and the raw password can differ: for a'b the literal is 'a''b', in which the
        // raw text does not occur. Both are therefore handed over.
        rConnection.errors().hide(fromUtf8(rLiteral));
        rConnection.errors().hide(rPassword);
    }
    return hr;
}

// Records the error for a request that cannot be met and returns its HRESULT; an empty reason is
// replaced by the general wording.
HRESULT notAvailable(Errors& rErrors, const std::u16string& rWhy)
{
    return rErrors.addMessage(
        adErrFeatureNotAvailable,
        rWhy.empty() ? u"Object or provider is not capable of performing requested operation."
                     : rWhy);
}

namespace
{

// Hands a string out through a COM out parameter; by COM's rule the caller then owns the BSTR and
// frees it.
HRESULT giveText(BSTR* p, const std::u16string& r)
{
    if (!p)
        return E_POINTER;
    *p = newBstr(r);
    return S_OK;
}

HRESULT itemNotFound(Errors& rErrors)
{
    return rErrors.addMessage(adErrItemNotFound,
                              u"Item cannot be found in the collection corresponding to the "
                              u"requested name or ordinal.");
}

// A rights bit and the SQL privilege it is (MariaDB alone has the design rights on tables).
struct Privilege
{
    LONG nRight;
    const char16_t* pSql;
    bool bPostgres;
};
// Read in both directions: setPermissions goes from bit to SQL word, getPermissions from the
// server's word to the bit. A right without a row here is refused by setPermissions, and a server
// privilege without one is passed over by getPermissions. The order of the rows is also the order
// of the words in a GRANT.
constexpr Privilege s_aPrivileges[] = {
    {adRightRead, u"SELECT", true},          {adRightInsert, u"INSERT", true},
    {adRightUpdate, u"UPDATE", true},        {adRightDelete, u"DELETE", true},
    {adRightReference, u"REFERENCES", true}, {adRightDrop, u"DROP", false},
    {adRightWriteDesign, u"ALTER", false},   {adRightCreate, u"CREATE", false}};

// Compares without regard to case, for ASCII letters only, so Select from MariaDB's catalog equals
// SELECT in the table above. The parameters are copies because they are lowered in place.
bool sameText(std::u16string a, std::u16string b)
{
    auto lower = [](std::u16string& r)
    {
        for (char16_t& c : r)
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c + 32);
    };
    lower(a);
    lower(b);
    return a == b;
}

// A principal: a user or a group (PostgreSQL role, MariaDB user or role) of one connection.
class Principal
{
public:
    // Starts without a connection. Until bind is called the principal is only a name held by the
    // client, and its messages go to m_pOwnErrors.
    Principal(bool bGroup) : m_bGroup(bGroup), m_pOwnErrors(new Errors) {}

    // Ties the principal to a server. From then on the name can no longer be set through put_Name,
    // errors go to the connection, and rights and password can be worked on.
    void bind(CComPtr<Connection> pConnection, std::u16string aName, std::u16string aHost)
    {
        m_pConnection = std::move(pConnection);
        aPrincipalName = std::move(aName);
        m_aHost = std::move(aHost);
    }
    Connection* connection() const { return m_pConnection.p(); }
    const std::u16string& host() const { return m_aHost; }
    Errors& errors() { return m_pConnection ? m_pConnection->errors() : *m_pOwnErrors; }
    // The principal as GRANT and CREATE write it.
    std::string grantee(Connection& rConnection) const
    {
        // A MariaDB account is a name and a host together, so the user bob with no known host is
        // written as `bob`@`%` when the quote is a backtick. Roles there, and all roles of
        // PostgreSQL, have no host part.
        if (serverOf(rConnection) == ServerKind::MariaDB && !m_bGroup)
            return quotedName(rConnection, aPrincipalName) + "@" +
                   quotedName(rConnection, m_aHost.empty() ? u"%" : m_aHost);
        return quotedName(rConnection, aPrincipalName);
    }
    HRESULT getPermissions(const VARIANT& rName, ObjectTypeEnum eType, RightsEnum* pRights);
    HRESULT setPermissions(const VARIANT& rName, ObjectTypeEnum eType, ActionEnum eAction,
                           RightsEnum eRights);
    HRESULT changePassword(BSTR NewPassword);

    std::u16string aPrincipalName;

private:
    HRESULT bound();
    // The qualifier and name of a table given as "name", "qualifier.name" or
    // "catalog.schema.name" (the schema qualifies then).
    static void split(const std::u16string& rObject, std::u16string& rQualifier,
                      std::u16string& rTable)
    {
        // Works from the right, as the table name is the last part. For shop.public.orders the
        // last dot is at n = 11 and the one before at m = 4, so the table is orders and the
        // qualifier is the 11 - 4 - 1 = 6 characters from 5, public. The catalog shop is dropped.
        const std::size_t n = rObject.rfind(u'.');
        rTable = n == std::u16string::npos ? rObject : rObject.substr(n + 1);
        if (n == std::u16string::npos)
        {
            rQualifier.clear();
            return;
        }
        // With the only dot at the start, n - 1 would wrap round to npos and the search would find
        // that same dot again. The check avoids this, and .orders gives an empty qualifier.
        const std::size_t m = n == 0 ? std::u16string::npos : rObject.rfind(u'.', n - 1);
        rQualifier =
            m == std::u16string::npos ? rObject.substr(0, n) : rObject.substr(m + 1, n - m - 1);
    }

    bool m_bGroup;
    CComPtr<Connection> m_pConnection;
    CComPtr<Errors> m_pOwnErrors;
    std::u16string m_aHost;
};

// Precondition of the methods that talk to the server: m_pConnection may be dereferenced only
// after this has succeeded. It tells a principal that was not bound from one whose connection has
// since been closed.
HRESULT Principal::bound()
{
    if (!m_pConnection)
        return m_pOwnErrors->addMessage(adErrObjectClosed,
                                        u"The object belongs to no catalog's connection.");
    if (!m_pConnection->isOpen())
        return m_pConnection->closedError();
    return S_OK;
}

// Reads the grants made on one table to this very principal and gathers them into a mask. Rights
// that reach it through membership in a group are not added.
HRESULT Principal::getPermissions(const VARIANT& rName, ObjectTypeEnum eType, RightsEnum* pRights)
{
    if (!pRights)
        return E_POINTER;
    *pRights = adRightNone;
    HRESULT hr = bound();
    if (FAILED(hr))
        return hr;
    if (rName.vt != VT_BSTR || (eType != adPermObjTable && eType != adPermObjView))
        return notAvailable(errors(), u"Rights are known of tables and views by name only.");
    std::u16string aQualifier, aTable;
    split(bstrText(rName.bstrVal), aQualifier, aTable);
    Connection& rConnection = *m_pConnection;
    std::vector<TextRow> aRows;
    // Both queries give six columns in the same order: qualifier, table, principal, host,
    // privilege. Only the last differs: the current database for MariaDB, the grant option for
    // PostgreSQL. Servers other than MariaDB get the PostgreSQL query.
    const bool bMaria = serverOf(rConnection) == ServerKind::MariaDB;
    // Every grant of the visible tables, filtered here: no name reaches the query's text.
    hr = queryRows(rConnection,
                   bMaria ? "SELECT Db, Table_name, User, Host, Table_priv, DATABASE() FROM "
                            "mysql.tables_priv"
                          : "SELECT n.nspname, c.relname, r.rolname, '', a.privilege_type, "
                            "a.is_grantable FROM pg_class c JOIN pg_namespace n ON n.oid = "
                            "c.relnamespace CROSS JOIN LATERAL aclexplode(c.relacl) a JOIN "
                            "pg_roles r ON r.oid = a.grantee WHERE pg_table_is_visible(c.oid)",
                   aRows);
    if (FAILED(hr))
        return hr;
    LONG nRights = 0;
    for (const TextRow& r : aRows)
    {
        // Names are compared exactly, case included. The size check covers the indexes up to 5
        // used below.
        if (r.size() < 6 || r[1] != aTable || r[2] != aPrincipalName)
            continue;
        if (bMaria)
        {
            // A table given without a qualifier is looked for in the current database, r[5]. For a
            // user the host has to agree as well, since MariaDB keeps grants by name and host; a
            // role is matched by name alone.
            if (r[0] != (aQualifier.empty() ? r[5] : aQualifier) || (!m_bGroup && r[3] != m_aHost))
                continue;
            // A set of words: "Select,Insert,Grant".
            std::u16string aWords = r[4] + u",";
            // The comma added at the end closes the last word, so one search serves all of them.
            // Select,Insert becomes Select,Insert, and gives the words at 0 to 6 and 7 to 13; then
            // n is 14, no comma is left and the loop ends.
            for (std::size_t n = 0, m; (m = aWords.find(u',', n)) != std::u16string::npos;
                 n = m + 1)
            {
                const std::u16string aWord = aWords.substr(n, m - n);
                if (sameText(aWord, u"Grant"))
                    nRights |= adRightWithGrant;
                for (const Privilege& rPrivilege : s_aPrivileges)
                    if (sameText(aWord, rPrivilege.pSql))
                        nRights |= rPrivilege.nRight;
            }
            continue;
        }
        // Without a qualifier the schema is left open, because the query has already kept to the
        // tables visible on the search path.
        if (!aQualifier.empty() && r[0] != aQualifier)
            continue;
        // PostgreSQL gives one row for each privilege, so the mask fills up over several passes of
        // the outer loop.
        for (const Privilege& rPrivilege : s_aPrivileges)
            if (rPrivilege.bPostgres && r[4] == rPrivilege.pSql)
                nRights |= rPrivilege.nRight;
        // The boolean arrives as text, and three spellings of true are accepted. One grantable
        // privilege is enough to set the bit, which the mask holds once for all rights together.
        if (r[5] == u"YES" || r[5] == u"true" || r[5] == u"1")
            nRights |= adRightWithGrant;
    }
    *pRights = RightsEnum(nRights);
    return S_OK;
}

// Turns the mask into one GRANT or REVOKE. On MariaDB, read and insert with the grant bit on
// shop.orders for bob give GRANT SELECT, INSERT ON `shop`.`orders` TO `bob`@`%` WITH GRANT OPTION.
HRESULT Principal::setPermissions(const VARIANT& rName, ObjectTypeEnum eType, ActionEnum eAction,
                                  RightsEnum eRights)
{
    HRESULT hr = bound();
    if (FAILED(hr))
        return hr;
    if (rName.vt != VT_BSTR || (eType != adPermObjTable && eType != adPermObjView))
        return notAvailable(errors(), u"Rights are given on tables and views by name only.");
    Connection& rConnection = *m_pConnection;
    const bool bPostgres = serverOf(rConnection) == ServerKind::PostgreSQL;
    std::string aList;
    // nLeft holds the rights still without an SQL word. The grant bit is taken out beforehand
    // because it is written as a clause at the end and not as a privilege.
    LONG nLeft = LONG(eRights) & ~LONG(adRightWithGrant);
    for (const Privilege& r : s_aPrivileges)
        if ((nLeft & r.nRight) && (r.bPostgres || !bPostgres))
        {
            aList += (aList.empty() ? "" : ", ") +
                     toUtf8(r.pSql, std::char_traits<char16_t>::length(r.pSql));
            nLeft &= ~r.nRight;
        }
    // All or nothing: on PostgreSQL, read with drop puts SELECT in the list but leaves the drop
    // bit here, and the call is refused before any statement runs.
    if (nLeft != 0)
        return notAvailable(errors(), u"The server has no privilege for some of the rights.");
    if (aList.empty())
        return S_OK;
    std::u16string aQualifier, aTable;
    split(bstrText(rName.bstrVal), aQualifier, aTable);
    const std::string aObject = quotedName(rConnection, aQualifier, aTable);
    std::string aSql;
    switch (eAction)
    {
    case adAccessGrant:
        aSql = "GRANT " + aList + " ON " + aObject + " TO " + grantee(rConnection) +
               ((eRights & adRightWithGrant) ? " WITH GRANT OPTION" : "");
        break;
    // SQL has no denial: what is denied is revoked.
    case adAccessRevoke:
    case adAccessDeny:
        aSql = "REVOKE " + aList + " ON " + aObject + " FROM " + grantee(rConnection);
        break;
    // Setting would mean making the rights exactly those given, taking away others; neither
    // statement above does that, so it is refused.
    case adAccessSet:
        return notAvailable(errors(), u"Rights are granted and revoked, not set.");
    }
    return runSql(rConnection, aSql);
}

// Sets the password with the server's own statement. The literal is made apart from the statement
// because runSecretSql needs it to keep it out of the error texts.
HRESULT Principal::changePassword(BSTR NewPassword)
{
    HRESULT hr = bound();
    if (FAILED(hr))
        return hr;
    Connection& rConnection = *m_pConnection;
    std::string aLiteral;
    if (!quotedText(rConnection, bstrText(NewPassword), aLiteral))
        return rConnection.errors().addMessage(adErrInvalidArgument,
                                               u"The password holds a character no server "
                                               u"password can.");
    return runSecretSql(rConnection,
                        serverOf(rConnection) == ServerKind::MariaDB
                            ? "ALTER USER " + grantee(rConnection) + " IDENTIFIED BY " + aLiteral
                            : "ALTER ROLE " + grantee(rConnection) + " PASSWORD " + aLiteral,
                        bstrText(NewPassword), aLiteral);
}

// Who belongs to what: (user name, user host, group name) of every membership.
HRESULT memberships(Connection& rConnection, std::vector<TextRow>& rRows)
{
    // Both queries keep to the column order that load relies on: 0 the member, 2 the group. Only
    // direct memberships are listed. On PostgreSQL a member can itself be a group, which load
    // sorts out by comparing with the principals of the wanted kind.
    return queryRows(rConnection,
                     serverOf(rConnection) == ServerKind::MariaDB
                         ? "SELECT User, Host, Role FROM mysql.roles_mapping"
                         : "SELECT u.rolname, '', g.rolname FROM pg_auth_members m JOIN "
                           "pg_roles g ON g.oid = m.roleid JOIN pg_roles u ON u.oid = m.member",
                     rRows);
}

// The users (bGroups false) or groups of the server: (name, host).
HRESULT principals(Connection& rConnection, bool bGroups, std::vector<TextRow>& rRows)
{
    std::vector<TextRow> aRows;
    const bool bMaria = serverOf(rConnection) == ServerKind::MariaDB;
    // The order matters to the loop below, which recognises a repeated name only when it follows
    // directly. Host <> '%' is 0 for the host '%' and so sorts it first: of bob@% and
    // bob@localhost only the first is kept. For PostgreSQL the names starting with pg_, a prefix
    // it reserves for its own roles, are left out; the backslash keeps LIKE from reading the
    // underscore as a wildcard.
    HRESULT hr = queryRows(rConnection,
                           bMaria ? "SELECT User, Host, is_role FROM mysql.user ORDER BY User, "
                                    "Host <> '%', Host"
                                  : "SELECT rolname, '', CASE WHEN rolcanlogin THEN 'N' ELSE "
                                    "'Y' END FROM pg_roles WHERE rolname NOT LIKE 'pg\\_%' "
                                    "ORDER BY rolname",
                           aRows);
    if (FAILED(hr))
        return hr;
    // The caller's rows are replaced only once the query has succeeded.
    rRows.clear();
    for (TextRow& r : aRows)
    {
        // One entry a name (MariaDB's users of several hosts: the host '%' first).
        if (r.size() < 3 || r[0].empty() || (r[2] == u"Y") != bGroups ||
            (!rRows.empty() && rRows.back()[0] == r[0]))
            continue;
        rRows.push_back({r[0], r[1]});
    }
    return S_OK;
}

// The COM object for a user: it passes names, rights and passwords on to its Principal. One made
// by the factory is unbound; Append to a list binds it, while those made by a list are bound from
// the start.
class User : public Object<_ADOUser>
{
public:
    User() : Object(&IID_ADOUser), m_aPrincipal(false) {}
    HRESULT get_Name(BSTR* pVal) override { return giveText(pVal, m_aPrincipal.aPrincipalName); }
    HRESULT put_Name(BSTR newVal) override;
    HRESULT GetPermissions(VARIANT Name, ObjectTypeEnum ObjectType, VARIANT,
                           RightsEnum* Rights) override
    {
        return m_aPrincipal.getPermissions(Name, ObjectType, Rights);
    }
    HRESULT SetPermissions(VARIANT Name, ObjectTypeEnum ObjectType, ActionEnum Action,
                           RightsEnum Rights, InheritTypeEnum, VARIANT) override
    {
        return m_aPrincipal.setPermissions(Name, ObjectType, Action, Rights);
    }
    HRESULT ChangePassword(BSTR, BSTR NewPassword) override
    {
        return m_aPrincipal.changePassword(NewPassword);
    }
    HRESULT get_Groups(ADOGroups** pp) override;

    // Lets the lists bind the object and read its name, which the COM interface does not offer in
    // this form.
    Principal& principal() { return m_aPrincipal; }

private:
    Principal m_aPrincipal;
};

// The counterpart of User for groups: the same Principal, made with the group flag so that grantee
// writes no host, and without a password.
class Group : public Object<_ADOGroup>
{
public:
    Group() : Object(&IID_ADOGroup), m_aPrincipal(true) {}
    HRESULT get_Name(BSTR* pVal) override { return giveText(pVal, m_aPrincipal.aPrincipalName); }
    HRESULT put_Name(BSTR newVal) override;
    HRESULT GetPermissions(VARIANT Name, ObjectTypeEnum ObjectType, VARIANT,
                           RightsEnum* Rights) override
    {
        return m_aPrincipal.getPermissions(Name, ObjectType, Rights);
    }
    HRESULT SetPermissions(VARIANT Name, ObjectTypeEnum ObjectType, ActionEnum Action,
                           RightsEnum Rights, InheritTypeEnum, VARIANT) override
    {
        return m_aPrincipal.setPermissions(Name, ObjectType, Action, Rights);
    }
    HRESULT get_Users(ADOUsers** pp) override;

    Principal& principal() { return m_aPrincipal; }

private:
    Principal m_aPrincipal;
};

// The name can be set, and set again, as long as the object is unbound; it is what Append later
// reads to create the user.
HRESULT User::put_Name(BSTR newVal)
{
    // A user of the server is renamed by no statement here.
    if (m_aPrincipal.connection())
        return notAvailable(m_aPrincipal.errors(), u"A user of the server keeps its name.");
    m_aPrincipal.aPrincipalName = bstrText(newVal);
    return S_OK;
}

// Follows the same rule as for a user: free until the group is bound, refused afterwards.
HRESULT Group::put_Name(BSTR newVal)
{
    if (m_aPrincipal.connection())
        return notAvailable(m_aPrincipal.errors(), u"A group of the server keeps its name.");
    m_aPrincipal.aPrincipalName = bstrText(newVal);
    return S_OK;
}

// The name of an item given as an object of this provider or as a text.
template <class TClass, class TInterface>
std::u16string itemName(const VARIANT& rItem, const IID& rIid, CComPtr<TClass>* pObject = nullptr)
{
    if (rItem.vt == VT_BSTR)
        return bstrText(rItem.bstrVal);
    CComPtr<TInterface> p;
    // Whatever is neither a text nor an object with the wanted interface gives an empty name,
    // which append reports as an invalid argument.
    if (rItem.vt != VT_DISPATCH || !rItem.pdispVal ||
        FAILED(rItem.pdispVal->QueryInterface(rIid, reinterpret_cast<void**>(&p))))
        return std::u16string();
    TClass* pClass = static_cast<TClass*>(p.p());
    // pObject is filled for an object only. For a text it stays empty, which is how append knows
    // that there is nothing to bind.
    if (pObject)
        *pObject = pClass;
    return pClass->principal().aPrincipalName;
}

// A collection of users or of groups: the catalog's (pOwner none), or the members of a group,
// or the groups of a user (pOwner that group or user).
template <class TClass, class TInterface, class TCollection>
class PrincipalList : public Object<TCollection>
{
public:
    // bGroups says what the items are, so an owner is then a user, and the other way round.
    // pOwnerRef has to refer to the object that contains pOwner.
    PrincipalList(CComPtr<Connection> pConnection, bool bGroups, const IID* pItemIid,
                  Principal* pOwner, CComPtr<IUnknown> pOwnerRef)
        : m_pConnection(std::move(pConnection)), m_bGroups(bGroups), m_pItemIid(pItemIid),
          m_pOwner(pOwner), m_pOwnerRef(std::move(pOwnerRef))
    {
    }
    HRESULT load();
    HRESULT get_Count(LONG* c) override
    {
        if (!c)
            return E_POINTER;
        *c = LONG(m_aItems.size());
        return S_OK;
    }
    HRESULT get_Item(VARIANT Item, TInterface** pp) override
    {
        if (!pp)
            return E_POINTER;
        *pp = nullptr;
        std::size_t n = 0;
        // names() runs parallel to m_aItems, so the index found in the one is valid in the other.
        if (!indexOf(Item, names(), n))
            return itemNotFound(m_pConnection->errors());
        *pp = fresh(static_cast<TInterface*>(m_aItems[n].p()));
        return S_OK;
    }
    HRESULT Refresh() override { return load(); }
    HRESULT Delete(VARIANT Item) override;

protected:
    HRESULT append(const VARIANT& rItem, const VARIANT* pPassword);

private:
    std::vector<std::u16string> names() const
    {
        std::vector<std::u16string> a;
        for (const CComPtr<TClass>& p : m_aItems)
            a.push_back(p->principal().aPrincipalName);
        return a;
    }
    // GRANT group TO user, or REVOKE it.
    std::string membership(const char* pVerb, const char* pWord, Principal& rOther);

    CComPtr<Connection> m_pConnection;
    bool m_bGroups;
    const IID* m_pItemIid;
    // Points into the User or Group object itself. A Principal has no reference count of its own,
    // hence the reference to the whole object beside it.
    Principal* m_pOwner;
    CComPtr<IUnknown> m_pOwnerRef; // keeps m_pOwner
    std::vector<CComPtr<TClass>> m_aItems;
};

// Reads the list anew from the server. The items are built aside and put in place at the end, so a
// failure leaves the former list as it was. The item objects are new after each load; one that a
// client still holds lives on but no longer belongs to the list.
template <class TClass, class TInterface, class TCollection>
HRESULT PrincipalList<TClass, TInterface, TCollection>::load()
{
    Connection& rConnection = *m_pConnection;
    std::vector<TextRow> aRows;
    HRESULT hr = principals(rConnection, m_bGroups, aRows);
    if (FAILED(hr))
        return hr;
    if (m_pOwner)
    {
        // Only the owner's members (a group's users) or the owner's groups (a user's).
        std::vector<TextRow> aMembers;
        hr = memberships(rConnection, aMembers);
        if (FAILED(hr))
            return hr;
        // Membership rows are (user, host, group). With the row ann, staff the groups of ann keep
        // staff, since m[0] is the owner and m[2] the candidate; the users of staff keep ann, with
        // the two sides changed over.
        const std::u16string& rOwner = m_pOwner->aPrincipalName;
        std::vector<TextRow> aKept;
        for (const TextRow& r : aRows)
            if (std::any_of(aMembers.begin(), aMembers.end(),
                            [&](const TextRow& m)
                            {
                                return m.size() >= 3 &&
                                       (m_bGroups ? m[0] == rOwner && m[2] == r[0]
                                                  : m[2] == rOwner && m[0] == r[0]);
                            }))
                aKept.push_back(r);
        aRows = std::move(aKept);
    }
    std::vector<CComPtr<TClass>> aItems;
    for (const TextRow& r : aRows)
    {
        CComPtr<TClass> p(new TClass);
        // The host found goes along with the name, as later grants and drops on MariaDB need both
        // to name the account.
        p->principal().bind(m_pConnection, r[0], r[1]);
        aItems.push_back(p);
    }
    m_aItems = std::move(aItems);
    return S_OK;
}

template <class TClass, class TInterface, class TCollection>
std::string PrincipalList<TClass, TInterface, TCollection>::membership(const char* pVerb,
                                                                       const char* pWord,
                                                                       Principal& rOther)
{
    // Needs an owner. The group is written first whichever side the list is on, so adding staff to
    // ann's groups and adding ann to staff's users both give GRANT "staff" TO "ann".
    Connection& rConnection = *m_pConnection;
    Principal& rGroup = m_bGroups ? rOther : *m_pOwner;
    Principal& rUser = m_bGroups ? *m_pOwner : rOther;
    return std::string(pVerb) + " " + rGroup.grantee(rConnection) + " " + pWord + " " +
           rUser.grantee(rConnection);
}

// Does one of three things: with an owner it grants a membership between principals that exist,
// and without one it creates a role or a user. Then it binds the object given and reads the list
// again.
template <class TClass, class TInterface, class TCollection>
HRESULT PrincipalList<TClass, TInterface, TCollection>::append(const VARIANT& rItem,
                                                               const VARIANT* pPassword)
{
    Connection& rConnection = *m_pConnection;
    Errors& rErrors = rConnection.errors();
    const std::u16string aName = itemName<TClass, TInterface>(rItem, *m_pItemIid);
    if (aName.empty())
        return rErrors.addMessage(adErrInvalidArgument, u"The item has no name.");
    const bool bMaria = serverOf(rConnection) == ServerKind::MariaDB;
    // A stand-by principal that serves to write the statement and to carry the host. It does not
    // enter the list, whose items load makes itself.
    CComPtr<TClass> pNew(new TClass);
    // A new MariaDB user is created for the host '%', meaning any host.
    pNew->principal().bind(m_pConnection, aName, bMaria && !m_bGroups ? u"%" : u"");
    std::string aSql, aLiteral;
    std::u16string aPassword;
    if (m_pOwner)
    {
        // A member of an existing principal: found among the server's, with its host.
        std::vector<TextRow> aRows;
        // All principals of the kind are read, because m_aItems holds only those that already
        // belong to the owner.
        HRESULT hr = principals(rConnection, m_bGroups, aRows);
        if (FAILED(hr))
            return hr;
        auto it = std::find_if(aRows.begin(), aRows.end(),
                               [&](const TextRow& r) { return r[0] == aName; });
        if (it == aRows.end())
            return itemNotFound(rErrors);
        // Bound again with the host the server has, so that GRANT names the existing account.
        pNew->principal().bind(m_pConnection, aName, (*it)[1]);
        aSql = membership("GRANT", "TO", pNew->principal());
    }
    else if (m_bGroups)
        aSql = "CREATE ROLE " + pNew->principal().grantee(rConnection);
    else
    {
        if (pPassword && pPassword->vt == VT_BSTR)
            aPassword = bstrText(pPassword->bstrVal);
        if (!quotedText(rConnection, aPassword, aLiteral))
            return rErrors.addMessage(adErrInvalidArgument,
                                      u"The password holds a character no server password can.");
        // On PostgreSQL the word LOGIN is what makes the role a user: principals sorts by
        // rolcanlogin, and a role created without it, as for groups, cannot log in and is listed
        // as a group.
        aSql = bMaria ? "CREATE USER " + pNew->principal().grantee(rConnection) +
                            " IDENTIFIED BY " + aLiteral
                      : "CREATE ROLE " + pNew->principal().grantee(rConnection) +
                            " LOGIN PASSWORD " + aLiteral;
    }
    HRESULT hr = runSecretSql(rConnection, aSql, aPassword, aLiteral);
    if (FAILED(hr))
        return hr;
    // The item given now stands for the server's principal.
    CComPtr<TClass> pGiven;
    // The item is read a second time only now, so that an object whose statement failed stays
    // unbound and can be corrected and appended again. An object already bound keeps its
    // connection.
    itemName<TClass, TInterface>(rItem, *m_pItemIid, std::addressof(pGiven));
    if (pGiven && !pGiven->principal().connection())
        pGiven->principal().bind(m_pConnection, aName, pNew->principal().host());
    // An error from here concerns only the reading of the list; the server has carried out the
    // statement by then.
    return load();
}

// On a list with an owner this ends the membership and leaves the principal on the server; on the
// catalog's list it drops the principal itself.
template <class TClass, class TInterface, class TCollection>
HRESULT PrincipalList<TClass, TInterface, TCollection>::Delete(VARIANT Item)
{
    Connection& rConnection = *m_pConnection;
    std::size_t n = 0;
    if (!indexOf(Item, names(), n))
        return itemNotFound(rConnection.errors());
    // Refers to an object the list holds, and load replaces those, so it is used only up to the
    // statement.
    Principal& rItem = m_aItems[n]->principal();
    std::string aSql;
    if (m_pOwner)
        aSql = membership("REVOKE", "FROM", rItem);
    else if (!m_bGroups && serverOf(rConnection) == ServerKind::MariaDB)
        aSql = "DROP USER " + rItem.grantee(rConnection);
    else
        aSql = "DROP ROLE " + rItem.grantee(rConnection);
    HRESULT hr = runSql(rConnection, aSql);
    // After a failed statement the list stays as it was and is not read again.
    return FAILED(hr) ? hr : load();
}

class Users : public PrincipalList<User, _ADOUser, ADOUsers>
{
public:
    using PrincipalList::PrincipalList;
    HRESULT Append(VARIANT Item, VARIANT Password) override { return append(Item, &Password); }
};

class Groups : public PrincipalList<Group, _ADOGroup, ADOGroups>
{
public:
    using PrincipalList::PrincipalList;
    // A group has no password, so append gets none.
    HRESULT Append(VARIANT Item) override { return append(Item, nullptr); }
};

// Each call makes and loads a list of its own, so a list fetched earlier shows later changes only
// after its Refresh.
HRESULT User::get_Groups(ADOGroups** pp)
{
    if (!pp)
        return E_POINTER;
    *pp = nullptr;
    if (!m_aPrincipal.connection())
        return m_aPrincipal.errors().addMessage(adErrObjectClosed,
                                                u"The object belongs to no catalog's connection.");
    // The list holds a reference to this user, while the user keeps none to the list, so no cycle
    // arises and the list stays usable after the client releases the user. The double cast names
    // the one base through which IUnknown is reached, as it would otherwise be ambiguous if there
    // are several.
    CComPtr<Groups> p(new Groups(m_aPrincipal.connection(), true, &IID_ADOGroup, &m_aPrincipal,
                                 static_cast<IUnknown*>(static_cast<_ADOUser*>(this))));
    HRESULT hr = p->load();
    if (FAILED(hr))
        return hr;
    *pp = fresh(static_cast<ADOGroups*>(p.p()));
    return S_OK;
}

// Mirrors User::get_Groups with the sides changed over: the items are users and the owner is this
// group.
HRESULT Group::get_Users(ADOUsers** pp)
{
    if (!pp)
        return E_POINTER;
    *pp = nullptr;
    if (!m_aPrincipal.connection())
        return m_aPrincipal.errors().addMessage(adErrObjectClosed,
                                                u"The object belongs to no catalog's connection.");
    CComPtr<Users> p(new Users(m_aPrincipal.connection(), false, &IID_ADOUser, &m_aPrincipal,
                               static_cast<IUnknown*>(static_cast<_ADOGroup*>(this))));
    HRESULT hr = p->load();
    if (FAILED(hr))
        return hr;
    *pp = fresh(static_cast<ADOUsers*>(p.p()));
    return S_OK;
}

} // namespace

// Gives the catalog's users, already loaded. An empty pointer means that the load failed; the
// reason is then in the connection's errors, so callers must test the result before use.
CComPtr<ADOUsers> newCatalogUsers(CComPtr<Connection> pConnection)
{
    CComPtr<Users> p(new Users(std::move(pConnection), false, &IID_ADOUser, nullptr, nullptr));
    if (FAILED(p->load()))
        return CComPtr<ADOUsers>();
    return CComPtr<ADOUsers>(p.p());
}

// The same for the groups, with the same empty pointer on failure.
CComPtr<ADOGroups> newCatalogGroups(CComPtr<Connection> pConnection)
{
    CComPtr<Groups> p(new Groups(std::move(pConnection), true, &IID_ADOGroup, nullptr, nullptr));
    if (FAILED(p->load()))
        return CComPtr<ADOGroups>();
    return CComPtr<ADOGroups>(p.p());
}

// Users made through this factory start unbound: they take a name, but rights, password and groups
// answer with an error until they are appended.
CComPtr<IClassFactory> newUserFactory()
{
    return CComPtr<IClassFactory>(new NewFactory<User, _ADOUser>);
}

// Groups made here start unbound in the same way and get their connection when appended to a list.
CComPtr<IClassFactory> newGroupFactory()
{
    return CComPtr<IClassFactory>(new NewFactory<Group, _ADOGroup>);
}

} // namespace ado::provider
