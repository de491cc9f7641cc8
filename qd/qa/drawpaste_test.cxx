// Pasting other programs' data into a slide through the draw view shell's commands: each format
// of the ladder that is read, what is refused, one undo step per paste, and the paste commands'
// state as the clipboard listener keeps it.
#include "drawediting.hxx"
#include "tempdir.hxx"

#include <drawviewsh/presentationviewshell.hxx>
#include <docshell/drawdocshell.hxx>
#include <modulebase/qdresid.hxx>
#include <view/view.hxx>

#include <basetools/errhdl.hxx>
#include <basetools/globname.hxx>
#include <basetools/stream.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/clipboard.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/graphic.hxx>
#include <guikit/metaact.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/winrender.hxx>
#include <offeredtransfer.hxx>
#include <shapekit/clipfmtitem.hxx>
#include <shapekit/dbaexchange.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdoorv.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdomedia.hxx>
#include <shapekit/svdoole2.hxx>
#include <storagekit/exchange.hxx>
#include <storagekit/storage.hxx>
#include <storagekit/storageobject.hxx>
#include <storagekit/zipstorage.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The tests load the system clipboard through one OfferedTransfer, send the paste command to the
// draw view shell, and read the outcome back from the page, the undo manager and the modal
// messages shown. The order is fixed: offer() builds the data, putOnClipboard() publishes it, and
// only then can a paste see it. A refused paste shows as a message with the page and the undo
// steps untouched, not as a dispatch error. Page, undo manager and clipboard carry over within a
// test, so loops empty the page before the next case, and TearDown empties the clipboard for the
// next test.
constexpr sal_uInt16 SID_PASTE = 5712;
// One slot serves two ways: executed with a QfxUInt32Item under this id it pastes in that format,
// and queried it returns the list of formats that can be pasted.
constexpr sal_uInt16 SID_CLIPBOARD_FORMAT_ITEMS = 10922;

// A picture of a single colour, sized in pixels so that the tests can compare GetSizePixel() of
// what was pasted with what they offered.
Graphic bitmapGraphic(long nWidth, long nHeight)
{
    Bitmap aBitmap(Size(nWidth, nHeight), 24);
    aBitmap.Erase(Color(0x3366CC));
    return Graphic(aBitmap);
}

// Adds clipboard handling to the editing fixture: building and publishing the data, the two ways
// to paste, and the checks for a refused paste and for the commands' state.
class DrawPaste : public qdtest::DrawEditingFixture
{
protected:
    void TearDown() override
    {
        // The clipboard is not owned by the fixture and would carry its data into the next test,
        // where an empty one is expected at the start. It is emptied before the base class tears
        // down, while the shell that listens to it still exists.
        guikit::SystemClipboard::get()->setContents({}, {});
        DrawEditingFixture::TearDown();
    }
    /** Another program's data goes on the clipboard. */
    quortest::OfferedTransfer& offer()
    {
        // A new object each time, so formats from an earlier offer do not mix with the new ones.
        // The reference returned is kept alive by mxOffer and is meant for chaining the formats on
        // before putOnClipboard().
        mxOffer = new quortest::OfferedTransfer;
        return *mxOffer;
    }
    // Needs an offer() earlier in the same test, as mxOffer starts out empty.
    void putOnClipboard() { mxOffer->CopyToClipboard(&win()); }
    /** Paste in the format through the paste-special menu's command. */
    void pasteAs(sal_uInt32 nFormat)
    {
        // The wanted format travels as an item whose id is the slot's own.
        const QfxUInt32Item aFormat(SID_CLIPBOARD_FORMAT_ITEMS, nFormat);
        // Synchronous, so the page can be checked as soon as the call returns.
        mpDispatcher->Execute(SID_CLIPBOARD_FORMAT_ITEMS, QFX_CALLMODE_SYNCHRON, {&aFormat});
    }
    QfxItemState pasteState() const
    {
        // Filled by the query but not used here; the returned state alone tells whether paste is
        // enabled.
        const QfxPoolItem* pState = nullptr;
        return mpDispatcher->QueryState(SID_PASTE, pState);
    }
    /** The paste-special menu's list as "format[:name]" entries. */
    std::string listedFormats()
    {
        const QfxPoolItem* pState = nullptr;
        // A disabled command, a state of another item type and an empty list give three different
        // strings, so an enabled command with nothing to list ("") is not mistaken for a disabled
        // one.
        if (mpDispatcher->QueryState(SID_CLIPBOARD_FORMAT_ITEMS, pState) != QFX_ITEM_SET)
            return "disabled";
        const auto* pItem = dynamic_cast<const QvxClipboardFmtItem*>(pState);
        if (!pItem)
            return "no list";
        std::string s;
        for (sal_uInt16 i = 0; i < pItem->Count(); ++i)
        {
            // The blank goes before each entry but the first. Formats 1 and 3 without names and 85
            // with the name "Brevant drawing" give "1 3 85:Brevant drawing".
            s += (i ? " " : "") + std::to_string(pItem->GetClipbrdFormatId(i));
            if (!pItem->GetClipbrdFormatName(i).isEmpty())
                s += ":" + std::string(pItem->GetClipbrdFormatName(i).toUtf8().getStr());
        }
        return s;
    }
    /** Pastes what the view cannot take: the person is told so once, by the module's
        message, and answers it. */
    void pasteRefused()
    {
        // Forgets messages from earlier pastes, so that the count of one below belongs to this
        // paste alone.
        ModalScript::Reset();
        // The answer has to be queued before the command runs, because the message box is modal
        // and opens inside the synchronous paste.
        ModalScript::PushAnswer(RET_OK);
        // The dispatch itself succeeds although nothing is pasted: a refusal is reported to the
        // person and not to the caller.
        ASSERT_EQ(run(u".orv:Paste"), QfxDispatchError::None);
        ASSERT_EQ(ModalScript::GetShown().size(), 1u);
        EXPECT_EQ(ModalScript::GetShown()[0].aKind, rtl::OUString(u"InfoBox"));
        EXPECT_EQ(ModalScript::GetShown()[0].aMessage, QdResId(qd::STR_PASTE_REFUSED).toString());
        // Leaves no message behind, so a later paste can be checked for having shown none.
        ModalScript::Reset();
    }
    /** The page as its undo manager left it: the object count and the number of steps. */
    void expectUnchanged(size_t nUndo)
    {
        // Expects an empty page, so it suits only tests that have nothing on the page at that
        // point.
        EXPECT_EQ(page().GetObjCount(), 0u);
        // nUndo is the count from before the paste; a refused paste must not leave even an empty
        // step.
        EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo);
    }
    // Holds the data between offer() and putOnClipboard(), and until the next offer() replaces it.
    rtl::Reference<quortest::OfferedTransfer> mxOffer;
};

TEST_F(DrawPaste, PlainTextBecomesATextFrameAtTheWindowCentreInOneUndoStep)
{
    // The line feed has to become a paragraph break, which text() shows as a bar: "First
    // line|Second".
    offer().String(QOT_FORMAT_STRING, u"First line\nSecond");
    putOnClipboard();
    ASSERT_EQ(run(u".orv:Paste"), QfxDispatchError::None);
    ASSERT_EQ(page().GetObjCount(), 1u);
    QdrObject* pText = obj(0);
    EXPECT_EQ(pText->GetObjIdentifier(), OBJ_TEXT);
    EXPECT_EQ(text(pText), "First line|Second");
    const Size aWin = win().GetOutputSizePixel();
    // The window's centre is taken in pixels and converted to the page's units before it is
    // compared; the tolerance of 1 below allows for rounding in that conversion and in halving the
    // frame's size.
    const Point aCentre = logic(Rectangle(Point(), aWin).Center());
    EXPECT_LE(std::abs(pText->GetLogicRect().Center().X() - aCentre.X()), 1);
    EXPECT_LE(std::abs(pText->GetLogicRect().Center().Y() - aCentre.Y()), 1);
    EXPECT_GT(pText->GetLogicRect().GetWidth(), pText->GetLogicRect().GetHeight());
    EXPECT_EQ(marked(), 1u);
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), 1u);
    // One undo has to take the frame away entirely, which together with the count of 1 shows that
    // inserting it and filling it are a single step.
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(page().GetObjCount(), 0u);
}

TEST_F(DrawPaste, ADataSourcesColumnBecomesAFieldControlBoundToItAtTheCentre)
{
    // As the data browser copies a column's title.
    qvx::ODataAccessDescriptor aColumn;
    aColumn[qvx::DataAccessDescriptorProperty::DataSource] <<= rtl::OUString(u"Bibliography");
    aColumn[qvx::DataAccessDescriptorProperty::CommandType] <<= sal_Int32(0);
    aColumn[qvx::DataAccessDescriptorProperty::Command] <<= rtl::OUString(u"biblio");
    aColumn[qvx::DataAccessDescriptorProperty::ColumnName] <<= rtl::OUString(u"Author");
    // The descriptor goes on the clipboard in its text form, as plain bytes under the database
    // field format.
    offer().Bytes(QOT_FORMATSTR_ID_DBFIELD, std::string(aColumn.toText().getStr()));
    putOnClipboard();
    ASSERT_EQ(run(u".orv:Paste"), QfxDispatchError::None);
    ASSERT_EQ(page().GetObjCount(), 1u);
    // The paste has to make a control object and not a text frame holding the descriptor's text,
    // which the cast tells apart.
    const auto* pControl = dynamic_cast<const QdrOrvObj*>(obj(0));
    ASSERT_NE(pControl, nullptr) << "a form control";
    const auto xModel = pControl->GetOrvControlModel();
    ASSERT_TRUE(xModel.is());
    // Reads a string property of the control's model by name, as UTF-8 for comparing.
    const auto value = [&xModel](const char16_t* pName)
    {
        rtl::OUString aValue;
        xModel->getPropertyValue(rtl::OUString(pName)) >>= aValue;
        return std::string(aValue.toUtf8().getStr());
    };
    // The column's name ends up as the control's DataField, while source and command keep the
    // values they had in the descriptor.
    EXPECT_EQ(value(u"DataField"), "Author");
    EXPECT_EQ(value(u"DataSourceName"), "Bibliography");
    EXPECT_EQ(value(u"Command"), "biblio");
    const Point aCentre = logic(Rectangle(Point(), win().GetOutputSizePixel()).Center());
    EXPECT_LE(std::abs(pControl->GetLogicRect().Center().X() - aCentre.X()), 1);
    EXPECT_LE(std::abs(pControl->GetLogicRect().Center().Y() - aCentre.Y()), 1);
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), 1u);
}

TEST_F(DrawPaste, PastedTextIsSavedAsATextFrameAnotherProgramReads)
{
    offer().Bytes(QOT_FORMAT_RTF, "{\\rtf1\\ansi Pasted {\\i rich}\\par text}");
    putOnClipboard();
    ASSERT_EQ(run(u".orv:Paste"), QfxDispatchError::None);
    ASSERT_EQ(page().GetObjCount(), 1u);
    // The italic run must not split the paragraph, and \par must: "Pasted ", "rich" and the break
    // give "Pasted rich|text". The blank after \par only ends the control word and is not part of
    // the text.
    EXPECT_EQ(qdtest::textsOfSavedFirstSlide(maDoc), "frame Pasted rich|text\nnotes \n");
}

TEST_F(DrawPaste, RichTextIsReadAndAnUnreadableRungInsertsNothing)
{
    struct Case
    {
        const char* pName;
        const char* pRtf;
        const char* pExpected; // the frame's text, or null: nothing inserted
    };
    // The damaged case leaves both of its groups open, and the next one lacks the RTF header
    // altogether. Both must insert nothing instead of the part that could be read.
    const Case aCases[] = {
        {"paragraphs", "{\\rtf1\\ansi Hello {\\b bold}\\par second line}",
         "Hello bold|second line"},
        {"damaged", "{\\rtf1\\ansi unclosed {\\b group", nullptr},
        {"not rtf at all", "plain words", nullptr},
        // a table whose row never ends is refused, and the plain text is not taken instead, as
        // the table's rung decides alone (tables: TableCellsOnASlide)
        {"table", "{\\rtf1\\trowd\\cellx1000 A\\cell\\row", nullptr},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        offer().Bytes(QOT_FORMAT_RTF, c.pRtf).String(QOT_FORMAT_STRING, u"stand-in");
        putOnClipboard();
        // Taken before the paste, so both outcomes are measured against it: the same count when
        // refused, one more when pasted.
        const size_t nUndo = maUndoManager.GetUndoActionCount();
        if (!c.pExpected)
        {
            pasteRefused();
            expectUnchanged(nUndo);
            continue;
        }
        ASSERT_EQ(run(u".orv:Paste"), QfxDispatchError::None);
        ASSERT_EQ(page().GetObjCount(), 1u);
        EXPECT_EQ(text(obj(0)), c.pExpected);
        EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo + 1);
        // RemoveObject() takes the object off the page but does not destroy it, so it is deleted
        // here. The page is then empty again, as obj(0) and expectUnchanged() need it for the next
        // case.
        delete page().RemoveObject(0);
        // The paste's step still refers to the object just deleted and must not be run afterwards.
        maUndoManager.Clear();
    }
}

TEST_F(DrawPaste, TextBesideABookmarkOrOfAnotherFormatIsOnlyTakenWhenForced)
{
    // The string is the bookmark's address as plain text, and the bookmark's own bytes are not in
    // the length-prefixed form a link is read from. So neither gives a frame by the ordinary
    // paste.
    offer()
        .String(QOT_FORMAT_STRING, u"https://example.org/")
        .Bytes(QOT_FORMATSTR_ID_NETSCAPE_BOOKMARK, "bookmark");
    putOnClipboard();
    pasteRefused();
    expectUnchanged(0);
    // A forced format the data does not offer inserts nothing.
    pasteAs(QOT_FORMAT_BITMAP);
    expectUnchanged(0);
    // The same clipboard that was refused above: naming the format skips the rule that holds plain
    // text back beside a bookmark.
    pasteAs(QOT_FORMAT_STRING);
    ASSERT_EQ(page().GetObjCount(), 1u);
    EXPECT_EQ(text(obj(0)), "https://example.org/");
}

// Paste Special in a format that inserts nothing still takes a link beside it, as Paste does:
// a URL field in a new frame showing the link's description.
TEST_F(DrawPaste, PasteSpecialTakesALinkWhereItsFormatInsertsNothing)
{
    // A bookmark as the clipboard carries it: URL and description, each a 32-bit length and
    // UTF-16 units, little-endian.
    std::string aBookmark;
    // Writes the URL first and the description second, with no terminator between them. The 20
    // units of the URL give the length bytes 14 00 00 00 and then 40 bytes; "Example" gives 07 00
    // 00 00 and then 14, so the whole is 62 bytes.
    for (const std::u16string_view aText : {u"https://example.org/", u"Example"})
    {
        // The length counts UTF-16 units, not bytes, and goes out lowest byte first.
        for (int i = 0; i < 4; ++i)
            aBookmark += char((aText.size() >> (8 * i)) & 0xFF);
        // For these ASCII letters the second byte of each unit is zero. Appending the two as a
        // list of chars keeps it, where a C string would end there.
        for (const char16_t c : aText)
            aBookmark += {char(c & 0xFF), char(c >> 8)};
    }
    // The rich text is unreadable, so the format asked for inserts nothing and the bookmark is the
    // only thing left that can give a frame.
    offer()
        .Bytes(QOT_FORMATSTR_ID_NETSCAPE_BOOKMARK, aBookmark)
        .Bytes(QOT_FORMAT_RTF, "not rich text");
    putOnClipboard();
    pasteAs(QOT_FORMAT_RTF);
    ASSERT_EQ(page().GetObjCount(), 1u);
    const OutlinerParaObject* pText = obj(0)->GetOutlinerParaObject();
    ASSERT_NE(pText, nullptr);
    const QvxURLField* pURL = nullptr;
    // A field is held as a character attribute of its paragraph, not as letters in the text, so it
    // is looked for among the attributes of the first paragraph.
    for (const EECharAttrib& r : pText->GetTextObject().paras().at(0).aCharAttribs)
        if (const auto* pItem = dynamic_cast<const QvxFieldItem*>(r.pItem.get()))
            pURL = dynamic_cast<const QvxURLField*>(pItem->GetField());
    ASSERT_NE(pURL, nullptr) << "a URL field";
    EXPECT_EQ(pURL->GetURL(), rtl::OUString(u"https://example.org/"));
    EXPECT_EQ(pURL->GetRepresentation(), rtl::OUString(u"Example"));
}

TEST_F(DrawPaste, PastedTextGoesIntoTheOpenTextAtTheCaret)
{
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    click(Point(100, 100));
    type("ab");
    // Moves the caret between the two letters, so that the result tells a paste at the caret
    // ("aXYb") from one appended at the end ("abXY").
    key(KEY_LEFT);
    offer().Bytes(QOT_FORMAT_RTF, "{\\rtf1 XY}");
    putOnClipboard();
    pasteAs(QOT_FORMAT_RTF);
    // Ends the edit first, so that the text is read from the finished object.
    key(KEY_ESCAPE);
    ASSERT_EQ(page().GetObjCount(), 1u);
    EXPECT_EQ(text(obj(0)), "aXYb");
}

TEST_F(DrawPaste, APictureBecomesAGraphicObjectOnThePageInOneUndoStep)
{
    // Both formats run through the same checks, as the size, the mark and the undo step must not
    // depend on which one the picture came in.
    for (const sal_uInt32 nFormat : {QOT_FORMATSTR_ID_SVXB, QOT_FORMAT_BITMAP})
    {
        SCOPED_TRACE(nFormat);
        offer().Picture(nFormat, bitmapGraphic(40, 30));
        putOnClipboard();
        ASSERT_EQ(run(u".orv:Paste"), QfxDispatchError::None);
        ASSERT_EQ(page().GetObjCount(), 1u);
        auto* pGraf = dynamic_cast<QdrGrafObj*>(obj(0));
        ASSERT_NE(pGraf, nullptr);
        EXPECT_EQ(pGraf->GetGraphicType(), GRAPHIC_BITMAP);
        EXPECT_EQ(pGraf->GetGraphic().GetSizePixel(), Size(40, 30));
        // 40 by 30 pixels of the window at 100 %, whatever its zoom.
        const Rectangle& rRect = pGraf->GetLogicRect();
        // The map mode is given explicitly, without the window's zoom, so 40 by 30 pixels convert
        // to the same length at whatever zoom the view has. The tolerance of 2 covers rounding.
        const Size aExpected = win().PixelToLogic(Size(40, 30), MapMode(MAP_100TH_MM));
        EXPECT_LE(std::abs(rRect.GetWidth() - aExpected.Width()), 2);
        EXPECT_LE(std::abs(rRect.GetHeight() - aExpected.Height()), 2);
        EXPECT_TRUE(Rectangle(Point(), page().GetSize()).IsInside(rRect));
        EXPECT_EQ(marked(), 1u);
        EXPECT_EQ(maUndoManager.GetUndoActionCount(), 1u);
        EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
        EXPECT_EQ(page().GetObjCount(), 0u);
        // The undo has already emptied the page; clearing the manager lets the next format start
        // without steps.
        maUndoManager.Clear();
    }
}

TEST_F(DrawPaste, AMetafileWrappingOneBitmapIsPastedAsThatBitmap)
{
    struct Case
    {
        const char* pName;
        bool bLine;
        GraphicType eExpected;
    };
    // The two cases differ in one action only. A fill colour draws nothing by itself, so the first
    // metafile comes down to its bitmap; the line in the second is lost if only the bitmap is
    // kept, so that one has to stay a metafile.
    for (const Case& c : {Case{"bitmap and colours", false, GRAPHIC_BITMAP},
                          Case{"bitmap and a line", true, GRAPHIC_GDIMETAFILE}})
    {
        SCOPED_TRACE(c.pName);
        Bitmap aBitmap(Size(20, 10), 24);
        aBitmap.Erase(Color(0xFF0000));
        GDIMetaFile aMtf;
        aMtf.AddAction(new MetaFillColorAction(Color(0x00FF00), true));
        aMtf.AddAction(new MetaBmpAction(Point(0, 0), aBitmap));
        if (c.bLine)
            aMtf.AddAction(new MetaLineAction(Point(0, 0), Point(500, 500)));
        aMtf.SetPrefMapMode(MapMode(MAP_100TH_MM));
        // In hundredths of a millimetre, so 20 by 10 mm: the same two to one shape as the 20 by 10
        // pixel bitmap.
        aMtf.SetPrefSize(Size(2000, 1000));
        offer().Picture(QOT_FORMAT_GDIMETAFILE, Graphic(aMtf));
        putOnClipboard();
        ASSERT_EQ(run(u".orv:Paste"), QfxDispatchError::None);
        ASSERT_EQ(page().GetObjCount(), 1u);
        auto* pGraf = dynamic_cast<QdrGrafObj*>(obj(0));
        ASSERT_NE(pGraf, nullptr);
        EXPECT_EQ(pGraf->GetGraphicType(), c.eExpected);
        delete page().RemoveObject(0);
        maUndoManager.Clear();
    }
}

TEST_F(DrawPaste, TheDrawingFormatOfAnotherProcessPastesItsShapesAndDamagedOnesAreRefused)
{
    // The drawing format this module writes, as another process would hand it over.
    QdrObject* pRect = drawRect(Point(40, 40), Point(120, 100));
    ASSERT_NE(pRect, nullptr);
    // A copy, because the object it comes from is deleted before the comparison.
    const Rectangle aRect = pRect->GetLogicRect();
    ASSERT_EQ(run(u".orv:Copy"), QfxDispatchError::None);
    // The bytes are fetched while the module's own copy is on the clipboard and are offered again
    // below by a foreign transfer object. The paste then has only the serialized package to go by.
    const TransferableDataHelper aOwn = TransferableDataHelper::CreateFromSystemClipboard(&win());
    com::tav::quor::orv::Sequence<sal_Int8> aPackage;
    ASSERT_TRUE(aOwn.GetSequence(QOT_FORMATSTR_ID_DRAWING, aPackage));
    const std::vector<sal_Int8> aBytes(aPackage.getConstArray(),
                                       aPackage.getConstArray() + aPackage.getLength());
    // The original has to go, or the object count of 1 after the paste would be wrong.
    delete page().RemoveObject(0);
    maUndoManager.Clear();

    // Text is offered as well, so the rectangle found afterwards also shows that the drawing
    // format is preferred to it.
    offer().Bytes(QOT_FORMATSTR_ID_DRAWING, aBytes).String(QOT_FORMAT_STRING, u"stand-in");
    putOnClipboard();
    ASSERT_EQ(run(u".orv:Paste"), QfxDispatchError::None);
    ASSERT_EQ(page().GetObjCount(), 1u);
    EXPECT_EQ(obj(0)->GetObjIdentifier(), OBJ_RECT);
    // Only the size is compared; the place where the shape lands is not part of this check.
    EXPECT_EQ(obj(0)->GetLogicRect().GetSize(), aRect.GetSize());
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), 1u);
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    maUndoManager.Clear();

    // Bytes that are no package: nothing, and the plain text beside them is not taken either.
    offer().Bytes(QOT_FORMATSTR_ID_DRAWING, "PK\x03\x04 broken").String(QOT_FORMAT_STRING, u"x");
    putOnClipboard();
    pasteRefused();
    expectUnchanged(0);

    // The same package as an embedded document of this module's class: its objects.
    TransferableObjectDescriptor aOwnClass;
    // The class id in the descriptor is what makes the difference: with this module's own, the
    // package is opened and its shapes are inserted, and no embedded object is made around them.
    aOwnClass.maClassName = qd::DrawDocShell::GetClassId().GetHexName();
    offer()
        .Descriptor(QOT_FORMATSTR_ID_OBJECTDESCRIPTOR, aOwnClass)
        .Bytes(QOT_FORMATSTR_ID_EMBED_SOURCE, aBytes);
    putOnClipboard();
    ASSERT_EQ(run(u".orv:Paste"), QfxDispatchError::None);
    ASSERT_EQ(page().GetObjCount(), 1u);
    EXPECT_EQ(obj(0)->GetObjIdentifier(), OBJ_RECT);
    delete page().RemoveObject(0);
}

TEST_F(DrawPaste, AnotherKindsEmbeddedObjectIsKeptAsItsDataWithThePictureBesideIt)
{
    // The document's own storage, in which the pasted objects' data is looked up by name further
    // down.
    QotZipStorage& rObjects = *storagekit::getZipStorage(maDoc.getStorage());
    // Storages give unsigned bytes and the clipboard takes signed ones; the bit patterns stay the
    // same.
    const auto asBytes = [](const std::vector<sal_uInt8>& r)
    { return std::vector<sal_Int8>(r.begin(), r.end()); };
    auto pPackage = QotZipStorage::CreateEmpty();
    pPackage->SetMediaType(u"application/vnd.oasis.opendocument.chart");
    pPackage->OpenStreamElement(u"content.xml", QotElementMode::READWRITE)->Write("<chart/>", 8);
    QotStorage aCompound;
    aCompound.OpenQotStream(u"Contents")->SetData({1, 2, 3});
    const std::vector<sal_uInt8> aCompoundBytes = aCompound.GetBytes();
    const struct
    {
        const char* pWhat;
        std::vector<sal_Int8> aBytes;
        // Tells where the data is expected: a compound file is kept whole as one stream, a package
        // as a storage of its own inside the document.
        bool bStream;
    } CASES[] = {
        {"a chart package", asBytes(pPackage->GetBytes()), false},
        {"a compound file", asBytes(aCompoundBytes), true},
    };
    for (const auto& c : CASES)
    {
        SCOPED_TRACE(c.pWhat);
        TransferableObjectDescriptor aDesc;
        // A class other than this module's, so the data is kept as an object and not taken apart
        // into shapes.
        aDesc.maClassName = u"0123456789ABCDEF0123456789ABCDEF";
        aDesc.maSize = Size(6000, 4000);
        offer()
            .Descriptor(QOT_FORMATSTR_ID_OBJECTDESCRIPTOR, aDesc)
            .Bytes(QOT_FORMATSTR_ID_EMBED_SOURCE, c.aBytes)
            .Picture(QOT_FORMAT_BITMAP, bitmapGraphic(40, 30));
        putOnClipboard();
        ASSERT_EQ(run(u".orv:Paste"), QfxDispatchError::None);
        ASSERT_EQ(page().GetObjCount(), 1u);
        auto* pObj = dynamic_cast<QdrOle2Obj*>(obj(0));
        ASSERT_NE(pObj, nullptr);
        EXPECT_TRUE(pObj->IsConnected());
        // The descriptor's size, not shrunk.
        EXPECT_EQ(pObj->GetLogicRect().GetSize(), Size(6000, 4000));
        // One name leads to both parts: the object's data at the top of the storage, and its
        // picture under the same name in ObjectReplacements.
        const rtl::OUString aName = pObj->GetPersistName();
        if (c.bStream)
            EXPECT_EQ(rObjects.OpenStreamElement(aName, QotElementMode::READ)->GetData(),
                      aCompoundBytes);
        else
        {
            QotZipStorage* pSub = rObjects.OpenStorageElement(aName, QotElementMode::READ);
            EXPECT_EQ(pSub->GetMediaType(), u"application/vnd.oasis.opendocument.chart");
            const std::vector<sal_uInt8>& rXml =
                pSub->OpenStreamElement(u"content.xml", QotElementMode::READ)->GetData();
            EXPECT_EQ(std::string(rXml.begin(), rXml.end()), "<chart/>");
        }
        // The picture the data offers, as PNG, shows the object where it cannot run.
        QotZipStorage* pPictures =
            rObjects.OpenStorageElement(u"ObjectReplacements", QotElementMode::READ);
        ASSERT_TRUE(pPictures->IsStreamElement(aName));
        const QotZipStream* pPicture = pPictures->OpenStreamElement(aName, QotElementMode::READ);
        EXPECT_EQ(pPicture->GetMediaType(), u"image/png");
        // Checked before the iterators below reach into the data. A PNG starts with an 8-byte
        // signature that has the letters "PNG" at offsets 1 to 3.
        ASSERT_GT(pPicture->GetData().size(), 8u);
        EXPECT_EQ(std::string(pPicture->GetData().begin() + 1, pPicture->GetData().begin() + 4),
                  "PNG");
        delete page().RemoveObject(0);
    }
    // Data that is neither: nothing.
    TransferableObjectDescriptor aDesc;
    aDesc.maClassName = u"0123456789ABCDEF0123456789ABCDEF";
    // The descriptor alone announces an object, but the bytes are neither a package nor a compound
    // file.
    offer()
        .Descriptor(QOT_FORMATSTR_ID_OBJECTDESCRIPTOR, aDesc)
        .Bytes(QOT_FORMATSTR_ID_EMBED_SOURCE, "no object");
    putOnClipboard();
    pasteRefused();
    EXPECT_EQ(page().GetObjCount(), 0u);
}

TEST_F(DrawPaste, AFileThatIsAGraphicIsInsertedOnceTheTimerFiresAndOthersAreRefused)
{
    const quortest::TempDir aTempDir("qd-dropfile");
    const std::string aDir = aTempDir.path().string();
    const rtl::OUString aPicture = rtl::OUString::fromUtf8(aDir + "/picture.ppm");
    const rtl::OUString aNotes = rtl::OUString::fromUtf8(aDir + "/notes.txt");
    {
        // A binary portable pixmap of 16 by 8 grey pixels.
        const std::string aPixmap = "P6\n16 8\n255\n" + std::string(16 * 8 * 3, '\x80');
        // Both streams live in this inner block, so the files are closed before a paste opens
        // them.
        QvFileStream aOut(aPicture, STREAM_WRITE);
        aOut.Write(aPixmap.data(), aPixmap.size());
        QvFileStream aText(aNotes, STREAM_WRITE);
        aText.Write("no picture", 10);
    }
    std::vector<ErrCode> aReported;
    // Collects the codes of reported errors in place of showing them. The vector is declared first
    // and so outlives the handler that writes to it.
    ErrorHandler::Registration aHandler([&aReported](ErrCode nCode, const rtl::OUString&,
                                                     sal_uInt16) { aReported.push_back(nCode); });

    offer().String(QOT_FORMAT_FILE, aPicture);
    putOnClipboard();
    pasteAs(QOT_FORMAT_FILE);
    EXPECT_EQ(page().GetObjCount(), 0u) << "the file waits for the timer";
    // The name is queued at once, but the file is only read and inserted when the timer fires.
    ASSERT_EQ(view().GetDroppedFileNames().size(), 1u);
    // Moves the application's clock on so that the timer fires within the test, without real
    // waiting.
    Application::AdvanceTime(50);
    EXPECT_TRUE(aReported.empty());
    ASSERT_EQ(page().GetObjCount(), 1u);
    auto* pGraf = dynamic_cast<QdrGrafObj*>(obj(0));
    ASSERT_NE(pGraf, nullptr);
    EXPECT_EQ(pGraf->GetGraphic().GetSizePixel(), Size(16, 8));
    EXPECT_TRUE(aReported.empty());

    // A list: the picture goes in, the text file stops the list and is reported.
    offer().String(QOT_FORMAT_FILE_LIST, aPicture + u"\n" + aNotes + u"\n" + aPicture);
    putOnClipboard();
    pasteAs(QOT_FORMAT_FILE_LIST);
    // All three names are queued as they stand; whether a file can be used is only found out when
    // the timer fires.
    EXPECT_EQ(view().GetDroppedFileNames().size(), 3u);
    Application::AdvanceTime(50);
    // One picture from before plus the first of the list. The third name is the same good picture,
    // so a count of 3 would mean that the list went on after the text file failed.
    EXPECT_EQ(page().GetObjCount(), 2u);
    ASSERT_EQ(aReported.size(), 1u);
    EXPECT_EQ(aReported[0], ERRCODE_IO_GENERAL);

    // A sound is a medium: a media object at the drop position, 50 mm square (no frame size).
    const rtl::OUString aSound = rtl::OUString::fromUtf8(aDir + "/tone.wav");
    {
        QvFileStream aOut(aSound, STREAM_WRITE);
        // The length is given because the header holds zero bytes: 4 for "RIFF", 4 for the size
        // and 8 for "WAVEfmt " make 16.
        aOut.Write("RIFF\x24\0\0\0WAVEfmt ", 16);
    }
    offer().String(QOT_FORMAT_FILE, aSound);
    putOnClipboard();
    pasteAs(QOT_FORMAT_FILE);
    Application::AdvanceTime(50);
    ASSERT_EQ(page().GetObjCount(), 3u);
    auto* pMedia = dynamic_cast<QdrMediaObj*>(obj(2));
    ASSERT_NE(pMedia, nullptr);
    EXPECT_EQ(pMedia->GetLogicRect().GetSize(), Size(5000, 5000));
    EXPECT_EQ(pMedia->getMimeType(), rtl::OUString("audio/x-wav"));
    // Still the one error from the list, as the vector is not cleared in between.
    EXPECT_EQ(aReported.size(), 1u) << "nothing more reported";
}

TEST_F(DrawPaste, ThePasteCommandsFollowTheClipboardListener)
{
    EXPECT_EQ(pasteState(), QFX_ITEM_DISABLED) << "an empty clipboard";
    EXPECT_EQ(listedFormats(), "disabled");

    // Anything at all enables paste, but the menu lists only what can be pasted.
    offer().Bytes(4, "unknown");
    putOnClipboard();
    EXPECT_NE(pasteState(), QFX_ITEM_DISABLED);
    EXPECT_EQ(listedFormats(), "");

    TransferableObjectDescriptor aNamed;
    aNamed.maTypeName = u"Brevant drawing";
    offer()
        .String(QOT_FORMAT_STRING, u"t")
        .Bytes(4, "unknown")
        .Picture(QOT_FORMAT_GDIMETAFILE, Graphic(GDIMetaFile()))
        .Bytes(QOT_FORMATSTR_ID_EMBED_SOURCE, "object")
        .Descriptor(QOT_FORMATSTR_ID_OBJECTDESCRIPTOR, aNamed)
        .Bytes(QOT_FORMATSTR_ID_EMBED_SOURCE_OLE, "ole");
    putOnClipboard();
    // Six formats give three entries, in the order offered. The unknown format and the descriptor
    // are not listed themselves, the descriptor only lends its type name to entry 85, and the OLE
    // form of the object adds no second entry.
    EXPECT_EQ(listedFormats(), "1 3 85:Brevant drawing");

    // An embedded object without a named descriptor is listed once, by its id.
    offer().Bytes(QOT_FORMATSTR_ID_EMBED_SOURCE, "object").Bytes(QOT_FORMAT_RTF, "{\\rtf1 x}");
    putOnClipboard();
    // Without a descriptor there is no name to show, so the entry is the bare id; 85 stays ahead
    // of 10 because it was offered first.
    EXPECT_EQ(listedFormats(), "85 10");

    // The clipboard emptied by someone else reaches the shell through its listener.
    guikit::SystemClipboard::get()->setContents({}, {});
    EXPECT_EQ(pasteState(), QFX_ITEM_DISABLED);
    EXPECT_EQ(listedFormats(), "disabled");
}

TEST_F(DrawPaste, ASlideShowsShellNeverPastes)
{
    // There is text to paste, so the disabled state below comes from the show's shell and not from
    // an empty clipboard.
    offer().String(QOT_FORMAT_STRING, u"text");
    putOnClipboard();
    ::Window* pPane = new ::Window(&mpFrame->GetWindow());
    qd::PresentationViewShell aShow(mpFrame.get(), *mpBase, pPane, nullptr);
    QfxItemSet aSet(maDoc.GetItemPool(), SID_PASTE, SID_PASTE);
    // The slot starts with an ordinary item, so it counts as disabled only if GetPasteState()
    // makes it so.
    aSet.Put(QfxVoidItem(SID_PASTE));
    aShow.GetPasteState(aSet);
    EXPECT_EQ(aSet.GetItemState(SID_PASTE), QFX_ITEM_DISABLED);
    EXPECT_FALSE(aShow.IsPastePossible());
    // The draw view shell beside it pastes.
    EXPECT_NE(pasteState(), QFX_ITEM_DISABLED);
}
} // namespace

TEST_F(DrawPaste, TextLongerThanAPasteTakesIsRefusedWholeInAndOutOfText)
{
    // Lines of 1023 characters, each with its line feed: the longest paste and one more.
    const auto lines = [](sal_Int32 nChars)
    {
        std::u16string aText;
        while (sal_Int32(aText.size()) < nChars)
            aText += aText.size() % 1024 == 1023 ? u'\n' : u'x';
        return rtl::OUString(aText.data(), nChars);
    };
    offer().String(QOT_FORMAT_STRING, lines(qd::View::PASTE_TEXT_MAX_LEN + 1));
    putOnClipboard();
    pasteRefused();
    expectUnchanged(0);
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    click(Point(100, 100));
    type("ab");
    // The same clipboard, now with the caret in open text: the limit holds there too, and "ab"
    // must stay as typed, without a part of the paste.
    pasteRefused();
    key(KEY_ESCAPE);
    ASSERT_EQ(page().GetObjCount(), 1u);
    EXPECT_EQ(text(obj(0)), "ab");

    offer().String(QOT_FORMAT_STRING, lines(qd::View::PASTE_TEXT_MAX_LEN));
    putOnClipboard();
    ASSERT_EQ(run(u".orv:Paste"), QfxDispatchError::None);
    ASSERT_EQ(page().GetObjCount(), 2u) << "the longest paste is taken";
    // Counts only messages since pasteRefused() last reset the script.
    EXPECT_TRUE(ModalScript::GetShown().empty()) << "a paste taken says nothing";
    // 256 lines, and the empty paragraph after the last line feed.
    EXPECT_EQ(obj(1)->GetOutlinerParaObject()->GetTextObject().GetParagraphCount(), 257);
}

TEST_F(DrawPaste, AnotherProgramsPngIsAPictureAndABrokenOneInsertsNothing)
{
    std::vector<sal_uInt8> aPNG;
    ASSERT_TRUE(EncodeBitmapToPNG(qdtest::twoColourBitmap(), aPNG));
    const std::vector<sal_Int8> aBytes(aPNG.begin(), aPNG.end());
    // The first 40 bytes hold the 8-byte signature and the whole 25-byte header chunk, 33
    // together, but no complete image data. Checking the signature or the size alone would let
    // this file through.
    offer().Bytes(QOT_FORMAT_BITMAP, std::vector<sal_Int8>(aBytes.begin(), aBytes.begin() + 40));
    putOnClipboard();
    pasteRefused();
    expectUnchanged(0);
    offer().Bytes(QOT_FORMAT_BITMAP, aBytes);
    putOnClipboard();
    ASSERT_EQ(run(u".orv:Paste"), QfxDispatchError::None);
    ASSERT_EQ(page().GetObjCount(), 1u);
    auto* pGraf = dynamic_cast<QdrGrafObj*>(obj(0));
    ASSERT_NE(pGraf, nullptr);
    EXPECT_EQ(pGraf->GetGraphic().GetSizePixel(), Size(40, 20));
}

TEST_F(DrawPaste, APictureWhileTextIsEditedBecomesAPictureBesideTheText)
{
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    click(Point(100, 100));
    type("ab");
    offer().Picture(QOT_FORMAT_BITMAP, bitmapGraphic(40, 30));
    putOnClipboard();
    ASSERT_EQ(run(u".orv:Paste"), QfxDispatchError::None);
    key(KEY_ESCAPE);
    ASSERT_EQ(page().GetObjCount(), 2u);
    // The text frame was there first and keeps index 0; its text is unchanged, so the picture
    // neither went into it nor replaced it.
    EXPECT_EQ(text(obj(0)), "ab");
    EXPECT_NE(dynamic_cast<QdrGrafObj*>(obj(1)), nullptr);
}

TEST_F(DrawPaste, ClipboardKeysCutCopyAndPasteThroughTheFunction)
{
    // In the text: Ctrl+Shift+Left selects "cd", Ctrl+X cuts it, Ctrl+V puts it back twice.
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    click(Point(100, 100));
    type("ab cd");
    // The selection runs back over the last word only. The cut leaves "ab ", and the two pastes
    // that follow make "ab cd" and then "ab cdcd".
    key(KEY_LEFT, 0, KEY_MOD1 | KEY_SHIFT);
    key(KEY_X, 0, KEY_MOD1);
    key(KEY_V, 0, KEY_MOD1);
    // The second key for paste, tried in the same text as Ctrl+V.
    key(KEY_INSERT, 0, KEY_SHIFT);
    key(KEY_ESCAPE);
    ASSERT_EQ(page().GetObjCount(), 1u);
    EXPECT_EQ(text(obj(0)), "ab cdcd");
    // The frame, marked as the text ends: Ctrl+C and Ctrl+V make a second one, Shift+Delete
    // cuts it.
    settle();
    ASSERT_EQ(marked(), 1u);
    // With no text open, the same keys now act on the marked object and not on letters.
    key(KEY_C, 0, KEY_MOD1);
    key(KEY_V, 0, KEY_MOD1);
    ASSERT_EQ(page().GetObjCount(), 2u);
    key(KEY_DELETE, 0, KEY_SHIFT);
    EXPECT_EQ(page().GetObjCount(), 1u);
    // Read after the cut, so it shows that Shift+Delete puts the object on the clipboard and does
    // not merely delete it.
    TransferableDataHelper aData = TransferableDataHelper::CreateFromSystemClipboard(&win());
    EXPECT_TRUE(aData.HasFormat(QOT_FORMATSTR_ID_DRAWING)) << "the cut frame is on the clipboard";
}
