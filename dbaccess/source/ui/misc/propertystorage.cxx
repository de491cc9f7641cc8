// Keeps a control binding's value in one flag or text item of an item set.
#include <misc/propertystorage.hxx>

#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

#include <memory>

namespace dared
{

namespace orv = com::tav::quor::orv;
using rtl::OUString;

// Both methods fetch the item by its id and let its runtime type choose between a flag and a text,
// so the caller need not know the kind. For an item of another kind they return false and leave
// rValue or the set as it was. No value is cached: each call goes back to the item set.
bool SetItemPropertyStorage::readValue(orv::Any& rValue) const
{
    // An item never set has the pool's default value.
    const QfxPoolItem* pItem = &m_rItemSet.Get(m_nItemId);
    if (const auto* pBool = PTR_CAST(QfxBoolItem, pItem))
    {
        rValue <<= pBool->GetValue();
        return true;
    }
    if (const auto* pString = PTR_CAST(QfxStringItem, pItem))
    {
        rValue <<= pString->GetValue();
        return true;
    }
    return false;
}

bool SetItemPropertyStorage::writeValue(const orv::Any& rValue)
{
    const QfxPoolItem* pItem = &m_rItemSet.Get(m_nItemId);
    if (const auto* pBool = PTR_CAST(QfxBoolItem, pItem))
    {
        // Extraction leaves the variable alone when the types differ, so the item's current value
        // has to be loaded first.
        bool bValue = pBool->GetValue();
        rValue >>= bValue;
        std::unique_ptr<QfxBoolItem> pClone(static_cast<QfxBoolItem*>(pBool->Clone()));
        pClone->SetValue(bValue);
        m_rItemSet.Put(*pClone);
        return true;
    }
    if (const auto* pString = PTR_CAST(QfxStringItem, pItem))
    {
        OUString sValue = pString->GetValue();
        rValue >>= sValue;
        std::unique_ptr<QfxStringItem> pClone(static_cast<QfxStringItem*>(pString->Clone()));
        pClone->SetValue(sValue);
        m_rItemSet.Put(*pClone);
        return true;
    }
    return false;
}

} // namespace dared
