// The dispatcher of a view frame: a stack of shells (top first) that commands are sent to.
// A command goes to the topmost shell whose interface knows its slot, unless the slot filter
// forbids it or the slot's state handler disables it. Synchronous calls run at once and return
// the request's return value; asynchronous ones are queued on the main loop and run later,
// if the shell still stands on the stack then.

#pragma once

#include <appframe/msg.hxx>
#include <basetools/gen.hxx>
#include <itemstore/itemset.hxx>
#include <orv/Any.hxx>

#include <initializer_list>
#include <memory>
#include <vector>

class QfxBindings;
class QfxRequest;
class QfxShell;
class QfxViewFrame;
class Window;

// Why the last Execute did not run its command.
enum class QfxDispatchError
{
    None,
    UnknownSlot,   // no shell on the stack knows the slot or command name
    Filtered,      // the slot filter forbids it
    Disabled,      // the state handler disables it
    WrongArgument, // an argument is not of its formal type
    TooDeep,       // commands executing commands beyond the nesting limit
    Locked,        // the dispatcher is locked
    ShellGone,     // an asynchronous call's shell left the stack before it ran
    Raised         // the handler refused the call with an error (GetLastException)
};

class QfxDispatcher
{
public:
    explicit QfxDispatcher(QfxViewFrame* pFrame = nullptr);
    ~QfxDispatcher();
    QfxDispatcher(const QfxDispatcher&) = delete;
    QfxDispatcher& operator=(const QfxDispatcher&) = delete;

    QfxViewFrame* GetFrame() const { return mpFrame; }
    void SetBindings(QfxBindings* pBindings) { mpBindings = pBindings; }
    QfxBindings* GetBindings() const { return mpBindings; }

    // ---- the shell stack ----------------------------------------------------------------
    // Changes are kept pending until Flush (or the next Execute or GetShell), as the framework
    // batches them; pushing a shell twice or popping one not on the stack does nothing.
    void Push(QfxShell& rShell);
    // Pops the shell; with bUntil also every shell above it.
    void Pop(QfxShell& rShell, bool bUntil = false);
    bool IsUpdated() const { return maPending.empty(); }
    void Flush();
    // 0 is the top shell; null beyond the bottom.
    QfxShell* GetShell(sal_uInt16 nIdx);
    sal_uInt16 GetShellLevel(const QfxShell& rShell);
    sal_uInt16 GetShellCount();

    // ---- commands -----------------------------------------------------------------------
    const QfxPoolItem* Execute(sal_uInt16 nSlot, QfxCallMode nCall = QFX_CALLMODE_SLOT,
                               std::initializer_list<const QfxPoolItem*> aArgs = {},
                               sal_uInt16 nModifier = 0);
    const QfxPoolItem* Execute(sal_uInt16 nSlot, QfxCallMode nCall, const QfxItemSet& rArgs,
                               sal_uInt16 nModifier = 0);
    // By command name or ".orv:" command URL.
    const QfxPoolItem* Execute(const rtl::OUString& rCommand, QfxCallMode nCall,
                               const QfxItemSet* pArgs = nullptr, sal_uInt16 nModifier = 0);
    // Runs a request as it stands (its slot, call mode and arguments).
    const QfxPoolItem* Execute(QfxRequest& rReq);
    QfxDispatchError GetLastError() const { return meLastError; }
    // The error a handler refused the last call with (QfxDispatchError::Raised); void else.
    const com::tav::quor::orv::Any& GetLastException() const { return maLastException; }
    // Runs what asynchronous calls are queued (the loop does it too).
    void ExecutePending();

    // Whether a shell on the stack knows the command (name or ".orv:" URL).
    bool KnowsCommand(const rtl::OUString& rCommand)
    {
        QfxShell* pShell = nullptr;
        const QfxSlot* pSlot = nullptr;
        return ImplFindCommand(rCommand, &pShell, &pSlot);
    }
    // The shell and slot that would serve a slot id, as Execute finds them.
    bool GetShellAndSlot(sal_uInt16 nSlot, QfxShell** ppShell, const QfxSlot** ppSlot);
    // The state of a slot: QFX_ITEM_SET with *ppState, QFX_ITEM_DISABLED, QFX_ITEM_DEFAULT
    // (served, nothing said), QFX_ITEM_DONTCARE, or QFX_ITEM_UNKNOWN (no shell serves it).
    QfxItemState QueryState(sal_uInt16 nSlot, const QfxPoolItem*& rpState);

    // The context menu a shell on the stack registered (the top one that has one), executed
    // through the script of PopupMenu; its choice runs as a command. False when no menu
    // resource is known or nothing was chosen.
    bool ExecutePopup(sal_uInt32 nResId = 0, Window* pWin = nullptr, const Point* pPos = nullptr);

    // Only the listed slots (bEnable) or all but them (!bEnable); count 0 lifts the filter. The
    // list is not copied: it must outlive the filter.
    void SetSlotFilter(bool bEnable = false, sal_uInt16 nCount = 0,
                       const sal_uInt16* pSIDs = nullptr);
    bool IsAllowed(sal_uInt16 nSlot) const;
    void Lock(bool bLock) { mbLocked = bLock; }
    bool IsLocked() const { return mbLocked; }
    void HideUI(bool bHide = true) { mbHideUI = bHide; }
    bool IsUIHidden() const { return mbHideUI; }

    // The shells' stack changed: the bindings and the shells learn it.
    QfxItemPool& GetPool();

    // Nesting depth of Execute calls beyond which a command is refused.
    static constexpr int MAX_NESTING = 32;

    // A dying shell leaves the stack and the queue.
    void ImplForget(QfxShell& rShell);

private:
    struct Pending
    {
        QfxShell* pShell;
        bool bPush;
        bool bUntil;
    };
    struct Queued;
    const QfxPoolItem* ImplExecute(QfxShell& rShell, const QfxSlot& rSlot, QfxRequest& rReq,
                                   bool bCheckState);
    bool ImplCheckArgs(const QfxSlot& rSlot, const QfxItemSet* pArgs);
    bool ImplFindCommand(const rtl::OUString& rCommand, QfxShell** ppShell, const QfxSlot** ppSlot);
    void ImplQueue(QfxShell& rShell, const QfxSlot& rSlot, const QfxRequest& rReq);
    const QfxPoolItem* ImplKeepResult(const QfxPoolItem* pItem);
    static long ImplRunQueued(void* pThis, void*);

    QfxViewFrame* mpFrame;
    QfxBindings* mpBindings = nullptr;
    std::vector<QfxShell*> maStack; // bottom first
    std::vector<Pending> maPending;
    std::vector<std::unique_ptr<Queued>> maQueued;
    sal_uInt32 mnQueuedEvent = 0;
    std::unique_ptr<QfxPoolItem> mpLastResult;
    std::unique_ptr<QfxItemPool> mpOwnPool;
    bool mbFilterEnable = false;
    sal_uInt16 mnFilterCount = 0;
    const sal_uInt16* mpFilterSIDs = nullptr;
    bool mbLocked = false;
    bool mbHideUI = false;
    int mnNesting = 0;
    QfxDispatchError meLastError = QfxDispatchError::None;
    com::tav::quor::orv::Any maLastException;
    // False once the dispatcher died: a handler may close the frame that dispatched it.
    std::shared_ptr<bool> mpAlive = std::make_shared<bool>(true);
};
