// Presentation objects of a page: the registry, creation, prompt texts, style sheets and the
// paint decision.

#include "presobjimpl.hxx"

#include <Outliner.hxx>
#include <anminfo.hxx>
#include <qdglob.hxx>
#include <qdresid.hxx>
#include <stlpool.hxx>
#include <stlsheet.hxx>
#include <undoobjects.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/graphic.hxx>
#include <guikit/virdev.hxx>
#include <itemstore/items.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdopage.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/textitems.hxx>

#include <memory>

using qd::presobj::docOf;
using qd::presobj::outlineSheetName;

namespace
{
rtl::OUString res(sal_uInt16 id)
{
    return QdResId(id).toString();
}

bool isFieldKind(PresObjKind kind)
{
    return kind == PRESOBJ_HEADER || kind == PRESOBJ_FOOTER || kind == PRESOBJ_DATETIME ||
           kind == PRESOBJ_SLIDENUMBER;
}

/** The layout name up to and including its separator ("Default~LT~"). */
rtl::OUString layoutPrefix(const rtl::OUString& layoutName)
{
    const rtl::OUString sep = rtl::OUString::fromUtf8(QD_LT_SEPARATOR);
    const sal_Int32 at = layoutName.indexOf(sep);
    return at < 0 ? layoutName : layoutName.copy(0, at + sep.getLength());
}

QfxStyleSheet* findLayoutSheet(const QdrPage& page, const rtl::OUString& name)
{
    QdDrawDocument* doc = docOf(page);
    QdStyleSheetPool* pool = doc ? doc->GetQdStyleSheetPool() : nullptr;
    if (!pool)
        return nullptr;
    return dynamic_cast<QfxStyleSheet*>(pool->Find(name, QFX_STYLE_FAMILY_PAGE, 0xFFFF));
}

/** The module has no bitmap resources: a placeholder's picture is a small fixed bitmap that
    stands for the resource. */
Bitmap placeholderBitmap(sal_uInt16 /*resourceId*/)
{
    Bitmap bmp(Size(32, 32), 24);
    bmp.Erase(Color(0xC0C0C0));
    return bmp;
}

/** The graphic's preferred size in the drawing layer's unit (1/100 mm), through pixels. */
Size preferredSize100thMM(const Graphic& graphic)
{
    VirtualDevice device;
    const MapMode prefMode = graphic.GetPrefMapMode();
    Size pixels = graphic.GetPrefSize();
    if (prefMode.GetMapUnit() != MAP_PIXEL)
        pixels = device.LogicToPixel(pixels, prefMode);
    if (pixels.Width() <= 0 || pixels.Height() <= 0)
        pixels = graphic.GetBitmap().GetSizePixel();
    return device.PixelToLogic(pixels, MapMode(MAP_100TH_MM));
}

/** A field standing at the start of the text: the feature character carries the field item. */
void insertField(Outliner& outliner, PresObjKind kind)
{
    const sal_uInt16 field = sal_uInt16(kind - PRESOBJ_HEADER + QD_FIELD_HEADER);
    outliner.QuickInsertText(rtl::OUString(u"\x0001"), ESelection(0, 0));
    QfxItemSet set(outliner.GetEmptyItemSet());
    set.Put(QfxUInt16Item(EE_FEATURE_FIELD, field));
    outliner.QuickSetAttribs(set, ESelection(0, 0, 0, 1));
}
} // namespace

// ------------------------------------------------------------------------------ registry

void QdPage::InsertPresObj(QdrObject* obj, PresObjKind kind)
{
    if (!obj)
        return;
    if (QdAnimationInfo* info = qd::FindAnimationInfo(obj, true))
        info->mePresObjKind = kind;
    maPresentationShapeList.AddObject(*obj);
}

void QdPage::RemovePresObj(const QdrObject* obj)
{
    if (!obj || !maPresentationShapeList.ContainsObject(*obj))
        return;
    QdrObject* o = const_cast<QdrObject*>(obj);
    if (QdAnimationInfo* info = qd::FindAnimationInfo(o, false))
        info->mePresObjKind = PRESOBJ_NONE;
    maPresentationShapeList.DropObject(*o);
}

bool QdPage::IsPresObj(const QdrObject* obj) const
{
    return obj && maPresentationShapeList.ContainsObject(*obj);
}

PresObjKind QdPage::GetPresObjKind(QdrObject* obj) const
{
    if (!IsPresObj(obj))
        return PRESOBJ_NONE;
    const QdAnimationInfo* info = qd::FindAnimationInfo(obj, false);
    return info ? PresObjKind(info->mePresObjKind) : PRESOBJ_NONE;
}

QdrObject* QdPage::GetPresObj(PresObjKind kind, int index) const
{
    if (index < 1)
        return nullptr;
    int found = 0;
    for (QdrObject* obj = maPresentationShapeList.NextObjectAfter(nullptr); obj;
         obj = maPresentationShapeList.NextObjectAfter(obj))
    {
        if (GetPresObjKind(obj) == kind && ++found == index)
            return obj;
    }
    return nullptr;
}

void QdPage::GetPresObjects(const std::vector<PresObjKind>& kinds,
                            std::vector<QdrObject*>& objects) const
{
    for (PresObjKind kind : kinds)
        for (QdrObject* obj = maPresentationShapeList.NextObjectAfter(nullptr); obj;
             obj = maPresentationShapeList.NextObjectAfter(obj))
            if (GetPresObjKind(obj) == kind)
                objects.push_back(obj);
}

// ------------------------------------------------------------------------------ creation

QdrObject* QdPage::CreatePresObj(PresObjKind kind, bool vertical, const Rectangle& rect, bool,
                                 bool imported)
{
    qd::UndoManager* undo = qd::presobj::recordingUndoManager(*this);
    QdDrawDocument* doc = docOf(*this);
    const bool master = IsMasterPage();

    QdrObject* obj = nullptr;
    switch (kind)
    {
    case PRESOBJ_TITLE:
    case PRESOBJ_OUTLINE:
    case PRESOBJ_NOTES:
        obj = new QdrRectObj(kind == PRESOBJ_TITLE     ? OBJ_TITLETEXT
                             : kind == PRESOBJ_OUTLINE ? OBJ_OUTLINETEXT
                                                       : OBJ_TEXT,
                             rect);
        if (master)
            obj->SetNotVisibleAsMaster(true);
        break;
    case PRESOBJ_TEXT:
    case PRESOBJ_HEADER:
    case PRESOBJ_FOOTER:
    case PRESOBJ_DATETIME:
    case PRESOBJ_SLIDENUMBER:
        obj = new QdrRectObj(OBJ_TEXT, rect);
        break;
    case PRESOBJ_GRAPHIC:
    {
        const Graphic graphic(placeholderBitmap(BMP_PRESOBJ_GRAPHIC));
        obj = new QdrGrafObj(graphic, Rectangle(Point(0, 0), preferredSize100thMM(graphic)));
        break;
    }
    case PRESOBJ_OBJECT:
    case PRESOBJ_CHART:
    case PRESOBJ_ORGCHART:
    case PRESOBJ_TABLE:
    {
        // An empty embedded object: no persist name yet, only the program it will start.
        auto* ole = new QdrOle2Obj();
        if (kind == PRESOBJ_CHART)
            ole->SetProgName(rtl::OUString(u"QuorChart"));
        else if (kind == PRESOBJ_ORGCHART)
            ole->SetProgName(rtl::OUString(u"QuorOrg"));
        else if (kind == PRESOBJ_TABLE)
            ole->SetProgName(rtl::OUString(u"QuorKolv"));
        obj = ole;
        break;
    }
    case PRESOBJ_BACKGROUND:
        obj = new QdrRectObj(rect);
        obj->SetMoveProtect(true);
        obj->SetResizeProtect(true);
        break;
    case PRESOBJ_PAGE:
        obj = new QdrPageObj(qd::presobj::precedingPage(*this));
        obj->SetResizeProtect(true);
        break;
    case PRESOBJ_HANDOUT:
        obj = new QdrPageObj(doc ? doc->GetQdPage(0, PK_STANDARD) : nullptr);
        obj->SetResizeProtect(true);
        break;
    default:
        return nullptr;
    }

    obj->SetEmptyPresObj(!isFieldKind(kind));
    obj->SetLogicRect(rect);
    InsertObject(obj);

    auto* text = dynamic_cast<QdrTextObj*>(obj);
    if (text)
    {
        if (vertical)
            text->SetVerticalWriting(true);
        // The drawing layer merges item by item; attributes need the model's pool.
        if (GetModel())
        {
            if (vertical)
                obj->SetMergedItem(QdrTextMinFrameWidthItem(sal_Int32(rect.GetWidth())));
            else
                obj->SetMergedItem(QdrTextMinFrameHeightItem(sal_Int32(rect.GetHeight())));
            if (master)
            {
                if (vertical)
                    obj->SetMergedItem(QdrTextAutoGrowWidthItem(false));
                else
                    obj->SetMergedItem(QdrTextAutoGrowHeightItem(false));
            }
            if ((kind == PRESOBJ_FOOTER || kind == PRESOBJ_SLIDENUMBER) &&
                mePageKind != PK_STANDARD)
                obj->SetMergedItem(QdrTextVertAdjustItem(QDRTEXTVERTADJUST_BOTTOM));
        }
        obj->SetLogicRect(rect);

        const rtl::OUString prompt = GetPresObjText(kind);
        if (!prompt.isEmpty() || isFieldKind(kind))
        {
            qd::Outliner* outliner = doc ? doc->GetInternalOutliner(true) : nullptr;
            if (outliner)
            {
                const sal_uInt16 oldMode = outliner->GetMode();
                // What an earlier user left in the shared outliner must not end up here.
                outliner->Clear();
                outliner->Init(OUTLINERMODE_TEXTOBJECT);
                outliner->SetStyleSheet(0, nullptr);
                outliner->SetVertical(vertical);
                SetObjText(text, outliner, kind, prompt);
                outliner->Init(oldMode);
                outliner->Clear();
                outliner->SetStyleSheet(0, nullptr);
            }
            else
                SetObjText(text, nullptr, kind, prompt);
        }

        if (isFieldKind(kind) && GetModel())
        {
            obj->SetMergedItem(QvxFontHeightItem(493, 100, EE_CHAR_FONTHEIGHT));
            obj->SetMergedItem(QvxFontHeightItem(493, 100, EE_CHAR_FONTHEIGHT_CTL));
            obj->SetMergedItem(QvxFontHeightItem(493, 100, EE_CHAR_FONTHEIGHT_CJK));
            if (kind == PRESOBJ_DATETIME && mePageKind != PK_STANDARD)
                obj->SetMergedItem(QvxAdjustItem(QVX_ADJUST_RIGHT, EE_PARA_JUST));
            else if (kind == PRESOBJ_FOOTER && mePageKind == PK_STANDARD)
                obj->SetMergedItem(QvxAdjustItem(QVX_ADJUST_CENTER, EE_PARA_JUST));
            else if (kind == PRESOBJ_SLIDENUMBER)
                obj->SetMergedItem(QvxAdjustItem(QVX_ADJUST_RIGHT, EE_PARA_JUST));
        }
    }

    if (master && GetModel())
    {
        const QdrLayerAdmin& layers = GetModel()->GetLayerAdmin();
        const QdrLayerID layer = layers.GetLayerID(
            res(kind == PRESOBJ_BACKGROUND ? STR_LAYER_BCKGRND : STR_LAYER_BCKGRNDOBJ), false);
        if (layer != QDRLAYER_NOTFOUND)
            obj->NbcSetLayer(layer);
    }

    if (mePageKind != PK_HANDOUT)
        if (QfxStyleSheet* sheet = GetStyleSheetForPresObj(kind))
            obj->SetStyleSheet(sheet, false);

    // The import's own attribute: this module never reads it back.
    if (imported && GetModel())
        obj->SetMergedItem(QfxBoolItem(QDRATTR_XMLATTRIBUTES, true));

    obj->SetLogicRect(rect);

    if (kind == PRESOBJ_OUTLINE)
        for (int level = 1; level <= 9; ++level)
            if (QfxStyleSheet* sheet =
                    findLayoutSheet(*this, outlineSheetName(maLayoutName, level)))
                obj->StartListening(*sheet);

    if (kind >= PRESOBJ_GRAPHIC && kind <= PRESOBJ_TABLE && GetModel())
    {
        obj->SetMergedItem(QdrTextContourFrameItem(true));
        obj->SetMergedItem(QvxAdjustItem(QVX_ADJUST_CENTER, EE_PARA_JUST));
    }

    if (undo && GetModel())
    {
        undo->AddUndoAction(GetModel()->GetQdrUndoFactory().CreateUndoNewObject(*obj));
        undo->AddUndoAction(new qd::UndoObjectPresentationKind(*obj));
        undo->AddUndoAction(new qd::UndoObjectUserCall(*obj));
    }

    InsertPresObj(obj, kind);
    obj->SetUserCall(this);
    obj->SetRectsDirty();
    return obj;
}

QdrObject* QdPage::CreateDefaultPresObj(PresObjKind kind, bool insert)
{
    switch (kind)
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
    return CreatePresObj(kind, false, GetDefaultPresObjRect(kind), insert, false);
}

// ------------------------------------------------------------------------------ texts

rtl::OUString QdPage::GetPresObjText(PresObjKind kind) const
{
    const bool master = IsMasterPage();
    switch (kind)
    {
    case PRESOBJ_TITLE:
        if (!master)
            return res(STR_PRESOBJ_TITLE);
        return res(mePageKind == PK_NOTES ? STR_PRESOBJ_MPNOTESTITLE : STR_PRESOBJ_MPTITLE);
    case PRESOBJ_OUTLINE:
        return res(master ? STR_PRESOBJ_MPOUTLINE : STR_PRESOBJ_OUTLINE);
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
        return res(master ? STR_PRESOBJ_MPNOTESTEXT : STR_PRESOBJ_NOTESTEXT);
    default:
        return rtl::OUString();
    }
}

void QdPage::SetObjText(QdrTextObj* obj, QdrOutliner* given, PresObjKind kind,
                        const rtl::OUString& text)
{
    if (!obj)
        return;
    // New text is no move by the user: the placeholder keeps following its layout.
    qd::presobj::LayoutLock lock(this);
    QdDrawDocument* doc = docOf(*this);
    QdrModel* model = GetModel();

    std::unique_ptr<QdrOutliner> own;
    QdrOutliner* outliner = given;
    if (!outliner)
    {
        QfxItemPool* pool = model ? model->GetDrawOutliner().GetEmptyItemSetPool() : nullptr;
        if (!pool)
            return;
        own = std::make_unique<QdrOutliner>(pool, OUTLINERMODE_OUTLINEOBJECT);
        if (doc)
            own->SetStyleSheetPool(doc->GetQdStyleSheetPool());
        own->EnableUndo(false);
        own->SetUpdateMode(false);
        outliner = own.get();
    }

    const sal_uInt16 oldMode = outliner->GetMode();
    const Size oldPaper = outliner->GetPaperSize();
    const bool oldUpdate = outliner->GetUpdateMode();
    outliner->SetUpdateMode(false);
    outliner->SetParaAttribs(0, outliner->GetEmptyItemSet());
    outliner->SetStyleSheet(0, obj->GetStyleSheet());

    rtl::OUString content;
    switch (kind)
    {
    case PRESOBJ_TITLE:
        outliner->Init(OUTLINERMODE_TITLEOBJECT);
        content = text;
        break;
    case PRESOBJ_OUTLINE:
        outliner->Init(OUTLINERMODE_OUTLINEOBJECT);
        content = "\t" + text;
        if (IsMasterPage())
        {
            outliner->SetStyleSheet(0, GetStyleSheetForPresObj(PRESOBJ_OUTLINE));
            for (int level = 2; level <= 9; ++level)
            {
                content += "\n";
                for (int t = 0; t < level; ++t)
                    content += "\t";
                content += res(sal_uInt16(STR_PRESOBJ_MPOUTLLAYER2 + level - 2));
            }
        }
        break;
    default:
        outliner->Init(OUTLINERMODE_TEXTOBJECT);
        content = text;
        if (isFieldKind(kind))
            insertField(*outliner, kind);
        break;
    }

    outliner->SetPaperSize(obj->GetLogicRect().GetSize());
    if (!content.isEmpty())
        outliner->SetText(content, outliner->GetParagraph(0));
    obj->SetOutlinerParaObject(outliner->CreateParaObject());

    if (given)
    {
        outliner->Init(oldMode);
        outliner->SetParaAttribs(0, outliner->GetEmptyItemSet());
        outliner->SetUpdateMode(oldUpdate);
        outliner->SetPaperSize(oldPaper);
    }
}

bool QdPage::RestoreDefaultText(QdrObject* obj)
{
    auto* text = dynamic_cast<QdrTextObj*>(obj);
    const PresObjKind kind = GetPresObjKind(obj);
    if (!text || (kind != PRESOBJ_TITLE && kind != PRESOBJ_OUTLINE && kind != PRESOBJ_TEXT &&
                  kind != PRESOBJ_NOTES))
        return false;
    const rtl::OUString prompt = GetPresObjText(kind);
    if (prompt.isEmpty())
        return false;

    const bool wasVertical = text->IsVerticalWriting();
    const Rectangle oldSnap = text->GetSnapRect();
    SetObjText(text, nullptr, kind, prompt);
    if (text->IsVerticalWriting() != wasVertical)
    {
        text->SetVerticalWriting(wasVertical);
        text->SetSnapRect(oldSnap);
    }

    if (QdrModel* model = GetModel())
        if (model->GetDrawOutliner().GetTextObj() == text)
            model->GetDrawOutliner().SetTextObj(nullptr);
    if (QfxStyleSheet* sheet = GetStyleSheetForPresObj(kind))
        text->SetStyleSheet(sheet, true);
    text->SetEmptyPresObj(true);
    return true;
}

void QdPage::SetTextForPageObj(PresObjKind kind, const rtl::OUString& text)
{
    if (auto* obj = dynamic_cast<QdrTextObj*>(GetPresObj(kind)))
        SetObjText(obj, nullptr, kind, text);
}

rtl::OUString QdPage::GetTextForPageObj(PresObjKind kind, sal_Int32 paragraph)
{
    const QdrObject* obj = GetPresObj(kind);
    const OutlinerParaObject* text = obj ? obj->GetOutlinerParaObject() : nullptr;
    if (!text)
        return rtl::OUString();
    const EditTextObject& content = text->GetTextObject();
    const sal_Int32 count = content.GetParagraphCount();
    if (count < 1)
        return rtl::OUString();
    if (paragraph >= 0 && paragraph < count)
        return content.GetText(sal_uInt16(paragraph));
    rtl::OUString all;
    for (sal_Int32 i = 0; i < count; ++i)
        all += content.GetText(sal_uInt16(i));
    return all;
}

void QdPage::GetPresObjNotes(sal_uInt16)
{
    QdrObject* last = nullptr;
    for (QdrObject* obj = maPresentationShapeList.NextObjectAfter(nullptr); obj;
         obj = maPresentationShapeList.NextObjectAfter(obj))
        if (GetPresObjKind(obj) == PRESOBJ_NOTES)
            last = obj;
    if (!last || last->GetObjInventor() != QdrInventor || last->GetObjIdentifier() != OBJ_TEXT)
        return;
    const OutlinerParaObject* text = last->GetOutlinerParaObject();
    if (!text)
        return;
    const rtl::OUString prompt = res(STR_PRESOBJ_NOTESTEXT);
    const EditTextObject& content = text->GetTextObject();
    rtl::OUString notes;
    for (sal_uInt16 i = 0; i < content.GetParagraphCount(); ++i)
    {
        const rtl::OUString para = content.GetText(i);
        if (para != prompt)
            notes += para + "\r";
    }
    maNotesText = notes;
}

void QdPage::RemoveEmptyPresentationObjects()
{
    QdrObjListIter iter(*this, IM_DEEPWITHGROUPS);
    while (QdrObject* obj = iter.Next())
    {
        if (!obj->IsEmptyPresObj())
            continue;
        QdrObjList* list = obj->GetObjList();
        if (!list)
            continue;
        list->RemoveObject(obj->GetOrdNum());
        delete obj;
    }
}

// ------------------------------------------------------------------------------ style sheets

QfxStyleSheet* QdPage::GetStyleSheetForPresObj(PresObjKind kind) const
{
    const rtl::OUString prefix = layoutPrefix(maLayoutName);
    switch (kind)
    {
    case PRESOBJ_TITLE:
        return findLayoutSheet(*this, prefix + res(STR_LAYOUT_TITLE));
    case PRESOBJ_OUTLINE:
        return findLayoutSheet(*this, outlineSheetName(maLayoutName, 1));
    case PRESOBJ_TEXT:
        return findLayoutSheet(*this, prefix + res(STR_LAYOUT_SUBTITLE));
    case PRESOBJ_BACKGROUND:
        return findLayoutSheet(*this, prefix + res(STR_LAYOUT_BACKGROUND));
    case PRESOBJ_NOTES:
        return findLayoutSheet(*this, prefix + res(STR_LAYOUT_NOTES));
    case PRESOBJ_HEADER:
    case PRESOBJ_FOOTER:
    case PRESOBJ_DATETIME:
    case PRESOBJ_SLIDENUMBER:
        return findLayoutSheet(*this, prefix + res(STR_LAYOUT_BACKGROUNDOBJECTS));
    default:
        // The prefix alone names no sheet.
        return nullptr;
    }
}

QdStyleSheet* QdPage::getPresentationStyle(sal_uInt32 helpId) const
{
    const rtl::OUString prefix = layoutPrefix(maLayoutName);
    rtl::OUString name;
    if (helpId == HID_PSEUDOSHEET_TITLE)
        name = prefix + res(STR_LAYOUT_TITLE);
    else if (helpId > HID_PSEUDOSHEET_OUTLINE && helpId <= HID_PSEUDOSHEET_OUTLINE + 9)
        name = prefix + res(STR_LAYOUT_OUTLINE) + " " +
               rtl::OUString::number(sal_Int32(helpId - HID_PSEUDOSHEET_OUTLINE));
    else if (helpId == HID_PSEUDOSHEET_BACKGROUNDOBJECTS)
        name = prefix + res(STR_LAYOUT_BACKGROUNDOBJECTS);
    else if (helpId == HID_PSEUDOSHEET_BACKGROUND)
        name = prefix + res(STR_LAYOUT_BACKGROUND);
    else if (helpId == HID_PSEUDOSHEET_NOTES)
        name = prefix + res(STR_LAYOUT_NOTES);
    else if (helpId == HID_PSEUDOSHEET_SUBTITLE)
        name = prefix + res(STR_LAYOUT_SUBTITLE);
    else
        return nullptr;
    return dynamic_cast<QdStyleSheet*>(findLayoutSheet(*this, name));
}

// ------------------------------------------------------------------------------ painting

bool QdPage::checkVisibility(const qd::PresObjPaintContext& context, bool edit) const
{
    if (!context.pageVisible || !context.object)
        return false;
    const QdrObject* obj = context.object;
    const QdrPage* objPage = obj->GetPage();
    const bool drawingLayer = obj->GetObjInventor() == QdrInventor;
    const sal_uInt16 id = obj->GetObjIdentifier();

    if (obj->IsEmptyPresObj() && !(drawingLayer && (id == OBJ_RECT || id == OBJ_PAGE)))
    {
        const auto* qdPage = dynamic_cast<const QdPage*>(objPage);
        if (qdPage && qdPage->IsPreview())
            return context.masterPageEditing;
        if (context.modeQuery || !edit || context.otherPageView)
            return false;
    }

    if (drawingLayer && id == OBJ_TEXT)
        if (auto* page = dynamic_cast<const QdPage*>(objPage))
        {
            const PresObjKind kind = page->GetPresObjKind(const_cast<QdrObject*>(obj));
            const bool beneath = context.paintingMasterBeneathPage;
            if (isFieldKind(kind) &&
                (beneath || (page->GetPageKind() == PK_HANDOUT && context.modeQuery)))
                if (auto* visualized = dynamic_cast<const QdPage*>(context.visualizedPage))
                {
                    const qd::HeaderFooterSettings& s = visualized->getHeaderFooterSettings();
                    switch (kind)
                    {
                    case PRESOBJ_HEADER:
                        return s.headerVisible;
                    case PRESOBJ_FOOTER:
                        return s.footerVisible;
                    case PRESOBJ_DATETIME:
                        return s.dateTimeVisible;
                    default:
                        return s.pageNumberVisible;
                    }
                }
        }

    if (drawingLayer && id == OBJ_PAGE && objPage && objPage->IsMasterPage())
        return false;
    return true;
}

bool QdPage::checkVisibility(const QdrObject& obj, bool edit) const
{
    qd::PresObjPaintContext context;
    context.object = &obj;
    context.visualizedPage = const_cast<QdPage*>(this);
    return checkVisibility(context, edit);
}
