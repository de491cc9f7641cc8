// The setup launcher's message box as a toolkit dialog, with the system's button texts and a symbol
// of its kind.
#include "msgwindow.hxx"

#include <guikit/svapp.hxx>

#include <algorithm>

namespace
{
// Lengths are in pixels. SYMBOL is also the least height of the text area, and TEXT_MAX is the
// width the message text is measured against before the box is sized.
constexpr long MARGIN = 12, SYMBOL = 32, GAP = 12, TEXT_MAX = 420, BUTTON_WIDTH = 80,
               BUTTON_HEIGHT = 24, BUTTON_GAP = 8, MIN_WIDTH = 200;

rtl::OUString ou(const std::string& rUtf8)
{
    return rtl::OUString::fromUtf8(rUtf8);
}

// The system's button texts in the launcher's user-interface language.
std::string buttonText(short nResult)
{
    // The language is looked up on each call, so a box carries the texts of the language set when
    // it is built. Any language but 2052 gets English.
    const bool bChinese = SetupApp::s_nUiLanguage == 2052;
    switch (nResult)
    {
    case RET_YES:
        return bChinese ? "是" : "Yes";
    case RET_NO:
        return bChinese ? "否" : "No";
    default:
        return bChinese ? "确定" : "OK";
    }
}

// The box's symbol: a mark of the kind's colour with its letter.
class MessageSymbol : public FixedImage
{
public:
    MessageSymbol(Window* pParent, SetupMessageBox::Kind eKind)
        : FixedImage(pParent), m_eKind(eKind)
    {
        using Kind = SetupMessageBox::Kind;
        // The accessible name spells out the kind, since the painted mark is a single letter.
        SetAccessibleName(ou(eKind == Kind::Error         ? "Error"
                             : eKind == Kind::Information ? "Information"
                                                          : "Question"));
    }
    void Paint(const Rectangle&) override
    {
        using Kind = SetupMessageBox::Kind;
        const Rectangle aAll(Point(), GetSizePixel());
        SetLineColor();
        // Only an error is red; information and question share the blue and differ by their
        // letter.
        SetFillColor(Color(m_eKind == Kind::Error ? RGB_COLORDATA(0xD0, 0x20, 0x20)
                                                  : RGB_COLORDATA(0x20, 0x60, 0xC0)));
        DrawRect(aAll);
        SetTextColor(Color(RGB_COLORDATA(0xFF, 0xFF, 0xFF)));
        DrawText(aAll,
                 ou(m_eKind == Kind::Error         ? "X"
                    : m_eKind == Kind::Information ? "i"
                                                   : "?"),
                 TEXT_DRAW_CENTER | TEXT_DRAW_VCENTER);
    }

private:
    SetupMessageBox::Kind m_eKind;
};
} // namespace

// Lays the box out from the inside: the text is measured first, then the button row, and the
// window takes the larger width. The children are created with this box as parent and kept as
// plain pointers for the getters.
SetupMessageBox::SetupMessageBox(const std::string& rTitle, const std::string& rText, Kind eKind)
    : Dialog(nullptr), m_eKind(eKind)
{
    SetText(ou(rTitle));
    SetBackground(Wallpaper(Color(guikit::look::FACE)));
    m_pSymbol = new MessageSymbol(this, eKind);
    m_pSymbol->SetPosSizePixel(Point(MARGIN, MARGIN), Size(SYMBOL, SYMBOL));

    m_pText = new FixedText(this);
    m_pText->SetText(ou(rText));
    // The measured size feeds the text's own area, the window width and the button position, so
    // the text must be set before this line.
    const Size aText = m_pText->GetOptimalSize(TEXT_MAX);
    const long nTextX = MARGIN + SYMBOL + GAP;
    // An empty text still gets an area one pixel wide, and a single line is as tall as the symbol
    // beside it.
    m_pText->SetPosSizePixel(Point(nTextX, MARGIN), Size(std::max<long>(aText.Width(), 1),
                                                         std::max(aText.Height(), SYMBOL)));

    if (eKind == Kind::Question)
        m_aResults = {RET_YES, RET_NO};
    else
        m_aResults = {RET_OK};
    // Each button brings its gap and the last gap is taken off again: two buttons give 2 * 88 - 8
    // = 168, one gives 80.
    const long nRow = long(m_aResults.size()) * (BUTTON_WIDTH + BUTTON_GAP) - BUTTON_GAP;
    // For a question with a text 100 wide the candidates are 56 + 100 + 12 = 168, 168 + 24 = 192
    // and 200, so the box is 200 wide and the row starts at (200 - 168) / 2 = 16.
    const long nWidth = std::max(
        {nTextX + std::max<long>(aText.Width(), 1) + MARGIN, nRow + 2 * MARGIN, MIN_WIDTH});
    const long nButtonY = MARGIN + std::max(aText.Height(), SYMBOL) + 2 * GAP;
    long nX = (nWidth - nRow) / 2;
    for (size_t i = 0; i < m_aResults.size(); ++i)
    {
        // The first button is the default one.
        auto* pButton = new PushButton(this, WB_TABSTOP | (i == 0 ? WB_DEFBUTTON : 0));
        pButton->SetText(ou(buttonText(m_aResults[i])));
        pButton->SetPosSizePixel(Point(nX, nButtonY), Size(BUTTON_WIDTH, BUTTON_HEIGHT));
        pButton->SetClickHdl(LINK(this, SetupMessageBox, ClickHdl));
        // Buttons are added in the order of m_aResults. GetButton and ClickHdl pair the two
        // vectors by index, so neither may be reordered or extended alone.
        m_aButtons.push_back(pButton);
        nX += BUTTON_WIDTH + BUTTON_GAP;
    }
    SetSizePixel(Size(nWidth, nButtonY + BUTTON_HEIGHT + MARGIN));
    for (sal_uInt16 i = 0; i < GetChildCount(); ++i)
        GetChild(i)->Show();
}

SetupMessageBox::~SetupMessageBox() = default;

// Finds the button by the index of its result. A result this box does not offer, such as RET_YES
// in an error box, gives null.
PushButton* SetupMessageBox::GetButton(short nResult) const
{
    for (size_t i = 0; i < m_aResults.size(); ++i)
        if (m_aResults[i] == nResult)
            return m_aButtons[i];
    return nullptr;
}

// One handler serves all the buttons; the index of the clicked one selects the result that Execute
// returns.
IMPL_LINK(SetupMessageBox, ClickHdl, Button*, pButton)
{
    for (size_t i = 0; i < m_aButtons.size(); ++i)
        if (m_aButtons[i] == pButton)
            EndDialog(m_aResults[i]);
    return 0;
}

void UseMessageWindows(SetupApp& rApp)
{
    // A window is answered only by a scripted user (see the declaration).
    auto aShowHeadless = rApp.m_aShowMessage;
    // Both earlier handlers are copied before they are replaced. The new ones hold these copies by
    // value, because they outlive this call and would otherwise end up calling themselves.
    auto aAskHeadless = rApp.m_aAskQuestion;
    rApp.m_aShowMessage = [aShowHeadless](const std::string& rTitle, const std::string& rText,
                                          SetupApp::MessageIcon eIcon)
    {
        // Checked at each message, not once at installation, so answers may be scripted after
        // UseMessageWindows has run.
        if (!DialogScript::HasPending())
            return aShowHeadless(rTitle, rText, eIcon);
        SolarMutexGuard aGuard;
        SetupMessageBox aBox(rTitle, rText,
                             eIcon == SetupApp::MessageIcon::Error
                                 ? SetupMessageBox::Kind::Error
                                 : SetupMessageBox::Kind::Information);
        aBox.Execute();
    };
    rApp.m_aAskQuestion = [aAskHeadless](const std::string& rTitle, const std::string& rText)
    {
        if (!DialogScript::HasPending())
            return aAskHeadless(rTitle, rText);
        SolarMutexGuard aGuard;
        SetupMessageBox aBox(rTitle, rText, SetupMessageBox::Kind::Question);
        // Closing the box gives RET_CANCEL, which counts as "no" just like RET_NO.
        return aBox.Execute() == RET_YES;
    };
}
