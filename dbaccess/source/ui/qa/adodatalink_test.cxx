// The ADO data link prompt over the COM layer: the data links object and ADO's connection are
// class objects the test registers, whose prompts answer from a script (compose, cancel,
// refuse); without them the prompt ends quietly with nothing or the current string.
#include <misc/adodatalink.hxx>

#include <comlayer/atl.hxx>
#include <comlayer/oledb.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace adodatalinktest
{

using rtl::OUString;

enum class Answer
{
    Compose, ///< the user composes (or edits to) the script's string
    Cancel,
    Refuse ///< the prompt fails
};

// One answer for each prompt and one string for both. The tests fill it by position, so the order
// of the members matters: the answer for a new link comes before the one for an edited link.
struct Script
{
    Answer eNew = Answer::Cancel;
    Answer eEdit = Answer::Cancel;
    std::u16string sComposed;
    std::vector<std::string> aLog;
};
// Global because the class factory makes the Locator without arguments, so its prompts have no
// other way to their answers. Each test assigns a whole new Script, which also empties the log.
Script g_aScript;

/** The IDispatch members no caller of these objects uses. */
template <class I> class NoDispatch : public I
{
public:
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
};

// Serves in two roles: the object the caller creates by class id to hold the string to be edited,
// and the result that PromptNew() hands back.
class Connection : public NoDispatch<ADOConnection>, public comlayer::RefCountedObject
{
public:
    explicit Connection(std::u16string s = {}) : RefCountedObject(nullptr), m_sString(std::move(s))
    {
    }
    // The three ids get the same interface pointer, so a caller that knows the object as IDispatch
    // can reach the connection string. For other ids the out pointer is nulled, as COM asks of a
    // failed query.
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_ADOConnection)
            return comlayer::handOut(static_cast<ADOConnection*>(this), ppv);
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return InternalAddRef(); }
    ULONG Release() override { return InternalRelease(); }
    // Detach() gives up the copy, so the caller owns the string and has to free it.
    HRESULT get_ConnectionString(BSTR* p) override
    {
        *p = CComBSTR(m_sString).Detach();
        return S_OK;
    }
    // The text is copied; the string passed in still belongs to the caller.
    HRESULT put_ConnectionString(BSTR b) override
    {
        m_sString = CComBSTR(b).str();
        return S_OK;
    }

private:
    std::u16string m_sString;
};

class Locator : public NoDispatch<IDataSourceLocator>, public comlayer::RefCountedObject
{
public:
    Locator() : RefCountedObject(nullptr) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IDataSourceLocator)
            return comlayer::handOut(static_cast<IDataSourceLocator*>(this), ppv);
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return InternalAddRef(); }
    ULONG Release() override { return InternalRelease(); }
    HRESULT get_hWnd(COMPATIBLE_HWND*) override { return E_NOTIMPL; }
    // Logged so that the tests can see the owner window being set before a prompt runs.
    HRESULT put_hWnd(COMPATIBLE_HWND h) override
    {
        g_aScript.aLog.push_back("owner " + std::to_string(h));
        return S_OK;
    }
    // The out pointer is null unless a link was composed. Cancelling gives S_FALSE, which counts
    // as success in COM, so a caller that tests for failure alone would go on with a null
    // connection.
    HRESULT PromptNew(IDispatch** pp) override
    {
        g_aScript.aLog.push_back("new");
        *pp = nullptr;
        switch (g_aScript.eNew)
        {
        case Answer::Compose:
            return comlayer::handOut(new Connection(g_aScript.sComposed),
                                     reinterpret_cast<void**>(pp));
        case Answer::Cancel:
            return S_FALSE;
        case Answer::Refuse:
            return E_FAIL;
        }
        return E_FAIL;
    }
    // Works on the caller's own connection: its string is logged as the one shown, and a composed
    // string is put back into the same object. Cancelling succeeds with the flag false and keeps
    // the string; refusing is a failure, after which the tests expect the prompt for a new link.
    HRESULT PromptEdit(IDispatch** pp, VARIANT_BOOL* pbSuccess) override
    {
        CComPtr<ADOConnection> xConnection;
        (*pp)->QueryInterface(IID_ADOConnection, reinterpret_cast<void**>(&xConnection));
        CComBSTR aShown;
        xConnection->get_ConnectionString(&aShown);
        g_aScript.aLog.push_back("edit " + comlayer::toUtf8(aShown.str()));
        *pbSuccess = VARIANT_FALSE;
        switch (g_aScript.eEdit)
        {
        case Answer::Compose:
            *pbSuccess = VARIANT_TRUE;
            return xConnection->put_ConnectionString(CComBSTR(g_aScript.sComposed));
        case Answer::Cancel:
            return S_OK;
        case Answer::Refuse:
            return E_FAIL;
        }
        return E_FAIL;
    }
};

// Holds a reference of its own during the query, so that a refused interface frees the object at
// Release() and a granted one leaves it to the caller's reference.
template <class T> HRESULT create(REFIID riid, void** ppv)
{
    T* p = new T;
    p->AddRef();
    const HRESULT hr = p->QueryInterface(riid, ppv);
    p->Release();
    return hr;
}

/** The data links object and ADO's connection registered while it lives. */
class Components
{
public:
    Components()
    {
        registerClass(CLSID_DataLinks, &create<Locator>);
        registerClass(CLSID_CADOConnection, &create<Connection>);
    }
    // Revoking matters beyond the test: the last test needs the class ids to be unregistered.
    ~Components()
    {
        for (DWORD n : m_aCookies)
            CoRevokeClassObject(n);
    }

private:
    // ASSERT_EQ returns from its function, which a constructor does not allow, hence this void
    // helper. The cookie is kept after a successful registration, so the destructor revokes just
    // what was registered.
    void registerClass(REFCLSID rClsid, HRESULT (*pCreate)(REFIID, void**))
    {
        CComPtr<IClassFactory> xFactory;
        ASSERT_EQ(comlayer::CreateClassFactory(pCreate, nullptr, &xFactory), S_OK);
        DWORD nCookie = 0;
        ASSERT_EQ(CoRegisterClassObject(rClsid, xFactory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                        &nCookie),
                  S_OK);
        m_aCookies.push_back(nCookie);
    }
    std::vector<DWORD> m_aCookies;
};

std::string utf8(const OUString& s)
{
    return s.toUtf8().getStr();
}

using Log = std::vector<std::string>;

TEST(AdoDataLink, ANewLinkIsComposedOrNothing)
{
    Components aComponents;
    g_aScript = Script{Answer::Compose, Answer::Cancel, u"Provider=SQLOLEDB;Data Source=db", {}};
    // An empty current string leads straight to the prompt for a new link, so the log has no
    // "edit" entry.
    EXPECT_EQ(utf8(dared::PromptAdoDataLink(42, OUString())), "Provider=SQLOLEDB;Data Source=db");
    EXPECT_EQ(g_aScript.aLog, (Log{"owner 42", "new"}));

    // Cancelled and failed prompts look alike to the caller: both give an empty string.
    for (Answer e : {Answer::Cancel, Answer::Refuse})
    {
        g_aScript = Script{e, Answer::Cancel, u"unused", {}};
        EXPECT_EQ(utf8(dared::PromptNewAdoDataLink(42)), "");
    }
}

TEST(AdoDataLink, AnEditedLinkIsTheNewStringOrTheCurrentOne)
{
    Components aComponents;
    const OUString sCurrent(u"Provider=MSDASQL;DSN=orders");
    // The edit answer stands first here, but the Script built below takes the answer for a new
    // link first.
    struct Case
    {
        Answer eEdit;
        Answer eNew;
        const char* result;
        Log log;
    };
    const Case cases[] = {
        {Answer::Compose,
         Answer::Cancel,
         "Provider=MSDASQL;DSN=stock",
         {"owner 7", "edit Provider=MSDASQL;DSN=orders"}},
        {Answer::Cancel,
         Answer::Compose,
         "Provider=MSDASQL;DSN=orders",
         {"owner 7", "edit Provider=MSDASQL;DSN=orders"}},
        // A string the prompt cannot edit gets the prompt for a new link.
        {Answer::Refuse,
         Answer::Compose,
         "Provider=MSDASQL;DSN=stock",
         {"owner 7", "edit Provider=MSDASQL;DSN=orders", "new"}},
        {Answer::Refuse,
         Answer::Cancel,
         "Provider=MSDASQL;DSN=orders",
         {"owner 7", "edit Provider=MSDASQL;DSN=orders", "new"}},
    };
    for (const Case& c : cases)
    {
        // The composed string is the same in each case, so the result shows whether it was taken:
        // "stock" if a prompt was completed, "orders" if the current link was kept.
        g_aScript = Script{c.eNew, c.eEdit, u"Provider=MSDASQL;DSN=stock", {}};
        EXPECT_EQ(utf8(dared::PromptAdoDataLink(7, sCurrent)), c.result);
        EXPECT_EQ(g_aScript.aLog, c.log);
    }
}

TEST(AdoDataLink, WithoutTheComponentsThePromptEndsQuietly)
{
    // Both answers would compose a link, so the results and the empty log show that no prompt was
    // reached.
    g_aScript = Script{Answer::Compose, Answer::Compose, u"never", {}};
    EXPECT_EQ(utf8(dared::PromptAdoDataLink(1, OUString())), "");
    EXPECT_EQ(utf8(dared::PromptAdoDataLink(1, u"Provider=Jet")), "Provider=Jet");
    EXPECT_TRUE(g_aScript.aLog.empty());
    // Every prompt undid its COM initialisation: this thread's is the first again.
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    // Balances the successful call above, so the thread is left uninitialised.
    CoUninitialize();
}
} // namespace adodatalinktest
} // namespace
