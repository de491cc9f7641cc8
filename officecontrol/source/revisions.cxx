// Change tracking: recording and the marking of changes switched by office commands, the text
// shown before or after the changes and all changes accepted or rejected through the document
// model's properties, and the author of new changes written to the user profile.
#include "calllayer.hxx"
#include "kvroffice.hxx"

namespace kvroffice
{
namespace
{
enum WdRecesionState : LONG
{
    wdOriginal = 0,
    wdStart = 1,
    wdFinal = 2
};

// RedlineDisplayType: the text before the changes, the final text.
constexpr LONG DISPLAY_ORIGINAL = 3;
constexpr LONG DISPLAY_FINAL = 1;
} // namespace

HRESULT SetUserProfileName(IDispatch* pServiceManager, IDispatch* pProvider,
                           const std::u16string& rFirst, const std::u16string& rSecond)
{
    CComPtr<IDispatch> xPath;
    CComPtr<IDispatch> xDepth;
    HRESULT hr = BridgeGetStruct(pServiceManager, u"com.tav.quor.beans.PropertyValue", &xPath);
    if (FAILED(hr) ||
        FAILED(hr = BridgeGetStruct(pServiceManager, u"com.tav.quor.beans.PropertyValue", &xDepth)))
        return hr;
    PutPropertyByName(xPath, u"Name", CComVariant(u"nodepath"));
    PutPropertyByName(xPath, u"Value", CComVariant(u"/org.lumivex.UserProfile/Data"));
    PutPropertyByName(xDepth, u"Name", CComVariant(u"depth"));
    PutPropertyByName(xDepth, u"Value", CComVariant(LONG(1)));
    SAFEARRAY* psa = SafeArrayCreateVector(VT_VARIANT, 0, 2);
    if (!psa)
        return E_OUTOFMEMORY;
    CComVariant aStructs[2] = {CComVariant(xPath.p()), CComVariant(xDepth.p())};
    for (LONG i = 0; i < 2; ++i)
        SafeArrayPutElement(psa, &i, &aStructs[i]);
    CComVariant aArgs[2];
    aArgs[0].vt = VT_ARRAY | VT_VARIANT;
    aArgs[0].parray = psa;
    aArgs[1] = u"com.tav.quor.configuration.ConfigurationUpdateAccess";
    CComPtr<IDispatch> xAccess;
    if (FAILED(hr = InvokeMethodGetDispatch(pProvider, u"createInstanceWithArguments", aArgs, 2,
                                            &xAccess)))
        return hr;
    CComVariant aGiven[2] = {CComVariant(rFirst.c_str()), CComVariant(u"givenname")};
    CComVariant aSurname[2] = {CComVariant(rSecond.c_str()), CComVariant(u"sn")};
    InvokeMethodByName(xAccess, u"setHierarchicalPropertyValue", aGiven, 2, nullptr);
    InvokeMethodByName(xAccess, u"commitChanges", nullptr, 0, nullptr);
    InvokeMethodByName(xAccess, u"setHierarchicalPropertyValue", aSurname, 2, nullptr);
    return InvokeMethodByName(xAccess, u"commitChanges", nullptr, 0, nullptr);
}

HRESULT KVROffice::putModelRedline(LPCOLESTR pName, const CComVariant& rValue)
{
    CComPtr<IDispatch> xModel;
    HRESULT hr = frameModel(&xModel);
    if (FAILED(hr))
        return hr;
    PutPropertyByName(xModel, pName, rValue);
    return S_OK;
}

HRESULT KVROffice::showRecension(LONG nFlag)
{
    CComPtr<IDispatch> xModel;
    HRESULT hr = frameModel(&xModel);
    if (FAILED(hr))
        return hr;
    switch (nFlag)
    {
    case wdStart:
        DispatchCommandWithArgs(u".orv:ShowTrackedChanges", u"ShowTrackedChanges",
                                CComVariant(LONG(1)));
        break;
    case wdOriginal:
        PutPropertyByName(xModel, u"RedlineDisplayType", CComVariant(DISPLAY_ORIGINAL));
        break;
    case wdFinal:
        PutPropertyByName(xModel, u"RedlineDisplayType", CComVariant(DISPLAY_FINAL));
        break;
    default:
        break;
    }
    return S_OK;
}

// Recording on (flag 1) or off, changes marked, and the author's two parts into the profile.
HRESULT KVROffice::switchRecension(LONG nFlag, const std::u16string& rFirst,
                                   const std::u16string& rSecond)
{
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    DispatchCommandWithArgs(u".orv:TrackChanges", u"TrackChanges", CComVariant(nFlag));
    showRecension(wdStart);
    CComPtr<IDispatch> xProvider;
    HRESULT hr = CreateOfficeService(
        m_xServiceManager, u"com.tav.quor.configuration.ConfigurationProvider", &xProvider);
    if (FAILED(hr))
        return hr;
    SetUserProfileName(m_xServiceManager, xProvider, rFirst, rSecond);
    return S_OK;
}

HRESULT KVROffice::acceptOrRejectAll(bool bAccept)
{
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    return putModelRedline(u"RedlineAcceptReject", CComVariant(bAccept));
}

// setTrack and showTrack: -1 (automation's true) counts as 1; the result is 1 once the command
// went, 0 when it failed.
HRESULT KVROffice::trackCommand(LPCOLESTR pCommand, LPCOLESTR pArgument, LONG nFlag, LONG* pResult)
{
    *pResult = 0;
    HRESULT hr =
        DispatchCommandWithArgs(pCommand, pArgument, CComVariant(LONG(nFlag == -1 ? 1 : nFlag)));
    if (FAILED(hr))
        return hr;
    *pResult = 1;
    return S_OK;
}

HRESULT KVROffice::showTrackedDisplay(bool bOriginal)
{
    return putModelRedline(u"RedlineDisplayType",
                           CComVariant(bOriginal ? DISPLAY_ORIGINAL : DISPLAY_FINAL));
}

HRESULT KVROffice::acceptOrRejectOneByOne()
{
    DispatchCommandWithArgs(u".orv:AcceptTrackedChanges", u"", CComVariant(false));
    return S_OK;
}
} // namespace kvroffice
