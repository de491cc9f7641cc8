// The module configuration object's option items and the print options page.
#include "mathconfigfixture.hxx"

#include <fmtdialogs.hxx>
#include <qmconfig.hxx>

#include <guikit/button.hxx>
#include <guikit/field.hxx>
#include <itemstore/hint.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <office/resource.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Records the ids of simple hints in the order they arrive; a hint of another class is passed
// over, so an empty list means no simple hint was sent.
class HintSpy : public QfxListener
{
public:
    void Notify(QfxBroadcaster&, const QfxHint& rHint) override
    {
        if (auto* p = dynamic_cast<const QfxSimpleHint*>(&rHint))
            maIds.push_back(p->GetId());
    }
    std::vector<sal_uInt32> maIds;
};

class OptionItemsTest : public MathConfigTest
{
protected:
    void SetUp() override
    {
        // The base class prepares the configuration first; the resource directory is added for the
        // test that builds the options page.
        MathConfigTest::SetUp();
        office::setResourceDirectory(rtl::OUString::fromUtf8(QUORMATH_RESOURCE_DIR));
    }

public:
    // Tells whether the user's settings file has come into being. It is public because the local
    // WriteSpy below calls it through a pointer from outside the class.
    bool Written() const { return fs::exists(maDir / "user" / "Office.Math.qcu"); }

protected:
    // The pool's range runs from the print title to the ignore-spaces item and holds the seven
    // option ids that FillOptionItems() fills.
    QfxItemPool maPool{rtl::OUString(u"options"), QM_ITEM_PRINTTITLE, QM_ITEM_NOSPACESRIGHT,
                       nullptr};
};
} // namespace

TEST_F(OptionItemsTest, UnchangedIgnoreSpacesSendsNoHintAndWritesNothing)
{
    QmConfig aConfig;
    HintSpy aSpy;
    aSpy.StartListening(aConfig);
    QfxItemSet aSet(maPool, QM_ITEM_PRINTTITLE, QM_ITEM_NOSPACESRIGHT);
    // The item is present but carries the value already in force, so it is the comparison of
    // values that must keep the hint and the write away.
    aSet.Put(QfxBoolItem(QM_ITEM_NOSPACESRIGHT, aConfig.GetIgnoreSpacesRight()));
    aConfig.ApplyOptionItems(aSet);
    EXPECT_TRUE(aSpy.maIds.empty());
    EXPECT_FALSE(Written());
}

TEST_F(OptionItemsTest, ChangedIgnoreSpacesSendsOneFormatHintThenWrites)
{
    QmConfig aConfig;
    const bool bOld = aConfig.GetIgnoreSpacesRight();
    struct WriteSpy : HintSpy
    {
        const OptionItemsTest* pTest = nullptr;
        // Starts as true so that the check below also fails if no hint arrives and Notify() never
        // sets it.
        bool bWrittenAtHint = true;
        void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override
        {
            // The file is looked at while the hint is being delivered, which is the only moment
            // that shows the hint coming before the write.
            bWrittenAtHint = pTest->Written();
            HintSpy::Notify(rBC, rHint);
        }
    } aSpy;
    aSpy.pTest = this;
    aSpy.StartListening(aConfig);
    QfxItemSet aSet(maPool, QM_ITEM_PRINTTITLE, QM_ITEM_NOSPACESRIGHT);
    aSet.Put(QfxBoolItem(QM_ITEM_NOSPACESRIGHT, !bOld));
    aConfig.ApplyOptionItems(aSet);
    EXPECT_EQ(std::vector<sal_uInt32>{QM_HINT_FORMATCHANGED}, aSpy.maIds);
    EXPECT_FALSE(aSpy.bWrittenAtHint);
    EXPECT_TRUE(Written());
    // The value is read through a fresh configuration object after reopening, so it must come from
    // what was stored and not from aConfig.
    Reopen();
    EXPECT_EQ(!bOld, QmConfig().GetIgnoreSpacesRight());
}

TEST_F(OptionItemsTest, FilledItemsAppliedBackChangeNothing)
{
    {
        QmConfig aConfig;
        QfxItemSet aSet(maPool, QM_ITEM_PRINTTITLE, QM_ITEM_NOSPACESRIGHT);
        aConfig.FillOptionItems(aSet);
        EXPECT_EQ(7, aSet.Count());
        EXPECT_EQ(100, aSet.GetItem<QfxUInt16Item>(QM_ITEM_PRINTZOOM)->GetValue());
        EXPECT_TRUE(aSet.GetItem<QfxBoolItem>(QM_ITEM_AUTOREDRAW)->GetValue());
        aConfig.ApplyOptionItems(aSet);
    }
    // Checked after the block has destroyed aConfig, so a write made as late as its destructor
    // would be seen too.
    EXPECT_FALSE(Written());
}

TEST_F(OptionItemsTest, AppliedPrintSettingsAreStored)
{
    {
        QmConfig aConfig;
        QfxItemSet aSet(maPool, QM_ITEM_PRINTTITLE, QM_ITEM_NOSPACESRIGHT);
        aSet.Put(QfxUInt16Item(QM_ITEM_PRINTSIZE, PRINT_SIZE_ZOOMED));
        aSet.Put(QfxUInt16Item(QM_ITEM_PRINTZOOM, 150));
        aSet.Put(QfxBoolItem(QM_ITEM_PRINTFRAME, false));
        aSet.Put(QfxBoolItem(QM_ITEM_AUTOREDRAW, false));
        aConfig.ApplyOptionItems(aSet);
    }
    // The first configuration object is gone by now, so its settings can reach the second one only
    // through the stored data.
    Reopen();
    QmConfig aConfig;
    EXPECT_EQ(PRINT_SIZE_ZOOMED, aConfig.GetPrintSize());
    EXPECT_EQ(150, aConfig.GetPrintZoomFactor());
    EXPECT_FALSE(aConfig.GetPrintFrame());
    EXPECT_FALSE(aConfig.GetAutoRedraw());
    // The title was not in the applied set, so it must keep its value of true: a missing item
    // leaves its setting alone.
    EXPECT_TRUE(aConfig.GetPrintTitle());
}

TEST_F(OptionItemsTest, RecentFontListsStartEmptyWithRoomForFive)
{
    QmConfig aConfig;
    for (sal_uInt16 i = 0; i < QM_RECENT_FONT_SLOTS; ++i)
    {
        EXPECT_EQ(0, aConfig.RecentFontList(i).Count());
        EXPECT_EQ(5, aConfig.RecentFontList(i).GetMaxItems());
    }
}

TEST_F(OptionItemsTest, PrintPageShowsAndFillsTheSettings)
{
    QfxItemSet aSet(maPool, QM_ITEM_PRINTTITLE, QM_ITEM_NOSPACESRIGHT);
    aSet.Put(QfxUInt16Item(QM_ITEM_PRINTSIZE, PRINT_SIZE_ZOOMED));
    aSet.Put(QfxUInt16Item(QM_ITEM_PRINTZOOM, 80));
    aSet.Put(QfxBoolItem(QM_ITEM_PRINTTITLE, true));
    aSet.Put(QfxBoolItem(QM_ITEM_PRINTTEXT, false));
    aSet.Put(QfxBoolItem(QM_ITEM_PRINTFRAME, true));
    aSet.Put(QfxBoolItem(QM_ITEM_NOSPACESRIGHT, false));

    Window aParent(nullptr);
    std::unique_ptr<QfxTabPage> pPage(QmPrintOptionsTabPage::Create(&aParent, aSet));
    auto& rZoom = *dynamic_cast<MetricField*>(pPage->FindChildById(24));
    auto& rOriginal = *dynamic_cast<RadioButton*>(pPage->FindChildById(21));
    auto& rZoomed = *dynamic_cast<RadioButton*>(pPage->FindChildById(23));
    // The zoom field can be used only while the zoomed size is chosen, so the button and the field
    // are checked together, before and after the click on the original size.
    EXPECT_TRUE(rZoomed.IsChecked());
    EXPECT_TRUE(rZoom.IsEnabled());
    EXPECT_EQ(80, rZoom.GetValue());
    EXPECT_TRUE(dynamic_cast<CheckBox*>(pPage->FindChildById(11))->IsChecked());
    EXPECT_FALSE(dynamic_cast<CheckBox*>(pPage->FindChildById(12))->IsChecked());
    EXPECT_FALSE(dynamic_cast<CheckBox*>(pPage->FindChildById(31))->IsChecked());

    rOriginal.Click();
    EXPECT_FALSE(rZoom.IsEnabled());

    QfxItemSet aOut(maPool, QM_ITEM_PRINTTITLE, QM_ITEM_NOSPACESRIGHT);
    EXPECT_TRUE(pPage->FillItemSet(aOut));
    EXPECT_EQ(6, aOut.Count()); // auto redraw is not the page's
    EXPECT_EQ(PRINT_SIZE_NORMAL, aOut.GetItem<QfxUInt16Item>(QM_ITEM_PRINTSIZE)->GetValue());
    // The disabled zoom field still delivers its value, so 80 survives a change to the original
    // size.
    EXPECT_EQ(80, aOut.GetItem<QfxUInt16Item>(QM_ITEM_PRINTZOOM)->GetValue());
    EXPECT_FALSE(aOut.GetItem<QfxBoolItem>(QM_ITEM_PRINTTEXT)->GetValue());
    EXPECT_TRUE(aOut.GetItem<QfxBoolItem>(QM_ITEM_PRINTFRAME)->GetValue());
}
