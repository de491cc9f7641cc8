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

} // namespace kvroffice
