// The property types and labels of effect presets, and the sub-controls for the presets'
// variants and for colours.

#include <animpane/propertycontrols.hxx>

#include <animpane/propertymenuboxes.hxx>

#include <animations/customanimationpreset.hxx>
#include <modulebase/qdresid.hxx>

#include <guikit/lstbox.hxx>
#include <uitools/ctrltool.hxx>

#include <cstdio>

namespace qd
{
namespace orv = com::tav::quor::orv;
using rtl::OUString;

namespace
{
// A row pairs a property name with its type. GetPropertyType compares the names with case and
// whole length, so "color1" or "Color" does not match the row "Color1".
struct PropertyName
{
    const char16_t* pName;
    sal_Int32 nType;
};
// In the order of comparison.
constexpr PropertyName PROPERTY_NAMES[] = {
    {u"Direction", nPropertyTypeDirection},
    {u"Spokes", nPropertyTypeSpokes},
    {u"Zoom", nPropertyTypeZoom},
    {u"Accelerate", nPropertyTypeAccelerate},
    {u"Decelerate", nPropertyTypeDecelerate},
    {u"Color1", nPropertyTypeFirstColor},
    {u"Color2", nPropertyTypeSecondColor},
    {u"FillColor", nPropertyTypeFillColor},
    {u"ColorStyle", nPropertyTypeColorStyle},
    {u"AutoReverse", nPropertyTypeAutoReverse},
    {u"FontStyle", nPropertyTypeFont},
    {u"CharColor", nPropertyTypeCharColor},
    {u"CharHeight", nPropertyTypeCharHeight},
    {u"CharDecoration", nPropertyTypeCharDecoration},
    {u"LineColor", nPropertyTypeLineColor},
    {u"Rotate", nPropertyTypeRotate},
    {u"Transparency", nPropertyTypeTransparency},
    {u"Color", nPropertyTypeColor},
    {u"Scale", nPropertyTypeScale},
};

// Pairs a type with the resource id of its label. The ids do not follow the numbers of the types,
// so a label has to be looked up here and cannot be computed from the type.
struct PropertyLabel
{
    sal_Int32 nType;
    sal_uInt16 nStringId;
};
// Accelerate, Decelerate, AutoReverse and nPropertyTypeFontStyle have no row, and so they get an
// empty label.
constexpr PropertyLabel PROPERTY_LABELS[] = {
    {nPropertyTypeDirection, 20878},
    {nPropertyTypeSpokes, 20880},
    {nPropertyTypeZoom, 20879},
    {nPropertyTypeFirstColor, 20881},
    {nPropertyTypeSecondColor, 20882},
    {nPropertyTypeFillColor, 20883},
    {nPropertyTypeColorStyle, 20884},
    {nPropertyTypeFont, 20885},
    {nPropertyTypeCharColor, 20886},
    {nPropertyTypeSelectedText, 20887},
    {nPropertyTypeCharDecoration, 20888},
    {nPropertyTypeLineColor, 20889},
    {nPropertyTypeCharHeight, 20890},
    {nPropertyTypeRotate, 20891},
    {nPropertyTypeColor, 20892},
    // the transparency has no label of its own: the rotation's
    {nPropertyTypeTransparency, 20891},
    {nPropertyTypeScale, 20895},
};

// The colours the colour box offers, with their names (one resource string, ";" between them).
constexpr sal_uInt16 STR_COLOR_NAMES = 20950;
// The nth colour takes the nth name of STR_COLOR_NAMES, so the two must be reordered or extended
// together.
constexpr sal_Int32 COLORS[] = {0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0xFF0000, 0x800000,
                                0xFFFF00, 0x808000, 0x00FF00, 0x008000, 0x00FFFF, 0x008080,
                                0x0000FF, 0x000080, 0xFF00FF, 0x800080};
// No sorting is asked for: the list boxes below rely on an entry's position being its index in a
// vector kept beside the list.
constexpr WinBits PROPERTY_BOX_STYLE = WB_BORDER | WB_TABSTOP | WB_DROPDOWN;
constexpr sal_uInt16 DROPDOWN_LINES = 10;

// Cuts the name at nIndex out of the ";" separated string. With "A;B;C" and index 1, the loop
// moves nStart from 0 to 2, the next ";" is at 3, and copy(2, 1) gives "B". Index 3 runs out of
// separators and gives an empty name.
OUString colorName(size_t nIndex)
{
    const OUString aNames = QdResId(STR_COLOR_NAMES).toString();
    sal_Int32 nStart = 0;
    for (size_t n = 0; n < nIndex && nStart >= 0; ++n)
    {
        nStart = aNames.indexOf(';', nStart);
        if (nStart >= 0)
            ++nStart;
    }
    if (nStart < 0)
        return OUString();
    // The last name has no ";" after it and runs to the end of the string.
    const sal_Int32 nEnd = aNames.indexOf(';', nStart);
    return aNames.copy(nStart, (nEnd < 0 ? aNames.getLength() : nEnd) - nStart);
}

// The handler is tied to the user's selection in the list; the boxes select entries themselves in
// SetValue to show a value.
std::unique_ptr<ListBox> makeBox(::Window* pParent, const Link& rModifyHdl)
{
    auto pBox = std::make_unique<ListBox>(pParent, PROPERTY_BOX_STYLE);
    pBox->SetDropDownLineCount(DROPDOWN_LINES);
    pBox->SetSelectHdl(rModifyHdl);
    pBox->Show();
    return pBox;
}
} // namespace

sal_Int32 GetPropertyType(const OUString& rProperty)
{
    for (const PropertyName& r : PROPERTY_NAMES)
        if (rProperty == r.pName)
            return r.nType;
    return nPropertyTypeNone;
}

OUString GetPropertyLabel(sal_Int32 nType)
{
    for (const PropertyLabel& r : PROPERTY_LABELS)
        if (r.nType == nType)
            return QdResId(r.nStringId).toString();
    // An empty label is a normal result, not an error.
    return OUString();
}

std::vector<NamedColor> GetColorTable(const XColorTable* pPalette)
{
    std::vector<NamedColor> aTable;
    // A null palette ends the loop at once, so it is treated like a palette without colours and
    // the fixed table follows.
    for (sal_Int32 n = 0; pPalette && n < pPalette->Count(); ++n)
        aTable.push_back(NamedColor{sal_Int32(pPalette->Get(n)->GetValue().GetRGBColor()),
                                    pPalette->Get(n)->GetName()});
    if (!aTable.empty())
        return aTable;
    for (size_t n = 0; n < std::size(COLORS); ++n)
        aTable.push_back(NamedColor{COLORS[n], colorName(n)});
    return aTable;
}

PropertySubControl::~PropertySubControl() = default;

// Picks the class by type. Only the preset box uses rPresetId and only the colour box uses
// pPalette. A new type needs a case here, besides its rows in the name and label tables.
std::unique_ptr<PropertySubControl> PropertySubControl::Create(sal_Int32 nType, ::Window* pParent,
                                                               const orv::Any& rValue,
                                                               const OUString& rPresetId,
                                                               const Link& rModifyHdl,
                                                               const XColorTable* pPalette)
{
    switch (nType)
    {
    case nPropertyTypeDirection:
    case nPropertyTypeSpokes:
    case nPropertyTypeZoom:
        return std::make_unique<PresetPropertyBox>(nType, pParent, rValue, rPresetId, rModifyHdl);
    case nPropertyTypeFirstColor:
    case nPropertyTypeFillColor:
    case nPropertyTypeCharColor:
    case nPropertyTypeLineColor:
    case nPropertyTypeColor:
        return std::make_unique<ColorPropertyBox>(nType, pParent, rValue, rModifyHdl, pPalette);
    case nPropertyTypeFont:
        return std::make_unique<FontPropertyBox>(nType, pParent, rValue, rModifyHdl);
    case nPropertyTypeCharHeight:
        return std::make_unique<CharHeightPropertyBox>(nType, pParent, rValue, rModifyHdl);
    case nPropertyTypeRotate:
        return std::make_unique<RotationPropertyBox>(nType, pParent, rValue, rModifyHdl);
    case nPropertyTypeTransparency:
        return std::make_unique<TransparencyPropertyBox>(nType, pParent, rValue, rModifyHdl);
    case nPropertyTypeScale:
        return std::make_unique<ScalePropertyBox>(nType, pParent, rValue, rModifyHdl);
    case nPropertyTypeCharDecoration:
        return std::make_unique<FontStylePropertyBox>(nType, pParent, rValue, rModifyHdl);
    // Types that have a label but no case, such as nPropertyTypeSecondColor or
    // nPropertyTypeColorStyle, also end here; callers must expect a null pointer, which
    // PropertyControl accepts.
    default:
        return nullptr;
    }
}

PresetPropertyBox::PresetPropertyBox(sal_Int32 nType, ::Window* pParent, const orv::Any& rValue,
                                     const OUString& rPresetId, const Link& rModifyHdl)
    : PropertySubControl(nType), mpControl(makeBox(pParent, rModifyHdl))
{
    SetValue(rValue, rPresetId);
}

// The destructors of the list and combo box classes stand in this file because the header only
// declares ListBox and ComboBox, and unique_ptr needs the complete type to delete them.
PresetPropertyBox::~PresetPropertyBox() = default;

// Rebuilds the list for the preset. maPropertyValues keeps the sub type of each entry at the
// entry's position, because the list itself shows only the label. With the variants "a" and "b"
// and the value "b", position 1 is selected and GetValue returns maPropertyValues[1], which is
// "b".
void PresetPropertyBox::SetValue(const orv::Any& rValue, const OUString& rPresetId)
{
    // Both are emptied before the preset is looked up, so an unknown preset leaves a disabled,
    // empty box and not the variants of the preset before it.
    mpControl->Clear();
    maPropertyValues.clear();
    const CustomAnimationPresets& rPresets = CustomAnimationPresets::GetInstance();
    const CustomAnimationPresetPtr pPreset = rPresets.FindPresetById(rPresetId);
    if (!pPreset)
    {
        mpControl->Enable(false);
        return;
    }
    OUString aSubType;
    rValue >>= aSubType;
    const std::vector<OUString> aSubTypes = pPreset->GetVariants();
    mpControl->Enable(!aSubTypes.empty());
    // A value that is none of the variants selects nothing, and GetValue then returns an empty
    // string until the user chooses.
    for (const OUString& rSubType : aSubTypes)
    {
        const sal_uInt16 nPos = mpControl->InsertEntry(rPresets.GetPropertyLabel(rSubType));
        if (rSubType == aSubType)
            mpControl->SelectEntryPos(nPos);
        maPropertyValues.push_back(rSubType);
    }
}

orv::Any PresetPropertyBox::GetValue() const
{
    // The position is used as an index only when an entry is selected and the vector reaches that
    // far.
    if (mpControl->GetSelectEntryCount() == 0 ||
        mpControl->GetSelectEntryPos() >= maPropertyValues.size())
        return orv::Any(OUString());
    return orv::Any(maPropertyValues[mpControl->GetSelectEntryPos()]);
}

Control* PresetPropertyBox::GetControl() const
{
    return mpControl.get();
}

ColorPropertyBox::ColorPropertyBox(sal_Int32 nType, ::Window* pParent, const orv::Any& rValue,
                                   const Link& rModifyHdl, const XColorTable* pPalette)
    : PropertySubControl(nType), mpControl(makeBox(pParent, rModifyHdl))
{
    // Names and colours are added in step, and before SetValue, which searches maColors for the
    // colour to select.
    for (const NamedColor& r : GetColorTable(pPalette))
    {
        mpControl->InsertEntry(r.aName);
        maColors.push_back(r.nColor);
    }
    SetValue(rValue, OUString());
}

ColorPropertyBox::~ColorPropertyBox() = default;

// Selects the value's colour, or appends it. With the fixed table, 0xFF8000 is not found and
// becomes entry 16 with the text "#FF8000"; a later call with the same colour finds it in maColors
// and adds no second entry. A value that holds no integer is shown as 0, black.
void ColorPropertyBox::SetValue(const orv::Any& rValue, const OUString&)
{
    sal_Int32 nColor = 0;
    rValue >>= nColor;
    // Only the red, green and blue bytes count, so -1 is compared as 0xFFFFFF. The mask also
    // limits the text below to seven characters, which with the closing zero just fill aHex.
    nColor &= 0xFFFFFF;
    mpControl->SetNoSelection();
    for (size_t n = 0; n < maColors.size(); ++n)
        if (maColors[n] == nColor)
        {
            mpControl->SelectEntryPos(sal_uInt16(n));
            return;
        }
    // a colour of its own is shown as its value
    char aHex[8];
    std::snprintf(aHex, sizeof aHex, "#%06X", unsigned(nColor));
    mpControl->SelectEntryPos(mpControl->InsertEntry(OUString::createFromAscii(aHex)));
    // Must follow every InsertEntry, or the positions in the list and the indexes in maColors
    // drift apart.
    maColors.push_back(nColor);
}

orv::Any ColorPropertyBox::GetValue() const
{
    if (mpControl->GetSelectEntryCount() == 0 || mpControl->GetSelectEntryPos() >= maColors.size())
        return orv::Any(sal_Int32(0));
    return orv::Any(maColors[mpControl->GetSelectEntryPos()]);
}

Control* ColorPropertyBox::GetControl() const
{
    return mpControl.get();
}

FontPropertyBox::FontPropertyBox(sal_Int32 nType, ::Window* pParent, const orv::Any& rValue,
                                 const Link& rModifyHdl)
    : PropertySubControl(nType), mpControl(std::make_unique<ComboBox>(pParent, PROPERTY_BOX_STYLE))
{
    const FontList aFonts(nullptr);
    // A name already in the box is skipped, so each font name appears once.
    for (sal_uInt16 n = 0; n < aFonts.GetFontNameCount(); ++n)
        if (const OUString& rName = aFonts.GetFontName(n).GetName();
            mpControl->GetEntryPos(rName) == LISTBOX_ENTRY_NOTFOUND)
            mpControl->InsertEntry(rName);
    mpControl->SetSelectHdl(rModifyHdl);
    mpControl->Show();
    SetValue(rValue, OUString());
}

FontPropertyBox::~FontPropertyBox() = default;

// The text itself is the value, so a font that is not in the list is still shown and returned by
// GetValue unchanged.
void FontPropertyBox::SetValue(const orv::Any& rValue, const OUString&)
{
    OUString aName;
    rValue >>= aName;
    mpControl->SetText(aName);
}

orv::Any FontPropertyBox::GetValue() const
{
    return orv::Any(mpControl->GetText());
}

Control* FontPropertyBox::GetControl() const
{
    return mpControl.get();
}

PropertyControl::PropertyControl(::Window* pParent) : Control(pParent) {}

// The hosted control is placed inside this window, so it is released while the window still
// exists.
PropertyControl::~PropertyControl()
{
    mpSubControl.reset();
}

// Takes ownership and destroys the sub-control held before, so pointers from an earlier
// GetSubControl are no longer valid. Null empties the place.
void PropertyControl::SetSubControl(std::unique_ptr<PropertySubControl> pSubControl)
{
    mpSubControl = std::move(pSubControl);
    // The new control has not seen this window's earlier resizes, so it is given the present size
    // here.
    Resize();
}

void PropertyControl::Resize()
{
    if (mpSubControl && mpSubControl->GetControl())
        mpSubControl->GetControl()->SetPosSizePixel(Point(0, 0), GetSizePixel());
}
} // namespace qd
