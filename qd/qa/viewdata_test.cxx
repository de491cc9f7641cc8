// The document's view data: what the view it shows writes, else what it was given.
#include "framedpresentation.hxx"
#include "xmlpackagetesting.hxx"

#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <unoapi/unomodel.hxx>
#include <view/drawview.hxx>
#include <viewshell/frameview.hxx>

#include <runcommand.hxx>
#include <tempdir.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <cppo/implbase.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
namespace orv = com::tav::quor::orv;
using com::tav::quor::beans::PropertyValue;
using rtl::OUString;

// Each test sets view data or frame views on the document and checks what an open window makes of
// them. The window is mpBase. The document belongs to maDocShell, so it outlives mpBase.reset()
// and can be changed while no window is open.
class ViewDataTest : public qdtest::FramedPresentationFixture
{
protected:
    /** A window opened anew on the document, as the framework opens one. */
    void reopen()
    {
        // Reset comes first because a plain assignment would build the new base while the old one
        // still existed, putting two on the same frame for a moment.
        mpBase.reset();
        mpBase = std::make_unique<qd::BrevantViewShellBase>(mpFrame.get(), maDocShell.GetDoc());
        mpBase->Activate(false);
        mpBase->CompleteInitialization(OUString());
        // The controller taken from the previous base has to be replaced before update() runs, or
        // the fixture would still hold the one of the closed window.
        mxConfigurationController = mpBase->GetDrawController()->getConfigurationController();
        update();
    }
    // Gives null when the main view shell is missing or of another type, so tests assert on it
    // before use. The pointer owns nothing: it must not be kept across mpBase.reset(), and mpBase
    // itself must be set when this is called.
    qd::DrawViewShell* shown() const
    {
        return dynamic_cast<qd::DrawViewShell*>(mpBase->GetMainViewShell().get());
    }
};

// The result points into rView, so the sequence has to be a named one that outlives it. With
// duplicate names the first entry wins; an absent name gives null.
const PropertyValue* find(const orv::Sequence<PropertyValue>& rView, const char16_t* pName)
{
    const auto it = std::find_if(rView.begin(), rView.end(),
                                 [&](const PropertyValue& r) { return r.Name == pName; });
    return it == rView.end() ? nullptr : &*it;
}

TEST_F(ViewDataTest, TheShownViewAnswersAndWithoutItTheGivenDataStands)
{
    const rtl::Reference<QdXBrevantDocument> xModel =
        QdXBrevantDocument::GetDocumentObjectOfModel(*maDocShell.GetDoc());
    ASSERT_TRUE(xModel.is());
    // The id view9 differs from the view1 expected of the open window, so the value alone tells
    // which source answered.
    const orv::Sequence<PropertyValue> aGiven{
        PropertyValue(u"ViewId", 0, orv::Any(OUString(u"view9")), {})};
    xModel->SetViewDataSequences({aGiven});

    const auto aShown = xModel->GetViewDataSequences();
    ASSERT_EQ(aShown.size(), 1u);
    // One property was given, so a count above 40 can't come from the given data.
    ASSERT_GT(aShown[0].getLength(), 40);
    EXPECT_EQ(aShown[0][0].Name, OUString(u"ViewId"));
    EXPECT_EQ(aShown[0][0].Value, orv::Any(OUString(u"view1")));
    const PropertyValue* pKind = find(aShown[0], u"PageKind");
    // Fatal, since the next check dereferences the pointer.
    ASSERT_NE(pKind, nullptr);
    EXPECT_EQ(pKind->Value, orv::Any(sal_Int16(0)));
    EXPECT_NE(find(aShown[0], u"VisibleAreaWidth"), nullptr);

    mpBase.reset(); // the window shows no view any more
    // The single view9 entry must come back unchanged, which also shows that the answer the window
    // gave before did not overwrite it.
    const auto aKept = xModel->GetViewDataSequences();
    ASSERT_EQ(aKept.size(), 1u);
    EXPECT_EQ(aKept[0], aGiven);
}

TEST_F(ViewDataTest, AWindowOpensOnTheViewItsDocumentsViewDataNames)
{
    const rtl::Reference<QdXBrevantDocument> xModel =
        QdXBrevantDocument::GetDocumentObjectOfModel(*maDocShell.GetDoc());
    ASSERT_TRUE(xModel.is());
    mpBase.reset();
    // Page kind numbers as view data carry them, with the view expected for each. 9 stands for a
    // number that matches none of the others and ends at the standard view. 0 follows 2, so the
    // standard view is also checked right after a handout window.
    struct Case
    {
        sal_Int16 nPageKind;
        PageKind eShown;
    } const aCases[] = {{1, PK_NOTES}, {2, PK_HANDOUT}, {0, PK_STANDARD}, {9, PK_STANDARD}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nPageKind);
        // The list is replaced before the window is built, because the view is chosen while the
        // window opens.
        xModel->SetViewDataSequences({{PropertyValue(u"PageKind", 0, orv::Any(c.nPageKind), {})}});
        mpBase = std::make_unique<qd::BrevantViewShellBase>(mpFrame.get(), maDocShell.GetDoc());
        mpBase->Activate(false);
        mpBase->CompleteInitialization(OUString());
        mxConfigurationController = mpBase->GetDrawController()->getConfigurationController();
        update();
        {
            // The view shell goes before its base.
            const std::shared_ptr<qd::ViewShell> pMain = mpBase->GetMainViewShell();
            ASSERT_NE(pMain, nullptr);
            auto* pDraw = dynamic_cast<qd::DrawViewShell*>(pMain.get());
            ASSERT_NE(pDraw, nullptr);
            // Not fatal, so a mismatch in one case still lets the remaining ones run; the trace
            // above names the case.
            EXPECT_EQ(pDraw->GetPageKind(), c.eShown);
        }
        // Done outside the block, where pMain has already let go of the shell, and before the next
        // pass builds another base on the same frame.
        mpBase.reset();
    }
}

// The settings a document was read with are its frame views: the window opened on it starts on
// the view, page and edit mode of the first, and the document keeps its own as read.
TEST_F(ViewDataTest, AWindowStartsFromTheFrameViewTheDocumentWasReadWith)
{
    mpBase.reset();
    QdDrawDocument& rDoc = *maDocShell.GetDoc();
    // Pages count from 0, so selecting page 2 below needs a third slide.
    rDoc.InsertNewSlide(0);
    rDoc.InsertNewSlide(1);
    auto pRead = std::make_unique<qd::FrameView>(&rDoc);
    pRead->SetPageKind(PK_NOTES);
    pRead->SetSelectedPage(2);
    pRead->SetEditModeOfPageKind(qd::EM_PAGE, PK_NOTES);
    // The document takes ownership and pRead is null afterwards, so everything has to be set on it
    // before this line.
    rDoc.AppendFrameView(std::move(pRead));
    reopen();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->GetPageKind(), PK_NOTES);
    EXPECT_EQ(shown()->GetEditMode(), qd::EM_PAGE);
    EXPECT_EQ(shown()->GetActualPage(), rDoc.GetQdPage(2, PK_NOTES));

    // Moving to page 0 makes the window differ from the stored 2. Without it, the check after the
    // write would pass even if the window wrote into the document's own frame view.
    shown()->SwitchPage(0);
    shown()->WriteFrameViewData();
    EXPECT_EQ(rDoc.GetFrameView(0)->GetSelectedPage(), 2);
    // Still one: the window's frame view isn't added to the document's list either.
    EXPECT_EQ(rDoc.GetFrameViewCount(), 1u);
}

// View data as a caller hands them over: a list of any values.
class GivenViewData : public cppo::WeakImplHelper<com::tav::quor::container::XIndexAccess>
{
public:
    explicit GivenViewData(std::vector<orv::Any> aViews) : maViews(std::move(aViews)) {}
    sal_Int32 getCount() override { return sal_Int32(maViews.size()); }
    // A negative index turns into a huge size_t, so at() throws std::out_of_range for it just as
    // for one past the end.
    orv::Any getByIndex(sal_Int32 nIndex) override { return maViews.at(size_t(nIndex)); }
    orv::Type getElementType() override { return orv::Type(); }
    bool hasElements() override { return !maViews.empty(); }

private:
    std::vector<orv::Any> maViews;
};

// View data given to an embedded document become its frame views; another document's stay
// as they are.
TEST_F(ViewDataTest, AnEmbeddedDocumentsGivenViewDataAreItsFrameViews)
{
    mpBase.reset();
    // The create mode decides the outcome here: 0 for this shell, 1 for the standalone one below.
    ASSERT_EQ(maDocShell.GetCreateMode(), 0) << "the shell is an embedded object's";
    const orv::Sequence<PropertyValue> aNotes{
        PropertyValue(u"PageKind", 0, orv::Any(sal_Int16(1)), {})};
    const orv::Sequence<PropertyValue> aThird{
        PropertyValue(u"SelectedPage", 0, orv::Any(sal_Int16(2)), {})};
    // The number in the middle is to be skipped without leaving a gap, so three elements give two
    // frame views and aThird ends up at index 1.
    const orv::Reference<com::tav::quor::container::XIndexAccess> xGiven(
        new GivenViewData({orv::Any(aNotes), orv::Any(sal_Int32(7)), orv::Any(aThird)}));
    QdDrawDocument& rDoc = *maDocShell.GetDoc();
    const rtl::Reference<QdXBrevantDocument> xModel =
        QdXBrevantDocument::GetDocumentObjectOfModel(rDoc);
    ASSERT_TRUE(xModel.is());
    xModel->setViewData(xGiven);
    ASSERT_EQ(rDoc.GetFrameViewCount(), 2u) << "what is no list of values is no view";
    EXPECT_EQ(rDoc.GetFrameView(0)->GetPageKind(), PK_NOTES);
    EXPECT_EQ(rDoc.GetFrameView(1)->GetSelectedPage(), 2);

    qd::DrawDocShell aStandalone(1); // opened as a document of its own
    aStandalone.GetDoc()->CreateFirstPages();
    const rtl::Reference<QdXBrevantDocument> xOther =
        QdXBrevantDocument::GetDocumentObjectOfModel(*aStandalone.GetDoc());
    ASSERT_TRUE(xOther.is());
    xOther->setViewData(xGiven);
    EXPECT_EQ(aStandalone.GetDoc()->GetFrameViewCount(), 0u);
    // The lists are still kept as view data, again without the number. No window is open on this
    // document, so the answer comes from what was given.
    EXPECT_EQ(xOther->GetViewDataSequences().size(), 2u);
}

// Run with -c, the script text is the program and the arguments after it arrive from sys.argv[1]
// on.
const char PYTHON[] = "/usr/bin/python3";

// Three slides and the settings of one view, as python3-odf writes them.
const char VIEWS_WRITER[] = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import MasterPage, PageLayout, PageLayoutProperties
from odf.draw import Page
from odf.config import ConfigItem, ConfigItemMapEntry, ConfigItemMapIndexed, ConfigItemSet
doc = OpenDocumentPresentation()
layout = PageLayout(name="PM1")
layout.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
doc.automaticstyles.addElement(layout)
master = MasterPage(name="Default", pagelayoutname=layout)
doc.masterstyles.addElement(master)
for name in ("One", "Two", "Three"):
    doc.presentation.addElement(Page(name=name, masterpagename=master))
views = ConfigItemMapIndexed(name="Views")
entry = ConfigItemMapEntry()
for name, kind, text in (("ViewId", "string", "view1"), ("PageKind", "short", "0"),
                         ("SelectedPage", "short", "2"), ("EditModeStandard", "int", "0"),
                         ("GridIsVisible", "boolean", "true"),
                         ("SnapLinesDrawing", "string", "V3000H-500")):
    item = ConfigItem(name=name, type=kind)
    item.addText(text)
    entry.addElement(item)
views.addElement(entry)
view_set = ConfigItemSet(name="ooo:view-settings")
view_set.addElement(views)
doc.settings.addElement(view_set)
doc.save(sys.argv[1])
)";

// The view settings of settings.xml, one line a view, as python3-odf reads them.
const char VIEWS_READER[] = R"(
import sys
from odf.opendocument import load
from odf.config import ConfigItem, ConfigItemMapEntry, ConfigItemSet
doc = load(sys.argv[1])
keys = sys.argv[2].split(",")
for s in doc.settings.getElementsByType(ConfigItemSet):
    if s.getAttribute("name") != "ooo:view-settings":
        continue
    for entry in s.getElementsByType(ConfigItemMapEntry):
        items = {i.getAttribute("name"): str(i) for i in entry.getElementsByType(ConfigItem)}
        print(" ".join(k + "=" + items.get(k, "-") for k in keys))
)";

// The document is read from a file instead of being built in the test. The test body opens no
// window itself, so the settings have to be loaded by FillDocument().
class ViewSettingsOfAFileTest : public ViewDataTest
{
protected:
    // Uses maDir and maPath, so it can run only once the derived object is constructed. A failed
    // ASSERT leaves just this function: if the file can't be written, nothing is loaded.
    void FillDocument() override
    {
        maPath = (maDir.path() / "peer.odp").string();
        std::string aOut;
        ASSERT_EQ(quortest::run({PYTHON, "-c", VIEWS_WRITER, maPath}, &aOut), 0)
            << "python3-odf could not write the file (install python3-odf): " << aOut;
        ErrCode nError = ERRCODE_NONE;
        ASSERT_TRUE(qdtest::LoadPackage(*maDocShell.GetDoc(), maPath, nError)) << nError;
    }
    quortest::TempDir maDir;
    std::string maPath;
};

// A file's view settings come back on saving from the window that opened on them, where
// python3-odf reads them.
TEST_F(ViewSettingsOfAFileTest, RoundTripThroughTheWindowOpenedOnThem)
{
    QdDrawDocument& rDoc = *maDocShell.GetDoc();
    ASSERT_EQ(rDoc.GetQdPageCount(PK_STANDARD), 3);
    // The writer adds one map entry, hence one frame view.
    ASSERT_EQ(rDoc.GetFrameViewCount(), 1u);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->GetPageKind(), PK_STANDARD);
    // SelectedPage 2 counts from 0 and means the slide named Three.
    EXPECT_EQ(shown()->GetActualPage(), rDoc.GetQdPage(2, PK_STANDARD));
    EXPECT_TRUE(shown()->GetView()->IsGridVisible());

    const std::string aSaved = (maDir.path() / "saved.odp").string();
    // The window is still open at this point, so its state is what gets saved.
    ASSERT_TRUE(qdtest::SavePackage(rDoc, aSaved));
    std::string aOut;
    ASSERT_EQ(quortest::run({PYTHON, "-c", VIEWS_READER, aSaved,
                             "PageKind,SelectedPage,EditModeStandard,GridIsVisible,"
                             "SnapLinesDrawing"},
                            &aOut),
              0)
        << "python3-odf could not read the file (install python3-odf): " << aOut;
    // The reader prints one line per view, so comparing the whole output also proves there is
    // exactly one. Keys appear in the order asked for, whatever their order in the file, and a
    // missing one would show as a dash.
    EXPECT_EQ(aOut, "PageKind=0 SelectedPage=2 EditModeStandard=0 GridIsVisible=true "
                    "SnapLinesDrawing=V3000H-500\n");
}
} // namespace
