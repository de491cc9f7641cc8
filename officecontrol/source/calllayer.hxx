// Calls into the office by member name: every office object is an automation object of the
// office's bridge, and every member is looked up by name on every call (no DISPID is kept).
// Argument arrays hold the member's last parameter first.
#pragma once

#include <comlayer/atl.hxx>

namespace kvroffice
{
HRESULT InvokeMethodByName(IDispatch* pObject, LPCOLESTR pName, VARIANT* pArgs, UINT nArgs,
                           VARIANT* pResult);
// The holder (the address of a CComPtr) receives the returned object, releasing what it held;
// a result that is no object leaves it unchanged.
HRESULT InvokeMethodGetDispatch(IDispatch* pObject, LPCOLESTR pName, VARIANT* pArgs, UINT nArgs,
                                IDispatch** ppHolder);
// Reads each name in order into the result of the same index; the first failure returns.
HRESULT GetPropertiesByName(IDispatch* pObject, LPCOLESTR* pNames, VARIANT* pResults, UINT nCount);
// Writes each name it can; names the object lacks and refused writes are passed over. S_OK.
HRESULT PutPropertiesByName(IDispatch* pObject, LPCOLESTR* pNames, VARIANT* pValues, UINT nCount);
HRESULT PutPropertyByName(CComPtr<IDispatch> xObject, LPCOLESTR pName, CComVariant aValue);
// The property's value, or VT_I4 0 when it cannot be read.
CComVariant GetPropertyAsVariant(CComPtr<IDispatch> xObject, LPCOLESTR pName);
HRESULT BridgeGetStruct(IDispatch* pServiceManager, LPCOLESTR pTypeName, IDispatch** ppHolder);
HRESULT ParseUrlStrict(IDispatch* pServiceManager, LPCOLESTR pUrl, IDispatch** ppHolder);
// Whether the object supports the service; a question that fails is that failure.
HRESULT SupportsService(IDispatch* pObject, LPCOLESTR pService, bool* pSupports);
// The enumeration of the document model's text fields.
HRESULT TextFieldsEnumeration(IDispatch* pModel, IDispatch** ppEnumeration);
HRESULT HasMoreElements(IDispatch* pEnumeration, bool* pMore);
// "createInstance" of the service manager.
HRESULT CreateOfficeService(IDispatch* pServiceManager, LPCOLESTR pName, IDispatch** ppHolder);
// An empty holder when the URL struct or the transformer cannot be had.
CComPtr<IDispatch> ParseUrlSmart(CComPtr<IDispatch> xServiceManager, CComBSTR aUrl);
} // namespace kvroffice
