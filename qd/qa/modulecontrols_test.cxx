// After the module's start the framework makes the right control for each slot the module's
// command tables name, by slot and by item type; child windows are known by id; the module's
// factories end with it and serve only where no other module's own do.
#include "viewframetest.hxx"

#include <docshell/drawdocshell.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <module/qdmod.hxx>
#include <module/qdtbxctrls.hxx>
#include <view/bezierobjectbar.hxx>
#include <view/mediaobjectbar.hxx>
#include <view/tableobjectbar.hxx>

#include <appframe/docfac.hxx>
#include <appframe/interface.hxx>
#include <appframe/mnuctrl.hxx>
#include <appframe/xmlsecctrl.hxx>
#include <guikit/menu.hxx>
#include <guikit/status.hxx>
#include <guikit/toolbox.hxx>
#include <itemstore/items.hxx>
#include <shapekit/mnuctrls.hxx>
#include <shapekit/stbctrls.hxx>
#include <shapekit/tbxctrls.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace
{
// Resources are set up once for the suite, while the module is started and ended around each test,
// so every test begins with freshly registered factories. A test that ends the module itself must
// start it again, as TearDown ends it once more.
class ModuleControlsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void SetUp() override { qd::InitDrawModule(); }
    void TearDown() override { qd::ExitDrawModule(); }

    ::Window maParent{nullptr};
};

// Pairs a slot with the exact class expected for it. The class is kept as type_index because that
// can be copied and compared with ==, which a plain type_info object does not allow for copying.
struct Expected
{
    sal_uInt16 nSlot;
    std::type_index aClass;
};

std::type_index toolBoxControlOf(sal_uInt16 nSlot, ToolBox& rBox, const QfxModule* pModule)
{
    // The slot as the draw view shell's command table gives it, item type included.
    const QfxSlot* pSlot = qd::DrawViewShell::GetStaticInterface()->GetSlot(nSlot);
    // Passing pSlot lets the lookup fall back on the slot's item type when no factory is
    // registered for the slot number itself. The number serves as both slot and item id.
    std::unique_ptr<QfxToolBoxControl> pCtrl(
        QfxToolBoxControl::CreateControl(nSlot, nSlot, rBox, pSlot, pModule));
    // typeid looks through the reference to the object's real class, so a derived control is told
    // from the plain one. The result stays valid after pCtrl deletes the control on return.
    return typeid(*pCtrl);
}

TEST_F(ModuleControlsTest, ToolBoxSlotsGetTheRegisteredControls)
{
    ToolBox aBox(&maParent);
    // Several slots may share one class, as 10908 and 27286 do, so the table checks each slot by
    // itself. The comparison is by exact class: a control merely derived from the expected one
    // would fail.
    const Expected aTable[] = {
        {10130, typeid(QdTbxControl)},
        {27318, typeid(QdTbxControl)},
        {11047, typeid(QvxTbxCtlCustomShapes)},
        {11052, typeid(QvxTbxCtlCustomShapes)},
        {27284, typeid(QdTbxCtlDiaPages)},
        {27304, typeid(QdTbxCtlGlueEscDir)},
        {10301, typeid(QvxLineEndToolBoxControl)},
        {10469, typeid(QvxGrafFilterToolBoxControl)},
        {10871, typeid(QvxGrafModeToolBoxControl)},
        {10865, typeid(QvxGrafRedToolBoxControl)},
        {10866, typeid(QvxGrafGreenToolBoxControl)},
        {10867, typeid(QvxGrafBlueToolBoxControl)},
        {10863, typeid(QvxGrafLuminanceToolBoxControl)},
        {10864, typeid(QvxGrafContrastToolBoxControl)},
        {10868, typeid(QvxGrafGammaToolBoxControl)},
        {10869, typeid(QvxGrafTransparenceToolBoxControl)},
        {10908, typeid(QvxVertTextTbxCtrl)},
        {27286, typeid(QvxVertTextTbxCtrl)},
        {10950, typeid(QvxCTLTextTbxCtrl)},
        {10951, typeid(QvxCTLTextTbxCtrl)},
        {5715, typeid(qvx::FormatPaintBrushToolBoxControl)},
        {5712, typeid(QvxClipBoardControl)},
        {10965, typeid(qvx::ExtrusionDepthControl)},
        {10969, typeid(qvx::ExtrusionColorControl)},
        {10979, typeid(qvx::FontWorkShapeTypeControl)},
        {10982, typeid(qvx::FontWorkCharacterSpacingControl)},
        {10141, typeid(QvxTableToolBoxControl)},
        {10200, typeid(QvxFrameLineStyleToolBoxControl)},
        {10201, typeid(QvxFrameLineColorToolBoxControl)},
        {10187, typeid(QvxFrameToolBoxControl)},
        {11072, typeid(QvxSubToolBoxControl)},
        {10015, typeid(QvxFontHeightToolBoxControl)},
        // Registered for their item type (slot 0): every slot of that type.
        {10164, typeid(QvxFillToolBoxControl)},
        {10169, typeid(QvxLineStyleToolBoxControl)},
        {10171, typeid(QvxLineWidthToolBoxControl)},
        {10172, typeid(QvxLineColorToolBoxControl)},
        {5542, typeid(QvxStyleToolBoxControl)},
        {5552, typeid(QvxStyleToolBoxControl)},
        // A slot of no registered slot or type gets the plain control.
        {10128, typeid(QfxToolBoxControl)},
    };
    for (const Expected& r : aTable)
    {
        // The trace adds the slot number to a failure message, which otherwise would show only two
        // class names. As EXPECT does not stop the loop, one run reports all wrong slots.
        SCOPED_TRACE(r.nSlot);
        EXPECT_EQ(toolBoxControlOf(r.nSlot, aBox, QdModule::Get()), r.aClass);
    }
}

TEST_F(ModuleControlsTest, StatusBarAndMenuSlotsGetTheRegisteredControls)
{
    StatusBar aBar(&maParent);
    // The slot pointer passed below is null, so these controls are found by slot number alone,
    // with no item type to help. 27086 expects the base class, the plain control.
    const Expected aStatus[] = {
        {10000, typeid(QvxZoomStatusBarControl)}, {10224, typeid(QvxPosSizeStatusBarControl)},
        {5584, typeid(QvxModifyControl)},         {11065, typeid(QvxZoomSliderControl)},
        {6643, typeid(XmlSecStatusBarControl)},   {27087, typeid(QdTemplateControl)},
        {5701, typeid(QvxUndoRedoControl)},       {5700, typeid(QvxUndoRedoControl)},
        {27086, typeid(QfxStatusBarControl)},
    };
    for (const Expected& r : aStatus)
    {
        SCOPED_TRACE(r.nSlot);
        std::unique_ptr<QfxStatusBarControl> pCtrl(
            QfxStatusBarControl::CreateControl(r.nSlot, r.nSlot, aBar, nullptr, QdModule::Get()));
        EXPECT_EQ(std::type_index(typeid(*pCtrl)), r.aClass);
    }

    Menu aMenu;
    // Each kind of control has its own registrations: 10015 gives QvxFontSizeMenuControl here but
    // QvxFontHeightToolBoxControl in a tool box.
    const Expected aMenus[] = {
        {10007, typeid(QvxFontMenuControl)}, {10015, typeid(QvxFontSizeMenuControl)},
        {27077, typeid(QfxMenuControl)},     {27108, typeid(QfxMenuControl)},
        {10122, typeid(QfxMenuControl)},
    };
    for (const Expected& r : aMenus)
    {
        SCOPED_TRACE(r.nSlot);
        // The last three slots expect the plain QfxMenuControl, which is also what the class check
        // alone would accept from a fallback. A factory that is found shows that the slot was
        // really registered.
        EXPECT_NE(QfxMenuControl::FindFactory(r.nSlot, nullptr, QdModule::Get()), nullptr);
        std::unique_ptr<QfxMenuControl> pCtrl(
            QfxMenuControl::CreateControl(r.nSlot, aMenu, nullptr, QdModule::Get()));
        EXPECT_EQ(std::type_index(typeid(*pCtrl)), r.aClass);
    }
}

TEST_F(ModuleControlsTest, ControlsShowTheirSlotsState)
{
    StatusBar aBar(&maParent);
    aBar.InsertItem(10224, 200);
    // The control is built directly, without the registry, so this test covers only what
    // StateChanged does to the bar. The item must be inserted first, as the text is read back from
    // it.
    QvxPosSizeStatusBarControl aPos(10224, 10224, aBar);
    // The item is a temporary that dies at the end of this statement, so the text must be made
    // during the call. Point(1200, -340) becomes "1200 / -340", with the sign kept.
    aPos.StateChanged(10224, QFX_ITEM_SET,
                      std::make_unique<QfxPointItem>(10224, Point(1200, -340)).get());
    EXPECT_EQ(aBar.GetItemText(10224), rtl::OUString(u"1200 / -340"));
    // A disabled state comes with a null item, so the control must not read it; the old position
    // is replaced by empty text.
    aPos.StateChanged(10224, QFX_ITEM_DISABLED, nullptr);
    EXPECT_EQ(aBar.GetItemText(10224), rtl::OUString());

    ToolBox aBox(&maParent);
    aBox.InsertItem(10865, rtl::OUString(u"Red"));
    QvxGrafRedToolBoxControl aRed(10865, 10865, aBox);
    const QfxInt16Item aValue(10865, -12);
    aRed.StateChanged(10865, QFX_ITEM_SET, &aValue);
    ASSERT_NE(aRed.GetStateItem(), nullptr);
    // The cast relies on the item passed in above being a QfxInt16Item, and the assertion before
    // it rules out null. The value -12 checks that the sign survives.
    EXPECT_EQ(static_cast<const QfxInt16Item*>(aRed.GetStateItem())->GetValue(), -12);
    EXPECT_TRUE(aBox.IsItemEnabled(10865));
    aRed.StateChanged(10865, QFX_ITEM_DISABLED, nullptr);
    // Disabling must also drop the stored item, or the control would go on offering the old -12
    // for a slot that has no value.
    EXPECT_EQ(aRed.GetStateItem(), nullptr);
    EXPECT_FALSE(aBox.IsItemEnabled(10865));

    Menu aMenu;
    aMenu.InsertItem(27077, rtl::OUString(u"Snap"));
    QfxMenuControl aSnap(27077, aMenu);
    // Disabling comes first so that the next call has something to undo: the set state must enable
    // the entry again as well as tick it.
    aSnap.StateChanged(27077, QFX_ITEM_DISABLED, nullptr);
    EXPECT_FALSE(aMenu.IsItemEnabled(27077));
    const QfxBoolItem aOn(27077, true);
    aSnap.StateChanged(27077, QFX_ITEM_SET, &aOn);
    EXPECT_TRUE(aMenu.IsItemEnabled(27077));
    EXPECT_TRUE(aMenu.IsItemChecked(27077));
}

TEST_F(ModuleControlsTest, ChildWindowsAreKnownHiddenWithTheirFlags)
{
    // nFlags is compared for equality, so an extra flag fails as well as a lacking one. Only 10417
    // and 10361 expect a value other than 0.
    struct Child
    {
        sal_uInt16 nId;
        sal_uInt16 nFlags;
    } const aTable[] = {
        {27062, 0}, {27419, 0}, {10644, 0}, {10256, 0}, {10417, 16}, {5961, 0},
        {10350, 0}, {5960, 0},  {10371, 0}, {10361, 4}, {5678, 0},   {10243, 0},
        {27414, 0}, {27415, 0}, {27416, 0}, {6734, 0},
    };
    for (const Child& r : aTable)
    {
        SCOPED_TRACE(r.nId);
        const QfxChildWinFactory* pFact = QfxChildWindow::GetFactory(r.nId);
        // ASSERT is needed because pFact is dereferenced next; an unknown id therefore ends the
        // test, not just this round of the loop.
        ASSERT_NE(pFact, nullptr);
        EXPECT_FALSE(pFact->aInfo.bVisible);
        EXPECT_EQ(pFact->nFlags, r.nFlags);
    }
    for (sal_uInt16 nInterface : {203, 211})
    {
        const std::vector<sal_uInt16> aContexts = QfxChildWindowContext::GetContexts(nInterface);
        // The list is searched for 10366 and not compared as a whole, so other context windows may
        // be registered for the same interface.
        EXPECT_NE(std::find(aContexts.begin(), aContexts.end(), 10366), aContexts.end());
    }

    // A window the toolkit lacks is not made: the frame stays without it.
    qd::DrawDocShell aShell;
    // aShell is declared before pFrame, so the document shell is still there when pFrame goes out
    // of scope.
    auto pFrame = qdtest::makeShownFrame(aShell, Size(400, 300));
    // Knowing a window and having it are separate: 5961 has a registered factory, so the frame
    // knows it, yet the request to show it leaves no window behind.
    EXPECT_TRUE(pFrame->KnowsChildWindow(5961));
    pFrame->SetChildWindow(5961, true);
    EXPECT_EQ(pFrame->GetChildWindow(5961), nullptr);
    EXPECT_FALSE(pFrame->HasChildWindow(5961));
}

TEST_F(ModuleControlsTest, FactoriesBelongToTheirModule)
{
    StatusBar aBar(&maParent);
    const QfxModule* pQd = QdModule::Get();
    // type_index has no default constructor, so void serves as a start value that matches no
    // control class. The variable carries the result out of the inner block, where the control
    // dies.
    std::type_index aMade = typeid(void);
    {
        // Another module's own factory for the same slot serves that module only.
        QfxModule aOther(nullptr);
        // Slot 10000 now has two factories: QvxModifyControl for aOther and the zoom control for
        // the draw module. Asking once with each module shows that the owner decides, not the
        // order of registration.
        QvxModifyControl::RegisterControl(10000, &aOther);
        std::unique_ptr<QfxStatusBarControl> pOther(
            QfxStatusBarControl::CreateControl(10000, 10000, aBar, nullptr, &aOther));
        EXPECT_EQ(std::type_index(typeid(*pOther)), std::type_index(typeid(QvxModifyControl)));
        std::unique_ptr<QfxStatusBarControl> pOwn(
            QfxStatusBarControl::CreateControl(10000, 10000, aBar, nullptr, pQd));
        aMade = typeid(*pOwn);
    }
    EXPECT_EQ(aMade, std::type_index(typeid(QvxZoomStatusBarControl)));

    // The module's end takes its factories along; a new start brings them back once.
    qd::ExitDrawModule();
    // One slot or id is taken from each of the four kinds of registration, all of which other
    // tests here find while the module runs. The module argument is null because pQd must not be
    // used after the module has ended.
    EXPECT_EQ(QfxToolBoxControl::FindFactory(10865, nullptr), nullptr);
    EXPECT_EQ(QfxStatusBarControl::FindFactory(10224, nullptr), nullptr);
    EXPECT_EQ(QfxMenuControl::FindFactory(10007, nullptr), nullptr);
    EXPECT_EQ(QfxChildWindow::GetFactory(10644), nullptr);
    qd::InitDrawModule();
    ToolBox aBox(&maParent);
    // With a null module the lookup still finds the control, so the restarted module's factories
    // also serve callers that name no module. The restart also leaves TearDown a module to end.
    EXPECT_EQ(toolBoxControlOf(10865, aBox, nullptr),
              std::type_index(typeid(QvxGrafRedToolBoxControl)));
}

TEST_F(ModuleControlsTest, ModuleStatusBarHasItsSevenFields)
{
    ::Window aWin(nullptr);
    // Window and bar get a real size before the fields are filled in, because the widths are read
    // back from the laid-out rectangles.
    aWin.SetSizePixel(Size(1200, 30));
    StatusBar aBar(&aWin);
    aBar.SetSizePixel(Size(1200, 24));
    QdModule::Get()->FillModuleStatusBar(aBar);
    struct Field
    {
        sal_uInt16 nId;
        StatusBarItemBits nBits;
    } const aFields[] = {
        {5310, 0x49}, {10224, 0x88}, {10000, 0x0A}, {5584, 0x0A},
        {6643, 0x80}, {27086, 0x09}, {27087, 0x49},
    };
    // Fixed-width fields are as wide as their controls ask.
    EXPECT_EQ(aBar.GetItemRect(10000).GetWidth(), QvxZoomStatusBarControl::GetDefItemWidth(aBar));
    EXPECT_EQ(aBar.GetItemRect(5584).GetWidth(), QvxModifyControl::GetDefItemWidth(aBar));
    // The loop below takes positions 0 to 6 for granted, so a wrong count must stop the test here.
    ASSERT_EQ(aBar.GetItemCount(), 7);
    for (sal_uInt16 i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(aFields[i].nId);
        // The id is looked up by position, which fixes the order of the fields, while the bits are
        // looked up by id. The first field must therefore be 5310 and the last 27087.
        EXPECT_EQ(aBar.GetItemId(i), aFields[i].nId);
        EXPECT_EQ(aBar.GetItemBits(aFields[i].nId), aFields[i].nBits);
    }
    // The help id is the field's number written as decimal text.
    EXPECT_EQ(aBar.GetHelpId(6643), "6643");
}

TEST_F(ModuleControlsTest, TheEnabledApplicationsNameTheirDocumentServices)
{
    // Each document shell class has its own factory object; mixing them up would give both
    // applications the same service name.
    EXPECT_EQ(qd::DrawDocShell::Factory().GetDocumentServiceName(),
              rtl::OUString(u"com.tav.quor.presentation.PresentationDocument"));
    EXPECT_EQ(qd::GraphicDocShell::Factory().GetDocumentServiceName(),
              rtl::OUString(u"com.tav.quor.drawing.DrawingDocument"));
    // Every shell of the module that has a command interface is registered with the module.
    for (const QfxInterface* pInterface :
         {QdModule::GetStaticInterface(), qd::DrawDocShell::GetStaticInterface(),
          qd::GraphicDocShell::GetStaticInterface(), qd::DrawViewShell::GetStaticInterface(),
          qd::BezierObjectBar::GetStaticInterface(), qd::MediaObjectBar::GetStaticInterface(),
          qd::TableObjectBar::GetStaticInterface()})
    {
        const auto& rRegistered = QfxInterface::GetRegistered();
        // The search compares addresses, so GetStaticInterface must return the very object that
        // was registered; an equal copy would not be found.
        EXPECT_NE(std::find(rRegistered.begin(), rRegistered.end(), pInterface), rRegistered.end());
    }
}
} // namespace
