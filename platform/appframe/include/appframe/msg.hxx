// The records of command tables: slots, their formal arguments and the item types that carry
// their values. A shell class holds one static, sorted array of slots and one array of formal
// arguments; its interface (appframe/interface.hxx) is built over them.

#pragma once

#include <basetools/rtti.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

class QfxShell;
class QfxRequest;
class QfxItemSet;

typedef void (*QfxExecFunc)(QfxShell*, QfxRequest&);
typedef void (*QfxStateFunc)(QfxShell*, QfxItemSet&);

// Call modes, as bits.
typedef sal_uInt16 QfxCallMode;
inline constexpr QfxCallMode QFX_CALLMODE_SLOT = 0x00;
inline constexpr QfxCallMode QFX_CALLMODE_SYNCHRON = 0x01;
inline constexpr QfxCallMode QFX_CALLMODE_ASYNCHRON = 0x02;
inline constexpr QfxCallMode QFX_CALLMODE_RECORD = 0x04;
inline constexpr QfxCallMode QFX_CALLMODE_API = 0x08;

// The command URL prefix of slot names.
inline constexpr char QFX_COMMAND_PREFIX[] = ".orv:";

struct QfxItemTypeMember
{
    sal_uInt16 nMemberId;
    const char* pName;
};

// An item class used by command tables: its run-time type and its named members. The type is
// filled in at start-up (it is known only at run time).
struct QfxItemTypeInfo
{
    TypeId nType;
    sal_uInt16 nMemberCount;
    const QfxItemTypeMember* pMembers;

    // The member id of a name, or 0.
    sal_uInt16 GetMemberId(const char* pName) const;
};

struct QfxFormalArgument
{
    const QfxItemTypeInfo* pType;
    const char* pName;
    sal_uInt16 nSlotId;

    TypeId Type() const { return pType ? pType->nType : nullptr; }
};

// One command of a table, in the order of its fields.
struct QfxSlot
{
    sal_uInt16 nSlotId;
    sal_uInt16 nGroupId;
    sal_uInt32 nHelpId;
    sal_uInt32 nFlags;
    sal_uInt16 nMasterSlotId;
    sal_uInt16 nValue;
    QfxExecFunc fnExec;
    QfxStateFunc fnState;
    const QfxItemTypeInfo* pType;
    const char* pName;
    const char* pMethodName;
    const QfxSlot* pLinkedSlot;
    const QfxSlot* pNextSlot;
    const QfxFormalArgument* pFirstArgDef;
    sal_uInt16 nArgDefCount;
    sal_uInt32 nDisableFlags;
    const char* pUnoName;

    sal_uInt16 GetSlotId() const { return nSlotId; }
    sal_uInt16 GetWhich() const { return nSlotId; }
    sal_uInt16 GetGroupId() const { return nGroupId; }
    sal_uInt32 GetMode() const { return nFlags; }
    bool IsMode(sal_uInt32 nMode) const { return (nFlags & nMode) == nMode; }
    QfxExecFunc GetExecFnc() const { return fnExec; }
    QfxStateFunc GetStateFnc() const { return fnState; }
    const QfxItemTypeInfo* GetType() const { return pType; }
    const QfxSlot* GetNextSlot() const { return pNextSlot; }
    sal_uInt16 GetFormalArgumentCount() const { return nArgDefCount; }
    const QfxFormalArgument& GetFormalArgument(sal_uInt16 nNo) const { return pFirstArgDef[nNo]; }
    // The formal argument of a name, or null.
    const QfxFormalArgument* FindFormalArgument(const rtl::OUString& rName) const;
    // The bare command name ("" for none) and the command URL (".orv:" + name).
    rtl::OUString GetCommandName() const;
    rtl::OUString GetCommand() const;
};
