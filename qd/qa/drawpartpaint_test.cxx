// Repainting the drawing view's window after keys in a shape's text: only the part the edit
// changed is painted again, the objects elsewhere are not drawn, and the window then shows
// the same pixels as a fresh paint of the whole of it.
#include "drawediting.hxx"

#include <guikit/bmpacc.hxx>
#include <guikit/metaact.hxx>
#include <guikit/winrender.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/xitems.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
struct Step
{
    const char* pName;
    const char* pTyped; // typed as it is, or
    sal_uInt16 nKey;    // a key pressed nTimes
    sal_Unicode cChar;
    sal_uInt16 nModifier;
    int nTimes;
};

// Letters that run into the shape over the frame's end, BackSpace that takes them back, line
// breaks that grow the frame down over the shape below it, a selection by Shift+Left and the
// text typed over it.
const Step STEPS[] = {
    {"letters past the frame's end", " brave new world of shapes", 0, 0, 0, 0},
    {"BackSpace", nullptr, KEY_BACKSPACE, 0x08, 0, 12},
    {"Return grows the frame", nullptr, KEY_RETURN, 0x0D, 0, 3},
    {"text on the new lines", "below", 0, 0, 0, 0},
    {"BackSpace over the line breaks", nullptr, KEY_BACKSPACE, 0x08, 0, 7},
    {"Shift+Left selects", nullptr, KEY_LEFT, 0, KEY_SHIFT, 4},
    {"typing replaces the selection", "x", 0, 0, 0, 0},
};

class DrawPartPaint : public qdtest::DrawEditingFixture
{
protected:
    void SetUp() override
    {
        DrawEditingFixture::SetUp();
        // Beneath the frame, then the frame, then over its right end and below it: the shapes
        // the edit's area touches. The far ones, lower down, it never reaches.
        mpUnder = addRect("under", Rectangle(Point(1000, 500), Size(5000, 3000)), COL_YELLOW);
        mpFrame = new QdrRectObj(OBJ_TEXT, Rectangle(Point(2000, 1000), Size(12000, 1500)));
        page().InsertObject(mpFrame);
        setText(*mpFrame, "Hello");
        addRect("over", Rectangle(Point(12000, 1500), Size(4000, 2500)), COL_LIGHTCYAN);
        addRect("below", Rectangle(Point(3000, 4200), Size(5000, 1500)), COL_LIGHTGREEN);
        for (int n = 0; n < 20; ++n)
            addRect(
                "far" + std::to_string(n),
                Rectangle(Point(1000 + (n % 10) * 2600, 12000 + (n / 10) * 4000), Size(2200, 3000)),
                COL_LIGHTGRAY);
        maUndoManager.Clear();
    }

    /** The frame's text opened with the caret at its end; a frame that does not grow with its
        text lets the lines run past its bottom. */
    void openFrame(bool bGrows)
    {
        view().QdrEndTextEdit();
        mpFrame->SetMergedItem(QdrTextAutoGrowHeightItem(bGrows));
        view().UnmarkAllObj();
        view().MarkObj(mpFrame, view().GetQdrPageView());
        ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
        ASSERT_TRUE(view().IsTextEdit());
        ASSERT_EQ(view().GetTextEditObject(), mpFrame);
        key(KEY_END, 0, KEY_MOD1);
    }

    QdrObject* addRect(const std::string& rLabel, const Rectangle& rRect, ColorData nColour)
    {
        auto* pRect = new QdrRectObj(rRect);
        page().InsertObject(pRect);
        pRect->SetMergedItem(XFillStyleItem(XFILL_SOLID));
        pRect->SetMergedItem(XFillColorItem(rtl::OUString(), Color(nColour)));
        setText(*pRect, rLabel);
        return pRect;
    }

    static void setText(QdrObject& rObj, const std::string& rText)
    {
        Outliner aOut(&rObj.GetModel()->GetItemPool(), OUTLINERMODE_TEXTOBJECT);
        aOut.SetText(rtl::OUString::fromUtf8(rText));
        rObj.SetOutlinerParaObject(aOut.CreateParaObject());
    }

    void runStep(const Step& rStep)
    {
        if (rStep.pTyped)
            type(rStep.pTyped);
        for (int i = 0; i < rStep.nTimes; ++i)
            key(rStep.nKey, rStep.cChar, rStep.nModifier);
    }

    // The pixels that differ between two pictures of the window, and where the first is.
    static std::string difference(Bitmap& rA, Bitmap& rB)
    {
        Bitmap::ScopedReadAccess pA(rA);
        Bitmap::ScopedReadAccess pB(rB);
        if (pA->Width() != pB->Width() || pA->Height() != pB->Height())
            return "the pictures differ in size";
        long nCount = 0;
        std::string aFirst;
        for (long y = 0; y < pA->Height(); ++y)
            for (long x = 0; x < pA->Width(); ++x)
                if (pA->GetColor(y, x) != pB->GetColor(y, x) && nCount++ == 0)
                    aFirst = " first at " + std::to_string(x) + "," + std::to_string(y);
        return nCount ? std::to_string(nCount) + " pixels differ," + aFirst : std::string();
    }

    // The texts drawn by the window's painted content from the action on.
    std::set<std::string> textsFrom(size_t nAction)
    {
        std::set<std::string> aTexts;
        const GDIMetaFile& rContent = win().GetPaintedContent();
        for (size_t i = nAction; i < rContent.GetActionCount(); ++i)
        {
            const MetaAction* pAction = rContent.GetAction(i);
            rtl::OUString aText;
            if (pAction->GetType() == META_TEXT_ACTION)
            {
                const auto* pText = static_cast<const MetaTextAction*>(pAction);
                aText = pText->GetText().copy(pText->GetIndex(), pText->GetLen());
            }
            else if (pAction->GetType() == META_TEXTARRAY_ACTION)
            {
                const auto* pText = static_cast<const MetaTextArrayAction*>(pAction);
                aText = pText->GetText().copy(pText->GetIndex(), pText->GetLen());
            }
            if (!aText.isEmpty())
                aTexts.insert(rtl::OUStringToOString(aText, RTL_TEXTENCODING_UTF8).getStr());
        }
        return aTexts;
    }

    QdrObject* mpUnder = nullptr;
    QdrObject* mpFrame = nullptr;
};

TEST_F(DrawPartPaint, AfterEachKeyTheWindowShowsWhatAFreshPaintOfTheWholeWindowShows)
{
    for (const bool bGrows : {true, false})
    {
        SCOPED_TRACE(bGrows ? "a frame that grows" : "a frame of fixed height");
        openFrame(bGrows);
        const long nFrameHeight = mpFrame->GetLogicRect().GetHeight();
        for (const Step& rStep : STEPS)
        {
            SCOPED_TRACE(rStep.pName);
            RenderWindow(win());
            runStep(rStep);
            Bitmap aRepainted = RenderWindow(win());
            win().Invalidate();
            Bitmap aFresh = RenderWindow(win());
            EXPECT_EQ(difference(aRepainted, aFresh), "");
            if (rStep.pTyped && std::string(rStep.pTyped) == "below")
                WriteBitmapToPNG(aRepainted,
                                 rtl::OUString::fromUtf8(::testing::TempDir() +
                                                         (bGrows ? "drawpartpaint-grown.png"
                                                                 : "drawpartpaint-overflow.png")));
            if (rStep.nKey == KEY_RETURN)
            {
                EXPECT_EQ(mpFrame->GetLogicRect().GetHeight() > nFrameHeight, bGrows)
                    << "a frame that grows takes the new lines";
            }
        }
        key(KEY_ESCAPE);
        EXPECT_FALSE(view().IsTextEdit());
        Bitmap aEnded = RenderWindow(win());
        win().Invalidate();
        Bitmap aFresh = RenderWindow(win());
        EXPECT_EQ(difference(aEnded, aFresh), "") << "after the edit ended";
        // The edit undone in one step: the text and the frame as they were.
        ASSERT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
        EXPECT_EQ(text(mpFrame), "Hello");
        Bitmap aUndone = RenderWindow(win());
        win().Invalidate();
        aFresh = RenderWindow(win());
        EXPECT_EQ(difference(aUndone, aFresh), "") << "after the undo";
    }
}

TEST_F(DrawPartPaint, AKeyPaintsOnlyTheShapesAboutTheEditedText)
{
    openFrame(true);
    RenderWindow(win());
    const size_t nWhole = win().GetPaintedContent().GetActionCount();
    EXPECT_EQ(textsFrom(0).count("far7"), 1u) << "a whole paint draws every shape";

    type("a");
    const Rectangle aInvalid = win().GetInvalidRectPixel();
    EXPECT_FALSE(aInvalid.IsEmpty());
    EXPECT_LT(aInvalid.GetHeight(), win().GetOutputSizePixel().Height() / 2)
        << "the key invalidates the edited text's part of the window, not all of it";
    RenderWindow(win());

    // The labels of the shapes painted for the key: those the frame overlaps, none beyond.
    const std::set<std::string> aPainted = textsFrom(nWhole);
    EXPECT_EQ(aPainted.count("under"), 1u);
    EXPECT_EQ(aPainted.count("over"), 1u);
    EXPECT_TRUE(std::any_of(aPainted.begin(), aPainted.end(),
                            [](const std::string& r) { return r.find("Hello") == 0; }))
        << "the edited text itself";
    EXPECT_EQ(aPainted.count("below"), 0u);
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(aPainted.count("far" + std::to_string(n)), 0u) << "far" << n;
}
} // namespace
