#pragma once

// The module's undo actions and the document's undo manager.

#include <basetools/rtti.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>
#include <uitools/undo.hxx>

#include <vector>

class QdDrawDocument;

/** An undo action of the module: tied to its document, with a comment of its own. */
class QdUndoAction : public QfxUndoAction
{
public:
    TYPEINFO_OVERRIDE();

    explicit QdUndoAction(QdDrawDocument* pDoc) : m_pDoc(pDoc) {}
    QdUndoAction(const QdUndoAction&) = default;
    ~QdUndoAction() override;

    void SetComment(const rtl::OUString& rComment) { m_aComment = rComment; }
    rtl::OUString GetComment() const override { return m_aComment; }
    /** A new copy of the action, or null when it cannot be copied. */
    virtual QdUndoAction* Clone() const;

    QdDrawDocument* GetDoc() const { return m_pDoc; }

protected:
    QdDrawDocument* m_pDoc;
    rtl::OUString m_aComment;
};

/** Several module actions as one step; it owns them. */
class QdUndoGroup : public QdUndoAction
{
public:
    TYPEINFO_OVERRIDE();

    explicit QdUndoGroup(QdDrawDocument* pDoc) : QdUndoAction(pDoc) { m_aActions.reserve(16); }
    QdUndoGroup(const QdUndoGroup&) = delete;
    QdUndoGroup& operator=(const QdUndoGroup&) = delete;
    ~QdUndoGroup() override;

    void AddAction(QdUndoAction* pAction);
    QdUndoAction* GetAction(sal_uInt32 nIndex) const
    {
        return nIndex < m_aActions.size() ? m_aActions[nIndex] : nullptr;
    }
    sal_uInt32 Count() const { return m_aActions.size(); }

    void Undo() override;
    void Redo() override;
    /** Appends a clone of a module action; the merged action stays with its owner. */
    bool Merge(QfxUndoAction* pAction) override;

private:
    std::vector<QdUndoAction*> m_aActions;
};

namespace qd
{
/** The document's undo manager: records nothing while it undoes or redoes, counts the list
    actions opened through it, and clears the redo stack of a linked manager (the outline view's
    text undo) whenever a new document action arrives. */
class UndoManager : public QfxUndoManager
{
public:
    explicit UndoManager(sal_uInt16 nMaxUndoActionCount = 20);

    void AddUndoAction(QfxUndoAction* pAction, bool bTryMerge = false) override;
    bool Undo(sal_uInt16 nCount = 1) override;
    bool Redo(sal_uInt16 nCount = 1) override;
    void EnterListAction(const rtl::OUString& rComment, const rtl::OUString& rRepeatComment,
                         sal_uInt16 nId = 0) override;
    void LeaveListAction() override;

    bool HasOpenListAction() const { return m_nListLevel > 0; }
    void SetLinkedUndoManager(QfxUndoManager* pLinked) { m_pLinkedUndoManager = pLinked; }
    QfxUndoManager* GetLinkedUndoManager() const { return m_pLinkedUndoManager; }
    bool IsDoing() const { return m_nUndoLock > 0; }

private:
    sal_Int32 m_nListLevel = 0;
    sal_Int32 m_nUndoLock = 0;
    QfxUndoManager* m_pLinkedUndoManager = nullptr;
};
} // namespace qd
