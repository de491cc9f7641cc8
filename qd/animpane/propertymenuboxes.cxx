// The menu boxes of the effect properties: an entry field with a menu button of preset values
// for font sizes, transparencies, rotations, scales and the font style. A menu choice changes
// the field and announces the change through the field's own modification, so that the caller
// hears it exactly as a typed value.

#include <animpane/propertymenuboxes.hxx>

#include <modulebase/qdresid.hxx>

#include <com/tav/quor/animations/ValuePair.hxx>
#include <com/tav/quor/awt/FontSlant.hxx>
#include <guikit/button.hxx>
#include <guikit/event.hxx>
#include <guikit/field.hxx>
#include <guikit/font.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/menu.hxx>

#include <cmath>
#include <cstdlib>

namespace qd
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace awt = com::tav::quor::awt;
using rtl::OUString;

namespace
{
// The menus loaded from these resources must use the item ids that the code below tests: the
// RotationItem and FontStyleItem values, the percentages, and the directions of ScalePropertyBox.
constexpr sal_uInt16 RID_MENU_ROTATION = 21170;
constexpr sal_uInt16 RID_MENU_CHARHEIGHT = 21171;
constexpr sal_uInt16 RID_MENU_SCALE = 21172;
constexpr sal_uInt16 RID_MENU_FONTSTYLE = 21173;
constexpr sal_uInt16 STR_FONTSTYLE_SAMPLE = 21175;
constexpr WinBits BOX_STYLE = WB_BORDER | WB_TABSTOP;
// the menu button is as wide as a scroll bar, in application-font units
constexpr long BUTTON_WIDTH_APPFONT = 10;

// the rotation menu: four angles, then the two ways round
enum RotationItem : sal_uInt16
{
    // The four angle ids must stay consecutive and in the order of ROTATION_ANGLES, since the code
    // converts between id and index by adding or subtracting ROTATE_QUARTER.
    ROTATE_QUARTER = 1,
    ROTATE_HALF = 2,
    ROTATE_FULL = 3,
    ROTATE_TWICE = 4,
    ROTATE_CLOCKWISE = 5,
    ROTATE_COUNTER_CLOCKWISE = 6
};
constexpr sal_Int64 ROTATION_ANGLES[] = {90, 180, 360, 720};
// the size menus' items are their percentages
constexpr sal_uInt16 PERCENT_ITEMS[] = {25, 50, 150, 400};
// Each number is at once the item's id, its text and the percentage it sets.
constexpr sal_uInt16 TRANSPARENCY_ITEMS[] = {25, 50, 75, 100};
enum FontStyleItem : sal_uInt16
{
    STYLE_BOLD = 1,
    STYLE_ITALIC = 2,
    STYLE_UNDERLINE = 3
};
// Weights as they stand in the property value, where 100 is normal. They are not the toolkit's
// WEIGHT_BOLD and WEIGHT_NORMAL, to which Update translates them.
constexpr float WEIGHT_BOLD_VALUE = 150.0f;
constexpr float WEIGHT_NORMAL_VALUE = 100.0f;

// Tries double, float and 32-bit integer in turn, so the callers need not know which number type
// the value carries. A value that is none of these counts as 0.
double readDouble(const orv::Any& rValue)
{
    double f = 0.0;
    if (rValue >>= f)
        return f;
    float ff = 0.0f;
    if (rValue >>= ff)
        return ff;
    sal_Int32 n = 0;
    if (rValue >>= n)
        return n;
    return 0.0;
}

std::unique_ptr<PopupMenu> transparencyMenu()
{
    auto pMenu = std::make_unique<PopupMenu>();
    for (sal_uInt16 nId : TRANSPARENCY_ITEMS)
        pMenu->InsertItem(nId, OUString::number(nId) + u"%", MIB_CHECKABLE);
    return pMenu;
}
} // namespace

// The button is a child of the box and takes no tab stop, so that tabbing goes to the field;
// Alt+Down opens the menu from the keyboard. The field comes later through SetSubEdit.
DropdownMenuBox::DropdownMenuBox(::Window* pParent, std::unique_ptr<PopupMenu> pMenu)
    : Edit(pParent, BOX_STYLE), mpMenu(std::move(pMenu)),
      mpButton(std::make_unique<PushButton>(this, WB_NOTABSTOP))
{
    mpButton->SetSymbol(SYMBOL_SPIN_SMALLDOWN);
    mpButton->SetClickHdl(LINK(this, DropdownMenuBox, ButtonHdl));
    mpButton->Show();
}

DropdownMenuBox::~DropdownMenuBox()
{
    // the field goes first: it reports to the box
    if (mpSubEdit)
        mpSubEdit->SetModifyHdl(Link());
    mpSubEdit.reset();
    mpButton.reset();
    mpMenu.reset();
}

// Replaces the field held before. A null pointer only removes it.
void DropdownMenuBox::SetSubEdit(std::unique_ptr<Edit> pSubEdit)
{
    mpSubEdit = std::move(pSubEdit);
    if (!mpSubEdit)
        return;
    mpSubEdit->SetModifyHdl(LINK(this, DropdownMenuBox, SubEditModifyHdl));
    mpSubEdit->Show();
    // The field arrives after the box was built, so it has to be placed now and not at the next
    // change of size.
    Resize();
}

void DropdownMenuBox::SetMenuSelectHdl(const Link& rLink)
{
    mpMenu->SetSelectHdl(rLink);
}

void DropdownMenuBox::OpenMenu()
{
    // The button's position is relative to the box, which is why the box is the window passed to
    // Execute.
    const Rectangle aRect(mpButton->GetPosPixel(), mpButton->GetSizePixel());
    mpMenu->Execute(this, aRect, POPUPMENU_EXECUTE_DOWN);
}

// The button takes its width at the right and the field the rest, one pixel in from the top and
// bottom. In a box of 100 by 20 with a button 15 wide, the field is 85 by 18 at (0, 1) and the
// button stands at 85. In a box narrower than the button, the field gets width 0 and the button
// starts at 0.
void DropdownMenuBox::Resize()
{
    const Size aSize = GetSizePixel();
    const long w = LogicToPixel(Size(BUTTON_WIDTH_APPFONT, 0), MapMode(MAP_APPFONT)).Width();
    if (mpSubEdit)
        mpSubEdit->SetPosSizePixel(
            Point(0, 1), Size(std::max(aSize.Width() - w, 0L), std::max(aSize.Height() - 2, 0L)));
    mpButton->SetPosSizePixel(Point(std::max(aSize.Width() - w, 0L), 0), Size(w, aSize.Height()));
}

// Sees the key before the field that has the focus does. Returning 1 marks Alt+Down as handled, so
// the field does not act on it as well; other events go on to the base class.
long DropdownMenuBox::PreNotify(NotifyEvent& rNEvt)
{
    if (const KeyEvent* pKey = rNEvt.GetKeyEvent(); pKey && rNEvt.GetType() == EVENT_KEYINPUT)
    {
        const KeyCode& rCode = pKey->GetKeyCode();
        if (rCode.GetCode() == KEY_DOWN && rCode.IsMod2())
        {
            OpenMenu();
            return 1;
        }
    }
    return Edit::PreNotify(rNEvt);
}

IMPL_LINK_NOARG(DropdownMenuBox, SubEditModifyHdl)
{
    // Passes the field's modification on as one of the box itself, which is how it reaches
    // MenuPropertyBox::ModifyHdl.
    Modify();
    return 0;
}

IMPL_LINK_NOARG(DropdownMenuBox, ButtonHdl)
{
    OpenMenu();
    return 0;
}

// Leaves range, unit and first value to the subclass constructors: UpdateMenu and MenuSelected are
// virtual and cannot reach the subclass from here.
MenuPropertyBox::MenuPropertyBox(sal_Int32 nType, ::Window* pParent,
                                 std::unique_ptr<PopupMenu> pMenu, const Link& rModifyHdl)
    : PropertySubControl(nType), maModifyHdl(rModifyHdl),
      mpBox(std::make_unique<DropdownMenuBox>(pParent, std::move(pMenu)))
{
    auto pField = std::make_unique<MetricField>(mpBox.get(), WB_TABSTOP);
    // Kept as a plain pointer before the box takes ownership; it is valid as long as mpBox holds
    // the field.
    mpField = pField.get();
    mpBox->SetSubEdit(std::move(pField));
    mpBox->SetMenuSelectHdl(LINK(this, MenuPropertyBox, MenuHdl));
    mpBox->SetModifyHdl(LINK(this, MenuPropertyBox, ModifyHdl));
    mpBox->Show();
}

Control* MenuPropertyBox::GetControl() const
{
    return mpBox.get();
}

void MenuPropertyBox::SelectMenuItem(sal_uInt16 nItemId)
{
    MenuSelected(nItemId);
}

// The one way by which menu choices set the number. Choosing the value already shown announces
// nothing.
void MenuPropertyBox::ChangeValue(sal_Int64 nValue)
{
    if (nValue == mpField->GetValue())
        return;
    mpField->SetValue(nValue);
    // Comes after SetValue, because the handlers it starts read the new number from the field. The
    // call runs through the box to ModifyHdl, which updates the menu and then tells the caller.
    mpField->Modify();
}

IMPL_LINK(MenuPropertyBox, MenuHdl, Menu*, pMenu)
{
    if (pMenu)
        MenuSelected(pMenu->GetCurItemId());
    return 0;
}

IMPL_LINK_NOARG(MenuPropertyBox, ModifyHdl)
{
    // Typed and chosen values both pass here, so the check marks are right before the caller's
    // handler runs. That handler receives the metric field, not the box.
    UpdateMenu();
    maModifyHdl.Call(mpField);
    return 0;
}

CharHeightPropertyBox::CharHeightPropertyBox(sal_Int32 nType, ::Window* pParent,
                                             const orv::Any& rValue, const Link& rModifyHdl)
    : MenuPropertyBox(nType, pParent, std::make_unique<PopupMenu>(QdResId(RID_MENU_CHARHEIGHT)),
                      rModifyHdl)
{
    GetField().SetUnit(FUNIT_PERCENT);
    GetField().SetMin(0);
    GetField().SetMax(1000);
    SetValue(rValue, OUString());
}

// An item id that is not one of the percentages sets the size back to 100. UpdateMenu is not
// overridden in this class, so its menu gets no check marks.
void CharHeightPropertyBox::MenuSelected(sal_uInt16 nItemId)
{
    sal_Int64 nValue = 100;
    for (sal_uInt16 n : PERCENT_ITEMS)
        if (n == nItemId)
            nValue = n;
    ChangeValue(nValue);
}

void CharHeightPropertyBox::SetValue(const orv::Any& rValue, const OUString&)
{
    GetField().SetValue(sal_Int64(readDouble(rValue) * 100.0));
}

orv::Any CharHeightPropertyBox::GetValue() const
{
    // The value is a factor while the field counts in percent: 150 in the field is returned as
    // 1.5.
    return orv::Any(double(GetField().GetValue()) * 0.01);
}

TransparencyPropertyBox::TransparencyPropertyBox(sal_Int32 nType, ::Window* pParent,
                                                 const orv::Any& rValue, const Link& rModifyHdl)
    : MenuPropertyBox(nType, pParent, transparencyMenu(), rModifyHdl)
{
    GetField().SetUnit(FUNIT_PERCENT);
    GetField().SetMin(0);
    GetField().SetMax(100);
    // Virtual calls made here reach this class's own UpdateMenu, so the first value is already
    // checked in the menu.
    SetValue(rValue, OUString());
}

// Checks the item equal to the number and clears the others; a typed 30 leaves all four unchecked.
void TransparencyPropertyBox::UpdateMenu()
{
    const sal_Int64 nValue = GetField().GetValue();
    for (sal_uInt16 nId : TRANSPARENCY_ITEMS)
        GetBox().GetMenu().CheckItem(nId, nId == nValue);
}

void TransparencyPropertyBox::MenuSelected(sal_uInt16 nItemId)
{
    // The id is the percentage, so no table is needed.
    ChangeValue(nItemId);
}

void TransparencyPropertyBox::SetValue(const orv::Any& rValue, const OUString&)
{
    GetField().SetValue(sal_Int64(readDouble(rValue) * 100.0));
    UpdateMenu();
}

orv::Any TransparencyPropertyBox::GetValue() const
{
    return orv::Any(double(GetField().GetValue()) * 0.01);
}

RotationPropertyBox::RotationPropertyBox(sal_Int32 nType, ::Window* pParent, const orv::Any& rValue,
                                         const Link& rModifyHdl)
    : MenuPropertyBox(nType, pParent, std::make_unique<PopupMenu>(QdResId(RID_MENU_ROTATION)),
                      rModifyHdl)
{
    GetField().SetUnit(FUNIT_CUSTOM);
    GetField().SetCustomUnitText(OUString(u"\u00B0"));
    GetField().SetMin(-10000);
    GetField().SetMax(10000);
    SetValue(rValue, OUString());
}

// Size and sign of the angle are checked apart: -180 marks the half turn and counter-clockwise.
// Zero counts as clockwise.
void RotationPropertyBox::UpdateMenu()
{
    const sal_Int64 nValue = GetField().GetValue();
    PopupMenu& rMenu = GetBox().GetMenu();
    for (sal_uInt16 n = 0; n < std::size(ROTATION_ANGLES); ++n)
        rMenu.CheckItem(ROTATE_QUARTER + n, std::llabs(nValue) == ROTATION_ANGLES[n]);
    rMenu.CheckItem(ROTATE_CLOCKWISE, nValue >= 0);
    rMenu.CheckItem(ROTATE_COUNTER_CLOCKWISE, nValue < 0);
}

// An angle item keeps the present direction, and a direction item keeps the present angle. From
// -90, the half turn gives -180, and clockwise then gives 180.
void RotationPropertyBox::MenuSelected(sal_uInt16 nItemId)
{
    const sal_Int64 nValue = GetField().GetValue();
    switch (nItemId)
    {
    case ROTATE_QUARTER:
    case ROTATE_HALF:
    case ROTATE_FULL:
    case ROTATE_TWICE:
    {
        const sal_Int64 nAngle = ROTATION_ANGLES[nItemId - ROTATE_QUARTER];
        ChangeValue(nValue < 0 ? -nAngle : nAngle);
        break;
    }
    case ROTATE_CLOCKWISE:
        ChangeValue(std::llabs(nValue));
        break;
    case ROTATE_COUNTER_CLOCKWISE:
        ChangeValue(-std::llabs(nValue));
        break;
    default:
        break;
    }
}

void RotationPropertyBox::SetValue(const orv::Any& rValue, const OUString&)
{
    // The field holds whole degrees, so a fraction is cut off: 22.5 is shown as 22.
    GetField().SetValue(sal_Int64(readDouble(rValue)));
    UpdateMenu();
}

orv::Any RotationPropertyBox::GetValue() const
{
    return orv::Any(double(GetField().GetValue()));
}

ScalePropertyBox::ScalePropertyBox(sal_Int32 nType, ::Window* pParent, const orv::Any& rValue,
                                   const Link& rModifyHdl)
    : MenuPropertyBox(nType, pParent, std::make_unique<PopupMenu>(QdResId(RID_MENU_SCALE)),
                      rModifyHdl)
{
    GetField().SetUnit(FUNIT_PERCENT);
    GetField().SetMin(0);
    GetField().SetMax(10000);
    SetValue(rValue, OUString());
}

// The percentages and the directions are two independent groups in one menu. The values of
// Direction, 1 to 3, serve as item ids and must stay apart from the percentages.
void ScalePropertyBox::UpdateMenu()
{
    const sal_Int64 nValue = GetField().GetValue();
    PopupMenu& rMenu = GetBox().GetMenu();
    for (sal_uInt16 nId : PERCENT_ITEMS)
        rMenu.CheckItem(nId, nId == nValue);
    for (Direction e : {HORIZONTAL, VERTICAL, BOTH})
        rMenu.CheckItem(sal_uInt16(e), e == meDirection);
}

void ScalePropertyBox::MenuSelected(sal_uInt16 nItemId)
{
    switch (nItemId)
    {
    case HORIZONTAL:
    case VERTICAL:
    case BOTH:
        // Choosing the direction already set changes nothing and is not announced.
        if (meDirection == Direction(nItemId))
            return;
        meDirection = Direction(nItemId);
        // the direction alone changes the value: announce it
        GetField().Modify();
        return;
    default:
        ChangeValue(nItemId);
        // For an unchanged number ChangeValue stops before any modification, and ModifyHdl does
        // not run; this call brings the marks up to date in that case too.
        UpdateMenu();
        return;
    }
}

// Splits the pair into one number and a direction. (1.5, 0) becomes 150 horizontal, (0, 1.5) 150
// vertical and (1.5, 1.5) 150 both. When both factors are set, the field shows the first. A value
// that is no pair counts as (0, 0) and gives 0 horizontal.
void ScalePropertyBox::SetValue(const orv::Any& rValue, const OUString&)
{
    animations::ValuePair aPair;
    double x = 0.0, y = 0.0;
    if (rValue >>= aPair)
    {
        x = readDouble(aPair.First);
        y = readDouble(aPair.Second);
    }
    meDirection = y == 0.0 ? HORIZONTAL : (x != 0.0 ? BOTH : VERTICAL);
    // Rounding matters because a product such as 0.29 * 100.0 lies just below 29 and would be cut
    // to 28.
    GetField().SetValue(sal_Int64(std::lround((x != 0.0 ? x : y) * 100.0)));
    UpdateMenu();
}

// The reverse of SetValue: the axis that is not scaled gets 0, by which SetValue later recognises
// the direction.
orv::Any ScalePropertyBox::GetValue() const
{
    const double v = double(GetField().GetValue()) * 0.01;
    animations::ValuePair aPair;
    aPair.First <<= meDirection == VERTICAL ? 0.0 : v;
    aPair.Second <<= meDirection == HORIZONTAL ? 0.0 : v;
    return orv::Any(aPair);
}

FontStylePropertyBox::FontStylePropertyBox(sal_Int32 nType, ::Window* pParent,
                                           const orv::Any& rValue, const Link& rModifyHdl)
    : PropertySubControl(nType), maModifyHdl(rModifyHdl),
      mpBox(std::make_unique<DropdownMenuBox>(
          pParent, std::make_unique<PopupMenu>(QdResId(RID_MENU_FONTSTYLE))))
{
    // The field only displays a sample and cannot be typed in, so the style is held in the members
    // and changes through the menu or SetValue.
    auto pEdit = std::make_unique<Edit>(mpBox.get(), WB_TABSTOP | WB_READONLY);
    mpEdit = pEdit.get();
    mpEdit->SetText(QdResId(STR_FONTSTYLE_SAMPLE).toString());
    mpBox->SetSubEdit(std::move(pEdit));
    mpBox->SetMenuSelectHdl(LINK(this, FontStylePropertyBox, MenuHdl));
    mpBox->Show();
    SetValue(rValue, OUString());
}

FontStylePropertyBox::~FontStylePropertyBox() = default;

Control* FontStylePropertyBox::GetControl() const
{
    return mpBox.get();
}

// Takes weight, slant and underline in this order. A value that is not a sequence of three leaves
// the members as they are, which on the first call means normal weight, no slant and no underline.
void FontStylePropertyBox::SetValue(const orv::Any& rValue, const OUString&)
{
    orv::Sequence<orv::Any> aValues;
    if ((rValue >>= aValues) && aValues.getLength() == 3)
    {
        mfWeight = float(readDouble(aValues[0]));
        awt::FontSlant eSlant = awt::FontSlant_NONE;
        mnSlant = (aValues[1] >>= eSlant) ? sal_Int32(eSlant) : 0;
        // Cleared first, so an element that holds no suitable number means no underline instead of
        // the former one.
        mnUnderline = 0;
        aValues[2] >>= mnUnderline;
    }
    Update();
}

// Order and types must match what SetValue reads. A weight such as 75 is returned unchanged as
// long as bold is not chosen, although the sample shows it as normal.
orv::Any FontStylePropertyBox::GetValue() const
{
    orv::Sequence<orv::Any> aValues(3);
    aValues[0] <<= mfWeight;
    aValues[1] <<= awt::FontSlant(mnSlant);
    aValues[2] <<= mnUnderline;
    return orv::Any(aValues);
}

// Each item switches one attribute and leaves the other two alone. Bold goes from 100 to 150 and
// back to 100; from any other weight it goes to 150 first.
void FontStylePropertyBox::SelectMenuItem(sal_uInt16 nItemId)
{
    switch (nItemId)
    {
    case STYLE_BOLD:
        mfWeight = mfWeight == WEIGHT_BOLD_VALUE ? WEIGHT_NORMAL_VALUE : WEIGHT_BOLD_VALUE;
        break;
    case STYLE_ITALIC:
        mnSlant = mnSlant == sal_Int32(awt::FontSlant_ITALIC) ? sal_Int32(awt::FontSlant_NONE)
                                                              : sal_Int32(awt::FontSlant_ITALIC);
        break;
    case STYLE_UNDERLINE:
        mnUnderline = mnUnderline == 1 ? 0 : 1;
        break;
    default:
        // An unknown item neither redraws the sample nor calls the handler.
        return;
    }
    Update();
    // The caller is called directly, since no text was modified that the box could report. Update
    // has run by then, so menu and sample already show the new style.
    maModifyHdl.Call(mpEdit);
}

// Brings the check marks and the sample's font in line with the three members; it must run after
// each change to them. It announces nothing, so SetValue can use it too.
void FontStylePropertyBox::Update()
{
    PopupMenu& rMenu = mpBox->GetMenu();
    rMenu.CheckItem(STYLE_BOLD, mfWeight == WEIGHT_BOLD_VALUE);
    rMenu.CheckItem(STYLE_ITALIC, mnSlant == sal_Int32(awt::FontSlant_ITALIC));
    // Any underline other than 0 is checked and drawn as a single line, while GetValue still
    // returns the stored number.
    rMenu.CheckItem(STYLE_UNDERLINE, mnUnderline != 0);
    Font aFont = mpEdit->GetControlFont();
    aFont.SetWeight(mfWeight == WEIGHT_BOLD_VALUE ? WEIGHT_BOLD : WEIGHT_NORMAL);
    aFont.SetItalic(mnSlant == sal_Int32(awt::FontSlant_ITALIC) ? ITALIC_NORMAL : ITALIC_NONE);
    aFont.SetUnderline(mnUnderline != 0 ? UNDERLINE_SINGLE : UNDERLINE_NONE);
    mpEdit->SetControlFont(aFont);
    mpEdit->Invalidate();
}

IMPL_LINK(FontStylePropertyBox, MenuHdl, Menu*, pMenu)
{
    if (pMenu)
        SelectMenuItem(pMenu->GetCurItemId());
    return 0;
}
} // namespace qd
