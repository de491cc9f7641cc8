// The common base of the framework's modules, object shells and view shells: a broadcaster
// with a name, an undo manager and an item pool, and a command interface whose slots it
// executes and reports the state of.

#pragma once

#include <appframe/msg.hxx>
#include <basetools/rtti.hxx>
#include <itemstore/brdcst.hxx>
#include <itemstore/poolitem.hxx>
#include <rtl/ustring.hxx>

#include <map>
#include <memory>

class QfxDispatcher;
class QfxInterface;
class QfxItemPool;
class QfxPoolItem;
class QfxRequest;
class QfxUndoManager;
class QfxViewShell;

class QfxShell : public QfxBroadcaster
{
public:
    TYPEINFO_OVERRIDE();

    QfxShell();
    QfxShell(const QfxShell&) = delete;
    QfxShell& operator=(const QfxShell&) = delete;
    ~QfxShell() override;

    void SetName(const rtl::OUString& name) { maName = name; }
    const rtl::OUString& GetName() const { return maName; }
    void SetHelpId(sal_uInt32 nId) { mnHelpId = nId; }
    sal_uInt32 GetHelpId() const { return mnHelpId; }

    /** The shell does not own the undo manager or the pool it is given. */
    void SetUndoManager(QfxUndoManager* manager) { mpUndoManager = manager; }
    virtual QfxUndoManager* GetUndoManager() { return mpUndoManager; }
    void SetPool(QfxItemPool* pool) { mpPool = pool; }
    QfxItemPool* GetPool() const { return mpPool; }
    void SetRepeatTarget(void* pTarget) { mpRepeatTarget = pTarget; }
    void* GetRepeatTarget() const { return mpRepeatTarget; }

    // The class's command interface; null for a shell without commands.
    virtual const QfxInterface* GetInterface() const { return nullptr; }
    virtual void Activate(bool bMDI);
    virtual void Deactivate(bool bMDI);
    bool IsActive() const { return mbActive; }
    virtual QfxViewShell* GetViewShell() const { return nullptr; }

    // Items the shell holds for slots: a slot with an item here reports it as its state.
    void PutItem(const QfxPoolItem& rItem);
    const QfxPoolItem* GetItem(sal_uInt16 nSlotId) const;
    void RemoveItem(sal_uInt16 nSlotId);

    // Runs the slot's exec stub for this shell (the interface defaults to the shell's own);
    // returns the request's return value, or null.
    const QfxPoolItem* ExecuteSlot(QfxRequest& rReq, const QfxInterface* pIF = nullptr);
    // Asks the slot's state stub (into pStateSet, or a set of its own) and returns the item
    // the state handler put for the slot, or null.
    const QfxPoolItem* GetSlotState(sal_uInt16 nSlotId, const QfxInterface* pIF = nullptr,
                                    QfxItemSet* pStateSet = nullptr);
    // Whether the slot's state handler leaves it enabled.
    bool CanExecuteSlot(const QfxSlot& rSlot);

    // Invalidates the slot's state (0: all the shell's slots) in the bindings of the
    // dispatcher it stands on.
    void Invalidate(sal_uInt16 nSlotId = 0);
    QfxDispatcher* GetDispatcher() const { return mpDispatcher; }

    static void EmptyExecStub(QfxShell*, QfxRequest&);
    static void EmptyStateStub(QfxShell*, QfxItemSet&);

private:
    friend class QfxDispatcher;

    rtl::OUString maName;
    sal_uInt32 mnHelpId = 0;
    QfxUndoManager* mpUndoManager = nullptr;
    QfxItemPool* mpPool = nullptr;
    void* mpRepeatTarget = nullptr;
    QfxDispatcher* mpDispatcher = nullptr;
    bool mbActive = false;
    std::map<sal_uInt16, std::unique_ptr<QfxPoolItem>> maItems;
    std::unique_ptr<QfxPoolItem> maStateResult;
};
