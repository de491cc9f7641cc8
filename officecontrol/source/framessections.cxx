// Text frames and sections by name: a section shown or hidden as the frame of its name follows
// the text flow or not, a frame's text read or written at its end, a section shown or hidden,
// one section shown and the others hidden.
#include "calllayer.hxx"
#include "kvroffice.hxx"

#include <functional>

namespace kvroffice
{
namespace
{
// The 16 bits of a value as the office handed it back (a boolean's among them).
bool lowWordSet(const VARIANT& rValue)
{
    return rValue.iVal != 0;
}

// The model's text frames or sections; the first failing call's status.
HRESULT modelContents(IDispatch* pFrame, LPCOLESTR pSupplier, IDispatch** ppModel,
                      IDispatch** ppContents)
{
    CComPtr<IDispatch> xController;
    HRESULT hr = InvokeMethodGetDispatch(pFrame, u"getController", nullptr, 0, &xController);
    if (SUCCEEDED(hr))
        hr = InvokeMethodGetDispatch(xController, u"getModel", nullptr, 0, ppModel);
    if (SUCCEEDED(hr))
        hr = InvokeMethodGetDispatch(*ppModel, pSupplier, nullptr, 0, ppContents);
    return hr;
}
} // namespace

CComPtr<IDispatch> FindTextFrameByName(IDispatch* pFrame, const std::u16string& rName)
{
    return FindDocumentContentByName(pFrame, u"getTextFrames", rName);
}

HRESULT KVROffice::OATemplatePrint(const std::u16string& rName, LONG* pResult)
{
    *pResult = wdOtherOpenSituation;
    CComPtr<IDispatch> xModel;
    CComPtr<IDispatch> xFrames;
    CComPtr<IDispatch> xFrame;
    CComVariant aName(rName.c_str());
    HRESULT hr = modelContents(m_xOfficeFrame, u"getTextFrames", &xModel, &xFrames);
    if (FAILED(hr) ||
        FAILED(hr = InvokeMethodGetDispatch(xFrames, u"getByName", &aName, 1, &xFrame)))
        return hr;
    const bool bFlow = lowWordSet(GetPropertyAsVariant(xFrame, u"IsFollowingTextFlow"));
    CComPtr<IDispatch> xSections;
    CComPtr<IDispatch> xSection;
    if (FAILED(hr = InvokeMethodGetDispatch(xModel, u"getTextSections", nullptr, 0, &xSections)) ||
        FAILED(hr = InvokeMethodGetDispatch(xSections, u"getByName", &aName, 1, &xSection)))
        return hr;
    if (lowWordSet(GetPropertyAsVariant(xSection, u"IsVisible")) == bFlow)
        return S_OK;
    PutPropertyByName(xSection, u"IsVisible", CComVariant(SHORT(bFlow ? -1 : 0)));
    return S_OK;
}

HRESULT KVROffice::GetTextFrameContent(const std::u16string& rName, VARIANT* pResult)
{
    CComPtr<IDispatch> xFrame = FindTextFrameByName(m_xOfficeFrame, rName);
    if (!xFrame)
        return S_OK;
    CComVariant aText;
    HRESULT hr = InvokeMethodByName(xFrame, u"getString", nullptr, 0, &aText);
    if (FAILED(hr))
        return hr;
    return StringResult(pResult, aText.vt == VT_BSTR && aText.bstrVal ? aText.bstrVal : u"");
}

HRESULT KVROffice::SetTextFrameContent(const std::u16string& rName, const std::u16string& rContent,
                                       LONG* pResult)
{
    *pResult = wdOtherOpenSituation;
    CComPtr<IDispatch> xFrame = FindTextFrameByName(m_xOfficeFrame, rName);
    if (!xFrame)
        return S_OK;
    CComPtr<IDispatch> xEnd;
    HRESULT hr = InvokeMethodGetDispatch(xFrame, u"getEnd", nullptr, 0, &xEnd);
    if (FAILED(hr))
        return hr;
    CComVariant aText(ConvertCrLfToCr(rContent).c_str());
    return InvokeMethodByName(xEnd, u"setString", &aText, 1, nullptr);
}

// Each text section of the frame's document, fetched in the order of the names, until the
// visitor answers true; the first failing call's status.
static HRESULT visitSections(IDispatch* pFrame,
                             const std::function<bool(const std::u16string&, IDispatch*)>& rVisit)
{
    CComPtr<IDispatch> xModel;
    CComPtr<IDispatch> xSections;
    HRESULT hr = modelContents(pFrame, u"getTextSections", &xModel, &xSections);
    CComVariant aNames;
    std::vector<std::u16string> aList;
    if (FAILED(hr) ||
        FAILED(hr = InvokeMethodByName(xSections, u"getElementNames", nullptr, 0, &aNames)) ||
        FAILED(hr = NamesOfArray(aNames, &aList)))
        return hr;
    for (const std::u16string& rEach : aList)
    {
        CComPtr<IDispatch> xSection;
        CComVariant aName(rEach.c_str());
        if (FAILED(hr = InvokeMethodGetDispatch(xSections, u"getByName", &aName, 1, &xSection)))
            return hr;
        if (rVisit(rEach, xSection))
            break;
    }
    return S_OK;
}

// Every section up to the one of the name is fetched, as the names come.
HRESULT KVROffice::SectionCtrl(const std::u16string& rName, LONG nValue, LONG* pResult)
{
    *pResult = wdOtherOpenSituation;
    if (!m_xServiceManager || !m_xOfficeFrame)
        return S_OK;
    return visitSections(m_xOfficeFrame,
                         [&](const std::u16string& rEach, IDispatch* pSection)
                         {
                             if (rEach != rName)
                                 return false;
                             PutPropertyByName(pSection, u"IsVisible",
                                               CComVariant(LONG(nValue != 0 ? -1 : 0)));
                             *pResult = wdSuccess;
                             return true;
                         });
}

// The named section shown, every other one hidden; a name of no section hides them all.
HRESULT KVROffice::SectionShow(const std::u16string& rName, LONG* pResult)
{
    *pResult = wdOtherOpenSituation;
    if (!m_xServiceManager || !m_xOfficeFrame)
        return S_OK;
    HRESULT hr = visitSections(m_xOfficeFrame,
                               [&](const std::u16string& rEach, IDispatch* pSection)
                               {
                                   PutPropertyByName(pSection, u"IsVisible",
                                                     CComVariant(SHORT(rEach == rName ? -1 : 0)));
                                   return false;
                               });
    if (SUCCEEDED(hr))
        *pResult = wdSuccess;
    return hr;
}

} // namespace kvroffice
