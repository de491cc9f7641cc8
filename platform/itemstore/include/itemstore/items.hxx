// The plain typed items: flag, numbers, text, enumeration, text list, lock bytes, point,
// rectangle, visibility.

#pragma once

#include <basetools/gen.hxx>
#include <basetools/globname.hxx>
#include <basetools/stream.hxx>
#include <itemstore/poolitem.hxx>
#include <rtl/ref.hxx>

#include <limits>
#include <utility>
#include <vector>

// Wraps single values in pool items, so that sets and pools can hold, compare, copy and exchange
// them without knowing the value's type. A caller builds an item from a which-id and a value and
// puts it into a set, which keeps a pooled copy; readers get a const item back and cast it by
// run-time type. QueryValue and PutValue move the value to and from the component model, and
// Store, Create and the stream constructors, where a class declares them, move it through a
// stream. Enumeration items are layered: an interface without a value, a class that stores it, and
// one that adds a run-time list.
class QfxBoolItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    // The first argument is the which-id, not the value: QfxBoolItem(true) makes an item with id 1
    // and value false.
    explicit QfxBoolItem(sal_uInt16 which = 0, bool value = false)
        : QfxPoolItem(which), mbValue(value)
    {
    }
    // Gets no format version, unlike Create and Store; a layout that depends on the version has to
    // be handled in Create.
    QfxBoolItem(sal_uInt16 which, QvStream& stream);

    bool GetValue() const { return mbValue; }
    // Meant for an item the caller owns. Sets hand out const items because a poolable id shares
    // one copy among equal items, so a change in place would reach every holder; to change a set's
    // value, alter a copy and Put it again.
    void SetValue(bool value) { mbValue = value; }
    virtual rtl::OUString GetValueTextByVal(bool value) const;

    bool operator==(const QfxPoolItem& r) const override;
    int Compare(const QfxPoolItem& r) const override;
    QfxItemPresentation GetPresentation(QfxItemPresentation, QfxMapUnit, QfxMapUnit,
                                        rtl::OUString& text) const override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Create(QvStream& stream, sal_uInt16 version) const override;
    QvStream& Store(QvStream& stream, sal_uInt16 version) const override;
    // A class derived from this one with fields of its own needs its own Clone and Create, as the
    // inherited ones know nothing of those fields.
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    bool mbValue;
};

namespace qfx
{
/** Reads any component-model integer that fits T; false, leaving out as it was, for any other
    value. */
template <class T> bool anyToInteger(const com::tav::quor::orv::Any& value, T& out)
{
    // The signed read comes first and serves negative numbers; the unsigned read below is only a
    // second try for a value the signed one refuses.
    sal_Int64 n = 0;
    if (!(value >>= n))
    {
        sal_uInt64 u = 0;
        // The limit is compared at 64 bits, before narrowing. With T = sal_uInt8 the limit is 255,
        // so 256 is refused here instead of becoming 0 in the cast.
        if (!(value >>= u) || u > sal_uInt64(std::numeric_limits<T>::max()))
            return false;
        out = T(u);
        return true;
    }
    // For an unsigned T the minimum is 0, so -1 already fails the first test. The upper limit is
    // compared as unsigned because the maximum of sal_uInt64 would not fit sal_Int64. The n > 0
    // guard keeps negatives out of that comparison: for sal_Int16, -5 would otherwise turn into a
    // huge unsigned number and be refused, although it fits.
    if (n < sal_Int64(std::numeric_limits<T>::min()) ||
        (n > 0 && sal_uInt64(n) > sal_uInt64(std::numeric_limits<T>::max())))
        return false;
    // Reached only after both limits have passed, so the cast loses nothing and a refused value
    // leaves out untouched.
    out = T(n);
    return true;
}
} // namespace qfx

// Integer items of fixed width: value, equality, order, presentation in decimal, the value as
// the matching component-model integer, and storing in the stream's byte order.
#define QFX_DECL_INTEGER_ITEM(Class, T)                                                            \
    class Class : public QfxPoolItem                                                               \
    {                                                                                              \
    public:                                                                                        \
        TYPEINFO_OVERRIDE();                                                                       \
        explicit Class(sal_uInt16 which = 0, T value = 0) : QfxPoolItem(which), mnValue(value) {}  \
        Class(sal_uInt16 which, QvStream& stream);                                                 \
        T GetValue() const { return mnValue; }                                                     \
        void SetValue(T value) { mnValue = value; }                                                \
        bool operator==(const QfxPoolItem& r) const override;                                      \
        int Compare(const QfxPoolItem& r) const override;                                          \
        QfxItemPresentation GetPresentation(QfxItemPresentation, QfxMapUnit, QfxMapUnit,           \
                                            rtl::OUString& text) const override;                   \
        bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;   \
        bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;     \
        QfxPoolItem* Create(QvStream& stream, sal_uInt16 version) const override;                  \
        QvStream& Store(QvStream& stream, sal_uInt16 version) const override;                      \
        QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;                            \
                                                                                                   \
    private:                                                                                       \
        T mnValue;                                                                                 \
    }

// Each use defines a complete class that differs from the others only in name and in T. The
// constructor and SetValue take T itself, so a wider argument is converted before the item sees
// it: 300 given to a QfxByteItem arrives as 44. Use anyToInteger where a range check is wanted.
QFX_DECL_INTEGER_ITEM(QfxByteItem, sal_uInt8);
QFX_DECL_INTEGER_ITEM(QfxInt16Item, sal_Int16);
QFX_DECL_INTEGER_ITEM(QfxUInt16Item, sal_uInt16);
QFX_DECL_INTEGER_ITEM(QfxInt32Item, sal_Int32);
QFX_DECL_INTEGER_ITEM(QfxUInt32Item, sal_uInt32);

class QfxStringItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QfxStringItem(sal_uInt16 which = 0, const rtl::OUString& value = rtl::OUString())
        : QfxPoolItem(which), maValue(value)
    {
    }
    QfxStringItem(sal_uInt16 which, QvStream& stream);

    // Refers to the item's own string, so it must not be used after the item is gone, and it shows
    // the new text after SetValue.
    const rtl::OUString& GetValue() const { return maValue; }
    void SetValue(const rtl::OUString& value) { maValue = value; }

    bool operator==(const QfxPoolItem& r) const override;
    int Compare(const QfxPoolItem& r) const override;
    QfxItemPresentation GetPresentation(QfxItemPresentation, QfxMapUnit, QfxMapUnit,
                                        rtl::OUString& text) const override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Create(QvStream& stream, sal_uInt16 version) const override;
    QvStream& Store(QvStream& stream, sal_uInt16 version) const override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    rtl::OUString maValue;
};

/** Items whose value is one of a numbered set. */
class QfxEnumItemInterface : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    // Has no default which-id, unlike the concrete items; derived classes pass theirs on.
    explicit QfxEnumItemInterface(sal_uInt16 which) : QfxPoolItem(which) {}

    // Positions run from 0 to this count less one. QfxEnumItem does not define it, so that class
    // stays abstract and a concrete enumeration has to supply the count.
    virtual sal_uInt16 GetValueCount() const = 0;
    virtual sal_uInt16 GetEnumValue() const = 0;
    virtual void SetEnumValue(sal_uInt16 value) = 0;
    // Takes a position, not a value; for a value, go through GetPosByValue first and check for
    // 0xFFFF.
    virtual rtl::OUString GetValueTextByPos(sal_uInt16 pos) const;
    /** The value at a position; by default the position itself. */
    virtual sal_uInt16 GetValueByPos(sal_uInt16 pos) const;
    /** The position of a value, or 0xFFFF. */
    virtual sal_uInt16 GetPosByValue(sal_uInt16 value) const;
    // Takes a value, not a position, so a caller walking positions converts each with
    // GetValueByPos.
    virtual bool IsEnabled(sal_uInt16 value) const;

    // Comparison and component-model exchange are declared at this level for all enumerations. The
    // class has no value field, so the value can be reached only through GetEnumValue and
    // SetEnumValue.
    bool operator==(const QfxPoolItem& r) const override;
    int Compare(const QfxPoolItem& r) const override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
};

class QfxEnumItem : public QfxEnumItemInterface
{
public:
    TYPEINFO_OVERRIDE();
    explicit QfxEnumItem(sal_uInt16 which = 0, sal_uInt16 value = 0)
        : QfxEnumItemInterface(which), mnValue(value)
    {
    }
    /** Reads the 16-bit value. */
    QfxEnumItem(sal_uInt16 which, QvStream& stream);

    sal_uInt16 GetValue() const { return mnValue; }
    // Stores the value as given, without checking that the enumeration lists it.
    void SetValue(sal_uInt16 value) { mnValue = value; }
    sal_uInt16 GetEnumValue() const override { return mnValue; }
    // Does the same as SetValue, but can be called by code that knows only the interface.
    void SetEnumValue(sal_uInt16 value) override { mnValue = value; }

    QfxItemPresentation GetPresentation(QfxItemPresentation, QfxMapUnit, QfxMapUnit,
                                        rtl::OUString& text) const override;
    QvStream& Store(QvStream& stream, sal_uInt16 version) const override;

private:
    sal_uInt16 mnValue;
};

/** An enumeration item whose values and texts are given at run time. */
class QfxAllEnumItem : public QfxEnumItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QfxAllEnumItem(sal_uInt16 which = 0, sal_uInt16 value = 0) : QfxEnumItem(which, value)
    {
    }
    // Only the 16-bit value comes from the stream. The list of values and texts starts empty and
    // has to be filled again with InsertValue.
    QfxAllEnumItem(sal_uInt16 which, QvStream& stream) : QfxEnumItem(which, stream) {}

    /** Inserts or replaces the text of a value; values stay sorted. */
    void InsertValue(sal_uInt16 value, const rtl::OUString& text);
    // Entries behind the removed one move down by one, so positions obtained earlier may no longer
    // match.
    void RemoveValue(sal_uInt16 value);

    sal_uInt16 GetValueCount() const override { return sal_uInt16(maValues.size()); }
    rtl::OUString GetValueTextByPos(sal_uInt16 pos) const override;
    // Overridden together with GetPosByValue because positions here index the sorted list and need
    // not equal the values. With 10, 20 and 40 listed, position 1 is value 20 and value 40 is
    // position 2, while 30 has no position.
    sal_uInt16 GetValueByPos(sal_uInt16 pos) const override;
    sal_uInt16 GetPosByValue(sal_uInt16 value) const override;

    QfxPoolItem* Create(QvStream& stream, sal_uInt16 version) const override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    // Pairs of value and text, one per value, in ascending order of value. Inserting 15 between 10
    // and 20 moves 20 from position 1 to position 2. The current value is kept apart from this
    // list, in QfxEnumItem.
    std::vector<std::pair<sal_uInt16, rtl::OUString>> maValues;
};

class QfxStringListItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QfxStringListItem(sal_uInt16 which = 0) : QfxPoolItem(which) {}
    // Takes the list by value and moves it in, so a caller that passes a temporary or uses
    // std::move avoids copying the strings.
    QfxStringListItem(sal_uInt16 which, std::vector<rtl::OUString> list)
        : QfxPoolItem(which), maList(std::move(list))
    {
    }

    const std::vector<rtl::OUString>& GetList() const { return maList; }
    // Gives direct access for editing the entries in place. The const overload is chosen for items
    // read from a set, which keeps pooled copies from being changed this way.
    std::vector<rtl::OUString>& GetList() { return maList; }
    /** The entries joined with line feeds. */
    rtl::OUString GetString() const;
    /** Splits at line feeds (a final line feed ends the last entry). */
    void SetString(const rtl::OUString& text);

    bool operator==(const QfxPoolItem& r) const override;
    QfxItemPresentation GetPresentation(QfxItemPresentation, QfxMapUnit, QfxMapUnit,
                                        rtl::OUString& text) const override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Create(QvStream& stream, sal_uInt16 version) const override;
    QvStream& Store(QvStream& stream, sal_uInt16 version) const override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    // An entry that itself contains a line feed does not survive GetString followed by SetString:
    // the single entry "a", line feed, "b" comes back as two entries.
    std::vector<rtl::OUString> maList;
};

// Carries a reference to a byte store rather than the bytes. It declares neither Create nor Store,
// so the base class decides what streaming does.
class QfxLockBytesItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QfxLockBytesItem(sal_uInt16 which = 0, QvLockBytes* lockBytes = nullptr)
        : QfxPoolItem(which), mxVal(lockBytes)
    {
    }

    // Borrowed and possibly null. A caller that needs the lock bytes beyond the life of this item
    // has to take its own reference.
    QvLockBytes* GetValue() const { return mxVal.get(); }

    /** Equal when both hold the same lock bytes. */
    bool operator==(const QfxPoolItem& r) const override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    // Counted reference: the lock bytes live at least as long as this item, and other holders may
    // share them.
    rtl::Reference<QvLockBytes> mxVal;
};

/** Members: 1 "X", 2 "Y". */
class QfxPointItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    // Member ids go into the memberId argument of QueryValue and PutValue to address one
    // coordinate; 0, the default there, is neither of them.
    static constexpr sal_uInt8 MID_X = 1;
    static constexpr sal_uInt8 MID_Y = 2;

    explicit QfxPointItem(sal_uInt16 which = 0, const Point& value = Point())
        : QfxPoolItem(which), maVal(value)
    {
    }

    const Point& GetValue() const { return maVal; }
    void SetValue(const Point& value) { maVal = value; }

    bool operator==(const QfxPoolItem& r) const override;
    QfxItemPresentation GetPresentation(QfxItemPresentation, QfxMapUnit, QfxMapUnit,
                                        rtl::OUString& text) const override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Create(QvStream& stream, sal_uInt16 version) const override;
    QvStream& Store(QvStream& stream, sal_uInt16 version) const override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    Point maVal;
};

/** Members: 3 "Left", 4 "Top", 5 "Width", 6 "Height". */
class QfxRectangleItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    // Numbering goes on after the point item's 1 and 2, so an id never means a coordinate in both
    // classes. Passing 5, for example, addresses the width alone.
    static constexpr sal_uInt8 MID_LEFT = 3;
    static constexpr sal_uInt8 MID_TOP = 4;
    static constexpr sal_uInt8 MID_WIDTH = 5;
    static constexpr sal_uInt8 MID_HEIGHT = 6;

    explicit QfxRectangleItem(sal_uInt16 which = 0, const Rectangle& value = Rectangle())
        : QfxPoolItem(which), maVal(value)
    {
    }

    const Rectangle& GetValue() const { return maVal; }
    // Replaces the whole rectangle; to change one member, use PutValue with its id or set an
    // altered copy.
    void SetValue(const Rectangle& value) { maVal = value; }

    bool operator==(const QfxPoolItem& r) const override;
    QfxItemPresentation GetPresentation(QfxItemPresentation, QfxMapUnit, QfxMapUnit,
                                        rtl::OUString& text) const override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Create(QvStream& stream, sal_uInt16 version) const override;
    QvStream& Store(QvStream& stream, sal_uInt16 version) const override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    Rectangle maVal;
};

/** Whether a command is shown: false hides it. */
class QfxVisibilityItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    // Visible by default, whereas a QfxBoolItem starts as false. The two are unrelated types, so a
    // cast to QfxBoolItem does not find a visibility item.
    explicit QfxVisibilityItem(sal_uInt16 which = 0, bool visible = true)
        : QfxPoolItem(which), mbVisible(visible)
    {
    }

    bool GetValue() const { return mbVisible; }
    void SetValue(bool visible) { mbVisible = visible; }

    bool operator==(const QfxPoolItem& r) const override;
    // Together with PutValue this is the declared way in and out for code that does not know the
    // class; there is no stream or presentation override here.
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    bool mbVisible;
};

/** A class id; its value is the 16 bytes as a byte sequence. */
class QfxGlobalNameItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QfxGlobalNameItem(sal_uInt16 which = 0, const QvGlobalName& value = QvGlobalName())
        : QfxPoolItem(which), maName(value)
    {
    }

    const QvGlobalName& GetValue() const { return maName; }
    void SetValue(const QvGlobalName& value) { maName = value; }

    bool operator==(const QfxPoolItem& r) const override;
    // The sequence has the length PutValue demands, so a value read from one item can be put into
    // another.
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    /** Takes exactly 16 bytes. */
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    QvGlobalName maName;
};
