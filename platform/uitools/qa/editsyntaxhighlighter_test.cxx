// SQL text cut into highlighted portions: a table of statements and the portions they give,
// the colours from the office's settings (again after they change), and an edit that
// highlights again as it is typed into.
#include <uitools/editsyntaxhighlighter.hxx>

#include <guikit/event.hxx>
#include <guikit/svapp.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using rtl::OUString;

/** One letter a portion: K keyword, I identifier, N number, S string, C comment, P parameter,
    O operator; whitespace left out. */
std::string kinds(const std::vector<HighlightPortion>& rPortions)
{
    std::string s;
    for (const HighlightPortion& r : rPortions)
        switch (r.eType)
        {
        case HighlightTokenType::Keyword:
            s += 'K';
            break;
        case HighlightTokenType::Identifier:
            s += 'I';
            break;
        case HighlightTokenType::Number:
            s += 'N';
            break;
        case HighlightTokenType::String:
            s += 'S';
            break;
        case HighlightTokenType::Comment:
            s += 'C';
            break;
        case HighlightTokenType::Parameter:
            s += 'P';
            break;
        case HighlightTokenType::Operator:
            s += 'O';
            break;
        case HighlightTokenType::Whitespace:
            break;
        }
    return s;
}

} // namespace

TEST(SyntaxHighlight, SqlTextIsCutIntoPortions)
{
    struct Case
    {
        const char16_t* text;
        const char* kinds;
    };
    const Case cases[] = {
        {u"SELECT * FROM t", "KOKI"},
        {u"select name from \"My Table\" where id = 12.5", "KIKIKION"},
        {u"WHERE a LIKE 'it''s' -- note\nAND b = ?", "KIKSCKIOP"},
        {u"SELECT /* all */ x FROM t WHERE y = :low", "KCIKIKIOP"},
        {u"'unclosed", "S"},
        {u"a<>b", "IOOI"},
        {u"", ""},
    };
    qvtools::ColorConfig aColors;
    for (const Case& c : cases)
        EXPECT_EQ(kinds(HighlightSQL(c.text, aColors)), c.kinds)
            << OUString(c.text).toUtf8().getStr();

    // Portions cover the text without gaps.
    const OUString sText(u"SELECT a -- x\nFROM b");
    const std::vector<HighlightPortion> aPortions = HighlightSQL(sText, aColors);
    sal_Int32 nAt = 0;
    for (const HighlightPortion& r : aPortions)
    {
        EXPECT_EQ(r.nBegin, nAt);
        nAt = r.nEnd;
    }
    EXPECT_EQ(nAt, sText.getLength());
}

TEST(SyntaxHighlight, TheEditHighlightsAsItChangesWithTheColoursSet)
{
    Application::ImplResetForTest();
    {
        auto pTop = std::make_unique<WorkWindow>(nullptr);
        pTop->Show();
        auto* pEdit = new MultiLineEditSyntaxHighlight(pTop.get(), 0);
        pEdit->Show();
        pEdit->GrabFocus();
        pEdit->SetText(u"SELECT");
        ASSERT_EQ(pEdit->GetPortions().size(), 1u);
        EXPECT_EQ(pEdit->GetPortions()[0].aColor,
                  qvtools::ColorConfig::GetDefaultColor(qvtools::SQLKEYWORD));

        for (sal_Unicode c : std::u16string(u" 7"))
            Window::DispatchKeyInput(KeyEvent(c, KeyCode(0)));
        EXPECT_EQ(kinds(pEdit->GetPortions()), "KN");

        qvtools::ColorConfig::SetColorValue(qvtools::SQLNUMBER, {true, COL_MAGENTA});
        pEdit->UpdateData();
        EXPECT_EQ(pEdit->GetPortions().back().aColor, Color(COL_MAGENTA));
        qvtools::ColorConfig::SetColorValue(qvtools::SQLNUMBER, {});
    }
    Application::ImplResetForTest();
}
