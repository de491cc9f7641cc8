// Slides inserted from another document: their layouts, names, geometry, replacement of linked
// slides, and the refresh of a page link from its source file.
#include <docmodel/cusshow.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/pglink.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/stlsheet.hxx>

#include <appframe/linkmgr.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/wintypes.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Each test builds its documents in memory with presentation(), runs one insertion or refresh, and
// compares the short strings that slides(), storedNames() and masterOf() make of the result. The
// document loader, the scripted dialog answers and the application state are static, so they
// outlive a test and are reset around each one.
struct BookmarkTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        // presentation() reads the outline layout's name from the resources, so their directory
        // has to be known before the first test body runs. Once for the suite is enough.
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override
    {
        // Reset here as well as in TearDown, so that a test does not start with dialogs or
        // application state left over from a test of another fixture.
        Application::ImplResetForTest();
        ModalScript::Reset();
    }
    void TearDown() override
    {
        // Two tests install a lambda that captures their local variables by reference. Those are
        // gone once the test body ends, so the loader must not stay installed past it.
        QdDrawDocument::SetBookmarkDocumentLoader(nullptr);
        ModalScript::Reset();
        Application::ImplResetForTest();
    }

    // A presentation of slides of those names; with a layout name, they show a master pair of
    // that layout of their own.
    static std::unique_ptr<QdDrawDocument> presentation(std::vector<const char*> aNames,
                                                        const char* pLayout = nullptr,
                                                        Size aSize = Size(28000, 21000))
    {
        // The new document already comes with one slide, which is why the loop below starts at 1:
        // for {"A", "B"} it runs once and inserts a slide after slide 0.
        auto pDoc = std::make_unique<QdDrawDocument>(DOCUMENT_TYPE_IMPRESS);
        pDoc->CreateFirstPages();
        pDoc->CompleteNewOrLoad(NEW_DOC);
        pDoc->StopWorkStartupDelay();
        for (size_t i = 1; i < aNames.size(); ++i)
            pDoc->InsertNewSlide(sal_uInt16(i - 1));
        for (size_t i = 0; i < aNames.size(); ++i)
        {
            // a slide is known by its title, and stores the same name
            QdPage* pSlide = pDoc->GetQdPage(sal_uInt16(i), PK_STANDARD);
            const rtl::OUString aName = rtl::OUString::fromUtf8(aNames[i]);
            pSlide->SetSize(aSize);
            // The title layout comes before the lookup of the title object, whose pointer is used
            // below without a check.
            pSlide->SetAutoLayout(AUTOLAYOUT_TITLE, true, true);
            QdrObject* pTitle = pSlide->GetPresObj(PRESOBJ_TITLE);
            // The outliner only turns the plain string into a paragraph object for the title. It
            // borrows the document's item pool, so it must not outlive the document.
            Outliner aOutliner(&pDoc->GetItemPool(), OUTLINERMODE_TITLEOBJECT);
            aOutliner.SetText(aName);
            pTitle->SetOutlinerParaObject(aOutliner.CreateParaObject());
            // The title now holds real text, so it may no longer count as an empty placeholder.
            pTitle->SetEmptyPresObj(false);
            pSlide->SetName(aName);
        }
        if (pLayout)
        {
            const rtl::OUString aName = rtl::OUString::fromUtf8(pLayout);
            // A layout's full name is its plain name, the separator and the outline's name.
            // masterOf() undoes this by cutting at the separator, so both have to agree on its
            // form.
            const rtl::OUString aLayout = aName + rtl::OUString::createFromAscii(QD_LT_SEPARATOR) +
                                          QdResId(STR_LAYOUT_OUTLINE).toString();
            // Slides and notes pages have separate masters. Both kinds are made under the same
            // layout name, so that a slide and its notes page can switch together.
            for (PageKind eKind : {PK_STANDARD, PK_NOTES})
            {
                auto* pMaster = static_cast<QdPage*>(pDoc->AllocPage(true));
                pMaster->SetPageKind(eKind);
                pMaster->SetLayoutName(aLayout);
                pMaster->SetName(aName);
                // The document owns the master from here on, so there is no delete for the raw
                // pointer.
                pDoc->InsertMasterPage(pMaster);
            }
            // The style sheets of the layout are created before any page switches to it, so that
            // the pages find them under that name.
            pDoc->GetQdStyleSheetPool()->CreateLayoutSheets(aName);
            for (size_t i = 0; i < aNames.size(); ++i)
                for (PageKind eKind : {PK_STANDARD, PK_NOTES})
                    pDoc->GetQdPage(sal_uInt16(i), eKind)->SetPresentationLayout(aName);
            // This has to come last: until the loop above has moved every slide and notes page to
            // the new layout, the first masters are still in use. Afterwards nothing refers to
            // them.
            pDoc->RemoveObsoleteMasterPages(nullptr, false, false);
        }
        return pDoc;
    }

    // "A B C": the slides' names (their titles)
    static std::string slides(const QdDrawDocument& rDoc)
    {
        std::string sOut;
        for (sal_uInt16 i = 0; i < rDoc.GetQdPageCount(PK_STANDARD); ++i)
            sOut += (i ? " " : "") +
                    std::string(rDoc.GetQdPage(i, PK_STANDARD)->GetName().toUtf8().getStr());
        // A document without slides gives an empty string, as the loop does not run.
        return sOut;
    }

    // the same for the names the slides store; a slide without one shows as "-"
    static std::string storedNames(const QdDrawDocument& rDoc)
    {
        std::string sOut;
        for (sal_uInt16 i = 0; i < rDoc.GetQdPageCount(PK_STANDARD); ++i)
        {
            // The stored name may be empty or differ from the title. After the replacement test
            // slides() gives "One New Three" while this gives "One Two Three", so a test has to
            // choose the one it means.
            const rtl::OUString aName = rDoc.GetQdPage(i, PK_STANDARD)->GetRealName();
            sOut += (i ? " " : "") +
                    (aName.isEmpty() ? std::string("-") : std::string(aName.toUtf8().getStr()));
        }
        return sOut;
    }

    // The plain name of the layout a page's master belongs to, or "none" for a page without a
    // master, which has to be asked first because the master is returned by reference.
    static std::string masterOf(QdDrawDocument& rDoc, sal_uInt16 nSlide, PageKind eKind)
    {
        QdPage* pPage = rDoc.GetQdPage(nSlide, eKind);
        if (!pPage->TRG_HasMasterPage())
            return "none";
        const std::string aLayout =
            static_cast<QdPage&>(pPage->TRG_GetMasterPage()).GetLayoutName().toUtf8().getStr();
        // For a name that starts "Blue~LT~" the separator is found at 4 and the first four
        // characters, "Blue", remain. Without a separator find() gives npos and the whole name is
        // returned.
        return aLayout.substr(0, aLayout.find("~LT~"));
    }

    // Counts the style sheets the pool holds for a layout, which shows whether the sheets came
    // along with the masters or the masters came alone.
    static size_t layoutSheets(QdDrawDocument& rDoc, const char* pName)
    {
        QdStyleSheetPool::SheetVector aSheets;
        rDoc.GetQdStyleSheetPool()->CollectLayoutSheets(rtl::OUString::fromUtf8(pName), aSheets);
        return aSheets.size();
    }
};

// The target knows only "Default" and the source only "Blue", so whatever "Blue" the target has
// afterwards must have come with the slides.
TEST_F(BookmarkTest, AllSlidesComeWithTheLayoutsTheTargetLacks)
{
    auto pTarget = presentation({"One"});
    auto pSource = presentation({"Two", "Three"}, "Blue");
    // No list of bookmarks means all slides of the source, and 0xFFFF puts them behind the last
    // slide of the target.
    ASSERT_TRUE(pTarget->InsertBookmarkPages(nullptr, nullptr, 0xFFFF, pSource.get(),
                                             {.mbNoDialogs = true, .mbCopy = true}));
    EXPECT_EQ(slides(*pTarget), "One Two Three");
    EXPECT_EQ(masterOf(*pTarget, 0, PK_STANDARD), "Default");
    // Index 0 is the target's own slide, which must keep "Default". The two copies are at 1 and 2,
    // and their notes pages have to bring the notes master too.
    for (sal_uInt16 i : {1, 2})
    {
        EXPECT_EQ(masterOf(*pTarget, i, PK_STANDARD), "Blue");
        EXPECT_EQ(masterOf(*pTarget, i, PK_NOTES), "Blue");
    }
    // Masters without their style sheets would pass the checks above, so the sheets are counted
    // separately.
    EXPECT_EQ(layoutSheets(*pTarget, "Blue"), 14u);
    EXPECT_EQ(storedNames(*pTarget), "One Two Three");
    // the source keeps what it had
    EXPECT_EQ(slides(*pSource), "Two Three");
    // With mbCopy the source is only read, so its slides must still be there and still use their
    // own master.
    EXPECT_EQ(masterOf(*pSource, 0, PK_STANDARD), "Blue");
}

TEST_F(BookmarkTest, ALayoutBothHaveIsTheTargetsAndItsMastersAreNotDuplicated)
{
    auto pTarget = presentation({"One", "Two"});
    auto pSource = presentation({"Three"});
    // The position is not a slide index: 3 puts the new slide in front of "Two", whose index is 1.
    ASSERT_TRUE(pTarget->InsertBookmarkPages(nullptr, nullptr, 3, pSource.get(),
                                             {.mbNoDialogs = true, .mbCopy = true}));
    EXPECT_EQ(slides(*pTarget), "One Three Two");
    // Both documents have a "Default" layout. Had the source's pair been copied as well, there
    // would be two masters of each kind.
    EXPECT_EQ(pTarget->GetMasterQdPageCount(PK_STANDARD), 1);
    EXPECT_EQ(pTarget->GetMasterQdPageCount(PK_NOTES), 1);
    // Compares addresses, because a second master of the same name would look right to masterOf().
    EXPECT_EQ(&pTarget->GetQdPage(1, PK_STANDARD)->TRG_GetMasterPage(),
              pTarget->GetMasterQdPage(0, PK_STANDARD));
}

// Checks the stored names, not the titles: a copied slide still shows the title "One" when its
// stored name has been dropped, so slides() could not tell the cases apart.
TEST_F(BookmarkTest, NamedSlidesTakeExchangeNamesOrLoseNamesTheTargetHas)
{
    struct Case
    {
        std::vector<rtl::OUString> maBookmarks;
        std::vector<rtl::OUString> maExchange; // empty: none
        // The expected storedNames() of the target, which also serves as the trace text that tells
        // the cases apart in a failure.
        const char* mpAfter;
    };
    const Case aCases[] = {
        // "One" exists in the target: the copy stores no name; unknown names insert nothing
        {{u"One", u"Nowhere", u"Three"}, {}, "One - Three"},
        {{u"Three"}, {}, "One Three"},
        // the exchange list names what came in, as far as it reaches
        {{u"One", u"Three"}, {u"First"}, "One First Three"},
        // a master's name inserts no slide
        {{u"Default"}, {}, "One"},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.mpAfter);
        auto pTarget = presentation({"One"});
        auto pSource = presentation({"One", "Three"});
        // The call takes the exchange list through a pointer to a non-const vector, while the
        // cases are const, so each run hands over a copy of its own.
        std::vector<rtl::OUString> aExchange = rCase.maExchange;
        // The result is true even for the bookmark "Default", which inserts nothing. It does not
        // tell whether a slide came in; only the names below do.
        ASSERT_TRUE(pTarget->InsertBookmarkPages(
            &rCase.maBookmarks, aExchange.empty() ? nullptr : &aExchange, 0xFFFF, pSource.get(),
            {.mbNoDialogs = true, .mbCopy = true}));
        EXPECT_EQ(storedNames(*pTarget), rCase.mpAfter);
        // every slide keeps its notes page
        EXPECT_EQ(pTarget->GetQdPageCount(PK_NOTES), pTarget->GetQdPageCount(PK_STANDARD));
    }
}

TEST_F(BookmarkTest, ReplacingKeepsTheReplacedNamesAndCustomShows)
{
    auto pTarget = presentation({"One", "Two", "Three"});
    auto pSource = presentation({"New"});
    // After the replacement this pointer serves only for comparing addresses and must not be
    // dereferenced, as the slide has left the document.
    QdPage* pOld = pTarget->GetQdPage(1, PK_STANDARD);
    auto* pShow = new QdCustomShow(pTarget.get());
    pShow->Insert(pOld);
    // The list takes over the custom show. pShow stays usable for the checks because the document,
    // and with it the list, lives to the end of the test.
    pTarget->GetCustomShowList(true)->Insert(pShow);

    const std::vector<rtl::OUString> aBookmarks{u"New"};
    // With mbReplace the position tells which slide gives way: 3 is "Two" here, the same slide
    // that 3 inserts in front of in the test without replacement.
    ASSERT_TRUE(pTarget->InsertBookmarkPages(
        &aBookmarks, nullptr, 3, pSource.get(),
        {.mbReplace = true, .mbNoDialogs = true, .mbCopy = true, .mbPreservePageNames = true}));
    // The title belongs to the slide's content and so comes from the source, unlike the stored
    // name checked next.
    EXPECT_EQ(slides(*pTarget), "One New Three");
    // the replacing slide keeps the replaced one's stored name
    EXPECT_EQ(storedNames(*pTarget), "One Two Three");
    // The replaced slide's notes page has to go with it. If it stayed there would be four notes
    // pages for three slides.
    EXPECT_EQ(pTarget->GetQdPageCount(PK_NOTES), 3);
    QdPage* pNew = pTarget->GetQdPage(1, PK_STANDARD);
    EXPECT_NE(pNew, pOld);
    // The show's entry is exchanged in place: a count of 0 would mean the old slide was merely
    // dropped, 2 that the new one was added beside it.
    ASSERT_EQ(pShow->Count(), 1u);
    EXPECT_EQ(pShow->GetObject(0), pNew);
}

// Cancel inserts nothing and returns false. No and Yes both insert the slide in the target's
// format, and differ only in whether its objects are scaled to fit.
TEST_F(BookmarkTest, AnotherPageFormatAsksWhetherToScale)
{
    const struct
    {
        short mnAnswer;
        bool mbInserted;
    } aCases[] = {{RET_CANCEL, false}, {RET_NO, true}, {RET_YES, true}};
    for (const auto& rCase : aCases)
    {
        SCOPED_TRACE(rCase.mnAnswer);
        // The scripted answers and the list of shown boxes are static. Without this the count of
        // shown boxes would add up over the cases.
        ModalScript::Reset();
        auto pTarget = presentation({"One"});
        // Twice as wide as the target and equally high, so only the width calls for scaling, by
        // one half.
        auto pSource = presentation({"Wide"}, nullptr, Size(56000, 21000));
        QdPage* pWide = pSource->GetQdPage(0, PK_STANDARD);
        // The box fills the right half of the wide slide. Its left edge at 28000 is exactly where
        // the target's slide ends, which makes scaled and unscaled positions easy to tell apart.
        auto* pBox = new QdrRectObj(Rectangle(Point(28000, 0), Size(28000, 21000)));
        pWide->InsertObject(pBox);

        // The answer is queued first, because the question is asked and answered inside the call
        // below.
        ModalScript::PushAnswer(rCase.mnAnswer);
        // mbNoDialogs is left out here, unlike in the other tests, as with it there would be no
        // question to answer.
        EXPECT_EQ(
            pTarget->InsertBookmarkPages(nullptr, nullptr, 0xFFFF, pSource.get(), {.mbCopy = true}),
            rCase.mbInserted);
        ASSERT_EQ(ModalScript::GetShown().size(), 1u);
        EXPECT_EQ(ModalScript::GetShown()[0].aKind, rtl::OUString(u"QueryBox"));
        if (!rCase.mbInserted)
        {
            EXPECT_EQ(slides(*pTarget), "One");
            continue;
        }
        QdPage* pCopy = pTarget->GetQdPage(1, PK_STANDARD);
        // the inserted slide takes the target's format in every case
        EXPECT_EQ(pCopy->GetSize(), Size(28000, 21000));
        // The box was inserted last in the source and the copy keeps the order of objects, so it
        // is the last one here too, behind the placeholders.
        const QdrObject* pCopiedBox = pCopy->GetObj(pCopy->GetObjCount() - 1);
        const long nLeft = pCopiedBox->GetLogicRect().Left();
        // Yes scales by 28000 / 56000, so the left edge moves from 28000 to 14000. No leaves it at
        // 28000.
        if (rCase.mnAnswer == RET_YES)
            EXPECT_EQ(nLeft, 14000);
        else
            EXPECT_EQ(nLeft, 28000);
    }
}

TEST_F(BookmarkTest, NothingToInsertFromOrIntoChangesNothing)
{
    auto pTarget = presentation({"One"});
    // No source document is given and SetUp's fixture has no loader installed, so there is nothing
    // to take slides from.
    EXPECT_FALSE(pTarget->InsertBookmarkPages(nullptr, nullptr, 0xFFFF, nullptr,
                                              {.mbNoDialogs = true, .mbCopy = true}));
    // Constructed without CreateFirstPages(), so it has no slides. It serves first as an empty
    // source and then as an empty target.
    QdDrawDocument aEmpty(DOCUMENT_TYPE_IMPRESS);
    EXPECT_FALSE(pTarget->InsertBookmarkPages(nullptr, nullptr, 0xFFFF, &aEmpty,
                                              {.mbNoDialogs = true, .mbCopy = true}));
    EXPECT_FALSE(aEmpty.InsertBookmarkPages(nullptr, nullptr, 0xFFFF, pTarget.get(),
                                            {.mbNoDialogs = true, .mbCopy = true}));
    EXPECT_EQ(slides(*pTarget), "One");
}

// Named objects of another document, from a slide or a master page, come onto the target's
// first slide around the position, taking the exchange names in turn; unknown names insert
// nothing, and without a document there is nothing to insert from.
TEST_F(BookmarkTest, NamedObjectsComeOntoTheFirstSlideAroundThePositionUnderTheExchangeNames)
{
    auto pSource = presentation({"A", "B"});
    auto* pOnSlide = new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 1000)));
    pOnSlide->SetName(u"Box");
    // The box lies on the second slide and the logo on a master, so finding both takes a search
    // through all slides and the masters, not just the first page.
    pSource->GetQdPage(1, PK_STANDARD)->InsertObject(pOnSlide);
    auto* pOnMaster = new QdrRectObj(Rectangle(Point(5000, 5000), Size(400, 600)));
    pOnMaster->SetName(u"Logo");
    pSource->GetMasterQdPage(0, PK_STANDARD)->InsertObject(pOnMaster);
    auto pTarget = presentation({"One"});
    QdPage& rFirst = *pTarget->GetQdPage(0, PK_STANDARD);
    // The slide already has its placeholders. Copies are appended behind them, so the first copy
    // is found at index nBefore.
    const sal_uInt32 nBefore = rFirst.GetObjCount();

    EXPECT_FALSE(pTarget->InsertBookmarkObjects(nullptr, nullptr, nullptr, nullptr));
    // "A" exists in the source, but as a slide. Only names of objects count here, and unknown
    // names still give true, whereas a missing source gives false.
    const std::vector<rtl::OUString> aUnknown = {u"None", u"A"};
    EXPECT_TRUE(pTarget->InsertBookmarkObjects(&aUnknown, nullptr, pSource.get(), nullptr));
    EXPECT_EQ(rFirst.GetObjCount(), nBefore);

    const std::vector<rtl::OUString> aNames = {u"Box"};
    std::vector<rtl::OUString> aExchange = {u"Copy"};
    // Without a position the copy is centred on the slide. The box is 2000 x 1000, so its corner
    // lies at 13999 - 1000 = 12999 and 10499 - 500 = 9999.
    ASSERT_TRUE(pTarget->InsertBookmarkObjects(&aNames, &aExchange, pSource.get(), nullptr));
    ASSERT_EQ(rFirst.GetObjCount(), nBefore + 1);
    // Around the centre of the 28000 x 21000 slide, (13999, 10499) of its last unit 27999.
    EXPECT_EQ(rFirst.GetObj(nBefore)->GetSnapRect(),
              Rectangle(Point(12999, 9999), Size(2000, 1000)));
    EXPECT_EQ(rFirst.GetObj(nBefore)->GetName(), rtl::OUString(u"Copy"));
    EXPECT_EQ(pOnSlide->GetName(), rtl::OUString(u"Box")) << "the source keeps its object";

    // Both, at a position; a list shorter than the copies leaves the rest their own names.
    const std::vector<rtl::OUString> aBoth = {u"Box", u"Logo"};
    std::vector<rtl::OUString> aOne = {u"Second"};
    const Point aAt(3000, 3000);
    // The copies move as a group and keep their distance. The group's corner goes to 3000 - 2200 =
    // 800 and 3000 - 2300 = 700, a shift of (-200, -300), which takes the logo from (5000, 5000)
    // to (4800, 4700).
    ASSERT_TRUE(pTarget->InsertBookmarkObjects(&aBoth, &aOne, pSource.get(), &aAt));
    ASSERT_EQ(rFirst.GetObjCount(), nBefore + 3);
    EXPECT_EQ(rFirst.GetObj(nBefore + 1)->GetName(), rtl::OUString(u"Second"));
    EXPECT_EQ(rFirst.GetObj(nBefore + 2)->GetName(), rtl::OUString(u"Logo"));
    // The two span (1000, 1000) to (5400, 5600): 4400 x 4600 around (3000, 3000).
    EXPECT_EQ(rFirst.GetObj(nBefore + 1)->GetSnapRect().TopLeft(), Point(800, 700));
    EXPECT_EQ(rFirst.GetObj(nBefore + 2)->GetSnapRect().TopLeft(), Point(4800, 4700));
}

TEST_F(BookmarkTest, ALinkedSlideIsRefreshedFromItsSourceFile)
{
    const rtl::OUString aFile(u"file:///elsewhere/source.qdp");
    int nLoaded = 0;
    // Stands in for reading a file: each call builds a new document and hands it to the caller.
    // Any other name gives null, so a wrongly passed name would leave the slide as it was.
    QdDrawDocument::SetBookmarkDocumentLoader(
        [&](const rtl::OUString& rName) -> std::unique_ptr<QdDrawDocument>
        {
            ++nLoaded;
            if (rName != aFile)
                return nullptr;
            auto pSource = presentation({"Intro", "Outro"}, "Blue");
            // One object more than the placeholders, so that the refreshed slide can be told from
            // the old one by its object count.
            pSource->GetQdPage(0, PK_STANDARD)
                ->InsertObject(new QdrRectObj(Rectangle(Point(1, 2), Size(3, 4))));
            return pSource;
        });

    auto pDoc = presentation({"One", "Linked", "Three"});
    // The links register with the link manager, so it has to exist before the document connects
    // any.
    pDoc->CreateLinkManager();
    QdPage* pLinked = pDoc->GetQdPage(1, PK_STANDARD);
    pLinked->SetFileName(aFile);
    pLinked->SetBookmarkName(rtl::OUString()); // the source's first slide
    const size_t nObjects = pLinked->GetObjCount();
    // Finishing a load connects the page links of the slides. This slide has a file but an empty
    // bookmark name, so it gets none.
    pDoc->CompleteNewOrLoad(DOC_LOADED);
    ASSERT_EQ(pDoc->GetLinkCount(), 0); // a link needs both names

    pLinked->SetBookmarkName(u"Intro");
    pDoc->ConnectPageLink(*pLinked);
    ASSERT_EQ(pDoc->GetLinkCount(), 1);
    // Tells the link directly that its source has changed, which starts the refresh without
    // waiting for an update from the link manager. The empty type and value suffice, as the slide
    // is read through the loader.
    pDoc->GetPageLink(*pLinked)->DataChanged(rtl::OUString(), com::tav::quor::orv::Any());

    EXPECT_EQ(nLoaded, 1);
    // The title now comes from the source, while the stored name "Linked" stays. Only the
    // bookmarked slide is taken, not "Outro".
    EXPECT_EQ(slides(*pDoc), "One Intro Three");
    EXPECT_EQ(storedNames(*pDoc), "One Linked Three");
    // The refresh puts a new slide in the old one's place, so it is fetched again and pLinked is
    // not used any more.
    QdPage* pFresh = pDoc->GetQdPage(1, PK_STANDARD);
    // Both slides have the title layout and thus the same number of placeholders. The rectangle
    // added by the loader makes the one more.
    EXPECT_EQ(pFresh->GetObjCount(), nObjects + 1);
    EXPECT_EQ(pFresh->GetFileName(), aFile);
    EXPECT_EQ(pFresh->GetBookmarkName(), rtl::OUString(u"Intro"));
    EXPECT_EQ(masterOf(*pDoc, 1, PK_STANDARD), "Blue");
    // the refreshed slide links again; outside a full update the source is closed at once
    EXPECT_EQ(pDoc->GetLinkCount(), 1);
    EXPECT_NE(pDoc->GetPageLink(*pFresh), nullptr);
    EXPECT_TRUE(pDoc->GetBookmarkFileName().isEmpty());
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

TEST_F(BookmarkTest, ALinkToARemotePlaceIsNotFollowed)
{
    // Records each name the loader is asked for. For a remote place it has to stay empty: the
    // refusal must come before any attempt to load.
    std::vector<std::string> aAsked;
    QdDrawDocument::SetBookmarkDocumentLoader(
        [&](const rtl::OUString& rName) -> std::unique_ptr<QdDrawDocument>
        {
            aAsked.emplace_back(rName.toUtf8().getStr());
            return presentation({"Intro"});
        });
    // The scheme is compared without regard to case, and a plain path without a scheme counts as
    // local.
    const struct
    {
        const char16_t* mpFile;
        bool mbFollowed;
    } aCases[] = {
        {u"https://example.org/talk.qdp", false},        {u"ftp://example.org/talk.qdp", false},
        {u"vnd.sun.star.webdav://host/talk.qdp", false}, {u"file:///home/user/talk.qdp", true},
        {u"FILE:///home/user/talk.qdp", true},           {u"/home/user/talk.qdp", true},
    };
    for (const auto& rCase : aCases)
    {
        SCOPED_TRACE(rtl::OUString(rCase.mpFile).toUtf8().getStr());
        aAsked.clear();
        auto pDoc = presentation({"One", "Linked"});
        pDoc->CreateLinkManager();
        // Runs before the file and bookmark names are set, so it connects nothing. The link comes
        // only from ConnectPageLink() below.
        pDoc->CompleteNewOrLoad(DOC_LOADED);
        QdPage* pLinked = pDoc->GetQdPage(1, PK_STANDARD);
        pLinked->SetFileName(rCase.mpFile);
        pLinked->SetBookmarkName(u"Intro");
        pDoc->ConnectPageLink(*pLinked);
        // The link exists for remote places as well. They are refused only when the link is told
        // to refresh.
        ASSERT_NE(pDoc->GetPageLink(*pLinked), nullptr);
        pDoc->GetPageLink(*pLinked)->DataChanged(rtl::OUString(), com::tav::quor::orv::Any());
        EXPECT_EQ(aAsked.size(), rCase.mbFollowed ? 1u : 0u);
        // A refused link leaves the slide as it is, with its old title, so its content is not
        // lost.
        EXPECT_EQ(slides(*pDoc), rCase.mbFollowed ? "One Intro" : "One Linked");
    }
}

} // namespace
