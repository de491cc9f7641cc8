// The module's window tools: a question about a named object answered by the test's script
// (also through its extra button), a font described for the component model, and whether a
// window's background is dark.
#include <misc/windowtools.hxx>

#include "dbfrontoffice.hxx"

#include <guikit/font.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/wall.hxx>
#include <guikit/window.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
namespace windowtoolstest
{

using rtl::OUString;

// Checks three helpers of dared against a scripted toolkit: each test prepares its input, calls
// the helper and compares the plain results. A question never waits for a user, because an answer
// is pushed to ModalScript first and the box that was shown leaves a record to read back. The
// application and the script are static state shared by the tests, so the fixture resets both
// around each one. Strings are turned into UTF-8 so that gtest can compare them with literals and
// print them.
std::string utf8(const OUString& s)
{
    return s.toUtf8().getStr();
}

class WindowToolsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { quortest::useProgramResources(); }
    void SetUp() override
    {
        Application::ImplResetForTest();
        ModalScript::Reset();
    }
    // Undoes SetUp in reverse order, so that answers or records left over from a failed test do
    // not reach the next one.
    void TearDown() override
    {
        ModalScript::Reset();
        Application::ImplResetForTest();
    }
};

// Module texts: a title and a message without "%1".
constexpr sal_uInt16 TITLE_ID = 19563;   // "Database Error"
constexpr sal_uInt16 MESSAGE_ID = 19201; // "The data has been modified. ..."

TEST_F(WindowToolsTest, AQuestionAboutAnObjectIsAnsweredByItsButtons)
{
    ModalScript::PushAnswer(RET_NO);
    EXPECT_EQ(dared::AskObjectQuestion(nullptr, TITLE_ID, MESSAGE_ID, false, u"orders"), RET_NO);
    // ASSERT ends the test here if no box was shown, before element 0 is read.
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    const ModalRecord& rPlain = ModalScript::GetShown()[0];
    EXPECT_EQ(utf8(rPlain.aKind), "QueryBox");
    // The style is compared as a whole, so an additional flag or another default button fails too.
    EXPECT_EQ(rPlain.nStyle, WB_YES_NO | WB_DEF_YES);
    EXPECT_EQ(utf8(rPlain.aTitle), "Database Error");
    EXPECT_EQ(utf8(rPlain.aMessage), "The data has been modified. Do you want to save the changes?")
        << "a message without a placeholder is shown unchanged";
    EXPECT_TRUE(rPlain.aExtraButtons.empty());

    ModalScript::PushAnswer(dared::RET_ALL);
    EXPECT_EQ(dared::AskObjectQuestion(nullptr, TITLE_ID, MESSAGE_ID, true, u"orders"),
              dared::RET_ALL);
    ASSERT_EQ(ModalScript::GetShown().size(), 2u);
    ASSERT_EQ(ModalScript::GetShown()[1].aExtraButtons.size(), 1u);
    EXPECT_EQ(utf8(ModalScript::GetShown()[1].aExtraButtons[0]), "~All");

    // Without the extra button an answer of "all" is no button of the box.
    ModalScript::PushAnswer(dared::RET_ALL);
    EXPECT_THROW(dared::AskObjectQuestion(nullptr, TITLE_ID, MESSAGE_ID, false, u"orders"),
                 ModalScriptInvalid);
}

TEST_F(WindowToolsTest, FontsAreDescribedWithTheirWidthAndWeight)
{
    // Size takes width before height: 7 has to arrive as Width and 12 as Height.
    Font aFont(u"DejaVu Sans", u"Book", Size(7, 12));
    aFont.SetItalic(ITALIC_NORMAL);
    aFont.SetOrientation(900);
    const com::tav::quor::awt::FontDescriptor aPlain = dared::FontToDescriptor(aFont);
    EXPECT_EQ(utf8(aPlain.Name), "DejaVu Sans");
    EXPECT_EQ(utf8(aPlain.StyleName), "Book");
    EXPECT_EQ(aPlain.Height, 12);
    EXPECT_EQ(aPlain.Width, 7);
    EXPECT_EQ(aPlain.Slant, com::tav::quor::awt::FontSlant_ITALIC);
    EXPECT_EQ(aPlain.Orientation, 900.0f);
    EXPECT_EQ(aPlain.Type, 0);

    struct Case
    {
        FontWidth eWidth;
        float fWidth;
        FontWeight eWeight;
        float fWeight;
    };
    // A row pairs a width with a weight only to cover both in one pass; they are compared
    // separately. Two weights may share a value: WEIGHT_NORMAL and WEIGHT_MEDIUM both give 100.
    const Case cases[] = {
        {WIDTH_DONTKNOW, 0, WEIGHT_DONTKNOW, 0},
        {WIDTH_ULTRA_CONDENSED, 50, WEIGHT_THIN, 50},
        {WIDTH_CONDENSED, 75, WEIGHT_LIGHT, 75},
        {WIDTH_NORMAL, 100, WEIGHT_NORMAL, 100},
        {WIDTH_SEMI_EXPANDED, 110, WEIGHT_MEDIUM, 100},
        {WIDTH_EXPANDED, 150, WEIGHT_SEMIBOLD, 110},
        {WIDTH_EXTRA_EXPANDED, 175, WEIGHT_BOLD, 150},
        {WIDTH_ULTRA_EXPANDED, 200, WEIGHT_BLACK, 200},
    };
    for (const Case& c : cases)
    {
        aFont.SetWidthType(c.eWidth);
        aFont.SetWeight(c.eWeight);
        const com::tav::quor::awt::FontDescriptor a = dared::FontToDescriptor(aFont);
        // The enum's number is printed on failure, as it tells which row of the table failed.
        EXPECT_EQ(a.CharacterWidth, c.fWidth) << int(c.eWidth);
        EXPECT_EQ(a.Weight, c.fWeight) << int(c.eWeight);
    }
}

TEST_F(WindowToolsTest, TheFirstBackgroundUpTheParentsDecidesDarkness)
{
    auto pTop = std::make_unique<WorkWindow>(nullptr);
    Window* pMiddle = new Window(pTop.get());
    Window* pChild = new Window(pMiddle);
    EXPECT_FALSE(dared::IsDarkBackground(nullptr));

    pTop->SetBackground(Wallpaper(Color(COL_TRANSPARENT)));
    pMiddle->SetBackground(Wallpaper(Color(COL_TRANSPARENT)));
    pChild->SetBackground(Wallpaper(Color(COL_TRANSPARENT)));
    EXPECT_FALSE(dared::IsDarkBackground(pChild)) << "transparent all the way up";

    // Both windows below are still transparent, so the search climbs from the child to the black
    // top window.
    pTop->SetBackground(Wallpaper(Color(COL_BLACK)));
    EXPECT_TRUE(dared::IsDarkBackground(pChild));
    // The white middle window now ends the search before the black one is reached.
    pMiddle->SetBackground(Wallpaper(Color(COL_WHITE)));
    EXPECT_FALSE(dared::IsDarkBackground(pChild));
    // The child's own dark grey (32 of 255 in each component) now decides, although its parent is
    // white.
    pChild->SetBackground(Wallpaper(Color(RGB_COLORDATA(0x20, 0x20, 0x20))));
    EXPECT_TRUE(dared::IsDarkBackground(pChild));
}
} // namespace windowtoolstest
} // namespace
