// The layers of a drawing through its shell's layer tab bar and the layer commands: clicks on
// and beside the tabs, Shift+click, renaming in place, the commands with their macro arguments,
// deleting with the user's answer, objects dragged onto a tab, and undo; the model and the view
// checked after each step.
#include "drawlayersfixture.hxx"

#include <viewshell/frameview.hxx>

#include <guikit/scrbar.hxx>
#include <shapekit/svdotext.hxx>
#include <uitools/transfer.hxx>

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace
{
using qdtest::str;

class DrawingLayers : public qdtest::DrawingLayersFixture
{
};

TEST_F(DrawingLayers, TheTabsFollowTheLayersAndClicksInsertSwitchAndHideThem)
{
    tabs()->SetSizePixel(Size(350, 20));
    // Page mode: no tabs for the background and background objects layers.
    EXPECT_EQ("[1:Layout] 4:Controls 5:Dimension Lines", tabTexts());
    EXPECT_EQ("Layout", str(view().GetActiveLayer()));
    EXPECT_EQ(20072, mpShell->GetContextMenuId()) << "a drawing's menu for an empty selection";

    // Beside the tabs a click makes a layer after the standard ones, which becomes active.
    const Rectangle aLast = tabs()->GetPageRect(5);
    click(Point(aLast.Right() + 20, aLast.Center().Y()));
    EXPECT_EQ("1:Layout 4:Controls 5:Dimension Lines [6:Layer4]", tabTexts());
    EXPECT_EQ("Layer4", str(view().GetActiveLayer()));
    EXPECT_EQ(5, doc().GetLayerAdmin().GetLayerPos(layer(u"Layer4")));
    EXPECT_EQ(1u, undo().GetUndoActionCount());

    // A click on a tab makes its layer the active one.
    clickTab(4);
    EXPECT_EQ("Controls", str(view().GetActiveLayer()));
    EXPECT_EQ(4, tabs()->GetCurPageId());
    // Shift+click hides the layer and marks its tab; again shows it.
    clickTab(6, KEY_SHIFT);
    EXPECT_EQ("--p", flags(u"Layer4"));
    EXPECT_EQ(qd::TPB_SPECIAL, tabs()->GetPageBits(6) & qd::TPB_SPECIAL);
    clickTab(6, KEY_SHIFT);
    EXPECT_EQ("v-p", flags(u"Layer4"));
    EXPECT_EQ(0, tabs()->GetPageBits(6) & qd::TPB_SPECIAL);

    undo().Undo();
    EXPECT_EQ(nullptr, layer(u"Layer4"));
}

// The layer tabs' handle, dragged through the window, shares the width left of the vertical
// scroll bar between the tabs and the horizontal scroll bar, whose right end stays; one pixel
// is always left to the scroll bar, and the tabs' share of the window is kept for the next.
TEST_F(DrawingLayers, TheTabsHandleSharesTheWidthWithTheScrollBar)
{
    ScrollBar* pScroll = mpShell->GetHorizontalScrollBar();
    ASSERT_NE(nullptr, pScroll);
    ASSERT_EQ(350, tabs()->GetSizePixel().Width()) << "the first width";
    const long nRightEnd = pScroll->GetPosPixel().X() + pScroll->GetSizePixel().Width();
    ASSERT_EQ(tabs()->GetPosPixel().X() + 350, pScroll->GetPosPixel().X());
    const long nY = tabs()->GetPosPixel().Y() + tabs()->GetSizePixel().Height() / 2;
    ::Window& rFrame = mpFrame->GetWindow();
    const auto drag = [&](long nFrom, long nTo)
    {
        rFrame.DispatchMouseButtonDown(MouseEvent(Point(nFrom, nY), 1, 0, MOUSE_LEFT));
        rFrame.DispatchMouseMove(MouseEvent(Point(nTo, nY), 0, 0, MOUSE_LEFT));
        rFrame.DispatchMouseButtonUp(MouseEvent(Point(nTo, nY), 1, 0, MOUSE_LEFT));
    };
    const long nLayers = tabs()->GetPageCount();
    const long nHandle = tabs()->GetPosPixel().X() + tabs()->GetSplitHandleRect().Center().X();
    drag(nHandle, nHandle + 100);
    EXPECT_EQ(450, tabs()->GetSizePixel().Width());
    EXPECT_EQ(tabs()->GetPosPixel().X() + 450, pScroll->GetPosPixel().X());
    EXPECT_EQ(nRightEnd, pScroll->GetPosPixel().X() + pScroll->GetSizePixel().Width());
    EXPECT_EQ(nLayers, tabs()->GetPageCount()) << "a press on the handle inserts no layer";

    drag(nHandle + 100, 5000);
    EXPECT_EQ(1, pScroll->GetSizePixel().Width());
    EXPECT_EQ(nRightEnd, pScroll->GetPosPixel().X() + 1);

    drag(nRightEnd - 2, 300);
    mpShell->ArrangeWindows();
    const long nWidth = tabs()->GetSizePixel().Width();
    EXPECT_EQ(tabs()->GetPosPixel().X() + nWidth, pScroll->GetPosPixel().X());
    EXPECT_DOUBLE_EQ(double(nWidth) / double(rFrame.GetOutputSizePixel().Width()),
                     mpShell->GetFrameView()->GetTabCtrlPercent());
}

// While an object is edited in place the layer tabs take no click; afterwards they do.
TEST_F(DrawingLayers, WhileAnObjectIsEditedInPlaceTheTabsTakeNoClick)
{
    tabs()->SetSizePixel(Size(350, 20));
    ASSERT_EQ("Layout", str(view().GetActiveLayer()));
    const Point aOnControls = tabs()->GetPosPixel() + tabs()->GetPageRect(4).Center();
    ::Window& rFrame = mpFrame->GetWindow();
    const auto clickThroughTheWindow = [&]
    {
        rFrame.DispatchMouseButtonDown(MouseEvent(aOnControls, 1, 0, MOUSE_LEFT));
        rFrame.DispatchMouseButtonUp(MouseEvent(aOnControls, 1, 0, MOUSE_LEFT));
        settle();
    };
    mpShell->UIActivating(nullptr);
    EXPECT_FALSE(tabs()->IsEnabled());
    clickThroughTheWindow();
    EXPECT_EQ("Layout", str(view().GetActiveLayer()));
    mpShell->UIDeactivated(nullptr);
    EXPECT_TRUE(tabs()->IsEnabled());
    clickThroughTheWindow();
    EXPECT_EQ("Controls", str(view().GetActiveLayer()));
}

TEST_F(DrawingLayers, TheCommandsInsertAndModifyWithTheirArgumentsAndModifyIsUndone)
{
    ASSERT_EQ(QfxDispatchError::None,
              withValues(qd::SID_INSERTLAYER, u"Sketch", false, true, false));
    EXPECT_EQ("-l-", flags(u"Sketch"));
    EXPECT_EQ("1:Layout 4:Controls 5:Dimension Lines [6:Sketch-]", tabTexts());

    // A taken name changes nothing; a macro call with another number of arguments neither,
    // and its caller is told by an IllegalArgumentException.
    const sal_uInt16 nLayers = doc().GetLayerAdmin().GetLayerCount();
    withValues(qd::SID_INSERTLAYER, u"Controls", true, false, true);
    EXPECT_EQ(nLayers, doc().GetLayerAdmin().GetLayerCount());
    const QfxStringItem aOnlyName(qd::ID_VAL_LAYERNAME, rtl::OUString(u"Lone"));
    const QfxBoolItem aVisible(qd::ID_VAL_ISVISIBLE, true);
    const QfxBoolItem aLocked(qd::ID_VAL_ISLOCKED, false);
    const QfxBoolItem aPrintable(qd::ID_VAL_ISPRINTABLE, true);
    const QfxBoolItem aThisPage(28242, false);
    const struct
    {
        sal_uInt16 nSlot;
        std::initializer_list<const QfxPoolItem*> aArgs;
    } aRefused[] = {
        {qd::SID_INSERTLAYER, {&aOnlyName}},
        {qd::SID_INSERTLAYER, {&aOnlyName, &aVisible, &aLocked}},
        {qd::SID_MODIFYLAYER, {&aOnlyName, &aVisible, &aLocked}},
        {qd::SID_MODIFYLAYER, {&aOnlyName, &aVisible, &aLocked, &aPrintable, &aThisPage}},
    };
    for (const auto& c : aRefused)
    {
        SCOPED_TRACE(c.nSlot);
        EXPECT_EQ(QfxDispatchError::Raised, layerCommand(c.nSlot, c.aArgs));
        EXPECT_EQ(mpDispatcher->GetLastException().getValueTypeName(),
                  u"com.tav.quor.lang.IllegalArgumentException");
        EXPECT_EQ(nLayers, doc().GetLayerAdmin().GetLayerCount());
        EXPECT_EQ("1:Layout 4:Controls 5:Dimension Lines [6:Sketch-]", tabTexts());
    }

    // ModifyLayer changes the current tab's layer in one undo step.
    undo().Clear();
    ASSERT_EQ(QfxDispatchError::None, withValues(qd::SID_MODIFYLAYER, u"Draft", true, false, true));
    EXPECT_EQ(nullptr, layer(u"Sketch"));
    ASSERT_NE(nullptr, layer(u"Draft"));
    EXPECT_EQ("v-p", flags(u"Draft"));
    EXPECT_EQ("1:Layout 4:Controls 5:Dimension Lines [6:Draft]", tabTexts());
    EXPECT_EQ("Draft", str(view().GetActiveLayer()));
    ASSERT_EQ(1u, undo().GetUndoActionCount());
    undo().Undo();
    settle();
    EXPECT_EQ("1:Layout 4:Controls 5:Dimension Lines [6:Sketch-]", tabTexts());
    EXPECT_EQ("-l-", flags(u"Sketch"));
    undo().Redo();
    settle();
    EXPECT_EQ("1:Layout 4:Controls 5:Dimension Lines [6:Draft]", tabTexts());
    // Its own name again is no clash.
    EXPECT_EQ(QfxDispatchError::None,
              withValues(qd::SID_MODIFYLAYER, u"Draft", false, false, true));
    EXPECT_EQ("--p", flags(u"Draft"));

    // The layer's name is what the saved drawing lists.
    EXPECT_NE(std::string::npos, qdtest::readSavedWithOdf(doc(), R"(
import sys
from odf.opendocument import load
from odf import draw
from odf.namespaces import DRAWNS
doc = load(sys.argv[1])
for l in doc.getElementsByType(draw.Layer):
    print(l.attributes.get((DRAWNS, 'name')))
)")
                                     .find("Draft\n"));
}

TEST_F(DrawingLayers, ATabRenamesItsLayerInPlaceButNotAStandardOneNorToATakenName)
{
    withValues(qd::SID_INSERTLAYER, u"Notes", true, false, true);
    undo().Clear();
    // The standard layers are not renamed.
    tabs()->SetCurPageId(1);
    EXPECT_FALSE(tabs()->StartEditMode(1));

    clickTab(6);
    ASSERT_EQ(QfxDispatchError::None, layerCommand(qd::SID_RENAMELAYER, {}));
    ASSERT_TRUE(tabs()->IsInEditMode());
    // A taken name is refused with a warning, and the edit goes on.
    ModalScript::PushAnswer(RET_OK);
    tabs()->SetEditText(u"Controls");
    tabs()->EndEditMode();
    ASSERT_EQ(1u, ModalScript::GetShown().size());
    EXPECT_EQ("WarningBox", str(ModalScript::GetShown()[0].aKind));
    EXPECT_NE(nullptr, layer(u"Notes"));
    EXPECT_TRUE(tabs()->IsInEditMode());
    tabs()->SetEditText(u"Comments");
    tabs()->EndEditMode();
    EXPECT_EQ(nullptr, layer(u"Notes"));
    EXPECT_NE(nullptr, layer(u"Comments"));
    EXPECT_EQ("Comments", str(view().GetActiveLayer()));
    ASSERT_EQ(1u, undo().GetUndoActionCount());
    undo().Undo();
    settle();
    EXPECT_NE(nullptr, layer(u"Notes"));
    EXPECT_EQ("1:Layout 4:Controls 5:Dimension Lines [6:Notes]", tabTexts());
}

// The layers every document has keep their names and their place: delete and rename are offered
// on a user layer's tab only, insert and modify on any.
TEST_F(DrawingLayers, DeleteAndRenameAreOfferedOnAUserLayersTabOnly)
{
    ASSERT_EQ(QfxDispatchError::None,
              withValues(qd::SID_INSERTLAYER, u"Sketch", true, false, true));
    // InsertLayer, ModifyLayer, DeleteLayer, RenameLayer
    const sal_uInt16 aSlots[] = {27043, 27048, 27081, 27269};
    struct Case
    {
        sal_uInt16 nTab;
        const char* pEnabled; // '1' for each slot above that is enabled
    } const aCases[] = {
        {1, "1100"}, // Layout
        {4, "1100"}, // Controls
        {5, "1100"}, // Dimension Lines
        {6, "1111"}, // Sketch
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nTab);
        clickTab(c.nTab);
        ASSERT_EQ(c.nTab, tabs()->GetCurPageId());
        for (size_t i = 0; i < std::size(aSlots); ++i)
        {
            const QfxPoolItem* pState = nullptr;
            EXPECT_EQ(c.pEnabled[i] == '1',
                      mpDispatcher->QueryState(aSlots[i], pState) != QFX_ITEM_DISABLED)
                << aSlots[i];
        }
    }
}

TEST_F(DrawingLayers, TheTabsContextMenuRunsALayerCommand)
{
    withValues(qd::SID_INSERTLAYER, u"Notes", true, false, true);
    tabs()->SetSizePixel(Size(350, 20));
    std::vector<sal_uInt16> aItems;
    PopupMenu::SetScript(
        [&aItems](PopupMenu& rMenu)
        {
            for (sal_uInt16 i = 0; i < rMenu.GetItemCount(); ++i)
                aItems.push_back(rMenu.GetItemId(i));
            return sal_uInt16(qd::SID_RENAMELAYER);
        });
    tabs()->Command(CommandEvent(tabs()->GetPageRect(6).Center(), COMMAND_CONTEXTMENU, true));
    settle();
    PopupMenu::ResetScript();
    EXPECT_EQ((std::vector<sal_uInt16>{27043, 27048, 27081, 27269}), aItems);
    EXPECT_TRUE(tabs()->IsInEditMode());
    EXPECT_EQ(6, tabs()->GetEditPageId());
    tabs()->EndEditMode(true);
}

TEST_F(DrawingLayers, DeletingALayerAsksAndTakesItsObjectsInOneUndoStep)
{
    withValues(qd::SID_INSERTLAYER, u"Scrap", true, false, true);
    QdPage* pPage = mpShell->GetActualPage();
    auto* pObj = new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 1000)));
    pPage->InsertObject(pObj);
    pObj->NbcSetLayer(doc().GetLayerAdmin().GetLayerID(u"Scrap"));
    const sal_uInt32 nObjects = pPage->GetObjCount();
    undo().Clear();

    // No keeps it.
    ModalScript::PushAnswer(RET_NO);
    layerCommand(qd::SID_DELETE_LAYER, {});
    ASSERT_EQ(1u, ModalScript::GetShown().size());
    EXPECT_NE(std::string::npos, str(ModalScript::GetShown()[0].aMessage).find("\"Scrap\""));
    EXPECT_NE(nullptr, layer(u"Scrap"));
    ModalScript::Reset();

    ModalScript::PushAnswer(RET_YES);
    layerCommand(qd::SID_DELETE_LAYER, {});
    EXPECT_EQ(nullptr, layer(u"Scrap"));
    EXPECT_EQ(nObjects - 1, pPage->GetObjCount());
    EXPECT_EQ("[1:Layout] 4:Controls 5:Dimension Lines", tabTexts());
    ASSERT_EQ(1u, undo().GetUndoActionCount());
    undo().Undo();
    EXPECT_NE(nullptr, layer(u"Scrap"));
    EXPECT_EQ(nObjects, pPage->GetObjCount());
    EXPECT_EQ(doc().GetLayerAdmin().GetLayerID(u"Scrap"), pObj->GetLayer());
}

TEST_F(DrawingLayers, CtrlPageUpAndDownSwitchToTheLayerTabBesideTheCurrentOne)
{
    mpDispatcher->Execute(qd::SID_OBJECT_SELECT, QFX_CALLMODE_SYNCHRON);
    settle();
    const auto key = [this](sal_uInt16 nCode)
    {
        qdtest::pressKey(*mpShell->GetActiveWindow(), *mpDispatcher, nCode, 0, KEY_MOD1);
        settle();
    };
    const struct
    {
        sal_uInt16 nKey;
        const char* pTabs;
        const char* pActive;
    } aSteps[] = {
        {KEY_PAGEDOWN, "1:Layout [4:Controls] 5:Dimension Lines", "Controls"},
        {KEY_PAGEDOWN, "1:Layout 4:Controls [5:Dimension Lines]", "Dimension Lines"},
        {KEY_PAGEDOWN, "1:Layout 4:Controls [5:Dimension Lines]", "Dimension Lines"}, // the last
        {KEY_PAGEUP, "1:Layout [4:Controls] 5:Dimension Lines", "Controls"},
        {KEY_PAGEUP, "[1:Layout] 4:Controls 5:Dimension Lines", "Layout"},
        {KEY_PAGEUP, "[1:Layout] 4:Controls 5:Dimension Lines", "Layout"}, // the first
    };
    for (const auto& r : aSteps)
    {
        key(r.nKey);
        EXPECT_EQ(r.pTabs, tabTexts());
        EXPECT_EQ(r.pActive, str(view().GetActiveLayer()));
    }
}
} // namespace

namespace
{
// Marked objects dragged onto a layer's tab go onto that layer, in one undo step; a read-only
// drawing's tabs take no drop.
TEST_F(DrawingLayers, ObjectsDraggedOntoATabGoOntoItsLayer)
{
    tabs()->SetSizePixel(Size(350, 20));
    QdPage& rPage = *mpShell->GetActualPage();
    auto* pRect = new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 1000)));
    rPage.InsertObject(pRect);
    const QdrLayerID nOld = pRect->GetLayer();
    const QdrLayerID nControls = doc().GetLayerAdmin().GetLayerID(rtl::OUString(u"Controls"));
    ASSERT_NE(nOld, nControls);
    const Point aControlsTab = tabs()->GetPageRect(4).Center();

    struct Case
    {
        bool bReadOnly;
        sal_Int8 nAction;
        QdrLayerID nLayer;
    } const aCases[] = {{true, DND_ACTION_NONE, nOld}, {false, DND_ACTION_MOVE, nControls}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.bReadOnly ? "read-only" : "editable");
        mpDocShell->SetReadOnly(c.bReadOnly);
        view().MarkAllObj(view().GetQdrPageView());
        undo().Clear();
        view().StartDrag(Point(1500, 1500), mpShell->GetActiveWindow());
        EXPECT_EQ(TransferableHelper::DropRunningDrag(tabs(), aControlsTab, DND_ACTION_MOVE),
                  c.nAction);
        settle();
        EXPECT_EQ(pRect->GetLayer(), c.nLayer);
        EXPECT_EQ(rPage.GetObj(rPage.GetObjCount() - 1), pRect) << "moved, not copied";
    }
    ASSERT_EQ(undo().GetUndoActionCount(), 1u);
    undo().Undo();
    EXPECT_EQ(pRect->GetLayer(), nOld);
}

// The drawing's own page commands of its Insert and View menus: offered and making pages on a
// page, a copy with the shown page's objects, the master view and back to the pages.
TEST_F(DrawingLayers, TheDrawingsPageCommandsMakePagesAndTheMasterViewComesAndGoes)
{
    constexpr sal_uInt16 SID_INSERTPAGE_DRAW = 27504, SID_DUPLICATE_PAGE_DRAW = 27506,
                         SID_PAGEMODE = 27049, SID_MASTERPAGE = 27053;
    auto enabled = [&](sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        return mpDispatcher->QueryState(nSlot, pState) != QFX_ITEM_DISABLED;
    };
    auto run = [&](sal_uInt16 nSlot)
    {
        mpDispatcher->Execute(nSlot, QFX_CALLMODE_SYNCHRON);
        settle();
    };
    QdPage* pFirst = doc().GetQdPage(0, PK_STANDARD);
    pFirst->InsertObject(new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 1000))));
    EXPECT_TRUE(enabled(SID_INSERTPAGE_DRAW));
    EXPECT_TRUE(enabled(SID_DUPLICATE_PAGE_DRAW));

    run(SID_INSERTPAGE_DRAW);
    ASSERT_EQ(doc().GetQdPageCount(PK_STANDARD), 2);
    EXPECT_EQ(doc().GetQdPage(1, PK_STANDARD)->GetObjCount(), 0u) << "a new page is empty";
    EXPECT_EQ(mpShell->GetActualPage(), doc().GetQdPage(1, PK_STANDARD));

    mpShell->SwitchPage(0);
    run(SID_DUPLICATE_PAGE_DRAW);
    ASSERT_EQ(doc().GetQdPageCount(PK_STANDARD), 3);
    EXPECT_EQ(doc().GetQdPage(1, PK_STANDARD)->GetObjCount(), pFirst->GetObjCount())
        << "the copy follows its page with its objects";

    run(SID_MASTERPAGE);
    EXPECT_EQ(mpShell->GetEditMode(), qd::EM_MASTERPAGE);
    EXPECT_FALSE(enabled(SID_INSERTPAGE_DRAW)) << "a master view makes no pages";
    run(SID_PAGEMODE);
    EXPECT_EQ(mpShell->GetEditMode(), qd::EM_PAGE);
    EXPECT_TRUE(enabled(SID_INSERTPAGE_DRAW));
}
} // namespace
