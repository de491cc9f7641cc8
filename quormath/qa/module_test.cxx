// The formula module: its options, its status bar and its controls, and the colours of the
// formula views.
#include <docsh.hxx>
#include <editwin.hxx>
#include <qmconfig.hxx>
#include <qmmod.hxx>
#include <view.hxx>

#include "mathconfigfixture.hxx"

#include <appframe/bindings.hxx>
#include <appframe/ctrlitem.hxx>
#include <appframe/docfac.hxx>
#include <appframe/interface.hxx>
#include <appframe/msg.hxx>
#include <appframe/stbctrl.hxx>
#include <appframe/tabdlg.hxx>
#include <appframe/viewfrm.hxx>
#include <appframe/xmlsecctrl.hxx>
#include <guikit/status.hxx>
#include <guikit/svapp.hxx>
#include <guikit/winrender.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <office/resource.hxx>
#include <shapekit/stbctrls.hxx>
#include <shapekit/zoomitem.hxx>
#include <uitools/colorcfg.hxx>

#include <appframe/docfac.hxx>
#include <appframe/viewfac.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace
{
// All tests of the suite share one module and one configuration directory, so a test that changes
// an option or a colour has to put it back for the tests after it.
class FormulaModuleTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        mpConfigDir = MakeMathConfigDirectory();
        maConfigDir = mpConfigDir->path();
        // The configuration provider and the resource directory are set before the suite's first
        // call of Start(), so the module finds the temporary settings and the test resources from
        // the beginning.
        utl::ConfigManager::SetConfigurationProvider(
            office::createConfigurationProvider(rtl::OUString::fromUtf8(maConfigDir.string())));
        office::setResourceDirectory(rtl::OUString::fromUtf8(QUORMATH_RESOURCE_DIR));
        QmModule::Start();
    }
    static void TearDownTestSuite() { mpConfigDir.reset(); }

    // A formula document with its view and command window in a frame of its own.
    struct OpenView
    {
        // The document and the frame are owned by smart pointers, but the view is a plain pointer
        // that the destructor deletes. The explicit destructor exists for the order: the view has
        // to go while its frame still lives.
        std::unique_ptr<QmDocShell> pDoc;
        std::unique_ptr<QfxViewFrame> pFrame;
        QmViewShell* pView = nullptr;

        OpenView()
        {
            QmModule& rMod = QmModule::Start();
            pDoc = std::make_unique<QmDocShell>(rMod.SymbolSets(), QmDocShell::CreateMode::Standard,
                                                rMod.Configuration().StandardFormat());
            // The document is initialised before a frame is built on it, the view is created
            // inside that frame, and the command window is opened last, once there is a view for
            // it.
            pDoc->InitNew();
            pFrame = std::make_unique<QfxViewFrame>(pDoc.get());
            pFrame->GetWindow().SetSizePixel(Size(400, 300));
            pView = CreateFormulaView(pFrame.get());
            pFrame->SetChildWindow(QM_SID_CMDBOXWINDOW, true);
        }
        ~OpenView()
        {
            // Takes everything down in the reverse order of the constructor: command window, view,
            // frame, document. The frame was given a bare pointer to the document and so must not
            // outlive it.
            pFrame->SetChildWindow(QM_SID_CMDBOXWINDOW, false);
            delete pView;
            pFrame.reset();
            pDoc.reset();
        }
    };

    // Owns the directory for the length of the suite; maConfigDir is only a copy of its path and
    // does not keep the directory alive.
    static inline std::unique_ptr<quortest::TempDir> mpConfigDir;
    static fs::path maConfigDir;
};
fs::path FormulaModuleTest::maConfigDir;
} // namespace

TEST_F(FormulaModuleTest, TheViewFactoryIsRegisteredOnceWithTheDocumentFactory)
{
    // SetUpTestSuite() has already started the module, so these are repeated starts; a count of 1
    // afterwards shows that they do not register the view factory again.
    QmModule::Start();
    QmModule::Start();
    QfxObjectFactory& rDocuments = FormulaDocumentFactory();
    ASSERT_EQ(rDocuments.GetViewFactoryCount(), 1);
    // Ordinals count from 1, so with a single factory registered this is the first and the last
    // one.
    QfxViewFactory* pViews = rDocuments.GetViewFactoryByOrdinal(1);
    ASSERT_NE(pViews, nullptr);
    EXPECT_EQ(pViews, QmViewShell::Factory());
    EXPECT_EQ(pViews->GetDescrResId(), 20502);
    // The factory makes a formula view in a frame of a formula document.
    QmModule& rMod = QmModule::Start();
    QmDocShell aDoc(rMod.SymbolSets(), QmDocShell::CreateMode::Standard,
                    rMod.Configuration().StandardFormat());
    aDoc.InitNew();
    {
        // The view is declared after the frame and is therefore destroyed before it, and the block
        // ends both while aDoc still exists.
        QfxViewFrame aFrame(&aDoc);
        std::unique_ptr<QfxViewShell> pView(pViews->CreateInstance(&aFrame, nullptr));
        ASSERT_NE(pView, nullptr);
        EXPECT_TRUE(pView->IsA(QmViewShell::StaticType()));
    }
}

TEST_F(FormulaModuleTest, OptionsSetAndPageByIdentifier)
{
    QmModule& rMod = QmModule::Start();
    // An id other than that of the formula options gives no set at all, rather than an empty one.
    EXPECT_EQ(rMod.CreateItemSet(10437), nullptr);
    std::unique_ptr<QfxItemSet> pSet = rMod.CreateItemSet(QM_OPTIONS_SET_ID);
    ASSERT_NE(pSet, nullptr);
    const sal_uInt16 aIds[] = {QM_ITEM_PRINTSIZE, QM_ITEM_PRINTZOOM,  QM_ITEM_PRINTTITLE,
                               QM_ITEM_PRINTTEXT, QM_ITEM_PRINTFRAME, QM_ITEM_NOSPACESRIGHT};
    for (sal_uInt16 nId : aIds)
        EXPECT_EQ(pSet->GetItemState(nId, false), QFX_ITEM_SET) << nId;
    // Automatic redraw is not part of the module's set, which holds the six items listed above.
    EXPECT_NE(pSet->GetItemState(QM_ITEM_AUTOREDRAW, false), QFX_ITEM_SET);

    // The set goes back to the configuration only under its own id.
    const bool bTitle = rMod.Configuration().GetPrintTitle();
    // The opposite of the current value is used, so the test sees a real change whatever the
    // configuration starts with. Under the foreign id 10437 that change must be ignored.
    pSet->Put(QfxBoolItem(QM_ITEM_PRINTTITLE, !bTitle));
    rMod.ApplyItemSet(10437, *pSet);
    EXPECT_EQ(rMod.Configuration().GetPrintTitle(), bTitle);
    rMod.ApplyItemSet(QM_OPTIONS_SET_ID, *pSet);
    EXPECT_EQ(rMod.Configuration().GetPrintTitle(), !bTitle);
    // The configuration belongs to the shared module, so the old value is restored for the other
    // tests.
    rMod.Configuration().SetPrintTitle(bTitle);

    Window aParent(nullptr);
    EXPECT_EQ(rMod.MakeOptionsPage(10449, &aParent, *pSet), nullptr);
    std::unique_ptr<QfxTabPage> pPage(rMod.MakeOptionsPage(QM_OPTIONS_PAGE_ID, &aParent, *pSet));
    ASSERT_NE(pPage, nullptr);
    // The page is a child of aParent and goes first, before the application state is reset.
    pPage.reset();
    Application::ImplResetForTest();
}

TEST_F(FormulaModuleTest, StatusBarFieldsAndTheirControls)
{
    QmModule& rMod = QmModule::Start();
    Window aWin(nullptr);
    aWin.SetSizePixel(Size(700, 30));
    StatusBar aBar(&aWin);
    aBar.SetSizePixel(Size(700, 24));
    rMod.BuildStatusBar(aBar);

    // The expected widths are measured on the same bar with the same sample texts, such as " 100%
    // ", so the table does not depend on the font; only the text field has a fixed width, 300
    // pixels.
    struct Field
    {
        sal_uInt16 nId;
        long nWidth;
        StatusBarItemBits nBits;
    } const aFields[] = {
        {QM_SID_TEXTSTATUS, 300, 9},
        {QM_SID_ATTR_ZOOM, aBar.GetTextWidth(rtl::OUString(u" 100% ")), 10},
        {QM_SID_MODIFYSTATUS, aBar.GetTextWidth(rtl::OUString(u" * ")), 10},
        {QM_SID_SIGNATURE, XmlSecStatusBarControl::GetDefItemWidth(aBar), 128},
    };
    // Has to be an ASSERT, since the loop below asks for the items at positions 0 to 3. The loop
    // also fixes their order from left to right.
    ASSERT_EQ(aBar.GetItemCount(), 4);
    for (sal_uInt16 i = 0; i < 4; ++i)
    {
        const Field& f = aFields[i];
        SCOPED_TRACE(f.nId);
        EXPECT_EQ(aBar.GetItemId(i), f.nId);
        EXPECT_EQ(aBar.GetItemBits(f.nId), f.nBits);
        EXPECT_EQ(aBar.GetItemRect(f.nId).GetWidth(), f.nWidth);
    }
    EXPECT_EQ(aBar.GetHelpId(QM_SID_SIGNATURE), "6643");
    // Each field starts 5 pixels after the one before.
    EXPECT_EQ(
        aBar.GetItemRect(QM_SID_ATTR_ZOOM).Left() - aBar.GetItemRect(QM_SID_TEXTSTATUS).Right(),
        aBar.GetItemRect(QM_SID_MODIFYSTATUS).Left() - aBar.GetItemRect(QM_SID_ATTR_ZOOM).Right());

    // The module's start registered the controls of its slots.
    std::unique_ptr<QfxStatusBarControl> pZoom(
        QfxStatusBarControl::CreateControl(QM_SID_ATTR_ZOOM, QM_SID_ATTR_ZOOM, aBar));
    std::unique_ptr<QfxStatusBarControl> pText(
        QfxStatusBarControl::CreateControl(QM_SID_TEXTSTATUS, QM_SID_TEXTSTATUS, aBar));
    std::unique_ptr<QfxStatusBarControl> pSign(
        QfxStatusBarControl::CreateControl(QM_SID_SIGNATURE, QM_SID_SIGNATURE, aBar));
    // CreateControl() returns the base class, so the cast shows which control class was registered
    // for the slot. The later calls go through these pointers and need them to be non-null.
    ASSERT_NE(dynamic_cast<QvxZoomStatusBarControl*>(pZoom.get()), nullptr);
    ASSERT_NE(dynamic_cast<QvxModifyControl*>(pText.get()), nullptr);
    ASSERT_NE(dynamic_cast<XmlSecStatusBarControl*>(pSign.get()), nullptr);
    // The slot decides the class of the control; the second argument is the id in the bar, and 1
    // serves for both slots here.
    for (sal_uInt16 nSlot : {QM_SID_UNDO, QM_SID_REDO})
    {
        std::unique_ptr<QfxStatusBarControl> p(QfxStatusBarControl::CreateControl(nSlot, 1, aBar));
        EXPECT_NE(dynamic_cast<QvxUndoRedoControl*>(p.get()), nullptr) << nSlot;
    }

    const QvxZoomItem aZoom(QVX_ZOOM_PERCENT, 150);
    pZoom->StateChanged(QM_SID_ATTR_ZOOM, QFX_ITEM_SET, &aZoom);
    EXPECT_EQ(aBar.GetItemText(QM_SID_ATTR_ZOOM), u"150%");
    // A disabled slot arrives without an item and must clear the field, so the earlier "150%" may
    // not stay on show.
    pZoom->StateChanged(QM_SID_ATTR_ZOOM, QFX_ITEM_DISABLED, nullptr);
    EXPECT_EQ(aBar.GetItemText(QM_SID_ATTR_ZOOM), u"");
    const QfxStringItem aStatus(QM_SID_TEXTSTATUS, rtl::OUString(u"Ready"));
    pText->StateChanged(QM_SID_TEXTSTATUS, QFX_ITEM_SET, &aStatus);
    EXPECT_EQ(aBar.GetItemText(QM_SID_TEXTSTATUS), u"Ready");
    // The same control takes two kinds of item: a string is shown as it is, while a true boolean
    // is shown as "*". The flag replaces the text "Ready" set before it.
    const QfxBoolItem aModified(QM_SID_TEXTSTATUS, true);
    pText->StateChanged(QM_SID_TEXTSTATUS, QFX_ITEM_SET, &aModified);
    EXPECT_EQ(aBar.GetItemText(QM_SID_TEXTSTATUS), u"*");
    const QfxUInt16Item aSigned(QM_SID_SIGNATURE, 1);
    pSign->StateChanged(QM_SID_SIGNATURE, QFX_ITEM_SET, &aSigned);
    // The static cast relies on the dynamic cast of pSign asserted above.
    EXPECT_EQ(static_cast<XmlSecStatusBarControl&>(*pSign).GetSignatureState(), 1);

    // Sets the zoom text once more, because the disabled state above emptied the field and the
    // picture is meant to show it.
    pZoom->StateChanged(QM_SID_ATTR_ZOOM, QFX_ITEM_SET, &aZoom);
    // The environment variable lets a caller keep the picture at a place of his choice; otherwise
    // it goes to the suite's temporary directory.
    const fs::path aPng = getenv("QM_STATUSBAR_PNG") ? fs::path(getenv("QM_STATUSBAR_PNG"))
                                                     : maConfigDir / "statusbar.png";
    aWin.Show();
    aBar.Show();
    EXPECT_TRUE(RenderWindowToPNG(aBar, rtl::OUString::fromUtf8(aPng.string())));
    EXPECT_GT(fs::file_size(aPng), 0u);
    // The controls were created for aBar, so they are released while the bar exists and before the
    // application state is reset.
    pZoom.reset();
    pText.reset();
    pSign.reset();
    Application::ImplResetForTest();
}

TEST_F(FormulaModuleTest, ColourChangeRecoloursEveryFormulaView)
{
    QmModule& rMod = QmModule::Start();
    {
        OpenView aFirst, aSecond;
        // The edit window is dereferenced in the loops below, so both views need one; OpenView
        // opens the command window for that.
        ASSERT_NE(aFirst.pView->GetEditWindow(), nullptr);
        ASSERT_NE(aSecond.pView->GetEditWindow(), nullptr);
        rMod.ColourConfiguration();

        // The colours are set on the configuration alone and nothing is called on the views, so
        // what the loop reads must have come through the change itself. Two views show that the
        // change does not stop at the first.
        qvtools::ColorConfig::SetColorValue(qvtools::DOCCOLOR, {true, COL_BLACK});
        qvtools::ColorConfig::SetColorValue(qvtools::FONTCOLOR, {true, COL_YELLOW});
        for (OpenView* p : {&aFirst, &aSecond})
        {
            EXPECT_EQ(p->pView->GetGraphicWindow().GetBackground().GetColor().GetColor(),
                      COL_BLACK);
            EXPECT_EQ(p->pView->GetEditWindow()->GetTextColor().GetColor(), COL_YELLOW);
        }
        // An empty value removes the setting, and the views must return to the default black text
        // on white. It also leaves the colours as other tests expect them.
        qvtools::ColorConfig::SetColorValue(qvtools::DOCCOLOR, {});
        qvtools::ColorConfig::SetColorValue(qvtools::FONTCOLOR, {});
        for (OpenView* p : {&aFirst, &aSecond})
        {
            EXPECT_EQ(p->pView->GetGraphicWindow().GetBackground().GetColor().GetColor(),
                      COL_WHITE);
            EXPECT_EQ(p->pView->GetEditWindow()->GetTextColor().GetColor(), COL_BLACK);
        }
    }
    // Without formula views a change has nothing to recolour.
    qvtools::ColorConfig::SetColorValue(qvtools::DOCCOLOR, {true, COL_BLACK});
    qvtools::ColorConfig::SetColorValue(qvtools::DOCCOLOR, {});
    Application::ImplResetForTest();
}

TEST_F(FormulaModuleTest, InterfaceAndTheShellsRegisteredInOrder)
{
    const QfxInterface* pInterface = QmModule::GetStaticInterface();
    EXPECT_EQ(pInterface->GetInterfaceId(), 340);
    EXPECT_STREQ(pInterface->GetClassName(), "QmModule");
    EXPECT_EQ(pInterface->GetNameResId(), 260u);
    EXPECT_EQ(pInterface->GetStatusBarResId(), 20816u);
    const QfxSlot* pSlot = pInterface->GetSlot(rtl::OUString(u".orv:LoadEvents"));
    ASSERT_NE(pSlot, nullptr);
    EXPECT_EQ(pSlot->GetSlotId(), QM_SID_LOADEVENTS);
    EXPECT_EQ(pSlot->GetGroupId(), 32706);
    EXPECT_EQ(pSlot->GetMode(), 0x304421u);
    EXPECT_EQ(pSlot->GetExecFnc(), nullptr);
    ASSERT_EQ(pSlot->nArgDefCount, 1);
    EXPECT_STREQ(pSlot->pFirstArgDef->pName, "FileName");

    // The pool and the set cover just this one id, so GetState() is asked about the load events
    // slot and nothing else.
    QfxItemPool aPool(rtl::OUString(u"test"), QM_SID_LOADEVENTS, QM_SID_LOADEVENTS, nullptr);
    QfxItemSet aSet(aPool, {QM_SID_LOADEVENTS, QM_SID_LOADEVENTS});
    QmModule::Start().GetState(aSet);
    EXPECT_EQ(aSet.GetItemState(QM_SID_LOADEVENTS), QFX_ITEM_DISABLED);

    const QfxObjectFactory& rFactory = FormulaDocumentFactory();
    EXPECT_EQ(rFactory.GetShortName(), u"qmath");
    EXPECT_EQ(rFactory.GetFlags(), 1u);
    EXPECT_EQ(rFactory.GetClassId().GetHexName(), u"078B7ABA-54FC-457F-8551-6147E776A997");
    EXPECT_EQ(rFactory.GetDocumentServiceName(), u"com.tav.quor.formula.FormulaProperties");

    // The module's interface first, then the document's, then the view's.
    const auto& rAll = QfxInterface::GetRegistered();
    // Gives the position in the list, or the size of the list if the interface is not registered.
    // With the final comparison against the size, the chain of less-than checks proves both that
    // all three are present and that they come in this order.
    auto posOf = [&](const QfxInterface* p)
    { return std::find(rAll.begin(), rAll.end(), p) - rAll.begin(); };
    ASSERT_LT(posOf(pInterface), std::ptrdiff_t(rAll.size()));
    EXPECT_LT(posOf(pInterface), posOf(QmDocShell::GetStaticInterface()));
    EXPECT_LT(posOf(QmDocShell::GetStaticInterface()), posOf(QmViewShell::GetStaticInterface()));
    EXPECT_LT(posOf(QmViewShell::GetStaticInterface()), std::ptrdiff_t(rAll.size()));
}

namespace
{
// Counts the state updates of one slot.
struct SlotWatch : QfxControllerItem
{
    // Counts calls only and ignores the state and the item, so tests compare it with a value read
    // earlier.
    int nUpdates = 0;
    SlotWatch(sal_uInt16 nId, QfxBindings& rBindings) : QfxControllerItem(nId, rBindings) {}
    void StateChanged(sal_uInt16, QfxItemState, const QfxPoolItem*) override { ++nUpdates; }
};
} // namespace

TEST_F(FormulaModuleTest, TextAndFormatChangesReachTheActiveView)
{
    OpenView aView;
    // The frame is made the current one by hand, since the changes below are expected to reach the
    // active view.
    QfxViewFrame::SetCurrent(aView.pFrame.get());
    QfxBindings& rBindings = aView.pFrame->GetBindings();
    // Both watchers are declared after aView, so they are destroyed before the frame whose
    // bindings they were given.
    SlotWatch aText(QM_SID_TEXT, rBindings), aGraphic(QM_SID_GRAPHIC, rBindings);
    rBindings.Update(QM_SID_TEXT);
    rBindings.Update(QM_SID_GRAPHIC);
    rBindings.Update(); // nothing dirty is left
    // Without the modified notice only the document's own invalidation reaches the view.
    aView.pDoc->EnableSetModified(false);
    // The counts start here, after the first updates are through, so only calls caused by the
    // changes below can raise them.
    const int nText = aText.nUpdates, nGraphic = aGraphic.nUpdates;

    aView.pDoc->SetFormulaText(u"a over b");
    rBindings.Update(); // what is dirty only
    EXPECT_GT(aText.nUpdates, nText);

    QmFormat aFormat = aView.pDoc->GetFormulaFormat();
    // Adding 100 to the present distance makes sure that the format really differs from the one in
    // use.
    aFormat.SetDistance(DIS_LEFTSPACE, aFormat.GetDistance(DIS_LEFTSPACE) + 100);
    aView.pDoc->ApplyFormat(aFormat);
    rBindings.Update();
    EXPECT_GT(aGraphic.nUpdates, nGraphic);
    aView.pDoc->EnableSetModified(true);
    // The current frame is cleared before aView is destroyed at the end of the test, so no pointer
    // to a dead frame is left.
    QfxViewFrame::SetCurrent(nullptr);
}
