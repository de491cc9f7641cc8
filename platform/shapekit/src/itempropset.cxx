// Converts items of an item set to and from component values by a property table.
#include <shapekit/itempropset.hxx>

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/orv/TypeClass.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <cppo/propshlp.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/poolitem.hxx>

#include <cmath>
#include <memory>
#include <vector>

using namespace com::tav::quor;

namespace
{
// Property reads and writes both go through a table entry, which names the item by its which-id
// and the part of the item by its member id. A read finds the item in the set or among the pool's
// defaults, asks it for the value, then fits the value to the declared type and unit. A write runs
// the other way on a clone, which is put into the set once the item has accepted the value. The
// property set info is built from the same table on first request and kept.
const QfxPoolItem* findItem(const QfxItemSet& rSet, sal_uInt16 nWhich)
{
    const QfxPoolItem* pItem = nullptr;
    if (rSet.GetItemState(nWhich, true, &pItem) == QFX_ITEM_SET && pItem)
        return pItem;
    const QfxItemPool* pPool = rSet.GetPool();
    if (!pPool)
        return nullptr;
    // The pool's default stands in for an item not set. It counts only if it carries the id asked
    // for; otherwise the caller gets null.
    const QfxPoolItem& rDefault = pPool->GetDefaultItem(nWhich);
    return rDefault.Which() == nWhich ? &rDefault : nullptr;
}

bool isTwips(const QfxItemSet& rSet, sal_uInt16 nWhich)
{
    return rSet.GetPool() && rSet.GetPool()->GetMetric(nWhich) == QFX_MAPUNIT_TWIP;
}

// Lengths travel as 1/100 mm; a pool in twips converts them.
void toValueUnit(orv::Any& rValue)
{
    // 1440 twips make 1440 × 127 / 72 = 2540, one inch in 1/100 mm. A value that does not read as
    // a 32-bit integer is left as it is.
    sal_Int32 n = 0;
    if (rValue >>= n)
        rValue <<= sal_Int32(std::lround(double(n) * 127.0 / 72.0));
}

bool toPoolUnit(orv::Any& rValue)
{
    // Unlike toValueUnit, this reports a value that is no integer, so that setPropertyValue can
    // refuse it. Rounding makes a round trip inexact for small lengths: 1 goes in as 1 twip and
    // comes back as 2.
    sal_Int32 n = 0;
    if (!(rValue >>= n))
        return false;
    rValue <<= sal_Int32(std::lround(double(n) * 72.0 / 127.0));
    return true;
}

sal_uInt8 itemMember(const QfxItemPropertyMap& rEntry)
{
    // The two masked bits are instructions to this layer and no part of the member number, so they
    // must be gone before QueryValue or PutValue sees the id.
    return rEntry.nMemberId & ~(QVX_MEMBER_METRIC | QVX_MEMBER_FONTHEIGHT);
}

// Items keep numbers in whatever width they store; callers get the width the table declares.
void toTableInteger(orv::Any& rValue, const orv::Type& rType)
{
    const orv::TypeClass eTo = rType.getTypeClass();
    const orv::TypeClass eFrom = rValue.getValueType().getTypeClass();
    if (eTo == eFrom)
        return;
    if (eTo == orv::TypeClass_ENUM)
    {
        // enum items keep the enumerator's number; callers get the table's enum
        sal_Int32 nEnum = 0;
        if (rValue >>= nEnum)
            rValue = orv::Any(&nEnum, rType);
        return;
    }
    // Widening to 64 bits first gives one range check per target, whatever the item's own width
    // and sign.
    sal_Int64 n = 0;
    switch (eFrom)
    {
    case orv::TypeClass_BYTE:
    case orv::TypeClass_SHORT:
    case orv::TypeClass_UNSIGNED_SHORT:
    case orv::TypeClass_LONG:
    case orv::TypeClass_UNSIGNED_LONG:
        if (!(rValue >>= n))
            return;
        break;
    default:
        return;
    }
    // A number that does not fit keeps the type the item gave it. 70000 for a SHORT entry stays as
    // it came, where a plain cast would turn it into 4464.
    switch (eTo)
    {
    case orv::TypeClass_BYTE:
        if (n >= SAL_MIN_INT8 && n <= SAL_MAX_INT8)
            rValue <<= sal_Int8(n);
        break;
    case orv::TypeClass_SHORT:
        if (n >= SAL_MIN_INT16 && n <= SAL_MAX_INT16)
            rValue <<= sal_Int16(n);
        break;
    case orv::TypeClass_LONG:
        if (n >= SAL_MIN_INT32 && n <= SAL_MAX_INT32)
            rValue <<= sal_Int32(n);
        break;
    default:
        break;
    }
}
// An enumerator of the table's enum as the number an enum item stores; other values as given.
orv::Any fromTableEnum(const orv::Any& rValue, const orv::Type& rType)
{
    if (rType.getTypeClass() != orv::TypeClass_ENUM || !(rValue.getValueType() == rType))
        return rValue;
    // The type comparison above is what makes this cast valid: the value is known to be an
    // enumerator, read here as its 32-bit number.
    return orv::Any(*static_cast<const sal_Int32*>(rValue.getValue()));
}
} // namespace

QvxItemPropertySet::QvxItemPropertySet(const QfxItemPropertyMap* pMap) : mpMap(pMap) {}

const QfxItemPropertyMap* QvxItemPropertySet::getPropertyMapEntry(const rtl::OUString& rName) const
{
    // The table must end with an entry whose name is null or empty, since nothing else stops the
    // loop. With duplicate names the first entry wins.
    for (const QfxItemPropertyMap* p = mpMap; p->pName && *p->pName; ++p)
        if (rName.equalsAsciiL(p->pName, p->nNameLen))
            return p;
    return nullptr;
}

orv::Reference<beans::XPropertySetInfo> QvxItemPropertySet::getPropertySetInfo()
{
    // The handle stored for a property is its index in the table.
    if (!mxInfo.is())
    {
        std::vector<beans::Property> aProps;
        for (const QfxItemPropertyMap* p = mpMap; p->pName && *p->pName; ++p)
            aProps.push_back(beans::Property(rtl::OUString::createFromAscii(p->pName),
                                             sal_Int32(p - mpMap), p->aType, sal_Int16(p->nFlags)));
        cppo::OPropertyArrayHelper aArray(aProps.data(), sal_Int32(aProps.size()));
        mxInfo = cppo::OPropertySetHelper::createPropertySetInfo(aArray);
    }
    return mxInfo;
}

orv::Any QvxItemPropertySet::getPropertyValue(const QfxItemPropertyMap& rEntry,
                                              const QfxItemSet& rSet) const
{
    orv::Any aValue;
    const QfxPoolItem* pItem = findItem(rSet, rEntry.nWID);
    if (!pItem)
        return aValue;
    if (!pItem->QueryValue(aValue, itemMember(rEntry)))
        return orv::Any();
    toTableInteger(aValue, rEntry.aType);
    if ((rEntry.nMemberId & QVX_MEMBER_METRIC) && isTwips(rSet, rEntry.nWID))
        toValueUnit(aValue);
    return aValue;
}

void QvxItemPropertySet::setPropertyValue(const QfxItemPropertyMap& rEntry, const orv::Any& rValue,
                                          QfxItemSet& rSet) const
{
    const QfxPoolItem* pItem = findItem(rSet, rEntry.nWID);
    if (!pItem)
        throw lang::IllegalArgumentException();
    // The item found may be the pool's shared default, so the change is made on a clone. If a
    // check below throws, the set is still untouched.
    std::unique_ptr<QfxPoolItem> pNew(pItem->Clone());
    orv::Any aValue(fromTableEnum(rValue, rEntry.aType));
    if ((rEntry.nMemberId & QVX_MEMBER_METRIC) && isTwips(rSet, rEntry.nWID) && !toPoolUnit(aValue))
        throw lang::IllegalArgumentException();
    if (!pNew->PutValue(aValue, itemMember(rEntry)))
        throw lang::IllegalArgumentException();
    rSet.Put(*pNew, rEntry.nWID);
}
