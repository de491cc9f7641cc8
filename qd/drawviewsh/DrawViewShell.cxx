#include <DrawViewShell.hxx>

#include <drawdoc.hxx>

namespace qd
{
TYPEINIT1(DrawViewShell, ViewShell);

DrawViewShell::DrawViewShell(ViewShellBase& base, PageKind pageKind)
    : ViewShell(base), mePageKind(pageKind)
{
}

DrawViewShell::~DrawViewShell() = default;

QdPage* DrawViewShell::GetCurrentPage() const
{
    QdDrawDocument* doc = GetDoc();
    if (!doc)
        return nullptr;
    const bool master = GetEditMode() == EM_MASTERPAGE;
    const sal_uInt16 count =
        master ? doc->GetMasterQdPageCount(mePageKind) : doc->GetQdPageCount(mePageKind);
    const sal_uInt16 index =
        mnCurrentTabId >= 1 && mnCurrentTabId - 1 < count ? sal_uInt16(mnCurrentTabId - 1) : 0;
    return master ? doc->GetMasterQdPage(index, mePageKind) : doc->GetQdPage(index, mePageKind);
}
} // namespace qd
