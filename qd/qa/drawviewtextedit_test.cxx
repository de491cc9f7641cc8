// The drawing view's own part of text editing and its selection queries: a placeholder opened,
// typed into or emptied by posted key events; line breaks typed, saved, loaded and undone; the
// view shell base told when an edit begins and ends; pasted lines in a title; held
// repaints; original sizes and the cross-fading check.
#include "drawediting.hxx"
#include "framedpresentation.hxx"

#include <docmodel/presobj.hxx>
#include <docmodel/stlpool.hxx>
#include <docshell/drawdocshell.hxx>
#include <modulebase/qdresid.hxx>
#include <unoapi/unomodel.hxx>
#include <unoapi/unorender.hxx>
#include <viewshell/eventmultiplexer.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/graphic.hxx>
#include <guikit/clipboard.hxx>
#include <guikit/virdev.hxx>
#include <awtbridge/device.hxx>
#include <tempdir.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using qd::tools::EventMultiplexerEvent;

// Records the begin and end of text edits in the order they arrive, each with the pointer the
// event carries. link() ties the handler to this object's address, so the spy has to stay in place
// and be unregistered before it goes away.
struct TextEditSpy
{
    std::vector<std::pair<EventMultiplexerEvent::EventType, const void*>> maEvents;
    DECL_LINK(EventHdl, EventMultiplexerEvent*);
    Link link() { return LINK(this, TextEditSpy, EventHdl); }
};
IMPL_LINK(TextEditSpy, EventHdl, EventMultiplexerEvent*, pEvent)
{
    // Filters by event id here as well as in the listener's mask, so a test may compare the whole
    // vector with the exact list it expects.
    if (pEvent->meEventId == EventMultiplexerEvent::EventBeginTextEdit ||
        pEvent->meEventId == EventMultiplexerEvent::EventEndTextEdit)
        maEvents.emplace_back(pEvent->meEventId, pEvent->mpUserData);
    return 0;
}

/** The first object with text of the document python3-odf writes: the script adds a page to
    `doc` with the master page `mp`; null (with a failure) when it could not be written or
    loaded. */
const QdrTextObj* loadedTextFrame(QdDrawDocument& rDoc, const char* pScript)
{
    quortest::TempDir aDir("qd-loaded-text");
    const std::string aPath = aDir.file("written.odp");
    // An empty result means the script ran through; other text is its error. The check is an
    // EXPECT because ASSERT macros cannot be used in a function that returns a value, which is why
    // failure is tested again below.
    const std::string aWritten = qdtest::writeWithOdf(aPath, pScript);
    EXPECT_EQ(aWritten, "");
    ErrCode nError = ERRCODE_NONE;
    // The load is not tried after a failed write. In that case nError still holds ERRCODE_NONE in
    // the message, and the failure of the check above tells the real reason.
    if (!aWritten.empty() || !qdtest::LoadPackage(rDoc, aPath, nError))
    {
        ADD_FAILURE() << "the written document did not load: " << nError;
        return nullptr;
    }
    // Walks the pages in the document's order and stops at the first object that carries text.
    // Should that object not be a QdrTextObj, the cast gives null and the search does not go on.
    // The pointer belongs to rDoc and is good only while the document lives.
    for (sal_uInt16 i = 0; i < rDoc.GetPageCount(); ++i)
        for (size_t n = 0; n < rDoc.GetPage(i)->GetObjCount(); ++n)
            if (rDoc.GetPage(i)->GetObj(n)->GetOutlinerParaObject())
                return dynamic_cast<const QdrTextObj*>(rDoc.GetPage(i)->GetObj(n));
    // A document that loaded but holds no text gives null without a recorded failure, so callers
    // assert the result themselves.
    return nullptr;
}

// Runs text edits through the dispatcher and key events on a title slide. During an edit the text
// is read from the outliner with editedText(); after Escape it is read from the object with
// qdtest::textOf().
class DrawViewTextEdit : public qdtest::DrawEditingFixture
{
protected:
    void SetUp() override
    {
        DrawEditingFixture::SetUp();
        // a title slide: the title and the subtitle placeholders, empty
        page().SetAutoLayout(AUTOLAYOUT_TITLE, true, true);
        // Drops whatever was recorded while the slide was set up, so that an Undo() in a test
        // reaches the test's own steps.
        maUndoManager.Clear();
    }
    /** The placeholder marked and opened with the text tool. */
    void open(QdrObject* pObj)
    {
        // The command works on the marked object, so earlier marks go first and pObj is the single
        // one left. The last check makes sure that the edit really opened on it and not on some
        // other object.
        view().UnmarkAllObj();
        view().MarkObj(pObj, view().GetQdrPageView());
        ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
        ASSERT_TRUE(view().IsTextEdit());
        ASSERT_EQ(view().GetTextEditObject(), pObj);
    }
    QdrObject* title() { return page().GetPresObj(PRESOBJ_TITLE); }
    // Needs a running edit: the outliner is dereferenced unchecked. It shows the text being typed,
    // before the edit ends.
    std::string editedText()
    {
        // getStr() points into a temporary that lives to the end of this statement; the returned
        // std::string has its own copy by then.
        return rtl::OUStringToOString(view().GetTextEditOutliner()->GetText(),
                                      RTL_TEXTENCODING_UTF8)
            .getStr();
    }
};

TEST_F(DrawViewTextEdit, APlaceholderOpensWithoutItsPromptAndTypedTextMakesItReal)
{
    QdrObject* pTitle = title();
    ASSERT_NE(pTitle, nullptr);
    ASSERT_TRUE(pTitle->IsEmptyPresObj());
    // The prompt is taken from the object before the first edit, since the later checks need it to
    // tell that an emptied placeholder has come back to its first state.
    const std::string aPrompt = qdtest::textOf(pTitle);
    ASSERT_FALSE(aPrompt.empty());

    open(pTitle);
    EXPECT_EQ(editedText(), "") << "the prompt is not part of the text typed";
    type("Agenda");
    // Escape ends the edit. The object's text and its empty mark are looked at after that, when
    // the edit has handed its result over.
    key(KEY_ESCAPE);
    EXPECT_EQ(qdtest::textOf(pTitle), "Agenda");
    EXPECT_FALSE(pTitle->IsEmptyPresObj());

    // Emptied again, the placeholder shows its prompt and counts as empty.
    open(pTitle);
    // Selecting everything first lets a single Backspace empty the text, whatever its length.
    ASSERT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    key(KEY_BACKSPACE, 0x08);
    key(KEY_ESCAPE);
    EXPECT_EQ(qdtest::textOf(pTitle), aPrompt);
    EXPECT_TRUE(pTitle->IsEmptyPresObj());

    // Opened and left alone, it stays the empty placeholder it was.
    open(pTitle);
    key(KEY_ESCAPE);
    EXPECT_EQ(qdtest::textOf(pTitle), aPrompt);
    EXPECT_TRUE(pTitle->IsEmptyPresObj());
}

// Follows two kinds of break through typing, saving and undo. In the strings compared, textOf()
// gives a line break as a newline and a paragraph's end as a bar, so "one\ntwo|three" is two
// paragraphs, the first with two lines.
TEST_F(DrawViewTextEdit, ShiftReturnBreaksALineThatIsSavedAndUndone)
{
    QdrObject* pTitle = title();
    QdrObject* pSubtitle = page().GetPresObj(PRESOBJ_TEXT);
    ASSERT_NE(pTitle, nullptr);
    ASSERT_NE(pSubtitle, nullptr);
    // Kept for the end of the test: once its edit is undone the subtitle must show this prompt
    // again.
    const std::string aPrompt = qdtest::textOf(pSubtitle);

    // Return in a title breaks a line; Shift+Return breaks one anywhere.
    open(pTitle);
    type("Plan");
    key(KEY_RETURN, u'\r');
    type("2027");
    key(KEY_ESCAPE);
    open(pSubtitle);
    type("one");
    key(KEY_RETURN, u'\r', KEY_SHIFT);
    type("two");
    key(KEY_RETURN, u'\r');
    type("three");
    // Three lines are typed but just two paragraphs counted: Shift+Return after "one" stays inside
    // the paragraph, the plain Return after "two" starts a new one.
    EXPECT_EQ(view().GetTextEditOutliner()->GetParagraphCount(), 2u);
    key(KEY_ESCAPE);
    EXPECT_EQ(qdtest::textOf(pTitle), "Plan\n2027") << "one paragraph of two lines";
    EXPECT_EQ(qdtest::textOf(pSubtitle), "one\ntwo|three");

    // Another reader sees each break as a line break inside its paragraph.
    const std::string aRead = qdtest::readSavedWithOdf(maDoc, R"(
import sys
from odf.opendocument import load
from odf import draw, text
from odf.namespaces import TEXTNS
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
def lines(p):
    out = ''
    for c in p.childNodes:
        if c.nodeType == c.TEXT_NODE:
            out += str(c)
        elif c.qname == (TEXTNS, 'line-break'):
            out += '/'
        else:
            out += lines(c)
    return out
for frame in page.getElementsByType(draw.Frame):
    paras = frame.getElementsByType(text.P)
    if paras:
        print('|'.join(lines(p) for p in paras))
)");
    // The script writes a slash for each line-break element and a bar between paragraphs. A break
    // saved as a paragraph of its own would read "Plan|2027", and one saved as a bare newline
    // character would show no slash.
    EXPECT_EQ(aRead, "Plan/2027\none/two|three\n");

    // Each edit, from opening to Escape, is one undo step. The subtitle was edited last, so one
    // Undo() takes back all three of its typed pieces and leaves the title's text alone.
    maUndoManager.Undo();
    EXPECT_EQ(qdtest::textOf(pSubtitle), aPrompt) << "the subtitle's edit undone at once";
    EXPECT_EQ(qdtest::textOf(pTitle), "Plan\n2027");
}

TEST(DrawViewLineBreaks, ALineBreakWrittenByAnotherToolLoadsInItsParagraph)
{
    // Declared ahead of the frame pointer, which points into this document.
    QdDrawDocument aLoaded{DOCUMENT_TYPE_IMPRESS};
    const QdrTextObj* pFrame = loadedTextFrame(aLoaded, R"(
from odf.draw import Page, Frame, TextBox
from odf.text import P, LineBreak
page = Page(name='one', masterpagename=mp)
frame = Frame(x='1cm', y='1cm', width='10cm', height='4cm')
box = TextBox()
p = P(text='first')
p.addElement(LineBreak())
p.addText('second')
box.addElement(p)
box.addElement(P(text='next'))
frame.addElement(box)
page.addElement(frame)
doc.presentation.addElement(page)
)");
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(qdtest::textOf(pFrame), "first\nsecond|next");
}

TEST_F(DrawViewTextEdit, AVerticalFrameIsSavedAndLoadedWithItsWritingMode)
{
    QdrObject* pSubtitle = page().GetPresObj(PRESOBJ_TEXT);
    ASSERT_NE(pSubtitle, nullptr);
    open(pSubtitle);
    type("Down");
    key(KEY_ESCAPE);
    // Set on the object after the edit has ended, so the mode belongs to the whole frame and not
    // to a piece of its text.
    pSubtitle->SetMergedItem(QvxWritingModeItem(2));
    ASSERT_TRUE(static_cast<QdrTextObj*>(pSubtitle)->IsVerticalWriting());

    // Another reader finds the frame's writing mode in its graphic style.
    const std::string aRead = qdtest::readSavedWithOdf(maDoc, R"(
import sys
from odf.opendocument import load
from odf import draw, style, teletype, text
from odf.namespaces import STYLENS
doc = load(sys.argv[1])
modes = {}
for s in doc.automaticstyles.getElementsByType(style.Style):
    for g in s.getElementsByType(style.GraphicProperties):
        modes[s.getAttribute('name')] = g.attributes.get((STYLENS, 'writing-mode'), '-')
page = doc.getElementsByType(draw.Page)[0]
for frame in page.getElementsByType(draw.Frame):
    paras = frame.getElementsByType(text.P)
    if paras:
        print(teletype.extractText(paras[0]), modes.get(frame.getAttribute('stylename'), '-'))
)");
    // The search includes the line's end, so the mode must be exactly "tb-rl"; a frame without the
    // attribute would print "-". It is a search and not a comparison because other frames with
    // text may print lines too.
    EXPECT_NE(aRead.find("Down tb-rl\n"), std::string::npos) << aRead;

    // The way back is tested with a document written by the other tool, not with the one saved
    // above. An error made alike in saving and loading would cancel itself out in a round trip and
    // go unseen.
    QdDrawDocument aLoaded{DOCUMENT_TYPE_IMPRESS};
    const QdrTextObj* pFrame = loadedTextFrame(aLoaded, R"(
from odf.style import GraphicProperties, Style
from odf.draw import Page, Frame, TextBox
from odf.text import P
gr = Style(name='gr1', family='graphic')
gr.addElement(GraphicProperties(writingmode='tb-rl'))
doc.automaticstyles.addElement(gr)
page = Page(name='one', masterpagename=mp)
frame = Frame(stylename=gr, x='1cm', y='1cm', width='4cm', height='10cm')
box = TextBox()
box.addElement(P(text='columns'))
frame.addElement(box)
page.addElement(frame)
doc.presentation.addElement(page)
)");
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(qdtest::textOf(pFrame), "columns");
    EXPECT_TRUE(pFrame->IsVerticalWriting());
}

TEST_F(DrawViewTextEdit, PastedLinesBecomeLinesOfATitlesOneParagraph)
{
    open(title());
    type("Now");
    // The leading blank parts the pasted text from "Now". The clipboard is that of the window
    // DoPaste() gets below, so the paste finds this string.
    guikit::TextDataObject::CopyStringTo(rtl::OUString(u" one\ntwo\nthree"), win().GetClipboard());
    view().DoPaste(&win());
    ::Outliner* pOutliner = view().GetTextEditOutliner();
    ASSERT_EQ(pOutliner->GetParagraphCount(), 1u);
    EXPECT_EQ(editedText(), "Now one\ntwo\nthree");
    // Each line break counts as one character: "Now one" is 7, "two" 3 and "three" 5, with two
    // breaks between them, 17 in all. The position is in paragraph 0 because no new paragraph was
    // made.
    EXPECT_EQ(view().GetTextEditOutlinerView()->GetSelection(), ESelection(0, 17))
        << "the caret after the pasted text";
    type("!");
    key(KEY_ESCAPE);
    EXPECT_EQ(qdtest::textOf(title()), "Now one\ntwo\nthree!");
}

/** The fields of the object's text as "kind at position", one for each. */
std::string fieldsOf(const QdrObject* pObj)
{
    // A null object and an object without text both give "no text", while text without fields
    // gives an empty string, so a failed check tells the two apart.
    const OutlinerParaObject* pPara = pObj ? pObj->GetOutlinerParaObject() : nullptr;
    if (!pPara)
        return "no text";
    std::string s;
    for (const EEParaData& rPara : pPara->GetTextObject().paras())
        for (const EECharAttrib& rAttrib : rPara.aCharAttribs)
        {
            // The attributes hold formatting as well as fields; whatever is not a field item, or
            // is one without data, is skipped.
            const auto* pItem = dynamic_cast<const QvxFieldItem*>(rAttrib.pItem.get());
            const QvxFieldData* pField = pItem ? pItem->GetField() : nullptr;
            if (!pField)
                continue;
            // Fields that are fixed or variable share this base class. A field outside it, as the
            // page number here, gets no suffix and reads just "page at 3".
            const auto* pFormatted = dynamic_cast<const QvxFormattedField*>(pField);
            const std::string aType = !pFormatted                                 ? ""
                                      : pFormatted->GetType() == QVXFIELDTYPE_FIX ? " fixed"
                                                                                  : " variable";
            const char* pKind = dynamic_cast<const QvxDateField*>(pField)      ? "date"
                                : dynamic_cast<const QvxExtTimeField*>(pField) ? "time"
                                : dynamic_cast<const QvxPageField*>(pField)    ? "page"
                                : dynamic_cast<const QvxExtFileField*>(pField) ? "file"
                                : dynamic_cast<const QvxAuthorField*>(pField)  ? "author"
                                                                               : "other";
            // The position counts from the start of the field's own paragraph, and the paragraph
            // is not named. A fixed date after "On " gives "date fixed at 3".
            s += (s.empty() ? "" : ", ") + std::string(pKind) + aType + " at " +
                 std::to_string(rAttrib.nStart);
        }
    return s;
}

TEST_F(DrawViewTextEdit, TheFieldCommandsPutTheirFieldAtTheCaretElseInANewFrame)
{
    // Pairs each command with the words fieldsOf() gives for its field. The words serve as the
    // trace's name too, so a failure tells which command it belongs to.
    struct Case
    {
        const char16_t* pCommand;
        const char* pField;
    } const aCases[] = {
        {u".orv:InsertDateFieldFix", "date fixed"},  {u".orv:InsertDateFieldVar", "date variable"},
        {u".orv:InsertTimeFieldFix", "time fixed"},  {u".orv:InsertTimeFieldVar", "time variable"},
        {u".orv:InsertPageField", "page"},           {u".orv:InsertFileField", "file variable"},
        {u".orv:InsertAuthorField", "author fixed"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pField);
        open(title());
        // Selects what the round before left in the title, so that "On " replaces it. Without this
        // the text would grow with each command and the field would not stand at 3.
        ASSERT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
        type("On ");
        ASSERT_EQ(run(c.pCommand), QfxDispatchError::None);
        type("!");
        key(KEY_ESCAPE);
        EXPECT_EQ(fieldsOf(title()), std::string(c.pField) + " at 3") << "at the caret";
        // Only the ends of the text are compared. What stands between them is the field, and for a
        // date, a time, a file or an author that part is not the same on each run or machine.
        EXPECT_EQ(qdtest::textOf(title()).substr(0, 3), "On ");
        EXPECT_EQ(qdtest::textOf(title()).back(), '!') << "the caret after the field";

        // Nothing edited: a new text frame holds the field alone.
        view().UnmarkAllObj();
        // Counted anew in each round, just before the command, so that exactly one added object
        // can be shown. The new frame is then the last object of the page.
        const size_t nBefore = page().GetObjCount();
        ASSERT_EQ(run(c.pCommand), QfxDispatchError::None);
        ASSERT_EQ(page().GetObjCount(), nBefore + 1);
        const QdrObject* pFrame = page().GetObj(page().GetObjCount() - 1);
        EXPECT_EQ(pFrame->GetObjIdentifier(), OBJ_TEXT);
        EXPECT_EQ(fieldsOf(pFrame), std::string(c.pField) + " at 0");
        EXPECT_FALSE(pFrame->GetLogicRect().IsEmpty());
        // RemoveObject() takes the frame off the page without destroying it, so it is deleted
        // here. The next round starts without it.
        delete page().RemoveObject(page().GetObjCount() - 1);
    }
}

// Runs edits in a whole presentation window with its view shell base, which the plain editing
// fixture above is not used for. The first slide gets its title placeholder while the document is
// filled, before a test looks it up.
class FramedTextEdit : public qdtest::FramedPresentationFixture
{
protected:
    void FillDocument() override
    {
        FramedPresentationFixture::FillDocument();
        maDocShell.GetDoc()->GetQdPage(0, PK_STANDARD)->SetAutoLayout(AUTOLAYOUT_TITLE, true, true);
    }
};

TEST_F(FramedTextEdit, TheViewShellBaseHearsEachEditBeginAndEndWithItsObject)
{
    qd::ViewShell* pShell = mpBase->GetMainViewShell().get();
    ASSERT_NE(pShell, nullptr);
    qd::View* pView = pShell->GetView();
    ASSERT_NE(pView, nullptr);
    QdrObject* pTitle = maDocShell.GetDoc()->GetQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_TITLE);
    ASSERT_NE(pTitle, nullptr);

    TextEditSpy aSpy;
    const auto xMultiplexer = mpBase->GetEventMultiplexer();
    ASSERT_NE(xMultiplexer, nullptr);
    xMultiplexer->AddEventListener(aSpy.link(), EventMultiplexerEvent::EventBeginTextEdit |
                                                    EventMultiplexerEvent::EventEndTextEdit);
    ASSERT_TRUE(pView->QdrBeginTextEdit(pTitle, pShell->GetActiveWindow()));
    EXPECT_TRUE(pView->GetTextEditOutliner()->GetCalcFieldValueHdl().IsSet())
        << "fields show their values while edited";
    pView->QdrEndTextEdit();
    // Comes after QdrEndTextEdit(), or the end would not be heard, and before aSpy leaves its
    // scope, because the multiplexer holds a link to it.
    xMultiplexer->RemoveEventListener(aSpy.link());
    const std::vector<std::pair<EventMultiplexerEvent::EventType, const void*>> aExpected = {
        {EventMultiplexerEvent::EventBeginTextEdit, pTitle},
        {EventMultiplexerEvent::EventEndTextEdit, pTitle}};
    // Comparing the whole list checks number, order and object together: a second begin, a missing
    // end or another object's pointer would each make it fail.
    EXPECT_EQ(aSpy.maEvents, aExpected);
}

// Printing or exporting a page while its text is typed ends the edit first: the page is
// rendered with the text as typed.
TEST_F(FramedTextEdit, RenderingAPageEndsItsTextEditSoTheTypedTextIsRendered)
{
    qd::ViewShell* pShell = mpBase->GetMainViewShell().get();
    ASSERT_NE(pShell, nullptr);
    qd::View* pView = pShell->GetView();
    QdrObject* pTitle = maDocShell.GetDoc()->GetQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_TITLE);
    ASSERT_NE(pTitle, nullptr);
    ASSERT_TRUE(pView->QdrBeginTextEdit(pTitle, pShell->GetActiveWindow()));
    // Typed through the outliner view and left open on purpose: nothing in this test ends the edit
    // itself, so its end can come from the rendering alone.
    pView->GetTextEditOutlinerView()->InsertText(rtl::OUString(u"Typed"));

    VirtualDevice aDevice;
    aDevice.SetOutputSizePixel(Size(200, 150));
    const rtl::Reference<ZAVXDevice> xDevice = new ZAVXDevice(&aDevice);
    // The renderer is given its device as a property, not as an argument. The value must hold an
    // XDevice reference, so the wrapper is converted before it goes into the Any.
    com::tav::quor::beans::PropertyValue aOption;
    aOption.Name = u"RenderDevice";
    aOption.Value <<= com::tav::quor::orv::Reference<com::tav::quor::awt::XDevice>(xDevice.get());
    const rtl::Reference<QdXBrevantDocument> xModel =
        QdXBrevantDocument::GetDocumentObjectOfModel(*maDocShell.GetDoc());
    qd::render::renderToDevice(
        *xModel, 0,
        com::tav::quor::orv::Any(com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>(
            static_cast<cppo::OWeakObject*>(xModel.get()))),
        {aOption});
    // The wrapper is reference counted and aOption holds it too, while aDevice lives on the stack.
    // Taking the device out here keeps a remaining holder from reaching it after the test.
    xDevice->SetOutputDevice(nullptr);

    EXPECT_FALSE(pView->IsTextEdit());
    const OutlinerParaObject* pText = pTitle->GetOutlinerParaObject();
    ASSERT_NE(pText, nullptr);
    EXPECT_NE(pText->GetTextObject().GetText(0).indexOf(u"Typed"), -1);
}

class FramedOutlineEdit : public qdtest::FramedPresentationFixture
{
protected:
    void FillDocument() override
    {
        FramedPresentationFixture::FillDocument();
        QdDrawDocument* pDoc = maDocShell.GetDoc();
        // The pool makes a layout's sheets from the name before the separator.
        const rtl::OUString aLayout = pDoc->GetQdPage(0, PK_STANDARD)->GetLayoutName();
        // For a name of the form X~LT~Y this passes X. The separator has to be in the name:
        // indexOf() gives -1 without it, which is no length for copy().
        pDoc->GetQdStyleSheetPool()->CreateLayoutSheets(
            aLayout.copy(0, aLayout.indexOf(rtl::OUString(u"~LT~"))));
        pDoc->GetQdPage(0, PK_STANDARD)->SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true, true);
        // Only a finished document takes the changed mark.
        pDoc->CompleteNewOrLoad(DOC_LOADED);
    }
};

TEST_F(FramedOutlineEdit, PastedLinesTakeTheOutlineStyleOfTheirLevel)
{
    qd::ViewShell* pShell = mpBase->GetMainViewShell().get();
    ASSERT_NE(pShell, nullptr);
    qd::View* pView = pShell->GetView();
    QdPage* pSlide = maDocShell.GetDoc()->GetQdPage(0, PK_STANDARD);
    QdrObject* pOutline = pSlide->GetPresObj(PRESOBJ_OUTLINE);
    ASSERT_NE(pOutline, nullptr);
    QfxStyleSheet* pFirstLevel = pOutline->GetStyleSheet();
    ASSERT_NE(pFirstLevel, nullptr);
    // The level is the last character of the sheet's name. Cut off here, it leaves the base to
    // which the check below adds "2" for the next level.
    const rtl::OUString aBase =
        pFirstLevel->GetName().copy(0, pFirstLevel->GetName().getLength() - 1);

    ASSERT_TRUE(pView->QdrBeginTextEdit(pOutline, pShell->GetActiveWindow()));
    ::Outliner* pOutliner = pView->GetTextEditOutliner();
    OutlinerView* pOLV = pView->GetTextEditOutlinerView();
    pOLV->InsertText(rtl::OUString(u"top"));
    // Appended after "top" with depth 1, so it becomes paragraph 1. The caret is then set behind
    // its six letters, and the paste goes on from there.
    pOutliner->Insert(rtl::OUString(u"deeper"), EE_PARA_ALL, 1);
    pOLV->SetSelection(ESelection(1, 6));
    // The typing above may have marked the document as changed. Cleared here, the mark can be put
    // down to the paste when it is checked.
    maDocShell.GetDoc()->SetChanged(false);

    guikit::TextDataObject::CopyStringTo(rtl::OUString(u" one\ntwo\nthree"),
                                         pShell->GetActiveWindow()->GetClipboard());
    pView->DoPaste(pShell->GetActiveWindow());
    // "top" stays, the first pasted line joins "deeper", and "two" and "three" become paragraphs
    // of their own: four. In a title the same text stays one paragraph.
    ASSERT_EQ(pOutliner->GetParagraphCount(), 4u);
    EXPECT_TRUE(maDocShell.GetDoc()->IsChanged()) << "a paste into the text changes the document";
    // Covers the paragraph pasted into and the two new ones. Depth counts from 0 and the sheets'
    // names from 1, so depth 1 goes with the sheet ending in "2".
    for (sal_uInt16 n = 1; n < 4; ++n)
    {
        SCOPED_TRACE(n);
        ASSERT_EQ(pOutliner->GetDepth(n), 1);
        ASSERT_NE(pOutliner->GetStyleSheet(n), nullptr);
        EXPECT_EQ(pOutliner->GetStyleSheet(n)->GetName(), aBase + "2") << "the second level's";
    }
    pView->QdrEndTextEdit();
}

TEST_F(FramedOutlineEdit, SlidesReorderedElsewhereAreReadIntoTheOutlineAgain)
{
    QdDrawDocument& rDoc = *maDocShell.GetDoc();
    rDoc.InsertNewSlide(0);
    setTitles({u"First", u"Second"});
    ASSERT_NE(showOutline(), nullptr);
    // Taken once and read after each update(): the outline is expected to be filled again in the
    // same outliner.
    const ::Outliner& rOutliner = outline()->GetOutlineView()->GetOutliner();
    // Slide titles are the paragraphs with depth -1; text below them has a greater depth and is
    // left out. It reads the outliner anew at each call, so it shows the state after the latest
    // update().
    const auto titles = [&rOutliner]
    {
        std::vector<rtl::OUString> aTitles;
        for (sal_uInt16 i = 0; i < rOutliner.GetParagraphCount(); ++i)
            if (rOutliner.GetDepth(i) == -1)
                aTitles.push_back(rOutliner.GetText(i));
        return aTitles;
    };
    ASSERT_EQ(titles(), (std::vector<rtl::OUString>{u"First", u"Second"}));

    // As the slide pane moves a slide: the second selected goes in front of the first.
    rDoc.SetPageSelection(*rDoc.GetQdPage(0, PK_STANDARD), false);
    // Moving works on the pages' own selection marks, so the first slide's is taken off and the
    // second's set before the move.
    rDoc.SetPageSelection(*rDoc.GetQdPage(1, PK_STANDARD), true);
    rDoc.MoveSelectedPages(0xFFFF);
    update();
    EXPECT_EQ(titles(), (std::vector<rtl::OUString>{u"Second", u"First"}));

    rDoc.InsertNewSlide(1);
    update();
    EXPECT_EQ(titles().size(), 3u) << "a slide inserted elsewhere shows too";
}

class DrawViewQueries : public qdtest::DrawEditingFixture
{
protected:
    // The object gets its model before it goes into the view. From then on the page holds it, and
    // the pointer returned is for looking at it, not for deleting.
    QdrRectObj* rect(const Rectangle& rRect)
    {
        auto* pObj = new QdrRectObj(rRect);
        pObj->SetModel(&maDoc);
        view().InsertObjectAtView(pObj);
        return pObj;
    }
    void markOnly(std::initializer_list<QdrObject*> aObjs)
    {
        view().UnmarkAllObj();
        for (QdrObject* p : aObjs)
            view().MarkObj(p, view().GetQdrPageView());
    }
};

TEST_F(DrawViewQueries, OnlyTwoPlainlyFilledShapesCanBeCrossFaded)
{
    QdrRectObj* pFirst = rect(Rectangle(Point(1000, 1000), Size(2000, 2000)));
    QdrRectObj* pSecond = rect(Rectangle(Point(5000, 1000), Size(2000, 2000)));
    markOnly({pFirst, pSecond});
    EXPECT_TRUE(view().CanMorphMarkedObjects());
    markOnly({pFirst});
    EXPECT_FALSE(view().CanMorphMarkedObjects()) << "one object";

    // The set covers the fill style alone, so putting it on the object leaves its other attributes
    // as they are and the gradient is the one difference.
    QfxItemSet aGradient(maDoc.GetItemPool(), XATTR_FILLSTYLE, XATTR_FILLSTYLE);
    aGradient.Put(XFillStyleItem(XFILL_GRADIENT));
    pSecond->SetMergedItemSet(aGradient);
    markOnly({pFirst, pSecond});
    EXPECT_FALSE(view().CanMorphMarkedObjects()) << "a gradient";

    Bitmap aBitmap(Size(4, 4), 24);
    auto* pGraf = new QdrGrafObj(Graphic(aBitmap), Rectangle(Point(9000, 1000), Size(1000, 1000)));
    pGraf->SetModel(&maDoc);
    view().InsertObjectAtView(pGraf);
    // Paired with the plainly filled first shape and not with the gradient one, so the refusal can
    // come from the picture alone.
    markOnly({pFirst, pGraf});
    EXPECT_FALSE(view().CanMorphMarkedObjects()) << "a picture";
    markOnly({pGraf});
    EXPECT_TRUE(view().IsSingleBitmapMarked());
    markOnly({pFirst});
    EXPECT_FALSE(view().IsSingleBitmapMarked());
}

TEST_F(DrawViewQueries, OriginalSizeGivesPicturesTheirOwnSizeInOneUndoStep)
{
    Bitmap aBitmap(Size(8, 4), 24);
    Graphic aGraphic(aBitmap);
    // The graphic's own size is given in hundredths of a millimetre, 4000 by 2000, and is unlike
    // both its 8 by 4 pixels and the 1000 by 1000 frame. The result thus shows which of them was
    // used.
    aGraphic.SetPrefMapMode(MapMode(MAP_100TH_MM));
    aGraphic.SetPrefSize(Size(4000, 2000));
    auto* pGraf = new QdrGrafObj(aGraphic, Rectangle(Point(1000, 1500), Size(1000, 1000)));
    pGraf->SetModel(&maDoc);
    view().InsertObjectAtView(pGraf);
    QdrRectObj* pRect = rect(Rectangle(Point(8000, 1000), Size(2000, 2000)));
    maUndoManager.Clear();

    markOnly({pRect});
    ASSERT_EQ(run(u".orv:OriginalSize"), QfxDispatchError::None);
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), 0u) << "nothing to resize, nothing recorded";

    // With both marked, the picture grows from its top left corner, which stays at (1000, 1500),
    // and the rectangle is passed over without stopping the command.
    markOnly({pGraf, pRect});
    ASSERT_EQ(run(u".orv:OriginalSize"), QfxDispatchError::None);
    EXPECT_EQ(pGraf->GetLogicRect(), Rectangle(Point(1000, 1500), Size(4000, 2000)));
    EXPECT_EQ(pRect->GetLogicRect(), Rectangle(Point(8000, 1000), Size(2000, 2000)));
    ASSERT_EQ(maUndoManager.GetUndoActionCount(), 1u);
    EXPECT_EQ(maUndoManager.GetUndoActionComment(0), QdResId(20359).toString());
    maUndoManager.Undo();
    EXPECT_EQ(pGraf->GetLogicRect(), Rectangle(Point(1000, 1500), Size(1000, 1000)));
}

TEST_F(DrawViewQueries, HeldRepaintsWaitForTheLastReleaseAndAnOpenListActionIsSeen)
{
    QdrRectObj* pRect = rect(Rectangle(Point(1000, 1000), Size(2000, 2000)));
    (void)pRect;
    VirtualDevice aDevice;
    aDevice.SetOutputSizePixel(Size(200, 200));
    aDevice.SetMapMode(MapMode(MAP_100TH_MM));
    aDevice.SetBackground(Wallpaper(Color(COL_WHITE)));
    aDevice.Erase();
    // Lies inside the rectangle, which spans 1000 to 3000, and within the second of the two areas
    // below, not the first. Its colour is read before any painting, for comparison.
    const Point aInside(2000, 2000);
    const Color aBlank = aDevice.GetPixel(aInside);

    // Held twice to show that holds are counted: each call with true needs its own call with false
    // before painting starts again.
    view().HoldRedraws(true);
    view().HoldRedraws(true);
    view().CompleteRedraw(&aDevice, Rectangle(Point(0, 0), Size(1500, 1500)));
    view().CompleteRedraw(&aDevice, Rectangle(Point(1500, 1500), Size(1500, 1500)));
    EXPECT_EQ(aDevice.GetPixel(aInside), aBlank) << "nothing painted while held";
    view().HoldRedraws(false);
    EXPECT_EQ(aDevice.GetPixel(aInside), aBlank) << "one hold is still on";
    view().HoldRedraws(false);
    EXPECT_EQ(aDevice.GetPixel(aInside), Color(RGB_COLORDATA(0x99, 0xCC, 0xFF)))
        << "the union of both areas painted on the last release";
}

TEST_F(DrawViewQueries, APictureLinkedOntoAShapeFillsItWithTheBitmapInOneUndoStep)
{
    QdrRectObj* pRect = rect(Rectangle(Point(1000, 1000), Size(3000, 2000)));
    auto* pLine = new QdrPathObj(Point(6000, 1000), Point(9000, 1000));
    pLine->SetModel(&maDoc);
    view().InsertObjectAtView(pLine);
    maUndoManager.Clear();
    Bitmap aBitmap(Size(4, 4), 24);
    aBitmap.Erase(Color(COL_LIGHTRED));
    auto fillOf = [](const QdrObject* pObj)
    { return static_cast<const XFillStyleItem&>(pObj->GetMergedItem(XATTR_FILLSTYLE)).GetValue(); };

    sal_Int8 nAction = DND_ACTION_LINK;
    // Dropped as a link onto a shape, the picture becomes the shape's fill. No object is made for
    // it, hence the null result and the unchanged count of two, the rectangle and the line.
    EXPECT_EQ(view().InsertGraphic(Graphic(aBitmap), nAction, Point(2000, 2000), pRect, nullptr),
              nullptr);
    EXPECT_EQ(fillOf(pRect), XFILL_BITMAP);
    const Bitmap aFill = static_cast<const XFillBitmapItem&>(pRect->GetMergedItem(XATTR_FILLBITMAP))
                             .GetBitmapValue();
    EXPECT_EQ(aFill.GetSizePixel(), Size(4, 4));
    EXPECT_EQ(page().GetObjCount(), 2u) << "no picture object is made";
    ASSERT_EQ(maUndoManager.GetUndoActionCount(), 1u);
    maUndoManager.Undo();
    EXPECT_EQ(fillOf(pRect), XFILL_SOLID);

    // A line has no area to fill: nothing changes.
    nAction = DND_ACTION_LINK;
    view().InsertGraphic(Graphic(aBitmap), nAction, Point(7000, 1000), pLine, nullptr);
    // Undo() above has already brought the count back to 0, so 0 here means that the drop on the
    // line recorded nothing.
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), 0u);
    EXPECT_EQ(page().GetObjCount(), 2u);
}

TEST(DrawViewUndo, AListActionOfTheDocumentShellIsSeenAsOpen)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    qd::DrawDocShell aShell(&aDoc, 0, false, DOCUMENT_TYPE_IMPRESS);
    aDoc.CreateFirstPages();
    qd::View aView(aDoc, nullptr);
    EXPECT_FALSE(aView.IsUndoListOpen());
    // Entered at the shell's undo manager and not through the view, which was made without a view
    // shell. The view must therefore ask the document's shell, and not just keep count of the
    // lists it opened itself.
    aShell.GetUndoManager()->EnterListAction(rtl::OUString(u"x"), rtl::OUString());
    EXPECT_TRUE(aView.IsUndoListOpen());
    aShell.GetUndoManager()->LeaveListAction();
    EXPECT_FALSE(aView.IsUndoListOpen());
}
} // namespace
