// The grid of the fields of one index: a row per field with its name and sort order, and a
// trailing empty row in which choosing a field name adds a field.

#pragma once

#include <misc/indexes.hxx>

#include <uitools/editbrowsebox.hxx>

#include <vector>

namespace dared
{

using IndexFields = std::vector<OIndexColumnEntry>;

/** Equal when both have the same fields, names and sort orders, in the same order. */
bool sameFields(const IndexFields& rA, const IndexFields& rB);

class IndexFieldsControl : public qvt::EditBrowseBox
{
public:
    static constexpr sal_uInt16 COLUMN_ID_FIELDNAME = 1;
    static constexpr sal_uInt16 COLUMN_ID_ORDER = 2;

    explicit IndexFieldsControl(Window* pParent);
    ~IndexFieldsControl() override;

    /** The field column offers the empty entry and these names, in this order. */
    void setupColumns(const std::vector<rtl::OUString>& rFieldNames);
    void loadFields(const IndexFields& rFields);
    /** The current fields without those whose name is empty. */
    IndexFields collectFields() const;
    void rememberFields() { m_aSavedValue = m_aFields; }
    const IndexFields& rememberedFields() const { return m_aSavedValue; }
    /** Runs before a cell's choice is taken over. */
    void setModifiedHandler(const Link& rLink) { m_aModifyHdl = rLink; }

    qvt::ListBoxControl& fieldNameCell() const { return *m_pFieldNameCell; }
    qvt::ListBoxControl& sortOrderCell() const { return *m_pSortingCell; }
    const rtl::OUString& ascendingText() const { return m_sAscendingText; }
    const rtl::OUString& descendingText() const { return m_sDescendingText; }

    rtl::OUString GetCellText(long nRow, sal_uInt16 nColId) const override;
    bool SaveModified() override;

protected:
    bool SeekRow(long nRow) override;
    void PaintCell(OutputDevice& rDev, const Rectangle& rRect, sal_uInt16 nColId) const override;
    qvt::CellController* GetController(long nRow, sal_uInt16 nColId) override;
    void InitController(qvt::CellControllerRef& rController, long nRow, sal_uInt16 nColId) override;
    void CellModified() override;
    bool IsTabAllowed(bool bForward) const override;

private:
    bool isFieldRow(long nRow) const { return nRow >= 0 && nRow < long(m_aFields.size()); }

    IndexFields m_aSavedValue;
    IndexFields m_aFields;
    long m_nSeekRow = -1;
    Link m_aModifyHdl;
    qvt::ListBoxControl* m_pSortingCell = nullptr;
    qvt::ListBoxControl* m_pFieldNameCell = nullptr;
    rtl::OUString m_sAscendingText;
    rtl::OUString m_sDescendingText;
};

} // namespace dared
