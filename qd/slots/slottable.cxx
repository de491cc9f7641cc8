#include <slottable.hxx>

#include <algorithm>

namespace qd::slots
{
namespace
{
const SlotRecord* findOwnById(const SlotInterface& rIf, sal_uInt16 nSlotId)
{
    const SlotRecord* pEnd = rIf.pSlots + rIf.nSlotCount;
    const SlotRecord* p = std::lower_bound(
        rIf.pSlots, pEnd, nSlotId, [](const SlotRecord& r, sal_uInt16 n) { return r.nSlotId < n; });
    return p != pEnd && p->nSlotId == nSlotId ? p : nullptr;
}

const SlotRecord* findOwnByName(const SlotInterface& rIf, std::string_view aName)
{
    // The all-zero form has no name index and no names.
    if (!rIf.pByName)
        return nullptr;
    const sal_uInt16* pEnd = rIf.pByName + rIf.nSlotCount;
    const sal_uInt16* p =
        std::lower_bound(rIf.pByName, pEnd, aName,
                         [&rIf](sal_uInt16 i, std::string_view a)
                         { return std::string_view(rIf.pSlots[i].pCommandName) < a; });
    if (p == pEnd || std::string_view(rIf.pSlots[*p].pCommandName) != aName)
        return nullptr;
    return &rIf.pSlots[*p];
}
} // namespace

const SlotRecord* SlotInterface::GetSlot(sal_uInt16 nSlotId) const
{
    for (const SlotInterface* pIf = this; pIf; pIf = pIf->pParent)
        if (pIf->pSlots)
            if (const SlotRecord* p = findOwnById(*pIf, nSlotId))
                return p;
    return nullptr;
}

const SlotRecord* SlotInterface::GetSlot(std::string_view aCommandName) const
{
    if (aCommandName.empty())
        return nullptr;
    for (const SlotInterface* pIf = this; pIf; pIf = pIf->pParent)
        if (pIf->pSlots)
            if (const SlotRecord* p = findOwnByName(*pIf, aCommandName))
                return p;
    return nullptr;
}

const SlotInterface* FindSlotInterface(std::string_view aName)
{
    for (sal_uInt16 i = 0; i < nSlotInterfaceCount; ++i)
        if (aName == aSlotInterfaces[i].pName)
            return &aSlotInterfaces[i];
    return nullptr;
}

const SlotInterface* FindSlotInterface(sal_uInt16 nInterfaceId)
{
    for (sal_uInt16 i = 0; i < nSlotInterfaceCount; ++i)
        if (aSlotInterfaces[i].nId == nInterfaceId)
            return &aSlotInterfaces[i];
    return nullptr;
}

const ItemTypeInfo* FindItemType(std::string_view aClassName)
{
    for (sal_uInt16 i = 0; i < nItemTypeCount; ++i)
        if (aClassName == aItemTypes[i].pClassName)
            return &aItemTypes[i];
    return nullptr;
}

rtl::OUString GetCommandURL(const SlotRecord& rSlot)
{
    const std::string_view aName(rSlot.pCommandName ? rSlot.pCommandName : "");
    return rtl::OUString::createFromAscii(".orv:") +
           rtl::OUString(aName.data(), sal_Int32(aName.size()), RTL_TEXTENCODING_ASCII_US);
}
} // namespace qd::slots
