/*
 * Registers the shell's interface with the framework, ties each page kind to a shell type at
 * construction, and finds the page behind the current tab. Both constructors store the page kind,
 * and GetCurrentPage later uses it with the edit mode to choose the list it reads: slides or
 * masters of that kind. RegisterInterface goes through GetStaticInterface, so the interface is
 * there before the module gets it.
 */
#include <DrawViewShell.hxx>

#include <slottable.hxx>

#include <drawdoc.hxx>

namespace qd
{
TYPEINIT1(DrawViewShell, ViewShell);

QfxInterface* DrawViewShell::pInterface = nullptr;

QfxInterface* DrawViewShell::GetStaticInterface()
{
    return slots::GetClassInterface(pInterface, "DrawViewShell", &InitInterface_Impl);
}

void DrawViewShell::RegisterInterface(QfxModule* pModule)
{
    GetStaticInterface()->Register(pModule);
}

QfxInterfaceId DrawViewShell::GetInterfaceId()
{
    return 203;
}

// The menus, bars and child windows the shell registers come with its views; none are built.
void DrawViewShell::InitInterface_Impl() {}

namespace
{
ViewShell::ShellType shellTypeOf(PageKind eKind)
{
    switch (eKind)
    {
    case PK_NOTES:
        return ViewShell::ST_NOTES;
    case PK_HANDOUT:
        return ViewShell::ST_HANDOUT;
    default:
        return ViewShell::ST_IMPRESS;
    }
}
} // namespace

DrawViewShell::DrawViewShell(ViewShellBase& rBase, PageKind ePageKind)
    : ViewShell(rBase), m_ePageKind(ePageKind)
{
    SetShellType(shellTypeOf(ePageKind));
}

DrawViewShell::DrawViewShell(QfxViewFrame* pFrame, ::Window* pParentWindow, ViewShellBase& rBase,
                             PageKind ePageKind)
    : ViewShell(pFrame, pParentWindow, rBase), m_ePageKind(ePageKind)
{
    SetShellType(shellTypeOf(ePageKind));
}

DrawViewShell::~DrawViewShell() = default;

QdPage* DrawViewShell::GetCurrentPage() const
{
    QdDrawDocument* pDoc = GetDoc();
    if (!pDoc)
        return nullptr;
    const bool bMaster = GetEditMode() == EM_MASTERPAGE;
    const sal_uInt16 nCount =
        bMaster ? pDoc->GetMasterQdPageCount(m_ePageKind) : pDoc->GetQdPageCount(m_ePageKind);
    // Tab ids count from 1 and page indexes from 0: id 3 of 5 pages gives index 2. Id 0, or id 6
    // of 5, falls back to index 0.
    const sal_uInt16 nIndex =
        m_nCurrentTabId >= 1 && m_nCurrentTabId - 1 < nCount ? sal_uInt16(m_nCurrentTabId - 1) : 0;
    return bMaster ? pDoc->GetMasterQdPage(nIndex, m_ePageKind)
                   : pDoc->GetQdPage(nIndex, m_ePageKind);
}
} // namespace qd
