// The presentation layout of a page: master page choice, the style sheets objects use and the
// outline sheets the outline placeholder listens to.
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdglob.hxx>
#include <module/qdresid.hxx>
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

rtl::OUString res(sal_uInt16 nId)
{
    return QdResId(nId).toString();
}

rtl::OUString layoutName(const char* pPrefix)
{
    return rtl::OUString::createFromAscii(pPrefix) + "~LT~" + res(STR_LAYOUT_OUTLINE);
}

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
        aPara.aStyleName = outlineSheet(pPrefix, nDepth < 0 ? 1 : nDepth + 1);
        aPara.nStyleFamily = QFX_STYLE_FAMILY_PAGE;
        t.paras().push_back(aPara);
        ParagraphData d;
        d.nDepth = nDepth;
        aData.push_back(d);
    }
    return new OutlinerParaObject(t, aData, OUTLINERMODE_OUTLINEOBJECT);
}

rtl::OUString sheetOfParagraph(const QdrObject& rObj, sal_uInt16 nPara)
{
    rtl::OUString aName;
    sal_uInt16 nFamily = 0;
    rObj.GetOutlinerParaObject()->GetTextObject().GetStyleSheet(nPara, aName, nFamily);
    return aName;
}

struct LayoutFixture : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }

    LayoutFixture() : m_xPool(m_aModel.GetQdStyleSheetPool())
    {
        for (const char* pPrefix : {"Default", "Blue", "Red"})
            m_xPool->CreateLayoutSheets(rtl::OUString::createFromAscii(pPrefix));
        m_pSlide = new QdPage(m_aModel, nullptr, false);
        m_aModel.InsertPage(m_pSlide);
        m_pSlide->SetLayoutName(layoutName("Default"));
    }

    QdPage* addMaster(PageKind eKind, const char* pPrefix)
    {
        auto* pMaster = new QdPage(m_aModel, nullptr, true);
        pMaster->SetPageKind(eKind);
        m_aModel.InsertMasterPage(pMaster);
        pMaster->SetLayoutName(layoutName(pPrefix));
        return pMaster;
    }

    QfxStyleSheet* sheet(const rtl::OUString& rName)
    {
        return dynamic_cast<QfxStyleSheet*>(m_xPool->Find(rName, QFX_STYLE_FAMILY_PAGE));
    }

    QdrTextObj* addOutline(const std::vector<sal_Int16>& rDepths, bool bRegistered = true)
    {
        auto* pObj =
            new QdrRectObj(OBJ_OUTLINETEXT, Rectangle(Point(1000, 4000), Size(20000, 10000)));
        m_pSlide->InsertObject(pObj);
        pObj->SetOutlinerParaObject(outlineText("Default", rDepths));
        if (bRegistered)
            m_pSlide->InsertPresObj(pObj, PRESOBJ_OUTLINE);
        for (int nLevel = 1; nLevel <= 9; ++nLevel)
            pObj->StartListening(*sheet(outlineSheet("Default", nLevel)));
        return pObj;
    }

    QdDrawDocument m_aModel{DOCUMENT_TYPE_IMPRESS};
    QdStyleSheetPool* m_xPool;
    QdPage* m_pSlide = nullptr;
};

TEST_F(LayoutFixture, ChoosesTheMasterPageOfTheNewLayout)
{
    QdPage* pNotesBlue = addMaster(PK_NOTES, "Blue");
    QdPage* pDefaultStd = addMaster(PK_STANDARD, "Default");
    QdPage* pBlueStd1 = addMaster(PK_STANDARD, "Blue");
    QdPage* pBlueStd2 = addMaster(PK_STANDARD, "Blue");
    (void)pNotesBlue;

    struct Case
    {
        const char* m_pPrefix;
        bool m_bSetMaster;
        bool m_bReverse;
        QdPage* m_pStart;
        QdPage* m_pExpected;
    };
    const Case aCases[] = {
        {"Blue", true, false, pDefaultStd, pBlueStd1},
        {"Blue", true, true, pDefaultStd, pBlueStd2}, // from the last master backwards
        {"Red", true, false, pBlueStd2, pDefaultStd}, // none of that layout: the first of the kind
        {"Default", true, false, pDefaultStd, pDefaultStd}, // already its master
        {"Blue", false, false, pDefaultStd, pDefaultStd},   // no master change asked for
    };
    SetOfByte aSomeLayers;
    aSomeLayers.Set(3);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.m_pPrefix << " reverse " << c.m_bReverse << " set " << c.m_bSetMaster);
        m_pSlide->TRG_SetMasterPage(*c.m_pStart);
        m_pSlide->TRG_SetMasterPageVisibleLayers(aSomeLayers);
        m_pSlide->SetPresentationLayout(rtl::OUString::createFromAscii(c.m_pPrefix), true,
                                        c.m_bSetMaster, c.m_bReverse);
        EXPECT_EQ(m_pSlide->TRG_GetMasterPagePtr(), c.m_pExpected);
        EXPECT_EQ(m_pSlide->GetLayoutName(), layoutName(c.m_pPrefix));
        // a new master shows all its layers; the same one keeps what the page showed of it
        EXPECT_EQ(m_pSlide->TRG_GetMasterPageVisibleLayers() == aSomeLayers,
                  c.m_pExpected == c.m_pStart);
    }

    // A master page keeps its (absent) master link.
    pDefaultStd->SetPresentationLayout(rtl::OUString(u"Blue"), true, true, false);
    EXPECT_FALSE(pDefaultStd->TRG_HasMasterPage());
    EXPECT_EQ(pDefaultStd->GetLayoutName(), layoutName("Blue"));
}

TEST_F(LayoutFixture, ReplacingRenamesOutlineParagraphSheetsAndListening)
{
    addMaster(PK_STANDARD, "Blue");
    QdrTextObj* pOutline = addOutline({-1, 0, 2, 8});
    m_pSlide->SetPresentationLayout(rtl::OUString(u"Blue"), true, true, false);

    const int aLevels[] = {1, 1, 3, 9};
    for (sal_uInt16 nPara = 0; nPara < 4; ++nPara)
        EXPECT_EQ(sheetOfParagraph(*pOutline, nPara), outlineSheet("Blue", aLevels[nPara]))
            << nPara;
    for (int nLevel = 1; nLevel <= 9; ++nLevel)
    {
        EXPECT_FALSE(pOutline->IsListening(*sheet(outlineSheet("Default", nLevel)))) << nLevel;
        EXPECT_TRUE(pOutline->IsListening(*sheet(outlineSheet("Blue", nLevel)))) << nLevel;
    }
    EXPECT_EQ(pOutline->GetStyleSheet(), m_pSlide->GetStyleSheetForPresObj(PRESOBJ_OUTLINE));
    EXPECT_EQ(pOutline->GetStyleSheet(), sheet(outlineSheet("Blue", 1)));
}

TEST_F(LayoutFixture, AMissingLevelSheetIsNamedOnlyInTheFirstOutline)
{
    m_xPool->Remove(sheet(outlineSheet("Red", 3)));
    QdrTextObj* pFirst = addOutline({0, 2});
    QdrTextObj* pSecond = addOutline({0, 2}, false);
    m_pSlide->SetPresentationLayout(rtl::OUString(u"Red"), true, false, false);

    EXPECT_EQ(sheetOfParagraph(*pFirst, 0), outlineSheet("Red", 1));
    EXPECT_EQ(sheetOfParagraph(*pFirst, 1), outlineSheet("Red", 3));
    EXPECT_EQ(sheetOfParagraph(*pSecond, 0), outlineSheet("Red", 1));
    EXPECT_EQ(sheetOfParagraph(*pSecond, 1), outlineSheet("Default", 3));
    // Both give up the old level-3 sheet; there is no new one to listen to.
    for (QdrTextObj* pObj : {pFirst, pSecond})
        EXPECT_FALSE(pObj->IsListening(*sheet(outlineSheet("Default", 3))));

    // Without replacing, every outline object names the sheets of the new layout.
    m_pSlide->SetPresentationLayout(rtl::OUString(u"Blue"), false, false, false);
    for (QdrTextObj* pObj : {pFirst, pSecond})
    {
        EXPECT_EQ(sheetOfParagraph(*pObj, 0), outlineSheet("Blue", 1));
        EXPECT_EQ(sheetOfParagraph(*pObj, 1), outlineSheet("Blue", 3));
        EXPECT_TRUE(pObj->IsListening(*sheet(outlineSheet("Blue", 3))));
    }
}

TEST_F(LayoutFixture, ObjectsGetTheSheetsOfTheirKindInTheNewLayout)
{
    auto* pTitle =
        new QdrRectObj(OBJ_TITLETEXT, Rectangle(Point(0, 0), Size(100, 100))); // not registered
    m_pSlide->InsertObject(pTitle);
    auto* pNotes = new QdrRectObj(OBJ_TEXT, Rectangle(Point(0, 0), Size(100, 100)));
    m_pSlide->InsertObject(pNotes);
    m_pSlide->InsertPresObj(pNotes, PRESOBJ_NOTES);
    auto* pPlain = new QdrRectObj(OBJ_TEXT, Rectangle(Point(0, 0), Size(100, 100)));
    m_pSlide->InsertObject(pPlain);
    QfxStyleSheet* pOwn = sheet(rtl::OUString(u"Default~LT~") + res(STR_LAYOUT_NOTES));
    pPlain->SetStyleSheet(pOwn, true);

    m_pSlide->SetPresentationLayout(rtl::OUString(u"Blue"), true, false, false);
    EXPECT_EQ(pTitle->GetStyleSheet(), sheet(rtl::OUString(u"Blue~LT~") + res(STR_LAYOUT_TITLE)));
    EXPECT_EQ(pNotes->GetStyleSheet(), sheet(rtl::OUString(u"Blue~LT~") + res(STR_LAYOUT_NOTES)));
    EXPECT_EQ(pPlain->GetStyleSheet(), pOwn);
}

TEST_F(LayoutFixture, EndListenOutlineTextStopsAtTheFirstMissingSheet)
{
    QdrTextObj* pOutline = addOutline({0});
    m_xPool->Remove(sheet(outlineSheet("Default", 5)));
    m_pSlide->EndListenOutlineText();
    for (int nLevel = 1; nLevel <= 9; ++nLevel)
    {
        if (QfxStyleSheet* s = sheet(outlineSheet("Default", nLevel)))
        {
            EXPECT_EQ(pOutline->IsListening(*s), nLevel > 5) << nLevel;
        }
    }
}

} // namespace
