// The module's undo actions and the document's undo manager.
#pragma once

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

    explicit QdUndoAction(QdDrawDocument* pDoc) : mpDoc(pDoc) {}
    QdUndoAction(const QdUndoAction&) = default;
    ~QdUndoAction() override;

    void SetComment(const rtl::OUString& rComment) { maComment = rComment; }
    rtl::OUString GetComment() const override { return maComment; }
    /** A new copy of the action, or null when it cannot be copied. */
    virtual QdUndoAction* Clone() const;

    QdDrawDocument* GetDoc() const { return mpDoc; }

protected:
    QdDrawDocument* mpDoc;
    rtl::OUString maComment;
};

/** Several module actions as one step; it owns them. */
class QdUndoGroup : public QdUndoAction
{
public:
    TYPEINFO_OVERRIDE();

    explicit QdUndoGroup(QdDrawDocument* pDoc) : QdUndoAction(pDoc) { maActions.reserve(16); }
    QdUndoGroup(const QdUndoGroup&) = delete;
    QdUndoGroup& operator=(const QdUndoGroup&) = delete;
    ~QdUndoGroup() override;

    void AddAction(QdUndoAction* pAction);
    QdUndoAction* GetAction(sal_uInt32 nIndex) const
    {
        return nIndex < maActions.size() ? maActions[nIndex] : nullptr;
    }
    sal_uInt32 Count() const { return maActions.size(); }

    void Undo() override;
    void Redo() override;
    /** Appends a clone of a module action; the merged action stays with its owner. */
    bool Merge(QfxUndoAction* pAction) override;

private:
    std::vector<QdUndoAction*> maActions;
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

    bool HasOpenListAction() const { return mnListLevel > 0; }
    void SetLinkedUndoManager(QfxUndoManager* pLinked) { mpLinkedUndoManager = pLinked; }
    QfxUndoManager* GetLinkedUndoManager() const { return mpLinkedUndoManager; }
    bool IsDoing() const { return mnUndoLock > 0; }

private:
    sal_Int32 mnListLevel = 0;
    sal_Int32 mnUndoLock = 0;
    QfxUndoManager* mpLinkedUndoManager = nullptr;
};
} // namespace qd
