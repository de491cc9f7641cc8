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

HRESULT KVROffice::invokePrintMember(DISPID nDispId, bool bPut, const comlayer::Arguments& rArgs,
                                     VARIANT* pResult)
{
    LONG n[2] = {0, 0};
    CComBSTR aText;
    HRESULT hr = S_OK;
    switch (nDispId)
    {
    case member::printRange: // printRange: stored only
        if (!bPut)
            return LongResult(pResult, m_nPrintRange);
        if (rArgs.has(0) && FAILED(hr = rArgs.getLong(0, &n[0])))
            return hr;
        m_nPrintRange = n[0];
        return S_OK;
    case member::printPageRange: // printPageRange: stored only
        if (!bPut)
            return StringResult(pResult, m_aPrintPageRange);
        if (rArgs.has(0) && FAILED(hr = rArgs.getBstr(0, &aText)))
            return hr;
        m_aPrintPageRange = aText.str();
        return S_OK;
    case member::preview:
        if (m_xOfficeFrame)
            DispatchCommandWithArgs(u".orv:PrintPreview", u"", CComVariant(LONG(1)));
        return S_OK;
    case member::showPrintDialog: // showPrintDialog: 1 when the dialog's command ran, else 0
    {
        // A command no view serves would be dropped unseen: then no dialog came up.
        const bool bShown = ViewServesCommand(u"slot:5504") && SUCCEEDED(printDoc(1));
        return LongResult(pResult, bShown ? 1 : 0);
    }
    case member::print: // print: its page type is not used, but must be a string
    {
        CComBSTR aPages;
        n[0] = 1;
        if ((rArgs.has(0) && FAILED(hr = rArgs.getBstr(0, &aText))) ||
            (rArgs.has(1) && FAILED(hr = rArgs.getLong(1, &n[0]))) ||
            (rArgs.has(2) && FAILED(hr = rArgs.getBstr(2, &aPages))))
            return hr;
        LONG nResult = 0;
        hr = print(n[0], aPages.str(), &nResult);
        LongResult(pResult, nResult);
        return hr;
    }
    case member::changePageNumber:
        for (UINT i = 0; i < 2; ++i)
            if (rArgs.has(i) && FAILED(hr = rArgs.getLong(i, &n[i])))
                return hr;
        return changePageNumber(n[0], n[1]);
    case member::lastLineDistance:
        if (!bPut)
            return get_lastLineDistance(pResult);
        if (rArgs.has(0) && FAILED(hr = rArgs.getLong(0, &n[0])))
            return hr;
        return put_lastLineDistance(n[0]);
    default: // 0x34 SwitchDesignMode
        if (FAILED(hr = rArgs.getLong(0, &n[0])))
            return hr;
        return SwitchDesignMode(n[0]);
    }
}
} // namespace kvroffice
