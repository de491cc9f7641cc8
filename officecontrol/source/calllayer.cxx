// The automation call layer: method calls, property reads and writes by name, structs made by
// the office's bridge, and URL parsing through the office's URL transformer.
#include "calllayer.hxx"

namespace kvroffice
{
namespace
{
HRESULT lookUp(IDispatch* pObject, LPCOLESTR pName, DISPID* pId)
{
    LPOLESTR p = const_cast<LPOLESTR>(pName);
    return pObject->GetIDsOfNames(IID_NULL, &p, 1, LOCALE_USER_DEFAULT, pId);
}
} // namespace

HRESULT InvokeMethodByName(IDispatch* pObject, LPCOLESTR pName, VARIANT* pArgs, UINT nArgs,
                           VARIANT* pResult)
{
    if (!pObject)
        return E_FAIL;
    DISPID nId = DISPID_UNKNOWN;
    HRESULT hr = lookUp(pObject, pName, &nId);
    if (FAILED(hr))
        return hr;
    DISPPARAMS aParams{pArgs, nullptr, nArgs, 0};
    EXCEPINFO aException{};
    hr = pObject->Invoke(nId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &aParams, pResult,
                         &aException, nullptr);
    SysFreeString(aException.bstrSource);
    SysFreeString(aException.bstrDescription);
    return hr;
}

HRESULT InvokeMethodGetDispatch(IDispatch* pObject, LPCOLESTR pName, VARIANT* pArgs, UINT nArgs,
                                IDispatch** ppHolder)
{
    if (!pObject)
        return E_FAIL;
    CComVariant aResult;
    HRESULT hr = InvokeMethodByName(pObject, pName, pArgs, nArgs, &aResult);
    if (FAILED(hr))
        return hr;
    if (aResult.vt == VT_DISPATCH && aResult.pdispVal)
    {
        aResult.pdispVal->AddRef();
        if (*ppHolder)
            (*ppHolder)->Release();
        *ppHolder = aResult.pdispVal;
        return S_OK;
    }
    return hr;
}

HRESULT GetPropertiesByName(IDispatch* pObject, LPCOLESTR* pNames, VARIANT* pResults, UINT nCount)
{
    if (!pObject)
        return E_INVALIDARG;
    for (UINT i = 0; i < nCount; ++i)
    {
        DISPID nId = DISPID_UNKNOWN;
        HRESULT hr = lookUp(pObject, pNames[i], &nId);
        if (FAILED(hr))
            return hr;
        hr = CComDispatchDriver::GetProperty(pObject, nId, &pResults[i]);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT PutPropertiesByName(IDispatch* pObject, LPCOLESTR* pNames, VARIANT* pValues, UINT nCount)
{
    if (!pObject)
        return S_OK;
    for (UINT i = 0; i < nCount; ++i)
    {
        DISPID nId = DISPID_UNKNOWN;
        if (SUCCEEDED(lookUp(pObject, pNames[i], &nId)))
            CComDispatchDriver::PutProperty(pObject, nId, &pValues[i]);
    }
    return S_OK;
}

HRESULT PutPropertyByName(CComPtr<IDispatch> xObject, LPCOLESTR pName, CComVariant aValue)
{
    CComVariant aValues[1] = {aValue};
    return PutPropertiesByName(xObject, &pName, aValues, 1);
}

CComVariant GetPropertyAsVariant(CComPtr<IDispatch> xObject, LPCOLESTR pName)
{
    CComVariant aValues[1];
    if (FAILED(GetPropertiesByName(xObject, &pName, aValues, 1)))
        return CComVariant(LONG(0));
    return aValues[0];
}

HRESULT BridgeGetStruct(IDispatch* pServiceManager, LPCOLESTR pTypeName, IDispatch** ppHolder)
{
    CComVariant aName(pTypeName);
    return InvokeMethodGetDispatch(pServiceManager, u"Bridge_GetStruct", &aName, 1, ppHolder);
}

HRESULT ParseUrlStrict(IDispatch* pServiceManager, LPCOLESTR pUrl, IDispatch** ppHolder)
{
    HRESULT hr = BridgeGetStruct(pServiceManager, u"com.tav.quor.util.URL", ppHolder);
    if (FAILED(hr))
        return hr;
    DISPID nComplete = DISPID_UNKNOWN;
    hr = CComDispatchDriver::GetIDOfName(*ppHolder, u"Complete", &nComplete);
    if (FAILED(hr))
        return hr;
    CComVariant aText(pUrl);
    hr = CComDispatchDriver::PutProperty(*ppHolder, nComplete, &aText);
    if (FAILED(hr))
        return hr;
    CComPtr<IDispatch> xTransformer;
    CComVariant aService(u"com.tav.quor.util.URLTransformer");
    hr = InvokeMethodGetDispatch(pServiceManager, u"createInstance", &aService, 1, &xTransformer);
    if (FAILED(hr))
        return hr;
    VARIANT aStruct;
    VariantInit(&aStruct);
    aStruct.vt = VT_BYREF | VT_DISPATCH;
    aStruct.ppdispVal = ppHolder;
    return InvokeMethodByName(xTransformer, u"parseStrict", &aStruct, 1, nullptr);
}

HRESULT SupportsService(IDispatch* pObject, LPCOLESTR pService, bool* pSupports)
{
    CComVariant aService(pService);
    CComVariant aAnswer;
    HRESULT hr = InvokeMethodByName(pObject, u"supportsService", &aService, 1, &aAnswer);
    *pSupports = SUCCEEDED(hr) && aAnswer.vt == VT_BOOL && aAnswer.boolVal == VARIANT_TRUE;
    return hr;
}

HRESULT TextFieldsEnumeration(IDispatch* pModel, IDispatch** ppEnumeration)
{
    CComPtr<IDispatch> xFields;
    HRESULT hr = InvokeMethodGetDispatch(pModel, u"getTextFields", nullptr, 0, &xFields);
    return FAILED(hr)
               ? hr
               : InvokeMethodGetDispatch(xFields, u"createEnumeration", nullptr, 0, ppEnumeration);
}

HRESULT HasMoreElements(IDispatch* pEnumeration, bool* pMore)
{
    CComVariant aMore;
    HRESULT hr = InvokeMethodByName(pEnumeration, u"hasMoreElements", nullptr, 0, &aMore);
    *pMore = SUCCEEDED(hr) && aMore.vt == VT_BOOL && aMore.boolVal != VARIANT_FALSE;
    return hr;
}

HRESULT CreateOfficeService(IDispatch* pServiceManager, LPCOLESTR pName, IDispatch** ppHolder)
{
    CComVariant aName(pName);
    return InvokeMethodGetDispatch(pServiceManager, u"createInstance", &aName, 1, ppHolder);
}

CComPtr<IDispatch> ParseUrlSmart(CComPtr<IDispatch> xServiceManager, CComBSTR aUrl)
{
    if (!xServiceManager)
        return {};
    CComPtr<IDispatch> xUrl;
    if (FAILED(BridgeGetStruct(xServiceManager, u"com.tav.quor.util.URL", &xUrl)) || !xUrl)
        return {};
    PutPropertyByName(xUrl, u"Complete", CComVariant(aUrl.str()));
    CComPtr<IDispatch> xTransformer;
    CComVariant aService(u"com.tav.quor.util.URLTransformer");
    if (FAILED(InvokeMethodGetDispatch(xServiceManager, u"createInstance", &aService, 1,
                                       &xTransformer)))
        return {};
    VARIANT aArgs[2];
    VariantInit(&aArgs[0]);
    aArgs[0].vt = VT_BSTR;
    aArgs[0].bstrVal = SysAllocString(u"");
    VariantInit(&aArgs[1]);
    aArgs[1].vt = VT_BYREF | VT_DISPATCH;
    aArgs[1].ppdispVal = &xUrl;
    HRESULT hr = InvokeMethodByName(xTransformer, u"parseSmart", aArgs, 2, nullptr);
    VariantClear(&aArgs[0]);
    if (FAILED(hr))
        return {};
    return xUrl;
}
} // namespace kvroffice
