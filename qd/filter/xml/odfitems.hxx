// Drawing, paragraph and character attributes and their OpenDocument properties.
#pragma once

#include <odfio/presdoc.hxx>

#include <basetools/color.hxx>
#include <itemstore/itemset.hxx>

#include <cstddef>
#include <string>

#include <vector>

namespace qd::odf
{

enum ItemGroups : unsigned
{
    ITEMS_GRAPHIC = 1,
    ITEMS_PARAGRAPH = 2,
    ITEMS_TEXT = 4,
    ITEMS_ALL = 7
};

/** Colours as "#rrggbb"; false for text that is no colour. */
std::string ColorText(const Color& rColor);
bool ParseColor(const std::string& r, Color& rOut);

/** Where the name stands in the table of names, or -1. */
template <std::size_t N> int IndexOf(const char* const (&rNames)[N], const std::string& r)
{
    for (std::size_t i = 0; i < N; ++i)
        if (r == rNames[i])
            return int(i);
    return -1;
}

/** The items the set holds itself, as properties of the style. Named line and fill entries are
    written only with the definitions to add theirs to, fill bitmaps of the document's own only
    with the package's pictures too. */
void ItemsToProperties(const QfxItemSet& rSet, odfio::Style& rStyle, ItemGroups nGroups,
                       std::vector<odfio::DrawDefinition>* pDefinitions = nullptr,
                       std::vector<odfio::PackagePicture>* pPictures = nullptr);
/** Named line and fill entries are resolved only against the definitions given, fill images
    of the package only against its pictures. */
void GraphicPropertiesToItems(const odfio::PropertyList& r, QfxItemSet& rSet,
                              const std::vector<odfio::DrawDefinition>* pDefinitions = nullptr,
                              const std::vector<odfio::PackagePicture>* pPictures = nullptr);
void ParagraphPropertiesToItems(const odfio::PropertyList& r, QfxItemSet& rSet);
/** Attributes of older versions the model keeps in XML attribute containers. */
void ForeignPropertiesToItems(const odfio::PropertyList& r, QfxItemSet& rSet);
void TextPropertiesToItems(const odfio::PropertyList& r, QfxItemSet& rSet);
/** The style's tab stops as the paragraph's tab stop item; stops whose position does not read
    are left out. */
void TabStopsToItems(const odfio::Style& rStyle, QfxItemSet& rSet);
void StyleToItems(const odfio::Style& rStyle, QfxItemSet& rSet,
                  const std::vector<odfio::DrawDefinition>* pDefinitions = nullptr,
                  const std::vector<odfio::PackagePicture>* pPictures = nullptr);

} // namespace qd::odf
