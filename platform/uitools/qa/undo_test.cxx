#include <uitools/undo.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Actions that edit a shared log so tests can see what ran, and count their own destruction.
struct Journal
{
    std::vector<std::string> events;
    int deleted = 0;
};

class Step : public QfxUndoAction
{
public:
    Step(Journal& j, std::string name, bool mergeable = false)
        : m_rJ(j), m_aName(std::move(name)), m_bMergeable(mergeable)
    {
    }
    ~Step() override { ++m_rJ.deleted; }
    void Undo() override { m_rJ.events.push_back("undo " + m_aName); }
    void Redo() override { m_rJ.events.push_back("redo " + m_aName); }
    void Repeat(QfxRepeatTarget&) override { m_rJ.events.push_back("repeat " + m_aName); }
    bool Merge(QfxUndoAction* next) override
    {
        auto* s = dynamic_cast<Step*>(next);
        if (!m_bMergeable || !s)
            return false;
        m_aName += "+" + s->m_aName;
        return true;
    }
    rtl::OUString GetComment() const override { return rtl::OUString::fromUtf8(m_aName); }
    sal_uInt16 GetId() const override { return 7; }

private:
    Journal& m_rJ;
    std::string m_aName;
    bool m_bMergeable;
};

struct Target : public QfxRepeatTarget
{
};

std::string str(const rtl::OUString& s)
{
    return std::string(s.toUtf8().view());
}

} // namespace

TEST(QfxUndoManager, UndoRedoAndCommentsNewestFirst)
{
    Journal j;
    QfxUndoManager mgr(20);
    mgr.AddUndoAction(new Step(j, "a"));
    mgr.AddUndoAction(new Step(j, "b"));
    mgr.AddUndoAction(new Step(j, "c"));
    EXPECT_EQ(mgr.GetUndoActionCount(), 3);
    EXPECT_EQ(str(mgr.GetUndoActionComment(0)), "c");
    EXPECT_EQ(str(mgr.GetUndoActionComment(2)), "a");
    EXPECT_EQ(mgr.GetUndoActionId(), 7);

    EXPECT_TRUE(mgr.Undo(2));
    EXPECT_EQ(mgr.GetRedoActionCount(), 2);
    EXPECT_EQ(str(mgr.GetRedoActionComment(0)), "b");
    EXPECT_TRUE(mgr.Redo());
    EXPECT_EQ(j.events, (std::vector<std::string>{"undo c", "undo b", "redo b"}));

    // A new action drops what could be redone.
    mgr.AddUndoAction(new Step(j, "d"));
    EXPECT_EQ(mgr.GetRedoActionCount(), 0);
    EXPECT_EQ(j.deleted, 1);
    EXPECT_EQ(str(mgr.GetUndoActionComment(0)), "d");

    EXPECT_TRUE(mgr.Undo(10));
    EXPECT_FALSE(mgr.Undo());
    EXPECT_EQ(mgr.GetUndoActionCount(), 0);
    EXPECT_EQ(mgr.GetRedoActionCount(), 3);
    mgr.ClearRedo();
    EXPECT_FALSE(mgr.Redo());
    EXPECT_EQ(j.deleted, 4);
}

TEST(QfxUndoManager, MaximumCountDropsOldestUnlinked)
{
    Journal j;
    QfxUndoManager mgr(3);
    for (const char* n : {"1", "2", "3", "4", "5"})
        mgr.AddUndoAction(new Step(j, n));
    EXPECT_EQ(mgr.GetUndoActionCount(), 3);
    EXPECT_EQ(str(mgr.GetUndoActionComment(2)), "3");
    EXPECT_EQ(j.deleted, 2);

    // A linked action stays; the next oldest goes instead.
    mgr.GetUndoAction(2)->SetLinked(true);
    mgr.AddUndoAction(new Step(j, "6"));
    EXPECT_EQ(str(mgr.GetUndoActionComment(2)), "3");
    EXPECT_EQ(str(mgr.GetUndoActionComment(1)), "5");
    mgr.GetUndoAction(2)->SetLinked(false);

    mgr.SetMaxUndoActionCount(1);
    EXPECT_EQ(mgr.GetUndoActionCount(), 1);
    EXPECT_EQ(str(mgr.GetUndoActionComment(0)), "6");

    QfxUndoManager none(0);
    none.AddUndoAction(new Step(j, "x"));
    EXPECT_EQ(none.GetUndoActionCount(), 0);
    none.EnterListAction(rtl::OUString(u"l"), rtl::OUString());
    EXPECT_FALSE(none.IsInListAction());
}

TEST(QfxUndoManager, ListActionsBracketSteps)
{
    Journal j;
    QfxUndoManager mgr(20);
    mgr.AddUndoAction(new Step(j, "before"));
    mgr.EnterListAction(rtl::OUString(u"group"), rtl::OUString(u"again"), 42);
    EXPECT_TRUE(mgr.IsInListAction());
    mgr.AddUndoAction(new Step(j, "a"));
    mgr.EnterListAction(rtl::OUString(), rtl::OUString());
    EXPECT_EQ(mgr.GetListActionDepth(), 2);
    mgr.AddUndoAction(new Step(j, "b"));
    mgr.AddUndoAction(new Step(j, "c"));
    mgr.LeaveListAction(); // takes the first comment of its actions
    mgr.LeaveListAction();
    EXPECT_FALSE(mgr.IsInListAction());
    ASSERT_EQ(mgr.GetUndoActionCount(), 2);
    EXPECT_EQ(str(mgr.GetUndoActionComment(0)), "group");
    EXPECT_EQ(mgr.GetUndoActionId(0), 42);
    auto* list = PTR_CAST(QfxListUndoAction, mgr.GetUndoAction(0));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->aUndoActions.size(), 2u);
    EXPECT_EQ(str(list->aUndoActions[1]->GetComment()), "b");

    mgr.Undo();
    mgr.Redo();
    EXPECT_EQ(j.events, (std::vector<std::string>{"undo c", "undo b", "undo a", "redo a", "redo b",
                                                  "redo c"}));

    // An empty list action leaves nothing behind.
    mgr.EnterListAction(rtl::OUString(u"empty"), rtl::OUString());
    mgr.LeaveListAction();
    EXPECT_EQ(mgr.GetUndoActionCount(), 2);
    mgr.LeaveListAction(); // none open: ignored
    EXPECT_EQ(mgr.GetUndoActionCount(), 2);

    // Clear also closes open list actions.
    mgr.EnterListAction(rtl::OUString(u"open"), rtl::OUString());
    mgr.AddUndoAction(new Step(j, "x"));
    mgr.Clear();
    EXPECT_FALSE(mgr.IsInListAction());
    EXPECT_EQ(mgr.GetUndoActionCount(), 0);
    EXPECT_EQ(j.deleted, 5); // every step made here
}

TEST(QfxUndoManager, MergeRepeatAndRemoveLast)
{
    Journal j;
    QfxUndoManager mgr(20);
    mgr.AddUndoAction(new Step(j, "t", true));
    mgr.AddUndoAction(new Step(j, "u"), true);
    EXPECT_EQ(mgr.GetUndoActionCount(), 1);
    EXPECT_EQ(str(mgr.GetUndoActionComment()), "t+u");
    EXPECT_EQ(j.deleted, 1); // the merged action

    mgr.AddUndoAction(new Step(j, "v"), false);
    Target target;
    EXPECT_TRUE(mgr.CanRepeat(target));
    EXPECT_TRUE(mgr.Repeat(target, 0, 2));
    EXPECT_FALSE(mgr.Repeat(target, 1, 5));
    EXPECT_EQ(j.events, (std::vector<std::string>{"repeat v", "repeat t+u"}));

    mgr.RemoveLastUndoAction();
    EXPECT_EQ(mgr.GetUndoActionCount(), 1);
    EXPECT_EQ(j.deleted, 2);
}

TEST(QfxLinkUndoAction, RunsTheOtherManagersActionWhileItIsNext)
{
    Journal j;
    QfxUndoManager text(20), doc(20);
    text.AddUndoAction(new Step(j, "typing"));
    auto* link = new QfxLinkUndoAction(&text);
    EXPECT_TRUE(text.GetUndoAction(0)->IsLinked());
    EXPECT_EQ(str(link->GetComment()), "typing");
    doc.AddUndoAction(link);

    doc.Undo();
    EXPECT_EQ(text.GetUndoActionCount(), 0);
    doc.Redo();
    EXPECT_EQ(text.GetUndoActionCount(), 1);
    EXPECT_EQ(j.events, (std::vector<std::string>{"undo typing", "redo typing"}));

    // Another action now on top of the text manager: the link does not undo it.
    text.AddUndoAction(new Step(j, "more"));
    doc.Undo();
    EXPECT_EQ(text.GetUndoActionCount(), 2);

    // The linked action is deleted: the link reads empty and does nothing.
    text.Clear();
    EXPECT_EQ(link->GetAction(), nullptr);
    doc.Redo();
    doc.Undo();
    EXPECT_EQ(link->GetComment(), rtl::OUString());
    EXPECT_EQ(j.events.size(), 2u);
}
