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

/** A family of custom shapes as the tool box offers it: the family's command, the shape it
    inserts unless told another, and its members' types in command order. */
struct ShapeFamilyInfo
{
    std::string aURL; // ".orv:BasicShapes"
    sal_uInt16 nFeatureId;
    std::string aDefault;
    std::vector<std::string> aTypes;
};
/** The six families: basic, symbol, arrow, star, flowchart and callout shapes. */
const std::vector<ShapeFamilyInfo>& customShapeFamilies();
/** The family of the family command; null for any other command. */
const ShapeFamilyInfo* customShapeFamilyOf(sal_uInt16 nFeatureId);
} // namespace rptui
