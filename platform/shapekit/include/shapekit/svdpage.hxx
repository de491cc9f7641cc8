// Object lists and pages. A list owns its objects; order numbers follow list positions. A page
// is a list with a size, borders, an orientation, a master flag, its number in the model's list
// and the link to the master page it shows with the layers visible of it.

#pragma once

#include <shapekit/svdobj.hxx>
#include <shapekit/svdtypes.hxx>

#include <basetools/color.hxx>
#include <basetools/gen.hxx>
#include <basetools/rtti.hxx>
#include <basetools/weakbase.hxx>

#include <com/tav/quor/orv/XInterface.hxx>
#include <orv/Reference.hxx>

#include <atomic>
#include <unordered_map>
#include <vector>

class QdrModel;
class QdrPage;
class QdrPageView;
namespace qdr
{
class PageSequence;
}
class QfxStyleSheet;

/** The name an object is found by as a link target: its own, else an embedded object's
    persist name; empty for an object that is no link target. */
rtl::OUString QdrLinkTargetName(const QdrObject& obj);

class QdrObjList
{
public:
    QdrObjList(QdrModel* model, QdrPage* page, QdrObjList* upList = nullptr);
    QdrObjList(const QdrObjList&) = delete;
    QdrObjList& operator=(const QdrObjList&) = delete;
    virtual ~QdrObjList();

    /** Deletes every object. */
    virtual void Clear();
    /** Replaces the contents with clones of the source's objects. */
    void CopyObjects(const QdrObjList& source);

    sal_uInt32 GetObjCount() const { return sal_uInt32(maList.size()); }
    QdrObject* GetObj(sal_uInt32 pos) const { return pos < maList.size() ? maList[pos] : nullptr; }

    /** Takes ownership; pos past the end (QDR_APPEND) appends. */
    virtual void NbcInsertObject(QdrObject* obj, sal_uInt32 pos = QDR_APPEND,
                                 const QdrInsertReason* reason = nullptr);
    /** As NbcInsertObject, then marks the model changed and broadcasts the insertion. */
    virtual void InsertObject(QdrObject* obj, sal_uInt32 pos = QDR_APPEND,
                              const QdrInsertReason* reason = nullptr);
    /** Takes the object out; the caller owns it. Null for a bad position. */
    virtual QdrObject* NbcRemoveObject(sal_uInt32 pos);
    virtual QdrObject* RemoveObject(sal_uInt32 pos);
    /** Puts obj at pos and returns the object that was there (the caller owns it). */
    virtual QdrObject* NbcReplaceObject(QdrObject* obj, sal_uInt32 pos);
    virtual QdrObject* ReplaceObject(QdrObject* obj, sal_uInt32 pos);
    virtual QdrObject* NbcSetObjectOrdNum(sal_uInt32 oldPos, sal_uInt32 newPos);
    virtual QdrObject* SetObjectOrdNum(sal_uInt32 oldPos, sal_uInt32 newPos);
    virtual void SetRectsDirty();

    /** Moves the object to that place in the navigation order (which starts as the list order). */
    void SetObjectNavigationPosition(QdrObject& obj, sal_uInt32 newPosition);
    QdrObject* GetObjectForNavigationPosition(sal_uInt32 pos) const;
    bool HasObjectNavigationOrder() const { return !maNavigationOrder.empty(); }

    /** The union of the objects' bound rectangles (empty for an empty list). */
    Rectangle GetAllObjBoundRect() const;

    /** The first object of that link target name (QdrLinkTargetName) in the order
        IM_DEEPWITHGROUPS walks the list, or null. It comes from an index of the names, which
        appending, removing and renaming a member of this list keep up to date where they can;
        any other change of a list or a name makes it be rebuilt at the next look-up. */
    QdrObject* FindObjectByName(const rtl::OUString& name) const;
    /** Whether the list holds a link target at any depth. */
    bool HasNamedObjects() const;
    /** An object's link target name changed from oldKey: its list keeps its index where it
        can. */
    void ObjectRenamed(QdrObject& obj, const rtl::OUString& oldKey);
    /** Something outside the lists changed names: every index is rebuilt when next asked. */
    static void NamesChanged() { snNameStamp.fetch_add(1, std::memory_order_relaxed); }

    virtual QdrPage* GetPage() const { return pPage; }
    virtual void SetPage(QdrPage* page);
    virtual QdrModel* GetModel() const { return pModel; }
    virtual void SetModel(QdrModel* model);
    QdrObjList* GetUpList() const { return pUpList; }
    QdrObject* GetOwnerObj() const { return pOwnerObj; }
    void SetOwnerObj(QdrObject* obj) { pOwnerObj = obj; }

protected:
    void renumber(sal_uInt32 from);

private:
    /* A name's entry: its first object in walking order, how many objects have it and the
       build of the index that counted them (an entry of another build counts for nothing; 0 is
       none). The entries lie in one array, in the order their names were met, each with its
       name's hash and the next entry of its bucket, so that a build walking the members meets
       them one after the other instead of a node of its own each. */
    struct NameEntry
    {
        rtl::OUString key;
        QdrObject* first;
        sal_uInt32 hash;
        sal_uInt32 count;
        sal_uInt32 build;
        sal_uInt32 next;
    };
    static constexpr sal_uInt32 NO_NAME = ~sal_uInt32(0);
    // beside a member's entry: the member holds no list (of its class, so for good)
    static constexpr sal_uInt32 LEAF_NAME = sal_uInt32(1) << 31;
    void refreshNameIndex() const;
    sal_uInt32 findName(const rtl::OUString& name, sal_uInt32 hash) const;
    NameEntry* liveName(const rtl::OUString& name) const;
    sal_uInt32 enterName(const rtl::OUString& name, QdrObject& obj) const;
    NameEntry& takeName(const rtl::OUString& name, QdrObject& obj) const;
    NameEntry& claimName(NameEntry& entry, QdrObject& obj) const;
    void dropName(NameEntry& entry) const;
    void rehashNames(std::size_t minimum) const;
    sal_uInt32 indexName(QdrObject& obj) const;
    void indexMembers(const QdrObject& obj) const;
    void indexSubtree(QdrObject& obj) const;
    bool unindexSubtree(const QdrObject& obj) const;
    bool hasValidIndex() const;
    void keepIndexValid() const;
    void membersChanged();

    // every change of any list or name moves the stamp on; an index built at another stamp
    // is stale
    static std::atomic<sal_uInt64> snNameStamp;
    mutable std::vector<NameEntry> maNames;
    // the first entry of each bucket (a power of two of them), by the hash's low bits
    mutable std::vector<sal_uInt32> maNameBuckets;
    // each member's entry at the last build, by place, while the entries stayed where they were
    mutable std::vector<sal_uInt32> maWalkNames;
    // moves on with every member that came in before the end, moved, left or was renamed
    sal_uInt64 mnMemberChanges = 0;
    // the count of those changes maWalkNames was recorded at
    mutable sal_uInt64 mnWalkChanges = ~sal_uInt64(0);
    mutable sal_uInt64 mnNameIndexStamp = 0;
    mutable sal_uInt32 mnIndexBuild = 0;
    mutable std::size_t mnLiveNames = 0;

protected:
    std::vector<QdrObject*> maList;
    std::vector<tools::WeakReference<QdrObject>> maNavigationOrder;
    QdrModel* pModel;
    QdrPage* pPage;
    QdrObjList* pUpList;
    QdrObject* pOwnerObj = nullptr;
};

/** Walks a list, flat or into groups (IM_DEEPWITHGROUPS also returns the groups, before their
    members), forwards or backwards. */
class QdrObjListIter
{
public:
    QdrObjListIter(const QdrObjList& list, QdrIterMode mode = IM_DEEPNOGROUPS,
                   bool reverse = false);
    /** Iterates the object itself, or its members when it is a group. */
    QdrObjListIter(const QdrObject& obj, QdrIterMode mode = IM_DEEPNOGROUPS, bool reverse = false);

    void Reset() { nIndex = 0; }
    bool IsMore() const { return nIndex < maObjects.size(); }
    QdrObject* Next() { return IsMore() ? maObjects[nIndex++] : nullptr; }
    sal_uInt32 Count() const { return sal_uInt32(maObjects.size()); }

private:
    void collect(const QdrObjList& list, QdrIterMode mode);

    std::vector<QdrObject*> maObjects;
    std::size_t nIndex = 0;
};

class QdrPage : public QdrObjList, public tools::WeakBase<QdrPage>
{
    friend class QdrModel;
    friend class qdr::PageSequence;

public:
    TYPEINFO();

    QdrPage(QdrModel& model, bool masterPage = false);
    ~QdrPage() override;
    QdrPage& operator=(const QdrPage&) = delete;

    virtual QdrPage* Clone() const;
    /** A copy for another model (null: the same). Objects are cloned, the master link kept. */
    virtual QdrPage* Clone(QdrModel* newModel) const;

    void SetModel(QdrModel* model) override;

    virtual void SetSize(const Size& size);
    virtual Size GetSize() const { return Size(nWdt, nHgt); }
    virtual void SetOrientation(sal_uInt16 orientation);
    /** 0 portrait, 1 landscape: derived from the size unless set. */
    virtual sal_uInt16 GetOrientation() const;
    virtual sal_Int32 GetWdt() const { return nWdt; }
    virtual sal_Int32 GetHgt() const { return nHgt; }
    virtual void SetBorder(sal_Int32 lft, sal_Int32 upp, sal_Int32 rgt, sal_Int32 lwr);
    virtual void SetLftBorder(sal_Int32 border);
    virtual void SetUppBorder(sal_Int32 border);
    virtual void SetRgtBorder(sal_Int32 border);
    virtual void SetLwrBorder(sal_Int32 border);
    virtual sal_Int32 GetLftBorder() const { return nBordLft; }
    virtual sal_Int32 GetUppBorder() const { return nBordUpp; }
    virtual sal_Int32 GetRgtBorder() const { return nBordRgt; }
    virtual sal_Int32 GetLwrBorder() const { return nBordLwr; }

    bool IsMasterPage() const { return mbMaster; }
    void SetInserted(bool inserted = true) { mbInserted = inserted; }
    bool IsInserted() const { return mbInserted; }
    /** Position in the model's page or master list; QDRPAGE_NOTFOUND while in neither. */
    sal_uInt16 GetPageNum() const;

    // master page link
    bool TRG_HasMasterPage() const { return mxMasterPage.is(); }
    QdrPage& TRG_GetMasterPage() const { return *mxMasterPage.get(); }
    QdrPage* TRG_GetMasterPagePtr() const { return mxMasterPage.get(); }
    /** Shows the master page with all layers visible. */
    void TRG_SetMasterPage(QdrPage& newMasterPage);
    void TRG_ClearMasterPage();
    const SetOfByte& TRG_GetMasterPageVisibleLayers() const { return maMasterVisibleLayers; }
    void TRG_SetMasterPageVisibleLayers(const SetOfByte& layers) { maMasterVisibleLayers = layers; }

    virtual rtl::OUString GetLayoutName() const;
    virtual QfxStyleSheet* GetTextStyleSheetForObject(QdrObject* obj) const;
    virtual bool checkVisibility(const QdrObject& obj, bool edit) const;
    /** The page's own background, held apart from its objects; none when it shows its
        master's. */
    virtual QdrObject* GetBackgroundObj() const { return nullptr; }
    /** Whether the object, one of this page's, is the background of the page. */
    virtual bool IsBackgroundObj(const QdrObject&) const { return false; }
    /** The colour the page shows beneath its objects: its background's fill, else its master
        page's, else the document colour, which on screen is the page view's (white without
        one) and on paper white. A gradient counts as the mean of its two colours; a hatch or
        bitmap as the document colour. */
    Color GetPageBackgroundColor(const QdrPageView* pView = nullptr, bool bScreen = true) const;
    virtual void SetLinkData(const rtl::OUString& name, const rtl::OUString& filterName);
    virtual rtl::OUString GetFileName() const { return rtl::OUString(); }
    virtual rtl::OUString GetBookmarkName() const { return rtl::OUString(); }
    virtual bool IsReadOnly() const { return false; }
    virtual void SetChanged();
    /** Tells the page's views that it changed (counted). */
    void ActionChanged() const { ++mnActionChangedCount; }
    sal_uInt32 GetActionChangedCount() const { return mnActionChangedCount; }

    /** The page's automation object, made on first request (createOrvPage) and kept for the
        page's lifetime; the page's end disposes it. */
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> getOrvPage();

protected:
    /** Copies size, borders, orientation, master link and clones the objects. */
    QdrPage(const QdrPage& src, QdrModel* newModel);
    /** The drawing layer's own page object (QvxDrawPage). */
    virtual com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createOrvPage();

private:
    void setPageNum(sal_uInt16 n) { mnPageNum = n; }

    sal_Int32 nWdt = 10;
    sal_Int32 nHgt = 10;
    sal_Int32 nBordLft = 0;
    sal_Int32 nBordUpp = 0;
    sal_Int32 nBordRgt = 0;
    sal_Int32 nBordLwr = 0;
    sal_Int16 mnOrientation = -1; // -1: derived from the size
    bool mbMaster;
    bool mbInserted = false;
    sal_uInt16 mnPageNum = QDRPAGE_NOTFOUND; // of a master page
    const void* mpSequenceBlock = nullptr;   // where the model's page list keeps the page
    tools::WeakReference<QdrPage> mxMasterPage;
    SetOfByte maMasterVisibleLayers{true};
    mutable sal_uInt32 mnActionChangedCount = 0;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> mxOrvPage;
};
