// The property sub-controls that edit a number (a font size, a rotation, a transparency, a
// scale) or a font style in an entry field with a small menu button of preset values.
#pragma once

#include <animpane/propertycontrols.hxx>

#include <guikit/edit.hxx>

#include <memory>

class Menu;
class MetricField;
class PopupMenu;
class PushButton;

namespace qd
{
/** An entry field with a menu button at its right; the button opens the popup menu, and
    Alt+Down in the box does the same. The box's modify handler hears every modification of
    the field. */
class DropdownMenuBox : public Edit
{
public:
    DropdownMenuBox(::Window* pParent, std::unique_ptr<PopupMenu> pMenu);
    ~DropdownMenuBox() override;

    /** The box takes the field, which must be a child of the box. */
    void SetSubEdit(std::unique_ptr<Edit> pSubEdit);
    Edit* GetSubEdit() const override { return mpSubEdit.get(); }
    PopupMenu& GetMenu() const { return *mpMenu; }
    PushButton& GetMenuButton() const { return *mpButton; }
    /** The menu's select handler, called with the menu. */
    void SetMenuSelectHdl(const Link& rLink);
    /** Opens the menu under the button. */
    void OpenMenu();

    void Resize() override;
    long PreNotify(NotifyEvent& rNEvt) override;

private:
    DECL_LINK(SubEditModifyHdl, void*);
    DECL_LINK(ButtonHdl, void*);

    std::unique_ptr<PopupMenu> mpMenu;
    std::unique_ptr<PushButton> mpButton;
    std::unique_ptr<Edit> mpSubEdit;
};

/** A number in a metric field of a menu box; the subclasses give the menu and the scaling. */
class MenuPropertyBox : public PropertySubControl
{
public:
    Control* GetControl() const override;
    DropdownMenuBox& GetBox() const { return *mpBox; }
    MetricField& GetField() const { return *mpField; }
    /** Runs the menu's item as a choice of the user would. */
    void SelectMenuItem(sal_uInt16 nItemId);

protected:
    MenuPropertyBox(sal_Int32 nType, ::Window* pParent, std::unique_ptr<PopupMenu> pMenu,
                    const Link& rModifyHdl);
    /** The field's new value, changed and announced only when it differs. */
    void ChangeValue(sal_Int64 nValue);
    /** Checks the menu items that stand for the shown value. */
    virtual void UpdateMenu() {}
    virtual void MenuSelected(sal_uInt16 nItemId) = 0;

    Link maModifyHdl;

private:
    DECL_LINK(MenuHdl, Menu*);
    DECL_LINK(ModifyHdl, void*);

    std::unique_ptr<DropdownMenuBox> mpBox;
    MetricField* mpField = nullptr;
};

/** A font size relative to the text's own, in percent. */
class CharHeightPropertyBox : public MenuPropertyBox
{
public:
    CharHeightPropertyBox(sal_Int32 nType, ::Window* pParent,
                          const com::tav::quor::orv::Any& rValue, const Link& rModifyHdl);
    com::tav::quor::orv::Any GetValue() const override;
    void SetValue(const com::tav::quor::orv::Any& rValue, const rtl::OUString& rPresetId) override;

private:
    void MenuSelected(sal_uInt16 nItemId) override;
};

/** An opacity change in percent. */
class TransparencyPropertyBox : public MenuPropertyBox
{
public:
    TransparencyPropertyBox(sal_Int32 nType, ::Window* pParent,
                            const com::tav::quor::orv::Any& rValue, const Link& rModifyHdl);
    com::tav::quor::orv::Any GetValue() const override;
    void SetValue(const com::tav::quor::orv::Any& rValue, const rtl::OUString& rPresetId) override;

private:
    void UpdateMenu() override;
    void MenuSelected(sal_uInt16 nItemId) override;
};

/** An angle in degrees; negative turns counter-clockwise. */
class RotationPropertyBox : public MenuPropertyBox
{
public:
    RotationPropertyBox(sal_Int32 nType, ::Window* pParent, const com::tav::quor::orv::Any& rValue,
                        const Link& rModifyHdl);
    com::tav::quor::orv::Any GetValue() const override;
    void SetValue(const com::tav::quor::orv::Any& rValue, const rtl::OUString& rPresetId) override;

private:
    void UpdateMenu() override;
    void MenuSelected(sal_uInt16 nItemId) override;
};

/** A scale factor in percent, horizontal, vertical or both; the value is a
    com.tav.quor.animations.ValuePair of the two factors. */
class ScalePropertyBox : public MenuPropertyBox
{
public:
    enum Direction : sal_Int32
    {
        HORIZONTAL = 1,
        VERTICAL = 2,
        BOTH = 3
    };
    ScalePropertyBox(sal_Int32 nType, ::Window* pParent, const com::tav::quor::orv::Any& rValue,
                     const Link& rModifyHdl);
    com::tav::quor::orv::Any GetValue() const override;
    void SetValue(const com::tav::quor::orv::Any& rValue, const rtl::OUString& rPresetId) override;
    Direction GetDirection() const { return meDirection; }

private:
    void UpdateMenu() override;
    void MenuSelected(sal_uInt16 nItemId) override;

    Direction meDirection = HORIZONTAL;
};

/** Bold, italic and underline of a sample text; the value is a sequence of the weight (float),
    the slant (com.tav.quor.awt.FontSlant) and the underline (16-bit). */
class FontStylePropertyBox : public PropertySubControl
{
public:
    FontStylePropertyBox(sal_Int32 nType, ::Window* pParent, const com::tav::quor::orv::Any& rValue,
                         const Link& rModifyHdl);
    ~FontStylePropertyBox() override;
    com::tav::quor::orv::Any GetValue() const override;
    void SetValue(const com::tav::quor::orv::Any& rValue, const rtl::OUString& rPresetId) override;
    Control* GetControl() const override;
    DropdownMenuBox& GetBox() const { return *mpBox; }
    void SelectMenuItem(sal_uInt16 nItemId);

private:
    void Update();
    DECL_LINK(MenuHdl, Menu*);

    Link maModifyHdl;
    std::unique_ptr<DropdownMenuBox> mpBox;
    Edit* mpEdit = nullptr;
    float mfWeight = 100.0f;
    sal_Int32 mnSlant = 0;
    sal_Int16 mnUnderline = 0;
};
} // namespace qd
