#pragma once
// Drawing, paragraph and character attributes and their OpenDocument properties.

#include <odfio/presdoc.hxx>

#include <itemstore/itemset.hxx>

namespace qd::odf
{

enum ItemGroups : unsigned
{
    ITEMS_GRAPHIC = 1,
    ITEMS_PARAGRAPH = 2,
    ITEMS_TEXT = 4,
    ITEMS_ALL = 7
};

/** The items the set holds itself, as properties of the style. */
void ItemsToProperties(const QfxItemSet& rSet, odfio::Style& rStyle, ItemGroups nGroups);
void GraphicPropertiesToItems(const odfio::PropertyList& r, QfxItemSet& rSet);
void ParagraphPropertiesToItems(const odfio::PropertyList& r, QfxItemSet& rSet);
/** Attributes of older versions the model keeps in XML attribute containers. */
void ForeignPropertiesToItems(const odfio::PropertyList& r, QfxItemSet& rSet);
void TextPropertiesToItems(const odfio::PropertyList& r, QfxItemSet& rSet);
void StyleToItems(const odfio::Style& rStyle, QfxItemSet& rSet);

} // namespace qd::odf
