/*
 * Exercises the drawing model with GoogleTest: page lists, object lists, the block index,
 * geometry, the object factory, lifetimes, notifications, attributes, layers and lookup by name.
 * The list, index and name tests make a change, then compare the model's answer with a simpler
 * one: a literal string, a mirrored std::vector or a plain walk. New pages and objects are raw
 * pointers that belong to the model, page or group once inserted, while whatever a Remove or
 * Replace call returns belongs to the test again. Tests build their own models and objects, but
 * the factory hooks and the stale mark set by NamesChanged are static, so a test that registers
 * hooks has to take them out again.
 */
#include <shapekit/blockstarts.hxx>
#include <shapekit/fmmodel.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdopage.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdundo.hxx>

#include <itemstore/items.hxx>
#include <uitools/style.hxx>
#include <uitools/undo.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Test names are written as plain literals; they are read as UTF-8.
rtl::OUString u(const char* s)
{
    return rtl::OUString::fromUtf8(s);
}

/** The pages' own names (FmFormPage) in model order, and each page's number must be its index. */
std::string pageOrder(const QdrModel& model, bool master = false)
{
    std::string out;
    const sal_uInt16 n = master ? model.GetMasterPageCount() : model.GetPageCount();
    for (sal_uInt16 i = 0; i < n; ++i)
    {
        // The downcast holds because the callers pass an FmFormModel, whose pages are FmFormPage
        // objects. A plain QdrModel must not be passed here.
        auto* page = static_cast<FmFormPage*>(master ? model.GetMasterPage(i) : model.GetPage(i));
        EXPECT_EQ(page->GetPageNum(), i) << "page " << i << " misnumbered";
        EXPECT_TRUE(page->IsInserted());
        // Names are joined without a separator, so an expected string such as "xaybc" reads as one
        // page per letter only while page names stay one character long.
        out += std::string(page->GetName().toUtf8().view());
    }
    return out;
}

// Allocates a page of the model's own kind and names it, but doesn't insert it. The caller has to
// pass it to InsertPage, InsertMasterPage or the like, which takes it over.
FmFormPage* newPage(FmFormModel& model, const char* name, bool master = false)
{
    auto* page = static_cast<FmFormPage*>(model.AllocPage(master));
    page->SetName(u(name));
    return page;
}

// Runs one cumulative script over a single model: each step starts from the list the previous one
// left, so steps can't be reordered or dropped without rewriting the expected strings after them.
TEST(QdrModelPages, ListOperationsKeepNumbering)
{
    FmFormModel model;
    for (const char* name : {"a", "b", "c"})
        model.InsertPage(newPage(model, name)); // 0xFFFF appends
    EXPECT_EQ(pageOrder(model), "abc");

    // The meaning of a and b depends on op: insert uses a as the position, move goes from a to b,
    // and remove and delete take the page at a. Where b has no role it is 0 and only shows up in
    // the failure message.
    struct Step
    {
        // A move's target counts in the list after the page was taken out: from "xaybc", moving 0
        // to 4 gives "aybcx", with x at index 4. A target of 0xFFFF means the end, so moving 2 in
        // "axybc" gives "axbcy". Removing at 9 in a list of four changes nothing.
        const char* op;
        sal_uInt16 a, b;
        const char* expected;
    } steps[] = {
        {"insert", 0, 0, "xabc"}, {"insert", 2, 0, "xaybc"},     {"move", 0, 4, "aybcx"},
        {"move", 4, 1, "axybc"},  {"move", 2, 0xFFFF, "axbcy"},  {"remove", 1, 0, "abcy"},
        {"delete", 3, 0, "abc"},  {"insert", 0xFFFF, 0, "abcz"}, {"remove", 9, 0, "abcz"},
    };
    const char* names = "xyz";
    int next = 0;
    for (const Step& s : steps)
    {
        const std::string op = s.op;
        if (op == "insert")
        {
            // The three insert steps take x, y and z in turn, and the second element ends the
            // string.
            const char name[2] = {names[next++ % 3], 0};
            model.InsertPage(newPage(model, name), s.a);
        }
        else if (op == "move")
            model.MovePage(s.a, s.b);
        else if (op == "remove")
        {
            // RemovePage hands the page back to the caller, so the unique_ptr frees it. A position
            // past the end gives null, which is why the checks are guarded; DeletePage below
            // destroys the page itself.
            std::unique_ptr<QdrPage> removed(model.RemovePage(s.a));
            if (removed)
            {
                EXPECT_FALSE(removed->IsInserted());
                EXPECT_EQ(removed->GetPageNum(), QDRPAGE_NOTFOUND);
            }
        }
        else
            model.DeletePage(s.a);
        // pageOrder also checks every page's number and its inserted flag, so each step verifies
        // numbering as well as order.
        EXPECT_EQ(pageOrder(model), s.expected) << op << " " << s.a << " " << s.b;
    }
    EXPECT_TRUE(model.IsChanged());
}

// Long page lists live in blocks that split and go as pages come and leave: positions and page
// numbers must follow a plain list through every change.
TEST(QdrModelPages, LongListsKeepPositionsAndNumbers)
{
    // The vector mirrors the page pointers. Every change is made to the model first and then
    // repeated on the mirror, and check compares the two, both by position and by the number a
    // page reports for itself.
    FmFormModel model;
    std::vector<QdrPage*> mirror;
    // The seed is fixed, so each run makes the same sequence of changes and a failure can be
    // repeated.
    sal_uInt32 state = 12345;
    auto next = [&state](sal_uInt32 bound)
    {
        // The multiplication wraps at 32 bits, which is part of the generator. The low bits of
        // such a generator repeat after short periods, so the lowest eight are shifted away before
        // the remainder is taken.
        state = state * 1103515245u + 12345u;
        return (state >> 8) % bound;
    };
    // An ASSERT that fails leaves only this lambda, not the test, so the rounds after it still
    // run. The 16-bit index can't wrap, as 3000 rounds add at most 3000 pages.
    auto check = [&]
    {
        ASSERT_EQ(model.GetPageCount(), mirror.size());
        for (sal_uInt16 i = 0; i < mirror.size(); ++i)
        {
            ASSERT_EQ(model.GetPage(i), mirror[i]) << i;
            ASSERT_EQ(mirror[i]->GetPageNum(), i) << i;
        }
    };
    // grow well past a block, shuffle, then shrink to nothing
    for (int round = 0; round < 3000; ++round)
    {
        // Of ten outcomes six insert, two move and two remove, so the list grows by about 0.4
        // pages a round, to roughly 1200 at the end. With fewer than two pages it always inserts,
        // which keeps the bounds below from being zero.
        const sal_uInt32 op = next(10);
        if (op < 6 || mirror.size() < 2)
        {
            // The bound is the size plus one, so the position may equal the size and the page is
            // then appended.
            const sal_uInt16 pos = sal_uInt16(next(sal_uInt32(mirror.size()) + 1));
            QdrPage* page = model.AllocPage(false);
            model.InsertPage(page, pos);
            mirror.insert(mirror.begin() + pos, page);
        }
        else if (op < 8)
        {
            const sal_uInt16 from = sal_uInt16(next(sal_uInt32(mirror.size())));
            const sal_uInt16 to = sal_uInt16(next(sal_uInt32(mirror.size())));
            model.MovePage(from, to);
            QdrPage* page = mirror[from];
            mirror.erase(mirror.begin() + from);
            // The target counts in the shortened vector. With 5 pages, moving 1 to 4 leaves 4
            // entries after the erase, and inserting at 4 puts the page last, the same rule
            // MovePage follows.
            mirror.insert(mirror.begin() + std::min<std::size_t>(to, mirror.size()), page);
        }
        else
        {
            const sal_uInt16 pos = sal_uInt16(next(sal_uInt32(mirror.size())));
            // The removed page belongs to the test, so it is deleted here. The mirror still holds
            // the dead pointer until the next line erases it, and nothing reads it in between.
            delete model.RemovePage(pos);
            mirror.erase(mirror.begin() + pos);
        }
        // Comparing the whole list is costly, so it is done every 97 rounds and once more after
        // the loop.
        if (round % 97 == 0)
            check();
    }
    check();
    // Shrinking picks random positions rather than the last one, so pages leave from all over the
    // list, and DeletePage destroys them without giving them back.
    while (!mirror.empty())
    {
        const sal_uInt16 pos = sal_uInt16(next(sal_uInt32(mirror.size())));
        model.DeletePage(pos);
        mirror.erase(mirror.begin() + pos);
        if (mirror.size() % 50 == 0)
            check();
    }
    check();
    // an emptied list takes pages again
    model.InsertPage(newPage(model, "a"));
    EXPECT_EQ(pageOrder(model), "a");
}

// A page holds more objects than 16 bits count: each one appended (by default, or by the
// append marker) lands at the end, numbered by its place, past 65,535 as before it.
TEST(QdrObjListOrder, AppendsPastSixteenBitsKeepTheirOrder)
{
    constexpr sal_uInt32 COUNT = 70000;
    QdrModel model;
    QdrPage* page = model.AllocPage(false);
    model.InsertPage(page);
    for (sal_uInt32 i = 0; i < COUNT; ++i)
    {
        // The left edge carries the insertion index, so an object can be recognised later by its
        // rectangle, independently of the number the list gave it.
        auto* obj = new QdrRectObj(Rectangle(Point(long(i), 0), Size(10, 10)));
        // Odd indexes take the default position and even ones the explicit marker, so both ways of
        // appending are mixed on either side of 65,535.
        if (i % 2)
            page->InsertObject(obj);
        else
            page->NbcInsertObject(obj, QDR_APPEND);
    }
    ASSERT_EQ(page->GetObjCount(), COUNT);
    for (sal_uInt32 i = 0; i < COUNT; ++i)
    {
        const QdrObject* obj = page->GetObj(i);
        ASSERT_EQ(obj->GetLogicRect().Left(), long(i)) << "object " << i << " out of order";
        ASSERT_EQ(obj->GetOrdNum(), i);
    }
    // a place past the end appends too; one inside moves only those after it
    page->NbcInsertObject(new QdrRectObj(Rectangle(Point(-1, 0), Size(10, 10))), COUNT + 5);
    // The order of these two matters to the expected values. The first asks for place 70,005,
    // beyond the end, and lands at 70,000. The second goes in at 65,536 and pushes everything from
    // there on up by one, so the first ends at 70,001 and the object marked 65,536 moves to
    // 65,537, while 65,535 keeps its number.
    page->NbcInsertObject(new QdrRectObj(Rectangle(Point(-2, 0), Size(10, 10))), 65536);
    EXPECT_EQ(page->GetObj(COUNT + 1)->GetLogicRect().Left(), -1);
    EXPECT_EQ(page->GetObj(65536)->GetLogicRect().Left(), -2);
    EXPECT_EQ(page->GetObj(65537)->GetLogicRect().Left(), 65536);
    EXPECT_EQ(page->GetObj(65537)->GetOrdNum(), 65537u);
    EXPECT_EQ(page->GetObj(65535)->GetOrdNum(), 65535u);
}

// The block index answers like a plain list of block sizes, also at the ends and around a first
// block that is still empty.
TEST(QdrBlockStarts, FollowsAPlainListOfSizes)
{
    qdr::BlockStarts starts;
    // The index starts with one block of size 0, and the test never erases the last remaining
    // block, so sizes.back() and the index of the last block stay valid throughout.
    starts.insertBlock(0, 0);
    EXPECT_EQ(starts.locate(0).nBlock, 0u);
    EXPECT_EQ(starts.locate(0).nOffset, 0u);
    std::vector<std::size_t> sizes{0};
    sal_uInt32 state = 99;
    auto next = [&state](sal_uInt32 bound)
    {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % bound;
    };
    for (int round = 0; round < 2000; ++round)
    {
        const sal_uInt32 op = next(10);
        // The block is always an existing one, so a new block goes in before it and never behind
        // the last. The initial empty block can thus be pushed back and stay empty, or be filled,
        // while others come in front.
        const std::size_t block = next(sal_uInt32(sizes.size()));
        if (op < 5)
        {
            starts.add(block, 3);
            // The change is signed: blocks grow by three entries at a time here and shrink by one
            // below.
            sizes[block] += 3;
        }
        else if (op < 7 && sizes[block] > 0)
        {
            starts.add(block, -1);
            --sizes[block];
        }
        else if (op < 9)
        {
            const std::size_t size = 1 + next(5);
            starts.insertBlock(block, size);
            sizes.insert(sizes.begin() + std::ptrdiff_t(block), size);
        }
        else if (sizes.size() > 1)
        {
            starts.eraseBlock(block);
            sizes.erase(sizes.begin() + std::ptrdiff_t(block));
        }
        std::size_t total = 0;
        for (std::size_t b = 0; b < sizes.size(); ++b)
        {
            // The start of a block is the sum of the sizes before it: with sizes 3, 0, 2 the
            // starts are 0, 3, 3.
            ASSERT_EQ(starts.start(b), total) << round << " " << b;
            for (std::size_t k = 0; k < sizes[b]; ++k)
            {
                // Each position has to resolve to the block that really holds it, passing over
                // empty ones. With sizes 3, 0, 2, position 3 is block 2 at offset 0, not block 1,
                // and position 5, the total, is block 2 at offset 2.
                const qdr::BlockStarts::Place at = starts.locate(total + k);
                ASSERT_EQ(at.nBlock, b) << round;
                ASSERT_EQ(at.nOffset, k) << round;
            }
            total += sizes[b];
        }
        ASSERT_EQ(starts.total(), total);
        // the end of the list is the end of the last block
        const qdr::BlockStarts::Place end = starts.locate(total);
        ASSERT_EQ(end.nBlock, sizes.size() - 1);
        ASSERT_EQ(end.nOffset, sizes.back());
    }
}

// Follows one page's link to its master through copying, merging into another model and removal of
// the master. The steps build on each other, so the counts and names expected later depend on the
// earlier ones.
TEST(QdrModelPages, MasterPagesAndCopyMergeKeepLinks)
{
    FmFormModel model;
    FmFormPage* m1 = newPage(model, "M", true);
    FmFormPage* m2 = newPage(model, "N", true);
    model.InsertMasterPage(m1);
    model.InsertMasterPage(m2);
    FmFormPage* p = newPage(model, "p");
    model.InsertPage(p);
    // The page is linked to the second master, so a copy or merge that simply took the first one
    // would be noticed.
    p->TRG_SetMasterPage(*m2);
    SetOfByte layers;
    layers.Set(3);
    p->TRG_SetMasterPageVisibleLayers(layers);
    EXPECT_EQ(pageOrder(model, true), "MN");

    // copying keeps the master link and names; the copy is numbered after its source
    model.CopyPages(0, 0, 1);
    ASSERT_EQ(model.GetPageCount(), 2);
    EXPECT_EQ(pageOrder(model), "pp");
    EXPECT_EQ(model.GetPage(1)->TRG_GetMasterPagePtr(), m2);

    // another model takes the page with its master page in a copy of its own
    FmFormModel target;
    target.InsertPage(newPage(target, "t"));
    // The page arrives at position 0, before "t". Only "N", the master it is linked to, comes
    // along, so in the target that master has index 0 although it was at index 1 in the source.
    target.Merge(model, 0, 0, 0, true, false, false);
    EXPECT_EQ(pageOrder(target), "pt");
    EXPECT_EQ(pageOrder(target, true), "N");
    QdrPage* merged = target.GetPage(0);
    ASSERT_TRUE(merged->TRG_HasMasterPage());
    // The merged page must point at the target's copy of the master, not at m2. The two models own
    // their pages separately, so a link across them would dangle once the source model went.
    EXPECT_EQ(merged->TRG_GetMasterPagePtr(), target.GetMasterPage(0));
    EXPECT_EQ(merged->TRG_GetMasterPageVisibleLayers(), layers);
    EXPECT_EQ(merged->GetModel(), &target);

    // removing a master page cuts the links of the pages that show it
    std::unique_ptr<QdrPage> removed(model.RemoveMasterPage(1));
    EXPECT_FALSE(model.GetPage(0)->TRG_HasMasterPage());
    EXPECT_FALSE(model.GetPage(1)->TRG_HasMasterPage());
    EXPECT_EQ(pageOrder(model, true), "M");
}

TEST(QdrPageGeometry, SizeBordersOrientation)
{
    QdrModel model;
    // The page lives on the stack and is never inserted. It is declared after the model it refers
    // to, so it is destroyed first.
    QdrPage page(model);
    EXPECT_EQ(page.GetSize(), Size(10, 10));
    page.SetSize(Size(28000, 21000));
    // Until an orientation is set, it follows from the size: 1 when the page is wider than high, 0
    // when it is higher than wide.
    EXPECT_EQ(page.GetOrientation(), 1);
    page.SetSize(Size(21000, 29700));
    EXPECT_EQ(page.GetOrientation(), 0);
    page.SetOrientation(1); // once set, kept whatever the size
    page.SetSize(Size(100, 200));
    EXPECT_EQ(page.GetOrientation(), 1);
    page.SetBorder(1, 2, 3, 4);
    // Setting a single border must leave the other three alone; SetBorder takes them in the order
    // left, upper, right, lower.
    page.SetRgtBorder(30);
    EXPECT_EQ(page.GetLftBorder(), 1);
    EXPECT_EQ(page.GetUppBorder(), 2);
    EXPECT_EQ(page.GetRgtBorder(), 30);
    EXPECT_EQ(page.GetLwrBorder(), 4);
}

// Rectangles include their right and bottom edges, so a width of 100 from 0 ends at 99. Resizing
// scales the width and not the inclusive edge: half of 100 is 50, which gives 0 to 49.
TEST(QdrObjectGeometry, InclusiveRectanglesMoveAndResize)
{
    // Each case places a rectangle, resizes it about ref by fx and fy, and names the result. In
    // the second, a width of 100 times 3/2 is 150, so the right edge is 10 + 150 - 1 = 159.
    struct Case
    {
        Point pos;
        Size size;
        Point ref;
        Fraction fx, fy;
        Rectangle expected; // after resizing
    } cases[] = {
        {{0, 0}, {100, 50}, {0, 0}, {1, 2}, {2, 1}, Rectangle(0, 0, 49, 99)},
        {{10, 20}, {100, 50}, {10, 20}, {3, 2}, {1, 1}, Rectangle(10, 20, 159, 69)},
        // about the centre of a 200 x 100 rectangle at (100, 100): halving keeps it centred
        {{100, 100}, {200, 100}, {200, 150}, {1, 2}, {1, 2}, Rectangle(150, 125, 249, 174)},
        // a negative factor mirrors; the rectangle stays justified
        {{0, 0}, {10, 10}, {0, 0}, {-1, 1}, {1, 1}, Rectangle(-10, 0, -1, 9)},
    };
    for (const Case& c : cases)
    {
        QdrRectObj obj(Rectangle(c.pos, c.size));
        const Rectangle& r = obj.GetLogicRect();
        EXPECT_EQ(r.Right(), c.pos.X() + c.size.Width() - 1);
        EXPECT_EQ(r.Bottom(), c.pos.Y() + c.size.Height() - 1);
        EXPECT_EQ(r.GetSize(), c.size);
        EXPECT_EQ(obj.GetSnapRect(), r);
        EXPECT_EQ(obj.GetCurrentBoundRect(), r);
        obj.NbcResize(c.ref, c.fx, c.fy);
        EXPECT_EQ(obj.GetLogicRect(), c.expected);
        // The move starts from the resized rectangle, so it must shift the expected one by the
        // same amount without changing its size.
        obj.Move(Size(5, -5));
        Rectangle moved(c.expected);
        moved.Move(5, -5);
        EXPECT_EQ(obj.GetLogicRect(), moved);
    }

    // hit tests use the inclusive edge plus the tolerance
    QdrRectObj obj(Rectangle(Point(0, 0), Size(10, 10)));
    // The right edge is 9: x = 10 misses without tolerance, while x = 11 is two away and hits with
    // a tolerance of 2.
    EXPECT_TRUE(obj.IsHit(Point(9, 9), 0));
    EXPECT_FALSE(obj.IsHit(Point(10, 9), 0));
    EXPECT_TRUE(obj.IsHit(Point(11, 9), 2));
    SetOfByte visible;
    // The point lies well inside the rectangle, so only the layer set can make this miss: the
    // object isn't on layer 1, the only one marked visible.
    visible.Set(1);
    EXPECT_FALSE(obj.IsHit(Point(5, 5), 0, &visible));

    // a group is the union of its members and moves them all
    QdrObjGroup group;
    group.GetSubList()->NbcInsertObject(new QdrRectObj(Rectangle(Point(0, 0), Size(10, 10))));
    group.GetSubList()->NbcInsertObject(new QdrRectObj(Rectangle(Point(20, 30), Size(10, 10))));
    // The members span 0 to 9 and 20 to 29 across, and 0 to 9 and 30 to 39 down, so the union ends
    // at 29 and 39, though most of it is covered by neither.
    EXPECT_EQ(group.GetCurrentBoundRect(), Rectangle(0, 0, 29, 39));
    group.NbcMove(Size(1, 1));
    EXPECT_EQ(group.GetSubList()->GetObj(1)->GetLogicRect(), Rectangle(21, 31, 30, 40));
}

TEST(QdrObjectIdentity, FactoryMakesTheDrawingLayersKinds)
{
    EXPECT_EQ(QdrInventor, 0x72445651u); // "QVDr", first character lowest
    // Several identifiers share the class QdrRectObj, so the class alone doesn't tell them apart.
    // The loop therefore checks that each object also reports the very identifier it was asked
    // for.
    struct Case
    {
        sal_uInt16 id;
        TypeId type;
    } cases[] = {
        {OBJ_GRUP, QdrObjGroup::StaticType()},       {OBJ_RECT, QdrRectObj::StaticType()},
        {OBJ_TEXT, QdrRectObj::StaticType()},        {OBJ_TITLETEXT, QdrRectObj::StaticType()},
        {OBJ_OUTLINETEXT, QdrRectObj::StaticType()}, {OBJ_GRAF, QdrGrafObj::StaticType()},
        {OBJ_OLE2, QdrOle2Obj::StaticType()},        {OBJ_PAGE, QdrPageObj::StaticType()},
    };
    QdrModel model;
    for (const Case& c : cases)
    {
        std::unique_ptr<QdrObject> obj(
            QdrObjFactory::MakeNewObject(QdrInventor, c.id, nullptr, &model));
        ASSERT_TRUE(obj) << c.id;
        EXPECT_EQ(obj->GetObjInventor(), QdrInventor);
        EXPECT_EQ(obj->GetObjIdentifier(), c.id);
        EXPECT_EQ(obj->Type(), c.type) << c.id;
        EXPECT_TRUE(obj->ISA(QdrObject));
        EXPECT_EQ(obj->GetModel(), &model);
    }
    // An inventor that no one handles gives null rather than some default object.
    EXPECT_EQ(QdrObjFactory::MakeNewObject(QdrMakeInventor('X', 'Y', 'Z', '1'), 1, nullptr),
              nullptr);
    QdrTextObj title(OBJ_TITLETEXT);
    EXPECT_TRUE(title.ISA(QdrAttrObj));
    EXPECT_FALSE(title.ISA(QdrGrafObj));
}

// ---- user data and the factory hooks

constexpr sal_uInt32 TestInventor = QdrMakeInventor('T', 'E', 'S', 'T');

// User data that remembers which object it was made for. Clone passes on the tag but takes the new
// owner from its argument, so a test can tell data made for the copy from data shared with the
// source.
struct TagData : public QdrObjUserData
{
    int tag;
    QdrObject* owner;
    TagData(int t, QdrObject* o) : QdrObjUserData(TestInventor, 7, 1), tag(t), owner(o) {}
    QdrObjUserData* Clone(QdrObject* obj) const override { return new TagData(tag, obj); }
};

// A rectangle that reports an inventor and identifier of the test's own. Clone creates a TestObj,
// so a copy goes on reporting them.
struct TestObj : public QdrRectObj
{
    sal_uInt32 GetObjInventor() const override { return TestInventor; }
    sal_uInt16 GetObjIdentifier() const override { return 3; }
    QdrObject* Clone() const override { return new TestObj(*this); }
};

// Target of the factory hooks. Both handlers count each call before looking at what is asked for,
// so calls shows how often the factory turned to them, including requests they decline.
struct Maker
{
    int calls = 0;
    DECL_LINK(MakeObject, QdrObjFactory*);
    DECL_LINK(MakeData, QdrObjFactory*);
};

IMPL_LINK(Maker, MakeObject, QdrObjFactory*, factory)
{
    ++calls;
    // The handler answers through pNewObj; the return value carries nothing. For a request that
    // isn't its own it leaves the field untouched, and the factory's caller gets null.
    if (factory->nInventor == TestInventor && factory->nIdentifier == 3)
        factory->pNewObj = new TestObj;
    return 0;
}

IMPL_LINK(Maker, MakeData, QdrObjFactory*, factory)
{
    ++calls;
    if (factory->nInventor == TestInventor && factory->nIdentifier == 7)
        factory->pNewData = new TagData(42, factory->pObj);
    return 0;
}

TEST(QdrObjectUserData, CloneCopiesDataAndFactoryHooksMakeIt)
{
    QdrRectObj obj(Rectangle(Point(1, 2), Size(3, 4)));
    obj.AppendUserData(new TagData(1, &obj));
    // Inserted in front of the first entry, so the tag of each entry equals its index, which the
    // loop below relies on.
    obj.InsertUserData(new TagData(0, &obj), 0);
    obj.SetName(u("shape"));
    obj.SetEmptyPresObj(true);
    obj.NbcSetLayer(4);
    std::unique_ptr<QdrObject> copy(obj.Clone());
    ASSERT_EQ(copy->GetUserDataCount(), 2);
    for (sal_uInt16 i = 0; i < 2; ++i)
    {
        auto* data = static_cast<TagData*>(copy->GetUserData(i));
        EXPECT_EQ(data->tag, i);
        EXPECT_EQ(data->owner, copy.get()); // made for the copy, not shared
        EXPECT_NE(data, obj.GetUserData(i));
    }
    EXPECT_EQ(copy->GetLogicRect(), obj.GetLogicRect());
    EXPECT_EQ(copy->GetName(), u("shape"));
    EXPECT_TRUE(copy->IsEmptyPresObj());
    EXPECT_EQ(copy->GetLayer(), 4);
    // The copy owns its data: deleting one of its entries must leave both entries of the source in
    // place.
    copy->DeleteUserData(0);
    EXPECT_EQ(copy->GetUserDataCount(), 1);
    EXPECT_EQ(obj.GetUserDataCount(), 2);

    Maker maker;
    // The links point at maker, which lives on this test's stack, so both have to be removed from
    // the factory before the test ends.
    const Link objLink(&maker, &Maker::LinkStubMakeObject);
    const Link dataLink(&maker, &Maker::LinkStubMakeData);
    QdrObjFactory::InsertMakeObjectHdl(objLink);
    QdrObjFactory::InsertMakeUserDataHdl(dataLink);
    QdrObjFactory::InsertMakeUserDataHdl(dataLink); // once only
    std::unique_ptr<QdrObject> made(QdrObjFactory::MakeNewObject(TestInventor, 3, nullptr));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetObjInventor(), TestInventor);
    std::unique_ptr<QdrObjUserData> data(
        QdrObjFactory::MakeNewObjUserData(TestInventor, 7, made.get()));
    ASSERT_TRUE(data);
    EXPECT_EQ(static_cast<TagData*>(data.get())->owner, made.get());
    // One call made the object and one the data. Had the second registration of dataLink counted,
    // the data request would have reached the handler twice and the sum would be 3.
    EXPECT_EQ(maker.calls, 2);
    EXPECT_EQ(QdrObjFactory::MakeNewObjUserData(TestInventor, 8, made.get()), nullptr);
    QdrObjFactory::RemoveMakeObjectHdl(objLink);
    QdrObjFactory::RemoveMakeUserDataHdl(dataLink);
    EXPECT_EQ(QdrObjFactory::MakeNewObject(TestInventor, 3, nullptr), nullptr);
    // The declined request for identifier 8 was the third call. The request after the removal
    // reaches no handler, so the count stays there.
    EXPECT_EQ(maker.calls, 3);
}

// ---- lifetime

struct DeathWatch : public qdr::ObjectUser
{
    std::vector<const QdrObject*> told;
    void ObjectInDestruction(const QdrObject& obj) override { told.push_back(&obj); }
};

// Keeps each change's kind and the rectangle from before it in two vectors that grow together, so
// the same index in both belongs to one change.
struct CallLog : public QdrObjUserCall
{
    std::vector<QdrUserCallType> types;
    std::vector<Rectangle> oldRects;
    void Changed(const QdrObject&, QdrUserCallType type, const Rectangle& old) override
    {
        types.push_back(type);
        oldRects.push_back(old);
    }
};

TEST(QdrObjectLifetime, WeakReferencesAndUsersHearOfDeletion)
{
    QdrModel model;
    QdrPage* page = model.AllocPage(false);
    model.InsertPage(page);
    auto* obj = new QdrRectObj(Rectangle(Point(0, 0), Size(10, 10)));
    page->InsertObject(obj);
    tools::WeakReference<QdrObject> weakObj(obj);
    tools::WeakReference<QdrPage> weakPage(page);
    DeathWatch watch;
    obj->AddObjectUser(watch);
    EXPECT_EQ(weakObj.get(), obj);

    // Taking the object out doesn't destroy it; the delete does, and that is what clears the weak
    // reference and tells the user. Afterwards obj is used only as an address.
    delete page->RemoveObject(0);
    EXPECT_FALSE(weakObj.is());
    ASSERT_EQ(watch.told.size(), 1u);
    EXPECT_EQ(watch.told[0], obj);

    model.DeletePage(0);
    EXPECT_FALSE(weakPage.is());

    // a user that unregisters is not told
    DeathWatch quiet;
    auto* other = new QdrRectObj;
    other->AddObjectUser(quiet);
    // Unregistering before the delete leaves the object with no reference to quiet, so its
    // destruction isn't reported there.
    other->RemoveObjectUser(quiet);
    delete other;
    EXPECT_TRUE(quiet.told.empty());
}

// Checks which operations reach the user call, in what order, and with which old rectangle.
TEST(QdrObjectUserCall, BroadcastingChangesTellTheUserCallUnlessLocked)
{
    QdrModel model;
    QdrPage* page = model.AllocPage(false);
    model.InsertPage(page);
    auto* obj = new QdrRectObj(Rectangle(Point(0, 0), Size(10, 10)));
    page->InsertObject(obj);
    CallLog log;
    obj->SetUserCall(&log);
    obj->Move(Size(5, 0));
    obj->SetLogicRect(Rectangle(Point(0, 0), Size(20, 20)));
    obj->Resize(Point(0, 0), Fraction(1, 2), Fraction(1, 2));
    ASSERT_EQ(log.types.size(), 3u);
    EXPECT_EQ(log.types[0], QDRUSERCALL_MOVEONLY);
    EXPECT_EQ(log.oldRects[0], Rectangle(0, 0, 9, 9));
    EXPECT_EQ(log.types[1], QDRUSERCALL_RESIZE);
    // The old rectangle is the state just before each change: the move by 5 turned 0 to 9 into 5
    // to 14, and this is what the second call reports. The third change halves the 20 by 20
    // rectangle back to 0 to 9.
    EXPECT_EQ(log.oldRects[1], Rectangle(5, 0, 14, 9));
    EXPECT_EQ(log.types[2], QDRUSERCALL_RESIZE);
    EXPECT_EQ(obj->GetLogicRect(), Rectangle(0, 0, 9, 9));

    // While the model is locked the object still moves, but no call is made, and unlocking doesn't
    // deliver it later: the count stays at 3.
    model.setLock(true);
    obj->Move(Size(1, 1));
    model.setLock(false);
    EXPECT_EQ(log.types.size(), 3u);
    obj->NbcMove(Size(1, 1)); // the plain forms never tell
    EXPECT_EQ(log.types.size(), 3u);
}

TEST(QdrObjectAttributes, StyleSheetIsTheParentUntilItDies)
{
    QdrModel model;
    // The sheets' item sets draw on the model's item pool, so the style pool is declared after the
    // model and released before it.
    rtl::Reference<QfxStyleSheetPool> styles(new QfxStyleSheetPool(model.GetItemPool()));
    auto& sheet = static_cast<QfxStyleSheet&>(styles->Make(u("graphic"), QFX_STYLE_FAMILY_PARA));
    sheet.GetItemSet().Put(QfxUInt16Item(1013, 1));
    sheet.GetItemSet().Put(QfxUInt32Item(1014, 0xFF0000));
    {
        auto* obj = new QdrRectObj(Rectangle(Point(0, 0), Size(10, 10)));
        QdrPage* page = model.AllocPage(false);
        model.InsertPage(page);
        page->InsertObject(obj);
        // This value differs from the sheet's for the same item, so the read below shows which one
        // won: 1 means the sheet replaced the hard 0.
        obj->SetMergedItem(QfxUInt16Item(1013, 0)); // hard
        obj->SetMergedItem(QfxUInt32Item(1003, 7)); // hard, not in the sheet
        obj->SetStyleSheet(&sheet, false);          // the sheet's attributes win over hard ones
        EXPECT_EQ(obj->GetStyleSheet(), &sheet);
        EXPECT_EQ(static_cast<const QfxUInt16Item&>(obj->GetMergedItem(1013)).GetValue(), 1);
        EXPECT_EQ(static_cast<const QfxUInt32Item&>(obj->GetMergedItem(1014)).GetValue(),
                  0xFF0000u);
        EXPECT_EQ(static_cast<const QfxUInt32Item&>(obj->GetMergedItem(1003)).GetValue(), 7u);
        // The sheet wins only at the moment it is set. A hard attribute put on afterwards covers
        // the sheet's value again.
        obj->SetMergedItem(QfxUInt32Item(1014, 1));
        EXPECT_EQ(static_cast<const QfxUInt32Item&>(obj->GetMergedItem(1014)).GetValue(), 1u);

        // Removing the sheet from the pool has to cut the object's link to it. What came only from
        // the sheet falls back to the default, and the local reference sheet isn't used past this
        // point.
        styles->Remove(&sheet);
        EXPECT_EQ(obj->GetStyleSheet(), nullptr);
        EXPECT_EQ(obj->GetMergedItemSet().GetItemState(1013), QFX_ITEM_DEFAULT);
        model.ClearModel(false);
    }
    styles->Clear();
}

TEST(QdrLayerAdmin, IdsNamesAndLookups)
{
    QdrModel model;
    QdrLayerAdmin& admin = model.GetLayerAdmin();
    QdrLayer* layout = admin.NewLayer(u("layout"));
    QdrLayer* background = admin.NewLayer(u("background"));
    // Inserted at position 0, so positions and ids part: "controls" is first in the list, while
    // "layout" keeps id 0 and "background" id 1. GetLayer takes a position, GetLayerID gives an
    // id.
    admin.NewLayer(u("controls"), 0);
    EXPECT_EQ(layout->GetID(), 0);
    EXPECT_EQ(background->GetID(), 1);
    EXPECT_EQ(admin.GetLayer(0)->GetName(), u("controls"));
    EXPECT_EQ(admin.GetLayerID(u("background")), 1);
    EXPECT_EQ(admin.GetLayerID(u("BACKGROUND")), QDRLAYER_NOTFOUND);
    // Lookup minds upper and lower case unless false is passed.
    EXPECT_EQ(admin.GetLayerID(u("BACKGROUND"), false), 1);
    EXPECT_EQ(admin.GetLayerID(u("none")), QDRLAYER_NOTFOUND);
    admin.DeleteLayer(layout);
    EXPECT_EQ(admin.GetLayerCount(), 2);
    EXPECT_EQ(admin.NewLayer(u("again"))->GetID(), 0); // the freed id is taken again
}

// Notes each drawing hint with the object it concerns, or with its page when it has no object. A
// hint with neither is noted with null, and hints of other kinds fail the cast and are skipped.
struct HintLog : public QfxListener
{
    std::vector<std::pair<QdrHintKind, const void*>> hints;
    void Notify(QfxBroadcaster&, const QfxHint& hint) override
    {
        if (auto* h = PTR_CAST(QdrHint, &hint))
            hints.emplace_back(h->GetKind(), h->GetObject()
                                                 ? static_cast<const void*>(h->GetObject())
                                                 : static_cast<const void*>(h->GetPage()));
    }
};

TEST(QdrModelHints, ChangesAreBroadcastWithTheirPageOrObject)
{
    QdrModel model;
    HintLog log;
    log.StartListening(model);
    QdrPage* page = model.AllocPage(false);
    model.InsertPage(page);
    auto* obj = new QdrRectObj(Rectangle(Point(0, 0), Size(10, 10)));
    page->InsertObject(obj);
    obj->SetLayer(2);
    model.GetLayerAdmin().NewLayer(u("layer"));
    std::unique_ptr<QdrObject> removed(page->RemoveObject(0));
    model.ClearModel(false);
    // The comparison covers order and number, so one extra or missing broadcast fails it.
    // Allocating the page and creating the rectangle cause none. The pointers serve only as
    // addresses.
    const std::vector<std::pair<QdrHintKind, const void*>> expected = {
        {HINT_PAGEORDERCHG, page}, {HINT_OBJINSERTED, obj}, {HINT_OBJCHG, obj},
        {HINT_LAYERCHG, nullptr},  {HINT_OBJREMOVED, obj},  {HINT_MODELCLEARED, nullptr},
    };
    EXPECT_EQ(log.hints, expected);
}

} // namespace

namespace
{
// The first object of the name as a walk of the list finds it: what the index must answer.
QdrObject* firstByWalk(const QdrObjList& list, const rtl::OUString& name)
{
    // The walk goes into groups and yields a group before its members, so a group wins over a
    // member with the same name.
    for (QdrObjListIter it(list, IM_DEEPWITHGROUPS); it.IsMore();)
        if (QdrObject* obj = it.Next(); QdrLinkTargetName(*obj) == name)
            return obj;
    return nullptr;
}

// Gives a new object owned by the caller until it is inserted in a list. An empty name makes it an
// unnamed one.
QdrObject* named(const char* name)
{
    auto* obj = new QdrRectObj(Rectangle(Point(0, 0), Size(10, 10)));
    obj->SetName(u(name));
    return obj;
}
} // namespace

TEST(QdrObjectNames, TheFirstInWalkingOrderIsFoundAfterEveryChange)
{
    QdrModel model;
    QdrPage* page = model.AllocPage(false);
    model.InsertPage(page);
    // The page is built as A, then an unnamed group holding B and A, then C. The duplicate A sits
    // in the group, so it can be found only once the first A has another name.
    QdrObject* a = named("A");
    auto* group = new QdrObjGroup;
    QdrObject* b = named("B");
    QdrObject* c = named("A");
    group->GetSubList()->NbcInsertObject(b);
    group->GetSubList()->NbcInsertObject(c);
    QdrObject* d = named("C");
    for (QdrObject* obj : {a, static_cast<QdrObject*>(group), d})
        page->InsertObject(obj);
    // These objects come into the page only in later steps, but they have to exist now: the table
    // below copies their pointers into the expected lists when it is built.
    auto* ole = new QdrOle2Obj(u("Object 1"), Rectangle(Point(0, 0), Size(10, 10)));
    QdrObject* front = named("F");
    QdrObject* d1 = named("D");
    QdrObject* d2 = named("D");
    QdrObject* unique = named("U");

    // The steps run in order on one page and build on each other. Each lists the names it is
    // mainly about; a name paired with null must not be found.
    struct Step
    {
        const char* what;
        std::function<void()> change;
        std::vector<std::pair<const char*, QdrObject*>> expected;
    } const steps[] = {
        {"as built", [] {}, {{"A", a}, {"B", b}, {"C", d}, {"X", nullptr}}},
        {"the first A renamed", [&] { a->SetName(u("X")); }, {{"A", c}, {"X", a}}},
        {"a member renamed", [&] { b->SetName(u("A")); }, {{"A", b}, {"B", nullptr}}},
        {"appended with a name taken", [&] { page->InsertObject(named("C")); }, {{"C", d}}},
        {"put in front", [&] { page->InsertObject(front, 0); }, {{"F", front}, {"A", b}}},
        {"a later one takes the front's name", [&] { d->SetName(u("F")); }, {{"F", front}}},
        {"the front one unnamed", [&] { front->SetName(rtl::OUString()); }, {{"F", d}}},
        {"an embedded object by its persist name",
         [&] { page->InsertObject(ole); },
         {{"Object 1", ole}}},
        {"its persist name changed",
         [&] { ole->SetPersistName(u("Object 2")); },
         {{"Object 1", nullptr}, {"Object 2", ole}}},
        {"the group taken out",
         [&] { delete page->RemoveObject(group->GetOrdNum()); },
         {{"A", nullptr}, {"X", a}, {"F", d}}},
        {"moved behind the rest",
         [&] { page->SetObjectOrdNum(a->GetOrdNum(), 10); },
         {{"X", a}, {"", nullptr}}},
        {"two of a name and one of its own appended",
         [&]
         {
             for (QdrObject* obj : {d1, d2, unique})
                 page->InsertObject(obj);
         },
         {{"D", d1}, {"U", unique}}},
        {"the one of its own taken out",
         [&] { delete page->RemoveObject(unique->GetOrdNum()); },
         {{"U", nullptr}, {"D", d1}}},
        {"the first of two taken out",
         [&] { delete page->RemoveObject(d1->GetOrdNum()); },
         {{"D", d2}}},
        {"a group renamed to a name its member has",
         [&]
         {
             auto* outer = new QdrObjGroup;
             QdrObject* inner = named("G");
             outer->GetSubList()->NbcInsertObject(inner);
             page->InsertObject(outer);
             // The member is found first, which brings the index up to date with inner under this
             // name. Only then is the group renamed, so the lookup after it must notice that an
             // earlier object now has the name.
             EXPECT_EQ(inner, page->FindObjectByName(u("G")));
             outer->SetName(u("G"));
             EXPECT_EQ(outer, page->FindObjectByName(u("G")));
         },
         {}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.change();
        for (const auto& [name, obj] : step.expected)
            EXPECT_EQ(obj, page->FindObjectByName(u(name))) << name;
        // every name there is, against a plain walk
        for (QdrObjListIter it(*page, IM_DEEPWITHGROUPS); it.IsMore();)
        {
            const rtl::OUString name = QdrLinkTargetName(*it.Next());
            if (!name.isEmpty())
            {
                EXPECT_EQ(firstByWalk(*page, name), page->FindObjectByName(name))
                    << name.toUtf8().getStr();
            }
        }
    }
    EXPECT_TRUE(page->HasNamedObjects());
    page->Clear();
    EXPECT_FALSE(page->HasNamedObjects());
}

// Built again after names changed elsewhere, the index answers for the names there are now:
// names that went (their objects deleted) are not found, names that came back are found at their
// new objects, and so after many names went at once.
// Built again, the index may count a member at the entry it had before: it must not when
// another object holds the place, the name is another string of the same text, an entry was
// taken out meanwhile or the members changed places.
TEST(QdrObjectNames, AnIndexBuiltAgainFollowsObjectsThatChangedPlaces)
{
    QdrModel model;
    QdrPage* page = model.AllocPage(false);
    model.InsertPage(page);
    std::vector<QdrObject*> objects;
    for (int n = 0; n < 40; ++n)
    {
        objects.push_back(named(("M" + std::to_string(n)).c_str()));
        page->InsertObject(objects.back());
    }
    const struct
    {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"as built", [] {}},
        {"one in front with the very name string of another",
         [&]
         {
             // The twin takes its name from objects[5] itself and stands in front of it, so "M5"
             // must now lead to the twin, and back to objects[5] when the next step deletes it.
             QdrObject* twin = named("");
             twin->SetName(objects[5]->GetName());
             page->InsertObject(twin, 0);
         }},
        {"that one taken out again", [&] { delete page->RemoveObject(0); }},
        {"renamed to its own text as another string",
         [&] { objects[6]->SetName(rtl::OUString::fromUtf8(std::string("M") + "6")); }},
        {"a named one taken out while the index held",
         [&] { delete page->RemoveObject(objects[9]->GetOrdNum()); }},
        {"two changing places",
         [&] { page->SetObjectOrdNum(objects[2]->GetOrdNum(), objects[30]->GetOrdNum()); }},
        {"names swapped between two",
         [&]
         {
             // The first name is copied before objects[3] is renamed; otherwise both objects would
             // end up with the same one.
             const rtl::OUString first = objects[3]->GetName();
             objects[3]->SetName(objects[4]->GetName());
             objects[4]->SetName(first);
         }},
        {"every name given to the one after it",
         [&]
         {
             // Counting down lets each object take its neighbour's old name: 39 becomes "M38" and
             // so on to 31, which becomes "M30". "M39" is then gone and "M30" is there twice.
             // Counting up would spread "M30" over all of them.
             for (int n = 39; n > 30; --n)
                 objects[n]->SetName(objects[n - 1]->GetName());
         }},
        // A build after which no member moved counts members that hold no list without
        // reading them: each change of a member must be seen all the same.
        {"one renamed while the index was stale",
         [&]
         {
             // Marks the index as stale before the rename, so the change falls between two builds
             // instead of reaching an index that is up to date.
             QdrObjList::NamesChanged();
             objects[14]->SetName(u("Q14"));
         }},
        {"one replaced by another of another name",
         [&] { delete page->ReplaceObject(named("Z12"), objects[12]->GetOrdNum()); }},
        {"the last one taken out", [&] { delete page->RemoveObject(page->GetObjCount() - 1); }},
        {"a group appended and a name of its member changed",
         [&]
         {
             auto* group = new QdrObjGroup;
             group->GetSubList()->InsertObject(named("Y"));
             page->InsertObject(group);
             // Two lookups with a stale mark between them make the index build twice with nothing
             // changed in between. The mark after them leaves it stale again, and only then do the
             // group's members change, one by a new name and one by being added.
             page->FindObjectByName(u("M0"));
             QdrObjList::NamesChanged();
             page->FindObjectByName(u("M0"));
             QdrObjList::NamesChanged();
             group->GetSubList()->GetObj(0)->SetName(u("M1"));
             group->GetSubList()->InsertObject(named("M13"));
         }},
        {"an object appended whose link name changes outside the list",
         [&]
         {
             auto* ole = new QdrOle2Obj(u("M40"), Rectangle(Point(0, 0), Size(10, 10)));
             page->InsertObject(ole);
             page->FindObjectByName(u("M0"));
             // The link name of this object is its persist name, which changes through the object
             // without a call to the page. The lookup before it ensures that the index has already
             // taken it in as "M40".
             ole->SetPersistName(u("M15"));
         }},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.change();
        // The first round builds the index after a change, the second after a build that nothing
        // followed, so both kinds of build are compared with the walk.
        for (int round = 0; round < 2; ++round)
        {
            QdrObjList::NamesChanged(); // every index is built again at its next look-up
            // The bound is one more than the 40 names given at the start, to cover "M40", the name
            // the last step's object has at first.
            for (int n = 0; n < 41; ++n)
            {
                const rtl::OUString name = u(("M" + std::to_string(n)).c_str());
                EXPECT_EQ(firstByWalk(*page, name), page->FindObjectByName(name)) << n;
            }
        }
    }
}

TEST(QdrObjectNames, AnIndexBuiltAgainKnowsOnlyTheNamesThereAre)
{
    QdrModel model;
    QdrPage* page = model.AllocPage(false);
    model.InsertPage(page);
    const auto nameOf = [](int n) { return u(("N" + std::to_string(n)).c_str()); };
    std::vector<QdrObject*> objects;
    for (int n = 0; n < 300; ++n)
    {
        objects.push_back(named(("N" + std::to_string(n)).c_str()));
        page->InsertObject(objects.back());
    }
    // Makes the page build its index over all 300 names, so the steps that follow work against one
    // that already holds them.
    ASSERT_EQ(objects[7], page->FindObjectByName(nameOf(7)));

    const struct
    {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"one deleted", [&] { delete page->RemoveObject(objects[7]->GetOrdNum()); }},
        {"its name given to a new one in front",
         [&] { page->InsertObject(objects[7] = named("N7"), 0); }},
        {"most deleted",
         [&]
         {
             // Deletes 270 of the objects at once and leaves the names below 20 and from 290 on.
             // The vector keeps the dead pointers, which present guards from use.
             for (int n = 20; n < 290; ++n)
                 delete page->RemoveObject(objects[n]->GetOrdNum());
         }},
        {"two of the deleted names back, one twice",
         [&]
         {
             // Of the two objects named "N25" the first appended is the one recorded, since the
             // earlier in walking order must be found.
             page->InsertObject(objects[25] = named("N25"));
             page->InsertObject(named("N25"));
             page->InsertObject(objects[200] = named("N200"), 1);
         }},
    };
    // whether N<n> is there after step k
    const auto present = [](std::size_t k, int n)
    {
        // After step 0 only "N7" is missing, and after step 1 it is back. From step 2 on the
        // middle range is gone, and step 3 returns just 25 and 200 of it.
        if (k < 2)
            return k == 1 || n != 7;
        return n < 20 || n >= 290 || (k == 3 && (n == 25 || n == 200));
    };
    for (std::size_t k = 0; k < std::size(steps); ++k)
    {
        SCOPED_TRACE(steps[k].what);
        steps[k].change();
        QdrObjList::NamesChanged(); // every index is built again at its next look-up
        for (int n = 0; n < 300; ++n)
        {
            const bool expected = present(k, n);
            // For a name that is gone the comparison is with null, never with the stale pointer in
            // objects, so an index that still led to a deleted object would fail here.
            EXPECT_EQ(expected ? objects[n] : nullptr, page->FindObjectByName(nameOf(n))) << n;
        }
        EXPECT_TRUE(page->HasNamedObjects());
    }
    page->Clear();
    EXPECT_FALSE(page->HasNamedObjects());
    // A lookup after Clear must give null and not an object the page has let go.
    EXPECT_EQ(nullptr, page->FindObjectByName(nameOf(0)));
}
