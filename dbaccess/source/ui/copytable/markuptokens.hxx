// The tables of HTML and RTF markup as table, row, cell and text tokens: the first table of a
// document, read leniently (unclosed cells and rows end at the next one, nested tables are text
// of their cell) and in one pass over the bytes, however the markup is broken.

#pragma once

#include <rtl/ustring.hxx>

#include <string>
#include <vector>

namespace dared
{

/** One piece of a markup table as the readers see it. */
struct MarkupToken
{
    enum Kind
    {
        TABLE_ON,
        TABLE_OFF,
        ROW_ON,
        ROW_OFF,
        CELL_ON,
        CELL_OFF,
        CAPTION_ON,
        CAPTION_OFF,
        TEXT
    };
    Kind eKind;
    rtl::OUString aText;
};

/** The HTML tokens of the first table of a document (and its caption or the title); cells
    of nested tables count as text of their outer cell. In the character set a meta element
    declares (one of a byte per character, or UTF-8), else UTF-8 where the bytes are, else
    Windows-1252. */
std::vector<MarkupToken> tokenizeHtmlTable(const std::string& rBytes);
/** The same for RTF table rows (\trowd ... \cell ... \row). */
std::vector<MarkupToken> tokenizeRtfTable(const std::string& rBytes);

} // namespace dared
