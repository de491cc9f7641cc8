// Table objects: a frame of equal columns and rows with a text per cell, and their RTF export.
#include <shapekit/svdotable.hxx>

#include <basetools/stream.hxx>

#include <algorithm>
#include <string>

namespace qdr::table
{
TYPEINIT1(QdrTableObj, QdrTextObj);

QdrTableObj::QdrTableObj(const Rectangle& rRect, sal_Int32 nColumns, sal_Int32 nRows)
    : QdrTextObj(OBJ_TEXT, rRect), mnColumns(std::max<sal_Int32>(nColumns, 1)),
      mnRows(std::max<sal_Int32>(nRows, 1)), maCells(size_t(mnColumns) * size_t(mnRows))
{
}

QdrTableObj::QdrTableObj(const QdrTableObj& r)
    : QdrTextObj(r), mnColumns(r.mnColumns), mnRows(r.mnRows), maCells(r.maCells.size())
{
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
