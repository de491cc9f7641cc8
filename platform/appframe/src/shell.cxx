#include <appframe/module.hxx>
#include <appframe/objsh.hxx>

#include <basetools/resmgr.hxx>

#include <array>

TYPEINIT1(QfxShell, QfxBroadcaster);
TYPEINIT1(QfxModule, QfxShell);
TYPEINIT1(QfxObjectShell, QfxShell);
TYPEINIT1(QfxViewShell, QfxShell);

QfxShell::~QfxShell() = default;

QfxModule::QfxModule(ResMgr* resMgr) : mpResMgr(resMgr) {}

QfxModule::~QfxModule() = default;

QfxModule** GetAppData(sal_uInt16 slot)
{
    // The framework runs on the office's main thread only; the slots live for the process.
    static std::array<QfxModule*, QFX_APPDATA_SLOTS> aSlots{};
    return slot < aSlots.size() ? &aSlots[slot] : nullptr;
}

namespace
{
QfxObjectShell* pCurrentObjectShell = nullptr;
QfxViewShell* pCurrentViewShell = nullptr;
} // namespace

QfxObjectShell::~QfxObjectShell()
{
    if (pCurrentObjectShell == this)
        pCurrentObjectShell = nullptr;
}

QfxObjectShell* QfxObjectShell::Current()
{
    return pCurrentObjectShell;
}

void QfxObjectShell::SetCurrent(QfxObjectShell* shell)
{
    pCurrentObjectShell = shell;
}

QfxViewShell::~QfxViewShell()
{
    if (pCurrentViewShell == this)
        pCurrentViewShell = nullptr;
}

QfxViewShell* QfxViewShell::Current()
{
    return pCurrentViewShell;
}

void QfxViewShell::SetCurrent(QfxViewShell* shell)
{
    pCurrentViewShell = shell;
}
