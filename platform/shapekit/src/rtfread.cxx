// The rich text reader: a tokenizer over the whole input and a group stack holding what a
// group may change (skipped destination, Unicode fallback count, paragraph properties). Only
// text and the properties that give an outline level are kept; formatting is dropped.

#include "rtfread.hxx"

#include <basetools/stream.hxx>
#include <rtl/textcvt.h>
#include <rtl/ustrbuf.hxx>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

namespace shapekit::rtf
{
namespace
{
// Turns rich text into plain paragraphs with levels, or into table rows, in one pass over a buffer
// read whole beforehand. Run splits the input into braces, backslash words and plain bytes; bytes
// gather undecoded and are converted to text before anything that must follow them. A brace copies
// or drops the group's state, so skipping, indents and the fallback count end with their group,
// while the code page and the text so far belong to the whole reader. Finished text leaves through
// endParagraph or, inside a table row, through tableWord. Results reach the caller's vector after
// a run without error.
constexpr sal_Int16 MAX_LEVEL = 9;
// A twip is 1/1440 inch, so a quarter inch of left indent makes one level.
constexpr sal_Int32 TWIPS_PER_LEVEL = 360;
// Both limits are inclusive: 65534 characters or paragraphs are taken, one more is refused.
constexpr std::size_t MAX_PARA_LEN = 0xFFFE;
constexpr std::size_t MAX_PARAS = 0xFFFE;
// A list label that a producer writes as text ("•\t", "12.\t") before the item itself.
constexpr sal_Int32 MAX_LABEL_LEN = 8;

// Groups whose content is no document text.
constexpr std::string_view aSkippedDestinations[] = {"fonttbl",    "colortbl",
                                                     "stylesheet", "info",
                                                     "pict",       "object",
                                                     "header",     "headerl",
                                                     "headerr",    "headerf",
                                                     "footer",     "footerl",
                                                     "footerr",    "footerf",
                                                     "footnote",   "fldinst",
                                                     "listtable",  "listoverridetable",
                                                     "listtext",   "pntext",
                                                     "pntxta",     "pntxtb",
                                                     "pn",         "rsidtbl",
                                                     "generator",  "xmlnstbl",
                                                     "themedata",  "colorschememapping",
                                                     "datastore",  "latentstyles",
                                                     "revtbl",     "filetbl",
                                                     "bkmkstart",  "bkmkend",
                                                     "shp",        "shppict",
                                                     "nonshppict", "private",
                                                     "template",   "userprops",
                                                     "docvar",     "annotation",
                                                     "atnid",      "atnauthor",
                                                     "comment",    "keywords",
                                                     "title",      "subject",
                                                     "author",     "operator",
                                                     "company",    "manager",
                                                     "category",   "doccomm",
                                                     "hlinkbase",  "objdata",
                                                     "mmath",      "picprop"};

struct Symbol
{
    std::string_view sWord;
    sal_Unicode cChar;
};

// \line becomes a blank, so a forced line break does not split the paragraph or put a control
// character into its text.
constexpr Symbol aSymbols[] = {{"tab", u'\t'},        {"emdash", 0x2014},    {"endash", 0x2013},
                               {"bullet", 0x2022},    {"lquote", 0x2018},    {"rquote", 0x2019},
                               {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
                               {"enspace", 0x2002},   {"qmspace", 0x2005},   {"line", u' '},
                               {"zwj", 0x200D},       {"zwnj", 0x200C}};

// Copied with the group and put back to these defaults by \pard. The two levels use -1 for "not
// given", because 0 is a valid level for both.
struct ParaProps
{
    sal_Int32 nLeftIndent = 0;
    // Below zero means a hanging indent, which endParagraph takes as the sign of a list item.
    sal_Int32 nFirstIndent = 0;
    sal_Int32 nOutlineLevel = -1;
    sal_Int32 nListLevel = -1;
};

struct GroupState
{
    bool bSkip = false;
    sal_Int32 nUnicodeSkip = 1;
    ParaProps aProps;
};

// Compares the whole word, so "pn" does not catch "pntext"; each such word needs its own entry.
bool isSkippedDestination(std::string_view sWord)
{
    return std::find(std::begin(aSkippedDestinations), std::end(aSkippedDestinations), sWord) !=
           std::end(aSkippedDestinations);
}

// Gives -1 for a character that is no hex digit, which the caller treats as damaged input.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// ASCII letters alone make up a control word. Testing the ranges directly keeps the result
// independent of the locale and of whether char is signed.
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Serves one run over one buffer. It holds references, so the data and the output vectors must
// outlive it, and it may leave partial output there on an error; Read and ReadTable therefore hand
// it local vectors.
class Reader
{
public:
    // With pRows the table words are obeyed and rows are collected; without it they pass as
    // unknown words.
    Reader(const std::vector<char>& rData, std::vector<Paragraph>& rOut,
           std::vector<TableRow>* pRows = nullptr)
        : mrData(rData), mrOut(rOut), mpRows(pRows)
    {
    }

    ErrCode Run();

private:
    ErrCode controlWord();
    ErrCode controlSymbol();
    ErrCode word(std::string_view sWord, bool bHasParam, sal_Int32 nParam);
    void textByte(char c);
    void textChar(sal_Unicode c);
    void flushBytes();
    ErrCode endParagraph();
    /** The table words, when rows are read; nothing for other words. */
    std::optional<ErrCode> tableWord(std::string_view sWord, bool bHasParam, sal_Int32 nParam);
    sal_Int16 level() const;
    void setCodePage(sal_uInt32 nCodePage);

    // Needs a non-empty stack. That holds because Run starts at a checked opening brace and
    // returns when the outermost group closes. The reference is good until the next push or pop;
    // word() may keep it, since nothing it calls changes the stack.
    GroupState& state() { return maStack.back(); }

    const std::vector<char>& mrData;
    std::vector<Paragraph>& mrOut;
    std::size_t mnPos = 0;
    std::vector<GroupState> maStack;
    // Bytes in meEncoding not yet converted. They come before whatever is appended to maText next,
    // so flushBytes has to run first.
    std::string maBytes;
    rtl::OUStringBuffer maText;
    // Fallback characters of a \u still to be dropped.
    sal_Int32 mnPendingSkip = 0;
    rtl_TextEncoding meEncoding = RTL_TEXTENCODING_MS_1252;
    bool mbSeenRtf = false;
    std::vector<TableRow>* mpRows;
    // True from \trowd to \row; decides whether \par ends a paragraph of a cell or is swallowed as
    // lying outside a table.
    bool mbInRow = false;
    std::vector<rtl::OUString> maCell; // the paragraphs of the cell being read
};

ErrCode Reader::Run()
{
    while (mnPos < mrData.size() && (mrData[mnPos] == ' ' || mrData[mnPos] == '\r' ||
                                     mrData[mnPos] == '\n' || mrData[mnPos] == '\t'))
        ++mnPos;
    static constexpr std::string_view sMagic = "{\\rtf";
    // The length is tested first, so the comparison does not read past the end. The position stays
    // on the brace, which the loop then pushes as the first group.
    if (mrData.size() - mnPos < sMagic.size() ||
        std::memcmp(mrData.data() + mnPos, sMagic.data(), sMagic.size()) != 0)
        return QVSTREAM_FORMAT_ERROR;

    while (mnPos < mrData.size())
    {
        const char c = mrData[mnPos++];
        switch (c)
        {
        case '{':
            if (maStack.size() >= std::size_t(MAX_GROUP_DEPTH))
                return QVSTREAM_FORMAT_ERROR;
            // Ends the byte run at the brace, so that a lead byte before it is not paired with a
            // byte inside the group.
            flushBytes();
            // The conditional yields a temporary copy, so growing the vector cannot invalidate the
            // state being pushed.
            maStack.push_back(maStack.empty() ? GroupState() : state());
            // Fallback characters do not reach across a group's border; a count left over would
            // eat real text.
            mnPendingSkip = 0;
            break;
        case '}':
            // Has to come before the length test below, or a last paragraph still held as bytes
            // would look empty and be lost.
            flushBytes();
            if (maStack.empty())
                return QVSTREAM_FORMAT_ERROR;
            if (maStack.size() == 1)
            {
                // The document's group is closed (a last paragraph may lack its end); what
                // follows it is no part of it.
                const ErrCode nError =
                    maText.getLength() > 0 ? endParagraph() : ErrCode(ERRCODE_NONE);
                // Cleared after endParagraph, which reads the indents and levels from the top of
                // the stack. "{\rtf1 A\par B}" gives A and B, while "{\rtf1 A\par}" gives A alone.
                maStack.clear();
                return nError;
            }
            maStack.pop_back();
            mnPendingSkip = 0;
            break;
        case '\\':
        {
            const ErrCode nError = controlWord();
            if (nError != ERRCODE_NONE)
                return nError;
            break;
        }
        // Raw line ends merely wrap the file; a paragraph ends at \par, \sect or a line end
        // escaped by a backslash.
        case '\r':
        case '\n':
            break;
        default:
            textByte(c);
            break;
        }
    }
    // The input ended inside a group: it was cut off.
    return QVSTREAM_FORMAT_ERROR;
}

// Starts just behind the backslash and leaves the position behind the word, its number and one
// delimiting blank.
ErrCode Reader::controlWord()
{
    if (mnPos >= mrData.size())
        return QVSTREAM_FORMAT_ERROR;
    if (!isLetter(mrData[mnPos]))
        return controlSymbol();

    const std::size_t nStart = mnPos;
    while (mnPos < mrData.size() && isLetter(mrData[mnPos]))
        ++mnPos;
    const std::string_view sWord(mrData.data() + nStart, mnPos - nStart);
    if (sWord.size() > 32)
        return QVSTREAM_FORMAT_ERROR;

    bool bNegative = false;
    if (mnPos < mrData.size() && mrData[mnPos] == '-')
    {
        bNegative = true;
        ++mnPos;
    }
    bool bHasParam = false;
    sal_Int64 nValue = 0;
    // Holding the value at the limit at each digit keeps the next multiplication within 64 bits,
    // and the result can still be negated in 32.
    while (mnPos < mrData.size() && isDigit(mrData[mnPos]))
    {
        bHasParam = true;
        // Longer numbers are no valid parameters; they are held at the limit.
        nValue = std::min<sal_Int64>(nValue * 10 + (mrData[mnPos] - '0'), SAL_MAX_INT32);
        ++mnPos;
    }
    if (bNegative && !bHasParam)
        return QVSTREAM_FORMAT_ERROR;
    if (mnPos < mrData.size() && mrData[mnPos] == ' ')
        ++mnPos;
    return word(sWord, bHasParam, sal_Int32(bNegative ? -nValue : nValue));
}

ErrCode Reader::controlSymbol()
{
    const char c = mrData[mnPos++];
    switch (c)
    {
    case '\'':
    {
        if (mrData.size() - mnPos < 2)
            return QVSTREAM_FORMAT_ERROR;
        const int nHigh = hexValue(mrData[mnPos]);
        const int nLow = hexValue(mrData[mnPos + 1]);
        if (nHigh < 0 || nLow < 0)
            return QVSTREAM_FORMAT_ERROR;
        mnPos += 2;
        textByte(char(nHigh * 16 + nLow));
        return ERRCODE_NONE;
    }
    case '*':
        // Skips the rest of the group whatever word follows, so unlisted destinations marked this
        // way are dropped too.
        state().bSkip = true;
        return ERRCODE_NONE;
    case '\\':
    case '{':
    case '}':
        textByte(c);
        return ERRCODE_NONE;
    case '~':
        textChar(0x00A0);
        return ERRCODE_NONE;
    case '_':
        textChar(0x2011);
        return ERRCODE_NONE;
    // An escaped line end means the same as \par.
    case '\r':
    case '\n':
        return state().bSkip ? ERRCODE_NONE : endParagraph();
    default:
        // Optional hyphens, index and formula marks: nothing of the text.
        if (mnPendingSkip > 0 && !state().bSkip)
            --mnPendingSkip;
        return ERRCODE_NONE;
    }
}

// The order of the tests matters: \bin first, as its data may hold braces and backslashes even in
// a skipped group; then the header; then destinations; then the skip test, which keeps words of
// dropped groups from changing properties or tables.
ErrCode Reader::word(std::string_view sWord, bool bHasParam, sal_Int32 nParam)
{
    GroupState& rState = state();
    if (sWord == "bin")
    {
        // Binary data is skipped by its length, wherever it stands.
        const std::size_t nLength = bHasParam && nParam > 0 ? std::size_t(nParam) : 0;
        // Compared with what is left rather than added to the position, so a huge length cannot
        // overflow.
        if (nLength > mrData.size() - mnPos)
            return QVSTREAM_FORMAT_ERROR;
        mnPos += nLength;
        return ERRCODE_NONE;
    }
    if (!mbSeenRtf)
    {
        // The opening test in Run matches a prefix, so a longer word such as \rtfx gets this far
        // and is refused here.
        if (sWord != "rtf")
            return QVSTREAM_FORMAT_ERROR;
        mbSeenRtf = true;
        return ERRCODE_NONE;
    }
    if (isSkippedDestination(sWord))
    {
        // Groups opened inside copy the flag, so everything nested is skipped until this group
        // closes.
        rState.bSkip = true;
        return ERRCODE_NONE;
    }
    if (rState.bSkip)
        return ERRCODE_NONE;
    if (const std::optional<ErrCode> oTable = tableWord(sWord, bHasParam, nParam))
        return *oTable;

    if (sWord == "ansi")
        setCodePage(1252);
    else if (sWord == "mac")
        setCodePage(10000);
    else if (sWord == "pc")
        setCodePage(437);
    else if (sWord == "pca")
        setCodePage(850);
    else if (sWord == "ansicpg" && bHasParam && nParam > 0)
        setCodePage(sal_uInt32(nParam));
    else if (sWord == "uc")
        rState.nUnicodeSkip = bHasParam ? std::clamp<sal_Int32>(nParam, 0, 16) : 1;
    else if (sWord == "u" && bHasParam)
    {
        // The parameter is a signed 16-bit number for one UTF-16 unit: -10179 + 65536 = 55357, the
        // surrogate 0xD83D. Characters beyond 16 bits come as two such words.
        textChar(sal_Unicode(nParam < 0 ? nParam + 0x10000 : nParam));
        // Set after textChar, which would otherwise take the new character for its own fallback
        // and drop it.
        mnPendingSkip = rState.nUnicodeSkip;
    }
    else if (sWord == "par" || sWord == "sect")
        return endParagraph();
    else if (sWord == "pard")
        rState.aProps = ParaProps();
    else if (sWord == "li")
        rState.aProps.nLeftIndent = bHasParam ? nParam : 0;
    else if (sWord == "fi")
        rState.aProps.nFirstIndent = bHasParam ? nParam : 0;
    else if (sWord == "outlinelevel")
        rState.aProps.nOutlineLevel = bHasParam ? nParam : -1;
    else if (sWord == "ilvl")
        rState.aProps.nListLevel = bHasParam ? nParam : -1;
    else
    {
        for (const Symbol& r : aSymbols)
            if (r.sWord == sWord)
            {
                textChar(r.cChar);
                return ERRCODE_NONE;
            }
        // A word that stands for no character still counts as one fallback character.
        if (mnPendingSkip > 0)
            --mnPendingSkip;
    }
    return ERRCODE_NONE;
}

void Reader::setCodePage(sal_uInt32 nCodePage)
{
    // Bytes gathered so far belong to the old code page and must be converted before it changes.
    flushBytes();
    const rtl_TextEncoding eEncoding = rtl_getTextEncodingFromWindowsCodePage(nCodePage);
    // An encoding that is not byte-based cannot decode maBytes, so Windows 1252 stands in for it.
    meEncoding = rtl_isOctetTextEncoding(eEncoding) ? eEncoding : RTL_TEXTENCODING_MS_1252;
}

// The skip test comes first, so bytes in a dropped group do not use up the fallback count.
void Reader::textByte(char c)
{
    if (state().bSkip)
        return;
    if (mnPendingSkip > 0)
    {
        --mnPendingSkip;
        return;
    }
    maBytes.push_back(c);
}

void Reader::textChar(sal_Unicode c)
{
    if (state().bSkip)
        return;
    if (mnPendingSkip > 0)
    {
        --mnPendingSkip;
        return;
    }
    // Keeps the order of the text: bytes read before this character must be in maText first.
    flushBytes();
    maText.append(c);
}

void Reader::flushBytes()
{
    if (maBytes.empty())
        return;
    // Bytes of a multi-byte code page come as a run of \'xx, so a run converts at once.
    maText.append(rtl::OUString(maBytes.data(), sal_Int32(maBytes.size()), meEncoding));
    maBytes.clear();
}

// An outline level wins over a list level, and that over the indent. Outline levels are taken as
// they are, up to 9; list levels count from 0 and move up by one, so 0 gives 1 and 8 gives 9.
sal_Int16 Reader::level() const
{
    const ParaProps& r = maStack.back().aProps;
    if (r.nOutlineLevel >= 0)
        return sal_Int16(std::min<sal_Int32>(r.nOutlineLevel, MAX_LEVEL));
    // Clamped before the step and rounded in a wider type: a parameter may be the largest number.
    if (r.nListLevel >= 0)
        return sal_Int16(std::min<sal_Int32>(r.nListLevel, MAX_LEVEL - 1) + 1);
    // Rounded to the nearest step, at least 1: 100 twips give 1, 500 give (500 + 180) / 360 = 1,
    // and 540 give 2.
    if (r.nLeftIndent > 0)
        return sal_Int16(std::clamp<sal_Int64>(
            (sal_Int64(r.nLeftIndent) + TWIPS_PER_LEVEL / 2) / TWIPS_PER_LEVEL, 1, MAX_LEVEL));
    return 0;
}

// An empty result lets word() go on with the word; a value, even ERRCODE_NONE, means it is dealt
// with.
std::optional<ErrCode> Reader::tableWord(std::string_view sWord, bool bHasParam, sal_Int32 nParam)
{
    if (!mpRows)
        return std::nullopt;
    if (sWord == "trowd")
    {
        // a row definition: a new row, or the row being read defined again
        if (!mbInRow)
        {
            if (mpRows->size() >= MAX_TABLE_LINES)
                return ERRCODE_IO_NOTSUPPORTED;
            mpRows->emplace_back();
            mbInRow = true;
            maCell.clear();
            // Text gathered since the last row stood outside the tables and must not run into the
            // first cell.
            maText.setLength(0);
            maBytes.clear();
        }
        // A repeated definition replaces the edges but keeps the cells already read, so a row
        // defined again before its \row loses no content.
        mpRows->back().aCellEdges.clear();
        return ERRCODE_NONE;
    }
    // Swallowed so that text between tables does not pile up as paragraphs; other words still work
    // there, such as those that set the code page.
    if (!mbInRow)
        return sWord == "par" || sWord == "sect" ? std::optional<ErrCode>(ERRCODE_NONE)
                                                 : std::nullopt;
    TableRow& rRow = mpRows->back();
    if (sWord == "cellx")
    {
        if (rRow.aCellEdges.size() >= MAX_TABLE_LINES)
            return ERRCODE_IO_NOTSUPPORTED;
        rRow.aCellEdges.push_back(bHasParam ? nParam : 0);
        return ERRCODE_NONE;
    }
    // Converted first, since both the length check and the test for an empty last paragraph look
    // at maText alone.
    flushBytes();
    if (std::size_t(maText.getLength()) > MAX_PARA_LEN || maCell.size() >= MAX_PARAS)
        return ERRCODE_IO_NOTSUPPORTED;
    if (sWord == "par")
    {
        maCell.push_back(maText.makeStringAndClear());
        mnPendingSkip = 0;
        return ERRCODE_NONE;
    }
    if (sWord == "cell")
    {
        // Gives a cell at least one paragraph: "\cell" alone yields one empty text, "A\par\cell"
        // yields A, and "A\par B\cell" yields A and B.
        if (maText.getLength() > 0 || maCell.empty())
            maCell.push_back(maText.makeStringAndClear());
        if (rRow.aCells.size() >= MAX_TABLE_LINES)
            return ERRCODE_IO_NOTSUPPORTED;
        rRow.aCells.push_back(std::move(maCell));
        // A moved-from vector has no specified content, so it is emptied before the next cell uses
        // it.
        maCell.clear();
        return ERRCODE_NONE;
    }
    if (sWord == "row")
    {
        // text after the last cell belongs to no cell
        mbInRow = false;
        maCell.clear();
        maText.setLength(0);
        maBytes.clear();
        return ERRCODE_NONE;
    }
    return std::nullopt;
}

// Takes the properties in force at the paragraph's end, not at its start, and leaves maText empty
// for the next one.
ErrCode Reader::endParagraph()
{
    flushBytes();
    rtl::OUString aText = maText.makeStringAndClear();
    // A hanging indent with a label before a tab is a list item whose label is text only.
    if (maStack.back().aProps.nFirstIndent < 0)
    {
        // "12.\tItem" has its tab at 3 and becomes "Item". A tab at the very start, or after more
        // than eight characters, leaves the text whole.
        const sal_Int32 nTab = aText.indexOf(u'\t');
        if (nTab > 0 && nTab <= MAX_LABEL_LEN)
            aText = aText.copy(nTab + 1);
    }
    // Measured after the label is gone, so the limit applies to the text that is stored.
    if (std::size_t(aText.getLength()) > MAX_PARA_LEN || mrOut.size() >= MAX_PARAS)
        return ERRCODE_IO_NOTSUPPORTED;
    mrOut.push_back(Paragraph{aText, level()});
    mnPendingSkip = 0;
    return ERRCODE_NONE;
}
} // namespace

namespace
{
// A short block ends the loop at the end of the stream as well as on a failure; the stream's error
// state then tells which it was.
ErrCode readAll(QvStream& rStream, std::vector<char>& rData)
{
    char aBlock[4096];
    for (;;)
    {
        const sal_Size nRead = rStream.Read(aBlock, sizeof aBlock);
        rData.insert(rData.end(), aBlock, aBlock + nRead);
        if (nRead < sizeof aBlock)
            break;
    }
    return rStream.GetError();
}
} // namespace

ErrCode ReadTable(QvStream& rStream, std::vector<TableRow>& rRows)
{
    std::vector<char> aData;
    if (const ErrCode nError = readAll(rStream, aData); nError != ERRCODE_NONE)
        return nError;
    // Takes paragraphs that end outside the row handling; it is dropped on return.
    std::vector<Paragraph> aOutside;
    std::vector<TableRow> aRows;
    const ErrCode nError = Reader(aData, aOutside, &aRows).Run();
    if (nError != ERRCODE_NONE)
        return nError;
    // Replaces the caller's rows instead of adding to them, and is reached on success alone.
    rRows = std::move(aRows);
    return ERRCODE_NONE;
}

ErrCode Read(QvStream& rStream, std::vector<Paragraph>& rParagraphs)
{
    std::vector<char> aData;
    char aBlock[4096];
    for (;;)
    {
        const sal_Size nRead = rStream.Read(aBlock, sizeof aBlock);
        aData.insert(aData.end(), aBlock, aBlock + nRead);
        if (nRead < sizeof aBlock)
            break;
    }
    if (rStream.GetError() != ERRCODE_NONE)
        return rStream.GetError();

    // Filled apart from the caller's vector, which keeps its old content when the input proves
    // damaged halfway.
    std::vector<Paragraph> aParagraphs;
    const ErrCode nError = Reader(aData, aParagraphs).Run();
    if (nError != ERRCODE_NONE)
        return nError;
    rParagraphs = std::move(aParagraphs);
    return ERRCODE_NONE;
}
} // namespace shapekit::rtf
