// The office's automation server: its service manager object, structs made by name, and the
// services automation clients reach that the office keeps for them (frames in a client's
// window, the toolkit that makes the window, URL parsing, file access, temporary files, the
// document closer, the example services).
#include <comautomation/officeserver.hxx>

#include "bridge.hxx"

#include <comlayer/window.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XFramesSupplier.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/reflection/XIdlClass.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <com/tav/quor/util/XCloseable.hxx>
#include <cppo/exception.hxx>
#include <osl/file.hxx>
#include <osl/filecontents.hxx>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace comautomation
{
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
using comlayer::Arguments;
using comlayer::DynamicDispatch;
using rtl::OUString;

const CLSID CLSID_OfficeServiceManager =
    comlayer::guidFromString("{82154420-0FBF-11D4-8313-005004526AB4}");

struct OfficeAutomationServer::Impl
{
    std::shared_ptr<BridgeServices> pServices;
    OfficeRecord aRecord;
    std::string aTempDir;
};

namespace
{
typedef std::shared_ptr<OfficeAutomationServer::Impl> ImplPtr;

HRESULT answer(VARIANT* pResult, CComVariant aValue)
{
    if (pResult)
        aValue.Detach(pResult);
    return S_OK;
}

std::u16string stringArg(const Arguments& rArgs, UINT i)
{
    CComBSTR aText;
    if (FAILED(rArgs.getBstr(i, &aText)))
        return {};
    return aText.str();
}

CComPtr<DynamicDispatch> newObject()
{
    return CComPtr<DynamicDispatch>(new DynamicDispatch());
}

std::string systemPathOf(const std::u16string& rUrl)
{
    OUString aPath;
    if (osl::FileBase::getSystemPathFromFileURL(toOUString(rUrl), aPath) != osl::FileBase::E_None)
        return {};
    return comlayer::toUtf8(toU16(aPath));
}

std::u16string fileUrlOf(const std::string& rPath)
{
    OUString aUrl;
    if (osl::FileBase::getFileURLFromSystemPath(toOUString(comlayer::toU16(rPath.c_str())), aUrl) !=
        osl::FileBase::E_None)
        return {};
    return toU16(aUrl);
}

// A URL text split into the struct's fields. Strict parsing wants a protocol; smart parsing
// takes an absolute system path as a file and puts the smart protocol in front of a text
// without one.
bool parseUrl(util::URL& rUrl, const std::u16string& rSmartProtocol, bool bSmart)
{
    std::u16string aText = toU16(rUrl.Complete);
    if (bSmart && !aText.empty() && aText[0] == u'/')
        aText = fileUrlOf(comlayer::toUtf8(aText));
    std::size_t nScheme = aText.find(u':');
    bool bHasScheme = nScheme != std::u16string::npos && nScheme > 0;
    for (std::size_t i = 0; bHasScheme && i < nScheme; ++i)
    {
        char16_t c = aText[i];
        bHasScheme = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                     (c >= u'0' && c <= u'9') || c == u'.' || c == u'+' || c == u'-';
    }
    if (!bHasScheme)
    {
        if (!bSmart || rSmartProtocol.empty())
            return false;
        aText = rSmartProtocol + aText;
        nScheme = rSmartProtocol.find(u':');
    }
    rUrl = util::URL();
    rUrl.Complete = toOUString(aText);
    std::size_t nMark = aText.find(u'#');
    rUrl.Main = toOUString(aText.substr(0, nMark));
    if (nMark != std::u16string::npos)
        rUrl.Mark = toOUString(aText.substr(nMark + 1));
    std::u16string aMain = aText.substr(0, nMark);
    bool bHierarchical = aMain.compare(nScheme + 1, 2, u"//") == 0;
    std::size_t nRest = nScheme + 1 + (bHierarchical ? 2 : 0);
    rUrl.Protocol = toOUString(aMain.substr(0, nRest));
    std::u16string aRest = aMain.substr(nRest);
    std::size_t nQuery = aRest.find(u'?');
    if (nQuery != std::u16string::npos)
    {
        rUrl.Arguments = toOUString(aRest.substr(nQuery + 1));
        aRest.erase(nQuery);
    }
    if (!bHierarchical)
    {
        rUrl.Path = toOUString(aRest);
        return true;
    }
    std::size_t nPath = aRest.find(u'/');
    std::u16string aAuthority = aRest.substr(0, nPath);
    std::u16string aPath = nPath == std::u16string::npos ? u"/" : aRest.substr(nPath);
    std::size_t nAt = aAuthority.rfind(u'@');
    if (nAt != std::u16string::npos)
    {
        std::u16string aUser = aAuthority.substr(0, nAt);
        std::size_t nColon = aUser.find(u':');
        rUrl.User = toOUString(aUser.substr(0, nColon));
        if (nColon != std::u16string::npos)
            rUrl.Password = toOUString(aUser.substr(nColon + 1));
        aAuthority.erase(0, nAt + 1);
    }
    std::size_t nPort = aAuthority.rfind(u':');
    if (nPort != std::u16string::npos)
    {
        rUrl.Port = static_cast<sal_Int16>(
            std::atoi(comlayer::toUtf8(aAuthority.substr(nPort + 1)).c_str()));
        aAuthority.erase(nPort);
    }
    rUrl.Server = toOUString(aAuthority);
    std::size_t nLast = aPath.rfind(u'/');
    rUrl.Path = toOUString(aPath.substr(0, nLast + 1));
    rUrl.Name = toOUString(aPath.substr(nLast + 1));
    return true;
}

// parseStrict(URL inout) and parseSmart(URL inout, protocol): the struct in the caller's
// holder is rewritten in place.
HRESULT parseInPlace(const Arguments& rArgs, VARIANT* pResult, bool bSmart)
{
    VARIANT* pArg = rArgs.raw(0);
    if (!pArg || pArg->vt != (VT_BYREF | VT_DISPATCH) || !pArg->ppdispVal || !*pArg->ppdispVal)
        return DISP_E_TYPEMISMATCH;
    CComPtr<IOrvValue> xValue;
    if (FAILED(
            (*pArg->ppdispVal)->QueryInterface(IID_IOrvValue, reinterpret_cast<void**>(&xValue))))
        return DISP_E_TYPEMISMATCH;
    util::URL aUrl;
    if (!(xValue->GetValue() >>= aUrl))
        return DISP_E_TYPEMISMATCH;
    bool bParsed = parseUrl(aUrl, bSmart ? stringArg(rArgs, 1) : std::u16string(), bSmart);
    if (bParsed)
        xValue->SetValue(orv::Any(aUrl));
    return answer(pResult, CComVariant(bParsed));
}

CComPtr<IDispatch> urlTransformer()
{
    CComPtr<DynamicDispatch> x = newObject();
    x->AddMethod(u"parseStrict", [](const Arguments& rArgs, VARIANT* pResult)
                 { return parseInPlace(rArgs, pResult, false); });
    x->AddMethod(u"parseSmart", [](const Arguments& rArgs, VARIANT* pResult)
                 { return parseInPlace(rArgs, pResult, true); });
    return CComPtr<IDispatch>(x.p());
}

std::u16string describeArguments(const orv::Sequence<beans::PropertyValue>& rArgs)
{
    std::u16string aText;
    for (const beans::PropertyValue& r : rArgs)
    {
        aText += u" " + toU16(r.Name) + u"=";
        OUString aString;
        bool b = false;
        sal_Int32 n = 0;
        if (r.Value >>= aString)
            aText += toU16(aString);
        else if (r.Value.getValueTypeClass() == orv::TypeClass_BOOLEAN && (r.Value >>= b))
            aText += b ? u"true" : u"false";
        else if (r.Value >>= n)
            aText += comlayer::toU16(std::to_string(n).c_str());
    }
    return aText;
}

// The automation array of PropertyValue structs as the office's sequence; entries whose value
// is no office value (a client's own object) are left out.
orv::Sequence<beans::PropertyValue> propertyValuesOf(const VARIANT* pArray)
{
    std::vector<beans::PropertyValue> aOut;
    orv::Sequence<orv::Any> aValues;
    if (pArray && (anyOf(*pArray) >>= aValues))
        for (const orv::Any& r : aValues)
        {
            beans::PropertyValue aValue;
            if (!(r >>= aValue))
                continue;
            orv::Reference<orv::XInterface> x;
            if (aValue.Value.getValueTypeClass() == orv::TypeClass_INTERFACE &&
                (aValue.Value >>= x) && !x.is())
                continue;
            aOut.push_back(aValue);
        }
    return orv::Sequence<beans::PropertyValue>(aOut.data(), static_cast<sal_Int32>(aOut.size()));
}

std::u16string urlTextOf(const VARIANT* pUrl)
{
    util::URL aUrl;
    if (pUrl && (anyOf(*pUrl) >>= aUrl))
        return toU16(aUrl.Complete);
    return {};
}

// The frame the office makes in a client's window: it holds the window it was initialised
// with, the document the last dispatch of a document URL loaded (through the desktop), and
// the layout manager of its toolbars. Command URLs (".orv:", "slot:") are recorded.
struct FrameState
{
    ImplPtr pImpl;
    CComPtr<IDispatch> xWindow;
    orv::Reference<frame::XFrame> xDocumentFrame;
    CComPtr<IDispatch> xLayoutManager;
    bool bDisposed = false;

    void closeDocument()
    {
        orv::Reference<util::XCloseable> xClose(xDocumentFrame, orv::QUERY);
        xDocumentFrame.clear();
        if (xClose.is())
            xClose->close(true);
    }
};

HRESULT loadIntoFrame(const std::shared_ptr<FrameState>& pFrame, const std::u16string& rUrl,
                      const VARIANT* pArgs, EXCEPINFO* pExcepInfo)
{
    orv::Sequence<beans::PropertyValue> aArgs = propertyValuesOf(pArgs);
    pFrame->pImpl->aRecord.aLoads.push_back(rUrl + describeArguments(aArgs));
    BridgeServices& r = *pFrame->pImpl->pServices;
    try
    {
        orv::Reference<frame::XComponentLoader> xLoader(
            r.xFactory->createInstance(u"com.tav.quor.frame.Desktop"), orv::QUERY_THROW);
        pFrame->closeDocument();
        orv::Reference<lang::XComponent> xDoc =
            xLoader->loadComponentFromURL(toOUString(rUrl), u"_blank", 0, aArgs);
        orv::Reference<frame::XFramesSupplier> xFrames(xLoader, orv::QUERY_THROW);
        pFrame->xDocumentFrame = xFrames->getActiveFrame();
        return xDoc.is() ? S_OK : E_FAIL;
    }
    catch (const orv::Exception& e)
    {
        fillException(pExcepInfo, toU16(e.Message));
        return DISP_E_EXCEPTION;
    }
}

// A command goes on to the document's view when it serves it; a command no view serves is only
// recorded, as the office's frame ignores commands nobody offers.
HRESULT dispatchToDocument(const FrameState& rFrame, const VARIANT* pUrl, const VARIANT* pArgs)
{
    util::URL aUrl;
    if (!rFrame.xDocumentFrame.is() || !pUrl || !(anyOf(*pUrl) >>= aUrl))
        return S_OK;
    try
    {
        orv::Reference<frame::XDispatchProvider> xProvider(rFrame.xDocumentFrame->getController(),
                                                           orv::QUERY);
        orv::Reference<frame::XDispatch> xDispatch = xProvider.is()
                                                         ? xProvider->queryDispatch(aUrl, u"", 0)
                                                         : orv::Reference<frame::XDispatch>();
        if (xDispatch.is())
            xDispatch->dispatch(aUrl, propertyValuesOf(pArgs));
        return S_OK;
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return E_FAIL;
    }
}

CComPtr<IDispatch> frameDispatch(const std::shared_ptr<FrameState>& pFrame)
{
    CComPtr<DynamicDispatch> x = newObject();
    x->AddMethod(u"dispatch",
                 [pFrame](const Arguments& rArgs, VARIANT*)
                 {
                     std::u16string aUrl = urlTextOf(rArgs.at(0));
                     const bool bMacro = aUrl.rfind(u"macro:", 0) == 0;
                     if (aUrl.rfind(u".orv:", 0) == 0 || aUrl.rfind(u"slot:", 0) == 0 || bMacro)
                     {
                         pFrame->pImpl->aRecord.aCommands.push_back(
                             aUrl + describeArguments(propertyValuesOf(rArgs.at(1))));
                         // This office's Basic library has no macros: the call fails, and the
                         // document stays (a macro is no document to load in its place).
                         if (bMacro)
                             return E_FAIL;
                         return dispatchToDocument(*pFrame, rArgs.at(0), rArgs.at(1));
                     }
                     return loadIntoFrame(pFrame, aUrl, rArgs.at(1), nullptr);
                 });
    return CComPtr<IDispatch>(x.p());
}

// A list of values as automation clients read sequences: VT_ARRAY | VT_VARIANT.
CComVariant variantList(const std::vector<CComVariant>& rValues)
{
    CComVariant aList;
    SAFEARRAY* psa = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(rValues.size()));
    if (!psa)
        return aList;
    for (LONG i = 0; i < static_cast<LONG>(rValues.size()); ++i)
        SafeArrayPutElement(psa, &i, const_cast<CComVariant*>(&rValues[static_cast<size_t>(i)]));
    aList.vt = VT_ARRAY | VT_VARIANT;
    aList.parray = psa;
    return aList;
}

// One named value, as a property value struct reads.
CComVariant namedValue(const char16_t* pName, const CComVariant& rValue)
{
    CComPtr<DynamicDispatch> x = newObject();
    x->AddValue(u"Name", CComVariant(pName));
    x->AddValue(u"Value", rValue);
    return CComVariant(static_cast<IDispatch*>(x.p()));
}

// The commands every toolbar of this server holds, each an item shown at first.
constexpr const char16_t* TOOLBAR_ITEMS[] = {u".orv:Open", u".orv:Save", u".orv:Cut", u".orv:Copy",
                                             u".orv:Paste"};

// A toolbar item: its command and whether it is shown.
struct ToolbarItem
{
    std::u16string aCommand;
    bool bVisible = true;
};
using ToolbarItems = std::vector<ToolbarItem>;

// An item as a list of property values, "CommandURL" and "IsVisible"; read back from one.
CComVariant itemList(const ToolbarItem& rItem)
{
    return variantList({namedValue(u"CommandURL", CComVariant(rItem.aCommand)),
                        namedValue(u"IsVisible", CComVariant(rItem.bVisible))});
}

HRESULT itemOf(const VARIANT* pList, ToolbarItem* pItem)
{
    if (!pList || pList->vt != (VT_ARRAY | VT_VARIANT) || !pList->parray)
        return DISP_E_TYPEMISMATCH;
    LONG nLow = 0;
    LONG nHigh = -1;
    SafeArrayGetLBound(pList->parray, 1, &nLow);
    SafeArrayGetUBound(pList->parray, 1, &nHigh);
    for (LONG i = nLow; i <= nHigh; ++i)
    {
        CComVariant aEntry;
        CComVariant aName;
        CComVariant aValue;
        if (FAILED(SafeArrayGetElement(pList->parray, &i, &aEntry)) || aEntry.vt != VT_DISPATCH ||
            !aEntry.pdispVal ||
            FAILED(CComDispatchDriver::GetPropertyByName(aEntry.pdispVal, u"Name", &aName)) ||
            FAILED(CComDispatchDriver::GetPropertyByName(aEntry.pdispVal, u"Value", &aValue)) ||
            aName.vt != VT_BSTR)
            return DISP_E_TYPEMISMATCH;
        const std::u16string aKey(aName.bstrVal ? aName.bstrVal : u"");
        if (aKey == u"CommandURL" && aValue.vt == VT_BSTR)
            pItem->aCommand = aValue.bstrVal ? aValue.bstrVal : u"";
        else if (aKey == u"IsVisible" && SUCCEEDED(aValue.ChangeType(VT_BOOL)))
            pItem->bVisible = aValue.boolVal != VARIANT_FALSE;
    }
    return S_OK;
}

// A toolbar's element: its lock flag, its items, handed out as writable copies ("getSettings")
// that "setSettings" takes back, and its configuration source, whose "store" is counted.
struct ToolbarElement
{
    std::u16string aResource;
    ToolbarItems aItems;
    bool bLockUI = false;
    std::map<IDispatch*, std::shared_ptr<ToolbarItems>> aHandedOut;
};

CComPtr<IDispatch> toolbarSettings(const std::shared_ptr<ToolbarItems>& pItems)
{
    CComPtr<DynamicDispatch> x = newObject();
    x->AddMethod(u"getCount", [pItems](const Arguments&, VARIANT* pResult)
                 { return answer(pResult, CComVariant(static_cast<LONG>(pItems->size()))); });
    auto index = [pItems](const Arguments& rArgs, std::size_t* pIndex)
    {
        LONG n = -1;
        HRESULT hr = rArgs.getLong(0, &n);
        if (SUCCEEDED(hr) && (n < 0 || static_cast<std::size_t>(n) >= pItems->size()))
            hr = DISP_E_EXCEPTION; // out of bounds, as the office's index access says
        *pIndex = static_cast<std::size_t>(n);
        return hr;
    };
    x->AddMethod(u"getByIndex",
                 [pItems, index](const Arguments& rArgs, VARIANT* pResult)
                 {
                     std::size_t n = 0;
                     HRESULT hr = index(rArgs, &n);
                     return FAILED(hr) ? hr : answer(pResult, itemList((*pItems)[n]));
                 });
    x->AddMethod(u"replaceByIndex",
                 [pItems, index](const Arguments& rArgs, VARIANT*)
                 {
                     std::size_t n = 0;
                     ToolbarItem aItem;
                     HRESULT hr = index(rArgs, &n);
                     if (SUCCEEDED(hr) && SUCCEEDED(hr = itemOf(rArgs.at(1), &aItem)))
                         (*pItems)[n] = aItem;
                     return hr;
                 });
    return CComPtr<IDispatch>(x.p());
}

CComPtr<IDispatch> toolbarElement(const ImplPtr& pImpl, const std::shared_ptr<ToolbarElement>& pBar)
{
    CComPtr<DynamicDispatch> x = newObject();
    x->AddProperty(
        u"LockUI",
        [pBar](const Arguments&, VARIANT* pResult)
        { return answer(pResult, CComVariant(pBar->bLockUI)); },
        [pBar](const Arguments& rArgs, VARIANT*) { return rArgs.getBool(0, &pBar->bLockUI); });
    CComPtr<DynamicDispatch> xSource = newObject();
    xSource->AddMethod(u"store",
                       [pImpl](const Arguments&, VARIANT*)
                       {
                           ++pImpl->aRecord.nToolbarStores;
                           return S_OK;
                       });
    x->AddValue(u"ConfigurationSource", CComVariant(static_cast<IDispatch*>(xSource.p())));
    x->AddMethod(u"getSettings",
                 [pBar](const Arguments&, VARIANT* pResult)
                 {
                     auto pCopy = std::make_shared<ToolbarItems>(pBar->aItems);
                     CComPtr<IDispatch> xSettings = toolbarSettings(pCopy);
                     pBar->aHandedOut[xSettings.p()] = pCopy;
                     return answer(pResult, CComVariant(xSettings.p()));
                 });
    x->AddMethod(u"setSettings",
                 [pImpl, pBar](const Arguments& rArgs, VARIANT*)
                 {
                     CComPtr<IDispatch> xSettings;
                     HRESULT hr = rArgs.getDispatch(0, &xSettings);
                     auto it = pBar->aHandedOut.find(xSettings.p());
                     if (FAILED(hr) || it == pBar->aHandedOut.end())
                         return FAILED(hr) ? hr : E_INVALIDARG; // settings of no element here
                     pBar->aItems = *it->second;
                     for (const ToolbarItem& r : pBar->aItems)
                         pImpl->aRecord.aToolbarItems[pBar->aResource][r.aCommand] = r.bVisible;
                     return S_OK;
                 });
    return CComPtr<IDispatch>(x.p());
}

CComPtr<IDispatch> layoutManager(const ImplPtr& pImpl)
{
    CComPtr<DynamicDispatch> x = newObject();
    auto state = [pImpl](const char16_t* pState)
    {
        return [pImpl, pState](const Arguments& rArgs, VARIANT* pResult)
        {
            pImpl->aRecord.aToolbars[stringArg(rArgs, 0)] = pState;
            return answer(pResult, CComVariant(true));
        };
    };
    x->AddMethod(u"createElement", [](const Arguments&, VARIANT*) { return S_OK; });
    x->AddMethod(u"dockAllWindows", [](const Arguments&, VARIANT*) { return S_OK; });
    auto pElements = std::make_shared<std::map<std::u16string, CComPtr<IDispatch>>>();
    x->AddMethod(u"getElement",
                 [pImpl, pElements](const Arguments& rArgs, VARIANT* pResult)
                 {
                     const std::u16string aResource = stringArg(rArgs, 0);
                     if (aResource.rfind(u"private:resource/", 0) != 0)
                         return answer(pResult, CComVariant(static_cast<IDispatch*>(nullptr)));
                     CComPtr<IDispatch>& rElement = (*pElements)[aResource];
                     if (!rElement)
                     {
                         auto pBar = std::make_shared<ToolbarElement>();
                         pBar->aResource = aResource;
                         for (const char16_t* pCommand : TOOLBAR_ITEMS)
                             pBar->aItems.push_back({pCommand, true});
                         rElement = toolbarElement(pImpl, pBar);
                     }
                     return answer(pResult, CComVariant(rElement.p()));
                 });
    auto lock = [pImpl](bool bLock)
    {
        return [pImpl, bLock](const Arguments& rArgs, VARIANT*)
        {
            pImpl->aRecord.aToolbarLocks[stringArg(rArgs, 0)] = bLock;
            return S_OK;
        };
    };
    x->AddMethod(u"lockWindow", lock(true));
    x->AddMethod(u"unlockWindow", lock(false));

    x->AddMethod(u"showElement", state(u"shown"));
    x->AddMethod(u"hideElement", state(u"hidden"));
    x->AddMethod(u"dockWindow",
                 [pImpl](const Arguments& rArgs, VARIANT* pResult)
                 {
                     CComPtr<IDispatch> xPoint;
                     CComVariant aY;
                     if (SUCCEEDED(rArgs.getDispatch(2, &xPoint)) && xPoint)
                         CComDispatchDriver::GetPropertyByName(xPoint, u"Y", &aY);
                     aY.ChangeType(VT_BSTR);
                     pImpl->aRecord.aToolbars[stringArg(rArgs, 0)] =
                         u"shown@" + (aY.vt == VT_BSTR ? std::u16string(aY.bstrVal) : u"?");
                     return answer(pResult, CComVariant(true));
                 });
    return CComPtr<IDispatch>(x.p());
}

CComPtr<IDispatch> newFrame(const ImplPtr& pImpl)
{
    auto pFrame = std::make_shared<FrameState>();
    pFrame->pImpl = pImpl;
    pFrame->xLayoutManager = layoutManager(pImpl);
    CComPtr<DynamicDispatch> x = newObject();
    x->AddMethod(u"initialize", [pFrame](const Arguments& rArgs, VARIANT*)
                 { return rArgs.getDispatch(0, &pFrame->xWindow); });
    x->AddMethod(u"queryDispatch", [pFrame](const Arguments&, VARIANT* pResult)
                 { return answer(pResult, CComVariant(frameDispatch(pFrame).p())); });
    x->AddMethod(u"getController",
                 [pFrame](const Arguments&, VARIANT* pResult)
                 {
                     if (!pFrame->xDocumentFrame.is())
                         return answer(pResult, CComVariant(static_cast<IDispatch*>(nullptr)));
                     CComPtr<IDispatch> xController =
                         dispatchOf(pFrame->pImpl->pServices,
                                    orv::Any(pFrame->xDocumentFrame->getController()));
                     return answer(pResult, CComVariant(xController.p()));
                 });
    x->AddMethod(u"getContainerWindow", [pFrame](const Arguments&, VARIANT* pResult)
                 { return answer(pResult, CComVariant(pFrame->xWindow.p())); });
    x->AddMethod(u"activate", [](const Arguments&, VARIANT*) { return S_OK; });
    x->AddMethod(u"getPropertyValue",
                 [pFrame](const Arguments& rArgs, VARIANT* pResult)
                 {
                     if (stringArg(rArgs, 0) != u"LayoutManager")
                         return DISP_E_EXCEPTION;
                     return answer(pResult, CComVariant(pFrame->xLayoutManager.p()));
                 });
    auto close = [pFrame](const Arguments&, VARIANT*)
    {
        try
        {
            pFrame->closeDocument();
        }
        catch (const orv::Exception&)
        {
            return DISP_E_EXCEPTION; // a close listener vetoed: the document stays
        }
        pFrame->bDisposed = true;
        return S_OK;
    };
    x->AddMethod(u"close", close);
    x->AddMethod(u"dispose", close);
    return CComPtr<IDispatch>(x.p());
}

// The toolkit's createWindow: a child of the system window the descriptor's parent peer
// reports, sized and shown by the calls on the window object it answers.
HRESULT createWindow(const Arguments& rArgs, VARIANT* pResult)
{
    CComPtr<IDispatch> xDescriptor;
    if (FAILED(rArgs.getDispatch(0, &xDescriptor)) || !xDescriptor)
        return DISP_E_TYPEMISMATCH;
    CComVariant aParent;
    HRESULT hr = CComDispatchDriver::GetPropertyByName(xDescriptor, u"Parent", &aParent);
    if (FAILED(hr) || aParent.vt != VT_DISPATCH || !aParent.pdispVal)
        return FAILED(hr) ? hr : DISP_E_TYPEMISMATCH;
    DISPID nId = DISPID_UNKNOWN;
    hr = CComDispatchDriver::GetIDOfName(aParent.pdispVal, u"getWindowHandle", &nId);
    if (FAILED(hr))
        return hr;
    CComVariant aArgs[2] = {CComVariant(1, VT_I2), CComVariant(static_cast<LONG>(getpid()))};
    DISPPARAMS aParams{aArgs, nullptr, 2, 0};
    CComVariant aHandle;
    hr = aParent.pdispVal->Invoke(nId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &aParams,
                                  &aHandle, nullptr, nullptr);
    if (FAILED(hr) || FAILED(aHandle.ChangeType(VT_I4)))
        return FAILED(hr) ? hr : DISP_E_TYPEMISMATCH;
    HWND hParent = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(aHandle.lVal));
    WNDCLASSW aClass{};
    aClass.lpszClassName = u"QuorOfficeWindow";
    RegisterClassW(&aClass); // an earlier window registered it already: fine
    HWND hWnd = CreateWindowExW(0, u"QuorOfficeWindow", u"QuorOffice", WS_CHILD, 0, 0, 0, 0,
                                hParent, nullptr, nullptr, nullptr);
    if (!hWnd)
        return E_FAIL;
    CComPtr<DynamicDispatch> x = newObject();
    x->AddMethod(u"setBackground", [](const Arguments&, VARIANT*) { return S_OK; });
    x->AddMethod(u"setVisible",
                 [hWnd](const Arguments& rArgs, VARIANT*)
                 {
                     bool bVisible = false;
                     HRESULT hrArg = rArgs.getBool(0, &bVisible);
                     ShowWindow(hWnd, bVisible ? SW_SHOW : SW_HIDE);
                     return hrArg;
                 });
    x->AddMethod(u"setPosSize",
                 [hWnd](const Arguments& rArgs, VARIANT*)
                 {
                     LONG n[5] = {};
                     for (UINT i = 0; i < 5; ++i)
                         if (FAILED(rArgs.getLong(i, &n[i])))
                             return DISP_E_TYPEMISMATCH;
                     UINT nFlags = SWP_NOZORDER;
                     if (!(n[4] & 3))
                         nFlags |= SWP_NOMOVE;
                     if (!(n[4] & 12))
                         nFlags |= SWP_NOSIZE;
                     SetWindowPos(hWnd, nullptr, n[0], n[1], n[2], n[3], nFlags);
                     return S_OK;
                 });
    x->AddMethod(u"setFocus",
                 [hWnd](const Arguments&, VARIANT*)
                 {
                     SetFocus(hWnd);
                     return S_OK;
                 });
    x->AddMethod(u"dispose",
                 [hWnd](const Arguments&, VARIANT*)
                 {
                     DestroyWindow(hWnd);
                     return S_OK;
                 });
    return answer(pResult, CComVariant(static_cast<IDispatch*>(x.p())));
}

CComPtr<IDispatch> toolkit()
{
    CComPtr<DynamicDispatch> x = newObject();
    x->AddMethod(u"createWindow", createWindow);
    return CComPtr<IDispatch>(x.p());
}

CComPtr<IDispatch> desktop(const ImplPtr& pImpl)
{
    orv::Reference<orv::XInterface> xReal =
        pImpl->pServices->xFactory->createInstance(u"com.tav.quor.frame.Desktop");
    CComPtr<DynamicDispatch> x = newObject();
    x->AddMethod(u"getFrames",
                 [pImpl](const Arguments&, VARIANT* pResult)
                 {
                     CComPtr<DynamicDispatch> xFrames = newObject();
                     xFrames->AddMethod(u"append",
                                        [pImpl](const Arguments&, VARIANT*)
                                        {
                                            ++pImpl->aRecord.nAppendedFrames;
                                            return S_OK;
                                        });
                     return answer(pResult, CComVariant(static_cast<IDispatch*>(xFrames.p())));
                 });
    if (xReal.is())
        x->SetFallback(dispatchOf(pImpl->pServices, orv::Any(xReal)));
    return CComPtr<IDispatch>(x.p());
}

CComPtr<IDispatch> simpleFileAccess()
{
    CComPtr<DynamicDispatch> x = newObject();
    x->AddMethod(u"exists",
                 [](const Arguments& rArgs, VARIANT* pResult)
                 {
                     std::string aPath = systemPathOf(stringArg(rArgs, 0));
                     return answer(pResult,
                                   CComVariant(!aPath.empty() && access(aPath.c_str(), F_OK) == 0));
                 });
    x->AddMethod(
        u"isReadOnly",
        [](const Arguments& rArgs, VARIANT* pResult)
        {
            // The file's own write permission, as a read-only attribute is: also
            // for a caller whom the system would let write anyway.
            std::error_code aError;
            auto ePerms =
                std::filesystem::status(systemPathOf(stringArg(rArgs, 0)), aError).permissions();
            bool bReadOnly = !aError && (ePerms & std::filesystem::perms::owner_write) ==
                                            std::filesystem::perms::none;
            return answer(pResult, CComVariant(bReadOnly));
        });
    x->AddMethod(u"getSize",
                 [](const Arguments& rArgs, VARIANT* pResult)
                 {
                     struct stat aStat;
                     std::string aPath = systemPathOf(stringArg(rArgs, 0));
                     if (aPath.empty() || stat(aPath.c_str(), &aStat) != 0)
                         return E_FAIL;
                     constexpr off_t nMost = std::numeric_limits<LONG>::max();
                     return answer(pResult,
                                   CComVariant(static_cast<LONG>(std::min(aStat.st_size, nMost))));
                 });
    // The file's modification time in the machine's local time, as a date and time struct.
    x->AddMethod(u"getDateTimeModified",
                 [](const Arguments& rArgs, VARIANT* pResult)
                 {
                     struct stat aStat;
                     std::tm aTime{};
                     std::string aPath = systemPathOf(stringArg(rArgs, 0));
                     if (aPath.empty() || stat(aPath.c_str(), &aStat) != 0 ||
                         !localtime_r(&aStat.st_mtime, &aTime))
                         return E_FAIL;
                     CComPtr<DynamicDispatch> xTime = newObject();
                     const std::pair<const char16_t*, int> aMembers[] = {
                         {u"Year", aTime.tm_year + 1900}, {u"Month", aTime.tm_mon + 1},
                         {u"Day", aTime.tm_mday},         {u"Hours", aTime.tm_hour},
                         {u"Minutes", aTime.tm_min},      {u"Seconds", aTime.tm_sec}};
                     for (const auto& [pName, nValue] : aMembers)
                         xTime->AddValue(pName, CComVariant(static_cast<SHORT>(nValue)));
                     return answer(pResult, CComVariant(static_cast<IDispatch*>(xTime.p())));
                 });
    return CComPtr<IDispatch>(x.p());
}

// A key event's identity in a shortcut configuration: its code and modifiers.
HRESULT keyEventName(const Arguments& rArgs, UINT i, std::u16string* pName)
{
    CComPtr<IDispatch> xKey;
    HRESULT hr = rArgs.getDispatch(i, &xKey);
    if (FAILED(hr))
        return hr;
    CComVariant aCode;
    CComVariant aModifiers;
    if (!xKey || FAILED(CComDispatchDriver::GetPropertyByName(xKey, u"KeyCode", &aCode)) ||
        FAILED(CComDispatchDriver::GetPropertyByName(xKey, u"Modifiers", &aModifiers)) ||
        FAILED(aCode.ChangeType(VT_I4)) || FAILED(aModifiers.ChangeType(VT_I4)))
        return E_INVALIDARG;
    *pName = comlayer::toU16(
        ("KeyCode=" + std::to_string(aCode.lVal) + " Modifiers=" + std::to_string(aModifiers.lVal))
            .c_str());
    return S_OK;
}

// A module's shortcut configuration: key events bound to commands, kept in the server's record
// (a key without a binding cannot be removed or asked for, as in the office's configuration).
CComPtr<IDispatch> shortcutManager(const ImplPtr& pImpl, const std::u16string& rModule)
{
    CComPtr<DynamicDispatch> x = newObject();
    x->AddMethod(u"setKeyEvent",
                 [pImpl, rModule](const Arguments& rArgs, VARIANT*)
                 {
                     std::u16string aKey;
                     HRESULT hr = keyEventName(rArgs, 0, &aKey);
                     std::u16string aCommand = stringArg(rArgs, 1);
                     if (SUCCEEDED(hr) && aCommand.empty())
                         hr = E_INVALIDARG;
                     if (SUCCEEDED(hr))
                         pImpl->aRecord.aShortcuts[rModule][aKey] = aCommand;
                     return hr;
                 });
    x->AddMethod(u"removeKeyEvent",
                 [pImpl, rModule](const Arguments& rArgs, VARIANT*)
                 {
                     std::u16string aKey;
                     HRESULT hr = keyEventName(rArgs, 0, &aKey);
                     if (FAILED(hr))
                         return hr;
                     return pImpl->aRecord.aShortcuts[rModule].erase(aKey) ? S_OK
                                                                           : DISP_E_EXCEPTION;
                 });
    x->AddMethod(u"getCommandByKeyEvent",
                 [pImpl, rModule](const Arguments& rArgs, VARIANT* pResult)
                 {
                     std::u16string aKey;
                     HRESULT hr = keyEventName(rArgs, 0, &aKey);
                     if (FAILED(hr))
                         return hr;
                     auto& rBindings = pImpl->aRecord.aShortcuts[rModule];
                     auto it = rBindings.find(aKey);
                     if (it == rBindings.end())
                         return DISP_E_EXCEPTION;
                     return answer(pResult, CComVariant(it->second));
                 });
    x->AddMethod(u"store",
                 [pImpl, rModule](const Arguments&, VARIANT*)
                 {
                     ++pImpl->aRecord.aShortcutStores[rModule];
                     return S_OK;
                 });
    return CComPtr<IDispatch>(x.p());
}

// The toolbars of a module's configuration (element type 3): the standard, formatting and table
// bars, each as the list "ResourceURL", "UIName"; new toolbars inserted with settings made by
// "createSettings", recorded with their "UIName"; "isModified" until "store".
void addToolbarConfiguration(const ImplPtr& pImpl, DynamicDispatch* pManager)
{
    auto pModified = std::make_shared<bool>(false);
    pManager->AddMethod(u"getUIElementsInfo",
                        [](const Arguments& rArgs, VARIANT* pResult)
                        {
                            LONG nType = 0;
                            HRESULT hr = rArgs.getLong(0, &nType);
                            if (FAILED(hr))
                                return hr;
                            std::vector<CComVariant> aBars;
                            const std::pair<const char16_t*, const char16_t*> BARS[] = {
                                {u"private:resource/toolbar/standardbar", u"Standard"},
                                {u"private:resource/toolbar/formatobjectbar", u"Formatting"},
                                {u"private:resource/toolbar/tableobjectbar", u"Table"}};
                            if (nType == 3)
                                for (const auto& [pUrl, pName] : BARS)
                                    aBars.push_back(
                                        variantList({namedValue(u"ResourceURL", CComVariant(pUrl)),
                                                     namedValue(u"UIName", CComVariant(pName))}));
                            return answer(pResult, variantList(aBars));
                        });
    pManager->AddMethod(u"createSettings",
                        [](const Arguments&, VARIANT* pResult)
                        {
                            CComPtr<DynamicDispatch> xSettings = newObject();
                            xSettings->AddValue(u"UIName", CComVariant(u""));
                            return answer(pResult,
                                          CComVariant(static_cast<IDispatch*>(xSettings.p())));
                        });
    pManager->AddMethod(
        u"insertSettings",
        [pImpl, pModified](const Arguments& rArgs, VARIANT*)
        {
            const std::u16string aResource = stringArg(rArgs, 0);
            CComPtr<IDispatch> xSettings;
            HRESULT hr = rArgs.getDispatch(1, &xSettings);
            CComVariant aName;
            if (FAILED(hr) || !xSettings || aResource.rfind(u"private:resource/toolbar/", 0) != 0 ||
                pImpl->aRecord.aCreatedToolbars.count(aResource))
                return FAILED(hr) ? hr : E_INVALIDARG; // an element of that name is there
            CComDispatchDriver::GetPropertyByName(xSettings, u"UIName", &aName);
            pImpl->aRecord.aCreatedToolbars[aResource] =
                aName.vt == VT_BSTR && aName.bstrVal ? aName.bstrVal : u"";
            *pModified = true;
            return S_OK;
        });
    pManager->AddMethod(u"isModified", [pModified](const Arguments&, VARIANT* pResult)
                        { return answer(pResult, CComVariant(*pModified)); });
    pManager->AddMethod(u"store",
                        [pImpl, pModified](const Arguments&, VARIANT*)
                        {
                            *pModified = false;
                            ++pImpl->aRecord.nUIConfigurationStores;
                            return S_OK;
                        });
}

// The modules' user-interface configurations, as far as automation clients change them.
CComPtr<IDispatch> moduleUIConfigurationSupplier(const ImplPtr& pImpl)
{
    CComPtr<DynamicDispatch> x = newObject();
    x->AddMethod(u"getUIConfigurationManager",
                 [pImpl](const Arguments& rArgs, VARIANT* pResult)
                 {
                     const std::u16string aModule = stringArg(rArgs, 0);
                     if (aModule.empty())
                         return E_INVALIDARG;
                     CComPtr<DynamicDispatch> xManager = newObject();
                     CComPtr<IDispatch> xShortcuts = shortcutManager(pImpl, aModule);
                     xManager->AddMethod(u"getShortCutManager",
                                         [xShortcuts](const Arguments&, VARIANT* pAnswer)
                                         { return answer(pAnswer, CComVariant(xShortcuts.p())); });
                     addToolbarConfiguration(pImpl, xManager);
                     return answer(pResult, CComVariant(static_cast<IDispatch*>(xManager.p())));
                 });
    return CComPtr<IDispatch>(x.p());
}

CComPtr<IDispatch> fileContentProvider()
{
    CComPtr<DynamicDispatch> x = newObject();
    x->AddMethod(u"getSystemPathFromFileURL",
                 [](const Arguments& rArgs, VARIANT* pResult)
                 {
                     return answer(pResult, CComVariant(comlayer::toU16(
                                                systemPathOf(stringArg(rArgs, 0)).c_str())));
                 });
    return CComPtr<IDispatch>(x.p());
}

// A temporary file of the server's folder, removed with the object once "RemoveFile" is set.
struct TempFileState
{
    std::string aPath;
    std::ofstream aStream;
    bool bRemove = false;
    ~TempFileState()
    {
        std::error_code aError; // a file left behind in the server's folder goes with the folder
        if (bRemove)
            std::filesystem::remove(aPath, aError);
    }
};

// What the office reads of a temporary file handed to it: its bytes from the start.
class TempFileInput final : public com::tav::quor::io::XInputStream
{
public:
    explicit TempFileInput(std::shared_ptr<TempFileState> pFile) : m_pFile(std::move(pFile)) {}
    orv::Any queryInterface(const orv::Type& rType) override
    {
        if (rType == orv::typeOf<com::tav::quor::io::XInputStream>())
            return orv::Any(orv::Reference<com::tav::quor::io::XInputStream>(this));
        if (rType == orv::typeOf<orv::XInterface>())
            return orv::Any(orv::Reference<orv::XInterface>(static_cast<orv::XInterface*>(this)));
        return orv::Any();
    }
    void acquire() noexcept override { ++m_nRefs; }
    void release() noexcept override
    {
        if (--m_nRefs == 0)
            delete this;
    }
    sal_Int32 readBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nCount) override
    {
        if (!open())
            throw com::tav::quor::io::IOException(OUString(u"the temporary file cannot be read"),
                                                  orv::Reference<orv::XInterface>());
        rData.realloc(std::max(nCount, sal_Int32(0)));
        m_aInput.read(reinterpret_cast<char*>(rData.getArray()), rData.getLength());
        const auto n = static_cast<sal_Int32>(m_aInput.gcount());
        rData.realloc(n);
        return n;
    }
    sal_Int32 readSomeBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nMax) override
    {
        return readBytes(rData, nMax);
    }
    void skipBytes(sal_Int32 nCount) override
    {
        orv::Sequence<sal_Int8> aSkipped;
        readBytes(aSkipped, nCount);
    }
    sal_Int32 available() override { return 0; }
    void closeInput() override { m_aInput.close(); }

private:
    bool open()
    {
        if (!m_aInput.is_open())
        {
            if (m_pFile->aStream.is_open())
                m_pFile->aStream.flush(); // what was written before is what is read
            m_aInput.open(m_pFile->aPath, std::ios::binary);
        }
        return m_aInput.is_open() && !m_aInput.bad();
    }
    std::atomic<int> m_nRefs{0};
    std::shared_ptr<TempFileState> m_pFile;
    std::ifstream m_aInput;
};

// A temporary file's automation object, which the office takes as an input stream of its
// bytes (a document's "InputStream").
class TempFileObject final : public DynamicDispatch, public IOrvValue
{
public:
    explicit TempFileObject(std::shared_ptr<TempFileState> pFile) : m_pFile(std::move(pFile)) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        return DynamicDispatch::QueryInterface(riid, ppv);
    }
    ULONG AddRef() override { return DynamicDispatch::AddRef(); }
    ULONG Release() override { return DynamicDispatch::Release(); }
    const orv::Any& GetValue() override
    {
        m_aValue <<= orv::Reference<com::tav::quor::io::XInputStream>(new TempFileInput(m_pFile));
        return m_aValue;
    }
    void SetValue(const orv::Any&) override {}

protected:
    void* QueryExtraInterface(REFIID riid) override
    {
        return riid == IID_IOrvValue ? static_cast<IOrvValue*>(this) : nullptr;
    }

private:
    std::shared_ptr<TempFileState> m_pFile;
    orv::Any m_aValue;
};

// A temporary file: its "Uri" names it, "writeBytes" appends, "getLength" is its size on disk.
CComPtr<IDispatch> tempFile(const ImplPtr& pImpl)
{
    std::string aTemplate = pImpl->aTempDir + "/tempXXXXXX";
    int nFd = mkstemp(aTemplate.data());
    if (nFd < 0)
        return {};
    close(nFd);
    auto pFile = std::make_shared<TempFileState>();
    pFile->aPath = aTemplate;
    pFile->aStream.open(aTemplate, std::ios::binary | std::ios::trunc);
    CComPtr<DynamicDispatch> x(new TempFileObject(pFile));
    x->AddValue(u"Uri", CComVariant(fileUrlOf(aTemplate)));
    x->AddMethod(u"writeBytes",
                 [pFile](const Arguments& rArgs, VARIANT*)
                 {
                     orv::Sequence<sal_Int8> aBytes;
                     if (!rArgs.at(0) || !(anyOf(*rArgs.at(0)) >>= aBytes))
                         return DISP_E_TYPEMISMATCH;
                     pFile->aStream.write(reinterpret_cast<const char*>(aBytes.getConstArray()),
                                          aBytes.getLength());
                     return pFile->aStream.good() ? S_OK : E_FAIL;
                 });
    x->AddMethod(u"flush",
                 [pFile](const Arguments&, VARIANT*)
                 {
                     pFile->aStream.flush();
                     return pFile->aStream.good() ? S_OK : E_FAIL;
                 });
    x->AddMethod(u"closeOutput",
                 [pFile](const Arguments&, VARIANT*)
                 {
                     pFile->aStream.close();
                     return S_OK;
                 });
    x->AddMethod(u"getLength",
                 [pFile](const Arguments&, VARIANT* pResult)
                 {
                     std::error_code aError;
                     auto nSize = std::filesystem::file_size(pFile->aPath, aError);
                     if (aError)
                         return E_FAIL;
                     constexpr std::uintmax_t nMost = std::numeric_limits<LONG>::max();
                     return answer(pResult, CComVariant(static_cast<LONG>(std::min(nSize, nMost))));
                 });
    x->AddProperty(
        u"RemoveFile",
        [pFile](const Arguments&, VARIANT* pResult)
        { return answer(pResult, CComVariant(pFile->bRemove)); },
        [pFile](const Arguments& rArgs, VARIANT*)
        {
            bool bRemove = false;
            HRESULT hr = rArgs.getBool(0, &bRemove);
            if (SUCCEEDED(hr))
                pFile->bRemove = bRemove;
            return hr;
        });
    return CComPtr<IDispatch>(x.p());
}

CComPtr<IDispatch> documentCloser()
{
    auto pFrame = std::make_shared<CComPtr<IDispatch>>();
    CComPtr<DynamicDispatch> x = newObject();
    x->AddMethod(u"initialize",
                 [pFrame](const Arguments& rArgs, VARIANT*)
                 {
                     const VARIANT* pArray = rArgs.at(0);
                     if (!pArray || !(pArray->vt & VT_ARRAY))
                         return E_INVALIDARG;
                     LONG n = 0;
                     CComVariant aFrame;
                     if (FAILED(SafeArrayGetElement(pArray->parray, &n, &aFrame)) ||
                         aFrame.vt != VT_DISPATCH || !aFrame.pdispVal)
                         return E_INVALIDARG;
                     *pFrame = aFrame.pdispVal;
                     return S_OK;
                 });
    x->AddMethod(u"dispose",
                 [pFrame](const Arguments&, VARIANT*)
                 {
                     if (!*pFrame)
                         return E_FAIL;
                     DISPID nId = DISPID_UNKNOWN;
                     HRESULT hr = CComDispatchDriver::GetIDOfName(*pFrame, u"close", &nId);
                     if (FAILED(hr))
                         return hr;
                     CComVariant aDeliver(true);
                     DISPPARAMS aParams{&aDeliver, nullptr, 1, 0};
                     hr = (*pFrame)->Invoke(nId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                            &aParams, nullptr, nullptr, nullptr);
                     pFrame->Release();
                     return hr;
                 });
    return CComPtr<IDispatch>(x.p());
}

// The HTTP loader's error numbers, counted as libcurl counts its error codes (the control
// reports number v as its own result v + 19).
enum class TransferError : SHORT
{
    None = 0,
    UnsupportedProtocol = 1,
    UrlMalformat = 3,
    CouldntResolveHost = 6,
    CouldntConnect = 7,
    WeirdServerReply = 8,
    PartialFile = 18,
    HttpReturnedError = 22,
    WriteError = 23,
    ReadError = 26,
    GotNothing = 52,
    SendError = 55,
    RecvError = 56,
    OperationTimedout = 28,
    FilesizeExceeded = 63,
};

// A server that stops answering, trickles, or answers without end, must not hold the caller
// forever: a stall bound for each read, an overall deadline for the transfer, a bound on what
// is kept (on disk for a download, in memory for the small answer to an upload).
constexpr int HTTP_STALL_SECONDS = 120;
constexpr std::size_t HTTP_MAX_DOWNLOAD = std::size_t(1) << 30;
constexpr std::size_t HTTP_MAX_ANSWER = std::size_t(1) << 20;
constexpr std::size_t HTTP_MAX_HEAD = 64 * 1024;
std::atomic<long long> g_nHttpDeadlineMs{10LL * 60 * 1000};

struct HttpAddress
{
    std::string aHost;      // as the resolver takes it: an IPv6 literal without brackets
    std::string aHostField; // as the Host header names it: with brackets, and a port not 80
    std::string aPort = "80";
    std::string aTarget = "/";
};

TransferError parseHttpAddress(const std::string& rAddress, HttpAddress& rParts)
{
    const std::size_t nScheme = rAddress.find("://");
    if (nScheme == std::string::npos)
        return TransferError::UrlMalformat;
    if (rAddress.compare(0, nScheme, "http") != 0)
        return TransferError::UnsupportedProtocol;
    // Control characters and spaces would end the request line early or add header lines.
    auto bad = [](unsigned char c) { return c <= ' ' || c == 0x7f; };
    if (std::any_of(rAddress.begin(), rAddress.end(), bad))
        return TransferError::UrlMalformat;
    std::string aRest = rAddress.substr(nScheme + 3);
    const std::size_t nSlash = aRest.find_first_of("/?#");
    std::string aAuthority = aRest.substr(0, nSlash);
    if (nSlash != std::string::npos)
        rParts.aTarget = aRest[nSlash] == '/' ? aRest.substr(nSlash) : "/" + aRest.substr(nSlash);
    if (std::size_t nFragment = rParts.aTarget.find('#'); nFragment != std::string::npos)
        rParts.aTarget.erase(nFragment);
    std::string aPortText;
    if (!aAuthority.empty() && aAuthority[0] == '[')
    {
        // An IPv6 literal: its colons are no port separator.
        const std::size_t nClose = aAuthority.find(']');
        if (nClose == std::string::npos)
            return TransferError::UrlMalformat;
        rParts.aHost = aAuthority.substr(1, nClose - 1);
        std::string aAfter = aAuthority.substr(nClose + 1);
        if (!aAfter.empty() && aAfter[0] != ':')
            return TransferError::UrlMalformat;
        if (aAfter == ":")
            return TransferError::UrlMalformat;
        if (!aAfter.empty())
            aPortText = aAfter.substr(1);
        if (rParts.aHost.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos)
            return TransferError::UrlMalformat;
    }
    else
    {
        const std::size_t nColon = aAuthority.find(':');
        rParts.aHost = aAuthority.substr(0, nColon);
        if (nColon != std::string::npos)
            aPortText = aAuthority.substr(nColon + 1);
        if (nColon != std::string::npos && aPortText.empty())
            return TransferError::UrlMalformat;
    }
    if (!aPortText.empty())
        rParts.aPort = aPortText;
    if (rParts.aHost.empty() || rParts.aPort.size() > 5 ||
        rParts.aPort.find_first_not_of("0123456789") != std::string::npos ||
        std::stoul(rParts.aPort) > 65535)
        return TransferError::UrlMalformat;
    const bool bIpv6 = rParts.aHost.find(':') != std::string::npos;
    rParts.aHostField = bIpv6 ? "[" + rParts.aHost + "]" : rParts.aHost;
    if (rParts.aPort != "80")
        rParts.aHostField += ":" + rParts.aPort;
    return TransferError::None;
}

// Where the body of an answer goes, a piece at a time; false refuses more (the reason is the
// sink's to tell).
using BodySink = std::function<bool(const char*, std::size_t)>;

// Connects to the address, the first of its resolved addresses that takes the connection.
TransferError httpConnect(const HttpAddress& rAddress, int& rSocket)
{
    addrinfo aHints{};
    aHints.ai_socktype = SOCK_STREAM;
    addrinfo* pAddress = nullptr;
    if (getaddrinfo(rAddress.aHost.c_str(), rAddress.aPort.c_str(), &aHints, &pAddress) != 0 ||
        !pAddress)
        return TransferError::CouldntResolveHost;
    // A name can stand for several addresses (localhost as ::1 and 127.0.0.1): the first that
    // takes the connection serves.
    rSocket = -1;
    for (const addrinfo* p = pAddress; p && rSocket < 0; p = p->ai_next)
    {
        rSocket = socket(p->ai_family, p->ai_socktype, p->ai_protocol);
        if (rSocket >= 0 && connect(rSocket, p->ai_addr, p->ai_addrlen) != 0)
        {
            close(rSocket);
            rSocket = -1;
        }
    }
    freeaddrinfo(pAddress);
    return rSocket < 0 ? TransferError::CouldntConnect : TransferError::None;
}

// What the head of an answer says: a 2xx status, and the declared length (-1 when none).
TransferError readHead(const std::string& rHead, long long& rLength)
{
    if (rHead.rfind("HTTP/1.", 0) != 0 || rHead.size() < 12)
        return TransferError::WeirdServerReply;
    if (rHead[9] != '2')
        return TransferError::HttpReturnedError;
    std::string aLower = rHead;
    std::transform(aLower.begin(), aLower.end(), aLower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const std::size_t nLength = aLower.find("\r\ncontent-length:");
    rLength = nLength == std::string::npos
                  ? -1
                  : std::strtoll(aLower.c_str() + nLength + 17, nullptr, 10);
    return TransferError::None;
}

// One HTTP/1.0 request (method, extra header lines each ending in CRLF, body) to the address;
// the answer's body goes to the sink as it arrives when its status is 2xx, at most nMostBytes.
TransferError httpExchange(const HttpAddress& rAddress, const std::string& rMethod,
                           const std::string& rHeaders, const std::string& rBody,
                           std::size_t nMostBytes, const BodySink& rSink)
{
    const auto aDeadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(g_nHttpDeadlineMs.load());
    int nSocket = -1;
    if (TransferError e = httpConnect(rAddress, nSocket); e != TransferError::None)
        return e;
    struct Closer
    {
        int n;
        ~Closer() { close(n); }
    } aCloser{nSocket};
    // Each wait is bounded by the stall bound and by what is left of the deadline.
    auto armWait = [nSocket, &aDeadline]
    {
        const auto nLeft = std::chrono::duration_cast<std::chrono::milliseconds>(
                               aDeadline - std::chrono::steady_clock::now())
                               .count();
        if (nLeft <= 0)
            return false;
        const long long nWait = std::min<long long>(nLeft, HTTP_STALL_SECONDS * 1000LL);
        const timeval aWait{time_t(nWait / 1000), suseconds_t((nWait % 1000) * 1000)};
        setsockopt(nSocket, SOL_SOCKET, SO_RCVTIMEO, &aWait, sizeof aWait);
        setsockopt(nSocket, SOL_SOCKET, SO_SNDTIMEO, &aWait, sizeof aWait);
        return true;
    };
    const std::string aRequest =
        rMethod + " " + rAddress.aTarget + " HTTP/1.0\r\nHost: " + rAddress.aHostField + "\r\n" +
        rHeaders + "Content-Length: " + std::to_string(rBody.size()) + "\r\n\r\n" + rBody;
    for (std::size_t nDone = 0; nDone < aRequest.size();)
    {
        if (!armWait())
            return TransferError::OperationTimedout;
        const ssize_t n =
            send(nSocket, aRequest.data() + nDone, aRequest.size() - nDone, MSG_NOSIGNAL);
        if (n <= 0)
            return TransferError::SendError;
        nDone += static_cast<std::size_t>(n);
    }
    std::string aHead; // until the blank line that ends it
    bool bInBody = false;
    long long nDeclared = -1;
    std::size_t nBody = 0;
    char aBuffer[16384];
    for (;;)
    {
        if (!armWait())
            return TransferError::OperationTimedout;
        const ssize_t n = recv(nSocket, aBuffer, sizeof aBuffer, 0);
        if (n < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK ? TransferError::OperationTimedout
                                                           : TransferError::RecvError;
        if (n == 0)
            break;
        const char* p = aBuffer;
        std::size_t nLength = static_cast<std::size_t>(n);
        if (!bInBody)
        {
            aHead.append(p, nLength);
            const std::size_t nEnd = aHead.find("\r\n\r\n");
            if (nEnd == std::string::npos)
            {
                if (aHead.size() > HTTP_MAX_HEAD)
                    return TransferError::WeirdServerReply;
                continue;
            }
            if (TransferError e = readHead(aHead.substr(0, nEnd), nDeclared);
                e != TransferError::None)
                return e;
            bInBody = true;
            // What came with the head's last piece is the body's beginning.
            const std::size_t nFromHead = aHead.size() - (nEnd + 4);
            p = aBuffer + (nLength - nFromHead);
            nLength = nFromHead;
        }
        if (nBody + nLength > nMostBytes)
            return TransferError::FilesizeExceeded;
        if (nLength && !rSink(p, nLength))
            return TransferError::WriteError;
        nBody += nLength;
    }
    if (!bInBody)
        return aHead.empty() ? TransferError::GotNothing : TransferError::WeirdServerReply;
    // A declared length the answer falls short of: the connection ended early.
    if (nDeclared >= 0 && static_cast<unsigned long long>(nDeclared) > nBody)
        return TransferError::PartialFile;
    return TransferError::None;
}

// Fetches an address into a file. The body goes into a new file beside it, which replaces the
// file only once all of it arrived and was written: on any failure the file stays as it was and
// the new one is removed.
TransferError httpDownload(const std::string& rAddress, const std::string& rPath)
{
    HttpAddress aAddress;
    if (TransferError e = parseHttpAddress(rAddress, aAddress); e != TransferError::None)
        return e;
    std::string aPartPath = rPath + ".part-XXXXXX";
    const int nFile = mkstemp(aPartPath.data());
    if (nFile < 0)
        return TransferError::WriteError;
    // The replacement keeps the permissions of the file it replaces.
    struct stat aOld
    {
    };
    if (stat(rPath.c_str(), &aOld) == 0)
        fchmod(nFile, aOld.st_mode & 07777);
    const BodySink aWrite = [nFile](const char* p, std::size_t n)
    {
        while (n > 0)
        {
            const ssize_t nWritten = write(nFile, p, n);
            if (nWritten < 0 && errno == EINTR)
                continue;
            if (nWritten <= 0)
                return false;
            p += nWritten;
            n -= static_cast<std::size_t>(nWritten);
        }
        return true;
    };
    TransferError e =
        httpExchange(aAddress, "GET", std::string(), std::string(), HTTP_MAX_DOWNLOAD, aWrite);
    if (close(nFile) != 0 && e == TransferError::None)
        e = TransferError::WriteError;
    if (e == TransferError::None && rename(aPartPath.c_str(), rPath.c_str()) != 0)
        e = TransferError::WriteError;
    if (e != TransferError::None)
        unlink(aPartPath.c_str());
    return e;
}

// Sends a local file to an address as a browser's upload form does: one file part "file"
// under the file's own name.
TransferError httpUpload(const std::string& rPath, const std::string& rAddress)
{
    HttpAddress aAddress;
    TransferError e = parseHttpAddress(rAddress, aAddress);
    if (e != TransferError::None)
        return e;
    std::string aContent;
    if (!osl::readFileContents(rPath, aContent))
        return TransferError::ReadError;
    std::string aName = std::filesystem::path(rPath).filename().string();
    // The name goes into a quoted header parameter.
    std::replace_if(
        aName.begin(), aName.end(),
        [](unsigned char c) { return c < ' ' || c == '"' || c == '\\'; }, '_');
    std::string aBoundary = "----quor-upload-boundary";
    while (aContent.find(aBoundary) != std::string::npos)
        aBoundary += "-x";
    const std::string aBody = "--" + aBoundary +
                              "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" +
                              aName + "\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
                              aContent + "\r\n--" + aBoundary + "--\r\n";
    // The answer to an upload is of no interest beyond its status.
    return httpExchange(aAddress, "POST",
                        "Content-Type: multipart/form-data; boundary=" + aBoundary + "\r\n", aBody,
                        HTTP_MAX_ANSWER, [](const char*, std::size_t) { return true; });
}

// The example services record what the control hands them.
CComPtr<IDispatch> exampleService(const ImplPtr& pImpl, const std::u16string& rService)
{
    CComPtr<DynamicDispatch> x = newObject();
    auto record = [pImpl, rService](const std::u16string& rMember)
    {
        return [pImpl, rService, rMember](const Arguments& rArgs, VARIANT*)
        {
            std::u16string aText = rService + u"." + rMember;
            for (UINT i = 0; i < rArgs.count(); ++i)
            {
                CComVariant aArg;
                if (rArgs.at(i))
                    aArg.Copy(rArgs.at(i));
                orv::Sequence<orv::Any> aSeq;
                if (anyOf(aArg) >>= aSeq)
                {
                    for (const orv::Any& r : aSeq)
                    {
                        beans::PropertyValue aValue;
                        if (r >>= aValue)
                            aText += describeArguments({aValue});
                    }
                    continue;
                }
                if (SUCCEEDED(aArg.ChangeType(VT_BSTR)))
                    aText += u" " + std::u16string(aArg.bstrVal ? aArg.bstrVal : u"");
            }
            pImpl->aRecord.aServiceCalls.push_back(aText);
            return S_OK;
        };
    };
    x->AddProperty(
        u"Properties",
        [pImpl, rService](const Arguments&, VARIANT* pResult)
        {
            std::vector<beans::PropertyValue> aEntries;
            for (const auto& [aName, aValue] : pImpl->aRecord.aProperties[rService])
                aEntries.emplace_back(toOUString(aName), 0, anyOf(aValue),
                                      beans::PropertyState_DIRECT_VALUE);
            CComVariant aList;
            variantOf(pImpl->pServices,
                      orv::Any(orv::Sequence<beans::PropertyValue>(
                          aEntries.data(), static_cast<sal_Int32>(aEntries.size()))),
                      &aList);
            return answer(pResult, aList);
        },
        [pImpl, rService, record](const Arguments& rArgs, VARIANT* pResult)
        {
            orv::Sequence<orv::Any> aList;
            if (rArgs.at(0))
                anyOf(*rArgs.at(0)) >>= aList;
            for (const orv::Any& r : aList)
            {
                beans::PropertyValue aEntry;
                CComVariant aValue;
                if ((r >>= aEntry) && variantOf(pImpl->pServices, aEntry.Value, &aValue))
                    pImpl->aRecord.aProperties[rService][toU16(aEntry.Name)] = aValue;
            }
            return record(u"Properties")(rArgs, pResult);
        });
    x->AddMethod(u"SetContainerType", record(u"SetContainerType"));
    x->AddProperty(
        u"UDF", [](const Arguments&, VARIANT*) { return S_OK; }, record(u"UDF"));
    x->AddProperty(
        u"ServicePath", [](const Arguments&, VARIANT*) { return S_OK; }, record(u"ServicePath"));
    // A transfer that could not be tried fails; one that went wrong answers its error number.
    x->AddMethod(u"HttpDownLoadFile",
                 [pImpl](const Arguments& rArgs, VARIANT* pResult)
                 {
                     std::u16string aAddress = stringArg(rArgs, 1);
                     pImpl->aRecord.aServiceCalls.push_back(u"HttpFileLoad.HttpDownLoadFile " +
                                                            aAddress);
                     std::string aPath = systemPathOf(stringArg(rArgs, 0));
                     if (aPath.empty())
                         return E_INVALIDARG;
                     TransferError e = httpDownload(comlayer::toUtf8(aAddress), aPath);
                     return answer(pResult, CComVariant(static_cast<SHORT>(e)));
                 });
    // Only the call's status tells: a failed upload fails the call.
    x->AddMethod(u"fileHttpLoader",
                 [pImpl](const Arguments& rArgs, VARIANT* pResult)
                 {
                     std::u16string aSource = stringArg(rArgs, 0);
                     std::u16string aAddress = stringArg(rArgs, 1);
                     pImpl->aRecord.aServiceCalls.push_back(u"HttpFileLoad.fileHttpLoader " +
                                                            aSource + u" " + aAddress);
                     TransferError e =
                         httpUpload(comlayer::toUtf8(aSource), comlayer::toUtf8(aAddress));
                     if (e != TransferError::None)
                         return E_FAIL;
                     return answer(pResult, CComVariant(SHORT(0)));
                 });
    x->AddMethod(u"getTempDir", [pImpl](const Arguments&, VARIANT* pResult)
                 { return answer(pResult, CComVariant(fileUrlOf(pImpl->aTempDir))); });
    return CComPtr<IDispatch>(x.p());
}

// Bridge_GetStruct: a struct the office knows by name, else an open bag of members (the
// office's structs that this office's component API does not declare).
HRESULT getStruct(const ImplPtr& pImpl, const Arguments& rArgs, VARIANT* pResult)
{
    std::u16string aName = stringArg(rArgs, 0);
    if (aName.empty())
        return E_INVALIDARG;
    orv::Reference<com::tav::quor::reflection::XIdlClass> xClass;
    if (pImpl->pServices->xReflection.is())
        xClass = pImpl->pServices->xReflection->forName(toOUString(aName));
    if (!xClass.is())
    {
        CComPtr<DynamicDispatch> x = newObject();
        x->SetOpenBag(true);
        return answer(pResult, CComVariant(static_cast<IDispatch*>(x.p())));
    }
    orv::Any aValue;
    xClass->createObject(aValue);
    return answer(pResult, CComVariant(dispatchOf(pImpl->pServices, aValue).p()));
}

HRESULT createService(const ImplPtr& pImpl, const Arguments& rArgs, VARIANT* pResult)
{
    std::u16string aName = stringArg(rArgs, 0);
    CComPtr<IDispatch> x;
    if (aName == u"com.tav.quor.frame.Frame")
        x = newFrame(pImpl);
    else if (aName == u"com.tav.quor.frame.Desktop")
        x = desktop(pImpl);
    else if (aName == u"com.tav.quor.awt.Toolkit")
        x = toolkit();
    else if (aName == u"com.tav.quor.util.URLTransformer")
        x = urlTransformer();
    else if (aName == u"com.tav.quor.ucb.SimpleFileAccess")
        x = simpleFileAccess();
    else if (aName == u"com.tav.quor.ucb.FileContentProvider")
        x = fileContentProvider();
    else if (aName == u"com.tav.quor.io.TempFile")
        x = tempFile(pImpl);
    else if (aName == u"com.tav.quor.embed.DocumentCloser")
        x = documentCloser();
    else if (aName == u"com.tav.quor.ui.ModuleUIConfigurationManagerSupplier")
        x = moduleUIConfigurationSupplier(pImpl);
    else if (aName.rfind(u"com.tav.quor.example.", 0) == 0)
        x = exampleService(pImpl, aName.substr(21));
    else
    {
        try
        {
            x = dispatchOf(pImpl->pServices,
                           orv::Any(pImpl->pServices->xFactory->createInstance(toOUString(aName))));
        }
        catch (const orv::Exception&)
        {
            return DISP_E_EXCEPTION; // the service refused to be made
        }
    }
    return answer(pResult, CComVariant(x.p()));
}
} // namespace

OfficeAutomationServer::OfficeAutomationServer(
    const orv::Reference<orv::XComponentContext>& xContext)
    : m_pImpl(std::make_shared<Impl>())
{
    auto pServices = std::make_shared<BridgeServices>();
    pServices->xContext = xContext;
    pServices->xFactory.set(xContext->getServiceManager(), orv::QUERY_THROW);
    pServices->xInvocationFactory.set(
        pServices->xFactory->createInstance(u"com.tav.quor.script.Invocation"), orv::QUERY);
    pServices->xReflection.set(
        pServices->xFactory->createInstance(u"com.tav.quor.reflection.CoreReflection"), orv::QUERY);
    pServices->xAdapterFactory.set(
        pServices->xFactory->createInstance(u"com.tav.quor.script.InvocationAdapterFactory"),
        orv::QUERY);
    m_pImpl->pServices = pServices;
    char aTemplate[] = "/tmp/quor-automation-XXXXXX";
    if (char* p = mkdtemp(aTemplate))
        m_pImpl->aTempDir = p;
}

OfficeAutomationServer::~OfficeAutomationServer()
{
    Revoke();
    if (!m_pImpl->aTempDir.empty())
    {
        std::error_code aError; // a file left behind in /tmp is no failure of the office
        std::filesystem::remove_all(m_pImpl->aTempDir, aError);
    }
}

OfficeRecord& OfficeAutomationServer::Record()
{
    return m_pImpl->aRecord;
}

HRESULT OfficeAutomationServer::CreateServiceManager(IDispatch** ppDispatch)
{
    if (!ppDispatch)
        return E_POINTER;
    ImplPtr pImpl = m_pImpl;
    CComPtr<DynamicDispatch> x = newObject();
    x->AddMethod(u"createInstance", [pImpl](const Arguments& rArgs, VARIANT* pResult)
                 { return createService(pImpl, rArgs, pResult); });
    x->AddMethod(u"Bridge_GetStruct", [pImpl](const Arguments& rArgs, VARIANT* pResult)
                 { return getStruct(pImpl, rArgs, pResult); });
    *ppDispatch = x.Detach();
    return S_OK;
}

HRESULT OfficeAutomationServer::Register()
{
    if (m_nCookie)
        return S_OK;
    CComPtr<IClassFactory> xFactory;
    HRESULT hr = comlayer::CreateClassFactory(
        [this](REFIID riid, void** ppv)
        {
            CComPtr<IDispatch> x;
            HRESULT hrMake = CreateServiceManager(&x);
            return FAILED(hrMake) ? hrMake : x->QueryInterface(riid, ppv);
        },
        nullptr, &xFactory);
    if (FAILED(hr))
        return hr;
    return CoRegisterClassObject(CLSID_OfficeServiceManager, xFactory, CLSCTX_LOCAL_SERVER,
                                 REGCLS_MULTIPLEUSE, &m_nCookie);
}

void OfficeAutomationServer::Revoke()
{
    if (m_nCookie)
        CoRevokeClassObject(std::exchange(m_nCookie, 0));
}
void SetHttpTransferDeadline(std::chrono::milliseconds nDeadline)
{
    g_nHttpDeadlineMs = nDeadline.count();
}

} // namespace comautomation
