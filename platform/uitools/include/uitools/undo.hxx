// Undo actions and the undo manager.
//
// The manager keeps one array of actions with a current position: actions before it can be
// undone, actions from it on redone. A list action is itself an array: while it is open (between
// EnterListAction and LeaveListAction) new actions go into it, and it undoes and redoes them as
// one step. A maximum count limits the top-level array; the oldest actions go first, except
// those a link action in another manager refers to.

#pragma once

#include <basetools/rtti.hxx>
#include <basetools/weakbase.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <vector>

class QfxRepeatTarget
{
public:
    TYPEINFO();
    virtual ~QfxRepeatTarget();
};

class QfxUndoAction : public tools::WeakBase<QfxUndoAction>
{
public:
    TYPEINFO();

    QfxUndoAction() = default;
    QfxUndoAction(const QfxUndoAction&) = default;
    virtual ~QfxUndoAction();

    virtual bool IsLinked();
    virtual void SetLinked(bool linked = true);
    virtual void Undo();
    virtual void Redo();
    virtual void Repeat(QfxRepeatTarget& target);
    virtual bool CanRepeat(QfxRepeatTarget& target) const;
    /** Takes the next action into this one; true when merged (the caller then deletes it). */
    virtual bool Merge(QfxUndoAction* nextAction);
    virtual rtl::OUString GetComment() const;
    virtual rtl::OUString GetRepeatComment(QfxRepeatTarget& target) const;
    virtual sal_uInt16 GetId() const;

private:
    bool bLinked = false;
};

/** An array of owned actions with the undo position. */
struct QfxUndoArray
{
    std::vector<QfxUndoAction*> aUndoActions;
    sal_uInt16 nMaxUndoActions;
    sal_uInt16 nCurUndoAction = 0;
    QfxUndoArray* pFatherUndoArray = nullptr;

    explicit QfxUndoArray(sal_uInt16 maxActions = 0) : nMaxUndoActions(maxActions) {}
    QfxUndoArray(const QfxUndoArray&) = delete;
    QfxUndoArray& operator=(const QfxUndoArray&) = delete;
    virtual ~QfxUndoArray();

    /** Deletes the actions from position pos on. */
    void DeleteFrom(sal_uInt16 pos);
};

/** Several actions undone and redone as one. */
class QfxListUndoAction : public QfxUndoAction, public QfxUndoArray
{
public:
    TYPEINFO_OVERRIDE();

    QfxListUndoAction(const rtl::OUString& comment, const rtl::OUString& repeatComment,
                      sal_uInt16 id, QfxUndoArray* father);

    void Undo() override;
    void Redo() override;
    void Repeat(QfxRepeatTarget& target) override;
    bool CanRepeat(QfxRepeatTarget& target) const override;
    /** Merges into the last action of the list. */
    bool Merge(QfxUndoAction* nextAction) override;
    rtl::OUString GetComment() const override { return aComment; }
    rtl::OUString GetRepeatComment(QfxRepeatTarget& target) const override;
    sal_uInt16 GetId() const override { return nId; }

    void SetComment(const rtl::OUString& comment) { aComment = comment; }

private:
    rtl::OUString aComment;
    rtl::OUString aRepeatComment;
    sal_uInt16 nId;
};

class QfxUndoManager
{
public:
    explicit QfxUndoManager(sal_uInt16 maxUndoActionCount = 20);
    virtual ~QfxUndoManager();

    QfxUndoManager(const QfxUndoManager&) = delete;
    QfxUndoManager& operator=(const QfxUndoManager&) = delete;

    /** Adds an owned action at the current position of the open array, deleting the redo actions
        there; with tryMerge the newest action may take it in (then it is deleted). A manager
        with a maximum of 0 records nothing (the action is deleted). */
    virtual void AddUndoAction(QfxUndoAction* action, bool tryMerge = false);
    /** Undoes up to count actions of the open array; false when there was none. */
    virtual bool Undo(sal_uInt16 count = 1);
    virtual bool Redo(sal_uInt16 count = 1);
    virtual void EnterListAction(const rtl::OUString& comment, const rtl::OUString& repeatComment,
                                 sal_uInt16 id = 0);
    /** Closes the innermost list action; an empty one is dropped, one without comment takes the
        first comment of its actions. */
    virtual void LeaveListAction();

    virtual void SetMaxUndoActionCount(sal_uInt16 count);
    sal_uInt16 GetMaxUndoActionCount() const { return aUndoArray.nMaxUndoActions; }

    /** Deletes every action and closes open list actions. */
    virtual void Clear();
    /** Deletes the actions that could be redone. */
    virtual void ClearRedo();

    // Action 0 is the newest undo action (the next redo action for the redo queries).
    sal_uInt16 GetUndoActionCount() const;
    sal_uInt16 GetUndoActionId(sal_uInt16 no = 0) const;
    rtl::OUString GetUndoActionComment(sal_uInt16 no = 0) const;
    QfxUndoAction* GetUndoAction(sal_uInt16 no = 0) const;
    sal_uInt16 GetRedoActionCount() const;
    sal_uInt16 GetRedoActionId(sal_uInt16 no = 0) const;
    rtl::OUString GetRedoActionComment(sal_uInt16 no = 0) const;
    QfxUndoAction* GetRedoAction(sal_uInt16 no = 0) const;

    sal_uInt16 GetRepeatActionCount() const;
    rtl::OUString GetRepeatActionComment(QfxRepeatTarget& target, sal_uInt16 no = 0) const;
    bool CanRepeat(QfxRepeatTarget& target, sal_uInt16 no = 0) const;
    /** Repeats count undo actions on the target, from the no-th newest towards older ones. */
    bool Repeat(QfxRepeatTarget& target, sal_uInt16 from = 0, sal_uInt16 count = 1);

    /** Number of list actions open now. */
    sal_uInt16 GetListActionDepth() const;
    bool IsInListAction() const { return pActUndoArray != &aUndoArray; }
    /** Deletes the newest undo action of the open array. */
    void RemoveLastUndoAction();

    /** The top-level array and the open one (the innermost list action, or the top). */
    QfxUndoArray* GetUndoArray() { return &aUndoArray; }
    QfxUndoArray* GetActUndoArray() { return pActUndoArray; }

private:
    /** Whether the action is a list action that is open now (or holds the open one). */
    bool isOpen(QfxUndoAction* action) const;

    QfxUndoArray aUndoArray;
    QfxUndoArray* pActUndoArray;
};

/** Undoes and redoes, through another manager, the action that was that manager's newest when
    the link was made. Does nothing once that action is gone or is no longer next in line. */
class QfxLinkUndoAction : public QfxUndoAction
{
public:
    TYPEINFO_OVERRIDE();

    explicit QfxLinkUndoAction(QfxUndoManager* manager);
    ~QfxLinkUndoAction() override;

    void Undo() override;
    void Redo() override;
    bool CanRepeat(QfxRepeatTarget& target) const override;
    void Repeat(QfxRepeatTarget& target) override;
    rtl::OUString GetComment() const override;
    rtl::OUString GetRepeatComment(QfxRepeatTarget& target) const override;
    sal_uInt16 GetId() const override;

    QfxUndoAction* GetAction() const { return xAction.get(); }

private:
    QfxUndoManager* pUndoManager;
    tools::WeakReference<QfxUndoAction> xAction;
};
