// The plain typed items: their comparison, presentation, component values, and storing.
#include <itemstore/items.hxx>

#include <orv/Sequence.hxx>
#include <rtl/ustrbuf.hxx>

using com::tav::quor::orv::Any;
using com::tav::quor::orv::Sequence;

using qfx::anyToInteger;

namespace
{

template <class T> int compareValues(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

rtl::OUString number(sal_Int64 n)
{
    return rtl::OUString::number(n);
}

// The component model has no unsigned 8-bit integer: bytes travel as 8-bit signed values.
template <class T> Any integerToAny(T v)
{
    if constexpr (std::is_same_v<T, sal_uInt8>)
        return com::tav::quor::orv::makeAny(sal_Int8(v));
    else
        return com::tav::quor::orv::makeAny(v);
}

} // namespace

// ------------------------------------------------------------------------------------- bool

TYPEINIT1(QfxBoolItem, QfxPoolItem);

QfxBoolItem::QfxBoolItem(sal_uInt16 which, QvStream& stream) : QfxPoolItem(which), mbValue(false)
{
    sal_uInt8 b = 0;
    stream >> b;
    mbValue = b != 0;
}

rtl::OUString QfxBoolItem::GetValueTextByVal(bool value) const
{
    return rtl::OUString(value ? u"TRUE" : u"FALSE");
}

bool QfxBoolItem::operator==(const QfxPoolItem& r) const
{
    return Type() == r.Type() && mbValue == static_cast<const QfxBoolItem&>(r).mbValue;
}

int QfxBoolItem::Compare(const QfxPoolItem& r) const
{
    return compareValues(int(mbValue), int(static_cast<const QfxBoolItem&>(r).mbValue));
}

QfxItemPresentation QfxBoolItem::GetPresentation(QfxItemPresentation p, QfxMapUnit, QfxMapUnit,
                                                 rtl::OUString& text) const
{
    text = GetValueTextByVal(mbValue);
    return p == QFX_ITEM_PRESENTATION_NONE ? QFX_ITEM_PRESENTATION_NAMELESS : p;
}

bool QfxBoolItem::QueryValue(Any& value, sal_uInt8) const
{
    value <<= mbValue;
    return true;
}

bool QfxBoolItem::PutValue(const Any& value, sal_uInt8)
{
    bool b = false;
    if (!(value >>= b))
        return false;
    mbValue = b;
    return true;
}

QfxPoolItem* QfxBoolItem::Create(QvStream& stream, sal_uInt16) const
{
    return new QfxBoolItem(Which(), stream);
}

QvStream& QfxBoolItem::Store(QvStream& stream, sal_uInt16) const
{
    return stream << sal_uInt8(mbValue ? 1 : 0);
}

QfxPoolItem* QfxBoolItem::Clone(QfxItemPool*) const
{
    return new QfxBoolItem(*this);
}

// --------------------------------------------------------------------------------- integers

#define QFX_IMPL_INTEGER_ITEM(Class, T)                                                            \
    TYPEINIT1(Class, QfxPoolItem);                                                                 \
    Class::Class(sal_uInt16 which, QvStream& stream) : QfxPoolItem(which), mnValue(0)              \
    {                                                                                              \
        stream >> mnValue;                                                                         \
    }                                                                                              \
    bool Class::operator==(const QfxPoolItem& r) const                                             \
    {                                                                                              \
        return Type() == r.Type() && mnValue == static_cast<const Class&>(r).mnValue;              \
    }                                                                                              \
    int Class::Compare(const QfxPoolItem& r) const                                                 \
    {                                                                                              \
        return compareValues(mnValue, static_cast<const Class&>(r).mnValue);                       \
    }                                                                                              \
    QfxItemPresentation Class::GetPresentation(QfxItemPresentation p, QfxMapUnit, QfxMapUnit,      \
                                               rtl::OUString& text) const                          \
    {                                                                                              \
        text = number(mnValue);                                                                    \
        return p == QFX_ITEM_PRESENTATION_NONE ? QFX_ITEM_PRESENTATION_NAMELESS : p;               \
    }                                                                                              \
    bool Class::QueryValue(Any& value, sal_uInt8) const                                            \
    {                                                                                              \
        value = integerToAny(mnValue);                                                             \
        return true;                                                                               \
    }                                                                                              \
    bool Class::PutValue(const Any& value, sal_uInt8)                                              \
    {                                                                                              \
        T v = 0;                                                                                   \
        if (!anyToInteger(value, v))                                                               \
        {                                                                                          \
            sal_Int8 b = 0; /* a byte item also takes the signed byte it travels as */             \
            if (!(std::is_same_v<T, sal_uInt8> && (value >>= b)))                                  \
                return false;                                                                      \
            v = T(sal_uInt8(b));                                                                   \
        }                                                                                          \
        mnValue = v;                                                                               \
        return true;                                                                               \
    }                                                                                              \
    QfxPoolItem* Class::Create(QvStream& stream, sal_uInt16) const                                 \
    {                                                                                              \
        return new Class(Which(), stream);                                                         \
    }                                                                                              \
    QvStream& Class::Store(QvStream& stream, sal_uInt16) const                                     \
    {                                                                                              \
        return stream << mnValue;                                                                  \
    }                                                                                              \
    QfxPoolItem* Class::Clone(QfxItemPool*) const                                                  \
    {                                                                                              \
        return new Class(*this);                                                                   \
    }

QFX_IMPL_INTEGER_ITEM(QfxByteItem, sal_uInt8)
QFX_IMPL_INTEGER_ITEM(QfxInt16Item, sal_Int16)
QFX_IMPL_INTEGER_ITEM(QfxUInt16Item, sal_uInt16)
QFX_IMPL_INTEGER_ITEM(QfxInt32Item, sal_Int32)
QFX_IMPL_INTEGER_ITEM(QfxUInt32Item, sal_uInt32)

// ----------------------------------------------------------------------------------- string

TYPEINIT1(QfxStringItem, QfxPoolItem);

QfxStringItem::QfxStringItem(sal_uInt16 which, QvStream& stream) : QfxPoolItem(which)
{
    stream.ReadUniString(maValue);
}

bool QfxStringItem::operator==(const QfxPoolItem& r) const
{
    return Type() == r.Type() && maValue == static_cast<const QfxStringItem&>(r).maValue;
}

int QfxStringItem::Compare(const QfxPoolItem& r) const
{
    const sal_Int32 c = maValue.compareTo(static_cast<const QfxStringItem&>(r).maValue);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QfxItemPresentation QfxStringItem::GetPresentation(QfxItemPresentation p, QfxMapUnit, QfxMapUnit,
                                                   rtl::OUString& text) const
{
    text = maValue;
    return p == QFX_ITEM_PRESENTATION_NONE ? QFX_ITEM_PRESENTATION_NAMELESS : p;
}

bool QfxStringItem::QueryValue(Any& value, sal_uInt8) const
{
    value <<= maValue;
    return true;
}

bool QfxStringItem::PutValue(const Any& value, sal_uInt8)
{
    rtl::OUString s;
    if (!(value >>= s))
        return false;
    maValue = s;
    return true;
}

QfxPoolItem* QfxStringItem::Create(QvStream& stream, sal_uInt16) const
{
    return new QfxStringItem(Which(), stream);
}

QvStream& QfxStringItem::Store(QvStream& stream, sal_uInt16) const
{
    stream.WriteUniString(maValue);
    return stream;
}

QfxPoolItem* QfxStringItem::Clone(QfxItemPool*) const
{
    return new QfxStringItem(*this);
}

// ------------------------------------------------------------------------------ enumerations

TYPEINIT1(QfxEnumItemInterface, QfxPoolItem);
TYPEINIT1(QfxEnumItem, QfxEnumItemInterface);
TYPEINIT1(QfxAllEnumItem, QfxEnumItem);

rtl::OUString QfxEnumItemInterface::GetValueTextByPos(sal_uInt16) const
{
    return rtl::OUString();
}

sal_uInt16 QfxEnumItemInterface::GetValueByPos(sal_uInt16 pos) const
{
    return pos;
}

sal_uInt16 QfxEnumItemInterface::GetPosByValue(sal_uInt16 value) const
{
    const sal_uInt16 n = GetValueCount();
    for (sal_uInt16 i = 0; i < n; ++i)
        if (GetValueByPos(i) == value)
            return i;
    return 0xFFFF;
}

bool QfxEnumItemInterface::IsEnabled(sal_uInt16) const
{
    return true;
}

bool QfxEnumItemInterface::operator==(const QfxPoolItem& r) const
{
    return Type() == r.Type() &&
           GetEnumValue() == static_cast<const QfxEnumItemInterface&>(r).GetEnumValue();
}

int QfxEnumItemInterface::Compare(const QfxPoolItem& r) const
{
    return compareValues(GetEnumValue(),
                         static_cast<const QfxEnumItemInterface&>(r).GetEnumValue());
}

bool QfxEnumItemInterface::QueryValue(Any& value, sal_uInt8) const
{
    value <<= sal_Int32(GetEnumValue());
    return true;
}

bool QfxEnumItemInterface::PutValue(const Any& value, sal_uInt8)
{
    sal_uInt16 v = 0;
    if (!anyToInteger(value, v))
        return false;
    SetEnumValue(v);
    return true;
}

QfxEnumItem::QfxEnumItem(sal_uInt16 which, QvStream& stream)
    : QfxEnumItemInterface(which), mnValue(0)
{
    stream >> mnValue;
}

QfxItemPresentation QfxEnumItem::GetPresentation(QfxItemPresentation p, QfxMapUnit, QfxMapUnit,
                                                 rtl::OUString& text) const
{
    const sal_uInt16 pos = GetPosByValue(mnValue);
    text = pos == 0xFFFF ? number(mnValue) : GetValueTextByPos(pos);
    if (text.isEmpty())
        text = number(mnValue);
    return p == QFX_ITEM_PRESENTATION_NONE ? QFX_ITEM_PRESENTATION_NAMELESS : p;
}

QvStream& QfxEnumItem::Store(QvStream& stream, sal_uInt16) const
{
    return stream << mnValue;
}

void QfxAllEnumItem::InsertValue(sal_uInt16 value, const rtl::OUString& text)
{
    auto it = maValues.begin();
    while (it != maValues.end() && it->first < value)
        ++it;
    if (it != maValues.end() && it->first == value)
        it->second = text;
    else
        maValues.insert(it, {value, text});
}

void QfxAllEnumItem::RemoveValue(sal_uInt16 value)
{
    std::erase_if(maValues, [value](const auto& e) { return e.first == value; });
}

rtl::OUString QfxAllEnumItem::GetValueTextByPos(sal_uInt16 pos) const
{
    return pos < maValues.size() ? maValues[pos].second : rtl::OUString();
}

sal_uInt16 QfxAllEnumItem::GetValueByPos(sal_uInt16 pos) const
{
    return pos < maValues.size() ? maValues[pos].first : 0;
}

sal_uInt16 QfxAllEnumItem::GetPosByValue(sal_uInt16 value) const
{
    for (std::size_t i = 0; i < maValues.size(); ++i)
        if (maValues[i].first == value)
            return sal_uInt16(i);
    return 0xFFFF;
}

QfxPoolItem* QfxAllEnumItem::Create(QvStream& stream, sal_uInt16) const
{
    return new QfxAllEnumItem(Which(), stream);
}

QfxPoolItem* QfxAllEnumItem::Clone(QfxItemPool*) const
{
    return new QfxAllEnumItem(*this);
}

// ------------------------------------------------------------------------------ string list

TYPEINIT1(QfxStringListItem, QfxPoolItem);

rtl::OUString QfxStringListItem::GetString() const
{
    rtl::OUStringBuffer buf;
    for (std::size_t i = 0; i < maList.size(); ++i)
    {
        if (i)
            buf.append(u'\n');
        buf.append(maList[i]);
    }
    return buf.makeStringAndClear();
}

void QfxStringListItem::SetString(const rtl::OUString& text)
{
    maList.clear();
    sal_Int32 start = 0;
    while (start < text.getLength())
    {
        sal_Int32 lf = text.indexOf(u'\n', start);
        if (lf < 0)
            lf = text.getLength();
        maList.push_back(text.copy(start, lf - start));
        start = lf + 1;
    }
}

bool QfxStringListItem::operator==(const QfxPoolItem& r) const
{
    return Type() == r.Type() && maList == static_cast<const QfxStringListItem&>(r).maList;
}

QfxItemPresentation QfxStringListItem::GetPresentation(QfxItemPresentation p, QfxMapUnit,
                                                       QfxMapUnit, rtl::OUString& text) const
{
    text = GetString();
    return p == QFX_ITEM_PRESENTATION_NONE ? QFX_ITEM_PRESENTATION_NAMELESS : p;
}

bool QfxStringListItem::QueryValue(Any& value, sal_uInt8) const
{
    Sequence<rtl::OUString> seq(sal_Int32(maList.size()));
    for (std::size_t i = 0; i < maList.size(); ++i)
        seq[sal_Int32(i)] = maList[i];
    value <<= seq;
    return true;
}

bool QfxStringListItem::PutValue(const Any& value, sal_uInt8)
{
    Sequence<rtl::OUString> seq;
    if (!(value >>= seq))
        return false;
    maList.assign(seq.begin(), seq.end());
    return true;
}

QfxPoolItem* QfxStringListItem::Create(QvStream& stream, sal_uInt16) const
{
    sal_uInt32 count = 0;
    stream >> count;
    auto* item = new QfxStringListItem(Which());
    for (sal_uInt32 i = 0; i < count && stream.good(); ++i)
    {
        rtl::OUString s;
        if (!stream.ReadUniString(s))
            break;
        item->maList.push_back(s);
    }
    return item;
}

QvStream& QfxStringListItem::Store(QvStream& stream, sal_uInt16) const
{
    stream << sal_uInt32(maList.size());
    for (const rtl::OUString& s : maList)
        stream.WriteUniString(s);
    return stream;
}

QfxPoolItem* QfxStringListItem::Clone(QfxItemPool*) const
{
    return new QfxStringListItem(*this);
}

// ------------------------------------------------------------------------------- lock bytes

TYPEINIT1(QfxLockBytesItem, QfxPoolItem);

bool QfxLockBytesItem::operator==(const QfxPoolItem& r) const
{
    return Type() == r.Type() && mxVal.get() == static_cast<const QfxLockBytesItem&>(r).mxVal.get();
}

bool QfxLockBytesItem::QueryValue(Any& value, sal_uInt8) const
{
    Sequence<sal_Int8> seq;
    if (mxVal.is())
    {
        QvLockBytesStat stat;
        mxVal->Stat(&stat);
        seq.realloc(sal_Int32(std::min<sal_uInt64>(stat.nSize, SAL_MAX_INT32)));
        sal_Size read = 0;
        mxVal->ReadAt(0, seq.getArray(), sal_Size(seq.getLength()), &read);
        seq.realloc(sal_Int32(read));
    }
    value <<= seq;
    return true;
}

bool QfxLockBytesItem::PutValue(const Any& value, sal_uInt8)
{
    Sequence<sal_Int8> seq;
    if (!(value >>= seq))
        return false;
    auto* stream = new QvMemoryStream(std::max<sal_Size>(sal_Size(seq.getLength()), 1), 64);
    stream->Write(seq.getConstArray(), sal_Size(seq.getLength()));
    stream->Seek(0);
    mxVal = new QvLockBytes(stream, true);
    return true;
}

QfxPoolItem* QfxLockBytesItem::Clone(QfxItemPool*) const
{
    return new QfxLockBytesItem(*this);
}

// ------------------------------------------------------------------------------------ point

TYPEINIT1(QfxPointItem, QfxPoolItem);

bool QfxPointItem::operator==(const QfxPoolItem& r) const
{
    return Type() == r.Type() && maVal == static_cast<const QfxPointItem&>(r).maVal;
}

QfxItemPresentation QfxPointItem::GetPresentation(QfxItemPresentation p, QfxMapUnit, QfxMapUnit,
                                                  rtl::OUString& text) const
{
    text = number(maVal.X()) + rtl::OUString(u", ") + number(maVal.Y());
    return p == QFX_ITEM_PRESENTATION_NONE ? QFX_ITEM_PRESENTATION_NAMELESS : p;
}

bool QfxPointItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    switch (memberId & ~QFX_MEMBER_CONVERT)
    {
    case MID_X:
        value <<= sal_Int32(maVal.X());
        return true;
    case MID_Y:
        value <<= sal_Int32(maVal.Y());
        return true;
    default:
        return false;
    }
}

bool QfxPointItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    sal_Int32 v = 0;
    if (!anyToInteger(value, v))
        return false;
    switch (memberId & ~QFX_MEMBER_CONVERT)
    {
    case MID_X:
        maVal.X() = v;
        return true;
    case MID_Y:
        maVal.Y() = v;
        return true;
    default:
        return false;
    }
}

QfxPoolItem* QfxPointItem::Create(QvStream& stream, sal_uInt16) const
{
    sal_Int32 x = 0, y = 0;
    stream >> x >> y;
    return new QfxPointItem(Which(), Point(x, y));
}

QvStream& QfxPointItem::Store(QvStream& stream, sal_uInt16) const
{
    return stream << sal_Int32(maVal.X()) << sal_Int32(maVal.Y());
}

QfxPoolItem* QfxPointItem::Clone(QfxItemPool*) const
{
    return new QfxPointItem(*this);
}

// -------------------------------------------------------------------------------- rectangle

TYPEINIT1(QfxRectangleItem, QfxPoolItem);

bool QfxRectangleItem::operator==(const QfxPoolItem& r) const
{
    return Type() == r.Type() && maVal == static_cast<const QfxRectangleItem&>(r).maVal;
}

QfxItemPresentation QfxRectangleItem::GetPresentation(QfxItemPresentation p, QfxMapUnit, QfxMapUnit,
                                                      rtl::OUString& text) const
{
    text = number(maVal.Left()) + rtl::OUString(u", ") + number(maVal.Top()) +
           rtl::OUString(u", ") + number(maVal.GetWidth()) + rtl::OUString(u", ") +
           number(maVal.GetHeight());
    return p == QFX_ITEM_PRESENTATION_NONE ? QFX_ITEM_PRESENTATION_NAMELESS : p;
}

bool QfxRectangleItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    switch (memberId & ~QFX_MEMBER_CONVERT)
    {
    case MID_LEFT:
        value <<= sal_Int32(maVal.Left());
        return true;
    case MID_TOP:
        value <<= sal_Int32(maVal.Top());
        return true;
    case MID_WIDTH:
        value <<= sal_Int32(maVal.GetWidth());
        return true;
    case MID_HEIGHT:
        value <<= sal_Int32(maVal.GetHeight());
        return true;
    default:
        return false;
    }
}

bool QfxRectangleItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    sal_Int32 v = 0;
    if (!anyToInteger(value, v))
        return false;
    switch (memberId & ~QFX_MEMBER_CONVERT)
    {
    case MID_LEFT:
        maVal.SetPos(Point(v, maVal.Top()));
        return true;
    case MID_TOP:
        maVal.SetPos(Point(maVal.Left(), v));
        return true;
    case MID_WIDTH:
        maVal.setWidth(v);
        return true;
    case MID_HEIGHT:
        maVal.setHeight(v);
        return true;
    default:
        return false;
    }
}

QfxPoolItem* QfxRectangleItem::Create(QvStream& stream, sal_uInt16) const
{
    sal_Int32 l = 0, t = 0, r = 0, b = 0;
    stream >> l >> t >> r >> b;
    return new QfxRectangleItem(Which(), Rectangle(l, t, r, b));
}

QvStream& QfxRectangleItem::Store(QvStream& stream, sal_uInt16) const
{
    return stream << sal_Int32(maVal.Left()) << sal_Int32(maVal.Top()) << sal_Int32(maVal.Right())
                  << sal_Int32(maVal.Bottom());
}

QfxPoolItem* QfxRectangleItem::Clone(QfxItemPool*) const
{
    return new QfxRectangleItem(*this);
}

// ------------------------------------------------------------------------------- visibility

TYPEINIT1(QfxVisibilityItem, QfxPoolItem);

bool QfxVisibilityItem::operator==(const QfxPoolItem& r) const
{
    return Type() == r.Type() && mbVisible == static_cast<const QfxVisibilityItem&>(r).mbVisible;
}

bool QfxVisibilityItem::QueryValue(Any& value, sal_uInt8) const
{
    value <<= mbVisible;
    return true;
}

bool QfxVisibilityItem::PutValue(const Any& value, sal_uInt8)
{
    bool b = false;
    if (!(value >>= b))
        return false;
    mbVisible = b;
    return true;
}

QfxPoolItem* QfxVisibilityItem::Clone(QfxItemPool*) const
{
    return new QfxVisibilityItem(*this);
}

// ------------------------------------------------------------------------------ global name

TYPEINIT1(QfxGlobalNameItem, QfxPoolItem);

bool QfxGlobalNameItem::operator==(const QfxPoolItem& r) const
{
    return Type() == r.Type() && maName == static_cast<const QfxGlobalNameItem&>(r).maName;
}

bool QfxGlobalNameItem::QueryValue(Any& value, sal_uInt8) const
{
    const auto& b = maName.GetBytes();
    value <<= Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(b.data()), 16);
    return true;
}

bool QfxGlobalNameItem::PutValue(const Any& value, sal_uInt8)
{
    Sequence<sal_Int8> seq;
    if (!(value >>= seq) || seq.getLength() != 16)
        return false;
    maName = QvGlobalName(reinterpret_cast<const sal_uInt8*>(seq.getConstArray()));
    return true;
}

QfxPoolItem* QfxGlobalNameItem::Clone(QfxItemPool*) const
{
    return new QfxGlobalNameItem(*this);
}
