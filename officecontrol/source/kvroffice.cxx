// The control object: its interfaces, construction and destruction, the site, the drawing that
// embeds the office, the property bag, the safety answer, and IKVRoffice's dispatch.
#include "kvroffice.hxx"

#include "calllayer.hxx"

#include <filesystem>
#include <new>

namespace kvroffice
{
const CLSID CLSID_KVROffice = comlayer::guidFromString("{88CF4CD1-38C8-418A-A8F4-A814A00B5226}");
const IID IID_IKVRoffice = comlayer::guidFromString("{AE1D6A4F-0BA5-4F12-A68D-AB8A8F0DC091}");

namespace
{
constexpr char16_t CONTAINER_CLASS[] = u"QOKVRCtrlWindow";
constexpr DWORD CONTAINER_STYLE = WS_CHILD | WS_CLIPCHILDREN | WS_BORDER;
constexpr DISPID DISPID_ONQUIT = 253;
constexpr DISPID DISPID_STATUSTEXTCHANGE = 102;
constexpr DISPID DISPID_COMMANDSTATECHANGE = 105;

const char16_t* const BAG_KEYS[BAG_SETTING_COUNT] = {
    u"Recovery",        u"AutoSave",    u"ShowCenter",      u"DocumentMarkup",
    u"RevisionTipInfo", u"ToolbarLock", u"EstamperControl", u"CanSave",
    u"CanSaveAs",       u"CanCopy",     u"DocumentSecurity"};

BOOL closeOfficeSubframe(HWND hWnd, LPARAM)
{
    OLECHAR aClass[64];
    INT n = GetClassNameW(hWnd, aClass, 64);
    if (std::u16string(aClass, static_cast<std::size_t>(n)).rfind(u"SALSUBFRAME", 0) == 0)
        SendMessageW(hWnd, WM_CLOSE, 0, 0);
    return TRUE;
}
} // namespace

HRESULT LongResult(VARIANT* pResult, LONG n)
{
    if (pResult)
    {
        VariantClear(pResult);
        pResult->vt = VT_I4;
        pResult->lVal = n;
    }
    return S_OK;
}

HRESULT StringResult(VARIANT* pResult, const std::u16string& rText)
{
    if (pResult)
    {
        VariantClear(pResult);
        pResult->vt = VT_BSTR;
        pResult->bstrVal = SysAllocStringLen(rText.data(), static_cast<UINT>(rText.size()));
    }
    return S_OK;
}

HRESULT ValueResult(VARIANT* pResult, const CComVariant& rValue)
{
    if (pResult)
    {
        VariantClear(pResult);
        VariantCopy(pResult, &rValue);
    }
    return S_OK;
}

comlayer::ModuleLock& moduleLock()
{
    static comlayer::ModuleLock s_aLock;
    return s_aLock;
}

const comlayer::MemberTable& officeInterface()
{
#define QUOR_MEMBER(name, dispid, kind, params, optional)                                          \
    {u"" #name, dispid, kind, params, optional},
#define QUOR_MEMBER_MORE QUOR_MEMBER
    static const comlayer::MemberTable s_aTable(IID_IKVRoffice, {
#include "members.inc"
                                                                });
#undef QUOR_MEMBER_MORE
#undef QUOR_MEMBER
    return s_aTable;
}

KVROffice::KVROffice(comlayer::ModuleLock* pModule) : comlayer::RefCountedObject(pModule)
{
    WNDCLASSW aClass{};
    aClass.style = CS_HREDRAW | CS_VREDRAW;
    aClass.hInstance = GetModuleHandleW(nullptr);
    aClass.lpszClassName = CONTAINER_CLASS;
    RegisterClassW(&aClass); // a second control finds the class registered: harmless
    CoInitialize(nullptr);
}

KVROffice::~KVROffice()
{
    if (m_xInterceptor)
        DropDispatchInterceptorOwner(m_xInterceptor);
    disconnectBrowserEvents();
    EnumWindows(&closeOfficeSubframe, 0);
    // The add-in's extension service is told the control ends.
    if (m_xAddInObject && m_xServiceManager)
        CallDovodidivWithProperties(m_xServiceManager, {CComVariant(u"ctrlend")},
                                    {CComVariant(true)});
    CloseDocumentFrame();
    DestroyContainerWindow();
    if (m_bFileNameDownload && !m_aTempFileLocation.empty() && m_xServiceManager)
    {
        CComPtr<IDispatch> xProvider;
        CComVariant aService(u"com.tav.quor.ucb.FileContentProvider");
        CComVariant aPath;
        CComVariant aUrl(m_aTempFileLocation);
        if (SUCCEEDED(InvokeMethodGetDispatch(m_xServiceManager, u"createInstance", &aService, 1,
                                              &xProvider)) &&
            SUCCEEDED(
                InvokeMethodByName(xProvider, u"getSystemPathFromFileURL", &aUrl, 1, &aPath)) &&
            aPath.vt == VT_BSTR)
        {
            std::error_code aError; // a temporary file that cannot go stays: nothing is lost
            std::filesystem::remove(comlayer::toUtf8(aPath.bstrVal), aError);
        }
    }
    CoUninitialize();
}

HRESULT KVROffice::Create(comlayer::ModuleLock* pModule, REFIID riid, void** ppv)
{
    CComPtr<IDispatch> x(static_cast<IDispatch*>(new KVROffice(pModule)));
    return x->QueryInterface(riid, ppv);
}

HRESULT KVROffice::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // The host browser's events come as calls of the control's own IDispatch.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IKVRoffice ||
        riid == DIID_DWebBrowserEvents2)
        return comlayer::handOut(static_cast<IDispatch*>(this), ppv);
    if (riid == IID_IOleObject)
        return comlayer::handOut(static_cast<IOleObject*>(this), ppv);
    if (riid == IID_IViewObject || riid == IID_IViewObject2 || riid == IID_IViewObjectEx)
        return comlayer::handOut(static_cast<IViewObjectEx*>(this), ppv);
    if (riid == IID_IPersistPropertyBag)
        return comlayer::handOut(static_cast<IPersistPropertyBag*>(this), ppv);
    if (riid == IID_IObjectSafety)
        return comlayer::handOut(static_cast<IObjectSafety*>(this), ppv);
    if (riid == IID_IPersistStreamInit || riid == IID_IPersist)
        return comlayer::handOut(static_cast<IPersistStreamInit*>(this), ppv);
    if (riid == IID_IOleInPlaceObjectWindowless || riid == IID_IOleInPlaceObject ||
        riid == IID_IOleWindow)
        return comlayer::handOut(static_cast<IOleInPlaceObjectWindowless*>(this), ppv);
    if (riid == IID_IOleInPlaceActiveObject)
        return comlayer::handOut(static_cast<IOleInPlaceActiveObject*>(this), ppv);
    if (riid == IID_IOleControl)
        return comlayer::handOut(static_cast<IOleControl*>(this), ppv);
    if (riid == IID_IConnectionPointContainer)
        return comlayer::handOut(static_cast<IConnectionPointContainer*>(this), ppv);
    if (riid == IID_ISpecifyPropertyPages)
        return comlayer::handOut(static_cast<ISpecifyPropertyPages*>(this), ppv);
    if (riid == IID_IProvideClassInfo2 || riid == IID_IProvideClassInfo)
        return comlayer::handOut(static_cast<IProvideClassInfo2*>(this), ppv);
    if (riid == IID_IQuickActivate)
        return comlayer::handOut(static_cast<IQuickActivate*>(this), ppv);
    if (riid == IID_IPersistStorage)
        return comlayer::handOut(static_cast<IPersistStorage*>(this), ppv);
    if (riid == IID_IDataObject)
        return comlayer::handOut(static_cast<IDataObject*>(this), ppv);
    return E_NOINTERFACE;
}

HRESULT KVROffice::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo)
        return E_POINTER;
    *pctinfo = 1;
    return S_OK;
}

HRESULT KVROffice::GetTypeInfo(UINT iTInfo, LCID, ITypeInfo** ppTInfo)
{
    if (iTInfo != 0)
        return DISP_E_BADINDEX;
    return officeInterface().CreateTypeInfo(ppTInfo);
}

HRESULT KVROffice::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId)
{
    return officeInterface().GetIDsOfNames(rgszNames, cNames, rgDispId);
}

HRESULT KVROffice::Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags,
                          DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO*, UINT*)
{
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (!pDispParams)
        return DISP_E_PARAMNOTOPTIONAL;
    if (dispIdMember == DISPID_ONQUIT)
        CloseDocumentFrame();
    if (dispIdMember == DISPID_STATUSTEXTCHANGE || dispIdMember == DISPID_COMMANDSTATECHANGE)
        return DISP_E_UNKNOWNINTERFACE;
    if (m_xOfficeFrame)
        InvokeMethodByName(m_xOfficeFrame, u"activate", nullptr, 0, nullptr);
    const comlayer::MemberDesc* pMember = officeInterface().find(dispIdMember, wFlags);
    if (!pMember)
        return DISP_E_MEMBERNOTFOUND;
    comlayer::Arguments aArgs(pDispParams);
    if (aArgs.count() > static_cast<UINT>(pMember->nParams))
        return DISP_E_BADPARAMCOUNT;
    if (aArgs.count() < static_cast<UINT>(pMember->nParams - pMember->nOptional))
        return DISP_E_PARAMNOTOPTIONAL;
    if (pVarResult)
        VariantInit(pVarResult);
    return invokeMember(*pMember, aArgs, pVarResult);
}

HRESULT KVROffice::SetClientSite(IOleClientSite* pClientSite)
{
    // The former site's browser no longer sends its events here.
    disconnectBrowserEvents();
    if (m_xClientSite.p() != pClientSite)
        m_bUIActive = false; // a new site is told anew
    m_xClientSite = pClientSite;
    // The browser that hosts the page, when the container offers one.
    m_xHostBrowser.Release();
    CComPtr<IServiceProvider> xServices;
    if (pClientSite &&
        SUCCEEDED(pClientSite->QueryInterface(IID_IServiceProvider,
                                              reinterpret_cast<void**>(&xServices))) &&
        xServices)
        xServices->QueryService(SID_SWebBrowserApp, IID_IWebBrowser2,
                                reinterpret_cast<void**>(&m_xHostBrowser));
    connectBrowserEvents();
    return S_OK;
}

// Advises the control on the browser's events (its quitting closes the document); a browser
// that sends none leaves the control as it is.
void KVROffice::connectBrowserEvents()
{
    CComPtr<IConnectionPointContainer> xPoints;
    CComPtr<IConnectionPoint> xPoint;
    DWORD nCookie = 0;
    if (!m_xHostBrowser ||
        FAILED(m_xHostBrowser->QueryInterface(IID_IConnectionPointContainer,
                                              reinterpret_cast<void**>(&xPoints))) ||
        !xPoints || FAILED(xPoints->FindConnectionPoint(DIID_DWebBrowserEvents2, &xPoint)) ||
        !xPoint || FAILED(xPoint->Advise(static_cast<IDispatch*>(this), &nCookie)))
        return;
    m_xBrowserEvents = xPoint;
    m_nBrowserCookie = nCookie;
}

void KVROffice::disconnectBrowserEvents()
{
    if (!m_xBrowserEvents)
        return;
    // The connection point may release the control itself: hold it until the call is done.
    CComPtr<IConnectionPoint> xPoint;
    xPoint.Attach(m_xBrowserEvents.Detach());
    xPoint->Unadvise(m_nBrowserCookie);
    m_nBrowserCookie = 0;
}

HRESULT KVROffice::GetDispatchInterceptor(IDispatch** ppInterceptor)
{
    if (!ppInterceptor)
        return E_POINTER;
    *ppInterceptor = nullptr;
    if (!m_xInterceptor)
    {
        HRESULT hr = CreateOwnedDispatchInterceptor(GetModuleLock(), this, &m_xInterceptor);
        if (FAILED(hr))
            return hr;
    }
    *ppInterceptor = m_xInterceptor;
    m_xInterceptor->AddRef();
    return S_OK;
}

HRESULT KVROffice::ForwardToOwnerInterface(const std::u16string& rUrl,
                                           const std::u16string& rTarget)
{
    if (!m_xHostBrowser)
        return E_NOINTERFACE; // a container without a browser has nothing to navigate
    CComVariant aUrl(rUrl);
    CComVariant aFlags;
    CComVariant aTarget(rTarget);
    CComVariant aPostData;
    CComVariant aHeaders;
    return m_xHostBrowser->Navigate2(&aUrl, &aFlags, &aTarget, &aPostData, &aHeaders);
}

HRESULT KVROffice::GetClientSite(IOleClientSite** ppClientSite)
{
    if (!ppClientSite)
        return E_POINTER;
    *ppClientSite = m_xClientSite;
    if (*ppClientSite)
        (*ppClientSite)->AddRef();
    return S_OK;
}

HRESULT KVROffice::Draw(HDC, const RECTL* prcBounds)
{
    CComPtr<IOleInPlaceSite> xSite;
    if (m_xClientSite)
        m_xClientSite->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&xSite));
    if (!xSite || !prcBounds)
        return S_OK; // nothing to embed into: the control draws its background only
    HWND hSite = nullptr;
    HRESULT hr = xSite->GetWindow(&hSite);
    if (FAILED(hr))
        return hr;
    if (hSite != m_hSiteWindow || !m_hOfficeContainer)
    {
        if (m_xOfficeFrame)
        {
            InvokeMethodByName(m_xOfficeFrame, u"dispose", nullptr, 0, nullptr);
            m_xOfficeFrame.Release();
        }
        // The container of the earlier site goes with the frame it held.
        DestroyContainerWindow();
        m_hSiteWindow = hSite;
        const RECTL& r = *prcBounds;
        m_hOfficeContainer =
            CreateWindowExW(0, CONTAINER_CLASS, u"OfficeContainer", CONTAINER_STYLE, r.left, r.top,
                            r.right - r.left, r.bottom - r.top, hSite, this, nullptr, nullptr);
        if (!m_hOfficeContainer)
            return E_FAIL;
        ShowWindow(m_hOfficeContainer, SW_SHOW);
        m_nOfficeWinWidth = r.right - r.left;
        m_nOfficeWinHeight = r.bottom - r.top;
    }
    else if (FAILED(hr = drawEmbedding(*prcBounds)))
        return hr;
    if (!m_xOfficeFrame)
    {
        hr = CreateOfficeFrame(m_hOfficeContainer, m_nOfficeWinWidth, m_nOfficeWinHeight);
        if (FAILED(hr))
            return hr;
    }
    if (!m_nLoadPending)
        return S_OK;
    hr = LoadFactoryDocument();
    ControlBars({8, 23}, 1);
    m_nLoadPending = 0;
    if (FAILED(hr))
    {
        m_nDownloadFinished = 0;
        MessageBoxW(m_hOfficeContainer, u"The operation was ended by an unexpected failure.",
                    nullptr, MB_ICONINFORMATION);
        return hr;
    }
    return S_OK;
}

// The container window follows the drawing bounds, and the office window the container.
HRESULT KVROffice::drawEmbedding(const RECTL& rBounds)
{
    RECT aNow{};
    GetWindowRect(m_hOfficeContainer, &aNow);
    if (aNow.left != rBounds.left || aNow.top != rBounds.top || aNow.right != rBounds.right ||
        aNow.bottom != rBounds.bottom)
    {
        m_nOfficeWinWidth = rBounds.right - rBounds.left;
        m_nOfficeWinHeight = rBounds.bottom - rBounds.top;
        SetWindowPos(m_hOfficeContainer, nullptr, rBounds.left, rBounds.top, m_nOfficeWinWidth,
                     m_nOfficeWinHeight, SWP_NOZORDER);
        CComVariant aArgs[5] = {CComVariant(12, VT_I2), CComVariant(m_nOfficeWinHeight),
                                CComVariant(m_nOfficeWinWidth), CComVariant(LONG(0)),
                                CComVariant(LONG(0))};
        if (m_xOfficeWindow)
        {
            HRESULT hr = InvokeMethodByName(m_xOfficeWindow, u"setPosSize", aArgs, 5, nullptr);
            if (FAILED(hr))
                return hr;
        }
    }
    OLECHAR aClass[64];
    INT n = GetClassNameW(m_hSiteWindow, aClass, 64);
    if (std::u16string(aClass, static_cast<std::size_t>(n)) == u"Internet Explorer_Server")
        RedrawWindow(m_hSiteWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return S_OK;
}

// The page's parameters: the document location, the read-only request and the settings,
// handed to the office when it runs.
HRESULT KVROffice::Load(IUnknown* pPropBag, IErrorLog*)
{
    if (!pPropBag)
        return E_POINTER;
    CComPtr<IPropertyBag2> xBag;
    HRESULT hr = pPropBag->QueryInterface(IID_IPropertyBag2, reinterpret_cast<void**>(&xBag));
    if (FAILED(hr))
        return hr;
    ULONG nCount = 0;
    if (FAILED(hr = xBag->CountProperties(&nCount)))
        return hr;
    std::vector<PROPBAG2> aInfo(nCount);
    std::vector<CComVariant> aValues(nCount);
    std::vector<HRESULT> aErrors(nCount);
    ULONG nGot = 0;
    hr = nCount ? xBag->GetPropertyInfo(0, nCount, aInfo.data(), &nGot) : S_OK;
    if (SUCCEEDED(hr) && nCount)
        hr = xBag->Read(nGot, aInfo.data(), nullptr, aValues.data(), aErrors.data());
    auto freeNames = [&]
    {
        for (PROPBAG2& r : aInfo)
            SysFreeString(r.pstrName);
    };
    if (FAILED(hr))
    {
        freeNames();
        return hr;
    }
    for (ULONG i = 0; i < nGot; ++i)
    {
        if (aValues[i].vt != VT_BSTR || !aInfo[i].pstrName)
            continue;
        std::u16string aKey(aInfo[i].pstrName);
        std::u16string aValue(aValues[i].bstrVal ? aValues[i].bstrVal : u"");
        if (aKey == u"src")
            m_aDocumentLocation = aValue;
        else if (aKey == u"readonly")
            m_nReadOnlyRequest = aValue == u"true" ? 1 : 0;
        for (int n = 0; n < BAG_SETTING_COUNT; ++n)
            if (aKey == BAG_KEYS[n])
                m_aBagSettings[n] = aValue != u"0" && aValue != u"false";
    }
    freeNames();
    std::vector<CComVariant> aNames;
    std::vector<CComVariant> aSettings;
    for (int n : {BAG_RECOVERY, BAG_AUTOSAVE, BAG_SHOWCENTER, BAG_DOCUMENTMARKUP,
                  BAG_REVISIONTIPINFO, BAG_TOOLBARLOCK, BAG_ESTAMPERCONTROL, BAG_DOCUMENTSECURITY})
    {
        aNames.emplace_back(BAG_KEYS[n]);
        aSettings.emplace_back(m_aBagSettings[n]);
    }
    CallDovodidivWithProperties(m_xServiceManager, aNames, aSettings);
    if (m_xOfficeFrame)
    {
        aNames.clear();
        aSettings.clear();
        for (int n : {BAG_CANSAVE, BAG_CANSAVEAS, BAG_CANCOPY})
        {
            aNames.emplace_back(BAG_KEYS[n]);
            aSettings.emplace_back(m_aBagSettings[n]);
        }
        PutModelProperties(m_xServiceManager, m_xOfficeFrame, aNames, aSettings);
    }
    if (!m_xServiceManager)
        return hr;
    // A download of an earlier bag goes: only the location named last is loaded.
    AbortSrcDownload();
    m_xDownloadedStream.Release();
    m_nDownloadFinished = 0;
    CComBSTR aLocation(m_aDocumentLocation.c_str());
    hr = CBindStatusCallback<KVROffice>::Download(this, &KVROffice::OnSrcData, aLocation,
                                                  m_xClientSite, FALSE, &m_xSrcDownload);
    if (hr == MK_S_ASYNCHRONOUS)
        hr = S_OK;
    if (FAILED(hr))
    {
        m_xSrcDownload.Release();
        m_nLoadPending = 1;
        if (m_hOfficeContainer)
        {
            InvalidateRect(m_hOfficeContainer, nullptr, TRUE);
            UpdateWindow(m_hOfficeContainer);
        }
    }
    return hr;
}

// The control reads and writes local files, uploads them and runs office commands for whoever
// drives it, so it never calls itself safe for untrusted callers or data: a browser may script
// it only where its own settings trust the control.
HRESULT KVROffice::GetInterfaceSafetyOptions(REFIID, DWORD* pdwSupportedOptions,
                                             DWORD* pdwEnabledOptions)
{
    if (!pdwSupportedOptions || !pdwEnabledOptions)
        return E_POINTER;
    *pdwSupportedOptions = INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;
    *pdwEnabledOptions = 0;
    return S_OK;
}

HRESULT KVROffice::SetInterfaceSafetyOptions(REFIID, DWORD dwOptionSetMask, DWORD dwEnabledOptions)
{
    return (dwOptionSetMask & dwEnabledOptions) ? E_FAIL : S_OK;
}

HRESULT KVROffice::get_ParentWin(USHORT* pValue)
{
    HWND hChild = m_hOfficeContainer ? ::GetWindow(m_hOfficeContainer, GW_CHILD) : nullptr;
    *pValue = static_cast<USHORT>(reinterpret_cast<std::uintptr_t>(hChild) & 0xFFFF);
    return S_OK;
}

HRESULT KVROffice::setOfficeWinPos(LONG, LONG, LONG, LONG)
{
    return S_OK; // the office window follows the control's drawing bounds instead
}
} // namespace kvroffice
