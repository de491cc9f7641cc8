// The command tables' lookup: slots by id or name, item types, command URLs, and the binding of
// each slot's execute and state handlers by name.

#include <slots/slottable.hxx>

#include <appframe/request.hxx>
#include <appframe/tplitem.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/extrusionbar.hxx>
#include <shapekit/hlnkitem.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/tstpitem.hxx>
#include <shapekit/xitems.hxx>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <memory>
#include <vector>

namespace qd::slots
{
namespace
{
// Finds command slots in constant tables and connects them to the code that runs them. A lookup by
// id or name searches one interface's sorted records and then climbs to its parents, while
// interfaceAt wraps the same tables in framework objects, made on demand and kept. Shell classes
// bind handler functions under the member names the tables carry; ForwardExec and ForwardState
// later find them through a cache keyed by the handler's address. Each new binding empties that
// cache, because it also remembers names that were not found.
const SlotRecord* findOwnById(const SlotInterface& rIf, sal_uInt16 nSlotId)
{
    const SlotRecord* pEnd = rIf.pSlots + rIf.nSlotCount;
    // The binary search needs the records in ascending order of slot id; a table out of order
    // would make existing commands seem missing.
    const SlotRecord* p = std::lower_bound(
        rIf.pSlots, pEnd, nSlotId, [](const SlotRecord& r, sal_uInt16 n) { return r.nSlotId < n; });
    return p != pEnd && p->nSlotId == nSlotId ? p : nullptr;
}

// Searches through pByName, which holds record indexes ordered by command name while the records
// stay in id order. With pByName = {2, 0, 1}, pSlots[2] has the first name in the alphabet. Each
// record listed there needs a command name, as the comparison reads it without a null test.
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
    // lower_bound gives the first name not less than the one sought, which may be a different,
    // later name, hence the second comparison.
    if (p == pEnd || std::string_view(rIf.pSlots[*p].pCommandName) != aName)
        return nullptr;
    return &rIf.pSlots[*p];
}
} // namespace

const SlotRecord* SlotInterface::GetSlot(sal_uInt16 nSlotId) const
{
    // The nearest table wins, so a record here hides one with the same id in a parent. An
    // interface without records is skipped, but the search still goes on to its parent.
    for (const SlotInterface* pIf = this; pIf; pIf = pIf->pParent)
        if (pIf->pSlots)
            if (const SlotRecord* p = findOwnById(*pIf, nSlotId))
                return p;
    return nullptr;
}

const SlotRecord* SlotInterface::GetSlot(std::string_view aCommandName) const
{
    // Stops an empty name before it can match a record whose command name is empty.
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
    // A linear scan in table order, so with equal names the first entry would be returned. The
    // pointer leads into the constant table and stays valid for the whole run.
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
    // A record without a command name yields just ".orv:"; "InsertTable" yields
    // ".orv:InsertTable".
    const std::string_view aName(rSlot.pCommandName ? rSlot.pCommandName : "");
    return rtl::OUString::createFromAscii(".orv:") +
           rtl::OUString(aName.data(), sal_Int32(aName.size()), RTL_TEXTENCODING_ASCII_US);
}

namespace
{
// The item classes whose type identifiers this library can reach; the others' descriptors keep
// none, so the dispatcher does not check arguments of those types.
void fillItemTypes()
{
    struct Known
    {
        const char* pClass;
        TypeId nType;
    };
    const Known aKnown[] = {
        {"QfxBoolItem", QfxBoolItem::StaticType()},
        {"QfxByteItem", QfxByteItem::StaticType()},
        {"QfxInt16Item", QfxInt16Item::StaticType()},
        {"QfxUInt16Item", QfxUInt16Item::StaticType()},
        {"QfxInt32Item", QfxInt32Item::StaticType()},
        {"QfxUInt32Item", QfxUInt32Item::StaticType()},
        {"QfxStringItem", QfxStringItem::StaticType()},
        {"QfxStringListItem", QfxStringListItem::StaticType()},
        {"QfxPointItem", QfxPointItem::StaticType()},
        {"QfxRectangleItem", QfxRectangleItem::StaticType()},
        {"QfxGlobalNameItem", QfxGlobalNameItem::StaticType()},
        {"QfxLockBytesItem", QfxLockBytesItem::StaticType()},
        {"QfxVoidItem", QfxVoidItem::StaticType()},
        {"QfxFrameItem", QfxFrameItem::StaticType()},
        {"QfxTemplateItem", QfxTemplateItem::StaticType()},
        // The drawing layer's items that controls are registered for by type.
        {"XFillStyleItem", XFillStyleItem::StaticType()},
        {"XLineStyleItem", XLineStyleItem::StaticType()},
        {"XLineWidthItem", XLineWidthItem::StaticType()},
        {"XLineColorItem", XLineColorItem::StaticType()},
        {"QvxFontItem", QvxFontItem::StaticType()},
        {"QvxColorItem", QvxColorItem::StaticType()},
        {"QvxHyperlinkItem", QvxHyperlinkItem::StaticType()},
        {"QvxTabStopItem", QvxTabStopItem::StaticType()},
        {"QvxLRSpaceItem", QvxLRSpaceItem::StaticType()},
        {"QvxDoubleItem", QvxDoubleItem::StaticType()},
        {"QvxLanguageItem", QvxLanguageItem::StaticType()},
    };
    for (const Known& k : aKnown)
        if (const ItemTypeInfo* p = FindItemType(k.pClass))
            aQfxItemTypes[p - aItemTypes].nType = k.nType;
}

QfxInterface* interfaceAt(sal_uInt16 nIndex)
{
    // One place per interface, sized once. The objects sit behind unique_ptr, so the raw pointers
    // given to callers and to child interfaces stay good until the process ends.
    static std::vector<std::unique_ptr<QfxInterface>> aInterfaces(nSlotInterfaceCount);
    if (nIndex >= nSlotInterfaceCount || !aQfxSlotTables[nIndex])
        return nullptr;
    if (!aInterfaces[nIndex])
    {
        // The static initialiser runs fillItemTypes exactly once, before the first interface is
        // constructed, so the type identifiers are in place by the time an interface exists.
        static const bool bTypes = (fillItemTypes(), true);
        (void)bTypes;
        const SlotInterface& rIf = aSlotInterfaces[nIndex];
        // The parent is made first, by recursion, because the constructor takes its pointer. A
        // parent without a framework table comes back as null, and the child is then created
        // without one.
        QfxInterface* pParent =
            rIf.pParent ? interfaceAt(sal_uInt16(rIf.pParent - aSlotInterfaces)) : nullptr;
        aInterfaces[nIndex] =
            std::make_unique<QfxInterface>(rIf.pName, sal_uInt32(rIf.nNameResource), rIf.nId,
                                           pParent, aQfxSlotTables[nIndex], rIf.nSlotCount);
    }
    return aInterfaces[nIndex].get();
}
} // namespace

QfxInterface* GetStaticInterface(std::string_view aName)
{
    const SlotInterface* p = FindSlotInterface(aName);
    return p ? interfaceAt(sal_uInt16(p - aSlotInterfaces)) : nullptr;
}

QfxInterface* GetClassInterface(QfxInterface*& rpInterface, std::string_view aName, void (*pInit)())
{
    if (!rpInterface)
    {
        // rpInterface is set before pInit runs, so a nested call from pInit returns at once
        // instead of starting again. If the name gives no interface, pInit is not run and the next
        // call tries again.
        rpInterface = GetStaticInterface(aName);
        if (rpInterface && pInit)
            pInit();
    }
    return rpInterface;
}

namespace
{
// Each handler type gets its own map, so an execute and a state member may carry the same name.
// The map is built on first use, which lets a binding arrive at any time, and std::less<> allows
// lookup by string_view without building a string.
template <class Member> std::map<std::string, Member, std::less<>>& members()
{
    static std::map<std::string, Member, std::less<>> s_aMembers;
    return s_aMembers;
}

// What each forwarder's handler was bound to, looked up by name once: a refresh asks every
// slot's state, so the name comparisons are kept off that path.
template <class Member> std::unordered_map<const SlotHandler*, Member>& resolved()
{
    static std::unordered_map<const SlotHandler*, Member> s_aResolved;
    return s_aResolved;
}

template <class Member> Member findMember(const SlotHandler& rHandler)
{
    auto& rCache = resolved<Member>();
    if (auto itCached = rCache.find(&rHandler); itCached != rCache.end())
        return itCached->second;
    Member pMember = nullptr;
    if (rHandler.pMember)
    {
        auto& rAll = members<Member>();
        if (auto it = rAll.find(std::string_view(rHandler.pMember)); it != rAll.end())
            pMember = it->second;
    }
    // A miss is stored as null as well, so an unbound handler costs one name search and not one at
    // every refresh.
    rCache.emplace(&rHandler, pMember);
    return pMember;
}
} // namespace

void BindExecMember(std::string_view aMember, ExecMember pMember)
{
    // Binding a name again replaces the earlier function. The cache must go with it, or a handler
    // asked for before the binding would keep its old answer.
    members<ExecMember>()[std::string(aMember)] = pMember;
    resolved<ExecMember>().clear();
}

void BindStateMember(std::string_view aMember, StateMember pMember)
{
    members<StateMember>()[std::string(aMember)] = pMember;
    resolved<StateMember>().clear();
}

void ForwardExec(const SlotHandler& rHandler, QfxShell* pShell, QfxRequest& rReq)
{
    // Without a shell there is nothing to pass by reference to the member, so the request is
    // ignored just as for an unbound one.
    if (ExecMember pMember = pShell ? findMember<ExecMember>(rHandler) : nullptr)
        pMember(*pShell, rReq);
    else
        rReq.Ignore();
}

void ForwardState(const SlotHandler& rHandler, QfxShell* pShell, QfxItemSet& rSet)
{
    if (StateMember pMember = pShell ? findMember<StateMember>(rHandler) : nullptr)
    {
        pMember(*pShell, rSet);
        return;
    }
    DisableAll(rSet);
}

UnboundMembersForTest::UnboundMembersForTest()
{
    // The saved maps start empty, so the swap both keeps the present bindings and leaves none in
    // force.
    maExec.swap(members<ExecMember>());
    maState.swap(members<StateMember>());
    resolved<ExecMember>().clear();
    resolved<StateMember>().clear();
}

UnboundMembersForTest::~UnboundMembersForTest()
{
    // insert leaves existing keys alone: a member bound again during the test keeps its newer
    // function, and the saved one is dropped.
    members<ExecMember>().insert(maExec.begin(), maExec.end());
    members<StateMember>().insert(maState.begin(), maState.end());
    resolved<ExecMember>().clear();
    resolved<StateMember>().clear();
}

void DisableAll(QfxItemSet& rSet)
{
    QfxWhichIter aIter(rSet);
    // A which id of 0 marks the end of the iteration.
    for (sal_uInt16 n = aIter.FirstWhich(); n; n = aIter.NextWhich())
        rSet.DisableItem(n);
}
} // namespace qd::slots
