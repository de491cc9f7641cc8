// The table designer's undo actions over the grid's rows.
#include <tabledesign/tableundo.hxx>

namespace dared
{

namespace
{
// Comment resources of the actions.
enum UndoComment : sal_uInt16
{
    STR_TABLEDESIGN_UNDO_PRIMKEY = 19451,
    STR_TABED_UNDO_TYPE_CHANGED = 19467,
    STR_TABED_UNDO_ROWDELETED = 19468,
    STR_TABED_UNDO_ROWINSERTED = 19469,
    STR_TABED_UNDO_NEWROWINSERTED = 19470,
    STR_TABED_UNDO_CELLMODIFIED = 19488
};
} // namespace

OTableDesignUndoAct::OTableDesignUndoAct(OTableEditorCtrl* pOwner, sal_uInt16 nCommentId)
    : OCommentUndoAction(nCommentId), m_pOwner(pOwner)
{
    ++m_pOwner->undoCounter();
}

void OTableDesignUndoAct::Undo()
{
    --m_pOwner->undoCounter();
    m_pOwner->afterUndo(true);
}

void OTableDesignUndoAct::Redo()
{
    ++m_pOwner->undoCounter();
    m_pOwner->afterUndo(false);
}

OTableDesignCellUndoAct::OTableDesignCellUndoAct(OTableEditorCtrl* pOwner, long nRow,
                                                 sal_uInt16 nFieldId)
    : OTableDesignUndoAct(pOwner, STR_TABED_UNDO_CELLMODIFIED), m_nRow(nRow), m_nFieldId(nFieldId),
      m_aOldValue(pOwner->cellValue(nRow, nFieldId))
{
}

void OTableDesignCellUndoAct::Undo()
{
    m_pOwner->GoToRow(m_nRow);
    m_aNewValue = m_pOwner->cellValue(m_nRow, m_nFieldId);
    m_pOwner->setCellValue(m_nRow, m_nFieldId, m_aOldValue);
    OTableDesignUndoAct::Undo();
}

void OTableDesignCellUndoAct::Redo()
{
    m_pOwner->GoToRow(m_nRow);
    m_pOwner->setCellValue(m_nRow, m_nFieldId, m_aNewValue);
    OTableDesignUndoAct::Redo();
}

OTableEditorTypeSelUndoAct::OTableEditorTypeSelUndoAct(OTableEditorCtrl* pOwner, long nRow,
                                                       sal_uInt16 nFieldId, TOTypeInfoSP pOldType)
    : OTableDesignUndoAct(pOwner, STR_TABED_UNDO_TYPE_CHANGED), m_nRow(nRow), m_nFieldId(nFieldId),
      m_pOldType(std::move(pOldType)), m_aOldLimits(pOwner->fieldLimits(nRow))
{
}

void OTableEditorTypeSelUndoAct::Undo()
{
    m_pOwner->GoToRowColumnId(m_nRow, m_nFieldId);
    const TableFieldDescription* pField = m_pOwner->getRows()[size_t(m_nRow)]->GetActFieldDescr();
    m_pNewType = pField ? pField->GetTypeInfo() : nullptr;
    m_aNewLimits = m_pOwner->fieldLimits(m_nRow);
    m_pOwner->setCellType(m_nRow, m_nFieldId, m_pOldType);
    m_pOwner->setFieldLimits(m_nRow, m_aOldLimits);
    OTableDesignUndoAct::Undo();
}

void OTableEditorTypeSelUndoAct::Redo()
{
    m_pOwner->GoToRowColumnId(m_nRow, m_nFieldId);
    m_pOwner->setCellType(m_nRow, m_nFieldId, m_pNewType);
    m_pOwner->setFieldLimits(m_nRow, m_aNewLimits);
    OTableDesignUndoAct::Redo();
}

OTableEditorDelUndoAct::OTableEditorDelUndoAct(OTableEditorCtrl* pOwner,
                                               const std::vector<long>& rRows)
    : OTableDesignUndoAct(pOwner, STR_TABED_UNDO_ROWDELETED)
{
    for (long nRow : rRows)
        m_aDeleted.push_back(
            std::make_shared<OTableRow>(*pOwner->getRows()[size_t(nRow)], sal_Int32(nRow)));
}

void OTableEditorDelUndoAct::Undo()
{
    std::vector<OTableRowSP>& rRows = m_pOwner->getRows();
    for (const OTableRowSP& pSaved : m_aDeleted)
    {
        const size_t nPos = std::min(size_t(pSaved->GetPos()), rRows.size());
        rRows.insert(rRows.begin() + long(nPos), std::make_shared<OTableRow>(*pSaved, -1));
    }
    m_pOwner->showRow(m_pOwner->GetCurRow(), true);
    m_pOwner->Invalidate();
    OTableDesignUndoAct::Undo();
}

void OTableEditorDelUndoAct::Redo()
{
    std::vector<OTableRowSP>& rRows = m_pOwner->getRows();
    for (auto it = m_aDeleted.rbegin(); it != m_aDeleted.rend(); ++it)
        if (size_t((*it)->GetPos()) < rRows.size())
            rRows.erase(rRows.begin() + (*it)->GetPos());
    m_pOwner->showRow(m_pOwner->GetCurRow(), true);
    m_pOwner->Invalidate();
    OTableDesignUndoAct::Redo();
}

OTableEditorInsUndoAct::OTableEditorInsUndoAct(OTableEditorCtrl* pOwner, long nPos,
                                               std::vector<OTableRowSP> aRows)
    : OTableDesignUndoAct(pOwner, STR_TABED_UNDO_ROWINSERTED), m_nPos(nPos),
      m_aRows(std::move(aRows))
{
}

void OTableEditorInsUndoAct::Undo()
{
    std::vector<OTableRowSP>& rRows = m_pOwner->getRows();
    const long nCount = long(m_aRows.size());
    for (long i = m_nPos + nCount - 1; i >= m_nPos; --i)
        if (size_t(i) < rRows.size())
            rRows.erase(rRows.begin() + i);
    m_pOwner->RowRemoved(m_nPos, nCount);
    OTableDesignUndoAct::Undo();
}

void OTableEditorInsUndoAct::Redo()
{
    std::vector<OTableRowSP>& rRows = m_pOwner->getRows();
    long nPos = m_nPos;
    for (const OTableRowSP& pRow : m_aRows)
        rRows.insert(rRows.begin() + nPos++, std::make_shared<OTableRow>(*pRow, -1));
    m_pOwner->RowInserted(m_nPos, long(m_aRows.size()));
    OTableDesignUndoAct::Redo();
}

OTableEditorInsNewUndoAct::OTableEditorInsNewUndoAct(OTableEditorCtrl* pOwner, long nPos,
                                                     long nCount)
    : OTableDesignUndoAct(pOwner, STR_TABED_UNDO_NEWROWINSERTED), m_nPos(nPos), m_nCount(nCount)
{
}

void OTableEditorInsNewUndoAct::Undo()
{
    std::vector<OTableRowSP>& rRows = m_pOwner->getRows();
    for (long i = m_nPos + m_nCount - 1; i >= m_nPos; --i)
        if (size_t(i) < rRows.size())
            rRows.erase(rRows.begin() + i);
    m_pOwner->RowRemoved(m_nPos, m_nCount);
    OTableDesignUndoAct::Undo();
}

void OTableEditorInsNewUndoAct::Redo()
{
    std::vector<OTableRowSP>& rRows = m_pOwner->getRows();
    for (long i = 0; i < m_nCount; ++i)
        rRows.insert(rRows.begin() + m_nPos, std::make_shared<OTableRow>());
    m_pOwner->RowInserted(m_nPos, m_nCount);
    OTableDesignUndoAct::Redo();
}

OPrimKeyUndoAct::OPrimKeyUndoAct(OTableEditorCtrl* pOwner, std::set<long> aRemoved,
                                 std::set<long> aAdded)
    : OTableDesignUndoAct(pOwner, STR_TABLEDESIGN_UNDO_PRIMKEY), m_aRemoved(std::move(aRemoved)),
      m_aAdded(std::move(aAdded))
{
}

void OPrimKeyUndoAct::Undo()
{
    m_pOwner->setKeyRows(m_aAdded, m_aRemoved);
    OTableDesignUndoAct::Undo();
}

void OPrimKeyUndoAct::Redo()
{
    m_pOwner->setKeyRows(m_aRemoved, m_aAdded);
    OTableDesignUndoAct::Redo();
}

} // namespace dared
