#pragma once
// A page of the presentation document: a slide or drawing page, a notes page or a handout page,
// or a master page of one of these, with the things a presentation adds to a drawing page.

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
    PageKind GetPageKind() const { return m_ePageKind; }
    AutoLayout GetAutoLayout() const { return m_eAutoLayout; }
    /** Applies the auto layout: creates, adopts or converts its placeholders. */
    void SetAutoLayout(AutoLayout nLayout, bool bInit = false, bool bCreate = false);
    /** Only the value; the presentation objects stay as they are. */
    void SetAutoLayoutValue(AutoLayout nLayout) { m_eAutoLayout = nLayout; }
    void SetSelected(bool bSel);
    bool IsSelected() const { return m_bSelected; }
    void SetPresChange(PresChange nChange) { m_ePresChange = nChange; }
    PresChange GetPresChange() const { return m_ePresChange; }
    void SetTime(sal_uInt32 nTime) { m_nTime = nTime; }
    sal_uInt32 GetTime() const { return m_nTime; }
    void SetSound(bool bOn) { m_bSoundOn = bOn; }
    bool IsSoundOn() const { return m_bSoundOn; }
    void SetExcluded(bool bExcluded) { m_bExcluded = bExcluded; }
    bool IsExcluded() const { return m_bExcluded; }
    void SetScaleObjects(bool bScale) { m_bScaleObjects = bScale; }
    bool IsScaleObjects() const { return m_bScaleObjects; }
    void SetSoundFile(const rtl::OUString& rFile) { m_aSoundFile = rFile; }
    const rtl::OUString& GetSoundFile() const { return m_aSoundFile; }
    void SetLoopSound(bool bLoop) { m_bLoopSound = bLoop; }
    bool IsLoopSound() const { return m_bLoopSound; }
    void SetStopSound(bool bStop) { m_bStopSound = bStop; }
    bool IsStopSound() const { return m_bStopSound; }
    void SetFileName(const rtl::OUString& rName) { m_aFileName = rName; }
    rtl::OUString GetFileName() const override { return m_aFileName; }
    void SetBookmarkName(const rtl::OUString& rName) { m_aBookmarkName = rName; }
    rtl::OUString GetBookmarkName() const override { return m_aBookmarkName; }
    rtl::OUString GetRealName() const { return FmFormPage::GetName(); }
    bool IsBackgroundFullSize() const { return m_bBackgroundFullSize; }
    rtl_TextEncoding GetCharSet() const { return m_eCharSet; }
    void SetPaperBin(sal_uInt16 nBin) { m_nPaperBin = nBin; }
    sal_uInt16 GetPaperBin() const { return m_nPaperBin; }
    void SetPreview(bool bPreview) { m_bIsPreview = bPreview; }
    bool IsPreview() const { return m_bIsPreview; }
    void SetPrecious(bool bPrecious) { m_bIsPrecious = bPrecious; }
    bool IsPrecious() const { return m_bIsPrecious; }
    rtl::OUString GetNotes() const { return m_aNotesText; }
    qd::ShapeList& GetPresentationShapeList() { return m_aPresentationShapeList; }
    sal_uInt32 GetLayoutLockCount() const { return m_nLayoutLockCount; }
    /** While raised the page ignores changes of its objects (no auto layout rearrangement). */
    void RaiseLayoutLock() { ++m_nLayoutLockCount; }
    void LowerLayoutLock()
    {
        if (m_nLayoutLockCount > 0)
            --m_nLayoutLockCount;
    }

    // transition; each setter tells the views
    sal_Int16 getTransitionType() const { return m_nTransitionType; }
    void setTransitionType(sal_Int16 nType);
    sal_Int16 getTransitionSubtype() const { return m_nTransitionSubtype; }
    void setTransitionSubtype(sal_Int16 nSubtype);
    bool getTransitionDirection() const { return m_bTransitionDirection; }
    void setTransitionDirection(bool bForward);
    sal_Int32 getTransitionFadeColor() const { return m_nTransitionFadeColor; }
    void setTransitionFadeColor(sal_Int32 nColor);
    double getTransitionDuration() const { return m_fTransitionDuration; }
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
    rtl::OUString GetLayoutName() const override { return m_aLayoutName; }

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
    void SetOrientation(sal_uInt16 nOrientation) override { m_nOrientation = nOrientation; }
    sal_uInt16 GetOrientation() const override { return m_nOrientation; }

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

    PageKind m_ePageKind = PK_STANDARD;
    AutoLayout m_eAutoLayout = AUTOLAYOUT_NONE;
    qd::ShapeList m_aPresentationShapeList;
    sal_uInt32 m_nLayoutLockCount = 0;
    bool m_bSelected = false;
    PresChange m_ePresChange = 0;
    sal_uInt32 m_nTime = 1;
    bool m_bSoundOn = false;
    bool m_bExcluded = false;
    rtl::OUString m_aLayoutName;
    rtl::OUString m_aSoundFile;
    bool m_bLoopSound = false;
    bool m_bStopSound = false;
    rtl::OUString m_aCreatedPageName;
    rtl::OUString m_aFileName;
    rtl::OUString m_aBookmarkName;
    bool m_bScaleObjects = true;
    bool m_bBackgroundFullSize = false;
    rtl_TextEncoding m_eCharSet;
    sal_uInt16 m_nPaperBin = 255;
    sal_uInt16 m_nOrientation;
    qd::HeaderFooterSettings m_aHeaderFooterSettings;
    sal_Int16 m_nTransitionType = 0;
    sal_Int16 m_nTransitionSubtype = 0;
    bool m_bTransitionDirection = true;
    sal_Int32 m_nTransitionFadeColor = 0;
    double m_fTransitionDuration = 2.0;
    rtl::OUString m_aNotesText;
    bool m_bIsPreview = false;
    bool m_bIsPrecious = true;
    // declared in this order so that the sequence goes before the tree it works on
    com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode> m_xAnimationRootNode;
    std::shared_ptr<qd::MainSequence> m_pMainSequence;
};
