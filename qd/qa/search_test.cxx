// Search and replace across a presentation as the search dialog drives it: each request goes
// through the frame's dispatcher to the document shell's search function, which walks slides,
// notes and the outline, shows and opens each match, and asks (a scripted answer) before it
// goes on from the other end. The model is checked after each step.
#include "drawediting.hxx"
#include "framedpresentation.hxx"

#include <drawviewsh/drawviewshell.hxx>
#include <func/fuhhconv.hxx>
#include <func/fusearch.hxx>
#include <appframe/commonslots.hxx>
#include <module/qdmod.hxx>
#include <modulebase/qdresid.hxx>
#include <view/outliner.hxx>
#include <view/outlineview.hxx>
#include <view/spelldlgchildwindow.hxx>
#include <view/textconversion.hxx>
#include <view/view.hxx>
#include <drawviewsh/outlineviewshell.hxx>
#include <docmodel/qdpage.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/srchitem.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/dialog.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <uitools/langoptions.hxx>
#include <itemstore/items.hxx>
#include <shapekit/thesdlg.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>
#include <tools/chineseconversion.hxx>
#include <i18npool/mslangid.hxx>
#include <appframe/request.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace qdtest;

constexpr sal_uInt16 SID_EXECUTE_SEARCH = 10502;
constexpr sal_uInt16 SID_SEARCH_OFF = 10501;
constexpr sal_uInt16 SID_SEARCH_ITEM = 10291;

class SearchAcrossSlides : public FramedPresentationFixture
{
protected:
    void SetUp() override
    {
        FramedPresentationFixture::SetUp();
        ModalScript::Reset();
        QdDrawDocument& rDoc = doc();
        rDoc.InsertNewSlide(0);
        rDoc.InsertNewSlide(1);
        ASSERT_EQ(3, rDoc.GetQdPageCount(PK_STANDARD));
        rDoc.SetQdrUndoManager(&maUndoManager);
        maDocShell.SetUndoManager(&maUndoManager);
        // The document's own commands, as the frame's object shell answers them.
        mpFrame->GetDispatcher()->Push(maDocShell);
        mpFrame->GetDispatcher()->Flush();
    }
    void TearDown() override
    {
        ModalScript::Reset();
        maDocShell.SetDocShellFunction(qd::FunctionReference());
        mpFrame->GetDispatcher()->Pop(maDocShell);
        mpFrame->GetDispatcher()->Flush();
        maUndoManager.Clear();
        doc().SetQdrUndoManager(nullptr);
        maDocShell.SetUndoManager(nullptr);
        FramedPresentationFixture::TearDown();
    }
    QdDrawDocument& doc() { return *maDocShell.GetDoc(); }
    QdPage& page(sal_uInt16 n, PageKind eKind = PK_STANDARD) { return *doc().GetQdPage(n, eKind); }
    /** A text frame with the paragraphs ("\n" between them) on the page. */
    QdrObject* addText(QdPage& rPage, const char16_t* pText)
    {
        auto* pObj = new QdrRectObj(
            OBJ_TEXT, Rectangle(Point(1000, 1000 + 1500 * rPage.GetObjCount()), Size(8000, 1000)));
        rPage.InsertObject(pObj);
        ::Outliner aOutliner(&doc().GetItemPool(), OUTLINERMODE_TEXTOBJECT);
        aOutliner.SetText(rtl::OUString(pText));
        pObj->SetOutlinerParaObject(aOutliner.CreateParaObject());
        return pObj;
    }
    /** The document saved and read by python3-odf: each page's non-empty paragraphs, "|"
        between them, a line a page. */
    std::string savedPageTexts()
    {
        return readSavedWithOdf(doc(), R"(
import sys
from odf.opendocument import load
from odf import draw, text, teletype
doc = load(sys.argv[1])
for page in doc.getElementsByType(draw.Page):
    texts = [teletype.extractText(p) for p in page.getElementsByType(text.P)]
    print('|'.join(t for t in texts if t))
)");
    }
    qd::DrawViewShell* draw() const
    {
        return dynamic_cast<qd::DrawViewShell*>(mpBase->GetMainViewShell().get());
    }
    /** One request of the search dialog. */
    void search(QvxSearchCmd eCmd, const char16_t* pSearch, const char16_t* pReplace = u"",
                bool bBackward = false)
    {
        QvxSearchItem aItem(SID_SEARCH_ITEM);
        aItem.SetCommand(eCmd);
        aItem.SetSearchString(rtl::OUString(pSearch));
        aItem.SetReplaceString(rtl::OUString(pReplace));
        aItem.SetBackward(bBackward);
        mpFrame->GetDispatcher()->Execute(SID_EXECUTE_SEARCH, QFX_CALLMODE_SYNCHRON, {&aItem});
        EXPECT_EQ(QfxDispatchError::None, mpFrame->GetDispatcher()->GetLastError());
        update();
    }
    void searchOff()
    {
        mpFrame->GetDispatcher()->Execute(SID_SEARCH_OFF, QFX_CALLMODE_SYNCHRON);
        update();
    }
    /** Where the view stands: page kind and slide number, the open text and its selected
        part, e.g. "slide 1: [apple] pie". */
    std::string shown() const
    {
        qd::DrawViewShell* pDraw = draw();
        if (!pDraw)
            return "no draw view";
        std::string s = pDraw->GetPageKind() == PK_NOTES ? "notes " : "slide ";
        s += std::to_string(pDraw->GetCurrentPageTabId());
        qd::View* pView = pDraw->GetView();
        if (!pView->IsTextEdit())
            return s;
        const OutlinerView* pOV = pView->GetTextEditOutlinerView();
        ESelection aSel = pOV->GetSelection();
        aSel.Adjust();
        const rtl::OUString aText = pOV->GetOutliner()->GetText(aSel.nStartPara);
        return s + ": " + str(aText.copy(0, aSel.nStartPos)) + "[" +
               str(aText.copy(aSel.nStartPos, aSel.nEndPos - aSel.nStartPos)) + "]" +
               str(aText.copy(aSel.nEndPos));
    }
    /** The texts of the modal boxes shown since the last call, "|" between them. */
    std::string boxes()
    {
        std::string s;
        for (const ModalRecord& r : ModalScript::GetShown())
            s += (s.empty() ? "" : "|") + str(r.aKind) + " " + str(r.aMessage);
        ModalScript::Reset();
        return s;
    }
    static std::string box(const char* pKind, sal_uInt16 nText)
    {
        return std::string(pKind) + " " + str(QdResId(nText).toString());
    }

    qd::UndoManager maUndoManager;
};

TEST_F(SearchAcrossSlides, AFindFromTheLastSlideAsksAndWrapsToTheMatchOnTheFirst)
{
    addText(page(0), u"an apple pie");
    addText(page(2), u"no fruit here");
    ASSERT_TRUE(draw());
    draw()->SwitchPage(2);
    ASSERT_EQ("slide 3", shown());

    ModalScript::PushAnswer(RET_YES);
    search(QVX_SEARCHCMD_FIND, u"APPLE");
    EXPECT_EQ(box("QueryBox", 20324), boxes());
    EXPECT_EQ("slide 1: an [apple] pie", shown());
    EXPECT_EQ(page(0).GetObj(page(0).GetObjCount() - 1), draw()->GetView()->GetTextEditObject());

    // Each later find that reaches the end asks again: a match makes wrapping worth offering.
    ModalScript::PushAnswer(RET_YES);
    search(QVX_SEARCHCMD_FIND, u"APPLE");
    EXPECT_EQ(box("QueryBox", 20324), boxes());
    EXPECT_EQ("slide 1: an [apple] pie", shown());

    // No: the run ends where it stands.
    ModalScript::PushAnswer(RET_NO);
    search(QVX_SEARCHCMD_FIND, u"APPLE");
    EXPECT_EQ(box("QueryBox", 20324), boxes());
    searchOff();
    EXPECT_FALSE(maDocShell.GetDocShellFunction());
    EXPECT_EQ(0u, maUndoManager.GetUndoActionCount()) << "a find changes nothing";
}

TEST_F(SearchAcrossSlides, AMatchOutsideTheVisibleAreaIsScrolledIntoView)
{
    addText(page(0), u"nothing to find");
    // A frame near the third slide's bottom right corner.
    auto* pFar = new QdrRectObj(OBJ_TEXT, Rectangle(Point(17000, 16000), Size(8000, 1500)));
    page(2).InsertObject(pFar);
    ::Outliner aOutliner(&doc().GetItemPool(), OUTLINERMODE_TEXTOBJECT);
    aOutliner.SetText(rtl::OUString(u"ripe kiwi"));
    pFar->SetOutlinerParaObject(aOutliner.CreateParaObject());
    ASSERT_TRUE(draw());
    // The pane laid out as the frame's window, then zoomed in on the top left corner.
    draw()->GetParentWindow()->SetPosSizePixel(Point(0, 0), Size(640, 480));
    draw()->Resize();
    qd::Window& rWin = *draw()->GetActiveWindow();
    ASSERT_GT(rWin.GetOutputSizePixel().Width(), 0);
    draw()->SetZoomRect(Rectangle(Point(0, 0), Size(5000, 3750)));
    const auto visibleArea = [&rWin]
    { return rWin.PixelToLogic(Rectangle(Point(0, 0), rWin.GetOutputSizePixel())); };
    const long nZoom = rWin.GetZoom();
    ASSERT_GT(nZoom, 200);
    ASSERT_FALSE(visibleArea().IsOver(pFar->GetLogicRect()));

    search(QVX_SEARCHCMD_FIND, u"kiwi");
    EXPECT_EQ("slide 3: ripe [kiwi]", shown());
    const Rectangle aShown = visibleArea();
    const Rectangle aCaret = draw()->GetView()->GetTextEditCaretRect();
    ASSERT_FALSE(aCaret.IsEmpty());
    EXPECT_TRUE(pFar->GetLogicRect().IsInside(aCaret.TopLeft())) << "the caret ends the match";
    EXPECT_TRUE(aShown.IsInside(aCaret)) << "the match's end is shown";
    // "ripe " before the match is narrower than the shown width: its start is shown too.
    EXPECT_TRUE(aShown.IsInside(Point(pFar->GetLogicRect().Left() + 1500, aCaret.Top())));
    EXPECT_EQ(rWin.GetZoom(), nZoom) << "scrolled, not zoomed";
}

TEST_F(SearchAcrossSlides, NothingFoundSaysSoAndKeepsTheViewAsItWas)
{
    addText(page(1), u"plum");
    ASSERT_TRUE(draw());
    // From the first slide the walk begins at the start of the document: nothing to ask.
    ModalScript::PushAnswer(RET_OK);
    search(QVX_SEARCHCMD_FIND, u"zebra");
    EXPECT_EQ(box("InfoBox", 20355), boxes());
    EXPECT_EQ("slide 1", shown());

    // From the second slide: asked at the end, then told at the second end.
    searchOff();
    draw()->SwitchPage(1);
    ModalScript::PushAnswer(RET_YES);
    ModalScript::PushAnswer(RET_OK);
    search(QVX_SEARCHCMD_FIND, u"zebra");
    EXPECT_EQ(box("QueryBox", 20324) + "|" + box("InfoBox", 20355), boxes());
    EXPECT_EQ("slide 2", shown());
}

TEST_F(SearchAcrossSlides, ABackwardFindWalksToTheStartAndAsksToGoOnFromTheEnd)
{
    addText(page(0), u"cherry one");
    addText(page(2), u"cherry three");
    addText(page(2), u"cherry four");
    ASSERT_TRUE(draw());
    draw()->SwitchPage(1);
    search(QVX_SEARCHCMD_FIND, u"cherry", u"", true);
    EXPECT_EQ("", boxes());
    EXPECT_EQ("slide 1: [cherry] one", shown());
    ModalScript::PushAnswer(RET_YES);
    search(QVX_SEARCHCMD_FIND, u"cherry", u"", true);
    EXPECT_EQ(box("QueryBox", 20325), boxes());
    // From the end backwards: the last object of the last slide first.
    EXPECT_EQ("slide 3: [cherry] four", shown());
    search(QVX_SEARCHCMD_FIND, u"cherry", u"", true);
    EXPECT_EQ("slide 3: [cherry] three", shown());
}

TEST_F(SearchAcrossSlides, ReplaceAllIsOneUndoStepAcrossSlidesAndNotesAndIsSaved)
{
    QdrObject* pFirst = addText(page(0), u"old and old");
    QdrObject* pThird = addText(page(2), u"Old times");
    QdrObject* pNotes = addText(page(1, PK_NOTES), u"note: old");
    QdrObject* pOther = addText(page(1), u"new");
    ASSERT_TRUE(draw());
    draw()->SwitchPage(1);

    search(QVX_SEARCHCMD_REPLACE_ALL, u"old", u"new");
    EXPECT_EQ("", boxes()) << "replacements found: nothing to ask or tell";
    // The view it started in is shown again, on the slide it showed.
    ASSERT_TRUE(draw());
    EXPECT_EQ("slide 2", shown());
    EXPECT_EQ("new and new", textOf(pFirst));
    EXPECT_EQ("new times", textOf(pThird));
    EXPECT_EQ("note: new", textOf(pNotes));
    EXPECT_EQ("new", textOf(pOther));
    ASSERT_EQ(1u, maUndoManager.GetUndoActionCount());
    EXPECT_EQ(savedPageTexts(), "new and new\nnew|note: new\nnew times\n");

    maUndoManager.Undo();
    EXPECT_EQ("old and old", textOf(pFirst));
    EXPECT_EQ("Old times", textOf(pThird));
    EXPECT_EQ("note: old", textOf(pNotes));
    maUndoManager.Redo();
    EXPECT_EQ("new and new", textOf(pFirst));
    EXPECT_EQ("note: new", textOf(pNotes));

    // Nothing to replace: said so, and nothing to undo.
    ModalScript::PushAnswer(RET_OK);
    search(QVX_SEARCHCMD_REPLACE_ALL, u"old", u"new");
    EXPECT_EQ(box("InfoBox", 20355), boxes());
    EXPECT_EQ(1u, maUndoManager.GetUndoActionCount());
}

// Tools > Language > Hangul/Hanja Conversion: every text of the document is walked once from the
// shown slide; each convertible character is asked for in the conversion dialog, which the
// script works as a user would.
class KoreanConversion : public SearchAcrossSlides
{
protected:
    using Dlg = qd::HangulHanjaConversionDialog;
    struct Step
    {
        char16_t cChoose; // the suggestion to select before the button, 0 for none
        sal_uInt16 nButton;
    };
    void SetUp() override
    {
        SearchAcrossSlides::SetUp();
        QvtLanguageOptions::SetAsianSupport(true);
        DialogScript::Reset();
    }
    void TearDown() override
    {
        DialogScript::Reset();
        QvtLanguageOptions::SetAsianSupport(false);
        SearchAcrossSlides::TearDown();
    }
    /** The run with the steps; the words the dialogs showed, "|" between them. */
    std::string convert(const std::vector<Step>& rSteps)
    {
        std::string aWords;
        for (const Step& rStep : rSteps)
            DialogScript::Push(
                [rStep, &aWords](Dialog& rDialog)
                {
                    auto* pWord = rDialog.GetControl<FixedText>(Dlg::FT_ORIGINAL);
                    auto* pList = rDialog.GetControl<ListBox>(Dlg::LB_SUGGESTIONS);
                    auto* pButton = rDialog.GetControl<PushButton>(rStep.nButton);
                    ASSERT_TRUE(pWord && pList && pButton);
                    aWords += (aWords.empty() ? "" : "|") + str(pWord->GetText());
                    if (rStep.cChoose)
                    {
                        sal_uInt16 nPos = 0;
                        while (nPos < pList->GetEntryCount() &&
                               pList->GetEntry(nPos) != rtl::OUString(rStep.cChoose))
                            ++nPos;
                        ASSERT_LT(nPos, pList->GetEntryCount()) << "no such suggestion";
                        pList->SelectEntryPos(nPos);
                    }
                    pButton->Click();
                });
        ModalScript::PushAnswer(RET_OK);
        mpFrame->GetDispatcher()->Execute(sal_uInt16(10959), QFX_CALLMODE_SYNCHRON);
        EXPECT_EQ(QfxDispatchError::None, mpFrame->GetDispatcher()->GetLastError());
        update();
        EXPECT_FALSE(DialogScript::HasPending()) << "fewer characters asked for than scripted";
        return aWords;
    }
};

TEST_F(KoreanConversion, EachCharacterIsAskedForAndTheChoicesGoIntoTheSlides)
{
    struct Case
    {
        const char* pName;
        std::vector<const char16_t*> aTexts; // on slides 1, 2, 3
        std::vector<Step> aSteps;
        std::string aWords;
        std::vector<std::string> aExpected;
        std::string aBoxes;
    };
    const std::string aDone = box("InfoBox", 20731);
    const Case aCases[] = {
        {"a chosen Hanja, a skipped syllable, a Hanja read as Hangul",
         {u"한국 ok", u"", u"語"},
         {{u'韓', Dlg::PB_REPLACE}, {0, Dlg::PB_IGNORE}, {0, Dlg::PB_REPLACE}},
         "한국|韓국|語",
         {"韓국 ok", "", "어"},
         aDone},
        {"always ignoring a syllable, then closing",
         {u"국 국", u"국어", u""},
         {{0, Dlg::PB_IGNORE_ALL}, {0, Dlg::PB_CLOSE}},
         "국|국어",
         {"국 국", "국어", ""},
         ""},
        {"nothing to convert", {u"plain", u"", u"text"}, {}, "", {"plain", "", "text"}, aDone},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        std::vector<QdrObject*> aObjects;
        for (sal_uInt16 i = 0; i < 3; ++i)
            aObjects.push_back(*c.aTexts[i] ? addText(page(i), c.aTexts[i]) : nullptr);
        ASSERT_TRUE(draw());
        draw()->SwitchPage(0);
        maUndoManager.Clear();
        EXPECT_EQ(c.aWords, convert(c.aSteps));
        EXPECT_EQ(c.aBoxes, boxes());
        for (sal_uInt16 i = 0; i < 3; ++i)
            EXPECT_EQ(c.aExpected[i], aObjects[i] ? textOf(aObjects[i]) : "") << i;
        // The run leaves the slide it started on shown, with no text open.
        ASSERT_TRUE(draw());
        EXPECT_EQ("slide 1", shown());
        const bool bChanged = c.aExpected[0] != str(rtl::OUString(c.aTexts[0])) ||
                              c.aExpected[2] != str(rtl::OUString(c.aTexts[2]));
        EXPECT_EQ(bChanged ? 1u : 0u, maUndoManager.GetUndoActionCount());
        for (QdrObject* pObj : aObjects)
            if (pObj)
                delete page(pObj->GetPage() == &page(0)   ? 0
                            : pObj->GetPage() == &page(1) ? 1
                                                          : 2)
                    .RemoveObject(pObj->GetOrdNum());
    }
}

TEST_F(KoreanConversion, TheRunIsOneUndoStepAndIsSaved)
{
    QdrObject* pFirst = addText(page(0), u"한 ok");
    QdrObject* pNotes = addText(page(1, PK_NOTES), u"國");
    ASSERT_TRUE(draw());
    draw()->SwitchPage(1);
    // From the second slide: its notes come after the slides, then the walk goes round.
    EXPECT_EQ("國|한", convert({{0, Dlg::PB_REPLACE}, {u'漢', Dlg::PB_REPLACE}}));
    EXPECT_EQ(box("InfoBox", 20731), boxes());
    EXPECT_EQ("漢 ok", textOf(pFirst));
    EXPECT_EQ("국", textOf(pNotes));
    EXPECT_EQ("slide 2", shown());
    EXPECT_EQ(savedPageTexts(), "漢 ok\n국\n\n");
    ASSERT_EQ(1u, maUndoManager.GetUndoActionCount());
    maUndoManager.Undo();
    EXPECT_EQ("한 ok", textOf(pFirst));
    EXPECT_EQ("國", textOf(pNotes));
}

TEST_F(KoreanConversion, TheOutlineViewConvertsItsTextAndWritesItIntoTheSlides)
{
    ASSERT_NO_FATAL_FAILURE(setTitles({u"한 title", u"plain", u"國"}));
    OutlinerView* pView = showOutline();
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ("한|國", convert({{u'韓', Dlg::PB_REPLACE}, {0, Dlg::PB_REPLACE}}));
    EXPECT_EQ(box("InfoBox", 20731), boxes());
    EXPECT_EQ("韓 title", textOf(page(0).GetPresObj(PRESOBJ_TITLE)));
    EXPECT_EQ("plain", textOf(page(1).GetPresObj(PRESOBJ_TITLE)));
    EXPECT_EQ("국", textOf(page(2).GetPresObj(PRESOBJ_TITLE)));
}

// With "Replace by character" switched off in the dialog, the run asks for whole words the
// dictionary holds (the longest at each place) and replaces each by the spelling chosen; a word
// it does not hold still goes a character at a time.
TEST_F(KoreanConversion, SwitchedToWordsTheDialogOffersAndReplacesWholeWords)
{
    QdrObject* pText = addText(page(0), u"한국 대학교 국");
    ASSERT_TRUE(draw());
    draw()->SwitchPage(0);
    struct Asked
    {
        std::string aOriginal;
        bool bByCharacter;
        std::vector<std::string> aSuggestions;
    };
    std::vector<Asked> aAsked;
    const auto record = [&aAsked](Dialog& rDialog)
    {
        Asked a;
        a.aOriginal = str(rDialog.GetControl<FixedText>(Dlg::FT_ORIGINAL)->GetText());
        a.bByCharacter = rDialog.GetControl<CheckBox>(Dlg::CB_BY_CHARACTER)->IsChecked();
        auto* pList = rDialog.GetControl<ListBox>(Dlg::LB_SUGGESTIONS);
        for (sal_uInt16 i = 0; i < pList->GetEntryCount(); ++i)
            a.aSuggestions.push_back(str(pList->GetEntry(i)));
        aAsked.push_back(a);
    };
    const auto choose = [](Dialog& rDialog, const char16_t* pSpelling)
    {
        auto* pList = rDialog.GetControl<ListBox>(Dlg::LB_SUGGESTIONS);
        sal_uInt16 nPos = 0;
        while (nPos < pList->GetEntryCount() && pList->GetEntry(nPos) != rtl::OUString(pSpelling))
            ++nPos;
        ASSERT_LT(nPos, pList->GetEntryCount()) << "no such suggestion";
        pList->SelectEntryPos(nPos);
        rDialog.GetControl<PushButton>(Dlg::PB_REPLACE)->Click();
    };
    // The command goes by character (the document shell's option); the person switches.
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            record(rDialog);
            rDialog.GetControl<CheckBox>(Dlg::CB_BY_CHARACTER)->Click();
        });
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            record(rDialog);
            choose(rDialog, u"韓國");
        });
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            record(rDialog);
            choose(rDialog, u"大學校");
        });
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            record(rDialog);
            rDialog.GetControl<PushButton>(Dlg::PB_IGNORE)->Click();
        });
    ModalScript::PushAnswer(RET_OK);
    mpFrame->GetDispatcher()->Execute(sal_uInt16(10959), QFX_CALLMODE_SYNCHRON);
    update();
    EXPECT_FALSE(DialogScript::HasPending()) << "fewer places asked for than scripted";
    ASSERT_EQ(4u, aAsked.size());
    const auto offers = [](const Asked& a, const char* pSpelling)
    {
        return std::find(a.aSuggestions.begin(), a.aSuggestions.end(), pSpelling) !=
               a.aSuggestions.end();
    };
    EXPECT_TRUE(aAsked[0].bByCharacter);
    EXPECT_TRUE(offers(aAsked[0], "韓")) << "by character: the syllable's Hanja";
    EXPECT_FALSE(aAsked[1].bByCharacter);
    EXPECT_EQ("한국", aAsked[1].aOriginal);
    EXPECT_TRUE(offers(aAsked[1], "韓國"));
    EXPECT_EQ("대학교", aAsked[2].aOriginal) << "the longest word at its place";
    EXPECT_TRUE(offers(aAsked[2], "大學校"));
    EXPECT_EQ("국", aAsked[3].aOriginal) << "a single syllable goes by character";
    EXPECT_EQ("韓國 大學校 국", textOf(pText));
    EXPECT_EQ(1u, maUndoManager.GetUndoActionCount());
}

// Without asking, each place takes its first candidate; the replaced text takes the target
// language as its Asian language and the font given as its Asian font.
TEST_F(KoreanConversion, ANonInteractiveRunSetsTheTargetLanguageAndFont)
{
    QdrObject* pText = addText(page(0), u"한국 ok");
    ASSERT_TRUE(draw());
    draw()->SwitchPage(0);
    QfxRequest aReq(sal_uInt16(10959), QFX_CALLMODE_SYNCHRON, doc().GetItemPool());
    const qd::FunctionReference xFunc = qd::FuHangulHanjaConversion::Create(
        draw(), draw()->GetActiveWindow(), draw()->GetView(), &doc(), aReq);
    auto* pConversion = static_cast<qd::FuHangulHanjaConversion*>(xFunc.get());
    Font aFont;
    aFont.SetName(u"Noto Serif CJK KR");
    constexpr LanguageType LANGUAGE_KOREAN_JOHAB = 0x0812;
    ModalScript::PushAnswer(RET_OK);
    pConversion->RunTextConversion(MsLangId::LANGUAGE_KOREAN, LANGUAGE_KOREAN_JOHAB, &aFont, 0,
                                   false);
    update();
    const std::vector<rtl::OUString> aWords =
        qd::tools::HangulHanjaConversion::GetWordCandidates(u"한국");
    ASSERT_FALSE(aWords.empty());
    EXPECT_EQ(str(aWords.front()) + " ok", textOf(pText)) << "the word's first spelling";
    ::Outliner aText(&doc().GetItemPool(), OUTLINERMODE_TEXTOBJECT);
    aText.SetText(*pText->GetOutlinerParaObject());
    const QfxItemSet aWord = aText.GetAttribs(0, 0, 2);
    EXPECT_EQ(LANGUAGE_KOREAN_JOHAB,
              static_cast<const QvxLanguageItem&>(aWord.Get(EE_CHAR_LANGUAGE_CJK)).GetLanguage());
    EXPECT_EQ(
        "Noto Serif CJK KR",
        str(static_cast<const QvxFontItem&>(aWord.Get(EE_CHAR_FONTINFO_CJK)).GetFamilyName()));
    const QfxItemSet aRest = aText.GetAttribs(0, 3, 5);
    EXPECT_NE(LANGUAGE_KOREAN_JOHAB,
              static_cast<const QvxLanguageItem&>(aRest.Get(EE_CHAR_LANGUAGE_CJK)).GetLanguage())
        << "only the converted text takes the target";
}

TEST_F(SearchAcrossSlides, TextOnAMasterPageIsNeitherFoundNorReplaced)
{
    QdrObject* pMaster = addText(*doc().GetMasterQdPage(0, PK_STANDARD), u"master quince");
    QdrObject* pSlide = addText(page(1), u"slide quince");
    ASSERT_TRUE(draw());
    search(QVX_SEARCHCMD_FIND, u"quince");
    EXPECT_EQ("slide 2: slide [quince]", shown());
    ModalScript::PushAnswer(RET_NO);
    search(QVX_SEARCHCMD_FIND, u"quince");
    EXPECT_EQ(box("QueryBox", 20324), boxes()) << "the master's match is passed over";

    searchOff();
    search(QVX_SEARCHCMD_REPLACE_ALL, u"quince", u"pear");
    EXPECT_EQ("slide pear", textOf(pSlide));
    EXPECT_EQ("master quince", textOf(pMaster));
}

TEST_F(SearchAcrossSlides, ReplaceReplacesTheMatchFoundBeforeAndShowsTheNext)
{
    QdrObject* pFirst = addText(page(0), u"red, red");
    QdrObject* pNotes = addText(page(0, PK_NOTES), u"red note");
    ASSERT_TRUE(draw());
    search(QVX_SEARCHCMD_REPLACE, u"red", u"blue");
    EXPECT_EQ("slide 1: [red], red", shown());
    search(QVX_SEARCHCMD_REPLACE, u"red", u"blue");
    EXPECT_EQ("slide 1: blue, [red]", shown());
    // The last one in the slide: replaced, and the walk goes on into the notes view.
    search(QVX_SEARCHCMD_REPLACE, u"red", u"blue");
    EXPECT_EQ("blue, blue", textOf(pFirst));
    EXPECT_EQ("notes 1: [red] note", shown());
    EXPECT_EQ("", boxes());
    // The last match: replaced, and at the end of the document the user says no.
    ModalScript::PushAnswer(RET_NO);
    search(QVX_SEARCHCMD_REPLACE, u"red", u"blue");
    EXPECT_EQ(box("QueryBox", 20324), boxes());
    searchOff();
    EXPECT_EQ("blue note", textOf(pNotes));
    // Each replaced text is a step of its own.
    EXPECT_EQ(2u, maUndoManager.GetUndoActionCount());
}

TEST_F(SearchAcrossSlides, SearchPropertiesOfTheViewBecomeTheModulesSearchItem)
{
    QvxSearchItem aItem(SID_SEARCH_ITEM);
    aItem.SetSearchString(rtl::OUString(u"kiwi"));
    aItem.SetBackward(true);
    mpFrame->GetDispatcher()->Execute(SID_SEARCH_ITEM, QFX_CALLMODE_SYNCHRON, {&aItem});
    EXPECT_EQ(QfxDispatchError::None, mpFrame->GetDispatcher()->GetLastError());
    const QdModule* pModule = QdModule::Get();
    ASSERT_NE(nullptr, pModule);
    EXPECT_TRUE(aItem == *pModule->GetSearchItem());
    // The state of the command answers it.
    QfxItemSet aSet(doc().GetItemPool(), SID_SEARCH_ITEM, SID_SEARCH_ITEM);
    maDocShell.GetState(aSet);
    const auto* pState = dynamic_cast<const QvxSearchItem*>(aSet.GetItem(SID_SEARCH_ITEM));
    ASSERT_NE(nullptr, pState);
    EXPECT_EQ("kiwi", str(pState->GetSearchString()));
}

TEST_F(SearchAcrossSlides, WithObjectsSelectedOnlyThoseAreSearched)
{
    addText(page(0), u"lemon");
    QdrObject* pSecond = addText(page(0), u"lemon too");
    addText(page(1), u"lemon");
    ASSERT_TRUE(draw());
    qd::View* pView = draw()->GetView();
    pView->MarkObj(pSecond, pView->GetQdrPageView());
    search(QVX_SEARCHCMD_FIND, u"lemon");
    EXPECT_EQ("slide 1: [lemon] too", shown());
    // At the end of the selection the run is finished, without asking.
    ModalScript::PushAnswer(RET_OK);
    search(QVX_SEARCHCMD_FIND, u"lemon");
    EXPECT_EQ(box("InfoBox", 20342), boxes());
}
} // namespace

namespace
{
TEST_F(SearchAcrossSlides, TheOutlineViewSearchesItsTextAndWritesReplacementsIntoTheSlides)
{
    ASSERT_NO_FATAL_FAILURE(setTitles({u"old start", u"middle", u"old end"}));
    OutlinerView* pView = showOutline();
    ASSERT_NE(nullptr, pView);
    const ::Outliner& rText = *pView->GetOutliner();
    pView->SetSelection(ESelection(0, 0));

    search(QVX_SEARCHCMD_FIND, u"old");
    ESelection aSel = pView->GetSelection();
    aSel.Adjust();
    EXPECT_EQ("old start", str(rText.GetText(aSel.nStartPara)));
    EXPECT_EQ(ESelection(aSel.nStartPara, 0, aSel.nStartPara, 3), aSel);
    search(QVX_SEARCHCMD_FIND, u"old");
    aSel = pView->GetSelection();
    aSel.Adjust();
    EXPECT_EQ("old end", str(rText.GetText(aSel.nStartPara)));
    // Past the last match the user is asked; no goes no further.
    ModalScript::PushAnswer(RET_NO);
    search(QVX_SEARCHCMD_FIND, u"old");
    EXPECT_EQ(box("QueryBox", 20324), boxes());

    search(QVX_SEARCHCMD_REPLACE_ALL, u"old", u"new");
    searchOff();
    std::vector<std::string> aSlides;
    for (sal_uInt16 i = 0; i < 3; ++i)
        aSlides.push_back(textOf(page(i).GetPresObj(PRESOBJ_TITLE)));
    EXPECT_EQ((std::vector<std::string>{"new start", "middle", "new end"}), aSlides);
    ASSERT_EQ(1u, maUndoManager.GetUndoActionCount());
    mpFrame->GetDispatcher()->Execute(SID_UNDO, QFX_CALLMODE_SYNCHRON);
    update();
    EXPECT_EQ("old start", textOf(page(0).GetPresObj(PRESOBJ_TITLE)));
    EXPECT_EQ("old end", textOf(page(2).GetPresObj(PRESOBJ_TITLE)));
}
} // namespace

namespace
{
constexpr sal_uInt16 SID_SPELL_DIALOG = 10243;
constexpr sal_uInt16 LANGUAGE_ENGLISH_US = 0x0409;
constexpr sal_uInt16 LANGUAGE_DONTKNOW = 0x03FF;

// Knows a few words; proposes the word it was made from for each refused one.
struct ListSpeller : EditSpeller
{
    std::set<std::string> aWords{"A", "all", "good", "end", "fine", "hello", "the", "world"};
    bool isValid(const rtl::OUString& rWord, sal_uInt16 nLanguage) override
    {
        EXPECT_EQ(LANGUAGE_ENGLISH_US, nLanguage);
        return aWords.count(str(rWord)) != 0;
    }
    std::vector<rtl::OUString> getAlternatives(const rtl::OUString& rWord, sal_uInt16) override
    {
        return {rWord == u"helo" ? rtl::OUString(u"hello") : rtl::OUString(u"the")};
    }
};

// The spelling dialog run through its child window, as the view shells switch it on.
class SpellingAcrossSlides : public SearchAcrossSlides
{
protected:
    void SetUp() override
    {
        SearchAcrossSlides::SetUp();
        doc().SetScriptLanguage(LANGUAGE_ENGLISH_US, EE_CHAR_LANGUAGE);
        qd::SpellDialogChildWindow::RegisterChildWindow(false, nullptr);
    }
    /** ".orv:SpellDialog" with a bool, or toggling without. */
    void switchDialog(std::optional<bool> bOn)
    {
        if (bOn)
        {
            const QfxBoolItem aOn(SID_SPELL_DIALOG, *bOn);
            mpFrame->GetDispatcher()->Execute(SID_SPELL_DIALOG, QFX_CALLMODE_SYNCHRON, {&aOn});
        }
        else
            mpFrame->GetDispatcher()->Execute(SID_SPELL_DIALOG, QFX_CALLMODE_SYNCHRON);
        EXPECT_EQ(QfxDispatchError::None, mpFrame->GetDispatcher()->GetLastError());
        update();
    }
    qd::SpellDialogChildWindow* dialog() const
    {
        return dynamic_cast<qd::SpellDialogChildWindow*>(mpFrame->GetChildWindow(SID_SPELL_DIALOG));
    }
    /** Opens the dialog; its run checks with the list speller (the office here has none). */
    qd::SpellDialogChildWindow& open()
    {
        switchDialog(true);
        qd::SpellDialogChildWindow* pDialog = dialog();
        EXPECT_NE(nullptr, pDialog);
        if (!pDialog || !pDialog->GetOutliner())
            throw std::runtime_error("the spelling dialog did not open with an outliner");
        pDialog->GetOutliner()->SetSpeller(std::make_shared<ListSpeller>());
        return *pDialog;
    }
    /** The dialog's sentence as "plain|[error:proposal]". */
    static std::string sentence(const qvx::SpellPortions& rPortions)
    {
        std::string s;
        for (const qvx::SpellPortion& r : rPortions)
        {
            s += s.empty() ? "" : "|";
            if (!r.bIsError)
                s += str(r.sText);
            else
                s += "[" + str(r.sText) + ":" +
                     (r.aAlternatives.empty() ? "" : str(r.aAlternatives[0])) + "]";
        }
        return s;
    }
};

TEST_F(SpellingAcrossSlides, TheSpellingPopupsDialogEntryOpensTheDialog)
{
    ASSERT_EQ(dialog(), nullptr);
    QfxViewFrame::SetCurrent(mpFrame.get()); // the frame the user works in
    // The document shell's callback, as the popup calls it for "Spellcheck...".
    maDocShell.OnlineSpellCallback(SPELLCMD_STARTSPELLDLG, u"helo");
    EXPECT_EQ(dialog(), nullptr) << "asynchronously";
    update();
    EXPECT_NE(dialog(), nullptr);
    QfxViewFrame::SetCurrent(nullptr);
    switchDialog(false);
}

TEST_F(SpellingAcrossSlides, EachSentenceWithErrorsIsShownInItsSlideUntilTheRunEnds)
{
    addText(page(0), u"A helo world");
    addText(page(1), u"all good");
    addText(page(2), u"teh end. fine");
    addText(page(0, PK_NOTES), u"fine");
    ASSERT_TRUE(draw());
    qd::SpellDialogChildWindow& rDialog = open();
    // The run's texts carry the document's online spelling as it is set.
    EXPECT_EQ(doc().GetOnlineSpell() ? EE_CNTRL_ONLINESPELLING : 0u,
              rDialog.GetOutliner()->GetControlWord() & EE_CNTRL_ONLINESPELLING);
    rDialog.NextSentence();
    EXPECT_EQ("A |[helo:hello]| world", sentence(rDialog.GetSentence()));
    EXPECT_EQ("slide 1: [A helo world]", shown());
    rDialog.NextSentence();
    EXPECT_EQ("[teh:the]| end. ", sentence(rDialog.GetSentence()));
    EXPECT_EQ("slide 3: [teh end. ]fine", shown());
    // Started at the beginning: the end is the end, the user is told and the dialog closes.
    // While the box asks, the dialog takes no input.
    ::Window* pDialogWindow = rDialog.GetWindow();
    ASSERT_NE(nullptr, pDialogWindow);
    std::vector<bool> aInputWhileAsked;
    ModalScript::SetHandler(
        [&](const ModalRecord&)
        {
            aInputWhileAsked.push_back(pDialogWindow->IsInputEnabled());
            return short(RET_OK);
        });
    rDialog.NextSentence();
    ModalScript::SetHandler(nullptr);
    EXPECT_TRUE(rDialog.GetSentence().empty());
    EXPECT_EQ(box("InfoBox", 20343), boxes());
    EXPECT_EQ(std::vector<bool>{false}, aInputWhileAsked);
    EXPECT_TRUE(pDialogWindow->IsInputEnabled()) << "and takes it again afterwards";
    update();
    EXPECT_EQ(nullptr, dialog()) << "the dialog closes itself when nothing is left";
    EXPECT_EQ("slide 1", shown()) << "the run goes back to where it started";
    EXPECT_EQ(0u, maUndoManager.GetUndoActionCount()) << "spelling without change changes nothing";
}

TEST_F(SpellingAcrossSlides, AChangedWordGoesIntoItsSlideAndIsSaved)
{
    QdrObject* pFirst = addText(page(0), u"A helo world");
    QdrObject* pSecond = addText(page(1), u"teh end");
    ASSERT_TRUE(draw());
    qd::SpellDialogChildWindow& rDialog = open();
    rDialog.NextSentence();
    ASSERT_EQ("A |[helo:hello]| world", sentence(rDialog.GetSentence()));
    // Change shows the next sentence at once.
    rDialog.Change(1, rtl::OUString(u"hello"));
    EXPECT_EQ("[teh:the]| end", sentence(rDialog.GetSentence()));
    EXPECT_EQ("slide 2: [teh end]", shown());
    ModalScript::PushAnswer(RET_OK);
    rDialog.Change(0, rtl::OUString(u"the"));
    EXPECT_EQ(box("InfoBox", 20343), boxes());
    update();
    EXPECT_EQ(nullptr, dialog());
    EXPECT_EQ("A hello world", textOf(pFirst));
    EXPECT_EQ("the end", textOf(pSecond));
    EXPECT_EQ(savedPageTexts(), "A hello world\nthe end\n\n");
}

TEST_F(SpellingAcrossSlides, FromTheLastSlideTheRunAsksToGoOnFromTheStart)
{
    addText(page(0), u"teh start");
    addText(page(2), u"all good");
    ASSERT_TRUE(draw());
    draw()->SwitchPage(2);
    qd::SpellDialogChildWindow& rDialog = open();
    ModalScript::PushAnswer(RET_YES);
    rDialog.NextSentence();
    EXPECT_EQ(box("QueryBox", 20324), boxes());
    EXPECT_EQ("[teh:the]| |[start:the]", sentence(rDialog.GetSentence()));
    EXPECT_EQ("slide 1: [teh start]", shown());
    // Round once: the second end is final.
    ModalScript::PushAnswer(RET_OK);
    rDialog.NextSentence();
    EXPECT_TRUE(rDialog.GetSentence().empty());
    EXPECT_EQ(box("InfoBox", 20343), boxes());
    // Switching the dialog off by hand ends the run where it started.
    switchDialog(std::nullopt);
    EXPECT_EQ(nullptr, dialog());
    EXPECT_EQ("slide 3", shown());
}

TEST_F(SpellingAcrossSlides, TextWithoutALanguageEndsTheRunWithAnError)
{
    addText(page(0), u"helo");
    doc().SetScriptLanguage(LANGUAGE_DONTKNOW, EE_CHAR_LANGUAGE);
    ASSERT_TRUE(draw());
    qd::SpellDialogChildWindow& rDialog = open();
    ModalScript::PushAnswer(RET_OK);
    rDialog.NextSentence();
    EXPECT_TRUE(rDialog.GetSentence().empty());
    EXPECT_EQ(box("ErrorBox", 20344), boxes());
    update();
    EXPECT_EQ(nullptr, dialog());
}
} // namespace

namespace
{
TEST_F(SpellingAcrossSlides, TheOutlineViewSpellsItsTextAndWritesChangesIntoTheSlides)
{
    ASSERT_NO_FATAL_FAILURE(setTitles({u"teh end", u"all good", u"fine"}));
    OutlinerView* pView = showOutline();
    ASSERT_NE(nullptr, pView);
    pView->SetSelection(ESelection(0, 0));

    qd::SpellDialogChildWindow& rDialog = open();
    EXPECT_EQ(&outline()->GetOutlineView()->GetOutliner(), rDialog.GetOutliner())
        << "the outline view's own outliner is spelled";
    rDialog.NextSentence();
    EXPECT_EQ("[teh:the]| end", sentence(rDialog.GetSentence()));
    // The outline is one text: at its end the user is asked, and says no.
    ModalScript::PushAnswer(RET_NO);
    rDialog.Change(0, rtl::OUString(u"the"));
    EXPECT_EQ(box("QueryBox", 20324), boxes());
    EXPECT_TRUE(rDialog.GetSentence().empty());
    update();
    EXPECT_EQ(nullptr, dialog());
    EXPECT_EQ("the end", textOf(page(0).GetPresObj(PRESOBJ_TITLE)));
    EXPECT_EQ("all good", textOf(page(1).GetPresObj(PRESOBJ_TITLE)));
}
} // namespace

namespace
{
constexpr sal_uInt16 SID_THESAURUS = 10245;

TEST_F(SpellingAcrossSlides, TheThesaurusWorksOnTheTextBeingEditedInASlide)
{
    QdrObject* pText = addText(page(0), u"a big house");
    ASSERT_TRUE(draw());
    qd::View* pView = draw()->GetView();
    pView->MarkObj(pText, pView->GetQdrPageView());
    ASSERT_TRUE(pView->QdrBeginTextEdit(pText, draw()->GetActiveWindow()));
    OutlinerView* pEdit = pView->GetTextEditOutlinerView();
    ASSERT_NE(nullptr, pEdit);
    pEdit->SetSelection(ESelection(0, 8)); // in "house"
    DialogScript::Reset();
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            auto* pMeanings = rDialog.GetControl<ListBox>(QvxThesaurusDialog::LB_MEANING);
            ASSERT_NE(nullptr, pMeanings);
            ASSERT_NE(LISTBOX_ENTRY_NOTFOUND,
                      pMeanings->GetEntryPos(rtl::OUString(u"(noun) family")))
                << "no en_US thesaurus in /usr/share/mythes (install mythes-en-us)";
            pMeanings->SelectEntry(rtl::OUString(u"(noun) family"));
            pMeanings->Select();
            auto* pSynonyms = rDialog.GetControl<ListBox>(QvxThesaurusDialog::LB_SYNONYM);
            pSynonyms->SelectEntry(rtl::OUString(u"menage"));
            pSynonyms->Select();
            rDialog.EndDialog(RET_OK);
        });
    mpFrame->GetDispatcher()->Execute(SID_THESAURUS, QFX_CALLMODE_SYNCHRON);
    update();
    EXPECT_EQ(1u, DialogScript::GetShown().size());
    EXPECT_EQ("a big menage", str(pEdit->GetOutliner()->GetText(0)));
    pView->QdrEndTextEdit();
    EXPECT_EQ("a big menage", textOf(pText));
    DialogScript::Reset();
}

TEST_F(SpellingAcrossSlides, TheThesaurusReplacesTheOutlinesWordInItsSlide)
{
    ASSERT_NO_FATAL_FAILURE(setTitles({u"a big house"}));

    // In a slide view without text edit the thesaurus has no word to look up.
    DialogScript::Reset();
    ASSERT_TRUE(draw());
    mpFrame->GetDispatcher()->Execute(SID_THESAURUS, QFX_CALLMODE_SYNCHRON);
    update();
    EXPECT_TRUE(DialogScript::GetShown().empty());

    OutlinerView* pView = showOutline();
    ASSERT_NE(nullptr, pView);
    pView->SetSelection(ESelection(0, 8)); // in "house"
    QfxItemSet aState(doc().GetItemPool(), SID_THESAURUS, SID_THESAURUS);
    outline()->GetMenuState(aState);
    ASSERT_NE(QFX_ITEM_DISABLED, aState.GetItemState(SID_THESAURUS))
        << "no en_US thesaurus in /usr/share/mythes (install mythes-en-us)";

    // The system's data: "house" has the household among its meanings.
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            auto* pMeanings = rDialog.GetControl<ListBox>(QvxThesaurusDialog::LB_MEANING);
            ASSERT_NE(nullptr, pMeanings);
            pMeanings->SelectEntry(rtl::OUString(u"(noun) family"));
            pMeanings->Select();
            auto* pSynonyms = rDialog.GetControl<ListBox>(QvxThesaurusDialog::LB_SYNONYM);
            pSynonyms->SelectEntry(rtl::OUString(u"household"));
            pSynonyms->Select();
            rDialog.EndDialog(RET_OK);
        });
    mpFrame->GetDispatcher()->Execute(SID_THESAURUS, QFX_CALLMODE_SYNCHRON);
    update();
    EXPECT_EQ(1u, DialogScript::GetShown().size());
    EXPECT_EQ("a big household", textOf(page(0).GetPresObj(PRESOBJ_TITLE)));
    EXPECT_EQ(1u, maUndoManager.GetUndoActionCount()) << "the change is one step";
    DialogScript::Reset();
}
} // namespace

namespace
{
using qd::outliner::DocumentIteratorImpl;
using qd::outliner::ObjectIterator;

class OutlinerIteratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        maDoc.CreateFirstPages();
        maDoc.InsertNewSlide(0);
        maDoc.InsertNewSlide(1);
        ASSERT_EQ(3, maDoc.GetQdPageCount(PK_STANDARD));
    }
    ObjectIterator at(sal_Int32 nPage, PageKind eKind, qd::EditMode eMode, bool bForward)
    {
        return ObjectIterator(new DocumentIteratorImpl(nPage, eKind, eMode, &maDoc, {}, bForward));
    }
    /** The pages the walk stands on until it equals the end, each once, as "S1" (slide 1),
        "Sm0" (slide master 0), "N", "Nm", "H", "Hm". A backward walk enters a kind and mode
        one past its last page, where it stands on nothing: that step is left out. */
    std::string walk(ObjectIterator aIter, const ObjectIterator& rEnd)
    {
        std::string s;
        std::string sLast;
        for (int nGuard = 0; aIter != rEnd && nGuard < 1000; ++nGuard, ++aIter)
        {
            const qd::outliner::ObjectPosition& rPos = *aIter;
            const sal_Int32 nCount = rPos.meEditMode == qd::EM_PAGE
                                         ? maDoc.GetQdPageCount(rPos.mePageKind)
                                         : maDoc.GetMasterQdPageCount(rPos.mePageKind);
            if (rPos.mnPageIndex >= nCount)
            {
                EXPECT_EQ(nullptr, rPos.mxObject.get());
                continue;
            }
            const std::string sPage = std::string(rPos.mePageKind == PK_STANDARD ? "S"
                                                  : rPos.mePageKind == PK_NOTES  ? "N"
                                                                                 : "H") +
                                      (rPos.meEditMode == qd::EM_MASTERPAGE ? "m" : "") +
                                      std::to_string(rPos.mnPageIndex);
            if (sPage != sLast)
                s += (s.empty() ? "" : " ") + sPage;
            sLast = sPage;
        }
        return s;
    }
    QdDrawDocument maDoc{DOCUMENT_TYPE_IMPRESS};
};

TEST_F(OutlinerIteratorTest, TheWalksGoThroughEveryKindAndModeInOrder)
{
    const sal_Int32 nHandoutMasters = maDoc.GetMasterQdPageCount(PK_HANDOUT);
    ASSERT_EQ(1, maDoc.GetMasterQdPageCount(PK_STANDARD));
    ASSERT_EQ(1, maDoc.GetMasterQdPageCount(PK_NOTES));
    ASSERT_EQ(1, nHandoutMasters);
    // From the second slide forward: the rest of the slides, then masters, notes and handout.
    EXPECT_EQ("S1 S2 Sm0 N0 N1 N2 Nm0 H0 Hm0",
              walk(at(1, PK_STANDARD, qd::EM_PAGE, true),
                   at(nHandoutMasters, PK_HANDOUT, qd::EM_MASTERPAGE, true)));
    // From the handout masters backward to the start of the slides.
    EXPECT_EQ("Hm0 H0 Nm0 N2 N1 N0 Sm0 S2 S1 S0",
              walk(at(nHandoutMasters - 1, PK_HANDOUT, qd::EM_MASTERPAGE, false),
                   at(-1, PK_STANDARD, qd::EM_PAGE, false)));
}

TEST_F(OutlinerIteratorTest, ReversingInAPageContinuesWithTheNeighbourAndADeletedObjectReadsNone)
{
    QdPage& rSlide = *maDoc.GetQdPage(1, PK_STANDARD);
    while (rSlide.GetObjCount())
        delete rSlide.RemoveObject(0);
    std::vector<QdrObject*> aObjects;
    for (int i = 0; i < 3; ++i)
    {
        aObjects.push_back(new QdrRectObj(OBJ_TEXT, Rectangle(Point(0, i * 1000), Size(500, 500))));
        rSlide.InsertObject(aObjects.back());
    }
    ObjectIterator aIter = at(1, PK_STANDARD, qd::EM_PAGE, true);
    EXPECT_EQ(aObjects[0], (*aIter).mxObject.get());
    ++aIter;
    EXPECT_EQ(aObjects[1], (*aIter).mxObject.get());
    // A copy walks on its own.
    ObjectIterator aCopy(aIter);
    ++aCopy;
    EXPECT_EQ(aObjects[2], (*aCopy).mxObject.get());
    EXPECT_EQ(aObjects[1], (*aIter).mxObject.get());
    EXPECT_TRUE(aCopy != aIter);
    // Turned round on the second object, the walk goes on to the first.
    aIter.Reverse();
    EXPECT_EQ(aObjects[1], (*aIter).mxObject.get());
    ++aIter;
    EXPECT_EQ(aObjects[0], (*aIter).mxObject.get());
    // The copy stands on the third object; deleted, it reads as none.
    delete rSlide.RemoveObject(2);
    EXPECT_EQ(nullptr, (*aCopy).mxObject.get());
    EXPECT_EQ(1, (*aCopy).mnPageIndex);
}
} // namespace
