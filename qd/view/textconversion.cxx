// The Korean conversion run over the document: the outliner walks the texts as for spelling,
// opens each text that has a convertible character and asks, character by character, what it
// becomes; leaving a character everywhere holds for the rest of the run.
#include <view/outliner.hxx>
#include <view/textconversion.hxx>
#include <view/view.hxx>
#include <tools/chineseconversion.hxx>
#include <i18npool/mslangid.hxx>
#include <viewshell/viewshell.hxx>

#include <set>

namespace qd
{
namespace
{
constexpr long WIDTH = 320;
constexpr long ROW = 26;

// The characters around nPos up to the next space: what the user reads the character in.
rtl::OUString wordAround(const rtl::OUString& rText, sal_Int32 nPos)
{
    sal_Int32 nStart = nPos, nEnd = nPos + 1;
    while (nStart > 0 && rText[nStart - 1] > u' ')
        --nStart;
    while (nEnd < rText.getLength() && rText[nEnd] > u' ')
        ++nEnd;
    return rText.copy(nStart, nEnd - nStart);
}
} // namespace

HangulHanjaConversionDialog::ResultButton::ResultButton(Dialog& rDialog, short nResult)
    : PushButton(&rDialog), mrDialog(rDialog), mnResult(nResult)
{
}

void HangulHanjaConversionDialog::ResultButton::Click()
{
    mrDialog.EndDialog(mnResult);
}

HangulHanjaConversionDialog::HangulHanjaConversionDialog(
    ::Window* pParent, const rtl::OUString& rWord, const std::vector<sal_Unicode>& rCandidates)
    : ModalDialog(pParent), maCandidates(rCandidates), maOriginal(this), maSuggestions(this),
      maReplace(*this, RESULT_REPLACE), maIgnore(*this, RESULT_IGNORE),
      maIgnoreAll(*this, RESULT_IGNORE_ALL), maClose(this)
{
    SetText(u"Hangul/Hanja Conversion");
    SetSizePixel(Size(WIDTH, 6 * ROW + 16));
    maOriginal.SetId(FT_ORIGINAL);
    maOriginal.SetText(rWord);
    maOriginal.SetPosSizePixel(Point(8, 8), Size(WIDTH - 16, ROW - 4));
    maSuggestions.SetId(LB_SUGGESTIONS);
    for (sal_Unicode c : maCandidates)
        maSuggestions.InsertEntry(rtl::OUString(c));
    if (!maCandidates.empty())
        maSuggestions.SelectEntryPos(0);
    maSuggestions.SetPosSizePixel(Point(8, 8 + ROW), Size(WIDTH - 112, 5 * ROW - 8));
    const std::pair<PushButton*, std::pair<sal_uInt16, const char16_t*>> aButtons[] = {
        {&maReplace, {PB_REPLACE, u"~Replace"}},
        {&maIgnore, {PB_IGNORE, u"~Ignore"}},
        {&maIgnoreAll, {PB_IGNORE_ALL, u"Always I~gnore"}},
        {&maClose, {PB_CLOSE, u"~Close"}}};
    long nY = 8 + ROW;
    for (const auto& [pButton, rInfo] : aButtons)
    {
        pButton->SetId(rInfo.first);
        pButton->SetText(rInfo.second);
        pButton->SetPosSizePixel(Point(WIDTH - 96, nY), Size(88, ROW - 2));
        nY += ROW + 4;
    }
    for (::Window* pWindow : std::initializer_list<::Window*>{
             &maOriginal, &maSuggestions, &maReplace, &maIgnore, &maIgnoreAll, &maClose})
        pWindow->Show();
}

sal_Unicode HangulHanjaConversionDialog::GetChosen() const
{
    const sal_uInt16 nPos = maSuggestions.GetSelectEntryPos();
    if (nPos < maCandidates.size())
        return maCandidates[nPos];
    return maCandidates.empty() ? 0 : maCandidates.front();
}

// ---- the outliner's run ---------------------------------------------------------------------

void Outliner::PrepareConversionRun()
{
    // As a spelling run, but the first object of the walk is remembered afresh.
    mbFirstObjectSet = false;
    mxFirstObject.reset();
    PrepareSpellCheck();
}

bool Outliner::hasConvertibleTextPortion() const
{
    if (mnConversionLanguage != MsLangId::LANGUAGE_KOREAN)
        return false;
    for (sal_Int32 nPara = 0; nPara < GetParagraphCount(); ++nPara)
    {
        const rtl::OUString aText = GetText(sal_uInt16(nPara));
        for (sal_Int32 i = 0; i < aText.getLength(); ++i)
            if (!tools::HangulHanjaConversion::GetCandidates(aText[i]).empty())
                return true;
    }
    return false;
}

void Outliner::prepareFoundConversionObject()
{
    SetUpdateMode(true);
    const bool bConvertible = hasConvertibleTextPortion();
    SetUpdateMode(false);
    if (!bConvertible)
        return;
    mbStringFound = true;
    mbMatchMayExist = true;
    enterTextEditOnFoundObject();
}

bool Outliner::ConvertNextDocument()
{
    if (isOutlineShell())
    {
        // The outline view holds one text only.
        showRunFinishedMessage();
        return false;
    }
    initializeForDirection(true);
    if (mpViewShell)
        mpWindow = mpViewShell->GetActiveWindow();
    advanceToNextTextObject();
    ClearModifyFlag();
    if (!mbFirstObjectSet)
    {
        mbFirstObjectSet = true;
        mxFirstObject = mxObject;
    }
    else if (mnText == 0 && mxObject.get() && mxObject.get() == mxFirstObject.get())
    {
        // Round the document once: every text has been offered. The text the walk opened
        // again is no selection of the user's.
        if (mpView)
        {
            mpView->UnmarkAllObj();
            endTextEditOfView();
        }
        showRunFinishedMessage();
        return false;
    }
    return !mbEndOfSearch;
}

bool Outliner::convertOpenText(OutlinerView& rView, bool bInteractive,
                               std::set<sal_Unicode>& rIgnoreAll)
{
    ::Outliner* pText = rView.GetOutliner();
    if (!pText)
        return true;
    for (sal_Int32 nPara = 0; nPara < pText->GetParagraphCount(); ++nPara)
    {
        // A replacement keeps the paragraph's length (one character for one): the text is read
        // again only after one.
        rtl::OUString aText = pText->GetText(sal_uInt16(nPara));
        for (sal_Int32 nPos = 0; nPos < aText.getLength(); ++nPos)
        {
            const sal_Unicode c = aText[nPos];
            if (rIgnoreAll.count(c))
                continue;
            const std::vector<sal_Unicode> aCandidates =
                tools::HangulHanjaConversion::GetCandidates(c);
            if (aCandidates.empty())
                continue;
            // The character is shown selected in its text while the dialog asks.
            rView.SetSelection(ESelection(sal_uInt16(nPara), sal_uInt16(nPos), sal_uInt16(nPara),
                                          sal_uInt16(nPos + 1)));
            sal_Unicode cTo = aCandidates.front();
            if (bInteractive)
            {
                HangulHanjaConversionDialog aDialog(nullptr, wordAround(aText, nPos), aCandidates);
                const short nResult = aDialog.Execute();
                if (nResult == HangulHanjaConversionDialog::RESULT_IGNORE)
                    continue;
                if (nResult == HangulHanjaConversionDialog::RESULT_IGNORE_ALL)
                {
                    rIgnoreAll.insert(c);
                    continue;
                }
                if (nResult != HangulHanjaConversionDialog::RESULT_REPLACE)
                    return false;
                cTo = aDialog.GetChosen();
            }
            rView.InsertText(rtl::OUString(cTo));
            aText = pText->GetText(sal_uInt16(nPara));
        }
    }
    return true;
}

void Outliner::RunTextConversion(LanguageType nSourceLanguage, LanguageType /*nTargetLanguage*/,
                                 sal_Int32 /*nOptions*/, bool bInteractive)
{
    mpSearchItem = nullptr;
    meMode = RunMode::TextConversion;
    mbDirectionIsForward = true;
    mnConversionLanguage = nSourceLanguage;
    PrepareConversionRun();
    if (mpViewShell)
    {
        // The text shown first (the outline's, or nothing in a drawing view), then each text of
        // the walk.
        std::set<sal_Unicode> aIgnoreAll;
        for (;;)
        {
            OutlinerView* pView = getOutlinerView();
            if (pView && !convertOpenText(*pView, bInteractive, aIgnoreAll))
                break;
            if (!ConvertNextDocument())
                break;
        }
    }
    EndTextConversion();
}

void Outliner::EndTextConversion()
{
    EndSpellCheck();
}
} // namespace qd
