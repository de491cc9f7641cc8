// The search item: plain members, reached by the member ids of the command tables.
#include <appframe/srchitem.hxx>

using com::tav::quor::orv::Any;

namespace
{
// These numbers come in from outside through QueryValue and PutValue, so an existing one must keep
// its meaning. Each id is served in one place: intMember, boolMember, stringMember, or the
// separate locale and command branches.
enum Member : sal_uInt8
{
    MID_STYLE_FAMILY = 1,
    MID_CELL_TYPE = 2,
    MID_ROW_DIRECTION = 3,
    MID_ALL_TABLES = 4,
    MID_BACKWARD = 5,
    MID_PATTERN = 6,
    MID_CONTENT = 7,
    MID_ASIAN_OPTIONS = 8,
    MID_ALGORITHM_TYPE = 9,
    MID_SEARCH_FLAGS = 10,
    MID_SEARCH_STRING = 11,
    MID_REPLACE_STRING = 12,
    MID_LOCALE = 13,
    MID_CHANGED_CHARS = 14,
    MID_DELETED_CHARS = 15,
    MID_INSERTED_CHARS = 16,
    MID_TRANSLITERATE_FLAGS = 17,
    MID_COMMAND = 18
};

void setBit(sal_Int32& rFlags, sal_Int32 nBit, bool bOn)
{
    rFlags = bOn ? (rFlags | nBit) : (rFlags & ~nBit);
}
} // namespace

TYPEINIT1(QvxSearchItem, QfxPoolItem);

QvxSearchItem::QvxSearchItem(sal_uInt16 nWhich) : QfxPoolItem(nWhich) {}

// The flag stored is the opposite of the argument: an exact search clears the ignore-case bit, an
// inexact one sets it. The other transliteration bits stay as they are.
void QvxSearchItem::SetExact(bool bExact)
{
    setBit(mnTransliterateFlags, QVX_TRANSLITERATE_IGNORE_CASE, !bExact);
}

void QvxSearchItem::SetWordOnly(bool bWordOnly)
{
    setBit(mnSearchFlags, QVX_SEARCHFLAG_WORD_ONLY, bWordOnly);
}

// The cast below needs an item of this class, so the base comparison runs before it. A member
// added to the class has to be added here as well, or two items that differ in it count as equal.
// The locale is compared by its three parts, and meApp takes part although no member id reaches
// it.
bool QvxSearchItem::operator==(const QfxPoolItem& rItem) const
{
    if (!QfxPoolItem::operator==(rItem))
        return false;
    const auto& r = static_cast<const QvxSearchItem&>(rItem);
    return meCommand == r.meCommand && meApp == r.meApp && maSearchString == r.maSearchString &&
           maReplaceString == r.maReplaceString && maLocale.Language == r.maLocale.Language &&
           maLocale.Country == r.maLocale.Country && maLocale.Variant == r.maLocale.Variant &&
           mbBackward == r.mbBackward && mbPattern == r.mbPattern && mbContent == r.mbContent &&
           mbAsianOptions == r.mbAsianOptions && mbAllTables == r.mbAllTables &&
           mbRowDirection == r.mbRowDirection && mnStyleFamily == r.mnStyleFamily &&
           mnCellType == r.mnCellType && mnAlgorithmType == r.mnAlgorithmType &&
           mnSearchFlags == r.mnSearchFlags && mnChangedChars == r.mnChangedChars &&
           mnDeletedChars == r.mnDeletedChars && mnInsertedChars == r.mnInsertedChars &&
           mnTransliterateFlags == r.mnTransliterateFlags;
}

QfxPoolItem* QvxSearchItem::Clone(QfxItemPool*) const
{
    return new QvxSearchItem(*this);
}

// Gives the address of the integer member behind an id, or null for an id of another kind.
// QueryValue and PutValue try the three lookups in turn; no id appears in two of them, so the
// order of trying does not change the result.
sal_Int32* QvxSearchItem::intMember(sal_uInt8 nMemberId)
{
    switch (nMemberId)
    {
    case MID_STYLE_FAMILY:
        return &mnStyleFamily;
    case MID_CELL_TYPE:
        return &mnCellType;
    case MID_ALGORITHM_TYPE:
        return &mnAlgorithmType;
    case MID_SEARCH_FLAGS:
        return &mnSearchFlags;
    case MID_CHANGED_CHARS:
        return &mnChangedChars;
    case MID_DELETED_CHARS:
        return &mnDeletedChars;
    case MID_INSERTED_CHARS:
        return &mnInsertedChars;
    case MID_TRANSLITERATE_FLAGS:
        return &mnTransliterateFlags;
    default:
        return nullptr;
    }
}

bool* QvxSearchItem::boolMember(sal_uInt8 nMemberId)
{
    switch (nMemberId)
    {
    case MID_ROW_DIRECTION:
        return &mbRowDirection;
    case MID_ALL_TABLES:
        return &mbAllTables;
    case MID_BACKWARD:
        return &mbBackward;
    case MID_PATTERN:
        return &mbPattern;
    case MID_CONTENT:
        return &mbContent;
    case MID_ASIAN_OPTIONS:
        return &mbAsianOptions;
    default:
        return nullptr;
    }
}

rtl::OUString* QvxSearchItem::stringMember(sal_uInt8 nMemberId)
{
    switch (nMemberId)
    {
    case MID_SEARCH_STRING:
        return &maSearchString;
    case MID_REPLACE_STRING:
        return &maReplaceString;
    default:
        return nullptr;
    }
}

// Writes the member into rValue in its own type, the command as a 16-bit number. An unknown id
// returns false and leaves rValue as it was.
bool QvxSearchItem::QueryValue(Any& rValue, sal_uInt8 nMemberId) const
{
    // The conversion flag shares the byte with the id, so it is masked out first; left in, it
    // would keep the id from matching a case.
    nMemberId &= ~QFX_MEMBER_CONVERT;
    // The lookups are not const because PutValue writes through them. Here their results are read
    // through pointers to const, so the item does not change.
    auto* pThis = const_cast<QvxSearchItem*>(this);
    if (const sal_Int32* p = pThis->intMember(nMemberId))
        rValue <<= *p;
    else if (const bool* pBool = pThis->boolMember(nMemberId))
        rValue <<= *pBool;
    else if (const rtl::OUString* pString = pThis->stringMember(nMemberId))
        rValue <<= *pString;
    else if (nMemberId == MID_LOCALE)
        rValue <<= maLocale;
    else if (nMemberId == MID_COMMAND)
        rValue <<= sal_Int16(meCommand);
    else
        return false;
    return true;
}

// The counterpart of QueryValue: the value is extracted straight into the member, and the success
// of the extraction is the result. A value of an unfitting type therefore returns false.
bool QvxSearchItem::PutValue(const Any& rValue, sal_uInt8 nMemberId)
{
    nMemberId &= ~QFX_MEMBER_CONVERT;
    if (sal_Int32* p = intMember(nMemberId))
        return rValue >>= *p;
    if (bool* pBool = boolMember(nMemberId))
        return rValue >>= *pBool;
    if (rtl::OUString* pString = stringMember(nMemberId))
        return rValue >>= *pString;
    if (nMemberId == MID_LOCALE)
        return rValue >>= maLocale;
    if (nMemberId != MID_COMMAND)
        return false;
    // The command goes through a local number, so it can be checked before the item changes.
    // Anything outside QVX_SEARCHCMD_FIND to QVX_SEARCHCMD_REPLACE_ALL is refused, and meCommand
    // keeps its former value.
    sal_Int16 nCommand = 0;
    if (!(rValue >>= nCommand) || nCommand < QVX_SEARCHCMD_FIND ||
        nCommand > QVX_SEARCHCMD_REPLACE_ALL)
        return false;
    meCommand = QvxSearchCmd(nCommand);
    return true;
}
