// Table objects: a frame of equal columns and rows with a text per cell, and their RTF export.
#include <shapekit/svdotable.hxx>

#include <shapekit/editeng.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/xitems.hxx>

#include <basetools/stream.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/style/XStyle.hxx>
#include <cppo/exception.hxx>
#include <guikit/font.hxx>
#include <guikit/outdev.hxx>
#include <uitools/style.hxx>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

namespace qdr::table
{
TYPEINIT1(QdrTableObj, QdrTextObj);

QdrTableObj::QdrTableObj(const Rectangle& rRect, sal_Int32 nColumns, sal_Int32 nRows)
    : QdrTextObj(OBJ_TEXT, rRect), mnColumns(std::clamp<sal_Int32>(nColumns, 1, TABLE_MAX_EXTENT)),
      mnRows(std::clamp<sal_Int32>(nRows, 1, TABLE_MAX_EXTENT)),
      maCells(size_t(mnColumns) * size_t(mnRows))
{
    std::copy(std::begin(TABLE_OPTION_DEFAULTS), std::end(TABLE_OPTION_DEFAULTS), mbOptions);
}

QdrTableObj::QdrTableObj(const QdrTableObj& r)
    : QdrTextObj(r), mnColumns(r.mnColumns), mnRows(r.mnRows), maCells(r.maCells.size()),
      maDesignName(r.maDesignName)
{
    std::copy(std::begin(r.mbOptions), std::end(r.mbOptions), mbOptions);
    for (size_t i = 0; i < maCells.size(); ++i)
    {
        const Cell& rFrom = r.maCells[i];
        if (rFrom.pText)
            maCells[i].pText = std::make_unique<OutlinerParaObject>(*rFrom.pText);
        maCells[i].nColumnSpan = rFrom.nColumnSpan;
        maCells[i].nRowSpan = rFrom.nRowSpan;
        maCells[i].eVertAdjust = rFrom.eVertAdjust;
    }
}

QdrTableObj::~QdrTableObj() = default;

QdrObject* QdrTableObj::Clone() const
{
    return new QdrTableObj(*this);
}

QdrTableObj::Cell* QdrTableObj::cell(sal_Int32 nColumn, sal_Int32 nRow)
{
    if (nColumn < 0 || nRow < 0 || nColumn >= mnColumns || nRow >= mnRows)
        return nullptr;
    return &maCells[size_t(nRow) * size_t(mnColumns) + size_t(nColumn)];
}

const QdrTableObj::Cell* QdrTableObj::cell(sal_Int32 nColumn, sal_Int32 nRow) const
{
    return const_cast<QdrTableObj*>(this)->cell(nColumn, nRow);
}

OutlinerParaObject* QdrTableObj::GetCellText(sal_Int32 nColumn, sal_Int32 nRow) const
{
    const Cell* pCell = cell(nColumn, nRow);
    return pCell ? pCell->pText.get() : nullptr;
}

void QdrTableObj::SetCellText(sal_Int32 nColumn, sal_Int32 nRow, OutlinerParaObject* pText)
{
    std::unique_ptr<OutlinerParaObject> pOwned(pText);
    Cell* pCell = cell(nColumn, nRow);
    if (!pCell)
        return;
    pCell->pText = std::move(pOwned);
    SetChanged();
}

void QdrTableObj::SetDesignName(const rtl::OUString& rName)
{
    if (rName == maDesignName)
        return;
    maDesignName = rName;
    SetChanged();
}

bool QdrTableObj::GetOption(TableOption eOption) const
{
    return eOption >= 0 && eOption < TABLE_OPTION_COUNT && mbOptions[eOption];
}

void QdrTableObj::SetOption(TableOption eOption, bool bOn)
{
    if (eOption < 0 || eOption >= TABLE_OPTION_COUNT || mbOptions[eOption] == bOn)
        return;
    mbOptions[eOption] = bOn;
    SetChanged();
}

std::vector<QdrTableObj::Merge> QdrTableObj::merges() const
{
    std::vector<Merge> aMerges;
    for (sal_Int32 nRow = 0; nRow < mnRows; ++nRow)
        for (sal_Int32 nCol = 0; nCol < mnColumns; ++nCol)
        {
            const Cell& r = *cell(nCol, nRow);
            if (r.nColumnSpan > 1 || r.nRowSpan > 1)
                aMerges.push_back({nCol, nRow, r.nColumnSpan, r.nRowSpan});
        }
    return aMerges;
}

void QdrTableObj::applyMerges(const std::vector<Merge>& rMerges)
{
    for (Cell& r : maCells)
        r.nColumnSpan = r.nRowSpan = 1;
    for (const Merge& m : rMerges)
    {
        const sal_Int32 nLastCol = std::min(mnColumns, m.nColumn + m.nColumnSpan);
        const sal_Int32 nLastRow = std::min(mnRows, m.nRow + m.nRowSpan);
        for (sal_Int32 nRow = m.nRow; nRow < nLastRow; ++nRow)
            for (sal_Int32 nCol = m.nColumn; nCol < nLastCol; ++nCol)
                cell(nCol, nRow)->nColumnSpan = cell(nCol, nRow)->nRowSpan = 0;
        Cell& rOrigin = *cell(m.nColumn, m.nRow);
        rOrigin.nColumnSpan = nLastCol - m.nColumn;
        rOrigin.nRowSpan = nLastRow - m.nRow;
    }
}

bool QdrTableObj::InsertRows(sal_Int32 nIndex, sal_Int32 nCount)
{
    if (nCount <= 0 || nCount > TABLE_MAX_EXTENT - mnRows)
        return false;
    nIndex = std::clamp<sal_Int32>(nIndex, 0, mnRows);
    std::vector<Merge> aMerges = merges();
    // a merged cell the new rows fall into grows over them
    for (Merge& m : aMerges)
        if (m.nRow >= nIndex)
            m.nRow += nCount;
        else if (m.nRow + m.nRowSpan > nIndex)
            m.nRowSpan += nCount;
    const auto aAt = maCells.begin() + std::ptrdiff_t(nIndex) * mnColumns;
    std::vector<Cell> aEmpty(size_t(nCount) * size_t(mnColumns));
    maCells.insert(aAt, std::make_move_iterator(aEmpty.begin()),
                   std::make_move_iterator(aEmpty.end()));
    mnRows += nCount;
    applyMerges(aMerges);
    SetChanged();
    return true;
}

bool QdrTableObj::InsertColumns(sal_Int32 nIndex, sal_Int32 nCount)
{
    if (nCount <= 0 || nCount > TABLE_MAX_EXTENT - mnColumns)
        return false;
    nIndex = std::clamp<sal_Int32>(nIndex, 0, mnColumns);
    std::vector<Merge> aMerges = merges();
    for (Merge& m : aMerges)
        if (m.nColumn >= nIndex)
            m.nColumn += nCount;
        else if (m.nColumn + m.nColumnSpan > nIndex)
            m.nColumnSpan += nCount;
    const sal_Int32 nNewColumns = mnColumns + nCount;
    std::vector<Cell> aCells(size_t(nNewColumns) * size_t(mnRows));
    for (sal_Int32 nRow = 0; nRow < mnRows; ++nRow)
        for (sal_Int32 nCol = 0; nCol < mnColumns; ++nCol)
            aCells[size_t(nRow) * nNewColumns + size_t(nCol < nIndex ? nCol : nCol + nCount)] =
                std::move(maCells[size_t(nRow) * mnColumns + size_t(nCol)]);
    maCells = std::move(aCells);
    mnColumns = nNewColumns;
    applyMerges(aMerges);
    SetChanged();
    return true;
}

std::vector<QdrTableObj::Merge> QdrTableObj::mergesAfterRemoval(sal_Int32 nIndex, sal_Int32 nCount,
                                                                bool bRows)
{
    std::vector<Merge> aKept;
    for (Merge m : merges())
    {
        sal_Int32& rStart = bRows ? m.nRow : m.nColumn;
        sal_Int32& rSpan = bRows ? m.nRowSpan : m.nColumnSpan;
        const sal_Int32 nEnd = rStart + rSpan;
        const sal_Int32 nGone =
            std::max<sal_Int32>(0, std::min(nEnd, nIndex + nCount) - std::max(rStart, nIndex));
        if (nGone == rSpan)
            continue; // the whole merged cell goes
        if (rStart >= nIndex && rStart < nIndex + nCount)
        {
            // the origin goes: the first cell after the removed ones takes its content
            Cell& rFrom = *cell(m.nColumn, m.nRow);
            Cell& rTo = bRows ? *cell(m.nColumn, nIndex + nCount) : *cell(nIndex + nCount, m.nRow);
            rTo.pText = std::move(rFrom.pText);
            rTo.eVertAdjust = rFrom.eVertAdjust;
        }
        rStart = rStart < nIndex ? rStart : std::max(nIndex, rStart - nCount);
        rSpan -= nGone;
        if (m.nColumnSpan > 1 || m.nRowSpan > 1)
            aKept.push_back(m);
    }
    return aKept;
}

bool QdrTableObj::DeleteRows(sal_Int32 nIndex, sal_Int32 nCount)
{
    if (nIndex < 0 || nIndex >= mnRows || nCount <= 0)
        return false;
    nCount = std::min(nCount, mnRows - nIndex);
    if (nCount >= mnRows)
        return false;
    const std::vector<Merge> aMerges = mergesAfterRemoval(nIndex, nCount, true);
    const auto aFrom = maCells.begin() + std::ptrdiff_t(nIndex) * mnColumns;
    maCells.erase(aFrom, aFrom + std::ptrdiff_t(nCount) * mnColumns);
    mnRows -= nCount;
    applyMerges(aMerges);
    SetChanged();
    return true;
}

bool QdrTableObj::DeleteColumns(sal_Int32 nIndex, sal_Int32 nCount)
{
    if (nIndex < 0 || nIndex >= mnColumns || nCount <= 0)
        return false;
    nCount = std::min(nCount, mnColumns - nIndex);
    if (nCount >= mnColumns)
        return false;
    const std::vector<Merge> aMerges = mergesAfterRemoval(nIndex, nCount, false);
    const sal_Int32 nNewColumns = mnColumns - nCount;
    std::vector<Cell> aCells(size_t(nNewColumns) * size_t(mnRows));
    for (sal_Int32 nRow = 0; nRow < mnRows; ++nRow)
        for (sal_Int32 nCol = 0; nCol < mnColumns; ++nCol)
            if (nCol < nIndex || nCol >= nIndex + nCount)
                aCells[size_t(nRow) * nNewColumns + size_t(nCol < nIndex ? nCol : nCol - nCount)] =
                    std::move(maCells[size_t(nRow) * mnColumns + size_t(nCol)]);
    maCells = std::move(aCells);
    mnColumns = nNewColumns;
    applyMerges(aMerges);
    SetChanged();
    return true;
}

sal_Int32 QdrTableObj::GetColumnSpan(sal_Int32 nColumn, sal_Int32 nRow) const
{
    const Cell* pCell = cell(nColumn, nRow);
    return pCell ? pCell->nColumnSpan : 0;
}

sal_Int32 QdrTableObj::GetRowSpan(sal_Int32 nColumn, sal_Int32 nRow) const
{
    const Cell* pCell = cell(nColumn, nRow);
    return pCell ? pCell->nRowSpan : 0;
}

bool QdrTableObj::IsCellCovered(sal_Int32 nColumn, sal_Int32 nRow) const
{
    const Cell* pCell = cell(nColumn, nRow);
    return pCell && pCell->nColumnSpan == 0;
}

void QdrTableObj::GetCellOrigin(sal_Int32& rColumn, sal_Int32& rRow) const
{
    if (!IsCellCovered(rColumn, rRow))
        return;
    for (const Merge& m : merges())
        if (rColumn >= m.nColumn && rColumn < m.nColumn + m.nColumnSpan && rRow >= m.nRow &&
            rRow < m.nRow + m.nRowSpan)
        {
            rColumn = m.nColumn;
            rRow = m.nRow;
            return;
        }
}

CellRange QdrTableObj::ExpandToMerges(const CellRange& rRange) const
{
    CellRange r{
        std::clamp<sal_Int32>(std::min(rRange.nFirstColumn, rRange.nLastColumn), 0, mnColumns - 1),
        std::clamp<sal_Int32>(std::min(rRange.nFirstRow, rRange.nLastRow), 0, mnRows - 1),
        std::clamp<sal_Int32>(std::max(rRange.nFirstColumn, rRange.nLastColumn), 0, mnColumns - 1),
        std::clamp<sal_Int32>(std::max(rRange.nFirstRow, rRange.nLastRow), 0, mnRows - 1)};
    const std::vector<Merge> aMerges = merges();
    for (bool bGrown = true; bGrown;)
    {
        bGrown = false;
        for (const Merge& m : aMerges)
        {
            const sal_Int32 nLastCol = m.nColumn + m.nColumnSpan - 1,
                            nLastRow = m.nRow + m.nRowSpan - 1;
            if (m.nColumn > r.nLastColumn || nLastCol < r.nFirstColumn || m.nRow > r.nLastRow ||
                nLastRow < r.nFirstRow)
                continue;
            const CellRange aOld = r;
            r.nFirstColumn = std::min(r.nFirstColumn, m.nColumn);
            r.nFirstRow = std::min(r.nFirstRow, m.nRow);
            r.nLastColumn = std::max(r.nLastColumn, nLastCol);
            r.nLastRow = std::max(r.nLastRow, nLastRow);
            bGrown = bGrown || !(aOld == r);
        }
    }
    return r;
}

namespace
{
// The paragraphs of the second text after those of the first.
std::unique_ptr<OutlinerParaObject> joinTexts(const OutlinerParaObject* pFirst,
                                              const OutlinerParaObject& rSecond)
{
    if (!pFirst)
        return std::make_unique<OutlinerParaObject>(rSecond);
    EditTextObject aText(pFirst->GetTextObject());
    std::vector<ParagraphData> aParas;
    for (const OutlinerParaObject* p : {pFirst, &rSecond})
        for (sal_uInt16 i = 0; i < p->Count(); ++i)
            aParas.push_back(p->GetParagraphData(i));
    const auto& rMore = rSecond.GetTextObject().paras();
    aText.paras().insert(aText.paras().end(), rMore.begin(), rMore.end());
    return std::make_unique<OutlinerParaObject>(aText, aParas, pFirst->GetOutlinerMode());
}
} // namespace

bool QdrTableObj::MergeCells(const CellRange& rRange)
{
    const CellRange r = ExpandToMerges(rRange);
    if (GetColumnSpan(r.nFirstColumn, r.nFirstRow) == r.nLastColumn - r.nFirstColumn + 1 &&
        GetRowSpan(r.nFirstColumn, r.nFirstRow) == r.nLastRow - r.nFirstRow + 1)
        return false;
    Cell& rOrigin = *cell(r.nFirstColumn, r.nFirstRow);
    std::vector<Merge> aMerges;
    for (const Merge& m : merges())
        if (m.nColumn < r.nFirstColumn || m.nColumn > r.nLastColumn || m.nRow < r.nFirstRow ||
            m.nRow > r.nLastRow)
            aMerges.push_back(m);
    for (sal_Int32 nRow = r.nFirstRow; nRow <= r.nLastRow; ++nRow)
        for (sal_Int32 nCol = r.nFirstColumn; nCol <= r.nLastColumn; ++nCol)
        {
            Cell& rCell = *cell(nCol, nRow);
            if (&rCell == &rOrigin || !rCell.pText)
                continue;
            rOrigin.pText = joinTexts(rOrigin.pText.get(), *rCell.pText);
            rCell.pText.reset();
        }
    aMerges.push_back({r.nFirstColumn, r.nFirstRow, r.nLastColumn - r.nFirstColumn + 1,
                       r.nLastRow - r.nFirstRow + 1});
    applyMerges(aMerges);
    SetChanged();
    return true;
}

bool QdrTableObj::SplitMergedCells(const CellRange& rRange)
{
    const CellRange r = ExpandToMerges(rRange);
    std::vector<Merge> aKept;
    bool bSplit = false;
    for (const Merge& m : merges())
    {
        const bool bInside = m.nColumn >= r.nFirstColumn && m.nColumn <= r.nLastColumn &&
                             m.nRow >= r.nFirstRow && m.nRow <= r.nLastRow;
        bSplit = bSplit || bInside;
        if (!bInside)
            aKept.push_back(m);
    }
    if (!bSplit)
        return false;
    applyMerges(aKept);
    SetChanged();
    return true;
}

CellVertAdjust QdrTableObj::GetCellVertAdjust(sal_Int32 nColumn, sal_Int32 nRow) const
{
    const Cell* pCell = cell(nColumn, nRow);
    return pCell ? pCell->eVertAdjust : CellVertAdjust::Top;
}

void QdrTableObj::SetCellVertAdjust(sal_Int32 nColumn, sal_Int32 nRow, CellVertAdjust eAdjust)
{
    Cell* pCell = cell(nColumn, nRow);
    if (!pCell || pCell->eVertAdjust == eAdjust)
        return;
    pCell->eVertAdjust = eAdjust;
    SetChanged();
}

Rectangle QdrTableObj::GetCellRect(sal_Int32 nColumn, sal_Int32 nRow) const
{
    const Rectangle& rRect = GetLogicRect();
    const long nWidth = rRect.GetWidth(), nHeight = rRect.GetHeight();
    const sal_Int32 nColEnd = nColumn + std::max<sal_Int32>(1, GetColumnSpan(nColumn, nRow));
    const sal_Int32 nRowEnd = nRow + std::max<sal_Int32>(1, GetRowSpan(nColumn, nRow));
    return Rectangle(
        Point(rRect.Left() + nWidth * nColumn / mnColumns, rRect.Top() + nHeight * nRow / mnRows),
        Point(rRect.Left() + nWidth * nColEnd / mnColumns,
              rRect.Top() + nHeight * nRowEnd / mnRows));
}

bool QdrTableObj::GetCellAt(const Point& rPnt, sal_Int32& rColumn, sal_Int32& rRow) const
{
    const Rectangle& rRect = GetLogicRect();
    if (!rRect.IsInside(rPnt) || rRect.GetWidth() <= 0 || rRect.GetHeight() <= 0)
        return false;
    rColumn = std::clamp<sal_Int32>(
        sal_Int32(sal_Int64(rPnt.X() - rRect.Left()) * mnColumns / rRect.GetWidth()), 0,
        mnColumns - 1);
    rRow = std::clamp<sal_Int32>(
        sal_Int32(sal_Int64(rPnt.Y() - rRect.Top()) * mnRows / rRect.GetHeight()), 0, mnRows - 1);
    GetCellOrigin(rColumn, rRow);
    return true;
}

void QdrTableObj::TakeContentFrom(const QdrTableObj& rOther)
{
    QdrTableObj aCopy(rOther);
    mnColumns = aCopy.mnColumns;
    mnRows = aCopy.mnRows;
    maCells = std::move(aCopy.maCells);
    maDesignName = aCopy.maDesignName;
    std::copy(std::begin(aCopy.mbOptions), std::end(aCopy.mbOptions), mbOptions);
    NbcSetLogicRect(rOther.GetLogicRect());
    SetChanged();
}

std::vector<const char16_t*> TableCellAreas(const QdrTableObj& rTable, sal_Int32 nColumn,
                                            sal_Int32 nRow)
{
    std::vector<const char16_t*> aAreas;
    if (rTable.GetOption(TABLE_OPTION_FIRST_ROW) && nRow == 0)
        aAreas.push_back(u"first-row");
    if (rTable.GetOption(TABLE_OPTION_LAST_ROW) && nRow == rTable.getRowCount() - 1)
        aAreas.push_back(u"last-row");
    if (rTable.GetOption(TABLE_OPTION_FIRST_COLUMN) && nColumn == 0)
        aAreas.push_back(u"first-column");
    if (rTable.GetOption(TABLE_OPTION_LAST_COLUMN) && nColumn == rTable.getColumnCount() - 1)
        aAreas.push_back(u"last-column");
    if (rTable.GetOption(TABLE_OPTION_BANDING_ROWS) && nRow % 2 == 1)
        aAreas.push_back(u"odd-rows");
    if (rTable.GetOption(TABLE_OPTION_BANDING_COLUMNS) && nColumn % 2 == 1)
        aAreas.push_back(u"odd-columns");
    aAreas.push_back(u"body");
    return aAreas;
}

namespace
{
namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
namespace style = com::tav::quor::style;

orv::Reference<container::XNameAccess> designOf(const QdrTableObj& rTable)
{
    QdrModel* pModel = rTable.GetModel();
    auto* pFamilies =
        pModel ? dynamic_cast<container::XNameAccess*>(pModel->GetStyleSheetPool()) : nullptr;
    if (!pFamilies || rTable.GetDesignName().isEmpty())
        return {};
    try
    {
        orv::Reference<container::XNameAccess> xFamily;
        if (pFamilies->hasByName(u"table"))
            pFamilies->getByName(u"table") >>= xFamily;
        orv::Reference<container::XNameAccess> xDesign;
        if (xFamily.is() && xFamily->hasByName(rTable.GetDesignName()))
            xFamily->getByName(rTable.GetDesignName()) >>= xDesign;
        return xDesign;
    }
    catch (const orv::RuntimeException&)
    {
        // A design that cannot be read paints the table in the frame's own fill.
        cppo::logDroppedException();
        return {};
    }
}

// The cell's fill: the solid fill of the first of its areas the design gives a style.
std::optional<Color> cellFill(const orv::Reference<container::XNameAccess>& xDesign,
                              const std::vector<const char16_t*>& rAreas)
{
    for (const char16_t* pArea : rAreas)
    {
        if (!xDesign->hasByName(pArea))
            continue;
        orv::Reference<style::XStyle> xStyle;
        xDesign->getByName(pArea) >>= xStyle;
        auto* pSheet = dynamic_cast<QfxStyleSheetBase*>(xStyle.get());
        if (!pSheet)
            continue;
        const QfxItemSet& rSet = pSheet->GetItemSet();
        const auto* pStyle = rSet.GetItem<XFillStyleItem>(XATTR_FILLSTYLE);
        const auto* pColour = rSet.GetItem<XFillColorItem>(XATTR_FILLCOLOR);
        if (pStyle && pColour && pStyle->GetValue() == XFILL_SOLID)
            return pColour->GetColorValue();
        return std::nullopt;
    }
    return std::nullopt;
}
} // namespace

void PaintTable(OutputDevice& rOut, const QdrTableObj& rTable)
{
    const Rectangle& rRect = rTable.GetLogicRect();
    const sal_Int32 nColumns = rTable.getColumnCount(), nRows = rTable.getRowCount();
    const orv::Reference<container::XNameAccess> xDesign = designOf(rTable);
    rOut.Push();
    Font aFont = rOut.GetFont();
    const long nTextHeight =
        std::max<long>(1, std::min<long>(500, rRect.GetHeight() / nRows * 6 / 10));
    aFont.SetHeight(nTextHeight);
    rOut.SetFont(aFont);
    for (sal_Int32 nRow = 0; nRow < nRows; ++nRow)
        for (sal_Int32 nCol = 0; nCol < nColumns; ++nCol)
        {
            if (rTable.IsCellCovered(nCol, nRow))
                continue;
            const Rectangle aCell = rTable.GetCellRect(nCol, nRow);
            const std::optional<Color> oFill =
                xDesign.is() ? cellFill(xDesign, TableCellAreas(rTable, nCol, nRow)) : std::nullopt;
            if (oFill)
                rOut.SetFillColor(*oFill);
            else
                rOut.SetFillColor();
            rOut.SetLineColor(Color(xDesign.is() ? COL_WHITE : COL_GRAY));
            rOut.DrawRect(aCell);
            const OutlinerParaObject* pText = rTable.GetCellText(nCol, nRow);
            if (!pText)
                continue;
            long nTop = aCell.Top() + 50;
            switch (rTable.GetCellVertAdjust(nCol, nRow))
            {
            case CellVertAdjust::Center:
                nTop = aCell.Top() + (aCell.GetHeight() - nTextHeight) / 2;
                break;
            case CellVertAdjust::Bottom:
                nTop = aCell.Bottom() - 50 - nTextHeight;
                break;
            case CellVertAdjust::Top:
                break;
            }
            rOut.DrawText(Point(aCell.Left() + 100, std::max(nTop, aCell.Top())),
                          pText->GetTextObject().GetText(0));
        }
    rOut.Pop();
}

namespace
{
// RTF's own characters are escaped, tabs and line breaks are control words, and every UTF-16
// unit beyond ASCII is a signed \u with a hex-escaped "?" for readers without Unicode (a plain
// "?" after the number is dropped together with the next character by some readers).
void appendEscaped(std::string& rOut, const rtl::OUString& rText)
{
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        const sal_Unicode c = rText[i];
        if (c == u'\\' || c == u'{' || c == u'}')
        {
            rOut += '\\';
            rOut += char(c);
        }
        else if (c == u'\t')
            rOut += "\\tab ";
        else if (c == u'\n')
            rOut += "\\line ";
        else if (c >= 0x20 && c < 0x80)
            rOut += char(c);
        else if (c >= 0x80)
            rOut += "\\u" + std::to_string(sal_Int16(c)) + "\\'3f";
    }
}
} // namespace

void ExportAsRTF(QvStream& rStrm, const QdrTableObj& rObj)
{
    // Column edges in twips from the frame's width in 1/100 mm.
    const long nWidth = rObj.GetLogicRect().GetWidth();
    std::string aRowDef = "\\trowd\\trgaph108";
    for (sal_Int32 nCol = 1; nCol <= rObj.getColumnCount(); ++nCol)
        aRowDef += "\\cellx" +
                   std::to_string(sal_Int64(nWidth) * nCol / rObj.getColumnCount() * 1440 / 2540);
    std::string aOut = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\n";
    for (sal_Int32 nRow = 0; nRow < rObj.getRowCount(); ++nRow)
    {
        aOut += aRowDef + "\n";
        for (sal_Int32 nCol = 0; nCol < rObj.getColumnCount(); ++nCol)
        {
            aOut += "\\pard\\intbl ";
            if (const OutlinerParaObject* pText = rObj.GetCellText(nCol, nRow))
            {
                const EditTextObject& rEdit = pText->GetTextObject();
                for (sal_uInt16 nPara = 0; nPara < rEdit.GetParagraphCount(); ++nPara)
                {
                    if (nPara)
                        aOut += "\\par ";
                    appendEscaped(aOut, rEdit.GetText(nPara));
                }
            }
            aOut += "\\cell ";
        }
        aOut += "\\row\n";
    }
    aOut += "}\n";
    rStrm.Write(aOut.data(), aOut.size());
}
} // namespace qdr::table
