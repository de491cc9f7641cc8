// The presentation style sheet pool: layout sheets, copies, pseudo sheets and their hints.
#include <qdglob.hxx>
#include <qdresid.hxx>
#include <stlpool.hxx>
#include <stlsheet.hxx>

#include <itemstore/hint.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/items.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>

#include <gtest/gtest.h>

#include <memory>

namespace
{
rtl::OUString res(sal_uInt16 id) { return QdResId(id).toString(); }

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
    rtl::OUString maLayout;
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
        office::setResourceDirectory(rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }

    StylePool()
        : mpItemPool(std::make_unique<QfxItemPool>(u"qdtest", 1000, 4040, nullptr)),
          mxPool(new QdStyleSheetPool(*mpItemPool, &maDoc))
    {
    }

    QfxStyleSheetBase* find(const rtl::OUString& name, QfxStyleFamily family = QFX_STYLE_FAMILY_PAGE)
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
    { STR_LAYOUT_OUTLINE, 1, 59855, "outline1" }, { STR_LAYOUT_OUTLINE, 2, 59856, "outline2" },
    { STR_LAYOUT_OUTLINE, 3, 59857, "outline3" }, { STR_LAYOUT_OUTLINE, 4, 59858, "outline4" },
    { STR_LAYOUT_OUTLINE, 5, 59859, "outline5" }, { STR_LAYOUT_OUTLINE, 6, 59860, "outline6" },
    { STR_LAYOUT_OUTLINE, 7, 59861, "outline7" }, { STR_LAYOUT_OUTLINE, 8, 59862, "outline8" },
    { STR_LAYOUT_OUTLINE, 9, 59863, "outline9" }, { STR_LAYOUT_TITLE, 0, 59853, "title" },
    { STR_LAYOUT_SUBTITLE, 0, 59869, "subtitle" }, { STR_LAYOUT_NOTES, 0, 59866, "notes" },
    { STR_LAYOUT_BACKGROUNDOBJECTS, 0, 59864, "backgroundobjects" },
    { STR_LAYOUT_BACKGROUND, 0, 59865, "background" },
};

rtl::OUString expectedName(const char* layout, const ExpectedSheet& e)
{
    return e.nLevel ? outlineSheet(layout, e.nLevel) : layoutSheet(layout, e.nRes);
}
}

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
        const rtl::OUString parent = e.nLevel > 1 ? outlineSheet("Blue", e.nLevel - 1) : rtl::OUString();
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
    const Row rows[] = { { 1, 32, 500, 1128 }, { 2, 28, 400, 987 }, { 3, 24, 300, 846 },
                         { 4, 20, 200, 705 },  { 5, 20, 100, 705 }, { 9, 20, 100, 705 } };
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
            n > 1 ? res(STR_PSEUDOSHEET_OUTLINE) + " " + rtl::OUString::number(n - 1) : rtl::OUString();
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
        { STR_LAYOUT_TITLE, 0, STR_PSEUDOSHEET_TITLE },
        { STR_LAYOUT_SUBTITLE, 0, STR_PSEUDOSHEET_SUBTITLE },
        { STR_LAYOUT_BACKGROUND, 0, STR_PSEUDOSHEET_BACKGROUND },
        { STR_LAYOUT_BACKGROUNDOBJECTS, 0, STR_PSEUDOSHEET_BACKGROUNDOBJECTS },
        { STR_LAYOUT_NOTES, 0, STR_PSEUDOSHEET_NOTES },
        { STR_LAYOUT_OUTLINE, 1, STR_PSEUDOSHEET_OUTLINE },
        { STR_LAYOUT_OUTLINE, 7, STR_PSEUDOSHEET_OUTLINE },
    };
    for (const auto& c : cases)
    {
        const rtl::OUString layoutName = c.nLevel ? outlineSheet("Red", c.nLevel) : layoutSheet("Red", c.nLayout);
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
    auto* pseudo = static_cast<QdStyleSheet*>(find(res(STR_PSEUDOSHEET_TITLE), QFX_STYLE_FAMILY_PSEUDO));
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
    rtl::Reference<QdStyleSheet> sheet = QdStyleSheet::CreateUserStyle(*mxPool, QFX_STYLE_FAMILY_PARA);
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
