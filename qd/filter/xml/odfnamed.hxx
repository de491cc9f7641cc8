#pragma once
// Line dashes, line ends, gradients, hatches and fill bitmaps: the items naming a table entry
// and the definitions of the styles stream their properties name.

#include <odfio/presdoc.hxx>

#include <itemstore/itemset.hxx>

#include <vector>

namespace qd::odf
{

/** The entry items the graphic properties name, each with its definition's value. A name no
    definition of its kind has puts no item (the line or fill style stays as the file says). */
void NamedPropertiesToItems(const odfio::PropertyList& r,
                            const std::vector<odfio::DrawDefinition>& rDefinitions,
                            QfxItemSet& rSet);

/** The entry items the set holds itself as properties naming definitions; a definition is added
    only when none of the same name and value is there yet. */
void NamedItemsToProperties(const QfxItemSet& rSet, odfio::PropertyList& r,
                            std::vector<odfio::DrawDefinition>& rDefinitions);

} // namespace qd::odf
