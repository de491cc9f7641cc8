// The options dialog's presentation and drawing sections: the set of current values, the set
// written back into the options and the current document, and the pages over the set.
#include <docshell/drawdocshell.hxx>
#include <docmodel/qdpage.hxx>
#include <module/qdmod.hxx>
#include <modulebase/optsitem.hxx>
#include <viewshell/optpoolitems.hxx>

#include <appframe/tabdlg.hxx>
#include <guikit/button.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/dlgutil.hxx>
#include <shapekit/outliner.hxx>

#include <gtest/gtest.h>

#include <memory>

using rtl::OUString;

namespace
{
// These ids address the items in the sets that the module builds and applies. They have to match
// the module's own ids, or Get() finds nothing under them.
constexpr sal_uInt16 WHICH_DEFTAB = 12014;
constexpr sal_uInt16 WHICH_SCALE_X = 28337;
constexpr sal_uInt16 WHICH_SCALE_Y = 28338;
constexpr sal_uInt16 WHICH_PAGE_WIDTH = 28339;
constexpr sal_uInt16 WHICH_PAGE_HEIGHT = 28340;

struct OptionsSetTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override
    {
        // The application state is reset before the module object is made, and TearDown() undoes
        // the two in the reverse order. Each test thus starts with freshly made options and cannot
        // see values set by the one before.
        Application::ImplResetForTest();
        qd::InitModuleObject();
    }
    void TearDown() override
    {
        // The tests make a local shell current, and that local is already destroyed when
        // TearDown() runs. The current shell is therefore cleared before the module object goes.
        QfxObjectShell::SetCurrent(nullptr);
        qd::ExitModuleObject();
        Application::ImplResetForTest();
    }
    static QdModule& Module() { return *QdModule::Get(); }
    // Looks an item up and checks its type in one step. A missing item or one of another class is
    // recorded as a failure with its id, and a default item is returned so the test can go on
    // without a null dereference. On success the reference points into rSet, so the set must
    // outlive its use.
    template <class Item> static const Item& Get(const QfxItemSet& rSet, sal_uInt16 nWhich)
    {
        const auto* pItem = dynamic_cast<const Item*>(rSet.GetItem(nWhich, false));
        EXPECT_NE(nullptr, pItem) << nWhich;
        static const Item aNone(nWhich);
        return pItem ? *pItem : aNone;
    }
};

TEST_F(OptionsSetTest, WithoutADocumentTheSetHoldsTheOptionsAndATenByTenSlide)
{
    // The options of the drawing kind are changed first, because the set for OPTIONS_DRAWING is
    // filled from them. The scale 2:5 comes back as two separate items, X = 2 and Y = 5.
    QdOptions* pOptions = Module().GetOptionsOfDocType(DOCUMENT_TYPE_DRAW);
    pOptions->SetDefTab(1500);
    pOptions->SetZoomScale(2, 5);
    pOptions->SetQuickEdit(false);
    const std::unique_ptr<QfxItemSet> pSet = Module().CreateItemSet(OPTIONS_DRAWING);
    ASSERT_NE(nullptr, pSet);
    EXPECT_EQ(1500, Get<QfxUInt16Item>(*pSet, WHICH_DEFTAB).GetValue());
    EXPECT_EQ(2, Get<QfxInt32Item>(*pSet, WHICH_SCALE_X).GetValue());
    EXPECT_EQ(5, Get<QfxInt32Item>(*pSet, WHICH_SCALE_Y).GetValue());
    EXPECT_EQ(10u, Get<QfxUInt32Item>(*pSet, WHICH_PAGE_WIDTH).GetValue());
    EXPECT_EQ(10u, Get<QfxUInt32Item>(*pSet, WHICH_PAGE_HEIGHT).GetValue());
    EXPECT_FALSE(Get<QdOptionsMiscItem>(*pSet, ATTR_OPTIONS_MISC).GetOptionsMisc().IsQuickEdit());
    // These items are only checked for being present; their values are left open.
    for (sal_uInt16 nWhich : {ATTR_OPTIONS_LAYOUT, ATTR_OPTIONS_CONTENTS, ATTR_OPTIONS_SNAP,
                              ATTR_OPTIONS_PRINT, ATTR_OPTIONS_GRID, QD_SID_ATTR_METRIC})
        EXPECT_NE(nullptr, pSet->GetItem(nWhich, false)) << nWhich;
}

TEST_F(OptionsSetTest, ConfirmedValuesReachTheOptionsAndTheDocumentOfTheirKind)
{
    qd::DrawDocShell aShell(nullptr, 0, false, DOCUMENT_TYPE_IMPRESS);
    ASSERT_TRUE(aShell.InitNew());
    QdDrawDocument& rDoc = *aShell.GetDoc();
    // The page is needed before the set is made: its width is compared below, and GetQdPage(0,
    // PK_STANDARD) needs a slide to return.
    rDoc.CreateFirstPages();
    QfxObjectShell::SetCurrent(&aShell);
    const std::unique_ptr<QfxItemSet> pSet = Module().CreateItemSet(OPTIONS_PRESENTATION);
    ASSERT_NE(nullptr, pSet);
    // The presentation's own slide, in the set of either section.
    const QdPage* pFirst = rDoc.GetQdPage(0, PK_STANDARD);
    EXPECT_EQ(sal_uInt32(pFirst->GetWdt()), Get<QfxUInt32Item>(*pSet, WHICH_PAGE_WIDTH).GetValue());
    // The temporary set lives until the end of the full expression, long enough for GetValue() to
    // copy the number out.
    EXPECT_EQ(
        sal_uInt32(pFirst->GetWdt()),
        Get<QfxUInt32Item>(*Module().CreateItemSet(OPTIONS_DRAWING), WHICH_PAGE_WIDTH).GetValue());

    // A separate set on the same pool holds just the changed items, as a dialog would hand them
    // over.
    QfxAllItemSet aChanged(*pSet->GetPool());
    aChanged.Put(QfxUInt16Item(WHICH_DEFTAB, 2000));
    aChanged.Put(QfxUInt16Item(QD_SID_ATTR_METRIC, FUNIT_INCH));
    // The item is copied from the current set and two flags are switched, so the remaining flags
    // go back with the values they had.
    QdOptionsMiscItem aMisc(Get<QdOptionsMiscItem>(*pSet, ATTR_OPTIONS_MISC));
    aMisc.GetOptionsMisc().SetSummationOfParagraphs(false);
    aMisc.GetOptionsMisc().SetQuickEdit(false);
    aChanged.Put(aMisc);
    // A scale needs both terms: X alone changes nothing.
    aChanged.Put(QfxInt32Item(WHICH_SCALE_X, 3));
    // Both bits are set beforehand so the apply step has something to clear. Switching summation
    // off must remove EE_CNTRL_ULSPACESUMMATION and keep the unrelated bit 0x1, which is why the
    // masked word is expected to be 0x1 below.
    rDoc.GetDrawOutliner().SetControlWord(rDoc.GetDrawOutliner().GetControlWord() |
                                          EE_CNTRL_ULSPACESUMMATION | 0x1);
    Module().ApplyItemSet(OPTIONS_PRESENTATION, aChanged);

    QdOptions* pOptions = Module().GetOptionsOfDocType(DOCUMENT_TYPE_IMPRESS);
    EXPECT_EQ(2000, pOptions->GetDefTab());
    EXPECT_EQ(FUNIT_INCH, pOptions->GetMetric());
    EXPECT_FALSE(pOptions->IsQuickEdit());
    EXPECT_EQ(2000, rDoc.GetDefaultTabulator());
    EXPECT_EQ(FUNIT_INCH, rDoc.GetUIUnit());
    EXPECT_FALSE(rDoc.IsSummationOfParagraphs());
    EXPECT_EQ(0x1u, rDoc.GetDrawOutliner().GetControlWord() & (EE_CNTRL_ULSPACESUMMATION | 0x1));
    // Only X = 3 has been put so far, so the document keeps its scale of 1/1.
    EXPECT_EQ(Fraction(1, 1), rDoc.GetUIScale());

    // aChanged still holds X = 3 from before; adding Y = 4 completes the pair and gives 3/4.
    aChanged.Put(QfxInt32Item(WHICH_SCALE_Y, 4));
    Module().ApplyItemSet(OPTIONS_PRESENTATION, aChanged);
    EXPECT_EQ(Fraction(3, 4), rDoc.GetUIScale());
}

TEST_F(OptionsSetTest, TheDrawingSectionLeavesAPresentationAlone)
{
    qd::DrawDocShell aShell(nullptr, 0, false, DOCUMENT_TYPE_IMPRESS);
    ASSERT_TRUE(aShell.InitNew());
    QfxObjectShell::SetCurrent(&aShell);
    // The tabulator is read before the change, since the presentation must still have this value
    // afterwards.
    const sal_uInt16 nTab = aShell.GetDoc()->GetDefaultTabulator();
    QfxAllItemSet aChanged(*Module().CreateItemSet(OPTIONS_DRAWING)->GetPool());
    // The sum is an int, hence the cast back to the item's type. Adding 700 makes the new value
    // differ from the document's own, so a wrongly applied change would show.
    aChanged.Put(QfxUInt16Item(WHICH_DEFTAB, sal_uInt16(nTab + 700)));
    Module().ApplyItemSet(OPTIONS_DRAWING, aChanged);
    EXPECT_EQ(nTab + 700, Module().GetOptionsOfDocType(DOCUMENT_TYPE_DRAW)->GetDefTab());
    EXPECT_EQ(nTab, aShell.GetDoc()->GetDefaultTabulator());
}

// The check boxes of a page, in their order.
std::vector<CheckBox*> checkBoxes(const ::Window& rPage)
{
    // Only direct children are looked at, and other controls are skipped by the cast. The page
    // keeps ownership, so the pointers are valid only while it lives.
    std::vector<CheckBox*> aBoxes;
    for (sal_uInt16 i = 0; i < rPage.GetChildCount(); ++i)
        if (auto* p = dynamic_cast<CheckBox*>(rPage.GetChild(i)))
            aBoxes.push_back(p);
    return aBoxes;
}

TEST_F(OptionsSetTest, APageWritesOnlyWhatThePersonChanged)
{
    const std::unique_ptr<QfxItemSet> pSet = Module().CreateItemSet(OPTIONS_PRESENTATION);
    // The starting state is read rather than assumed, because the expectations below are relative
    // to it.
    const bool bWizard =
        Get<QdOptionsMiscItem>(*pSet, ATTR_OPTIONS_MISC).GetOptionsMisc().IsStartWithTemplate();
    // The parent is declared before the pages, so it outlives each of them.
    WorkWindow aParent;
    const struct
    {
        const char* pWhat;
        sal_uInt16 nPage;
        bool bWizardShown;
    } aCases[] = {{"the presentation's page", OPTIONS_PAGE_GENERAL, true},
                  {"the drawing's page", OPTIONS_PAGE_GENERAL_DRAW, false}};
    for (const auto& rCase : aCases)
    {
        SCOPED_TRACE(rCase.pWhat);
        std::unique_ptr<QfxTabPage> pPage(Module().CreateOptionsPage(rCase.nPage, &aParent, *pSet));
        ASSERT_NE(nullptr, pPage);
        // Reset() loads the controls from the set and gives FillItemSet() its point of comparison.
        // With nothing clicked, FillItemSet() returns false and puts no item.
        pPage->Reset(*pSet);
        QfxAllItemSet aOut(*pSet->GetPool());
        EXPECT_FALSE(pPage->FillItemSet(aOut));
        EXPECT_EQ(0, aOut.Count());
        const std::vector<CheckBox*> aBoxes = checkBoxes(*pPage);
        ASSERT_FALSE(aBoxes.empty());
        // Both pages have the wizard box as their first check box, but the drawing's page hides
        // it. Its state is loaded either way.
        EXPECT_EQ(rCase.bWizardShown, aBoxes[0]->IsVisible());
        EXPECT_EQ(bWizard, aBoxes[0]->IsChecked());
        // Start with the wizard, then quick editing.
        aBoxes[0]->Click();
        aBoxes[1]->Click();
        ASSERT_TRUE(pPage->FillItemSet(aOut));
        const QdOptionsMisc& rMisc =
            Get<QdOptionsMiscItem>(aOut, ATTR_OPTIONS_MISC).GetOptionsMisc();
        // If the wizard flag starts as true, the presentation's page writes false after the click,
        // while the drawing's page still writes true: a click on the hidden box must not change
        // the option.
        EXPECT_EQ(rCase.bWizardShown ? !bWizard : bWizard, rMisc.IsStartWithTemplate());
        EXPECT_NE(Get<QdOptionsMiscItem>(*pSet, ATTR_OPTIONS_MISC).GetOptionsMisc().IsQuickEdit(),
                  rMisc.IsQuickEdit());
        // The snap item belongs to another page, so this one must not write it.
        EXPECT_EQ(nullptr, aOut.GetItem(ATTR_OPTIONS_SNAP, false));
    }
    for (sal_uInt16 nPage :
         {OPTIONS_PAGE_GRID, OPTIONS_PAGE_VIEW, OPTIONS_PAGE_VIEW_DRAW, OPTIONS_PAGE_PRINT,
          OPTIONS_PAGE_PRINT_DRAW, OPTIONS_PAGE_SNAP, OPTIONS_PAGE_SNAP_DRAW})
        EXPECT_NE(nullptr,
                  std::unique_ptr<QfxTabPage>(Module().CreateOptionsPage(nPage, &aParent, *pSet)))
            << nPage;
    // An id that belongs to no page gives null instead of a page.
    EXPECT_EQ(nullptr, Module().CreateOptionsPage(1, &aParent, *pSet));
}
} // namespace
