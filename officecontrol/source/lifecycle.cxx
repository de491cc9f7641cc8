// Document life cycle: opening, new documents, closing, showing the office window, the
// toolbars the host wants, and saving.
#include "kvroffice.hxx"

#include "calllayer.hxx"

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
    if (HWND hChild = GetWindow(m_hOfficeContainer, GW_CHILD))
        InvalidateRect(hChild, nullptr, FALSE);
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
        return S_OK;
    }
    for (std::size_t i = 51; i < aBars.size(); ++i)
    {
        callWithResource(xLayout, u"createElement", aBars[i]);
        callWithResource(xLayout, u"showElement", aBars[i]);
        CComVariant aAll(LONG(3));
        InvokeMethodByName(xLayout, u"dockAllWindows", &aAll, 1, nullptr);
    }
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
