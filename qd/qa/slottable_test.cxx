// The command tables as the framework reads them: interfaces, counts, rings, arguments and
// sample rows. Expected values are the documented figures, typed here as literals.
#include <slots/slottable.hxx>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using namespace qd::slots;

namespace
{
// Looks an interface up by name and throws when the table has none, so callers can use the
// returned reference without a null check. Under GoogleTest's default handling the exception fails
// the test that asked and the other tests still run.
const SlotInterface& iface(const char* pName)
{
    const SlotInterface* p = FindSlotInterface(pName);
    if (!p)
        throw std::runtime_error(std::string("no interface ") + pName);
    return *p;
}

std::string str(const char* p)
{
    return p ? p : "<none>";
}

// Ring sizes by state handler member, walking each ring from its first record.
std::map<std::string, int> ringSizes(const SlotInterface& rIf)
{
    // The result is keyed by the member name in the state stub, not by the stub's address. Two
    // tables with separate stubs for the same members therefore give equal maps.
    std::map<std::string, int> aSizes;
    // Holds the records already reached by a walk, so that a ring is counted once, from its lowest
    // row, and not again from each later member.
    std::set<const SlotRecord*> aSeen;
    for (sal_uInt16 i = 0; i < rIf.nSlotCount; ++i)
    {
        const SlotRecord* pStart = &rIf.pSlots[i];
        if (aSeen.count(pStart))
            continue;
        int n = 0;
        const SlotRecord* p = pStart;
        // The walk follows pNextSlot without testing it for null, so it needs a table whose rows
        // are linked into rings. The one-record forms have a null link and are not passed to this
        // function.
        do
        {
            // The members of a ring must share the very same stub object as its first record, not
            // merely one that names the same handler.
            EXPECT_EQ(p->pStateStub, pStart->pStateStub) << p->pCommandName;
            aSeen.insert(p);
            p = p->pNextSlot;
            ++n;
        } while (p != pStart && n <= rIf.nSlotCount);
        // This assigns and does not add. If the rows of one member were split into two rings, say
        // 200 and 174 instead of 374, the later ring's size would replace the earlier and the
        // comparison with the expected 374 would fail.
        aSizes[pStart->pStateStub->pMember] = n;
    }
    return aSizes;
}

// Writes the arguments of a record as "name:item class:slot id", joined by semicolons in table
// order, so that one string comparison covers count, order, names, types and ids. A record without
// arguments gives an empty string.
std::string argList(const SlotRecord& r)
{
    std::string s;
    for (sal_uInt16 i = 0; i < r.nArgCount; ++i)
    {
        const FormalArgument& a = r.pFirstArg[i];
        // The separator goes before each argument but the first, so no semicolon trails:
        // InsertTable gives "Columns:QfxUInt16Item:10218;Rows:QfxUInt16Item:10219;" and then its
        // third argument.
        s += std::string(i ? ";" : "") + a.pName + ":" + a.pType->pClassName + ":" +
             std::to_string(a.nSlotId);
    }
    return s;
}
} // namespace

// Checks the registration data of the interfaces against a list of its own. Name and id must lead
// to the same object, and the counts are checked both singly and as a sum.
TEST(SlotTables, InterfacesAsRegistered)
{
    struct Row
    {
        const char* pName;
        sal_uInt16 nId, nRes;
        // The parent's name as recorded, which may be that of a framework interface. Whether the
        // name is also resolved to a pointer is checked separately after the loop.
        const char* pParent;
        sal_uInt16 nCount;
        bool bBuilt;
    };
    const Row aRows[] = {
        {"QdModule", 200, 20776, "QfxModule", 11, true},
        {"DrawDocShell", 201, 0, "QfxObjectShell", 10, true},
        {"DrawViewShell", 203, 20772, nullptr, 517, true},
        {"OutlineViewShell", 205, 20771, nullptr, 91, true},
        {"TextObjectBar", 207, 20773, nullptr, 35, true},
        {"BezierObjectBar", 208, 20775, nullptr, 10, true},
        {"GraphicDocShell", 210, 0, "QfxObjectShell", 10, true},
        {"GraphicViewShell", 211, 20772, nullptr, 488, true},
        {"GraphicObjectBar", 213, 20844, nullptr, 23, true},
        {"PresentationViewShell", 214, 20848, "DrawViewShell", 517, true},
        {"ViewShellBase", 216, 20853, "QfxViewShell", 25, true},
        {"SlideSorterViewShell", 219, 20856, nullptr, 49, true},
        {"TaskPaneViewShell", 220, 20857, nullptr, 1, true},
        {"MasterPagesSelector", 221, 20858, nullptr, 9, true},
        {"LayoutMenu", 222, 20859, nullptr, 5, true},
        {"MediaObjectBar", 223, 20860, nullptr, 1, true},
        {"LeftBrevantPaneShell", 224, 20863, nullptr, 1, true},
        {"LeftDrawPaneShell", 225, 20864, nullptr, 1, true},
        {"RightPaneShell", 226, 20865, nullptr, 1, true},
        {"TableObjectBar", 227, 20975, nullptr, 23, true},
    };
    // The loop below looks up just the names listed here, so an interface added to the tables
    // would go unnoticed without this count.
    ASSERT_EQ(nSlotInterfaceCount, 20);
    int nTotal = 0;
    for (const Row& r : aRows)
    {
        SCOPED_TRACE(r.pName);
        const SlotInterface& rIf = iface(r.pName);
        // Compares addresses: the lookup by id has to return the same object as the lookup by
        // name, not an equal copy.
        EXPECT_EQ(&rIf, FindSlotInterface(r.nId));
        EXPECT_EQ(rIf.nNameResource, r.nRes);
        EXPECT_EQ(str(rIf.pParentName), str(r.pParent));
        EXPECT_EQ(rIf.nSlotCount, r.nCount);
        EXPECT_EQ(rIf.HasTable(), r.bBuilt);
        nTotal += rIf.nSlotCount;
    }
    // The sum of the row counts above. It includes the single placeholder records of interfaces
    // such as TaskPaneViewShell, and counts the 517 draw rows twice because the presentation table
    // repeats them.
    EXPECT_EQ(nTotal, 1828);
    // The parent pointer is set when the parent is one of these tables. For a framework parent
    // only the name is kept, as ViewShellBase shows with "QfxViewShell" and a null pointer.
    EXPECT_EQ(iface("PresentationViewShell").pParent, &iface("DrawViewShell"));
    EXPECT_EQ(iface("ViewShellBase").pParent, nullptr); // the framework's own interface
    EXPECT_EQ(FindSlotInterface("NoSuchShell"), nullptr);
    // 202 lies in a gap between the registered ids 201 and 203, so the lookup must not settle for
    // a neighbour.
    EXPECT_EQ(FindSlotInterface(sal_uInt16(202)), nullptr);
}

// Checks the layout rules that tie the rows of a table to each other, to the argument array and to
// the lookups. A change that adds, removes or moves a row has to keep these together.
TEST(SlotTables, RecordInvariantsHoldInEveryTable)
{
    for (sal_uInt16 k = 0; k < nSlotInterfaceCount; ++k)
    {
        const SlotInterface& rIf = aSlotInterfaces[k];
        // HasTable() is asked first because the second condition reads the first record. Slot id 0
        // there marks a one-record form, which follows other rules and has a test of its own.
        if (!rIf.HasTable() || rIf.pSlots[0].nSlotId == 0)
            continue;
        SCOPED_TRACE(rIf.pName);
        // Tracks where the next record's arguments must begin. The arguments of a table lie in one
        // array in row order, without gaps or overlaps, so each row advances this pointer by its
        // own count.
        const FormalArgument* pExpectArg = rIf.pArgs;
        for (sal_uInt16 i = 0; i < rIf.nSlotCount; ++i)
        {
            const SlotRecord& r = rIf.pSlots[i];
            SCOPED_TRACE(r.pCommandName);
            if (i)
            {
                // Strictly less: the rows are sorted by slot id and no id occurs twice. The first
                // row has no predecessor to compare with.
                EXPECT_LT(rIf.pSlots[i - 1].nSlotId, r.nSlotId);
            }
            EXPECT_EQ(r.nHelpId, r.nSlotId);
            EXPECT_EQ(r.nMasterSlotId, 0xFFFF);
            EXPECT_EQ(r.nValue, 0);
            EXPECT_EQ(r.pLinkedSlots, nullptr);
            EXPECT_EQ(r.nDisableFlags, 0u);
            EXPECT_LE(r.nArgCount, 9);
            EXPECT_EQ(r.pFirstArg, pExpectArg); // also where the count is 0
            // With InsertTable's three arguments, for instance, the pointer moves on by 3 and the
            // following record must start there. A row with no arguments leaves it where it is.
            pExpectArg += r.nArgCount;
            EXPECT_EQ(str(r.pName), str(r.pMethodName));
            // The null checks on the type and the ring link are assertions, so a broken row ends
            // the test here before its link is compared with the table's bounds.
            ASSERT_NE(r.pType, nullptr);
            ASSERT_NE(r.pNextSlot, nullptr);
            // The link must stay inside the rows of the same table. A link into another
            // interface's table would join rings that belong to different shells.
            EXPECT_GE(r.pNextSlot, rIf.pSlots);
            EXPECT_LT(r.pNextSlot, rIf.pSlots + rIf.nSlotCount);
            // Both lookups must lead back to this very record. For the names, which are not sorted
            // here, this also proves that no two rows of a table share one: the lookup could
            // return only one of them.
            EXPECT_EQ(rIf.GetSlot(r.nSlotId), &r);
            EXPECT_EQ(rIf.GetSlot(r.pCommandName), &r);
        }
        // After the last row the pointer must stand at the end of the argument array, which shows
        // that no argument is left over without a record.
        EXPECT_EQ(pExpectArg, rIf.pArgs + rIf.nArgCount);
    }
}

// Compares the number of arguments and the state rings of the larger tables with literal figures.
// A command moved to another state handler changes two ring sizes at once, though the row count
// stays the same.
TEST(SlotTables, CountsArgumentsAndRings)
{
    struct Row
    {
        const char* pName;
        // The length of the interface's whole argument array, not the count of a single row.
        sal_uInt16 nArgs;
        // Ring size by state handler. The sizes add up to the interface's row count: for
        // OutlineViewShell 58 + 13 + 9 + 5 + 4 + 2 = 91.
        std::map<std::string, int> aRings;
    };
    // Class prefixes that complete the keys below to the full member names held in the stubs.
    const std::string D = "qd::DrawViewShell::", O = "qd::OutlineViewShell::",
                      S = "qd::slidesorter::SlideSorterViewShell::";
    // Rows without a state handler also form a ring, under the framework's empty stub, and count
    // towards the sum like the others.
    const std::string E = "QfxShell::EmptyStateStub";
    const Row aRows[] = {
        {"DrawViewShell",
         299,
         {{D + "GetMenuState", 374},
          {D + "GetAttributeState", 31},
          {D + "GetControlState", 23},
          {D + "GetMacroAttributeState", 20},
          {D + "GetOptionsBarState", 15},
          {D + "GetFontWorkState", 12},
          {D + "GetRulerState", 9},
          {E, 7},
          {D + "GetStatusBarState", 6},
          {D + "GetNavigatorState", 6},
          {D + "GetAnimatorState", 4},
          {D + "GetTableState", 2},
          {D + "GetSearchState", 2},
          {D + "GetBitmapMaskState", 2},
          {D + "GetSnapItemState", 2},
          {D + "GetGalleryState", 1},
          {D + "GetImageMapState", 1}}},
        {"GraphicViewShell",
         288,
         {{D + "GetMenuState", 353},
          {D + "GetAttributeState", 30},
          {D + "GetControlState", 23},
          {D + "GetMacroAttributeState", 20},
          {D + "GetOptionsBarState", 15},
          {D + "GetFontWorkState", 12},
          {D + "GetRulerState", 9},
          {D + "GetStatusBarState", 6},
          {E, 5},
          {D + "GetNavigatorState", 5},
          {D + "GetTableState", 2},
          {D + "GetSearchState", 2},
          {D + "GetBitmapMaskState", 2},
          {D + "GetSnapItemState", 2},
          {D + "GetGalleryState", 1},
          {D + "GetImageMapState", 1}}},
        {"OutlineViewShell",
         28,
         {{O + "GetMenuState", 58},
          {O + "GetControlState", 13},
          {O + "GetAttributeState", 9},
          {O + "GetStatusBarState", 5},
          {E, 4},
          {O + "GetSearchState", 2}}},
        {"SlideSorterViewShell",
         24,
         {{S + "GetMenuState", 30},
          {S + "GetControlState", 7},
          {S + "GetClipboardState", 6},
          {S + "GetStatusBarState", 3},
          {E, 2},
          {S + "GetAttributeState", 1}}},
        {"ViewShellBase", 2, {{"qd::ViewShellBase::GetState", 24}, {E, 1}}},
        {"DrawDocShell", 6, {{"qd::DrawDocShell::GetState", 10}}},
        {"GraphicDocShell", 6, {{"qd::DrawDocShell::GetState", 10}}},
        {"QdModule", 21, {{"QdModule::GetCommandState", 11}}},
    };
    for (const Row& r : aRows)
    {
        SCOPED_TRACE(r.pName);
        const SlotInterface& rIf = iface(r.pName);
        EXPECT_EQ(rIf.nArgCount, r.nArgs);
        EXPECT_EQ(ringSizes(rIf), r.aRings);
    }
    // The presentation view shell repeats the draw table with rings of its own.
    EXPECT_EQ(ringSizes(iface("PresentationViewShell")), ringSizes(iface("DrawViewShell")));
}

// Follows two commands that share their handlers through nearly every field, as a small model of
// how records, ring and argument array fit together.
TEST(SlotTables, WorkedExampleRowsInEveryField)
{
    const SlotInterface& rDraw = iface("DrawViewShell");
    const SlotRecord* pTable = rDraw.GetSlot(sal_uInt16(10141));
    const SlotRecord* pDesign = rDraw.GetSlot("TableDesign");
    // Both lookups are asserted together, since the lines below dereference both pointers.
    ASSERT_TRUE(pTable && pDesign);
    EXPECT_EQ(pTable->nGroupId, 32709);
    EXPECT_EQ(pTable->nFlags, 0xe44a1u);
    EXPECT_EQ(pDesign->nSlotId, 10429);
    EXPECT_EQ(pDesign->nGroupId, 32710);
    EXPECT_EQ(pDesign->nFlags, 0xe34a1u);
    EXPECT_STREQ(pTable->pExecStub->pMember, "qd::DrawViewShell::ExecuteTableCommands");
    // Commands with the same execute handler in one table share one stub object, so the addresses
    // are compared and not just the member names.
    EXPECT_EQ(pTable->pExecStub, pDesign->pExecStub);
    EXPECT_STREQ(pTable->pStateStub->pMember, "qd::DrawViewShell::GetTableState");
    EXPECT_STREQ(pTable->pType->pClassName, "QfxUInt16Item");
    EXPECT_STREQ(pDesign->pType->pClassName, "QfxVoidItem");
    EXPECT_STREQ(pTable->pName, ".InsertTable");
    EXPECT_STREQ(pTable->pMethodName, ".InsertTable");
    // GetTableState serves just these two commands, so they form a ring of two: each links to the
    // other, and the higher row leads back to the lower.
    EXPECT_EQ(pTable->pNextSlot, pDesign);
    EXPECT_EQ(pDesign->pNextSlot, pTable);
    EXPECT_EQ(
        argList(*pTable),
        "Columns:QfxUInt16Item:10218;Rows:QfxUInt16Item:10219;TableStyle:QfxStringItem:11088");
    EXPECT_EQ(pDesign->nArgCount, 0);
    // A record without arguments points right after the arguments of the record before it.
    EXPECT_EQ(pDesign->pFirstArg, pDesign[-1].pFirstArg + pDesign[-1].nArgCount);
    // InsertTable has three arguments, Columns, Rows and TableStyle, so the next row's arguments
    // begin three places further on.
    EXPECT_EQ(pTable[1].pFirstArg, pTable->pFirstArg + 3);
}

// Spot checks of single rows, chosen from several interfaces to cover different handlers, names
// and argument lists. Both stubs and the type are compared through the names they carry.
TEST(SlotTables, SampleRows)
{
    struct Row
    {
        const char* pIf;
        sal_uInt16 nSlot;
        const char* pCommand;
        sal_uInt16 nGroup;
        sal_uInt32 nFlags;
        const char* pType;
        const char* pExec;
        const char* pState;
        // Null, "." and a dot with the command name all occur as values here and are different
        // answers, so null must not be replaced by an empty text.
        const char* pName;
        // The expected arguments in the notation of argList(), empty when the command takes none.
        const char* pArgs;
    };
    // clang-format off
    const Row aRows[] = {
        {"DrawViewShell", 5310, "Context", 32703, 0x213411, "QfxStringItem", "qd::DrawViewShell::ExecuteTemporaryCommands", "qd::DrawViewShell::GetMenuState", ".Context", ""},
        {"DrawViewShell", 5565, "DragHierarchy", 0, 0x204411, "QfxVoidItem", "QfxShell::EmptyExecStub", "qd::DrawViewShell::GetAttributeState", ".DragHierarchy", ""},
        {"DrawViewShell", 10000, "Zoom", 32703, 0x2f34a1, "QvxZoomItem", "qd::DrawViewShell::ExecuteTemporaryCommands", "qd::DrawViewShell::GetStatusBarState", ".", ""},
        // The text tool's string is typed into the text it opens, so the table declares it.
        {"DrawViewShell", 10006, "Text", 32724, 0xe4411, "QfxBoolItem", "qd::DrawViewShell::ExecuteDrawingToolCommands", "qd::DrawViewShell::GetMenuState", ".Text", "Text:QfxStringItem:10006"},
        {"DrawViewShell", 10128, "SelectObject", 32704, 0x43419, "QfxBoolItem", "qd::DrawViewShell::ExecuteDrawingToolCommands", "qd::DrawViewShell::GetMenuState", nullptr, ""},
        {"DrawViewShell", 27304, "GlueEscapeDirection", 32724, 0x43419, "QfxUInt16Item", "qd::DrawViewShell::ExecuteEditAndViewCommands", "qd::DrawViewShell::GetMenuState", ".GlueEscapeDirection", ""},
        {"DrawViewShell", 27531, "InsertAnimationWithParam", 0, 0xe4411, "QfxVoidItem", "qd::DrawViewShell::ExecuteTemporaryCommands", "QfxShell::EmptyStateStub", ".InsertAnimationWithParam", "AnimationKind:QfxUInt32Item:27532;AnimationUrl:QfxStringItem:27533"},
        {"DrawViewShell", 5563, "InsertObjectFloatingFrame", 32709, 0, "QfxVoidItem", "qd::DrawViewShell::ExecuteTemporaryCommands", "qd::DrawViewShell::GetMenuState", ".InsertObjectFloatingFrame", "Name:QfxStringItem:21160;URL:QfxStringItem:21161;Margin:QvxSizeItem:21162;ScrollingMode:QfxByteItem:21163;IsBorder:QfxBoolItem:21164"},
        {"DrawViewShell", 27264, "Gradient", 32724, 0, "QfxVoidItem", "qd::DrawViewShell::ExecuteAttributeCommands", "qd::DrawViewShell::GetMacroAttributeState", ".Gradient", "Name:QfxStringItem:27246;Style:QfxUInt32Item:27240;Angle:QfxUInt32Item:27214;Border:QfxUInt32Item:27199;XOffset:QfxUInt32Item:27210;YOffset:QfxUInt32Item:27211;StartIntens:QfxUInt32Item:27198;EndIntens:QfxUInt32Item:27197"},
        {"OutlineViewShell", 5502, "SaveAs", 32702, 0x3e4491, "QfxStringItem", "qd::OutlineViewShell::ExecuteDocumentCommands", "QfxShell::EmptyStateStub", ".SaveAs", "URL:QfxStringItem:5507;FilterName:QfxStringItem:5530;Password:QfxStringItem:12036;FilterOptions:QfxStringItem:5527;VersionComment:QfxStringItem:5592;VersionAuthor:QfxStringItem:5593;Overwrite:QfxBoolItem:6634;Unpacked:QfxBoolItem:6662;SaveTo:QfxBoolItem:6546"},
        {"OutlineViewShell", 10156, "OutlineBullet", 32710, 0xc44491, "QfxVoidItem", "qd::OutlineViewShell::ExecuteTextCommands", "qd::OutlineViewShell::GetMenuState", ".OutlineBullet", ""},
        {"OutlineViewShell", 27087, "LayoutStatus", 32703, 0x213411, "QfxStringItem", "qd::OutlineViewShell::ExecuteStatusBarCommands", "qd::OutlineViewShell::GetStatusBarState", ".LayoutStatus", ""},
        {"SlideSorterViewShell", 27284, "PagesPerRow", 32723, 0x243429, "QfxUInt16Item", "qd::slidesorter::SlideSorterViewShell::ExecuteTemporaryCommands", "qd::slidesorter::SlideSorterViewShell::GetAttributeState", ".PagesPerRow", ""},
        {"SlideSorterViewShell", 5713, "Delete", 32704, 0xec411, "QfxVoidItem", "qd::slidesorter::SlideSorterViewShell::ExecuteTemporaryCommands", "qd::slidesorter::SlideSorterViewShell::GetMenuState", ".Delete", ""},
        {"SlideSorterViewShell", 11065, "ZoomSlider", 32703, 0x21b411, "QvxZoomSliderItem", "qd::slidesorter::SlideSorterViewShell::ExecuteStatusBarCommands", "qd::slidesorter::SlideSorterViewShell::GetStatusBarState", ".", ""},
        {"ViewShellBase", 27430, "TaskPaneShowPanel", 32703, 0x104419, "QfxVoidItem", "qd::ViewShellBase::Execute", "qd::ViewShellBase::GetState", ".TaskPaneShowPanel", "IsPanelVisible:QfxBoolItem:27230;PanelId:QfxUInt32Item:27249"},
        {"ViewShellBase", 27406, "SwitchViewShell", 32703, 0x203421, "QfxInt32Item", "qd::ViewShellBase::Execute", "QfxShell::EmptyStateStub", ".SwitchViewShell", ""},
        {"GraphicDocShell", 10502, "ExecuteSearch", 32702, 0x204411, "QfxVoidItem", "qd::DrawDocShell::Execute", "qd::DrawDocShell::GetState", ".ExecuteSearch", "SearchItem:QvxSearchItem:10291;Quiet:QfxBoolItem:6684"},
        {"QdModule", 5500, "NewDoc", 32701, 0x3e44a1, "QfxStringItem", "QdModule::ExecuteCommand", "QdModule::GetCommandState", ".NewDoc", "Region:QfxStringItem:5662;Name:QfxStringItem:5660"},
        {"QdModule", 10443, "SendOutlineToBrevant", 32718, 0x20c411, "QfxVoidItem", "QdModule::ExecuteCommand", "QdModule::GetCommandState", ".SendOutlineToBrevant", "RtfOutline:QfxLockBytesItem:10443"},
    };
    // clang-format on
    for (const Row& r : aRows)
    {
        SCOPED_TRACE(std::string(r.pIf) + " " + r.pCommand);
        const SlotRecord* p = iface(r.pIf).GetSlot(r.nSlot);
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p->pCommandName, r.pCommand);
        EXPECT_EQ(p->nGroupId, r.nGroup);
        if (r.nFlags) // 0: a row whose flags are not documented
        {
            EXPECT_EQ(p->nFlags, r.nFlags);
        }
        EXPECT_STREQ(p->pType->pClassName, r.pType);
        EXPECT_STREQ(p->pExecStub->pMember, r.pExec);
        EXPECT_STREQ(p->pStateStub->pMember, r.pState);
        EXPECT_EQ(str(p->pName), str(r.pName));
        EXPECT_EQ(argList(*p), r.pArgs);
    }
}

// An argument's slot id does not determine its name. Merging arguments by id would break commands
// that use one id under different names, such as 27231, which is FileName for ImportFromFile and
// IsLocked for InsertLayer.
TEST(SlotTables, ArgumentNamesAndIdsAreKeptPerCommand)
{
    const SlotInterface& rDraw = iface("DrawViewShell");
    // Two spellings on one argument slot id.
    EXPECT_EQ(argList(*rDraw.GetSlot("MasterPage")), "Isactive:QfxBoolItem:27216");
    EXPECT_EQ(argList(*rDraw.GetSlot("PageMode")),
              "IsActive:QfxBoolItem:27216;WhatKind:QfxUInt32Item:27217");
    // One argument slot id, different arguments.
    EXPECT_EQ(argList(*rDraw.GetSlot("Zooming")), "ZoomScale:QfxUInt32Item:27234");
    // Index 4 is the fifth argument. It has the id 27234, the same as ZoomScale of Zooming above,
    // but is called RightBorder here.
    EXPECT_EQ(rDraw.GetSlot("TextAttributes")->pFirstArg[4].nSlotId, 27234);
    EXPECT_STREQ(rDraw.GetSlot("TextAttributes")->pFirstArg[4].pName, "RightBorder");
    EXPECT_STREQ(rDraw.GetSlot("ImportFromFile")->pFirstArg[0].pName, "FileName");
    EXPECT_EQ(rDraw.GetSlot("ImportFromFile")->pFirstArg[0].nSlotId, 27231);
    EXPECT_STREQ(rDraw.GetSlot("InsertLayer")->pFirstArg[2].pName, "IsLocked");
    EXPECT_EQ(rDraw.GetSlot("InsertLayer")->pFirstArg[2].nSlotId, 27231);
}

// Proves that the graphic table is a subset of the draw table: 517 rows less the 29 listed ids
// leaves 488. A command added to the draw table has to be added to the graphic one too, or to this
// list.
TEST(SlotTables, GraphicTableIsTheDrawTableLessTwentyNine)
{
    const SlotInterface& rDraw = iface("DrawViewShell");
    const SlotInterface& rGraphic = iface("GraphicViewShell");
    const sal_uInt16 aOmitted[] = {5545,  5553,  10157, 10159, 27018, 27046, 27062, 27063,
                                   27110, 27111, 27112, 27115, 27291, 27294, 27328, 27334,
                                   27335, 27339, 27343, 27344, 27348, 27349, 27350, 27351,
                                   27365, 27419, 27435, 27508, 27520};
    for (sal_uInt16 n : aOmitted)
    {
        EXPECT_EQ(rGraphic.GetSlot(n), nullptr) << n;
        // The id must exist in the draw table, or its absence from the graphic table would show
        // nothing.
        EXPECT_NE(rDraw.GetSlot(n), nullptr) << n;
    }
    EXPECT_EQ(rGraphic.GetSlot("ModifyPage"), nullptr);
    // The style commands keep "Family" on 5553, which is no row of the table.
    EXPECT_EQ(argList(*rGraphic.GetSlot("NewStyle")),
              "Param:QfxStringItem:5549;Family:QfxUInt16Item:5553");
    EXPECT_EQ(rGraphic.GetSlot("InsertPage")->nArgCount, 4);
    // Every remaining row agrees with the draw row but has forwarders of its own.
    std::set<std::string> aNoName;
    for (sal_uInt16 i = 0; i < rGraphic.nSlotCount; ++i)
    {
        const SlotRecord& g = rGraphic.pSlots[i];
        // Rows are matched by slot id, because the omitted rows shift the positions. The result is
        // dereferenced at once, which relies on the draw table having each id of the graphic
        // table.
        const SlotRecord& d = *rDraw.GetSlot(g.nSlotId);
        EXPECT_EQ(g.nFlags, d.nFlags);
        EXPECT_EQ(g.nGroupId, d.nGroupId);
        EXPECT_EQ(argList(g), argList(d));
        EXPECT_STREQ(g.pExecStub->pMember, d.pExecStub->pMember);
        // The empty stub is one object shared between the tables, so it is left out of the
        // comparison. The other execute stubs name the same member but must be separate objects
        // per table.
        if (g.pExecStub != &EmptyExecStub)
        {
            EXPECT_NE(g.pExecStub, d.pExecStub);
        }
        if (!g.pName)
            aNoName.insert(g.pCommandName);
    }
    // Collects the commands whose pName is null, so that a name filled in or lost by mistake
    // changes the number.
    EXPECT_EQ(aNoName.size(), 6u);
}

// Compares the two tables row by row at the same index, which works because both have 517 rows in
// the same order. What describes a command must be equal, while the arrays and stubs behind it
// belong to each table.
TEST(SlotTables, PresentationRowsAgreeWithDrawRowsButForForwarders)
{
    const SlotInterface& rDraw = iface("DrawViewShell");
    const SlotInterface& rPres = iface("PresentationViewShell");
    for (sal_uInt16 i = 0; i < rDraw.nSlotCount; ++i)
    {
        const SlotRecord& d = rDraw.pSlots[i];
        const SlotRecord& p = rPres.pSlots[i];
        SCOPED_TRACE(d.pCommandName);
        EXPECT_EQ(p.nSlotId, d.nSlotId);
        EXPECT_EQ(p.nFlags, d.nFlags);
        EXPECT_EQ(p.pType, d.pType);
        EXPECT_EQ(str(p.pName), str(d.pName));
        EXPECT_EQ(argList(p), argList(d));
        // Equal contents but separate argument arrays, so the addresses differ even for a row
        // whose argument count is 0.
        EXPECT_NE(p.pFirstArg, d.pFirstArg);
        // The links point into different arrays, so their distances from the first row are
        // compared. Equal distances mean the same ring structure in both tables.
        EXPECT_EQ(p.pNextSlot - rPres.pSlots, d.pNextSlot - rDraw.pSlots);
        EXPECT_STREQ(p.pStateStub->pMember, d.pStateStub->pMember);
        if (d.pStateStub != &EmptyStateStub)
        {
            EXPECT_NE(p.pStateStub, d.pStateStub);
        }
    }
}

// An interface without commands still has one record, in one of two forms: one with empty strings,
// the void type and the empty stubs, or one in which ids and pointers are zero. In both the slot
// id is 0, which is how other code can tell them apart from real rows.
TEST(SlotTables, OneRecordForms)
{
    const SlotInterface& rTask = iface("TaskPaneViewShell");
    ASSERT_EQ(rTask.nSlotCount, 1);
    const SlotRecord& t = rTask.pSlots[0];
    EXPECT_EQ(t.nSlotId, 0);
    // The master id is 0xFFFF here, as in ordinary rows, but 0 in the zeroed form below.
    EXPECT_EQ(t.nMasterSlotId, 0xFFFF);
    EXPECT_EQ(t.pExecStub, &EmptyExecStub);
    EXPECT_EQ(t.pStateStub, &EmptyStateStub);
    EXPECT_STREQ(t.pType->pClassName, "QfxVoidItem");
    EXPECT_STREQ(t.pName, "");
    EXPECT_STREQ(t.pCommandName, "");
    EXPECT_EQ(t.pNextSlot, nullptr);
    EXPECT_EQ(t.nArgCount, 0);

    for (const char* pName : {"LeftBrevantPaneShell", "LeftDrawPaneShell", "RightPaneShell"})
    {
        SCOPED_TRACE(pName);
        const SlotInterface& rIf = iface(pName);
        ASSERT_EQ(rIf.nSlotCount, 1);
        const SlotRecord& z = rIf.pSlots[0];
        EXPECT_EQ(z.nSlotId, 0);
        EXPECT_EQ(z.nMasterSlotId, 0);
        EXPECT_EQ(z.pExecStub, nullptr);
        EXPECT_EQ(z.pStateStub, nullptr);
        EXPECT_EQ(z.pType, nullptr);
        EXPECT_EQ(z.pCommandName, nullptr);
        EXPECT_EQ(z.pNextSlot, nullptr);
        // Lookups must cope with the zeroed record, including a search by name against a null
        // command name, and find nothing.
        EXPECT_EQ(rIf.GetSlot(sal_uInt16(5310)), nullptr);
        EXPECT_EQ(rIf.GetSlot("Context"), nullptr);
    }
    for (sal_uInt16 n : {1, 5310, 27531, 65535})
        EXPECT_EQ(rTask.GetSlot(sal_uInt16(n)), nullptr) << n;
}

// Lookups answer null for unknown input instead of returning the nearest row. The ids 1 and 65535
// probe both ends of the range, and the names test that matching is exact.
TEST(SlotTables, LookupAnswersForUnknownInput)
{
    const SlotInterface& rDraw = iface("DrawViewShell");
    EXPECT_EQ(rDraw.GetSlot(sal_uInt16(1)), nullptr);
    EXPECT_EQ(rDraw.GetSlot(sal_uInt16(65535)), nullptr);
    EXPECT_EQ(rDraw.GetSlot(""), nullptr);
    EXPECT_EQ(rDraw.GetSlot("insertTable"), nullptr); // names are case-sensitive
    // Neither the dotted pName nor the command URL is accepted here: the lookup takes the bare
    // command name. The framework's interface, by contrast, also resolves names with the ".orv:"
    // prefix.
    EXPECT_EQ(rDraw.GetSlot(".InsertTable"), nullptr);
    EXPECT_EQ(rDraw.GetSlot(".orv:InsertTable"), nullptr);
    EXPECT_EQ(rDraw.GetSlot("FullScreen"), nullptr); // the view shell base's alone
    // An interface without a table of its own here finds nothing.
    EXPECT_EQ(iface("LayoutMenu").GetSlot(sal_uInt16(10035)), nullptr);
    EXPECT_EQ(iface("LayoutMenu").GetSlot("SpacePara15"), nullptr);
}

// The URL is ".orv:" followed by the command name exactly as spelled, so the endings "_Qd" and
// "_qd" are both kept. Since names are case-sensitive, normalising them would break dispatch by
// name.
TEST(SlotTables, CommandUrlsKeepTheName)
{
    const SlotInterface& rDraw = iface("DrawViewShell");
    EXPECT_EQ(GetCommandURL(*rDraw.GetSlot("InsertObjectChart_Qd")),
              rtl::OUString(".orv:InsertObjectChart_Qd"));
    EXPECT_EQ(GetCommandURL(*rDraw.GetSlot(sal_uInt16(27516))),
              rtl::OUString(".orv:HyperlinkDialog_qd"));
    // A name that is the beginning of a longer one must not find the longer one's record.
    EXPECT_NE(rDraw.GetSlot("InsertObjectChart"), rDraw.GetSlot("InsertObjectChart_Qd"));
    EXPECT_EQ(GetCommandURL(*rDraw.GetSlot("ParaStyle")), rtl::OUString(".orv:ParaStyle"));
}

TEST(ItemTypes, DescriptorsAndMembers)
{
    ASSERT_EQ(nItemTypeCount, 74);
    // Counts the types with at least one named member. The others have a member count of 0.
    int nStructured = 0;
    for (sal_uInt16 i = 0; i < nItemTypeCount; ++i)
        nStructured += aItemTypes[i].nMemberCount ? 1 : 0;
    EXPECT_EQ(nStructured, 26);
    auto members = [](const char* pClass)
    {
        const ItemTypeInfo* p = FindItemType(pClass);
        std::string s;
        // The test of p inside the condition makes an unknown class give an empty string instead
        // of a crash, so a missing type shows up as a plain mismatch.
        for (sal_uInt16 i = 0; p && i < p->nMemberCount; ++i)
            s += std::to_string(p->pMembers[i].nId) + p->pMembers[i].pName + " ";
        return s;
    };
    // Members are listed in table order, which need not follow their ids: QvxFontItem starts with
    // id 2 and ends with id 1.
    EXPECT_EQ(members("QvxFontItem"), "2StyleName 5Pitch 4CharSet 3Family 1FamilyName ");
    EXPECT_EQ(members("QvxTabStopItem"), "0TabStops ");
    EXPECT_EQ(members("XFillBitmapItem"), "16Name 32GraphicsURL ");
    EXPECT_EQ(members("QvxHyperlinkItem"), "115Text 112URL 113Target 111Name 114Type ");
    const ItemTypeInfo* pSearch = FindItemType("QvxSearchItem");
    ASSERT_NE(pSearch, nullptr);
    ASSERT_EQ(pSearch->nMemberCount, 18);
    for (sal_uInt16 i = 0; i < 18; ++i)
        EXPECT_EQ(pSearch->pMembers[i].nId, i + 1);
    EXPECT_STREQ(pSearch->pMembers[17].pName, "Command");
    EXPECT_STREQ(FindItemType("videvur::MediaItem")->pLibrary, "mediakit");
    EXPECT_EQ(FindItemType("QfxNoSuchItem"), nullptr);
}

// The usage figures of the item types, an account kept apart from the tables themselves.
TEST(ItemTypes, UsageCountsPerInterface)
{
    struct Row
    {
        const char* pClass;
        const char* pIf;
        // Commands of this type and arguments of this type. InsertTable alone adds one to the
        // first figure and two, Columns and Rows, to the second for QfxUInt16Item in
        // DrawViewShell.
        int nResults, nArgs;
    };
    const Row aRows[] = {
        {"QfxVoidItem", "QdModule", 5, 0},
        {"QfxVoidItem", "DrawDocShell", 8, 0},
        {"QfxVoidItem", "DrawViewShell", 220, 0},
        {"QfxVoidItem", "OutlineViewShell", 61, 0},
        {"QfxVoidItem", "GraphicViewShell", 208, 0},
        {"QfxVoidItem", "ViewShellBase", 10, 0},
        {"QfxVoidItem", "SlideSorterViewShell", 30, 0},
        {"QfxVoidItem", "TaskPaneViewShell", 1, 0},
        {"QfxBoolItem", "DrawViewShell", 201, 40},
        {"QfxBoolItem", "OutlineViewShell", 11, 3},
        {"QfxBoolItem", "GraphicViewShell", 188, 34},
        {"QfxBoolItem", "ViewShellBase", 14, 1},
        {"QfxBoolItem", "SlideSorterViewShell", 9, 10},
        {"QfxBoolItem", "DrawDocShell", 1, 2},
        {"QfxStringItem", "QdModule", 1, 16},
        {"QfxStringItem", "DrawViewShell", 12, 52},
        {"QfxStringItem", "OutlineViewShell", 6, 16},
        {"QfxStringItem", "GraphicViewShell", 11, 50},
        {"QfxStringItem", "SlideSorterViewShell", 4, 5},
        {"QfxUInt32Item", "DrawViewShell", 5, 185},
        {"QfxUInt32Item", "GraphicViewShell", 5, 182},
        {"QfxUInt32Item", "SlideSorterViewShell", 0, 7},
        {"QfxUInt16Item", "DrawViewShell", 6, 11},
        {"QfxUInt16Item", "OutlineViewShell", 2, 7},
        {"QfxUInt16Item", "GraphicViewShell", 4, 11},
        {"QfxInt16Item", "QdModule", 0, 2},
        {"QfxFrameItem", "QdModule", 0, 2},
        {"QvxLanguageItem", "QdModule", 3, 0},
        {"QvxSearchItem", "DrawDocShell", 0, 3},
        {"QvxHyperlinkItem", "OutlineViewShell", 1, 1},
        {"TbxImageItem", "DrawViewShell", 12, 0},
        {"QfxTemplateItem", "GraphicViewShell", 3, 0},
        {"QvxZoomSliderItem", "SlideSorterViewShell", 1, 0},
    };
    for (const Row& r : aRows)
    {
        SCOPED_TRACE(std::string(r.pClass) + " in " + r.pIf);
        const SlotInterface& rIf = iface(r.pIf);
        const ItemTypeInfo* pType = FindItemType(r.pClass);
        ASSERT_NE(pType, nullptr);
        int nResults = 0, nArgs = 0;
        for (sal_uInt16 i = 0; i < rIf.nSlotCount; ++i)
            nResults += rIf.pSlots[i].pType == pType ? 1 : 0;
        for (sal_uInt16 i = 0; i < rIf.nArgCount; ++i)
            nArgs += rIf.pArgs[i].pType == pType ? 1 : 0;
        EXPECT_EQ(nResults, r.nResults);
        EXPECT_EQ(nArgs, r.nArgs);
    }
}
