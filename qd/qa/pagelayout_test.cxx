// The presentation layout of a page: master page choice, the style sheets objects use and the
// outline sheets the outline placeholder listens to.
#include <drawdoc.hxx>
#include <qdpage.hxx>
#include <qdglob.hxx>
#include <qdresid.hxx>
#include <stlpool.hxx>
#include <stlsheet.hxx>

#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>

#include <gtest/gtest.h>

#include <vector>

namespace
{

rtl::OUString res(sal_uInt16 id)
{
    return QdResId(id).toString();
}

rtl::OUString layoutName(const char* prefix)
{
    return rtl::OUString::createFromAscii(prefix) + "~LT~" + res(STR_LAYOUT_OUTLINE);
}

rtl::OUString outlineSheet(const char* prefix, int level)
{
    return layoutName(prefix) + " " + rtl::OUString::number(level);
}

/** Outline text: one paragraph per depth given, each using the old layout's sheet of its level. */
OutlinerParaObject* outlineText(const char* prefix, const std::vector<sal_Int16>& depths)
{
    EditTextObject t;
    std::vector<ParagraphData> data;
    for (sal_Int16 depth : depths)
    {
        EEParaData para;
        para.aText = rtl::OUString(u"point");
        para.aStyleName = outlineSheet(prefix, depth < 0 ? 1 : depth + 1);
        para.nStyleFamily = QFX_STYLE_FAMILY_PAGE;
        t.paras().push_back(para);
        ParagraphData d;
        d.nDepth = depth;
        data.push_back(d);
    }
    return new OutlinerParaObject(t, data, OUTLINERMODE_OUTLINEOBJECT);
}

rtl::OUString sheetOfParagraph(const QdrObject& obj, sal_uInt16 para)
{
    rtl::OUString name;
    sal_uInt16 family = 0;
    obj.GetOutlinerParaObject()->GetTextObject().GetStyleSheet(para, name, family);
    return name;
}

struct LayoutFixture : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }

    LayoutFixture() : mxPool(model.GetQdStyleSheetPool())
    {
        for (const char* prefix : {"Default", "Blue", "Red"})
            mxPool->CreateLayoutSheets(rtl::OUString::createFromAscii(prefix));
        slide = new QdPage(model, nullptr, false);
        model.InsertPage(slide);
        slide->SetLayoutName(layoutName("Default"));
    }

    QdPage* addMaster(PageKind kind, const char* prefix)
    {
        auto* master = new QdPage(model, nullptr, true);
        master->SetPageKind(kind);
        model.InsertMasterPage(master);
        master->SetLayoutName(layoutName(prefix));
        return master;
    }

    QfxStyleSheet* sheet(const rtl::OUString& name)
    {
        return dynamic_cast<QfxStyleSheet*>(mxPool->Find(name, QFX_STYLE_FAMILY_PAGE));
    }

    QdrTextObj* addOutline(const std::vector<sal_Int16>& depths, bool registered = true)
    {
        auto* obj =
            new QdrRectObj(OBJ_OUTLINETEXT, Rectangle(Point(1000, 4000), Size(20000, 10000)));
        slide->InsertObject(obj);
        obj->SetOutlinerParaObject(outlineText("Default", depths));
        if (registered)
            slide->InsertPresObj(obj, PRESOBJ_OUTLINE);
        for (int level = 1; level <= 9; ++level)
            obj->StartListening(*sheet(outlineSheet("Default", level)));
        return obj;
    }

    QdDrawDocument model{DOCUMENT_TYPE_IMPRESS};
    QdStyleSheetPool* mxPool;
    QdPage* slide = nullptr;
};

TEST_F(LayoutFixture, ChoosesTheMasterPageOfTheNewLayout)
{
    QdPage* notesBlue = addMaster(PK_NOTES, "Blue");
    QdPage* defaultStd = addMaster(PK_STANDARD, "Default");
    QdPage* blueStd1 = addMaster(PK_STANDARD, "Blue");
    QdPage* blueStd2 = addMaster(PK_STANDARD, "Blue");
    (void)notesBlue;

    struct Case
    {
        const char* prefix;
        bool setMaster;
        bool reverse;
        QdPage* start;
        QdPage* expected;
    };
    const Case cases[] = {
        {"Blue", true, false, defaultStd, blueStd1},
        {"Blue", true, true, defaultStd, blueStd2}, // from the last master backwards
        {"Red", true, false, blueStd2, defaultStd}, // none of that layout: the first of the kind
        {"Default", true, false, defaultStd, defaultStd}, // already its master
        {"Blue", false, false, defaultStd, defaultStd},   // no master change asked for
    };
    SetOfByte someLayers;
    someLayers.Set(3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.prefix << " reverse " << c.reverse << " set " << c.setMaster);
        slide->TRG_SetMasterPage(*c.start);
        slide->TRG_SetMasterPageVisibleLayers(someLayers);
        slide->SetPresentationLayout(rtl::OUString::createFromAscii(c.prefix), true, c.setMaster,
                                     c.reverse);
        EXPECT_EQ(slide->TRG_GetMasterPagePtr(), c.expected);
        EXPECT_EQ(slide->GetLayoutName(), layoutName(c.prefix));
        // a new master shows all its layers; the same one keeps what the page showed of it
        EXPECT_EQ(slide->TRG_GetMasterPageVisibleLayers() == someLayers, c.expected == c.start);
    }

    // A master page keeps its (absent) master link.
    defaultStd->SetPresentationLayout(rtl::OUString(u"Blue"), true, true, false);
    EXPECT_FALSE(defaultStd->TRG_HasMasterPage());
    EXPECT_EQ(defaultStd->GetLayoutName(), layoutName("Blue"));
}

TEST_F(LayoutFixture, ReplacingRenamesOutlineParagraphSheetsAndListening)
{
    addMaster(PK_STANDARD, "Blue");
    QdrTextObj* outline = addOutline({-1, 0, 2, 8});
    slide->SetPresentationLayout(rtl::OUString(u"Blue"), true, true, false);

    const int levels[] = {1, 1, 3, 9};
    for (sal_uInt16 para = 0; para < 4; ++para)
        EXPECT_EQ(sheetOfParagraph(*outline, para), outlineSheet("Blue", levels[para])) << para;
    for (int level = 1; level <= 9; ++level)
    {
        EXPECT_FALSE(outline->IsListening(*sheet(outlineSheet("Default", level)))) << level;
        EXPECT_TRUE(outline->IsListening(*sheet(outlineSheet("Blue", level)))) << level;
    }
    EXPECT_EQ(outline->GetStyleSheet(), slide->GetStyleSheetForPresObj(PRESOBJ_OUTLINE));
    EXPECT_EQ(outline->GetStyleSheet(), sheet(outlineSheet("Blue", 1)));
}

TEST_F(LayoutFixture, AMissingLevelSheetIsNamedOnlyInTheFirstOutline)
{
    mxPool->Remove(sheet(outlineSheet("Red", 3)));
    QdrTextObj* first = addOutline({0, 2});
    QdrTextObj* second = addOutline({0, 2}, false);
    slide->SetPresentationLayout(rtl::OUString(u"Red"), true, false, false);

    EXPECT_EQ(sheetOfParagraph(*first, 0), outlineSheet("Red", 1));
    EXPECT_EQ(sheetOfParagraph(*first, 1), outlineSheet("Red", 3));
    EXPECT_EQ(sheetOfParagraph(*second, 0), outlineSheet("Red", 1));
    EXPECT_EQ(sheetOfParagraph(*second, 1), outlineSheet("Default", 3));
    // Both give up the old level-3 sheet; there is no new one to listen to.
    for (QdrTextObj* obj : {first, second})
        EXPECT_FALSE(obj->IsListening(*sheet(outlineSheet("Default", 3))));

    // Without replacing, every outline object names the sheets of the new layout.
    slide->SetPresentationLayout(rtl::OUString(u"Blue"), false, false, false);
    for (QdrTextObj* obj : {first, second})
    {
        EXPECT_EQ(sheetOfParagraph(*obj, 0), outlineSheet("Blue", 1));
        EXPECT_EQ(sheetOfParagraph(*obj, 1), outlineSheet("Blue", 3));
        EXPECT_TRUE(obj->IsListening(*sheet(outlineSheet("Blue", 3))));
    }
}

TEST_F(LayoutFixture, ObjectsGetTheSheetsOfTheirKindInTheNewLayout)
{
    auto* title =
        new QdrRectObj(OBJ_TITLETEXT, Rectangle(Point(0, 0), Size(100, 100))); // not registered
    slide->InsertObject(title);
    auto* notes = new QdrRectObj(OBJ_TEXT, Rectangle(Point(0, 0), Size(100, 100)));
    slide->InsertObject(notes);
    slide->InsertPresObj(notes, PRESOBJ_NOTES);
    auto* plain = new QdrRectObj(OBJ_TEXT, Rectangle(Point(0, 0), Size(100, 100)));
    slide->InsertObject(plain);
    QfxStyleSheet* own = sheet(rtl::OUString(u"Default~LT~") + res(STR_LAYOUT_NOTES));
    plain->SetStyleSheet(own, true);

    slide->SetPresentationLayout(rtl::OUString(u"Blue"), true, false, false);
    EXPECT_EQ(title->GetStyleSheet(), sheet(rtl::OUString(u"Blue~LT~") + res(STR_LAYOUT_TITLE)));
    EXPECT_EQ(notes->GetStyleSheet(), sheet(rtl::OUString(u"Blue~LT~") + res(STR_LAYOUT_NOTES)));
    EXPECT_EQ(plain->GetStyleSheet(), own);
}

TEST_F(LayoutFixture, EndListenOutlineTextStopsAtTheFirstMissingSheet)
{
    QdrTextObj* outline = addOutline({0});
    mxPool->Remove(sheet(outlineSheet("Default", 5)));
    slide->EndListenOutlineText();
    for (int level = 1; level <= 9; ++level)
    {
        if (QfxStyleSheet* s = sheet(outlineSheet("Default", level)))
        {
            EXPECT_EQ(outline->IsListening(*s), level > 5) << level;
        }
    }
}

} // namespace
