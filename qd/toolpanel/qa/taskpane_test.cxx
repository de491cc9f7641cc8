// The task pane of a framed presentation: the six panels the view shell builds, the layout
// menu giving slides a layout with undo, master pages assigned to the selected or to all
// slides with undo and saved, and table designs given to tables.
#include "drawediting.hxx"
#include "framedpresentation.hxx"
#include "freshmodule.hxx"
#include "xmlpackagetesting.hxx"

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>
#include <framework/frameworkhelper.hxx>
#include <animpane/animationschemespane.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <drawviewsh/layerdialog.hxx>
#include <drawviewsh/layertabbar.hxx>
#include <modulebase/modulechildwindows.hxx>
#include <toolpanel/controlcontainer.hxx>
#include <toolpanel/controlfactory.hxx>
#include <toolpanel/focuslinktable.hxx>
#include <toolpanel/layoutmenu.hxx>
#include <toolpanel/masterpageassignment.hxx>
#include <toolpanel/masterpagecontainer.hxx>
#include <toolpanel/masterpagecontainerproviders.hxx>
#include <toolpanel/masterpagedescriptor.hxx>
#include <toolpanel/masterpagespanel.hxx>
#include <toolpanel/masterpagesselector.hxx>
#include <toolpanel/recentlyusedmasterpages.hxx>
#include <toolpanel/subtoolpanel.hxx>
#include <toolpanel/scrollpanel.hxx>
#include <toolpanel/tabledesignpane.hxx>
#include <toolpanel/taskpaneviewshell.hxx>
#include <toolpanel/titledcontrol.hxx>
#include <toolpanel/toolpanel.hxx>
#include <viewshell/panechildwindows.hxx>
#include <guikit/toolbox.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/button.hxx>
#include <itemstore/items.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdlayer.hxx>
#include <modulebase/qdresid.hxx>
#include <shapekit/svdotable.hxx>
#include <view/view.hxx>
#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <guikit/winrender.hxx>
#include <osl/file.hxx>
#include <runcommand.hxx>
#include <tempdir.hxx>
#include <uitools/langoptions.hxx>

#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/container/XNameReplace.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <docmodel/stlpool.hxx>

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace qd::toolpanel;
namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
using FH = qd::framework::FrameworkHelper;
using Panel = TaskPaneViewShell::PanelId;

class TaskPaneTest : public qdtest::FramedPresentationFixture
{
protected:
    void FillDocument() override
    {
        QdDrawDocument* pDoc = maDocShell.GetDoc();
        pDoc->CreateFirstPages();
        pDoc->StopWorkStartupDelay();
        pDoc->InsertNewSlide(0);
        pDoc->InsertNewSlide(1);
    }
    void SetUp() override
    {
        FramedPresentationFixture::SetUp();
        FH::Instance(*mpBase)->RequestTaskPanel(FH::LayoutsPanelUrl);
        update();
        mpTaskPane = dynamic_cast<TaskPaneViewShell*>(
            FH::Instance(*mpBase)->GetViewShell(FH::RightPaneUrl).get());
        ASSERT_NE(nullptr, mpTaskPane);
    }
    QdDrawDocument& doc() { return *maDocShell.GetDoc(); }
    TitledControl& titled(Panel ePanel)
    {
        ControlContainer& rPanels = mpTaskPane->GetToolPanel()->GetControlContainer();
        auto* pTitled =
            dynamic_cast<TitledControl*>(rPanels.GetControl(mpTaskPane->GetPanelIndex(ePanel)));
        EXPECT_NE(nullptr, pTitled);
        return *pTitled;
    }
    /** The node of a pane the panel holds, inside the panel's sub tool panel. */
    PaneWrapper* paneNode(Panel ePanel)
    {
        auto* pPanel = dynamic_cast<SubToolPanel*>(titled(ePanel).GetControl(false));
        EXPECT_NE(nullptr, pPanel) << "a pane panel is a sub tool panel";
        if (!pPanel || pPanel->GetControlContainer().GetControlCount() != 1)
            return nullptr;
        return dynamic_cast<PaneWrapper*>(pPanel->GetControlContainer().GetControl(0));
    }
    LayoutMenu& layoutMenu()
    {
        auto* pScroll = dynamic_cast<ScrollPanel*>(titled(Panel::PID_LAYOUT).GetControl());
        EXPECT_NE(nullptr, pScroll);
        auto* pMenu = dynamic_cast<LayoutMenu*>(pScroll->GetControlContainer().GetControl(0));
        EXPECT_NE(nullptr, pMenu);
        return *pMenu;
    }
    controls::MasterPagesPanel& masterPages()
    {
        mpTaskPane->ExpandPanel(Panel::PID_MASTER_PAGES);
        auto* pPanel =
            dynamic_cast<controls::MasterPagesPanel*>(titled(Panel::PID_MASTER_PAGES).GetControl());
        EXPECT_NE(nullptr, pPanel);
        return *pPanel;
    }
    static void click(ValueSet& rSet, sal_uInt16 nItemId)
    {
        rSet.MouseButtonDown(MouseEvent(rSet.GetItemRect(nItemId).Center(), 1, 0, MOUSE_LEFT));
    }
    /** The first item id of the menu whose layout is that one, 0 when none. */
    static sal_uInt16 itemOf(const LayoutMenu& rMenu, AutoLayout aLayout)
    {
        for (sal_uInt16 nPos = 0; nPos < rMenu.GetItemCount(); ++nPos)
            if (*static_cast<const AutoLayout*>(rMenu.GetItemData(rMenu.GetItemId(nPos))) ==
                aLayout)
                return rMenu.GetItemId(nPos);
        return 0;
    }
    QdPage& slide(sal_uInt16 n) { return *doc().GetQdPage(n, PK_STANDARD); }
    rtl::OUString masterOf(sal_uInt16 n)
    {
        return static_cast<QdPage&>(slide(n).TRG_GetMasterPage()).GetName();
    }
    void undo() { doc().GetDocUndoManager()->Undo(); }

    TaskPaneViewShell* mpTaskPane = nullptr;
};

TEST_F(TaskPaneTest, TheViewShellBuildsSixPanelsWithTheLayoutsExpanded)
{
    ControlContainer& rPanels = mpTaskPane->GetToolPanel()->GetControlContainer();
    ASSERT_EQ(6u, rPanels.GetControlCount());
    const char16_t* aTitles[] = {u"Master Pages",      u"Layouts",          u"Table Design",
                                 u"Animation Schemes", u"Custom Animation", u"Slide Transition"};
    for (sal_uInt32 i = 0; i < 6; ++i)
        EXPECT_EQ(rtl::OUString(aTitles[i]),
                  dynamic_cast<TitledControl&>(*rPanels.GetControl(i)).GetTitle());
    EXPECT_TRUE(mpTaskPane->IsPanelExpanded(Panel::PID_LAYOUT));
    EXPECT_TRUE(titled(Panel::PID_LAYOUT).IsExpanded());
    // The master pages panel is made only when first expanded.
    EXPECT_EQ(nullptr, titled(Panel::PID_MASTER_PAGES).GetControl(false));
    // 4 is no panel; the table design panel holds its pane.
    mpTaskPane->ExpandPanel(4);
    EXPECT_TRUE(mpTaskPane->IsPanelExpanded(Panel::PID_LAYOUT));
    mpTaskPane->ExpandPanel(Panel::PID_TABLE_DESIGN);
    auto* pTables = paneNode(Panel::PID_TABLE_DESIGN);
    ASSERT_NE(nullptr, pTables);
    EXPECT_NE(nullptr, dynamic_cast<qd::TableDesignPane*>(pTables->GetWindow()));
    // The custom animation pane comes from its maker, wrapped as a node.
    mpTaskPane->ExpandPanel(Panel::PID_CUSTOM_ANIMATION);
    EXPECT_NE(nullptr, paneNode(Panel::PID_CUSTOM_ANIMATION));
    // Hiding the expanded panel expands the next visible one.
    mpTaskPane->ExpandPanel(Panel::PID_LAYOUT);
    mpTaskPane->HidePanel(Panel::PID_LAYOUT);
    EXPECT_FALSE(mpTaskPane->IsPanelVisible(Panel::PID_LAYOUT));
    EXPECT_TRUE(mpTaskPane->IsPanelExpanded(Panel::PID_TABLE_DESIGN));
}

TEST_F(TaskPaneTest, APaneMadeByAFunctionIsHostedInItsPanel)
{
    // The animation schemes pane comes from its maker function, wrapped as a node.
    mpTaskPane->ExpandPanel(Panel::PID_ANIMATION_SCHEMES);
    TitledControl& rSchemes = titled(Panel::PID_ANIMATION_SCHEMES);
    auto* pWrapper = paneNode(Panel::PID_ANIMATION_SCHEMES);
    ASSERT_NE(nullptr, pWrapper);
    EXPECT_NE(nullptr, dynamic_cast<qd::AnimationSchemesPane2*>(pWrapper->GetWindow()));
    EXPECT_TRUE(rSchemes.IsExpanded());
    EXPECT_EQ(Size(100, 200), pWrapper->GetPreferredSize());
    mpTaskPane->ExpandPanel(Panel::PID_LAYOUT);
    // collapsed, the panel hides its sub tool panel and so the pane in it
    EXPECT_FALSE(rSchemes.GetControl(false)->GetWindow()->IsVisible());
    EXPECT_FALSE(pWrapper->GetWindow()->IsReallyVisible());

    // A maker that gives no window leaves the factory without a control.
    int nCalls = 0;
    auto pFactory = TaskPaneViewShell::CreatePaneFactory(
        [&nCalls](::Window*, qd::ViewShellBase&)
        {
            ++nCalls;
            return std::unique_ptr<::Window>();
        },
        *mpBase, Size(10, 10));
    EXPECT_EQ(nullptr, pFactory->CreateControl(&rSchemes));
    EXPECT_EQ(1, nCalls);
}

TEST_F(TaskPaneTest, TheLayoutMenuOffersTheSlideLayouts)
{
    LayoutMenu& rMenu = layoutMenu();
    EXPECT_EQ(LayoutMenu::LayoutTable::Slides, rMenu.GetLayoutTable());
    // The vertical layouts need vertical text, which is off; on, the refill adds them.
    EXPECT_EQ(20, rMenu.GetItemCount());
    QvtLanguageOptions::SetAsianSupport(true);
    rMenu.Refresh();
    QvtLanguageOptions::SetAsianSupport(false);
    EXPECT_EQ(24, rMenu.GetItemCount());
    EXPECT_EQ(24, rMenu.GetItemId(23));
    rMenu.Refresh();
    EXPECT_EQ(20, rMenu.GetItemCount());
    EXPECT_EQ(rtl::OUString(u"Title, Content"), rMenu.GetItemText(itemOf(rMenu, 1)));
    // The selection follows the current page's layout.
    slide(0).SetAutoLayout(AUTOLAYOUT_TITLE, true, true);
    rMenu.SelectCurrentPageLayout();
    EXPECT_EQ(AUTOLAYOUT_TITLE, rMenu.GetChosenLayout());
    rMenu.SetNoSelection();
    EXPECT_EQ(AUTOLAYOUT_NONE, rMenu.GetChosenLayout());
}

TEST_F(TaskPaneTest, TheOutlineViewLeavesTheMenuEmptyAndDisabled)
{
    LayoutMenu& rMenu = layoutMenu();
    QfxDispatcher& rDispatcher = *mpBase->GetViewFrame()->GetDispatcher();
    rDispatcher.Execute(27010, QFX_CALLMODE_SYNCHRON); // the outline view
    update();
    EXPECT_EQ(LayoutMenu::LayoutTable::None, rMenu.GetLayoutTable());
    EXPECT_EQ(0, rMenu.GetItemCount());
    EXPECT_FALSE(rMenu.IsEnabled());
    rDispatcher.Execute(27420, QFX_CALLMODE_SYNCHRON); // back to the normal view
    update();
    EXPECT_EQ(LayoutMenu::LayoutTable::Slides, rMenu.GetLayoutTable());
    EXPECT_EQ(20, rMenu.GetItemCount());
    EXPECT_TRUE(rMenu.IsEnabled());
}

/** The grey outlines a vertical line at that share of a preview's page crosses: two of the
    title box, two of each box below it. */
int linesCrossed(const Bitmap& rPicture, const Rectangle& rItem, double fX)
{
    const Rectangle aPage(rItem.Left() + 4, rItem.Top() + 4, rItem.Right() - 4, rItem.Bottom() - 4);
    const long nX = aPage.Left() + long(fX * aPage.GetWidth());
    Bitmap aCopy(rPicture);
    BitmapReadAccess aAccess(aCopy);
    int nLines = 0;
    for (long nY = aPage.Top() + 2; nY < aPage.Bottom() - 1; ++nY)
        if (aAccess.GetPixel(nY, nX).GetRed() == 0x80)
            ++nLines;
    return nLines;
}

TEST_F(TaskPaneTest, ARightToLeftDocumentMirrorsThePreviews)
{
    LayoutMenu& rMenu = layoutMenu();
    rMenu.SetSizePixel(Size(220, 600));
    // "Title, Content and 2 Content": one column on the left, two cells on the right.
    const Rectangle aItem = rMenu.GetItemRect(itemOf(rMenu, 12));
    const Bitmap aLeftToRight = RenderWindow(rMenu);
    EXPECT_EQ(4, linesCrossed(aLeftToRight, aItem, 0.3));
    EXPECT_EQ(6, linesCrossed(aLeftToRight, aItem, 0.7));
    doc().SetDefaultWritingMode(1);
    rMenu.Refresh();
    EXPECT_TRUE(rMenu.IsMirrored());
    const Bitmap aRightToLeft = RenderWindow(rMenu);
    EXPECT_EQ(6, linesCrossed(aRightToLeft, aItem, 0.3));
    EXPECT_EQ(4, linesCrossed(aRightToLeft, aItem, 0.7));
    doc().SetDefaultWritingMode(0);
}

TEST_F(TaskPaneTest, AClickOnALayoutGivesTheSlideItsPlaceholdersUndoably)
{
    LayoutMenu& rMenu = layoutMenu();
    slide(0).SetAutoLayout(AUTOLAYOUT_TITLE, true, true);
    rMenu.SelectCurrentPageLayout();
    ASSERT_EQ(nullptr, slide(0).GetPresObj(PRESOBJ_OUTLINE));
    struct Case
    {
        AutoLayout aLayout;
        PresObjKind eKind;
        sal_uInt16 nCount;
    };
    for (const Case& c : {Case{1, PRESOBJ_OUTLINE, 1}, Case{3, PRESOBJ_OUTLINE, 2},
                          Case{8, PRESOBJ_TABLE, 1}, Case{18, PRESOBJ_OBJECT, 4}})
    {
        SCOPED_TRACE(c.aLayout);
        slide(0).SetAutoLayout(AUTOLAYOUT_TITLE, true, true);
        click(rMenu, itemOf(rMenu, c.aLayout));
        EXPECT_EQ(c.aLayout, slide(0).GetAutoLayout());
        sal_uInt16 nFound = 0;
        while (slide(0).GetPresObj(c.eKind, nFound + 1))
            ++nFound;
        EXPECT_EQ(c.nCount, nFound);
        EXPECT_NE(nullptr, slide(0).GetPresObj(PRESOBJ_TITLE));
        undo();
        EXPECT_EQ(AUTOLAYOUT_TITLE, slide(0).GetAutoLayout());
        EXPECT_EQ(nullptr, slide(0).GetPresObj(c.eKind));
    }
    // The other slides are not touched.
    EXPECT_NE(18, slide(1).GetAutoLayout());
}

TEST_F(TaskPaneTest, TheContextMenuInsertsASlideWithTheLayout)
{
    LayoutMenu& rMenu = layoutMenu();
    const sal_uInt16 nSlides = doc().GetQdPageCount(PK_STANDARD);
    const sal_uInt16 nItem = itemOf(rMenu, 3);
    // A right click on an item selects it; the menu's second entry inserts a slide.
    PopupMenu::PushScriptedChoice(27438);
    rMenu.Command(CommandEvent(rMenu.GetItemRect(nItem).Center(), COMMAND_CONTEXTMENU, true));
    EXPECT_EQ(nItem, rMenu.GetSelectItemId());
    ASSERT_EQ(nSlides + 1, doc().GetQdPageCount(PK_STANDARD));
    sal_uInt16 nWithLayout = 0;
    for (sal_uInt16 i = 0; i < doc().GetQdPageCount(PK_STANDARD); ++i)
        if (slide(i).GetAutoLayout() == 3)
            ++nWithLayout;
    EXPECT_EQ(1, nWithLayout);
    // The first entry gives the shown slide the chosen layout.
    PopupMenu::PushScriptedChoice(27426);
    rMenu.Command(
        CommandEvent(rMenu.GetItemRect(itemOf(rMenu, 19)).Center(), COMMAND_CONTEXTMENU, true));
    EXPECT_EQ(19, mpBase->GetMainViewShell()->GetActualPage()->GetAutoLayout());
    PopupMenu::ResetScript();
}

// The layout menu is a command shell of the task pane too: once used it takes the dispatcher's
// commands on its chosen layout. A slide it inserts shows the master's background and objects
// as the current slide does.
TEST_F(TaskPaneTest, TheLayoutMenuTakesTheDispatchersCommandsOnceUsed)
{
    LayoutMenu& rMenu = layoutMenu();
    QfxDispatcher& rDispatcher = *mpBase->GetViewFrame()->GetDispatcher();
    const sal_uInt16 nItem = itemOf(rMenu, 3);
    PopupMenu::PushScriptedChoice(0);
    rMenu.Command(CommandEvent(rMenu.GetItemRect(nItem).Center(), COMMAND_CONTEXTMENU, true));
    QfxShell* pShell = nullptr;
    const QfxSlot* pSlot = nullptr;
    ASSERT_TRUE(rDispatcher.GetShellAndSlot(LayoutMenu::SID_INSERT_SLIDE, &pShell, &pSlot));
    EXPECT_EQ(&rMenu.GetShell(), pShell);
    EXPECT_EQ(rtl::OUString(u"LayoutMenu"), pShell->GetName());
    const QfxPoolItem* pState = nullptr;
    EXPECT_EQ(QFX_ITEM_DISABLED, rDispatcher.QueryState(5711, pState)) << "no copy of layouts";

    // the current slide hides its master's background, but not the master's objects
    QdPage& rCurrent = *mpBase->GetMainViewShell()->GetActualPage();
    const QdrLayerAdmin& rLayers = doc().GetLayerAdmin();
    const QdrLayerID nBack = rLayers.GetLayerID(QdResId(STR_LAYER_BCKGRND).toString(), false);
    const QdrLayerID nObjects = rLayers.GetLayerID(QdResId(STR_LAYER_BCKGRNDOBJ).toString(), false);
    ASSERT_NE(QDRLAYER_NOTFOUND, nBack);
    ASSERT_NE(QDRLAYER_NOTFOUND, nObjects);
    SetOfByte aVisible = rCurrent.TRG_GetMasterPageVisibleLayers();
    aVisible.Clear(nBack);
    aVisible.Set(nObjects);
    rCurrent.TRG_SetMasterPageVisibleLayers(aVisible);
    const sal_uInt16 nSlides = doc().GetQdPageCount(PK_STANDARD);
    rDispatcher.Execute(rtl::OUString(u".orv:TaskPaneInsertPage"), QFX_CALLMODE_SYNCHRON);
    ASSERT_EQ(nSlides + 1, doc().GetQdPageCount(PK_STANDARD));
    const QdPage* pNew = nullptr;
    for (sal_uInt16 i = 0; i < doc().GetQdPageCount(PK_STANDARD); ++i)
        if (slide(i).GetAutoLayout() == 3)
            pNew = &slide(i);
    ASSERT_NE(nullptr, pNew) << "a slide of the chosen layout";
    EXPECT_FALSE(pNew->TRG_GetMasterPageVisibleLayers().IsSet(nBack));
    EXPECT_TRUE(pNew->TRG_GetMasterPageVisibleLayers().IsSet(nObjects));
}

TEST_F(TaskPaneTest, AMasterOfAnotherDocumentIsCopiedIn)
{
    qd::DrawDocShell aOther;
    aOther.GetDoc()->CreateFirstPages();
    QdPage* pOtherMaster = aOther.GetDoc()->GetMasterQdPage(0, PK_STANDARD);
    ASSERT_NE(nullptr, pOtherMaster);
    // A name of its own: a master of a name the document has replaces that one.
    aOther.GetDoc()->RenameLayoutTemplate(pOtherMaster->GetLayoutName(), u"Other");
    ASSERT_EQ(rtl::OUString(u"Other"), pOtherMaster->GetName());
    const sal_uInt16 nMasters = doc().GetMasterQdPageCount(PK_STANDARD);
    controls::MasterPageAssignment::AssignToPageList(doc(), pOtherMaster, {&slide(1)});
    // The slide shows a copy: the other document keeps its master.
    EXPECT_EQ(nMasters + 1, doc().GetMasterQdPageCount(PK_STANDARD));
    EXPECT_NE(pOtherMaster, &slide(1).TRG_GetMasterPage());
    EXPECT_EQ(doc().GetMasterQdPage(nMasters, PK_STANDARD), &slide(1).TRG_GetMasterPage());
    EXPECT_EQ(pOtherMaster, aOther.GetDoc()->GetMasterQdPage(0, PK_STANDARD));
    EXPECT_EQ(rtl::OUString(u"Other"), masterOf(1));
    EXPECT_EQ(rtl::OUString(u"Default"), masterOf(0));
    undo();
    EXPECT_EQ(nMasters, doc().GetMasterQdPageCount(PK_STANDARD));
    EXPECT_EQ(masterOf(0), masterOf(1));
}

TEST_F(TaskPaneTest, AMasterPageGoesToTheSelectedOrToAllSlidesUndoablyAndIsSaved)
{
    controls::MasterPagesPanel& rPanel = masterPages();
    controls::MasterPagesSelector& rUsed = *rPanel.GetUsedSelector();
    controls::MasterPagesSelector& rAvailable = *rPanel.GetAvailableSelector();
    ASSERT_EQ(1, rUsed.GetItemCount());
    ASSERT_EQ(1, rAvailable.GetItemCount());
    const rtl::OUString sFirst = masterOf(0);
    // A click on the default master among the available ones gives it to every slide, as one
    // new master; one undo step brings the old one back.
    click(rAvailable, 1);
    for (sal_uInt16 i = 0; i < 3; ++i)
        EXPECT_NE(sFirst, masterOf(i)) << i;
    EXPECT_EQ(masterOf(0), masterOf(1));
    EXPECT_EQ(masterOf(0), masterOf(2));
    undo();
    for (sal_uInt16 i = 0; i < 3; ++i)
        EXPECT_EQ(sFirst, masterOf(i)) << i;
    // The default master to the selected (the current) slide: a second master, used by it
    // alone.
    rAvailable.AssignMasterToSelectedSlides(1);
    rUsed.UpdateItems();
    ASSERT_EQ(2, rUsed.GetItemCount());
    rUsed.SelectCurrentMaster();
    EXPECT_EQ(&slide(0).TRG_GetMasterPage(), rUsed.GetMasterOf(rUsed.GetSelectItemId()));
    const rtl::OUString sSecond = masterOf(0);
    EXPECT_NE(sFirst, sSecond);
    EXPECT_EQ(sFirst, masterOf(1));
    // A click on one of the document's own masters gives it to the selected slide only: the
    // other slides keep theirs.
    const sal_uInt16 nSecondItem = rUsed.GetMasterOf(1)->GetName() == sSecond ? 1 : 2;
    rUsed.SelectItem(sal_uInt16(3 - nSecondItem));
    click(rUsed, nSecondItem);
    ASSERT_EQ(nSecondItem, rUsed.GetSelectItemId());
    EXPECT_EQ(sSecond, masterOf(0));
    EXPECT_EQ(sFirst, masterOf(1));
    EXPECT_EQ(sFirst, masterOf(2));
    // The second master to every slide; the first, used by none, goes.
    sal_uInt16 nSecond = rUsed.GetMasterOf(1)->GetName() == sSecond ? 1 : 2;
    rUsed.AssignMasterToAllSlides(nSecond);
    for (sal_uInt16 i = 0; i < 3; ++i)
        EXPECT_EQ(sSecond, masterOf(i)) << i;
    EXPECT_EQ(1, doc().GetMasterQdPageCount(PK_STANDARD));
    // One undo step brings every slide's master back.
    undo();
    EXPECT_EQ(sSecond, masterOf(0));
    EXPECT_EQ(sFirst, masterOf(1));
    EXPECT_EQ(sFirst, masterOf(2));

    // python3-odf reads each slide's master from the saved file.
    const std::string aRead = qdtest::readSavedWithOdf(doc(), R"(
import sys
from odf.opendocument import load
from odf import draw, style
from odf.namespaces import DRAWNS
doc = load(sys.argv[1])
names = [m.getAttribute('name') for m in doc.masterstyles.getElementsByType(style.MasterPage)]
print(len(names))
for page in doc.presentation.getElementsByType(draw.Page):
    print(page.getAttrNS(DRAWNS, 'master-page-name'))
)");
    const std::string sA(sFirst.toUtf8().getStr()), sB(sSecond.toUtf8().getStr());
    EXPECT_EQ("2\n" + sB + "\n" + sA + "\n" + sA + "\n", aRead);
}

// The table design pane: previews from the designs' cell styles, a new table of a design, a
// picked design and unchecked options on the selected table as undo steps, and the saved file.
class TableDesignTest : public TaskPaneTest
{
protected:
    void FillDocument() override
    {
        TaskPaneTest::FillDocument();
        doc().CreateDefaultGraphicStyles();
        doc().CreateDefaultTableDesigns();
    }
    qd::TableDesignPane& pane()
    {
        mpTaskPane->ExpandPanel(Panel::PID_TABLE_DESIGN);
        auto* pWrapper = paneNode(Panel::PID_TABLE_DESIGN);
        EXPECT_NE(nullptr, pWrapper);
        auto* pPane =
            pWrapper ? dynamic_cast<qd::TableDesignPane*>(pWrapper->GetWindow()) : nullptr;
        EXPECT_NE(nullptr, pPane);
        return *pPane;
    }
    sal_uInt16 itemOfDesign(qd::TableDesignPane& rPane, const char16_t* pName)
    {
        const auto aNames = rPane.GetDesignNames();
        for (sal_Int32 i = 0; i < aNames.getLength(); ++i)
            if (aNames[i] == rtl::OUString(pName))
                return sal_uInt16(i + 1);
        ADD_FAILURE() << "no design";
        return 0;
    }
    qdr::table::QdrTableObj* insertTable(sal_uInt16 nColumns, sal_uInt16 nRows,
                                         const char16_t* pDesign)
    {
        const QfxUInt16Item aColumns(10218, nColumns), aRows(10219, nRows);
        const QfxStringItem aDesign(11088, rtl::OUString(pDesign));
        mpBase->GetViewFrame()->GetDispatcher()->Execute(10141, QFX_CALLMODE_SYNCHRON,
                                                         {&aColumns, &aRows, &aDesign});
        update();
        QdPage& rSlide = *mpBase->GetMainViewShell()->GetActualPage();
        for (sal_uInt32 i = 0; i < rSlide.GetObjCount(); ++i)
            if (auto* p = dynamic_cast<qdr::table::QdrTableObj*>(rSlide.GetObj(i)))
                return p;
        return nullptr;
    }
    static Color pixel(const Bitmap& rBitmap, long x, long y)
    {
        Bitmap aCopy(rBitmap);
        BitmapReadAccess aAccess(aCopy);
        const BitmapColor c = aAccess.GetPixel(y, x);
        return Color(c.GetRed(), c.GetGreen(), c.GetBlue());
    }
};

TEST_F(TableDesignTest, PreviewsDrawTheCellStylesTheOptionsSelect)
{
    qd::TableDesignPane& rPane = pane();
    const auto aNames = rPane.GetDesignNames();
    ASSERT_EQ(11, aNames.getLength());
    EXPECT_EQ(11, rPane.GetDesigns().GetItemCount());
    orv::Reference<container::XNameAccess> xFamily(doc().GetQdStyleSheetPool()->getByName(u"table"),
                                                   orv::QUERY);
    orv::Reference<container::XNameAccess> xOrange(xFamily->getByName(u"orange"), orv::QUERY);
    ASSERT_TRUE(xOrange.is());
    // inside of the cells of the first column: rows 0 to 4
    struct Case
    {
        qd::TableOptionFlags aFlags;
        bool bDark;
        sal_uInt32 aRows[5];
    };
    const sal_uInt32 H = 0xFF6633, B = 0xFF9966, O = 0xFFCC99;
    const Case aCases[] = {
        {{true, false, true, false, false, false}, false, {H, B, O, B, O}},
        {{false, false, true, false, false, false}, false, {O, B, O, B, O}},
        {{false, true, false, false, false, false}, false, {O, O, O, O, H}},
        {{false, false, false, true, false, false}, true, {H, H, H, H, H}},
        {{false, false, false, false, false, true}, false, {O, O, O, O, O}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::PrintToString(c.aFlags));
        const Bitmap aPreview = qd::CreateTableDesignPreview(xOrange, c.aFlags, c.bDark);
        ASSERT_EQ(Size(56, 31), aPreview.GetSizePixel());
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(pixel(aPreview, 1, 6 * r + 1).GetColor(), c.aRows[r]) << r;
    }
    // the banded columns show in the second column; a design of only a body shows it everywhere
    const Bitmap aBanded =
        qd::CreateTableDesignPreview(xOrange, {false, false, false, false, false, true}, false);
    EXPECT_EQ(pixel(aBanded, 12, 1).GetColor(), B);
    orv::Reference<lang::XSingleServiceFactory> xFactory(xFamily, orv::QUERY);
    orv::Reference<container::XNameReplace> xBodyOnly(xFactory->createInstance(), orv::QUERY);
    xBodyOnly->replaceByName(u"body", xOrange->getByName(u"body"));
    const orv::Reference<container::XNameAccess> xBody(xBodyOnly, orv::QUERY);
    const Bitmap aBody =
        qd::CreateTableDesignPreview(xBody, {true, true, true, true, true, true}, true);
    for (int r = 0; r < 5; ++r)
        for (int col = 0; col < 5; ++col)
            EXPECT_EQ(pixel(aBody, 11 * col + 1, 6 * r + 1).GetColor(), O) << r << col;
}

TEST_F(TableDesignTest, ADesignAndOptionsGoToTheSelectedTableUndoablyAndAreSaved)
{
    qd::TableDesignPane& rPane = pane();
    // without a table the options are off limits and show the defaults
    EXPECT_EQ(nullptr, rPane.GetSelectedTable());
    const bool aDefaults[] = {true, false, true, false, false, false};
    for (int i = 0; i < qdr::table::TABLE_OPTION_COUNT; ++i)
    {
        CheckBox& rBox = rPane.GetOptionBox(qdr::table::TableOption(i));
        EXPECT_FALSE(rBox.IsEnabled()) << i;
        EXPECT_EQ(rBox.IsChecked(), aDefaults[i]) << i;
    }
    qdr::table::QdrTableObj* pTable = insertTable(3, 2, u"green");
    ASSERT_NE(nullptr, pTable);
    EXPECT_EQ(pTable->getColumnCount(), 3);
    EXPECT_EQ(pTable->getRowCount(), 2);
    EXPECT_EQ(pTable->GetDesignName(), rtl::OUString(u"green"));
    // the new table is marked, and the pane follows the selection
    EXPECT_EQ(rPane.GetSelectedTable(), pTable);
    EXPECT_TRUE(rPane.GetOptionBox(qdr::table::TABLE_OPTION_FIRST_ROW).IsEnabled());
    EXPECT_EQ(rPane.GetDesigns().GetSelectItemId(), itemOfDesign(rPane, u"green"));

    const std::size_t nUndo = doc().GetDocUndoManager()->GetUndoActionCount();
    click(rPane.GetDesigns(), itemOfDesign(rPane, u"orange"));
    EXPECT_EQ(pTable->GetDesignName(), rtl::OUString(u"orange"));
    CheckBox& rHeader = rPane.GetOptionBox(qdr::table::TABLE_OPTION_FIRST_ROW);
    CheckBox& rLast = rPane.GetOptionBox(qdr::table::TABLE_OPTION_LAST_COLUMN);
    // a click toggles the box
    rHeader.Click();
    rLast.Click();
    EXPECT_FALSE(rHeader.IsChecked());
    EXPECT_FALSE(pTable->GetOption(qdr::table::TABLE_OPTION_FIRST_ROW));
    EXPECT_TRUE(pTable->GetOption(qdr::table::TABLE_OPTION_LAST_COLUMN));
    EXPECT_EQ(doc().GetDocUndoManager()->GetUndoActionCount(), nUndo + 3);
    undo();
    EXPECT_FALSE(pTable->GetOption(qdr::table::TABLE_OPTION_LAST_COLUMN));
    undo();
    EXPECT_TRUE(pTable->GetOption(qdr::table::TABLE_OPTION_FIRST_ROW));
    undo();
    EXPECT_EQ(pTable->GetDesignName(), rtl::OUString(u"green"));
    for (int i = 0; i < 3; ++i)
        doc().GetDocUndoManager()->Redo();

    // python3-odf reads the table's design and options from the saved file
    const std::string aRead = qdtest::readSavedWithOdf(doc(), R"(
import sys
from odf.opendocument import load
from odf import table
doc = load(sys.argv[1])
for t in doc.getElementsByType(table.Table):
    print(t.getAttribute('templatename'), t.getAttribute('usefirstrowstyles'),
          t.getAttribute('usebandingrowsstyles'), t.getAttribute('uselastcolumnstyles'),
          len(t.getElementsByType(table.TableColumn)), len(t.getElementsByType(table.TableRow)))
)");
    EXPECT_EQ(aRead, "orange None true true 3 2\n");

    // and the office reads it back, with a cell's text
    {
        Outliner aOutliner(&doc().GetItemPool(), OUTLINERMODE_TEXTOBJECT);
        aOutliner.SetText(u"Q3");
        pTable->SetCellText(2, 1, aOutliner.CreateParaObject());
    }
    QdDrawDocument aLoaded(DOCUMENT_TYPE_IMPRESS);
    ASSERT_TRUE(qdtest::SaveAndLoadPackage(doc(), aLoaded));
    QdPage* pSlide = aLoaded.GetQdPage(0, PK_STANDARD);
    qdr::table::QdrTableObj* pBack = nullptr;
    for (sal_uInt32 i = 0; pSlide && i < pSlide->GetObjCount(); ++i)
        if (auto* p = dynamic_cast<qdr::table::QdrTableObj*>(pSlide->GetObj(i)))
            pBack = p;
    ASSERT_NE(nullptr, pBack);
    EXPECT_EQ(pBack->GetDesignName(), rtl::OUString(u"orange"));
    EXPECT_EQ(pBack->getColumnCount(), 3);
    for (int i = 0; i < qdr::table::TABLE_OPTION_COUNT; ++i)
        EXPECT_EQ(pBack->GetOption(qdr::table::TableOption(i)),
                  pTable->GetOption(qdr::table::TableOption(i)))
            << i;
    ASSERT_NE(nullptr, pBack->GetCellText(2, 1));
    EXPECT_EQ(pBack->GetCellText(2, 1)->GetTextObject().GetText(0), rtl::OUString(u"Q3"));
    EXPECT_EQ(pBack->GetCellText(0, 0), nullptr);
}

TEST_F(TableDesignTest, ATableOfTheDefaultDesignIsInsertedAndADeletedOneIsLetGo)
{
    qd::TableDesignPane& rPane = pane();
    qdr::table::QdrTableObj* pTable = insertTable(2, 4, u"");
    ASSERT_NE(nullptr, pTable);
    EXPECT_EQ(pTable->GetDesignName(), rtl::OUString(u"default"));
    ASSERT_EQ(rPane.GetSelectedTable(), pTable);
    // the table deleted, or its insertion undone: the pane holds on to nothing
    mpBase->GetMainViewShell()->GetView()->DeleteMarked();
    update();
    EXPECT_EQ(rPane.GetSelectedTable(), nullptr);
    EXPECT_FALSE(rPane.GetOptionBox(qdr::table::TABLE_OPTION_FIRST_ROW).IsEnabled());
    ASSERT_NE(nullptr, insertTable(3, 3, u"gray"));
    ASSERT_NE(nullptr, rPane.GetSelectedTable());
    undo();
    update();
    EXPECT_EQ(rPane.GetSelectedTable(), nullptr);
    // picking a design then inserts a new table again instead of touching the undone one
    EXPECT_FALSE(rPane.GetOptionBox(qdr::table::TABLE_OPTION_FIRST_ROW).IsEnabled());
}

// The layer dialog shows the main view's layer tabs, lets go of them while the main view is no
// draw view and makes them again when it is one.
TEST_F(TaskPaneTest, TheLayerDialogFollowsTheMainView)
{
    qd::LayerDialogChildWindow::RegisterChildWindow(false, nullptr);
    QfxViewFrame* pFrame = mpBase->GetViewFrame();
    pFrame->SetChildWindow(qd::LayerDialogChildWindow::ID, true);
    QfxChildWindow* pChild = pFrame->GetChildWindow(qd::LayerDialogChildWindow::ID);
    ASSERT_NE(pChild, nullptr);
    auto* pContent = dynamic_cast<qd::LayerDialogContent*>(pChild->GetWindow());
    ASSERT_NE(pContent, nullptr);
    auto* pDraw = dynamic_cast<qd::DrawViewShell*>(mpBase->GetMainViewShell().get());
    ASSERT_NE(pDraw, nullptr);
    ASSERT_NE(pContent->GetLayerTabBar(), nullptr);
    EXPECT_EQ(pDraw->GetLayerTabBar(), pContent->GetLayerTabBar());
    EXPECT_EQ(pContent->GetLayerTabBar()->GetPageCount(), 3);
    // the outline view replaces the draw view shell, which goes: no tabs over it
    FH::Instance(*mpBase)->RequestView(FH::OutlineViewUrl, FH::CenterPaneUrl);
    update();
    ASSERT_EQ(nullptr, dynamic_cast<qd::DrawViewShell*>(mpBase->GetMainViewShell().get()));
    EXPECT_EQ(pContent->GetLayerTabBar(), nullptr);
    FH::Instance(*mpBase)->RequestView(FH::BrevantViewUrl, FH::CenterPaneUrl);
    update();
    pDraw = dynamic_cast<qd::DrawViewShell*>(mpBase->GetMainViewShell().get());
    ASSERT_NE(pDraw, nullptr);
    ASSERT_NE(pContent->GetLayerTabBar(), nullptr);
    EXPECT_EQ(pDraw->GetLayerTabBar(), pContent->GetLayerTabBar());
    pFrame->SetChildWindow(qd::LayerDialogChildWindow::ID, false);
    EXPECT_EQ(pDraw->GetLayerTabBar(), nullptr);
}

// The recently used list: newest first, each master once, at most eight, none without a file.
TEST(RecentlyUsedMasterPages, NewestFirstOnceAndAtMostEight)
{
    auto& rList = controls::RecentlyUsedMasterPages::Instance();
    int nTold = 0;
    rList.AddListener(&nTold, [&nTold] { ++nTold; });
    for (int i = 0; i < 10; ++i)
        rList.AddMasterPage("file:///t/" + rtl::OUString::number(i) + ".otp", u"M");
    rList.AddMasterPage("file:///t/5.otp", u"M");
    rList.AddMasterPage(rtl::OUString(), u"Nowhere");
    rList.RemoveListener(&nTold);
    rList.AddMasterPage("file:///t/9.otp", u"M");
    EXPECT_EQ(11, nTold);
    std::string aOrder;
    for (const auto& r : rList.GetEntries())
        aOrder += r.maURL.toUtf8().getStr()[10];
    EXPECT_EQ("95876432", aOrder);
}

// A master page container of the test's own: the module starts afresh and ends after it.
class TaskPaneTemplateTest : public TaskPaneTest
{
protected:
    qdtest::FreshModule maModule;
};

// A master that appears in the document under the style name of a template's master puts that
// template first in the recently used list, as soon as its notes master is in too.
TEST_F(TaskPaneTemplateTest, AMasterOfATemplateAppearingInTheDocumentIsRecentlyUsed)
{
    const rtl::OUString sURL(u"file:///templates/ocean.otp");
    controls::MasterPageContainer aContainer;
    aContainer.InsertOrUpdateDescriptor(std::make_shared<controls::MasterPageDescriptor>(
        controls::MasterPageContainer::ORIGIN_TEMPLATE, 1, sURL, rtl::OUString(u"ocean.otp"),
        rtl::OUString(u"Ocean"), false,
        std::make_shared<controls::TemplatePageObjectProvider>(sURL),
        std::make_shared<controls::PagePreviewProvider>()));
    auto& rRecent = controls::RecentlyUsedMasterPages::Instance();
    const controls::RecentlyUsedMasterPages::Entry aOcean{sURL, rtl::OUString(u"Ocean")};
    ASSERT_TRUE(rRecent.GetEntries().empty() || rRecent.GetEntries().front() != aOcean);
    auto* pMaster = static_cast<QdPage*>(doc().AllocPage(true));
    pMaster->SetName(u"Ocean");
    doc().InsertMasterPage(pMaster);
    EXPECT_TRUE(rRecent.GetEntries().empty() || rRecent.GetEntries().front() != aOcean)
        << "no notes master yet";
    auto* pNotes = static_cast<QdPage*>(doc().AllocPage(true));
    pNotes->SetPageKind(PK_NOTES);
    doc().InsertMasterPage(pNotes);
    ASSERT_FALSE(rRecent.GetEntries().empty());
    EXPECT_EQ(rRecent.GetEntries().front(), aOcean);
}

TEST_F(TaskPaneTemplateTest, ATemplatesMasterAvailableForUseGoesToTheSlide)
{
    // A template that python3-odf writes, with one master of its own name.
    const quortest::TempDir aDir("qd-taskpanetemplate");
    const std::string aPath = aDir.file("beach.otp");
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c", R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import MasterPage, PageLayout, PageLayoutProperties
from odf.draw import Page
doc = OpenDocumentPresentation()
doc.mimetype = "application/vnd.oasis.opendocument.presentation-template"
layout = PageLayout(name="PM1")
layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
doc.automaticstyles.addElement(layout)
master = MasterPage(name="Beach", pagelayoutname=layout)
doc.masterstyles.addElement(master)
doc.presentation.addElement(Page(name="One", masterpagename=master))
doc.save(sys.argv[1])
)",
                                aPath},
                               &aOut))
        << "python3-odf could not write the template (apt-get install python3-odf): " << aOut;
    rtl::OUString sURL;
    osl::FileBase::getFileURLFromSystemPath(rtl::OUString::fromUtf8(aPath), sURL);
    // The entry the container's filler makes of a template the scanner found.
    controls::MasterPageContainer aContainer;
    aContainer.InsertOrUpdateDescriptor(std::make_shared<controls::MasterPageDescriptor>(
        controls::MasterPageContainer::ORIGIN_TEMPLATE, 1, sURL, rtl::OUString(u"beach.otp"),
        rtl::OUString(), false, std::make_shared<controls::TemplatePageObjectProvider>(sURL),
        std::make_shared<controls::PagePreviewProvider>()));
    controls::MasterPagesSelector& rAvailable = *masterPages().GetAvailableSelector();
    rAvailable.UpdateItems();
    // The default master first, then the template.
    ASSERT_EQ(2, rAvailable.GetItemCount());
    EXPECT_TRUE(rAvailable.IsDefaultItem(1));
    EXPECT_EQ(rtl::OUString(u"beach.otp"), rAvailable.GetItemText(2));
    const rtl::OUString sFirst = masterOf(0);
    // A click among the available masters gives it to every slide.
    click(rAvailable, 2);
    for (sal_uInt16 i = 0; i < 3; ++i)
        EXPECT_EQ(rtl::OUString(u"Beach"), masterOf(i)) << i;
    // Now loaded, the template's preview is rendered from its master.
    EXPECT_EQ(controls::MasterPageContainer::PREVIEW_READY,
              aContainer.GetPreviewState(rAvailable.GetTokenOf(2)));
    // The template's master is remembered; the recent list does not offer it while it is used.
    auto& rRecentList = controls::RecentlyUsedMasterPages::Instance();
    ASSERT_FALSE(rRecentList.GetEntries().empty());
    EXPECT_EQ(rRecentList.GetEntries().front(),
              (controls::RecentlyUsedMasterPages::Entry{sURL, rtl::OUString(u"Beach")}));
    controls::MasterPagesSelector& rRecent = *masterPages().GetRecentSelector();
    rRecent.UpdateItems();
    EXPECT_EQ(0, rRecent.GetItemCount());
    undo();
    EXPECT_EQ(sFirst, masterOf(0));
    // Unused again, it is offered, and a click gives it to the slides.
    rRecent.UpdateItems();
    ASSERT_EQ(1, rRecent.GetItemCount());
    EXPECT_EQ(rtl::OUString(u"beach.otp"), rRecent.GetItemText(1));
    click(rRecent, 1);
    for (sal_uInt16 i = 0; i < 3; ++i)
        EXPECT_EQ(rtl::OUString(u"Beach"), masterOf(i)) << i;
    undo();
    rAvailable.AssignMasterToSelectedSlides(2);
    ASSERT_EQ(rtl::OUString(u"Beach"), masterOf(0));
    const std::string aRead = qdtest::readSavedWithOdf(doc(), R"(
import sys
from odf.opendocument import load
from odf import draw
from odf.namespaces import DRAWNS
doc = load(sys.argv[1])
for page in doc.presentation.getElementsByType(draw.Page):
    print(page.getAttrNS(DRAWNS, 'master-page-name'))
)");
    const std::string sA(sFirst.toUtf8().getStr());
    EXPECT_EQ("Beach\n" + sA + "\n" + sA + "\n", aRead);
}
// The master the main view edits is marked precious at each change of the document, so it does
// not go with the unused ones; one that is not edited goes.
TEST_F(TaskPaneTest, AMasterBeingEditedStaysWhenTheUnusedOnesGo)
{
    masterPages(); // the panel's selector of the used masters hears the document shell
    auto* pDraw = dynamic_cast<qd::DrawViewShell*>(mpBase->GetMainViewShell().get());
    ASSERT_NE(nullptr, pDraw);
    struct Case
    {
        const char* pWhat;
        bool bEdited;
        sal_uInt16 nMastersAfter;
    };
    const Case aCases[] = {{"edited in the master view", true, 2}, {"only shown", false, 1}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pWhat);
        ASSERT_EQ(1, doc().GetMasterQdPageCount(PK_STANDARD));
        // a second master pair that no slide uses, taken from a template (not precious)
        auto* pMaster = static_cast<QdPage*>(doc().AllocPage(true));
        pMaster->SetName(u"Spare");
        doc().InsertMasterPage(pMaster);
        auto* pNotes = static_cast<QdPage*>(doc().AllocPage(true));
        pNotes->SetPageKind(PK_NOTES);
        doc().InsertMasterPage(pNotes);
        pMaster->SetPrecious(false);
        pDraw->ChangeEditMode(qd::EM_MASTERPAGE, false);
        ASSERT_TRUE(pDraw->SwitchPage(1));
        ASSERT_EQ(pMaster, pDraw->GetCurrentPage());
        if (c.bEdited)
            maDocShell.SetModified(true);
        pDraw->ChangeEditMode(qd::EM_PAGE, false);
        EXPECT_EQ(c.bEdited, pMaster->IsPrecious());
        doc().RemoveObsoleteMasterPages(nullptr, false, false);
        EXPECT_EQ(c.nMastersAfter, doc().GetMasterQdPageCount(PK_STANDARD));
        if (c.nMastersAfter == 2)
        {
            ASSERT_TRUE(controls::MasterPageAssignment::DeleteUnusedMaster(doc(), *pMaster));
        }
    }
}

// The default master given to every slide is one new master, not one per slide; the old one,
// unused then, goes; one undo step brings it back to every slide.
TEST_F(TaskPaneTest, TheDefaultMasterForAllSlidesIsOneMaster)
{
    controls::MasterPagesSelector& rAvailable = *masterPages().GetAvailableSelector();
    ASSERT_TRUE(rAvailable.IsDefaultItem(1));
    const rtl::OUString sFirst = masterOf(0);
    rAvailable.AssignMasterToAllSlides(1);
    const rtl::OUString sNew = masterOf(0);
    EXPECT_NE(sFirst, sNew);
    EXPECT_EQ(sNew, masterOf(1));
    EXPECT_EQ(sNew, masterOf(2));
    EXPECT_EQ(1, doc().GetMasterQdPageCount(PK_STANDARD));
    undo();
    for (sal_uInt16 n = 0; n < 3; ++n)
        EXPECT_EQ(sFirst, masterOf(n)) << n;
}

// The right button only selects the master under the mouse, for the context menu; the left one
// gives it to the slide.
TEST_F(TaskPaneTest, ARightClickOnAMasterSelectsItWithoutAssigningIt)
{
    controls::MasterPagesSelector& rAvailable = *masterPages().GetAvailableSelector();
    ASSERT_EQ(1, rAvailable.GetItemCount());
    const rtl::OUString sFirst = masterOf(0);
    const sal_uInt16 nUndo = doc().GetDocUndoManager()->GetUndoActionCount();
    rAvailable.MouseButtonDown(MouseEvent(rAvailable.GetItemRect(1).Center(), 1, 0, MOUSE_RIGHT));
    EXPECT_EQ(1, rAvailable.GetSelectItemId());
    EXPECT_EQ(sFirst, masterOf(0));
    EXPECT_EQ(nUndo, doc().GetDocUndoManager()->GetUndoActionCount());
    // the left button on the master the right one chose gives it to the slide
    click(rAvailable, 1);
    EXPECT_NE(sFirst, masterOf(0));
}

// The title bar's menu lists the panels, checked while shown; choosing one hides or shows it.
TEST_F(TaskPaneTest, ThePanelMenuShowsAndHidesPanels)
{
    using Shell = qd::toolpanel::TaskPaneViewShell;
    const auto checked = [this]
    {
        std::vector<bool> aChecked;
        const std::unique_ptr<PopupMenu> pMenu = mpTaskPane->CreatePanelMenu();
        for (sal_uInt16 i = 0; i < 6; ++i)
            aChecked.push_back(pMenu->IsItemChecked(pMenu->GetItemId(i)));
        return aChecked;
    };
    const std::unique_ptr<PopupMenu> pMenu = mpTaskPane->CreatePanelMenu();
    // the six panels, a separator and the docking window's Undock
    ASSERT_EQ(8, pMenu->GetItemCount());
    EXPECT_EQ(Shell::MENU_UNDOCK, pMenu->GetItemId(7));
    EXPECT_EQ(rtl::OUString(u"Layouts"), pMenu->GetItemText(Shell::MENU_FIRST_PANEL + 1));
    EXPECT_EQ(std::vector<bool>(6, true), checked());
    mpTaskPane->PanelMenuSelected(Shell::MENU_FIRST_PANEL + 1);
    EXPECT_FALSE(mpTaskPane->IsPanelVisible(Panel::PID_LAYOUT));
    EXPECT_EQ((std::vector<bool>{true, false, true, true, true, true}), checked());
    mpTaskPane->PanelMenuSelected(Shell::MENU_FIRST_PANEL + 1);
    EXPECT_TRUE(mpTaskPane->IsPanelVisible(Panel::PID_LAYOUT));
    EXPECT_EQ(std::vector<bool>(6, true), checked());
}

// Moved into a pane's docking window, the task pane puts its menu into the window's title and
// the window's focus leads down to it; the menu then undocks the window and docks it again.
TEST_F(TaskPaneTest, MovedIntoAPaneWindowThePaneTakesItsMenuAndItsFocusLinks)
{
    using Shell = TaskPaneViewShell;
    ::Window* pOld = mpTaskPane->GetParentWindow();
    ASSERT_NE(nullptr, pOld);
    qd::PaneDockingWindow aDocking(pOld->GetTopWindow(), nullptr, 0, rtl::OUString(u"Tasks"));
    ::Window* pContent = aDocking.GetContentWindow();
    ASSERT_TRUE(mpTaskPane->MoveToParentWindow(pContent));
    EXPECT_NE(0, mpTaskPane->GetMenuId());
    EXPECT_EQ(2, aDocking.GetTitleToolBox()->GetItemCount()) << "the menu before the close button";
    EXPECT_TRUE(FocusLinkTable::Instance().HasLinks(pContent));
    const auto lastItem = [this]
    {
        const std::unique_ptr<PopupMenu> pMenu = mpTaskPane->CreatePanelMenu();
        return pMenu->GetItemId(sal_uInt16(pMenu->GetItemCount() - 1));
    };
    EXPECT_EQ(Shell::MENU_UNDOCK, lastItem());
    mpTaskPane->PanelMenuSelected(Shell::MENU_UNDOCK);
    EXPECT_TRUE(aDocking.IsFloatingMode());
    EXPECT_EQ(nullptr, aDocking.GetParent()) << "a window of its own";
    EXPECT_EQ(Shell::MENU_DOCK, lastItem());
    mpTaskPane->PanelMenuSelected(Shell::MENU_DOCK);
    EXPECT_FALSE(aDocking.IsFloatingMode());
    EXPECT_EQ(pOld->GetTopWindow(), aDocking.GetParent());
    // back where it was, without the docking window's links
    ASSERT_TRUE(mpTaskPane->MoveToParentWindow(pOld));
    EXPECT_FALSE(FocusLinkTable::Instance().HasLinks(pContent));
}

// The context menu shows a selector's previews large or small: the items grow to twice the
// width and height and fewer stand in a row, and back.
TEST_F(TaskPaneTest, TheContextMenuShowsLargeOrSmallPreviews)
{
    controls::MasterPagesSelector& rUsed = *masterPages().GetUsedSelector();
    ASSERT_GE(rUsed.GetItemCount(), 1);
    using Selector = controls::MasterPagesSelector;
    const Size aSmall(Selector::PREVIEW_WIDTH, Selector::PREVIEW_HEIGHT);
    EXPECT_EQ(aSmall, rUsed.PreviewSize());
    const sal_Int32 nSmallHeight = rUsed.GetPreferredHeight(400);
    const long nSmallItem = rUsed.GetItemRect(1).GetWidth();
    const auto choose = [&rUsed](sal_uInt16 nItem)
    {
        PopupMenu::PushScriptedChoice(nItem);
        rUsed.Command(CommandEvent(rUsed.GetItemRect(1).Center(), COMMAND_CONTEXTMENU, true));
    };
    choose(Selector::MENU_LARGE_PREVIEW);
    EXPECT_TRUE(rUsed.IsLargePreview());
    EXPECT_EQ(Size(2 * aSmall.Width(), 2 * aSmall.Height()), rUsed.PreviewSize());
    EXPECT_GT(rUsed.GetItemRect(1).GetWidth(), nSmallItem);
    EXPECT_GT(rUsed.GetPreferredHeight(400), nSmallHeight);
    EXPECT_EQ(2 * aSmall.Width() + 4, rUsed.GetMinimumWidth());
    choose(Selector::MENU_SMALL_PREVIEW);
    EXPECT_FALSE(rUsed.IsLargePreview());
    EXPECT_EQ(nSmallItem, rUsed.GetItemRect(1).GetWidth());
    EXPECT_EQ(nSmallHeight, rUsed.GetPreferredHeight(400));
}

// Each master pages selector is a command shell of the task pane: the one last used stands on
// top of the frame's dispatcher, whose commands (by id or by name) then act on its selected
// master, with states that follow the selector; Cut, Copy and Paste have nothing to do there.
TEST_F(TaskPaneTest, TheSelectorLastUsedTakesTheDispatchersCommands)
{
    using Selector = controls::MasterPagesSelector;
    Selector& rUsed = *masterPages().GetUsedSelector();
    Selector& rAvailable = *masterPages().GetAvailableSelector();
    ASSERT_EQ(1, rAvailable.GetItemCount());
    QfxDispatcher& rDispatcher = *mpBase->GetViewFrame()->GetDispatcher();
    const auto enabled = [&rDispatcher](sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        const QfxItemState eState = rDispatcher.QueryState(nSlot, pState);
        EXPECT_NE(QFX_ITEM_UNKNOWN, eState) << nSlot << " is served";
        return eState != QFX_ITEM_DISABLED && eState != QFX_ITEM_UNKNOWN;
    };
    // the menu opened and closed without a choice: the selector used last is the available one
    const auto use = [](Selector& rSelector)
    {
        PopupMenu::PushScriptedChoice(0);
        rSelector.Command(
            CommandEvent(rSelector.GetItemRect(1).Center(), COMMAND_CONTEXTMENU, true));
    };
    use(rAvailable);
    QfxShell* pShell = nullptr;
    const QfxSlot* pSlot = nullptr;
    ASSERT_TRUE(rDispatcher.GetShellAndSlot(Selector::SID_SHOW_LARGE_PREVIEW, &pShell, &pSlot));
    EXPECT_EQ(&rAvailable.GetShell(), pShell);
    EXPECT_EQ(rtl::OUString(u"AllMasterPagesSelector"), pShell->GetName());
    for (const sal_uInt16 nSlot : {5710, 5711, 5712})
        EXPECT_FALSE(enabled(nSlot)) << nSlot;
    EXPECT_TRUE(enabled(Selector::SID_SHOW_LARGE_PREVIEW));
    EXPECT_FALSE(enabled(Selector::SID_SHOW_SMALL_PREVIEW));
    EXPECT_FALSE(enabled(Selector::SID_DELETE_MASTER_PAGE)) << "none of the document's masters";
    rDispatcher.Execute(rtl::OUString(u".orv:TaskPaneShowLargePreview"), QFX_CALLMODE_SYNCHRON);
    EXPECT_TRUE(rAvailable.IsLargePreview());
    EXPECT_FALSE(rUsed.IsLargePreview()) << "the other selector keeps its size";
    EXPECT_FALSE(enabled(Selector::SID_SHOW_LARGE_PREVIEW));
    EXPECT_TRUE(enabled(Selector::SID_SHOW_SMALL_PREVIEW));

    // the default master to every slide, one master for all of them
    const rtl::OUString sFirst = masterOf(0);
    rDispatcher.Execute(Selector::SID_APPLY_TO_ALL_SLIDES, QFX_CALLMODE_SYNCHRON);
    const rtl::OUString sNew = masterOf(0);
    EXPECT_NE(sFirst, sNew);
    EXPECT_EQ(sNew, masterOf(1));
    EXPECT_EQ(sNew, masterOf(2));
    EXPECT_EQ(1, doc().GetMasterQdPageCount(PK_STANDARD)) << "the old master went unused";

    // a master no slide uses: the used masters' selector deletes it
    auto* pSpare = static_cast<QdPage*>(doc().AllocPage(true));
    pSpare->SetName(u"Spare");
    doc().InsertMasterPage(pSpare);
    auto* pNotes = static_cast<QdPage*>(doc().AllocPage(true));
    pNotes->SetPageKind(PK_NOTES);
    doc().InsertMasterPage(pNotes);
    rUsed.UpdateItems();
    ASSERT_EQ(2, rUsed.GetItemCount());
    const sal_uInt16 nSpare = rUsed.GetItemText(1) == u"Spare" ? 1 : 2;
    use(rUsed);
    ASSERT_TRUE(rDispatcher.GetShellAndSlot(Selector::SID_DELETE_MASTER_PAGE, &pShell, &pSlot));
    EXPECT_EQ(&rUsed.GetShell(), pShell);
    EXPECT_EQ(rtl::OUString(u"CurrentMasterPagesSelector"), pShell->GetName());
    rUsed.SelectItem(sal_uInt16(3 - nSpare));
    EXPECT_FALSE(enabled(Selector::SID_DELETE_MASTER_PAGE)) << "the master the slides use";
    rUsed.SelectItem(nSpare);
    EXPECT_TRUE(enabled(Selector::SID_DELETE_MASTER_PAGE));
    rDispatcher.Execute(Selector::SID_DELETE_MASTER_PAGE, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(1, doc().GetMasterQdPageCount(PK_STANDARD));
    EXPECT_EQ(1, rUsed.GetItemCount());
}

// Applying to the selected slides is offered where there are slides to select: not in the
// handout view.
TEST_F(TaskPaneTest, TheHandoutViewOffersNoApplyToSelectedSlides)
{
    controls::MasterPagesSelector& rUsed = *masterPages().GetUsedSelector();
    ASSERT_GE(rUsed.GetItemCount(), 1);
    using Selector = controls::MasterPagesSelector;
    const auto offered = [&rUsed]
    {
        bool bEnabled = false;
        PopupMenu::SetScript(
            [&bEnabled](PopupMenu& rMenu) -> sal_uInt16
            {
                bEnabled = rMenu.IsItemEnabled(Selector::MENU_APPLY_TO_SELECTED);
                return 0;
            });
        rUsed.Command(CommandEvent(rUsed.GetItemRect(1).Center(), COMMAND_CONTEXTMENU, true));
        PopupMenu::ResetScript();
        return bEnabled;
    };
    EXPECT_TRUE(offered());
    FH::Instance(*mpBase)->RequestView(FH::HandoutViewUrl, FH::CenterPaneUrl);
    update();
    EXPECT_FALSE(offered());
    FH::Instance(*mpBase)->RequestView(FH::BrevantViewUrl, FH::CenterPaneUrl);
    update();
    EXPECT_TRUE(offered());
}

// The recently used list finds the container's entry of each of its templates when the entry
// comes, and the recent selector hides a master the document has under the entry's name as the
// container knows it.
TEST_F(TaskPaneTemplateTest, TheRecentListFollowsTheContainersEntries)
{
    auto& rList = controls::RecentlyUsedMasterPages::Instance();
    const rtl::OUString sURL(u"file:///templates/harbour.otp");
    rList.AddMasterPage(sURL, u"Harbour");
    ASSERT_EQ(controls::MasterPageContainer::NO_TOKEN, rList.GetEntries().front().maToken);
    controls::MasterPagesSelector& rRecent = *masterPages().GetRecentSelector();
    rRecent.UpdateItems();
    EXPECT_EQ(0, rRecent.GetItemCount()) << "a template the container does not have";
    int nTold = 0;
    rList.AddListener(&nTold, [&nTold] { ++nTold; });
    // the scan inserts the template, its master's name still unread
    controls::MasterPageContainer aContainer;
    const auto descriptor = [&](const rtl::OUString& rStyle)
    {
        return std::make_shared<controls::MasterPageDescriptor>(
            controls::MasterPageContainer::ORIGIN_TEMPLATE, 3, sURL, rtl::OUString(u"harbour.otp"),
            rStyle, false, std::make_shared<controls::TemplatePageObjectProvider>(sURL),
            std::make_shared<controls::PagePreviewProvider>());
    };
    const controls::MasterPageContainer::Token aToken =
        aContainer.InsertOrUpdateDescriptor(descriptor(rtl::OUString()));
    ASSERT_NE(controls::MasterPageContainer::NO_TOKEN, aToken);
    EXPECT_EQ(1, nTold) << "told once the entry was found";
    EXPECT_EQ(aToken, rList.GetEntries().front().maToken);
    EXPECT_FALSE(rList.ResolveList(aContainer)) << "nothing more to find";
    rRecent.UpdateItems();
    ASSERT_EQ(1, rRecent.GetItemCount());
    EXPECT_EQ(aToken, rRecent.GetTokenOf(1));
    // read, the template's master turns out to be named like the document's own: not offered
    const rtl::OUString sOwn = masterOf(0);
    aContainer.InsertOrUpdateDescriptor(descriptor(sOwn));
    rRecent.UpdateItems();
    EXPECT_EQ(0, rRecent.GetItemCount());
    rList.RemoveListener(&nTold);
}
} // namespace
