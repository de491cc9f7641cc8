// The text function's clicks on links (open in the frame, with Ctrl in a new one, with Alt the
// object moves), its bullet toggle by Backspace, the font size commands of the text object bar,
// and the draw view shell's style template items and fill and line states.
#include "drawediting.hxx"
#include "openrecorder.hxx"

#include <docshell/drawdocshell.hxx>
#include <func/futext.hxx>
#include <view/textobjectbar.hxx>

#include <appframe/tplitem.hxx>
#include <docmodel/stlpool.hxx>
#include <guikit/event.hxx>
#include <guikit/help.hxx>
#include <itemstore/items.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>
#include <uitools/ctrltool.hxx>

#include <gtest/gtest.h>

namespace
{
using qdtest::DrawEditingFixture;
using qdtest::OpenRecorder;
using rtl::OUString;

// 12 pt and 13 pt in the drawing layer's 1/100 mm (x 2540 / 72).
constexpr sal_uInt32 HEIGHT_12PT = 423;
constexpr sal_uInt32 HEIGHT_13PT = 459;

class TextFunction : public DrawEditingFixture
{
protected:
    void SetUp() override
    {
        DrawEditingFixture::SetUp();
        OpenRecorder::Log().clear();
        mpDispatcher->Push(maOpen);
        mpDispatcher->Flush();
    }
    void TearDown() override
    {
        if (mpBar)
            mpDispatcher->Pop(*mpBar);
        mpDispatcher->Pop(maOpen);
        mpDispatcher->Flush();
        DrawEditingFixture::TearDown();
    }
    OutlinerView& olv() { return *view().GetTextEditOutlinerView(); }
    /** The text object bar on the shell stack, as text editing puts it there. */
    void pushBar()
    {
        mpBar = std::make_unique<qd::TextObjectBar>(mpShell.get(), maDoc.GetItemPool(), &view());
        mpDispatcher->Push(*mpBar);
        mpDispatcher->Flush();
    }
    /** A new text frame at (100, 100) with the text typed into it, still edited. */
    void editText(const char* pText)
    {
        ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
        click(Point(100, 100));
        ASSERT_TRUE(view().IsTextEdit());
        type(pText);
    }
    /** Where the character of the edited text is shown, in window pixels. */
    Point pixelOf(sal_uInt16 nPara, sal_uInt16 nPos)
    {
        view().GetTextEditCaretRect(); // lays the text out where the window shows it
        EditView& rEdit = olv().GetEditView();
        const Rectangle aCell = olv().GetOutliner()->GetCharacterBounds(EPosition{nPara, nPos});
        const Point aLogic(rEdit.GetOutputArea().Left() + aCell.Center().X(),
                           rEdit.GetOutputArea().Top() + aCell.Center().Y());
        return win().LogicToPixel(aLogic);
    }
    QfxItemState state(sal_uInt16 nSlot, const QfxPoolItem*& rpState)
    {
        return mpDispatcher->QueryState(nSlot, rpState);
    }
    sal_uInt32 heightAt(const ::Outliner& rOutliner, sal_uInt16 nPos)
    {
        return static_cast<const QvxFontHeightItem&>(
                   rOutliner.GetAttribs(0, nPos, nPos + 1).Get(EE_CHAR_FONTHEIGHT))
            .GetHeight();
    }

    OpenRecorder maOpen;
    std::unique_ptr<qd::TextObjectBar> mpBar;
};
} // namespace

TEST_F(TextFunction, AClickOnALinkOpensItInTheFrameWithCtrlInANewOneWithAltTheObjectMoves)
{
    editText("ab");
    olv().SetSelection(ESelection(0, 1));
    mpShell->InsertURLField(u"https://example.org/x", u"Ex", OUString(), nullptr);
    settle();
    const Point aLink = pixelOf(0, 1);
    const Point aPlain = pixelOf(0, 0);

    // In the text being edited: a click on a letter opens nothing.
    click(aPlain);
    EXPECT_TRUE(OpenRecorder::Log().empty());
    click(aLink);
    ASSERT_EQ(1u, OpenRecorder::Log().size());
    EXPECT_EQ(OUString(u"https://example.org/x"), OpenRecorder::Log()[0].aURL);
    EXPECT_TRUE(OpenRecorder::Log()[0].bBrowse);
    EXPECT_TRUE(OpenRecorder::Log()[0].bInFrame);
    EXPECT_EQ(OUString(), OpenRecorder::Log()[0].aReferer) << "an untitled document";

    // A text not being edited: the text tool's click on its link, with Ctrl in a new frame.
    key(KEY_ESCAPE);
    settle();
    ASSERT_FALSE(view().IsTextEdit());
    view().UnmarkAllObj();
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    click(aLink, KEY_MOD1);
    ASSERT_EQ(2u, OpenRecorder::Log().size());
    EXPECT_EQ(OUString(u"https://example.org/x"), OpenRecorder::Log()[1].aURL);
    EXPECT_FALSE(OpenRecorder::Log()[1].bInFrame);
    EXPECT_FALSE(view().IsTextEdit()) << "the click opened the link, not the text";

    // Alt drags the object that holds the link instead.
    QdrObject* pFrame = obj(0);
    const Rectangle aBefore = pFrame->GetLogicRect();
    drag(aLink, Point(aLink.X() + 40, aLink.Y()), KEY_MOD2);
    EXPECT_EQ(2u, OpenRecorder::Log().size());
    EXPECT_EQ(logic(Point(aLink.X() + 40, aLink.Y())).X() - logic(aLink).X(),
              pFrame->GetLogicRect().Left() - aBefore.Left());
    EXPECT_EQ(aBefore.Top(), pFrame->GetLogicRect().Top());
}

TEST_F(TextFunction, BackspaceAtTheStartOfATextWithItsBulletSwitchedOffBringsTheBulletsBack)
{
    struct
    {
        bool bBulletOff; // the first paragraph's bullet switched off by hand
        ESelection aCaret;
        const char* pText;
        bool bBullet; // afterwards: the bullet state set hard and on
    } const aCases[] = {
        {true, ESelection(0, 0), "ab", true},
        {true, ESelection(0, 1), "b", false}, // not at the start: an ordinary Backspace
        {false, ESelection(0, 0), "ab", false},
    };
    for (const auto& c : aCases)
    {
        editText("ab");
        ::Outliner& rOutliner = *olv().GetOutliner();
        if (c.bBulletOff)
        {
            QfxItemSet aOff(rOutliner.GetEmptyItemSet());
            aOff.Put(QfxBoolItem(EE_PARA_BULLETSTATE, false));
            rOutliner.SetParaAttribs(0, aOff);
        }
        olv().SetSelection(c.aCaret);
        key(KEY_BACKSPACE);
        EXPECT_EQ(OUString::fromUtf8(c.pText), rOutliner.GetText(0)) << &c - aCases;
        const bool bOn =
            rOutliner.HasParaAttrib(0, EE_PARA_BULLETSTATE) &&
            static_cast<const QfxBoolItem&>(rOutliner.GetParaAttrib(0, EE_PARA_BULLETSTATE))
                .GetValue();
        EXPECT_EQ(c.bBullet, bOn) << &c - aCases;
        key(KEY_ESCAPE);
        settle();
        view().UnmarkAllObj();
        while (page().GetObjCount())
            delete page().RemoveObject(0);
    }
}

TEST_F(TextFunction, GrowAndShrinkStepTheSelectedTextThroughTheFontList)
{
    editText("abc");
    ::Outliner& rOutliner = *olv().GetOutliner();
    QfxItemSet aSize(rOutliner.GetEmptyItemSet());
    aSize.Put(QvxFontHeightItem(HEIGHT_12PT, 100, EE_CHAR_FONTHEIGHT));
    rOutliner.QuickSetAttribs(aSize, ESelection(0, 0, 0, 3));

    // The commands need the document shell's font list, as a presentation's shell offers it.
    qd::DrawDocShell aPresentation;
    const auto* pList = dynamic_cast<const QvxFontListItem*>(
        aPresentation.GetItem(QvxFontListItem::SID_ATTR_CHAR_FONTLIST));
    ASSERT_NE(nullptr, pList);
    ASSERT_NE(nullptr, pList->GetFontList());
    const QfxPoolItem* pState = nullptr;
    pushBar();
    olv().SetSelection(ESelection(0, 1, 0, 2));
    ASSERT_EQ(run(u".orv:Grow"), QfxDispatchError::None);
    settle();
    EXPECT_EQ(HEIGHT_12PT, heightAt(rOutliner, 1)) << "no font list, no change";
    const FontList aList(nullptr);
    maDocShell.PutItem(QvxFontListItem(&aList));

    EXPECT_NE(QFX_ITEM_DISABLED, state(11042, pState));
    EXPECT_NE(QFX_ITEM_DISABLED, state(27514, pState));
    ASSERT_EQ(run(u".orv:Grow"), QfxDispatchError::None);
    settle();
    EXPECT_EQ(HEIGHT_12PT, heightAt(rOutliner, 0));
    EXPECT_EQ(HEIGHT_13PT, heightAt(rOutliner, 1));
    EXPECT_EQ(ESelection(0, 1, 0, 2), olv().GetSelection());
    // The size steps without a selection change the whole text.
    olv().SetSelection(ESelection(0, 3));
    ASSERT_EQ(run(u".orv:fontsizeincrease"), QfxDispatchError::None);
    settle();
    EXPECT_EQ(HEIGHT_13PT, heightAt(rOutliner, 0));
    EXPECT_EQ(sal_uInt32(494), heightAt(rOutliner, 1)); // 14 pt
    ASSERT_EQ(run(u".orv:Shrink"), QfxDispatchError::None);
    settle();
    EXPECT_EQ(HEIGHT_12PT, heightAt(rOutliner, 0));
    // Ending the edit keeps the sizes in the object's text.
    QdrObject* pFrame = view().GetTextEditObject();
    key(KEY_ESCAPE);
    settle();
    ASSERT_FALSE(view().IsTextEdit());
    ::Outliner aRead(&mpShell->GetDoc()->GetItemPool(), OUTLINERMODE_TEXTOBJECT);
    aRead.SetText(*pFrame->GetOutlinerParaObject());
    EXPECT_EQ(HEIGHT_12PT, heightAt(aRead, 0));
    EXPECT_EQ(HEIGHT_13PT, heightAt(aRead, 1));
}

TEST_F(TextFunction, GrowingMarkedTextObjectsStepsTheirTextsAndTheirOwnSizes)
{
    editText("abc");
    QfxItemSet aSize(olv().GetOutliner()->GetEmptyItemSet());
    aSize.Put(QvxFontHeightItem(HEIGHT_12PT, 100, EE_CHAR_FONTHEIGHT));
    olv().GetOutliner()->QuickSetAttribs(aSize, ESelection(0, 0, 0, 3));
    key(KEY_ESCAPE);
    settle();
    auto* pText = dynamic_cast<QdrTextObj*>(obj(0));
    ASSERT_NE(nullptr, pText);
    pText->SetMergedItem(QvxFontHeightItem(HEIGHT_12PT, 100, EE_CHAR_FONTHEIGHT));
    view().UnmarkAllObj();
    view().MarkObj(pText, view().GetQdrPageView());
    const FontList aList(nullptr);
    qd::FuText::GrowOrShrinkFont(true, nullptr, nullptr, &view());
    EXPECT_EQ(HEIGHT_12PT, static_cast<const QvxFontHeightItem&>(
                               pText->GetMergedItemSet().Get(EE_CHAR_FONTHEIGHT))
                               .GetHeight())
        << "nothing without a font list";
    qd::FuText::GrowOrShrinkFont(true, nullptr, &aList, &view());
    EXPECT_EQ(HEIGHT_13PT, static_cast<const QvxFontHeightItem&>(
                               pText->GetMergedItemSet().Get(EE_CHAR_FONTHEIGHT))
                               .GetHeight());
    ::Outliner aRead(&mpShell->GetDoc()->GetItemPool(), OUTLINERMODE_TEXTOBJECT);
    aRead.SetText(*pText->GetOutlinerParaObject());
    EXPECT_EQ(HEIGHT_13PT, heightAt(aRead, 0));
    EXPECT_EQ(HEIGHT_13PT, heightAt(aRead, 2));
    // One step of the undo takes both back.
    maUndoManager.Undo();
    aRead.SetText(*pText->GetOutlinerParaObject());
    EXPECT_EQ(HEIGHT_12PT, heightAt(aRead, 0));
    EXPECT_EQ(HEIGHT_12PT, static_cast<const QvxFontHeightItem&>(
                               pText->GetMergedItemSet().Get(EE_CHAR_FONTHEIGHT))
                               .GetHeight());
}

TEST_F(TextFunction, StyleCommandsShowTheMarkedObjectsStyleOfTheirFamilyOnly)
{
    const auto templateName = [this](sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        state(nSlot, pState);
        const auto* pItem = dynamic_cast<const QfxTemplateItem*>(pState);
        return pItem ? std::string(pItem->GetStyleName().toUtf8().getStr()) : std::string("none");
    };
    // Nothing marked: an empty name, though the view has its default style.
    EXPECT_EQ("", templateName(5542));
    EXPECT_EQ("", templateName(5552));
    QdrObject* pRect = drawRect(Point(50, 50), Point(150, 120));
    ASSERT_NE(nullptr, pRect);
    ASSERT_EQ(1u, marked());
    ASSERT_NE(nullptr, maDoc.GetQdStyleSheetPool());
    auto& rPlain = static_cast<QfxStyleSheet&>(
        maDoc.GetQdStyleSheetPool()->Make(OUString(u"Plain"), QFX_STYLE_FAMILY_PARA));
    pRect->SetStyleSheet(&rPlain, false);
    const std::string aStyle(pRect->GetStyleSheet()->GetName().toUtf8().getStr());
    ASSERT_FALSE(aStyle.empty());
    EXPECT_EQ(aStyle, templateName(5542)); // a graphic style: "ParaStyle" shows it
    EXPECT_EQ("", templateName(5545));     // not a presentation style
    EXPECT_EQ("", templateName(5543));     // not a cell style
    EXPECT_EQ("", templateName(5552));     // "StyleApply" never shows a name

    // A layout style without the pseudo style that speaks for it: the commands are left alone.
    auto& rLayout = static_cast<QfxStyleSheet&>(
        maDoc.GetQdStyleSheetPool()->Make(OUString(u"Unpaired"), QFX_STYLE_FAMILY_PAGE));
    pRect->SetStyleSheet(&rLayout, false);
    EXPECT_EQ("none", templateName(5545));
    EXPECT_EQ("none", templateName(5542));
}

TEST_F(TextFunction, FillAndLineCommandsShowTheValueTheMarkedObjectsSetAndStayOpenOtherwise)
{
    QdrObject* pFirst = drawRect(Point(50, 50), Point(150, 120));
    QdrObject* pSecond = drawRect(Point(200, 50), Point(300, 120));
    ASSERT_TRUE(pFirst && pSecond);
    pFirst->SetMergedItem(XFillColorItem(OUString(), Color(COL_LIGHTRED)));
    pSecond->SetMergedItem(XFillColorItem(OUString(), Color(COL_LIGHTBLUE)));
    pFirst->ClearMergedItem(XATTR_LINEDASH);
    pSecond->ClearMergedItem(XATTR_LINEDASH);
    ASSERT_EQ(QFX_ITEM_DEFAULT, pFirst->GetMergedItemSet().GetItemState(XATTR_LINEDASH, true));

    view().UnmarkAllObj();
    view().MarkObj(pFirst, view().GetQdrPageView());
    const QfxPoolItem* pState = nullptr;
    ASSERT_NE(QFX_ITEM_DISABLED, state(10165, pState)); // "FillColor": the rectangle's own
    ASSERT_NE(nullptr, dynamic_cast<const XFillColorItem*>(pState));
    EXPECT_EQ(Color(COL_LIGHTRED), static_cast<const XFillColorItem*>(pState)->GetColorValue());
    // "LineDash", which neither sets: no value, and the command can give the first one.
    pState = nullptr;
    EXPECT_NE(QFX_ITEM_DISABLED, state(10170, pState));
    EXPECT_EQ(nullptr, dynamic_cast<const XLineDashItem*>(pState));

    view().MarkObj(pSecond, view().GetQdrPageView());
    pState = nullptr;
    EXPECT_NE(QFX_ITEM_DISABLED, state(10165, pState)) << "mixed colours stay enabled";
    EXPECT_EQ(nullptr, dynamic_cast<const XFillColorItem*>(pState)) << "without a value";
    const XFillColorItem aGreen{rtl::OUString(), Color(COL_LIGHTGREEN)};
    mpDispatcher->Execute(10165, QFX_CALLMODE_SYNCHRON, {&aGreen});
    EXPECT_EQ(QfxDispatchError::None, mpDispatcher->GetLastError());
    EXPECT_EQ(Color(COL_LIGHTGREEN),
              static_cast<const XFillColorItem&>(pSecond->GetMergedItem(XATTR_FILLCOLOR))
                  .GetColorValue());
}

TEST_F(TextFunction, HelpOverALinkOfTheEditedTextShowsItsDecodedURL)
{
    Help::ImplResetForTest();
    Help::EnableQuickHelp();
    editText("ab");
    olv().SetSelection(ESelection(0, 1));
    mpShell->InsertURLField(u"https://example.org/caf%C3%A9", u"Ex", OUString(), nullptr);
    settle();
    const Point aLink = pixelOf(0, 1);
    win().RequestHelp(HelpEvent(win().OutputToScreenPixel(aLink), HELPMODE_QUICK));
    ASSERT_EQ(1u, Help::GetShown().size());
    EXPECT_FALSE(Help::GetShown()[0].bBalloon);
    EXPECT_EQ(OUString(u"https://example.org/café"), Help::GetShown()[0].aText);
    // Over a plain letter the function shows nothing of its own.
    win().RequestHelp(HelpEvent(win().OutputToScreenPixel(pixelOf(0, 0)), HELPMODE_QUICK));
    for (const Help::Shown& r : Help::GetShown())
        EXPECT_EQ(OUString(u"https://example.org/café"), r.aText);
    Help::DisableQuickHelp();
    Help::ImplResetForTest();
}
