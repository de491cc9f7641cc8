// The custom handle manager of a view shell base: the parts of the module that give drawing
// views handles of their own register here, and the view's handle list is offered to each.
#pragma once

#include <pres.hxx>

#include <set>

class QdrHdlList;

namespace qd
{
class View;

/** Adds its own handles to a drawing view's handle list. */
class ICustomhandleSupplier
{
public:
    virtual ~ICustomhandleSupplier() = default;
    virtual void addCustomHandler(View& rView, PageKind ePageKind, QdrHdlList& rHandlerList) = 0;
};

class CustomHandleManager
{
public:
    virtual ~CustomHandleManager();

    /** Offers the handle list to every registered supplier, in the order of their addresses. */
    virtual void AddCustomHandles(View& rView, PageKind ePageKind, QdrHdlList& rHandlerList);

    void RegisterSupplier(ICustomhandleSupplier* pSupplier);
    void UnregisterSupplier(ICustomhandleSupplier* pSupplier);

private:
    std::set<ICustomhandleSupplier*> maSupplier;
};
} // namespace qd
