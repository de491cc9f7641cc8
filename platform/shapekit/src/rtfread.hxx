// The edit engine's rich text reader: paragraphs and their outline levels, as plain text.

#pragma once

#include <basetools/errcode.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <vector>

class QvStream;

namespace shapekit::rtf
{
struct Paragraph
{
    rtl::OUString aText;
    /** 0 for a heading of the first level or an unindented paragraph; deeper levels from the
        outline level, the list level or the left indent. */
    sal_Int16 nLevel = 0;
};

/** A table row: the cells' right edges its row definition gives (twips), and its cells'
    paragraphs. */
struct TableRow
{
    std::vector<sal_Int32> aCellEdges;
    std::vector<std::vector<rtl::OUString>> aCells;
};

/** Most rows of a table, and cells of a row, a reader takes; more is refused as unsupported. */
inline constexpr std::size_t MAX_TABLE_LINES = 1024;

/** Deepest group nesting accepted; deeper input is refused as damaged. */
inline constexpr int MAX_GROUP_DEPTH = 256;

/** Reads the stream from its position to its end. On any error nothing is given back:
    QVSTREAM_FORMAT_ERROR for input that is no rich text or is damaged (unbalanced groups,
    nesting too deep), ERRCODE_IO_NOTSUPPORTED for text the engine cannot hold (a paragraph or
    paragraph count beyond 16 bits), the stream's own error when reading fails. */
ErrCode Read(QvStream& rStream, std::vector<Paragraph>& rParagraphs);

/** Reads the rows of the tables in the stream (from \trowd to \row, cells ended by
    \cell, their paragraphs by \par; a cell's last paragraph ended by \par right before its
    \cell adds no empty one), text outside them left out. Errors as Read gives them, and
    ERRCODE_IO_NOTSUPPORTED for more than MAX_TABLE_LINES rows or cells in a row. */
ErrCode ReadTable(QvStream& rStream, std::vector<TableRow>& rRows);
} // namespace shapekit::rtf
