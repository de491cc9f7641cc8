// The helper objects of the server: the control listener, the actions approver, the add-in
// and the dispatch interceptor. Each is an automation object over its interface's
// declaration; the office's bridge reads Bridge_implementedInterfaces to take it for a
// component of its own.
#include "kvroffice.hxx"

#include "calllayer.hxx"
#include "helperobject.hxx"

#include <algorithm>
#include <mutex>
#include <new>
#include <string_view>
#include <vector>

namespace kvroffice
{
const CLSID CLSID_ControlListener =
    comlayer::guidFromString("{85BEC5B1-E67E-45C2-9E8A-7CAF846B54AE}");
const CLSID CLSID_QOActionsApproval =
    comlayer::guidFromString("{9F3697AC-7A18-4335-AF0A-65FAC2C35CC1}");
const CLSID CLSID_QODispatchInterceptor =
    comlayer::guidFromString("{C5D6D568-57DA-4D6C-819A-451CB565E682}");
const CLSID CLSID_QcAddIn = comlayer::guidFromString("{2419C5A0-6D10-405C-8FDC-0187DB6D6F7F}");

namespace
{
const IID IID_IControlListener = comlayer::guidFromString("{5ED28504-F38B-4C9D-84EB-7F74DFC9241D}");
const IID IID_IQOActionsApproval =
    comlayer::guidFromString("{029E9F1E-2B3F-4297-9160-8197DE7ED54F}");
const IID IID_IQcAddIn = comlayer::guidFromString("{8104112F-654D-4D4D-AE40-11A1C6121C68}");
const IID IID_IQODispatchInterceptor =
    comlayer::guidFromString("{9337694C-B27D-4384-95A4-9D8E0EABC9E5}");

// clang-format off
const comlayer::MemberTable& listenerInterface()
{
    static const comlayer::MemberTable s_aTable(IID_IControlListener, {
        {u"change", 1, INVOKE_FUNC, 4, 0},
    });
    return s_aTable;
}

enum ApprovalMember : DISPID
{
    ApproveAction = 1,
    ApprovalInterfaces
};

const comlayer::MemberTable& approvalInterface()
{
    static const comlayer::MemberTable s_aTable(IID_IQOActionsApproval, {
        {u"approveAction", ApproveAction, INVOKE_FUNC, 1, 0},
        {u"Bridge_implementedInterfaces", ApprovalInterfaces, INVOKE_PROPERTYGET, 0, 0},
    });
    return s_aTable;
}

// The add-in's members by DISPID.
enum AddInMember : DISPID
{
    AddInInterfaces = 1,
    GetProgrammaticFunctionName = 2,
    GetDisplayFunctionName = 3,
    GetFunctionDescription = 4,
    GetDisplayArgumentName = 5,
    GetArgumentDescription = 6,
    GetProgrammaticCategoryName = 7,
    GetDisplayCategoryName = 8,
    GetServiceName = 9,
    SetLocale = 10,
    GetLocale = 11,
    GetMethodCount = 12,
    GetMethodName = 13,
    GetParameterCount = 14,
    PropHandle = 15,
    InvokeFunction = 16,
};

const comlayer::MemberTable& addInInterface()
{
    static const comlayer::MemberTable s_aTable(IID_IQcAddIn, {
        {u"Bridge_implementedInterfaces", AddInInterfaces, INVOKE_PROPERTYGET, 0, 0},
        {u"getProgrammaticFuntionName", GetProgrammaticFunctionName, INVOKE_FUNC, 1, 0},
        {u"getDisplayFunctionName", GetDisplayFunctionName, INVOKE_FUNC, 1, 0},
        {u"getFunctionDescription", GetFunctionDescription, INVOKE_FUNC, 1, 0},
        {u"getDisplayArgumentName", GetDisplayArgumentName, INVOKE_FUNC, 2, 0},
        {u"getArgumentDescription", GetArgumentDescription, INVOKE_FUNC, 2, 0},
        {u"getProgrammaticCategoryName", GetProgrammaticCategoryName, INVOKE_FUNC, 1, 0},
        {u"getDisplayCategoryName", GetDisplayCategoryName, INVOKE_FUNC, 1, 0},
        {u"getServiceName", GetServiceName, INVOKE_FUNC, 0, 0},
        {u"setLocale", SetLocale, INVOKE_FUNC, 1, 0},
        {u"getLocale", GetLocale, INVOKE_FUNC, 0, 0},
        {u"getMethodCount", GetMethodCount, INVOKE_FUNC, 0, 0},
        {u"getMethodName", GetMethodName, INVOKE_FUNC, 1, 0},
        {u"getParameterCount", GetParameterCount, INVOKE_FUNC, 1, 0},
        {u"invoke", InvokeFunction, INVOKE_FUNC, 2, 0},
        {u"prophandle", PropHandle, INVOKE_PROPERTYPUT, 1, 0},
    });
    return s_aTable;
}

// The interceptor's members by DISPID, in the declaration's order.
enum InterceptorMember : DISPID
{
    GetSlaveDispatchProvider = 1,
    SetSlaveDispatchProvider,
    GetMasterDispatchProvider,
    SetMasterDispatchProvider,
    QueryDispatch,
    QueryDispatches,
    Dispatch,
    AddStatusListener,
    RemoveStatusListener,
    GetInterceptedURLs,
    InterceptorInterfaces
};

const comlayer::MemberTable& interceptorInterface()
{
    static const comlayer::MemberTable s_aTable(IID_IQODispatchInterceptor, {
        {u"getSlaveDispatchProvider", GetSlaveDispatchProvider, INVOKE_FUNC, 0, 0},
        {u"setSlaveDispatchProvider", SetSlaveDispatchProvider, INVOKE_FUNC, 1, 0},
        {u"getMasterDispatchProvider", GetMasterDispatchProvider, INVOKE_FUNC, 0, 0},
        {u"setMasterDispatchProvider", SetMasterDispatchProvider, INVOKE_FUNC, 1, 0},
        {u"queryDispatch", QueryDispatch, INVOKE_FUNC, 3, 0},
        {u"queryDispatches", QueryDispatches, INVOKE_FUNC, 1, 0},
        {u"dispatch", Dispatch, INVOKE_FUNC, 2, 0},
        {u"addStatusListener", AddStatusListener, INVOKE_FUNC, 2, 0},
        {u"removeStatusListener", RemoveStatusListener, INVOKE_FUNC, 2, 0},
        {u"getInterceptedURLs", GetInterceptedURLs, INVOKE_FUNC, 0, 0},
        {u"Bridge_implementedInterfaces", InterceptorInterfaces, INVOKE_PROPERTYGET, 0, 0},
    });
    return s_aTable;
}
// clang-format on

HRESULT stringArray(std::initializer_list<const char16_t*> aNames, VARIANT* pResult)
{
    SAFEARRAY* psa = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(aNames.size()));
    if (!psa)
        return E_FAIL;
    LONG i = 0;
    for (const char16_t* p : aNames)
    {
        CComBSTR aName(p);
        SafeArrayPutElement(psa, &i, aName.m_str);
        ++i;
    }
    if (!pResult)
        return SafeArrayDestroy(psa);
    pResult->vt = VT_ARRAY | VT_BSTR;
    pResult->parray = psa;
    return S_OK;
}

// The listener's change would call a native function at an address its caller names; the
// server refuses that call, whoever makes it.
class ControlListener : public HelperObject
{
public:
    explicit ControlListener(comlayer::ModuleLock* pModule)
        : HelperObject(pModule, listenerInterface())
    {
    }

protected:
    HRESULT Call(DISPID, const comlayer::Arguments&, VARIANT*) override { return E_ACCESSDENIED; }
};

class QOActionsApproval : public HelperObject
{
public:
    explicit QOActionsApproval(comlayer::ModuleLock* pModule)
        : HelperObject(pModule, approvalInterface())
    {
    }

protected:
    HRESULT Call(DISPID nDispId, const comlayer::Arguments& rArgs, VARIANT* pResult) override
    {
        if (nDispId == ApprovalInterfaces)
            return stringArray({u"com.tav.quor.embed.XActionsApproval"}, pResult);
        LONG nAction = 0;
        HRESULT hr = rArgs.getLong(0, &nAction);
        if (FAILED(hr))
            return hr;
        if (pResult)
        {
            pResult->vt = VT_BOOL;
            pResult->boolVal = nAction == 1 ? VARIANT_TRUE : VARIANT_FALSE;
        }
        return S_OK;
    }
};

// Answers itself for web, FTP and file addresses, which it consumes without loading them (or,
// with an owner, hands to the owner's host browser), and hands every other request to the next
// provider of the frame's chain.
class QODispatchInterceptor : public HelperObject
{
public:
    explicit QODispatchInterceptor(comlayer::ModuleLock* pModule)
        : HelperObject(pModule, interceptorInterface())
    {
    }
    // The owner outlives its hold here: it drops itself before it goes.
    void setOwner(KVROffice* pOwner)
    {
        std::lock_guard<std::mutex> aGuard(m_aLock);
        m_pOwner = pOwner;
    }

protected:
    HRESULT Call(DISPID nDispId, const comlayer::Arguments& rArgs, VARIANT* pResult) override;

private:
    // One member's arguments as its row reads them (an object, a string, a number, each
    // required), and the object its result rule hands out.
    struct Request
    {
        CComPtr<IDispatch> xObject;
        CComBSTR aText;
        LONG nNumber = 0;
        CComPtr<IDispatch> xAnswer;
    };
    enum class Arg : unsigned char
    {
        None,
        Object,
        Text,
        Number
    };
    // An Object result is handed out when the call succeeded and there is a place for it;
    // every other member writes its own result, or none.
    enum class Result : unsigned char
    {
        Own,
        Object
    };
    struct Row
    {
        InterceptorMember nId;
        Arg aArgs[3];
        Result eResult;
        HRESULT (*pCall)(QODispatchInterceptor&, Request&, const comlayer::Arguments&, VARIANT*);
    };
    static const Row ROWS[];

    HRESULT queryDispatch(IDispatch* pUrl, const CComBSTR& rTarget, LONG nFlags,
                          IDispatch** ppDispatch);
    HRESULT queryDispatches(const comlayer::Arguments& rArgs, VARIANT* pResult);
    HRESULT dispatch(IDispatch* pUrl);

    CComPtr<IDispatch> m_xMaster;
    CComPtr<IDispatch> m_xSlave;
    std::mutex m_aLock;
    KVROffice* m_pOwner = nullptr;
};

HRESULT handOutProvider(IDispatch* pProvider, VARIANT* pResult)
{
    if (!pResult)
        return S_OK;
    pResult->vt = VT_DISPATCH;
    pResult->pdispVal = pProvider;
    if (pProvider)
        pProvider->AddRef();
    return S_OK;
}

HRESULT QODispatchInterceptor::queryDispatch(IDispatch* pUrl, const CComBSTR& rTarget, LONG nFlags,
                                             IDispatch** ppDispatch)
{
    if (!pUrl || !ppDispatch)
        return E_FAIL;
    *ppDispatch = nullptr;
    LPCOLESTR aNames[1] = {u"Complete"};
    CComVariant aComplete;
    HRESULT hr = GetPropertiesByName(pUrl, aNames, &aComplete, 1);
    if (FAILED(hr))
        return hr;
    if (aComplete.vt != VT_BSTR)
        return E_FAIL;
    const std::u16string_view aText =
        aComplete.bstrVal ? std::u16string_view(aComplete.bstrVal) : std::u16string_view();
    for (std::u16string_view aScheme : {u"ftp://", u"http://", u"file://"})
        if (aText.substr(0, aScheme.size()) == aScheme)
        {
            AddRef();
            *ppDispatch = static_cast<IDispatch*>(this);
            return S_OK;
        }
    if (!m_xSlave)
        return E_FAIL;
    CComVariant aArgs[3] = {CComVariant(nFlags), CComVariant(rTarget.str()), CComVariant(pUrl)};
    CComVariant aAnswer;
    if (FAILED(InvokeMethodByName(m_xSlave, u"queryDispatch", aArgs, 3, &aAnswer)) ||
        aAnswer.vt != VT_DISPATCH || !aAnswer.pdispVal)
        return E_FAIL;
    *ppDispatch = aAnswer.pdispVal;
    aAnswer.pdispVal->AddRef();
    return S_OK;
}

HRESULT QODispatchInterceptor::queryDispatches(const comlayer::Arguments& rArgs, VARIANT* pResult)
{
    const VARIANT* pArray = rArgs.at(0); // the layer's arrays are all vectors
    if (!pArray || !(pArray->vt & VT_ARRAY) || !pArray->parray || !pResult)
        return E_FAIL;
    LONG nLow = 0;
    LONG nHigh = -1;
    HRESULT hr = SafeArrayGetLBound(pArray->parray, 1, &nLow);
    if (FAILED(hr) || FAILED(hr = SafeArrayGetUBound(pArray->parray, 1, &nHigh)))
        return hr;
    if (nHigh < nLow)
        return E_FAIL;
    std::vector<CComVariant> aDescriptors;
    if (FAILED(hr = ElementsOfArray(*pArray, &aDescriptors)))
        return hr;
    std::vector<CComPtr<IDispatch>> aAnswers(aDescriptors.size());
    for (std::size_t i = 0; i < aDescriptors.size(); ++i)
    {
        const CComVariant& rDescriptor = aDescriptors[i];
        if (rDescriptor.vt != VT_DISPATCH || !rDescriptor.pdispVal)
            continue; // an empty element leaves its answer empty
        LPCOLESTR aNames[3] = {u"FeatureURL", u"FrameName", u"SearchFlags"};
        CComVariant aValues[3];
        if (FAILED(hr = GetPropertiesByName(rDescriptor.pdispVal, aNames, aValues, 3)))
            return hr;
        if (aValues[0].vt != VT_DISPATCH || !aValues[0].pdispVal || aValues[1].vt != VT_BSTR ||
            aValues[2].vt != VT_I4)
            return E_FAIL;
        CComBSTR aTarget(aValues[1].bstrVal);
        IDispatch* pAnswer = nullptr;
        if (SUCCEEDED(queryDispatch(aValues[0].pdispVal, aTarget, aValues[2].lVal, &pAnswer)))
            aAnswers[i].Attach(pAnswer);
    }
    SAFEARRAY* psa = SafeArrayCreateVector(VT_DISPATCH, 0, static_cast<ULONG>(aAnswers.size()));
    if (!psa)
        return E_FAIL;
    for (LONG i = 0; i < static_cast<LONG>(aAnswers.size()); ++i)
        if (aAnswers[std::size_t(i)])
            SafeArrayPutElement(psa, &i, aAnswers[std::size_t(i)].p());
    pResult->vt = VT_ARRAY | VT_DISPATCH;
    pResult->parray = psa;
    return S_OK;
}

HRESULT QODispatchInterceptor::dispatch(IDispatch* pUrl)
{
    LPCOLESTR aNames[1] = {u"Complete"};
    CComVariant aComplete;
    HRESULT hr = GetPropertiesByName(pUrl, aNames, &aComplete, 1);
    if (FAILED(hr))
        return hr;
    if (aComplete.vt != VT_BSTR || !aComplete.bstrVal)
        return E_FAIL;
    std::lock_guard<std::mutex> aGuard(m_aLock);
    if (!m_pOwner)
        return S_OK; // consumed: nothing is loaded
    return m_pOwner->ForwardToOwnerInterface(aComplete.bstrVal, u"_blank");
}

// clang-format off
const QODispatchInterceptor::Row QODispatchInterceptor::ROWS[] = {
    {GetSlaveDispatchProvider, {}, Result::Object,
     [](QODispatchInterceptor& r, Request& q, const comlayer::Arguments&, VARIANT*)
     { q.xAnswer = r.m_xSlave; return S_OK; }},
    {SetSlaveDispatchProvider, {Arg::Object}, Result::Own,
     [](QODispatchInterceptor& r, Request& q, const comlayer::Arguments&, VARIANT*)
     { r.m_xSlave = q.xObject; return S_OK; }},
    {GetMasterDispatchProvider, {}, Result::Object,
     [](QODispatchInterceptor& r, Request& q, const comlayer::Arguments&, VARIANT*)
     { q.xAnswer = r.m_xMaster; return S_OK; }},
    {SetMasterDispatchProvider, {Arg::Object}, Result::Own,
     [](QODispatchInterceptor& r, Request& q, const comlayer::Arguments&, VARIANT*)
     { r.m_xMaster = q.xObject; return S_OK; }},
    {QueryDispatch, {Arg::Object, Arg::Text, Arg::Number}, Result::Object,
     [](QODispatchInterceptor& r, Request& q, const comlayer::Arguments&, VARIANT*)
     {
         IDispatch* pAnswer = nullptr;
         HRESULT hr = r.queryDispatch(q.xObject, q.aText, q.nNumber, &pAnswer);
         q.xAnswer.Attach(pAnswer);
         return hr;
     }},
    {QueryDispatches, {}, Result::Own,
     [](QODispatchInterceptor& r, Request&, const comlayer::Arguments& rArgs, VARIANT* pResult)
     { return r.queryDispatches(rArgs, pResult); }},
    {Dispatch, {Arg::Object}, Result::Own,
     [](QODispatchInterceptor& r, Request& q, const comlayer::Arguments&, VARIANT*)
     { return r.dispatch(q.xObject); }},
    // The intercepted addresses never report a state.
    {AddStatusListener, {}, Result::Own,
     [](QODispatchInterceptor&, Request&, const comlayer::Arguments&, VARIANT*) { return S_OK; }},
    {RemoveStatusListener, {}, Result::Own,
     [](QODispatchInterceptor&, Request&, const comlayer::Arguments&, VARIANT*) { return S_OK; }},
    {GetInterceptedURLs, {}, Result::Own,
     [](QODispatchInterceptor&, Request&, const comlayer::Arguments&, VARIANT* pResult)
     { return stringArray({u"ftp://*", u"http://*", u"file://*"}, pResult); }},
    {InterceptorInterfaces, {}, Result::Own,
     [](QODispatchInterceptor&, Request&, const comlayer::Arguments&, VARIANT* pResult)
     {
         return stringArray({u"com.tav.quor.frame.XDispatchProviderInterceptor",
                             u"com.tav.quor.frame.XDispatchProvider",
                             u"com.tav.quor.frame.XDispatch",
                             u"com.tav.quor.frame.XInterceptorInfo"},
                            pResult);
     }},
};
// clang-format on

HRESULT QODispatchInterceptor::Call(DISPID nDispId, const comlayer::Arguments& rArgs,
                                    VARIANT* pResult)
{
    const Row* pRow = std::find_if(std::begin(ROWS), std::end(ROWS),
                                   [nDispId](const Row& r) { return r.nId == nDispId; });
    if (pRow == std::end(ROWS))
        return DISP_E_MEMBERNOTFOUND; // the table of declarations knows no more members
    Request aRequest;
    for (UINT i = 0; i < 3; ++i)
    {
        HRESULT hr = S_OK;
        if (pRow->aArgs[i] == Arg::Object)
            hr = rArgs.getDispatch(i, &aRequest.xObject);
        else if (pRow->aArgs[i] == Arg::Text)
            hr = rArgs.getBstr(i, &aRequest.aText);
        else if (pRow->aArgs[i] == Arg::Number)
            hr = rArgs.getLong(i, &aRequest.nNumber);
        if (FAILED(hr))
            return hr;
    }
    HRESULT hr = pRow->pCall(*this, aRequest, rArgs, pResult);
    if (FAILED(hr) || pRow->eResult != Result::Object)
        return hr;
    return handOutProvider(aRequest.xAnswer, pResult);
}

// The add-in: its functions are the methods of the host's event object (its handle).
class QcAddIn : public HelperObject
{
public:
    explicit QcAddIn(comlayer::ModuleLock* pModule) : HelperObject(pModule, addInInterface()) {}

protected:
    HRESULT Call(DISPID nDispId, const comlayer::Arguments& rArgs, VARIANT* pResult) override;

private:
    const FUNCDESC* function(LONG nIndex, FUNCDESC& rDesc) const
    {
        UINT nCount = 0;
        if (!m_xTypeInfo || nIndex < 0 || FAILED(m_xTypeInfo->GetFuncCount(&nCount)) ||
            static_cast<UINT>(nIndex) >= nCount ||
            FAILED(m_xTypeInfo->GetFuncDesc(static_cast<UINT>(nIndex), &rDesc)))
            return nullptr;
        return &rDesc;
    }
    HRESULT invokeHandle(const comlayer::Arguments& rArgs, VARIANT* pResult);

    CComPtr<IDispatch> m_xHandle;
    CComPtr<ITypeInfo> m_xTypeInfo;
};

HRESULT QcAddIn::invokeHandle(const comlayer::Arguments& rArgs, VARIANT* pResult)
{
    CComBSTR aFunction;
    if (FAILED(rArgs.getBstr(0, &aFunction)) || !m_xHandle)
        return S_OK;
    CComVariant aValue;
    if (FAILED(InvokeMethodByName(m_xHandle, aFunction, nullptr, 0, &aValue)))
        return S_OK;
    bool bHandBack = aValue.vt != VT_DISPATCH && aValue.vt != VT_VARIANT && aValue.vt != VT_ARRAY;
    if (bHandBack && pResult)
        aValue.Detach(pResult);
    return S_OK;
}

HRESULT QcAddIn::Call(DISPID nDispId, const comlayer::Arguments& rArgs, VARIANT* pResult)
{
    CComBSTR aText;
    LONG nIndex = 0;
    FUNCDESC aDesc{};
    switch (nDispId)
    {
    case AddInInterfaces:
        return stringArray({u"com.tav.quor.lang.XServiceName", u"com.tav.quor.example.XUdf",
                            u"com.tav.quor.sheet.XAddIn"},
                           pResult);
    case GetDisplayFunctionName: // the display name, description and category are the name given
    case GetFunctionDescription:
    case GetArgumentDescription:
    case GetDisplayCategoryName:
        rArgs.getBstr(0, &aText);
        return StringResult(pResult, aText.str());
    case GetProgrammaticFunctionName:
    case GetDisplayArgumentName: // argument types are not described by this type information
    case GetProgrammaticCategoryName:
    case GetServiceName:
        return StringResult(pResult, u"");
    case SetLocale:
        return S_OK;
    case GetLocale:
        if (pResult)
            pResult->vt = VT_DISPATCH;
        return S_OK;
    case GetMethodCount:
    {
        UINT nCount = 0;
        if (m_xTypeInfo)
            m_xTypeInfo->GetFuncCount(&nCount);
        return pResult ? CComVariant(static_cast<LONG>(nCount)).Detach(pResult) : S_OK;
    }
    case GetMethodName:
        rArgs.getLong(0, &nIndex);
        return StringResult(pResult, function(nIndex, aDesc) ? aDesc.pName : u"");
    case GetParameterCount:
        rArgs.getLong(0, &nIndex);
        return pResult
                   ? CComVariant(LONG(function(nIndex, aDesc) ? aDesc.cParams : 0)).Detach(pResult)
                   : S_OK;
    case PropHandle:
    {
        CComPtr<IDispatch> xHandle;
        HRESULT hr = rArgs.getDispatch(0, &xHandle);
        if (FAILED(hr))
            return hr;
        m_xHandle = xHandle;
        m_xTypeInfo.Release();
        if (m_xHandle && FAILED(m_xHandle->GetTypeInfo(0, 0, &m_xTypeInfo)))
            m_xTypeInfo.Release();
        return S_OK;
    }
    default:
        return invokeHandle(rArgs, pResult);
    }
}

template <class T> HRESULT create(comlayer::ModuleLock* pModule, REFIID riid, void** ppv)
{
    T* p = new (std::nothrow) T(pModule);
    if (!p)
        return E_OUTOFMEMORY;
    CComPtr<IDispatch> x(static_cast<IDispatch*>(p));
    return x->QueryInterface(riid, ppv);
}
} // namespace

HRESULT CreateControlListener(comlayer::ModuleLock* pModule, REFIID riid, void** ppv)
{
    return create<ControlListener>(pModule, riid, ppv);
}

HRESULT CreateActionsApproval(comlayer::ModuleLock* pModule, REFIID riid, void** ppv)
{
    return create<QOActionsApproval>(pModule, riid, ppv);
}

HRESULT CreateDispatchInterceptor(comlayer::ModuleLock* pModule, REFIID riid, void** ppv)
{
    return create<QODispatchInterceptor>(pModule, riid, ppv);
}

HRESULT CreateOwnedDispatchInterceptor(comlayer::ModuleLock* pModule, KVROffice* pOwner,
                                       IDispatch** ppInterceptor)
{
    auto* p = new (std::nothrow) QODispatchInterceptor(pModule);
    if (!p)
        return E_OUTOFMEMORY;
    CComPtr<IDispatch> x(static_cast<IDispatch*>(p));
    p->setOwner(pOwner);
    *ppInterceptor = x.Detach();
    return S_OK;
}

void DropDispatchInterceptorOwner(IDispatch* pInterceptor)
{
    if (auto* p = dynamic_cast<QODispatchInterceptor*>(pInterceptor))
        p->setOwner(nullptr);
}

HRESULT CreateAddIn(comlayer::ModuleLock* pModule, REFIID riid, void** ppv)
{
    return create<QcAddIn>(pModule, riid, ppv);
}
} // namespace kvroffice
