// The text document stand-in: edits and formatting through cursors, annotations, bookmarks
// and tables; documents it stores read by python3-odf and pandoc; documents python3-odf and
// pandoc wrote read back; damaged packages refused whole.
#include <textobjects.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/datatransfer/DataFlavor.hxx>
#include <com/tav/quor/document/XDocumentInfo.hxx>
#include <com/tav/quor/document/XDocumentInfoSupplier.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XLoadable.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/style/LineSpacing.hxx>
#include <com/tav/quor/style/XStyleFamiliesSupplier.hxx>
#include <com/tav/quor/table/XCell.hxx>
#include <com/tav/quor/text/XBookmarksSupplier.hxx>
#include <com/tav/quor/text/XSimpleText.hxx>
#include <com/tav/quor/text/XTextContentInsert.hxx>
#include <com/tav/quor/text/XTextCursor.hxx>
#include <com/tav/quor/text/XTextDocument.hxx>
#include <com/tav/quor/text/XTextField.hxx>
#include <com/tav/quor/text/XTextFrame.hxx>
#include <com/tav/quor/text/XTextFramesSupplier.hxx>
#include <com/tav/quor/text/XTextSectionsSupplier.hxx>
#include <com/tav/quor/text/XTextFieldsSupplier.hxx>
#include <com/tav/quor/text/XTextRangeBounds.hxx>
#include <com/tav/quor/text/XTextRangeCompare.hxx>
#include <com/tav/quor/text/XTextTable.hxx>
#include <com/tav/quor/text/XTextTablesSupplier.hxx>
#include <com/tav/quor/text/XLineCursor.hxx>
#include <com/tav/quor/text/XPageCursor.hxx>
#include <com/tav/quor/text/XTextViewCursor.hxx>
#include <com/tav/quor/text/XTextViewCursorSupplier.hxx>
#include <com/tav/quor/table/XTableRows.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <com/tav/quor/view/XViewCursor.hxx>
#include <com/tav/quor/view/XSelectionSupplier.hxx>
#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/awt/XControl.hxx>
#include <com/tav/quor/awt/XControlModel.hxx>
#include <com/tav/quor/awt/XLayoutConstrains.hxx>
#include <com/tav/quor/awt/XListBox.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XDrawPageSupplier.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/form/XFormsSupplier.hxx>
#include <com/tav/quor/view/XControlAccess.hxx>
#include <guikit/clipboard.hxx>
#include <rtl/ref.hxx>
#include <cppo/implbase.hxx>
#include <guikit/svapp.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/util/XModifyListener.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <storagekit/zipstorage.hxx>

#include <runcommand.hxx>
#include <tempdir.hxx>

#include <gtest/gtest.h>

#include <osl/file.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <tuple>

namespace
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace frame = com::tav::quor::frame;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
namespace style = com::tav::quor::style;
namespace table = com::tav::quor::table;
namespace text = com::tav::quor::text;
using rtl::OUString;

const std::string PYTHON = "/usr/bin/python3";

// For messages and searches in std::string. The converted string is a temporary, but its
// characters are copied into the result before it goes.
std::string utf8(const OUString& s)
{
    return s.toUtf8().getStr();
}

// Goes through the C interface, which works on the strings' raw pData handles and writes the URL
// into aUrl through its second argument.
OUString fileUrl(const std::string& rPath)
{
    OUString aUrl;
    osl_getFileURLFromSystemPath(OUString::fromUtf8(rPath.c_str()).pData, &aUrl.pData);
    return aUrl;
}

orv::Reference<text::XTextDocument> newDocument()
{
    return orv::Reference<text::XTextDocument>(textdoc::createTextDocument(), orv::QUERY_THROW);
}

orv::Reference<text::XSimpleText> textOf(const orv::Reference<text::XTextDocument>& xDoc)
{
    return orv::Reference<text::XSimpleText>(xDoc->getText(), orv::QUERY_THROW);
}

// A cursor over [nStart, nEnd) of the document's text.
orv::Reference<text::XTextCursor> cursor(const orv::Reference<text::XTextDocument>& xDoc,
                                         sal_Int16 nStart, sal_Int16 nEnd)
{
    // Offsets count characters from the start of the text, a paragraph break as one and an
    // annotation as one too, although getString() leaves the annotation out. After a note has been
    // inserted, offsets behind it are therefore one higher than the string suggests.
    auto xCursor = textOf(xDoc)->createTextCursor();
    xCursor->goRight(nStart, false);
    xCursor->goRight(sal_Int16(nEnd - nStart), true);
    return xCursor;
}

// Asks any object of the document for its properties. Cursors, annotations, frames, sections and
// the view's cursor all go through here, and an object without properties ends the test with an
// exception at this point.
orv::Reference<beans::XPropertySet> props(const orv::Reference<orv::XInterface>& x)
{
    return orv::Reference<beans::XPropertySet>(x, orv::QUERY_THROW);
}

// Makes an object through the document's own factory. It is not part of the document yet;
// insertContent() or the object's attach() puts it in, and what is set on it before then is no
// step to undo.
orv::Reference<orv::XInterface> create(const orv::Reference<text::XTextDocument>& xDoc,
                                       const char16_t* pService)
{
    return orv::Reference<lang::XMultiServiceFactory>(xDoc, orv::QUERY_THROW)
        ->createInstance(pService);
}

// Inserts without absorbing, so the text in xAt stays. Tests that need the range taken, or a
// cursor moved behind the new content, call insertTextContent themselves with true.
void insertContent(const orv::Reference<text::XTextDocument>& xDoc,
                   const orv::Reference<text::XTextRange>& xAt,
                   const orv::Reference<orv::XInterface>& xContent)
{
    orv::Reference<text::XTextContentInsert>(xDoc->getText(), orv::QUERY_THROW)
        ->insertTextContent(xAt, orv::Reference<text::XTextContent>(xContent, orv::QUERY_THROW),
                            false);
}

// Collects the fields afresh on each call, in the order they stand in the text, so the indexes
// mean positions in the text and shift when a field is added or removed in front.
std::vector<orv::Reference<text::XTextField>>
fields(const orv::Reference<text::XTextDocument>& xDoc)
{
    auto xEnum = orv::Reference<text::XTextFieldsSupplier>(xDoc, orv::QUERY_THROW)
                     ->getTextFields()
                     ->createEnumeration();
    std::vector<orv::Reference<text::XTextField>> aFields;
    while (xEnum->hasMoreElements())
        aFields.emplace_back(xEnum->nextElement(), orv::QUERY_THROW);
    return aFields;
}

// The document the writing tests share: two paragraphs with formatting, an annotation, a
// bookmark and a table.
orv::Reference<text::XTextDocument> sampleDocument()
{
    auto xDoc = newDocument();
    auto xText = textOf(xDoc);
    // "Hello bold  world" is 17 characters and the break is number 17, so "bold" is 6 to 10,
    // "world" 12 to 17 and "Second" 18 to 24. The two spaces are there to check that a run of
    // spaces survives storing.
    xText->insertString(xText->createTextCursor(), u"Hello bold  world\nSecond line", false);
    props(cursor(xDoc, 6, 10))->setPropertyValue(u"CharWeight", orv::Any(150.f));
    props(cursor(xDoc, 12, 17))->setPropertyValue(u"CharPosture", orv::Any(sal_Int16(2)));
    props(cursor(xDoc, 12, 17))->setPropertyValue(u"CharUnderline", orv::Any(sal_Int16(1)));
    props(cursor(xDoc, 18, 24))->setPropertyValue(u"CharHeight", orv::Any(16.f));
    props(cursor(xDoc, 18, 24))->setPropertyValue(u"CharColor", orv::Any(sal_Int32(0x0000ff)));
    props(cursor(xDoc, 18, 24))
        ->setPropertyValue(u"CharFontName", orv::Any(OUString(u"DejaVu Serif")));
    // Paragraph properties need no selected text: a collapsed cursor at 18 is in the second
    // paragraph and formats the whole of it, as the one at 0 does for the first.
    props(cursor(xDoc, 18, 18))->setPropertyValue(u"ParaAdjust", orv::Any(sal_Int16(3)));
    props(cursor(xDoc, 0, 0))
        ->setPropertyValue(u"ParaLineSpacing", orv::Any(style::LineSpacing(0, 150)));

    auto xNote = create(xDoc, u"com.tav.quor.text.TextField.Annotation");
    props(xNote)->setPropertyValue(u"Content", orv::Any(OUString(u"A note")));
    props(xNote)->setPropertyValue(u"Author", orv::Any(OUString(u"Tester")));
    // Inserted after the formatting, because the note takes a character at 5 and pushes everything
    // behind it along by one. "world", formatted at 12 to 17, is at 13 to 18 when the bookmark is
    // put around it.
    insertContent(xDoc, cursor(xDoc, 5, 5), xNote);

    auto xMark = create(xDoc, u"com.tav.quor.text.Bookmark");
    orv::Reference<container::XNamed>(xMark, orv::QUERY_THROW)->setName(u"World");
    insertContent(xDoc, cursor(xDoc, 13, 18), xMark); // the note takes a character

    auto xTable = orv::Reference<text::XTextTable>(create(xDoc, u"com.tav.quor.text.TextTable"),
                                                   orv::QUERY_THROW);
    xTable->initialize(2, 2);
    // At the end of the text the table splits off a paragraph for itself and one behind it. That
    // last one is empty but continues "Second line", so it is centred as well, which the stored
    // dump shows as its final line.
    insertContent(xDoc, orv::Reference<text::XTextRangeBounds>(xText, orv::QUERY_THROW)->getEnd(),
                  xTable);
    const char16_t* aCells[] = {u"A1", u"B1", u"A2", u"B2"};
    const char16_t* aTexts[] = {u"one", u"two", u"three", u"four"};
    for (int i = 0; i < 4; ++i)
        orv::Reference<text::XSimpleText>(xTable->getCellByName(aCells[i]), orv::QUERY_THROW)
            ->setString(aTexts[i]);
    return xDoc;
}

// Several tests store the same document more than once, so storing must leave it as it was. The
// filter name picks the OpenDocument writer; the page test gives another one to export a PDF.
void store(const orv::Reference<text::XTextDocument>& xDoc, const std::string& rPath)
{
    orv::Reference<frame::XStorable>(xDoc, orv::QUERY_THROW)
        ->storeToURL(fileUrl(rPath),
                     {beans::PropertyValue(u"FilterName", 0, orv::Any(OUString(u"writer8")),
                                           beans::PropertyState_DIRECT_VALUE)});
}

// Reads into a new document and lets the exceptions of a failed load through to the caller. Tests
// that check what an existing document keeps after a failed load call XLoadable on that document
// instead.
orv::Reference<text::XTextDocument> load(const std::string& rPath)
{
    auto xDoc = newDocument();
    orv::Reference<frame::XLoadable>(xDoc, orv::QUERY_THROW)
        ->load({beans::PropertyValue(u"URL", 0, orv::Any(fileUrl(rPath)),
                                     beans::PropertyState_DIRECT_VALUE)});
    return xDoc;
}

// The status is checked with a non-fatal expectation because the function returns a value. The
// tool's error output is added to the message, so a missing Python module can be told from a wrong
// document.
std::string runTool(const std::vector<std::string>& rArgs)
{
    std::string aOut;
    std::string aErr;
    const int nStatus = quortest::run(rArgs, &aOut, std::string(), &aErr);
    EXPECT_EQ(0, nStatus) << rArgs[0] << " failed (install python3-odf and pandoc): " << aErr;
    return aOut;
}

TEST(TextDocument, OffersTheTextDocumentService)
{
    orv::Reference<lang::XServiceInfo> xInfo(textdoc::createTextDocument(), orv::QUERY_THROW);
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.text.TextDocument"));
    // A document starts with an empty text and not with none: getText() works at once.
    EXPECT_EQ(u"", newDocument()->getText()->getString());
}

TEST(TextDocument, StoredDocumentIsReadByOdfpy)
{
    quortest::TempDir aDir;
    store(sampleDocument(), aDir.file("sample.odt"));
    // Each formatted run is its own line. The note comes right behind the opening paragraph line
    // and before the bold run, since it stands at offset 5, and the line spacing set as 150 is
    // stored as 150%.
    EXPECT_EQ("P line-height=150% | Hello bold  world\n"
              "A Tester | A note\n"
              "S font-weight=bold | bold\n"
              "B World\n"
              "S font-style=italic,text-underline-style=solid,text-underline-type=single,"
              "text-underline-width=auto | world\n"
              "P text-align=center | Second line\n"
              "S font-name=DejaVu Serif,font-size=16pt,color=#0000ff | Second\n"
              "C Table1 A1 | one\n"
              "C Table1 B1 | two\n"
              "C Table1 A2 | three\n"
              "C Table1 B2 | four\n"
              "P text-align=center | \n",
              runTool({PYTHON, QUOR_ODF_TEXT_DUMP, aDir.file("sample.odt")}));
}

TEST(TextDocument, StoredDocumentIsReadByPandoc)
{
    quortest::TempDir aDir;
    store(sampleDocument(), aDir.file("sample.odt"));
    // Plain output shows one space where the document has two, so it cannot tell whether the run
    // of spaces was kept; the odfpy dump above does that. Annotations and character formats do not
    // show here either.
    EXPECT_EQ("Hello bold world\n\nSecond line\n\n  ------- ------\n  one     two\n"
              "  three   four\n  ------- ------\n",
              runTool({"pandoc", "-f", "odt", "-t", "plain", aDir.file("sample.odt")}));
}

TEST(TextDocument, StoredDocumentReadsBackTheSame)
{
    quortest::TempDir aDir;
    store(sampleDocument(), aDir.file("sample.odt"));
    auto xDoc = load(aDir.file("sample.odt"));
    // Behind "Second line" come two breaks: one opens the paragraph the table stands in, which has
    // no text of its own in the string, the other the empty paragraph behind the table.
    EXPECT_EQ(u"Hello bold  world\nSecond line\n\n", xDoc->getText()->getString());
    store(xDoc, aDir.file("again.odt"));
    // Dumps are compared and not the files, because a package also holds data that changes with
    // each save, such as the date.
    EXPECT_EQ(runTool({PYTHON, QUOR_ODF_TEXT_DUMP, aDir.file("sample.odt")}),
              runTool({PYTHON, QUOR_ODF_TEXT_DUMP, aDir.file("again.odt")}));
}

// One property to read over the characters nStart to nEnd, both offsets in the whole text. With
// nStart equal to nEnd the place itself is asked, as for paragraph properties.
struct PropertyCase
{
    sal_Int16 nStart;
    sal_Int16 nEnd;
    const char16_t* pName;
    orv::Any aValue;
};

TEST(TextDocument, ReadsWhatOdfpyWrote)
{
    quortest::TempDir aDir;
    runTool({PYTHON, QA_DIR "/odfmake.py", aDir.file("odfpy.odt")});
    auto xDoc = load(aDir.file("odfpy.odt"));
    // The two spaces odfpy wrote as they are collapse to one, as OpenDocument says.
    EXPECT_EQ(u"Title\nPlain bold and italic   end\nListed\n\nAfter", xDoc->getText()->getString());
    // Positions: "Title\n" is 6 characters, "Plain " 6 more, " and " 5.
    const PropertyCase aCases[] = {
        {12, 16, u"CharWeight", orv::Any(150.f)},
        {12, 16, u"CharHeight", orv::Any(14.f)},
        {12, 16, u"CharColor", orv::Any(sal_Int32(0xff0000))},
        {6, 11, u"CharWeight", orv::Any(100.f)},
        {21, 27, u"CharPosture", orv::Any(sal_Int32(2))},
        {21, 27, u"CharUnderline", orv::Any(sal_Int16(1))},
        {27, 30, u"CharPosture", orv::Any(sal_Int32(0))},
        {6, 6, u"ParaAdjust", orv::Any(sal_Int16(3))},
        {0, 0, u"ParaAdjust", orv::Any(sal_Int16(0))},
    };
    for (const PropertyCase& r : aCases)
        EXPECT_EQ(r.aValue, props(cursor(xDoc, r.nStart, r.nEnd))->getPropertyValue(r.pName))
            << utf8(r.pName) << " at " << r.nStart;

    auto aFields = fields(xDoc);
    ASSERT_EQ(1u, aFields.size());
    EXPECT_EQ(orv::Any(OUString(u"A remark")), props(aFields[0])->getPropertyValue(u"Content"));
    EXPECT_EQ(orv::Any(OUString(u"Odfpy")), props(aFields[0])->getPropertyValue(u"Author"));
    orv::Reference<text::XTextRangeCompare> xCompare(xDoc->getText(), orv::QUERY_THROW);
    // The note stands at the end of the second paragraph: 27 plus three spaces plus "end" is 33. A
    // result of 0 means that both ranges start at the same place.
    EXPECT_EQ(0, xCompare->compareRegionStarts(cursor(xDoc, 33, 33), aFields[0]->getAnchor()));

    auto xMarks = orv::Reference<text::XBookmarksSupplier>(xDoc, orv::QUERY_THROW)->getBookmarks();
    EXPECT_TRUE(xMarks->hasByName(u"Here"));
    auto xTables =
        orv::Reference<text::XTextTablesSupplier>(xDoc, orv::QUERY_THROW)->getTextTables();
    orv::Reference<text::XTextTable> xGrid(xTables->getByName(u"Grid"), orv::QUERY_THROW);
    EXPECT_EQ(4, xGrid->getCellNames().getLength());
    EXPECT_EQ(
        u"r2c2",
        orv::Reference<text::XText>(xGrid->getCellByName(u"B2"), orv::QUERY_THROW)->getString());
}

TEST(TextDocument, ReadsWhatPandocWrote)
{
    quortest::TempDir aDir;
    // A heading, a paragraph with two spans and a table with a heading row, given as markdown so
    // that the styles and names in the file are pandoc's own choice.
    quortest::writeFile(aDir.file("in.md"), "# Head\n\nSome **strong** and *emph* text.\n\n"
                                            "| a | b |\n|---|---|\n| 1 | 2 |\n");
    runTool({"pandoc", "-f", "markdown", "-t", "odt", "-o", aDir.file("pandoc.odt"),
             aDir.file("in.md")});
    auto xDoc = load(aDir.file("pandoc.odt"));
    const OUString aText = xDoc->getText()->getString();
    // Compares just the beginning, because what the table adds behind it does not matter here.
    // "Head" and its break are 5 characters and "Some " 5 more, so "strong" is 10 to 16 and,
    // behind " and ", "emph" is 21 to 25.
    EXPECT_EQ(0, aText.indexOf(u"Head\nSome strong and emph text.\n")) << utf8(aText);
    EXPECT_EQ(orv::Any(150.f), props(cursor(xDoc, 10, 16))->getPropertyValue(u"CharWeight"));
    EXPECT_EQ(orv::Any(sal_Int32(2)),
              props(cursor(xDoc, 21, 25))->getPropertyValue(u"CharPosture"));
    auto xTables =
        orv::Reference<text::XTextTablesSupplier>(xDoc, orv::QUERY_THROW)->getTextTables();
    ASSERT_EQ(1, xTables->getElementNames().getLength());
    // The table's name was chosen by pandoc, so it is looked up instead of written out. The
    // heading row is row 1, which puts the "2" in B2.
    orv::Reference<text::XTextTable> xTable(xTables->getByName(xTables->getElementNames()[0]),
                                            orv::QUERY_THROW);
    EXPECT_EQ(
        u"2",
        orv::Reference<text::XText>(xTable->getCellByName(u"B2"), orv::QUERY_THROW)->getString());
}

// The smallest package the reader takes: a media type and a content.xml. Both can be replaced, so
// a test can pass a wrong type or XML that is broken on purpose.
std::vector<sal_uInt8>
package(const std::string& rContent,
        const char16_t* pMediaType = u"application/vnd.oasis.opendocument.text")
{
    auto pStorage = QotZipStorage::CreateEmpty();
    pStorage->SetMediaType(pMediaType);
    pStorage->OpenStreamElement(u"content.xml", QotElementMode::READWRITE)
        ->Write(rContent.data(), rContent.size());
    return pStorage->GetBytes();
}

// rBody is pasted in as it is, so it may be malformed where a test wants that. The office, text
// and table prefixes are declared here; a body that uses another one, such as form, has to declare
// it itself.
std::string content(const std::string& rBody)
{
    return "<office:document-content"
           " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
           " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
           " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\">"
           "<office:body><office:text>" +
           rBody + "</office:text></office:body></office:document-content>";
}

// pName also becomes the name of the file written, so it must be usable as one and differ from
// case to case. pWhy is a part of the message expected, not the whole of it.
struct BadCase
{
    const char* pName;
    std::string aBytes;
    const char* pWhy;
};

// A std::string can hold zero bytes, so a package goes through unchanged, can be cut with substr()
// and written with writeFile().
std::string bytes(const std::vector<sal_uInt8>& r)
{
    return std::string(r.begin(), r.end());
}

// The way to a page style leads over the style families by name, then the pages, then the style.
// It returns the style of the document it was given, so after loading it has to be fetched again
// from the new document.
orv::Reference<beans::XPropertySet> pageStyleOf(const orv::Reference<text::XTextDocument>& xDoc)
{
    auto xFamilies =
        orv::Reference<style::XStyleFamiliesSupplier>(xDoc, orv::QUERY_THROW)->getStyleFamilies();
    orv::Reference<container::XNameAccess> xPages(xFamilies->getByName(u"PageStyles"),
                                                  orv::QUERY_THROW);
    return orv::Reference<beans::XPropertySet>(xPages->getByName(u"Standard"), orv::QUERY_THROW);
}

TEST(TextDocument, ThePageStyleIsSetStoredAndReadBackByOdfpy)
{
    auto xDoc = newDocument();
    textOf(xDoc)->setString(u"page");
    EXPECT_EQ(u"Standard",
              props(cursor(xDoc, 0, 0))->getPropertyValue(u"PageStyleName").get<OUString>());
    auto xPage = pageStyleOf(xDoc);
    // The starting values in hundredths of a millimetre: 21000 is a page 210 mm wide, and the
    // margins start at 20 mm. The values that stay unset below must still be these in the file.
    EXPECT_EQ(21000, xPage->getPropertyValue(u"Width").get<sal_Int32>());
    EXPECT_EQ(2000, xPage->getPropertyValue(u"LeftMargin").get<sal_Int32>());
    struct Case
    {
        const char16_t* pName;
        orv::Any aValue;
        bool bTaken;
    } aCases[] = {
        {u"Width", orv::Any(2000.5), true}, // rounded to the nearest hundredth of a mm
        {u"Height", orv::Any(sal_Int32(14800)), true},
        {u"LeftMargin", orv::Any(1500.f), true},
        {u"TopMargin", orv::Any(sal_Int16(1)), true},
        {u"HeaderHeight", orv::Any(sal_Int32(500)), true},
        {u"HeaderBodyDistance", orv::Any(sal_Int32(250)), true},
        {u"FooterBodyDistance", orv::Any(sal_Int32(300)), true},
        {u"GridDisplay", orv::Any(sal_Int32(2)), true},
        {u"RightMargin", orv::Any(sal_Int32(-1)), false},
        {u"RightMargin", orv::Any(1e12), false},
        {u"RightMargin", orv::Any(OUString(u"10")), false},
        {u"GridDisplay", orv::Any(OUString(u"yes")), false},
    };
    for (const Case& r : aCases)
    {
        // Just the refusal that is expected is caught; another type of exception would leave the
        // loop and fail the test.
        bool bTaken = true;
        try
        {
            xPage->setPropertyValue(r.pName, r.aValue);
        }
        catch (const lang::IllegalArgumentException&)
        {
            bTaken = false;
        }
        EXPECT_EQ(r.bTaken, bTaken) << utf8(r.pName);
    }
    EXPECT_THROW(xPage->setPropertyValue(u"Depth", orv::Any(sal_Int32(1))),
                 beans::UnknownPropertyException);
    EXPECT_EQ(2001, xPage->getPropertyValue(u"Width").get<sal_Int32>());
    // Three attempts on the right margin were refused, and it still has the value it started with.
    EXPECT_EQ(2000, xPage->getPropertyValue(u"RightMargin").get<sal_Int32>());

    quortest::TempDir aDir;
    const std::string aPath = aDir.file("page.odt");
    store(xDoc, aPath);
    // Prints the master page with the layout it names, then the layout's page properties, then a
    // line each for header and footer. Attributes that are missing print as "-", so the expected
    // text also pins what is not written.
    const char* const pScript = R"(import sys
from odf.opendocument import load
from odf.style import MasterPage, PageLayout, PageLayoutProperties, HeaderFooterProperties
d = load(sys.argv[1])
m = d.masterstyles.getElementsByType(MasterPage)[0]
print(m.getAttribute('name'), m.getAttribute('pagelayoutname'))
for l in d.automaticstyles.getElementsByType(PageLayout):
    for p in l.getElementsByType(PageLayoutProperties):
        print(' '.join(p.getAttribute(a) or '-' for a in ('pagewidth', 'pageheight', 'margintop',
              'marginbottom', 'marginleft', 'marginright', 'layoutgriddisplay')))
    for p in l.getElementsByType(HeaderFooterProperties):
        print(p.getAttribute('minheight'), p.getAttribute('marginbottom') or '-',
              p.getAttribute('margintop') or '-')
)";
    // The header's distance to the body is stored as its bottom margin and the footer's as its top
    // margin: 250 gives 2.50mm in the second column, 300 gives 3.00mm in the third. The footer had
    // no height set and is written with 0mm.
    EXPECT_EQ("Standard pm1\n20.01mm 148.00mm 0.01mm 20.00mm 15.00mm 20.00mm true\n"
              "5.00mm 2.50mm -\n0mm - 3.00mm\n",
              runTool({PYTHON, "-c", pScript, aPath}));
    auto xBack = pageStyleOf(load(aPath));
    // Compares the values in the document that was stored with those in the one read back, so
    // rounding on the way through the file would show.
    for (const char16_t* p :
         {u"Width", u"Height", u"LeftMargin", u"RightMargin", u"TopMargin", u"BottomMargin",
          u"HeaderHeight", u"HeaderBodyDistance", u"FooterBodyDistance", u"GridDisplay"})
        EXPECT_EQ(xPage->getPropertyValue(p), xBack->getPropertyValue(p)) << utf8(p);
}

TEST(TextDocument, ReadsThePageLayoutOdfpyWrote)
{
    quortest::TempDir aDir;
    const std::string aPath = aDir.file("odfpy-page.odt");
    // The layout "other" comes first and is 5in wide, but the page style names pm7. A reader that
    // took the first layout it met would report 12700 instead of 8.5in, which is 21590.
    runTool({PYTHON, "-c", R"(import sys
from odf.opendocument import OpenDocumentText
from odf.style import MasterPage, PageLayout, PageLayoutProperties
from odf.text import P
d = OpenDocumentText()
other = PageLayout(name='other')
other.addElement(PageLayoutProperties(pagewidth='5in'))
d.automaticstyles.addElement(other)
pl = PageLayout(name='pm7')
pl.addElement(PageLayoutProperties(pagewidth='8.5in', pageheight='11in', marginleft='1cm'))
d.automaticstyles.addElement(pl)
d.masterstyles.addElement(MasterPage(name='Standard', pagelayoutname=pl))
d.text.addElement(P(text='letter'))
d.save(sys.argv[1])
)",
             aPath});
    auto xDoc = load(aPath);
    auto xPage = pageStyleOf(xDoc);
    EXPECT_EQ(21590, xPage->getPropertyValue(u"Width").get<sal_Int32>());
    EXPECT_EQ(27940, xPage->getPropertyValue(u"Height").get<sal_Int32>());
    EXPECT_EQ(1000, xPage->getPropertyValue(u"LeftMargin").get<sal_Int32>());
    EXPECT_EQ(2000, xPage->getPropertyValue(u"TopMargin").get<sal_Int32>()); // not written
    EXPECT_EQ(u"letter", xDoc->getText()->getString());
}

TEST(TextDocument, DamagedFileRaisesIOExceptionNamingItAndKeepsTheDocument)
{
    quortest::TempDir aDir;
    const std::string aGood = bytes(package(content("<text:p>kept</text:p>")));
    // Each case breaks one thing in a package that would otherwise be read. The two large ones are
    // tiny files that ask for a great deal by repetition: one element stands for 99999999 spaces,
    // one row for 1000000 times 1000 cells, so the bounds must hold before anything is built.
    const BadCase aCases[] = {
        {"truncated", aGood.substr(0, aGood.size() / 2), "broken package"},
        {"noZip", "just some text", "broken package"},
        {"notWellFormed", bytes(package(content("<text:p>open"))), "not well-formed"},
        {"doctype",
         bytes(package("<!DOCTYPE x [<!ENTITY e \"boom\">]>" + content("<text:p>&e;</text:p>"))),
         "document type declaration"},
        {"spreadsheet",
         bytes(package(content(""), u"application/vnd.oasis.opendocument.spreadsheet")),
         "no text document"},
        {"noBody",
         bytes(package("<office:document-content xmlns:office=\"urn:oasis:names:tc:"
                       "opendocument:xmlns:office:1.0\"/>")),
         "no text body"},
        {"hugeSpaceRun", bytes(package(content("<text:p><text:s text:c=\"99999999\"/></text:p>"))),
         "spaces"},
        {"hugeTable",
         bytes(package(content("<table:table><table:table-row table:number-rows-repeated="
                               "\"1000000\"><table:table-cell table:number-columns-repeated="
                               "\"1000\"/></table:table-row></table:table>"))),
         "more cells"},
    };
    quortest::writeFile(aDir.file("good.odt"), aGood);
    // Loaded first so that there is something to lose. Each bad file is then loaded into this same
    // document, which must still hold "kept" afterwards.
    auto xDoc = load(aDir.file("good.odt"));
    for (const BadCase& r : aCases)
    {
        const std::string aPath = aDir.file(std::string(r.pName) + ".odt");
        quortest::writeFile(aPath, r.aBytes);
        try
        {
            orv::Reference<frame::XLoadable>(xDoc, orv::QUERY_THROW)
                ->load({beans::PropertyValue(u"URL", 0, orv::Any(fileUrl(aPath)),
                                             beans::PropertyState_DIRECT_VALUE)});
            // Reached when load() returns without throwing; without this line such a case would
            // pass unnoticed, as the checks on the message are in the handler.
            ADD_FAILURE() << r.pName << " was read";
        }
        catch (const io::IOException& e)
        {
            const std::string aMessage = utf8(e.Message);
            // The message must name the file by its URL as well as the reason, so that a user with
            // several files can tell which one was refused.
            EXPECT_NE(std::string::npos, aMessage.find(utf8(fileUrl(aPath)))) << aMessage;
            EXPECT_NE(std::string::npos, aMessage.find(r.pWhy)) << r.pName << ": " << aMessage;
        }
        EXPECT_EQ(u"kept", xDoc->getText()->getString()) << r.pName;
    }
}

TEST(TextDocument, UnreadableFileRaisesIOExceptionSayingWhy)
{
    quortest::TempDir aDir;
    // Opening a folder can succeed where reading from it fails, so this case reaches the second of
    // the two messages, while the missing file stops at the first.
    std::filesystem::create_directory(aDir.path() / "folder.odt");
    const struct
    {
        const char* what;
        std::string aPath;
        const char* pWhy;
    } aCases[] = {
        {"missing file", aDir.file("absent.odt"), "cannot be opened"},
        {"a folder", aDir.file("folder.odt"), "cannot be read"},
    };
    for (const auto& r : aCases)
    {
        SCOPED_TRACE(r.what);
        try
        {
            load(r.aPath);
            ADD_FAILURE() << "was read";
        }
        catch (const io::IOException& e)
        {
            EXPECT_NE(std::string::npos, utf8(e.Message).find(r.pWhy)) << utf8(e.Message);
        }
    }
}

// ---- editing -------------------------------------------------------------------------------

TEST(TextCursor, InsertsAndReplacesText)
{
    auto xDoc = newDocument();
    auto xText = textOf(xDoc);
    auto xCursor = xText->createTextCursor();
    xText->insertString(xCursor, u"one", false);
    xText->insertString(xCursor, u" two", false); // the cursor stands behind what it inserted
    EXPECT_EQ(u"one two", xText->getString());
    EXPECT_TRUE(xCursor->isCollapsed());
    auto xWord = cursor(xDoc, 4, 7);
    EXPECT_EQ(u"two", xWord->getString());
    // With absorb set, the new text takes the place of the range and the cursor then covers
    // exactly the new text, here "three", ready for the next replacement.
    xText->insertString(xWord, u"three", true);
    EXPECT_EQ(u"one three", xText->getString());
    EXPECT_EQ(u"three", xWord->getString());
    // A carriage return with a line feed is one break, not two: four characters go in and the
    // cursor covers the three of "4\n5".
    xWord->setString(u"4\r\n5");
    EXPECT_EQ(u"one 4\n5", xText->getString());
    EXPECT_EQ(u"4\n5", xWord->getString());
}

TEST(TextCursor, MovesAndComparesRegions)
{
    auto xDoc = newDocument();
    auto xText = textOf(xDoc);
    xText->setString(u"abcdef");
    auto xCursor = xText->createTextCursorByRange(cursor(xDoc, 1, 1));
    // From 1 the cursor takes in two characters, "bc". It then stands at 3 with three left, so
    // going right by 10 cannot be done in full and reports false.
    EXPECT_TRUE(xCursor->goRight(2, true));
    EXPECT_EQ(u"bc", xCursor->getString());
    EXPECT_FALSE(xCursor->goRight(10, false));
    xCursor->gotoRange(cursor(xDoc, 2, 2), false);
    // Going to a range while extending takes in the whole of it: from 2 the selection reaches to
    // 5, the end of the range, not to 4 where it starts.
    xCursor->gotoRange(cursor(xDoc, 4, 5), true);
    EXPECT_EQ(u"cde", xCursor->getString());
    orv::Reference<text::XTextRangeBounds> xBounds(xCursor, orv::QUERY_THROW);
    orv::Reference<text::XTextRangeCompare> xCompare(xText, orv::QUERY_THROW);
    // The result is 1 when the first range lies before the second, -1 when it lies behind and 0 at
    // the same place. The two lines swap the arguments to check both signs.
    EXPECT_EQ(1, xCompare->compareRegionStarts(xBounds->getStart(), xBounds->getEnd()));
    EXPECT_EQ(-1, xCompare->compareRegionEnds(xBounds->getEnd(), xBounds->getStart()));
    EXPECT_EQ(0, xCompare->compareRegionStarts(xCursor, cursor(xDoc, 2, 3)));
    auto xOther = newDocument();
    // Offsets of two documents cannot be compared, so a range of another one is refused instead of
    // being taken for a place in this text.
    EXPECT_THROW(xCompare->compareRegionStarts(xCursor, cursor(xOther, 0, 0)),
                 lang::IllegalArgumentException);
}

// Another cursor inserting at a cursor's place: a collapsed cursor stays collapsed before the
// new text, however it was collapsed; a range reaching to or from the place takes the text in,
// one behind the place moves along.
TEST(TextCursor, ACollapsedCursorStaysCollapsedWhenAnotherInsertsAtItsPlace)
{
    const struct
    {
        sal_Int16 nAnchor;
        sal_Int16 nPoint; // reached by moving from the anchor, then collapsed or not
        int nCollapse;    // 0 stays, 1 collapseToStart, 2 collapseToEnd
        const char16_t* pText;
        bool bCollapsed;
        sal_Int16 nStart; // where the cursor starts afterwards
    } aCases[] = {
        {3, 3, 0, u"", true, 3},   {1, 3, 2, u"", true, 3},       {3, 5, 1, u"", true, 3},
        {5, 3, 1, u"", true, 3},   {1, 3, 0, u"bcXYZ", false, 1}, {3, 5, 0, u"XYZde", false, 3},
        {0, 1, 0, u"a", false, 0}, {4, 5, 0, u"e", false, 7},
    };
    for (const auto& r : aCases)
    {
        auto xDoc = newDocument();
        auto xText = textOf(xDoc);
        xText->setString(u"abcdef");
        auto xCursor = xText->createTextCursor();
        xCursor->goRight(r.nAnchor, false);
        // The selection is made in the direction given, because a cursor has an anchor and a
        // moving end, and collapsing it must give the same result either way. With both numbers
        // equal the second branch moves by 0.
        if (r.nPoint > r.nAnchor)
            xCursor->goRight(sal_Int16(r.nPoint - r.nAnchor), true);
        else
            xCursor->goLeft(sal_Int16(r.nAnchor - r.nPoint), true);
        if (r.nCollapse == 1)
            xCursor->collapseToStart();
        else if (r.nCollapse == 2)
            xCursor->collapseToEnd();
        // The text goes in through a different cursor; one that inserts its own text is moved
        // behind it instead.
        xText->insertString(cursor(xDoc, 3, 3), u"XYZ", false);
        const std::string aCase = std::to_string(r.nAnchor) + "-" + std::to_string(r.nPoint);
        EXPECT_EQ(u"abcXYZdef", xText->getString()) << aCase;
        EXPECT_EQ(r.bCollapsed, xCursor->isCollapsed()) << aCase;
        EXPECT_EQ(OUString(r.pText), xCursor->getString()) << aCase;
        orv::Reference<text::XTextRangeCompare> xCompare(xText, orv::QUERY_THROW);
        // An empty string alone would not say where a collapsed cursor went, so its place is
        // checked as well.
        EXPECT_EQ(0, xCompare->compareRegionStarts(xCursor, cursor(xDoc, r.nStart, r.nStart)))
            << aCase;
    }
}

TEST(TextCursor, PropertiesReadTheFirstCharacterAndSetTheRange)
{
    auto xDoc = newDocument();
    textOf(xDoc)->setString(u"plain bold");
    // "plain " takes 0 to 5, so 6 to 10 is exactly "bold". Reading from 6 gives the bold, while
    // reading from 5 gives the format of the space in front, although most of that range is bold.
    props(cursor(xDoc, 6, 10))->setPropertyValue(u"CharWeight", orv::Any(150.f));
    props(cursor(xDoc, 6, 10))->setPropertyValue(u"CharFontNameAsian", orv::Any(OUString(u"楷体")));
    EXPECT_EQ(orv::Any(150.f), props(cursor(xDoc, 6, 8))->getPropertyValue(u"CharWeight"));
    EXPECT_EQ(orv::Any(100.f), props(cursor(xDoc, 5, 8))->getPropertyValue(u"CharWeight"));
    // A place takes the format of the character before it.
    EXPECT_EQ(orv::Any(150.f), props(cursor(xDoc, 10, 10))->getPropertyValue(u"CharWeight"));
    // A collapsed cursor at 7 reads the character before it, number 6, the first one with the new
    // font.
    EXPECT_EQ(orv::Any(OUString(u"楷体")),
              props(cursor(xDoc, 7, 7))->getPropertyValue(u"CharFontNameAsian"));
    // The font for Asian text and the one for other text are separate properties. This character
    // has neither, and a font that was not set reads as an empty string, not as a void value.
    EXPECT_EQ(orv::Any(OUString()), props(cursor(xDoc, 1, 2))->getPropertyValue(u"CharFontName"));
    EXPECT_THROW(
        props(cursor(xDoc, 0, 1))->setPropertyValue(u"CharWeight", orv::Any(OUString(u"x"))),
        lang::IllegalArgumentException);
    EXPECT_TRUE(props(cursor(xDoc, 0, 1))->getPropertySetInfo()->hasPropertyByName(u"CharColor"));
    EXPECT_THROW(props(cursor(xDoc, 0, 1))->getPropertyValue(u"NoSuchProperty"),
                 beans::UnknownPropertyException);
    // Set with a cursor at 0 and read at 3: the spacing belongs to the paragraph, so any place in
    // it gives the same value.
    props(cursor(xDoc, 0, 0))
        ->setPropertyValue(u"ParaLineSpacing", orv::Any(style::LineSpacing(0, 200)));
    style::LineSpacing aSpacing;
    ASSERT_TRUE(props(cursor(xDoc, 3, 3))->getPropertyValue(u"ParaLineSpacing") >>= aSpacing);
    EXPECT_EQ(200, aSpacing.Height);
}

TEST(TextContents, AnnotationsStandWhereAttachedAndGoWhenDisposed)
{
    auto xDoc = newDocument();
    textOf(xDoc)->setString(u"one two three");
    // The note at 8 is attached first and the one at 4 second, so that the order found later can
    // be told from the order of creation. attach() is given a range of two characters, but the
    // note goes to its start and the text stays.
    for (auto [nAt, pContent] : {std::pair{8, u"second"}, std::pair{4, u"first"}})
    {
        auto xNote = orv::Reference<text::XTextField>(
            create(xDoc, u"com.tav.quor.text.TextField.Annotation"), orv::QUERY_THROW);
        props(xNote)->setPropertyValue(u"Content", orv::Any(OUString(pContent)));
        xNote->attach(cursor(xDoc, sal_Int16(nAt), sal_Int16(nAt + 2)));
        // A note that already stands in the text cannot be attached a second time.
        EXPECT_THROW(xNote->attach(cursor(xDoc, 0, 0)), lang::IllegalArgumentException);
    }
    auto aFields = fields(xDoc);
    ASSERT_EQ(2u, aFields.size()); // in text order
    EXPECT_EQ(u"first", aFields[0]->getPresentation(false));
    EXPECT_TRUE(orv::Reference<lang::XServiceInfo>(aFields[0], orv::QUERY_THROW)
                    ->supportsService(u"com.tav.quor.text.TextField.Annotation"));
    // The anchor moves with text inserted before it.
    textOf(xDoc)->insertString(cursor(xDoc, 0, 0), u">>", false);
    orv::Reference<text::XTextRangeCompare> xCompare(xDoc->getText(), orv::QUERY_THROW);
    EXPECT_EQ(0, xCompare->compareRegionStarts(aFields[0]->getAnchor(), cursor(xDoc, 6, 6)));
    // Each note takes one character, which the text's string leaves out.
    EXPECT_EQ(0, xCompare->compareRegionEnds(aFields[0]->getAnchor(), cursor(xDoc, 7, 7)));
    EXPECT_EQ(u">>one two three", xDoc->getText()->getString());
    EXPECT_EQ(aFields[0], fields(xDoc)[0]); // the same object each time
    aFields[0]->dispose();
    ASSERT_EQ(1u, fields(xDoc).size());
    EXPECT_EQ(u"second", fields(xDoc)[0]->getPresentation(false));
    // The second note was at 8, moved by one for the first note and by two for ">>", so it was at
    // 11. With the first note disposed, its character is gone too and the second stands at 10.
    EXPECT_EQ(0, xCompare->compareRegionStarts(fields(xDoc)[0]->getAnchor(), cursor(xDoc, 10, 10)));
    // Taking out the text it stands in takes the note.
    cursor(xDoc, 6, 11)->setString(u"");
    EXPECT_TRUE(fields(xDoc).empty());
    EXPECT_EQ(u">>one three", xDoc->getText()->getString());
    // A collapsed cursor a note is put in with stands behind it: the next note follows it.
    auto xAt = cursor(xDoc, 2, 2);
    for (const char16_t* pContent : {u"start", u"end"})
    {
        auto xNote = create(xDoc, u"com.tav.quor.text.TextField.Annotation");
        props(xNote)->setPropertyValue(u"Content", orv::Any(OUString(pContent)));
        // With absorb set the collapsed cursor moves behind the note it inserts: from 2 to 3 and
        // then to 4. With false, as insertContent() passes, it would not be asked to do so and the
        // order of the two notes would not be settled.
        orv::Reference<text::XTextContentInsert>(xDoc->getText(), orv::QUERY_THROW)
            ->insertTextContent(xAt, orv::Reference<text::XTextContent>(xNote, orv::QUERY_THROW),
                                true);
    }
    aFields = fields(xDoc);
    ASSERT_EQ(2u, aFields.size());
    EXPECT_EQ(u"start", aFields[0]->getPresentation(false));
    EXPECT_EQ(0, xCompare->compareRegionStarts(aFields[1]->getAnchor(), cursor(xDoc, 3, 3)));
    EXPECT_EQ(0, xCompare->compareRegionStarts(xAt, cursor(xDoc, 4, 4)));
}

TEST(TextContents, ParagraphsEnumerateTheirTextRunsAndAnnotationsAndTablesStandForThemselves)
{
    auto xDoc = newDocument();
    textOf(xDoc)->setString(u"ab cd\nlast");
    auto xNote = create(xDoc, u"com.tav.quor.text.TextField.Annotation");
    props(xNote)->setPropertyValue(u"Content", orv::Any(OUString(u"note")));
    // The note takes offset 2 and splits the paragraph's text into "ab" and " cd", so it has to
    // show up as a portion between them.
    insertContent(xDoc, cursor(xDoc, 2, 2), xNote);
    auto xTable = orv::Reference<text::XTextTable>(create(xDoc, u"com.tav.quor.text.TextTable"),
                                                   orv::QUERY_THROW);
    xTable->initialize(1, 1);
    insertContent(xDoc, cursor(xDoc, 7, 7), xTable); // behind "ab", the note and " cd"
    std::vector<std::string> aSeen;
    auto xParagraphs =
        orv::Reference<container::XEnumerationAccess>(xDoc->getText(), orv::QUERY_THROW)
            ->createEnumeration();
    while (xParagraphs->hasMoreElements())
    {
        // Queried without throwing, because a table in the list of paragraphs has no portions to
        // enumerate. An empty reference is what tells it from a paragraph here.
        orv::Reference<container::XEnumerationAccess> xParagraph(xParagraphs->nextElement(),
                                                                 orv::QUERY);
        if (!xParagraph.is())
        {
            aSeen.push_back("(table)");
            continue;
        }
        std::string aLine;
        auto xPortions = xParagraph->createEnumeration();
        while (xPortions->hasMoreElements())
        {
            auto xPortion =
                props(orv::Reference<orv::XInterface>(xPortions->nextElement(), orv::QUERY_THROW));
            const OUString aType = xPortion->getPropertyValue(u"TextPortionType").get<OUString>();
            // For a plain text portion this property holds no field and the reference stays empty;
            // the note's own text is then read through the field, as the portion's string does not
            // have it.
            orv::Reference<text::XTextField> xField(xPortion->getPropertyValue(u"TextField"),
                                                    orv::QUERY);
            aLine +=
                "[" + utf8(aType) + ":" +
                utf8(orv::Reference<text::XTextRange>(xPortion, orv::QUERY_THROW)->getString()) +
                (xField.is() ? utf8(xField->getPresentation(false)) : "") + "]";
        }
        aSeen.push_back(aLine);
    }
    EXPECT_EQ(
        (std::vector<std::string>{"[Text:ab][TextField:note][Text: cd]", "(table)", "[Text:last]"}),
        aSeen);
}

TEST(TextContents, BookmarksHaveUniqueNames)
{
    auto xDoc = newDocument();
    textOf(xDoc)->setString(u"marked text");
    auto xMark = create(xDoc, u"com.tav.quor.text.Bookmark");
    orv::Reference<container::XNamed>(xMark, orv::QUERY_THROW)->setName(u"Mark");
    insertContent(xDoc, cursor(xDoc, 0, 6), xMark);
    auto xSecond = create(xDoc, u"com.tav.quor.text.Bookmark");
    orv::Reference<container::XNamed>(xSecond, orv::QUERY_THROW)->setName(u"Mark");
    // The name clash is found when the bookmark goes into the document. Setting the name on a
    // bookmark that is not in a document yet is still allowed, since it is the document that keeps
    // the names unique.
    EXPECT_THROW(insertContent(xDoc, cursor(xDoc, 7, 7), xSecond), lang::IllegalArgumentException);
    auto xMarks = orv::Reference<text::XBookmarksSupplier>(xDoc, orv::QUERY_THROW)->getBookmarks();
    orv::Reference<text::XTextContent> xFound(xMarks->getByName(u"Mark"), orv::QUERY_THROW);
    EXPECT_EQ(u"marked", xFound->getAnchor()->getString());
    EXPECT_THROW(xMarks->getByName(u"Other"), container::NoSuchElementException);
}

// Text another cursor puts in at a bookmark's place: a bookmark made collapsed (or read so from a
// file) stays collapsed before it, as a collapsed cursor does; a range reaching to or from the
// place takes the text in, also once emptied, so that text replacing its own stays in it.
TEST(TextContents, ACollapsedBookmarkStaysCollapsedWhenTextIsPutInAtItsPlace)
{
    const struct
    {
        sal_Int16 nStart;
        sal_Int16 nEnd;
        bool bEmptied;  // its text taken out before
        bool bReadBack; // stored and read again before
        sal_Int16 nAt;  // where "XYZ" goes in
        const char16_t* pCovers;
        sal_Int16 nAnchorStart;
    } aCases[] = {
        {3, 3, false, false, 3, u"", 3},      {3, 3, false, true, 3, u"", 3},
        {1, 3, false, false, 3, u"bcXYZ", 1}, {3, 5, false, false, 3, u"XYZde", 3},
        {1, 3, false, true, 3, u"bcXYZ", 1},  {2, 4, true, false, 2, u"XYZ", 2},
        {3, 3, false, false, 2, u"", 6},      {0, 0, false, true, 0, u"", 0},
    };
    quortest::TempDir aDir;
    for (const auto& r : aCases)
    {
        const std::string aCase = std::to_string(r.nStart) + "-" + std::to_string(r.nEnd) +
                                  (r.bEmptied ? " emptied" : "") + (r.bReadBack ? " read" : "") +
                                  " at " + std::to_string(r.nAt);
        auto xDoc = newDocument();
        textOf(xDoc)->setString(u"abcdef");
        auto xMark = create(xDoc, u"com.tav.quor.text.Bookmark");
        orv::Reference<container::XNamed>(xMark, orv::QUERY_THROW)->setName(u"Place");
        insertContent(xDoc, cursor(xDoc, r.nStart, r.nEnd), xMark);
        if (r.bEmptied)
            cursor(xDoc, r.nStart, r.nEnd)->setString(u"");
        if (r.bReadBack)
        {
            store(xDoc, aDir.file("bookmark.odt"));
            // xDoc now is another document, so the text and the bookmark are fetched from it
            // below. xMark still belongs to the document stored before and would not show what the
            // file gave.
            xDoc = load(aDir.file("bookmark.odt"));
        }
        auto xText = textOf(xDoc);
        // Put in through a cursor of its own, so the bookmark reacts to the change as it would to
        // any other edit.
        xText->insertString(cursor(xDoc, r.nAt, r.nAt), u"XYZ", false);
        orv::Reference<text::XTextContent> xFound(
            orv::Reference<text::XBookmarksSupplier>(xDoc, orv::QUERY_THROW)
                ->getBookmarks()
                ->getByName(u"Place"),
            orv::QUERY_THROW);
        auto xAnchor = xFound->getAnchor();
        EXPECT_EQ(OUString(r.pCovers), xAnchor->getString()) << aCase;
        orv::Reference<text::XTextRangeCompare> xCompare(xText, orv::QUERY_THROW);
        EXPECT_EQ(
            0, xCompare->compareRegionStarts(xAnchor, cursor(xDoc, r.nAnchorStart, r.nAnchorStart)))
            << aCase;
    }
}

TEST(TextContents, TablesStandInParagraphsOfTheirOwn)
{
    auto xDoc = newDocument();
    textOf(xDoc)->setString(u"before after");
    auto xTable = orv::Reference<text::XTextTable>(create(xDoc, u"com.tav.quor.text.TextTable"),
                                                   orv::QUERY_THROW);
    xTable->initialize(1, 3);
    insertContent(xDoc, cursor(xDoc, 6, 6), xTable);
    // The table was put in after "before", so the paragraph is split there and the table gets one
    // of its own between the halves. Its cells' texts are not in the body's string.
    EXPECT_EQ(u"before\n\n after", xDoc->getText()->getString());
    auto aNames = xTable->getCellNames();
    ASSERT_EQ(3, aNames.getLength());
    EXPECT_EQ(u"C1", aNames[2]);
    auto xCell = xTable->getCellByName(u"C1");
    orv::Reference<text::XSimpleText>(xCell, orv::QUERY_THROW)->setString(u"2.5");
    // The cell holds text; its value is what that text reads as.
    EXPECT_DOUBLE_EQ(2.5, xCell->getValue());
    // A name outside the table gives an empty reference and no exception, so callers have to check
    // it.
    EXPECT_FALSE(xTable->getCellByName(u"D1").is());
    EXPECT_FALSE(xTable->getCellByName(u"A0").is());

    // Past "Z" come "a"-"z", then two letters, as the office control names the columns.
    auto xWideDoc = newDocument();
    auto xWide = orv::Reference<text::XTextTable>(create(xWideDoc, u"com.tav.quor.text.TextTable"),
                                                  orv::QUERY_THROW);
    xWide->initialize(2, 80);
    insertContent(xWideDoc, cursor(xWideDoc, 0, 0), xWide);
    auto aWide = xWide->getCellNames();
    ASSERT_EQ(160, aWide.getLength());
    // Columns 0 to 25 are "A" to "Z" and 26 to 51 "a" to "z". Two letters start at 52: "AA" to
    // "AZ" up to 77, then "Aa" at 78. The table has 80 columns, so "Ab" is the last and "Ac1" does
    // not exist.
    const std::pair<int, const char16_t*> aColumns[] = {{25, u"Z1"},  {26, u"a1"},  {51, u"z1"},
                                                        {52, u"AA1"}, {77, u"AZ1"}, {78, u"Aa1"},
                                                        {79, u"Ab1"}};
    for (const auto& [nColumn, pName] : aColumns)
    {
        EXPECT_EQ(OUString(pName), aWide[nColumn]);
        // Writes the column number into the cell by name and reads it back, so a name that led to
        // the wrong cell would show. "Z1" and "z1" must be different cells.
        orv::Reference<text::XSimpleText>(xWide->getCellByName(pName), orv::QUERY_THROW)
            ->setString(OUString::number(nColumn));
        EXPECT_EQ(OUString::number(nColumn),
                  orv::Reference<text::XText>(xWide->getCellByName(pName), orv::QUERY_THROW)
                      ->getString());
    }
    // The names run row by row, so the second row of this table begins at index 80.
    EXPECT_EQ(u"AA2", aWide[80 + 52]);
    EXPECT_FALSE(xWide->getCellByName(u"Ac1").is());
    xWide->dispose();
    xTable->dispose();
    // The paragraph the table split stays split.
    EXPECT_EQ(u"before\n after", xDoc->getText()->getString());
    EXPECT_FALSE(orv::Reference<text::XTextTablesSupplier>(xDoc, orv::QUERY_THROW)
                     ->getTextTables()
                     ->hasElements());
}

// The document's view, and the commands it serves as the frame asks for them.
orv::Reference<frame::XController> viewOf(const orv::Reference<text::XTextDocument>& xDoc)
{
    // A document made here has a view from the start; no window or frame is opened for it.
    return orv::Reference<frame::XModel>(xDoc, orv::QUERY_THROW)->getCurrentController();
}

// Gives an empty reference for a command the view does not serve, which is how tests ask for what
// is offered. Just the complete form of the URL is filled in, so the view has to work from that
// alone.
orv::Reference<frame::XDispatch> commandOf(const orv::Reference<text::XTextDocument>& xDoc,
                                           const OUString& rCommand)
{
    com::tav::quor::util::URL aUrl;
    aUrl.Complete = rCommand;
    return orv::Reference<frame::XDispatchProvider>(viewOf(xDoc), orv::QUERY_THROW)
        ->queryDispatch(aUrl, u"", 0);
}

// The assertion is fatal, but ends this function and not the test that called it. A caller that
// must stop on a missing command wraps the call in ASSERT_NO_FATAL_FAILURE.
void runCommand(const orv::Reference<text::XTextDocument>& xDoc, const OUString& rCommand)
{
    auto xDispatch = commandOf(xDoc, rCommand);
    ASSERT_TRUE(xDispatch.is()) << utf8(rCommand);
    com::tav::quor::util::URL aUrl;
    aUrl.Complete = rCommand;
    xDispatch->dispatch(aUrl, {});
}

// Gives an empty string both for an empty clipboard and for one without plain text. The tests that
// look for "nothing copied" therefore first put a known text there.
OUString clipboardText()
{
    com::tav::quor::datatransfer::DataFlavor aFlavor;
    aFlavor.MimeType = guikit::MIMETYPE_TEXT_PLAIN;
    aFlavor.DataType = orv::typeOf<OUString>();
    auto xContents = guikit::SystemClipboard::get()->getContents();
    OUString aText;
    if (xContents.is())
        xContents->getTransferData(aFlavor) >>= aText;
    return aText;
}

// The view's cursor is the caret: collapsed where a paragraph break goes in, it stands behind
// it, in the new paragraph.
TEST(TextCursor, TheViewCursorStandsBehindAParagraphBreakPutInAtItsPlace)
{
    auto xDoc = newDocument();
    auto xText = textOf(xDoc);
    xText->setString(u"one");
    auto xView = orv::Reference<text::XTextViewCursorSupplier>(viewOf(xDoc), orv::QUERY_THROW)
                     ->getViewCursor();
    // The cursor stands exactly where the break goes in. A cursor of the text would stay in front,
    // as the tests above show, while the view's goes to the new paragraph, so that "two" is typed
    // on the second line.
    xView->gotoEnd(false);
    xText->insertControlCharacter(
        orv::Reference<text::XTextRangeBounds>(xText, orv::QUERY_THROW)->getEnd(), 0, false);
    EXPECT_TRUE(xView->isCollapsed());
    xText->insertString(xView, u"two", false);
    EXPECT_EQ(u"one\ntwo", xText->getString());
}

TEST(TextView, ServesItsClipboardAndUndoCommandsOnly)
{
    auto xDoc = newDocument();
    for (const char16_t* p : {u".orv:Copy", u".orv:Cut", u".orv:Paste", u".orv:Undo", u".orv:Redo",
                              u"slot:5711", u"slot:5701"})
        EXPECT_TRUE(commandOf(xDoc, p).is()) << utf8(p);
    // Near misses must not be served: a prefix with nothing behind it, a number with a letter in
    // it, a negative number, a name without its prefix and an empty command.
    for (const char16_t* p : {u".orv:Bold", u".orv:", u"slot:", u"slot:99999999", u"slot:57x1",
                              u"slot:-5711", u"Copy ", u""})
        EXPECT_FALSE(commandOf(xDoc, p).is()) << utf8(p);
}

TEST(TextView, CommandsWorkOnTheSelectionThroughTheClipboardAndUndoStepByStep)
{
    auto xDoc = newDocument();
    auto xSelect =
        orv::Reference<com::tav::quor::view::XSelectionSupplier>(viewOf(xDoc), orv::QUERY_THROW);
    textOf(xDoc)->setString(u"Hello world");
    // Puts a known text on the clipboard, so that copying with nothing selected can be seen to
    // leave it alone.
    guikit::TextDataObject::CopyStringTo(
        u"before", orv::Reference<com::tav::quor::datatransfer::clipboard::XClipboard>(
                       guikit::SystemClipboard::get().get()));
    struct Step
    {
        sal_Int16 nStart, nEnd; // the selection the command runs on
        const char16_t* pCommand;
        const char16_t* pText;      // the document's text after it
        const char16_t* pClipboard; // the clipboard's text after it
    } aSteps[] = {
        {0, 0, u".orv:Copy", u"Hello world", u"before"}, // nothing selected: nothing copied
        {0, 5, u".orv:Copy", u"Hello world", u"Hello"},
        {11, 11, u".orv:Paste", u"Hello worldHello", u"Hello"},
        {5, 11, u".orv:Cut", u"HelloHello", u" world"},
        {0, 5, u".orv:Paste", u" worldHello", u" world"},
        {0, 0, u".orv:Undo", u"HelloHello", u" world"},
        {0, 0, u".orv:Undo", u"Hello worldHello", u" world"},
        {0, 0, u".orv:Redo", u"HelloHello", u" world"},
        {0, 0, u".orv:Undo", u"Hello worldHello", u" world"},
        {0, 0, u".orv:Undo", u"Hello world", u" world"},
        {0, 0, u".orv:Undo", u"", u" world"},
        {0, 0, u".orv:Undo", u"", u" world"}, // nothing left to undo
        {0, 0, u"slot:5700", u"Hello world", u" world"},
        {6, 11, u".orv:Cut", u"Hello ", u"world"},
        {0, 0, u".orv:Redo", u"Hello ", u"world"}, // a new change ends what could be redone
        {2, 2, u"slot:5712", u"Heworldllo ", u"world"},
    };
    for (const Step& r : aSteps)
    {
        // The cursor is made anew for each step, as the text has changed since the last one; the
        // offsets are those of the text before the command.
        xSelect->select(orv::Any(orv::Reference<text::XTextRange>(cursor(xDoc, r.nStart, r.nEnd))));
        ASSERT_NO_FATAL_FAILURE(runCommand(xDoc, r.pCommand));
        EXPECT_EQ(utf8(r.pText), utf8(xDoc->getText()->getString())) << utf8(r.pCommand);
        EXPECT_EQ(utf8(r.pClipboard), utf8(clipboardText())) << utf8(r.pCommand);
    }
    // The pasted text stands before the view's cursor.
    auto xView = orv::Reference<text::XTextViewCursorSupplier>(viewOf(xDoc), orv::QUERY_THROW)
                     ->getViewCursor();
    EXPECT_TRUE(xView->isCollapsed());
    // The last step pasted five characters at 2, so the view's cursor must be at 7.
    auto xBefore = cursor(xDoc, 0, 7);
    EXPECT_EQ(0, orv::Reference<text::XTextRangeCompare>(xDoc->getText(), orv::QUERY_THROW)
                     ->compareRegionEnds(xBefore, xView));
}

TEST(TextView, UndoPutsBackFormattingContentsAndCellsAndTheDocumentStoresWhatIsBack)
{
    auto xDoc = newDocument();
    textOf(xDoc)->setString(u"plain text");
    props(cursor(xDoc, 0, 5))->setPropertyValue(u"CharWeight", orv::Any(150.f));
    // The note's text and the table's size are set before they go into the document and are no
    // steps. The steps are the text, the bold, the note, the table, the cell's text and the note's
    // new text, undone in the opposite order.
    auto xNote = create(xDoc, u"com.tav.quor.text.TextField.Annotation");
    props(xNote)->setPropertyValue(u"Content", orv::Any(OUString(u"a note")));
    insertContent(xDoc, cursor(xDoc, 6, 6), xNote);
    auto xTable = orv::Reference<text::XTextTable>(create(xDoc, u"com.tav.quor.text.TextTable"),
                                                   orv::QUERY_THROW);
    xTable->initialize(1, 2);
    insertContent(xDoc, cursor(xDoc, 11, 11), xTable); // behind the note's character
    orv::Reference<text::XSimpleText>(xTable->getCellByName(u"B1"), orv::QUERY_THROW)
        ->setString(u"cell");
    props(xNote)->setPropertyValue(u"Content", orv::Any(OUString(u"changed")));

    runCommand(xDoc, u".orv:Undo"); // the note's text
    // Read through the reference held from before: undo changes the object in place and does not
    // replace it.
    EXPECT_EQ(u"a note", props(xNote)->getPropertyValue(u"Content").get<OUString>());
    runCommand(xDoc, u".orv:Undo"); // the cell's text
    EXPECT_EQ(u"", orv::Reference<text::XSimpleText>(xTable->getCellByName(u"B1"), orv::QUERY_THROW)
                       ->getString());
    runCommand(xDoc, u".orv:Undo"); // the table
    EXPECT_FALSE(orv::Reference<text::XTextTablesSupplier>(xDoc, orv::QUERY_THROW)
                     ->getTextTables()
                     ->hasElements());
    EXPECT_EQ(u"plain text", xDoc->getText()->getString());
    runCommand(xDoc, u".orv:Undo"); // the note
    EXPECT_TRUE(fields(xDoc).empty());
    runCommand(xDoc, u".orv:Undo"); // the bold
    EXPECT_EQ(100.f, props(cursor(xDoc, 0, 1))->getPropertyValue(u"CharWeight").get<float>());
    // Five steps were undone and four are done again: bold, note, table and cell text. The note's
    // changed text stays undone.
    for (int i = 0; i < 4; ++i)
        runCommand(xDoc, u".orv:Redo");
    EXPECT_EQ(150.f, props(cursor(xDoc, 0, 1))->getPropertyValue(u"CharWeight").get<float>());
    // xTable was out of the document in between, yet the same reference works again, with the
    // cell's text.
    EXPECT_EQ(u"cell",
              orv::Reference<text::XSimpleText>(xTable->getCellByName(u"B1"), orv::QUERY_THROW)
                  ->getString());

    quortest::TempDir aDir;
    const std::string aPath = aDir.file("undone.odt");
    store(xDoc, aPath);
    EXPECT_EQ("plain text\n\n  -- ------\n     cell\n  -- ------\n",
              runTool({"pandoc", "-f", "odt", "-t", "plain", aPath}));
}

// Tells which text a range belongs to, the body or a cell. A cell is itself such a text, so
// comparing the result with the cell as interfaces shows whether the cursor is in it.
orv::Reference<text::XText> textOfRange(const orv::Reference<orv::XInterface>& xRange)
{
    return orv::Reference<text::XTextRangeBounds>(xRange, orv::QUERY_THROW)->getText();
}

// A table of that size at the end of the document's text.
orv::Reference<text::XTextTable> tableOf(const orv::Reference<text::XTextDocument>& xDoc,
                                         sal_Int32 nRows, sal_Int32 nColumns)
{
    // Unnamed, so the document gives it the first free name, and at the end of the text, so
    // offsets of the text in front of it stay as they were.
    auto xTable = orv::Reference<text::XTextTable>(create(xDoc, u"com.tav.quor.text.TextTable"),
                                                   orv::QUERY_THROW);
    xTable->initialize(nRows, nColumns);
    insertContent(
        xDoc, orv::Reference<text::XTextRangeBounds>(xDoc->getText(), orv::QUERY_THROW)->getEnd(),
        xTable);
    return xTable;
}

OUString cellText(const orv::Reference<text::XTextTable>& xTable, const char16_t* pCell)
{
    return orv::Reference<text::XTextRange>(xTable->getCellByName(pCell), orv::QUERY_THROW)
        ->getString();
}

void setCell(const orv::Reference<text::XTextTable>& xTable, const OUString& rCell,
             const OUString& rText)
{
    orv::Reference<text::XSimpleText>(xTable->getCellByName(rCell), orv::QUERY_THROW)
        ->setString(rText);
}

TEST(TextContents, TableRowsAreInsertedByIndexWithinBoundsAndUndone)
{
    auto xDoc = newDocument();
    textOf(xDoc)->setString(u"x");
    auto xTable = tableOf(xDoc, 2, 2);
    setCell(xTable, u"A1", u"a1");
    setCell(xTable, u"A2", u"a2");
    auto xRows = xTable->getRows();
    struct Case
    {
        sal_Int32 nIndex, nCount;
        bool bInserted;
        sal_Int32 nRows;     // after it
        const char16_t* pA2; // A2's text after it
    } aCases[] = {
        {1, 1, true, 3, u""},                                 // between the rows: a2 moves to A3
        {3, 2, true, 5, u""},                                 // at the row count: after the last
        {0, 1, true, 6, u"a1"},                               // before the first
        {-1, 1, false, 6, u"a1"},    {7, 1, false, 6, u"a1"}, // past the end
        {0, 0, false, 6, u"a1"},     {0, -3, false, 6, u"a1"},
        {0, 49995, false, 6, u"a1"}, // more cells than a table holds
    };
    for (const Case& r : aCases)
    {
        bool bInserted = true;
        try
        {
            xRows->insertByIndex(r.nIndex, r.nCount);
        }
        catch (const lang::IndexOutOfBoundsException&)
        {
            bInserted = false;
        }
        EXPECT_EQ(r.bInserted, bInserted) << r.nIndex << "," << r.nCount;
        EXPECT_EQ(r.nRows, xRows->getCount()) << r.nIndex << "," << r.nCount;
        // Counts the cells by name as well, so the rows and the names given to their cells cannot
        // drift apart.
        EXPECT_EQ(r.nRows * 2, xTable->getCellNames().getLength());
        EXPECT_EQ(utf8(r.pA2), utf8(cellText(xTable, u"A2"))) << r.nIndex << "," << r.nCount;
    }
    EXPECT_EQ(u"a2", cellText(xTable, u"A4"));
    // Takes back the row put in front of the first, which was the last call that succeeded; the
    // refused ones after it left no step.
    runCommand(xDoc, u".orv:Undo");
    EXPECT_EQ(5, xRows->getCount());
    EXPECT_EQ(u"a1", cellText(xTable, u"A1"));
    EXPECT_FALSE(xTable->getCellByName(u"A6").is());

    quortest::TempDir aDir;
    const std::string aPath = aDir.file("rows.odt");
    store(xDoc, aPath);
    // The rows from top to bottom are a1, an empty one, a2 and the two added at the end. The
    // single column of each row that was never written is stored as an empty cell.
    EXPECT_EQ("P - | x\nC Table1 A1 | a1\nC Table1 B1 | \nC Table1 A2 | \nC Table1 B2 | \n"
              "C Table1 A3 | a2\nC Table1 B3 | \nC Table1 A4 | \nC Table1 B4 | \n"
              "C Table1 A5 | \nC Table1 B5 | \nP - | \n",
              runTool({PYTHON, QUOR_ODF_TEXT_DUMP, aPath}));
}

TEST(TextContents, AnUnnamedTableTakesTheFirstFreeName)
{
    auto xDoc = newDocument();
    textOf(xDoc)->setString(u"x");
    auto xNamed = orv::Reference<text::XTextTable>(create(xDoc, u"com.tav.quor.text.TextTable"),
                                                   orv::QUERY_THROW);
    // Takes "Table2" out of turn. The next unnamed table gets "Table1", which is still free, and
    // the one after it has to pass over "Table2" to "Table3".
    orv::Reference<container::XNamed>(xNamed, orv::QUERY_THROW)->setName(u"Table2");
    xNamed->initialize(1, 1);
    insertContent(xDoc, cursor(xDoc, 1, 1), xNamed);
    // Counting the tables would name the next one Table2 again.
    EXPECT_EQ(u"Table1",
              orv::Reference<container::XNamed>(tableOf(xDoc, 1, 1), orv::QUERY_THROW)->getName());
    EXPECT_EQ(u"Table3",
              orv::Reference<container::XNamed>(tableOf(xDoc, 1, 1), orv::QUERY_THROW)->getName());
}

// Like runCommand(), but with arguments; its assertion too ends just this function.
void runCommandWith(const orv::Reference<text::XTextDocument>& xDoc, const OUString& rCommand,
                    const orv::Sequence<beans::PropertyValue>& rArgs)
{
    auto xDispatch = commandOf(xDoc, rCommand);
    ASSERT_TRUE(xDispatch.is()) << utf8(rCommand);
    com::tav::quor::util::URL aUrl;
    aUrl.Complete = rCommand;
    xDispatch->dispatch(aUrl, rArgs);
}

beans::PropertyValue argument(const char16_t* pName, const orv::Any& rValue)
{
    return beans::PropertyValue(pName, 0, rValue, beans::PropertyState_DIRECT_VALUE);
}

TEST(TextView, InsertTableCommandPutsATableAtTheCursorAndEntersIt)
{
    auto xDoc = newDocument();
    textOf(xDoc)->setString(u"intro");
    auto xSelect =
        orv::Reference<com::tav::quor::view::XSelectionSupplier>(viewOf(xDoc), orv::QUERY_THROW);
    auto xView = orv::Reference<text::XTextViewCursorSupplier>(viewOf(xDoc), orv::QUERY_THROW)
                     ->getViewCursor();
    auto xTables = orv::Reference<text::XTextTablesSupplier>(xDoc, orv::QUERY_THROW);
    struct Case
    {
        const char16_t* pName;
        sal_Int16 nColumns, nRows;
        const char16_t* pMade; // the name of the table made, or null for none
        sal_Int32 nCells;
    } aCases[] = {
        {u"T1", 3, 2, u"T1", 6},
        {u"T1", 1, 1, u"Table1", 1}, // a name taken: the next free
                                     // one
        {u"", 2, 1, u"Table2", 2},
        {u"T2", 0, 2, nullptr, 0},
        {u"T2", 2, -1, nullptr, 0},
        {u"T2", 703, 1, nullptr, 0}, // more columns than a table holds
        {u"T2", 400, 300, nullptr, 0},
    };
    for (const Case& r : aCases)
    {
        // Puts the cursor back into the body before each command. After a success it stands in the
        // new table's first cell, and from there the next command would make no table.
        xSelect->select(orv::Any(orv::Reference<text::XTextRange>(cursor(xDoc, 5, 5))));
        const sal_Int32 nBefore = xTables->getTextTables()->getElementNames().getLength();
        runCommandWith(xDoc, u".orv:InsertTable",
                       {argument(u"TableName", orv::Any(OUString(r.pName))),
                        argument(u"Columns", orv::Any(r.nColumns)),
                        argument(u"Rows", orv::Any(r.nRows))});
        const auto aNames = xTables->getTextTables()->getElementNames();
        if (!r.pMade)
        {
            // A refused command must leave the number of tables unchanged, and no name is looked
            // up for it.
            EXPECT_EQ(nBefore, aNames.getLength()) << r.nColumns << "x" << r.nRows;
            continue;
        }
        ASSERT_EQ(nBefore + 1, aNames.getLength()) << utf8(r.pName);
        orv::Reference<text::XTextTable> xTable(xTables->getTextTables()->getByName(r.pMade),
                                                orv::QUERY_THROW);
        EXPECT_EQ(r.nCells, xTable->getCellNames().getLength()) << utf8(r.pMade);
        // The view's cursor stands in the new table's first cell.
        EXPECT_EQ(orv::Reference<orv::XInterface>(xTable->getCellByName(u"A1"), orv::QUERY),
                  orv::Reference<orv::XInterface>(textOfRange(xView), orv::QUERY))
            << utf8(r.pMade);
    }
    // In a cell the command puts no table.
    orv::Reference<text::XTextTable> xLast(xTables->getTextTables()->getByName(u"Table2"),
                                           orv::QUERY_THROW);
    xView->gotoRange(
        orv::Reference<text::XTextRangeBounds>(xLast->getCellByName(u"A1"), orv::QUERY_THROW)
            ->getStart(),
        false);
    // No size is given, and none is needed, as the cursor's place in a cell already rules the
    // command out.
    runCommandWith(xDoc, u".orv:InsertTable", {argument(u"TableName", orv::Any(OUString(u"T3")))});
    EXPECT_FALSE(xTables->getTextTables()->hasByName(u"T3"));
    // Typed through the view's cursor, the text lands in the cell, so the cursor is still where it
    // was put after the refused command.
    xView->setString(u"typed");
    EXPECT_EQ(u"typed", cellText(xLast, u"A1"));
    runCommand(xDoc, u".orv:Undo");
    // The first undo takes back the typing, this one the table. If the refused command had left a
    // step of its own, "Table2" would still be there.
    runCommand(xDoc, u".orv:Undo");
    EXPECT_FALSE(xTables->getTextTables()->hasByName(u"Table2"));
}

TEST(TextView, WholeRowsAreCopiedAndPastedOverTheCellsFromTheCursorOn)
{
    auto xDoc = newDocument();
    textOf(xDoc)->setString(u"x");
    auto xTable = tableOf(xDoc, 3, 2);
    // Each cell gets its own name in small letters, so that a text found later tells which cell it
    // came from.
    for (const char16_t* p : {u"A1", u"B1", u"A2", u"B2", u"A3", u"B3"})
        setCell(xTable, p, OUString(p).toAsciiLowerCase());
    auto xView = orv::Reference<text::XTextViewCursorSupplier>(viewOf(xDoc), orv::QUERY_THROW)
                     ->getViewCursor();
    orv::Reference<com::tav::quor::view::XViewCursor> xLines(xView, orv::QUERY_THROW);
    auto startOf = [&](const char16_t* pCell)
    {
        return orv::Reference<text::XTextRangeBounds>(xTable->getCellByName(pCell),
                                                      orv::QUERY_THROW)
            ->getStart();
    };

    // Rows 1 and 2, copied whole, pasted from A3 on: what does not fit is left out.
    xView->gotoRange(startOf(u"A1"), false);
    runCommand(xDoc, u".orv:EntireRow");
    // With the row selected as a whole, going down while extending takes in the next row whole as
    // well.
    EXPECT_TRUE(xLines->goDown(1, true));
    runCommand(xDoc, u".orv:Copy");
    // On the clipboard cells are parted by tabs, and each row ends with a break, the last one too.
    EXPECT_EQ(u"a1\tb1\na2\tb2\n", clipboardText());
    EXPECT_FALSE(xLines->goDown(5, false)); // only one row is below: it stops in the last row
    EXPECT_EQ(orv::Reference<orv::XInterface>(xTable->getCellByName(u"A3"), orv::QUERY),
              orv::Reference<orv::XInterface>(textOfRange(xView), orv::QUERY));
    // From A3 there is one row left in the table: the first copied row replaces a3 and b3, the
    // second has no place and no row is added for it.
    runCommand(xDoc, u".orv:Paste");
    EXPECT_EQ(u"a1", cellText(xTable, u"A3"));
    EXPECT_EQ(u"b1", cellText(xTable, u"B3"));

    // Into new rows below the copied ones.
    xTable->getRows()->insertByIndex(3, 2);
    xView->gotoRange(startOf(u"A4"), false);
    runCommand(xDoc, u".orv:Paste");
    EXPECT_EQ(u"a1", cellText(xTable, u"A4"));
    EXPECT_EQ(u"b2", cellText(xTable, u"B5"));
    // A cursor that moved since is no row selection: a collapsed one copies nothing.
    xView->gotoRange(startOf(u"A2"), false);
    runCommand(xDoc, u".orv:EntireRow");
    // The move ends the row selection. The copy then finds a collapsed cursor and leaves the
    // clipboard with the two rows from before.
    xView->goRight(1, false);
    runCommand(xDoc, u".orv:Copy");
    EXPECT_EQ(u"a1\tb1\na2\tb2\n", clipboardText());
    // In the body the rows paste as their text; paragraphs are the lines going down.
    xView->gotoRange(cursor(xDoc, 1, 1), false);
    runCommand(xDoc, u".orv:Paste");
    // The text was "x" and two breaks, one for the table's paragraph and one for the paragraph
    // behind it. The pasted rows are 12 characters with their tabs and breaks and go in right
    // behind the "x".
    EXPECT_EQ(u"xa1\tb1\na2\tb2\n\n\n", xDoc->getText()->getString());
    // Offset 2 is the third place of the first line. That line has six characters and a break, so
    // the next one starts at 7 and the same column in it is 9.
    xView->gotoRange(cursor(xDoc, 2, 2), false);
    EXPECT_TRUE(xLines->goDown(1, false));
    EXPECT_EQ(0, orv::Reference<text::XTextRangeCompare>(xDoc->getText(), orv::QUERY_THROW)
                     ->compareRegionStarts(cursor(xDoc, 9, 9), xView));
    // Down past the last line it stops there (the table's paragraph is a line too).
    EXPECT_FALSE(xLines->goDown(5, true));
    EXPECT_EQ(u"\tb2\n\n\n", xView->getString());

    quortest::TempDir aDir;
    const std::string aPath = aDir.file("pasted-rows.odt");
    store(xDoc, aPath);
    EXPECT_EQ("P - | xa1\tb1\nP - | a2\tb2\nP - | \nC Table1 A1 | a1\nC Table1 B1 | b1\n"
              "C Table1 A2 | a2\nC Table1 B2 | b2\nC Table1 A3 | a1\nC Table1 B3 | b1\n"
              "C Table1 A4 | a1\nC Table1 B4 | b1\nC Table1 A5 | a2\nC Table1 B5 | b2\n"
              "P - | \n",
              runTool({PYTHON, QUOR_ODF_TEXT_DUMP, aPath}));
}

// Modify listeners hear the document change from the loop, once for the changes made before it
// turned, with the document as the source; a removed one hears nothing, and all are let go
// when the document is disposed.
TEST(TextDocument, ModifyListenersHearEachChangeFromTheLoop)
{
    class Listener : public cppo::WeakImplHelper<com::tav::quor::util::XModifyListener>
    {
    public:
        // Keeps the source of each call, so the tests can check both how often and by whom the
        // listener was told.
        std::vector<orv::Reference<orv::XInterface>> aHeard;
        int nDisposed = 0;
        void SAL_CALL modified(const lang::EventObject& r) override { aHeard.push_back(r.Source); }
        void SAL_CALL disposing(const lang::EventObject&) override { ++nDisposed; }
    };
    auto xDoc = newDocument();
    orv::Reference<com::tav::quor::util::XModifiable> xModifiable(xDoc, orv::QUERY_THROW);
    // Held by reference counting, since the document keeps its own reference until it is disposed
    // or the listener is removed.
    rtl::Reference<Listener> xHears = new Listener;
    rtl::Reference<Listener> xRemoved = new Listener;
    xModifiable->addModifyListener(xHears.get());
    xModifiable->addModifyListener(xRemoved.get());
    xModifiable->removeModifyListener(xRemoved.get());
    // Two changes without a turn of the loop between them. The listener must hear nothing yet, and
    // afterwards once for both.
    textOf(xDoc)->insertString(textOf(xDoc)->createTextCursor(), u"one", false);
    textOf(xDoc)->insertString(textOf(xDoc)->createTextCursor(), u"two", false);
    EXPECT_TRUE(xHears->aHeard.empty()) << "told from the loop, not inside the change";
    Application::ProcessPending();
    ASSERT_EQ(1u, xHears->aHeard.size());
    EXPECT_EQ(orv::Reference<orv::XInterface>(xDoc, orv::QUERY), xHears->aHeard[0]);
    // The page style and the flag count as changes too.
    pageStyleOf(xDoc)->setPropertyValue(u"LeftMargin", orv::Any(sal_Int32(1500)));
    Application::ProcessPending();
    // Turned off and on again before the loop runs, which counts as one more call: one for the
    // text, one for the page style and one for the flag make three.
    xModifiable->setModified(false);
    xModifiable->setModified(true);
    Application::ProcessPending();
    EXPECT_EQ(3u, xHears->aHeard.size());
    EXPECT_TRUE(xRemoved->aHeard.empty());
    orv::Reference<lang::XComponent>(xDoc, orv::QUERY_THROW)->dispose();
    EXPECT_EQ(1, xHears->nDisposed);
    // Once removed, a listener is not told of the end of the document either.
    EXPECT_EQ(0, xRemoved->nDisposed);
}

// The view cursor's lines and pages are those of the printed pages: compared with what
// pdftotext reads from the document's PDF export, page by page and line by line.
TEST(TextView, TheViewCursorGoesByThePrintedPagesAndLines)
{
    auto xDoc = newDocument();
    std::u16string aText;
    // 130 short paragraphs, each a line of its own, and then one long paragraph that must wrap, so
    // that both line ends from breaks and those from wrapping are compared.
    for (int i = 1; i <= 130; ++i)
        aText += u"Line " + std::u16string(rtl::OUString::number(i).getStr()) + u"\n";
    // A paragraph wider than a line wraps at its spaces.
    for (int i = 0; i < 40; ++i)
        aText += u"word" + std::u16string(rtl::OUString::number(i).getStr()) + u" ";
    aText += u"end";
    textOf(xDoc)->insertString(textOf(xDoc)->createTextCursor(),
                               OUString(aText.data(), sal_Int32(aText.size())), false);
    quortest::TempDir aDir;
    const std::string aPdf = aDir.file("pages.pdf");
    orv::Reference<frame::XStorable>(xDoc, orv::QUERY_THROW)
        ->storeToURL(fileUrl(aPdf), {beans::PropertyValue(u"FilterName", 0,
                                                          orv::Any(OUString(u"writer_pdf_Export")),
                                                          beans::PropertyState_DIRECT_VALUE)});
    // The printed pages, each its lines.
    std::vector<std::vector<std::string>> aPages(1);
    {
        std::istringstream aIn(runTool({"/usr/bin/pdftotext", aPdf, "-"}));
        for (std::string aLine; std::getline(aIn, aLine);)
        {
            // pdftotext ends a page with a form feed, which getline() leaves at the start of the
            // following line. For each one a new page is opened and the rest of the line goes
            // there. Empty lines are skipped, and the empty page behind the last form feed is
            // dropped below.
            for (std::size_t n; (n = aLine.find('\f')) != std::string::npos;)
            {
                aPages.push_back({});
                aLine.erase(n, 1);
            }
            if (!aLine.empty())
                aPages.back().push_back(aLine);
        }
        while (!aPages.empty() && aPages.back().empty())
            aPages.pop_back();
    }
    // Three are needed: further down the test goes back from the page before the last to the one
    // before it and reads aPages[size - 3].
    ASSERT_GE(aPages.size(), 3u) << "the text fills more than two pages";

    auto xView = orv::Reference<text::XTextViewCursorSupplier>(viewOf(xDoc), orv::QUERY_THROW)
                     ->getViewCursor();
    orv::Reference<text::XPageCursor> xPages(xView, orv::QUERY_THROW);
    orv::Reference<text::XLineCursor> xLine(xView, orv::QUERY_THROW);
    orv::Reference<com::tav::quor::view::XViewCursor> xLines(xView, orv::QUERY_THROW);
    // The line the cursor stands on, as its text from the line's start to its end.
    auto line = [&]
    {
        xLine->gotoStartOfLine(false);
        xLine->gotoEndOfLine(true);
        const std::string a = utf8(xView->getString());
        xView->collapseToStart();
        return a;
    };
    sal_Int32 nLineHeight = 0;
    for (std::size_t nPage = 0; nPage < aPages.size(); ++nPage)
    {
        SCOPED_TRACE("page " + std::to_string(nPage + 1));
        ASSERT_TRUE(xPages->jumpToPage(sal_Int16(nPage + 1)));
        EXPECT_EQ(xPages->getPage(), sal_Int16(nPage + 1));
        // The page's first line stands at the top of its text area.
        const sal_Int32 nTop = xView->getPosition().Y;
        // Positions count from the top of the first page, with the pages one under the other. Each
        // is 29700 high with a top margin of 2000, so page 2 begins its text at 31700.
        EXPECT_EQ(nTop, sal_Int32(nPage) * 29700 + 2000);
        EXPECT_TRUE(xLine->isAtStartOfLine());
        for (std::size_t i = 0; i < aPages[nPage].size(); ++i)
        {
            EXPECT_EQ(line(), aPages[nPage][i]) << "line " << i;
            EXPECT_EQ(xPages->getPage(), sal_Int16(nPage + 1)) << "line " << i;
            // The height is measured between the first two lines of the page. The lines after it
            // must then lie at exact multiples, so rounding that added up from line to line would
            // show at the bottom.
            if (i == 1)
                nLineHeight = xView->getPosition().Y - nTop;
            if (i > 0)
            {
                EXPECT_EQ(xView->getPosition().Y, nTop + sal_Int32(i) * nLineHeight) << i;
            }
            // The result is not checked here, because on the very last line there is no further
            // one to go to.
            xLines->goDown(1, false);
        }
        // Down from the page's last line is the next page's first.
        if (nPage + 1 < aPages.size())
        {
            EXPECT_EQ(xPages->getPage(), sal_Int16(nPage + 2));
        }
    }
    // Without this the checks on the multiples would also hold if all lines stood at the same
    // height.
    EXPECT_GT(nLineHeight, 0);
    // At the end: no page and no line further; the last page's end is the document's.
    EXPECT_FALSE(xPages->jumpToNextPage());
    EXPECT_FALSE(xLines->goDown(1, false));
    EXPECT_TRUE(xPages->jumpToLastPage());
    // Goes to the end of the last page, which must be the end of its last line and the end of the
    // document's text at once.
    EXPECT_TRUE(xPages->jumpToEndOfPage());
    EXPECT_TRUE(xLine->isAtEndOfLine());
    auto xEnd = textOf(xDoc)->createTextCursor();
    xEnd->gotoEnd(false);
    EXPECT_EQ(0, orv::Reference<text::XTextRangeCompare>(xDoc->getText(), orv::QUERY_THROW)
                     ->compareRegionStarts(xEnd, xView));
    EXPECT_EQ(line(), aPages.back().back());
    // Pages count from 1, so both 0 and one more than the last are refused.
    for (const sal_Int16 nNone : {sal_Int16(0), sal_Int16(aPages.size() + 1)})
        EXPECT_FALSE(xPages->jumpToPage(nNone)) << nNone;
    // Back a page, and up line by line to the first.
    EXPECT_TRUE(xPages->jumpToPreviousPage());
    EXPECT_EQ(xPages->getPage(), sal_Int16(aPages.size() - 1));
    EXPECT_TRUE(xPages->jumpToEndOfPage());
    EXPECT_EQ(line(), aPages[aPages.size() - 2].back());
    EXPECT_TRUE(xPages->jumpToStartOfPage());
    EXPECT_EQ(line(), aPages[aPages.size() - 2].front());
    // From the first line of a page, one line up is the last line of the page before it.
    EXPECT_TRUE(xLines->goUp(1, false));
    EXPECT_EQ(line(), aPages[aPages.size() - 3].back());
    EXPECT_TRUE(xPages->jumpToFirstPage());
    EXPECT_EQ(xView->getPosition().Y, 2000);
    EXPECT_FALSE(xLines->goUp(1, false));
    // On the first line of the first page neither a line up nor a page back is possible, and both
    // calls say so.
    EXPECT_FALSE(xPages->jumpToPreviousPage());

    // The numbering begins again at the paragraph on the top of page 2: stored as its
    // style:page-number, as python3-odf reads it, and read back.
    orv::Reference<beans::XPropertySet> xViewProps(xView, orv::QUERY_THROW);
    // Void, not 0, is the state of a paragraph that just continues the numbering; 0 itself is
    // refused as a number to start from.
    EXPECT_FALSE(xViewProps->getPropertyValue(u"PageNumberOffset").hasValue());
    ASSERT_TRUE(xPages->jumpToPage(2));
    xViewProps->setPropertyValue(u"PageNumberOffset", orv::Any(sal_Int16(7)));
    EXPECT_THROW(xViewProps->setPropertyValue(u"PageNumberOffset", orv::Any(sal_Int16(0))),
                 lang::IllegalArgumentException);
    const std::string aOdt = aDir.file("numbered.odt");
    store(xDoc, aOdt);
    // Collects the automatic styles that carry a page number and prints the paragraphs that use
    // one of them, with the number.
    const char* const pScript = R"(import sys
from odf.opendocument import load
from odf.style import Style, ParagraphProperties
from odf.text import P
from odf import teletype
d = load(sys.argv[1])
numbers = {}
for s in d.automaticstyles.getElementsByType(Style):
    for p in s.getElementsByType(ParagraphProperties):
        if p.getAttribute('pagenumber'):
            numbers[s.getAttribute('name')] = p.getAttribute('pagenumber')
for p in d.text.getElementsByType(P):
    if p.getAttribute('stylename') in numbers:
        print(teletype.extractText(p), numbers[p.getAttribute('stylename')])
)";
    // The top of page 2 is one of the short paragraphs, so its whole text is the page's first
    // line. One line of output also shows that no other paragraph took the number.
    EXPECT_EQ(aPages[1].front() + " 7\n", runTool({PYTHON, "-c", pScript, aOdt}));
    auto xBack = load(aOdt);
    auto xBackView = orv::Reference<text::XTextViewCursorSupplier>(viewOf(xBack), orv::QUERY_THROW)
                         ->getViewCursor();
    // The cursor of the document read back has to be moved to page 2 as well, since the property
    // is that of the paragraph it stands in.
    ASSERT_TRUE(orv::Reference<text::XPageCursor>(xBackView, orv::QUERY_THROW)->jumpToPage(2));
    EXPECT_EQ(sal_Int16(7),
              props(xBackView)->getPropertyValue(u"PageNumberOffset").get<sal_Int16>());
    // Void: the numbering goes on.
    xViewProps->setPropertyValue(u"PageNumberOffset", orv::Any());
    EXPECT_FALSE(xViewProps->getPropertyValue(u"PageNumberOffset").hasValue());
}

TEST(TextCursor, HiddenTextIsStoredAsNotDisplayedAndReadBack)
{
    auto xDoc = newDocument();
    textOf(xDoc)->setString(u"seen hidden");
    // "hidden" is 5 to 11. The number 1 is taken for true, and the property reads back as a bool.
    props(cursor(xDoc, 5, 11))->setPropertyValue(u"CharHidden", orv::Any(sal_Int32(1)));
    quortest::TempDir aDir;
    const std::string aPath = aDir.file("hidden.odt");
    store(xDoc, aPath);
    // The hidden text is still in the stored text and in the dump; it is the style that keeps it
    // from being displayed.
    EXPECT_EQ("P - | seen hidden\nS display=none | hidden\n",
              runTool({PYTHON, QUOR_ODF_TEXT_DUMP, aPath}));
    auto xRead = load(aPath);
    // The text in front must not have become hidden; the second check reads the first hidden
    // character.
    EXPECT_EQ(orv::Any(false), props(cursor(xRead, 0, 1))->getPropertyValue(u"CharHidden"));
    EXPECT_EQ(orv::Any(true), props(cursor(xRead, 5, 6))->getPropertyValue(u"CharHidden"));
}

// ---- recorded changes -------------------------------------------------------------------------

orv::Reference<beans::XPropertySet> settingsOf(const orv::Reference<text::XTextDocument>& xDoc)
{
    return orv::Reference<beans::XPropertySet>(xDoc, orv::QUERY_THROW);
}

// Reads one character, because a range gives the format of its first one.
float weightAt(const orv::Reference<text::XTextDocument>& xDoc, sal_Int16 nPos)
{
    float f = 0;
    props(cursor(xDoc, nPos, sal_Int16(nPos + 1)))->getPropertyValue(u"CharWeight") >>= f;
    return f;
}

// "Hello world", then recorded: "big " put in before "world", "Hello " taken out and "world"
// made bold. Text put in and taken out again while recording leaves no change.
orv::Reference<text::XTextDocument> recordedDocument()
{
    auto xDoc = newDocument();
    auto xText = textOf(xDoc);
    // Written before recording begins, so this text is no change and stays whatever is accepted or
    // rejected later.
    xText->insertString(xText->createTextCursor(), u"Hello world", false);
    runCommand(xDoc, u".orv:TrackChanges"); // no argument: turned over, on
    EXPECT_EQ(orv::Any(true), settingsOf(xDoc)->getPropertyValue(u"RecordChanges"));
    // "Hello " is 0 to 6, so this makes "Hello big world" with the insertion at 6 to 10. Deleting
    // 0 to 6 while recording just marks the text, which is why "world" is still found at 10 to 15
    // in the next step.
    xText->insertString(cursor(xDoc, 6, 6), u"big ", false);
    cursor(xDoc, 0, 6)->setString(u"");
    props(cursor(xDoc, 10, 15))->setPropertyValue(u"CharWeight", orv::Any(150.f));
    xText->insertString(cursor(xDoc, 15, 15), u"!?", false);
    // Covers the "d" at 14, which was there before and is marked as deleted, and the "!?" at 15 to
    // 17, which was put in while recording and is simply removed.
    cursor(xDoc, 14, 17)->setString(u""); // the "d" is marked, the own "!?" goes
    EXPECT_EQ(u"Hello big world", xDoc->getText()->getString());
    // These two take back the deletion just made and the insertion of "!?". What is left are three
    // changes: the insertion, the deletion and the format.
    runCommand(xDoc, u".orv:Undo");
    runCommand(xDoc, u".orv:Undo");
    return xDoc;
}

TEST(TrackedChanges, RecordedEditsStayMarkedUntilAcceptedOrRejectedOneOrAll)
{
    struct Case
    {
        const char* pWhat;
        std::function<void(const orv::Reference<text::XTextDocument>&)> aAction;
        const char16_t* pText;
        float fWorldWeight; // of the "w" of "world" after the action
    };
    // Returns a function for the table of cases. It captures bAccept by value, because it runs
    // long after this call has returned.
    auto acceptAll = [](bool bAccept)
    {
        return [bAccept](const orv::Reference<text::XTextDocument>& xDoc)
        { settingsOf(xDoc)->setPropertyValue(u"RedlineAcceptReject", orv::Any(bAccept)); };
    };
    // The one change at the view cursor, then all the others the other way.
    auto oneAt = [](sal_Int16 nPos, bool bAccept)
    {
        return [=](const orv::Reference<text::XTextDocument>& xDoc)
        {
            orv::Reference<text::XTextViewCursorSupplier>(viewOf(xDoc), orv::QUERY_THROW)
                ->getViewCursor()
                ->gotoRange(cursor(xDoc, nPos, nPos), false);
            runCommand(xDoc, bAccept ? u".orv:AcceptTrackedChange" : u".orv:RejectTrackedChange");
            settingsOf(xDoc)->setPropertyValue(u"RedlineAcceptReject", orv::Any(!bAccept));
        };
    };
    const Case aCases[] = {
        {"nothing", [](const auto&) {}, u"Hello big world", 150.f},
        {"all accepted", acceptAll(true), u"big world", 150.f},
        {"all rejected", acceptAll(false), u"Hello world", 100.f},
        {"the insertion accepted, the rest rejected", oneAt(8, true), u"Hello big world", 100.f},
        {"the deletion rejected, the rest accepted", oneAt(2, false), u"Hello big world", 150.f},
        {"the format rejected, the rest accepted", oneAt(12, false), u"big world", 100.f},
        {"all accepted, then undone",
         [&](const auto& xDoc)
         {
             // Accepting all is one step: a single undo makes the three changes open again.
             acceptAll(true)(xDoc);
             runCommand(xDoc, u".orv:Undo");
         },
         u"Hello big world", 150.f},
    };
    for (const Case& r : aCases)
    {
        // A fresh document for each case, since accepting and rejecting use the changes up.
        auto xDoc = recordedDocument();
        r.aAction(xDoc);
        const OUString aText = xDoc->getText()->getString();
        EXPECT_EQ(r.pText, aText) << r.pWhat;
        // The word is looked up, as its place depends on the case: 10 in "Hello big world", 4 in
        // "big world".
        EXPECT_EQ(r.fWorldWeight, weightAt(xDoc, sal_Int16(aText.indexOf(u"world")))) << r.pWhat;
    }
    // Recording off: edits are made at once.
    auto xDoc = recordedDocument();
    // The argument sets the state outright, where the command without one turns it over.
    runCommandWith(xDoc, u".orv:TrackChanges", {argument(u"TrackChanges", orv::Any(false))});
    cursor(xDoc, 0, 0)->setString(u"Oh ");
    // "Oh " was put in with recording off, so it is no change and survives rejecting the rest.
    settingsOf(xDoc)->setPropertyValue(u"RedlineAcceptReject", orv::Any(false));
    EXPECT_EQ(u"Oh Hello world", xDoc->getText()->getString());
    EXPECT_THROW(settingsOf(xDoc)->setPropertyValue(u"RedlineDisplayType", orv::Any(sal_Int32(7))),
                 lang::IllegalArgumentException);
    settingsOf(xDoc)->setPropertyValue(u"RedlineDisplayType", orv::Any(sal_Int32(3)));
    EXPECT_EQ(orv::Any(sal_Int16(3)), settingsOf(xDoc)->getPropertyValue(u"RedlineDisplayType"));
}

TEST(TrackedChanges, AreStoredAsTrackedChangesReadByOdfpyAndPandocAndReadBack)
{
    quortest::TempDir aDir;
    const std::string aPath = aDir.file("recorded.odt");
    store(recordedDocument(), aPath);
    // The deleted text is in its region, not in the text; this office's user profile names no
    // author here.
    EXPECT_EQ("R true\nT deletion  dated | Hello \nT insertion  dated | \n"
              "T format-change  dated | \nP - | big world\nM change\nM change-start\n"
              "M change-end\nM change-start\nS font-weight=bold | world\nM change-end\n",
              runTool({PYTHON, QUOR_ODF_TEXT_DUMP, aPath}));
    // pandoc shows the text with the deletion gone, so the deleted words must not be stored in the
    // paragraph.
    EXPECT_EQ("big world\n", runTool({"pandoc", "-f", "odt", "-t", "plain", aPath}));
    for (const bool bAccept : {true, false})
    {
        // Read again for each round, since the first one settles the changes for good. Before
        // that, the text must show the deleted words once more, at their old place.
        auto xDoc = load(aPath);
        EXPECT_EQ(u"Hello big world", xDoc->getText()->getString());
        EXPECT_EQ(orv::Any(true), settingsOf(xDoc)->getPropertyValue(u"RecordChanges"));
        settingsOf(xDoc)->setPropertyValue(u"RedlineAcceptReject", orv::Any(bAccept));
        EXPECT_EQ(bAccept ? u"big world" : u"Hello world", xDoc->getText()->getString());
    }
}

TEST(TrackedChanges, ChangesOdfpyWroteAreReadWithTheirAuthorsAndKept)
{
    quortest::TempDir aDir;
    const std::string aPath = aDir.file("odfpy-changes.odt");
    runTool({PYTHON, QUOR_ODF_TRACKED_CHANGES, aPath});
    const struct
    {
        std::optional<bool> aAccept;
        const char16_t* pText;
    } aCases[] = {
        {std::nullopt, u"Kept added gone text\nPlain styled"},
        {true, u"Kept added text\nPlain styled"},
        {false, u"Kept gone text\nPlain styled"},
    };
    for (const auto& r : aCases)
    {
        auto xDoc = load(aPath);
        if (r.aAccept)
            settingsOf(xDoc)->setPropertyValue(u"RedlineAcceptReject", orv::Any(*r.aAccept));
        EXPECT_EQ(r.pText, xDoc->getText()->getString());
    }
    const std::string aStored = aDir.file("stored-again.odt");
    store(load(aPath), aStored);
    // Three authors in the file, one for each kind of change; they must come back as read and not
    // be replaced by the user who stores the document.
    EXPECT_EQ("R true\nT insertion Ann dated | \nT deletion Bob dated | gone \n"
              "T format-change Cy dated | \nP - | Kept added text\nM change-start\n"
              "M change-end\nM change\nP - | Plain styled\nM change-start\nM change-end\n",
              runTool({PYTHON, QUOR_ODF_TEXT_DUMP, aStored}));
}

} // namespace

// ---- sections and frames ---------------------------------------------------------------------

orv::Reference<container::XNameAccess> sectionsOf(const orv::Reference<text::XTextDocument>& xDoc)
{
    return orv::Reference<text::XTextSectionsSupplier>(xDoc, orv::QUERY_THROW)->getTextSections();
}

orv::Reference<container::XNameAccess> framesOf(const orv::Reference<text::XTextDocument>& xDoc)
{
    return orv::Reference<text::XTextFramesSupplier>(xDoc, orv::QUERY_THROW)->getTextFrames();
}

// Keeps the order of the container, which the tests on sections and frames compare along with the
// names.
std::vector<OUString> namesOf(const orv::Reference<container::XNameAccess>& xContainer)
{
    const auto aNames = xContainer->getElementNames();
    return std::vector<OUString>(aNames.begin(), aNames.end());
}

// The text a section or bookmark covers, read through its anchor. The content must be in a
// document, as it has no anchor otherwise.
OUString anchorText(const orv::Reference<orv::XInterface>& xContent)
{
    return orv::Reference<text::XTextContent>(xContent, orv::QUERY_THROW)->getAnchor()->getString();
}

TEST(TextContents, SectionsCoverWholeParagraphsAndNestButNeverOverlap)
{
    auto xDoc = newDocument();
    textOf(xDoc)->setString(u"one\ntwo\nthree\nfour");
    const struct
    {
        const char16_t* pName; // empty: none given
        sal_Int16 nStart;
        sal_Int16 nEnd;
        const char16_t* pCovers; // null: refused
    } aCases[] = {
        {u"A", 5, 9, u"two\nthree"},
        {u"B", 4, 4, u"two"},                    // in A
        {u"C", 0, 5, nullptr},                   // over A's start
        {u"C", 10, 16, nullptr},                 // over A's end
        {u"A", 14, 14, nullptr},                 // the name is taken
        {u"", 16, 16, u"four"},                  // named "Section1"
        {u"D", 0, 18, u"one\ntwo\nthree\nfour"}, // holds them all
    };
    for (const auto& r : aCases)
    {
        auto xSection = create(xDoc, u"com.tav.quor.text.TextSection");
        ASSERT_TRUE(xSection.is());
        // Checks for an empty string by its first character; the section then goes in without a
        // name and gets one from the document.
        if (*r.pName)
            orv::Reference<container::XNamed>(xSection, orv::QUERY_THROW)->setName(r.pName);
        auto xContent = orv::Reference<text::XTextContent>(xSection, orv::QUERY_THROW);
        // The absorb flag is true here, yet the text is not replaced: a section is laid around the
        // paragraphs.
        auto insert = [&]
        {
            orv::Reference<text::XTextContentInsert>(xDoc->getText(), orv::QUERY_THROW)
                ->insertTextContent(cursor(xDoc, r.nStart, r.nEnd), xContent, true);
        };
        if (!r.pCovers)
        {
            EXPECT_THROW(insert(), lang::IllegalArgumentException) << utf8(r.pName);
            continue;
        }
        insert();
        EXPECT_EQ(r.pCovers, anchorText(xSection)) << utf8(r.pName);
    }
    EXPECT_EQ(u"one\ntwo\nthree\nfour", xDoc->getText()->getString()); // text stays
    // In the order of the text, those holding others first.
    EXPECT_EQ((std::vector<OUString>{u"D", u"A", u"B", u"Section1"}), namesOf(sectionsOf(xDoc)));

    auto xA = props(sectionsOf(xDoc)->getByName(u"A").get<orv::Reference<orv::XInterface>>());
    EXPECT_EQ(orv::Any(true), xA->getPropertyValue(u"IsVisible"));
    xA->setPropertyValue(u"IsVisible", orv::Any(false));
    // Numbers are taken for these flags like a bool, with anything but 0 as true. A string is
    // refused.
    xA->setPropertyValue(u"IsProtected", orv::Any(sal_Int32(-1))); // a number not 0
    EXPECT_EQ(orv::Any(false), xA->getPropertyValue(u"IsVisible"));
    EXPECT_EQ(orv::Any(true), xA->getPropertyValue(u"IsProtected"));
    EXPECT_THROW(xA->setPropertyValue(u"IsVisible", orv::Any(OUString(u"no"))),
                 lang::IllegalArgumentException);
    // Text put in at the end of its last paragraph is the section's.
    textOf(xDoc)->insertString(cursor(xDoc, 13, 13), u"!", false);
    EXPECT_EQ(u"two\nthree!", anchorText(xA));

    // Taking a section away leaves its paragraphs; undo brings it back as it was.
    orv::Reference<text::XTextContent>(sectionsOf(xDoc)->getByName(u"B"), orv::QUERY_THROW)
        ->dispose();
    // Just the section "B" is gone; the check of A's text above and the return of "two" below show
    // that the paragraph stayed.
    EXPECT_EQ((std::vector<OUString>{u"D", u"A", u"Section1"}), namesOf(sectionsOf(xDoc)));
    xA->setPropertyValue(u"IsVisible", orv::Any(true));
    // The first undo takes back the change to IsVisible, the second brings B back. The insertion
    // of "!" before them is not touched.
    runCommand(xDoc, u".orv:Undo");
    runCommand(xDoc, u".orv:Undo");
    EXPECT_EQ((std::vector<OUString>{u"D", u"A", u"B", u"Section1"}), namesOf(sectionsOf(xDoc)));
    EXPECT_EQ(orv::Any(false), xA->getPropertyValue(u"IsVisible"));
    EXPECT_EQ(u"two",
              anchorText(sectionsOf(xDoc)->getByName(u"B").get<orv::Reference<orv::XInterface>>()));
}

TEST(TextContents, FramesHoldTextsOfTheirOwnAnchoredInTheText)
{
    auto xDoc = newDocument();
    textOf(xDoc)->setString(u"anchor here");
    orv::Reference<text::XTextFrame> xFrame(create(xDoc, u"com.tav.quor.text.TextFrame"),
                                            orv::QUERY_THROW);
    orv::Reference<container::XNamed>(xFrame, orv::QUERY_THROW)->setName(u"T");
    insertContent(xDoc, cursor(xDoc, 7, 7), xFrame);
    // Its own text, written at its end as a range of it.
    orv::Reference<text::XTextRangeBounds> xFrameBounds(xFrame, orv::QUERY_THROW);
    // The end of the frame's text is a range in it, and setting its string writes there. The
    // carriage return and line feed become one break, as in the body.
    orv::Reference<text::XTextRangeBounds>(xFrameBounds->getEnd(), orv::QUERY_THROW)
        ->setString(u"a\r\nb");
    EXPECT_EQ(u"a\nb", xFrame->getText()->getString());
    EXPECT_EQ(u"anchor here", xDoc->getText()->getString());
    orv::Reference<text::XTextRangeCompare> xCompare(xDoc->getText(), orv::QUERY_THROW);
    // Two characters in front of the anchor at 7 move it to 9.
    textOf(xDoc)->insertString(cursor(xDoc, 0, 0), u">>", false);
    EXPECT_EQ(0, xCompare->compareRegionStarts(xFrame->getAnchor(), cursor(xDoc, 9, 9)));
    // A range of the frame's text is none of the body's.
    auto xInFrame =
        orv::Reference<text::XSimpleText>(xFrame->getText(), orv::QUERY_THROW)->createTextCursor();
    EXPECT_THROW(textOf(xDoc)->insertString(xInFrame, u"x", false), lang::IllegalArgumentException);
    props(xFrame)->setPropertyValue(u"IsFollowingTextFlow", orv::Any(true));
    EXPECT_EQ(orv::Any(true), props(xFrame)->getPropertyValue(u"IsFollowingTextFlow"));

    // Names are the document's: one left empty gets the first free one, one taken is refused.
    orv::Reference<text::XTextFrame> xOther(create(xDoc, u"com.tav.quor.text.TextFrame"),
                                            orv::QUERY_THROW);
    // Given no name, so the document calls it "Frame1". It is put in front of the other frame.
    insertContent(xDoc, cursor(xDoc, 0, 0), xOther);
    EXPECT_THROW(orv::Reference<container::XNamed>(xOther, orv::QUERY_THROW)->setName(u"T"),
                 lang::IllegalArgumentException);
    // This frame is not in the document yet, so it may be called "Frame1"; the clash is found when
    // it is inserted. For xOther, which is in the document, setName() itself refuses.
    auto xTaken = create(xDoc, u"com.tav.quor.text.TextFrame");
    orv::Reference<container::XNamed>(xTaken, orv::QUERY_THROW)->setName(u"Frame1");
    EXPECT_THROW(insertContent(xDoc, cursor(xDoc, 0, 0), xTaken), lang::IllegalArgumentException);
    // In the order in which the frames were put in: "T" comes first, although "Frame1" stands
    // before it in the text.
    EXPECT_EQ((std::vector<OUString>{u"T", u"Frame1"}), namesOf(framesOf(xDoc)));
    EXPECT_EQ(orv::Any(xFrame), framesOf(xDoc)->getByName(u"T"));

    // Disposed, its text is out of the document; undo brings frame and text back.
    xFrame->dispose();
    EXPECT_EQ((std::vector<OUString>{u"Frame1"}), namesOf(framesOf(xDoc)));
    // While the frame is out of the document its text takes no insertions, even through a cursor
    // made before.
    EXPECT_THROW(orv::Reference<text::XSimpleText>(xFrame->getText(), orv::QUERY_THROW)
                     ->insertString(xInFrame, u"x", false),
                 lang::IllegalArgumentException);
    runCommand(xDoc, u".orv:Undo");
    EXPECT_EQ((std::vector<OUString>{u"T", u"Frame1"}), namesOf(framesOf(xDoc)));
    // The reference from before works again after the undo, and the text is the one the frame had
    // when it was disposed.
    EXPECT_EQ(u"a\nb", xFrame->getText()->getString());

    // Changes recorded in a frame's text are rejected with the document's.
    settingsOf(xDoc)->setPropertyValue(u"RecordChanges", orv::Any(true));
    orv::Reference<text::XSimpleText>(xFrame->getText(), orv::QUERY_THROW)
        ->insertString(xFrameBounds->getEnd(), u"!", false);
    EXPECT_EQ(u"a\nb!", xFrame->getText()->getString());
    // Set on the document, and it reaches the change in the frame's text too: the "!" is taken out
    // again.
    settingsOf(xDoc)->setPropertyValue(u"RedlineAcceptReject", orv::Any(false));
    EXPECT_EQ(u"a\nb", xFrame->getText()->getString());
}

// A body with a hidden, protected section and a frame following the text flow.
orv::Reference<text::XTextDocument> sectionFrameDocument()
{
    auto xDoc = newDocument();
    // "before" and its break are 7 characters, "in the section" is 7 to 21 and "after" 22 to 27.
    // The cursor at 8 is therefore in the middle paragraph, and the frame at 25 is anchored inside
    // "after".
    textOf(xDoc)->setString(u"before\nin the section\nafter");
    auto xSection = create(xDoc, u"com.tav.quor.text.TextSection");
    orv::Reference<container::XNamed>(xSection, orv::QUERY_THROW)->setName(u"S");
    orv::Reference<text::XTextContentInsert>(xDoc->getText(), orv::QUERY_THROW)
        ->insertTextContent(cursor(xDoc, 8, 8),
                            orv::Reference<text::XTextContent>(xSection, orv::QUERY_THROW), true);
    props(xSection)->setPropertyValue(u"IsVisible", orv::Any(false));
    props(xSection)->setPropertyValue(u"IsProtected", orv::Any(true));
    orv::Reference<text::XTextFrame> xFrame(create(xDoc, u"com.tav.quor.text.TextFrame"),
                                            orv::QUERY_THROW);
    orv::Reference<container::XNamed>(xFrame, orv::QUERY_THROW)->setName(u"T");
    insertContent(xDoc, cursor(xDoc, 25, 25), xFrame);
    orv::Reference<text::XSimpleText>(xFrame->getText(), orv::QUERY_THROW)
        ->setString(u"framed\nsecond");
    props(xFrame)->setPropertyValue(u"IsFollowingTextFlow", orv::Any(true));
    return xDoc;
}

TEST(TextDocument, SectionsAndFramesAreStoredReadByOdfpyAndPandocAndReadBack)
{
    quortest::TempDir aDir;
    const std::string aPath = aDir.file("sections.odt");
    store(sectionFrameDocument(), aPath);
    const std::string aDump = runTool({PYTHON, QUOR_ODF_TEXT_DUMP, aPath});
    // The section is written around its paragraph, hidden and protected. The frame was given no
    // size and is stored with one of 5cm by 2cm; its two paragraphs follow it.
    EXPECT_EQ("P - | before\nX S true none\nP - | in the section\nX end\nP - | after\n"
              "F T true 5cm 2cm\nP - | framed\nP - | second\nF end\n",
              aDump);
    // pandoc leaves out sections and frames.
    EXPECT_EQ("before\n\nafter\n", runTool({"pandoc", "-f", "odt", "-t", "plain", aPath}));
    store(load(aPath), aDir.file("again.odt"));
    // Both dumps must agree, so reading has to bring back the flags, the anchor and the frame's
    // text without loss.
    EXPECT_EQ(aDump, runTool({PYTHON, QUOR_ODF_TEXT_DUMP, aDir.file("again.odt")}));
}

TEST(TextDocument, ReadsTheSectionsAndFramesOdfpyWrote)
{
    quortest::TempDir aDir;
    const std::string aPath = aDir.file("odfpy-sections.odt");
    runTool({PYTHON, QUOR_ODF_SECTIONS_FRAMES, aPath});
    auto xDoc = load(aPath);
    EXPECT_EQ(u"Before\nIn one\nIn two\nInner\nTemplate part\nAnchor after",
              xDoc->getText()->getString());
    // A bookmark's range ends where it ended in the file.
    EXPECT_EQ(u"Be", anchorText(orv::Reference<text::XBookmarksSupplier>(xDoc, orv::QUERY_THROW)
                                    ->getBookmarks()
                                    ->getByName(u"Mark")
                                    .get<orv::Reference<orv::XInterface>>()));
    const struct
    {
        const char16_t* pName;
        const char16_t* pCovers;
        bool bVisible;
        bool bProtected;
    } aSections[] = {
        {u"S1", u"In one", true, false},
        {u"S2", u"In two\nInner", false, true},
        {u"S3", u"Inner", true, false},
        {u"T", u"Template part", false, false},
    };
    EXPECT_EQ((std::vector<OUString>{u"S1", u"S2", u"S3", u"T"}), namesOf(sectionsOf(xDoc)));
    for (const auto& r : aSections)
    {
        auto xSection = sectionsOf(xDoc)->getByName(r.pName).get<orv::Reference<orv::XInterface>>();
        EXPECT_EQ(r.pCovers, anchorText(xSection)) << utf8(r.pName);
        EXPECT_EQ(orv::Any(r.bVisible), props(xSection)->getPropertyValue(u"IsVisible"));
        EXPECT_EQ(orv::Any(r.bProtected), props(xSection)->getPropertyValue(u"IsProtected"));
    }
    // A frame may be called "T" although a section has that name too; the two kinds are named
    // apart.
    EXPECT_EQ((std::vector<OUString>{u"T", u"U"}), namesOf(framesOf(xDoc)));
    for (auto [pName, pText, bFlow] :
         {std::tuple{u"T", u"Framed text", true}, std::tuple{u"U", u"Other", false}})
    {
        orv::Reference<text::XTextFrame> xFrame(framesOf(xDoc)->getByName(pName), orv::QUERY_THROW);
        EXPECT_EQ(pText, xFrame->getText()->getString());
        EXPECT_EQ(orv::Any(bFlow), props(xFrame)->getPropertyValue(u"IsFollowingTextFlow"));
    }
    // Stored again, python3-odf reads what it wrote.
    store(xDoc, aDir.file("again.odt"));
    EXPECT_EQ(runTool({PYTHON, QUOR_ODF_TEXT_DUMP, aPath}),
              runTool({PYTHON, QUOR_ODF_TEXT_DUMP, aDir.file("again.odt")}));
}

// Copied text takes its formats and annotations along into a paste of this process; others
// get its plain text.
TEST(TextView, CopiedTextIsPastedWithItsFormatsAndAnnotations)
{
    auto xDoc = newDocument();
    textOf(xDoc)->setString(u"ab\ncd");
    auto xNote = create(xDoc, u"com.tav.quor.text.TextField.Annotation");
    props(xNote)->setPropertyValue(u"Content", orv::Any(OUString(u"MR4V-START-x_1")));
    insertContent(xDoc, cursor(xDoc, 1, 1), xNote); // a, the note, b
    // With the note at 1 the text is a, note, b, break, c, d, so 2 to 3 is the "b" alone.
    props(cursor(xDoc, 2, 3))->setPropertyValue(u"CharWeight", orv::Any(150.f));
    auto xView = orv::Reference<text::XTextViewCursorSupplier>(viewOf(xDoc), orv::QUERY_THROW)
                     ->getViewCursor();
    xView->gotoRange(cursor(xDoc, 0, 4), false); // "ab" with the note and the paragraph's end
    runCommand(xDoc, u".orv:Copy");
    // What other programs get: the characters without the note.
    EXPECT_EQ(u"ab\n", clipboardText());
    xView->gotoEnd(false);
    runCommand(xDoc, u".orv:Paste");
    // The four places copied go in at 6: a at 6, the note at 7, b at 8 and the break at 9. The
    // bold must be on the copied "b" alone, and the note a second one with the same content.
    EXPECT_EQ(u"ab\ncdab\n", xDoc->getText()->getString());
    auto aFields = fields(xDoc);
    ASSERT_EQ(2u, aFields.size());
    EXPECT_EQ(orv::Any(OUString(u"MR4V-START-x_1")),
              props(aFields[1])->getPropertyValue(u"Content"));
    orv::Reference<text::XTextRangeCompare> xCompare(xDoc->getText(), orv::QUERY_THROW);
    EXPECT_EQ(0, xCompare->compareRegionStarts(aFields[1]->getAnchor(), cursor(xDoc, 7, 7)));
    EXPECT_EQ(orv::Any(150.f), props(cursor(xDoc, 8, 9))->getPropertyValue(u"CharWeight"));
    EXPECT_EQ(orv::Any(100.f), props(cursor(xDoc, 6, 7))->getPropertyValue(u"CharWeight"));
    // The cursor stands behind the paste, and undo takes it back whole.
    EXPECT_EQ(0, xCompare->compareRegionStarts(xView, cursor(xDoc, 10, 10)));
    // One undo takes back the text, its formats and the note together.
    runCommand(xDoc, u".orv:Undo");
    EXPECT_EQ(u"ab\ncd", xDoc->getText()->getString());
    EXPECT_EQ(1u, fields(xDoc).size());
}

// A cursor taken to a range takes it as it runs: to an annotation's anchor, it moves on from
// before the annotation's character; to a cursor selecting backwards, from that one's start.
TEST(TextCursor, ACursorTakenToARangeMovesOnFromThatRangesPoint)
{
    auto xDoc = newDocument();
    textOf(xDoc)->setString(u"abcd");
    auto xNote = orv::Reference<text::XTextField>(
        create(xDoc, u"com.tav.quor.text.TextField.Annotation"), orv::QUERY_THROW);
    insertContent(xDoc, cursor(xDoc, 2, 2), xNote); // a b note c d
    orv::Reference<text::XTextRangeCompare> xCompare(xDoc->getText(), orv::QUERY_THROW);
    auto xCursor = textOf(xDoc)->createTextCursor();
    xCursor->gotoRange(xNote->getAnchor(), false);
    // The anchor covers the note from 2 to 3. Moving on from its start by two gives 4; from its
    // end it would have been 5.
    EXPECT_TRUE(xCursor->goRight(2, false));
    EXPECT_EQ(0, xCompare->compareRegionStarts(xCursor, cursor(xDoc, 4, 4)));
    auto xBackwards = cursor(xDoc, 4, 4);
    // Selects from 4 back to 2, so the cursor's moving end is at the start of the range and its
    // fixed end at 4.
    xBackwards->goLeft(2, true); // from before "d" back to the note
    xCursor->gotoRange(xBackwards, false);
    // Taken over with its direction, the cursor moves its front end from 2 to 3 while the end at 4
    // stays, which leaves the "c".
    xCursor->goRight(1, true); // over the note: "c" is left
    EXPECT_EQ(u"c", xCursor->getString());
}

namespace
{
std::vector<orv::Reference<beans::XPropertySet>>
formModels(const orv::Reference<text::XTextDocument>& xDoc)
{
    // The controls of the form "Standard" alone, in the form's order. Controls of other forms on
    // the page have to be fetched separately, and a document without that form raises an exception
    // here.
    auto xPage = orv::Reference<com::tav::quor::drawing::XDrawPageSupplier>(xDoc, orv::QUERY_THROW)
                     ->getDrawPage();
    auto xForm = orv::Reference<container::XEnumerationAccess>(
        orv::Reference<com::tav::quor::form::XFormsSupplier>(xPage, orv::QUERY_THROW)
            ->getForms()
            ->getByName(u"Standard"),
        orv::QUERY_THROW);
    std::vector<orv::Reference<beans::XPropertySet>> aModels;
    for (auto xEnum = xForm->createEnumeration(); xEnum->hasMoreElements();)
        aModels.emplace_back(xEnum->nextElement(), orv::QUERY_THROW);
    return aModels;
}

// Reads a property that must hold a string; asked of a control kind without it, the call throws
// instead of returning an empty text.
std::u16string textProperty(const orv::Reference<beans::XPropertySet>& x, const char16_t* pName)
{
    return std::u16string(x->getPropertyValue(pName).get<OUString>().getStr());
}
} // namespace

// The form controls python3-odf wrote: models in the form with their values, shapes on the
// draw page, list boxes through the view; changes stored, read by python3-odf and read back.
TEST(TextContents, FormControlsOdfpyWroteAreReadChangedAndStored)
{
    namespace awt = com::tav::quor::awt;
    quortest::TempDir aDir;
    const std::string aPath = aDir.file("odfpy-forms.odt");
    runTool({PYTHON, QUOR_ODF_FORMS, "write", aPath});
    auto xDoc = load(aPath);
    EXPECT_EQ(u"Form text", xDoc->getText()->getString());
    auto aModels = formModels(xDoc);
    ASSERT_EQ(8u, aModels.size());
    const struct
    {
        const char16_t* pName;
        const char16_t* pProperty;
        const char16_t* pValue;
    } aTexts[] = {
        {u"Edit_1", u"Text", u"typed"},  {u"List1", u"Name", u"List1"},
        {u"Check1", u"Label", u"Agree"}, {u"Opt", u"Label", u"x"},
        {u"Opt", u"Label", u"y"},        {u"Edit_1", u"Text", u"second"},
        {u"Date1", u"Name", u"Date1"},   {u"Time1", u"Name", u"Time1"},
    };
    for (std::size_t i = 0; i < aModels.size(); ++i)
    {
        EXPECT_EQ(aTexts[i].pName,
                  std::u16string(orv::Reference<container::XNamed>(aModels[i], orv::QUERY_THROW)
                                     ->getName()
                                     .getStr()));
        EXPECT_EQ(aTexts[i].pValue, textProperty(aModels[i], aTexts[i].pProperty));
    }
    EXPECT_EQ(sal_Int16(1), aModels[2]->getPropertyValue(u"State").get<sal_Int16>());
    EXPECT_EQ(sal_Int16(0), aModels[3]->getPropertyValue(u"State").get<sal_Int16>());
    EXPECT_EQ(sal_Int16(1), aModels[4]->getPropertyValue(u"State").get<sal_Int16>());
    // Dates are one number, year, month and day, and times one of hours, minutes, seconds and
    // hundredths: 10301500 is 10:30:15.00.
    EXPECT_EQ(sal_Int32(20240131), aModels[6]->getPropertyValue(u"Date").get<sal_Int32>());
    EXPECT_EQ(sal_Int32(10301500), aModels[7]->getPropertyValue(u"Time").get<sal_Int32>());
    const struct
    {
        std::size_t nModel;
        const char16_t* pName;
        // A thirteenth month, a day 0, a negative number, hour 24 and minute 60: the parts of the
        // number are checked, not just its size.
        sal_Int32 nValue;
    } aBadValues[] = {{6, u"Date", 20241301},
                      {6, u"Date", 20240100},
                      {6, u"Date", -5},
                      {7, u"Time", 24000000},
                      {7, u"Time", 10600000}};
    for (const auto& r : aBadValues)
        EXPECT_THROW(aModels[r.nModel]->setPropertyValue(r.pName, orv::Any(r.nValue)),
                     lang::IllegalArgumentException)
            << r.nValue;
    EXPECT_EQ((orv::Sequence<OUString>{u"a", u"b", u"c"}),
              aModels[1]->getPropertyValue(u"StringItemList").get<orv::Sequence<OUString>>());
    EXPECT_EQ((orv::Sequence<sal_Int16>{1}),
              aModels[1]->getPropertyValue(u"SelectedItems").get<orv::Sequence<sal_Int16>>());
    // A property the kind has not, and values of the wrong type.
    EXPECT_THROW(aModels[1]->getPropertyValue(u"Text"), beans::UnknownPropertyException);
    EXPECT_THROW(aModels[0]->setPropertyValue(u"Text", orv::Any(sal_Int32(3))),
                 lang::IllegalArgumentException);
    EXPECT_THROW(aModels[2]->setPropertyValue(u"Enabled", orv::Any(OUString(u"no"))),
                 lang::IllegalArgumentException);

    // The draw page: a shape for each control, named as it, its size in 1/100 mm.
    auto xPage = orv::Reference<com::tav::quor::drawing::XDrawPageSupplier>(xDoc, orv::QUERY_THROW)
                     ->getDrawPage();
    ASSERT_EQ(8, xPage->getCount());
    orv::Reference<com::tav::quor::drawing::XShape> xShape(xPage->getByIndex(0), orv::QUERY_THROW);
    EXPECT_EQ(u"Edit_1",
              std::u16string(
                  orv::Reference<container::XNamed>(xShape, orv::QUERY_THROW)->getName().getStr()));
    EXPECT_EQ(4000, xShape->getSize().Width);
    EXPECT_EQ(800, xShape->getSize().Height);
    EXPECT_THROW(xPage->getByIndex(8), lang::IndexOutOfBoundsException);
    xShape->setSize(awt::Size(5000, 1500));

    // The view's list box works on the model's items and selection (one selected at a time).
    auto xView = orv::Reference<com::tav::quor::view::XControlAccess>(
        orv::Reference<frame::XModel>(xDoc, orv::QUERY_THROW)->getCurrentController(),
        orv::QUERY_THROW);
    orv::Reference<awt::XListBox> xList(
        xView->getControl(orv::Reference<awt::XControlModel>(aModels[1], orv::QUERY_THROW)),
        orv::QUERY_THROW);
    // Inserted in front of the selected "b". The selection belongs to the item and not to the
    // position, so it is still "b", now at 2.
    xList->addItem(u"z", 1);
    EXPECT_EQ((orv::Sequence<OUString>{u"a", u"z", u"b", u"c"}), xList->getItems());
    EXPECT_EQ(u"b", std::u16string(xList->getSelectedItem().getStr()));
    // Selecting "c" at 3 ends the selection of "b".
    xList->selectItemPos(3, true);
    xList->selectItemPos(9, true); // no item: nothing changes
    EXPECT_EQ((orv::Sequence<sal_Int16>{3}), xList->getSelectedItemsPos());
    // Removes one item from position 0. "c" stays selected while its position goes from 3 to 2.
    xList->removeItems(0, 1);
    EXPECT_EQ(sal_Int16(3), xList->getItemCount());
    EXPECT_EQ((orv::Sequence<OUString>{u"c"}), xList->getSelectedItems());
    EXPECT_EQ(u"", std::u16string(xList->getItem(-1).getStr()));
    // Position 7 has no item and 0 is given twice; what is left is the first item, selected once.
    aModels[1]->setPropertyValue(u"SelectedItems", orv::Any(orv::Sequence<sal_Int16>{7, 0, 0}));
    EXPECT_EQ(sal_Int16(0), xList->getSelectedItemPos());
    // Models of another document or of no control have no control here.
    auto aOther = formModels(load(aPath));
    EXPECT_THROW(xView->getControl(orv::Reference<awt::XControlModel>(aOther[1], orv::QUERY_THROW)),
                 container::NoSuchElementException);
    EXPECT_THROW(xView->getControl({}), container::NoSuchElementException);

    // Holds characters that XML has to escape, so the stored file shows whether that is done.
    aModels[0]->setPropertyValue(u"Text", orv::Any(OUString(u"a < b & \"c\"")));
    // A check box has a third state beside off and on, stored as "unknown". The radio buttons
    // below are given a bool for the same property.
    aModels[2]->setPropertyValue(u"State", orv::Any(sal_Int32(2)));
    aModels[3]->setPropertyValue(u"State", orv::Any(true));
    aModels[4]->setPropertyValue(u"State", orv::Any(false));
    aModels[5]->setPropertyValue(u"ReadOnly", orv::Any(sal_Int32(1)));
    aModels[1]->setPropertyValue(u"Enabled", orv::Any(false));
    aModels[6]->setPropertyValue(u"Date", orv::Any(sal_Int32(19991231)));
    aModels[7]->setPropertyValue(u"Time", orv::Any(sal_Int32(23595901)));
    const std::string aStored = aDir.file("forms-stored.odt");
    store(xDoc, aStored);
    // The star marks the selected item. Dates and times are written in their usual form: 23595901
    // becomes 23:59:59.01.
    EXPECT_EQ("form Standard\n"
              "text Edit_1 currentvalue=a < b & \"c\"\n"
              "listbox List1 disabled=true items=*z,b,c\n"
              "checkbox Check1 label=Agree currentstate=unknown\n"
              "radio Opt label=x currentselected=true\n"
              "radio Opt label=y currentselected=false\n"
              "text Edit_1 currentvalue=second readonly=true\n"
              "date Date1 currentvalue=1999-12-31\n"
              "time Time1 currentvalue=23:59:59.01\n"
              "shapes 8\n",
              runTool({PYTHON, QUOR_ODF_FORMS, "dump", aStored}));
    EXPECT_EQ("Form text\n", runTool({"pandoc", "-f", "odt", "-t", "plain", aStored}));
    auto xBack = load(aStored);
    auto aBack = formModels(xBack);
    ASSERT_EQ(8u, aBack.size());
    EXPECT_EQ(u"a < b & \"c\"", textProperty(aBack[0], u"Text"));
    EXPECT_EQ((orv::Sequence<OUString>{u"z", u"b", u"c"}),
              aBack[1]->getPropertyValue(u"StringItemList").get<orv::Sequence<OUString>>());
    EXPECT_FALSE(aBack[1]->getPropertyValue(u"Enabled").get<bool>());
    EXPECT_EQ(sal_Int16(2), aBack[2]->getPropertyValue(u"State").get<sal_Int16>());
    EXPECT_TRUE(aBack[5]->getPropertyValue(u"ReadOnly").get<bool>());
    EXPECT_EQ(sal_Int32(19991231), aBack[6]->getPropertyValue(u"Date").get<sal_Int32>());
    EXPECT_EQ(sal_Int32(23595901), aBack[7]->getPropertyValue(u"Time").get<sal_Int32>());
    orv::Reference<com::tav::quor::drawing::XShape> xBackShape(
        orv::Reference<com::tav::quor::drawing::XDrawPageSupplier>(xBack, orv::QUERY_THROW)
            ->getDrawPage()
            ->getByIndex(0),
        orv::QUERY_THROW);
    // The new size of the shape was set long before storing and must have gone through the file as
    // well.
    EXPECT_EQ(5000, xBackShape->getSize().Width);
    EXPECT_EQ(1500, xBackShape->getSize().Height);
}

// Every form of the draw page is read and stored, text areas with them (a rich one holds its
// lines as paragraphs), and each change of a control is a step to undo.
TEST(TextContents, EveryFormAndItsTextAreasAreReadStoredAndTheirChangesUndone)
{
    quortest::TempDir aDir;
    const std::string aPath = aDir.file("two-forms.odt");
    runTool({PYTHON, QUOR_ODF_FORMS, "write-forms", aPath});
    auto xDoc = load(aPath);
    auto xPage = orv::Reference<com::tav::quor::drawing::XDrawPageSupplier>(xDoc, orv::QUERY_THROW)
                     ->getDrawPage();
    auto xForms =
        orv::Reference<com::tav::quor::form::XFormsSupplier>(xPage, orv::QUERY_THROW)->getForms();
    EXPECT_EQ((orv::Sequence<OUString>{u"Standard", u"Other"}), xForms->getElementNames());
    EXPECT_EQ(4, xPage->getCount());
    auto aModels = formModels(xDoc);
    auto xOther =
        orv::Reference<container::XEnumerationAccess>(xForms->getByName(u"Other"), orv::QUERY_THROW)
            ->createEnumeration();
    // formModels() gave those of the form "Standard"; those of "Other" are added behind them, so
    // indexes 2 and 3 are the second form's.
    while (xOther->hasMoreElements())
        aModels.emplace_back(xOther->nextElement(), orv::QUERY_THROW);
    ASSERT_EQ(4u, aModels.size());
    const struct
    {
        const char16_t* pText;
        bool bRich;
    } aAreas[] = {{u"plain", false}, {u"line 1\nline 2", true}, {nullptr, false}, {u"note", false}};
    for (std::size_t i = 0; i < aModels.size(); ++i)
    {
        SCOPED_TRACE(i);
        if (!aAreas[i].pText)
            continue;
        EXPECT_EQ(aAreas[i].pText, textProperty(aModels[i], u"Text"));
        EXPECT_EQ(aAreas[i].bRich, aModels[i]->getPropertyValue(u"RichText").get<bool>());
    }
    orv::Reference<com::tav::quor::drawing::XShape> xLast(xPage->getByIndex(3), orv::QUERY_THROW);
    EXPECT_EQ(u"Note",
              std::u16string(
                  orv::Reference<container::XNamed>(xLast, orv::QUERY_THROW)->getName().getStr()));

    // The size a text area wants: its two lines (14 pixels each) and the border (8) at the
    // shape's width (5 cm: 189 pixels); a check box tells none.
    auto xView = orv::Reference<com::tav::quor::view::XControlAccess>(
        orv::Reference<frame::XModel>(xDoc, orv::QUERY_THROW)->getCurrentController(),
        orv::QUERY_THROW);
    // The size comes from the view's control and not from the model, in pixels, not hundredths of
    // a millimetre. For the two lines it is 2 * 14 + 8 = 36, for the single one 14 + 8 = 22.
    auto preferred = [&](std::size_t i)
    {
        return orv::Reference<com::tav::quor::awt::XLayoutConstrains>(
                   xView->getControl(orv::Reference<com::tav::quor::awt::XControlModel>(
                       aModels[i], orv::QUERY_THROW)),
                   orv::QUERY_THROW)
            ->getPreferredSize();
    };
    EXPECT_EQ(com::tav::quor::awt::Size(189, 36), preferred(1));
    EXPECT_EQ(com::tav::quor::awt::Size(189, 22), preferred(3));
    EXPECT_THROW(preferred(2), lang::IllegalArgumentException);

    // Each change is one step: undone last first, redone in order.
    aModels[1]->setPropertyValue(u"Text", orv::Any(OUString(u"a\nb & <c>")));
    aModels[2]->setPropertyValue(u"State", orv::Any(sal_Int32(1)));
    aModels[3]->setPropertyValue(u"Text", orv::Any(OUString(u"changed")));
    xLast->setSize(com::tav::quor::awt::Size(6000, 2000));
    runCommand(xDoc, u".orv:Undo"); // the size
    EXPECT_EQ(1000, xLast->getSize().Height);
    runCommand(xDoc, u".orv:Undo"); // the note
    EXPECT_EQ(u"note", textProperty(aModels[3], u"Text"));
    runCommand(xDoc, u".orv:Undo"); // the check box
    EXPECT_EQ(sal_Int16(0), aModels[2]->getPropertyValue(u"State").get<sal_Int16>());
    // Three undos took back the size, the note and the check box; the first change, to the rich
    // text area, still stands.
    EXPECT_EQ(u"a\nb & <c>", textProperty(aModels[1], u"Text"));
    runCommand(xDoc, u".orv:Redo");
    runCommand(xDoc, u".orv:Redo");
    EXPECT_EQ(sal_Int16(1), aModels[2]->getPropertyValue(u"State").get<sal_Int16>());
    EXPECT_EQ(u"changed", textProperty(aModels[3], u"Text"));
    // Two redos brought back the check box and the note. The size came last and stays undone.
    EXPECT_EQ(1000, xLast->getSize().Height);

    const std::string aStored = aDir.file("two-forms-stored.odt");
    store(xDoc, aStored);
    EXPECT_EQ("form Standard\n"
              "text Edit currentvalue=plain\n"
              "textarea Area paragraphs=a|b & <c>\n"
              "form Other\n"
              "checkbox Check label=Yes currentstate=checked\n"
              "textarea Note currentvalue=changed\n"
              "shapes 4\n",
              runTool({PYTHON, QUOR_ODF_FORMS, "dump", aStored}));
    EXPECT_EQ("Two forms\n", runTool({"pandoc", "-f", "odt", "-t", "plain", aStored}));
    auto aBack = formModels(load(aStored));
    // Counts the first form's models alone; that the second was stored is seen in the dump above.
    ASSERT_EQ(2u, aBack.size());
    EXPECT_EQ(u"a\nb & <c>", textProperty(aBack[1], u"Text"));
    EXPECT_TRUE(aBack[1]->getPropertyValue(u"RichText").get<bool>());
}

// The file's keywords and user fields beyond the document information's four are kept whole.
TEST(TextDocument, EveryKeywordAndUserFieldOfTheMetaIsKept)
{
    quortest::TempDir aDir;
    const std::string aPath = aDir.file("meta.odt");
    runTool({PYTHON, "-c",
             "import sys\n"
             "from odf.opendocument import OpenDocumentText\n"
             "from odf import meta, text\n"
             "d = OpenDocumentText()\n"
             "for k in ('budget', 'plan', 'a & b'):\n"
             "    d.meta.addElement(meta.Keyword(text=k))\n"
             "for i in range(6):\n"
             "    d.meta.addElement(meta.UserDefined(name='F%d' % i, text='v%d' % i))\n"
             "d.text.addElement(text.P(text='Body'))\n"
             "d.save(sys.argv[1])\n",
             aPath});
    const char* DUMP = "import sys\n"
                       "from odf.opendocument import load\n"
                       "for e in load(sys.argv[1]).meta.childNodes:\n"
                       "    n = e.qname[1]\n"
                       "    if n == 'keyword':\n"
                       "        print(n, str(e))\n"
                       "    elif n == 'user-defined':\n"
                       "        print(n, e.getAttribute('name'), str(e))\n";
    const std::string aAll = "keyword budget\nkeyword plan\nkeyword a & b\n"
                             "user-defined F0 v0\nuser-defined F1 v1\nuser-defined F2 v2\n"
                             "user-defined F3 v3\nuser-defined F4 v4\nuser-defined F5 v5\n";
    auto xDoc = load(aPath);
    orv::Reference<com::tav::quor::document::XDocumentInfo> xInfo(
        orv::Reference<com::tav::quor::document::XDocumentInfoSupplier>(xDoc, orv::QUERY_THROW)
            ->getDocumentInfo());
    EXPECT_EQ(u"budget, plan, a & b", xInfo->getKeywords());
    // The information reports four fields, but the six of the file must all be in the stored
    // document.
    EXPECT_EQ(4, xInfo->getUserFieldCount());
    EXPECT_EQ(u"F3", xInfo->getUserFieldName(3));
    // Setting the joined text unchanged must not turn three keywords into one that reads "budget,
    // plan, a & b".
    xInfo->setKeywords(xInfo->getKeywords()); // the same text: the keywords stay as they were
    const std::string aStored = aDir.file("meta-stored.odt");
    store(xDoc, aStored);
    EXPECT_EQ(aAll, runTool({PYTHON, "-c", DUMP, aStored}));

    // A text that differs does replace them: it is stored as one keyword, not split at the comma.
    // The change to field 0 leaves the five others alone, those the information does not show
    // among them.
    xInfo->setKeywords(u"one, two");
    xInfo->setUserFieldValue(0, u"new");
    store(xDoc, aStored);
    EXPECT_EQ("keyword one, two\nuser-defined F0 new\nuser-defined F1 v1\nuser-defined F2 v2\n"
              "user-defined F3 v3\nuser-defined F4 v4\nuser-defined F5 v5\n",
              runTool({PYTHON, "-c", DUMP, aStored}));
    // Empty means no keyword element at all, not an empty one.
    xInfo->setKeywords(u"");
    store(xDoc, aStored);
    EXPECT_EQ(std::string::npos, runTool({PYTHON, "-c", DUMP, aStored}).find("keyword"));
}

// A document without form controls has an empty draw page and no form, and stores none.
TEST(TextContents, ADocumentWithoutFormControlsHasNoForm)
{
    auto xDoc = newDocument();
    auto xPage = orv::Reference<com::tav::quor::drawing::XDrawPageSupplier>(xDoc, orv::QUERY_THROW)
                     ->getDrawPage();
    // The draw page exists without any control; it is empty and not missing, so callers can ask it
    // for its count.
    EXPECT_EQ(0, xPage->getCount());
    EXPECT_FALSE(xPage->hasElements());
    auto xForms =
        orv::Reference<com::tav::quor::form::XFormsSupplier>(xPage, orv::QUERY_THROW)->getForms();
    EXPECT_FALSE(xForms->hasByName(u"Standard"));
    // hasByName() has to be asked first, since getByName() throws for a form that is not there.
    EXPECT_THROW(xForms->getByName(u"Standard"), container::NoSuchElementException);
    quortest::TempDir aDir;
    const std::string aStored = aDir.file("no-forms.odt");
    store(xDoc, aStored);
    EXPECT_EQ("shapes 0\n", runTool({PYTHON, QUOR_ODF_FORMS, "dump", aStored}));
}

// Forms beyond the bounds are refused whole; the document keeps the controls it held.
TEST(TextContents, FormsBeyondTheirBoundsAreRefusedAndTheFormIsKept)
{
    quortest::TempDir aDir;
    const std::string aPath = aDir.file("odfpy-forms.odt");
    runTool({PYTHON, QUOR_ODF_FORMS, "write", aPath});
    auto xDoc = load(aPath);
    // Declares the form prefix itself, as content() does not. The paragraph "bad" would replace
    // "Form text" if one of these files were read.
    auto forms = [](const std::string& rControls)
    {
        return bytes(package(
            content("<office:forms xmlns:form=\"urn:oasis:names:tc:opendocument:xmlns:form:1.0\">"
                    "<form:form form:name=\"Standard\">" +
                    rControls + "</form:form></office:forms><text:p>bad</text:p>")));
    };
    std::string aOptions;
    // 32768 entries, one more than the largest sal_Int16, the type in which a list box reports its
    // positions.
    for (int i = 0; i < 0x8000; ++i)
        aOptions += "<form:option form:label=\"o\"/>";
    std::string aControls;
    // 10001 controls in one form, each as small as it can be, so that their number is what is
    // refused.
    for (int i = 0; i < 10001; ++i)
        aControls += "<form:text form:name=\"t\"/>";
    const BadCase aCases[] = {
        {"hugeListBox", forms("<form:listbox form:name=\"L\">" + aOptions + "</form:listbox>"),
         "too many items"},
        {"manyControls", forms(aControls), "too many form controls"},
    };
    for (const BadCase& r : aCases)
    {
        const std::string aBad = aDir.file(std::string(r.pName) + ".odt");
        quortest::writeFile(aBad, r.aBytes);
        try
        {
            orv::Reference<frame::XLoadable>(xDoc, orv::QUERY_THROW)
                ->load({beans::PropertyValue(u"URL", 0, orv::Any(fileUrl(aBad)),
                                             beans::PropertyState_DIRECT_VALUE)});
            ADD_FAILURE() << r.pName << " was read";
        }
        catch (const io::IOException& e)
        {
            EXPECT_NE(std::string::npos, utf8(e.Message).find(r.pWhy)) << utf8(e.Message);
        }
        EXPECT_EQ(u"Form text", xDoc->getText()->getString()) << r.pName;
        // Both the text and the eight controls must be there after each refusal, so nothing of the
        // old document may be given up before the new one is read in full.
        EXPECT_EQ(8u, formModels(xDoc).size()) << r.pName;
    }
}

// A cell found by position is the one found by name; each cell is protected on its own.
TEST(TextContents, TableCellsByPositionAndTheirProtection)
{
    auto xDoc = newDocument();
    auto xTable = orv::Reference<text::XTextTable>(create(xDoc, u"com.tav.quor.text.TextTable"),
                                                   orv::QUERY_THROW);
    xTable->initialize(2, 3);
    insertContent(xDoc, cursor(xDoc, 0, 0), xTable);
    // The column comes first and both count from 0: C2 is column 2, row 1.
    EXPECT_EQ(xTable->getCellByName(u"C2"), xTable->getCellByPosition(2, 1));
    EXPECT_EQ(xTable->getCellByName(u"A1"), xTable->getCellByPosition(0, 0));
    const struct
    {
        sal_Int32 nColumn;
        sal_Int32 nRow;
    } aOutside[] = {{3, 0}, {0, 2}, {-1, 0}, {0, -1}};
    // One step outside on each of the four sides gives an empty reference, as an unknown cell name
    // does.
    for (const auto& r : aOutside)
        EXPECT_FALSE(xTable->getCellByPosition(r.nColumn, r.nRow).is())
            << r.nColumn << "," << r.nRow;
    auto protection = [&](const char16_t* pCell)
    { return orv::Reference<beans::XPropertySet>(xTable->getCellByName(pCell), orv::QUERY_THROW); };
    // Cells start out unprotected. Protecting B1 and C2 must leave A1 as it was, which the check
    // after them reads.
    EXPECT_FALSE(protection(u"B1")->getPropertyValue(u"IsProtected").get<bool>());
    protection(u"B1")->setPropertyValue(u"IsProtected", orv::Any(true));
    protection(u"C2")->setPropertyValue(u"IsProtected", orv::Any(sal_Int32(1)));
    EXPECT_TRUE(protection(u"B1")->getPropertyValue(u"IsProtected").get<bool>());
    EXPECT_TRUE(protection(u"C2")->getPropertyValue(u"IsProtected").get<bool>());
    EXPECT_FALSE(protection(u"A1")->getPropertyValue(u"IsProtected").get<bool>());
    EXPECT_THROW(protection(u"A1")->setPropertyValue(u"IsProtected", orv::Any(OUString(u"yes"))),
                 lang::IllegalArgumentException);
    EXPECT_THROW(protection(u"A1")->getPropertyValue(u"Protected"),
                 beans::UnknownPropertyException);
    // The string was refused, and the flag still has its old value.
    EXPECT_FALSE(protection(u"A1")->getPropertyValue(u"IsProtected").get<bool>());
}

// A text table cell holds text: a value is written as its text and read back from it; it
// keeps no formula.
TEST(TextContents, TableCellsTakeValuesAsTextAndNoFormula)
{
    auto xDoc = newDocument();
    auto xTable = orv::Reference<text::XTextTable>(create(xDoc, u"com.tav.quor.text.TextTable"),
                                                   orv::QUERY_THROW);
    xTable->initialize(1, 1);
    insertContent(xDoc, cursor(xDoc, 0, 0), xTable);
    auto xCell = xTable->getCellByName(u"A1");
    xCell->setValue(2.5);
    // The value was turned into text, and as the cell holds no formula, this gives the text
    // itself.
    EXPECT_EQ(u"2.5", xCell->getFormula());
    EXPECT_EQ(2.5, xCell->getValue());
    EXPECT_EQ(table::CellContentType_TEXT, xCell->getType());
    // Refused with an exception; the cell must still hold "2.5" and not the formula's characters.
    EXPECT_THROW(xCell->setFormula(u"=1+1"), orv::RuntimeException);
    EXPECT_EQ(u"2.5", xCell->getFormula());
}

// The meta data items the document information does not hold are stored as the file had them,
// in their order; the date is that of the save, the generator the file named stays.
TEST(TextDocument, MetaItemsOfAnotherProgramAreKeptAndTheDateIsTheSaves)
{
    quortest::TempDir aDir;
    const std::string aPath = aDir.file("meta-items.odt");
    runTool({PYTHON, "-c",
             "import sys\n"
             "from odf.opendocument import OpenDocumentText\n"
             "from odf import meta, dc, text\n"
             "d = OpenDocumentText()\n"
             "for e in (meta.CreationDate(text='2001-02-03T04:05:06'),\n"
             "          dc.Date(text='2002-03-04T05:06:07'),\n"
             "          meta.InitialCreator(text='First Author'), dc.Creator(text='Last Author'),\n"
             "          meta.EditingCycles(text='7'), meta.EditingDuration(text='PT1H2M3S'),\n"
             "          meta.DocumentStatistic(pagecount='2', paragraphcount='5',\n"
             "                                 wordcount='42', charactercount='250'),\n"
             "          meta.Template(href='file:///t/letter.ott', title='Letter',\n"
             "                        date='2000-01-01T00:00:00', type='simple'),\n"
             "          dc.Language(text='de-DE'), meta.PrintDate(text='2002-03-05T00:00:00'),\n"
             "          meta.PrintedBy(text='Printer & Person'), dc.Title(text='Old title')):\n"
             "    d.meta.addElement(e)\n"
             "d.text.addElement(text.P(text='Body'))\n"
             "d.save(sys.argv[1])\n",
             aPath});
    // Each item with its attributes and text; the generator compared with the one python3-odf
    // wrote, the date with the one it had and the form of a date.
    const char* DUMP =
        "import re, sys\n"
        "from odf.opendocument import load\n"
        "first = [str(e) for e in load(sys.argv[1]).meta.childNodes if e.qname[1] == "
        "'generator']\n"
        "for e in load(sys.argv[2]).meta.childNodes:\n"
        "    n, v = e.qname[1], str(e)\n"
        "    if n == 'generator':\n"
        "        v = 'as read' if [v] == first else v\n"
        "    elif n == 'date':\n"
        "        saved = re.fullmatch(r'\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d', v)\n"
        "        v = 'saved' if saved and v != '2002-03-04T05:06:07' else v\n"
        "    a = ' '.join(sorted('%s=%s' % (k[1], x) for k, x in e.attributes.items()))\n"
        "    print(n, a, v)\n";
    auto xDoc = load(aPath);
    orv::Reference<com::tav::quor::document::XDocumentInfo> xInfo(
        orv::Reference<com::tav::quor::document::XDocumentInfoSupplier>(xDoc, orv::QUERY_THROW)
            ->getDocumentInfo());
    EXPECT_EQ(u"Old title", xInfo->getTitle());
    // Changing one item must not disturb those that are merely carried along.
    xInfo->setTitle(u"New title");
    const std::string aStored = aDir.file("meta-items-stored.odt");
    store(xDoc, aStored);
    // The items the document information holds come first, with four user fields that the file did
    // not have, and then the kept ones in the file's order. An item without attributes shows two
    // spaces in a row.
    const std::string aExpected = "generator  as read\n"
                                  "date  saved\n"
                                  "title  New title\n"
                                  "creator  Last Author\n"
                                  "user-defined name=Info 1 \n"
                                  "user-defined name=Info 2 \n"
                                  "user-defined name=Info 3 \n"
                                  "user-defined name=Info 4 \n"
                                  "creation-date  2001-02-03T04:05:06\n"
                                  "initial-creator  First Author\n"
                                  "editing-cycles  7\n"
                                  "editing-duration  PT1H2M3S\n"
                                  "document-statistic character-count=250 page-count=2 "
                                  "paragraph-count=5 word-count=42 \n"
                                  "template date=2000-01-01T00:00:00 href=file:///t/letter.ott "
                                  "title=Letter type=simple \n"
                                  "language  de-DE\n"
                                  "print-date  2002-03-05T00:00:00\n"
                                  "printed-by  Printer & Person\n";
    EXPECT_EQ(aExpected, runTool({PYTHON, "-c", DUMP, aPath, aStored}));

    // Read and stored again, every item is there once.
    const std::string aAgain = aDir.file("meta-items-again.odt");
    // A second round would show an item that is written once from the document information and
    // once more from the kept ones.
    store(load(aStored), aAgain);
    EXPECT_EQ(aExpected, runTool({PYTHON, "-c", DUMP, aPath, aAgain}));

    // A new document names this program and the date of its save.
    const std::string aNew = aDir.file("meta-new.odt");
    store(newDocument(), aNew);
    EXPECT_EQ("generator  QuorOffice textdoc\ndate  saved\nuser-defined name=Info 1 \n"
              "user-defined name=Info 2 \nuser-defined name=Info 3 \nuser-defined name=Info 4 \n",
              runTool({PYTHON, "-c", DUMP, aPath, aNew}));
}

// Controls of kinds the model does not know, nested forms, the forms' attributes and
// properties, and what the model does not know of the controls it does know (their other
// attributes, event listeners, the values of list entries) are stored as the file had them,
// beside the changes made to modelled controls.
TEST(TextContents, FormControlsOfEveryKindAndNestedFormsAreKept)
{
    quortest::TempDir aDir;
    const std::string aPath = aDir.file("kinds.odt");
    runTool({PYTHON, QUOR_ODF_FORMS, "write-kinds", aPath});
    auto xDoc = load(aPath);
    auto aModels = formModels(xDoc);
    // Most kinds in the file have no model; they are kept but do not appear among the form's
    // controls.
    ASSERT_EQ(2u, aModels.size()); // the text field and the list box
    EXPECT_EQ(u"typed", textProperty(aModels[0], u"Text"));
    aModels[0]->setPropertyValue(u"Text", orv::Any(OUString(u"changed")));
    // Moves the selection to the second entry. The entries' own values, vx and vy, are not part of
    // the model and must stay with their labels.
    aModels[1]->setPropertyValue(u"SelectedItems",
                                 orv::Any(orv::Sequence<sal_Int16>{sal_Int16(1)}));
    const std::string aStored = aDir.file("kinds-stored.odt");
    store(xDoc, aStored);
    // Beside the file as it was written, three things show the changes: the text field's value,
    // and the selected mark that now is on "y" and not on "x". The hidden control k7 and the
    // column's field k13 have no shape.
    const std::string aExpected =
        "forms apply-design-mode=true automatic-focus=true\n"
        "  form allow-deletes=false apply-filter=true command-type=command command=SELECT * FROM "
        "t datasource=Addresses href=http://example.invalid/submit method=post name=Standard "
        "target-frame=_blank\n"
        "    properties\n"
        "      property property-name=Tag string-value=kept value-type=string\n"
        "    text control-implementation=ooo:com.sun.star.form.component.TextField "
        "current-value=changed id=k1 max-length=12 name=Field tab-index=3 title=Tip\n"
        "      event-listeners\n"
        "        event-listener event-name=form:performaction "
        "href=vnd.sun.star.script:Standard.Module1.Go language=ooo:script\n"
        "    button button-type=submit default-button=true id=k2 label=Go name=Push\n"
        "    combobox current-value=two dropdown=true id=k3 name=Combo\n"
        "      item label=one\n"
        "      item label=two\n"
        "    listbox bound-column=1 dropdown=true id=k4 name=List\n"
        "      option label=x value=vx\n"
        "      option current-selected=true label=y value=vy\n"
        "    number control-implementation=ooo:com.sun.star.form.component.CurrencyField "
        "current-value=12.5 id=k5 max-value=99 min-value=0 name=Amount\n"
        "    formatted-text control-implementation=ooo:com.sun.star.form.component.PatternField "
        "current-value=AB-12 id=k6 name=Pattern\n"
        "    hidden id=k7 name=Secret value=s3\n"
        "    fixed-text for=k1 id=k8 label=Name: name=Caption\n"
        "    frame id=k9 label=Choices name=Group\n"
        "    file current-value=/tmp/a.txt id=k10 name=Upload\n"
        "    image button-type=push id=k11 image-data=Pictures/none.png name=Picture\n"
        "    grid id=k12 name=Table\n"
        "      column label=Column A name=Col\n"
        "        text id=k13 name=ColText\n"
        "    form command-type=table command=inner name=Inner\n"
        "      text current-value=inside id=k14 name=InnerField\n"
        "shape k1 2cm 1cm\n"
        "shape k10 11cm 1cm\n"
        "shape k11 12cm 1cm\n"
        "shape k12 13cm 1cm\n"
        "shape k14 14cm 1cm\n"
        "shape k2 3cm 1cm\n"
        "shape k3 4cm 1cm\n"
        "shape k4 5cm 1cm\n"
        "shape k5 6cm 1cm\n"
        "shape k6 7cm 1cm\n"
        "shape k8 9cm 1cm\n"
        "shape k9 10cm 1cm\n";
    EXPECT_EQ(aExpected, runTool({PYTHON, QUOR_ODF_FORMS, "dump-all", aStored}));
    EXPECT_EQ("Kinds of controls\n", runTool({"pandoc", "-f", "odt", "-t", "plain", aStored}));

    // Read back: the same models with the changes, and stored again, the same file.
    auto xBack = load(aStored);
    auto aBack = formModels(xBack);
    // Still two models, so the controls kept as they were have not turned into others by being
    // stored.
    ASSERT_EQ(2u, aBack.size());
    EXPECT_EQ(u"changed", textProperty(aBack[0], u"Text"));
    const std::string aAgain = aDir.file("kinds-again.odt");
    store(xBack, aAgain);
    // A second round through the reader must add and lose nothing.
    EXPECT_EQ(aExpected, runTool({PYTHON, QUOR_ODF_FORMS, "dump-all", aAgain}));
}

// A document pandoc wrote from markdown with headings, lists, a table, a picture, a footnote,
// a link, a quotation, code and a definition, opened and stored, reads to pandoc as it did, as
// plain text and as markdown.
TEST(TextDocument, WhatPandocWroteReadsTheSameToItOnceStored)
{
    quortest::TempDir aDir;
    // The picture must exist before pandoc runs, as the markdown names it; the resource path below
    // tells pandoc where to look.
    runTool({PYTHON, "-c",
             "import sys\nfrom PIL import Image\n"
             "Image.new('RGB', (4, 3), (0, 0, 255)).save(sys.argv[1])\n",
             aDir.file("dot.png")});
    quortest::writeFile(aDir.file("in.md"), "# Title head\n\n"
                                            "Intro with a [link](http://example.invalid/page) "
                                            "and a note.[^1]\n\n"
                                            "## Second level\n\n"
                                            "- first item\n- second item\n    - nested item\n\n"
                                            "1. one\n2. two\n\n"
                                            "| a | b |\n|---|---|\n| 1 | 2 |\n\n"
                                            "![A dot](dot.png)\n\n"
                                            "> quoted text\n\n"
                                            "    code block\n\n"
                                            "Term\n:   definition\n\n"
                                            "[^1]: The footnote text.\n");
    const std::string aPath = aDir.file("pandoc.odt");
    runTool({"pandoc", "--resource-path", aDir.path().string(), "-f", "markdown", "-t", "odt", "-o",
             aPath, aDir.file("in.md")});
    const std::string aStored = aDir.file("stored.odt");
    store(load(aPath), aStored);
    const std::string aPlain = runTool({"pandoc", "-f", "odt", "-t", "plain", aPath});
    // Fatal, and checked on the file pandoc wrote itself: if pandoc had left out the footnote
    // there, the comparison would hold without saying anything about it.
    ASSERT_NE(std::string::npos, aPlain.find("The footnote text.")) << aPlain;
    EXPECT_EQ(aPlain, runTool({"pandoc", "-f", "odt", "-t", "plain", aStored}));
    // As markdown too: links, headings, lists, the table's heading and the paragraphs' named
    // styles as such; only the picture's entry and the unit of its size differ.
    auto markdown = [&](const std::string& rPath)
    {
        std::string a = runTool({"pandoc", "-f", "odt", "-t", "markdown", rPath});
        // Cuts from the picture's link to the end of its line, since the entry's name and the unit
        // of the size may change. If there is no picture, the text is returned as it is.
        const std::size_t n = a.find("![](Pictures/");
        if (n != std::string::npos)
            a.erase(n, a.find('\n', n) - n);
        return a;
    };
    const std::string aMarkdown = markdown(aPath);
    // Makes sure that the markdown compared really holds a link.
    ASSERT_NE(std::string::npos, aMarkdown.find("[link](http://example.invalid/page)"));
    EXPECT_EQ(aMarkdown, markdown(aStored));
}

// What python3-odf gives a document's structure: a heading's level, a paragraph's named style,
// a list with its style, a link with its target and a footnote are read and stored again; a
// paragraph break put in a list item makes a new item, and the named style's bold stays the
// style's.
TEST(TextDocument, StructureOdfpyWroteIsKeptAndAListTakesANewItem)
{
    quortest::TempDir aDir;
    const std::string aPath = aDir.file("structure.odt");
    runTool({PYTHON, QA_DIR "/odfstructure.py", "write", aPath});
    auto xDoc = load(aPath);
    EXPECT_EQ(u"Heading two\nQuoted words\nfirst\nsecond\nSee there", xDoc->getText()->getString());
    // "Heading two" and its break take 12 characters, so 12 to 18 is "Quoted". The bold comes from
    // the paragraph's named style and is still found by asking the character.
    EXPECT_EQ(orv::Any(150.f), props(cursor(xDoc, 12, 18))->getPropertyValue(u"CharWeight"));
    auto xText = textOf(xDoc);
    // 12 for the heading and 13 for the second paragraph put "first" at 25 to 30. The break goes
    // in at its end, so "middle" begins a paragraph of the same list.
    xText->insertString(cursor(xDoc, 30, 30), u"\nmiddle", false); // behind "first"
    const std::string aStored = aDir.file("structure-stored.odt");
    store(xDoc, aStored);
    // "middle" has an item of its own between the two others. "Quoted words" still names the style
    // Quote and has no formatted run, so the bold was not copied from the style into the text.
    EXPECT_EQ(
        "h - level=2 | Heading two\n"
        "p Quote | Quoted words\n"
        "list Numbers\n"
        " item\n"
        "  p - | first\n"
        " item\n"
        "  p - | middle\n"
        " item\n"
        "  p - | second\n"
        "p - | See [a http://example.invalid/x _blank | there][note ftn1 footnote | Noted.]\n",
        runTool({PYTHON, QA_DIR "/odfstructure.py", "dump", aStored}));
    EXPECT_EQ("## Heading two\n\nQuoted words\n\n1.  first\n2.  middle\n3.  second\n\n"
              "See [there](http://example.invalid/x)[^1]\n\n[^1]: Noted.\n",
              runTool({"pandoc", "-f", "odt", "-t", "markdown", aStored}));
}

// Lists nested deeper than the ten levels of a list style are read as their tenth level holds
// them: the text stays and the document stores ten levels.
TEST(TextDocument, ListsBeyondTenLevelsAreReadAsTheTenthHoldsThem)
{
    quortest::TempDir aDir;
    const std::string aPath = aDir.file("deep.odt");
    runTool({PYTHON, "-c",
             "import sys\n"
             "from odf.opendocument import OpenDocumentText\n"
             "from odf.text import P, List, ListItem\n"
             "d = OpenDocumentText()\n"
             "parent = d.text\n"
             "for n in range(12):\n"
             "    l, i = List(), ListItem()\n"
             "    l.addElement(i)\n"
             "    parent.addElement(l)\n"
             "    parent = i\n"
             "parent.addElement(P(text='deep'))\n"
             "d.save(sys.argv[1])\n",
             aPath});
    auto xDoc = load(aPath);
    EXPECT_EQ(u"deep", xDoc->getText()->getString());
    const std::string aStored = aDir.file("deep-stored.odt");
    store(xDoc, aStored);
    // The number of list elements on the way to the single paragraph: ten where the file had
    // twelve.
    EXPECT_EQ("10 deep\n", runTool({PYTHON, "-c",
                                    "import sys\n"
                                    "from odf.opendocument import load\n"
                                    "from odf.text import List, P\n"
                                    "d = load(sys.argv[1])\n"
                                    "print(len(d.getElementsByType(List)),\n"
                                    "      str(d.getElementsByType(P)[0]))\n",
                                    aStored}));
}

// A table's style, its columns with theirs and its cells' styles python3-odf wrote stay with
// the table's text, stored again with the styles they name.
TEST(TextDocument, TableColumnAndCellStylesOdfpyWroteAreKept)
{
    quortest::TempDir aDir;
    const std::string aPath = aDir.file("table-styles.odt");
    runTool(
        {PYTHON, "-c",
         "import sys\n"
         "from odf.opendocument import OpenDocumentText\n"
         "from odf.style import Style, TableProperties, TableColumnProperties\n"
         "from odf.style import TableCellProperties\n"
         "from odf.table import Table, TableColumn, TableRow, TableCell\n"
         "from odf.text import P\n"
         "d = OpenDocumentText()\n"
         "def style(name, family, props):\n"
         "    s = Style(name=name, family=family)\n"
         "    s.addElement(props)\n"
         "    d.automaticstyles.addElement(s)\n"
         "    return s\n"
         "t = style('Tab', 'table', TableProperties(width='12cm', align='center'))\n"
         "wide = style('Tab.A', 'table-column', TableColumnProperties(columnwidth='8cm'))\n"
         "thin = style('Tab.B', 'table-column', TableColumnProperties(columnwidth='4cm'))\n"
         "box = style('Tab.C', 'table-cell', TableCellProperties(border='0.5pt solid #000000'))\n"
         "table = Table(name='Styled', stylename=t)\n"
         "table.addElement(TableColumn(stylename=wide))\n"
         "table.addElement(TableColumn(stylename=thin))\n"
         "row = TableRow()\n"
         "for text in ('left', 'right'):\n"
         "    c = TableCell(stylename=box, valuetype='string')\n"
         "    c.addElement(P(text=text))\n"
         "    row.addElement(c)\n"
         "table.addElement(row)\n"
         "d.text.addElement(table)\n"
         "d.save(sys.argv[1])\n",
         aPath});
    // Looks up each style by the name the element gives and prints its properties, so the names
    // themselves may differ in the stored file as long as they lead to the same values.
    const char* DUMP =
        "import sys\n"
        "from odf.opendocument import load\n"
        "from odf.table import Table, TableColumn, TableCell\n"
        "d = load(sys.argv[1])\n"
        "def props(name):\n"
        "    s = d.getStyleByName(name)\n"
        "    p = s.childNodes[0]\n"
        "    return ' '.join(sorted('%s=%s' % (k[1], v)\n"
        "                           for k, v in p.attributes.items()))\n"
        "for t in d.getElementsByType(Table):\n"
        "    print('table', t.getAttribute('name'), props(t.getAttribute('stylename')))\n"
        "for c in d.getElementsByType(TableColumn):\n"
        "    print('column', props(c.getAttribute('stylename')))\n"
        "for c in d.getElementsByType(TableCell):\n"
        "    print('cell', str(c), props(c.getAttribute('stylename')))\n";
    const std::string aExpected = "table Styled align=center width=12cm\n"
                                  "column column-width=8cm\n"
                                  "column column-width=4cm\n"
                                  "cell left border=0.5pt solid #000000\n"
                                  "cell right border=0.5pt solid #000000\n";
    // Checked on the odfpy file first: a difference found later then comes from reading or storing
    // and not from the dump.
    ASSERT_EQ(aExpected, runTool({PYTHON, "-c", DUMP, aPath}));
    auto xDoc = load(aPath);
    // Edits one cell, to see that the styles stay while the text changes.
    orv::Reference<text::XSimpleText>(
        orv::Reference<text::XTextTable>(
            orv::Reference<text::XTextTablesSupplier>(xDoc, orv::QUERY_THROW)
                ->getTextTables()
                ->getByName(u"Styled"),
            orv::QUERY_THROW)
            ->getCellByName(u"B1"),
        orv::QUERY_THROW)
        ->setString(u"changed");
    const std::string aStored = aDir.file("table-styles-stored.odt");
    store(xDoc, aStored);
    EXPECT_EQ("table Styled align=center width=12cm\n"
              "column column-width=8cm\n"
              "column column-width=4cm\n"
              "cell left border=0.5pt solid #000000\n"
              "cell changed border=0.5pt solid #000000\n",
              runTool({PYTHON, "-c", DUMP, aStored}));
}

// The package's settings, macros and configurations another program wrote are stored again as
// they were, in the manifest with their media types; an old thumbnail is not.
TEST(TextDocument, PackageEntriesItDoesNotReadAreKept)
{
    quortest::TempDir aDir;
    const std::string aPath = aDir.file("entries.odt");
    runTool(
        {PYTHON, "-c",
         "import sys, zipfile\n"
         "from odf.opendocument import OpenDocumentText\n"
         "from odf.text import P\n"
         "d = OpenDocumentText()\n"
         "d.text.addElement(P(text='Body'))\n"
         "d.save(sys.argv[1] + '.base')\n"
         "extra = {'settings.xml': ('text/xml', b'<office:document-settings '\n"
         "             b'xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"/>'),\n"
         "         'Basic/Standard/Module1.xml': ('text/xml', b'<module>Sub Main</module>'),\n"
         "         'Thumbnails/thumbnail.png': ('image/png', b'old')}\n"
         "src = zipfile.ZipFile(sys.argv[1] + '.base')\n"
         "out = zipfile.ZipFile(sys.argv[1], 'w')\n"
         "for i in src.infolist():\n"
         "    data = src.read(i.filename)\n"
         "    if i.filename == 'META-INF/manifest.xml':\n"
         "        rows = ''.join('<manifest:file-entry manifest:media-type=\"%s\" '\n"
         "                       'manifest:full-path=\"%s\"/>' % (t, n)\n"
         "                       for n, (t, b) in extra.items())\n"
         "        data = data.replace(b'</manifest:manifest>',\n"
         "                            rows.encode() + b'</manifest:manifest>')\n"
         "    out.writestr(i, data)\n"
         "for n, (t, b) in extra.items():\n"
         "    out.writestr(n, b)\n"
         "out.close()\n",
         aPath});
    const std::string aStored = aDir.file("entries-stored.odt");
    store(load(aPath), aStored);
    // The thumbnail would be printed too if it were stored, as the script looks for "Thumb" in the
    // names. The media type is searched with both orders of the attributes, since either is valid
    // XML.
    EXPECT_EQ(
        "Basic/Standard/Module1.xml text/xml <module>Sub Main</module>\n"
        "settings.xml text/xml <office:document-settings "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"/>\n"
        "Body\n",
        runTool(
            {PYTHON, "-c",
             "import sys, zipfile, re\n"
             "from odf.opendocument import load\n"
             "from odf.text import P\n"
             "z = zipfile.ZipFile(sys.argv[1])\n"
             "m = z.read('META-INF/manifest.xml').decode()\n"
             "for n in sorted(z.namelist()):\n"
             "    if n in ('settings.xml', 'Basic/Standard/Module1.xml') or 'Thumb' in n:\n"
             "        t = re.search('media-type=\"([^\"]*)\" manifest:full-path=\"%s\"'\n"
             "                      % re.escape(n), m) or re.search(\n"
             "            'full-path=\"%s\" manifest:media-type=\"([^\"]*)\"' % re.escape(n), m)\n"
             "        print(n, t.group(1) if t else '-', z.read(n).decode())\n"
             "print(str(load(sys.argv[1]).getElementsByType(P)[0]))\n",
             aStored}));
}

// Paragraph and text properties of automatic styles the model does not know (margins, page
// breaks, background, language, letter spacing, strike-through) are stored again with those it
// knows.
TEST(TextDocument, StylePropertiesItDoesNotKnowAreKept)
{
    quortest::TempDir aDir;
    const std::string aPath = aDir.file("properties.odt");
    runTool({PYTHON, "-c",
             "import sys\n"
             "from odf.opendocument import OpenDocumentText\n"
             "from odf.style import Style, TextProperties, ParagraphProperties\n"
             "from odf.text import P, Span\n"
             "d = OpenDocumentText()\n"
             "ps = Style(name='P1', family='paragraph')\n"
             "ps.addElement(ParagraphProperties(margintop='0.5cm', breakbefore='page',\n"
             "                                  backgroundcolor='#ffff00', textalign='center'))\n"
             "ts = Style(name='T1', family='text')\n"
             "ts.addElement(TextProperties(language='de', country='DE', letterspacing='0.1cm',\n"
             "                             textlinethroughstyle='solid', fontweight='bold'))\n"
             "d.automaticstyles.addElement(ps)\n"
             "d.automaticstyles.addElement(ts)\n"
             "p = P(stylename=ps, text='Plain ')\n"
             "p.addElement(Span(stylename=ts, text='marked'))\n"
             "d.text.addElement(p)\n"
             "d.save(sys.argv[1])\n",
             aPath});
    // Prints the properties of the first child of the style an element names, sorted, so neither
    // the styles' names nor the attributes' order matter.
    const char* DUMP =
        "import sys\n"
        "from odf.opendocument import load\n"
        "from odf.text import P, Span\n"
        "from odf.namespaces import TEXTNS\n"
        "d = load(sys.argv[1])\n"
        "def props(e):\n"
        "    s = d.getStyleByName(e.getAttrNS(TEXTNS, 'style-name'))\n"
        "    return ' '.join(sorted('%s=%s' % (k[1], v)\n"
        "                           for k, v in s.childNodes[0].attributes.items()))\n"
        "for e in d.getElementsByType(P) + d.getElementsByType(Span):\n"
        "    print(e.qname[1], props(e), '|', str(e))\n";
    const std::string aExpected =
        "p background-color=#ffff00 break-before=page margin-top=0.5cm text-align=center | "
        "Plain marked\n"
        "span country=DE font-weight=bold language=de letter-spacing=0.1cm "
        "text-line-through-style=solid | marked\n";
    // Guards the comparison below: the source itself must already read this way.
    ASSERT_EQ(aExpected, runTool({PYTHON, "-c", DUMP, aPath}));
    const std::string aStored = aDir.file("properties-stored.odt");
    store(load(aPath), aStored);
    EXPECT_EQ(aExpected, runTool({PYTHON, "-c", DUMP, aStored}));
}

// The standard page's header and footer (a page number field among them) and the styles their
// paragraphs take are stored again; the page's size and margins as the document has them.
TEST(TextDocument, HeadersAndFootersOfTheStandardPageAreKept)
{
    quortest::TempDir aDir;
    const std::string aPath = aDir.file("header-footer.odt");
    runTool({PYTHON, "-c",
             "import sys\n"
             "from odf.opendocument import OpenDocumentText\n"
             "from odf.style import Style, TextProperties, PageLayout, PageLayoutProperties\n"
             "from odf.style import MasterPage, Header, Footer\n"
             "from odf.text import P, PageNumber\n"
             "d = OpenDocumentText()\n"
             "pl = PageLayout(name='MyLayout')\n"
             "pl.addElement(PageLayoutProperties(pagewidth='21cm', pageheight='29.7cm',\n"
             "                                   margintop='2cm'))\n"
             "d.automaticstyles.addElement(pl)\n"
             "hs = Style(name='MP1', family='paragraph')\n"
             "hs.addElement(TextProperties(fontstyle='italic'))\n"
             "d.automaticstyles.addElement(hs)\n"
             "mp = MasterPage(name='Standard', pagelayoutname=pl)\n"
             "h = Header()\n"
             "h.addElement(P(stylename=hs, text='Head text'))\n"
             "mp.addElement(h)\n"
             "f = Footer()\n"
             "fp = P(text='Page ')\n"
             "fp.addElement(PageNumber(selectpage='current', text='1'))\n"
             "f.addElement(fp)\n"
             "mp.addElement(f)\n"
             "d.masterstyles.addElement(mp)\n"
             "d.text.addElement(P(text='Body'))\n"
             "d.save(sys.argv[1])\n",
             aPath});
    const std::string aStored = aDir.file("header-footer-stored.odt");
    store(load(aPath), aStored);
    // The field is still an element in the footer and not just the "1" it showed. The margin was
    // "2cm" in the file and comes back as 20.00mm, as it is written from the document's page style
    // and not copied.
    EXPECT_EQ(
        "Standard header MP1 italic Head text\n"
        "Standard footer - - Page 1 page-number\n"
        "margin-top 20.00mm\n",
        runTool({PYTHON, "-c",
                 "import sys\n"
                 "from odf.opendocument import load\n"
                 "from odf.style import MasterPage, PageLayout\n"
                 "from odf.text import P\n"
                 "from odf.namespaces import TEXTNS\n"
                 "d = load(sys.argv[1])\n"
                 "for m in d.getElementsByType(MasterPage):\n"
                 "    for part in m.childNodes:\n"
                 "        for p in part.getElementsByType(P):\n"
                 "            name = p.getAttrNS(TEXTNS, 'style-name')\n"
                 "            s = d.getStyleByName(name) if name else None\n"
                 "            italic = s.childNodes[0].getAttribute('fontstyle') if s else '-'\n"
                 "            fields = [c.qname[1] for c in p.childNodes\n"
                 "                      if c.nodeType == c.ELEMENT_NODE]\n"
                 "            print(m.getAttribute('name'), part.qname[1], name or '-', italic,\n"
                 "                  str(p), *fields)\n"
                 "for l in d.getElementsByType(PageLayout):\n"
                 "    print('margin-top', l.childNodes[0].getAttribute('margintop'))\n",
                 aStored}));
}

// Shapes drawn in a paragraph and frames of objects the model does not read are kept where
// they stand, their texts not read as the paragraph's.
TEST(TextDocument, DrawingsInTheTextAreKept)
{
    quortest::TempDir aDir;
    const std::string aPath = aDir.file("drawings.odt");
    runTool({PYTHON, "-c",
             "import sys\n"
             "from odf.opendocument import OpenDocumentText\n"
             "from odf.draw import Rect, Frame, Object\n"
             "from odf.text import P\n"
             "d = OpenDocumentText()\n"
             "p = P(text='Before ')\n"
             "r = Rect(name='Box', anchortype='as-char', width='2cm', height='1cm')\n"
             "r.addElement(P(text='in the box'))\n"
             "p.addElement(r)\n"
             "f = Frame(name='Chart', anchortype='as-char', width='3cm', height='2cm')\n"
             "f.addElement(Object(href='./Object 1'))\n"
             "p.addElement(f)\n"
             "p.addText(' after')\n"
             "d.text.addElement(p)\n"
             "d.save(sys.argv[1])\n",
             aPath});
    auto xDoc = load(aPath);
    // "in the box" belongs to the shape and must not show up in the paragraph's text.
    EXPECT_EQ(u"Before after", xDoc->getText()->getString()); // one space between words
    const std::string aStored = aDir.file("drawings-stored.odt");
    store(xDoc, aStored);
    // The rectangle is printed with its text and the frame with the object it points to, so the
    // contents of both were kept and not just their outlines. No such object is in the package;
    // the link is stored as it was.
    EXPECT_EQ("rect Box 2cm 1cm in the box\nframe Chart 3cm 2cm ./Object 1\n",
              runTool({PYTHON, "-c",
                       "import sys\n"
                       "from odf.opendocument import load\n"
                       "from odf.draw import Rect, Frame, Object\n"
                       "d = load(sys.argv[1])\n"
                       "for e in d.getElementsByType(Rect) + d.getElementsByType(Frame):\n"
                       "    inner = e.getElementsByType(Object)\n"
                       "    print(e.qname[1], e.getAttribute('name'), e.getAttribute('width'),\n"
                       "          e.getAttribute('height'),\n"
                       "          inner[0].getAttribute('href') if inner else str(e))\n",
                       aStored}));
}
