// The option groups as pool items, as the options dialog, the document printer and the
// document settings carry them through item sets. Each item holds an unbound copy of one group,
// filled from the module's options of a document type (and, for most groups, from the frame
// view of the current window); SetOptions writes it back through the options' setters, which
// marks every group whose values change.
#pragma once

#include <modulebase/optsitem.hxx>

#include <itemstore/poolitem.hxx>
#include <shapekit/optgrid.hxx>

class QdOptions;

namespace qd
{
class FrameView;
}

constexpr sal_uInt16 ATTR_OPTIONS_LAYOUT = 28332;
constexpr sal_uInt16 ATTR_OPTIONS_CONTENTS = 28333;
constexpr sal_uInt16 ATTR_OPTIONS_MISC = 28334;
constexpr sal_uInt16 ATTR_OPTIONS_SNAP = 28335;
constexpr sal_uInt16 ATTR_OPTIONS_PRINT = 28336;
constexpr sal_uInt16 ATTR_OPTIONS_GRID = 10298;

/** What the items with a group of their own share: the unbound group, equality over it and a
    member-wise clone. */
template <class Item, class Group> class QdOptionsGroupItem : public QfxPoolItem
{
public:
    bool operator==(const QfxPoolItem& rItem) const override
    {
        return QfxPoolItem::operator==(rItem) &&
               maGroup == static_cast<const QdOptionsGroupItem&>(rItem).maGroup;
    }
    QfxPoolItem* Clone(QfxItemPool* = nullptr) const override
    {
        return new Item(static_cast<const Item&>(*this));
    }

protected:
    explicit QdOptionsGroupItem(sal_uInt16 nWhich) : QfxPoolItem(nWhich), maGroup(0, false) {}
    QdOptionsGroupItem(const QdOptionsGroupItem&) = default;

    Group maGroup;
};

class QdOptionsLayoutItem : public QdOptionsGroupItem<QdOptionsLayoutItem, QdOptionsLayout>
{
public:
    TYPEINFO_OVERRIDE();
    explicit QdOptionsLayoutItem(sal_uInt16 nWhich);
    QdOptionsLayoutItem(sal_uInt16 nWhich, QdOptions* pOpts, qd::FrameView* pView = nullptr);
    ~QdOptionsLayoutItem() override;
    void SetOptions(QdOptions* pOpts) const;
    QdOptionsLayout& GetOptionsLayout() { return maGroup; }
    const QdOptionsLayout& GetOptionsLayout() const { return maGroup; }
};

class QdOptionsContentsItem : public QdOptionsGroupItem<QdOptionsContentsItem, QdOptionsContents>
{
public:
    TYPEINFO_OVERRIDE();
    explicit QdOptionsContentsItem(sal_uInt16 nWhich);
    /** The contents group carries nothing: neither argument is read. */
    QdOptionsContentsItem(sal_uInt16 nWhich, QdOptions* pOpts, qd::FrameView* pView = nullptr);
    ~QdOptionsContentsItem() override;
    void SetOptions(QdOptions* pOpts) const;
    QdOptionsContents& GetOptionsContents() { return maGroup; }
};

class QdOptionsMiscItem : public QdOptionsGroupItem<QdOptionsMiscItem, QdOptionsMisc>
{
public:
    TYPEINFO_OVERRIDE();
    explicit QdOptionsMiscItem(sal_uInt16 nWhich);
    QdOptionsMiscItem(sal_uInt16 nWhich, QdOptions* pOpts, qd::FrameView* pView = nullptr);
    ~QdOptionsMiscItem() override;
    /** Slide show respects z order is not written: the item does not carry it. */
    void SetOptions(QdOptions* pOpts) const;
    QdOptionsMisc& GetOptionsMisc() { return maGroup; }
    const QdOptionsMisc& GetOptionsMisc() const { return maGroup; }
};

class QdOptionsSnapItem : public QdOptionsGroupItem<QdOptionsSnapItem, QdOptionsSnap>
{
public:
    TYPEINFO_OVERRIDE();
    explicit QdOptionsSnapItem(sal_uInt16 nWhich);
    /** With a frame view its values are taken and the options are not read. */
    QdOptionsSnapItem(sal_uInt16 nWhich, QdOptions* pOpts, qd::FrameView* pView = nullptr);
    ~QdOptionsSnapItem() override;
    void SetOptions(QdOptions* pOpts) const;
    QdOptionsSnap& GetOptionsSnap() { return maGroup; }
};

class QdOptionsZoomItem : public QdOptionsGroupItem<QdOptionsZoomItem, QdOptionsZoom>
{
public:
    TYPEINFO_OVERRIDE();
    explicit QdOptionsZoomItem(sal_uInt16 nWhich);
    /** The frame view is not read. */
    QdOptionsZoomItem(sal_uInt16 nWhich, QdOptions* pOpts, qd::FrameView* pView = nullptr);
    ~QdOptionsZoomItem() override;
    void SetOptions(QdOptions* pOpts) const;
    QdOptionsZoom& GetOptionsZoom() { return maGroup; }
};

class QdOptionsPrintItem : public QdOptionsGroupItem<QdOptionsPrintItem, QdOptionsPrint>
{
public:
    TYPEINFO_OVERRIDE();
    explicit QdOptionsPrintItem(sal_uInt16 nWhich);
    /** The frame view is not read; the handout layout is not carried. */
    QdOptionsPrintItem(sal_uInt16 nWhich, QdOptions* pOpts, qd::FrameView* pView = nullptr);
    ~QdOptionsPrintItem() override;
    void SetOptions(QdOptions* pOpts) const;
    QdOptionsPrint& GetOptionsPrint() { return maGroup; }
    const QdOptionsPrint& GetOptionsPrint() const { return maGroup; }
};

/** The grid as the dialog shows it: the fine grid fields hold the number of subdivisions of a
    coarse step, not the fine distance. */
class QdOptionsGridItem : public QvxGridItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QdOptionsGridItem(sal_uInt16 nWhich);
    QdOptionsGridItem(sal_uInt16 nWhich, QdOptions& rOpts, qd::FrameView* pView = nullptr);
    ~QdOptionsGridItem() override;
    /** A clone keeps the class, so that what reads it back may still write it to options. */
    QfxPoolItem* Clone(QfxItemPool* pPool = nullptr) const override;
    void SetOptions(QdOptions& rOpts) const;
};
