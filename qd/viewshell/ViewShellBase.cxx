#include <ViewShellBase.hxx>

namespace qd
{
TYPEINIT1(ViewShellBase, QfxViewShell);
TYPEINIT1(ViewShell, QfxShell);

ViewShellBase::ViewShellBase(QdDrawDocument* document) : mpDocument(document) {}

ViewShellBase::~ViewShellBase() = default;

ViewShellBase* ViewShellBase::GetViewShellBase(QfxViewShell* shell)
{
    return shell && shell->IsA(ViewShellBase::StaticType()) ? static_cast<ViewShellBase*>(shell)
                                                            : nullptr;
}

std::shared_ptr<ViewShell> ViewShellBase::GetMainViewShell() const
{
    return mpCenterShell ? mpCenterShell : mpFullScreenShell;
}

ViewShell::ViewShell(ViewShellBase& base) : mrBase(base) {}

ViewShell::~ViewShell() = default;
} // namespace qd
