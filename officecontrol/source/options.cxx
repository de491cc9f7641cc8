// Control options: yes/no settings of the embedded office read and written by name. Most live in
// the office's settings service, three in the shown document's model; the control keeps none.
#include "calllayer.hxx"
#include "kvroffice.hxx"

namespace kvroffice
{
namespace
{
enum class OptionStore
{
    Settings,
    Model
};

struct OptionRow
{
    DISPID nDispId;
    OptionStore eStore;
    LPCOLESTR pRead;
    LPCOLESTR pWrite; // null: read-only
};

// Recovery is written under another entry than it is read from.
constexpr OptionRow OPTIONS[] = {
    {0x189, OptionStore::Settings, u"Recovery", u"VirtualPage"},
    {0x18A, OptionStore::Settings, u"AutoSave", u"AutoSave"},
    {0x18B, OptionStore::Settings, u"ShowCenter", u"ShowCenter"},
    {0x18C, OptionStore::Settings, u"DocumentMarkup", u"DocumentMarkup"},
    {0x18D, OptionStore::Settings, u"RevisionColor", u"RevisionColor"},
    {0x18E, OptionStore::Settings, u"RevisionTipInfo", u"RevisionTipInfo"},
    {0x18F, OptionStore::Settings, u"ToolbarLock", u"ToolbarLock"},
    {0x190, OptionStore::Settings, u"EstamperControl", u"EstamperControl"},
    {0x191, OptionStore::Model, u"CanSave", u"CanSave"},
    {0x192, OptionStore::Model, u"CanSaveAs", u"CanSaveAs"},
    {0x193, OptionStore::Model, u"CanCopy", u"CanCopy"},
    {0x194, OptionStore::Settings, u"DocumentSecurity", u"DocumentSecurity"},
    {0x1BA, OptionStore::Settings, u"Idle", nullptr}, // OpenFinish
};

const OptionRow* optionRow(DISPID nDispId)
{
    for (const OptionRow& r : OPTIONS)
        if (r.nDispId == nDispId)
            return &r;
    return nullptr;
}
} // namespace

bool FindNamedValue(const VARIANT& rArray, const std::u16string& rName, CComVariant* pValue)
{
    std::vector<CComVariant> aElements;
    ElementsOfArray(rArray, &aElements); // the entries read before a failing one still count
    for (const CComVariant& r : aElements)
    {
        if (r.vt != VT_DISPATCH || !r.pdispVal)
            continue;
        CComVariant aName = GetPropertyAsVariant(r.pdispVal, u"Name");
        if (aName.vt == VT_BSTR && aName.bstrVal && rName == aName.bstrVal)
        {
            *pValue = GetPropertyAsVariant(r.pdispVal, u"Value");
            return true;
        }
    }
    return false;
}

bool GetDovodidivOption(IDispatch* pServiceManager, const std::u16string& rName)
{
    CComPtr<IDispatch> xService;
    if (!pServiceManager ||
        FAILED(
            CreateOfficeService(pServiceManager, u"com.tav.quor.example.Dovodidiv", &xService)) ||
        !xService)
        return false;
    CComVariant aValue;
    return FindNamedValue(GetPropertyAsVariant(xService, u"Properties"), rName, &aValue) &&
           SUCCEEDED(aValue.ChangeType(VT_I2)) && aValue.iVal != 0;
}

// The entry's value in the "Properties" of the model shown in the frame; VT_EMPTY without it.
static CComVariant findModelPropertyValue(IDispatch* pFrame, const std::u16string& rName)
{
    CComPtr<IDispatch> xController;
    CComPtr<IDispatch> xModel;
    CComVariant aValue;
    if (!pFrame ||
        FAILED(InvokeMethodGetDispatch(pFrame, u"getController", nullptr, 0, &xController)) ||
        FAILED(InvokeMethodGetDispatch(xController, u"getModel", nullptr, 0, &xModel)) ||
        !FindNamedValue(GetPropertyAsVariant(xModel, u"Properties"), rName, &aValue))
        return {};
    return aValue;
}

// Contract: gets write 1 or 0 (a model's option: the low 8 bits of its value, so true reads as
// 255) and answer S_OK; puts store a boolean and answer what the store's call answers.
HRESULT KVROffice::invokeOptionMember(DISPID nDispId, bool bPut, const comlayer::Arguments& rArgs,
                                      VARIANT* pResult)
{
    const OptionRow* pRow = optionRow(nDispId);
    if (!pRow)
        return E_NOTIMPL;
    if (!bPut)
    {
        if (pRow->eStore == OptionStore::Settings)
            return LongResult(pResult, GetDovodidivOption(m_xServiceManager, pRow->pRead) ? 1 : 0);
        CComVariant aValue = findModelPropertyValue(m_xOfficeFrame, pRow->pRead);
        if (FAILED(aValue.ChangeType(VT_I4)))
            return LongResult(pResult, 0);
        return LongResult(pResult, aValue.lVal & 0xFF);
    }
    LONG nValue = 0;
    HRESULT hr = rArgs.getLong(0, &nValue);
    if (FAILED(hr) || !pRow->pWrite)
        return FAILED(hr) ? hr : E_NOTIMPL;
    const std::vector<CComVariant> aNames{CComVariant(pRow->pWrite)};
    const std::vector<CComVariant> aValues{CComVariant(nValue != 0)};
    return pRow->eStore == OptionStore::Settings
               ? CallDovodidivWithProperties(m_xServiceManager, aNames, aValues)
               : PutModelProperties(m_xServiceManager, m_xOfficeFrame, aNames, aValues);
}
} // namespace kvroffice
