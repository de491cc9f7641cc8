// The transfer object's formats and data, the view clipboard's drops of pages, and the format
// paintbrush's store.
#include "viewframetest.hxx"

#include <docshell/drawdocshell.hxx>
#include <view/view.hxx>
#include <view/viewclipboard.hxx>
#include <viewshell/window.hxx>
#include <docmodel/anminfo.hxx>
#include <docmodel/drawdoc.hxx>
#include <view/formatclipboard.hxx>
#include <module/qdmod.hxx>
#include <modulebase/qdresid.hxx>

#include <appframe/request.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>
#include <view/qdxfer.hxx>

#include <appframe/docfile.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/clipboard.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/graphic.hxx>
#include <guikit/metaact.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdglue.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/svdoedge.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdotable.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdtypes.hxx>
#include <shapekit/xitems.hxx>
#include <storagekit/exchange.hxx>
#include <tempdir.hxx>
#include <uitools/imap.hxx>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

using rtl::OUString;

namespace
{
using Formats = std::vector<sal_uInt32>;

// A document of three slides in its shell.
struct Deck
{
    // The shell makes the document. CreateFirstPages brings the first slide and the two insertions
    // the others, so slides are numbered 0 to 2.
    Deck() : aShell(0, false, DOCUMENT_TYPE_IMPRESS)
    {
        pDoc = aShell.GetDoc();
        pDoc->CreateFirstPages();
        pDoc->StopWorkStartupDelay();
        pDoc->InsertNewSlide(0);
        pDoc->InsertNewSlide(1);
    }
    // Undo actions can refer to pages and objects of the document, so they are dropped while the
    // shell and its document still exist.
    ~Deck() { aShell.GetUndoManager()->Clear(); }
    // Counts slides alone. This index differs from GetPageNum, which numbers the pages of all
    // kinds together.
    QdPage* Slide(sal_uInt16 n) const { return pDoc->GetQdPage(n, PK_STANDARD); }
    qd::DrawDocShell aShell;
    // Not owned: it points at the shell's document and is valid as long as aShell is.
    QdDrawDocument* pDoc;
};

// Starts the module anew for each test and ends it afterwards. The tests share static pointers and
// the system clipboard, so all of these are emptied in between.
struct TransferTest : ::testing::Test
{
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void SetUp() override
    {
        Application::ImplResetForTest();
        qd::InitModuleObject();
    }
    void TearDown() override
    {
        // The three static pointers and both system clipboards are cleared before the module ends,
        // so that no transferable of this test is still reachable when the module goes or the next
        // test begins.
        QdTransferable::SetDragObject(nullptr);
        QdTransferable::SetClipboardObject(nullptr);
        QdTransferable::SetSelectionObject(nullptr);
        guikit::SystemClipboard::get()->setContents({}, {});
        guikit::SystemClipboard::getSelection()->setContents({}, {});
        qd::ExitModuleObject();
        Application::ImplResetForTest();
    }
    // All rectangles are 1000 by 500, which the expected positions and sizes in the tests build
    // on. The page takes ownership, and the returned pointer is for marking and checking.
    static QdrObject* addRect(QdPage* pPage, const Point& rPos)
    {
        QdrObject* pObj = new QdrRectObj(Rectangle(rPos, Size(1000, 500)));
        pPage->InsertObject(pObj);
        return pObj;
    }
};

Graphic bitmapGraphic()
{
    return Graphic(Bitmap(Size(4, 4), 24));
}

Graphic metafileGraphic()
{
    GDIMetaFile aMtf;
    // A single action is enough to make the metafile non-empty. The metafile takes the action
    // over.
    aMtf.AddAction(new MetaPixelAction(Point(1, 1), Color(0)));
    return Graphic(aMtf);
}

TEST_F(TransferTest, OneGraphicOffersItsFormatsInOrder)
{
    struct Case
    {
        Graphic aGraphic;
        bool bDescriptor;
        bool bImageMap;
        Formats aExpected;
    };
    // The picture's own kind comes first: 2 before 3 for the bitmap, 3 before 2 for the metafile.
    // Format 83 leads the list when an object descriptor was set, and 13 closes it when the object
    // carries an image map.
    const Case aCases[] = {
        {bitmapGraphic(), true, true, {83, 11, 12, 2, 3, 13}},
        {bitmapGraphic(), false, false, {11, 12, 2, 3}},
        {metafileGraphic(), false, false, {11, 12, 3, 2}},
    };
    for (const Case& c : aCases)
    {
        Deck aDeck;
        auto* pGraf = new QdrGrafObj(c.aGraphic, Rectangle(Point(3000, 2000), Size(400, 400)));
        aDeck.Slide(0)->InsertObject(pGraf);
        if (c.bImageMap)
        {
            ImageMap aMap;
            aMap.InsertIMapObject(IMapRectangleObject(Rectangle(Point(0, 0), Size(2, 2)),
                                                      OUString(u"https://example.org")));
            // The image map hangs on the object as user data, which the object owns from here on.
            // That is where the transferable has to find it.
            pGraf->AppendUserData(new QdIMapInfo(aMap));
        }
        qd::View aView(*aDeck.pDoc, nullptr);
        aView.MarkObj(pGraf, aView.ShowQdrPage(aDeck.Slide(0)));
        // Made at once: with late init the formats would be chosen before the content.
        rtl::Reference<QdTransferable> xTransfer(new QdTransferable(aDeck.pDoc, &aView, false));
        // The descriptor is set after construction and still comes first in the list, so the place
        // of a format does not depend on when it was added.
        if (c.bDescriptor)
            xTransfer->ReplaceObjectDescriptor(TransferableObjectDescriptor());
        EXPECT_EQ(xTransfer->GetTransferDataFormats(), c.aExpected);
        // Format 12 delivers the picture itself, so its type must be the one put in, without
        // conversion to the other kind.
        const TransferData aGraphic = xTransfer->GetTransferData(12);
        ASSERT_TRUE(aGraphic.mpGraphic);
        EXPECT_EQ(aGraphic.mpGraphic->GetType(), c.aGraphic.GetType());
        // Asking for a format that was not offered is allowed and gives empty data, so this holds
        // for the cases without image map too.
        EXPECT_EQ(bool(xTransfer->GetTransferData(13).mpImageMap), c.bImageMap);
        EXPECT_FALSE(xTransfer->GetTransferData(85).mbSet); // not offered
    }
}

TEST_F(TransferTest, CopiedObjectsStartAtTheOrigin)
{
    Deck aDeck;
    addRect(aDeck.Slide(0), Point(5000, 4000));
    addRect(aDeck.Slide(0), Point(7000, 6000));
    qd::View aView(*aDeck.pDoc, nullptr);
    aView.MarkAllObj(aView.ShowQdrPage(aDeck.Slide(0)));
    rtl::Reference<QdTransferable> xTransfer(new QdTransferable(aDeck.pDoc, &aView, false));
    EXPECT_EQ(xTransfer->GetTransferDataFormats(), (Formats{85, 11, 3, 2}));
    // The marked objects reach from (5000, 4000) to (8000, 6500), as the second one starts at
    // (7000, 6000) and is 1000 by 500. That makes 3000 by 2500, moved to the origin.
    EXPECT_EQ(xTransfer->GetVisArea(), Rectangle(Point(0, 0), Size(3000, 2500)));
    QdDrawDocument* pIntern = xTransfer->GetInternDoc();
    ASSERT_NE(pIntern, nullptr);
    QdPage* pCopy = pIntern->GetQdPage(0, PK_STANDARD);
    ASSERT_NE(pCopy, nullptr);
    // Beyond the objects, the page of the internal document takes over the size and the layout of
    // the slide they came from.
    EXPECT_EQ(pCopy->GetSize(), aDeck.Slide(0)->GetSize());
    EXPECT_EQ(pCopy->GetLayoutName(), aDeck.Slide(0)->GetLayoutName());
    ASSERT_EQ(pCopy->GetObjCount(), 2u);
    EXPECT_EQ(pCopy->GetObj(0)->GetLogicRect().TopLeft(), Point(0, 0));
    // Both copies are shifted by the same amount: (7000, 6000) less (5000, 4000) leaves (2000,
    // 2000), so their distance is kept.
    EXPECT_EQ(pCopy->GetObj(1)->GetLogicRect().TopLeft(), Point(2000, 2000));
    // The source stays where it was.
    EXPECT_EQ(aDeck.Slide(0)->GetObj(0)->GetLogicRect().TopLeft(), Point(5000, 4000));
}

// The copied objects as a picture: a metafile for this process, a PNG for anyone. Pillow reads
// the PNG as another program would: its size is the bitmap's, and the red and blue rectangles
// stand where they were relative to each other, on white.
TEST_F(TransferTest, CopiedObjectsAreRenderedAsMetafileAndPNG)
{
    Deck aDeck;
    // Solid colour and no outline, so that a sampled pixel shows either the fill or the
    // background.
    const auto fill = [](QdrObject* pObj, ColorData nColor)
    {
        pObj->SetMergedItem(XFillStyleItem(XFILL_SOLID));
        pObj->SetMergedItem(XFillColorItem(OUString(), Color(nColor)));
        pObj->SetMergedItem(XLineStyleItem(XLINE_NONE));
    };
    fill(addRect(aDeck.Slide(0), Point(5000, 4000)), COL_LIGHTRED);
    fill(addRect(aDeck.Slide(0), Point(7000, 6000)), COL_LIGHTBLUE);
    qd::View aView(*aDeck.pDoc, nullptr);
    aView.MarkAllObj(aView.ShowQdrPage(aDeck.Slide(0)));
    rtl::Reference<QdTransferable> xTransfer(new QdTransferable(aDeck.pDoc, &aView, false));
    // The data takes the way through the system clipboard instead of being read from the
    // transferable, because the test is about what a receiver gets.
    xTransfer->CopyToClipboard(nullptr);
    const TransferableDataHelper aData = TransferableDataHelper::CreateFromSystemClipboard(nullptr);

    Graphic aMtfGraphic;
    ASSERT_TRUE(aData.GetGraphic(QOT_FORMAT_GDIMETAFILE, aMtfGraphic));
    ASSERT_EQ(aMtfGraphic.GetType(), GRAPHIC_GDIMETAFILE);
    const GDIMetaFile& rMtf = aMtfGraphic.GetGDIMetaFile();
    // The metafile's preferred size is that of the marked area, in hundredths of a millimetre:
    // 8000 - 5000 by 6500 - 4000.
    EXPECT_EQ(rMtf.GetPrefSize(), Size(3000, 2500));
    EXPECT_EQ(rMtf.GetPrefMapMode().GetMapUnit(), MAP_100TH_MM);
    EXPECT_GT(rMtf.GetActionCount(), 0u);
    // A metafile has no byte form to hand to other programs.
    com::tav::quor::orv::Sequence<sal_Int8> aNoBytes;
    EXPECT_FALSE(aData.GetSequence(QOT_FORMAT_GDIMETAFILE, aNoBytes));

    Graphic aBmpGraphic;
    ASSERT_TRUE(aData.GetGraphic(QOT_FORMAT_BITMAP, aBmpGraphic));
    const Size aPixels = aBmpGraphic.GetBitmapEx().GetSizePixel();
    // The samples are taken at fractions of the size. A bitmap of only a few pixels would put them
    // on the edges of the rectangles.
    ASSERT_GT(aPixels.Width(), 50);
    com::tav::quor::orv::Sequence<sal_Int8> aPNG;
    ASSERT_TRUE(aData.GetSequence(QOT_FORMAT_BITMAP, aPNG));

    const quortest::TempDir aDir("qd-xferpng");
    // The block below closes the stream, so the file is complete before Python opens it.
    const std::string aPath = aDir.file("copy.png");
    {
        std::ofstream aOut(aPath, std::ios::binary);
        aOut.write(reinterpret_cast<const char*>(aPNG.getConstArray()), aPNG.getLength());
    }
    // The first rectangle covers a third of the width and a fifth of the height from the top left,
    // the second the same from the bottom right. The samples at (0.15, 0.1) and (0.85, 0.9) thus
    // fall inside red and blue, and the other two fall into corners that must be white.
    const std::string aScript =
        "import sys\n"
        "from PIL import Image\n"
        "i = Image.open(sys.argv[1]).convert('RGB')\n"
        "w, h = i.size\n"
        "at = lambda fx, fy: '%d,%d,%d' % i.getpixel((int(w * fx), int(h * fy)))\n"
        "print(w, h, at(0.15, 0.1), at(0.85, 0.9), at(0.15, 0.9), at(0.85, 0.1))\n";
    const std::string aCommand = "/usr/bin/python3 -c \"" + aScript + "\" " + aPath;
    FILE* pPipe = ::popen(aCommand.c_str(), "r");
    ASSERT_NE(pPipe, nullptr);
    char aLine[256] = {};
    const bool bRead = std::fgets(aLine, sizeof aLine, pPipe) != nullptr;
    // The pipe is closed before anything is asserted, so a failed read does not leave the process
    // behind, and its exit status is known for the message.
    const int nStatus = ::pclose(pPipe);
    ASSERT_TRUE(bRead && WEXITSTATUS(nStatus) == 0)
        << "reading the PNG needs Debian's python3-pil under /usr/bin/python3";
    // The size in the output must equal the bitmap's own, so the PNG was written pixel for pixel
    // and not scaled.
    const std::string aExpected = std::to_string(aPixels.Width()) + " " +
                                  std::to_string(aPixels.Height()) +
                                  " 255,0,0 0,0,255 255,255,255 255,255,255\n";
    EXPECT_EQ(std::string(aLine), aExpected);
}

// The embedded-document and drawing formats are packages; unzip checks them.
TEST_F(TransferTest, DocumentFormatsArePackagesUnzipCanTest)
{
    Deck aDeck;
    addRect(aDeck.Slide(1), Point(1000, 1000));
    qd::View aView(*aDeck.pDoc, nullptr);
    aView.MarkAllObj(aView.ShowQdrPage(aDeck.Slide(1)));
    // Made with late init this time. The formats are known before the content is built, and asking
    // for the data has to build it.
    rtl::Reference<QdTransferable> xTransfer(new QdTransferable(aDeck.pDoc, &aView, true));
    ASSERT_TRUE(xTransfer->IsDataFormatSupported(QOT_FORMATSTR_ID_EMBED_SOURCE));

    const quortest::TempDir aTemp("qd-xferzip");
    const std::string aDir = aTemp.path().string();
    // Both formats come from the same transferable, one after the other, so delivering the first
    // must leave it able to deliver the second.
    for (sal_uInt32 nFormat : {QOT_FORMATSTR_ID_EMBED_SOURCE, QOT_FORMATSTR_ID_DRAWING})
    {
        const TransferData aData = xTransfer->GetTransferData(nFormat);
        ASSERT_TRUE(aData.mbSet) << nFormat;
        ASSERT_GT(aData.maBytes.size(), 4u);
        // Zip archives begin with the letters PK, a quick check before unzip tests the whole file.
        EXPECT_EQ(std::string(aData.maBytes.begin(), aData.maBytes.begin() + 2), "PK");
        const std::string aPath = aDir + "/data" + std::to_string(nFormat) + ".zip";
        {
            std::ofstream aOut(aPath, std::ios::binary);
            aOut.write(reinterpret_cast<const char*>(aData.maBytes.data()),
                       std::streamsize(aData.maBytes.size()));
        }
        const std::string aCommand = "unzip -tq " + aPath + " >/dev/null 2>&1";
        const int nStatus = std::system(aCommand.c_str());
        // Tells three failures apart: no process could be started, the shell did not find the
        // program (exit status 127), or unzip found the archive damaged.
        ASSERT_NE(nStatus, -1) << "unzip could not be started";
        ASSERT_NE(WEXITSTATUS(nStatus), 127) << "unzip is missing (package unzip)";
        EXPECT_EQ(WEXITSTATUS(nStatus), 0) << "unzip -t failed for format " << nFormat;
    }
    // The package is written by a document shell that the transferable holds, and its document is
    // the internal one and not a further copy.
    EXPECT_NE(xTransfer->GetDocShell(), nullptr);
    EXPECT_EQ(xTransfer->GetDocShell()->GetDoc(), xTransfer->GetInternDoc());
}

// Copy in one document, read in another through the system clipboard: the formats are the ones
// offered, and the drawing stream loads as a document holding the copied objects where they
// were (paste places them by the start position).
TEST_F(TransferTest, CopiedObjectsReachAnotherDocumentThroughTheClipboard)
{
    // Declared outside the block, because the file written in it is loaded after the source and
    // both views are gone.
    const quortest::TempDir aDir("qd-xferclip");
    const std::string aPath = aDir.file("pasted.qbr");
    {
        Deck aSource;
        addRect(aSource.Slide(0), Point(5000, 4000));
        addRect(aSource.Slide(0), Point(7000, 6000));
        qd::View aView(*aSource.pDoc, nullptr);
        aView.MarkAllObj(aView.ShowQdrPage(aSource.Slide(0)));
        rtl::Reference<QdTransferable> xTransfer(new QdTransferable(aSource.pDoc, &aView, false));
        xTransfer->CopyToClipboard(nullptr);
        // The module's own pointer to its clipboard object is set separately from the system
        // clipboard's contents. The last lines of the test check that it is let go again.
        QdTransferable::SetClipboardObject(xTransfer.get());

        Deck aTarget;
        qd::View aTargetView(*aTarget.pDoc, nullptr);
        const TransferableDataHelper aData =
            TransferableDataHelper::CreateFromSystemClipboard(nullptr);
        EXPECT_EQ(aData.GetFormats(), (Formats{85, 11, 3, 2}));
        // Ours: the paste code finds the transferable and its source behind the interface.
        QdTransferable* pOwn = QdTransferable::FromInterface(aData.GetTransferable());
        // The same object and not a copy: within one process the paste code can reach the source
        // document directly instead of reading a stream.
        ASSERT_EQ(pOwn, xTransfer.get());
        EXPECT_EQ(pOwn->GetSourceDoc(), aSource.pDoc);
        com::tav::quor::orv::Sequence<sal_Int8> aStream;
        // Fetched while the source view still exists, because the drawing format is refused once
        // it is gone, as the checks after the block show.
        ASSERT_TRUE(aData.GetSequence(QOT_FORMATSTR_ID_DRAWING, aStream));
        std::ofstream aOut(aPath, std::ios::binary);
        aOut.write(reinterpret_cast<const char*>(aStream.getConstArray()), aStream.getLength());
    }
    // The source document and its view are gone; the clipboard still holds the object. What
    // needed the view is no longer delivered, the copied document still is.
    const TransferableDataHelper aLater =
        TransferableDataHelper::CreateFromSystemClipboard(nullptr);
    // The format list does not shrink when the source dies. A receiver must therefore be ready for
    // an offered format to deliver nothing.
    EXPECT_TRUE(aLater.HasFormat(QOT_FORMATSTR_ID_EMBED_SOURCE));
    com::tav::quor::orv::Sequence<sal_Int8> aLaterBytes;
    EXPECT_FALSE(aLater.GetSequence(QOT_FORMATSTR_ID_DRAWING, aLaterBytes));
    ASSERT_TRUE(aLater.GetSequence(QOT_FORMATSTR_ID_EMBED_SOURCE, aLaterBytes));
    // The first letter of a zip package, so the embedded document is still written from the copy
    // that the transferable holds.
    EXPECT_EQ(aLaterBytes[0], 'P');

    qd::DrawDocShell aPasted(0, false, DOCUMENT_TYPE_IMPRESS);
    QfxMedium aMedium(OUString::fromUtf8(aPath), STREAM_STD_READ);
    ASSERT_TRUE(aPasted.Load(aMedium)) << aPasted.GetError();
    QdPage* pPage = aPasted.GetDoc()->GetQdPage(0, PK_STANDARD);
    ASSERT_NE(pPage, nullptr);
    ASSERT_EQ(pPage->GetObjCount(), 2u);
    // The stream puts the objects back at (5000, 4000), unlike the internal document of a copy,
    // where the first one starts at the origin.
    EXPECT_EQ(pPage->GetObj(0)->GetLogicRect(), Rectangle(Point(5000, 4000), Size(1000, 500)));
    EXPECT_EQ(pPage->GetObj(1)->GetLogicRect().TopLeft(), Point(7000, 6000));

    // Other contents on the clipboard release the module's clipboard object.
    EXPECT_NE(QdTransferable::GetClipboardObject(), nullptr);
    // An empty transferable without source is enough: what matters is that the clipboard's
    // contents are replaced, not by what.
    rtl::Reference<QdTransferable> xOther(new QdTransferable(nullptr, nullptr, true));
    xOther->CopyToClipboard(nullptr);
    EXPECT_EQ(QdTransferable::GetClipboardObject(), nullptr);
}

// Slides copied in one document are pasted into another from the clipboard's contents.
TEST_F(TransferTest, SlidesArePastedFromTheClipboardIntoAnotherDocument)
{
    Deck aSource;
    Deck aTarget;
    // An unusual position by which the pasted slide is recognised in the target.
    addRect(aSource.Slide(2), Point(1234, 567));
    QdDrawDocument aWork(DOCUMENT_TYPE_IMPRESS);
    rtl::Reference<QdTransferable> xTransfer(new QdTransferable(aSource.pDoc, nullptr, true));
    xTransfer->SetWorkDocument(&aWork);
    // The slide is named and not copied. Its content is read from the source document at the time
    // of the drop, so that document has to exist until then.
    xTransfer->TakePageNames({aSource.Slide(2)->GetName()}, false);
    xTransfer->CopyToClipboard(nullptr);
    // From here on the clipboard alone keeps the transferable alive.
    xTransfer.clear();

    // The selection decides where the pages go: with only the first slide selected, the pasted one
    // becomes slide 1.
    for (sal_uInt16 i = 0; i < 3; ++i)
        aTarget.Slide(i)->SetSelected(i == 0);
    qd::View aView(*aTarget.pDoc, nullptr);
    aView.ShowQdrPage(aTarget.Slide(0));
    const TransferableDataHelper aData = TransferableDataHelper::CreateFromSystemClipboard(nullptr);
    EXPECT_EQ(aData.GetFormatCount(), 0u); // pages by name offer no format
    QdTransferable* pOwn = QdTransferable::FromInterface(aData.GetTransferable());
    ASSERT_NE(pOwn, nullptr);
    // A paste of slides takes the same way as a drop of them: the view's clipboard inserts
    // whatever pages the transferable names.
    aView.GetClipboard().DropPages(*pOwn);
    ASSERT_EQ(aTarget.pDoc->GetQdPageCount(PK_STANDARD), 4);
    // Behind the selected first slide.
    ASSERT_EQ(aTarget.Slide(1)->GetObjCount(), 1u);
    EXPECT_EQ(aTarget.Slide(1)->GetObj(0)->GetLogicRect().TopLeft(), Point(1234, 567));
}

TEST_F(TransferTest, WorkDocumentsOfControlsOfferNoRenderings)
{
    Deck aSource;
    QdDrawDocument aWork(DOCUMENT_TYPE_IMPRESS);
    aWork.CreateFirstPages();
    auto* pControl = new QdrRectObj(Rectangle(Point(0, 0), Size(100, 100)));
    aWork.GetQdPage(0, PK_STANDARD)->InsertObject(pControl);
    // Passes for a form control by what it reports about itself, its inventor and identifier, and
    // is otherwise a plain rectangle.
    struct FormControl : QdrRectObj
    {
        FormControl() : QdrRectObj(Rectangle(Point(0, 0), Size(10, 10))) {}
        sal_uInt32 GetObjInventor() const override { return FmFormInventor; }
        sal_uInt16 GetObjIdentifier() const override { return 2; }
    };
    // Replace the plain object by a control and one more control.
    delete aWork.GetQdPage(0, PK_STANDARD)->RemoveObject(0);
    aWork.GetQdPage(0, PK_STANDARD)->InsertObject(new FormControl);
    aWork.GetQdPage(0, PK_STANDARD)->InsertObject(new FormControl);
    rtl::Reference<QdTransferable> xTransfer(new QdTransferable(aSource.pDoc, nullptr, true));
    xTransfer->SetWorkDocument(&aWork);
    // Both objects are controls, so formats 3 and 2, which copied shapes are offered in as well,
    // are missing from the list.
    EXPECT_EQ(xTransfer->GetTransferDataFormats(), (Formats{85, 11}));
}

// A copied table also comes as RTF: pandoc reads back each cell's paragraphs with RTF's own
// characters, accents and the euro sign intact. A character beyond 16 bits is written as its
// two UTF-16 halves, as RTF has it (pandoc 2.17 reads each half on its own, so it is checked in
// the bytes).
TEST_F(TransferTest, ACopiedTableIsRichTextPandocReads)
{
    Deck aSource;
    QdDrawDocument aWork(DOCUMENT_TYPE_IMPRESS);
    aWork.CreateFirstPages();
    auto* pTable = new qdr::table::QdrTableObj(Rectangle(Point(0, 0), Size(8000, 3000)), 2, 2);
    // One difficulty per cell: a paragraph break next to umlauts and the euro sign, the characters
    // that RTF itself uses, a tab, and a character beyond 16 bits.
    const char16_t* aTexts[] = {u"Größe\n2 €", u"{a}\\b", u"x\ty", u"clef 𝄞"};
    for (int i = 0; i < 4; ++i)
    {
        Outliner aOutliner(&aWork.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
        aOutliner.SetText(aTexts[i]);
        // Fills the table row by row: i = 2 is column 0 of row 1.
        pTable->SetCellText(i % 2, i / 2, aOutliner.CreateParaObject());
    }
    // the first column 2 cm wide, the second 4 cm
    pTable->SetColumnWidth(0, 2000);
    aWork.GetQdPage(0, PK_STANDARD)->InsertObject(pTable);
    rtl::Reference<QdTransferable> xTransfer(new QdTransferable(aSource.pDoc, nullptr, true));
    xTransfer->SetWorkDocument(&aWork);
    // A table is offered like other copied shapes, with one format more at the end of the list.
    EXPECT_EQ(xTransfer->GetTransferDataFormats(), (Formats{85, 11, 3, 2, 10}));
    const TransferData aData = xTransfer->GetTransferData(QOT_FORMAT_RTF);
    ASSERT_TRUE(aData.mbSet);
    // The column edges count from the left and are cut to whole twips, 1440 to the inch of 2540
    // units: 2000 * 1440 / 2540 = 1133.9 gives 1133, and 6000 gives 3401.6, thus 3401.
    const std::string aBytes(aData.maBytes.begin(), aData.maBytes.end());
    // the columns' right edges in twips: 2 cm and 6 cm
    EXPECT_NE(aBytes.find("\\cellx1133\\cellx3401\n"), std::string::npos) << aBytes;
    // U+1D11E is the pair D834 DD1E. RTF writes 16-bit units as signed numbers, so 55348 - 65536 =
    // -10188 and 56606 - 65536 = -8930. After each one stands a question mark for readers that do
    // not know the escape.
    EXPECT_NE(aBytes.find("clef \\u-10188\\'3f\\u-8930\\'3f\\cell"), std::string::npos) << aBytes;

    const quortest::TempDir aTemp("qd-xferrtf");
    const std::string aDir = aTemp.path().string();
    {
        // Both files are written inside this block, so they are closed and complete before pandoc
        // and Python read them.
        std::ofstream aOut(aDir + "/table.rtf", std::ios::binary);
        aOut.write(reinterpret_cast<const char*>(aData.maBytes.data()),
                   std::streamsize(aData.maBytes.size()));
        // Cells as "a | b" per row, a cell's paragraphs joined by "+".
        std::ofstream aScript(aDir + "/cells.py");
        // Walks through pandoc's JSON tree: the bodies of each table, their rows, the cells and
        // the paragraphs in them. An inline kind it does not know is printed as "?" and so shows
        // up in the comparison.
        aScript << "import json, sys\n"
                   "doc = json.load(sys.stdin)\n"
                   "def text(inl):\n"
                   "    kinds = {'Space': ' ', 'SoftBreak': '/', 'LineBreak': '/'}\n"
                   "    return ''.join(i['c'] if i['t'] == 'Str' else kinds.get(i['t'], '?') "
                   "for i in inl)\n"
                   "for b in doc['blocks']:\n"
                   "    if b['t'] == 'Table':\n"
                   "        for body in b['c'][4]:\n"
                   "            for row in body[3]:\n"
                   "                print(' | '.join('+'.join(text(p['c']) for p in cell[4]) "
                   "for cell in row[1]))\n";
    }
    const int nPandoc = std::system(
        ("pandoc -f rtf -t json -o " + aDir + "/table.json " + aDir + "/table.rtf").c_str());
    // Runs even if pandoc failed. Both exit statuses are checked further down, with pandoc's
    // first, so the message names the real cause.
    const int nPython = std::system(("/usr/bin/python3 " + aDir + "/cells.py < " + aDir +
                                     "/table.json > " + aDir + "/cells.txt")
                                        .c_str());
    // The comparison below cuts the text before the last cell, whose two UTF-16 halves were
    // already checked in the bytes.
    std::ifstream aIn(aDir + "/cells.txt");
    const std::string aCells((std::istreambuf_iterator<char>(aIn)),
                             std::istreambuf_iterator<char>());
    ASSERT_EQ(WEXITSTATUS(nPandoc), 0) << "reading RTF needs pandoc (package pandoc)";
    ASSERT_EQ(WEXITSTATUS(nPython), 0) << "pandoc's JSON is read by /usr/bin/python3";
    // pandoc reads the tab as a space.
    EXPECT_EQ(aCells.substr(0, aCells.find(" | clef")), "Größe+2 € | {a}\\b\nx y");
}

// The same transferable is given the pages twice, first by name and then persistently, and the two
// states exclude each other: it either points at the source or owns a copy.
TEST_F(TransferTest, PageTransferablesOfferFormatsOnlyWhenPersistent)
{
    Deck aSource;
    QdDrawDocument aWork(DOCUMENT_TYPE_IMPRESS);
    rtl::Reference<QdTransferable> xTransfer(new QdTransferable(aSource.pDoc, nullptr, true));
    xTransfer->SetWorkDocument(&aWork);
    const std::vector<OUString> aNames{aSource.Slide(1)->GetName()};
    xTransfer->TakePageNames(aNames, false);
    EXPECT_TRUE(xTransfer->IsPageTransferable());
    EXPECT_TRUE(xTransfer->GetTransferDataFormats().empty());
    // Pages by name need the shell they are to be read from later, so it is kept along with the
    // names.
    EXPECT_EQ(xTransfer->GetPageDocShell(), &aSource.aShell);
    EXPECT_EQ(xTransfer->GetPageBookmarks(), aNames);

    // Persistent means that the slide is copied into the work document at once. Shell and names
    // are then given up, since the source is no longer needed.
    xTransfer->TakePageNames(aNames, true);
    EXPECT_TRUE(xTransfer->IsPersistentPages());
    EXPECT_EQ(xTransfer->GetPageDocShell(), nullptr);
    EXPECT_TRUE(xTransfer->GetPageBookmarks().empty());
    EXPECT_EQ(aWork.GetQdPageCount(PK_STANDARD), 1); // the copy replaced the first slide
    // With a real page in the work document there is something to render and save, so the usual
    // formats appear.
    EXPECT_EQ(xTransfer->GetTransferDataFormats(), (Formats{85, 11, 3, 2}));
}

TEST_F(TransferTest, TheTunnelKnowsOnlyItsOwnId)
{
    rtl::Reference<QdTransferable> xTransfer(new QdTransferable(nullptr, nullptr, true));
    const auto& rId = QdTransferable::GetTunnelId();
    ASSERT_EQ(rId.getLength(), 16);
    // The tunnel turns the interface back into the object: for the right id it returns the
    // object's own address as a number, and 0 for anything else.
    EXPECT_EQ(xTransfer->getSomething(rId), reinterpret_cast<sal_Int64>(xTransfer.get()));
    // The first 15 of the 16 bytes are correct, so the length has to be compared as well as the
    // content.
    com::tav::quor::orv::Sequence<sal_Int8> aShort(15);
    std::copy(rId.getConstArray(), rId.getConstArray() + 15, aShort.getArray());
    EXPECT_EQ(xTransfer->getSomething(aShort), 0);
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> xIf(
        static_cast<cppo::OWeakObject*>(xTransfer.get()));
    EXPECT_EQ(QdTransferable::FromInterface(xIf), xTransfer.get());
    // A null interface is an ordinary input, as the clipboard may hold nothing, and gives a null
    // pointer.
    EXPECT_EQ(QdTransferable::FromInterface({}), nullptr);
}

TEST_F(TransferTest, ASourceDocumentThatIsClearedIsForgotten)
{
    Deck aDeck;
    rtl::Reference<QdTransferable> xTransfer(new QdTransferable(aDeck.pDoc, nullptr, true));
    // The document object itself lives on; emptying it is enough for the transferable to drop its
    // pointer. One kept longer would lead a later paste to pages that no longer exist.
    aDeck.pDoc->ClearModel(false);
    EXPECT_EQ(xTransfer->GetSourceDoc(), nullptr);
}

// ---- the view clipboard --------------------------------------------------------------------

TEST_F(TransferTest, InsertPositionFollowsTheLastSelectedSlide)
{
    Deck aDeck;
    aDeck.pDoc->InsertNewSlide(2);
    aDeck.pDoc->InsertNewSlide(3);
    ASSERT_EQ(aDeck.pDoc->GetQdPageCount(PK_STANDARD), 5);
    // The using lines make the constructor and FindInsertPosition of the base callable from the
    // test.
    struct Probe : qd::ViewClipboard
    {
        using ViewClipboard::FindInsertPosition;
        using ViewClipboard::ViewClipboard;
    };
    qd::View aView(*aDeck.pDoc, nullptr);
    Probe aClipboard(aView);
    rtl::Reference<QdTransferable> xTransfer(new QdTransferable(nullptr, nullptr, true));
    for (sal_uInt16 i = 0; i < 5; ++i)
        aDeck.Slide(i)->SetSelected(false);
    // Without any selection the position is behind everything. Both expected numbers follow 1 + 2
    // * slides, since positions count all pages of the document and not just slides: 1 + 2 * 5 =
    // 11.
    EXPECT_EQ(aClipboard.FindInsertPosition(*xTransfer), 11);
    aDeck.Slide(0)->SetSelected(true);
    aDeck.Slide(2)->SetSelected(true);
    // The first and the third slide are selected and the later one counts: behind three slides is
    // 1 + 2 * 3 = 7.
    EXPECT_EQ(aClipboard.FindInsertPosition(*xTransfer), 7);
}

TEST_F(TransferTest, DroppedSlidesAreInsertedAndCounted)
{
    Deck aSource;
    Deck aTarget;
    for (sal_uInt16 i = 0; i < 3; ++i)
        aTarget.Slide(i)->SetSelected(i == 0);
    qd::View aView(*aTarget.pDoc, nullptr);
    aView.ShowQdrPage(aTarget.Slide(0));
    QdDrawDocument aWork(DOCUMENT_TYPE_IMPRESS);
    rtl::Reference<QdTransferable> xTransfer(new QdTransferable(aSource.pDoc, nullptr, true));
    xTransfer->SetWorkDocument(&aWork);
    // A slide together with a master page: no master is taken, the pages are inserted.
    const OUString aMaster = aSource.pDoc->GetMasterQdPage(0, PK_STANDARD)->GetName();
    // The list mixes kinds on purpose. Masters are taken over only when nothing but masters was
    // named, so the third name has no effect here.
    xTransfer->TakePageNames({aSource.Slide(1)->GetName(), aSource.Slide(2)->GetName(), aMaster},
                             false);
    aView.GetClipboard().DropPages(*xTransfer);
    // Three slides were there and two are added; the master's name does not count as a third.
    EXPECT_EQ(aTarget.pDoc->GetQdPageCount(PK_STANDARD), 5);
    // Without pages named or a document to take them from, nothing is inserted.
    rtl::Reference<QdTransferable> xEmpty(new QdTransferable(nullptr, nullptr, true));
    // The drop must cope with a transferable that has neither names nor source, and leaves the
    // document alone.
    aView.GetClipboard().DropPages(*xEmpty);
    EXPECT_EQ(aTarget.pDoc->GetQdPageCount(PK_STANDARD), 5);
}

TEST_F(TransferTest, DroppedMastersGiveTheSlideTheFirstOnesLayout)
{
    Deck aSource;
    Deck aTarget;
    // The source's second layout, on its third slide.
    aSource.pDoc->SetMasterPage(2, OUString(), nullptr, false, false);
    // Everything below needs two different masters, so their number and names are asserted before
    // they are used.
    const sal_uInt16 nMasters = aSource.pDoc->GetMasterQdPageCount(PK_STANDARD);
    ASSERT_GE(nMasters, 2);
    QdPage* pSecond = aSource.pDoc->GetMasterQdPage(nMasters - 1, PK_STANDARD);
    const OUString aSecond = pSecond->GetName();
    const OUString aFirst = aSource.pDoc->GetMasterQdPage(0, PK_STANDARD)->GetName();
    ASSERT_NE(aSecond, aFirst);

    qd::View aView(*aTarget.pDoc, nullptr);
    // The slide shown in the view is the one that receives the layout, so the test shows the
    // second slide and later checks that the first kept its own.
    aView.ShowQdrPage(aTarget.Slide(1));
    QdDrawDocument aWork(DOCUMENT_TYPE_IMPRESS);
    rtl::Reference<QdTransferable> xTransfer(new QdTransferable(aSource.pDoc, nullptr, true));
    xTransfer->SetWorkDocument(&aWork);
    // The order of the names matters: both masters are dropped, but the slide takes the first in
    // the list, here the source's last one.
    xTransfer->TakePageNames({aSecond, aFirst}, false);
    aView.GetClipboard().DropPages(*xTransfer);
    // Masters come along without slides, so the number of slides stays at three.
    EXPECT_EQ(aTarget.pDoc->GetQdPageCount(PK_STANDARD), 3);
    const OUString aLayout = aTarget.Slide(1)->GetLayoutName();
    // A layout name begins with the name of its master page and goes on after it, hence the
    // comparison of the beginning only.
    EXPECT_TRUE(aLayout.startsWith(aSecond)) << aLayout.toUtf8().getStr();
    EXPECT_FALSE(aTarget.Slide(0)->GetLayoutName().startsWith(aSecond));
    // The source keeps its masters.
    EXPECT_EQ(aSource.pDoc->GetMasterQdPageCount(PK_STANDARD), nMasters);
}

// ---- the format paintbrush -----------------------------------------------------------------

TEST_F(TransferTest, CopyableKinds)
{
    // Goes through all small identifiers instead of a few samples, so a kind added to or lost from
    // the list is reported by its number.
    for (sal_uInt16 n = 0; n < 40; ++n)
    {
        const bool bExpected =
            (n >= 2 && n <= 17) || n == 20 || n == 21 || n == 26 || n == 27 || n == 33;
        EXPECT_EQ(QdFormatClipboard::IsCopyableKind(QdrInventor, n), bExpected) << n;
        // The identifier is judged by the same list for both drawing inventors, while form
        // controls are refused whatever their number is.
        EXPECT_EQ(QdFormatClipboard::IsCopyableKind(E3dInventor, n), bExpected) << n;
        EXPECT_FALSE(QdFormatClipboard::IsCopyableKind(FmFormInventor, n)) << n;
    }
    EXPECT_FALSE(QdFormatClipboard::IsCopyableKind(QdrInventor, OBJ_GRUP));
    EXPECT_FALSE(QdFormatClipboard::IsCopyableKind(QdrInventor, OBJ_GRAF));
}

// Adds the reading of a line width to the transfer fixture. The width is the attribute by which
// the tests see whether formatting arrived.
struct PaintbrushTest : TransferTest
{
    sal_Int32 width(const QdrObject* p) const
    {
        // Reads the merged item, which also gives the default of 0 for an object without a width
        // of its own. The cast relies on the item's id.
        return static_cast<const XLineWidthItem&>(p->GetMergedItem(XATTR_LINEWIDTH)).GetValue();
    }
};

TEST_F(PaintbrushTest, CopiedFormattingGoesToTheMarkedObjectInOneStep)
{
    Deck aDeck;
    QdrObject* pFrom = addRect(aDeck.Slide(0), Point(0, 0));
    QdrObject* pTo = addRect(aDeck.Slide(0), Point(2000, 0));
    pFrom->SetMergedItem(XLineWidthItem(80));
    qd::View aView(*aDeck.pDoc, nullptr);
    QdrPageView* pPV = aView.ShowQdrPage(aDeck.Slide(0));

    QdFormatClipboard aStore;
    // Copying without a marked object leaves the store empty and is no error.
    aStore.CopyFormat(aView); // nothing marked
    EXPECT_FALSE(aStore.IsFilled());
    aView.MarkObj(pFrom, pPV);
    aStore.CopyFormat(aView);
    ASSERT_TRUE(aStore.IsFilled());
    // A filled store is not good for every target: it has to be asked for the kind of object, and
    // a graphic is refused.
    EXPECT_TRUE(aStore.HoldsFormatFor(QdrInventor, OBJ_RECT));
    EXPECT_FALSE(aStore.HoldsFormatFor(QdrInventor, OBJ_GRAF));

    aView.UnmarkAllObj();
    aView.MarkObj(pTo, pPV);
    // Counted before the call, so that the check afterwards sees the steps of this one application
    // and not what marking or inserting left behind.
    const sal_uInt16 nUndo = aDeck.aShell.GetUndoManager()->GetUndoActionCount();
    aStore.ApplyFormat(aView);
    EXPECT_EQ(width(pTo), 80);
    // All changes to the object are gathered in one undo action, and undoing it once brings back
    // the width of 0.
    EXPECT_EQ(aDeck.aShell.GetUndoManager()->GetUndoActionCount(), nUndo + 1);
    EXPECT_FALSE(aStore.IsFilled()); // not persistent
    aDeck.aShell.GetUndoManager()->Undo();
    EXPECT_EQ(width(pTo), 0);
}

TEST_F(PaintbrushTest, PersistentStoresStayAndBadTargetsChangeNothing)
{
    Deck aDeck;
    QdrObject* pFrom = addRect(aDeck.Slide(0), Point(0, 0));
    QdrObject* pA = addRect(aDeck.Slide(0), Point(2000, 0));
    QdrObject* pB = addRect(aDeck.Slide(0), Point(4000, 0));
    pFrom->SetMergedItem(XLineWidthItem(60));
    qd::View aView(*aDeck.pDoc, nullptr);
    QdrPageView* pPV = aView.ShowQdrPage(aDeck.Slide(0));
    aView.MarkObj(pFrom, pPV);
    QdFormatClipboard aStore;
    // The second argument makes the store persistent: it survives being applied until something
    // else ends it.
    aStore.CopyFormat(aView, true);

    // Given an object, the store goes to it; persistent, it stays filled.
    aStore.ApplyFormat(aView, false, false, pA);
    // The source object is still the marked one, yet the given object receives the width. An
    // object passed in takes precedence over the marks.
    EXPECT_EQ(width(pA), 60);
    EXPECT_TRUE(aStore.IsFilled());

    // A read-only document changes nothing and keeps the store.
    aView.UnmarkAllObj();
    aView.MarkObj(pB, pPV);
    // Neither the document nor the store may change here, so a user who meets a read-only document
    // does not lose the copied format.
    aDeck.aShell.SetReadOnly(true);
    aStore.ApplyFormat(aView);
    EXPECT_EQ(width(pB), 0);
    EXPECT_TRUE(aStore.IsFilled());
    aDeck.aShell.SetReadOnly(false);

    // Two marked objects and no object given: nothing; a store that is not persistent empties.
    aView.MarkObj(pA, pPV);
    // Now both objects are marked. The store applies to a single target, so with two and none
    // given nothing is formatted.
    aStore.ApplyFormat(aView);
    EXPECT_EQ(width(pB), 0);
    EXPECT_TRUE(aStore.IsFilled());
    aStore.CopyFormat(aView, false);
    aStore.ApplyFormat(aView);
    // Applying a store that is not persistent uses it up even if no object could take the format.
    EXPECT_FALSE(aStore.IsFilled());
    EXPECT_EQ(width(pB), 0);
}

// Any slot of a document shell but the paintbrush and object selection ends a filled store.
TEST_F(PaintbrushTest, DocumentShellSlotsEndTheFilledPaintbrush)
{
    QdModule* pModule = QdModule::Get();
    ASSERT_TRUE(pModule);
    // An earlier test may already have made the store of the process, and then this part has
    // nothing to check. The argument false asks for the store without creating it.
    if (!GetFormatClipboardSingleton(false))
    {
        pModule->EndFormatPaintbrushOnSlot(0);
        EXPECT_FALSE(pModule->IsFormatBrushState());
        EXPECT_FALSE(GetFormatClipboardSingleton(false)); // asking made no store
    }
    Deck aDeck;
    QdrObject* pFrom = addRect(aDeck.Slide(0), Point(0, 0));
    qd::View aView(*aDeck.pDoc, nullptr);
    aView.MarkObj(pFrom, aView.ShowQdrPage(aDeck.Slide(0)));
    QdFormatClipboard* pStore = GetFormatClipboardSingleton();
    for (const auto& [nSlot, bStays] :
         {std::pair<sal_uInt16, bool>{5715, true}, {10128, true}, {0, false}, {5000, false}})
    {
        // Filled anew in each pass, because the slots that end the paintbrush have emptied it.
        pStore->CopyFormat(aView, true);
        ASSERT_TRUE(pModule->IsFormatBrushState());
        pModule->EndFormatPaintbrushOnSlot(nSlot);
        // The first two slots leave the paintbrush active and the others end it, although the
        // store was filled persistently.
        EXPECT_EQ(bStays, pModule->IsFormatBrushState()) << nSlot;
    }
    // The shell's slots pass by it first.
    pStore->CopyFormat(aView, true);
    QfxRequest aReq(27288, QFX_CALLMODE_SYNCHRON, aDeck.pDoc->GetItemPool());
    // Shows that the check is reached from the shell: each request passes through PrevExecute
    // before it is carried out, and this slot is none of the two that spare the paintbrush.
    aDeck.aShell.PrevExecute(aReq);
    EXPECT_FALSE(pModule->IsFormatBrushState());
}

TEST_F(PaintbrushTest, OneStoreForTheProcess)
{
    QdFormatClipboard* pStore = GetFormatClipboardSingleton();
    ASSERT_NE(pStore, nullptr);
    EXPECT_EQ(GetFormatClipboardSingleton(), pStore);
}
} // namespace

namespace
{
// A page the insertion cannot find is not counted as inserted.
TEST_F(TransferTest, InsertedPagesAreCountedAsInserted)
{
    Deck aSource;
    Deck aTarget;
    // Opens the base class's InsertDroppedPages, whose return value DropPages does not show.
    struct Probe : qd::ViewClipboard
    {
        using ViewClipboard::InsertDroppedPages;
        using ViewClipboard::ViewClipboard;
    };
    qd::View aView(*aTarget.pDoc, nullptr);
    Probe aClipboard(aView);
    QdDrawDocument aWork(DOCUMENT_TYPE_IMPRESS);
    rtl::Reference<QdTransferable> xTransfer(new QdTransferable(aSource.pDoc, nullptr, true));
    xTransfer->SetWorkDocument(&aWork);
    xTransfer->TakePageNames({aSource.Slide(0)->GetName(), OUString(u"No such slide")}, false);
    // Two names are given and one is found, so the count is 1. Position 7 is behind the last of
    // three slides, by the rule 1 + 2 * 3.
    EXPECT_EQ(aClipboard.InsertDroppedPages(*xTransfer, 7), 1);
    EXPECT_EQ(aTarget.pDoc->GetQdPageCount(PK_STANDARD), 4);
}

// A package that cannot be written gives no data rather than empty data.
TEST_F(TransferTest, AFailedSaveDeliversNoDocument)
{
    // A filter that fails in both directions without touching the document, as if the package
    // could not be written.
    struct Failing : qd::DocumentFilter
    {
        bool Import() override { return false; }
        bool Export() override { return false; }
    };
    // The factory is a static setting and holds for every document shell of the process, so the
    // real one is put back at the end of the test.
    qd::DrawDocShell::SetFilterFactory([](const qd::FilterRequest&)
                                       { return std::make_unique<Failing>(); });
    Deck aDeck;
    addRect(aDeck.Slide(0), Point(0, 0));
    qd::View aView(*aDeck.pDoc, nullptr);
    aView.MarkAllObj(aView.ShowQdrPage(aDeck.Slide(0)));
    rtl::Reference<QdTransferable> xTransfer(new QdTransferable(aDeck.pDoc, &aView, false));
    // Being offered says nothing about success: the list is made without a trial save, and the
    // failure shows when the data is fetched.
    EXPECT_TRUE(xTransfer->IsDataFormatSupported(QOT_FORMATSTR_ID_EMBED_SOURCE));
    EXPECT_FALSE(xTransfer->GetTransferData(QOT_FORMATSTR_ID_EMBED_SOURCE).mbSet);
    EXPECT_FALSE(xTransfer->GetTransferData(QOT_FORMATSTR_ID_DRAWING).mbSet);
    qd::DrawDocShell::SetFilterFactory(&qd::CreateXmlPackageFilter);
}
} // namespace

namespace
{
// What a content window does with drops: hands them to its drawing view.
class ViewDropTarget : public DropTargetHelper
{
public:
    // Registers itself for the window through its base class and keeps a reference to the view,
    // which must live as long as it does.
    ViewDropTarget(::Window* pWin, qd::View& rView) : DropTargetHelper(pWin), mrView(rView) {}
    sal_Int8 AcceptDrop(const AcceptDropEvent& rEvt) override
    {
        // 0xFFFF and 255 stand for no particular page and no particular layer, so the view takes
        // the page it shows.
        return mrView.AcceptDrop(rEvt, *this, GetDropWindow(), 0xFFFF, 255);
    }
    sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvt) override
    {
        return mrView.ExecuteDrop(rEvt, *this, GetDropWindow(), 0xFFFF, 255);
    }

private:
    qd::View& mrView;
};

// In the order of the page's object list, so that a test compares positions and order together.
std::vector<Point> topLefts(const QdPage* pPage)
{
    std::vector<Point> aPoints;
    for (sal_uInt32 i = 0; i < pPage->GetObjCount(); ++i)
        aPoints.push_back(pPage->GetObj(i)->GetLogicRect().TopLeft());
    return aPoints;
}
} // namespace

// Two objects dragged from one document and dropped into another's window: copies land so
// that the point they were grabbed at is under the pointer; a move removes the originals in
// one undo step, a copy keeps them; a move inside the target's own view moves without deleting.
TEST_F(TransferTest, DraggedObjectsAreDroppedIntoAnotherDocument)
{
    Deck aSource;
    addRect(aSource.Slide(0), Point(5000, 4000));
    addRect(aSource.Slide(0), Point(7000, 6000));
    ::Window aSourceWin(nullptr);
    qd::View aSourceView(*aSource.pDoc, nullptr);
    aSourceView.MarkAllObj(aSourceView.ShowQdrPage(aSource.Slide(0)));

    Deck aTarget;
    ::Window aTargetWin(nullptr);
    // The window's units have to be the document's, as the expected positions are worked out from
    // its pixels below.
    aTargetWin.SetMapMode(MapMode(MAP_100TH_MM));
    qd::View aTargetView(*aTarget.pDoc, nullptr);
    aTargetView.ShowQdrPage(aTarget.Slide(0));
    ViewDropTarget aDropTarget(&aTargetWin, aTargetView);
    const Point aDrop = aTargetWin.PixelToLogic(Point(100, 80));

    // Clears what inserting the rectangles may have left, so that the number of actions after the
    // drop is the move's alone.
    aSource.aShell.GetUndoManager()->Clear();
    aSourceView.StartDrag(Point(5500, 4200), &aSourceWin);
    ASSERT_TRUE(aSourceView.IsDragUnderWay());
    ASSERT_NE(QdTransferable::GetDragObject(), nullptr);
    EXPECT_EQ(TransferableHelper::GetRunningDrag(), QdTransferable::GetDragObject());
    // The place where the objects were grabbed is kept with the drag. The drop needs it to set
    // them down at the same distance from the pointer.
    EXPECT_EQ(QdTransferable::GetDragObject()->GetStartPos(), Point(5500, 4200));
    // A second start while the first drag runs changes nothing.
    QdTransferable* pFirst = QdTransferable::GetDragObject();
    aSourceView.StartDrag(Point(0, 0), &aSourceWin);
    EXPECT_EQ(QdTransferable::GetDragObject(), pFirst);

    EXPECT_EQ(TransferableHelper::DropRunningDrag(&aTargetWin, Point(100, 80), DND_ACTION_MOVE),
              DND_ACTION_MOVE);
    // The grab point (5500, 4200) lies 500 and 200 inside the first object, which therefore lands
    // that much left of and above the drop. The second was 7000 - 5500 = 1500 right of and 6000 -
    // 4200 = 1800 below that point.
    EXPECT_EQ(topLefts(aTarget.Slide(0)),
              (std::vector<Point>{Point(aDrop.X() - 500, aDrop.Y() - 200),
                                  Point(aDrop.X() + 1500, aDrop.Y() + 1800)}));
    // The view marks what was just dropped, which the move inside this view further down builds
    // on.
    EXPECT_EQ(aTargetView.GetMarkedObjectList().GetMarkCount(), 2u);
    EXPECT_EQ(aSource.Slide(0)->GetObjCount(), 0u);
    EXPECT_FALSE(aSourceView.IsDragUnderWay());
    EXPECT_EQ(QdTransferable::GetDragObject(), nullptr);
    // Deleting both originals is one action, so a single undo brings both back to the source.
    ASSERT_EQ(aSource.aShell.GetUndoManager()->GetUndoActionCount(), 1);
    aSource.aShell.GetUndoManager()->Undo();
    EXPECT_EQ(aSource.Slide(0)->GetObjCount(), 2u);

    // A copy leaves the originals.
    aSourceView.MarkAllObj(aSourceView.GetQdrPageView());
    // Grabbed at the first object's corner this time, so there is no offset to the pointer.
    aSourceView.StartDrag(Point(5000, 4000), &aSourceWin);
    EXPECT_EQ(TransferableHelper::DropRunningDrag(&aTargetWin, Point(10, 10), DND_ACTION_COPY),
              DND_ACTION_COPY);
    EXPECT_EQ(aSource.Slide(0)->GetObjCount(), 2u);
    // The two moved objects and the two copies. The copies come last in the list, at index 2 and
    // 3.
    EXPECT_EQ(aTarget.Slide(0)->GetObjCount(), 4u);

    // Inside its own view a move moves the marked objects and deletes nothing.
    const Point aBefore = aTarget.Slide(0)->GetObj(2)->GetLogicRect().TopLeft();
    // Starts exactly at the object's top left corner, so that corner must end up under the pointer
    // without any offset.
    aTargetView.StartDrag(aBefore, &aTargetWin);
    EXPECT_EQ(TransferableHelper::DropRunningDrag(&aTargetWin, Point(200, 150), DND_ACTION_MOVE),
              DND_ACTION_MOVE);
    // Were the marked objects deleted as after a move to another document, the moved ones would be
    // lost. Source and target are the same view here, so the number stays.
    EXPECT_EQ(aTarget.Slide(0)->GetObjCount(), 4u);
    EXPECT_EQ(aTarget.Slide(0)->GetObj(2)->GetLogicRect().TopLeft(),
              aTargetWin.PixelToLogic(Point(200, 150)));

    // A content window without a view shell takes no drop.
    qd::Window aBare(nullptr);
    aSourceView.StartDrag(Point(5000, 4000), &aSourceWin);
    // The refusal is reported as no action, and the source must not treat the end of the drag as a
    // move.
    EXPECT_EQ(TransferableHelper::DropRunningDrag(&aBare, Point(1, 1), DND_ACTION_COPY),
              DND_ACTION_NONE);
    EXPECT_EQ(aSource.Slide(0)->GetObjCount(), 2u);
    aTarget.aShell.GetUndoManager()->Clear();
}

namespace
{
/** A tab that drops onto its page (and layer) of the view, as the page tabs do. */
class TabDropTarget : public DropTargetHelper
{
public:
    TabDropTarget(::Window* pWin, qd::View& rView, sal_uInt16 nPage)
        : DropTargetHelper(pWin), mrView(rView), mnPage(nPage)
    {
    }
    // Takes any action it is offered. The decision is left to ExecuteDrop, which may still refuse.
    sal_Int8 AcceptDrop(const AcceptDropEvent& rEvt) override { return rEvt.mnAction; }
    sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvt) override
    {
        // Unlike the content window it names a page, so the view copies onto that page and not
        // onto the one it shows.
        return mrView.ExecuteDrop(rEvt, *this, GetDropWindow(), mnPage, 255);
    }

private:
    qd::View& mrView;
    sal_uInt16 mnPage;
};

/** A connector from the start object to the end object; the end object has a glue point
    100 right of and 50 below its top left corner, which the connector ends on. */
QdrEdgeObj* connect(QdPage* pPage, QdrObject* pStart, QdrObject* pEnd)
{
    QdrGluePoint aGlue(Point(100, 50));
    // The position is meant in document units from the top left corner and not as a share of the
    // size. An object at (5000, 1000) thus has the point at (5100, 1050).
    aGlue.SetPercent(false);
    aGlue.SetAlign(QDRHORZALIGN_LEFT | QDRVERTALIGN_TOP);
    aGlue.SetId(7);
    // The number is read back from the list instead of relying on the 7 set above, because the
    // list decides under which id a new point is kept.
    const sal_uInt16 nId =
        (*pEnd->ForceGluePointList())[pEnd->ForceGluePointList()->Insert(aGlue)].GetId();
    auto* pEdge = new QdrEdgeObj(Point(0, 0), Point(10, 10));
    // The connector goes onto the page before it is connected, so both ends join objects of its
    // own page.
    pPage->InsertObject(pEdge);
    // false stands for the connector's start and true for its end. The start uses point 2 of its
    // object, the end the glue point made above.
    pEdge->ConnectToNode(false, pStart, 2);
    pEdge->ConnectToNode(true, pEnd, nId);
    return pEdge;
}
} // namespace

// Own objects dropped on another page's tab are copied there at their own places; a copied
// connector joins the copies of its objects, and an end whose object stayed behind stays at
// the glue point it was on.
TEST_F(TransferTest, CopiedConnectorsJoinTheCopiesOrStayAtTheirGluePoint)
{
    Deck aDeck;
    QdrObject* pA = addRect(aDeck.Slide(0), Point(1000, 1000));
    QdrObject* pB = addRect(aDeck.Slide(0), Point(5000, 1000));
    QdrEdgeObj* pEdge = connect(aDeck.Slide(0), pA, pB);
    ::Window aWin(nullptr);
    qd::View aView(*aDeck.pDoc, nullptr);
    QdrPageView* pPV = aView.ShowQdrPage(aDeck.Slide(0));
    // Takes the number among all pages, as the drop expects it, and not the slide index 1.
    TabDropTarget aTab(&aWin, aView, aDeck.Slide(1)->GetPageNum());

    aView.MarkObj(pA, pPV);
    // Marks the connector and its start object but not B, so one end can follow its copy and the
    // other cannot.
    aView.MarkObj(pEdge, pPV);
    aView.StartDrag(Point(1000, 1000), &aWin);
    EXPECT_EQ(TransferableHelper::DropRunningDrag(&aWin, Point(5, 5), DND_ACTION_COPY),
              DND_ACTION_COPY);
    ASSERT_EQ(aDeck.Slide(1)->GetObjCount(), 2u);
    QdrObject* pCopyA = aDeck.Slide(1)->GetObj(0);
    auto* pCopyEdge = dynamic_cast<QdrEdgeObj*>(aDeck.Slide(1)->GetObj(1));
    ASSERT_NE(pCopyEdge, nullptr);
    // The drop at (5, 5) has no influence on the position: a tab shows no place on its page, so
    // the copy keeps the original's coordinates.
    EXPECT_EQ(pCopyA->GetLogicRect().TopLeft(), Point(1000, 1000)) << "not moved";
    EXPECT_EQ(pCopyEdge->GetConnectedNode(false), pCopyA);
    EXPECT_EQ(pCopyEdge->GetConnectorId(false), 2);
    EXPECT_EQ(pCopyEdge->GetConnectedNode(true), nullptr) << "B was not copied";
    // B stands at (5000, 1000) and its glue point 100 right and 50 below that. The end stays there
    // without being tied to B, which is on another page.
    EXPECT_EQ(pCopyEdge->GetTailPoint(true), Point(5100, 1050));

    aView.UnmarkAllObj();
    aView.MarkAllObj(pPV);
    aView.StartDrag(Point(1000, 1000), &aWin);
    EXPECT_EQ(TransferableHelper::DropRunningDrag(&aWin, Point(5, 5), DND_ACTION_COPY),
              DND_ACTION_COPY);
    // The two objects of the first drop plus A, B and the connector. The new ones have the indices
    // 2, 3 and 4, in the order of the originals.
    ASSERT_EQ(aDeck.Slide(1)->GetObjCount(), 5u);
    auto* pSecond = dynamic_cast<QdrEdgeObj*>(aDeck.Slide(1)->GetObj(4));
    ASSERT_NE(pSecond, nullptr);
    // The connector joins the copies of its own drop and not the copy of A at index 0 from the
    // drop before.
    EXPECT_EQ(pSecond->GetConnectedNode(false), aDeck.Slide(1)->GetObj(2));
    EXPECT_EQ(pSecond->GetConnectedNode(true), aDeck.Slide(1)->GetObj(3));
    // The glue point that was added to B has been copied with it under the same id. Otherwise this
    // end would have no point to join.
    EXPECT_EQ(pSecond->GetConnectorId(true), pEdge->GetConnectorId(true));
    aDeck.aShell.GetUndoManager()->Clear();
}

// Presentation objects are not copied onto another page; the user is told after the drop.
TEST_F(TransferTest, APlaceholderDroppedOnAnotherPageIsRefusedWithAMessage)
{
    Deck aDeck;
    QdPage* pSlide = aDeck.Slide(0);
    pSlide->SetAutoLayout(AUTOLAYOUT_TITLE, true, true);
    QdrObject* pTitle = pSlide->GetPresObj(PRESOBJ_TITLE);
    ASSERT_NE(pTitle, nullptr);
    // The second slide may hold objects already, so the number is compared with the one before the
    // drop instead of with zero.
    const sal_uInt32 nOnTarget = aDeck.Slide(1)->GetObjCount();
    ::Window aWin(nullptr);
    qd::View aView(*aDeck.pDoc, nullptr);
    QdrPageView* pPV = aView.ShowQdrPage(pSlide);
    TabDropTarget aTab(&aWin, aView, aDeck.Slide(1)->GetPageNum());
    aView.MarkObj(pTitle, pPV);
    EXPECT_TRUE(aView.IsPresObjSelected());
    EXPECT_FALSE(aView.IsPresObjSelected(false, true)) << "not on a master page";

    ModalScript::Reset();
    aView.StartDrag(Point(0, 0), &aWin);
    // The mouse asked for a copy, but the result is no action, so the source side sees a drop that
    // did not happen.
    EXPECT_EQ(TransferableHelper::DropRunningDrag(&aWin, Point(5, 5), DND_ACTION_COPY),
              DND_ACTION_NONE);
    EXPECT_EQ(aDeck.Slide(1)->GetObjCount(), nOnTarget);
    EXPECT_TRUE(ModalScript::GetShown().empty()) << "told only after the drop";
    // The answer must be waiting before time moves on, since the message box opens and is answered
    // during AdvanceTime.
    ModalScript::PushAnswer(RET_OK);
    // Lets the delayed message come up. It is not shown from within the drop, where a modal box
    // would hold up the drag that is still running.
    Application::AdvanceTime(50);
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(ModalScript::GetShown()[0].aKind, OUString(u"InfoBox"));
    // Compared with the text from the resources, so the test does not depend on the wording or the
    // language.
    EXPECT_EQ(ModalScript::GetShown()[0].aMessage, QdResId(20278).toString());
    ModalScript::Reset();
    aDeck.aShell.GetUndoManager()->Clear();
}

TEST_F(TransferTest, TheCloneOfAnObjectIsFoundInItsPairList)
{
    QdrRectObj aFirst, aSecond, aCloneOne, aCloneTwo, aOther;
    // aOther appears as a clone only, and aFirst appears twice as an original. The search looks at
    // the originals alone and stops at the first match.
    const std::vector<qd::View::ClonePair> aPairs = {
        {&aFirst, &aCloneOne}, {&aSecond, &aCloneTwo}, {&aFirst, &aOther}};
    EXPECT_EQ(qd::View::FindCloneOf(aPairs, &aFirst), &aCloneOne) << "the first pair counts";
    EXPECT_EQ(qd::View::FindCloneOf(aPairs, &aSecond), &aCloneTwo);
    EXPECT_EQ(qd::View::FindCloneOf(aPairs, &aOther), nullptr);
    EXPECT_EQ(qd::View::FindCloneOf({}, &aFirst), nullptr);
}

// Own objects dropped on a layer's tab move onto that layer where they are; a locked layer
// takes none.
TEST_F(TransferTest, ObjectsDroppedOnALayerGoOntoItUnlessItIsLocked)
{
    Deck aDeck;
    QdrObject* pA = addRect(aDeck.Slide(0), Point(1000, 1000));
    QdrObject* pB = addRect(aDeck.Slide(0), Point(3000, 1000));
    const QdrLayer* pLayer = aDeck.pDoc->GetLayerAdmin().NewLayer(OUString(u"Notes layer"));
    ASSERT_NE(pLayer, nullptr);
    const QdrLayerID nLayer = pLayer->GetID();
    // All new objects lie on the same layer. The old id is kept because both the refused drop and
    // the undo must leave or restore it.
    const QdrLayerID nOld = pA->GetLayer();
    ASSERT_NE(nOld, nLayer);
    ::Window aWin(nullptr);
    qd::View aView(*aDeck.pDoc, nullptr);
    QdrPageView* pPV = aView.ShowQdrPage(aDeck.Slide(0));
    aView.MarkAllObj(pPV);
    aDeck.aShell.GetUndoManager()->Clear();

    aView.StartDrag(Point(1000, 1000), &aWin);
    // Holds the transferable for the length of the test, as it is used with InsertData directly
    // instead of through a running drop.
    rtl::Reference<QdTransferable> xDrag(QdTransferable::GetDragObject());
    ASSERT_TRUE(xDrag.is());
    const TransferableDataHelper aData(xDrag.get());
    const sal_uInt16 nPage = aDeck.Slide(0)->GetPageNum();

    aView.SetLayerLocked(pLayer->GetName(), true);
    // InsertData takes the action by reference, so it needs a variable. The same one is used again
    // for the second try.
    sal_Int8 nAction = DND_ACTION_MOVE;
    // For a locked layer the call returns false and changes neither object.
    EXPECT_FALSE(aView.InsertData(aData, Point(), nAction, true, 0, nPage, sal_uInt8(nLayer)));
    EXPECT_EQ(pA->GetLayer(), nOld);

    aView.SetLayerLocked(pLayer->GetName(), false);
    EXPECT_TRUE(aView.InsertData(aData, Point(), nAction, true, 0, nPage, sal_uInt8(nLayer)));
    // The view notes on the transferable that the objects moved within it. DragFinished relies on
    // this below: after a move to another place it would delete the marked originals.
    EXPECT_TRUE(xDrag->IsInternalMove());
    EXPECT_EQ(pA->GetLayer(), nLayer);
    EXPECT_EQ(pB->GetLayer(), nLayer);
    // A change of layer is no change of place, so the empty drop position is disregarded.
    EXPECT_EQ(pA->GetLogicRect().TopLeft(), Point(1000, 1000));
    // The drag ends as a move inside the view: nothing is deleted, and its one undo step
    // holds the layer changes.
    aView.DragFinished(DND_ACTION_MOVE);
    EXPECT_EQ(aDeck.Slide(0)->GetObjCount(), 2u);
    ASSERT_EQ(aDeck.aShell.GetUndoManager()->GetUndoActionCount(), 1u);
    aDeck.aShell.GetUndoManager()->Undo();
    EXPECT_EQ(pA->GetLayer(), nOld);
    EXPECT_EQ(pB->GetLayer(), nOld);
    aDeck.aShell.GetUndoManager()->Clear();
}

// Own objects dropped with no target page on a view that shows no page (it was hidden while
// the drag ran) go nowhere: the drop is refused and the document stays as it was.
TEST_F(TransferTest, OwnObjectsDroppedOnAViewShowingNoPageAreRefused)
{
    Deck aDeck;
    addRect(aDeck.Slide(0), Point(1000, 1000));
    ::Window aWin(nullptr);
    qd::View aView(*aDeck.pDoc, nullptr);
    aView.MarkAllObj(aView.ShowQdrPage(aDeck.Slide(0)));
    aView.StartDrag(Point(1000, 1000), &aWin);
    rtl::Reference<QdTransferable> xDrag(QdTransferable::GetDragObject());
    ASSERT_TRUE(xDrag.is());
    const TransferableDataHelper aData(xDrag.get());
    // Hidden after the drag has started, because starting it needs the marked objects on a shown
    // page.
    aView.HideQdrPage();
    for (const sal_Int8 nDropAction : {DND_ACTION_COPY, DND_ACTION_MOVE})
    {
        SCOPED_TRACE(int(nDropAction));
        // A fresh copy for each pass, since the call may write to the variable.
        sal_Int8 nAction = nDropAction;
        // With 0xFFFF no page is named, and the view has none to fall back on. The refusal has to
        // come before anything is copied or moved, for either action.
        EXPECT_FALSE(aView.InsertData(aData, Point(), nAction, true, 0, 0xFFFF, 255));
        EXPECT_EQ(aDeck.Slide(0)->GetObjCount(), 1u);
        EXPECT_EQ(aDeck.Slide(0)->GetObj(0)->GetLogicRect().TopLeft(), Point(1000, 1000));
    }
}

// The marked objects are the system selection while they are marked; the view that made it
// withdraws it when its marks go and when it dies.
TEST_F(TransferTest, MarkedObjectsAreTheSystemSelection)
{
    Deck aDeck;
    addRect(aDeck.Slide(0), Point(1000, 1000));
    {
        qd::View aView(*aDeck.pDoc, nullptr);
        aView.MarkAllObj(aView.ShowQdrPage(aDeck.Slide(0)));
        // With false the selection is renewed at once, as the next line already relies on it.
        aView.RenewSystemSelection(false);
        ASSERT_NE(QdTransferable::GetSelectionObject(), nullptr);
        // The selection knows which view made it. That is how a view can tell its own selection
        // from another's when it withdraws it.
        EXPECT_EQ(QdTransferable::GetSelectionObject()->GetSourceView(), &aView);
        const TransferableDataHelper aSelected =
            TransferableDataHelper::CreateFromSelection(nullptr);
        // The same formats as for copied objects, preceded by the object descriptor's format 83.
        EXPECT_EQ(aSelected.GetFormats(), (Formats{83, 85, 11, 3, 2}));
        // The clipboard is another thing.
        EXPECT_EQ(TransferableDataHelper::CreateFromSystemClipboard(nullptr).GetFormatCount(), 0u);
        // Unmarking alone is not enough: the call after it finds no marks and withdraws the
        // selection, from the static pointer and from the system alike.
        aView.UnmarkAllObj();
        aView.RenewSystemSelection(false);
        EXPECT_EQ(QdTransferable::GetSelectionObject(), nullptr);
        EXPECT_EQ(TransferableDataHelper::CreateFromSelection(nullptr).GetFormatCount(), 0u);
        // Fills the selection once more so that the view's destructor has something to withdraw at
        // the end of the block.
        aView.MarkAllObj(aView.GetQdrPageView());
        aView.RenewSystemSelection(false);
        EXPECT_NE(QdTransferable::GetSelectionObject(), nullptr);
    }
    // The view is gone, and a selection left behind would still point to it.
    EXPECT_EQ(QdTransferable::GetSelectionObject(), nullptr);
    EXPECT_EQ(TransferableDataHelper::CreateFromSelection(nullptr).GetFormatCount(), 0u);
}
