// The drawing model: page and master-page lists, undo routing, settings, layers, the item pool,
// style sheets and the outliners its text objects share.
//
// Undo: actions go to the notify handler when one is set (the Link is called with the action,
// which it then owns), else to the installed undo manager, else to the model's own manager.
// BegUndo/EndUndo bracket several actions into one list action (or group, for the handler).

#pragma once

#include <shapekit/pagesequence.hxx>
#include <shapekit/svdhint.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/svdtypes.hxx>
#include <shapekit/xtable.hxx>

#include <basetools/fract.hxx>
#include <basetools/link.hxx>
#include <basetools/rtti.hxx>
#include <basetools/stream.hxx>
#include <basetools/weakbase.hxx>
#include <itemstore/brdcst.hxx>
#include <itemstore/poolitem.hxx>
#include <orv/WeakReference.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <vector>

class QdrPage;
class QdrObject;
class QdrTextObj;
class QdrOutliner;
class QdrUndoAction;
class QdrUndoGroup;
class QdrUndoFactory;
class QfxItemPool;
class QfxItemSet;
class QfxStyleSheet;
class QfxStyleSheetBasePool;
class QfxUndoManager;
namespace comphelper
{
class IEmbeddedHelper;
}

/** A stream the drawing layer asks its document for: the stream's URL in, whether the caller
    deletes what it got out. */
struct QdrDocumentStreamInfo
{
    bool mbDeleteAfterUse = false;
    rtl::OUString maUserData;
};

class QdrModel : public QfxBroadcaster, public tools::WeakBase<QdrModel>
{
public:
    TYPEINFO_OVERRIDE();

    /** Without a pool the model makes the drawing-layer pool with the edit engine's pool behind it.
     */
    explicit QdrModel(const rtl::OUString& palettePath = rtl::OUString(),
                      QfxItemPool* pool = nullptr, comphelper::IEmbeddedHelper* persist = nullptr);
    ~QdrModel() override;
    QdrModel(const QdrModel&) = delete;
    QdrModel& operator=(const QdrModel&) = delete;

    virtual QdrPage* AllocPage(bool masterPage);
    virtual QdrModel* AllocModel() const;
    /** Puts the source's items into the destination set, whose pool may be another model's or
        the global one: every item, named table entries included, carries its whole value. */
    void MigrateItemSet(const QfxItemSet* pSourceSet, QfxItemSet* pDestSet,
                        QdrModel* pNewModel = nullptr) const;

    // pages; positions past the end append
    virtual void InsertPage(QdrPage* page, sal_uInt16 pos = 0xFFFF);
    virtual void DeletePage(sal_uInt16 pos);
    /** Takes the page out; the caller owns it. */
    virtual QdrPage* RemovePage(sal_uInt16 pos);
    virtual void MovePage(sal_uInt16 pos, sal_uInt16 newPos);
    virtual void PageListChanged();
    QdrPage* GetPage(sal_uInt16 pos) const
    {
        return pos < maPages.size() ? maPages.at(pos) : nullptr;
    }
    sal_uInt16 GetPageCount() const { return sal_uInt16(maPages.size()); }

    virtual void InsertMasterPage(QdrPage* page, sal_uInt16 pos = 0xFFFF);
    virtual void DeleteMasterPage(sal_uInt16 pos);
    /** Takes the master page out (pages showing it lose the link); the caller owns it. */
    virtual QdrPage* RemoveMasterPage(sal_uInt16 pos);
    virtual void MoveMasterPage(sal_uInt16 pos, sal_uInt16 newPos);
    virtual void MasterPageListChanged();
    QdrPage* GetMasterPage(sal_uInt16 pos) const
    {
        return pos < maMaPages.size() ? maMaPages[pos] : nullptr;
    }
    sal_uInt16 GetMasterPageCount() const { return sal_uInt16(maMaPages.size()); }

    /** Copies (or moves) pages first..last (first > last: in reverse order) to before dest. */
    void CopyPages(sal_uInt16 firstPage, sal_uInt16 lastPage, sal_uInt16 destPos, bool undo = false,
                   bool moveNoCopy = false);
    /** Takes clones of the source's pages first..last (0xFFFF: to the end) in before destPos;
        with mergeMasterPages their master pages come along (all of them with allMasterPages)
        and the pages are linked to the copies. */
    virtual void Merge(QdrModel& sourceModel, sal_uInt16 firstPageNum = 0,
                       sal_uInt16 lastPageNum = 0xFFFF, sal_uInt16 destPos = 0xFFFF,
                       bool mergeMasterPages = false, bool allMasterPages = false, bool undo = true,
                       bool treatSourceAsConst = false);
    /** Lays the text of every text object of every page out anew (after a change of the
        settings text is drawn with, such as the digit language); the document stays
        unchanged, each object with text announces its change once. */
    void ReformatAllTextObjects();
    /** Deletes every page and master page (and, unless from the destructor, broadcasts 7). */
    void ClearModel(bool calledFromDestructor);

    // state
    virtual void SetChanged(bool changed = true);
    bool IsChanged() const { return mbChanged; }
    virtual bool IsReadOnly() const { return mbReadOnly; }
    virtual void SetReadOnly(bool readOnly) { mbReadOnly = readOnly; }
    /** The numbering type of pages; 4 arabic. */
    virtual sal_Int32 GetPageNumType() const { return 4; }
    /** A stream of the document's own storage; none unless the document has a storage. */
    virtual std::unique_ptr<QvStream> GetDocumentStream(QdrDocumentStreamInfo& rInfo) const
    {
        rInfo.mbDeleteAfterUse = false;
        return nullptr;
    }
    virtual QdrLayerID GetControlExportLayerId(const QdrObject& obj) const;
    void setLock(bool lock);
    bool isLocked() const { return mbModelLocked; }

    // undo
    void BegUndo(const rtl::OUString& comment = rtl::OUString());
    void EndUndo();
    /** Takes ownership; deleted when undo is disabled. */
    void AddUndo(QdrUndoAction* action);
    sal_uInt16 GetUndoBracketLevel() const { return mnUndoLevel; }
    bool IsUndoEnabled() const;
    void EnableUndo(bool enable) { mbUndoEnabled = enable; }
    void SetQdrUndoManager(QfxUndoManager* manager) { mpUndoManager = manager; }
    QfxUndoManager* GetQdrUndoManager() const { return mpUndoManager; }
    /** The manager actions go to when no handler is set: the installed one, else the model's. */
    QfxUndoManager& GetActiveUndoManager() const;
    void SetNotifyUndoActionHdl(const Link& link) { maNotifyUndoActionHdl = link; }
    const Link& GetNotifyUndoActionHdl() const { return maNotifyUndoActionHdl; }
    void ClearUndoBuffer();
    bool HasUndoActions() const;
    bool HasRedoActions() const;
    bool Undo();
    bool Redo();
    /** Takes ownership of the factory. */
    void SetQdrUndoFactory(QdrUndoFactory* factory);
    QdrUndoFactory& GetQdrUndoFactory() const;

    // settings
    void SetUIUnit(sal_uInt16 unit) { meUIUnit = unit; }
    sal_uInt16 GetUIUnit() const { return meUIUnit; }
    void SetUIScale(const Fraction& scale) { maUIScale = scale; }
    const Fraction& GetUIScale() const { return maUIScale; }
    QfxMapUnit GetScaleUnit() const { return meScaleUnit; }
    const Fraction& GetScaleFraction() const { return maScaleFraction; }
    void SetScaleUnit(QfxMapUnit unit) { meScaleUnit = unit; }
    void SetDefaultTabulator(sal_uInt16 tab);
    sal_uInt16 GetDefaultTabulator() const { return mnDefTab; }
    void SetDefaultFontHeight(sal_uInt32 height);
    sal_uInt32 GetDefaultFontHeight() const { return mnDefTextHgt; }
    void SetCharCompressType(sal_uInt16 type) { mnCharCompressType = type; }
    sal_uInt16 GetCharCompressType() const { return mnCharCompressType; }
    void SetKernAsianPunctuation(bool on) { mbKernAsianPunctuation = on; }
    bool IsKernAsianPunctuation() const { return mbKernAsianPunctuation; }
    void SetSwapGraphicsMode(sal_uInt32 mode) { mnSwapGraphicsMode = mode; }
    sal_uInt32 GetSwapGraphicsMode() const { return mnSwapGraphicsMode; }
    void SetAllowShapePropertyChangeListener(bool allow)
    {
        mbAllowShapePropertyChangeListener = allow;
    }
    bool isAllowShapePropertyChangeListener() const { return mbAllowShapePropertyChangeListener; }
    void SetPickThroughTransparentTextFrames(bool on) { mbPickThroughTransparentTextFrames = on; }
    bool IsPickThroughTransparentTextFrames() const { return mbPickThroughTransparentTextFrames; }

    // shared tables
    QfxItemPool& GetItemPool() const { return *mpItemPool; }
    void SetStyleSheetPool(QfxStyleSheetBasePool* pool) { mpStyleSheetPool = pool; }
    QfxStyleSheetBasePool* GetStyleSheetPool() const { return mpStyleSheetPool; }
    void SetDefaultStyleSheet(QfxStyleSheet* sheet) { mpDefaultStyleSheet = sheet; }
    QfxStyleSheet* GetDefaultStyleSheet() const { return mpDefaultStyleSheet; }
    /** The outliner text objects are edited and formatted with, set up for obj (or none). */
    QdrOutliner& GetDrawOutliner(const QdrTextObj* obj = nullptr) const;
    QdrOutliner& GetHitTestOutliner() const;
    QdrLayerAdmin& GetLayerAdmin() { return maLayerAdmin; }
    const QdrLayerAdmin& GetLayerAdmin() const { return maLayerAdmin; }
    comphelper::IEmbeddedHelper* GetPersist() const { return mpPersist; }
    void SetPersist(comphelper::IEmbeddedHelper* persist) { mpPersist = persist; }
    const rtl::OUString& GetPalettePath() const { return maPalettePath; }

    /** The document's named tables; a new model starts with every one empty. */
    XColorTable& GetColorTable() { return maColorTable; }
    const XColorTable& GetColorTable() const { return maColorTable; }
    XDashList& GetDashList() { return maDashList; }
    const XDashList& GetDashList() const { return maDashList; }
    XLineEndList& GetLineEndList() { return maLineEndList; }
    const XLineEndList& GetLineEndList() const { return maLineEndList; }
    XGradientList& GetGradientList() { return maGradientList; }
    const XGradientList& GetGradientList() const { return maGradientList; }
    XHatchList& GetHatchList() { return maHatchList; }
    const XHatchList& GetHatchList() const { return maHatchList; }
    XBitmapList& GetBitmapList() { return maBitmapList; }
    const XBitmapList& GetBitmapList() const { return maBitmapList; }
    /** Gradients of transparency: grey levels, black opaque and white clear. */
    XGradientList& GetTransGradientList() { return maTransGradientList; }
    const XGradientList& GetTransGradientList() const { return maTransGradientList; }

    /** The document's automation model, which registers itself; held weakly, as the model
        object holds the document. Empty when none lives. */
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> getOrvModel() const
    {
        return mxOrvModel.get();
    }
    void setOrvModel(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x)
    {
        mxOrvModel = x;
    }

protected:
    void ListenersGone() override {}

private:
    friend class QdrPage; // asks the page list for its position
    void renumberMasterPages(sal_uInt16 from);
    void broadcastPageOrder(const QdrPage* page);

    qdr::PageSequence maPages;
    std::vector<QdrPage*> maMaPages;
    rtl::OUString maPalettePath;
    XColorTable maColorTable;
    XDashList maDashList;
    XLineEndList maLineEndList;
    XGradientList maGradientList;
    XHatchList maHatchList;
    XBitmapList maBitmapList;
    XGradientList maTransGradientList;
    com::tav::quor::orv::WeakReference<com::tav::quor::orv::XInterface> mxOrvModel;
    comphelper::IEmbeddedHelper* mpPersist;
    QfxItemPool* mpItemPool;
    bool mbMyPool = false;
    QfxStyleSheetBasePool* mpStyleSheetPool = nullptr;
    QfxStyleSheet* mpDefaultStyleSheet = nullptr;
    QdrLayerAdmin maLayerAdmin;
    mutable std::unique_ptr<QdrOutliner> mpDrawOutliner;
    mutable std::unique_ptr<QdrOutliner> mpHitTestOutliner;

    QfxUndoManager* mpUndoManager = nullptr;
    mutable std::unique_ptr<QfxUndoManager> mpOwnUndoManager;
    std::unique_ptr<QdrUndoGroup> mpCurrentUndoGroup;
    mutable std::unique_ptr<QdrUndoFactory> mpUndoFactory;
    Link maNotifyUndoActionHdl;
    sal_uInt16 mnUndoLevel = 0;
    bool mbUndoEnabled = true;

    bool mbChanged = false;
    bool mbReadOnly = false;
    bool mbModelLocked = false;
    sal_uInt16 meUIUnit = 0;
    Fraction maUIScale{1, 1};
    QfxMapUnit meScaleUnit = QFX_MAPUNIT_100TH_MM;
    Fraction maScaleFraction{1, 1};
    sal_uInt16 mnDefTab = 1250;
    sal_uInt32 mnDefTextHgt = 847;
    sal_uInt16 mnCharCompressType = 0;
    bool mbKernAsianPunctuation = false;
    sal_uInt32 mnSwapGraphicsMode = 0;
    bool mbAllowShapePropertyChangeListener = false;
    bool mbPickThroughTransparentTextFrames = false;
};
