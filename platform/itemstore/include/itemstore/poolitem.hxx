// Pool items: typed values keyed by a 16-bit which-id, held by item pools and item sets.
//
// An item's virtual operations come in this order: type token and test, destructor, equality,
// comparison, presentation, version, metric scaling, metric test, value query and put by
// member id, stream creation and storing, Clone. Pools count the sets that share an item
// (AddRef/ReleaseRef are the pool's business).

#pragma once

#include <basetools/rtti.hxx>
#include <orv/Any.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

class QfxItemPool;
class QvStream;

typedef sal_uInt16 QfxItemState;

inline constexpr QfxItemState QFX_ITEM_UNKNOWN = 0x0000; // the set has no slot for the id
inline constexpr QfxItemState QFX_ITEM_DISABLED = 0x0001;
inline constexpr QfxItemState QFX_ITEM_READONLY = 0x0002;
inline constexpr QfxItemState QFX_ITEM_DONTCARE = 0x0010; // several values: invalid
inline constexpr QfxItemState QFX_ITEM_DEFAULT = 0x0020;  // not set: the pool default applies
inline constexpr QfxItemState QFX_ITEM_SET = 0x0030;

/** Which-ids up to this one are attribute ids; larger ids are command slot ids. */
inline constexpr sal_uInt16 QFX_WHICH_MAX = 4999;

/** Member id flag: convert lengths between the pool's metric and 1/100 mm. */
inline constexpr sal_uInt8 QFX_MEMBER_CONVERT = 0x40;

enum QfxMapUnit
{
    QFX_MAPUNIT_100TH_MM = 0,
    QFX_MAPUNIT_10TH_MM,
    QFX_MAPUNIT_MM,
    QFX_MAPUNIT_CM,
    QFX_MAPUNIT_1000TH_INCH,
    QFX_MAPUNIT_100TH_INCH,
    QFX_MAPUNIT_10TH_INCH,
    QFX_MAPUNIT_INCH,
    QFX_MAPUNIT_POINT,
    QFX_MAPUNIT_TWIP,
    QFX_MAPUNIT_PIXEL
};

enum QfxItemPresentation
{
    QFX_ITEM_PRESENTATION_NONE,
    QFX_ITEM_PRESENTATION_NAMELESS,
    QFX_ITEM_PRESENTATION_COMPLETE
};

class QfxPoolItem
{
    friend class QfxItemPool;

public:
    TYPEINFO();

    explicit QfxPoolItem(sal_uInt16 which = 0) : mnWhich(which) {}
    QfxPoolItem(const QfxPoolItem& r) : mnWhich(r.mnWhich) {}
    virtual ~QfxPoolItem();

    sal_uInt16 Which() const { return mnWhich; }
    void SetWhich(sal_uInt16 which) { mnWhich = which; }

    /** Same type and value (the which-id is not compared). */
    virtual bool operator==(const QfxPoolItem& r) const;
    bool operator!=(const QfxPoolItem& r) const { return !(*this == r); }
    /** Order of values for sorting; 0 when equal or not comparable. */
    virtual int Compare(const QfxPoolItem& r) const;
    virtual QfxItemPresentation GetPresentation(QfxItemPresentation presentation,
                                                QfxMapUnit coreUnit, QfxMapUnit presentationUnit,
                                                rtl::OUString& text) const;
    virtual sal_uInt16 GetVersion(sal_uInt16 fileFormatVersion) const;
    virtual bool ScaleMetrics(long mult, long div);
    virtual bool HasMetrics() const;
    /** The value, or the part that memberId selects; false for an unknown member. */
    virtual bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const;
    virtual bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0);
    /** A new item of this type read from the stream (null when the type cannot be stored). */
    virtual QfxPoolItem* Create(QvStream& stream, sal_uInt16 itemVersion) const;
    virtual QvStream& Store(QvStream& stream, sal_uInt16 itemVersion) const;
    virtual QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const = 0;

    sal_uInt32 GetRefCount() const { return mnRefCount; }
    /** True for the pool defaults and static defaults, which are never counted. */
    bool IsDefaultItem() const { return mnKind != Kind::Plain; }

protected:
    QfxPoolItem& operator=(const QfxPoolItem&) = default;

private:
    enum class Kind : sal_uInt8
    {
        Plain,
        StaticDefault,
        PoolDefault
    };

    // Ordered to leave no tail padding: a derived item's values would otherwise share a word
    // with a padding byte no copy writes, and the compiler compares such values by whole words
    // (masking that byte off), which memory checkers report as a read of uninitialised memory.
    sal_uInt16 mnWhich;
    Kind mnKind = Kind::Plain;
    sal_uInt32 mnRefCount = 0;
};

/** An item without value: the result type of commands that return nothing. */
class QfxVoidItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QfxVoidItem(sal_uInt16 which) : QfxPoolItem(which) {}
    bool operator==(const QfxPoolItem& r) const override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** True when both point to equal items (or both are null). */
bool IsItemEqual(const QfxPoolItem* a, const QfxPoolItem* b);
