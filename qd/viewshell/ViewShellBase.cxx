/*
 * Ties a document to the shells that show it, and supplies the class's slot interface and type
 * information. The interface is kept in a static that GetStaticInterface hands to
 * slots::GetClassInterface.
 */
#include <ViewShellBase.hxx>

#include <ViewShell.hxx>

#include <slottable.hxx>

namespace qd
{
TYPEINIT1(ViewShellBase, QfxViewShell);

QfxInterface* ViewShellBase::pInterface = nullptr;

QfxInterface* ViewShellBase::GetStaticInterface()
{
    return slots::GetClassInterface(pInterface, "ViewShellBase", &InitInterface_Impl);
}

void ViewShellBase::RegisterInterface(QfxModule* pModule)
{
    GetStaticInterface()->Register(pModule);
}

QfxInterfaceId ViewShellBase::GetInterfaceId()
{
    return 216;
}

// The menus, bars and child windows the shell registers come with its views; none are built.
void ViewShellBase::InitInterface_Impl() {}

ViewShellBase::ViewShellBase(QdDrawDocument* pDocument) : m_pDocument(pDocument) {}

ViewShellBase::ViewShellBase(QfxViewFrame* pFrame, QdDrawDocument* pDocument)
    : QfxViewShell(pFrame, 0), m_pDocument(pDocument)
{
}

ViewShellBase::~ViewShellBase() = default;

ViewShellBase* ViewShellBase::GetViewShellBase(QfxViewShell* pShell)
{
    // The runtime type test guards the static cast; a null or foreign shell gives null.
    return pShell && pShell->IsA(ViewShellBase::StaticType()) ? static_cast<ViewShellBase*>(pShell)
                                                              : nullptr;
}

std::shared_ptr<ViewShell> ViewShellBase::GetMainViewShell() const
{
    // The centre shell comes first; the result is null when neither is set.
    return m_pCenterShell ? m_pCenterShell : m_pFullScreenShell;
}

} // namespace qd
