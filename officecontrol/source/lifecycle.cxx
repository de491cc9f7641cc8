// Document life cycle: opening, new documents, closing, showing the office window, the
// toolbars the host wants, and saving.
#include "kvroffice.hxx"

#include "calllayer.hxx"

#include <algorithm>

namespace kvroffice
{
namespace
{
const char16_t* const TOOLBARS[25] = {
    u"extrusionobjectbar", u"xformcontrols",     u"xformdesign",
    u"formcontrols",       u"formobjectbar",     u"moreformcontrols",
    u"formdesign",         u"tableobjectbar",    u"insertbar",
    u"alignmentbar",       u"drawbar",           u"drawingobjectbar",
    u"basicshapes",        u"mediaobjectbar",    u"databasecontrols",
    u"databaseformdesign", u"graphicobjectbar",  u"frameobjectbar",
    u"numobjectbar",       u"fontworkobjectbar", u"toolbar",
    u"formatobjectbar",    u"textobjectbar",     u"standardbar",
    u"fullscreenbar"};

// Every bar setAllBarsVisible hides; the last four are the ones it shows.
const char16_t* const ALL_BARS[53] = {u"choosemodebar",
                                      u"arrowsbar",
                                      u"3dobjectsbar",
                                      u"formsobjectbar",
                                      u"previewbar",
                                      u"drawobjectbar",
                                      u"alignmentbar",
                                      u"arrowshapes",
                                      u"basicshapes",
                                      u"bezierobjectbar",
                                      u"calloutshapes",
                                      u"colorbar",
                                      u"drawbar",
                                      u"drawingobjectbar",
                                      u"drawtextobjectbar",
                                      u"educommontools",
                                      u"edupaperstools",
                                      u"extrusionobjectbar",
                                      u"xformcontrols",
                                      u"xformdesign",
                                      u"flowchartshapes",
                                      u"fontworkobjectbar",
                                      u"fontworkshapetype",
                                      u"formcontrols",
                                      u"formdesign",
                                      u"formsfilterbar",
                                      u"formsnavigationbar",
                                      u"formtextobjectbar",
                                      u"frameobjectbar",
                                      u"fullscreenbar",
                                      u"graffilterbar",
                                      u"graphicobjectbar",
                                      u"handsignokbar",
                                      u"insertbar",
                                      u"insertcellsbar",
                                      u"insertobjectbar",
                                      u"mediaobjectbar",
                                      u"moreformcontrols",
                                      u"numobjectbar",
                                      u"oleobjectbar",
                                      u"optimizetablebar",
                                      u"previewobjectbar",
                                      u"starshapes",
                                      u"symbolshapes",
                                      u"tableobjectbar",
                                      u"viewerbar",
                                      u"formobjectbar",
                                      u"databasecontrols",
                                      u"databaseformdesign",
                                      u"toolbar",
                                      u"formatobjectbar",
                                      u"textobjectbar",
                                      u"standardbar"};

std::u16string toolbarResource(const char16_t* pName)
{
    return std::u16string(u"private:resource/toolbar/") + pName;
}

HRESULT callWithResource(IDispatch* pLayout, LPCOLESTR pMember, const std::u16string& rResource)
{
    CComVariant aResource(rResource);
    return InvokeMethodByName(pLayout, pMember, &aResource, 1, nullptr);
}

// The frame's layout manager; empty with S_OK when there is no frame.
CComPtr<IDispatch> layoutManagerOf(IDispatch* pFrame, HRESULT* pHr)
{
    *pHr = S_OK;
    if (!pFrame)
        return {};
    CComVariant aName(u"LayoutManager");
    CComVariant aManager;
    *pHr = InvokeMethodByName(pFrame, u"getPropertyValue", &aName, 1, &aManager);
    if (SUCCEEDED(*pHr) && (aManager.vt != VT_DISPATCH || !aManager.pdispVal))
        *pHr = DISP_E_TYPEMISMATCH;
    return SUCCEEDED(*pHr) ? CComPtr<IDispatch>(aManager.pdispVal) : CComPtr<IDispatch>();
}
} // namespace

HRESULT KVROffice::Open(const std::u16string& rFileName, LONG nReadOnly, LONG* pResult)
{
    CloseDocumentFrame();
    m_aDocumentLocation = rFileName;
    m_nOpenMode = 1;
    m_nOpenReadOnly = nReadOnly;
    *pResult = LoadRequestedDocument();
    return S_OK;
}

// The flags: bits 0 to 2 go to the document's "LoadProp" field, bit 3 opens for editing,
// bit 4 shows only the standard toolbar, bit 5 records and shows changes.
HRESULT KVROffice::OpenFile(const std::u16string& rFileName, LONG nState, LONG* pResult)
{
    CloseDocumentFrame();
    m_aDocumentLocation = rFileName;
    m_nOpenMode = 1;
    m_nOpenReadOnly = (nState & 8) ? 0 : 1;
    *pResult = LoadRequestedDocument();
    if (nState & 16)
        ControlBars({23}, 1);
    bool bTrack = (nState & 32) != 0;
    DispatchCommand(u".orv:TrackChanges", {CComVariant(u"TrackChanges")}, {CComVariant(bTrack)});
    HRESULT hr = DispatchCommand(u".orv:ShowTrackedChanges", {CComVariant(u"ShowTrackedChanges")},
                                 {CComVariant(bTrack)});
    if (FAILED(hr))
        return hr;
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xModel;
    CComPtr<IDispatch> xInfo;
    if (FAILED(hr = InvokeMethodGetDispatch(m_xOfficeFrame, u"GetController", nullptr, 0,
                                            &xController)) ||
        FAILED(hr = InvokeMethodGetDispatch(xController, u"GetModel", nullptr, 0, &xModel)) ||
        FAILED(hr = InvokeMethodGetDispatch(xModel, u"getDocumentInfo", nullptr, 0, &xInfo)))
        return hr;
    CComVariant aName[2] = {CComVariant(u"LoadProp"), CComVariant(LONG(2))};
    CComVariant aValue[2] = {CComVariant(std::to_string(nState & 7).c_str()), CComVariant(LONG(2))};
    if (FAILED(hr = InvokeMethodByName(xInfo, u"setUserFieldName", aName, 2, nullptr)))
        return hr;
    return InvokeMethodByName(xInfo, u"setUserFieldValue", aValue, 2, nullptr);
}

HRESULT KVROffice::newFile(const std::u16string& rFileType, LONG* pResult)
{
    if (rFileType == u"qbrevant" || rFileType == u"qkolv")
    {
        m_aDocumentLocation = u"private:factory/" + rFileType;
        m_aDocumentKind = rFileType;
    }
    else
    {
        m_aDocumentLocation = u"private:factory/qwriter";
        m_aDocumentKind = u"qwriter";
    }
    m_nOpenMode = 0;
    *pResult = LoadRequestedDocument();
    return S_OK;
}

HRESULT KVROffice::Close(LONG* pResult)
{
    *pResult = wdOtherOpenSituation;
    if (!m_xOfficeFrame)
        return S_OK;
    CloseDocumentFrame();
    *pResult = wdSuccess;
    return S_OK;
}

HRESULT KVROffice::SetVisible(LONG nVisible)
{
    if (!nVisible)
    {
        ShowWindow(m_hOfficeContainer, SW_HIDE);
        return S_OK;
    }
    ShowWindow(m_hOfficeContainer, SW_SHOW);
    InvalidateChildWindow(m_hOfficeContainer);
    return S_OK;
}

HRESULT KVROffice::put_ShowOfficeWindow(LONG nValue)
{
    m_nShowOfficeWindow = nValue;
    return S_OK;
}

HRESULT KVROffice::get_ShowOfficeWindow(LONG* pValue)
{
    *pValue = m_nShowOfficeWindow;
    return S_OK;
}

// Shows the listed toolbars, docked one below the other, and hides the others. The list is
// taken in rising order, one comparison per toolbar number.
HRESULT KVROffice::ControlBars(const std::vector<LONG>& rIndex, LONG nVisible)
{
    HRESULT hr = S_OK;
    CComPtr<IDispatch> xLayout = layoutManagerOf(m_xOfficeFrame, &hr);
    if (!xLayout)
        return hr;
    CComPtr<IDispatch> xPoint;
    if (FAILED(hr = BridgeGetStruct(m_xServiceManager, u"com.tav.quor.awt.Point", &xPoint)))
        return hr;
    LONG nY = 0;
    std::size_t nEntry = 0;
    for (LONG n = 0; n < 25; ++n)
    {
        std::u16string aResource = toolbarResource(TOOLBARS[n]);
        bool bListed = nVisible && nEntry < rIndex.size() && rIndex[nEntry] == n;
        if (!bListed)
        {
            callWithResource(xLayout, u"hideElement", aResource);
            continue;
        }
        ++nEntry;
        callWithResource(xLayout, u"createElement", aResource);
        callWithResource(xLayout, u"showElement", aResource);
        nY += 100;
        PutPropertyByName(xPoint, u"Y", CComVariant(nY));
        CComVariant aDock[3] = {CComVariant(xPoint.p()), CComVariant(LONG(4)),
                                CComVariant(aResource)};
        InvokeMethodByName(xLayout, u"dockWindow", aDock, 3, nullptr);
    }
    return S_OK;
}

HRESULT KVROffice::setAllBarsVisible(LONG nVisible)
{
    HRESULT hr = S_OK;
    CComPtr<IDispatch> xLayout = layoutManagerOf(m_xOfficeFrame, &hr);
    if (!xLayout)
        return hr;
    std::vector<std::u16string> aBars;
    for (const char16_t* p : ALL_BARS)
        aBars.push_back(toolbarResource(p));
    aBars.emplace_back(u"private:resource/menubar/menubar");
    aBars.emplace_back(u"private:resource/statusbar/statusbar");
    if (!nVisible)
    {
        for (const std::u16string& r : aBars)
            callWithResource(xLayout, u"hideElement", r);
        SetRulersVisible(false, false);
        return S_OK;
    }
    for (std::size_t i = 51; i < aBars.size(); ++i)
    {
        callWithResource(xLayout, u"createElement", aBars[i]);
        callWithResource(xLayout, u"showElement", aBars[i]);
        CComVariant aAll(LONG(3));
        InvokeMethodByName(xLayout, u"dockAllWindows", &aAll, 1, nullptr);
    }
    SetRulersVisible(true, true);
    return S_OK;
}

// One ruler of the document's current view, through its view settings; the first failing call
// is reported.
HRESULT KVROffice::SetRulerVisible(LPCOLESTR pSetting, LONG nShow)
{
    if (!m_xOfficeFrame)
        return S_OK;
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xModel;
    CComPtr<IDispatch> xCurrent;
    CComPtr<IDispatch> xSettings;
    HRESULT hr = frameControllerAndModel(&xController, &xModel);
    if (FAILED(hr) ||
        FAILED(
            hr = InvokeMethodGetDispatch(xModel, u"getCurrentController", nullptr, 0, &xCurrent)) ||
        FAILED(hr = InvokeMethodGetDispatch(xCurrent, u"getViewSettings", nullptr, 0, &xSettings)))
        return hr;
    // The flag is taken by its lowest byte.
    return PutPropertyByName(xSettings, pSetting, CComVariant((nShow & 0xFF) != 0));
}

HRESULT KVROffice::SetRulersVisible(LONG nHorizontal, LONG nVertical)
{
    SetRulerVisible(u"ShowHoriRuler", nHorizontal);
    SetRulerVisible(u"ShowVertRuler", nVertical);
    return S_OK;
}

// Shows (creating it first) or hides one bar; the first failing call is reported.
static HRESULT showOrHide(IDispatch* pFrame, const std::u16string& rResource, LONG nVisible)
{
    HRESULT hr = S_OK;
    CComPtr<IDispatch> xLayout = layoutManagerOf(pFrame, &hr);
    if (!xLayout)
        return hr;
    if (!nVisible)
        return callWithResource(xLayout, u"hideElement", rResource);
    if (FAILED(hr = callWithResource(xLayout, u"createElement", rResource)))
        return hr;
    return callWithResource(xLayout, u"showElement", rResource);
}

HRESULT KVROffice::setStandardBarVisible(LONG nVisible)
{
    return showOrHide(m_xOfficeFrame, toolbarResource(u"standardbar"), nVisible);
}

HRESULT KVROffice::setMenuBarVisible(LONG nVisible)
{
    return showOrHide(m_xOfficeFrame, u"private:resource/menubar/menubar", nVisible);
}

HRESULT KVROffice::setToolBarVisible(LONG nVisible)
{
    HRESULT hr = S_OK;
    CComPtr<IDispatch> xLayout = layoutManagerOf(m_xOfficeFrame, &hr);
    if (!xLayout)
        return hr;
    for (const char16_t* p : {u"textobjectbar", u"standardbar"})
    {
        if (!nVisible)
        {
            callWithResource(xLayout, u"hideElement", toolbarResource(p));
            continue;
        }
        callWithResource(xLayout, u"createElement", toolbarResource(p));
        callWithResource(xLayout, u"showElement", toolbarResource(p));
        CComVariant aAll(LONG(3));
        InvokeMethodByName(xLayout, u"dockAllWindows", &aAll, 1, nullptr);
    }
    return S_OK;
}

HRESULT KVROffice::setStatusBarVisible(LONG nVisible)
{
    return DispatchCommandWithArgs(u"slot:5920", u"StatusBarVisible",
                                   CComVariant(LONG(nVisible != 0 ? 1 : 0)));
}

HRESULT KVROffice::save(LONG* pResult)
{
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    CComPtr<IDispatch> xModel = frameModel();
    CComVariant aHasLocation;
    HRESULT hr = InvokeMethodByName(xModel, u"haslocation", nullptr, 0, &aHasLocation);
    if (FAILED(hr))
        return hr;
    if (aHasLocation.vt == VT_BOOL && aHasLocation.boolVal == VARIANT_FALSE)
    {
        DispatchCommandWithArgs(u"slot:5505", u"", CComVariant(false));
        *pResult = wdFileNew;
        return S_OK;
    }
    if (m_bFileNameDownload && !m_aTempFileLocation.empty())
    {
        // The local copy stored, then sent back to the address it came from.
        const bool bStored = SUCCEEDED(InvokeMethodByName(xModel, u"store", nullptr, 0, nullptr));
        bool bUploaded = false;
        if (FAILED(hr = UploadTemporaryCopy(m_aDocumentLocation, m_aDocumentLocation, &bUploaded)))
            return hr;
        *pResult = !bStored ? wdOtherOpenSituation : bUploaded ? wdSuccess : wdFail;
        return S_OK;
    }
    if (m_nWebDownload)
    {
        // The server gets the document as it is now: the copy is stored before it is sent.
        CComVariant aLocation;
        if (FAILED(hr = InvokeMethodByName(xModel, u"getlocation", nullptr, 0, &aLocation)))
            return hr;
        if (aLocation.vt != VT_BSTR)
            return E_FAIL;
        if (FAILED(InvokeMethodByName(xModel, u"store", nullptr, 0, nullptr)))
        {
            *pResult = wdOtherOpenSituation;
            return S_OK;
        }
        hr =
            UploadFileToServer(m_xServiceManager, std::u16string(aLocation.bstrVal), m_aServerBase);
        *pResult = SUCCEEDED(hr) ? wdSuccess : wdFail;
        return S_OK;
    }
    hr = InvokeMethodByName(xModel, u"store", nullptr, 0, nullptr);
    *pResult = SUCCEEDED(hr) ? wdSuccess : wdOtherOpenSituation;
    return S_OK;
}

// A web target: the document stored under its name in the loader's folder and sent from there
// to the address the second argument carries.
HRESULT KVROffice::saveAsToServer(IDispatch* pModel, const std::u16string& rFileName,
                                  const std::u16string& rTarget, const std::u16string& rFilter,
                                  const CComVariant& rStoreArgs, LONG* pResult)
{
    std::u16string aFolder;
    HRESULT hr = LoaderTempFolder(&aFolder);
    if (FAILED(hr))
        return hr;
    const std::u16string aName = SplitAtLastOccurrence(rFileName, u'/', false);
    if (aName.empty() || aName == u"." || aName == u"..")
    {
        *pResult = wdFileNameError;
        return S_OK;
    }
    CComVariant aStore[2] = {rStoreArgs, CComVariant(aFolder + u"/" + aName)};
    if (FAILED(hr = InvokeMethodByName(
                   pModel, rFilter == u"writer_pdf_Export" ? u"storeToURL" : u"storeAsURL", aStore,
                   2, nullptr)))
        return hr; // sending what an earlier save left there would not be this document
    if (FAILED(hr = UploadStoredDocument(SystemPathOfUrl(m_xServiceManager, aFolder + u"/" + aName),
                                         rTarget)))
        return hr;
    *pResult = wdSuccess;
    return S_OK;
}

// Stores to a file or FTP location with the filter its extension names ("storeToURL" for PDF,
// which keeps the document where it was).
HRESULT KVROffice::saveAs(const std::u16string& rFileName, const std::u16string& rFilterName,
                          LONG* pResult)
{
    *pResult = wdOtherOpenSituation;
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    HRESULT hr = S_OK;
    if (rFileName.empty() &&
        FAILED(hr = DispatchCommandWithArgs(u"slot:5502", u"", CComVariant(false))))
        return hr;
    std::u16string aExtension =
        rFileName.size() > 3 ? rFileName.substr(rFileName.size() - 3) : rFileName;
    std::u16string aFilter = FilterNameForExtension(CComBSTR(aExtension));
    if (aFilter.empty())
    {
        *pResult = wdFilterError;
        return S_OK;
    }
    CComPtr<IDispatch> xModel = frameModel();
    if (!xModel)
        return E_FAIL;
    CComPtr<IDispatch> xUrl = ParseUrlSmart(m_xServiceManager, CComBSTR(rFileName));
    if (!xUrl)
        return S_OK;
    std::u16string aProtocol;
    CComVariant aValue = GetPropertyAsVariant(xUrl, u"protocol");
    if (aValue.vt == VT_BSTR)
        aProtocol = aValue.bstrVal;
    if (aProtocol != u"file://" && aProtocol != u"ftp://" && aProtocol != u"http://" &&
        !m_bFileNameDownload)
    {
        *pResult = wdFileNameError;
        return S_OK;
    }
    aValue = GetPropertyAsVariant(xUrl, u"Complete");
    CComVariant aArgs;
    if (FAILED(hr = MakeNamedValues(m_xServiceManager, {CComVariant(u"FilterName")},
                                    {CComVariant(aFilter)}, &aArgs)))
        return hr;
    if (m_bFileNameDownload && !m_aTempFileLocation.empty())
    {
        const bool bStored = SUCCEEDED(InvokeMethodByName(xModel, u"store", nullptr, 0, nullptr));
        bool bUploaded = false;
        if (FAILED(hr = UploadTemporaryCopy(rFileName + u"." + aExtension, rFileName, &bUploaded)))
            return hr;
        *pResult = !bStored ? wdOtherOpenSituation : bUploaded ? wdSuccess : wdFail;
        return S_OK;
    }
    if (aProtocol != u"file://" && aProtocol != u"ftp://")
        return saveAsToServer(xModel, rFileName, rFilterName, aFilter, aArgs, pResult);
    CComVariant aStore[2] = {aArgs, aValue};
    hr = InvokeMethodByName(xModel, aFilter == u"writer_pdf_Export" ? u"storeToURL" : u"storeAsURL",
                            aStore, 2, nullptr);
    if (FAILED(hr))
        return hr;
    *pResult = wdSuccess;
    return S_OK;
}
} // namespace kvroffice

namespace kvroffice
{
namespace
{
// The bars by their WdAlldocBars value; 27 names none.
// clang-format off
const char16_t* const DOC_BARS[27] = {
    u"private:resource/toolbar/extrusionobjectbar", u"private:resource/toolbar/xformcontrols",
    u"private:resource/toolbar/xformdesign", u"private:resource/toolbar/formcontrols",
    u"private:resource/toolbar/formobjectbar", u"private:resource/toolbar/moreformcontrols",
    u"private:resource/toolbar/formdesign", u"private:resource/toolbar/tableobjectbar",
    u"private:resource/toolbar/insertbar", u"private:resource/toolbar/alignmentbar",
    u"private:resource/toolbar/drawbar", u"private:resource/toolbar/drawingobjectbar",
    u"private:resource/toolbar/basicshapes", u"private:resource/toolbar/mediaobjectbar",
    u"private:resource/toolbar/databasecontrols", u"private:resource/toolbar/databaseformdesign",
    u"private:resource/toolbar/graphicobjectbar", u"private:resource/toolbar/frameobjectbar",
    u"private:resource/toolbar/numobjectbar", u"private:resource/toolbar/fontworkobjectbar",
    u"private:resource/toolbar/toolbar", u"private:resource/toolbar/formatobjectbar",
    u"private:resource/toolbar/textobjectbar", u"private:resource/toolbar/standardbar",
    u"private:resource/toolbar/fullscreenbar", u"private:resource/menubar/menubar",
    u"private:resource/statusbar/statusbar"};
constexpr LONG FULLSCREEN_BAR = 24;
constexpr LONG NO_BAR = 27;

// The commands of bar items by their index.
const char16_t* const BAR_ITEM_COMMANDS[56] = {
    u".orv:OpenUrl", u".orv:AddDirect", u".orv:NewDoc", u".orv:Open", u".orv:Save",
    u".orv:SaveAs", u".orv:SendMail", u".orv:EditDoc", u".orv:ExportDirectToPDF",
    u".orv:PrintDefault", u".orv:PrintPreview", u".orv:SpellDialog", u".orv:SpellOnline",
    u".orv:Cut", u".orv:Copy", u".orv:Paste", u".orv:FormatPaintbrush", u".orv:Undo",
    u".orv:Redo", u".orv:HyperlinkDialog", u".orv:InsertTable", u".orv:InsertDraw",
    u".orv:SearchDialog", u".orv:Navigator", u".orv:Gallery", u".orv:ViewDataSourceBrowser",
    u".orv:ControlCodes", u".orv:Zoom", u".orv:DesignerDialog", u".orv:StyleApply",
    u".orv:CharFontName", u".orv:FontHeight", u".orv:Bold", u".orv:Italic", u".orv:Underline",
    u".orv:SuperScript", u".orv:SubScript", u".orv:LeftPara", u".orv:CenterPara",
    u".orv:RightPara", u".orv:JustifyPara", u".orv:SpacePara1", u".orv:SpacePara15",
    u".orv:SpacePara2", u".orv:DefaultNumbering", u".orv:DefaultBullet", u".orv:DecrementIndent",
    u".orv:IncrementIndent", u".orv:Grow", u".orv:Shrink", u".orv:FontColor", u".orv:BackColor",
    u".orv:BackgroundColor", u".orv:SelectAll", u".orv:FontDialog", u".orv:ParagraphDialog"};

// Numbers of the older host interface and the indexes they stand for.
const std::pair<LONG, LONG> LEGACY_BARS[] = {{100, 25}, {310, 23}, {320, 11}};
const std::pair<LONG, LONG> LEGACY_ITEMS[] = {
    {5002, 2}, {5003, 3}, {5005, 4}, {5325, 10}, {5509, 9}, {5539, 30}, {5678, 19}, {5701, 17},
    {5702, 18}, {5710, 13}, {5711, 14}, {5712, 15}, {10007, 31}, {10008, 34}, {10009, 33},
    {10014, 35}, {10015, 32}, {10028, 38}, {10029, 40}, {10030, 39}, {10031, 41}, {10186, 16},
    {10489, 50}, {10537, 51}, {20121, 45}, {20138, 47}, {20140, 48}, {20330, 20}, {20612, 46},
    {21183, 25}};
// clang-format on

template <std::size_t N> LONG mapLegacyId(const std::pair<LONG, LONG> (&rTable)[N], LONG n)
{
    for (const auto& [nOld, nNew] : rTable)
        if (nOld == n)
            return nNew;
    return n;
}

// The bar's resource; empty for a value that names none.
std::u16string docBar(LONG n)
{
    return n >= 0 && n < NO_BAR ? DOC_BARS[n] : u"";
}

void showBar(IDispatch* pLayout, const std::u16string& rResource, bool bDock)
{
    callWithResource(pLayout, u"createElement", rResource);
    callWithResource(pLayout, u"showElement", rResource);
    CComVariant aAll(LONG(3));
    if (bDock)
        InvokeMethodByName(pLayout, u"dockAllWindows", &aAll, 1, nullptr);
}

// The "Value" of the item's entry of the name, and that entry; empty when it has none.
CComPtr<IDispatch> itemEntry(const std::vector<CComVariant>& rItem, std::u16string_view aName,
                             CComVariant* pValue)
{
    for (const CComVariant& r : rItem)
    {
        if (r.vt != VT_DISPATCH || !r.pdispVal)
            continue;
        CComVariant aEntryName = GetPropertyAsVariant(r.pdispVal, u"Name");
        if (aEntryName.vt == VT_BSTR && aEntryName.bstrVal && aName == aEntryName.bstrVal)
        {
            *pValue = GetPropertyAsVariant(r.pdispVal, u"Value");
            return CComPtr<IDispatch>(r.pdispVal);
        }
    }
    return {};
}
} // namespace

// The text module's toolbars, then the menu and status bars (shown) or only the status bar
// (hidden: the menu bar stays).
void KVROffice::SetAllToolbarsVisible(bool bShow)
{
    HRESULT hr = S_OK;
    CComPtr<IDispatch> xLayout = layoutManagerOf(m_xOfficeFrame, &hr);
    CComPtr<IDispatch> xManager;
    CComVariant aType(SHORT(3));
    CComVariant aList;
    std::vector<CComVariant> aBars;
    if (!m_xServiceManager || !xLayout ||
        FAILED(TextModuleUIConfiguration(m_xServiceManager, &xManager)) ||
        FAILED(InvokeMethodByName(xManager, u"getUIElementsInfo", &aType, 1, &aList)) ||
        FAILED(ElementsOfArray(aList, &aBars)))
        return;
    for (const CComVariant& rBar : aBars)
    {
        std::vector<CComVariant> aEntries;
        if (FAILED(ElementsOfArray(rBar, &aEntries)) || aEntries.empty() ||
            aEntries[0].vt != VT_DISPATCH)
            continue;
        const std::u16string aResource =
            stringOf(GetPropertyAsVariant(aEntries[0].pdispVal, u"Value"));
        if (bShow)
            showBar(xLayout, aResource, false);
        else
            callWithResource(xLayout, u"hideElement", aResource);
    }
    if (!bShow)
    {
        callWithResource(xLayout, u"hideElement", DOC_BARS[26]);
        return;
    }
    showBar(xLayout, DOC_BARS[25], false);
    showBar(xLayout, DOC_BARS[26], true);
}

// The full-screen bar and other values name no bar here; showing docks the toolbars anyway.
void KVROffice::SetDocBarVisible(LONG nBar, bool bShow)
{
    HRESULT hr = S_OK;
    CComPtr<IDispatch> xLayout = layoutManagerOf(m_xOfficeFrame, &hr);
    if (!xLayout)
        return;
    const std::u16string aResource = nBar == FULLSCREEN_BAR ? std::u16string() : docBar(nBar);
    if (bShow)
        showBar(xLayout, aResource, true);
    else
        callWithResource(xLayout, u"hideElement", aResource);
}

// A bar, or the items of a bar that carry the command of the item number, shown or hidden; the
// items' change is stored with the bar's configuration.
void KVROffice::SetBarItemVisible(LONG nBar, LONG nItem, bool bShow)
{
    HRESULT hr = S_OK;
    CComPtr<IDispatch> xLayout = layoutManagerOf(m_xOfficeFrame, &hr);
    nBar = mapLegacyId(LEGACY_BARS, nBar);
    nItem = mapLegacyId(LEGACY_ITEMS, nItem);
    if (!m_xServiceManager || !xLayout || nBar < 0 || nBar >= NO_BAR)
        return;
    const std::u16string aResource = docBar(nBar);
    if (nItem < 0)
    {
        if (bShow)
            showBar(xLayout, aResource, false);
        else
            callWithResource(xLayout, u"hideElement", aResource);
        return;
    }
    if (nItem >= static_cast<LONG>(std::size(BAR_ITEM_COMMANDS)))
        return;
    CComPtr<IDispatch> xElement;
    CComPtr<IDispatch> xSettings;
    CComVariant aUrl(aResource);
    CComVariant aWritable(true);
    CComVariant aCount;
    if (FAILED(callWithResource(xLayout, u"createElement", aResource)) ||
        FAILED(InvokeMethodGetDispatch(xLayout, u"getElement", &aUrl, 1, &xElement)) ||
        FAILED(InvokeMethodGetDispatch(xElement, u"getSettings", &aWritable, 1, &xSettings)) ||
        FAILED(InvokeMethodByName(xSettings, u"getCount", nullptr, 0, &aCount)) ||
        FAILED(aCount.ChangeType(VT_I4)))
        return;
    for (LONG i = 0; i < aCount.lVal; ++i)
    {
        CComVariant aIndex(i);
        CComVariant aItem;
        std::vector<CComVariant> aEntries;
        if (FAILED(InvokeMethodByName(xSettings, u"getByIndex", &aIndex, 1, &aItem)))
            return;
        ElementsOfArray(aItem, &aEntries);
        CComVariant aCommand;
        CComVariant aVisible;
        itemEntry(aEntries, u"CommandURL", &aCommand);
        CComPtr<IDispatch> xVisible = itemEntry(aEntries, u"IsVisible", &aVisible);
        if (!xVisible || stringOf(aCommand) != BAR_ITEM_COMMANDS[nItem])
            continue;
        PutPropertyByName(xVisible, u"Value", CComVariant(bShow));
        CComVariant aReplace[2] = {aItem, aIndex};
        if (FAILED(InvokeMethodByName(xSettings, u"replaceByIndex", aReplace, 2, nullptr)))
            return;
        CComVariant aNew(xSettings.p());
        if (FAILED(InvokeMethodByName(xElement, u"setSettings", &aNew, 1, nullptr)))
            return;
        CComVariant aSource = GetPropertyAsVariant(xElement, u"ConfigurationSource");
        if (aSource.vt == VT_DISPATCH && aSource.pdispVal)
            InvokeMethodByName(aSource.pdispVal, u"store", nullptr, 0, nullptr);
    }
}

void KVROffice::SetBarLocked(LONG nBar, bool bLock)
{
    HRESULT hr = S_OK;
    CComPtr<IDispatch> xLayout = layoutManagerOf(m_xOfficeFrame, &hr);
    nBar = mapLegacyId(LEGACY_BARS, nBar);
    if (!xLayout || nBar < 0 || nBar >= NO_BAR)
        return;
    CComVariant aResource(DOC_BARS[nBar]);
    CComPtr<IDispatch> xElement;
    if (FAILED(InvokeMethodByName(xLayout, u"createElement", &aResource, 1, nullptr)) ||
        FAILED(InvokeMethodGetDispatch(xLayout, u"getElement", &aResource, 1, &xElement)) ||
        !xElement)
        return;
    PutPropertyByName(xElement, u"LockUI", CComVariant(SHORT(bLock ? -1 : 0)));
    InvokeMethodByName(xLayout, bLock ? u"lockWindow" : u"unlockWindow", &aResource, 1, nullptr);
}

// A new toolbar of the text module named by its resource, shown, its items added by the
// office's macro one by one; a macro that cannot be run ends the member with its status. Names
// that would end or split the macro's argument list are refused before anything is made.
HRESULT KVROffice::createCommandBar(const std::u16string& rName,
                                    const std::vector<std::u16string>& rItems)
{
    if (!IsPlainMacroArgument(rName) ||
        !std::all_of(rItems.begin(), rItems.end(), IsPlainMacroArgument))
        return E_INVALIDARG;
    CComPtr<IDispatch> xManager;
    CComPtr<IDispatch> xSettings;
    if (!m_xServiceManager || !m_xOfficeFrame ||
        FAILED(TextModuleUIConfiguration(m_xServiceManager, &xManager)) ||
        FAILED(InvokeMethodGetDispatch(xManager, u"createSettings", nullptr, 0, &xSettings)))
        return S_OK;
    const std::u16string aResource = u"private:resource/toolbar/" + rName;
    PutPropertyByName(xSettings, u"UIName", CComVariant(aResource));
    CComVariant aInsert[2] = {CComVariant(xSettings.p()), CComVariant(aResource)};
    InvokeMethodByName(xManager, u"insertSettings", aInsert, 2, nullptr);
    CComVariant aModified;
    InvokeMethodByName(xManager, u"isModified", nullptr, 0, &aModified);
    if (aModified.vt == VT_BOOL && aModified.boolVal != VARIANT_FALSE)
        InvokeMethodByName(xManager, u"store", nullptr, 0, nullptr);
    HRESULT hr = S_OK;
    CComPtr<IDispatch> xLayout = layoutManagerOf(m_xOfficeFrame, &hr);
    if (xLayout)
        showBar(xLayout, aResource, false);
    for (const std::u16string& rItem : rItems)
    {
        const std::u16string aMacro =
            u"macro:///Standard.Module1.CreateToolItem(" + aResource + u"," + rItem + u")";
        if (FAILED(hr = DispatchCommand(aMacro.c_str(), {CComVariant(u"")}, {CComVariant(false)})))
            return hr;
    }
    return S_OK;
}

HRESULT KVROffice::setAllToolbarsShown(bool bShow)
{
    if (m_xOfficeFrame)
        SetAllToolbarsVisible(bShow);
    return S_OK;
}

HRESULT KVROffice::setDocBarsShown(bool bShow)
{
    HRESULT hr = S_OK;
    CComPtr<IDispatch> xLayout = layoutManagerOf(m_xOfficeFrame, &hr);
    for (const char16_t* pBar : DOC_BARS)
        if (!xLayout)
            break;
        else if (bShow)
            showBar(xLayout, pBar, true);
        else
            callWithResource(xLayout, u"hideElement", pBar);
    return S_OK;
}

// The first count names of the list; a count beyond it is a bad index.
HRESULT KVROffice::createCommandBar(const std::u16string& rName, const VARIANT* pItems, LONG nCount)
{
    std::vector<std::u16string> aItems;
    HRESULT hr = S_OK;
    if (pItems && nCount > 0 && FAILED(hr = NamesOfArray(*pItems, &aItems)))
        return hr;
    if (nCount > static_cast<LONG>(aItems.size()))
        return DISP_E_BADINDEX;
    aItems.resize(static_cast<std::size_t>(std::max<LONG>(nCount, 0)));
    return createCommandBar(rName, aItems);
}
} // namespace kvroffice
