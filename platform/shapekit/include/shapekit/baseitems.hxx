// Value kinds that many drawing-layer attributes share: lengths, switches, percentages, and
// named colours.

#pragma once

#include <basetools/color.hxx>
#include <itemstore/items.hxx>

/** Member id bits that carry a flag rather than a member: the length conversion flag. */
inline constexpr sal_uInt8 QDR_MEMBER_MASK = sal_uInt8(~QFX_MEMBER_CONVERT);

/** A signed length in the pool's metric (1/100 mm). Scales with the metric; its value is a
    component-model long, with or without the conversion flag. */
class QdrMetricItem : public QfxInt32Item
{
public:
    TYPEINFO_OVERRIDE();
    explicit QdrMetricItem(sal_uInt16 which = 0, sal_Int32 value = 0) : QfxInt32Item(which, value)
    {
    }

    bool HasMetrics() const override;
    /** value := value × mult ÷ div, truncated; false for a zero divisor. */
    bool ScaleMetrics(long mult, long div) override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** A switch of the drawing layer. */
class QdrYesNoItem : public QfxBoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QdrYesNoItem(sal_uInt16 which = 0, bool value = false) : QfxBoolItem(which, value) {}
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** The command item of an on/off switch. */
class QdrOnOffItem : public QfxBoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QdrOnOffItem(sal_uInt16 which = 0, bool value = false) : QfxBoolItem(which, value) {}
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** A percentage 0..100 (transparences). */
class QdrPercentItem : public QfxUInt16Item
{
public:
    TYPEINFO_OVERRIDE();
    explicit QdrPercentItem(sal_uInt16 which = 0, sal_uInt16 value = 0)
        : QfxUInt16Item(which, value)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** An attribute that may name an entry of the model's tables (colours, dashes, gradients...).
    An index of -1 means the value is given by the item, not by a table entry. */
class NameOrIndex : public QfxStringItem
{
public:
    TYPEINFO_OVERRIDE();
    static constexpr sal_uInt8 MID_NAME = 16;

    explicit NameOrIndex(sal_uInt16 which = 0, const rtl::OUString& name = rtl::OUString())
        : QfxStringItem(which, name)
    {
    }
    NameOrIndex(sal_uInt16 which, sal_Int32 index) : QfxStringItem(which), mnIndex(index) {}

    const rtl::OUString& GetName() const { return GetValue(); }
    void SetName(const rtl::OUString& name) { SetValue(name); }
    sal_Int32 GetIndex() const { return mnIndex; }
    bool IsIndex() const { return mnIndex >= 0; }

    bool operator==(const QfxPoolItem& r) const override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

protected:
    /** Member 16: takes a string and nothing else. */
    bool PutName(const com::tav::quor::orv::Any& value);

private:
    sal_Int32 mnIndex = -1;
};

/** A named colour. Members: 0 the colour as a long, 16 "Name". */
class XColorItem : public NameOrIndex
{
public:
    TYPEINFO_OVERRIDE();
    explicit XColorItem(sal_uInt16 which = 0, const rtl::OUString& name = rtl::OUString(),
                        const Color& color = Color(COL_BLACK))
        : NameOrIndex(which, name), maColor(color)
    {
    }
    XColorItem(sal_uInt16 which, const Color& color) : NameOrIndex(which), maColor(color) {}

    const Color& GetColorValue() const { return maColor; }
    void SetColorValue(const Color& color) { maColor = color; }

    bool operator==(const QfxPoolItem& r) const override;
    QfxItemPresentation GetPresentation(QfxItemPresentation, QfxMapUnit, QfxMapUnit,
                                        rtl::OUString& text) const override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    Color maColor;
};
