// Slides copied, cut and pasted between two presentations through the slide sorter: the
// clipboard keeps copies, a paste goes after the last selected slide and selects only what it
// inserted, master pages come along from the other document, and the result as another
// program reads the saved file.
#include <slidesorter/controller/clipboard.hxx>
#include <slidesorter/controller/selectionmanager.hxx>
#include <slidesorter/controller/slotmanager.hxx>
#include <slidesorter/model/slidesortermodel.hxx>

#include "xmlpackagetesting.hxx"

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <module/qdmod.hxx>
#include <unoapi/unomodel.hxx>
#include <view/qdxfer.hxx>

#include <com/tav/quor/drawing/XDrawPages.hxx>
#include <guikit/clipboard.hxx>
#include <guikit/svapp.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <runcommand.hxx>
#include <tempdir.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace qd::slidesorter;
namespace orv = com::tav::quor::orv;
using rtl::OUString;

namespace
{
// A presentation with named slides and the slide sorter's pieces over it.
struct Sorter
{
    explicit Sorter(const char* pNames) : maShell(0, false, DOCUMENT_TYPE_IMPRESS)
    {
        QdDrawDocument& rDoc = Doc();
        rDoc.CreateFirstPages();
        rDoc.StopWorkStartupDelay();
        const std::string aNames(pNames);
        for (std::size_t n = 1; n < aNames.size(); ++n)
            rDoc.InsertNewSlide(sal_uInt16(n - 1));
        for (std::size_t n = 0; n < aNames.size(); ++n)
            Slide(int(n)).setTransitionDuration(aNames[n] - 'A' + 1);
        mxModel = new QdXBrevantDocument(&rDoc, false);
        mpModel = std::make_unique<model::SlideSorterModel>(&rDoc);
        mpModel->SetDocumentSlides(orv::Reference<com::tav::quor::container::XIndexAccess>(
            mxModel->getPageCollection(), orv::QUERY));
        mpSelection = std::make_unique<controller::SelectionManager>(*mpModel, maSlots);
        mpClipboard = std::make_unique<controller::Clipboard>(*mpModel, *mpSelection);
    }
    ~Sorter()
    {
        mpClipboard.reset();
        mpSelection.reset();
        mpModel.reset();
        mxModel->dispose();
        maShell.GetUndoManager()->Clear();
    }
    QdDrawDocument& Doc() { return *maShell.GetDoc(); }
    QdPage& Slide(int n) { return *Doc().GetQdPage(sal_uInt16(n), PK_STANDARD); }
    /** The slides by their letters, which their transition durations carry along (1 s for
        A, 2 s for B ...) when copies are made. */
    std::string Order()
    {
        std::string aOrder;
        for (int n = 0; n < Doc().GetQdPageCount(PK_STANDARD); ++n)
            aOrder += char('A' + int(Slide(n).getTransitionDuration()) - 1);
        return aOrder;
    }
    void Select(std::initializer_list<int> aIndices)
    {
        mpSelection->GetSelectionTracker().DeselectAll();
        for (int n : aIndices)
            mpSelection->GetSelectionTracker().SelectPage(n);
    }
    std::vector<int> Selected()
    {
        std::vector<int> aIndices;
        const auto pSelection = mpSelection->GetSelectionTracker().GetPageSelection();
        for (QdPage* pPage : *pSelection)
            aIndices.push_back(model::SlideSorterModel::IndexOfPage(*pPage));
        return aIndices;
    }

    qd::DrawDocShell maShell;
    rtl::Reference<QdXBrevantDocument> mxModel;
    std::unique_ptr<model::SlideSorterModel> mpModel;
    controller::SlotManager maSlots;
    std::unique_ptr<controller::SelectionManager> mpSelection;
    std::unique_ptr<controller::Clipboard> mpClipboard;
};

class SlideClipboardTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override
    {
        Application::ImplResetForTest();
        qd::InitModuleObject();
    }
    void TearDown() override
    {
        QdTransferable::SetClipboardObject(nullptr);
        guikit::SystemClipboard::get()->setContents({}, {});
        Application::ImplResetForTest();
        qd::ExitModuleObject();
    }
};
} // namespace

TEST_F(SlideClipboardTest, CopiesGoAfterTheLastSelectedSlideOfAnotherDocument)
{
    Sorter aSource("ABCD");
    Sorter aTarget("WXYZ");
    // The source's slides have a layout of their own, which must come along.
    const OUString aOldLayout = aSource.Slide(0).GetLayoutName();
    aSource.Doc().RenameLayoutTemplate(aOldLayout, u"Ocean");
    // A name of its own comes along unless the target has it; the name made from a slide's
    // number (here "Slide 2" and "Slide 4", which the target has too) is no such name.
    aSource.Slide(1).SetName(u"Bravo");
    aSource.Slide(3).SetName(u"Yankee");
    aTarget.Slide(1).SetName(u"Yankee");
    aSource.Select({1, 3});
    aSource.mpClipboard->DoCopy();
    ASSERT_TRUE(QdTransferable::GetClipboardObject());
    ASSERT_TRUE(QdTransferable::GetClipboardObject()->IsPageTransferable());
    // The clipboard holds copies: the source may change meanwhile.
    aSource.Select({1});
    aSource.mpClipboard->DoDelete();
    ASSERT_EQ("ACD", aSource.Order());

    aTarget.Select({1, 3});
    aTarget.mpClipboard->DoPaste();
    EXPECT_EQ("WXYZBD", aTarget.Order());
    EXPECT_EQ(OUString(u"Bravo"), aTarget.Slide(4).GetRealName());
    EXPECT_EQ(OUString(), aTarget.Slide(5).GetRealName()) << "the target has a Yankee";
    EXPECT_EQ((std::vector<int>{4, 5}), aTarget.Selected());
    EXPECT_EQ(6, aTarget.mpModel->GetPageCount());
    EXPECT_EQ(2, aTarget.Doc().GetMasterQdPageCount(PK_STANDARD));
    EXPECT_EQ(OUString(u"Ocean"),
              static_cast<QdPage&>(aTarget.Slide(4).TRG_GetMasterPage()).GetName());

    // Pasted into its own document again, no master page is added.
    aSource.Select({0});
    aSource.mpClipboard->DoPaste();
    EXPECT_EQ("ABDCD", aSource.Order());
    EXPECT_EQ(1, aSource.Doc().GetMasterQdPageCount(PK_STANDARD));

    quortest::TempDir aDir("qd-sorter-paste");
    const std::string aPath = aDir.file("pasted.odp");
    ASSERT_TRUE(qdtest::SavePackage(aTarget.Doc(), aPath));
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import draw, style
doc = load(sys.argv[1])
pages = doc.presentation.getElementsByType(draw.Page)
print(' '.join(p.getAttribute('masterpagename') for p in pages))
)";
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", pScript, aPath}, &aOut), 0)
        << "python3-odf could not read the document (install python3-odf): " << aOut;
    EXPECT_EQ("Default Default Default Default Ocean Ocean\n", aOut);
}

TEST_F(SlideClipboardTest, CutNeverTakesTheLastSlideAndOtherContentsAreNotPasted)
{
    Sorter aSource("AB");
    aSource.Select({0});
    aSource.mpClipboard->DoCut();
    EXPECT_EQ("B", aSource.Order());
    aSource.Select({0});
    aSource.mpClipboard->DoCut();
    EXPECT_EQ("B", aSource.Order()) << "the last slide stays";

    // The clipboard's first cut slide comes back after B.
    aSource.mpClipboard->DoPaste();
    EXPECT_EQ("BA", aSource.Order());

    // A transferable of shapes is no business of the slide sorter.
    rtl::Reference<QdTransferable> xShapes(new QdTransferable(&aSource.Doc(), nullptr, true));
    QdTransferable::SetClipboardObject(xShapes.get());
    aSource.Select({1});
    aSource.mpClipboard->DoPaste();
    EXPECT_EQ("BA", aSource.Order());
    // Without a selection or an insertion index nothing is pasted either.
    QdTransferable::SetClipboardObject(nullptr);
    aSource.Select({});
    aSource.mpClipboard->DoPaste();
    EXPECT_EQ("BA", aSource.Order());
}
