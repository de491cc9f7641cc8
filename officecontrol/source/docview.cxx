// Document state and view: read-only switching, the modified flag, reloading, page count,
// container type, zoom, printing, the position stamp, the office's list of disabled commands,
// and the listeners a page attaches to controls and to the document.
#include "kvroffice.hxx"

#include "calllayer.hxx"

#include <algorithm>

namespace kvroffice
{
namespace
{
// The zoom of the frame's view, moved by the step; every failure is silent.
void stepZoom(IDispatch* pFrame, SHORT nStep)
{
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xModel;
    CComPtr<IDispatch> xCurrent;
    CComPtr<IDispatch> xSettings;
    if (FAILED(InvokeMethodGetDispatch(pFrame, u"GetController", nullptr, 0, &xController)) ||
        FAILED(InvokeMethodGetDispatch(xController, u"getModel", nullptr, 0, &xModel)) ||
        FAILED(InvokeMethodGetDispatch(xModel, u"getCurrentController", nullptr, 0, &xCurrent)) ||
        FAILED(InvokeMethodGetDispatch(xCurrent, u"getViewSettings", nullptr, 0, &xSettings)))
        return;
    CComVariant aZoom = GetPropertyAsVariant(xSettings, u"ZoomValue");
    SHORT nZoom = SUCCEEDED(aZoom.ChangeType(VT_I2)) ? aZoom.iVal : 0;
    PutPropertyByName(xSettings, u"ZoomValue", CComVariant(static_cast<SHORT>(nZoom + nStep)));
}

// The model's answer to "isReadonly": true only when it reads as all bits set.
HRESULT isReadOnly(IDispatch* pModel, bool* pbReadOnly)
{
    CComVariant aAnswer;
    HRESULT hr = InvokeMethodByName(pModel, u"isReadonly", nullptr, 0, &aAnswer);
    *pbReadOnly = SUCCEEDED(hr) && SUCCEEDED(aAnswer.ChangeType(VT_I2)) && aAnswer.iVal == -1;
    return hr;
}

struct ListenerKind
{
    LONG nBit;
    const char16_t* pAdd;
    const char16_t* pRemove;
};

// clang-format off
const ListenerKind CONTROL_LISTENERS[] = {
    {0x001, u"addActionListener", u"removeActionListener"},
    {0x002, u"addFocusListener", u"removeFocusListener"},
    {0x004, u"addKeyListener", u"removeKeyListener"},
    {0x008, u"addMouseListener", u"removeMouseListener"},
    {0x100, u"addChangeListener", u"removeChangeListener"},
    {0x020, u"addPaintListener", u"removePaintListener"},
    {0x040, u"addMouseMotionListener", u"removeMouseMotionListener"},
    {0x080, u"addTextListener", u"removeTextListener"},
};
// clang-format on
constexpr LONG MODIFY_LISTENER = 0x010;

HRESULT nameListener(IDispatch* pListener, LPCOLESTR pName)
{
    CComVariant aName(pName);
    return InvokeMethodByName(pListener, u"setControlName", &aName, 1, nullptr);
}
} // namespace

CComPtr<IDispatch> KVROffice::frameModel()
{
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xModel;
    if (SUCCEEDED(
            InvokeMethodGetDispatch(m_xOfficeFrame, u"GetController", nullptr, 0, &xController)))
        InvokeMethodGetDispatch(xController, u"GetModel", nullptr, 0, &xModel);
    return xModel;
}

HRESULT KVROffice::frameModel(IDispatch** ppModel)
{
    CComPtr<IDispatch> xController;
    return frameControllerAndModel(&xController, ppModel);
}

HRESULT KVROffice::frameControllerAndModel(IDispatch** ppController, IDispatch** ppModel)
{
    HRESULT hr =
        InvokeMethodGetDispatch(m_xOfficeFrame, u"GetController", nullptr, 0, ppController);
    if (FAILED(hr))
        return hr;
    return InvokeMethodGetDispatch(*ppController, u"GetModel", nullptr, 0, ppModel);
}

HRESULT KVROffice::SetDocModified()
{
    if (!m_xOfficeFrame)
        return S_OK;
    CComPtr<IDispatch> xModel;
    HRESULT hr = frameModel(&xModel);
    if (FAILED(hr))
        return hr;
    CComVariant aModified(SHORT(-1));
    return InvokeMethodByName(xModel, u"setModified", &aModified, 1, nullptr);
}

// The office reloads the document without asking; what it answers is not reported.
HRESULT KVROffice::reloadDoc()
{
    DispatchCommand(u".orv:Reload", {CComVariant(u"Silent")}, {CComVariant(true)});
    return S_OK;
}

// The model's "TagShow", read as its 16 bits.
HRESULT KVROffice::get_TagShow(LONG* pValue)
{
    *pValue = 0;
    if (!m_xServiceManager || !m_xOfficeFrame)
        return S_OK;
    CComPtr<IDispatch> xModel;
    HRESULT hr = frameModel(&xModel);
    if (FAILED(hr))
        return hr;
    *pValue = GetPropertyAsVariant(xModel, u"TagShow").iVal != 0 ? 1 : 0;
    return S_OK;
}

// Written as a boolean; the view is updated whatever the write did.
HRESULT KVROffice::put_TagShow(LONG nValue)
{
    if (!m_xServiceManager || !m_xOfficeFrame)
        return S_OK;
    CComPtr<IDispatch> xModel;
    HRESULT hr = frameModel(&xModel);
    if (FAILED(hr))
        return hr;
    PutPropertyByName(xModel, u"TagShow", CComVariant(nValue != 0));
    DispatchCommandWithArgs(u".orv:UpdateAll", u"", CComVariant(false));
    return S_OK;
}

// The office's XML filter settings for the filter's address; nothing for an address that
// cannot be parsed.
HRESULT KVROffice::FlatXmlEnable(const std::u16string& rFilter)
{
    CComPtr<IDispatch> xUrl = ParseUrlSmart(m_xServiceManager, CComBSTR(rFilter.c_str()));
    if (!xUrl)
        return S_OK;
    CComVariant aComplete = GetPropertyAsVariant(xUrl, u"Complete");
    if (aComplete.vt != VT_BSTR)
        aComplete = CComVariant(u"");
    DispatchCommandWithArgs(u".orv:OpenXMLFilterSettings", u"URL", aComplete);
    return S_OK;
}

// The office's list of disabled commands opened for writing; the failing call's status.
HRESULT KVROffice::DisabledCommandsAccess(IDispatch** ppAccess)
{
    CComPtr<IDispatch> xProvider;
    HRESULT hr = CreateOfficeService(
        m_xServiceManager, u"com.tav.quor.configuration.ConfigurationProvider", &xProvider);
    if (FAILED(hr))
        return hr;
    CComVariant aArgs;
    if (FAILED(hr = MakeNamedValues(m_xServiceManager, {CComVariant(u"nodepath")},
                                    {CComVariant(u"/org.lumivex.Office.Commands/Execute/Disabled")},
                                    &aArgs)))
        return hr;
    CComVariant aCall[2] = {aArgs,
                            CComVariant(u"com.tav.quor.configuration.ConfigurationUpdateAccess")};
    hr = InvokeMethodGetDispatch(xProvider, u"createInstanceWithArguments", aCall, 2, ppAccess);
    return SUCCEEDED(hr) && !*ppAccess ? E_FAIL : hr;
}

// The text module's shortcut key of the name (only its first five characters count): Ctrl with
// X, C, V or A disabled by binding it to a command that does not exist, or enabled by removing
// that binding. The result stays wdOtherOpenSituation; a name of no such key changes nothing.
HRESULT KVROffice::changeShortcutKey(const std::u16string& rKey, bool bDisable, LONG* pResult)
{
    *pResult = wdOtherOpenSituation;
    if (!m_xServiceManager || !m_xOfficeFrame)
        return S_OK;
    static const std::pair<const char16_t*, SHORT> KEYS[] = {
        {u"CtrlX", 535}, {u"CtrlC", 514}, {u"CtrlV", 533}, {u"CtrlA", 512}};
    const auto* pKey =
        std::find_if(std::begin(KEYS), std::end(KEYS),
                     [&rKey](const auto& r) { return rKey.substr(0, 5) == r.first; });
    CComPtr<IDispatch> xManager;
    CComPtr<IDispatch> xShortcuts;
    CComPtr<IDispatch> xEvent;
    if (pKey == std::end(KEYS) || FAILED(TextModuleUIConfiguration(m_xServiceManager, &xManager)))
        return S_OK;
    HRESULT hr = InvokeMethodGetDispatch(xManager, u"getShortCutManager", nullptr, 0, &xShortcuts);
    if (FAILED(hr))
        return hr;
    if (FAILED(BridgeGetStruct(m_xServiceManager, u"com.tav.quor.awt.KeyEvent", &xEvent)))
        return S_OK;
    LPCOLESTR aNames[] = {u"KeyCode", u"KeyChar", u"KeyFunc", u"Modifiers"};
    VARIANT aValues[4];
    for (VARIANT& r : aValues)
        VariantInit(&r);
    aValues[0].vt = VT_I2;
    aValues[0].iVal = pKey->second;
    for (int i = 1; i < 4; ++i)
    {
        aValues[i].vt = VT_I4;
        aValues[i].lVal = i == 3 ? 2 : 0; // the Ctrl modifier
    }
    PutPropertiesByName(xEvent, aNames, aValues, 4);
    CComVariant aEvent(xEvent.p());
    InvokeMethodByName(xShortcuts, u"removeKeyEvent", &aEvent, 1, nullptr);
    if (bDisable)
    {
        CComVariant aBind[2] = {CComVariant(u".orv:NoExist"), aEvent};
        InvokeMethodByName(xShortcuts, u"setKeyEvent", aBind, 2, nullptr);
    }
    InvokeMethodByName(xShortcuts, u"store", nullptr, 0, nullptr);
    return S_OK;
}

// The command joins the list under its own name; the result stays wdOtherOpenSituation.
HRESULT KVROffice::HideMenuItem(const std::u16string& rCommand, LONG* pResult)
{
    *pResult = wdOtherOpenSituation;
    if (!m_xServiceManager || !m_xOfficeFrame)
        return S_OK;
    CComPtr<IDispatch> xAccess;
    CComPtr<IDispatch> xEntry;
    HRESULT hr = DisabledCommandsAccess(&xAccess);
    if (FAILED(hr) ||
        FAILED(hr = InvokeMethodGetDispatch(xAccess, u"createInstance", nullptr, 0, &xEntry)))
        return hr;
    PutPropertyByName(xEntry, u"Command", CComVariant(rCommand));
    CComVariant aInsert[2] = {CComVariant(xEntry.p()), CComVariant(rCommand)};
    InvokeMethodByName(xAccess, u"insertByName", aInsert, 2, nullptr);
    InvokeMethodByName(xAccess, u"commitChanges", nullptr, 0, nullptr);
    return S_OK;
}

// Every command of the list becomes available again, whichever is named.
HRESULT KVROffice::ShowMenuItem(LONG* pResult)
{
    *pResult = wdOtherOpenSituation;
    if (!m_xServiceManager || !m_xOfficeFrame)
        return S_OK;
    CComPtr<IDispatch> xAccess;
    HRESULT hr = DisabledCommandsAccess(&xAccess);
    if (FAILED(hr))
        return hr;
    CComVariant aNames;
    std::vector<std::u16string> aList;
    InvokeMethodByName(xAccess, u"getElementNames", nullptr, 0, &aNames);
    NamesOfArray(aNames, &aList);
    for (const std::u16string& rName : aList)
    {
        CComVariant aName(rName);
        InvokeMethodByName(xAccess, u"removeByName", &aName, 1, nullptr);
    }
    InvokeMethodByName(xAccess, u"commitChanges", nullptr, 0, nullptr);
    *pResult = wdSuccess;
    return S_OK;
}

HRESULT KVROffice::put_readOnly(LONG nValue)
{
    if (!m_xOfficeFrame)
        return S_OK;
    CComPtr<IDispatch> xModel;
    HRESULT hr = frameModel(&xModel);
    if (FAILED(hr))
        return hr;
    bool bReadOnly = false;
    hr = isReadOnly(xModel, &bReadOnly);
    bool bSwitch = bReadOnly ? nValue == 0 : (nValue == 1 || nValue == -1);
    if (!bSwitch)
        return hr;
    return DispatchCommandWithArgs(u".orv:EditDoc", u"", CComVariant(LONG(nValue == 1 ? 1 : 0)));
}

HRESULT KVROffice::get_readOnly(LONG* pValue)
{
    if (!m_xOfficeFrame)
        return S_OK;
    *pValue = 0;
    CComPtr<IDispatch> xModel;
    HRESULT hr = frameModel(&xModel);
    if (FAILED(hr))
        return hr;
    bool bReadOnly = false;
    isReadOnly(xModel, &bReadOnly);
    *pValue = bReadOnly ? 1 : 0;
    return S_OK;
}

// The pages of a presentation, the page count its view tells of a text document; other kinds
// leave the result as it was.
HRESULT KVROffice::get_pageCount(LONG* pValue)
{
    // The count is the presentation's pages, or what the view tells of a text document.
    if (!m_xOfficeFrame || (m_aDocumentKind != u"qwriter" && m_aDocumentKind != u"qbrevant"))
        return S_OK;
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xModel;
    HRESULT hr = frameControllerAndModel(&xController, &xModel);
    if (FAILED(hr))
        return hr;
    CComVariant aCount;
    if (m_aDocumentKind == u"qwriter")
        hr = CComDispatchDriver::GetPropertyByName(xController, u"PageCount", &aCount);
    else
    {
        CComPtr<IDispatch> xPages;
        hr = InvokeMethodGetDispatch(xModel, u"getPageCollection", nullptr, 0, &xPages);
        if (SUCCEEDED(hr))
            hr = InvokeMethodByName(xPages, u"getCount", nullptr, 0, &aCount);
    }
    if (FAILED(hr))
        return hr;
    if (SUCCEEDED(aCount.ChangeType(VT_I4)))
        *pValue = aCount.lVal;
    return S_OK;
}

HRESULT KVROffice::put_ContainerType(SHORT nValue)
{
    if (!m_xOfficeFrame || !m_xServiceManager || m_aDocumentKind != u"qwriter")
        return S_OK;
    CComPtr<IDispatch> xConverter;
    HRESULT hr = CreateOfficeService(m_xServiceManager, u"com.tav.quor.example.Fileconvertprivate",
                                     &xConverter);
    if (FAILED(hr) || !xConverter)
        return FAILED(hr) ? hr : E_FAIL;
    CComVariant aType(nValue);
    return InvokeMethodByName(xConverter, u"SetContainerType", &aType, 1, nullptr);
}

HRESULT KVROffice::ZoomIn()
{
    if (m_xOfficeFrame)
        stepZoom(m_xOfficeFrame, 10);
    return S_OK;
}

HRESULT KVROffice::ZoomOut()
{
    if (m_xOfficeFrame)
        stepZoom(m_xOfficeFrame, -10);
    return S_OK;
}

HRESULT KVROffice::printDoc(LONG nShowDialog)
{
    return DispatchCommandWithArgs(nShowDialog ? u"slot:5504" : u"slot:5509", u"",
                                   CComVariant(false));
}

bool KVROffice::ViewServesCommand(LPCOLESTR pUrl)
{
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xUrl;
    CComPtr<IDispatch> xDispatch;
    if (!m_xOfficeWindow || !m_xServiceManager || !m_xOfficeFrame ||
        FAILED(
            InvokeMethodGetDispatch(m_xOfficeFrame, u"GetController", nullptr, 0, &xController)) ||
        FAILED(ParseUrlStrict(m_xServiceManager, pUrl, &xUrl)))
        return false;
    CComVariant aQuery[3] = {CComVariant(LONG(0)), CComVariant(u""), CComVariant(xUrl.p())};
    return SUCCEEDED(
               InvokeMethodGetDispatch(xController, u"queryDispatch", aQuery, 3, &xDispatch)) &&
           xDispatch;
}

HRESULT KVROffice::PositionPersist()
{
    HRESULT hr = DispatchCommandWithArgs(u".orv:Mr4vLockStamp", u"", CComVariant(LONG(1)));
    return FAILED(hr) ? hr : S_OK;
}

HRESULT KVROffice::ZV_FormOperationCallBack(LONG nWindow, LONG nValue)
{
    m_hNotifyWindow = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(nWindow));
    m_nNotifyValue = nValue;
    return S_OK;
}

// Attaches the listener to the named form control for each kind the bits select, or, with the
// modification bit, to the document.
HRESULT KVROffice::changeListener(const std::u16string& rId, IDispatch* pListener, LONG nType,
                                  bool bAdd, LONG* pResult)
{
    *pResult = wdOtherOpenSituation;
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    if (!pListener)
    {
        *pResult = wdArgumentError;
        return S_OK;
    }
    CComVariant aListener(pListener);
    if (nType & MODIFY_LISTENER)
    {
        CComPtr<IDispatch> xModel;
        HRESULT hr = frameModel(&xModel);
        if (FAILED(hr))
            return bAdd ? hr : S_OK;
        hr = InvokeMethodByName(xModel, bAdd ? u"addModifyListener" : u"removeModifyListener",
                                &aListener, 1, nullptr);
        if (!bAdd)
            return S_OK;
        return FAILED(hr) ? hr : nameListener(pListener, rId.c_str());
    }
    const CComPtr<IDispatch> xModel = FormControlModel(rId);
    if (!xModel)
    {
        *pResult = wdNotExist;
        return S_OK;
    }
    CComPtr<IDispatch> xControl;
    CComVariant aModel(xModel.p());
    HRESULT hr =
        InvokeMethodGetDispatch(m_xCurrentController, u"getControl", &aModel, 1, &xControl);
    if (FAILED(hr))
        return hr;
    for (const ListenerKind& r : CONTROL_LISTENERS)
        if (nType & r.nBit)
            hr = InvokeMethodByName(xControl, bAdd ? r.pAdd : r.pRemove, &aListener, 1, nullptr);
    if (bAdd)
        nameListener(pListener, rId.c_str());
    *pResult = wdSuccess;
    return bAdd ? S_OK : hr;
}

CComPtr<IDispatch> KVROffice::FormControlModel(const std::u16string& rName) const
{
    auto it = m_aFormControlMap.find(rName);
    return it == m_aFormControlMap.end() ? CComPtr<IDispatch>() : it->second;
}

HRESULT KVROffice::IsRichEditText(const std::u16string& rName, LONG* pResult)
{
    *pResult = 0;
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    const CComPtr<IDispatch> xModel = FormControlModel(rName);
    if (!xModel)
        return S_OK;
    CComVariant aRichText = GetPropertyAsVariant(xModel, u"RichText");
    *pResult = SUCCEEDED(aRichText.ChangeType(VT_I2)) && aRichText.iVal != 0 ? 1 : 0;
    return S_OK;
}

// The result stays wdOtherOpenSituation when the focus moved.
HRESULT KVROffice::SetControlFocus(const std::u16string& rName, LONG* pResult)
{
    *pResult = wdOtherOpenSituation;
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    const CComPtr<IDispatch> xModel = FormControlModel(rName);
    if (!xModel)
    {
        *pResult = wdNotExist;
        return S_OK;
    }
    CComPtr<IDispatch> xControl;
    CComVariant aModel(xModel.p());
    HRESULT hr =
        InvokeMethodGetDispatch(m_xCurrentController, u"getControl", &aModel, 1, &xControl);
    if (FAILED(hr))
        return hr;
    InvokeMethodByName(xControl, u"setFocus", nullptr, 0, nullptr);
    return S_OK;
}

HRESULT KVROffice::changePrintListener(IDispatch* pListener, bool bAdd, LONG* pResult)
{
    *pResult = wdOtherOpenSituation;
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    if (!pListener)
    {
        *pResult = wdArgumentError;
        return S_OK;
    }
    CComPtr<IDispatch> xModel;
    HRESULT hr = frameModel(&xModel);
    if (FAILED(hr))
        return hr;
    CComVariant aListener(pListener);
    hr = InvokeMethodByName(xModel, bAdd ? u"addPrintJobListener" : u"removePrintJobListener",
                            &aListener, 1, nullptr);
    if (!bAdd)
        return S_OK;
    if (FAILED(hr))
        return hr;
    nameListener(pListener, u"print");
    *pResult = wdSuccess;
    return S_OK;
}
} // namespace kvroffice
