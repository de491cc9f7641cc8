// The presentation document: first pages, pages by kind, the start-up delay, page set operations
// keeping each slide next to its notes page, layers, languages, outliners, custom shows,
// completion of a loaded document and its page links.
#include <Outliner.hxx>
#include <cusshow.hxx>
#include <DrawViewShell.hxx>
#include <drawdoc.hxx>
#include <pglink.hxx>
#include <qdpage.hxx>
#include <qdresid.hxx>

#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/wintypes.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/items.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdopage.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

struct DrawDocTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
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
            out += !page                                ? '?'
                   : page->GetPageKind() == PK_STANDARD ? 'S'
                   : page->GetPageKind() == PK_NOTES    ? 'N'
                                                        : 'H';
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
    // Only the standard master has a layout family beside the three fixed families.
    EXPECT_EQ(doc.GetQdStyleSheetPool()->getCount(), 4);
    QdPage* standardMaster = doc.GetMasterQdPage(0, PK_STANDARD);
    std::unique_ptr<QdrPage> master(doc.RemoveMasterPage(1));
    EXPECT_EQ(master.get(), standardMaster);
    EXPECT_FALSE(slide->TRG_HasMasterPage());
    EXPECT_EQ(doc.GetQdStyleSheetPool()->getCount(), 3);
    EXPECT_EQ(doc.RemoveMasterPage(7), nullptr);
    doc.InsertMasterPage(master.release(), 1);
    slide->TRG_SetMasterPage(*doc.GetMasterPage(1));
    EXPECT_EQ(doc.GetQdStyleSheetPool()->getCount(), 4);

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
    EXPECT_EQ(doc.InsertNewSlide(0), 1);
    EXPECT_EQ(kinds(doc), "HSNSN");
    EXPECT_EQ(doc.GetQdPageCount(PK_STANDARD), 2);
    EXPECT_EQ(doc.GetQdPageCount(PK_NOTES), 2);
    QdPage* second = doc.GetQdPage(1, PK_STANDARD);
    EXPECT_EQ(second->GetTime(), 9u);
    EXPECT_EQ(second->getTransitionType(), 4);
    EXPECT_EQ(&second->TRG_GetMasterPage(), &first->TRG_GetMasterPage());
    EXPECT_EQ(&doc.GetQdPage(1, PK_NOTES)->TRG_GetMasterPage(), doc.GetMasterQdPage(0, PK_NOTES));

    // A duplicate is a copy of the slide with its own default name.
    second->SetName(rtl::OUString(u"second"));
    second->setTransitionType(7);
    EXPECT_EQ(doc.DuplicateSlide(1), 2);
    EXPECT_EQ(kinds(doc), "HSNSNSN");
    QdPage* copy = doc.GetQdPage(2, PK_STANDARD);
    EXPECT_NE(copy, second);
    EXPECT_TRUE(copy->GetRealName().isEmpty());
    EXPECT_EQ(copy->getTransitionType(), 7);

    // Neither a handout nor a master page nor a missing slide has a slide to follow.
    EXPECT_EQ(doc.InsertNewSlide(*doc.GetQdPage(0, PK_HANDOUT), PK_STANDARD, rtl::OUString(),
                                 rtl::OUString(), AUTOLAYOUT_NONE, AUTOLAYOUT_NONE, true, true),
              0xFFFF);
    EXPECT_EQ(doc.DuplicateSlide(*doc.GetMasterQdPage(0, PK_STANDARD), PK_STANDARD, rtl::OUString(),
                                 rtl::OUString(), AUTOLAYOUT_NONE, AUTOLAYOUT_NONE, true, true),
              0xFFFF);
    EXPECT_EQ(doc.InsertNewSlide(3), 0xFFFF);
    EXPECT_EQ(doc.DuplicateSlide(0xFFFF), 0xFFFF);
    EXPECT_EQ(doc.GetPageCount(), 7);
}

TEST_F(DrawDocTest, NewSlideNamesLayoutsAndBackgroundLayers)
{
    struct Case
    {
        bool fromNotes;
        bool background, objects;
        const char16_t* notesName; // expected
        AutoLayout slideLayout;    // expected
    };
    const Case cases[] = {
        {false, true, false, u"intro", AUTOLAYOUT_NONE},
        {false, false, true, u"intro", AUTOLAYOUT_NONE},
        {true, true, true, u"notes", AUTOLAYOUT_TITLE_CONTENT},
        {true, false, false, u"notes", AUTOLAYOUT_TITLE_CONTENT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.fromNotes << c.background << c.objects);
        QdDrawDocument doc(DOCUMENT_TYPE_IMPRESS);
        doc.CreateFirstPages();
        QdPage* actual = doc.GetQdPage(0, c.fromNotes ? PK_NOTES : PK_STANDARD);
        const sal_uInt16 index = doc.InsertNewSlide(*actual, PK_STANDARD, rtl::OUString(u"intro"),
                                                    rtl::OUString(u"notes"), AUTOLAYOUT_NONE,
                                                    AUTOLAYOUT_NOTES, c.background, c.objects);
        ASSERT_EQ(index, 1);
        EXPECT_EQ(kinds(doc), "HSNSN");
        QdPage* slide = doc.GetQdPage(1, PK_STANDARD);
        QdPage* notes = doc.GetQdPage(1, PK_NOTES);
        EXPECT_EQ(slide->GetRealName(), rtl::OUString(u"intro"));
        EXPECT_EQ(notes->GetRealName(), rtl::OUString(c.notesName));
        EXPECT_EQ(slide->GetAutoLayout(), c.slideLayout);
        EXPECT_EQ(slide->GetSize(), doc.GetQdPage(0, PK_STANDARD)->GetSize());
        const QdrLayerAdmin& admin = doc.GetLayerAdmin();
        const QdrLayerID bg = admin.GetLayerID(QdResId(STR_LAYER_BCKGRND).toString());
        const QdrLayerID bgObj = admin.GetLayerID(QdResId(STR_LAYER_BCKGRNDOBJ).toString());
        for (QdPage* page : {slide, notes})
        {
            EXPECT_EQ(page->TRG_GetMasterPageVisibleLayers().IsSet(bg), c.background);
            EXPECT_EQ(page->TRG_GetMasterPageVisibleLayers().IsSet(bgObj), c.objects);
        }
        // The index form reads the flags back from the slide's master layers.
        ASSERT_EQ(doc.InsertNewSlide(1), 2);
        EXPECT_EQ(doc.GetQdPage(2, PK_STANDARD)->TRG_GetMasterPageVisibleLayers().IsSet(bg),
                  c.background);
        EXPECT_EQ(doc.GetQdPage(2, PK_STANDARD)->TRG_GetMasterPageVisibleLayers().IsSet(bgObj),
                  c.objects);
    }
}

TEST_F(DrawDocTest, MovingSlidesKeepsThePairs)
{
    struct Case
    {
        sal_uInt16 from, to;
        const char* order;
        bool ok;
    };
    const Case cases[] = {
        {0, 2, "BCA", true}, {2, 0, "CAB", true},  {1, 1, "ABC", true},  {0, 1, "BAC", true},
        {1, 0, "BAC", true}, {0, 3, "ABC", false}, {5, 0, "ABC", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to);
        QdDrawDocument doc(DOCUMENT_TYPE_IMPRESS);
        doc.CreateFirstPages();
        doc.InsertNewSlide(0);
        doc.InsertNewSlide(1);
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
    doc.InsertNewSlide(0);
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

// A presentation of n slides named "0" .. "n-1", each notes page named as its slide.
std::unique_ptr<QdDrawDocument> makeSlides(sal_uInt16 n)
{
    auto doc = std::make_unique<QdDrawDocument>(DOCUMENT_TYPE_IMPRESS);
    doc->CreateFirstPages();
    for (sal_uInt16 i = 1; i < n; ++i)
        doc->InsertNewSlide(sal_uInt16(i - 1));
    for (sal_uInt16 i = 0; i < n; ++i)
    {
        doc->GetQdPage(i, PK_STANDARD)->SetName(rtl::OUString::number(i));
        doc->GetQdPage(i, PK_NOTES)->SetName(rtl::OUString::number(i));
    }
    return doc;
}

// "0 3 5 1": the slide names in slide order; "!" marks a notes page that is not its slide's.
std::string slideOrder(const QdDrawDocument& doc)
{
    std::string out;
    for (sal_uInt16 i = 0; i < doc.GetQdPageCount(PK_STANDARD); ++i)
    {
        const rtl::OUString name = doc.GetQdPage(i, PK_STANDARD)->GetRealName();
        auto* notes = static_cast<QdPage*>(doc.GetPage(sal_uInt16(2 * i + 2)));
        out += (out.empty() ? "" : " ") + name.toUtf8();
        if (!notes || notes->GetPageKind() != PK_NOTES || notes->GetRealName() != name)
            out += "!";
    }
    return out;
}

TEST_F(DrawDocTest, MovingSelectedSlidesBehindATarget)
{
    struct Case
    {
        std::vector<sal_uInt16> selected;
        sal_uInt16 target;
        const char* order;
        bool moved;
    };
    const Case cases[] = {
        {{3, 5}, 0, "0 3 5 1 2 4 6", true},
        {{0, 4}, 0, "0 4 1 2 3 5 6", true}, // selected target 0: to the front
        {{1}, 0xFFFF, "1 0 2 3 4 5 6", true},
        {{2, 6}, 0xFFFF, "2 6 0 1 3 4 5", true},
        {{0}, 5, "1 2 3 4 5 0 6", true},
        {{1, 2}, 2, "0 1 2 3 4 5 6", false}, // the target walks back to 0; already there
        {{2}, 1, "0 1 2 3 4 5 6", false},
        {{}, 3, "0 1 2 3 4 5 6", false},
        {{6}, 9, "0 1 2 3 4 5 6", false}, // past the last slide: nothing to put it behind
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.order);
        auto doc = makeSlides(7);
        for (sal_uInt16 i : c.selected)
            doc->SetPageSelection(*doc->GetQdPage(i, PK_STANDARD), true);
        EXPECT_EQ(doc->MoveSelectedPages(c.target), c.moved);
        EXPECT_EQ(slideOrder(*doc), c.order);
        EXPECT_EQ(kinds(*doc), "HSNSNSNSNSNSNSN");
        // One undo action restores the order.
        if (c.moved)
        {
            EXPECT_TRUE(doc->Undo());
            EXPECT_EQ(slideOrder(*doc), "0 1 2 3 4 5 6");
        }
    }
}

TEST_F(DrawDocTest, SelectionKeepsSlideAndNotesInStep)
{
    struct Case
    {
        PageKind kind;
        bool master;
        bool slideSelected, notesSelected;
    };
    const Case cases[] = {
        {PK_STANDARD, false, true, true},
        {PK_NOTES, false, true, true},
        {PK_HANDOUT, false, false, false},
        {PK_STANDARD, true, false, false}, // a master's selection is its own
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.kind << c.master);
        auto doc = makeSlides(2);
        QdPage* page = c.master ? doc->GetMasterQdPage(0, c.kind)
                                : doc->GetQdPage(c.kind == PK_HANDOUT ? 0 : 1, c.kind);
        doc->SetPageSelection(*page, true);
        EXPECT_EQ(doc->GetQdPage(1, PK_STANDARD)->IsSelected(), c.slideSelected);
        EXPECT_EQ(doc->GetQdPage(1, PK_NOTES)->IsSelected(), c.notesSelected);
        EXPECT_FALSE(doc->GetQdPage(0, PK_STANDARD)->IsSelected());
        EXPECT_FALSE(doc->GetQdPage(0, PK_HANDOUT)->IsSelected());
        doc->SetPageSelection(*page, false);
        EXPECT_FALSE(doc->GetQdPage(1, PK_STANDARD)->IsSelected());
        EXPECT_FALSE(doc->GetQdPage(1, PK_NOTES)->IsSelected());
    }
}

TEST_F(DrawDocTest, RepairsTheMasterPageOrderOfALoadedDocument)
{
    // "H", "S:A" (standard master of layout A), "N:B" (notes master of layout B) ...
    struct Case
    {
        std::vector<const char*> in;
        const char* out;
    };
    const Case cases[] = {
        {{"H", "S:A", "S:B", "N:B"}, "H S:A N:A S:B N:B"},
        {{"H", "N:A", "S:A"}, "H S:A N:A"},
        {{"H", "S:A", "N:A", "N:B"}, "H S:A N:A"},
        {{"H", "S:A", "S:B", "N:A", "N:B"}, "H S:A N:A S:B N:B"},
        {{"H", "S:A", "N:A"}, "H S:A N:A"},
        {{"H"}, "H"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.out);
        QdDrawDocument doc(DOCUMENT_TYPE_IMPRESS);
        for (const char* spec : c.in)
        {
            auto* master = static_cast<QdPage*>(doc.AllocPage(true));
            master->SetPageKind(spec[0] == 'H'   ? PK_HANDOUT
                                : spec[0] == 'S' ? PK_STANDARD
                                                 : PK_NOTES);
            if (spec[0] == 'N')
                master->SetSize(Size(21000, 29700));
            if (spec[1] == ':')
                master->SetLayoutName(
                    rtl::OUString::fromUtf8(std::string(spec + 2) + "~LT~Outline"));
            doc.InsertMasterPage(master);
        }
        doc.RepairMasterPageOrder();
        std::string out;
        for (sal_uInt16 i = 0; i < doc.GetMasterPageCount(); ++i)
        {
            auto* master = static_cast<QdPage*>(doc.GetMasterPage(i));
            EXPECT_EQ(master->GetPageNum(), i);
            out += i ? " " : "";
            out += master->GetPageKind() == PK_HANDOUT    ? "H"
                   : master->GetPageKind() == PK_STANDARD ? "S:"
                                                          : "N:";
            if (master->GetPageKind() != PK_HANDOUT)
                out += master->GetRealName().toUtf8();
            // a made notes master takes the size of the notes masters there are
            if (master->GetPageKind() == PK_NOTES)
            {
                EXPECT_EQ(master->GetSize(), Size(21000, 29700));
            }
        }
        EXPECT_EQ(out, c.out);
    }
}

TEST_F(DrawDocTest, ImportedPagesGetTheirKindsAndMasters)
{
    QdDrawDocument empty(DOCUMENT_TYPE_IMPRESS);
    EXPECT_FALSE(empty.AssignImportedPageKinds());

    QdDrawDocument doc(DOCUMENT_TYPE_IMPRESS);
    for (int i = 0; i < 5; ++i)
        doc.InsertMasterPage(doc.AllocPage(true));
    for (int i = 0; i < 5; ++i)
        doc.InsertPage(doc.AllocPage(false));
    // the second slide names its own master (3); its notes page takes the one after it
    doc.GetPage(3)->TRG_SetMasterPage(*doc.GetMasterPage(3));
    EXPECT_TRUE(doc.AssignImportedPageKinds());
    EXPECT_EQ(kinds(doc), "HSNSN");
    EXPECT_EQ(static_cast<QdPage*>(doc.GetMasterPage(0))->GetPageKind(), PK_HANDOUT);
    EXPECT_EQ(&doc.GetPage(0)->TRG_GetMasterPage(), doc.GetMasterPage(0));
    EXPECT_EQ(&doc.GetPage(1)->TRG_GetMasterPage(), doc.GetMasterPage(1));
    EXPECT_EQ(&doc.GetPage(2)->TRG_GetMasterPage(), doc.GetMasterPage(2));
    EXPECT_EQ(&doc.GetPage(3)->TRG_GetMasterPage(), doc.GetMasterPage(3));
    EXPECT_EQ(&doc.GetPage(4)->TRG_GetMasterPage(), doc.GetMasterPage(4));
    EXPECT_EQ(doc.GetQdPageCount(PK_NOTES), 2);
    EXPECT_FALSE(doc.IsChanged());
}

TEST_F(DrawDocTest, NotesPagesShowTheSlideBeforeThemAfterPagesMove)
{
    auto doc = makeSlides(3);
    for (sal_uInt16 i = 0; i < 3; ++i)
        doc->GetQdPage(i, PK_NOTES)->InsertObject(new QdrPageObj(Rectangle(0, 0, 99, 99)));
    doc->MoveSlide(0, 2);
    doc->RemoveSlide(0);
    ASSERT_EQ(slideOrder(*doc), "2 0");
    for (sal_uInt16 i = 0; i < 2; ++i)
    {
        auto* preview = static_cast<QdrPageObj*>(doc->GetQdPage(i, PK_NOTES)->GetObj(0));
        EXPECT_EQ(preview->GetReferencedPage(), doc->GetQdPage(i, PK_STANDARD));
    }
}

TEST_F(DrawDocTest, StandardLayersAndTheirNames)
{
    QdDrawDocument doc(DOCUMENT_TYPE_DRAW);
    const QdrLayerAdmin& admin = doc.GetLayerAdmin();
    const sal_uInt16 resources[] = {STR_LAYER_LAYOUT, STR_LAYER_BCKGRND, STR_LAYER_BCKGRNDOBJ,
                                    STR_LAYER_CONTROLS, STR_LAYER_MEASURELINES};
    const char16_t* programmatic[] = {u"LAYER_LAYOUT", u"LAYER_BCKGRND", u"LAYER_BACKGRNDOBJ",
                                      u"LAYER_CONTROLS", u"LAYER_MEASURELINES"};
    ASSERT_EQ(admin.GetLayerCount(), 5);
    for (sal_uInt16 i = 0; i < 5; ++i)
    {
        EXPECT_EQ(admin.GetLayer(i)->GetName(), QdResId(resources[i]).toString());
        EXPECT_EQ(admin.GetLayer(i)->GetID(), i);
    }
    EXPECT_EQ(admin.GetControlLayerName(), QdResId(STR_LAYER_CONTROLS).toString());
    EXPECT_EQ(QdResId(STR_LAYER_BCKGRND).toString(), rtl::OUString(u"Background"));

    // A sixth layer that the user named like a standard layer keeps its name.
    doc.GetLayerAdmin().NewLayer(QdResId(STR_LAYER_BCKGRND).toString());
    doc.SetProgrammaticLayerNames();
    for (sal_uInt16 i = 0; i < 5; ++i)
        EXPECT_EQ(admin.GetLayer(i)->GetName(), rtl::OUString(programmatic[i]));
    EXPECT_EQ(admin.GetLayer(5)->GetName(), QdResId(STR_LAYER_BCKGRND).toString());
    doc.SetUiLayerNames();
    for (sal_uInt16 i = 0; i < 5; ++i)
        EXPECT_EQ(admin.GetLayer(i)->GetName(), QdResId(resources[i]).toString());
}

TEST_F(DrawDocTest, ScriptLanguagesAndTheirPoolDefaults)
{
    struct Case
    {
        sal_uInt16 which;
        sal_uInt16 language;
        bool stored;
    };
    const Case cases[] = {
        {4019, 0x0407, true},  {4020, 0x0411, true},  {4021, 0x0401, true},
        {4022, 0x040C, false}, {1000, 0x040C, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.which);
        QdDrawDocument doc(DOCUMENT_TYPE_IMPRESS);
        const sal_uInt16 western = doc.GetScriptLanguage(4019);
        doc.SetChanged(false);
        doc.SetScriptLanguage(c.language, c.which);
        EXPECT_EQ(doc.IsChanged(), c.stored);
        EXPECT_EQ(doc.GetScriptLanguage(c.which), c.stored ? c.language : western);
        if (c.stored)
        {
            auto* item =
                dynamic_cast<const QvxLanguageItem*>(doc.GetItemPool().GetPoolDefaultItem(c.which));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetLanguage(), c.language);
            // the same value again is no change
            doc.SetChanged(false);
            doc.SetScriptLanguage(c.language, c.which);
            EXPECT_FALSE(doc.IsChanged());
        }
    }
}

TEST_F(DrawDocTest, PrinterIndependentLayoutTakesOnlyItsTwoModes)
{
    QdDrawDocument doc(DOCUMENT_TYPE_IMPRESS);
    const std::pair<sal_Int32, sal_Int32> cases[] = {{2, 2},  {0, 2}, {3, 2},
                                                     {-1, 2}, {1, 1}, {7, 1}};
    for (const auto& [mode, expected] : cases)
    {
        doc.SetPrinterIndependentLayoutMode(mode);
        EXPECT_EQ(doc.GetPrinterIndependentLayoutMode(), expected) << mode;
    }
}

TEST_F(DrawDocTest, OutlinersAreMadeOnRequest)
{
    QdDrawDocument doc(DOCUMENT_TYPE_IMPRESS);
    EXPECT_EQ(doc.GetOrCreateOutliner(false), nullptr);
    EXPECT_EQ(doc.GetInternalOutliner(false), nullptr);
    qd::Outliner* outliner = doc.GetOrCreateOutliner();
    qd::Outliner* internal = doc.GetInternalOutliner();
    ASSERT_TRUE(outliner && internal);
    EXPECT_NE(outliner, internal);
    EXPECT_EQ(doc.GetOrCreateOutliner(), outliner);
    EXPECT_EQ(doc.GetInternalOutliner(false), internal);
    EXPECT_EQ(outliner->GetMode(), OUTLINERMODE_TEXTOBJECT);
    EXPECT_EQ(outliner->GetDoc(), &doc);
    EXPECT_TRUE(outliner->GetUpdateMode());
    EXPECT_FALSE(internal->GetUpdateMode());
    EXPECT_FALSE(internal->IsUndoEnabled());
    EXPECT_EQ(internal->GetStyleSheetPool(), doc.GetQdStyleSheetPool());
    EXPECT_EQ(outliner->GetDefTab(), doc.GetDefaultTabulator());

    EXPECT_EQ(doc.GetDrawOutliner().GetControlWord() & EE_CNTRL_DOCUMENT_BASE,
              EE_CNTRL_DOCUMENT_BASE);
    for (bool on : {true, false})
    {
        doc.EnableOnlineSpelling(on);
        EXPECT_EQ(doc.GetOnlineSpell(), on);
        for (EditEngine* engine :
             {static_cast<EditEngine*>(outliner), static_cast<EditEngine*>(internal),
              static_cast<EditEngine*>(&doc.GetDrawOutliner())})
            EXPECT_EQ((engine->GetControlWord() & EE_CNTRL_ONLINESPELLING) != 0, on);
    }
}

TEST_F(DrawDocTest, RemovedPagesLeaveEveryCustomShow)
{
    auto doc = makeSlides(3);
    QdPage* s0 = doc->GetQdPage(0, PK_STANDARD);
    QdPage* s1 = doc->GetQdPage(1, PK_STANDARD);
    EXPECT_EQ(doc->GetCustomShowList(), nullptr);
    QdCustomShowList* list = doc->GetCustomShowList(true);
    ASSERT_NE(list, nullptr);
    auto* first = new QdCustomShow(doc.get());
    first->SetName(rtl::OUString(u"first"));
    first->Insert(s1);
    first->Insert(s0);
    first->Insert(s1);
    auto* second = new QdCustomShow(doc.get());
    second->Insert(s1);
    list->Insert(first);
    list->Insert(second);

    // A copy is a show of its own.
    QdCustomShow copy(*first);
    EXPECT_EQ(copy.GetName(), rtl::OUString(u"first"));
    EXPECT_EQ(copy.Count(), 3u);

    doc->RemoveSlide(1);
    EXPECT_EQ(first->Count(), 1u);
    EXPECT_EQ(first->GetObject(0), s0);
    EXPECT_EQ(second->Count(), 0u);
    EXPECT_EQ(copy.Count(), 3u); // only the document's shows follow the document

    copy.ReplacePage(s1, s0);
    EXPECT_EQ(copy.Count(), 3u);
    EXPECT_FALSE(copy.Contains(s1));
    copy.ReplacePage(s0, nullptr);
    EXPECT_EQ(copy.Count(), 0u);

    EXPECT_TRUE(list->Seek(1));
    EXPECT_EQ(list->GetCurObject(), second);
    EXPECT_FALSE(list->Seek(2));
    std::unique_ptr<QdCustomShow> removed(list->Remove(1));
    EXPECT_EQ(removed.get(), second);
    EXPECT_EQ(list->GetCurObject(), first);
}

TEST_F(DrawDocTest, FindsObjectsByNameAndEmbeddedObjectsByPersistName)
{
    auto doc = makeSlides(2);
    auto* named = new QdrRectObj(Rectangle(0, 0, 9, 9));
    named->SetName(rtl::OUString(u"box"));
    auto* group = new QdrObjGroup;
    auto* ole = new QdrOle2Obj(rtl::OUString(u"Object 1"), Rectangle(0, 0, 9, 9));
    group->GetSubList()->InsertObject(ole);
    doc->GetQdPage(1, PK_STANDARD)->InsertObject(group);
    doc->GetMasterQdPage(0, PK_STANDARD)->InsertObject(named);
    auto* first = new QdrRectObj(Rectangle(0, 0, 9, 9));
    first->SetName(rtl::OUString(u"box"));
    doc->GetQdPage(0, PK_NOTES)->InsertObject(first);

    EXPECT_EQ(doc->FindOleObjectByName(rtl::OUString(u"Object 1")), ole);
    EXPECT_EQ(doc->FindOleObjectByName(rtl::OUString(u"box")), first); // pages before masters
    EXPECT_EQ(doc->FindOleObjectByName(rtl::OUString(u"none")), nullptr);
}

TEST_F(DrawDocTest, CompletingANewDocument)
{
    QdDrawDocument doc(DOCUMENT_TYPE_IMPRESS);
    doc.CreateFirstPages();
    QfxStyleSheetBase& standard = doc.GetQdStyleSheetPool()->Make(
        QdResId(STR_STANDARD_STYLESHEET_NAME).toString(), QFX_STYLE_FAMILY_PARA);
    doc.EnableOnlineSpelling(true);
    doc.SetChanged(true);
    doc.CompleteNewOrLoad(NEW_DOC);
    EXPECT_TRUE(doc.IsNewOrLoadCompleted());
    EXPECT_NE(doc.GetQdStyleSheetPool()->Find(QdResId(20830).toString(), QFX_STYLE_FAMILY_PSEUDO),
              nullptr);
    EXPECT_EQ(doc.GetDefaultStyleSheet(), &standard);
    EXPECT_NE(doc.GetDrawOutliner().GetControlWord() & EE_CNTRL_ONLINESPELLING, 0u);
    EXPECT_FALSE(doc.IsChanged());
    // The start-up delay still runs for a new document.
    EXPECT_TRUE(doc.IsStartupDelayRunning());
}

TEST_F(DrawDocTest, CompletingALoadedDocument)
{
    QdDrawDocument doc(DOCUMENT_TYPE_IMPRESS);
    doc.CreateFirstPages();
    doc.StopWorkStartupDelay();
    QdPage* master = doc.GetMasterQdPage(0, PK_STANDARD);
    master->SetLayoutName(rtl::OUString(u"Blue~LT~Outline"));
    master->SetName(rtl::OUString(u"Other"));
    QdPage* slide = doc.GetQdPage(0, PK_STANDARD);
    slide->SetLayoutName(rtl::OUString(u"Old~LT~Outline"));
    doc.GetLayerAdmin().GetLayer(0)->SetName(rtl::OUString(u"LAYER_LAYOUT"));
    QfxStyleSheetBase& standard = doc.GetQdStyleSheetPool()->Make(
        QdResId(STR_STANDARD_STYLESHEET_NAME).toString(), QFX_STYLE_FAMILY_PARA);
    doc.SetChanged(true);

    EXPECT_FALSE(doc.IsNewOrLoadCompleted());
    doc.CompleteNewOrLoad(DOC_LOADED);
    EXPECT_TRUE(doc.IsNewOrLoadCompleted());
    EXPECT_EQ(slide->GetLayoutName(), rtl::OUString(u"Blue~LT~Outline"));
    EXPECT_EQ(master->GetRealName(), rtl::OUString(u"Blue"));
    EXPECT_EQ(doc.GetLayerAdmin().GetLayer(0)->GetName(), QdResId(STR_LAYER_LAYOUT).toString());
    EXPECT_EQ(doc.GetDefaultStyleSheet(), &standard);
    EXPECT_NE(doc.GetQdStyleSheetPool()->FindTitleSheet(rtl::OUString(u"Blue")), nullptr);
    EXPECT_EQ(doc.GetDrawOutliner().GetStyleSheetPool(), doc.GetQdStyleSheetPool());
    EXPECT_FALSE(doc.IsChanged());
}

TEST_F(DrawDocTest, BookmarkMastersByNameOrByCount)
{
    struct Collect : InsertBookmarkAsPage_PageFunctorBase
    {
        std::vector<QdPage*> masters;
        QdDrawDocument* doc = nullptr;
        void operator()(QdDrawDocument& d, QdPage& master) override
        {
            doc = &d;
            masters.push_back(&master);
        }
    };
    auto source = makeSlides(3);
    // the last slide shows a master of its own
    auto* blue = static_cast<QdPage*>(source->AllocPage(true));
    source->InsertMasterPage(blue);
    source->GetQdPage(2, PK_STANDARD)->TRG_SetMasterPage(*blue);
    QdPage* standard = source->GetMasterQdPage(0, PK_STANDARD);
    QdDrawDocument target(DOCUMENT_TYPE_IMPRESS);

    // Notes pages, masters and unknown names yield nothing.
    const std::vector<rtl::OUString> names = {
        source->GetQdPage(2, PK_STANDARD)->GetName(), rtl::OUString(u"nothing"),
        source->GetMasterQdPage(0, PK_HANDOUT)->GetName(),
        source->GetQdPage(1, PK_NOTES)->GetName(), source->GetQdPage(0, PK_STANDARD)->GetName()};
    Collect byName;
    target.ForEachBookmarkMaster(*source, &names, 0, byName);
    EXPECT_EQ(byName.masters, (std::vector<QdPage*>{blue, standard}));
    EXPECT_EQ(byName.doc, &target);

    Collect byCount;
    target.ForEachBookmarkMaster(*source, nullptr, 3, byCount);
    EXPECT_EQ(byCount.masters, (std::vector<QdPage*>{standard, standard, blue}));
}

struct DrawDocLinkTest : DrawDocTest
{
    void SetUp() override
    {
        DrawDocTest::SetUp();
        ModalScript::Reset();
    }
    void TearDown() override
    {
        ModalScript::Reset();
        DrawDocTest::TearDown();
    }

    // A presentation whose second slide links to a slide of another file.
    static std::unique_ptr<QdDrawDocument> linkedDocument()
    {
        auto doc = makeSlides(2);
        doc->CreateLinkManager();
        QdPage* slide = doc->GetQdPage(1, PK_STANDARD);
        slide->SetFileName(rtl::OUString(u"file:///nowhere/other.qdp"));
        slide->SetBookmarkName(rtl::OUString(u"Intro"));
        return doc;
    }
};

TEST_F(DrawDocLinkTest, LinksConnectOnlyForCompletedStandardPagesWithBothNames)
{
    auto doc = linkedDocument();
    QdPage* linked = doc->GetQdPage(1, PK_STANDARD);
    QdPage* notes = doc->GetQdPage(0, PK_NOTES);
    notes->SetFileName(rtl::OUString(u"file:///nowhere/other.qdp"));
    notes->SetBookmarkName(rtl::OUString(u"Intro"));
    QdPage* halfNamed = doc->GetQdPage(0, PK_STANDARD);
    halfNamed->SetFileName(rtl::OUString(u"file:///nowhere/other.qdp"));
    EXPECT_EQ(doc->GetLinkCount(), 0);

    doc->CompleteNewOrLoad(DOC_LOADED);
    ASSERT_EQ(doc->GetLinkCount(), 1);
    QdPageLink* link = doc->GetPageLink(*linked);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->IsConnected());
    rtl::OUString file, range, filter;
    ASSERT_TRUE(doc->GetLinkManager()->GetDisplayNames(link, nullptr, &file, &range, &filter));
    EXPECT_EQ(file, rtl::OUString(u"file:///nowhere/other.qdp"));
    EXPECT_EQ(range, rtl::OUString(u"Intro"));
    EXPECT_EQ(filter, QdResId(STR_IMPRESS_DOCUMENT).toString());
    EXPECT_EQ(link->GetObjType(), qfx2::OBJECT_CLIENT_FILE);
    EXPECT_EQ(link->GetUpdateMode(), qfx2::LINKUPDATE_ONCALL);

    // A duplicate of the linked slide links too; removing slides removes their links.
    doc->DuplicateSlide(1);
    EXPECT_EQ(doc->GetLinkCount(), 2);
    doc->RemoveSlide(2);
    doc->RemoveSlide(1);
    EXPECT_EQ(doc->GetLinkCount(), 0);
}

TEST_F(DrawDocLinkTest, LinksAreNotFollowedWithoutTheUsersConsent)
{
    // Every box would throw for want of a scripted answer: nothing may be opened.
    auto doc = linkedDocument();
    doc->CompleteNewOrLoad(DOC_LOADED);
    EXPECT_EQ(doc->GetLinkCount(), 1);
    EXPECT_TRUE(ModalScript::GetShown().empty());

    int asked = 0;
    doc->GetLinkManager()->SetUpdateConsentHdl([&](const qfx2::LinkManager&)
                                               { return ++asked, false; });
    doc->UpdateAllLinks();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

TEST_F(DrawDocLinkTest, ConsentedUpdateOpensTheLinkedFile)
{
    auto doc = linkedDocument();
    doc->CompleteNewOrLoad(DOC_LOADED);
    QdDrawDocument* during = nullptr;
    doc->GetLinkManager()->SetUpdateConsentHdl(
        [&](const qfx2::LinkManager&)
        {
            during = QdDrawDocument::GetDocumentInsertingLinks();
            return true;
        });
    // The file cannot be loaded here: the read error tells that it was tried.
    ModalScript::PushAnswer(RET_OK);
    doc->UpdateAllLinks();
    EXPECT_EQ(during, doc.get());
    EXPECT_EQ(QdDrawDocument::GetDocumentInsertingLinks(), nullptr);
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(ModalScript::GetShown()[0].aKind, rtl::OUString(u"ErrorBox"));
    EXPECT_EQ(ModalScript::GetShown()[0].aMessage, QdResId(STR_READ_DATA_ERROR).toString());
    QdPage* linked = doc->GetQdPage(1, PK_STANDARD);
    EXPECT_EQ(linked->GetBookmarkName(), rtl::OUString(u"Intro"));
    EXPECT_TRUE(doc->GetBookmarkFileName().isEmpty());

    // Closing the link forgets both names of the page.
    doc->GetPageLink(*linked)->Closed();
    EXPECT_TRUE(linked->GetFileName().isEmpty());
    EXPECT_TRUE(linked->GetBookmarkName().isEmpty());
}

TEST_F(DrawDocLinkTest, NestedLinkUpdatesDoNothing)
{
    auto outer = linkedDocument();
    auto inner = linkedDocument();
    outer->CompleteNewOrLoad(DOC_LOADED);
    inner->CompleteNewOrLoad(DOC_LOADED);
    int innerAsked = 0;
    inner->GetLinkManager()->SetUpdateConsentHdl([&](const qfx2::LinkManager&)
                                                 { return ++innerAsked, false; });
    outer->GetLinkManager()->SetUpdateConsentHdl(
        [&](const qfx2::LinkManager&)
        {
            inner->UpdateAllLinks();
            return false;
        });
    outer->UpdateAllLinks();
    EXPECT_EQ(innerAsked, 0);
    inner->UpdateAllLinks();
    EXPECT_EQ(innerAsked, 1);
}

} // namespace

// The layout a pseudo style sheet resolves to is that of the page the current draw view shows
// when that view shows this document, else that of the first slide.
TEST_F(DrawDocTest, CurrentLayoutFollowsTheCurrentDrawView)
{
    QdDrawDocument doc(DOCUMENT_TYPE_IMPRESS);
    doc.CreateFirstPages();
    ASSERT_EQ(doc.InsertNewSlide(0), 1);
    const rtl::OUString firstLayout = doc.GetQdPage(0, PK_STANDARD)->GetLayoutName();
    doc.GetQdPage(1, PK_STANDARD)->SetLayoutName(rtl::OUString(u"Other~LT~Outline"));
    EXPECT_EQ(doc.GetCurrentLayoutName(), firstLayout);

    QdDrawDocument otherDoc(DOCUMENT_TYPE_IMPRESS);
    struct Case
    {
        QdDrawDocument* shown;
        bool center; // false: only in the full screen pane
        sal_uInt16 tab;
        qd::EditMode mode;
        bool expectSecond;
    } const cases[] = {
        {&doc, true, 2, qd::EM_PAGE, true},
        {&doc, false, 2, qd::EM_PAGE, true},
        {&doc, true, 1, qd::EM_PAGE, false},
        {&doc, true, 7, qd::EM_PAGE, false}, // beyond the pages: the first
        {&otherDoc, true, 2, qd::EM_PAGE, false},
    };
    for (const Case& c : cases)
    {
        qd::ViewShellBase base(c.shown);
        auto shell = std::make_shared<qd::DrawViewShell>(base, PK_STANDARD);
        shell->SetCurrentPageTabId(c.tab);
        shell->ChangeEditMode(c.mode);
        if (c.center)
            base.SetCenterViewShell(shell);
        else
            base.SetFullScreenViewShell(shell);
        QfxViewShell::SetCurrent(&base);
        EXPECT_EQ(doc.GetCurrentLayoutName(),
                  c.expectSecond ? rtl::OUString(u"Other~LT~Outline") : firstLayout)
            << c.tab;
        QfxViewShell::SetCurrent(nullptr);
    }

    // A master view shows the master page's layout; a handout view always edits masters.
    qd::ViewShellBase base(&doc);
    auto handout = std::make_shared<qd::DrawViewShell>(base, PK_HANDOUT);
    EXPECT_EQ(handout->GetEditMode(), qd::EM_MASTERPAGE);
    EXPECT_EQ(handout->GetCurrentPage(), doc.GetMasterQdPage(0, PK_HANDOUT));
    auto masters = std::make_shared<qd::DrawViewShell>(base, PK_STANDARD);
    masters->ChangeEditMode(qd::EM_MASTERPAGE);
    EXPECT_EQ(masters->GetCurrentPage(), doc.GetMasterQdPage(0, PK_STANDARD));
    QdDrawDocument empty(DOCUMENT_TYPE_IMPRESS);
    qd::ViewShellBase emptyBase(&empty);
    EXPECT_EQ(qd::DrawViewShell(emptyBase, PK_STANDARD).GetCurrentPage(), nullptr);
}
