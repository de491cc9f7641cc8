#include <animations/transitionpreset.hxx>
#include <docmodel/qdpage.hxx>

#include <shapekit/fmmodel.hxx>

#include <gtest/gtest.h>

using rtl::OUString;

namespace
{
// The process-wide preset list holds what a test adds, and is emptied after it.
struct FadeEffectTest : ::testing::Test
{
    void SetUp() override
    {
        qd::TransitionPreset::GetTransitionPresetList().clear();
        mpPage = new QdPage(maModel, nullptr, false);
        maModel.InsertPage(mpPage);
    }
    void TearDown() override { qd::TransitionPreset::GetTransitionPresetList().clear(); }
    static void Add(sal_Int16 nType, sal_Int16 nSubtype, bool bDirection, sal_Int32 nColor,
                    const char16_t* pId)
    {
        qd::TransitionPreset::GetTransitionPresetList().push_back(
            std::make_shared<qd::TransitionPreset>(nType, nSubtype, bDirection, nColor,
                                                   OUString(pId), OUString()));
    }
    void ExpectTransition(sal_Int16 nType, sal_Int16 nSubtype, bool bDirection, sal_Int32 nColor)
    {
        EXPECT_EQ(nType, mpPage->getTransitionType());
        EXPECT_EQ(nSubtype, mpPage->getTransitionSubtype());
        EXPECT_EQ(bDirection, mpPage->getTransitionDirection());
        EXPECT_EQ(nColor, mpPage->getTransitionFadeColor());
    }
    FmFormModel maModel;
    QdPage* mpPage = nullptr;
};

TEST_F(FadeEffectTest, NumbersApplyTheFirstPresetTheyName)
{
    Add(4, 1, true, 0, u"wipe-right");
    Add(2, 7, true, 0, u"wheel-clockwise-1-spoke");
    Add(2, 7, true, 0, u"wedge");
    Add(9, 3, false, 0xFF0000, u"fade-through-black");
    const struct
    {
        sal_Int32 nSet;
        sal_Int16 nType, nSubtype;
        bool bDirection;
        sal_Int32 nColor;
        sal_Int32 nGet;
    } aCases[] = {
        {1, 4, 1, true, 0, 1},
        {37, 4, 1, true, 0, 1},  // a later row of "wipe-right" reads as its first number
        {17, 2, 7, true, 0, 17}, // the first row of 17 names the wheel
        {31, 2, 7, true, 0, 17}, // the first row of 31 names "dissolve", not listed: kept
        {0, 0, 0, false, 0, 0},  // no effect clears the transition
        {99, 0, 0, false, 0, 0}, // an unknown number too
        {2, 0, 0, false, 0, 0},  // "wipe-down" is not in the list: nothing changes
    };
    for (const auto& rCase : aCases)
    {
        mpPage->SetFadeEffect(rCase.nSet);
        ExpectTransition(rCase.nType, rCase.nSubtype, rCase.bDirection, rCase.nColor);
        EXPECT_EQ(rCase.nGet, mpPage->GetFadeEffect()) << rCase.nSet;
    }
    // The page takes the fade colour of a preset found through a later row's number.
    qd::TransitionPreset::FindTransitionPreset(u"fade-through-black")->ApplyTo(mpPage);
    EXPECT_EQ(31, mpPage->GetFadeEffect());
}

TEST_F(FadeEffectTest, ReadingTakesTheFirstPresetWithThePagesValues)
{
    // A preset the table does not name hides a later one with the same values.
    Add(5, 5, true, 0, u"new-style-morph");
    Add(5, 5, true, 0, u"comb-vertical");
    Add(6, 1, true, 0, u"comb-vertical");
    qd::TransitionPreset::GetTransitionPresetList().back()->ApplyTo(mpPage);
    EXPECT_EQ(41, mpPage->GetFadeEffect());
    qd::TransitionPreset::GetTransitionPresetList().front()->ApplyTo(mpPage);
    EXPECT_EQ(0, mpPage->GetFadeEffect());
    mpPage->setTransitionFadeColor(1);
    EXPECT_EQ(0, mpPage->GetFadeEffect()); // no preset has these values
    qd::SetPageFadeEffect(nullptr, 1);
    EXPECT_EQ(0, qd::GetPageFadeEffect(nullptr));
}
} // namespace
