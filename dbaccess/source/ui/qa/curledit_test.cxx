// The connection URL field: the prefix of the URL's kind shown apart and kept, the rest typed
// into the inner edit, the whole URL read back.
#include <control/curledit.hxx>

#include <guikit/ctrl.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

#include <gtest/gtest.h>

#include <memory>

namespace
{

using rtl::OUString;

class ConnectionURLEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application::ImplResetForTest();
        m_pTop = std::make_unique<WorkWindow>(nullptr);
        m_pTop->SetPosSizePixel(Point(0, 0), Size(400, 100));
        m_pTop->Show();
    }
    void TearDown() override
    {
        m_pTop.reset();
        Application::ImplResetForTest();
    }
    dared::OConnectionURLEdit* make(bool bShowPrefix)
    {
        auto* pEdit = new dared::OConnectionURLEdit(m_pTop.get(), bShowPrefix);
        pEdit->SetPosSizePixel(Point(10, 10), Size(300, 24));
        pEdit->Show();
        return pEdit;
    }
    std::unique_ptr<WorkWindow> m_pTop;
};

} // namespace

TEST_F(ConnectionURLEditTest, ThePrefixIsShownApartAndTheRestIsEdited)
{
    struct Case
    {
        const char16_t* pURL;
        const char16_t* pPrefix;
        const char16_t* pRest;
    };
    const Case aCases[] = {
        {u"qdbc:dbase:file:///data/shop", u"qdbc:dbase:", u"file:///data/shop"},
        {u"qdbc:mysql:odbc:qmaria", u"qdbc:mysql:odbc:", u"qmaria"},
        {u"qdbc:other:x", u"", u"qdbc:other:x"}, // a kind without prefix: all of it is edited
        {u"", u"", u""},
    };
    dared::OConnectionURLEdit* pEdit = make(true);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(OUString(c.pURL));
        pEdit->SetText(c.pURL);
        ASSERT_NE(nullptr, pEdit->GetSubEdit());
        ASSERT_NE(nullptr, pEdit->GetPrefixWindow());
        EXPECT_EQ(OUString(c.pPrefix), pEdit->GetPrefixWindow()->GetText());
        EXPECT_TRUE(pEdit->GetPrefixWindow()->IsVisible());
        EXPECT_EQ(OUString(c.pRest), pEdit->GetTextNoPrefix());
        EXPECT_EQ(OUString(c.pURL), pEdit->GetText());
        // The inner edit starts where the prefix ends and fills the rest of the field inside
        // its one-pixel border.
        const long nPrefixWidth = pEdit->GetPrefixWindow()->GetSizePixel().Width();
        EXPECT_EQ(pEdit->GetTextWidth(c.pPrefix) + 2, nPrefixWidth);
        EXPECT_EQ(Point(1, 1), pEdit->GetPrefixWindow()->GetPosPixel());
        EXPECT_EQ(Point(nPrefixWidth + 1, 1), pEdit->GetSubEdit()->GetPosPixel());
        EXPECT_EQ(Size(300 - nPrefixWidth - 2, 22), pEdit->GetSubEdit()->GetSizePixel());
        EXPECT_TRUE(pEdit->GetSubEdit()->GetStyle() & WB_NOBORDER);
    }
}

TEST_F(ConnectionURLEditTest, TypingChangesOnlyWhatFollowsThePrefix)
{
    dared::OConnectionURLEdit* pEdit = make(true);
    pEdit->SetText(u"qdbc:dbase:file:///a");
    // the field's own handler hears of each key that changes it, as a page listens
    int nModified = 0;
    const auto count = [](void* pCount, void*) -> long
    {
        ++*static_cast<int*>(pCount);
        return 0;
    };
    pEdit->SetModifyHdl(Link(&nModified, count));
    pEdit->GrabFocus();
    EXPECT_EQ(pEdit->GetSubEdit(), Window::GetFocusWindow());
    Window::DispatchKeyInput(KeyEvent(0, KeyCode(KEY_HOME)));
    for (sal_uInt16 i = 0; i < 3; ++i) // the prefix cannot be reached, let alone deleted
        Window::DispatchKeyInput(KeyEvent(0, KeyCode(KEY_BACKSPACE)));
    Window::DispatchKeyInput(KeyEvent(0, KeyCode(KEY_END)));
    Window::DispatchKeyInput(KeyEvent('b', KeyCode(KEY_B)));
    EXPECT_EQ(OUString(u"qdbc:dbase:file:///ab"), pEdit->GetText());
    EXPECT_EQ(1, nModified) << "the key that typed; the moves and refused deletes change nothing";
    pEdit->SetTextNoPrefix(u"file:///c");
    EXPECT_EQ(OUString(u"qdbc:dbase:file:///c"), pEdit->GetText());
}

TEST_F(ConnectionURLEditTest, AHiddenPrefixStillBelongsToTheURL)
{
    dared::OConnectionURLEdit* pEdit = make(false);
    pEdit->SetText(u"qdbc:flat:file:///csv");
    EXPECT_FALSE(pEdit->GetPrefixWindow()->IsVisible());
    EXPECT_EQ(Point(1, 1), pEdit->GetSubEdit()->GetPosPixel());
    EXPECT_EQ(Size(298, 22), pEdit->GetSubEdit()->GetSizePixel());
    EXPECT_EQ(OUString(u"qdbc:flat:file:///csv"), pEdit->GetText());
    pEdit->ShowPrefix(true);
    EXPECT_TRUE(pEdit->GetPrefixWindow()->IsVisible());

    // Before any text was set there is neither inner edit nor prefix.
    dared::OConnectionURLEdit* pFresh = make(true);
    EXPECT_EQ(nullptr, pFresh->GetSubEdit());
    pFresh->ShowPrefix(false);
    pFresh->SetTextNoPrefix(u"ignored");
    EXPECT_EQ(OUString(), pFresh->GetText());
}
