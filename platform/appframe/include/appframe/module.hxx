// Application modules and the application's data slots through which a module is reached.

#pragma once

#include <appframe/shell.hxx>
#include <sal/types.h>

#include <memory>

class QfxItemSet;
class QfxTabPage;
class ResMgr;
class Window;

/** A module of the application: its resource manager and its shell. */
class QfxModule : public QfxShell
{
public:
    TYPEINFO_OVERRIDE();

    /** Takes over the resource manager (may be null). */
    explicit QfxModule(ResMgr* resMgr);
    ~QfxModule() override;

    ResMgr* GetResMgr() const { return mpResMgr.get(); }

    /** The options dialog's section nId: the module's current option values (null when the
        module has no such section), the tab page nPageId over them (null when it has none) and
        the values the person confirmed, which the module stores and applies. */
    virtual std::unique_ptr<QfxItemSet> CreateItemSet(sal_uInt16 nId);
    virtual void ApplyItemSet(sal_uInt16 nId, const QfxItemSet& rSet);
    virtual QfxTabPage* CreateOptionsPage(sal_uInt16 nPageId, Window* pParent,
                                          const QfxItemSet& rSet);

private:
    std::unique_ptr<ResMgr> mpResMgr;
};

/** Application data slots by number (the presentation module uses 46, the formula module 34).
    The slot holds a module pointer that the module's initialisation sets and its exit clears;
    the application does not own it. */
QfxModule** GetAppData(sal_uInt16 slot);

/** The number of application data slots; GetAppData answers null beyond them. */
constexpr sal_uInt16 QFX_APPDATA_SLOTS = 64;
