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

QfxBoolItem::QfxBoolItem(sal_uInt16 which, QvStream& stream) : QfxPoolItem(which), m_bValue(false)
{
    sal_uInt8 b = 0;
    stream >> b;
    m_bValue = b != 0;
}

rtl::OUString QfxBoolItem::GetValueTextByVal(bool value) const
{
    return rtl::OUString(value ? u"TRUE" : u"FALSE");
}

bool QfxBoolItem::operator==(const QfxPoolItem& r) const
{
    return Type() == r.Type() && m_bValue == static_cast<const QfxBoolItem&>(r).m_bValue;
}

int QfxBoolItem::Compare(const QfxPoolItem& r) const
{
    return compareValues(int(m_bValue), int(static_cast<const QfxBoolItem&>(r).m_bValue));
}

QfxItemPresentation QfxBoolItem::GetPresentation(QfxItemPresentation p, QfxMapUnit, QfxMapUnit,
                                                 rtl::OUString& text) const
{
    text = GetValueTextByVal(m_bValue);
    return p == QFX_ITEM_PRESENTATION_NONE ? QFX_ITEM_PRESENTATION_NAMELESS : p;
}

bool QfxBoolItem::QueryValue(Any& value, sal_uInt8) const
{
    value <<= m_bValue;
    return true;
}

bool QfxBoolItem::PutValue(const Any& value, sal_uInt8)
{
    bool b = false;
    if (!(value >>= b))
        return false;
    m_bValue = b;
    return true;
}

QfxPoolItem* QfxBoolItem::Create(QvStream& stream, sal_uInt16) const
{
    return new QfxBoolItem(Which(), stream);
}

QvStream& QfxBoolItem::Store(QvStream& stream, sal_uInt16) const
{
    return stream << sal_uInt8(m_bValue ? 1 : 0);
}

QfxPoolItem* QfxBoolItem::Clone(QfxItemPool*) const
{
    return new QfxBoolItem(*this);
}

// --------------------------------------------------------------------------------- integers

#define QFX_IMPL_INTEGER_ITEM(Class, T)                                                            \
    TYPEINIT1(Class, QfxPoolItem);                                                                 \
    Class::Class(sal_uInt16 which, QvStream& stream) : QfxPoolItem(which), m_nValue(0)             \
    {                                                                                              \
        stream >> m_nValue;                                                                        \
    }                                                                                              \
    bool Class::operator==(const QfxPoolItem& r) const                                             \
    {                                                                                              \
        return Type() == r.Type() && m_nValue == static_cast<const Class&>(r).m_nValue;            \
    }                                                                                              \
    int Class::Compare(const QfxPoolItem& r) const                                                 \
    {                                                                                              \
        return compareValues(m_nValue, static_cast<const Class&>(r).m_nValue);                     \
    }                                                                                              \
    QfxItemPresentation Class::GetPresentation(QfxItemPresentation p, QfxMapUnit, QfxMapUnit,      \
                                               rtl::OUString& text) const                          \
    {                                                                                              \
        text = number(m_nValue);                                                                   \
        return p == QFX_ITEM_PRESENTATION_NONE ? QFX_ITEM_PRESENTATION_NAMELESS : p;               \
    }                                                                                              \
    bool Class::QueryValue(Any& value, sal_uInt8) const                                            \
    {                                                                                              \
        value = integerToAny(m_nValue);                                                            \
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
        m_nValue = v;                                                                              \
        return true;                                                                               \
    }                                                                                              \
    QfxPoolItem* Class::Create(QvStream& stream, sal_uInt16) const                                 \
    {                                                                                              \
        return new Class(Which(), stream);                                                         \
    }                                                                                              \
    QvStream& Class::Store(QvStream& stream, sal_uInt16) const                                     \
    {                                                                                              \
        return stream << m_nValue;                                                                 \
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
    stream.ReadUniString(m_aValue);
}

bool QfxStringItem::operator==(const QfxPoolItem& r) const
{
    return Type() == r.Type() && m_aValue == static_cast<const QfxStringItem&>(r).m_aValue;
}

int QfxStringItem::Compare(const QfxPoolItem& r) const
{
    const sal_Int32 c = m_aValue.compareTo(static_cast<const QfxStringItem&>(r).m_aValue);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QfxItemPresentation QfxStringItem::GetPresentation(QfxItemPresentation p, QfxMapUnit, QfxMapUnit,
                                                   rtl::OUString& text) const
{
    text = m_aValue;
    return p == QFX_ITEM_PRESENTATION_NONE ? QFX_ITEM_PRESENTATION_NAMELESS : p;
}

bool QfxStringItem::QueryValue(Any& value, sal_uInt8) const
{
    value <<= m_aValue;
    return true;
}

bool QfxStringItem::PutValue(const Any& value, sal_uInt8)
{
    rtl::OUString s;
    if (!(value >>= s))
        return false;
    m_aValue = s;
    return true;
}

QfxPoolItem* QfxStringItem::Create(QvStream& stream, sal_uInt16) const
{
    return new QfxStringItem(Which(), stream);
}

QvStream& QfxStringItem::Store(QvStream& stream, sal_uInt16) const
{
    stream.WriteUniString(m_aValue);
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
    : QfxEnumItemInterface(which), m_nValue(0)
{
    stream >> m_nValue;
}

QfxItemPresentation QfxEnumItem::GetPresentation(QfxItemPresentation p, QfxMapUnit, QfxMapUnit,
                                                 rtl::OUString& text) const
{
    const sal_uInt16 pos = GetPosByValue(m_nValue);
    text = pos == 0xFFFF ? number(m_nValue) : GetValueTextByPos(pos);
    if (text.isEmpty())
        text = number(m_nValue);
    return p == QFX_ITEM_PRESENTATION_NONE ? QFX_ITEM_PRESENTATION_NAMELESS : p;
}

QvStream& QfxEnumItem::Store(QvStream& stream, sal_uInt16) const
{
    return stream << m_nValue;
}

void QfxAllEnumItem::InsertValue(sal_uInt16 value, const rtl::OUString& text)
{
    auto it = m_aValues.begin();
    while (it != m_aValues.end() && it->first < value)
        ++it;
    if (it != m_aValues.end() && it->first == value)
        it->second = text;
    else
        m_aValues.insert(it, {value, text});
}

void QfxAllEnumItem::RemoveValue(sal_uInt16 value)
{
    std::erase_if(m_aValues, [value](const auto& e) { return e.first == value; });
}

rtl::OUString QfxAllEnumItem::GetValueTextByPos(sal_uInt16 pos) const
{
    return pos < m_aValues.size() ? m_aValues[pos].second : rtl::OUString();
}

sal_uInt16 QfxAllEnumItem::GetValueByPos(sal_uInt16 pos) const
{
    return pos < m_aValues.size() ? m_aValues[pos].first : 0;
}

sal_uInt16 QfxAllEnumItem::GetPosByValue(sal_uInt16 value) const
{
    for (std::size_t i = 0; i < m_aValues.size(); ++i)
        if (m_aValues[i].first == value)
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
    for (std::size_t i = 0; i < m_aList.size(); ++i)
    {
        if (i)
            buf.append(u'\n');
        buf.append(m_aList[i]);
    }
    return buf.makeStringAndClear();
}

void QfxStringListItem::SetString(const rtl::OUString& text)
{
    m_aList.clear();
    sal_Int32 start = 0;
    while (start < text.getLength())
    {
        sal_Int32 lf = text.indexOf(u'\n', start);
        if (lf < 0)
            lf = text.getLength();
        m_aList.push_back(text.copy(start, lf - start));
        start = lf + 1;
    }
}

bool QfxStringListItem::operator==(const QfxPoolItem& r) const
{
    return Type() == r.Type() && m_aList == static_cast<const QfxStringListItem&>(r).m_aList;
}

QfxItemPresentation QfxStringListItem::GetPresentation(QfxItemPresentation p, QfxMapUnit,
                                                       QfxMapUnit, rtl::OUString& text) const
{
    text = GetString();
    return p == QFX_ITEM_PRESENTATION_NONE ? QFX_ITEM_PRESENTATION_NAMELESS : p;
}

bool QfxStringListItem::QueryValue(Any& value, sal_uInt8) const
{
    Sequence<rtl::OUString> seq(sal_Int32(m_aList.size()));
    for (std::size_t i = 0; i < m_aList.size(); ++i)
        seq[sal_Int32(i)] = m_aList[i];
    value <<= seq;
    return true;
}

bool QfxStringListItem::PutValue(const Any& value, sal_uInt8)
{
    Sequence<rtl::OUString> seq;
    if (!(value >>= seq))
        return false;
    m_aList.assign(seq.begin(), seq.end());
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
        item->m_aList.push_back(s);
    }
    return item;
}

QvStream& QfxStringListItem::Store(QvStream& stream, sal_uInt16) const
{
    stream << sal_uInt32(m_aList.size());
    for (const rtl::OUString& s : m_aList)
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
    return Type() == r.Type() &&
           m_xVal.get() == static_cast<const QfxLockBytesItem&>(r).m_xVal.get();
}

bool QfxLockBytesItem::QueryValue(Any& value, sal_uInt8) const
{
    Sequence<sal_Int8> seq;
    if (m_xVal.is())
    {
        QvLockBytesStat stat;
        m_xVal->Stat(&stat);
        seq.realloc(sal_Int32(std::min<sal_uInt64>(stat.nSize, SAL_MAX_INT32)));
        sal_Size read = 0;
        m_xVal->ReadAt(0, seq.getArray(), sal_Size(seq.getLength()), &read);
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
    m_xVal = new QvLockBytes(stream, true);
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
    return Type() == r.Type() && m_aVal == static_cast<const QfxPointItem&>(r).m_aVal;
}

QfxItemPresentation QfxPointItem::GetPresentation(QfxItemPresentation p, QfxMapUnit, QfxMapUnit,
                                                  rtl::OUString& text) const
{
    text = number(m_aVal.X()) + rtl::OUString(u", ") + number(m_aVal.Y());
    return p == QFX_ITEM_PRESENTATION_NONE ? QFX_ITEM_PRESENTATION_NAMELESS : p;
}

bool QfxPointItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    switch (memberId & ~QFX_MEMBER_CONVERT)
    {
    case MID_X:
        value <<= sal_Int32(m_aVal.X());
        return true;
    case MID_Y:
        value <<= sal_Int32(m_aVal.Y());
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
        m_aVal.X() = v;
        return true;
    case MID_Y:
        m_aVal.Y() = v;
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
    return stream << sal_Int32(m_aVal.X()) << sal_Int32(m_aVal.Y());
}

QfxPoolItem* QfxPointItem::Clone(QfxItemPool*) const
{
    return new QfxPointItem(*this);
}

// -------------------------------------------------------------------------------- rectangle

TYPEINIT1(QfxRectangleItem, QfxPoolItem);

bool QfxRectangleItem::operator==(const QfxPoolItem& r) const
{
    return Type() == r.Type() && m_aVal == static_cast<const QfxRectangleItem&>(r).m_aVal;
}

QfxItemPresentation QfxRectangleItem::GetPresentation(QfxItemPresentation p, QfxMapUnit, QfxMapUnit,
                                                      rtl::OUString& text) const
{
    text = number(m_aVal.Left()) + rtl::OUString(u", ") + number(m_aVal.Top()) +
           rtl::OUString(u", ") + number(m_aVal.GetWidth()) + rtl::OUString(u", ") +
           number(m_aVal.GetHeight());
    return p == QFX_ITEM_PRESENTATION_NONE ? QFX_ITEM_PRESENTATION_NAMELESS : p;
}

bool QfxRectangleItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    switch (memberId & ~QFX_MEMBER_CONVERT)
    {
    case MID_LEFT:
        value <<= sal_Int32(m_aVal.Left());
        return true;
    case MID_TOP:
        value <<= sal_Int32(m_aVal.Top());
        return true;
    case MID_WIDTH:
        value <<= sal_Int32(m_aVal.GetWidth());
        return true;
    case MID_HEIGHT:
        value <<= sal_Int32(m_aVal.GetHeight());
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
        m_aVal.SetPos(Point(v, m_aVal.Top()));
        return true;
    case MID_TOP:
        m_aVal.SetPos(Point(m_aVal.Left(), v));
        return true;
    case MID_WIDTH:
        m_aVal.setWidth(v);
        return true;
    case MID_HEIGHT:
        m_aVal.setHeight(v);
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
    return stream << sal_Int32(m_aVal.Left()) << sal_Int32(m_aVal.Top())
                  << sal_Int32(m_aVal.Right()) << sal_Int32(m_aVal.Bottom());
}

QfxPoolItem* QfxRectangleItem::Clone(QfxItemPool*) const
{
    return new QfxRectangleItem(*this);
}

// ------------------------------------------------------------------------------- visibility

TYPEINIT1(QfxVisibilityItem, QfxPoolItem);

bool QfxVisibilityItem::operator==(const QfxPoolItem& r) const
{
    return Type() == r.Type() && m_bVisible == static_cast<const QfxVisibilityItem&>(r).m_bVisible;
}

bool QfxVisibilityItem::QueryValue(Any& value, sal_uInt8) const
{
    value <<= m_bVisible;
    return true;
}

bool QfxVisibilityItem::PutValue(const Any& value, sal_uInt8)
{
    bool b = false;
    if (!(value >>= b))
        return false;
    m_bVisible = b;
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
    return Type() == r.Type() && m_aName == static_cast<const QfxGlobalNameItem&>(r).m_aName;
}

bool QfxGlobalNameItem::QueryValue(Any& value, sal_uInt8) const
{
    const auto& b = m_aName.GetBytes();
    value <<= Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(b.data()), 16);
    return true;
}

bool QfxGlobalNameItem::PutValue(const Any& value, sal_uInt8)
{
    Sequence<sal_Int8> seq;
    if (!(value >>= seq) || seq.getLength() != 16)
        return false;
    m_aName = QvGlobalName(reinterpret_cast<const sal_uInt8*>(seq.getConstArray()));
    return true;
}

QfxPoolItem* QfxGlobalNameItem::Clone(QfxItemPool*) const
{
    return new QfxGlobalNameItem(*this);
}
