// The arguments of a command as the items of its slot, by the names of its formal arguments.
#include <tools/slotarguments.hxx>

#include <appframe/msg.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/textitems.hxx>

#include <memory>

namespace qd::tools
{
namespace
{
template <class Item> std::unique_ptr<QfxPoolItem> emptyItem(sal_uInt16 nSlot)
{
    return std::make_unique<Item>(nSlot);
}

std::unique_ptr<QfxPoolItem> emptyLanguageItem(sal_uInt16 nSlot)
{
    return std::make_unique<QvxLanguageItem>(QVX_LANGUAGE_DONTKNOW, nSlot);
}

/** The item types a command argument comes in, with how each is made empty. */
struct ArgumentType
{
    TypeId (*pType)();
    std::unique_ptr<QfxPoolItem> (*pMake)(sal_uInt16 nSlot);
};

constexpr ArgumentType ARGUMENT_TYPES[] = {
    {&QfxBoolItem::StaticType, &emptyItem<QfxBoolItem>},
    {&QfxByteItem::StaticType, &emptyItem<QfxByteItem>},
    {&QfxUInt16Item::StaticType, &emptyItem<QfxUInt16Item>},
    {&QfxInt16Item::StaticType, &emptyItem<QfxInt16Item>},
    {&QfxUInt32Item::StaticType, &emptyItem<QfxUInt32Item>},
    {&QfxInt32Item::StaticType, &emptyItem<QfxInt32Item>},
    {&QfxStringItem::StaticType, &emptyItem<QfxStringItem>},
    {&QvxLanguageItem::StaticType, &emptyLanguageItem},
};

/** An empty item of the type for the slot id; null for a type no argument here takes. */
std::unique_ptr<QfxPoolItem> makeArgumentItem(TypeId nType, sal_uInt16 nSlot)
{
    for (const ArgumentType& rType : ARGUMENT_TYPES)
        if (rType.pType() == nType)
            return rType.pMake(nSlot);
    return nullptr;
}
} // namespace

bool ArgumentsToItems(
    const QfxSlot& rSlot,
    const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArguments,
    QfxItemSet& rItems)
{
    for (const com::tav::quor::beans::PropertyValue& rArgument : rArguments)
    {
        const QfxFormalArgument* pFormal = rSlot.FindFormalArgument(rArgument.Name);
        const TypeId nType = pFormal ? pFormal->Type()
                             : rArgument.Name == rSlot.GetCommandName() && rSlot.GetType()
                                 ? rSlot.GetType()->nType
                                 : nullptr;
        const sal_uInt16 nSlot = pFormal ? pFormal->nSlotId : rSlot.GetSlotId();
        std::unique_ptr<QfxPoolItem> pItem = nType ? makeArgumentItem(nType, nSlot) : nullptr;
        if (!pItem || !pItem->PutValue(rArgument.Value))
            return false;
        rItems.Put(*pItem);
    }
    return true;
}
} // namespace qd::tools
