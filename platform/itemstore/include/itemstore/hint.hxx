// Hints that broadcasters send to their listeners.

#pragma once

#include <basetools/rtti.hxx>
#include <sal/types.h>

// Gives broadcasts something to carry: a polymorphic base hint that listeners receive by const
// reference in Notify and tell apart by run-time type, and a simple hint that adds one numeric id.
// The ids are distinct single bits.
inline constexpr sal_uInt32 QFX_HINT_DYING = 0x00000001;
inline constexpr sal_uInt32 QFX_HINT_NAMECHANGED = 0x00000002;
inline constexpr sal_uInt32 QFX_HINT_TITLECHANGED = 0x00000004;
inline constexpr sal_uInt32 QFX_HINT_DATACHANGED = 0x00000008;
inline constexpr sal_uInt32 QFX_HINT_DOCCHANGED = 0x00000010;
inline constexpr sal_uInt32 QFX_HINT_UPDATEDONE = 0x00000020;
inline constexpr sal_uInt32 QFX_HINT_DEINITIALIZING = 0x00000040;
inline constexpr sal_uInt32 QFX_HINT_MODECHANGED = 0x00000080;
inline constexpr sal_uInt32 QFX_HINT_COLORS_CHANGED = 0x00001000;

class QfxHint
{
public:
    TYPEINFO();
    QfxHint() = default;
    QfxHint(const QfxHint&) = default;
    virtual ~QfxHint();
};

class QfxSimpleHint : public QfxHint
{
public:
    TYPEINFO_OVERRIDE();
    explicit QfxSimpleHint(sal_uInt32 id) : mnId(id) {}

    // Whatever id the constructor was given, unchecked; it stays fixed because there is no setter.
    sal_uInt32 GetId() const { return mnId; }

private:
    sal_uInt32 mnId;
};
