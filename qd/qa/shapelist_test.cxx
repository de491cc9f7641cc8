#include <docmodel/shapelist.hxx>

#include <shapekit/svdotext.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

namespace
{

struct ShapeListTest : ::testing::Test
{
    ShapeListTest()
    {
        for (int i = 0; i < 4; ++i)
            maObjs.push_back(std::make_unique<QdrRectObj>());
    }
    QdrObject& obj(int i) { return *maObjs[i]; }
    std::vector<QdrObject*> walk(qd::ShapeList& rList)
    {
        std::vector<QdrObject*> aOut;
        for (QdrObject* o = rList.NextObjectAfter(nullptr); o; o = rList.NextObjectAfter(o))
            aOut.push_back(o);
        return aOut;
    }
    std::vector<std::unique_ptr<QdrObject>> maObjs;
};

TEST_F(ShapeListTest, AddTwiceKeepsOneEntryAndDeathEmptiesTheList)
{
    qd::ShapeList aList;
    aList.AddObject(obj(0));
    aList.AddObject(obj(0));
    EXPECT_EQ(walk(aList), (std::vector<QdrObject*>{&obj(0)}));
    aList.SeekCursor(0);
    EXPECT_TRUE(aList.CursorHasMore());
    maObjs[0].reset();
    EXPECT_TRUE(aList.IsEmpty());
    EXPECT_FALSE(aList.CursorHasMore());
    EXPECT_EQ(aList.NextAtCursor(), nullptr);
}

TEST_F(ShapeListTest, AnObjectAppendedAfterTheCursorRanOutIsStillReached)
{
    qd::ShapeList aList;
    aList.AddObject(obj(0));
    aList.SeekCursor(0);
    EXPECT_EQ(aList.NextAtCursor(), &obj(0));
    EXPECT_FALSE(aList.CursorHasMore());
    aList.AddObject(obj(1));
    ASSERT_TRUE(aList.CursorHasMore());
    EXPECT_EQ(aList.NextAtCursor(), &obj(1));
    // Appending while the cursor is inside the list leaves it where it is.
    aList.AddObject(obj(2));
    aList.SeekCursor(1);
    aList.AddObject(obj(3));
    EXPECT_EQ(aList.NextAtCursor(), &obj(1));
}

TEST_F(ShapeListTest, NeighboursInInsertionOrder)
{
    qd::ShapeList aList;
    for (int i : {2, 0, 1})
        aList.AddObject(obj(i));
    EXPECT_EQ(walk(aList), (std::vector<QdrObject*>{&obj(2), &obj(0), &obj(1)}));
    EXPECT_EQ(aList.PreviousObjectBefore(nullptr), &obj(1));
    EXPECT_EQ(aList.PreviousObjectBefore(&obj(0)), &obj(2));
    EXPECT_EQ(aList.PreviousObjectBefore(&obj(2)), nullptr);
    // An object that is not held has no neighbours.
    EXPECT_EQ(aList.NextObjectAfter(&obj(3)), nullptr);
    EXPECT_EQ(aList.PreviousObjectBefore(&obj(3)), nullptr);
    EXPECT_FALSE(aList.ContainsObject(obj(3)));
    EXPECT_TRUE(aList.ContainsObject(obj(0)));

    qd::ShapeList aEmpty;
    EXPECT_EQ(aEmpty.NextObjectAfter(nullptr), nullptr);
    EXPECT_EQ(aEmpty.PreviousObjectBefore(nullptr), nullptr);
}

TEST_F(ShapeListTest, RemovingTheObjectUnderTheCursorMovesItToTheFollower)
{
    // Both ways out of the list: dropped by the caller, or destroyed.
    for (bool bDestroy : {false, true})
    {
        SCOPED_TRACE(bDestroy);
        maObjs.clear();
        for (int i = 0; i < 4; ++i)
            maObjs.push_back(std::make_unique<QdrRectObj>());
        qd::ShapeList aList;
        for (int i = 0; i < 3; ++i)
            aList.AddObject(obj(i));
        aList.SeekCursor(1);
        if (bDestroy)
            maObjs[1].reset();
        else
            EXPECT_EQ(aList.DropObject(obj(1)), &obj(2));
        EXPECT_EQ(aList.NextAtCursor(), &obj(2));
        EXPECT_FALSE(aList.CursorHasMore());
        EXPECT_EQ(walk(aList), (std::vector<QdrObject*>{&obj(0), &obj(2)}));
    }
}

TEST_F(ShapeListTest, DropUnregistersAndReportsTheFollower)
{
    qd::ShapeList aList;
    aList.AddObject(obj(0));
    aList.AddObject(obj(1));
    EXPECT_EQ(aList.DropObject(obj(3)), nullptr); // not held: nothing changes
    EXPECT_EQ(aList.DropObject(obj(1)), nullptr); // the last one has no follower
    EXPECT_EQ(aList.DropObject(obj(1)), nullptr);
    EXPECT_EQ(walk(aList), (std::vector<QdrObject*>{&obj(0)}));
    // After the drop the list is no longer told about the object's death (no dangling user).
    maObjs[1].reset();
    EXPECT_EQ(walk(aList), (std::vector<QdrObject*>{&obj(0)}));
}

TEST_F(ShapeListTest, SeekCursorTable)
{
    qd::ShapeList aList;
    for (int i = 0; i < 3; ++i)
        aList.AddObject(obj(i));
    struct Case
    {
        sal_uInt32 mnIndex;
        int mnExpected;
    }; // -1: at the end
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{3, -1}, Case{1000, -1}})
    {
        SCOPED_TRACE(c.mnIndex);
        aList.SeekCursor(c.mnIndex);
        EXPECT_EQ(aList.CursorHasMore(), c.mnExpected >= 0);
        EXPECT_EQ(aList.NextAtCursor(), c.mnExpected >= 0 ? &obj(c.mnExpected) : nullptr);
    }
}

// Counts the destruction notices that reach its address.
struct NoticeCounter : qdr::ObjectUser
{
    int mnNotices = 0;
    void ObjectInDestruction(const QdrObject&) override { ++mnNotices; }
};

TEST_F(ShapeListTest, ListDyingBeforeItsObjectsUnregisters)
{
    // The dead list's place is taken by a counter: a registration the list left behind would
    // deliver the objects' destruction there.
    static_assert(sizeof(NoticeCounter) <= sizeof(qd::ShapeList));
    alignas(qd::ShapeList) unsigned char aPlace[sizeof(qd::ShapeList)];
    auto* pList = new (aPlace) qd::ShapeList;
    pList->AddObject(obj(0));
    pList->AddObject(obj(1));
    pList->~ShapeList();
    auto* pCounter = new (aPlace) NoticeCounter;
    maObjs.clear();
    EXPECT_EQ(0, pCounter->mnNotices);
    pCounter->~NoticeCounter();
}

} // namespace
