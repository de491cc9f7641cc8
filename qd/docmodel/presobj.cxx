// Presentation objects of a page: the registry, creation, prompt texts, style sheets and the
// paint decision.

#include "presobjimpl.hxx"

#include <docmodel/anminfo.hxx>
#include <docmodel/qdglob.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/stlpool.hxx>
#include <docmodel/stlsheet.hxx>
#include <docmodel/undoobjects.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/graphic.hxx>
#include <guikit/virdev.hxx>
#include <itemstore/items.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdopage.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>

#include <memory>

using qd::presobj::docOf;
using qd::presobj::outlineSheetName;

namespace
{
// Looks up a string of the module's resources by its id; the sheet names, layer names and prompts
// built in this code go through it.
rtl::OUString res(sal_uInt16 nId)
{
    return QdResId(nId).toString();
}

// The four kinds whose text is a field and not a prompt. CreatePresObj does not mark them empty,
// SetObjText puts a field into them, and checkVisibility can leave them to the page's header and
// footer settings.
bool isFieldKind(PresObjKind eKind)
{
    return eKind == PRESOBJ_HEADER || eKind == PRESOBJ_FOOTER || eKind == PRESOBJ_DATETIME ||
           eKind == PRESOBJ_SLIDENUMBER;
}

/** The layout name up to and including its separator ("Default~LT~"). */
rtl::OUString layoutPrefix(const rtl::OUString& rLayoutName)
{
    // With "Default~LT~" as the start of the layout name, indexOf gives 7 and the separator is 4
    // long, so the first 11 characters are kept and whatever follows is cut off. A name without
    // the separator comes back whole.
    const rtl::OUString aSep = rtl::OUString::fromUtf8(QD_LT_SEPARATOR);
    const sal_Int32 nAt = rLayoutName.indexOf(aSep);
    return nAt < 0 ? rLayoutName : rLayoutName.copy(0, nAt + aSep.getLength());
}

// Finds a page-family sheet by its full name in the document's pool. The result is null when the
// page has no document, the document has no pool, no sheet has the name, or the sheet found is of
// another class, so callers have to test it.
QfxStyleSheet* findLayoutSheet(const QdrPage& rPage, const rtl::OUString& rName)
{
    QdDrawDocument* pDoc = docOf(rPage);
    QdStyleSheetPool* pPool = pDoc ? pDoc->GetQdStyleSheetPool() : nullptr;
    if (!pPool)
        return nullptr;
    return dynamic_cast<QfxStyleSheet*>(pPool->Find(rName, QFX_STYLE_FAMILY_PAGE, 0xFFFF));
}

/** The module has no bitmap resources: a placeholder's picture is a small fixed bitmap that
    stands for the resource. */
Bitmap placeholderBitmap(sal_uInt16 /*resourceId*/)
{
    Bitmap aBmp(Size(32, 32), 24);
    aBmp.Erase(Color(0xC0C0C0));
    return aBmp;
}

/** The graphic's preferred size in the drawing layer's unit (1/100 mm), through pixels. */
Size preferredSize100thMM(const Graphic& rGraphic)
{
    VirtualDevice aDevice;
    const MapMode aPrefMode = rGraphic.GetPrefMapMode();
    Size aPixels = rGraphic.GetPrefSize();
    // A size already in pixels needs no conversion; any other map unit is first turned into pixels
    // with the graphic's own map mode.
    if (aPrefMode.GetMapUnit() != MAP_PIXEL)
        aPixels = aDevice.LogicToPixel(aPixels, aPrefMode);
    // A graphic without a usable preferred size, in either direction, falls back to the pixel size
    // of its bitmap, so that the object does not start with an empty rectangle.
    if (aPixels.Width() <= 0 || aPixels.Height() <= 0)
        aPixels = rGraphic.GetBitmap().GetSizePixel();
    return aDevice.PixelToLogic(aPixels, MapMode(MAP_100TH_MM));
}

/** The header, footer, date-and-time or page field a placeholder of the kind holds. */
std::unique_ptr<QvxFieldData> placeholderField(PresObjKind eKind)
{
    switch (eKind)
    {
    case PRESOBJ_HEADER:
        return std::make_unique<QvxHeaderField>();
    case PRESOBJ_FOOTER:
        return std::make_unique<QvxFooterField>();
    case PRESOBJ_DATETIME:
        return std::make_unique<QvxDateTimeField>();
    // insertField is called for the field kinds alone, so what arrives here is
    // PRESOBJ_SLIDENUMBER.
    default:
        return std::make_unique<QvxPageField>();
    }
}

/** The field standing at the start of the text, as a field item: the painter, the exports
    and the field-value handler see what the placeholder shows on each page. */
void insertField(Outliner& rOutliner, PresObjKind eKind)
{
    rOutliner.QuickInsertField(QvxFieldItem(*placeholderField(eKind), EE_FEATURE_FIELD),
                               ESelection(0, 0, 0, 0));
}
/** A new, not yet inserted drawing object for a placeholder of the kind; null for kinds without
    one. */
QdrObject* newPlaceholderObject(const QdPage& rPage, PresObjKind eKind, const Rectangle& rRect)
{
    QdrObject* pObj = nullptr;
    switch (eKind)
    {
    case PRESOBJ_TITLE:
    case PRESOBJ_OUTLINE:
    case PRESOBJ_NOTES:
        pObj = new QdrRectObj(eKind == PRESOBJ_TITLE     ? OBJ_TITLETEXT
                              : eKind == PRESOBJ_OUTLINE ? OBJ_OUTLINETEXT
                                                         : OBJ_TEXT,
                              rRect);
        // A master's title, outline and notes placeholders are patterns for the pages that use it.
        // Without this mark their prompts would show through beneath the placeholders of those
        // pages.
        if (rPage.IsMasterPage())
            pObj->SetNotVisibleAsMaster(true);
        break;
    case PRESOBJ_TEXT:
    case PRESOBJ_HEADER:
    case PRESOBJ_FOOTER:
    case PRESOBJ_DATETIME:
    case PRESOBJ_SLIDENUMBER:
        pObj = new QdrRectObj(OBJ_TEXT, rRect);
        break;
    case PRESOBJ_GRAPHIC:
    {
        const Graphic aGraphic(placeholderBitmap(BMP_PRESOBJ_GRAPHIC));
        // This rectangle is provisional: CreatePresObj sets the rectangle it was given on the
        // object right after this method returns.
        pObj = new QdrGrafObj(aGraphic, Rectangle(Point(0, 0), preferredSize100thMM(aGraphic)));
        break;
    }
    case PRESOBJ_OBJECT:
    case PRESOBJ_CHART:
    case PRESOBJ_ORGCHART:
    case PRESOBJ_TABLE:
    {
        // An empty embedded object: no persist name yet, only the program it will start.
        auto* pOle = new QdrOle2Obj();
        // PRESOBJ_OBJECT matches none of the branches and keeps an empty program name, as the kind
        // says nothing about which program is wanted.
        if (eKind == PRESOBJ_CHART)
            pOle->SetProgName(rtl::OUString(u"QuorChart"));
        else if (eKind == PRESOBJ_ORGCHART)
            pOle->SetProgName(rtl::OUString(u"QuorOrg"));
        else if (eKind == PRESOBJ_TABLE)
            pOle->SetProgName(rtl::OUString(u"QuorKolv"));
        pObj = pOle;
        break;
    }
    case PRESOBJ_BACKGROUND:
        // The background is a plain rectangle without a text kind, protected against moving and
        // resizing. Its identifier also matters to checkVisibility, which exempts OBJ_RECT from
        // the hiding of empty placeholders.
        pObj = new QdrRectObj(rRect);
        pObj->SetMoveProtect(true);
        pObj->SetResizeProtect(true);
        pObj->SetBackgroundObj(true);
        break;
    case PRESOBJ_PAGE:
        // The object shows another page, the one precedingPage finds for this page; it can be
        // moved but not resized.
        pObj = new QdrPageObj(qd::presobj::precedingPage(rPage));
        pObj->SetResizeProtect(true);
        break;
    case PRESOBJ_HANDOUT:
    {
        QdDrawDocument* pDoc = docOf(rPage);
        // Each new handout placeholder starts out showing the first standard page, or no page when
        // there is no document.
        pObj = new QdrPageObj(pDoc ? pDoc->GetQdPage(0, PK_STANDARD) : nullptr);
        pObj->SetResizeProtect(true);
        break;
    }
    default:
        break;
    }
    return pObj;
}

/** Writing direction, frame size, prompt text or field and the field's attributes of a new
    text placeholder that is on the page already. */
void initPlaceholderText(QdPage& rPage, QdrTextObj& rText, PresObjKind eKind, bool bVertical,
                         const Rectangle& rRect)
{
    QdDrawDocument* pDoc = docOf(rPage);
    if (bVertical)
        rText.SetVerticalWriting(true);
    // The drawing layer merges item by item; attributes need the model's pool.
    if (rPage.GetModel())
    {
        // The minimum applies across the direction in which lines are added: the width for
        // vertical text, the height for horizontal text. A placeholder that grows with its text
        // therefore does not shrink below the rectangle it was created with.
        if (bVertical)
            rText.SetMergedItem(QdrTextMinFrameWidthItem(sal_Int32(rRect.GetWidth())));
        else
            rText.SetMergedItem(QdrTextMinFrameHeightItem(sal_Int32(rRect.GetHeight())));
        // On a master the frame defines the layout area, so it must keep its size however much
        // prompt text it holds, for instance the nine levels of an outline.
        if (rPage.IsMasterPage())
        {
            if (bVertical)
                rText.SetMergedItem(QdrTextAutoGrowWidthItem(false));
            else
                rText.SetMergedItem(QdrTextAutoGrowHeightItem(false));
        }
        // On notes and handout pages the footer and the page number stand on the bottom edge of
        // their frames; a header or date there keeps the default vertical position.
        if ((eKind == PRESOBJ_FOOTER || eKind == PRESOBJ_SLIDENUMBER) &&
            rPage.GetPageKind() != PK_STANDARD)
            rText.SetMergedItem(QdrTextVertAdjustItem(QDRTEXTVERTADJUST_BOTTOM));
    }
    // Writing direction and minimum frame size can alter the frame, so the requested rectangle is
    // set again before the text is laid out to its size.
    rText.SetLogicRect(rRect);

    const rtl::OUString aPrompt = rPage.GetPresObjText(eKind);
    // A kind with neither prompt nor field, such as PRESOBJ_BACKGROUND, gets no text object at
    // all.
    if (!aPrompt.isEmpty() || isFieldKind(eKind))
    {
        QdrOutliner* pOutliner = pDoc ? pDoc->GetInternalOutliner(true) : nullptr;
        if (pOutliner)
        {
            // SetObjText restores the mode it finds, and that is already the text mode set below.
            // The mode the shared outliner had before must therefore be kept here and put back
            // afterwards.
            const sal_uInt16 nOldMode = pOutliner->GetMode();
            // What an earlier user left in the shared outliner must not end up here.
            pOutliner->Clear();
            pOutliner->Init(OUTLINERMODE_TEXTOBJECT);
            pOutliner->SetStyleSheet(0, nullptr);
            pOutliner->SetVertical(bVertical);
            rPage.SetObjText(&rText, pOutliner, eKind, aPrompt);
            pOutliner->Init(nOldMode);
            // The shared outliner goes back without this placeholder's text and style sheet, so
            // the next user does not pick them up.
            pOutliner->Clear();
            pOutliner->SetStyleSheet(0, nullptr);
        }
        else
            rPage.SetObjText(&rText, nullptr, eKind, aPrompt);
    }

    if (isFieldKind(eKind) && rPage.GetModel())
    {
        // Only the field's text shows: the layout's sheets leave fill and line to the pool's
        // solid defaults, which would box every footer on every slide.
        rText.SetMergedItem(XFillStyleItem(XFILL_NONE));
        rText.SetMergedItem(XLineStyleItem(XLINE_NONE));
        // The height is set three times because Western, complex and Asian scripts each have their
        // own font height item; with one missing, a field in that script would keep another size.
        rText.SetMergedItem(QvxFontHeightItem(493, 100, EE_CHAR_FONTHEIGHT));
        rText.SetMergedItem(QvxFontHeightItem(493, 100, EE_CHAR_FONTHEIGHT_CTL));
        rText.SetMergedItem(QvxFontHeightItem(493, 100, EE_CHAR_FONTHEIGHT_CJK));
        // The horizontal adjustment depends on the page kind: a date is set right except on
        // standard pages, a footer is centred on standard pages only, and a page number is set
        // right everywhere. A header, and the cases left over, keep the inherited adjustment.
        if (eKind == PRESOBJ_DATETIME && rPage.GetPageKind() != PK_STANDARD)
            rText.SetMergedItem(QvxAdjustItem(QVX_ADJUST_RIGHT, EE_PARA_JUST));
        else if (eKind == PRESOBJ_FOOTER && rPage.GetPageKind() == PK_STANDARD)
            rText.SetMergedItem(QvxAdjustItem(QVX_ADJUST_CENTER, EE_PARA_JUST));
        else if (eKind == PRESOBJ_SLIDENUMBER)
            rText.SetMergedItem(QvxAdjustItem(QVX_ADJUST_RIGHT, EE_PARA_JUST));
    }
}
} // namespace

// ------------------------------------------------------------------------------ registry

void QdPage::InsertPresObj(QdrObject* pObj, PresObjKind eKind)
{
    if (!pObj)
        return;
    // A presentation object is recorded in two places: the animation info holds its kind and the
    // page's list holds its membership. GetPresObjKind needs both, so they are changed together
    // here and in RemovePresObj.
    if (QdAnimationInfo* pInfo = qd::FindAnimationInfo(pObj, true))
        pInfo->mePresObjKind = eKind;
    maPresentationShapeList.AddObject(*pObj);
}

// Takes the object out of the registry and resets its kind. The object stays in the page's drawing
// list and is not deleted; an object that is not registered on this page is left untouched, kind
// included.
void QdPage::RemovePresObj(const QdrObject* pObj)
{
    if (!pObj || !maPresentationShapeList.ContainsObject(*pObj))
        return;
    QdrObject* pObject = const_cast<QdrObject*>(pObj);
    if (QdAnimationInfo* pInfo = qd::FindAnimationInfo(pObject, false))
        pInfo->mePresObjKind = PRESOBJ_NONE;
    maPresentationShapeList.DropObject(*pObject);
}

bool QdPage::IsPresObj(const QdrObject* pObj) const
{
    return pObj && maPresentationShapeList.ContainsObject(*pObj);
}

// Membership is tested before the stored kind, so an object that carries a kind but is not in this
// page's list counts as PRESOBJ_NONE. A null object gives the same answer through IsPresObj.
PresObjKind QdPage::GetPresObjKind(QdrObject* pObj) const
{
    if (!IsPresObj(pObj))
        return PRESOBJ_NONE;
    const QdAnimationInfo* pInfo = qd::FindAnimationInfo(pObj, false);
    return pInfo ? PresObjKind(pInfo->mePresObjKind) : PRESOBJ_NONE;
}

// The index counts from 1 among the objects of the kind, in registry order: with a title, an
// outline and a second title registered, title index 2 gives the third entry. An index below 1 or
// beyond the last match gives null.
QdrObject* QdPage::GetPresObj(PresObjKind eKind, int nIndex) const
{
    if (nIndex < 1)
        return nullptr;
    int nFound = 0;
    for (QdrObject* pObj = maPresentationShapeList.NextObjectAfter(nullptr); pObj;
         pObj = maPresentationShapeList.NextObjectAfter(pObj))
    {
        // The count goes up only when the kind matches, as the second operand is not evaluated
        // otherwise.
        if (GetPresObjKind(pObj) == eKind && ++nFound == nIndex)
            return pObj;
    }
    return nullptr;
}

// Appends to rObjects without clearing it. The outer loop runs over the kinds, so the result is
// grouped in the order of rKinds, and a kind listed twice adds its objects twice.
void QdPage::GetPresObjects(const std::vector<PresObjKind>& rKinds,
                            std::vector<QdrObject*>& rObjects) const
{
    for (PresObjKind eKind : rKinds)
        for (QdrObject* pObj = maPresentationShapeList.NextObjectAfter(nullptr); pObj;
             pObj = maPresentationShapeList.NextObjectAfter(pObj))
            if (GetPresObjKind(pObj) == eKind)
                rObjects.push_back(pObj);
}

// ------------------------------------------------------------------------------ creation

QdrObject* QdPage::CreatePresObj(PresObjKind eKind, bool bVertical, const Rectangle& rRect, bool,
                                 bool bImported)
{
    // A null manager means that no undo is being recorded; the object is then created in the same
    // way but without undo actions.
    qd::UndoManager* pUndo = qd::presobj::recordingUndoManager(*this);
    const bool bMaster = IsMasterPage();

    QdrObject* pObj = newPlaceholderObject(*this, eKind, rRect);
    if (!pObj)
        return nullptr;
    // A prompt is not content, so its placeholder counts as empty: it is hidden outside editing
    // and can be dropped by RemoveEmptyPresentationObjects. A field is real content and must not
    // be treated so.
    pObj->SetEmptyPresObj(!isFieldKind(eKind));
    pObj->SetLogicRect(rRect);
    // Insertion comes before the text and attributes because both rely on the page's model. With
    // no model the attribute steps below are skipped.
    InsertObject(pObj);

    if (auto* pText = dynamic_cast<QdrTextObj*>(pObj))
        initPlaceholderText(*this, *pText, eKind, bVertical, rRect);

    if (bMaster && GetModel())
    {
        // On a master the background goes to its own layer and every other placeholder to the
        // layer of background objects. If the layer name is unknown, the object keeps the layer it
        // has.
        const QdrLayerAdmin& rLayers = GetModel()->GetLayerAdmin();
        const QdrLayerID nLayer = rLayers.GetLayerID(
            res(eKind == PRESOBJ_BACKGROUND ? STR_LAYER_BCKGRND : STR_LAYER_BCKGRNDOBJ), false);
        if (nLayer != QDRLAYER_NOTFOUND)
            pObj->NbcSetLayer(nLayer);
    }

    // Placeholders of a handout page take no layout sheet, and therefore no substitute for a
    // missing one either.
    if (mePageKind != PK_HANDOUT)
    {
        if (QfxStyleSheet* pSheet = GetStyleSheetForPresObj(eKind))
            pObj->SetStyleSheet(pSheet, false);
        else if (dynamic_cast<QdrTextObj*>(pObj) && !isFieldKind(eKind))
        {
            // Without its layout's sheet a text placeholder still looks as the sheets make it:
            // its text alone, not boxed in the pool's solid fill and line.
            pObj->SetMergedItem(XFillStyleItem(XFILL_NONE));
            pObj->SetMergedItem(XLineStyleItem(XLINE_NONE));
        }
    }

    // The import's own attribute: this module never reads it back.
    if (bImported && GetModel())
        pObj->SetMergedItem(QfxBoolItem(QDRATTR_XMLATTRIBUTES, true));

    // The sheet and attributes applied since the first call can change the frame, so the caller's
    // rectangle is set once more as the final word on the geometry.
    pObj->SetLogicRect(rRect);

    // The object itself carries the sheet of level 1 only, but its paragraphs may use the sheets
    // of levels 1 to 9. It listens to each one that exists so that a change at a deeper level
    // reaches it too.
    if (eKind == PRESOBJ_OUTLINE)
        for (int nLevel = 1; nLevel <= 9; ++nLevel)
            if (QfxStyleSheet* pSheet =
                    findLayoutSheet(*this, outlineSheetName(maLayoutName, nLevel)))
                pObj->StartListening(*pSheet);

    // The comparison depends on the values of PresObjKind: 4 to 8 are the graphic, object, chart,
    // organisation chart and table. A kind inserted into that range would get these attributes as
    // well.
    if (eKind >= PRESOBJ_GRAPHIC && eKind <= PRESOBJ_TABLE && GetModel())
    {
        pObj->SetMergedItem(QdrTextContourFrameItem(true));
        pObj->SetMergedItem(QvxAdjustItem(QVX_ADJUST_CENTER, EE_PARA_JUST));
    }

    // The actions are built before InsertPresObj and SetUserCall run, while the object has neither
    // its kind nor its user call from this method. Moving this block below them would change the
    // state the actions see on construction.
    if (pUndo && GetModel())
    {
        pUndo->AddUndoAction(GetModel()->GetQdrUndoFactory().CreateUndoNewObject(*pObj));
        pUndo->AddUndoAction(new qd::UndoObjectPresentationKind(*pObj));
        pUndo->AddUndoAction(new qd::UndoObjectUserCall(*pObj));
    }

    InsertPresObj(pObj, eKind);
    // From here on the page is told about changes to the object. Setting this last keeps the steps
    // of the creation itself from being reported as changes.
    pObj->SetUserCall(this);
    pObj->SetRectsDirty();
    return pObj;
}

// Creates a horizontal placeholder in the page's default rectangle for the kind. Kinds without a
// default, and a header on a standard page, give null; so can CreatePresObj.
QdrObject* QdPage::CreateDefaultPresObj(PresObjKind eKind, bool bInsert)
{
    switch (eKind)
    {
    case PRESOBJ_TITLE:
    case PRESOBJ_OUTLINE:
    case PRESOBJ_BACKGROUND:
    case PRESOBJ_NOTES:
    case PRESOBJ_FOOTER:
    case PRESOBJ_DATETIME:
    case PRESOBJ_SLIDENUMBER:
        break;
    case PRESOBJ_HEADER:
        if (mePageKind == PK_STANDARD)
            return nullptr;
        break;
    default:
        return nullptr;
    }
    return CreatePresObj(eKind, false, GetDefaultPresObjRect(eKind), bInsert, false);
}

// ------------------------------------------------------------------------------ texts

rtl::OUString QdPage::GetPresObjText(PresObjKind eKind) const
{
    // A master's prompts differ from those of a page for the title, outline and notes; a notes
    // master has its own title prompt besides. Kinds without a prompt give an empty string, which
    // initPlaceholderText and RestoreDefaultText test for.
    const bool bMaster = IsMasterPage();
    switch (eKind)
    {
    case PRESOBJ_TITLE:
        if (!bMaster)
            return res(STR_PRESOBJ_TITLE);
        return res(mePageKind == PK_NOTES ? STR_PRESOBJ_MPNOTESTITLE : STR_PRESOBJ_MPTITLE);
    case PRESOBJ_OUTLINE:
        return res(bMaster ? STR_PRESOBJ_MPOUTLINE : STR_PRESOBJ_OUTLINE);
    case PRESOBJ_TEXT:
        return res(STR_PRESOBJ_TEXT);
    case PRESOBJ_GRAPHIC:
        return res(STR_PRESOBJ_GRAPHIC);
    case PRESOBJ_OBJECT:
        return res(STR_PRESOBJ_OBJECT);
    case PRESOBJ_CHART:
        return res(STR_PRESOBJ_CHART);
    case PRESOBJ_ORGCHART:
        return res(STR_PRESOBJ_ORGCHART);
    case PRESOBJ_TABLE:
        return res(STR_PRESOBJ_TABLE);
    case PRESOBJ_NOTES:
        return res(bMaster ? STR_PRESOBJ_MPNOTESTEXT : STR_PRESOBJ_NOTESTEXT);
    default:
        return rtl::OUString();
    }
}

void QdPage::SetObjText(QdrTextObj* pObj, QdrOutliner* pGiven, PresObjKind eKind,
                        const rtl::OUString& rText)
{
    // Writes the text (a prompt, or a field for the field kinds) into the object through the
    // given outliner, or one of its own, in the mode of the kind; a master's outline gets the
    // prompts of all nine levels. A given outliner is left in the mode, paper size and update
    // state it had.
    if (!pObj)
        return;
    // New text is no move by the user: the placeholder keeps following its layout.
    qd::presobj::LayoutLock aLock(this);
    QdDrawDocument* pDoc = docOf(*this);
    QdrModel* pModel = GetModel();

    std::unique_ptr<QdrOutliner> pOwn;
    QdrOutliner* pOutliner = pGiven;
    if (!pOutliner)
    {
        // An outliner of our own needs the item pool of the model's draw outliner. Without a model
        // there is none, and the object's text stays as it was.
        QfxItemPool* pPool = pModel ? pModel->GetDrawOutliner().GetEmptyItemSetPool() : nullptr;
        if (!pPool)
            return;
        pOwn = std::make_unique<QdrOutliner>(pPool, OUTLINERMODE_OUTLINEOBJECT);
        if (pDoc)
            pOwn->SetStyleSheetPool(pDoc->GetQdStyleSheetPool());
        // The outliner is a temporary tool for building the text, so it neither records undo nor
        // formats after each step.
        pOwn->EnableUndo(false);
        pOwn->SetUpdateMode(false);
        pOutliner = pOwn.get();
    }

    // Taken before the first change below, as Init, SetPaperSize and SetUpdateMode overwrite these
    // values.
    const sal_uInt16 nOldMode = pOutliner->GetMode();
    const Size aOldPaper = pOutliner->GetPaperSize();
    const bool bOldUpdate = pOutliner->GetUpdateMode();
    pOutliner->SetUpdateMode(false);
    pOutliner->SetParaAttribs(0, pOutliner->GetEmptyItemSet());
    pOutliner->SetStyleSheet(0, pObj->GetStyleSheet());

    rtl::OUString aContent;
    switch (eKind)
    {
    case PRESOBJ_TITLE:
        pOutliner->Init(OUTLINERMODE_TITLEOBJECT);
        aContent = rText;
        break;
    case PRESOBJ_OUTLINE:
        pOutliner->Init(OUTLINERMODE_OUTLINEOBJECT);
        // Leading tabs give a paragraph its outline depth. The first paragraph has one; on a
        // master, level 2 follows with two tabs and string 20784, and so on up to level 9 with
        // nine tabs and string 20791.
        aContent = "\t" + rText;
        if (IsMasterPage())
        {
            // During creation this runs before CreatePresObj has given the object its sheet, so
            // the sheet for the first paragraph is looked up from the layout instead of taken from
            // the object.
            pOutliner->SetStyleSheet(0, GetStyleSheetForPresObj(PRESOBJ_OUTLINE));
            for (int nLevel = 2; nLevel <= 9; ++nLevel)
            {
                aContent += "\n";
                for (int t = 0; t < nLevel; ++t)
                    aContent += "\t";
                aContent += res(sal_uInt16(STR_PRESOBJ_MPOUTLLAYER2 + nLevel - 2));
            }
        }
        break;
    default:
        pOutliner->Init(OUTLINERMODE_TEXTOBJECT);
        aContent = rText;
        if (isFieldKind(eKind))
            insertField(*pOutliner, eKind);
        break;
    }

    pOutliner->SetPaperSize(pObj->GetLogicRect().GetSize());
    // GetPresObjText gives an empty string for the field kinds, so this is skipped when their
    // placeholders are created and the field inserted above remains the text.
    if (!aContent.isEmpty())
        pOutliner->SetText(aContent, pOutliner->GetParagraph(0));
    pObj->SetOutlinerParaObject(pOutliner->CreateParaObject());

    if (pGiven)
    {
        pOutliner->Init(nOldMode);
        pOutliner->SetParaAttribs(0, pOutliner->GetEmptyItemSet());
        pOutliner->SetUpdateMode(bOldUpdate);
        pOutliner->SetPaperSize(aOldPaper);
    }
}

// Puts the prompt back into a title, outline, text or notes placeholder and marks it empty again.
// Other kinds are refused even if they have a prompt, as is an object that is not registered on
// this page; false then means nothing was changed.
bool QdPage::RestoreDefaultText(QdrObject* pObj)
{
    auto* pText = dynamic_cast<QdrTextObj*>(pObj);
    const PresObjKind eKind = GetPresObjKind(pObj);
    if (!pText || (eKind != PRESOBJ_TITLE && eKind != PRESOBJ_OUTLINE && eKind != PRESOBJ_TEXT &&
                   eKind != PRESOBJ_NOTES))
        return false;
    const rtl::OUString aPrompt = GetPresObjText(eKind);
    if (aPrompt.isEmpty())
        return false;

    // SetObjText works here with an outliner of its own that is not told the writing direction, so
    // the new text can turn a vertical object horizontal. Direction and snap rectangle are
    // remembered and put back if that happens.
    const bool bWasVertical = pText->IsVerticalWriting();
    const Rectangle aOldSnap = pText->GetSnapRect();
    SetObjText(pText, nullptr, eKind, aPrompt);
    if (pText->IsVerticalWriting() != bWasVertical)
    {
        pText->SetVerticalWriting(bWasVertical);
        pText->SetSnapRect(aOldSnap);
    }

    // If the draw outliner is still tied to this object, the tie is cut, since it may stand for
    // the text that was just replaced.
    if (QdrModel* pModel = GetModel())
        if (pModel->GetDrawOutliner().GetTextObj() == pText)
            pModel->GetDrawOutliner().SetTextObj(nullptr);
    if (QfxStyleSheet* pSheet = GetStyleSheetForPresObj(eKind))
        pText->SetStyleSheet(pSheet, true);
    // With the mark set, checkVisibility again treats the object as an unfilled placeholder and
    // keeps its prompt out of slide shows.
    pText->SetEmptyPresObj(true);
    return true;
}

void QdPage::SetTextForPageObj(PresObjKind eKind, const rtl::OUString& rText)
{
    if (auto* pObj = dynamic_cast<QdrTextObj*>(GetPresObj(eKind)))
        SetObjText(pObj, nullptr, eKind, rText);
}

// Returns one paragraph of the first placeholder of the kind. An index outside the text, such as
// -1, gives all paragraphs joined without a separator: "ab" and "cd" become "abcd". With no object
// or no text the result is empty.
rtl::OUString QdPage::GetTextForPageObj(PresObjKind eKind, sal_Int32 nParagraph)
{
    const QdrObject* pObj = GetPresObj(eKind);
    const OutlinerParaObject* pText = pObj ? pObj->GetOutlinerParaObject() : nullptr;
    if (!pText)
        return rtl::OUString();
    const EditTextObject& rContent = pText->GetTextObject();
    const sal_Int32 nCount = rContent.GetParagraphCount();
    if (nCount < 1)
        return rtl::OUString();
    if (nParagraph >= 0 && nParagraph < nCount)
        return rContent.GetText(sal_uInt16(nParagraph));
    rtl::OUString aAll;
    for (sal_Int32 i = 0; i < nCount; ++i)
        aAll += rContent.GetText(sal_uInt16(i));
    return aAll;
}

void QdPage::GetPresObjNotes(sal_uInt16)
{
    // With several notes placeholders the last one in registry order is used.
    QdrObject* pLast = nullptr;
    for (QdrObject* pObj = maPresentationShapeList.NextObjectAfter(nullptr); pObj;
         pObj = maPresentationShapeList.NextObjectAfter(pObj))
        if (GetPresObjKind(pObj) == PRESOBJ_NOTES)
            pLast = pObj;
    // On this and the next early return maNotesText keeps its previous value.
    if (!pLast || pLast->GetObjInventor() != QdrInventor || pLast->GetObjIdentifier() != OBJ_TEXT)
        return;
    const OutlinerParaObject* pText = pLast->GetOutlinerParaObject();
    if (!pText)
        return;
    const rtl::OUString aPrompt = res(STR_PRESOBJ_NOTESTEXT);
    const EditTextObject& rContent = pText->GetTextObject();
    rtl::OUString aNotes;
    for (sal_uInt16 i = 0; i < rContent.GetParagraphCount(); ++i)
    {
        const rtl::OUString aPara = rContent.GetText(i);
        // Paragraphs equal to the prompt are left out and each of the others ends with a carriage
        // return: "One", the prompt and "Two" give "One\rTwo\r".
        if (aPara != aPrompt)
            aNotes += aPara + "\r";
    }
    maNotesText = aNotes;
}

void QdPage::RemoveEmptyPresentationObjects()
{
    QdrObjListIter aIter(*this, IM_DEEPWITHGROUPS);
    while (QdrObject* pObj = aIter.Next())
    {
        if (!pObj->IsEmptyPresObj())
            continue;
        // The walk goes into groups, so the object may belong to a group's list and not the
        // page's. Its order number is valid only within its own list, which is why the removal
        // goes through that one.
        QdrObjList* pList = pObj->GetObjList();
        if (!pList)
            continue;
        // Removal takes the object out of its list without destroying it, hence the separate
        // delete.
        pList->RemoveObject(pObj->GetOrdNum());
        delete pObj;
    }
}

// ------------------------------------------------------------------------------ style sheets

QfxStyleSheet* QdPage::GetStyleSheetForPresObj(PresObjKind eKind) const
{
    // Sheets are found by name: the prefix of the layout, then the resource name of the part. The
    // four field kinds share the sheet for background objects, and the outline gets the sheet of
    // level 1.
    const rtl::OUString aPrefix = layoutPrefix(maLayoutName);
    switch (eKind)
    {
    case PRESOBJ_TITLE:
        return findLayoutSheet(*this, aPrefix + res(STR_LAYOUT_TITLE));
    case PRESOBJ_OUTLINE:
        return findLayoutSheet(*this, outlineSheetName(maLayoutName, 1));
    case PRESOBJ_TEXT:
        return findLayoutSheet(*this, aPrefix + res(STR_LAYOUT_SUBTITLE));
    case PRESOBJ_BACKGROUND:
        return findLayoutSheet(*this, aPrefix + res(STR_LAYOUT_BACKGROUND));
    case PRESOBJ_NOTES:
        return findLayoutSheet(*this, aPrefix + res(STR_LAYOUT_NOTES));
    case PRESOBJ_HEADER:
    case PRESOBJ_FOOTER:
    case PRESOBJ_DATETIME:
    case PRESOBJ_SLIDENUMBER:
        return findLayoutSheet(*this, aPrefix + res(STR_LAYOUT_BACKGROUNDOBJECTS));
    default:
        // The prefix alone names no sheet.
        return nullptr;
    }
}

// Maps the help id of a pseudo sheet to the layout's real sheet. Outline ids count up from
// HID_PSEUDOSHEET_OUTLINE: that id plus 3 ends the name in " 3", while the base id itself names no
// level. Unknown ids and missing sheets give null.
QdStyleSheet* QdPage::getPresentationStyle(sal_uInt32 nHelpId) const
{
    const rtl::OUString aPrefix = layoutPrefix(maLayoutName);
    rtl::OUString aName;
    if (nHelpId == HID_PSEUDOSHEET_TITLE)
        aName = aPrefix + res(STR_LAYOUT_TITLE);
    else if (nHelpId > HID_PSEUDOSHEET_OUTLINE && nHelpId <= HID_PSEUDOSHEET_OUTLINE + 9)
        aName = aPrefix + res(STR_LAYOUT_OUTLINE) + " " +
                rtl::OUString::number(sal_Int32(nHelpId - HID_PSEUDOSHEET_OUTLINE));
    else if (nHelpId == HID_PSEUDOSHEET_BACKGROUNDOBJECTS)
        aName = aPrefix + res(STR_LAYOUT_BACKGROUNDOBJECTS);
    else if (nHelpId == HID_PSEUDOSHEET_BACKGROUND)
        aName = aPrefix + res(STR_LAYOUT_BACKGROUND);
    else if (nHelpId == HID_PSEUDOSHEET_NOTES)
        aName = aPrefix + res(STR_LAYOUT_NOTES);
    else if (nHelpId == HID_PSEUDOSHEET_SUBTITLE)
        aName = aPrefix + res(STR_LAYOUT_SUBTITLE);
    else
        return nullptr;
    return dynamic_cast<QdStyleSheet*>(findLayoutSheet(*this, aName));
}

// ------------------------------------------------------------------------------ painting

bool QdPage::checkVisibility(const qd::PresObjPaintContext& rContext, bool bEdit) const
{
    if (!rContext.mbPageVisible || !rContext.mpObject)
        return false;
    const QdrObject* pObj = rContext.mpObject;
    const QdrPage* pObjPage = pObj->GetPage();
    const bool bDrawingLayer = pObj->GetObjInventor() == QdrInventor;
    const sal_uInt16 nId = pObj->GetObjIdentifier();

    // Empty rectangles and page objects are exempt because they have something to show without
    // content: the background's fill and the preview of a page.
    if (pObj->IsEmptyPresObj() && !(bDrawingLayer && (nId == OBJ_RECT || nId == OBJ_PAGE)))
    {
        const auto* pQdPage = dynamic_cast<const QdPage*>(pObjPage);
        // On a preview page the answer depends on master page editing alone; bEdit and the mode
        // query are not asked.
        if (pQdPage && pQdPage->IsPreview())
            return rContext.mbMasterPageEditing;
        // A prompt is meant for someone who can fill it in, so it shows only while editing,
        // outside previews and slide shows, and when the view's own page is the one visualised.
        if (rContext.mbModeQuery || !bEdit || rContext.mbOtherPageView)
            return false;
    }

    if (bDrawingLayer && nId == OBJ_TEXT)
        if (auto* pPage = dynamic_cast<const QdPage*>(pObjPage))
        {
            const PresObjKind eKind = pPage->GetPresObjKind(const_cast<QdrObject*>(pObj));
            const bool bBeneath = rContext.mbPaintingMasterBeneathPage;
            // The settings count when a field is painted as master content beneath a page, or on a
            // handout page in a mode query. While a master is itself being edited neither holds,
            // so its fields stay visible whatever the settings say.
            if (isFieldKind(eKind) &&
                (bBeneath || (pPage->GetPageKind() == PK_HANDOUT && rContext.mbModeQuery)))
                if (auto* pVisualized = dynamic_cast<const QdPage*>(rContext.mpVisualizedPage))
                {
                    // The settings come from the page being visualised, not from the page that
                    // owns the field, so two slides on the same master can differ in showing a
                    // footer.
                    const qd::HeaderFooterSettings& rSettings =
                        pVisualized->getHeaderFooterSettings();
                    switch (eKind)
                    {
                    case PRESOBJ_HEADER:
                        return rSettings.headerVisible;
                    case PRESOBJ_FOOTER:
                        return rSettings.footerVisible;
                    case PRESOBJ_DATETIME:
                        return rSettings.dateTimeVisible;
                    default:
                        return rSettings.pageNumberVisible;
                    }
                }
        }

    // A master's page previews stay off the pages beneath it, except the handout master's:
    // they are the places of the slides on the handout.
    if (bDrawingLayer && nId == OBJ_PAGE && pObjPage && pObjPage->IsMasterPage())
        if (auto* pPage = dynamic_cast<const QdPage*>(pObjPage);
            !pPage || pPage->GetPageKind() != PK_HANDOUT)
            return false;
    return true;
}

// Builds the context for painting this page when no view is at hand. Values not set here keep
// their defaults: the page is visible, with no mode query, no other page view and no master page
// editing.
bool QdPage::checkVisibility(const QdrObject& rObj, bool bEdit) const
{
    qd::PresObjPaintContext aContext;
    aContext.mpObject = &rObj;
    aContext.mpVisualizedPage = const_cast<QdPage*>(this);
    // Painting this page, a master's object is master content beneath it: the page's header
    // and footer settings decide on the master's field placeholders.
    const QdrPage* pObjPage = rObj.GetPage();
    // For an object of this page the flag is false, even when this page is a master, so the header
    // and footer settings do not hide its own fields through this flag.
    aContext.mbPaintingMasterBeneathPage = pObjPage && pObjPage != this && pObjPage->IsMasterPage();
    return checkVisibility(aContext, bEdit);
}
