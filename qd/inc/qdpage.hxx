#pragma once
// A page of the presentation document: a slide or drawing page, a notes page or a handout page,
// or a master page of one of these, with the things a presentation adds to a drawing page.

#include <pres.hxx>
#include <presobj.hxx> // presentation objects and auto layouts
#include <shapelist.hxx>

#include <shapekit/fmmodel.hxx>
#include <rtl/textenc.h>
#include <rtl/ustring.hxx>

namespace qd
{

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

    bool operator==(const HeaderFooterSettings& other) const;
    bool operator!=(const HeaderFooterSettings& other) const { return !(*this == other); }
};

} // namespace qd

class QdPageLink;

class QdPage : public FmFormPage, public QdrObjUserCall
{
public:
    TYPEINFO_OVERRIDE();

    QdPage(FmFormModel& model, QuorBASIC* basic, bool masterPage = false);
    ~QdPage() override;

    QdrPage* Clone() const override;
    /** The model argument is not used: the copy belongs to this page's model. */
    QdrPage* Clone(QdrModel* newModel) const override;

    // kind and simple properties
    void SetPageKind(PageKind kind) { mePageKind = kind; }
    PageKind GetPageKind() const { return mePageKind; }
    AutoLayout GetAutoLayout() const { return meAutoLayout; }
    /** Applies the auto layout: creates, adopts or converts its placeholders. */
    void SetAutoLayout(AutoLayout layout, bool init = false, bool create = false);
    void SetSelected(bool sel) { mbSelected = sel; }
    bool IsSelected() const { return mbSelected; }
    void SetPresChange(PresChange change) { mePresChange = change; }
    PresChange GetPresChange() const { return mePresChange; }
    void SetTime(sal_uInt32 time) { mnTime = time; }
    sal_uInt32 GetTime() const { return mnTime; }
    void SetSound(bool on) { mbSoundOn = on; }
    bool IsSoundOn() const { return mbSoundOn; }
    void SetExcluded(bool excluded) { mbExcluded = excluded; }
    bool IsExcluded() const { return mbExcluded; }
    void SetScaleObjects(bool scale) { mbScaleObjects = scale; }
    bool IsScaleObjects() const { return mbScaleObjects; }
    void SetSoundFile(const rtl::OUString& file) { maSoundFile = file; }
    const rtl::OUString& GetSoundFile() const { return maSoundFile; }
    void SetLoopSound(bool loop) { mbLoopSound = loop; }
    bool IsLoopSound() const { return mbLoopSound; }
    void SetStopSound(bool stop) { mbStopSound = stop; }
    bool IsStopSound() const { return mbStopSound; }
    void SetFileName(const rtl::OUString& name) { maFileName = name; }
    rtl::OUString GetFileName() const override { return maFileName; }
    void SetBookmarkName(const rtl::OUString& name) { maBookmarkName = name; }
    rtl::OUString GetBookmarkName() const override { return maBookmarkName; }
    rtl::OUString GetRealName() const { return FmFormPage::GetName(); }
    bool IsBackgroundFullSize() const { return mbBackgroundFullSize; }
    rtl_TextEncoding GetCharSet() const { return meCharSet; }
    void SetPaperBin(sal_uInt16 bin) { mnPaperBin = bin; }
    sal_uInt16 GetPaperBin() const { return mnPaperBin; }
    void SetPreview(bool preview) { mbIsPreview = preview; }
    bool IsPreview() const { return mbIsPreview; }
    void SetPrecious(bool precious) { mbIsPrecious = precious; }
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
    void setTransitionType(sal_Int16 type);
    sal_Int16 getTransitionSubtype() const { return mnTransitionSubtype; }
    void setTransitionSubtype(sal_Int16 subtype);
    bool getTransitionDirection() const { return mbTransitionDirection; }
    void setTransitionDirection(bool forward);
    sal_Int32 getTransitionFadeColor() const { return mnTransitionFadeColor; }
    void setTransitionFadeColor(sal_Int32 color);
    double getTransitionDuration() const { return mfTransitionDuration; }
    void setTransitionDuration(double seconds);

    // names
    /** The name shown for the page, recomputed on each call. */
    const rtl::OUString& GetName(bool noNumber = false);
    void SetName(const rtl::OUString& name) override;
    /** "Prefix~LT~Outline"; on a master page the prefix also becomes the page's own name. */
    void SetLayoutName(const rtl::OUString& name);
    rtl::OUString GetLayoutName() const override { return maLayoutName; }

    // header and footer; a handout page that is not a master uses its master's
    const qd::HeaderFooterSettings& getHeaderFooterSettings() const;
    void setHeaderFooterSettings(const qd::HeaderFooterSettings& settings);

    // object list: the page's own steps around the drawing layer's
    void NbcInsertObject(QdrObject* obj, sal_uInt32 pos = QDR_APPEND,
                         const QdrInsertReason* reason = nullptr) override;
    QdrObject* NbcRemoveObject(sal_uInt32 pos) override;
    QdrObject* RemoveObject(sal_uInt32 pos) override;
    QdrObject* NbcReplaceObject(QdrObject* obj, sal_uInt32 pos) override;
    QdrObject* ReplaceObject(QdrObject* obj, sal_uInt32 pos) override;

    // geometry
    void SetSize(const Size& size) override;
    void SetBorder(sal_Int32 lft, sal_Int32 upp, sal_Int32 rgt, sal_Int32 lwr) override;
    void SetLftBorder(sal_Int32 border) override;
    void SetUppBorder(sal_Int32 border) override;
    void SetRgtBorder(sal_Int32 border) override;
    void SetLwrBorder(sal_Int32 border) override;
    void SetOrientation(sal_uInt16 orientation) override { mnOrientation = orientation; }
    sal_uInt16 GetOrientation() const override { return mnOrientation; }

    bool IsReadOnly() const override { return false; }
    void SetLinkData(const rtl::OUString&, const rtl::OUString&) override {}

    // link to a slide of another file; the document keeps the link objects
    /** Disconnects from the old model's link manager and connects through the new one. */
    void SetModel(QdrModel* model) override;
    void ConnectLink();
    void DisconnectLink();
    QdPageLink* GetLink() const;

    QfxStyleSheet* GetTextStyleSheetForObject(QdrObject* obj) const override;

    // scaling and background
    /** Scales, moves and keeps inside the new borders every object (with scaleAllObj), before
        the caller sets the new format. Negative values keep the current size or border. */
    void ScaleObjects(const Size& newPageSize, const Rectangle& newBorderRect, bool scaleAllObj);
    /** Fits the background placeholder to the page or to the area inside the borders. */
    void AdjustBackgroundSize();
    void SetBackgroundFullSize(bool fullSize);

    // presentation layout
    /** Gives the page the layout of that prefix; see the layout's master page and sheets. */
    void SetPresentationLayout(const rtl::OUString& layoutPrefix, bool replaceStyleSheets = true,
                               bool setMasterPage = true, bool reverseOrder = false);
    /** The outline placeholder stops listening to the layout's outline sheets. */
    void EndListenOutlineText();

    // presentation objects and auto layouts
    // registry: the page's presentation object list and the kind kept in the object's user data
    void InsertPresObj(QdrObject* obj, PresObjKind kind);
    void RemovePresObj(const QdrObject* obj);
    bool IsPresObj(const QdrObject* obj) const;
    PresObjKind GetPresObjKind(QdrObject* obj) const;
    /** The index-th object of the kind in list order, counting from 1; null when none. */
    QdrObject* GetPresObj(PresObjKind kind, int index = 1) const;
    /** Appends, kind by kind, every presentation object of that kind in list order. */
    void GetPresObjects(const std::vector<PresObjKind>& kinds,
                        std::vector<QdrObject*>& objects) const;
    /** A new placeholder of the kind in rect, appended to the page; null for kinds without one.
        insert has no effect; imported marks a placeholder made by the binary import. */
    QdrObject* CreatePresObj(PresObjKind kind, bool vertical, const Rectangle& rect,
                             bool insert = false, bool imported = false);
    QdrObject* CreateDefaultPresObj(PresObjKind kind, bool insert);
    rtl::OUString GetPresObjText(PresObjKind kind) const;
    void SetObjText(QdrTextObj* obj, QdrOutliner* outliner, PresObjKind kind,
                    const rtl::OUString& text);
    bool RestoreDefaultText(QdrObject* obj);
    void SetTextForPageObj(PresObjKind kind, const rtl::OUString& text);
    rtl::OUString GetTextForPageObj(PresObjKind kind, sal_Int32 paragraph = -1);
    /** Takes the notes text from the last notes placeholder. */
    void GetPresObjNotes(sal_uInt16 unused = 0);
    void RemoveEmptyPresentationObjects();
    QfxStyleSheet* GetStyleSheetForPresObj(PresObjKind kind) const;
    QdStyleSheet* getPresentationStyle(sal_uInt32 helpId) const;
    /** Whether a view paints the context's object of this page. */
    bool checkVisibility(const qd::PresObjPaintContext& context, bool edit) const;
    /** The drawing layer's question, for a plain editing view of this page. */
    bool checkVisibility(const QdrObject& obj, bool edit) const override;

    // layout geometry
    Rectangle GetTitleRect() const;
    Rectangle GetLayoutRect() const;
    /** Where CreateDefaultPresObj puts a placeholder of the kind; empty when it has no place. */
    Rectangle GetDefaultPresObjRect(PresObjKind kind) const;
    /** Area 0 for the title, 1 .. 4 for the other placeholders of an arrangement. */
    std::array<Rectangle, 5> CalculateAutoLayoutAreas(sal_Int32 arrangement,
                                                      AutoLayout layout) const;
    static void CalculateHandoutAreas(QdDrawDocument& doc, AutoLayout layout, bool horizontal,
                                      std::vector<Rectangle>& areas);

    // auto layouts
    void CreateTitleAndLayout(bool init = false, bool create = false);
    QdrObject* InsertAutoLayoutShape(QdrObject* obj, PresObjKind kind, bool vertical, bool init,
                                     const Rectangle& rect);
    void Changed(const QdrObject& obj, QdrUserCallType type,
                 const Rectangle& oldBoundRect) override;
    // end of presentation objects and auto layouts

protected:
    QdPage(const QdPage& src);

private:
    /** The page's step before an object leaves it. */
    void onRemoveObject(sal_uInt32 pos);
    qd::HeaderFooterSettings& headerFooterTarget();
    /** The standard page of that index (the slide a page's name comes from), or null. */
    QdPage* slideAt(sal_Int32 index) const;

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
};
