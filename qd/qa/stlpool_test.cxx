// The presentation style sheet pool: layout sheets, copies, pseudo sheets and their hints.
#include <docmodel/qdglob.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/stlpool.hxx>
#include <docmodel/stlsheet.hxx>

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

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/IllegalAccessException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/WrappedTargetException.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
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

#include "stylepooltesting.hxx"

namespace
{
// One row of expected values for a layout sheet. A nonzero mnLevel makes expectedName build the
// name from the level; with 0 it builds it from mnRes, so all nine outline rows can share one
// resource.
struct ExpectedSheet
{
    sal_uInt16 mnRes;
    int mnLevel; // 0 for the non-outline sheets
    // In the outline rows the help ID is 59854 plus the level: level 1 has 59855 and level 9 has
    // 59863. The other roles follow no such rule, so their IDs are listed one by one.
    sal_uInt32 mnHelpId;
    const char* mpApiName;
};

// Fourteen layout sheets in creation order.
const ExpectedSheet LAYOUT_SHEETS[] = {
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

// Picks the name helper by level: {STR_LAYOUT_OUTLINE, 3} gives the third outline sheet's name,
// while {STR_LAYOUT_TITLE, 0} goes through the resource ID. A new outline row with level 0 would
// therefore get the wrong kind of name.
rtl::OUString expectedName(const char* pLayout, const ExpectedSheet& e)
{
    return e.mnLevel ? outlineSheet(pLayout, e.mnLevel) : layoutSheet(pLayout, e.mnRes);
}
} // namespace

TEST_F(StylePool, LayoutGetsFourteenSheetsWithRolesAndOutlineChain)
{
    mxPool->CreateLayoutSheets(u"Blue");
    const auto& rStyles = mxPool->GetStyles();
    // Fatal checks on both sizes, because the loop below indexes both lists up to 13 and a shorter
    // one would be read past its end.
    ASSERT_EQ(rStyles.size(), 14u);
    const auto aNames = mxPool->MakeLayoutSheetNames(u"Blue");
    ASSERT_EQ(aNames.size(), 14u);
    // One index ties three lists together: the sheets in pool order, the names from
    // MakeLayoutSheetNames and LAYOUT_SHEETS. Reordering the table or the creation code alone
    // makes every moved row fail.
    for (std::size_t i = 0; i < 14; ++i)
    {
        const ExpectedSheet& e = LAYOUT_SHEETS[i];
        SCOPED_TRACE(e.mpApiName);
        auto* pSheet = dynamic_cast<QdStyleSheet*>(rStyles[i].get());
        ASSERT_NE(pSheet, nullptr);
        EXPECT_EQ(pSheet->GetName(), expectedName("Blue", e));
        EXPECT_EQ(aNames[i], expectedName("Blue", e));
        EXPECT_EQ(pSheet->GetFamily(), QFX_STYLE_FAMILY_PAGE);
        EXPECT_EQ(pSheet->GetMask(), 0x7FFF);
        EXPECT_FALSE(pSheet->IsUserDefined());
        EXPECT_EQ(helpId(pSheet), e.mnHelpId);
        EXPECT_EQ(pSheet->GetApiName(), rtl::OUString::createFromAscii(e.mpApiName));
        // Outline levels form a chain in which each level derives from the one before: outline 2
        // has outline 1 as parent, outline 9 has outline 8. Level 1 and the non-outline sheets
        // expect an empty parent name.
        const rtl::OUString aParent =
            e.mnLevel > 1 ? outlineSheet("Blue", e.mnLevel - 1) : rtl::OUString();
        EXPECT_EQ(pSheet->GetParent(), aParent);
    }
    // Index 9 is the title because the nine outline sheets come first, at 0 to 8. A layout without
    // sheets gives null, not a title from another layout.
    EXPECT_EQ(mxPool->FindTitleSheet(u"Blue"), rStyles[9].get());
    EXPECT_EQ(mxPool->FindTitleSheet(u"Red"), nullptr);
}

// Removes one sheet from the middle of the outline chain and lets a second CreateLayoutSheets
// repair it. Both the sheet that is made again and the existing one below it must end up with the
// right parent.
TEST_F(StylePool, MissingLevelIsCreatedAndChainSetAgain)
{
    mxPool->CreateLayoutSheets(u"Blue");
    mxPool->Remove(find(outlineSheet("Blue", 5)));
    ASSERT_EQ(find(outlineSheet("Blue", 5)), nullptr);
    // Level 6 took level 5's parent when it went.
    EXPECT_EQ(find(outlineSheet("Blue", 6))->GetParent(), outlineSheet("Blue", 4));

    // The second call makes just the absent sheet, so the count returns to 14. Level 6 existed all
    // along, yet its parent moves from level 4 back to level 5.
    mxPool->CreateLayoutSheets(u"Blue");
    EXPECT_EQ(mxPool->GetStyles().size(), 14u);
    QfxStyleSheetBase* pLevel5 = find(outlineSheet("Blue", 5));
    ASSERT_NE(pLevel5, nullptr);
    // A sheet that is made again goes to the end of the pool, not to its old place. After this
    // step the pool order no longer matches LAYOUT_SHEETS, so sheets have to be found by name.
    EXPECT_EQ(mxPool->GetStyles().back().get(), pLevel5);
    EXPECT_EQ(helpId(pLevel5), 59859u);
    EXPECT_EQ(pLevel5->GetParent(), outlineSheet("Blue", 4));
    EXPECT_EQ(find(outlineSheet("Blue", 6))->GetParent(), outlineSheet("Blue", 5));
}

// Counterpart to the previous test: with all fourteen sheets present the chain is not set again,
// so a parent that was changed by hand survives a further CreateLayoutSheets.
TEST_F(StylePool, CompleteLayoutIsLeftUntouched)
{
    mxPool->CreateLayoutSheets(u"Blue");
    QfxStyleSheetBase* pLevel3 = find(outlineSheet("Blue", 3));
    // Level 3 skips level 2 here. If the chain were rebuilt on each call, its parent would be
    // level 2 again at the end.
    ASSERT_TRUE(pLevel3->SetParent(outlineSheet("Blue", 1)));
    mxPool->CreateLayoutSheets(u"Blue");
    EXPECT_EQ(mxPool->GetStyles().size(), 14u);
    EXPECT_EQ(pLevel3->GetParent(), outlineSheet("Blue", 1));
}

TEST_F(StylePool, LayoutQueriesSeeOnlyTheirLayout)
{
    mxPool->CreateLayoutSheets(u"Blue");
    // "Blue" is also the beginning of "Blue2", so a match on the bare layout name would collect 28
    // sheets. The separator after the name has to be part of the comparison.
    mxPool->CreateLayoutSheets(u"Blue2");
    QdStyleSheetPool::SheetVector aSheets;
    mxPool->CollectLayoutSheets(u"Blue", aSheets);
    EXPECT_EQ(aSheets.size(), 14u);
    for (const auto& rSheet : aSheets)
        EXPECT_TRUE(rSheet->GetName().startsWith(u"Blue~LT~"));

    // The result is indexed by level minus 1: slot 8 holds level 9.
    auto aOutline = mxPool->CollectOutlineSheets(u"Blue2");
    ASSERT_EQ(aOutline.size(), 9u);
    EXPECT_EQ(aOutline[8]->GetName(), outlineSheet("Blue2", 9));
    auto aNone = mxPool->CollectOutlineSheets(u"Green");
    // An unknown layout still gives nine slots, all null. Callers can index by level without
    // checking the size, but must check each pointer.
    ASSERT_EQ(aNone.size(), 9u);
    for (auto* pSheet : aNone)
        EXPECT_EQ(pSheet, nullptr);
}

// Checks the table of level defaults. Each mnHeight equals mnPoints * 2540 / 72 with the fraction
// dropped: 32 points give 1128.89 and so 1128, and 20 points give 705.56 and so 705.
TEST_F(StylePool, OutlineLevelDefaultsFollowThePointSizes)
{
    struct Row
    {
        sal_uInt16 mnLevel, mnPoints, mnUpper;
        sal_uInt32 mnHeight;
    };
    // Levels 5 and 9 have equal rows, because the values stop shrinking at level 5. Testing both
    // ends of that range covers the levels that share one set of defaults.
    const Row aRows[] = {{1, 32, 500, 1128}, {2, 28, 400, 987}, {3, 24, 300, 846},
                         {4, 20, 200, 705},  {5, 20, 100, 705}, {9, 20, 100, 705}};
    for (const Row& r : aRows)
    {
        const QdOutlineLevelDefaults& d = QdStyleSheetPool::GetOutlineLevelDefaults(r.mnLevel);
        EXPECT_EQ(d.mnPoints, r.mnPoints);
        EXPECT_EQ(d.mnHeight, r.mnHeight);
        EXPECT_EQ(d.mnUpper, r.mnUpper);
    }
}

// Copies a layout between two pools when the target already has one of its sheets. The existing
// sheet must stay as it is, and the new ones must bring their help IDs, attributes and parents.
TEST_F(StylePool, CopyLayoutTakesMissingSheetsWithHelpAndItems)
{
    QfxItemPool aSourceItems(u"source", 1000, 4040, nullptr);
    // Declared after the item pool it is given, so it is destroyed first. Keep this order in every
    // test that builds a pool of its own.
    DisposingPool xSource(new QdStyleSheetPool(aSourceItems, nullptr));
    xSource->CreateLayoutSheets(u"Blue");
    // Puts a known value under which-id 4007 into the source title, so that the check further down
    // can tell copied attributes from an empty set.
    xSource->FindTitleSheet(u"Blue")->GetItemSet().Put(QfxUInt32Item(4007, 1552));

    // This notes sheet gets no help ID. It makes the copy create 13 sheets instead of 14, and the
    // ID still being 0 afterwards shows that the source's notes sheet did not overwrite it.
    mxPool->Make(layoutSheet("Blue", STR_LAYOUT_NOTES), QFX_STYLE_FAMILY_PAGE, 0x7FFF);
    QdStyleSheetPool::SheetVector aCreated;
    mxPool->CopyLayoutSheetsFrom(u"Blue", *xSource, aCreated);
    EXPECT_EQ(aCreated.size(), 13u);
    EXPECT_EQ(mxPool->GetStyles().size(), 14u);

    QfxStyleSheetBase* pTitle = mxPool->FindTitleSheet(u"Blue");
    ASSERT_NE(pTitle, nullptr);
    // Copied layout sheets get mask 0xFFFF, whereas CreateLayoutSheets gives 0x7FFF. The source's
    // mask is not carried over in this copy.
    EXPECT_EQ(pTitle->GetMask(), 0xFFFF);
    EXPECT_EQ(helpId(pTitle), 59853u);
    const auto* pHeight = dynamic_cast<const QfxUInt32Item*>(pTitle->GetItemSet().GetItem(4007));
    ASSERT_NE(pHeight, nullptr);
    EXPECT_EQ(pHeight->GetValue(), 1552u);
    // The notes sheet that was there stays the one it was.
    EXPECT_EQ(helpId(find(layoutSheet("Blue", STR_LAYOUT_NOTES))), 0u);
    for (int n = 2; n <= 9; ++n)
        EXPECT_EQ(find(outlineSheet("Blue", n))->GetParent(), outlineSheet("Blue", n - 1));
}

// All nine outline sheets are already in the target, so none is copied, but the copy still links
// those that have no parent. A parent that was already set is respected.
TEST_F(StylePool, CopyLayoutChainsExistingOutlineSheetsWithoutParent)
{
    QfxItemPool aSourceItems(u"source", 1000, 4040, nullptr);
    DisposingPool xSource(new QdStyleSheetPool(aSourceItems, nullptr));
    xSource->CreateLayoutSheets(u"Blue");
    for (int n = 1; n <= 9; ++n)
        mxPool->Make(outlineSheet("Blue", n), QFX_STYLE_FAMILY_PAGE, 0x7FFF);
    // Level 4 is the exception in the chain: it points to level 1 before the copy and must do so
    // afterwards, while level 5 is still linked to level 4 and level 2 to level 1.
    ASSERT_TRUE(find(outlineSheet("Blue", 4))->SetParent(outlineSheet("Blue", 1)));

    QdStyleSheetPool::SheetVector aCreated;
    mxPool->CopyLayoutSheetsFrom(u"Blue", *xSource, aCreated);
    // Fourteen sheets less the nine outline sheets leaves title, subtitle, notes, background
    // objects and background.
    EXPECT_EQ(aCreated.size(), 5u);
    for (const auto& rSheet : aCreated)
        EXPECT_EQ(rSheet->GetName().indexOf(res(STR_LAYOUT_OUTLINE)), -1);
    EXPECT_EQ(find(outlineSheet("Blue", 4))->GetParent(), outlineSheet("Blue", 1));
    EXPECT_EQ(find(outlineSheet("Blue", 5))->GetParent(), outlineSheet("Blue", 4));
    EXPECT_EQ(find(outlineSheet("Blue", 2))->GetParent(), outlineSheet("Blue", 1));
}

// Copies whole families instead of a layout. CopyGraphicStyles takes the PARA sheets and leaves
// the FRAME one for CopyCellStyles, and a sheet whose name is already in the target is not made a
// second time.
TEST_F(StylePool, CopiedFamilyGetsParentsAfterAllSheetsExist)
{
    QfxItemPool aSourceItems(u"source", 1000, 4040, nullptr);
    DisposingPool xSource(new QdStyleSheetPool(aSourceItems, nullptr));
    // The child comes before its parent in pool order.
    QfxStyleSheetBase& rChild = xSource->Make(u"child", QFX_STYLE_FAMILY_PARA, 0x1234);
    xSource->Make(u"parent", QFX_STYLE_FAMILY_PARA, 0);
    // SetParent succeeds only when a sheet of that name exists, so the parent has to be made
    // before this call even though it comes later in pool order.
    ASSERT_TRUE(rChild.SetParent(u"parent"));
    rChild.SetHelpId(u"help", 59842);
    xSource->Make(u"cellstyle", QFX_STYLE_FAMILY_FRAME, 0);
    // The target's own "parent" sheet means that only "child" is new, which gives the count of 2
    // below.
    mxPool->Make(u"parent", QFX_STYLE_FAMILY_PARA, 0);

    mxPool->CopyGraphicStyles(*xSource);
    QfxStyleSheetBase* pCopied = find(u"child", QFX_STYLE_FAMILY_PARA);
    ASSERT_NE(pCopied, nullptr);
    EXPECT_EQ(pCopied->GetParent(), rtl::OUString(u"parent"));
    // Here the source's mask is kept, unlike in the layout copy, where the new sheets get 0xFFFF.
    // Help file and help ID travel together as well.
    EXPECT_EQ(pCopied->GetMask(), 0x1234);
    rtl::OUString aFile;
    EXPECT_EQ(pCopied->GetHelpId(aFile), 59842u);
    EXPECT_EQ(aFile, rtl::OUString(u"help"));
    EXPECT_EQ(find(u"cellstyle", QFX_STYLE_FAMILY_FRAME), nullptr);
    EXPECT_EQ(mxPool->GetStyles().size(), 2u);

    mxPool->CopyCellStyles(*xSource);
    EXPECT_NE(find(u"cellstyle", QFX_STYLE_FAMILY_FRAME), nullptr);
}

// EnsurePseudoSheets may be called repeatedly: it makes the fourteen sheets on the first call, and
// on later calls adds nothing but writes the help IDs again.
TEST_F(StylePool, PseudoSheetsAreMadeOnceAndGetTheirHelpIdsEveryTime)
{
    mxPool->EnsurePseudoSheets();
    EXPECT_EQ(mxPool->GetStyles().size(), 14u);
    QfxStyleSheetBase* pTitle = find(res(STR_PSEUDOSHEET_TITLE), QFX_STYLE_FAMILY_PSEUDO);
    ASSERT_NE(pTitle, nullptr);
    EXPECT_EQ(pTitle->GetMask(), 0x4000);
    // Spoils the help ID on purpose. The second call must bring back 59853 on this same object, so
    // pTitle stays valid across the call.
    pTitle->SetHelpId(rtl::OUString(), 1);

    mxPool->EnsurePseudoSheets();
    EXPECT_EQ(mxPool->GetStyles().size(), 14u);
    EXPECT_EQ(helpId(pTitle), 59853u);
    EXPECT_EQ(static_cast<QdStyleSheet*>(pTitle)->GetApiName(), rtl::OUString(u"title"));
    for (int n = 1; n <= 9; ++n)
    {
        // Pseudo outline names are the resource text, a blank and the level number. They carry no
        // layout prefix, since one pseudo sheet serves all layouts.
        const rtl::OUString aName = res(STR_PSEUDOSHEET_OUTLINE) + " " + rtl::OUString::number(n);
        QfxStyleSheetBase* pSheet = find(aName, QFX_STYLE_FAMILY_PSEUDO);
        ASSERT_NE(pSheet, nullptr);
        // The help IDs are those of the layout outline sheets, 59854 + n, so level 1 has 59855 in
        // both families.
        EXPECT_EQ(helpId(pSheet), sal_uInt32(59854 + n));
        const rtl::OUString aParent =
            n > 1 ? res(STR_PSEUDOSHEET_OUTLINE) + " " + rtl::OUString::number(n - 1)
                  : rtl::OUString();
        EXPECT_EQ(pSheet->GetParent(), aParent);
    }
}

// Checks the mapping between layout and pseudo sheets in both directions. From layout to pseudo
// the role is enough; from pseudo to layout the document's current layout must say which of
// several layouts is meant.
TEST_F(StylePool, PseudoAndLayoutSheetsFindEachOther)
{
    mxPool->CreateLayoutSheets(u"Blue");
    // Red is made second so that the fallback to the first layout, Blue, can be told apart from
    // the answer for the current layout.
    mxPool->CreateLayoutSheets(u"Red");
    mxPool->EnsurePseudoSheets();
    const struct
    {
        sal_uInt16 mnLayout;
        int mnLevel;
        // For the outline rows mnLevel completes both names, so levels 1 and 7 can use the same
        // pair of resource IDs.
        sal_uInt16 mnPseudo;
    } aCases[] = {
        {STR_LAYOUT_TITLE, 0, STR_PSEUDOSHEET_TITLE},
        {STR_LAYOUT_SUBTITLE, 0, STR_PSEUDOSHEET_SUBTITLE},
        {STR_LAYOUT_BACKGROUND, 0, STR_PSEUDOSHEET_BACKGROUND},
        {STR_LAYOUT_BACKGROUNDOBJECTS, 0, STR_PSEUDOSHEET_BACKGROUNDOBJECTS},
        {STR_LAYOUT_NOTES, 0, STR_PSEUDOSHEET_NOTES},
        {STR_LAYOUT_OUTLINE, 1, STR_PSEUDOSHEET_OUTLINE},
        {STR_LAYOUT_OUTLINE, 7, STR_PSEUDOSHEET_OUTLINE},
    };
    for (const auto& c : aCases)
    {
        const rtl::OUString aLayoutName =
            c.mnLevel ? outlineSheet("Red", c.mnLevel) : layoutSheet("Red", c.mnLayout);
        const rtl::OUString aPseudoName =
            c.mnLevel ? res(c.mnPseudo) + " " + rtl::OUString::number(c.mnLevel) : res(c.mnPseudo);
        SCOPED_TRACE(rtl::OUStringToOString(aLayoutName, RTL_TEXTENCODING_UTF8).getStr());
        auto* pLayout = dynamic_cast<QdStyleSheet*>(find(aLayoutName));
        auto* pPseudo = dynamic_cast<QdStyleSheet*>(find(aPseudoName, QFX_STYLE_FAMILY_PSEUDO));
        ASSERT_NE(pLayout, nullptr);
        ASSERT_NE(pPseudo, nullptr);
        EXPECT_EQ(pLayout->FindPseudoStyleSheet(), pPseudo);

        // The current layout is given here as a full sheet name, with separator and title. The
        // forwarding test further down sets just "Blue", and both forms lead to the right layout.
        maDoc.maLayout = u"Red~LT~" + res(STR_LAYOUT_TITLE);
        EXPECT_EQ(pPseudo->FindRealLayoutStyleSheet(), pLayout);
        // Without a current page the first layout sheet of the pool decides.
        maDoc.maLayout = rtl::OUString();
        // Since pLayout belongs to Red and the pool begins with the Blue sheets, an empty layout
        // name must give a different sheet, and the next check names the layout it comes from.
        EXPECT_NE(pPseudo->FindRealLayoutStyleSheet(), pLayout);
        EXPECT_TRUE(pPseudo->FindRealLayoutStyleSheet()->GetName().startsWith(u"Blue~LT~"));
    }
}

// A sheet's parent is kept in two places: as a name, and as the parent of its item set. The test
// checks that both levels are linked, that a parent change is passed down to listeners of a child,
// and what a failed change leaves behind.
TEST_F(StylePool, ParentChangesReachListenersOfDerivedSheets)
{
    mxPool->CreateLayoutSheets(u"Blue");
    auto* pLevel1 = static_cast<QdStyleSheet*>(find(outlineSheet("Blue", 1)));
    auto* pLevel2 = static_cast<QdStyleSheet*>(find(outlineSheet("Blue", 2)));
    // The item sets are chained by address, so level 2 sees level 1's attributes directly and not
    // through a copy.
    EXPECT_EQ(pLevel2->GetItemSet().GetParent(), &pLevel1->GetItemSet());

    pLevel1->GetItemSet().Put(QfxUInt32Item(4007, 1128));
    EXPECT_NE(pLevel2->GetItemSet().GetItem(4007, true), nullptr);

    HintLog aLog;
    aLog.StartListening(*pLevel2);
    // The title becomes level 1's parent: level 1 tells, and level 2 passes it on.
    ASSERT_TRUE(pLevel1->SetParent(layoutSheet("Blue", STR_LAYOUT_TITLE)));
    // At least one hint, not exactly one: the number of hints that arrive for one parent change is
    // left open.
    EXPECT_GE(aLog.mnDataChanged, 1);

    const int nBefore = aLog.mnDataChanged;
    // An unknown parent makes SetParent return false and sends no hint, but the name is stored all
    // the same. Callers must look at the result, not at GetParent, to learn whether the link
    // exists.
    EXPECT_FALSE(pLevel2->SetParent(u"no such sheet"));
    EXPECT_EQ(aLog.mnDataChanged, nBefore);
    EXPECT_EQ(pLevel2->GetParent(), rtl::OUString(u"no such sheet"));
    aLog.EndListeningAll();
}

// A pseudo sheet has no attributes of its own to show: its item set is the very object of the
// matching sheet in the current layout. Changes therefore have to be reported at that real sheet.
TEST_F(StylePool, PseudoSheetForwardsDataChangesToTheCurrentLayout)
{
    mxPool->CreateLayoutSheets(u"Blue");
    mxPool->EnsurePseudoSheets();
    maDoc.maLayout = u"Blue";
    auto* pPseudo =
        static_cast<QdStyleSheet*>(find(res(STR_PSEUDOSHEET_TITLE), QFX_STYLE_FAMILY_PSEUDO));
    QfxStyleSheetBase* pReal = mxPool->FindTitleSheet(u"Blue");
    // A pseudo sheet shows the real sheet's attributes.
    EXPECT_EQ(&pPseudo->GetItemSet(), &pReal->GetItemSet());

    HintLog aLog;
    aLog.StartListening(*static_cast<QdStyleSheet*>(pReal));
    // The hint goes out from the pool, while the log listens at the real title sheet. A count of
    // at least 1 shows that the change gets that far.
    mxPool->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
    EXPECT_GE(aLog.mnDataChanged, 1);
    aLog.EndListeningAll();
}

// Covers the three outcomes of LocalizeStandardNames: a sheet gets the localised name for its help
// ID, a sheet whose new name is already taken is removed, and a user-defined sheet is left alone.
TEST_F(StylePool, StandardNamesAreLocalisedAndCollisionsRemoved)
{
    QfxStyleSheetBase& rOld = mxPool->Make(u"Standard (old)", QFX_STYLE_FAMILY_PARA, 0);
    rOld.SetHelpId(rtl::OUString(), 59838);
    QfxStyleSheetBase& rTitle = mxPool->Make(u"Title (old)", QFX_STYLE_FAMILY_PARA, 0);
    rTitle.SetHelpId(rtl::OUString(), 59846);
    // Occupies the name that the "Title (old)" sheet would get. Without this sheet that one would
    // be renamed and not removed.
    mxPool->Make(res(20812), QFX_STYLE_FAMILY_PARA, 0);
    QfxStyleSheetBase& rUser = mxPool->Make(u"Mine", QFX_STYLE_FAMILY_PARA, QFXSTYLEBIT_USERDEF);
    // The help ID lies between the two used above, so it is the user-defined bit that sets this
    // sheet apart from them.
    rUser.SetHelpId(rtl::OUString(), 59842);

    mxPool->LocalizeStandardNames();
    EXPECT_EQ(rOld.GetName(), res(20796));
    // The old title is gone from the pool and the sheet that held the localised name stays. Don't
    // use rTitle after LocalizeStandardNames, as the pool no longer holds that sheet.
    EXPECT_EQ(find(u"Title (old)", QFX_STYLE_FAMILY_PARA), nullptr);
    EXPECT_NE(find(res(20812), QFX_STYLE_FAMILY_PARA), nullptr);
    EXPECT_EQ(rUser.GetName(), rtl::OUString(u"Mine"));
}

// CreateUserStyle numbers from 1 and takes the first name that is free within the family. "user1"
// exists among the PARA sheets; "user2" exists only as a FRAME sheet and does not block the name.
TEST_F(StylePool, UserStyleTakesTheFirstFreeNumber)
{
    mxPool->Make(u"user1", QFX_STYLE_FAMILY_PARA, QFXSTYLEBIT_USERDEF);
    mxPool->Make(u"user2", QFX_STYLE_FAMILY_FRAME, QFXSTYLEBIT_USERDEF);
    rtl::Reference<QdStyleSheet> xSheet =
        QdStyleSheet::CreateUserStyle(*mxPool, QFX_STYLE_FAMILY_PARA);
    EXPECT_EQ(xSheet->GetName(), rtl::OUString(u"user2"));
    EXPECT_EQ(xSheet->GetMask(), QFXSTYLEBIT_USERDEF);
    // The count is still 2: the new sheet is not in the pool, and a caller who wants it there has
    // to insert it.
    EXPECT_EQ(mxPool->GetStyles().size(), 2u);
    // FRAME has a string of its own, "cell", while PAGE gives "graphics".
    EXPECT_EQ(QdStyleSheet::GetFamilyString(QFX_STYLE_FAMILY_FRAME), rtl::OUString(u"cell"));
    EXPECT_EQ(QdStyleSheet::GetFamilyString(QFX_STYLE_FAMILY_PAGE), rtl::OUString(u"graphics"));
}

// A sheet counts as referenced when an object on a page uses it, or when a sheet derived from it
// is referenced. Use travels from child to parent and never downwards, so level 3 stays unused
// here.
TEST_F(StylePool, SheetIsInUseThroughInsertedObjectsAndUsedChildren)
{
    mxPool->CreateLayoutSheets(u"Blue");
    auto* pLevel1 = static_cast<QdStyleSheet*>(find(outlineSheet("Blue", 1)));
    auto* pLevel2 = static_cast<QdStyleSheet*>(find(outlineSheet("Blue", 2)));
    EXPECT_FALSE(pLevel1->IsReferenced());

    QdrModel aModel;
    QdrPage* pPage = new QdrPage(aModel);
    aModel.InsertPage(pPage);
    auto* pObj = new QdrTextObj(OBJ_OUTLINETEXT);
    // Assigning the sheet is not enough. Nothing changes for IsReferenced until the object is
    // inserted into the page below.
    pObj->SetStyleSheet(pLevel2, true);
    // An object that is in no page does not count.
    EXPECT_FALSE(pLevel2->IsReferenced());
    pPage->InsertObject(pObj);
    EXPECT_TRUE(pLevel2->IsReferenced());
    // Level 2 listens to its parent: a used child makes the parent used.
    EXPECT_TRUE(pLevel1->IsReferenced());
    EXPECT_FALSE(static_cast<QdStyleSheet*>(find(outlineSheet("Blue", 3)))->IsReferenced());

    // Gives direct children only: levels 3 to 9 also derive from level 1, but through level 2, so
    // the result has one entry.
    auto aChildren = QdStyleSheet::CollectChildSheets(*pLevel1);
    ASSERT_EQ(aChildren.size(), 1u);
    EXPECT_EQ(aChildren[0].get(), pLevel2);
    // Takes the sheet away from the object again, so that no object is still linked to a pool
    // sheet when aModel is destroyed at the end of the test.
    pObj->SetStyleSheet(nullptr, true);
}

// ------------------------------------------------------------- layout sheet defaults

namespace
{
// A 32-bit value needs at most eight hex digits and the terminator, which fits into the sixteen
// characters. There is no prefix and no padding: the expected tables have to write colours in the
// same way.
std::string hex(sal_uInt32 n)
{
    char aBuffer[16];
    std::snprintf(aBuffer, sizeof aBuffer, "%x", unsigned(n));
    return aBuffer;
}

// A short text of an item's value, so that a sheet's attributes compare as a table.
std::string describe(const QfxPoolItem& rItem)
{
    // The first cast that succeeds decides the text, so a test for a more general item class
    // belongs below those for the classes derived from it.
    if (auto* i = PTR_CAST(QvxFontItem, &rItem))
        return "font:" + std::string(i->GetFamilyName().toUtf8().view());
    // The proportion appears only when it is not 100: a height of 1128 gives "h1128", and the same
    // height at 80 percent would give "h1128/80". An unexpected proportion thus shows up as a
    // mismatch.
    if (auto* i = PTR_CAST(QvxFontHeightItem, &rItem))
        return "h" + std::to_string(i->GetHeight()) +
               (i->GetProp() == 100 ? "" : "/" + std::to_string(i->GetProp()));
    if (auto* i = PTR_CAST(QvxPostureItem, &rItem))
        return "posture" + std::to_string(i->GetValue());
    if (auto* i = PTR_CAST(QvxWeightItem, &rItem))
        return "weight" + std::to_string(i->GetValue());
    if (auto* i = PTR_CAST(QvxTextLineItem, &rItem))
        return "line" + std::to_string(i->GetValue());
    if (auto* i = PTR_CAST(QvxCrossedOutItem, &rItem))
        return "strike" + std::to_string(i->GetValue());
    if (auto* i = PTR_CAST(QvxEmphasisMarkItem, &rItem))
        return "mark" + std::to_string(i->GetValue());
    if (auto* i = PTR_CAST(QvxCharReliefItem, &rItem))
        return "relief" + std::to_string(i->GetValue());
    if (auto* i = PTR_CAST(QvxColorItem, &rItem))
        return "color" + hex(i->GetValue().GetColor());
    if (auto* i = PTR_CAST(XLineStyleItem, &rItem))
        return "line-style" + std::to_string(i->GetValue());
    if (auto* i = PTR_CAST(XFillStyleItem, &rItem))
        return "fill-style" + std::to_string(i->GetValue());
    if (auto* i = PTR_CAST(QvxAdjustItem, &rItem))
        return "adjust" + std::to_string(i->GetValue());
    if (auto* i = PTR_CAST(QdrTextVertAdjustItem, &rItem))
        return "vadjust" + std::to_string(i->GetValue());
    // Before the slash stand left, right, text left and first-line offset, after it the three
    // proportions. The notes sheet's indents read "lr0,0,600,-600/100,100,100".
    if (auto* i = PTR_CAST(QvxLRSpaceItem, &rItem))
        return "lr" + std::to_string(i->GetLeft()) + "," + std::to_string(i->GetRight()) + "," +
               std::to_string(i->GetTxtLeft()) + "," + std::to_string(i->GetTxtFirstLineOfst()) +
               "/" + std::to_string(i->GetPropLeft()) + "," + std::to_string(i->GetPropRight()) +
               "," + std::to_string(i->GetPropTxtFirstLineOfst());
    if (auto* i = PTR_CAST(QvxULSpaceItem, &rItem))
        return "ul" + std::to_string(i->GetUpper()) + "," + std::to_string(i->GetLower());
    // Only the presence of a numbering rule is recorded here. Its levels are too many for one line
    // and are compared by expectRule.
    if (PTR_CAST(QvxNumBulletItem, &rItem))
        return "numbering";
    // The name follows the slash, so an item without a name ends in a bare "/", as in the
    // background objects row of the expected table.
    if (auto* i = PTR_CAST(QdrShadowColorItem, &rItem))
        return "shadowcolor" + hex(i->GetColorValue().GetColor()) + "/" +
               std::string(i->GetName().toUtf8().view());
    if (auto* i = PTR_CAST(QdrMetricItem, &rItem))
        return std::to_string(i->GetValue());
    if (auto* i = PTR_CAST(QfxBoolItem, &rItem))
        return i->GetValue() ? "on" : "off";
    // No expected table contains "?", so an item type that is not handled above makes the
    // comparison fail instead of passing unnoticed. Add a branch when a sheet gets a new kind of
    // item.
    return "?";
}

// Lists what is set in the sheet itself and leaves out what it inherits. This is why outline
// levels 2 to 9 show just their heights and spacing, while level 1 shows the full set.
std::vector<std::string> attributes(QfxStyleSheetBase& rSheet)
{
    std::vector<std::string> aOut;
    QfxItemIter aIter(rSheet.GetItemSet());
    for (const QfxPoolItem* pItem = aIter.FirstItem(); pItem; pItem = aIter.NextItem())
        aOut.push_back(std::to_string(pItem->Which()) + "=" + describe(*pItem));
    return aOut; // in which-id order
}

// Joins the parts of an expected list and sorts them by which-id, so that the tables can be
// grouped by topic and still compare equal to the output of attributes.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> aParts)
{
    std::vector<std::string> aOut;
    for (const auto& rPart : aParts)
        aOut.insert(aOut.end(), rPart.begin(), rPart.end());
    // std::stoi stops at the equals sign, so "4007=h1128" sorts as 4007. Every entry must begin
    // with its number, as std::stoi throws otherwise. An ID should occur once per sheet, because
    // std::sort does not keep the order of equal keys.
    std::sort(aOut.begin(), aOut.end(),
              [](const std::string& a, const std::string& b)
              { return std::stoi(a) < std::stoi(b); });
    return aOut;
}

// Font, posture and weight, each under three which-ids. The entries are not in numeric order; join
// takes care of that.
const std::vector<std::string> CHARACTER_SET = {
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
const std::vector<std::string> DECORATION_SET = {
    "4010=line0", "4034=line0", "4011=strike0", "4014=off",
    "4013=off",   "4030=mark0", "4031=relief0", "4005=colorffffffff",
};
// Shared by every non-outline sheet except the background objects, and by outline level 1.
const std::vector<std::string> NO_LINE_NO_FILL = {"1000=line-style0", "1013=fill-style0"};
const std::vector<std::string> KERNING = {"4016=on"};

// The first two heights are equal, and the third can differ: it is the one that grows when the
// document enlarges complex text.
std::vector<std::string> heights(int h, int nComplex)
{
    return {"4007=h" + std::to_string(h), "4024=h" + std::to_string(h),
            "4025=h" + std::to_string(nComplex)};
}

// Only the upper distance varies between outline levels; the lower one is 0 at each level.
std::vector<std::string> spacing(int nUpper)
{
    return {"4001=ul" + std::to_string(nUpper) + ",0"};
}

// Same key as ExpectedSheet, a resource ID or a level, but with the sheet's attributes as text in
// place of its role data.
struct SheetAttributes
{
    sal_uInt16 mnRes;
    int mnLevel;
    std::vector<std::string> maItems;
};

// Builds the expected attributes for all fourteen sheets. The flag must match
// maDoc.mbEnlargeComplex at the time the sheets were created, since it decides the value under
// 4025.
std::vector<SheetAttributes> expectedLayoutAttributes(bool bEnlargeComplex)
{
    // Four thirds in integer arithmetic, multiplied first and cut off afterwards: 1128 gives 1504,
    // and 1552 gives 2069 from 2069.33. Dividing first would lose more, 2068 in the second case.
    auto c = [bEnlargeComplex](int h) { return bEnlargeComplex ? h * 4 / 3 : h; };
    // Level 1 has to stay the first entry, because ExistingSheetsKeepTheirAttributes takes it by
    // index 0. It alone carries the full set; the levels below inherit the rest through the parent
    // chain.
    std::vector<SheetAttributes> aSheets = {
        {STR_LAYOUT_OUTLINE, 1,
         join({CHARACTER_SET,
               DECORATION_SET,
               NO_LINE_NO_FILL,
               KERNING,
               {"3994=numbering"},
               heights(1128, c(1128)),
               spacing(500)})},
        {STR_LAYOUT_OUTLINE, 2, join({heights(987, c(987)), spacing(400)})},
        {STR_LAYOUT_OUTLINE, 3, join({heights(846, c(846)), spacing(300)})},
        {STR_LAYOUT_OUTLINE, 4, join({heights(705, c(705)), spacing(200)})},
    };
    // Levels 5 to 9 are alike, with height 705 and upper distance 100, matching the defaults for
    // these levels.
    for (int nLevel = 5; nLevel <= 9; ++nLevel)
        aSheets.push_back({STR_LAYOUT_OUTLINE, nLevel, join({heights(705, c(705)), spacing(100)})});
    aSheets.push_back({STR_LAYOUT_TITLE, 0,
                       join({NO_LINE_NO_FILL,
                             CHARACTER_SET,
                             heights(1552, c(1552)),
                             DECORATION_SET,
                             {"4003=adjust3", "1072=vadjust1"},
                             KERNING,
                             {"3994=numbering"}})});
    // The subtitle differs from the title in three ways: its height is 1129, its vertical
    // adjustment is 0, not 1, and it sets indents explicitly. Its height is also not the 1128 of
    // outline level 1, although the two look alike.
    aSheets.push_back({STR_LAYOUT_SUBTITLE, 0,
                       join({NO_LINE_NO_FILL,
                             CHARACTER_SET,
                             heights(1129, c(1129)),
                             DECORATION_SET,
                             {"4003=adjust3", "1072=vadjust0", "4000=lr0,0,0,0/100,100,100"},
                             KERNING,
                             {"3994=numbering"}})});
    // Notes are the one text sheet without a numbering entry. The first-line offset of -600
    // cancels the text indent of 600, so first lines start at 0 and the following ones at 600.
    aSheets.push_back({STR_LAYOUT_NOTES, 0,
                       join({NO_LINE_NO_FILL,
                             CHARACTER_SET,
                             heights(705, c(705)),
                             DECORATION_SET,
                             {"4000=lr0,0,600,-600/100,100,100"},
                             KERNING})});
    aSheets.push_back(
        {STR_LAYOUT_BACKGROUNDOBJECTS, 0,
         join({{"1047=off", "1048=shadowcolor808080/", "1049=300", "1050=300"}, KERNING})});
    aSheets.push_back({STR_LAYOUT_BACKGROUND, 0, join({NO_LINE_NO_FILL, KERNING})});
    return aSheets;
}

// The bullet of a numbering rule's level: character, size, first-line offset, indents and
// the bullet font's height.
struct LevelBullet
{
    sal_Unicode mcBullet;
    sal_uInt16 mnSize;
    short mnFirstLine;
    short mnAbsLSpace;
    short mnLSpace;
    long mnFontHeight;
};

// Compares a numbering rule level by level. The properties that all rules here share are fixed in
// the function; what differs between them comes in through nFeatures and rLevels.
void expectRule(const QvxNumRule& rRule, sal_uInt16 nFeatures,
                const std::vector<LevelBullet>& rLevels)
{
    EXPECT_EQ(rRule.GetFeatureFlags(), nFeatures);
    EXPECT_EQ(rRule.GetLevelCount(), 10);
    EXPECT_FALSE(rRule.IsContinuousNumbering());
    EXPECT_EQ(rRule.GetNumRuleType(), QVX_RULETYPE_NUMBERING);
    // Guards the indexing of rLevels below. A fatal check in a helper leaves only the helper, so
    // the calling test goes on after such a failure.
    ASSERT_EQ(rLevels.size(), 10u);
    for (sal_uInt16 i = 0; i < 10; ++i)
    {
        SCOPED_TRACE("level " + std::to_string(i));
        const QvxNumberFormat* pFormat = rRule.Get(i);
        ASSERT_NE(pFormat, nullptr);
        const LevelBullet& e = rLevels[i];
        EXPECT_EQ(pFormat->GetNumberingType(), QVX_NUM_CHAR_SPECIAL);
        EXPECT_EQ(pFormat->GetPositionAndSpaceMode(), QVX_NUM_LABEL_WIDTH_AND_POSITION);
        EXPECT_EQ(pFormat->GetBulletChar(), e.mcBullet);
        EXPECT_EQ(pFormat->GetBulletRelSize(), e.mnSize);
        EXPECT_EQ(pFormat->GetStart(), 1);
        EXPECT_EQ(pFormat->GetFirstLineOffset(), e.mnFirstLine);
        EXPECT_EQ(pFormat->GetAbsLSpace(), e.mnAbsLSpace);
        EXPECT_EQ(pFormat->GetLSpace(), e.mnLSpace);
        // Fatal, because the next two lines follow the pointer. On a failure at one level the
        // remaining levels are not checked.
        ASSERT_NE(pFormat->GetBulletFont(), nullptr);
        EXPECT_EQ(pFormat->GetBulletFont()->GetName(), rtl::OUString(u"QuorSymbol"));
        EXPECT_EQ(pFormat->GetBulletFont()->GetHeight(), e.mnFontHeight);
    }
}

// The bullets of the outline rule. The indent grows by 1200 per level, from 1200 to 12000, and the
// first five levels differ in bullet, size or first-line offset. The font height is 846
// throughout, not the sheet's own 1128.
std::vector<LevelBullet> outlineBullets()
{
    std::vector<LevelBullet> aLevels = {
        {0x25CF, 45, -900, 1200, 1200, 846}, {0x2013, 75, -900, 2400, 2400, 846},
        {0x25CF, 45, -800, 3600, 3600, 846}, {0x2013, 75, -600, 4800, 4800, 846},
        {0x00BB, 75, -600, 6000, 6000, 846},
    };
    // Levels at index 5 to 9 repeat one pattern: index 5 gets 1200 * 6 = 7200 and index 9 gets
    // 12000, which still fits into a short.
    for (short i = 5; i < 10; ++i)
        aLevels.push_back({0x25CF, 45, -600, short(1200 * (i + 1)), short(1200 * (i + 1)), 846});
    return aLevels;
}

// The bullets for standard, title and subtitle: one bullet for all levels, no indents at index 0,
// then 1200, 1800 and so on up to 6000 at index 9. The font height is that of the sheet and thus a
// parameter.
std::vector<LevelBullet> standardBullets(long nFontHeight)
{
    std::vector<LevelBullet> aLevels = {{0x25CF, 45, 0, 0, 0, nFontHeight}};
    for (short k = 1; k < 10; ++k)
        aLevels.push_back({0x25CF, 45, -600, short(1200 + 600 * (k - 1)),
                           short(1200 + 600 * (k - 1)), nFontHeight});
    return aLevels;
}

// The document's default numbering: features 0x1A and the standard indents.
QvxNumRule documentDefaultRule()
{
    // Features 0x1A and these indents must reappear in the rules of title, subtitle and standard.
    // No bullet font is set here, so the font that expectRule demands has to come from the pool's
    // own code.
    QvxNumRule aRule(0x1A, 10, false);
    for (sal_uInt16 k = 0; k < 10; ++k)
    {
        QvxNumberFormat aFormat(QVX_NUM_CHAR_SPECIAL);
        aFormat.SetBulletColor(Color(COL_AUTO));
        aFormat.SetBulletChar(0x25CF);
        aFormat.SetFirstLineOffset(k == 0 ? 0 : -600);
        // Has to agree with standardBullets: index 0 has no indent, index 1 has 1200, index 2 has
        // 1800.
        aFormat.SetAbsLSpace(k == 0 ? 0 : short(1200 + 600 * (k - 1)));
        aFormat.SetLSpace(k == 0 ? 0 : short(1200 + 600 * (k - 1)));
        aRule.SetLevel(k, aFormat);
    }
    return aRule;
}

// Looks only at the sheet's own attributes, so an inherited rule gives null. The pointer refers to
// the rule inside the sheet's item, so fetch it again after changing the sheet.
const QvxNumRule* numbering(QfxStyleSheetBase& rSheet)
{
    const auto* pItem = rSheet.GetItemSet().GetItem<QvxNumBulletItem>(EE_PARA_NUMBULLET, false);
    return pItem ? &pItem->GetNumRule() : nullptr;
}
} // namespace

TEST_F(StylePool, NewLayoutSheetsGetTheirDefaultAttributes)
{
    for (bool bEnlarge : {false, true})
    {
        SCOPED_TRACE(bEnlarge ? "complex heights enlarged" : "complex heights as Latin");
        // Set before the sheets are created, because the complex height is fixed at creation.
        maDoc.mbEnlargeComplex = bEnlarge;
        // The second round needs a layout name of its own. With "Blue" again, the existing sheets
        // would keep their attributes and the enlarged heights would never appear.
        const char* pLayout = bEnlarge ? "Thai" : "Blue";
        mxPool->CreateLayoutSheets(rtl::OUString::createFromAscii(pLayout));
        for (const SheetAttributes& e : expectedLayoutAttributes(bEnlarge))
        {
            const rtl::OUString aName =
                e.mnLevel ? outlineSheet(pLayout, e.mnLevel) : layoutSheet(pLayout, e.mnRes);
            SCOPED_TRACE(std::string(aName.toUtf8().view()));
            QfxStyleSheetBase* pSheet = find(aName);
            ASSERT_NE(pSheet, nullptr);
            EXPECT_EQ(attributes(*pSheet), e.maItems);
        }
    }
}

// Shows the other side of the short attribute lists for the lower levels: what level 4 does not
// set itself it finds by way of levels 3, 2 and 1.
TEST_F(StylePool, OutlineLevelsInheritTheFirstLevelsCharacterAttributes)
{
    mxPool->CreateLayoutSheets(u"Blue");
    const QfxItemSet& rLevel4 = find(outlineSheet("Blue", 4))->GetItemSet();
    // own heights, inherited font and numbering from level 1
    EXPECT_EQ(rLevel4.GetItemState(EE_CHAR_FONTINFO, false), QFX_ITEM_DEFAULT);
    EXPECT_EQ(rLevel4.GetItemState(EE_CHAR_FONTINFO, true), QFX_ITEM_SET);
    const auto* pFont = rLevel4.GetItem<QvxFontItem>(EE_CHAR_FONTINFO);
    ASSERT_NE(pFont, nullptr);
    EXPECT_EQ(pFont->GetFamilyName(), rtl::OUString(u"Liberation Sans"));
    EXPECT_EQ(pFont->GetFamily(), FAMILY_SWISS);
    EXPECT_EQ(rLevel4.GetItem<QvxFontHeightItem>(EE_CHAR_FONTHEIGHT)->GetHeight(), 705u);
    EXPECT_NE(rLevel4.GetItem<QvxNumBulletItem>(EE_PARA_NUMBULLET), nullptr);
}

TEST_F(StylePool, LayoutNumberingUsesTheBulletFontAtEachSheetsHeight)
{
    // Must come before CreateLayoutSheets: the title and subtitle rules take their features and
    // indents from this pool default when the sheets are made.
    mpItemPool->SetPoolDefaultItem(QvxNumBulletItem(documentDefaultRule(), EE_PARA_NUMBULLET));
    mxPool->CreateLayoutSheets(u"Blue");

    const QvxNumRule* pOutline = numbering(*find(outlineSheet("Blue", 1)));
    ASSERT_NE(pOutline, nullptr);
    // The outline rule does not come from the pool default: it has features 0x5A instead of 0x1A
    // and indents of its own.
    expectRule(*pOutline, 0x5A, outlineBullets());

    struct TitleCase
    {
        sal_uInt16 mnRes;
        long mnHeight;
    };
    for (const TitleCase& c :
         {TitleCase{STR_LAYOUT_TITLE, 1552}, TitleCase{STR_LAYOUT_SUBTITLE, 1129}})
    {
        SCOPED_TRACE(c.mnHeight);
        const QvxNumRule* pRule = numbering(*find(layoutSheet("Blue", c.mnRes)));
        ASSERT_NE(pRule, nullptr);
        // The bullet font takes the sheet's text height, 1552 for the title and 1129 for the
        // subtitle, while indents and features are the same in both.
        expectRule(*pRule, 0x1A, standardBullets(c.mnHeight));
    }
    EXPECT_EQ(numbering(*find(layoutSheet("Blue", STR_LAYOUT_NOTES))), nullptr);
}

// The help ID alone decides whether SetDefaultNumbering does anything; the sheets are all PARA
// sheets with the same mask. Outline 1 is numbered and outline 2 is not, as the lower levels
// inherit the rule.
TEST_F(StylePool, DefaultNumberingByRoleOfTheSheet)
{
    struct Case
    {
        sal_uInt32 mnHelpId;
        bool mbNumbered;
        const char* mpWhat;
    };
    const Case aCases[] = {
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
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.mpWhat);
        // The text that labels the case also serves as the sheet's name, and the lookup after the
        // loop relies on "standard" being one of them.
        QfxStyleSheetBase& rSheet = mxPool->Make(rtl::OUString::createFromAscii(c.mpWhat),
                                                 QFX_STYLE_FAMILY_PARA, QFXSTYLEBIT_ALL);
        rSheet.SetHelpId(rtl::OUString(), c.mnHelpId);
        HintLog aLog;
        // Listening begins after the help ID is set, so the log counts just what
        // SetDefaultNumbering sends: one hint if it set a rule, none if it left the sheet alone.
        aLog.StartListening(dynamic_cast<QfxBroadcaster&>(rSheet));
        // A new font for each case, because the call may change the font it is given. A shared one
        // would keep 846 from outline 1 and upset the cases after it.
        Font aFont = QdStyleSheetPool::MakeBulletFont();
        QdStyleSheetPool::SetDefaultNumbering(rSheet, aFont);
        EXPECT_EQ(numbering(rSheet) != nullptr, c.mbNumbered);
        EXPECT_EQ(aLog.mnDataChanged, c.mbNumbered ? 1 : 0);
        // only the first outline level changes the caller's font
        EXPECT_EQ(aFont.GetHeight(), c.mnHelpId == HID_PSEUDOSHEET_OUTLINE + 1 ? 846 : 1000);
    }
    const QvxNumRule* pStandard = numbering(*find(u"standard", QFX_STYLE_FAMILY_PARA));
    ASSERT_NE(pStandard, nullptr);
    // The standard sheet's bullets keep the font's initial height of 1000, whereas those of title
    // and subtitle follow the sheet's height.
    expectRule(*pStandard, 0x1A, standardBullets(1000));
}

// The title rule depends on the default numbering in the item pool. With a default that has no
// formats the indents are all 0, and without a default at all no rule is set and no hint is sent.
TEST_F(StylePool, TitleNumberingTakesIndentsFromTheTextPoolsDefaultRule)
{
    // the text pool's own default rule: features 0 and no formats (all indents 0)
    QfxStyleSheetBase& rPlain = mxPool->Make(u"t1", QFX_STYLE_FAMILY_PARA, QFXSTYLEBIT_ALL);
    rPlain.SetHelpId(rtl::OUString(), HID_PSEUDOSHEET_TITLE);
    Font aFont = QdStyleSheetPool::MakeBulletFont();
    QdStyleSheetPool::SetDefaultNumbering(rPlain, aFont);
    ASSERT_NE(numbering(rPlain), nullptr);
    // The bullet character, its size and the font are still filled in; only features and indents
    // come from the default rule and are 0 here.
    std::vector<LevelBullet> aZero(10, LevelBullet{0x25CF, 45, 0, 0, 0, 1000});
    expectRule(*numbering(rPlain), 0, aZero);

    // a pool whose text attributes have no numbering default: nothing happens
    QfxItemPool aBare(u"bare", 1000, 4040, nullptr);
    DisposingPool xPool(new QdStyleSheetPool(aBare, &maDoc));
    QfxStyleSheetBase& rTitle = xPool->Make(u"t2", QFX_STYLE_FAMILY_PARA, QFXSTYLEBIT_ALL);
    rTitle.SetHelpId(rtl::OUString(), HID_PSEUDOSHEET_TITLE);
    HintLog aLog;
    aLog.StartListening(dynamic_cast<QfxBroadcaster&>(rTitle));
    QdStyleSheetPool::SetDefaultNumbering(rTitle, aFont);
    EXPECT_EQ(numbering(rTitle), nullptr);
    EXPECT_EQ(aLog.mnDataChanged, 0);
    // Empties the pool while the log and the item pool still exist. rTitle must not be used from
    // here on.
    xPool->Clear();
}

// Default attributes are given only to sheets that are newly made. A changed height and a removed
// numbering must outlast a second CreateLayoutSheets.
TEST_F(StylePool, ExistingSheetsKeepTheirAttributes)
{
    mxPool->CreateLayoutSheets(u"Blue");
    QfxStyleSheetBase* pTitle = find(layoutSheet("Blue", STR_LAYOUT_TITLE));
    pTitle->GetItemSet().Put(QvxFontHeightItem(2000, 100, EE_CHAR_FONTHEIGHT));
    pTitle->GetItemSet().ClearItem(EE_PARA_NUMBULLET);
    // Without an absent sheet the second call would have nothing to create, and the test could not
    // show that new and existing sheets are treated differently in one run.
    mxPool->Remove(find(outlineSheet("Blue", 1)));

    mxPool->CreateLayoutSheets(u"Blue");
    EXPECT_EQ(pTitle->GetItemSet().GetItem<QvxFontHeightItem>(EE_CHAR_FONTHEIGHT)->GetHeight(),
              2000u);
    EXPECT_EQ(numbering(*pTitle), nullptr);
    // the level made again has the first level's full set
    QfxStyleSheetBase* pLevel1 = find(outlineSheet("Blue", 1));
    ASSERT_NE(pLevel1, nullptr);
    EXPECT_EQ(attributes(*pLevel1), expectedLayoutAttributes(false)[0].maItems);
    EXPECT_EQ(find(outlineSheet("Blue", 2))->GetParent(), outlineSheet("Blue", 1));
}

// Fixes each property of the font that the numbering code starts from. The height of 1000 is the
// one that remains in the standard rule; title, subtitle and outline rules show other heights.
TEST_F(StylePool, BulletFontIsTheSymbolFont)
{
    const Font aFont = QdStyleSheetPool::MakeBulletFont();
    EXPECT_EQ(aFont.GetName(), rtl::OUString(u"QuorSymbol"));
    EXPECT_EQ(aFont.GetSize(), Size(0, 1000));
    EXPECT_EQ(aFont.GetCharSet(), RTL_TEXTENCODING_UNICODE);
    EXPECT_EQ(aFont.GetWeight(), WEIGHT_NORMAL);
    EXPECT_EQ(aFont.GetUnderline(), UNDERLINE_NONE);
    EXPECT_EQ(aFont.GetStrikeout(), STRIKEOUT_NONE);
    EXPECT_EQ(aFont.GetItalic(), ITALIC_NONE);
    EXPECT_FALSE(aFont.IsOutline());
    EXPECT_FALSE(aFont.IsShadow());
    EXPECT_EQ(aFont.GetColor().GetColor(), COL_AUTO);
    EXPECT_TRUE(aFont.IsTransparent());
}

// When an outline sheet gets a new font height, bullet width, indents and spacing should grow by
// the same ratio. The result goes into the given set; the sheet's own values supply the old height
// and the sizes to scale.
TEST_F(StylePool, OutlineAttributesScaleToANewFontHeight)
{
    mxPool->CreateLayoutSheets(u"Blue");
    mxPool->EnsurePseudoSheets();
    maDoc.maLayout = u"Blue";
    auto* pLevel2 = dynamic_cast<QdStyleSheet*>(find(outlineSheet("Blue", 2)));
    ASSERT_NE(pLevel2, nullptr);
    QfxItemSet& rOwn = pLevel2->GetItemSet();
    // From 846 to 1128 the ratio is 4/3. It turns the values set here into the expected ones:
    // width 423 to 564, text indent 1200 to 1600, offset -600 to -800, left 600 to 800, upper 400
    // to 533 and lower 10 to 13, fractions dropped.
    rOwn.Put(QvxFontHeightItem(846, 100, EE_CHAR_FONTHEIGHT));
    QvxBulletItem aBullet(QdStyleSheetPool::MakeBulletFont(), 0x25CF);
    aBullet.SetWidth(423);
    rOwn.Put(aBullet);
    rOwn.Put(QvxLRSpaceItem(600, 0, 1200, -600, EE_PARA_LRSPACE));
    rOwn.Put(QvxULSpaceItem(400, 10, EE_PARA_ULSPACE));

    // One call of ScaleToFontHeight with the set it gets and the values it must leave there. The
    // -1 marks an item that must not appear, since 0 could be a real width or indent.
    struct Case
    {
        const char* mpWhat;
        QdStyleSheet* mpSheet;
        bool mbHeight;    // the given set sets a new height
        bool mbOwnBullet; // the given set already has a bullet of width 100
        // With this flag a value that is already in the given set is kept, and the absent ones are
        // still added: the bullet stays at 100 while indents and spacing are scaled as usual.
        bool mbOnlyMissing;
        long mnBulletWidth; // -1: no bullet in the result
        long mnTxtLeft;     // -1: no indents in the result
        short mnFirstLine;
        long mnLeft;
        sal_uInt16 mnUpper, mnLower;
    };
    auto* pTitle = dynamic_cast<QdStyleSheet*>(find(layoutSheet("Blue", STR_LAYOUT_TITLE)));
    // Works on the same attributes as pLevel2, because the current layout is Blue and a pseudo
    // sheet shows the item set of the real one. That is why both rows expect the same numbers.
    auto* pPseudo2 = dynamic_cast<QdStyleSheet*>(
        find(res(STR_PSEUDOSHEET_OUTLINE) + " 2", QFX_STYLE_FAMILY_PSEUDO));
    ASSERT_NE(pPseudo2, nullptr);
    const Case aCases[] = {
        {"846 to 1128", pLevel2, true, false, false, 564, 1600, -800, 800, 533, 13},
        {"through the pseudo sheet", pPseudo2, true, false, false, 564, 1600, -800, 800, 533, 13},
        {"own bullet replaced", pLevel2, true, true, false, 564, 1600, -800, 800, 533, 13},
        {"own bullet kept", pLevel2, true, true, true, 100, 1600, -800, 800, 533, 13},
        {"title is no outline", pTitle, true, false, false, -1, -1, 0, 0, 0, 0},
        {"no new height", pLevel2, false, false, false, -1, -1, 0, 0, 0, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.mpWhat);
        QfxItemSet aSet(*mpItemPool, {3989, 4034});
        // The new height has to be in the set before the call; without it there is no ratio and
        // the set stays as it was.
        if (c.mbHeight)
            aSet.Put(QvxFontHeightItem(1128, 100, EE_CHAR_FONTHEIGHT));
        if (c.mbOwnBullet)
        {
            QvxBulletItem aGiven(aBullet);
            aGiven.SetWidth(100);
            aSet.Put(aGiven);
        }
        c.mpSheet->ScaleToFontHeight(aSet, c.mbOnlyMissing);
        // Inheritance is switched off in these three lookups, so they find only what the call or
        // the case itself put into the set.
        const auto* b = aSet.GetItem<QvxBulletItem>(EE_PARA_BULLET, false);
        EXPECT_EQ(b ? b->GetWidth() : -1, c.mnBulletWidth);
        const auto* pLr = aSet.GetItem<QvxLRSpaceItem>(EE_PARA_LRSPACE, false);
        EXPECT_EQ(pLr ? pLr->GetTxtLeft() : -1, c.mnTxtLeft);
        if (pLr)
        {
            EXPECT_EQ(pLr->GetTxtFirstLineOfst(), c.mnFirstLine);
            EXPECT_EQ(pLr->GetLeft(), c.mnLeft);
            // The indents are written as absolute values with the proportion at 100, so the ratio
            // is not applied a second time when they are read.
            EXPECT_EQ(pLr->GetPropLeft(), 100);
        }
        const auto* pUl = aSet.GetItem<QvxULSpaceItem>(EE_PARA_ULSPACE, false);
        EXPECT_EQ(pUl ? pUl->GetUpper() : 0, c.mnUpper);
        EXPECT_EQ(pUl ? pUl->GetLower() : 0, c.mnLower);
    }
}

TEST_F(StylePool, ScalingWithoutAnOwnHeightLeavesTheSet)
{
    // a sheet whose pool knows no font height gives no ratio: nothing is scaled (no division by 0)
    QfxItemPool aBare(u"bare", 1000, 4040, nullptr);
    DisposingPool xPool(new QdStyleSheetPool(aBare, &maDoc));
    xPool->CreateLayoutSheets(u"Blue");
    auto* pLevel2 = dynamic_cast<QdStyleSheet*>(
        xPool->Find(outlineSheet("Blue", 2), QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL));
    ASSERT_NE(pLevel2, nullptr);
    // Overwrites the height that the sheet got at creation with 0, which is the case the scaling
    // has to catch before it divides.
    pLevel2->GetItemSet().Put(QvxFontHeightItem(0, 100, EE_CHAR_FONTHEIGHT));
    QfxItemSet aSet(aBare, {3989, 4034});
    aSet.Put(QvxFontHeightItem(1128, 100, EE_CHAR_FONTHEIGHT));
    pLevel2->ScaleToFontHeight(aSet, false);
    // The one item left is the height put in above, so neither bullet nor indents nor spacing were
    // added.
    EXPECT_EQ(aSet.Count(), 1);
    xPool->Clear();
}

// ----------------------------------------------------------------------------- automation

namespace
{
using namespace com::tav::quor;

/** Counts what the automation listeners hear; may report itself disposed once. */
class AutomationListener : public cppo::WeakImplHelper<util::XModifyListener>
{
public:
    // Counts before it may throw, so the call in which the listener reports itself gone is still
    // part of mnModified. The thrown exception names the listener itself as its context.
    void modified(const lang::EventObject& rEvent) override
    {
        ++mnModified;
        mxLastSource = rEvent.Source;
        if (mbThrowDisposed)
            throw lang::DisposedException(
                rtl::OUString(),
                orv::Reference<orv::XInterface>(static_cast<util::XModifyListener*>(this)));
    }
    void disposing(const lang::EventObject& rEvent) override
    {
        ++mnDisposing;
        mxLastSource = rEvent.Source;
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
    explicit ForeignStyle(bool bInUse) : mbInUse(bInUse) {}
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
    MasterPage(QdrModel& rModel, const char* pLayout)
        : QdrPage(rModel, true), maLayout(rtl::OUString::createFromAscii(pLayout))
    {
    }
    rtl::OUString GetLayoutName() const override { return maLayout; }
    rtl::OUString maLayout;
};

// A style has several interfaces that each derive from XInterface, so the cast names XStyle as the
// path to take. Events are compared with the result to check their source.
orv::Reference<orv::XInterface> ifc(QdStyleSheet* pSheet)
{
    return orv::Reference<orv::XInterface>(static_cast<style::XStyle*>(pSheet));
}

std::vector<std::string> strings(const orv::Sequence<rtl::OUString>& rNames)
{
    std::vector<std::string> aOut;
    for (sal_Int32 i = 0; i < rNames.getLength(); ++i)
        aOut.emplace_back(rNames[i].toUtf8().view());
    return aOut;
}

// True only if the call throws E or something derived from it. An exception of another type is not
// caught and fails the test on its own, and a call that returns normally gives false.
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

// Follows the XStyle interface, which works with automation names where the pool uses display
// names. Changes to a user style take effect; on a layout style the same calls are silently
// ignored.
TEST_F(StylePool, StyleInterfaceRenamesAndReparentsOnlyUserStyles)
{
    mxPool->CreateLayoutSheets(u"Blue");
    auto* pTitle = dynamic_cast<QdStyleSheet*>(find(layoutSheet("Blue", STR_LAYOUT_TITLE)));
    rtl::Reference<QdStyleSheet> xUserSheet =
        QdStyleSheet::CreateUserStyle(*mxPool, QFX_STYLE_FAMILY_PARA);
    // CreateUserStyle does not insert the sheet itself, and the calls below need it to be found in
    // the pool.
    mxPool->Insert(xUserSheet.get());
    QfxStyleSheetBase& rStandard =
        mxPool->Make(u"Default", QFX_STYLE_FAMILY_PARA, QFXSTYLEBIT_ALL & ~QFXSTYLEBIT_USERDEF);
    // The help ID gives the sheet the automation name "standard", while its name in the pool stays
    // "Default". The parent checks below depend on this difference.
    rStandard.SetHelpId(rtl::OUString(), HID_STANDARD_STYLESHEET_NAME);
    auto* pStandardSheet = dynamic_cast<QdStyleSheet*>(&rStandard);
    HintLog aLog;
    aLog.StartListening(*xUserSheet);

    orv::Reference<style::XStyle> xUser(xUserSheet.get());
    orv::Reference<style::XStyle> xTitle(pTitle);
    EXPECT_EQ(xTitle->getName(), rtl::OUString(u"title"));
    EXPECT_FALSE(xTitle->isUserDefined());
    EXPECT_TRUE(xUser->isUserDefined());
    EXPECT_EQ(xUser->getName(), rtl::OUString(u"user1"));

    // renaming: the user style takes the name and tells its listeners; the layout style ignores it
    xUser->setName(u"Mine");
    EXPECT_EQ(xUserSheet->GetName(), rtl::OUString(u"Mine"));
    EXPECT_EQ(xUser->getName(), rtl::OUString(u"Mine"));
    EXPECT_EQ(aLog.mnDataChanged, 1);
    xTitle->setName(u"Renamed");
    EXPECT_EQ(xTitle->getName(), rtl::OUString(u"title"));

    // parents by automation name
    xUser->setParentStyle(u"standard");
    EXPECT_EQ(xUserSheet->GetParent(), rtl::OUString(u"Default"));
    EXPECT_EQ(xUser->getParentStyle(), rtl::OUString(u"standard"));
    EXPECT_EQ(xUserSheet->GetItemSet().GetParent(), &pStandardSheet->GetItemSet());
    xUser->setParentStyle(u"Mine"); // itself: nothing happens
    EXPECT_EQ(xUserSheet->GetParent(), rtl::OUString(u"Default"));
    // Unlike SetParent on the sheet, which stores an unknown name, the interface throws and leaves
    // the former parent in place.
    EXPECT_TRUE(
        throws<container::NoSuchElementException>([&] { xUser->setParentStyle(u"nothing"); }));
    EXPECT_EQ(xUserSheet->GetParent(), rtl::OUString(u"Default"));
    // An empty name is valid and removes the parent, both as a name and as the item set's parent.
    xUser->setParentStyle(rtl::OUString());
    EXPECT_EQ(xUserSheet->GetParent(), rtl::OUString());
    EXPECT_EQ(xUserSheet->GetItemSet().GetParent(), nullptr);
    // a layout style keeps its parent whatever is asked
    auto* pLevel2 = dynamic_cast<QdStyleSheet*>(find(outlineSheet("Blue", 2)));
    orv::Reference<style::XStyle>(pLevel2)->setParentStyle(rtl::OUString());
    EXPECT_EQ(pLevel2->GetParent(), outlineSheet("Blue", 1));
    EXPECT_EQ(orv::Reference<style::XStyle>(pLevel2)->getParentStyle(), rtl::OUString(u"outline1"));

    // without an automation name of its own the sheet answers its name, its children nothing
    pStandardSheet->SetApiName(rtl::OUString());
    EXPECT_EQ(orv::Reference<style::XStyle>(pStandardSheet)->getName(), rtl::OUString(u"Default"));
    xUser->setParentStyle(u"Mine");
    // Links the parent by its pool name, since the sheet has lost its automation name.
    // getParentStyle then returns an empty string although a parent is set, so an empty answer
    // does not prove that there is none.
    xUserSheet->SetParent(u"Default");
    EXPECT_EQ(xUser->getParentStyle(), rtl::OUString());
}

// Use is found by asking the modify listeners that are styles themselves. One idle listener
// changes nothing, one busy listener is enough, and removing it takes the use away again.
TEST_F(StylePool, StyleIsInUseWhenAListeningStyleIsInUse)
{
    rtl::Reference<QdStyleSheet> xUserSheet =
        QdStyleSheet::CreateUserStyle(*mxPool, QFX_STYLE_FAMILY_PARA);
    mxPool->Insert(xUserSheet.get());
    orv::Reference<style::XStyle> xUser(xUserSheet.get());
    EXPECT_FALSE(xUser->isInUse());
    rtl::Reference<ForeignStyle> xIdle(new ForeignStyle(false));
    xUserSheet->addModifyListener(xIdle.get());
    EXPECT_FALSE(xUser->isInUse());
    rtl::Reference<ForeignStyle> xBusy(new ForeignStyle(true));
    xUserSheet->addModifyListener(xBusy.get());
    EXPECT_TRUE(xUser->isInUse());
    xUserSheet->removeModifyListener(xBusy.get());
    EXPECT_FALSE(xUser->isInUse());
}

// Each hint sent by the sheet reaches the modify listeners as one modified call, whatever its
// kind. A listener that answers with DisposedException is dropped.
TEST_F(StylePool, ModifyListenersHearEveryHintOfTheSheet)
{
    rtl::Reference<QdStyleSheet> xUserSheet =
        QdStyleSheet::CreateUserStyle(*mxPool, QFX_STYLE_FAMILY_PARA);
    mxPool->Insert(xUserSheet.get());
    rtl::Reference<AutomationListener> a(new AutomationListener);
    rtl::Reference<AutomationListener> b(new AutomationListener);
    xUserSheet->addModifyListener(a.get());
    xUserSheet->addModifyListener(b.get());

    // The expected counts are running totals, not calls per step, so the steps depend on each
    // other and cannot be reordered or run alone.
    struct Step
    {
        std::function<void()> maAct;
        int mnA, mnB;
        const char* mpWhat;
    };
    const Step aSteps[] = {
        {[&] { xUserSheet->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED)); }, 1, 1, "data changed"},
        {[&] { xUserSheet->Broadcast(QfxSimpleHint(QFX_HINT_DYING)); }, 2, 2, "another hint"},
        {[&]
         {
             xUserSheet->removeModifyListener(b.get());
             xUserSheet->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
         },
         3, 2, "removed"},
        {[&]
         {
             a->mbThrowDisposed = true;
             xUserSheet->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
         },
         4, 2, "reports itself gone"},
        {[&] { xUserSheet->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED)); }, 4, 2, "dropped"},
    };
    for (const Step& rStep : aSteps)
    {
        SCOPED_TRACE(rStep.mpWhat);
        rStep.maAct();
        EXPECT_EQ(a->mnModified, rStep.mnA);
        EXPECT_EQ(b->mnModified, rStep.mnB);
    }
    EXPECT_EQ(a->mxLastSource, ifc(xUserSheet.get()));
}

// After dispose the style has told each listener exactly once, keeps no new ones and refuses the
// calls of its XStyle interface.
TEST_F(StylePool, DisposedStyleTellsItsListenersOnceAndRefusesCalls)
{
    rtl::Reference<QdStyleSheet> xUserSheet =
        QdStyleSheet::CreateUserStyle(*mxPool, QFX_STYLE_FAMILY_PARA);
    rtl::Reference<AutomationListener> xModify(new AutomationListener);
    rtl::Reference<AutomationListener> xEvent(new AutomationListener);
    xUserSheet->addModifyListener(xModify.get());
    xUserSheet->addEventListener(xEvent.get());

    xUserSheet->dispose();
    EXPECT_TRUE(xUserSheet->IsDisposed());
    EXPECT_EQ(xModify->mnDisposing, 1);
    EXPECT_EQ(xEvent->mnDisposing, 1);
    EXPECT_EQ(xEvent->mxLastSource, ifc(xUserSheet.get()));
    xUserSheet->dispose();
    EXPECT_EQ(xEvent->mnDisposing, 1) << "a second dispose does nothing";

    // listeners added now hear of the disposal at once and are not kept
    rtl::Reference<AutomationListener> xLate(new AutomationListener);
    xUserSheet->addModifyListener(xLate.get());
    xUserSheet->addEventListener(xLate.get());
    // Two, because the same object was added as a modify listener and as an event listener, and
    // each of these calls reports the disposal at once.
    EXPECT_EQ(xLate->mnDisposing, 2);
    xUserSheet->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
    EXPECT_EQ(xLate->mnModified, 0);

    orv::Reference<style::XStyle> xUser(xUserSheet.get());
    // The disposed check must come before the arguments are looked at: setParentStyle with an
    // empty name would otherwise be a valid request.
    const std::vector<std::pair<const char*, std::function<void()>>> aCalls = {
        {"getName", [&] { xUser->getName(); }},
        {"setName", [&] { xUser->setName(u"x"); }},
        {"isUserDefined", [&] { xUser->isUserDefined(); }},
        {"isInUse", [&] { xUser->isInUse(); }},
        {"getParentStyle", [&] { xUser->getParentStyle(); }},
        {"setParentStyle", [&] { xUser->setParentStyle(rtl::OUString()); }},
    };
    for (const auto& [what, call] : aCalls)
        EXPECT_TRUE(throws<lang::DisposedException>(call)) << what;
}

TEST_F(StylePool, LastReferenceDisposesTheStyle)
{
    rtl::Reference<AutomationListener> xEvent(new AutomationListener);
    {
        rtl::Reference<QdStyleSheet> xUserSheet =
            QdStyleSheet::CreateUserStyle(*mxPool, QFX_STYLE_FAMILY_PARA);
        xUserSheet->addEventListener(xEvent.get());
    }
    EXPECT_EQ(xEvent->mnDisposing, 1);
}

// Checks that the interfaces can be queried from one another and that the service information is
// consistent. A supported service gives true and a service of the family objects gives false for a
// style.
TEST_F(StylePool, StyleAndPoolAnswerTheirInterfacesAndServices)
{
    mxPool->CreateLayoutSheets(u"Blue");
    orv::Reference<orv::XInterface> xSheet =
        ifc(dynamic_cast<QdStyleSheet*>(find(layoutSheet("Blue", STR_LAYOUT_NOTES))));
    EXPECT_TRUE(orv::Reference<style::XStyle>(xSheet, orv::QUERY).is());
    EXPECT_TRUE(orv::Reference<container::XNamed>(xSheet, orv::QUERY).is());
    EXPECT_TRUE(orv::Reference<lang::XComponent>(xSheet, orv::QUERY).is());
    EXPECT_TRUE(orv::Reference<util::XModifyBroadcaster>(xSheet, orv::QUERY).is());
    EXPECT_TRUE(orv::Reference<orv::XWeak>(xSheet, orv::QUERY).is());
    orv::Reference<lang::XServiceInfo> xInfo(xSheet, orv::QUERY);
    ASSERT_TRUE(xInfo.is());
    EXPECT_EQ(xInfo->getImplementationName(), rtl::OUString(u"QdStyleSheet"));
    EXPECT_EQ(xInfo->getSupportedServiceNames().getLength(), 10);
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.style.Style"));
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.drawing.Text"));
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.style.StyleFamily"));

    orv::Reference<lang::XServiceInfo> xPoolInfo(static_cast<container::XNameAccess*>(mxPool.get()),
                                                 orv::QUERY);
    ASSERT_TRUE(xPoolInfo.is());
    EXPECT_EQ(xPoolInfo->getImplementationName(), rtl::OUString(u"QdStyleSheetPool"));
    EXPECT_TRUE(xPoolInfo->supportsService(u"com.tav.quor.style.StyleFamilies"));
    EXPECT_TRUE(orv::Reference<container::XIndexAccess>(xPoolInfo, orv::QUERY).is());
}

// The pool serves as a container of style families: three fixed ones at index 0 to 2, followed by
// one family per registered master page. Families are found by index or by name, and their styles
// by automation name.
TEST_F(StylePool, FamiliesContainerListsGraphicCellTableAndLayoutFamilies)
{
    QdrModel aModel{rtl::OUString()};
    // The layout name may contain the separator; the family is then called by the part before it,
    // so this page gives "Blue" just as "Red" gives "Red".
    MasterPage aBlue(aModel, "Blue~LT~Blue");
    MasterPage aRed(aModel, "Red");
    mxPool->CreateLayoutSheets(u"Blue");
    mxPool->CreateLayoutSheets(u"Red");
    mxPool->Make(u"Default", QFX_STYLE_FAMILY_PARA, QFXSTYLEBIT_ALL)
        .SetHelpId(rtl::OUString(), HID_STANDARD_STYLESHEET_NAME);
    mxPool->Make(u"Frame", QFX_STYLE_FAMILY_FRAME, QFXSTYLEBIT_ALL);
    mxPool->AddLayoutFamily(aBlue);
    mxPool->AddLayoutFamily(aRed);

    // layout families come in the order of their master pages' identities
    const bool bBlueFirst = std::less<const QdrPage*>()(&aBlue, &aRed);
    const std::vector<std::string> aExpected = {
        "graphics", "cell", "table", bBlueFirst ? "Blue" : "Red", bBlueFirst ? "Red" : "Blue"};
    orv::Reference<container::XNameAccess> xFamilies(
        static_cast<container::XNameAccess*>(mxPool.get()));
    orv::Reference<container::XIndexAccess> xIndexed(xFamilies, orv::QUERY);
    EXPECT_EQ(xIndexed->getCount(), 5);
    EXPECT_EQ(strings(xFamilies->getElementNames()), aExpected);
    EXPECT_TRUE(xFamilies->hasElements());
    // The indexes directly outside the valid range 0 to 4.
    for (sal_Int32 i : {-1, 5})
        EXPECT_TRUE(throws<lang::IndexOutOfBoundsException>([&] { xIndexed->getByIndex(i); })) << i;
    EXPECT_TRUE(throws<container::NoSuchElementException>([&] { xFamilies->getByName(u"Green"); }));
    EXPECT_TRUE(xFamilies->hasByName(u"Red"));
    EXPECT_FALSE(xFamilies->hasByName(u"Green"));
    EXPECT_FALSE(xFamilies->hasByName(u""));
    // the table designs are a name container of their own
    orv::Reference<container::XNameContainer> xTable(xFamilies->getByName(u"table"), orv::QUERY);
    ASSERT_TRUE(xTable.is());
    // By index and by name the same object comes back, so the table container is not made anew for
    // each request.
    EXPECT_EQ(orv::Reference<container::XNameAccess>(xIndexed->getByIndex(2), orv::QUERY).get(),
              orv::Reference<container::XNameAccess>(xTable).get());

    // the graphic family over the pool's graphic styles
    orv::Reference<container::XNameAccess> xGraphics(xFamilies->getByName(u"graphics"), orv::QUERY);
    ASSERT_TRUE(xGraphics.is());
    EXPECT_EQ(strings(xGraphics->getElementNames()), std::vector<std::string>{"standard"});
    orv::Reference<style::XStyle> xStandard(xGraphics->getByName(u"standard"), orv::QUERY);
    ASSERT_TRUE(xStandard.is());
    EXPECT_EQ(xStandard->getName(), rtl::OUString(u"standard"));
    // The family knows the sheet by its automation name only. The name it has in the pool,
    // "Default", is refused.
    EXPECT_TRUE(
        throws<container::NoSuchElementException>([&] { xGraphics->getByName(u"Default"); }));
    orv::Reference<container::XNameAccess> xCells(xIndexed->getByIndex(1), orv::QUERY);
    EXPECT_EQ(strings(xCells->getElementNames()), std::vector<std::string>{"Frame"});

    // a layout family: the master's fourteen sheets by automation name, in name order
    orv::Reference<container::XNameAccess> xBlueFamily(xFamilies->getByName(u"Blue"), orv::QUERY);
    ASSERT_TRUE(xBlueFamily.is());
    // Sorted by name, so background comes first, while the pool creates the outline sheets first.
    EXPECT_EQ(strings(xBlueFamily->getElementNames()),
              (std::vector<std::string>{"background", "backgroundobjects", "notes", "outline1",
                                        "outline2", "outline3", "outline4", "outline5", "outline6",
                                        "outline7", "outline8", "outline9", "subtitle", "title"}));
    orv::Reference<style::XStyle> xBlueTitle(xBlueFamily->getByName(u"title"), orv::QUERY);
    EXPECT_EQ(xBlueTitle.get(), static_cast<style::XStyle*>(dynamic_cast<QdStyleSheet*>(
                                    find(layoutSheet("Blue", STR_LAYOUT_TITLE)))));
    // the family follows its master to another layout
    aRed.maLayout = u"Blue";
    orv::Reference<container::XNameAccess> xRedFamily(xFamilies->getByName(u"Blue"), orv::QUERY);
    orv::Reference<container::XIndexAccess> xRedIndexed(xRedFamily, orv::QUERY);
    EXPECT_EQ(xRedIndexed->getCount(), 14);

    // removing a master's family disposes it
    orv::Reference<container::XIndexAccess> xBlueIndexed(xBlueFamily, orv::QUERY);
    mxPool->RemoveLayoutFamily(aBlue);
    EXPECT_TRUE(throws<lang::DisposedException>([&] { xBlueIndexed->getCount(); }));
    EXPECT_EQ(xIndexed->getCount(), 4);
}

// The life of a user style in a family: it is created loose, gets its name on insertion, may be
// replaced and removed. The rejected calls in between must leave the family unchanged for the
// steps after them.
TEST_F(StylePool, FamiliesTakeAndGiveUpUserStyles)
{
    // the standard style as a new document makes it: not user-defined
    mxPool->Make(u"Default", QFX_STYLE_FAMILY_PARA, 0)
        .SetHelpId(rtl::OUString(), HID_STANDARD_STYLESHEET_NAME);
    orv::Reference<container::XNameContainer> xGraphics(mxPool->getByName(u"graphics"), orv::QUERY);
    ASSERT_TRUE(xGraphics.is());
    orv::Reference<lang::XSingleServiceFactory> xFactory(xGraphics, orv::QUERY);
    ASSERT_TRUE(xFactory.is());

    // a new user style is not in the pool until it is inserted under a name
    orv::Reference<style::XStyle> xMine(xFactory->createInstance(), orv::QUERY);
    ASSERT_TRUE(xMine.is());
    EXPECT_FALSE(xGraphics->hasByName(u"Mine"));
    // Insertion does two things: it renames the style to the given name and puts the sheet into
    // the pool, where it can then be found as a PARA sheet.
    xGraphics->insertByName(u"Mine", orv::makeAny(xMine));
    EXPECT_TRUE(xGraphics->hasByName(u"Mine"));
    EXPECT_EQ(xMine->getName(), rtl::OUString(u"Mine"));
    EXPECT_NE(find(u"Mine", QFX_STYLE_FAMILY_PARA), nullptr);

    orv::Reference<style::XStyle> xOther(xFactory->createInstance(), orv::QUERY);
    QdrItemPool aOtherItems(true);
    DisposingPool xOtherPool(new QdStyleSheetPool(aOtherItems, &maDoc));
    // This style is of the right family but belongs to another pool, which is what makes its
    // insertion fail.
    orv::Reference<style::XStyle> xForeign(
        QdStyleSheet::CreateUserStyle(*xOtherPool, QFX_STYLE_FAMILY_PARA).get());
    orv::Reference<container::XNameContainer> xCells(mxPool->getByName(u"cell"), orv::QUERY);
    const struct
    {
        const char* mpWhat;
        std::function<void()> maCall;
        // A pointer to the instance of throws for one exception type. It lets rows with different
        // expected exceptions share one table.
        bool (*mpThrows)(std::function<void()>);
    } aRefused[] = {
        {"empty name", [&] { xGraphics->insertByName(u"", orv::makeAny(xOther)); },
         &throws<lang::IllegalArgumentException, std::function<void()>>},
        {"no style", [&] { xGraphics->insertByName(u"X", orv::makeAny(sal_Int32(1))); },
         &throws<lang::IllegalArgumentException, std::function<void()>>},
        // its name is the pool's now
        {"inserted again", [&] { xGraphics->insertByName(u"Again", orv::makeAny(xMine)); },
         &throws<lang::IllegalArgumentException, std::function<void()>>},
        {"name taken", [&] { xGraphics->insertByName(u"Mine", orv::makeAny(xOther)); },
         &throws<container::ElementExistException, std::function<void()>>},
        {"other pool", [&] { xGraphics->insertByName(u"F", orv::makeAny(xForeign)); },
         &throws<lang::IllegalArgumentException, std::function<void()>>},
        {"other family", [&] { xCells->insertByName(u"C", orv::makeAny(xOther)); },
         &throws<lang::IllegalArgumentException, std::function<void()>>},
        {"standard", [&] { xGraphics->removeByName(u"standard"); },
         &throws<lang::WrappedTargetException, std::function<void()>>},
        {"unknown", [&] { xGraphics->removeByName(u"Nowhere"); },
         &throws<container::NoSuchElementException, std::function<void()>>},
        {"unknown replaced", [&] { xGraphics->replaceByName(u"Nowhere", orv::makeAny(xOther)); },
         &throws<container::NoSuchElementException, std::function<void()>>},
    };
    // None of these calls may use up xOther: it appears in several rows and has to be insertable
    // afterwards.
    for (const auto& rCase : aRefused)
        EXPECT_TRUE(rCase.mpThrows(rCase.maCall)) << rCase.mpWhat;

    // a replacement keeps its own name
    xGraphics->replaceByName(u"Mine", orv::makeAny(xOther));
    EXPECT_FALSE(xGraphics->hasByName(u"Mine"));
    EXPECT_TRUE(xGraphics->hasByName(xOther->getName()));
    xGraphics->removeByName(xOther->getName());
    EXPECT_FALSE(xGraphics->hasByName(xOther->getName()));
    EXPECT_TRUE(xGraphics->hasByName(u"standard"));
}

// The DisplayName property is a localised text for the fixed families and the layout name for a
// layout family. Any other property is refused with its name in the message.
TEST_F(StylePool, FamiliesTellTheirDisplayNames)
{
    QdrModel aModel{rtl::OUString()};
    MasterPage aBlue(aModel, "Blue~LT~Blue");
    mxPool->AddLayoutFamily(aBlue);
    const struct
    {
        const char16_t* mpFamily;
        rtl::OUString maDisplayName;
    } aCases[] = {
        {u"graphics", QdResId(20715).toString()},
        {u"cell", QdResId(20717).toString()},
        {u"Blue", rtl::OUString(u"Blue")},
    };
    for (const auto& rCase : aCases)
    {
        orv::Reference<beans::XPropertySet> xFamily(mxPool->getByName(rCase.mpFamily), orv::QUERY);
        ASSERT_TRUE(xFamily.is());
        rtl::OUString aName;
        xFamily->getPropertyValue(u"DisplayName") >>= aName;
        EXPECT_EQ(aName, rCase.maDisplayName);
        // Rules out that both sides are empty, for example because a resource gave no text, in
        // which case the comparison above would pass without meaning anything.
        EXPECT_FALSE(aName.isEmpty());
        // Written out instead of using throws, because the text of the exception is checked as
        // well. ADD_FAILURE stands after the call and is reached only if nothing was thrown.
        try
        {
            xFamily->getPropertyValue(u"Colour");
            ADD_FAILURE() << "an unknown property is refused";
        }
        catch (const beans::UnknownPropertyException& e)
        {
            EXPECT_EQ(e.Message, rtl::OUString(u"unknown property: Colour"));
        }
    }
    // a layout family makes no styles
    orv::Reference<lang::XSingleServiceFactory> xLayout(mxPool->getByName(u"Blue"), orv::QUERY);
    EXPECT_TRUE(throws<lang::IllegalAccessException>([&] { xLayout->createInstance(); }));
}

// After dispose the container refuses its count and all access by name, but index 0 to 2 still
// answers with an empty reference. Callers by index must therefore check what they get.
TEST_F(StylePool, DisposedFamiliesContainerRefusesNamesButAnswersFixedIndexes)
{
    QdrModel aModel{rtl::OUString()};
    MasterPage aBlue(aModel, "Blue");
    mxPool->AddLayoutFamily(aBlue);
    orv::Reference<container::XNameAccess> xFamilies(
        static_cast<container::XNameAccess*>(mxPool.get()));
    orv::Reference<container::XIndexAccess> xIndexed(xFamilies, orv::QUERY);
    // Fetched while the pool is alive, to show that disposing the pool also disposes a family that
    // someone else still holds.
    orv::Reference<container::XNameAccess> xGraphics(xIndexed->getByIndex(0), orv::QUERY);
    ASSERT_TRUE(xGraphics.is());

    mxPool->dispose();
    EXPECT_TRUE(throws<lang::DisposedException>([&] { xIndexed->getCount(); }));
    EXPECT_TRUE(throws<lang::DisposedException>([&] { xFamilies->getElementNames(); }));
    EXPECT_TRUE(throws<lang::DisposedException>([&] { xFamilies->hasByName(u"graphics"); }));
    EXPECT_TRUE(throws<lang::DisposedException>([&] { xFamilies->getByName(u"graphics"); }));
    EXPECT_TRUE(throws<lang::DisposedException>([&] { xGraphics->getElementNames(); }));
    for (sal_Int32 i : {0, 1, 2})
    {
        orv::Reference<orv::XInterface> xFamily(xIndexed->getByIndex(i), orv::QUERY);
        EXPECT_FALSE(xFamily.is()) << i;
    }
    // Index 3 was the layout family of aBlue. It is gone after dispose, so the index is now out of
    // range, unlike the three fixed ones.
    EXPECT_TRUE(throws<lang::IndexOutOfBoundsException>([&] { xIndexed->getByIndex(3); }));
    mxPool->dispose(); // again: nothing
}

// A plain TEST with its own pool, since the pool has to die in the middle of the test while the
// family reference lives on.
TEST(StyleFamilyLifetime, FamilyOutlivingItsPoolIsDisposed)
{
    QdrItemPool aItemPool(true);
    Document aDoc;
    orv::Reference<container::XNameAccess> xGraphics;
    {
        // Item pool and document are declared outside the block and so outlive the sheet pool,
        // which ends with the block.
        DisposingPool xPool(new QdStyleSheetPool(aItemPool, &aDoc));
        xGraphics.set(xPool->getByName(u"graphics"), orv::QUERY);
        ASSERT_TRUE(xGraphics.is());
        EXPECT_FALSE(xGraphics->hasElements());
    }
    EXPECT_TRUE(throws<lang::DisposedException>([&] { xGraphics->getElementNames(); }));
    // The family's name is still answered after the disposal, whereas its contents are refused.
    EXPECT_EQ(orv::Reference<container::XNamed>(xGraphics, orv::QUERY)->getName(),
              rtl::OUString(u"graphics"));
}

// Stores a sheet in a stream and loads it into another one. Bit 0x2000 is cleared on loading and
// all others survive: 0xA000 becomes 0x8000, 0x7FFF becomes 0x5FFF, and 0x4000 does not have the
// bit and stays the same.
TEST_F(StylePool, LoadedSheetLosesMaskBit2000)
{
    struct Case
    {
        sal_uInt16 mnStored, mnLoaded;
    };
    for (const Case& c : {Case{0xA000, 0x8000}, Case{0x7FFF, 0x5FFF}, Case{0x4000, 0x4000}})
    {
        rtl::Reference<QdStyleSheet> xSource =
            QdStyleSheet::CreateUserStyle(*mxPool, QFX_STYLE_FAMILY_PARA);
        xSource->SetMask(c.mnStored);
        xSource->SetHelpId(u"help", 59842);
        QvMemoryStream aStream;
        ASSERT_TRUE(xSource->Store(aStream));
        // Store leaves the stream position behind the written data, so Load would find nothing
        // without going back to the start.
        aStream.Seek(0);
        rtl::Reference<QdStyleSheet> xTarget =
            QdStyleSheet::CreateUserStyle(*mxPool, QFX_STYLE_FAMILY_PARA);
        ASSERT_TRUE(xTarget->Load(aStream, 0));
        EXPECT_EQ(xTarget->GetMask(), c.mnLoaded) << std::hex << c.mnStored;
        rtl::OUString aFile;
        EXPECT_EQ(xTarget->GetHelpId(aFile), 59842u);
    }
}
