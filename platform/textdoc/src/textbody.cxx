// The text body: characters with a format each, a format per paragraph, and marks that follow
// edits.
#include <textdoc/textmodel.hxx>

#include <algorithm>
#include <cassert>

namespace textdoc
{

void TableData::makeCells()
{
    cells.clear();
    for (sal_Int32 n = 0; n < rows * columns; ++n)
        cells.push_back(std::make_shared<TextBody>());
}

bool TableData::insertRows(sal_Int32 nIndex, sal_Int32 nCount)
{
    if (cells.size() != std::size_t(rows) * std::size_t(columns) || nIndex < 0 || nIndex > rows ||
        nCount < 1 || sal_Int64(rows) + nCount > MAX_TABLE_CELLS / columns)
        return false;
    std::vector<std::shared_ptr<TextBody>> aNew;
    for (sal_Int32 n = 0; n < nCount * columns; ++n)
        aNew.push_back(std::make_shared<TextBody>());
    cells.insert(cells.begin() + std::ptrdiff_t(nIndex) * columns, aNew.begin(), aNew.end());
    rows += nCount;
    return true;
}

bool TableData::findCell(const TextBody& rCell, sal_Int32& rColumn, sal_Int32& rRow) const
{
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i].get() == &rCell)
        {
            rColumn = sal_Int32(i % std::size_t(columns));
            rRow = sal_Int32(i / std::size_t(columns));
            return true;
        }
    return false;
}

std::u16string cellName(sal_Int32 nColumn, sal_Int32 nRow)
{
    std::u16string aLetters;
    for (sal_Int32 n = nColumn + 1; n > 0; n = (n - 1) / 26)
        aLetters.insert(aLetters.begin(), char16_t(u'A' + (n - 1) % 26));
    std::string aRow = std::to_string(nRow + 1);
    return aLetters + std::u16string(aRow.begin(), aRow.end());
}

bool parseCellName(std::u16string_view aName, sal_Int32& rColumn, sal_Int32& rRow)
{
    std::size_t i = 0;
    sal_Int64 nColumn = 0;
    while (i < aName.size() && aName[i] >= u'A' && aName[i] <= u'Z' && i < 4)
        nColumn = nColumn * 26 + (aName[i++] - u'A' + 1);
    if (i == 0 || i == aName.size() || aName.size() - i > 7)
        return false;
    sal_Int64 nRow = 0;
    for (; i < aName.size(); ++i)
    {
        if (aName[i] < u'0' || aName[i] > u'9')
            return false;
        nRow = nRow * 10 + (aName[i] - u'0');
    }
    if (nRow < 1)
        return false;
    rColumn = sal_Int32(nColumn - 1);
    rRow = sal_Int32(nRow - 1);
    return true;
}

TextBody::TextBody() : m_aParas(1) {}

sal_Int32 TextBody::paragraphOf(sal_Int32 nPos) const
{
    nPos = std::clamp(nPos, sal_Int32(0), length());
    return sal_Int32(std::count(m_aChars.begin(), m_aChars.begin() + nPos, PARAGRAPH_BREAK));
}

MarkRef TextBody::mark(sal_Int32 nPos, bool bRightGravity)
{
    auto pMark =
        std::make_shared<Mark>(Mark{std::clamp(nPos, sal_Int32(0), length()), bRightGravity});
    std::erase_if(m_aMarks, [](const std::weak_ptr<Mark>& r) { return r.expired(); });
    m_aMarks.push_back(pMark);
    return pMark;
}

void TextBody::moveMarks(sal_Int32 nPos, sal_Int32 nDelta)
{
    for (const std::weak_ptr<Mark>& r : m_aMarks)
    {
        MarkRef p = r.lock();
        if (!p)
            continue;
        if (nDelta > 0 && (p->pos > nPos || (p->pos == nPos && p->rightGravity)))
            p->pos += nDelta;
        else if (nDelta < 0 && p->pos > nPos)
            p->pos = std::max(nPos, p->pos + nDelta);
    }
}

CharFormat TextBody::formatForInsert(sal_Int32 nPos) const
{
    if (nPos > 0 && m_aChars[std::size_t(nPos - 1)] != PARAGRAPH_BREAK)
        return m_aFormats[std::size_t(nPos - 1)];
    if (nPos < length())
        return m_aFormats[std::size_t(nPos)];
    return nPos > 0 ? m_aFormats[std::size_t(nPos - 1)] : CharFormat();
}

void TextBody::insert(sal_Int32 nPos, std::u16string_view aText, const CharFormat& rFormat)
{
    nPos = std::clamp(nPos, sal_Int32(0), length());
    std::u16string aChars;
    aChars.reserve(aText.size());
    for (std::size_t i = 0; i < aText.size(); ++i)
    {
        char16_t c = aText[i];
        if (c == u'\r' && i + 1 < aText.size() && aText[i + 1] == u'\n')
            ++i;
        if (c == u'\r' || c == u'\n')
            c = PARAGRAPH_BREAK;
        aChars += c;
    }
    if (aChars.empty())
        return;
    const sal_Int32 nPara = paragraphOf(nPos);
    const auto nBreaks = std::count(aChars.begin(), aChars.end(), PARAGRAPH_BREAK);
    m_aParas.insert(m_aParas.begin() + nPara + 1, std::size_t(nBreaks),
                    m_aParas[std::size_t(nPara)]);
    m_aChars.insert(std::size_t(nPos), aChars);
    m_aFormats.insert(m_aFormats.begin() + nPos, aChars.size(), rFormat);
    moveMarks(nPos, sal_Int32(aChars.size()));
}

void TextBody::erase(sal_Int32 nStart, sal_Int32 nEnd)
{
    nStart = std::clamp(nStart, sal_Int32(0), length());
    nEnd = std::clamp(nEnd, nStart, length());
    if (nStart == nEnd)
        return;
    const sal_Int32 nPara = paragraphOf(nStart);
    const auto nBreaks =
        std::count(m_aChars.begin() + nStart, m_aChars.begin() + nEnd, PARAGRAPH_BREAK);
    m_aParas.erase(m_aParas.begin() + nPara + 1, m_aParas.begin() + nPara + 1 + nBreaks);
    // A table whose mark goes leaves the text.
    std::erase_if(tables, [&](const std::shared_ptr<TableData>& p)
                  { return p->anchor->pos >= nStart && p->anchor->pos < nEnd; });
    m_aChars.erase(std::size_t(nStart), std::size_t(nEnd - nStart));
    m_aFormats.erase(m_aFormats.begin() + nStart, m_aFormats.begin() + nEnd);
    moveMarks(nStart, nStart - nEnd);
    assert(m_aParas.size() ==
           std::size_t(std::count(m_aChars.begin(), m_aChars.end(), PARAGRAPH_BREAK)) + 1);
}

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
        else if (c != OBJECT_MARK)
            aText += c;
    }
    return aText;
}

void TextBody::insertTable(sal_Int32 nPos, const std::shared_ptr<TableData>& pTable)
{
    nPos = std::clamp(nPos, sal_Int32(0), length());
    const CharFormat aFormat = formatForInsert(nPos);
    std::u16string aChars;
    if (nPos > 0 && m_aChars[std::size_t(nPos - 1)] != PARAGRAPH_BREAK)
        aChars += PARAGRAPH_BREAK;
    const sal_Int32 nMark = nPos + sal_Int32(aChars.size());
    aChars += OBJECT_MARK;
    aChars += PARAGRAPH_BREAK;
    insert(nPos, aChars, aFormat);
    pTable->anchor = mark(nMark, false);
    tables.push_back(pTable);
}

std::u16string freeTableName(const TextBody& rBody)
{
    for (std::size_t n = 1;; ++n)
    {
        const std::string aNumber = std::to_string(n);
        std::u16string aName = u"Table" + std::u16string(aNumber.begin(), aNumber.end());
        if (std::none_of(rBody.tables.begin(), rBody.tables.end(),
                         [&](const auto& p) { return p->name == aName; }))
            return aName;
    }
}

std::vector<std::shared_ptr<AnnotationData>> TextBody::annotationsInTextOrder() const
{
    std::vector<std::shared_ptr<AnnotationData>> aList = annotations;
    std::stable_sort(aList.begin(), aList.end(),
                     [](const auto& a, const auto& b) { return a->anchor->pos < b->anchor->pos; });
    return aList;
}

const TableData* TextBody::tableAt(sal_Int32 nPos) const
{
    for (const auto& p : tables)
        if (p->anchor->pos == nPos)
            return p.get();
    return nullptr;
}

TextSnapshot TextBody::snapshot() const
{
    TextSnapshot aState{m_aChars, m_aFormats, m_aParas, {}, annotations, {}, bookmarks, {}};
    for (const std::weak_ptr<Mark>& r : m_aMarks)
        if (MarkRef p = r.lock())
            aState.marks.emplace_back(r, p->pos);
    for (const auto& p : annotations)
        aState.annotationStates.push_back(*p);
    for (const auto& p : tables)
    {
        TableSnapshot aTable{p, p->cells, {}, p->rows};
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
    for (const std::weak_ptr<Mark>& r : m_aMarks)
        if (MarkRef p = r.lock())
            p->pos = std::min(p->pos, length());
    for (const auto& [r, nPos] : rState.marks)
        if (MarkRef p = r.lock()) // a mark lives in the list it was made in until it expires
            p->pos = nPos;
    annotations = rState.annotations;
    for (std::size_t i = 0; i < annotations.size(); ++i)
    {
        MarkRef pAnchor = annotations[i]->anchor;
        *annotations[i] = rState.annotationStates[i];
        annotations[i]->anchor = pAnchor;
    }
    bookmarks = rState.bookmarks;
    tables.clear();
    for (const TableSnapshot& rTable : rState.tables)
    {
        rTable.table->cells = rTable.cells;
        rTable.table->rows = rTable.rows;
        for (std::size_t i = 0; i < rTable.cells.size(); ++i)
            rTable.cells[i]->restore(rTable.cellStates[i]);
        tables.push_back(rTable.table);
    }
}

} // namespace textdoc
