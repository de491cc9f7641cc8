// A resource id: number, resource type and the manager of the module it belongs to.

#pragma once

#include <basetools/resmgr.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

class ResId
{
public:
    ResId(sal_uInt32 id, ResMgr& mgr) : mnId(id), mpResMgr(&mgr) {}
    ResId(sal_uInt32 id, ResMgr* mgr) : mnId(id), mpResMgr(mgr) {}

    sal_uInt32 GetId() const { return mnId; }
    ResMgr* GetResMgr() const { return mpResMgr; }
    void SetResMgr(ResMgr* mgr) { mpResMgr = mgr; }

    RESOURCE_TYPE GetRT() const { return mnRT; }
    const ResId& SetRT(RESOURCE_TYPE type) const
    {
        mnRT = type;
        return *this;
    }

    /** The text of this string resource (the placeholder when missing or without manager). */
    rtl::OUString toString() const;

private:
    sal_uInt32 mnId;
    ResMgr* mpResMgr;
    mutable RESOURCE_TYPE mnRT = RSC_NOTYPE;
};
