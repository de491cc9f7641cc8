// Master pages: their users, removing unused and duplicated pairs with their layouts' sheets,
// the background flag of loaded masters, and pages replaced in the custom shows.
#include <docmodel/cusshow.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <module/qdresid.hxx>
#include <docmodel/qdundo.hxx>
#include <docmodel/stlsheet.hxx>
#include <dialogs/stlsheetundo.hxx>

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

struct MastersTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override
    {
        Application::ImplResetForTest();
        m_pDoc = std::make_unique<QdDrawDocument>(DOCUMENT_TYPE_IMPRESS);
        m_pDoc->CreateFirstPages();
        m_pDoc->CompleteNewOrLoad(NEW_DOC);
        m_pDoc->StopWorkStartupDelay();
    }
    void TearDown() override
    {
        m_aUndo.Clear();
        if (m_pDoc)
            m_pDoc->SetQdrUndoManager(nullptr);
        m_pDoc.reset();
        Application::ImplResetForTest();
    }

    // Appends a slide master and its notes master of that master name; returns the slide master.
    QdPage* addMasterPair(const std::string& rName, bool bPrecious)
    {
        return addMasterPair(*m_pDoc, rName, bPrecious);
    }
    static QdPage* addMasterPair(QdDrawDocument& rDoc, const std::string& rName, bool bPrecious)
    {
        const rtl::OUString aLayout =
            rtl::OUString::fromUtf8(rName + "~LT~") + QdResId(STR_LAYOUT_OUTLINE).toString();
        QdPage* pMaster = nullptr;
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
        rDoc.GetQdStyleSheetPool()->CreateLayoutSheets(rtl::OUString::fromUtf8(rName));
        return pMaster;
    }

    // "Default Blue" : the slide masters' names in order
    std::string masters() const { return masters(*m_pDoc); }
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
            EXPECT_TRUE(pNotes && pNotes->GetPageKind() == PK_NOTES) << sOut;
        }
        return sOut;
    }

    size_t layoutSheets(const char* pName) const
    {
        QdStyleSheetPool::SheetVector aSheets;
        m_pDoc->GetQdStyleSheetPool()->CollectLayoutSheets(rtl::OUString::fromUtf8(pName), aSheets);
        return aSheets.size();
    }

    qd::UndoManager m_aUndo;
    std::unique_ptr<QdDrawDocument> m_pDoc;
};

TEST_F(MastersTest, CountsThePagesThatShowAMaster)
{
    QdPage* pBlue = addMasterPair("Blue", true);
    EXPECT_EQ(m_pDoc->CountMasterPageUse(*m_pDoc->GetMasterQdPage(0, PK_STANDARD)), 1);
    EXPECT_EQ(m_pDoc->CountMasterPageUse(*m_pDoc->GetMasterQdPage(0, PK_NOTES)), 1);
    EXPECT_EQ(m_pDoc->CountMasterPageUse(*m_pDoc->GetMasterQdPage(0, PK_HANDOUT)), 1);
    EXPECT_EQ(m_pDoc->CountMasterPageUse(*pBlue), 0);
    m_pDoc->InsertNewSlide(0);
    EXPECT_EQ(m_pDoc->CountMasterPageUse(*m_pDoc->GetMasterQdPage(0, PK_STANDARD)), 2);
}

TEST_F(MastersTest, UnusedMastersGoUnlessPreciousOrNotDuplicated)
{
    struct Case
    {
        bool m_bPrecious;
        bool m_bDuplicate; // a second pair of the same layout
        bool m_bOnlyDuplicates;
        const char* m_pAfter;
        size_t m_nBlueSheets;
    };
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
        SCOPED_TRACE(rCase.m_pAfter);
        SetUp();
        addMasterPair("Blue", rCase.m_bPrecious);
        if (rCase.m_bDuplicate)
            addMasterPair("Blue", rCase.m_bPrecious);
        m_pDoc->RemoveObsoleteMasterPages(nullptr, rCase.m_bOnlyDuplicates, false);
        EXPECT_EQ(masters(), rCase.m_pAfter);
        EXPECT_EQ(layoutSheets("Blue"), rCase.m_nBlueSheets);
        // the used default layout always stays
        EXPECT_EQ(layoutSheets(QdResId(STR_LAYOUT_DEFAULT_NAME).toString().toUtf8().getStr()), 14u);
        TearDown();
    }
}

TEST_F(MastersTest, UndoBringsTheMastersAndTheirSheetsBack)
{
    m_pDoc->SetQdrUndoManager(&m_aUndo);
    QdPage* pRed = addMasterPair("Red", false);
    addMasterPair("Blue", false);
    // only the given master is looked at
    m_pDoc->RemoveObsoleteMasterPages(pRed, false, true);
    EXPECT_EQ(masters(), "Default Blue");
    EXPECT_EQ(layoutSheets("Red"), 0u);
    EXPECT_EQ(layoutSheets("Blue"), 14u);

    // the pages' removal and the sheets' are two steps
    EXPECT_EQ(m_aUndo.GetUndoActionCount(), 2);
    m_aUndo.Undo(2);
    // back in their places
    EXPECT_EQ(masters(), "Default Red Blue");
    EXPECT_EQ(layoutSheets("Red"), 14u);
    m_aUndo.Redo(2);
    EXPECT_EQ(masters(), "Default Blue");
    EXPECT_EQ(layoutSheets("Red"), 0u);
}

TEST_F(MastersTest, LoadingDropsDuplicateMastersAndFlagsTheBackgrounds)
{
    QdPage* pDefault = m_pDoc->GetMasterQdPage(0, PK_STANDARD);
    const std::string aLayout = pDefault->GetLayoutName().toUtf8().getStr();
    const std::string aDefault = aLayout.substr(0, aLayout.find("~LT~"));
    // a loaded duplicate of the default master, unused and precious
    QdPage* pCopy = addMasterPair(aDefault, true);
    for (QdPage* pMaster : {pDefault, pCopy})
        // as read from a file
        pMaster->CreateDefaultPresObj(PRESOBJ_BACKGROUND, true)->SetBackgroundObj(false);
    m_pDoc->CompleteNewOrLoad(DOC_LOADED);
    EXPECT_EQ(masters(), aDefault);
    QdrObject* pBackground =
        m_pDoc->GetMasterQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_BACKGROUND);
    ASSERT_NE(pBackground, nullptr);
    EXPECT_TRUE(pBackground->IsBackgroundObj());
}

TEST_F(MastersTest, NewBackgroundObjectsCarryTheFlag)
{
    QdrObject* pBackground =
        m_pDoc->GetMasterQdPage(0, PK_STANDARD)->CreateDefaultPresObj(PRESOBJ_BACKGROUND, true);
    ASSERT_NE(pBackground, nullptr);
    EXPECT_TRUE(pBackground->IsBackgroundObj());
    std::unique_ptr<QdrObject> pClone(pBackground->Clone());
    EXPECT_TRUE(pClone->IsBackgroundObj());
}

TEST_F(MastersTest, ReplacedPagesFollowInEveryCustomShow)
{
    m_pDoc->InsertNewSlide(0);
    QdPage* pFirst = m_pDoc->GetQdPage(0, PK_STANDARD);
    QdPage* pSecond = m_pDoc->GetQdPage(1, PK_STANDARD);
    QdCustomShowList* pList = m_pDoc->GetCustomShowList(true);
    for (int i = 0; i < 2; ++i)
    {
        auto* pShow = new QdCustomShow(m_pDoc.get());
        pShow->Insert(pFirst);
        pShow->Insert(pSecond);
        pList->Insert(pShow);
    }
    m_pDoc->ReplacePageInCustomShows(pFirst, pSecond);
    for (sal_uInt32 i = 0; i < 2; ++i)
    {
        QdCustomShow* pShow = pList->GetObject(i);
        ASSERT_EQ(pShow->Count(), 2u);
        EXPECT_EQ(pShow->GetObject(0), pSecond);
        EXPECT_EQ(pShow->GetObject(1), pSecond);
    }
    m_pDoc->ReplacePageInCustomShows(pSecond, nullptr);
    EXPECT_EQ(pList->GetObject(1)->Count(), 0u);
}

std::string layoutOf(QdPage* pPage)
{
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
    pSource->GetQdStyleSheetPool()
        ->Find(u"Blue~LT~" + QdResId(STR_LAYOUT_TITLE).toString(), QFX_STYLE_FAMILY_PAGE)
        ->GetItemSet()
        .Put(QvxFontHeightItem(2000, 100, EE_CHAR_FONTHEIGHT));
    m_pDoc->InsertNewSlide(0);

    m_pDoc->SetMasterPage(0, u"Blue", pSource.get(), false, false);
    EXPECT_EQ(layoutOf(m_pDoc->GetQdPage(0, PK_STANDARD)), "Blue");
    EXPECT_EQ(layoutOf(m_pDoc->GetQdPage(0, PK_NOTES)), "Blue");
    EXPECT_EQ(layoutOf(m_pDoc->GetQdPage(1, PK_STANDARD)), "Default");
    EXPECT_EQ(masters(), "Default Blue");
    EXPECT_EQ(layoutSheets("Blue"), 14u);
    // the sheets came with their items
    const QfxItemSet& rTitle =
        m_pDoc->GetQdStyleSheetPool()
            ->Find(u"Blue~LT~" + QdResId(STR_LAYOUT_TITLE).toString(), QFX_STYLE_FAMILY_PAGE)
            ->GetItemSet();
    EXPECT_EQ(static_cast<const QvxFontHeightItem&>(rTitle.Get(EE_CHAR_FONTHEIGHT)).GetHeight(),
              2000u);
    // the other document keeps its masters
    EXPECT_EQ(masters(*pSource), "Default Blue");
    EXPECT_EQ(pSource->GetMasterQdPage(1, PK_STANDARD), pBlue);

    // the last slide of the default layout goes over too: the unused default master goes; the
    // layout is taken again, as a second pair that the slides of the old layout show
    m_pDoc->SetMasterPage(1, u"Blue", pSource.get(), false, false);
    EXPECT_EQ(masters(), "Blue Blue");
    EXPECT_EQ(m_pDoc->CountMasterPageUse(*m_pDoc->GetMasterQdPage(0, PK_STANDARD)), 1);
    EXPECT_EQ(m_pDoc->CountMasterPageUse(*m_pDoc->GetMasterQdPage(1, PK_STANDARD)), 1);
}

// Taking a layout over overwrites the sheets of that name this document has; undo gives them
// their own attributes back, and an attribute only the other document's sheet had goes again.
TEST_F(MastersTest, OverwrittenLayoutSheetsComeBackOnUndo)
{
    auto pSource = std::make_unique<QdDrawDocument>(DOCUMENT_TYPE_IMPRESS);
    pSource->CreateFirstPages();
    pSource->CompleteNewOrLoad(NEW_DOC);
    addMasterPair(*pSource, "Blue", true);
    const rtl::OUString aTitle = u"Blue~LT~" + QdResId(STR_LAYOUT_TITLE).toString();
    QfxItemSet& rSourceTitle =
        pSource->GetQdStyleSheetPool()->Find(aTitle, QFX_STYLE_FAMILY_PAGE)->GetItemSet();
    rSourceTitle.Put(QvxFontHeightItem(2000, 100, EE_CHAR_FONTHEIGHT));
    rSourceTitle.Put(QvxWeightItem(WEIGHT_BOLD, EE_CHAR_WEIGHT));

    addMasterPair("Blue", true);
    QfxStyleSheetBase* pOwn = m_pDoc->GetQdStyleSheetPool()->Find(aTitle, QFX_STYLE_FAMILY_PAGE);
    ASSERT_TRUE(pOwn);
    pOwn->GetItemSet().ClearItem(EE_CHAR_WEIGHT);
    pOwn->GetItemSet().Put(QvxFontHeightItem(1000, 100, EE_CHAR_FONTHEIGHT));
    m_pDoc->InsertNewSlide(0);
    m_pDoc->SetQdrUndoManager(&m_aUndo);

    struct Counter : QfxListener
    {
        int m_nChanged = 0;
        void Notify(QfxBroadcaster&, const QfxHint& rHint) override
        {
            if (auto* pSimple = dynamic_cast<const QfxSimpleHint*>(&rHint);
                pSimple && pSimple->GetId() == QFX_HINT_DATACHANGED)
                ++m_nChanged;
        }
    } aCounter;
    aCounter.StartListening(*static_cast<QfxStyleSheet*>(pOwn));

    const auto height = [pOwn]
    {
        return static_cast<const QvxFontHeightItem&>(pOwn->GetItemSet().Get(EE_CHAR_FONTHEIGHT))
            .GetHeight();
    };
    m_pDoc->SetMasterPage(0, u"Blue", pSource.get(), false, false);
    EXPECT_EQ(height(), 2000u);
    EXPECT_TRUE(pOwn->GetItemSet().HasItem(EE_CHAR_WEIGHT));

    const int nBefore = aCounter.m_nChanged;
    m_aUndo.Undo(m_aUndo.GetUndoActionCount());
    EXPECT_EQ(height(), 1000u);
    EXPECT_FALSE(pOwn->GetItemSet().HasItem(EE_CHAR_WEIGHT));
    EXPECT_GT(aCounter.m_nChanged, nBefore);
    m_aUndo.Redo(m_aUndo.GetRedoActionCount());
    EXPECT_EQ(height(), 2000u);
    EXPECT_TRUE(pOwn->GetItemSet().HasItem(EE_CHAR_WEIGHT));
    aCounter.EndListening(*static_cast<QfxStyleSheet*>(pOwn));
}

// The step names the style as the user knows it: without the layout's name, outline levels by
// their shown name.
TEST_F(MastersTest, StyleUndoStepsNameTheStyle)
{
    addMasterPair("Blue", true);
    QdStyleSheetPool& rPool = *m_pDoc->GetQdStyleSheetPool();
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
        StyleSheetUndoAction aAction(m_pDoc.get(), pSheet, &pSheet->GetItemSet());
        EXPECT_EQ(aAction.GetComment(), u"Change style " + c.aShown) << c.aSheet.toUtf8().getStr();
    }
}

TEST_F(MastersTest, WithoutASourceASlideGetsANewDefaultLayout)
{
    m_pDoc->InsertNewSlide(0);
    m_pDoc->SetMasterPage(1, rtl::OUString(), nullptr, false, true);
    const std::string aBase = QdResId(STR_LAYOUT_DEFAULT_NAME).toString().toUtf8().getStr();
    EXPECT_EQ(layoutOf(m_pDoc->GetQdPage(1, PK_STANDARD)), aBase + "1");
    EXPECT_EQ(layoutOf(m_pDoc->GetQdPage(1, PK_NOTES)), aBase + "1");
    EXPECT_EQ(layoutOf(m_pDoc->GetQdPage(0, PK_STANDARD)), aBase);
    EXPECT_EQ(m_pDoc->GetQdPage(1, PK_STANDARD)->GetAutoLayout(), AUTOLAYOUT_NONE);
    EXPECT_EQ(m_pDoc->GetQdPage(1, PK_NOTES)->GetAutoLayout(), AUTOLAYOUT_NOTES);
    EXPECT_EQ(layoutSheets((aBase + "1").c_str()), 14u);
    // the next one takes the next number; with all pages every slide of the layout changes
    m_pDoc->SetMasterPage(0, rtl::OUString(), nullptr, true, true);
    EXPECT_EQ(layoutOf(m_pDoc->GetQdPage(0, PK_STANDARD)), aBase + "2");
    EXPECT_EQ(layoutOf(m_pDoc->GetQdPage(1, PK_STANDARD)), aBase + "1");
    // the default layout's master is unused now but precious: it stays
    EXPECT_EQ(masters(), aBase + " " + aBase + "1 " + aBase + "2");
    EXPECT_EQ(m_pDoc->CountMasterPageUse(*m_pDoc->GetMasterQdPage(0, PK_STANDARD)), 0);
}

TEST_F(MastersTest, RenamingALayoutRenamesItsSheetsPagesAndMasters)
{
    addMasterPair("XDefault", false);
    const rtl::OUString aOld = m_pDoc->GetQdPage(0, PK_STANDARD)->GetLayoutName();
    const std::string aBase = QdResId(STR_LAYOUT_DEFAULT_NAME).toString().toUtf8().getStr();
    m_pDoc->RenameLayoutTemplate(aOld, u"Red");
    EXPECT_EQ(layoutSheets("Red"), 14u);
    EXPECT_EQ(layoutSheets(aBase.c_str()), 0u);
    // a layout whose name only ends like the old one keeps its sheets
    EXPECT_EQ(layoutSheets("XDefault"), 14u);
    EXPECT_EQ(m_pDoc->GetQdPage(0, PK_STANDARD)->GetLayoutName(),
              u"Red~LT~" + QdResId(STR_LAYOUT_OUTLINE).toString());
    EXPECT_EQ(m_pDoc->GetMasterQdPage(0, PK_STANDARD)->GetRealName(), rtl::OUString(u"Red"));
    EXPECT_EQ(masters(), "Red XDefault");
}

} // namespace
