// Form controls by name: list boxes filled, selected and read through their view controls,
// option button groups set and read by label, the values of text, check, date and time fields,
// a text field's frame grown to its text.
#include "calllayer.hxx"
#include "kvroffice.hxx"

namespace kvroffice
{
namespace
{
// The single-model members: the property each writes or reads, the type a read accepts (VT_EMPTY
// for a text), and whether a write reports success.
struct FieldMember
{
    DISPID nDispId;
    const char16_t* pProperty;
    bool bPut;
    VARTYPE vtRead;
    bool bReportsSuccess;
};
// clang-format off
const FieldMember FIELD_MEMBERS[] = {
    {0x1D, u"Text", true, VT_EMPTY, false},  // SetTextBox: stays 9999
    {0x27, u"State", true, VT_EMPTY, true},  // SetCheckBox
    {0x20, u"Date", true, VT_EMPTY, true},   // SetDateControl
    {0x25, u"Time", true, VT_EMPTY, true},   // SetTimeControl
    {0x2D, u"Enabled", true, VT_EMPTY, true}, // SetCheckBoxEnable
    {0x1F, u"Text", false, VT_BSTR, false},  // GetTextBoxValue
    {0x28, u"State", false, VT_I2, false},   // GetCheckBoxValue
    {0x21, u"Date", false, VT_I4, false},    // GetDateControl
    {0x26, u"Time", false, VT_I4, false},    // GetTimeControlValue
};
// clang-format on

// The entries of a list a call answered.
std::vector<CComVariant> listOf(const VARIANT& rList)
{
    std::vector<CComVariant> aEntries;
    ElementsOfArray(rList, &aEntries);
    return aEntries;
}

// A 16-bit argument left out as 0 (or the default given).
HRESULT shortArgument(const comlayer::Arguments& rArgs, UINT i, SHORT nDefault, SHORT* pValue)
{
    *pValue = nDefault;
    LONG n = nDefault;
    if (!rArgs.has(i))
        return S_OK;
    HRESULT hr = rArgs.getLong(i, &n);
    *pValue = static_cast<SHORT>(n);
    return hr;
}
// A single-model member: the property written (its code: wdNotExist for no such control) or
// read (0 for a value of another type), after its optional value argument.
HRESULT singleModelMember(KVROffice& r, const FieldMember& rField, const std::u16string& rId,
                          const comlayer::Arguments& rArgs, VARIANT* pResult)
{
    const bool bText = rField.nDispId == member::SetTextBox;
    const bool bOffice = r.m_xOfficeFrame && r.m_xServiceManager;
    CComBSTR aText;
    LONG nValue = 0;
    HRESULT hr = S_OK;
    if (rField.bPut && rArgs.has(1) &&
        FAILED(hr = bText ? rArgs.getBstr(1, &aText) : rArgs.getLong(1, &nValue)))
        return hr;
    CComVariant aValue =
        bText ? CComVariant(rArgs.has(1) ? aText.str() : std::u16string()) : CComVariant(nValue);
    CComPtr<IDispatch> xModel = bOffice ? r.FormControlModel(rId) : CComPtr<IDispatch>();
    if (rField.bPut)
    {
        LONG nResult = wdOtherOpenSituation;
        if (bOffice)
            nResult = !xModel                  ? wdNotExist
                      : rField.bReportsSuccess ? wdSuccess
                                               : wdOtherOpenSituation;
        if (xModel)
            PutPropertyByName(xModel, rField.pProperty, aValue);
        return LongResult(pResult, nResult);
    }
    CComVariant aRead = xModel ? GetPropertyAsVariant(xModel, rField.pProperty) : CComVariant();
    if (rField.vtRead == VT_BSTR)
        return StringResult(pResult, stringOf(aRead));
    if (aRead.vt != rField.vtRead)
        return LongResult(pResult, 0);
    return LongResult(pResult, rField.vtRead == VT_I2 ? aRead.iVal : aRead.lVal);
}
} // namespace

// The view control of the first model of the name; no model leaves it empty with S_OK.
HRESULT KVROffice::formControlView(const std::u16string& rName, IDispatch** ppControl)
{
    CComPtr<IDispatch> xModel = FormControlModel(rName);
    if (!xModel)
        return S_OK;
    CComVariant aModel(xModel.p());
    HRESULT hr =
        InvokeMethodGetDispatch(m_xCurrentController, u"getControl", &aModel, 1, ppControl);
    return SUCCEEDED(hr) && !*ppControl ? E_FAIL : hr;
}

HRESULT KVROffice::fillListBox(const std::u16string& rName, const comlayer::Arguments& rArgs,
                               LONG* pResult)
{
    SHORT nCount = 0;
    HRESULT hr = shortArgument(rArgs, 2, 0, &nCount);
    if (FAILED(hr))
        return hr;
    std::vector<std::u16string> aItems;
    if (!rArgs.has(1))
    {
        *pResult = wdArgumentError;
        return S_OK;
    }
    if (FAILED(hr = NamesOfArray(*rArgs.at(1), &aItems)))
        return hr;
    if (nCount > static_cast<SHORT>(std::min<std::size_t>(aItems.size(), 0x7fff)))
        return DISP_E_BADINDEX; // fewer items than the count asks for
    CComPtr<IDispatch> xControl;
    if (!FormControlModel(rName))
    {
        *pResult = wdNotExist;
        return S_OK;
    }
    CComVariant aCount;
    if (FAILED(hr = formControlView(rName, &xControl)) ||
        FAILED(hr = InvokeMethodByName(xControl, u"getItemCount", nullptr, 0, &aCount)) ||
        FAILED(hr = aCount.ChangeType(VT_I2)))
        return hr;
    CComVariant aRemove[2] = {aCount, CComVariant(SHORT(0))};
    if (FAILED(hr = InvokeMethodByName(xControl, u"removeItems", aRemove, 2, nullptr)))
        return hr;
    for (SHORT i = 0; i < nCount; ++i)
    {
        CComVariant aAdd[2] = {CComVariant(i), CComVariant(aItems[std::size_t(i)])};
        if (FAILED(hr = InvokeMethodByName(xControl, u"addItem", aAdd, 2, nullptr)))
            return hr;
    }
    CComVariant aSelect[2] = {CComVariant(true), CComVariant(SHORT(0))};
    if (FAILED(hr = InvokeMethodByName(xControl, u"selectItemPos", aSelect, 2, nullptr)))
        return hr;
    *pResult = wdSuccess;
    return S_OK;
}

// Only the item at the position (from 1) stays selected; 0 selects none.
HRESULT KVROffice::selectListBoxItem(const std::u16string& rName, SHORT nPos, LONG* pResult)
{
    if (nPos < 0)
    {
        *pResult = wdArgumentError;
        return S_OK;
    }
    if (!FormControlModel(rName))
    {
        *pResult = wdNotExist;
        return S_OK;
    }
    CComPtr<IDispatch> xControl;
    CComVariant aCount;
    HRESULT hr = formControlView(rName, &xControl);
    if (FAILED(hr) ||
        FAILED(hr = InvokeMethodByName(xControl, u"getItemCount", nullptr, 0, &aCount)) ||
        FAILED(hr = aCount.ChangeType(VT_I2)))
        return hr;
    if (aCount.iVal < nPos)
    {
        *pResult = wdArgumentError;
        return S_OK;
    }
    for (SHORT i = 0; i < aCount.iVal; ++i)
    {
        CComVariant aSelect[2] = {CComVariant(false), CComVariant(i)};
        if (FAILED(InvokeMethodByName(xControl, u"selectItemPos", aSelect, 2, nullptr)))
            return S_OK;
    }
    CComVariant aSelect[2] = {CComVariant(true), CComVariant(SHORT(nPos - 1))};
    if (FAILED(InvokeMethodByName(xControl, u"selectItemPos", aSelect, 2, nullptr)))
        return S_OK;
    *pResult = wdSuccess;
    return S_OK;
}

// The selected positions' first and last into the caller's two 16-bit slots.
HRESULT KVROffice::selectedItemRange(const std::u16string& rName, const comlayer::Arguments& rArgs)
{
    VARIANT* pSlots[2] = {rArgs.raw(1), rArgs.raw(2)};
    for (VARIANT* p : pSlots)
        if (!p || p->vt != (VT_BYREF | VT_I2) || !p->piVal)
            return DISP_E_TYPEMISMATCH;
    *pSlots[0]->piVal = -1;
    *pSlots[1]->piVal = -1;
    if (!m_xOfficeFrame || !m_xServiceManager || !FormControlModel(rName))
        return S_OK;
    CComPtr<IDispatch> xControl;
    CComVariant aPositions;
    HRESULT hr = formControlView(rName, &xControl);
    if (FAILED(hr) ||
        FAILED(hr = InvokeMethodByName(xControl, u"getSelectedItemsPos", nullptr, 0, &aPositions)))
        return hr;
    std::vector<CComVariant> aList = listOf(aPositions);
    if (aList.empty())
        return DISP_E_BADINDEX; // no first entry to read
    CComVariant aFirst = aList.front();
    CComVariant aLast = aList.back();
    if (FAILED(hr = aFirst.ChangeType(VT_I2)) || FAILED(hr = aLast.ChangeType(VT_I2)))
        return hr;
    *pSlots[0]->piVal = aFirst.iVal;
    *pSlots[1]->piVal = aLast.iVal;
    return S_OK;
}

// The selected items' texts into the caller's array from its first element on, at most the
// given number (and never more than the array holds); the result counts all selected items.
HRESULT KVROffice::selectedItemTexts(const std::u16string& rName, const comlayer::Arguments& rArgs,
                                     VARIANT* pResult)
{
    SHORT nMost = 0;
    HRESULT hr = shortArgument(rArgs, 2, 0, &nMost);
    if (FAILED(hr))
        return hr;
    VARIANT* pArray = rArgs.has(1) ? rArgs.raw(1) : nullptr;
    if (!pArray)
        return LongResult(pResult, -1);
    if (pArray->vt != (VT_BYREF | VT_ARRAY | VT_BSTR) || !pArray->pparray)
        return DISP_E_TYPEMISMATCH;
    CComPtr<IDispatch> xControl;
    CComVariant aItems;
    if (!m_xOfficeFrame || !m_xServiceManager || !FormControlModel(rName) ||
        FAILED(formControlView(rName, &xControl)) ||
        FAILED(InvokeMethodByName(xControl, u"getSelectedItems", nullptr, 0, &aItems)))
        return LongResult(pResult, -1);
    std::vector<std::u16string> aTexts;
    NamesOfArray(aItems, &aTexts);
    SAFEARRAY* psa = *pArray->pparray;
    LONG nLow = 0;
    LONG nHigh = -1;
    if (psa)
    {
        SafeArrayGetLBound(psa, 1, &nLow);
        SafeArrayGetUBound(psa, 1, &nHigh);
    }
    for (LONG i = 0; psa && i < nMost && i < static_cast<LONG>(aTexts.size()) && nLow + i <= nHigh;
         ++i)
    {
        LONG nIndex = nLow + i;
        BSTR b = SysAllocString(aTexts[std::size_t(i)].c_str());
        SafeArrayPutElement(psa, &nIndex, b); // the array keeps its own copy
        SysFreeString(b);
    }
    return LongResult(pResult, static_cast<LONG>(aTexts.size()));
}

// The buttons of a group: the labelled one takes the value, the others its opposite.
HRESULT KVROffice::setOptionGroup(const std::u16string& rName, const std::u16string& rLabel,
                                  LONG nValue, LONG* pResult)
{
    auto [itFirst, itEnd] = m_aFormControlMap.equal_range(rName);
    if (itFirst == itEnd)
    {
        *pResult = wdNotExist;
        return S_OK;
    }
    for (auto it = itFirst; it != itEnd; ++it)
    {
        const bool bLabelled = stringOf(GetPropertyAsVariant(it->second, u"Label")) == rLabel;
        PutPropertyByName(it->second, u"State",
                          bLabelled ? CComVariant(nValue) : CComVariant(nValue == 0));
    }
    *pResult = wdSuccess;
    return S_OK;
}

// A text field's frame grown so that its text fits: a plain field by a step of 500 for each
// started 20 of the height its control wants, a rich one to that height; never smaller.
HRESULT KVROffice::TextWrapEditCtrl(const std::u16string& rName, LONG* pResult)
{
    *pResult = wdOtherOpenSituation;
    if (!m_xOfficeFrame || !m_xServiceManager)
        return S_OK;
    CComPtr<IDispatch> xModel = FormControlModel(rName);
    if (!xModel)
    {
        *pResult = wdNotExist;
        return S_OK;
    }
    CComPtr<IDispatch> xControl;
    CComPtr<IDispatch> xPreferred;
    HRESULT hr = formControlView(rName, &xControl);
    if (FAILED(hr) || FAILED(hr = InvokeMethodGetDispatch(xControl, u"getPreferredSize", nullptr, 0,
                                                          &xPreferred)))
        return hr;
    CComVariant aWanted = GetPropertyAsVariant(xPreferred, u"Height");
    const LONG nWanted = SUCCEEDED(aWanted.ChangeType(VT_I4)) ? aWanted.lVal : 0;
    auto itShape = m_aShapeMap.find(rName);
    if (itShape == m_aShapeMap.end())
        return S_OK;
    CComPtr<IDispatch> xSize;
    CComPtr<IDispatch> xCurrent;
    if (FAILED(hr = BridgeGetStruct(m_xServiceManager, u"com.tav.quor.awt.Size", &xSize)) ||
        FAILED(hr = InvokeMethodGetDispatch(itShape->second, u"getSize", nullptr, 0, &xCurrent)))
        return hr;
    CComVariant aHeight = GetPropertyAsVariant(xCurrent, u"Height");
    CComVariant aWidth = GetPropertyAsVariant(xCurrent, u"Width");
    aHeight.ChangeType(VT_I4);
    aWidth.ChangeType(VT_I4);
    CComVariant aRich = GetPropertyAsVariant(xModel, u"RichText");
    const bool bRich = SUCCEEDED(aRich.ChangeType(VT_BOOL)) && aRich.boolVal != VARIANT_FALSE;
    LONG nHeight = bRich ? nWanted : nWanted / 20 * 500 + 500;
    if (aHeight.vt == VT_I4 && aHeight.lVal > nHeight)
        nHeight = aHeight.lVal;
    PutPropertyByName(xSize, u"Width", CComVariant(aWidth.vt == VT_I4 ? aWidth.lVal : LONG(0)));
    PutPropertyByName(xSize, u"Height", CComVariant(nHeight));
    CComVariant aNew(xSize.p());
    if (FAILED(hr = InvokeMethodByName(itShape->second, u"setSize", &aNew, 1, nullptr)))
        return hr;
    *pResult = wdSuccess;
    return S_OK;
}

HRESULT KVROffice::invokeFormControlMember(DISPID nDispId, const comlayer::Arguments& rArgs,
                                           VARIANT* pResult)
{
    CComBSTR aName;
    HRESULT hr = rArgs.getBstr(0, &aName);
    if (FAILED(hr))
        return hr;
    const std::u16string aId = aName.str();
    const bool bOffice = m_xOfficeFrame && m_xServiceManager;
    LONG nResult = wdOtherOpenSituation;
    LONG nValue = 0;
    SHORT nShort = 0;
    if (const auto* pField =
            std::find_if(std::begin(FIELD_MEMBERS), std::end(FIELD_MEMBERS),
                         [nDispId](const FieldMember& r) { return r.nDispId == nDispId; });
        pField != std::end(FIELD_MEMBERS))
        return singleModelMember(*this, *pField, aId, rArgs, pResult);
    switch (nDispId)
    {
    case member::SetListBox:
        if (bOffice)
            hr = fillListBox(aId, rArgs, &nResult);
        break;
    case member::SetListBoxSelectedItem:
        if (FAILED(hr = shortArgument(rArgs, 1, 0, &nShort)))
            return hr;
        if (bOffice)
            hr = selectListBoxItem(aId, nShort, &nResult);
        break;
    case member::GetListBoxValue: // GetListBoxValue, GetListBoxValueByPos
    case member::GetListBoxValueByPos:
    {
        if (nDispId == member::GetListBoxValueByPos &&
            FAILED(hr = shortArgument(rArgs, 1, 0, &nShort)))
            return hr;
        CComPtr<IDispatch> xControl;
        CComVariant aText;
        CComVariant aPos(nShort);
        if (!bOffice || !FormControlModel(aId))
            return StringResult(pResult, u"");
        if (FAILED(hr = formControlView(aId, &xControl)))
            return nDispId == member::GetListBoxValueByPos ? StringResult(pResult, u"") : hr;
        hr = nDispId == member::GetListBoxValue
                 ? InvokeMethodByName(xControl, u"getSelectedItem", nullptr, 0, &aText)
                 : InvokeMethodByName(xControl, u"getItem", &aPos, 1, &aText);
        if (FAILED(hr) && nDispId == member::GetListBoxValue)
            return hr;
        return StringResult(pResult, stringOf(aText));
    }
    case member::GetListBoxSelectCount:
    {
        CComPtr<IDispatch> xControl;
        CComVariant aPositions;
        if (!bOffice || !FormControlModel(aId))
            return LongResult(pResult, -1);
        if (FAILED(hr = formControlView(aId, &xControl)) ||
            FAILED(
                hr = InvokeMethodByName(xControl, u"getSelectedItemsPos", nullptr, 0, &aPositions)))
            return hr;
        return LongResult(pResult, static_cast<LONG>(listOf(aPositions).size()));
    }
    case member::GetListBoxSelectedItemsPos:
        return selectedItemRange(aId, rArgs);
    case member::GetListBoxValues:
        return selectedItemTexts(aId, rArgs, pResult);
    case member::SetOptionalBox:
    {
        CComBSTR aLabel;
        if (FAILED(hr = rArgs.getBstr(1, &aLabel)) ||
            (rArgs.has(2) && FAILED(hr = rArgs.getLong(2, &nValue))))
            return hr;
        if (bOffice)
            hr = setOptionGroup(aId, aLabel.str(), nValue, &nResult);
        break;
    }
    case member::GetOptionalBox: // GetOptionalBox: the label of the group's first button that is
                                 // set
    {
        auto [itFirst, itEnd] = m_aFormControlMap.equal_range(aId);
        for (auto it = itFirst; bOffice && it != itEnd; ++it)
        {
            CComVariant aState = GetPropertyAsVariant(it->second, u"State");
            if (SUCCEEDED(aState.ChangeType(VT_I4)) && aState.lVal != 0)
                return StringResult(pResult, stringOf(GetPropertyAsVariant(it->second, u"Label")));
        }
        return StringResult(pResult, u"");
    }
    case member::SetOptionalBoxEnable:
    {
        if (rArgs.has(1) && FAILED(hr = rArgs.getLong(1, &nValue)))
            return hr;
        auto [itFirst, itEnd] = m_aFormControlMap.equal_range(aId);
        if (bOffice)
            nResult = itFirst == itEnd ? wdNotExist : wdSuccess;
        for (auto it = itFirst; bOffice && it != itEnd; ++it)
            PutPropertyByName(it->second, u"Enabled", CComVariant(nValue));
        break;
    }
    default: // 0x5D TextWrapEditCtrl
        hr = TextWrapEditCtrl(aId, &nResult);
    }
    if (FAILED(hr))
        return hr;
    return LongResult(pResult, nResult);
}
} // namespace kvroffice
