#pragma once

#include <guikit/bitmapex.hxx>
#include <guikit/gdimtf.hxx>

// The drawing view as far as the module's clipboard, format paintbrush and embedded-object
// client use it: the page it shows, the marked objects, their attributes, the work area, the
// undo bracket, the marked objects copied into a model of their own, and painting the shown
// page (svdpaint.hxx). There is no text editing and no interaction yet.

#include <shapekit/svdpaint.hxx>
#include <basetools/gen.hxx>
#include <itemstore/brdcst.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>
#include <vector>

class OutputDevice;
class QdrModel;
class QdrObject;
class QdrPage;
class QfxItemSet;
class Outliner;
class OutlinerView;

/** The view's showing of one page. */
class QdrPageView
{
public:
    explicit QdrPageView(QdrPage& rPage) : mrPage(rPage) {}
    QdrPage* GetPage() const { return &mrPage; }

private:
    QdrPage& mrPage;
};

class QdrMark
{
public:
    QdrMark(QdrObject* pObj, QdrPageView* pPageView) : mpObj(pObj), mpPageView(pPageView) {}
    QdrObject* GetMarkedQdrObj() const { return mpObj; }
    QdrPageView* GetPageView() const { return mpPageView; }

private:
    QdrObject* mpObj;
    QdrPageView* mpPageView;
};

/** The marked objects in the order they were marked. */
class QdrMarkList
{
public:
    sal_uInt32 GetMarkCount() const { return sal_uInt32(maMarks.size()); }
    QdrMark* GetMark(sal_uInt32 nNum) const
    {
        return nNum < maMarks.size() ? const_cast<QdrMark*>(&maMarks[nNum]) : nullptr;
    }

private:
    friend class QdrView;
    std::vector<QdrMark> maMarks;
};

/** What the marked objects call for, as tool bars follow it. */
enum QdrViewContext
{
    QDRCONTEXT_STANDARD = 0,
    QDRCONTEXT_POINTEDIT = 1,
    QDRCONTEXT_GLUEPOINTEDIT = 2,
    QDRCONTEXT_GRAPHIC = 3,
    QDRCONTEXT_MEDIA = 4,
    QDRCONTEXT_TABLE = 5
};

class QdrView : public QfxListener
{
public:
    explicit QdrView(QdrModel* pModel, OutputDevice* pOut = nullptr);
    ~QdrView() override;
    QdrView(const QdrView&) = delete;
    QdrView& operator=(const QdrView&) = delete;

    QdrModel* GetModel() const { return mpModel; }
    OutputDevice* GetFirstOutputDevice() const { return mpOut; }

    // ---- the page shown --------------------------------------------------------------------
    /** Shows the page (a page of another model is refused); marks go with the old page. */
    QdrPageView* ShowQdrPage(QdrPage* pPage);
    virtual void HideQdrPage();
    QdrPageView* GetQdrPageView() const { return mpPageView.get(); }

    // ---- painting ----------------------------------------------------------------------------
    /** How the shown page is painted (master page, placeholder frames). */
    void SetPaintInfo(const QdrPaintInfo& rInfo) { maPaintInfo = rInfo; }
    const QdrPaintInfo& GetPaintInfo() const { return maPaintInfo; }
    /** Paints the shown page's objects within the area (all of them for an empty area) onto
        the device, or onto the view's device when none is given; nothing without a page. */
    void CompleteRedraw(OutputDevice* pOut, const Rectangle& rArea);

    // ---- marks -----------------------------------------------------------------------------
    const QdrMarkList& GetMarkedObjectList() const { return maMarkList; }
    /** Objects of the page shown only. */
    void MarkObj(QdrObject* pObj, QdrPageView* pPV, bool bUnmark = false);
    void MarkAllObj(QdrPageView* pPV = nullptr);
    void UnmarkAllObj();
    bool AreObjectsMarked() const { return maMarkList.GetMarkCount() != 0; }
    /** The union of the marked objects' logic rectangles; empty without marks. */
    Rectangle GetMarkedObjRect() const;
    /** Graphic when every marked object is a graphic; point editing, media and tables are
        not built, so standard otherwise. */
    QdrViewContext GetContext() const;
    void SetMarkHdlHidden(bool bHidden) { mbMarkHdlHidden = bHidden; }
    bool IsMarkHdlHidden() const { return mbMarkHdlHidden; }

    /** The area objects may be placed in; empty when anything goes. */
    void SetWorkArea(const Rectangle& rRect) { maWorkArea = rRect; }
    const Rectangle& GetWorkArea() const { return maWorkArea; }

    // ---- text editing: not built, so never active --------------------------------------------
    bool IsTextEdit() const { return false; }
    QdrObject* GetTextEditObject() const { return nullptr; }
    Outliner* GetTextEditOutliner() const { return nullptr; }
    OutlinerView* GetTextEditOutlinerView() const { return nullptr; }

    // ---- attributes of the marked objects ----------------------------------------------------
    /** Merges the marked objects' attributes (with their style sheets' unless bOnlyHardAttr)
        into the set: items that differ become invalid. False without marks. */
    virtual bool GetAttributes(QfxItemSet& rTargetSet, bool bOnlyHardAttr = false) const;
    /** Puts the set into every marked object (first clearing their own items with
        bReplaceAll), each change undoable. False without marks. */
    virtual bool SetAttributes(const QfxItemSet& rSet, bool bReplaceAll = false);

    void BegUndo(const rtl::OUString& rComment = rtl::OUString());
    void EndUndo();

    /** A new model (the model's AllocModel) with one page of the shown page's size that holds
        copies of the marked objects; null without marks. The caller owns it. */
    virtual QdrModel* GetAllMarkedModel() const;
    /** The marked objects painted in their page order as a metafile in 1/100 mm, moved so
        that their bounding rectangle starts at 0, 0 (its preferred size); empty without marks.
        The flag (use a single marked object's own metafile) is accepted and changes nothing:
        objects hold no metafiles here. */
    GDIMetaFile GetAllMarkedMetaFile(bool bNoVDevIfOneMtfMarked = false) const;
    /** That metafile on white at the screen's resolution; empty without marks or beyond the
        toolkit's bitmap limit. */
    BitmapEx GetAllMarkedBitmap(bool bNoVDevIfOneBmpMarked = false) const;

    void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;

private:
    void forgetObject(const QdrObject* pObj);

    QdrModel* mpModel;
    OutputDevice* mpOut;
    std::unique_ptr<QdrPageView> mpPageView;
    QdrMarkList maMarkList;
    Rectangle maWorkArea;
    bool mbMarkHdlHidden = false;
    QdrPaintInfo maPaintInfo;
};
