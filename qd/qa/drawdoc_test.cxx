// The presentation document: first pages, pages by kind, the start-up delay and page set
// operations keeping each slide next to its notes page.
#include <drawdoc.hxx>
#include <qdpage.hxx>
#include <qdresid.hxx>

#include <guikit/svapp.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct DrawDocTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override { Application::ImplResetForTest(); }
    void TearDown() override { Application::ImplResetForTest(); }

    // "H S N S N": the page kinds in page order.
    static std::string kinds(const QdDrawDocument& doc, bool masters = false)
    {
        std::string out;
        const sal_uInt16 n = masters ? doc.GetMasterPageCount() : doc.GetPageCount();
        for (sal_uInt16 i = 0; i < n; ++i)
        {
            auto* page = dynamic_cast<QdPage*>(masters ? doc.GetMasterPage(i) : doc.GetPage(i));
            out += !page ? '?' : page->GetPageKind() == PK_STANDARD ? 'S' : page->GetPageKind() == PK_NOTES ? 'N' : 'H';
        }
        return out;
    }
};

TEST_F(DrawDocTest, FirstPagesOfANewPresentation)
{
    QdDrawDocument doc(DOCUMENT_TYPE_IMPRESS);
    doc.CreateFirstPages();
    EXPECT_EQ(kinds(doc), "HSN");
    EXPECT_EQ(kinds(doc, true), "HSN");
    EXPECT_EQ(doc.GetQdPageCount(PK_HANDOUT), 1);
    EXPECT_EQ(doc.GetQdPage(1, PK_HANDOUT), nullptr);
    EXPECT_EQ(doc.GetQdPageCount(PageKind(7)), 0);
    EXPECT_EQ(doc.GetQdPage(0, PageKind(7)), nullptr);
    EXPECT_EQ(doc.GetMasterQdPageCount(PK_NOTES), 1);

    QdPage* slide = doc.GetQdPage(0, PK_STANDARD);
    QdPage* notes = doc.GetQdPage(0, PK_NOTES);
    QdPage* handout = doc.GetQdPage(0, PK_HANDOUT);
    ASSERT_TRUE(slide && notes && handout);
    EXPECT_EQ(slide->GetOrientation(), 1);
    EXPECT_GT(notes->GetSize().Height(), notes->GetSize().Width());
    EXPECT_EQ(&slide->TRG_GetMasterPage(), doc.GetMasterQdPage(0, PK_STANDARD));
    EXPECT_EQ(&notes->TRG_GetMasterPage(), doc.GetMasterQdPage(0, PK_NOTES));
    EXPECT_EQ(&handout->TRG_GetMasterPage(), doc.GetMasterQdPage(0, PK_HANDOUT));
    EXPECT_EQ(handout->GetRealName(), QdResId(STR_HANDOUT).toString());
    EXPECT_EQ(doc.GetPageNumber(*notes), 2);
    EXPECT_EQ(doc.GetCurrentLayoutName(), slide->GetLayoutName());
    EXPECT_FALSE(doc.IsChanged());

    // A second call finds the pages there and does nothing.
    doc.CreateFirstPages();
    EXPECT_EQ(kinds(doc), "HSN");
    EXPECT_EQ(kinds(doc, true), "HSN");
}

TEST_F(DrawDocTest, FirstPagesKeepAnExistingPageAsTheSlide)
{
    QdDrawDocument doc(DOCUMENT_TYPE_DRAW);
    auto* page = static_cast<QdPage*>(doc.AllocPage(false));
    const rtl::OUString layout(u"Blue~LT~Outline");
    page->SetLayoutName(layout);
    doc.InsertPage(page);
    doc.CreateFirstPages();
    EXPECT_EQ(kinds(doc), "HSN");
    EXPECT_EQ(doc.GetQdPage(0, PK_STANDARD), page);
    EXPECT_EQ(doc.GetQdPage(0, PK_NOTES)->GetLayoutName(), layout);
    EXPECT_EQ(doc.GetMasterQdPage(0, PK_STANDARD)->GetRealName(), rtl::OUString(u"Blue"));
    EXPECT_EQ(doc.GetMasterQdPage(0, PK_NOTES)->GetLayoutName(), layout);
}

TEST_F(DrawDocTest, StartupLayoutsAfterTwoSecondsOfVirtualTime)
{
    QdDrawDocument doc(DOCUMENT_TYPE_IMPRESS);
    doc.CreateFirstPages();
    QdPage* handoutMaster = doc.GetMasterQdPage(0, PK_HANDOUT);
    QdPage* notes = doc.GetQdPage(0, PK_NOTES);
    EXPECT_TRUE(doc.IsStartupDelayRunning());
    Application::AdvanceTime(1999);
    EXPECT_EQ(handoutMaster->GetAutoLayout(), AUTOLAYOUT_NONE);
    Application::AdvanceTime(1);
    EXPECT_EQ(handoutMaster->GetAutoLayout(), AUTOLAYOUT_HANDOUT6);
    EXPECT_EQ(notes->GetAutoLayout(), AUTOLAYOUT_NOTES);
    EXPECT_FALSE(doc.IsChanged());
    doc.StopWorkStartupDelay(); // fired already: nothing more to run
    EXPECT_FALSE(doc.IsStartupDelayRunning());
}

TEST_F(DrawDocTest, StoppingTheDelayAppliesTheLayoutsAtOnce)
{
    QdDrawDocument doc(DOCUMENT_TYPE_IMPRESS);
    doc.CreateFirstPages();
    doc.StopWorkStartupDelay();
    EXPECT_FALSE(doc.IsStartupDelayRunning());
    EXPECT_EQ(doc.GetMasterQdPage(0, PK_HANDOUT)->GetAutoLayout(), AUTOLAYOUT_HANDOUT6);
    // The timer is gone: time passing fires nothing.
    doc.GetMasterQdPage(0, PK_HANDOUT)->SetAutoLayout(AUTOLAYOUT_NONE);
    Application::AdvanceTime(5000);
    EXPECT_EQ(doc.GetMasterQdPage(0, PK_HANDOUT)->GetAutoLayout(), AUTOLAYOUT_NONE);
}

TEST_F(DrawDocTest, NewAndDuplicatedSlidesComeWithTheirNotes)
{
    QdDrawDocument doc(DOCUMENT_TYPE_IMPRESS);
    doc.CreateFirstPages();
    QdPage* first = doc.GetQdPage(0, PK_STANDARD);
    first->SetTime(9);
    first->setTransitionType(4);
    EXPECT_EQ(doc.InsertNewSlide(*first), 1);
    EXPECT_EQ(kinds(doc), "HSNSN");
    EXPECT_EQ(doc.GetQdPageCount(PK_STANDARD), 2);
    EXPECT_EQ(doc.GetQdPageCount(PK_NOTES), 2);
    QdPage* second = doc.GetQdPage(1, PK_STANDARD);
    EXPECT_EQ(second->GetTime(), 9u);
    EXPECT_EQ(second->getTransitionType(), 4);
    EXPECT_EQ(&second->TRG_GetMasterPage(), &first->TRG_GetMasterPage());
    EXPECT_EQ(&doc.GetQdPage(1, PK_NOTES)->TRG_GetMasterPage(), doc.GetMasterQdPage(0, PK_NOTES));

    // From a notes page: the new pair follows that notes page's slide.
    second->SetName(rtl::OUString(u"second"));
    EXPECT_EQ(doc.DuplicateSlide(*doc.GetQdPage(1, PK_NOTES)), 2);
    EXPECT_EQ(kinds(doc), "HSNSNSN");
    EXPECT_EQ(doc.GetQdPage(2, PK_STANDARD)->GetRealName(), rtl::OUString(u"second"));
    EXPECT_NE(doc.GetQdPage(2, PK_STANDARD), second);

    // Neither a handout nor a master page has a slide to follow.
    EXPECT_EQ(doc.InsertNewSlide(*doc.GetQdPage(0, PK_HANDOUT)), 0xFFFF);
    EXPECT_EQ(doc.DuplicateSlide(*doc.GetMasterQdPage(0, PK_STANDARD)), 0xFFFF);
    EXPECT_EQ(doc.GetPageCount(), 7);
}

TEST_F(DrawDocTest, MovingSlidesKeepsThePairs)
{
    struct Case { sal_uInt16 from, to; const char* order; bool ok; };
    const Case cases[] = {
        {0, 2, "BCA", true}, {2, 0, "CAB", true}, {1, 1, "ABC", true},
        {0, 1, "BAC", true}, {1, 0, "BAC", true}, {0, 3, "ABC", false}, {5, 0, "ABC", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to);
        QdDrawDocument doc(DOCUMENT_TYPE_IMPRESS);
        doc.CreateFirstPages();
        doc.InsertNewSlide(*doc.GetQdPage(0, PK_STANDARD));
        doc.InsertNewSlide(*doc.GetQdPage(1, PK_STANDARD));
        for (sal_uInt16 i = 0; i < 3; ++i)
        {
            const rtl::OUString name = rtl::OUString::number(i);
            doc.GetQdPage(i, PK_STANDARD)->SetName(name);
            doc.GetQdPage(i, PK_NOTES)->SetName(name);
        }
        EXPECT_EQ(doc.MoveSlide(c.from, c.to), c.ok);
        EXPECT_EQ(kinds(doc), "HSNSNSN");
        for (sal_uInt16 i = 0; i < 3; ++i)
        {
            const rtl::OUString expected = rtl::OUString::number(c.order[i] - 'A');
            EXPECT_EQ(doc.GetQdPage(i, PK_STANDARD)->GetRealName(), expected);
            // the notes page right after each slide is still its own
            EXPECT_EQ(static_cast<QdPage*>(doc.GetPage(2 * i + 2))->GetRealName(), expected);
        }
    }
}

TEST_F(DrawDocTest, RemovingASlideTakesItsNotesAndKeepsTheLast)
{
    QdDrawDocument doc(DOCUMENT_TYPE_IMPRESS);
    doc.CreateFirstPages();
    doc.InsertNewSlide(*doc.GetQdPage(0, PK_STANDARD));
    doc.GetQdPage(1, PK_STANDARD)->SetName(rtl::OUString(u"keep"));
    EXPECT_FALSE(doc.RemoveSlide(2));
    EXPECT_TRUE(doc.RemoveSlide(0));
    EXPECT_EQ(kinds(doc), "HSN");
    EXPECT_EQ(doc.GetQdPage(0, PK_STANDARD)->GetRealName(), rtl::OUString(u"keep"));
    EXPECT_EQ(doc.GetQdPageCount(PK_NOTES), 1);
    EXPECT_FALSE(doc.RemoveSlide(0));
    EXPECT_EQ(kinds(doc), "HSN");
}

TEST_F(DrawDocTest, FindByNameSkipsHandoutPagesButNotHandoutMasters)
{
    QdDrawDocument doc(DOCUMENT_TYPE_IMPRESS);
    doc.CreateFirstPages();
    bool master = true;
    const rtl::OUString slideName = doc.GetQdPage(0, PK_STANDARD)->GetName();
    EXPECT_EQ(doc.FindPageNumberByName(slideName, master), 1);
    EXPECT_FALSE(master);
    const rtl::OUString handoutMasterName = doc.GetMasterQdPage(0, PK_HANDOUT)->GetName();
    EXPECT_EQ(doc.FindPageNumberByName(handoutMasterName, master), 0);
    EXPECT_TRUE(master);
    // The handout page shares its name with the standard master: the page list's hit at 0
    // is skipped and the master answers.
    const rtl::OUString handoutName = doc.GetQdPage(0, PK_HANDOUT)->GetName();
    EXPECT_EQ(handoutName, doc.GetMasterQdPage(0, PK_STANDARD)->GetName());
    master = false;
    EXPECT_EQ(doc.FindPageNumberByName(handoutName, master), 1);
    EXPECT_TRUE(master);
    EXPECT_EQ(doc.FindPageNumberByName(rtl::OUString(u"nothing"), master), 0xFFFF);
    EXPECT_FALSE(master);
}

TEST_F(DrawDocTest, AllocatesPagesAndModelsOfItsOwnKind)
{
    QdDrawDocument doc(DOCUMENT_TYPE_DRAW);
    std::unique_ptr<QdrModel> other(doc.AllocModel());
    auto* copy = dynamic_cast<QdDrawDocument*>(other.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetDocumentType(), DOCUMENT_TYPE_DRAW);
    std::unique_ptr<QdrPage> master(doc.AllocPage(true));
    ASSERT_NE(dynamic_cast<QdPage*>(master.get()), nullptr);
    EXPECT_TRUE(master->IsMasterPage());
    EXPECT_EQ(doc.GetStyleSheetPool(), doc.GetQdStyleSheetPool());
    EXPECT_TRUE(doc.IsA(FmFormModel::StaticType()));
}

} // namespace
