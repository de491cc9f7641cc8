// The module's tool box and status bar controls driven as a user does: slot states from the
// shells reach the buttons, fields and lists through the bindings; clicks, typing, list choices
// and context menus send their commands through the frame's dispatcher.
#include "viewframetest.hxx"

#include <viewshell/viewshellbase.hxx>
#include <docmodel/drawdoc.hxx>
#include <module/fadeeffectlb.hxx>
#include <module/qdmod.hxx>
#include <docmodel/qdpage.hxx>
#include <module/qdtbxctrls.hxx>
#include <tools/propertyset.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/imagemgr.hxx>
#include <appframe/interface.hxx>
#include <appframe/request.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XLayoutManager.hxx>
#include <com/tav/quor/ui/XUIElement.hxx>
#include <cppo/implbase.hxx>
#include <guikit/event.hxx>
#include <guikit/status.hxx>
#include <guikit/toolbox.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/tbxitems.hxx>
#include <shapekit/textitems.hxx>
#include <uitools/ctrltool.hxx>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace orv = com::tav::quor::orv;

namespace
{
namespace tbxctrlstest
{
// The slots the controls show and send, served by one shell.
const sal_uInt16 aServedSlots[] = {10007, 10015, 10096, 10102, 10104, 10130, 10398,
                                   10399, 10400, 10401, 27022, 27028, 27064, 27087,
                                   27095, 27171, 27284, 27295, 27304, 27318};

// Item type given to the slots other than 10007. The slot table stores its address, so it has to
// live as long as the static interface does.
QfxItemTypeInfo aAnyType{nullptr, 0, nullptr};
// The font name's controls are found by the item type of its slot.
QfxItemTypeInfo aFontType{nullptr, 0, nullptr};

// Answers the states a test sets and writes down the commands it receives.
class CommandShell : public QfxViewShell
{
public:
    using QfxViewShell::QfxViewShell;
    // Owned copies of the states, keyed by slot id. A served slot without an entry here gets no
    // value from StateStub.
    std::map<sal_uInt16, std::unique_ptr<QfxPoolItem>> maStates;
    // Checked first in StateStub, so a slot listed here is disabled even while maStates still
    // holds a value for it.
    std::set<sal_uInt16> maDisabled;
    // Slots whose selection has several differing values. They win over maStates but lose to
    // maDisabled.
    std::set<sal_uInt16> maUndecided;
    // One line per command, oldest first: the slot, then " which=value" for each number or string
    // argument, as in "27284 27284=5".
    std::vector<std::string> maLog;

    // The item's Which must be the slot id, since it serves as map key and as the slot to
    // invalidate. The item is cloned, so a temporary may be passed. The controls see the new state
    // after refresh(), not on return.
    void SetState(const QfxPoolItem& rItem)
    {
        maStates[rItem.Which()].reset(rItem.Clone());
        Invalidate(rItem.Which());
    }
    // Static because the slot table takes plain functions; the shell arrives as the first
    // argument. The cast holds since only CommandShell's own interface lists this function.
    static void ExecStub(QfxShell* p, QfxRequest& rReq)
    {
        auto& rShell = static_cast<CommandShell&>(*p);
        std::string s = std::to_string(rReq.GetSlot());
        // A command without arguments is logged as its slot number alone.
        if (const QfxItemSet* pArgs = rReq.GetArgs())
        {
            QfxItemIter aIter(*pArgs);
            // Arguments of other types are passed over and leave no trace in the log.
            for (const QfxPoolItem* pItem = aIter.FirstItem(); pItem; pItem = aIter.NextItem())
                if (auto* pNumber = PtrCast<QfxUInt16Item>(pItem))
                    s += " " + std::to_string(pItem->Which()) + "=" +
                         std::to_string(pNumber->GetValue());
                else if (auto* pString = PtrCast<QfxStringItem>(pItem))
                    s += " " + std::to_string(pItem->Which()) + "=" +
                         pString->GetValue().toUtf8().getStr();
        }
        rShell.maLog.push_back(s);
        rReq.Done();
    }
    // Answers for the slots asked about in rSet, in a fixed order: disabled, then undecided, then
    // the stored value. If none applies, the set is left as it is, which the list test uses to see
    // its control disabled.
    static void StateStub(QfxShell* p, QfxItemSet& rSet)
    {
        auto& rShell = static_cast<CommandShell&>(*p);
        QfxWhichIter aIter(rSet);
        // An id of 0 ends the walk, so 0 cannot be a served slot.
        for (sal_uInt16 n = aIter.FirstWhich(); n; n = aIter.NextWhich())
        {
            if (rShell.maDisabled.count(n))
                rSet.DisableItem(n);
            else if (rShell.maUndecided.count(n))
                rSet.InvalidateItem(n);
            else if (auto it = rShell.maStates.find(n); it != rShell.maStates.end())
                rSet.Put(*it->second);
        }
    }
    // Builds the slot table and the interface once, on the first call. The interface is given a
    // pointer into s_aSlots, so the vector is static too and is declared first.
    static QfxInterface* GetStaticInterface()
    {
        static std::vector<QfxSlot> s_aSlots = []
        {
            std::vector<QfxSlot> aSlots;
            for (sal_uInt16 nId : aServedSlots)
            {
                // Only 27284 and 27304 carry a name. The same pointer fills three fields of the
                // slot and points to a literal, so it stays valid.
                const char* pName = nId == 27284   ? "PagesPerRow"
                                    : nId == 27304 ? "GlueEscapeDirection"
                                                   : "";
                // Set before the interface exists. The slot of 10007 keeps just the address of
                // aFontType, and repeating the assignment for each id stores the same value again.
                aFontType.nType = QvxFontItem::StaticType();
                aSlots.push_back(QfxSlot{nId, 0, nId, 0, 0xFFFF, 0, &ExecStub, &StateStub,
                                         nId == 10007 ? &aFontType : &aAnyType, pName, pName,
                                         nullptr, nullptr, nullptr, 0, 0, pName});
            }
            // Each slot is linked to itself as a ring of one. This needs a second loop: push_back
            // may move the elements while the table grows, and pointers taken earlier would
            // dangle. Returning the vector keeps its buffer, so the links stay good.
            for (QfxSlot& r : aSlots)
                r.pNextSlot = &r;
            return aSlots;
        }();
        static QfxInterface aIF("CommandShell", 0u, 400, nullptr, s_aSlots.data(),
                                sal_uInt16(s_aSlots.size()));
        return &aIF;
    }
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
};

// The frame's layout manager, which opens the sub tool bars.
class LayoutManager : public cppo::WeakImplHelper<frame::XLayoutManager>
{
public:
    void lock() override {}
    void unlock() override {}
    // Opens nothing: it writes down the URL and reports success, so that a test can compare which
    // bars were asked for.
    bool requestElement(const rtl::OUString& rsURL) override
    {
        maRequested.push_back(rsURL.toUtf8().getStr());
        return true;
    }
    void destroyElement(const rtl::OUString&) override {}
    void setVisible(bool) override {}
    bool hideElement(const rtl::OUString&) override { return false; }
    bool isElementVisible(const rtl::OUString&) override { return false; }
    com::tav::quor::orv::Reference<com::tav::quor::ui::XUIElement>
    getElement(const rtl::OUString&) override
    {
        return {};
    }
    // URLs in the order they were requested, repeats included.
    std::vector<std::string> maRequested;
};

class Frame : public cppo::ImplInheritanceHelper<qd::tools::PropertySet, frame::XFrame>
{
public:
    orv::Reference<frame::XController> getController() override { return {}; }
    bool isActive() override { return true; }
    void addFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    void removeFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    // Held by its concrete class, so a test can read maRequested directly.
    rtl::Reference<LayoutManager> mxLayouter = new LayoutManager;

protected:
    // Names other than "LayoutManager" yield an empty Any.
    orv::Any GetPropertyValue(const rtl::OUString& rsName) override
    {
        if (rsName == u"LayoutManager")
            return orv::Any(orv::Reference<frame::XLayoutManager>(mxLayouter.get()));
        return {};
    }
    orv::Any SetPropertyValue(const rtl::OUString&, const orv::Any&) override { return {}; }
};

// Gives each test a shown frame of 800 by 600 with a CommandShell on it. A test builds its tool
// box with makeToolBox, changes states on mpShell, calls refresh() and then looks at the controls
// or the log.
class ControlsTest : public ::testing::Test
{
protected:
    // The module's start-up registers the controls.
    static void SetUpTestSuite()
    {
        qdtest::useModuleResources();
        qd::InitModuleObject();
    }
    static void TearDownTestSuite() { qd::ExitModuleObject(); }
    void SetUp() override
    {
        mpFrame = qdtest::makeShownFrame(maDocShell, Size(800, 600));
        mxFrame = new Frame;
        // Has to happen before a drop-down is clicked, because the layout manager is found through
        // this interface.
        mpFrame->GetFrame().SetFrameInterface(orv::Reference<frame::XFrame>(mxFrame.get()));
        mpShell = std::make_unique<CommandShell>(mpFrame.get(), 0);
        QfxViewFrame::SetCurrent(mpFrame.get());
    }
    void TearDown() override
    {
        // Taken down in the reverse order of building. Both managers were made with the frame's
        // bindings, and the shell was made on the frame, so the frame goes after them.
        mpStatusManager.reset();
        mpToolManager.reset();
        mpShell.reset();
        mpFrame.reset();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
        // A menu script may hold references to locals of the test that set it. Dropping it here
        // keeps it from running in a later test, even if a failed ASSERT left the test early.
        PopupMenu::ResetScript();
    }
    // A tool box holding the items, shown in the frame's window, bound to the slots.
    ToolBox& makeToolBox(std::initializer_list<sal_uInt16> aIds)
    {
        // The box is a child of the frame's window. Each item gets its slot number as text and no
        // style bits, so whatever a test finds beyond that was added by the controls.
        auto* pBox = new ToolBox(&mpFrame->GetWindow());
        for (sal_uInt16 nId : aIds)
            pBox->InsertItem(nId, rtl::OUString::number(nId));
        pBox->SetPosSizePixel(Point(0, 0), Size(800, 30));
        pBox->Show();
        // Made once the items are in the box. A second call in one test would replace the manager
        // of the first box.
        mpToolManager = std::make_unique<QfxToolBoxManager>(*pBox, mpFrame->GetBindings());
        refresh();
        return *pBox;
    }
    // Update brings the invalidated slots' states to the controls, and Reschedule then handles the
    // events waiting. Without this call after SetState, a test would still see the old display.
    void refresh()
    {
        mpFrame->GetBindings().Update();
        Application::Reschedule(true);
    }
    // The empty string stands for "no command yet", which makes a comparison fail cleanly where
    // back() on an empty vector would be undefined. mpShell must exist, so the layout test, which
    // resets it, reads its own shell's log.
    std::string lastCommand() const
    {
        return mpShell->maLog.empty() ? std::string() : mpShell->maLog.back();
    }
    // The expected picture of a command, looked up by URL, for example "slot:10104", to compare
    // with what a button shows.
    Image imageOf(sal_uInt16 nSlot) const
    {
        return GetImage(mpFrame.get(), rtl::OUString(u"slot:") + rtl::OUString::number(nSlot),
                        false, false);
    }

    // Declared before mpFrame, which is built on it, and so destroyed after it.
    QfxObjectShell maDocShell;
    std::unique_ptr<QfxViewFrame> mpFrame;
    rtl::Reference<Frame> mxFrame;
    std::unique_ptr<CommandShell> mpShell;
    std::unique_ptr<QfxToolBoxManager> mpToolManager;
    std::unique_ptr<QfxStatusBarManager> mpStatusManager;
};

// In TbxImageItem the first number is the button's slot and the second the tool it should show.
// The steps build on each other: each starts from the checks and images the one before left.
TEST_F(ControlsTest, SubToolBarButtonShowsTheLastToolAndKeepsDrawingToolsExclusive)
{
    ToolBox& rBox =
        makeToolBox({10398, 10399, 10400, 10401, 27095, 27171, 27295, 27028, 10130, 27318});
    // makeToolBox sets no bits, so the drop-down arrow comes from the control.
    EXPECT_TRUE(rBox.GetItemBits(10401) & TIB_DROPDOWN);

    // The line tool box reports "Rect", a tool that stays active: image and check.
    mpShell->SetState(TbxImageItem(10401, 10104));
    refresh();
    // The button of 10401 takes over the image of 10104, while the check mark belongs to 10401
    // itself.
    EXPECT_TRUE(rBox.GetItemImage(10401) == imageOf(10104));
    EXPECT_TRUE(rBox.IsItemChecked(10401));

    // Each drawing-tool button that receives a tool unchecks the others, 27095 included.
    mpShell->SetState(TbxImageItem(27095, 10102));
    refresh();
    EXPECT_TRUE(rBox.IsItemChecked(27095));
    EXPECT_FALSE(rBox.IsItemChecked(10401));
    mpShell->SetState(
        TbxImageItem(10399, 10104)); // the rectangles: no sub tool bar, still exclusive
    refresh();
    EXPECT_TRUE(rBox.IsItemChecked(10399));
    EXPECT_FALSE(rBox.IsItemChecked(27095));

    // Alignment and insert stand apart: they neither uncheck others nor are unchecked.
    mpShell->SetState(TbxImageItem(27318, 10104));
    refresh();
    EXPECT_TRUE(rBox.IsItemChecked(27318));
    EXPECT_TRUE(rBox.IsItemChecked(10399));
    // "ObjectAlign" is no tool that stays active: shown, not checked.
    mpShell->SetState(TbxImageItem(10130, 10130));
    refresh();
    EXPECT_TRUE(rBox.GetItemImage(10130) == imageOf(10130));
    EXPECT_FALSE(rBox.IsItemChecked(10130));

    // Value 0 only unchecks; the image stays.
    mpShell->SetState(TbxImageItem(10399, 0));
    refresh();
    EXPECT_FALSE(rBox.IsItemChecked(10399));
    EXPECT_TRUE(rBox.GetItemImage(10399) == imageOf(10104));

    // A tool nobody serves has no image: nothing changes.
    mpShell->SetState(TbxImageItem(10400, 10999));
    refresh();
    // No earlier step gave 10400 a tool, so its image is still empty.
    EXPECT_TRUE(!rBox.GetItemImage(10400));
    EXPECT_FALSE(rBox.IsItemChecked(10400));

    // An item of another type changes nothing but the base's enable state.
    mpShell->SetState(QfxUInt16Item(10400, 10104));
    refresh();
    // 10104 would be a valid tool in a TbxImageItem. Here it comes in a plain number item, so the
    // type alone decides that it is ignored.
    EXPECT_TRUE(!rBox.GetItemImage(10400));
    EXPECT_TRUE(rBox.IsItemEnabled(10400));
}

TEST_F(ControlsTest, DropDownOpensTheSubToolBar)
{
    ToolBox& rBox = makeToolBox({10401, 10399, 27318});
    auto aDropDown = [&](sal_uInt16 nId)
    {
        // The press lands 3 pixels inside the item's right edge, on the arrow and not on the
        // button's main part. The press alone opens the bar; no release is sent.
        const Rectangle aRect = rBox.GetItemRect(nId);
        rBox.MouseButtonDown(MouseEvent(Point(aRect.Right() - 3, aRect.Top() + 5), 1,
                                        MOUSE_SIMPLECLICK, MOUSE_LEFT));
    };
    aDropDown(10401);
    aDropDown(10399);
    aDropDown(27318);
    EXPECT_EQ(mxFrame->mxLayouter->maRequested,
              (std::vector<std::string>{"private:resource/toolbar/linesbar",
                                        "private:resource/toolbar/rectanglesbar",
                                        "private:resource/toolbar/insertbar"}));
    EXPECT_TRUE(mpShell->maLog.empty()); // the drop-down runs no command
}

// The text bar's font boxes show the selection's font and size; a font of no name is shown by
// the face that draws it.
TEST_F(ControlsTest, TheFontBoxesShowTheFontAndTheSizeInPoints)
{
    ToolBox& rBox = makeToolBox({10007, 10015});
    auto* pName = dynamic_cast<FontNameBox*>(rBox.GetItemWindow(10007));
    auto* pSize = dynamic_cast<FontSizeBox*>(rBox.GetItemWindow(10015));
    // The cast gives null if the item has no window or one of another class, and ASSERT ends the
    // test before the pointer is used.
    ASSERT_NE(pName, nullptr);
    ASSERT_NE(pSize, nullptr);
    // Builds the item under id 10007, which SetState needs to file it under the right slot. The
    // parameter pName hides the box pointer of the same name inside the lambda.
    const auto font = [](FontFamily eFamily, const char16_t* pName)
    {
        return QvxFontItem(eFamily, pName, rtl::OUString(), PITCH_VARIABLE,
                           RTL_TEXTENCODING_DONTKNOW, 10007);
    };
    const std::pair<QvxFontItem, const char16_t*> aFonts[] = {
        {font(FAMILY_DONTKNOW, u""), u"DejaVu Sans"},
        {font(FAMILY_ROMAN, u""), u"Liberation Serif"},
        {font(FAMILY_ROMAN, u"Liberation Mono"), u"Liberation Mono"},
    };
    for (const auto& [rFont, pShown] : aFonts)
    {
        mpShell->SetState(rFont);
        refresh();
        EXPECT_EQ(pName->GetSelectEntry(), rtl::OUString(pShown));
    }
    // The heights are hundredths of a millimetre, and points are height * 72 / 2540: 847 gives
    // 24.01, shown as 24; 370 gives 10.49, shown as 10.5; 1270 gives exactly 36.
    const std::pair<sal_uInt32, const char16_t*> aSizes[] = {
        {847, u"24"}, {370, u"10.5"}, {1270, u"36"}};
    for (const auto& [nHeight, pShown] : aSizes)
    {
        mpShell->SetState(QvxFontHeightItem(nHeight, 100, 10015));
        refresh();
        EXPECT_EQ(pSize->GetText(), rtl::OUString(pShown)) << nHeight;
    }
    // Several fonts or sizes selected: the boxes show none.
    mpShell->maUndecided = {10007, 10015};
    // Filling maUndecided tells nobody, unlike SetState, so both slots are invalidated by hand.
    // Their last values stay in maStates but are no longer reported.
    mpShell->Invalidate(10007);
    mpShell->Invalidate(10015);
    refresh();
    EXPECT_EQ(pName->GetSelectEntryCount(), 0);
    EXPECT_TRUE(pSize->GetText().isEmpty());
    EXPECT_TRUE(mpShell->maLog.empty()) << "showing a state sends nothing";
}

TEST_F(ControlsTest, PersistentToolSlots)
{
    // Many of these sit at the edge of a range: 10102 and 10105 count while 10101 and 10106 do
    // not, and 27145 and 27423 count while 27146 and 27424 do not.
    for (sal_uInt16 n : {10006, 10102, 10105, 10378, 10397, 27119, 27145, 27300, 27423})
        EXPECT_TRUE(QdTbxControl::IsPersistentToolSlot(n)) << n;
    for (sal_uInt16 n : {0, 10101, 10106, 10130, 10398, 27022, 27146, 27424})
        EXPECT_FALSE(QdTbxControl::IsPersistentToolSlot(n)) << n;
}

TEST_F(ControlsTest, PagesPerRowFieldFollowsTheStateAndSendsTheValue)
{
    ToolBox& rBox = makeToolBox({27284});
    auto* pField = dynamic_cast<QdPagesField*>(rBox.GetItemWindow(27284));
    ASSERT_NE(pField, nullptr);
    EXPECT_EQ(1, pField->GetMin());
    EXPECT_EQ(15, pField->GetMax());
    EXPECT_EQ(0, pField->GetDecimalDigits());

    mpShell->SetState(QfxUInt16Item(27284, 1));
    refresh();
    EXPECT_EQ(1, pField->GetValue());
    // The unit carries its own leading space because it is set right behind the number: "1 slide
    // per row". Only the value 1 takes the singular.
    EXPECT_EQ(rtl::OUString(u" slide per row"), pField->GetCustomUnitText());
    mpShell->SetState(QfxUInt16Item(27284, 4));
    refresh();
    EXPECT_EQ(4, pField->GetValue());
    EXPECT_EQ(rtl::OUString(u" slides per row"), pField->GetCustomUnitText());
    EXPECT_TRUE(mpShell->maLog.empty()); // showing a state sends nothing

    // The spin button up sends the new value; the top is 15.
    pField->Up();
    EXPECT_EQ(lastCommand(), "27284 27284=5");
    pField->SetValue(15);
    // At the maximum the step has nowhere to go: the value stays 15, and 15 is what the log ends
    // with, not 16.
    pField->Up();
    EXPECT_EQ(lastCommand(), "27284 27284=15");

    mpShell->maDisabled.insert(27284);
    // The value 4 is not delivered, since maDisabled is checked first. The call serves to
    // invalidate the slot.
    mpShell->SetState(QfxUInt16Item(27284, 4));
    refresh();
    EXPECT_FALSE(pField->IsEnabled());
    EXPECT_TRUE(pField->GetText().isEmpty());
    // Available but with a value of another type: enabled and empty.
    mpShell->maDisabled.clear();
    // The text "4" reads like a valid value, but the field accepts a number item only.
    mpShell->SetState(QfxStringItem(27284, rtl::OUString(u"4")));
    refresh();
    EXPECT_TRUE(pField->IsEnabled());
    EXPECT_TRUE(pField->GetText().isEmpty());
}

TEST_F(ControlsTest, GlueEscapeDirectionListFollowsTheStateAndSendsTheChoice)
{
    ToolBox& rBox = makeToolBox({27304});
    auto* pList = dynamic_cast<GlueEscDirLB*>(rBox.GetItemWindow(27304));
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(5, pList->GetEntryCount());
    EXPECT_EQ(rtl::OUString(u"Smart"), pList->GetEntry(0));
    EXPECT_EQ(rtl::OUString(u"Bottom"), pList->GetEntry(4));
    // Closed it shows its entry within a tool bar's row; the entries drop down as a menu.
    EXPECT_LT(pList->GetSizePixel().Height(), 2 * pList->GetTextHeight());

    mpShell->SetState(QfxUInt16Item(27304, 4));
    refresh();
    // The state is a direction value and not a position: 4 selects entry 3.
    EXPECT_EQ(3, pList->GetSelectEntryPos());
    mpShell->SetState(QfxUInt16Item(27304, 3)); // no such direction
    refresh();
    EXPECT_EQ(0, pList->GetSelectEntryCount());
    EXPECT_TRUE(mpShell->maLog.empty());

    // The user picks the first and the last entry with the keys.
    pList->GrabFocus();
    // Nothing is selected at this point, so Home is a real change to entry 0 and sends at once.
    pList->KeyInput(KeyEvent(0, KeyCode(KEY_HOME)));
    EXPECT_EQ(lastCommand(), "27304 27304=0");
    pList->KeyInput(KeyEvent(0, KeyCode(KEY_END)));
    // End selects entry 4, and the command carries that entry's direction value, 8.
    EXPECT_EQ(lastCommand(), "27304 27304=8");

    // Several glue points with different directions: enabled, nothing selected.
    mpShell->maUndecided.insert(27304);
    mpShell->Invalidate(27304);
    refresh();
    EXPECT_TRUE(pList->IsEnabled());
    EXPECT_EQ(0, pList->GetSelectEntryCount());
    // Served without a value: disabled.
    mpShell->maUndecided.clear();
    // With the stored value gone and no undecided mark, StateStub puts nothing in the set for
    // 27304.
    mpShell->maStates.erase(27304);
    mpShell->Invalidate(27304);
    refresh();
    EXPECT_FALSE(pList->IsEnabled());

    EXPECT_EQ(0, QdTbxCtlGlueEscDir::EntryPosOfDirection(0));
    EXPECT_EQ(4, QdTbxCtlGlueEscDir::EntryPosOfDirection(8));
    // 99 is the answer for a direction without an entry. It lies beyond the five entries, so it
    // matches none of them.
    EXPECT_EQ(99, QdTbxCtlGlueEscDir::EntryPosOfDirection(16));
    // The control makes its list for its own slot only; created for 27022 it returns no window.
    QdTbxCtlGlueEscDir aOther(27022, 1, rBox);
    EXPECT_EQ(aOther.CreateItemWindow(&rBox), nullptr);
}

TEST_F(ControlsTest, LayoutFieldShowsTheLayoutAndItsMenuAssignsAMaster)
{
    // The current view is a presentation with three masters.
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.CreateFirstPages();
    // Tops up to three masters, however many CreateFirstPages made. Each new one is named after
    // the count before its insertion, so the names differ: starting from one master they are "1"
    // and "2".
    while (aDoc.GetMasterQdPageCount(PK_STANDARD) < 3)
    {
        auto* pMaster = static_cast<QdPage*>(aDoc.AllocPage(true));
        pMaster->SetName(rtl::OUString::number(aDoc.GetMasterQdPageCount(PK_STANDARD)));
        aDoc.InsertMasterPage(pMaster);
    }
    ASSERT_EQ(3, aDoc.GetMasterQdPageCount(PK_STANDARD));
    // The fixture's shell leaves the frame before ViewShellBase is set up on it. From here on
    // aCommands answers, and lastCommand() must not be called.
    mpShell.reset();
    qd::ViewShellBase aBase(mpFrame.get(), &aDoc);
    CommandShell aCommands;
    // Push only queues the shell; Flush puts it on the dispatcher's stack now, so the bindings
    // find it at the first refresh.
    mpFrame->GetDispatcher()->Push(aCommands);
    mpFrame->GetDispatcher()->Flush();

    auto* pBar = new StatusBar(&mpFrame->GetWindow());
    // SIB_USERDRAW leaves the painting of the item to its control, which the repaint step below
    // relies on.
    pBar->InsertItem(27087, 200, SIB_CENTER | SIB_IN | SIB_USERDRAW);
    pBar->SetPosSizePixel(Point(0, 570), Size(800, 30));
    pBar->Show();
    mpStatusManager = std::make_unique<QfxStatusBarManager>(*pBar, mpFrame->GetBindings());
    refresh();

    // The point lies inside the 200 wide field, and the last argument marks the request as coming
    // from the mouse.
    const CommandEvent aMenuRequest(Point(20, 10), COMMAND_CONTEXTMENU, true);
    // Nothing reported yet: no menu.
    pBar->Command(aMenuRequest);
    EXPECT_TRUE(aCommands.maLog.empty());

    aCommands.SetState(QfxStringItem(27087, rtl::OUString(u"Default")));
    refresh();
    EXPECT_EQ(rtl::OUString(u"Default"), pBar->GetItemText(27087));
    // A void state empties the field; painting shows the name kept.
    aCommands.SetState(QfxVoidItem(27087));
    refresh();
    EXPECT_TRUE(pBar->GetItemText(27087).isEmpty());
    // Invalidate marks the bar and Update paints it straight away, so the control has put the name
    // back before the next check.
    pBar->Invalidate();
    pBar->Update();
    EXPECT_EQ(rtl::OUString(u"Default"), pBar->GetItemText(27087));

    // The menu lists the masters 1, 2, 3; item 2 assigns master 1.
    std::vector<std::string> aOffered;
    // The script plays the user: it is handed the open menu and returns the id chosen, with 0 for
    // none. It records each entry as "id:text".
    PopupMenu::SetScript(
        [&](PopupMenu& rMenu) -> sal_uInt16
        {
            for (sal_uInt16 i = 0; i < rMenu.GetItemCount(); ++i)
                aOffered.push_back(std::to_string(rMenu.GetItemId(i)) + ":" +
                                   rMenu.GetItemText(rMenu.GetItemId(i)).toUtf8().getStr());
            // The bar holds the mouse while the menu is open; the check after the command sees it
            // released again.
            EXPECT_TRUE(pBar->IsMouseCaptured());
            return 2;
        });
    pBar->Command(aMenuRequest);
    ASSERT_EQ(3u, aOffered.size());
    EXPECT_EQ(aOffered[0].substr(0, 2), "1:");
    // Menu ids start at 1 and the document's master pages at 0, so id 2 is page 1.
    const std::string aSecond = aDoc.GetMasterQdPage(1, PK_STANDARD)->GetName().toUtf8().getStr();
    EXPECT_EQ(aOffered[1], "2:" + aSecond);
    // The choice goes out as slot 27064, not the field's own 27087, and carries the master's name
    // as a string under the separate id 28374.
    EXPECT_EQ(aCommands.maLog.back(), "27064 28374=" + aSecond);
    EXPECT_FALSE(pBar->IsMouseCaptured());

    // Closed without a choice: nothing is sent.
    aCommands.maLog.clear();
    PopupMenu::SetScript([](PopupMenu&) -> sal_uInt16 { return 0; });
    pBar->Command(aMenuRequest);
    EXPECT_TRUE(aCommands.maLog.empty());
    // Done here and not left to TearDown, which runs after aCommands, aBase and aDoc are gone.
    mpStatusManager.reset();
    // aCommands is a local, so the dispatcher must let go of it before the scope ends; Flush makes
    // the Pop take effect now.
    mpFrame->GetDispatcher()->Pop(aCommands);
    mpFrame->GetDispatcher()->Flush();
}

TEST_F(ControlsTest, TransitionListOffersTheNamedPresetsAndAppliesTheChoice)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.CreateFirstPages();
    QdPage* pSlide = aDoc.GetQdPage(0, PK_STANDARD);
    ASSERT_NE(pSlide, nullptr);
    // Values that differ from both the cleared state and the preset used below, so that a change,
    // or the lack of one, shows.
    auto setTransition = [&]
    {
        pSlide->setTransitionType(7);
        pSlide->setTransitionSubtype(3);
        pSlide->setTransitionDirection(false);
        pSlide->setTransitionFadeColor(0x123456);
    };

    // The process's list, emptied for the test; what an earlier test loaded comes back after.
    struct KeptPresets
    {
        // exchange takes the presets out and leaves the list empty. The destructor puts them back
        // on every way out of the test, a failed ASSERT included.
        qd::TransitionPresetList aList =
            std::exchange(qd::TransitionPreset::GetTransitionPresetList(), {});
        ~KeptPresets() { qd::TransitionPreset::GetTransitionPresetList() = aList; }
    } aKept;

    // No presets: only "no effect", selected, which clears a page's transition.
    {
        FadeEffectLB aBox(&mpFrame->GetWindow(), WB_BORDER);
        aBox.Fill();
        ASSERT_EQ(1, aBox.GetEntryCount());
        EXPECT_EQ(rtl::OUString(u"No Effect"), aBox.GetEntry(0));
        EXPECT_EQ(0, aBox.GetSelectEntryPos());
        setTransition();
        // "No Effect" writes all four properties: type 0, subtype 0, direction true and colour 0.
        aBox.applySelected(pSlide);
        EXPECT_EQ(0, pSlide->getTransitionType());
        EXPECT_EQ(0, pSlide->getTransitionSubtype());
        EXPECT_TRUE(pSlide->getTransitionDirection());
        EXPECT_EQ(0, pSlide->getTransitionFadeColor());
    }

    // A preset without a name gets no entry; the entries stay with their presets.
    qd::TransitionPresetList& rList = qd::TransitionPreset::GetTransitionPresetList();
    // The unnamed preset is put first on purpose of position: the list holds two presets, but the
    // box shows "No Effect" and "Wipe Right". Counting entry 1 back to list index 0 would apply
    // type 1, while the checks below expect 12 from index 1.
    rList.push_back(std::make_shared<qd::TransitionPreset>(1, 2, true, 0, rtl::OUString(u"a"),
                                                           rtl::OUString()));
    rList.push_back(std::make_shared<qd::TransitionPreset>(
        12, 5, false, 0xFF, rtl::OUString(u"wipe-right"), rtl::OUString(u"Wipe Right")));
    // The lookup goes by the preset's id, not by the name shown to the user.
    EXPECT_EQ(rList.back(), qd::TransitionPreset::FindTransitionPreset(u"wipe-right"));
    FadeEffectLB aBox(&mpFrame->GetWindow(), WB_BORDER);
    aBox.Fill();
    ASSERT_EQ(2, aBox.GetEntryCount());
    EXPECT_EQ(rtl::OUString(u"Wipe Right"), aBox.GetEntry(1));
    aBox.SelectEntryPos(1);
    aBox.applySelected(pSlide);
    EXPECT_EQ(12, pSlide->getTransitionType());
    EXPECT_EQ(5, pSlide->getTransitionSubtype());
    EXPECT_FALSE(pSlide->getTransitionDirection());
    EXPECT_EQ(0xFF, pSlide->getTransitionFadeColor());

    // Nothing selected, or no page: nothing changes.
    setTransition();
    aBox.SetNoSelection();
    aBox.applySelected(pSlide);
    EXPECT_EQ(7, pSlide->getTransitionType());
    // An entry is selected again, so the missing page is the only reason for the next call to do
    // nothing.
    aBox.SelectEntryPos(0);
    aBox.applySelected(nullptr);
}
} // namespace tbxctrlstest
} // namespace
