// Fields in painted text: a field shows what the draw outliner's handler says (on the page
// being painted, in the colour it gives), a URL field without a handler its representation,
// and a recording device learns where each URL field was drawn; the caret and the measured
// size follow the shown text. Fields are inserted by the engine and by the edit view.
#include <shapekit/editview.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/xitems.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/urlfieldarea.hxx>
#include <guikit/virdev.hxx>
#include <guikit/winrender.hxx>

#include <gtest/gtest.h>

#include <memory>

using rtl::OUString;

namespace
{
constexpr char16_t URL[] = u"https://example.org/a?b=1";

struct FieldPaintTest : ::testing::Test
{
    void SetUp() override
    {
        maDevice.SetOutputSizePixel(Size(400, 120));
        maDevice.SetFillColor(Color(COL_WHITE));
        maDevice.SetLineColor();
        maDevice.DrawRect(Rectangle(Point(0, 0), Size(400, 120)));
        maDevice.SetMapMode(MapMode(MAP_100TH_MM));
    }

    // A text frame over the device (10 cm wide, in 1/100 mm) showing "Go ", the field, " now".
    std::unique_ptr<QdrRectObj> frame(const QvxFieldData& rField, long nWidth = 10000)
    {
        auto pFrame = std::make_unique<QdrRectObj>(OBJ_TEXT, Rectangle(0, 0, nWidth, 3000));
        pFrame->SetModel(&maModel);
        pFrame->SetMergedItem(XFillStyleItem(XFILL_NONE));
        pFrame->SetMergedItem(XLineStyleItem(XLINE_NONE));
        Outliner aOutliner(&maModel.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
        aOutliner.SetText(u"Go  now");
        aOutliner.QuickInsertField(QvxFieldItem(rField), ESelection(0, 3, 0, 3));
        pFrame->SetOutlinerParaObject(aOutliner.CreateParaObject());
        return pFrame;
    }

    Bitmap shot()
    {
        maDevice.EnableMapMode(false);
        Bitmap aBmp = maDevice.GetBitmap(Point(0, 0), Size(400, 120));
        maDevice.EnableMapMode(true);
        return aBmp;
    }

    // Whether some pixel of the rectangle (in pixels) is of (or near) the colour.
    bool holdsColour(const Rectangle& r, const Color& rColour)
    {
        Bitmap aBmp = shot();
        Bitmap::ScopedReadAccess pAcc(aBmp);
        for (long y = r.Top(); y <= r.Bottom(); ++y)
            for (long x = r.Left(); x <= r.Right(); ++x)
            {
                const BitmapColor c = pAcc->GetColor(y, x);
                if (std::abs(c.GetRed() - rColour.GetRed()) < 40 &&
                    std::abs(c.GetGreen() - rColour.GetGreen()) < 40 &&
                    std::abs(c.GetBlue() - rColour.GetBlue()) < 40)
                    return true;
            }
        return false;
    }

    QdrModel maModel;
    VirtualDevice maDevice;
};

struct HandlerCall
{
    const QdrPage* pPage = nullptr;
    int nCalls = 0;
};

long redAnswer(void* pInstance, void* pCaller)
{
    auto* pCall = static_cast<HandlerCall*>(pInstance);
    auto* pInfo = static_cast<EditFieldInfo*>(pCaller);
    ++pCall->nCalls;
    pCall->pPage = pInfo->pPage;
    pInfo->aRepresentation = u"forty-two";
    pInfo->oTextColor = Color(COL_LIGHTRED);
    return 0;
}

TEST_F(FieldPaintTest, AURLFieldShowsItsRepresentationAndTellsTheRecordingWhereItIs)
{
    const auto pFrame = frame(QvxURLField(URL, u"there", OUString(), 2));
    GDIMetaFile aRecorded;
    aRecorded.Record(&maDevice);
    QdrPaintObject(maDevice, *pFrame, QdrPaintInfo());
    aRecorded.Stop();
    const OUString aPng =
        OUString::createFromAscii(::testing::TempDir().c_str()) + u"fieldpaint_url.png";
    EXPECT_TRUE(WriteBitmapToPNG(shot(), aPng));

    const auto aAreas = guikit::GetURLFieldAreas(aRecorded);
    ASSERT_EQ(aAreas.size(), 1u);
    EXPECT_EQ(aAreas[0].aURL, OUString(URL));
    // The field stands after "Go " and is as wide as the toolkit measures "there".
    const Rectangle& rArea = aAreas[0].aPixels;
    EXPECT_GT(rArea.Left(), 0);
    EXPECT_GT(rArea.GetWidth(), 10);
    EXPECT_LT(rArea.Right(), 399);
    EXPECT_EQ(rArea.Top(), 0);
    // Its area holds dark text, and so does the text before it; the frame shows the
    // representation, not the address: it ends well before the address's length would.
    EXPECT_TRUE(holdsColour(rArea, Color(COL_BLACK)));
    EXPECT_TRUE(holdsColour(Rectangle(0, 0, rArea.Left() - 1, rArea.Bottom()), Color(COL_BLACK)));
    const Size aShown = maDevice.LogicToPixel(
        QdrGetTextSize(maDevice, *pFrame, *pFrame->GetOutlinerParaObject(), 0));
    EXPECT_LT(aShown.Width(), 3 * rArea.GetWidth());
    EXPECT_GT(aShown.Width(), rArea.Right());
    // The caret after the field stands at its right edge.
    const Rectangle aCaret = QdrGetCaretRect(maDevice, *pFrame, *pFrame->GetOutlinerParaObject(),
                                             pFrame->GetLogicRect(), 0, 4);
    EXPECT_NEAR(maDevice.LogicToPixel(aCaret).Left(), rArea.Right() + 1, 1);
}

TEST_F(FieldPaintTest, WithoutARecordingNothingIsToldAndOtherFieldsMarkNoArea)
{
    const auto pFrame = frame(QvxPageField());
    GDIMetaFile aRecorded;
    aRecorded.Record(&maDevice);
    QdrPaintObject(maDevice, *pFrame, QdrPaintInfo());
    aRecorded.Stop();
    EXPECT_TRUE(guikit::GetURLFieldAreas(aRecorded).empty());
    // A paused recording hears nothing either.
    const auto pLink = frame(QvxURLField(URL, u"there"));
    GDIMetaFile aPaused;
    aPaused.Record(&maDevice);
    aPaused.Pause(true);
    QdrPaintObject(maDevice, *pLink, QdrPaintInfo());
    aPaused.Stop();
    EXPECT_TRUE(guikit::GetURLFieldAreas(aPaused).empty());
}

// A field on the master page shows the value for the slide it is painted under, in the colour
// the handler gives.
TEST_F(FieldPaintTest, TheHandlerAnswersForThePaintedPageInItsColour)
{
    HandlerCall aCall;
    maModel.GetDrawOutliner().SetCalcFieldValueHdl(Link(&aCall, &redAnswer));
    auto* pMaster = new QdrPage(maModel, true);
    maModel.InsertMasterPage(pMaster);
    auto* pSlide = new QdrPage(maModel);
    maModel.InsertPage(pSlide);
    pSlide->TRG_SetMasterPage(*pMaster);
    pMaster->InsertObject(frame(QvxPageField()).release());
    QdrPaintPage(maDevice, *pSlide, Rectangle());
    WriteBitmapToPNG(shot(), OUString::createFromAscii(::testing::TempDir().c_str()) +
                                 u"fieldpaint_handler.png");
    EXPECT_GE(aCall.nCalls, 1);
    EXPECT_EQ(aCall.pPage, pSlide);
    EXPECT_TRUE(holdsColour(Rectangle(0, 0, 399, 40), Color(COL_LIGHTRED)));
    // "Go " before the field and " now" after it stay black: no red right of the field.
    EXPECT_TRUE(holdsColour(Rectangle(0, 0, 20, 40), Color(COL_BLACK)));
    const Size aShown = maDevice.LogicToPixel(QdrGetTextSize(
        maDevice, *pMaster->GetObj(0), *pMaster->GetObj(0)->GetOutlinerParaObject(), 0));
    EXPECT_TRUE(
        holdsColour(Rectangle(aShown.Width() - 12, 0, aShown.Width() - 1, 40), Color(COL_BLACK)));
    EXPECT_FALSE(holdsColour(Rectangle(aShown.Width() - 12, 0, aShown.Width() - 1, 40),
                             Color(COL_LIGHTRED)));
    // The draw outliner is left set up for no object.
    EXPECT_EQ(maModel.GetDrawOutliner().GetTextObj(), nullptr);
}

// A field broken over two lines tells one area a line.
TEST_F(FieldPaintTest, AFieldBrokenOverLinesMarksEachLine)
{
    const auto pFrame = frame(QvxURLField(URL, u"a rather long representation of a link"), 3000);
    GDIMetaFile aRecorded;
    aRecorded.Record(&maDevice);
    QdrPaintObject(maDevice, *pFrame, QdrPaintInfo());
    aRecorded.Stop();
    const auto aAreas = guikit::GetURLFieldAreas(aRecorded);
    ASSERT_GE(aAreas.size(), 2u);
    EXPECT_LT(aAreas[0].aPixels.Top(), aAreas[1].aPixels.Top());
    for (const auto& r : aAreas)
        EXPECT_EQ(r.aURL, OUString(URL));
}

TEST(FieldInsertion, TheEngineAndTheViewPutAFieldCharacterUnderTheItem)
{
    QdrModel aModel;
    Outliner aOutliner(&aModel.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
    aOutliner.SetText(u"abcdef");
    // The selection "cd" is replaced.
    aOutliner.QuickInsertField(QvxFieldItem(QvxURLField(URL, u"x")), ESelection(0, 4, 0, 2));
    EXPECT_EQ(aOutliner.GetText(0), OUString(u"ab\x0001"
                                             u"ef"));
    const auto& rAttribs = aOutliner.GetCharAttribs(0);
    ASSERT_EQ(rAttribs.size(), 1u);
    EXPECT_EQ(rAttribs[0].nStart, 2);
    EXPECT_EQ(rAttribs[0].nEnd, 3);
    const auto* pItem = dynamic_cast<const QvxFieldItem*>(rAttribs[0].pItem.get());
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->Which(), EE_FEATURE_FIELD);

    OutlinerView aView(&aOutliner, nullptr);
    aView.SetSelection(ESelection(0, 5, 0, 4));
    aView.InsertField(QvxFieldItem(QvxPageField()));
    EXPECT_EQ(aOutliner.GetText(0), OUString(u"ab\x0001"
                                             u"e\x0001"));
    EXPECT_EQ(aView.GetSelection(), ESelection(0, 5));
    ASSERT_EQ(aOutliner.GetCharAttribs(0).size(), 2u);
    EXPECT_EQ(aOutliner.GetCharAttribs(0)[1].nStart, 4);
}
} // namespace
