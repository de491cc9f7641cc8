// The page setup and background dialogs: the format and fill fields built from the page's
// attributes and read back into a set.

#include <dialogs/pagedlg.hxx>

#include <dialogs/qdattr.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/dlgcontrols.hxx>
#include <shapekit/pageitem.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>

namespace qd
{
namespace
{
// Shows a page's format, its background fill or both, as the two constructor flags ask, and writes
// the result back as items. The input set is copied at construction and stays the reference:
// GetAttr compares the controls with it, item by item for the format and by list position for the
// fill. Controls of a part that was not asked for do not exist, so the same flags also decide what
// GetAttr reads.
constexpr sal_uInt16 SID_ATTR_LRSPACE = 10048;
constexpr sal_uInt16 SID_ATTR_ULSPACE = 10049;
constexpr sal_uInt16 SID_ATTR_PAGE_EXT1 = 10056;
constexpr sal_uInt16 SID_ATTR_PAGE_EXT2 = 10057;
constexpr long PAGE_ROW = 30;
constexpr long PAGE_LABEL_WIDTH = 120;
// In 1/100 mm, so 3000 mm.
constexpr sal_Int64 MAX_PAGE_LENGTH = 300000;
// Stands for "no list entry matches the page's fill" in mnInitialFill.
constexpr sal_uInt16 NO_ENTRY = 0xFFFF;

template <class T> const T* own(const QfxItemSet& rSet, sal_uInt16 nWhich)
{
    // Gives null both when the item is not set and when it is of another type than T, so callers
    // have one case to test.
    const QfxPoolItem* pItem = nullptr;
    if (rSet.GetItemState(nWhich, false, &pItem) != QFX_ITEM_SET)
        return nullptr;
    return dynamic_cast<const T*>(pItem);
}

// Lengths show in millimetres with two decimals, so a field's value is in 1/100 mm.
MetricField* placeLength(::Window* pParent, sal_uInt16 nLabel, long nRow, const char16_t* pLabel,
                         long nValue)
{
    shapekit::placeControl<FixedText>(pParent, nLabel, 12, 12 + PAGE_ROW * nRow, PAGE_LABEL_WIDTH,
                                      20, pLabel);
    // The field's id is the label's plus one: FT_WIDTH is 1 and MTR_WIDTH 2. The enum must keep
    // each label directly before its field.
    auto* pField = shapekit::placeControl<MetricField>(
        pParent, sal_uInt16(nLabel + 1), 12 + PAGE_LABEL_WIDTH, 12 + PAGE_ROW * nRow, 100, 22);
    pField->SetUnit(FUNIT_MM);
    pField->SetDecimalDigits(2);
    pField->SetMin(0);
    pField->SetMax(MAX_PAGE_LENGTH);
    // A value of 21000 shows as 210.00 mm.
    pField->SetValue(nValue);
    return pField;
}
} // namespace

QdPageDlg::QdPageDlg(Window* pParent, const QfxItemSet& rInAttrs, const XColorTable* pColorTable,
                     bool bFormatPage, bool bAreaPage)
    : ModalDialog(pParent), mpInAttrs(std::make_unique<QfxItemSet>(rInAttrs)),
      mbFormatPage(bFormatPage), mbAreaPage(bAreaPage), mnInitialFill(NO_ENTRY)
{
    // Without a table maColors stays empty and the fill list offers only "None".
    if (pColorTable)
        maColors = *pColorTable;
    SetText(rtl::OUString(bFormatPage ? u"Page Setup" : u"Page Background"));
    SetOutputSizePixel(Size(380, 12 + PAGE_ROW * 11));
    if (bFormatPage)
    {
        // Items the set does not have show as 0 in the length fields and as unticked boxes.
        const auto* pSize = own<QvxSizeItem>(rInAttrs, SID_ATTR_PAGE_SIZE);
        const auto* pLR = own<QvxLRSpaceItem>(rInAttrs, SID_ATTR_LRSPACE);
        const auto* pUL = own<QvxULSpaceItem>(rInAttrs, SID_ATTR_ULSPACE);
        const auto* pPage = own<QvxPageItem>(rInAttrs, SID_ATTR_PAGE);
        placeLength(this, FT_WIDTH, 0, u"~Width", pSize ? pSize->GetSize().Width() : 0);
        placeLength(this, FT_HEIGHT, 1, u"~Height", pSize ? pSize->GetSize().Height() : 0);
        placeLength(this, FT_LEFT, 2, u"~Left", pLR ? pLR->GetLeft() : 0);
        placeLength(this, FT_RIGHT, 3, u"~Right", pLR ? pLR->GetRight() : 0);
        placeLength(this, FT_UPPER, 4, u"~Top", pUL ? pUL->GetUpper() : 0);
        placeLength(this, FT_LOWER, 5, u"~Bottom", pUL ? pUL->GetLower() : 0);
        shapekit::placeControl<CheckBox>(this, CBX_LANDSCAPE, 12, 12 + PAGE_ROW * 6, 200, 20,
                                         u"L~andscape")
            ->Check(pPage && pPage->IsLandscape());
        shapekit::placeControl<CheckBox>(this, CBX_SCALE_OBJECTS, 12, 12 + PAGE_ROW * 7, 200, 20,
                                         u"~Fit object to paper format")
            ->Check(ItemValueOr<QfxBoolItem>(rInAttrs, SID_ATTR_PAGE_EXT1, false));
        shapekit::placeControl<CheckBox>(this, CBX_FULL_SIZE, 12, 12 + PAGE_ROW * 8, 200, 20,
                                         u"Background ~covers the whole page")
            ->Check(ItemValueOr<QfxBoolItem>(rInAttrs, SID_ATTR_PAGE_EXT2, false));
    }
    if (bAreaPage)
    {
        shapekit::placeControl<FixedText>(this, FT_FILL, 12, 12 + PAGE_ROW * 9, PAGE_LABEL_WIDTH,
                                          20, u"Back~ground");
        auto* pList = shapekit::placeControl<ListBox>(this, LB_FILL, 12 + PAGE_LABEL_WIDTH,
                                                      12 + PAGE_ROW * 9, 140, 60);
        pList->InsertEntry(rtl::OUString(u"None"));
        const auto* pStyle = own<XFillStyleItem>(rInAttrs, XATTR_FILLSTYLE);
        const auto* pColor = own<XFillColorItem>(rInAttrs, XATTR_FILLCOLOR);
        if (pStyle && pStyle->GetValue() == XFILL_NONE)
            mnInitialFill = FILL_NONE_POS;
        // "None" takes position 0, so colour i is at position i + 1: the third colour, i = 2, is
        // entry 3. The test for NO_ENTRY lets the first match win when two colours have the same
        // value.
        for (sal_Int32 i = 0; i < maColors.Count(); ++i)
        {
            pList->InsertEntry(maColors.Get(i)->GetName());
            if (mnInitialFill == NO_ENTRY && pStyle && pStyle->GetValue() == XFILL_SOLID &&
                pColor && pColor->GetColorValue() == maColors.Get(i)->GetValue())
                mnInitialFill = sal_uInt16(i + 1);
        }
        // A fill that is neither none nor a solid colour of the table leaves the list without a
        // selection, so putFill writes nothing until the user picks an entry.
        if (mnInitialFill != NO_ENTRY)
            pList->SelectEntryPos(mnInitialFill);
    }
    shapekit::placeControl<OKButton>(this, BTN_OK, 296, 12, 72, 24, u"OK");
    shapekit::placeControl<CancelButton>(this, BTN_CANCEL, 296, 42, 72, 24, u"Cancel");
}

QdPageDlg::~QdPageDlg() = default;

void QdPageDlg::GetAttr(QfxItemSet& rOutAttrs) const
{
    // Items are only added to rOutAttrs; what it already holds for unchanged attributes stays.
    if (mbFormatPage)
        putFormat(rOutAttrs);
    if (mbAreaPage)
        putFill(rOutAttrs);
}

void QdPageDlg::putFormat(QfxItemSet& rOutAttrs) const
{
    const auto length = [this](sal_uInt16 nId)
    { return long(GetControl<MetricField>(nId)->GetValue()); };
    // Puts an item when it differs from the input's, and also when the input had none set to
    // compare with.
    const auto putIfChanged = [&](const QfxPoolItem& rItem)
    {
        const QfxPoolItem* pOld = nullptr;
        if (mpInAttrs->GetItemState(rItem.Which(), false, &pOld) != QFX_ITEM_SET ||
            !(*pOld == rItem))
            rOutAttrs.Put(rItem);
    };
    putIfChanged(QvxSizeItem(SID_ATTR_PAGE_SIZE, Size(length(MTR_WIDTH), length(MTR_HEIGHT))));
    putIfChanged(QvxLRSpaceItem(length(MTR_LEFT), length(MTR_RIGHT), 0, 0, SID_ATTR_LRSPACE));
    putIfChanged(QvxULSpaceItem(sal_uInt16(length(MTR_UPPER)), sal_uInt16(length(MTR_LOWER)),
                                SID_ATTR_ULSPACE));
    // A copy of the input's item is changed, so whatever else it holds is kept. If the input had
    // no page item there is nothing to copy and the landscape box has no effect.
    if (const auto* pPage = own<QvxPageItem>(*mpInAttrs, SID_ATTR_PAGE))
    {
        QvxPageItem aPage(*pPage);
        aPage.SetLandscape(GetControl<CheckBox>(CBX_LANDSCAPE)->IsChecked());
        putIfChanged(aPage);
    }
    putIfChanged(
        QfxBoolItem(SID_ATTR_PAGE_EXT1, GetControl<CheckBox>(CBX_SCALE_OBJECTS)->IsChecked()));
    putIfChanged(QfxBoolItem(SID_ATTR_PAGE_EXT2, GetControl<CheckBox>(CBX_FULL_SIZE)->IsChecked()));
}

void QdPageDlg::putFill(QfxItemSet& rOutAttrs) const
{
    const ListBox* pList = GetControl<ListBox>(LB_FILL);
    // No selection or the same entry as at the start means no change. If no entry matched at the
    // start, mnInitialFill is NO_ENTRY and any choice counts as new.
    if (pList->GetSelectEntryCount() == 0 || pList->GetSelectEntryPos() == mnInitialFill)
        return;
    const sal_uInt16 nPos = pList->GetSelectEntryPos();
    if (nPos == FILL_NONE_POS)
    {
        rOutAttrs.Put(XFillStyleItem(XFILL_NONE));
        return;
    }
    // Undoes the shift made for "None": position 3 is colour 2. Without an entry there nothing is
    // put.
    if (const XColorEntry* pEntry = maColors.Get(nPos - 1))
    {
        // Style and colour go together: a page that had no fill would not show the new colour
        // without the solid style.
        rOutAttrs.Put(XFillStyleItem(XFILL_SOLID));
        rOutAttrs.Put(XFillColorItem(pEntry->GetName(), pEntry->GetValue()));
    }
}
} // namespace qd
