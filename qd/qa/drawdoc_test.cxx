// The presentation document: first pages, pages by kind, the start-up delay, page set operations
// keeping each slide next to its notes page, layers, languages, outliners, custom shows,
// completion of a loaded document and its page links.
#include <view/outliner.hxx>
#include <docmodel/cusshow.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <viewshell/window.hxx>
#include <docmodel/docstream.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/pglink.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>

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

#include <i18npool/mslangid.hxx>

#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/implbase.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

// Points the resource lookup at the program's directory once for the suite and resets the
// application around each test, so that timers and virtual time left by one test do not reach the
// next.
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
    static std::string kinds(const QdDrawDocument& rDoc, bool bMasters = false)
    {
        std::string sOut;
        const sal_uInt16 n = bMasters ? rDoc.GetMasterPageCount() : rDoc.GetPageCount();
        for (sal_uInt16 i = 0; i < n; ++i)
        {
            // A page that is not a QdPage shows as '?', and whatever is neither standard nor notes
            // shows as 'H'. The letters are joined without spaces, so a new presentation reads
            // "HSN".
            auto* pPage = dynamic_cast<QdPage*>(bMasters ? rDoc.GetMasterPage(i) : rDoc.GetPage(i));
            sOut += !pPage                                ? '?'
                    : pPage->GetPageKind() == PK_STANDARD ? 'S'
                    : pPage->GetPageKind() == PK_NOTES    ? 'N'
                                                          : 'H';
        }
        return sOut;
    }
};

TEST_F(DrawDocTest, FirstPagesTakeTheirPaperFromTheTable)
{
    // slides are 4:3 screens everywhere; notes, handouts and drawings take the language's paper
    const struct
    {
        sal_uInt16 nLanguage;
        // Sizes are in hundredths of a millimetre: 21590 by 27940 is Letter paper for US English,
        // 21000 by 29700 is A4 for German.
        Size aPaper;
    } aCases[] = {{0x0409, Size(21590, 27940)}, {0x0407, Size(21000, 29700)}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nLanguage);
        // Set before the documents are constructed, since the paper is chosen from the language
        // while the first pages are made.
        MsLangId::setConfiguredSystemUILanguage(c.nLanguage);
        QdDrawDocument aPresentation(DOCUMENT_TYPE_IMPRESS);
        aPresentation.CreateFirstPages();
        EXPECT_EQ(aPresentation.GetQdPage(0, PK_STANDARD)->GetSize(), Size(28000, 21000));
        EXPECT_EQ(aPresentation.GetQdPage(0, PK_NOTES)->GetSize(), c.aPaper);
        EXPECT_EQ(aPresentation.GetQdPage(0, PK_HANDOUT)->GetSize(), c.aPaper);
        QdDrawDocument aDrawing(DOCUMENT_TYPE_DRAW);
        aDrawing.CreateFirstPages();
        // A drawing's standard page takes the language's paper, where a presentation's slide of
        // the same page kind stays at 28000 by 21000.
        EXPECT_EQ(aDrawing.GetQdPage(0, PK_STANDARD)->GetSize(), c.aPaper);
    }
    // The language is a process-wide setting, so it is put back for the tests that run afterwards.
    MsLangId::setConfiguredSystemUILanguage(MsLangId::LANGUAGE_SYSTEM);
}

TEST_F(DrawDocTest, FirstPagesOfANewPresentation)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.CreateFirstPages();
    // The handout page stands first, then each slide directly followed by its notes page. The
    // masters keep the same order, and the position arithmetic in the other tests rests on it.
    EXPECT_EQ(kinds(aDoc), "HSN");
    EXPECT_EQ(kinds(aDoc, true), "HSN");
    EXPECT_EQ(aDoc.GetQdPageCount(PK_HANDOUT), 1);
    EXPECT_EQ(aDoc.GetQdPage(1, PK_HANDOUT), nullptr);
    // A value outside the three page kinds counts no pages and finds none, instead of falling
    // through to one of the lists.
    EXPECT_EQ(aDoc.GetQdPageCount(PageKind(7)), 0);
    EXPECT_EQ(aDoc.GetQdPage(0, PageKind(7)), nullptr);
    EXPECT_EQ(aDoc.GetMasterQdPageCount(PK_NOTES), 1);

    QdPage* pSlide = aDoc.GetQdPage(0, PK_STANDARD);
    QdPage* pNotes = aDoc.GetQdPage(0, PK_NOTES);
    QdPage* pHandout = aDoc.GetQdPage(0, PK_HANDOUT);
    ASSERT_TRUE(pSlide && pNotes && pHandout);
    EXPECT_EQ(pSlide->GetOrientation(), 1);
    EXPECT_GT(pNotes->GetSize().Height(), pNotes->GetSize().Width());
    EXPECT_EQ(&pSlide->TRG_GetMasterPage(), aDoc.GetMasterQdPage(0, PK_STANDARD));
    EXPECT_EQ(&pNotes->TRG_GetMasterPage(), aDoc.GetMasterQdPage(0, PK_NOTES));
    EXPECT_EQ(&pHandout->TRG_GetMasterPage(), aDoc.GetMasterQdPage(0, PK_HANDOUT));
    EXPECT_EQ(pHandout->GetRealName(), QdResId(STR_HANDOUT).toString());
    // The page number counts in the list of all pages: handout 0, slide 1, notes 2. It is not the
    // index within the page kind that GetQdPage() takes.
    EXPECT_EQ(aDoc.GetPageNumber(*pNotes), 2);
    EXPECT_EQ(aDoc.GetCurrentLayoutName(), pSlide->GetLayoutName());
    // Making the first pages does not count as a change, so a new document that nobody touched is
    // not reported as modified.
    EXPECT_FALSE(aDoc.IsChanged());
    // Only the standard master has a layout family beside the three fixed families.
    EXPECT_EQ(aDoc.GetQdStyleSheetPool()->getCount(), 4);
    QdPage* pStandardMaster = aDoc.GetMasterQdPage(0, PK_STANDARD);
    // Master 1 is the standard master, behind the handout master at 0. Removal hands the page to
    // the caller, hence the unique_ptr.
    std::unique_ptr<QdrPage> pMaster(aDoc.RemoveMasterPage(1));
    EXPECT_EQ(pMaster.get(), pStandardMaster);
    // The slide that used the master is detached at once, so it is not left pointing at a page
    // that the document no longer holds.
    EXPECT_FALSE(pSlide->TRG_HasMasterPage());
    EXPECT_EQ(aDoc.GetQdStyleSheetPool()->getCount(), 3);
    // An index past the masters gives a null pointer and removes nothing.
    EXPECT_EQ(aDoc.RemoveMasterPage(7), nullptr);
    // Ownership goes back to the document with release(). The slide is not reconnected by the
    // insertion, so the test sets its master again on the next line.
    aDoc.InsertMasterPage(pMaster.release(), 1);
    pSlide->TRG_SetMasterPage(*aDoc.GetMasterPage(1));
    // The family of the layout disappeared with its master, 4 down to 3, and is back now that the
    // master is in the document again.
    EXPECT_EQ(aDoc.GetQdStyleSheetPool()->getCount(), 4);

    // A second call finds the pages there and does nothing.
    aDoc.CreateFirstPages();
    EXPECT_EQ(kinds(aDoc), "HSN");
    EXPECT_EQ(kinds(aDoc, true), "HSN");
}

TEST_F(DrawDocTest, FirstPagesKeepAnExistingPageAsTheSlide)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_DRAW);
    auto* pPage = static_cast<QdPage*>(aDoc.AllocPage(false));
    // The part before "~LT~" is the name of the layout itself, here "Blue"; the master made for it
    // is expected to bear that name.
    const rtl::OUString aLayout(u"Blue~LT~Outline");
    pPage->SetLayoutName(aLayout);
    aDoc.InsertPage(pPage);
    aDoc.CreateFirstPages();
    EXPECT_EQ(kinds(aDoc), "HSN");
    // The existing page is taken over as the slide, the same object and not a copy. Only the
    // handout, the notes page and the masters are added around it.
    EXPECT_EQ(aDoc.GetQdPage(0, PK_STANDARD), pPage);
    // The pages made to go with it take over the layout of the existing page, so that slide, notes
    // and their masters belong to the same design.
    EXPECT_EQ(aDoc.GetQdPage(0, PK_NOTES)->GetLayoutName(), aLayout);
    EXPECT_EQ(aDoc.GetMasterQdPage(0, PK_STANDARD)->GetRealName(), rtl::OUString(u"Blue"));
    EXPECT_EQ(aDoc.GetMasterQdPage(0, PK_NOTES)->GetLayoutName(), aLayout);
}

TEST_F(DrawDocTest, StartupLayoutsAfterTwoSecondsOfVirtualTime)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.CreateFirstPages();
    QdPage* pHandoutMaster = aDoc.GetMasterQdPage(0, PK_HANDOUT);
    QdPage* pNotes = aDoc.GetQdPage(0, PK_NOTES);
    EXPECT_TRUE(aDoc.IsStartupDelayRunning());
    // The delay is 2000 ms: at 1999 nothing has happened yet, and the single millisecond that
    // follows fires it.
    Application::AdvanceTime(1999);
    EXPECT_EQ(pHandoutMaster->GetAutoLayout(), AUTOLAYOUT_NONE);
    Application::AdvanceTime(1);
    EXPECT_EQ(pHandoutMaster->GetAutoLayout(), AUTOLAYOUT_HANDOUT6);
    EXPECT_EQ(pNotes->GetAutoLayout(), AUTOLAYOUT_NOTES);
    // The layouts that the timer applies are part of setting up the document and leave it
    // unmodified.
    EXPECT_FALSE(aDoc.IsChanged());
    aDoc.StopWorkStartupDelay(); // fired already: nothing more to run
    EXPECT_FALSE(aDoc.IsStartupDelayRunning());
}

TEST_F(DrawDocTest, StoppingTheDelayAppliesTheLayoutsAtOnce)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.CreateFirstPages();
    // Stopping does not cancel the pending work but does it immediately, so a caller finds the
    // layouts in place without waiting.
    aDoc.StopWorkStartupDelay();
    EXPECT_FALSE(aDoc.IsStartupDelayRunning());
    EXPECT_EQ(aDoc.GetMasterQdPage(0, PK_HANDOUT)->GetAutoLayout(), AUTOLAYOUT_HANDOUT6);
    // The timer is gone: time passing fires nothing.
    aDoc.GetMasterQdPage(0, PK_HANDOUT)->SetAutoLayout(AUTOLAYOUT_NONE);
    // The layout was set back to AUTOLAYOUT_NONE as a marker. A timer that was still alive would
    // fire within these 5000 ms and turn it into AUTOLAYOUT_HANDOUT6 again.
    Application::AdvanceTime(5000);
    EXPECT_EQ(aDoc.GetMasterQdPage(0, PK_HANDOUT)->GetAutoLayout(), AUTOLAYOUT_NONE);
}

TEST_F(DrawDocTest, NewAndDuplicatedSlidesComeWithTheirNotes)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.CreateFirstPages();
    QdPage* pFirst = aDoc.GetQdPage(0, PK_STANDARD);
    // Distinctive values for time and transition, to see that the new slide inherits them from the
    // slide it is inserted behind.
    pFirst->SetTime(9);
    pFirst->setTransitionType(4);
    // The argument is the slide to insert behind, and the result is the index of the new slide
    // among the slides, not its position in the page list, which would be 3.
    EXPECT_EQ(aDoc.InsertNewSlide(0), 1);
    EXPECT_EQ(kinds(aDoc), "HSNSN");
    EXPECT_EQ(aDoc.GetQdPageCount(PK_STANDARD), 2);
    EXPECT_EQ(aDoc.GetQdPageCount(PK_NOTES), 2);
    QdPage* pSecond = aDoc.GetQdPage(1, PK_STANDARD);
    EXPECT_EQ(pSecond->GetTime(), 9u);
    EXPECT_EQ(pSecond->getTransitionType(), 4);
    EXPECT_EQ(&pSecond->TRG_GetMasterPage(), &pFirst->TRG_GetMasterPage());
    // The new notes page is joined to the notes master, just as the new slide shares the master of
    // the slide before it.
    EXPECT_EQ(&aDoc.GetQdPage(1, PK_NOTES)->TRG_GetMasterPage(), aDoc.GetMasterQdPage(0, PK_NOTES));

    // A duplicate is a copy of the slide with its own default name.
    pSecond->SetName(rtl::OUString(u"second"));
    // Different from the 4 of the first slide, so that the 7 found in the copy can only stem from
    // the slide that was duplicated.
    pSecond->setTransitionType(7);
    EXPECT_EQ(aDoc.DuplicateSlide(1), 2);
    EXPECT_EQ(kinds(aDoc), "HSNSNSN");
    QdPage* pCopy = aDoc.GetQdPage(2, PK_STANDARD);
    EXPECT_NE(pCopy, pSecond);
    // The name is not copied, as otherwise two slides would both be called "second". An empty real
    // name leaves the copy with its default name.
    EXPECT_TRUE(pCopy->GetRealName().isEmpty());
    EXPECT_EQ(pCopy->getTransitionType(), 7);

    // Neither a handout nor a master page nor a missing slide has a slide to follow.
    EXPECT_EQ(aDoc.InsertNewSlide(*aDoc.GetQdPage(0, PK_HANDOUT), PK_STANDARD, rtl::OUString(),
                                  rtl::OUString(), AUTOLAYOUT_NONE, AUTOLAYOUT_NONE, true, true),
              0xFFFF);
    EXPECT_EQ(aDoc.DuplicateSlide(*aDoc.GetMasterQdPage(0, PK_STANDARD), PK_STANDARD,
                                  rtl::OUString(), rtl::OUString(), AUTOLAYOUT_NONE,
                                  AUTOLAYOUT_NONE, true, true),
              0xFFFF);
    // There are three slides, 0 to 2, so index 3 is the first one missing. The value 0xFFFF
    // reports that nothing was inserted, and it is refused as an input as well.
    EXPECT_EQ(aDoc.InsertNewSlide(3), 0xFFFF);
    EXPECT_EQ(aDoc.DuplicateSlide(0xFFFF), 0xFFFF);
    // One handout page and three pairs of slide and notes make 7: none of the refused calls left a
    // page behind.
    EXPECT_EQ(aDoc.GetPageCount(), 7);
}

TEST_F(DrawDocTest, NewSlideNamesLayoutsAndBackgroundLayers)
{
    struct Case
    {
        // Decides which names and layouts apply. Starting from the slide, the slide's name goes to
        // both pages and its layout stays as passed. Starting from the notes page, the notes keep
        // the name passed for them, and the slide gets AUTOLAYOUT_TITLE_CONTENT although
        // AUTOLAYOUT_NONE was passed.
        bool mbFromNotes;
        bool mbBackground, mbObjects;
        const char16_t* mpNotesName; // expected
        AutoLayout mnSlideLayout;    // expected
    };
    const Case aCases[] = {
        {false, true, false, u"intro", AUTOLAYOUT_NONE},
        {false, false, true, u"intro", AUTOLAYOUT_NONE},
        {true, true, true, u"notes", AUTOLAYOUT_TITLE_CONTENT},
        {true, false, false, u"notes", AUTOLAYOUT_TITLE_CONTENT},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.mbFromNotes << c.mbBackground << c.mbObjects);
        QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
        aDoc.CreateFirstPages();
        QdPage* pActual = aDoc.GetQdPage(0, c.mbFromNotes ? PK_NOTES : PK_STANDARD);
        const sal_uInt16 nIndex = aDoc.InsertNewSlide(
            *pActual, PK_STANDARD, rtl::OUString(u"intro"), rtl::OUString(u"notes"),
            AUTOLAYOUT_NONE, AUTOLAYOUT_NOTES, c.mbBackground, c.mbObjects);
        // An assertion, because the lines below dereference the second slide and its notes page.
        ASSERT_EQ(nIndex, 1);
        EXPECT_EQ(kinds(aDoc), "HSNSN");
        QdPage* pSlide = aDoc.GetQdPage(1, PK_STANDARD);
        QdPage* pNotes = aDoc.GetQdPage(1, PK_NOTES);
        EXPECT_EQ(pSlide->GetRealName(), rtl::OUString(u"intro"));
        EXPECT_EQ(pNotes->GetRealName(), rtl::OUString(c.mpNotesName));
        EXPECT_EQ(pSlide->GetAutoLayout(), c.mnSlideLayout);
        // The size always comes from the slide, also when the call started from the notes page,
        // whose paper is upright.
        EXPECT_EQ(pSlide->GetSize(), aDoc.GetQdPage(0, PK_STANDARD)->GetSize());
        const QdrLayerAdmin& rAdmin = aDoc.GetLayerAdmin();
        // The layers are looked up by their localized names, which is what a document carries
        // while it is being edited.
        const QdrLayerID nBg = rAdmin.GetLayerID(QdResId(STR_LAYER_BCKGRND).toString());
        const QdrLayerID nBgObj = rAdmin.GetLayerID(QdResId(STR_LAYER_BCKGRNDOBJ).toString());
        // The two flags apply to the slide and to its notes page alike.
        for (QdPage* pPage : {pSlide, pNotes})
        {
            EXPECT_EQ(pPage->TRG_GetMasterPageVisibleLayers().IsSet(nBg), c.mbBackground);
            EXPECT_EQ(pPage->TRG_GetMasterPageVisibleLayers().IsSet(nBgObj), c.mbObjects);
        }
        // The index form reads the flags back from the slide's master layers.
        ASSERT_EQ(aDoc.InsertNewSlide(1), 2);
        // This form takes no flags. The third slide must therefore show the same master layers as
        // the second, which it was inserted behind.
        EXPECT_EQ(aDoc.GetQdPage(2, PK_STANDARD)->TRG_GetMasterPageVisibleLayers().IsSet(nBg),
                  c.mbBackground);
        EXPECT_EQ(aDoc.GetQdPage(2, PK_STANDARD)->TRG_GetMasterPageVisibleLayers().IsSet(nBgObj),
                  c.mbObjects);
    }
}

TEST_F(DrawDocTest, MovingSlidesKeepsThePairs)
{
    struct Case
    {
        // Both are slide indices, and the second is where the slide ends up: moving 0 to 2 turns
        // ABC into BCA. A move to its own place, 1 to 1, counts as success, while 0 to 3 is
        // refused because the last index is 2.
        sal_uInt16 mnFrom, mnTo;
        const char* mpOrder;
        bool mbOk;
    };
    const Case aCases[] = {
        {0, 2, "BCA", true}, {2, 0, "CAB", true},  {1, 1, "ABC", true},  {0, 1, "BAC", true},
        {1, 0, "BAC", true}, {0, 3, "ABC", false}, {5, 0, "ABC", false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.mnFrom << "->" << c.mnTo);
        QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
        aDoc.CreateFirstPages();
        aDoc.InsertNewSlide(0);
        aDoc.InsertNewSlide(1);
        for (sal_uInt16 i = 0; i < 3; ++i)
        {
            // Slide and notes page get the same number as name, so that a pair that was torn apart
            // would show up as two different names.
            const rtl::OUString aName = rtl::OUString::number(i);
            aDoc.GetQdPage(i, PK_STANDARD)->SetName(aName);
            aDoc.GetQdPage(i, PK_NOTES)->SetName(aName);
        }
        EXPECT_EQ(aDoc.MoveSlide(c.mnFrom, c.mnTo), c.mbOk);
        EXPECT_EQ(kinds(aDoc), "HSNSNSN");
        for (sal_uInt16 i = 0; i < 3; ++i)
        {
            // The letters stand for the original indices: 'C' - 'A' is 2, so a C at position i
            // expects the pair that was named "2".
            const rtl::OUString aExpected = rtl::OUString::number(c.mpOrder[i] - 'A');
            EXPECT_EQ(aDoc.GetQdPage(i, PK_STANDARD)->GetRealName(), aExpected);
            // the notes page right after each slide is still its own
            EXPECT_EQ(static_cast<QdPage*>(aDoc.GetPage(2 * i + 2))->GetRealName(), aExpected);
        }
    }
}

TEST_F(DrawDocTest, RemovingASlideTakesItsNotesAndKeepsTheLast)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.CreateFirstPages();
    aDoc.InsertNewSlide(0);
    aDoc.GetQdPage(1, PK_STANDARD)->SetName(rtl::OUString(u"keep"));
    // With two slides the valid indices are 0 and 1; index 2 is refused and nothing is removed.
    EXPECT_FALSE(aDoc.RemoveSlide(2));
    EXPECT_TRUE(aDoc.RemoveSlide(0));
    EXPECT_EQ(kinds(aDoc), "HSN");
    EXPECT_EQ(aDoc.GetQdPage(0, PK_STANDARD)->GetRealName(), rtl::OUString(u"keep"));
    EXPECT_EQ(aDoc.GetQdPageCount(PK_NOTES), 1);
    // The last slide cannot be removed, so a document keeps at least one slide with its notes
    // page.
    EXPECT_FALSE(aDoc.RemoveSlide(0));
    EXPECT_EQ(kinds(aDoc), "HSN");
}

// A failed load clears the model to read again: the lists of slides and masters forget the
// pages that went with it, and new first pages are found.
TEST_F(DrawDocTest, AClearedModelListsNoPagesAndTakesNewFirstPages)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.CreateFirstPages();
    ASSERT_EQ(aDoc.GetQdPageCount(PK_STANDARD), 1);
    ASSERT_EQ(aDoc.GetMasterQdPageCount(PK_STANDARD), 1);
    // The lists by kind hold pointers to pages that are deleted here. They must be emptied
    // together with the model, or the calls below would return dangling pointers instead of null.
    aDoc.ClearModel(true);
    EXPECT_EQ(aDoc.GetQdPageCount(PK_STANDARD), 0);
    EXPECT_EQ(aDoc.GetQdPage(0, PK_STANDARD), nullptr);
    EXPECT_EQ(aDoc.GetQdPageCount(PK_HANDOUT), 0);
    EXPECT_EQ(aDoc.GetMasterQdPageCount(PK_STANDARD), 0);
    EXPECT_EQ(aDoc.GetMasterQdPage(0, PK_NOTES), nullptr);
    // Creating first pages does nothing while there are some, so this succeeds only if the
    // document really regards itself as empty again.
    aDoc.CreateFirstPages();
    EXPECT_EQ(kinds(aDoc), "HSN");
    EXPECT_EQ(kinds(aDoc, true), "HSN");
}

TEST_F(DrawDocTest, FindByNameSkipsHandoutPagesButNotHandoutMasters)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.CreateFirstPages();
    // Set to the opposite of the expected result, here and before the later searches, to show that
    // the function writes the flag itself.
    bool bMaster = true;
    const rtl::OUString aSlideName = aDoc.GetQdPage(0, PK_STANDARD)->GetName();
    EXPECT_EQ(aDoc.FindPageNumberByName(aSlideName, bMaster), 1);
    EXPECT_FALSE(bMaster);
    const rtl::OUString aHandoutMasterName = aDoc.GetMasterQdPage(0, PK_HANDOUT)->GetName();
    // When the flag comes back true, the number is an index into the masters, not into the pages:
    // 0 is the handout master.
    EXPECT_EQ(aDoc.FindPageNumberByName(aHandoutMasterName, bMaster), 0);
    EXPECT_TRUE(bMaster);
    // The handout page shares its name with the standard master: the page list's hit at 0
    // is skipped and the master answers.
    const rtl::OUString aHandoutName = aDoc.GetQdPage(0, PK_HANDOUT)->GetName();
    EXPECT_EQ(aHandoutName, aDoc.GetMasterQdPage(0, PK_STANDARD)->GetName());
    bMaster = false;
    // The 1 is the standard master's index among the masters. The flag tells it apart from the 1
    // found above, which was the slide's position among the pages.
    EXPECT_EQ(aDoc.FindPageNumberByName(aHandoutName, bMaster), 1);
    EXPECT_TRUE(bMaster);
    EXPECT_EQ(aDoc.FindPageNumberByName(rtl::OUString(u"nothing"), bMaster), 0xFFFF);
    EXPECT_FALSE(bMaster);
}

TEST_F(DrawDocTest, AllocatesPagesAndModelsOfItsOwnKind)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_DRAW);
    // The allocated model is a new document of the same type and belongs to the caller.
    std::unique_ptr<QdrModel> pOther(aDoc.AllocModel());
    auto* pCopy = dynamic_cast<QdDrawDocument*>(pOther.get());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetDocumentType(), DOCUMENT_TYPE_DRAW);
    // Allocating a page does not insert it, so it has to be freed here.
    std::unique_ptr<QdrPage> pMaster(aDoc.AllocPage(true));
    ASSERT_NE(dynamic_cast<QdPage*>(pMaster.get()), nullptr);
    EXPECT_TRUE(pMaster->IsMasterPage());
    EXPECT_EQ(aDoc.GetStyleSheetPool(), aDoc.GetQdStyleSheetPool());
    EXPECT_TRUE(aDoc.IsA(FmFormModel::StaticType()));
}

// A presentation of n slides named "0" .. "n-1", each notes page named as its slide.
std::unique_ptr<QdDrawDocument> makeSlides(sal_uInt16 n)
{
    // Slides are added behind the last one, then slides and notes are named by index. The names
    // are what lets the tests follow a pair through moves, because the indices change.
    auto pDoc = std::make_unique<QdDrawDocument>(DOCUMENT_TYPE_IMPRESS);
    pDoc->CreateFirstPages();
    for (sal_uInt16 i = 1; i < n; ++i)
        pDoc->InsertNewSlide(sal_uInt16(i - 1));
    for (sal_uInt16 i = 0; i < n; ++i)
    {
        pDoc->GetQdPage(i, PK_STANDARD)->SetName(rtl::OUString::number(i));
        pDoc->GetQdPage(i, PK_NOTES)->SetName(rtl::OUString::number(i));
    }
    return pDoc;
}

// "0 3 5 1": the slide names in slide order; "!" marks a notes page that is not its slide's.
std::string slideOrder(const QdDrawDocument& rDoc)
{
    std::string sOut;
    for (sal_uInt16 i = 0; i < rDoc.GetQdPageCount(PK_STANDARD); ++i)
    {
        const rtl::OUString aName = rDoc.GetQdPage(i, PK_STANDARD)->GetRealName();
        // The handout page is at 0, so slide i is at 2i + 1 and its notes page at 2i + 2. Reading
        // by position instead of by kind is what detects a notes page in the wrong place.
        auto* pNotes = static_cast<QdPage*>(rDoc.GetPage(sal_uInt16(2 * i + 2)));
        sOut += (sOut.empty() ? "" : " ") + aName.toUtf8();
        if (!pNotes || pNotes->GetPageKind() != PK_NOTES || pNotes->GetRealName() != aName)
            sOut += "!";
    }
    return sOut;
}

TEST_F(DrawDocTest, MovingSelectedSlidesBehindATarget)
{
    struct Case
    {
        std::vector<sal_uInt16> maSelected;
        // The slide behind which the selected ones are gathered, in their existing order; 0xFFFF
        // means the very front. A target that is itself selected gives way to the nearest
        // unselected slide before it, or to the front if there is none.
        sal_uInt16 mnTarget;
        const char* mpOrder;
        // Tells whether the order changed, not whether the arguments were valid: for {2} behind 1
        // the slide already stands there, and the result is false.
        bool mbMoved;
    };
    const Case aCases[] = {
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
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.mpOrder);
        auto pDoc = makeSlides(7);
        for (sal_uInt16 i : c.maSelected)
            pDoc->SetPageSelection(*pDoc->GetQdPage(i, PK_STANDARD), true);
        EXPECT_EQ(pDoc->MoveSelectedPages(c.mnTarget), c.mbMoved);
        EXPECT_EQ(slideOrder(*pDoc), c.mpOrder);
        EXPECT_EQ(kinds(*pDoc), "HSNSNSNSNSNSNSN");
        // One undo action restores the order.
        if (c.mbMoved)
        {
            // Several slides move with their notes pages, yet a single Undo() must bring all of
            // them back.
            EXPECT_TRUE(pDoc->Undo());
            EXPECT_EQ(slideOrder(*pDoc), "0 1 2 3 4 5 6");
        }
    }
}

TEST_F(DrawDocTest, SelectionKeepsSlideAndNotesInStep)
{
    struct Case
    {
        // The kind of the page on which the selection is set. Choosing either half of a pair
        // selects both; the handout page refuses to be selected.
        PageKind meKind;
        bool mbMaster;
        bool mbSlideSelected, mbNotesSelected;
    };
    const Case aCases[] = {
        {PK_STANDARD, false, true, true},
        {PK_NOTES, false, true, true},
        {PK_HANDOUT, false, false, false},
        {PK_STANDARD, true, false, false}, // a master's selection is its own
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.meKind << c.mbMaster);
        auto pDoc = makeSlides(2);
        // There is only one handout page, so it is taken at index 0. Slides and notes are taken at
        // index 1, which leaves the first pair to show that other slides are not touched.
        QdPage* pPage = c.mbMaster ? pDoc->GetMasterQdPage(0, c.meKind)
                                   : pDoc->GetQdPage(c.meKind == PK_HANDOUT ? 0 : 1, c.meKind);
        pDoc->SetPageSelection(*pPage, true);
        EXPECT_EQ(pDoc->GetQdPage(1, PK_STANDARD)->IsSelected(), c.mbSlideSelected);
        EXPECT_EQ(pDoc->GetQdPage(1, PK_NOTES)->IsSelected(), c.mbNotesSelected);
        EXPECT_FALSE(pDoc->GetQdPage(0, PK_STANDARD)->IsSelected());
        EXPECT_FALSE(pDoc->GetQdPage(0, PK_HANDOUT)->IsSelected());
        // Clearing goes through the same page as setting and must clear both halves of the pair.
        pDoc->SetPageSelection(*pPage, false);
        EXPECT_FALSE(pDoc->GetQdPage(1, PK_STANDARD)->IsSelected());
        EXPECT_FALSE(pDoc->GetQdPage(1, PK_NOTES)->IsSelected());
    }
}

TEST_F(DrawDocTest, RepairsTheMasterPageOrderOfALoadedDocument)
{
    // "H", "S:A" (standard master of layout A), "N:B" (notes master of layout B) ...
    struct Case
    {
        // The expected order is the handout master, then each standard master directly followed by
        // the notes master of its layout. "S:A" without an "N:A" gets one made, and "N:B" without
        // an "S:B" is dropped.
        std::vector<const char*> maIn;
        const char* mpOut;
    };
    const Case aCases[] = {
        {{"H", "S:A", "S:B", "N:B"}, "H S:A N:A S:B N:B"},
        {{"H", "N:A", "S:A"}, "H S:A N:A"},
        {{"H", "S:A", "N:A", "N:B"}, "H S:A N:A"},
        {{"H", "S:A", "S:B", "N:A", "N:B"}, "H S:A N:A S:B N:B"},
        {{"H", "S:A", "N:A"}, "H S:A N:A"},
        {{"H"}, "H"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.mpOut);
        QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
        for (const char* pSpec : c.maIn)
        {
            auto* pMaster = static_cast<QdPage*>(aDoc.AllocPage(true));
            // The first letter gives the kind; the text after the colon, where there is one,
            // becomes the layout name in its full form with "~LT~Outline".
            pMaster->SetPageKind(pSpec[0] == 'H'   ? PK_HANDOUT
                                 : pSpec[0] == 'S' ? PK_STANDARD
                                                   : PK_NOTES);
            if (pSpec[0] == 'N')
                pMaster->SetSize(Size(21000, 29700));
            if (pSpec[1] == ':')
                pMaster->SetLayoutName(
                    rtl::OUString::fromUtf8(std::string(pSpec + 2) + "~LT~Outline"));
            aDoc.InsertMasterPage(pMaster);
        }
        aDoc.RepairMasterPageOrder();
        std::string sOut;
        for (sal_uInt16 i = 0; i < aDoc.GetMasterPageCount(); ++i)
        {
            auto* pMaster = static_cast<QdPage*>(aDoc.GetMasterPage(i));
            // The page numbers have to match the positions again after masters were moved, made or
            // removed.
            EXPECT_EQ(pMaster->GetPageNum(), i);
            sOut += i ? " " : "";
            sOut += pMaster->GetPageKind() == PK_HANDOUT    ? "H"
                    : pMaster->GetPageKind() == PK_STANDARD ? "S:"
                                                            : "N:";
            if (pMaster->GetPageKind() != PK_HANDOUT)
                sOut += pMaster->GetRealName().toUtf8();
            // a made notes master takes the size of the notes masters there are
            if (pMaster->GetPageKind() == PK_NOTES)
            {
                EXPECT_EQ(pMaster->GetSize(), Size(21000, 29700));
            }
        }
        EXPECT_EQ(sOut, c.mpOut);
    }
}

TEST_F(DrawDocTest, ImportedPagesGetTheirKindsAndMasters)
{
    QdDrawDocument aEmpty(DOCUMENT_TYPE_IMPRESS);
    // Without any pages there is nothing to assign, which is reported as false.
    EXPECT_FALSE(aEmpty.AssignImportedPageKinds());

    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    // Pages and masters are allocated without any kind set. The kinds follow from the position
    // alone: 0 is the handout, then slides and notes take turns.
    for (int i = 0; i < 5; ++i)
        aDoc.InsertMasterPage(aDoc.AllocPage(true));
    for (int i = 0; i < 5; ++i)
        aDoc.InsertPage(aDoc.AllocPage(false));
    // the second slide names its own master (3); its notes page takes the one after it
    aDoc.GetPage(3)->TRG_SetMasterPage(*aDoc.GetMasterPage(3));
    // Pages without a master of their own get the first of the matching kind, so page 1 takes
    // master 1 and page 2 takes master 2. Page 3 had chosen master 3 and keeps it, and its notes
    // page 4 takes 3 + 1 = 4.
    EXPECT_TRUE(aDoc.AssignImportedPageKinds());
    EXPECT_EQ(kinds(aDoc), "HSNSN");
    EXPECT_EQ(static_cast<QdPage*>(aDoc.GetMasterPage(0))->GetPageKind(), PK_HANDOUT);
    EXPECT_EQ(&aDoc.GetPage(0)->TRG_GetMasterPage(), aDoc.GetMasterPage(0));
    EXPECT_EQ(&aDoc.GetPage(1)->TRG_GetMasterPage(), aDoc.GetMasterPage(1));
    EXPECT_EQ(&aDoc.GetPage(2)->TRG_GetMasterPage(), aDoc.GetMasterPage(2));
    EXPECT_EQ(&aDoc.GetPage(3)->TRG_GetMasterPage(), aDoc.GetMasterPage(3));
    EXPECT_EQ(&aDoc.GetPage(4)->TRG_GetMasterPage(), aDoc.GetMasterPage(4));
    EXPECT_EQ(aDoc.GetQdPageCount(PK_NOTES), 2);
    // Assigning kinds belongs to loading and must not mark the document as modified.
    EXPECT_FALSE(aDoc.IsChanged());
}

TEST_F(DrawDocTest, NotesPagesShowTheSlideBeforeThemAfterPagesMove)
{
    // each preview shows its slide, as a notes page's placeholder does from the start; the
    // changes of the page list keep it so
    auto pDoc = makeSlides(3);
    for (sal_uInt16 i = 0; i < 3; ++i)
        pDoc->GetQdPage(i, PK_NOTES)
            ->InsertObject(
                new QdrPageObj(Rectangle(0, 0, 99, 99), pDoc->GetQdPage(i, PK_STANDARD)));
    // Moving 0 to 2 gives "1 2 0"; removing the first then leaves "2 0". Both kinds of change
    // shift the pages that the previews refer to.
    pDoc->MoveSlide(0, 2);
    pDoc->RemoveSlide(0);
    ASSERT_EQ(slideOrder(*pDoc), "2 0");
    for (sal_uInt16 i = 0; i < 2; ++i)
    {
        auto* pPreview = static_cast<QdrPageObj*>(pDoc->GetQdPage(i, PK_NOTES)->GetObj(0));
        EXPECT_EQ(pPreview->GetReferencedPage(), pDoc->GetQdPage(i, PK_STANDARD));
    }
}

// The lists by kind, the selection and the notes previews follow every change of the page list
// as a fresh look at all pages would find them.
TEST_F(DrawDocTest, PagesByKindFollowEveryChangeOfTheList)
{
    // enough slides that the lists by kind and the page list live in several blocks
    auto pDoc = makeSlides(300);
    for (sal_uInt16 i = 0; i < 300; ++i)
        pDoc->GetQdPage(i, PK_NOTES)
            ->InsertObject(new QdrPageObj(Rectangle(0, 0, 9, 9), pDoc->GetQdPage(i, PK_STANDARD)));
    // Rebuilds the lists of slides and notes by walking over all pages and compares them with what
    // the document answers. The step number goes into the messages to find the operation that
    // broke them.
    auto check = [&](int nStep)
    {
        std::vector<QdPage*> aSlides, aNotes;
        for (sal_uInt16 i = 0; i < pDoc->GetPageCount(); ++i)
        {
            // Pages are split into standard and the rest, so the handout page lands at the front
            // of the notes list and is erased below.
            auto* pPage = static_cast<QdPage*>(pDoc->GetPage(i));
            (pPage->GetPageKind() == PK_STANDARD ? aSlides : aNotes).push_back(pPage);
            // new notes pages come without a preview; copies bring theirs
            if (pPage->GetPageKind() == PK_NOTES && i > 1)
                if (auto* pPreview = dynamic_cast<QdrPageObj*>(pPage->GetObj(0)))
                {
                    ASSERT_EQ(pPreview->GetReferencedPage(), pDoc->GetPage(i - 1)) << nStep;
                }
        }
        aNotes.erase(aNotes.begin()); // the handout page
        ASSERT_EQ(pDoc->GetQdPageCount(PK_STANDARD), aSlides.size()) << nStep;
        ASSERT_EQ(pDoc->GetQdPageCount(PK_NOTES), aNotes.size()) << nStep;
        for (sal_uInt16 i = 0; i < aSlides.size(); ++i)
        {
            ASSERT_EQ(pDoc->GetQdPage(i, PK_STANDARD), aSlides[i]) << nStep << " " << i;
            ASSERT_EQ(pDoc->GetQdPage(i, PK_NOTES), aNotes[i]) << nStep << " " << i;
        }
    };
    // A fixed seed repeats the same sequence of operations on each run, so a failing step can be
    // reproduced.
    std::mt19937 aRandom(7);
    for (int nStep = 0; nStep < 300; ++nStep)
    {
        const sal_uInt16 nSlides = pDoc->GetQdPageCount(PK_STANDARD);
        // Made anew in each step because the number of slides changes, and an index drawn from the
        // old range could lie past the end.
        std::uniform_int_distribution<int> aPick(0, nSlides - 1);
        // The five operations take turns. One round adds two slides and removes one, so 60 rounds
        // take the document from 300 slides to 360.
        switch (nStep % 5)
        {
        case 0:
            pDoc->InsertNewSlide(sal_uInt16(aPick(aRandom)));
            break;
        case 1:
            pDoc->DuplicateSlide(sal_uInt16(aPick(aRandom)));
            break;
        case 2:
            pDoc->MoveSlide(sal_uInt16(aPick(aRandom)), sal_uInt16(aPick(aRandom)));
            break;
        case 3:
        {
            // Kept as pointers, since the indices are no longer valid after the move. The same
            // slide may be drawn twice, which only selects it again.
            std::vector<QdPage*> aSelected;
            for (int k = 0; k < 3; ++k)
                aSelected.push_back(pDoc->GetQdPage(sal_uInt16(aPick(aRandom)), PK_STANDARD));
            for (QdPage* pPage : aSelected)
                pDoc->SetPageSelection(*pPage, true);
            // The target is drawn independently and may itself be one of the selected slides.
            pDoc->MoveSelectedPages(sal_uInt16(aPick(aRandom)));
            // the selected slides now stand together behind the target
            for (QdPage* pPage : aSelected)
                pDoc->SetPageSelection(*pPage, false);
            break;
        }
        case 4:
            pDoc->RemoveSlide(sal_uInt16(aPick(aRandom)));
            break;
        }
        check(nStep);
        // A failed ASSERT in the lambda only returns from the lambda, so the loop has to look for
        // the failure and stop itself.
        if (HasFatalFailure())
            return;
    }
}

// A single page moved on its own (not with its pair) gives new predecessors to the pages around
// its old and new place: their previews follow.
TEST_F(DrawDocTest, NotesPreviewsFollowSinglePageMoves)
{
    auto pDoc = makeSlides(200);
    for (sal_uInt16 i = 0; i < 200; ++i)
        pDoc->GetQdPage(i, PK_NOTES)
            ->InsertObject(new QdrPageObj(Rectangle(0, 0, 9, 9), pDoc->GetQdPage(i, PK_STANDARD)));
    std::mt19937 aRandom(11);
    // Starts at 1, so the handout page stays at the front and is neither moved nor displaced.
    std::uniform_int_distribution<int> aPick(1, pDoc->GetPageCount() - 1);
    for (int nStep = 0; nStep < 200; ++nStep)
    {
        const auto nFrom = sal_uInt16(aPick(aRandom));
        const auto nTo = sal_uInt16(aPick(aRandom));
        // Moves one page without its partner, so after a few steps slides and notes no longer
        // alternate. Two notes pages may then stand side by side.
        pDoc->MovePage(nFrom, nTo);
        for (sal_uInt16 i = 2; i < pDoc->GetPageCount(); ++i)
        {
            auto* pPage = static_cast<QdPage*>(pDoc->GetPage(i));
            if (pPage->GetPageKind() != PK_NOTES)
                continue;
            auto* pPreview = static_cast<QdrPageObj*>(pPage->GetObj(0));
            // The preview refers to whatever page stands directly before it, even if that is
            // another notes page. The walk starts at 2, because page 1 has only the handout page
            // before it.
            ASSERT_EQ(pPreview->GetReferencedPage(), pDoc->GetPage(i - 1))
                << nStep << ": " << nFrom << "->" << nTo << " at " << i;
        }
    }
}

TEST_F(DrawDocTest, NamesBySlideNumberFindTheirPages)
{
    auto pDoc = makeSlides(5);
    const rtl::OUString aSlide = QdResId(STR_PAGE).toString();
    const rtl::OUString aNotes = QdResId(STR_NOTES).toString();
    const struct
    {
        rtl::OUString maName;
        // Position in the page list. Slide n, counted from 1, is at 2n - 1, so slide 5 is at 9;
        // its notes page is at 2n, so the notes of slide 3 are at 6. A number that is missing,
        // zero, too large, padded with a zero or followed by other text finds nothing.
        sal_uInt16 mnPos;
    } aCases[] = {
        {aSlide + " 1", 1},       {aSlide + " 5", 9},      {aSlide + " 3 " + aNotes, 6},
        {aSlide + " 6", 0xFFFF},  {aSlide + " 0", 0xFFFF}, {aSlide + " 03", 0xFFFF},
        {aSlide + " 3x", 0xFFFF}, {aSlide + " ", 0xFFFF},
    };
    // The slides have names of their own, "0" to "4", and are still found by the default name
    // built from their number.
    for (const auto& rCase : aCases)
    {
        bool bMaster = true;
        EXPECT_EQ(pDoc->FindPageNumberByName(rCase.maName, bMaster), rCase.mnPos)
            << rCase.maName.toUtf8();
        EXPECT_FALSE(bMaster);
    }
}

TEST_F(DrawDocTest, StandardLayersAndTheirNames)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_DRAW);
    const QdrLayerAdmin& rAdmin = aDoc.GetLayerAdmin();
    const sal_uInt16 aResources[] = {STR_LAYER_LAYOUT, STR_LAYER_BCKGRND, STR_LAYER_BCKGRNDOBJ,
                                     STR_LAYER_CONTROLS, STR_LAYER_MEASURELINES};
    // In the same order as the resources above. The names are compared literally, and the third is
    // spelled BACKGRND, unlike its resource identifier.
    const char16_t* aProgrammatic[] = {u"LAYER_LAYOUT", u"LAYER_BCKGRND", u"LAYER_BACKGRNDOBJ",
                                       u"LAYER_CONTROLS", u"LAYER_MEASURELINES"};
    ASSERT_EQ(rAdmin.GetLayerCount(), 5);
    for (sal_uInt16 i = 0; i < 5; ++i)
    {
        EXPECT_EQ(rAdmin.GetLayer(i)->GetName(), QdResId(aResources[i]).toString());
        // The standard layers have their position as identifier, so the order in which they are
        // made must not change.
        EXPECT_EQ(rAdmin.GetLayer(i)->GetID(), i);
    }
    EXPECT_EQ(rAdmin.GetControlLayerName(), QdResId(STR_LAYER_CONTROLS).toString());
    EXPECT_EQ(QdResId(STR_LAYER_BCKGRND).toString(), rtl::OUString(u"Background"));

    // A sixth layer that the user named like a standard layer keeps its name.
    aDoc.GetLayerAdmin().NewLayer(QdResId(STR_LAYER_BCKGRND).toString());
    // Swaps the localized names for the fixed ones and leaves the sixth layer alone, although its
    // name equals that of a standard layer; SetUiLayerNames() turns the five back.
    aDoc.SetProgrammaticLayerNames();
    for (sal_uInt16 i = 0; i < 5; ++i)
        EXPECT_EQ(rAdmin.GetLayer(i)->GetName(), rtl::OUString(aProgrammatic[i]));
    EXPECT_EQ(rAdmin.GetLayer(5)->GetName(), QdResId(STR_LAYER_BCKGRND).toString());
    aDoc.SetUiLayerNames();
    for (sal_uInt16 i = 0; i < 5; ++i)
        EXPECT_EQ(rAdmin.GetLayer(i)->GetName(), QdResId(aResources[i]).toString());
}

TEST_F(DrawDocTest, ScriptLanguagesAndTheirPoolDefaults)
{
    struct Case
    {
        sal_uInt16 mnWhich;
        sal_uInt16 mnLanguage;
        // True for the three identifiers that hold a script's language. For the other two the
        // setter is ignored, the document stays unmodified and the getter answers with the
        // language stored under 4019.
        bool mbStored;
    };
    const Case aCases[] = {
        {4019, 0x0407, true},  {4020, 0x0411, true},  {4021, 0x0401, true},
        {4022, 0x040C, false}, {1000, 0x040C, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.mnWhich);
        QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
        const sal_uInt16 nWestern = aDoc.GetScriptLanguage(4019);
        // Cleared so that the flag tested after the call can only come from the setter.
        aDoc.SetChanged(false);
        aDoc.SetScriptLanguage(c.mnLanguage, c.mnWhich);
        EXPECT_EQ(aDoc.IsChanged(), c.mbStored);
        EXPECT_EQ(aDoc.GetScriptLanguage(c.mnWhich), c.mbStored ? c.mnLanguage : nWestern);
        if (c.mbStored)
        {
            // The language must also arrive in the pool default, because text without a language
            // of its own takes its attribute from there.
            auto* pItem = dynamic_cast<const QvxLanguageItem*>(
                aDoc.GetItemPool().GetPoolDefaultItem(c.mnWhich));
            ASSERT_NE(pItem, nullptr);
            EXPECT_EQ(pItem->GetLanguage(), c.mnLanguage);
            // the same value again is no change
            aDoc.SetChanged(false);
            aDoc.SetScriptLanguage(c.mnLanguage, c.mnWhich);
            EXPECT_FALSE(aDoc.IsChanged());
        }
    }
}

TEST_F(DrawDocTest, PrinterIndependentLayoutTakesOnlyItsTwoModes)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    // The cases run on one document, one after the other, so their order matters. Only 1 and 2 are
    // accepted and anything else keeps the mode before it: after 2 come 0, 3 and -1, all still 2,
    // and after 1 comes 7, still 1.
    const std::pair<sal_Int32, sal_Int32> aCases[] = {{2, 2},  {0, 2}, {3, 2},
                                                      {-1, 2}, {1, 1}, {7, 1}};
    for (const auto& [mode, expected] : aCases)
    {
        aDoc.SetPrinterIndependentLayoutMode(mode);
        EXPECT_EQ(aDoc.GetPrinterIndependentLayoutMode(), expected) << mode;
    }
}

TEST_F(DrawDocTest, OutlinersAreMadeOnRequest)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    // With false the getter only reports what exists. Without an argument it creates the outliner,
    // and later calls return the same object.
    EXPECT_EQ(aDoc.GetOrCreateOutliner(false), nullptr);
    EXPECT_EQ(aDoc.GetInternalOutliner(false), nullptr);
    qd::Outliner* pOutliner = qd::GetDocumentOutliner(aDoc);
    QdrOutliner* pInternal = aDoc.GetInternalOutliner();
    ASSERT_TRUE(pOutliner && pInternal);
    EXPECT_NE(pOutliner, pInternal);
    EXPECT_EQ(aDoc.GetOrCreateOutliner(), pOutliner);
    EXPECT_EQ(aDoc.GetInternalOutliner(false), pInternal);
    EXPECT_EQ(pOutliner->GetMode(), OUTLINERMODE_TEXTOBJECT);
    EXPECT_EQ(pOutliner->GetDoc(), &aDoc);
    EXPECT_TRUE(pOutliner->GetUpdateMode());
    // The internal outliner works with formatting updates and undo switched off, in contrast to
    // the document's outliner, which updates.
    EXPECT_FALSE(pInternal->GetUpdateMode());
    EXPECT_FALSE(pInternal->IsUndoEnabled());
    EXPECT_EQ(pInternal->GetStyleSheetPool(), aDoc.GetQdStyleSheetPool());
    EXPECT_EQ(pOutliner->GetDefTab(), aDoc.GetDefaultTabulator());

    EXPECT_EQ(aDoc.GetDrawOutliner().GetControlWord() & EE_CNTRL_DOCUMENT_BASE,
              EE_CNTRL_DOCUMENT_BASE);
    // Switched on and then off again, so that both directions are seen to reach the two outliners
    // made above and the drawing outliner.
    for (bool bOn : {true, false})
    {
        aDoc.EnableOnlineSpelling(bOn);
        EXPECT_EQ(aDoc.GetOnlineSpell(), bOn);
        for (EditEngine* pEngine :
             {static_cast<EditEngine*>(pOutliner), static_cast<EditEngine*>(pInternal),
              static_cast<EditEngine*>(&aDoc.GetDrawOutliner())})
            EXPECT_EQ((pEngine->GetControlWord() & EE_CNTRL_ONLINESPELLING) != 0, bOn);
    }
}

TEST_F(DrawDocTest, RemovedPagesLeaveEveryCustomShow)
{
    auto pDoc = makeSlides(3);
    QdPage* s0 = pDoc->GetQdPage(0, PK_STANDARD);
    QdPage* s1 = pDoc->GetQdPage(1, PK_STANDARD);
    EXPECT_EQ(pDoc->GetCustomShowList(), nullptr);
    QdCustomShowList* pList = pDoc->GetCustomShowList(true);
    ASSERT_NE(pList, nullptr);
    auto* pFirst = new QdCustomShow(pDoc.get());
    pFirst->SetName(rtl::OUString(u"first"));
    // The show lists s1 twice with s0 between, so removing s1 has to find more than the first
    // entry.
    pFirst->Insert(s1);
    pFirst->Insert(s0);
    pFirst->Insert(s1);
    auto* pSecond = new QdCustomShow(pDoc.get());
    pSecond->Insert(s1);
    pList->Insert(pFirst);
    pList->Insert(pSecond);

    // A copy is a show of its own.
    QdCustomShow aCopy(*pFirst);
    EXPECT_EQ(aCopy.GetName(), rtl::OUString(u"first"));
    EXPECT_EQ(aCopy.Count(), 3u);

    // Removing the slide takes both entries of s1 out of the first show and empties the second
    // one. The shows themselves stay in the list, even when empty.
    pDoc->RemoveSlide(1);
    EXPECT_EQ(pFirst->Count(), 1u);
    EXPECT_EQ(pFirst->GetObject(0), s0);
    EXPECT_EQ(pSecond->Count(), 0u);
    EXPECT_EQ(aCopy.Count(), 3u); // only the document's shows follow the document

    // The copy still lists s1, s0, s1. Replacing s1 leaves three entries that are all s0, and
    // replacing s0 by null then removes entries instead of storing null, so 3 becomes 0.
    aCopy.ReplacePage(s1, s0);
    EXPECT_EQ(aCopy.Count(), 3u);
    EXPECT_FALSE(aCopy.Contains(s1));
    aCopy.ReplacePage(s0, nullptr);
    EXPECT_EQ(aCopy.Count(), 0u);

    // Seek() makes the entry current and says whether it exists. The failed Seek(2) leaves the
    // position to be judged by the removal below.
    EXPECT_TRUE(pList->Seek(1));
    EXPECT_EQ(pList->GetCurObject(), pSecond);
    EXPECT_FALSE(pList->Seek(2));
    // Remove() hands the show to the caller. As it was the current one, the list falls back to the
    // entry that remains.
    std::unique_ptr<QdCustomShow> pRemoved(pList->Remove(1));
    EXPECT_EQ(pRemoved.get(), pSecond);
    EXPECT_EQ(pList->GetCurObject(), pFirst);
}

TEST_F(DrawDocTest, FindsObjectsByNameAndEmbeddedObjectsByPersistName)
{
    auto pDoc = makeSlides(2);
    auto* pNamed = new QdrRectObj(Rectangle(0, 0, 9, 9));
    pNamed->SetName(rtl::OUString(u"box"));
    auto* pGroup = new QdrObjGroup;
    auto* pOle = new QdrOle2Obj(rtl::OUString(u"Object 1"), Rectangle(0, 0, 9, 9));
    // Placed inside a group, so the search must descend into groups and not just walk the objects
    // on the page.
    pGroup->GetSubList()->InsertObject(pOle);
    pDoc->GetQdPage(1, PK_STANDARD)->InsertObject(pGroup);
    // Two objects are called "box", this one on a master and the other on a notes page, to show
    // which is found first.
    pDoc->GetMasterQdPage(0, PK_STANDARD)->InsertObject(pNamed);
    auto* pFirst = new QdrRectObj(Rectangle(0, 0, 9, 9));
    pFirst->SetName(rtl::OUString(u"box"));
    pDoc->GetQdPage(0, PK_NOTES)->InsertObject(pFirst);

    EXPECT_EQ(pDoc->FindOleObjectByName(rtl::OUString(u"Object 1")), pOle);
    EXPECT_EQ(pDoc->FindOleObjectByName(rtl::OUString(u"box")), pFirst); // pages before masters
    EXPECT_EQ(pDoc->FindOleObjectByName(rtl::OUString(u"none")), nullptr);
}

TEST_F(DrawDocTest, CompletingANewDocument)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.CreateFirstPages();
    aDoc.EnableOnlineSpelling(true);
    // Set on purpose, so that the unmodified state at the end is the doing of CompleteNewOrLoad().
    aDoc.SetChanged(true);
    aDoc.CompleteNewOrLoad(NEW_DOC);
    EXPECT_TRUE(aDoc.IsNewOrLoadCompleted());
    EXPECT_NE(aDoc.GetQdStyleSheetPool()->Find(QdResId(20830).toString(), QFX_STYLE_FAMILY_PSEUDO),
              nullptr);
    // the standard graphic style the document made itself
    QfxStyleSheetBase* pStandard = aDoc.GetQdStyleSheetPool()->Find(
        QdResId(STR_STANDARD_STYLESHEET_NAME).toString(), QFX_STYLE_FAMILY_PARA);
    ASSERT_NE(pStandard, nullptr);
    EXPECT_EQ(aDoc.GetDefaultStyleSheet(), pStandard);
    // Online spelling was switched on before completion, and the drawing outliner must come out of
    // it with the setting still in force.
    EXPECT_NE(aDoc.GetDrawOutliner().GetControlWord() & EE_CNTRL_ONLINESPELLING, 0u);
    EXPECT_FALSE(aDoc.IsChanged());
    // The start-up delay still runs for a new document.
    EXPECT_TRUE(aDoc.IsStartupDelayRunning());
}

TEST_F(DrawDocTest, CompletingALoadedDocument)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.CreateFirstPages();
    aDoc.StopWorkStartupDelay();
    QdPage* pMaster = aDoc.GetMasterQdPage(0, PK_STANDARD);
    // Master and slide disagree on purpose: the master has layout Blue but is called Other, and
    // the slide still names the layout Old. Completion has to make the master's layout win in both
    // places.
    pMaster->SetLayoutName(rtl::OUString(u"Blue~LT~Outline"));
    pMaster->SetName(rtl::OUString(u"Other"));
    QdPage* pSlide = aDoc.GetQdPage(0, PK_STANDARD);
    pSlide->SetLayoutName(rtl::OUString(u"Old~LT~Outline"));
    // A stored document carries the fixed layer names; completion must turn them into the
    // localized ones.
    aDoc.GetLayerAdmin().GetLayer(0)->SetName(rtl::OUString(u"LAYER_LAYOUT"));
    // The standard style already exists in a loaded document. The address is kept to show that
    // completion adopts this sheet as default and does not make a second one.
    QfxStyleSheetBase& rStandard = aDoc.GetQdStyleSheetPool()->Make(
        QdResId(STR_STANDARD_STYLESHEET_NAME).toString(), QFX_STYLE_FAMILY_PARA);
    aDoc.SetChanged(true);

    EXPECT_FALSE(aDoc.IsNewOrLoadCompleted());
    aDoc.CompleteNewOrLoad(DOC_LOADED);
    EXPECT_TRUE(aDoc.IsNewOrLoadCompleted());
    EXPECT_EQ(pSlide->GetLayoutName(), rtl::OUString(u"Blue~LT~Outline"));
    EXPECT_EQ(pMaster->GetRealName(), rtl::OUString(u"Blue"));
    EXPECT_EQ(aDoc.GetLayerAdmin().GetLayer(0)->GetName(), QdResId(STR_LAYER_LAYOUT).toString());
    EXPECT_EQ(aDoc.GetDefaultStyleSheet(), &rStandard);
    // Completion also supplies the layout's own style sheets: Blue had no title sheet until the
    // master was renamed to it.
    EXPECT_NE(aDoc.GetQdStyleSheetPool()->FindTitleSheet(rtl::OUString(u"Blue")), nullptr);
    EXPECT_EQ(aDoc.GetDrawOutliner().GetStyleSheetPool(), aDoc.GetQdStyleSheetPool());
    EXPECT_FALSE(aDoc.IsChanged());
}

TEST_F(DrawDocTest, BookmarkMastersByNameOrByCount)
{
    // Stores each master it is called with and the document passed along, so that the order and
    // repetitions can be compared.
    struct Collect : InsertBookmarkAsPage_PageFunctorBase
    {
        std::vector<QdPage*> maMasters;
        QdDrawDocument* mpDoc = nullptr;
        void operator()(QdDrawDocument& d, QdPage& rMaster) override
        {
            mpDoc = &d;
            maMasters.push_back(&rMaster);
        }
    };
    auto pSource = makeSlides(3);
    // the last slide shows a master of its own
    auto* pBlue = static_cast<QdPage*>(pSource->AllocPage(true));
    pSource->InsertMasterPage(pBlue);
    pSource->GetQdPage(2, PK_STANDARD)->TRG_SetMasterPage(*pBlue);
    QdPage* pStandard = pSource->GetMasterQdPage(0, PK_STANDARD);
    QdDrawDocument aTarget(DOCUMENT_TYPE_IMPRESS);

    // Notes pages, masters and unknown names yield nothing.
    const std::vector<rtl::OUString> aNames = {
        pSource->GetQdPage(2, PK_STANDARD)->GetName(), rtl::OUString(u"nothing"),
        pSource->GetMasterQdPage(0, PK_HANDOUT)->GetName(),
        pSource->GetQdPage(1, PK_NOTES)->GetName(), pSource->GetQdPage(0, PK_STANDARD)->GetName()};
    Collect aByName;
    // The masters follow the order of the names, not of the slides: the last slide is named first,
    // so its master comes first. The count is 0 here and plays no part as names are given.
    aTarget.ForEachBookmarkMaster(*pSource, &aNames, 0, aByName);
    EXPECT_EQ(aByName.maMasters, (std::vector<QdPage*>{pBlue, pStandard}));
    // The functor gets the document that asked, not the source of the bookmarks.
    EXPECT_EQ(aByName.mpDoc, &aTarget);

    Collect aByCount;
    // Without names the first three slides are taken in order. A master shared by two slides is
    // reported twice, so the functor must be able to cope with repetition.
    aTarget.ForEachBookmarkMaster(*pSource, nullptr, 3, aByCount);
    EXPECT_EQ(aByCount.maMasters, (std::vector<QdPage*>{pStandard, pStandard, pBlue}));
}

// Adds scripted answers for message boxes, which are reset before and after each test so that no
// answer or record is carried over.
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
        auto pDoc = makeSlides(2);
        // Links can only be registered with a link manager, so it is made before the document is
        // completed.
        pDoc->CreateLinkManager();
        QdPage* pSlide = pDoc->GetQdPage(1, PK_STANDARD);
        pSlide->SetFileName(rtl::OUString(u"file:///nowhere/other.qdp"));
        pSlide->SetBookmarkName(rtl::OUString(u"Intro"));
        return pDoc;
    }
};

TEST_F(DrawDocLinkTest, LinksConnectOnlyForCompletedStandardPagesWithBothNames)
{
    auto pDoc = linkedDocument();
    QdPage* pLinked = pDoc->GetQdPage(1, PK_STANDARD);
    // Two pages that must not be linked: a notes page with both names, and a slide that has a file
    // name but no bookmark name.
    QdPage* pNotes = pDoc->GetQdPage(0, PK_NOTES);
    pNotes->SetFileName(rtl::OUString(u"file:///nowhere/other.qdp"));
    pNotes->SetBookmarkName(rtl::OUString(u"Intro"));
    QdPage* pHalfNamed = pDoc->GetQdPage(0, PK_STANDARD);
    pHalfNamed->SetFileName(rtl::OUString(u"file:///nowhere/other.qdp"));
    // Setting the names alone does not connect anything; the links are made when the loaded
    // document is completed.
    EXPECT_EQ(pDoc->GetLinkCount(), 0);

    pDoc->CompleteNewOrLoad(DOC_LOADED);
    ASSERT_EQ(pDoc->GetLinkCount(), 1);
    QdPageLink* pLink = pDoc->GetPageLink(*pLinked);
    ASSERT_NE(pLink, nullptr);
    EXPECT_TRUE(pLink->IsConnected());
    rtl::OUString aFile, aRange, aFilter;
    ASSERT_TRUE(pDoc->GetLinkManager()->GetDisplayNames(pLink, nullptr, &aFile, &aRange, &aFilter));
    EXPECT_EQ(aFile, rtl::OUString(u"file:///nowhere/other.qdp"));
    EXPECT_EQ(aRange, rtl::OUString(u"Intro"));
    EXPECT_EQ(aFilter, QdResId(STR_IMPRESS_DOCUMENT).toString());
    EXPECT_EQ(pLink->GetObjType(), qfx2::OBJECT_CLIENT_FILE);
    // The link is updated on request and not by itself, so connecting it does not open the other
    // file.
    EXPECT_EQ(pLink->GetUpdateMode(), qfx2::LINKUPDATE_ONCALL);

    // A duplicate of the linked slide links too; removing slides removes their links.
    pDoc->DuplicateSlide(1);
    EXPECT_EQ(pDoc->GetLinkCount(), 2);
    // The copy at index 2 goes first, so that the index of the original is still 1 for the next
    // call.
    pDoc->RemoveSlide(2);
    pDoc->RemoveSlide(1);
    EXPECT_EQ(pDoc->GetLinkCount(), 0);
}

TEST_F(DrawDocLinkTest, LinksAreNotFollowedWithoutTheUsersConsent)
{
    // Every box would throw for want of a scripted answer: nothing may be opened.
    auto pDoc = linkedDocument();
    pDoc->CompleteNewOrLoad(DOC_LOADED);
    EXPECT_EQ(pDoc->GetLinkCount(), 1);
    EXPECT_TRUE(ModalScript::GetShown().empty());

    int nAsked = 0;
    pDoc->GetLinkManager()->SetUpdateConsentHdl([&](const qfx2::LinkManager&)
                                                { return ++nAsked, false; });
    // The handler counts the question and then refuses, using the comma operator to return false.
    // One question is asked for the whole update, and no box appears because no file was opened.
    pDoc->UpdateAllLinks();
    EXPECT_EQ(nAsked, 1);
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

TEST_F(DrawDocLinkTest, ConsentedUpdateOpensTheLinkedFile)
{
    auto pDoc = linkedDocument();
    pDoc->CompleteNewOrLoad(DOC_LOADED);
    QdDrawDocument* pDuring = nullptr;
    // The handler runs in the middle of the update, which makes it the place to observe which
    // document is marked as inserting links.
    pDoc->GetLinkManager()->SetUpdateConsentHdl(
        [&](const qfx2::LinkManager&)
        {
            pDuring = QdDrawDocument::GetDocumentInsertingLinks();
            return true;
        });
    // The file cannot be loaded here: the read error tells that it was tried.
    ModalScript::PushAnswer(RET_OK);
    pDoc->UpdateAllLinks();
    EXPECT_EQ(pDuring, pDoc.get());
    // The mark is cleared after a failed update too; left set, it would block later updates of all
    // documents.
    EXPECT_EQ(QdDrawDocument::GetDocumentInsertingLinks(), nullptr);
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(ModalScript::GetShown()[0].aKind, rtl::OUString(u"ErrorBox"));
    EXPECT_EQ(ModalScript::GetShown()[0].aMessage, QdResId(STR_READ_DATA_ERROR).toString());
    QdPage* pLinked = pDoc->GetQdPage(1, PK_STANDARD);
    // A file that cannot be read leaves the slide's link names as they were, so the link can be
    // tried again later.
    EXPECT_EQ(pLinked->GetBookmarkName(), rtl::OUString(u"Intro"));
    EXPECT_TRUE(pDoc->GetBookmarkFileName().isEmpty());

    // Closing the link forgets both names of the page.
    pDoc->GetPageLink(*pLinked)->Closed();
    // Both names go together, since a page with only one of them is not linked.
    EXPECT_TRUE(pLinked->GetFileName().isEmpty());
    EXPECT_TRUE(pLinked->GetBookmarkName().isEmpty());
}

TEST_F(DrawDocLinkTest, NestedLinkUpdatesDoNothing)
{
    auto pOuter = linkedDocument();
    auto pInner = linkedDocument();
    pOuter->CompleteNewOrLoad(DOC_LOADED);
    pInner->CompleteNewOrLoad(DOC_LOADED);
    int nInnerAsked = 0;
    pInner->GetLinkManager()->SetUpdateConsentHdl([&](const qfx2::LinkManager&)
                                                  { return ++nInnerAsked, false; });
    // Starts the update of the second document from within that of the first, then refuses its
    // own, so that no file is opened in either.
    pOuter->GetLinkManager()->SetUpdateConsentHdl(
        [&](const qfx2::LinkManager&)
        {
            pInner->UpdateAllLinks();
            return false;
        });
    pOuter->UpdateAllLinks();
    // The second document does not even ask: the guard holds across documents, not only for the
    // one that is updating.
    EXPECT_EQ(nInnerAsked, 0);
    // The outer update has ended, though its consent was refused, and the guard must be free again
    // for this call to ask.
    pInner->UpdateAllLinks();
    EXPECT_EQ(nInnerAsked, 1);
}

} // namespace

// The layout a pseudo style sheet resolves to is that of the page the current draw view shows
// when that view shows this document, else that of the first slide.
TEST_F(DrawDocTest, CurrentLayoutFollowsTheCurrentDrawView)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.CreateFirstPages();
    ASSERT_EQ(aDoc.InsertNewSlide(0), 1);
    const rtl::OUString aFirstLayout = aDoc.GetQdPage(0, PK_STANDARD)->GetLayoutName();
    // Gives the second slide a layout of its own, so that the result tells which of the two slides
    // was used.
    aDoc.GetQdPage(1, PK_STANDARD)->SetLayoutName(rtl::OUString(u"Other~LT~Outline"));
    // No view shell is current yet, so the first slide decides.
    EXPECT_EQ(aDoc.GetCurrentLayoutName(), aFirstLayout);

    QdDrawDocument aOtherDoc(DOCUMENT_TYPE_IMPRESS);
    struct Case
    {
        QdDrawDocument* mpShown;
        bool mbCenter; // false: only in the full screen pane
        // Tab identifiers count from 1: 2 is the second slide and 1 the first. With 7 no such page
        // exists and the first slide's layout is used.
        sal_uInt16 mnTab;
        qd::EditMode meMode;
        bool mbExpectSecond;
    } const aCases[] = {
        {&aDoc, true, 2, qd::EM_PAGE, true},
        {&aDoc, false, 2, qd::EM_PAGE, true},
        {&aDoc, true, 1, qd::EM_PAGE, false},
        {&aDoc, true, 7, qd::EM_PAGE, false}, // beyond the pages: the first
        {&aOtherDoc, true, 2, qd::EM_PAGE, false},
    };
    for (const Case& c : aCases)
    {
        qd::ViewShellBase aBase(c.mpShown);
        auto pShell = std::make_shared<qd::DrawViewShell>(aBase, PK_STANDARD);
        pShell->SetCurrentPageTabId(c.mnTab);
        pShell->ChangeEditMode(c.meMode);
        if (c.mbCenter)
            aBase.SetCenterViewShell(pShell);
        else
            aBase.SetFullScreenViewShell(pShell);
        QfxViewShell::SetCurrent(&aBase);
        EXPECT_EQ(aDoc.GetCurrentLayoutName(),
                  c.mbExpectSecond ? rtl::OUString(u"Other~LT~Outline") : aFirstLayout)
            << c.mnTab;
        // The current shell is a global pointer to a local object, so it is reset before aBase
        // goes out of scope at the end of the turn.
        QfxViewShell::SetCurrent(nullptr);
    }

    // A master view shows the master page's layout; a handout view always edits masters.
    qd::ViewShellBase aBase(&aDoc);
    auto pHandout = std::make_shared<qd::DrawViewShell>(aBase, PK_HANDOUT);
    EXPECT_EQ(pHandout->GetEditMode(), qd::EM_MASTERPAGE);
    EXPECT_EQ(pHandout->GetCurrentPage(), aDoc.GetMasterQdPage(0, PK_HANDOUT));
    auto pMasters = std::make_shared<qd::DrawViewShell>(aBase, PK_STANDARD);
    pMasters->ChangeEditMode(qd::EM_MASTERPAGE);
    EXPECT_EQ(pMasters->GetCurrentPage(), aDoc.GetMasterQdPage(0, PK_STANDARD));
    QdDrawDocument aEmpty(DOCUMENT_TYPE_IMPRESS);
    qd::ViewShellBase aEmptyBase(&aEmpty);
    // A document without pages gives a null page, so callers must be prepared for a view that
    // shows nothing.
    EXPECT_EQ(qd::DrawViewShell(aEmptyBase, PK_STANDARD).GetCurrentPage(), nullptr);
}

// Each kind of draw view asks for its own help, on the shell and on its window.
TEST(DrawViewShellHelp, EachKindOfViewHasItsHelpId)
{
    QdDrawDocument aPresentation(DOCUMENT_TYPE_IMPRESS);
    aPresentation.CreateFirstPages();
    QdDrawDocument aDrawing(DOCUMENT_TYPE_DRAW);
    aDrawing.CreateFirstPages();
    const struct
    {
        QdDrawDocument* pDoc;
        PageKind eKind;
        // The identifier depends on the document as well as on the page kind: a standard page has
        // 203 in a presentation and 211 in a drawing.
        sal_uInt32 nHelpId;
    } aCases[] = {
        {&aPresentation, PK_STANDARD, 203},
        {&aPresentation, PK_NOTES, 27069},
        {&aPresentation, PK_HANDOUT, 27070},
        {&aDrawing, PK_STANDARD, 211},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nHelpId);
        qd::ViewShellBase aBase(c.pDoc);
        qd::DrawViewShell aShell(aBase, c.eKind);
        EXPECT_EQ(aShell.GetHelpId(), c.nHelpId);
        ASSERT_NE(aShell.GetActiveWindow(), nullptr);
        // The window carries the same number twice, as text for its help identifier and as a
        // number for its unique identifier.
        EXPECT_EQ(aShell.GetActiveWindow()->GetHelpId(), std::to_string(c.nHelpId));
        EXPECT_EQ(aShell.GetActiveWindow()->GetUniqueId(), c.nHelpId);
    }
}

namespace
{
// A stream of zeros that ends after nLength bytes (never when negative), and refuses to be read
// past a mebibyte, so a reader that ignores every bound fails instead of filling the memory.
struct ZeroStream : cppo::WeakImplHelper<com::tav::quor::io::XInputStream>
{
    explicit ZeroStream(sal_Int64 nLength) : mnLength(nLength) {}
    sal_Int32 readBytes(com::tav::quor::orv::Sequence<sal_Int8>& rData, sal_Int32 nCount) override
    {
        // A stream with an end gives what is left when more is asked for, so a reader learns of
        // the end from a short count. An endless one gives the full amount each time.
        sal_Int64 n = nCount;
        if (mnLength >= 0)
            n = std::min<sal_Int64>(n, mnLength - mnRead);
        // 1 << 20 is 1048576 bytes, far above the bounds used in the test. The exception turns a
        // runaway read into a failure of ASSERT_NO_THROW.
        if (mnRead + n > (1 << 20))
            throw com::tav::quor::orv::RuntimeException(u"read past every bound", nullptr);
        rData = com::tav::quor::orv::Sequence<sal_Int8>(sal_Int32(n));
        mnRead += n;
        return sal_Int32(n);
    }
    sal_Int32 readSomeBytes(com::tav::quor::orv::Sequence<sal_Int8>& rData, sal_Int32 n) override
    {
        return readBytes(rData, n);
    }
    void skipBytes(sal_Int32) override {}
    sal_Int32 available() override { return 0; }
    void closeInput() override {}
    sal_Int64 mnLength;
    // Bytes handed out so far. The test reads it afterwards to see how far the reader went, not
    // just what it returned.
    sal_Int64 mnRead = 0;
};
} // namespace

// A package stream named by the document's content is read whole only within its declared
// length and the ceiling; past either it is refused, and reading stops just past the bound.
TEST(DocumentStreamTest, IsReadWithinItsDeclaredLengthAndTheCeiling)
{
    const struct
    {
        const char* what;
        sal_Int64 nHolds;    // -1: endless
        sal_Int64 nDeclared; // -1: none declared
        sal_Int64 nExpected; // -1: refused
        // A reader must ask for one byte more than the bound to notice that a stream goes on,
        // hence 3001 for a declared 3000 and 5001 for the ceiling of 5000. A declared length of
        // 9000 is already above the ceiling, so nothing is read.
        sal_Int64 nReadAtMost;
    } aCases[] = {
        {"as long as it declares", 3000, 3000, 3000, 3000},
        {"endless, with a declared length", -1, 3000, -1, 3001},
        {"declared beyond the ceiling", -1, 9000, -1, 0},
        {"endless, none declared", -1, -1, -1, 5001},
        {"short, none declared", 700, -1, 700, 700},
        {"as long as the ceiling", 5000, -1, 5000, 5000},
    };
    for (const auto& r : aCases)
    {
        SCOPED_TRACE(r.what);
        // The raw pointer is kept to look at mnRead later; the reference on the next line owns the
        // stream and keeps it alive until the end of the turn.
        auto* pZeros = new ZeroStream(r.nHolds);
        const com::tav::quor::orv::Reference<com::tav::quor::io::XInputStream> xIn(pZeros);
        std::unique_ptr<QvStream> pStream;
        ASSERT_NO_THROW({ pStream = qd::ReadWholeBounded(xIn, r.nDeclared, 5000); });
        // Refusal is a null stream, not an exception and not a shortened one.
        ASSERT_EQ(r.nExpected >= 0, pStream != nullptr);
        if (pStream)
        {
            // Seeking to the end returns the length, which must be the whole content: a stream of
            // exactly 5000 bytes is still accepted under a ceiling of 5000.
            EXPECT_EQ(sal_uInt64(r.nExpected), pStream->Seek(STREAM_SEEK_TO_END));
        }
        EXPECT_LE(pZeros->mnRead, r.nReadAtMost);
    }
}
