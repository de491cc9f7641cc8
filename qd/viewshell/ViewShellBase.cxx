#include <ViewShellBase.hxx>

namespace qd
{
TYPEINIT1(ViewShellBase, QfxViewShell);
TYPEINIT1(ViewShell, QfxShell);

ViewShellBase::ViewShellBase(QdDrawDocument* pDocument) : m_pDocument(pDocument) {}

ViewShellBase::~ViewShellBase() = default;

ViewShellBase* ViewShellBase::GetViewShellBase(QfxViewShell* pShell)
{
    return pShell && pShell->IsA(ViewShellBase::StaticType()) ? static_cast<ViewShellBase*>(pShell)
                                                              : nullptr;
}

std::shared_ptr<ViewShell> ViewShellBase::GetMainViewShell() const
{
    return m_pCenterShell ? m_pCenterShell : m_pFullScreenShell;
}

ViewShell::ViewShell(ViewShellBase& rBase) : m_rBase(rBase) {}

ViewShell::~ViewShell() = default;
} // namespace qd
