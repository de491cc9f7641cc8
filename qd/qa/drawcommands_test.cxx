// Draw view shell commands that the menus offer beside the drawing tools: the colour depth
// conversions of marked bitmaps, the point edit and path recording commands, and the read-only
// state, each run through the frame's dispatcher.
#include "drawediting.hxx"

#include <docmodel/cusshow.hxx>
#include <docmodel/drawdoc.hxx>

#include <appframe/unoanyitem.hxx>
#include <guikit/animate.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/graphic.hxx>
#include <shapekit/dbaexchange.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdoorv.hxx>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Objects go straight onto the page and are marked through the shell's view, while the commands
// run through the dispatcher; a step in the undo manager therefore comes from a command and not
// from the set-up.
class DrawCommands : public qdtest::DrawEditingFixture
{
protected:
    void mark(std::initializer_list<QdrObject*> aObjs)
    {
        qd::View* pView = mpShell->GetView();
        pView->UnmarkAllObj();
        for (QdrObject* pObj : aObjs)
            pView->MarkObj(pObj, pView->GetQdrPageView());
    }
    /** The only marked object, or null. */
    QdrObject* markedAlone() const
    {
        const QdrMarkList& rMarks = mpShell->GetView()->GetMarkedObjectList();
        return rMarks.GetMarkCount() == 1 ? rMarks.GetMark(0)->GetMarkedQdrObj() : nullptr;
    }
    bool enabled(sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        return mpDispatcher->QueryState(nSlot, pState) != QFX_ITEM_DISABLED;
    }
    /** A 24-bit picture of four colours, embedded or linked. */
    QdrGrafObj* picture(bool bLinked, long nX)
    {
        Bitmap aBitmap(Size(4, 4), 24);
        {
            // The access lives in its own block so that it is released before the bitmap is put
            // into a Graphic.
            Bitmap::ScopedWriteAccess pAcc(aBitmap);
            const Color aColours[] = {Color(0xE0, 0x20, 0x20), Color(0x20, 0xC0, 0x40),
                                      Color(0x30, 0x40, 0xD0), Color(0xF0, 0xE0, 0x10)};
            // The colours run diagonally, so each of the four shows up in every row. None of them
            // is grey, so isGrey() can tell a grey conversion from a coloured one.
            for (long y = 0; y < 4; ++y)
                for (long x = 0; x < 4; ++x)
                    pAcc->SetPixel(y, x, BitmapColor(aColours[(x + y) % 4]));
        }
        auto* pGraf =
            new QdrGrafObj(Graphic(aBitmap), Rectangle(Point(nX, 2000), Size(2000, 2000)));
        // Both kinds hold the same pixels; the link alone sets them apart, so a conversion that
        // skips one has decided by the link.
        if (bLinked)
            pGraf->SetGraphicLink(rtl::OUString(u"file:///tmp/picture.png"), rtl::OUString());
        // The page owns the object from here until RemoveObject() hands it back, which is why the
        // tests delete what that returns.
        page().InsertObject(pGraf);
        return pGraf;
    }
    static sal_uInt16 bitsOf(const QdrObject* pObj)
    {
        // Something that is not a picture gives 0, a depth no case expects, so the comparison
        // fails instead of crashing.
        const auto* pGraf = dynamic_cast<const QdrGrafObj*>(pObj);
        return pGraf ? pGraf->GetGraphic().GetBitmapEx().GetBitmap().GetBitCount() : 0;
    }
    static bool isGrey(const QdrObject* pObj)
    {
        Bitmap aBitmap = static_cast<const QdrGrafObj*>(pObj)->GetGraphic().GetBitmap();
        Bitmap::ScopedReadAccess pAcc(aBitmap);
        // Looks at colours and not at raw pixel values, which in a low-depth bitmap are palette
        // indexes. The first pixel whose red, green and blue differ ends the search.
        for (long y = 0; y < pAcc->Height(); ++y)
            for (long x = 0; x < pAcc->Width(); ++x)
                if (const BitmapColor c = pAcc->GetColor(y, x);
                    c.GetRed() != c.GetGreen() || c.GetGreen() != c.GetBlue())
                    return false;
        return true;
    }
};

struct DepthCase
{
    const char16_t* pCommand;
    sal_uInt16 nSlot;
    sal_uInt16 nBits;
    // True for the 1-bit conversions too: black and white have equal red, green and blue and so
    // pass isGrey().
    bool bGrey;
};

TEST_F(DrawCommands, ColourDepthConversionsReplaceOnlyEmbeddedBitmapsInOneUndoStep)
{
    const DepthCase aCases[] = {
        {u".orv:ConvertTo1BitThreshold", 27161, 1, true},
        {u".orv:ConvertTo1BitMatrix", 27162, 1, true},
        {u".orv:ConvertTo4BitGrays", 27163, 4, true},
        {u".orv:ConvertTo4BitColors", 27164, 4, false},
        {u".orv:ConvertTo8BitGrays", 27165, 8, true},
        {u".orv:ConvertTo8BitColors", 27166, 8, false},
        {u".orv:ConvertToTrueColor", 27167, 24, false},
    };
    for (const DepthCase& c : aCases)
    {
        // Starts each case on an empty page with an empty undo list, so the indexes 0, 1 and 2 and
        // the count of one step hold for each row of the table.
        while (page().GetObjCount())
            delete page().RemoveObject(0);
        maUndoManager.Clear();
        auto* pRect = new QdrRectObj(Rectangle(Point(500, 500), Size(1000, 1000)));
        page().InsertObject(pRect);
        QdrGrafObj* pEmbedded = picture(false, 3000);
        QdrGrafObj* pLinked = picture(true, 6000);
        mark({pRect, pEmbedded, pLinked});
        ASSERT_TRUE(enabled(c.nSlot)) << "a marked embedded bitmap offers the conversion";

        ASSERT_EQ(run(c.pCommand), QfxDispatchError::None);
        ASSERT_EQ(page().GetObjCount(), 3u);
        EXPECT_EQ(obj(0), pRect) << "a rectangle is left alone";
        EXPECT_EQ(obj(2), pLinked) << "a linked picture is left alone";
        EXPECT_EQ(bitsOf(pLinked), 24);
        // The copy has to stand at the old index, between the rectangle and the linked picture, so
        // that the drawing order stays.
        QdrObject* pConverted = obj(1);
        // The comparison matters most for ConvertToTrueColor: the picture has 24 bits before and
        // after, so its depth could not show that it was converted. The old object is still alive,
        // kept for the undo step.
        EXPECT_NE(pConverted, pEmbedded) << "the picture is replaced by a converted copy";
        EXPECT_EQ(bitsOf(pConverted), c.nBits);
        EXPECT_EQ(isGrey(pConverted), c.bGrey);
        EXPECT_EQ(pConverted->GetLogicRect(), Rectangle(Point(3000, 2000), Size(2000, 2000)));
        EXPECT_EQ(mpShell->GetView()->GetMarkedObjectList().GetMarkCount(), 3u)
            << "the copy takes the picture's mark";

        EXPECT_EQ(maUndoManager.GetUndoActionCount(), 1u) << "one undo step";
        maUndoManager.Undo();
        EXPECT_EQ(obj(1), pEmbedded) << "undo brings the picture back";
        EXPECT_EQ(bitsOf(obj(1)), 24);
    }
}

TEST_F(DrawCommands, AnAnimatedBitmapIsConvertedFrameByFrame)
{
    Animation aAnimation;
    for (const Color& c : {Color(0xE0, 0x20, 0x20), Color(0x20, 0x40, 0xD0)})
    {
        Bitmap aFrame(Size(4, 4), 24);
        aFrame.Erase(c);
        ASSERT_TRUE(aAnimation.Insert(AnimationBitmap(BitmapEx(aFrame), Point(), Size(4, 4), 10)));
    }
    auto* pGraf =
        new QdrGrafObj(Graphic(aAnimation), Rectangle(Point(1000, 1000), Size(2000, 2000)));
    page().InsertObject(pGraf);
    mark({pGraf});
    ASSERT_EQ(run(u".orv:ConvertTo4BitGrays"), QfxDispatchError::None);
    const auto* pConverted = dynamic_cast<const QdrGrafObj*>(obj(0));
    ASSERT_TRUE(pConverted && pConverted != pGraf);
    // A graphic with an animation can also be read as a single bitmap; converting that alone would
    // lose the frames.
    ASSERT_TRUE(pConverted->GetGraphic().IsAnimated()) << "still an animation";
    const Animation aResult = pConverted->GetGraphic().GetAnimation();
    ASSERT_EQ(aResult.Count(), 2);
    for (sal_uInt16 n = 0; n < aResult.Count(); ++n)
    {
        EXPECT_EQ(aResult.Get(n).aBmpEx.GetBitmap().GetBitCount(), 4) << n;
        EXPECT_EQ(aResult.Get(n).nWait, 10) << "the timing stays";
    }
}

TEST_F(DrawCommands, ColourDepthConversionsNeedAMarkedEmbeddedBitmap)
{
    auto* pRect = new QdrRectObj(Rectangle(Point(500, 500), Size(1000, 1000)));
    page().InsertObject(pRect);
    QdrGrafObj* pLinked = picture(true, 6000);
    // The first vector is spelled out so that the type of the list can be deduced; {pLinked} then
    // converts to it. mark() takes an initializer_list and cannot be given a vector, hence the
    // marking by hand.
    for (const std::vector<QdrObject*>& aMarks : {std::vector<QdrObject*>{pRect}, {pLinked}})
    {
        mpShell->GetView()->UnmarkAllObj();
        for (QdrObject* pObj : aMarks)
            mpShell->GetView()->MarkObj(pObj, mpShell->GetView()->GetQdrPageView());
        for (sal_uInt16 nSlot = 27161; nSlot <= 27167; ++nSlot)
            EXPECT_FALSE(enabled(nSlot)) << nSlot;
    }
    // With nothing marked the selection rules leave them offered; they change nothing then.
    mpShell->GetView()->UnmarkAllObj();
    ASSERT_EQ(run(u".orv:ConvertTo8BitGrays"), QfxDispatchError::None);
    EXPECT_EQ(obj(0), pRect);
    EXPECT_EQ(obj(1), pLinked);
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), 0u) << "no empty undo step";
}

TEST_F(DrawCommands, PointEditAndPathRecordingCommandsEndTheToolForTheSelectionTool)
{
    const char16_t* aCommands[] = {u".orv:SwitchPointEdit", u".orv:MoveTo", u".orv:LineTo",
                                   u".orv:BezierTo"};
    for (const char16_t* pCommand : aCommands)
    {
        ASSERT_EQ(run(u".orv:Rect"), QfxDispatchError::None);
        ASSERT_EQ(currentTool(), 10104);
        for (sal_uInt16 nSlot : {27074, 27250, 27251, 27252})
            EXPECT_TRUE(enabled(nSlot)) << nSlot << " is always offered";

        EXPECT_EQ(run(pCommand), QfxDispatchError::None);
        EXPECT_EQ(currentTool(), qdtest::SID_OBJECT_SELECT) << "the rectangle tool ended";
        // Old and current function are the same object, so the rectangle tool is not kept as one
        // to return to.
        EXPECT_EQ(mpShell->GetOldFunction(), mpShell->GetCurrentFunction());
        // The selection tool takes the input: a drag draws nothing, a click marks.
        auto* pRect = new QdrRectObj(Rectangle(logic(Point(40, 40)), logic(Point(120, 100))));
        // The corners are pixels 40,40 and 120,100 turned into logical units, so the click at
        // pixel 80,70 lands on the centre.
        page().InsertObject(pRect);
        const sal_uInt32 nObjects = page().GetObjCount();
        // Starts clear of the rectangle; with the rectangle tool still on, the same drag would add
        // an object.
        drag(Point(200, 200), Point(260, 240));
        EXPECT_EQ(page().GetObjCount(), nObjects);
        click(Point(80, 70));
        EXPECT_EQ(markedAlone(), pRect) << rtl::OUString(pCommand);
        // Unmarked before it is deleted, so the view keeps no mark on an object that is gone.
        mpShell->GetView()->UnmarkAllObj();
        delete page().RemoveObject(pRect->GetOrdNum());
    }
}

TEST_F(DrawCommands, ReadOnlyModeTellsWhetherTheDocumentIsReadOnly)
{
    // Going back to false shows that the state follows the document both ways and is not kept from
    // an earlier query.
    for (const bool bReadOnly : {false, true, false})
    {
        maDocShell.SetReadOnly(bReadOnly);
        const QfxPoolItem* pState = nullptr;
        ASSERT_EQ(mpDispatcher->QueryState(10930, pState), QFX_ITEM_SET);
        const auto* pBool = dynamic_cast<const QfxBoolItem*>(pState);
        ASSERT_NE(pBool, nullptr);
        EXPECT_EQ(pBool->GetValue(), bReadOnly);
    }
}
TEST_F(DrawCommands, CreateFieldControlPutsAControlBoundToTheColumnInTheMiddle)
{
    using qvx::DataAccessDescriptorProperty;
    constexpr sal_uInt16 SID_FM_CREATE_FIELDCONTROL = 10765, SID_FM_DATACCESS_DESCRIPTOR = 10766;
    // A null argument stands for a call with no arguments at all, not for an argument list holding
    // null.
    const auto fieldControl = [this](const QfxUnoAnyItem* pArg)
    {
        if (pArg)
            mpDispatcher->Execute(SID_FM_CREATE_FIELDCONTROL, QFX_CALLMODE_SYNCHRON, {pArg});
        else
            mpDispatcher->Execute(SID_FM_CREATE_FIELDCONTROL, QFX_CALLMODE_SYNCHRON);
        settle();
    };
    // Without a descriptor, or with one that names no column, nothing is made.
    fieldControl(nullptr);
    qvx::ODataAccessDescriptor aDescriptor;
    aDescriptor[DataAccessDescriptorProperty::DataSource] <<= rtl::OUString(u"Bibliography");
    aDescriptor[DataAccessDescriptorProperty::Command] <<= rtl::OUString(u"biblio");
    aDescriptor[DataAccessDescriptorProperty::CommandType] <<= sal_Int32(0);
    // The sequence is made from what the descriptor holds at this moment, without a column name.
    // ColumnName is added later and needs a new sequence and a new item.
    QfxUnoAnyItem aNoColumn(SID_FM_DATACCESS_DESCRIPTOR,
                            com::tav::quor::orv::Any(aDescriptor.createPropertyValueSequence()));
    fieldControl(&aNoColumn);
    EXPECT_EQ(page().GetObjCount(), 0u);

    aDescriptor[DataAccessDescriptorProperty::ColumnName] <<= rtl::OUString(u"Author");
    QfxUnoAnyItem aArg(SID_FM_DATACCESS_DESCRIPTOR,
                       com::tav::quor::orv::Any(aDescriptor.createPropertyValueSequence()));
    fieldControl(&aArg);
    ASSERT_EQ(page().GetObjCount(), 1u);
    const auto* pControl = dynamic_cast<const QdrOrvObj*>(obj(0));
    ASSERT_NE(pControl, nullptr);
    const auto xModel = pControl->GetOrvControlModel();
    ASSERT_TRUE(xModel.is());
    rtl::OUString aField, aSource;
    // If the value is not a string, >>= leaves the variable empty and the comparison below fails.
    xModel->getPropertyValue(rtl::OUString(u"DataField")) >>= aField;
    xModel->getPropertyValue(rtl::OUString(u"DataSourceName")) >>= aSource;
    EXPECT_EQ(aField, rtl::OUString(u"Author"));
    EXPECT_EQ(aSource, rtl::OUString(u"Bibliography"));
    // The middle meant is that of the visible part of the window in logical units, not that of the
    // page.
    const Rectangle aVisible = win().PixelToLogic(Rectangle(Point(), win().GetOutputSizePixel()));
    const Point aCentre = pControl->GetLogicRect().Center();
    // One unit of slack covers the rounding when integer rectangles are halved and pixels
    // converted.
    EXPECT_LE(std::abs(aCentre.X() - aVisible.Center().X()), 1);
    EXPECT_LE(std::abs(aCentre.Y() - aVisible.Center().Y()), 1);
    EXPECT_EQ(currentTool(), qdtest::SID_OBJECT_SELECT) << "the selection tool follows";
    EXPECT_EQ(markedAlone(), obj(0)) << "the new control is marked";
}

// presentation:settings and its shows as python3-odf reads them: one line of the settings'
// attributes (sorted), then one line a show.
constexpr char PRINT_SHOW_SETTINGS[] = R"(
import sys
from odf.opendocument import load
from odf import presentation
doc = load(sys.argv[1])
for s in doc.getElementsByType(presentation.Settings):
    print(' '.join(sorted('%s=%s' % (k[1], v) for k, v in s.attributes.items())))
for s in doc.getElementsByType(presentation.Show):
    a = {k[1]: v for k, v in s.attributes.items()}
    print('show', a['name'], a['pages'])
)";

TEST_F(DrawCommands, ShowSettingsAreSavedAsPresentationSettings)
{
    ASSERT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
    ASSERT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
    ASSERT_EQ(maDoc.GetQdPageCount(PK_STANDARD), 3);
    EXPECT_EQ(qdtest::readSavedWithOdf(maDoc, PRINT_SHOW_SETTINGS), "")
        << "a show as it comes writes no settings";

    qd::SlideShowSettings& rSettings = maDoc.getPresentationSettings();
    rSettings.mbAll = false;
    // Slides without a title are listed by their number.
    rSettings.maPresPage = rtl::OUString(u"Page 2");
    rSettings.mbEndless = true;
    // Seconds; written as a duration, 5 becomes PT0H0M5S.
    rSettings.mnPauseTimeout = 5;
    rSettings.mbFullScreen = false;
    rSettings.mbMouseVisible = false;
    rSettings.mbAnimationAllowed = false;
    // Written the other way round: true becomes transition-on-click=disabled.
    rSettings.mbLockedPages = true;
    rSettings.mbManual = true;
    // The whole line is compared, so an attribute written for a setting still at its default, such
    // as staying on top, fails the test too. The slide chosen as "Page 2" is saved under the name
    // page2.
    EXPECT_EQ(qdtest::readSavedWithOdf(maDoc, PRINT_SHOW_SETTINGS),
              "animations=disabled endless=true force-manual=true full-screen=false "
              "mouse-visible=false pause=PT0H0M5S start-page=page2 "
              "transition-on-click=disabled\n");

    // A custom show played instead: its name, not the first slide.
    auto* pShow = new QdCustomShow(&maDoc);
    pShow->SetName(rtl::OUString(u"Short"));
    // Indexes count from 0, so 2 and then 0 give page3,page1: the show keeps its own order, not
    // that of the slides.
    pShow->Insert(maDoc.GetQdPage(2, PK_STANDARD));
    pShow->Insert(maDoc.GetQdPage(0, PK_STANDARD));
    maDoc.GetCustomShowList(true)->Insert(pShow);
    // Makes Short the current show of the list; the saved show attribute is expected to carry its
    // name.
    maDoc.GetCustomShowList()->Seek(0);
    // Assigned through the reference, so the document's own settings go back to their defaults and
    // the attributes of the first part vanish from the output.
    rSettings = qd::SlideShowSettings();
    rSettings.mbAll = false;
    rSettings.mbCustomShow = true;
    EXPECT_EQ(qdtest::readSavedWithOdf(maDoc, PRINT_SHOW_SETTINGS),
              "show=Short\nshow Short page3,page1\n");
}

TEST_F(DrawCommands, ADrawingKeepsNoShowSettings)
{
    QdDrawDocument aDrawing{DOCUMENT_TYPE_DRAW};
    aDrawing.CreateFirstPages();
    // In a presentation this value is written as full-screen=false, so the empty output comes from
    // the kind of document.
    aDrawing.getPresentationSettings().mbFullScreen = false;
    EXPECT_EQ(qdtest::readSavedWithOdf(aDrawing, PRINT_SHOW_SETTINGS), "")
        << "presentation:settings belongs to presentations";
}

TEST_F(DrawCommands, ShowSettingsWrittenByAnotherToolAreRead)
{
    QdDrawDocument aLoaded{DOCUMENT_TYPE_IMPRESS};
    // The script works on a doc and a master page mp it is given; an empty result has to come back
    // before the settings are worth reading.
    ASSERT_EQ("", qdtest::loadWithOdf(aLoaded, R"(
from odf.draw import Page
from odf.presentation import Settings, Show
for name in ('one', 'two', 'three'):
    doc.presentation.addElement(Page(name=name, masterpagename=mp))
settings = Settings(startpage='two', endless='true', pause='PT00H01M07S', fullscreen='false',
                    mouseaspen='true', stayontop='true', animations='disabled')
settings.addElement(Show(name='Odd', pages='one,three'))
doc.presentation.addElement(settings)
)"));
    const qd::SlideShowSettings& r = aLoaded.getPresentationSettings();
    // The script sets no attribute for this directly; naming a start page is what turns mbAll off.
    EXPECT_FALSE(r.mbAll);
    EXPECT_FALSE(r.mbCustomShow);
    EXPECT_EQ(r.maPresPage, rtl::OUString(u"Page 2")) << "the second slide, by its shown name";
    EXPECT_TRUE(r.mbEndless);
    // 1 minute and 7 seconds: 60 + 7 = 67.
    EXPECT_EQ(r.mnPauseTimeout, 67);
    EXPECT_FALSE(r.mbFullScreen);
    EXPECT_TRUE(r.mbMouseAsPen);
    EXPECT_TRUE(r.mbAlwaysOnTop);
    EXPECT_FALSE(r.mbAnimationAllowed);
    EXPECT_TRUE(r.mbMouseVisible) << "what the file leaves out keeps its default";
    EXPECT_FALSE(r.mbLockedPages);
    const QdCustomShowList* pShows = aLoaded.GetCustomShowList();
    ASSERT_TRUE(pShows && pShows->Count() == 1);
    EXPECT_EQ(pShows->GetObject(0)->Count(), 2u);

    QdDrawDocument aCustom{DOCUMENT_TYPE_IMPRESS};
    ASSERT_EQ("", qdtest::loadWithOdf(aCustom, R"(
from odf.draw import Page
from odf.presentation import Settings, Show
for name in ('one', 'two'):
    doc.presentation.addElement(Page(name=name, masterpagename=mp))
settings = Settings(show='Back', startpage='two')
settings.addElement(Show(name='Front', pages='one'))
settings.addElement(Show(name='Back', pages='two,one'))
doc.presentation.addElement(settings)
)"));
    // Both show and startpage are given, and the show wins.
    EXPECT_TRUE(aCustom.getPresentationSettings().mbCustomShow);
    EXPECT_FALSE(aCustom.getPresentationSettings().mbAll);
    ASSERT_NE(aCustom.GetCustomShowList(), nullptr);
    // Back is the second show in the file, so a list left at its first entry would fail here.
    EXPECT_EQ(aCustom.GetCustomShowList()->GetCurObject()->GetName(), rtl::OUString(u"Back"));
}
} // namespace
