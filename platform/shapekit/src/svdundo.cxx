// The drawing layer's undo actions and the factory that makes them.
#include <shapekit/svdundo.hxx>

#include <shapekit/outliner.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdotable.hxx>
#include <shapekit/svdotext.hxx>

#include <uitools/style.hxx>

// Takes back and repeats changes to objects, text, layers, pages and their master pages.
// Attribute, geometry and text actions copy the old state when they are made, so they must be
// created before the change; several of them catch the new state only in Undo, and their Redo does
// nothing until then. Actions that take objects, layers or pages out and put them back carry a
// flag for who owns the thing, and their destructors delete what is still theirs. Objects and
// pages can vanish meanwhile, so most methods test their reference first and quietly do nothing
// when it is empty. The factory at the end hands out new actions as plain pointers.
TYPEINIT1(QdrUndoAction, QfxUndoAction);
TYPEINIT1(QdrUndoObj, QdrUndoAction);

bool QdrUndoAction::CanRepeat(QfxRepeatTarget& target) const
{
    return CanQdrRepeat(target);
}
void QdrUndoAction::Repeat(QfxRepeatTarget& target)
{
    // Asked again here, so that a caller who skipped CanRepeat does not reach QdrRepeat with a
    // target the action refuses.
    if (CanQdrRepeat(target))
        QdrRepeat(target);
}
rtl::OUString QdrUndoAction::GetRepeatComment(QfxRepeatTarget& target) const
{
    return GetQdrRepeatComment(target);
}
// The default refuses every target, so an action that can be repeated must override this along
// with QdrRepeat, or Repeat passes it by.
bool QdrUndoAction::CanQdrRepeat(QfxRepeatTarget&) const
{
    return false;
}
void QdrUndoAction::QdrRepeat(QfxRepeatTarget&) {}
rtl::OUString QdrUndoAction::GetQdrRepeatComment(QfxRepeatTarget&) const
{
    return rtl::OUString();
}

QdrUndoGroup::~QdrUndoGroup() = default;

void QdrUndoGroup::Undo()
{
    // Backwards, because a later action builds on the state an earlier one left: an object
    // inserted and then moved is moved back before it is taken out.
    for (auto it = maList.rbegin(); it != maList.rend(); ++it)
        (*it)->Undo();
}

void QdrUndoGroup::Redo()
{
    for (auto& action : maList)
        action->Redo();
}

// The model is dereferenced unchecked, so the object must already belong to one.
QdrUndoObj::QdrUndoObj(QdrObject& obj) : QdrUndoAction(*obj.GetModel()), mxObj(&obj) {}

// ---- attributes

QdrUndoAttrObj::QdrUndoAttrObj(QdrObject& obj, bool styleSheet, bool saveText)
    : QdrUndoObj(obj), mbStyleSheet(styleSheet), mbSaveText(saveText)
{
    save(maUndo);
}

QdrUndoAttrObj::~QdrUndoAttrObj() = default;

void QdrUndoAttrObj::save(State& state) const
{
    QdrObject* obj = mxObj.get();
    if (!obj)
        return;
    state.pSet.reset(obj->GetMergedItemSet().Clone(true));
    state.pSheet = obj->GetStyleSheet();
    // An empty pText records that the object had no text, and restore then clears the text instead
    // of leaving it alone.
    if (mbSaveText && obj->GetOutlinerParaObject())
        state.pText.reset(new OutlinerParaObject(*obj->GetOutlinerParaObject()));
    else
        state.pText.reset();
}

void QdrUndoAttrObj::restore(const State& state)
{
    QdrObject* obj = mxObj.get();
    if (!obj)
        return;
    const Rectangle old(obj->GetCurrentBoundRect());
    // the sheet first, keeping hard attributes: the saved set then replaces them all
    if (mbStyleSheet)
        obj->NbcSetStyleSheet(state.pSheet, true);
    if (state.pSet)
        obj->SetMergedItemSet(*state.pSet, true);
    // The object gets a fresh copy, so the saved state stays whole for the next Undo or Redo.
    if (mbSaveText)
        obj->NbcSetOutlinerParaObject(state.pText ? new OutlinerParaObject(*state.pText) : nullptr);
    obj->SetChanged();
    obj->BroadcastObjectChange();
    obj->SendUserCall(QDRUSERCALL_CHGATTR, old);
}

void QdrUndoAttrObj::Undo()
{
    if (!mxObj.is())
        return;
    // The new state is caught at the first Undo, when the object still shows it, and kept for
    // later rounds. It must be saved before restore overwrites it.
    if (!mbHaveRedo)
    {
        save(maRedo);
        mbHaveRedo = true;
    }
    restore(maUndo);
}

void QdrUndoAttrObj::Redo()
{
    if (mxObj.is() && mbHaveRedo)
        restore(maRedo);
}

// ---- geometry

void QdrUndoMoveObj::Undo()
{
    if (QdrObject* obj = mxObj.get())
        obj->Move(Size(-maDistance.Width(), -maDistance.Height()));
}

void QdrUndoMoveObj::Redo()
{
    if (QdrObject* obj = mxObj.get())
        obj->Move(maDistance);
}

QdrUndoGeoObj::QdrUndoGeoObj(QdrObject& obj) : QdrUndoObj(obj), mpUndoGeo(obj.GetGeoData()) {}
QdrUndoGeoObj::~QdrUndoGeoObj() = default;

void QdrUndoGeoObj::Undo()
{
    QdrObject* obj = mxObj.get();
    if (!obj)
        return;
    // Caught on every Undo, not only the first, and before SetGeoData, which would otherwise leave
    // just the old geometry to save. The smart pointer takes over what GetGeoData returns.
    mpRedoGeo.reset(obj->GetGeoData());
    const Rectangle old(obj->GetCurrentBoundRect());
    obj->SetGeoData(*mpUndoGeo);
    obj->SetChanged();
    obj->BroadcastObjectChange();
    obj->SendUserCall(QDRUSERCALL_RESIZE, old);
}

void QdrUndoGeoObj::Redo()
{
    QdrObject* obj = mxObj.get();
    if (!obj || !mpRedoGeo)
        return;
    // The object's present geometry replaces the saved one, so changes made since the last Undo
    // come back with the next.
    mpUndoGeo.reset(obj->GetGeoData());
    const Rectangle old(obj->GetCurrentBoundRect());
    obj->SetGeoData(*mpRedoGeo);
    obj->SetChanged();
    obj->BroadcastObjectChange();
    obj->SendUserCall(QDRUSERCALL_RESIZE, old);
}

// ---- list membership

QdrUndoObjList::QdrUndoObjList(QdrObject& obj, bool ordNumDirect)
    : QdrUndoObj(obj), mpObj(&obj), mpObjList(obj.GetObjList()), mxPage(obj.GetPage()),
      mnOrdNum(ordNumDirect ? obj.GetOrdNumDirect() : obj.GetOrdNum())
{
}

QdrUndoObjList::~QdrUndoObjList()
{
    // Deletes through the plain pointer, which is good as long as the action owns the object;
    // without ownership the object may be gone already and must not be touched.
    if (mbOwner && mpObj)
        delete mpObj;
}

void QdrUndoObjList::removeFromList()
{
    // An object that has since moved to another list stays where it is, as mnOrdNum would mean
    // nothing there.
    QdrObject* obj = mxObj.get();
    if (!obj || !obj->IsInserted() || obj->GetObjList() != mpObjList)
        return;
    // Read afresh, since other changes may have shifted the object; insertIntoList puts it back at
    // this position.
    mnOrdNum = obj->GetOrdNum();
    mpObjList->NbcRemoveObject(mnOrdNum);
    if (QdrModel* model = obj->GetModel())
    {
        QdrHint hint(HINT_OBJREMOVED, *obj);
        // The page noted when the action was made, since the object has already left its list at
        // this point.
        hint.SetPage(mxPage.get());
        model->Broadcast(hint);
        model->SetChanged();
    }
}

void QdrUndoObjList::insertIntoList()
{
    QdrObject* obj = mxObj.get();
    // the list is that of a page or group that must still be there
    if (!obj || obj->IsInserted() || !mpObjList || (mxPage.get() == nullptr && obj->GetPage()))
        return;
    QdrInsertReason reason(QDRREASON_UNDO);
    // A refused insertion is not reported; callers that track ownership look at IsInserted
    // afterwards.
    mpObjList->NbcInsertObject(obj, mnOrdNum, &reason);
    if (QdrModel* model = obj->GetModel())
    {
        QdrHint hint(HINT_OBJINSERTED, *obj);
        model->Broadcast(hint);
        model->SetChanged();
    }
}

void QdrUndoRemoveObj::Undo()
{
    // Unlike the delete and new actions below, this pair moves the object without changing
    // mbOwner.
    insertIntoList();
}
void QdrUndoRemoveObj::Redo()
{
    removeFromList();
}

void QdrUndoInsertObj::Undo()
{
    removeFromList();
}
void QdrUndoInsertObj::Redo()
{
    insertIntoList();
}

void QdrUndoDelObj::Undo()
{
    // Owning the object stands for its being deleted, so there is nothing to bring back without
    // it. The deleting code must have passed ownership to this action beforehand.
    if (!mbOwner)
        return;
    insertIntoList();
    // Ownership follows what really happened: if the insertion was refused, the object is still
    // out and the action goes on owning it, so it is neither leaked nor deleted twice.
    SetOwner(!mpObj->IsInserted());
}

void QdrUndoDelObj::Redo()
{
    // An object the action does not own may have been destroyed, so mxObj is tested before mpObj
    // is used.
    if (mbOwner || !mxObj.is())
        return;
    removeFromList();
    SetOwner(!mpObj->IsInserted());
}

void QdrUndoNewObj::Undo()
{
    // The mirror of the delete action: undoing a creation takes the object out and into the
    // action's ownership, and Redo gives it back to the list.
    if (mbOwner || !mxObj.is())
        return;
    removeFromList();
    SetOwner(!mpObj->IsInserted());
}

void QdrUndoNewObj::Redo()
{
    if (!mbOwner)
        return;
    insertIntoList();
    SetOwner(!mpObj->IsInserted());
}

QdrUndoReplaceObj::QdrUndoReplaceObj(QdrObject& oldObj, QdrObject& newObj, bool ordNumDirect)
    : QdrUndoObj(oldObj), mpOld(&oldObj), mpNew(&newObj), mxNew(&newObj),
      mpObjList(oldObj.GetObjList()),
      mnOrdNum(ordNumDirect ? oldObj.GetOrdNumDirect() : oldObj.GetOrdNum())
{
    // made before the replacement, which takes the old object out into this action's care
}

QdrUndoReplaceObj::~QdrUndoReplaceObj()
{
    if (mbOldOwner)
        delete mpOld;
    if (mbNewOwner)
        delete mpNew;
}

void QdrUndoReplaceObj::Undo()
{
    // Comparing mxNew with mpNew shows whether the new object still exists before mpNew is
    // dereferenced. Its present position is used below, not the one noted at the start.
    if (!mbOldOwner || !mpObjList || mxNew.get() != mpNew || !mpNew->IsInserted())
        return;
    mpObjList->NbcReplaceObject(mpOld, mpNew->GetOrdNum());
    // The two flags swap with the objects: the one in the list belongs to the list, the other to
    // this action.
    mbOldOwner = false;
    mbNewOwner = true;
    if (QdrModel* model = mpOld->GetModel())
        model->SetChanged();
}

void QdrUndoReplaceObj::Redo()
{
    if (!mbNewOwner || !mpObjList || !mpOld->IsInserted())
        return;
    mpObjList->NbcReplaceObject(mpNew, mpOld->GetOrdNum());
    mbNewOwner = false;
    mbOldOwner = true;
    if (QdrModel* model = mpNew->GetModel())
        model->SetChanged();
}

void QdrUndoObjOrdNum::Undo()
{
    QdrObject* obj = mxObj.get();
    // Moves from wherever the object stands now, so changes of order made in between do not make
    // it pick up a neighbour.
    if (obj && obj->GetObjList())
        obj->GetObjList()->SetObjectOrdNum(obj->GetOrdNum(), mnOldOrdNum);
}

void QdrUndoObjOrdNum::Redo()
{
    QdrObject* obj = mxObj.get();
    if (obj && obj->GetObjList())
        obj->GetObjList()->SetObjectOrdNum(obj->GetOrdNum(), mnNewOrdNum);
}

void QdrUndoObjectLayerChange::Undo()
{
    if (QdrObject* obj = mxObj.get())
        obj->SetLayer(mnOldLayer);
}

void QdrUndoObjectLayerChange::Redo()
{
    if (QdrObject* obj = mxObj.get())
        obj->SetLayer(mnNewLayer);
}

// ---- text

namespace
{
// A text object's text of that index (a table's cell), any other object's one text.
const OutlinerParaObject* undoTextOf(const QdrObject& rObj, sal_Int32 nText)
{
    if (const auto* pText = dynamic_cast<const QdrTextObj*>(&rObj))
        return pText->getText(nText);
    return rObj.GetOutlinerParaObject();
}

void putUndoText(QdrObject& rObj, sal_Int32 nText, const std::unique_ptr<OutlinerParaObject>& rText)
{
    // A copy goes to the object and the action keeps its own for the next round; null clears the
    // text.
    OutlinerParaObject* pCopy = rText ? new OutlinerParaObject(*rText) : nullptr;
    if (auto* pText = dynamic_cast<QdrTextObj*>(&rObj))
        pText->setText(nText, pCopy);
    else
        rObj.SetOutlinerParaObject(pCopy);
}
} // namespace

QdrUndoObjSetText::QdrUndoObjSetText(QdrObject& obj, sal_Int32 text) : QdrUndoObj(obj), mnText(text)
{
    if (const OutlinerParaObject* t = undoTextOf(obj, mnText))
        mpOldText.reset(new OutlinerParaObject(*t));
    mbEmptyPresObj = obj.IsEmptyPresObj();
}

QdrUndoObjSetText::~QdrUndoObjSetText() = default;

void QdrUndoObjSetText::AfterSetText()
{
    QdrObject* obj = mxObj.get();
    if (!obj)
        return;
    const OutlinerParaObject* t = undoTextOf(*obj, mnText);
    mpNewText.reset(t ? new OutlinerParaObject(*t) : nullptr);
    // A flag of its own, because an empty mpNewText is also a valid result: the object may have
    // lost its text.
    mbNewTextAvailable = true;
}

bool QdrUndoObjSetText::IsDifferent() const
{
    // At least one pointer is null here, so comparing them gives equal only when both texts are
    // missing.
    if (!mpOldText || !mpNewText)
        return mpOldText.get() != mpNewText.get();
    return *mpOldText != *mpNewText;
}

void QdrUndoObjSetText::Undo()
{
    QdrObject* obj = mxObj.get();
    if (!obj)
        return;
    // Catches the new text if the caller never did, and must come before the old text goes in.
    if (!mbNewTextAvailable)
        AfterSetText();
    putUndoText(*obj, mnText, mpOldText);
    // A placeholder's prompt comes back as a prompt, user text as user text.
    obj->SetEmptyPresObj(mbEmptyPresObj);
    obj->ActionChanged();
}

void QdrUndoObjSetText::Redo()
{
    QdrObject* obj = mxObj.get();
    if (!obj || !mbNewTextAvailable)
        return;
    putUndoText(*obj, mnText, mpNewText);
}

namespace
{
// obj may be null: both casts then give null and nothing happens, which is why the callers pass
// their reference unchecked.
void setVertical(QdrObject* obj, bool vertical)
{
    // A table turns the texts of all its cells, not the one text of a frame.
    if (auto* table = dynamic_cast<qdr::table::QdrTableObj*>(obj))
        table->SetVertical(vertical);
    else if (auto* text = dynamic_cast<QdrTextObj*>(obj))
        text->SetVerticalWriting(vertical);
}
} // namespace

void QdrUndoVHObject::Undo()
{
    // The old direction is not stored but taken to be the opposite, so make this action only for a
    // real change of direction.
    setVertical(mxObj.get(), !mbNewVertical);
}

void QdrUndoVHObject::Redo()
{
    setVertical(mxObj.get(), mbNewVertical);
}

// ---- layers

QdrUndoLayer::QdrUndoLayer(sal_uInt16 layerNum, QdrLayerAdmin& admin, QdrModel& model)
    : QdrUndoAction(model), mpLayer(admin.GetLayer(layerNum)), mrAdmin(admin), mnNum(layerNum)
{
}

QdrUndoLayer::~QdrUndoLayer()
{
    if (mbItsMine)
        delete mpLayer;
}

void QdrUndoNewLayer::Undo()
{
    if (mbItsMine || !mpLayer)
        return;
    // Looked up by the layer itself, since its position may have changed. If it is no longer
    // listed, ownership stays as it was and Redo does nothing.
    const sal_uInt16 pos = mrAdmin.GetLayerPos(mpLayer);
    if (pos == 0xFFFF)
        return;
    mrAdmin.RemoveLayer(pos);
    mbItsMine = true;
}

void QdrUndoNewLayer::Redo()
{
    if (!mbItsMine || !mpLayer)
        return;
    // Goes in at the number noted when the action was made, not at the position Undo found.
    mrAdmin.InsertLayer(mpLayer, mnNum);
    mbItsMine = false;
}

void QdrUndoDelLayer::Undo()
{
    if (!mbItsMine || !mpLayer)
        return;
    mrAdmin.InsertLayer(mpLayer, mnNum);
    mbItsMine = false;
}

void QdrUndoDelLayer::Redo()
{
    if (mbItsMine || !mpLayer)
        return;
    const sal_uInt16 pos = mrAdmin.GetLayerPos(mpLayer);
    if (pos == 0xFFFF)
        return;
    mrAdmin.RemoveLayer(pos);
    mbItsMine = true;
}

void QdrUndoMoveLayer::Undo()
{
    mrAdmin.MoveLayer(mnNewNum, mnNum);
}
void QdrUndoMoveLayer::Redo()
{
    mrAdmin.MoveLayer(mnNum, mnNewNum);
}

// ---- pages

QdrUndoPage::QdrUndoPage(QdrPage& page)
    : QdrUndoAction(*page.GetModel()), mpPage(&page), mxPage(&page)
{
}

void QdrUndoPage::insertPage(sal_uInt16 num)
{
    // Master pages and ordinary pages are numbered in separate lists, so num counts only within
    // the page's own kind.
    if (mpPage->IsInserted())
        return;
    if (mpPage->IsMasterPage())
        rMod.InsertMasterPage(mpPage, num);
    else
        rMod.InsertPage(mpPage, num);
}

void QdrUndoPage::removePage(sal_uInt16 num)
{
    if (!mpPage->IsInserted())
        return;
    QdrPage* removed = mpPage->IsMasterPage() ? rMod.RemoveMasterPage(num) : rMod.RemovePage(num);
    (void)removed; // this action now owns it
}

QdrUndoPageList::QdrUndoPageList(QdrPage& page) : QdrUndoPage(page), mnPageNum(page.GetPageNum()) {}

QdrUndoPageList::~QdrUndoPageList()
{
    if (mbItsMine)
        delete mpPage;
}

void QdrUndoDelPage::Undo()
{
    if (!mbItsMine)
        return;
    insertPage(mnPageNum);
    // As with objects, the outcome decides: a page that did not get in stays with the action.
    mbItsMine = !mpPage->IsInserted();
}

void QdrUndoDelPage::Redo()
{
    if (mbItsMine || !mxPage.is())
        return;
    // The number is read again because other pages may have come or gone; the next Undo inserts at
    // this one.
    mnPageNum = mpPage->GetPageNum();
    removePage(mnPageNum);
    mbItsMine = !mpPage->IsInserted();
}

void QdrUndoNewPage::Undo()
{
    if (mbItsMine || !mxPage.is())
        return;
    mnPageNum = mpPage->GetPageNum();
    removePage(mnPageNum);
    mbItsMine = !mpPage->IsInserted();
}

void QdrUndoNewPage::Redo()
{
    if (!mbItsMine)
        return;
    insertPage(mnPageNum);
    mbItsMine = !mpPage->IsInserted();
}

void QdrUndoSetPageNum::Undo()
{
    // Acts only if the page still stands where the change put it. After a move from 2 to 5, Undo
    // runs with the page at 5 and takes it back to 2, and otherwise leaves the order alone.
    if (QdrPage* page = mxPage.get();
        page && page->IsInserted() && page->GetPageNum() == mnNewPageNum)
    {
        if (page->IsMasterPage())
            rMod.MoveMasterPage(mnNewPageNum, mnOldPageNum);
        else
            rMod.MovePage(mnNewPageNum, mnOldPageNum);
    }
}

void QdrUndoSetPageNum::Redo()
{
    if (QdrPage* page = mxPage.get();
        page && page->IsInserted() && page->GetPageNum() == mnOldPageNum)
    {
        if (page->IsMasterPage())
            rMod.MoveMasterPage(mnOldPageNum, mnNewPageNum);
        else
            rMod.MovePage(mnOldPageNum, mnNewPageNum);
    }
}

QdrUndoPageMasterPage::QdrUndoPageMasterPage(QdrPage& page)
    : QdrUndoPage(page), mxOldMaster(page.TRG_GetMasterPagePtr()),
      maOldLayers(page.TRG_GetMasterPageVisibleLayers())
{
}

void QdrUndoPageMasterPage::apply(QdrPage* master, const SetOfByte& layers)
{
    QdrPage* page = mxPage.get();
    if (!page)
        return;
    // Without a master, the page's own is cleared and layers is not used.
    if (master)
    {
        page->TRG_SetMasterPage(*master);
        page->TRG_SetMasterPageVisibleLayers(layers);
    }
    else
        page->TRG_ClearMasterPage();
}

void QdrUndoPageRemoveMasterPage::Undo()
{
    // If there was no old master, or it is gone, the page stays without one.
    if (mxOldMaster.is())
        apply(mxOldMaster.get(), maOldLayers);
}

void QdrUndoPageRemoveMasterPage::Redo()
{
    apply(nullptr, maOldLayers);
}

void QdrUndoPageChangeMasterPage::Undo()
{
    QdrPage* page = mxPage.get();
    if (!page)
        return;
    // The new master is caught at the first Undo. The flag is separate because having no new
    // master is a valid state too, and Redo must then clear the master.
    if (!mbHaveNew)
    {
        mxNewMaster.reset(page->TRG_GetMasterPagePtr());
        maNewLayers = page->TRG_GetMasterPageVisibleLayers();
        mbHaveNew = true;
    }
    // Unlike the action for removal, a null old master is passed on here and clears the page's
    // master.
    apply(mxOldMaster.get(), maOldLayers);
}

void QdrUndoPageChangeMasterPage::Redo()
{
    if (mbHaveNew)
        apply(mxNewMaster.get(), maNewLayers);
}

// ---- factory

QdrUndoFactory::~QdrUndoFactory() = default;

// The caller receives an action made with new and must see to its deletion or pass it on.
QdrUndoAction* QdrUndoFactory::CreateUndoMoveObject(QdrObject& obj, const Size& dist)
{
    return new QdrUndoMoveObj(obj, dist);
}
// With no distance given, Undo and Redo move by whatever maDistance holds when they run.
QdrUndoAction* QdrUndoFactory::CreateUndoMoveObject(QdrObject& obj)
{
    return new QdrUndoMoveObj(obj);
}
QdrUndoAction* QdrUndoFactory::CreateUndoGeoObject(QdrObject& obj)
{
    return new QdrUndoGeoObj(obj);
}
QdrUndoAction* QdrUndoFactory::CreateUndoAttrObject(QdrObject& obj, bool styleSheet, bool saveText)
{
    return new QdrUndoAttrObj(obj, styleSheet, saveText);
}
QdrUndoAction* QdrUndoFactory::CreateUndoRemoveObject(QdrObject& obj, bool ordNumDirect)
{
    return new QdrUndoRemoveObj(obj, ordNumDirect);
}
QdrUndoAction* QdrUndoFactory::CreateUndoInsertObject(QdrObject& obj, bool ordNumDirect)
{
    return new QdrUndoInsertObj(obj, ordNumDirect);
}
QdrUndoAction* QdrUndoFactory::CreateUndoDeleteObject(QdrObject& obj, bool ordNumDirect)
{
    return new QdrUndoDelObj(obj, ordNumDirect);
}
QdrUndoAction* QdrUndoFactory::CreateUndoNewObject(QdrObject& obj, bool ordNumDirect)
{
    return new QdrUndoNewObj(obj, ordNumDirect);
}
QdrUndoAction* QdrUndoFactory::CreateUndoCopyObject(QdrObject& obj, bool ordNumDirect)
{
    return new QdrUndoCopyObj(obj, ordNumDirect);
}
QdrUndoAction* QdrUndoFactory::CreateUndoObjectOrdNum(QdrObject& obj, sal_uInt32 oldOrdNum,
                                                      sal_uInt32 newOrdNum)
{
    return new QdrUndoObjOrdNum(obj, oldOrdNum, newOrdNum);
}
// Call while oldObj is still in its list, since its list and position are read at once.
QdrUndoAction* QdrUndoFactory::CreateUndoReplaceObject(QdrObject& oldObj, QdrObject& newObj,
                                                       bool ordNumDirect)
{
    return new QdrUndoReplaceObj(oldObj, newObj, ordNumDirect);
}
QdrUndoAction* QdrUndoFactory::CreateUndoObjectLayerChange(QdrObject& obj, QdrLayerID oldLayer,
                                                           QdrLayerID newLayer)
{
    return new QdrUndoObjectLayerChange(obj, oldLayer, newLayer);
}
QdrUndoAction* QdrUndoFactory::CreateUndoObjectSetText(QdrObject& obj, sal_Int32 text)
{
    return new QdrUndoObjSetText(obj, text);
}
QdrUndoAction* QdrUndoFactory::CreateUndoNewLayer(sal_uInt16 layerNum, QdrLayerAdmin& admin,
                                                  QdrModel& model)
{
    return new QdrUndoNewLayer(layerNum, admin, model);
}
QdrUndoAction* QdrUndoFactory::CreateUndoDeleteLayer(sal_uInt16 layerNum, QdrLayerAdmin& admin,
                                                     QdrModel& model)
{
    return new QdrUndoDelLayer(layerNum, admin, model);
}
QdrUndoAction* QdrUndoFactory::CreateUndoMoveLayer(sal_uInt16 layerNum, QdrLayerAdmin& admin,
                                                   QdrModel& model, sal_uInt16 newLayerNum)
{
    return new QdrUndoMoveLayer(layerNum, admin, model, newLayerNum);
}
QdrUndoAction* QdrUndoFactory::CreateUndoDeletePage(QdrPage& page)
{
    return new QdrUndoDelPage(page);
}
QdrUndoAction* QdrUndoFactory::CreateUndoNewPage(QdrPage& page)
{
    return new QdrUndoNewPage(page);
}
QdrUndoAction* QdrUndoFactory::CreateUndoCopyPage(QdrPage& page)
{
    return new QdrUndoCopyPage(page);
}
QdrUndoAction* QdrUndoFactory::CreateUndoSetPageNum(QdrPage& newPg, sal_uInt16 oldPageNum,
                                                    sal_uInt16 newPageNum)
{
    return new QdrUndoSetPageNum(newPg, oldPageNum, newPageNum);
}
// Call before the master is removed, as the constructor notes the present one.
QdrUndoAction* QdrUndoFactory::CreateUndoPageRemoveMasterPage(QdrPage& changedPage)
{
    return new QdrUndoPageRemoveMasterPage(changedPage);
}
QdrUndoAction* QdrUndoFactory::CreateUndoPageChangeMasterPage(QdrPage& changedPage)
{
    return new QdrUndoPageChangeMasterPage(changedPage);
}
// vertical is the direction after the change, not the one before it.
QdrUndoAction* QdrUndoFactory::CreateUndoVHObject(QdrObject& obj, bool vertical)
{
    return new QdrUndoVHObject(obj, vertical);
}
