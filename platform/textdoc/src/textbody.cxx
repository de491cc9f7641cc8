// The text body: characters with a format each, a format per paragraph, and marks that follow
// edits.
#include <textdoc/textmodel.hxx>

#include <algorithm>
#include <atomic>
#include <cassert>

namespace textdoc
{

// Cells lie row by row, so the cell of a column and row stands at row * columns + column. rows and
// columns have to be set before the call. Cells held before are let go, and each new one is a text
// of its own with one empty paragraph.
void TableData::makeCells()
{
    cells.clear();
    for (sal_Int32 n = 0; n < rows * columns; ++n)
        cells.push_back(std::make_shared<TextBody>());
}

// Puts empty rows in before row nIndex; nIndex == rows appends them. With 3 columns and 2 rows,
// insertRows(1, 2) puts 6 cells in at index 3, and the old row 1 becomes row 3. On false the table
// is as it was.
bool TableData::insertRows(sal_Int32 nIndex, sal_Int32 nCount)
{
    // The cell list has to match rows * columns before any index is worked out from it. The row
    // sum is taken in 64 bits, so a huge nCount is refused rather than wrapping round.
    if (cells.size() != std::size_t(rows) * std::size_t(columns) || nIndex < 0 || nIndex > rows ||
        nCount < 1 || sal_Int64(rows) + nCount > MAX_TABLE_CELLS / columns)
        return false;
    std::vector<std::shared_ptr<TextBody>> aNew;
    for (sal_Int32 n = 0; n < nCount * columns; ++n)
        aNew.push_back(std::make_shared<TextBody>());
    cells.insert(cells.begin() + std::ptrdiff_t(nIndex) * columns, aNew.begin(), aNew.end());
    rows += nCount;
    // Rows put in above the end of the header become header rows: with headerRows 1, index 0 makes
    // the header grow, while index 1 adds ordinary rows below it.
    if (nIndex < headerRows)
        headerRows += nCount;
    return true;
}

// The cell is found by its address, not by its text, since many cells may read alike. When it
// isn't one of this table's cells, rColumn and rRow keep their values.
bool TableData::findCell(const TextBody& rCell, sal_Int32& rColumn, sal_Int32& rRow) const
{
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i].get() == &rCell)
        {
            // Undoes the row by row order: with 3 columns, index 7 is column 1, row 2.
            rColumn = sal_Int32(i % std::size_t(columns));
            rRow = sal_Int32(i / std::size_t(columns));
            return true;
        }
    return false;
}

namespace
{
// Text table columns are named by the 52 letters "A"-"Z", "a"-"z", then by two of them ("AA",
// "AB", ...), as the office control addresses them; not by the spreadsheet's "AA" after "Z".
constexpr std::u16string_view COLUMN_LETTERS =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Gives 0 to 51, or -1 for a character that is no column letter; parseCellName ends its run of
// letters at the -1.
sal_Int64 columnDigit(char16_t c)
{
    const std::size_t n = COLUMN_LETTERS.find(c);
    return n == std::u16string_view::npos ? -1 : sal_Int64(n);
}
} // namespace

// Column and row count from 0 and must not be negative; the name counts rows from 1, so column 0,
// row 0 is "A1".
std::u16string cellName(sal_Int32 nColumn, sal_Int32 nRow)
{
    const sal_Int32 nBase = sal_Int32(COLUMN_LETTERS.size());
    // The last letter is a plain digit from 0. The letters before it have no zero, as a missing
    // letter is not an "A", hence the n - 1 in the loop. Column 51 is "z"; column 52 leaves 0 and
    // n = 1, which gives "AA"; column 2756 is the first with three letters, "AAA".
    std::u16string aLetters(1, COLUMN_LETTERS[std::size_t(nColumn % nBase)]);
    for (sal_Int32 n = nColumn / nBase; n > 0; n = (n - 1) / nBase)
        aLetters.insert(aLetters.begin(), COLUMN_LETTERS[std::size_t((n - 1) % nBase)]);
    std::string aRow = std::to_string(nRow + 1);
    return aLetters + std::u16string(aRow.begin(), aRow.end());
}

// The inverse of cellName. rColumn and rRow are written on success alone. Whether a table has such
// a cell is not checked here, so the caller compares the result with the table's size.
bool parseCellName(std::u16string_view aName, sal_Int32& rColumn, sal_Int32& rRow)
{
    const sal_Int64 nBase = sal_Int64(COLUMN_LETTERS.size());
    std::size_t i = 0;
    // Starting at -1 lets the first letter count as itself while each further one moves past all
    // shorter names: "A" is (-1 + 1) * 52 + 0 = 0, and "AA" then (0 + 1) * 52 + 0 = 52.
    sal_Int64 nColumn = -1;
    // Four letters at most keep the column within sal_Int32. A fifth letter stays for the row
    // loop, which refuses it as no digit.
    for (; i < aName.size() && i < 4 && columnDigit(aName[i]) >= 0; ++i)
        nColumn = (nColumn + 1) * nBase + columnDigit(aName[i]);
    // Letters and digits are both needed. Up to 7 digits give at most 9999999, which fits
    // sal_Int32.
    if (i == 0 || i == aName.size() || aName.size() - i > 7)
        return false;
    sal_Int64 nRow = 0;
    for (; i < aName.size(); ++i)
    {
        if (aName[i] < u'0' || aName[i] > u'9')
            return false;
        nRow = nRow * 10 + (aName[i] - u'0');
    }
    // Rows are named from 1, so "A0" names no cell.
    if (nRow < 1)
        return false;
    rColumn = sal_Int32(nColumn);
    rRow = sal_Int32(nRow - 1);
    return true;
}

// An empty text has one paragraph already. There is one paragraph entry more than there are breaks
// in the characters, and insert and erase keep it so.
TextBody::TextBody() : m_aParas(1) {}

// Counts the breaks before nPos, so a place just before a break still belongs to the paragraph
// that break ends. In "ab", break, "cd", places 0 to 2 are in paragraph 0 and 3 to 5 in paragraph
// 1. The cost grows with nPos.
sal_Int32 TextBody::paragraphOf(sal_Int32 nPos) const
{
    nPos = std::clamp(nPos, sal_Int32(0), length());
    return sal_Int32(std::count(m_aChars.begin(), m_aChars.begin() + nPos, PARAGRAPH_BREAK));
}

// The body keeps a weak pointer, so a mark follows edits as long as someone holds the returned
// reference. Right gravity means that text put in exactly at the mark pushes it along; without it
// the mark stays before that text.
MarkRef TextBody::mark(sal_Int32 nPos, bool bRightGravity)
{
    auto pMark =
        std::make_shared<Mark>(Mark{std::clamp(nPos, sal_Int32(0), length()), bRightGravity});
    // Marks nobody holds any more are cleared out here, which keeps the list from growing with
    // every mark ever made.
    std::erase_if(m_aMarks, [](const std::weak_ptr<Mark>& r) { return r.expired(); });
    m_aMarks.push_back(pMark);
    return pMark;
}

// The start stays before text put in at it and the end moves behind such text, so typing at either
// edge widens the bookmark.
void BookmarkData::setRange(TextBody& rBody, sal_Int32 nStart, sal_Int32 nEnd)
{
    start = rBody.mark(nStart, false);
    end = rBody.mark(nEnd, true);
    // An empty bookmark has both marks at one place, where their gravities would pull them apart.
    // While the end stands at its start it takes the start's gravity, so text put in there leaves
    // the bookmark empty. The pointer doesn't keep the start alive: both marks are to be dropped
    // together.
    if (nStart == nEnd)
        end->follows = start.get();
}

// Brings the marks in line with an edit at nPos: nDelta characters put in when positive, taken out
// behind nPos when negative. Marks before nPos stay where they are.
void TextBody::moveMarks(sal_Int32 nPos, sal_Int32 nDelta)
{
    // Matters just for marks exactly at the place of an insertion: tells whether such a mark goes
    // behind the new text, by its own gravity or by that of the mark it follows there.
    auto behind = [nPos](const Mark& r)
    {
        if (r.pos != nPos)
            return false;
        return r.follows && r.follows->pos == nPos ? r.follows->rightGravity : r.rightGravity;
    };
    std::vector<MarkRef> aMoving;
    for (const std::weak_ptr<Mark>& r : m_aMarks)
    {
        MarkRef p = r.lock();
        if (!p)
            continue;
        // Marks inside the erased stretch gather at its start, those behind it move back by its
        // length. Erasing 3 to 7 (nPos 3, nDelta -4) takes a mark at 5 to 3 and one at 10 to 6.
        if (nDelta < 0 && p->pos > nPos)
            p->pos = std::max(nPos, p->pos + nDelta);
        // Decided before any moves: a followed mark may itself move.
        else if (nDelta > 0 && (p->pos > nPos || behind(*p)))
            aMoving.push_back(std::move(p));
    }
    for (const MarkRef& p : aMoving)
        p->pos += nDelta;
}

// New text looks like the character before it, within the same paragraph. At a paragraph's start
// it takes the format of the character that follows, which may be the break of an empty paragraph.
// nPos has to lie within the text, as it isn't clamped here.
CharFormat TextBody::formatForInsert(sal_Int32 nPos) const
{
    if (nPos > 0 && m_aChars[std::size_t(nPos - 1)] != PARAGRAPH_BREAK)
        return m_aFormats[std::size_t(nPos - 1)];
    if (nPos < length())
        return m_aFormats[std::size_t(nPos)];
    // At the very end behind a break, that break's format is the nearest one; an empty text has
    // none, so the default serves.
    return nPos > 0 ? m_aFormats[std::size_t(nPos - 1)] : CharFormat();
}

// Returns the number of characters put in, which callers need to find the end: it can be less than
// the size of aText, as a line end of two characters becomes one break.
sal_Int32 TextBody::insert(sal_Int32 nPos, std::u16string_view aText, const CharFormat& rFormat,
                           const ChangeInfo* pRecord)
{
    nPos = std::clamp(nPos, sal_Int32(0), length());
    std::u16string aChars;
    aChars.reserve(aText.size());
    for (std::size_t i = 0; i < aText.size(); ++i)
    {
        char16_t c = aText[i];
        // "\r\n" is one line end, so its second half is skipped: "a\r\nb" gives three characters
        // and two paragraphs.
        if (c == u'\r' && i + 1 < aText.size() && aText[i + 1] == u'\n')
            ++i;
        if (c == u'\r' || c == u'\n')
            c = PARAGRAPH_BREAK;
        aChars += c;
    }
    if (aChars.empty())
        return 0;
    // Taken before the characters change, since the paragraph list is split at the paragraph nPos
    // stands in now.
    const sal_Int32 nPara = paragraphOf(nPos);
    // Each break put in makes one paragraph more, with the format of the paragraph it splits.
    const auto nBreaks = std::count(aChars.begin(), aChars.end(), PARAGRAPH_BREAK);
    m_aParas.insert(m_aParas.begin() + nPara + 1, std::size_t(nBreaks),
                    m_aParas[std::size_t(nPara)]);
    // A paragraph made in a list is an item of its own, as a new line of a list is.
    for (auto n = nBreaks; n > 0; --n)
        if (auto& pLists = m_aParas[std::size_t(nPara + n)].lists; pLists && !pLists->empty())
        {
            static std::atomic<sal_Int32> nNextItem{1 << 30}; // beyond those of files read
            // The list levels are shared between paragraphs and held as const, so the change is
            // made to a copy; the paragraph split keeps its own item.
            auto aLists = *pLists;
            // Just the innermost level gets a new item; the outer levels still name the items that
            // the paragraph lies in.
            aLists.back().item = nNextItem++;
            aLists.back().itemAttributes.reset();
            pLists = std::make_shared<const std::vector<ListLevel>>(std::move(aLists));
        }
    // Characters and formats grow at the same place by the same count: the format of a character
    // is found by its index alone.
    m_aChars.insert(std::size_t(nPos), aChars);
    m_aFormats.insert(m_aFormats.begin() + nPos, aChars.size(), rFormat);
    // Has to come before addChange. The marks set there already stand at their final places, and
    // moving them afterwards would push the new change's start behind its own text.
    moveMarks(nPos, sal_Int32(aChars.size()));
    if (pRecord)
        addChange(ChangeKind::Insertion, *pRecord, nPos, nPos + sal_Int32(aChars.size()));
    return sal_Int32(aChars.size());
}

// Clamps the range, and an empty or reversed one changes nothing. Nothing is recorded here;
// eraseRecorded is the way in when changes are to be tracked.
void TextBody::erase(sal_Int32 nStart, sal_Int32 nEnd)
{
    nStart = std::clamp(nStart, sal_Int32(0), length());
    nEnd = std::clamp(nEnd, nStart, length());
    if (nStart == nEnd)
        return;
    // The first paragraph keeps its format and swallows the others. In "a", break, "b", break,
    // "c", erasing 1 to 4 leaves "ac" in paragraph 0 and drops entries 1 and 2. The breaks are
    // counted while the characters are still there.
    const sal_Int32 nPara = paragraphOf(nStart);
    const auto nBreaks =
        std::count(m_aChars.begin() + nStart, m_aChars.begin() + nEnd, PARAGRAPH_BREAK);
    m_aParas.erase(m_aParas.begin() + nPara + 1, m_aParas.begin() + nPara + 1 + nBreaks);
    // A table or annotation whose mark goes leaves the text.
    std::erase_if(tables, [&](const std::shared_ptr<TableData>& p)
                  { return p->anchor->pos >= nStart && p->anchor->pos < nEnd; });
    std::erase_if(annotations, [&](const std::shared_ptr<AnnotationData>& p)
                  { return p->anchor->pos >= nStart && p->anchor->pos < nEnd; });
    // Frames, pictures and kept pieces have no character of their own; they hang between
    // characters. One at either edge of the erased stretch therefore stays, and one strictly
    // inside goes.
    std::erase_if(frames, [&](const std::shared_ptr<FrameData>& p)
                  { return p->anchor->pos > nStart && p->anchor->pos < nEnd; });
    std::erase_if(pictures, [&](const std::shared_ptr<PictureData>& p)
                  { return p->anchor->pos > nStart && p->anchor->pos < nEnd; });
    std::erase_if(kept, [&](const std::shared_ptr<KeptInlineData>& p)
                  { return p->anchor->pos > nStart && p->anchor->pos < nEnd; });
    // The objects above are judged by their places before the edit, so the characters go and the
    // marks move after that; moveMarks would draw all marks of the stretch to nStart.
    m_aChars.erase(std::size_t(nStart), std::size_t(nEnd - nStart));
    m_aFormats.erase(m_aFormats.begin() + nStart, m_aFormats.begin() + nEnd);
    moveMarks(nStart, nStart - nEnd);
    // Waits for moveMarks, which is what brings the start and end of a wholly erased change
    // together.
    dropEmptyChanges();
    assert(m_aParas.size() ==
           std::size_t(std::count(m_aChars.begin(), m_aChars.end(), PARAGRAPH_BREAK)) + 1);
}

// ---- recorded changes ------------------------------------------------------------------------
// A change's start moves behind text put in at it and its end stays before such text, so text
// put in next to a change is not part of it.

bool TextBody::addChange(ChangeKind eKind, const ChangeInfo& rInfo, sal_Int32 nStart,
                         sal_Int32 nEnd)
{
    nStart = std::clamp(nStart, sal_Int32(0), length());
    nEnd = std::clamp(nEnd, sal_Int32(0), length());
    // An empty stretch makes no record, so a change covers at least one character when it is made.
    if (nStart >= nEnd)
        return false;
    auto pChange = std::make_shared<ChangeData>();
    pChange->kind = eKind;
    pChange->info = rInfo;
    pChange->start = mark(nStart, true);
    pChange->end = mark(nEnd, false);
    // One format for each character, as they stand now. The call must come before the new formats
    // are set, or rejecting would bring back the new ones.
    if (eKind == ChangeKind::Format)
        pChange->formatsBefore.assign(m_aFormats.begin() + nStart, m_aFormats.begin() + nEnd);
    changes.push_back(std::move(pChange));
    return true;
}

// An empty change must not stay: its start moves behind text put in at it while its end doesn't,
// so the two would cross.
void TextBody::dropEmptyChanges()
{
    std::erase_if(changes, [](const auto& p) { return p->start->pos >= p->end->pos; });
}

// The start counts as inside and the end does not, so a change from 3 to 5 covers characters 3 and
// 4. Where several overlap, the one recorded first is found. The pointer is good as long as the
// change stays in the list.
const ChangeData* TextBody::changeAt(sal_Int32 nPos, ChangeKind eKind) const
{
    for (const auto& p : changes)
        if (p->kind == eKind && p->start->pos <= nPos && nPos < p->end->pos)
            return p.get();
    return nullptr;
}

const ChangeData* TextBody::deletionAt(sal_Int32 nPos) const
{
    return changeAt(nPos, ChangeKind::Deletion);
}

// Returns the place where text replacing the stretch belongs: nStart when nothing is recorded,
// else behind the characters that stay in the text marked as deleted.
sal_Int32 TextBody::eraseRecorded(sal_Int32 nStart, sal_Int32 nEnd, const ChangeInfo* pRecord)
{
    nStart = std::clamp(nStart, sal_Int32(0), length());
    nEnd = std::clamp(nEnd, nStart, length());
    if (!pRecord)
    {
        erase(nStart, nEnd);
        return nStart;
    }
    // From the end back, so that what goes leaves the places before it as they are.
    enum class Fate
    {
        Goes,
        Deleted,
        Marked
    };
    // What a recorded insertion covers leaves the text outright, even if it is marked as deleted
    // too. What is marked already needs no second mark; the rest gets one.
    auto fate = [&](sal_Int32 n)
    {
        if (changeAt(n, ChangeKind::Insertion))
            return Fate::Goes;
        return changeAt(n, ChangeKind::Deletion) ? Fate::Deleted : Fate::Marked;
    };
    sal_Int32 nGone = 0;
    // Neighbours of equal fate are handled as one run, so a plain stretch gives one change rather
    // than one for each character. With "cd" of "abcdef" a recorded insertion, erasing 1 to 5
    // marks "e", removes "cd" and marks "b". The text is then "abef" and the result 5 - 2 = 3,
    // behind the "e".
    for (sal_Int32 nRunEnd = nEnd; nRunEnd > nStart;)
    {
        const Fate eFate = fate(nRunEnd - 1);
        sal_Int32 nRunStart = nRunEnd - 1;
        while (nRunStart > nStart && fate(nRunStart - 1) == eFate)
            --nRunStart;
        if (eFate == Fate::Goes)
        {
            erase(nRunStart, nRunEnd);
            nGone += nRunEnd - nRunStart;
        }
        else if (eFate == Fate::Marked)
            addChange(ChangeKind::Deletion, *pRecord, nRunStart, nRunEnd);
        nRunEnd = nRunStart;
    }
    return nEnd - nGone;
}

// To be called before the formats are altered, since addChange copies them as they stand.
void TextBody::recordFormat(sal_Int32 nStart, sal_Int32 nEnd, const ChangeInfo* pRecord)
{
    if (pRecord)
        addChange(ChangeKind::Format, *pRecord, nStart, nEnd);
}

void TextBody::acceptChange(const std::shared_ptr<ChangeData>& rChange)
{
    const std::shared_ptr<ChangeData> pChange = rChange; // rChange may be an element of changes
    // A change that is no longer listed is passed over. That happens when several are handled in
    // turn and erasing for one has emptied and dropped another.
    if (std::find(changes.begin(), changes.end(), pChange) == changes.end())
        return;
    // For an insertion or a format, dropping the record is all that accepting takes. For a
    // deletion pChange still holds the marks, so their places can be read below.
    std::erase(changes, pChange);
    if (pChange->kind == ChangeKind::Deletion)
        erase(pChange->start->pos, pChange->end->pos);
}

void TextBody::rejectChange(const std::shared_ptr<ChangeData>& rChange)
{
    const std::shared_ptr<ChangeData> pChange = rChange; // rChange may be an element of changes
    if (std::find(changes.begin(), changes.end(), pChange) == changes.end())
        return;
    std::erase(changes, pChange);
    const sal_Int32 nStart = pChange->start->pos;
    const sal_Int32 nEnd = pChange->end->pos;
    // A rejected deletion needs no branch: the characters were still in the text, and without the
    // record they count as ordinary ones.
    if (pChange->kind == ChangeKind::Insertion)
        erase(nStart, nEnd);
    else if (pChange->kind == ChangeKind::Format &&
             pChange->formatsBefore.size() == std::size_t(nEnd - nStart))
        std::copy(pChange->formatsBefore.begin(), pChange->formatsBefore.end(),
                  m_aFormats.begin() + nStart);
}

// The list is read afresh each time round, as accepting a deletion may drop other changes with it.
// Each pass removes at least the change it is given, so the loop ends.
void TextBody::acceptAllChanges()
{
    while (!changes.empty())
        acceptChange(changes.back());
}

void TextBody::rejectAllChanges()
{
    // The last first: formats recorded later go back before those recorded earlier.
    while (!changes.empty())
        rejectChange(changes.back());
}

// Sorts a copy: the order of the list itself is the order of recording, on which rejectAllChanges
// relies.
std::vector<std::shared_ptr<ChangeData>> TextBody::changesInTextOrder() const
{
    std::vector<std::shared_ptr<ChangeData>> aList = changes;
    std::stable_sort(aList.begin(), aList.end(),
                     [](const auto& a, const auto& b) { return a->start->pos < b->start->pos; });
    return aList;
}

// Breaks read as "\n", and the characters standing for tables and annotations are left out. The
// result can thus be shorter than the stretch, and an index into it is no place in the text.
std::u16string TextBody::text(sal_Int32 nStart, sal_Int32 nEnd) const
{
    nStart = std::clamp(nStart, sal_Int32(0), length());
    nEnd = std::clamp(nEnd, nStart, length());
    std::u16string aText;
    for (sal_Int32 n = nStart; n < nEnd; ++n)
    {
        const char16_t c = m_aChars[std::size_t(n)];
        if (c == PARAGRAPH_BREAK)
            aText += u'\n';
        else if (c != OBJECT_MARK && c != FIELD_MARK)
            aText += c;
    }
    return aText;
}

void TextBody::insertTable(sal_Int32 nPos, const std::shared_ptr<TableData>& pTable)
{
    nPos = std::clamp(nPos, sal_Int32(0), length());
    const CharFormat aFormat = formatForInsert(nPos);
    std::u16string aChars;
    // A table needs a paragraph of its own. At place 2 of "abcd" a break goes in first, then the
    // table's character and a second break, and nMark is 3; at a paragraph's start the first break
    // is not needed and nMark is nPos.
    if (nPos > 0 && m_aChars[std::size_t(nPos - 1)] != PARAGRAPH_BREAK)
        aChars += PARAGRAPH_BREAK;
    const sal_Int32 nMark = nPos + sal_Int32(aChars.size());
    aChars += OBJECT_MARK;
    aChars += PARAGRAPH_BREAK;
    insert(nPos, aChars, aFormat);
    pTable->anchor = mark(nMark, false);
    tables.push_back(pTable);
    // A table's paragraph holds the table alone: frames anchored there go behind it.
    for (const auto& p : frames)
        if (p->anchor->pos == nMark || p->anchor->pos == nMark + 1)
            p->anchor->pos = nMark + 2;
    for (const auto& p : pictures)
        if (p->anchor->pos == nMark || p->anchor->pos == nMark + 1)
            p->anchor->pos = nMark + 2;
    for (const auto& p : kept)
        if (p->anchor->pos == nMark || p->anchor->pos == nMark + 1)
            p->anchor->pos = nMark + 2;
}

// Copies characters, their formats and the annotations among them; paragraph formats, tables,
// frames and pictures are not taken along.
TextFragment TextBody::fragment(sal_Int32 nStart, sal_Int32 nEnd) const
{
    nStart = std::clamp(nStart, sal_Int32(0), length());
    nEnd = std::clamp(nEnd, nStart, length());
    TextFragment aFragment;
    for (sal_Int32 n = nStart; n < nEnd; ++n)
    {
        const char16_t c = m_aChars[std::size_t(n)];
        if (c == OBJECT_MARK)
            continue;
        // A field character without an annotation is left out. So the n-th such character of a
        // fragment belongs to its n-th annotation, which is how insertFragment pairs them.
        if (c == FIELD_MARK)
        {
            auto it = std::find_if(annotations.begin(), annotations.end(),
                                   [n](const auto& p) { return p->anchor->pos == n; });
            if (it == annotations.end())
                continue;
            // A copy by value, so that later edits of the text don't reach it. Its anchor is a
            // mark of this body and is dropped; insertAnnotation sets a new one.
            aFragment.annotations.push_back(**it);
            aFragment.annotations.back().anchor.reset();
        }
        aFragment.chars += c;
        aFragment.formats.push_back(m_aFormats[std::size_t(n)]);
    }
    return aFragment;
}

sal_Int32 TextBody::insertFragment(sal_Int32 nPos, const TextFragment& rFragment,
                                   const ChangeInfo* pRecord)
{
    nPos = std::clamp(nPos, sal_Int32(0), length());
    // nAt runs ahead as pieces go in, and its distance from nPos at the end is the count returned.
    sal_Int32 nAt = nPos;
    std::size_t nNote = 0;
    for (std::size_t i = 0; i < rFragment.chars.size();)
    {
        if (rFragment.chars[i] == FIELD_MARK)
        {
            if (nNote < rFragment.annotations.size())
            {
                insertAnnotation(nAt++,
                                 std::make_shared<AnnotationData>(rFragment.annotations[nNote++]));
                // insertAnnotation gives the character the format of its surroundings; the copied
                // format replaces it. nAt already stands one behind that character.
                m_aFormats[std::size_t(nAt - 1)] = rFragment.formats[i];
            }
            ++i;
            continue;
        }
        // A run of one format up to the next annotation.
        std::size_t j = i;
        while (j < rFragment.chars.size() && rFragment.chars[j] != FIELD_MARK &&
               rFragment.formats[j] == rFragment.formats[i])
            ++j;
        // insert takes one format for a call, so text in two formats goes in as two runs and, when
        // recorded, as two changes.
        nAt += insert(nAt, std::u16string_view(rFragment.chars).substr(i, j - i),
                      rFragment.formats[i], pRecord);
        i = j;
    }
    return nAt - nPos;
}

void TextBody::insertAnnotation(sal_Int32 nPos, const std::shared_ptr<AnnotationData>& pAnnotation)
{
    nPos = std::clamp(nPos, sal_Int32(0), length());
    // The character goes in before the anchor is set: a mark of right gravity set first would be
    // pushed behind it.
    insert(nPos, std::u16string_view(&FIELD_MARK, 1), formatForInsert(nPos));
    // Text put in before the character moves it along.
    pAnnotation->anchor = mark(nPos, true);
    annotations.push_back(pAnnotation);
}

// Counts up from 1 and takes the first name that rTaken lets pass, so gaps are filled: with
// "Table1" and "Table3" taken it gives "Table2". It goes on for as long as rTaken says yes.
std::u16string freeName(std::u16string_view aPrefix,
                        const std::function<bool(const std::u16string&)>& rTaken)
{
    for (std::size_t n = 1;; ++n)
    {
        const std::string aNumber = std::to_string(n);
        std::u16string aName =
            std::u16string(aPrefix) + std::u16string(aNumber.begin(), aNumber.end());
        if (!rTaken(aName))
            return aName;
    }
}

// Looks at the tables of this text itself, not at those inside its cells or frames.
std::u16string freeTableName(const TextBody& rBody)
{
    return freeName(u"Table",
                    [&](const std::u16string& rName)
                    {
                        return std::any_of(rBody.tables.begin(), rBody.tables.end(),
                                           [&](const auto& p) { return p->name == rName; });
                    });
}

// First and last paragraph, both included, worked out from the marks at each call and thus right
// after any edit.
std::pair<sal_Int32, sal_Int32> TextBody::sectionParagraphs(const SectionData& rSection) const
{
    const sal_Int32 nFirst = paragraphOf(rSection.start->pos);
    return {nFirst, std::max(nFirst, paragraphOf(rSection.end->pos))};
}

std::vector<std::shared_ptr<SectionData>> TextBody::sectionsInTextOrder() const
{
    std::vector<std::shared_ptr<SectionData>> aList = sections;
    std::stable_sort(aList.begin(), aList.end(),
                     [&](const auto& a, const auto& b)
                     {
                         const auto [nFirstA, nLastA] = sectionParagraphs(*a);
                         const auto [nFirstB, nLastB] = sectionParagraphs(*b);
                         // Of two sections that begin together the longer comes first, so an outer
                         // section stands before the one it holds: paragraphs 2 to 5 before 2 to
                         // 3.
                         return nFirstA < nFirstB || (nFirstA == nFirstB && nLastA > nLastB);
                     });
    return aList;
}

bool TextBody::insertSection(sal_Int32 nStart, sal_Int32 nEnd,
                             const std::shared_ptr<SectionData>& pSection)
{
    nStart = std::clamp(nStart, sal_Int32(0), length());
    nEnd = std::clamp(nEnd, nStart, length());
    const sal_Int32 nFirst = paragraphOf(nStart);
    const sal_Int32 nLast = paragraphOf(nEnd);
    for (const auto& p : sections)
    {
        const auto [nFrom, nTo] = sectionParagraphs(*p);
        const bool bApart = nLast < nFrom || nFirst > nTo;
        // Sections may lie apart or one inside the other, equal ranges included. Next to one of
        // paragraphs 2 to 5, a new one of 3 to 4 is let in and one of 4 to 7 refused. All are
        // checked before a mark is made, so a refusal changes nothing.
        const bool bNested = (nFirst <= nFrom && nTo <= nLast) || (nFrom <= nFirst && nLast <= nTo);
        if (!bApart && !bNested)
            return false;
    }
    // From the first paragraph's start to the last one's end.
    while (nStart > 0 && m_aChars[std::size_t(nStart - 1)] != PARAGRAPH_BREAK)
        --nStart;
    while (nEnd < length() && m_aChars[std::size_t(nEnd)] != PARAGRAPH_BREAK)
        ++nEnd;
    // These gravities take text put in at either edge into the section.
    pSection->start = mark(nStart, false);
    pSection->end = mark(nEnd, true);
    sections.push_back(pSection);
    return true;
}

// For a table whose character is at 4 and whose break is at 5, both 4 and 5 give 6, the start of
// the next paragraph.
sal_Int32 TextBody::anchorPlace(sal_Int32 nPos) const
{
    nPos = std::clamp(nPos, sal_Int32(0), length());
    // Not in a table's paragraph, which holds the table alone: behind it.
    for (const sal_Int32 nMark : {nPos, nPos - 1})
        if (nMark >= 0 && tableAt(nMark))
            nPos = nMark + 2;
    return nPos;
}

void TextBody::insertFrame(sal_Int32 nPos, const std::shared_ptr<FrameData>& pFrame)
{
    // innerTexts hands out each frame's text and snapshot reads it, so a frame must have one
    // before it joins the list.
    if (!pFrame->text)
        pFrame->text = std::make_shared<TextBody>();
    pFrame->anchor = mark(anchorPlace(nPos), false);
    frames.push_back(pFrame);
}

void TextBody::insertPicture(sal_Int32 nPos, const std::shared_ptr<PictureData>& pPicture)
{
    pPicture->anchor = mark(anchorPlace(nPos), false);
    pictures.push_back(pPicture);
}

void TextBody::insertKept(sal_Int32 nPos, std::u16string aXml)
{
    kept.push_back(
        std::make_shared<KeptInlineData>(KeptInlineData{mark(nPos, false), std::move(aXml)}));
}

// One level deep: the cells' and frames' own texts, not what lies inside those.
std::vector<std::shared_ptr<TextBody>> TextBody::innerTexts() const
{
    std::vector<std::shared_ptr<TextBody>> aTexts;
    for (const auto& pTable : tables)
        aTexts.insert(aTexts.end(), pTable->cells.begin(), pTable->cells.end());
    for (const auto& pFrame : frames)
        aTexts.push_back(pFrame->text);
    return aTexts;
}

// Goes down through all levels and compares addresses; a text doesn't contain itself. As with
// snapshot, the descent ends because no text lies within itself, a rule that whoever links texts
// has to keep.
bool TextBody::contains(const TextBody& rText) const
{
    for (const auto& p : innerTexts())
        if (p.get() == &rText || p->contains(rText))
            return true;
    return false;
}

std::vector<std::shared_ptr<AnnotationData>> TextBody::annotationsInTextOrder() const
{
    std::vector<std::shared_ptr<AnnotationData>> aList = annotations;
    std::stable_sort(aList.begin(), aList.end(),
                     [](const auto& a, const auto& b) { return a->anchor->pos < b->anchor->pos; });
    return aList;
}

// Matches the table's character alone; the break behind it, though part of the table's paragraph,
// gives null.
const TableData* TextBody::tableAt(sal_Int32 nPos) const
{
    for (const auto& p : tables)
        if (p->anchor->pos == nPos)
            return p.get();
    return nullptr;
}

// Keeps the shared pointers and, beside them, copies of what they point to. restore can then write
// the old values back into the same objects, so references held elsewhere stay good.
TextSnapshot TextBody::snapshot() const
{
    // Filled by position: the order here has to follow the members of TextSnapshot. Empty ones are
    // filled below.
    TextSnapshot aState{m_aChars, m_aFormats, m_aParas, {}, annotations, {}, bookmarks, {},
                        changes,  sections,   {},       {}, pictures,    {}, kept};
    for (const auto& p : pictures)
        aState.pictureStates.push_back(*p);
    for (const auto& p : sections)
        aState.sectionStates.push_back(*p);
    for (const auto& p : frames)
        aState.frames.push_back(FrameSnapshot{p, *p, p->text, {p->text->snapshot()}});
    // Held weakly, so a snapshot in the undo list doesn't by itself keep marks alive.
    for (const std::weak_ptr<Mark>& r : m_aMarks)
        if (MarkRef p = r.lock())
            aState.marks.emplace_back(r, p->pos);
    for (const auto& p : annotations)
        aState.annotationStates.push_back(*p);
    for (const auto& p : tables)
    {
        // cells and cellStates run in step, one state for each cell, and restore pairs them by
        // index.
        TableSnapshot aTable{p, p->cells, {}, p->rows, p->headerRows};
        for (const auto& pCell : p->cells)
            aTable.cellStates.push_back(pCell->snapshot());
        aState.tables.push_back(std::move(aTable));
    }
    return aState;
}

void TextBody::restore(const TextSnapshot& rState)
{
    m_aChars = rState.chars;
    m_aFormats = rState.formats;
    m_aParas = rState.paras;
    // Marks made after the snapshot are not listed in it and may lie beyond the end of the shorter
    // text. All are clamped first; then the listed ones get their exact places.
    for (const std::weak_ptr<Mark>& r : m_aMarks)
        if (MarkRef p = r.lock())
            p->pos = std::min(p->pos, length());
    for (const auto& [r, nPos] : rState.marks)
        if (MarkRef p = r.lock()) // a mark lives in the list it was made in until it expires
            p->pos = nPos;
    annotations = rState.annotations;
    for (std::size_t i = 0; i < annotations.size(); ++i)
    {
        // The assignment overwrites every member, so the anchor is set aside and put back. Its
        // place has been restored with the marks above.
        MarkRef pAnchor = annotations[i]->anchor;
        *annotations[i] = rState.annotationStates[i];
        annotations[i]->anchor = pAnchor;
    }
    bookmarks = rState.bookmarks;
    changes = rState.changes;
    sections = rState.sections;
    // Sections get back these three members alone. A further member that an edit can alter has to
    // be added here to be undone.
    for (std::size_t i = 0; i < sections.size(); ++i)
    {
        sections[i]->name = rState.sectionStates[i].name;
        sections[i]->visible = rState.sectionStates[i].visible;
        sections[i]->isProtected = rState.sectionStates[i].isProtected;
    }
    frames.clear();
    for (const FrameSnapshot& r : rState.frames)
    {
        r.frame->name = r.state.name;
        r.frame->followTextFlow = r.state.followTextFlow;
        r.frame->text = r.text;
        r.text->restore(r.textState.front());
        frames.push_back(r.frame);
    }
    kept = rState.kept;
    pictures = rState.pictures;
    for (std::size_t i = 0; i < pictures.size(); ++i)
    {
        MarkRef pAnchor = pictures[i]->anchor;
        *pictures[i] = rState.pictureStates[i];
        pictures[i]->anchor = pAnchor;
    }
    // The table list is built anew, so tables put in since the snapshot drop out and erased ones
    // return. Each gets back its old cell texts, row count and header count, and each cell then
    // restores itself in the same way.
    tables.clear();
    for (const TableSnapshot& rTable : rState.tables)
    {
        rTable.table->cells = rTable.cells;
        rTable.table->rows = rTable.rows;
        rTable.table->headerRows = rTable.headerRows;
        for (std::size_t i = 0; i < rTable.cells.size(); ++i)
            rTable.cells[i]->restore(rTable.cellStates[i]);
        tables.push_back(rTable.table);
    }
}

} // namespace textdoc
