// The zoom dialog as a user answers it: clicks on its choices, typing into its field, OK and
// Cancel.
#include <shapekit/pastedlg.hxx>
#include <shapekit/zoomdlg.hxx>
#include <shapekit/zoomitem.hxx>

#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/event.hxx>
#include <guikit/field.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/itemset.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include <utility>
#include <string>
#include <algorithm>
#include <string_view>

namespace
{
class ZoomDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { DialogScript::Reset(); }
    void TearDown() override { DialogScript::Reset(); }

    // Runs the dialog of the factory on a zoom item; the action answers it.
    std::unique_ptr<QvxZoomItem> run(const QvxZoomItem& rIn, std::function<void(Dialog&)> aAction,
                                     short& rResult, sal_uInt16 nMin = 25, sal_uInt16 nMax = 800)
    {
        QfxItemSet aSet(maPool, 10000, 10000);
        aSet.Put(rIn);
        std::unique_ptr<AbstractQvxZoomDialog> pDlg(
            QvxAbstractDialogFactory::Create()->CreateZoomDialog(nullptr, aSet, 10000));
        pDlg->SetLimits(nMin, nMax);
        DialogScript::Push(std::move(aAction));
        rResult = pDlg->Execute();
        const QfxItemSet* pOut = pDlg->GetOutputItemSet();
        if (!pOut)
            return nullptr;
        const auto* pItem = dynamic_cast<const QvxZoomItem*>(pOut->GetItem(10000));
        return pItem ? std::make_unique<QvxZoomItem>(*pItem) : nullptr;
    }
    static void click(Dialog& rDialog, sal_uInt16 nId)
    {
        Window* pWin = rDialog.FindChildById(nId);
        ASSERT_NE(nullptr, pWin);
        rDialog.SimulateClick(pWin->GetPosPixel() + Point(4, 4));
    }
    static RadioButton& radio(Dialog& rDialog, sal_uInt16 nId)
    {
        return *rDialog.GetControl<RadioButton>(nId);
    }

    QfxItemPool maPool{rtl::OUString(u"ZoomTest"), 1, 1, nullptr};
};
} // namespace

TEST_F(ZoomDialogTest, ClickedChoicesBecomeTheOutputItem)
{
    struct Case
    {
        sal_uInt16 nButton;
        QvxZoomType eType;
        sal_uInt16 nValue;
    };
    const Case aCases[] = {
        {QvxZoomDialog::BTN_OPTIMAL, QVX_ZOOM_OPTIMAL, 130},
        {QvxZoomDialog::BTN_WHOLEPAGE, QVX_ZOOM_WHOLEPAGE, 130},
        {QvxZoomDialog::BTN_PAGEWIDTH, QVX_ZOOM_PAGEWIDTH, 130},
        {QvxZoomDialog::BTN_200, QVX_ZOOM_PERCENT, 200},
        {QvxZoomDialog::BTN_150, QVX_ZOOM_PERCENT, 150},
        {QvxZoomDialog::BTN_75, QVX_ZOOM_PERCENT, 75},
        {QvxZoomDialog::BTN_50, QVX_ZOOM_PERCENT, 50},
        {QvxZoomDialog::BTN_VARIABLE, QVX_ZOOM_PERCENT, 130},
    };
    for (const Case& c : aCases)
    {
        short nResult = -1;
        bool bStartedVariable = false;
        auto pOut = run(
            QvxZoomItem(QVX_ZOOM_PERCENT, 130),
            [&](Dialog& rDlg)
            {
                bStartedVariable = radio(rDlg, QvxZoomDialog::BTN_VARIABLE).IsChecked();
                click(rDlg, c.nButton);
                click(rDlg, QvxZoomDialog::BTN_OK);
            },
            nResult);
        EXPECT_TRUE(bStartedVariable); // 130 % is no fixed choice
        EXPECT_EQ(RET_OK, nResult);
        ASSERT_NE(nullptr, pOut) << c.nButton;
        EXPECT_EQ(c.eType, pOut->GetType()) << c.nButton;
        EXPECT_EQ(c.nValue, pOut->GetValue()) << c.nButton;
    }
}

TEST_F(ZoomDialogTest, TypedValueIsKeptInsideTheLimitsAndCancelGivesNothing)
{
    short nResult = -1;
    auto pOut = run(
        QvxZoomItem(QVX_ZOOM_PERCENT, 100),
        [&](Dialog& rDlg)
        {
            EXPECT_TRUE(radio(rDlg, QvxZoomDialog::BTN_100).IsChecked());
            auto* pField = rDlg.GetControl<MetricField>(QvxZoomDialog::FLD_VARIABLE);
            pField->GrabFocus();
            pField->SetText(rtl::OUString());
            for (char16_t c : std::u16string_view(u"5000"))
                Window::DispatchKeyInput(KeyEvent(c, KeyCode(0)));
            EXPECT_TRUE(radio(rDlg, QvxZoomDialog::BTN_VARIABLE).IsChecked());
            click(rDlg, QvxZoomDialog::BTN_OK);
        },
        nResult);
    ASSERT_NE(nullptr, pOut);
    EXPECT_EQ(QVX_ZOOM_PERCENT, pOut->GetType());
    EXPECT_EQ(800, pOut->GetValue());

    pOut = run(
        QvxZoomItem(QVX_ZOOM_PERCENT, 100),
        [&](Dialog& rDlg)
        {
            click(rDlg, QvxZoomDialog::BTN_200);
            click(rDlg, QvxZoomDialog::BTN_CANCEL);
        },
        nResult);
    EXPECT_EQ(RET_CANCEL, nResult);
    EXPECT_EQ(nullptr, pOut);
}

TEST_F(ZoomDialogTest, TheItemsValueSetLimitsTheChoices)
{
    QvxZoomItem aIn(QVX_ZOOM_OPTIMAL, 100);
    aIn.SetValueSet(QVX_ZOOM_ENABLE_100 | QVX_ZOOM_ENABLE_WHOLEPAGE | QVX_ZOOM_ENABLE_PAGEWIDTH);
    short nResult = -1;
    auto pOut = run(
        aIn,
        [&](Dialog& rDlg)
        {
            for (sal_uInt16 nId :
                 {QvxZoomDialog::BTN_OPTIMAL, QvxZoomDialog::BTN_200, QvxZoomDialog::BTN_150,
                  QvxZoomDialog::BTN_75, QvxZoomDialog::BTN_50})
                EXPECT_FALSE(radio(rDlg, nId).IsEnabled()) << nId;
            // Optimal is not offered, so the current zoom shows as variable.
            EXPECT_TRUE(radio(rDlg, QvxZoomDialog::BTN_VARIABLE).IsChecked());
            click(rDlg, QvxZoomDialog::BTN_OPTIMAL); // disabled: no effect
            click(rDlg, QvxZoomDialog::BTN_OK);
        },
        nResult);
    ASSERT_NE(nullptr, pOut);
    EXPECT_EQ(QVX_ZOOM_PERCENT, pOut->GetType());
    EXPECT_EQ(100, pOut->GetValue());
}

// The paste dialog offers what the data holds in the caller's order, and a name once: data that
// holds both HTML formats shows one HTML entry, the first format.
TEST(PasteDialog, OffersEachFormatTheDataHoldsOnceByItsName)
{
    QvxPasteDialog aDialog(nullptr);
    for (const sal_uInt32 nFormat : {116u, 10u, 51u, 52u, 117u})
        aDialog.Insert(nFormat, rtl::OUString());
    aDialog.Insert(1, u"Plain words");
    struct Case
    {
        const char* what;
        std::vector<sal_uInt32> held;
        std::vector<std::pair<sal_uInt32, std::string>> expected;
    };
    const Case aCases[] = {
        {"both HTML formats", {52, 51}, {{51, "HTML"}}},
        {"the second HTML format alone", {52}, {{52, "HTML"}}},
        {"a table, RTF and HTML",
         {51, 10, 116},
         {{116, "Database table"}, {10, "Formatted text [RTF]"}, {51, "HTML"}}},
        {"a description of the caller's", {1}, {{1, "Plain words"}}},
        {"nothing the caller takes", {85}, {}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<sal_uInt32, std::string>> aShown;
        for (const auto& [nFormat, aName] : aDialog.Offered(
                 [&c](sal_uInt32 n)
                 { return std::find(c.held.begin(), c.held.end(), n) != c.held.end(); }))
            aShown.emplace_back(nFormat, aName.toUtf8());
        EXPECT_EQ(aShown, c.expected);
    }
}
