// The tables of HTML and RTF markup as table, row, cell and text tokens: the first table of a
// document, read leniently (unclosed cells and rows end at the next one, nested tables are text
// of their cell) and in one pass over the bytes, however the markup is broken.

#pragma once

#include <rtl/ustring.hxx>

#include <functional>
#include <string>
#include <string_view>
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
        TEXT,
        /** A font: aText its face (names joined by ";", empty when none is given), nColor
            its text colour (-1: none given), nSize its HTML size (0: none given). */
        FONT,
        BOLD,
        ITALIC,
        UNDERLINE,
        STRIKE
    };
    Kind eKind;
    /** TEXT: the text; FONT: the face; CELL_ON: the cell's value option where it has a number
        format option too (the number behind the formatted text), else empty. */
    rtl::OUString aText;
    sal_Int32 nColor = -1;
    sal_Int32 nSize = 0;
    /** CELL_ON with a value: the code of the number format that shows it (empty: none). */
    rtl::OUString aFormat = rtl::OUString();
};

/** The HTML tokens of the first table of a document (and its caption or the title), with its
    fonts and emphasis (each where it starts); cells of nested tables count as text of their
    outer cell. In the character set a meta element
    declares (one of a byte per character, or UTF-8), else UTF-8 where the bytes are, else
    Windows-1252. */
std::vector<MarkupToken> tokenizeHtmlTable(const std::string& rBytes);
/** The same for RTF table rows (\trowd ... \cell ... \row), their emphasis included. */
std::vector<MarkupToken> tokenizeRtfTable(const std::string& rBytes);

/** Takes the tokens one at a time, as they are read; false when it wants no more. */
using MarkupTokenHandler = std::function<bool(const MarkupToken&)>;
/** The same tokens handed to the handler as they are read, so that they are not all held. */
void tokenizeHtmlTable(std::string_view aBytes, const MarkupTokenHandler& rHandler);
void tokenizeRtfTable(std::string_view aBytes, const MarkupTokenHandler& rHandler);

} // namespace dared
