// A dialog over an item set built from a table of fields: each field shows one attribute of the
// set in a control of its kind, and OK gives back the attributes whose controls were changed.
// The drawing layer's attribute dialogs (line, area, text frame, dimension line) and the
// modules' attribute dialogs are tables of this one dialog.

#pragma once

#include <shapekit/xtable.hxx>

#include <basetools/link.hxx>
#include <guikit/dialog.hxx>
#include <guikit/field.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <optional>
#include <vector>

class ListBox;
class QfxItemPool;
class QfxItemSet;
class QfxPoolItem;

enum class QvxAttrFieldKind
{
    Check,    // a flag
    Choice,   // one of the listed entries; the value is the entry's position unless mapped
    Number,   // a whole number
    Length,   // 1/100 mm, shown with two decimals in QvxDialogLengthUnit's unit (else mm)
    FontSize, // 1/100 mm, shown in points with one decimal, as people read font sizes
    Colour,   // RGB, typed as "#rrggbb"
    Text      // a string (a font item's family name)
};

// One row of a dialog. The value of an item is read and written by pGet and pSet, or, without
// them, as the plain value of the item's class (flag, enumeration, integer, font height, colour,
// string or font name).
struct QvxAttrField
{
    sal_uInt16 nWhich;
    const char16_t* pLabel;
    QvxAttrFieldKind eKind;
    const char16_t* pChoices = nullptr; // Choice: the entries, separated by '|'
    sal_Int64 nMin = 0;
    sal_Int64 nMax = 100000;
    sal_Int64 (*pGet)(const QfxPoolItem&) = nullptr;
    void (*pSet)(QfxPoolItem&, sal_Int64) = nullptr;
    // The item to give back when the set holds none that can take the value (an attribute
    // without a pool default left undecided); null: the set's own or the pool's.
    QfxPoolItem* (*pMake)(sal_uInt16 nWhich) = nullptr;
};

// While it lives, the field dialogs made show and take lengths in the unit (a length unit a
// person reads; millimetres for another); without one they show millimetres.
class QvxDialogLengthUnit
{
public:
    explicit QvxDialogLengthUnit(FieldUnit eUnit);
    ~QvxDialogLengthUnit();
    QvxDialogLengthUnit(const QvxDialogLengthUnit&) = delete;
    QvxDialogLengthUnit& operator=(const QvxDialogLengthUnit&) = delete;

private:
    FieldUnit mePrevious;
};

class QvxAttrFieldDialog : public ModalDialog
{
public:
    enum : sal_uInt16
    {
        BTN_OK = 900,
        BTN_CANCEL = 901
    };

    // The fields show the set's values: its own, its parents' or the pool's default. A field of
    // an attribute the set holds as undecided (several objects that differ) starts empty and
    // gives nothing back unless something is entered.
    // With a palette each colour field has a list of its colours below it: a colour chosen
    // there goes into the field.
    QvxAttrFieldDialog(Window* pParent, const rtl::OUString& rTitle, const QfxItemSet& rInAttrs,
                       std::vector<QvxAttrField> aFields, const XColorTable* pPalette = nullptr);
    ~QvxAttrFieldDialog() override;

    short Execute() override;
    // After OK: the changed attributes, over the input set's pool and ranges; null otherwise.
    const QfxItemSet* GetOutputItemSet() const { return mpOutSet.get(); }
    // The control of the n-th field of the attribute (fields of one attribute's members share
    // its id); 0 for none.
    sal_uInt16 GetFieldControlId(sal_uInt16 nWhich, size_t nOccurrence = 0) const;
    // The palette list of the attribute's colour field; 0 for none.
    sal_uInt16 GetPaletteControlId(sal_uInt16 nWhich) const;

private:
    struct Row;
    DECL_LINK(PaletteSelectHdl, ListBox*);
    std::optional<sal_Int64> controlValue(const Row& rRow) const;
    std::optional<rtl::OUString> controlText(const Row& rRow) const;
    void fillOutput();

    std::unique_ptr<QfxItemSet> mpInAttrs;
    std::vector<Row> maRows;
    std::vector<Color> maPalette;
    std::unique_ptr<QfxItemSet> mpOutSet;
    FieldUnit meLengthUnit;
};
