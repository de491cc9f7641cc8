// A page of the presentation document: a slide or drawing page, a notes page or a handout page,
// or a master page of one of these, with the things a presentation adds to a drawing page.
#pragma once

#include <pres.hxx>
#include <docmodel/presobj.hxx> // presentation objects and auto layouts
#include <docmodel/shapelist.hxx>

#include <com/tav/quor/animations/XAnimationNode.fwd.hxx>
#include <orv/Reference.hxx>
#include <shapekit/fmmodel.hxx>
#include <rtl/textenc.h>
#include <rtl/ustring.hxx>

#include <memory>

class Outliner;
class Paragraph;

namespace qd
{
class MainSequence;

struct HeaderFooterSettings
{
    bool headerVisible = true;
    rtl::OUString headerText;
    bool footerVisible = true;
    rtl::OUString footerText;
    bool pageNumberVisible = false;
    bool dateTimeVisible = true;
    bool dateTimeFixed = true;
    rtl::OUString dateTimeText;
    sal_Int32 dateTimeFormat = 4;

    bool operator==(const HeaderFooterSettings& rOther) const;
    bool operator!=(const HeaderFooterSettings& rOther) const { return !(*this == rOther); }
};

} // namespace qd

class QdPageLink;

class QdPage : public FmFormPage, public QdrObjUserCall
{
public:
    TYPEINFO_OVERRIDE();

    QdPage(FmFormModel& rModel, QuorBASIC* pBasic, bool bMasterPage = false);
    ~QdPage() override;

    QdrPage* Clone() const override;
    /** The model argument is not used: the copy belongs to this page's model. */
    QdrPage* Clone(QdrModel* pNewModel) const override;

    // kind and simple properties
    void SetPageKind(PageKind eKind);
    PageKind GetPageKind() const { return mePageKind; }
    AutoLayout GetAutoLayout() const { return meAutoLayout; }
    /** Applies the auto layout: creates, adopts or converts its placeholders. */
    void SetAutoLayout(AutoLayout nLayout, bool bInit = false, bool bCreate = false);
    /** Only the value; the presentation objects stay as they are. */
    void SetAutoLayoutValue(AutoLayout nLayout) { meAutoLayout = nLayout; }
    void SetSelected(bool bSel);
    bool IsSelected() const { return mbSelected; }
    void SetPresChange(PresChange nChange) { mePresChange = nChange; }
    PresChange GetPresChange() const { return mePresChange; }
    void SetTime(sal_uInt32 nTime) { mnTime = nTime; }
    sal_uInt32 GetTime() const { return mnTime; }
    void SetSound(bool bOn) { mbSoundOn = bOn; }
    bool IsSoundOn() const { return mbSoundOn; }
    void SetExcluded(bool bExcluded) { mbExcluded = bExcluded; }
    bool IsExcluded() const { return mbExcluded; }
    void SetScaleObjects(bool bScale) { mbScaleObjects = bScale; }
    bool IsScaleObjects() const { return mbScaleObjects; }
    void SetSoundFile(const rtl::OUString& rFile) { maSoundFile = rFile; }
    const rtl::OUString& GetSoundFile() const { return maSoundFile; }
    void SetLoopSound(bool bLoop) { mbLoopSound = bLoop; }
    bool IsLoopSound() const { return mbLoopSound; }
    void SetStopSound(bool bStop) { mbStopSound = bStop; }
    bool IsStopSound() const { return mbStopSound; }
    void SetFileName(const rtl::OUString& rName) { maFileName = rName; }
    rtl::OUString GetFileName() const override { return maFileName; }
    void SetBookmarkName(const rtl::OUString& rName) { maBookmarkName = rName; }
    rtl::OUString GetBookmarkName() const override { return maBookmarkName; }
    rtl::OUString GetRealName() const { return FmFormPage::GetName(); }
    bool IsBackgroundFullSize() const { return mbBackgroundFullSize; }
    /** The page's own background, a rectangle held apart from its objects whose fill is the
        background; null when the page shows its master's. */
    QdrObject* GetBackgroundObj() const override { return mpBackgroundObj.get(); }
    /** A master page's background placeholder. */
    bool IsBackgroundObj(const QdrObject& rObj) const override
    {
        return GetPresObjKind(const_cast<QdrObject*>(&rObj)) == PRESOBJ_BACKGROUND;
    }
    /** The page takes the object (null: none). */
    void SetBackgroundObj(QdrObject* pObj);
    rtl_TextEncoding GetCharSet() const { return meCharSet; }
    void SetPaperBin(sal_uInt16 nBin) { mnPaperBin = nBin; }
    sal_uInt16 GetPaperBin() const { return mnPaperBin; }
    void SetPreview(bool bPreview) { mbIsPreview = bPreview; }
    bool IsPreview() const { return mbIsPreview; }
    void SetPrecious(bool bPrecious) { mbIsPrecious = bPrecious; }
    bool IsPrecious() const { return mbIsPrecious; }
    rtl::OUString GetNotes() const { return maNotesText; }
    qd::ShapeList& GetPresentationShapeList() { return maPresentationShapeList; }
    sal_uInt32 GetLayoutLockCount() const { return mnLayoutLockCount; }
    /** While raised the page ignores changes of its objects (no auto layout rearrangement). */
    void RaiseLayoutLock() { ++mnLayoutLockCount; }
    void LowerLayoutLock()
    {
        if (mnLayoutLockCount > 0)
            --mnLayoutLockCount;
    }

    // transition; each setter tells the views
    sal_Int16 getTransitionType() const { return mnTransitionType; }
    void setTransitionType(sal_Int16 nType);
    sal_Int16 getTransitionSubtype() const { return mnTransitionSubtype; }
    void setTransitionSubtype(sal_Int16 nSubtype);
    bool getTransitionDirection() const { return mbTransitionDirection; }
    void setTransitionDirection(bool bForward);
    sal_Int32 getTransitionFadeColor() const { return mnTransitionFadeColor; }
    void setTransitionFadeColor(sal_Int32 nColor);
    double getTransitionDuration() const { return mfTransitionDuration; }
    /** The older single-value transition, through the transition presets. */
    void SetFadeEffect(sal_Int32 nFadeEffect);
    sal_Int32 GetFadeEffect() const;
    void setTransitionDuration(double fSeconds);

    // names
    /** The name shown for the page, recomputed on each call. */
    const rtl::OUString& GetName(bool bNoNumber = false);
    void SetName(const rtl::OUString& rName) override;
    /** "Prefix~LT~Outline"; on a master page the prefix also becomes the page's own name. */
    void SetLayoutName(const rtl::OUString& rName);
    rtl::OUString GetLayoutName() const override { return maLayoutName; }

    // header and footer; a handout page that is not a master uses its master's
    const qd::HeaderFooterSettings& getHeaderFooterSettings() const;
    void setHeaderFooterSettings(const qd::HeaderFooterSettings& rSettings);

    // object list: the page's own steps around the drawing layer's
    void NbcInsertObject(QdrObject* pObj, sal_uInt32 nPos = QDR_APPEND,
                         const QdrInsertReason* pReason = nullptr) override;
    QdrObject* NbcRemoveObject(sal_uInt32 nPos) override;
    QdrObject* RemoveObject(sal_uInt32 nPos) override;
    QdrObject* NbcReplaceObject(QdrObject* pObj, sal_uInt32 nPos) override;
    QdrObject* ReplaceObject(QdrObject* pObj, sal_uInt32 nPos) override;

    // geometry
    void SetSize(const Size& rSize) override;
    void SetBorder(sal_Int32 nLft, sal_Int32 nUpp, sal_Int32 nRgt, sal_Int32 nLwr) override;
    void SetLftBorder(sal_Int32 nBorder) override;
    void SetUppBorder(sal_Int32 nBorder) override;
    void SetRgtBorder(sal_Int32 nBorder) override;
    void SetLwrBorder(sal_Int32 nBorder) override;
    void SetOrientation(sal_uInt16 nOrientation) override { mnOrientation = nOrientation; }
    sal_uInt16 GetOrientation() const override { return mnOrientation; }

    bool IsReadOnly() const override { return false; }
    void SetLinkData(const rtl::OUString&, const rtl::OUString&) override {}

    // link to a slide of another file; the document keeps the link objects
    /** Disconnects from the old model's link manager and connects through the new one. */
    void SetModel(QdrModel* pModel) override;
    void ConnectLink();
    void DisconnectLink();
    QdPageLink* GetLink() const;

    QfxStyleSheet* GetTextStyleSheetForObject(QdrObject* pObj) const override;

    // scaling and background
    /** Scales, moves and keeps inside the new borders every object (with bScaleAllObj), before
        the caller sets the new format. Negative values keep the current size or border. */
    void ScaleObjects(const Size& rNewPageSize, const Rectangle& rNewBorderRect, bool bScaleAllObj);
    /** Fits the background placeholder to the page or to the area inside the borders. */
    void AdjustBackgroundSize();
    void SetBackgroundFullSize(bool bFullSize);

    // presentation layout
    /** Gives the page the layout of that prefix; see the layout's master page and sheets. */
    void SetPresentationLayout(const rtl::OUString& rLayoutPrefix, bool bReplaceStyleSheets = true,
                               bool bSetMasterPage = true, bool bReverseOrder = false);
    /** The outline placeholder stops listening to the layout's outline sheets. */
    void EndListenOutlineText();

    // presentation objects and auto layouts
    // registry: the page's presentation object list and the kind kept in the object's user data
    void InsertPresObj(QdrObject* pObj, PresObjKind eKind);
    void RemovePresObj(const QdrObject* pObj);
    bool IsPresObj(const QdrObject* pObj) const;
    PresObjKind GetPresObjKind(QdrObject* pObj) const;
    /** The index-th object of the kind in list order, counting from 1; null when none. */
    QdrObject* GetPresObj(PresObjKind eKind, int nIndex = 1) const;
    /** Appends, kind by kind, every presentation object of that kind in list order. */
    void GetPresObjects(const std::vector<PresObjKind>& rKinds,
                        std::vector<QdrObject*>& rObjects) const;
    /** A new placeholder of the kind in rect, appended to the page; null for kinds without one.
        insert has no effect; imported marks a placeholder made by the binary import. */
    QdrObject* CreatePresObj(PresObjKind eKind, bool bVertical, const Rectangle& rRect,
                             bool bInsert = false, bool bImported = false);
    QdrObject* CreateDefaultPresObj(PresObjKind eKind, bool bInsert);
    rtl::OUString GetPresObjText(PresObjKind eKind) const;
    void SetObjText(QdrTextObj* pObj, QdrOutliner* pOutliner, PresObjKind eKind,
                    const rtl::OUString& rText);
    bool RestoreDefaultText(QdrObject* pObj);
    void SetTextForPageObj(PresObjKind eKind, const rtl::OUString& rText);
    rtl::OUString GetTextForPageObj(PresObjKind eKind, sal_Int32 nParagraph = -1);
    /** Takes the notes text from the last notes placeholder. */
    void GetPresObjNotes(sal_uInt16 nUnused = 0);
    void RemoveEmptyPresentationObjects();
    QfxStyleSheet* GetStyleSheetForPresObj(PresObjKind eKind) const;
    QdStyleSheet* getPresentationStyle(sal_uInt32 nHelpId) const;
    /** Whether a view paints the context's object of this page. */
    bool checkVisibility(const qd::PresObjPaintContext& rContext, bool bEdit) const;
    /** The drawing layer's question, for a plain editing view of this page. */
    bool checkVisibility(const QdrObject& rObj, bool bEdit) const override;

    // layout geometry
    Rectangle GetTitleRect() const;
    Rectangle GetLayoutRect() const;
    /** Where CreateDefaultPresObj puts a placeholder of the kind; empty when it has no place. */
    Rectangle GetDefaultPresObjRect(PresObjKind eKind) const;
    /** Area 0 for the title, 1 .. 4 for the other placeholders of an arrangement. */
    std::array<Rectangle, 5> CalculateAutoLayoutAreas(qd::Arrangement eArrangement,
                                                      AutoLayout nLayout) const;
    static void CalculateHandoutAreas(QdDrawDocument& rDoc, AutoLayout nLayout, bool bHorizontal,
                                      std::vector<Rectangle>& rAreas);

    // auto layouts
    void CreateTitleAndLayout(bool bInit = false, bool bCreate = false);
    QdrObject* InsertAutoLayoutShape(QdrObject* pObj, PresObjKind eKind, bool bVertical, bool bInit,
                                     const Rectangle& rRect);
    void Changed(const QdrObject& rObj, QdrUserCallType eType,
                 const Rectangle& rOldBoundRect) override;
    // end of presentation objects and auto layouts

    // animations: the root of the page's animation tree and the main sequence over it, both
    // made on first use; the hooks keep the tree in step with the page's objects and texts
    bool hasAnimationNode() const;
    /** Makes the root when there is none; empty when the animation services are missing. */
    com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode> getAnimationNode();
    void setAnimationNode(
        const com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>& xNode);
    std::shared_ptr<qd::MainSequence> getMainSequence();
    void removeAnimations(QdrObject* pObj);
    void onParagraphInserted(Outliner* pOutliner, Paragraph* pPara, QdrObject* pObj);
    void onParagraphRemoving(Outliner* pOutliner, Paragraph* pPara, QdrObject* pObj);
    void onEndTextEdit(QdrObject* pObj);
    /** The target takes a copy of this page's tree over its own objects. */
    void cloneAnimations(QdPage& rTargetPage) const;

protected:
    QdPage(const QdPage& rSrc);
    /** The page object of the document's automation model; none without that model. */
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createOrvPage() override;

private:
    /** The page's step before an object leaves it. */
    void OnRemoveObject(sal_uInt32 nPos);
    qd::HeaderFooterSettings& HeaderFooterTarget();
    /** The standard page of that index (the slide a page's name comes from), or null. */
    QdPage* SlideAt(sal_Int32 nIndex) const;

    PageKind mePageKind = PK_STANDARD;
    AutoLayout meAutoLayout = AUTOLAYOUT_NONE;
    qd::ShapeList maPresentationShapeList;
    sal_uInt32 mnLayoutLockCount = 0;
    bool mbSelected = false;
    PresChange mePresChange = 0;
    sal_uInt32 mnTime = 1;
    bool mbSoundOn = false;
    bool mbExcluded = false;
    rtl::OUString maLayoutName;
    rtl::OUString maSoundFile;
    bool mbLoopSound = false;
    bool mbStopSound = false;
    rtl::OUString maCreatedPageName;
    rtl::OUString maFileName;
    rtl::OUString maBookmarkName;
    bool mbScaleObjects = true;
    bool mbBackgroundFullSize = false;
    rtl_TextEncoding meCharSet;
    sal_uInt16 mnPaperBin = 255;
    sal_uInt16 mnOrientation;
    qd::HeaderFooterSettings maHeaderFooterSettings;
    sal_Int16 mnTransitionType = 0;
    sal_Int16 mnTransitionSubtype = 0;
    bool mbTransitionDirection = true;
    sal_Int32 mnTransitionFadeColor = 0;
    double mfTransitionDuration = 2.0;
    rtl::OUString maNotesText;
    bool mbIsPreview = false;
    bool mbIsPrecious = true;
    // declared in this order so that the sequence goes before the tree it works on
    com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode> mxAnimationRootNode;
    std::shared_ptr<qd::MainSequence> mpMainSequence;
    std::unique_ptr<QdrObject> mpBackgroundObj;
};

/** The page's automation object, made for a page whose document has its automation model;
    empty otherwise. The API layer above defines it. */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> CreatePageApiObject(QdPage* pPage);
