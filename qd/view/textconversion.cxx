// The Korean conversion run over the document: the outliner walks the texts as for spelling,
// opens each text that has a convertible character and asks, character by character, what it
// becomes; leaving a character everywhere holds for the rest of the run.
#include <view/outliner.hxx>
#include <view/textconversion.hxx>
#include <view/view.hxx>
#include <tools/chineseconversion.hxx>
#include <i18npool/mslangid.hxx>
#include <viewshell/viewshell.hxx>

#include <guikit/button.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/textitems.hxx>

#include <algorithm>
#include <set>
#include <string_view>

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
    ::Window* pParent, const rtl::OUString& rOriginal,
    const std::vector<rtl::OUString>& rCandidates, bool bByCharacter)
    : ModalDialog(pParent), maCandidates(rCandidates), maOriginal(this), maSuggestions(this),
      maReplace(*this, RESULT_REPLACE), maIgnore(*this, RESULT_IGNORE),
      maIgnoreAll(*this, RESULT_IGNORE_ALL), maClose(this), maByCharacter(this)
{
    SetText(u"Hangul/Hanja Conversion");
    SetSizePixel(Size(WIDTH, 7 * ROW + 16));
    maOriginal.SetId(FT_ORIGINAL);
    maOriginal.SetText(rOriginal);
    maOriginal.SetPosSizePixel(Point(8, 8), Size(WIDTH - 16, ROW - 4));
    maSuggestions.SetId(LB_SUGGESTIONS);
    for (const rtl::OUString& rCandidate : maCandidates)
        maSuggestions.InsertEntry(rCandidate);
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
    maByCharacter.SetId(CB_BY_CHARACTER);
    maByCharacter.SetText(u"Replace b~y character");
    maByCharacter.SetPosSizePixel(Point(8, 8 + 6 * ROW), Size(WIDTH - 16, ROW - 4));
    maByCharacter.Check(bByCharacter);
    maByCharacter.SetClickHdl(LINK(this, HangulHanjaConversionDialog, ByCharacterHdl));
    for (::Window* pWindow :
         std::initializer_list<::Window*>{&maOriginal, &maSuggestions, &maReplace, &maIgnore,
                                          &maIgnoreAll, &maClose, &maByCharacter})
        pWindow->Show();
}

IMPL_LINK_NOARG(HangulHanjaConversionDialog, ByCharacterHdl)
{
    EndDialog(RESULT_BY_CHARACTER);
    return 1;
}

rtl::OUString HangulHanjaConversionDialog::GetChosen() const
{
    const sal_uInt16 nPos = maSuggestions.GetSelectEntryPos();
    if (nPos < maCandidates.size())
        return maCandidates[nPos];
    return maCandidates.empty() ? rtl::OUString() : maCandidates.front();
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

namespace
{
// What is converted at nPos: the longest word from there the dictionary holds (unless the run
// goes by character), else the character; its length (0: nothing) and candidates.
sal_Int32 convertibleAt(const rtl::OUString& rText, sal_Int32 nPos, bool bByCharacter,
                        std::vector<rtl::OUString>& rCandidates)
{
    using tools::HangulHanjaConversion;
    if (!bByCharacter)
        for (sal_Int32 nLength = std::min<sal_Int32>(HangulHanjaConversion::MAX_WORD_LENGTH,
                                                     rText.getLength() - nPos);
             nLength >= 2; --nLength)
        {
            rCandidates = HangulHanjaConversion::GetWordCandidates(
                std::u16string_view(rText.getStr() + nPos, size_t(nLength)));
            if (!rCandidates.empty())
                return nLength;
        }
    rCandidates.clear();
    for (sal_Unicode c : HangulHanjaConversion::GetCandidates(rText[nPos]))
        rCandidates.emplace_back(c);
    return rCandidates.empty() ? 0 : 1;
}
} // namespace

void Outliner::applyConversionTarget(OutlinerView& rView, const ESelection& rPlace,
                                     const ConversionRun& rRun)
{
    ::Outliner* pText = rView.GetOutliner();
    if (!pText || (rRun.nTarget == rRun.nSource && !rRun.pFont))
        return;
    QfxItemSet aSet(pText->GetEmptyItemSet());
    if (rRun.nTarget != rRun.nSource)
        aSet.Put(QvxLanguageItem(rRun.nTarget, EE_CHAR_LANGUAGE_CJK));
    if (rRun.pFont)
        aSet.Put(QvxFontItem(*rRun.pFont, EE_CHAR_FONTINFO_CJK));
    pText->QuickSetAttribs(aSet, rPlace);
}

bool Outliner::convertOpenText(OutlinerView& rView, ConversionRun& rRun)
{
    ::Outliner* pText = rView.GetOutliner();
    if (!pText)
        return true;
    for (sal_Int32 nPara = 0; nPara < pText->GetParagraphCount(); ++nPara)
    {
        // A replacement keeps the paragraph's length (a word's spellings are as long as it):
        // the text is read again only after one.
        rtl::OUString aText = pText->GetText(sal_uInt16(nPara));
        for (sal_Int32 nPos = 0; nPos < aText.getLength(); ++nPos)
        {
            std::vector<rtl::OUString> aCandidates;
            const sal_Int32 nLength = convertibleAt(aText, nPos, rRun.bByCharacter, aCandidates);
            if (nLength == 0)
                continue;
            const rtl::OUString aOriginal = aText.copy(nPos, nLength);
            if (rRun.aIgnoreAll.count(aOriginal))
            {
                nPos += nLength - 1;
                continue;
            }
            // What is converted is shown selected in its text while the dialog asks.
            const ESelection aPlace{sal_uInt16(nPara), sal_uInt16(nPos), sal_uInt16(nPara),
                                    sal_uInt16(nPos + nLength)};
            rView.SetSelection(aPlace);
            rtl::OUString aTo = aCandidates.front();
            if (rRun.bInteractive)
            {
                HangulHanjaConversionDialog aDialog(
                    nullptr, nLength > 1 ? aOriginal : wordAround(aText, nPos), aCandidates,
                    rRun.bByCharacter);
                const short nResult = aDialog.Execute();
                if (nResult == HangulHanjaConversionDialog::RESULT_BY_CHARACTER)
                {
                    // the same place again, in the other way of going
                    rRun.bByCharacter = aDialog.IsByCharacter();
                    --nPos;
                    continue;
                }
                if (nResult == HangulHanjaConversionDialog::RESULT_IGNORE ||
                    nResult == HangulHanjaConversionDialog::RESULT_IGNORE_ALL)
                {
                    if (nResult == HangulHanjaConversionDialog::RESULT_IGNORE_ALL)
                        rRun.aIgnoreAll.insert(aOriginal);
                    nPos += nLength - 1;
                    continue;
                }
                if (nResult != HangulHanjaConversionDialog::RESULT_REPLACE)
                    return false;
                aTo = aDialog.GetChosen();
            }
            rView.InsertText(aTo);
            applyConversionTarget(rView, aPlace, rRun);
            nPos += nLength - 1;
            aText = pText->GetText(sal_uInt16(nPara));
        }
    }
    return true;
}

void Outliner::RunTextConversion(LanguageType nSourceLanguage, LanguageType nTargetLanguage,
                                 const Font* pTargetFont, sal_Int32 nOptions, bool bInteractive)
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
        ConversionRun aRun;
        aRun.bInteractive = bInteractive;
        aRun.bByCharacter = (nOptions & CONVERSION_CHARACTER_BY_CHARACTER) != 0;
        aRun.nSource = nSourceLanguage;
        aRun.nTarget = nTargetLanguage;
        aRun.pFont = pTargetFont;
        for (;;)
        {
            OutlinerView* pView = getOutlinerView();
            if (pView && !convertOpenText(*pView, aRun))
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
