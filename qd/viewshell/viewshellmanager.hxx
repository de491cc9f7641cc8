// Decides which shells stand on the framework's shell stack of one view shell base, and in
// which order: the active shells (view shells and the panes' own shells), the sub shells
// (object bars) requested for each and an optional form shell. Changes made under an update
// lock are applied once, when the last lock ends.
#pragma once

#include <viewshell/shellfactory.hxx>

#include <memory>

class QfxShell;
class QfxUndoManager;

namespace qd
{
class ViewShell;
class ViewShellBase;

class ViewShellManager : public std::enable_shared_from_this<ViewShellManager>
{
public:
    typedef std::shared_ptr<ShellFactory<QfxShell>> SharedShellFactory;
    typedef sal_uInt32 ShellId;

    explicit ViewShellManager(ViewShellBase& rBase);
    ~ViewShellManager();
    ViewShellManager(const ViewShellManager&) = delete;
    ViewShellManager& operator=(const ViewShellManager&) = delete;

    /** Deactivates every shell, removes the sub shells from the base and forgets the
        factories; the manager does nothing afterwards. */
    void Shutdown();

    void AddSubShellFactory(ViewShell* pViewShell, const SharedShellFactory& rFactory);
    void RemoveSubShellFactory(ViewShell* pViewShell, const SharedShellFactory& rFactory);

    /** On top of the active shells; the stack changes at the next rebuild. */
    void ActivateViewShell(ViewShell* pViewShell);
    void ActivateShell(QfxShell* pShell);
    void DeactivateViewShell(const ViewShell* pShell);
    void DeactivateShell(const QfxShell* pShell);
    void MoveToTop(const QfxShell& rParentShell);

    void ActivateSubShell(const QfxShell& rParentShell, ShellId nId);
    void DeactivateSubShell(const QfxShell& rParentShell, ShellId nId);
    void MoveSubShellToTop(const QfxShell& rParentShell, ShellId nId);
    void InvalidateAllSubShells(const QfxShell* pShell);

    /** Callers hold an update lock around it. */
    void SetFormShell(const ViewShell* pParentShell, QfxShell* pFormShell, bool bAbove);

    QfxShell* GetShell(ShellId nId) const;
    QfxShell* GetTopShell() const;
    void SetUndoManager(QfxUndoManager* pOldManager, QfxUndoManager* pNewManager);

    void LockUpdate();
    void UnlockUpdate();
    bool IsValid() const { return mbIsValid; }

    /** Keeps the manager's updates locked while it lives. */
    class UpdateLock
    {
    public:
        explicit UpdateLock(const std::shared_ptr<ViewShellManager>& rpManager)
            : mpManager(rpManager)
        {
            if (mpManager)
                mpManager->LockUpdate();
        }
        ~UpdateLock()
        {
            if (mpManager)
                mpManager->UnlockUpdate();
        }
        UpdateLock(const UpdateLock&) = delete;
        UpdateLock& operator=(const UpdateLock&) = delete;

    private:
        std::shared_ptr<ViewShellManager> mpManager;
    };

private:
    class Implementation;
    std::unique_ptr<Implementation> mpImpl;
    bool mbIsValid = true;
};
} // namespace qd
