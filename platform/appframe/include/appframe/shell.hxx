#pragma once

// The common base of the framework's modules, object shells and view shells.

#include <basetools/rtti.hxx>
#include <itemstore/brdcst.hxx>
#include <rtl/ustring.hxx>

class QfxItemPool;
class QfxUndoManager;

class QfxShell : public QfxBroadcaster
{
public:
    TYPEINFO_OVERRIDE();

    QfxShell() = default;
    QfxShell(const QfxShell&) = delete;
    QfxShell& operator=(const QfxShell&) = delete;
    ~QfxShell() override;

    void SetName(const rtl::OUString& name) { maName = name; }
    const rtl::OUString& GetName() const { return maName; }

    /** The shell does not own the undo manager or the pool it is given. */
    void SetUndoManager(QfxUndoManager* manager) { mpUndoManager = manager; }
    virtual QfxUndoManager* GetUndoManager() { return mpUndoManager; }
    void SetPool(QfxItemPool* pool) { mpPool = pool; }
    QfxItemPool* GetPool() const { return mpPool; }

private:
    rtl::OUString maName;
    QfxUndoManager* mpUndoManager = nullptr;
    QfxItemPool* mpPool = nullptr;
};
