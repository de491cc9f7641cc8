// Undo actions for drawing objects that also restore what a presentation page keeps about them:
// the presentation object kind, the user call, the empty-placeholder state, and the layout lock
// that keeps the page from rearranging its auto layout while an undo moves a placeholder.
#pragma once

#include <shapekit/svdundo.hxx>

#include <basetools/weakbase.hxx>
#include <sal/types.h>
#include <uitools/undo.hxx>

#include <memory>

class QdPage;
class QdrObjUserCall;

namespace qd
{

/** Restores the user call the object had when the action was made. */
class UndoObjectUserCall : public QdrUndoObj
{
public:
    explicit UndoObjectUserCall(QdrObject& rObj);
    void Undo() override;
    void Redo() override;

private:
    QdrObjUserCall* mpOldUserCall;
    QdrObjUserCall* mpNewUserCall = nullptr;
};

/** Restores the object's presentation object kind on its page (0: none). */
class UndoObjectPresentationKind : public QdrUndoObj
{
public:
    explicit UndoObjectPresentationKind(QdrObject& rObj);
    void Undo() override;
    void Redo() override;

    sal_Int32 GetOldKind() const { return meOldKind; }

private:
    QdPage* GetQdPage() const;

    sal_Int32 meOldKind = 0;
    sal_Int32 meNewKind = 0;
    ::tools::WeakReference<QdrPage> mxPage;
};

/** What a removed, deleted or replaced object loses of its page: user call and presentation
    kind (its effects in the page's animation tree wait for the pages' animation trees). Each
    part is recorded only when it applies. */
class UndoRemovePresObjectImpl
{
public:
    explicit UndoRemovePresObjectImpl(QdrObject& rObj);
    UndoRemovePresObjectImpl(const UndoRemovePresObjectImpl&) = delete;
    UndoRemovePresObjectImpl& operator=(const UndoRemovePresObjectImpl&) = delete;
    virtual ~UndoRemovePresObjectImpl();

    virtual void Undo();
    virtual void Redo();

private:
    std::unique_ptr<QfxUndoAction> mpUndoUsercall;
    std::unique_ptr<QfxUndoAction> mpUndoPresObj;
};

class UndoRemoveObject : public QdrUndoRemoveObj, public UndoRemovePresObjectImpl
{
public:
    UndoRemoveObject(QdrObject& rObj, bool bOrdNumDirect);
    void Undo() override;
    void Redo() override;
};

/** The drawing-layer part owns the object while it is out of the page. */
class UndoDeleteObject : public QdrUndoDelObj, public UndoRemovePresObjectImpl
{
public:
    UndoDeleteObject(QdrObject& rObj, bool bOrdNumDirect);
    void Undo() override;
    void Redo() override;
};

/** Records the presentation part of the replaced (old) object. */
class UndoReplaceObject : public QdrUndoReplaceObj, public UndoRemovePresObjectImpl
{
public:
    UndoReplaceObject(QdrObject& rOldObj, QdrObject& rNewObj, bool bOrdNumDirect);
    void Undo() override;
    void Redo() override;
};

/** A text change; redo gives the object back the empty-placeholder state it had before the
    undo. */
class UndoObjectSetText : public QdrUndoObjSetText
{
public:
    UndoObjectSetText(QdrObject& rObj, sal_Int32 nText);
    void Undo() override;
    void Redo() override;

private:
    bool mbNewEmptyPresObj = false;
};

/** Redo applies the page's auto layout again; undo has nothing to do, since the actions
    recorded with the layout change restore the objects. */
class UndoAutoLayoutPosAndSize : public QfxUndoAction
{
public:
    explicit UndoAutoLayoutPosAndSize(QdPage& rPage);
    void Undo() override;
    void Redo() override;

private:
    ::tools::WeakReference<QdrPage> mxPage;
};

/** Geometry undo under the page's layout lock. */
class UndoGeoObject : public QdrUndoGeoObj
{
public:
    explicit UndoGeoObject(QdrObject& rObj);
    void Undo() override;
    void Redo() override;

private:
    ::tools::WeakReference<QdrPage> mxPage;
};

/** Attribute undo under the page's layout lock. */
class UndoAttrObject : public QdrUndoAttrObj
{
public:
    UndoAttrObject(QdrObject& rObj, bool bStyleSheet, bool bSaveText);
    void Undo() override;
    void Redo() override;

private:
    ::tools::WeakReference<QdrPage> mxPage;
};

} // namespace qd
