#include <undoobjects.hxx>

#include "presobjimpl.hxx"

namespace qd
{
namespace
{
QdPage* qdPageOf(const QdrObject& obj)
{
    return dynamic_cast<QdPage*>(obj.GetPage());
}

// Holds the page's layout lock for the length of a drawing-layer undo or redo.
using qd::presobj::LayoutLock;
} // namespace

// ---- user call

UndoObjectUserCall::UndoObjectUserCall(QdrObject& obj)
    : QdrUndoObj(obj), mpOldUserCall(obj.GetUserCall())
{
}

void UndoObjectUserCall::Undo()
{
    if (QdrObject* obj = mxObj.get())
    {
        mpNewUserCall = obj->GetUserCall();
        obj->SetUserCall(mpOldUserCall);
    }
}

void UndoObjectUserCall::Redo()
{
    if (QdrObject* obj = mxObj.get())
        obj->SetUserCall(mpNewUserCall);
}

// ---- presentation kind

UndoObjectPresentationKind::UndoObjectPresentationKind(QdrObject& obj)
    : QdrUndoObj(obj), mxPage(obj.GetPage())
{
    if (QdPage* p = page())
        meOldKind = p->GetPresObjKind(&obj);
}

QdPage* UndoObjectPresentationKind::page() const
{
    return dynamic_cast<QdPage*>(mxPage.get());
}

void UndoObjectPresentationKind::Undo()
{
    QdPage* p = page();
    QdrObject* obj = mxObj.get();
    if (!p || !obj)
        return;
    meNewKind = p->GetPresObjKind(obj);
    if (meNewKind != 0)
        p->RemovePresObj(obj);
    if (meOldKind != 0)
        p->InsertPresObj(obj, PresObjKind(meOldKind));
}

void UndoObjectPresentationKind::Redo()
{
    QdPage* p = page();
    QdrObject* obj = mxObj.get();
    if (!p || !obj)
        return;
    if (meOldKind != 0)
        p->RemovePresObj(obj);
    if (meNewKind != 0)
        p->InsertPresObj(obj, PresObjKind(meNewKind));
}

// ---- what a removed object takes with it

UndoRemovePresObjectImpl::UndoRemovePresObjectImpl(QdrObject& obj)
{
    QdPage* page = qdPageOf(obj);
    if (!page)
        return;
    if (page->IsPresObj(&obj))
        mpUndoPresObj.reset(new UndoObjectPresentationKind(obj));
    if (obj.GetUserCall())
        mpUndoUsercall.reset(new UndoObjectUserCall(obj));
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
    if (mpUndoPresObj)
        mpUndoPresObj->Redo();
    if (mpUndoUsercall)
        mpUndoUsercall->Redo();
}

// ---- remove, delete, replace

UndoRemoveObject::UndoRemoveObject(QdrObject& obj, bool ordNumDirect)
    : QdrUndoRemoveObj(obj, ordNumDirect), UndoRemovePresObjectImpl(obj)
{
}

void UndoRemoveObject::Undo()
{
    if (!mxObj.is())
        return;
    QdrUndoRemoveObj::Undo();
    UndoRemovePresObjectImpl::Undo();
}

void UndoRemoveObject::Redo()
{
    if (!mxObj.is())
        return;
    UndoRemovePresObjectImpl::Redo();
    QdrUndoRemoveObj::Redo();
}

UndoDeleteObject::UndoDeleteObject(QdrObject& obj, bool ordNumDirect)
    : QdrUndoDelObj(obj, ordNumDirect), UndoRemovePresObjectImpl(obj)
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

UndoReplaceObject::UndoReplaceObject(QdrObject& oldObj, QdrObject& newObj, bool ordNumDirect)
    : QdrUndoReplaceObj(oldObj, newObj, ordNumDirect), UndoRemovePresObjectImpl(oldObj)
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
    UndoRemovePresObjectImpl::Redo();
    QdrUndoReplaceObj::Redo();
}

// ---- text

UndoObjectSetText::UndoObjectSetText(QdrObject& obj, sal_Int32 text) : QdrUndoObjSetText(obj, text)
{
    // The animation part waits for the pages' animation trees, as in UndoRemovePresObjectImpl.
}

void UndoObjectSetText::Undo()
{
    QdrObject* obj = mxObj.get();
    if (!obj)
        return;
    mbNewEmptyPresObj = obj->IsEmptyPresObj();
    QdrUndoObjSetText::Undo();
}

void UndoObjectSetText::Redo()
{
    QdrObject* obj = mxObj.get();
    if (!obj)
        return;
    QdrUndoObjSetText::Redo();
    obj->SetEmptyPresObj(mbNewEmptyPresObj);
}

// ---- auto layout

UndoAutoLayoutPosAndSize::UndoAutoLayoutPosAndSize(QdPage& page) : mxPage(&page) {}

void UndoAutoLayoutPosAndSize::Undo() {}

void UndoAutoLayoutPosAndSize::Redo()
{
    if (QdPage* page = dynamic_cast<QdPage*>(mxPage.get()))
        page->SetAutoLayout(page->GetAutoLayout(), false, false);
}

// ---- geometry and attributes

UndoGeoObject::UndoGeoObject(QdrObject& obj) : QdrUndoGeoObj(obj), mxPage(obj.GetPage()) {}

void UndoGeoObject::Undo()
{
    LayoutLock lock(dynamic_cast<QdPage*>(mxPage.get()));
    QdrUndoGeoObj::Undo();
}

void UndoGeoObject::Redo()
{
    LayoutLock lock(dynamic_cast<QdPage*>(mxPage.get()));
    QdrUndoGeoObj::Redo();
}

UndoAttrObject::UndoAttrObject(QdrObject& obj, bool styleSheet, bool saveText)
    : QdrUndoAttrObj(obj, styleSheet, saveText), mxPage(obj.GetPage())
{
}

void UndoAttrObject::Undo()
{
    LayoutLock lock(dynamic_cast<QdPage*>(mxPage.get()));
    QdrUndoAttrObj::Undo();
}

void UndoAttrObject::Redo()
{
    LayoutLock lock(dynamic_cast<QdPage*>(mxPage.get()));
    QdrUndoAttrObj::Redo();
}

} // namespace qd
