// Helpers the methods share: sequences of named values, settings handed to the document model
// and to the office's customisation service, commands through the frame, the view prepared
// after a load, and the table of file extensions.
#include "kvroffice.hxx"

#include "calllayer.hxx"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace kvroffice
{
namespace
{
struct ExtensionRow
{
    const char16_t* pExtension;
    const char16_t* pFilter;
    const char16_t* pFactory;
};

// clang-format off
const ExtensionRow EXTENSIONS[] = {
    {u"doc", u"MS Word 97", u"qwriter"},
    {u"sxw", u"QuorOffice XML (Writer)", u"qwriter"},
    {u"odt", u"writer8", u"qwriter"},
    {u"stw", u"writer_QuorOffice_XML_Writer_Template", u"qwriter"},
    {u"ott", u"writer8_template", u"qwriter"},
    {u"pdf", u"writer_pdf_Export", u""},
    {u"rtf", u"Rich Text Format", u"qwriter"},
    {u"html", u"HTML (QuorWriter)", u"qwriter"},
    {u"htm", u"HTML (QuorWriter)", u"qwriter"},
    {u"txt", u"Text (encoded)", u"qwriter"},
    {u"ods", u"kolv8", u"qkolv"},
    {u"ots", u"kolv8_template", u""},
    {u"odp", u"brevant8", u"qbrevant"},
    {u"otp", u"brevant8_template", u""},
    {u"xml", u"Flat Writer XML", u""},
    {u"dbf", u"dBase", u""},
    {u"dif", u"DIF", u""},
    {u"slk", u"SYLK", u""},
    {u"ppt", u"MS PowerPoint 97", u"qbrevant"},
    {u"pot", u"MS PowerPoint 97 Vorlage", u"qbrevant"},
    {u"xls", u"MS Excel 97", u"qkolv"},
    {u"xlt", u"MS Excel 97 Vorlage/Template", u"qkolv"},
    {u"uof", u"KVR Writer UOF", u"qwriter"},
    {u"sxc", u"", u"qkolv"},
    {u"sxi", u"", u"qbrevant"},
};
// clang-format on

const ExtensionRow* rowFor(CComBSTR aExtension)
{
    aExtension.ToLower();
    std::u16string aKey = aExtension.str();
    for (const ExtensionRow& r : EXTENSIONS)
        if (aKey == r.pExtension)
            return &r;
    return nullptr;
}
} // namespace

std::u16string SplitAtLastOccurrence(const std::u16string& rText, char16_t cSeparator, bool bFront)
{
    std::size_t n = rText.rfind(cSeparator);
    if (n == std::u16string::npos)
        return {};
    return bFront ? rText.substr(0, n) : rText.substr(n + 1);
}

LONG ReadNumberLikeAtoi(std::u16string_view aText)
{
    std::string aNumber;
    for (char16_t c : aText)
        aNumber += c < 0x80 ? char(c) : '?';
    return static_cast<LONG>(std::clamp(std::strtoll(aNumber.c_str(), nullptr, 10),
                                        (long long)INT_MIN, (long long)INT_MAX));
}

std::u16string NextControlName(const std::u16string& rName)
{
    const std::size_t nUnderscore = rName.find(u'_');
    if (nUnderscore == std::u16string::npos)
        return rName;
    const std::string aNext = std::to_string(
        (long long)ReadNumberLikeAtoi(std::u16string_view(rName).substr(nUnderscore + 1)) + 1);
    return rName.substr(0, nUnderscore + 1) + std::u16string(aNext.begin(), aNext.end());
}

std::u16string FilterNameForExtension(CComBSTR aExtension)
{
    const ExtensionRow* p = rowFor(aExtension);
    return p ? p->pFilter : u"";
}

std::u16string FactoryForExtension(CComBSTR aExtension)
{
    const ExtensionRow* p = rowFor(aExtension);
    return p ? p->pFactory : u"";
}

void InvalidateChildWindow(HWND hWindow)
{
    if (!hWindow)
        return;
    // The child's whole area: its rectangle in the parent's coordinates would miss a strip of
    // a child that does not sit at the parent's origin.
    if (HWND hChild = GetWindow(hWindow, GW_CHILD))
        InvalidateRect(hChild, nullptr, FALSE);
}

void ShowSystemMessage(HWND hOwner, DWORD nError)
{
    char* pText = nullptr;
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, nError, LANG_USER_DEFAULT, reinterpret_cast<char*>(&pText), 0, nullptr);
    const std::u16string aText = comlayer::toU16(pText);
    MessageBoxW(hOwner, aText.c_str(), nullptr, MB_ICONINFORMATION);
    LocalFree(pText);
}

HRESULT MakeNamedValues(IDispatch* pServiceManager, const std::vector<CComVariant>& rNames,
                        const std::vector<CComVariant>& rValues, CComVariant* pArray)
{
    SAFEARRAY* psa = SafeArrayCreateVector(VT_DISPATCH, 0, static_cast<ULONG>(rNames.size()));
    if (!psa)
        return E_OUTOFMEMORY;
    for (LONG i = 0; i < static_cast<LONG>(rNames.size()); ++i)
    {
        CComPtr<IDispatch> xValue;
        HRESULT hr = BridgeGetStruct(pServiceManager, u"com.tav.quor.beans.PropertyValue", &xValue);
        if (FAILED(hr) || !xValue)
        {
            SafeArrayDestroy(psa);
            return FAILED(hr) ? hr : E_FAIL;
        }
        LPCOLESTR aFields[2] = {u"Name", u"Value"};
        CComVariant aContent[2] = {rNames[static_cast<std::size_t>(i)],
                                   rValues[static_cast<std::size_t>(i)]};
        PutPropertiesByName(xValue, aFields, aContent, 2);
        SafeArrayPutElement(psa, &i, xValue.p());
    }
    pArray->Clear();
    pArray->vt = VT_ARRAY | VT_DISPATCH;
    pArray->parray = psa;
    return S_OK;
}

HRESULT PutModelProperties(CComPtr<IDispatch> xServiceManager, CComPtr<IDispatch> xFrame,
                           const std::vector<CComVariant>& rNames,
                           const std::vector<CComVariant>& rValues)
{
    if (!xServiceManager || !xFrame)
        return S_OK;
    CComVariant aArray;
    HRESULT hr = MakeNamedValues(xServiceManager, rNames, rValues, &aArray);
    if (FAILED(hr))
        return hr;
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xModel;
    if (FAILED(InvokeMethodGetDispatch(xFrame, u"getController", nullptr, 0, &xController)) ||
        FAILED(InvokeMethodGetDispatch(xController, u"getModel", nullptr, 0, &xModel)))
        return S_OK;
    PutPropertyByName(xModel, u"Properties", aArray);
    return S_OK;
}

HRESULT CallDovodidivWithProperties(CComPtr<IDispatch> xServiceManager,
                                    const std::vector<CComVariant>& rNames,
                                    const std::vector<CComVariant>& rValues)
{
    if (!xServiceManager)
        return S_OK;
    CComVariant aArray;
    HRESULT hr = MakeNamedValues(xServiceManager, rNames, rValues, &aArray);
    if (FAILED(hr))
        return hr;
    CComPtr<IDispatch> xService;
    CComVariant aName(u"com.tav.quor.example.Dovodidiv");
    if (FAILED(InvokeMethodGetDispatch(xServiceManager, u"createInstance", &aName, 1, &xService)))
        return S_OK;
    PutPropertyByName(xService, u"Properties", aArray);
    return S_OK;
}

HRESULT KVROffice::DispatchCommand(LPCOLESTR pUrl, const std::vector<CComVariant>& rNames,
                                   const std::vector<CComVariant>& rValues)
{
    CComPtr<IDispatch> xUrl;
    HRESULT hr = ParseUrlStrict(m_xServiceManager, pUrl, &xUrl);
    if (FAILED(hr))
        return hr;
    CComPtr<IDispatch> xDispatch;
    CComVariant aQuery[3] = {CComVariant(LONG(0)), CComVariant(u""), CComVariant(xUrl.p())};
    if (FAILED(
            hr = InvokeMethodGetDispatch(m_xOfficeFrame, u"queryDispatch", aQuery, 3, &xDispatch)))
        return hr;
    CComVariant aArgs;
    if (FAILED(hr = MakeNamedValues(m_xServiceManager, rNames, rValues, &aArgs)))
        return hr;
    CComVariant aDispatch[2] = {aArgs, CComVariant(xUrl.p())};
    return InvokeMethodByName(xDispatch, u"dispatch", aDispatch, 2, nullptr);
}

WdInfo KVROffice::PrepareConverterAndZoom()
{
    if (!m_xServiceManager || !m_xOfficeFrame)
        return wdServiceError;
    CComPtr<IDispatch> xConverter;
    CComVariant aName(u"com.tav.quor.example.Fileconvertprivate");
    if (FAILED(InvokeMethodGetDispatch(m_xServiceManager, u"createInstance", &aName, 1,
                                       &xConverter)) ||
        !xConverter)
        return wdServiceError;
    CComVariant aType(LONG(2));
    if (FAILED(InvokeMethodByName(xConverter, u"SetContainerType", &aType, 1, nullptr)))
        return wdServiceError;
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xSettings;
    if (FAILED(
            InvokeMethodGetDispatch(m_xOfficeFrame, u"GetController", nullptr, 0, &xController)) ||
        FAILED(InvokeMethodGetDispatch(xController, u"getViewSettings", nullptr, 0, &xSettings)))
        return wdServiceError;
    DISPID nZoom = DISPID_UNKNOWN;
    CComVariant aFirst(SHORT(101));
    CComVariant aSecond(SHORT(100));
    if (FAILED(CComDispatchDriver::GetIDOfName(xSettings, u"ZoomValue", &nZoom)) ||
        FAILED(CComDispatchDriver::PutProperty(xSettings, nZoom, &aFirst)) ||
        FAILED(CComDispatchDriver::PutProperty(xSettings, nZoom, &aSecond)))
        return wdServiceError;
    return wdSuccess;
}
CComPtr<IDispatch> FindDocumentContentByName(IDispatch* pFrame, LPCOLESTR pSupplier,
                                             const std::u16string& rName)
{
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xModel;
    CComPtr<IDispatch> xContents;
    CComPtr<IDispatch> xContent;
    CComVariant aName(rName.c_str());
    if (!pFrame ||
        FAILED(InvokeMethodGetDispatch(pFrame, u"getController", nullptr, 0, &xController)) ||
        FAILED(InvokeMethodGetDispatch(xController, u"getModel", nullptr, 0, &xModel)) ||
        FAILED(InvokeMethodGetDispatch(xModel, pSupplier, nullptr, 0, &xContents)) ||
        FAILED(InvokeMethodGetDispatch(xContents, u"getByName", &aName, 1, &xContent)))
        return {};
    return xContent;
}

HRESULT ElementsOfArray(const VARIANT& rArray, std::vector<CComVariant>* pElements)
{
    if (!(rArray.vt & VT_ARRAY) || !rArray.parray)
        return DISP_E_TYPEMISMATCH;
    LONG nLow = 0;
    LONG nHigh = -1;
    SafeArrayGetLBound(rArray.parray, 1, &nLow);
    SafeArrayGetUBound(rArray.parray, 1, &nHigh);
    const VARTYPE eType = rArray.vt & VT_TYPEMASK;
    for (LONG i = nLow; i <= nHigh; ++i)
    {
        CComVariant aValue;
        HRESULT hr = S_OK;
        if (eType == VT_BSTR)
        {
            CComBSTR aText;
            hr = SafeArrayGetElement(rArray.parray, &i, &aText);
            aValue = aText.str();
        }
        else if (eType == VT_DISPATCH)
        {
            IDispatch* p = nullptr;
            hr = SafeArrayGetElement(rArray.parray, &i, &p);
            aValue = CComVariant(p);
            if (p)
                p->Release();
        }
        else if (eType == VT_VARIANT)
            hr = SafeArrayGetElement(rArray.parray, &i, &aValue);
        else if (eType == VT_I2)
        {
            SHORT n = 0;
            hr = SafeArrayGetElement(rArray.parray, &i, &n);
            aValue = CComVariant(n);
        }
        else if (eType == VT_I4)
        {
            LONG n = 0;
            hr = SafeArrayGetElement(rArray.parray, &i, &n);
            aValue = CComVariant(n);
        }
        if (FAILED(hr))
            return hr;
        pElements->push_back(aValue);
    }
    return S_OK;
}

HRESULT NamesOfArray(const VARIANT& rArray, std::vector<std::u16string>* pNames)
{
    std::vector<CComVariant> aElements;
    HRESULT hr = ElementsOfArray(rArray, &aElements);
    for (const CComVariant& r : aElements)
        pNames->push_back(r.vt == VT_BSTR && r.bstrVal ? r.bstrVal : u"");
    return hr;
}

HRESULT TextModuleUIConfiguration(IDispatch* pServiceManager, IDispatch** ppManager)
{
    CComPtr<IDispatch> xSupplier;
    CComVariant aModule(u"com.tav.quor.text.TextDocument");
    HRESULT hr = CreateOfficeService(
        pServiceManager, u"com.tav.quor.ui.ModuleUIConfigurationManagerSupplier", &xSupplier);
    if (SUCCEEDED(hr) && !xSupplier)
        hr = E_FAIL;
    if (FAILED(hr) || FAILED(hr = InvokeMethodGetDispatch(xSupplier, u"getUIConfigurationManager",
                                                          &aModule, 1, ppManager)))
        return hr;
    return *ppManager ? S_OK : E_FAIL;
}

// An argument of a macro URL's argument list: text that cannot close the list, start another
// argument or quote, and no control characters.
bool IsPlainMacroArgument(const std::u16string& rText)
{
    return std::none_of(rText.begin(), rText.end(),
                        [](char16_t c)
                        {
                            return c < u' ' || c == 0x7f ||
                                   std::u16string_view(u"(),\"'").find(c) !=
                                       std::u16string_view::npos;
                        });
}
} // namespace kvroffice
