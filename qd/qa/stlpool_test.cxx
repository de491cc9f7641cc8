// The presentation style sheet pool: layout sheets, copies, pseudo sheets and their hints.
#include <qdglob.hxx>
#include <qdresid.hxx>
#include <stlpool.hxx>
#include <stlsheet.hxx>

#include <basetools/stream.hxx>
#include <itemstore/hint.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/items.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdpool.hxx>

#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/numitem.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/util/XModifyListener.hxx>
#include <cppo/implbase.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
rtl::OUString res(sal_uInt16 id)
{
    return QdResId(id).toString();
}

rtl::OUString layoutSheet(const char* layout, sal_uInt16 styleRes)
{
    return rtl::OUString::createFromAscii(layout) + "~LT~" + res(styleRes);
}

rtl::OUString outlineSheet(const char* layout, int level)
{
    return layoutSheet(layout, STR_LAYOUT_OUTLINE) + " " + rtl::OUString::number(level);
}

class Document : public QdStyleSheetPoolDocument
{
public:
    rtl::OUString GetCurrentLayoutName() const override { return maLayout; }
    void GetDefaultFonts(Font& latin, Font& asian, Font& complex) const override
    {
        latin = Font(u"Liberation Sans", Size(0, 0));
        asian = Font(u"DejaVu Sans", Size(0, 0));
        complex = Font(u"DejaVu Serif", Size(0, 0));
        latin.SetFamily(FAMILY_SWISS);
        complex.SetPitch(PITCH_VARIABLE);
    }
    // a third larger, as a Thai user interface would have it
    sal_uInt32 ScaleComplexFontHeight(sal_uInt32 height) const override
    {
        return mbEnlargeComplex ? height * 4 / 3 : height;
    }
    rtl::OUString maLayout;
    bool mbEnlargeComplex = false;
};

class HintLog : public QfxListener
{
public:
    void Notify(QfxBroadcaster&, const QfxHint& hint) override
    {
        if (auto* simple = PTR_CAST(QfxSimpleHint, &hint))
            if (simple->GetId() == QFX_HINT_DATACHANGED)
                ++mnDataChanged;
    }
    int mnDataChanged = 0;
};

class StylePool : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }

    StylePool()
        : mpItemPool(std::make_unique<QdrItemPool>(true)),
          mxPool(new QdStyleSheetPool(*mpItemPool, &maDoc))
    {
    }

    QfxStyleSheetBase* find(const rtl::OUString& name,
                            QfxStyleFamily family = QFX_STYLE_FAMILY_PAGE)
    {
        return mxPool->Find(name, family, QFXSTYLEBIT_ALL);
    }

    sal_uInt32 helpId(QfxStyleSheetBase* sheet)
    {
        rtl::OUString file;
        return sheet->GetHelpId(file);
    }

    Document maDoc;
    std::unique_ptr<QfxItemPool> mpItemPool;
    rtl::Reference<QdStyleSheetPool> mxPool;
};

struct ExpectedSheet
{
    sal_uInt16 nRes;
    int nLevel; // 0 for the non-outline sheets
    sal_uInt32 nHelpId;
    const char* pApiName;
};

// Fourteen layout sheets in creation order.
const ExpectedSheet aLayoutSheets[] = {
    {STR_LAYOUT_OUTLINE, 1, 59855, "outline1"},
    {STR_LAYOUT_OUTLINE, 2, 59856, "outline2"},
    {STR_LAYOUT_OUTLINE, 3, 59857, "outline3"},
    {STR_LAYOUT_OUTLINE, 4, 59858, "outline4"},
    {STR_LAYOUT_OUTLINE, 5, 59859, "outline5"},
    {STR_LAYOUT_OUTLINE, 6, 59860, "outline6"},
    {STR_LAYOUT_OUTLINE, 7, 59861, "outline7"},
    {STR_LAYOUT_OUTLINE, 8, 59862, "outline8"},
    {STR_LAYOUT_OUTLINE, 9, 59863, "outline9"},
    {STR_LAYOUT_TITLE, 0, 59853, "title"},
    {STR_LAYOUT_SUBTITLE, 0, 59869, "subtitle"},
    {STR_LAYOUT_NOTES, 0, 59866, "notes"},
    {STR_LAYOUT_BACKGROUNDOBJECTS, 0, 59864, "backgroundobjects"},
    {STR_LAYOUT_BACKGROUND, 0, 59865, "background"},
};

rtl::OUString expectedName(const char* layout, const ExpectedSheet& e)
{
    return e.nLevel ? outlineSheet(layout, e.nLevel) : layoutSheet(layout, e.nRes);
}
} // namespace

TEST_F(StylePool, LayoutGetsFourteenSheetsWithRolesAndOutlineChain)
{
    mxPool->CreateLayoutSheets(u"Blue");
    const auto& styles = mxPool->GetStyles();
    ASSERT_EQ(styles.size(), 14u);
    const auto names = mxPool->MakeLayoutSheetNames(u"Blue");
    ASSERT_EQ(names.size(), 14u);
    for (std::size_t i = 0; i < 14; ++i)
    {
        const ExpectedSheet& e = aLayoutSheets[i];
        SCOPED_TRACE(e.pApiName);
        auto* sheet = dynamic_cast<QdStyleSheet*>(styles[i].get());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->GetName(), expectedName("Blue", e));
        EXPECT_EQ(names[i], expectedName("Blue", e));
        EXPECT_EQ(sheet->GetFamily(), QFX_STYLE_FAMILY_PAGE);
        EXPECT_EQ(sheet->GetMask(), 0x7FFF);
        EXPECT_FALSE(sheet->IsUserDefined());
        EXPECT_EQ(helpId(sheet), e.nHelpId);
        EXPECT_EQ(sheet->GetApiName(), rtl::OUString::createFromAscii(e.pApiName));
        const rtl::OUString parent =
            e.nLevel > 1 ? outlineSheet("Blue", e.nLevel - 1) : rtl::OUString();
        EXPECT_EQ(sheet->GetParent(), parent);
    }
    EXPECT_EQ(mxPool->FindTitleSheet(u"Blue"), styles[9].get());
    EXPECT_EQ(mxPool->FindTitleSheet(u"Red"), nullptr);
}

TEST_F(StylePool, MissingLevelIsCreatedAndChainSetAgain)
{
    mxPool->CreateLayoutSheets(u"Blue");
    mxPool->Remove(find(outlineSheet("Blue", 5)));
    ASSERT_EQ(find(outlineSheet("Blue", 5)), nullptr);
    // Level 6 took level 5's parent when it went.
    EXPECT_EQ(find(outlineSheet("Blue", 6))->GetParent(), outlineSheet("Blue", 4));

    mxPool->CreateLayoutSheets(u"Blue");
    EXPECT_EQ(mxPool->GetStyles().size(), 14u);
    QfxStyleSheetBase* level5 = find(outlineSheet("Blue", 5));
    ASSERT_NE(level5, nullptr);
    EXPECT_EQ(mxPool->GetStyles().back().get(), level5);
    EXPECT_EQ(helpId(level5), 59859u);
    EXPECT_EQ(level5->GetParent(), outlineSheet("Blue", 4));
    EXPECT_EQ(find(outlineSheet("Blue", 6))->GetParent(), outlineSheet("Blue", 5));
}

TEST_F(StylePool, CompleteLayoutIsLeftUntouched)
{
    mxPool->CreateLayoutSheets(u"Blue");
    QfxStyleSheetBase* level3 = find(outlineSheet("Blue", 3));
    ASSERT_TRUE(level3->SetParent(outlineSheet("Blue", 1)));
    mxPool->CreateLayoutSheets(u"Blue");
    EXPECT_EQ(mxPool->GetStyles().size(), 14u);
    EXPECT_EQ(level3->GetParent(), outlineSheet("Blue", 1));
}

TEST_F(StylePool, LayoutQueriesSeeOnlyTheirLayout)
{
    mxPool->CreateLayoutSheets(u"Blue");
    mxPool->CreateLayoutSheets(u"Blue2");
    QdStyleSheetPool::SheetVector sheets;
    mxPool->CollectLayoutSheets(u"Blue", sheets);
    EXPECT_EQ(sheets.size(), 14u);
    for (const auto& sheet : sheets)
        EXPECT_TRUE(sheet->GetName().startsWith(u"Blue~LT~"));

    auto outline = mxPool->CollectOutlineSheets(u"Blue2");
    ASSERT_EQ(outline.size(), 9u);
    EXPECT_EQ(outline[8]->GetName(), outlineSheet("Blue2", 9));
    auto none = mxPool->CollectOutlineSheets(u"Green");
    ASSERT_EQ(none.size(), 9u);
    for (auto* sheet : none)
        EXPECT_EQ(sheet, nullptr);
}

TEST_F(StylePool, OutlineLevelDefaultsFollowThePointSizes)
{
    struct Row
    {
        sal_uInt16 level, points, upper;
        sal_uInt32 height;
    };
    const Row rows[] = {{1, 32, 500, 1128}, {2, 28, 400, 987}, {3, 24, 300, 846},
                        {4, 20, 200, 705},  {5, 20, 100, 705}, {9, 20, 100, 705}};
    for (const Row& r : rows)
    {
        const QdOutlineLevelDefaults& d = QdStyleSheetPool::GetOutlineLevelDefaults(r.level);
        EXPECT_EQ(d.nPoints, r.points);
        EXPECT_EQ(d.nHeight, r.height);
        EXPECT_EQ(d.nUpper, r.upper);
    }
}

TEST_F(StylePool, CopyLayoutTakesMissingSheetsWithHelpAndItems)
{
    QfxItemPool sourceItems(u"source", 1000, 4040, nullptr);
    rtl::Reference<QdStyleSheetPool> source(new QdStyleSheetPool(sourceItems, nullptr));
    source->CreateLayoutSheets(u"Blue");
    source->FindTitleSheet(u"Blue")->GetItemSet().Put(QfxUInt32Item(4007, 1552));

    mxPool->Make(layoutSheet("Blue", STR_LAYOUT_NOTES), QFX_STYLE_FAMILY_PAGE, 0x7FFF);
    QdStyleSheetPool::SheetVector created;
    mxPool->CopyLayoutSheetsFrom(u"Blue", *source, created);
    EXPECT_EQ(created.size(), 13u);
    EXPECT_EQ(mxPool->GetStyles().size(), 14u);

    QfxStyleSheetBase* title = mxPool->FindTitleSheet(u"Blue");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetMask(), 0xFFFF);
    EXPECT_EQ(helpId(title), 59853u);
    const auto* height = dynamic_cast<const QfxUInt32Item*>(title->GetItemSet().GetItem(4007));
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(height->GetValue(), 1552u);
    // The notes sheet that was there stays the one it was.
    EXPECT_EQ(helpId(find(layoutSheet("Blue", STR_LAYOUT_NOTES))), 0u);
    for (int n = 2; n <= 9; ++n)
        EXPECT_EQ(find(outlineSheet("Blue", n))->GetParent(), outlineSheet("Blue", n - 1));
}

TEST_F(StylePool, CopyLayoutChainsExistingOutlineSheetsWithoutParent)
{
    QfxItemPool sourceItems(u"source", 1000, 4040, nullptr);
    rtl::Reference<QdStyleSheetPool> source(new QdStyleSheetPool(sourceItems, nullptr));
    source->CreateLayoutSheets(u"Blue");
    for (int n = 1; n <= 9; ++n)
        mxPool->Make(outlineSheet("Blue", n), QFX_STYLE_FAMILY_PAGE, 0x7FFF);
    ASSERT_TRUE(find(outlineSheet("Blue", 4))->SetParent(outlineSheet("Blue", 1)));

    QdStyleSheetPool::SheetVector created;
    mxPool->CopyLayoutSheetsFrom(u"Blue", *source, created);
    EXPECT_EQ(created.size(), 5u);
    for (const auto& sheet : created)
        EXPECT_EQ(sheet->GetName().indexOf(res(STR_LAYOUT_OUTLINE)), -1);
    EXPECT_EQ(find(outlineSheet("Blue", 4))->GetParent(), outlineSheet("Blue", 1));
    EXPECT_EQ(find(outlineSheet("Blue", 5))->GetParent(), outlineSheet("Blue", 4));
    EXPECT_EQ(find(outlineSheet("Blue", 2))->GetParent(), outlineSheet("Blue", 1));
}

TEST_F(StylePool, CopiedFamilyGetsParentsAfterAllSheetsExist)
{
    QfxItemPool sourceItems(u"source", 1000, 4040, nullptr);
    rtl::Reference<QdStyleSheetPool> source(new QdStyleSheetPool(sourceItems, nullptr));
    // The child comes before its parent in pool order.
    QfxStyleSheetBase& child = source->Make(u"child", QFX_STYLE_FAMILY_PARA, 0x1234);
    source->Make(u"parent", QFX_STYLE_FAMILY_PARA, 0);
    ASSERT_TRUE(child.SetParent(u"parent"));
    child.SetHelpId(u"help", 59842);
    source->Make(u"cellstyle", QFX_STYLE_FAMILY_FRAME, 0);
    mxPool->Make(u"parent", QFX_STYLE_FAMILY_PARA, 0);

    mxPool->CopyGraphicStyles(*source);
    QfxStyleSheetBase* copied = find(u"child", QFX_STYLE_FAMILY_PARA);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetParent(), rtl::OUString(u"parent"));
    EXPECT_EQ(copied->GetMask(), 0x1234);
    rtl::OUString file;
    EXPECT_EQ(copied->GetHelpId(file), 59842u);
    EXPECT_EQ(file, rtl::OUString(u"help"));
    EXPECT_EQ(find(u"cellstyle", QFX_STYLE_FAMILY_FRAME), nullptr);
    EXPECT_EQ(mxPool->GetStyles().size(), 2u);

    mxPool->CopyCellStyles(*source);
    EXPECT_NE(find(u"cellstyle", QFX_STYLE_FAMILY_FRAME), nullptr);
}

TEST_F(StylePool, PseudoSheetsAreMadeOnceAndGetTheirHelpIdsEveryTime)
{
    mxPool->EnsurePseudoSheets();
    EXPECT_EQ(mxPool->GetStyles().size(), 14u);
    QfxStyleSheetBase* title = find(res(STR_PSEUDOSHEET_TITLE), QFX_STYLE_FAMILY_PSEUDO);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetMask(), 0x4000);
    title->SetHelpId(rtl::OUString(), 1);

    mxPool->EnsurePseudoSheets();
    EXPECT_EQ(mxPool->GetStyles().size(), 14u);
    EXPECT_EQ(helpId(title), 59853u);
    EXPECT_EQ(static_cast<QdStyleSheet*>(title)->GetApiName(), rtl::OUString(u"title"));
    for (int n = 1; n <= 9; ++n)
    {
        const rtl::OUString name = res(STR_PSEUDOSHEET_OUTLINE) + " " + rtl::OUString::number(n);
        QfxStyleSheetBase* sheet = find(name, QFX_STYLE_FAMILY_PSEUDO);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(helpId(sheet), sal_uInt32(59854 + n));
        const rtl::OUString parent =
            n > 1 ? res(STR_PSEUDOSHEET_OUTLINE) + " " + rtl::OUString::number(n - 1)
                  : rtl::OUString();
        EXPECT_EQ(sheet->GetParent(), parent);
    }
}

TEST_F(StylePool, PseudoAndLayoutSheetsFindEachOther)
{
    mxPool->CreateLayoutSheets(u"Blue");
    mxPool->CreateLayoutSheets(u"Red");
    mxPool->EnsurePseudoSheets();
    const struct
    {
        sal_uInt16 nLayout;
        int nLevel;
        sal_uInt16 nPseudo;
    } cases[] = {
        {STR_LAYOUT_TITLE, 0, STR_PSEUDOSHEET_TITLE},
        {STR_LAYOUT_SUBTITLE, 0, STR_PSEUDOSHEET_SUBTITLE},
        {STR_LAYOUT_BACKGROUND, 0, STR_PSEUDOSHEET_BACKGROUND},
        {STR_LAYOUT_BACKGROUNDOBJECTS, 0, STR_PSEUDOSHEET_BACKGROUNDOBJECTS},
        {STR_LAYOUT_NOTES, 0, STR_PSEUDOSHEET_NOTES},
        {STR_LAYOUT_OUTLINE, 1, STR_PSEUDOSHEET_OUTLINE},
        {STR_LAYOUT_OUTLINE, 7, STR_PSEUDOSHEET_OUTLINE},
    };
    for (const auto& c : cases)
    {
        const rtl::OUString layoutName =
            c.nLevel ? outlineSheet("Red", c.nLevel) : layoutSheet("Red", c.nLayout);
        const rtl::OUString pseudoName =
            c.nLevel ? res(c.nPseudo) + " " + rtl::OUString::number(c.nLevel) : res(c.nPseudo);
        SCOPED_TRACE(rtl::OUStringToOString(layoutName, RTL_TEXTENCODING_UTF8).getStr());
        auto* layout = dynamic_cast<QdStyleSheet*>(find(layoutName));
        auto* pseudo = dynamic_cast<QdStyleSheet*>(find(pseudoName, QFX_STYLE_FAMILY_PSEUDO));
        ASSERT_NE(layout, nullptr);
        ASSERT_NE(pseudo, nullptr);
        EXPECT_EQ(layout->FindPseudoStyleSheet(), pseudo);

        maDoc.maLayout = u"Red~LT~" + res(STR_LAYOUT_TITLE);
        EXPECT_EQ(pseudo->FindRealLayoutStyleSheet(), layout);
        // Without a current page the first layout sheet of the pool decides.
        maDoc.maLayout = rtl::OUString();
        EXPECT_NE(pseudo->FindRealLayoutStyleSheet(), layout);
        EXPECT_TRUE(pseudo->FindRealLayoutStyleSheet()->GetName().startsWith(u"Blue~LT~"));
    }
}

TEST_F(StylePool, ParentChangesReachListenersOfDerivedSheets)
{
    mxPool->CreateLayoutSheets(u"Blue");
    auto* level1 = static_cast<QdStyleSheet*>(find(outlineSheet("Blue", 1)));
    auto* level2 = static_cast<QdStyleSheet*>(find(outlineSheet("Blue", 2)));
    EXPECT_EQ(level2->GetItemSet().GetParent(), &level1->GetItemSet());

    level1->GetItemSet().Put(QfxUInt32Item(4007, 1128));
    EXPECT_NE(level2->GetItemSet().GetItem(4007, true), nullptr);

    HintLog log;
    log.StartListening(*level2);
    // The title becomes level 1's parent: level 1 tells, and level 2 passes it on.
    ASSERT_TRUE(level1->SetParent(layoutSheet("Blue", STR_LAYOUT_TITLE)));
    EXPECT_GE(log.mnDataChanged, 1);

    const int before = log.mnDataChanged;
    EXPECT_FALSE(level2->SetParent(u"no such sheet"));
    EXPECT_EQ(log.mnDataChanged, before);
    EXPECT_EQ(level2->GetParent(), rtl::OUString(u"no such sheet"));
    log.EndListeningAll();
}

TEST_F(StylePool, PseudoSheetForwardsDataChangesToTheCurrentLayout)
{
    mxPool->CreateLayoutSheets(u"Blue");
    mxPool->EnsurePseudoSheets();
    maDoc.maLayout = u"Blue";
    auto* pseudo =
        static_cast<QdStyleSheet*>(find(res(STR_PSEUDOSHEET_TITLE), QFX_STYLE_FAMILY_PSEUDO));
    QfxStyleSheetBase* real = mxPool->FindTitleSheet(u"Blue");
    // A pseudo sheet shows the real sheet's attributes.
    EXPECT_EQ(&pseudo->GetItemSet(), &real->GetItemSet());

    HintLog log;
    log.StartListening(*static_cast<QdStyleSheet*>(real));
    mxPool->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
    EXPECT_GE(log.mnDataChanged, 1);
    log.EndListeningAll();
}

TEST_F(StylePool, StandardNamesAreLocalisedAndCollisionsRemoved)
{
    QfxStyleSheetBase& old = mxPool->Make(u"Standard (old)", QFX_STYLE_FAMILY_PARA, 0);
    old.SetHelpId(rtl::OUString(), 59838);
    QfxStyleSheetBase& title = mxPool->Make(u"Title (old)", QFX_STYLE_FAMILY_PARA, 0);
    title.SetHelpId(rtl::OUString(), 59846);
    mxPool->Make(res(20812), QFX_STYLE_FAMILY_PARA, 0);
    QfxStyleSheetBase& user = mxPool->Make(u"Mine", QFX_STYLE_FAMILY_PARA, QFXSTYLEBIT_USERDEF);
    user.SetHelpId(rtl::OUString(), 59842);

    mxPool->LocalizeStandardNames();
    EXPECT_EQ(old.GetName(), res(20796));
    EXPECT_EQ(find(u"Title (old)", QFX_STYLE_FAMILY_PARA), nullptr);
    EXPECT_NE(find(res(20812), QFX_STYLE_FAMILY_PARA), nullptr);
    EXPECT_EQ(user.GetName(), rtl::OUString(u"Mine"));
}

TEST_F(StylePool, UserStyleTakesTheFirstFreeNumber)
{
    mxPool->Make(u"user1", QFX_STYLE_FAMILY_PARA, QFXSTYLEBIT_USERDEF);
    mxPool->Make(u"user2", QFX_STYLE_FAMILY_FRAME, QFXSTYLEBIT_USERDEF);
    rtl::Reference<QdStyleSheet> sheet =
        QdStyleSheet::CreateUserStyle(*mxPool, QFX_STYLE_FAMILY_PARA);
    EXPECT_EQ(sheet->GetName(), rtl::OUString(u"user2"));
    EXPECT_EQ(sheet->GetMask(), QFXSTYLEBIT_USERDEF);
    EXPECT_EQ(mxPool->GetStyles().size(), 2u);
    EXPECT_EQ(QdStyleSheet::GetFamilyString(QFX_STYLE_FAMILY_FRAME), rtl::OUString(u"cell"));
    EXPECT_EQ(QdStyleSheet::GetFamilyString(QFX_STYLE_FAMILY_PAGE), rtl::OUString(u"graphics"));
}

TEST_F(StylePool, SheetIsInUseThroughInsertedObjectsAndUsedChildren)
{
    mxPool->CreateLayoutSheets(u"Blue");
    auto* level1 = static_cast<QdStyleSheet*>(find(outlineSheet("Blue", 1)));
    auto* level2 = static_cast<QdStyleSheet*>(find(outlineSheet("Blue", 2)));
    EXPECT_FALSE(level1->IsReferenced());

    QdrModel model;
    QdrPage* page = new QdrPage(model);
    model.InsertPage(page);
    auto* obj = new QdrTextObj(OBJ_OUTLINETEXT);
    obj->SetStyleSheet(level2, true);
    // An object that is in no page does not count.
    EXPECT_FALSE(level2->IsReferenced());
    page->InsertObject(obj);
    EXPECT_TRUE(level2->IsReferenced());
    // Level 2 listens to its parent: a used child makes the parent used.
    EXPECT_TRUE(level1->IsReferenced());
    EXPECT_FALSE(static_cast<QdStyleSheet*>(find(outlineSheet("Blue", 3)))->IsReferenced());

    auto children = QdStyleSheet::CollectChildSheets(*level1);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].get(), level2);
    obj->SetStyleSheet(nullptr, true);
}

// ------------------------------------------------------------- layout sheet defaults

namespace
{
std::string hex(sal_uInt32 n)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%x", unsigned(n));
    return buffer;
}

// A short text of an item's value, so that a sheet's attributes compare as a table.
std::string describe(const QfxPoolItem& item)
{
    if (auto* i = PTR_CAST(QvxFontItem, &item))
        return "font:" + std::string(i->GetFamilyName().toUtf8().view());
    if (auto* i = PTR_CAST(QvxFontHeightItem, &item))
        return "h" + std::to_string(i->GetHeight()) +
               (i->GetProp() == 100 ? "" : "/" + std::to_string(i->GetProp()));
    if (auto* i = PTR_CAST(QvxPostureItem, &item))
        return "posture" + std::to_string(i->GetValue());
    if (auto* i = PTR_CAST(QvxWeightItem, &item))
        return "weight" + std::to_string(i->GetValue());
    if (auto* i = PTR_CAST(QvxTextLineItem, &item))
        return "line" + std::to_string(i->GetValue());
    if (auto* i = PTR_CAST(QvxCrossedOutItem, &item))
        return "strike" + std::to_string(i->GetValue());
    if (auto* i = PTR_CAST(QvxEmphasisMarkItem, &item))
        return "mark" + std::to_string(i->GetValue());
    if (auto* i = PTR_CAST(QvxCharReliefItem, &item))
        return "relief" + std::to_string(i->GetValue());
    if (auto* i = PTR_CAST(QvxColorItem, &item))
        return "color" + hex(i->GetValue().GetColor());
    if (auto* i = PTR_CAST(XLineStyleItem, &item))
        return "line-style" + std::to_string(i->GetValue());
    if (auto* i = PTR_CAST(XFillStyleItem, &item))
        return "fill-style" + std::to_string(i->GetValue());
    if (auto* i = PTR_CAST(QvxAdjustItem, &item))
        return "adjust" + std::to_string(i->GetValue());
    if (auto* i = PTR_CAST(QdrTextVertAdjustItem, &item))
        return "vadjust" + std::to_string(i->GetValue());
    if (auto* i = PTR_CAST(QvxLRSpaceItem, &item))
        return "lr" + std::to_string(i->GetLeft()) + "," + std::to_string(i->GetRight()) + "," +
               std::to_string(i->GetTxtLeft()) + "," + std::to_string(i->GetTxtFirstLineOfst()) +
               "/" + std::to_string(i->GetPropLeft()) + "," + std::to_string(i->GetPropRight()) +
               "," + std::to_string(i->GetPropTxtFirstLineOfst());
    if (auto* i = PTR_CAST(QvxULSpaceItem, &item))
        return "ul" + std::to_string(i->GetUpper()) + "," + std::to_string(i->GetLower());
    if (PTR_CAST(QvxNumBulletItem, &item))
        return "numbering";
    if (auto* i = PTR_CAST(QdrShadowColorItem, &item))
        return "shadowcolor" + hex(i->GetColorValue().GetColor()) + "/" +
               std::string(i->GetName().toUtf8().view());
    if (auto* i = PTR_CAST(QdrMetricItem, &item))
        return std::to_string(i->GetValue());
    if (auto* i = PTR_CAST(QfxBoolItem, &item))
        return i->GetValue() ? "on" : "off";
    return "?";
}

std::vector<std::string> attributes(QfxStyleSheetBase& sheet)
{
    std::vector<std::string> out;
    QfxItemIter iter(sheet.GetItemSet());
    for (const QfxPoolItem* item = iter.FirstItem(); item; item = iter.NextItem())
        out.push_back(std::to_string(item->Which()) + "=" + describe(*item));
    return out; // in which-id order
}

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    std::sort(out.begin(), out.end(),
              [](const std::string& a, const std::string& b)
              { return std::stoi(a) < std::stoi(b); });
    return out;
}

const std::vector<std::string> aCharacterSet = {
    "4006=font:Liberation Sans",
    "4022=font:DejaVu Sans",
    "4023=font:DejaVu Serif",
    "4012=posture0",
    "4028=posture0",
    "4029=posture0",
    "4009=weight5",
    "4026=weight5",
    "4027=weight5",
};
const std::vector<std::string> aDecorationSet = {
    "4010=line0", "4034=line0", "4011=strike0", "4014=off",
    "4013=off",   "4030=mark0", "4031=relief0", "4005=colorffffffff",
};
const std::vector<std::string> aNoLineNoFill = {"1000=line-style0", "1013=fill-style0"};
const std::vector<std::string> aKerning = {"4016=on"};

std::vector<std::string> heights(int h, int complex)
{
    return {"4007=h" + std::to_string(h), "4024=h" + std::to_string(h),
            "4025=h" + std::to_string(complex)};
}

std::vector<std::string> spacing(int upper)
{
    return {"4001=ul" + std::to_string(upper) + ",0"};
}

struct SheetAttributes
{
    sal_uInt16 nRes;
    int nLevel;
    std::vector<std::string> aItems;
};

std::vector<SheetAttributes> expectedLayoutAttributes(bool enlargeComplex)
{
    auto c = [enlargeComplex](int h) { return enlargeComplex ? h * 4 / 3 : h; };
    std::vector<SheetAttributes> sheets = {
        {STR_LAYOUT_OUTLINE, 1,
         join({aCharacterSet,
               aDecorationSet,
               aNoLineNoFill,
               aKerning,
               {"3994=numbering"},
               heights(1128, c(1128)),
               spacing(500)})},
        {STR_LAYOUT_OUTLINE, 2, join({heights(987, c(987)), spacing(400)})},
        {STR_LAYOUT_OUTLINE, 3, join({heights(846, c(846)), spacing(300)})},
        {STR_LAYOUT_OUTLINE, 4, join({heights(705, c(705)), spacing(200)})},
    };
    for (int level = 5; level <= 9; ++level)
        sheets.push_back({STR_LAYOUT_OUTLINE, level, join({heights(705, c(705)), spacing(100)})});
    sheets.push_back({STR_LAYOUT_TITLE, 0,
                      join({aNoLineNoFill,
                            aCharacterSet,
                            heights(1552, c(1552)),
                            aDecorationSet,
                            {"4003=adjust3", "1072=vadjust1"},
                            aKerning,
                            {"3994=numbering"}})});
    sheets.push_back({STR_LAYOUT_SUBTITLE, 0,
                      join({aNoLineNoFill,
                            aCharacterSet,
                            heights(1129, c(1129)),
                            aDecorationSet,
                            {"4003=adjust3", "1072=vadjust0", "4000=lr0,0,0,0/100,100,100"},
                            aKerning,
                            {"3994=numbering"}})});
    sheets.push_back({STR_LAYOUT_NOTES, 0,
                      join({aNoLineNoFill,
                            aCharacterSet,
                            heights(705, c(705)),
                            aDecorationSet,
                            {"4000=lr0,0,600,-600/100,100,100"},
                            aKerning})});
    sheets.push_back(
        {STR_LAYOUT_BACKGROUNDOBJECTS, 0,
         join({{"1047=off", "1048=shadowcolor808080/", "1049=300", "1050=300"}, aKerning})});
    sheets.push_back({STR_LAYOUT_BACKGROUND, 0, join({aNoLineNoFill, aKerning})});
    return sheets;
}

// The bullet of a numbering rule's level: character, size, first-line offset, indents and
// the bullet font's height.
struct LevelBullet
{
    sal_Unicode cBullet;
    sal_uInt16 nSize;
    short nFirstLine;
    short nAbsLSpace;
    short nLSpace;
    long nFontHeight;
};

void expectRule(const QvxNumRule& rule, sal_uInt16 features, const std::vector<LevelBullet>& levels)
{
    EXPECT_EQ(rule.GetFeatureFlags(), features);
    EXPECT_EQ(rule.GetLevelCount(), 10);
    EXPECT_FALSE(rule.IsContinuousNumbering());
    EXPECT_EQ(rule.GetNumRuleType(), QVX_RULETYPE_NUMBERING);
    ASSERT_EQ(levels.size(), 10u);
    for (sal_uInt16 i = 0; i < 10; ++i)
    {
        SCOPED_TRACE("level " + std::to_string(i));
        const QvxNumberFormat* format = rule.Get(i);
        ASSERT_NE(format, nullptr);
        const LevelBullet& e = levels[i];
        EXPECT_EQ(format->GetNumberingType(), QVX_NUM_CHAR_SPECIAL);
        EXPECT_EQ(format->GetPositionAndSpaceMode(), QVX_NUM_LABEL_WIDTH_AND_POSITION);
        EXPECT_EQ(format->GetBulletChar(), e.cBullet);
        EXPECT_EQ(format->GetBulletRelSize(), e.nSize);
        EXPECT_EQ(format->GetStart(), 1);
        EXPECT_EQ(format->GetFirstLineOffset(), e.nFirstLine);
        EXPECT_EQ(format->GetAbsLSpace(), e.nAbsLSpace);
        EXPECT_EQ(format->GetLSpace(), e.nLSpace);
        ASSERT_NE(format->GetBulletFont(), nullptr);
        EXPECT_EQ(format->GetBulletFont()->GetName(), rtl::OUString(u"QuorSymbol"));
        EXPECT_EQ(format->GetBulletFont()->GetHeight(), e.nFontHeight);
    }
}

std::vector<LevelBullet> outlineBullets()
{
    std::vector<LevelBullet> levels = {
        {0x25CF, 45, -900, 1200, 1200, 846}, {0x2013, 75, -900, 2400, 2400, 846},
        {0x25CF, 45, -800, 3600, 3600, 846}, {0x2013, 75, -600, 4800, 4800, 846},
        {0x00BB, 75, -600, 6000, 6000, 846},
    };
    for (short i = 5; i < 10; ++i)
        levels.push_back({0x25CF, 45, -600, short(1200 * (i + 1)), short(1200 * (i + 1)), 846});
    return levels;
}

std::vector<LevelBullet> standardBullets(long fontHeight)
{
    std::vector<LevelBullet> levels = {{0x25CF, 45, 0, 0, 0, fontHeight}};
    for (short k = 1; k < 10; ++k)
        levels.push_back({0x25CF, 45, -600, short(1200 + 600 * (k - 1)),
                          short(1200 + 600 * (k - 1)), fontHeight});
    return levels;
}

// The document's default numbering: features 0x1A and the standard indents.
QvxNumRule documentDefaultRule()
{
    QvxNumRule rule(0x1A, 10, false);
    for (sal_uInt16 k = 0; k < 10; ++k)
    {
        QvxNumberFormat format(QVX_NUM_CHAR_SPECIAL);
        format.SetBulletColor(Color(COL_AUTO));
        format.SetBulletChar(0x25CF);
        format.SetFirstLineOffset(k == 0 ? 0 : -600);
        format.SetAbsLSpace(k == 0 ? 0 : short(1200 + 600 * (k - 1)));
        format.SetLSpace(k == 0 ? 0 : short(1200 + 600 * (k - 1)));
        rule.SetLevel(k, format);
    }
    return rule;
}

const QvxNumRule* numbering(QfxStyleSheetBase& sheet)
{
    const auto* item = sheet.GetItemSet().GetItem<QvxNumBulletItem>(EE_PARA_NUMBULLET, false);
    return item ? &item->GetNumRule() : nullptr;
}
} // namespace

TEST_F(StylePool, NewLayoutSheetsGetTheirDefaultAttributes)
{
    for (bool enlarge : {false, true})
    {
        SCOPED_TRACE(enlarge ? "complex heights enlarged" : "complex heights as Latin");
        maDoc.mbEnlargeComplex = enlarge;
        const char* layout = enlarge ? "Thai" : "Blue";
        mxPool->CreateLayoutSheets(rtl::OUString::createFromAscii(layout));
        for (const SheetAttributes& e : expectedLayoutAttributes(enlarge))
        {
            const rtl::OUString name =
                e.nLevel ? outlineSheet(layout, e.nLevel) : layoutSheet(layout, e.nRes);
            SCOPED_TRACE(std::string(name.toUtf8().view()));
            QfxStyleSheetBase* sheet = find(name);
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(attributes(*sheet), e.aItems);
        }
    }
}

TEST_F(StylePool, OutlineLevelsInheritTheFirstLevelsCharacterAttributes)
{
    mxPool->CreateLayoutSheets(u"Blue");
    const QfxItemSet& level4 = find(outlineSheet("Blue", 4))->GetItemSet();
    // own heights, inherited font and numbering from level 1
    EXPECT_EQ(level4.GetItemState(EE_CHAR_FONTINFO, false), QFX_ITEM_DEFAULT);
    EXPECT_EQ(level4.GetItemState(EE_CHAR_FONTINFO, true), QFX_ITEM_SET);
    const auto* font = level4.GetItem<QvxFontItem>(EE_CHAR_FONTINFO);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetFamilyName(), rtl::OUString(u"Liberation Sans"));
    EXPECT_EQ(font->GetFamily(), FAMILY_SWISS);
    EXPECT_EQ(level4.GetItem<QvxFontHeightItem>(EE_CHAR_FONTHEIGHT)->GetHeight(), 705u);
    EXPECT_NE(level4.GetItem<QvxNumBulletItem>(EE_PARA_NUMBULLET), nullptr);
}

TEST_F(StylePool, LayoutNumberingUsesTheBulletFontAtEachSheetsHeight)
{
    mpItemPool->SetPoolDefaultItem(QvxNumBulletItem(documentDefaultRule(), EE_PARA_NUMBULLET));
    mxPool->CreateLayoutSheets(u"Blue");

    const QvxNumRule* outline = numbering(*find(outlineSheet("Blue", 1)));
    ASSERT_NE(outline, nullptr);
    expectRule(*outline, 0x5A, outlineBullets());

    struct TitleCase
    {
        sal_uInt16 nRes;
        long nHeight;
    };
    for (const TitleCase& c :
         {TitleCase{STR_LAYOUT_TITLE, 1552}, TitleCase{STR_LAYOUT_SUBTITLE, 1129}})
    {
        SCOPED_TRACE(c.nHeight);
        const QvxNumRule* rule = numbering(*find(layoutSheet("Blue", c.nRes)));
        ASSERT_NE(rule, nullptr);
        expectRule(*rule, 0x1A, standardBullets(c.nHeight));
    }
    EXPECT_EQ(numbering(*find(layoutSheet("Blue", STR_LAYOUT_NOTES))), nullptr);
}

TEST_F(StylePool, DefaultNumberingByRoleOfTheSheet)
{
    struct Case
    {
        sal_uInt32 nHelpId;
        bool bNumbered;
        const char* pWhat;
    };
    const Case cases[] = {
        {HID_STANDARD_STYLESHEET_NAME, true, "standard"},
        {HID_PSEUDOSHEET_TITLE, true, "title"},
        {HID_PSEUDOSHEET_SUBTITLE, true, "subtitle"},
        {HID_PSEUDOSHEET_OUTLINE + 1, true, "outline 1"},
        {HID_PSEUDOSHEET_OUTLINE + 2, false, "outline 2"},
        {HID_PSEUDOSHEET_NOTES, false, "notes"},
        {HID_PSEUDOSHEET_BACKGROUND, false, "background"},
        {0, false, "no role"},
    };
    mpItemPool->SetPoolDefaultItem(QvxNumBulletItem(documentDefaultRule(), EE_PARA_NUMBULLET));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pWhat);
        QfxStyleSheetBase& sheet = mxPool->Make(rtl::OUString::createFromAscii(c.pWhat),
                                                QFX_STYLE_FAMILY_PARA, QFXSTYLEBIT_ALL);
        sheet.SetHelpId(rtl::OUString(), c.nHelpId);
        HintLog log;
        log.StartListening(dynamic_cast<QfxBroadcaster&>(sheet));
        Font font = QdStyleSheetPool::MakeBulletFont();
        QdStyleSheetPool::SetDefaultNumbering(sheet, font);
        EXPECT_EQ(numbering(sheet) != nullptr, c.bNumbered);
        EXPECT_EQ(log.mnDataChanged, c.bNumbered ? 1 : 0);
        // only the first outline level changes the caller's font
        EXPECT_EQ(font.GetHeight(), c.nHelpId == HID_PSEUDOSHEET_OUTLINE + 1 ? 846 : 1000);
    }
    const QvxNumRule* standard = numbering(*find(u"standard", QFX_STYLE_FAMILY_PARA));
    ASSERT_NE(standard, nullptr);
    expectRule(*standard, 0x1A, standardBullets(1000));
}

TEST_F(StylePool, TitleNumberingTakesIndentsFromTheTextPoolsDefaultRule)
{
    // the text pool's own default rule: features 0 and no formats (all indents 0)
    QfxStyleSheetBase& plain = mxPool->Make(u"t1", QFX_STYLE_FAMILY_PARA, QFXSTYLEBIT_ALL);
    plain.SetHelpId(rtl::OUString(), HID_PSEUDOSHEET_TITLE);
    Font font = QdStyleSheetPool::MakeBulletFont();
    QdStyleSheetPool::SetDefaultNumbering(plain, font);
    ASSERT_NE(numbering(plain), nullptr);
    std::vector<LevelBullet> zero(10, LevelBullet{0x25CF, 45, 0, 0, 0, 1000});
    expectRule(*numbering(plain), 0, zero);

    // a pool whose text attributes have no numbering default: nothing happens
    QfxItemPool bare(u"bare", 1000, 4040, nullptr);
    rtl::Reference<QdStyleSheetPool> pool(new QdStyleSheetPool(bare, &maDoc));
    QfxStyleSheetBase& title = pool->Make(u"t2", QFX_STYLE_FAMILY_PARA, QFXSTYLEBIT_ALL);
    title.SetHelpId(rtl::OUString(), HID_PSEUDOSHEET_TITLE);
    HintLog log;
    log.StartListening(dynamic_cast<QfxBroadcaster&>(title));
    QdStyleSheetPool::SetDefaultNumbering(title, font);
    EXPECT_EQ(numbering(title), nullptr);
    EXPECT_EQ(log.mnDataChanged, 0);
    pool->Clear();
}

TEST_F(StylePool, ExistingSheetsKeepTheirAttributes)
{
    mxPool->CreateLayoutSheets(u"Blue");
    QfxStyleSheetBase* title = find(layoutSheet("Blue", STR_LAYOUT_TITLE));
    title->GetItemSet().Put(QvxFontHeightItem(2000, 100, EE_CHAR_FONTHEIGHT));
    title->GetItemSet().ClearItem(EE_PARA_NUMBULLET);
    mxPool->Remove(find(outlineSheet("Blue", 1)));

    mxPool->CreateLayoutSheets(u"Blue");
    EXPECT_EQ(title->GetItemSet().GetItem<QvxFontHeightItem>(EE_CHAR_FONTHEIGHT)->GetHeight(),
              2000u);
    EXPECT_EQ(numbering(*title), nullptr);
    // the level made again has the first level's full set
    QfxStyleSheetBase* level1 = find(outlineSheet("Blue", 1));
    ASSERT_NE(level1, nullptr);
    EXPECT_EQ(attributes(*level1), expectedLayoutAttributes(false)[0].aItems);
    EXPECT_EQ(find(outlineSheet("Blue", 2))->GetParent(), outlineSheet("Blue", 1));
}

TEST_F(StylePool, BulletFontIsTheSymbolFont)
{
    const Font font = QdStyleSheetPool::MakeBulletFont();
    EXPECT_EQ(font.GetName(), rtl::OUString(u"QuorSymbol"));
    EXPECT_EQ(font.GetSize(), Size(0, 1000));
    EXPECT_EQ(font.GetCharSet(), RTL_TEXTENCODING_UNICODE);
    EXPECT_EQ(font.GetWeight(), WEIGHT_NORMAL);
    EXPECT_EQ(font.GetUnderline(), UNDERLINE_NONE);
    EXPECT_EQ(font.GetStrikeout(), STRIKEOUT_NONE);
    EXPECT_EQ(font.GetItalic(), ITALIC_NONE);
    EXPECT_FALSE(font.IsOutline());
    EXPECT_FALSE(font.IsShadow());
    EXPECT_EQ(font.GetColor().GetColor(), COL_AUTO);
    EXPECT_TRUE(font.IsTransparent());
}

TEST_F(StylePool, OutlineAttributesScaleToANewFontHeight)
{
    mxPool->CreateLayoutSheets(u"Blue");
    mxPool->EnsurePseudoSheets();
    maDoc.maLayout = u"Blue";
    auto* level2 = dynamic_cast<QdStyleSheet*>(find(outlineSheet("Blue", 2)));
    ASSERT_NE(level2, nullptr);
    QfxItemSet& own = level2->GetItemSet();
    own.Put(QvxFontHeightItem(846, 100, EE_CHAR_FONTHEIGHT));
    QvxBulletItem bullet(QdStyleSheetPool::MakeBulletFont(), 0x25CF);
    bullet.SetWidth(423);
    own.Put(bullet);
    own.Put(QvxLRSpaceItem(600, 0, 1200, -600, EE_PARA_LRSPACE));
    own.Put(QvxULSpaceItem(400, 10, EE_PARA_ULSPACE));

    struct Case
    {
        const char* pWhat;
        QdStyleSheet* pSheet;
        bool bHeight;    // the given set sets a new height
        bool bOwnBullet; // the given set already has a bullet of width 100
        bool bOnlyMissing;
        long nBulletWidth; // -1: no bullet in the result
        long nTxtLeft;     // -1: no indents in the result
        short nFirstLine;
        long nLeft;
        sal_uInt16 nUpper, nLower;
    };
    auto* title = dynamic_cast<QdStyleSheet*>(find(layoutSheet("Blue", STR_LAYOUT_TITLE)));
    auto* pseudo2 = dynamic_cast<QdStyleSheet*>(
        find(res(STR_PSEUDOSHEET_OUTLINE) + " 2", QFX_STYLE_FAMILY_PSEUDO));
    ASSERT_NE(pseudo2, nullptr);
    const Case cases[] = {
        {"846 to 1128", level2, true, false, false, 564, 1600, -800, 800, 533, 13},
        {"through the pseudo sheet", pseudo2, true, false, false, 564, 1600, -800, 800, 533, 13},
        {"own bullet replaced", level2, true, true, false, 564, 1600, -800, 800, 533, 13},
        {"own bullet kept", level2, true, true, true, 100, 1600, -800, 800, 533, 13},
        {"title is no outline", title, true, false, false, -1, -1, 0, 0, 0, 0},
        {"no new height", level2, false, false, false, -1, -1, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pWhat);
        QfxItemSet set(*mpItemPool, {3989, 4034});
        if (c.bHeight)
            set.Put(QvxFontHeightItem(1128, 100, EE_CHAR_FONTHEIGHT));
        if (c.bOwnBullet)
        {
            QvxBulletItem given(bullet);
            given.SetWidth(100);
            set.Put(given);
        }
        c.pSheet->ScaleToFontHeight(set, c.bOnlyMissing);
        const auto* b = set.GetItem<QvxBulletItem>(EE_PARA_BULLET, false);
        EXPECT_EQ(b ? b->GetWidth() : -1, c.nBulletWidth);
        const auto* lr = set.GetItem<QvxLRSpaceItem>(EE_PARA_LRSPACE, false);
        EXPECT_EQ(lr ? lr->GetTxtLeft() : -1, c.nTxtLeft);
        if (lr)
        {
            EXPECT_EQ(lr->GetTxtFirstLineOfst(), c.nFirstLine);
            EXPECT_EQ(lr->GetLeft(), c.nLeft);
            EXPECT_EQ(lr->GetPropLeft(), 100);
        }
        const auto* ul = set.GetItem<QvxULSpaceItem>(EE_PARA_ULSPACE, false);
        EXPECT_EQ(ul ? ul->GetUpper() : 0, c.nUpper);
        EXPECT_EQ(ul ? ul->GetLower() : 0, c.nLower);
    }
}

TEST_F(StylePool, ScalingWithoutAnOwnHeightLeavesTheSet)
{
    // a sheet whose pool knows no font height gives no ratio: nothing is scaled (no division by 0)
    QfxItemPool bare(u"bare", 1000, 4040, nullptr);
    rtl::Reference<QdStyleSheetPool> pool(new QdStyleSheetPool(bare, &maDoc));
    pool->CreateLayoutSheets(u"Blue");
    auto* level2 = dynamic_cast<QdStyleSheet*>(
        pool->Find(outlineSheet("Blue", 2), QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL));
    ASSERT_NE(level2, nullptr);
    level2->GetItemSet().Put(QvxFontHeightItem(0, 100, EE_CHAR_FONTHEIGHT));
    QfxItemSet set(bare, {3989, 4034});
    set.Put(QvxFontHeightItem(1128, 100, EE_CHAR_FONTHEIGHT));
    level2->ScaleToFontHeight(set, false);
    EXPECT_EQ(set.Count(), 1);
    pool->Clear();
}

// ----------------------------------------------------------------------------- automation

namespace
{
using namespace com::tav::quor;

/** Counts what the automation listeners hear; may report itself disposed once. */
class AutomationListener : public cppo::WeakImplHelper<util::XModifyListener>
{
public:
    void modified(const lang::EventObject& event) override
    {
        ++mnModified;
        mxLastSource = event.Source;
        if (mbThrowDisposed)
            throw lang::DisposedException(
                rtl::OUString(),
                orv::Reference<orv::XInterface>(static_cast<util::XModifyListener*>(this)));
    }
    void disposing(const lang::EventObject& event) override
    {
        ++mnDisposing;
        mxLastSource = event.Source;
    }
    int mnModified = 0;
    int mnDisposing = 0;
    bool mbThrowDisposed = false;
    orv::Reference<orv::XInterface> mxLastSource;
};

/** A style that tells whether it is in use, as another document's style could. */
class ForeignStyle : public cppo::WeakImplHelper<style::XStyle, util::XModifyListener>
{
public:
    explicit ForeignStyle(bool inUse) : mbInUse(inUse) {}
    rtl::OUString getName() override { return u"foreign"; }
    void setName(const rtl::OUString&) override {}
    bool isUserDefined() override { return true; }
    bool isInUse() override { return mbInUse; }
    rtl::OUString getParentStyle() override { return rtl::OUString(); }
    void setParentStyle(const rtl::OUString&) override {}
    void modified(const lang::EventObject&) override {}
    void disposing(const lang::EventObject&) override {}
    bool mbInUse;
};

/** A master page with a layout name. */
class MasterPage : public QdrPage
{
public:
    MasterPage(QdrModel& model, const char* layout)
        : QdrPage(model, true), maLayout(rtl::OUString::createFromAscii(layout))
    {
    }
    rtl::OUString GetLayoutName() const override { return maLayout; }
    rtl::OUString maLayout;
};

orv::Reference<orv::XInterface> ifc(QdStyleSheet* sheet)
{
    return orv::Reference<orv::XInterface>(static_cast<style::XStyle*>(sheet));
}

std::vector<std::string> strings(const orv::Sequence<rtl::OUString>& names)
{
    std::vector<std::string> out;
    for (sal_Int32 i = 0; i < names.getLength(); ++i)
        out.emplace_back(names[i].toUtf8().view());
    return out;
}

template <class E, class F> bool throws(F f)
{
    try
    {
        f();
    }
    catch (const E&)
    {
        return true;
    }
    return false;
}
} // namespace

TEST_F(StylePool, StyleInterfaceRenamesAndReparentsOnlyUserStyles)
{
    mxPool->CreateLayoutSheets(u"Blue");
    auto* title = dynamic_cast<QdStyleSheet*>(find(layoutSheet("Blue", STR_LAYOUT_TITLE)));
    rtl::Reference<QdStyleSheet> user =
        QdStyleSheet::CreateUserStyle(*mxPool, QFX_STYLE_FAMILY_PARA);
    mxPool->Insert(user.get());
    QfxStyleSheetBase& standard =
        mxPool->Make(u"Default", QFX_STYLE_FAMILY_PARA, QFXSTYLEBIT_ALL & ~QFXSTYLEBIT_USERDEF);
    standard.SetHelpId(rtl::OUString(), HID_STANDARD_STYLESHEET_NAME);
    auto* standardSheet = dynamic_cast<QdStyleSheet*>(&standard);
    HintLog log;
    log.StartListening(*user);

    orv::Reference<style::XStyle> xUser(user.get());
    orv::Reference<style::XStyle> xTitle(title);
    EXPECT_EQ(xTitle->getName(), rtl::OUString(u"title"));
    EXPECT_FALSE(xTitle->isUserDefined());
    EXPECT_TRUE(xUser->isUserDefined());
    EXPECT_EQ(xUser->getName(), rtl::OUString(u"user1"));

    // renaming: the user style takes the name and tells its listeners; the layout style ignores it
    xUser->setName(u"Mine");
    EXPECT_EQ(user->GetName(), rtl::OUString(u"Mine"));
    EXPECT_EQ(xUser->getName(), rtl::OUString(u"Mine"));
    EXPECT_EQ(log.mnDataChanged, 1);
    xTitle->setName(u"Renamed");
    EXPECT_EQ(xTitle->getName(), rtl::OUString(u"title"));

    // parents by automation name
    xUser->setParentStyle(u"standard");
    EXPECT_EQ(user->GetParent(), rtl::OUString(u"Default"));
    EXPECT_EQ(xUser->getParentStyle(), rtl::OUString(u"standard"));
    EXPECT_EQ(user->GetItemSet().GetParent(), &standardSheet->GetItemSet());
    xUser->setParentStyle(u"Mine"); // itself: nothing happens
    EXPECT_EQ(user->GetParent(), rtl::OUString(u"Default"));
    EXPECT_TRUE(
        throws<container::NoSuchElementException>([&] { xUser->setParentStyle(u"nothing"); }));
    EXPECT_EQ(user->GetParent(), rtl::OUString(u"Default"));
    xUser->setParentStyle(rtl::OUString());
    EXPECT_EQ(user->GetParent(), rtl::OUString());
    EXPECT_EQ(user->GetItemSet().GetParent(), nullptr);
    // a layout style keeps its parent whatever is asked
    auto* level2 = dynamic_cast<QdStyleSheet*>(find(outlineSheet("Blue", 2)));
    orv::Reference<style::XStyle>(level2)->setParentStyle(rtl::OUString());
    EXPECT_EQ(level2->GetParent(), outlineSheet("Blue", 1));
    EXPECT_EQ(orv::Reference<style::XStyle>(level2)->getParentStyle(), rtl::OUString(u"outline1"));

    // without an automation name of its own the sheet answers its name, its children nothing
    standardSheet->SetApiName(rtl::OUString());
    EXPECT_EQ(orv::Reference<style::XStyle>(standardSheet)->getName(), rtl::OUString(u"Default"));
    xUser->setParentStyle(u"Mine");
    user->SetParent(u"Default");
    EXPECT_EQ(xUser->getParentStyle(), rtl::OUString());
}

TEST_F(StylePool, StyleIsInUseWhenAListeningStyleIsInUse)
{
    rtl::Reference<QdStyleSheet> user =
        QdStyleSheet::CreateUserStyle(*mxPool, QFX_STYLE_FAMILY_PARA);
    mxPool->Insert(user.get());
    orv::Reference<style::XStyle> xUser(user.get());
    EXPECT_FALSE(xUser->isInUse());
    rtl::Reference<ForeignStyle> idle(new ForeignStyle(false));
    user->addModifyListener(idle.get());
    EXPECT_FALSE(xUser->isInUse());
    rtl::Reference<ForeignStyle> busy(new ForeignStyle(true));
    user->addModifyListener(busy.get());
    EXPECT_TRUE(xUser->isInUse());
    user->removeModifyListener(busy.get());
    EXPECT_FALSE(xUser->isInUse());
}

TEST_F(StylePool, ModifyListenersHearEveryHintOfTheSheet)
{
    rtl::Reference<QdStyleSheet> user =
        QdStyleSheet::CreateUserStyle(*mxPool, QFX_STYLE_FAMILY_PARA);
    mxPool->Insert(user.get());
    rtl::Reference<AutomationListener> a(new AutomationListener);
    rtl::Reference<AutomationListener> b(new AutomationListener);
    user->addModifyListener(a.get());
    user->addModifyListener(b.get());

    struct Step
    {
        std::function<void()> act;
        int nA, nB;
        const char* pWhat;
    };
    const Step steps[] = {
        {[&] { user->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED)); }, 1, 1, "data changed"},
        {[&] { user->Broadcast(QfxSimpleHint(QFX_HINT_DYING)); }, 2, 2, "another hint"},
        {[&]
         {
             user->removeModifyListener(b.get());
             user->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
         },
         3, 2, "removed"},
        {[&]
         {
             a->mbThrowDisposed = true;
             user->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
         },
         4, 2, "reports itself gone"},
        {[&] { user->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED)); }, 4, 2, "dropped"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.pWhat);
        step.act();
        EXPECT_EQ(a->mnModified, step.nA);
        EXPECT_EQ(b->mnModified, step.nB);
    }
    EXPECT_EQ(a->mxLastSource, ifc(user.get()));
}

TEST_F(StylePool, DisposedStyleTellsItsListenersOnceAndRefusesCalls)
{
    rtl::Reference<QdStyleSheet> user =
        QdStyleSheet::CreateUserStyle(*mxPool, QFX_STYLE_FAMILY_PARA);
    rtl::Reference<AutomationListener> modify(new AutomationListener);
    rtl::Reference<AutomationListener> event(new AutomationListener);
    user->addModifyListener(modify.get());
    user->addEventListener(event.get());

    user->dispose();
    EXPECT_TRUE(user->IsDisposed());
    EXPECT_EQ(modify->mnDisposing, 1);
    EXPECT_EQ(event->mnDisposing, 1);
    EXPECT_EQ(event->mxLastSource, ifc(user.get()));
    user->dispose();
    EXPECT_EQ(event->mnDisposing, 1) << "a second dispose does nothing";

    // listeners added now hear of the disposal at once and are not kept
    rtl::Reference<AutomationListener> late(new AutomationListener);
    user->addModifyListener(late.get());
    user->addEventListener(late.get());
    EXPECT_EQ(late->mnDisposing, 2);
    user->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
    EXPECT_EQ(late->mnModified, 0);

    orv::Reference<style::XStyle> xUser(user.get());
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"getName", [&] { xUser->getName(); }},
        {"setName", [&] { xUser->setName(u"x"); }},
        {"isUserDefined", [&] { xUser->isUserDefined(); }},
        {"isInUse", [&] { xUser->isInUse(); }},
        {"getParentStyle", [&] { xUser->getParentStyle(); }},
        {"setParentStyle", [&] { xUser->setParentStyle(rtl::OUString()); }},
    };
    for (const auto& [what, call] : calls)
        EXPECT_TRUE(throws<lang::DisposedException>(call)) << what;
}

TEST_F(StylePool, LastReferenceDisposesTheStyle)
{
    rtl::Reference<AutomationListener> event(new AutomationListener);
    {
        rtl::Reference<QdStyleSheet> user =
            QdStyleSheet::CreateUserStyle(*mxPool, QFX_STYLE_FAMILY_PARA);
        user->addEventListener(event.get());
    }
    EXPECT_EQ(event->mnDisposing, 1);
}

TEST_F(StylePool, StyleAndPoolAnswerTheirInterfacesAndServices)
{
    mxPool->CreateLayoutSheets(u"Blue");
    orv::Reference<orv::XInterface> sheet =
        ifc(dynamic_cast<QdStyleSheet*>(find(layoutSheet("Blue", STR_LAYOUT_NOTES))));
    EXPECT_TRUE(orv::Reference<style::XStyle>(sheet, orv::QUERY).is());
    EXPECT_TRUE(orv::Reference<container::XNamed>(sheet, orv::QUERY).is());
    EXPECT_TRUE(orv::Reference<lang::XComponent>(sheet, orv::QUERY).is());
    EXPECT_TRUE(orv::Reference<util::XModifyBroadcaster>(sheet, orv::QUERY).is());
    EXPECT_TRUE(orv::Reference<orv::XWeak>(sheet, orv::QUERY).is());
    orv::Reference<lang::XServiceInfo> info(sheet, orv::QUERY);
    ASSERT_TRUE(info.is());
    EXPECT_EQ(info->getImplementationName(), rtl::OUString(u"QdStyleSheet"));
    EXPECT_EQ(info->getSupportedServiceNames().getLength(), 10);
    EXPECT_TRUE(info->supportsService(u"com.tav.quor.style.Style"));
    EXPECT_TRUE(info->supportsService(u"com.tav.quor.drawing.Text"));
    EXPECT_FALSE(info->supportsService(u"com.tav.quor.style.StyleFamily"));

    orv::Reference<lang::XServiceInfo> poolInfo(static_cast<container::XNameAccess*>(mxPool.get()),
                                                orv::QUERY);
    ASSERT_TRUE(poolInfo.is());
    EXPECT_EQ(poolInfo->getImplementationName(), rtl::OUString(u"QdStyleSheetPool"));
    EXPECT_TRUE(poolInfo->supportsService(u"com.tav.quor.style.StyleFamilies"));
    EXPECT_TRUE(orv::Reference<container::XIndexAccess>(poolInfo, orv::QUERY).is());
}

TEST_F(StylePool, FamiliesContainerListsGraphicCellTableAndLayoutFamilies)
{
    QdrModel model{rtl::OUString()};
    MasterPage blue(model, "Blue~LT~Blue");
    MasterPage red(model, "Red");
    mxPool->CreateLayoutSheets(u"Blue");
    mxPool->CreateLayoutSheets(u"Red");
    mxPool->Make(u"Default", QFX_STYLE_FAMILY_PARA, QFXSTYLEBIT_ALL)
        .SetHelpId(rtl::OUString(), HID_STANDARD_STYLESHEET_NAME);
    mxPool->Make(u"Frame", QFX_STYLE_FAMILY_FRAME, QFXSTYLEBIT_ALL);
    mxPool->AddLayoutFamily(blue);
    mxPool->AddLayoutFamily(red);

    // layout families come in the order of their master pages' identities
    const bool blueFirst = std::less<const QdrPage*>()(&blue, &red);
    const std::vector<std::string> expected = {"graphics", "cell", "", blueFirst ? "Blue" : "Red",
                                               blueFirst ? "Red" : "Blue"};
    orv::Reference<container::XNameAccess> families(
        static_cast<container::XNameAccess*>(mxPool.get()));
    orv::Reference<container::XIndexAccess> indexed(families, orv::QUERY);
    EXPECT_EQ(indexed->getCount(), 5);
    EXPECT_EQ(strings(families->getElementNames()), expected);
    EXPECT_TRUE(families->hasElements());
    for (sal_Int32 i : {-1, 5})
        EXPECT_TRUE(throws<lang::IndexOutOfBoundsException>([&] { indexed->getByIndex(i); })) << i;
    EXPECT_TRUE(throws<container::NoSuchElementException>([&] { families->getByName(u"Green"); }));
    EXPECT_TRUE(families->hasByName(u"Red"));
    EXPECT_FALSE(families->hasByName(u"Green"));

    // the graphic family over the pool's graphic styles
    orv::Reference<container::XNameAccess> graphics(families->getByName(u"graphics"), orv::QUERY);
    ASSERT_TRUE(graphics.is());
    EXPECT_EQ(strings(graphics->getElementNames()), std::vector<std::string>{"standard"});
    orv::Reference<style::XStyle> standard(graphics->getByName(u"standard"), orv::QUERY);
    ASSERT_TRUE(standard.is());
    EXPECT_EQ(standard->getName(), rtl::OUString(u"standard"));
    EXPECT_TRUE(
        throws<container::NoSuchElementException>([&] { graphics->getByName(u"Default"); }));
    orv::Reference<container::XNameAccess> cells(indexed->getByIndex(1), orv::QUERY);
    EXPECT_EQ(strings(cells->getElementNames()), std::vector<std::string>{"Frame"});

    // a layout family: the master's fourteen sheets by automation name, in name order
    orv::Reference<container::XNameAccess> blueFamily(families->getByName(u"Blue"), orv::QUERY);
    ASSERT_TRUE(blueFamily.is());
    EXPECT_EQ(strings(blueFamily->getElementNames()),
              (std::vector<std::string>{"background", "backgroundobjects", "notes", "outline1",
                                        "outline2", "outline3", "outline4", "outline5", "outline6",
                                        "outline7", "outline8", "outline9", "subtitle", "title"}));
    orv::Reference<style::XStyle> blueTitle(blueFamily->getByName(u"title"), orv::QUERY);
    EXPECT_EQ(blueTitle.get(), static_cast<style::XStyle*>(dynamic_cast<QdStyleSheet*>(
                                   find(layoutSheet("Blue", STR_LAYOUT_TITLE)))));
    // the family follows its master to another layout
    red.maLayout = u"Blue";
    orv::Reference<container::XNameAccess> redFamily(families->getByName(u"Blue"), orv::QUERY);
    orv::Reference<container::XIndexAccess> redIndexed(redFamily, orv::QUERY);
    EXPECT_EQ(redIndexed->getCount(), 14);

    // removing a master's family disposes it
    orv::Reference<container::XIndexAccess> blueIndexed(blueFamily, orv::QUERY);
    mxPool->RemoveLayoutFamily(blue);
    EXPECT_TRUE(throws<lang::DisposedException>([&] { blueIndexed->getCount(); }));
    EXPECT_EQ(indexed->getCount(), 4);
}

TEST_F(StylePool, DisposedFamiliesContainerRefusesNamesButAnswersFixedIndexes)
{
    QdrModel model{rtl::OUString()};
    MasterPage blue(model, "Blue");
    mxPool->AddLayoutFamily(blue);
    orv::Reference<container::XNameAccess> families(
        static_cast<container::XNameAccess*>(mxPool.get()));
    orv::Reference<container::XIndexAccess> indexed(families, orv::QUERY);
    orv::Reference<container::XNameAccess> graphics(indexed->getByIndex(0), orv::QUERY);
    ASSERT_TRUE(graphics.is());

    mxPool->dispose();
    EXPECT_TRUE(throws<lang::DisposedException>([&] { indexed->getCount(); }));
    EXPECT_TRUE(throws<lang::DisposedException>([&] { families->getElementNames(); }));
    EXPECT_TRUE(throws<lang::DisposedException>([&] { families->hasByName(u"graphics"); }));
    EXPECT_TRUE(throws<lang::DisposedException>([&] { families->getByName(u"graphics"); }));
    EXPECT_TRUE(throws<lang::DisposedException>([&] { graphics->getElementNames(); }));
    for (sal_Int32 i : {0, 1, 2})
    {
        orv::Reference<orv::XInterface> family(indexed->getByIndex(i), orv::QUERY);
        EXPECT_FALSE(family.is()) << i;
    }
    EXPECT_TRUE(throws<lang::IndexOutOfBoundsException>([&] { indexed->getByIndex(3); }));
    mxPool->dispose(); // again: nothing
}

TEST(StyleFamilyLifetime, FamilyOutlivingItsPoolIsDisposed)
{
    QdrItemPool itemPool(true);
    Document doc;
    orv::Reference<container::XNameAccess> graphics;
    {
        rtl::Reference<QdStyleSheetPool> pool(new QdStyleSheetPool(itemPool, &doc));
        graphics.set(pool->getByName(u"graphics"), orv::QUERY);
        ASSERT_TRUE(graphics.is());
        EXPECT_FALSE(graphics->hasElements());
    }
    EXPECT_TRUE(throws<lang::DisposedException>([&] { graphics->getElementNames(); }));
    EXPECT_EQ(orv::Reference<container::XNamed>(graphics, orv::QUERY)->getName(),
              rtl::OUString(u"graphics"));
}

TEST_F(StylePool, LoadedSheetLosesMaskBit2000)
{
    struct Case
    {
        sal_uInt16 nStored, nLoaded;
    };
    for (const Case& c : {Case{0xA000, 0x8000}, Case{0x7FFF, 0x5FFF}, Case{0x4000, 0x4000}})
    {
        rtl::Reference<QdStyleSheet> source =
            QdStyleSheet::CreateUserStyle(*mxPool, QFX_STYLE_FAMILY_PARA);
        source->SetMask(c.nStored);
        source->SetHelpId(u"help", 59842);
        QvMemoryStream stream;
        ASSERT_TRUE(source->Store(stream));
        stream.Seek(0);
        rtl::Reference<QdStyleSheet> target =
            QdStyleSheet::CreateUserStyle(*mxPool, QFX_STYLE_FAMILY_PARA);
        ASSERT_TRUE(target->Load(stream, 0));
        EXPECT_EQ(target->GetMask(), c.nLoaded) << std::hex << c.nStored;
        rtl::OUString file;
        EXPECT_EQ(target->GetHelpId(file), 59842u);
    }
}
