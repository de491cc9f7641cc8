// The one adjustable property of an effect's preset (its direction, a colour ...): the property
// types, their labels, and the sub-controls that show and edit a property's value.
#pragma once

#include <shapekit/xtable.hxx>

#include <basetools/link.hxx>
#include <guikit/ctrl.hxx>
#include <orv/Any.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <vector>

class ComboBox;
class ListBox;

namespace qd
{
/** The property types, by the first property name of an effect's preset. */
enum PropertyType : sal_Int32
{
    nPropertyTypeNone = 0,
    nPropertyTypeDirection = 1,
    nPropertyTypeSpokes = 2,
    nPropertyTypeFirstColor = 3,
    nPropertyTypeSecondColor = 4,
    nPropertyTypeZoom = 5,
    nPropertyTypeFillColor = 6,
    nPropertyTypeColorStyle = 7,
    nPropertyTypeFont = 8,
    nPropertyTypeCharHeight = 9,
    nPropertyTypeCharColor = 10,
    nPropertyTypeSelectedText = 11,
    nPropertyTypeCharDecoration = 12,
    nPropertyTypeLineColor = 13,
    nPropertyTypeRotate = 14,
    nPropertyTypeColor = 15,
    nPropertyTypeAccelerate = 16,
    nPropertyTypeDecelerate = 17,
    nPropertyTypeAutoReverse = 18,
    nPropertyTypeTransparency = 19,
    nPropertyTypeFontStyle = 20,
    nPropertyTypeScale = 21
};

/** The type of a preset's property name (compared exactly); none for another name. */
sal_Int32 GetPropertyType(const rtl::OUString& rProperty);
/** The label of the type; empty for a type without one. */
rtl::OUString GetPropertyLabel(sal_Int32 nType);

/** The colours the colour lists offer, with their names. */
struct NamedColor
{
    sal_Int32 nColor;
    rtl::OUString aName;
};
/** The document's colour table (its palette) where it has colours, else a fixed table of 16. */
std::vector<NamedColor> GetColorTable(const XColorTable* pPalette = nullptr);

/** Shows one property's value in a control of its own and tells the modify handler of the
    user's changes. */
class PropertySubControl
{
public:
    explicit PropertySubControl(sal_Int32 nType) : mnType(nType) {}
    virtual ~PropertySubControl();

    virtual com::tav::quor::orv::Any GetValue() const = 0;
    /** Shows the value; the modify handler is not called. */
    virtual void SetValue(const com::tav::quor::orv::Any& rValue,
                          const rtl::OUString& rPresetId) = 0;
    virtual Control* GetControl() const = 0;
    sal_Int32 GetControlType() const { return mnType; }

    /** The sub-control of the type, a child of the parent; none for a type without one. */
    static std::unique_ptr<PropertySubControl> Create(sal_Int32 nType, ::Window* pParent,
                                                      const com::tav::quor::orv::Any& rValue,
                                                      const rtl::OUString& rPresetId,
                                                      const Link& rModifyHdl,
                                                      const XColorTable* pPalette = nullptr);

private:
    sal_Int32 mnType;
};

/** The variants of the preset (its sub types) by their names. */
class PresetPropertyBox : public PropertySubControl
{
public:
    PresetPropertyBox(sal_Int32 nType, ::Window* pParent, const com::tav::quor::orv::Any& rValue,
                      const rtl::OUString& rPresetId, const Link& rModifyHdl);
    ~PresetPropertyBox() override;

    com::tav::quor::orv::Any GetValue() const override;
    void SetValue(const com::tav::quor::orv::Any& rValue, const rtl::OUString& rPresetId) override;
    Control* GetControl() const override;

private:
    std::unique_ptr<ListBox> mpControl;
    std::vector<rtl::OUString> maPropertyValues;
};

/** A colour of a list of named colours, the value's own colour added when it is none of them. */
class ColorPropertyBox : public PropertySubControl
{
public:
    ColorPropertyBox(sal_Int32 nType, ::Window* pParent, const com::tav::quor::orv::Any& rValue,
                     const Link& rModifyHdl, const XColorTable* pPalette = nullptr);
    ~ColorPropertyBox() override;

    com::tav::quor::orv::Any GetValue() const override;
    void SetValue(const com::tav::quor::orv::Any& rValue, const rtl::OUString& rPresetId) override;
    Control* GetControl() const override;

private:
    std::unique_ptr<ListBox> mpControl;
    std::vector<sal_Int32> maColors;
};

/** A font name: one of the fonts the application knows, or any name typed. */
class FontPropertyBox : public PropertySubControl
{
public:
    FontPropertyBox(sal_Int32 nType, ::Window* pParent, const com::tav::quor::orv::Any& rValue,
                    const Link& rModifyHdl);
    ~FontPropertyBox() override;

    com::tav::quor::orv::Any GetValue() const override;
    void SetValue(const com::tav::quor::orv::Any& rValue, const rtl::OUString& rPresetId) override;
    Control* GetControl() const override;

private:
    std::unique_ptr<ComboBox> mpControl;
};

/** The place of the property row that hosts one sub-control and gives it its own size. */
class PropertyControl : public Control
{
public:
    explicit PropertyControl(::Window* pParent);
    ~PropertyControl() override;

    void SetSubControl(std::unique_ptr<PropertySubControl> pSubControl);
    PropertySubControl* GetSubControl() const { return mpSubControl.get(); }
    void Resize() override;

private:
    std::unique_ptr<PropertySubControl> mpSubControl;
};
} // namespace qd
