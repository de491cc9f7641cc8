// Items that carry a property set or a list of strings through the data source dialogs' item sets.
#include <misc/dsitems.hxx>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace orv = com::tav::quor::orv;
using rtl::OUString;

// Lets item sets hold a property set or a string list by wrapping each in a pool item that can be
// compared and cloned. The casts in the comparisons rely on the type information registered here,
// so an item of another kind compares as unequal.
TYPEINIT1(OPropertySetItem, QfxPoolItem);

OPropertySetItem::OPropertySetItem(sal_uInt16 nWhich) : QfxPoolItem(nWhich) {}

OPropertySetItem::OPropertySetItem(sal_uInt16 nWhich,
                                   const orv::Reference<beans::XPropertySet>& xSet)
    : QfxPoolItem(nWhich), m_xSet(xSet)
{
}

bool OPropertySetItem::operator==(const QfxPoolItem& rItem) const
{
    const auto* pOther = PTR_CAST(OPropertySetItem, &rItem);
    // Identity counts, not content: two sets with equal values differ, while two items without a
    // set are equal.
    return pOther && pOther->m_xSet.get() == m_xSet.get();
}

QfxPoolItem* OPropertySetItem::Clone(QfxItemPool*) const
{
    return new OPropertySetItem(*this);
}

TYPEINIT1(OStringListItem, QfxPoolItem);

OStringListItem::OStringListItem(sal_uInt16 nWhich, const orv::Sequence<OUString>& rList)
    : QfxPoolItem(nWhich), m_aList(rList)
{
}

bool OStringListItem::operator==(const QfxPoolItem& rItem) const
{
    const auto* pOther = PTR_CAST(OStringListItem, &rItem);
    if (!pOther || pOther->m_aList.getLength() != m_aList.getLength())
        return false;
    // The lengths are equal by now, so one index fits both lists; "a", "b" against "b", "a" fails
    // at index 0.
    for (sal_Int32 i = 0; i < m_aList.getLength(); ++i)
        if (m_aList[i] != pOther->m_aList[i])
            return false;
    return true;
}

QfxPoolItem* OStringListItem::Clone(QfxItemPool*) const
{
    return new OStringListItem(*this);
}

} // namespace dared
