// Small members: the slide show started, office dialogs and panels opened by command, pages
// exported as pictures by command, the host's functions registered as an add-in, calls passed on
// to other members, the frame's size kept, and members that do nothing.
#include "calllayer.hxx"
#include "kvroffice.hxx"

#include <algorithm>
#include <cmath>

namespace kvroffice
{
namespace
{
// What PPTShowing is asked for: the show in full screen, in a window, or ended.
enum WdShowState : LONG
{
    wdShowLarge = 0,
    wdShowSmall = 1,
    wdShowExit = 2,
    wdOtherShow = 9999
};
} // namespace

// Every value starts the show, wdShowExit too; only the full-screen setting depends on it.
HRESULT KVROffice::PPTShowing(LONG nShow)
{
    if (!m_xServiceManager || !m_xOfficeFrame)
        return S_OK;
    CComPtr<IDispatch> xModel;
    CComPtr<IDispatch> xShow;
    if (FAILED(frameModel(&xModel)) ||
        FAILED(InvokeMethodGetDispatch(xModel, u"getPresentation", nullptr, 0, &xShow)) || !xShow)
        return S_OK;
    PutPropertyByName(xShow, u"IsAlwaysOnTop", CComVariant(SHORT(-1)));
    PutPropertyByName(xShow, u"IsMouseVisible", CComVariant(SHORT(0)));
    PutPropertyByName(xShow, u"AllowAnimations", CComVariant(SHORT(0)));
    PutPropertyByName(xShow, u"Pause", CComVariant(LONG(0)));
    if (nShow == wdShowLarge || nShow == wdShowSmall)
        PutPropertyByName(xShow, u"IsFullScreen",
                          CComVariant(SHORT(nShow == wdShowLarge ? -1 : 0)));
    InvokeMethodByName(xShow, u"start", nullptr, 0, nullptr);
    return S_OK;
}

HRESULT KVROffice::ShowDialog(LONG nDialog)
{
    const LPCOLESTR pCommand = nDialog == 3   ? u".orv:SaveAs"
                               : nDialog == 4 ? u".orv:Print"
                               : nDialog == 5 ? u".orv:PageDialog"
                                              : nullptr;
    if (!pCommand)
        return S_OK;
    return DispatchCommandWithArgs(pCommand, u"", CComVariant(false));
}

// The low 16 bits of the first and last page, as the command takes them.
HRESULT KVROffice::ExportBMPByIndex(const std::u16string& rUrl, LONG nStart, LONG nEnd,
                                    LONG nReserved)
{
    DispatchCommand(u".orv:FormatDesign",
                    {CComVariant(u"URL"), CComVariant(u"CommandType"), CComVariant(u"Flags"),
                     CComVariant(u"Amount")},
                    {CComVariant(rUrl.c_str()), CComVariant(SHORT(nStart)),
                     CComVariant(SHORT(nEnd)), CComVariant(nReserved)});
    return S_OK;
}

HRESULT KVROffice::ExportBMP_Impl(const std::u16string& rUrl, const std::u16string& rScalePercent)
{
    const CComVariant aScale(rScalePercent);
    return DispatchCommandWithArgs(u".orv:FormatDesign", u"URL", CComVariant(rUrl), u"ScalePercent",
                                   &aScale);
}

HRESULT KVROffice::ExportBMP(const std::u16string& rUrl)
{
    HRESULT hr = ExportBMP_Impl(rUrl, u"1");
    if (FAILED(hr))
        hr = DispatchCommandWithArgs(u".orv:FormatDesign", u"URL", CComVariant(rUrl));
    return hr;
}

// The host object's functions reach the office's spreadsheets through a new add-in object.
HRESULT KVROffice::AddIn(IDispatch* pEvent)
{
    if (pEvent)
        InvokeMethodByName(pEvent, u"udf", nullptr, 0, nullptr);
    CComPtr<IDispatch> xAddIn;
    if (FAILED(CoCreateInstance(CLSID_QcAddIn, nullptr, CLSCTX_ALL, IID_IDispatch,
                                reinterpret_cast<void**>(&xAddIn))))
        return S_OK;
    m_xAddInObject = xAddIn;
    PutPropertyByName(xAddIn, u"prophandle", CComVariant(pEvent));
    CComPtr<IDispatch> xSettings;
    if (FAILED(
            CreateOfficeService(m_xServiceManager, u"com.tav.quor.example.Dovodidiv", &xSettings)))
        return S_OK;
    PutPropertyByName(xSettings, u"UDF", CComVariant(xAddIn.p()));
    return S_OK;
}

HRESULT KVROffice::setReadonly(LONG nFlag, LONG* pResult)
{
    HRESULT hr = put_readOnly(nFlag == -1 ? 1 : nFlag);
    if (FAILED(hr))
        return hr;
    *pResult = 1;
    return S_OK;
}

// Contract: the members of this file by DISPID with their arguments in declaration order; the
// members that hand back no WdInfo write nothing.
HRESULT KVROffice::invokeSmallMember(DISPID nDispId, const comlayer::Arguments& rArgs,
                                     VARIANT* pResult)
{
    LONG n[3] = {};
    HRESULT hr = S_OK;
    switch (nDispId)
    {
    case member::PPTShowing:
        return FAILED(hr = rArgs.getLong(0, &n[0])) ? hr : PPTShowing(n[0]);
    case member::ShowDialog:
        return FAILED(hr = rArgs.getLong(0, &n[0])) ? hr : ShowDialog(n[0]);
    case member::EducationPanel: // EducationPanel and FormulaPanel: their value is not used, but is
                                 // a number
    case member::FormulaPanel:
        if (FAILED(hr = rArgs.getLong(0, &n[0])))
            return hr;
        DispatchCommandWithArgs(nDispId == member::EducationPanel ? u".orv:Edu"
                                                                  : u".orv:InsertObjectQuorMath",
                                u"", CComVariant(false));
        return S_OK;
    case member::ExportBMP: // ExportBMP, ExportBMP_Impl
    case member::ExportBMP_Impl:
    {
        CComBSTR aTexts[2];
        for (UINT i = 0; i < (nDispId == member::ExportBMP ? 1u : 2u); ++i)
            if (FAILED(hr = rArgs.getBstr(i, &aTexts[i])))
                return hr;
        return nDispId == member::ExportBMP ? ExportBMP(aTexts[0].str())
                                            : ExportBMP_Impl(aTexts[0].str(), aTexts[1].str());
    }
    case member::ExportBMPByIndex:
    {
        CComBSTR aUrl;
        if (FAILED(hr = rArgs.getBstr(0, &aUrl)))
            return hr;
        LONG nUnused = 0; // reserve_two, a number that is not sent
        if (FAILED(hr = rArgs.getLong(1, &n[0])) || FAILED(hr = rArgs.getLong(2, &n[1])) ||
            FAILED(hr = rArgs.getLong(3, &n[2])) || FAILED(hr = rArgs.getLong(4, &nUnused)))
            return hr;
        return ExportBMPByIndex(aUrl.str(), n[0], n[1], n[2]);
    }
    case member::AddIn:
    {
        CComPtr<IDispatch> xEvent;
        if (rArgs.has(0) && FAILED(hr = rArgs.getDispatch(0, &xEvent)))
            return hr;
        return AddIn(xEvent);
    }
    case member::Toolbars:
        if (FAILED(hr = rArgs.getLong(0, &n[0])))
            return hr;
        setToolBarVisible(n[0]);
        return S_OK;
    case member::setReadonly:
    {
        if (FAILED(hr = rArgs.getLong(0, &n[0])))
            return hr;
        LONG nResult = 0;
        hr = setReadonly(n[0], &nResult);
        return SUCCEEDED(hr) ? LongResult(pResult, nResult) : hr;
    }
    case member::DocumentPageCount: // DocumentPageCount: what pageCount gives, whatever it returned
    {
        LONG nCount = -1; // as pageCount's own member: -1 stays for nothing written
        if (SUCCEEDED(get_pageCount(&nCount)) && nCount != -1)
            LongResult(pResult, nCount);
        return S_OK;
    }
    case member::width: // width and height: the float cut toward zero
    case member::height:
    {
        const VARIANT* pValue = rArgs.at(0);
        CComVariant aFloat;
        if (!pValue)
            return DISP_E_PARAMNOTFOUND;
        if (FAILED(aFloat.ChangeType(VT_R4, pValue)))
            return DISP_E_TYPEMISMATCH;
        const double f = std::trunc(double(aFloat.fltVal));
        // Kept within the range of a 32-bit integer.
        const LONG nSize = LONG(std::clamp(f, -2147483648.0, 2147483647.0));
        (nDispId == member::width ? m_nOfficeWinWidth : m_nOfficeWinHeight) = nSize;
        return S_OK;
    }
    default: // 0x1A2 LockDocument, 0x1A3 UNLockDocument, 0x1AB disableAccel, 0x1AC enableAccel
        if (nDispId == member::LockDocument || nDispId == member::UNLockDocument)
        {
            CComBSTR aKey;
            return rArgs.getBstr(0, &aKey);
        }
        return rArgs.getLong(0, &n[0]);
    }
}
} // namespace kvroffice
