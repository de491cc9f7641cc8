// Opening and loading: the load step that brings the requested document into the office
// frame (new from a factory, a local or FTP file, a web document, or a download through the
// office's HTTP loader), the factory load, the local copy of a web template, the close step
// that takes document and frame down, and the host's own file transfers through the loader.
#include "kvroffice.hxx"

#include "calllayer.hxx"

#include <filesystem>
#include <fstream>

namespace kvroffice
{
namespace
{
constexpr UINT WM_LOADNOTIFY = 0x1B70;

// A service that must be there: no object counts as failure.
HRESULT createRequiredService(IDispatch* pServiceManager, LPCOLESTR pName, IDispatch** ppHolder)
{
    HRESULT hr = CreateOfficeService(pServiceManager, pName, ppHolder);
    if (SUCCEEDED(hr) && !*ppHolder)
        return E_FAIL;
    return hr;
}

void removeFile(const std::u16string& rPath)
{
    std::error_code aError; // a file that cannot be removed stays: nothing else depends on it
    std::filesystem::remove(comlayer::toUtf8(rPath), aError);
}

// A name taken from a web address names one file inside a folder, never a way out of it.
bool isPlainFileName(const std::u16string& rName)
{
    return !rName.empty() && rName != u"." && rName != u".." &&
           rName.find_first_of(u"/\\") == std::u16string::npos;
}
} // namespace

std::u16string stringOf(const VARIANT& r)
{
    return r.vt == VT_BSTR && r.bstrVal ? std::u16string(r.bstrVal, SysStringLen(r.bstrVal))
                                        : std::u16string();
}

std::u16string SystemPathOfUrl(IDispatch* pServiceManager, const std::u16string& rUrl)
{
    CComPtr<IDispatch> xProvider;
    if (FAILED(createRequiredService(pServiceManager, u"com.tav.quor.ucb.FileContentProvider",
                                     &xProvider)))
        return {};
    CComVariant aUrl(rUrl);
    CComVariant aPath;
    if (FAILED(InvokeMethodByName(xProvider, u"getSystemPathFromFileURL", &aUrl, 1, &aPath)))
        return {};
    return stringOf(aPath);
}

HRESULT KVROffice::LoadFactoryDocument()
{
    std::vector<CComVariant> aNames{CComVariant(u"ReadOnly"), CComVariant(u"ViewOnly"),
                                    CComVariant(u"AsTemplate")};
    std::vector<CComVariant> aValues{CComVariant(m_nReadOnlyRequest != 0),
                                     CComVariant(m_nReadOnlyRequest != 0),
                                     CComVariant(m_nTemplateRequest != 0)};
    if (m_xDownloadedStream)
    {
        aNames.emplace_back(u"InputStream");
        aValues.emplace_back(m_xDownloadedStream.p());
    }
    return DispatchCommand(m_aDocumentLocation.c_str(), aNames, aValues);
}

WdInfo KVROffice::LoadRequestedDocument()
{
    // The document asked for replaces one the page's location is still downloading.
    AbortSrcDownload();
    m_xDownloadedStream.Release();
    m_nDownloadFinished = 0;
    switch (m_nOpenMode)
    {
    case 0:
        return NewDocument();
    case 1:
        return OpenDocument(m_nOpenReadOnly);
    default:
        return wdOtherOpenSituation;
    }
}

WdInfo KVROffice::NewDocument()
{
    if (FAILED(CreateContainerWindows()))
        return wdServiceError;
    m_nReadOnlyRequest = 0;
    if (!m_xServiceManager || FAILED(LoadFactoryDocument()))
        return wdServiceError;
    m_nDocumentLoaded = 1;
    PrepareConverterAndZoom();
    RefreshFormControlMaps();
    m_nWebDownload = 0;
    ControlBars({9999}, 0);
    setAllBarsVisible(0);
    return wdSuccess;
}

// The download path: the office's HTTP loader fetches the web address into a temporary file,
// which is then loaded in place of the address.
static WdInfo downloadAndLoad(KVROffice& r, const std::u16string& rExtension,
                              const std::u16string& rPreviousTemp)
{
    std::u16string aWebAddress = r.m_aDocumentLocation;
    r.m_nWebDownload = 0;
    if (FAILED(r.CreateContainerWindows()))
        return wdServiceError;
    CComPtr<IDispatch> xTemp;
    CComPtr<IDispatch> xLoader;
    if (FAILED(createRequiredService(r.m_xServiceManager, u"com.tav.quor.io.TempFile", &xTemp)))
        return wdServiceError;
    r.m_aTempFileLocation = stringOf(GetPropertyAsVariant(xTemp, u"Uri"));
    if (FAILED(createRequiredService(r.m_xServiceManager, u"com.tav.quor.example.HttpFileLoad",
                                     &xLoader)))
        return wdServiceError;
    PutPropertyByName(xLoader, u"ServicePath", CComVariant(r.m_aServicePath));
    CComVariant aArgs[2] = {CComVariant(aWebAddress), CComVariant(r.m_aTempFileLocation)};
    HRESULT hrDownload = InvokeMethodByName(xLoader, u"HttpDownLoadFile", aArgs, 2, nullptr);
    std::u16string aPath = SystemPathOfUrl(r.m_xServiceManager, r.m_aTempFileLocation);
    std::error_code aError;
    auto nSize = std::filesystem::file_size(comlayer::toUtf8(aPath), aError);
    if (aPath.empty() || aError)
        return wdServiceError;
    if (nSize == 0)
    {
        removeFile(aPath);
        r.m_bFileNameDownload = false;
        r.m_aTempFileLocation.clear();
        return wdServiceError;
    }
    if (FAILED(hrDownload))
        return wdServiceError;
    InvokeMethodByName(xTemp, u"flush", nullptr, 0, nullptr);
    InvokeMethodByName(xTemp, u"closeOutput", nullptr, 0, nullptr);
    r.m_aDocumentLocation = r.m_aTempFileLocation;
    if (rExtension == u"ott")
    {
        std::u16string aTemplate = aPath + u".ott";
        std::filesystem::copy_file(comlayer::toUtf8(aPath), comlayer::toUtf8(aTemplate),
                                   std::filesystem::copy_options::overwrite_existing, aError);
        removeFile(aPath);
        r.m_aDocumentLocation = r.m_aTempFileLocation = r.m_aTempFileLocation + u".ott";
    }
    r.LoadFactoryDocument();
    r.m_aDocumentLocation = aWebAddress;
    if (!rPreviousTemp.empty())
        removeFile(SystemPathOfUrl(r.m_xServiceManager, rPreviousTemp));
    return wdSuccess;
}

// The location path: a file or FTP location after checking it, a web document read-only or as
// a template with a local copy. wdSuccess stands for "loaded" unless a step below says other.
static WdInfo openLocation(KVROffice& r, LONG nReadOnly, const std::u16string& rRequested)
{
    CComPtr<IDispatch> xUrl = ParseUrlSmart(r.m_xServiceManager, CComBSTR(r.m_aDocumentLocation));
    if (!xUrl)
        return wdServiceError;
    std::u16string aProtocol = stringOf(GetPropertyAsVariant(xUrl, u"protocol"));
    if (aProtocol != u"file://" && aProtocol != u"ftp://" && aProtocol != u"http://")
        return wdFileNameError;
    std::u16string aComplete = stringOf(GetPropertyAsVariant(xUrl, u"Complete"));
    if (aProtocol != u"http://")
    {
        r.m_nWebDownload = 0;
        CComPtr<IDispatch> xAccess;
        if (FAILED(createRequiredService(r.m_xServiceManager, u"com.tav.quor.ucb.SimpleFileAccess",
                                         &xAccess)))
            return wdServiceError;
        CComVariant aLocation(aComplete);
        CComVariant aAnswer;
        InvokeMethodByName(xAccess, u"exists", &aLocation, 1, &aAnswer);
        if (aAnswer.vt == VT_BOOL && aAnswer.boolVal == VARIANT_FALSE)
            return wdFileNotExist;
        if (nReadOnly == 0)
        {
            aAnswer.Clear();
            InvokeMethodByName(xAccess, u"isReadOnly", &aLocation, 1, &aAnswer);
            if (aAnswer.vt == VT_BOOL && aAnswer.boolVal != VARIANT_FALSE)
                return wdFileReadonly;
        }
        if (FAILED(r.CreateContainerWindows()))
            return wdServiceError;
        r.m_aDocumentLocation = aComplete;
        return FAILED(r.LoadFactoryDocument()) ? wdServiceError : wdSuccess;
    }
    if (FAILED(r.CreateContainerWindows()))
        return wdServiceError;
    r.m_aDocumentLocation = aComplete;
    if (nReadOnly != 0)
    {
        CComVariant aReadOnly(nReadOnly);
        return FAILED(
                   r.DispatchCommandWithArgs(r.m_aDocumentLocation.c_str(), u"ReadOnly", aReadOnly))
                   ? wdServiceError
                   : wdSuccess;
    }
    if (FAILED(r.DispatchCommand(r.m_aDocumentLocation.c_str(), {CComVariant(u"AsTemplate")},
                                 {CComVariant(true)})))
        return wdServiceError;
    return r.SaveRemoteCopy(xUrl, aProtocol, rRequested);
}

WdInfo KVROffice::OpenDocument(LONG nReadOnly)
{
    ShowWindow(m_hOfficeContainer, m_nShowOfficeWindow ? SW_SHOW : SW_HIDE);
    std::u16string aExtension = SplitAtLastOccurrence(m_aDocumentLocation, u'.', false);
    m_aDocumentKind = FactoryForExtension(CComBSTR(aExtension));
    m_nReadOnlyRequest = nReadOnly;
    if (FAILED(CreateServiceManager()))
        return wdServiceError;
    std::u16string aRequested = m_aDocumentLocation;
    std::u16string aPreviousTemp = m_aTempFileLocation;
    m_aTempFileLocation.clear();
    m_bFileNameDownload = m_aDocumentLocation.find(u"?filename=") != std::u16string::npos;
    WdInfo eResult = m_bFileNameDownload ? downloadAndLoad(*this, aExtension, aPreviousTemp)
                                         : openLocation(*this, nReadOnly, aRequested);
    if (eResult != wdSuccess)
        return eResult;
    m_nDocumentLoaded = 1;
    m_nShowOfficeWindow = 1;
    if (m_hNotifyWindow)
        PostMessageW(m_hNotifyWindow, WM_LOADNOTIFY, 0, m_nNotifyValue);
    if (m_aDocumentKind == u"qwriter")
    {
        PrepareConverterAndZoom();
        RefreshFormControlMaps();
        ControlBars({9999}, 0);
    }
    setAllBarsVisible(0);
    return eResult;
}

WdInfo KVROffice::SaveRemoteCopy(CComPtr<IDispatch> xUrl, const std::u16string& rProtocol,
                                 const std::u16string& rRequested)
{
    if (!xUrl || !m_xOfficeFrame)
        return wdServiceError;
    CComVariant aPort = GetPropertyAsVariant(xUrl, u"Port");
    aPort.ChangeType(VT_BSTR);
    std::u16string aName = stringOf(GetPropertyAsVariant(xUrl, u"Name"));
    m_aServerBase = rProtocol + stringOf(GetPropertyAsVariant(xUrl, u"Server")) + u":" +
                    stringOf(aPort) + stringOf(GetPropertyAsVariant(xUrl, u"Path"));
    std::u16string aFilter =
        FilterNameForExtension(CComBSTR(SplitAtLastOccurrence(rRequested, u'.', false)));
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xModel;
    if (FAILED(
            InvokeMethodGetDispatch(m_xOfficeFrame, u"GetController", nullptr, 0, &xController)) ||
        FAILED(InvokeMethodGetDispatch(xController, u"GetModel", nullptr, 0, &xModel)) || !xModel)
        return wdServiceError;
    CComVariant aArgs;
    if (FAILED(MakeNamedValues(m_xServiceManager,
                               {CComVariant(u"Overwrite"), CComVariant(u"FilterName")},
                               {CComVariant(true), CComVariant(aFilter)}, &aArgs)))
        return wdServiceError;
    CComPtr<IDispatch> xLoader;
    if (FAILED(createRequiredService(m_xServiceManager, u"com.tav.quor.example.HttpFileLoad",
                                     &xLoader)))
        return wdServiceError;
    CComVariant aFolder;
    if (FAILED(InvokeMethodByName(xLoader, u"getTempDir", nullptr, 0, &aFolder)) ||
        aFolder.vt != VT_BSTR)
        return wdHttpTempdir;
    if (!isPlainFileName(aName))
        return wdHttpSaveTemp;
    CComVariant aStore[2] = {aArgs, CComVariant(stringOf(aFolder) + u"/" + aName)};
    if (FAILED(InvokeMethodByName(xModel, u"storeAsURL", aStore, 2, nullptr)))
        return wdHttpSaveTemp;
    m_nWebDownload = 1;
    return wdSuccess;
}

HRESULT KVROffice::put_ApplicationService(const std::u16string& rPath)
{
    m_aServicePath = rPath;
    return S_OK;
}

// The office's HTTP loader, told the host's service path; empty when it cannot be made.
static CComPtr<IDispatch> httpLoader(KVROffice& r)
{
    CComPtr<IDispatch> xLoader;
    if (!r.m_xServiceManager ||
        FAILED(createRequiredService(r.m_xServiceManager, u"com.tav.quor.example.HttpFileLoad",
                                     &xLoader)))
        return {};
    PutPropertyByName(xLoader, u"ServicePath", CComVariant(r.m_aServicePath));
    return xLoader;
}

// Every failure is told through the result, never through the status.
HRESULT KVROffice::FileDownload(const std::u16string& rSource, BSTR* pDest, LONG* pResult)
{
    *pResult = wdServiceError;
    CreateContainerWindows(); // without an office the service manager below is missing
    CComPtr<IDispatch> xTemp;
    CComPtr<IDispatch> xProvider;
    if (!m_xServiceManager ||
        FAILED(createRequiredService(m_xServiceManager, u"com.tav.quor.io.TempFile", &xTemp)))
        return S_OK;
    CComVariant aUri = GetPropertyAsVariant(xTemp, u"Uri");
    if (FAILED(createRequiredService(m_xServiceManager, u"com.tav.quor.ucb.FileContentProvider",
                                     &xProvider)))
        return S_OK;
    CComPtr<IDispatch> xLoader = httpLoader(*this);
    if (!xLoader)
        return S_OK;
    CComVariant aArgs[2] = {CComVariant(rSource), aUri};
    CComVariant aError;
    // A download that failed keeps nothing: its empty temporary file goes with its object.
    const bool bAnswered =
        SUCCEEDED(InvokeMethodByName(xLoader, u"HttpDownLoadFile", aArgs, 2, &aError)) &&
        SUCCEEDED(aError.ChangeType(VT_I2));
    if (!bAnswered || aError.iVal != 0)
    {
        PutPropertyByName(xTemp, u"RemoveFile", CComVariant(LONG(1)));
        if (bAnswered)
            *pResult = aError.iVal + 19;
        return S_OK;
    }
    CComVariant aLength;
    InvokeMethodByName(xTemp, u"getLength", nullptr, 0, &aLength);
    aUri = GetPropertyAsVariant(xTemp, u"Uri");
    CComVariant aPath;
    InvokeMethodByName(xProvider, u"getSystemPathFromFileURL", &aUri, 1, &aPath);
    const std::u16string aTempPath = stringOf(aPath);
    if (FAILED(aLength.ChangeType(VT_I4)) || aLength.lVal < 1 || aTempPath.empty())
    {
        PutPropertyByName(xTemp, u"RemoveFile", CComVariant(LONG(1)));
        return S_OK;
    }
    InvokeMethodByName(xTemp, u"flush", nullptr, 0, nullptr);
    InvokeMethodByName(xTemp, u"closeOutput", nullptr, 0, nullptr);
    const std::u16string aKept = aTempPath + u"1111";
    std::error_code aCopyError;
    std::filesystem::copy_file(comlayer::toUtf8(aTempPath), comlayer::toUtf8(aKept),
                               std::filesystem::copy_options::overwrite_existing, aCopyError);
    removeFile(aTempPath);
    // A copy that was not made is no download: the host would get a path to nothing.
    if (aCopyError)
        return S_OK;
    SysFreeString(*pDest);
    *pDest = SysAllocString(aKept.c_str());
    *pResult = wdSuccess;
    return S_OK;
}

// The loader's answer is not looked at, only whether its call failed.
HRESULT KVROffice::FileUpload(const std::u16string& rSource, const std::u16string& rDest,
                              LONG* pResult)
{
    CreateContainerWindows(); // without an office the loader below cannot be made
    *pResult = SUCCEEDED(UploadStoredDocument(rSource, rDest)) ? wdSuccess : wdServiceError;
    return S_OK;
}

// The name of a document's local copy beside the stored file: the file's folder and the text
// after its last slash; empty when that is no plain file name.
static std::u16string uploadCopyName(const std::u16string& rSystemPath, const std::u16string& rText)
{
    const std::u16string aName = SplitAtLastOccurrence(rText, u'/', false);
    if (!isPlainFileName(aName))
        return {};
    const std::size_t nSlash = rSystemPath.rfind(u'/');
    return (nSlash == std::u16string::npos ? std::u16string() : rSystemPath.substr(0, nSlash + 1)) +
           aName;
}

HRESULT KVROffice::UploadTemporaryCopy(const std::u16string& rNameText,
                                       const std::u16string& rTarget, bool* pbUploaded)
{
    *pbUploaded = false;
    CComPtr<IDispatch> xLoader = httpLoader(*this);
    CComPtr<IDispatch> xProvider;
    if (!xLoader)
        return E_FAIL;
    HRESULT hr = createRequiredService(m_xServiceManager, u"com.tav.quor.ucb.FileContentProvider",
                                       &xProvider);
    if (FAILED(hr))
        return hr;
    CComVariant aUrl(m_aTempFileLocation);
    CComVariant aPath;
    hr = InvokeMethodByName(xProvider, u"getSystemPathFromFileURL", &aUrl, 1, &aPath);
    if (!ParseUrlSmart(m_xServiceManager, CComBSTR(m_aTempFileLocation)))
        return hr;
    const std::u16string aCopy = uploadCopyName(stringOf(aPath), rNameText);
    if (aCopy.empty() || stringOf(aPath).empty())
        return S_OK;
    std::error_code aError;
    std::filesystem::copy_file(comlayer::toUtf8(stringOf(aPath)), comlayer::toUtf8(aCopy),
                               std::filesystem::copy_options::overwrite_existing, aError);
    *pbUploaded = !aError && SUCCEEDED(UploadStoredDocument(aCopy, rTarget));
    removeFile(aCopy);
    return S_OK;
}

HRESULT KVROffice::UploadStoredDocument(const std::u16string& rLocalPath,
                                        const std::u16string& rTarget)
{
    CComPtr<IDispatch> xLoader = httpLoader(*this);
    if (!xLoader)
        return E_FAIL;
    CComVariant aArgs[2] = {CComVariant(rTarget), CComVariant(rLocalPath)};
    return InvokeMethodByName(xLoader, u"fileHttpLoader", aArgs, 2, nullptr);
}

HRESULT KVROffice::LoaderTempFolder(std::u16string* pFolder)
{
    CComPtr<IDispatch> xLoader = httpLoader(*this);
    CComVariant aFolder;
    if (!xLoader)
        return E_FAIL;
    HRESULT hr = InvokeMethodByName(xLoader, u"getTempDir", nullptr, 0, &aFolder);
    if (FAILED(hr))
        return hr;
    *pFolder = stringOf(aFolder);
    return S_OK;
}

// The stored file's system path is taken from its location as the office converts file URLs.
HRESULT UploadFileToServer(IDispatch* pServiceManager, const std::u16string& rLocation,
                           const std::u16string& rServerBase)
{
    const std::u16string aPath = SystemPathOfUrl(pServiceManager, rLocation);
    if (aPath.empty())
        return E_INVALIDARG;
    CComPtr<IDispatch> xLoader;
    HRESULT hr =
        createRequiredService(pServiceManager, u"com.tav.quor.example.HttpFileLoad", &xLoader);
    if (FAILED(hr))
        return hr;
    CComVariant aArgs[2] = {CComVariant(rServerBase + u"MR4VHttpUploader.jsp"), CComVariant(aPath)};
    return InvokeMethodByName(xLoader, u"fileHttpLoader", aArgs, 2, nullptr);
}

namespace
{
std::u16string downloadFailureText(HRESULT hr)
{
    switch (hr)
    {
    case INET_E_CANNOT_CONNECT:
        return u"The server of the document does not answer.";
    case INET_E_OBJECT_NOT_FOUND:
    case INET_E_RESOURCE_NOT_FOUND:
        return u"The document was not found.";
    case E_ABORT:
        return u"The download of the document was cancelled.";
    default:
        return u"The download of the document broke off.";
    }
}

HRESULT writeChunk(IDispatch* pStream, const BYTE* pBytes, DWORD nCount)
{
    SAFEARRAY* psa = SafeArrayCreateVector(VT_I1, 0, nCount);
    if (!psa)
        return E_OUTOFMEMORY;
    CComVariant aChunk;
    aChunk.vt = VT_ARRAY | VT_I1;
    aChunk.parray = psa;
    for (LONG i = 0; i < static_cast<LONG>(nCount); ++i)
    {
        signed char c = static_cast<signed char>(pBytes[i]);
        if (HRESULT hr = SafeArrayPutElement(psa, &i, &c); FAILED(hr))
            return hr;
    }
    return InvokeMethodByName(pStream, u"writeBytes", &aChunk, 1, nullptr);
}
} // namespace

void KVROffice::OnSrcData(CBindStatusCallback<KVROffice>* pbsc, BYTE* pBytes, DWORD dwSize)
{
    if (m_nDownloadFinished)
        return;
    bool bEnded = !pBytes || dwSize == 0;
    bool bChunkLost = false;
    if (!bEnded)
    {
        HRESULT hr = m_xDownloadedStream
                         ? S_OK
                         : createRequiredService(m_xServiceManager, u"com.tav.quor.io.TempFile",
                                                 &m_xDownloadedStream);
        if (SUCCEEDED(hr))
            hr = writeChunk(m_xDownloadedStream, pBytes, dwSize);
        if (FAILED(hr))
        {
            // The chunk is lost: the location is loaded directly, and the rest not fetched.
            m_xDownloadedStream.Release();
            m_nDownloadFinished = 1;
            if (m_xSrcDownload)
                m_xSrcDownload->Abort();
            bEnded = bChunkLost = true;
        }
    }
    if (!bEnded)
        return;
    const HRESULT hrStop = bChunkLost || !pbsc ? S_OK : pbsc->StopResult();
    m_nDownloadFinished = 1;
    m_xSrcDownload.Release();
    if (FAILED(hrStop))
    {
        // Part of a document is no document: nothing is loaded, the host is told, and the
        // control stays ready for the next Open or newFile.
        m_xDownloadedStream.Release();
        MessageBoxW(m_hOfficeContainer, downloadFailureText(hrStop).c_str(), nullptr,
                    MB_ICONINFORMATION);
        return;
    }
    m_nLoadPending = 1;
    if (m_hOfficeContainer)
    {
        InvalidateRect(m_hOfficeContainer, nullptr, TRUE);
        UpdateWindow(m_hOfficeContainer);
    }
}

void KVROffice::AbortSrcDownload()
{
    CComPtr<CBindStatusCallback<KVROffice>> x;
    x.Attach(m_xSrcDownload.Detach());
    if (!x)
        return;
    const LONG nFinished = m_nDownloadFinished;
    m_nDownloadFinished = 1; // the end call of the aborted download changes nothing
    x->Abort();
    m_nDownloadFinished = nFinished;
}

HRESULT KVROffice::CloseDocumentFrame()
{
    m_nDocumentLoaded = 0;
    m_nLoadPending = 0;
    for (LONG& r : m_aOpenFlags)
        r = 1;
    AbortSrcDownload();
    m_xDownloadedStream.Release();
    m_nDownloadFinished = 0;
    if (m_xOfficeFrame)
    {
        bool bClosed = false;
        CComPtr<IDispatch> xCloser;
        if (m_xServiceManager &&
            SUCCEEDED(createRequiredService(m_xServiceManager, u"com.tav.quor.embed.DocumentCloser",
                                            &xCloser)))
        {
            SAFEARRAY* psa = SafeArrayCreateVector(VT_VARIANT, 0, 1);
            LONG n = 0;
            CComVariant aFrame(m_xOfficeFrame.p());
            if (psa)
                SafeArrayPutElement(psa, &n, &aFrame);
            CComVariant aArray;
            aArray.vt = VT_ARRAY | VT_VARIANT;
            aArray.parray = psa;
            if (psa && SUCCEEDED(InvokeMethodByName(xCloser, u"initialize", &aArray, 1, nullptr)))
                bClosed = SUCCEEDED(InvokeMethodByName(xCloser, u"dispose", nullptr, 0, nullptr));
        }
        if (!bClosed)
        {
            CComVariant aDeliver(true);
            if (FAILED(InvokeMethodByName(m_xOfficeFrame, u"close", &aDeliver, 1, nullptr)))
                InvokeMethodByName(m_xOfficeFrame, u"dispose", nullptr, 0, nullptr);
        }
        m_xOfficeFrame.Release();
        // The load notification lasts as long as the frame it was given for; one given while
        // no frame is open waits for the next document.
        m_hNotifyWindow = nullptr;
        m_nNotifyValue = 0;
    }
    m_aFormControlMap.clear();
    m_aShapeMap.clear();
    m_aAnnotationMap.clear();
    m_nReadOnlyRequest = 0;
    return S_OK;
}
} // namespace kvroffice
