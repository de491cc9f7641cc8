#include <guikit/msgbox.hxx>

#include <algorithm>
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

short MessBox::Execute()
{
    ModalRecord aRecord;
    aRecord.aKind = rtl::OUString::createFromAscii(mpKind);
    aRecord.nStyle = mnStyle;
    aRecord.aTitle = maTitle;
    aRecord.aMessage = maMessage;
    for (const ExtraButton& r : maExtraButtons)
        aRecord.aExtraButtons.push_back(r.aText);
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
