// Line dashes, line ends, gradients, hatches, fill bitmaps and transparency gradients: the
// model's named tables, the items naming a table entry, and the definitions of the styles
// stream.
#pragma once

#include <odfio/presdoc.hxx>

#include "ownitems.hxx"

#include <itemstore/itemset.hxx>

#include <vector>

class QdrModel;

namespace qd::odf
{

/** The entry items the graphic properties name, each with its definition's value. A name no
    definition of its kind has puts no item (the line or fill style stays as the file says). A
    fill image that names one of the package's pictures is that picture's bitmap. */
void NamedPropertiesToItems(const odfio::PropertyList& r,
                            const std::vector<odfio::DrawDefinition>& rDefinitions,
                            QfxItemSet& rSet,
                            const std::vector<odfio::PackagePicture>* pPictures = nullptr);

/** The entry items the set holds itself as properties naming definitions; a definition is added
    only when none of the same name and value is there yet. A fill bitmap without link is
    written into the package's pictures, and left out without them. */
void NamedItemsToProperties(const OwnItems& rSet, odfio::PropertyList& r,
                            std::vector<odfio::DrawDefinition>& rDefinitions,
                            std::vector<odfio::PackagePicture>* pPictures = nullptr);

/** Every definition into the model's table of its kind (line ends of both ends share one),
    whether a style names it or not; a name the table holds already keeps its entry. */
void DefinitionsToTables(const std::vector<odfio::DrawDefinition>& rDefinitions, QdrModel& rModel,
                         const std::vector<odfio::PackagePicture>* pPictures = nullptr);

/** The tables' entries as definitions, in table order, before the styles add theirs. */
void TablesToDefinitions(const QdrModel& rModel, std::vector<odfio::DrawDefinition>& rDefinitions,
                         std::vector<odfio::PackagePicture>* pPictures = nullptr);

} // namespace qd::odf
