// The module's undo actions, groups and the document's undo manager.
#include <docmodel/qdundo.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
/** Logs its undo and redo; optionally runs a callback from inside Undo. */
class LogAction : public QdUndoAction
{
public:
    // The log is kept by reference, so the string has to outlive the action, even when a group or
    // manager holds it. The tests therefore declare the log before the group or manager.
    LogAction(std::string& rLog, char cName, bool bCloneable = false)
        : QdUndoAction(nullptr), mrLog(rLog), mcName(cName), mbCloneable(bCloneable)
    {
    }

    void Undo() override
    {
        mrLog += 'u';
        mrLog += mcName;
        // Runs after the log entry is written, so a callback that throws still leaves its 'u' and
        // name in the log. Redo has no such hook.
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
        // A clone writes to the same log and can be cloned again, but it does not take over
        // maOnUndo. Null is the way to refuse.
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
    explicit CountedAction(int& rDeaths) : QdUndoAction(nullptr), mrDeaths(rDeaths) {}
    ~CountedAction() override { ++mrDeaths; }

private:
    // Incremented from the destructor, so the counter has to be declared before whatever owns the
    // action.
    int& mrDeaths;
};
} // namespace

TEST(QdUndoGroup, UndoesBackwardsAndRedoesForwards)
{
    std::string sLog;
    QdUndoGroup aGroup(nullptr);
    aGroup.AddAction(new LogAction(sLog, 'A'));
    aGroup.AddAction(new LogAction(sLog, 'B'));
    aGroup.AddAction(new LogAction(sLog, 'C'));
    ASSERT_EQ(aGroup.Count(), 3u);
    aGroup.Undo();
    EXPECT_EQ(sLog, "uCuBuA");
    // Emptied so that the next check sees the redo entries alone.
    sLog.clear();
    aGroup.Redo();
    EXPECT_EQ(sLog, "rArBrC");
}

TEST(QdUndoGroup, MergeTakesCloneOnlyOfModuleActions)
{
    std::string sLog;
    QdUndoGroup aGroup(nullptr);
    aGroup.AddAction(new LogAction(sLog, 'A'));

    // Lives on the stack, so the group must not keep this pointer itself. Its Clone gives null,
    // and the merge is refused.
    LogAction aNoClone(sLog, 'N');
    EXPECT_FALSE(aGroup.Merge(&aNoClone));
    EXPECT_EQ(aGroup.Count(), 1u);

    // Not a QdUndoAction, so the group cannot get a clone from it. A null pointer is turned down
    // in the same way.
    QfxUndoAction aPlain;
    EXPECT_FALSE(aGroup.Merge(&aPlain));
    EXPECT_FALSE(aGroup.Merge(nullptr));
    EXPECT_EQ(aGroup.Count(), 1u);

    LogAction aCloneable(sLog, 'K', true);
    EXPECT_TRUE(aGroup.Merge(&aCloneable));
    ASSERT_EQ(aGroup.Count(), 2u);
    // The group holds the clone. The original is declared after the group and is gone before it.
    EXPECT_NE(aGroup.GetAction(1), &aCloneable);
    aGroup.Redo();
    EXPECT_EQ(sLog, "rArK");
}

TEST(QdUndoAction, TypeTestAcceptsOwnAndBaseTypes)
{
    QdUndoGroup aGroup(nullptr);
    EXPECT_TRUE(aGroup.IsA(QdUndoGroup::StaticType()));
    EXPECT_TRUE(aGroup.IsA(QdUndoAction::StaticType()));
    EXPECT_TRUE(aGroup.IsA(QfxUndoAction::StaticType()));
    QdUndoAction aAction(nullptr);
    // The test works from a type to its bases only: an action is not a group.
    EXPECT_FALSE(aAction.IsA(QdUndoGroup::StaticType()));
    EXPECT_EQ(aAction.Clone(), nullptr);
    aAction.SetComment(u"Move");
    EXPECT_EQ(aAction.GetComment(), rtl::OUString(u"Move"));
}

TEST(QdUndoManager, ActionAddedDuringUndoIsDeletedAndRedoStackKept)
{
    std::string sLog;
    int nDeaths = 0;
    qd::UndoManager aManager(20);
    // The manager owns both actions. The raw pointers stay here to set the callback and to
    // compare.
    auto* a = new LogAction(sLog, 'A');
    auto* b = new LogAction(sLog, 'B');
    aManager.AddUndoAction(a);
    aManager.AddUndoAction(b);
    // Runs inside the manager's Undo. An action added at that moment is deleted at once, and a
    // list entered there is not opened.
    b->maOnUndo = [&]
    {
        EXPECT_TRUE(aManager.IsDoing());
        aManager.AddUndoAction(new CountedAction(nDeaths));
        aManager.EnterListAction(u"inner", u"");
        EXPECT_FALSE(aManager.HasOpenListAction());
    };
    ASSERT_TRUE(aManager.Undo());
    EXPECT_EQ(nDeaths, 1);
    EXPECT_FALSE(aManager.IsDoing());
    EXPECT_EQ(aManager.GetUndoActionCount(), 1);
    // Two actions less one undone leaves A to undo and B to redo. Had the action added in the
    // callback been taken as a new one, B could not be redone.
    EXPECT_EQ(aManager.GetRedoActionCount(), 1);
    EXPECT_EQ(aManager.GetRedoAction(), b);
    EXPECT_TRUE(aManager.Redo());
    EXPECT_EQ(sLog, "uBrB");
}

TEST(QdUndoManager, LockIsReleasedWhenUndoThrows)
{
    std::string sLog;
    qd::UndoManager aManager(20);
    auto* a = new LogAction(sLog, 'A');
    a->maOnUndo = [] { throw std::runtime_error("failed"); };
    aManager.AddUndoAction(a);
    // The exception reaches the caller, yet the manager must not stay in the doing state, or it
    // would go on deleting the actions given to it.
    EXPECT_THROW(aManager.Undo(), std::runtime_error);
    EXPECT_FALSE(aManager.IsDoing());
}

TEST(QdUndoManager, NewDocumentActionClearsLinkedRedo)
{
    std::string sLog;
    QfxUndoManager aOutline(20);
    aOutline.AddUndoAction(new LogAction(sLog, 'T'));
    // Undoing T fills the outline's redo stack, so that there is something to clear.
    ASSERT_TRUE(aOutline.Undo());
    ASSERT_EQ(aOutline.GetRedoActionCount(), 1);

    qd::UndoManager aManager(20);
    aManager.SetLinkedUndoManager(&aOutline);
    aManager.AddUndoAction(new LogAction(sLog, 'D'));
    EXPECT_EQ(aOutline.GetRedoActionCount(), 0);

    aOutline.AddUndoAction(new LogAction(sLog, 'U'));
    ASSERT_TRUE(aOutline.Undo());
    // Opening a list is enough to clear the linked redo stack, before it holds an action.
    aManager.EnterListAction(u"list", u"");
    EXPECT_EQ(aOutline.GetRedoActionCount(), 0);
    aManager.LeaveListAction();
}

TEST(QdUndoManager, ListActionLevelFollowsEnterAndLeave)
{
    std::string sLog;
    qd::UndoManager aManager(20);
    EXPECT_FALSE(aManager.HasOpenListAction());
    aManager.EnterListAction(u"outer", u"");
    aManager.EnterListAction(u"inner", u"");
    EXPECT_TRUE(aManager.HasOpenListAction());
    aManager.AddUndoAction(new LogAction(sLog, 'A'));
    aManager.LeaveListAction();
    EXPECT_TRUE(aManager.HasOpenListAction());
    aManager.LeaveListAction();
    EXPECT_FALSE(aManager.HasOpenListAction());
    // An unmatched leave does not drive the level below zero.
    aManager.LeaveListAction();
    // With a level of -1 after the unmatched leave, this enter would only reach 0 and the list
    // would not count as open.
    aManager.EnterListAction(u"again", u"");
    EXPECT_TRUE(aManager.HasOpenListAction());
    aManager.LeaveListAction();
    EXPECT_FALSE(aManager.HasOpenListAction());
    // The inner list lies inside the outer one, and the empty list "again" leaves no action, so
    // one remains.
    ASSERT_EQ(aManager.GetUndoActionCount(), 1);
    EXPECT_EQ(aManager.GetUndoActionComment(), rtl::OUString(u"outer"));
}

TEST(QdUndoManager, KeepsAtMostTheGivenNumberOfActions)
{
    int nDeaths = 0;
    qd::UndoManager aManager(20);
    for (int i = 0; i < 25; ++i)
        aManager.AddUndoAction(new CountedAction(nDeaths));
    // Of 25 actions the limit of 20 lets the first five go while the manager is still alive, hence
    // five deaths at this point.
    EXPECT_EQ(aManager.GetUndoActionCount(), 20);
    EXPECT_EQ(nDeaths, 5);
}
