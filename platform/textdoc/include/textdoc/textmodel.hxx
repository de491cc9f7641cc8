// The text of a text document, without the component model: characters with their formatting,
// paragraphs with theirs, and what stands at places in the text (annotations, bookmarks,
// tables). Places are marks that move with edits. Positions count characters, a paragraph
// break counting one.
#pragma once

#include <sal/types.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace textdoc
{

constexpr char16_t PARAGRAPH_BREAK = u'\u2029';
constexpr char16_t LINE_BREAK = u'\u2028';
// Where a table stands: the only character of its paragraph.
constexpr char16_t OBJECT_MARK = u'\uFFFC';
// Where an annotation stands: a character of its own, which cursors step over as any other and
// the text's string leaves out.
constexpr char16_t FIELD_MARK = u'\uFFF9';

// Character properties under the office's names and units (weights in percent, heights in
// points, colours as RGB, -1 automatic; hidden text is not shown).
struct CharFormat
{
    float weight = 100.f;
    float weightAsian = 100.f;
    sal_Int16 posture = 0;
    sal_Int16 postureAsian = 0;
    sal_Int16 underline = 0;
    std::u16string fontName;
    std::u16string fontNameAsian;
    float height = 12.f;
    float heightAsian = 12.f;
    sal_Int32 color = -1;
    bool hidden = false;
    // The attributes of the link the character stands in (its address among them), as read,
    // shared by its characters; none outside links. Not a style's.
    std::shared_ptr<const std::u16string> link;
    // The text properties of its styles the model does not know ("fo:language" "de"), as read,
    // shared by the characters of a style.
    std::shared_ptr<const std::map<std::string, std::string>> otherProperties;
    bool operator==(const CharFormat&) const = default;
};

// One level of the lists a paragraph stands in: the list and its item, told apart from others
// by numbers, with their attributes as read (the list's style among them). Paragraphs of one
// item follow one another; a paragraph break put in a list makes a new item.
struct ListLevel
{
    sal_Int32 list = 0;
    sal_Int32 item = 0;
    bool header = false; // an item without a number
    // Shared by the paragraphs of the list and item, so that a file's text is not copied over.
    std::shared_ptr<const std::u16string> listAttributes;
    std::shared_ptr<const std::u16string> itemAttributes;
    bool operator==(const ListLevel&) const = default;
};

// Paragraph properties: adjust as ParagraphAdjust, indent in 1/100 mm, proportional spacing.
struct ParaFormat
{
    sal_Int16 adjust = 0;
    sal_Int32 firstLineIndent = 0;
    sal_Int16 lineSpacingMode = 0;
    sal_Int16 lineSpacingHeight = 100;
    // The number the page this paragraph stands on takes, the pages after it counting on from
    // it ("PageNumberOffset", style:page-number); 0: the numbering goes on.
    sal_Int16 pageNumber = 0;
    // The named style of the file it takes (its properties read into those above); empty for
    // the standard one.
    std::u16string styleName;
    // Its style's paragraph properties the model does not know ("fo:margin-top" "0.2cm").
    std::shared_ptr<const std::map<std::string, std::string>> otherProperties;
    // Where the paragraph stands, not stored in its style: a heading's level (0 for none) and
    // the lists holding it, outermost first (shared by the paragraphs of an item; none outside
    // lists).
    sal_Int16 outlineLevel = 0;
    std::shared_ptr<const std::vector<ListLevel>> lists;
    bool operator==(const ParaFormat&) const = default;
};

// A place in a text. A mark with right gravity moves behind text inserted at it. A mark that
// follows another moves as that one does while both stand at one place, so that a collapsed
// cursor stays collapsed.
struct Mark
{
    sal_Int32 pos = 0;
    bool rightGravity = false;
    const Mark* follows = nullptr;
};
using MarkRef = std::shared_ptr<Mark>;

class TextBody;

struct AnnotationData
{
    MarkRef anchor; // its FIELD_MARK; empty while not in a text
    std::u16string content;
    std::u16string author;
    std::u16string date;
};

struct BookmarkData
{
    std::u16string name;
    MarkRef start;
    MarkRef end;
    // Marks [nStart, nEnd) of the text. A range takes in text put in at its end, also once its
    // text was taken out (so that text replacing it is its own); one made collapsed names a
    // place and stays collapsed before text put in there, as a collapsed cursor does.
    void setRange(TextBody& rBody, sal_Int32 nStart, sal_Int32 nEnd);
};

// The most a table holds.
constexpr sal_Int32 MAX_TABLE_COLUMNS = 702;
constexpr sal_Int32 MAX_TABLE_CELLS = 100000;

struct TableData
{
    std::u16string name;
    sal_Int32 rows = 2;
    sal_Int32 columns = 2;
    sal_Int32 headerRows = 0; // the first rows, the table's heading
    // As read: the table's attributes beside its name (its style) and its columns.
    std::u16string keptAttributes;
    std::u16string keptColumns;
    std::vector<std::shared_ptr<TextBody>> cells; // row by row
    MarkRef anchor;                               // the table's OBJECT_MARK
    std::shared_ptr<TextBody>& cell(sal_Int32 nColumn, sal_Int32 nRow)
    {
        return cells[std::size_t(nRow) * std::size_t(columns) + std::size_t(nColumn)];
    }
    void makeCells();
    // Puts nCount rows of empty cells before row nIndex (rows put before the heading's last are
    // the heading's); false, changing nothing, for an index
    // outside 0..rows, a count below 1, more cells than a table holds, or cells not yet made.
    bool insertRows(sal_Int32 nIndex, sal_Int32 nCount);
    // The column and row of a cell's text; false for a text that is no cell of this table.
    bool findCell(const TextBody& rCell, sal_Int32& rColumn, sal_Int32& rRow) const;
};

// A named stretch of whole paragraphs of a text, from its first paragraph's start to its last
// one's end. Sections nest and never overlap. Hidden, nothing of it is shown; protected, the user
// is not to edit it (the document's interfaces still do).
struct SectionData
{
    std::u16string name;
    MarkRef start; // in its first paragraph
    MarkRef end;   // in its last paragraph
    bool visible = true;
    bool isProtected = false;
};

// A frame with a text of its own, anchored at a place of a paragraph; it takes no character.
// Its size is kept as stored (OpenDocument lengths), for a layout this office does not have.
struct FrameData
{
    std::u16string name;
    std::shared_ptr<TextBody> text;
    MarkRef anchor;
    bool followTextFlow = false;
    std::u16string width = u"5cm";
    std::u16string height = u"2cm";
};

// A picture anchored at a place of a paragraph, as a frame is; it takes no character. Its bytes
// are kept as given, stored under Pictures/ in the package; its size in 1/100 mm.
struct PictureData
{
    std::u16string name;
    MarkRef anchor;
    std::shared_ptr<const std::vector<sal_uInt8>> bytes;
    std::u16string mediaType; // "image/png"
    sal_Int32 width = 0;
    sal_Int32 height = 0;
    // Where it stands from its anchor (1/100 mm), as the file or a caller placed it, and how
    // it is anchored ("paragraph", "char" or "as-char").
    std::optional<std::pair<sal_Int32, sal_Int32>> position;
    std::u16string anchorType = u"paragraph";
};

// A change recorded while recording was on: text put in, text taken out (it stays in the text,
// marked, until the change is accepted) or characters formatted anew (their formats before kept,
// so that a rejection puts them back).
enum class ChangeKind
{
    Insertion,
    Deletion,
    Format
};

// Who records a change, and when (ISO 8601, "2026-12-17T10:30:00").
struct ChangeInfo
{
    std::u16string author;
    std::u16string date;
};

struct ChangeData
{
    ChangeKind kind = ChangeKind::Insertion;
    ChangeInfo info;
    MarkRef start;
    MarkRef end;
    std::vector<CharFormat> formatsBefore; // Format: one per character when it was recorded
};

// A stretch of a text as copied: its characters with their formats and its annotations (one for
// each FIELD_MARK, in order). Tables are not copied.
struct TextFragment
{
    std::u16string chars;
    std::vector<CharFormat> formats;
    std::vector<AnnotationData> annotations; // without anchors
};

// "A1" for column 0, row 0; "AA10" past Z.
std::u16string cellName(sal_Int32 nColumn, sal_Int32 nRow);
// The column and row of a cell name; false for a name that is none.
bool parseCellName(std::u16string_view aName, sal_Int32& rColumn, sal_Int32& rRow);

class TextBody;
struct TextSnapshot;

// A table's cells as they stood.
struct TableSnapshot
{
    std::shared_ptr<TableData> table;
    std::vector<std::shared_ptr<TextBody>> cells;
    std::vector<TextSnapshot> cellStates;
    sal_Int32 rows = 0;
    sal_Int32 headerRows = 0;
};

// A frame's text and settings as they stood.
// An element of a paragraph the model does not know (a footnote or an endnote), kept as the
// file had it, standing on its own, at a place; it takes no character and goes with text taken
// out around it, as a picture does.
struct KeptInlineData
{
    MarkRef anchor;
    std::u16string xml;
};

struct FrameSnapshot
{
    std::shared_ptr<FrameData> frame;
    FrameData state; // name, flags and size
    std::shared_ptr<TextBody> text;
    std::vector<TextSnapshot> textState; // one
};

// A text as it stood, for undo: its characters and formats, where each of its marks stood, and
// what it held (annotations with their texts, bookmarks, tables with their cells).
struct TextSnapshot
{
    std::u16string chars;
    std::vector<CharFormat> formats;
    std::vector<ParaFormat> paras;
    std::vector<std::pair<std::weak_ptr<Mark>, sal_Int32>> marks;
    std::vector<std::shared_ptr<AnnotationData>> annotations;
    std::vector<AnnotationData> annotationStates;
    std::vector<std::shared_ptr<BookmarkData>> bookmarks;
    std::vector<TableSnapshot> tables;
    std::vector<std::shared_ptr<ChangeData>> changes;
    std::vector<std::shared_ptr<SectionData>> sections;
    std::vector<SectionData> sectionStates;
    std::vector<FrameSnapshot> frames;
    std::vector<std::shared_ptr<PictureData>> pictures;
    std::vector<PictureData> pictureStates; // name, size and picture
    std::vector<std::shared_ptr<KeptInlineData>> kept;
};

class TextBody
{
public:
    TextBody();

    sal_Int32 length() const { return sal_Int32(m_aChars.size()); }
    const std::u16string& chars() const { return m_aChars; }
    const CharFormat& formatAt(sal_Int32 nPos) const { return m_aFormats[std::size_t(nPos)]; }
    sal_Int32 paragraphCount() const { return sal_Int32(m_aParas.size()); }
    sal_Int32 paragraphOf(sal_Int32 nPos) const;
    ParaFormat& paragraph(sal_Int32 nIndex) { return m_aParas[std::size_t(nIndex)]; }
    const ParaFormat& paragraph(sal_Int32 nIndex) const { return m_aParas[std::size_t(nIndex)]; }

    MarkRef mark(sal_Int32 nPos, bool bRightGravity);

    // Inserts text; "\r\n", "\r", "\n" and PARAGRAPH_BREAK end a paragraph, and the paragraphs
    // made take the format of the one split. The characters get rFormat. With pRecord the
    // insertion is recorded as a change. Returns the number of characters put in.
    sal_Int32 insert(sal_Int32 nPos, std::u16string_view aText, const CharFormat& rFormat,
                     const ChangeInfo* pRecord = nullptr);
    // The format new text at a place takes: that of the character before it in its paragraph,
    // else of the one after.
    CharFormat formatForInsert(sal_Int32 nPos) const;
    // Tables and annotations whose character goes leave the text, and frames anchored within
    // what goes (not at its ends).
    void erase(sal_Int32 nStart, sal_Int32 nEnd);
    // Takes out the text between two places; with pRecord as recording does: text of recorded
    // insertions goes at once, the rest stays marked as deleted (text deleted before stays as
    // it is). Returns the place behind what stayed, where text replacing it goes.
    sal_Int32 eraseRecorded(sal_Int32 nStart, sal_Int32 nEnd, const ChangeInfo* pRecord);
    // With pRecord, records that the characters between two places are about to be formatted.
    void recordFormat(sal_Int32 nStart, sal_Int32 nEnd, const ChangeInfo* pRecord);
    // The text between two places as the office gives it: paragraphs joined by "\n", tables
    // and annotations left out.
    std::u16string text(sal_Int32 nStart, sal_Int32 nEnd) const;
    template <class F> void formatRange(sal_Int32 nStart, sal_Int32 nEnd, F&& f)
    {
        for (sal_Int32 n = nStart; n < nEnd; ++n)
            f(m_aFormats[std::size_t(n)]);
    }
    // The text between two places as copied, and a copy put in at a place (the paragraphs made
    // take the format of the one split); with pRecord its text is recorded as inserted. Returns
    // the number of characters put in.
    TextFragment fragment(sal_Int32 nStart, sal_Int32 nEnd) const;
    sal_Int32 insertFragment(sal_Int32 nPos, const TextFragment& rFragment,
                             const ChangeInfo* pRecord = nullptr);
    // Appends a table in a paragraph of its own at a place (splitting the paragraph there).
    void insertTable(sal_Int32 nPos, const std::shared_ptr<TableData>& pTable);
    // Puts an annotation's character at a place.
    void insertAnnotation(sal_Int32 nPos, const std::shared_ptr<AnnotationData>& pAnnotation);

    std::vector<std::shared_ptr<AnnotationData>> annotations; // in the order added
    std::vector<std::shared_ptr<BookmarkData>> bookmarks;
    std::vector<std::shared_ptr<TableData>> tables;
    std::vector<std::shared_ptr<ChangeData>> changes; // in the order recorded
    std::vector<std::shared_ptr<SectionData>> sections;
    std::vector<std::shared_ptr<FrameData>> frames;
    std::vector<std::shared_ptr<PictureData>> pictures;
    std::vector<std::shared_ptr<KeptInlineData>> kept;

    // The sections by their first paragraph, those holding others first.
    std::vector<std::shared_ptr<SectionData>> sectionsInTextOrder() const;
    // The first and last paragraph of a section.
    std::pair<sal_Int32, sal_Int32> sectionParagraphs(const SectionData& rSection) const;
    // Makes a section of the paragraphs the two places lie in; false, changing nothing, where it
    // would overlap a section without holding it or lying in it.
    bool insertSection(sal_Int32 nStart, sal_Int32 nEnd, const std::shared_ptr<SectionData>& p);
    // Anchors a frame at a place; its text is made when it has none.
    void insertFrame(sal_Int32 nPos, const std::shared_ptr<FrameData>& pFrame);
    // Anchors a picture at a place, as a frame.
    void insertPicture(sal_Int32 nPos, const std::shared_ptr<PictureData>& pPicture);
    // Keeps an element the model does not know at a place.
    void insertKept(sal_Int32 nPos, std::u16string aXml);
    // The texts standing in this one: its tables' cells and its frames' texts.
    std::vector<std::shared_ptr<TextBody>> innerTexts() const;
    // Whether the text stands in this one, at any depth.
    bool contains(const TextBody& rText) const;

    // Adds a change over the text between two places, as reading a document does; false for an
    // empty or reversed range.
    bool addChange(ChangeKind eKind, const ChangeInfo& rInfo, sal_Int32 nStart, sal_Int32 nEnd);
    // Accepting keeps an insertion or a format and takes deleted text out; rejecting takes
    // inserted text out, keeps deleted text and puts the formats before back (when the
    // characters are still those that were formatted). A change that is not of this text is
    // passed over.
    void acceptChange(const std::shared_ptr<ChangeData>& pChange);
    void rejectChange(const std::shared_ptr<ChangeData>& pChange);
    void acceptAllChanges();
    void rejectAllChanges();
    // The changes by place, then by the order recorded.
    std::vector<std::shared_ptr<ChangeData>> changesInTextOrder() const;
    // The recorded deletion the character at a place lies in; null for none.
    const ChangeData* deletionAt(sal_Int32 nPos) const;

    // The annotations by place, then by the order added.
    std::vector<std::shared_ptr<AnnotationData>> annotationsInTextOrder() const;
    const TableData* tableAt(sal_Int32 nPos) const;

    TextSnapshot snapshot() const;
    // Puts the text back as it stood; marks made since then stay within the text.
    void restore(const TextSnapshot& rState);

    // A table cell's text: protected against the user's editing (the interfaces still edit it).
    bool cellProtected = false;
    // A cell's attributes as read beside its protection and value (its style), shared by the
    // cells a repeated one stood for.
    std::shared_ptr<const std::u16string> cellAttributes;

private:
    void moveMarks(sal_Int32 nPos, sal_Int32 nDelta);
    // Where a frame or picture put at a place is anchored: behind a table standing there.
    sal_Int32 anchorPlace(sal_Int32 nPos) const;
    // Changes whose text is all gone are gone too.
    void dropEmptyChanges();
    const ChangeData* changeAt(sal_Int32 nPos, ChangeKind eKind) const;

    std::u16string m_aChars;
    std::vector<CharFormat> m_aFormats;
    std::vector<ParaFormat> m_aParas;
    std::vector<std::weak_ptr<Mark>> m_aMarks;
};

// "Table1", or the next number no table of the text has.
std::u16string freeTableName(const TextBody& rBody);
// The first of "Prefix1", "Prefix2" ... that is not taken.
std::u16string freeName(std::u16string_view aPrefix,
                        const std::function<bool(const std::u16string&)>& rTaken);

// Why a package could not be read or written; the caller names the file.
class TextDocumentError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Bounds on what a document read from outside may make us hold.
struct TextLoadLimits
{
    sal_Int32 nMaxCharacters = 16 * 1024 * 1024;
    sal_Int32 nMaxTableCells = MAX_TABLE_CELLS;
    sal_Int32 nMaxSpaceRun = 65536; // text:s c
};

// The page style "Standard", the document's one page style. Lengths in 1/100 mm (A4 with 2 cm
// margins by default).
struct PageFormat
{
    sal_Int32 width = 21000;
    sal_Int32 height = 29700;
    sal_Int32 leftMargin = 2000;
    sal_Int32 rightMargin = 2000;
    sal_Int32 topMargin = 2000;
    sal_Int32 bottomMargin = 2000;
    sal_Int32 headerHeight = 0;
    sal_Int32 headerBodyDistance = 0;
    sal_Int32 footerBodyDistance = 0;
    bool gridDisplay = false;
    bool operator==(const PageFormat&) const = default;
};

// A form control of one of the document's forms, shown by a control shape on the draw page (its
// size kept as stored, for a layout this office does not have). Positions count from 0.
enum class FormControlKind
{
    Text,
    ListBox,
    CheckBox,
    Radio,
    Date,
    Time,
    TextArea // several lines; rich when it holds paragraphs
};

struct FormControlData
{
    FormControlKind kind = FormControlKind::Text;
    std::u16string name;
    std::u16string text;  // a text field's value
    std::u16string label; // a check box's or option button's
    std::vector<std::u16string> items;
    std::vector<sal_Int16> selected; // ascending
    sal_Int16 state = 0;             // 0 unchecked, 1 checked, 2 undetermined
    // A date field's date as YYYYMMDD, a time field's time as HHMMSShh (hundredths); none: empty.
    std::optional<sal_Int32> value;
    bool enabled = true;
    bool readOnly = false;
    bool multiSelection = false;
    bool richText = false; // a text area's text is paragraphs, one a line
    std::u16string width = u"4cm";
    std::u16string height = u"0.8cm";
    // Read from a file: the attributes (with the namespaces they use) and the children the model
    // does not know, each child an element standing on its own, kept as the file had them.
    std::optional<std::u16string> keptAttributes;
    std::vector<std::u16string> keptChildren;
    // A list box's entries as read with the attributes of each the model does not know (their
    // values), kept for an entry of the same text at the same place.
    std::vector<std::pair<std::u16string, std::u16string>> keptItems;
    std::u16string id; // as read, kept: other elements may name the control by it
};

// An element of a file the model does not know, standing on its own (declaring the namespaces
// it uses), kept to be stored as it was read.
struct KeptElement
{
    std::size_t before = 0; // the modelled controls before it, where it stood in a form
    std::u16string xml;
};

// A form holding form controls, in their order.
struct FormData
{
    std::u16string name = u"Standard";
    std::vector<std::shared_ptr<FormControlData>> controls;
    // Read from a file: the form's attributes beside its name, and the controls of other kinds,
    // the forms in it, its properties and event listeners, with the shapes showing such controls.
    std::optional<std::u16string> keptAttributes;
    std::vector<KeptElement> kept;
    std::vector<std::u16string> keptShapes;
};

// An entry of the package the model does not read (settings, macros, configurations), kept
// as the file had it, by its path in the package ("Basic/Standard/Module1.xml"); a storage's
// entry keeps its media type.
struct KeptEntry
{
    std::u16string path;
    std::u16string mediaType;
    bool storage = false;
    bool compressed = true;
    std::vector<sal_uInt8> bytes;
};

struct TextDocumentData
{
    std::shared_ptr<TextBody> body = std::make_shared<TextBody>();
    PageFormat page;
    bool recordChanges = false;
    std::u16string title;
    std::u16string author;
    std::vector<FormData> forms; // in the document's order
    // Document information beside the title and author, and the four user fields (name, text).
    std::u16string subject;
    std::vector<std::u16string> keywords; // one for each meta:keyword, in their order
    std::u16string description;
    std::pair<std::u16string, std::u16string> userFields[4] = {
        {u"Info 1", {}}, {u"Info 2", {}}, {u"Info 3", {}}, {u"Info 4", {}}};
    // The user fields a file holds beyond the four: not the document information's, kept.
    std::vector<std::pair<std::u16string, std::u16string>> moreUserFields;
    // The items of the document's meta data the model does not know (creation date, statistics,
    // editing cycles, templates...), in their order; the generator and date as read. A new
    // document names this program as its generator; the date is that of the last save.
    std::vector<std::u16string> keptMeta;
    // The automatic list styles of the file's content.xml, its named styles (list styles among
    // them) by family and name ("paragraph Text_20_body") and the fonts its styles.xml declares,
    // kept as it had them.
    std::vector<std::u16string> keptListStyles;
    // The automatic styles of content.xml for tables, their columns, rows and cells, as read.
    std::vector<std::u16string> keptTableStyles;
    // The package's other entries (beside its streams of text, styles and meta data, its
    // pictures, which the text's pictures give, and its thumbnail, which would show the text
    // as it was), storages before what they hold.
    std::vector<KeptEntry> keptEntries;
    // From styles.xml as read: its automatic styles beside the page layout of the standard
    // page (by name, for its headers' and footers' paragraphs and other master pages), what the
    // standard master page holds (headers and footers) and the other master pages.
    std::vector<std::pair<std::u16string, std::u16string>> keptPageStyles;
    std::u16string keptMasterPageContent;
    std::vector<std::u16string> keptMasterPages;
    std::vector<std::pair<std::u16string, std::u16string>> keptStyles;
    std::vector<std::u16string> keptFontFaces;
    // The character format each named paragraph style the paragraphs take gives their text.
    std::map<std::u16string, CharFormat> namedStyleFormats;
    std::u16string generator;
    std::u16string date;
    // The attributes of office:forms as read, and the ids the kept controls use (which the
    // modelled ones do not take when stored).
    std::optional<std::u16string> formsAttributes;
    std::set<std::u16string> keptControlIds;
};

// Reads an OpenDocument text package; throws TextDocumentError, returns nothing half read.
TextDocumentData readTextDocument(const void* pData, std::size_t nSize,
                                  const TextLoadLimits& rLimits = {});
// The package bytes (mimetype, content.xml, styles.xml, meta.xml, manifest).
std::vector<sal_uInt8> writeTextDocument(const TextDocumentData& rDoc);

} // namespace textdoc
