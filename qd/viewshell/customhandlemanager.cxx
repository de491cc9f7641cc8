// The custom handle manager: suppliers registered and unregistered, and each asked for its handles
// in turn.

#include <viewshell/customhandlemanager.hxx>

namespace qd
{
CustomHandleManager::~CustomHandleManager() = default;

void CustomHandleManager::AddCustomHandles(View& rView, PageKind ePageKind,
                                           QdrHdlList& rHandlerList)
{
    // A copy: a supplier may leave while it adds its handles.
    const std::set<ICustomhandleSupplier*> aSuppliers(maSupplier);
    for (ICustomhandleSupplier* pSupplier : aSuppliers)
        pSupplier->addCustomHandler(rView, ePageKind, rHandlerList);
}

void CustomHandleManager::RegisterSupplier(ICustomhandleSupplier* pSupplier)
{
    if (pSupplier)
        maSupplier.insert(pSupplier);
}

void CustomHandleManager::UnregisterSupplier(ICustomhandleSupplier* pSupplier)
{
    maSupplier.erase(pSupplier);
}
} // namespace qd
