// The module's undo actions, groups and the document's undo manager.
#include <qdundo.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
/** Logs its undo and redo; optionally runs a callback from inside Undo. */
class LogAction : public QdUndoAction
{
public:
    LogAction(std::string& log, char name, bool cloneable = false)
        : QdUndoAction(nullptr), mrLog(log), mcName(name), mbCloneable(cloneable)
    {
    }

    void Undo() override
    {
        mrLog += 'u';
        mrLog += mcName;
        if (maOnUndo)
            maOnUndo();
    }
    void Redo() override
    {
        mrLog += 'r';
        mrLog += mcName;
    }
    QdUndoAction* Clone() const override
    {
        return mbCloneable ? new LogAction(mrLog, mcName, true) : nullptr;
    }

    std::function<void()> maOnUndo;

private:
    std::string& mrLog;
    char mcName;
    bool mbCloneable;
};

/** Counts its destruction. */
class CountedAction : public QdUndoAction
{
public:
    explicit CountedAction(int& deaths) : QdUndoAction(nullptr), mrDeaths(deaths) {}
    ~CountedAction() override { ++mrDeaths; }

private:
    int& mrDeaths;
};
} // namespace

TEST(QdUndoGroup, UndoesBackwardsAndRedoesForwards)
{
    std::string log;
    QdUndoGroup group(nullptr);
    group.AddAction(new LogAction(log, 'A'));
    group.AddAction(new LogAction(log, 'B'));
    group.AddAction(new LogAction(log, 'C'));
    ASSERT_EQ(group.Count(), 3u);
    group.Undo();
    EXPECT_EQ(log, "uCuBuA");
    log.clear();
    group.Redo();
    EXPECT_EQ(log, "rArBrC");
}

TEST(QdUndoGroup, MergeTakesCloneOnlyOfModuleActions)
{
    std::string log;
    QdUndoGroup group(nullptr);
    group.AddAction(new LogAction(log, 'A'));

    LogAction noClone(log, 'N');
    EXPECT_FALSE(group.Merge(&noClone));
    EXPECT_EQ(group.Count(), 1u);

    QfxUndoAction plain;
    EXPECT_FALSE(group.Merge(&plain));
    EXPECT_FALSE(group.Merge(nullptr));
    EXPECT_EQ(group.Count(), 1u);

    LogAction cloneable(log, 'K', true);
    EXPECT_TRUE(group.Merge(&cloneable));
    ASSERT_EQ(group.Count(), 2u);
    EXPECT_NE(group.GetAction(1), &cloneable);
    group.Redo();
    EXPECT_EQ(log, "rArK");
}

TEST(QdUndoAction, TypeTestAcceptsOwnAndBaseTypes)
{
    QdUndoGroup group(nullptr);
    EXPECT_TRUE(group.IsA(QdUndoGroup::StaticType()));
    EXPECT_TRUE(group.IsA(QdUndoAction::StaticType()));
    EXPECT_TRUE(group.IsA(QfxUndoAction::StaticType()));
    QdUndoAction action(nullptr);
    EXPECT_FALSE(action.IsA(QdUndoGroup::StaticType()));
    EXPECT_EQ(action.Clone(), nullptr);
    action.SetComment(u"Move");
    EXPECT_EQ(action.GetComment(), rtl::OUString(u"Move"));
}

TEST(QdUndoManager, ActionAddedDuringUndoIsDeletedAndRedoStackKept)
{
    std::string log;
    int deaths = 0;
    qd::UndoManager manager(20);
    auto* a = new LogAction(log, 'A');
    auto* b = new LogAction(log, 'B');
    manager.AddUndoAction(a);
    manager.AddUndoAction(b);
    b->maOnUndo = [&]
    {
        EXPECT_TRUE(manager.IsDoing());
        manager.AddUndoAction(new CountedAction(deaths));
        manager.EnterListAction(u"inner", u"");
        EXPECT_FALSE(manager.HasOpenListAction());
    };
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(manager.IsDoing());
    EXPECT_EQ(manager.GetUndoActionCount(), 1);
    EXPECT_EQ(manager.GetRedoActionCount(), 1);
    EXPECT_EQ(manager.GetRedoAction(), b);
    EXPECT_TRUE(manager.Redo());
    EXPECT_EQ(log, "uBrB");
}

TEST(QdUndoManager, LockIsReleasedWhenUndoThrows)
{
    std::string log;
    qd::UndoManager manager(20);
    auto* a = new LogAction(log, 'A');
    a->maOnUndo = [] { throw std::runtime_error("failed"); };
    manager.AddUndoAction(a);
    EXPECT_THROW(manager.Undo(), std::runtime_error);
    EXPECT_FALSE(manager.IsDoing());
}

TEST(QdUndoManager, NewDocumentActionClearsLinkedRedo)
{
    std::string log;
    QfxUndoManager outline(20);
    outline.AddUndoAction(new LogAction(log, 'T'));
    ASSERT_TRUE(outline.Undo());
    ASSERT_EQ(outline.GetRedoActionCount(), 1);

    qd::UndoManager manager(20);
    manager.SetLinkedUndoManager(&outline);
    manager.AddUndoAction(new LogAction(log, 'D'));
    EXPECT_EQ(outline.GetRedoActionCount(), 0);

    outline.AddUndoAction(new LogAction(log, 'U'));
    ASSERT_TRUE(outline.Undo());
    manager.EnterListAction(u"list", u"");
    EXPECT_EQ(outline.GetRedoActionCount(), 0);
    manager.LeaveListAction();
}

TEST(QdUndoManager, ListActionLevelFollowsEnterAndLeave)
{
    std::string log;
    qd::UndoManager manager(20);
    EXPECT_FALSE(manager.HasOpenListAction());
    manager.EnterListAction(u"outer", u"");
    manager.EnterListAction(u"inner", u"");
    EXPECT_TRUE(manager.HasOpenListAction());
    manager.AddUndoAction(new LogAction(log, 'A'));
    manager.LeaveListAction();
    EXPECT_TRUE(manager.HasOpenListAction());
    manager.LeaveListAction();
    EXPECT_FALSE(manager.HasOpenListAction());
    // An unmatched leave does not drive the level below zero.
    manager.LeaveListAction();
    manager.EnterListAction(u"again", u"");
    EXPECT_TRUE(manager.HasOpenListAction());
    manager.LeaveListAction();
    EXPECT_FALSE(manager.HasOpenListAction());
    ASSERT_EQ(manager.GetUndoActionCount(), 1);
    EXPECT_EQ(manager.GetUndoActionComment(), rtl::OUString(u"outer"));
}

TEST(QdUndoManager, KeepsAtMostTheGivenNumberOfActions)
{
    int deaths = 0;
    qd::UndoManager manager(20);
    for (int i = 0; i < 25; ++i)
        manager.AddUndoAction(new CountedAction(deaths));
    EXPECT_EQ(manager.GetUndoActionCount(), 20);
    EXPECT_EQ(deaths, 5);
}
