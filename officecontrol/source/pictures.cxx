// Pictures put into the text document: read through the office's graphic provider, sized and
// inserted as a graphic object shape in place of a protected field or at the selection.
#include "calllayer.hxx"
#include "kvroffice.hxx"

namespace kvroffice
{

HRESULT KVROffice::AddImage(const std::u16string& rPath, const std::u16string& rField, LONG nWidth,
                            LONG nHeight, LONG* pResult)
{
    if (!m_xServiceManager || !m_xOfficeFrame)
        return S_OK;
    *pResult = wdOtherOpenSituation;
    CComPtr<IDispatch> xTarget;
    if (!rField.empty())
        xTarget = FindMarkRange(rField, true);
    else
    {
        // An empty range at the start of the selection.
        CComPtr<IDispatch> xSelection = GetSelectedTextRange();
        CComPtr<IDispatch> xText;
        CComPtr<IDispatch> xStart;
        if (!xSelection ||
            FAILED(InvokeMethodGetDispatch(xSelection, u"getText", nullptr, 0, &xText)) ||
            FAILED(InvokeMethodGetDispatch(xSelection, u"getStart", nullptr, 0, &xStart)))
            return S_OK;
        CComVariant aStart(xStart.p());
        if (FAILED(
                InvokeMethodGetDispatch(xText, u"createTextCursorByRange", &aStart, 1, &xTarget)))
            return S_OK;
    }
    if (!xTarget)
        return S_OK;

    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xModel;
    CComPtr<IDispatch> xShape;
    CComPtr<IDispatch> xProvider;
    CComVariant aShapeService(u"com.tav.quor.drawing.GraphicObjectShape");
    HRESULT hr;
    if (FAILED(hr = InvokeMethodGetDispatch(m_xOfficeFrame, u"getController", nullptr, 0,
                                            &xController)) ||
        FAILED(hr = InvokeMethodGetDispatch(xController, u"getModel", nullptr, 0, &xModel)) ||
        FAILED(
            hr = InvokeMethodGetDispatch(xModel, u"createInstance", &aShapeService, 1, &xShape)) ||
        FAILED(hr = CreateOfficeService(m_xServiceManager, u"com.tav.quor.graphic.GraphicProvider",
                                        &xProvider)))
        return hr;
    if (!xShape || !xProvider)
        return S_OK;

    CComPtr<IDispatch> xUrl = ParseUrlSmart(m_xServiceManager, CComBSTR(rPath.c_str()));
    if (!xUrl)
        return S_OK;
    CComVariant aMedia;
    if (FAILED(hr = MakeNamedValues(m_xServiceManager, {CComVariant(u"URL")},
                                    {GetPropertyAsVariant(xUrl, u"Complete")}, &aMedia)))
        return hr;

    CComVariant aGraphic;
    CComPtr<IDispatch> xDescriptor;
    if (FAILED(hr = InvokeMethodByName(xProvider, u"queryGraphic", &aMedia, 1, &aGraphic)) ||
        FAILED(hr = InvokeMethodGetDispatch(xProvider, u"queryGraphicDescriptor", &aMedia, 1,
                                            &xDescriptor)))
        return hr;
    if (!xDescriptor)
        return S_OK;
    CComVariant aNatural = GetPropertyAsVariant(xDescriptor, u"Size100thMM");
    if (aNatural.vt != VT_DISPATCH || !aNatural.pdispVal)
        return S_OK;
    CComPtr<IDispatch> xNewSize;
    if (FAILED(hr = BridgeGetStruct(m_xServiceManager, u"com.tav.quor.awt.Size", &xNewSize)))
        return hr;
    LPCOLESTR aFields[2] = {u"Width", u"Height"};
    CComVariant aNaturalSize[2];
    if (FAILED(GetPropertiesByName(aNatural.pdispVal, aFields, aNaturalSize, 2)))
        return S_OK;
    // A picture the provider could not read has no natural size (compared as VARIANTs are:
    // type and value).
    auto zero = [](const CComVariant& r) { return r.vt == VT_I4 && r.lVal == 0; };
    if (zero(aNaturalSize[0]) || zero(aNaturalSize[1]))
    {
        *pResult = wdFileNotExist;
        return S_OK;
    }
    CComVariant aSize = aNatural;
    if (nWidth != 0 && nHeight != 0 && xNewSize)
    {
        CComVariant aValues[2] = {CComVariant(nWidth), CComVariant(nHeight)};
        PutPropertiesByName(xNewSize, aFields, aValues, 2);
        aSize = CComVariant(xNewSize.p());
    }
    if (FAILED(InvokeMethodByName(xShape, u"setSize", &aSize, 1, nullptr)))
        return S_OK;
    PutPropertyByName(xShape, u"Graphic", aGraphic);

    CComPtr<IDispatch> xText;
    if (FAILED(InvokeMethodGetDispatch(xTarget, u"getText", nullptr, 0, &xText)))
        return S_OK;
    // The last argument first: absorb, the shape, the range it replaces.
    CComVariant aInsert[3] = {CComVariant(true), CComVariant(xShape.p()), CComVariant(xTarget.p())};
    if (FAILED(InvokeMethodByName(xText, u"insertTextContent", aInsert, 3, nullptr)))
        return S_OK;
    *pResult = wdSuccess;
    return S_OK;
}

} // namespace kvroffice
