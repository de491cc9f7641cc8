// The undo actions of the table designer: a changed cell or property, a changed type, deleted,
// pasted and inserted rows and a changed primary key. Each counts itself in the grid's undo
// counter, so undoing back to the opened design leaves it not modified.

#pragma once

#include <tabledesign/tableeditor.hxx>

#include <control/sqledit.hxx>

#include <set>
#include <vector>

namespace dared
{

class OTableDesignUndoAct : public OCommentUndoAction
{
public:
    OTableDesignUndoAct(OTableEditorCtrl* pOwner, sal_uInt16 nCommentId);
    void Undo() override;
    void Redo() override;

protected:
    OTableEditorCtrl* m_pOwner;
};

class OTableDesignCellUndoAct : public OTableDesignUndoAct
{
public:
    OTableDesignCellUndoAct(OTableEditorCtrl* pOwner, long nRow, sal_uInt16 nFieldId);
    void Undo() override;
    void Redo() override;

private:
    long m_nRow;
    sal_uInt16 m_nFieldId;
    orv::Any m_aOldValue;
    orv::Any m_aNewValue;
};

class OTableEditorTypeSelUndoAct : public OTableDesignUndoAct
{
public:
    OTableEditorTypeSelUndoAct(OTableEditorCtrl* pOwner, long nRow, sal_uInt16 nFieldId,
                               TOTypeInfoSP pOldType);
    void Undo() override;
    void Redo() override;

private:
    long m_nRow;
    sal_uInt16 m_nFieldId;
    TOTypeInfoSP m_pOldType;
    TOTypeInfoSP m_pNewType;
    // A new type fits length and decimals to itself: each side keeps its own.
    OTableEditorCtrl::FieldLimits m_aOldLimits;
    OTableEditorCtrl::FieldLimits m_aNewLimits;
};

class OTableEditorDelUndoAct : public OTableDesignUndoAct
{
public:
    /** Copies the rows at the indexes, each with its index as position. */
    OTableEditorDelUndoAct(OTableEditorCtrl* pOwner, const std::vector<long>& rRows);
    void Undo() override;
    void Redo() override;

private:
    std::vector<OTableRowSP> m_aDeleted;
};

class OTableEditorInsUndoAct : public OTableDesignUndoAct
{
public:
    OTableEditorInsUndoAct(OTableEditorCtrl* pOwner, long nPos, std::vector<OTableRowSP> aRows);
    void Undo() override;
    void Redo() override;

private:
    long m_nPos;
    std::vector<OTableRowSP> m_aRows;
};

class OTableEditorInsNewUndoAct : public OTableDesignUndoAct
{
public:
    OTableEditorInsNewUndoAct(OTableEditorCtrl* pOwner, long nPos, long nCount);
    void Undo() override;
    void Redo() override;

private:
    long m_nPos;
    long m_nCount;
};

class OPrimKeyUndoAct : public OTableDesignUndoAct
{
public:
    OPrimKeyUndoAct(OTableEditorCtrl* pOwner, std::set<long> aRemoved, std::set<long> aAdded);
    void Undo() override;
    void Redo() override;

private:
    std::set<long> m_aRemoved;
    std::set<long> m_aAdded;
};

} // namespace dared
