// The duplicate dialog: its fields laid out and the copies' count, offsets, angle, growth and
// colours read back as attributes.

#include <dialogs/copydlg.hxx>

#include <dialogs/qdattr.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/baseitems.hxx>
#include <shapekit/dlgcontrols.hxx>

#include <optional>
#include <type_traits>

namespace qd
{
namespace
{
// Pixels: row n starts at 12 + 30 * n, so the sixth number field, row 5, is at 162 and the colour
// lists start at 192.
constexpr long ROW = 30;
constexpr long LABEL_WIDTH = 140;
constexpr long COLOUR_LIST_HEIGHT = 60;
// Lengths are shown in millimetres with two decimals, so a field's value is in 1/100 mm.
constexpr sal_Int64 MAX_LENGTH = 100000;

// Places a label and its field as a pair. The field's id is nLabel + 1, so each FT_ value in the
// enum must stay directly before its field's id, as FT_COPIES = 1 and NUM_COPIES = 2.
template <class Field>
Field* placeNumber(Window* pParent, sal_uInt16 nLabel, long nRow, const char16_t* pLabel,
                   sal_Int64 nMin, sal_Int64 nMax, sal_Int64 nValue)
{
    shapekit::placeControl<FixedText>(pParent, nLabel, 12, 12 + ROW * nRow, LABEL_WIDTH, 20,
                                      pLabel);
    auto* pField = shapekit::placeControl<Field>(pParent, sal_uInt16(nLabel + 1), 12 + LABEL_WIDTH,
                                                 12 + ROW * nRow, 100, 22);
    // Decided at compile time, so the unit calls are not compiled for a plain NumericField. With
    // two decimals a value of 1250 shows as 12.50 mm.
    if constexpr (std::is_same_v<Field, MetricField>)
    {
        pField->SetUnit(FUNIT_MM);
        pField->SetDecimalDigits(2);
    }
    pField->SetMin(nMin);
    pField->SetMax(nMax);
    pField->SetValue(nValue);
    return pField;
}
} // namespace

CopyDlg::CopyDlg(Window* pParent, const QfxItemSet& rInAttrs, const XColorTable* pColorTable)
    : ModalDialog(pParent)
{
    // A null table leaves maColors empty: both lists stay empty and GetAttr then puts no colour.
    if (pColorTable)
        maColors = *pColorTable;
    SetText(rtl::OUString(u"Duplicate"));
    SetOutputSizePixel(Size(380, 12 + ROW * 6 + 2 * COLOUR_LIST_HEIGHT + 20));
    // An item the set does not have counts as 0, meaning no shift, turn or growth. The copy count
    // has its own default of 1, the field's minimum.
    const auto value = [&rInAttrs](sal_uInt16 nWhich)
    { return ItemValueOr<QfxInt32Item>(rInAttrs, nWhich, 0); };
    placeNumber<NumericField>(this, FT_COPIES, 0, u"Number of ~copies", 1, 100,
                              ItemValueOr<QfxUInt16Item>(rInAttrs, ATTR_COPY_NUMBER, 1));
    // The limit of 100000 is 1000.00 mm in either direction; negative values are allowed.
    placeNumber<MetricField>(this, FT_MOVE_X, 1, u"~X axis", -MAX_LENGTH, MAX_LENGTH,
                             value(ATTR_COPY_MOVE_X));
    placeNumber<MetricField>(this, FT_MOVE_Y, 2, u"~Y axis", -MAX_LENGTH, MAX_LENGTH,
                             value(ATTR_COPY_MOVE_Y));
    placeNumber<NumericField>(this, FT_ANGLE, 3, u"~Angle", -359, 359, value(ATTR_COPY_ANGLE));
    placeNumber<MetricField>(this, FT_WIDTH, 4, u"~Width", -MAX_LENGTH, MAX_LENGTH,
                             value(ATTR_COPY_WIDTH));
    placeNumber<MetricField>(this, FT_HEIGHT, 5, u"~Height", -MAX_LENGTH, MAX_LENGTH,
                             value(ATTR_COPY_HEIGHT));

    const std::optional<Color> aStart = ItemColour(rInAttrs, ATTR_COPY_START_COLOR);
    const std::optional<Color> aEnd = ItemColour(rInAttrs, ATTR_COPY_END_COLOR);
    const auto colourList = [this](sal_uInt16 nLabel, long nY, const char16_t* pLabel,
                                   const std::optional<Color>& rChosen)
    {
        shapekit::placeControl<FixedText>(this, nLabel, 12, nY, LABEL_WIDTH, 20, pLabel);
        auto* pList = shapekit::placeControl<ListBox>(
            this, sal_uInt16(nLabel + 1), 12 + LABEL_WIDTH, nY, 100, COLOUR_LIST_HEIGHT);
        // Entries are inserted in table order because GetAttr uses the selected position as an
        // index into maColors. Sorting or filtering the list would break that.
        for (sal_Int32 i = 0; i < maColors.Count(); ++i)
        {
            pList->InsertEntry(maColors.Get(i)->GetName());
            // Matching is by colour value, not name. When two entries have the same value, the
            // count check keeps the first one selected; a colour not in the table selects nothing.
            if (rChosen && maColors.Get(i)->GetValue() == *rChosen &&
                pList->GetSelectEntryCount() == 0)
                pList->SelectEntryPos(sal_uInt16(i));
        }
    };
    colourList(FT_START_COLOR, 12 + ROW * 6, u"~Start", aStart);
    // The set's own end colour is preferred, and the start colour stands in when it has none. The
    // list sits 68 pixels below the first: its height of 60 plus a gap of 8.
    colourList(FT_END_COLOR, 12 + ROW * 6 + COLOUR_LIST_HEIGHT + 8, u"~End", aEnd ? aEnd : aStart);
    shapekit::placeControl<OKButton>(this, BTN_OK, 296, 12, 72, 24, u"OK");
    shapekit::placeControl<CancelButton>(this, BTN_CANCEL, 296, 42, 72, 24, u"Cancel");
}

void CopyDlg::GetAttr(QfxItemSet& rOutAttrs) const
{
    // The narrowing casts lose nothing within the fields' limits: lengths reach 100000 at most and
    // the copy count 100.
    const auto number = [this](sal_uInt16 nId)
    { return sal_Int32(GetControl<NumericField>(nId)->GetValue()); };
    rOutAttrs.Put(QfxUInt16Item(ATTR_COPY_NUMBER, sal_uInt16(number(NUM_COPIES))));
    rOutAttrs.Put(QfxInt32Item(ATTR_COPY_MOVE_X, number(MTR_MOVE_X)));
    rOutAttrs.Put(QfxInt32Item(ATTR_COPY_MOVE_Y, number(MTR_MOVE_Y)));
    rOutAttrs.Put(QfxInt32Item(ATTR_COPY_ANGLE, number(NUM_ANGLE)));
    rOutAttrs.Put(QfxInt32Item(ATTR_COPY_WIDTH, number(MTR_WIDTH)));
    rOutAttrs.Put(QfxInt32Item(ATTR_COPY_HEIGHT, number(MTR_HEIGHT)));
    const auto putColour = [&](sal_uInt16 nList, sal_uInt16 nWhich)
    {
        const ListBox* pList = GetControl<ListBox>(nList);
        // Without a selection no item is put, so a colour already in rOutAttrs stays as it was.
        if (pList->GetSelectEntryCount() == 0)
            return;
        if (const XColorEntry* pEntry = maColors.Get(pList->GetSelectEntryPos()))
            rOutAttrs.Put(XColorItem(nWhich, pEntry->GetName(), pEntry->GetValue()));
    };
    putColour(LB_START_COLOR, ATTR_COPY_START_COLOR);
    putColour(LB_END_COLOR, ATTR_COPY_END_COLOR);
}
} // namespace qd
