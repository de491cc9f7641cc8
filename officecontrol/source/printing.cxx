// Printing: direct printing with copies and pages, through the office's dialog, the print
// preview, the two print settings the host stores, page numbering restarted at a page, the view
// cursor moved to a vertical position, and the form design mode.
#include "kvroffice.hxx"

#include "calllayer.hxx"

namespace kvroffice
{
namespace
{
// The frame's controller and its view cursor; the first failing call's status.
HRESULT frameViewCursor(IDispatch* pFrame, IDispatch** ppController, IDispatch** ppCursor)
{
    CComPtr<IDispatch> xModel;
    HRESULT hr = InvokeMethodGetDispatch(pFrame, u"getController", nullptr, 0, ppController);
    if (FAILED(hr) ||
        FAILED(hr = InvokeMethodGetDispatch(*ppController, u"getModel", nullptr, 0, &xModel)))
        return hr;
    return InvokeMethodGetDispatch(*ppController, u"getViewCursor", nullptr, 0, ppCursor);
}

// The "Y" of the cursor's position; the failing call's status.
HRESULT cursorY(IDispatch* pCursor, LONG* pY)
{
    CComPtr<IDispatch> xPoint;
    HRESULT hr = InvokeMethodGetDispatch(pCursor, u"getPosition", nullptr, 0, &xPoint);
    if (FAILED(hr))
        return hr;
    CComVariant aY = GetPropertyAsVariant(xPoint, u"Y");
    *pY = SUCCEEDED(aY.ChangeType(VT_I4)) ? aY.lVal : 0;
    return S_OK;
}

// A cursor call that answers whether it moved; false also when it fails.
bool cursorMoved(IDispatch* pCursor, LPCOLESTR pName, HRESULT* phr)
{
    CComVariant aAnswer;
    *phr = InvokeMethodByName(pCursor, pName, nullptr, 0, &aAnswer);
    return SUCCEEDED(*phr) && aAnswer.vt == VT_BOOL && aAnswer.boolVal != VARIANT_FALSE;
}

// One line down (nStep 1) or up (-1), the cursor's selection collapsed.
HRESULT stepLine(IDispatch* pCursor, int nStep)
{
    CComVariant aArgs[2] = {CComVariant(false), CComVariant(SHORT(1))};
    return InvokeMethodByName(pCursor, nStep > 0 ? u"goDown" : u"goUp", aArgs, 2, nullptr);
}

// Steps by line while the position is on the far side of the distance (nStep 1: above it),
// then ends on that line.
HRESULT settleOnLine(IDispatch* pCursor, LONG nDistance, int nStep, LONG* pY)
{
    HRESULT hr = S_OK;
    while (nStep > 0 ? *pY < nDistance : *pY > nDistance)
        if (FAILED(hr = stepLine(pCursor, nStep)) || FAILED(hr = cursorY(pCursor, pY)))
            return hr;
    CComVariant aExpand(false);
    return InvokeMethodByName(pCursor, u"gotoEndOfLine", &aExpand, 1, nullptr);
}
} // namespace

HRESULT KVROffice::print(LONG nCopies, const std::u16string& rPages, LONG* pResult)
{
    *pResult = 0;
    if (!m_xOfficeFrame)
        return S_OK;
    CComPtr<IDispatch> xModel;
    HRESULT hr = frameModel(&xModel);
    if (FAILED(hr))
        return hr;
    CComVariant aOptions;
    if (FAILED(hr = MakeNamedValues(
                   m_xServiceManager, {CComVariant(u"CopyCount"), CComVariant(u"Pages")},
                   {CComVariant(static_cast<SHORT>(nCopies)), CComVariant(rPages)}, &aOptions)))
        return hr;
    if (SUCCEEDED(InvokeMethodByName(xModel, u"print", &aOptions, 1, nullptr)))
        *pResult = 1;
    return S_OK;
}

// Every failure ends the member quietly.
HRESULT KVROffice::changePageNumber(LONG nOld, LONG nNew)
{
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xCursor;
    if (!m_xOfficeFrame || FAILED(frameViewCursor(m_xOfficeFrame, &xController, &xCursor)))
        return S_OK;
    CComVariant aPage(nOld);
    if (SUCCEEDED(InvokeMethodByName(xCursor, u"jumpToPage", &aPage, 1, nullptr)))
        PutPropertyByName(xCursor, u"PageNumberOffset", CComVariant(nNew));
    return S_OK;
}

// The end of the document's last page, where the view cursor is left.
HRESULT KVROffice::get_lastLineDistance(VARIANT* pResult)
{
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xCursor;
    if (!m_xOfficeFrame || FAILED(frameViewCursor(m_xOfficeFrame, &xController, &xCursor)) ||
        FAILED(InvokeMethodByName(xCursor, u"jumpToLastPage", nullptr, 0, nullptr)) ||
        FAILED(InvokeMethodByName(xCursor, u"jumpToEndOfPage", nullptr, 0, nullptr)))
        return S_OK;
    LONG nY = 0;
    cursorY(xCursor, &nY);
    return LongResult(pResult, nY);
}

// Moves the view cursor page by page towards the distance, then line by line onto it: forward
// to the last line whose top is at or above it, backward to the first at or below it.
HRESULT KVROffice::put_lastLineDistance(LONG nDistance)
{
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xCursor;
    LONG nY = 0;
    if (!m_xOfficeFrame || FAILED(frameViewCursor(m_xOfficeFrame, &xController, &xCursor)) ||
        FAILED(cursorY(xCursor, &nY)))
        return S_OK;
    const bool bForward = nY < nDistance;
    HRESULT hr = S_OK;
    while (bForward ? nY < nDistance : nY > nDistance)
    {
        if (FAILED(InvokeMethodByName(xCursor, bForward ? u"jumpToEndOfPage" : u"jumpToStartOfPage",
                                      nullptr, 0, nullptr)) ||
            FAILED(cursorY(xCursor, &nY)))
            return S_OK;
        if (bForward ? nY > nDistance : nY < nDistance)
        {
            settleOnLine(xCursor, nDistance, bForward ? -1 : 1, &nY);
            return S_OK;
        }
        if (!cursorMoved(xCursor, bForward ? u"jumpToNextPage" : u"jumpToPreviousPage", &hr) ||
            FAILED(cursorY(xCursor, &nY)))
            return S_OK;
    }
    return S_OK;
}

HRESULT KVROffice::SwitchDesignMode(LONG nValue)
{
    // The frame's arguments are true exactly when they read as 1.
    return DispatchCommandWithArgs(u".orv:SwitchControlDesignMode", u"SwitchControlDesignMode",
                                   CComVariant(LONG(nValue == 1 ? 1 : 0)));
}
} // namespace kvroffice
