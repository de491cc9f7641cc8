// The module's command tables: one constant table of slot records per shell interface, built
// from the table files in qd/slots/tables by the build. The framework finds a command here by
// slot id or by command name and learns which handler executes it, which reports its state, the
// item type of its value and the named arguments it takes.
#pragma once

#include <appframe/interface.hxx>
#include <appframe/msg.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace qd::slots
{
/** One named member of a structured item (`QfxItemTypeMember`). */
struct ItemTypeMember
{
    sal_uInt16 nId;
    const char* pName;
};

/** Item type descriptor (`QfxItemTypeInfo`): one per item class any table uses, shared by all
    tables. The item classes live in outside libraries, so a descriptor names its class. */
struct ItemTypeInfo
{
    const char* pClassName;
    const char* pLibrary;
    sal_uInt16 nMemberCount;
    const ItemTypeMember* pMembers;
};

/** A named argument of a command (`QfxFormalArgument`). */
struct FormalArgument
{
    const ItemTypeInfo* pType;
    const char* pName;
    sal_uInt16 nSlotId;
};

/** A forwarder to one handler member of a shell. Every shell class has its own forwarders,
    also where they reach the same member as another class's: two records share a handler only
    when they point at the same object. */
struct SlotHandler
{
    const char* pMember;
};

/** The framework's do-nothing forwarders, shared by all tables. */
extern const SlotHandler EmptyExecStub;
extern const SlotHandler EmptyStateStub;

/** Command slot record (`QfxSlot`), fields in the framework's order. */
struct SlotRecord
{
    sal_uInt16 nSlotId;
    sal_uInt16 nGroupId;
    sal_uInt32 nHelpId;
    sal_uInt32 nFlags;
    sal_uInt16 nMasterSlotId;
    sal_uInt16 nValue;
    const SlotHandler* pExecStub;
    const SlotHandler* pStateStub;
    const ItemTypeInfo* pType;
    const char* pName;
    const char* pMethodName;
    const SlotRecord* pLinkedSlots;
    const SlotRecord* pNextSlot;
    const FormalArgument* pFirstArg;
    sal_uInt16 nArgCount;
    sal_uInt32 nDisableFlags;
    const char* pCommandName;
};

/** A shell interface with its table. The parent is named always; it is reachable as an
    object only when it is one of the module's own interfaces. An interface whose table
    belongs to a part of the module not built yet has no records. */
struct SlotInterface
{
    const char* pName;
    sal_uInt16 nId;
    sal_uInt16 nNameResource;
    const char* pParentName;
    const SlotInterface* pParent;
    const char* pShellClass;
    sal_uInt16 nSlotCount;
    const SlotRecord* pSlots;
    const FormalArgument* pArgs;
    sal_uInt16 nArgCount;
    const sal_uInt16* pByName;

    bool HasTable() const { return pSlots != nullptr; }
    /** The record of a slot id in this table or, failing that, in the parent's; or none. */
    const SlotRecord* GetSlot(sal_uInt16 nSlotId) const;
    /** The record of a bare command name ("InsertTable"), searched as by id; or none. An
        empty name finds nothing. */
    const SlotRecord* GetSlot(std::string_view aCommandName) const;
};

extern const ItemTypeInfo aItemTypes[];
extern const sal_uInt16 nItemTypeCount;
extern const SlotInterface aSlotInterfaces[];
extern const sal_uInt16 nSlotInterfaceCount;

const SlotInterface* FindSlotInterface(std::string_view aName);
const SlotInterface* FindSlotInterface(sal_uInt16 nInterfaceId);
const ItemTypeInfo* FindItemType(std::string_view aClassName);

/** ".orv:" followed by the record's command name, unchanged. */
rtl::OUString GetCommandURL(const SlotRecord& rSlot);

// ---- the same tables as the framework's records ---------------------------------------------

/** The framework's item type descriptors, in the order of aItemTypes; the type identifiers of
    the item classes linked here are filled in when the first interface is created. */
extern QfxItemTypeInfo aQfxItemTypes[];
/** The framework's records of each interface, in the order of aSlotInterfaces; null where the
    interface has no table here. */
extern QfxSlot* const aQfxSlotTables[];

/** The framework interface of one of the module's interfaces, created on the first call with
    its parent's (when that is one of the module's own), and kept for the process; null for an
    unknown name and for an interface without a table here. */
QfxInterface* GetStaticInterface(std::string_view aName);

/** A shell class's GetStaticInterface: sets rpInterface to the interface of aName on the first
    call and then runs pInit (the class's InitInterface_Impl) once. */
QfxInterface* GetClassInterface(QfxInterface*& rpInterface, std::string_view aName,
                                void (*pInit)());

/** A handler member as the shell classes build them: it finds its own shell class in rShell
    (other shells may serve the same interface) and answers for the slots it knows. */
using ExecMember = void (*)(QfxShell& rShell, QfxRequest& rReq);
using StateMember = void (*)(QfxShell& rShell, QfxItemSet& rSet);

/** Binds a handler member the tables name ("qd::DrawViewShell::GetMenuState") to its code;
    the shell class does it when its interface is first made. */
void BindExecMember(std::string_view aMember, ExecMember pMember);
void BindStateMember(std::string_view aMember, StateMember pMember);

/** What the forwarders of handler members call: a bound member runs; a member not built yet
    leaves its commands unavailable: their state is disabled and a request that still arrives
    is ignored. */
void ForwardExec(const SlotHandler& rHandler, QfxShell* pShell, QfxRequest& rReq);
void ForwardState(const SlotHandler& rHandler, QfxShell* pShell, QfxItemSet& rSet);
/** Disables every slot the set asks for. */
void DisableAll(QfxItemSet& rSet);

/** For tests of the tables themselves: while it lives no handler member is bound, so every
    command answers as one whose handler is not built, whichever shell classes the process made
    before; the bindings come back at its end, with those made meanwhile. */
class UnboundMembersForTest
{
public:
    UnboundMembersForTest();
    ~UnboundMembersForTest();
    UnboundMembersForTest(const UnboundMembersForTest&) = delete;
    UnboundMembersForTest& operator=(const UnboundMembersForTest&) = delete;

private:
    std::map<std::string, ExecMember, std::less<>> maExec;
    std::map<std::string, StateMember, std::less<>> maState;
};
} // namespace qd::slots
