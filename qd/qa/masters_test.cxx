// Master pages: their users, removing unused and duplicated pairs with their layouts' sheets,
// the background flag of loaded masters, and pages replaced in the custom shows.
#include <docmodel/cusshow.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/modifypageundo.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/qdundo.hxx>
#include <docmodel/stlsheet.hxx>
#include <docmodel/stlsheetundo.hxx>

#include <guikit/svapp.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/textitems.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// Gives each test a fresh presentation with its first pages, plus helpers that build master pairs
// and reduce masters and sheets to short values to compare. The undo manager is not attached by
// default; a test that needs undo passes maUndo to the document itself.
struct MastersTest : ::testing::Test
{
    // Layout and sheet names are read from the resources, so the directory has to be known before
    // the first document is made.
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    // Also called by hand from a test that needs a new document for each of its cases; the
    // assignment to mpDoc then destroys the document before it.
    void SetUp() override
    {
        Application::ImplResetForTest();
        mpDoc = std::make_unique<QdDrawDocument>(DOCUMENT_TYPE_IMPRESS);
        mpDoc->CreateFirstPages();
        mpDoc->CompleteNewOrLoad(NEW_DOC);
        mpDoc->StopWorkStartupDelay();
    }
    void TearDown() override
    {
        // The recorded steps go first, while the document they were made for still exists; then
        // the document lets go of the manager, and only then is it destroyed.
        maUndo.Clear();
        // The document is already gone when a test has called TearDown itself and the framework
        // calls it again.
        if (mpDoc)
            mpDoc->SetQdrUndoManager(nullptr);
        mpDoc.reset();
        Application::ImplResetForTest();
    }

    // Appends a slide master and its notes master of that master name; returns the slide master.
    QdPage* addMasterPair(const std::string& rName, bool bPrecious)
    {
        return addMasterPair(*mpDoc, rName, bPrecious);
    }
    // Takes the document as a parameter so that a test can also fill a second one, from which
    // layouts are taken over.
    static QdPage* addMasterPair(QdDrawDocument& rDoc, const std::string& rName, bool bPrecious)
    {
        // Both pages carry the same full layout name, the master's name, the separator "~LT~" and
        // the outline sheet's name; the sheets below are made from the bare name.
        const rtl::OUString aLayout =
            rtl::OUString::fromUtf8(rName + "~LT~") + QdResId(STR_LAYOUT_OUTLINE).toString();
        QdPage* pMaster = nullptr;
        // The slide master goes in first, so that its notes master comes right behind it, the
        // order masters() checks.
        for (PageKind eKind : {PK_STANDARD, PK_NOTES})
        {
            auto* pPage = static_cast<QdPage*>(rDoc.AllocPage(true));
            pPage->SetPageKind(eKind);
            // the format of the document's first masters
            if (QdPage* pFirst = rDoc.GetMasterQdPage(0, eKind))
            {
                pPage->SetSize(pFirst->GetSize());
                pPage->SetBorder(pFirst->GetLftBorder(), pFirst->GetUppBorder(),
                                 pFirst->GetRgtBorder(), pFirst->GetLwrBorder());
            }
            pPage->SetLayoutName(aLayout);
            pPage->SetName(rtl::OUString::fromUtf8(rName));
            pPage->SetPrecious(bPrecious);
            rDoc.InsertMasterPage(pPage);
            if (eKind == PK_STANDARD)
                pMaster = pPage;
        }
        // Adding a second pair of the same name comes through here again; the tests still expect
        // 14 sheets for that layout, so duplicates share one set.
        rDoc.GetQdStyleSheetPool()->CreateLayoutSheets(rtl::OUString::fromUtf8(rName));
        return pMaster;
    }

    // "Default Blue" : the slide masters' names in order
    std::string masters() const { return masters(*mpDoc); }
    // Cuts each layout name at the separator: "Blue~LT~" and what follows gives "Blue". Two pairs
    // of one layout give the name twice, as in "Blue Blue", so duplicates show in the result.
    static std::string masters(const QdDrawDocument& rDoc)
    {
        std::string sOut;
        for (sal_uInt16 i = 0; i < rDoc.GetMasterQdPageCount(PK_STANDARD); ++i)
        {
            QdPage* pMaster = rDoc.GetMasterQdPage(i, PK_STANDARD);
            const std::string aLayout = pMaster->GetLayoutName().toUtf8().getStr();
            sOut += (i ? " " : "") + aLayout.substr(0, aLayout.find("~LT~"));
            // every slide master keeps its notes master right behind it
            auto* pNotes = dynamic_cast<QdPage*>(rDoc.GetMasterPage(pMaster->GetPageNum() + 1));
            // The page number counts masters of all kinds, unlike the index i, which counts slide
            // masters only. A broken pair fails the test that called, but the list is still
            // completed.
            EXPECT_TRUE(pNotes && pNotes->GetPageKind() == PK_NOTES) << sOut;
        }
        return sOut;
    }

    // Number of sheets that belong to the layout of this bare name: 14 for a complete layout, 0
    // for one that is gone.
    size_t layoutSheets(const char* pName) const
    {
        QdStyleSheetPool::SheetVector aSheets;
        mpDoc->GetQdStyleSheetPool()->CollectLayoutSheets(rtl::OUString::fromUtf8(pName), aSheets);
        return aSheets.size();
    }

    // Declared before the document and so destroyed after it, as members go in reverse order.
    qd::UndoManager maUndo;
    std::unique_ptr<QdDrawDocument> mpDoc;
};

TEST_F(MastersTest, CountsThePagesThatShowAMaster)
{
    QdPage* pBlue = addMasterPair("Blue", true);
    EXPECT_EQ(mpDoc->CountMasterPageUse(*mpDoc->GetMasterQdPage(0, PK_STANDARD)), 1);
    EXPECT_EQ(mpDoc->CountMasterPageUse(*mpDoc->GetMasterQdPage(0, PK_NOTES)), 1);
    EXPECT_EQ(mpDoc->CountMasterPageUse(*mpDoc->GetMasterQdPage(0, PK_HANDOUT)), 1);
    // Adding a master assigns it to no page, so nothing uses it yet.
    EXPECT_EQ(mpDoc->CountMasterPageUse(*pBlue), 0);
    // The new slide takes the master of the existing one, which raises the count from 1 to 2.
    mpDoc->InsertNewSlide(0);
    EXPECT_EQ(mpDoc->CountMasterPageUse(*mpDoc->GetMasterQdPage(0, PK_STANDARD)), 2);
}

TEST_F(MastersTest, UnusedMastersGoUnlessPreciousOrNotDuplicated)
{
    struct Case
    {
        bool mbPrecious;
        bool mbDuplicate; // a second pair of the same layout
        bool mbOnlyDuplicates;
        const char* mpAfter;
        size_t mnBlueSheets;
    };
    // In full removal an unused pair stays only if precious, and both of two plain duplicates go.
    // With mbOnlyDuplicates a single pair stays in either case, and of two one is left.
    const Case aCases[] = {
        {false, false, false, "Default", 0},
        {true, false, false, "Default Blue", 14},
        {true, false, true, "Default Blue", 14},
        {false, false, true, "Default Blue", 14},
        // one of two duplicates goes, precious or not; the layout stays with the other
        {true, true, true, "Default Blue", 14},
        {false, true, false, "Default", 0},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.mpAfter);
        // The framework has already run SetUp once; running it again for each case keeps the
        // masters of one case out of the next.
        SetUp();
        addMasterPair("Blue", rCase.mbPrecious);
        if (rCase.mbDuplicate)
            addMasterPair("Blue", rCase.mbPrecious);
        // A null first argument puts all masters up for removal, not just one; the last argument
        // leaves undo out, as no manager is attached here.
        mpDoc->RemoveObsoleteMasterPages(nullptr, rCase.mbOnlyDuplicates, false);
        EXPECT_EQ(masters(), rCase.mpAfter);
        EXPECT_EQ(layoutSheets("Blue"), rCase.mnBlueSheets);
        // the used default layout always stays
        EXPECT_EQ(layoutSheets(QdResId(STR_LAYOUT_DEFAULT_NAME).toString().toUtf8().getStr()), 14u);
        TearDown();
    }
}

TEST_F(MastersTest, UndoBringsTheMastersAndTheirSheetsBack)
{
    // Attached before the pairs are added, yet only two steps are counted below: adding masters
    // this way records none.
    mpDoc->SetQdrUndoManager(&maUndo);
    QdPage* pRed = addMasterPair("Red", false);
    addMasterPair("Blue", false);
    // only the given master is looked at
    mpDoc->RemoveObsoleteMasterPages(pRed, false, true);
    EXPECT_EQ(masters(), "Default Blue");
    EXPECT_EQ(layoutSheets("Red"), 0u);
    EXPECT_EQ(layoutSheets("Blue"), 14u);

    // the pages' removal and the sheets' are two steps
    EXPECT_EQ(maUndo.GetUndoActionCount(), 2);
    // Both steps are needed, as one brings back the pages and the other the sheets.
    maUndo.Undo(2);
    // back in their places
    EXPECT_EQ(masters(), "Default Red Blue");
    EXPECT_EQ(layoutSheets("Red"), 14u);
    maUndo.Redo(2);
    EXPECT_EQ(masters(), "Default Blue");
    EXPECT_EQ(layoutSheets("Red"), 0u);
}

TEST_F(MastersTest, LoadingDropsDuplicateMastersAndFlagsTheBackgrounds)
{
    QdPage* pDefault = mpDoc->GetMasterQdPage(0, PK_STANDARD);
    const std::string aLayout = pDefault->GetLayoutName().toUtf8().getStr();
    const std::string aDefault = aLayout.substr(0, aLayout.find("~LT~"));
    // a loaded duplicate of the default master, unused and precious
    QdPage* pCopy = addMasterPair(aDefault, true);
    // Clears the flag on both masters, so whichever one is left must have had it set by the
    // completion of the load.
    for (QdPage* pMaster : {pDefault, pCopy})
        // as read from a file
        pMaster->CreateDefaultPresObj(PRESOBJ_BACKGROUND, true)->SetBackgroundObj(false);
    mpDoc->CompleteNewOrLoad(DOC_LOADED);
    EXPECT_EQ(masters(), aDefault);
    // Looked up afresh and not through pDefault or pCopy, since one of the two masters has been
    // dropped.
    QdrObject* pBackground = mpDoc->GetMasterQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_BACKGROUND);
    ASSERT_NE(pBackground, nullptr);
    EXPECT_TRUE(pBackground->IsBackgroundObj());
}

TEST_F(MastersTest, NewBackgroundObjectsCarryTheFlag)
{
    QdrObject* pBackground =
        mpDoc->GetMasterQdPage(0, PK_STANDARD)->CreateDefaultPresObj(PRESOBJ_BACKGROUND, true);
    ASSERT_NE(pBackground, nullptr);
    EXPECT_TRUE(pBackground->IsBackgroundObj());
    // The clone belongs to no page, so the test owns it; the flag has to travel with the copy.
    std::unique_ptr<QdrObject> pClone(pBackground->Clone());
    EXPECT_TRUE(pClone->IsBackgroundObj());
}

TEST_F(MastersTest, ReplacedPagesFollowInEveryCustomShow)
{
    mpDoc->InsertNewSlide(0);
    QdPage* pFirst = mpDoc->GetQdPage(0, PK_STANDARD);
    QdPage* pSecond = mpDoc->GetQdPage(1, PK_STANDARD);
    QdCustomShowList* pList = mpDoc->GetCustomShowList(true);
    // Two shows with the same pages, so that a replacement that stopped after the first show would
    // be noticed.
    for (int i = 0; i < 2; ++i)
    {
        auto* pShow = new QdCustomShow(mpDoc.get());
        pShow->Insert(pFirst);
        pShow->Insert(pSecond);
        pList->Insert(pShow);
    }
    // The second page may then stand twice in a show: first, second becomes second, second. The
    // entries are not merged.
    mpDoc->ReplacePageInCustomShows(pFirst, pSecond);
    for (sal_uInt32 i = 0; i < 2; ++i)
    {
        QdCustomShow* pShow = pList->GetObject(i);
        ASSERT_EQ(pShow->Count(), 2u);
        EXPECT_EQ(pShow->GetObject(0), pSecond);
        EXPECT_EQ(pShow->GetObject(1), pSecond);
    }
    // Without a replacement the page is taken out, at each place it occurs: the show that held it
    // twice ends up empty and keeps no null entries.
    mpDoc->ReplacePageInCustomShows(pSecond, nullptr);
    EXPECT_EQ(pList->GetObject(1)->Count(), 0u);
}

// The bare layout name of the master a page shows, read from the master itself and not from the
// page's own layout name.
std::string layoutOf(QdPage* pPage)
{
    // TRG_GetMasterPage gives a reference, so a page without a master has to be sorted out first.
    if (!pPage->TRG_HasMasterPage())
        return "none";
    const std::string aLayout =
        static_cast<QdPage&>(pPage->TRG_GetMasterPage()).GetLayoutName().toUtf8().getStr();
    return aLayout.substr(0, aLayout.find("~LT~"));
}

TEST_F(MastersTest, ALayoutFromAnotherDocumentIsCopiedAndTheSourceKeepsIt)
{
    auto pSource = std::make_unique<QdDrawDocument>(DOCUMENT_TYPE_IMPRESS);
    pSource->CreateFirstPages();
    pSource->CompleteNewOrLoad(NEW_DOC);
    QdPage* pBlue = addMasterPair(*pSource, "Blue", true);
    // Marks the source's title sheet with a height of 2000, so that a copied sheet can be told
    // from one newly made under the same name.
    pSource->GetQdStyleSheetPool()
        ->Find(u"Blue~LT~" + QdResId(STR_LAYOUT_TITLE).toString(), QFX_STYLE_FAMILY_PAGE)
        ->GetItemSet()
        .Put(QvxFontHeightItem(2000, 100, EE_CHAR_FONTHEIGHT));
    // A second slide keeps the default layout in use while the first one changes over.
    mpDoc->InsertNewSlide(0);

    // Only slide 0 is named, but its notes page changes along with it.
    mpDoc->SetMasterPage(0, u"Blue", pSource.get(), false, false);
    EXPECT_EQ(layoutOf(mpDoc->GetQdPage(0, PK_STANDARD)), "Blue");
    EXPECT_EQ(layoutOf(mpDoc->GetQdPage(0, PK_NOTES)), "Blue");
    EXPECT_EQ(layoutOf(mpDoc->GetQdPage(1, PK_STANDARD)), "Default");
    EXPECT_EQ(masters(), "Default Blue");
    EXPECT_EQ(layoutSheets("Blue"), 14u);
    // the sheets came with their items
    const QfxItemSet& rTitle =
        mpDoc->GetQdStyleSheetPool()
            ->Find(u"Blue~LT~" + QdResId(STR_LAYOUT_TITLE).toString(), QFX_STYLE_FAMILY_PAGE)
            ->GetItemSet();
    EXPECT_EQ(static_cast<const QvxFontHeightItem&>(rTitle.Get(EE_CHAR_FONTHEIGHT)).GetHeight(),
              2000u);
    // the other document keeps its masters
    EXPECT_EQ(masters(*pSource), "Default Blue");
    // Still the same page object in the source: the master was copied, not moved.
    EXPECT_EQ(pSource->GetMasterQdPage(1, PK_STANDARD), pBlue);

    // the last slide of the default layout goes over too: the unused default master goes; the
    // layout is taken again, as a second pair that the slides of the old layout show
    mpDoc->SetMasterPage(1, u"Blue", pSource.get(), false, false);
    EXPECT_EQ(masters(), "Blue Blue");
    EXPECT_EQ(mpDoc->CountMasterPageUse(*mpDoc->GetMasterQdPage(0, PK_STANDARD)), 1);
    EXPECT_EQ(mpDoc->CountMasterPageUse(*mpDoc->GetMasterQdPage(1, PK_STANDARD)), 1);
}

// Taking a layout over overwrites the sheets of that name this document has; undo gives them
// their own attributes back, and an attribute only the other document's sheet had goes again.
TEST_F(MastersTest, OverwrittenLayoutSheetsComeBackOnUndo)
{
    auto pSource = std::make_unique<QdDrawDocument>(DOCUMENT_TYPE_IMPRESS);
    pSource->CreateFirstPages();
    pSource->CompleteNewOrLoad(NEW_DOC);
    addMasterPair(*pSource, "Blue", true);
    // One name finds the sheet in both documents, which is what makes the takeover overwrite this
    // document's own.
    const rtl::OUString aTitle = u"Blue~LT~" + QdResId(STR_LAYOUT_TITLE).toString();
    QfxItemSet& rSourceTitle =
        pSource->GetQdStyleSheetPool()->Find(aTitle, QFX_STYLE_FAMILY_PAGE)->GetItemSet();
    rSourceTitle.Put(QvxFontHeightItem(2000, 100, EE_CHAR_FONTHEIGHT));
    rSourceTitle.Put(QvxWeightItem(WEIGHT_BOLD, EE_CHAR_WEIGHT));

    addMasterPair("Blue", true);
    QfxStyleSheetBase* pOwn = mpDoc->GetQdStyleSheetPool()->Find(aTitle, QFX_STYLE_FAMILY_PAGE);
    ASSERT_TRUE(pOwn);
    // The own sheet has to differ from the source's in two ways: a height of 1000 against 2000,
    // and no weight at all against bold. The second shows whether undo also removes an attribute
    // that was added.
    pOwn->GetItemSet().ClearItem(EE_CHAR_WEIGHT);
    pOwn->GetItemSet().Put(QvxFontHeightItem(1000, 100, EE_CHAR_FONTHEIGHT));
    mpDoc->InsertNewSlide(0);
    // Attached only after the preparation, so undoing the whole stack takes back just the
    // takeover.
    mpDoc->SetQdrUndoManager(&maUndo);

    // Counts the data-changed hints of the sheet and ignores others; it shows that undo tells
    // listeners, and does not just swap the attributes silently.
    struct Counter : QfxListener
    {
        int mnChanged = 0;
        void Notify(QfxBroadcaster&, const QfxHint& rHint) override
        {
            if (auto* pSimple = dynamic_cast<const QfxSimpleHint*>(&rHint);
                pSimple && pSimple->GetId() == QFX_HINT_DATACHANGED)
                ++mnChanged;
        }
    } aCounter;
    aCounter.StartListening(*static_cast<QfxStyleSheet*>(pOwn));

    // Reads through the same sheet pointer each time, so the sheet must be overwritten in place
    // and not replaced by a new object.
    const auto height = [pOwn]
    {
        return static_cast<const QvxFontHeightItem&>(pOwn->GetItemSet().Get(EE_CHAR_FONTHEIGHT))
            .GetHeight();
    };
    mpDoc->SetMasterPage(0, u"Blue", pSource.get(), false, false);
    EXPECT_EQ(height(), 2000u);
    EXPECT_TRUE(pOwn->GetItemSet().HasItem(EE_CHAR_WEIGHT));

    // The takeover may have sent hints of its own, so only those that come after this point count
    // for undo.
    const int nBefore = aCounter.mnChanged;
    maUndo.Undo(maUndo.GetUndoActionCount());
    EXPECT_EQ(height(), 1000u);
    EXPECT_FALSE(pOwn->GetItemSet().HasItem(EE_CHAR_WEIGHT));
    EXPECT_GT(aCounter.mnChanged, nBefore);
    maUndo.Redo(maUndo.GetRedoActionCount());
    EXPECT_EQ(height(), 2000u);
    EXPECT_TRUE(pOwn->GetItemSet().HasItem(EE_CHAR_WEIGHT));
    aCounter.EndListening(*static_cast<QfxStyleSheet*>(pOwn));
}

// The step names the style as the user knows it: without the layout's name, outline levels by
// their shown name.
TEST_F(MastersTest, StyleUndoStepsNameTheStyle)
{
    addMasterPair("Blue", true);
    QdStyleSheetPool& rPool = *mpDoc->GetQdStyleSheetPool();
    // Three kinds of name: a title sheet shown under another name, an outline level that keeps its
    // number, and a paragraph style without a layout prefix, shown as it is.
    const struct
    {
        rtl::OUString aSheet;
        QfxStyleFamily eFamily;
        rtl::OUString aShown;
    } aCases[] = {
        {u"Blue~LT~" + QdResId(STR_LAYOUT_TITLE).toString(), QFX_STYLE_FAMILY_PAGE,
         QdResId(STR_PSEUDOSHEET_TITLE).toString()},
        {u"Blue~LT~" + QdResId(STR_LAYOUT_OUTLINE).toString() + u" 2", QFX_STYLE_FAMILY_PAGE,
         QdResId(STR_LAYOUT_OUTLINE).toString() + u" 2"},
        {QdResId(STR_STANDARD_STYLESHEET_NAME).toString(), QFX_STYLE_FAMILY_PARA,
         QdResId(STR_STANDARD_STYLESHEET_NAME).toString()},
    };
    for (const auto& c : aCases)
    {
        QfxStyleSheetBase* pSheet = rPool.Find(c.aSheet, c.eFamily);
        ASSERT_TRUE(pSheet) << c.aSheet.toUtf8().getStr();
        // Made only for its comment and never undone or redone, so the sheet's own attributes will
        // do as the new ones.
        StyleSheetUndoAction aAction(mpDoc.get(), pSheet, &pSheet->GetItemSet());
        EXPECT_EQ(aAction.GetComment(), u"Change style " + c.aShown) << c.aSheet.toUtf8().getStr();
    }
}

TEST_F(MastersTest, WithoutASourceASlideGetsANewDefaultLayout)
{
    mpDoc->InsertNewSlide(0);
    // With neither a name nor a source a new layout is made, named after the default one with the
    // first free number: 1 here, 2 for the next.
    mpDoc->SetMasterPage(1, rtl::OUString(), nullptr, false, true);
    const std::string aBase = QdResId(STR_LAYOUT_DEFAULT_NAME).toString().toUtf8().getStr();
    EXPECT_EQ(layoutOf(mpDoc->GetQdPage(1, PK_STANDARD)), aBase + "1");
    EXPECT_EQ(layoutOf(mpDoc->GetQdPage(1, PK_NOTES)), aBase + "1");
    EXPECT_EQ(layoutOf(mpDoc->GetQdPage(0, PK_STANDARD)), aBase);
    EXPECT_EQ(mpDoc->GetQdPage(1, PK_STANDARD)->GetAutoLayout(), AUTOLAYOUT_NONE);
    EXPECT_EQ(mpDoc->GetQdPage(1, PK_NOTES)->GetAutoLayout(), AUTOLAYOUT_NOTES);
    EXPECT_EQ(layoutSheets((aBase + "1").c_str()), 14u);
    // the next one takes the next number; with all pages every slide of the layout changes
    mpDoc->SetMasterPage(0, rtl::OUString(), nullptr, true, true);
    // Slide 0 is the only one left on the old default layout. Slide 1 already has the layout
    // numbered 1, so even the call for all pages leaves it alone.
    EXPECT_EQ(layoutOf(mpDoc->GetQdPage(0, PK_STANDARD)), aBase + "2");
    EXPECT_EQ(layoutOf(mpDoc->GetQdPage(1, PK_STANDARD)), aBase + "1");
    // the default layout's master is unused now but precious: it stays
    EXPECT_EQ(masters(), aBase + " " + aBase + "1 " + aBase + "2");
    EXPECT_EQ(mpDoc->CountMasterPageUse(*mpDoc->GetMasterQdPage(0, PK_STANDARD)), 0);
}

TEST_F(MastersTest, RenamingALayoutRenamesItsSheetsPagesAndMasters)
{
    addMasterPair("XDefault", false);
    // The old name is passed in full, with separator and outline name, the new one bare. It is
    // kept as a string of its own because the page's name changes below.
    const rtl::OUString aOld = mpDoc->GetQdPage(0, PK_STANDARD)->GetLayoutName();
    const std::string aBase = QdResId(STR_LAYOUT_DEFAULT_NAME).toString().toUtf8().getStr();
    mpDoc->RenameLayoutTemplate(aOld, u"Red");
    EXPECT_EQ(layoutSheets("Red"), 14u);
    EXPECT_EQ(layoutSheets(aBase.c_str()), 0u);
    // a layout whose name only ends like the old one keeps its sheets
    EXPECT_EQ(layoutSheets("XDefault"), 14u);
    // The page gets the full form built from the new name, while the master's own name is the bare
    // one.
    EXPECT_EQ(mpDoc->GetQdPage(0, PK_STANDARD)->GetLayoutName(),
              u"Red~LT~" + QdResId(STR_LAYOUT_OUTLINE).toString());
    EXPECT_EQ(mpDoc->GetMasterQdPage(0, PK_STANDARD)->GetRealName(), rtl::OUString(u"Red"));
    EXPECT_EQ(masters(), "Red XDefault");
}

TEST_F(MastersTest, UndoOfALayoutRenameFindsTheSheetsUnderTheNewNameAndRedoRenamesAgain)
{
    const std::string aBase = QdResId(STR_LAYOUT_DEFAULT_NAME).toString().toUtf8().getStr();
    const rtl::OUString aOld = mpDoc->GetQdPage(0, PK_STANDARD)->GetLayoutName();
    // The action is made before the rename, from the page's full layout name.
    RenameLayoutTemplateUndoAction aAction(mpDoc.get(), aOld, u"Red");
    // The rename is done by the document, not by the action, which therefore starts in the state
    // after the change, ready for Undo.
    mpDoc->RenameLayoutTemplate(aOld, u"Red");
    ASSERT_EQ(masters(), "Red");

    aAction.Undo();
    EXPECT_EQ(masters(), aBase);
    EXPECT_EQ(layoutSheets(aBase.c_str()), 14u);
    EXPECT_EQ(layoutSheets("Red"), 0u);
    // The full name has to come back exactly, on the notes page too, as later lookups start from
    // it.
    EXPECT_EQ(mpDoc->GetQdPage(0, PK_STANDARD)->GetLayoutName(), aOld);
    EXPECT_EQ(mpDoc->GetQdPage(0, PK_NOTES)->GetLayoutName(), aOld);

    aAction.Redo();
    EXPECT_EQ(masters(), "Red");
    EXPECT_EQ(layoutSheets("Red"), 14u);
    EXPECT_FALSE(aAction.GetComment().isEmpty());
}

} // namespace
