// A table object: a frame divided into equal columns and rows, each cell holding its own text.
//
// Simulated: cells have no attributes, borders, spans or styles of their own; the object is
// painted as its frame.

#pragma once

#include <shapekit/svdotext.hxx>

#include <memory>
#include <vector>

class QvStream;

namespace qdr::table
{
class QdrTableObj : public QdrTextObj
{
public:
    TYPEINFO_OVERRIDE();

    /** At least one column and one row. */
    QdrTableObj(const Rectangle& rRect, sal_Int32 nColumns, sal_Int32 nRows);
    ~QdrTableObj() override;

    QdrObject* Clone() const override;
    sal_uInt16 GetObjIdentifier() const override { return sal_uInt16(OBJ_TABLE); }

    sal_Int32 getColumnCount() const { return mnColumns; }
    sal_Int32 getRowCount() const { return mnRows; }
    /** The cell's text (null when empty or outside the table). */
    OutlinerParaObject* GetCellText(sal_Int32 nColumn, sal_Int32 nRow) const;
    /** Takes over the text; a cell outside the table is refused and the text deleted. */
    void SetCellText(sal_Int32 nColumn, sal_Int32 nRow, OutlinerParaObject* pText);

protected:
    QdrTableObj(const QdrTableObj& r);

private:
    sal_Int32 mnColumns;
    sal_Int32 mnRows;
    std::vector<std::unique_ptr<OutlinerParaObject>> maCells; // row by row
};

/** Writes the table as RTF: one row definition per row with the columns' right edges in
    twips, each cell's paragraphs, characters outside ASCII as Unicode escapes and RTF's own
    characters escaped. */
void ExportAsRTF(QvStream& rStrm, const QdrTableObj& rObj);
} // namespace qdr::table
