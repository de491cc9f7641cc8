// Annotations (postils): added at the end of the selection, removed where the selection starts,
// and renumbered inside a pasted range. Annotations whose text begins with a protection mark's
// prefix are markers of protected fields and are never removed here.
#include "calllayer.hxx"
#include "kvroffice.hxx"

#include <string_view>

namespace kvroffice
{
namespace
{
// A mark's text without its closing dash is enough to make a marker.
bool isProtectionMarker(std::u16string_view aContent)
{
    return aContent.starts_with(FIELD_START_MARK.substr(0, FIELD_START_MARK.size() - 1)) ||
           aContent.starts_with(FIELD_END_MARK.substr(0, FIELD_END_MARK.size() - 1));
}

std::u16string annotationText(const CComVariant& rValue)
{
    return rValue.vt == VT_BSTR && rValue.bstrVal ? std::u16string(rValue.bstrVal)
                                                  : std::u16string();
}

HRESULT readContent(IDispatch* pField, CComVariant* pContent)
{
    DISPID nId = DISPID_UNKNOWN;
    HRESULT hr = CComDispatchDriver::GetIDOfName(pField, u"Content", &nId);
    return FAILED(hr) ? hr : CComDispatchDriver::GetProperty(pField, nId, pContent);
}

// A region comparison of the text: 1, 0 or -1, the 16-bit answer.
HRESULT compareRegions(IDispatch* pText, LPCOLESTR pWhich, IDispatch* pFirst, IDispatch* pSecond,
                       SHORT* pAnswer)
{
    CComVariant aArgs[2] = {CComVariant(pSecond), CComVariant(pFirst)};
    CComVariant aAnswer;
    HRESULT hr = InvokeMethodByName(pText, pWhich, aArgs, 2, &aAnswer);
    if (FAILED(hr))
        return hr;
    if (aAnswer.vt != VT_I2)
        return DISP_E_TYPEMISMATCH;
    *pAnswer = aAnswer.iVal;
    return S_OK;
}
} // namespace

HRESULT KVROffice::addPostil(const std::u16string& rContent)
{
    const LONG nKind = m_xServiceManager && m_xOfficeFrame ? DescribeSelectionAnchor() : 0;
    if (nKind != 6 && nKind != 5 && nKind != 2)
        return S_OK;
    CComPtr<IDispatch> xCursor = GetSelectionCursor();
    CComPtr<IDispatch> xEnd;
    HRESULT hr = InvokeMethodGetDispatch(xCursor, u"getEnd", nullptr, 0, &xEnd);
    if (FAILED(hr))
        return hr;
    CComPtr<IDispatch> xModel;
    if (FAILED(frameModel(&xModel)))
        return S_OK;
    CComPtr<IDispatch> xField;
    CComVariant aService(ANNOTATION_SERVICE);
    if (FAILED(hr = InvokeMethodGetDispatch(xModel, u"createInstance", &aService, 1, &xField)))
        return hr;
    DISPID nContent = DISPID_UNKNOWN;
    CComVariant aContent(rContent.c_str());
    if (FAILED(hr = CComDispatchDriver::GetIDOfName(xField, u"Content", &nContent)) ||
        FAILED(hr = CComDispatchDriver::PutProperty(xField, nContent, &aContent)))
        return hr;
    CComVariant aAt(xEnd.p());
    return InvokeMethodByName(xField, u"attach", &aAt, 1, nullptr);
}

// Removes the annotations that start where the selection starts, protection markers excepted.
HRESULT KVROffice::cancelPostil()
{
    const LONG nKind = m_xServiceManager && m_xOfficeFrame ? DescribeSelectionAnchor() : 0;
    if (nKind != 6 && nKind != 5 && nKind != 2)
        return S_OK;
    CComPtr<IDispatch> xRange = GetSelectedTextRange();
    CComPtr<IDispatch> xText;
    CComPtr<IDispatch> xStart;
    CComPtr<IDispatch> xCursor;
    CComPtr<IDispatch> xModel;
    CComPtr<IDispatch> xEnumeration;
    HRESULT hr = S_OK;
    if (FAILED(hr = InvokeMethodGetDispatch(xRange, u"getText", nullptr, 0, &xText)) ||
        FAILED(hr = InvokeMethodGetDispatch(xRange, u"getStart", nullptr, 0, &xStart)))
        return hr;
    CComVariant aStart(xStart.p());
    if (FAILED(hr = InvokeMethodGetDispatch(xText, u"createTextCursorByRange", &aStart, 1,
                                            &xCursor)) ||
        FAILED(hr = frameModel(&xModel)) ||
        FAILED(hr = TextFieldsEnumeration(xModel, &xEnumeration)))
        return hr;
    bool bMore = false;
    while (SUCCEEDED(hr = HasMoreElements(xEnumeration, &bMore)) && bMore)
    {
        CComPtr<IDispatch> xField;
        CComPtr<IDispatch> xAnchor;
        bool bAnnotation = false;
        if (FAILED(
                hr = InvokeMethodGetDispatch(xEnumeration, u"nextElement", nullptr, 0, &xField)) ||
            FAILED(hr = SupportsService(xField, ANNOTATION_SERVICE, &bAnnotation)))
            return hr;
        if (!bAnnotation)
            continue;
        if (FAILED(hr = InvokeMethodGetDispatch(xField, u"getAnchor", nullptr, 0, &xAnchor)))
            return hr;
        SHORT nOrder = 1;
        CComVariant aContent;
        const bool bSameStart =
            SUCCEEDED(compareRegions(xText, u"compareRegionStarts", xCursor, xAnchor, &nOrder)) &&
            nOrder == 0;
        readContent(xField, &aContent);
        if (bSameStart && !isProtectionMarker(annotationText(aContent)))
            InvokeMethodByName(xField, u"dispose", nullptr, 0, nullptr);
    }
    return hr;
}

// Rebuilds the annotation map; annotations inside the mark (a pasted copy) get the next number
// of their name.
void KVROffice::CollectAnnotationsInMark(IDispatch* pMark)
{
    CComPtr<IDispatch> xModel;
    CComPtr<IDispatch> xEnumeration;
    if (!m_xOfficeFrame || !pMark)
        return;
    m_aAnnotationMap.clear();
    if (FAILED(frameModel(&xModel)) || FAILED(TextFieldsEnumeration(xModel, &xEnumeration)))
        return;
    bool bMore = false;
    while (SUCCEEDED(HasMoreElements(xEnumeration, &bMore)) && bMore)
    {
        CComPtr<IDispatch> xField;
        CComPtr<IDispatch> xAnchor;
        CComPtr<IDispatch> xText;
        bool bAnnotation = false;
        if (FAILED(InvokeMethodGetDispatch(xEnumeration, u"nextElement", nullptr, 0, &xField)) ||
            FAILED(SupportsService(xField, ANNOTATION_SERVICE, &bAnnotation)))
            return;
        if (!bAnnotation)
            continue;
        const std::u16string aKey = annotationText(GetPropertyAsVariant(xField, u"Content"));
        if (FAILED(InvokeMethodGetDispatch(xField, u"getAnchor", nullptr, 0, &xAnchor)) ||
            FAILED(InvokeMethodGetDispatch(GetSelectedTextRange(), u"getText", nullptr, 0, &xText)))
            return;
        SHORT nEnds = 0;
        SHORT nStarts = 0;
        const bool bOutside =
            FAILED(compareRegions(xText, u"compareRegionEnds", pMark, xAnchor, &nEnds)) ||
            FAILED(compareRegions(xText, u"compareRegionStarts", pMark, xAnchor, &nStarts)) ||
            nEnds == 1 || nStarts == -1;
        if (bOutside)
        {
            m_aAnnotationMap.emplace(aKey, xField);
            continue;
        }
        const std::u16string aNext = NextControlName(aKey);
        PutPropertyByName(xField, u"Content", CComVariant(aNext.c_str()));
        m_aAnnotationMap.emplace(aNext, xField);
    }
}
} // namespace kvroffice
