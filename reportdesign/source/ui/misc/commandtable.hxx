// The report designer's command table: every command URL with its feature id and command
// group, in the order the controller registers them.
#pragma once

#include <misc/featureids.hxx>

#include <string>
#include <vector>

namespace rptui
{
struct CommandRow
{
    std::string aURL; // ".orv:..."
    sal_uInt16 nFeatureId;
    sal_Int16 nGroup;
};

/** The designer's 222 rows, in registration order (the controller base adds its own five
    before them). Built once. */
const std::vector<CommandRow>& reportCommandTable();

/** The custom shape type a shape command inserts, the last part of its URL
    (".orv:SymbolShapes.smiley" inserts "smiley"); empty for any other command. */
std::string customShapeTypeOf(sal_uInt16 nFeatureId);
} // namespace rptui
