// The item set dialog built from a table of fields.

#include <shapekit/attrfielddlg.hxx>

#include <shapekit/baseitems.hxx>
#include <shapekit/dlgcontrols.hxx>
#include <shapekit/textitems.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/edit.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

#include <algorithm>
#include <cassert>

namespace
{
constexpr long ROW = 30;
constexpr long LABEL_WIDTH = 170;
constexpr long FIELD_WIDTH = 150;
constexpr long BUTTON_X = 12 + LABEL_WIDTH + FIELD_WIDTH + 16;
// The palette lists' labels and lists, above the fields' ids and below the buttons'.
constexpr sal_uInt16 PALETTE_FIRST_ID = 700;

// The plain value of the item classes a field may show without accessors.
std::optional<sal_Int64> plainValue(const QfxPoolItem& rItem)
{
    if (const auto* p = dynamic_cast<const QfxBoolItem*>(&rItem))
        return p->GetValue() ? 1 : 0;
    if (const auto* p = dynamic_cast<const QfxEnumItemInterface*>(&rItem))
        return p->GetEnumValue();
    if (const auto* p = dynamic_cast<const QfxInt32Item*>(&rItem))
        return p->GetValue();
    if (const auto* p = dynamic_cast<const QfxUInt32Item*>(&rItem))
        return p->GetValue();
    if (const auto* p = dynamic_cast<const QfxUInt16Item*>(&rItem))
        return p->GetValue();
    if (const auto* p = dynamic_cast<const QfxInt16Item*>(&rItem))
        return p->GetValue();
    if (const auto* p = dynamic_cast<const QfxByteItem*>(&rItem))
        return p->GetValue();
    if (const auto* p = dynamic_cast<const QvxFontHeightItem*>(&rItem))
        return p->GetHeight();
    if (const auto* p = dynamic_cast<const XColorItem*>(&rItem))
        return p->GetColorValue().GetRGBColor();
    if (const auto* p = dynamic_cast<const QvxColorItem*>(&rItem))
        return p->GetValue().GetRGBColor();
    return std::nullopt;
}

bool setPlainValue(QfxPoolItem& rItem, sal_Int64 nValue)
{
    if (auto* p = dynamic_cast<QfxBoolItem*>(&rItem))
        p->SetValue(nValue != 0);
    else if (auto* p = dynamic_cast<QfxEnumItemInterface*>(&rItem))
        p->SetEnumValue(sal_uInt16(nValue));
    else if (auto* p = dynamic_cast<QfxInt32Item*>(&rItem))
        p->SetValue(sal_Int32(nValue));
    else if (auto* p = dynamic_cast<QfxUInt32Item*>(&rItem))
        p->SetValue(sal_uInt32(nValue));
    else if (auto* p = dynamic_cast<QfxUInt16Item*>(&rItem))
        p->SetValue(sal_uInt16(nValue));
    else if (auto* p = dynamic_cast<QfxInt16Item*>(&rItem))
        p->SetValue(sal_Int16(nValue));
    else if (auto* p = dynamic_cast<QfxByteItem*>(&rItem))
        p->SetValue(sal_uInt8(nValue));
    else if (auto* p = dynamic_cast<QvxFontHeightItem*>(&rItem))
        p->SetHeight(sal_uInt32(nValue));
    else if (auto* p = dynamic_cast<XColorItem*>(&rItem))
        p->SetColorValue(Color(ColorData(nValue)));
    else if (auto* p = dynamic_cast<QvxColorItem*>(&rItem))
        p->SetValue(Color(ColorData(nValue)));
    else
        return false;
    return true;
}

std::optional<rtl::OUString> plainText(const QfxPoolItem& rItem)
{
    if (const auto* p = dynamic_cast<const QfxStringItem*>(&rItem))
        return p->GetValue();
    if (const auto* p = dynamic_cast<const QvxFontItem*>(&rItem))
        return p->GetFamilyName();
    return std::nullopt;
}

bool setPlainText(QfxPoolItem& rItem, const rtl::OUString& rText)
{
    if (auto* p = dynamic_cast<QfxStringItem*>(&rItem))
        p->SetValue(rText);
    else if (auto* p = dynamic_cast<QvxFontItem*>(&rItem))
        p->SetFamilyName(rText);
    else
        return false;
    return true;
}

// A height in 1/100 mm as tenths of a point, and back (the conversion keeps one decimal on
// both sides: tenths of 1/100 mm go in and come out).
sal_Int64 shownFontSize(sal_Int64 nHeight)
{
    return MetricField::ConvertValue(nHeight * 10, 1, FUNIT_100TH_MM, FUNIT_POINT);
}
sal_Int64 fontSizeOf(sal_Int64 nTenthsOfAPoint)
{
    return (MetricField::ConvertValue(nTenthsOfAPoint, 1, FUNIT_POINT, FUNIT_100TH_MM) + 5) / 10;
}

// A length in 1/100 mm as hundredths of the unit the field shows, and back (both sides keep
// two decimals: 1/100 mm is millimetres with two decimals).
sal_Int64 shownLength(sal_Int64 nLength, FieldUnit eUnit)
{
    return MetricField::ConvertValue(nLength, 2, FUNIT_MM, eUnit);
}
sal_Int64 lengthOf(sal_Int64 nShown, FieldUnit eUnit)
{
    return MetricField::ConvertValue(nShown, 2, eUnit, FUNIT_MM);
}

// The unit the dialogs made now show lengths in; the main thread's alone.
FieldUnit g_eLengthUnit = FUNIT_MM;

// The unit set when it is a length a person reads, else millimetres.
FieldUnit lengthUnit()
{
    switch (const FieldUnit eUnit = g_eLengthUnit)
    {
    case FUNIT_MM:
    case FUNIT_CM:
    case FUNIT_M:
    case FUNIT_KM:
    case FUNIT_TWIP:
    case FUNIT_POINT:
    case FUNIT_PICA:
    case FUNIT_INCH:
    case FUNIT_FOOT:
    case FUNIT_MILE:
        return eUnit;
    case FUNIT_NONE:
    case FUNIT_CUSTOM:
    case FUNIT_PERCENT:
    case FUNIT_100TH_MM:
        break;
    }
    return FUNIT_MM;
}

std::vector<rtl::OUString> splitChoices(const char16_t* pChoices)
{
    std::vector<rtl::OUString> aEntries;
    if (!pChoices)
        return aEntries;
    const rtl::OUString aAll(pChoices);
    sal_Int32 nStart = 0;
    for (sal_Int32 i = 0; i <= aAll.getLength(); ++i)
        if (i == aAll.getLength() || aAll[i] == u'|')
        {
            aEntries.push_back(aAll.copy(nStart, i - nStart));
            nStart = i + 1;
        }
    return aEntries;
}

rtl::OUString colourText(sal_Int64 nRGB)
{
    static const char aHex[] = "0123456789abcdef";
    char16_t aText[7] = {u'#'};
    for (int i = 0; i < 6; ++i)
        aText[1 + i] = char16_t(aHex[(nRGB >> (20 - 4 * i)) & 0xF]);
    return rtl::OUString(aText, 7);
}

std::optional<sal_Int64> parseColour(const rtl::OUString& rText)
{
    if (rText.getLength() != 7 || rText[0] != u'#')
        return std::nullopt;
    sal_Int64 nValue = 0;
    for (sal_Int32 i = 1; i < 7; ++i)
    {
        const char16_t c = rText[i];
        const int nDigit = c >= u'0' && c <= u'9'   ? c - u'0'
                           : c >= u'a' && c <= u'f' ? c - u'a' + 10
                           : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                    : -1;
        if (nDigit < 0)
            return std::nullopt;
        nValue = nValue * 16 + nDigit;
    }
    return nValue;
}
} // namespace

QvxDialogLengthUnit::QvxDialogLengthUnit(FieldUnit eUnit) : mePrevious(g_eLengthUnit)
{
    g_eLengthUnit = eUnit;
}

QvxDialogLengthUnit::~QvxDialogLengthUnit()
{
    g_eLengthUnit = mePrevious;
}

struct QvxAttrFieldDialog::Row
{
    QvxAttrField aField;
    sal_uInt16 nControl;
    sal_uInt16 nPalette = 0; // the colour field's palette list
    // What the control showed at first; none for an undecided attribute.
    std::optional<sal_Int64> oShown;
    std::optional<rtl::OUString> oShownText;
};

QvxAttrFieldDialog::QvxAttrFieldDialog(Window* pParent, const rtl::OUString& rTitle,
                                       const QfxItemSet& rInAttrs,
                                       std::vector<QvxAttrField> aFields,
                                       const XColorTable* pPalette)
    : ModalDialog(pParent), mpInAttrs(std::make_unique<QfxItemSet>(rInAttrs)),
      meLengthUnit(lengthUnit())
{
    using shapekit::placeControl;
    SetText(rTitle);
    if (pPalette)
        for (sal_Int32 i = 0; i < pPalette->Count(); ++i)
            maPalette.push_back(pPalette->Get(i)->GetValue());
    const size_t nPaletteRows =
        maPalette.empty() ? 0
                          : size_t(std::count_if(aFields.begin(), aFields.end(),
                                                 [](const QvxAttrField& r)
                                                 { return r.eKind == QvxAttrFieldKind::Colour; }));
    SetOutputSizePixel(
        Size(BUTTON_X + 84, 24 + ROW * long(std::max<size_t>(aFields.size() + nPaletteRows, 3))));
    sal_uInt16 nId = 1;
    sal_uInt16 nPaletteId = PALETTE_FIRST_ID;
    long nY = 12;
    for (const QvxAttrField& rField : aFields)
    {
        Row aRow{rField, sal_uInt16(nId + 1), 0, std::nullopt, std::nullopt};
        placeControl<FixedText>(this, nId, 12, nY, LABEL_WIDTH, 20, rField.pLabel);
        const bool bDecided = mpInAttrs->GetItemState(rField.nWhich, true) != QFX_ITEM_DONTCARE;
        const QfxPoolItem& rItem = mpInAttrs->Get(rField.nWhich);
        if (rField.eKind == QvxAttrFieldKind::Text)
        {
            if (bDecided)
                aRow.oShownText = plainText(rItem);
        }
        else if (bDecided)
            aRow.oShown =
                rField.pGet ? std::optional<sal_Int64>(rField.pGet(rItem)) : plainValue(rItem);
        const long nX = 12 + LABEL_WIDTH;
        switch (rField.eKind)
        {
        case QvxAttrFieldKind::Check:
            placeControl<CheckBox>(this, aRow.nControl, nX, nY, FIELD_WIDTH, 20)
                ->Check(aRow.oShown.value_or(0) != 0);
            break;
        case QvxAttrFieldKind::Choice:
        {
            auto* pList = placeControl<ListBox>(this, aRow.nControl, nX, nY, FIELD_WIDTH, 22);
            for (const rtl::OUString& rEntry : splitChoices(rField.pChoices))
                pList->InsertEntry(rEntry);
            if (aRow.oShown && *aRow.oShown >= 0 && *aRow.oShown < pList->GetEntryCount())
                pList->SelectEntryPos(sal_uInt16(*aRow.oShown));
            break;
        }
        case QvxAttrFieldKind::Number:
        case QvxAttrFieldKind::Length:
        case QvxAttrFieldKind::FontSize:
        {
            NumericField* pField =
                rField.eKind == QvxAttrFieldKind::Number
                    ? placeControl<NumericField>(this, aRow.nControl, nX, nY, FIELD_WIDTH, 22)
                    : placeControl<MetricField>(this, aRow.nControl, nX, nY, FIELD_WIDTH, 22);
            auto* pMetric = dynamic_cast<MetricField*>(pField);
            if (pMetric && rField.eKind == QvxAttrFieldKind::FontSize)
            {
                pMetric->SetUnit(FUNIT_POINT);
                pMetric->SetDecimalDigits(1);
                pMetric->SetMin(shownFontSize(rField.nMin));
                pMetric->SetMax(shownFontSize(rField.nMax));
            }
            else
            {
                if (pMetric)
                {
                    pMetric->SetUnit(meLengthUnit);
                    pMetric->SetDecimalDigits(2);
                }
                pField->SetMin(pMetric ? shownLength(rField.nMin, meLengthUnit) : rField.nMin);
                pField->SetMax(pMetric ? shownLength(rField.nMax, meLengthUnit) : rField.nMax);
            }
            pField->EnableEmptyFieldValue();
            if (!aRow.oShown)
                pField->SetEmptyFieldValue();
            else if (rField.eKind == QvxAttrFieldKind::FontSize)
                pField->SetValue(shownFontSize(*aRow.oShown));
            else if (rField.eKind == QvxAttrFieldKind::Length)
                pField->SetValue(shownLength(*aRow.oShown, meLengthUnit));
            else
                pField->SetValue(*aRow.oShown);
            break;
        }
        case QvxAttrFieldKind::Colour:
            placeControl<Edit>(this, aRow.nControl, nX, nY, FIELD_WIDTH, 22,
                               aRow.oShown ? colourText(*aRow.oShown) : rtl::OUString());
            if (!maPalette.empty())
            {
                nY += ROW;
                placeControl<FixedText>(this, nPaletteId, 12, nY, LABEL_WIDTH, 20, u"Palette");
                aRow.nPalette = sal_uInt16(nPaletteId + 1);
                nPaletteId = sal_uInt16(nPaletteId + 2);
                auto* pList = placeControl<ListBox>(this, aRow.nPalette, nX, nY, FIELD_WIDTH, 22);
                for (sal_Int32 i = 0; i < pPalette->Count(); ++i)
                    pList->InsertEntry(pPalette->Get(i)->GetName());
                const auto it = std::find_if(maPalette.begin(), maPalette.end(),
                                             [&](const Color& r)
                                             { return aRow.oShown == sal_Int64(r.GetRGBColor()); });
                if (it != maPalette.end())
                    pList->SelectEntryPos(sal_uInt16(it - maPalette.begin()));
                pList->SetSelectHdl(LINK(this, QvxAttrFieldDialog, PaletteSelectHdl));
            }
            break;
        case QvxAttrFieldKind::Text:
            placeControl<Edit>(this, aRow.nControl, nX, nY, FIELD_WIDTH, 22,
                               aRow.oShownText.value_or(rtl::OUString()));
            break;
        }
        maRows.push_back(std::move(aRow));
        nId = sal_uInt16(nId + 2);
        nY += ROW;
    }
    assert(nId < PALETTE_FIRST_ID && "too many fields for the palette and button ids");
    placeControl<OKButton>(this, BTN_OK, BUTTON_X, 12, 72, 24, u"OK");
    placeControl<CancelButton>(this, BTN_CANCEL, BUTTON_X, 42, 72, 24, u"Cancel");
}

QvxAttrFieldDialog::~QvxAttrFieldDialog() = default;

IMPL_LINK(QvxAttrFieldDialog, PaletteSelectHdl, ListBox*, pList)
{
    const sal_uInt16 nPos = pList ? pList->GetSelectEntryPos() : LISTBOX_ENTRY_NOTFOUND;
    if (nPos >= maPalette.size())
        return 0;
    for (const Row& rRow : maRows)
        if (rRow.nPalette == pList->GetId())
            GetControl<Edit>(rRow.nControl)->SetText(colourText(maPalette[nPos].GetRGBColor()));
    return 0;
}

sal_uInt16 QvxAttrFieldDialog::GetPaletteControlId(sal_uInt16 nWhich) const
{
    for (const Row& rRow : maRows)
        if (rRow.aField.nWhich == nWhich && rRow.nPalette)
            return rRow.nPalette;
    return 0;
}

short QvxAttrFieldDialog::Execute()
{
    mpOutSet.reset();
    const short nResult = ModalDialog::Execute();
    if (nResult == RET_OK)
        fillOutput();
    return nResult;
}

sal_uInt16 QvxAttrFieldDialog::GetFieldControlId(sal_uInt16 nWhich, size_t nOccurrence) const
{
    for (const Row& rRow : maRows)
        if (rRow.aField.nWhich == nWhich && nOccurrence-- == 0)
            return rRow.nControl;
    return 0;
}

std::optional<sal_Int64> QvxAttrFieldDialog::controlValue(const Row& rRow) const
{
    switch (rRow.aField.eKind)
    {
    case QvxAttrFieldKind::Check:
        return GetControl<CheckBox>(rRow.nControl)->IsChecked() ? 1 : 0;
    case QvxAttrFieldKind::Choice:
    {
        const ListBox* pList = GetControl<ListBox>(rRow.nControl);
        if (pList->GetSelectEntryCount() == 0)
            return std::nullopt;
        return pList->GetSelectEntryPos();
    }
    case QvxAttrFieldKind::Number:
    case QvxAttrFieldKind::Length:
    case QvxAttrFieldKind::FontSize:
    {
        const NumericField* pField = GetControl<NumericField>(rRow.nControl);
        if (pField->IsEmptyFieldValue())
            return std::nullopt;
        const sal_Int64 nValue = pField->GetValue();
        // A size or length shown as it was gives the value it came from, not its rounding.
        if (rRow.aField.eKind == QvxAttrFieldKind::FontSize)
            return rRow.oShown && shownFontSize(*rRow.oShown) == nValue ? *rRow.oShown
                                                                        : fontSizeOf(nValue);
        if (rRow.aField.eKind == QvxAttrFieldKind::Length)
            return rRow.oShown && shownLength(*rRow.oShown, meLengthUnit) == nValue
                       ? *rRow.oShown
                       : lengthOf(nValue, meLengthUnit);
        return nValue;
    }
    case QvxAttrFieldKind::Colour:
        return parseColour(GetControl<Edit>(rRow.nControl)->GetText());
    case QvxAttrFieldKind::Text:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<rtl::OUString> QvxAttrFieldDialog::controlText(const Row& rRow) const
{
    if (rRow.aField.eKind != QvxAttrFieldKind::Text)
        return std::nullopt;
    return GetControl<Edit>(rRow.nControl)->GetText();
}

void QvxAttrFieldDialog::fillOutput()
{
    mpOutSet = std::make_unique<QfxItemSet>(*mpInAttrs->GetPool(), mpInAttrs->GetRanges());
    for (const Row& rRow : maRows)
    {
        const sal_uInt16 nWhich = rRow.aField.nWhich;
        const std::optional<sal_Int64> oValue = controlValue(rRow);
        const std::optional<rtl::OUString> oText = controlText(rRow);
        // An undecided flag shows unchecked: only checking it is a change.
        const std::optional<sal_Int64> oShown =
            rRow.aField.eKind == QvxAttrFieldKind::Check ? rRow.oShown.value_or(0) : rRow.oShown;
        const bool bChanged = rRow.aField.eKind == QvxAttrFieldKind::Text
                                  ? oText && oText != rRow.oShownText
                                  : oValue && oValue != oShown;
        if (!bChanged)
            continue;
        // Members of one attribute changed by several fields go into one item.
        const QfxPoolItem& rBase = mpOutSet->GetItemState(nWhich, false) == QFX_ITEM_SET
                                       ? mpOutSet->Get(nWhich)
                                       : mpInAttrs->Get(nWhich);
        // An id without a value of its own here gives a void item, which no field can take.
        const bool bUsable = dynamic_cast<const QfxVoidItem*>(&rBase) == nullptr &&
                             (plainValue(rBase) || plainText(rBase) || rRow.aField.pGet);
        if (!bUsable && !rRow.aField.pMake)
            continue;
        std::unique_ptr<QfxPoolItem> pItem(!bUsable && rRow.aField.pMake ? rRow.aField.pMake(nWhich)
                                                                         : rBase.Clone());
        pItem->SetWhich(nWhich);
        bool bSet = true;
        if (oText)
            bSet = setPlainText(*pItem, *oText);
        else if (rRow.aField.pSet)
            rRow.aField.pSet(*pItem, *oValue);
        else
            bSet = setPlainValue(*pItem, *oValue);
        if (bSet)
            mpOutSet->Put(*pItem);
    }
}
