// The drawing layer's child windows on a presentation in a shown frame, opened by their
// commands: the colour bar shows the document's colours, and a click on one fills the marked
// shape with it in one undo step; the gallery shows its themes and objects, and Insert puts
// the chosen picture on the slide.
#include "framedpresentation.hxx"

#include <view/view.hxx>
#include <viewshell/viewshell.hxx>

#include <appframe/childwin.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/button.hxx>
#include <guikit/event.hxx>
#include <guikit/lstbox.hxx>
#include <osl/file.hxx>
#include <rtl/bootstrap.hxx>
#include <runcommand.hxx>
#include <tempdir.hxx>

#include <filesystem>
#include <shapekit/colorbar.hxx>
#include <shapekit/gallerybrowser.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/xitems.hxx>
#include <uitools/transfer.hxx>

namespace
{
// The tests share a document whose first slide carries one extra shape and whose colour table has
// just two known entries, so a swatch's index tells which colour to expect.
class ColorBarTest : public qdtest::FramedPresentationFixture
{
protected:
    void FillDocument() override
    {
        // The base class goes first, as the shape below needs a document that already has its
        // first slide.
        FramedPresentationFixture::FillDocument();
        QdDrawDocument* pDoc = maDocShell.GetDoc();
        pDoc->StopWorkStartupDelay();
        mpShape = new QdrRectObj(Rectangle(Point(1000, 2000), Size(2000, 1000)));
        // Without a fill at first, so that a click has to set the fill style as well as the
        // colour. A colour alone would not show.
        mpShape->SetMergedItem(XFillStyleItem(XFILL_NONE));
        pDoc->GetQdPage(0, PK_STANDARD)->InsertObject(mpShape);
        XColorTable& rColors = pDoc->GetColorTable();
        // Drops the default colours, which leaves Teal at index 0 and Plum at index 1, and a count
        // of exactly 2.
        rColors.Clear();
        rColors.Insert(XColorEntry(u"Teal", Color(0x00, 0x80, 0x80)));
        rColors.Insert(XColorEntry(u"Plum", Color(0x8E, 0x45, 0x85)));
    }

    // Belongs to the slide it was inserted into, so the fixture does not delete it.
    QdrObject* mpShape = nullptr;
};

TEST_F(ColorBarTest, ItsCommandOpensItWithTheDocumentsColoursAndAClickFillsTheMarkedShape)
{
    // The command can only open a kind of child window that has been registered, so this precedes
    // the first Execute().
    QvxColorChildWindow::RegisterChildWindow(false, nullptr);
    QfxDispatcher& rDispatcher = *mpFrame->GetDispatcher();
    qd::View* pView = mpBase->GetMainViewShell()->GetView();
    ASSERT_NE(pView, nullptr);
    // A click on a swatch works on the marked objects, so the shape is marked before the bar
    // opens.
    pView->MarkObj(mpShape, pView->GetQdrPageView());

    // The command toggles: this call opens the bar and the same call at the end of the test closes
    // it. update() after each lets the frame catch up before the checks.
    rDispatcher.Execute(QvxColorChildWindow::ID, QFX_CALLMODE_SYNCHRON);
    update();
    auto* pChild =
        dynamic_cast<QvxColorChildWindow*>(mpFrame->GetChildWindow(QvxColorChildWindow::ID));
    ASSERT_NE(pChild, nullptr) << "the colour bar did not open";
    const QfxPoolItem* pState = nullptr;
    ASSERT_EQ(rDispatcher.QueryState(QvxColorChildWindow::ID, pState), QFX_ITEM_SET);
    EXPECT_TRUE(static_cast<const QfxBoolItem*>(pState)->GetValue());
    QvxColorBar* pBar = pChild->GetColorBar();
    // The bar gets its colours from the document shown in the frame. The count of 2 proves it is
    // this document's table and not a default one.
    ASSERT_NE(pBar->GetColorTable(), nullptr) << "the document gave no colour table";
    ASSERT_EQ(pBar->GetColorTable()->Count(), 2);

    const sal_uInt16 nUndo = maDocShell.GetUndoManager()->GetUndoActionCount();
    // Press and release at the same point, without a move between them, make a click and not a
    // drag. Swatch 1 is Plum.
    pBar->MouseButtonDown(MouseEvent(QvxColorBar::GetColorArea(1).Center(), 1, 0, MOUSE_LEFT, 0));
    pBar->MouseButtonUp(MouseEvent(QvxColorBar::GetColorArea(1).Center(), 1, 0, MOUSE_LEFT, 0));
    update();
    EXPECT_EQ(
        static_cast<const XFillStyleItem&>(mpShape->GetMergedItem(XATTR_FILLSTYLE)).GetValue(),
        XFILL_SOLID);
    EXPECT_EQ(
        static_cast<const XFillColorItem&>(mpShape->GetMergedItem(XATTR_FILLCOLOR)).GetColorValue(),
        Color(0x8E, 0x45, 0x85));
    // Style and colour change together but count as one undo action, so that a single Undo takes
    // the whole click back.
    EXPECT_EQ(maDocShell.GetUndoManager()->GetUndoActionCount(), nUndo + 1);

    // A click beside the swatches changes nothing.
    pBar->MouseButtonDown(MouseEvent(QvxColorBar::GetColorArea(5).Center(), 1, 0, MOUSE_LEFT, 0));
    pBar->MouseButtonUp(MouseEvent(QvxColorBar::GetColorArea(5).Center(), 1, 0, MOUSE_LEFT, 0));
    update();
    // GetColorArea() works out a place for index 5 although the table ends at index 1. A click
    // there hits no colour, so it must not leave an empty undo action either.
    EXPECT_EQ(maDocShell.GetUndoManager()->GetUndoActionCount(), nUndo + 1);

    rDispatcher.Execute(QvxColorChildWindow::ID, QFX_CALLMODE_SYNCHRON);
    update();
    EXPECT_FALSE(mpFrame->HasChildWindow(QvxColorChildWindow::ID));
}

// A swatch dragged out of the bar onto the slide fills the shape it is let go over (marked or
// not), framing it while it hovers; let go over the bar itself it does nothing.
TEST_F(ColorBarTest, ASwatchDraggedOntoAShapeFillsIt)
{
    QvxColorChildWindow::RegisterChildWindow(false, nullptr);
    QfxDispatcher& rDispatcher = *mpFrame->GetDispatcher();
    qd::View* pView = mpBase->GetMainViewShell()->GetView();
    ::Window* pWin = mpBase->GetMainViewShell()->GetActiveWindow();
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(pWin, nullptr);
    rDispatcher.Execute(QvxColorChildWindow::ID, QFX_CALLMODE_SYNCHRON);
    update();
    auto* pChild =
        dynamic_cast<QvxColorChildWindow*>(mpFrame->GetChildWindow(QvxColorChildWindow::ID));
    ASSERT_NE(pChild, nullptr);
    QvxColorBar* pBar = pChild->GetColorBar();
    // Headless nothing lays the frame out: the slide's window gets the room under the bar.
    for (::Window* p = pWin; p && p != pBar->GetTopWindow(); p = p->GetParent())
        if (p->GetOutputSizePixel().Width() == 0)
            p->SetPosSizePixel(Point(0, p == pWin ? 40 : 0), Size(600, 400));
    // The shape where the window shows it.
    mpShape->SetLogicRect(pWin->PixelToLogic(Rectangle(Point(50, 50), Size(100, 60))));
    // Swatch 1 is Plum, whose colour the shape must have after the drop.
    const Point aSwatch = QvxColorBar::GetColorArea(1).Center();
    // The bar receives the whole drag, even when the pointer is over the slide, so the target must
    // be given in the bar's pixels: from the shape's logic centre to the slide window's pixels, to
    // the screen, and back into the bar.
    const Point aOnShape = pBar->ScreenToOutputPixel(
        pWin->OutputToScreenPixel(pWin->LogicToPixel(mpShape->GetLogicRect().Center())));
    const auto mouse = [](const Point& rAt) { return MouseEvent(rAt, 1, 0, MOUSE_LEFT, 0); };
    // A shape with an area (an empty one is hit only on its outline).
    mpShape->SetMergedItem(XFillStyleItem(XFILL_SOLID));
    // White differs from both swatches, so any fill that happens by mistake shows.
    mpShape->SetMergedItem(XFillColorItem(u"", Color(COL_WHITE)));
    // Reads the colour anew on each call, so the same check serves before and after the drop.
    const auto fillColour = [this]
    {
        return static_cast<const XFillColorItem&>(mpShape->GetMergedItem(XATTR_FILLCOLOR))
            .GetColorValue();
    };

    // Let go on the bar: neither a fill of the marks nor a drop.
    pView->MarkObj(mpShape, pView->GetQdrPageView());
    // The drag starts on Plum, moves 3 pixels and ends over Teal, still inside the bar. The shape
    // is marked meanwhile, so a release taken for a click would colour it.
    pBar->MouseButtonDown(mouse(aSwatch));
    pBar->MouseMove(mouse(Point(aSwatch.X() + 3, aSwatch.Y())));
    pBar->MouseButtonUp(mouse(QvxColorBar::GetColorArea(0).Center()));
    update();
    EXPECT_EQ(fillColour(), Color(COL_WHITE));
    // Without marks, the fill after the next drag can only come from where the swatch is let go.
    pView->UnmarkAllObj();

    pBar->MouseButtonDown(mouse(aSwatch));
    pBar->MouseMove(mouse(aOnShape));
    EXPECT_EQ(pView->GetDropMarkerObject(), mpShape) << "the shape under the drag is not framed";
    pBar->MouseButtonUp(mouse(aOnShape));
    update();
    // The frame belongs to the hovering only and has to go with the drop, or it would stay on the
    // slide.
    EXPECT_EQ(pView->GetDropMarkerObject(), nullptr);
    EXPECT_EQ(fillColour(), Color(0x8E, 0x45, 0x85));
    // The running drag is static state. One left behind would carry over into later mouse events
    // and tests.
    EXPECT_EQ(TransferableHelper::GetRunningDrag(), nullptr) << "the drag did not end";
}

// The theme file and the bootstrap variable both take file URLs, while the temporary directory
// gives system paths.
rtl::OUString urlOf(const std::string& rPath)
{
    rtl::OUString aURL;
    osl::FileBase::getFileURLFromSystemPath(rtl::OUString::fromUtf8(rPath), aURL);
    return aURL;
}

// Points the user installation at a temporary directory, so that the gallery shows exactly the one
// theme written there and not those of the user running the test.
class GalleryBrowserTest : public qdtest::FramedPresentationFixture
{
protected:
    void TearDown() override
    {
        // The frame and its gallery close first, while the user installation still points to the
        // directory they were using. Only then is the setting cleared, so that later tests do not
        // inherit it.
        FramedPresentationFixture::TearDown();
        rtl::Bootstrap::set(u"UserInstallation", rtl::OUString());
    }
    /** The user's gallery holds the theme "Shapes" with one picture, "wide". */
    void makeGallery()
    {
        // A failed ASSERT returns from this function only, which is why it returns void and hands
        // nothing back to the test.
        const std::string aPicture = maDir.file("wide.ppm");
        std::string aOut;
        // The picture's path goes in as an argument and not as part of the script text, so it
        // needs no quoting there.
        ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                    "import sys\nfrom PIL import Image\n"
                                    "Image.new('RGB', (120, 40), (0, 128, 255)).save(sys.argv[1])",
                                    aPicture},
                                   &aOut))
            << "python3-pil could not write the picture (install python3-pil): " << aOut;
        const std::string aGallery = maDir.file("user/gallery");
        // Creates "user" and "gallery" in one go. The theme file can only be written once both
        // exist.
        std::filesystem::create_directories(aGallery);
        // The name line is what the theme list shows. The object line gives only the picture's
        // URL, and the object appears as "wide", the file's name without its extension.
        quortest::writeFile(aGallery + "/shapes.thm",
                            std::string("QuorGalleryTheme\nid 41\nname Shapes\nobject 16 ") +
                                urlOf(aPicture).toUtf8().getStr() + "\n");
        // The variable names the directory above "gallery", not the gallery itself. It is set
        // last, when the theme is complete.
        rtl::Bootstrap::set(u"UserInstallation", urlOf(maDir.file("user")));
    }

    // Lives as long as the fixture object, so the files are still there while TearDown closes the
    // frame.
    quortest::TempDir maDir{"qd-gallerybrowser"};
};

TEST_F(GalleryBrowserTest, ItsCommandOpensItAndInsertPutsTheChosenPictureOnTheSlide)
{
    // Has to come before the command, as the gallery reads its themes when it opens.
    makeGallery();
    GalleryChildWindow::RegisterChildWindow(false, nullptr);
    QfxDispatcher& rDispatcher = *mpFrame->GetDispatcher();
    rDispatcher.Execute(GalleryChildWindow::ID, QFX_CALLMODE_SYNCHRON);
    update();
    auto* pChild =
        dynamic_cast<GalleryChildWindow*>(mpFrame->GetChildWindow(GalleryChildWindow::ID));
    ASSERT_NE(pChild, nullptr) << "the gallery did not open";
    GalleryBrowser& rBrowser = *pChild->GetBrowser();
    ASSERT_EQ(rBrowser.GetThemeList().GetEntryCount(), 1);
    // The only theme is chosen from the start, which is why the object list is already filled
    // without a selection by the test.
    EXPECT_EQ(rBrowser.GetThemeList().GetSelectEntry(), u"Shapes");
    ASSERT_EQ(rBrowser.GetObjectList().GetEntryCount(), 1);
    EXPECT_EQ(rBrowser.GetObjectList().GetEntry(0), u"wide");
    EXPECT_FALSE(rBrowser.GetInsertButton().IsEnabled()) << "nothing chosen to insert";

    QdPage& rSlide = *maDocShell.GetDoc()->GetQdPage(0, PK_STANDARD);
    const sal_uInt32 nBefore = rSlide.GetObjCount();
    // SelectEntryPos() only moves the selection. Select() then reports it as a user's choice
    // would, and that is what enables the Insert button.
    rBrowser.GetObjectList().SelectEntryPos(0);
    rBrowser.GetObjectList().Select();
    ASSERT_TRUE(rBrowser.GetInsertButton().IsEnabled());
    rBrowser.GetInsertButton().Click();
    update();
    ASSERT_EQ(rSlide.GetObjCount(), nBefore + 1);
    // The new object is appended, so it lies at the old count. The cast tells a picture from any
    // other shape.
    const auto* pPicture = dynamic_cast<const QdrGrafObj*>(rSlide.GetObj(nBefore));
    ASSERT_NE(pPicture, nullptr) << "no picture was inserted";
    // 120 is the width of the generated picture, so the slide holds that picture itself and not a
    // smaller preview.
    EXPECT_EQ(pPicture->GetGraphic().GetPrefSize().Width(), 120);

    // As with the colour bar, the same command that opened the window closes it.
    rDispatcher.Execute(GalleryChildWindow::ID, QFX_CALLMODE_SYNCHRON);
    update();
    EXPECT_FALSE(mpFrame->HasChildWindow(GalleryChildWindow::ID));
}
} // namespace
