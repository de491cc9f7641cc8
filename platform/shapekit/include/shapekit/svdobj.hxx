// Drawing objects: identity (inventor and identifier), place (model, page, order number, layer),
// geometry (logic, snap and bound rectangles, all inclusive), attributes (an item set whose
// parent is the style sheet's), user data records, the user call, object users, weak references.

#pragma once

#include <shapekit/svdglue.hxx>
#include <shapekit/svdtypes.hxx>

#include <basetools/fract.hxx>
#include <basetools/gen.hxx>
#include <basetools/link.hxx>
#include <basetools/rtti.hxx>
#include <basetools/weakbase.hxx>
#include <itemstore/brdcst.hxx>
#include <itemstore/itemset.hxx>
#include <orv/Reference.hxx>
#include <orv/WeakReference.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <optional>
#include <vector>

class OutputDevice;
class QdrModel;
class QdrPage;
class QdrObjList;
class QdrObject;
class QdrPageView;
class QfxStyleSheet;
class OutlinerParaObject;

namespace qdr
{
/** Something that must hear of an object's destruction before the object is gone, and may
    hear of its changes (a connector follows the objects it is attached to). */
class ObjectUser
{
public:
    virtual ~ObjectUser();
    virtual void ObjectInDestruction(const QdrObject& object) = 0;
    /** The object told of a change (BroadcastObjectChange), its geometry's too. */
    virtual void ObjectChanged(const QdrObject& /*object*/) {}
};
} // namespace qdr

/** Where a macro hit test happens. */
struct QdrObjMacroHitRec
{
    Point aPos;
    Point aDownPos;
    OutputDevice* pOut = nullptr;
    const SetOfByte* pVisiLayer = nullptr;
    const QdrPageView* pPageView = nullptr;
    sal_uInt16 nTol = 0;
    bool bDown = false;
};

/** An application's record attached to an object (inventor, identifier, version). */
class QdrObjUserData
{
public:
    TYPEINFO();

    QdrObjUserData(sal_uInt32 inventor, sal_uInt16 id, sal_uInt16 version = 0)
        : nInventor(inventor), nIdentifier(id), nVersion(version)
    {
    }
    QdrObjUserData(const QdrObjUserData&) = default;
    virtual ~QdrObjUserData();

    /** A copy for another object (the object a cloned object carries it for). */
    virtual QdrObjUserData* Clone(QdrObject* obj) const = 0;
    virtual bool HasMacro(const QdrObject* obj) const;
    virtual QdrObject* CheckMacroHit(const QdrObjMacroHitRec& rec, const QdrObject* obj) const;
    /** The pointer style over a macro object (the toolkit's pointer style number). */
    virtual sal_uInt16 GetMacroPointer(const QdrObjMacroHitRec& rec, const QdrObject* obj) const;
    virtual void PaintMacro(OutputDevice& out, const Rectangle& dirtyRect,
                            const QdrObjMacroHitRec& rec, const QdrObject* obj) const;
    virtual bool DoMacro(const QdrObjMacroHitRec& rec, QdrObject* obj);
    virtual rtl::OUString GetMacroPopupComment(const QdrObjMacroHitRec& rec,
                                               const QdrObject* obj) const;

    sal_uInt32 GetInventor() const { return nInventor; }
    sal_uInt16 GetId() const { return nIdentifier; }
    sal_uInt16 GetVersion() const { return nVersion; }

private:
    sal_uInt32 nInventor;
    sal_uInt16 nIdentifier;
    sal_uInt16 nVersion;
};

/** Told when an object it is set on changes (by the broadcasting operations). */
class QdrObjUserCall
{
public:
    TYPEINFO();
    virtual ~QdrObjUserCall();
    virtual void Changed(const QdrObject& obj, QdrUserCallType type, const Rectangle& oldBoundRect);
};

/** What undo keeps of an object's geometry. */
struct QdrObjGeoData
{
    Rectangle aBoundRect;
    Rectangle aLogicRect;
    Point aAnchor;
    bool bMovProt = false;
    bool bSizProt = false;
    QdrLayerID nLayerID = 0;
    sal_Int32 nRotateAngle = 0;
    // The object's own glue points, when it has any.
    std::optional<QdrGluePointList> aGluePoints;
    virtual ~QdrObjGeoData() = default;
};

/** What may be done with an object, as the editing commands ask (TakeObjInfo). */
struct QdrObjTransformInfoRec
{
    bool bShearAllowed = true;
    bool bCanConvToPath = true;
    bool bCanConvToPoly = true;
    bool bCanConvToContour = false;
};

class QdrObject : public QfxListener, public tools::WeakBase<QdrObject>
{
    friend class QdrObjList;

public:
    TYPEINFO_OVERRIDE();

    QdrObject();
    ~QdrObject() override;
    QdrObject& operator=(const QdrObject&) = delete;

    /** A deep copy: geometry, attributes, style sheet, flags, names and user data, in no list. */
    virtual QdrObject* Clone() const;

    // identity
    virtual sal_uInt32 GetObjInventor() const;
    /** The pool of objects that belong to no model; it lives as long as the process. */
    static QfxItemPool& GetGlobalDrawObjectItemPool();
    virtual sal_uInt16 GetObjIdentifier() const;

    // place
    virtual void SetModel(QdrModel* model);
    QdrModel* GetModel() const { return pModel; }
    virtual void SetPage(QdrPage* page);
    QdrPage* GetPage() const { return pPage; }
    QdrObjList* GetObjList() const { return pObjList; }
    sal_uInt32 GetOrdNum() const;
    sal_uInt32 GetOrdNumDirect() const { return nOrdNum; }
    bool IsInserted() const { return bInserted; }
    /** The group object whose sub list holds this object, or null. */
    QdrObject* GetUpGroup() const;
    virtual QdrObjList* GetSubList() const;
    /** Clears in the record what the object cannot take. */
    virtual void TakeObjInfo(QdrObjTransformInfoRec& rInfo) const;

    QdrLayerID GetLayer() const { return nLayerId; }
    virtual void NbcSetLayer(QdrLayerID layer);
    void SetLayer(QdrLayerID layer);

    // geometry
    virtual const Rectangle& GetLogicRect() const;
    virtual void NbcSetLogicRect(const Rectangle& rect);
    void SetLogicRect(const Rectangle& rect);
    virtual const Rectangle& GetSnapRect() const;
    virtual void NbcSetSnapRect(const Rectangle& rect);
    void SetSnapRect(const Rectangle& rect);
    virtual const Rectangle& GetCurrentBoundRect() const;
    /** The bound rectangle as it was when the object last changed through a broadcasting call. */
    const Rectangle& GetLastBoundRect() const { return aLastBoundRect; }
    virtual void NbcMove(const Size& size);
    void Move(const Size& size);
    virtual void NbcResize(const Point& ref, const Fraction& xFact, const Fraction& yFact);
    void Resize(const Point& ref, const Fraction& xFact, const Fraction& yFact);
    /** Turned counter-clockwise about ref by angle (1/100 degree) of that sine and cosine.
        Objects that keep an angle keep their unrotated logic rectangle, whose top left corner
        is where the rotation puts it; their snap and bound rectangles hold the turned shape. */
    virtual void NbcRotate(const Point& ref, sal_Int32 angle, double sn, double cs);
    void Rotate(const Point& ref, sal_Int32 angle, double sn, double cs);
    /** The angle the object is turned by, in 1/100 degree counter-clockwise, 0 to 35999. */
    virtual sal_Int32 GetRotateAngle() const { return 0; }
    const Point& GetAnchorPos() const { return aAnchor; }
    virtual void NbcSetAnchorPos(const Point& pos);
    void SetRectsDirty();
    virtual QdrObjGeoData* GetGeoData() const;
    virtual void SetGeoData(const QdrObjGeoData& geo);

    /** Whether the point lies within tol of the object where it is drawn (and, when given, the
        object's layer is in visibleLayers): a filled shape inside its outline, an unfilled or
        open one on its outline, text on its area, a picture in its bound rectangle. */
    virtual bool IsHit(const Point& pnt, sal_uInt16 tol,
                       const SetOfByte* visibleLayers = nullptr) const;
    virtual QdrObject* CheckHit(const Point& pnt, sal_uInt16 tol,
                                const SetOfByte* visibleLayers) const;
    virtual bool IsClosedObj() const { return false; }

    // glue points
    /** One of the four every object has (0 top, 1 right, 2 bottom, 3 left). */
    QdrGluePoint GetVertexGluePoint(sal_uInt16 n) const;
    /** The object's own glue points, or null when it has none. */
    const QdrGluePointList* GetGluePointList() const { return pGluePoints.get(); }
    QdrGluePointList* ForceGluePointList();
    /** The glue point of that id, of the four or of the object's own; false for none. */
    bool GetGluePoint(sal_uInt16 id, QdrGluePoint& out) const;

    // attributes
    /** The object's own attributes with the style sheet's as parent. */
    const QfxItemSet& GetMergedItemSet() const;
    const QfxPoolItem& GetMergedItem(sal_uInt16 which) const;
    void SetMergedItem(const QfxPoolItem& item);
    void SetMergedItemSet(const QfxItemSet& set, bool clearAllItems = false);
    void SetMergedItemSetAndBroadcast(const QfxItemSet& set, bool clearAllItems = false);
    void ClearMergedItem(sal_uInt16 which = 0);
    void SetObjectItem(const QfxPoolItem& item) { SetMergedItem(item); }
    const QfxItemSet& GetObjectItemSet() const { return GetMergedItemSet(); }
    QfxStyleSheet* GetStyleSheet() const { return pStyleSheet; }
    /** Sets the sheet; unless dontRemoveHardAttr, own attributes the sheet sets are cleared. */
    virtual void NbcSetStyleSheet(QfxStyleSheet* sheet, bool dontRemoveHardAttr);
    void SetStyleSheet(QfxStyleSheet* sheet, bool dontRemoveHardAttr);

    // text
    virtual OutlinerParaObject* GetOutlinerParaObject() const;
    /** Takes ownership of the text (null clears it). */
    virtual void NbcSetOutlinerParaObject(OutlinerParaObject* text);
    void SetOutlinerParaObject(OutlinerParaObject* text);

    // names and flags
    /** The lists' name indexes follow. */
    void SetName(const rtl::OUString& name);
    const rtl::OUString& GetName() const { return aName; }
    void SetTitle(const rtl::OUString& title) { aTitle = title; }
    const rtl::OUString& GetTitle() const { return aTitle; }
    void SetDescription(const rtl::OUString& description) { aDescription = description; }
    const rtl::OUString& GetDescription() const { return aDescription; }
    bool IsEmptyPresObj() const { return bEmptyPresObj; }
    void SetEmptyPresObj(bool empty) { bEmptyPresObj = empty; }
    bool IsNotVisibleAsMaster() const { return bNotVisibleAsMaster; }
    void SetNotVisibleAsMaster(bool on) { bNotVisibleAsMaster = on; }
    bool IsMoveProtect() const { return bMovProt; }
    void SetMoveProtect(bool on) { bMovProt = on; }
    bool IsResizeProtect() const { return bSizProt; }
    void SetResizeProtect(bool on) { bSizProt = on; }
    bool IsPrintable() const { return !bNoPrint; }
    void SetPrintable(bool on) { bNoPrint = !on; }
    /** Marks the background object of a master page (kept by clones). */
    bool IsBackgroundObj() const { return bBackgroundObj; }
    void SetBackgroundObj(bool on) { bBackgroundObj = on; }

    // user data
    sal_uInt16 GetUserDataCount() const { return sal_uInt16(aUserData.size()); }
    QdrObjUserData* GetUserData(sal_uInt16 i) const
    {
        return i < aUserData.size() ? aUserData[i].get() : nullptr;
    }
    /** Takes ownership. */
    void InsertUserData(QdrObjUserData* data, sal_uInt16 pos = 0xFFFF);
    void AppendUserData(QdrObjUserData* data) { InsertUserData(data); }
    void DeleteUserData(sal_uInt16 i);

    // user call and object users
    QdrObjUserCall* GetUserCall() const { return pUserCall; }
    void SetUserCall(QdrObjUserCall* call) { pUserCall = call; }
    /** Tells the user call, unless the model is locked. */
    void SendUserCall(QdrUserCallType type, const Rectangle& oldBoundRect) const;
    void AddObjectUser(qdr::ObjectUser& user);
    void RemoveObjectUser(qdr::ObjectUser& user);

    // change notification
    void BroadcastObjectChange() const;
    virtual void SetChanged();
    void ActionChanged() const { ++nActionChangedCount; }
    sal_uInt32 GetActionChangedCount() const { return nActionChangedCount; }

    void Notify(QfxBroadcaster& bc, const QfxHint& hint) override;

    /** The object's automation shape (a QvxShape that knows the object), made on first use and
        held weakly: whoever holds the shape keeps it, and a new one is made once it is gone. */
    virtual com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> getOrvShape();
    /** The shape made for the object, if it still lives; none is made. */
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> getExistingOrvShape() const
    {
        return mxOrvShape.get();
    }
    /** The shape that from now on is the object's own (a shape that was given the object). */
    void setOrvShape(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x)
    {
        mxOrvShape = x;
    }

protected:
    QdrObject(const QdrObject& r);
    virtual void SetBoundRectDirty() {}
    /** The object's own item set, made on first use over the model's pool. */
    QfxItemSet& ownItemSet() const;
    void setOrdNum(sal_uInt32 n) { nOrdNum = n; }

    Rectangle aRect; // logic = snap = bound rectangle of the simple objects
    Rectangle aLastBoundRect;
    Point aAnchor;

private:
    void setObjList(QdrObjList* list, bool inserted);
    void ensureItemSetPool() const;

    QdrModel* pModel = nullptr;
    QdrPage* pPage = nullptr;
    QdrObjList* pObjList = nullptr;
    sal_uInt32 nOrdNum = 0;
    bool bInserted = false;
    QdrLayerID nLayerId = 0;

    std::unique_ptr<QdrGluePointList> pGluePoints;
    mutable std::unique_ptr<QfxItemSet> pItemSet;
    QfxStyleSheet* pStyleSheet = nullptr;
    std::vector<std::unique_ptr<QdrObjUserData>> aUserData;
    QdrObjUserCall* pUserCall = nullptr;
    std::vector<qdr::ObjectUser*> aObjectUsers;

    rtl::OUString aName;
    rtl::OUString aTitle;
    rtl::OUString aDescription;
    bool bEmptyPresObj = false;
    bool bNotVisibleAsMaster = false;
    bool bMovProt = false;
    bool bSizProt = false;
    bool bNoPrint = false;
    bool bBackgroundObj = false;
    mutable sal_uInt32 nActionChangedCount = 0;
    com::tav::quor::orv::WeakReference<com::tav::quor::orv::XInterface> mxOrvShape;
};

/** What a make-object or make-user-data handler is called with. */
class QdrObjFactory
{
public:
    sal_uInt32 nInventor;
    sal_uInt16 nIdentifier;
    QdrPage* pPage;
    QdrModel* pModel;
    QdrObject* pObj;
    QdrObject* pNewObj = nullptr;
    QdrObjUserData* pNewData = nullptr;

    /** A new object of the drawing layer's own kinds; others are asked of the handlers in turn
        (the first that sets pNewObj wins). Null when nobody makes it. */
    static QdrObject* MakeNewObject(sal_uInt32 inventor, sal_uInt16 identifier, QdrPage* page,
                                    QdrModel* model = nullptr);
    /** User data for the object, from the handlers; null when none makes it. */
    static QdrObjUserData* MakeNewObjUserData(sal_uInt32 inventor, sal_uInt16 identifier,
                                              QdrObject* obj);

    static void InsertMakeObjectHdl(const Link& link);
    static void RemoveMakeObjectHdl(const Link& link);
    static void InsertMakeUserDataHdl(const Link& link);
    static void RemoveMakeUserDataHdl(const Link& link);

private:
    QdrObjFactory(sal_uInt32 inventor, sal_uInt16 identifier, QdrPage* page, QdrModel* model)
        : nInventor(inventor), nIdentifier(identifier), pPage(page), pModel(model), pObj(nullptr)
    {
    }
    QdrObjFactory(sal_uInt32 inventor, sal_uInt16 identifier, QdrObject* obj)
        : nInventor(inventor), nIdentifier(identifier), pPage(nullptr), pModel(nullptr), pObj(obj)
    {
    }
};
