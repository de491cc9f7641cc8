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
        if (r.maCells[i])
            maCells[i] = std::make_unique<OutlinerParaObject>(*r.maCells[i]);
}

QdrTableObj::~QdrTableObj() = default;

QdrObject* QdrTableObj::Clone() const
{
    return new QdrTableObj(*this);
}

OutlinerParaObject* QdrTableObj::GetCellText(sal_Int32 nColumn, sal_Int32 nRow) const
{
    if (nColumn < 0 || nRow < 0 || nColumn >= mnColumns || nRow >= mnRows)
        return nullptr;
    return maCells[size_t(nRow) * size_t(mnColumns) + size_t(nColumn)].get();
}

void QdrTableObj::SetCellText(sal_Int32 nColumn, sal_Int32 nRow, OutlinerParaObject* pText)
{
    std::unique_ptr<OutlinerParaObject> pOwned(pText);
    if (nColumn < 0 || nRow < 0 || nColumn >= mnColumns || nRow >= mnRows)
        return;
    maCells[size_t(nRow) * size_t(mnColumns) + size_t(nColumn)] = std::move(pOwned);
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

bool QdrTableObj::InsertRows(sal_Int32 nIndex, sal_Int32 nCount)
{
    if (nCount <= 0 || nCount > TABLE_MAX_EXTENT - mnRows)
        return false;
    nIndex = std::clamp<sal_Int32>(nIndex, 0, mnRows);
    const auto aAt = maCells.begin() + std::ptrdiff_t(nIndex) * mnColumns;
    std::vector<std::unique_ptr<OutlinerParaObject>> aEmpty(size_t(nCount) * size_t(mnColumns));
    maCells.insert(aAt, std::make_move_iterator(aEmpty.begin()),
                   std::make_move_iterator(aEmpty.end()));
    mnRows += nCount;
    SetChanged();
    return true;
}

bool QdrTableObj::InsertColumns(sal_Int32 nIndex, sal_Int32 nCount)
{
    if (nCount <= 0 || nCount > TABLE_MAX_EXTENT - mnColumns)
        return false;
    nIndex = std::clamp<sal_Int32>(nIndex, 0, mnColumns);
    const sal_Int32 nNewColumns = mnColumns + nCount;
    std::vector<std::unique_ptr<OutlinerParaObject>> aCells(size_t(nNewColumns) * size_t(mnRows));
    for (sal_Int32 nRow = 0; nRow < mnRows; ++nRow)
        for (sal_Int32 nCol = 0; nCol < mnColumns; ++nCol)
            aCells[size_t(nRow) * nNewColumns + size_t(nCol < nIndex ? nCol : nCol + nCount)] =
                std::move(maCells[size_t(nRow) * mnColumns + size_t(nCol)]);
    maCells = std::move(aCells);
    mnColumns = nNewColumns;
    SetChanged();
    return true;
}

bool QdrTableObj::DeleteRows(sal_Int32 nIndex, sal_Int32 nCount)
{
    if (nIndex < 0 || nIndex >= mnRows || nCount <= 0)
        return false;
    nCount = std::min(nCount, mnRows - nIndex);
    if (nCount >= mnRows)
        return false;
    const auto aFrom = maCells.begin() + std::ptrdiff_t(nIndex) * mnColumns;
    maCells.erase(aFrom, aFrom + std::ptrdiff_t(nCount) * mnColumns);
    mnRows -= nCount;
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
    const sal_Int32 nNewColumns = mnColumns - nCount;
    std::vector<std::unique_ptr<OutlinerParaObject>> aCells(size_t(nNewColumns) * size_t(mnRows));
    for (sal_Int32 nRow = 0; nRow < mnRows; ++nRow)
        for (sal_Int32 nCol = 0; nCol < mnColumns; ++nCol)
            if (nCol < nIndex || nCol >= nIndex + nCount)
                aCells[size_t(nRow) * nNewColumns + size_t(nCol < nIndex ? nCol : nCol - nCount)] =
                    std::move(maCells[size_t(nRow) * mnColumns + size_t(nCol)]);
    maCells = std::move(aCells);
    mnColumns = nNewColumns;
    SetChanged();
    return true;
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
    const auto cellRect = [&](sal_Int32 nCol, sal_Int32 nRow)
    {
        const long nWidth = rRect.GetWidth(), nHeight = rRect.GetHeight();
        return Rectangle(
            Point(rRect.Left() + nWidth * nCol / nColumns, rRect.Top() + nHeight * nRow / nRows),
            Point(rRect.Left() + nWidth * (nCol + 1) / nColumns,
                  rRect.Top() + nHeight * (nRow + 1) / nRows));
    };
    rOut.Push();
    Font aFont = rOut.GetFont();
    aFont.SetHeight(std::max<long>(1, std::min<long>(500, rRect.GetHeight() / nRows * 6 / 10)));
    rOut.SetFont(aFont);
    for (sal_Int32 nRow = 0; nRow < nRows; ++nRow)
        for (sal_Int32 nCol = 0; nCol < nColumns; ++nCol)
        {
            const Rectangle aCell = cellRect(nCol, nRow);
            const std::optional<Color> oFill =
                xDesign.is() ? cellFill(xDesign, TableCellAreas(rTable, nCol, nRow)) : std::nullopt;
            if (oFill)
                rOut.SetFillColor(*oFill);
            else
                rOut.SetFillColor();
            rOut.SetLineColor(Color(xDesign.is() ? COL_WHITE : COL_GRAY));
            rOut.DrawRect(aCell);
            if (const OutlinerParaObject* pText = rTable.GetCellText(nCol, nRow))
                rOut.DrawText(Point(aCell.Left() + 100, aCell.Top() + 50),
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
