// Message boxes and the modal script that answers them.
#include <guikit/msgbox.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/font.hxx>
#include <guikit/outdevstate.hxx>
#include <guikit/virdev.hxx>
#include <guikit/wintypes.hxx>

#include "displaybackend.hxx"

#include <basetools/poly.hxx>

#include <algorithm>
#include <memory>
#include <deque>
#include <mutex>
#include <string>

namespace
{
struct ScriptState
{
    std::mutex aMutex;
    std::deque<short> aAnswers;
    std::function<short(const ModalRecord&)> aHandler;
    std::vector<ModalRecord> aShown;
};

ScriptState& script()
{
    static ScriptState* p = new ScriptState;
    return *p;
}

// Sizes of a message box on a display, in pixels.
constexpr long BOX_MARGIN = 12;
constexpr long BOX_BUTTON_WIDTH = 90;
constexpr long BOX_BUTTON_HEIGHT = 28;
constexpr long BOX_LINE_HEIGHT = 20;
constexpr long BOX_MIN_WIDTH = 320;
constexpr long BOX_MAX_WIDTH = 720;

// A button of a message box on a display: it ends the box with its answer.
class AnswerButton : public PushButton
{
public:
    AnswerButton(Dialog& rBox, const rtl::OUString& rText, short nResult, WinBits nStyle)
        : PushButton(&rBox, nStyle), mrBox(rBox), mnResult(nResult)
    {
        SetText(rText);
    }
    void Click() override { mrBox.EndDialog(mnResult); }

private:
    Dialog& mrBox;
    short mnResult;
};

rtl::OUString standardLabel(short nResult)
{
    switch (nResult)
    {
    case RET_OK:
        return u"OK";
    case RET_CANCEL:
        return u"Cancel";
    case RET_YES:
        return u"Yes";
    case RET_NO:
        return u"No";
    case RET_RETRY:
        return u"Retry";
    default:
        return rtl::OUString();
    }
}

std::string describe(const ModalRecord& r)
{
    return std::string(rtl::OUStringToOString(r.aKind, RTL_TEXTENCODING_UTF8).getStr()) + " \"" +
           rtl::OUStringToOString(r.aMessage, RTL_TEXTENCODING_UTF8).getStr() + "\"";
}
} // namespace

void ModalScript::PushAnswer(short nResult)
{
    std::lock_guard aGuard(script().aMutex);
    script().aAnswers.push_back(nResult);
}

void ModalScript::SetHandler(std::function<short(const ModalRecord&)> aHandler)
{
    std::lock_guard aGuard(script().aMutex);
    script().aHandler = std::move(aHandler);
}

const std::vector<ModalRecord>& ModalScript::GetShown()
{
    return script().aShown;
}

void ModalScript::Reset()
{
    std::lock_guard aGuard(script().aMutex);
    script().aAnswers.clear();
    script().aHandler = nullptr;
    script().aShown.clear();
}

short ModalScript::ImplAnswer(const ModalRecord& rRecord)
{
    std::function<short(const ModalRecord&)> aHandler;
    {
        std::lock_guard aGuard(script().aMutex);
        script().aShown.push_back(rRecord);
        if (!script().aAnswers.empty())
        {
            const short n = script().aAnswers.front();
            script().aAnswers.pop_front();
            return n;
        }
        aHandler = script().aHandler;
    }
    if (!aHandler)
        throw ModalScriptMissing("no scripted answer for " + describe(rRecord));
    return aHandler(rRecord);
}

MessBox::MessBox(Window* pParent, WinBits nStyle, const rtl::OUString& rTitle,
                 const rtl::OUString& rMessage)
    : MessBox("MessBox", pParent, nStyle, rTitle, rMessage)
{
}

MessBox::MessBox(const char* pKind, Window*, WinBits nStyle, const rtl::OUString& rTitle,
                 const rtl::OUString& rMessage)
    : mpKind(pKind), mnStyle(nStyle), maTitle(rTitle), maMessage(rMessage)
{
}

MessBox::~MessBox() = default;

void MessBox::AddButton(const rtl::OUString& rText, short nResult, const std::string& rHelpId)
{
    maExtraButtons.push_back({rText, nResult, rHelpId});
}

std::vector<short> MessBox::GetButtons() const
{
    std::vector<short> aButtons;
    if (mbStandardButtons || maExtraButtons.empty())
    {
        if (mnStyle & WB_OK_CANCEL)
            aButtons = {RET_OK, RET_CANCEL};
        else if (mnStyle & WB_YES_NO)
            aButtons = {RET_YES, RET_NO};
        else if (mnStyle & WB_YES_NO_CANCEL)
            aButtons = {RET_YES, RET_NO, RET_CANCEL};
        else if (mnStyle & WB_RETRY_CANCEL)
            aButtons = {RET_RETRY, RET_CANCEL};
        else
            aButtons = {RET_OK}; // WB_OK, and a box without button bits still has its OK button
    }
    for (const ExtraButton& r : maExtraButtons)
        aButtons.push_back(r.nResult);
    return aButtons;
}

short MessBox::GetDefaultButton() const
{
    const std::vector<short> aButtons = GetButtons();
    auto has = [&](short n)
    { return std::find(aButtons.begin(), aButtons.end(), n) != aButtons.end(); };
    const struct
    {
        WinBits nBit;
        short nResult;
    } aDefaults[] = {{WB_DEF_OK, RET_OK},
                     {WB_DEF_CANCEL, RET_CANCEL},
                     {WB_DEF_RETRY, RET_RETRY},
                     {WB_DEF_YES, RET_YES},
                     {WB_DEF_NO, RET_NO}};
    for (const auto& r : aDefaults)
        if ((mnStyle & r.nBit) && has(r.nResult))
            return r.nResult;
    return aButtons.front();
}

namespace
{
bool scripted()
{
    std::lock_guard aGuard(script().aMutex);
    return !script().aAnswers.empty() || script().aHandler;
}

// The box as a modal dialog a person answers; the answer is one of the box's buttons.
short executeOnDisplay(const MessBox& rMessBox, const ModalRecord& rRecord)
{
    {
        std::lock_guard aGuard(script().aMutex);
        script().aShown.push_back(rRecord);
    }
    const std::vector<short> aButtons = rMessBox.GetButtons();
    const short nDefault = rMessBox.GetDefaultButton();
    const size_t nStandard = aButtons.size() - rRecord.aExtraButtons.size();
    // The box belongs to the window the person works in: it shows over it and holds its keys.
    Window* pFocus = Window::GetFocusWindow();
    Window* pOwner = pFocus ? pFocus->GetTopWindow() : nullptr;
    ModalDialog aBox(pOwner, WB_DIALOGCONTROL | WB_MOVEABLE | WB_CLOSEABLE);
    aBox.SetText(rRecord.aTitle.isEmpty() ? rRecord.aKind : rRecord.aTitle);
    FixedText aText(&aBox);
    aText.SetText(rRecord.aMessage);
    const long nButtons = long(aButtons.size());
    const Size aTextSize = aText.GetOptimalSize(BOX_MAX_WIDTH - 2 * BOX_MARGIN);
    const long nWidth =
        std::max({BOX_MIN_WIDTH, nButtons * (BOX_BUTTON_WIDTH + BOX_MARGIN) + BOX_MARGIN,
                  std::min(BOX_MAX_WIDTH, aTextSize.Width() + 2 * BOX_MARGIN)});
    const long nTextHeight = std::max(BOX_LINE_HEIGHT, aTextSize.Height());
    const long nHeight = 3 * BOX_MARGIN + nTextHeight + BOX_BUTTON_HEIGHT;
    Point aPos;
    if (pOwner)
    {
        const Size aOwner = pOwner->GetSizePixel();
        aPos = Point(std::max(0L, (aOwner.Width() - nWidth) / 2),
                     std::max(0L, (aOwner.Height() - nHeight) / 2));
    }
    aBox.SetPosSizePixel(aPos, Size(nWidth, nHeight));
    aText.SetPosSizePixel(Point(BOX_MARGIN, BOX_MARGIN),
                          Size(nWidth - 2 * BOX_MARGIN, nTextHeight));
    aText.Show();
    // The default button is made first: it is first in tab order, so it has the focus and
    // Return presses it; the buttons stand in their own order from the left.
    std::vector<size_t> aOrder;
    for (size_t i = 0; i < aButtons.size(); ++i)
        aOrder.insert(aButtons[i] == nDefault ? aOrder.begin() : aOrder.end(), i);
    std::vector<std::unique_ptr<AnswerButton>> aOwned;
    const long nLeft = nWidth - nButtons * (BOX_BUTTON_WIDTH + BOX_MARGIN);
    for (size_t i : aOrder)
    {
        const short n = aButtons[i];
        const rtl::OUString aLabel =
            i < nStandard ? standardLabel(n) : rRecord.aExtraButtons[i - nStandard];
        aOwned.push_back(std::make_unique<AnswerButton>(
            aBox, aLabel, n, WB_TABSTOP | (n == nDefault ? WB_DEFBUTTON : 0)));
        aOwned.back()->SetPosSizePixel(
            Point(nLeft + long(i) * (BOX_BUTTON_WIDTH + BOX_MARGIN), 2 * BOX_MARGIN + nTextHeight),
            Size(BOX_BUTTON_WIDTH, BOX_BUTTON_HEIGHT));
        aOwned.back()->Show();
    }
    const short nResult = aBox.Execute();
    // Escape or the close button: the box's way out (Cancel, No, else its only answer).
    if (std::find(aButtons.begin(), aButtons.end(), nResult) != aButtons.end())
        return nResult;
    for (short n : {short(RET_CANCEL), short(RET_NO)})
        if (std::find(aButtons.begin(), aButtons.end(), n) != aButtons.end())
            return n;
    return aButtons.front();
}
} // namespace

short MessBox::Execute()
{
    ModalRecord aRecord;
    aRecord.aKind = rtl::OUString::createFromAscii(mpKind);
    aRecord.nStyle = mnStyle;
    aRecord.aTitle = maTitle;
    aRecord.aMessage = maMessage;
    for (const ExtraButton& r : maExtraButtons)
        aRecord.aExtraButtons.push_back(r.aText);
    // On a display with nothing scripted, a person answers the box.
    if (const guikit::DisplayBackend* pBackend = guikit::ImplGetDisplayBackend();
        pBackend && pBackend->IsConnected() && !scripted())
        return executeOnDisplay(*this, aRecord);
    const short nResult = ModalScript::ImplAnswer(aRecord);
    const std::vector<short> aButtons = GetButtons();
    if (std::find(aButtons.begin(), aButtons.end(), nResult) == aButtons.end())
        throw ModalScriptInvalid("scripted answer " + std::to_string(nResult) +
                                 " is not a button of " + describe(aRecord));
    return nResult;
}

InfoBox::InfoBox(Window* pParent, const rtl::OUString& rMessage)
    : MessBox("InfoBox", pParent, WB_OK | WB_DEF_OK, rtl::OUString(), rMessage)
{
}

WarningBox::WarningBox(Window* pParent, WinBits nStyle, const rtl::OUString& rMessage)
    : MessBox("WarningBox", pParent, nStyle, rtl::OUString(), rMessage)
{
}

ErrorBox::ErrorBox(Window* pParent, WinBits nStyle, const rtl::OUString& rMessage)
    : MessBox("ErrorBox", pParent, nStyle, rtl::OUString(), rMessage)
{
}

void ShowServiceNotAvailableError(Window* pParent, const rtl::OUString& rServiceName)
{
    ErrorBox(pParent, WB_OK, u"The service \"" + rServiceName + u"\" is not available.").Execute();
}

QueryBox::QueryBox(Window* pParent, WinBits nStyle, const rtl::OUString& rMessage)
    : MessBox("QueryBox", pParent, nStyle, rtl::OUString(), rMessage)
{
}

namespace
{
constexpr long STANDARD_IMAGE_SIZE = 32;
const Color STANDARD_IMAGE_CLEAR(0xFF, 0x00, 0xFF);

enum class BoxShape
{
    Disc,
    Triangle
};

// The shape in its colour with the sign in white, drawn once per kind.
Image drawStandardImage(BoxShape eShape, const Color& rFill, const rtl::OUString& rSign)
{
    const Size aSize(STANDARD_IMAGE_SIZE, STANDARD_IMAGE_SIZE);
    VirtualDevice aDev;
    aDev.SetOutputSizePixel(aSize);
    aDev.SetLineColor();
    aDev.SetFillColor(STANDARD_IMAGE_CLEAR);
    aDev.DrawRect(Rectangle(Point(), aSize));
    aDev.SetFillColor(rFill);
    aDev.SetLineColor(Color(0x40, 0x40, 0x40));
    if (eShape == BoxShape::Disc)
        aDev.DrawEllipse(Rectangle(Point(1, 1), Size(30, 30)));
    else
    {
        const Point aCorners[] = {Point(16, 1), Point(31, 29), Point(1, 29), Point(16, 1)};
        aDev.DrawPolygon(Polygon(4, aCorners));
    }
    Font aFont(FAMILY_SWISS, Size(0, eShape == BoxShape::Disc ? 22 : 18));
    aFont.SetWeight(WEIGHT_BOLD);
    aDev.SetFont(aFont);
    aDev.SetTextColor(eShape == BoxShape::Disc ? Color(0xFF, 0xFF, 0xFF) : Color(0, 0, 0));
    const Rectangle aSignRect = eShape == BoxShape::Disc ? Rectangle(Point(1, 1), Size(30, 30))
                                                         : Rectangle(Point(1, 9), Size(30, 20));
    aDev.DrawText(aSignRect, rSign, TEXT_DRAW_CENTER | TEXT_DRAW_VCENTER);
    return Image(BitmapEx(aDev.GetBitmap(Point(), aSize), STANDARD_IMAGE_CLEAR));
}
} // namespace

Image InfoBox::GetStandardImage()
{
    static const Image aImage =
        drawStandardImage(BoxShape::Disc, Color(0x20, 0x60, 0xC0), rtl::OUString(u"i"));
    return aImage;
}

Image WarningBox::GetStandardImage()
{
    static const Image aImage =
        drawStandardImage(BoxShape::Triangle, Color(0xF0, 0xC0, 0x20), rtl::OUString(u"!"));
    return aImage;
}

Image ErrorBox::GetStandardImage()
{
    static const Image aImage =
        drawStandardImage(BoxShape::Disc, Color(0xD0, 0x20, 0x20), rtl::OUString(u"\u00D7"));
    return aImage;
}

Image QueryBox::GetStandardImage()
{
    static const Image aImage =
        drawStandardImage(BoxShape::Disc, Color(0x20, 0x60, 0xC0), rtl::OUString(u"?"));
    return aImage;
}
