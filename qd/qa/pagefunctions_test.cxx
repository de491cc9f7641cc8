// Page setup, page background, slide design and the insertion of graphics and of the clipboard
// through the draw view shell's commands, with the module's dialog library beside the program
// (its dialogs answered by clicking and typing) and the shared dialogs of the drawing layer;
// the model checked after each step, after undo, and as python3-odf reads the saved package.
#include "dialogtesting.hxx"
#include "drawediting.hxx"
#include "outlinefixture.hxx"
#include "frameworktesting.hxx"

#include <dialogs/insertpagesdlg.hxx>
#include <dialogs/pagedlg.hxx>
#include <dialogs/styledlgs.hxx>
#include <dialogs/prltempl.hxx>
#include <dialogs/qdattr.hxx>
#include <docmodel/filterservices.hxx>
#include <docmodel/headerfooterundo.hxx>
#include <docshell/drawdocshell.hxx>
#include <docmodel/pageformatundo.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/stlpool.hxx>
#include <docmodel/stlsheet.hxx>
#include <filter/grf/grffilter.hxx>
#include <func/fuinsert.hxx>
#include <func/fuinsertole.hxx>
#include <modulebase/qdabstdlg.hxx>
#include <modulebase/qdresid.hxx>
#include <view/outlineview.hxx>
#include <drawviewsh/outlineviewshell.hxx>
#include <viewshell/viewshellhint.hxx>

#include <appframe/docfilt.hxx>
#include <appframe/filedlghelper.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/edit.hxx>
#include <guikit/dialog.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/msgbox.hxx>
#include <osl/file.hxx>
#include <controllerframe.hxx>
#include <runcommand.hxx>
#include <shapekit/pageitem.hxx>
#include <shapekit/insdlg.hxx>
#include <shapekit/pastedlg.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdoole2.hxx>
#include <storagekit/storageobject.hxx>
#include <storagekit/zipstorage.hxx>
#include <basetools/errhdl.hxx>
#include <comphelper/embeddedobjectcontainer.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace
{
using qdtest::clickOn;
using qdtest::str;
using qdtest::typeInto;

// Command ids as the dispatcher takes them. Further down the same commands also appear as bare
// numbers, for instance 27002 and 27503 in the table of page kinds, so a change of an id has to be
// made there too.
constexpr sal_uInt16 SID_PAGESETUP = 27002;
constexpr sal_uInt16 SID_PAGEBACKGROUND = 27503;
constexpr sal_uInt16 SID_PRESENTATION_LAYOUT = 27064;
constexpr sal_uInt16 SID_INSERT_GRAPHIC = 10241;
// These two ids are neighbours: a set built with the range from SID_ATTR_LRSPACE to
// SID_ATTR_ULSPACE has room for just the two border items.
constexpr sal_uInt16 SID_ATTR_LRSPACE = 10048;
constexpr sal_uInt16 SID_ATTR_ULSPACE = 10049;

/** A picture of that size and colour ("r, g, b"), as python3-pil writes it. */
void writePicture(const std::string& rPath, int nWidth, int nHeight, const char* pRgb)
{
    // Filled with the interpreter's output, so that a failure message can show what python3
    // complained about.
    std::string aOut;
    // Size and colour become part of the Python source, so pRgb must be three numbers with commas
    // between them. The path goes in as an argument and needs no quoting. PIL chooses the file
    // format by the path's extension, which is how the same helper makes PPM, PNG and JPEG files.
    const std::string aScript = "import sys\nfrom PIL import Image\nImage.new('RGB', (" +
                                std::to_string(nWidth) + ", " + std::to_string(nHeight) + "), (" +
                                pRgb + ")).save(sys.argv[1])";
    // A fatal assertion leaves just this helper. The calling test runs on without the picture, so
    // a machine without PIL shows this message first and then failures that follow from it.
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c", aScript, rPath}, &aOut))
        << "python3-pil could not write the test picture (install python3-pil): " << aOut;
}

/** "left,upper,right,lower" of the page. */
std::string borders(const QdPage& rPage)
{
    // The order is the one SetBorder takes: SetBorder(500, 600, 700, 800) reads back as
    // "500,600,700,800". One string lets a single comparison show which side went wrong.
    return std::to_string(rPage.GetLftBorder()) + "," + std::to_string(rPage.GetUppBorder()) + "," +
           std::to_string(rPage.GetRgtBorder()) + "," + std::to_string(rPage.GetLwrBorder());
}

std::string sizeOf(const QdPage& rPage)
{
    // Width before height, in hundredths of a millimetre: a slide 200 mm wide and 150 mm high
    // gives "20000x15000".
    return std::to_string(rPage.GetSize().Width()) + "x" + std::to_string(rPage.GetSize().Height());
}

XFillStyle fillStyleOf(const QfxItemSet& rSet)
{
    // The cast is unchecked and relies on the id belonging to this item class. It serves an
    // object's merged set and a style sheet's own set alike, so a slide's background and the
    // master's background style are read in the same way.
    return static_cast<const XFillStyleItem&>(rSet.Get(XATTR_FILLSTYLE)).GetValue();
}

Color fillColorOf(const QfxItemSet& rSet)
{
    // Gives the resolved colour and not the entry's name, so the tests can compare with the values
    // SetUp puts in the colour table.
    return static_cast<const XFillColorItem&>(rSet.Get(XATTR_FILLCOLOR)).GetColorValue();
}

// A draw view shell over a document whose slides and masters have known borders and whose colour
// table has three known entries. A test first queues the answers for the dialogs and message
// boxes, then runs a command through execute() and then looks at the model. The queues are static,
// so they are emptied before and after each test.
class PageFunctions : public qdtest::DrawEditingFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, because the document, the undo manager and the dispatcher used
        // below are its members.
        qdtest::DrawEditingFixture::SetUp();
        // The layout sheets, the background's among them, as a new document has them.
        maDoc.CompleteNewOrLoad(NEW_DOC);
        // Completing the document may leave undo steps behind. The tests count steps from zero, so
        // the list has to start empty.
        maUndoManager.Clear();
        DialogScript::Reset();
        ModalScript::Reset();
        // With the table cut down to these three, the positions in the dialog's list are fixed: 0
        // is no fill, 1 red, 2 green and 3 blue. chooseBackground() relies on this order.
        XColorTable& rColors = maDoc.GetColorTable();
        rColors.Clear();
        rColors.Insert(XColorEntry(rtl::OUString(u"Red"), Color(255, 0, 0)));
        rColors.Insert(XColorEntry(rtl::OUString(u"Green"), Color(0, 255, 0)));
        rColors.Insert(XColorEntry(rtl::OUString(u"Blue"), Color(0, 0, 255)));
        // Four different values, so that a mix-up of two sides shows in borders(). Slides inserted
        // later don't pass through this loop; threeSlides() sets theirs.
        for (sal_uInt16 i = 0; i < maDoc.GetPageCount(); ++i)
            static_cast<QdPage*>(maDoc.GetPage(i))->SetBorder(500, 600, 700, 800);
        // The masters get the same borders, because page setup changes them along with the pages
        // and undo must bring them back to a known state.
        for (sal_uInt16 i = 0; i < maDoc.GetMasterPageCount(); ++i)
            static_cast<QdPage*>(maDoc.GetMasterPage(i))->SetBorder(500, 600, 700, 800);
    }
    void TearDown() override
    {
        // Asked before the reset, which would throw the evidence away. A dialog still queued means
        // that the command under test never opened it, even when all other checks passed.
        EXPECT_FALSE(DialogScript::HasPending()) << "a scripted dialog was not shown";
        DialogScript::Reset();
        ModalScript::Reset();
        // The file dialog's answers are static as well; one left over would be taken by the next
        // test that opens a file dialog.
        qfx2::FileDialogHelper::ResetScript();
        qdtest::DrawEditingFixture::TearDown();
    }
    /** The command's own result; what it posts runs afterwards. */
    QfxDispatchError execute(sal_uInt16 nSlot, const QfxItemSet* pArgs = nullptr)
    {
        // The call is synchronous, so a dialog the command opens runs, and takes its queued
        // script, before Execute returns. Scripts and answers must therefore be pushed before
        // execute() is called.
        if (pArgs)
            mpDispatcher->Execute(nSlot, QFX_CALLMODE_SYNCHRON, *pArgs);
        else
            mpDispatcher->Execute(nSlot, QFX_CALLMODE_SYNCHRON);
        // Read before settle(), since the posted work that settle() runs may dispatch commands of
        // its own and replace the last error.
        const QfxDispatchError eError = mpDispatcher->GetLastError();
        settle();
        return eError;
    }
    // The index counts slides alone, not the notes and handout pages between them. The result is
    // dereferenced at once, so the slide must exist.
    QdPage& slide(sal_uInt16 i) { return *maDoc.GetQdPage(i, PK_STANDARD); }
    QdPage& master() { return *maDoc.GetMasterQdPage(0, PK_STANDARD); }
    QdStyleSheet* backgroundStyle()
    {
        // Found through the first slide, so it is the sheet of whatever layout that slide has at
        // the moment. It can be null, which is why the tests assert it before they read its items.
        return slide(0).getPresentationStyle(HID_PSEUDOSHEET_BACKGROUND);
    }
    /** Three slides, the first shown. */
    void threeSlides()
    {
        // The document begins with one slide; each call adds one after the slide of that index,
        // which makes three.
        maDoc.InsertNewSlide(0);
        maDoc.InsertNewSlide(1);
        ASSERT_EQ(3, maDoc.GetQdPageCount(PK_STANDARD));
        // The new slides came after SetUp had set the borders, so all three are set again to equal
        // values.
        for (sal_uInt16 i = 0; i < 3; ++i)
            slide(i).SetBorder(500, 600, 700, 800);
    }
    /** A new draw view shell of the page kind in the frame. */
    void showPageKind(PageKind eKind)
    {
        // The old shell has to be off the dispatcher's stack, and the pop carried out by Flush,
        // before it is destroyed. Otherwise the dispatcher would hold a pointer to a dead shell.
        mpDispatcher->Pop(*mpShell);
        mpDispatcher->Flush();
        ::Window* pPane = mpShell->GetParentWindow();
        // The new shell is built while the old one still lives, and the assignment then destroys
        // the old one. The pane was fetched beforehand, as it is asked of the old shell. Pointers
        // to the former shell or its view are invalid after this call.
        mpShell = std::make_unique<qd::DrawViewShell>(mpFrame.get(), pPane, *mpBase, eKind);
        mpDispatcher->Push(*mpShell);
        mpDispatcher->Flush();
    }
    /** The page background dialog chooses the colour entry (0 none). */
    void chooseBackground(sal_uInt16 nEntry)
    {
        // This queues the answer and returns; the function runs later, when the dialog is shown.
        // Hence nEntry is captured by value. Each call serves one dialog, and one that is never
        // shown fails the test in TearDown.
        DialogScript::Push(
            [nEntry](Dialog& rDlg)
            {
                rDlg.GetControl<ListBox>(qd::QdPageDlg::LB_FILL)->SelectEntryPos(nEntry);
                clickOn(rDlg, qd::QdPageDlg::BTN_OK);
            });
    }
};

// The first case gives left 1000 and right 1200 and keeps upper 600 and lower 800; the second
// gives upper 1000 and lower 1200 and keeps left 500 and right 700. The command gets its values as
// arguments, so no dialog is queued.
TEST_F(PageFunctions, OneBorderPairAlsoSetsThePagesOtherPairAndUndoTakesAllBack)
{
    struct Case
    {
        bool bLeftRight;
        const char* pExpected;
    } const aCases[] = {{true, "1000,600,1200,800"}, {false, "500,1000,700,1200"}};
    for (const Case& c : aCases)
    {
        // The set has room for both items but gets one of them. The command must take the missing
        // pair from the page and not from a default.
        QfxItemSet aArgs(maDoc.GetItemPool(), SID_ATTR_LRSPACE, SID_ATTR_ULSPACE);
        if (c.bLeftRight)
            aArgs.Put(QvxLRSpaceItem(1000, 1200, 0, 0, SID_ATTR_LRSPACE));
        else
            aArgs.Put(QvxULSpaceItem(1000, 1200, SID_ATTR_ULSPACE));
        ASSERT_EQ(QfxDispatchError::None, execute(SID_PAGESETUP, &aArgs));
        EXPECT_EQ(c.pExpected, borders(slide(0))) << c.bLeftRight;
        EXPECT_EQ(c.pExpected, borders(master())) << "every page of the kind";
        // The slide and its master both changed, yet the undo manager holds a single action. The
        // one Undo below must therefore restore both.
        EXPECT_EQ(1u, maUndoManager.GetUndoActionCount()) << "one undo step";
        ASSERT_EQ(QfxDispatchError::None, run(u".orv:Undo"));
        EXPECT_EQ("500,600,700,800", borders(slide(0)));
        EXPECT_EQ("500,600,700,800", borders(master()));
        // Drops the action just undone, so that the second case again counts from zero.
        maUndoManager.Clear();
    }
}

// Checks the way from the dialog's fields to the page, from there to the saved file, and back by
// undo. The sides not typed, upper 600 and right 700, must come through the dialog unchanged.
TEST_F(PageFunctions, TheSetupDialogsSizeAndBordersAreStoredAndTheObjectSizeFollows)
{
    std::string sShown;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            using D = qd::QdPageDlg;
            sShown = str(rDlg.FindChildById(D::MTR_LEFT)->GetText());
            // The fields take millimetres and the model holds hundredths of them: 200 becomes
            // 20000, 150 becomes 15000, the left border 10 becomes 1000 and the lower border 20
            // becomes 2000.
            typeInto(rDlg, D::MTR_WIDTH, u"200");
            typeInto(rDlg, D::MTR_HEIGHT, u"150");
            typeInto(rDlg, D::MTR_LEFT, u"10");
            typeInto(rDlg, D::MTR_LOWER, u"20");
            clickOn(rDlg, D::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, execute(SID_PAGESETUP));
    EXPECT_EQ(0u, ModalScript::GetShown().size()) << "no background change, no question";
    EXPECT_EQ("20000x15000", sizeOf(slide(0)));
    EXPECT_EQ("1000,600,700,2000", borders(slide(0)));
    // The limit is derived from the new page size: 3 times 20000 is 60000 and 2 times 15000 is
    // 30000. It would be stale if the size changed without it.
    EXPECT_EQ(Size(60000, 30000), maDoc.GetMaxObjSize()) << "three pages wide, two high";
    EXPECT_EQ(nullptr, slide(0).GetBackgroundObj());

    // The script prints the first property element of the first page layout and leaves both loops,
    // so the expected text is one line. The borders appear there as margins, in centimetres with
    // three decimals.
    const std::string aSaved = qdtest::readSavedWithOdf(maDoc, R"(
import sys
from odf.opendocument import load
from odf import style
from odf.namespaces import FONS
doc = load(sys.argv[1])
for layout in doc.automaticstyles.getElementsByType(style.PageLayout):
    for p in layout.getElementsByType(style.PageLayoutProperties):
        a = p.attributes
        print(a.get((FONS, 'page-width')), a.get((FONS, 'page-height')),
              a.get((FONS, 'margin-left')), a.get((FONS, 'margin-bottom')))
        break
    break
)");
    EXPECT_EQ("20.000cm 15.000cm 1.000cm 2.000cm\n", aSaved);
    // One Undo has to take back the size together with the borders, as the dialog set both with
    // one OK.
    ASSERT_EQ(QfxDispatchError::None, run(u".orv:Undo"));
    EXPECT_EQ("500,600,700,800", borders(slide(0)));
    EXPECT_EQ("28000x21000", sizeOf(slide(0)));
}

// The answer "no" to the question keeps the change to the slide at hand. The slide then gets a
// background object of its own, while the master's background style stays as it was.
TEST_F(PageFunctions, ABackgroundForThisSlideOnlyGoesInsideTheBordersAndUndoesInOneStep)
{
    chooseBackground(3); // Blue
    // The answer waits in its own queue, apart from the dialog's script, and is taken when the
    // question box comes up after the dialog's OK.
    ModalScript::PushAnswer(RET_NO);
    ASSERT_EQ(QfxDispatchError::None, execute(SID_PAGEBACKGROUND));
    ASSERT_EQ(1u, ModalScript::GetShown().size()) << "asked whether all slides take it";
    EXPECT_EQ("QueryBox", str(ModalScript::GetShown()[0].aKind));
    EXPECT_EQ(str(QdResId(20583).toString()), str(ModalScript::GetShown()[0].aMessage));
    const QdrObject* pBackground = slide(0).GetBackgroundObj();
    ASSERT_NE(nullptr, pBackground);
    // The rectangle is given by its corners: left 500 and top 600 are the borders themselves,
    // right is 28000 - 700 = 27300 and bottom 21000 - 800 = 20200.
    EXPECT_EQ(Rectangle(Point(500, 600), Point(28000 - 700, 21000 - 800)),
              pBackground->GetLogicRect());
    EXPECT_EQ(XFILL_SOLID, fillStyleOf(pBackground->GetMergedItemSet()));
    EXPECT_EQ(Color(0, 0, 255), fillColorOf(pBackground->GetMergedItemSet()));
    ASSERT_NE(nullptr, backgroundStyle());
    EXPECT_NE(XFILL_SOLID, fillStyleOf(backgroundStyle()->GetItemSet())) << "the master's kept";

    // From here on the object is asked of the slide anew each time, as undo takes it off the page
    // and pBackground no longer speaks for the slide's state.
    ASSERT_EQ(QfxDispatchError::None, run(u".orv:Undo"));
    EXPECT_EQ(nullptr, slide(0).GetBackgroundObj());
    ASSERT_EQ(QfxDispatchError::None, run(u".orv:Redo"));
    ASSERT_NE(nullptr, slide(0).GetBackgroundObj());
    EXPECT_EQ(Color(0, 0, 255), fillColorOf(slide(0).GetBackgroundObj()->GetMergedItemSet()));
}

// Works in two rounds: first the slide gets a red background of its own, then green is chosen for
// all slides. The second round must change the shared style and also remove the slide's object,
// which would otherwise go on covering the master's background.
TEST_F(PageFunctions, ABackgroundForAllSlidesChangesTheMastersStyleAndDropsTheSlidesOwn)
{
    chooseBackground(1); // Red: the slide's own background
    ModalScript::PushAnswer(RET_NO);
    ASSERT_EQ(QfxDispatchError::None, execute(SID_PAGEBACKGROUND));
    ASSERT_NE(nullptr, slide(0).GetBackgroundObj());
    // Forgets the first round's steps, so that the undo loop at the end stops at the red
    // background and does not take that away too.
    maUndoManager.Clear();

    chooseBackground(2); // Green for every slide
    ModalScript::PushAnswer(RET_YES);
    ASSERT_EQ(QfxDispatchError::None, execute(SID_PAGEBACKGROUND));
    EXPECT_EQ(nullptr, slide(0).GetBackgroundObj()) << "the master's background shows";
    ASSERT_NE(nullptr, backgroundStyle());
    EXPECT_EQ(XFILL_SOLID, fillStyleOf(backgroundStyle()->GetItemSet()));
    EXPECT_EQ(Color(0, 255, 0), fillColorOf(backgroundStyle()->GetItemSet()));

    // Undoes whatever number of steps the second round made. The result is checked after the last
    // one, when both the slide's object and the style must be as before.
    while (maUndoManager.GetUndoActionCount())
        ASSERT_EQ(QfxDispatchError::None, run(u".orv:Undo"));
    ASSERT_NE(nullptr, slide(0).GetBackgroundObj()) << "the slide's own is back";
    EXPECT_EQ(Color(255, 0, 0), fillColorOf(slide(0).GetBackgroundObj()->GetMergedItemSet()));
    EXPECT_NE(XFILL_SOLID, fillStyleOf(backgroundStyle()->GetItemSet()));
}

// The flag is set on the slide's own object and the dialog says nothing about it. When the
// background moves to the style, the colour comes from the dialog and the flag from the object
// that is dropped.
TEST_F(PageFunctions, TheSlidesHatchBackgroundFlagGoesWithTheBackgroundForAllSlides)
{
    chooseBackground(1);
    ModalScript::PushAnswer(RET_NO);
    ASSERT_EQ(QfxDispatchError::None, execute(SID_PAGEBACKGROUND));
    ASSERT_NE(nullptr, slide(0).GetBackgroundObj());
    // Set straight on the object, past the dialog, so the flag is a value that only the slide has.
    slide(0).GetBackgroundObj()->SetMergedItem(XFillBackgroundItem(true));
    ASSERT_TRUE(backgroundStyle());
    // The style must not have the flag yet; otherwise finding it there after the command would
    // prove nothing.
    ASSERT_NE(QFX_ITEM_SET, backgroundStyle()->GetItemSet().GetItemState(XATTR_FILLBACKGROUND));

    chooseBackground(2);
    ModalScript::PushAnswer(RET_YES);
    ASSERT_EQ(QfxDispatchError::None, execute(SID_PAGEBACKGROUND));
    const QfxItemSet& rStyle = backgroundStyle()->GetItemSet();
    ASSERT_EQ(QFX_ITEM_SET, rStyle.GetItemState(XATTR_FILLBACKGROUND, false))
        << "the dialog left the flag alone, so the slide's own value is carried over";
    EXPECT_TRUE(
        static_cast<const XFillBackgroundItem&>(rStyle.Get(XATTR_FILLBACKGROUND)).GetValue());
    EXPECT_EQ(Color(0, 255, 0), fillColorOf(rStyle));
}

// First red is set for the slide, then no fill is chosen. The result must be a slide without a
// background object, not one with an object whose fill is empty. Undo brings the red one back.
TEST_F(PageFunctions, NoFillTakesTheSlidesOwnBackgroundAwayWithUndo)
{
    chooseBackground(1);
    ModalScript::PushAnswer(RET_NO);
    ASSERT_EQ(QfxDispatchError::None, execute(SID_PAGEBACKGROUND));
    // Leaves the removal as the one thing on the undo list, so that a single Undo restores red.
    maUndoManager.Clear();

    chooseBackground(0); // None
    ModalScript::PushAnswer(RET_NO);
    ASSERT_EQ(QfxDispatchError::None, execute(SID_PAGEBACKGROUND));
    EXPECT_EQ(nullptr, slide(0).GetBackgroundObj()) << "no new one is made";
    ASSERT_EQ(QfxDispatchError::None, run(u".orv:Undo"));
    ASSERT_NE(nullptr, slide(0).GetBackgroundObj());
    EXPECT_EQ(Color(255, 0, 0), fillColorOf(slide(0).GetBackgroundObj()->GetMergedItemSet()));
}

// The selection, not the slide shown, decides which slides are changed. The question comes once
// for the three, and one answer serves them all, as does one undo step.
TEST_F(PageFunctions, TheSelectedSlidesAllTakeTheBackgroundAfterOneQuestion)
{
    threeSlides();
    // Selected by hand, because inserting the slides says nothing about which of them are
    // selected.
    for (sal_uInt16 i = 0; i < 3; ++i)
        slide(i).SetSelected(true);
    chooseBackground(3);
    ModalScript::PushAnswer(RET_NO);
    ASSERT_EQ(QfxDispatchError::None, execute(SID_PAGEBACKGROUND));
    EXPECT_EQ(1u, ModalScript::GetShown().size());
    for (sal_uInt16 i = 0; i < 3; ++i)
    {
        ASSERT_NE(nullptr, slide(i).GetBackgroundObj()) << i;
        EXPECT_EQ(Color(0, 0, 255), fillColorOf(slide(i).GetBackgroundObj()->GetMergedItemSet()));
    }
    ASSERT_EQ(1u, maUndoManager.GetUndoActionCount()) << "one undo step";
    ASSERT_EQ(QfxDispatchError::None, run(u".orv:Undo"));
    for (sal_uInt16 i = 0; i < 3; ++i)
        EXPECT_EQ(nullptr, slide(i).GetBackgroundObj()) << i;
}

// Here the fill comes from a file picked in the file dialog and not from the page dialog. The
// question whether all slides take it follows just the same.
TEST_F(PageFunctions, AChosenGraphicBecomesTheSlidesStretchedBackground)
{
    const std::string aDir = ::testing::TempDir() + "qd-background";
    std::filesystem::create_directories(aDir);
    const std::string aPicture = aDir + "/sky.ppm";
    // Twelve by six pixels, a size small and uneven enough to recognise the picture in the fill by
    // its pixel size below.
    writePicture(aPicture, 12, 6, "10, 20, 200");
    // Queued as a plain path in the file system. The file dialog takes this choice instead of
    // being shown.
    qfx2::FileDialogHelper::PushScriptedChoice(rtl::OUString::fromUtf8(aPicture));
    ModalScript::PushAnswer(RET_NO);
    ASSERT_EQ(QfxDispatchError::None, execute(27422));
    const QdrObject* pBackground = slide(0).GetBackgroundObj();
    ASSERT_NE(nullptr, pBackground);
    const QfxItemSet& rSet = pBackground->GetMergedItemSet();
    EXPECT_EQ(XFILL_BITMAP, fillStyleOf(rSet));
    const auto& rBitmap = static_cast<const XFillBitmapItem&>(rSet.Get(XATTR_FILLBITMAP));
    EXPECT_EQ("background", str(rBitmap.GetName()));
    EXPECT_EQ(Size(12, 6), rBitmap.GetBitmapValue().GetSizePixel());
    // Stretching and tiling exclude each other, so both flags are checked: on for the first, off
    // for the second.
    EXPECT_TRUE(
        static_cast<const XFillBmpStretchItem&>(rSet.Get(XATTR_FILLBMP_STRETCH)).GetValue());
    EXPECT_FALSE(static_cast<const XFillBmpTileItem&>(rSet.Get(XATTR_FILLBMP_TILE)).GetValue());

    // A cancelled choice changes nothing.
    maUndoManager.Clear();
    // No answer is queued for the question, since a cancelled file dialog must end the command
    // before it asks. The command still reports no error.
    qfx2::FileDialogHelper::PushScriptedCancel();
    ASSERT_EQ(QfxDispatchError::None, execute(27422));
    EXPECT_EQ(0u, maUndoManager.GetUndoActionCount());
    std::filesystem::remove_all(aDir);
}

// Cancel must leave both the page and the undo list alone; an empty action on the list would give
// the user an Undo that does nothing.
TEST_F(PageFunctions, ACancelledDialogChangesNothing)
{
    DialogScript::Push([](Dialog& rDlg) { clickOn(rDlg, qd::QdPageDlg::BTN_CANCEL); });
    ASSERT_EQ(QfxDispatchError::None, execute(SID_PAGESETUP));
    EXPECT_EQ(0u, maUndoManager.GetUndoActionCount());
    EXPECT_EQ("500,600,700,800", borders(slide(0)));
}

// The actions are run by hand on a bare document without view or shell. This shows what each
// stores and restores by itself, apart from the commands that create them.
TEST(PageUndoActions, BorderPairsAndTheBackgroundObjectToggle)
{
    // The background action reads its comment from the module's resources, so these must be there
    // first.
    qdtest::useModuleResources();
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.CreateFirstPages();
    QdPage& rPage = *aDoc.GetQdPage(0, PK_STANDARD);
    rPage.SetBorder(1, 2, 3, 4);
    // The values come in pairs, the old left and right and then the new ones. For this action that
    // is 1 and 3 before and 10 and 30 after; upper and lower are no part of it.
    QdPageLRUndoAction aLR(&aDoc, &rPage, 1, 3, 10, 30);
    QdPageULUndoAction aUL(&aDoc, &rPage, 2, 4, 20, 40);
    aLR.Redo();
    EXPECT_EQ("10,2,30,4", borders(rPage));
    aUL.Redo();
    EXPECT_EQ("10,20,30,40", borders(rPage));
    // Undone in the order they were done and not in reverse. That works because the two actions
    // touch different sides and each writes back just its own pair.
    aLR.Undo();
    aUL.Undo();
    EXPECT_EQ("1,2,3,4", borders(rPage));

    rPage.SetBackgroundObj(new QdrRectObj(Rectangle(Point(0, 0), Size(10, 10))));
    // The action is given the state the page does not have at the moment, here no background at
    // all. Each call exchanges that state with the page's, so Undo and Redo do the same.
    QdBackgroundObjUndoAction aBackground(&aDoc, &rPage, nullptr);
    EXPECT_EQ(str(QdResId(20283).toString()), str(aBackground.GetComment()));
    aBackground.Undo();
    EXPECT_EQ(nullptr, rPage.GetBackgroundObj());
    // After the first call the action held the rectangle and the page had nothing. This call
    // exchanges them again, so the rectangle is back on the page and the action holds nothing.
    aBackground.Undo();
    ASSERT_NE(nullptr, rPage.GetBackgroundObj()) << "a second call swaps back";
    EXPECT_EQ(Size(10, 10), rPage.GetBackgroundObj()->GetLogicRect().GetSize());
    // Clone hands over a new object, which the pointer here deletes. It is taken while the action
    // holds the empty state, so the clone's Redo empties the page.
    std::unique_ptr<QdUndoAction> pClone(aBackground.Clone());
    pClone->Redo();
    EXPECT_EQ(nullptr, rPage.GetBackgroundObj()) << "the clone keeps the empty state";
}

// A handout page has no header and footer settings of its own to show. Setting and reading go to
// its master, so the checks look at the master while the action is made for the page.
TEST(HeaderFooterUndo, AHandoutPageTakesBackItsMastersSettings)
{
    qdtest::useModuleResources();
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.CreateFirstPages();
    QdPage& rHandout = *aDoc.GetQdPage(0, PK_HANDOUT);
    QdPage& rHandoutMaster = *aDoc.GetMasterQdPage(0, PK_HANDOUT);
    // Starts from the present settings and changes two fields, so that the other fields cannot
    // differ between the old and the new state.
    qd::HeaderFooterSettings aNew = rHandout.getHeaderFooterSettings();
    aNew.headerText = rtl::OUString(u"Quarterly figures");
    aNew.pageNumberVisible = true;
    // Only the new settings are passed. The old ones the action has to get from the page itself,
    // so it must be created before the page is changed.
    QdHeaderFooterUndoAction aAction(&aDoc, &rHandout, aNew);
    aAction.Redo();
    EXPECT_EQ("Quarterly figures", str(rHandoutMaster.getHeaderFooterSettings().headerText))
        << "the handout forwards to its master";
    EXPECT_TRUE(aAction.IsA(QdUndoAction::StaticType()));
    // Copied after Redo has run: the copy must carry the old settings too, as it is the one that
    // undoes.
    QdHeaderFooterUndoAction aCopy(aAction);
    aCopy.Undo();
    EXPECT_EQ("", str(rHandoutMaster.getHeaderFooterSettings().headerText));
    EXPECT_FALSE(rHandoutMaster.getHeaderFooterSettings().pageNumberVisible);
}

// ---- slide design -------------------------------------------------------------------------

class SlideDesign : public PageFunctions
{
protected:
    /** A master pair with its layout sheets, as a layout of the document. */
    static void addLayout(QdDrawDocument& rDoc, const char16_t* pName)
    {
        // A layout takes two masters, one for slides and one for notes, with the same layout name,
        // such as "Ocean~LT~" followed by a resource text. The part before "~LT~" is the name that
        // the dialog offers and that layoutOf() gives back.
        const rtl::OUString aName(pName);
        for (PageKind eKind : {PK_STANDARD, PK_NOTES})
        {
            auto* pPage = static_cast<QdPage*>(rDoc.AllocPage(true));
            pPage->SetPageKind(eKind);
            // The size is copied from the first master of the same kind, so that assigning the
            // layout does not also change a page's size.
            const QdPage* pFirst = rDoc.GetMasterQdPage(0, eKind);
            pPage->SetSize(pFirst->GetSize());
            pPage->SetLayoutName(aName + "~LT~" + QdResId(20778).toString());
            pPage->SetName(aName);
            rDoc.InsertMasterPage(pPage);
        }
        // The sheets belong to the layout and not to one master, so they are made once after both
        // masters are in.
        rDoc.GetQdStyleSheetPool()->CreateLayoutSheets(aName);
    }
    std::string layoutOf(sal_uInt16 i) { return str(QdLayoutMasterName(slide(i).GetLayoutName())); }
    // Runs the slide design command with arguments in place of the dialog. pName is the name of a
    // layout in the document, or, with bLoad, a file and a layout with "#" between them. The
    // result is the command's error as execute() returns it.
    QfxDispatchError assign(const char16_t* pName, bool bLoad, bool bAll, bool bCheck)
    {
        // The range spans the design command's items, so all four below fit in.
        QfxItemSet aArgs(maDoc.GetItemPool(), qd::ATTR_PRESLAYOUT_START, qd::ATTR_PRESLAYOUT_END);
        aArgs.Put(QfxStringItem(qd::ATTR_PRESLAYOUT_NAME, rtl::OUString(pName)));
        aArgs.Put(QfxBoolItem(qd::ATTR_PRESLAYOUT_LOAD, bLoad));
        aArgs.Put(QfxBoolItem(qd::ATTR_PRESLAYOUT_MASTER_PAGE, bAll));
        aArgs.Put(QfxBoolItem(qd::ATTR_PRESLAYOUT_CHECK_MASTERS, bCheck));
        return execute(SID_PRESENTATION_LAYOUT, &aArgs);
    }
    void TearDown() override
    {
        // The loader is static and may hold references to a test's local variables, so it must not
        // outlive the test.
        QdDrawDocument::SetBookmarkDocumentLoader(nullptr);
        PageFunctions::TearDown();
    }
};

// The slide shown is the first and the one selected is the second, so the result tells which of
// the two the command goes by.
TEST_F(SlideDesign, TheDialogsLayoutGoesToTheSelectedSlideAndUndoTakesItBack)
{
    threeSlides();
    addLayout(maDoc, u"Ocean");
    const std::string aOld = layoutOf(0);
    for (sal_uInt16 i = 0; i < 3; ++i)
        slide(i).SetSelected(i == 1);
    std::string sOffered;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            auto* pList = rDlg.GetControl<ListBox>(qd::QdPresLayoutDlg::LB_LAYOUT);
            // Lists the entries with a star behind the selected one. With the old layout and the
            // added one this gives the old name, "* Ocean " and nothing more, which checks the
            // order and the preselection at once.
            for (sal_uInt16 i = 0; i < pList->GetEntryCount(); ++i)
                sOffered +=
                    str(pList->GetEntry(i)) + (pList->IsEntryPosSelected(i) ? "*" : "") + " ";
            pList->SelectEntry(rtl::OUString(u"Ocean"));
            clickOn(rDlg, qd::QdPresLayoutDlg::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, execute(SID_PRESENTATION_LAYOUT));
    EXPECT_EQ(aOld + "* Ocean ", sOffered);
    EXPECT_EQ("Ocean", layoutOf(1));
    EXPECT_EQ(aOld, layoutOf(0)) << "only the selected slide";
    EXPECT_EQ(aOld, layoutOf(2));
    // Assigning a layout may take more than one undo step, so all of them are undone before the
    // slide is looked at.
    while (maUndoManager.GetUndoActionCount())
        ASSERT_EQ(QfxDispatchError::None, run(u".orv:Undo"));
    EXPECT_EQ(aOld, layoutOf(1));

    // Saved after the undo: each slide's master page name is printed, and all three must be the
    // old layout. This would catch an undo that restored the model's name but not the master the
    // slide refers to.
    const std::string aMasters = qdtest::readSavedWithOdf(maDoc, R"(
import sys
from odf.opendocument import load
from odf import draw
from odf.namespaces import DRAWNS
doc = load(sys.argv[1])
print(' '.join(p.attributes.get((DRAWNS, 'master-page-name')) for p in
               doc.getElementsByType(draw.Page)))
)");
    EXPECT_EQ(aOld + " " + aOld + " " + aOld + "\n", aMasters);
}

// The loader stands in for opening files: it builds a source document with a layout called Sunset
// and counts its calls. The count shows when the file is opened again.
TEST_F(SlideDesign, ALayoutFromAFileIsCopiedAndTheFileClosedAgain)
{
    const rtl::OUString aFile(u"file:///elsewhere/designs.odp");
    int nOpened = 0;
    QdDrawDocument::SetBookmarkDocumentLoader(
        [&](const rtl::OUString& rName) -> std::unique_ptr<QdDrawDocument>
        {
            // Counted before the name is compared, so an attempt on a file that does not open
            // counts as well; this is why the last count is three.
            ++nOpened;
            // The loader gets the part in front of "#" only. A null pointer tells the caller that
            // the file could not be opened.
            if (rName != aFile)
                return nullptr;
            // Ownership passes to the caller, which is what allows it to close the source when it
            // is done.
            auto pSource = std::make_unique<QdDrawDocument>(DOCUMENT_TYPE_IMPRESS);
            pSource->CreateFirstPages();
            addLayout(*pSource, u"Sunset");
            return pSource;
        });
    slide(0).SetSelected(true);
    ASSERT_EQ(QfxDispatchError::None,
              assign(u"file:///elsewhere/designs.odp#Sunset", true, false, true));
    EXPECT_EQ(1, nOpened);
    EXPECT_EQ("Sunset", layoutOf(0));
    // The same assignment again. If the source had stayed open, the loader would not be called a
    // second time.
    ASSERT_EQ(QfxDispatchError::None,
              assign(u"file:///elsewhere/designs.odp#Sunset", true, false, true));
    EXPECT_EQ(2, nOpened) << "the file was closed after the first assignment";

    // A file that does not open says so; the assignment goes on without a source.
    ModalScript::PushAnswer(RET_OK);
    ASSERT_EQ(QfxDispatchError::None,
              assign(u"file:///elsewhere/missing.odp#Sunset", true, false, true));
    EXPECT_EQ(3, nOpened);
    ASSERT_EQ(1u, ModalScript::GetShown().size());
    EXPECT_EQ(str(QdResId(20290).toString()), str(ModalScript::GetShown()[0].aMessage));
}

// The view is on the old master when the layout is replaced. It must move to the master of the new
// layout and stay in master mode, and not fall back to the slide.
TEST_F(SlideDesign, InMasterModeTheViewShowsTheNewMaster)
{
    addLayout(maDoc, u"Ocean");
    slide(0).SetSelected(true);
    mpShell->ChangeEditMode(qd::EM_MASTERPAGE, false);
    // Without loading, the name alone stands for a layout that the document already has.
    ASSERT_EQ(QfxDispatchError::None, assign(u"Ocean", false, true, false));
    EXPECT_EQ("Ocean", layoutOf(0));
    ASSERT_NE(nullptr, view().GetQdrPageView());
    // A page view can show any kind of page, hence the cast with a check before the master flag
    // and the layout name are read.
    const auto* pShown = dynamic_cast<const QdPage*>(view().GetQdrPageView()->GetPage());
    ASSERT_NE(nullptr, pShown);
    EXPECT_TRUE(pShown->IsMasterPage());
    EXPECT_EQ("Ocean", str(QdLayoutMasterName(pShown->GetLayoutName())));
    EXPECT_EQ(qd::EM_MASTERPAGE, mpShell->GetEditMode());
}

// Ocean is selected before Cancel is clicked. Had the list been left alone, a command that ignored
// the Cancel would reassign the old layout and go unnoticed.
TEST_F(SlideDesign, ACancelledDialogAssignsNothing)
{
    addLayout(maDoc, u"Ocean");
    slide(0).SetSelected(true);
    const std::string aOld = layoutOf(0);
    DialogScript::Push(
        [](Dialog& rDlg)
        {
            rDlg.GetControl<ListBox>(qd::QdPresLayoutDlg::LB_LAYOUT)
                ->SelectEntry(rtl::OUString(u"Ocean"));
            clickOn(rDlg, qd::QdPresLayoutDlg::BTN_CANCEL);
        });
    ASSERT_EQ(QfxDispatchError::None, execute(SID_PRESENTATION_LAYOUT));
    EXPECT_EQ(aOld, layoutOf(0));
    EXPECT_EQ(0u, maUndoManager.GetUndoActionCount());
}

// The dialog names what the document has: a presentation's slides, a drawing's pages.
TEST_F(SlideDesign, ADrawingsDialogIsThePageDesign)
{
    // The dialog is made through the factory and not by the command, so the drawing flag can be
    // passed directly and both wordings are seen with the same document. The "~" in a label marks
    // its shortcut letter and is part of the text that the control returns.
    struct Case
    {
        const char* what;
        bool bDrawing;
        const char* pTitle;
        const char* pLabel;
    };
    const Case aCases[] = {
        {"a presentation", false, "Slide Design", "~Select a slide design"},
        {"a drawing", true, "Page Design", "~Select a page design"},
    };
    // The dialogs live in a library of their own that is loaded at run time, so the factory is
    // null when that library is not found.
    QdDialogFactory* pFactory = LoadDialogFactory();
    ASSERT_TRUE(pFactory);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        QfxItemSet aSet(maDoc.GetItemPool(), qd::ATTR_PRESLAYOUT_START, qd::ATTR_PRESLAYOUT_END);
        std::string sTitle, sLabel;
        // The texts are read while the dialog is up, as its controls are reached through the
        // dialog that the script is handed.
        DialogScript::Push(
            [&](Dialog& rDlg)
            {
                sTitle = str(rDlg.GetText());
                sLabel = str(rDlg.FindChildById(qd::QdPresLayoutDlg::FT_LAYOUT)->GetText());
                clickOn(rDlg, qd::QdPresLayoutDlg::BTN_CANCEL);
            });
        const auto pDlg = pFactory->CreateQdPresLayoutDlg(nullptr, aSet, {u"Default"}, c.bDrawing);
        ASSERT_TRUE(pDlg);
        EXPECT_NE(RET_OK, pDlg->Execute());
        EXPECT_EQ(c.pTitle, sTitle);
        EXPECT_EQ(c.pLabel, sLabel);
    }
}

// ---- insertion ----------------------------------------------------------------------------

class InsertFunctions : public PageFunctions
{
protected:
    void SetUp() override
    {
        PageFunctions::SetUp();
        // Created anew for each test, so files written by one are not seen by another. The picture
        // written here is 30 by 20 pixels, the size by which the tests recognise it.
        mpTempDir = std::make_unique<quortest::TempDir>("qd-insert");
        maDir = mpTempDir->path().string();
        maPicture = maDir + "/dot.ppm";
        writePicture(maPicture, 30, 20, "0, 128, 255");
    }
    void TearDown() override
    {
        // Removes the directory with all files in it, while the document still exists; the tests
        // therefore must not read from it after this point.
        mpTempDir.reset();
        PageFunctions::TearDown();
    }
    // With the path given as an argument the command does not open the file dialog. bLink decides
    // whether the graphic remembers its file or is just copied in.
    QfxDispatchError insertGraphic(const std::string& rPath, bool bLink = false)
    {
        // The two ids are far apart, so this is a set that takes any item and not one built over a
        // range.
        QfxAllItemSet aArgs(maDoc.GetItemPool());
        aArgs.Put(QfxStringItem(SID_INSERT_GRAPHIC, rtl::OUString::fromUtf8(rPath)));
        aArgs.Put(QfxBoolItem(21160, bLink));
        return execute(SID_INSERT_GRAPHIC, &aArgs);
    }
    // Null when the object is not a graphic, so a test can tell a graphic from another object at
    // the same place.
    QdrGrafObj* graphicAt(sal_uInt32 i) { return dynamic_cast<QdrGrafObj*>(obj(i)); }

    std::unique_ptr<quortest::TempDir> mpTempDir;
    std::string maDir;
    std::string maPicture;
};

// The same command is run three times and the marks decide: nothing marked gives a new object, one
// marked graphic has its picture replaced, and two marked objects give a new one again. The object
// count goes 1, 1, 3, the third including the rectangle added by hand.
TEST_F(InsertFunctions, AGraphicReplacesTheOneMarkedGraphicOtherwiseComesNew)
{
    ASSERT_EQ(QfxDispatchError::None, insertGraphic(maPicture, true));
    ASSERT_EQ(1u, page().GetObjCount());
    QdrGrafObj* pFirst = graphicAt(0);
    ASSERT_NE(nullptr, pFirst);
    EXPECT_EQ(Size(30, 20), pFirst->GetGraphic().GetSizePixel());
    EXPECT_EQ(maPicture, str(pFirst->GetFileName())) << "linked to its file";

    // One marked graphic: the link action replaces its graphic.
    view().UnmarkAllObj();
    // Marked explicitly after clearing the marks, so the replacement does not depend on what the
    // insertion left marked.
    view().MarkObj(pFirst, view().GetQdrPageView());
    const std::string aOther = maDir + "/other.ppm";
    writePicture(aOther, 8, 4, "255, 0, 0");
    ASSERT_EQ(QfxDispatchError::None, insertGraphic(aOther));
    ASSERT_EQ(1u, page().GetObjCount());
    // The new pixel size, 8 by 4, shows that the picture was exchanged and that the count did not
    // stay at one merely because nothing happened.
    EXPECT_EQ(Size(8, 4), graphicAt(0)->GetGraphic().GetSizePixel());

    // Two marked objects: a new graphic.
    auto* pRect = new QdrRectObj(Rectangle(Point(100, 100), Size(500, 500)));
    pRect->SetModel(&maDoc);
    page().InsertObject(pRect);
    // Adds to the marks and does not replace them: the graphic stays marked beside the rectangle.
    view().MarkObj(pRect, view().GetQdrPageView());
    ASSERT_EQ(QfxDispatchError::None, insertGraphic(maPicture));
    EXPECT_EQ(3u, page().GetObjCount());
}

TEST_F(InsertFunctions, AFileThatIsNoGraphicInsertsNothingAndSaysWhy)
{
    std::vector<qd::GraphicFilterReport> aReports;
    // The reporter takes the place of the message to the user. It writes to a local vector, so it
    // must be taken out again before the test ends.
    qd::SetGraphicFilterReporter([&](const qd::GraphicFilterReport& r) { aReports.push_back(r); });
    const std::string aText = maDir + "/notes.ppm";
    // In "sh -c" the first argument after the script is $0, so the path reaches the shell without
    // being pasted into the script. The file has a picture's extension but holds text.
    ASSERT_EQ(0, quortest::run({"/bin/sh", "-c", "echo not a picture > \"$0\"", aText}));
    ASSERT_EQ(QfxDispatchError::None, insertGraphic(aText));
    // Two different failures: the first file opens but cannot be read as a picture, the second
    // does not open at all. The reports tell them apart by bErrorCode.
    ASSERT_EQ(QfxDispatchError::None, insertGraphic(maDir + "/missing.ppm"));
    qd::SetGraphicFilterReporter({});
    EXPECT_EQ(0u, page().GetObjCount());
    ASSERT_EQ(2u, aReports.size()) << "the filter's error is shown each time";
    EXPECT_FALSE(aReports[0].bErrorCode);
    EXPECT_EQ(20339u, aReports[0].nValue) << "the filter could not read it";
    EXPECT_TRUE(aReports[1].bErrorCode) << "a file that does not open: the stream's error";
}

TEST_F(InsertFunctions, TheOpenGraphicDialogsFileIsInserted)
{
    // Without the dialog's link box the graphic is copied in, with it linked to its file URL.
    for (const bool bLink : {false, true})
    {
        SCOPED_TRACE(bLink);
        // RemoveObject gives the object back to the caller, who has to delete it. The loop leaves
        // an empty page, so index 0 is the new graphic in each round.
        while (page().GetObjCount())
            delete page().RemoveObject(0);
        qfx2::FileDialogHelper::PushScriptedChoice(rtl::OUString::fromUtf8(maPicture),
                                                   rtl::OUString(), bLink);
        ASSERT_EQ(QfxDispatchError::None, execute(SID_INSERT_GRAPHIC));
        ASSERT_EQ(1u, page().GetObjCount());
        EXPECT_EQ(Size(30, 20), graphicAt(0)->GetGraphic().GetSizePixel());
        EXPECT_EQ(bLink ? "file://" + maPicture : std::string(), str(graphicAt(0)->GetFileName()));
    }
    qfx2::FileDialogHelper::PushScriptedCancel();
    ASSERT_EQ(QfxDispatchError::None, execute(SID_INSERT_GRAPHIC));
    EXPECT_EQ(1u, page().GetObjCount());
}

TEST_F(InsertFunctions, ADoubleClickOnAnEmptyPicturePlaceholderAsksForItsPicture)
{
    // The corners are window pixels turned into page coordinates, so the click at (100, 100) falls
    // inside an area from (40, 40) to (200, 160) at whatever zoom the window has.
    QdrObject* pPlace = page().CreatePresObj(
        PRESOBJ_GRAPHIC, false, Rectangle(logic(Point(40, 40)), logic(Point(200, 160))));
    ASSERT_NE(pPlace, nullptr);
    ASSERT_TRUE(pPlace->IsEmptyPresObj());
    // The selection tool must be active, as it is the one that gets the mouse events below.
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    qfx2::FileDialogHelper::PushScriptedChoice(rtl::OUString::fromUtf8(maPicture), rtl::OUString(),
                                               false);
    // A double click as the window sees it: first a complete single click, then a press and a
    // release with a click count of two.
    click(Point(100, 100));
    press(Point(100, 100), 0, 2);
    release(Point(100, 100), 0, 2);
    settle();
    ASSERT_EQ(1u, page().GetObjCount()) << "the picture takes the placeholder's place";
    ASSERT_NE(graphicAt(0), nullptr);
    EXPECT_FALSE(graphicAt(0)->IsEmptyPresObj()) << "filled, no longer a prompt";
    EXPECT_EQ(Size(30, 20), graphicAt(0)->GetGraphic().GetSizePixel());
    // The page keeps a list of its layout's objects. The new graphic must take the placeholder's
    // entry there; otherwise a later change of layout would no longer know it.
    EXPECT_EQ(page().GetPresObjKind(graphicAt(0)), PRESOBJ_GRAPHIC) << "still the layout's";
    EXPECT_EQ(page().GetPresObj(PRESOBJ_GRAPHIC), graphicAt(0));

    ASSERT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    ASSERT_EQ(1u, page().GetObjCount());
    // The very same object returns and not a copy. The undo action keeps the placeholder alive
    // while it is off the page, so pPlace is still valid here.
    EXPECT_EQ(obj(0), pPlace) << "undo brings the empty placeholder back";
    EXPECT_TRUE(pPlace->IsEmptyPresObj());
    EXPECT_EQ(page().GetPresObj(PRESOBJ_GRAPHIC), pPlace);
}

TEST_F(InsertFunctions, APictureComesAtItsSizeInTheSlidesMiddleAndFittedWhenLarger)
{
    // A picture of 96 pixels an inch is 2.54 cm per 96 pixels. A slide has no borders.
    page().SetSize(Size(28000, 21000));
    // SetUp gave the page borders. They are cleared so that the area to fit into is the whole
    // page.
    page().SetBorder(0, 0, 0, 0);
    const Rectangle aArea(Point(0, 0), Size(28000, 21000));
    struct Case
    {
        const char* what;
        const char* pName;
        int nWidth, nHeight;
        bool bFitted;
    } const aCases[] = {
        {"a small PNG keeps its size", "small.png", 96, 48, false},
        {"a small JPEG keeps its size", "small.jpg", 48, 96, false},
        {"a wide PNG is made as wide as the area", "wide.png", 4000, 500, true},
        {"a tall JPEG as high as the area", "tall.jpeg", 300, 3000, true},
    };
    // Worked out for the four: 96 by 48 pixels is 2540 by 1270 and fits. 4000 pixels would be
    // 105833 wide, so the picture is cut down to 28000 by 3500. 3000 pixels would be 79375 high,
    // so it becomes 2100 by 21000.
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        while (page().GetObjCount())
            delete page().RemoveObject(0);
        const std::string aPath = maDir + "/" + c.pName;
        writePicture(aPath, c.nWidth, c.nHeight, "200, 40, 40");
        qfx2::FileDialogHelper::PushScriptedChoice(rtl::OUString::fromUtf8(aPath));
        ASSERT_EQ(QfxDispatchError::None, execute(SID_INSERT_GRAPHIC));
        ASSERT_EQ(1u, page().GetObjCount());
        const Rectangle aRect = graphicAt(0)->GetLogicRect();
        // Fitting changes the object's rectangle and not the picture: the pixel size stays that of
        // the file even when the object is made smaller.
        EXPECT_EQ(Size(c.nWidth, c.nHeight), graphicAt(0)->GetGraphic().GetSizePixel());
        EXPECT_TRUE(aArea.IsInside(aRect)) << "on the slide";
        // One unit of tolerance, since halving an odd difference between the area and the picture
        // rounds.
        EXPECT_LE(std::abs(aRect.Center().X() - aArea.Center().X()), 1);
        EXPECT_LE(std::abs(aRect.Center().Y() - aArea.Center().Y()), 1);
        if (c.bFitted)
            EXPECT_TRUE(aRect.GetWidth() == aArea.GetWidth() ||
                        aRect.GetHeight() == aArea.GetHeight());
        else
            EXPECT_EQ(aRect.GetSize(), Size(c.nWidth * 2540 / 96, c.nHeight * 2540 / 96));
        // the proportions stay
        EXPECT_NEAR(double(aRect.GetWidth()) / aRect.GetHeight(), double(c.nWidth) / c.nHeight,
                    0.01);
    }
}

// Copy needs the rectangle marked; afterwards the mark is removed, so the paste has nothing marked
// to act on. Paste special then offers the formats on the clipboard in a list, and the chosen one
// decides what is inserted.
TEST_F(InsertFunctions, PasteSpecialInsertsTheChosenFormatAndACancelNothing)
{
    auto* pRect = new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 1000)));
    pRect->SetModel(&maDoc);
    page().InsertObject(pRect);
    view().MarkObj(pRect, view().GetQdrPageView());
    ASSERT_EQ(QfxDispatchError::None, run(u".orv:Copy"));
    view().UnmarkAllObj();

    std::string sOffered;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            auto* pList = rDlg.GetControl<ListBox>(QvxPasteDialog::LB_FORMATS);
            // The whole list is collected although one entry is wanted, so a failure shows what
            // was offered instead.
            for (sal_uInt16 i = 0; i < pList->GetEntryCount(); ++i)
                sOffered += str(pList->GetEntry(i)) + "|";
            pList->SelectEntry(rtl::OUString(u"Drawing format"));
            clickOn(rDlg, QvxPasteDialog::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, run(u".orv:PasteClipboard"));
    EXPECT_NE(std::string::npos, sOffered.find("Drawing format|")) << sOffered;
    ASSERT_EQ(2u, page().GetObjCount());
    // The pasted object lies behind the original in the page's order, at index 1, and has its size
    // of 2000 by 1000.
    EXPECT_EQ(Size(2000, 1000), obj(1)->GetLogicRect().GetSize());

    DialogScript::Push([](Dialog& rDlg) { clickOn(rDlg, QvxPasteDialog::BTN_CANCEL); });
    ASSERT_EQ(QfxDispatchError::None, run(u".orv:PasteClipboard"));
    EXPECT_EQ(2u, page().GetObjCount());
}

TEST_F(InsertFunctions, TextMimeTypesComeFromTheInstalledImportFiltersAndNameTheFormat)
{
    // Starts with an entry in it, which shows that the function clears the list before filling it
    // and does not just append.
    std::vector<rtl::OUString> aMimeTypes{u"left over"};
    qd::FuInsertFile::GetSupportedMimeTypes(aMimeTypes);
    EXPECT_TRUE(aMimeTypes.empty()) << "no filters, no types";

    struct Filter
    {
        const char* pName;
        QfxFilterFlags nFlags;
        const char* pMime;
    } const aFilters[] = {
        {"Plain words", QFX_FILTER_IMPORT, "text/plain"},
        {"Web page", QFX_FILTER_IMPORT, "text/html"},
        {"Lone rich", QFX_FILTER_IMPORT | QFX_FILTER_ONEFILTER, "application/rtf"}, // excluded
        {"Exporter", 0, "application/rtf"},                                         // no import
    };
    // Filters are registered for the whole process and not for this document, so they have to be
    // removed again before the test ends.
    for (const Filter& f : aFilters)
        QfxFilter::RegisterFilter(std::make_unique<QfxFilter>(
            rtl::OUString::createFromAscii(f.pName), u"*.*", f.nFlags, u"type", u"service",
            rtl::OUString(), rtl::OUString::createFromAscii(f.pMime)));
    qd::FuInsertFile::GetSupportedMimeTypes(aMimeTypes);
    std::string sTypes;
    for (const rtl::OUString& r : aMimeTypes)
        sTypes += str(r) + "|";
    // Of the four filters two count. The type of the other two, application/rtf, must be missing,
    // as the one has the excluded flag and the other does not import.
    EXPECT_EQ("text/plain|text/html|", sTypes);

    // A filter whose name says nothing of text reads a file as text by its MIME type.
    const std::string aPath = maDir + "/words.dat";
    // The backslash is doubled for C++, so Python sees "\n" in its literal and writes a real line
    // break. The file has two lines and an extension that says nothing of text.
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                "import sys\nopen(sys.argv[1], 'w').write('one\\ntwo')", aPath}));
    QfxAllItemSet aArgs(maDoc.GetItemPool());
    aArgs.Put(QfxStringItem(27231, rtl::OUString::fromUtf8(aPath)));
    // The filter is named here, so its MIME type and not the file's extension decides that the
    // file is read as text.
    aArgs.Put(QfxStringItem(27232, rtl::OUString(u"Plain words")));
    DialogScript::Push([](Dialog& rDlg) { clickOn(rDlg, qd::QdInsertPagesObjsDlg::BTN_OK); });
    // The result is kept in a variable and not asserted at once: a failed assertion would leave
    // the test with the filters still registered for those that follow.
    const QfxDispatchError eError = execute(27015, &aArgs);
    QfxFilter::ImplResetForTest();
    ASSERT_EQ(QfxDispatchError::None, eError);
    ASSERT_EQ(1u, page().GetObjCount());
    EXPECT_EQ("one|two", qdtest::textOf(obj(0)));
}
} // namespace

// ---- presentation object styles in the outline view ----------------------------------------

namespace
{
// An outline view shell in which the cursor's paragraphs decide which presentation style the
// command edits. The tests type an outline, select paragraphs, queue an answer for the style
// dialog and call modify(), then read the style sheet itself, since the view would show just its
// effect.
class PresentationObjectStyles : public qdtest::OutlineShellFixture
{
protected:
    void SetUp() override
    {
        DialogScript::Reset();
        OutlineShellFixture::SetUp();
    }
    void TearDown() override
    {
        EXPECT_FALSE(DialogScript::HasPending());
        DialogScript::Reset();
        OutlineShellFixture::TearDown();
    }
    QfxDispatchError modify()
    {
        // Runs the command that edits the style of the selected paragraphs. Its dialog is answered
        // while Execute runs, so the style is already changed when the error is read.
        mpDispatcher->Execute(27113, QFX_CALLMODE_SYNCHRON);
        return mpDispatcher->GetLastError();
    }
    void select(sal_uInt16 nFirst, sal_uInt16 nLast)
    {
        // From the start of paragraph nFirst to behind the first character of nLast. Paragraph 0
        // is the title. The last paragraph needs at least one character to be selected this way.
        mpShell->GetOutlineView()->GetActiveOutlinerView()->SetSelection(
            ESelection(nFirst, 0, nLast, 1));
    }
    QdStyleSheet& style(const rtl::OUString& rName)
    {
        // Presentation styles are kept in the page family of the pool. The lookup is done anew for
        // each check, so it sees the sheet as it is after the dialog or after undo.
        auto* pStyle = dynamic_cast<QdStyleSheet*>(
            mpDocShell->GetDoc()->GetQdStyleSheetPool()->Find(rName, QFX_STYLE_FAMILY_PAGE));
        EXPECT_NE(nullptr, pStyle) << str(rName);
        return *pStyle;
    }
    static sal_uInt32 heightOf(QdStyleSheet& rStyle)
    {
        // The height is in hundredths of a millimetre and not in points: 12 pt is 12 * 2540 / 72 =
        // 423.33, which is kept as 423.
        return static_cast<const QvxFontHeightItem&>(rStyle.GetItemSet().Get(EE_CHAR_FONTHEIGHT))
            .GetHeight();
    }
};

TEST_F(PresentationObjectStyles, TheOutlineLevelsStyleIsEditedAndUndone)
{
    // A title with two paragraphs of the first outline level below it.
    type("Plan");
    // Return starts a new paragraph, and Tab makes it a level deeper, which turns it from a title
    // into outline text below the first one. The next Return stays on that level.
    key(KEY_RETURN);
    key(KEY_TAB);
    type("one");
    key(KEY_RETURN);
    type("two");
    const rtl::OUString aLayout =
        QdLayoutMasterName(mpDocShell->GetDoc()->GetQdPage(0, PK_STANDARD)->GetLayoutName());
    // The sheet's name is put together from the layout's name, "~LT~", the outline's name from the
    // resources and the level. Each outline level has a sheet of its own.
    const rtl::OUString aName = aLayout + "~LT~" + QdResId(20778).toString() + " 1";
    const sal_uInt32 nOld = heightOf(style(aName));

    // Covers the title and the first outline paragraph. These have different styles, so there is
    // no single one to edit and the command is refused; no dialog is queued for it.
    select(0, 1);
    EXPECT_EQ(QfxDispatchError::Disabled, modify()) << "a title and outline text";

    // Both outline paragraphs are on the first level and share one style, so a selection of two
    // paragraphs is allowed here.
    select(1, 2);
    // Typing the outline has left undo steps of its own, so the count is compared with this one
    // and not with zero.
    const size_t nSteps = mpDocShell->GetUndoManager()->GetUndoActionCount();
    std::string sTitle;
    sal_uInt16 nKind = 99;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            sTitle = str(rDlg.GetText());
            // The library's own class is hidden: its field dialog base is the shared one.
            auto& rFields = dynamic_cast<QvxAttrFieldDialog&>(rDlg);
            // The class cannot be named by a checked cast from outside its library. The checked
            // cast to the shared base proves the family, and the second cast, down to the module's
            // dialog, rests on this command opening no other kind.
            nKind = static_cast<qd::QdPresLayoutTemplateDlg&>(rFields).GetKind();
            // The control is found by the attribute it edits, so the script needs no number of the
            // dialog's own. The field takes points.
            typeInto(rDlg, rFields.GetFieldControlId(EE_CHAR_FONTHEIGHT), u"12");
            clickOn(rDlg, QvxAttrFieldDialog::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, modify());
    EXPECT_EQ(str(aName), sTitle);
    EXPECT_EQ(3, nKind) << "the first outline level";
    EXPECT_EQ(423u, heightOf(style(aName))) << "12 pt";
    ASSERT_EQ(nSteps + 1, mpDocShell->GetUndoManager()->GetUndoActionCount()) << "one step";
    // Undone at the document's undo manager directly. The single action has to bring back the old
    // height in the style sheet.
    mpDocShell->GetUndoManager()->Undo();
    EXPECT_EQ(nOld, heightOf(style(aName)));

    // The title's style for a title.
    select(0, 0);
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            sTitle = str(rDlg.GetText());
            // The dialog is cancelled this time: the point is which sheet it was opened for, told
            // by its title and its kind, 0 for a title.
            nKind =
                static_cast<qd::QdPresLayoutTemplateDlg&>(dynamic_cast<QvxAttrFieldDialog&>(rDlg))
                    .GetKind();
            clickOn(rDlg, QvxAttrFieldDialog::BTN_CANCEL);
        });
    ASSERT_EQ(QfxDispatchError::None, modify());
    EXPECT_EQ(str(aLayout + "~LT~" + QdResId(20777).toString()), sTitle);
    EXPECT_EQ(0, nKind) << "a title";
}
} // namespace

namespace
{
// Reads the commands' states and does not run them. Page setup is there for each of the three
// kinds, while the background, a picture for it and insertion from a file need a slide. Designs go
// to slides and notes but not to handouts.
TEST_F(PageFunctions, NotesAndHandoutPagesOfferOnlyWhatFitsThem)
{
    struct Case
    {
        PageKind eKind;
        bool bSetup, bBackground, bGraphic, bFile, bDesign;
    } const aCases[] = {
        {PK_STANDARD, true, true, true, true, true},
        {PK_NOTES, true, false, false, false, true},
        {PK_HANDOUT, true, false, false, false, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(int(c.eKind));
        // Replaces the shell, so the states asked below come from a shell of this page kind.
        showPageKind(c.eKind);
        const auto enabled = [this](sal_uInt16 nSlot)
        {
            const QfxPoolItem* pState = nullptr;
            // A command counts as offered in any state but disabled; whether it carries a value
            // does not matter here.
            return mpDispatcher->QueryState(nSlot, pState) != QFX_ITEM_DISABLED;
        };
        EXPECT_EQ(c.bSetup, enabled(27002)) << "PageSetup";
        EXPECT_EQ(c.bBackground, enabled(27503)) << "PageBackground";
        EXPECT_EQ(c.bGraphic, enabled(27422)) << "SelectBackground";
        EXPECT_EQ(c.bFile, enabled(27015)) << "ImportFromFile";
        EXPECT_EQ(c.bDesign, enabled(27064)) << "PresentationLayout";
    }
}

// Each page kind in each edit mode keeps only its own page commands: a notes page neither
// renames nor gets slide designs, a handout offers hardly any, a master no new pages.
TEST_F(PageFunctions, EachPageKindAndEditModeKeepsItsOwnPageCommands)
{
    // ActionButton, ModifyPage, InsertPage, DuplicatePage, SelectBackground, ImportFromFile,
    // PageMode, LayerMode, PresentationLayout, InsertHyperlinkOnCursor.
    const sal_uInt16 aSlots[] = {27520, 27046, 27014, 27342, 27422,
                                 27015, 27049, 27050, 27064, 13004};
    struct Case
    {
        PageKind eKind;
        qd::EditMode eMode;
        // Read from left to right. For a slide's master, "1000111110" means the action buttons,
        // the background picture, insertion from a file, page mode, layer mode and slide design
        // are on, while modifying, inserting and duplicating a page and the hyperlink are off.
        const char* pEnabled; // '1' for each slot above that stays enabled
        bool bBarHidden;      // the action button tool bar
    } const aCases[] = {
        {PK_STANDARD, qd::EM_PAGE, "1111111111", false},
        {PK_STANDARD, qd::EM_MASTERPAGE, "1000111110", false},
        {PK_NOTES, qd::EM_PAGE, "0111001011", true},
        {PK_NOTES, qd::EM_MASTERPAGE, "0000001010", true},
        // A handout is always shown in master mode.
        {PK_HANDOUT, qd::EM_PAGE, "0100000000", true},
    };
    // This frame has a layouter that writes down the tool bars it is asked to show or hide. The
    // reference keeps it alive for the whole test.
    const rtl::Reference<quortest::TestFrame> xFrame =
        new quortest::TestFrame(&mpFrame->GetWindow());
    mpFrame->GetFrame().SetFrameInterface(xFrame.get());
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << int(c.eKind) << " " << int(c.eMode));
        showPageKind(c.eKind);
        mpShell->ChangeEditMode(c.eMode);
        // Forces the states to be asked again, since the edit mode has just changed what they
        // should be.
        mpFrame->GetBindings().InvalidateAll(true);
        std::string aEnabled;
        for (const sal_uInt16 nSlot : aSlots)
        {
            const QfxPoolItem* pState = nullptr;
            aEnabled += mpDispatcher->QueryState(nSlot, pState) != QFX_ITEM_DISABLED ? '1' : '0';
        }
        EXPECT_EQ(aEnabled, c.pEnabled);
        const std::vector<std::string>& rLog = xFrame->m_xLayouter->m_aLog;
        // An entry with a minus in front stands for a tool bar that was hidden. It must be there
        // for notes and handouts and must not be there for slides.
        EXPECT_EQ(c.bBarHidden, std::find(rLog.begin(), rLog.end(), "-actionbutton") != rLog.end());
        // Each case then sees just what its own switch of shell and mode has logged.
        xFrame->m_xLayouter->m_aLog.clear();
    }
    // Takes the recording frame out again before the local reference to it goes.
    mpFrame->GetFrame().SetFrameInterface({});
}

// On a slide the layer mode command shows whether the layer tabs are shown.
TEST_F(PageFunctions, TheLayerModeCommandShowsTheLayerModeOfASlide)
{
    for (const bool bLayerMode : {true, false})
    {
        // The second argument is the layer mode. It is switched on and then off, so a state that
        // always reported the same value would fail in one of the rounds.
        mpShell->ChangeEditMode(qd::EM_PAGE, bLayerMode);
        const QfxPoolItem* pState = nullptr;
        // The state has to be a real value and not a default, and the item behind it a boolean,
        // before its value can be compared.
        ASSERT_EQ(mpDispatcher->QueryState(27050, pState), QFX_ITEM_SET) << bLayerMode;
        const auto* pOn = dynamic_cast<const QfxBoolItem*>(pState);
        ASSERT_NE(pOn, nullptr);
        EXPECT_EQ(pOn->GetValue(), bLayerMode);
    }
}

/** The ids of the view shell hints a broadcaster sends. */
struct HintIds : QfxListener
{
    void Notify(QfxBroadcaster&, const QfxHint& rHint) override
    {
        // Hints of other classes are passed over, so the list has just the view shell's, in the
        // order they were sent.
        if (const auto* pHint = dynamic_cast<const qd::ViewShellHint*>(&rHint))
            maIds.push_back(int(pHint->GetHintId()));
    }
    std::vector<int> maIds;
};

TEST_F(InsertFunctions, ATextFileBecomesAFrameInTheWindowAndOtherFilesAreRefused)
{
    struct Case
    {
        const char* pFile;
        const char* pContent;
        const char16_t* pFilter;
        const char* pExpected; // the frame's paragraphs, or null for the error box
    } const aCases[] = {
        {"notes.txt", "first line\r\nsecond line", u"", "first line|second line"},
        {"styled.rtf", "{\\rtf1\\ansi bold {\\b words}\\par next\\par}", u"", "bold words|next"},
        {"plain.dat", "as text\n", u"Text", "as text|"}, // a last line break ends a paragraph
        {"picture.dat", "not text", u"", nullptr},
        {"empty.txt", "", u"", nullptr},
    };
    // The first three files become one text frame each, with the paragraphs written with "|"
    // between them. "as text\n" gives "as text|", as the break opens an empty second paragraph.
    // The last two are refused with an error box and leave the page empty.
    for (const Case& c : aCases)
    {
        while (page().GetObjCount())
            delete page().RemoveObject(0);
        maUndoManager.Clear();
        ModalScript::Reset();
        SCOPED_TRACE(c.pFile);
        const std::string aPath = maDir + "/" + c.pFile;
        // The content goes in as an argument with its control characters already in it, so Python
        // writes it as it comes, the "\r\n" of the first file included.
        ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                    "import sys\nopen(sys.argv[1], 'w').write(sys.argv[2])", aPath,
                                    c.pContent}));
        QfxAllItemSet aArgs(maDoc.GetItemPool());
        aArgs.Put(QfxStringItem(27231, rtl::OUString::fromUtf8(aPath)));
        // An empty name in the table means that no filter item is sent at all, so the command has
        // to find out the kind of file by itself.
        if (*c.pFilter)
            aArgs.Put(QfxStringItem(27232, rtl::OUString(c.pFilter)));
        // The empty file does reach the dialog and fails only after its OK, whereas picture.dat is
        // refused before the dialog. A script queued for the latter would be left over and fail
        // the test in TearDown.
        if (c.pExpected || std::string_view(c.pFile) == "empty.txt")
            DialogScript::Push([](Dialog& rDlg)
                               { clickOn(rDlg, qd::QdInsertPagesObjsDlg::BTN_OK); });
        if (!c.pExpected)
            ModalScript::PushAnswer(RET_OK);
        HintIds aHints;
        // Listening starts right before the command and stops right after it, so hints from
        // clearing the page or from the undo below are not counted.
        aHints.StartListening(*mpShell);
        ASSERT_EQ(QfxDispatchError::None, execute(27015, &aArgs)) << c.pFile;
        aHints.EndListening(*mpShell);
        // One pair of hints, the start and the end of the change. It is expected for refused files
        // too: an end that was left out on an error would leave the listeners waiting.
        EXPECT_EQ((std::vector<int>{4, 5}), aHints.maIds) << "a complex model change round it";
        if (!c.pExpected)
        {
            EXPECT_EQ(0u, page().GetObjCount()) << c.pFile;
            ASSERT_EQ(1u, ModalScript::GetShown().size()) << c.pFile;
            EXPECT_EQ(str(QdResId(20290).toString()), str(ModalScript::GetShown()[0].aMessage));
            continue;
        }
        ASSERT_EQ(1u, page().GetObjCount()) << c.pFile;
        EXPECT_EQ(c.pExpected, qdtest::textOf(obj(0))) << c.pFile;
        EXPECT_EQ(OBJ_TEXT, obj(0)->GetObjIdentifier());
        const Size aPixels = win().GetOutputSizePixel();
        // Compared in pixels, since the frame has to be centred in what the window shows and not
        // on the page. Two pixels are allowed for rounding between the units.
        const Rectangle aPixelRect = win().LogicToPixel(obj(0)->GetLogicRect());
        EXPECT_NEAR(aPixels.Width() / 2, aPixelRect.Center().X(), 2) << "centred in the window";
        EXPECT_NEAR(aPixels.Height() / 2, aPixelRect.Center().Y(), 2);
        ASSERT_EQ(QfxDispatchError::None, run(u".orv:Undo"));
        EXPECT_EQ(0u, page().GetObjCount()) << "one undo step";
    }
}
} // namespace

// ---- embedded objects ----------------------------------------------------------------------

class InsertObjects : public InsertFunctions
{
protected:
    // Null when the object is of another kind, so the tests assert the result before they use it.
    QdrOle2Obj* oleAt(sal_uInt32 i) { return dynamic_cast<QdrOle2Obj*>(obj(i)); }
    // The package in which the embedded objects are stored. An object's persist name is the name
    // of its element there, as a storage for a document package or as a stream for a compound
    // file.
    QotZipStorage& objectStorage() { return *storagekit::getZipStorage(maDoc.getStorage()); }
    QfxDispatchError insertFile(const std::string& rPath)
    {
        QfxAllItemSet aArgs(maDoc.GetItemPool());
        // With a file name as argument the command makes the object from that file and does not
        // open the dialog.
        aArgs.Put(QfxStringItem(qd::SID_INSERT_OBJECT_FILE_NAME, rtl::OUString::fromUtf8(rPath)));
        return execute(qd::SID_INSERT_OBJECT, &aArgs);
    }
    static std::vector<sal_uInt8> bytesOf(const std::string& rPath)
    {
        std::ifstream aIn(rPath, std::ios::binary);
        // These iterators read the raw characters without skipping white space, so the result has
        // the file's bytes one for one.
        return std::vector<sal_uInt8>(std::istreambuf_iterator<char>(aIn),
                                      std::istreambuf_iterator<char>());
    }
};

TEST_F(InsertObjects, ANewChartSpreadsheetOrFormulaIsAnObjectOfItsClassInTheWindowsMiddle)
{
    const struct
    {
        sal_uInt16 nSlot;
        const char16_t* pClassId;
        const char* pProgName;
    } CASES[] = {
        {qd::SID_INSERT_DIAGRAM, u"12DCAE26-281F-416F-A234-C3086127382E", "QuorChart"},
        {qd::SID_INSERT_DIAGRAM_QD, u"12DCAE26-281F-416F-A234-C3086127382E", "QuorChart"},
        {qd::SID_INSERT_SPREADSHEET, u"47BBB4CB-CE4C-4E80-A591-42D9AE74950F", "QuorKolv"},
        {qd::SID_INSERT_MATH, u"078B7ABA-54FC-457F-8551-6147E776A997", "QuorMath"},
    };
    // Two of the commands make a chart and must give the same class. The program name, the class
    // id and the element in the storage are checked for each, as a saved document needs all of
    // them to find its object again.
    for (const auto& c : CASES)
    {
        SCOPED_TRACE(c.pProgName);
        while (page().GetObjCount())
            delete page().RemoveObject(0);
        ASSERT_EQ(QfxDispatchError::None, execute(c.nSlot));
        ASSERT_EQ(1u, page().GetObjCount());
        QdrOle2Obj* pObj = oleAt(0);
        ASSERT_NE(nullptr, pObj);
        EXPECT_EQ(c.pProgName, str(pObj->GetProgName()));
        ASSERT_TRUE(pObj->GetObjRef().is());
        EXPECT_TRUE(pObj->GetObjRef()->getClassID() ==
                    comphelper::GetSequenceClassID(rtl::OUString(c.pClassId)));
        EXPECT_TRUE(pObj->IsConnected());
        // An object of no size of its own is 141 by 100 mm, about the window's centre.
        const Rectangle aRect = pObj->GetLogicRect();
        EXPECT_EQ(Size(14100, 10000), aRect.GetSize());
        // Half of 14100 is 7050 and half of 10000 is 5000, so left and top lie that far from the
        // window's centre.
        const Point aCentre = qd::WindowCentre(win());
        EXPECT_EQ(aCentre.X() - 7050, aRect.Left());
        EXPECT_EQ(aCentre.Y() - 5000, aRect.Top());
        EXPECT_TRUE(objectStorage().IsStorageElement(pObj->GetPersistName()));
    }
}

TEST_F(InsertObjects, TheInsertObjectDialogMakesAnObjectOfTheChosenKindOrOfTheFileTyped)
{
    const std::string aSheet = maDir + "/sheet.ods";
    std::string aOut;
    // The spreadsheet is written by python3-odf, so the file typed into the dialog is a real
    // package and not one made by the code under test.
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                "import sys\n"
                                "from odf.opendocument import OpenDocumentSpreadsheet\n"
                                "from odf.table import Table\n"
                                "d = OpenDocumentSpreadsheet()\n"
                                "d.spreadsheet.addElement(Table(name='Sheet1'))\n"
                                "d.save(sys.argv[1])\n",
                                aSheet},
                               &aOut))
        << "python3-odf could not write the spreadsheet (install python3-odf): " << aOut;
    DialogScript::Push(
        [](Dialog& rDlg)
        {
            auto* pList = rDlg.GetControl<ListBox>(QvxInsertObjectDialog::LB_SERVERS);
            // The list has the kinds of object that can be made new. The third, at position 2, is
            // the formula, as the class id checked below confirms.
            ASSERT_EQ(3, pList->GetEntryCount());
            EXPECT_EQ("Chart", str(pList->GetEntry(0)));
            pList->SelectEntryPos(2);
            clickOn(rDlg, QvxInsertObjectDialog::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, execute(qd::SID_INSERT_OBJECT));
    ASSERT_EQ(1u, page().GetObjCount());
    QdrOle2Obj* pFormula = oleAt(0);
    ASSERT_NE(nullptr, pFormula);
    ASSERT_TRUE(pFormula->GetObjRef().is());
    EXPECT_TRUE(pFormula->GetObjRef()->getClassID() ==
                comphelper::GetSequenceClassID(u"078B7ABA-54FC-457F-8551-6147E776A997"));
    EXPECT_EQ(Size(14100, 10000), pFormula->GetLogicRect().GetSize());
    // An object made through the dialog is centred on the page, unlike one made by the commands
    // for a chart, a spreadsheet or a formula, which goes to the window's centre.
    EXPECT_EQ((page().GetSize().Width() - 14100) / 2, pFormula->GetLogicRect().Left())
        << "centred on the page";

    const std::string aTyped = aSheet;
    DialogScript::Push(
        [aTyped](Dialog& rDlg)
        {
            // The dialog opens for a new object. The choice of a file is clicked first, so that OK
            // takes the typed path and not the selected kind.
            clickOn(rDlg, QvxInsertObjectDialog::RB_FILE);
            typeInto(rDlg, QvxInsertObjectDialog::ED_FILE,
                     rtl::OUString::fromUtf8(aTyped).getStr());
            clickOn(rDlg, QvxInsertObjectDialog::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, execute(qd::SID_INSERT_OBJECT));
    ASSERT_EQ(2u, page().GetObjCount());
    QdrOle2Obj* pSheet = oleAt(1);
    ASSERT_NE(nullptr, pSheet);
    // The media type in the object's own storage tells that the file's content was taken over, and
    // that it was not a new object of the default kind.
    QotZipStorage* pSub =
        objectStorage().OpenStorageElement(pSheet->GetPersistName(), QotElementMode::READ);
    ASSERT_NE(nullptr, pSub);
    EXPECT_EQ("application/vnd.oasis.opendocument.spreadsheet", str(pSub->GetMediaType()));

    DialogScript::Push([](Dialog& rDlg) { clickOn(rDlg, QvxInsertObjectDialog::BTN_CANCEL); });
    ASSERT_EQ(QfxDispatchError::None, execute(qd::SID_INSERT_OBJECT));
    EXPECT_EQ(2u, page().GetObjCount());
}

// Three files, three outcomes: an OpenDocument package becomes a storage in the document, a
// compound file becomes a stream, and a plain text file is refused. The second also shows that a
// marked empty placeholder is filled in place of a new object being added.
TEST_F(InsertObjects, AFileBecomesAnObjectCentredOnThePageOrTakenByAnEmptyPlaceholder)
{
    // A spreadsheet python3-odf writes and a compound file libgsf's gsf writes.
    const std::string aSheet = maDir + "/sheet.ods", aOle = maDir + "/object.ole";
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                "import sys\n"
                                "from odf.opendocument import OpenDocumentSpreadsheet\n"
                                "from odf.table import Table\n"
                                "d = OpenDocumentSpreadsheet()\n"
                                "d.spreadsheet.addElement(Table(name='Sheet1'))\n"
                                "d.save(sys.argv[1])\n",
                                aSheet},
                               &aOut))
        << "python3-odf could not write the spreadsheet (install python3-odf): " << aOut;
    std::ofstream(maDir + "/note.txt") << "hello";
    // This program is found through the search path, unlike python3, which is called by its full
    // path. The text file written just before is what it packs into the compound file.
    ASSERT_EQ(0, quortest::run({"gsf", "createole", aOle, maDir + "/note.txt"}, &aOut))
        << "gsf could not write the compound file (install libgsf-bin): " << aOut;

    ASSERT_EQ(QfxDispatchError::None, insertFile(aSheet));
    ASSERT_EQ(1u, page().GetObjCount());
    QdrOle2Obj* pSheet = oleAt(0);
    ASSERT_NE(nullptr, pSheet);
    // Kept to show later that the second object gets a name of its own and does not overwrite the
    // first one's element.
    const rtl::OUString aSheetName = pSheet->GetPersistName();
    ASSERT_TRUE(objectStorage().IsStorageElement(aSheetName));
    QotZipStorage* pSub = objectStorage().OpenStorageElement(aSheetName, QotElementMode::READ);
    EXPECT_EQ("application/vnd.oasis.opendocument.spreadsheet", str(pSub->GetMediaType()));
    const auto pFile =
        QotZipStorage::OpenFile(rtl::OUString::fromUtf8(aSheet), QotElementMode::READ);
    // The content stream is compared with the one in the source file: it must have been copied
    // unchanged.
    EXPECT_EQ(pFile->OpenStreamElement(u"content.xml", QotElementMode::READ)->GetData(),
              pSub->OpenStreamElement(u"content.xml", QotElementMode::READ)->GetData());
    // Centred on the page at the default size.
    const Rectangle aRect = pSheet->GetLogicRect();
    EXPECT_EQ(Size(14100, 10000), aRect.GetSize());
    EXPECT_EQ((page().GetSize().Width() - 14100) / 2, aRect.Left());
    EXPECT_EQ((page().GetSize().Height() - 10000) / 2, aRect.Top());

    // One marked empty object placeholder takes the next object.
    auto* pPlaceholder =
        new QdrOle2Obj(rtl::OUString(), Rectangle(Point(1000, 1000), Size(4000, 3000)));
    pPlaceholder->SetModel(&maDoc);
    // This flag is what makes the object a placeholder that may be filled; the empty persist name
    // means that it has no stored object yet.
    pPlaceholder->SetEmptyPresObj(true);
    page().InsertObject(pPlaceholder);
    view().UnmarkAllObj();
    view().MarkObj(pPlaceholder, view().GetQdrPageView());
    ASSERT_EQ(QfxDispatchError::None, insertFile(aOle));
    // Two objects are the sheet and the placeholder. A third would mean that the file had been
    // added beside the placeholder and not put into it.
    ASSERT_EQ(2u, page().GetObjCount());
    EXPECT_FALSE(pPlaceholder->IsEmptyPresObj());
    ASSERT_TRUE(pPlaceholder->GetObjRef().is());
    const rtl::OUString aOleName = pPlaceholder->GetPersistName();
    EXPECT_NE(aSheetName, aOleName);
    ASSERT_TRUE(objectStorage().IsStreamElement(aOleName));
    // The compound file is stored whole, byte for byte, and not taken apart as a package is.
    EXPECT_EQ(bytesOf(aOle),
              objectStorage().OpenStreamElement(aOleName, QotElementMode::READ)->GetData());
    // The placeholder keeps its own rectangle. The default size of 14100 by 10000 applies just to
    // an object that is added new.
    EXPECT_EQ(Rectangle(Point(1000, 1000), Size(4000, 3000)), pPlaceholder->GetLogicRect());

    // A file that is neither gives the general object error and inserts nothing.
    std::vector<ErrCode> aErrors;
    // Receives the error codes as long as it lives. The vector is declared before it and so is
    // destroyed after it.
    ErrorHandler::Registration aHandler([&](ErrCode n, const rtl::OUString&, sal_uInt16)
                                        { aErrors.push_back(n); });
    view().UnmarkAllObj();
    ASSERT_EQ(QfxDispatchError::None, insertFile(maDir + "/note.txt"));
    EXPECT_EQ(2u, page().GetObjCount());
    EXPECT_EQ(std::vector<ErrCode>{0x400E}, aErrors);
}

// A frame the person points at a presentation on this machine shows that presentation's first
// slide; one at a web address shows a picture of itself (PIL reads both pictures).
TEST_F(InsertObjects, AFloatingFrameShowsTheFirstSlideOfALocalPresentation)
{
    const std::string aDeck = maDir + "/red.odp";
    std::string aOut;
    // Writes a presentation with one slide of 28 by 21 cm and a red rectangle without outline over
    // all of it. Any picture of that slide, whatever its size, is then red in the middle.
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c", R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import MasterPage, PageLayout, PageLayoutProperties, Style, GraphicProperties
from odf.draw import Page, Rect
doc = OpenDocumentPresentation()
layout = PageLayout(name="PM1")
layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
doc.automaticstyles.addElement(layout)
red = Style(name="gr1", family="graphic")
red.addElement(GraphicProperties(fill="solid", fillcolor="#ff0000", stroke="none"))
doc.automaticstyles.addElement(red)
master = MasterPage(name="Plain", pagelayoutname=layout)
doc.masterstyles.addElement(master)
page = Page(name="Red", masterpagename=master)
page.addElement(Rect(stylename=red, x="0cm", y="0cm", width="28cm", height="21cm"))
doc.presentation.addElement(page)
doc.save(sys.argv[1])
)",
                                aDeck},
                               &aOut))
        << "python3-odf could not write the presentation (install python3-odf): " << aOut;
    // The dialog's field wants a URL and the path is one of the file system, hence the conversion.
    rtl::OUString aDeckURL;
    osl::FileBase::getFileURLFromSystemPath(rtl::OUString::fromUtf8(aDeck), aDeckURL);
    const struct
    {
        const char* what;
        rtl::OUString aURL;
        const char* pMiddle; // the picture's middle pixel as PIL reads it
    } CASES[] = {
        {"a local presentation", aDeckURL, "(255, 0, 0)"},
        {"a web address", rtl::OUString(u"https://example.org/"), "(255, 255, 255)"},
    };
    for (const auto& c : CASES)
    {
        SCOPED_TRACE(c.what);
        while (page().GetObjCount())
            delete page().RemoveObject(0);
        const rtl::OUString aURL = c.aURL;
        DialogScript::Push(
            [aURL](Dialog& rDlg)
            {
                rDlg.GetControl<Edit>(QvxInsertFloatingFrameDialog::ED_URL)->SetText(aURL);
                clickOn(rDlg, QvxInsertFloatingFrameDialog::BTN_OK);
            });
        ASSERT_EQ(QfxDispatchError::None, execute(qd::SID_INSERT_FLOATINGFRAME));
        ASSERT_EQ(1u, page().GetObjCount());
        // Replacement pictures lie in a storage of their own, each under the persist name of the
        // object it stands for.
        QotZipStorage* pPictures =
            objectStorage().OpenStorageElement(u"ObjectReplacements", QotElementMode::READ);
        ASSERT_NE(nullptr, pPictures);
        const std::vector<sal_uInt8>& rPNG =
            pPictures->OpenStreamElement(oleAt(0)->GetPersistName(), QotElementMode::READ)
                ->GetData();
        const std::string aPicture = maDir + "/frame.png";
        // The stream is a temporary and is closed at the end of this statement, so the file is
        // complete when Python opens it.
        std::ofstream(aPicture, std::ios::binary)
            .write(reinterpret_cast<const char*>(rPNG.data()), std::streamsize(rPNG.size()));
        ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                    "import sys\nfrom PIL import Image\n"
                                    "i = Image.open(sys.argv[1]).convert('RGB')\n"
                                    "print(i.getpixel((i.width // 2, i.height // 2)))\n",
                                    aPicture},
                                   &aOut))
            << "PIL could not read the picture (install python3-pil): " << aOut;
        // Python prints the pixel as a tuple and ends the line. Red proves that the slide was
        // drawn into the picture, white that the web address got a picture without the slide's
        // colour.
        EXPECT_EQ(std::string(c.pMiddle) + "\n", aOut);
    }
}

TEST_F(InsertObjects, TheFloatingFrameDialogsFrameIsAnObjectCentredOnThePage)
{
    // The frame and the applet are offered; a plug-in, which nothing on this system hosts, is
    // not.
    const auto enabled = [this](sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        return mpDispatcher->QueryState(nSlot, pState) != QFX_ITEM_DISABLED;
    };
    EXPECT_TRUE(enabled(qd::SID_INSERT_FLOATINGFRAME));
    EXPECT_FALSE(enabled(5672)) << "InsertPlugin";
    EXPECT_TRUE(enabled(qd::SID_INSERT_APPLET)) << "InsertApplet";

    // The request's arguments are what the dialog starts from; the person then changes the
    // contents and turns the scroll bars on.
    QfxAllItemSet aArgs(maDoc.GetItemPool());
    // These are preset values and not a finished request: the dialog is still shown, and what is
    // inserted is the mixture of these and of what is changed in it.
    aArgs.Put(QfxStringItem(qd::SID_FRAME_NAME, u"news"));
    aArgs.Put(QfxStringItem(qd::SID_FRAME_URL, u"https://example.org/"));
    aArgs.Put(QvxSizeItem(qd::SID_FRAME_MARGIN, Size(4, 6)));
    aArgs.Put(QfxByteItem(qd::SID_FRAME_SCROLLING, sal_uInt8(QvxFloatingFrame::Scrolling::No)));
    aArgs.Put(QfxBoolItem(qd::SID_FRAME_BORDER, false));
    using Dlg = QvxInsertFloatingFrameDialog;
    DialogScript::Push(
        [](Dialog& rDlg)
        {
            // Read before anything is typed, so the values come from the arguments: no scrolling,
            // no border, and margins of 4 and 6 from the size item's width and height.
            EXPECT_EQ("news", str(rDlg.GetControl<Edit>(Dlg::ED_NAME)->GetText()));
            EXPECT_EQ("https://example.org/", str(rDlg.GetControl<Edit>(Dlg::ED_URL)->GetText()));
            EXPECT_TRUE(rDlg.GetControl<RadioButton>(Dlg::RB_SCROLL_NO)->IsChecked());
            EXPECT_FALSE(rDlg.GetControl<RadioButton>(Dlg::RB_SCROLL_AUTO)->IsChecked());
            EXPECT_TRUE(rDlg.GetControl<RadioButton>(Dlg::RB_BORDER_OFF)->IsChecked());
            EXPECT_EQ(4, rDlg.GetControl<NumericField>(Dlg::NF_MARGIN_WIDTH)->GetValue());
            EXPECT_EQ(6, rDlg.GetControl<NumericField>(Dlg::NF_MARGIN_HEIGHT)->GetValue());
            typeInto(rDlg, Dlg::ED_URL, u"file:///srv/talks/plan.odp");
            clickOn(rDlg, Dlg::RB_SCROLL_YES);
            clickOn(rDlg, Dlg::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, execute(qd::SID_INSERT_FLOATINGFRAME, &aArgs));
    ASSERT_EQ(1u, page().GetObjCount());
    QdrOle2Obj* pFrame = oleAt(0);
    ASSERT_NE(nullptr, pFrame);
    ASSERT_TRUE(pFrame->GetObjRef().is());
    EXPECT_TRUE(pFrame->GetObjRef()->getClassID() ==
                comphelper::GetSequenceClassID(comphelper::FLOATING_FRAME_CLASSID));
    // Read back from the object's entry in the document's storage, so the check covers what would
    // be saved and not what the dialog held.
    const std::optional<QvxFloatingFrame> oFrame =
        qd::odf::ReadFloatingFrame(maDoc, pFrame->GetPersistName());
    ASSERT_TRUE(oFrame);
    // The address and the scrolling are those set in the dialog. Name, border and margins were not
    // touched there and must be those of the arguments.
    QvxFloatingFrame aExpected;
    aExpected.aURL = u"file:///srv/talks/plan.odp";
    aExpected.aName = u"news";
    aExpected.eScrolling = QvxFloatingFrame::Scrolling::Yes;
    aExpected.bBorder = false;
    aExpected.nMarginWidth = 4;
    aExpected.nMarginHeight = 6;
    EXPECT_TRUE(aExpected == *oFrame) << str(oFrame->aURL);
    const Rectangle aRect = pFrame->GetLogicRect();
    EXPECT_EQ(Size(14100, 10000), aRect.GetSize());
    EXPECT_EQ((page().GetSize().Width() - 14100) / 2, aRect.Left()) << "centred on the page";
    EXPECT_TRUE(objectStorage()
                    .OpenStorageElement(u"ObjectReplacements", QotElementMode::READ)
                    ->IsStreamElement(pFrame->GetPersistName()))
        << "a picture shows the frame where its contents are not shown";
    // One step to undo takes the frame away again.
    ASSERT_LT(0u, maUndoManager.GetUndoActionCount());
    maUndoManager.Undo();
    EXPECT_EQ(0u, page().GetObjCount());

    // A frame without contents is refused: OK leaves the dialog open; Cancel inserts nothing.
    DialogScript::Push(
        [](Dialog& rDlg)
        {
            // The click on OK returns while the dialog is still running, which shows the refusal.
            // Cancel is then needed to end it, as the command would not return otherwise.
            clickOn(rDlg, Dlg::BTN_OK);
            EXPECT_TRUE(rDlg.IsInExecute()) << "OK without contents ended the dialog";
            clickOn(rDlg, Dlg::BTN_CANCEL);
        });
    ASSERT_EQ(QfxDispatchError::None, execute(qd::SID_INSERT_FLOATINGFRAME));
    EXPECT_EQ(0u, page().GetObjCount());
}

TEST_F(InsertObjects, TheAppletDialogsAppletIsAnObjectCentredOnThePage)
{
    using Dlg = QvxInsertAppletDialog;
    // An applet without a class is refused: OK leaves the dialog open; Cancel inserts nothing.
    DialogScript::Push(
        [](Dialog& rDlg)
        {
            // The same rule as for a frame without an address: the class is the one field an
            // applet cannot do without.
            clickOn(rDlg, Dlg::BTN_OK);
            EXPECT_TRUE(rDlg.IsInExecute()) << "OK without a class ended the dialog";
            clickOn(rDlg, Dlg::BTN_CANCEL);
        });
    ASSERT_EQ(QfxDispatchError::None, execute(qd::SID_INSERT_APPLET));
    EXPECT_EQ(0u, page().GetObjCount());

    // The options are typed a line each, Return between them; a blank line is none, a line
    // without "=" a parameter without value.
    DialogScript::Push(
        [](Dialog& rDlg)
        {
            // Typed with a space on either side. The expected class has none, so they must be
            // trimmed.
            typeInto(rDlg, Dlg::ED_CODE, u" Clock.class ");
            typeInto(rDlg, Dlg::ED_CODE_BASE, u"file:///opt/applets/");
            typeInto(rDlg, Dlg::ED_NAME, u"clock");
            Window* pOptions = rDlg.FindChildById(Dlg::ED_OPTIONS);
            ASSERT_NE(nullptr, pOptions);
            // Key events go to the window that has the focus, so the options field has to take it
            // before the characters are sent.
            pOptions->GrabFocus();
            // Sent key by key, with a line break as the Return key. This checks that Return starts
            // a new line in this field and does not press the dialog's OK button.
            for (char16_t c : std::u16string_view(u"colour = red\n\nticking\nzone=UTC=0"))
                Window::DispatchKeyInput(c == u'\n' ? KeyEvent(0, KeyCode(KEY_RETURN))
                                                    : KeyEvent(c, KeyCode(0)));
            clickOn(rDlg, Dlg::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, execute(qd::SID_INSERT_APPLET));
    ASSERT_EQ(1u, page().GetObjCount());
    QdrOle2Obj* pApplet = oleAt(0);
    ASSERT_NE(nullptr, pApplet);
    ASSERT_TRUE(pApplet->GetObjRef().is());
    EXPECT_TRUE(pApplet->GetObjRef()->getClassID() ==
                comphelper::GetSequenceClassID(comphelper::APPLET_CLASSID));
    const std::optional<QvxApplet> oApplet = qd::odf::ReadApplet(maDoc, pApplet->GetPersistName());
    ASSERT_TRUE(oApplet);
    // Each line is split at its first "=" and trimmed: "colour = red" gives colour and red,
    // "ticking" gives an empty value, and "zone=UTC=0" gives zone with "UTC=0". The blank line
    // leaves no parameter, so there are three.
    const QvxApplet aExpected{u"Clock.class",
                              u"file:///opt/applets/",
                              u"clock",
                              {{u"colour", u"red"}, {u"ticking", u""}, {u"zone", u"UTC=0"}}};
    EXPECT_TRUE(aExpected == *oApplet)
        << str(oApplet->aCode) << " " << oApplet->aParameters.size() << " parameters";
    const Rectangle aRect = pApplet->GetLogicRect();
    // Centred by the width the object really has; nothing is assumed here about the size an applet
    // gets.
    EXPECT_EQ((page().GetSize().Width() - aRect.GetWidth()) / 2, aRect.Left()) << "centred";
    EXPECT_TRUE(objectStorage()
                    .OpenStorageElement(u"ObjectReplacements", QotElementMode::READ)
                    ->IsStreamElement(pApplet->GetPersistName()))
        << "a picture shows the applet where it does not run";
    ASSERT_LT(0u, maUndoManager.GetUndoActionCount());
    // One step must take the applet away again, as the page is expected to be empty before the
    // last part starts.
    maUndoManager.Undo();
    EXPECT_EQ(0u, page().GetObjCount());

    // The request's class, class location and options fill the dialog.
    QfxAllItemSet aArgs(maDoc.GetItemPool());
    aArgs.Put(QfxStringItem(qd::SID_APPLET_CLASS, u"Sun.class"));
    aArgs.Put(QfxStringItem(qd::SID_APPLET_CLASS_LOCATION, u"classes/"));
    // All options come in one string with a line for each, the same form in which they are typed
    // into the dialog.
    aArgs.Put(QfxStringItem(qd::SID_APPLET_COMMANDS, u"rays=12\nshade"));
    DialogScript::Push(
        [](Dialog& rDlg)
        {
            EXPECT_EQ("Sun.class", str(rDlg.GetControl<Edit>(Dlg::ED_CODE)->GetText()));
            EXPECT_EQ("classes/", str(rDlg.GetControl<Edit>(Dlg::ED_CODE_BASE)->GetText()));
            // The request has no name, so the field must be empty and not show the name from the
            // dialog before.
            EXPECT_EQ("", str(rDlg.GetControl<Edit>(Dlg::ED_NAME)->GetText()));
            clickOn(rDlg, Dlg::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, execute(qd::SID_INSERT_APPLET, &aArgs));
    ASSERT_EQ(1u, page().GetObjCount());
    const std::optional<QvxApplet> oGiven = qd::odf::ReadApplet(maDoc, oleAt(0)->GetPersistName());
    ASSERT_TRUE(oGiven);
    // OK was clicked without any typing, so what is stored must be what the arguments said:
    // "rays=12" as a name with a value and "shade" as a name with an empty one.
    EXPECT_TRUE((QvxApplet{u"Sun.class", u"classes/", u"", {{u"rays", u"12"}, {u"shade", u""}}}) ==
                *oGiven)
        << oGiven->aParameters.size() << " parameters";
}
