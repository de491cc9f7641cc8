#include <shapelist.hxx>

#include <shapekit/svdotext.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

struct ShapeListTest : ::testing::Test
{
    ShapeListTest()
    {
        for (int i = 0; i < 4; ++i)
            objs.push_back(std::make_unique<QdrRectObj>());
    }
    QdrObject& obj(int i) { return *objs[i]; }
    std::vector<QdrObject*> walk(qd::ShapeList& list)
    {
        std::vector<QdrObject*> out;
        for (QdrObject* o = list.NextObjectAfter(nullptr); o; o = list.NextObjectAfter(o))
            out.push_back(o);
        return out;
    }
    std::vector<std::unique_ptr<QdrObject>> objs;
};

TEST_F(ShapeListTest, AddTwiceKeepsOneEntryAndDeathEmptiesTheList)
{
    qd::ShapeList list;
    list.AddObject(obj(0));
    list.AddObject(obj(0));
    EXPECT_EQ(walk(list), (std::vector<QdrObject*>{&obj(0)}));
    list.SeekCursor(0);
    EXPECT_TRUE(list.CursorHasMore());
    objs[0].reset();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.CursorHasMore());
    EXPECT_EQ(list.NextAtCursor(), nullptr);
}

TEST_F(ShapeListTest, NeighboursInInsertionOrder)
{
    qd::ShapeList list;
    for (int i : {2, 0, 1})
        list.AddObject(obj(i));
    EXPECT_EQ(walk(list), (std::vector<QdrObject*>{&obj(2), &obj(0), &obj(1)}));
    EXPECT_EQ(list.PreviousObjectBefore(nullptr), &obj(1));
    EXPECT_EQ(list.PreviousObjectBefore(&obj(0)), &obj(2));
    EXPECT_EQ(list.PreviousObjectBefore(&obj(2)), nullptr);
    // An object that is not held has no neighbours.
    EXPECT_EQ(list.NextObjectAfter(&obj(3)), nullptr);
    EXPECT_EQ(list.PreviousObjectBefore(&obj(3)), nullptr);
    EXPECT_FALSE(list.ContainsObject(obj(3)));
    EXPECT_TRUE(list.ContainsObject(obj(0)));

    qd::ShapeList empty;
    EXPECT_EQ(empty.NextObjectAfter(nullptr), nullptr);
    EXPECT_EQ(empty.PreviousObjectBefore(nullptr), nullptr);
}

TEST_F(ShapeListTest, RemovingTheObjectUnderTheCursorMovesItToTheFollower)
{
    // Both ways out of the list: dropped by the caller, or destroyed.
    for (bool destroy : {false, true})
    {
        SCOPED_TRACE(destroy);
        objs.clear();
        for (int i = 0; i < 4; ++i)
            objs.push_back(std::make_unique<QdrRectObj>());
        qd::ShapeList list;
        for (int i = 0; i < 3; ++i)
            list.AddObject(obj(i));
        list.SeekCursor(1);
        if (destroy)
            objs[1].reset();
        else
            EXPECT_EQ(list.DropObject(obj(1)), &obj(2));
        EXPECT_EQ(list.NextAtCursor(), &obj(2));
        EXPECT_FALSE(list.CursorHasMore());
        EXPECT_EQ(walk(list), (std::vector<QdrObject*>{&obj(0), &obj(2)}));
    }
}

TEST_F(ShapeListTest, DropUnregistersAndReportsTheFollower)
{
    qd::ShapeList list;
    list.AddObject(obj(0));
    list.AddObject(obj(1));
    EXPECT_EQ(list.DropObject(obj(3)), nullptr); // not held: nothing changes
    EXPECT_EQ(list.DropObject(obj(1)), nullptr); // the last one has no follower
    EXPECT_EQ(list.DropObject(obj(1)), nullptr);
    EXPECT_EQ(walk(list), (std::vector<QdrObject*>{&obj(0)}));
    // After the drop the list is no longer told about the object's death (no dangling user).
    objs[1].reset();
    EXPECT_EQ(walk(list), (std::vector<QdrObject*>{&obj(0)}));
}

TEST_F(ShapeListTest, SeekCursorTable)
{
    qd::ShapeList list;
    for (int i = 0; i < 3; ++i)
        list.AddObject(obj(i));
    struct Case
    {
        sal_uInt32 index;
        int expected;
    }; // -1: at the end
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{3, -1}, Case{1000, -1}})
    {
        SCOPED_TRACE(c.index);
        list.SeekCursor(c.index);
        EXPECT_EQ(list.CursorHasMore(), c.expected >= 0);
        EXPECT_EQ(list.NextAtCursor(), c.expected >= 0 ? &obj(c.expected) : nullptr);
    }
}

TEST_F(ShapeListTest, ListDyingBeforeItsObjectsUnregisters)
{
    {
        qd::ShapeList list;
        list.AddObject(obj(0));
        list.AddObject(obj(1));
    }
    // Destroying the objects must not reach the dead list.
    objs.clear();
    SUCCEED();
}

} // namespace
