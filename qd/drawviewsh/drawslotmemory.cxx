// The draw view shell's memory of the command last chosen in each tool box group: the group
// buttons show it, and clicking a group button repeats it.
#include <drawviewsh/drawviewshell.hxx>

#include <docmodel/drawdoc.hxx>
#include <slots/editslots.hxx>
#include <func/fuzoom.hxx>

#include <appframe/request.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/tbxitems.hxx>

#include <algorithm>
#include <iterator>

namespace qd
{
namespace
{
struct ToolBoxGroupRange
{
    sal_uInt16 nGroup;
    sal_uInt16 nFirst;
    sal_uInt16 nLast;
};

// The groups' commands; a group command itself is in none.
constexpr ToolBoxGroupRange aGroupCommands[] = {
    {10096, 10097, 10101}, {10096, 10402, 10403}, {10096, 27017, 27017}, {10096, 27098, 27099},
    {10130, 10131, 10136}, {10398, 10006, 10006}, {10398, 10254, 10254}, {10398, 10987, 10988},
    {10398, 27285, 27285}, {10399, 10104, 10105}, {10399, 10378, 10383}, {10400, 10110, 10110},
    {10400, 10112, 10112}, {10400, 10114, 10115}, {10400, 10384, 10393}, {10401, 10117, 10118},
    {10401, 10394, 10397}, {10401, 10463, 10464}, {27022, 10286, 10287}, {27022, 27031, 27032},
    {27022, 27116, 27117}, {27022, 27326, 27326}, {27028, 27058, 27058}, {27028, 27119, 27145},
    {27095, 10129, 10129}, {27095, 27008, 27008}, {27095, 27085, 27085}, {27095, 27090, 27092},
    {27095, 27100, 27101}, {27095, 27107, 27107}, {27171, 10102, 10103}, {27171, 27051, 27051},
    {27171, 27172, 27178}, {27295, 27296, 27300}, {27295, 27311, 27313}, {27318, 5561, 5561},
    {27318, 5563, 5563},   {27318, 5672, 5673},   {27318, 5676, 5677},   {27318, 6696, 6696},
    {27318, 10140, 10141}, {27318, 10217, 10217}, {27318, 10241, 10241}, {27318, 13025, 13025},
    {27318, 27014, 27015}, {27318, 27106, 27106}, {27318, 27504, 27504},
};

// The pairs (group, command last chosen) as a new shell starts with them.
constexpr DrawViewShell::ToolBoxSlots aStartSlots = {
    27095, 10129, 10130, 10131, 10096, 10096, 10398, 10006, 10399, 10104, 10400, 10110,
    10401, 10464, 27295, 27296, 27318, 13025, 27022, 10286, 27028, 27058, 27171, 27173};

// The groups whose buttons show their last command whatever the current tool is.
constexpr sal_uInt16 aFixedGroups[] = {10096, 27318, 27022, 10130};
// The groups of which only the current tool's shows a sub-tool.
constexpr sal_uInt16 aToolGroups[] = {27095, 10398, 10399, 10400, 10401, 27171, 27295, 27028};

} // namespace

DrawViewShell::ToolBoxSlots DrawViewShell::StartToolBoxSlots()
{
    return aStartSlots;
}

sal_uInt16 DrawViewShell::GetToolBoxGroup(sal_uInt16 nCommand)
{
    for (const ToolBoxGroupRange& r : aGroupCommands)
        if (r.nFirst <= nCommand && nCommand <= r.nLast)
            return r.nGroup;
    return 0;
}

bool DrawViewShell::IsToolBoxGroup(sal_uInt16 nSlot)
{
    return IsSlotIn(aFixedGroups, nSlot) || IsSlotIn(aToolGroups, nSlot);
}

sal_uInt16 DrawViewShell::GetSlotMemoryIndex(sal_uInt16 nGroup) const
{
    for (sal_uInt16 i = 0; i < maToolBoxSlots.size(); i += 2)
        if (maToolBoxSlots[i] == nGroup)
            return i;
    return 0xFFFF;
}

void DrawViewShell::RememberToolBoxCommand(sal_uInt16 nCommand)
{
    const sal_uInt16 nGroup = GetToolBoxGroup(nCommand);
    if (!nGroup)
        return;
    if (const sal_uInt16 nIndex = GetSlotMemoryIndex(nGroup); nIndex != 0xFFFF)
        maToolBoxSlots[nIndex + 1] = nCommand;
}

sal_uInt16 DrawViewShell::GetRememberedToolBoxCommand(sal_uInt16 nGroup) const
{
    const sal_uInt16 nIndex = GetSlotMemoryIndex(nGroup);
    if (nIndex == 0xFFFF)
        return 0;
    // The zoom group starts with itself: nothing chosen yet.
    const sal_uInt16 nCommand = maToolBoxSlots[nIndex + 1];
    return nCommand != nGroup ? nCommand : 0;
}

void DrawViewShell::GetToolBoxImageState(QfxItemSet& rSet, bool bAll) const
{
    if (bAll)
    {
        for (sal_uInt16 i = 0; i < maToolBoxSlots.size(); i += 2)
            rSet.Put(TbxImageItem(maToolBoxSlots[i], maToolBoxSlots[i + 1]));
        return;
    }
    for (sal_uInt16 nGroup : aFixedGroups)
        if (const sal_uInt16 nIndex = GetSlotMemoryIndex(nGroup); nIndex != 0xFFFF)
            rSet.Put(TbxImageItem(nGroup, maToolBoxSlots[nIndex + 1]));
}

void DrawViewShell::GetToolBoxGroupState(QfxItemSet& rSet, sal_uInt16 nCurrentSlot) const
{
    GetToolBoxImageState(rSet, false);
    if (!nCurrentSlot)
        return;
    GetToolBoxImageState(rSet, true);
    const sal_uInt16 nGroup = GetToolBoxGroup(nCurrentSlot);
    if (IsSlotIn(aFixedGroups, nGroup))
        return;
    for (sal_uInt16 nOther : aToolGroups)
        if (nOther != nGroup)
            rSet.Put(TbxImageItem(nOther, 0));
}

bool DrawViewShell::ExecuteToolBoxGroup(QfxRequest& rReq)
{
    if (!IsToolBoxGroup(rReq.GetSlot()))
        return false;
    const sal_uInt16 nCommand = GetRememberedToolBoxCommand(rReq.GetSlot());
    // Before a zoom was chosen the zoom group's button is the zoom tool itself.
    if (!nCommand && rReq.GetSlot() == SID_ZOOM_TOOLBOX)
        return false;
    if (nCommand)
    {
        QfxRequest aReq(nCommand, QFX_CALLMODE_SLOT, GetDoc()->GetItemPool());
        ExecuteSlot(aReq);
    }
    rReq.Ignore();
    return true;
}
} // namespace qd
