// Attribute items of the slide transition: effect, speed, advance mode and time.
#pragma once

#include <basetools/stream.hxx>
#include <itemstore/items.hxx>

// Declares the four pool items of a slide transition, each bound to its own attribute id: three
// enumerated ones stamped out by a macro, and a 32-bit time. The enumerated classes get their ids,
// counts and defaults from the matching macro in diaitems.cxx, whereas DiaTimeItem hands its id to
// the base right here.
inline constexpr sal_uInt16 ATTR_DIA_EFFECT = 28245;
inline constexpr sal_uInt16 ATTR_DIA_SPEED = 28246;
inline constexpr sal_uInt16 ATTR_DIA_AUTO = 28247;
inline constexpr sal_uInt16 ATTR_DIA_TIME = 28248;

// DEFAULT_VALUE can be a default argument ahead of its declaration because such arguments are
// looked up in the complete class. Its value is set in diaitems.cxx, so a new default is a change
// there alone.
#define QD_DECL_DIA_ENUM_ITEM(Class)                                                               \
    class Class : public QfxEnumItem                                                               \
    {                                                                                              \
    public:                                                                                        \
        TYPEINFO_OVERRIDE();                                                                       \
        explicit Class(sal_uInt16 nValue = DEFAULT_VALUE);                                         \
        explicit Class(QvStream& rStream);                                                         \
        QfxPoolItem* Clone(QfxItemPool* pPool = nullptr) const override;                           \
        QfxPoolItem* Create(QvStream& rStream, sal_uInt16 nVersion) const override;                \
        sal_uInt16 GetValueCount() const override;                                                 \
        static const sal_uInt16 DEFAULT_VALUE;                                                     \
    }

QD_DECL_DIA_ENUM_ITEM(DiaEffectItem);
QD_DECL_DIA_ENUM_ITEM(DiaSpeedItem);
QD_DECL_DIA_ENUM_ITEM(DiaAutoItem);

#undef QD_DECL_DIA_ENUM_ITEM

class DiaTimeItem : public QfxUInt32Item
{
public:
    TYPEINFO_OVERRIDE();
    // Being explicit, this keeps a bare number from turning into an item unnoticed.
    explicit DiaTimeItem(sal_uInt32 nValue = 0) : QfxUInt32Item(ATTR_DIA_TIME, nValue) {}
    explicit DiaTimeItem(QvStream& rStream) : QfxUInt32Item(ATTR_DIA_TIME, rStream) {}
    QfxPoolItem* Clone(QfxItemPool* pPool = nullptr) const override;
    QfxPoolItem* Create(QvStream& rStream, sal_uInt16 nVersion) const override;
    bool operator==(const QfxPoolItem& rOther) const override;
};
