// Slot records and interfaces.

#include <appframe/interface.hxx>
#include <appframe/msg.hxx>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

// Looks up slot records, their arguments and their members in plain tables, and links the tables
// into interfaces that inherit from a parent. The QfxInterface constructor checks that its table
// is in order and indexes it by command name; lookups by id or name then walk from the interface
// up to its ancestors, so the nearest record wins. The interfaces point into the tables instead of
// copying them, so the tables must outlive them. Register also enters an interface in one shared
// list, through which ForgetModule finds the interfaces of a module.
sal_uInt16 QfxItemTypeInfo::GetMemberId(const char* pName) const
{
    for (sal_uInt16 i = 0; i < nMemberCount && pMembers; ++i)
        if (pName && std::strcmp(pMembers[i].pName, pName) == 0)
            return pMembers[i].nMemberId;
    return 0;
}

// Compares the whole name exactly. Entries without a name are skipped, and null means there is no
// such argument.
const QfxFormalArgument* QfxSlot::FindFormalArgument(const rtl::OUString& rName) const
{
    for (sal_uInt16 i = 0; i < nArgDefCount; ++i)
        if (pFirstArgDef[i].pName && rName.equalsAscii(pFirstArgDef[i].pName))
            return &pFirstArgDef[i];
    return nullptr;
}

rtl::OUString QfxSlot::GetCommandName() const
{
    return pUnoName ? rtl::OUString::createFromAscii(pUnoName) : rtl::OUString();
}

rtl::OUString QfxSlot::GetCommand() const
{
    return rtl::OUString::createFromAscii(QFX_COMMAND_PREFIX) + GetCommandName();
}

// ---- QfxInterface ---------------------------------------------------------------------------

namespace
{
std::vector<QfxInterface*>& registered()
{
    // Created on first use, so interfaces can be registered during static initialisation, whatever
    // the order of the source files.
    static std::vector<QfxInterface*> aList;
    return aList;
}
} // namespace

QfxInterface::QfxInterface(const char* pClassName, const ResId& rNameResId, QfxInterfaceId nId,
                           const QfxInterface* pParent, QfxSlot* pMessages, sal_uInt16 nMsgCount)
    : QfxInterface(pClassName, rNameResId.GetId(), nId, pParent, pMessages, nMsgCount)
{
}

// A null table forces the count to 0, so the loops and lookups never touch the null pointer,
// whatever count was passed.
QfxInterface::QfxInterface(const char* pClassName, sal_uInt32 nNameResId, QfxInterfaceId nId,
                           const QfxInterface* pParent, QfxSlot* pMessages, sal_uInt16 nMsgCount)
    : mpName(pClassName), mnNameResId(nNameResId), mnId(nId), mpGenoType(pParent),
      mpSlots(pMessages), mnCount(pMessages ? nMsgCount : 0)
{
    ImplCheckAndIndex();
}

// Throws std::logic_error out of the constructor for a bad table, so no interface with an unusable
// table comes into being.
void QfxInterface::ImplCheckAndIndex()
{
    std::string aName = mpName ? mpName : "";
    for (sal_uInt16 i = 0; i < mnCount; ++i)
    {
        const QfxSlot& r = mpSlots[i];
        // The one record of an interface without commands has id 0.
        if (r.nSlotId == 0 && mnCount > 1)
            throw std::logic_error("interface " + aName + ": slot id 0 in a table of commands");
        // GetRealSlot searches by halving, which needs strictly rising ids. Ids 5, 7, 7 fail at
        // the third record, since 7 <= 7.
        if (i > 0 && r.nSlotId <= mpSlots[i - 1].nSlotId)
            throw std::logic_error("interface " + aName + ": slot " + std::to_string(r.nSlotId) +
                                   " out of order or given twice");
        if (r.nSlotId && r.pUnoName && *r.pUnoName)
        {
            rtl::OUString aCmd = rtl::OUString::createFromAscii(r.pUnoName);
            // emplace keeps the first entry, so of two records with the same name the one with the
            // lower id is found.
            maByName.emplace(std::u16string(aCmd.getStr(), aCmd.getLength()), &r);
        }
    }
}

const QfxSlot* QfxInterface::GetRealSlot(sal_uInt16 nSlotId) const
{
    // Id 0 marks the record of an interface without commands and is never a match.
    if (nSlotId == 0 || mnCount == 0)
        return nullptr;
    const QfxSlot* pEnd = mpSlots + mnCount;
    const QfxSlot* p =
        std::lower_bound(static_cast<const QfxSlot*>(mpSlots), pEnd, nSlotId,
                         [](const QfxSlot& r, sal_uInt16 n) { return r.nSlotId < n; });
    // lower_bound gives the first id that is not smaller. Asked for 6 in a table of 5 and 7 it
    // stops at 7, so the id has to be compared again.
    return p != pEnd && p->nSlotId == nSlotId ? p : nullptr;
}

const QfxSlot* QfxInterface::GetSlot(sal_uInt16 nSlotId) const
{
    for (const QfxInterface* p = this; p; p = p->mpGenoType)
        if (const QfxSlot* pSlot = p->GetRealSlot(nSlotId))
            return pSlot;
    return nullptr;
}

const QfxSlot* QfxInterface::GetSlot(const rtl::OUString& rCommand) const
{
    rtl::OUString aName = rCommand;
    rtl::OUString aPrefix = rtl::OUString::createFromAscii(QFX_COMMAND_PREFIX);
    // The command is accepted with or without the prefix, as the index holds bare names.
    if (aName.startsWith(aPrefix))
        aName = aName.copy(aPrefix.getLength());
    if (aName.isEmpty())
        return nullptr;
    // The key is a view into aName, which must stay alive and unchanged during the walk.
    std::u16string_view aKey(aName.getStr(), aName.getLength());
    for (const QfxInterface* p = this; p; p = p->mpGenoType)
    {
        auto it = p->maByName.find(aKey);
        if (it != p->maByName.end())
            return it->second;
    }
    return nullptr;
}

const QfxSlot* QfxInterface::GetSlotByPos(sal_uInt16 nPos) const
{
    return nPos < mnCount ? &mpSlots[nPos] : nullptr;
}

bool QfxInterface::ContainsSlot(const QfxSlot* pSlot) const
{
    // Tests the address and not the id: a copy of a record is not contained, even if its id is.
    for (const QfxInterface* p = this; p; p = p->mpGenoType)
        if (pSlot >= p->mpSlots && pSlot < p->mpSlots + p->mnCount)
            return true;
    return false;
}

void QfxInterface::Register(QfxModule* pModule)
{
    // Set on every call, so registering again moves the interface to another module while the list
    // still holds it once.
    mpModule = pModule;
    auto& rList = registered();
    if (std::find(rList.begin(), rList.end(), this) == rList.end())
        rList.push_back(this);
}

const std::vector<QfxInterface*>& QfxInterface::GetRegistered()
{
    return registered();
}

void QfxInterface::ForgetModule(const QfxModule* pModule)
{
    // The interfaces stay registered with no module, and a later Register can give them a new one.
    for (QfxInterface* pInterface : registered())
        if (pInterface->mpModule == pModule)
            pInterface->mpModule = nullptr;
}

void QfxInterface::RegisterPopupMenu(const ResId& rResId)
{
    mnPopupResId = rResId.GetId();
}

void QfxInterface::RegisterObjectBar(sal_uInt16 nPos, const ResId& rResId,
                                     const rtl::OUString& rName)
{
    // Entries are appended as they come; a position given twice yields two entries.
    maObjectBars.push_back(ObjectBar{nPos, rResId.GetId(), rName});
}

void QfxInterface::RegisterStatusBar(const ResId& rResId)
{
    mnStatusBarResId = rResId.GetId();
}

void QfxInterface::RegisterChildWindow(sal_uInt16 nId, bool bContext, const rtl::OUString& rName)
{
    maChildWindows.push_back(ChildWindow{nId, bContext, rName});
}
