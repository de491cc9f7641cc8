#pragma once

// The drawing layer's shapes as automation objects; so far the resolution of named fill and
// line attributes that style sheets share with shapes.

#include <rtl/ustring.hxx>
#include <sal/types.h>

class QfxItemSet;
class QdrModel;

class QvxShape
{
public:
    /** Puts the named item (dash 1001, line start 1004, line end 1005, gradient 1015, hatch
        1016, bitmap 1017, transparence gradient 1024) that the model's table of that kind holds
        under the name into the set. False, with the set unchanged, when no table holds it. */
    static bool SetFillAttribute(sal_uInt16 nWhich, const rtl::OUString& rName, QfxItemSet& rSet,
                                 QdrModel* pModel = nullptr);
};
