// The images the module's panes show, loaded from the module's resources once per id and
// kept until the module ends.
#pragma once

#include <modulebase/qdglobalresourcecontainer.hxx>

#include <guikit/image.hxx>
#include <sal/types.h>

#include <unordered_map>

namespace qd
{
class IconCache : public QdGlobalResource
{
public:
    /** The one cache; the first call makes it and hands it to the module's resources. */
    static IconCache& Instance();

    /** A copy of the image of the resource id (empty when the module has no such image). */
    Image GetIcon(sal_uInt16 nResourceId);

    ~IconCache() override;

private:
    IconCache();

    std::unordered_map<sal_uInt16, Image> maIconCache;
};
} // namespace qd
