// The office control driven as a host drives it: registered and created through COM, given a
// site window, drawn, called by member name with VARIANT arguments, against a running office
// whose automation server reaches its real documents. Files the control saves are read back by
// python3-odf.
#include <calllayer.hxx>
#include <kvroffice.hxx>

#include <comautomation/officeserver.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XFramesSupplier.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/style/LineSpacing.hxx>
#include <com/tav/quor/text/XSimpleText.hxx>
#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/text/XPageCursor.hxx>
#include <com/tav/quor/text/XTextCursor.hxx>
#include <com/tav/quor/text/XTextViewCursor.hxx>
#include <com/tav/quor/text/XTextViewCursorSupplier.hxx>
#include <com/tav/quor/view/XViewCursor.hxx>
#include <com/tav/quor/view/XViewSettingsSupplier.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/text/XTextContent.hxx>
#include <com/tav/quor/text/XTextDocument.hxx>
#include <com/tav/quor/text/XTextContentInsert.hxx>
#include <com/tav/quor/text/XTextFieldsSupplier.hxx>
#include <com/tav/quor/text/XTextTable.hxx>
#include <com/tav/quor/text/XTextSectionsSupplier.hxx>
#include <com/tav/quor/text/XTextTablesSupplier.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XDrawPages.hxx>
#include <com/tav/quor/drawing/XDrawPagesSupplier.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/table/XCell.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <com/tav/quor/view/XSelectionSupplier.hxx>
#include <com/tav/quor/document/XDocumentInfo.hxx>
#include <com/tav/quor/document/XDocumentInfoSupplier.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <comlayer/atl.hxx>
#include <comlayer/dispatch.hxx>
#include <comlayer/ole.hxx>
#include <comlayer/registry.hxx>
#include <comlayer/urlmon.hxx>
#include <comlayer/window.hxx>
#include <guikit/clipboard.hxx>

#include <cupstestserver.hxx>
#include <officefixture.hxx>
#include <popplerpdf.hxx>
#include <peerprocess.hxx>
#include <runcommand.hxx>
#include <tempdir.hxx>

#include <dlfcn.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <guikit/svapp.hxx>
#include <atomic>
#include <chrono>
#include <csignal>
#include <tuple>
#include <vector>

namespace
{
using kvroffice::WdInfo;

std::u16string u16(const std::string& r)
{
    return comlayer::toU16(r.c_str());
}

std::u16string fileUrl(const std::string& rPath)
{
    return u"file://" + u16(rPath);
}

// The host's window and its in-place and control site, which record what they are told
// ("ui-active", "focus", "focus lost"). Given a user mode, the site answers it as the ambient
// property of its IDispatch.
class HostSite : public IOleClientSite,
                 public IOleInPlaceSite,
                 public IOleControlSite,
                 public IDispatch,
                 public comlayer::RefCountedObject
{
public:
    explicit HostSite(HWND hWindow, std::optional<bool> oUserMode = {})
        : comlayer::RefCountedObject(nullptr), m_hWindow(hWindow), m_oUserMode(oUserMode)
    {
    }
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        if (riid == IID_IUnknown || riid == IID_IOleClientSite)
            return comlayer::handOut(static_cast<IOleClientSite*>(this), ppv);
        if (riid == IID_IOleInPlaceSite)
            return comlayer::handOut(static_cast<IOleInPlaceSite*>(this), ppv);
        if (riid == IID_IOleControlSite)
            return comlayer::handOut(static_cast<IOleControlSite*>(this), ppv);
        if (riid == IID_IDispatch && m_oUserMode)
            return comlayer::handOut(static_cast<IDispatch*>(this), ppv);
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return InternalAddRef(); }
    ULONG Release() override { return InternalRelease(); }
    HRESULT GetWindow(HWND* phwnd) override
    {
        *phwnd = m_hWindow;
        return S_OK;
    }
    HRESULT OnUIActivate() override
    {
        m_aTold.push_back("ui-active");
        return S_OK;
    }
    HRESULT OnFocus(BOOL fGotFocus) override
    {
        m_aTold.push_back(fGotFocus ? "focus" : "focus lost");
        return S_OK;
    }
    HRESULT GetTypeInfoCount(UINT* pctinfo) override
    {
        *pctinfo = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID nId, REFIID, LCID, WORD wFlags, DISPPARAMS*, VARIANT* pResult, EXCEPINFO*,
                   UINT*) override
    {
        if (nId != DISPID_AMBIENT_USERMODE || wFlags != DISPATCH_PROPERTYGET || !pResult)
            return DISP_E_MEMBERNOTFOUND;
        pResult->vt = VT_BOOL;
        pResult->boolVal = *m_oUserMode ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    std::vector<std::string> told()
    {
        std::vector<std::string> a;
        a.swap(m_aTold);
        return a;
    }

private:
    HWND m_hWindow;
    std::optional<bool> m_oUserMode;
    std::vector<std::string> m_aTold;
};

// A page's parameters: names with values of any type.
class PropertyBag : public IPropertyBag2, public comlayer::RefCountedObject
{
public:
    PropertyBag(std::vector<std::pair<std::u16string, CComVariant>> aEntries)
        : comlayer::RefCountedObject(nullptr), m_aEntries(std::move(aEntries))
    {
    }
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        if (riid == IID_IUnknown || riid == IID_IPropertyBag2)
            return comlayer::handOut(static_cast<IPropertyBag2*>(this), ppv);
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return InternalAddRef(); }
    ULONG Release() override { return InternalRelease(); }
    HRESULT CountProperties(ULONG* pc) override
    {
        *pc = static_cast<ULONG>(m_aEntries.size());
        return S_OK;
    }
    HRESULT GetPropertyInfo(ULONG iFirst, ULONG c, PROPBAG2* p, ULONG* pGot) override
    {
        *pGot = 0;
        for (ULONG i = iFirst; i < m_aEntries.size() && *pGot < c; ++i, ++*pGot)
            p[*pGot] =
                PROPBAG2{0, m_aEntries[i].second.vt, SysAllocString(m_aEntries[i].first.c_str())};
        return S_OK;
    }
    HRESULT Read(ULONG c, PROPBAG2* p, IErrorLog*, VARIANT* pValues, HRESULT* pErrors) override
    {
        for (ULONG i = 0; i < c; ++i)
            for (const auto& [aName, aValue] : m_aEntries)
                if (aName == p[i].pstrName)
                {
                    VariantCopy(&pValues[i], &aValue);
                    pErrors[i] = S_OK;
                }
        return S_OK;
    }

private:
    std::vector<std::pair<std::u16string, CComVariant>> m_aEntries;
};

// Calls a member by name as a page's script does: arguments first to last.
HRESULT callMember(IDispatch* p, LPCOLESTR pName, WORD wFlags, std::vector<CComVariant> aArgs,
                   CComVariant* pResult = nullptr)
{
    DISPID nId = DISPID_UNKNOWN;
    LPOLESTR pn = const_cast<LPOLESTR>(pName);
    HRESULT hr = p->GetIDsOfNames(IID_NULL, &pn, 1, LOCALE_USER_DEFAULT, &nId);
    if (FAILED(hr))
        return hr;
    std::reverse(aArgs.begin(), aArgs.end());
    DISPID nPut = DISPID_PROPERTYPUT;
    bool bPut = (wFlags & DISPATCH_PROPERTYPUT) != 0;
    DISPPARAMS aParams{aArgs.data(), bPut ? &nPut : nullptr, static_cast<UINT>(aArgs.size()),
                       bPut ? 1u : 0u};
    CComVariant aIgnored;
    return p->Invoke(nId, IID_NULL, LOCALE_USER_DEFAULT, wFlags, &aParams,
                     pResult ? pResult : &aIgnored, nullptr, nullptr);
}

LONG wdResult(IDispatch* p, LPCOLESTR pName, std::vector<CComVariant> aArgs)
{
    CComVariant aResult;
    HRESULT hr = callMember(p, pName, DISPATCH_METHOD, std::move(aArgs), &aResult);
    EXPECT_EQ(S_OK, hr) << comlayer::toUtf8(pName);
    EXPECT_EQ(VT_I4, aResult.vt) << comlayer::toUtf8(pName);
    return aResult.lVal;
}

class OfficeControlTest : public officetest::OfficeFixture
{
protected:
    void SetUp() override
    {
        // The configuration of the office's user profile, which names the author of changes,
        // and of the commands switched off.
        const std::filesystem::path aDefaults = m_aDir.path() / "config" / "defaults";
        std::filesystem::create_directories(aDefaults);
        std::filesystem::copy_file(QUOR_USERPROFILE_DEFAULTS,
                                   aDefaults / "org.lumivex.UserProfile.qcd");
        std::filesystem::copy_file(QUOR_COMMANDS_DEFAULTS,
                                   aDefaults / "org.lumivex.Office.Commands.qcd");
        ASSERT_NO_FATAL_FAILURE(StartOffice(
            {u"libtypeconverter.so", u"libscriptsupport.so", u"libcalladapter.so", u"libdesktop.so",
             u"libpdmodule.so", u"libpresdetect.so", u"libsheetkit.so", u"libsheetdetect.so",
             u"libtextdoc.so", u"libgraphicprovider.so"},
            rtl::OUString::fromUtf8(("file://" + (m_aDir.path() / "config").string()).c_str())));
        m_pServer = std::make_unique<comautomation::OfficeAutomationServer>(m_xContext);
        ASSERT_EQ(S_OK, m_pServer->Register());
        m_pLibrary = dlopen(KVROFFICE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, m_pLibrary) << dlerror();
        ASSERT_EQ(S_OK, entry("DllRegisterServer")());
        WNDCLASSW aClass{};
        aClass.lpszClassName = u"HostWindow";
        RegisterClassW(&aClass);
        m_hHost = CreateWindowExW(0, u"HostWindow", u"host", 0, 0, 0, 800, 600, nullptr, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(nullptr, m_hHost);
    }

    void TearDown() override
    {
        m_xControl.Release();
        DestroyWindow(m_hHost);
        m_pServer.reset();
        OfficeFixture::TearDown();
    }

    DllFunc entry(const char* pName) { return reinterpret_cast<DllFunc>(dlsym(m_pLibrary, pName)); }

    // The control made by ProgID, sited in the host window and drawn once.
    void CreateControl()
    {
        CLSID aClsid{};
        ASSERT_EQ(S_OK, CLSIDFromProgID(u"kvr_office.KVRoffice", &aClsid));
        ASSERT_EQ(S_OK, CoCreateInstance(aClsid, nullptr, CLSCTX_ALL, IID_IDispatch,
                                         reinterpret_cast<void**>(&m_xControl)));
        CComPtr<IOleObject> xObject;
        ASSERT_EQ(S_OK,
                  m_xControl->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&xObject)));
        CComPtr<IOleClientSite> xSite(new HostSite(m_hHost));
        ASSERT_EQ(S_OK, xObject->SetClientSite(xSite));
        Draw(RECTL{20, 30, 620, 430});
    }

    // A control showing a new text document: its windowless in-place object and the office
    // window in its container.
    void CreateShownControl(CComPtr<IOleInPlaceObjectWindowless>& rWindowless, HWND& rOffice)
    {
        ASSERT_NO_FATAL_FAILURE(CreateControl());
        ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
        ASSERT_EQ(S_OK, m_xControl->QueryInterface(IID_IOleInPlaceObjectWindowless,
                                                   reinterpret_cast<void**>(&rWindowless)));
        HWND hContainer = nullptr;
        ASSERT_EQ(S_OK, rWindowless->GetWindow(&hContainer));
        rOffice = GetWindow(hContainer, GW_CHILD);
        ASSERT_TRUE(rOffice);
    }

    HRESULT Draw(const RECTL& rBounds)
    {
        CComPtr<IViewObject> xView;
        m_xControl->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&xView));
        return xView->Draw(nullptr, &rBounds);
    }

    std::vector<std::u16string>& Loads() { return m_pServer->Record().aLoads; }

    std::unique_ptr<comautomation::OfficeAutomationServer> m_pServer;
    void* m_pLibrary = nullptr;
    HWND m_hHost = nullptr;
    CComPtr<IDispatch> m_xControl;
    quortest::TempDir m_aDir{"kvroffice"};
};

TEST_F(OfficeControlTest, RegistrationWritesTheClassKeysOnceAndUnregisteringRemovesThem)
{
    comlayer::ClassesRoot& r = comlayer::ClassesRoot::get();
    const std::string aClass = "CLSID\\{88cf4cd1-38c8-418a-a8f4-a814a00b5226}";
    EXPECT_EQ("{88cf4cd1-38c8-418a-a8f4-a814a00b5226}", r.Value("kvr_office.KVRoffice.1\\CLSID"));
    EXPECT_EQ("kvr_office.KVRoffice.1", r.Value("kvr_office.KVRoffice\\CurVer"));
    EXPECT_EQ("Apartment", r.Value(aClass + "\\InprocServer32", "ThreadingModel"));
    EXPECT_EQ("131473", r.Value(aClass + "\\MiscStatus\\1"));
    std::string aModule = r.Value(aClass + "\\InprocServer32").value_or("");
    EXPECT_TRUE(std::filesystem::equivalent(aModule, KVROFFICE_LIBRARY));
    EXPECT_EQ(aModule + ", 101", r.Value(aClass + "\\ToolboxBitmap32"));
    r.SetValue(aClass + "\\Control\\Stale", "", "left over");
    ASSERT_EQ(S_OK, entry("DllRegisterServer")());
    EXPECT_FALSE(r.HasKey(aClass + "\\Control\\Stale"));
    ASSERT_EQ(S_OK, entry("DllUnregisterServer")());
    EXPECT_FALSE(r.HasKey(aClass));
    EXPECT_FALSE(r.HasKey("kvr_office.KVRoffice"));
    EXPECT_FALSE(r.HasKey("kvr_office.QOComWindowPeer.1"));
    EXPECT_TRUE(r.HasKey("CLSID"));
    ASSERT_EQ(S_OK, entry("DllRegisterServer")());
}

TEST_F(OfficeControlTest, TheServerStaysLoadedWhileAControlLives)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    EXPECT_EQ(S_FALSE, entry("DllCanUnloadNow")());
    m_xControl.Release();
    EXPECT_EQ(S_OK, entry("DllCanUnloadNow")());
    CComPtr<IClassFactory> xFactory;
    EXPECT_EQ(S_OK, CoGetClassObject(kvroffice::CLSID_QOComWindowPeer, CLSCTX_ALL, nullptr,
                                     IID_IClassFactory, reinterpret_cast<void**>(&xFactory)));
}

TEST_F(OfficeControlTest, TypeInformationDeclaresTheInterfaceInOrder)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    UINT nCount = 0;
    ASSERT_EQ(S_OK, m_xControl->GetTypeInfoCount(&nCount));
    EXPECT_EQ(1u, nCount);
    CComPtr<ITypeInfo> xInfo;
    ASSERT_EQ(S_OK, m_xControl->GetTypeInfo(0, LOCALE_USER_DEFAULT, &xInfo));
    UINT nFuncs = 0;
    xInfo->GetFuncCount(&nFuncs);
    EXPECT_EQ(285u, nFuncs);
    struct Row
    {
        UINT nPosition; // from 1, after IDispatch
        const char16_t* pName;
        DISPID nDispId;
        INVOKEKIND eKind;
    };
    const Row aRows[] = {
        {1, u"Open", 0x1AF, INVOKE_FUNC},
        {10, u"setOfficeWinPos", 0xA, INVOKE_FUNC},
        {13, u"ShowOfficeWindow", 0xD, INVOKE_PROPERTYPUT},
        {14, u"ShowOfficeWindow", 0xD, INVOKE_PROPERTYGET},
        {112, u"SetDocModified", 0x63, INVOKE_FUNC},
        {113, u"InsertSCNewLine", 0x12C, INVOKE_FUNC},
        {276, u"oaFieldEdit", 0x1B8, INVOKE_FUNC},
        {285, u"FormulaPanel", 0x1DA, INVOKE_PROPERTYPUT},
    };
    for (const Row& r : aRows)
    {
        FUNCDESC aDesc{};
        ASSERT_EQ(S_OK, xInfo->GetFuncDesc(r.nPosition - 1, &aDesc));
        EXPECT_EQ(std::u16string(r.pName), aDesc.pName) << r.nPosition;
        EXPECT_EQ(r.nDispId, aDesc.memid) << r.nPosition;
        EXPECT_EQ(r.eKind, aDesc.invkind) << r.nPosition;
    }
    LPOLESTR aNames[1] = {const_cast<LPOLESTR>(u"oPEN")};
    DISPID nId = 0;
    ASSERT_EQ(S_OK, m_xControl->GetIDsOfNames(IID_NULL, aNames, 1, LOCALE_USER_DEFAULT, &nId));
    EXPECT_EQ(0x1AF, nId);
}

TEST_F(OfficeControlTest, NewPresentationIsEmbeddedSavedReadByOdfAndClosed)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    HWND hContainer = GetWindow(m_hHost, GW_CHILD);
    ASSERT_NE(nullptr, hContainer);
    EXPECT_EQ(u"OfficeContainer", comlayer::windowName(hContainer));
    CComVariant aParent;
    ASSERT_EQ(S_OK, callMember(m_xControl, u"ParentWin", DISPATCH_PROPERTYGET, {}, &aParent));
    EXPECT_EQ(0, aParent.uiVal) << "no office window before a document is asked for";

    EXPECT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {CComVariant(u"qbrevant")}));
    ASSERT_EQ(1u, Loads().size());
    EXPECT_EQ(u"private:factory/qbrevant ReadOnly=false ViewOnly=false AsTemplate=false",
              Loads()[0]);
    HWND hOffice = GetWindow(hContainer, GW_CHILD);
    ASSERT_NE(nullptr, hOffice) << "the office window lives inside the container window";
    RECT aRect{};
    GetWindowRect(hOffice, &aRect);
    EXPECT_EQ(600, aRect.right - aRect.left);
    EXPECT_EQ(400, aRect.bottom - aRect.top);
    aParent.Clear();
    callMember(m_xControl, u"ParentWin", DISPATCH_PROPERTYGET, {}, &aParent);
    EXPECT_EQ(static_cast<USHORT>(reinterpret_cast<std::uintptr_t>(hOffice)), aParent.uiVal);
    EXPECT_EQ(u"hidden", m_pServer->Record().aToolbars[u"private:resource/toolbar/standardbar"]);
    EXPECT_EQ(u"hidden", m_pServer->Record().aToolbars[u"private:resource/menubar/menubar"]);
    EXPECT_EQ(1, m_pServer->Record().nAppendedFrames);

    ASSERT_EQ(S_OK, Draw(RECTL{0, 0, 300, 200}));
    GetWindowRect(hOffice, &aRect);
    EXPECT_EQ(300, aRect.right - aRect.left) << "the office window follows the drawing bounds";

    std::string aPath = m_aDir.file("new.odp");
    EXPECT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"saveAs", {CComVariant(fileUrl(aPath))}));
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                "import sys\nfrom odf.opendocument import load\n"
                                "from odf.draw import Page\n"
                                "d = load(sys.argv[1])\n"
                                "print(d.mimetype, len(d.presentation.getElementsByType(Page)))",
                                aPath},
                               &aOut))
        << aOut;
    EXPECT_EQ("application/vnd.oasis.opendocument.presentation 1\n", aOut);

    EXPECT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"Close", {}));
    EXPECT_EQ(kvroffice::wdOtherOpenSituation, wdResult(m_xControl, u"Close", {}));
}

TEST_F(OfficeControlTest, OpenChecksTheLocationBeforeLoading)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {CComVariant(u"qbrevant")}));
    std::string aPath = m_aDir.file("doc.odp");
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"saveAs", {CComVariant(fileUrl(aPath))}));
    Loads().clear();
    std::string aReadOnly = m_aDir.file("readonly.odp");
    std::filesystem::copy_file(aPath, aReadOnly);
    std::filesystem::permissions(aReadOnly, std::filesystem::perms::owner_read |
                                                std::filesystem::perms::group_read);
    quortest::writeFile(m_aDir.file("broken.odp"), "not a package");
    struct Case
    {
        std::u16string aLocation;
        LONG nReadOnly;
        LONG nExpected;
        const char16_t* pLoad; // what the office was asked to load, null for nothing
    };
    const Case aCases[] = {
        {fileUrl(aPath), 0, kvroffice::wdSuccess, u" ReadOnly=false ViewOnly=false"},
        {u16(aPath), 0, kvroffice::wdSuccess, u" ReadOnly=false ViewOnly=false"},
        {fileUrl(m_aDir.file("missing.odp")), 0, kvroffice::wdFileNotExist, nullptr},
        {u"https://example.org/doc.odp", 0, kvroffice::wdFileNameError, nullptr},
        {u"doc.odp", 0, kvroffice::wdFileNameError, nullptr},
        {fileUrl(aReadOnly), 0, kvroffice::wdFileReadonly, nullptr},
        {fileUrl(aReadOnly), 1, kvroffice::wdSuccess, u" ReadOnly=true ViewOnly=true"},
        {fileUrl(m_aDir.file("broken.odp")), 0, kvroffice::wdServiceError, u" ReadOnly=false"},
    };
    for (const Case& r : aCases)
    {
        Loads().clear();
        EXPECT_EQ(r.nExpected, wdResult(m_xControl, u"Open",
                                        {CComVariant(r.aLocation), CComVariant(r.nReadOnly)}))
            << comlayer::toUtf8(r.aLocation);
        if (!r.pLoad)
        {
            EXPECT_TRUE(Loads().empty()) << comlayer::toUtf8(r.aLocation);
            continue;
        }
        ASSERT_EQ(1u, Loads().size()) << comlayer::toUtf8(r.aLocation);
        EXPECT_NE(std::u16string::npos, Loads()[0].find(r.pLoad)) << comlayer::toUtf8(Loads()[0]);
    }
}

TEST_F(OfficeControlTest, ControlBarsShowsTheListedToolbarDockedAndHidesTheOthers)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {CComVariant(u"qbrevant")}));
    LONG nBar = 5;
    VARIANT aByRef;
    VariantInit(&aByRef);
    aByRef.vt = VT_BYREF | VT_I4;
    aByRef.plVal = &nBar;
    ASSERT_EQ(S_OK, callMember(m_xControl, u"ControlBars", DISPATCH_METHOD,
                               {CComVariant(aByRef), CComVariant(LONG(1))}));
    auto& rBars = m_pServer->Record().aToolbars;
    EXPECT_EQ(u"shown@100", rBars[u"private:resource/toolbar/moreformcontrols"]);
    EXPECT_EQ(u"hidden", rBars[u"private:resource/toolbar/formcontrols"]);
    EXPECT_EQ(u"hidden", rBars[u"private:resource/toolbar/fullscreenbar"]);
}

TEST_F(OfficeControlTest, BadCallsGetTheirCodesAndLoseNothing)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    struct Case
    {
        const char16_t* pMember;
        WORD wFlags;
        std::vector<CComVariant> aArgs;
        HRESULT hr;
    };
    const Case aCases[] = {
        {u"Open", DISPATCH_METHOD, {CComVariant(LONG(5))}, DISP_E_TYPEMISMATCH},
        {u"Open", DISPATCH_METHOD, {CComVariant(u"a"), CComVariant(u"b")}, DISP_E_TYPEMISMATCH},
        {u"SetVisible", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL},
        {u"Close", DISPATCH_METHOD, {CComVariant(LONG(1))}, DISP_E_BADPARAMCOUNT},
        {u"NoSuchMember", DISPATCH_METHOD, {}, DISP_E_UNKNOWNNAME},
        {u"AddImage", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL},
        {u"ParentWin", DISPATCH_PROPERTYPUT, {CComVariant(LONG(1))}, DISP_E_MEMBERNOTFOUND},
    };
    for (const Case& r : aCases)
        EXPECT_EQ(r.hr, callMember(m_xControl, r.pMember, r.wFlags, r.aArgs))
            << comlayer::toUtf8(r.pMember);
    DISPPARAMS aNone{nullptr, nullptr, 0, 0};
    EXPECT_EQ(DISP_E_UNKNOWNINTERFACE, m_xControl->Invoke(0x1B1, IID_IDispatch, 0, DISPATCH_METHOD,
                                                          &aNone, nullptr, nullptr, nullptr));
    EXPECT_EQ(DISP_E_PARAMNOTOPTIONAL, m_xControl->Invoke(0x1B1, IID_NULL, 0, DISPATCH_METHOD,
                                                          nullptr, nullptr, nullptr, nullptr));
    // Without a kind newFile makes a text document.
    EXPECT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    EXPECT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {CComVariant(u"qkolv")}));
}

TEST_F(OfficeControlTest, WithoutARunningOfficeEveryOpenReportsAServiceError)
{
    m_pServer->Revoke();
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    EXPECT_EQ(kvroffice::wdServiceError,
              wdResult(m_xControl, u"Open", {CComVariant(fileUrl(m_aDir.file("x.odp")))}));
    EXPECT_EQ(kvroffice::wdServiceError, wdResult(m_xControl, u"newFile", {CComVariant(u"qkolv")}));
    EXPECT_EQ(kvroffice::wdOtherOpenSituation, wdResult(m_xControl, u"Close", {}));
}

TEST_F(OfficeControlTest, PropertyBagSetsTheLocationAndHandsSettingsToTheOffice)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {CComVariant(u"qbrevant")}));
    std::string aPath = m_aDir.file("bag.odp");
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"saveAs", {CComVariant(fileUrl(aPath))}));
    m_pServer->Record().aServiceCalls.clear();
    Loads().clear();
    CComPtr<IPersistPropertyBag> xPersist;
    ASSERT_EQ(S_OK, m_xControl->QueryInterface(IID_IPersistPropertyBag,
                                               reinterpret_cast<void**>(&xPersist)));
    CComPtr<IPropertyBag2> xBag(new PropertyBag({
        {u"src", CComVariant(fileUrl(aPath))},
        {u"readonly", CComVariant(u"TRUE")},
        {u"Recovery", CComVariant(u"False")},
        {u"AutoSave", CComVariant(u"0")},
        {u"ShowCenter", CComVariant(u"")},
        {u"ToolbarLock", CComVariant(LONG(1))}, // not a string: ignored
    }));
    ASSERT_EQ(S_OK, xPersist->Load(xBag, nullptr));
    ASSERT_FALSE(m_pServer->Record().aServiceCalls.empty());
    EXPECT_EQ(u"Dovodidiv.Properties Recovery=true AutoSave=false ShowCenter=true "
              u"DocumentMarkup=false RevisionTipInfo=false ToolbarLock=false "
              u"EstamperControl=false DocumentSecurity=false",
              m_pServer->Record().aServiceCalls[0]);
    ASSERT_EQ(S_OK, Draw(RECTL{20, 30, 620, 430}));
    EXPECT_TRUE(Loads().empty()) << "nothing is loaded before the download of \"src\" ended";
    while (comlayer::PumpBindings(true))
    {
    }
    ASSERT_EQ(S_OK, Draw(RECTL{20, 30, 620, 430})); // the next drawing loads the download
    ASSERT_EQ(1u, Loads().size());
    EXPECT_EQ(fileUrl(aPath) + u" ReadOnly=false ViewOnly=false AsTemplate=false InputStream=",
              Loads()[0]);
    EXPECT_TRUE(comlayer::takeMessageBoxes().empty());
}

TEST_F(OfficeControlTest, WithoutSrcTheBagLeavesTheLocationToTheNextDrawing)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {CComVariant(u"qkolv")}));
    Loads().clear();
    CComPtr<IPersistPropertyBag> xPersist;
    ASSERT_EQ(S_OK, m_xControl->QueryInterface(IID_IPersistPropertyBag,
                                               reinterpret_cast<void**>(&xPersist)));
    CComPtr<IPropertyBag2> xBag(new PropertyBag({{u"CanSave", CComVariant(u"true")}}));
    // A factory location is no address a download can fetch: the load says so, and the
    // location is loaded directly.
    EXPECT_EQ(INET_E_UNKNOWN_PROTOCOL, xPersist->Load(xBag, nullptr));
    ASSERT_EQ(S_OK, Draw(RECTL{20, 30, 620, 430}));
    ASSERT_EQ(1u, Loads().size());
    EXPECT_EQ(u"private:factory/qkolv ReadOnly=false ViewOnly=false AsTemplate=false", Loads()[0]);
}

TEST_F(OfficeControlTest, TheControlDoesNotCallItselfSafeForScripting)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    CComPtr<IObjectSafety> xSafety;
    ASSERT_EQ(S_OK,
              m_xControl->QueryInterface(IID_IObjectSafety, reinterpret_cast<void**>(&xSafety)));
    DWORD nSupported = 0, nEnabled = 99;
    ASSERT_EQ(S_OK, xSafety->GetInterfaceSafetyOptions(IID_IDispatch, &nSupported, &nEnabled));
    EXPECT_EQ(3u, nSupported);
    EXPECT_EQ(0u, nEnabled);
    EXPECT_EQ(E_FAIL, xSafety->SetInterfaceSafetyOptions(IID_IDispatch, 3, 3));
    EXPECT_EQ(S_OK, xSafety->SetInterfaceSafetyOptions(IID_IDispatch, 3, 0));
}

TEST_F(OfficeControlTest, ASecondSiteWindowGetsAFreshContainerAndReleasingRemovesIt)
{
    std::size_t nWindows = comlayer::windowCount();
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {CComVariant(u"qbrevant")}));
    HWND hOther = CreateWindowExW(0, u"HostWindow", u"other", 0, 0, 0, 500, 500, nullptr, nullptr,
                                  nullptr, nullptr);
    CComPtr<IOleObject> xObject;
    m_xControl->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&xObject));
    CComPtr<IOleClientSite> xSite(new HostSite(hOther));
    xObject->SetClientSite(xSite);
    ASSERT_EQ(S_OK, Draw(RECTL{0, 0, 100, 100}));
    EXPECT_EQ(nullptr, GetWindow(m_hHost, GW_CHILD)) << "the old container went with its frame";
    HWND hContainer = GetWindow(hOther, GW_CHILD);
    ASSERT_NE(nullptr, hContainer);
    EXPECT_NE(nullptr, GetWindow(hContainer, GW_CHILD)) << "a new office frame in the new window";
    xObject.Release();
    xSite.Release();
    m_xControl.Release();
    EXPECT_FALSE(IsWindow(hContainer));
    DestroyWindow(hOther);
    EXPECT_EQ(nWindows, comlayer::windowCount());
}

TEST_F(OfficeControlTest, DocumentStateViewAndBarsGoToTheOfficeAsCommands)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    auto& rCommands = m_pServer->Record().aCommands;
    CComVariant aValue;
    // Without a document nothing is dispatched and results stay unwritten.
    ASSERT_EQ(S_OK, callMember(m_xControl, u"readOnly", DISPATCH_PROPERTYGET, {}, &aValue));
    EXPECT_EQ(VT_EMPTY, aValue.vt);
    EXPECT_EQ(S_OK, callMember(m_xControl, u"printDoc", DISPATCH_METHOD, {CComVariant(LONG(1))}));
    EXPECT_EQ(S_OK, callMember(m_xControl, u"ZoomIn", DISPATCH_METHOD, {}));
    EXPECT_TRUE(rCommands.empty());

    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {CComVariant(u"qbrevant")}));
    aValue.Clear();
    ASSERT_EQ(S_OK, callMember(m_xControl, u"pageCount", DISPATCH_PROPERTYGET, {}, &aValue));
    EXPECT_EQ(VT_I4, aValue.vt);
    EXPECT_EQ(1, aValue.lVal);
    aValue.Clear();
    ASSERT_EQ(S_OK, callMember(m_xControl, u"readOnly", DISPATCH_PROPERTYGET, {}, &aValue));
    EXPECT_EQ(0, aValue.lVal);
    struct Case
    {
        const char16_t* pMember;
        WORD wFlags;
        std::vector<CComVariant> aArgs;
        const char16_t* pCommand; // null: nothing dispatched
    };
    const Case aCases[] = {
        {u"readOnly", DISPATCH_PROPERTYPUT, {CComVariant(LONG(2))}, nullptr},
        {u"readOnly", DISPATCH_PROPERTYPUT, {CComVariant(LONG(0))}, nullptr},
        {u"readOnly", DISPATCH_PROPERTYPUT, {CComVariant(LONG(-1))}, u".orv:EditDoc =false"},
        {u"printDoc", DISPATCH_METHOD, {CComVariant(LONG(1))}, u"slot:5504 =false"},
        {u"printDoc", DISPATCH_METHOD, {}, u"slot:5509 =false"},
        {u"PositionPersist", DISPATCH_METHOD, {}, u".orv:Mr4vLockStamp =true"},
        {u"setStatusBarVisible",
         DISPATCH_METHOD,
         {CComVariant(LONG(5))},
         u"slot:5920 StatusBarVisible=true"},
        {u"setStatusBarVisible", DISPATCH_METHOD, {}, u"slot:5920 StatusBarVisible=false"},
        {u"ZoomOut", DISPATCH_METHOD, {}, nullptr},
        {u"ContainerType", DISPATCH_PROPERTYPUT, {CComVariant(LONG(3))}, nullptr},
    };
    for (const Case& r : aCases)
    {
        rCommands.clear();
        EXPECT_EQ(S_OK, callMember(m_xControl, r.pMember, r.wFlags, r.aArgs))
            << comlayer::toUtf8(r.pMember);
        if (r.pCommand)
            EXPECT_EQ(std::vector<std::u16string>{r.pCommand}, rCommands)
                << comlayer::toUtf8(r.pMember);
        else
            EXPECT_TRUE(rCommands.empty()) << comlayer::toUtf8(r.pMember);
    }
    auto& rBars = m_pServer->Record().aToolbars;
    ASSERT_EQ(S_OK, callMember(m_xControl, u"setAllBarsVisible", DISPATCH_METHOD,
                               {CComVariant(LONG(1))}));
    for (const char16_t* p :
         {u"private:resource/toolbar/textobjectbar", u"private:resource/toolbar/standardbar",
          u"private:resource/menubar/menubar", u"private:resource/statusbar/statusbar"})
        EXPECT_EQ(u"shown", rBars[p]) << comlayer::toUtf8(p);
    EXPECT_EQ(u"hidden", rBars[u"private:resource/toolbar/choosemodebar"]);
    ASSERT_EQ(S_OK, callMember(m_xControl, u"setMenuBarVisible", DISPATCH_METHOD, {}));
    EXPECT_EQ(u"hidden", rBars[u"private:resource/menubar/menubar"]);

    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {CComVariant(u"qkolv")}));
    aValue.Clear();
    ASSERT_EQ(S_OK, callMember(m_xControl, u"pageCount", DISPATCH_PROPERTYGET, {}, &aValue));
    EXPECT_EQ(VT_EMPTY, aValue.vt) << "a spreadsheet has no page count here";
}

TEST_F(OfficeControlTest, ListenersNeedADocumentAListenerAndAKnownControl)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    CComPtr<comlayer::DynamicDispatch> xListener = comlayer::makeDynamicDispatch();
    std::vector<std::u16string> aNames;
    xListener->AddMethod(u"setControlName",
                         [&aNames](const comlayer::Arguments& rArgs, VARIANT*)
                         {
                             CComBSTR aName;
                             rArgs.getBstr(0, &aName);
                             aNames.push_back(aName.str());
                             return S_OK;
                         });
    CComVariant aListener(static_cast<IDispatch*>(xListener.p()));
    EXPECT_EQ(kvroffice::wdOtherOpenSituation,
              wdResult(m_xControl, u"addListener", {CComVariant(u"Edit_1"), aListener}));
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {CComVariant(u"qbrevant")}));
    EXPECT_EQ(kvroffice::wdArgumentError,
              wdResult(m_xControl, u"addListener", {CComVariant(u"Edit_1")}));
    EXPECT_EQ(kvroffice::wdNotExist,
              wdResult(m_xControl, u"addListener",
                       {CComVariant(u"Edit_1"), aListener, CComVariant(LONG(1))}));
    EXPECT_EQ(kvroffice::wdArgumentError,
              wdResult(m_xControl, u"addPrintListener", {CComVariant()}));
    EXPECT_TRUE(aNames.empty());
}

// The host's window is told when a document opens after it registered; the registration ends
// with the document's frame.
TEST_F(OfficeControlTest, TheLoadNotificationEndsWithTheDocumentFrame)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    auto nHost = static_cast<LONG>(reinterpret_cast<std::uintptr_t>(m_hHost));
    ASSERT_EQ(S_OK, callMember(m_xControl, u"ZV_FormOperationCallBack", DISPATCH_METHOD,
                               {CComVariant(nHost), CComVariant(LONG(42))}));
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {CComVariant(u"qbrevant")}));
    std::string aPath = m_aDir.file("n.odp");
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"saveAs", {CComVariant(fileUrl(aPath))}));
    // A registration made while no document is open is for the next one: its opening posts
    // the message with the registration's value.
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"Close", {}));
    ASSERT_EQ(S_OK, callMember(m_xControl, u"ZV_FormOperationCallBack", DISPATCH_METHOD,
                               {CComVariant(nHost), CComVariant(LONG(42))}));
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"Open", {CComVariant(fileUrl(aPath))}));
    MSG aLoaded{};
    ASSERT_TRUE(PeekMessageW(&aLoaded, m_hHost, 0x1B70, 0x1B70, PM_REMOVE));
    EXPECT_EQ(aLoaded.wParam, 0u);
    EXPECT_EQ(aLoaded.lParam, 42);
    ASSERT_EQ(S_OK, callMember(m_xControl, u"ZV_FormOperationCallBack", DISPATCH_METHOD,
                               {CComVariant(nHost), CComVariant(LONG(42))}));
    // Open closes the frame first, and with it the registration: no message follows.
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"Open", {CComVariant(fileUrl(aPath))}));
    MSG aMsg{};
    EXPECT_FALSE(PeekMessageW(&aMsg, m_hHost, 0x1B70, 0x1B70, PM_REMOVE));
}

// A plain array of two strings.
HRESULT stringsOf(VARIANT* pResult)
{
    SAFEARRAY* psa = SafeArrayCreateVector(VT_BSTR, 0, 2);
    pResult->vt = VT_ARRAY;
    pResult->parray = psa;
    return S_OK;
}

CComPtr<IDispatch> createByProgId(LPCOLESTR pProgId)
{
    CLSID aClsid{};
    CComPtr<IDispatch> x;
    if (SUCCEEDED(CLSIDFromProgID(pProgId, &aClsid)))
        CoCreateInstance(aClsid, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&x));
    return x;
}

std::vector<std::u16string> strings(const VARIANT& r)
{
    std::vector<std::u16string> aOut;
    if (r.vt != (VT_ARRAY | VT_BSTR))
        return aOut;
    LONG nLow = 0, nHigh = -1;
    SafeArrayGetLBound(r.parray, 1, &nLow);
    SafeArrayGetUBound(r.parray, 1, &nHigh);
    for (LONG i = nLow; i <= nHigh; ++i)
    {
        CComBSTR a;
        SafeArrayGetElement(r.parray, &i, &a);
        aOut.push_back(a.str());
    }
    return aOut;
}

TEST_F(OfficeControlTest, HelperObjectsAreCreatableByTheirProgIds)
{
    std::vector<std::string> aKeys = comlayer::ClassesRoot::get().AllKeys();
    EXPECT_NE(aKeys.end(),
              std::find(aKeys.begin(), aKeys.end(),
                        "CLSID\\{85BEC5B1-E67E-45C2-9E8A-7CAF846B54AE}\\Programmable"));
    EXPECT_EQ("both", comlayer::ClassesRoot::get().Value(
                          "CLSID\\{2419c5a0-6d10-405c-8fdc-0187db6d6f7f}\\InprocServer32",
                          "ThreadingModel"));

    CComPtr<IDispatch> xApproval = createByProgId(u"kvr_office.QOActionsApproval");
    ASSERT_TRUE(xApproval);
    CComVariant aAnswer;
    ASSERT_EQ(S_OK, callMember(xApproval, u"approveAction", DISPATCH_METHOD, {CComVariant(LONG(1))},
                               &aAnswer));
    EXPECT_EQ(VARIANT_TRUE, aAnswer.boolVal);
    aAnswer.Clear();
    callMember(xApproval, u"approveAction", DISPATCH_METHOD, {CComVariant(LONG(2))}, &aAnswer);
    EXPECT_EQ(VARIANT_FALSE, aAnswer.boolVal);
    aAnswer.Clear();
    ASSERT_EQ(S_OK, callMember(xApproval, u"Bridge_implementedInterfaces", DISPATCH_PROPERTYGET, {},
                               &aAnswer));
    EXPECT_EQ(std::vector<std::u16string>{u"com.tav.quor.embed.XActionsApproval"},
              strings(aAnswer));

    CComPtr<IDispatch> xListener = createByProgId(u"kvr_office.ContorlListener");
    ASSERT_TRUE(xListener);
    EXPECT_EQ(E_ACCESSDENIED, callMember(xListener, u"change", DISPATCH_METHOD,
                                         {CComVariant(LONG(0x1234)), CComVariant(LONG(0)),
                                          CComVariant(u"id"), CComVariant(LONG(1))}))
        << "no native function is called at an address a caller names";

    CComPtr<IDispatch> xInterceptor = createByProgId(u"kvr_office.QODispatchInterceptor");
    ASSERT_TRUE(xInterceptor);
    aAnswer.Clear();
    callMember(xInterceptor, u"Bridge_implementedInterfaces", DISPATCH_PROPERTYGET, {}, &aAnswer);
    EXPECT_EQ(4u, strings(aAnswer).size());
}

// An address struct: its "Complete" field, or none when the value is empty.
CComPtr<IDispatch> addressStruct(const CComVariant& rComplete)
{
    CComPtr<comlayer::DynamicDispatch> x = comlayer::makeDynamicDispatch();
    if (rComplete.vt != VT_EMPTY)
        x->AddValue(u"Complete", rComplete);
    return CComPtr<IDispatch>(x.p());
}

TEST_F(OfficeControlTest, TheInterceptorKeepsWebAddressesAndPassesTheRestOn)
{
    CComPtr<IDispatch> xInterceptor = createByProgId(u"kvr_office.QODispatchInterceptor");
    ASSERT_TRUE(xInterceptor);
    // The next provider answers every request with one object and records what it was asked.
    CComPtr<comlayer::DynamicDispatch> xAnswer = comlayer::makeDynamicDispatch();
    auto pAsked = std::make_shared<std::vector<std::string>>();
    CComPtr<comlayer::DynamicDispatch> xSlave = comlayer::makeDynamicDispatch();
    IDispatch* pAnswer = xAnswer;
    xSlave->AddMethod(
        u"queryDispatch",
        [pAsked, pAnswer](const comlayer::Arguments& rArgs, VARIANT* pResult)
        {
            LONG nFlags = 0;
            CComBSTR aTarget;
            CComPtr<IDispatch> xUrl;
            rArgs.getDispatch(0, &xUrl);
            rArgs.getBstr(1, &aTarget);
            rArgs.getLong(2, &nFlags);
            CComVariant aComplete = kvroffice::GetPropertyAsVariant(xUrl, u"Complete");
            pAsked->push_back(
                std::to_string(nFlags) + " " + comlayer::toUtf8(aTarget.str()) + " " +
                (aComplete.bstrVal ? comlayer::toUtf8(aComplete.bstrVal) : std::string("(null)")));
            return CComVariant(pAnswer).Detach(pResult);
        });
    auto query = [&](const CComVariant& rComplete, IDispatch** ppAnswer)
    {
        CComVariant aResult;
        HRESULT hr = callMember(xInterceptor, u"queryDispatch", DISPATCH_METHOD,
                                {CComVariant(addressStruct(rComplete).p()), CComVariant(u"_self"),
                                 CComVariant(LONG(23))},
                                &aResult);
        *ppAnswer = aResult.vt == VT_DISPATCH ? aResult.pdispVal : nullptr;
        if (*ppAnswer)
            (*ppAnswer)->AddRef();
        return hr;
    };
    IDispatch* const pSelf = xInterceptor;
    CComVariant aNullText;
    aNullText.vt = VT_BSTR;
    aNullText.bstrVal = nullptr;
    struct Case
    {
        bool bSlave;
        CComVariant aComplete;
        HRESULT hr;
        IDispatch* pExpected;
    };
    const Case aCases[] = {
        {false, CComVariant(u"http://example.org/a.doc"), S_OK, pSelf},
        {false, CComVariant(u"ftp://example.org/a"), S_OK, pSelf},
        {false, CComVariant(u"file:///tmp/a.odt"), S_OK, pSelf},
        {false, CComVariant(u".orv:Open"), E_FAIL, nullptr},
        {false, CComVariant(u"https://example.org/"), E_FAIL, nullptr},
        {false, CComVariant(LONG(7)), E_FAIL, nullptr},
        {false, CComVariant(), DISP_E_UNKNOWNNAME, nullptr},
        {true, CComVariant(u"http://example.org/b"), S_OK, pSelf},
        {true, CComVariant(u"HTTP://example.org/b"), S_OK, pAnswer},
        {true, CComVariant(u".orv:Open"), S_OK, pAnswer},
        {true, aNullText, S_OK, pAnswer},
        {true, CComVariant(u"http:/example.org"), S_OK, pAnswer},
    };
    for (const Case& r : aCases)
    {
        ASSERT_EQ(S_OK, callMember(xInterceptor, u"setSlaveDispatchProvider", DISPATCH_METHOD,
                                   {r.bSlave ? CComVariant(xSlave.p()) : CComVariant()}));
        IDispatch* pGot = nullptr;
        EXPECT_EQ(r.hr, query(r.aComplete, &pGot)) << r.bSlave << " " << r.aComplete.vt;
        EXPECT_EQ(r.pExpected, pGot);
        if (pGot)
            pGot->Release();
    }
    EXPECT_EQ((std::vector<std::string>{"23 _self HTTP://example.org/b", "23 _self .orv:Open",
                                        "23 _self (null)", "23 _self http:/example.org"}),
              *pAsked);
    EXPECT_EQ(E_FAIL, callMember(xInterceptor, u"queryDispatch", DISPATCH_METHOD,
                                 {CComVariant(), CComVariant(u""), CComVariant(LONG(0))}))
        << "no address";

    // Several requests at once: one answer each, in order; an empty element answers nothing.
    auto descriptor = [](const char16_t* pUrl, const CComVariant& rFlags)
    {
        CComPtr<comlayer::DynamicDispatch> x = comlayer::makeDynamicDispatch();
        x->AddValue(u"FeatureURL", CComVariant(addressStruct(CComVariant(pUrl)).p()));
        x->AddValue(u"FrameName", CComVariant(u""));
        x->AddValue(u"SearchFlags", rFlags);
        return CComPtr<IDispatch>(x.p());
    };
    auto requests = [](std::vector<IDispatch*> aItems)
    {
        CComVariant aArray;
        SAFEARRAY* psa = SafeArrayCreateVector(VT_DISPATCH, 0, static_cast<ULONG>(aItems.size()));
        for (LONG i = 0; i < static_cast<LONG>(aItems.size()); ++i)
            if (aItems[std::size_t(i)])
                SafeArrayPutElement(psa, &i, aItems[std::size_t(i)]);
        aArray.vt = VT_ARRAY | VT_DISPATCH;
        aArray.parray = psa;
        return aArray;
    };
    auto answers = [](const VARIANT& rArray)
    {
        std::vector<CComVariant> aItems;
        kvroffice::ElementsOfArray(rArray, &aItems);
        std::vector<IDispatch*> aOut;
        for (const CComVariant& r : aItems)
            aOut.push_back(r.vt == VT_DISPATCH ? r.pdispVal : nullptr);
        return aOut;
    };
    CComPtr<IDispatch> xWeb = descriptor(u"http://example.org/", CComVariant(LONG(0)));
    CComPtr<IDispatch> xCommand = descriptor(u".orv:Save", CComVariant(LONG(0)));
    CComPtr<IDispatch> xShortFlags = descriptor(u".orv:Save", CComVariant(SHORT(0)));
    CComVariant aResult;
    ASSERT_EQ(S_OK, callMember(xInterceptor, u"queryDispatches", DISPATCH_METHOD,
                               {requests({xCommand, xWeb, nullptr})}, &aResult));
    EXPECT_EQ((std::vector<IDispatch*>{pAnswer, pSelf, nullptr}), answers(aResult));
    aResult.Clear();
    ASSERT_EQ(S_OK, callMember(xInterceptor, u"queryDispatches", DISPATCH_METHOD,
                               {requests({xWeb})}, &aResult));
    EXPECT_EQ(std::vector<IDispatch*>{pSelf}, answers(aResult));
    aResult.Clear();
    EXPECT_EQ(E_FAIL, callMember(xInterceptor, u"queryDispatches", DISPATCH_METHOD,
                                 {requests({xWeb, xShortFlags})}, &aResult));
    EXPECT_EQ(E_FAIL, callMember(xInterceptor, u"queryDispatches", DISPATCH_METHOD, {requests({})},
                                 &aResult));
    EXPECT_EQ(E_FAIL, callMember(xInterceptor, u"queryDispatches", DISPATCH_METHOD,
                                 {CComVariant(LONG(3))}, &aResult));

    // An intercepted address is consumed; its arguments are not looked at.
    struct DispatchCase
    {
        CComVariant aComplete;
        HRESULT hr;
    };
    const DispatchCase aDispatches[] = {
        {CComVariant(u"http://example.org/a.doc"), S_OK},
        {CComVariant(LONG(1)), E_FAIL},
        {aNullText, E_FAIL},
        {CComVariant(), DISP_E_UNKNOWNNAME},
    };
    for (const DispatchCase& r : aDispatches)
        EXPECT_EQ(r.hr,
                  callMember(xInterceptor, u"dispatch", DISPATCH_METHOD,
                             {CComVariant(addressStruct(r.aComplete).p()), CComVariant(LONG(5))}))
            << r.aComplete.vt;
    EXPECT_EQ("0  .orv:Save", pAsked->back()) << "the one request of several it passed on";
    EXPECT_EQ(5u, pAsked->size()) << "no dispatched address reached the next provider";
    EXPECT_EQ(S_OK, callMember(xInterceptor, u"addStatusListener", DISPATCH_METHOD,
                               {CComVariant(), CComVariant()}));
    EXPECT_EQ(S_OK, callMember(xInterceptor, u"removeStatusListener", DISPATCH_METHOD,
                               {CComVariant(), CComVariant()}));
    aResult.Clear();
    ASSERT_EQ(S_OK, callMember(xInterceptor, u"getInterceptedURLs", DISPATCH_METHOD, {}, &aResult));
    EXPECT_EQ((std::vector<std::u16string>{u"ftp://*", u"http://*", u"file://*"}),
              strings(aResult));

    // The providers are held with references of the interceptor's own.
    CComPtr<comlayer::DynamicDispatch> xMaster = comlayer::makeDynamicDispatch();
    IDispatch* const pMaster = xMaster;
    ASSERT_EQ(S_OK, callMember(xInterceptor, u"setMasterDispatchProvider", DISPATCH_METHOD,
                               {CComVariant(pMaster)}));
    xMaster.Release();
    aResult.Clear();
    ASSERT_EQ(S_OK, callMember(xInterceptor, u"getMasterDispatchProvider", DISPATCH_METHOD, {},
                               &aResult));
    ASSERT_EQ(VT_DISPATCH, aResult.vt);
    EXPECT_EQ(pMaster, aResult.pdispVal);
    aResult.Clear();
    ASSERT_EQ(S_OK, callMember(xInterceptor, u"getMasterDispatchProvider", DISPATCH_METHOD, {},
                               &aResult));
    EXPECT_EQ(pMaster, aResult.pdispVal) << "the first caller's release kept the provider";
    aResult.Clear();
    ASSERT_EQ(S_OK, callMember(xInterceptor, u"setSlaveDispatchProvider", DISPATCH_METHOD,
                               {CComVariant(xSlave.p())}));
    ASSERT_EQ(S_OK,
              callMember(xInterceptor, u"getSlaveDispatchProvider", DISPATCH_METHOD, {}, &aResult));
    EXPECT_EQ(static_cast<IDispatch*>(xSlave), aResult.pdispVal);
    aResult.Clear();
    ASSERT_EQ(S_OK, callMember(xInterceptor, u"setSlaveDispatchProvider", DISPATCH_METHOD,
                               {CComVariant()}));
    ASSERT_EQ(S_OK,
              callMember(xInterceptor, u"getSlaveDispatchProvider", DISPATCH_METHOD, {}, &aResult));
    EXPECT_EQ(nullptr, aResult.vt == VT_DISPATCH ? aResult.pdispVal : nullptr);
    EXPECT_EQ(DISP_E_TYPEMISMATCH, callMember(xInterceptor, u"setSlaveDispatchProvider",
                                              DISPATCH_METHOD, {CComVariant(u"x")}));
}

// Each argument the interceptor reads, given what does not read, stops the call with the
// argument's status; an answer needs no place to be asked for.
TEST_F(OfficeControlTest, TheInterceptorsArgumentsAreCheckedAndItsAnswerNeedsNoPlace)
{
    CComPtr<IDispatch> xInterceptor = createByProgId(u"kvr_office.QODispatchInterceptor");
    ASSERT_TRUE(xInterceptor);
    const CComVariant aWeb(addressStruct(CComVariant(u"http://example.org/a")).p());
    const CComVariant aWord(u"x");
    const CComVariant aFlags(LONG(0));
    struct Case
    {
        const char16_t* pMember;
        std::vector<CComVariant> aArgs;
        HRESULT hr;
    };
    const Case aCases[] = {
        {u"queryDispatch", {aWord, aWord, aFlags}, DISP_E_TYPEMISMATCH}, // an address object
        {u"queryDispatch", {aWeb, aWeb, aFlags}, DISP_E_TYPEMISMATCH},   // a frame name
        {u"queryDispatch", {aWeb, aWord, aWord}, DISP_E_TYPEMISMATCH},   // the search flags
        {u"queryDispatch", {aWeb, aWord}, DISP_E_BADPARAMCOUNT},
        {u"dispatch", {aWord, CComVariant()}, DISP_E_TYPEMISMATCH},
        {u"setMasterDispatchProvider", {aWord}, DISP_E_TYPEMISMATCH},
    };
    for (const Case& r : aCases)
    {
        CComVariant aResult;
        EXPECT_EQ(r.hr, callMember(xInterceptor, r.pMember, DISPATCH_METHOD, r.aArgs, &aResult))
            << comlayer::toUtf8(r.pMember);
        EXPECT_EQ(VT_EMPTY, aResult.vt) << comlayer::toUtf8(r.pMember);
    }
    // Asked without a place for the answer, the web address is still answered for.
    DISPID nId = DISPID_UNKNOWN;
    LPOLESTR pName = const_cast<LPOLESTR>(u"queryDispatch");
    ASSERT_EQ(S_OK, xInterceptor->GetIDsOfNames(IID_NULL, &pName, 1, 0, &nId));
    CComVariant aArgs[3] = {aFlags, aWord, aWeb}; // last first
    DISPPARAMS aParams{aArgs, nullptr, 3, 0};
    EXPECT_EQ(S_OK, xInterceptor->Invoke(nId, IID_NULL, 0, DISPATCH_METHOD, &aParams, nullptr,
                                         nullptr, nullptr));
}

TEST_F(OfficeControlTest, TheAddInServesTheFunctionsOfItsHandle)
{
    CComPtr<IDispatch> xAddIn = createByProgId(u"kvr_office.QcAddIn");
    ASSERT_TRUE(xAddIn);
    CComVariant aAnswer;
    ASSERT_EQ(S_OK, callMember(xAddIn, u"getMethodCount", DISPATCH_METHOD, {}, &aAnswer));
    EXPECT_EQ(0, aAnswer.lVal) << "no handle yet";
    // The host's event object: another control's type information serves as its declaration.
    CComPtr<IDispatch> xHandle = createByProgId(u"kvr_office.QOActionsApproval");
    ASSERT_EQ(S_OK,
              callMember(xAddIn, u"prophandle", DISPATCH_PROPERTYPUT, {CComVariant(xHandle.p())}));
    aAnswer.Clear();
    callMember(xAddIn, u"getMethodCount", DISPATCH_METHOD, {}, &aAnswer);
    EXPECT_EQ(2, aAnswer.lVal);
    aAnswer.Clear();
    callMember(xAddIn, u"getMethodName", DISPATCH_METHOD, {CComVariant(LONG(0))}, &aAnswer);
    EXPECT_EQ(u"approveAction", std::u16string(aAnswer.bstrVal));
    aAnswer.Clear();
    callMember(xAddIn, u"getParameterCount", DISPATCH_METHOD, {CComVariant(LONG(0))}, &aAnswer);
    EXPECT_EQ(1, aAnswer.lVal);
    aAnswer.Clear();
    callMember(xAddIn, u"getMethodName", DISPATCH_METHOD, {CComVariant(LONG(9))}, &aAnswer);
    EXPECT_EQ(u"", std::u16string(aAnswer.bstrVal));
    aAnswer.Clear();
    callMember(xAddIn, u"getDisplayFunctionName", DISPATCH_METHOD, {CComVariant(u"SUM")}, &aAnswer);
    EXPECT_EQ(u"SUM", std::u16string(aAnswer.bstrVal));
    aAnswer.Clear();
    // invoke hands back what the handle's method answers, unless it is an array or object.
    CComPtr<comlayer::DynamicDispatch> xFunctions = comlayer::makeDynamicDispatch();
    xFunctions->AddMethod(u"answer", [](const comlayer::Arguments&, VARIANT* pResult)
                          { return CComVariant(u"42").Detach(pResult); });
    xFunctions->AddMethod(u"list", [](const comlayer::Arguments&, VARIANT* pResult)
                          { return stringsOf(pResult); });
    ASSERT_EQ(S_OK, callMember(xAddIn, u"prophandle", DISPATCH_PROPERTYPUT,
                               {CComVariant(static_cast<IDispatch*>(xFunctions.p()))}));
    const std::pair<const char16_t*, VARTYPE> aCases[] = {
        {u"answer", VT_BSTR}, {u"list", VT_EMPTY}, {u"missing", VT_EMPTY}};
    for (const auto& [pFunction, vt] : aCases)
    {
        aAnswer.Clear();
        ASSERT_EQ(S_OK, callMember(xAddIn, u"invoke", DISPATCH_METHOD,
                                   {CComVariant(pFunction), CComVariant()}, &aAnswer));
        EXPECT_EQ(vt, aAnswer.vt) << comlayer::toUtf8(pFunction);
    }
    aAnswer.Clear();
    callMember(xAddIn, u"getMethodCount", DISPATCH_METHOD, {}, &aAnswer);
    EXPECT_EQ(0, aAnswer.lVal) << "a handle without type information has no functions to list";
}

// The control's host interfaces beside automation: its class and no stream data, the office
// container as its window and place, one connection point for its events (none is fired), no
// property pages, the events' IID; what the control cannot do answers E_NOTIMPL. A control with
// an add-in tells the extension service it ends.
TEST_F(OfficeControlTest, TheControlAnswersItsHostsInterfacesAndTellsTheAddInItEnds)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    auto query = [&](REFIID riid)
    {
        CComPtr<IUnknown> x;
        m_xControl->QueryInterface(riid, reinterpret_cast<void**>(&x));
        return x;
    };
    for (const IID* p :
         {&IID_IPersist, &IID_IPersistStreamInit, &IID_IOleWindow, &IID_IOleInPlaceObject,
          &IID_IOleControl, &IID_IConnectionPointContainer, &IID_ISpecifyPropertyPages,
          &IID_IProvideClassInfo, &IID_IProvideClassInfo2})
    {
        char aText[39];
        EXPECT_TRUE(query(*p)) << comlayer::guidToString(*p, false, aText);
    }
    CComPtr<IPersistStreamInit> xStream;
    ASSERT_EQ(S_OK, m_xControl->QueryInterface(IID_IPersistStreamInit,
                                               reinterpret_cast<void**>(&xStream)));
    CLSID aClass{};
    EXPECT_EQ(S_OK, xStream->GetClassID(&aClass));
    EXPECT_TRUE(aClass == kvroffice::CLSID_KVROffice);
    EXPECT_EQ(S_FALSE, xStream->IsDirty());
    EXPECT_EQ(S_OK, xStream->InitNew());
    EXPECT_EQ(S_OK, xStream->Load(nullptr));
    EXPECT_EQ(S_OK, xStream->Save(nullptr, 1));

    CComPtr<IOleInPlaceObject> xInPlace;
    ASSERT_EQ(S_OK, m_xControl->QueryInterface(IID_IOleInPlaceObject,
                                               reinterpret_cast<void**>(&xInPlace)));
    HWND hWindow = nullptr;
    ASSERT_EQ(S_OK, xInPlace->GetWindow(&hWindow));
    EXPECT_EQ(u"OfficeContainer", comlayer::windowName(hWindow));
    const RECT aPlace{40, 50, 340, 250};
    const RECTL aBounds{40, 50, 340, 250};
    EXPECT_EQ(S_OK, xInPlace->SetObjectRects(&aPlace, &aPlace));
    RECT aNow{};
    GetWindowRect(hWindow, &aNow);
    EXPECT_EQ(300, aNow.right - aNow.left);
    EXPECT_EQ(200, aNow.bottom - aNow.top);
    EXPECT_EQ(E_NOTIMPL, xInPlace->ContextSensitiveHelp(1));
    EXPECT_EQ(E_NOTIMPL, xInPlace->ReactivateAndUndo());
    EXPECT_EQ(S_OK, xInPlace->UIDeactivate());
    CComPtr<IOleInPlaceActiveObject> xActive;
    ASSERT_EQ(S_OK, m_xControl->QueryInterface(IID_IOleInPlaceActiveObject,
                                               reinterpret_cast<void**>(&xActive)));
    HWND hActive = nullptr;
    EXPECT_EQ(S_OK, xActive->GetWindow(&hActive));
    EXPECT_EQ(hWindow, hActive);
    MSG aKey{};
    EXPECT_EQ(S_FALSE, xActive->TranslateAccelerator(&aKey)) << "the host handles the key";
    EXPECT_EQ(S_OK, xActive->OnFrameWindowActivate(1));
    xActive.Release();
    CComPtr<IViewObject2> xView;
    ASSERT_EQ(S_OK, m_xControl->QueryInterface(IID_IViewObject2, reinterpret_cast<void**>(&xView)));
    SIZEL aExtent{};
    EXPECT_EQ(S_OK, xView->GetExtent(DVASPECT_CONTENT, -1, nullptr, &aExtent));
    EXPECT_EQ(5080, aExtent.cx);
    EXPECT_EQ(5080, aExtent.cy);
    EXPECT_EQ(E_FAIL, xView->GetExtent(4, -1, nullptr, &aExtent));
    EXPECT_EQ(S_OK, xView->Draw(nullptr, &aBounds)) << "drawing at the same place";
    xView.Release();

    CComPtr<IConnectionPointContainer> xPoints;
    ASSERT_EQ(S_OK, m_xControl->QueryInterface(IID_IConnectionPointContainer,
                                               reinterpret_cast<void**>(&xPoints)));
    CComPtr<IConnectionPoint> xPoint;
    EXPECT_EQ(CONNECT_E_NOCONNECTION,
              xPoints->FindConnectionPoint(DIID_DWebBrowserEvents2, &xPoint));
    ASSERT_EQ(S_OK, xPoints->FindConnectionPoint(kvroffice::DIID__IKVRoficeEvents, &xPoint));
    CComPtr<comlayer::DynamicDispatch> xSink = comlayer::makeDynamicDispatch();
    DWORD nCookie = 0;
    EXPECT_EQ(E_POINTER, xPoint->Advise(nullptr, &nCookie));
    ASSERT_EQ(S_OK, xPoint->Advise(static_cast<IDispatch*>(xSink.p()), &nCookie));
    EXPECT_NE(0u, nCookie);
    EXPECT_EQ(S_OK, xPoint->Unadvise(nCookie));
    EXPECT_EQ(CONNECT_E_NOCONNECTION, xPoint->Unadvise(nCookie));

    CComPtr<ISpecifyPropertyPages> xPages;
    ASSERT_EQ(S_OK, m_xControl->QueryInterface(IID_ISpecifyPropertyPages,
                                               reinterpret_cast<void**>(&xPages)));
    CAUUID aPages{7, nullptr};
    EXPECT_EQ(S_OK, xPages->GetPages(&aPages));
    EXPECT_EQ(0u, aPages.cElems);
    CComPtr<IProvideClassInfo2> xInfo;
    ASSERT_EQ(S_OK,
              m_xControl->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&xInfo)));
    GUID aEvents{};
    EXPECT_EQ(S_OK, xInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &aEvents));
    EXPECT_TRUE(aEvents == kvroffice::DIID__IKVRoficeEvents);
    EXPECT_EQ(E_INVALIDARG, xInfo->GetGUID(7, &aEvents));
    ITypeInfo* pClassInfo = nullptr;
    EXPECT_EQ(E_NOTIMPL, xInfo->GetClassInfo(&pClassInfo));

    CComPtr<IDispatch> xHandle = createByProgId(u"kvr_office.QOActionsApproval");
    ASSERT_EQ(S_OK, callMember(m_xControl, u"AddIn", DISPATCH_METHOD, {CComVariant(xHandle.p())}));
    auto& rCalls = m_pServer->Record().aServiceCalls;
    rCalls.clear();
    // The control ends with its last reference.
    xStream.Release();
    xInPlace.Release();
    xPoints.Release();
    xPages.Release();
    xInfo.Release();
    m_xControl.Release();
    EXPECT_NE(rCalls.end(), std::find(rCalls.begin(), rCalls.end(),
                                      std::u16string(u"Dovodidiv.Properties ctrlend=true")))
        << (rCalls.empty() ? std::string("no call") : comlayer::toUtf8(rCalls.back().c_str()));
}

// httpfileserver.py serving a folder on a free loopback port, as the build user, until it is
// destroyed: GET of the folder's files, POST of upload forms to /upload into its "uploads".
class HttpServer
{
public:
    // bIpv6: listening on ::1 instead of 127.0.0.1.
    explicit HttpServer(const std::string& rFolder, bool bIpv6 = false) : m_bIpv6(bIpv6)
    {
        std::filesystem::create_directories(rFolder + "/uploads");
        std::vector<std::string> aCommand{quortest::PYTHON3, QUOR_HTTP_FILE_SERVER, rFolder};
        if (bIpv6)
            aCommand.push_back("--ipv6");
        if (m_aPeer.start(aCommand))
            m_nPort = std::atoi(m_aPeer.readLine().c_str());
    }
    // 0 when it did not start.
    int Port() const { return m_nPort; }
    std::u16string Base() const
    {
        return (m_bIpv6 ? u"http://[::1]:" : u"http://127.0.0.1:") + u16(std::to_string(m_nPort));
    }

private:
    quortest::PeerProcess m_aPeer;
    bool m_bIpv6;
    int m_nPort = 0;
};

// A TCP socket bound to a free loopback port, and that port (0 when none could be had).
int boundLoopbackSocket(int& rPort)
{
    rPort = 0;
    const int nSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in aAddress{};
    aAddress.sin_family = AF_INET;
    aAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t nLength = sizeof aAddress;
    if (nSocket >= 0 && bind(nSocket, reinterpret_cast<sockaddr*>(&aAddress), nLength) == 0 &&
        getsockname(nSocket, reinterpret_cast<sockaddr*>(&aAddress), &nLength) == 0)
        rPort = ntohs(aAddress.sin_port);
    return nSocket;
}

// A loopback port that refuses connections: bound, never listening, held until destroyed.
class RefusingPort
{
public:
    RefusingPort() { m_nSocket = boundLoopbackSocket(m_nPort); }
    ~RefusingPort()
    {
        if (m_nSocket >= 0)
            close(m_nSocket);
    }
    std::u16string Base() const { return u"http://127.0.0.1:" + u16(std::to_string(m_nPort)); }
    int Port() const { return m_nPort; }

private:
    int m_nSocket = -1;
    int m_nPort = 0;
};

// A host's data connection: counted, told nothing here.
class CountedSink : public IAdviseSink, public comlayer::RefCountedObject
{
public:
    CountedSink() : comlayer::RefCountedObject(nullptr) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        if (riid == IID_IUnknown || riid == IID_IAdviseSink)
            return comlayer::handOut(static_cast<IAdviseSink*>(this), ppv);
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return InternalAddRef(); }
    ULONG Release() override { return InternalRelease(); }
    void OnDataChange(FORMATETC*, STGMEDIUM*) override {}
    void OnViewChange(DWORD, LONG) override {}
};

// Focus makes the control UI-active once and is told to its site, when it comes and when it
// leaves for a window not the control's; a click activates it only while the host runs its
// form, not while it designs it.
TEST_F(OfficeControlTest, FocusAndActivatingClicksAreToldToTheSite)
{
    CComPtr<IOleInPlaceObjectWindowless> xWindowless;
    HWND hOffice = nullptr;
    ASSERT_NO_FATAL_FAILURE(CreateShownControl(xWindowless, hOffice));
    CComPtr<IOleObject> xObject;
    ASSERT_EQ(S_OK, m_xControl->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&xObject)));
    LRESULT nResult = 0;
    struct Case
    {
        const char* pWhat;
        std::optional<bool> oUserMode;
        UINT nMessage;
        HWND hTo; // WM_KILLFOCUS: the window that gets the focus
        std::vector<std::string> aTold;
        bool bOfficeFocused;
    };
    const Case aCases[] = {
        {"focus", {}, WM_SETFOCUS, nullptr, {"ui-active", "focus"}, true},
        {"a click while the host runs its form",
         true,
         WM_MOUSEACTIVATE,
         nullptr,
         {"ui-active"},
         true},
        {"a click while the host designs its form", false, WM_MOUSEACTIVATE, nullptr, {}, false},
        {"focus to the office window", {}, WM_KILLFOCUS, hOffice, {}, false},
        {"focus to the host", {}, WM_KILLFOCUS, m_hHost, {"focus lost"}, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pWhat);
        // A site of its own, at the same window: the control is UI-active anew for it.
        CComPtr<HostSite> xSite(new HostSite(m_hHost, c.oUserMode));
        ASSERT_EQ(S_OK, xObject->SetClientSite(static_cast<IOleClientSite*>(xSite.p())));
        SetFocus(nullptr);
        EXPECT_EQ(S_OK, xWindowless->OnWindowMessage(c.nMessage, WPARAM(c.hTo), 0, &nResult));
        EXPECT_EQ(xSite->told(), c.aTold);
        EXPECT_EQ(GetFocus() == hOffice, c.bOfficeFocused);
    }
    // UI-active, focus again is told again, the activation not; after UIDeactivate it is.
    CComPtr<HostSite> xSite(new HostSite(m_hHost));
    ASSERT_EQ(S_OK, xObject->SetClientSite(static_cast<IOleClientSite*>(xSite.p())));
    for (int i = 0; i < 2; ++i)
        xWindowless->OnWindowMessage(WM_SETFOCUS, 0, 0, &nResult);
    ASSERT_EQ(S_OK, xWindowless->UIDeactivate());
    xWindowless->OnWindowMessage(WM_SETFOCUS, 0, 0, &nResult);
    EXPECT_EQ(xSite->told(),
              (std::vector<std::string>{"ui-active", "focus", "focus", "ui-active", "focus"}));
}

TEST_F(OfficeControlTest, APlacesMessagesStorageAndDataConnectionsReachTheControl)
{
    CComPtr<IOleInPlaceObjectWindowless> xWindowless;
    HWND hOffice = nullptr;
    ASSERT_NO_FATAL_FAILURE(CreateShownControl(xWindowless, hOffice));
    SetFocus(nullptr);
    LRESULT nResult = 7;
    EXPECT_EQ(S_FALSE, xWindowless->OnWindowMessage(0x0200, 0, 0, &nResult)) << "a mouse move";
    EXPECT_EQ(0, nResult);
    EXPECT_EQ(S_OK, xWindowless->OnWindowMessage(WM_MOUSEACTIVATE, 0, 0, &nResult));
    EXPECT_EQ(MA_ACTIVATE, nResult);
    EXPECT_EQ(hOffice, GetFocus()) << "a click that activates gives the office window the keys";
    SetFocus(nullptr);
    EXPECT_EQ(S_OK, xWindowless->OnWindowMessage(WM_SETFOCUS, 0, 0, &nResult));
    EXPECT_EQ(hOffice, GetFocus());
    // Painting draws at the place the host gave: the office window follows it.
    const RECT aPlace{60, 70, 460, 370};
    ASSERT_EQ(S_OK, xWindowless->SetObjectRects(&aPlace, &aPlace));
    EXPECT_EQ(S_OK, xWindowless->OnWindowMessage(WM_PAINT, 0, 0, &nResult));
    RECT aOffice{};
    GetWindowRect(hOffice, &aOffice);
    EXPECT_EQ(400, aOffice.right - aOffice.left);
    EXPECT_EQ(300, aOffice.bottom - aOffice.top);
    IDropTarget* pTarget = nullptr;
    EXPECT_EQ(E_NOTIMPL, xWindowless->GetDropTarget(&pTarget));

    CComPtr<IPersistStorage> xStorage;
    ASSERT_EQ(S_OK,
              m_xControl->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&xStorage)));
    CLSID aClass{};
    EXPECT_EQ(S_OK, xStorage->GetClassID(&aClass));
    EXPECT_TRUE(aClass == kvroffice::CLSID_KVROffice);
    EXPECT_EQ(S_FALSE, xStorage->IsDirty());
    // The storage is never looked into, so any handle stands for one.
    int nStands = 1;
    IStorage* pStorage = reinterpret_cast<IStorage*>(&nStands);
    EXPECT_EQ(E_POINTER, xStorage->Load(nullptr));
    EXPECT_EQ(S_OK, xStorage->InitNew(pStorage));
    EXPECT_EQ(S_OK, xStorage->Load(pStorage));
    EXPECT_EQ(S_OK, xStorage->Save(pStorage, 1));
    EXPECT_EQ(S_OK, xStorage->SaveCompleted(nullptr));
    EXPECT_EQ(S_OK, xStorage->HandsOffStorage());
    EXPECT_EQ(1, nStands) << "nothing was written into it";

    CComPtr<IDataObject> xData;
    ASSERT_EQ(S_OK, m_xControl->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&xData)));
    FORMATETC aFormat{3, nullptr, DVASPECT_CONTENT, -1, 32}; // a metafile picture
    STGMEDIUM aMedium{};
    EXPECT_EQ(DV_E_FORMATETC, xData->GetData(&aFormat, &aMedium));
    EXPECT_EQ(DV_E_FORMATETC, xData->QueryGetData(&aFormat));
    EXPECT_EQ(nullptr, aMedium.pstm);
    CComPtr<CountedSink> xSink(new CountedSink());
    DWORD nFirst = 0;
    DWORD nSecond = 0;
    EXPECT_EQ(E_POINTER, xData->DAdvise(&aFormat, 0, nullptr, &nFirst));
    ASSERT_EQ(S_OK, xData->DAdvise(&aFormat, 0, xSink, &nFirst));
    ASSERT_EQ(S_OK, xData->DAdvise(&aFormat, 0, xSink, &nSecond));
    EXPECT_NE(nFirst, nSecond);
    EXPECT_EQ(S_OK, xData->DUnadvise(nFirst));
    EXPECT_EQ(OLE_E_NOCONNECTION, xData->DUnadvise(nFirst));
    // The control lets the connections go with its end.
    xWindowless.Release();
    xStorage.Release();
    xData.Release();
    m_xControl.Release();
    EXPECT_EQ(1u, xSink->AddRef() - 1) << "only the test holds the sink";
    xSink->Release();
}

TEST_F(OfficeControlTest, ADownloadedDocumentIsLoadedFromItsLocalCopy)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {CComVariant(u"qbrevant")}));
    ASSERT_EQ(kvroffice::wdSuccess,
              wdResult(m_xControl, u"saveAs", {CComVariant(fileUrl(m_aDir.file("web.odp")))}));
    HttpServer aServer(m_aDir.path().string());
    ASSERT_NE(0, aServer.Port()) << "no loopback port for the test's HTTP server";
    std::u16string aBase = u"http://127.0.0.1:" + u16(std::to_string(aServer.Port()));
    Loads().clear();
    EXPECT_EQ(kvroffice::wdSuccess,
              wdResult(m_xControl, u"Open", {CComVariant(aBase + u"/web.odp?filename=web.odp")}));
    ASSERT_EQ(1u, Loads().size());
    EXPECT_EQ(0u, Loads()[0].rfind(u"file:///", 0)) << comlayer::toUtf8(Loads()[0]);
    EXPECT_EQ(std::u16string::npos, Loads()[0].find(u"127.0.0.1")) << "loaded from the copy";
    // A page the server does not have downloads nothing: no load, a service error.
    Loads().clear();
    EXPECT_EQ(kvroffice::wdServiceError,
              wdResult(m_xControl, u"Open", {CComVariant(aBase + u"/gone.odp?filename=gone.odp")}));
    EXPECT_TRUE(Loads().empty());
}

// The page-driven download of "src": the control's property bag names a web address, the
// URL binding fetches it in the background, the document is loaded from the downloaded copy.
class SrcDownloadTest : public OfficeControlTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OfficeControlTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(CreateControl());
        // The office runs for the control once it holds a document: the bag's download starts.
        ASSERT_EQ(kvroffice::wdSuccess,
                  wdResult(m_xControl, u"newFile", {CComVariant(u"qbrevant")}));
        // A text document of python3-odf's making, of many paragraphs (several chunks).
        std::string aOut;
        ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                    "import sys, random\n"
                                    "from odf.opendocument import OpenDocumentText\n"
                                    "from odf.text import P\n"
                                    "random.seed(7)\n"
                                    "d = OpenDocumentText()\n"
                                    "for i in range(600):\n"
                                    "    t = ''.join(random.choice('abcdefghijklmnop') "
                                    "for _ in range(60))\n"
                                    "    d.text.addElement(P(text='%d %s' % (i, t)))\n"
                                    "d.save(sys.argv[1])\n",
                                    m_aDir.file("page.odt")},
                                   &aOut))
            << "python3-odf is needed (apt-get install python3-odf): " << aOut;
        std::filesystem::create_directories(m_aDir.path() / "served");
        std::filesystem::rename(m_aDir.file("page.odt"), m_aDir.path() / "served" / "page.odt");
        ASSERT_GT(std::filesystem::file_size(m_aDir.path() / "served" / "page.odt"), 20000u);
        comlayer::takeMessageBoxes();
        Loads().clear();
    }

    HRESULT LoadBag(const std::u16string& rSrc)
    {
        CComPtr<IPersistPropertyBag> xPersist;
        m_xControl->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(&xPersist));
        CComPtr<IPropertyBag2> xBag(new PropertyBag({{u"src", CComVariant(rSrc)}}));
        return xPersist->Load(xBag, nullptr);
    }

    // The host's message loop until no download runs.
    static void RunDownloads()
    {
        while (comlayer::PumpBindings(true))
        {
        }
    }

    // The paragraphs' count, first and last text of the document the control saves now.
    std::string SavedParagraphs()
    {
        const std::string aPath = m_aDir.file("saved.odt");
        if (wdResult(m_xControl, u"saveAs", {CComVariant(fileUrl(aPath))}) != kvroffice::wdSuccess)
            return "not saved";
        std::string aOut;
        quortest::run({"/usr/bin/python3", "-c",
                       "import sys\nfrom odf.opendocument import load\n"
                       "from odf import text, teletype\n"
                       "ps = load(sys.argv[1]).getElementsByType(text.P)\n"
                       "print(len(ps), teletype.extractText(ps[0])[:8], "
                       "teletype.extractText(ps[-1])[:8])",
                       aPath},
                      &aOut);
        return aOut;
    }

    // What python3-odf reads of the served document, the same way.
    std::string ServedParagraphs()
    {
        std::string aOut;
        quortest::run({"/usr/bin/python3", "-c",
                       "import sys\nfrom odf.opendocument import load\n"
                       "from odf import text, teletype\n"
                       "ps = load(sys.argv[1]).getElementsByType(text.P)\n"
                       "print(len(ps), teletype.extractText(ps[0])[:8], "
                       "teletype.extractText(ps[-1])[:8])",
                       (m_aDir.path() / "served" / "page.odt").string()},
                      &aOut);
        return aOut;
    }
};

TEST_F(SrcDownloadTest, TheDocumentIsLoadedFromTheDownloadAtTheNextDrawing)
{
    HttpServer aServer((m_aDir.path() / "served").string());
    ASSERT_NE(0, aServer.Port()) << "httpfileserver.py did not start (needs /usr/bin/python3)";
    const std::u16string aSrc = aServer.Base() + u"/page.odt";
    ASSERT_EQ(S_OK, LoadBag(aSrc));
    ASSERT_EQ(S_OK, Draw(RECTL{20, 30, 620, 430}));
    EXPECT_TRUE(Loads().empty()) << "the download's end has not been heard yet";
    RunDownloads();
    ASSERT_EQ(S_OK, Draw(RECTL{20, 30, 620, 430}));
    ASSERT_EQ(1u, Loads().size());
    EXPECT_EQ(aSrc + u" ReadOnly=false ViewOnly=false AsTemplate=false InputStream=", Loads()[0]);
    EXPECT_TRUE(comlayer::takeMessageBoxes().empty());
    const std::string aServed = ServedParagraphs();
    EXPECT_EQ("600 0 ", aServed.substr(0, 6)) << aServed;
    EXPECT_EQ(aServed, SavedParagraphs()) << "the office holds the served document";
}

TEST_F(SrcDownloadTest, AFailedDownloadIsReportedLoadsNothingAndLeavesTheControlUsable)
{
    HttpServer aServer((m_aDir.path() / "served").string());
    ASSERT_NE(0, aServer.Port()) << "httpfileserver.py did not start (needs /usr/bin/python3)";
    RefusingPort aRefusing;
    ASSERT_NE(0, aRefusing.Port());
    const struct
    {
        std::u16string aSrc;
        std::u16string aMessage;
    } aCases[] = {
        {aServer.Base() + u"/gone.odt", u"The document was not found."},
        // The server declares the whole length and closes the connection half way.
        {aServer.Base() + u"/truncated/page.odt", u"The download of the document broke off."},
        {aRefusing.Base() + u"/page.odt", u"The server of the document does not answer."},
        {fileUrl(m_aDir.file("served/none.odt")), u"The document was not found."},
    };
    for (const auto& r : aCases)
    {
        SCOPED_TRACE(comlayer::toUtf8(r.aSrc));
        ASSERT_EQ(S_OK, LoadBag(r.aSrc));
        RunDownloads();
        ASSERT_EQ(S_OK, Draw(RECTL{20, 30, 620, 430}));
        EXPECT_TRUE(Loads().empty()) << "part of a document or none is not loaded";
        std::vector<comlayer::MessageBoxRecord> aBoxes = comlayer::takeMessageBoxes();
        ASSERT_EQ(1u, aBoxes.size());
        EXPECT_EQ(r.aMessage, aBoxes[0].aText);
    }
    // The control goes on: the next bag's download loads.
    ASSERT_EQ(S_OK, LoadBag(aServer.Base() + u"/page.odt"));
    RunDownloads();
    ASSERT_EQ(S_OK, Draw(RECTL{20, 30, 620, 430}));
    EXPECT_EQ(1u, Loads().size());
    EXPECT_EQ(ServedParagraphs(), SavedParagraphs());
}

TEST_F(SrcDownloadTest, ANewDocumentOrAControlGoneCancelsTheDownload)
{
    HttpServer aServer((m_aDir.path() / "served").string());
    ASSERT_NE(0, aServer.Port()) << "httpfileserver.py did not start (needs /usr/bin/python3)";
    // The download's callbacks wait for the host's loop: newFile comes first and replaces it.
    ASSERT_EQ(S_OK, LoadBag(aServer.Base() + u"/page.odt"));
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {CComVariant(u"qkolv")}));
    RunDownloads();
    ASSERT_EQ(S_OK, Draw(RECTL{20, 30, 620, 430}));
    ASSERT_EQ(1u, Loads().size());
    EXPECT_EQ(u"private:factory/qkolv ReadOnly=false ViewOnly=false AsTemplate=false", Loads()[0]);
    EXPECT_TRUE(comlayer::takeMessageBoxes().empty()) << "a cancelled download is no failure";
    // A control released while its download runs hears nothing of it afterwards.
    ASSERT_EQ(S_OK, LoadBag(aServer.Base() + u"/page.odt"));
    m_xControl.Release();
    RunDownloads();
    EXPECT_EQ(1u, Loads().size());
    EXPECT_TRUE(comlayer::takeMessageBoxes().empty());
}

// The call layer against an object of known members.
class CallLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_xObject = comlayer::makeDynamicDispatch();
        m_xObject->AddMethod(u"three",
                             [this](const comlayer::Arguments& rArgs, VARIANT*)
                             {
                                 for (UINT i = 0; i < rArgs.count(); ++i)
                                 {
                                     LONG n = 0;
                                     rArgs.getLong(i, &n);
                                     m_aCalls.push_back(n);
                                 }
                                 return S_OK;
                             });
        m_xObject->AddMethod(u"text", [](const comlayer::Arguments&, VARIANT* pResult)
                             { return CComVariant(u"a text").Detach(pResult); });
        m_xObject->AddValue(u"A", CComVariant(LONG(1)));
        m_xObject->AddValue(u"C", CComVariant(LONG(3)));
    }
    CComPtr<comlayer::DynamicDispatch> m_xObject;
    std::vector<LONG> m_aCalls;
};

TEST_F(CallLayerTest, MethodsByNameTakeTheirArgumentsLastFirst)
{
    CComVariant aResult(LONG(77));
    EXPECT_EQ(E_FAIL, kvroffice::InvokeMethodByName(nullptr, u"three", nullptr, 0, &aResult));
    EXPECT_EQ(77, aResult.lVal) << "untouched";
    EXPECT_EQ(DISP_E_UNKNOWNNAME,
              kvroffice::InvokeMethodByName(m_xObject, u"missing", nullptr, 0, nullptr));
    CComVariant aArgs[3] = {CComVariant(LONG(3)), CComVariant(LONG(2)), CComVariant(LONG(1))};
    ASSERT_EQ(S_OK, kvroffice::InvokeMethodByName(m_xObject, u"three", aArgs, 3, nullptr));
    EXPECT_EQ((std::vector<LONG>{1, 2, 3}), m_aCalls);
    CComPtr<IDispatch> xHolder;
    EXPECT_EQ(S_OK, kvroffice::InvokeMethodGetDispatch(m_xObject, u"text", nullptr, 0, &xHolder));
    EXPECT_FALSE(xHolder) << "a string result leaves the holder empty";
}

TEST_F(CallLayerTest, PropertiesByName)
{
    LPCOLESTR aNames[3] = {u"A", u"B", u"C"};
    CComVariant aValues[3] = {CComVariant(LONG(10)), CComVariant(LONG(20)), CComVariant(LONG(30))};
    EXPECT_EQ(S_OK, kvroffice::PutPropertiesByName(m_xObject, aNames, aValues, 3));
    EXPECT_EQ(10, m_xObject->Value(u"A").lVal);
    EXPECT_EQ(30, m_xObject->Value(u"C").lVal);
    CComVariant aRead[3];
    aRead[2] = CComVariant(LONG(-1));
    EXPECT_EQ(DISP_E_UNKNOWNNAME, kvroffice::GetPropertiesByName(m_xObject, aNames, aRead, 3));
    EXPECT_EQ(10, aRead[0].lVal);
    EXPECT_EQ(-1, aRead[2].lVal) << "names after the failing one are not read";
    CComVariant aMissing = kvroffice::GetPropertyAsVariant(m_xObject.p(), u"B");
    EXPECT_EQ(VT_I4, aMissing.vt);
    EXPECT_EQ(0, aMissing.lVal);
    EXPECT_EQ(E_INVALIDARG, kvroffice::GetPropertiesByName(nullptr, aNames, aRead, 1));
}

TEST_F(CallLayerTest, FileExtensionsAndSplitting)
{
    EXPECT_EQ(u"MS Word 97", kvroffice::FilterNameForExtension(CComBSTR(u"DOC")));
    EXPECT_EQ(u"kolv8_template", kvroffice::FilterNameForExtension(CComBSTR(u"ots")));
    EXPECT_EQ(u"", kvroffice::FactoryForExtension(CComBSTR(u"ots")));
    EXPECT_EQ(u"", kvroffice::FilterNameForExtension(CComBSTR(u"docx")));
    EXPECT_EQ(u"qbrevant", kvroffice::FactoryForExtension(CComBSTR(u"odp")));
    EXPECT_EQ(u"a.b", kvroffice::SplitAtLastOccurrence(u"a.b.c", u'.', true));
    EXPECT_EQ(u"c", kvroffice::SplitAtLastOccurrence(u"a.b.c", u'.', false));
    EXPECT_EQ(u"", kvroffice::SplitAtLastOccurrence(u"abc", u'.', false));
}

TEST(WindowHelpersTest, ChildWindowRedrawAndSystemMessages)
{
    WNDCLASSW aClass{};
    aClass.lpszClassName = u"HelperTestWindow";
    RegisterClassW(&aClass);
    HWND hHost = CreateWindowExW(0, u"HelperTestWindow", u"host", 0, 0, 0, 200, 100, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hHost);
    kvroffice::InvalidateChildWindow(nullptr);
    const int nHostBefore = comlayer::invalidationCount(hHost);
    kvroffice::InvalidateChildWindow(hHost); // no child yet
    EXPECT_EQ(nHostBefore, comlayer::invalidationCount(hHost));
    HWND hFirst = CreateWindowExW(0, u"HelperTestWindow", u"first", WS_CHILD, 10, 20, 30, 40, hHost,
                                  nullptr, nullptr, nullptr);
    HWND hSecond = CreateWindowExW(0, u"HelperTestWindow", u"second", WS_CHILD, 0, 0, 5, 5, hHost,
                                   nullptr, nullptr, nullptr);
    ASSERT_TRUE(hFirst && hSecond);
    kvroffice::InvalidateChildWindow(hHost);
    EXPECT_EQ(1, comlayer::invalidationCount(hFirst));
    EXPECT_EQ(0, comlayer::invalidationCount(hSecond));
    EXPECT_EQ(nHostBefore, comlayer::invalidationCount(hHost));
    DestroyWindow(hFirst);
    DestroyWindow(hSecond);

    comlayer::takeMessageBoxes();
    kvroffice::ShowSystemMessage(hHost, ENOENT);
    kvroffice::ShowSystemMessage(nullptr, EACCES);
    const std::vector<comlayer::MessageBoxRecord> aBoxes = comlayer::takeMessageBoxes();
    ASSERT_EQ(2u, aBoxes.size());
    EXPECT_EQ(hHost, aBoxes[0].hOwner);
    EXPECT_EQ(comlayer::toU16(std::strerror(ENOENT)), aBoxes[0].aText);
    EXPECT_EQ(MB_ICONINFORMATION, aBoxes[0].nType);
    EXPECT_EQ(nullptr, aBoxes[1].hOwner);
    EXPECT_EQ(comlayer::toU16(std::strerror(EACCES)), aBoxes[1].aText);
    DestroyWindow(hHost);
}

TEST_F(CallLayerTest, NextControlNameCountsOnAfterTheFirstUnderscore)
{
    const std::pair<const char16_t*, const char16_t*> aCases[] = {
        {u"TextBox_3", u"TextBox_4"},
        {u"Check_x", u"Check_1"},
        {u"List_09", u"List_10"},
        {u"Name", u"Name"},
        {u"A_B_7", u"A_1"},
        {u"_", u"_1"},
        {u"N_-4", u"N_-3"},
        {u"N_ 12x", u"N_13"},
        {u"N_2147483647", u"N_2147483648"},
        {u"N_99999999999", u"N_2147483648"},
    };
    for (const auto& [pName, pNext] : aCases)
        EXPECT_EQ(std::u16string(pNext), kvroffice::NextControlName(pName))
            << comlayer::toUtf8(pName);
}
// ---- text documents -------------------------------------------------------------------------

namespace orv = com::tav::quor::orv;

// What a member writes to its result: nothing, or a value of one type.
struct TextCase
{
    const char16_t* pMember;
    WORD wFlags;
    std::vector<CComVariant> aArgs;
    HRESULT hr;
    CComVariant aExpected; // VT_EMPTY: no value written
};

void checkCases(IDispatch* pControl, const std::vector<TextCase>& rCases)
{
    for (const TextCase& r : rCases)
    {
        CComVariant aResult;
        EXPECT_EQ(r.hr, callMember(pControl, r.pMember, r.wFlags, r.aArgs, &aResult))
            << comlayer::toUtf8(r.pMember);
        if (r.wFlags & DISPATCH_PROPERTYPUT)
            continue;
        EXPECT_EQ(r.aExpected.vt, aResult.vt) << comlayer::toUtf8(r.pMember);
        if (aResult.vt == VT_I4 && r.aExpected.vt == VT_I4)
        {
            EXPECT_EQ(r.aExpected.lVal, aResult.lVal) << comlayer::toUtf8(r.pMember);
        }
        else if (aResult.vt == VT_R4 && r.aExpected.vt == VT_R4)
        {
            EXPECT_EQ(r.aExpected.fltVal, aResult.fltVal) << comlayer::toUtf8(r.pMember);
        }
        else if (aResult.vt == VT_BSTR && r.aExpected.vt == VT_BSTR)
        {
            EXPECT_EQ(comlayer::toUtf8(r.aExpected.bstrVal), comlayer::toUtf8(aResult.bstrVal))
                << comlayer::toUtf8(r.pMember);
        }
    }
}

// A server that answers a download with a head and then one byte every 50 ms, for half a
// minute: a trickle that no stall bound cuts off.
class TricklingServer
{
public:
    TricklingServer()
    {
        m_nListen = boundLoopbackSocket(m_nPort);
        if (m_nPort == 0 || listen(m_nListen, 1) != 0)
        {
            m_nPort = 0;
            return;
        }
        m_aThread = std::thread(
            [this]
            {
                const int nClient = accept(m_nListen, nullptr, nullptr);
                if (nClient < 0)
                    return;
                const std::string aHead = "HTTP/1.0 200 OK\r\n\r\n";
                bool bGoing = send(nClient, aHead.data(), aHead.size(), MSG_NOSIGNAL) > 0;
                for (int i = 0; bGoing && i < 600 && !m_bStop; ++i)
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    bGoing = send(nClient, "x", 1, MSG_NOSIGNAL) == 1;
                }
                close(nClient);
            });
    }
    ~TricklingServer()
    {
        m_bStop = true;
        shutdown(m_nListen, SHUT_RDWR);
        if (m_aThread.joinable())
            m_aThread.join();
        if (m_nListen >= 0)
            close(m_nListen);
    }
    int Port() const { return m_nPort; }

private:
    int m_nListen = -1;
    int m_nPort = 0;
    std::atomic<bool> m_bStop{false};
    std::thread m_aThread;
};

// The office's HTTP loader writes a download into a new file beside the target and puts it in
// the target's place only once all of it arrived: a failure of any kind leaves the file as it
// was, and no piece of the new one.
TEST_F(OfficeControlTest, DownloadsReplaceTheFileOnlyWhenAllOfItArrived)
{
    const std::string aFolder = m_aDir.file("server");
    std::filesystem::create_directories(aFolder);
    const std::string aLarge(3 << 20, 'L');
    quortest::writeFile(aFolder + "/large.bin", aLarge);
    HttpServer aServer(aFolder);
    ASSERT_NE(0, aServer.Port()) << "httpfileserver.py did not start (needs /usr/bin/python3)";
    TricklingServer aTrickle;
    ASSERT_NE(0, aTrickle.Port());
    CComPtr<IDispatch> xManager;
    ASSERT_EQ(S_OK, m_pServer->CreateServiceManager(&xManager));
    CComPtr<IDispatch> xLoader;
    CComVariant aName(u"com.tav.quor.example.HttpFileLoad");
    ASSERT_EQ(S_OK,
              kvroffice::InvokeMethodGetDispatch(xManager, u"createInstance", &aName, 1, &xLoader));
    const std::string aTargetFolder = m_aDir.file("target");
    std::filesystem::create_directories(aTargetFolder);
    const std::string aTarget = aTargetFolder + "/kept.bin";
    auto download = [&](const std::u16string& rAddress)
    {
        // Arguments in reverse, as automation passes them: the address, then the file.
        CComVariant aArgs[2] = {CComVariant(rAddress), CComVariant(u16("file://" + aTarget))};
        CComVariant aError;
        EXPECT_EQ(S_OK,
                  kvroffice::InvokeMethodByName(xLoader, u"HttpDownLoadFile", aArgs, 2, &aError));
        EXPECT_EQ(S_OK, aError.ChangeType(VT_I2));
        return int(aError.iVal);
    };
    auto filesIn = [&aTargetFolder]
    {
        return std::distance(std::filesystem::directory_iterator(aTargetFolder),
                             std::filesystem::directory_iterator());
    };
    const std::string aOld = "the file as it was";
    const struct
    {
        const char* what;
        std::u16string aAddress;
        long nFileSizeLimit; // bytes a process may write into one file, 0 for no limit
        int nError;
    } aCases[] = {
        {"a write that fails half way", aServer.Base() + u"/large.bin", 1 << 20, 23},
        {"an answer that is no document", aServer.Base() + u"/missing.bin", 0, 22},
        {"a server that trickles past the deadline",
         u"http://127.0.0.1:" + u16(std::to_string(aTrickle.Port())) + u"/slow.bin", 0, 28},
    };
    comautomation::SetHttpTransferDeadline(std::chrono::milliseconds(500));
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        quortest::writeFile(aTarget, aOld);
        rlimit aOldLimit{};
        getrlimit(RLIMIT_FSIZE, &aOldLimit);
        const auto pOldSignal = signal(SIGXFSZ, SIG_IGN);
        if (c.nFileSizeLimit)
        {
            const rlimit aLimit{rlim_t(c.nFileSizeLimit), aOldLimit.rlim_max};
            setrlimit(RLIMIT_FSIZE, &aLimit);
        }
        const int nError = download(c.aAddress);
        setrlimit(RLIMIT_FSIZE, &aOldLimit);
        signal(SIGXFSZ, pOldSignal);
        EXPECT_EQ(c.nError, nError);
        const std::string aNow = quortest::readFile(aTarget);
        EXPECT_TRUE(aNow == aOld) << aNow.size() << " bytes instead of the old ones";
        EXPECT_EQ(1, filesIn()) << "no piece of the new file stays";
    }
    comautomation::SetHttpTransferDeadline(std::chrono::minutes(10));
    // All of it arrived: the file holds it, and nothing else is left beside it.
    EXPECT_EQ(0, download(aServer.Base() + u"/large.bin"));
    EXPECT_TRUE(quortest::readFile(aTarget) == aLarge);
    EXPECT_EQ(1, filesIn());
}

// The host's caller-owned string that FileDownload writes, passed by reference.
struct PathSlot
{
    BSTR b = SysAllocString(u"old");
    ~PathSlot() { SysFreeString(b); }
    CComVariant byReference()
    {
        CComVariant a;
        a.vt = VT_BYREF | VT_BSTR;
        a.pbstrVal = &b;
        return a;
    }
    std::string text() const { return b ? comlayer::toUtf8(b) : "(null)"; }
};

// Downloads through the office's HTTP loader, against a real server: the result codes count the
// loader's error numbers on from 20, a download is kept under a name of its own and only then
// written to the caller's string, and nothing that arrived empty is kept.
TEST_F(OfficeControlTest, FileDownloadKeepsWhatArrivedAndCountsTheLoadersErrors)
{
    const std::string aFolder = m_aDir.file("server");
    std::filesystem::create_directories(aFolder);
    quortest::writeFile(aFolder + "/report.txt", "report body");
    quortest::writeFile(aFolder + "/empty.txt", "");
    HttpServer aServer(aFolder);
    ASSERT_NE(0, aServer.Port()) << "httpfileserver.py did not start (needs /usr/bin/python3)";
    RefusingPort aRefusing;
    ASSERT_NE(0, aRefusing.Port()) << "no loopback port to refuse connections";
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    auto& rCalls = m_pServer->Record().aServiceCalls;
    rCalls.clear();

    PathSlot aFirst;
    EXPECT_EQ(kvroffice::wdSuccess,
              wdResult(m_xControl, u"FileDownload",
                       {CComVariant(aServer.Base() + u"/report.txt"), aFirst.byReference()}));
    auto servicePath = [&rCalls]
    {
        auto it = std::find_if(rCalls.begin(), rCalls.end(),
                               [](const std::u16string& r)
                               { return r.rfind(u"HttpFileLoad.ServicePath", 0) == 0; });
        return it == rCalls.end() ? std::string("(not set)") : comlayer::toUtf8(*it);
    };
    EXPECT_EQ("HttpFileLoad.ServicePath ", servicePath()) << "none set yet: an empty one";
    const std::string aKept = aFirst.text();
    ASSERT_GT(aKept.size(), 4u);
    EXPECT_EQ("1111", aKept.substr(aKept.size() - 4));
    EXPECT_EQ("report body", quortest::readFile(aKept));
    EXPECT_FALSE(std::filesystem::exists(aKept.substr(0, aKept.size() - 4)))
        << "the temporary file goes";
    const std::filesystem::path aTempFolder = std::filesystem::path(aKept).parent_path();
    auto filesIn = [&aTempFolder]
    {
        return std::distance(std::filesystem::directory_iterator(aTempFolder),
                             std::filesystem::directory_iterator());
    };
    ASSERT_EQ(1, filesIn());
    // Nothing arrived: no path, and the temporary file is removed with its object.
    PathSlot aEmpty;
    EXPECT_EQ(kvroffice::wdServiceError,
              wdResult(m_xControl, u"FileDownload",
                       {CComVariant(aServer.Base() + u"/empty.txt"), aEmpty.byReference()}));
    EXPECT_EQ("old", aEmpty.text());
    EXPECT_EQ(1, filesIn());

    callMember(m_xControl, u"ApplicationService", DISPATCH_PROPERTYPUT,
               {CComVariant(u"/service/")});
    const struct
    {
        std::u16string aSource;
        LONG nResult;
    } aFailures[] = {
        {aServer.Base() + u"/missing.txt", 41},  // wdcurle_http_not_found: 22 + 19
        {aRefusing.Base() + u"/report.txt", 26}, // wdcurle_couldnt_connect: 7 + 19
        {u"ftp://127.0.0.1/report.txt", 20},     // wdcurle_unsupported_protocol: 1 + 19
        {u"report.txt", 22},                     // wdcurle_url_malformat: 3 + 19
        {aServer.Base() + u"/a b", 22},          // a space would end the request line
    };
    for (const auto& r : aFailures)
    {
        PathSlot aSlot;
        rCalls.clear();
        EXPECT_EQ(r.nResult, wdResult(m_xControl, u"FileDownload",
                                      {CComVariant(r.aSource), aSlot.byReference()}))
            << comlayer::toUtf8(r.aSource);
        EXPECT_EQ("old", aSlot.text()) << comlayer::toUtf8(r.aSource);
        EXPECT_EQ("HttpFileLoad.ServicePath /service/", servicePath());
    }
    EXPECT_EQ(1, filesIn()) << "a failed download keeps no temporary file";
    // A second download is a new temporary file and a new kept copy.
    PathSlot aSecond;
    EXPECT_EQ(kvroffice::wdSuccess,
              wdResult(m_xControl, u"FileDownload",
                       {CComVariant(aServer.Base() + u"/report.txt"), aSecond.byReference()}));
    EXPECT_NE(aKept, aSecond.text());
    EXPECT_EQ("report body", quortest::readFile(aKept)) << "the first copy is the host's";
    EXPECT_EQ("report body", quortest::readFile(aSecond.text()));

    checkCases(m_xControl,
               {
                   {u"FileDownload",
                    DISPATCH_METHOD,
                    {CComVariant(aServer.Base() + u"/report.txt"), CComVariant(u"by value")},
                    DISP_E_TYPEMISMATCH,
                    {}},
                   {u"FileDownload",
                    DISPATCH_METHOD,
                    {CComVariant(aServer.Base() + u"/report.txt")},
                    DISP_E_PARAMNOTOPTIONAL,
                    {}},
               });
}

// The loader's request names the server as the address does: a port other than 80 after the
// host, an IPv6 address in brackets (the server answers the Host header it received).
TEST_F(OfficeControlTest, TheLoaderNamesThePortAndBracketsAnIpv6AddressInItsHostHeader)
{
    const std::string aFolder = m_aDir.file("server");
    std::filesystem::create_directories(aFolder);
    HttpServer aServer(aFolder);
    ASSERT_NE(0, aServer.Port()) << "httpfileserver.py did not start (needs /usr/bin/python3)";
    HttpServer aServer6(aFolder, true);
    ASSERT_NE(0, aServer6.Port()) << "httpfileserver.py did not start on ::1 (IPv6 loopback)";
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    const std::string aPort = std::to_string(aServer.Port());
    const std::string aPort6 = std::to_string(aServer6.Port());
    const struct
    {
        std::u16string aSource;
        LONG nResult;
        std::string aHost; // as the server received it
    } aCases[] = {
        {aServer.Base() + u"/echo-host", kvroffice::wdSuccess, "127.0.0.1:" + aPort},
        {aServer6.Base() + u"/echo-host", kvroffice::wdSuccess, "[::1]:" + aPort6},
        {aServer6.Base() + u"/echo-host?x=1#part", kvroffice::wdSuccess, "[::1]:" + aPort6},
        {u"http://[::1/echo-host", 22, ""}, // wdcurle_url_malformat: 3 + 19
        {u"http://[::1]x/echo-host", 22, ""},
        {u"http://[::1]:/echo-host", 22, ""},
        {u"http://127.0.0.1:/echo-host", 22, ""},
        {u"http://127.0.0.1:65536/echo-host", 22, ""},
    };
    for (const auto& r : aCases)
    {
        PathSlot aSlot;
        const LONG nResult =
            wdResult(m_xControl, u"FileDownload", {CComVariant(r.aSource), aSlot.byReference()});
        EXPECT_EQ(r.nResult, nResult) << comlayer::toUtf8(r.aSource);
        if (r.aHost.empty())
            EXPECT_EQ("old", aSlot.text()) << comlayer::toUtf8(r.aSource);
        else
            EXPECT_EQ(r.aHost, quortest::readFile(aSlot.text())) << comlayer::toUtf8(r.aSource);
    }
}

// Uploads as a browser's form sends them, to a real server: only a transfer the server took
// is a success; refusals, a page it does not have, a target it cannot write and a local file
// that is not there are service errors.
TEST_F(OfficeControlTest, FileUploadSucceedsOnlyWhenTheServerTookTheFile)
{
    const std::string aFolder = m_aDir.file("server");
    HttpServer aServer(aFolder);
    ASSERT_NE(0, aServer.Port()) << "httpfileserver.py did not start (needs /usr/bin/python3)";
    RefusingPort aRefusing;
    ASSERT_NE(0, aRefusing.Port()) << "no loopback port to refuse connections";
    std::filesystem::create_directories(aFolder + "/uploads/taken.txt"); // a folder, not a file
    const std::string aLocal = m_aDir.file("local.txt");
    quortest::writeFile(aLocal, "local content\n--not a boundary\n");
    const std::string aTaken = m_aDir.file("taken.txt");
    quortest::writeFile(aTaken, "x");
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    const std::u16string aUpload = aServer.Base() + u"/upload";
    auto upload = [](const std::string& rSource, const std::u16string& rTarget, LONG nResult)
    {
        return TextCase{u"FileUpload",
                        DISPATCH_METHOD,
                        {CComVariant(u16(rSource)), CComVariant(rTarget)},
                        S_OK,
                        CComVariant(nResult)};
    };
    const LONG nFailed = kvroffice::wdServiceError;
    checkCases(m_xControl, {
                               upload(aLocal, aUpload, kvroffice::wdSuccess),
                               upload(aLocal, aServer.Base() + u"/elsewhere", nFailed), // 404
                               upload(aTaken, aUpload, nFailed), // the server cannot write it
                               upload(m_aDir.file("absent.txt"), aUpload, nFailed),
                               upload(aLocal, aRefusing.Base() + u"/upload", nFailed),
                               {u"FileUpload",
                                DISPATCH_METHOD,
                                {CComVariant(u16(aLocal))},
                                DISP_E_PARAMNOTOPTIONAL,
                                {}},
                           });
    EXPECT_EQ("local content\n--not a boundary\n",
              quortest::readFile(aFolder + "/uploads/local.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(aFolder + "/uploads/taken.txt"));
}

// The browser a page's container offers the control: it records each navigation it is asked
// for (the five arguments as "'text'", "empty" or their type) and answers as it is told.
class RecordingBrowser : public IWebBrowser2, public comlayer::RefCountedObject
{
public:
    explicit RecordingBrowser(HRESULT hrAnswer)
        : comlayer::RefCountedObject(nullptr), m_hrAnswer(hrAnswer)
    {
    }
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        if (riid == IID_IUnknown || riid == IID_IWebBrowser2)
            return comlayer::handOut(static_cast<IWebBrowser2*>(this), ppv);
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return InternalAddRef(); }
    ULONG Release() override { return InternalRelease(); }
    HRESULT Navigate2(VARIANT* pURL, VARIANT* pFlags, VARIANT* pTargetFrameName, VARIANT* pPostData,
                      VARIANT* pHeaders) override
    {
        std::string aCall;
        for (const VARIANT* p : {pURL, pFlags, pTargetFrameName, pPostData, pHeaders})
        {
            if (!p)
                aCall += "(null)|";
            else if (p->vt == VT_EMPTY)
                aCall += "empty|";
            else if (p->vt == VT_BSTR)
                aCall += "'" + comlayer::toUtf8(p->bstrVal) + "'|";
            else
                aCall += "vt " + std::to_string(p->vt) + "|";
        }
        m_aCalls.push_back(aCall);
        return m_hrAnswer;
    }
    std::vector<std::string> m_aCalls;

private:
    HRESULT m_hrAnswer;
};

// The host's site that also hands out its container's services: the browser among them.
class BrowserSite : public HostSite, public IServiceProvider
{
public:
    BrowserSite(HWND hWindow, IWebBrowser2* pBrowser) : HostSite(hWindow), m_xBrowser(pBrowser) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IServiceProvider)
            return comlayer::handOut(static_cast<IServiceProvider*>(this), ppv);
        return HostSite::QueryInterface(riid, ppv);
    }
    ULONG AddRef() override { return HostSite::AddRef(); }
    ULONG Release() override { return HostSite::Release(); }
    HRESULT QueryService(const GUID& rService, REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        if (rService != SID_SWebBrowserApp)
            return E_NOINTERFACE;
        return m_xBrowser->QueryInterface(riid, ppv);
    }

private:
    CComPtr<IWebBrowser2> m_xBrowser;
};

// A browser that also sends its events: it records the sinks advised on DWebBrowserEvents2 and
// let go (by their cookies), and fires an event at the one advised.
class EventingBrowser : public RecordingBrowser,
                        public IConnectionPointContainer,
                        public IConnectionPoint
{
public:
    EventingBrowser() : RecordingBrowser(S_OK) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IConnectionPointContainer)
            return comlayer::handOut(static_cast<IConnectionPointContainer*>(this), ppv);
        if (riid == IID_IConnectionPoint)
            return comlayer::handOut(static_cast<IConnectionPoint*>(this), ppv);
        return RecordingBrowser::QueryInterface(riid, ppv);
    }
    ULONG AddRef() override { return RecordingBrowser::AddRef(); }
    ULONG Release() override { return RecordingBrowser::Release(); }
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override
    {
        *ppCP = nullptr;
        if (riid != DIID_DWebBrowserEvents2)
            return E_NOINTERFACE; // CONNECT_E_NOCONNECTION in a browser
        return comlayer::handOut(static_cast<IConnectionPoint*>(this),
                                 reinterpret_cast<void**>(ppCP));
    }
    HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) override
    {
        if (m_xSink)
            return E_FAIL; // one sink is all this browser serves
        HRESULT hr =
            pUnkSink->QueryInterface(DIID_DWebBrowserEvents2, reinterpret_cast<void**>(&m_xSink));
        if (FAILED(hr))
            return hr;
        *pdwCookie = ++m_nCookie;
        m_aLog.push_back("advise " + std::to_string(m_nCookie));
        return S_OK;
    }
    HRESULT Unadvise(DWORD dwCookie) override
    {
        m_aLog.push_back("unadvise " + std::to_string(dwCookie));
        if (!m_xSink || dwCookie != m_nCookie)
            return E_FAIL;
        m_xSink.Release();
        return S_OK;
    }
    HRESULT fire(DISPID nEvent)
    {
        if (!m_xSink)
            return E_FAIL;
        DISPPARAMS aNone{nullptr, nullptr, 0, 0};
        return m_xSink->Invoke(nEvent, IID_NULL, 0, DISPATCH_METHOD, &aNone, nullptr, nullptr,
                               nullptr);
    }
    std::vector<std::string> m_aLog;

private:
    CComPtr<IDispatch> m_xSink;
    DWORD m_nCookie = 0;
};

// An address handed on to the owner opens once in the host's browser, in the named frame, with
// nothing else; without a browser (no site, or a site that offers none) nothing is called.
TEST_F(OfficeControlTest, AnAddressForwardedToTheOwnerOpensOnceInTheHostBrowser)
{
    comlayer::ModuleLock aLock;
    CComPtr<RecordingBrowser> xBrowser(new RecordingBrowser(S_OK));
    CComPtr<RecordingBrowser> xRefusing(new RecordingBrowser(E_ACCESSDENIED));
    CComPtr<kvroffice::KVROffice> xControl(new kvroffice::KVROffice(&aLock));
    EXPECT_EQ(E_NOINTERFACE, xControl->ForwardToOwnerInterface(u"http://127.0.0.1/", u"_blank"));
    CComPtr<IOleClientSite> xPlain(new HostSite(m_hHost));
    ASSERT_EQ(S_OK, xControl->SetClientSite(xPlain));
    EXPECT_EQ(E_NOINTERFACE, xControl->ForwardToOwnerInterface(u"http://127.0.0.1/", u"_blank"));

    CComPtr<IOleClientSite> xSite(new BrowserSite(m_hHost, xBrowser));
    ASSERT_EQ(S_OK, xControl->SetClientSite(xSite));
    EXPECT_EQ(S_OK,
              xControl->ForwardToOwnerInterface(u"http://127.0.0.1/page.html?a=b", u"_blank"));
    EXPECT_EQ(std::vector<std::string>{"'http://127.0.0.1/page.html?a=b'|empty|'_blank'|empty|"
                                       "empty|"},
              xBrowser->m_aCalls);
    CComPtr<IOleClientSite> xRefusingSite(new BrowserSite(m_hHost, xRefusing));
    ASSERT_EQ(S_OK, xControl->SetClientSite(xRefusingSite));
    EXPECT_EQ(E_ACCESSDENIED, xControl->ForwardToOwnerInterface(u"file:///tmp/x.odt", u""));
    EXPECT_EQ(std::vector<std::string>{"'file:///tmp/x.odt'|empty|''|empty|empty|"},
              xRefusing->m_aCalls);
    // Re-sited without a site, the control lets the browser go.
    ASSERT_EQ(S_OK, xControl->SetClientSite(nullptr));
    EXPECT_EQ(E_NOINTERFACE, xControl->ForwardToOwnerInterface(u"http://127.0.0.1/", u"_blank"));
    EXPECT_EQ(1u, xBrowser->m_aCalls.size());
    EXPECT_EQ(1u, xRefusing->m_aCalls.size());
}

// A container activates the control in one call: the site is set as SetClientSite sets it (its
// browser takes forwarded addresses), its events' sink is advised (the cookie unadvises it), and
// the control answers its misc status and an opaque view. The extent it is given is the one it
// answers, and hit tests find its whole place.
TEST_F(OfficeControlTest, QuickActivationSitesTheControlAndItsViewIsOpaqueWhereItStands)
{
    comlayer::ModuleLock aLock;
    CComPtr<RecordingBrowser> xBrowser(new RecordingBrowser(S_OK));
    CComPtr<kvroffice::KVROffice> xControl(new kvroffice::KVROffice(&aLock));
    CComPtr<IQuickActivate> xQuick;
    ASSERT_EQ(S_OK,
              xControl->QueryInterface(IID_IQuickActivate, reinterpret_cast<void**>(&xQuick)));
    CComPtr<IOleClientSite> xSite(new BrowserSite(m_hHost, xBrowser));
    CComPtr<comlayer::DynamicDispatch> xSink = comlayer::makeDynamicDispatch();
    QACONTAINER aContainer{};
    aContainer.cbSize = sizeof aContainer;
    aContainer.pClientSite = xSite;
    aContainer.pUnkEventSink = static_cast<IDispatch*>(xSink.p());
    QACONTROL aControl{};
    aControl.cbSize = sizeof aControl;
    QACONTROL aShort{};
    aShort.cbSize = sizeof aShort - 4;
    EXPECT_EQ(E_INVALIDARG, xQuick->QuickActivate(&aContainer, &aShort));
    EXPECT_EQ(E_POINTER, xQuick->QuickActivate(nullptr, &aControl));
    ASSERT_EQ(S_OK, xQuick->QuickActivate(&aContainer, &aControl));
    EXPECT_EQ(kvroffice::CONTENT_MISC_STATUS, aControl.dwMiscStatus);
    EXPECT_EQ(VIEWSTATUS_OPAQUE | VIEWSTATUS_SOLIDBKGND, aControl.dwViewStatus);
    EXPECT_EQ(S_OK, xControl->ForwardToOwnerInterface(u"http://127.0.0.1/", u"_blank"));
    EXPECT_EQ(1u, xBrowser->m_aCalls.size());
    CComPtr<IConnectionPoint> xPoint;
    ASSERT_EQ(S_OK, xControl->FindConnectionPoint(kvroffice::DIID__IKVRoficeEvents, &xPoint));
    ASSERT_NE(0u, aControl.dwEventCookie);
    EXPECT_EQ(S_OK, xPoint->Unadvise(aControl.dwEventCookie));

    SIZEL aExtent{7000, 3000};
    EXPECT_EQ(S_OK, xQuick->SetContentExtent(&aExtent));
    SIZEL aNegative{-1, 10};
    EXPECT_EQ(E_INVALIDARG, xQuick->SetContentExtent(&aNegative));
    CComPtr<IViewObjectEx> xView;
    ASSERT_EQ(S_OK, xControl->QueryInterface(IID_IViewObjectEx, reinterpret_cast<void**>(&xView)));
    for (const auto& [what, eMode, hr, nWidth] :
         {std::tuple{"the extent", DWORD(~0u), S_OK, 7000L},
          std::tuple{"the natural extent", DVEXTENT_CONTENT, S_OK, 7000L},
          std::tuple{"an integral one", DWORD(1), E_NOTIMPL, 0L}})
    {
        SCOPED_TRACE(what);
        SIZEL aGot{};
        DVEXTENTINFO aInfo{sizeof aInfo, eMode, {0, 0}};
        EXPECT_EQ(hr, eMode == ~0u ? xQuick->GetContentExtent(&aGot)
                                   : xView->GetNaturalExtent(DVASPECT_CONTENT, -1, nullptr, nullptr,
                                                             &aInfo, &aGot));
        EXPECT_EQ(nWidth, aGot.cx);
    }
    SIZEL aGot{};
    EXPECT_EQ(S_OK, xView->GetExtent(DVASPECT_CONTENT, -1, nullptr, &aGot));
    EXPECT_EQ(3000, aGot.cy);
    DWORD nStatus = 0;
    EXPECT_EQ(S_OK, xView->GetViewStatus(&nStatus));
    EXPECT_EQ(VIEWSTATUS_OPAQUE | VIEWSTATUS_SOLIDBKGND, nStatus);
    RECTL aRect{};
    EXPECT_EQ(E_NOTIMPL, xView->GetRect(DVASPECT_CONTENT, &aRect));
    const RECT aBounds{10, 20, 110, 70};
    const struct
    {
        const char* what;
        RECT aLoc;
        DWORD nHit;
    } aCases[] = {
        {"the top left corner", {10, 20, 11, 21}, HITRESULT_HIT},
        {"inside", {50, 40, 60, 45}, HITRESULT_HIT},
        {"the right edge is outside", {110, 40, 120, 45}, HITRESULT_OUTSIDE},
        {"below", {50, 70, 60, 80}, HITRESULT_OUTSIDE},
        {"reaching in from the left", {0, 30, 11, 40}, HITRESULT_HIT},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        DWORD nHit = 99;
        EXPECT_EQ(S_OK, xView->QueryHitRect(DVASPECT_CONTENT, &aBounds, &c.aLoc, 0, &nHit));
        EXPECT_EQ(c.nHit, nHit);
        // The rectangle's top left as a point: the same answer unless only its far part meets.
        nHit = 99;
        EXPECT_EQ(S_OK, xView->QueryHitPoint(DVASPECT_CONTENT, &aBounds,
                                             POINT{c.aLoc.left, c.aLoc.top}, 0, &nHit));
        EXPECT_EQ(c.aLoc.left < aBounds.left ? HITRESULT_OUTSIDE : c.nHit, nHit);
    }
    DWORD nHit = 0;
    EXPECT_EQ(E_FAIL, xView->QueryHitPoint(4, &aBounds, POINT{50, 40}, 0, &nHit));
}

// The control's own interceptor hands the addresses it intercepts to the host browser, to open
// in a new window, and the browser's answer back; once the control is gone it only consumes them.
TEST_F(OfficeControlTest, TheControlsInterceptorOpensInterceptedAddressesInTheHostBrowser)
{
    comlayer::ModuleLock aLock;
    CComPtr<RecordingBrowser> xBrowser(new RecordingBrowser(S_OK));
    CComPtr<RecordingBrowser> xRefusing(new RecordingBrowser(E_ACCESSDENIED));
    CComPtr<kvroffice::KVROffice> xControl(new kvroffice::KVROffice(&aLock));
    CComPtr<IDispatch> xInterceptor;
    ASSERT_EQ(S_OK, xControl->GetDispatchInterceptor(&xInterceptor));
    CComPtr<IDispatch> xAgain;
    ASSERT_EQ(S_OK, xControl->GetDispatchInterceptor(&xAgain));
    EXPECT_EQ(xInterceptor.p(), xAgain.p()) << "one interceptor for the control's life";
    EXPECT_EQ(E_POINTER, xControl->GetDispatchInterceptor(nullptr));
    auto dispatch = [&](const char16_t* pUrl)
    {
        return callMember(xInterceptor, u"dispatch", DISPATCH_METHOD,
                          {CComVariant(addressStruct(CComVariant(pUrl)).p()), CComVariant()});
    };
    // No site, so no browser: the control says so.
    EXPECT_EQ(E_NOINTERFACE, dispatch(u"http://127.0.0.1/a.odt"));
    CComPtr<IOleClientSite> xSite(new BrowserSite(m_hHost, xBrowser));
    ASSERT_EQ(S_OK, xControl->SetClientSite(xSite));
    EXPECT_EQ(S_OK, dispatch(u"http://127.0.0.1/a.odt"));
    EXPECT_EQ(S_OK, dispatch(u"ftp://127.0.0.1/b.odt"));
    EXPECT_EQ((std::vector<std::string>{"'http://127.0.0.1/a.odt'|empty|'_blank'|empty|empty|",
                                        "'ftp://127.0.0.1/b.odt'|empty|'_blank'|empty|empty|"}),
              xBrowser->m_aCalls);
    // An address that is no string is refused before any browser is asked.
    EXPECT_EQ(E_FAIL,
              callMember(xInterceptor, u"dispatch", DISPATCH_METHOD,
                         {CComVariant(addressStruct(CComVariant(LONG(3))).p()), CComVariant()}));
    CComPtr<IOleClientSite> xRefusingSite(new BrowserSite(m_hHost, xRefusing));
    ASSERT_EQ(S_OK, xControl->SetClientSite(xRefusingSite));
    EXPECT_EQ(E_ACCESSDENIED, dispatch(u"file:///tmp/c.odt"));
    EXPECT_EQ(1u, xRefusing->m_aCalls.size());
    ASSERT_EQ(S_OK, xControl->SetClientSite(nullptr));
    xControl.Release(); // the control goes while the office still holds its interceptor
    EXPECT_EQ(S_OK, dispatch(u"http://127.0.0.1/d.odt"));
    EXPECT_EQ(2u, xBrowser->m_aCalls.size());
    EXPECT_EQ(1u, xRefusing->m_aCalls.size());
}

class TextControlTest : public OfficeControlTest
{
protected:
    // The text document in the control's frame, reached as the user's view shows it.
    orv::Reference<com::tav::quor::frame::XController> controller()
    {
        orv::Reference<com::tav::quor::frame::XFramesSupplier> xDesktop(
            ServiceFactory()->createInstance(u"com.tav.quor.frame.Desktop"), orv::QUERY_THROW);
        return xDesktop->getActiveFrame()->getController();
    }
    /** Fills the new text document with 150 short paragraphs: three printed pages. */
    void fillPages()
    {
        std::u16string aText;
        for (int i = 1; i <= 150; ++i)
            aText += u"Line " + std::u16string(rtl::OUString::number(i).getStr()) + u"\n";
        orv::Reference<com::tav::quor::text::XSimpleText> xText(document()->getText(),
                                                                orv::QUERY_THROW);
        xText->insertString(xText->createTextCursor(),
                            rtl::OUString(aText.data(), sal_Int32(aText.size())), false);
    }
    orv::Reference<com::tav::quor::text::XPageCursor> pageCursor()
    {
        return orv::Reference<com::tav::quor::text::XPageCursor>(
            orv::Reference<com::tav::quor::text::XTextViewCursorSupplier>(controller(),
                                                                          orv::QUERY_THROW)
                ->getViewCursor(),
            orv::QUERY_THROW);
    }
    orv::Reference<com::tav::quor::text::XTextDocument> document()
    {
        return orv::Reference<com::tav::quor::text::XTextDocument>(controller()->getModel(),
                                                                   orv::QUERY_THROW);
    }
    // Selects [nStart, nEnd) of the body, as the user would.
    void select(sal_Int16 nStart, sal_Int16 nEnd)
    {
        orv::Reference<com::tav::quor::text::XSimpleText> xText(document()->getText(),
                                                                orv::QUERY_THROW);
        auto xCursor = xText->createTextCursor();
        xCursor->goRight(nStart, false);
        xCursor->goRight(sal_Int16(nEnd - nStart), true);
        orv::Reference<com::tav::quor::view::XSelectionSupplier>(controller(), orv::QUERY_THROW)
            ->select(orv::Any(orv::Reference<com::tav::quor::text::XTextRange>(xCursor)));
    }
};

// The host's own listener object reaches the document as its modify listener: it is named,
// hears each change of the text with the document as the source, and hears no more once it is
// removed.
TEST_F(TextControlTest, TheHostsModifyListenerHearsTheDocumentChange)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    CComPtr<comlayer::DynamicDispatch> xListener = comlayer::makeDynamicDispatch();
    std::vector<std::u16string> aNames;
    std::atomic<int> nHeard{0};
    std::atomic<bool> bFromDocument{true};
    xListener->AddMethod(u"setControlName",
                         [&aNames](const comlayer::Arguments& rArgs, VARIANT*)
                         {
                             CComBSTR aName;
                             rArgs.getBstr(0, &aName);
                             aNames.push_back(aName.str());
                             return S_OK;
                         });
    xListener->AddMethod(u"modified",
                         [&](const comlayer::Arguments& rArgs, VARIANT*)
                         {
                             // The event's source is the document, handed as an object.
                             CComPtr<IDispatch> xEvent;
                             if (FAILED(rArgs.getDispatch(0, &xEvent)) || !xEvent)
                                 bFromDocument = false;
                             ++nHeard;
                             return S_OK;
                         });
    const CComVariant aListener(static_cast<IDispatch*>(xListener.p()));
    const CComVariant aModify(LONG(0x10));
    wdResult(m_xControl, u"addListener", {CComVariant(u"doc"), aListener, aModify});
    EXPECT_EQ(aNames, (std::vector<std::u16string>{u"doc"}));
    ASSERT_EQ(S_OK, callMember(m_xControl, u"setText", DISPATCH_METHOD,
                               {CComVariant(u"Draft"), CComVariant(LONG(2))}));
    // The document tells its listeners from an event of its loop.
    Application::ProcessPending();
    EXPECT_EQ(nHeard, 1);
    EXPECT_TRUE(bFromDocument);
    wdResult(m_xControl, u"removeListener", {CComVariant(u"doc"), aListener, aModify});
    const int nBefore = nHeard;
    ASSERT_EQ(S_OK, callMember(m_xControl, u"setText", DISPATCH_METHOD,
                               {CComVariant(u" two"), CComVariant(LONG(2))}));
    // A second listener, still added, shows when the change has been told.
    CComPtr<comlayer::DynamicDispatch> xOther = comlayer::makeDynamicDispatch();
    std::atomic<int> nOther{0};
    xOther->AddMethod(u"setControlName", [](const comlayer::Arguments&, VARIANT*) { return S_OK; });
    xOther->AddMethod(u"modified",
                      [&nOther](const comlayer::Arguments&, VARIANT*)
                      {
                          ++nOther;
                          return S_OK;
                      });
    wdResult(m_xControl, u"addListener",
             {CComVariant(u"other"), CComVariant(static_cast<IDispatch*>(xOther.p())), aModify});
    ASSERT_EQ(S_OK, callMember(m_xControl, u"setText", DISPATCH_METHOD,
                               {CComVariant(u"!"), CComVariant(LONG(2))}));
    Application::ProcessPending();
    EXPECT_EQ(nOther, 1);
    EXPECT_EQ(nHeard, nBefore);
}

TEST_F(TextControlTest, WithoutADocumentTheTextMembersSucceedAndWriteNothing)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    checkCases(m_xControl, {
                               {u"Text", DISPATCH_PROPERTYGET, {}, S_OK, {}},
                               {u"Text", DISPATCH_PROPERTYPUT, {CComVariant(u"x")}, S_OK, {}},
                               {u"Bold", DISPATCH_PROPERTYGET, {}, S_OK, {}},
                               {u"Bold", DISPATCH_PROPERTYPUT, {CComVariant(LONG(1))}, S_OK, {}},
                               {u"Size", DISPATCH_PROPERTYGET, {}, S_OK, {}},
                               {u"Alignment", DISPATCH_PROPERTYGET, {}, S_OK, {}},
                               {u"Space2", DISPATCH_METHOD, {}, S_OK, {}},
                               {u"Copy", DISPATCH_METHOD, {}, S_OK, {}},
                               {u"Paste", DISPATCH_METHOD, {}, S_OK, {}},
                               {u"Undo", DISPATCH_METHOD, {}, S_OK, {}},
                               {u"PrintPreview", DISPATCH_METHOD, {}, S_OK, {}},
                               {u"Search", DISPATCH_METHOD, {}, S_OK, {}},
                           });
    EXPECT_TRUE(m_pServer->Record().aCommands.empty());
}

// Each kind of argument the member table reads, given what does not read: the call stops with
// the argument's status and hands back nothing, a member that answers a code included.
TEST_F(TextControlTest, ArgumentsThatDoNotReadStopTheCallAndHandBackNothing)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    m_pServer->Record().aCommands.clear();
    const CComVariant aNumber(LONG(5));
    const CComVariant aWord(u"x");
    checkCases(
        m_xControl,
        {
            {u"IncOneRecord", DISPATCH_METHOD, {aNumber}, DISP_E_TYPEMISMATCH, {}},
            {u"DisableKey", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL, {}},
            {u"SetControlReadOnly", DISPATCH_METHOD, {aWord, aWord}, DISP_E_TYPEMISMATCH, {}},
            {u"DynamicLeaderNote", DISPATCH_METHOD, {aWord, aWord}, DISP_E_TYPEMISMATCH, {}},
            {u"saveAs", DISPATCH_METHOD, {aWord, aNumber}, DISP_E_TYPEMISMATCH, {}},
            {u"FileUpload", DISPATCH_METHOD, {aNumber, aWord}, DISP_E_TYPEMISMATCH, {}},
            {u"FileDownload", DISPATCH_METHOD, {aWord, aWord}, DISP_E_TYPEMISMATCH, {}},
            {u"FileDownload", DISPATCH_METHOD, {aNumber, aWord}, DISP_E_TYPEMISMATCH, {}},
            {u"setOfficeWinPos",
             DISPATCH_METHOD,
             {aNumber, aNumber, aNumber, aWord},
             DISP_E_TYPEMISMATCH,
             {}},
            {u"ZV_FormOperationCallBack", DISPATCH_METHOD, {aNumber}, DISP_E_PARAMNOTOPTIONAL, {}},
            {u"SelectRange", DISPATCH_METHOD, {aWord, aNumber}, DISP_E_TYPEMISMATCH, {}},
            {u"JumpToPage", DISPATCH_METHOD, {aWord}, DISP_E_TYPEMISMATCH, {}},
            {u"AddImage", DISPATCH_METHOD, {aWord, aWord, aWord}, DISP_E_TYPEMISMATCH, {}},
            {u"ControlBars", DISPATCH_METHOD, {aWord}, DISP_E_TYPEMISMATCH, {}},
            {u"readOnly", DISPATCH_PROPERTYPUT, {aWord}, DISP_E_TYPEMISMATCH, {}},
            {u"Bold", DISPATCH_PROPERTYPUT, {aWord}, DISP_E_TYPEMISMATCH, {}},
            {u"Size", DISPATCH_PROPERTYPUT, {aWord}, DISP_E_TYPEMISMATCH, {}},
            {u"RangeTextSize", DISPATCH_PROPERTYPUT, {aWord}, DISP_E_TYPEMISMATCH, {}},
            {u"RangeTextBold", DISPATCH_PROPERTYPUT, {aWord}, DISP_E_TYPEMISMATCH, {}},
        });
    EXPECT_TRUE(m_pServer->Record().aCommands.empty()) << "no member was called";
}

// Without a document a member that answers a code answers it, and one that reads a value has
// none to give.
TEST_F(TextControlTest, WithoutADocumentCodesAreAnsweredAndValuesAreNot)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    const CComVariant aOther(LONG(kvroffice::wdOtherOpenSituation));
    const CComVariant aName(u"Edit_1");
    checkCases(
        m_xControl,
        {
            {u"save", DISPATCH_METHOD, {}, S_OK, aOther},
            {u"Close", DISPATCH_METHOD, {}, S_OK, aOther},
            {u"SectionShow", DISPATCH_METHOD, {aName}, S_OK, aOther},
            {u"SetControlReadOnly", DISPATCH_METHOD, {aName}, S_OK, aOther},
            {u"SetControlFocus", DISPATCH_METHOD, {aName}, S_OK, aOther},
            {u"IncOneRecord", DISPATCH_METHOD, {aName}, S_OK, aOther},
            {u"DisableKey", DISPATCH_METHOD, {CComVariant(u"CtrlX")}, S_OK, aOther},
            {u"HideMenuItem", DISPATCH_METHOD, {CComVariant(u".orv:Open")}, S_OK, aOther},
            {u"readOnly", DISPATCH_PROPERTYGET, {}, S_OK, {}},
            {u"pageCount", DISPATCH_PROPERTYGET, {}, S_OK, {}},
            {u"IsDocModified", DISPATCH_METHOD, {}, S_OK, CComVariant(LONG(0))},
            {u"TagShow", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(0))},
            {u"ShowOfficeWindow", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(1))},
            {u"AddImage", DISPATCH_METHOD, {CComVariant(u"x.png"), CComVariant(u"")}, S_OK, {}},
        });
    EXPECT_TRUE(m_pServer->Record().aCommands.empty());
}

TEST_F(TextControlTest, SetTextAtTheSelectionReplacesTheSelectedText)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    ASSERT_EQ(S_OK, callMember(m_xControl, u"setText", DISPATCH_METHOD,
                               {CComVariant(u"Hello world"), CComVariant(LONG(2))}));
    select(0, 5);
    // Any place but the document's start (1) or end (2) is the selection.
    ASSERT_EQ(S_OK, callMember(m_xControl, u"setText", DISPATCH_METHOD,
                               {CComVariant(u"Howdy"), CComVariant(LONG(0))}));
    EXPECT_EQ(u"Howdy world", document()->getText()->getString());
}

TEST_F(TextControlTest, NewTextIsEditedAndFormattedThroughTheSelection)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    // An empty selection (kind 5) takes text; the view's cursor stays where it was.
    checkCases(m_xControl,
               {
                   {u"Text", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(u"")},
                   {u"Text", DISPATCH_PROPERTYPUT, {CComVariant(u"Hello world")}, S_OK, {}},
                   {u"Text",
                    DISPATCH_PROPERTYPUT,
                    {CComVariant(static_cast<IDispatch*>(nullptr))},
                    DISP_E_TYPEMISMATCH,
                    {}},
               });
    EXPECT_EQ(u"Hello world", document()->getText()->getString());
    select(0, 5);
    checkCases(m_xControl,
               {
                   {u"Text", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(u"Hello")},
                   {u"Bold", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(0))},
                   {u"Bold", DISPATCH_PROPERTYPUT, {CComVariant(LONG(1))}, S_OK, {}},
                   {u"Bold", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(1))},
                   {u"Bold", DISPATCH_PROPERTYPUT, {CComVariant(u"x")}, DISP_E_TYPEMISMATCH, {}},
                   {u"Italic", DISPATCH_PROPERTYPUT, {CComVariant(LONG(5))}, S_OK, {}},
                   {u"Italic", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(1))},
                   {u"UnderLine", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(0))},
                   {u"UnderLine", DISPATCH_PROPERTYPUT, {CComVariant(LONG(4))}, S_OK, {}},
                   {u"UnderLine", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(4))},
                   {u"UnderLine", DISPATCH_PROPERTYPUT, {CComVariant(LONG(9999))}, S_OK, {}},
                   {u"UnderLine", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(4))},
                   {u"Color", DISPATCH_PROPERTYPUT, {CComVariant(LONG(0x00ff00))}, S_OK, {}},
                   {u"Color", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(0x00ff00))},
                   {u"Name", DISPATCH_PROPERTYPUT, {CComVariant(u"DejaVu Sans")}, S_OK, {}},
                   {u"Name", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(u"DejaVu Sans")},
                   {u"AsianName", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(u"DejaVu Sans")},
                   {u"AsianName", DISPATCH_PROPERTYPUT, {CComVariant(u"Noto Sans CJK")}, S_OK, {}},
                   {u"AsianName", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(u"Noto Sans CJK")},
                   {u"Name", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(u"DejaVu Sans")},
                   {u"Size", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(FLOAT(12.f))},
                   {u"Size", DISPATCH_PROPERTYPUT, {CComVariant(FLOAT(14.5f))}, S_OK, {}},
                   {u"Size", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(FLOAT(14.5f))},
                   {u"Alignment", DISPATCH_PROPERTYPUT, {CComVariant(LONG(3))}, S_OK, {}},
                   {u"Alignment", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(3))},
                   {u"Alignment", DISPATCH_PROPERTYPUT, {CComVariant(LONG(7))}, S_OK, {}},
                   {u"Alignment", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(3))},
                   {u"FirstLineIndent", DISPATCH_PROPERTYPUT, {CComVariant(LONG(500))}, S_OK, {}},
                   {u"FirstLineIndent", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(500))},
                   {u"Space15", DISPATCH_METHOD, {}, S_OK, {}},
                   {u"Text", DISPATCH_PROPERTYPUT, {CComVariant(u"Howdy")}, S_OK, {}},
               });
    EXPECT_EQ(u"Howdy world", document()->getText()->getString());
    orv::Reference<com::tav::quor::beans::XPropertySet> xRange(
        orv::Reference<com::tav::quor::text::XSimpleText>(document()->getText(), orv::QUERY_THROW)
            ->createTextCursor(),
        orv::QUERY_THROW);
    com::tav::quor::style::LineSpacing aSpacing;
    ASSERT_TRUE(xRange->getPropertyValue(u"ParaLineSpacing") >>= aSpacing);
    EXPECT_EQ(0, aSpacing.Mode);
    EXPECT_EQ(150, aSpacing.Height);

    // What the control saves, python3-odf and pandoc read.
    const std::string aPath = m_aDir.file("edited.odt");
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"saveAs", {CComVariant(fileUrl(aPath))}));
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_TEXT_DUMP, aPath}, &aOut))
        << "python3-odf is needed: " << aOut;
    EXPECT_EQ("P text-align=center,text-indent=5mm,line-height=150% | Howdy world\n"
              "S font-weight=bold,font-style=italic,text-underline-style=dash,"
              "text-underline-type=single,text-underline-width=auto,font-name=DejaVu Sans,"
              "font-name-asian=Noto Sans CJK,font-size=14.5pt,color=#00ff00 | Howdy\n",
              aOut);
    ASSERT_EQ(0, quortest::run({"pandoc", "-f", "odt", "-t", "plain", aPath}, &aOut))
        << "pandoc is needed: " << aOut;
    EXPECT_EQ("Howdy world\n", aOut);
}

TEST_F(TextControlTest, ClipboardAndUndoMembersReachTheDocumentsViewThroughTheFrame)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    ASSERT_EQ(S_OK, callMember(m_xControl, u"Text", DISPATCH_PROPERTYPUT,
                               {CComVariant(u"one two three")}));
    auto& rCommands = m_pServer->Record().aCommands;
    struct Step
    {
        sal_Int16 nStart, nEnd; // the selection the member runs on
        const char16_t* pMember;
        const char16_t* pCommand; // as the frame received it
        const char16_t* pText;    // the document's text after it
    } aSteps[] = {
        {4, 7, u"Copy", u".orv:Copy =true", u"one two three"},
        {13, 13, u"Paste", u".orv:Paste =true", u"one two threetwo"},
        {0, 4, u"Cut", u".orv:Cut =true", u"two threetwo"},
        {9, 12, u"Paste", u".orv:Paste =true", u"two threeone "},
        {0, 0, u"Undo", u".orv:Undo =true", u"two threetwo"},
        {0, 0, u"Undo", u".orv:Undo =true", u"one two threetwo"},
        {0, 0, u"Redo", u".orv:Redo =true", u"two threetwo"},
        {0, 0, u"PrintPreview", u".orv:PrintPreview =true", u"two threetwo"},
        {0, 3, u"Search", u"slot:5961 =false", u"two threetwo"},
    };
    for (const Step& r : aSteps)
    {
        select(r.nStart, r.nEnd);
        rCommands.clear();
        EXPECT_EQ(S_OK, callMember(m_xControl, r.pMember, DISPATCH_METHOD, {}))
            << comlayer::toUtf8(r.pMember);
        EXPECT_EQ(std::vector<std::u16string>{r.pCommand}, rCommands)
            << comlayer::toUtf8(r.pMember);
        EXPECT_EQ(comlayer::toUtf8(r.pText), document()->getText()->getString().toUtf8().getStr())
            << comlayer::toUtf8(r.pMember);
    }
    EXPECT_EQ(DISP_E_BADPARAMCOUNT,
              callMember(m_xControl, u"Copy", DISPATCH_METHOD, {CComVariant(LONG(1))}));
    // What was cut last is on the process's clipboard, for other windows too.
    com::tav::quor::datatransfer::DataFlavor aFlavor;
    aFlavor.MimeType = guikit::MIMETYPE_TEXT_PLAIN;
    aFlavor.DataType = orv::typeOf<rtl::OUString>();
    auto xContents = guikit::SystemClipboard::get()->getContents();
    ASSERT_TRUE(xContents.is());
    EXPECT_EQ(u"one ", xContents->getTransferData(aFlavor).get<rtl::OUString>());

    const std::string aPath = m_aDir.file("pasted.odt");
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"saveAs", {CComVariant(fileUrl(aPath))}));
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"pandoc", "-f", "odt", "-t", "plain", aPath}, &aOut))
        << "pandoc is needed: " << aOut;
    EXPECT_EQ("two threetwo\n", aOut);
}

TEST_F(TextControlTest, PostilsAreAddedAtTheSelectionsEndAndCancelledWhereItStarts)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    EXPECT_EQ(S_OK, callMember(m_xControl, u"addPostil", DISPATCH_METHOD, {CComVariant(u"x")}));
    EXPECT_EQ(S_OK, callMember(m_xControl, u"cancelPostil", DISPATCH_METHOD, {}));
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    ASSERT_EQ(S_OK, callMember(m_xControl, u"Text", DISPATCH_PROPERTYPUT,
                               {CComVariant(u"one two three")}));
    struct Step
    {
        sal_Int16 nStart, nEnd;
        const char16_t* pMember;
        std::vector<CComVariant> aArgs;
        HRESULT hr;
    } aSteps[] = {
        // Each annotation takes a character: "one" lies between the markers at 0 and 4.
        {4, 7, u"addPostil", {CComVariant(u"a note")}, S_OK},
        {0, 0, u"addPostil", {CComVariant(u"MR4V-START-a")}, S_OK},
        {0, 4, u"addPostil", {CComVariant(u"MR4V-END-a")}, S_OK},
        {0, 0, u"addPostil", {CComVariant(u"XMR4V-START")}, S_OK},
        {0, 0, u"addPostil", {}, S_OK},
        {0, 0, u"addPostil", {CComVariant(LONG(5))}, DISP_E_TYPEMISMATCH},
        {0, 0, u"addPostil", {CComVariant(static_cast<IDispatch*>(nullptr))}, DISP_E_TYPEMISMATCH},
        {0, 0, u"addPostil", {CComVariant(u"a"), CComVariant(u"b")}, DISP_E_BADPARAMCOUNT},
        // The one starting at 0 goes, each in turn, until the marker, which stays.
        {0, 1, u"cancelPostil", {}, S_OK},
        {0, 1, u"cancelPostil", {}, S_OK},
        {0, 1, u"cancelPostil", {}, S_OK},
    };
    for (const Step& r : aSteps)
    {
        select(r.nStart, r.nEnd);
        EXPECT_EQ(r.hr, callMember(m_xControl, r.pMember, DISPATCH_METHOD, r.aArgs))
            << comlayer::toUtf8(r.pMember);
    }
    std::vector<std::string> aLeft;
    auto xEnum =
        orv::Reference<com::tav::quor::text::XTextFieldsSupplier>(document(), orv::QUERY_THROW)
            ->getTextFields()
            ->createEnumeration();
    while (xEnum->hasMoreElements())
    {
        orv::Reference<com::tav::quor::text::XTextContent> xField(xEnum->nextElement(),
                                                                  orv::QUERY_THROW);
        orv::Reference<com::tav::quor::beans::XPropertySet> xProps(xField, orv::QUERY_THROW);
        auto xStart = orv::Reference<com::tav::quor::text::XSimpleText>(document()->getText(),
                                                                        orv::QUERY_THROW)
                          ->createTextCursor();
        xStart->gotoRange(xField->getAnchor(), true);
        aLeft.push_back(
            xProps->getPropertyValue(u"Content").get<rtl::OUString>().toUtf8().getStr() +
            std::string("@") + std::to_string(xStart->getString().getLength()));
    }
    EXPECT_EQ((std::vector<std::string>{"MR4V-START-a@0", "MR4V-END-a@3", "a note@7"}), aLeft);

    const std::string aPath = m_aDir.file("postils.odt");
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"saveAs", {CComVariant(fileUrl(aPath))}));
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_TEXT_DUMP, aPath}, &aOut))
        << "python3-odf is needed: " << aOut;
    EXPECT_EQ("P - | one two three\nA  | MR4V-START-a\nA  | MR4V-END-a\nA  | a note\n", aOut);
}

TEST_F(TextControlTest, AnnotationsInsideAMarkAreRenumberedAndAllAreMapped)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    ASSERT_EQ(S_OK, callMember(m_xControl, u"Text", DISPATCH_PROPERTYPUT, {CComVariant(u"ab cd")}));
    // Each note takes a character: "a", Sign_1, "b", Plain, " ", Sign_1, "cd", Sign_0.
    const std::pair<sal_Int16, const char16_t*> aNotes[] = {
        {1, u"Sign_1"}, {4, u"Sign_1"}, {3, u"Plain"}, {8, u"Sign_0"}};
    for (const auto& [nAt, pContent] : aNotes)
    {
        select(0, nAt);
        ASSERT_EQ(S_OK,
                  callMember(m_xControl, u"addPostil", DISPATCH_METHOD, {CComVariant(pContent)}));
    }
    // A control object of this process over the office's frame of the document.
    CComPtr<IDispatch> xManager;
    CComPtr<IDispatch> xDesktop;
    CComPtr<IDispatch> xFrame;
    ASSERT_EQ(S_OK, m_pServer->CreateServiceManager(&xManager));
    ASSERT_EQ(S_OK,
              kvroffice::CreateOfficeService(xManager, u"com.tav.quor.frame.Desktop", &xDesktop));
    ASSERT_EQ(S_OK,
              kvroffice::InvokeMethodGetDispatch(xDesktop, u"getActiveFrame", nullptr, 0, &xFrame));
    comlayer::ModuleLock aLock;
    CComPtr<kvroffice::KVROffice> xHelper(new kvroffice::KVROffice(&aLock));
    xHelper->m_xServiceManager = xManager;
    xHelper->m_xOfficeFrame = xFrame;
    select(3, 9);
    CComPtr<IDispatch> xMark = xHelper->GetSelectionCursor();
    ASSERT_TRUE(xMark);
    xHelper->CollectAnnotationsInMark(xMark);
    std::vector<std::string> aKeys;
    for (const auto& [aKey, xField] : xHelper->m_aAnnotationMap)
        aKeys.push_back(
            comlayer::toUtf8(aKey.c_str()) + "=" +
            comlayer::toUtf8(kvroffice::GetPropertyAsVariant(xField, u"Content").bstrVal));
    // Sign_0, the mark's last character, becomes a second Sign_1; the map keeps the first
    // Sign_1, the one outside.
    EXPECT_EQ((std::vector<std::string>{"Plain=Plain", "Sign_1=Sign_1", "Sign_2=Sign_2"}), aKeys);
    std::vector<std::string> aInText;
    auto xEnum =
        orv::Reference<com::tav::quor::text::XTextFieldsSupplier>(document(), orv::QUERY_THROW)
            ->getTextFields()
            ->createEnumeration();
    while (xEnum->hasMoreElements())
        aInText.push_back(orv::Reference<com::tav::quor::beans::XPropertySet>(xEnum->nextElement(),
                                                                              orv::QUERY_THROW)
                              ->getPropertyValue(u"Content")
                              .get<rtl::OUString>()
                              .toUtf8()
                              .getStr());
    EXPECT_EQ((std::vector<std::string>{"Sign_1", "Plain", "Sign_2", "Sign_1"}), aInText);
    xHelper->CollectAnnotationsInMark(nullptr);
    EXPECT_EQ(3u, xHelper->m_aAnnotationMap.size()) << "no mark: the map stays";
    xHelper->m_xOfficeFrame.Release(); // the document stays the control's
}

// The caller's string slots that GetCellNames fills, passed by reference as a host passes them.
struct NameSlots
{
    explicit NameSlots(std::size_t n) : aSlots(n, nullptr) { aSlots[0] = SysAllocString(u"old"); }
    ~NameSlots()
    {
        for (BSTR b : aSlots)
            SysFreeString(b);
    }
    CComVariant byReference()
    {
        CComVariant a;
        a.vt = VT_BYREF | VT_BSTR;
        a.pbstrVal = aSlots.data();
        return a;
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> aOut;
        for (BSTR b : aSlots)
            aOut.push_back(b ? comlayer::toUtf8(b) : "(null)");
        return aOut;
    }
    std::vector<BSTR> aSlots;
};

TEST_F(TextControlTest, TablesAreInsertedFilledGrownAndTheirRowsCopiedByName)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    NameSlots aNoDocument(1);
    checkCases(
        m_xControl,
        {
            {u"InsertTable", DISPATCH_METHOD, {CComVariant(u"T"), CComVariant(u"")}, S_OK, {}},
            {u"GetCellContent", DISPATCH_METHOD, {CComVariant(u"T")}, S_OK, {}},
            {u"CopyMultiRows", DISPATCH_METHOD, {CComVariant(u"T")}, S_OK, {}},
            {u"GetCellNames",
             DISPATCH_METHOD,
             {CComVariant(u"T"), aNoDocument.byReference(), CComVariant(SHORT(1))},
             S_OK,
             {}},
        });
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    ASSERT_EQ(S_OK, callMember(m_xControl, u"Text", DISPATCH_PROPERTYPUT, {CComVariant(u"Intro")}));
    select(5, 5);
    auto& rCommands = m_pServer->Record().aCommands;
    rCommands.clear();
    const CComVariant aNull(static_cast<IDispatch*>(nullptr));
    checkCases(
        m_xControl,
        {
            {u"InsertTable",
             DISPATCH_METHOD,
             {CComVariant(u"T1"), CComVariant(u""), CComVariant(LONG(2)), CComVariant(LONG(3))},
             S_OK,
             {}},
            // No placeholder field of that name: nothing is sent.
            {u"InsertTable", DISPATCH_METHOD, {CComVariant(u"T2"), CComVariant(u"Ph")}, S_OK, {}},
            {u"InsertTable", DISPATCH_METHOD, {CComVariant(u"T2")}, DISP_E_PARAMNOTOPTIONAL, {}},
            {u"InsertTable", DISPATCH_METHOD, {CComVariant(u"T2"), aNull}, DISP_E_TYPEMISMATCH, {}},
            {u"PutCellContent",
             DISPATCH_METHOD,
             {CComVariant(u"T1"), CComVariant(u"A1"), CComVariant(u"r1")},
             S_OK,
             {}},
            {u"PutCellContent",
             DISPATCH_METHOD,
             {CComVariant(u"T1"), CComVariant(u"A2"), CComVariant(u"r2")},
             S_OK,
             {}},
            {u"PutCellContent",
             DISPATCH_METHOD,
             {CComVariant(u"T1"), CComVariant(u"A3"), CComVariant(u"r3")},
             S_OK,
             {}},
            {u"PutCellContent",
             DISPATCH_METHOD,
             {CComVariant(u"T1"), CComVariant(u"B2"), CComVariant(u"a\r\nb")},
             S_OK,
             {}},
            {u"PutCellContent",
             DISPATCH_METHOD,
             {CComVariant(u"Nope"), CComVariant(u"A1"), CComVariant(u"x")},
             S_OK,
             {}},
            {u"PutCellContent",
             DISPATCH_METHOD,
             {CComVariant(u"T1"), CComVariant(u"Z99"), CComVariant(u"x")},
             S_OK,
             {}},
            {u"GetCellContent", DISPATCH_METHOD, {CComVariant(u"T1")}, S_OK, CComVariant(u"r1")},
            {u"GetCellContent",
             DISPATCH_METHOD,
             {CComVariant(u"T1"), CComVariant(u"B2")},
             S_OK,
             CComVariant(u"a\nb")},
            {u"GetCellContent",
             DISPATCH_METHOD,
             {CComVariant(u"T1"), CComVariant(u"Z99")},
             S_OK,
             CComVariant(u"-1")},
            {u"GetCellContent", DISPATCH_METHOD, {CComVariant(u"Nope")}, S_OK, CComVariant(u"-1")},
            {u"GetCellContent", DISPATCH_METHOD, {aNull}, DISP_E_TYPEMISMATCH, {}},
        });
    EXPECT_EQ(std::vector<std::u16string>{u".orv:InsertTable TableName=T1 Columns=2 Rows=3"},
              rCommands);

    // Rows copied: none for a count below 1; directly below with an empty paste cell; into
    // new rows at the top for the default paste cell A1; clamped to the end near it.
    checkCases(
        m_xControl,
        {
            {u"CopyMultiRows",
             DISPATCH_METHOD,
             {CComVariant(u"T1"), CComVariant(u"A1"), CComVariant(LONG(0))},
             S_OK,
             CComVariant(LONG(kvroffice::wdOtherOpenSituation))},
            {u"CopyMultiRows",
             DISPATCH_METHOD,
             {CComVariant(u"Nope"), CComVariant(u"A1"), CComVariant(LONG(1))},
             S_OK,
             CComVariant(LONG(kvroffice::wdOtherOpenSituation))},
            {u"CopyMultiRows",
             DISPATCH_METHOD,
             {CComVariant(u"T1"), CComVariant(u"A2"), CComVariant(LONG(1)), CComVariant(u"")},
             S_OK,
             CComVariant(LONG(kvroffice::wdSuccess))},
            {u"CopyMultiRows",
             DISPATCH_METHOD,
             {CComVariant(u"T1"), CComVariant(u"A1"), CComVariant(LONG(2))},
             S_OK,
             CComVariant(LONG(kvroffice::wdSuccess))},
            {u"CopyMultiRows",
             DISPATCH_METHOD,
             {CComVariant(u"T1"), CComVariant(u"A5"), CComVariant(LONG(3)), CComVariant(u"")},
             S_OK,
             CComVariant(LONG(kvroffice::wdSuccess))},
            {u"IncMultiRows",
             DISPATCH_METHOD,
             {CComVariant(u"T1"), CComVariant(LONG(9))},
             S_OK,
             {}},
            {u"IncMultiRows",
             DISPATCH_METHOD,
             {CComVariant(u"T1"), CComVariant(LONG(11))},
             DISP_E_EXCEPTION,
             {}},
            {u"IncMultiRows", DISPATCH_METHOD, {CComVariant(u"Nope")}, S_OK, {}},
        });
    NameSlots aTwo(3);
    NameSlots aNone(1);
    checkCases(m_xControl, {
                               {u"GetCellNames",
                                DISPATCH_METHOD,
                                {CComVariant(u"T1"), aTwo.byReference(), CComVariant(SHORT(2))},
                                S_OK,
                                CComVariant(LONG(20))},
                               {u"GetCellNames",
                                DISPATCH_METHOD,
                                {CComVariant(u"Nope"), aNone.byReference(), CComVariant(SHORT(1))},
                                S_OK,
                                CComVariant(LONG(-1))},
                               {u"GetCellNames",
                                DISPATCH_METHOD,
                                {CComVariant(u"T1"), CComVariant(u"A1"), CComVariant(SHORT(1))},
                                DISP_E_TYPEMISMATCH,
                                {}},
                           });
    EXPECT_EQ((std::vector<std::string>{"A1", "B1", "(null)"}), aTwo.texts());
    EXPECT_EQ(std::vector<std::string>{"old"}, aNone.texts());

    // Columns and rows reach the office as 16-bit numbers.
    select(0, 0);
    rCommands.clear();
    ASSERT_EQ(S_OK, callMember(m_xControl, u"InsertTable", DISPATCH_METHOD,
                               {CComVariant(u"T3"), CComVariant(u""), CComVariant(LONG(65539)),
                                CComVariant(LONG(1))}));
    EXPECT_EQ(std::vector<std::u16string>{u".orv:InsertTable TableName=T3 Columns=3 Rows=1"},
              rCommands);

    const std::string aPath = m_aDir.file("tables.odt");
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"saveAs", {CComVariant(fileUrl(aPath))}));
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_TEXT_DUMP, aPath}, &aOut))
        << "python3-odf is needed: " << aOut;
    EXPECT_EQ("C T3 A1 | \nC T3 B1 | \nC T3 C1 | \nP - | Intro\n"
              "C T1 A1 | r1\nC T1 B1 | \nC T1 A2 | r2\nC T1 B2 | a/b\n"
              "C T1 A3 | r1\nC T1 B3 | \nC T1 A4 | r2\nC T1 B4 | a/b\n"
              "C T1 A5 | r2\nC T1 B5 | a/b\nC T1 A6 | r3\nC T1 B6 | \n"
              "C T1 A7 | r2\nC T1 B7 | a/b\nC T1 A8 | r3\nC T1 B8 | \n"
              "C T1 A9 | \nC T1 B9 | \nC T1 A10 | \nC T1 B10 | \nP - | \n",
              aOut);
    ASSERT_EQ(0, quortest::run({"pandoc", "-f", "odt", "-t", "plain", aPath}, &aOut))
        << "pandoc is needed: " << aOut;
    EXPECT_NE(std::string::npos, aOut.find("Intro")) << aOut;
}

TEST_F(TextControlTest, TagsAreBookmarksAroundTheSelectionListedReadRewrittenAndRemoved)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    const CComVariant aNull(static_cast<IDispatch*>(nullptr));
    const CComVariant aUnknown(LONG(kvroffice::wdOtherOpenSituation));
    // No office frame: nothing to tag.
    checkCases(m_xControl,
               {
                   {u"insertTag", DISPATCH_METHOD, {CComVariant(u"T")}, E_FAIL, {}},
                   {u"getAllTags", DISPATCH_METHOD, {}, S_OK, {}},
                   {u"delTag", DISPATCH_METHOD, {CComVariant(u"T")}, S_OK, aUnknown},
                   {u"setTagText", DISPATCH_METHOD, {CComVariant(u"T")}, S_OK, aUnknown},
                   {u"getTagText", DISPATCH_METHOD, {CComVariant(u"T")}, S_OK, CComVariant(u"")},
               });
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    ASSERT_EQ(S_OK, callMember(m_xControl, u"Text", DISPATCH_PROPERTYPUT,
                               {CComVariant(u"one two\nthree")}));
    const std::pair<std::pair<sal_Int16, sal_Int16>, const char16_t*> aTags[] = {
        {{4, 7}, u"T1"}, {{0, 0}, u"P"}, {{4, 11}, u"T2"}, {{1, 2}, u"P"}};
    for (const auto& [aRange, pName] : aTags)
    {
        select(aRange.first, aRange.second);
        EXPECT_EQ(S_OK, callMember(m_xControl, u"insertTag", DISPATCH_METHOD, {CComVariant(pName)}))
            << comlayer::toUtf8(pName);
    }
    checkCases(
        m_xControl,
        {
            // A name taken makes no second tag.
            {u"getAllTags", DISPATCH_METHOD, {}, S_OK, CComVariant(u"T1|P|T2|")},
            {u"getTagText", DISPATCH_METHOD, {CComVariant(u"T1")}, S_OK, CComVariant(u"two")},
            {u"getTagText", DISPATCH_METHOD, {CComVariant(u"T2")}, S_OK, CComVariant(u"twothr")},
            {u"getTagText", DISPATCH_METHOD, {CComVariant(u"P")}, S_OK, CComVariant(u"")},
            {u"getTagText", DISPATCH_METHOD, {CComVariant(u"Nope")}, S_OK, CComVariant(u"")},
            {u"setTagText",
             DISPATCH_METHOD,
             {CComVariant(u"T1"), CComVariant(u"2")},
             S_OK,
             CComVariant(LONG(kvroffice::wdSuccess))},
            {u"getTagText", DISPATCH_METHOD, {CComVariant(u"T1")}, S_OK, CComVariant(u"2")},
            {u"getTagText", DISPATCH_METHOD, {CComVariant(u"T2")}, S_OK, CComVariant(u"2thr")},
            {u"setTagText",
             DISPATCH_METHOD,
             {CComVariant(u"Nope"), CComVariant(u"x")},
             S_OK,
             aUnknown},
            {u"delTag", DISPATCH_METHOD, {CComVariant(u"Nope")}, S_OK, aUnknown},
            {u"delTag",
             DISPATCH_METHOD,
             {CComVariant(u"T1")},
             S_OK,
             CComVariant(LONG(kvroffice::wdSuccess))},
            {u"getAllTags", DISPATCH_METHOD, {}, S_OK, CComVariant(u"P|T2|")},
            // Size at 2-5, weight at 7-10, italic at 12-15, colour to the "x", the face after.
            {u"setTagStyle",
             DISPATCH_METHOD,
             {CComVariant(u"T2"), CComVariant(u"  0014 0700 0001 255xDejaVu Serif")},
             S_OK,
             {}},
            {u"setTagStyle",
             DISPATCH_METHOD,
             {CComVariant(u"P"), CComVariant(u"  0020")},
             S_OK,
             {}},
            {u"setTagStyle", DISPATCH_METHOD, {CComVariant(u"P")}, S_OK, {}},
            {u"setTagStyle",
             DISPATCH_METHOD,
             {CComVariant(u"Nope"), CComVariant(u"  0014 0700 0001 255xDejaVu Serif")},
             S_OK,
             {}},
            {u"delTag", DISPATCH_METHOD, {aNull}, DISP_E_TYPEMISMATCH, {}},
            {u"delTag", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL, {}},
            // The seal members take their arguments and do nothing.
            {u"envelope", DISPATCH_METHOD, {CComVariant(u"a"), CComVariant(u"b")}, S_OK, {}},
            {u"addCert", DISPATCH_METHOD, {CComVariant(u"c")}, S_OK, {}},
            {u"addSealByID", DISPATCH_METHOD, {CComVariant(LONG(7)), CComVariant(u"pw")}, S_OK, {}},
            {u"addSealByID",
             DISPATCH_METHOD,
             {CComVariant(u"x"), CComVariant(u"pw")},
             DISP_E_TYPEMISMATCH,
             {}},
        });
    // The text a removed tag covered stays.
    EXPECT_EQ(u"one 2\nthree", document()->getText()->getString());

    const std::string aPath = m_aDir.file("tags.odt");
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"saveAs", {CComVariant(fileUrl(aPath))}));
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_TEXT_DUMP, aPath}, &aOut))
        << "python3-odf is needed: " << aOut;
    EXPECT_EQ("P - | one 2\nB P\nB T2\n"
              "S font-weight=bold,font-style=italic,font-name=DejaVu Serif,font-size=14pt,"
              "color=#0000ff | 2\nP - | three\n"
              "S font-weight=bold,font-style=italic,font-name=DejaVu Serif,font-size=14pt,"
              "color=#0000ff | thr\n",
              aOut);
    ASSERT_EQ(0, quortest::run({"pandoc", "-f", "odt", "-t", "plain", aPath}, &aOut))
        << "pandoc is needed: " << aOut;
    EXPECT_EQ("one 2\n\nthree\n", aOut);
}

TEST_F(TextControlTest, PageMembersReadAndSetThePageStyleOfTheViewCursorsPage)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    const CComVariant aNone(FLOAT(0.f));
    checkCases(m_xControl,
               {
                   {u"PageWidth", DISPATCH_PROPERTYGET, {}, S_OK, aNone},
                   {u"PageWidth", DISPATCH_PROPERTYPUT, {CComVariant(FLOAT(100.f))}, S_OK, {}},
                   {u"ShowGrid", DISPATCH_METHOD, {CComVariant(LONG(1))}, S_OK, {}},
               });
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    auto& rCommands = m_pServer->Record().aCommands;
    rCommands.clear();
    checkCases(
        m_xControl,
        {
            {u"PageWidth", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(FLOAT(21000.f))},
            {u"PageHeight", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(FLOAT(29700.f))},
            // The office rounds what it is sent to its whole unit.
            {u"PageWidth", DISPATCH_PROPERTYPUT, {CComVariant(FLOAT(2000.5f))}, S_OK, {}},
            {u"PageWidth", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(FLOAT(2001.f))},
            {u"PageLeftMargin", DISPATCH_PROPERTYPUT, {CComVariant(LONG(1500))}, S_OK, {}},
            {u"PageLeftMargin", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(FLOAT(1500.f))},
            {u"PageRightMargin", DISPATCH_PROPERTYPUT, {CComVariant(FLOAT(-5.f))}, S_OK, {}},
            {u"PageRightMargin", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(FLOAT(2000.f))},
            {u"PageTopMargin", DISPATCH_PROPERTYPUT, {CComVariant(FLOAT(1000.f))}, S_OK, {}},
            {u"PageBottomMargin", DISPATCH_PROPERTYPUT, {CComVariant(FLOAT(1200.f))}, S_OK, {}},
            {u"HeaderHeight", DISPATCH_PROPERTYPUT, {CComVariant(FLOAT(800.f))}, S_OK, {}},
            {u"HeaderDistance", DISPATCH_PROPERTYPUT, {CComVariant(FLOAT(300.f))}, S_OK, {}},
            {u"FooterDistance", DISPATCH_PROPERTYPUT, {CComVariant(FLOAT(400.f))}, S_OK, {}},
            {u"FooterDistance", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(FLOAT(400.f))},
            {u"HeaderHeight",
             DISPATCH_PROPERTYPUT,
             {CComVariant(u"tall")},
             DISP_E_TYPEMISMATCH,
             {}},
            {u"ShowGrid", DISPATCH_METHOD, {CComVariant(LONG(2))}, S_OK, {}},
            {u"ShowGrid", DISPATCH_METHOD, {CComVariant(u"on")}, DISP_E_TYPEMISMATCH, {}},
            {u"PageFormatDialog", DISPATCH_METHOD, {}, S_OK, CComVariant(LONG(1))},
        });
    EXPECT_EQ(std::vector<std::u16string>{u".orv:PageDialog =true"}, rCommands);

    const std::string aPath = m_aDir.file("page.odt");
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"saveAs", {CComVariant(fileUrl(aPath))}));
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                "import sys\n"
                                "from odf.opendocument import load\n"
                                "from odf.style import PageLayoutProperties\n"
                                "p = load(sys.argv[1]).automaticstyles.getElementsByType("
                                "PageLayoutProperties)[0]\n"
                                "print(*(p.getAttribute(a) for a in ('pagewidth', 'pageheight',"
                                " 'marginleft', 'marginright', 'margintop', 'marginbottom',"
                                " 'layoutgriddisplay')))\n",
                                aPath},
                               &aOut))
        << "python3-odf is needed: " << aOut;
    EXPECT_EQ("20.01mm 297.00mm 15.00mm 20.00mm 10.00mm 12.00mm true\n", aOut);
}

TEST_F(TextControlTest, RevisionMembersSendTheirCommandsAndWriteTheModel)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    const CComVariant aSent(LONG(1));
    // No document: the members that need its model fail or do nothing.
    checkCases(m_xControl, {
                               {u"showOriginalTrack", DISPATCH_METHOD, {}, E_FAIL, {}},
                               {u"showRecension", DISPATCH_METHOD, {}, E_FAIL, {}},
                               {u"acceptAllTrack", DISPATCH_METHOD, {}, S_OK, {}},
                               {u"rejectRecension", DISPATCH_METHOD, {}, S_OK, {}},
                               {u"setRevision", DISPATCH_METHOD, {}, S_OK, {}},
                               {u"setTrack", DISPATCH_METHOD, {CComVariant(LONG(1))}, S_OK, aSent},
                           });
    EXPECT_TRUE(m_pServer->Record().aCommands.empty());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    auto& rCommands = m_pServer->Record().aCommands;
    struct Step
    {
        const char16_t* pMember;
        std::vector<CComVariant> aArgs;
        HRESULT hr;
        CComVariant aResult;
        std::vector<std::u16string> aCommands; // as the frame received them
    } aSteps[] = {
        {u"setTrack",
         {CComVariant(LONG(-1))},
         S_OK,
         aSent,
         {u".orv:TrackChanges TrackChanges=true"}},
        {u"setTrack", {}, S_OK, aSent, {u".orv:TrackChanges TrackChanges=true"}},
        {u"setTrack",
         {CComVariant(LONG(0))},
         S_OK,
         aSent,
         {u".orv:TrackChanges TrackChanges=false"}},
        {u"setTrack",
         {CComVariant(LONG(2))},
         S_OK,
         aSent,
         {u".orv:TrackChanges TrackChanges=false"}},
        {u"setTrack", {CComVariant(u"on")}, DISP_E_TYPEMISMATCH, {}, {}},
        {u"showTrack",
         {CComVariant(LONG(1))},
         S_OK,
         aSent,
         {u".orv:ShowTrackedChanges ShowTrackedChanges=true"}},
        {u"showOriginalTrack", {}, S_OK, {}, {}},
        {u"showFinalTrack", {}, S_OK, {}, {}},
        {u"acceptAllTrack", {}, S_OK, {}, {}},
        {u"rejectAllTrack", {}, S_OK, {}, {}},
        {u"acceptRejectTrack", {}, S_OK, {}, {u".orv:AcceptTrackedChanges =false"}},
        {u"showRecensionDialog", {}, S_OK, {}, {u".orv:AcceptTrackedChanges =false"}},
        {u"showRecension", {CComVariant(LONG(0))}, S_OK, {}, {}},
        {u"showRecension",
         {CComVariant(LONG(1))},
         S_OK,
         {},
         {u".orv:ShowTrackedChanges ShowTrackedChanges=true"}},
        {u"switchRecension",
         {CComVariant(LONG(0)), CComVariant(u"Doe"), CComVariant(u"Jo")},
         S_OK,
         {},
         {u".orv:TrackChanges TrackChanges=false",
          u".orv:ShowTrackedChanges ShowTrackedChanges=true"}},
        {u"setRevision",
         {CComVariant(u"Sales"), CComVariant(u"Li"), CComVariant(u"blue")},
         S_OK,
         {},
         {u".orv:TrackChanges TrackChanges=true",
          u".orv:ShowTrackedChanges ShowTrackedChanges=true"}},
        {u"setRevision",
         {CComVariant(u"a"), CComVariant(u"b"), CComVariant(u"c"), CComVariant(u"d")},
         DISP_E_BADPARAMCOUNT,
         {},
         {}},
    };
    for (const Step& r : aSteps)
    {
        rCommands.clear();
        CComVariant aResult;
        EXPECT_EQ(r.hr, callMember(m_xControl, r.pMember, DISPATCH_METHOD, r.aArgs, &aResult))
            << comlayer::toUtf8(r.pMember);
        EXPECT_EQ(r.aResult.vt, aResult.vt) << comlayer::toUtf8(r.pMember);
        if (r.aResult.vt == VT_I4)
        {
            EXPECT_EQ(r.aResult.lVal, aResult.lVal) << comlayer::toUtf8(r.pMember);
        }
        EXPECT_EQ(r.aCommands, rCommands) << comlayer::toUtf8(r.pMember);
    }
    // Nothing was edited: the text is still empty.
    EXPECT_EQ(u"", document()->getText()->getString());
}

TEST_F(TextControlTest, TheDocumentIsMarkedModifiedAndReloadedSilently)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    checkCases(m_xControl, {
                               {u"SetDocModified", DISPATCH_METHOD, {}, S_OK, {}},
                               {u"reloadDoc", DISPATCH_METHOD, {}, S_OK, {}},
                           });
    EXPECT_TRUE(m_pServer->Record().aCommands.empty());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    orv::Reference<com::tav::quor::util::XModifiable> xModifiable(document(), orv::QUERY_THROW);
    ASSERT_FALSE(xModifiable->isModified());
    checkCases(
        m_xControl,
        {
            {u"SetDocModified", DISPATCH_METHOD, {}, S_OK, {}},
            {u"SetDocModified", DISPATCH_METHOD, {CComVariant(LONG(0))}, DISP_E_BADPARAMCOUNT, {}},
            {u"reloadDoc", DISPATCH_METHOD, {}, S_OK, {}},
        });
    EXPECT_TRUE(xModifiable->isModified());
    EXPECT_EQ((std::vector<std::u16string>{u".orv:Reload Silent=true"}),
              m_pServer->Record().aCommands);
}

// The frames and sections of a document python3-odf wrote (sections S1, S2 hidden holding S3,
// T hidden; frames T following the text flow and U not), by name.
TEST_F(TextControlTest, FramesAndSectionsAreReadWrittenShownAndHiddenByName)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    const CComVariant aOther(LONG(kvroffice::wdOtherOpenSituation));
    const CComVariant aDone(LONG(kvroffice::wdSuccess));
    auto name = [](const char16_t* p) { return CComVariant(p); };
    checkCases(
        m_xControl,
        {
            {u"OATemplatePrint", DISPATCH_METHOD, {name(u"T")}, E_FAIL, aOther},
            {u"GetTextFrameContent", DISPATCH_METHOD, {name(u"T")}, S_OK, {}},
            {u"SetTextFrameContent", DISPATCH_METHOD, {name(u"T"), name(u"x")}, S_OK, aOther},
            {u"SectionCtrl", DISPATCH_METHOD, {name(u"S1")}, S_OK, aOther},
        });
    // A document without sections or frames.
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    checkCases(m_xControl,
               {
                   {u"SectionCtrl", DISPATCH_METHOD, {name(u"S1")}, S_OK, aOther},
                   {u"GetTextFrameContent", DISPATCH_METHOD, {name(u"T")}, S_OK, {}},
                   {u"OATemplatePrint", DISPATCH_METHOD, {name(u"T")}, DISP_E_EXCEPTION, aOther},
               });
    const std::string aFile = m_aDir.file("sections.odt");
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_SECTIONS_FRAMES, aFile}, &aOut))
        << "python3-odf is needed: " << aOut;
    ASSERT_EQ(kvroffice::wdSuccess,
              wdResult(m_xControl, u"Open", {CComVariant(u16(aFile)), CComVariant(LONG(0))}));
    const LONG nHide = 0;
    checkCases(
        m_xControl,
        {
            {u"GetTextFrameContent", DISPATCH_METHOD, {name(u"T")}, S_OK, name(u"Framed text")},
            {u"GetTextFrameContent", DISPATCH_METHOD, {name(u"X")}, S_OK, {}},
            {u"GetTextFrameContent", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL, {}},
            // CR LF is one CR, a paragraph's end; written at the frame's end.
            {u"SetTextFrameContent",
             DISPATCH_METHOD,
             {name(u"T"), name(u"\r\nmore\r\nend")},
             S_OK,
             aOther},
            {u"SetTextFrameContent", DISPATCH_METHOD, {name(u"T")}, S_OK, aOther},
            {u"SetTextFrameContent", DISPATCH_METHOD, {name(u"X"), name(u"x")}, S_OK, aOther},
            {u"SetTextFrameContent",
             DISPATCH_METHOD,
             {name(u"T"), CComVariant(LONG(1))},
             DISP_E_TYPEMISMATCH,
             {}},
            {u"GetTextFrameContent",
             DISPATCH_METHOD,
             {name(u"T")},
             S_OK,
             name(u"Framed text\nmore\nend")},
            // Shown or hidden by name, exactly; the value 1 when left out.
            {u"SectionCtrl", DISPATCH_METHOD, {name(u"S2")}, S_OK, aDone},
            {u"SectionCtrl", DISPATCH_METHOD, {name(u"S1"), CComVariant(nHide)}, S_OK, aDone},
            {u"SectionCtrl", DISPATCH_METHOD, {name(u"S1")}, S_OK, aDone},
            {u"SectionCtrl", DISPATCH_METHOD, {name(u"S2"), CComVariant(nHide)}, S_OK, aDone},
            {u"SectionCtrl", DISPATCH_METHOD, {name(u"s1"), CComVariant(nHide)}, S_OK, aOther},
            {u"SectionCtrl", DISPATCH_METHOD, {name(u"X")}, S_OK, aOther},
            {u"SectionCtrl",
             DISPATCH_METHOD,
             {name(u"S1"), name(u"hide")},
             DISP_E_TYPEMISMATCH,
             {}},
            // Section T follows frame T's flag: shown, then left as it is.
            {u"OATemplatePrint", DISPATCH_METHOD, {name(u"T")}, S_OK, aOther},
            {u"OATemplatePrint", DISPATCH_METHOD, {name(u"T"), CComVariant(nHide)}, S_OK, aOther},
            // No section U, no frame X: the failing lookup's status.
            {u"OATemplatePrint", DISPATCH_METHOD, {name(u"U")}, DISP_E_EXCEPTION, aOther},
            {u"OATemplatePrint", DISPATCH_METHOD, {name(u"X")}, DISP_E_EXCEPTION, aOther},
        });
    auto xSections =
        orv::Reference<com::tav::quor::text::XTextSectionsSupplier>(document(), orv::QUERY_THROW)
            ->getTextSections();
    for (auto [pName, bVisible] : {std::pair{u"S1", true}, std::pair{u"S2", false},
                                   std::pair{u"S3", true}, std::pair{u"T", true}})
        EXPECT_EQ(orv::Any(bVisible), orv::Reference<com::tav::quor::beans::XPropertySet>(
                                          xSections->getByName(pName), orv::QUERY_THROW)
                                          ->getPropertyValue(u"IsVisible"))
            << comlayer::toUtf8(pName);
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"save", {}));
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_TEXT_DUMP, aFile}, &aOut)) << aOut;
    EXPECT_EQ("P - | Before\nB Mark\nX S1 None None\nP - | In one\nX end\n"
              "X S2 true none\nP - | In two\nX S3 None None\nP - | Inner\nX end\nX end\n"
              "X T None None\nP - | Template part\nX end\nP - | Anchor after\n"
              "F T true 4cm 1cm\nP - | Framed text\nP - | more\nP - | end\nF end\n"
              "F U false 4cm 1cm\nP - | Other\nF end\n",
              aOut);
    ASSERT_EQ(0, quortest::run({"pandoc", "-f", "odt", "-t", "plain", aFile}, &aOut)) << aOut;
    EXPECT_EQ("Before\n\nAnchor after\n", aOut);
}

// The spreadsheet members need a sheet's view: without a document they do nothing; on a text
// document SelectRange finds no sheet, and the RangeText* members
// take the view's selection, a list of ranges with none of the properties, so writes change
// nothing and reads give what a failed read gives.
TEST_F(TextControlTest, SpreadsheetRangeMembersWithoutASheetViewChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    const std::vector<TextCase> aNothing = {
        {u"InsertSCNewLine", DISPATCH_METHOD, {CComVariant(u"A2:C4")}, S_OK, {}},
        {u"DeleteSCLine", DISPATCH_METHOD, {CComVariant(u"A2")}, S_OK, {}},
        {u"SelectRange", DISPATCH_METHOD, {CComVariant(u"B2"), CComVariant(u"C3")}, S_OK, {}},
        {u"SelectRange", DISPATCH_METHOD, {}, S_OK, {}},
        {u"RangeTextBold", DISPATCH_PROPERTYPUT, {CComVariant(LONG(1))}, S_OK, {}},
        {u"RangeTextAlignment", DISPATCH_PROPERTYPUT, {CComVariant(LONG(3))}, S_OK, {}},
    };
    checkCases(m_xControl, aNothing);
    checkCases(m_xControl, {
                               {u"RangeTextBold", DISPATCH_PROPERTYGET, {}, S_OK, {}},
                               {u"RangeTextColor", DISPATCH_PROPERTYGET, {}, S_OK, {}},
                               {u"RangeTextSize", DISPATCH_PROPERTYGET, {}, S_OK, {}},
                           });
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    ASSERT_EQ(S_OK, callMember(m_xControl, u"Text", DISPATCH_PROPERTYPUT, {CComVariant(u"abc")}));
    select(0, 3);
    m_pServer->Record().aCommands.clear();
    checkCases(m_xControl, aNothing);
    checkCases(m_xControl,
               {
                   {u"RangeTextBold", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(9999))},
                   {u"RangeTextItalic", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(0))},
                   {u"RangeTextAlignment", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(9999))},
                   {u"RangeTextColor", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(0))},
                   {u"RangeBackgroundColor", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(0))},
                   {u"RangeTextSize", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(FLOAT(0.f))},
                   {u"RangeTextSize",
                    DISPATCH_PROPERTYPUT,
                    {CComVariant(u"big")},
                    DISP_E_TYPEMISMATCH,
                    {}},
                   {u"RangeTextColor",
                    DISPATCH_PROPERTYPUT,
                    {CComVariant(u"red")},
                    DISP_E_TYPEMISMATCH,
                    {}},
                   {u"InsertSCNewLine", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL, {}},
               });
    EXPECT_TRUE(m_pServer->Record().aCommands.empty());
    auto xCursor =
        orv::Reference<com::tav::quor::text::XSimpleText>(document()->getText(), orv::QUERY_THROW)
            ->createTextCursor();
    xCursor->goRight(3, true);
    EXPECT_EQ(orv::Any(100.f),
              orv::Reference<com::tav::quor::beans::XPropertySet>(xCursor, orv::QUERY_THROW)
                  ->getPropertyValue(u"CharWeight"));
}

// TagShow is the document's flag, the view updated after each write; FlatXmlEnable opens the
// office's XML filter settings for the filter's address.
TEST_F(TextControlTest, TagShowIsTheDocumentsFlagAndFlatXmlEnableOpensTheFilterSettings)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    checkCases(m_xControl,
               {
                   {u"TagShow", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(0))},
                   {u"TagShow", DISPATCH_PROPERTYPUT, {CComVariant(LONG(1))}, S_OK, {}},
                   {u"FlatXmlEnable", DISPATCH_METHOD, {CComVariant(u"/tmp/f.xsl")}, S_OK, {}},
               });
    EXPECT_TRUE(m_pServer->Record().aCommands.empty());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    m_pServer->Record().aCommands.clear();
    checkCases(
        m_xControl,
        {
            {u"TagShow", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(0))},
            {u"TagShow", DISPATCH_PROPERTYPUT, {CComVariant(LONG(7))}, S_OK, {}},
            {u"TagShow", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(1))},
            {u"TagShow", DISPATCH_PROPERTYPUT, {CComVariant(LONG(0))}, S_OK, {}},
            {u"TagShow", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(0))},
            {u"TagShow", DISPATCH_PROPERTYPUT, {CComVariant(u"on")}, DISP_E_TYPEMISMATCH, {}},
            {u"FlatXmlEnable", DISPATCH_METHOD, {CComVariant(u"/tmp/f.xsl")}, S_OK, {}},
            {u"FlatXmlEnable", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL, {}},
        });
    const std::vector<std::u16string> aCommands = m_pServer->Record().aCommands;
    ASSERT_EQ(3u, aCommands.size());
    EXPECT_EQ(0u, aCommands[0].find(u".orv:UpdateAll"));
    EXPECT_EQ(0u, aCommands[1].find(u".orv:UpdateAll"));
    EXPECT_EQ(u".orv:OpenXMLFilterSettings URL=file:///tmp/f.xsl", aCommands[2]);
}

// The office's disabled commands, as its configuration holds them: name and "Command" of each.
std::vector<std::string>
disabledCommands(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory)
{
    namespace container = com::tav::quor::container;
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> xProvider(
        xFactory->createInstance(u"com.tav.quor.configuration.ConfigurationProvider"),
        orv::QUERY_THROW);
    orv::Sequence<orv::Any> aArgs{orv::Any(com::tav::quor::beans::PropertyValue(
        u"nodepath", 0, orv::Any(rtl::OUString(u"/org.lumivex.Office.Commands/Execute/Disabled")),
        com::tav::quor::beans::PropertyState_DIRECT_VALUE))};
    orv::Reference<container::XNameAccess> xList(
        xProvider->createInstanceWithArguments(u"com.tav.quor.configuration.ConfigurationAccess",
                                               aArgs),
        orv::QUERY_THROW);
    std::vector<std::string> aSeen;
    for (const rtl::OUString& rName : xList->getElementNames())
    {
        orv::Reference<com::tav::quor::beans::XPropertySet> xEntry(xList->getByName(rName),
                                                                   orv::QUERY_THROW);
        aSeen.push_back(
            std::string(rName.toUtf8().getStr()) + "=" +
            xEntry->getPropertyValue(u"Command").get<rtl::OUString>().toUtf8().getStr());
    }
    return aSeen;
}

// Commands hidden join the office's list of disabled commands under their own names; showing
// any takes them all away again (and answers 0, where hiding keeps 9999).
TEST_F(TextControlTest, HiddenMenuCommandsAreTheOfficesDisabledCommandsUntilShownAgain)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    auto number = [](LONG n) { return CComVariant(n); };
    const CComVariant aUnknown = number(kvroffice::wdOtherOpenSituation);
    checkCases(m_xControl,
               {
                   {u"HideMenuItem", DISPATCH_METHOD, {CComVariant(u"Save")}, S_OK, aUnknown},
                   {u"ShowMenuItem", DISPATCH_METHOD, {CComVariant(u"x")}, S_OK, aUnknown},
               });
    EXPECT_TRUE(disabledCommands(ServiceFactory()).empty()) << "no office: nothing written";
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    checkCases(m_xControl,
               {
                   {u"HideMenuItem", DISPATCH_METHOD, {CComVariant(u"Save")}, S_OK, aUnknown},
                   {u"HideMenuItem", DISPATCH_METHOD, {CComVariant(u"Print")}, S_OK, aUnknown},
                   {u"HideMenuItem", DISPATCH_METHOD, {CComVariant(u"Save")}, S_OK, aUnknown},
               });
    auto aHidden = disabledCommands(ServiceFactory());
    std::sort(aHidden.begin(), aHidden.end());
    EXPECT_EQ((std::vector<std::string>{"Print=Print", "Save=Save"}), aHidden);
    checkCases(m_xControl, {
                               {u"ShowMenuItem",
                                DISPATCH_METHOD,
                                {CComVariant(u"Anything")},
                                S_OK,
                                number(kvroffice::wdSuccess)},
                               {u"ShowMenuItem", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL, {}},
                           });
    EXPECT_TRUE(disabledCommands(ServiceFactory()).empty());
}

// Form controls by name: without an office nothing is looked up; a name that is no form control
// of the document is no rich text control and gets no focus (the text document here holds none).
TEST_F(TextControlTest, FormControlMembersAnswerForNamesThatAreNoControls)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    auto number = [](LONG n) { return CComVariant(n); };
    const CComVariant aNull(static_cast<IDispatch*>(nullptr));
    checkCases(m_xControl,
               {
                   {u"IsRichEditText", DISPATCH_METHOD, {CComVariant(u"X")}, S_OK, number(0)},
                   {u"SetControlFocus",
                    DISPATCH_METHOD,
                    {CComVariant(u"X")},
                    S_OK,
                    number(kvroffice::wdOtherOpenSituation)},
               });
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    checkCases(m_xControl,
               {
                   {u"IsRichEditText", DISPATCH_METHOD, {CComVariant(u"X")}, S_OK, number(0)},
                   {u"SetControlFocus",
                    DISPATCH_METHOD,
                    {CComVariant(u"X")},
                    S_OK,
                    number(kvroffice::wdNotExist)},
                   {u"SetControlFocus", DISPATCH_METHOD, {aNull}, DISP_E_TYPEMISMATCH, {}},
                   {u"IsRichEditText", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL, {}},
               });
}

// The yes/no options: the settings service's entries (Recovery written as "VirtualPage"),
// the shown model's (true read back as 255), OpenFinish from the entry "Idle"; the control
// keeps none of them.
TEST_F(TextControlTest, OptionsLiveInTheSettingsServiceAndTheShownModel)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    auto number = [](LONG n) { return CComVariant(n); };
    const WORD GET = DISPATCH_PROPERTYGET;
    const WORD PUT = DISPATCH_PROPERTYPUT;
    auto& rSettings = m_pServer->Record().aProperties[u"Dovodidiv"];
    rSettings[u"Idle"] = CComVariant(true);
    // Before a document the office is not started: gets give 0, puts do nothing.
    checkCases(m_xControl, {
                               {u"OpenFinish", GET, {}, S_OK, number(0)},
                               {u"AutoSave", PUT, {number(1)}, S_OK, {}},
                               {u"CanSave", PUT, {number(1)}, S_OK, {}},
                               {u"CanSave", GET, {}, S_OK, number(0)},
                           });
    EXPECT_EQ(0u, rSettings.count(u"AutoSave"));
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    checkCases(m_xControl,
               {
                   {u"OpenFinish", GET, {}, S_OK, number(1)},
                   {u"AutoSave", GET, {}, S_OK, number(0)},
                   {u"AutoSave", PUT, {number(5)}, S_OK, {}},
                   {u"AutoSave", GET, {}, S_OK, number(1)},
                   {u"AutoSave", PUT, {number(0)}, S_OK, {}},
                   {u"AutoSave", GET, {}, S_OK, number(0)},
                   {u"AutoSave", PUT, {number(-1)}, S_OK, {}},
                   {u"AutoSave", GET, {}, S_OK, number(1)},
                   {u"Recovery", PUT, {number(1)}, S_OK, {}},
                   {u"Recovery", GET, {}, S_OK, number(0)},
                   {u"RevisionColor", PUT, {number(2)}, S_OK, {}},
                   {u"RevisionColor", GET, {}, S_OK, number(1)},
                   {u"OpenFinish", PUT, {number(0)}, DISP_E_MEMBERNOTFOUND, {}},
                   {u"ToolbarLock", PUT, {CComVariant(u"yes")}, DISP_E_TYPEMISMATCH, {}},
                   {u"CanSave", GET, {}, S_OK, number(0)},
                   {u"CanSave", PUT, {number(1)}, S_OK, {}},
                   {u"CanCopy", PUT, {number(0)}, S_OK, {}},
                   {u"CanSave", GET, {}, S_OK, number(255)},
                   {u"CanCopy", GET, {}, S_OK, number(0)},
                   {u"CanSaveAs", GET, {}, S_OK, number(0)},
               });
    ASSERT_EQ(1u, rSettings.count(u"VirtualPage"));
    EXPECT_EQ(VARIANT_TRUE, rSettings[u"VirtualPage"].boolVal);
    EXPECT_EQ(0u, rSettings.count(u"Recovery"));
    EXPECT_EQ(VT_BOOL, rSettings[u"AutoSave"].vt);
    EXPECT_EQ(0u, rSettings.count(u"ToolbarLock"));
    orv::Sequence<com::tav::quor::beans::PropertyValue> aEntries;
    ASSERT_TRUE(orv::Reference<com::tav::quor::beans::XPropertySet>(document(), orv::QUERY_THROW)
                    ->getPropertyValue(u"Properties") >>= aEntries);
    std::vector<std::string> aSeen;
    for (const auto& r : aEntries)
    {
        bool b = false;
        aSeen.push_back(std::string(r.Name.toUtf8().getStr()) + "=" +
                        ((r.Value >>= b) ? (b ? "true" : "false") : "?"));
    }
    EXPECT_EQ((std::vector<std::string>{"CanSave=true", "CanCopy=false"}), aSeen);
}

// Dialogs and panels by command, pages exported by command, calls passed on to other members,
// the frame's size kept, and the members that do nothing.
TEST_F(TextControlTest, DialogPanelExportAndPassedOnMembersSendTheirCommands)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    auto number = [](LONG n) { return CComVariant(n); };
    checkCases(m_xControl,
               {
                   {u"PPTShowing", DISPATCH_METHOD, {number(0)}, S_OK, {}},
                   {u"ShowDialog", DISPATCH_METHOD, {number(3)}, S_OK, {}},
                   {u"DocumentPageCount", DISPATCH_PROPERTYGET, {}, S_OK, {}},
                   {u"setReadonly", DISPATCH_METHOD, {number(-1)}, S_OK, CComVariant(LONG(1))},
               });
    EXPECT_TRUE(m_pServer->Record().aCommands.empty());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    m_pServer->Record().aCommands.clear();
    checkCases(
        m_xControl,
        {
            {u"PPTShowing", DISPATCH_METHOD, {number(2)}, S_OK, {}}, // no presentation
            {u"ShowDialog", DISPATCH_METHOD, {number(3)}, S_OK, {}},
            {u"ShowDialog", DISPATCH_METHOD, {number(4)}, S_OK, {}},
            {u"ShowDialog", DISPATCH_METHOD, {number(5)}, S_OK, {}},
            {u"ShowDialog", DISPATCH_METHOD, {number(6)}, S_OK, {}},
            {u"EducationPanel", DISPATCH_PROPERTYPUT, {number(0)}, S_OK, {}},
            {u"EducationPanel", DISPATCH_PROPERTYPUT, {number(1)}, S_OK, {}},
            {u"FormulaPanel", DISPATCH_PROPERTYPUT, {number(1)}, S_OK, {}},
            {u"ExportBMPByIndex",
             DISPATCH_METHOD,
             {CComVariant(u"file:///tmp/p.bmp"), number(70000), number(2), number(3), number(4)},
             S_OK,
             {}},
            {u"ExportBMPByIndex",
             DISPATCH_METHOD,
             {CComVariant(u"x")},
             DISP_E_PARAMNOTOPTIONAL,
             {}},
            {u"ExportBMP", DISPATCH_METHOD, {CComVariant(u"file:///tmp/b.bmp")}, S_OK, {}},
            {u"ExportBMP_Impl",
             DISPATCH_METHOD,
             {CComVariant(u"file:///tmp/c.bmp"), CComVariant(u"50")},
             S_OK,
             {}},
            {u"ExportBMP_Impl", DISPATCH_METHOD, {CComVariant(u"x")}, DISP_E_PARAMNOTOPTIONAL, {}},
            {u"width", DISPATCH_PROPERTYPUT, {CComVariant(FLOAT(2.9f))}, S_OK, {}},
            {u"height", DISPATCH_PROPERTYPUT, {CComVariant(FLOAT(-2.9f))}, S_OK, {}},
            {u"width", DISPATCH_PROPERTYPUT, {CComVariant(u"wide")}, DISP_E_TYPEMISMATCH, {}},
            {u"LockDocument", DISPATCH_METHOD, {CComVariant(u"k")}, S_OK, {}},
            {u"UNLockDocument", DISPATCH_METHOD, {CComVariant(u"k")}, S_OK, {}},
            {u"disableAccel", DISPATCH_METHOD, {number(1)}, S_OK, {}},
            {u"enableAccel", DISPATCH_METHOD, {number(1)}, S_OK, {}},
        });
    const std::vector<std::u16string> aCommands = m_pServer->Record().aCommands;
    const std::vector<std::u16string> aFirst = {u".orv:SaveAs",     u".orv:Print",
                                                u".orv:PageDialog", u".orv:Edu",
                                                u".orv:Edu",        u".orv:InsertObjectQuorMath"};
    ASSERT_EQ(aFirst.size() + 3, aCommands.size());
    for (std::size_t i = 0; i < aFirst.size(); ++i)
        EXPECT_EQ(0u, aCommands[i].find(aFirst[i])) << comlayer::toUtf8(aCommands[i].c_str());
    // The pages' low 16 bits: 70000 is 4464. The scale goes as text, "1" unless given.
    EXPECT_EQ((std::vector<std::u16string>{
                  u".orv:FormatDesign URL=file:///tmp/p.bmp CommandType=4464 Flags=2 Amount=3",
                  u".orv:FormatDesign URL=file:///tmp/b.bmp ScalePercent=1",
                  u".orv:FormatDesign URL=file:///tmp/c.bmp ScalePercent=50"}),
              std::vector<std::u16string>(aCommands.end() - 3, aCommands.end()));
    // setReadonly passes on to readOnly: -1 is 1, read-only, answered with 1.
    checkCases(m_xControl,
               {
                   {u"setReadonly", DISPATCH_METHOD, {number(-1)}, S_OK, CComVariant(LONG(1))},
                   {u"setReadonly", DISPATCH_METHOD, {CComVariant(u"x")}, DISP_E_TYPEMISMATCH, {}},
               });
    EXPECT_EQ(0u, m_pServer->Record().aCommands.back().find(u".orv:EditDoc"));
    // The host's object reaches the office's settings service through a new add-in object.
    CComPtr<IDispatch> xHost = createByProgId(u"kvr_office.QOActionsApproval");
    ASSERT_TRUE(xHost);
    m_pServer->Record().aServiceCalls.clear();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(S_OK,
                  callMember(m_xControl, u"AddIn", DISPATCH_METHOD, {CComVariant(xHost.p())}));
    EXPECT_EQ((std::vector<std::u16string>{u"Dovodidiv.UDF", u"Dovodidiv.UDF"}),
              m_pServer->Record().aServiceCalls);
    EXPECT_EQ(DISP_E_TYPEMISMATCH,
              callMember(m_xControl, u"AddIn", DISPATCH_METHOD, {CComVariant(u"host")}));
}

TEST_F(TextControlTest, ProtectedFieldsAreMadeAtTheCursorWrittenWithMarkupReadListedAndRemoved)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    const CComVariant aDone(LONG(kvroffice::wdSuccess));
    const CComVariant aNotDone(LONG(kvroffice::wdServiceError));
    // No document: nothing done, nothing written but the empty list and delOaField's 4.
    checkCases(m_xControl,
               {
                   {u"insertOaField", DISPATCH_METHOD, {CComVariant(u"a")}, S_OK, {}},
                   {u"setFieldContent", DISPATCH_METHOD, {CComVariant(u"a")}, S_OK, {}},
                   {u"getFieldContent", DISPATCH_METHOD, {CComVariant(u"a")}, S_OK, {}},
                   {u"getOaFieldContent", DISPATCH_METHOD, {CComVariant(u"a")}, S_OK, {}},
                   {u"GetCellCount", DISPATCH_METHOD, {CComVariant(u"a")}, S_OK, {}},
                   {u"getAllOaFieldName", DISPATCH_METHOD, {}, S_OK, CComVariant(u"")},
                   {u"delOaField", DISPATCH_METHOD, {CComVariant(u"a")}, S_OK, aNotDone},
               });
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    ASSERT_EQ(S_OK,
              callMember(m_xControl, u"Text", DISPATCH_PROPERTYPUT, {CComVariant(u"Name: ")}));
    select(6, 6);
    checkCases(
        m_xControl,
        {
            {u"insertOaField", DISPATCH_METHOD, {CComVariant(u"name")}, S_OK, aDone},
            {u"setFieldContent",
             DISPATCH_METHOD,
             {CComVariant(u"name"), CComVariant(u"Li\r\nWei")},
             S_OK,
             {}},
            {u"getFieldContent",
             DISPATCH_METHOD,
             {CComVariant(u"name")},
             S_OK,
             CComVariant(u"Li\nWei")},
            // The text between the markers, from the start marker on (which reads as nothing).
            {u"getOaFieldContent",
             DISPATCH_METHOD,
             {CComVariant(u"name")},
             S_OK,
             CComVariant(u"Li\nWei")},
            {u"GetCellCount", DISPATCH_METHOD, {CComVariant(u"name")}, S_OK, CComVariant(LONG(12))},
            {u"setFieldContent",
             DISPATCH_METHOD,
             {CComVariant(u"name"), CComVariant(u"a[b]c<*3d*>e{*2f*}g"), CComVariant(LONG(1))},
             S_OK,
             {}},
            {u"setSuffixFieldContent",
             DISPATCH_METHOD,
             {CComVariant(u"name"), CComVariant(u" [h]"), CComVariant(LONG(1))},
             S_OK,
             {}},
            {u"getFieldContent",
             DISPATCH_METHOD,
             {CComVariant(u"name")},
             S_OK,
             CComVariant(u"abcdefg h")},
        });
    EXPECT_EQ(u"Name: abcdefg h", document()->getText()->getString());
    // Character 7 is the field's first: "Name: " and the start marker stand before it.
    auto property = [&](sal_Int16 nAt, const char16_t* pName)
    {
        auto xCursor = orv::Reference<com::tav::quor::text::XSimpleText>(document()->getText(),
                                                                         orv::QUERY_THROW)
                           ->createTextCursor();
        xCursor->goRight(nAt, false);
        xCursor->goRight(1, true);
        return orv::Reference<com::tav::quor::beans::XPropertySet>(xCursor, orv::QUERY_THROW)
            ->getPropertyValue(pName);
    };
    const struct
    {
        sal_Int16 nAt;
        float fWeight;
        float fHeight;
        const char16_t* pFont;
    } aFormats[] = {
        {7, 100.f, 12.f, u""},  {8, 150.f, 12.f, u""},      {9, 100.f, 12.f, u""},
        {10, 100.f, 16.f, u""}, {12, 100.f, 12.f, u"黑体"}, {13, 100.f, 12.f, u""},
        {14, 100.f, 12.f, u""}, {15, 150.f, 12.f, u""},
    };
    for (const auto& r : aFormats)
    {
        EXPECT_EQ(orv::Any(r.fWeight), property(r.nAt, u"CharWeight")) << r.nAt;
        EXPECT_EQ(orv::Any(r.fWeight), property(r.nAt, u"CharWeightAsian")) << r.nAt;
        EXPECT_EQ(orv::Any(r.fHeight), property(r.nAt, u"CharHeight")) << r.nAt;
        EXPECT_EQ(orv::Any(rtl::OUString(r.pFont)), property(r.nAt, u"CharFontNameAsian")) << r.nAt;
    }
    select(17, 17); // behind the end marker
    checkCases(
        m_xControl,
        {
            {u"insertOaField", DISPATCH_METHOD, {CComVariant(u"city")}, S_OK, aDone},
            {u"getAllOaFieldName", DISPATCH_METHOD, {}, S_OK, CComVariant(u"name|city|")},
            {u"setOaFieldContent",
             DISPATCH_METHOD,
             {CComVariant(u"city"), CComVariant(u"Oslo")},
             S_OK,
             aDone},
            {u"setOaFieldStyle", DISPATCH_METHOD, {CComVariant(u"city")}, S_OK, {}},
            {u"setOaFieldStyle",
             DISPATCH_METHOD,
             {CComVariant(u"city"), CComVariant(u"DejaVu Sans")},
             S_OK,
             {}},
            {u"oaFieldReadonly",
             DISPATCH_METHOD,
             {CComVariant(u"city"), CComVariant(LONG(1))},
             S_OK,
             {}},
            {u"oaFieldEnablePrint", DISPATCH_METHOD, {CComVariant(u"city")}, S_OK, {}},
            {u"oaFieldDisablePrint", DISPATCH_METHOD, {CComVariant(u"city")}, S_OK, {}},
            // Fields that are not there.
            {u"setOaFieldContent",
             DISPATCH_METHOD,
             {CComVariant(u"nowhere"), CComVariant(u"x")},
             S_OK,
             {}},
            {u"getOaFieldContent", DISPATCH_METHOD, {CComVariant(u"nowhere")}, E_FAIL, {}},
            {u"getFieldContent", DISPATCH_METHOD, {CComVariant(u"nowhere")}, E_FAIL, {}},
            {u"GetCellCount", DISPATCH_METHOD, {CComVariant(u"nowhere")}, E_FAIL, {}},
            {u"setFieldContent",
             DISPATCH_METHOD,
             {CComVariant(u"nowhere"), CComVariant(u"x"), CComVariant(LONG(1))},
             E_FAIL,
             {}},
            {u"setFieldContent", DISPATCH_METHOD, {CComVariant(u"nowhere")}, S_OK, {}},
            {u"setSuffixFieldContent", DISPATCH_METHOD, {CComVariant(u"nowhere")}, E_FAIL, {}},
            {u"delOaField", DISPATCH_METHOD, {CComVariant(u"nowhere")}, S_OK, aNotDone},
            // Bad calls.
            {u"insertOaField", DISPATCH_METHOD, {CComVariant(LONG(5))}, DISP_E_TYPEMISMATCH, {}},
            {u"getFieldContent", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL, {}},
            {u"setOaFieldContent",
             DISPATCH_METHOD,
             {CComVariant(u"city"), CComVariant(u"x"), CComVariant(u"y")},
             DISP_E_BADPARAMCOUNT,
             {}},
        });
    EXPECT_EQ(u"Name: abcdefg hOslo", document()->getText()->getString());
    // The face "宋体" is an East Asian font, "DejaVu Sans" a Western one; the markers too.
    for (sal_Int16 nAt : {17, 18, 22})
    {
        EXPECT_EQ(orv::Any(rtl::OUString(u"宋体")), property(nAt, u"CharFontNameAsian")) << nAt;
        EXPECT_EQ(orv::Any(rtl::OUString(u"DejaVu Sans")), property(nAt, u"CharFontName")) << nAt;
    }

    // The field the selection lies in, and where the selection starts and ends in it.
    const struct
    {
        sal_Int16 nStart, nEnd;
        const char16_t* pField;
        HRESULT hr;        // of selectStart and selectEnd
        LONG nStartResult; // of selectStart; selectEnd gives it plus the selection's length - 1
    } aSelections[] = {
        // 1, and 1 more for each character between the start marker and the selection.
        {9, 11, u"name", S_OK, 3},  {7, 7, u"name", S_OK, 1}, {19, 21, u"city", S_OK, 2},
        {2, 2, u"", E_FAIL, 0},     {9, 19, u"", E_FAIL, 0}, // past the end marker of "name"
        {15, 16, u"name", S_OK, 9}, // the last character before the end marker
    };
    for (const auto& r : aSelections)
    {
        select(r.nStart, r.nEnd);
        const LONG nLength = r.nEnd - r.nStart;
        checkCases(m_xControl,
                   {
                       {u"selectField", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(r.pField)},
                       {u"selectStart",
                        DISPATCH_PROPERTYGET,
                        {},
                        r.hr,
                        r.hr == S_OK ? CComVariant(r.nStartResult) : CComVariant()},
                       {u"selectEnd",
                        DISPATCH_PROPERTYGET,
                        {},
                        r.hr,
                        r.hr == S_OK ? CComVariant(r.nStartResult + nLength - 1) : CComVariant()},
                   });
    }

    // Hidden with its markers, the field selected in the view.
    EXPECT_EQ(S_OK,
              callMember(m_xControl, u"oaFieldHide", DISPATCH_METHOD, {CComVariant(u"city")}));
    EXPECT_EQ(S_OK,
              callMember(m_xControl, u"oaFieldHide", DISPATCH_METHOD, {CComVariant(u"nowhere")}));
    for (sal_Int16 nAt : {16, 17, 18, 22})
        EXPECT_EQ(orv::Any(nAt != 16), property(nAt, u"CharHidden")) << nAt;
    CComVariant aSelected;
    EXPECT_EQ(S_OK, callMember(m_xControl, u"selectText", DISPATCH_PROPERTYGET, {}, &aSelected));
    EXPECT_EQ("Oslo", comlayer::toUtf8(aSelected.bstrVal));

    const std::string aPath = m_aDir.file("fields.odt");
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"saveAs", {CComVariant(fileUrl(aPath))}));
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_TEXT_DUMP, aPath}, &aOut))
        << "python3-odf is needed: " << aOut;
    EXPECT_EQ("P - | Name: abcdefg hOslo\nA  | MR4V-START-name\nS font-weight=bold | b\n"
              "S font-size=16pt | d\nS font-name=黑体,font-name-asian=黑体 | f\n"
              "S font-weight=bold | h\nA  | MR4V-END-name\nA  | MR4V-START-city\n"
              "S font-name=DejaVu Sans,font-name-asian=宋体,display=none | Oslo\n"
              "A  | MR4V-END-city\n",
              aOut);
    EXPECT_EQ(S_OK,
              callMember(m_xControl, u"oaFieldShow", DISPATCH_METHOD, {CComVariant(u"city")}));
    for (sal_Int16 nAt : {17, 18, 22})
        EXPECT_EQ(orv::Any(false), property(nAt, u"CharHidden")) << nAt;
    checkCases(m_xControl,
               {
                   {u"delOaField", DISPATCH_METHOD, {CComVariant(u"city")}, S_OK, aDone},
                   {u"delOaField", DISPATCH_METHOD, {CComVariant(u"city")}, S_OK, aNotDone},
                   {u"getAllOaFieldName", DISPATCH_METHOD, {}, S_OK, CComVariant(u"name|")},
               });
    EXPECT_EQ(u"Name: abcdefg h", document()->getText()->getString());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"saveAs", {CComVariant(fileUrl(aPath))}));
    ASSERT_EQ(0, quortest::run({"pandoc", "-f", "odt", "-t", "plain", aPath}, &aOut))
        << "pandoc is needed: " << aOut;
    EXPECT_EQ("Name: abcdefg h\n", aOut);
}

// A region of fields copied below or above itself through the office's clipboard, its markers
// kept by the copy and the copy's fields numbered on.
TEST_F(TextControlTest, ARangeOfFieldsIsCopiedBelowOrAboveItselfAndItsFieldsNumberedOn)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    const CComVariant aOther(LONG(kvroffice::wdOtherOpenSituation));
    const CComVariant aMissing(LONG(kvroffice::wdNotExist));
    const CComVariant aDone(LONG(kvroffice::wdSuccess));
    auto name = [](const char16_t* p) { return CComVariant(p); };
    checkCases(m_xControl,
               {{u"DynamicOARange", DISPATCH_METHOD, {name(u"a_1"), name(u"a_1")}, S_OK, aOther}});
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    ASSERT_EQ(S_OK, callMember(m_xControl, u"Text", DISPATCH_PROPERTYPUT, {name(u"Rows\n")}));
    select(5, 5);
    checkCases(m_xControl,
               {
                   {u"insertOaField", DISPATCH_METHOD, {name(u"a_1")}, S_OK, aDone},
                   {u"setFieldContent", DISPATCH_METHOD, {name(u"a_1"), name(u"one")}, S_OK, {}},
               });
    select(10, 10); // behind the end marker
    checkCases(m_xControl,
               {
                   {u"insertOaField", DISPATCH_METHOD, {name(u"Title")}, S_OK, aDone},
                   {u"setFieldContent", DISPATCH_METHOD, {name(u"Title"), name(u"t")}, S_OK, {}},
               });
    m_pServer->Record().aCommands.clear();
    checkCases(
        m_xControl,
        {
            // Looked up lower-cased: "Title" is not found, nor is a name that is not there.
            {u"DynamicOARange", DISPATCH_METHOD, {name(u"Title"), name(u"Title")}, S_OK, aMissing},
            {u"DynamicOARange", DISPATCH_METHOD, {name(u"a_1"), name(u"b")}, S_OK, aMissing},
            {u"DynamicOARange", DISPATCH_METHOD, {name(u"a_1")}, DISP_E_PARAMNOTOPTIONAL, {}},
            {u"DynamicOARange",
             DISPATCH_METHOD,
             {name(u"a_1"), name(u"a_1"), name(u"down")},
             DISP_E_TYPEMISMATCH,
             {}},
        });
    EXPECT_TRUE(m_pServer->Record().aCommands.empty());
    EXPECT_EQ(u"Rows\nonet", document()->getText()->getString());
    // Below, by default: one paragraph break after the end marker, the copy behind it.
    checkCases(m_xControl,
               {
                   {u"DynamicOARange", DISPATCH_METHOD, {name(u"A_1"), name(u"a_1")}, S_OK, aDone},
                   {u"getAllOaFieldName", DISPATCH_METHOD, {}, S_OK, name(u"a_1|a_2|Title|")},
                   {u"getOaFieldContent", DISPATCH_METHOD, {name(u"a_2")}, S_OK, name(u"one")},
               });
    EXPECT_EQ(u"Rows\none\nonet", document()->getText()->getString());
    const std::vector<std::u16string> aCommands = m_pServer->Record().aCommands;
    ASSERT_EQ(3u, aCommands.size());
    EXPECT_EQ(0u, aCommands[0].find(u".orv:Copy"));
    EXPECT_EQ(0u, aCommands[1].find(u".orv:ResetAttributes"));
    EXPECT_EQ(0u, aCommands[2].find(u".orv:Paste"));
    // Above: a paragraph of a space and the copy before the start marker.
    checkCases(m_xControl,
               {
                   {u"DynamicOARange",
                    DISPATCH_METHOD,
                    {name(u"a_2"), name(u"a_2"), CComVariant(LONG(0))},
                    S_OK,
                    aDone},
                   {u"getAllOaFieldName", DISPATCH_METHOD, {}, S_OK, name(u"a_1|a_3|a_2|Title|")},
               });
    EXPECT_EQ(u"Rows\none\n one\nonet", document()->getText()->getString());
    const std::string aFile = m_aDir.file("copied.odt");
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"saveAs", {name(u16(aFile).c_str())}));
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"pandoc", "-f", "odt", "-t", "plain", aFile}, &aOut)) << aOut;
    EXPECT_EQ("Rows\n\none\n\none\n\nonet\n", aOut);
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_TEXT_DUMP, aFile}, &aOut)) << aOut;
    EXPECT_NE(std::string::npos, aOut.find("A  | MR4V-START-a_3\nA  | MR4V-END-a_3\n")) << aOut;
}

// A field's markers hidden while its text stays shown, or shown again with it; the fields
// counted by their start markers.
TEST_F(TextControlTest, FieldMarkersAreHiddenOrShownAndFieldsCountedByStartMarker)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    const CComVariant aDone(LONG(kvroffice::wdSuccess));
    const CComVariant aFailed(LONG(kvroffice::wdServiceError));
    auto name = [](const char16_t* p) { return CComVariant(p); };
    const CComVariant aHide(LONG(0));
    checkCases(m_xControl,
               {
                   {u"getAllOaFieldCount", DISPATCH_METHOD, {}, S_OK, CComVariant(LONG(0))},
                   {u"setOAFieldTagVisible", DISPATCH_METHOD, {name(u"a"), aHide}, S_OK, aFailed},
                   {u"setOAFieldTagVisible",
                    DISPATCH_METHOD,
                    {name(u"a"), CComVariant(LONG(1))},
                    S_OK,
                    aDone},
               });
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    ASSERT_EQ(S_OK, callMember(m_xControl, u"Text", DISPATCH_PROPERTYPUT, {name(u"Name: ")}));
    select(6, 6);
    checkCases(m_xControl,
               {
                   {u"getAllOaFieldCount", DISPATCH_METHOD, {}, S_OK, CComVariant(LONG(0))},
                   {u"insertOaField", DISPATCH_METHOD, {name(u"a")}, S_OK, aDone},
                   {u"setFieldContent", DISPATCH_METHOD, {name(u"a"), name(u"xy")}, S_OK, {}},
               });
    select(10, 10); // behind the end marker
    checkCases(m_xControl, {
                               {u"insertOaField", DISPATCH_METHOD, {name(u"b")}, S_OK, aDone},
                               {u"addPostil", DISPATCH_METHOD, {name(u"MR4V-STARTED")}, S_OK, {}},
                               {u"addPostil", DISPATCH_METHOD, {name(u"MR4V-STAR")}, S_OK, {}},
                           });
    auto hidden = [&](sal_Int16 nAt)
    {
        auto xCursor = orv::Reference<com::tav::quor::text::XSimpleText>(document()->getText(),
                                                                         orv::QUERY_THROW)
                           ->createTextCursor();
        xCursor->goRight(nAt, false);
        xCursor->goRight(1, true);
        return orv::Reference<com::tav::quor::beans::XPropertySet>(xCursor, orv::QUERY_THROW)
            ->getPropertyValue(u"CharHidden")
            .get<bool>();
    };
    // "Name: " 0-5, the start marker 6, "xy" 7-8, the end marker 9.
    const std::vector<bool> aShown = {false, false, false, false};
    const std::vector<bool> aMarkersHidden = {true, false, false, true};
    auto states = [&] { return std::vector<bool>{hidden(6), hidden(7), hidden(8), hidden(9)}; };
    checkCases(m_xControl,
               {
                   // Ten characters count, so "MR4V-STARTED" does; "MR4V-STAR" does not.
                   {u"getAllOaFieldCount", DISPATCH_METHOD, {}, S_OK, CComVariant(LONG(3))},
                   {u"setOAFieldTagVisible", DISPATCH_METHOD, {name(u"a"), aHide}, S_OK, aDone},
               });
    EXPECT_EQ(aMarkersHidden, states());
    checkCases(m_xControl, {
                               {u"setOAFieldTagVisible",
                                DISPATCH_METHOD,
                                {name(u"a"), CComVariant(LONG(-1))},
                                S_OK,
                                aDone},
                           });
    EXPECT_EQ(aShown, states());
    checkCases(
        m_xControl,
        {
            {u"setOAFieldTagVisible", DISPATCH_METHOD, {name(u"a")}, S_OK, aDone}, // hides
            {u"setOAFieldTagVisible", DISPATCH_METHOD, {name(u"nowhere"), aHide}, S_OK, aFailed},
            {u"setOAFieldTagVisible",
             DISPATCH_METHOD,
             {name(u"a"), name(u"shown")},
             DISP_E_TYPEMISMATCH,
             {}},
            {u"oaFieldEdit", DISPATCH_METHOD, {name(u"a")}, S_OK, {}},
            {u"oaFieldEdit", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL, {}},
        });
    EXPECT_EQ(aMarkersHidden, states());
    EXPECT_EQ(u"Name: xy", document()->getText()->getString());
}

TEST_F(TextControlTest, AFieldsMarkersInATableCellTakeTheCellsName)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    EXPECT_EQ(S_OK, callMember(m_xControl, u"RenameOaField", DISPATCH_METHOD,
                               {CComVariant(u"Table1"), CComVariant(u"B2")}));
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    namespace text = com::tav::quor::text;
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> xFactory(document(),
                                                                        orv::QUERY_THROW);
    orv::Reference<text::XTextTable> xTable(
        xFactory->createInstance(u"com.tav.quor.text.TextTable"), orv::QUERY_THROW);
    xTable->initialize(2, 2);
    orv::Reference<text::XTextContentInsert> xBody(document()->getText(), orv::QUERY_THROW);
    xBody->insertTextContent(
        orv::Reference<text::XSimpleText>(document()->getText(), orv::QUERY_THROW)
            ->createTextCursor(),
        xTable, false);
    orv::Reference<text::XSimpleText> xCell(
        orv::Reference<orv::XInterface>(xTable->getCellByName(u"B2"), orv::QUERY_THROW),
        orv::QUERY_THROW);
    xCell->setString(u"value");
    auto xAt = xCell->createTextCursor();
    for (const char16_t* pContent : {u"MR4V-START-q", u"MR4V-END-q"})
    {
        orv::Reference<com::tav::quor::beans::XPropertySet> xMarker(
            xFactory->createInstance(u"com.tav.quor.text.TextField.Annotation"), orv::QUERY_THROW);
        xMarker->setPropertyValue(u"Content", orv::Any(rtl::OUString(pContent)));
        orv::Reference<text::XTextContentInsert>(xCell, orv::QUERY_THROW)
            ->insertTextContent(xAt, orv::Reference<text::XTextContent>(xMarker, orv::QUERY_THROW),
                                true);
        xAt->gotoEnd(false);
    }
    checkCases(m_xControl,
               {
                   {u"getAllOaFieldName", DISPATCH_METHOD, {}, S_OK, CComVariant(u"q|")},
                   {u"RenameOaField",
                    DISPATCH_METHOD,
                    {CComVariant(u"NoTable"), CComVariant(u"B2")},
                    S_OK,
                    {}},
                   {u"RenameOaField",
                    DISPATCH_METHOD,
                    {CComVariant(u"Table1"), CComVariant(u"Z9")},
                    E_FAIL,
                    {}},
                   {u"getAllOaFieldName", DISPATCH_METHOD, {}, S_OK, CComVariant(u"q|")},
                   {u"RenameOaField",
                    DISPATCH_METHOD,
                    {CComVariant(u"Table1"), CComVariant(u"B2")},
                    S_OK,
                    {}},
                   {u"getAllOaFieldName", DISPATCH_METHOD, {}, S_OK, CComVariant(u"B2|")},
                   {u"getOaFieldContent",
                    DISPATCH_METHOD,
                    {CComVariant(u"B2")},
                    S_OK,
                    CComVariant(u"value")},
                   {u"getOaFieldContent", DISPATCH_METHOD, {CComVariant(u"q")}, E_FAIL, {}},
               });
}

TEST(FieldMarkup, MarksAreRemovedAsWrittenAndUnmatchedOnesStay)
{
    const struct
    {
        const char16_t* pText;
        const char16_t* pBrackets;
        const char16_t* pSizes;
        const char16_t* pFonts;
    } aCases[] = {
        {u"a[b]c<*3d*>e{*2f*}g", u"abc<*3d*>e{*2f*}g", u"a[b]cde{*2f*}g", u"a[b]c<*3d*>efg"},
        // Without an opening mark the text stays, closing marks included.
        {u"x]y*>z*}", u"x]y*>z*}", u"x]y*>z*}", u"x]y*>z*}"},
        // An opening mark takes the code after it; at the very end it has none.
        {u"[q<*", u"q<*", u"[q", u"[q<*"},
        {u"<*x*>{*", u"<*x*>{*", u"{*", u"<*x*>"},
    };
    for (const auto& r : aCases)
    {
        const std::string aWhat = comlayer::toUtf8(r.pText);
        EXPECT_EQ(std::u16string(r.pBrackets), kvroffice::RemoveSquareBrackets(r.pText)) << aWhat;
        EXPECT_EQ(std::u16string(r.pSizes), kvroffice::RemoveFieldMarks(r.pText, 0)) << aWhat;
        EXPECT_EQ(std::u16string(r.pFonts), kvroffice::RemoveFieldMarks(r.pText, 1)) << aWhat;
    }
}

// Saved with the control and read with python3-odf: the recorded changes' kinds and authors.
std::string recordedChanges(IDispatch* pControl, const std::string& rPath)
{
    CComVariant aResult;
    EXPECT_EQ(S_OK, callMember(pControl, u"saveAs", DISPATCH_METHOD, {CComVariant(fileUrl(rPath))},
                               &aResult));
    std::string aOut;
    EXPECT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_TEXT_DUMP, rPath}, &aOut))
        << "python3-odf is needed: " << aOut;
    std::string aChanges;
    for (std::size_t n = 0; n < aOut.size();)
    {
        const std::size_t nEnd = aOut.find('\n', n);
        const std::string aLine = aOut.substr(n, nEnd - n);
        if (aLine.rfind("T ", 0) == 0 || aLine.rfind("R ", 0) == 0)
            aChanges += aLine + "\n";
        n = nEnd == std::string::npos ? aOut.size() : nEnd + 1;
    }
    return aChanges;
}

TEST_F(TextControlTest, RevisionMembersRecordChangesUnderTheProfilesAuthorAndAcceptOrRejectThem)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    auto model = [&](const char16_t* pName)
    {
        return orv::Reference<com::tav::quor::beans::XPropertySet>(document(), orv::QUERY_THROW)
            ->getPropertyValue(pName);
    };
    const CComVariant aAtEnd(LONG(2));
    struct Step
    {
        const char16_t* pMember;
        std::vector<CComVariant> aArgs;
        const char16_t* pText; // the document's text after it
        bool bRecording;
        sal_Int16 nDisplay;   // RedlineDisplayType
        const char* pChanges; // as python3-odf reads the saved document; null: not saved
    } aSteps[] = {
        {u"setText", {CComVariant(u"Draft"), aAtEnd}, u"Draft", false, 2, ""},
        // The department and the name are the author's two parts; the colour is not used.
        {u"setRevision",
         {CComVariant(u"Sales"), CComVariant(u"Li"), CComVariant(u"blue")},
         u"Draft",
         true,
         2,
         nullptr},
        {u"setText",
         {CComVariant(u" one"), aAtEnd},
         u"Draft one",
         true,
         2,
         "R true\nT insertion Sales Li dated | \n"},
        {u"rejectAllTrack", {}, u"Draft", true, 2, "R true\n"},
        {u"setText", {CComVariant(u" two"), aAtEnd}, u"Draft two", true, 2, nullptr},
        {u"acceptAllTrack", {}, u"Draft two", true, 2, "R true\n"},
        {u"rejectRecension", {}, u"Draft two", true, 2, nullptr},
        // Recording off (only 1 is on); the reviewer's name is written all the same.
        {u"switchRecension",
         {CComVariant(LONG(-1)), CComVariant(u"Doe"), CComVariant(u"Jo")},
         u"Draft two",
         false,
         2,
         nullptr},
        {u"setText", {CComVariant(u"!"), aAtEnd}, u"Draft two!", false, 2, ""},
        {u"setTrack", {CComVariant(LONG(-1))}, u"Draft two!", true, 2, nullptr},
        {u"setText",
         {CComVariant(u"Final: "), CComVariant(LONG(1))},
         u"Final: Draft two!",
         true,
         2,
         "R true\nT insertion Doe Jo dated | \n"},
        {u"showOriginalTrack", {}, u"Final: Draft two!", true, 3, nullptr},
        {u"showFinalTrack", {}, u"Final: Draft two!", true, 1, nullptr},
        {u"showRecension", {CComVariant(LONG(0))}, u"Final: Draft two!", true, 3, nullptr},
        {u"showRecension", {CComVariant(LONG(2))}, u"Final: Draft two!", true, 1, nullptr},
        {u"acceptRecension", {}, u"Final: Draft two!", true, 1, "R true\n"},
        {u"setTrack", {CComVariant(LONG(2))}, u"Final: Draft two!", false, 1, ""},
    };
    int nSaved = 0;
    for (const Step& r : aSteps)
    {
        const std::string aMember = comlayer::toUtf8(r.pMember);
        CComVariant aResult;
        EXPECT_EQ(S_OK, callMember(m_xControl, r.pMember, DISPATCH_METHOD, r.aArgs, &aResult))
            << aMember;
        EXPECT_EQ(r.pText, document()->getText()->getString()) << aMember;
        EXPECT_EQ(orv::Any(r.bRecording), model(u"RecordChanges")) << aMember;
        EXPECT_EQ(orv::Any(r.nDisplay), model(u"RedlineDisplayType")) << aMember;
        if (r.pChanges)
        {
            EXPECT_EQ(r.pChanges,
                      recordedChanges(m_xControl,
                                      m_aDir.file("changes" + std::to_string(++nSaved) + ".odt")))
                << aMember;
        }
    }
    // showTrack switches the marking of changes.
    EXPECT_EQ(S_OK, callMember(m_xControl, u"showTrack", DISPATCH_METHOD, {CComVariant(LONG(0))}));
    EXPECT_EQ(orv::Any(false), model(u"ShowChanges"));
    EXPECT_EQ(S_OK, callMember(m_xControl, u"showTrack", DISPATCH_METHOD, {}));
    EXPECT_EQ(orv::Any(true), model(u"ShowChanges"));
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"pandoc", "-f", "odt", "-t", "plain", m_aDir.file("changes2.odt")},
                               &aOut))
        << "pandoc is needed: " << aOut;
    EXPECT_EQ("Draft one\n", aOut);
}

TEST_F(TextControlTest, ChangesInADocumentPythonOdfWroteAreAcceptedOrRejectedByTheControl)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    const std::string aFile = m_aDir.file("reviewed.odt");
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_TRACKED_CHANGES, aFile}, &aOut))
        << "python3-odf is needed: " << aOut;
    const struct
    {
        const char16_t* pMember;
        const char16_t* pText;
    } aCases[] = {
        {u"acceptAllTrack", u"Kept added text\nPlain styled"},
        {u"rejectAllTrack", u"Kept gone text\nPlain styled"},
    };
    for (const auto& r : aCases)
    {
        CComVariant aResult;
        ASSERT_EQ(S_OK, callMember(m_xControl, u"Open", DISPATCH_METHOD,
                                   {CComVariant(u16(aFile)), CComVariant(LONG(0))}, &aResult));
        ASSERT_EQ(kvroffice::wdSuccess, aResult.lVal);
        EXPECT_EQ(u"Kept added gone text\nPlain styled", document()->getText()->getString());
        EXPECT_EQ(S_OK, callMember(m_xControl, r.pMember, DISPATCH_METHOD, {}));
        EXPECT_EQ(r.pText, document()->getText()->getString()) << comlayer::toUtf8(r.pMember);
    }
}

TEST_F(TextControlTest, FilePathFileContentSelectedTextAndTextWrittenAtAPlace)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    checkCases(m_xControl, {
                               {u"FilePath", DISPATCH_PROPERTYGET, {}, E_FAIL, {}},
                               {u"selectText", DISPATCH_PROPERTYGET, {}, S_OK, {}},
                               {u"setText", DISPATCH_METHOD, {CComVariant(u"x")}, S_OK, {}},
                           });
    // A document another program wrote, read by path and by URL without being shown.
    const std::string aOther = m_aDir.file("other.odt");
    const std::string aEmpty = m_aDir.file("empty.odt");
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                "import sys\n"
                                "from odf.opendocument import OpenDocumentText\n"
                                "from odf.text import P\n"
                                "d = OpenDocumentText()\n"
                                "d.text.addElement(P(text='Other text'))\n"
                                "d.text.addElement(P(text='second'))\n"
                                "d.save(sys.argv[1])\n"
                                "OpenDocumentText().save(sys.argv[2])\n",
                                aOther, aEmpty},
                               &aOut))
        << "python3-odf is needed: " << aOut;
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    CComVariant aRead;
    EXPECT_NE(S_OK, callMember(m_xControl, u"findFileContent", DISPATCH_METHOD,
                               {CComVariant(fileUrl(m_aDir.file("missing.odt")))}, &aRead));
    checkCases(m_xControl,
               {
                   {u"findFileContent",
                    DISPATCH_METHOD,
                    {CComVariant(u16(aOther))},
                    S_OK,
                    CComVariant(u"Other text\nsecond")},
                   {u"findFileContent",
                    DISPATCH_METHOD,
                    {CComVariant(fileUrl(aOther))},
                    S_OK,
                    CComVariant(u"Other text\nsecond")},
                   {u"findFileContent",
                    DISPATCH_METHOD,
                    {CComVariant(u16(aEmpty))},
                    S_OK,
                    CComVariant(u"")},
                   {u"findFileContent", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL, {}},
                   // The control's document is still the office's current one.
                   {u"setText", DISPATCH_METHOD, {CComVariant(u"Hello")}, S_OK, {}},
               });
    EXPECT_EQ(u"Hello", document()->getText()->getString());
    select(5, 5);
    checkCases(m_xControl, {{u"selectText", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(u"")}});
    select(0, 5);
    checkCases(
        m_xControl,
        {
            {u"selectText", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(u"Hello")},
            {u"setText", DISPATCH_METHOD, {CComVariant(u"Howdy"), CComVariant(LONG(0))}, S_OK, {}},
            {u"setText", DISPATCH_METHOD, {CComVariant(u"<"), CComVariant(LONG(1))}, S_OK, {}},
            {u"setText", DISPATCH_METHOD, {CComVariant(u">"), CComVariant(LONG(2))}, S_OK, {}},
            {u"setText",
             DISPATCH_METHOD,
             {CComVariant(u"x"), CComVariant(u"end")},
             DISP_E_TYPEMISMATCH,
             {}},
        });
    EXPECT_EQ(u"<Howdy>", document()->getText()->getString());
    select(1, 6);
    // A place outside 0-2 is the selection.
    ASSERT_EQ(S_OK, callMember(m_xControl, u"setText", DISPATCH_METHOD,
                               {CComVariant(u"Hi"), CComVariant(LONG(9))}));
    EXPECT_EQ(u"<Hi>", document()->getText()->getString());

    // A document opened from a file has that file's path.
    const std::string aSaved = m_aDir.file("saved.odt");
    ASSERT_EQ(kvroffice::wdSuccess,
              wdResult(m_xControl, u"saveAs", {CComVariant(fileUrl(aSaved))}));
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"Open", {CComVariant(u16(aSaved))}));
    checkCases(m_xControl,
               {
                   {u"FilePath", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(u16(aSaved).c_str())},
                   {u"selectText", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(u"")},
               });
    ASSERT_EQ(0, quortest::run({"pandoc", "-f", "odt", "-t", "plain", aSaved}, &aOut))
        << "pandoc is needed: " << aOut;
    EXPECT_EQ("<Hi>\n", aOut);
}

TEST_F(TextControlTest, TheBrowsersEventsReachTheControlsInvoke)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    DISPPARAMS aNone{nullptr, nullptr, 0, 0};
    // A status text or command state change is no call of the control's.
    for (DISPID nEvent : {102, 105})
        EXPECT_EQ(DISP_E_UNKNOWNINTERFACE, m_xControl->Invoke(nEvent, IID_NULL, 0, DISPATCH_METHOD,
                                                              &aNone, nullptr, nullptr, nullptr))
            << nEvent;
    EXPECT_EQ(u"", document()->getText()->getString());
    // The browser quitting closes the document and its frame; the event is no member.
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, m_xControl->Invoke(253, IID_NULL, 0, DISPATCH_METHOD, &aNone,
                                                        nullptr, nullptr, nullptr));
    orv::Reference<com::tav::quor::frame::XFramesSupplier> xDesktop(
        ServiceFactory()->createInstance(u"com.tav.quor.frame.Desktop"), orv::QUERY_THROW);
    EXPECT_FALSE(xDesktop->getActiveFrame().is());
    checkCases(m_xControl, {{u"getAllTags", DISPATCH_METHOD, {}, S_OK, {}}});
}

// Sited in a browser that sends events, the control is advised on them: a status text change is
// refused, the browser quitting closes the document; a new site lets the old browser go first.
TEST_F(TextControlTest, TheHostBrowsersEventsAreAdvisedWhileSitedAndItsQuitClosesTheDocument)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    CComPtr<IOleObject> xObject;
    ASSERT_EQ(S_OK, m_xControl->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&xObject)));
    CComPtr<EventingBrowser> xBrowser(new EventingBrowser);
    CComPtr<EventingBrowser> xSecond(new EventingBrowser);
    CComPtr<IOleClientSite> xSite(new BrowserSite(m_hHost, xBrowser));
    ASSERT_EQ(S_OK, xObject->SetClientSite(xSite));
    EXPECT_EQ(std::vector<std::string>{"advise 1"}, xBrowser->m_aLog);
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    EXPECT_EQ(DISP_E_UNKNOWNINTERFACE, xBrowser->fire(102));
    orv::Reference<com::tav::quor::frame::XFramesSupplier> xDesktop(
        ServiceFactory()->createInstance(u"com.tav.quor.frame.Desktop"), orv::QUERY_THROW);
    EXPECT_TRUE(xDesktop->getActiveFrame().is());
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, xBrowser->fire(253));
    EXPECT_FALSE(xDesktop->getActiveFrame().is());

    CComPtr<IOleClientSite> xSecondSite(new BrowserSite(m_hHost, xSecond));
    ASSERT_EQ(S_OK, xObject->SetClientSite(xSecondSite));
    EXPECT_EQ((std::vector<std::string>{"advise 1", "unadvise 1"}), xBrowser->m_aLog);
    EXPECT_EQ(E_FAIL, xBrowser->fire(253)) << "the first browser has no sink left";
    EXPECT_EQ(std::vector<std::string>{"advise 1"}, xSecond->m_aLog);
    ASSERT_EQ(S_OK, xObject->SetClientSite(nullptr));
    EXPECT_EQ((std::vector<std::string>{"advise 1", "unadvise 1"}), xSecond->m_aLog);
    // A browser without events leaves nothing to let go.
    CComPtr<RecordingBrowser> xPlain(new RecordingBrowser(S_OK));
    CComPtr<IOleClientSite> xPlainSite(new BrowserSite(m_hHost, xPlain));
    ASSERT_EQ(S_OK, xObject->SetClientSite(xPlainSite));
    ASSERT_EQ(S_OK, xObject->SetClientSite(nullptr));
    EXPECT_EQ(2u, xSecond->m_aLog.size());
}

TEST_F(TextControlTest, DocumentsOpenFromFilesTemplatesOrNewAndFilesAreInsertedByCommand)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    const std::string aFile = m_aDir.file("letter.odt");
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                "import sys\n"
                                "from odf.opendocument import OpenDocumentText\n"
                                "from odf.text import P\n"
                                "d = OpenDocumentText()\n"
                                "d.text.addElement(P(text='Dear reader'))\n"
                                "d.save(sys.argv[1])\n",
                                aFile},
                               &aOut))
        << "python3-odf is needed: " << aOut;
    const CComVariant aDone(LONG(kvroffice::wdSuccess));
    struct Step
    {
        const char16_t* pMember;
        std::vector<CComVariant> aArgs;
        const char* pText; // the document's text after it
        const char* pLoad; // the tail of the office's last load
    } aSteps[] = {
        {u"openDocument",
         {CComVariant(u16(aFile))},
         "Dear reader",
         "ReadOnly=true ViewOnly=true AsTemplate=false"},
        {u"openDocument",
         {CComVariant(u16(aFile)), CComVariant(LONG(1))},
         "Dear reader",
         "ReadOnly=false ViewOnly=false AsTemplate=true"},
        // An unknown flag keeps what the last open chose.
        {u"openDocument",
         {CComVariant(u16(aFile)), CComVariant(LONG(7))},
         "Dear reader",
         "ReadOnly=false ViewOnly=false AsTemplate=true"},
        {u"openDocument",
         {CComVariant(u16(aFile)), CComVariant(LONG(3))},
         "Dear reader",
         "ReadOnly=true ViewOnly=true AsTemplate=true"},
        {u"openDocument",
         {CComVariant(u"ignored"), CComVariant(LONG(4))},
         "",
         "private:factory/qwriter"},
        {u"newDocument", {CComVariant(u16(aFile))}, "Dear reader", "AsTemplate=true"},
        {u"New", {}, "", "private:factory/qwriter"},
        {u"New", {CComVariant(u16(aFile))}, "Dear reader", "AsTemplate=true"},
    };
    for (const Step& r : aSteps)
    {
        CComVariant aResult;
        EXPECT_EQ(S_OK, callMember(m_xControl, r.pMember, DISPATCH_METHOD, r.aArgs, &aResult))
            << comlayer::toUtf8(r.pMember);
        EXPECT_EQ(kvroffice::wdSuccess, aResult.lVal) << comlayer::toUtf8(r.pMember);
        EXPECT_EQ(std::string(r.pText), document()->getText()->getString().toUtf8().getStr())
            << comlayer::toUtf8(r.pMember);
        ASSERT_FALSE(Loads().empty());
        const std::string aLoad = comlayer::toUtf8(Loads().back().c_str());
        EXPECT_NE(std::string::npos, aLoad.find(r.pLoad)) << aLoad;
    }
    // Files go in at the cursor (the start of the template's copy) as the view reads them.
    auto& rCommands = m_pServer->Record().aCommands;
    const std::string aNotes = m_aDir.file("notes.txt");
    std::ofstream(aNotes) << "Notes first\nNotes second ";
    const std::string aOdd = m_aDir.file("notes.xyz");
    std::ofstream(aOdd) << "no document";
    std::filesystem::create_directories(m_aDir.file("folder.odt"));
    const struct
    {
        const char* what;
        std::u16string aUrl;
        LONG nResult;
        std::vector<std::u16string> aCommands;
        const char* pText; // the document's text after it
    } aInserts[] = {
        {"mail address",
         u"mailto:someone@example.org",
         kvroffice::wdOtherOpenSituation,
         {},
         "Dear reader"},
        {"news address", u"news:comp.text", kvroffice::wdOtherOpenSituation, {}, "Dear reader"},
        {"text file",
         fileUrl(aNotes),
         kvroffice::wdSuccess,
         {u".orv:InsertDoc Filter=Text (encoded) Name=" + fileUrl(aNotes)},
         "Notes first\nNotes second Dear reader"},
        {"text document",
         u16(aFile),
         kvroffice::wdSuccess,
         {u".orv:InsertDoc Filter=writer8 Name=" + fileUrl(aFile)},
         "Notes first\nNotes second Dear readerDear reader"},
        // An unknown extension sends no filter; the view puts in only what reads as a document.
        {"unknown kind",
         fileUrl(aOdd),
         kvroffice::wdSuccess,
         {u".orv:InsertDoc Filter= Name=" + fileUrl(aOdd)},
         "Notes first\nNotes second Dear readerDear reader"},
        {"missing file",
         fileUrl(m_aDir.file("gone.odt")),
         kvroffice::wdFileNotExist,
         {},
         "Notes first\nNotes second Dear readerDear reader"},
        {"folder",
         fileUrl(m_aDir.file("folder.odt")),
         kvroffice::wdFail,
         {},
         "Notes first\nNotes second Dear readerDear reader"},
    };
    for (const auto& r : aInserts)
    {
        SCOPED_TRACE(r.what);
        rCommands.clear();
        CComVariant aResult;
        EXPECT_EQ(S_OK, callMember(m_xControl, u"insertFile", DISPATCH_METHOD,
                                   {CComVariant(r.aUrl.c_str())}, &aResult));
        EXPECT_EQ(r.nResult, aResult.lVal);
        EXPECT_EQ(r.aCommands, rCommands);
        EXPECT_EQ(std::string(r.pText), document()->getText()->getString().toUtf8().getStr());
    }
    CComVariant aVersion;
    EXPECT_EQ(S_OK, callMember(m_xControl, u"Version", DISPATCH_PROPERTYGET, {}, &aVersion));
    EXPECT_EQ(std::u16string(u"Vovirarerizo\u63A7\u4EF6\n\u7248\u672C\u53F7\uFF1A20070731"),
              std::u16string(aVersion.bstrVal));
    // HTML export saves under the text without its last ".": "out.page" has no filter (saveAs
    // looks at the name), which answers S_OK.
    checkCases(m_xControl, {
                               {u"exportHTML",
                                DISPATCH_METHOD,
                                {CComVariant(fileUrl(m_aDir.file("out.page.html")))},
                                S_OK,
                                CComVariant(LONG(kvroffice::wdFilterError))},
                               {u"openDocument", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL, {}},
                           });
}

// Whether the document changed, its file's size and modification time, and one section shown
// among the others (the sections S1, S2 holding S3, and T of a file python3-odf wrote).
// A stand-in frame whose controller's model hands out the given document information.
CComPtr<IDispatch> frameWithDocumentInfo(IDispatch* pInfo)
{
    // Each object hands out the next one, which it holds.
    auto handing = [](const char16_t* pMethod, CComPtr<IDispatch> xNext)
    {
        CComPtr<comlayer::DynamicDispatch> x = comlayer::makeDynamicDispatch();
        if (xNext)
            x->AddMethod(pMethod, [xNext](const comlayer::Arguments&, VARIANT* pResult)
                         { return CComVariant(xNext.p()).Detach(pResult); });
        return CComPtr<IDispatch>(x.p());
    };
    CComPtr<IDispatch> xModel = handing(u"getDocumentInfo", CComPtr<IDispatch>(pInfo));
    return handing(u"getController", handing(u"getModel", xModel));
}

TEST_F(TextControlTest, FilePropertiesAreWrittenToTheDocumentInformationByTheirItemNames)
{
    comlayer::ModuleLock aLock;
    CComPtr<kvroffice::KVROffice> xControl(new kvroffice::KVROffice(&aLock));
    IDispatch* pControl = xControl;
    auto text = [](const char16_t* p) { return CComVariant(p); };
    EXPECT_EQ(S_OK, callMember(pControl, u"SetFileProperty", DISPATCH_METHOD,
                               {text(u"Theme"), text(u"k")}))
        << "no document: nothing to write";
    CComPtr<comlayer::DynamicDispatch> xInfo = comlayer::makeDynamicDispatch();
    for (const char16_t* pName : {u"Title", u"Keywords", u"Description", u"Author"})
        xInfo->AddValue(pName, CComVariant(u""));
    xControl->m_xOfficeFrame = frameWithDocumentInfo(xInfo);
    struct Case
    {
        std::vector<CComVariant> aArgs;
        HRESULT hr;
    };
    const Case aCases[] = {
        {{text(u"\u6807\u9898"), text(u"Annual report")}, S_OK},
        {{text(u"Theme"), text(u"budget")}, S_OK},
        {{text(u"\u5bc6\u7ea7"), text(u"internal")}, S_OK},
        {{text(u"\u6ce8\u89e3"), text(u"draft two")}, S_OK},
        {{text(u"Author"), text(u"someone")}, DISP_E_UNKNOWNNAME},
        {{text(u"theme"), text(u"lower case")}, DISP_E_UNKNOWNNAME},
        {{text(u"Title"), text(u"by property name")}, DISP_E_UNKNOWNNAME},
        {{text(u"Theme")}, DISP_E_PARAMNOTOPTIONAL},
        {{CComVariant(xInfo.p()), text(u"x")}, DISP_E_TYPEMISMATCH},
    };
    for (const Case& r : aCases)
        EXPECT_EQ(r.hr, callMember(pControl, u"SetFileProperty", DISPATCH_METHOD, r.aArgs))
            << r.aArgs.size();
    auto value = [&](const char16_t* pName)
    { return comlayer::toUtf8(kvroffice::GetPropertyAsVariant(xInfo.p(), pName).bstrVal); };
    EXPECT_EQ("Annual report", value(u"Title"));
    EXPECT_EQ("internal", value(u"Keywords")) << "both names write the keywords, the later wins";
    EXPECT_EQ("draft two", value(u"Description"));
    EXPECT_EQ("", value(u"Author"));
    // Information without the property, and a model without information: their failures.
    CComPtr<comlayer::DynamicDispatch> xBare = comlayer::makeDynamicDispatch();
    xControl->m_xOfficeFrame = frameWithDocumentInfo(xBare);
    EXPECT_EQ(DISP_E_UNKNOWNNAME, callMember(pControl, u"SetFileProperty", DISPATCH_METHOD,
                                             {text(u"Theme"), text(u"k")}));
    xControl->m_xOfficeFrame = frameWithDocumentInfo(nullptr);
    EXPECT_EQ(DISP_E_UNKNOWNNAME, callMember(pControl, u"SetFileProperty", DISPATCH_METHOD,
                                             {text(u"Theme"), text(u"k")}));
    xControl->m_xOfficeFrame.Release();
}

TEST_F(TextControlTest, DocumentInformationIsReadAndOneSectionIsShownAmongTheOthers)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    const CComVariant aOther(LONG(kvroffice::wdOtherOpenSituation));
    const CComVariant aDone(LONG(kvroffice::wdSuccess));
    checkCases(m_xControl,
               {
                   {u"IsDocModified", DISPATCH_METHOD, {}, S_OK, CComVariant(LONG(0))},
                   {u"GetFileProperty", DISPATCH_METHOD, {CComVariant(u"Size")}, S_OK, {}},
                   {u"SectionShow", DISPATCH_METHOD, {CComVariant(u"S1")}, S_OK, aOther},
                   {u"PrintOut", DISPATCH_METHOD, {}, S_OK, {}},
               });
    const std::string aFile = m_aDir.file("sections.odt");
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_SECTIONS_FRAMES, aFile}, &aOut))
        << "python3-odf is needed: " << aOut;
    ASSERT_EQ(0, quortest::run({"touch", "-d", "@1614834367", aFile}, &aOut)) << aOut;
    std::string aSize;
    std::string aTime;
    ASSERT_EQ(0, quortest::run({"stat", "-c", "%s", aFile}, &aSize)) << aSize;
    ASSERT_EQ(0, quortest::run({"date", "-d", "@1614834367", "+%Y%m%d%H%M%S"}, &aTime)) << aTime;
    aSize.erase(aSize.find_last_not_of('\n') + 1);
    aTime.erase(aTime.find_last_not_of('\n') + 1);
    ASSERT_EQ(kvroffice::wdSuccess,
              wdResult(m_xControl, u"Open", {CComVariant(u16(aFile)), CComVariant(LONG(0))}));
    checkCases(m_xControl,
               {
                   {u"IsDocModified", DISPATCH_METHOD, {}, S_OK, CComVariant(LONG(0))},
                   {u"GetFileProperty",
                    DISPATCH_METHOD,
                    {CComVariant(u"Size")},
                    S_OK,
                    CComVariant(u16(aSize))},
                   {u"GetFileProperty",
                    DISPATCH_METHOD,
                    {CComVariant(u"DateTime")},
                    S_OK,
                    CComVariant(u16(aTime))},
                   {u"GetFileProperty", DISPATCH_METHOD, {CComVariant(u"size")}, S_OK, {}},
                   {u"GetFileProperty", DISPATCH_METHOD, {CComVariant(u"Title")}, S_OK, {}},
                   {u"GetFileProperty", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL, {}},
                   {u"GetFileProperty",
                    DISPATCH_METHOD,
                    {CComVariant(static_cast<IDispatch*>(nullptr))},
                    DISP_E_TYPEMISMATCH,
                    {}},
                   {u"SectionShow", DISPATCH_METHOD, {CComVariant(u"S2")}, S_OK, aDone},
                   {u"SectionShow", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL, {}},
                   {u"SectionShow",
                    DISPATCH_METHOD,
                    {CComVariant(static_cast<IDispatch*>(nullptr))},
                    DISP_E_TYPEMISMATCH,
                    {}},
                   {u"PrintOut", DISPATCH_METHOD, {CComVariant(LONG(1))}, DISP_E_BADPARAMCOUNT, {}},
                   {u"SetFileProperty",
                    DISPATCH_METHOD,
                    {CComVariant(u"Theme"), CComVariant(u"k")},
                    S_OK,
                    {}},
               });
    auto xSections =
        orv::Reference<com::tav::quor::text::XTextSectionsSupplier>(document(), orv::QUERY_THROW)
            ->getTextSections();
    auto visibility = [&xSections]
    {
        std::string aShown;
        for (const char16_t* pName : {u"S1", u"S2", u"S3", u"T"})
            aShown += orv::Reference<com::tav::quor::beans::XPropertySet>(
                          xSections->getByName(pName), orv::QUERY_THROW)
                              ->getPropertyValue(u"IsVisible")
                              .get<bool>()
                          ? "+"
                          : "-";
        return aShown;
    };
    EXPECT_EQ("-+--", visibility());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"save", {}));
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_TEXT_DUMP, aFile}, &aOut)) << aOut;
    EXPECT_EQ("P - | Before\nB Mark\nX S1 None none\nP - | In one\nX end\n"
              "X S2 true None\nP - | In two\nX S3 None none\nP - | Inner\nX end\nX end\n"
              "X T None none\nP - | Template part\nX end\nP - | Anchor after\n"
              "F T true 4cm 1cm\nP - | Framed text\nF end\n"
              "F U false 4cm 1cm\nP - | Other\nF end\n",
              aOut);
    ASSERT_EQ(0, quortest::run({"pandoc", "-f", "odt", "-t", "plain", aFile}, &aOut)) << aOut;
    EXPECT_EQ("Before\n\nAnchor after\n", aOut);
    // A name of no section hides every one (the names are exact), which changes the document.
    EXPECT_EQ(0, wdResult(m_xControl, u"IsDocModified", {}));
    EXPECT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"SectionShow", {CComVariant(u"s2")}));
    EXPECT_EQ("----", visibility());
    EXPECT_EQ(1, wdResult(m_xControl, u"IsDocModified", {}));
}

// A document opened from a web server is saved back to it: its local copy is stored and sent to
// the address it came from (or, saved as a web address, to that one). A server that refuses
// or is gone is told as a failure, and the local copy keeps the edit.
TEST_F(TextControlTest, AWebDocumentIsStoredAndSentBackToItsServer)
{
    const std::string aFolder = m_aDir.file("server");
    std::filesystem::create_directories(aFolder);
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    ASSERT_EQ(S_OK, callMember(m_xControl, u"Text", DISPATCH_PROPERTYPUT,
                               {CComVariant(u"From the server")}));
    ASSERT_EQ(kvroffice::wdSuccess,
              wdResult(m_xControl, u"saveAs", {CComVariant(fileUrl(aFolder + "/web.odt"))}));
    auto pServer = std::make_unique<HttpServer>(aFolder);
    ASSERT_NE(0, pServer->Port()) << "httpfileserver.py did not start (needs /usr/bin/python3)";
    const std::u16string aBase = pServer->Base();
    ASSERT_EQ(kvroffice::wdSuccess,
              wdResult(m_xControl, u"Open", {CComVariant(aBase + u"/web.odt?filename=web.odt")}));
    select(0, 0);
    ASSERT_EQ(S_OK,
              callMember(m_xControl, u"Text", DISPATCH_PROPERTYPUT, {CComVariant(u"Edited. ")}));
    auto pandocText = [](const std::string& rPath)
    {
        std::string aOut;
        EXPECT_EQ(0, quortest::run({"pandoc", "-f", "odt", "-t", "plain", rPath}, &aOut))
            << "pandoc is needed: " << aOut;
        return aOut;
    };
    auto odfText = [](const std::string& rPath)
    {
        std::string aOut;
        EXPECT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_TEXT_DUMP, rPath}, &aOut))
            << "python3-odf is needed: " << aOut;
        return aOut;
    };
    // Sent to the document's own address, under the name its last segment gives.
    EXPECT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"save", {}));
    const std::string aSent = aFolder + "/uploads/web.odt?filename=web.odt";
    EXPECT_EQ("Edited. From the server\n", pandocText(aSent));
    EXPECT_EQ("P - | Edited. From the server\n", odfText(aSent));
    // Saved as the web address, the copy takes the extension once more.
    checkCases(m_xControl, {
                               {u"saveAs",
                                DISPATCH_METHOD,
                                {CComVariant(aBase + u"/web.odt")},
                                S_OK,
                                CComVariant(LONG(kvroffice::wdSuccess))},
                               // The server has no such page: not sent.
                               {u"saveAs",
                                DISPATCH_METHOD,
                                {CComVariant(aBase + u"/other.odt")},
                                S_OK,
                                CComVariant(LONG(kvroffice::wdFail))},
                               {u"saveAs",
                                DISPATCH_METHOD,
                                {CComVariant(aBase + u"/")},
                                S_OK,
                                CComVariant(LONG(kvroffice::wdFilterError))},
                           });
    EXPECT_EQ("Edited. From the server\n", pandocText(aFolder + "/uploads/web.odt.odt"));
    EXPECT_FALSE(std::filesystem::exists(aFolder + "/uploads/other.odt.odt"));
    // The server gone: the local copy is stored, the host is told the server did not get it.
    pServer.reset();
    select(0, 0);
    ASSERT_EQ(S_OK, callMember(m_xControl, u"Text", DISPATCH_PROPERTYPUT, {CComVariant(u"Re")}));
    EXPECT_EQ(kvroffice::wdFail, wdResult(m_xControl, u"save", {}));
    EXPECT_EQ(0, wdResult(m_xControl, u"IsDocModified", {})) << "the local copy was stored";
    EXPECT_EQ("Edited. From the server\n", pandocText(aSent)) << "nothing more arrived";
}

// A document saved as a web address is stored in the loader's folder under the address's last
// segment and sent to the address the second argument names; a refused upload fails the call.
TEST_F(TextControlTest, ADocumentSavedAsAWebAddressIsSentToTheUploadAddress)
{
    const std::string aFolder = m_aDir.file("server");
    HttpServer aServer(aFolder);
    ASSERT_NE(0, aServer.Port()) << "httpfileserver.py did not start (needs /usr/bin/python3)";
    RefusingPort aRefusing;
    ASSERT_NE(0, aRefusing.Port()) << "no loopback port to refuse connections";
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    ASSERT_EQ(S_OK, callMember(m_xControl, u"Text", DISPATCH_PROPERTYPUT, {CComVariant(u"Sent")}));
    const std::u16string aTarget = aServer.Base() + u"/docs/report.odt";
    const CComVariant aOther(LONG(kvroffice::wdOtherOpenSituation));
    checkCases(
        m_xControl,
        {
            {u"saveAs",
             DISPATCH_METHOD,
             {CComVariant(aTarget), CComVariant(aServer.Base() + u"/upload")},
             S_OK,
             CComVariant(LONG(kvroffice::wdSuccess))},
            {u"saveAs",
             DISPATCH_METHOD,
             {CComVariant(aTarget), CComVariant(aServer.Base() + u"/elsewhere")},
             E_FAIL,
             aOther},
            {u"saveAs",
             DISPATCH_METHOD,
             {CComVariant(aTarget), CComVariant(aRefusing.Base() + u"/upload")},
             E_FAIL,
             aOther},
            {u"saveAs", DISPATCH_METHOD, {CComVariant(aTarget)}, E_FAIL, aOther},
            {u"saveAs",
             DISPATCH_METHOD,
             {CComVariant(aServer.Base() + u"/x/...odt"), CComVariant(aServer.Base() + u"/upload")},
             S_OK,
             CComVariant(LONG(kvroffice::wdSuccess))},
            {u"saveAs",
             DISPATCH_METHOD,
             {CComVariant(u"gopher://127.0.0.1/report.odt")},
             S_OK,
             CComVariant(LONG(kvroffice::wdFileNameError))},
            {u"saveAs",
             DISPATCH_METHOD,
             {CComVariant(aTarget), CComVariant(static_cast<IDispatch*>(nullptr))},
             DISP_E_TYPEMISMATCH,
             {}},
        });
    std::string aOut;
    ASSERT_EQ(0,
              quortest::run({"pandoc", "-f", "odt", "-t", "plain", aFolder + "/uploads/report.odt"},
                            &aOut))
        << "pandoc is needed: " << aOut;
    EXPECT_EQ("Sent\n", aOut);
    ASSERT_EQ(
        0, quortest::run({"/usr/bin/python3", QUOR_ODF_TEXT_DUMP, aFolder + "/uploads/report.odt"},
                         &aOut))
        << "python3-odf is needed: " << aOut;
    EXPECT_EQ("P - | Sent\n", aOut);
}

// The print settings are stored as written and print nothing; the preview and the design mode
// reach the office's frame as commands, the print dialog's only where a view serves it. With no
// print system to take it, printing answers 0.
TEST_F(TextControlTest, PrintSettingsAreStoredAndThePrintMembersReachTheFrame)
{
    ::setenv("CUPS_SERVER", m_aDir.file("nocups.sock").c_str(), 1);
    struct Unset
    {
        ~Unset() { ::unsetenv("CUPS_SERVER"); }
    } aUnset;
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    const CComVariant aNone(LONG(0));
    const CComVariant aOne(LONG(1));
    checkCases(
        m_xControl,
        {
            {u"print", DISPATCH_METHOD, {}, S_OK, aNone},
            {u"showPrintDialog", DISPATCH_METHOD, {}, S_OK, CComVariant(LONG(0))}, // no document
            {u"preview", DISPATCH_METHOD, {}, S_OK, {}},
            {u"changePageNumber", DISPATCH_METHOD, {aOne, aOne}, S_OK, {}},
            {u"lastLineDistance", DISPATCH_PROPERTYGET, {}, S_OK, {}},
            {u"lastLineDistance", DISPATCH_PROPERTYPUT, {CComVariant(LONG(500))}, S_OK, {}},
            {u"printRange", DISPATCH_PROPERTYGET, {}, S_OK, aNone},
            {u"printRange", DISPATCH_PROPERTYPUT, {CComVariant(LONG(3))}, S_OK, {}},
            {u"printRange", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(3))},
            {u"printRange", DISPATCH_PROPERTYPUT, {CComVariant(LONG(77))}, S_OK, {}},
            {u"printRange", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(77))},
            {u"printRange", DISPATCH_PROPERTYPUT, {CComVariant(u"x")}, DISP_E_TYPEMISMATCH, {}},
            {u"printRange", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(77))},
            {u"printRange", DISPATCH_PROPERTYPUT, {}, S_OK, {}},
            {u"printRange", DISPATCH_PROPERTYGET, {}, S_OK, aNone},
            {u"printPageRange", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(u"")},
            {u"printPageRange", DISPATCH_PROPERTYPUT, {CComVariant(u"1-3")}, S_OK, {}},
            {u"printPageRange", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(u"1-3")},
            {u"printPageRange", DISPATCH_PROPERTYPUT, {}, S_OK, {}},
            {u"printPageRange", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(u"")},
        });
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    auto& rCommands = m_pServer->Record().aCommands;
    const struct
    {
        TextCase aCall;
        std::vector<std::u16string> aCommands; // as the frame received them
    } aCases[] = {
        {{u"preview", DISPATCH_METHOD, {}, S_OK, {}}, {u".orv:PrintPreview =true"}},
        // The text document's view serves no print dialog: none came up, and that is told.
        {{u"showPrintDialog", DISPATCH_METHOD, {}, S_OK, CComVariant(LONG(0))}, {}},
        {{u"SwitchDesignMode", DISPATCH_METHOD, {aOne}, S_OK, {}},
         {u".orv:SwitchControlDesignMode SwitchControlDesignMode=true"}},
        {{u"SwitchDesignMode", DISPATCH_METHOD, {CComVariant(LONG(2))}, S_OK, {}},
         {u".orv:SwitchControlDesignMode SwitchControlDesignMode=false"}},
        {{u"SwitchDesignMode", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL, {}}, {}},
        // No printer takes the job: the office's refusal is a result of 0.
        {{u"print",
          DISPATCH_METHOD,
          {CComVariant(u"A4"), CComVariant(LONG(2)), CComVariant(u"1-3")},
          S_OK,
          aNone},
         {}},
        {{u"print",
          DISPATCH_METHOD,
          {CComVariant(u"A4"), CComVariant(u"two")},
          DISP_E_TYPEMISMATCH,
          {}},
         {}},
    };
    for (const auto& r : aCases)
    {
        rCommands.clear();
        checkCases(m_xControl, {r.aCall});
        EXPECT_EQ(r.aCommands, rCommands) << comlayer::toUtf8(r.aCall.pMember);
    }
    EXPECT_EQ(u"", document()->getText()->getString()) << "nothing was written by printing";
}

// The text document is printed through a private CUPS queue, whose file the test reads with
// poppler: every page, or those the page text selects; a selection naming no page of the
// document, or no selection at all, prints nothing and answers 0. exportPDF writes every page
// and leaves the document where it was.
TEST_F(TextControlTest, TheTextDocumentIsPrintedOnItsPagesAndExportedAsPdf)
{
    quortest::CupsTestServer aCups;
    ASSERT_EQ("", aCups.error());
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    // 120 lines of 12 points fill three A4 pages with 2 cm margins.
    std::u16string aText = u"Alpha";
    for (int i = 2; i < 120; ++i)
        aText += u"\nLine " + u16(std::to_string(i));
    aText += u"\nOmega";
    orv::Reference<com::tav::quor::text::XSimpleText> xBody(document()->getText(),
                                                            orv::QUERY_THROW);
    xBody->insertString(xBody->createTextCursor(),
                        rtl::OUString(aText.data(), sal_Int32(aText.size())), false);
    const struct
    {
        const char* what;
        std::vector<CComVariant> aArgs;
        LONG nResult;
        std::vector<std::pair<const char*, int>> aFound; // a word and the page showing it
    } aCases[] = {
        {"every page", {}, 1, {{"Alpha", 1}, {"Line 60", 2}, {"Omega", 3}}},
        {"a range",
         {CComVariant(u"A4"), CComVariant(LONG(1)), CComVariant(u"2-3")},
         1,
         {{"Line 60", 1}, {"Omega", 2}}},
        {"pages listed",
         {CComVariant(u""), CComVariant(LONG(1)), CComVariant(u"3, 1")},
         1,
         {{"Alpha", 1}, {"Omega", 2}}},
        {"beyond the document",
         {CComVariant(u""), CComVariant(LONG(1)), CComVariant(u"7-9")},
         0,
         {}},
        {"no selection", {CComVariant(u""), CComVariant(LONG(1)), CComVariant(u"two")}, 0, {}},
        {"no copies", {CComVariant(u""), CComVariant(LONG(0))}, 0, {}},
    };
    for (const auto& r : aCases)
    {
        SCOPED_TRACE(r.what);
        std::filesystem::remove(aCups.output());
        CComVariant aResult;
        ASSERT_EQ(S_OK, callMember(m_xControl, u"print", DISPATCH_METHOD, r.aArgs, &aResult));
        EXPECT_EQ(r.nResult, aResult.lVal);
        if (r.nResult == 0 || aResult.lVal != r.nResult)
        {
            EXPECT_FALSE(std::filesystem::exists(aCups.output()));
            continue;
        }
        ASSERT_TRUE(aCups.waitForOutput()) << aCups.errorLog();
        int nPages = 0;
        for (const auto& [pWord, nPage] : r.aFound)
        {
            EXPECT_NE(std::string::npos, quortest::pdfPageText(aCups.output(), nPage).find(pWord))
                << pWord;
            nPages = std::max(nPages, nPage);
        }
        EXPECT_EQ(nPages, quortest::pdfPageCount(aCups.output()));
    }
    const std::string aPdf = m_aDir.file("letter.pdf");
    checkCases(m_xControl, {
                               {u"exportPDF",
                                DISPATCH_METHOD,
                                {CComVariant(fileUrl(aPdf))},
                                S_OK,
                                CComVariant(LONG(kvroffice::wdSuccess))},
                               {u"exportPDF",
                                DISPATCH_METHOD,
                                {CComVariant(fileUrl(m_aDir.file("no/such/folder.pdf")))},
                                S_OK,
                                CComVariant(LONG(kvroffice::wdOtherOpenSituation))},
                           });
    EXPECT_EQ(3, quortest::pdfPageCount(aPdf));
    EXPECT_EQ("595.32 x 841.92 pts (A4)", quortest::pdfPageSize(aPdf));
    const std::string aExported = quortest::pdfText(aPdf);
    for (const char* p : {"Alpha", "Line 2\n", "Line 119", "Omega"})
        EXPECT_NE(std::string::npos, aExported.find(p)) << p;
    EXPECT_FALSE(std::filesystem::exists(m_aDir.file("no")));
    orv::Reference<com::tav::quor::frame::XStorable> xStored(document(), orv::QUERY_THROW);
    EXPECT_FALSE(xStored->hasLocation()) << "an export is no save";
}

// The host's print listener hears each print of the document: its start, its handing to the
// print system and its end, each event's State read from the event; removed, it hears no more.
TEST_F(TextControlTest, TheHostsPrintListenerHearsTheJobsStates)
{
    quortest::CupsTestServer aCups;
    ASSERT_EQ("", aCups.error());
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    orv::Reference<com::tav::quor::text::XSimpleText> xBody(document()->getText(),
                                                            orv::QUERY_THROW);
    xBody->insertString(xBody->createTextCursor(), u"Printed", false);
    CComPtr<comlayer::DynamicDispatch> xListener = comlayer::makeDynamicDispatch();
    std::vector<std::u16string> aNames;
    std::vector<LONG> aStates;
    xListener->AddMethod(u"setControlName",
                         [&aNames](const comlayer::Arguments& rArgs, VARIANT*)
                         {
                             CComBSTR aName;
                             rArgs.getBstr(0, &aName);
                             aNames.push_back(aName.str());
                             return S_OK;
                         });
    xListener->AddMethod(
        u"printJobEvent",
        [&aStates](const comlayer::Arguments& rArgs, VARIANT*)
        {
            CComPtr<IDispatch> xEvent;
            CComVariant aState;
            if (SUCCEEDED(rArgs.getDispatch(0, &xEvent)) && xEvent &&
                SUCCEEDED(callMember(xEvent, u"State", DISPATCH_PROPERTYGET, {}, &aState)) &&
                SUCCEEDED(aState.ChangeType(VT_I4)))
                aStates.push_back(aState.lVal);
            else
                aStates.push_back(-1);
            return S_OK;
        });
    const CComVariant aListener(static_cast<IDispatch*>(xListener.p()));
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"addPrintListener", {aListener}));
    EXPECT_EQ(aNames, (std::vector<std::u16string>{u"print"}));
    CComVariant aResult;
    ASSERT_EQ(S_OK, callMember(m_xControl, u"print", DISPATCH_METHOD, {}, &aResult));
    EXPECT_EQ(1, aResult.lVal);
    ASSERT_TRUE(aCups.waitForOutput()) << aCups.errorLog();
    // JOB_STARTED, JOB_SPOOLED, JOB_COMPLETED.
    EXPECT_EQ(aStates, (std::vector<LONG>{0, 2, 1}));
    // Pages the document does not have: the job starts and fails (JOB_FAILED).
    ASSERT_EQ(S_OK,
              callMember(m_xControl, u"print", DISPATCH_METHOD,
                         {CComVariant(u""), CComVariant(LONG(1)), CComVariant(u"7-9")}, &aResult));
    EXPECT_EQ(0, aResult.lVal);
    EXPECT_EQ(aStates, (std::vector<LONG>{0, 2, 1, 0, 4}));
    wdResult(m_xControl, u"removePrintListener", {aListener});
    std::filesystem::remove(aCups.output());
    ASSERT_EQ(S_OK, callMember(m_xControl, u"print", DISPATCH_METHOD, {}, &aResult));
    ASSERT_TRUE(aCups.waitForOutput()) << aCups.errorLog();
    EXPECT_EQ(aStates.size(), 5u);
}

// Ctrl with X, C, V or A is switched off in the text module by binding it to a command that
// does not exist, and on again by removing that binding; the configuration is stored each time.
// The result stays 9999; only a name's first five characters count.
TEST_F(TextControlTest, ShortcutKeysAreDisabledAndEnabledInTheTextModulesConfiguration)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    const CComVariant aOther(LONG(kvroffice::wdOtherOpenSituation));
    auto& rRecord = m_pServer->Record();
    const std::u16string aModule = u"com.tav.quor.text.TextDocument";
    checkCases(m_xControl,
               {{u"DisableKey", DISPATCH_METHOD, {CComVariant(u"CtrlC")}, S_OK, aOther},
                {u"EnableKey", DISPATCH_METHOD, {CComVariant(u"CtrlC")}, S_OK, aOther}});
    EXPECT_TRUE(rRecord.aShortcuts.empty()) << "no office: nothing changed";
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    using Bindings = std::map<std::u16string, std::u16string>;
    const struct
    {
        const char16_t* pMember;
        std::vector<CComVariant> aArgs;
        HRESULT hr;
        Bindings aBindings; // the text module's bindings after the call
        int nStores;        // how often they were stored by then
    } aCases[] = {
        {u"DisableKey",
         {CComVariant(u"CtrlC")},
         S_OK,
         {{u"KeyCode=514 Modifiers=2", u".orv:NoExist"}},
         1},
        {u"DisableKey",
         {CComVariant(u"CtrlVx")},
         S_OK,
         {{u"KeyCode=514 Modifiers=2", u".orv:NoExist"},
          {u"KeyCode=533 Modifiers=2", u".orv:NoExist"}},
         2},
        {u"DisableKey",
         {CComVariant(u"CtrlC")},
         S_OK,
         {{u"KeyCode=514 Modifiers=2", u".orv:NoExist"},
          {u"KeyCode=533 Modifiers=2", u".orv:NoExist"}},
         3},
        {u"EnableKey",
         {CComVariant(u"CtrlC")},
         S_OK,
         {{u"KeyCode=533 Modifiers=2", u".orv:NoExist"}},
         4},
        {u"DisableKey",
         {CComVariant(u"CtrlX")},
         S_OK,
         {{u"KeyCode=533 Modifiers=2", u".orv:NoExist"},
          {u"KeyCode=535 Modifiers=2", u".orv:NoExist"}},
         5},
        {u"DisableKey",
         {CComVariant(u"CtrlA")},
         S_OK,
         {{u"KeyCode=512 Modifiers=2", u".orv:NoExist"},
          {u"KeyCode=533 Modifiers=2", u".orv:NoExist"},
          {u"KeyCode=535 Modifiers=2", u".orv:NoExist"}},
         6},
        {u"EnableKey",
         {CComVariant(u"CtrlA")},
         S_OK,
         {{u"KeyCode=533 Modifiers=2", u".orv:NoExist"},
          {u"KeyCode=535 Modifiers=2", u".orv:NoExist"}},
         7},
        // No key of that name, too short a name, the wrong type or none: nothing changes.
        {u"DisableKey",
         {CComVariant(u"CtrlZ")},
         S_OK,
         {{u"KeyCode=533 Modifiers=2", u".orv:NoExist"},
          {u"KeyCode=535 Modifiers=2", u".orv:NoExist"}},
         7},
        {u"EnableKey",
         {CComVariant(u"Ctrl")},
         S_OK,
         {{u"KeyCode=533 Modifiers=2", u".orv:NoExist"},
          {u"KeyCode=535 Modifiers=2", u".orv:NoExist"}},
         7},
        {u"DisableKey",
         {CComVariant(static_cast<IDispatch*>(nullptr))},
         DISP_E_TYPEMISMATCH,
         {{u"KeyCode=533 Modifiers=2", u".orv:NoExist"},
          {u"KeyCode=535 Modifiers=2", u".orv:NoExist"}},
         7},
        {u"EnableKey",
         {},
         DISP_E_PARAMNOTOPTIONAL,
         {{u"KeyCode=533 Modifiers=2", u".orv:NoExist"},
          {u"KeyCode=535 Modifiers=2", u".orv:NoExist"}},
         7},
    };
    for (const auto& r : aCases)
    {
        CComVariant aResult;
        EXPECT_EQ(r.hr, callMember(m_xControl, r.pMember, DISPATCH_METHOD, r.aArgs, &aResult))
            << comlayer::toUtf8(r.pMember);
        if (r.hr == S_OK)
        {
            EXPECT_EQ(kvroffice::wdOtherOpenSituation, aResult.lVal) << comlayer::toUtf8(r.pMember);
        }
        EXPECT_EQ(r.aBindings, rRecord.aShortcuts[aModule]) << comlayer::toUtf8(r.pMember);
        EXPECT_EQ(r.nStores, rRecord.aShortcutStores[aModule]) << comlayer::toUtf8(r.pMember);
    }
    EXPECT_EQ(1u, rRecord.aShortcuts.size()) << "only the text module's keys change";
}

// A list of names as a page's script hands it: VT_ARRAY | VT_BSTR.
CComVariant nameList(const std::vector<const char16_t*>& rNames)
{
    CComVariant aList;
    SAFEARRAY* psa = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(rNames.size()));
    for (LONG i = 0; i < static_cast<LONG>(rNames.size()); ++i)
    {
        BSTR b = SysAllocString(rNames[static_cast<std::size_t>(i)]);
        SafeArrayPutElement(psa, &i, b);
        SysFreeString(b);
    }
    aList.vt = VT_ARRAY | VT_BSTR;
    aList.parray = psa;
    return aList;
}

// The bars go through the frame's layout manager: every toolbar of the text module, one bar by
// its WdAlldocBars value, a bar or the items of one command by (older) numbers, whole sets of
// bars, bars locked; a new toolbar is made in the module's configuration and shown.
TEST_F(TextControlTest, BarsAndTheirItemsAreShownHiddenAndLockedAndNewToolbarsMade)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    auto& rRecord = m_pServer->Record();
    using States = std::map<std::u16string, std::u16string>;
    const std::u16string aBar = u"private:resource/toolbar/";
    const CComVariant aStandard(LONG(23));
    const struct
    {
        const char16_t* pMember;
        std::vector<CComVariant> aArgs;
        States aBars; // what the layout manager was told, by resource
    } aSteps[] = {
        {u"hideToolBars",
         {},
         {{aBar + u"formatobjectbar", u"hidden"},
          {aBar + u"standardbar", u"hidden"},
          {aBar + u"tableobjectbar", u"hidden"},
          {u"private:resource/statusbar/statusbar", u"hidden"}}},
        {u"unhideToolBars",
         {},
         {{aBar + u"formatobjectbar", u"shown"},
          {aBar + u"standardbar", u"shown"},
          {aBar + u"tableobjectbar", u"shown"},
          {u"private:resource/menubar/menubar", u"shown"},
          {u"private:resource/statusbar/statusbar", u"shown"}}},
        {u"hideToolBar", {CComVariant(LONG(7))}, {{aBar + u"tableobjectbar", u"hidden"}}},
        {u"unhideToolBar",
         {CComVariant(LONG(26))},
         {{u"private:resource/statusbar/statusbar", u"shown"}}},
        // The full-screen bar has no name here; other numbers name no bar.
        {u"hideToolBar", {CComVariant(LONG(24))}, {{u"", u"hidden"}}},
        {u"unhideToolBar", {CComVariant(LONG(99))}, {{u"", u"shown"}}},
        {u"hide", {CComVariant(LONG(100))}, {{u"private:resource/menubar/menubar", u"hidden"}}},
        {u"hide", {CComVariant(LONG(310))}, {{aBar + u"standardbar", u"hidden"}}},
        {u"hide", {CComVariant(LONG(320))}, {{aBar + u"drawingobjectbar", u"hidden"}}},
        {u"hide", {CComVariant(LONG(24))}, {{aBar + u"fullscreenbar", u"hidden"}}},
        {u"unhide", {CComVariant(LONG(24))}, {{aBar + u"fullscreenbar", u"shown"}}},
        {u"hide", {}, {{aBar + u"extrusionobjectbar", u"hidden"}}},
        {u"hide", {CComVariant(LONG(27))}, {}},
        {u"hide", {CComVariant(LONG(-1))}, {}},
        {u"hide", {aStandard, CComVariant(LONG(56))}, {}},
        {u"unhide", {CComVariant(LONG(1000)), CComVariant(LONG(13))}, {}},
    };
    for (const auto& r : aSteps)
    {
        rRecord.aToolbars.clear();
        EXPECT_EQ(S_OK, callMember(m_xControl, r.pMember, DISPATCH_METHOD, r.aArgs))
            << comlayer::toUtf8(r.pMember);
        EXPECT_EQ(r.aBars, rRecord.aToolbars) << comlayer::toUtf8(r.pMember);
    }
    // Items by command, older numbers or indexes, stored with the bar's configuration.
    using Items = std::map<std::u16string, bool>;
    const struct
    {
        std::vector<CComVariant> aArgs;
        const char16_t* pMember;
        Items aItems; // the standard bar's items after it
        int nStores;
    } aItemSteps[] = {
        {{aStandard, CComVariant(LONG(5710))},
         u"hide",
         {{u".orv:Copy", true},
          {u".orv:Cut", false},
          {u".orv:Open", true},
          {u".orv:Paste", true},
          {u".orv:Save", true}},
         1},
        {{aStandard, CComVariant(LONG(15))},
         u"hide",
         {{u".orv:Copy", true},
          {u".orv:Cut", false},
          {u".orv:Open", true},
          {u".orv:Paste", false},
          {u".orv:Save", true}},
         2},
        {{CComVariant(LONG(310)), CComVariant(LONG(13))},
         u"unhide",
         {{u".orv:Copy", true},
          {u".orv:Cut", true},
          {u".orv:Open", true},
          {u".orv:Paste", false},
          {u".orv:Save", true}},
         3},
        // A command the bar does not carry changes nothing.
        {{aStandard, CComVariant(LONG(5002))},
         u"hide",
         {{u".orv:Copy", true},
          {u".orv:Cut", true},
          {u".orv:Open", true},
          {u".orv:Paste", false},
          {u".orv:Save", true}},
         3},
    };
    for (const auto& r : aItemSteps)
    {
        EXPECT_EQ(S_OK, callMember(m_xControl, r.pMember, DISPATCH_METHOD, r.aArgs));
        EXPECT_EQ(r.aItems, rRecord.aToolbarItems[aBar + u"standardbar"]);
        EXPECT_EQ(r.nStores, rRecord.nToolbarStores);
    }
    EXPECT_EQ(1u, rRecord.aToolbarItems.size()) << "only the standard bar's items changed";
    // Whole sets of bars.
    for (const auto& [pMember, pState] :
         {std::pair{u"hideAll", u"hidden"}, std::pair{u"unhideAll", u"shown"}})
    {
        rRecord.aToolbars.clear();
        EXPECT_EQ(S_OK, callMember(m_xControl, pMember, DISPATCH_METHOD, {}));
        EXPECT_EQ(27u, rRecord.aToolbars.size()) << comlayer::toUtf8(pMember);
        for (const auto& [aName, aState] : rRecord.aToolbars)
            EXPECT_EQ(pState, aState) << comlayer::toUtf8(aName);
    }
    // Locks.
    const struct
    {
        const char16_t* pMember;
        std::vector<CComVariant> aArgs;
        std::map<std::u16string, bool> aLocks;
    } aLockSteps[] = {
        {u"lockToolbar", {CComVariant(LONG(310))}, {{aBar + u"standardbar", true}}},
        {u"lockToolbar", {}, {{aBar + u"extrusionobjectbar", true}, {aBar + u"standardbar", true}}},
        {u"unlockToolbar",
         {CComVariant(LONG(23))},
         {{aBar + u"extrusionobjectbar", true}, {aBar + u"standardbar", false}}},
        {u"lockToolbar",
         {CComVariant(LONG(27))},
         {{aBar + u"extrusionobjectbar", true}, {aBar + u"standardbar", false}}},
    };
    for (const auto& r : aLockSteps)
    {
        EXPECT_EQ(S_OK, callMember(m_xControl, r.pMember, DISPATCH_METHOD, r.aArgs));
        EXPECT_EQ(r.aLocks, rRecord.aToolbarLocks) << comlayer::toUtf8(r.pMember);
    }
    // A new toolbar: its resource is its visible name; its items are added by the office's
    // macro, which this office's library has not, so the first item fails the member.
    rRecord.aToolbars.clear();
    EXPECT_EQ(S_OK,
              callMember(m_xControl, u"createCommandBar", DISPATCH_METHOD, {CComVariant(u"B")}));
    EXPECT_EQ((States{{aBar + u"B", aBar + u"B"}}), rRecord.aCreatedToolbars);
    EXPECT_EQ(1, rRecord.nUIConfigurationStores);
    EXPECT_EQ((States{{aBar + u"B", u"shown"}}), rRecord.aToolbars);
    Loads().clear();
    rRecord.aCommands.clear();
    EXPECT_EQ(E_FAIL,
              callMember(m_xControl, u"createCommandBar", DISPATCH_METHOD,
                         {CComVariant(u"C"), nameList({u"x", u"y"}), CComVariant(LONG(2))}));
    EXPECT_EQ(std::vector<std::u16string>{u"macro:///Standard.Module1.CreateToolItem("
                                          u"private:resource/toolbar/C,x) =false"},
              rRecord.aCommands);
    EXPECT_TRUE(Loads().empty()) << "a macro is no document to load";
    EXPECT_EQ(u"", document()->getText()->getString()) << "the document stays";
    EXPECT_EQ(2, rRecord.nUIConfigurationStores);
    // Names that would end or split the macro's arguments make nothing.
    for (const auto& aArgs : std::vector<std::vector<CComVariant>>{
             {CComVariant(u"D),Other(x")},
             {CComVariant(u"D"), nameList({u"x", u"y)"}), CComVariant(LONG(2))},
             {CComVariant(u"D"), nameList({u"a,b"}), CComVariant(LONG(1))},
             {CComVariant(u"D\n")}})
        EXPECT_EQ(E_INVALIDARG,
                  callMember(m_xControl, u"createCommandBar", DISPATCH_METHOD, aArgs));
    EXPECT_EQ(1u, rRecord.aCommands.size());
    checkCases(
        m_xControl,
        {
            {u"createCommandBar", DISPATCH_METHOD, {CComVariant(LONG(1))}, DISP_E_TYPEMISMATCH, {}},
            {u"createCommandBar", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL, {}},
            {u"createCommandBar",
             DISPATCH_METHOD,
             {CComVariant(u"D"), nameList({u"x"}), CComVariant(LONG(2))},
             DISP_E_BADINDEX,
             {}},
            {u"hide", DISPATCH_METHOD, {CComVariant(u"x")}, DISP_E_TYPEMISMATCH, {}},
            {u"hideToolBar", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL, {}},
            {u"hideAll", DISPATCH_METHOD, {CComVariant(LONG(1))}, DISP_E_BADPARAMCOUNT, {}},
        });
    EXPECT_EQ(2u, rRecord.aCreatedToolbars.size());
}

// Moving between pages: a presentation's slides through its controller's current page, a text
// document's pages through its view cursor. Neither is offered by this office's headless
// documents (the presentation's controller shows no page, the text has no layout), so each
// member ends with the office's failure after finding the page it asks for, and nothing moves.
TEST_F(TextControlTest, PageMovesAskTheViewForThePageAndReportItsRefusal)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    for (const char16_t* pMember : {u"JumpToPage", u"JumpToFirstPage", u"JumpToLastPage",
                                    u"JumpToNextPage", u"JumpToPreviousPage"})
        EXPECT_EQ(S_OK, callMember(m_xControl, pMember, DISPATCH_METHOD, {}))
            << "no document: " << comlayer::toUtf8(pMember);
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {CComVariant(u"qbrevant")}));
    auto xPages = orv::Reference<com::tav::quor::drawing::XDrawPagesSupplier>(
                      controller()->getModel(), orv::QUERY_THROW)
                      ->getPageCollection();
    xPages->insertNewPageAt(1);
    ASSERT_EQ(2, xPages->getCount());
    const struct
    {
        const char16_t* pMember;
        std::vector<CComVariant> aArgs;
        HRESULT hr;
    } aSteps[] = {
        // The page is found; the controller has no "setCurrentPage" or "getCurrentPage".
        {u"JumpToPage", {CComVariant(SHORT(2))}, DISP_E_UNKNOWNNAME},
        {u"JumpToLastPage", {}, DISP_E_UNKNOWNNAME},
        {u"JumpToFirstPage", {}, DISP_E_UNKNOWNNAME},
        {u"JumpToNextPage", {}, DISP_E_UNKNOWNNAME},
        {u"JumpToPreviousPage", {}, DISP_E_UNKNOWNNAME},
        // No page before the first or after the last: the page collection refuses.
        {u"JumpToPage", {CComVariant(SHORT(0))}, DISP_E_EXCEPTION},
        {u"JumpToPage", {}, DISP_E_EXCEPTION},
        {u"JumpToPage", {CComVariant(LONG(3))}, DISP_E_EXCEPTION},
        {u"JumpToPage", {CComVariant(u"two")}, DISP_E_TYPEMISMATCH},
    };
    for (const auto& r : aSteps)
        EXPECT_EQ(r.hr, callMember(m_xControl, r.pMember, DISPATCH_METHOD, r.aArgs))
            << comlayer::toUtf8(r.pMember);
    EXPECT_EQ(2, xPages->getCount());
    // A text document's pages are its view cursor's.
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    fillPages();
    const struct
    {
        const char16_t* pMember;
        std::vector<CComVariant> aArgs;
        sal_Int16 nPage; // where the view cursor stands after it
    } aTextSteps[] = {
        {u"JumpToPage", {CComVariant(SHORT(2))}, 2},
        {u"JumpToNextPage", {}, 3},
        {u"JumpToPreviousPage", {}, 2},
        {u"JumpToLastPage", {}, 3},
        {u"JumpToNextPage", {}, 3},
        {u"JumpToPage", {CComVariant(SHORT(9))}, 3},
        {u"JumpToFirstPage", {}, 1},
    };
    for (const auto& r : aTextSteps)
    {
        EXPECT_EQ(S_OK, callMember(m_xControl, r.pMember, DISPATCH_METHOD, r.aArgs))
            << comlayer::toUtf8(r.pMember);
        EXPECT_EQ(r.nPage, pageCursor()->getPage()) << comlayer::toUtf8(r.pMember);
    }
}

// The rulers are the text view's settings: hidden with every bar, shown with the four bars; the
// zoom steps move the view's zoom by ten percent.
TEST_F(TextControlTest, TheRulersAndTheZoomAreTheTextViewsSettings)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    auto xSettings = orv::Reference<com::tav::quor::view::XViewSettingsSupplier>(
                         orv::Reference<com::tav::quor::frame::XModel>(document(), orv::QUERY_THROW)
                             ->getCurrentController(),
                         orv::QUERY_THROW)
                         ->getViewSettings();
    ASSERT_TRUE(xSettings.is());
    auto rulers = [&]
    {
        return std::pair(xSettings->getPropertyValue(u"ShowHoriRuler").get<bool>(),
                         xSettings->getPropertyValue(u"ShowVertRuler").get<bool>());
    };
    for (const auto& [nVisible, bShown] : {std::pair(0L, false), std::pair(1L, true)})
    {
        ASSERT_EQ(S_OK, callMember(m_xControl, u"setAllBarsVisible", DISPATCH_METHOD,
                                   {CComVariant(LONG(nVisible))}));
        EXPECT_EQ(std::pair(bShown, bShown), rulers()) << nVisible;
    }
    const auto zoom = [&] { return xSettings->getPropertyValue(u"ZoomValue").get<sal_Int16>(); };
    EXPECT_EQ(100, zoom());
    ASSERT_EQ(S_OK, callMember(m_xControl, u"ZoomIn", DISPATCH_METHOD, {}));
    EXPECT_EQ(110, zoom());
    ASSERT_EQ(S_OK, callMember(m_xControl, u"ZoomOut", DISPATCH_METHOD, {}));
    EXPECT_EQ(100, zoom());
}

// Page numbering begins again at the top of a page, and the vertical position moves the view
// cursor onto a line or reads the end of the last page, over the printed pages' lines.
TEST_F(TextControlTest, PageNumberingAndTheVerticalPositionGoByTheTextsPages)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    fillPages();
    auto xPages = pageCursor();
    auto xView = orv::Reference<com::tav::quor::text::XTextViewCursor>(xPages, orv::QUERY_THROW);
    // Where the document ends, read as the view cursor tells it.
    ASSERT_TRUE(xPages->jumpToLastPage());
    ASSERT_TRUE(xPages->jumpToEndOfPage());
    const sal_Int32 nEnd = xView->getPosition().Y;
    xPages->jumpToFirstPage();
    checkCases(m_xControl,
               {{u"lastLineDistance", DISPATCH_PROPERTYGET, {}, S_OK, CComVariant(LONG(nEnd))}});
    EXPECT_EQ(3, xPages->getPage()) << "the cursor stays at the document's end";
    EXPECT_GT(nEnd, 2 * 29700);

    // The tops of the lines of page 2.
    ASSERT_TRUE(xPages->jumpToPage(2));
    std::vector<sal_Int32> aTops;
    orv::Reference<com::tav::quor::view::XViewCursor> xLines(xView, orv::QUERY_THROW);
    for (int i = 0; i < 8; ++i, xLines->goDown(1, false))
        aTops.push_back(xView->getPosition().Y);
    const sal_Int32 nBetween = (aTops[5] + aTops[6]) / 2;
    const struct
    {
        const char* what;
        bool bFromEnd;
        sal_Int32 nDistance;
        sal_Int32 nTop; // of the line the cursor ends on
    } aCases[] = {
        {"forward: the last line at or above", false, nBetween, aTops[5]},
        {"backward: the first line at or below", true, nBetween, aTops[6]},
        {"on a line's top", false, aTops[3], aTops[3]},
        {"past the end: the end", false, 10 * 29700, nEnd},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        if (c.bFromEnd)
        {
            xPages->jumpToLastPage();
            xPages->jumpToEndOfPage();
        }
        else
            xPages->jumpToFirstPage();
        checkCases(m_xControl, {{u"lastLineDistance",
                                 DISPATCH_PROPERTYPUT,
                                 {CComVariant(LONG(c.nDistance))},
                                 S_OK,
                                 {}}});
        EXPECT_EQ(c.nTop, xView->getPosition().Y);
    }

    // The paragraph on the top of page 2 numbers its page 5.
    checkCases(m_xControl, {{u"changePageNumber",
                             DISPATCH_METHOD,
                             {CComVariant(LONG(2)), CComVariant(LONG(5))},
                             S_OK,
                             {}}});
    ASSERT_TRUE(xPages->jumpToPage(2));
    EXPECT_EQ(sal_Int16(5),
              orv::Reference<com::tav::quor::beans::XPropertySet>(xView, orv::QUERY_THROW)
                  ->getPropertyValue(u"PageNumberOffset")
                  .get<sal_Int16>());
    ASSERT_TRUE(xPages->jumpToPage(1));
    EXPECT_FALSE(orv::Reference<com::tav::quor::beans::XPropertySet>(xView, orv::QUERY_THROW)
                     ->getPropertyValue(u"PageNumberOffset")
                     .hasValue());
}

// The record and signature macros run with the control's name as their argument; this office's
// library has none of them, so the call fails and the document stays. A name that would end
// or split the macro's argument list runs nothing.
TEST_F(TextControlTest, RecordAndSignatureMacrosRunWithTheNameOrAreRefused)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    const CComVariant aOther(LONG(kvroffice::wdOtherOpenSituation));
    checkCases(m_xControl,
               {{u"IncOneRecord", DISPATCH_METHOD, {CComVariant(u"Edit_1")}, S_OK, aOther},
                {u"DynamicLeaderNote", DISPATCH_METHOD, {CComVariant(u"Sign")}, S_OK, aOther}});
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    ASSERT_EQ(S_OK, callMember(m_xControl, u"Text", DISPATCH_PROPERTYPUT, {CComVariant(u"kept")}));
    auto& rCommands = m_pServer->Record().aCommands;
    const std::u16string aMacros = u"macro:///Standard.IncreaseOneRecord.";
    const CComVariant aRefused(LONG(kvroffice::wdArgumentError));
    const struct
    {
        TextCase aCall;
        std::vector<std::u16string> aCommands;
    } aCases[] = {
        {{u"IncOneRecord", DISPATCH_METHOD, {CComVariant(u"Edit_1")}, E_FAIL, aOther},
         {aMacros + u"GetLastLineController(Edit_1) =true"}},
        {{u"DynamicLeaderNote",
          DISPATCH_METHOD,
          {CComVariant(u"Sign"), CComVariant(LONG(1))},
          E_FAIL,
          aOther},
         {aMacros + u"InsertOneSignature(Sign) =true"}},
        {{u"DynamicLeaderNote",
          DISPATCH_METHOD,
          {CComVariant(u"Sign"), CComVariant(LONG(0))},
          E_FAIL,
          aOther},
         {aMacros + u"DeleteOneSignature(Sign) =true"}},
        {{u"DynamicLeaderNote", DISPATCH_METHOD, {CComVariant(u"Sign")}, E_FAIL, aOther},
         {aMacros + u"DeleteOneSignature(Sign) =true"}},
        {{u"IncOneRecord", DISPATCH_METHOD, {CComVariant(u"a),Other(b")}, S_OK, aRefused}, {}},
        {{u"IncOneRecord", DISPATCH_METHOD, {CComVariant(u"a\"b")}, S_OK, aRefused}, {}},
        {{u"DynamicLeaderNote",
          DISPATCH_METHOD,
          {CComVariant(u"x,y"), CComVariant(LONG(1))},
          S_OK,
          aRefused},
         {}},
        {{u"IncOneRecord", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL, {}}, {}},
        {{u"DynamicLeaderNote",
          DISPATCH_METHOD,
          {CComVariant(u"S"), CComVariant(u"one")},
          DISP_E_TYPEMISMATCH,
          {}},
         {}},
    };
    for (const auto& r : aCases)
    {
        rCommands.clear();
        checkCases(m_xControl, {r.aCall});
        EXPECT_EQ(r.aCommands, rCommands) << comlayer::toUtf8(r.aCall.pMember);
    }
    EXPECT_EQ(u"kept", document()->getText()->getString());
}

// Text table cell names as the cell routines read them: one letter (capitals from 0, small
// letters from 26) or two (the codes added, less 78), then the row number counted from 1.
TEST(TableCellNames, AreReadAsColumnAndRowAndTheNamedColumnsWritten)
{
    const struct
    {
        const char* pName;
        LONG nColumn;
        LONG nRow; // 77: left as it was
    } aCases[] = {
        {"B3", 1, 2},   {"b3", 27, 2},    {"AC10", 54, 9}, {"ABC1", 100, 77}, {"BA1", 53, 0},
        {"AB1", 53, 0}, {"A1", 0, 0},     {"Z12", 25, 11}, {"z1", 51, 0},     {"AR234", 69, 233},
        {"A", 0, -1},   {"C5x", 100, 77}, {"C57", 2, 56},  {"A1B", 100, 77},
    };
    for (const auto& r : aCases)
    {
        LONG nColumn = -7;
        LONG nRow = 77;
        kvroffice::ParseTableCellName(r.pName, &nColumn, &nRow);
        EXPECT_EQ(r.nColumn, nColumn) << r.pName;
        EXPECT_EQ(r.nRow, nRow) << r.pName;
    }
    std::string aName = "x";
    kvroffice::ComposeTableCellName(aName, 52, 1);
    EXPECT_EQ("xAA1", aName);
    aName.clear();
    kvroffice::ComposeTableCellName(aName, 69, 234);
    EXPECT_EQ("AR234", aName);
}

// A name that is no form control is a text table cell address: cells of the table are protected,
// malformed addresses, unknown tables and cells outside the table or the block name nothing. The
// spreadsheet cell members find no range in a document without sheets: no value, an empty text,
// 9999 for writes.
TEST_F(TextControlTest, ReadOnlyAddressesAndSpreadsheetCellsThatFindNothingSayWhat)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    const CComVariant aOther(LONG(kvroffice::wdOtherOpenSituation));
    const CComVariant aNotExist(LONG(kvroffice::wdNotExist));
    const CComVariant aSheet(u"Sheet1");
    const CComVariant aCell(u"A1");
    checkCases(m_xControl,
               {
                   {u"SetControlReadOnly", DISPATCH_METHOD, {CComVariant(u"T1:A1")}, S_OK, aOther},
                   {u"GetCellNumericFormat", DISPATCH_METHOD, {aSheet, aCell}, S_OK, {}},
                   {u"GetCellTextFormat", DISPATCH_METHOD, {aSheet, aCell}, S_OK, CComVariant(u"")},
                   {u"PutCellTextFormat",
                    DISPATCH_METHOD,
                    {aSheet, aCell, CComVariant(u"x")},
                    S_OK,
                    aOther},
               });
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    ASSERT_EQ(S_OK, callMember(m_xControl, u"InsertTable", DISPATCH_METHOD,
                               {CComVariant(u"T1"), CComVariant(u""), CComVariant(LONG(2)),
                                CComVariant(LONG(3))}));
    const CComVariant aNull(static_cast<IDispatch*>(nullptr));
    CComVariant aReal;
    aReal.vt = VT_R8;
    aReal.dblVal = 2.5;
    checkCases(
        m_xControl,
        {
            {u"SetControlReadOnly", DISPATCH_METHOD, {CComVariant(u"")}, S_OK, aOther},
            {u"SetControlReadOnly",
             DISPATCH_METHOD,
             {CComVariant(u"T1:A1"), CComVariant(LONG(1))},
             S_OK,
             CComVariant(LONG(kvroffice::wdSuccess))},
            {u"SetControlReadOnly", DISPATCH_METHOD, {CComVariant(u"T1:C2:A1")}, S_OK, aNotExist},
            {u"SetControlReadOnly", DISPATCH_METHOD, {CComVariant(u"T1")}, S_OK, aNotExist},
            {u"SetControlReadOnly", DISPATCH_METHOD, {CComVariant(u"Nope:A1")}, S_OK, aNotExist},
            {u"SetControlReadOnly", DISPATCH_METHOD, {CComVariant(u"T1:A1:A235")}, S_OK, aNotExist},
            {u"SetControlReadOnly",
             DISPATCH_METHOD,
             {CComVariant(u"T1::A1:")},
             S_OK,
             CComVariant(LONG(kvroffice::wdSuccess))},
            {u"SetControlReadOnly", DISPATCH_METHOD, {aNull}, DISP_E_TYPEMISMATCH, {}},
            {u"SetControlReadOnly", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL, {}},
            {u"GetCellNumericFormat", DISPATCH_METHOD, {aSheet, aCell}, S_OK, {}},
            {u"GetCellNumericFormat", DISPATCH_METHOD, {aSheet}, S_OK, {}},
            {u"GetCellTextFormat", DISPATCH_METHOD, {aSheet, aCell}, S_OK, CComVariant(u"")},
            {u"GetCellFormulaFormat", DISPATCH_METHOD, {aSheet, aCell}, S_OK, CComVariant(u"")},
            {u"PutCellNumericFormat", DISPATCH_METHOD, {aSheet, aCell, aReal}, S_OK, aOther},
            {u"PutCellTextFormat", DISPATCH_METHOD, {aSheet, aCell}, S_OK, aOther},
            {u"PutCellFormulaFormat",
             DISPATCH_METHOD,
             {aSheet, aCell, CComVariant(u"=1+1")},
             S_OK,
             aOther},
            {u"PutCellNumericFormat",
             DISPATCH_METHOD,
             {aSheet, aCell, CComVariant(u"two")},
             DISP_E_TYPEMISMATCH,
             {}},
            {u"GetCellTextFormat", DISPATCH_METHOD, {aNull, aCell}, DISP_E_TYPEMISMATCH, {}},
            {u"GetCellTextFormat", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL, {}},
        });
}

// A list box's view control as the office's would keep it: its items, which are selected, and
// the selections it was asked for.
struct ListBoxState
{
    std::vector<std::u16string> aItems;
    std::vector<bool> aSelected;
    std::vector<std::string> aSelections; // "pos:true" per selectItemPos
};

CComVariant shortList(const std::vector<SHORT>& rValues)
{
    CComVariant aList;
    SAFEARRAY* psa = SafeArrayCreateVector(VT_I2, 0, static_cast<ULONG>(rValues.size()));
    for (LONG i = 0; i < static_cast<LONG>(rValues.size()); ++i)
    {
        SHORT n = rValues[std::size_t(i)];
        SafeArrayPutElement(psa, &i, &n);
    }
    aList.vt = VT_ARRAY | VT_I2;
    aList.parray = psa;
    return aList;
}

CComPtr<IDispatch> sizeBag(LONG nWidth, LONG nHeight)
{
    CComPtr<comlayer::DynamicDispatch> x = comlayer::makeDynamicDispatch();
    x->AddValue(u"Width", CComVariant(nWidth));
    x->AddValue(u"Height", CComVariant(nHeight));
    return CComPtr<IDispatch>(x.p());
}

CComPtr<IDispatch> listBoxControl(const std::shared_ptr<ListBoxState>& p, LONG nPreferredHeight)
{
    CComPtr<comlayer::DynamicDispatch> x = comlayer::makeDynamicDispatch();
    auto shortAt = [](const comlayer::Arguments& rArgs, UINT i)
    {
        LONG n = -99;
        rArgs.getLong(i, &n);
        return n;
    };
    x->AddMethod(u"getItemCount", [p](const comlayer::Arguments&, VARIANT* pResult)
                 { return CComVariant(SHORT(p->aItems.size())).Detach(pResult); });
    x->AddMethod(u"removeItems",
                 [p, shortAt](const comlayer::Arguments& rArgs, VARIANT*)
                 {
                     const LONG nPos = shortAt(rArgs, 0);
                     const LONG nCount = shortAt(rArgs, 1);
                     if (nPos < 0 || nCount < 0 || std::size_t(nPos + nCount) > p->aItems.size())
                         return E_INVALIDARG;
                     p->aItems.erase(p->aItems.begin() + nPos, p->aItems.begin() + nPos + nCount);
                     p->aSelected.assign(p->aItems.size(), false);
                     return S_OK;
                 });
    x->AddMethod(u"addItem",
                 [p, shortAt](const comlayer::Arguments& rArgs, VARIANT*)
                 {
                     CComBSTR aText;
                     const LONG nPos = shortAt(rArgs, 1);
                     if (FAILED(rArgs.getBstr(0, &aText)) || nPos < 0 ||
                         std::size_t(nPos) > p->aItems.size())
                         return E_INVALIDARG;
                     p->aItems.insert(p->aItems.begin() + nPos, aText.str());
                     p->aSelected.insert(p->aSelected.begin() + nPos, false);
                     return S_OK;
                 });
    x->AddMethod(u"selectItemPos",
                 [p, shortAt](const comlayer::Arguments& rArgs, VARIANT*)
                 {
                     const LONG nPos = shortAt(rArgs, 0);
                     bool bSelect = false;
                     rArgs.getBool(1, &bSelect);
                     p->aSelections.push_back(std::to_string(nPos) +
                                              (bSelect ? ":true" : ":false"));
                     if (nPos >= 0 && std::size_t(nPos) < p->aSelected.size())
                         p->aSelected[std::size_t(nPos)] = bSelect;
                     return S_OK; // a position outside the list selects nothing
                 });
    x->AddMethod(u"getSelectedItem",
                 [p](const comlayer::Arguments&, VARIANT* pResult)
                 {
                     for (std::size_t i = 0; i < p->aItems.size(); ++i)
                         if (p->aSelected[i])
                             return CComVariant(p->aItems[i]).Detach(pResult);
                     return CComVariant(u"").Detach(pResult);
                 });
    x->AddMethod(u"getItem",
                 [p, shortAt](const comlayer::Arguments& rArgs, VARIANT* pResult)
                 {
                     const LONG nPos = shortAt(rArgs, 0);
                     if (nPos < 0 || std::size_t(nPos) >= p->aItems.size())
                         return DISP_E_EXCEPTION;
                     return CComVariant(p->aItems[std::size_t(nPos)]).Detach(pResult);
                 });
    x->AddMethod(u"getSelectedItemsPos",
                 [p](const comlayer::Arguments&, VARIANT* pResult)
                 {
                     std::vector<SHORT> aPositions;
                     for (std::size_t i = 0; i < p->aSelected.size(); ++i)
                         if (p->aSelected[i])
                             aPositions.push_back(SHORT(i));
                     return shortList(aPositions).Detach(pResult);
                 });
    x->AddMethod(u"getSelectedItems",
                 [p](const comlayer::Arguments&, VARIANT* pResult)
                 {
                     std::vector<std::u16string> aTexts;
                     for (std::size_t i = 0; i < p->aSelected.size(); ++i)
                         if (p->aSelected[i])
                             aTexts.push_back(p->aItems[i]);
                     std::vector<const char16_t*> aPointers;
                     for (const auto& r : aTexts)
                         aPointers.push_back(r.c_str());
                     return nameList(aPointers).Detach(pResult);
                 });
    x->AddMethod(u"getPreferredSize",
                 [nPreferredHeight](const comlayer::Arguments&, VARIANT* pResult)
                 { return CComVariant(sizeBag(100, nPreferredHeight).p()).Detach(pResult); });
    return CComPtr<IDispatch>(x.p());
}

// A shape on the draw page: its size, as "setSize" left it.
CComPtr<IDispatch> controlShape(const std::shared_ptr<std::pair<LONG, LONG>>& pSize)
{
    CComPtr<comlayer::DynamicDispatch> x = comlayer::makeDynamicDispatch();
    x->AddMethod(u"getSize", [pSize](const comlayer::Arguments&, VARIANT* pResult)
                 { return CComVariant(sizeBag(pSize->first, pSize->second).p()).Detach(pResult); });
    x->AddMethod(u"setSize",
                 [pSize](const comlayer::Arguments& rArgs, VARIANT*)
                 {
                     CComPtr<IDispatch> xSize;
                     HRESULT hr = rArgs.getDispatch(0, &xSize);
                     if (FAILED(hr) || !xSize)
                         return E_INVALIDARG;
                     CComVariant aWidth = kvroffice::GetPropertyAsVariant(xSize, u"Width");
                     CComVariant aHeight = kvroffice::GetPropertyAsVariant(xSize, u"Height");
                     aWidth.ChangeType(VT_I4);
                     aHeight.ChangeType(VT_I4);
                     *pSize = {aWidth.lVal, aHeight.lVal};
                     return S_OK;
                 });
    return CComPtr<IDispatch>(x.p());
}

// The form control members against form controls as the office's form collection hands them
// to the control: models by name (three option buttons share one), their view controls through
// the document's controller, the text fields' shapes. This office's text documents carry no
// form controls, so the models, controls and shapes here are the office's objects' stand-ins.
TEST_F(TextControlTest, FormControlsAreFilledSetReadAndGrownByName)
{
    CComPtr<IDispatch> xManager;
    ASSERT_EQ(S_OK, m_pServer->CreateServiceManager(&xManager));
    comlayer::ModuleLock aLock;
    CComPtr<kvroffice::KVROffice> xControl(new kvroffice::KVROffice(&aLock));
    IDispatch* pControl = xControl;
    const CComVariant aOther(LONG(kvroffice::wdOtherOpenSituation));
    const CComVariant aDone(LONG(kvroffice::wdSuccess));
    const CComVariant aBad(LONG(kvroffice::wdArgumentError));
    const CComVariant aUnknown(LONG(kvroffice::wdNotExist));
    auto name = [](const char16_t* p) { return CComVariant(p); };
    CComVariant aNullName;
    aNullName.vt = VT_BSTR;
    aNullName.bstrVal = nullptr;
    // No document: nothing is looked at.
    checkCases(
        pControl,
        {{u"SetTextBox", DISPATCH_METHOD, {name(u"Edit_1"), name(u"x")}, S_OK, aOther},
         {u"GetListBoxValue", DISPATCH_METHOD, {name(u"List1")}, S_OK, name(u"")},
         {u"GetCheckBoxValue", DISPATCH_METHOD, {name(u"Check1")}, S_OK, CComVariant(LONG(0))},
         {u"TextWrapEditCtrl", DISPATCH_METHOD, {name(u"Edit_1")}, S_OK, aOther}});

    auto model = [](std::vector<std::pair<const char16_t*, CComVariant>> aValues)
    {
        CComPtr<comlayer::DynamicDispatch> x = comlayer::makeDynamicDispatch();
        for (const auto& [pName, rValue] : aValues)
            x->AddValue(pName, rValue);
        return CComPtr<IDispatch>(x.p());
    };
    auto pList = std::make_shared<ListBoxState>();
    pList->aItems = {u"a", u"b", u"c"};
    pList->aSelected = {false, true, false};
    auto pEditSize = std::make_shared<std::pair<LONG, LONG>>(4000, 800);
    auto pRichSize = std::make_shared<std::pair<LONG, LONG>>(4000, 800);
    auto pEditState = std::make_shared<ListBoxState>();
    CComPtr<IDispatch> xList = model({{u"Name", name(u"List1")}});
    CComPtr<IDispatch> xEdit = model({{u"Text", name(u"")},
                                      {u"RichText", CComVariant(false)},
                                      {u"ReadOnly", CComVariant(LONG(0))}});
    CComPtr<IDispatch> xRich = model({{u"Text", name(u"")}, {u"RichText", CComVariant(true)}});
    CComPtr<IDispatch> xCheck =
        model({{u"State", CComVariant(SHORT(1))}, {u"Enabled", CComVariant(LONG(1))}});
    CComPtr<IDispatch> xDate =
        model({{u"Date", CComVariant(LONG(20240131))}, {u"Time", CComVariant(LONG(0))}});
    std::vector<CComPtr<IDispatch>> aButtons;
    for (const char16_t* pLabel : {u"x", u"y", u"z"})
        aButtons.push_back(model({{u"Label", name(pLabel)},
                                  {u"State", CComVariant(SHORT(0))},
                                  {u"Enabled", CComVariant(LONG(1))}}));
    std::map<IDispatch*, CComPtr<IDispatch>> aViews = {{xList, listBoxControl(pList, 0)},
                                                       {xEdit, listBoxControl(pEditState, 45)},
                                                       {xRich, listBoxControl(pEditState, 1234)}};
    CComPtr<comlayer::DynamicDispatch> xController = comlayer::makeDynamicDispatch();
    xController->AddMethod(u"getControl",
                           [&aViews](const comlayer::Arguments& rArgs, VARIANT* pResult)
                           {
                               CComPtr<IDispatch> xModel;
                               rArgs.getDispatch(0, &xModel);
                               auto it = aViews.find(xModel.p());
                               if (it == aViews.end())
                                   return DISP_E_EXCEPTION; // a model of no control here
                               return CComVariant(it->second.p()).Detach(pResult);
                           });
    xControl->m_xServiceManager = xManager;
    xControl->m_xOfficeFrame = CComPtr<IDispatch>(comlayer::makeDynamicDispatch().p());
    xControl->m_xCurrentController = CComPtr<IDispatch>(xController.p());
    auto& rMap = xControl->m_aFormControlMap;
    rMap.insert({u"List1", xList});
    rMap.insert({u"Edit_1", xEdit});
    rMap.insert({u"Rich", xRich});
    rMap.insert({u"NoShape", xRich});
    rMap.insert({u"Check1", xCheck});
    rMap.insert({u"Date1", xDate});
    for (const auto& x : aButtons)
        rMap.insert({u"Opt", x});
    xControl->m_aShapeMap[u"Edit_1"] = controlShape(pEditSize);
    xControl->m_aShapeMap[u"Rich"] = controlShape(pRichSize);

    // List boxes.
    checkCases(pControl,
               {
                   {u"GetListBoxValue", DISPATCH_METHOD, {name(u"List1")}, S_OK, name(u"b")},
                   {u"GetListBoxSelectCount",
                    DISPATCH_METHOD,
                    {name(u"List1")},
                    S_OK,
                    CComVariant(LONG(1))},
                   {u"SetListBox", DISPATCH_METHOD, {name(u"List1")}, S_OK, aBad},
                   {u"SetListBox",
                    DISPATCH_METHOD,
                    {name(u"List1"), nameList({u"one", u"two", u"three"}), CComVariant(SHORT(3))},
                    S_OK,
                    aDone},
                   {u"GetListBoxValue", DISPATCH_METHOD, {name(u"List1")}, S_OK, name(u"one")},
                   {u"GetListBoxValueByPos",
                    DISPATCH_METHOD,
                    {name(u"List1"), CComVariant(SHORT(2))},
                    S_OK,
                    name(u"three")},
                   {u"GetListBoxValueByPos",
                    DISPATCH_METHOD,
                    {name(u"List1"), CComVariant(SHORT(3))},
                    S_OK,
                    name(u"")},
                   {u"SetListBoxSelectedItem",
                    DISPATCH_METHOD,
                    {name(u"List1"), CComVariant(SHORT(3))},
                    S_OK,
                    aDone},
                   {u"GetListBoxValue", DISPATCH_METHOD, {name(u"List1")}, S_OK, name(u"three")},
                   {u"SetListBoxSelectedItem",
                    DISPATCH_METHOD,
                    {name(u"List1"), CComVariant(SHORT(4))},
                    S_OK,
                    aBad},
                   {u"SetListBoxSelectedItem",
                    DISPATCH_METHOD,
                    {name(u"List1"), CComVariant(SHORT(-1))},
                    S_OK,
                    aBad},
                   {u"SetListBoxSelectedItem",
                    DISPATCH_METHOD,
                    {name(u"Nope"), CComVariant(SHORT(1))},
                    S_OK,
                    aUnknown},
                   {u"SetListBox",
                    DISPATCH_METHOD,
                    {name(u"Nope"), nameList({u"one"}), CComVariant(SHORT(1))},
                    S_OK,
                    aUnknown},
                   {u"SetListBox",
                    DISPATCH_METHOD,
                    {name(u"List1"), nameList({u"one"}), CComVariant(SHORT(2))},
                    DISP_E_BADINDEX,
                    {}},
                   {u"GetListBoxValue", DISPATCH_METHOD, {name(u"Nope")}, S_OK, name(u"")},
               });
    EXPECT_EQ((std::vector<std::u16string>{u"one", u"two", u"three"}), pList->aItems);
    EXPECT_EQ((std::vector<std::string>{"0:true", "0:false", "1:false", "2:false", "2:true"}),
              pList->aSelections);
    // Two selected, one slot asked for: one text written, both counted.
    pList->aSelected = {true, false, true};
    BSTR aSlots[2] = {SysAllocString(u"old0"), SysAllocString(u"old1")};
    SAFEARRAY* psa = SafeArrayCreateVector(VT_BSTR, 0, 2);
    for (LONG i = 0; i < 2; ++i)
        SafeArrayPutElement(psa, &i, aSlots[i]);
    VARIANT aByRef;
    aByRef.vt = VT_BYREF | VT_ARRAY | VT_BSTR;
    aByRef.pparray = &psa;
    CComVariant aCount;
    EXPECT_EQ(S_OK,
              callMember(pControl, u"GetListBoxValues", DISPATCH_METHOD,
                         {name(u"List1"), CComVariant(aByRef), CComVariant(SHORT(1))}, &aCount));
    EXPECT_EQ(2, aCount.lVal);
    std::vector<std::u16string> aWritten;
    {
        CComVariant aArray;
        aArray.vt = VT_ARRAY | VT_BSTR;
        aArray.parray = psa;
        kvroffice::NamesOfArray(aArray, &aWritten);
        aArray.vt = VT_EMPTY; // the array stays the test's
    }
    EXPECT_EQ((std::vector<std::u16string>{u"one", u"old1"}), aWritten);
    SafeArrayDestroy(psa);
    for (BSTR b : aSlots)
        SysFreeString(b);
    // The first and last selected positions into the caller's slots; none selected: a failure.
    SHORT nFirst = 9;
    SHORT nLast = 9;
    VARIANT aFirst;
    aFirst.vt = VT_BYREF | VT_I2;
    aFirst.piVal = &nFirst;
    VARIANT aLast = aFirst;
    aLast.piVal = &nLast;
    EXPECT_EQ(S_OK, callMember(pControl, u"GetListBoxSelectedItemsPos", DISPATCH_METHOD,
                               {name(u"List1"), CComVariant(aFirst), CComVariant(aLast)}));
    EXPECT_EQ(std::make_pair(SHORT(0), SHORT(2)), std::make_pair(nFirst, nLast));
    EXPECT_EQ(S_OK, callMember(pControl, u"SetListBox", DISPATCH_METHOD,
                               {name(u"List1"), nameList({u"p"}), CComVariant(SHORT(0))}));
    EXPECT_TRUE(pList->aItems.empty()) << "a count of 0 empties the list";
    EXPECT_EQ("0:true", pList->aSelections.back()) << "and still asks for the first item";
    EXPECT_EQ(DISP_E_BADINDEX,
              callMember(pControl, u"GetListBoxSelectedItemsPos", DISPATCH_METHOD,
                         {name(u"List1"), CComVariant(aFirst), CComVariant(aLast)}));
    EXPECT_EQ(std::make_pair(SHORT(-1), SHORT(-1)), std::make_pair(nFirst, nLast));

    // Option groups, fields, frames.
    checkCases(
        pControl,
        {
            {u"SetOptionalBox",
             DISPATCH_METHOD,
             {name(u"Opt"), name(u"y"), CComVariant(LONG(1))},
             S_OK,
             aDone},
            {u"GetOptionalBox", DISPATCH_METHOD, {name(u"Opt")}, S_OK, name(u"y")},
            {u"SetOptionalBox",
             DISPATCH_METHOD,
             {name(u"Opt"), name(u"y"), CComVariant(LONG(0))},
             S_OK,
             aDone},
            {u"GetOptionalBox", DISPATCH_METHOD, {name(u"Opt")}, S_OK, name(u"x")},
            {u"SetOptionalBox",
             DISPATCH_METHOD,
             {name(u"Opt"), name(u"w"), CComVariant(LONG(1))},
             S_OK,
             aDone},
            {u"GetOptionalBox", DISPATCH_METHOD, {name(u"Opt")}, S_OK, name(u"")},
            {u"SetOptionalBox", DISPATCH_METHOD, {name(u"Nope"), name(u"w")}, S_OK, aUnknown},
            {u"SetOptionalBoxEnable",
             DISPATCH_METHOD,
             {name(u"Opt"), CComVariant(LONG(0))},
             S_OK,
             aDone},
            {u"SetTextBox", DISPATCH_METHOD, {name(u"Edit_1"), name(u"hello")}, S_OK, aOther},
            {u"GetTextBoxValue", DISPATCH_METHOD, {name(u"Edit_1")}, S_OK, name(u"hello")},
            {u"SetTextBox", DISPATCH_METHOD, {name(u"Nope"), name(u"x")}, S_OK, aUnknown},
            {u"GetTextBoxValue", DISPATCH_METHOD, {name(u"Nope")}, S_OK, name(u"")},
            {u"GetCheckBoxValue", DISPATCH_METHOD, {name(u"Check1")}, S_OK, CComVariant(LONG(1))},
            // Written as a 32-bit number, which the reader does not take (the office's own
            // model would keep its 16-bit type).
            {u"SetCheckBox", DISPATCH_METHOD, {name(u"Check1"), CComVariant(LONG(1))}, S_OK, aDone},
            {u"GetCheckBoxValue", DISPATCH_METHOD, {name(u"Check1")}, S_OK, CComVariant(LONG(0))},
            {u"SetCheckBoxEnable",
             DISPATCH_METHOD,
             {name(u"Check1"), CComVariant(LONG(0))},
             S_OK,
             aDone},
            {u"GetDateControl",
             DISPATCH_METHOD,
             {name(u"Date1")},
             S_OK,
             CComVariant(LONG(20240131))},
            {u"SetDateControl",
             DISPATCH_METHOD,
             {name(u"Date1"), CComVariant(LONG(20250704))},
             S_OK,
             aDone},
            {u"GetDateControl",
             DISPATCH_METHOD,
             {name(u"Date1")},
             S_OK,
             CComVariant(LONG(20250704))},
            {u"SetTimeControl",
             DISPATCH_METHOD,
             {name(u"Date1"), CComVariant(LONG(12300000))},
             S_OK,
             aDone},
            {u"GetTimeControlValue",
             DISPATCH_METHOD,
             {name(u"Date1")},
             S_OK,
             CComVariant(LONG(12300000))},
            {u"SetControlReadOnly",
             DISPATCH_METHOD,
             {name(u"Edit_1"), CComVariant(LONG(1))},
             S_OK,
             aDone},
            {u"TextWrapEditCtrl", DISPATCH_METHOD, {name(u"Edit_1")}, S_OK, aDone},
            {u"TextWrapEditCtrl", DISPATCH_METHOD, {name(u"Rich")}, S_OK, aDone},
            {u"TextWrapEditCtrl", DISPATCH_METHOD, {name(u"NoShape")}, S_OK, aOther},
            {u"TextWrapEditCtrl", DISPATCH_METHOD, {name(u"Nope")}, S_OK, aUnknown},
            {u"SetCheckBox",
             DISPATCH_METHOD,
             {name(u"Check1"), name(u"on")},
             DISP_E_TYPEMISMATCH,
             {}},
            {u"GetTextBoxValue", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL, {}},
            {u"SetOptionalBox", DISPATCH_METHOD, {name(u"Opt")}, DISP_E_PARAMNOTOPTIONAL, {}},
            // A null name is the empty one, which names nothing.
            {u"SetTextBox", DISPATCH_METHOD, {aNullName, name(u"x")}, S_OK, aUnknown},
            {u"GetTextBoxValue", DISPATCH_METHOD, {aNullName}, S_OK, name(u"")},
            {u"SetListBox",
             DISPATCH_METHOD,
             {name(u"List1"), CComVariant(LONG(3)), CComVariant(SHORT(1))},
             DISP_E_TYPEMISMATCH,
             {}},
            {u"GetListBoxValues",
             DISPATCH_METHOD,
             {name(u"List1"), nameList({u"slot"}), CComVariant(SHORT(1))},
             DISP_E_TYPEMISMATCH,
             {}},
            {u"GetListBoxSelectedItemsPos",
             DISPATCH_METHOD,
             {name(u"List1"), CComVariant(SHORT(0)), CComVariant(SHORT(0))},
             DISP_E_TYPEMISMATCH,
             {}},
        });
    auto value = [](IDispatch* p, const char16_t* pName)
    {
        CComVariant a = kvroffice::GetPropertyAsVariant(p, pName);
        a.ChangeType(VT_I4);
        return a.lVal;
    };
    EXPECT_EQ((std::vector<LONG>{0, 0, 0}),
              (std::vector<LONG>{value(aButtons[0], u"State"), value(aButtons[1], u"State"),
                                 value(aButtons[2], u"State")}))
        << "a label of no button clears them all";
    EXPECT_EQ((std::vector<LONG>{0, 0, 0}),
              (std::vector<LONG>{value(aButtons[0], u"Enabled"), value(aButtons[1], u"Enabled"),
                                 value(aButtons[2], u"Enabled")}));
    EXPECT_EQ(0, value(xCheck, u"Enabled"));
    EXPECT_EQ(1, value(xEdit, u"ReadOnly"));
    // A plain field wanting 45 grows to (45 / 20) * 500 + 500; a rich one to what it wants.
    EXPECT_EQ(std::make_pair(LONG(4000), LONG(1500)), *pEditSize);
    EXPECT_EQ(std::make_pair(LONG(4000), LONG(1234)), *pRichSize);
    *pEditSize = {4000, 2000};
    EXPECT_EQ(kvroffice::wdSuccess, wdResult(pControl, u"TextWrapEditCtrl", {name(u"Edit_1")}));
    EXPECT_EQ(std::make_pair(LONG(4000), LONG(2000)), *pEditSize) << "a frame never shrinks";
    xControl->m_aFormControlMap.clear();
    xControl->m_aShapeMap.clear();
}

// Pictures from files python3-pil wrote: 40 by 30 pixels at 96 dpi, 1058 by 794 hundredths of a
// millimetre at their natural size.
TEST_F(TextControlTest, AddImagePutsAPictureInPlaceOfAFieldOrAtTheSelection)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    const std::string aPng = m_aDir.file("logo.png");
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                "import sys\nfrom PIL import Image\n"
                                "Image.new('RGB', (40, 30), (0, 160, 0)).save(sys.argv[1])",
                                aPng},
                               &aOut))
        << "python3-pil is needed: " << aOut;
    {
        std::ofstream aText(m_aDir.file("notes.png"));
        aText << "no picture";
    }
    const CComVariant aPath(u16(aPng).c_str());
    const CComVariant aNoField(u"");
    const CComVariant aOther(LONG(kvroffice::wdOtherOpenSituation));
    const CComVariant aDone(LONG(kvroffice::wdSuccess));
    const CComVariant aNoFile(LONG(kvroffice::wdFileNotExist));
    CComVariant aNull;
    aNull.vt = VT_BSTR;
    aNull.bstrVal = nullptr;
    // No document: nothing is written.
    checkCases(m_xControl, {
                               {u"AddImage", DISPATCH_METHOD, {aPath, aNoField}, S_OK, {}},
                               {u"AddImage", DISPATCH_METHOD, {aPath}, DISP_E_PARAMNOTOPTIONAL, {}},
                           });
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    ASSERT_EQ(S_OK,
              callMember(m_xControl, u"Text", DISPATCH_PROPERTYPUT, {CComVariant(u"Logo:  end")}));
    select(6, 6);
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"insertOaField", {CComVariant(u"logo")}));
    select(0, 4);
    checkCases(
        m_xControl,
        {
            // Both sizes left out: 100 by 100, at the start of the selection.
            {u"AddImage", DISPATCH_METHOD, {aPath, aNoField}, S_OK, aDone},
            // A zero side: the natural size, over the field's markers and text.
            {u"AddImage",
             DISPATCH_METHOD,
             {aPath, CComVariant(u"logo"), CComVariant(LONG(0)), CComVariant(LONG(0))},
             S_OK,
             aDone},
            // The field is gone with it.
            {u"AddImage", DISPATCH_METHOD, {aPath, CComVariant(u"logo")}, S_OK, aOther},
            {u"AddImage", DISPATCH_METHOD, {aPath, CComVariant(u"nosuch")}, S_OK, aOther},
            // Files that hold no picture, and addresses the office does not read pictures from.
            {u"AddImage",
             DISPATCH_METHOD,
             {CComVariant(u16(m_aDir.file("missing.png")).c_str()), aNoField},
             S_OK,
             aNoFile},
            {u"AddImage",
             DISPATCH_METHOD,
             {CComVariant(u16(m_aDir.file("notes.png")).c_str()), aNoField},
             S_OK,
             aNoFile},
            {u"AddImage",
             DISPATCH_METHOD,
             {CComVariant(u"http://127.0.0.1:9/logo.png"), aNoField},
             S_OK,
             aNoFile},
            {u"AddImage", DISPATCH_METHOD, {aNull, aNoField}, S_OK, aNoFile},
            // A size the shape refuses.
            {u"AddImage",
             DISPATCH_METHOD,
             {aPath, aNoField, CComVariant(LONG(-5)), CComVariant(LONG(10))},
             S_OK,
             aOther},
            // Wrong types.
            {u"AddImage",
             DISPATCH_METHOD,
             {CComVariant(LONG(1)), aNoField},
             DISP_E_TYPEMISMATCH,
             {}},
            {u"AddImage",
             DISPATCH_METHOD,
             {aPath, aNoField, CComVariant(u"wide")},
             DISP_E_TYPEMISMATCH,
             {}},
        });
    EXPECT_EQ(u"Logo:  end", document()->getText()->getString());
    const std::string aFile = m_aDir.file("pictures.odt");
    ASSERT_EQ(kvroffice::wdSuccess,
              wdResult(m_xControl, u"saveAs", {CComVariant(fileUrl(aFile).c_str())}));
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c", R"(
import sys
from odf.opendocument import load
from odf import draw
doc = load(sys.argv[1])
for f in doc.getElementsByType(draw.Frame):
    href = f.getElementsByType(draw.Image)[0].getAttribute('href')
    same = doc.Pictures[href][1] == open(sys.argv[2], 'rb').read()
    print(f.getAttribute('name'), f.getAttribute('width'), f.getAttribute('height'), href,
          doc.Pictures[href][2], 'same' if same else 'different')
)",
                                aFile, aPng},
                               &aOut))
        << "python3-odf is needed: " << aOut;
    EXPECT_EQ("Image1 1.00mm 1.00mm Pictures/1.png image/png same\n"
              "Image2 10.58mm 7.94mm Pictures/2.png image/png same\n",
              aOut);
    ASSERT_EQ(0, quortest::run({"pandoc", "-f", "odt", "-t", "plain", aFile}, &aOut)) << aOut;
    EXPECT_EQ("[]Logo: [] end\n", aOut);
}

// A picture python3-odf put into a document stays in it when the control saves it.
TEST_F(TextControlTest, PicturesOfAnOpenedDocumentAreSavedWithIt)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    const std::string aPng = m_aDir.file("mark.png");
    const std::string aFile = m_aDir.file("odfpy.odt");
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c", R"(
import sys
from PIL import Image
from odf.opendocument import OpenDocumentText
from odf.text import P
from odf.draw import Frame, Image as Picture
Image.new('RGB', (8, 8), (200, 0, 0)).save(sys.argv[2])
doc = OpenDocumentText()
p = P(text='Mark ')
frame = Frame(name='Mark', width='1cm', height='1cm', anchortype='paragraph')
frame.addElement(Picture(href=doc.addPicture(sys.argv[2])))
p.addElement(frame)
doc.text.addElement(p)
doc.save(sys.argv[1])
)",
                                aFile, aPng},
                               &aOut))
        << "python3-odf and python3-pil are needed: " << aOut;
    ASSERT_EQ(kvroffice::wdSuccess,
              wdResult(m_xControl, u"Open", {CComVariant(u16(aFile)), CComVariant(LONG(0))}));
    ASSERT_EQ(S_OK, callMember(m_xControl, u"Text", DISPATCH_PROPERTYPUT, {CComVariant(u"!")}));
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"save", {}));
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c", R"(
import sys
from odf.opendocument import load
from odf import draw, teletype
doc = load(sys.argv[1])
for f in doc.getElementsByType(draw.Frame):
    href = f.getElementsByType(draw.Image)[0].getAttribute('href')
    same = doc.Pictures[href][1] == open(sys.argv[2], 'rb').read()
    print(f.getAttribute('name'), f.getAttribute('width'), f.getAttribute('height'),
          'same' if same else 'different', '|', teletype.extractText(f.parentNode))
)",
                                aFile, aPng},
                               &aOut))
        << aOut;
    EXPECT_EQ("Mark 10.00mm 10.00mm same | !Mark \n", aOut);
}

} // namespace

// Form controls of a document python3-odf wrote: opening it collects them (the second Edit_1
// becomes Edit_2), the members read and change them through the document's models and view,
// and what is saved python3-odf and pandoc read.
TEST_F(TextControlTest, FormControlsOfAnOpenedDocumentAreReadChangedAndSaved)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    auto name = [](const char16_t* p) { return CComVariant(p); };
    auto number = [](LONG n) { return CComVariant(n); };
    const CComVariant aOther = number(kvroffice::wdOtherOpenSituation);
    const CComVariant aDone = number(kvroffice::wdSuccess);
    const CComVariant aBad = number(kvroffice::wdArgumentError);
    const CComVariant aUnknown = number(kvroffice::wdNotExist);
    // No document: nothing is looked at.
    checkCases(m_xControl,
               {{u"GetTextBoxValue", DISPATCH_METHOD, {name(u"Edit_1")}, S_OK, name(u"")},
                {u"SetCheckBox", DISPATCH_METHOD, {name(u"Check1"), number(1)}, S_OK, aOther}});

    const std::string aFile = m_aDir.file("forms.odt");
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_FORMS, "write", aFile}, &aOut))
        << "python3-odf is needed: " << aOut;
    auto& rCalls = m_pServer->Record().aServiceCalls;
    rCalls.clear();
    ASSERT_EQ(kvroffice::wdSuccess,
              wdResult(m_xControl, u"Open", {CComVariant(u16(aFile)), CComVariant(LONG(0))}));
    // The view prepared, then controls found: the container type says so.
    std::vector<std::u16string> aTypes;
    std::copy_if(rCalls.begin(), rCalls.end(), std::back_inserter(aTypes),
                 [](const std::u16string& r) { return r.starts_with(u"Fileconvertprivate."); });
    EXPECT_EQ((std::vector<std::u16string>{u"Fileconvertprivate.SetContainerType 2",
                                           u"Fileconvertprivate.SetContainerType 4"}),
              aTypes);
    checkCases(
        m_xControl,
        {
            {u"GetTextBoxValue", DISPATCH_METHOD, {name(u"Edit_1")}, S_OK, name(u"typed")},
            {u"GetTextBoxValue", DISPATCH_METHOD, {name(u"Edit_2")}, S_OK, name(u"second")},
            {u"GetTextBoxValue", DISPATCH_METHOD, {name(u"Nope")}, S_OK, name(u"")},
            {u"GetListBoxValue", DISPATCH_METHOD, {name(u"List1")}, S_OK, name(u"b")},
            {u"GetListBoxSelectCount", DISPATCH_METHOD, {name(u"List1")}, S_OK, number(1)},
            {u"GetListBoxValueByPos",
             DISPATCH_METHOD,
             {name(u"List1"), CComVariant(SHORT(2))},
             S_OK,
             name(u"c")},
            {u"GetListBoxValueByPos",
             DISPATCH_METHOD,
             {name(u"List1"), CComVariant(SHORT(7))},
             S_OK,
             name(u"")},
            {u"GetCheckBoxValue", DISPATCH_METHOD, {name(u"Check1")}, S_OK, number(1)},
            {u"GetOptionalBox", DISPATCH_METHOD, {name(u"Opt")}, S_OK, name(u"y")},
            {u"GetDateControl", DISPATCH_METHOD, {name(u"Date1")}, S_OK, number(20240131)},
            {u"GetTimeControlValue", DISPATCH_METHOD, {name(u"Time1")}, S_OK, number(10301500)},
            // Changes.
            {u"SetDateControl", DISPATCH_METHOD, {name(u"Date1"), number(20251224)}, S_OK, aDone},
            {u"SetTimeControl", DISPATCH_METHOD, {name(u"Time1"), number(8000000)}, S_OK, aDone},
            // A date the field cannot show is not written; the member reports no failure.
            {u"SetDateControl", DISPATCH_METHOD, {name(u"Date1"), number(20251345)}, S_OK, aDone},
            {u"GetDateControl", DISPATCH_METHOD, {name(u"Date1")}, S_OK, number(20251224)},
            {u"SetTextBox", DISPATCH_METHOD, {name(u"Nope"), name(u"x")}, S_OK, aUnknown},
            {u"SetTextBox", DISPATCH_METHOD, {name(u"Edit_1"), name(u"changed")}, S_OK, aOther},
            {u"SetCheckBox", DISPATCH_METHOD, {name(u"Check1"), number(0)}, S_OK, aDone},
            {u"SetCheckBoxEnable", DISPATCH_METHOD, {name(u"Check1"), number(0)}, S_OK, aDone},
            {u"SetListBox",
             DISPATCH_METHOD,
             {name(u"List1"), nameList({u"p", u"q", u"r"}), CComVariant(SHORT(3))},
             S_OK,
             aDone},
            {u"GetListBoxValue", DISPATCH_METHOD, {name(u"List1")}, S_OK, name(u"p")},
            {u"SetListBoxSelectedItem",
             DISPATCH_METHOD,
             {name(u"List1"), CComVariant(SHORT(3))},
             S_OK,
             aDone},
            {u"SetListBoxSelectedItem",
             DISPATCH_METHOD,
             {name(u"List1"), CComVariant(SHORT(4))},
             S_OK,
             aBad},
            {u"GetListBoxValue", DISPATCH_METHOD, {name(u"List1")}, S_OK, name(u"r")},
            {u"SetOptionalBox",
             DISPATCH_METHOD,
             {name(u"Opt"), name(u"x"), number(1)},
             S_OK,
             aDone},
            {u"GetOptionalBox", DISPATCH_METHOD, {name(u"Opt")}, S_OK, name(u"x")},
            {u"SetControlReadOnly", DISPATCH_METHOD, {name(u"Edit_2"), number(1)}, S_OK, aDone},
            {u"GetTextBoxValue", DISPATCH_METHOD, {name(u"Edit_1")}, S_OK, name(u"changed")},
            {u"GetCheckBoxValue", DISPATCH_METHOD, {name(u"Check1")}, S_OK, number(0)},
            // Wrong types and missing names.
            {u"GetTextBoxValue", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL, {}},
            {u"SetCheckBox",
             DISPATCH_METHOD,
             {CComVariant(static_cast<IDispatch*>(nullptr)), number(1)},
             DISP_E_TYPEMISMATCH,
             {}},
        });

    const std::string aSaved = m_aDir.file("forms-saved.odt");
    ASSERT_EQ(kvroffice::wdSuccess,
              wdResult(m_xControl, u"saveAs", {CComVariant(fileUrl(aSaved))}));
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_FORMS, "dump", aSaved}, &aOut))
        << "python3-odf is needed: " << aOut;
    EXPECT_EQ("form Standard\n"
              "text Edit_1 currentvalue=changed\n"
              "listbox List1 items=p,q,*r\n"
              "checkbox Check1 label=Agree currentstate=unchecked disabled=true\n"
              "radio Opt label=x currentselected=true\n"
              "radio Opt label=y currentselected=false\n"
              "text Edit_2 currentvalue=second readonly=true\n"
              "date Date1 currentvalue=2025-12-24\n"
              "time Time1 currentvalue=08:00:00\n"
              "shapes 8\n",
              aOut);
    ASSERT_EQ(0, quortest::run({"pandoc", "-f", "odt", "-t", "plain", aSaved}, &aOut))
        << "pandoc is needed: " << aOut;
    EXPECT_EQ("Form text\n", aOut);

    // A new document has no form: the maps are empty and the container type stays.
    rCalls.clear();
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    EXPECT_EQ(std::find(rCalls.begin(), rCalls.end(), u"Fileconvertprivate.SetContainerType 4"),
              rCalls.end());
    checkCases(m_xControl,
               {{u"GetTextBoxValue", DISPATCH_METHOD, {name(u"Edit_1")}, S_OK, name(u"")},
                {u"SetTextBox", DISPATCH_METHOD, {name(u"Edit_1"), name(u"x")}, S_OK, aUnknown}});
}

// A text field of a document python3-odf wrote grows to its text wrapped at the shape's width,
// and each change the members made is a step the control's Undo takes back.
TEST_F(TextControlTest, TextWrapEditCtrlGrowsARealFieldAndTheChangesAreUndoSteps)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    auto name = [](const char16_t* p) { return CComVariant(p); };
    const CComVariant aOther(LONG(kvroffice::wdOtherOpenSituation));
    const CComVariant aDone(LONG(kvroffice::wdSuccess));
    const std::string aFile = m_aDir.file("wrap.odt");
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_FORMS, "write", aFile}, &aOut))
        << "python3-odf is needed: " << aOut;
    ASSERT_EQ(kvroffice::wdSuccess,
              wdResult(m_xControl, u"Open", {CComVariant(u16(aFile)), CComVariant(LONG(0))}));
    const char* HEIGHTS = "import sys\n"
                          "from odf.opendocument import load\n"
                          "from odf import draw\n"
                          "for c in load(sys.argv[1]).getElementsByType(draw.Control)[:2]:\n"
                          "    print(c.getAttribute('name'), c.getAttribute('height'))\n";
    auto heights = [&](const char* pFile)
    {
        const std::string aSaved = m_aDir.file(pFile);
        EXPECT_EQ(kvroffice::wdSuccess,
                  wdResult(m_xControl, u"saveAs", {CComVariant(fileUrl(aSaved))}));
        std::string aHeights;
        EXPECT_EQ(0, quortest::run({"/usr/bin/python3", "-c", HEIGHTS, aSaved}, &aHeights))
            << "python3-odf is needed: " << aHeights;
        return aHeights;
    };
    std::u16string aLong;
    for (int i = 0; i < 12; ++i)
        aLong += u"wrapped words ";
    checkCases(
        m_xControl,
        {
            // One line of DejaVu Sans at 12 pixels (14) and the field's border (8):
            // 22 pixels, one started step of 20: 1 cm.
            {u"TextWrapEditCtrl", DISPATCH_METHOD, {name(u"Edit_1")}, S_OK, aDone},
            {u"SetTextBox", DISPATCH_METHOD, {name(u"Edit_1"), name(aLong.c_str())}, S_OK, aOther},
            {u"TextWrapEditCtrl", DISPATCH_METHOD, {name(u"Edit_1")}, S_OK, aDone},
        });
    // 4 cm are 151 pixels, 139 within the border: "wrapped words" (92 pixels as python3-pil
    // measures it) fits a line and "wrapped words wrapped" (148) does not, so 12 lines: 22 + 11
    // * 14 = 176 pixels, 8 steps: 4.5 cm.
    EXPECT_EQ("Edit_1 4.5cm\nList1 0.8cm\n", heights("wrapped.odt"));
    // A list box tells no size it wants: the member passes the failure on.
    CComVariant aResult;
    EXPECT_TRUE(FAILED(
        callMember(m_xControl, u"TextWrapEditCtrl", DISPATCH_METHOD, {name(u"List1")}, &aResult)));
    checkCases(m_xControl, {{u"Undo", DISPATCH_METHOD, {}, S_OK, {}}});
    EXPECT_EQ("Edit_1 1cm\nList1 0.8cm\n", heights("undone.odt"));
    checkCases(m_xControl,
               {{u"GetTextBoxValue", DISPATCH_METHOD, {name(u"Edit_1")}, S_OK, name(aLong.c_str())},
                {u"Undo", DISPATCH_METHOD, {}, S_OK, {}},
                {u"GetTextBoxValue", DISPATCH_METHOD, {name(u"Edit_1")}, S_OK, name(u"typed")}});
}

// A document with two forms: the control collects the controls of "Standard", a rich text area
// among them, and none of the other form.
TEST_F(TextControlTest, ARichTextAreaOfTheStandardFormIsToldApart)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    auto name = [](const char16_t* p) { return CComVariant(p); };
    const std::string aFile = m_aDir.file("two-forms.odt");
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_FORMS, "write-forms", aFile}, &aOut))
        << "python3-odf is needed: " << aOut;
    ASSERT_EQ(kvroffice::wdSuccess,
              wdResult(m_xControl, u"Open", {CComVariant(u16(aFile)), CComVariant(LONG(0))}));
    checkCases(
        m_xControl,
        {
            {u"IsRichEditText", DISPATCH_METHOD, {name(u"Area")}, S_OK, CComVariant(LONG(1))},
            {u"IsRichEditText", DISPATCH_METHOD, {name(u"Edit")}, S_OK, CComVariant(LONG(0))},
            {u"IsRichEditText", DISPATCH_METHOD, {name(u"Note")}, S_OK, CComVariant(LONG(0))},
            {u"GetTextBoxValue", DISPATCH_METHOD, {name(u"Area")}, S_OK, name(u"line 1\nline 2")},
            {u"GetTextBoxValue", DISPATCH_METHOD, {name(u"Note")}, S_OK, name(u"")},
            {u"SetControlFocus",
             DISPATCH_METHOD,
             {name(u"Area")},
             S_OK,
             CComVariant(LONG(kvroffice::wdOtherOpenSituation))},
            {u"SetControlFocus",
             DISPATCH_METHOD,
             {name(u"Check")},
             S_OK,
             CComVariant(LONG(kvroffice::wdNotExist))},
        });
}

// The form collection against the office's objects' stand-ins: a second control of a numbered
// name is renamed, shared names without a number stay shared, names that are no string are
// left out, shapes whose name cannot be read stand under the empty name, and a failing renaming
// or a missing frame ends it with wdServiceError.
TEST_F(TextControlTest, FormCollectionMapsControlsAndShapesByName)
{
    comlayer::ModuleLock aLock;
    struct Setup
    {
        bool bFrame;
        bool bForm;
        HRESULT hrSetName;
        HRESULT hrShapeName;
    };
    const struct
    {
        Setup aSetup;
        kvroffice::WdInfo eResult;
        std::vector<std::u16string> aControls; // the map's keys in order
        std::vector<std::u16string> aShapes;
        std::vector<std::u16string> aRenamed;
    } aCases[] = {
        {{true, true, S_OK, S_OK},
         kvroffice::wdSuccess,
         {u"Edit_1", u"Edit_2", u"Opt", u"Opt"},
         {u"S1", u"S2"},
         {u"Edit_2"}},
        {{true, true, S_OK, DISP_E_EXCEPTION},
         kvroffice::wdSuccess,
         {u"Edit_1", u"Edit_2", u"Opt", u"Opt"},
         {u""},
         {u"Edit_2"}},
        {{true, true, S_OK, E_FAIL},
         kvroffice::wdServiceError,
         {u"Edit_1", u"Edit_2", u"Opt", u"Opt"},
         {},
         {u"Edit_2"}},
        {{true, true, E_FAIL, S_OK},
         kvroffice::wdServiceError,
         {u"Edit_1", u"Opt"},
         {},
         {u"Edit_2"}},
        {{true, false, S_OK, S_OK}, kvroffice::wdSuccess, {}, {}, {}},
        {{false, true, S_OK, S_OK}, kvroffice::wdServiceError, {}, {}, {}},
    };
    for (const auto& r : aCases)
    {
        std::vector<std::u16string> aRenamed;
        auto control = [&](CComVariant aName)
        {
            CComPtr<comlayer::DynamicDispatch> x = comlayer::makeDynamicDispatch();
            x->AddMethod(u"getName", [aName](const comlayer::Arguments&, VARIANT* pResult)
                         { return CComVariant(aName).Detach(pResult); });
            const HRESULT hr = r.aSetup.hrSetName;
            x->AddMethod(u"setName",
                         [&aRenamed, hr](const comlayer::Arguments& rArgs, VARIANT*)
                         {
                             CComBSTR aNew;
                             rArgs.getBstr(0, &aNew);
                             aRenamed.emplace_back(aNew.m_str);
                             return hr;
                         });
            return CComPtr<IDispatch>(x.p());
        };
        std::vector<CComPtr<IDispatch>> aControls = {
            control(CComVariant(u"Edit_1")), control(CComVariant(u"Opt")),
            control(CComVariant(LONG(7))), control(CComVariant(u"Edit_1")),
            control(CComVariant(u"Opt"))};
        auto pNext = std::make_shared<std::size_t>(0);
        CComPtr<comlayer::DynamicDispatch> xEnum = comlayer::makeDynamicDispatch();
        xEnum->AddMethod(u"hasMoreElements",
                         [&, pNext](const comlayer::Arguments&, VARIANT* pResult)
                         { return CComVariant(*pNext < aControls.size()).Detach(pResult); });
        xEnum->AddMethod(u"nextElement", [&, pNext](const comlayer::Arguments&, VARIANT* pResult)
                         { return CComVariant(aControls[(*pNext)++].p()).Detach(pResult); });
        CComPtr<comlayer::DynamicDispatch> xForm = comlayer::makeDynamicDispatch();
        xForm->AddMethod(u"createEnumeration", [&](const comlayer::Arguments&, VARIANT* pResult)
                         { return CComVariant(xEnum.p()).Detach(pResult); });
        CComPtr<comlayer::DynamicDispatch> xForms = comlayer::makeDynamicDispatch();
        xForms->AddMethod(u"getByName",
                          [&](const comlayer::Arguments& rArgs, VARIANT* pResult)
                          {
                              CComBSTR aName;
                              rArgs.getBstr(0, &aName);
                              if (!r.aSetup.bForm || std::u16string(aName.m_str) != u"Standard")
                                  return DISP_E_EXCEPTION;
                              return CComVariant(xForm.p()).Detach(pResult);
                          });
        std::vector<CComPtr<IDispatch>> aShapes;
        for (const char16_t* pName : {u"S1", u"S2"})
        {
            CComPtr<comlayer::DynamicDispatch> x = comlayer::makeDynamicDispatch();
            const std::u16string aName = pName;
            const HRESULT hr = r.aSetup.hrShapeName;
            x->AddMethod(u"getName", [aName, hr](const comlayer::Arguments&, VARIANT* pResult)
                         { return FAILED(hr) ? hr : CComVariant(aName.c_str()).Detach(pResult); });
            aShapes.push_back(CComPtr<IDispatch>(x.p()));
        }
        CComPtr<comlayer::DynamicDispatch> xPage = comlayer::makeDynamicDispatch();
        xPage->AddMethod(u"getForms", [&](const comlayer::Arguments&, VARIANT* pResult)
                         { return CComVariant(xForms.p()).Detach(pResult); });
        xPage->AddMethod(u"getCount", [&](const comlayer::Arguments&, VARIANT* pResult)
                         { return CComVariant(LONG(aShapes.size())).Detach(pResult); });
        xPage->AddMethod(u"getByIndex",
                         [&](const comlayer::Arguments& rArgs, VARIANT* pResult)
                         {
                             LONG n = 0;
                             rArgs.getLong(0, &n);
                             return CComVariant(aShapes.at(std::size_t(n)).p()).Detach(pResult);
                         });
        CComPtr<comlayer::DynamicDispatch> xView = comlayer::makeDynamicDispatch();
        CComPtr<comlayer::DynamicDispatch> xModel = comlayer::makeDynamicDispatch();
        xModel->AddMethod(u"getCurrentController", [&](const comlayer::Arguments&, VARIANT* pResult)
                          { return CComVariant(xView.p()).Detach(pResult); });
        xModel->AddMethod(u"getDrawPage", [&](const comlayer::Arguments&, VARIANT* pResult)
                          { return CComVariant(xPage.p()).Detach(pResult); });
        CComPtr<comlayer::DynamicDispatch> xController = comlayer::makeDynamicDispatch();
        xController->AddMethod(u"getModel", [&](const comlayer::Arguments&, VARIANT* pResult)
                               { return CComVariant(xModel.p()).Detach(pResult); });
        CComPtr<comlayer::DynamicDispatch> xFrame = comlayer::makeDynamicDispatch();
        xFrame->AddMethod(u"getController", [&](const comlayer::Arguments&, VARIANT* pResult)
                          { return CComVariant(xController.p()).Detach(pResult); });

        CComPtr<kvroffice::KVROffice> xControl(new kvroffice::KVROffice(&aLock));
        if (r.aSetup.bFrame)
            xControl->m_xOfficeFrame = CComPtr<IDispatch>(xFrame.p());
        xControl->m_aFormControlMap.insert({u"Stale", CComPtr<IDispatch>()});
        EXPECT_EQ(r.eResult, xControl->RefreshFormControlMaps());
        std::vector<std::u16string> aKeys;
        for (const auto& [rKey, x] : xControl->m_aFormControlMap)
            aKeys.push_back(rKey);
        std::vector<std::u16string> aShapeKeys;
        for (const auto& [rKey, x] : xControl->m_aShapeMap)
            aShapeKeys.push_back(rKey);
        if (r.aSetup.bFrame)
        {
            EXPECT_EQ(r.aControls, aKeys);
            EXPECT_EQ(static_cast<IDispatch*>(xView.p()), xControl->m_xCurrentController.p());
        }
        else
            EXPECT_EQ(std::vector<std::u16string>{u"Stale"}, aKeys); // nothing looked at
        EXPECT_EQ(r.aShapes, aShapeKeys);
        EXPECT_EQ(r.aRenamed, aRenamed);
    }
}

// The document information of a real text document: a document whose meta python3-odf wrote is
// read, the open mode goes to the third user field, the item names write their properties, and
// the saved meta.xml holds them as python3-odf reads it.
TEST_F(TextControlTest, FilePropertiesAndTheOpenModeAreStoredInTheDocumentsMeta)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    const std::string aFile = m_aDir.file("meta.odt");
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                "import sys\n"
                                "from odf.opendocument import OpenDocumentText\n"
                                "from odf import dc, meta, text\n"
                                "d = OpenDocumentText()\n"
                                "d.meta.addElement(dc.Title(text='Old title'))\n"
                                "d.meta.addElement(dc.Subject(text='Budget'))\n"
                                "d.meta.addElement(dc.Creator(text='Ann'))\n"
                                "d.meta.addElement(meta.Keyword(text='k0'))\n"
                                "d.meta.addElement(dc.Description(text='d0'))\n"
                                "d.meta.addElement(meta.UserDefined(name='Ref', text='one'))\n"
                                "d.meta.addElement(meta.UserDefined(name='Info 2', text=''))\n"
                                "d.text.addElement(text.P(text='Body'))\n"
                                "d.save(sys.argv[1])\n",
                                aFile},
                               &aOut))
        << "python3-odf is needed: " << aOut;
    // Bits 0 and 2 are the open mode; bit 3 opens it for writing.
    ASSERT_EQ(kvroffice::wdSuccess,
              wdResult(m_xControl, u"OpenFile", {CComVariant(u16(aFile)), CComVariant(LONG(13))}));
    orv::Reference<com::tav::quor::document::XDocumentInfo> xInfo(
        orv::Reference<com::tav::quor::document::XDocumentInfoSupplier>(document(),
                                                                        orv::QUERY_THROW)
            ->getDocumentInfo());
    EXPECT_EQ(u"Old title", xInfo->getTitle());
    EXPECT_EQ(u"Budget", xInfo->getSubject());
    EXPECT_EQ(u"Ann", xInfo->getAuthor());
    EXPECT_EQ(u"k0", xInfo->getKeywords());
    EXPECT_EQ(u"d0", xInfo->getDescription());
    ASSERT_EQ(4, xInfo->getUserFieldCount());
    const char16_t* aNames[] = {u"Ref", u"Info 2", u"LoadProp", u"Info 4"};
    const char16_t* aValues[] = {u"one", u"", u"5", u""};
    for (sal_Int16 n = 0; n < 4; ++n)
    {
        EXPECT_EQ(rtl::OUString(aNames[n]), xInfo->getUserFieldName(n)) << n;
        EXPECT_EQ(rtl::OUString(aValues[n]), xInfo->getUserFieldValue(n)) << n;
    }
    EXPECT_THROW(xInfo->getUserFieldName(4), com::tav::quor::lang::IndexOutOfBoundsException);
    EXPECT_THROW(xInfo->setUserFieldValue(-1, u"x"),
                 com::tav::quor::lang::IndexOutOfBoundsException);

    auto set = [](const char16_t* pItem, const char16_t* pContent, HRESULT hr)
    {
        return TextCase{u"SetFileProperty",
                        DISPATCH_METHOD,
                        {CComVariant(pItem), CComVariant(pContent)},
                        hr,
                        {}};
    };
    checkCases(m_xControl, {
                               set(u"\u6807\u9898", u"Plan <A&B>", S_OK), // title
                               set(u"Theme", u"first", S_OK),
                               set(u"\u5bc6\u7ea7", u"secret", S_OK),     // classification wins
                               set(u"\u6ce8\u89e3", u"Note \"1\"", S_OK), // description
                               set(u"Title", u"not an item", DISP_E_UNKNOWNNAME),
                               set(u"theme", u"not an item", DISP_E_UNKNOWNNAME),
                           });
    EXPECT_EQ(u"Plan <A&B>", xInfo->getTitle());
    EXPECT_EQ(u"secret", xInfo->getKeywords());

    const std::string aSaved = m_aDir.file("saved.odt");
    ASSERT_EQ(kvroffice::wdSuccess,
              wdResult(m_xControl, u"saveAs", {CComVariant(fileUrl(aSaved))}));
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                "import sys\n"
                                "from odf.opendocument import load\n"
                                "for e in load(sys.argv[1]).meta.childNodes:\n"
                                "    n = e.qname[1]\n"
                                "    if n in ('generator', 'date'):  # the save's\n"
                                "        continue\n"
                                "    if n == 'user-defined':\n"
                                "        n += '/' + e.getAttribute('name')\n"
                                "    print(n, str(e), sep='=')\n",
                                aSaved},
                               &aOut))
        << "python3-odf is needed: " << aOut;
    EXPECT_EQ("title=Plan <A&B>\n"
              "creator=Ann\n"
              "subject=Budget\n"
              "keyword=secret\n"
              "description=Note \"1\"\n"
              "user-defined/Ref=one\n"
              "user-defined/Info 2=\n"
              "user-defined/LoadProp=5\n"
              "user-defined/Info 4=\n",
              aOut);
}

// Text table cells protected through the control, one by one and as blocks whose corners come in
// any order; the flag is each cell's and is what the saved document says of it.
TEST_F(TextControlTest, ReadOnlyAddressesProtectTextTableCellsAndTheDocumentKeepsIt)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    ASSERT_EQ(S_OK, callMember(m_xControl, u"InsertTable", DISPATCH_METHOD,
                               {CComVariant(u"T1"), CComVariant(u""), CComVariant(LONG(3)),
                                CComVariant(LONG(3))}));
    const CComVariant aDone(LONG(kvroffice::wdSuccess));
    const CComVariant aNotExist(LONG(kvroffice::wdNotExist));
    const CComVariant aOn(LONG(1));
    const CComVariant aOff(LONG(0));
    checkCases(
        m_xControl,
        {
            {u"SetControlReadOnly", DISPATCH_METHOD, {CComVariant(u"T1:C2:A1"), aOn}, S_OK, aDone},
            {u"SetControlReadOnly", DISPATCH_METHOD, {CComVariant(u"T1:c3"), aOn}, S_OK, aNotExist},
            {u"SetControlReadOnly", DISPATCH_METHOD, {CComVariant(u"T1:D1"), aOn}, S_OK, aNotExist},
            {u"SetControlReadOnly", DISPATCH_METHOD, {CComVariant(u"T2:A1"), aOn}, S_OK, aNotExist},
            {u"SetControlReadOnly", DISPATCH_METHOD, {CComVariant(u"T1:A0"), aOn}, S_OK, aNotExist},
            {u"SetControlReadOnly", DISPATCH_METHOD, {CComVariant(u"T1:B1"), aOff}, S_OK, aDone},
            {u"SetControlReadOnly", DISPATCH_METHOD, {CComVariant(u"T1:C3:C3"), aOn}, S_OK, aDone},
            {u"SetControlReadOnly", DISPATCH_METHOD, {CComVariant(u"T1:A3"), aOn}, S_OK, aDone},
            // Row by row, the block stops at its first cell beyond the table (D2): the cells of
            // row 2 are no longer protected, row 3 is untouched.
            {u"SetControlReadOnly",
             DISPATCH_METHOD,
             {CComVariant(u"T1:A2:D3"), aOff},
             S_OK,
             aNotExist},
        });
    namespace text = com::tav::quor::text;
    const struct
    {
        const char16_t* pCell;
        bool bProtected;
    } aCells[] = {{u"A1", true},  {u"B1", false}, {u"C1", true},  {u"A2", false}, {u"B2", false},
                  {u"C2", false}, {u"A3", true},  {u"B3", false}, {u"C3", true}};
    auto expectProtection = [&]
    {
        orv::Reference<text::XTextTablesSupplier> xSupplier(document(), orv::QUERY_THROW);
        orv::Reference<text::XTextTable> xTable(xSupplier->getTextTables()->getByName(u"T1"),
                                                orv::QUERY_THROW);
        for (const auto& r : aCells)
            EXPECT_EQ(r.bProtected, orv::Reference<com::tav::quor::beans::XPropertySet>(
                                        xTable->getCellByName(r.pCell), orv::QUERY_THROW)
                                        ->getPropertyValue(u"IsProtected")
                                        .get<bool>())
                << rtl::OUString(r.pCell);
    };
    expectProtection();

    const std::string aPath = m_aDir.file("protected.odt");
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"saveAs", {CComVariant(fileUrl(aPath))}));
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                "import sys\nfrom odf.opendocument import load\n"
                                "from odf.table import TableRow, TableCell\n"
                                "d = load(sys.argv[1])\n"
                                "for row in d.text.getElementsByType(TableRow):\n"
                                "  print(''.join('P' if c.getAttribute('protected') == 'true'\n"
                                "    else '-' for c in row.getElementsByType(TableCell)))",
                                aPath},
                               &aOut))
        << "python3-odf is needed: " << aOut;
    EXPECT_EQ("P-P\n---\nP-P\n", aOut);

    // Read back, the cells are protected as saved.
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"Close", {}));
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"Open", {CComVariant(fileUrl(aPath))}));
    expectProtection();
}

namespace
{
// A cell's number as the host reads it: a double, or nothing written.
CComVariant real(double f)
{
    CComVariant a;
    a.vt = VT_R8;
    a.dblVal = f;
    return a;
}

void checkNumbers(IDispatch* pControl,
                  const std::vector<std::pair<std::vector<CComVariant>, CComVariant>>& rCases)
{
    for (const auto& [aArgs, aExpected] : rCases)
    {
        CComVariant aResult;
        const std::string aWhere = comlayer::toUtf8(aArgs.back().bstrVal);
        EXPECT_EQ(S_OK,
                  callMember(pControl, u"GetCellNumericFormat", DISPATCH_METHOD, aArgs, &aResult))
            << aWhere;
        EXPECT_EQ(aExpected.vt, aResult.vt) << aWhere;
        if (aExpected.vt == VT_R8 && aResult.vt == VT_R8)
        {
            EXPECT_EQ(aExpected.dblVal, aResult.dblVal) << aWhere;
        }
    }
}
} // namespace

// The spreadsheet row and range members on a sheet python3-odf wrote with formatting and a
// note: rows copied below themselves and deleted through the view's commands (cells, styles,
// heights and notes move with them), ranges chosen by corners and their character, paragraph
// and background formatting read and written; corners that name nothing, values of the wrong
// type and values a file cannot keep change nothing. The saved file read by python3-odf and
// by gnumeric (as an .xlsx).
TEST_F(TextControlTest, SpreadsheetRowsAreCopiedAndDeletedAndRangesFormatted)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    const std::string aPath = m_aDir.file("rows.ods");
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_SHEET_FORMATS, "write", aPath}, &aOut))
        << "python3-odf (Debian's python3-odf, run by /usr/bin/python3) is needed: " << aOut;
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"Open", {CComVariant(fileUrl(aPath))}));
    auto commandCount = [&](const std::u16string& rCommand)
    {
        const auto& r = m_pServer->Record().aCommands;
        return std::count_if(r.begin(), r.end(),
                             [&](const std::u16string& s) { return s.rfind(rCommand, 0) == 0; });
    };
    const auto GET = DISPATCH_PROPERTYGET, PUT = DISPATCH_PROPERTYPUT, CALL = DISPATCH_METHOD;
    auto text = [](const char16_t* p) { return CComVariant(p); };
    auto number = [](LONG n) { return CComVariant(n); };
    // Rows 1 and 2 copied below themselves: two rows inserted; a name that is no range does
    // nothing.
    m_pServer->Record().aCommands.clear();
    checkCases(m_xControl, {
                               {u"InsertSCNewLine", CALL, {text(u"A1:B2")}, S_OK, {}},
                               {u"InsertSCNewLine", CALL, {text(u"A0")}, S_OK, {}},
                               {u"DeleteSCLine", CALL, {text(u"nothing")}, S_OK, {}},
                           });
    EXPECT_EQ(1, commandCount(u".orv:Copy"));
    EXPECT_EQ(2, commandCount(u".orv:InsertRows"));
    EXPECT_EQ(1, commandCount(u".orv:Paste"));
    EXPECT_EQ(0, commandCount(u".orv:DeleteRows"));
    // Row 2 deleted: the copies move up to rows 2 and 3, the hidden row to 4.
    checkCases(m_xControl, {{u"DeleteSCLine", CALL, {text(u"B2")}, S_OK, {}}});
    EXPECT_EQ(1, commandCount(u".orv:DeleteRows"));
    checkCases(m_xControl,
               {
                   // The view's selection (the deleted row's first cell, now A2: the copy of A1) is
                   // the current range until one is chosen.
                   {u"RangeTextBold", GET, {}, S_OK, number(1)},
                   {u"RangeTextColor", GET, {}, S_OK, number(0xFF0000)},
                   {u"RangeBackgroundColor", GET, {}, S_OK, number(0xFFFF00)},
                   {u"SelectRange", CALL, {text(u"B3"), text(u"C4")}, S_OK, {}},
                   {u"RangeTextBold", GET, {}, S_OK, number(0)},
                   {u"RangeTextItalic", GET, {}, S_OK, number(0)},
                   {u"RangeTextAlignment", GET, {}, S_OK, number(0)},
                   {u"RangeTextSize", GET, {}, S_OK, CComVariant(10.f)},
                   {u"RangeTextColor", GET, {}, S_OK, number(-1)},
                   {u"RangeBackgroundColor", GET, {}, S_OK, number(-1)},
                   {u"RangeTextBold", PUT, {number(1)}, S_OK, {}},
                   {u"RangeTextItalic", PUT, {}, S_OK, {}},
                   {u"RangeTextSize", PUT, {CComVariant(14.5f)}, S_OK, {}},
                   {u"RangeTextName", PUT, {text(u"DejaVu Serif")}, S_OK, {}},
                   {u"RangeTextColor", PUT, {number(0x00FF00)}, S_OK, {}},
                   {u"RangeBackgroundColor", PUT, {number(0x112233)}, S_OK, {}},
                   {u"RangeTextAlignment", PUT, {number(3)}, S_OK, {}},
                   // Refused by the type, or by the sheet: nothing changes.
                   {u"RangeTextAlignment", PUT, {number(9999)}, S_OK, {}},
                   {u"RangeTextSize", PUT, {CComVariant(-5.f)}, S_OK, {}},
                   {u"RangeTextSize", PUT, {text(u"big")}, DISP_E_TYPEMISMATCH, {}},
                   {u"RangeTextColor", PUT, {number(0x7FFFFFFF)}, S_OK, {}},
                   {u"RangeTextName", PUT, {text(u"bad\x01name")}, S_OK, {}},
                   {u"RangeTextBold", GET, {}, S_OK, number(1)},
                   {u"RangeTextItalic", GET, {}, S_OK, number(1)},
                   {u"RangeTextSize", GET, {}, S_OK, CComVariant(14.5f)},
                   {u"RangeTextName", GET, {}, S_OK, text(u"DejaVu Serif")},
                   {u"RangeTextColor", GET, {}, S_OK, number(0x00FF00)},
                   {u"RangeBackgroundColor", GET, {}, S_OK, number(0x112233)},
                   {u"RangeTextAlignment", GET, {}, S_OK, number(3)},
                   {u"RangeTextBold", PUT, {number(0)}, S_OK, {}},
                   {u"RangeTextBold", GET, {}, S_OK, number(0)},
                   // Corners that name nothing leave no range: the view's selection serves again.
                   {u"SelectRange", CALL, {text(u""), text(u"C3")}, S_OK, {}},
                   {u"RangeTextColor", GET, {}, S_OK, number(0xFF0000)},
                   {u"SelectRange", CALL, {text(u"B2"), text(u"XFE9")}, S_OK, {}},
                   {u"RangeTextBold", GET, {}, S_OK, number(1)},
               });
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"save", {}));
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_SHEET_CELLS, "dump", aPath}, &aOut))
        << aOut;
    EXPECT_EQ("Sheet1.A1 type=float value=3.14159 formula=- | 3.14\n"
              "Sheet1.B1 type=string value=- formula=- | hello\n"
              "Sheet1.A2 type=float value=3.14159 formula=- | 3.14\n"
              "Sheet1.B2 type=string value=- formula=- | hello\n"
              "Sheet1.A4 type=float value=7 formula=- | 7\n",
              aOut);
    // The copied row keeps its height, styles and note; the hidden row stays hidden; B3:C4
    // have their own styles (C3's made from the blue one it had).
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_SHEET_FORMATS, "dump", aPath}, &aOut))
        << aOut;
    const std::string aFormatted = " text-align-source=fix background-color=#112233 "
                                   "text-align=center "
                                   "font-family-asian=DejaVu Serif font-size-asian=14.5pt "
                                   "font-style-asian=italic font-weight-asian=normal "
                                   "color=#00ff00 font-family=DejaVu Serif font-size=14.5pt "
                                   "font-style=italic font-weight=normal\n";
    auto row = [](const std::string& n)
    {
        return "style=ro1 visibility=None row-height=1.5cm\nSheet1 A" + n +
               " style=ce1 data=N2 background-color=#ffff00 color=#ff0000 font-weight=bold\n"
               "Sheet1 B" +
               n + " style=None  note=a note\n";
    };
    EXPECT_EQ("Sheet1 column 1 style=co1 column-width=5cm\n"
              "Sheet1 column 2 style=None \n"
              "Sheet1 column 3 style=None \n"
              "Sheet1 column 4 style=None \n"
              "Sheet1 row 1 " +
                  row("1") + "Sheet1 row 2 " + row("2") +
                  "Sheet1 row 3 style=None visibility=None \n"
                  "Sheet1 B3 style=ce_q30" +
                  aFormatted + "Sheet1 C3 style=ce_q31" + aFormatted +
                  "Sheet1 row 4 style=None visibility=collapse \n"
                  "Sheet1 B4 style=ce_q30" +
                  aFormatted + "Sheet1 C4 style=ce_q30" + aFormatted,
              aOut);
    const std::string aXlsx = m_aDir.file("rows.xlsx");
    ASSERT_EQ(0, quortest::run({"/usr/bin/ssconvert", aPath, aXlsx}, &aOut))
        << "gnumeric's ssconvert is needed: " << aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_SHEET_FORMATS, "xlsx", aXlsx}, &aOut))
        << aOut;
    EXPECT_EQ("first column width=26.9950030284676\n"
              "first row height=42.51968503937008\n"
              "hidden rows=4\n"
              "bold fonts=1\n"
              "italic fonts=1\n"
              "font faces=DejaVu Serif 14.5,Sans 10\n"
              "red fonts=1\n"
              "centred formats=1\n"
              "fills=FF112233,FFFFFF00\n"
              "comments=a note,a note\n",
              aOut);
    // A range as wide as a 256-column sheet counts as one row.
    m_pServer->Record().aCommands.clear();
    checkCases(m_xControl, {{u"InsertSCNewLine", CALL, {text(u"A2:IV4")}, S_OK, {}}});
    EXPECT_EQ(1, commandCount(u".orv:InsertRows"));
    checkCases(m_xControl, {{u"InsertSCNewLine", CALL, {text(u"A2:C4")}, S_OK, {}}});
    EXPECT_EQ(4, commandCount(u".orv:InsertRows"));
}

// The spreadsheet cell members on a sheet python3-odf wrote: values, texts and formulas read
// and written by sheet and cell name; unknown sheets, bad names, ranges of several cells, texts
// a file cannot keep and values of the wrong type say so; the saved file read by python3-odf
// and ssconvert. A text document has no sheets; a new spreadsheet has "Sheet1".
TEST_F(TextControlTest, SpreadsheetCellsAreReadAndWrittenByNameAndTheSheetIsSaved)
{
    ASSERT_NO_FATAL_FAILURE(CreateControl());
    const std::string aPath = m_aDir.file("cells.ods");
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_SHEET_CELLS, "write", aPath}, &aOut))
        << "python3-odf (Debian's python3-odf, run by /usr/bin/python3) is needed: " << aOut;
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"Open", {CComVariant(fileUrl(aPath))}));
    const CComVariant aSheet(u"Sheet1");
    const CComVariant aDone(LONG(kvroffice::wdSuccess));
    const CComVariant aOther(LONG(kvroffice::wdOtherOpenSituation));
    const CComVariant aNull(static_cast<IDispatch*>(nullptr));
    auto cell = [](const char16_t* p) { return CComVariant(p); };
    checkNumbers(m_xControl, {
                                 {{aSheet, cell(u"A1")}, real(2.5)},
                                 {{aSheet, cell(u"C1")}, real(5)},
                                 {{aSheet, cell(u"D1")}, real(1)},
                                 {{aSheet, cell(u"B2")}, real(45351)},
                                 {{aSheet, cell(u"B1")}, real(0)},
                                 {{aSheet, cell(u"Z99")}, real(0)},
                                 {{aSheet, cell(u"A1:B2")}, real(0)},
                                 {{cell(u"My sheet"), cell(u"A1")}, real(0)},
                                 {{cell(u"Nope"), cell(u"A1")}, {}},
                                 {{aSheet, cell(u"1A")}, {}},
                                 {{aSheet, cell(u"My sheet.A1")}, {}},
                                 {{aSheet, cell(u"")}, {}},
                             });
    EXPECT_EQ(0, wdResult(m_xControl, u"IsDocModified", {}));
    checkCases(
        m_xControl,
        {
            {u"GetCellTextFormat", DISPATCH_METHOD, {aSheet, cell(u"B1")}, S_OK, cell(u"text")},
            {u"GetCellTextFormat", DISPATCH_METHOD, {aSheet, cell(u"B2")}, S_OK, cell(u"02/29/24")},
            {u"GetCellTextFormat",
             DISPATCH_METHOD,
             {cell(u"My sheet"), cell(u"$A$1")},
             S_OK,
             cell(u"other")},
            {u"GetCellTextFormat", DISPATCH_METHOD, {aSheet, cell(u"A1:B1")}, S_OK, cell(u"")},
            {u"GetCellTextFormat", DISPATCH_METHOD, {cell(u"Nope"), cell(u"A1")}, S_OK, cell(u"")},
            {u"GetCellFormulaFormat", DISPATCH_METHOD, {aSheet, cell(u"C1")}, S_OK, cell(u"=A1*2")},
            {u"GetCellFormulaFormat", DISPATCH_METHOD, {aSheet, cell(u"A1")}, S_OK, cell(u"2.5")},
            {u"GetCellFormulaFormat", DISPATCH_METHOD, {aSheet, cell(u"B1")}, S_OK, cell(u"text")},
            {u"GetCellFormulaFormat", DISPATCH_METHOD, {aSheet, cell(u"A1:")}, S_OK, cell(u"")},
            {u"PutCellNumericFormat",
             DISPATCH_METHOD,
             {aSheet, cell(u"A2"), real(7.25)},
             S_OK,
             aDone},
            {u"PutCellNumericFormat", DISPATCH_METHOD, {aSheet, cell(u"E1")}, S_OK, aDone},
            {u"PutCellNumericFormat",
             DISPATCH_METHOD,
             {aSheet, cell(u"A2:B3"), real(1)},
             S_OK,
             aOther},
            {u"PutCellNumericFormat",
             DISPATCH_METHOD,
             {cell(u"Nope"), cell(u"A1"), real(1)},
             S_OK,
             aOther},
            {u"PutCellNumericFormat",
             DISPATCH_METHOD,
             {aSheet, cell(u"A1"), real(std::nan(""))},
             S_OK,
             aOther},
            {u"PutCellNumericFormat",
             DISPATCH_METHOD,
             {aSheet, cell(u"A1"), cell(u"two")},
             DISP_E_TYPEMISMATCH,
             {}},
            {u"PutCellTextFormat",
             DISPATCH_METHOD,
             {aSheet, cell(u"B1"), cell(u"new")},
             S_OK,
             aDone},
            {u"PutCellTextFormat",
             DISPATCH_METHOD,
             {cell(u"My sheet"), cell(u"B1"), CComVariant(LONG(12))},
             S_OK,
             aDone},
            {u"PutCellTextFormat",
             DISPATCH_METHOD,
             {aSheet, cell(u"B1"), cell(u"bell\a")},
             S_OK,
             aOther},
            {u"PutCellTextFormat",
             DISPATCH_METHOD,
             {aSheet, cell(u"XFE1"), cell(u"x")},
             S_OK,
             aOther},
            {u"PutCellTextFormat",
             DISPATCH_METHOD,
             {aSheet, cell(u"B1"), aNull},
             DISP_E_TYPEMISMATCH,
             {}},
            {u"PutCellFormulaFormat",
             DISPATCH_METHOD,
             {aSheet, cell(u"C2"), cell(u"=SUM(A1:A2)*2")},
             S_OK,
             aDone},
            {u"PutCellFormulaFormat",
             DISPATCH_METHOD,
             {aSheet, cell(u"D2"), cell(u"3.5")},
             S_OK,
             aDone},
            {u"PutCellFormulaFormat", DISPATCH_METHOD, {aSheet, cell(u"D1")}, S_OK, aDone},
            {u"GetCellFormulaFormat",
             DISPATCH_METHOD,
             {aSheet, cell(u"C2")},
             S_OK,
             cell(u"=SUM(A1:A2)*2")},
            {u"GetCellTextFormat", DISPATCH_METHOD, {aSheet, cell(u"B1")}, S_OK, cell(u"new")},
            {u"GetCellTextFormat", DISPATCH_METHOD, {aNull, cell(u"B1")}, DISP_E_TYPEMISMATCH, {}},
            {u"GetCellFormulaFormat",
             DISPATCH_METHOD,
             {aSheet, CComVariant(LONG(1))},
             DISP_E_TYPEMISMATCH,
             {}},
            {u"GetCellFormulaFormat", DISPATCH_METHOD, {}, DISP_E_PARAMNOTOPTIONAL, {}},
        });
    checkNumbers(m_xControl, {
                                 {{aSheet, cell(u"A2")}, real(7.25)},
                                 {{aSheet, cell(u"E1")}, real(0)},
                                 {{aSheet, cell(u"D2")}, real(3.5)},
                                 {{aSheet, cell(u"C2")}, real(0)},
                                 {{aSheet, cell(u"A1")}, real(2.5)},
                             });
    EXPECT_EQ(1, wdResult(m_xControl, u"IsDocModified", {}));
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"save", {}));
    EXPECT_EQ(0, wdResult(m_xControl, u"IsDocModified", {}));
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_SHEET_CELLS, "dump", aPath}, &aOut))
        << "python3-odf is needed: " << aOut;
    EXPECT_EQ("Sheet1.A1 type=float value=2.5 formula=- | 2.5\n"
              "Sheet1.B1 type=string value=- formula=- | new\n"
              "Sheet1.C1 type=float value=5 formula=of:=[.A1]*2 | 5\n"
              "Sheet1.E1 type=float value=0 formula=- | 0\n"
              "Sheet1.A2 type=float value=7.25 formula=- | 7.25\n"
              "Sheet1.B2 type=date value=2024-02-29 formula=- | 02/29/24\n"
              "Sheet1.C2 type=- value=- formula=of:=SUM([.A1:.A2])*2 | \n"
              "Sheet1.D2 type=float value=3.5 formula=- | 3.5\n"
              "My sheet.A1 type=string value=- formula=- | other\n"
              "My sheet.B1 type=string value=- formula=- | 12\n",
              aOut);
    // ssconvert calculates the formulas from the saved values.
    const std::string aCsv = m_aDir.file("cells.csv");
    ASSERT_EQ(
        0, quortest::run({"/usr/bin/ssconvert", "--export-type=Gnumeric_stf:stf_csv", aPath, aCsv},
                         &aOut))
        << "gnumeric's ssconvert is needed: " << aOut;
    EXPECT_EQ("2.5,new,5,,0\n7.25,45351,19.5,3.5,\n", quortest::readFile(aCsv));

    // A text document has no sheets; a new spreadsheet has one to write and save as.
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {}));
    checkNumbers(m_xControl, {{{aSheet, cell(u"A1")}, {}}});
    checkCases(m_xControl,
               {
                   {u"GetCellTextFormat", DISPATCH_METHOD, {aSheet, cell(u"A1")}, S_OK, cell(u"")},
                   {u"PutCellTextFormat",
                    DISPATCH_METHOD,
                    {aSheet, cell(u"A1"), cell(u"x")},
                    S_OK,
                    aOther},
               });
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"newFile", {CComVariant(u"qkolv")}));
    checkCases(m_xControl, {
                               {u"PutCellNumericFormat",
                                DISPATCH_METHOD,
                                {aSheet, cell(u"B2"), real(-1.5)},
                                S_OK,
                                aDone},
                               {u"PutCellFormulaFormat",
                                DISPATCH_METHOD,
                                {aSheet, cell(u"B3"), cell(u"=B2*4")},
                                S_OK,
                                aDone},
                               {u"PutCellNumericFormat",
                                DISPATCH_METHOD,
                                {cell(u"Sheet2"), cell(u"A1"), real(1)},
                                S_OK,
                                aOther},
                           });
    const std::string aNew = m_aDir.file("new.ods");
    ASSERT_EQ(kvroffice::wdSuccess, wdResult(m_xControl, u"saveAs", {CComVariant(fileUrl(aNew))}));
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ODF_SHEET_CELLS, "dump", aNew}, &aOut))
        << "python3-odf is needed: " << aOut;
    EXPECT_EQ("Sheet1.B2 type=float value=-1.5 formula=- | -1.5\n"
              "Sheet1.B3 type=- value=- formula=of:=[.B2]*4 | \n",
              aOut);
    ASSERT_EQ(
        0, quortest::run({"/usr/bin/ssconvert", "--export-type=Gnumeric_stf:stf_csv", aNew, aCsv},
                         &aOut))
        << "gnumeric's ssconvert is needed: " << aOut;
    EXPECT_EQ("-1.5\n-6\n", quortest::readFile(aCsv)); // the used cells, B2:B3
}
