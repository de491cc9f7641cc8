// Hyperlinks put into a drawing: as a URL field into the edited text or into a new text frame
// in the middle of the window, or as the marked object's click action; a URL is made absolute
// against the document's own address.
#include "drawediting.hxx"

#include <docmodel/anminfo.hxx>
#include <view/outliner.hxx>
#include <slideshow/showclickaction.hxx>

#include <com/tav/quor/presentation/ClickAction.hxx>
#include <shapekit/flditem.hxx>

namespace
{
using qdtest::DrawEditingFixture;
using rtl::OUString;
namespace presentation = com::tav::quor::presentation;

class DrawHyperlinks : public DrawEditingFixture
{
protected:
    // The fields of the object's first paragraph.
    static std::vector<const QvxURLField*> urlFields(const QdrObject& rObj)
    {
        std::vector<const QvxURLField*> aFields;
        const OutlinerParaObject* pText = rObj.GetOutlinerParaObject();
        if (!pText)
            return aFields;
        for (const EECharAttrib& r : pText->GetTextObject().paras().at(0).aCharAttribs)
            if (const auto* pItem = dynamic_cast<const QvxFieldItem*>(r.pItem.get()))
                if (const auto* pURL = dynamic_cast<const QvxURLField*>(pItem->GetField()))
                    aFields.push_back(pURL);
        return aFields;
    }
};

TEST_F(DrawHyperlinks, AFieldWithoutTextEditIsANewFrameCentredInTheWindow)
{
    mpShell->InsertURLField(u"https://example.org/", u"Example", u"_blank", nullptr);
    ASSERT_EQ(page().GetObjCount(), 1u);
    const QdrObject& rFrame = *obj(0);
    EXPECT_EQ(rFrame.GetObjIdentifier(), OBJ_TEXT);
    const auto aFields = urlFields(rFrame);
    ASSERT_EQ(aFields.size(), 1u);
    EXPECT_EQ(aFields[0]->GetURL(), OUString(u"https://example.org/"));
    EXPECT_EQ(aFields[0]->GetRepresentation(), OUString(u"Example"));
    EXPECT_EQ(aFields[0]->GetTargetFrame(), OUString(u"_blank"));
    EXPECT_EQ(aFields[0]->GetFormat(), 2);
    EXPECT_EQ(rFrame.GetOutlinerParaObject()->GetTextObject().GetText(0), OUString(u"\x0001"));
    // Its size is the shown text's: some letters wide, a line high, around the window's centre.
    const Rectangle aPixels = win().LogicToPixel(rFrame.GetLogicRect());
    const Size aOut = win().GetOutputSizePixel();
    EXPECT_GT(aPixels.GetWidth(), aPixels.GetHeight());
    EXPECT_LE(std::abs(aPixels.Center().X() - aOut.Width() / 2), 2);
    EXPECT_LE(std::abs(aPixels.Center().Y() - aOut.Height() / 2), 2);
    EXPECT_EQ(marked(), 1u);
    // The document's outliner is left empty for its next user.
    EXPECT_EQ(mpShell->GetDoc()->GetInternalOutliner()->GetText(), OUString());

    // At a given position the frame's top left stands there.
    const Point aAt(1000, 2000);
    mpShell->InsertURLField(u"https://example.org/b", u"B", OUString(), &aAt);
    ASSERT_EQ(page().GetObjCount(), 2u);
    EXPECT_EQ(obj(1)->GetLogicRect().TopLeft(), aAt);
}

TEST_F(DrawHyperlinks, AFieldInTheEditedTextReplacesTheSelectionAndIsSelected)
{
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    click(Point(100, 100));
    ASSERT_TRUE(view().IsTextEdit());
    type("abcd");
    OutlinerView* pOLV = view().GetTextEditOutlinerView();
    ASSERT_NE(pOLV, nullptr);
    struct Case
    {
        ESelection aSel;      // in "abcd" (or what the cases before left)
        ESelection aSelected; // the selection after, over the field
    } const aCases[] = {
        {ESelection(0, 1, 0, 3), ESelection(0, 1, 0, 2)}, // "bc" replaced
        {ESelection(0, 3, 0, 2), ESelection(0, 3, 0, 2)}, // "d" backwards: the anchor past it
    };
    for (const Case& c : aCases)
    {
        pOLV->SetSelection(c.aSel);
        mpShell->InsertURLField(u"https://example.org/", u"Ex", u"_top", nullptr);
        EXPECT_EQ(pOLV->GetSelection(), c.aSelected);
    }
    EXPECT_EQ(pOLV->GetOutliner()->GetText(0), OUString(u"a\x0001\x0001"));
    EXPECT_EQ(page().GetObjCount(), 1u) << "no frame of its own";
    const auto& rAttribs = pOLV->GetOutliner()->GetCharAttribs(0);
    ASSERT_EQ(rAttribs.size(), 2u);
    const auto* pItem = dynamic_cast<const QvxFieldItem*>(rAttribs[0].pItem.get());
    ASSERT_NE(pItem, nullptr);
    const auto* pURL = dynamic_cast<const QvxURLField*>(pItem->GetField());
    ASSERT_NE(pURL, nullptr);
    EXPECT_EQ(pURL->GetTargetFrame(), OUString()) << "an edited text keeps no target";
}

TEST_F(DrawHyperlinks, AButtonOnAMarkedObjectBecomesItsClickAction)
{
    QdrObject* pRect = drawRect(Point(60, 60), Point(160, 120));
    ASSERT_NE(pRect, nullptr);
    ASSERT_EQ(marked(), 1u);
    mpShell->InsertURLButton(u"https://example.org/doc.odp", u"Doc", OUString(), nullptr);
    const QdAnimationInfo* pInfo = qd::GetAnimationInfoIfAny(pRect);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->meClickAction, sal_Int32(presentation::ClickAction_DOCUMENT));
    EXPECT_EQ(pInfo->maBookmark, OUString(u"https://example.org/doc.odp"));
    EXPECT_EQ(page().GetObjCount(), 1u);

    // With nothing marked a form button is asked of the form layer, which this office lacks:
    // nothing is inserted.
    view().UnmarkAllObj();
    mpShell->InsertURLButton(u"https://example.org/", u"Ex", OUString(), nullptr);
    EXPECT_EQ(page().GetObjCount(), 1u);
}

TEST(DocumentUrls, AreMadeAbsoluteAgainstTheDocument)
{
    const struct
    {
        const char16_t* pUrl;
        const char16_t* pBase;
        const char16_t* pAbsolute;
    } aCases[] = {
        {u"other.odp", u"file:///home/ann/talks/main.odp", u"file:///home/ann/talks/other.odp"},
        {u"../pics/a.png#x", u"file:///home/ann/talks/main.odp", u"file:///home/ann/pics/a.png#x"},
        {u"#Slide 2", u"file:///home/ann/main.odp", u"file:///home/ann/main.odp#Slide 2"},
        {u"/tmp/a.odp", u"", u"file:///tmp/a.odp"},
        {u"https://example.org/x", u"file:///home/ann/main.odp", u"https://example.org/x"},
        {u"other.odp", u"", u"other.odp"},
        {u"other.odp", u"https://example.org/main.odp", u"other.odp"},
        {u"", u"file:///home/ann/main.odp", u""},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(qd::AbsoluteDocumentUrl(c.pUrl, c.pBase), OUString(c.pAbsolute))
            << OUString(c.pUrl).toUtf8() << " against " << OUString(c.pBase).toUtf8();
}
} // namespace
