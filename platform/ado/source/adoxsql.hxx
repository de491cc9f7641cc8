// What the ADOX objects share: the server a connection reaches, its quoting of names and
// texts, and the statements they run on it.
#pragma once

#include "objects.hxx"

namespace ado::provider
{

enum class ServerKind
{
    Other,
    PostgreSQL,
    MariaDB,
    SQLite
};

using TextRow = std::vector<std::u16string>;

inline std::u16string bstrText(BSTR b)
{
    return b ? std::u16string(b, SysStringLen(b)) : std::u16string();
}

ServerKind serverOf(Connection& rConnection);
// A name in the server's identifier quotes, the quote doubled inside.
std::string quotedName(Connection& rConnection, const std::u16string& rName);
// A qualifier and a name ("schema"."name"); no qualifier for an empty one.
std::string quotedName(Connection& rConnection, const std::u16string& rQualifier,
                       const std::u16string& rName);
// A text as a literal of the server's (PostgreSQL's escape form; MariaDB's as its SQL mode
// reads backslashes); false for a text no literal can hold (a NUL).
bool quotedText(Connection& rConnection, const std::u16string& rText, std::string& rOut);
// Runs a statement; its diagnostics go to the connection's errors, never its text.
HRESULT runSql(Connection& rConnection, const std::string& rSql);
// The rows of a query, each cell as text (NULL as empty).
HRESULT queryRows(Connection& rConnection, const std::string& rSql, std::vector<TextRow>& rRows);
HRESULT notAvailable(Errors& rErrors, const std::u16string& rWhy = std::u16string());

// The class factory of an ADOX class: new objects of it (the catalog, or a descriptor for an
// append), never aggregated.
template <class TClass, class TInterface> class NewFactory : public Object<IClassFactory>
{
public:
    NewFactory() : Object(&IID_IClassFactory) {}
    HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) override
    {
        if (!ppvObject)
            return E_POINTER;
        *ppvObject = nullptr;
        if (pUnkOuter)
            return CLASS_E_NOAGGREGATION;
        CComPtr<TInterface> p(new TClass);
        return p->QueryInterface(riid, ppvObject);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};

// The catalog's users and groups of a server that keeps them.
CComPtr<ADOUsers> newCatalogUsers(CComPtr<Connection> pConnection);
CComPtr<ADOGroups> newCatalogGroups(CComPtr<Connection> pConnection);
CComPtr<IClassFactory> newUserFactory();
CComPtr<IClassFactory> newGroupFactory();

} // namespace ado::provider
