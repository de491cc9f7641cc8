// The module's own item ids of the layer and duplicate dialogs' sets, and the layer items; the
// module and its dialog library both make and read them.
#pragma once

#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/xitems.hxx>

#include <optional>

#include <type_traits>

namespace qd
{
// The layer dialogs' set: ATTR_LAYER_START to ATTR_LAYER_END.
inline constexpr sal_uInt16 ATTR_LAYER_START = 28238;
inline constexpr sal_uInt16 ATTR_LAYER_NAME = 28238;
inline constexpr sal_uInt16 ATTR_LAYER_VISIBLE = 28239;
inline constexpr sal_uInt16 ATTR_LAYER_PRINTABLE = 28240;
inline constexpr sal_uInt16 ATTR_LAYER_LOCKED = 28241;
inline constexpr sal_uInt16 ATTR_LAYER_THISPAGE = 28242;
inline constexpr sal_uInt16 ATTR_LAYER_TITLE = 28243;
inline constexpr sal_uInt16 ATTR_LAYER_DESC = 28244;
inline constexpr sal_uInt16 ATTR_LAYER_END = 28244;

// The duplicate arguments, in one item set: ATTR_COPY_START to ATTR_COPY_END.
inline constexpr sal_uInt16 ATTR_COPY_START = 28320;
inline constexpr sal_uInt16 ATTR_COPY_END = 28327;
inline constexpr sal_uInt16 ATTR_COPY_NUMBER = 28320;      // copies (16 bits)
inline constexpr sal_uInt16 ATTR_COPY_MOVE_X = 28321;      // 1/100 mm per copy
inline constexpr sal_uInt16 ATTR_COPY_MOVE_Y = 28322;      // 1/100 mm per copy
inline constexpr sal_uInt16 ATTR_COPY_ANGLE = 28323;       // degrees per copy
inline constexpr sal_uInt16 ATTR_COPY_WIDTH = 28324;       // width change per copy
inline constexpr sal_uInt16 ATTR_COPY_HEIGHT = 28325;      // height change per copy
inline constexpr sal_uInt16 ATTR_COPY_START_COLOR = 28326; // colour items
inline constexpr sal_uInt16 ATTR_COPY_END_COLOR = 28327;

// The snap line dialog's set: ATTR_SNAPLINE_START to ATTR_SNAPLINE_END.
inline constexpr sal_uInt16 ATTR_SNAPLINE_START = 28328;
inline constexpr sal_uInt16 ATTR_SNAPLINE_KIND = 28328; // SnapLineKind (16 bits)
inline constexpr sal_uInt16 ATTR_SNAPLINE_X = 28329;    // page coordinates
inline constexpr sal_uInt16 ATTR_SNAPLINE_Y = 28330;
inline constexpr sal_uInt16 ATTR_SNAPLINE_END = 28330;

// The slide design set: ATTR_PRESLAYOUT_START to ATTR_PRESLAYOUT_END.
inline constexpr sal_uInt16 ATTR_PRESLAYOUT_START = 28374;
inline constexpr sal_uInt16 ATTR_PRESLAYOUT_NAME = 28374;          // string: layout, or file#layout
inline constexpr sal_uInt16 ATTR_PRESLAYOUT_LOAD = 28375;          // bool: from a file
inline constexpr sal_uInt16 ATTR_PRESLAYOUT_MASTER_PAGE = 28376;   // bool: all slides of the layout
inline constexpr sal_uInt16 ATTR_PRESLAYOUT_CHECK_MASTERS = 28377; // bool: unused masters go
inline constexpr sal_uInt16 ATTR_PRESLAYOUT_END = 28377;

/** What ATTR_SNAPLINE_KIND makes. */
enum class SnapLineKind : sal_uInt16
{
    Horizontal = 0,
    Vertical = 1,
    Point = 2
};

/** The value of the set's own item of nWhich, or aDefault when it has none of class T. */
template <class T>
auto ItemValueOr(const QfxItemSet& rSet, sal_uInt16 nWhich, decltype(T().GetValue()) aDefault)
    -> std::decay_t<decltype(T().GetValue())>
{
    const QfxPoolItem* pItem = nullptr;
    if (rSet.GetItemState(nWhich, false, &pItem) == QFX_ITEM_SET)
        if (const auto* pValue = dynamic_cast<const T*>(pItem))
            return pValue->GetValue();
    return aDefault;
}

/** The colour of the set's own colour item of nWhich, or none. */
inline std::optional<Color> ItemColour(const QfxItemSet& rSet, sal_uInt16 nWhich)
{
    if (const auto* pColor = rSet.GetItem<XColorItem>(nWhich, false))
        return pColor->GetColorValue();
    return std::nullopt;
}

// A string or flag item of a fixed id; readers take them as their plain base items.
template <class Base, sal_uInt16 nId> class QdAttrItem : public Base
{
public:
    explicit QdAttrItem(decltype(Base().GetValue()) aValue = {}) : Base(nId, aValue) {}
    QfxPoolItem* Clone(QfxItemPool* = nullptr) const override { return new QdAttrItem(*this); }
};

using QdAttrLayerName = QdAttrItem<QfxStringItem, ATTR_LAYER_NAME>;
using QdAttrLayerVisible = QdAttrItem<QfxBoolItem, ATTR_LAYER_VISIBLE>;
using QdAttrLayerPrintable = QdAttrItem<QfxBoolItem, ATTR_LAYER_PRINTABLE>;
using QdAttrLayerLocked = QdAttrItem<QfxBoolItem, ATTR_LAYER_LOCKED>;
using QdAttrLayerThisPage = QdAttrItem<QfxBoolItem, ATTR_LAYER_THISPAGE>;
using QdAttrLayerTitle = QdAttrItem<QfxStringItem, ATTR_LAYER_TITLE>;
using QdAttrLayerDesc = QdAttrItem<QfxStringItem, ATTR_LAYER_DESC>;
} // namespace qd
