// The command tables as the framework's records and interfaces: the records agree with the
// table rows field by field, and a shell of the module is dispatched by slot id and by command
// name through the dispatcher.
#include <drawviewsh/drawviewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <slots/slottable.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/interface.hxx>
#include <appframe/request.hxx>
#include <appframe/shell.hxx>
#include <itemstore/items.hxx>

#include <gtest/gtest.h>

#include <tuple>

#include <string>

using namespace qd::slots;

namespace
{
namespace slotdispatchtest
{
std::string str(const char* p)
{
    return p ? p : "<none>";
}

// A shell that serves one of the module's interfaces by name (the classes of most of them do
// not exist yet).
class TableShell : public QfxShell
{
public:
    explicit TableShell(const char* pInterface) : mpIF(GetStaticInterface(pInterface)) {}
    const QfxInterface* GetInterface() const override { return mpIF; }

private:
    const QfxInterface* mpIF;
};

const QfxInterface& framework(const char* pName)
{
    const QfxInterface* p = GetStaticInterface(pName);
    if (!p)
        throw std::runtime_error(std::string("no framework interface ") + pName);
    return *p;
}

TEST(SlotInterfaces, CreatedOnceWithTheParentChain)
{
    const QfxInterface& rDraw = framework("DrawViewShell");
    EXPECT_EQ(qd::DrawViewShell::GetStaticInterface(), &rDraw);
    EXPECT_EQ(qd::DrawViewShell::GetStaticInterface(), qd::DrawViewShell::GetStaticInterface());
    EXPECT_EQ(qd::DrawViewShell::GetInterfaceId(), rDraw.GetInterfaceId());
    EXPECT_EQ(std::string(rDraw.GetClassName()), "DrawViewShell");
    EXPECT_EQ(rDraw.GetNameResId(), 20772u);
    EXPECT_EQ(rDraw.Count(), 517);
    EXPECT_EQ(rDraw.GetGenoType(), nullptr);

    const QfxInterface& rPres = framework("PresentationViewShell");
    EXPECT_EQ(rPres.GetInterfaceId(), 214);
    EXPECT_EQ(rPres.GetGenoType(), &rDraw);
    EXPECT_EQ(framework("GraphicViewShell").GetGenoType(), nullptr);

    const QfxInterface& rBase = framework("ViewShellBase");
    EXPECT_EQ(qd::ViewShellBase::GetStaticInterface(), &rBase);
    EXPECT_EQ(qd::ViewShellBase::GetInterfaceId(), 216);
    EXPECT_EQ(rBase.GetGenoType(), nullptr); // the framework's own parent is not built here

    // The one-record forms stand for "no commands".
    for (const char* pName : {"TaskPaneViewShell", "LeftDrawPaneShell"})
    {
        SCOPED_TRACE(pName);
        EXPECT_EQ(framework(pName).Count(), 1);
        EXPECT_EQ(framework(pName).GetSlot(sal_uInt16(0)), nullptr);
    }
    // The task pane's controls' interfaces, with their commands by name.
    for (const auto& [pName, nCount, nSlot, pCommand] :
         {std::tuple{"LayoutMenu", 5, 27438, u"TaskPaneInsertPage"},
          std::tuple{"MasterPagesSelector", 9, 27428, u"TaskPaneShowLargePreview"}})
    {
        SCOPED_TRACE(pName);
        EXPECT_EQ(framework(pName).Count(), nCount);
        const QfxSlot* pSlot = framework(pName).GetSlot(sal_uInt16(nSlot));
        ASSERT_NE(pSlot, nullptr);
        EXPECT_EQ(pSlot->GetCommandName(), rtl::OUString(pCommand));
    }
    EXPECT_EQ(GetStaticInterface("NoSuchShell"), nullptr);
}

TEST(SlotInterfaces, FrameworkRecordsAgreeWithTheRows)
{
    for (sal_uInt16 k = 0; k < nSlotInterfaceCount; ++k)
    {
        const SlotInterface& rIf = aSlotInterfaces[k];
        SCOPED_TRACE(rIf.pName);
        const QfxInterface* pIF = GetStaticInterface(rIf.pName);
        ASSERT_EQ(pIF != nullptr, rIf.HasTable());
        if (!pIF)
            continue;
        ASSERT_EQ(pIF->Count(), rIf.nSlotCount);
        for (sal_uInt16 i = 0; i < rIf.nSlotCount; ++i)
        {
            const SlotRecord& r = rIf.pSlots[i];
            const QfxSlot& q = *pIF->GetSlotByPos(i);
            SCOPED_TRACE(str(r.pCommandName));
            EXPECT_EQ(q.nSlotId, r.nSlotId);
            EXPECT_EQ(q.nGroupId, r.nGroupId);
            EXPECT_EQ(q.nHelpId, r.nHelpId);
            EXPECT_EQ(q.nFlags, r.nFlags);
            EXPECT_EQ(q.nMasterSlotId, r.nMasterSlotId);
            EXPECT_EQ(q.nValue, r.nValue);
            EXPECT_EQ(q.nDisableFlags, r.nDisableFlags);
            EXPECT_EQ(q.pLinkedSlot, nullptr);
            EXPECT_EQ(str(q.pName), str(r.pName));
            EXPECT_EQ(str(q.pMethodName), str(r.pMethodName));
            EXPECT_EQ(str(q.pUnoName), str(r.pCommandName));
            if (r.pType)
            {
                EXPECT_EQ(q.pType - aQfxItemTypes, r.pType - aItemTypes);
            }
            // The same ring, the same argument positions.
            if (r.pNextSlot)
            {
                EXPECT_EQ(q.pNextSlot - pIF->GetSlotByPos(0), r.pNextSlot - rIf.pSlots);
            }
            else
            {
                EXPECT_EQ(q.pNextSlot, nullptr);
            }
            ASSERT_EQ(q.nArgDefCount, r.nArgCount);
            for (sal_uInt16 a = 0; a < r.nArgCount; ++a)
            {
                EXPECT_EQ(str(q.pFirstArgDef[a].pName), str(r.pFirstArg[a].pName));
                EXPECT_EQ(q.pFirstArgDef[a].nSlotId, r.pFirstArg[a].nSlotId);
                EXPECT_EQ(q.pFirstArgDef[a].pType - aQfxItemTypes,
                          r.pFirstArg[a].pType - aItemTypes);
            }
            // The framework's empty stubs stand where the rows name them; every other row has
            // a forwarder of its own.
            EXPECT_EQ(q.fnExec == &QfxShell::EmptyExecStub, r.pExecStub == &EmptyExecStub);
            EXPECT_EQ(q.fnState == &QfxShell::EmptyStateStub, r.pStateStub == &EmptyStateStub);
            if (r.nSlotId)
            {
                EXPECT_NE(q.fnExec, nullptr);
                EXPECT_NE(q.fnState, nullptr);
                EXPECT_EQ(pIF->GetSlot(q.GetCommand()), &q);
            }
        }
    }
}

TEST(SlotInterfaces, ItemTypesOfTheFrameworkItemsAreKnown)
{
    auto type = [](const char* pClass) { return aQfxItemTypes[FindItemType(pClass) - aItemTypes]; };
    framework("DrawViewShell");
    EXPECT_EQ(type("QfxUInt16Item").nType, QfxUInt16Item::StaticType());
    EXPECT_EQ(type("QfxStringItem").nType, QfxStringItem::StaticType());
    EXPECT_EQ(type("QfxBoolItem").nType, QfxBoolItem::StaticType());
    EXPECT_EQ(type("QfxVoidItem").nType, QfxVoidItem::StaticType());
    // Classes of libraries above this one keep no type: their arguments are not checked.
    EXPECT_EQ(type("QvxSizeItem").nType, nullptr);
    EXPECT_EQ(type("QvxSizeItem").nMemberCount, 2);
    EXPECT_EQ(type("QvxSizeItem").GetMemberId("Height"), 2);
}

// The cases dispatch to shells of no built class, as if no handler were built: the handler
// members that shell classes made earlier in the process bound are set aside meanwhile.
class SlotDispatch : public ::testing::Test
{
    const UnboundMembersForTest maUnbound;
};

TEST_F(SlotDispatch, ByIdAndNameThroughTheDispatcher)
{
    TableShell aPres("PresentationViewShell");
    QfxDispatcher aDisp;
    aDisp.Push(aPres);
    aDisp.Flush();

    struct Case
    {
        const char* pWhat;
        sal_uInt16 nSlot;     // 0: by name
        const char* pCommand; // by name when set
        QfxDispatchError eError;
    };
    // Every command whose handler is not built answers "disabled", as a disabled command does.
    const Case aCases[] = {
        {"by id", 5310, nullptr, QfxDispatchError::Disabled},
        {"by command URL", 0, ".orv:Context", QfxDispatchError::Disabled},
        {"by bare name", 0, "InsertTable", QfxDispatchError::Disabled},
        {"a presentation command", 10157, nullptr, QfxDispatchError::Disabled},
        {"unknown id", 1, nullptr, QfxDispatchError::UnknownSlot},
        {"id between two rows", 5566, nullptr, QfxDispatchError::UnknownSlot},
        {"unknown name", 0, ".orv:NoSuchCommand", QfxDispatchError::UnknownSlot},
        {"case differs", 0, ".orv:context", QfxDispatchError::UnknownSlot},
        {"prefix alone", 0, ".orv:", QfxDispatchError::UnknownSlot},
        {"empty name", 0, "", QfxDispatchError::UnknownSlot},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pWhat);
        const QfxPoolItem* pResult =
            c.pCommand
                ? aDisp.Execute(rtl::OUString::createFromAscii(c.pCommand), QFX_CALLMODE_SYNCHRON)
                : aDisp.Execute(c.nSlot, QFX_CALLMODE_SYNCHRON);
        EXPECT_EQ(pResult, nullptr);
        EXPECT_EQ(int(aDisp.GetLastError()), int(c.eError));
    }

    const QfxPoolItem* pState = nullptr;
    EXPECT_EQ(aDisp.QueryState(5310, pState), QFX_ITEM_DISABLED);
    EXPECT_EQ(aDisp.QueryState(1, pState), QFX_ITEM_UNKNOWN);

    // The style commands take their family as a 16-bit number: another type is refused before
    // the command is looked at further.
    QfxStringItem aWrongFamily(5553, "2");
    aDisp.Execute(5549, QFX_CALLMODE_SYNCHRON, {&aWrongFamily});
    EXPECT_EQ(aDisp.GetLastError(), QfxDispatchError::WrongArgument);
    QfxUInt16Item aFamily(5553, 2);
    aDisp.Execute(5549, QFX_CALLMODE_SYNCHRON, {&aFamily});
    EXPECT_EQ(aDisp.GetLastError(), QfxDispatchError::Disabled);
}

TEST_F(SlotDispatch, PresentationFindsItsOwnRowsFirstThenTheDrawShells)
{
    const QfxInterface& rPres = framework("PresentationViewShell");
    const QfxInterface& rDraw = framework("DrawViewShell");
    // The presentation view shell repeats the draw rows: its own record is found, not the
    // parent's, also by name.
    const QfxSlot* pOwn = rPres.GetSlot(sal_uInt16(10141));
    ASSERT_NE(pOwn, nullptr);
    EXPECT_TRUE(rPres.ContainsSlot(pOwn));
    EXPECT_FALSE(rDraw.ContainsSlot(pOwn));
    EXPECT_EQ(rPres.GetSlot(rtl::OUString::createFromAscii(".orv:InsertTable")), pOwn);
    EXPECT_EQ(rPres.GetRealSlot(10141), pOwn);
    EXPECT_EQ(rDraw.GetRealSlot(10141)->nSlotId, 10141);

    // A presentation shell asked to run a row through the parent interface runs the draw
    // record's forwarder: the request comes back ignored, nothing crashes.
    TableShell aPres("PresentationViewShell");
    QfxDispatcher aDisp;
    aDisp.Push(aPres);
    aDisp.Flush();
    QfxRequest aReq(10141, QFX_CALLMODE_SYNCHRON, aDisp.GetPool());
    EXPECT_EQ(aPres.ExecuteSlot(aReq, &rDraw), nullptr);
    EXPECT_TRUE(aReq.IsIgnored());
    QfxItemSet aSet(aDisp.GetPool(), 10141, 10141);
    EXPECT_EQ(aPres.GetSlotState(10141, &rDraw, &aSet), nullptr);
    EXPECT_EQ(aSet.GetItemState(10141, false), QFX_ITEM_DISABLED);

    // The graphic view shell leaves the presentation commands out; the draw shell has them.
    TableShell aGraphic("GraphicViewShell");
    QfxDispatcher aGraphicDisp;
    aGraphicDisp.Push(aGraphic);
    aGraphicDisp.Flush();
    aGraphicDisp.Execute(10157, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(aGraphicDisp.GetLastError(), QfxDispatchError::UnknownSlot);
    EXPECT_NE(rDraw.GetSlot(sal_uInt16(10157)), nullptr);
}

TEST_F(SlotDispatch, EmptyStubsRunAsTheFrameworksOwn)
{
    // "DragHierarchy" has the framework's empty exec stub: it runs and answers nothing.
    TableShell aDraw("DrawViewShell");
    QfxDispatcher aDisp;
    aDisp.Push(aDraw);
    aDisp.Flush();
    const QfxSlot* pSlot = framework("DrawViewShell").GetSlot(sal_uInt16(5565));
    ASSERT_NE(pSlot, nullptr);
    EXPECT_EQ(pSlot->fnExec, &QfxShell::EmptyExecStub);
    QfxRequest aReq(5565, QFX_CALLMODE_SYNCHRON, aDisp.GetPool());
    EXPECT_EQ(aDraw.ExecuteSlot(aReq), nullptr);
    EXPECT_FALSE(aReq.IsIgnored());
}
} // namespace slotdispatchtest
} // namespace
