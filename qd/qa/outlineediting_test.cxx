// The outline view edited as a user does it: keys posted into the outline view shell's window
// and undo through its frame's dispatcher; after each step the slides' titles and outline text
// are checked, and the saved package is read back by python3-odf.
#include "outlinefixture.hxx"

#include <viewshell/frameview.hxx>
#include "viewframetest.hxx"
#include "xmlpackagetesting.hxx"
#include "openrecorder.hxx"

#include <docshell/drawdocshell.hxx>
#include <view/outlineview.hxx>
#include <drawviewsh/outlineviewshell.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/presobj.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>
#include <module/qdmod.hxx>
#include <slots/editslots.hxx>
#include <pres.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/items.hxx>
#include <modulebase/qdresid.hxx>
#include <shapekit/zoomitem.hxx>
#include <guikit/clipboard.hxx>
#include <guikit/event.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/metaact.hxx>
#include <guikit/svapp.hxx>
#include <runcommand.hxx>
#include <tempdir.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/hlnkdlg.hxx>
#include <shapekit/hlnkitem.hxx>
#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>
#include <uitools/langoptions.hxx>
#include <appframe/bindings.hxx>
#include <appframe/layoutmanager.hxx>
#include <guikit/status.hxx>
#include <shapekit/svdhint.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
std::string utf8Of(const rtl::OUString& s)
{
    return s.toUtf8().getStr();
}

/** A slide as "title | point(depth) ...", from its title and outline objects' user text. */
std::string slideText(QdPage& rSlide)
{
    std::string s;
    const QdrTextObj* pTitle = qd::OutlineView::FindTitleObject(rSlide);
    if (pTitle && !pTitle->IsEmptyPresObj() && pTitle->GetOutlinerParaObject())
        s = utf8Of(pTitle->GetOutlinerParaObject()->GetTextObject().GetText(0));
    s += " |";
    const QdrTextObj* pOutline = qd::OutlineView::FindOutlineObject(rSlide);
    if (pOutline && !pOutline->IsEmptyPresObj() && pOutline->GetOutlinerParaObject())
    {
        const OutlinerParaObject& rText = *pOutline->GetOutlinerParaObject();
        for (sal_uInt16 i = 0; i < rText.Count(); ++i)
            s += " " + utf8Of(rText.GetTextObject().GetText(i)) + "(" +
                 std::to_string(rText.GetDepth(i)) + ")";
    }
    return s;
}

/** What the status bar (its progress) and the window (its wait pointer) show as each slide
    comes or goes. */
struct ProgressWatch : public QfxListener
{
    StatusBar* mpBar = nullptr;
    ::Window* mpWindow = nullptr;
    std::vector<std::string> maSeen;
    void Notify(QfxBroadcaster&, const QfxHint& rHint) override
    {
        const auto* pHint = dynamic_cast<const QdrHint*>(&rHint);
        if (!pHint || pHint->GetKind() != HINT_PAGEORDERCHG)
            return;
        if (mpBar->IsProgressMode())
            maSeen.push_back(utf8Of(mpBar->GetProgressText()) + " " +
                             std::to_string(mpBar->GetProgressValue()));
        else
            maSeen.push_back(mpWindow->IsWait() ? "wait" : "-");
    }
};

class OutlineEditing : public qdtest::OutlineShellFixture
{
protected:
    using OutlineShellFixture::run;
    QfxDispatchError run(sal_uInt16 nSlot, const QfxPoolItem& rArg)
    {
        QfxAllItemSet aArgs(mpDispatcher->GetPool());
        aArgs.Put(rArg);
        mpDispatcher->Execute(nSlot, QFX_CALLMODE_SYNCHRON, aArgs);
        return mpDispatcher->GetLastError();
    }
    /** The command's state: the item's state, and a bool or string item's value. */
    QfxItemState state(sal_uInt16 nSlot, std::string* pValue = nullptr)
    {
        const QfxPoolItem* pState = nullptr;
        const QfxItemState eState = mpDispatcher->QueryState(nSlot, pState);
        if (pValue)
        {
            if (const auto* pBool = dynamic_cast<const QfxBoolItem*>(pState))
                *pValue = pBool->GetValue() ? "true" : "false";
            else if (const auto* pString = dynamic_cast<const QfxStringItem*>(pState))
                *pValue = utf8Of(pString->GetValue());
            else if (const auto* pNumber = dynamic_cast<const QfxUInt16Item*>(pState))
                *pValue = std::to_string(pNumber->GetValue());
            else
                *pValue = "-";
        }
        return eState;
    }
    long zoom() { return mpShell->GetActiveWindow()->GetZoom(); }
    void undoTimes(int n)
    {
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(run(u".orv:Undo"), QfxDispatchError::None) << "undo " << i;
    }

    std::vector<std::string> slides()
    {
        std::vector<std::string> aSlides;
        for (sal_uInt16 i = 0; i < doc().GetQdPageCount(PK_STANDARD); ++i)
            aSlides.push_back(slideText(*doc().GetQdPage(i, PK_STANDARD)));
        return aSlides;
    }
    /** The outline as "text(depth)", a "*" before each page paragraph. */
    std::vector<std::string> outline()
    {
        const ::Outliner& rOutliner = view().GetOutliner();
        std::vector<std::string> aParas;
        for (sal_uInt16 i = 0; i < rOutliner.GetParagraphCount(); ++i)
            aParas.push_back(
                (rOutliner.HasParaFlag(rOutliner.GetParagraph(i), PARAFLAG_ISPAGE) ? "*" : "") +
                utf8Of(rOutliner.GetText(i)) + "(" + std::to_string(rOutliner.GetDepth(i)) + ")");
        return aParas;
    }

    /** Saves the document and reads it back with python3-odf: per slide a line of its user
        title and outline text ("title=A outline=a1/a2"). */
    std::string savedSlides()
    {
        const quortest::TempDir aDir("qd-outline");
        const std::string aPath = aDir.file("outline.odp");
        if (!qdtest::SavePackage(doc(), aPath))
            return "not saved";
        const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import draw
from odf.namespaces import PRESENTATIONNS
sys.stdout.reconfigure(encoding='utf-8')
doc = load(sys.argv[1])
for page in doc.getElementsByType(draw.Page):
    parts = []
    for frame in page.getElementsByType(draw.Frame):
        kind = frame.getAttrNS(PRESENTATIONNS, 'class')
        if kind in ('title', 'outline') and frame.getAttrNS(PRESENTATIONNS, 'placeholder') != 'true':
            parts.append(kind + '=' + '/'.join(str(p) for p in frame.getElementsByType(draw.TextBox)[0].childNodes))
    print(' '.join(parts))
)";
        std::string aOut;
        EXPECT_EQ(quortest::run({"/usr/bin/python3", "-c", pScript, aPath}, &aOut), 0)
            << "python3-odf could not read the document (install python3-odf): " << aOut;
        return aOut;
    }

    /** The texts the shell paints, in order: the shown paragraphs and the slide numbers. */
    std::vector<std::string> paintedTexts()
    {
        qd::Window& rWin = *mpShell->GetActiveWindow();
        rWin.Erase();
        mpShell->Paint(Rectangle(Point(), rWin.GetOutputSizePixel()), &rWin);
        std::vector<std::string> aTexts;
        const GDIMetaFile& rPainted = rWin.GetPaintedContent();
        // Bullets aside: the paragraphs shown and the slide numbers.
        for (size_t i = 0; i < rPainted.GetActionCount(); ++i)
            if (const auto* pText = dynamic_cast<const MetaTextAction*>(rPainted.GetAction(i)))
                if (!(pText->GetText().getLength() == 1 && pText->GetText()[0] >= 0x2000))
                    aTexts.push_back(utf8Of(pText->GetText()));
        return aTexts;
    }
    /** Two slides: "Intro" with a(0), a1(1), b(0), and "Plan" with p(0); the caret in p. */
    void typeTwoSlides()
    {
        type("Intro");
        key(KEY_RETURN);
        key(KEY_TAB);
        type("a");
        key(KEY_RETURN);
        key(KEY_TAB);
        type("a1");
        key(KEY_RETURN);
        key(KEY_TAB, 0, KEY_SHIFT);
        type("b");
        key(KEY_RETURN);
        key(KEY_TAB, 0, KEY_SHIFT);
        type("Plan");
        key(KEY_RETURN);
        key(KEY_TAB);
        type("p");
    }
    OutlinerView& outlinerView() { return *view().GetActiveOutlinerView(); }
};

using Slides = std::vector<std::string>;

// Characters typed one after the other are one undo step; a key that moves the caret, or a
// Return, starts the next.
TEST_F(OutlineEditing, TypingATitleNamesTheSlideAndTheTypedRunIsOneUndoStep)
{
    ASSERT_EQ(outline(), Slides{"*(-1)"});
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::Disabled) << "nothing done yet";
    type("Plan");
    EXPECT_EQ(slides(), Slides{"Plan |"});
    EXPECT_EQ(outline(), Slides{"*Plan(-1)"});
    EXPECT_EQ(undo().GetUndoActionCount(), 1u);

    undoTimes(1);
    EXPECT_EQ(slides(), Slides{" |"});
    EXPECT_EQ(outline(), Slides{"*(-1)"});
    ASSERT_EQ(run(u".orv:Redo"), QfxDispatchError::None);
    EXPECT_EQ(slides(), Slides{"Plan |"});
    EXPECT_EQ(outline(), Slides{"*Plan(-1)"});

    // The caret moved: what is typed now is a step of its own.
    key(KEY_HOME);
    type("A ");
    EXPECT_EQ(slides(), Slides{"A Plan |"});
    EXPECT_EQ(undo().GetUndoActionCount(), 2u);
    undoTimes(1);
    EXPECT_EQ(slides(), Slides{"Plan |"});
    key(KEY_END);
    type("x");
    EXPECT_EQ(slides(), Slides{"Planx |"});
    EXPECT_EQ(undo().GetUndoActionCount(), 2u) << "the undone step is gone, the new one added";
}

// The style commands the outline offers: the caret paragraph's presentation style as the
// template, its dialog where the layout field names the selection, and its update from the
// paragraph without a name; those of the drawing's objects stay disabled.
// The display switches and the caret's slide go into the frame view, which the window's next
// view and the saved view data take; read back they switch the display and put the caret on
// the selected slide's title, but a caret already in that slide stays where it is.
TEST_F(OutlineEditing, TheDisplaySwitchesAndTheCaretsSlideLiveInTheFrameView)
{
    type("One");
    key(KEY_RETURN);
    type("Two");
    ASSERT_EQ(slides(), (Slides{"One |", "Two |"}));
    qd::FrameView* pFrameView = mpShell->GetFrameView();
    ASSERT_NE(pFrameView, nullptr);
    ASSERT_EQ(run(u".orv:ColorView"), QfxDispatchError::None);
    ASSERT_EQ(run(u".orv:OutlineFormat"), QfxDispatchError::None);
    mpShell->WriteFrameViewData();
    EXPECT_TRUE(pFrameView->GetSettings().bNoColors);
    EXPECT_TRUE(pFrameView->GetSettings().bNoAttribs);
    EXPECT_EQ(pFrameView->GetSelectedPage(), 1);

    pFrameView->GetSettings().bNoColors = false;
    pFrameView->GetSettings().bNoAttribs = false;
    pFrameView->SetSelectedPage(0);
    mpShell->ReadFrameViewData(pFrameView);
    std::string aValue;
    state(27257, &aValue);
    EXPECT_EQ(aValue, "false") << "colours shown again";
    EXPECT_FALSE(view().GetOutliner().IsFlatMode());
    EXPECT_EQ(mpShell->GetActualPage(), doc().GetQdPage(0, PK_STANDARD));

    // Deactivated and activated again (a dialog came and went), the caret keeps its place.
    key(KEY_END);
    mpShell->Deactivate(false);
    mpShell->Activate(false);
    type("s");
    EXPECT_EQ(slides(), (Slides{"Ones |", "Two |"}));
}

TEST_F(OutlineEditing, TheOutlineOffersItsParagraphsPresentationStyle)
{
    type("Plan");
    std::string aTemplate;
    EXPECT_EQ(state(5545, &aTemplate), QFX_ITEM_SET);
    EXPECT_NE(mpShell->GetDoc()->GetDocSh()->GetStyleFamily(), 0);
    EXPECT_NE(state(qd::SID_STYLE_EDIT), QFX_ITEM_DISABLED);
    EXPECT_NE(state(qd::SID_STYLE_UPDATE_BY_EXAMPLE), QFX_ITEM_DISABLED);
    for (const sal_uInt16 nSlot : {5549, 5551, 5554, 5555})
        EXPECT_EQ(state(nSlot), QFX_ITEM_DISABLED) << nSlot;
    // A bare update request runs: the paragraph's style takes its attributes.
    const auto* pMask = dynamic_cast<const QfxUInt16Item*>(
        mpDispatcher->Execute(qd::SID_STYLE_UPDATE_BY_EXAMPLE, QFX_CALLMODE_SYNCHRON));
    ASSERT_NE(nullptr, pMask) << "the update answered";
    EXPECT_NE(0xFFFF, pMask->GetValue());
}

// Typing past the window's bottom scrolls the outline so that the caret stays in sight, and
// Ctrl+Home brings the start back.
TEST_F(OutlineEditing, TheCaretStaysInSightAsTheOutlineGrows)
{
    ::Window& rWin = *mpShell->GetActiveWindow();
    OutlinerView* pView = view().GetViewByWindow(&rWin);
    ASSERT_NE(pView, nullptr);
    const auto visible = [&rWin]
    { return rWin.PixelToLogic(Rectangle(Point(), rWin.GetOutputSizePixel())); };
    type("Points");
    key(KEY_RETURN);
    key(KEY_TAB);
    const Rectangle aFirst = pView->GetEditView().GetCaretRect();
    ASSERT_TRUE(visible().IsInside(aFirst));
    for (int i = 0; i < 40; ++i)
    {
        type("a point");
        key(KEY_RETURN);
        ASSERT_TRUE(visible().IsInside(pView->GetEditView().GetCaretRect())) << "line " << i;
    }
    EXPECT_GT(pView->GetEditView().GetCaretRect().Top(), aFirst.Top() + visible().GetHeight())
        << "the outline ran past the window";
    key(KEY_HOME, 0, KEY_MOD1);
    EXPECT_TRUE(visible().IsInside(pView->GetEditView().GetCaretRect()));
}

TEST_F(OutlineEditing, APageFieldShowsTheNumberOfTheSlideItsParagraphBelongsTo)
{
    qd::InitDrawModule();
    // The frame's main view is the outline, as when the Outline tab is chosen, in the frame
    // in front.
    mpBase->SetCenterViewShell(std::shared_ptr<qd::ViewShell>(mpShell.get(), [](auto*) {}));
    QfxViewFrame::SetCurrent(mpFrame.get());
    QfxObjectShell::SetCurrent(mpDocShell.get());
    typeTwoSlides();
    qd::Outliner& rOutliner = view().GetOutliner();
    ASSERT_EQ(rOutliner.GetParagraphCount(), 6);
    // Intro, a, a1, b belong to slide 1; Plan and p to slide 2.
    const char* aWanted[] = {"1", "1", "1", "1", "2", "2"};
    for (sal_uInt16 nPara = 0; nPara < 6; ++nPara)
    {
        SCOPED_TRACE(nPara);
        std::optional<Color> oText, oField;
        EXPECT_EQ(utf8Of(rOutliner.CalcFieldValue(QvxFieldItem(QvxPageField()), nPara, 0, nullptr,
                                                  oText, oField)),
                  aWanted[nPara]);
    }
    QfxObjectShell::SetCurrent(nullptr);
    QfxViewFrame::SetCurrent(nullptr);
    mpBase->SetCenterViewShell(nullptr);
    qd::ExitDrawModule();
}

TEST_F(OutlineEditing, InsertFieldsPutsTheFieldAtTheCaretAndOntoTheSlide)
{
    type("Plan ");
    ASSERT_NE(state(27361), QFX_ITEM_DISABLED);
    const size_t nUndo = undo().GetUndoActionCount();
    ASSERT_EQ(run(u".orv:InsertPageField"), QfxDispatchError::None);
    EXPECT_EQ(undo().GetUndoActionCount(), nUndo + 1) << "one undo step";
    const ::Outliner& rOutliner = view().GetOutliner();
    EXPECT_EQ(rOutliner.GetText(0).getLength(), 6) << "the text and the field";
    // The slide's title holds the field where the outline has it.
    const auto titleFields = [this]
    {
        std::vector<std::string> aKinds;
        const QdrTextObj* pTitle =
            qd::OutlineView::FindTitleObject(*doc().GetQdPage(0, PK_STANDARD));
        if (!pTitle || !pTitle->GetOutlinerParaObject())
            return aKinds;
        for (const EECharAttrib& r :
             pTitle->GetOutlinerParaObject()->GetTextObject().paras()[0].aCharAttribs)
            if (const auto* pItem = dynamic_cast<const QvxFieldItem*>(r.pItem.get()))
                aKinds.push_back(std::to_string(r.nStart) +
                                 (dynamic_cast<const QvxPageField*>(pItem->GetField()) ? " page"
                                  : dynamic_cast<const QvxAuthorField*>(pItem->GetField())
                                      ? " author"
                                      : " other"));
        return aKinds;
    };
    EXPECT_EQ(titleFields(), std::vector<std::string>{"5 page"});
    // With the caret before it, another field takes its place.
    key(KEY_LEFT);
    ASSERT_EQ(run(u".orv:InsertAuthorField"), QfxDispatchError::None);
    EXPECT_EQ(rOutliner.GetText(0).getLength(), 6) << "one field, not two";
    EXPECT_EQ(titleFields(), std::vector<std::string>{"5 author"});
    // A document opened read-only takes no field.
    mpDocShell->SetReadOnly(true);
    EXPECT_EQ(state(27358), QFX_ITEM_DISABLED);
    mpDocShell->SetReadOnly(false);
}

TEST_F(OutlineEditing, TheHyperlinkDialogPutsItsLinkIntoTheOutlineAndOntoTheSlide)
{
    DialogScript::Reset();
    type("Plan ");
    ASSERT_NE(state(5678), QFX_ITEM_DISABLED);
    rtl::OUString aShownName;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            aShownName = rDlg.GetControl<Edit>(QvxHyperlinkDialog::ED_TEXT)->GetText();
            rDlg.GetControl<Edit>(QvxHyperlinkDialog::ED_URL)->SetText(u"https://example.org/");
            rDlg.GetControl<Edit>(QvxHyperlinkDialog::ED_TEXT)->SetText(u"Site");
            rDlg.GetControl<RadioButton>(QvxHyperlinkDialog::RB_FIELD)->Check();
            rDlg.GetControl<PushButton>(QvxHyperlinkDialog::BTN_APPLY)->Click();
            rDlg.GetControl<PushButton>(QvxHyperlinkDialog::BTN_CLOSE)->Click();
        });
    EXPECT_EQ(run(u".orv:HyperlinkDialog"), QfxDispatchError::None);
    EXPECT_FALSE(DialogScript::HasPending());
    EXPECT_EQ(aShownName, rtl::OUString()) << "nothing selected: no name to start from";
    EXPECT_EQ(view().GetOutliner().GetText(0).getLength(), 6) << "the text and the link";
    // The new link is selected: the state gives it back, as the dialog would start from it.
    std::string aLink;
    ASSERT_EQ(state(10361, &aLink), QFX_ITEM_SET);
    QfxItemSet aSet(doc().GetItemPool(), 10361, 10361);
    mpShell->GetControlState(aSet);
    const auto* pLink = dynamic_cast<const QvxHyperlinkItem*>(aSet.GetItem(10361));
    ASSERT_TRUE(pLink);
    EXPECT_EQ(pLink->GetURL(), rtl::OUString(u"https://example.org/"));
    EXPECT_EQ(pLink->GetName(), rtl::OUString(u"Site"));
    // The slide's title holds the same link.
    const QdrTextObj* pTitle = qd::OutlineView::FindTitleObject(*doc().GetQdPage(0, PK_STANDARD));
    ASSERT_TRUE(pTitle && pTitle->GetOutlinerParaObject());
    const auto& rAttribs = pTitle->GetOutlinerParaObject()->GetTextObject().paras()[0].aCharAttribs;
    const auto it = std::find_if(rAttribs.begin(), rAttribs.end(),
                                 [](const EECharAttrib& r)
                                 { return dynamic_cast<const QvxFieldItem*>(r.pItem.get()); });
    ASSERT_NE(it, rAttribs.end());
    const auto* pURL = dynamic_cast<const QvxURLField*>(
        static_cast<const QvxFieldItem*>(it->pItem.get())->GetField());
    ASSERT_TRUE(pURL);
    EXPECT_EQ(pURL->GetURL(), rtl::OUString(u"https://example.org/"));
    DialogScript::Reset();
}

TEST_F(OutlineEditing, AClickOnALinkOpensItWithCtrlInANewFrameWithAltNot)
{
    qdtest::OpenRecorder aOpen;
    qdtest::OpenRecorder::Log().clear();
    mpDispatcher->Push(aOpen);
    mpDispatcher->Flush();
    type("ab");
    key(KEY_LEFT);
    qd::DrawViewShell::InsertURLFieldAtSelection(outlinerView(), u"https://example.org/x", u"Ex");
    settle();
    qd::Window& rWin = *mpShell->GetActiveWindow();
    const auto pixelOf = [&](sal_uInt16 nPos)
    {
        EditView& rEdit = outlinerView().GetEditView();
        const Rectangle aCell = view().GetOutliner().GetCharacterBounds(EPosition{0, nPos});
        return rWin.LogicToPixel(Point(rEdit.GetOutputArea().Left() + aCell.Center().X(),
                                       rEdit.GetOutputArea().Top() + aCell.Center().Y()));
    };
    const auto click = [&](sal_uInt16 nPos, sal_uInt16 nModifier)
    {
        const MouseEvent aEvent(pixelOf(nPos), 1, MOUSE_SIMPLECLICK, MOUSE_LEFT, nModifier);
        rWin.MouseButtonDown(aEvent);
        rWin.MouseButtonUp(aEvent);
        settle();
    };
    struct Case
    {
        const char* what;
        sal_uInt16 nPos, nModifier;
        size_t nOpened;
        bool bInFrame;
    };
    const Case aCases[] = {
        {"a letter", 0, 0, 0, false},
        {"the link", 1, 0, 1, true},
        {"the link with Ctrl", 1, KEY_MOD1, 2, false},
        {"the link with Alt", 1, KEY_MOD2, 2, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        click(c.nPos, c.nModifier);
        ASSERT_EQ(qdtest::OpenRecorder::Log().size(), c.nOpened);
        if (c.nOpened && c.nModifier != KEY_MOD2)
        {
            EXPECT_EQ(qdtest::OpenRecorder::Log().back().aURL,
                      rtl::OUString(u"https://example.org/x"));
            EXPECT_TRUE(qdtest::OpenRecorder::Log().back().bBrowse);
            EXPECT_EQ(qdtest::OpenRecorder::Log().back().bInFrame, c.bInFrame);
        }
    }
    mpDispatcher->Pop(aOpen);
    mpDispatcher->Flush();
}

TEST_F(OutlineEditing, TheSlideTheCaretGoesIntoIsTheSelectedOneAndTheCaretStays)
{
    type("A");
    key(KEY_RETURN);
    type("B");
    ASSERT_EQ(slides(), (Slides{"A |", "B |"}));
    const auto selected = [this]
    {
        std::string s;
        for (sal_uInt16 i = 0; i < doc().GetQdPageCount(PK_STANDARD); ++i)
            s += doc().GetQdPage(i, PK_STANDARD)->IsSelected() ? "*" : "-";
        return s;
    };
    // Each change written into the slides leaves them unselected; a move to another slide's
    // text selects that one.
    key(KEY_UP);
    EXPECT_EQ(selected(), "*-");
    EXPECT_EQ(view().GetActiveOutlinerView()->GetSelection().nStartPara, 0u)
        << "the caret stays in the title it went to";
    EXPECT_FALSE(view().GetActiveOutlinerView()->GetSelection().HasRange());
    key(KEY_END);
    EXPECT_EQ(selected(), "*-") << "within the slide nothing changes";
    key(KEY_DOWN);
    EXPECT_EQ(selected(), "-*");
}

TEST_F(OutlineEditing, ReturnInATitleMakesTheNextSlideWithItsNotesPage)
{
    type("One");
    key(KEY_RETURN);
    ASSERT_EQ(doc().GetQdPageCount(PK_STANDARD), 2);
    EXPECT_EQ(doc().GetQdPageCount(PK_NOTES), 2);
    type("Two");
    EXPECT_EQ(slides(), (Slides{"One |", "Two |"}));
    EXPECT_EQ(outline(), (Slides{"*One(-1)", "*Two(-1)"}));
    QdPage& rFirst = *doc().GetQdPage(0, PK_STANDARD);
    QdPage& rNew = *doc().GetQdPage(1, PK_STANDARD);
    EXPECT_EQ(rNew.GetPageNum(), 3);
    EXPECT_EQ(doc().GetQdPage(1, PK_NOTES)->GetPageNum(), 4);
    EXPECT_EQ(rNew.GetAutoLayout(), AUTOLAYOUT_TITLE_CONTENT);
    EXPECT_EQ(utf8Of(rNew.GetLayoutName()), utf8Of(rFirst.GetLayoutName()));
    EXPECT_EQ(&rNew.TRG_GetMasterPage(), &rFirst.TRG_GetMasterPage());
    EXPECT_EQ(mpShell->GetActualPage(), &rNew);

    // Return in the middle of the first title splits it: a slide between the two.
    key(KEY_UP);
    key(KEY_HOME);
    key(KEY_RIGHT);
    key(KEY_RETURN);
    EXPECT_EQ(slides(), (Slides{"O |", "ne |", "Two |"}));
    EXPECT_EQ(doc().GetQdPageCount(PK_NOTES), 3);

    // Undo takes the split back, then the second title (typed as one step) and its slide.
    undoTimes(1);
    EXPECT_EQ(slides(), (Slides{"One |", "Two |"}));
    EXPECT_EQ(doc().GetQdPageCount(PK_NOTES), 2);
    undoTimes(1);
    EXPECT_EQ(slides(), (Slides{"One |", " |"}));
    undoTimes(1);
    EXPECT_EQ(slides(), Slides{"One |"});
    EXPECT_EQ(outline(), Slides{"*One(-1)"});
    EXPECT_EQ(doc().GetQdPageCount(PK_NOTES), 1);
}

TEST_F(OutlineEditing, TabTurnsATitleIntoOutlineTextAndShiftTabBack)
{
    type("Agenda");
    key(KEY_RETURN);
    type("Costs");
    key(KEY_RETURN);
    type("Dates");
    ASSERT_EQ(slides(), (Slides{"Agenda |", "Costs |", "Dates |"}));

    // Demoted, the last title's slide goes and its text is the slide before's outline.
    key(KEY_TAB);
    EXPECT_EQ(outline(), (Slides{"*Agenda(-1)", "*Costs(-1)", "Dates(0)"}));
    EXPECT_EQ(slides(), (Slides{"Agenda |", "Costs | Dates(0)"}));
    EXPECT_EQ(doc().GetQdPageCount(PK_NOTES), 2);
    // One level deeper in the outline object.
    key(KEY_TAB);
    EXPECT_EQ(slides(), (Slides{"Agenda |", "Costs | Dates(1)"}));
    // Back to the first level, and up to a title with a slide of its own again.
    key(KEY_TAB, 0, KEY_SHIFT);
    key(KEY_TAB, 0, KEY_SHIFT);
    EXPECT_EQ(outline(), (Slides{"*Agenda(-1)", "*Costs(-1)", "*Dates(-1)"}));
    EXPECT_EQ(slides(), (Slides{"Agenda |", "Costs |", "Dates |"}));
    EXPECT_EQ(doc().GetQdPageCount(PK_NOTES), 3);

    // Each Tab was one step.
    undoTimes(1);
    EXPECT_EQ(slides(), (Slides{"Agenda |", "Costs | Dates(0)"}));
    undoTimes(1);
    EXPECT_EQ(slides(), (Slides{"Agenda |", "Costs | Dates(1)"}));
    undoTimes(2);
    EXPECT_EQ(slides(), (Slides{"Agenda |", "Costs |", "Dates |"}));
    EXPECT_EQ(outline(), (Slides{"*Agenda(-1)", "*Costs(-1)", "*Dates(-1)"}));
}

// Deleting more than five titles at once, or making more than five lines titles at once,
// shows the office's progress in the status bar until the last slide is gone or made; fewer
// show none (the titles made show the wait pointer meanwhile).
TEST_F(OutlineEditing, ManySlidesDeletedOrMadeAtOnceShowAProgressUntilTheLast)
{
    const rtl::Reference<qfx::FrameInterface> xFace =
        qfx::FrameInterface::Connect(*mpFrame, u"qbrevant");
    xFace->GetLayoutManager().requestElement(qfx::STATUSBAR_URL);
    ProgressWatch aWatch;
    aWatch.mpBar =
        dynamic_cast<StatusBar*>(xFace->GetLayoutManager().GetElementWindow(qfx::STATUSBAR_URL));
    aWatch.mpWindow = mpShell->GetActiveWindow();
    ASSERT_NE(aWatch.mpBar, nullptr);
    for (int i = 0; i < 13; ++i)
    {
        if (i)
            key(KEY_RETURN);
        type(("S" + std::to_string(i)).c_str());
    }
    ASSERT_EQ(doc().GetQdPageCount(PK_STANDARD), 13);
    aWatch.StartListening(doc());
    // Each slide goes with its notes page: two changes of the order each.
    const auto twice = [](std::vector<std::string> aOnce)
    {
        std::vector<std::string> aBoth;
        for (const std::string& r : aOnce)
            aBoth.insert(aBoth.end(), {r, r});
        return aBoth;
    };
    const std::vector<std::string> aSixDeleted =
        twice({"Delete slides 0", "Delete slides 16", "Delete slides 33", "Delete slides 50",
               "Delete slides 66", "Delete slides 83"});
    enum class Select
    {
        TitlesAfterTheFirst, // from the end of the first title: the titles after it go
        NewLinesAtTheEnd,    // outline lines added to the last slide
        TitlesFromTheSecond,
    };
    struct Case
    {
        const char* what;
        Select eSelect;
        int nLines;
        sal_uInt16 nKey, nModifier;
        std::vector<std::string> aSeen;
        sal_uInt16 nSlidesAfter;
    };
    const Case aCases[] = {
        {"six titles deleted", Select::TitlesAfterTheFirst, 6, KEY_DELETE, 0, aSixDeleted, 7},
        {"five titles deleted", Select::TitlesAfterTheFirst, 5, KEY_DELETE, 0,
         twice({"-", "-", "-", "-", "-"}), 2},
        {"seven lines made titles", Select::NewLinesAtTheEnd, 7, KEY_TAB, KEY_SHIFT,
         twice({"Creating slides 0", "Creating slides 14", "Creating slides 28",
                "Creating slides 42", "Creating slides 57", "Creating slides 71",
                "Creating slides 85"}),
         9},
        {"two lines made titles", Select::NewLinesAtTheEnd, 2, KEY_TAB, KEY_SHIFT,
         twice({"wait", "-"}), 11},
        {"six titles made text", Select::TitlesFromTheSecond, 6, KEY_TAB, 0, aSixDeleted, 5},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.what);
        switch (rCase.eSelect)
        {
        case Select::TitlesAfterTheFirst:
        case Select::TitlesFromTheSecond:
        {
            const bool bAfter = rCase.eSelect == Select::TitlesAfterTheFirst;
            key(KEY_HOME, 0, KEY_MOD1);
            key(bAfter ? KEY_END : KEY_DOWN);
            for (int i = bAfter ? 0 : 1; i < rCase.nLines; ++i)
                key(KEY_DOWN, 0, KEY_SHIFT);
            if (bAfter)
                key(KEY_END, 0, KEY_SHIFT);
            break;
        }
        case Select::NewLinesAtTheEnd:
            key(KEY_END, 0, KEY_MOD1);
            for (int i = 0; i < rCase.nLines; ++i)
            {
                key(KEY_RETURN);
                if (i == 0)
                    key(KEY_TAB);
                type(("p" + std::to_string(i)).c_str());
            }
            for (int i = 1; i < rCase.nLines; ++i)
                key(KEY_UP, 0, KEY_SHIFT);
            key(KEY_HOME, 0, KEY_SHIFT);
            break;
        }
        aWatch.maSeen.clear();
        key(rCase.nKey, 0, rCase.nModifier);
        EXPECT_EQ(aWatch.maSeen, rCase.aSeen);
        EXPECT_EQ(doc().GetQdPageCount(PK_STANDARD), rCase.nSlidesAfter);
        EXPECT_FALSE(aWatch.mpBar->IsProgressMode()) << "the progress ends with the last";
        EXPECT_FALSE(aWatch.mpWindow->IsWait());
    }
}

TEST_F(OutlineEditing, DeletingATitleDeletesItsSlideAndUndoBringsItBack)
{
    type("A");
    key(KEY_RETURN);
    type("B");
    key(KEY_RETURN);
    type("C");
    key(KEY_TAB);
    ASSERT_EQ(slides(), (Slides{"A |", "B | C(0)"}));
    QdPage* pSecond = doc().GetQdPage(1, PK_STANDARD);

    // Backspace at the start of "B" joins it to "A": B's slide goes with its notes page, and
    // its outline text is the first slide's now.
    key(KEY_UP);
    key(KEY_HOME);
    key(KEY_BACKSPACE);
    EXPECT_EQ(outline(), (Slides{"*AB(-1)", "C(0)"}));
    EXPECT_EQ(slides(), Slides{"AB | C(0)"});
    EXPECT_EQ(doc().GetQdPageCount(PK_NOTES), 1);

    undoTimes(1);
    EXPECT_EQ(slides(), (Slides{"A |", "B | C(0)"}));
    EXPECT_EQ(outline(), (Slides{"*A(-1)", "*B(-1)", "C(0)"}));
    EXPECT_EQ(doc().GetQdPage(1, PK_STANDARD), pSecond) << "the same slide is back";
    EXPECT_EQ(doc().GetQdPageCount(PK_NOTES), 2);

    // The selected range of slides, as the print manager asks for it.
    key(KEY_HOME, 0, KEY_MOD1);
    key(KEY_DOWN, 0, KEY_SHIFT);
    key(KEY_DOWN, 0, KEY_SHIFT);
    EXPECT_EQ(utf8Of(mpShell->GetSelectedSlideList()), "1,2,");
    EXPECT_TRUE(mpShell->HasSelection());
    EXPECT_FALSE(mpShell->HasSelection(false));
}

TEST_F(OutlineEditing, SlidesMadeElsewhereShowAndWhatTheOutlineWroteIsSaved)
{
    // A slide the document got outside the outline is in a new outline view of it.
    doc().InsertNewSlide(0);
    QdPage& rSecond = *doc().GetQdPage(1, PK_STANDARD);
    rSecond.SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true);
    auto* pTitle = qd::OutlineView::FindTitleObject(rSecond);
    ASSERT_TRUE(pTitle);
    ::Outliner aText(&doc().GetItemPool(), OUTLINERMODE_TITLEOBJECT);
    aText.Insert(rtl::OUString(u"From elsewhere"), EE_PARA_ALL, -1);
    pTitle->SetOutlinerParaObject(aText.CreateParaObject());
    pTitle->SetEmptyPresObj(false);
    qd::OutlineView aOther(*mpDocShell, &mpFrame->GetWindow(), nullptr);
    EXPECT_EQ(outline(), (Slides{"*(-1)"})) << "the first view's outline is the shared one";
    view().LoadSlidesIntoOutliner();
    EXPECT_EQ(outline(), (Slides{"*(-1)", "*From elsewhere(-1)"}));

    key(0, u'Ü');
    type("ber");
    key(KEY_DOWN);
    key(KEY_END);
    key(KEY_RETURN);
    key(KEY_TAB);
    type("detail");
    ASSERT_EQ(slides(), (Slides{"Über |", "From elsewhere | detail(0)"}));

    ASSERT_EQ(mpShell->PrepareClose(), 1);
    const std::string aOut = savedSlides();
    EXPECT_NE(aOut.find("title=Über"), std::string::npos) << aOut;
    EXPECT_NE(aOut.find("title=From elsewhere outline=detail"), std::string::npos) << aOut;
}

TEST_F(OutlineEditing, TheZoomCommandsKeepToTheWindowsBoundsAndGoBackThroughTheHistory)
{
    qd::Window& rWin = *mpShell->GetActiveWindow();
    rWin.SetMaxZoom(1000);
    mpShell->SetZoom(800);
    ASSERT_EQ(zoom(), 800);
    EXPECT_EQ(run(u".orv:ZoomPlus"), QfxDispatchError::None);
    EXPECT_EQ(zoom(), 1000) << "twice 800, held at the window's maximum";
    // The text area follows the window's units: a quarter of the window width at 1000 %
    // of what it was at 250 %.
    const Rectangle aArea1000 = view().GetActiveOutlinerView()->GetEditView().GetOutputArea();
    mpShell->SetZoom(250);
    const Rectangle aArea250 = view().GetActiveOutlinerView()->GetEditView().GetOutputArea();
    EXPECT_NEAR(double(aArea1000.Right()) * 4, double(aArea250.Right()), 8.0);
    mpShell->SetZoom(1000);
    EXPECT_EQ(state(10097), QFX_ITEM_DISABLED) << "at the maximum";
    EXPECT_EQ(run(u".orv:ZoomMinus"), QfxDispatchError::None);
    EXPECT_EQ(zoom(), 500);
    EXPECT_EQ(run(u".orv:Zoom100Percent"), QfxDispatchError::None);
    EXPECT_EQ(zoom(), 100);

    // The slider takes 5 to 3000 only.
    for (const auto& [nValue, nZoom] : {std::pair{4, 100}, {3001, 100}, {5, 5}, {250, 250}})
    {
        run(11065, QfxUInt16Item(11065, sal_uInt16(nValue)));
        EXPECT_EQ(zoom(), nZoom) << "slider at " << nValue;
    }
    run(10000, QvxZoomItem(QVX_ZOOM_PERCENT, 150));
    EXPECT_EQ(zoom(), 150);
    run(10000, QvxZoomItem(QVX_ZOOM_WHOLEPAGE, 70));
    EXPECT_EQ(zoom(), 150) << "the outline has no page to fit";
    std::string aValue;
    EXPECT_EQ(state(10000, &aValue), QFX_ITEM_SET);
    EXPECT_EQ(aValue, "150");

    // ZoomPlus, ZoomMinus and Zoom100Percent each went into the history; the slider did not.
    EXPECT_EQ(state(10402), QFX_ITEM_DISABLED) << "no later zoom";
    ASSERT_EQ(run(u".orv:ZoomPrevious"), QfxDispatchError::None);
    EXPECT_EQ(run(u".orv:ZoomNext"), QfxDispatchError::None);
}

TEST_F(OutlineEditing, TheStatusBarNamesTheSlideOfASelectionWithinOneSlideOnly)
{
    type("A");
    key(KEY_RETURN);
    type("B");
    key(KEY_RETURN);
    key(KEY_TAB);
    type("b1");
    key(KEY_RETURN, 0, 0);
    key(KEY_TAB, 0, KEY_SHIFT);
    type("C");
    ASSERT_EQ(slides(), (Slides{"A |", "B | b1(0)", "C |"}));

    const std::string aPage = utf8Of(QdResId(20272).toString());
    const std::string aLayout =
        utf8Of(QdLayoutMasterName(doc().GetQdPage(1, PK_STANDARD)->GetLayoutName()));
    std::string aStatus;
    std::string aLayoutStatus;
    key(KEY_UP);
    state(27086, &aStatus);
    state(27087, &aLayoutStatus);
    EXPECT_EQ(aStatus, aPage + " 2 / 3") << "the caret in B's outline text";
    EXPECT_EQ(aLayoutStatus, aLayout);
    EXPECT_FALSE(aLayoutStatus.empty());

    key(KEY_UP, 0, KEY_SHIFT);
    key(KEY_UP, 0, KEY_SHIFT);
    state(27086, &aStatus);
    state(27087, &aLayoutStatus);
    EXPECT_EQ(aStatus, "") << "a selection over two slides";
    EXPECT_EQ(aLayoutStatus, "");
}

TEST_F(OutlineEditing, CutPasteAndDeleteChangeTheSlidesOneUndoStepEach)
{
    EXPECT_EQ(state(5723), QFX_ITEM_DISABLED) << "select all on one empty paragraph";
    type("One");
    key(KEY_RETURN);
    type("Two");
    EXPECT_EQ(state(5710), QFX_ITEM_DISABLED) << "cut without a selection";
    EXPECT_EQ(state(5711), QFX_ITEM_DISABLED) << "copy without a selection";

    key(KEY_HOME, 0, KEY_SHIFT);
    EXPECT_NE(state(5710), QFX_ITEM_DISABLED);
    const size_t nSteps = undo().GetUndoActionCount();
    ASSERT_EQ(run(u".orv:Cut"), QfxDispatchError::None);
    EXPECT_EQ(slides(), (Slides{"One |", " |"}));
    EXPECT_EQ(undo().GetUndoActionCount(), nSteps + 1);
    EXPECT_NE(state(5712), QFX_ITEM_DISABLED) << "the cut text is on the clipboard";

    key(KEY_UP);
    key(KEY_END);
    ASSERT_EQ(run(u".orv:Paste"), QfxDispatchError::None);
    EXPECT_EQ(slides(), (Slides{"OneTwo |", " |"}));

    // Delete at the end of the first title joins the empty second one: its slide goes.
    ASSERT_EQ(run(u".orv:Delete"), QfxDispatchError::None);
    EXPECT_EQ(slides(), Slides{"OneTwo |"});
    EXPECT_EQ(doc().GetQdPageCount(PK_NOTES), 1);

    undoTimes(1);
    EXPECT_EQ(slides(), (Slides{"OneTwo |", " |"}));
    undoTimes(2);
    EXPECT_EQ(slides(), (Slides{"One |", "Two |"}));
    EXPECT_EQ(outline(), (Slides{"*One(-1)", "*Two(-1)"}));

    ASSERT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    EXPECT_EQ(utf8Of(mpShell->GetSelectedSlideList()), "1,2,");
}

TEST_F(OutlineEditing, TheCaseCommandsChangeTheWordAtTheCaretOrTheSelectionOneUndoStepEach)
{
    type("hi yo");
    key(KEY_RETURN);
    key(KEY_TAB);
    type("an ox");
    EXPECT_EQ(slides(), (Slides{"hi yo | an ox(0)"}));
    key(KEY_UP);
    key(KEY_HOME);
    key(KEY_RIGHT);
    // Fewer steps than the undo manager keeps.
    const size_t nSteps = undo().GetUndoActionCount();
    ASSERT_LT(nSteps + 3, 20u);
    ASSERT_EQ(run(u".orv:ChangeCaseToUpper"), QfxDispatchError::None);
    EXPECT_EQ(slides(), (Slides{"HI yo | an ox(0)"}));
    EXPECT_EQ(view().GetActiveOutlinerView()->GetSelection(), ESelection(0, 1))
        << "the caret where it was";
    EXPECT_EQ(undo().GetUndoActionCount(), nSteps + 1);

    ASSERT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    ASSERT_EQ(run(u".orv:UperFirstLetter"), QfxDispatchError::None);
    EXPECT_EQ(slides(), (Slides{"Hi Yo | An Ox(0)"}));
    ASSERT_EQ(run(u".orv:UperLowerChange"), QfxDispatchError::None);
    EXPECT_EQ(slides(), (Slides{"hI yO | aN oX(0)"}));
    EXPECT_EQ(undo().GetUndoActionCount(), nSteps + 3);

    undoTimes(3);
    EXPECT_EQ(slides(), (Slides{"hi yo | an ox(0)"}));
}

TEST_F(OutlineEditing, TheAsianCaseCommandsShowWithAsianSupportOnly)
{
    QfxBindings& rBindings = mpFrame->GetBindings();
    for (bool bAsian : {false, true})
    {
        SCOPED_TRACE(bAsian ? "Asian support" : "western");
        QvtLanguageOptions::SetAsianSupport(bAsian);
        EXPECT_NE(state(10912), QFX_ITEM_DISABLED);
        EXPECT_NE(state(13003), QFX_ITEM_DISABLED);
        for (sal_uInt16 n : {10914, 10915, 10916, 10917})
        {
            EXPECT_EQ(state(n) != QFX_ITEM_DISABLED, bAsian) << n;
            EXPECT_EQ(rBindings.IsVisible(n), bAsian) << n;
        }
    }
    QvtLanguageOptions::SetAsianSupport(false);
}

// Slides made from slides show in the outline at once, each function one undo step.
TEST_F(OutlineEditing, SummaryAndExpandMakeSlidesThatTheOutlineShows)
{
    type("One");
    key(KEY_RETURN);
    key(KEY_TAB);
    type("a");
    key(KEY_RETURN);
    type("b");
    key(KEY_RETURN);
    key(KEY_TAB, 0, KEY_SHIFT);
    type("Two");
    ASSERT_EQ(slides(), (Slides{"One | a(0) b(0)", "Two |"}));
    EXPECT_EQ(state(qd::SID_EXPAND_PAGE), QFX_ITEM_DISABLED) << "no slide sorter shows a choice";
    EXPECT_NE(state(qd::SID_SUMMARY_PAGE), QFX_ITEM_DISABLED) << "the caret's slide has a title";

    ASSERT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    const size_t nSteps = undo().GetUndoActionCount();
    ASSERT_EQ(run(u".orv:SummaryPage"), QfxDispatchError::None);
    EXPECT_EQ(slides(), (Slides{"One | a(0) b(0)", "Two |", " | One(0) Two(0)"}));
    EXPECT_EQ(outline(),
              (Slides{"*One(-1)", "a(0)", "b(0)", "*Two(-1)", "*(-1)", "One(0)", "Two(0)"}));
    EXPECT_EQ(undo().GetUndoActionCount(), nSteps + 1);
    undoTimes(1);
    EXPECT_EQ(slides(), (Slides{"One | a(0) b(0)", "Two |"}));

    // The first slide expanded (the command the slide sorter's choice enables); asked whether
    // it goes, the user keeps it.
    EXPECT_NE(run(u".orv:ExpandPage"), QfxDispatchError::None) << "disabled";
    view().SelectSlideTitle(doc().GetQdPage(0, PK_STANDARD));
    ModalScript::PushAnswer(RET_NO);
    QfxRequest aExpand(qd::SID_EXPAND_PAGE, QFX_CALLMODE_SYNCHRON, doc().GetItemPool());
    mpShell->ExecuteTextCommands(aExpand);
    settle();
    EXPECT_TRUE(aExpand.IsDone());
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(utf8Of(ModalScript::GetShown()[0].aMessage), utf8Of(QdResId(20328).toString()));
    EXPECT_EQ(slides(), (Slides{"One | a(0) b(0)", "a |", "b |", "Two |"}));
    EXPECT_EQ(outline(), (Slides{"*One(-1)", "a(0)", "b(0)", "*a(-1)", "*b(-1)", "*Two(-1)"}));
    undoTimes(1);
    EXPECT_EQ(slides(), (Slides{"One | a(0) b(0)", "Two |"}));
    ModalScript::Reset();
}

TEST_F(OutlineEditing, TheDisplayAndSpellingSwitchesToggleAndShowTheirState)
{
    std::string aValue;
    EXPECT_EQ(state(10154, &aValue), QFX_ITEM_SET);
    EXPECT_EQ(aValue, "true") << "formatting shown";
    EXPECT_EQ(state(27257, &aValue), QFX_ITEM_SET);
    EXPECT_EQ(aValue, "false");
    ASSERT_EQ(run(u".orv:ColorView"), QfxDispatchError::None);
    state(27257, &aValue);
    EXPECT_EQ(aValue, "true");

    ASSERT_EQ(run(u".orv:OutlineFormat"), QfxDispatchError::None);
    EXPECT_TRUE(view().GetOutliner().IsFlatMode());
    state(10154, &aValue);
    EXPECT_EQ(aValue, "false");
    EXPECT_EQ(state(27257), QFX_ITEM_DISABLED) << "no colours in the flat outline";

    const bool bSpell = doc().GetOnlineSpell();
    ASSERT_EQ(run(u".orv:SpellOnline"), QfxDispatchError::None);
    EXPECT_EQ(doc().GetOnlineSpell(), !bSpell);
    state(12021, &aValue);
    EXPECT_EQ(aValue, !bSpell ? "true" : "false");

    EXPECT_EQ(state(27015), QFX_ITEM_DISABLED) << "importing a file is never offered";
    state(10930, &aValue);
    EXPECT_EQ(aValue, "false") << "read-only mode";
    EXPECT_EQ(state(27009, &aValue), QFX_ITEM_SET);
    EXPECT_EQ(aValue, "false") << "not the drawing mode";
}

TEST_F(OutlineEditing, MovingTitlesMovesTheirSlidesWithNotesAndOutlinesAndIsSaved)
{
    type("A");
    key(KEY_RETURN);
    key(KEY_TAB);
    type("a1");
    key(KEY_RETURN);
    key(KEY_TAB, 0, KEY_SHIFT);
    type("B");
    key(KEY_RETURN);
    type("C");
    ASSERT_EQ(slides(), (Slides{"A | a1(0)", "B |", "C |"}));
    QdPage* pA = doc().GetQdPage(0, PK_STANDARD);
    QdPage* pB = doc().GetQdPage(1, PK_STANDARD);
    QdPage* pNotesB = doc().GetQdPage(1, PK_NOTES);
    // The text object bar's "OutlineUp" and "OutlineDown" move the selected paragraphs so.
    const auto move = [this](long nDiff)
    {
        qd::OutlineChangeBracket aBracket(view());
        return view().GetActiveOutlinerView()->AdjustHeight(nDiff);
    };

    // B down past C: its slide and notes page go behind C's.
    key(KEY_UP);
    ASSERT_TRUE(move(1));
    EXPECT_EQ(outline(), (Slides{"*A(-1)", "a1(0)", "*C(-1)", "*B(-1)"}));
    EXPECT_EQ(slides(), (Slides{"A | a1(0)", "C |", "B |"}));
    EXPECT_EQ(doc().GetQdPage(2, PK_STANDARD), pB);
    EXPECT_EQ(doc().GetQdPage(2, PK_NOTES), pNotesB);
    EXPECT_FALSE(move(1)) << "B is last";
    for (sal_uInt16 i = 0; i < 3; ++i)
        EXPECT_FALSE(doc().GetQdPage(i, PK_STANDARD)->IsSelected()) << "slide " << i;

    // A with its outline text up is nothing; down, past C, it takes a1 along.
    key(KEY_HOME, 0, KEY_MOD1);
    EXPECT_FALSE(move(-1));
    ASSERT_TRUE(move(1));
    EXPECT_EQ(slides(), (Slides{"C |", "A | a1(0)", "B |"}));
    EXPECT_EQ(doc().GetQdPage(1, PK_STANDARD), pA);

    undoTimes(1);
    EXPECT_EQ(slides(), (Slides{"A | a1(0)", "C |", "B |"}));
    EXPECT_EQ(outline(), (Slides{"*A(-1)", "a1(0)", "*C(-1)", "*B(-1)"}));
    undoTimes(1);
    EXPECT_EQ(slides(), (Slides{"A | a1(0)", "B |", "C |"}));
    EXPECT_EQ(doc().GetQdPage(1, PK_NOTES), pNotesB);

    // An outline paragraph moved down becomes the next slide's.
    key(KEY_HOME, 0, KEY_MOD1);
    key(KEY_DOWN);
    ASSERT_TRUE(move(1));
    EXPECT_EQ(slides(), (Slides{"A |", "B | a1(0)", "C |"}));

    ASSERT_EQ(mpShell->PrepareClose(), 1);
    const std::string aOut = savedSlides();
    EXPECT_EQ(aOut, "title=A\ntitle=B outline=a1\ntitle=C\n");
}

TEST_F(OutlineEditing, EachTitleIsPaintedWithItsSlideIconAndNumberInFrontOfIt)
{
    type("Intro");
    key(KEY_RETURN);
    key(KEY_TAB);
    type("point");
    key(KEY_RETURN);
    key(KEY_TAB, 0, KEY_SHIFT);
    type("Plan");
    ASSERT_EQ(slides(), (Slides{"Intro | point(0)", "Plan |"}));

    qd::Window& rWin = *mpShell->GetActiveWindow();
    rWin.Erase();
    mpShell->Paint(Rectangle(Point(), rWin.GetOutputSizePixel()), &rWin);
    std::vector<std::string> aTexts;
    std::vector<Point> aPoints;
    std::vector<Rectangle> aIcons;
    const GDIMetaFile& rPainted = rWin.GetPaintedContent();
    for (size_t i = 0; i < rPainted.GetActionCount(); ++i)
        if (const auto* pText = dynamic_cast<const MetaTextAction*>(rPainted.GetAction(i)))
        {
            aTexts.push_back(utf8Of(pText->GetText()));
            aPoints.push_back(pText->GetPoint());
        }
        else if (const auto* pIcon =
                     dynamic_cast<const MetaBmpExScaleAction*>(rPainted.GetAction(i)))
            aIcons.emplace_back(pIcon->GetPoint(), pIcon->GetSize());
    // The outline text has no number but its level's bullet; titles stand on their baselines,
    // numbers from their tops.
    ASSERT_EQ(aTexts, (std::vector<std::string>{"Intro", "1", "\u25CF", "point", "Plan", "2"}));
    EXPECT_GT(aPoints[1].X(), 0) << "the number lies in the window";
    EXPECT_LT(aPoints[1].X(), aPoints[0].X()) << "left of the title";
    EXPECT_GT(aPoints[3].X(), aPoints[0].X()) << "the outline text stands further in";
    const long nLine = view().GetOutliner().GetLineHeight(2, 0);
    EXPECT_LT(aPoints[5].Y(), aPoints[4].Y()) << "on the title's line";
    EXPECT_GT(aPoints[5].Y(), aPoints[4].Y() - nLine);

    // Each title's slide icon stands between its number and its text, four sevenths of the
    // line high, in the middle of the line.
    ASSERT_EQ(aIcons.size(), 2u) << "an icon for each title, none for the point";
    for (const auto& [rIcon, nNumber, nTitle] :
         {std::tuple(aIcons[0], 1, 0), std::tuple(aIcons[1], 5, 4)})
    {
        SCOPED_TRACE(aTexts[nTitle]);
        EXPECT_GT(rIcon.Left(), aPoints[nNumber].X()) << "right of the number";
        EXPECT_LT(rIcon.Right(), aPoints[nTitle].X()) << "left of the title";
        EXPECT_NEAR(rIcon.GetHeight(), nLine * 4 / 7, 2);
        EXPECT_NEAR(rIcon.GetWidth(), rIcon.GetHeight(), 2) << "a square image stays square";
        EXPECT_LT(rIcon.Top(), aPoints[nTitle].Y()) << "above the baseline";
        EXPECT_GT(rIcon.Top(), aPoints[nTitle].Y() - nLine);
    }
}

TEST_F(OutlineEditing, TheOutlineStartsAtTheWindowsTopLeftNotCentredInIt)
{
    type("Intro");
    qd::Window& rWin = *mpShell->GetActiveWindow();
    // Where the first title is painted, in the window's pixels.
    const auto titleAt = [&]() -> Point
    {
        rWin.Erase();
        mpShell->Paint(Rectangle(Point(), rWin.GetOutputSizePixel()), &rWin);
        const GDIMetaFile& rPainted = rWin.GetPaintedContent();
        for (size_t i = 0; i < rPainted.GetActionCount(); ++i)
            if (const auto* pText = dynamic_cast<const MetaTextAction*>(rPainted.GetAction(i)))
                if (utf8Of(pText->GetText()) == "Intro")
                    return rWin.LogicToPixel(pText->GetPoint());
        ADD_FAILURE() << "the title was not painted";
        return Point(-1, -1);
    };
    // Zooming in keeps the middle of what is shown (the user scrolls then); back, and out
    // below the window's size, the text stands at the top left again.
    for (sal_uInt16 nZoom : {100, 200, 100, 50})
    {
        SCOPED_TRACE(nZoom);
        ASSERT_EQ(QfxDispatchError::None, run(11065, QfxUInt16Item(11065, nZoom)));
        if (nZoom == 200)
            continue;
        const Point aAt = titleAt();
        // Not centred in the window: at its top, after the left margin of the numbers.
        EXPECT_GE(aAt.Y(), 0);
        EXPECT_LT(aAt.Y(), 2 * rWin.GetTextHeight());
        EXPECT_GT(aAt.X(), 0);
        EXPECT_LT(aAt.X(), 320);
    }
}

TEST_F(OutlineEditing, TheOutlineViewAsksForItsOwnHelp)
{
    EXPECT_EQ(mpShell->GetHelpId(), 205u);
    EXPECT_EQ(mpShell->GetActiveWindow()->GetHelpId(), "205");
    EXPECT_EQ(mpShell->GetActiveWindow()->GetUniqueId(), 205u);
}

TEST_F(OutlineEditing, TheScrollableAreaFollowsTheTextsHeight)
{
    qd::Window& rWin = *mpShell->GetActiveWindow();
    const long nEmpty = rWin.GetViewSize().Height();
    type("Intro");
    for (int i = 0; i < 40; ++i)
    {
        key(KEY_RETURN);
        type("line");
    }
    const long nLine = view().GetOutliner().GetLineHeight(1, 0);
    ASSERT_GT(nLine, 0);
    // A window's height below the text, so that its last line can be scrolled to the top.
    // (Pixels and logical units round apart by a little.)
    const long nFull = rWin.GetViewSize().Height();
    EXPECT_GE(nFull, nEmpty + 40 * nLine - nLine / 2);
    EXPECT_GE(nFull,
              rWin.PixelToLogic(rWin.GetOutputSizePixel()).Height() + 41 * nLine - nLine / 2);
    // And back when the text goes.
    ASSERT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    key(KEY_DELETE);
    EXPECT_LT(rWin.GetViewSize().Height(), nFull - 30 * nLine);
}

TEST_F(OutlineEditing, AReadOnlyDocumentTakesOnlyTheCaretKeys)
{
    type("Plan");
    const size_t nSteps = undo().GetUndoActionCount();
    OutlinerView* pView = view().GetActiveOutlinerView();
    ASSERT_NE(nullptr, pView);
    mpDocShell->SetReadOnly(true);
    for (sal_uInt16 nCode : {sal_uInt16(0), sal_uInt16(KEY_RETURN), sal_uInt16(KEY_BACKSPACE),
                             sal_uInt16(KEY_DELETE), sal_uInt16(KEY_TAB)})
        key(nCode, nCode ? 0 : 'x');
    EXPECT_EQ(slides(), Slides{"Plan |"});
    EXPECT_EQ(undo().GetUndoActionCount(), nSteps);
    key(KEY_HOME);
    EXPECT_EQ(pView->GetSelection(), ESelection(0, 0));
    key(KEY_RIGHT);
    EXPECT_EQ(pView->GetSelection(), ESelection(0, 1));
    mpDocShell->SetReadOnly(false);
    type("l");
    EXPECT_EQ(slides(), Slides{"Pllan |"});
}

TEST_F(OutlineEditing, AClickPutsTheCaretIntoTheParagraphUnderIt)
{
    type("Intro");
    key(KEY_RETURN);
    key(KEY_TAB);
    type("point");
    OutlinerView* pView = view().GetActiveOutlinerView();
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(pView->GetSelection(), ESelection(1, 5));
    // The first line: where its title is painted.
    qd::Window& rWin = *mpShell->GetActiveWindow();
    rWin.Erase();
    mpShell->Paint(Rectangle(Point(), rWin.GetOutputSizePixel()), &rWin);
    Point aTitle(-1, -1);
    const GDIMetaFile& rPainted = rWin.GetPaintedContent();
    for (size_t i = 0; i < rPainted.GetActionCount(); ++i)
        if (const auto* pText = dynamic_cast<const MetaTextAction*>(rPainted.GetAction(i)))
            if (utf8Of(pText->GetText()) == "Intro")
                aTitle = rWin.LogicToPixel(pText->GetPoint());
    ASSERT_GE(aTitle.X(), 0) << "the title was painted";
    // Just above the title's baseline, at its left.
    const Point aAt =
        mpFrame->GetWindow().ScreenToOutputPixel(rWin.OutputToScreenPixel(aTitle + Point(1, -2)));
    mpFrame->GetWindow().DispatchMouseButtonDown(MouseEvent(aAt, 1, 0, MOUSE_LEFT, 0));
    mpFrame->GetWindow().DispatchMouseButtonUp(MouseEvent(aAt, 1, 0, MOUSE_LEFT, 0));
    settle();
    EXPECT_EQ(pView->GetSelection(), ESelection(0, 0));
    type("x");
    EXPECT_EQ(slides(), Slides{"xIntro | point(0)"});
}

TEST_F(OutlineEditing, ActivatingTheShellTakesTheOutlinersNotificationsBack)
{
    {
        // Another outline view of the document takes the notifications and, going, drops them.
        qd::OutlineView aOther(*mpDocShell, &mpFrame->GetWindow(), nullptr);
        aOther.ConnectOutlinerLinks();
    }
    ::Outliner& rOutliner = view().GetOutliner();
    rOutliner.Insert(rtl::OUString(u"Unheard"), EE_PARA_ALL, -1);
    EXPECT_EQ(doc().GetQdPageCount(PK_STANDARD), 1) << "no view heard of the new title";
    rOutliner.RemoveParagraph(1);

    mpShell->Activate(true);
    settle();
    EXPECT_TRUE(mpShell->GetActiveWindow()->HasFocus());
    rOutliner.Insert(rtl::OUString(u"Heard"), EE_PARA_ALL, -1);
    EXPECT_EQ(doc().GetQdPageCount(PK_STANDARD), 2) << "the shell's view made its slide";
    EXPECT_EQ(doc().GetQdPageCount(PK_NOTES), 2);
}

constexpr sal_uInt16 COLLAPSE_ALL = 10155;
constexpr sal_uInt16 COLLAPSE = 10231;
constexpr sal_uInt16 EXPAND_ALL = 10232;
constexpr sal_uInt16 EXPAND = 10233;

/** Which of collapse all, collapse, expand all and expand are enabled, as "CcEe" with "-" for
    a disabled one. */
std::string collapseStates(QfxDispatcher& rDispatcher)
{
    std::string s;
    const char* pNames = "CcEe";
    int i = 0;
    for (sal_uInt16 nSlot : {COLLAPSE_ALL, COLLAPSE, EXPAND_ALL, EXPAND})
    {
        const QfxPoolItem* pState = nullptr;
        s += rDispatcher.QueryState(nSlot, pState) == QFX_ITEM_DISABLED ? '-' : pNames[i];
        ++i;
    }
    return s;
}

TEST_F(OutlineEditing, CollapsingHidesTheDeeperParagraphsButKeepsThemInTheSlides)
{
    typeTwoSlides();
    ASSERT_EQ(outline(), (Slides{"*Intro(-1)", "a(0)", "a1(1)", "b(0)", "*Plan(-1)", "p(0)"}));
    const Slides aSlides{"Intro | a(0) a1(1) b(0)", "Plan | p(0)"};
    ASSERT_EQ(slides(), aSlides);
    EXPECT_EQ(collapseStates(*mpDispatcher), "C---") << "p has no children";

    key(KEY_HOME, 0, KEY_MOD1);
    EXPECT_EQ(collapseStates(*mpDispatcher), "Cc--");
    const size_t nSteps = undo().GetUndoActionCount();
    ASSERT_EQ(run(u".orv:OutlineCollapse"), QfxDispatchError::None);
    EXPECT_EQ(paintedTexts(), (Slides{"Intro", "1", "Plan", "2", "p"}));
    EXPECT_EQ(collapseStates(*mpDispatcher), "C-Ee");
    // The caret keys pass over the hidden paragraphs.
    key(KEY_DOWN);
    EXPECT_EQ(outlinerView().GetSelection(), ESelection(4, 0));
    key(KEY_LEFT);
    EXPECT_EQ(outlinerView().GetSelection(), ESelection(0, 5));
    // Only the view changed: no undo step, the slides and their stored form keep every line.
    EXPECT_EQ(slides(), aSlides);
    EXPECT_EQ(undo().GetUndoActionCount(), nSteps);
    ASSERT_EQ(mpShell->PrepareClose(), 1);
    const std::string aOut = savedSlides();
    EXPECT_NE(aOut.find("title=Intro outline="), std::string::npos) << aOut;
    for (const char* pLine : {"a", "a1", "b"})
        EXPECT_NE(aOut.find(pLine, aOut.find("outline=")), std::string::npos) << pLine << aOut;

    ASSERT_EQ(run(u".orv:OutlineExpand"), QfxDispatchError::None);
    EXPECT_EQ(paintedTexts(), (Slides{"Intro", "1", "a", "a1", "b", "Plan", "2", "p"}));
    EXPECT_EQ(run(u".orv:OutlineExpand"), QfxDispatchError::Disabled) << "nothing is collapsed";

    // All: every paragraph with children, so that expanding one shows one level again.
    ASSERT_EQ(run(u".orv:OutlineCollapseAll"), QfxDispatchError::None);
    EXPECT_EQ(paintedTexts(), (Slides{"Intro", "1", "Plan", "2"}));
    EXPECT_EQ(collapseStates(*mpDispatcher), "--Ee");
    ASSERT_EQ(run(u".orv:OutlineExpand"), QfxDispatchError::None);
    EXPECT_EQ(paintedTexts(), (Slides{"Intro", "1", "a", "b", "Plan", "2"}));
    ASSERT_EQ(run(u".orv:OutlineExpandAll"), QfxDispatchError::None);
    EXPECT_EQ(paintedTexts(), (Slides{"Intro", "1", "a", "a1", "b", "Plan", "2", "p"}));
    EXPECT_EQ(collapseStates(*mpDispatcher), "Cc--");
}

TEST_F(OutlineEditing, ACaretInAParagraphCollapsedAwayGoesToTheOneThatHidIt)
{
    typeTwoSlides();
    // The caret in "a1" (paragraph 2); collapsing all hides it.
    outlinerView().SetSelection(ESelection(2, 1));
    ASSERT_EQ(run(u".orv:OutlineCollapseAll"), QfxDispatchError::None);
    EXPECT_EQ(outlinerView().GetSelection(), ESelection(0, 5));
    // Typing goes on there, not into the hidden paragraph.
    type("!");
    EXPECT_EQ(slides(), (Slides{"Intro! | a(0) a1(1) b(0)", "Plan | p(0)"}));
}

TEST_F(OutlineEditing, PastedLinesAreSortedIntoSlidesAsOneUndoStep)
{
    type("One");
    key(KEY_RETURN);
    type("Two");
    key(KEY_RETURN);
    key(KEY_TAB);
    type("p");
    ASSERT_EQ(slides(), (Slides{"One |", "Two | p(0)"}));
    ::Window& rWin = *mpShell->GetActiveWindow();

    struct Case
    {
        const char* pWhere;
        ESelection aCaret;
        const char16_t* pText;
        Slides aOutline;
        Slides aSlides;
    };
    const Case aCases[] = {
        // Lines pasted into a title are titles: each but the first is a slide of its own.
        {"in a title",
         ESelection(0, 3),
         u"X\nY\nZ",
         {"*OneX(-1)", "*Y(-1)", "*Z(-1)", "*Two(-1)", "p(0)"},
         {"OneX |", "Y |", "Z |", "Two | p(0)"}},
        // Lines pasted into outline text are outline text of that slide at its level.
        {"in outline text",
         ESelection(2, 1),
         u"q\nr",
         {"*One(-1)", "*Two(-1)", "pq(0)", "r(0)"},
         {"One |", "Two | pq(0) r(0)"}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pWhere);
        guikit::TextDataObject::CopyStringTo(rtl::OUString(c.pText), rWin.GetClipboard());
        outlinerView().SetSelection(c.aCaret);
        const size_t nSteps = undo().GetUndoActionCount();
        ASSERT_EQ(run(u".orv:Paste"), QfxDispatchError::None);
        EXPECT_EQ(outline(), c.aOutline);
        EXPECT_EQ(slides(), c.aSlides);
        EXPECT_EQ(doc().GetQdPageCount(PK_NOTES), c.aSlides.size()) << "each slide has notes";
        EXPECT_EQ(undo().GetUndoActionCount(), nSteps + 1);
        undoTimes(1);
        EXPECT_EQ(slides(), (Slides{"One |", "Two | p(0)"}));
        EXPECT_EQ(doc().GetQdPageCount(PK_NOTES), 2);
    }

    // What the paste made is what is saved.
    guikit::TextDataObject::CopyStringTo(rtl::OUString(u"X\nY"), rWin.GetClipboard());
    outlinerView().SetSelection(ESelection(0, 3));
    ASSERT_EQ(run(u".orv:Paste"), QfxDispatchError::None);
    ASSERT_EQ(mpShell->PrepareClose(), 1);
    const std::string aOut = savedSlides();
    EXPECT_EQ(aOut, "title=OneX\ntitle=Y\ntitle=Two outline=p\n");
}
} // namespace

TEST_F(OutlineEditing, ASummaryListsTheSelectedTitlesOnANewSlideThatTheOutlineShows)
{
    constexpr sal_uInt16 SUMMARY_PAGE = 27344;
    EXPECT_EQ(state(SUMMARY_PAGE), QFX_ITEM_DISABLED) << "the only title is empty";
    type("Intro");
    key(KEY_RETURN);
    key(KEY_TAB);
    type("point");
    EXPECT_EQ(state(SUMMARY_PAGE), QFX_ITEM_DISABLED) << "no title in the selection";
    key(KEY_RETURN);
    key(KEY_TAB, 0, KEY_SHIFT);
    type("Plan");
    ASSERT_NE(state(SUMMARY_PAGE), QFX_ITEM_DISABLED) << "the caret in a title selects it";

    ASSERT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    ASSERT_EQ(run(u".orv:SummaryPage"), QfxDispatchError::None);
    const Slides aAfter = slides();
    ASSERT_EQ(aAfter.size(), 3u) << ::testing::PrintToString(aAfter);
    EXPECT_EQ(aAfter[0], "Intro | point(0)");
    EXPECT_EQ(aAfter[1], "Plan |");
    EXPECT_NE(aAfter[2].find("| Intro(0) Plan(0)"), std::string::npos) << aAfter[2];
    EXPECT_EQ(doc().GetQdPageCount(PK_NOTES), 3);
    // The outline was read again: the new slide is its third title.
    const Slides aOutline = outline();
    ASSERT_EQ(aOutline.size(), 6u);
    EXPECT_EQ(aOutline[2], "*Plan(-1)");
    EXPECT_EQ(aOutline[3].substr(0, 1), "*");
    EXPECT_EQ(aOutline[4], "Intro(0)");
    EXPECT_EQ(aOutline[5], "Plan(0)");

    undoTimes(1);
    EXPECT_EQ(slides(), (Slides{"Intro | point(0)", "Plan |"}));
}

TEST_F(OutlineEditing, TheSummaryStateLeavesThePageSelectionAlone)
{
    constexpr sal_uInt16 SUMMARY_PAGE = 27344;
    type("Intro");
    key(KEY_RETURN);
    type("Plan");
    ASSERT_EQ(doc().GetQdPageCount(PK_STANDARD), 2);
    const auto selection = [this]
    {
        std::string s;
        for (sal_uInt16 i = 0; i < doc().GetQdPageCount(PK_STANDARD); ++i)
            s += doc().GetQdPage(i, PK_STANDARD)->IsSelected() ? '1' : '0';
        return s;
    };
    doc().SetPageSelection(*doc().GetQdPage(0, PK_STANDARD), true);
    doc().SetPageSelection(*doc().GetQdPage(1, PK_STANDARD), false);
    ASSERT_NE(state(SUMMARY_PAGE), QFX_ITEM_DISABLED) << "the caret is in the title \"Plan\"";
    EXPECT_EQ(selection(), "10") << "asking for the state selects no slide";
}
