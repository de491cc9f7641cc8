// The presentation layout of a page: master page choice, the style sheets objects use and the
// outline sheets the outline placeholder listens to.
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdglob.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/stlpool.hxx>
#include <docmodel/stlsheet.hxx>

#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace pagelayouttest
{

// Sheet names contain resource strings, so they are built through this lookup at run time. It
// needs the resource directory that the fixture's suite set-up registers.
rtl::OUString res(sal_uInt16 nId)
{
    return QdResId(nId).toString();
}

// Builds the full name a page stores. "Blue" becomes "Blue~LT~" followed by the outline string,
// while SetPresentationLayout is given the bare prefix.
rtl::OUString layoutName(const char* pPrefix)
{
    return rtl::OUString::createFromAscii(pPrefix) + "~LT~" + res(STR_LAYOUT_OUTLINE);
}

// Levels count from 1 and follow the layout name after one space, so callers working with
// zero-based depths must add one first.
rtl::OUString outlineSheet(const char* pPrefix, int nLevel)
{
    return layoutName(pPrefix) + " " + rtl::OUString::number(nLevel);
}

/** Outline text: one paragraph per depth given, each using the old layout's sheet of its level. */
OutlinerParaObject* outlineText(const char* pPrefix, const std::vector<sal_Int16>& rDepths)
{
    EditTextObject t;
    std::vector<ParagraphData> aData;
    for (sal_Int16 nDepth : rDepths)
    {
        EEParaData aPara;
        aPara.aText = rtl::OUString(u"point");
        // Depth -1 and depth 0 both map to the level 1 sheet. Depth 2 gives level 3 and depth 8
        // gives level 9, the highest level used here.
        aPara.aStyleName = outlineSheet(pPrefix, nDepth < 0 ? 1 : nDepth + 1);
        aPara.nStyleFamily = QFX_STYLE_FAMILY_PAGE;
        t.paras().push_back(aPara);
        ParagraphData d;
        // The depths travel in a separate vector, so entry n here must belong to paragraph n of
        // the text. Both are appended in the same pass.
        d.nDepth = nDepth;
        aData.push_back(d);
    }
    return new OutlinerParaObject(t, aData, OUTLINERMODE_OUTLINEOBJECT);
}

// Reads the sheet name stored in the text itself, which may name a sheet the pool no longer has.
// The object must already have text, because the pointer is not checked.
rtl::OUString sheetOfParagraph(const QdrObject& rObj, sal_uInt16 nPara)
{
    rtl::OUString aName;
    sal_uInt16 nFamily = 0;
    rObj.GetOutlinerParaObject()->GetTextObject().GetStyleSheet(nPara, aName, nFamily);
    return aName;
}

// Gives each test a fresh document with one slide on the "Default" layout and sheets for three
// layouts. Masters are left to the tests, since their number and order matter to some of them.
struct LayoutFixture : ::testing::Test
{
    static void SetUpTestSuite()
    {
        // Must run before the constructor, because the layout names built there read resource
        // strings.
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }

    LayoutFixture() : mxPool(maModel.GetQdStyleSheetPool())
    {
        for (const char* pPrefix : {"Default", "Blue", "Red"})
            mxPool->CreateLayoutSheets(rtl::OUString::createFromAscii(pPrefix));
        mpSlide = new QdPage(maModel, nullptr, false);
        maModel.InsertPage(mpSlide);
        mpSlide->SetLayoutName(layoutName("Default"));
    }

    // The order of calls is the order of the masters in the document, which decides the forward
    // and reverse searches.
    QdPage* addMaster(PageKind eKind, const char* pPrefix)
    {
        auto* pMaster = new QdPage(maModel, nullptr, true);
        pMaster->SetPageKind(eKind);
        maModel.InsertMasterPage(pMaster);
        pMaster->SetLayoutName(layoutName(pPrefix));
        return pMaster;
    }

    // Gives null when the pool has no such sheet. Callers that dereference the result rely on the
    // sheet still existing.
    QfxStyleSheet* sheet(const rtl::OUString& rName)
    {
        return dynamic_cast<QfxStyleSheet*>(mxPool->Find(rName, QFX_STYLE_FAMILY_PAGE));
    }

    // With bRegistered false the object is an outline by its text kind alone and is not in the
    // page's list of placeholders.
    QdrTextObj* addOutline(const std::vector<sal_Int16>& rDepths, bool bRegistered = true)
    {
        auto* pObj =
            new QdrRectObj(OBJ_OUTLINETEXT, Rectangle(Point(1000, 4000), Size(20000, 10000)));
        mpSlide->InsertObject(pObj);
        pObj->SetOutlinerParaObject(outlineText("Default", rDepths));
        if (bRegistered)
            mpSlide->InsertPresObj(pObj, PRESOBJ_OUTLINE);
        // Listens to all nine levels, whatever depths the text uses. Every "Default" level sheet
        // must exist at this point, so a test that removes one has to do so afterwards.
        for (int nLevel = 1; nLevel <= 9; ++nLevel)
            pObj->StartListening(*sheet(outlineSheet("Default", nLevel)));
        return pObj;
    }

    // Declared before mxPool because members are initialised in declaration order and the pool is
    // fetched from the model.
    QdDrawDocument maModel{DOCUMENT_TYPE_IMPRESS};
    QdStyleSheetPool* mxPool;
    QdPage* mpSlide = nullptr;
};

TEST_F(LayoutFixture, ChoosesTheMasterPageOfTheNewLayout)
{
    // The notes master of "Blue" comes first, so a search by layout name that ignored the page
    // kind would pick it instead of a standard master.
    QdPage* pNotesBlue = addMaster(PK_NOTES, "Blue");
    QdPage* pDefaultStd = addMaster(PK_STANDARD, "Default");
    QdPage* pBlueStd1 = addMaster(PK_STANDARD, "Blue");
    QdPage* pBlueStd2 = addMaster(PK_STANDARD, "Blue");
    (void)pNotesBlue;

    // mpStart is the slide's master before the call and mpExpected the one after it.
    struct Case
    {
        const char* mpPrefix;
        bool mbSetMaster;
        bool mbReverse;
        QdPage* mpStart;
        QdPage* mpExpected;
    };
    const Case aCases[] = {
        {"Blue", true, false, pDefaultStd, pBlueStd1},
        {"Blue", true, true, pDefaultStd, pBlueStd2}, // from the last master backwards
        {"Red", true, false, pBlueStd2, pDefaultStd}, // none of that layout: the first of the kind
        {"Default", true, false, pDefaultStd, pDefaultStd}, // already its master
        {"Blue", false, false, pDefaultStd, pDefaultStd},   // no master change asked for
    };
    // A set holding just layer 3 serves as a marker: it differs from the full set, so a reset of
    // the visible layers shows up.
    SetOfByte aSomeLayers;
    aSomeLayers.Set(3);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.mpPrefix << " reverse " << c.mbReverse << " set " << c.mbSetMaster);
        // The slide is reused for all cases, so master and visible layers are put back first. The
        // layout name is not: the second case starts with the slide already named "Blue", yet
        // still has to find the last "Blue" master.
        mpSlide->TRG_SetMasterPage(*c.mpStart);
        mpSlide->TRG_SetMasterPageVisibleLayers(aSomeLayers);
        mpSlide->SetPresentationLayout(rtl::OUString::createFromAscii(c.mpPrefix), true,
                                       c.mbSetMaster, c.mbReverse);
        EXPECT_EQ(mpSlide->TRG_GetMasterPagePtr(), c.mpExpected);
        EXPECT_EQ(mpSlide->GetLayoutName(), layoutName(c.mpPrefix));
        // a new master shows all its layers; the same one keeps what the page showed of it
        EXPECT_EQ(mpSlide->TRG_GetMasterPageVisibleLayers() == aSomeLayers,
                  c.mpExpected == c.mpStart);
    }

    // A master page keeps its (absent) master link.
    pDefaultStd->SetPresentationLayout(rtl::OUString(u"Blue"), true, true, false);
    // Two "Blue" standard masters exist and a master change was asked for, but a master page only
    // takes over the name.
    EXPECT_FALSE(pDefaultStd->TRG_HasMasterPage());
    EXPECT_EQ(pDefaultStd->GetLayoutName(), layoutName("Blue"));
}

TEST_F(LayoutFixture, ReplacingRenamesOutlineParagraphSheetsAndListening)
{
    addMaster(PK_STANDARD, "Blue");
    // The depths cover no level, the first, a middle and the last one, giving sheets 1, 1, 3 and
    // 9.
    QdrTextObj* pOutline = addOutline({-1, 0, 2, 8});
    mpSlide->SetPresentationLayout(rtl::OUString(u"Blue"), true, true, false);

    const int aLevels[] = {1, 1, 3, 9};
    for (sal_uInt16 nPara = 0; nPara < 4; ++nPara)
        EXPECT_EQ(sheetOfParagraph(*pOutline, nPara), outlineSheet("Blue", aLevels[nPara]))
            << nPara;
    // Listening moves for all nine levels, including those that no paragraph uses. Otherwise a
    // paragraph later moved to such a level would miss changes of its sheet.
    for (int nLevel = 1; nLevel <= 9; ++nLevel)
    {
        EXPECT_FALSE(pOutline->IsListening(*sheet(outlineSheet("Default", nLevel)))) << nLevel;
        EXPECT_TRUE(pOutline->IsListening(*sheet(outlineSheet("Blue", nLevel)))) << nLevel;
    }
    // The object as a whole carries the level 1 sheet, which is also the one the page reports for
    // its outline placeholder.
    EXPECT_EQ(pOutline->GetStyleSheet(), mpSlide->GetStyleSheetForPresObj(PRESOBJ_OUTLINE));
    EXPECT_EQ(pOutline->GetStyleSheet(), sheet(outlineSheet("Blue", 1)));
}

TEST_F(LayoutFixture, AMissingLevelSheetIsNamedOnlyInTheFirstOutline)
{
    // Removed before the switch, so the new layout has no counterpart for paragraphs at depth 2.
    mxPool->Remove(sheet(outlineSheet("Red", 3)));
    QdrTextObj* pFirst = addOutline({0, 2});
    // Inserted second and not registered, so it is reached by its object kind and comes after the
    // first outline.
    QdrTextObj* pSecond = addOutline({0, 2}, false);
    mpSlide->SetPresentationLayout(rtl::OUString(u"Red"), true, false, false);

    // Level 1 exists in "Red" and is renamed in both outlines. For level 3 the first outline gets
    // the name "Red" 3 although no such sheet exists, while the second keeps "Default" 3.
    EXPECT_EQ(sheetOfParagraph(*pFirst, 0), outlineSheet("Red", 1));
    EXPECT_EQ(sheetOfParagraph(*pFirst, 1), outlineSheet("Red", 3));
    EXPECT_EQ(sheetOfParagraph(*pSecond, 0), outlineSheet("Red", 1));
    EXPECT_EQ(sheetOfParagraph(*pSecond, 1), outlineSheet("Default", 3));
    // Both give up the old level-3 sheet; there is no new one to listen to.
    for (QdrTextObj* pObj : {pFirst, pSecond})
        EXPECT_FALSE(pObj->IsListening(*sheet(outlineSheet("Default", 3))));

    // Without replacing, every outline object names the sheets of the new layout.
    mpSlide->SetPresentationLayout(rtl::OUString(u"Blue"), false, false, false);
    // The second paragraphs start from different names, "Red" 3 and "Default" 3, and both must end
    // at "Blue" 3.
    for (QdrTextObj* pObj : {pFirst, pSecond})
    {
        EXPECT_EQ(sheetOfParagraph(*pObj, 0), outlineSheet("Blue", 1));
        EXPECT_EQ(sheetOfParagraph(*pObj, 1), outlineSheet("Blue", 3));
        EXPECT_TRUE(pObj->IsListening(*sheet(outlineSheet("Blue", 3))));
    }
}

TEST_F(LayoutFixture, ObjectsGetTheSheetsOfTheirKindInTheNewLayout)
{
    // Recognised as a title by its object kind alone.
    auto* pTitle =
        new QdrRectObj(OBJ_TITLETEXT, Rectangle(Point(0, 0), Size(100, 100))); // not registered
    mpSlide->InsertObject(pTitle);
    // Plain text by kind, so only its registration as a notes placeholder decides which sheet it
    // gets.
    auto* pNotes = new QdrRectObj(OBJ_TEXT, Rectangle(Point(0, 0), Size(100, 100)));
    mpSlide->InsertObject(pNotes);
    mpSlide->InsertPresObj(pNotes, PRESOBJ_NOTES);
    auto* pPlain = new QdrRectObj(OBJ_TEXT, Rectangle(Point(0, 0), Size(100, 100)));
    mpSlide->InsertObject(pPlain);
    // A sheet of the old layout, chosen so that keeping it proves the object was passed over, not
    // merely that its sheet lay outside the layouts.
    QfxStyleSheet* pOwn = sheet(rtl::OUString(u"Default~LT~") + res(STR_LAYOUT_NOTES));
    pPlain->SetStyleSheet(pOwn, true);

    mpSlide->SetPresentationLayout(rtl::OUString(u"Blue"), true, false, false);
    EXPECT_EQ(pTitle->GetStyleSheet(), sheet(rtl::OUString(u"Blue~LT~") + res(STR_LAYOUT_TITLE)));
    EXPECT_EQ(pNotes->GetStyleSheet(), sheet(rtl::OUString(u"Blue~LT~") + res(STR_LAYOUT_NOTES)));
    EXPECT_EQ(pPlain->GetStyleSheet(), pOwn);
}

TEST_F(LayoutFixture, EndListenOutlineTextStopsAtTheFirstMissingSheet)
{
    QdrTextObj* pOutline = addOutline({0});
    // Done after addOutline, which needs all nine sheets.
    mxPool->Remove(sheet(outlineSheet("Default", 5)));
    mpSlide->EndListenOutlineText();
    for (int nLevel = 1; nLevel <= 9; ++nLevel)
    {
        // Level 5 is gone from the pool, so the lookup gives null and that round is skipped.
        if (QfxStyleSheet* s = sheet(outlineSheet("Default", nLevel)))
        {
            // Levels 1 to 4 were given up before the gap was met. Levels 6 to 9 are still listened
            // to.
            EXPECT_EQ(pOutline->IsListening(*s), nLevel > 5) << nLevel;
        }
    }
}
} // namespace pagelayouttest
} // namespace
