// Undo actions of the drawing layer and the factory that makes them. Actions hold their
// objects and pages weakly and do nothing once these are gone; an action that has taken an
// object or page out of the model owns it until it puts it back or is destroyed.

#pragma once

#include <shapekit/svdlayer.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdpage.hxx>

#include <uitools/undo.hxx>

#include <memory>
#include <vector>

class QdrModel;
class QfxStyleSheet;
class OutlinerParaObject;

class QdrUndoAction : public QfxUndoAction
{
public:
    TYPEINFO_OVERRIDE();

    QdrModel& GetModel() const { return rMod; }

    bool CanRepeat(QfxRepeatTarget& target) const override;
    void Repeat(QfxRepeatTarget& target) override;
    rtl::OUString GetRepeatComment(QfxRepeatTarget& target) const override;
    virtual bool CanQdrRepeat(QfxRepeatTarget& target) const;
    virtual void QdrRepeat(QfxRepeatTarget& target);
    virtual rtl::OUString GetQdrRepeatComment(QfxRepeatTarget& target) const;
    rtl::OUString GetComment() const override { return maComment; }
    void SetComment(const rtl::OUString& comment) { maComment = comment; }

protected:
    explicit QdrUndoAction(QdrModel& model) : rMod(model) {}

    QdrModel& rMod;
    rtl::OUString maComment;
};

/** Several actions as one: undone newest first, redone oldest first. */
class QdrUndoGroup : public QdrUndoAction
{
public:
    explicit QdrUndoGroup(QdrModel& model) : QdrUndoAction(model) {}
    ~QdrUndoGroup() override;

    void AddAction(QdrUndoAction* action) { maList.emplace_back(action); }
    sal_uInt32 GetActionCount() const { return sal_uInt32(maList.size()); }
    QdrUndoAction* GetAction(sal_uInt32 i) const { return maList[i].get(); }
    void Undo() override;
    void Redo() override;

private:
    std::vector<std::unique_ptr<QdrUndoAction>> maList;
};

/** An action about one object. */
class QdrUndoObj : public QdrUndoAction
{
public:
    TYPEINFO_OVERRIDE();
    /** The object, or null once it is gone. */
    QdrObject* GetObject() const { return mxObj.get(); }

protected:
    explicit QdrUndoObj(QdrObject& obj);
    tools::WeakReference<QdrObject> mxObj;
};

/** Restores attributes, style sheet and (with saveText) the text. */
class QdrUndoAttrObj : public QdrUndoObj
{
public:
    QdrUndoAttrObj(QdrObject& obj, bool styleSheet = false, bool saveText = false);
    ~QdrUndoAttrObj() override;
    void Undo() override;
    void Redo() override;

private:
    struct State
    {
        std::unique_ptr<QfxItemSet> pSet;
        QfxStyleSheet* pSheet = nullptr;
        std::unique_ptr<OutlinerParaObject> pText;
    };
    void save(State& state) const;
    void restore(const State& state);

    bool mbStyleSheet;
    bool mbSaveText;
    State maUndo;
    State maRedo;
    bool mbHaveRedo = false;
};

class QdrUndoMoveObj : public QdrUndoObj
{
public:
    explicit QdrUndoMoveObj(QdrObject& obj) : QdrUndoObj(obj) {}
    QdrUndoMoveObj(QdrObject& obj, const Size& dist) : QdrUndoObj(obj), maDistance(dist) {}
    void SetDistance(const Size& dist) { maDistance = dist; }
    void Undo() override;
    void Redo() override;

private:
    Size maDistance;
};

/** Restores the geometry. */
class QdrUndoGeoObj : public QdrUndoObj
{
public:
    explicit QdrUndoGeoObj(QdrObject& obj);
    ~QdrUndoGeoObj() override;
    void Undo() override;
    void Redo() override;

private:
    std::unique_ptr<QdrObjGeoData> mpUndoGeo;
    std::unique_ptr<QdrObjGeoData> mpRedoGeo;
};

/** Base of the list actions: remembers the list and the position. */
class QdrUndoObjList : public QdrUndoObj
{
public:
    ~QdrUndoObjList() override;
    bool IsOwner() const { return mbOwner; }

protected:
    QdrUndoObjList(QdrObject& obj, bool ordNumDirect);
    void SetOwner(bool owner) { mbOwner = owner; }
    void removeFromList();
    void insertIntoList();

    QdrObject* mpObj; // valid while owned; else checked through mxObj
    QdrObjList* mpObjList;
    tools::WeakReference<QdrPage> mxPage;
    sal_uInt32 mnOrdNum;
    bool mbOwner = false;
};

/** Undo puts the object back where it was; redo takes it out again (not owning it). */
class QdrUndoRemoveObj : public QdrUndoObjList
{
public:
    QdrUndoRemoveObj(QdrObject& obj, bool ordNumDirect = false) : QdrUndoObjList(obj, ordNumDirect)
    {
    }
    void Undo() override;
    void Redo() override;
};

/** Undo takes the object out again, redo puts it back. */
class QdrUndoInsertObj : public QdrUndoObjList
{
public:
    QdrUndoInsertObj(QdrObject& obj, bool ordNumDirect = false) : QdrUndoObjList(obj, ordNumDirect)
    {
    }
    void Undo() override;
    void Redo() override;
};

/** A removal whose object the action owns while it is out of the model (the caller removes it
    after making the action and does not delete it). */
class QdrUndoDelObj : public QdrUndoRemoveObj
{
public:
    QdrUndoDelObj(QdrObject& obj, bool ordNumDirect = false) : QdrUndoRemoveObj(obj, ordNumDirect)
    {
        SetOwner(true);
    }
    void Undo() override;
    void Redo() override;
};

/** An insertion of a new object: undo takes it out and owns it. */
class QdrUndoNewObj : public QdrUndoInsertObj
{
public:
    QdrUndoNewObj(QdrObject& obj, bool ordNumDirect = false) : QdrUndoInsertObj(obj, ordNumDirect)
    {
    }
    void Undo() override;
    void Redo() override;
};

class QdrUndoCopyObj : public QdrUndoNewObj
{
public:
    QdrUndoCopyObj(QdrObject& obj, bool ordNumDirect = false) : QdrUndoNewObj(obj, ordNumDirect) {}
};

/** The old object was replaced by the new one at its position. */
class QdrUndoReplaceObj : public QdrUndoObj
{
public:
    QdrUndoReplaceObj(QdrObject& oldObj, QdrObject& newObj, bool ordNumDirect = false);
    ~QdrUndoReplaceObj() override;
    void Undo() override;
    void Redo() override;
    /** Whether the action owns the old object (true while it is replaced) and the new one. */
    void SetOldOwner(bool owner) { mbOldOwner = owner; }
    void SetNewOwner(bool owner) { mbNewOwner = owner; }

private:
    QdrObject* mpOld;
    QdrObject* mpNew;
    tools::WeakReference<QdrObject> mxNew;
    QdrObjList* mpObjList;
    sal_uInt32 mnOrdNum;
    bool mbOldOwner = true;
    bool mbNewOwner = false;
};

class QdrUndoObjOrdNum : public QdrUndoObj
{
public:
    QdrUndoObjOrdNum(QdrObject& obj, sal_uInt32 oldOrdNum, sal_uInt32 newOrdNum)
        : QdrUndoObj(obj), mnOldOrdNum(oldOrdNum), mnNewOrdNum(newOrdNum)
    {
    }
    void Undo() override;
    void Redo() override;

private:
    sal_uInt32 mnOldOrdNum;
    sal_uInt32 mnNewOrdNum;
};

class QdrUndoObjectLayerChange : public QdrUndoObj
{
public:
    QdrUndoObjectLayerChange(QdrObject& obj, QdrLayerID oldLayer, QdrLayerID newLayer)
        : QdrUndoObj(obj), mnOldLayer(oldLayer), mnNewLayer(newLayer)
    {
    }
    void Undo() override;
    void Redo() override;

private:
    QdrLayerID mnOldLayer;
    QdrLayerID mnNewLayer;
};

/** Restores the object's text (of text index; there is one text per object here). */
class QdrUndoObjSetText : public QdrUndoObj
{
public:
    QdrUndoObjSetText(QdrObject& obj, sal_Int32 text);
    ~QdrUndoObjSetText() override;
    void Undo() override;
    void Redo() override;
    /** Takes the text the object has now as the redo state. */
    void AfterSetText();
    bool IsDifferent() const;
    sal_Int32 GetTextIndex() const { return mnText; }

private:
    std::unique_ptr<OutlinerParaObject> mpOldText;
    std::unique_ptr<OutlinerParaObject> mpNewText;
    bool mbNewTextAvailable = false;
    bool mbEmptyPresObj = false;
    sal_Int32 mnText;
};

class QdrUndoVHObject : public QdrUndoObj
{
public:
    QdrUndoVHObject(QdrObject& obj, bool vertical) : QdrUndoObj(obj), mbNewVertical(vertical) {}
    void Undo() override;
    void Redo() override;

private:
    bool mbNewVertical;
};

/** Layer actions: the layer at a position of the model's admin. */
class QdrUndoLayer : public QdrUndoAction
{
public:
    ~QdrUndoLayer() override;

protected:
    QdrUndoLayer(sal_uInt16 layerNum, QdrLayerAdmin& admin, QdrModel& model);
    QdrLayer* mpLayer;
    QdrLayerAdmin& mrAdmin;
    sal_uInt16 mnNum;
    bool mbItsMine = false;
};

class QdrUndoNewLayer : public QdrUndoLayer
{
public:
    QdrUndoNewLayer(sal_uInt16 layerNum, QdrLayerAdmin& admin, QdrModel& model)
        : QdrUndoLayer(layerNum, admin, model)
    {
    }
    void Undo() override;
    void Redo() override;
};

/** Made before the layer is removed; owns it while removed. */
class QdrUndoDelLayer : public QdrUndoLayer
{
public:
    QdrUndoDelLayer(sal_uInt16 layerNum, QdrLayerAdmin& admin, QdrModel& model)
        : QdrUndoLayer(layerNum, admin, model)
    {
        mbItsMine = true;
    }
    void Undo() override;
    void Redo() override;
};

class QdrUndoMoveLayer : public QdrUndoLayer
{
public:
    QdrUndoMoveLayer(sal_uInt16 layerNum, QdrLayerAdmin& admin, QdrModel& model, sal_uInt16 newNum)
        : QdrUndoLayer(layerNum, admin, model), mnNewNum(newNum)
    {
    }
    void Undo() override;
    void Redo() override;

private:
    sal_uInt16 mnNewNum;
};

/** Page actions. */
class QdrUndoPage : public QdrUndoAction
{
public:
    QdrPage* GetPage() const { return mxPage.get(); }

protected:
    explicit QdrUndoPage(QdrPage& page);
    void insertPage(sal_uInt16 num);
    void removePage(sal_uInt16 num);

    QdrPage* mpPage;
    tools::WeakReference<QdrPage> mxPage;
};

class QdrUndoPageList : public QdrUndoPage
{
public:
    ~QdrUndoPageList() override;

protected:
    explicit QdrUndoPageList(QdrPage& page);
    sal_uInt16 mnPageNum;
    bool mbItsMine = false;
};

/** Made before the page is removed; owns it while removed. */
class QdrUndoDelPage : public QdrUndoPageList
{
public:
    explicit QdrUndoDelPage(QdrPage& page) : QdrUndoPageList(page) { mbItsMine = true; }
    void Undo() override;
    void Redo() override;
};

class QdrUndoNewPage : public QdrUndoPageList
{
public:
    explicit QdrUndoNewPage(QdrPage& page) : QdrUndoPageList(page) {}
    void Undo() override;
    void Redo() override;
};

class QdrUndoCopyPage : public QdrUndoNewPage
{
public:
    explicit QdrUndoCopyPage(QdrPage& page) : QdrUndoNewPage(page) {}
};

class QdrUndoSetPageNum : public QdrUndoPage
{
public:
    QdrUndoSetPageNum(QdrPage& page, sal_uInt16 oldPageNum, sal_uInt16 newPageNum)
        : QdrUndoPage(page), mnOldPageNum(oldPageNum), mnNewPageNum(newPageNum)
    {
    }
    void Undo() override;
    void Redo() override;

private:
    sal_uInt16 mnOldPageNum;
    sal_uInt16 mnNewPageNum;
};

/** The page's master link (master page and visible layers) before and after a change. */
class QdrUndoPageMasterPage : public QdrUndoPage
{
protected:
    explicit QdrUndoPageMasterPage(QdrPage& page);
    void apply(QdrPage* master, const SetOfByte& layers);

    tools::WeakReference<QdrPage> mxOldMaster;
    SetOfByte maOldLayers;
};

class QdrUndoPageRemoveMasterPage : public QdrUndoPageMasterPage
{
public:
    explicit QdrUndoPageRemoveMasterPage(QdrPage& page) : QdrUndoPageMasterPage(page) {}
    void Undo() override;
    void Redo() override;
};

class QdrUndoPageChangeMasterPage : public QdrUndoPageMasterPage
{
public:
    explicit QdrUndoPageChangeMasterPage(QdrPage& page) : QdrUndoPageMasterPage(page) {}
    void Undo() override;
    void Redo() override;

private:
    tools::WeakReference<QdrPage> mxNewMaster;
    SetOfByte maNewLayers;
    bool mbHaveNew = false;
};

/** Makes every drawing-layer undo action; applications replace individual creators. */
class QdrUndoFactory
{
public:
    virtual ~QdrUndoFactory();

    virtual QdrUndoAction* CreateUndoMoveObject(QdrObject& obj, const Size& dist);
    virtual QdrUndoAction* CreateUndoMoveObject(QdrObject& obj);
    virtual QdrUndoAction* CreateUndoGeoObject(QdrObject& obj);
    virtual QdrUndoAction* CreateUndoAttrObject(QdrObject& obj, bool styleSheet = false,
                                                bool saveText = false);
    virtual QdrUndoAction* CreateUndoRemoveObject(QdrObject& obj, bool ordNumDirect = false);
    virtual QdrUndoAction* CreateUndoInsertObject(QdrObject& obj, bool ordNumDirect = false);
    virtual QdrUndoAction* CreateUndoDeleteObject(QdrObject& obj, bool ordNumDirect = false);
    virtual QdrUndoAction* CreateUndoNewObject(QdrObject& obj, bool ordNumDirect = false);
    virtual QdrUndoAction* CreateUndoCopyObject(QdrObject& obj, bool ordNumDirect = false);
    virtual QdrUndoAction* CreateUndoObjectOrdNum(QdrObject& obj, sal_uInt32 oldOrdNum,
                                                  sal_uInt32 newOrdNum);
    virtual QdrUndoAction* CreateUndoReplaceObject(QdrObject& oldObj, QdrObject& newObj,
                                                   bool ordNumDirect = false);
    virtual QdrUndoAction* CreateUndoObjectLayerChange(QdrObject& obj, QdrLayerID oldLayer,
                                                       QdrLayerID newLayer);
    virtual QdrUndoAction* CreateUndoObjectSetText(QdrObject& obj, sal_Int32 text);
    virtual QdrUndoAction* CreateUndoNewLayer(sal_uInt16 layerNum, QdrLayerAdmin& admin,
                                              QdrModel& model);
    virtual QdrUndoAction* CreateUndoDeleteLayer(sal_uInt16 layerNum, QdrLayerAdmin& admin,
                                                 QdrModel& model);
    virtual QdrUndoAction* CreateUndoMoveLayer(sal_uInt16 layerNum, QdrLayerAdmin& admin,
                                               QdrModel& model, sal_uInt16 newLayerNum);
    virtual QdrUndoAction* CreateUndoDeletePage(QdrPage& page);
    virtual QdrUndoAction* CreateUndoNewPage(QdrPage& page);
    virtual QdrUndoAction* CreateUndoCopyPage(QdrPage& page);
    virtual QdrUndoAction* CreateUndoSetPageNum(QdrPage& newPg, sal_uInt16 oldPageNum,
                                                sal_uInt16 newPageNum);
    virtual QdrUndoAction* CreateUndoPageRemoveMasterPage(QdrPage& changedPage);
    virtual QdrUndoAction* CreateUndoPageChangeMasterPage(QdrPage& changedPage);
    virtual QdrUndoAction* CreateUndoVHObject(QdrObject& obj, bool vertical);
};
