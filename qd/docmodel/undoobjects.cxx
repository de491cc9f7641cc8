// Undo actions for drawing objects with presentation state: the user call, the presentation kind,
// removed placeholders and the page's layout lock.

#include <docmodel/undoobjects.hxx>

#include "presobjimpl.hxx"

namespace qd
{
namespace
{
// Wraps the drawing layer's undo steps so that a page's knowledge of an object follows the object
// out of the page and back. On undo the drawing-layer step of a removal runs first and the
// presentation parts follow; redo runs in the opposite order. Values of the changed state are
// mostly picked up during Undo, so Redo relies on an Undo before it. Objects and pages are held
// weakly, and the presentation steps do nothing once theirs is gone.
QdPage* qdPageOf(const QdrObject& rObj)
{
    return dynamic_cast<QdPage*>(rObj.GetPage());
}

// Holds the page's layout lock for the length of a drawing-layer undo or redo.
using qd::presobj::LayoutLock;
} // namespace

// ---- user call

UndoObjectUserCall::UndoObjectUserCall(QdrObject& rObj)
    : QdrUndoObj(rObj), mpOldUserCall(rObj.GetUserCall())
{
}

// The user call in force now is saved before the old one replaces it, since Redo has no other
// source for it.
void UndoObjectUserCall::Undo()
{
    if (QdrObject* pObj = mxObj.get())
    {
        mpNewUserCall = pObj->GetUserCall();
        pObj->SetUserCall(mpOldUserCall);
    }
}

void UndoObjectUserCall::Redo()
{
    if (QdrObject* pObj = mxObj.get())
        pObj->SetUserCall(mpNewUserCall);
}

// ---- presentation kind

UndoObjectPresentationKind::UndoObjectPresentationKind(QdrObject& rObj)
    : QdrUndoObj(rObj), mxPage(rObj.GetPage())
{
    // An object outside a QdPage keeps kind 0, and Undo and Redo then return early.
    if (QdPage* pPage = GetQdPage())
        meOldKind = pPage->GetPresObjKind(&rObj);
}

QdPage* UndoObjectPresentationKind::GetQdPage() const
{
    return dynamic_cast<QdPage*>(mxPage.get());
}

void UndoObjectPresentationKind::Undo()
{
    QdPage* pPage = GetQdPage();
    QdrObject* pObj = mxObj.get();
    if (!pPage || !pObj)
        return;
    // The present kind is saved for Redo and its entry removed before the old one is inserted, so
    // the object is not listed twice. With old kind 3 and present kind 0, nothing is removed and 3
    // is inserted; Redo then removes the object and inserts nothing.
    meNewKind = pPage->GetPresObjKind(pObj);
    if (meNewKind != 0)
        pPage->RemovePresObj(pObj);
    if (meOldKind != 0)
        pPage->InsertPresObj(pObj, PresObjKind(meOldKind));
}

void UndoObjectPresentationKind::Redo()
{
    QdPage* pPage = GetQdPage();
    QdrObject* pObj = mxObj.get();
    if (!pPage || !pObj)
        return;
    if (meOldKind != 0)
        pPage->RemovePresObj(pObj);
    if (meNewKind != 0)
        pPage->InsertPresObj(pObj, PresObjKind(meNewKind));
}

// ---- what a removed object takes with it

UndoRemovePresObjectImpl::UndoRemovePresObjectImpl(QdrObject& rObj)
{
    // The action must be made while the object is still on its page; without a QdPage both parts
    // stay empty and Undo and Redo do nothing.
    QdPage* pPage = qdPageOf(rObj);
    if (!pPage)
        return;
    if (pPage->IsPresObj(&rObj))
        mpUndoPresObj.reset(new UndoObjectPresentationKind(rObj));
    if (rObj.GetUserCall())
        mpUndoUsercall.reset(new UndoObjectUserCall(rObj));
    // Pages carry no animation tree until the animation model arrives; there is then no
    // effect of the object to record.
}

UndoRemovePresObjectImpl::~UndoRemovePresObjectImpl() = default;

void UndoRemovePresObjectImpl::Undo()
{
    if (mpUndoUsercall)
        mpUndoUsercall->Undo();
    if (mpUndoPresObj)
        mpUndoPresObj->Undo();
}

void UndoRemovePresObjectImpl::Redo()
{
    // Mirrors Undo: the kind goes first, then the user call.
    if (mpUndoPresObj)
        mpUndoPresObj->Redo();
    if (mpUndoUsercall)
        mpUndoUsercall->Redo();
}

// ---- remove, delete, replace

UndoRemoveObject::UndoRemoveObject(QdrObject& rObj, bool bOrdNumDirect)
    : QdrUndoRemoveObj(rObj, bOrdNumDirect), UndoRemovePresObjectImpl(rObj)
{
}

void UndoRemoveObject::Undo()
{
    if (!mxObj.is())
        return;
    // The object has to be back in the page before its user call and presentation kind are
    // restored. Both bases have an Undo, so each is called by name.
    QdrUndoRemoveObj::Undo();
    UndoRemovePresObjectImpl::Undo();
}

void UndoRemoveObject::Redo()
{
    if (!mxObj.is())
        return;
    // The presentation entry is taken off while the object is still in the page.
    UndoRemovePresObjectImpl::Redo();
    QdrUndoRemoveObj::Redo();
}

UndoDeleteObject::UndoDeleteObject(QdrObject& rObj, bool bOrdNumDirect)
    : QdrUndoDelObj(rObj, bOrdNumDirect), UndoRemovePresObjectImpl(rObj)
{
}

void UndoDeleteObject::Undo()
{
    if (!mxObj.is())
        return;
    QdrUndoDelObj::Undo();
    UndoRemovePresObjectImpl::Undo();
}

void UndoDeleteObject::Redo()
{
    if (!mxObj.is())
        return;
    UndoRemovePresObjectImpl::Redo();
    QdrUndoDelObj::Redo();
}

UndoReplaceObject::UndoReplaceObject(QdrObject& rOldObj, QdrObject& rNewObj, bool bOrdNumDirect)
    : QdrUndoReplaceObj(rOldObj, rNewObj, bOrdNumDirect), UndoRemovePresObjectImpl(rOldObj)
{
}

void UndoReplaceObject::Undo()
{
    if (!mxObj.is())
        return;
    QdrUndoReplaceObj::Undo();
    UndoRemovePresObjectImpl::Undo();
}

void UndoReplaceObject::Redo()
{
    if (!mxObj.is())
        return;
    // The presentation parts belong to the old object, so they are undone before the new object
    // takes its place.
    UndoRemovePresObjectImpl::Redo();
    QdrUndoReplaceObj::Redo();
}

// ---- text

UndoObjectSetText::UndoObjectSetText(QdrObject& rObj, sal_Int32 nText)
    : QdrUndoObjSetText(rObj, nText)
{
    // The animation part waits for the pages' animation trees, as in UndoRemovePresObjectImpl.
}

void UndoObjectSetText::Undo()
{
    QdrObject* pObj = mxObj.get();
    if (!pObj)
        return;
    // Read before the text is put back, because that step may change the state.
    mbNewEmptyPresObj = pObj->IsEmptyPresObj();
    QdrUndoObjSetText::Undo();
}

void UndoObjectSetText::Redo()
{
    QdrObject* pObj = mxObj.get();
    if (!pObj)
        return;
    QdrUndoObjSetText::Redo();
    // Set after the text is redone, so the saved state has the last word.
    pObj->SetEmptyPresObj(mbNewEmptyPresObj);
}

// ---- auto layout

UndoAutoLayoutPosAndSize::UndoAutoLayoutPosAndSize(QdPage& rPage) : mxPage(&rPage) {}

void UndoAutoLayoutPosAndSize::Undo() {}

void UndoAutoLayoutPosAndSize::Redo()
{
    // The layout is the one the page has at this moment, not a recorded one, so a step that
    // restores the layout value must be redone earlier.
    if (QdPage* pPage = dynamic_cast<QdPage*>(mxPage.get()))
        pPage->SetAutoLayout(pPage->GetAutoLayout(), false, false);
}

// ---- geometry and attributes

UndoGeoObject::UndoGeoObject(QdrObject& rObj) : QdrUndoGeoObj(rObj), mxPage(rObj.GetPage()) {}

void UndoGeoObject::Undo()
{
    // The lock lives to the end of the method and so spans the whole drawing-layer step.
    LayoutLock aLock(dynamic_cast<QdPage*>(mxPage.get()));
    QdrUndoGeoObj::Undo();
}

void UndoGeoObject::Redo()
{
    LayoutLock aLock(dynamic_cast<QdPage*>(mxPage.get()));
    QdrUndoGeoObj::Redo();
}

// The page is remembered from construction, so the lock goes to that page even if the object has
// left it since.
UndoAttrObject::UndoAttrObject(QdrObject& rObj, bool bStyleSheet, bool bSaveText)
    : QdrUndoAttrObj(rObj, bStyleSheet, bSaveText), mxPage(rObj.GetPage())
{
}

void UndoAttrObject::Undo()
{
    LayoutLock aLock(dynamic_cast<QdPage*>(mxPage.get()));
    QdrUndoAttrObj::Undo();
}

void UndoAttrObject::Redo()
{
    LayoutLock aLock(dynamic_cast<QdPage*>(mxPage.get()));
    QdrUndoAttrObj::Redo();
}

} // namespace qd
