// The page style of the page the view cursor stands on: its margins, size, header and footer
// spacing and text grid, and the office's page dialog.
#include "calllayer.hxx"
#include "kvroffice.hxx"

namespace kvroffice
{
// The style families come from the office's current document, the style's name from the view
// cursor of the control's own frame. An empty holder when any step fails.
CComPtr<IDispatch> KVROffice::currentPageStyle()
{
    if (!m_xServiceManager || !m_xOfficeFrame)
        return {};
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xDesktop;
    CComPtr<IDispatch> xDocument;
    CComPtr<IDispatch> xText;
    CComPtr<IDispatch> xViewCursor;
    CComPtr<IDispatch> xFamilies;
    CComPtr<IDispatch> xPageStyles;
    CComPtr<IDispatch> xStyle;
    if (FAILED(
            InvokeMethodGetDispatch(m_xOfficeFrame, u"getController", nullptr, 0, &xController)) ||
        FAILED(CreateOfficeService(m_xServiceManager, u"com.tav.quor.frame.Desktop", &xDesktop)) ||
        FAILED(InvokeMethodGetDispatch(xDesktop, u"getCurrentComponent", nullptr, 0, &xDocument)) ||
        FAILED(InvokeMethodGetDispatch(xDocument, u"getText", nullptr, 0, &xText)) ||
        FAILED(InvokeMethodGetDispatch(xController, u"getViewCursor", nullptr, 0, &xViewCursor)))
        return {};
    CComVariant aName = GetPropertyAsVariant(xViewCursor, u"PageStyleName");
    CComVariant aFamily(u"PageStyles");
    if (FAILED(InvokeMethodGetDispatch(xDocument, u"getStyleFamilies", nullptr, 0, &xFamilies)) ||
        FAILED(InvokeMethodGetDispatch(xFamilies, u"getByName", &aFamily, 1, &xPageStyles)) ||
        FAILED(InvokeMethodGetDispatch(xPageStyles, u"getByName", &aName, 1, &xStyle)))
        return {};
    return xStyle;
}

// A page property reads as a 32-bit float (0 when there is no style or no value); a put hands
// the host's value as a 32-bit float, the office deciding what it stores. All answer S_OK, a
// put of a value that is no number DISP_E_TYPEMISMATCH.
HRESULT KVROffice::getPageProperty(LPCOLESTR pName, VARIANT* pResult)
{
    CComPtr<IDispatch> xStyle = currentPageStyle();
    CComVariant aRead = xStyle ? GetPropertyAsVariant(xStyle, pName) : CComVariant(LONG(0));
    if (FAILED(aRead.ChangeType(VT_I4)))
        aRead = LONG(0);
    if (pResult)
    {
        VariantClear(pResult);
        pResult->vt = VT_R4;
        pResult->fltVal = static_cast<FLOAT>(aRead.lVal);
    }
    return S_OK;
}

HRESULT KVROffice::putPageProperty(LPCOLESTR pName, const comlayer::Arguments& rArgs)
{
    const VARIANT* pValue = rArgs.at(0);
    CComVariant aValue;
    if (!pValue)
        return DISP_E_PARAMNOTFOUND;
    if (FAILED(aValue.ChangeType(VT_R4, pValue)))
        return DISP_E_TYPEMISMATCH;
    CComPtr<IDispatch> xStyle = currentPageStyle();
    return xStyle ? PutPropertyByName(xStyle, pName, aValue) : S_OK;
}

// ShowGrid hands its integer unchanged to "GridDisplay".
HRESULT KVROffice::showPageGrid(LONG nVisible)
{
    CComPtr<IDispatch> xStyle = currentPageStyle();
    return xStyle ? PutPropertyByName(xStyle, u"GridDisplay", CComVariant(nVisible)) : S_OK;
}

HRESULT KVROffice::PageFormatDialog(LONG* pResult)
{
    *pResult = 0;
    HRESULT hr = DispatchCommandWithArgs(u".orv:PageDialog", u"", CComVariant(LONG(1)));
    if (FAILED(hr))
        return hr;
    *pResult = 1;
    return S_OK;
}
} // namespace kvroffice
