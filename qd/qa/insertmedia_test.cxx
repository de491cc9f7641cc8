// Movies and sounds inserted as media objects (by URL, by the media dialog and by the sound and
// video commands), pictures and sounds taken from the gallery, and the header and footer
// dialog, and the slides of another document, through the draw view shell's commands; packages
// written and read by python3-odf.
#include "dialogtesting.hxx"
#include "drawediting.hxx"
#include "frameworktesting.hxx"
#include "outlinefixture.hxx"

#include <controller/drawcontroller.hxx>
#include <dialogs/headerfooterdlg.hxx>
#include <docmodel/anminfo.hxx>
#include <docmodel/filterservices.hxx>
#include <dialogs/insertpagesdlg.hxx>
#include <dialogs/masterlayoutdlg.hxx>
#include <docmodel/presobj.hxx>
#include <docshell/drawdocshell.hxx>
#include <docmodel/qdpage.hxx>
#include <func/fuinsert.hxx>
#include <modulebase/qdresid.hxx>
#include <view/mediaobjectbar.hxx>
#include <view/mediatoolbox.hxx>
#include <view/outlineview.hxx>
#include <viewshell/viewshellmanager.hxx>

#include <appframe/bindings.hxx>
#include <appframe/docfilt.hxx>
#include <appframe/filedlghelper.hxx>
#include <appframe/request.hxx>
#include <appframe/tbxctrl.hxx>
#include <basetools/errhdl.hxx>
#include <guikit/clipboard.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/toolbox.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <mediakit/mediaitem.hxx>
#include <offeredtransfer.hxx>
#include <mediakit/mediawindow.hxx>
#include <office/bootstrap.hxx>
#include <office/context.hxx>
#include <osl/file.hxx>
#include <rtl/bootstrap.hxx>
#include <runcommand.hxx>
#include <shapekit/gallery.hxx>
#include <shapekit/namedlg.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdomedia.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/viewcontactofqdrmediaobj.hxx>
#include <storagekit/exchange.hxx>
#include <tempdir.hxx>
#include <unoapi/unoviewcontroller.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/presentation/ClickAction.hxx>

#include <guikit/treelist.hxx>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using qdtest::clickOn;
using qdtest::str;
using qdtest::typeInto;

// The numbers are given here as literals. For the media commands and the gallery the same number
// both names the slot to run and tags the item that carries its argument, so insertURL() uses
// SID_INSERT_VIDEVUR for the request and for the string item.
constexpr sal_uInt16 SID_INSERT_VIDEVUR = 6696;
constexpr sal_uInt16 SID_INSERT_VIDEVUR_WITH_URL = 27530;
constexpr sal_uInt16 SID_INSERT_SOUND = 5676;
constexpr sal_uInt16 SID_INSERT_VIDEO = 5677;
constexpr sal_uInt16 SID_INSERT_GALLERY_PIC = 10280;
constexpr sal_uInt16 SID_HEADER_AND_FOOTER = 27407;
constexpr sal_uInt16 SID_VIDEVUR_TOOLBOX = 6693;
constexpr sal_uInt16 RID_MEDIA_OBJECTBAR = 23031;

// The draw:plugin frames of the saved package: position, size, link and media type.
const char* const PLUGIN_DUMP = R"(
import sys
from odf.opendocument import load
from odf.draw import Frame, Plugin
doc = load(sys.argv[1])
for f in doc.getElementsByType(Frame):
    for p in f.getElementsByType(Plugin):
        print(f.getAttribute('x'), f.getAttribute('y'), f.getAttribute('width'),
              f.getAttribute('height'), p.getAttribute('href'), p.getAttribute('mimetype'))
)";

// Base for the media, gallery, header/footer and file insertion tests. Dialogs cannot be answered
// by hand here, so a test pushes its answers to DialogScript, ModalScript or FileDialogHelper
// before it runs the command that shows them. The scripts are static state outside the fixture,
// which is why they are emptied on both sides of a test.
class InsertMedia : public qdtest::DrawEditingFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, so the scripts are emptied after its own start-up and a test's
        // records of shown boxes begin at zero.
        qdtest::DrawEditingFixture::SetUp();
        DialogScript::Reset();
        ModalScript::Reset();
        qfx2::FileDialogHelper::ResetScript();
    }
    void TearDown() override
    {
        // Has to come before Reset(), which would drop the evidence. A test that pushed a dialog
        // the command did not show passes its other checks and fails here; several tests rely on
        // this to prove that a second dialog came up.
        EXPECT_FALSE(DialogScript::HasPending()) << "a scripted dialog was not shown";
        DialogScript::Reset();
        ModalScript::Reset();
        qfx2::FileDialogHelper::ResetScript();
        qdtest::DrawEditingFixture::TearDown();
    }
    // Runs a slot through the dispatcher, so a disabled slot is refused as it is for the user.
    // pArg stays the caller's and has to live until the call returns, which the synchronous mode
    // makes enough.
    QfxDispatchError execute(sal_uInt16 nSlot, const QfxPoolItem* pArg = nullptr)
    {
        if (pArg)
            mpDispatcher->Execute(nSlot, QFX_CALLMODE_SYNCHRON, {pArg});
        else
            mpDispatcher->Execute(nSlot, QFX_CALLMODE_SYNCHRON);
        // Read before settle(), so the value returned belongs to this command and not to something
        // that settle() sets off.
        const QfxDispatchError eError = mpDispatcher->GetLastError();
        settle();
        return eError;
    }
    /** InsertVIDevur with a URL, as the gallery hands it to the shell. */
    void insertURL(const rtl::OUString& rURL)
    {
        QfxAllItemSet aArgs(maDoc.GetItemPool());
        aArgs.Put(QfxStringItem(SID_INSERT_VIDEVUR, rURL));
        QfxRequest aReq(SID_INSERT_VIDEVUR, QFX_CALLMODE_SYNCHRON, aArgs);
        // Goes straight to the shell and past the dispatcher, so there is no dispatch error to
        // return. Callers judge the result by what is on the page afterwards.
        mpShell->ExecutePageFunction(aReq);
        settle();
    }
    std::string path(const char* pName) const { return maDir.file(pName); }
    // The scripted file dialog takes plain system paths, while items, media objects and the saved
    // links hold file URLs. Tests convert with this before they compare the two.
    static rtl::OUString urlOf(const std::string& rPath)
    {
        rtl::OUString aURL;
        osl::FileBase::getFileURLFromSystemPath(rtl::OUString::fromUtf8(rPath), aURL);
        return aURL;
    }
    /** A 320 x 240 movie's RIFF header; the rest of the file does not matter. */
    void writeMovie(const std::string& rPath)
    {
        // The length 32 has to be given because the data contains zero bytes, at which a plain C
        // string would end. The literal is split before "AVI" because a hex escape takes as many
        // hex digits as follow, and the A would become part of the last \x00.
        std::string aAvi("RIFF\x00\x01\x00\x00"
                         "AVI LIST\xC0\x00\x00\x00hdrlavih\x38\x00\x00\x00",
                         32);
        // These bytes are the body of the avih chunk, in which the width stands at offset 32 and
        // the height at 36, both little endian. 0x40 + 0x01 * 256 gives 320 and 0xF0 gives 240; in
        // the whole file they lie at offsets 64 and 68.
        std::string aWords(40, '\0');
        aWords[32] = char(0x40), aWords[33] = char(0x01);
        aWords[36] = char(0xF0);
        quortest::writeFile(rPath, aAvi + aWords);
    }
    /** A second of silence as Python's wave module writes it. */
    void writeSound(const std::string& rPath)
    {
        std::string aOut;
        // One channel, two bytes a sample and 8000 frames at 8000 Hz make one second, 16000 bytes
        // of samples. The backslashes are doubled so that Python, not C++, reads the \0. A failed
        // ASSERT here leaves this helper but not the calling test, which then runs on without the
        // sound.
        ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                    "import sys, wave\n"
                                    "f = wave.open(sys.argv[1], 'wb')\n"
                                    "f.setnchannels(1); f.setsampwidth(2); f.setframerate(8000)\n"
                                    "f.writeframes(b'\\0\\0' * 8000); f.close()\n",
                                    rPath},
                                   &aOut))
            << "Debian's python3 could not write the sound: " << aOut;
    }
    QdrMediaObj* mediaAt(sal_uInt32 i)
    {
        // Gives null both for an index past the end and for an object of another kind, so one
        // ASSERT_NE(nullptr, ...) in a test covers presence and type.
        return i < page().GetObjCount() ? dynamic_cast<QdrMediaObj*>(page().GetObj(i)) : nullptr;
    }
    // Constructed with the fixture and so before SetUp(). Derived fixtures may therefore write
    // files before they call the base SetUp(), as MediaPlaying does with its clip.
    quortest::TempDir maDir{"qd-media"};
};

TEST_F(InsertMedia, AMovieGoesToTheWindowsMiddleAtItsOwnSizeAndIsSavedAsAPlugin)
{
    writeMovie(path("clip.avi"));
    const rtl::OUString aURL = urlOf(path("clip.avi"));
    insertURL(aURL);
    ASSERT_EQ(1u, page().GetObjCount());
    QdrMediaObj* pMedia = mediaAt(0);
    ASSERT_NE(nullptr, pMedia);
    EXPECT_EQ(str(aURL), str(pMedia->getURL()));
    EXPECT_EQ("video/x-msvideo", str(pMedia->getMimeType()));
    // The expected size is derived from the window's own resolution and not written as a constant,
    // so the test holds on displays of different density.
    const Size aSize = win().PixelToLogic(Size(320, 240), MapMode(MAP_100TH_MM));
    const Rectangle aRect = pMedia->GetLogicRect();
    EXPECT_EQ(aSize, aRect.GetSize());
    const Point aCentre = qd::WindowCentre(win());
    // Half of the size is taken with a shift, which rounds down, so an odd width puts the spare
    // unit to the right of the centre. The same holds for the height below.
    EXPECT_EQ(aCentre.X() - (aSize.Width() >> 1), aRect.Left());
    EXPECT_EQ(aCentre.Y() - (aSize.Height() >> 1), aRect.Top());

    const std::string aSaved = qdtest::readSavedWithOdf(maDoc, PLUGIN_DUMP);
    EXPECT_NE(std::string::npos, aSaved.find(" " + str(aURL) + " video/x-msvideo\n")) << aSaved;
    // Hundredths of a millimetre divided by 1000 are centimetres, the unit in the package. Three
    // characters are compared so that the writer's rounding of later digits does not matter: a
    // width of 8467 becomes "8.467000" and is looked for as "8.4".
    EXPECT_NE(std::string::npos, aSaved.find(std::to_string(aSize.Width() / 1000.0).substr(0, 3)))
        << aSaved;

    // The page was empty before the insertion, so a count of zero after a single Undo shows that
    // creating the object and placing it were not recorded as separate steps.
    ASSERT_EQ(QfxDispatchError::None, run(u".orv:Undo"));
    EXPECT_EQ(0u, page().GetObjCount()) << "one undo step";
}

TEST_F(InsertMedia, ASoundWithoutSizeIsFiftyMillimetresSquareAndNoMediumInsertsNothing)
{
    writeSound(path("tone.wav"));
    quortest::writeFile(path("notes.wav"), "not a sound");
    // From the media dialog.
    qfx2::FileDialogHelper::PushScriptedChoice(rtl::OUString::fromUtf8(path("tone.wav")));
    // No argument is passed, which makes the command ask the file dialog; the choice scripted
    // above answers it.
    ASSERT_EQ(QfxDispatchError::None, execute(SID_INSERT_VIDEVUR));
    ASSERT_NE(nullptr, mediaAt(0));
    EXPECT_EQ(Size(5000, 5000), mediaAt(0)->GetLogicRect().GetSize());
    EXPECT_EQ("audio/x-wav", str(mediaAt(0)->getMimeType()));

    // A URL a request gives that is no medium: nothing, and no box.
    insertURL(urlOf(path("notes.wav")));
    EXPECT_EQ(1u, page().GetObjCount());
    // Also fixes the starting point for the count of boxes below: none has been shown up to here,
    // so the two found later belong to the two commands that follow.
    EXPECT_TRUE(ModalScript::GetShown().empty());

    // The dialog's choice that is no medium, and the URL of InsertVIDevurWithUrl, say why.
    ModalScript::PushAnswer(RET_OK);
    // Two answers are queued because two commands follow and each is to show one message box.
    ModalScript::PushAnswer(RET_OK);
    qfx2::FileDialogHelper::PushScriptedChoice(rtl::OUString::fromUtf8(path("notes.wav")));
    ASSERT_EQ(QfxDispatchError::None, execute(SID_INSERT_VIDEVUR));
    const QfxStringItem aMediaUrl(SID_INSERT_VIDEVUR_WITH_URL, urlOf(path("notes.wav")));
    ASSERT_EQ(QfxDispatchError::None, execute(SID_INSERT_VIDEVUR_WITH_URL, &aMediaUrl));
    EXPECT_EQ(1u, page().GetObjCount());
    // ASSERT rather than EXPECT, since the loop below would pass without checking anything if no
    // box had been recorded.
    ASSERT_EQ(2u, ModalScript::GetShown().size());
    for (const ModalRecord& r : ModalScript::GetShown())
        EXPECT_EQ(str(rtl::OUString(videvur::MEDIA_FORMAT_ERROR)), str(r.aMessage));

    // A cancelled dialog inserts nothing.
    qfx2::FileDialogHelper::PushScriptedCancel();
    ASSERT_EQ(QfxDispatchError::None, execute(SID_INSERT_VIDEVUR));
    EXPECT_EQ(1u, page().GetObjCount());
}

TEST_F(InsertMedia, SoundAndVideoCommandsCentreAMediaObjectOnThePage)
{
    writeMovie(path("clip.avi"));
    quortest::writeFile(path("broken.wav"), "no sound here");
    qfx2::FileDialogHelper::PushScriptedChoice(rtl::OUString::fromUtf8(path("clip.avi")));
    ASSERT_EQ(QfxDispatchError::None, execute(SID_INSERT_VIDEO));
    ASSERT_NE(nullptr, mediaAt(0));
    const Size aPage = page().GetSize();
    // These commands use a fixed frame of 14100 x 10000 and ignore the movie's own 320 x 240,
    // unlike the insertion by URL. On a page 28000 wide the left edge would be (28000 - 14100) / 2
    // = 6950.
    EXPECT_EQ(Rectangle(Point((aPage.Width() - 14100) / 2, (aPage.Height() - 10000) / 2),
                        Size(14100, 10000)),
              mediaAt(0)->GetLogicRect());
    EXPECT_EQ(str(urlOf(path("clip.avi"))), str(mediaAt(0)->getURL()));

    ModalScript::PushAnswer(RET_OK);
    qfx2::FileDialogHelper::PushScriptedChoice(rtl::OUString::fromUtf8(path("broken.wav")));
    ASSERT_EQ(QfxDispatchError::None, execute(SID_INSERT_SOUND));
    // Still the one object of the video command before: the file that is no sound added nothing.
    // The message checked below names the file by its system path, not by its URL.
    EXPECT_EQ(1u, page().GetObjCount());
    ASSERT_EQ(1u, ModalScript::GetShown().size());
    EXPECT_EQ("The plug-in for " + path("broken.wav") + " could not be started.",
              str(ModalScript::GetShown()[0].aMessage));

    qfx2::FileDialogHelper::PushScriptedCancel();
    ASSERT_EQ(QfxDispatchError::None, execute(SID_INSERT_SOUND));
    EXPECT_EQ(1u, page().GetObjCount());
}

// ---- the gallery -------------------------------------------------------------------------

class GalleryInsertion : public InsertMedia
{
protected:
    void SetUp() override
    {
        InsertMedia::SetUp();
        // The four borders are left, top, right and bottom, and they all differ. An insertion that
        // mixed up two of them would therefore land at another place or size than the tests work
        // out.
        page().SetBorder(1000, 2000, 3000, 4000);
    }
    void TearDown() override
    {
        // The bootstrap variable belongs to the process and not to the fixture. Left set, it would
        // point later tests to this test's directory.
        rtl::Bootstrap::set(u"UserInstallation", rtl::OUString());
        InsertMedia::TearDown();
    }
    /** The user's gallery holds one theme with the big picture and the sound. */
    void makeGallery()
    {
        // Called first in the tests, before they ask GalleryExplorer for the gallery, because the
        // theme file and the bootstrap variable have to be in place by then.
        std::string aOut;
        ASSERT_EQ(0,
                  quortest::run({"/usr/bin/python3", "-c",
                                 "import sys\nfrom PIL import Image\n"
                                 "Image.new('RGB', (1200, 400), (0, 128, 255)).save(sys.argv[1])",
                                 path("wide.ppm")},
                                &aOut))
            << "python3-pil could not write the picture (install python3-pil): " << aOut;
        writeSound(path("bell.wav"));
        const std::string aGallery = maDir.file("user/gallery");
        std::filesystem::create_directories(aGallery);
        // The id 40 and the order of the object lines are what the tests pass to SelectObject():
        // (40, 0) is the picture and (40, 1) the sound. Changing either here means changing the
        // calls. The files are named by URL and stay where they were written.
        quortest::writeFile(aGallery + "/mine.thm",
                            "QuorGalleryTheme\nid 40\nname Mine\nobject 16 " +
                                str(urlOf(path("wide.ppm"))) + "\nobject 256 " +
                                str(urlOf(path("bell.wav"))) + "\n");
        rtl::Bootstrap::set(u"UserInstallation", urlOf(maDir.file("user")));
    }
    /** As the gallery's browser hands its pick to the shell: the request with the format. The
        shell's answer is what it puts on the page; the callers look there. */
    void insertPicked(sal_uInt32 nFormat)
    {
        // The item holds the format and not the object. What gets inserted is the gallery's
        // current selection, so SelectObject() has to come first; without it the request is
        // expected to do nothing.
        QfxAllItemSet aArgs(maDoc.GetItemPool());
        aArgs.Put(QfxUInt32Item(SID_INSERT_GALLERY_PIC, nFormat));
        QfxRequest aReq(SID_INSERT_GALLERY_PIC, QFX_CALLMODE_SYNCHRON, aArgs);
        mpShell->ExecuteGalleryCommands(aReq);
        settle();
    }
};

TEST_F(GalleryInsertion, AWidePictureFitsThePageAreaCentredAndALinkedOneKeepsItsFile)
{
    makeGallery();
    Gallery* pGallery = GalleryExplorer::GetGallery();
    ASSERT_NE(nullptr, pGallery);
    // The last argument chooses between linking (true) and copying in (false). It decides whether
    // the inserted picture keeps the file name that is checked below.
    ASSERT_TRUE(pGallery->SelectObject(40, 0, true));
    insertPicked(SGA_FORMAT_GRAPHIC);
    ASSERT_EQ(1u, page().GetObjCount());
    auto* pGraf = dynamic_cast<QdrGrafObj*>(page().GetObj(0));
    ASSERT_NE(nullptr, pGraf);
    EXPECT_EQ(Size(1200, 400), pGraf->GetGraphic().GetSizePixel());
    // The page area is 4000 narrower and 6000 lower than the page; the picture, three times as
    // wide as high, takes the area's width.
    const Size aPage = page().GetSize();
    // The 4000 are the left and right borders, 1000 + 3000, and the 6000 the top and bottom ones,
    // 2000 + 4000. With a page 28000 wide the area is 24000 wide and the picture becomes 24000 x
    // 8000.
    const long nAreaWidth = aPage.Width() - 4000, nAreaHeight = aPage.Height() - 6000;
    const Rectangle aRect = pGraf->GetLogicRect();
    EXPECT_EQ(nAreaWidth, aRect.GetWidth());
    // One unit of tolerance, because the area's width need not be divisible by three.
    EXPECT_NEAR(nAreaWidth / 3, aRect.GetHeight(), 1);
    EXPECT_EQ(1000, aRect.Left());
    // The picture is centred within the area and not on the page: half of the height left over,
    // plus the top border of 2000. Since the bottom border is larger, the two centres differ.
    EXPECT_EQ((nAreaHeight - aRect.GetHeight()) / 2 + 2000, aRect.Top());
    EXPECT_EQ(str(urlOf(path("wide.ppm"))), str(pGraf->GetFileName())) << "linked";

    // Copied in, into one marked empty picture placeholder: one undo step.
    page().RemoveObject(0);
    // Once RemoveObject() has taken the object off the page, nothing there owns it any more, so
    // the test frees it.
    delete pGraf;
    auto* pPlaceholder = new QdrGrafObj(Graphic(), Rectangle(Point(500, 500), Size(4000, 3000)));
    // The flag is what makes this object a placeholder waiting for content. Together with the mark
    // set below it tells the shell to fill this object instead of adding a second one.
    pPlaceholder->SetEmptyPresObj(true);
    page().InsertObject(pPlaceholder);
    view().MarkObj(pPlaceholder, view().GetQdrPageView());
    // Drops the steps of the link insertion, so the Undo further down can reach nothing but the
    // filling of the placeholder.
    maUndoManager.Clear();
    ASSERT_TRUE(pGallery->SelectObject(40, 0, false));
    insertPicked(SGA_FORMAT_GRAPHIC);
    ASSERT_EQ(1u, page().GetObjCount());
    auto* pFilled = dynamic_cast<QdrGrafObj*>(page().GetObj(0));
    ASSERT_NE(nullptr, pFilled);
    // The placeholder is replaced by a new object rather than changed in place. The new one takes
    // over its rectangle as it stands, 4000 x 3000, though the picture's own proportions are 3 to
    // 1.
    EXPECT_NE(pPlaceholder, pFilled);
    EXPECT_FALSE(pFilled->IsEmptyPresObj());
    EXPECT_EQ(Rectangle(Point(500, 500), Size(4000, 3000)), pFilled->GetLogicRect());
    EXPECT_EQ(Size(1200, 400), pFilled->GetGraphic().GetSizePixel());
    EXPECT_TRUE(pFilled->GetFileName().isEmpty()) << "copied in";
    ASSERT_EQ(QfxDispatchError::None, run(u".orv:Undo"));
    ASSERT_EQ(1u, page().GetObjCount());
    // The very same object is back, not a copy. The undo step therefore has to keep the replaced
    // placeholder alive for as long as it can be undone.
    EXPECT_EQ(pPlaceholder, page().GetObj(0));
    EXPECT_TRUE(pPlaceholder->IsEmptyPresObj());
}

TEST_F(GalleryInsertion, ASoundGoesInAsAMediaObjectAndNothingHappensWithoutAPick)
{
    makeGallery();
    Gallery* pGallery = GalleryExplorer::GetGallery();
    ASSERT_NE(nullptr, pGallery);
    // Nothing picked, or no arguments: nothing.
    insertPicked(SGA_FORMAT_GRAPHIC);
    // Here the request has no format item at all, while the call before it had the format but no
    // selected object. The page has to stay empty after both.
    ASSERT_EQ(QfxDispatchError::None, execute(SID_INSERT_GALLERY_PIC));
    EXPECT_EQ(0u, page().GetObjCount());
    ASSERT_TRUE(pGallery->SelectObject(40, 1, false));
    insertPicked(SGA_FORMAT_SOUND);
    ASSERT_NE(nullptr, mediaAt(0));
    EXPECT_EQ(str(urlOf(path("bell.wav"))), str(mediaAt(0)->getURL()));
    // The sound has no picture size, so it gets the same 5000 x 5000 square as one inserted from
    // the media dialog.
    EXPECT_EQ(Size(5000, 5000), mediaAt(0)->GetLogicRect().GetSize());
    EXPECT_FALSE(pGallery->SelectObject(40, 2, false)) << "no third object";
}

// ---- the header and footer dialog ----------------------------------------------------------

class HeaderFooter : public InsertMedia
{
protected:
    // Gives a reference, so the index has to be below the number of slides; there is no check for
    // a page that does not exist.
    QdPage& slide(sal_uInt16 i) { return *maDoc.GetQdPage(i, PK_STANDARD); }
    void threeSlides()
    {
        // The fixture's document starts with one slide and two are added after it, which the
        // ASSERT confirms. Clearing the undo list afterwards lets the tests count steps from zero.
        maDoc.InsertNewSlide(0);
        maDoc.InsertNewSlide(1);
        ASSERT_EQ(3, maDoc.GetQdPageCount(PK_STANDARD));
        maUndoManager.Clear();
    }
    // Fills in the controls but does not close the dialog, so the caller chooses between the two
    // apply buttons. It is static because the dialog scripts that call it are lambdas without a
    // captured this.
    static void fill(Dialog& rDlg, const char16_t* pFooter, bool bNumber, bool bNotOnTitle)
    {
        rDlg.GetControl<CheckBox>(qd::HeaderFooterDialog::CBX_FOOTER)->Check(true);
        typeInto(rDlg, qd::HeaderFooterDialog::ED_FOOTER, pFooter);
        rDlg.GetControl<CheckBox>(qd::HeaderFooterDialog::CBX_PAGENUMBER)->Check(bNumber);
        rDlg.GetControl<CheckBox>(qd::HeaderFooterDialog::CBX_NOT_ON_TITLE)->Check(bNotOnTitle);
    }
    // Writes the footer state of the slides as one line, so a whole document can be compared at
    // once. A leading "-" means the footer is hidden and a trailing "#" that the page number is
    // shown: "-Quarterly Quarterly#" is a first slide that has the text but hides it, and a second
    // one that shows both.
    std::string footers()
    {
        std::string s;
        for (sal_uInt16 i = 0; i < maDoc.GetQdPageCount(PK_STANDARD); ++i)
        {
            const qd::HeaderFooterSettings& r = slide(i).getHeaderFooterSettings();
            s += (i ? " " : "") + std::string(r.footerVisible ? "" : "-") + str(r.footerText) +
                 (r.pageNumberVisible ? "#" : "");
        }
        return s;
    }
};

TEST_F(HeaderFooter, ApplyToAllSetsEverySlideApplyTheShownOneAndUndoTakesEachBack)
{
    threeSlides();
    const std::string aBefore = footers();
    DialogScript::Push(
        [](Dialog& rDlg)
        {
            fill(rDlg, u"Quarterly", true, true);
            clickOn(rDlg, qd::HeaderFooterDialog::BTN_APPLY_ALL);
        });
    ASSERT_EQ(QfxDispatchError::None, execute(SID_HEADER_AND_FOOTER));
    // With "not on title" ticked the first slide still receives the text and just has footer and
    // number switched off. That is why its entry reads "-Quarterly" and not "-".
    EXPECT_EQ("-Quarterly Quarterly# Quarterly#", footers()) << "the first slide left bare";

    DialogScript::Push(
        [](Dialog& rDlg)
        {
            fill(rDlg, u"Only here", false, false);
            clickOn(rDlg, qd::HeaderFooterDialog::BTN_APPLY);
        });
    ASSERT_EQ(QfxDispatchError::None, execute(SID_HEADER_AND_FOOTER));
    // The next check depends on the first slide being the shown one, since that is the slide
    // BTN_APPLY changes.
    ASSERT_EQ(&slide(0), mpShell->GetActualPage());
    EXPECT_EQ("Only here Quarterly# Quarterly#", footers()) << "the shown slide only";

    // Cancel changes nothing and makes no undo step.
    DialogScript::Push([](Dialog& rDlg) { clickOn(rDlg, qd::HeaderFooterDialog::BTN_CANCEL); });
    ASSERT_EQ(QfxDispatchError::None, execute(SID_HEADER_AND_FOOTER));
    // Three dialogs were closed but two steps exist, so Cancel recorded none. Undone one at a
    // time, they first bring back the result of "apply to all" and then the state from before the
    // test's first dialog.
    ASSERT_EQ(2u, maUndoManager.GetUndoActionCount());
    maUndoManager.Undo();
    EXPECT_EQ("-Quarterly Quarterly# Quarterly#", footers());
    maUndoManager.Undo();
    EXPECT_EQ(aBefore, footers());
}

TEST_F(HeaderFooter, TheNotesSettingsGoToEveryNotesPageAndTheHandout)
{
    threeSlides();
    DialogScript::Push(
        [](Dialog& rDlg)
        {
            // The notes page of the dialog has to be chosen first, because the header box and its
            // text are set there and the button applies what that page holds.
            clickOn(rDlg, qd::HeaderFooterDialog::RB_NOTES);
            rDlg.GetControl<CheckBox>(qd::HeaderFooterDialog::CBX_HEADER)->Check(true);
            typeInto(rDlg, qd::HeaderFooterDialog::ED_HEADER, u"Speaker notes");
            clickOn(rDlg, qd::HeaderFooterDialog::BTN_APPLY);
        });
    ASSERT_EQ(QfxDispatchError::None, execute(SID_HEADER_AND_FOOTER));
    for (sal_uInt16 i = 0; i < maDoc.GetQdPageCount(PK_NOTES); ++i)
        EXPECT_EQ("Speaker notes",
                  str(maDoc.GetQdPage(i, PK_NOTES)->getHeaderFooterSettings().headerText));
    EXPECT_EQ("Speaker notes",
              str(maDoc.GetMasterQdPage(0, PK_HANDOUT)->getHeaderFooterSettings().headerText));
    EXPECT_TRUE(slide(0).getHeaderFooterSettings().headerText.isEmpty()) << "slides untouched";

    // Saved as the header declaration every notes page uses.
    const std::string aSaved = qdtest::readSavedWithOdf(
        maDoc,
        "import sys\nfrom odf.opendocument import load\n"
        "from odf.presentation import HeaderDecl, Notes\n"
        "doc = load(sys.argv[1])\n"
        "decls = {d.getAttribute('name'): str(d) for d in doc.getElementsByType(HeaderDecl)}\n"
        "for n in doc.body.getElementsByType(Notes):\n"
        "    print(decls.get(n.getAttribute('useheadername')))\n");
    EXPECT_EQ("Speaker notes\nSpeaker notes\nSpeaker notes\n", aSaved);
}
} // namespace

namespace
{
constexpr sal_uInt16 SID_MASTER_LAYOUTS = 27408;

TEST_F(HeaderFooter, TheMasterLayoutsPlaceholdersAreAsTickedOnTheMasterPageOnly)
{
    // QueryState() gives the state without running the command. Anything but "disabled" counts as
    // enabled, since these commands need not have a value to report.
    const auto enabled = [this](sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        return mpDispatcher->QueryState(nSlot, pState) != QFX_ITEM_DISABLED;
    };
    EXPECT_TRUE(enabled(SID_HEADER_AND_FOOTER));
    EXPECT_FALSE(enabled(SID_MASTER_LAYOUTS)) << "a slide is shown";
    mpShell->ChangeEditMode(qd::EM_MASTERPAGE);
    settle();
    ASSERT_TRUE(enabled(SID_MASTER_LAYOUTS));
    QdPage& rMaster = *maDoc.GetMasterQdPage(0, PK_STANDARD);
    // The dialog is to work on this master; the checks below would say nothing if another page
    // were shown.
    ASSERT_EQ(&rMaster, mpShell->GetCurrentPage());
    // What the master starts with is read and not assumed. The test then asks for the opposite of
    // both, so it covers making or removing a placeholder whatever the document came with.
    const bool bFooter = rMaster.GetPresObj(PRESOBJ_FOOTER) != nullptr;
    const bool bNumber = rMaster.GetPresObj(PRESOBJ_SLIDENUMBER) != nullptr;
    const sal_uInt32 nObjects = rMaster.GetObjCount();
    maUndoManager.Clear();

    // The footer and the number turned over: made where they were missing, removed where not.
    DialogScript::Push(
        [bFooter, bNumber](Dialog& rDlg)
        {
            EXPECT_FALSE(rDlg.GetControl<CheckBox>(qd::MasterLayoutDialog::CBX_HEADER)->IsVisible())
                << "a slide master has no header";
            auto* pFooter = rDlg.GetControl<CheckBox>(qd::MasterLayoutDialog::CBX_FOOTER);
            auto* pNumber = rDlg.GetControl<CheckBox>(qd::MasterLayoutDialog::CBX_PAGENUMBER);
            EXPECT_EQ(bFooter, pFooter->IsChecked());
            EXPECT_EQ(bNumber, pNumber->IsChecked());
            pFooter->Check(!bFooter);
            pNumber->Check(!bNumber);
            clickOn(rDlg, qd::MasterLayoutDialog::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, execute(SID_MASTER_LAYOUTS));
    EXPECT_EQ(!bFooter, rMaster.GetPresObj(PRESOBJ_FOOTER) != nullptr);
    EXPECT_EQ(!bNumber, rMaster.GetPresObj(PRESOBJ_SLIDENUMBER) != nullptr);
    // Each placeholder adds one object if it was missing and takes one away if it was there. Of 5
    // objects with the footer present and the number missing, 5 remain; with both present, 3. The
    // count is unsigned, but adding -1 wraps around and still gives one less.
    EXPECT_EQ(nObjects + (bFooter ? -1 : 1) + (bNumber ? -1 : 1), rMaster.GetObjCount());
    if (QdrObject* pFooter = rMaster.GetPresObj(PRESOBJ_FOOTER))
    {
        // Checked if the test has just made the footer: a new placeholder has to stand at the
        // layout's default place.
        EXPECT_EQ(rMaster.GetDefaultPresObjRect(PRESOBJ_FOOTER), pFooter->GetLogicRect());
    }
    ASSERT_EQ(1u, maUndoManager.GetUndoActionCount()) << "one undo step";
    maUndoManager.Undo();
    EXPECT_EQ(bFooter, rMaster.GetPresObj(PRESOBJ_FOOTER) != nullptr);
    EXPECT_EQ(bNumber, rMaster.GetPresObj(PRESOBJ_SLIDENUMBER) != nullptr);
    EXPECT_EQ(nObjects, rMaster.GetObjCount());

    // Cancel, and OK without a change, make no undo step.
    DialogScript::Push([](Dialog& rDlg) { clickOn(rDlg, qd::MasterLayoutDialog::BTN_CANCEL); });
    ASSERT_EQ(QfxDispatchError::None, execute(SID_MASTER_LAYOUTS));
    DialogScript::Push([](Dialog& rDlg) { clickOn(rDlg, qd::MasterLayoutDialog::BTN_OK); });
    ASSERT_EQ(QfxDispatchError::None, execute(SID_MASTER_LAYOUTS));
    // The Undo above left the list at zero, so a step recorded by Cancel or by an unchanged OK
    // would show up here.
    EXPECT_EQ(0u, maUndoManager.GetUndoActionCount());
    EXPECT_EQ(nObjects, rMaster.GetObjCount());
}

// ---- another document's slides ------------------------------------------------------------

// The document shell's loader, as the module installs it, while the object lives.
struct BookmarkLoader
{
    // The loader is a static of the document class, so installing it through an object on the
    // stack also takes it away when a failed ASSERT leaves the test early.
    BookmarkLoader()
    {
        QdDrawDocument::SetBookmarkDocumentLoader(&qd::DrawDocShell::LoadBookmarkDocument);
    }
    // Sets no loader rather than the one that was there before, so two of these objects must not
    // overlap: the end of the inner one would leave the outer one without a loader.
    ~BookmarkLoader() { QdDrawDocument::SetBookmarkDocumentLoader(nullptr); }
};

// Two slides of the master "Talk", titled "Alpha" with one rectangle and "Beta" with two.
const char* const TWO_SLIDES = R"py(
from odf.draw import Page, Rect, Frame, TextBox
from odf.text import P
from odf.namespaces import PRESENTATIONNS
talk = MasterPage(name="Talk", pagelayoutname=pl)
doc.masterstyles.addElement(talk)
for name, frames in (("Alpha", 1), ("Beta", 2)):
    page = Page(name=name.lower(), masterpagename=talk)
    title = Frame(width="20cm", height="3cm", x="2cm", y="15cm")
    title.setAttrNS(PRESENTATIONNS, "class", "title")
    box = TextBox()
    box.addElement(P(text=name))
    title.addElement(box)
    page.addElement(title)
    for i in range(frames):
        page.addElement(Rect(width="2cm", height="1cm", x="%dcm" % (3 * i + 1), y="1cm"))
    doc.presentation.addElement(page)
)py";

// The insert dialog lists the file as the navigator's tree does: the file, its slides below
// it, each slide's named shapes below the slide.
QvTreeListBox& fileList(Dialog& rDlg)
{
    auto* pTree = rDlg.GetControl<QvTreeListBox>(qd::QdInsertPagesObjsDlg::LB_SLIDES);
    EXPECT_NE(nullptr, pTree) << "the dialog lists the file in no tree";
    return *pTree;
}

/** The texts of the list's entries at the depth (1 the slides, 2 the shapes), "|" after each. */
std::string entriesAt(QvTreeListBox& rTree, int nDepth)
{
    std::string aTexts;
    for (QvLBoxEntry* p = rTree.First(); p; p = rTree.Next(p))
    {
        // The depth is found by counting the parents up to the root. The file's entry has none and
        // is 0, a slide has one and a shape two, so depth 1 gives "Alpha|Beta|" for TWO_SLIDES.
        int nAt = 0;
        for (QvLBoxEntry* q = p->GetParent(); q; q = q->GetParent())
            ++nAt;
        if (nAt == nDepth)
            aTexts += str(rTree.GetEntryText(p)) + "|";
    }
    return aTexts;
}

/** Selects the entry of that text, as a click with Ctrl held adds it. */
void choose(QvTreeListBox& rTree, const char16_t* pText)
{
    // The first entry with that text is taken, whatever its depth, so the texts a test chooses by
    // should be unique in the tree. Earlier selections are left as they are.
    for (QvLBoxEntry* p = rTree.First(); p; p = rTree.Next(p))
        if (rTree.GetEntryText(p) == pText)
        {
            rTree.Select(p);
            return;
        }
    // A failure that does not stop the test: this runs inside a scripted dialog, and the script
    // still has to go on to the button that closes it.
    ADD_FAILURE() << "no entry " << str(rtl::OUString(pText));
}

TEST_F(InsertMedia, ADocumentsSlidesFollowTheCurrentSlideAndOneUndoTakesThemBack)
{
    const std::string aFile = path("talk.odp");
    ASSERT_EQ("", qdtest::writeWithOdf(aFile, TWO_SLIDES));
    BookmarkLoader aLoader;
    const sal_uInt16 nSlides = maDoc.GetQdPageCount(PK_STANDARD);
    // The argument item has a number of its own, unlike those of the media commands: 27015 is the
    // command and 27231 the item with the file's URL.
    const QfxStringItem aName(27231, urlOf(aFile));

    DialogScript::Push([](Dialog& rDlg) { clickOn(rDlg, qd::QdInsertPagesObjsDlg::BTN_CANCEL); });
    // The file is opened to fill the dialog even though the user then cancels, so the checks cover
    // both that nothing was inserted and that the opened document was let go.
    ASSERT_EQ(QfxDispatchError::None, execute(27015, &aName));
    EXPECT_EQ(nSlides, maDoc.GetQdPageCount(PK_STANDARD)) << "cancelled";
    EXPECT_TRUE(maDoc.GetBookmarkFileName().isEmpty()) << "the document is closed again";

    // OK without choosing anything in the list inserts the whole file.
    DialogScript::Push([](Dialog& rDlg) { clickOn(rDlg, qd::QdInsertPagesObjsDlg::BTN_OK); });
    ASSERT_EQ(QfxDispatchError::None, execute(27015, &aName));
    ASSERT_EQ(nSlides + 2, maDoc.GetQdPageCount(PK_STANDARD));
    // In the document's order, each with its title.
    EXPECT_EQ(2u, maDoc.GetQdPage(1, PK_STANDARD)->GetObjCount());
    // The file stores the page names in lower case, "alpha" and "beta", while the titles are
    // capitalised. Getting "Alpha" here shows that GetName() goes by the title; GetRealName()
    // gives the stored name in a later test.
    EXPECT_EQ("Alpha", str(maDoc.GetQdPage(1, PK_STANDARD)->GetName()));
    EXPECT_EQ(3u, maDoc.GetQdPage(2, PK_STANDARD)->GetObjCount());
    EXPECT_EQ("Beta", str(maDoc.GetQdPage(2, PK_STANDARD)->GetName()));
    EXPECT_EQ(maDoc.GetQdPageCount(PK_STANDARD), maDoc.GetQdPageCount(PK_NOTES))
        << "each with its notes page";
    EXPECT_TRUE(maDoc.GetBookmarkFileName().isEmpty());
    // The cancelled run before it has left no step either, or there would be two.
    ASSERT_EQ(1u, maUndoManager.GetUndoActionCount());
    maUndoManager.Undo();
    EXPECT_EQ(nSlides, maDoc.GetQdPageCount(PK_STANDARD));

    // A file that holds no document: the read error, nothing inserted.
    const std::string aJunk = path("junk.odp");
    // No insert dialog is scripted for this file, just the answer to the message box: the error
    // has to come up before there is anything to choose from.
    quortest::writeFile(aJunk, "no package");
    ModalScript::PushAnswer(RET_OK);
    const QfxStringItem aJunkName(27231, urlOf(aJunk));
    ASSERT_EQ(QfxDispatchError::None, execute(27015, &aJunkName));
    EXPECT_EQ(nSlides, maDoc.GetQdPageCount(PK_STANDARD));
    ASSERT_EQ(1u, ModalScript::GetShown().size()) << "said once";
    EXPECT_EQ(str(QdResId(20290).toString()), str(ModalScript::GetShown()[0].aMessage));
}

TEST_F(InsertMedia, TheChosenSlideComesLinkedAndUnusedMastersGoWhenAsked)
{
    const std::string aFile = path("talk.odp");
    ASSERT_EQ("", qdtest::writeWithOdf(aFile, TWO_SLIDES));
    BookmarkLoader aLoader;
    const QfxStringItem aName(27231, urlOf(aFile));
    const sal_uInt16 nSlides = maDoc.GetQdPageCount(PK_STANDARD);
    // Both slides, then taken out again: the master they brought is left unused.
    DialogScript::Push([](Dialog& rDlg) { clickOn(rDlg, qd::QdInsertPagesObjsDlg::BTN_OK); });
    ASSERT_EQ(QfxDispatchError::None, execute(27015, &aName));
    ASSERT_EQ(nSlides + 2, maDoc.GetQdPageCount(PK_STANDARD));
    // Deletes from the back, so the indices still to be visited do not shift. With one slide at
    // the start the pages 0 to 2 stay, and of the seven pages now there 6, 5, 4 and 3 go. The
    // ASSERT below confirms that the original slides are left.
    for (sal_uInt16 nPage = maDoc.GetPageCount() - 1; nPage > 2 * nSlides; --nPage)
        maDoc.DeletePage(nPage);
    ASSERT_EQ(nSlides, maDoc.GetQdPageCount(PK_STANDARD));
    // This count includes the master that the deleted slides brought along. Undo at the end has to
    // come back to it, with the unused master in place again.
    const sal_uInt16 nMasters = maDoc.GetMasterQdPageCount(PK_STANDARD);
    const auto unusedMasters = [this]
    {
        sal_uInt16 nUnused = 0;
        for (sal_uInt16 i = 0; i < maDoc.GetMasterQdPageCount(PK_STANDARD); ++i)
            nUnused += maDoc.CountMasterPageUse(*maDoc.GetMasterQdPage(i, PK_STANDARD)) == 0;
        return nUnused;
    };
    // Without at least one unused master the later check for zero would prove nothing.
    ASSERT_LT(0, unusedMasters());
    maUndoManager.Clear();

    // The second slide chosen in the list, linked, and the unused backgrounds deleted.
    DialogScript::Push(
        [](Dialog& rDlg)
        {
            QvTreeListBox& rList = fileList(rDlg);
            EXPECT_EQ("Alpha|Beta|", entriesAt(rList, 1));
            choose(rList, u"Beta");
            clickOn(rDlg, qd::QdInsertPagesObjsDlg::CBX_LINK);
            clickOn(rDlg, qd::QdInsertPagesObjsDlg::CBX_CHECK_MASTERS);
            clickOn(rDlg, qd::QdInsertPagesObjsDlg::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, execute(27015, &aName));
    ASSERT_EQ(nSlides + 1, maDoc.GetQdPageCount(PK_STANDARD));
    // The new slide stands after the original ones, so its index is their number.
    const QdPage& rNew = *maDoc.GetQdPage(nSlides, PK_STANDARD);
    EXPECT_EQ(3u, rNew.GetObjCount()) << "its title and two rectangles";
    // A linked slide remembers the file and the name it came from; these two together are what
    // makes the link.
    EXPECT_EQ(str(urlOf(aFile)), str(rNew.GetFileName()));
    EXPECT_EQ("Beta", str(rNew.GetBookmarkName()));
    EXPECT_EQ(0, unusedMasters());
    // The script leaves out the first page, the document's own slide, and prints the names of the
    // rest. The name written is the one stored in the source file, "beta", and not the title
    // "Beta".
    EXPECT_EQ("beta\n", qdtest::readSavedWithOdf(maDoc, R"(
import sys
from odf.opendocument import load
from odf.draw import Page
doc = load(sys.argv[1])
print(' '.join(p.getAttribute('name') for p in doc.getElementsByType(Page)[1:]))
)"));

    ASSERT_EQ(1u, maUndoManager.GetUndoActionCount()) << "slide and masters in one step";
    maUndoManager.Undo();
    EXPECT_EQ(nSlides, maDoc.GetQdPageCount(PK_STANDARD));
    // The insertion removed masters as well as adding a slide, so the undo step has to bring those
    // masters back too.
    EXPECT_EQ(nMasters, maDoc.GetMasterQdPageCount(PK_STANDARD));
}

TEST_F(InsertMedia, AChosenSlideWhoseNameIsTakenIsInsertedUnderTheNameTheUserGives)
{
    const std::string aFile = path("talk.odp");
    ASSERT_EQ("", qdtest::writeWithOdf(aFile, TWO_SLIDES));
    BookmarkLoader aLoader;
    const QfxStringItem aName(27231, urlOf(aFile));
    // The indices 1 and 2 used below hold just for a document that starts with a single slide.
    ASSERT_EQ(1, maDoc.GetQdPageCount(PK_STANDARD));
    // The document shell is what knows which page names are taken.
    const qd::DrawDocShell aDocShell(&maDoc, 0, false, DOCUMENT_TYPE_IMPRESS);
    const auto chooseAlpha = []
    {
        // Scripted dialogs are answered in the order they were pushed. The insert dialog is
        // therefore pushed here first, and a test that expects the name dialog pushes that one
        // afterwards.
        DialogScript::Push(
            [](Dialog& rDlg)
            {
                choose(fileList(rDlg), u"Alpha");
                clickOn(rDlg, qd::QdInsertPagesObjsDlg::BTN_OK);
            });
    };

    // Free here: no question, and the slide keeps its own stored name.
    chooseAlpha();
    ASSERT_EQ(QfxDispatchError::None, execute(27015, &aName));
    ASSERT_EQ(2, maDoc.GetQdPageCount(PK_STANDARD));
    // The slide's title is "Alpha" and its stored name "alpha". With no name conflict the stored
    // one is kept.
    EXPECT_EQ("alpha", str(maDoc.GetQdPage(1, PK_STANDARD)->GetRealName()));

    // "Alpha" is taken now: the name dialog proposes it and the slide takes the new name.
    chooseAlpha();
    std::string aProposed;
    DialogScript::Push(
        [&aProposed](Dialog& rDlg)
        {
            // The proposal is copied out and compared after the command has returned, because the
            // edit field goes away with the dialog.
            Edit* pEdit = rDlg.GetControl<Edit>(QvxNameDialog::ED_NAME);
            aProposed = str(pEdit->GetText());
            pEdit->SetText(u"Alpha again");
            rDlg.EndDialog(RET_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, execute(27015, &aName));
    EXPECT_EQ("Alpha", aProposed);
    ASSERT_EQ(3, maDoc.GetQdPageCount(PK_STANDARD));
    // After the current slide, before the first one inserted.
    EXPECT_EQ("Alpha again", str(maDoc.GetQdPage(1, PK_STANDARD)->GetRealName()));
    EXPECT_EQ("alpha", str(maDoc.GetQdPage(2, PK_STANDARD)->GetRealName()));

    // A cancel of the name dialog inserts no slide.
    chooseAlpha();
    // Cancelling the name dialog gives up the insertion as a whole: the slide does not come in
    // under its old name or a made-up one.
    DialogScript::Push([](Dialog& rDlg) { rDlg.EndDialog(RET_CANCEL); });
    ASSERT_EQ(QfxDispatchError::None, execute(27015, &aName));
    EXPECT_EQ(3, maDoc.GetQdPageCount(PK_STANDARD));
    EXPECT_TRUE(maDoc.GetBookmarkFileName().isEmpty()) << "the document is closed again";
}

// Two slides of the master "Talk": "alpha" with the rectangle "Box", "beta" with the ellipse
// "Disc" and an unnamed rectangle.
const char* const NAMED_SHAPES = R"py(
from odf.draw import Page, Rect, Ellipse
talk = MasterPage(name="Talk", pagelayoutname=pl)
doc.masterstyles.addElement(talk)
alpha = Page(name="alpha", masterpagename=talk)
alpha.addElement(Rect(name="Box", width="2cm", height="1cm", x="1cm", y="1cm"))
doc.presentation.addElement(alpha)
beta = Page(name="beta", masterpagename=talk)
beta.addElement(Ellipse(name="Disc", width="3cm", height="3cm", x="5cm", y="5cm"))
beta.addElement(Rect(width="1cm", height="1cm", x="1cm", y="1cm"))
doc.presentation.addElement(beta)
)py";

TEST_F(InsertMedia, ChosenObjectsOfADocumentComeOntoTheSlideUnderNamesNotYetTaken)
{
    ASSERT_EQ("", qdtest::writeWithOdf(path("shapes.odp"), NAMED_SHAPES));
    const QfxStringItem aName(27231, urlOf(path("shapes.odp")));
    BookmarkLoader aLoader;
    QdPage& rSlide = *maDoc.GetQdPage(0, PK_STANDARD);
    const sal_uInt16 nSlides = maDoc.GetQdPageCount(PK_STANDARD);
    const sal_uInt32 nObjects = rSlide.GetObjCount();
    const auto chooseDisc = []
    {
        DialogScript::Push(
            [](Dialog& rDlg)
            {
                QvTreeListBox& rList = fileList(rDlg);
                // NAMED_SHAPES has three shapes, but the rectangle without a name is not listed,
                // since the list offers shapes by name.
                EXPECT_EQ("Box|Disc|", entriesAt(rList, 2)) << "the named objects only";
                choose(rList, u"Disc");
                clickOn(rDlg, qd::QdInsertPagesObjsDlg::BTN_OK);
            });
    };

    // The object alone, no slide with it, centred on the slide.
    chooseDisc();
    ASSERT_EQ(QfxDispatchError::None, execute(27015, &aName));
    EXPECT_EQ(nSlides, maDoc.GetQdPageCount(PK_STANDARD));
    ASSERT_EQ(nObjects + 1, rSlide.GetObjCount());
    // New objects go to the end of the page's list, so the old count is the index of the new one.
    const QdrObject* pDisc = rSlide.GetObj(nObjects);
    EXPECT_EQ(str(pDisc->GetName()), "Disc");
    EXPECT_EQ(pDisc->GetObjIdentifier(), OBJ_CIRC);
    EXPECT_EQ(pDisc->GetSnapRect().GetSize(), Size(3000, 3000)) << "3 cm";
    const Point aCentre = Rectangle(Point(), rSlide.GetSize()).Center();
    // One unit of tolerance, since halving an odd difference between page and object size has to
    // round.
    EXPECT_LE(std::abs(pDisc->GetSnapRect().Center().X() - aCentre.X()), 1);
    EXPECT_LE(std::abs(pDisc->GetSnapRect().Center().Y() - aCentre.Y()), 1);
    EXPECT_TRUE(maDoc.GetBookmarkFileName().isEmpty()) << "the document is closed again";

    // Again: the name is taken now, so the name dialog asks for another one.
    chooseDisc();
    std::string aProposed;
    DialogScript::Push(
        [&aProposed](Dialog& rDlg)
        {
            Edit* pEdit = rDlg.GetControl<Edit>(QvxNameDialog::ED_NAME);
            aProposed = str(pEdit->GetText());
            pEdit->SetText(u"Disc 2");
            rDlg.EndDialog(RET_OK);
        });
    // Two dialogs have to appear in this one command, the insert dialog and then the name dialog;
    // one left unanswered would make TearDown() fail.
    ASSERT_EQ(QfxDispatchError::None, execute(27015, &aName));
    EXPECT_EQ(aProposed, "Disc");
    ASSERT_EQ(nObjects + 2, rSlide.GetObjCount());
    EXPECT_EQ(str(rSlide.GetObj(nObjects + 1)->GetName()), "Disc 2");

    // A name still taken is asked for again; a cancel inserts nothing.
    chooseDisc();
    DialogScript::Push(
        [](Dialog& rDlg)
        {
            // "Disc 2" was given to the object of the step before, so this answer cannot be
            // accepted and the name dialog has to come a second time. The Cancel pushed next
            // answers it.
            rDlg.GetControl<Edit>(QvxNameDialog::ED_NAME)->SetText(u"Disc 2");
            rDlg.EndDialog(RET_OK);
        });
    DialogScript::Push([](Dialog& rDlg) { rDlg.EndDialog(RET_CANCEL); });
    ASSERT_EQ(QfxDispatchError::None, execute(27015, &aName));
    EXPECT_EQ(nObjects + 2, rSlide.GetObjCount());
    EXPECT_EQ(nSlides, maDoc.GetQdPageCount(PK_STANDARD));
}

// Built on the outline fixture and not on InsertMedia, so it repeats the handling of the dialog
// script and keeps a directory of its own.
class OutlineInsertFile : public qdtest::OutlineShellFixture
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
    /** The file import as the outline's drops run it: the menu never offers it here. */
    void importFile(const rtl::OUString& rURL)
    {
        const QfxPoolItem* pState = nullptr;
        // The state is checked first because the dispatcher would not run a disabled slot. The
        // request therefore goes to the shell directly, which is also why callers get no dispatch
        // error.
        EXPECT_EQ(QFX_ITEM_DISABLED, mpDispatcher->QueryState(27015, pState));
        QfxAllItemSet aArgs(doc().GetItemPool());
        aArgs.Put(QfxStringItem(27231, rURL));
        QfxRequest aReq(27015, QFX_CALLMODE_SYNCHRON, aArgs);
        mpShell->ExecuteSlot(aReq);
        settle();
    }
    quortest::TempDir maDir{"qd-outline-insert"};
};

TEST_F(OutlineInsertFile, ADocumentsSlidesFollowTheCurrentSlideAndTheOutlineShowsThem)
{
    const std::string aFile = maDir.file("talk.odp");
    ASSERT_EQ("", qdtest::writeWithOdf(aFile, TWO_SLIDES));
    BookmarkLoader aLoader;
    // The outline's own slide has a title typed into it, which goes into its slide first.
    type("Own");
    rtl::OUString aURL;
    osl::FileBase::getFileURLFromSystemPath(rtl::OUString::fromUtf8(aFile), aURL);
    DialogScript::Push([](Dialog& rDlg) { clickOn(rDlg, qd::QdInsertPagesObjsDlg::BTN_OK); });
    importFile(aURL);
    // The outline's own slide and the two from the file.
    ASSERT_EQ(3, doc().GetQdPageCount(PK_STANDARD));
    EXPECT_EQ("Own", str(doc().GetQdPage(0, PK_STANDARD)->GetName()));
    EXPECT_EQ("Alpha", str(doc().GetQdPage(1, PK_STANDARD)->GetName()));
    EXPECT_EQ("Beta", str(doc().GetQdPage(2, PK_STANDARD)->GetName()));
    std::string aTitles;
    const ::Outliner& rOutliner = view().GetOutliner();
    // Walks the outline's paragraphs and keeps the titles, so the shapes and texts of the slides
    // do not matter. This checks the outline's view of the document, while the lines above checked
    // the slides themselves.
    for (sal_Int32 i = 0; i < sal_Int32(rOutliner.GetParagraphCount()); ++i)
        if (qd::OutlineView::IsTitle(rOutliner, rOutliner.GetParagraph(i)))
            aTitles += str(rOutliner.GetText(sal_uInt16(i))) + "|";
    EXPECT_EQ("Own|Alpha|Beta|", aTitles);
}

TEST_F(OutlineInsertFile, ATextFilesLinesFollowTheTitleAsOutlineParagraphs)
{
    const std::string aFile = maDir.file("words.txt");
    quortest::writeFile(aFile, "first\nsecond\n");
    type("Own");
    rtl::OUString aURL;
    osl::FileBase::getFileURLFromSystemPath(rtl::OUString::fromUtf8(aFile), aURL);
    importFile(aURL);
    std::string aParagraphs;
    const ::Outliner& rOutliner = view().GetOutliner();
    // Each paragraph is written as text, colon, depth and a "t" for a title. "Own:-1t|first:0|" is
    // a title at depth -1, followed by a text at the first outline level. The file ends with a
    // newline, which must not make a third text paragraph.
    for (sal_uInt16 i = 0; i < rOutliner.GetParagraphCount(); ++i)
        aParagraphs +=
            str(rOutliner.GetText(i)) + ":" + std::to_string(rOutliner.GetDepth(i)) +
            (qd::OutlineView::IsTitle(rOutliner, rOutliner.GetParagraph(i)) ? "t|" : "|");
    EXPECT_EQ("Own:-1t|first:0|second:0|", aParagraphs) << "no empty last paragraph";

    // The imported paragraphs live in the outliner. They have to be written into the slides before
    // the document is saved, or the package would not contain them.
    view().WriteBackToSlides();
    ASSERT_EQ(1, doc().GetQdPageCount(PK_STANDARD));
    // The script takes the frames directly below the slide, which leaves out those of its notes
    // page. The title makes the first line and the body the second, with "|" between its
    // paragraphs.
    EXPECT_EQ("Own\nfirst|second\n", qdtest::readSavedWithOdf(doc(), R"(
import sys
from odf.opendocument import load
from odf.draw import Frame, Page
from odf.text import P
from odf import teletype
doc = load(sys.argv[1])
slide = doc.presentation.getElementsByType(Page)[0]
for f in [f for f in slide.getElementsByType(Frame) if f.parentNode is slide]:
    print('|'.join(teletype.extractText(p) for p in f.getElementsByType(P)))
)"));
}

// The text's paragraphs are one undo step of their own, named as the insertion of a text; one
// Undo takes them all back.
TEST_F(OutlineInsertFile, ATextFilesParagraphsAreOneUndoStepOfTheirOwn)
{
    const std::string aFile = maDir.file("words.txt");
    quortest::writeFile(aFile, "first\nsecond\nthird\n");
    type("Own");
    const auto paragraphs = [this]
    {
        std::string aText;
        const ::Outliner& rOutliner = view().GetOutliner();
        for (sal_uInt16 i = 0; i < rOutliner.GetParagraphCount(); ++i)
            aText += str(rOutliner.GetText(i)) + "|";
        return aText;
    };
    rtl::OUString aURL;
    osl::FileBase::getFileURLFromSystemPath(rtl::OUString::fromUtf8(aFile), aURL);
    // Typing the title may already have recorded steps, so the import is measured against the
    // count at this point and not against zero.
    const size_t nBefore = undo().GetUndoActionCount();
    importFile(aURL);
    ASSERT_EQ("Own|first|second|third|", paragraphs());
    ASSERT_EQ(nBefore + 1, undo().GetUndoActionCount());
    // Index 0 is the newest step, the one the import has just added.
    EXPECT_EQ(str(QdResId(20352).toString()), str(undo().GetUndoActionComment(0)));

    mpDispatcher->Execute(5701, QFX_CALLMODE_SYNCHRON); // Undo
    settle();
    EXPECT_EQ("Own|", paragraphs());
    // Writing back after the Undo must not leave an extra slide behind.
    view().WriteBackToSlides();
    ASSERT_EQ(1, doc().GetQdPageCount(PK_STANDARD));
}

// ---- dropped files ----------------------------------------------------------------------

// A text file inserted while a title is edited comes into the title as lines of its one
// paragraph; into another edited text its lines stay paragraphs.
TEST_F(InsertMedia, ATextFileInsertedIntoAnEditedTitleBecomesLinesOfItsParagraph)
{
    const std::string aWords = path("words.txt");
    quortest::writeFile(aWords, "first\nsecond\nthird");
    const QfxStringItem aName(27231, urlOf(aWords));
    // This layout gives the page the title and the text placeholder that the two cases below look
    // up.
    page().SetAutoLayout(AUTOLAYOUT_TITLE, true, true);
    const struct
    {
        PresObjKind eKind;
        const char* pExpected;
    } aCases[] = {
        {PRESOBJ_TITLE, "Plan first\nsecond\nthird"},
        {PRESOBJ_TEXT, "Plan first|second|third"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(int(c.eKind));
        QdrObject* pObj = page().GetPresObj(c.eKind);
        ASSERT_NE(nullptr, pObj);
        // The object from the previous case has to be unmarked first, so that the text command
        // starts editing the one that is meant.
        view().UnmarkAllObj();
        view().MarkObj(pObj, view().GetQdrPageView());
        ASSERT_EQ(QfxDispatchError::None, run(u".orv:Text"));
        ASSERT_TRUE(view().IsTextEdit());
        type("Plan ");
        DialogScript::Push([](Dialog& rDlg) { clickOn(rDlg, qd::QdInsertPagesObjsDlg::BTN_OK); });
        ASSERT_EQ(QfxDispatchError::None, execute(27015, &aName));
        ASSERT_TRUE(view().IsTextEdit()) << "the edit goes on";
        // The import must neither end the edit nor move it to another object; the typed "Plan "
        // and the file's first line then stand in one paragraph.
        ASSERT_EQ(pObj, view().GetTextEditObject());
        // Ends the edit, so that the text is back in the object before it is read.
        key(KEY_ESCAPE);
        // textOf() separates paragraphs with "|", while line breaks inside a paragraph stay "\n".
        // The same three lines of the file thus read "first\nsecond\nthird" in the title and
        // "first|second|third" in the text object.
        EXPECT_EQ(c.pExpected, qdtest::textOf(pObj));
    }
}

TEST_F(InsertMedia, DroppedTextIsImportedAPresentationBecomesAnObjectAndFlashInsertsNothing)
{
    const std::string aWords = path("words.txt");
    quortest::writeFile(aWords, "first\nsecond");
    const std::string aTalk = path("talk.odp");
    ASSERT_EQ("", qdtest::writeWithOdf(aTalk, TWO_SLIDES));
    const std::string aFlash = path("movie.swf");
    quortest::writeFile(aFlash, "FWS");
    QfxFilter::RegisterFilter(std::make_unique<QfxFilter>(
        rtl::OUString(u"Plain words"), u"*.txt", QFX_FILTER_IMPORT, u"type", u"service",
        rtl::OUString(), rtl::OUString(u"text/plain")));
    struct FilterReset
    {
        // The filter list outlives the test. Resetting it in a destructor clears the added filter
        // even when an ASSERT returns early.
        ~FilterReset() { QfxFilter::ImplResetForTest(); }
    } aFilterReset;
    // Declared before the handler that writes into it, so it is still there when the handler is
    // unregistered at the end of the test.
    std::vector<ErrCode> aReported;
    ErrorHandler::Registration aHandler([&aReported](ErrCode nCode, const rtl::OUString&,
                                                     sal_uInt16) { aReported.push_back(nCode); });

    // The three files dropped through the clipboard's file list, as the paste menu takes it.
    rtl::Reference<quortest::OfferedTransfer> xOffer = new quortest::OfferedTransfer;
    // The file list is a single string with one path to a line.
    xOffer->String(QOT_FORMAT_FILE_LIST,
                   rtl::OUString::fromUtf8(aWords + "\n" + aTalk + "\n" + aFlash));
    xOffer->CopyToClipboard(&win());
    const QfxUInt32Item aFormat(10922, QOT_FORMAT_FILE_LIST);
    ASSERT_EQ(QfxDispatchError::None, execute(10922, &aFormat));
    // The command has just taken down the names at this point and imported nothing. That is why
    // the dialog's answer can be pushed after it.
    ASSERT_EQ(3u, view().GetDroppedFileNames().size());
    // The text file's import asks what to insert.
    DialogScript::Push([](Dialog& rDlg) { clickOn(rDlg, qd::QdInsertPagesObjsDlg::BTN_OK); });
    // Lets the delayed import run, which brings up the dialog for the text file.
    Application::AdvanceTime(50);
    guikit::SystemClipboard::get()->setContents({}, {});

    EXPECT_TRUE(aReported.empty());
    ASSERT_EQ(2u, page().GetObjCount()) << "the text and the presentation; no plug-in";
    auto* pText = dynamic_cast<QdrTextObj*>(obj(0));
    ASSERT_NE(nullptr, pText);
    EXPECT_EQ("first|second", qdtest::textOf(pText));
    auto* pObject = dynamic_cast<QdrOle2Obj*>(obj(1));
    ASSERT_NE(nullptr, pObject);
    // Without a size of its own the object gets 1410 x 1000 hundredths of a millimetre, which the
    // saved frame below shows as 1.410cm and 1.000cm.
    EXPECT_EQ(Size(1410, 1000), pObject->GetLogicRect().GetSize()) << "no size of its own";
    // The slide's frames as python3-odf reads them; the object's package is in the file.
    EXPECT_EQ("text first|second\nobject 1.410cm 1.000cm True\n",
              qdtest::readSavedWithOdf(maDoc, R"(
import sys, zipfile
from odf.opendocument import load
from odf.draw import Frame, Object, Page, TextBox
from odf.text import P
from odf import teletype
doc = load(sys.argv[1])
names = zipfile.ZipFile(sys.argv[1]).namelist()
slide = doc.presentation.getElementsByType(Page)[0]
for f in [f for f in slide.getElementsByType(Frame) if f.parentNode is slide]:
    for t in f.getElementsByType(TextBox):
        print('text', '|'.join(teletype.extractText(p) for p in t.getElementsByType(P)))
    for o in f.getElementsByType(Object):
        href = o.getAttribute('href').lstrip('./')
        print('object', f.getAttribute('width'), f.getAttribute('height'),
              href + '/content.xml' in names)
)"));
}

// The names the document's object storage holds, objects and their pictures.
std::string storedObjects(const QdDrawDocument& rDoc)
{
    std::string aNames;
    const auto xObjects = rDoc.getStorage();
    // Every name is followed by a space, so an empty result means an empty storage, which is how
    // the tests use it.
    for (const rtl::OUString& rName : xObjects->getElementNames())
        aNames += rName.toUtf8().getStr() + std::string(" ");
    return aNames;
}

// A dropped file is read only when it is a regular file within the bound: a FIFO without a
// writer would hold the office for ever, a device would fill the memory.
TEST_F(InsertMedia, OnlyARegularFileWithinTheBoundBecomesAnObject)
{
    const std::string aTalk = path("talk.odp");
    ASSERT_EQ("", qdtest::writeWithOdf(aTalk, TWO_SLIDES));
    const std::string aFifo = path("pipe");
    // Nobody opens this pipe for writing, so an ordinary open for reading would block.
    ASSERT_EQ(0, ::mkfifo(aFifo.c_str(), 0600));
    const auto store = [this](const std::string& rPath, sal_uInt64 nBound)
    { return qd::odf::StoreObjectFile(maDoc, rtl::OUString::fromUtf8(rPath), nBound); };

    // Hang guard only: a reader stuck on the FIFO is let go by a writer that closes at once.
    auto aFifoRead = std::async(std::launch::async, store, aFifo, qd::odf::OBJECT_FILE_CEILING);
    // The read runs in a thread of its own so that a hang can be noticed. The thread has to be
    // freed before the test fails, because the destructor of a future from std::async waits for
    // its task and would hang in turn.
    if (aFifoRead.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
    {
        ::close(::open(aFifo.c_str(), O_WRONLY | O_NONBLOCK));
        aFifoRead.wait();
        FAIL() << "reading a FIFO waited for a writer";
    }
    EXPECT_TRUE(aFifoRead.get().isEmpty()) << "a FIFO";
    EXPECT_TRUE(store("/dev/zero", qd::odf::OBJECT_FILE_CEILING).isEmpty()) << "a device";
    EXPECT_TRUE(store(path("missing.odp"), qd::odf::OBJECT_FILE_CEILING).isEmpty());
    const auto nSize = sal_uInt64(std::filesystem::file_size(aTalk));
    // The bound is inclusive: a file of 5000 bytes is refused with 4999 and accepted with 5000,
    // which the last check tests.
    EXPECT_TRUE(store(aTalk, nSize - 1).isEmpty()) << "a byte over the bound";
    // Stands before the one call that succeeds, so it shows that the refused files left nothing
    // behind in the storage.
    EXPECT_EQ("", storedObjects(maDoc));
    EXPECT_FALSE(store(aTalk, nSize).isEmpty()) << "as large as the bound";
}

// A dropped object the view cannot take (it shows no page) is reported, and its data leaves
// the document's storage, where it would be saved unseen.
TEST_F(InsertMedia, ADroppedObjectTheViewCannotTakeLeavesNothingBehind)
{
    const std::string aTalk = path("talk.odp");
    ASSERT_EQ("", qdtest::writeWithOdf(aTalk, TWO_SLIDES));
    std::vector<ErrCode> aReported;
    ErrorHandler::Registration aHandler([&aReported](ErrCode nCode, const rtl::OUString&,
                                                     sal_uInt16) { aReported.push_back(nCode); });
    rtl::Reference<quortest::OfferedTransfer> xOffer = new quortest::OfferedTransfer;
    xOffer->String(QOT_FORMAT_FILE_LIST, rtl::OUString::fromUtf8(aTalk));
    xOffer->CopyToClipboard(&win());
    const QfxUInt32Item aFormat(10922, QOT_FORMAT_FILE_LIST);
    ASSERT_EQ(QfxDispatchError::None, execute(10922, &aFormat));
    QdrPage* pShown = view().GetQdrPageView()->GetPage();
    // The page is hidden between the command, which has noted the file, and the timer, which
    // imports it. That is the moment at which the view can no longer take the object.
    view().HideQdrPage();
    Application::AdvanceTime(50);
    guikit::SystemClipboard::get()->setContents({}, {});
    // Shown again before the checks, so that the fixture finds the view as it was.
    view().ShowQdrPage(pShown);

    // Comparing the whole list shows that the error was reported exactly once and nothing else
    // with it.
    EXPECT_EQ(std::vector<ErrCode>{ERRCODE_IO_GENERAL}, aReported);
    EXPECT_EQ(0u, page().GetObjCount());
    EXPECT_EQ("", storedObjects(maDoc));
}

TEST_F(InsertMedia, AFileDroppedToLinkBecomesTheMarkedObjectsLinkButton)
{
    const std::string aReport = path("report.pdf");
    quortest::writeFile(aReport, "%PDF-1.4");
    QdrObject* pRect = drawRect(Point(60, 60), Point(160, 120));
    ASSERT_NE(nullptr, pRect);
    rtl::Reference<quortest::OfferedTransfer> xOffer = new quortest::OfferedTransfer;
    xOffer->String(QOT_FORMAT_FILE, rtl::OUString::fromUtf8(aReport));
    xOffer->CopyToClipboard(&win());
    sal_Int8 nAction = DND_ACTION_LINK;
    // The drop point (100, 90) lies inside the rectangle drawn from (60, 60) to (160, 120), so the
    // file is dropped on that object.
    EXPECT_TRUE(view().InsertData(TransferableDataHelper::CreateFromSystemClipboard(&win()),
                                  logic(Point(100, 90)), nAction, true, QOT_FORMAT_FILE));
    guikit::SystemClipboard::get()->setContents({}, {});
    // Gives a delayed import the chance to run, so that the count below would show an object made
    // from the file after all.
    Application::AdvanceTime(50);
    EXPECT_EQ(1u, page().GetObjCount()) << "no object made of the file";
    const QdAnimationInfo* pInfo = qd::GetAnimationInfoIfAny(pRect);
    ASSERT_NE(nullptr, pInfo);
    EXPECT_EQ(sal_Int32(com::tav::quor::presentation::ClickAction_DOCUMENT), pInfo->meClickAction);
    EXPECT_EQ(str(urlOf(aReport)), str(pInfo->maBookmark));
}

// ---- the media object bar ------------------------------------------------------------------

// The loop and mute parameters of the saved package's plug-ins, one line each.
const char* const PLUGIN_PARAMS = R"(
import sys
from odf.opendocument import load
from odf.draw import Plugin, Param
doc = load(sys.argv[1])
for p in doc.getElementsByType(Plugin):
    params = {q.getAttribute('name'): q.getAttribute('value') for q in p.getElementsByType(Param)}
    print('loop', params.get('Loop'), 'mute', params.get('Mute'))
)";

// Puts two media objects on the page and stacks the media object bar above the view shell, the way
// it is while a media object is marked. Both objects come from the same file, so the tests tell
// them apart by index and mark alone.
class MediaBar : public InsertMedia
{
protected:
    void SetUp() override
    {
        InsertMedia::SetUp();
        writeMovie(path("clip.avi"));
        insertURL(urlOf(path("clip.avi")));
        insertURL(urlOf(path("clip.avi")));
        ASSERT_NE(nullptr, mediaAt(1));
        // The view shell manager stacks the shell with the bar the tool bar manager asks for
        // while media objects are marked, made by the view shell's object bar factory.
        mpManager = mpBase->GetViewShellManager();
        ASSERT_TRUE(mpManager);
        // The base fixture has already put this shell on the dispatcher. It has to come off first,
        // because the manager is to stack it itself together with the bar; the Flush() makes the
        // change take effect before that.
        mpDispatcher->Pop(*mpShell);
        mpDispatcher->Flush();
        mpManager->ActivateViewShell(mpShell.get());
        mpManager->ActivateSubShell(*mpShell, RID_MEDIA_OBJECTBAR);
        mpDispatcher->Flush();
        mpBar = dynamic_cast<qd::MediaObjectBar*>(mpManager->GetShell(RID_MEDIA_OBJECTBAR));
        ASSERT_NE(nullptr, mpBar) << "the factory makes the media object bar";
        // Level 0 is the top of the stack. The bar has to be there to be asked for its slots
        // before the view shell at level 1.
        ASSERT_EQ(0, mpDispatcher->GetShellLevel(*mpBar)) << "on top of the stack";
        EXPECT_EQ(1, mpDispatcher->GetShellLevel(*mpShell));
    }
    void TearDown() override
    {
        // Null if SetUp() failed before it had a manager. In that case the shell was not taken off
        // the stack and must not be pushed again.
        if (mpManager)
        {
            mpManager->DeactivateViewShell(mpShell.get());
            mpDispatcher->Flush();
            // The fixture takes its shell off the stack itself.
            mpDispatcher->Push(*mpShell);
            mpDispatcher->Flush();
        }
        InsertMedia::TearDown();
    }
    void mark(const std::vector<sal_uInt32>& aObjects)
    {
        // The given objects replace the current marks, so mark({}) simply clears them.
        view().UnmarkAllObj();
        for (sal_uInt32 i : aObjects)
            view().MarkObj(obj(i), view().GetQdrPageView());
    }
    /** The tool box's state: null when it is disabled. */
    const videvur::MediaItem* state()
    {
        // Carries out pending changes of the shell stack first, so that the state comes from the
        // shells now in place.
        mpDispatcher->Flush();
        const QfxPoolItem* pState = nullptr;
        if (mpDispatcher->QueryState(SID_VIDEVUR_TOOLBOX, pState) != QFX_ITEM_SET)
            return nullptr;
        return dynamic_cast<const videvur::MediaItem*>(pState);
    }
    std::shared_ptr<qd::ViewShellManager> mpManager;
    qd::MediaObjectBar* mpBar = nullptr;
};

TEST_F(MediaBar, TheToolBoxChangesOnlyWhatItsItemSetsOfTheOneMarkedMediaObject)
{
    mark({0});
    ASSERT_NE(nullptr, state());
    EXPECT_EQ(str(urlOf(path("clip.avi"))), str(state()->getURL()));
    EXPECT_EQ(videvur::MediaState::Stop, state()->getState());
    EXPECT_FALSE(state()->isLoop());

    // One change and the state expected after it. The steps build on each other: loop stays on
    // from the third step to the end because no later item sets it.
    struct Step
    {
        const char* pWhat;
        std::function<void(videvur::MediaItem&)> aSet;
        videvur::MediaState eState;
        double fTime;
        bool bLoop, bMute;
    };
    using videvur::MediaItem;
    using videvur::MediaState;
    // Three rules show up in the table: a negative time becomes 0, Stop also sets the time back to
    // 0 (from 4 here), and an item that sets nothing changes nothing.
    const Step aSteps[] = {
        {"play", [](MediaItem& r) { r.setState(MediaState::Play); }, MediaState::Play, 0, false,
         false},
        {"seek", [](MediaItem& r) { r.setTime(12.5); }, MediaState::Play, 12.5, false, false},
        {"loop", [](MediaItem& r) { r.setLoop(true); }, MediaState::Play, 12.5, true, false},
        {"pause and mute",
         [](MediaItem& r)
         {
             r.setState(MediaState::Pause);
             r.setMute(true);
         },
         MediaState::Pause, 12.5, true, true},
        {"a time before the start", [](MediaItem& r) { r.setTime(-3); }, MediaState::Pause, 0, true,
         true},
        {"seek again", [](MediaItem& r) { r.setTime(4); }, MediaState::Pause, 4, true, true},
        {"stop goes back to the start", [](MediaItem& r) { r.setState(MediaState::Stop); },
         MediaState::Stop, 0, true, true},
        {"an empty item", [](MediaItem&) {}, MediaState::Stop, 0, true, true},
    };
    for (const Step& rStep : aSteps)
    {
        SCOPED_TRACE(rStep.pWhat);
        // A new item for each step, so it carries nothing but what this step sets. Reusing one
        // would send the earlier values again and hide a mix-up between set and unset fields.
        MediaItem aItem(SID_VIDEVUR_TOOLBOX);
        rStep.aSet(aItem);
        ASSERT_EQ(QfxDispatchError::None, execute(SID_VIDEVUR_TOOLBOX, &aItem));
        const MediaItem* pState = state();
        ASSERT_NE(nullptr, pState);
        EXPECT_EQ(rStep.eState, pState->getState());
        EXPECT_EQ(rStep.fTime, pState->getTime());
        EXPECT_EQ(rStep.bLoop, pState->isLoop());
        EXPECT_EQ(rStep.bMute, pState->isMute());
        // Loop and mute are properties of the object and get saved with it, so they are checked
        // there as well as in the state.
        EXPECT_EQ(rStep.bLoop, mediaAt(0)->isLoop());
        EXPECT_EQ(rStep.bMute, mediaAt(0)->isMute());
    }
    EXPECT_FALSE(mediaAt(1)->isLoop()) << "the other object is not marked";
    EXPECT_EQ("loop true mute true\nloop false mute false\n",
              qdtest::readSavedWithOdf(maDoc, PLUGIN_PARAMS));
}

TEST_F(MediaBar, TheToolBoxIsDisabledUnlessExactlyOneMediaObjectIsMarked)
{
    videvur::MediaItem aLoop(SID_VIDEVUR_TOOLBOX);
    aLoop.setLoop(true);
    // No mark and two marks, the cases on either side of the single one the bar works with.
    for (const auto& aMarks : {std::vector<sal_uInt32>{}, std::vector<sal_uInt32>{0, 1}})
    {
        SCOPED_TRACE(aMarks.size());
        mark(aMarks);
        EXPECT_EQ(nullptr, state());
        // Called directly and not through execute(), because the slot is disabled and its result
        // is no success to assert; what counts is that neither object changes.
        mpDispatcher->Execute(SID_VIDEVUR_TOOLBOX, QFX_CALLMODE_SYNCHRON, {&aLoop});
        settle();
        EXPECT_FALSE(mediaAt(0)->isLoop());
        EXPECT_FALSE(mediaAt(1)->isLoop());
    }
    // A marked movie playing has nothing to play once its medium is gone.
    mark({1});
    videvur::MediaItem aPlayNothing(SID_VIDEVUR_TOOLBOX);
    // An empty URL that is set explicitly differs from one that is not set: it takes the medium
    // away from the object. Play in the same item then has nothing to start, and the state stays
    // at Stop.
    aPlayNothing.setURL(rtl::OUString());
    aPlayNothing.setState(videvur::MediaState::Play);
    ASSERT_EQ(QfxDispatchError::None, execute(SID_VIDEVUR_TOOLBOX, &aPlayNothing));
    ASSERT_NE(nullptr, state());
    EXPECT_EQ(videvur::MediaState::Stop, state()->getState());
    EXPECT_TRUE(mediaAt(1)->getURL().isEmpty());
}

TEST_F(MediaBar, TheToolBoxButtonsSendTheirChangeAndShowTheStateBack)
{
    using Controls = qd::MediaControls;
    auto* pBox = new ToolBox(&mpFrame->GetWindow());
    pBox->InsertItem(SID_VIDEVUR_TOOLBOX, rtl::OUString(u"Media"));
    qd::MediaToolBoxControl aControl(SID_VIDEVUR_TOOLBOX, SID_VIDEVUR_TOOLBOX, *pBox);
    aControl.Bind(SID_VIDEVUR_TOOLBOX, &mpFrame->GetBindings());
    // The control makes the window with the buttons, and the tool box takes it as the item's
    // window. From there it is fetched again as the user would meet it.
    pBox->SetItemWindow(SID_VIDEVUR_TOOLBOX, aControl.CreateItemWindow(pBox));
    auto* pControls = dynamic_cast<Controls*>(pBox->GetItemWindow(SID_VIDEVUR_TOOLBOX));
    ASSERT_NE(nullptr, pControls);
    // Brings the new state to the buttons: pending shell changes first, then the slot is marked as
    // out of date, and Update() asks for it again and passes it to the control.
    const auto refresh = [&]
    {
        mpDispatcher->Flush();
        mpFrame->GetBindings().Invalidate(SID_VIDEVUR_TOOLBOX);
        mpFrame->GetBindings().Update(SID_VIDEVUR_TOOLBOX);
    };
    mark({0});
    refresh();
    ASSERT_TRUE(pControls->IsItemEnabled(Controls::BTN_PLAY));
    EXPECT_TRUE(pControls->IsItemChecked(Controls::BTN_STOP));

    // One button and the state after it. As in the test above the rows build on each other, and a
    // second press of loop or mute switches it off again.
    struct Press
    {
        Controls::Button eButton;
        videvur::MediaState eState;
        bool bLoop, bMute;
    };
    using videvur::MediaState;
    const Press aPresses[] = {
        {Controls::BTN_PLAY, MediaState::Play, false, false},
        {Controls::BTN_LOOP, MediaState::Play, true, false},
        {Controls::BTN_PAUSE, MediaState::Pause, true, false},
        {Controls::BTN_MUTE, MediaState::Pause, true, true},
        {Controls::BTN_LOOP, MediaState::Pause, false, true},
        {Controls::BTN_STOP, MediaState::Stop, false, true},
        {Controls::BTN_MUTE, MediaState::Stop, false, false},
    };
    for (const Press& rPress : aPresses)
    {
        SCOPED_TRACE(int(rPress.eButton));
        ASSERT_TRUE(pControls->TriggerItem(rPress.eButton));
        settle();
        refresh();
        // The object and the player have it, and the buttons show what the state says.
        ASSERT_NE(nullptr, state());
        EXPECT_EQ(rPress.eState, state()->getState());
        EXPECT_EQ(rPress.bLoop, mediaAt(0)->isLoop());
        EXPECT_EQ(rPress.bMute, mediaAt(0)->isMute());
        // Play, pause and stop exclude each other, so exactly one of the three is checked after
        // each press, while loop and mute are independent of them.
        EXPECT_EQ(rPress.eState == MediaState::Play, pControls->IsItemChecked(Controls::BTN_PLAY));
        EXPECT_EQ(rPress.eState == MediaState::Pause,
                  pControls->IsItemChecked(Controls::BTN_PAUSE));
        EXPECT_EQ(rPress.eState == MediaState::Stop, pControls->IsItemChecked(Controls::BTN_STOP));
        EXPECT_EQ(rPress.bLoop, pControls->IsItemChecked(Controls::BTN_LOOP));
        EXPECT_EQ(rPress.bMute, pControls->IsItemChecked(Controls::BTN_MUTE));
    }
    EXPECT_FALSE(mediaAt(1)->isMute()) << "the other object is not marked";
    // The clip is no more than a header without a length, and the last presses left it stopped, so
    // both times are zero.
    EXPECT_EQ("0:00 / 0:00", str(pControls->GetTimeText()));

    // Two marked media objects: nothing to control, the buttons are off and send nothing.
    mark({0, 1});
    refresh();
    EXPECT_FALSE(pControls->IsItemEnabled(Controls::BTN_PLAY));
    EXPECT_FALSE(pControls->IsItemEnabled(Controls::BTN_MUTE));
    EXPECT_EQ("", str(pControls->GetTimeText()));
    // A disabled button reports that it was not triggered. The checks after it make sure that
    // nothing was sent to either object.
    EXPECT_FALSE(pControls->TriggerItem(Controls::BTN_MUTE));
    settle();
    EXPECT_FALSE(mediaAt(0)->isMute());
    EXPECT_FALSE(mediaAt(1)->isMute());
    delete pBox;
}

// As in the window: the layout manager makes the bar's tool box anew each time a media object
// is marked, after the shell stack change has refreshed the slot's state, and drops it when
// the object is unmarked. Marked again, the new tool box shows the object's state at once.
TEST_F(MediaBar, TheToolBoxMadeAgainAfterTheMarkShowsTheStateAtOnce)
{
    using Controls = qd::MediaControls;
    QfxBindings& rBindings = mpFrame->GetBindings();
    // The manager works on the tool box by reference. Members are destroyed in reverse order, so
    // the manager goes first even if a failed ASSERT leaves the round early.
    struct Bar
    {
        std::unique_ptr<ToolBox> pBox;
        std::unique_ptr<QfxToolBoxManager> pManager;
        Controls* pControls = nullptr;
    };
    // Unlike the test before, no control is made by hand: the manager has to find and make the one
    // for this slot, and the buttons are then fetched from the tool box.
    const auto make = [&](Bar& rBar)
    {
        rBar.pBox = std::make_unique<ToolBox>(&mpFrame->GetWindow());
        rBar.pBox->InsertItem(SID_VIDEVUR_TOOLBOX, rtl::OUString(u"Media"));
        rBar.pManager = std::make_unique<QfxToolBoxManager>(*rBar.pBox, rBindings);
        rBar.pControls = dynamic_cast<Controls*>(rBar.pBox->GetItemWindow(SID_VIDEVUR_TOOLBOX));
    };
    const auto drop = [](Bar& rBar)
    {
        // The manager before the tool box it refers to; the other way round it would be left with
        // a dangling reference.
        rBar.pManager.reset();
        rBar.pBox.reset();
    };
    const auto stateRefreshed = [&]
    {
        mpDispatcher->Flush();
        rBindings.InvalidateAll(true);
        rBindings.Update();
    };
    // Repeated, because from the second round on the slot has the same state as it had for the
    // previous tool box. A state passed on just when it changes would not reach the new one.
    for (int nRound = 0; nRound < 3; ++nRound)
    {
        SCOPED_TRACE(nRound);
        mark({0});
        // Deliberately before make(), with no refresh of the bindings after it: the new buttons
        // have to get the state that is already known.
        stateRefreshed();
        Bar aBar;
        make(aBar);
        ASSERT_NE(nullptr, aBar.pControls) << "the media control makes the bar's buttons";
        settle();
        EXPECT_TRUE(aBar.pControls->IsItemEnabled(Controls::BTN_PLAY));
        EXPECT_TRUE(aBar.pControls->IsItemEnabled(Controls::BTN_MUTE));
        EXPECT_TRUE(aBar.pControls->IsItemChecked(Controls::BTN_STOP));
        EXPECT_EQ("0:00 / 0:00", str(aBar.pControls->GetTimeText()));
        drop(aBar);
        mark({});
        stateRefreshed();
    }
}

// A video playing over its frame through the office's media player (dshowplayer), which
// gst-launch-1.0 writes the clip for.
class MediaPlaying : public MediaBar
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(GST_LAUNCH)) << "install gstreamer1.0-tools";
        ::setenv("GST_REGISTRY", path("gst-registry.bin").c_str(), 1);
        std::string aOut;
        // 600 frames at 10 a second make a clip of one minute, long enough to be still playing
        // while the view is scrolled and zoomed.
        ASSERT_EQ(quortest::run({GST_LAUNCH, "-q", "videotestsrc", "num-buffers=600", "!",
                                 "video/x-raw,width=64,height=48,framerate=10/1", "!",
                                 "videoconvert", "!", "theoraenc", "!", "oggmux", "!", "filesink",
                                 "location=" + path("clip.ogv")},
                                &aOut),
                  0)
            << aOut << " (install gstreamer1.0-plugins-base)";
        mxBefore = office::getProcessComponentContext();
        office::OfficeSetup aSetup;
        aSetup.components.push_back(rtl::OUString(u"libdshowplayer.so"));
        mxPlayers = office::createOfficeContext(aSetup);
        // Has to be in place before MediaBar::SetUp() and the test's own insertion, so that the
        // player component can be found when the media objects need it.
        office::setProcessComponentContext(mxPlayers);
        MediaBar::SetUp();
    }
    void TearDown() override
    {
        // The document and its media objects go first. Only then is the context with the players
        // replaced and disposed of, as the objects may still use a player until that point.
        MediaBar::TearDown();
        office::setProcessComponentContext(mxBefore);
        if (mxPlayers.is())
            com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent>(
                mxPlayers, com::tav::quor::orv::QUERY)
                ->dispose();
    }
    static constexpr const char* GST_LAUNCH = "/usr/bin/gst-launch-1.0";
    com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext> mxBefore, mxPlayers;
};

// The playing video's window stands over its frame after the view scrolled and zoomed, and
// hides while the frame is scrolled out of the window's sight.
TEST_F(MediaPlaying, AVideoFollowsItsFrameWhenTheViewScrollsAndZooms)
{
    insertURL(urlOf(path("clip.ogv")));
    // Index 2, because MediaBar::SetUp() has already inserted two clips.
    QdrMediaObj* pVideo = mediaAt(2);
    ASSERT_NE(nullptr, pVideo);
    // in the middle of the window, where zooming around the middle keeps it
    const Point aMiddle =
        win().PixelToLogic(Rectangle(Point(0, 0), win().GetOutputSizePixel())).Center();
    // Half of 3200 x 2400 is taken off the middle, which centres the frame. Its proportions are 4
    // to 3, like the 64 x 48 clip.
    pVideo->SetLogicRect(Rectangle(aMiddle - Point(1600, 1200), Size(3200, 2400)));
    mark({2});
    // Counted before playing. The player's window is added as the last child, so this number is
    // its index afterwards.
    const sal_uInt16 nChildren = win().GetChildCount();
    videvur::MediaItem aPlay(SID_VIDEVUR_TOOLBOX);
    aPlay.setState(videvur::MediaState::Play);
    ASSERT_EQ(QfxDispatchError::None, execute(SID_VIDEVUR_TOOLBOX, &aPlay));
    ASSERT_TRUE(pVideo->GetViewContact().showsVideo()) << "the player made no video window";
    ASSERT_EQ(nChildren + 1, win().GetChildCount());
    ::Window* pPlayer = win().GetChild(nChildren);
    // Both rectangles are worked out anew at each call, in window pixels, so comparing them checks
    // the player's window against the frame under the present scroll position and zoom.
    const auto frame = [&] { return win().LogicToPixel(pVideo->GetLogicRect()); };
    const auto shown = [&] { return Rectangle(pPlayer->GetPosPixel(), pPlayer->GetSizePixel()); };
    EXPECT_EQ(frame(), shown());
    EXPECT_TRUE(pPlayer->IsVisible());

    const Rectangle aFirst = frame();
    mpShell->SetWindowPosition(win().GetWinPos() + Point(1000, 500), true);
    settle();
    // Makes sure that the view really moved; otherwise the comparison after it would hold even if
    // the video window did not follow.
    EXPECT_NE(aFirst.TopLeft(), frame().TopLeft()) << "the view scrolled";
    EXPECT_EQ(frame(), shown()) << "after a scroll";
    EXPECT_TRUE(pPlayer->IsVisible());

    // The view offset set through the frame controller's property scrolls the view as well.
    const rtl::Reference<qd::DrawController> xController(new qd::DrawController(*mpBase));
    xController->SetSubController(static_cast<cppo::OWeakObject*>(
        new qd::QdOrvDrawView(*xController, *mpShell, mpShell->GetView())));
    const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> xProps(
        static_cast<com::tav::quor::beans::XPropertySet*>(xController.get()));
    com::tav::quor::awt::Point aOffset;
    ASSERT_TRUE(xProps->getPropertyValue(u"ViewOffset") >>= aOffset);
    const Rectangle aScrolled = frame();
    xProps->setPropertyValue(u"ViewOffset", com::tav::quor::orv::Any(com::tav::quor::awt::Point(
                                                aOffset.X - 300, aOffset.Y + 400)));
    settle();
    EXPECT_NE(aScrolled.TopLeft(), frame().TopLeft()) << "the offset moved the view";
    // where it was asked to, but for the snap to whole pixels
    com::tav::quor::awt::Point aNow;
    ASSERT_TRUE(xProps->getPropertyValue(u"ViewOffset") >>= aNow);
    // The size of one pixel in logic units at the present zoom. The view stops at whole pixels, so
    // the offset read back may differ by up to that much from the one set.
    const long nPixel = win().PixelToLogic(Size(1, 1)).Width();
    EXPECT_NEAR(aOffset.X - 300, aNow.X, nPixel);
    EXPECT_NEAR(aOffset.Y + 400, aNow.Y, nPixel);
    EXPECT_EQ(frame(), shown()) << "after the controller's view offset";
    EXPECT_TRUE(pPlayer->IsVisible());
    // The view part is detached before the controller is disposed of, as the rest of the test goes
    // on with the shell alone.
    xController->SetSubController({});
    xController->dispose();

    const Size aBefore = frame().GetSize();
    mpShell->SetZoom(200);
    settle();
    // Asks for more than one and a half times the width and not for an exact factor, so rounding
    // to pixels does not matter.
    EXPECT_GT(frame().GetWidth(), aBefore.Width() * 3 / 2) << "the view zoomed in";
    EXPECT_EQ(frame(), shown()) << "after a zoom";
    EXPECT_TRUE(pPlayer->IsVisible());

    // out of sight below the window, then back
    mpShell->SetZoom(100);
    // Puts the top of the window 1000 units below the frame's lower edge, so that no part of the
    // frame is left in it.
    mpShell->SetWindowPosition(Point(0, pVideo->GetLogicRect().Bottom() + 1000), true);
    settle();
    // ASSERT, since checking that the player is hidden makes sense just if the frame has really
    // left the window.
    ASSERT_FALSE(frame().IsOver(Rectangle(Point(0, 0), win().GetOutputSizePixel())))
        << "the frame is out of the window's sight";
    EXPECT_FALSE(pPlayer->IsVisible());
    mpShell->SetWindowPosition(
        pVideo->GetLogicRect().TopLeft() - Point(1000, 1000) + win().GetViewOrigin(), true);
    settle();
    ASSERT_TRUE(frame().IsOver(Rectangle(Point(0, 0), win().GetOutputSizePixel())));
    EXPECT_TRUE(pPlayer->IsVisible());
    EXPECT_EQ(frame(), shown()) << "back in sight";
}

TEST(MediaControlsText, ThePositionAndLengthShowInMinutesAndSeconds)
{
    // Times are rounded to the nearest second, so 59.6 carries over to 1:00 and 1.4 becomes 0:01.
    // Minutes are not turned into hours: 3725 seconds are 62 * 60 + 5, shown as 62:05. A negative
    // time or one that is not a number shows as 0:00.
    const struct
    {
        double fTime, fDuration;
        const char* pText;
    } aCases[] = {
        {0.0, 0.0, "0:00 / 0:00"},           {1.4, 3.0, "0:01 / 0:03"},
        {59.6, 61.0, "1:00 / 1:01"},         {-2.0, 3725.0, "0:00 / 62:05"},
        {std::nan(""), 10.0, "0:00 / 0:10"},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(c.pText, str(qd::MediaControls::TimeText(c.fTime, c.fDuration)));
}
} // namespace
