/*
 * Exercises a pool of style sheets: creating, finding and filtering them, linking them by parent
 * and follow names, and removing them. Sheets are identified by name and family, and a derived
 * sheet listens to its parent, so hints travel down the chain to whoever listens to the last
 * sheet. A listener that records hints lets the tests check what the pool and the sheets announce.
 * The pool is reference-counted and works on an item pool that has to outlive it, which the
 * fixture takes care of.
 */
#include <uitools/style.hxx>

#include <itemstore/items.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

rtl::OUString u(const char* s)
{
    return rtl::OUString::fromUtf8(s);
}

struct Fixture
{
    // Covers the item ids 1 to 10, so the ids 3, 4 and 5 used below are in range.
    QfxItemPool items{u("StylePool"), 1, 10, nullptr};
    rtl::Reference<QfxStyleSheetPool> pool{new QfxStyleSheetPool(items)};
    // The sheets and then the pool are let go while the item pool still exists. Members are
    // destroyed in reverse order anyway, but clearing first drops the pool's sheets even if a test
    // still holds a reference to the pool.
    ~Fixture()
    {
        pool->Clear();
        pool.clear();
    }
};

// Records what it hears: style sheet hints with the sheet's name, simple hints by their id.
// PTR_CAST gives null for another hint type, so other hints are ignored. The name is copied as
// text because the sheet may be gone by the time the test looks at the log.
struct HintLog : public QfxListener
{
    std::vector<std::pair<sal_uInt16, std::string>> hints;
    std::vector<sal_uInt32> simple;
    void Notify(QfxBroadcaster&, const QfxHint& hint) override
    {
        if (auto* h = PTR_CAST(QfxStyleSheetHint, &hint))
            hints.emplace_back(h->GetHint(),
                               std::string(h->GetStyleSheet()->GetName().toUtf8().view()));
        else if (auto* s = PTR_CAST(QfxSimpleHint, &hint))
            simple.push_back(s->GetId());
    }
};

// Walks the pool with its own cursor, so the result follows the search mask currently set, and a
// walk already under way would be disturbed.
std::vector<std::string> names(QfxStyleSheetBasePool& pool)
{
    std::vector<std::string> r;
    for (QfxStyleSheetBase* s = pool.First(); s; s = pool.Next())
        r.emplace_back(s->GetName().toUtf8().view());
    return r;
}

} // namespace

TEST(QfxStyleSheetPool, MakeFindAndSearchMasks)
{
    Fixture f;
    HintLog log;
    log.StartListening(*f.pool);
    QfxStyleSheetBase& standard = f.pool->Make(u("standard"), QFX_STYLE_FAMILY_PARA, 0x7FFF);
    f.pool->Make(u("title"), QFX_STYLE_FAMILY_PAGE, 0x7FFF);
    f.pool->Make(u("pseudo"), QFX_STYLE_FAMILY_PSEUDO, 0x4000);
    f.pool->Make(u("user1"), QFX_STYLE_FAMILY_PARA, QFXSTYLEBIT_USERDEF);
    f.pool->Make(u("cell"), QFX_STYLE_FAMILY_FRAME, 0);
    EXPECT_EQ(&f.pool->Make(u("standard"), QFX_STYLE_FAMILY_PARA), &standard); // already there
    // Five sheets were created; the sixth Make returned the existing sheet and sent no hint.
    EXPECT_EQ(log.hints.size(), 5u);
    EXPECT_EQ(log.hints[0].first, QFX_STYLESHEET_CREATED);

    EXPECT_EQ(names(*f.pool),
              (std::vector<std::string>{"standard", "title", "pseudo", "user1", "cell"}));
    f.pool->SetSearchMask(QFX_STYLE_FAMILY_PARA);
    // Count follows the search mask as well, so it is not the total number of sheets while a mask
    // is set.
    EXPECT_EQ(f.pool->Count(), 2);
    EXPECT_EQ(names(*f.pool), (std::vector<std::string>{"standard", "user1"}));
    // A mask matches the sheets that share a bit with it: 0xC000 takes user, pseudo and layout
    // sheets (0x7FFF has bit 0x4000), not the cell sheet of mask 0.
    f.pool->SetSearchMask(QFX_STYLE_FAMILY_ALL, 0xC000);
    EXPECT_EQ(names(*f.pool), (std::vector<std::string>{"standard", "title", "pseudo", "user1"}));
    f.pool->SetSearchMask(QFX_STYLE_FAMILY_ALL, QFXSTYLEBIT_USERDEF);
    EXPECT_EQ(names(*f.pool), (std::vector<std::string>{"user1"}));
    f.pool->SetSearchMask(QFX_STYLE_FAMILY_ALL);
    EXPECT_EQ((*f.pool)[4]->GetName(), u("cell")); // mask 0 matches the all-bits search

    struct Case
    {
        const char* name;
        QfxStyleFamily family;
        sal_uInt16 mask;
        bool found;
    } const cases[] = {
        {"standard", QFX_STYLE_FAMILY_PARA, QFXSTYLEBIT_ALL, true},
        {"standard", QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL, false},
        {"standard", QFX_STYLE_FAMILY_ALL, QFXSTYLEBIT_USERDEF, false},
        {"user1", QFX_STYLE_FAMILY_ALL, QFXSTYLEBIT_USERDEF, true},
        {"cell", QFX_STYLE_FAMILY_FRAME, QFXSTYLEBIT_ALL, true},
        {"missing", QFX_STYLE_FAMILY_ALL, QFXSTYLEBIT_ALL, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.pool->Find(u(c.name), c.family, c.mask) != nullptr, c.found) << c.name;

    // The caller owns the iterator. It has its own family and mask and leaves the search mask of
    // the pool alone.
    std::unique_ptr<QfxStyleSheetIterator> it(
        f.pool->CreateIterator(QFX_STYLE_FAMILY_PAGE, QFXSTYLEBIT_ALL));
    EXPECT_EQ(it->Count(), 1);
    EXPECT_EQ(it->First()->GetName(), u("title"));
    EXPECT_EQ(it->Next(), nullptr);
    log.EndListeningAll();
}

TEST(QfxStyleSheet, ParentsLinkListeningAndRenameFollows)
{
    Fixture f;
    // Make returns the base type, while listening and broadcasting are used here on QfxStyleSheet,
    // hence the casts.
    auto& base = static_cast<QfxStyleSheet&>(f.pool->Make(u("base"), QFX_STYLE_FAMILY_PARA));
    auto& mid = static_cast<QfxStyleSheet&>(f.pool->Make(u("mid"), QFX_STYLE_FAMILY_PARA));
    auto& leaf = static_cast<QfxStyleSheet&>(f.pool->Make(u("leaf"), QFX_STYLE_FAMILY_PARA));
    EXPECT_TRUE(mid.SetParent(u("base")));
    EXPECT_TRUE(leaf.SetParent(u("mid")));
    // Setting a parent by name also makes the child listen to that sheet; the hints and the
    // renaming below rely on it.
    EXPECT_TRUE(mid.IsListening(base));
    EXPECT_TRUE(base.IsReferenced()); // the derived sheet listens
    EXPECT_FALSE(leaf.IsReferenced());

    // Refused: the own name, and a cycle through the chain.
    EXPECT_FALSE(base.SetParent(u("base")));
    // The leaf already descends from base through mid, so this would close the circle base, leaf,
    // mid, base. The refused call leaves the parent empty.
    EXPECT_FALSE(base.SetParent(u("leaf")));
    EXPECT_TRUE(base.GetParent().isEmpty());

    // Hints of an ancestor reach the users of a derived sheet.
    HintLog user;
    user.StartListening(leaf);
    // Nobody broadcasts at leaf directly: the hint goes from base to mid, from mid to leaf and
    // from there to the user, and arrives once.
    base.Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
    EXPECT_EQ(user.simple, (std::vector<sal_uInt32>{QFX_HINT_DATACHANGED}));

    // Renaming updates the children's parent names; a taken name is refused.
    EXPECT_FALSE(mid.SetName(u("base")));
    EXPECT_FALSE(mid.SetName(rtl::OUString()));
    EXPECT_TRUE(mid.SetName(u("middle")));
    EXPECT_EQ(leaf.GetParent(), u("middle"));
    EXPECT_TRUE(leaf.SetFollow(u("base")));
    // A follow name must belong to a sheet that exists.
    EXPECT_FALSE(leaf.SetFollow(u("nothing")));
    EXPECT_TRUE(base.SetName(u("root")));
    EXPECT_EQ(leaf.GetFollow(), u("root"));

    // Removing a sheet moves its children to its parent.
    HintLog poolLog;
    poolLog.StartListening(*f.pool);
    // Remove gives up the pool's reference. Without this one, mid could be destroyed, and the
    // IsListening check on it below would use a dead object.
    rtl::Reference<QfxStyleSheetBase> keepMid(&mid);
    f.pool->Remove(&mid);
    EXPECT_EQ(leaf.GetParent(), u("root"));
    EXPECT_TRUE(leaf.IsListening(base));
    EXPECT_FALSE(leaf.IsListening(mid));
    ASSERT_FALSE(poolLog.hints.empty());
    // The hint carries the name the sheet had when it was removed, "middle", not the one it was
    // created with.
    EXPECT_EQ(poolLog.hints.back(),
              (std::pair<sal_uInt16, std::string>{QFX_STYLESHEET_ERASED, "middle"}));
    EXPECT_EQ(f.pool->Find(u("middle")), nullptr);
    user.EndListeningAll();
    poolLog.EndListeningAll();
}

TEST(QfxStyleSheet, ItemSetsHelpIdsAndCopies)
{
    Fixture f;
    QfxStyleSheetBase& a = f.pool->Make(u("a"), QFX_STYLE_FAMILY_PARA, QFXSTYLEBIT_USERDEF);
    // The item set is created on demand: there is none until GetItemSet is first called.
    EXPECT_FALSE(a.HasItemSet());
    a.GetItemSet().Put(QfxUInt16Item(3, 12));
    a.GetItemSet().Put(QfxBoolItem(4, true));
    EXPECT_EQ(a.GetItemSet().Count(), 2);
    EXPECT_TRUE(a.IsUserDefined());
    a.SetHelpId(u("file"), 59838);
    rtl::OUString file;
    EXPECT_EQ(a.GetHelpId(file), 59838u);
    EXPECT_EQ(file, u("file"));
    // Built from the texts of the two items, 12 and TRUE, joined by a plus sign.
    EXPECT_EQ(a.GetDescription(), u("12 + TRUE"));
    EXPECT_EQ(a.GetDisplayName(), u("a"));

    // Replace gives the target the source's parent and exactly its items.
    QfxStyleSheetBase& b = f.pool->Make(u("b"), QFX_STYLE_FAMILY_PARA);
    // Item 5 exists only in the target. After Replace the count is 2, the source's items 3 and 4,
    // so the old content was dropped rather than merged.
    b.GetItemSet().Put(QfxInt32Item(5, 1));
    f.pool->Replace(a, b);
    EXPECT_EQ(b.GetItemSet().Count(), 2);
    EXPECT_FALSE(b.GetItemSet().HasItem(5));

    // A sheet's state goes through a stream.
    QvMemoryStream s;
    EXPECT_TRUE(a.Store(s));
    // Storing leaves the position at the end of the data, so it must go back before Load.
    s.Seek(0);
    // Created with mask 0, so the user-defined bit found afterwards can only have come from the
    // stream.
    QfxStyleSheetBase& c = f.pool->Make(u("c"), QFX_STYLE_FAMILY_PARA, 0);
    EXPECT_TRUE(c.Load(s, 0));
    EXPECT_EQ(c.GetMask(), QFXSTYLEBIT_USERDEF);
    EXPECT_EQ(c.GetHelpId(file), 59838u);

    // Inserting a sheet whose name is taken in its family is refused.
    const sal_uInt16 before = f.pool->Count();
    f.pool->Insert(new QfxStyleSheet(u("a"), *f.pool, QFX_STYLE_FAMILY_PARA, 0));
    EXPECT_EQ(f.pool->Count(), before);
    // The same name in another family is accepted, because names need to be unique only within
    // their family.
    f.pool->Insert(new QfxStyleSheet(u("a"), *f.pool, QFX_STYLE_FAMILY_PAGE, 0));
    EXPECT_EQ(f.pool->Count(), before + 1);
}

TEST(QfxStyleSheetPool, ClearErasesEverySheetAndDyingSheetsDetach)
{
    Fixture f;
    HintLog log;
    log.StartListening(*f.pool);
    f.pool->Make(u("x"), QFX_STYLE_FAMILY_PARA);
    auto& y = static_cast<QfxStyleSheet&>(f.pool->Make(u("y"), QFX_STYLE_FAMILY_PARA));
    HintLog user;
    user.StartListening(y);
    // Drops the two creation hints, so that the count below covers only what Clear sends.
    log.hints.clear();
    // The pool held the only reference to the sheets, so the reference y must not be used from
    // here on.
    f.pool->Clear();
    EXPECT_EQ(log.hints.size(), 2u);
    EXPECT_EQ(log.hints[1].first, QFX_STYLESHEET_ERASED);
    EXPECT_EQ(f.pool->Count(), 0);
    // y died with its last reference: its user heard of it and listens to nothing now.
    EXPECT_EQ(user.GetBroadcasterCount(), 0);
    ASSERT_FALSE(user.hints.empty());
    EXPECT_EQ(user.hints.back().first, QFX_STYLESHEET_INDESTRUCTION);
    log.EndListeningAll();
}
