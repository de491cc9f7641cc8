// The hyperlink item the hyperlink bar and dialog exchange with a view.
#include <shapekit/hlnkitem.hxx>

#include <itemstore/items.hxx>
#include <orv/Any.hxx>

using com::tav::quor::orv::Any;
using rtl::OUString;

// Carries a link's name, address, target, internal name and insert mode as a pool item that can be
// compared, cloned and accessed member by member through Any. QueryValue and PutValue accept the
// same member ids; the mode travels as a sal_Int32, the other members as strings.
TYPEINIT1(QvxHyperlinkItem, QfxPoolItem);

bool QvxHyperlinkItem::operator==(const QfxPoolItem& r) const
{
    // An item of another type makes the pointer cast null, so the comparison ends in false instead
    // of an exception.
    const auto* p = dynamic_cast<const QvxHyperlinkItem*>(&r);
    return p && p->maName == maName && p->maURL == maURL && p->maTarget == maTarget &&
           p->maIntName == maIntName && p->meMode == meMode;
}

bool QvxHyperlinkItem::QueryValue(Any& rVal, sal_uInt8 nMemberId) const
{
    switch (nMemberId)
    {
    case MID_HLINK_NAME:
        rVal <<= maName;
        return true;
    case MID_HLINK_URL:
        rVal <<= maURL;
        return true;
    case MID_HLINK_TARGET:
        rVal <<= maTarget;
        return true;
    case MID_HLINK_TYPE:
        rVal <<= sal_Int32(meMode);
        return true;
    case MID_HLINK_TEXT:
        rVal <<= maIntName;
        return true;
    default:
        return false;
    }
}

bool QvxHyperlinkItem::PutValue(const Any& rVal, sal_uInt8 nMemberId)
{
    if (nMemberId == MID_HLINK_TYPE)
    {
        sal_Int32 nMode = 0;
        // Values such as -1 or 65536 are refused before meMode is touched.
        if (!qfx::anyToInteger(rVal, nMode) || nMode < 0 || nMode > 0xFFFF)
            return false;
        meMode = QvxLinkInsertMode(nMode);
        return true;
    }
    // Choosing the destination first lets the string members share one conversion.
    OUString* pMember = nullptr;
    switch (nMemberId)
    {
    case MID_HLINK_NAME:
        pMember = &maName;
        break;
    case MID_HLINK_URL:
        pMember = &maURL;
        break;
    case MID_HLINK_TARGET:
        pMember = &maTarget;
        break;
    case MID_HLINK_TEXT:
        pMember = &maIntName;
        break;
    default:
        return false;
    }
    // Extracting into a local keeps the member unchanged when the Any holds no string.
    OUString aValue;
    if (!(rVal >>= aValue))
        return false;
    *pMember = aValue;
    return true;
}

QfxPoolItem* QvxHyperlinkItem::Clone(QfxItemPool*) const
{
    // The copy is made with new and belongs to the caller; the pool argument is not used.
    return new QvxHyperlinkItem(*this);
}
