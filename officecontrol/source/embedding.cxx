// Office embedding: the office's service manager, the container window, the office frame made
// inside it, and commands dispatched through that frame.
#include "kvroffice.hxx"

#include "calllayer.hxx"

namespace kvroffice
{
namespace
{
const CLSID CLSID_OfficeServiceManager =
    comlayer::guidFromString("{82154420-0FBF-11D4-8313-005004526AB4}");

HRESULT putProperty(IDispatch* pObject, LPCOLESTR pName, CComVariant aValue)
{
    DISPID nId = DISPID_UNKNOWN;
    HRESULT hr = CComDispatchDriver::GetIDOfName(pObject, pName, &nId);
    if (FAILED(hr))
        return hr;
    return CComDispatchDriver::PutProperty(pObject, nId, &aValue);
}

// A dispatch argument's value: strings as strings, everything else true exactly when it reads
// as the integer 1.
CComVariant commandValue(const VARIANT& rValue)
{
    if (rValue.vt == VT_BSTR)
        return CComVariant(rValue);
    CComVariant aNumber;
    bool bTrue = SUCCEEDED(VariantChangeType(&aNumber, &rValue, 0, VT_I4)) && aNumber.lVal == 1;
    return CComVariant(bTrue);
}
} // namespace

HRESULT KVROffice::CreateServiceManager()
{
    if (m_xServiceManager)
        return S_OK;
    return CoCreateInstance(CLSID_OfficeServiceManager, nullptr, CLSCTX_ALL, IID_IDispatch,
                            reinterpret_cast<void**>(&m_xServiceManager));
}

HRESULT KVROffice::CreateContainerWindows()
{
    CreateServiceManager();
    if (m_xOfficeFrame)
        return S_OK;
    CComPtr<IOleInPlaceSite> xSite;
    if (m_xClientSite)
        m_xClientSite->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&xSite));
    if (!xSite)
        return E_FAIL;
    HWND hSite = nullptr;
    if (FAILED(xSite->GetWindow(&hSite)))
        return E_FAIL;
    m_hSiteWindow = hSite;
    if (!m_hOfficeContainer || !IsWindow(m_hOfficeContainer))
    {
        m_hOfficeContainer = CreateWindowExW(0, u"QOKVRCtrlWindow", u"OfficeContainer",
                                             WS_CHILD | WS_CLIPCHILDREN | WS_BORDER, 10, 10, 1, 1,
                                             m_hSiteWindow, nullptr, nullptr, nullptr);
        if (!m_hOfficeContainer)
            return E_FAIL;
        ShowWindow(m_hOfficeContainer, SW_SHOW);
        m_nOfficeWinWidth = 1;
        m_nOfficeWinHeight = 1;
    }
    HRESULT hr = CreateOfficeFrame(m_hOfficeContainer, m_nOfficeWinWidth, m_nOfficeWinHeight);
    if (FAILED(hr))
    {
        CloseDocumentFrame();
        return hr;
    }
    return S_OK;
}

// The office window under the container (through the window peer) and the frame initialised
// with it, listed with the desktop. What was made before a failing call stays in the members.
HRESULT KVROffice::CreateOfficeFrame(HWND hParent, LONG nWidth, LONG nHeight)
{
    if (!m_xServiceManager)
        return S_OK;
    CComPtr<IDispatch> xPeer;
    HRESULT hr = CreateWindowPeer(&moduleLock(), hParent, &xPeer);
    if (FAILED(hr))
        return hr;
    CComPtr<IDispatch> xRect;
    if (FAILED(hr = BridgeGetStruct(m_xServiceManager, u"com.tav.quor.awt.Rectangle", &xRect)))
        return hr;
    for (LPCOLESTR p : {u"X", u"Y", u"Width", u"Height"})
        if (FAILED(hr = putProperty(xRect, p, CComVariant(LONG(0)))))
            return hr;
    CComPtr<IDispatch> xDescriptor;
    if (FAILED(hr = BridgeGetStruct(m_xServiceManager, u"com.tav.quor.awt.WindowDescriptor",
                                    &xDescriptor)))
        return hr;
    if (FAILED(hr = putProperty(xDescriptor, u"Type", CComVariant(LONG(0)))) ||
        FAILED(hr = putProperty(xDescriptor, u"WindowServiceName", CComVariant(u"workwindow"))) ||
        FAILED(hr = putProperty(xDescriptor, u"ParentIndex", CComVariant(LONG(1)))) ||
        FAILED(hr = putProperty(xDescriptor, u"Parent", CComVariant(xPeer.p()))) ||
        FAILED(hr = putProperty(xDescriptor, u"Bounds", CComVariant(xRect.p()))) ||
        FAILED(hr = putProperty(xDescriptor, u"WindowAttributes", CComVariant(LONG(33)))))
        return hr;
    CComPtr<IDispatch> xToolkit;
    if (FAILED(hr = CreateOfficeService(m_xServiceManager, u"com.tav.quor.awt.Toolkit", &xToolkit)))
        return hr;
    CComVariant aDescriptor(xDescriptor.p());
    if (FAILED(hr = InvokeMethodGetDispatch(xToolkit, u"createWindow", &aDescriptor, 1,
                                            &m_xOfficeWindow)))
        return hr;
    CComVariant aBackground(LONG(-1));
    CComVariant aInvisible(LONG(0));
    CComVariant aPosSize[5] = {CComVariant(12, VT_I2), CComVariant(nHeight), CComVariant(nWidth),
                               CComVariant(LONG(0)), CComVariant(LONG(0))};
    if (FAILED(
            hr = InvokeMethodByName(m_xOfficeWindow, u"setBackground", &aBackground, 1, nullptr)) ||
        FAILED(hr = InvokeMethodByName(m_xOfficeWindow, u"setVisible", &aInvisible, 1, nullptr)) ||
        FAILED(hr = InvokeMethodByName(m_xOfficeWindow, u"setPosSize", aPosSize, 5, nullptr)))
        return hr;
    hr = CreateOfficeService(m_xServiceManager, u"com.tav.quor.frame.Task", &m_xOfficeFrame);
    if (FAILED(hr) || !m_xOfficeFrame)
        hr = CreateOfficeService(m_xServiceManager, u"com.tav.quor.frame.Frame", &m_xOfficeFrame);
    if (FAILED(hr))
        return hr;
    CComVariant aWindow(m_xOfficeWindow.p());
    if (FAILED(hr = InvokeMethodByName(m_xOfficeFrame, u"initialize", &aWindow, 1, nullptr)))
        return hr;
    CComPtr<IDispatch> xDesktop;
    CComPtr<IDispatch> xFrames;
    CComVariant aFrame(m_xOfficeFrame.p());
    if (FAILED(hr = CreateOfficeService(m_xServiceManager, u"com.tav.quor.frame.Desktop",
                                        &xDesktop)) ||
        FAILED(hr = InvokeMethodGetDispatch(xDesktop, u"getFrames", nullptr, 0, &xFrames)) ||
        FAILED(hr = InvokeMethodByName(xFrames, u"append", &aFrame, 1, nullptr)))
        return hr;
    return S_OK;
}

void KVROffice::DestroyContainerWindow()
{
    if (m_hOfficeContainer && IsWindow(m_hOfficeContainer))
        DestroyWindow(m_hOfficeContainer);
    m_hOfficeContainer = nullptr;
}

HRESULT KVROffice::DispatchCommandWithArgs(LPCOLESTR pUrl, LPCOLESTR pName1, const VARIANT& rValue1,
                                           LPCOLESTR pName2, const VARIANT* pValue2)
{
    if (!m_xOfficeWindow || !m_xServiceManager)
        return S_OK;
    std::vector<CComVariant> aNames{CComVariant(pName1)};
    std::vector<CComVariant> aValues{commandValue(rValue1)};
    if (pName2 && pValue2)
    {
        aNames.emplace_back(pName2);
        aValues.push_back(commandValue(*pValue2));
    }
    return DispatchCommand(pUrl, aNames, aValues);
}
} // namespace kvroffice
