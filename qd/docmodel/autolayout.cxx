// Auto layouts: which placeholders a page has and where they go. Placeholders follow their area
// while their user call is the page; a user's move cuts that link until the next layout with
// the init flag.

#include "presobjimpl.hxx"

#include <Outliner.hxx>
#include <qdglob.hxx>
#include <qdresid.hxx>
#include <stlpool.hxx>
#include <undoobjects.hxx>

#include <itemstore/items.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdopage.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/textitems.hxx>

#include <algorithm>
#include <array>

namespace
{
using qd::AutoLayoutEntry;

constexpr PresObjKind T = PRESOBJ_TITLE, O = PRESOBJ_OUTLINE, X = PRESOBJ_TEXT, G = PRESOBJ_GRAPHIC,
                      B = PRESOBJ_OBJECT, C = PRESOBJ_CHART, R = PRESOBJ_ORGCHART,
                      K = PRESOBJ_TABLE, P = PRESOBJ_PAGE, N = PRESOBJ_NOTES, E = PRESOBJ_NONE;

constexpr int kLayoutCount = 32;

const std::array<AutoLayoutEntry, kLayoutCount>& layoutTable()
{
    static const std::array<AutoLayoutEntry, kLayoutCount> table = {{
        {0, {T, X}, {}},          // 0 title slide
        {0, {T, O}, {}},          // 1
        {0, {T, C}, {}},          // 2
        {1, {T, O, O}, {}},       // 3
        {1, {T, O, C}, {}},       // 4
        {0, {T, R}, {}},          // 5
        {1, {T, O, G}, {}},       // 6
        {1, {T, C, O}, {}},       // 7
        {0, {T, K}, {}},          // 8
        {1, {T, G, O}, {}},       // 9
        {1, {T, O, B}, {}},       // 10
        {0, {T, B}, {}},          // 11
        {2, {T, O, B, B}, {}},    // 12
        {1, {T, B, O}, {}},       // 13
        {4, {T, B, O}, {}},       // 14
        {3, {T, B, B, O}, {}},    // 15
        {5, {T, B, B, O}, {}},    // 16
        {4, {T, O, B}, {}},       // 17
        {6, {T, B, B, B, B}, {}}, // 18
        {0, {T}, {}},             // 19
        {0, {E}, {}},             // 20 none
        {0, {P, N}, {}},          // 21 notes
        {0, {E}, {}},             // 22 .. 26 handouts
        {0, {E}, {}},
        {0, {E}, {}},
        {0, {E}, {}},
        {0, {E}, {}},
        {7, {T, O, C}, {true, true, false}},  // 27
        {8, {T, O}, {true, true}},            // 28
        {0, {T, O}, {false, true}},           // 29
        {9, {T, G, O}, {false, false, true}}, // 30
        {0, {E}, {}},                         // 31
    }};
    return table;
}

bool hasText(const QdrObject& obj)
{
    if (auto* text = dynamic_cast<const QdrTextObj*>(&obj))
        return text->HasText();
    return obj.GetOutlinerParaObject() != nullptr;
}

/** The object's value of a yes/no attribute, its pool's default when it sets none. */
bool boolItem(const QdrObject& obj, sal_uInt16 which, bool fallback)
{
    const auto* item = dynamic_cast<const QfxBoolItem*>(&obj.GetMergedItemSet().Get(which));
    return item ? item->GetValue() : fallback;
}

bool isLayoutSheet(const QdrObject& obj)
{
    const QfxStyleSheet* sheet = obj.GetStyleSheet();
    return sheet && sheet->GetFamily() == QFX_STYLE_FAMILY_PAGE;
}

/** Whether an existing object can stand in for a missing placeholder of the kind. */
bool fitsKind(const QdrObject& obj, PresObjKind kind)
{
    const sal_uInt16 id = obj.GetObjIdentifier();
    const auto* ole = dynamic_cast<const QdrOle2Obj*>(&obj);
    switch (kind)
    {
    case PRESOBJ_TITLE:
        return id == OBJ_TITLETEXT;
    case PRESOBJ_OUTLINE:
    case PRESOBJ_TEXT:
    case PRESOBJ_NOTES:
        return id == OBJ_OUTLINETEXT || (id == OBJ_TEXT && isLayoutSheet(obj));
    case PRESOBJ_GRAPHIC:
        return id == OBJ_GRAF;
    case PRESOBJ_OBJECT:
        // The platform keeps no class ids: an embedded object of the chart, organisation chart
        // and spreadsheet programs belongs to its own kind.
        return ole && (ole->IsEmpty() ||
                       (!ole->IsChart() && ole->GetProgName() != "QuorChart" &&
                        ole->GetProgName() != "QuorOrg" && ole->GetProgName() != "QuorKolv"));
    case PRESOBJ_CHART:
        return ole && (ole->GetProgName() == "QuorChart" || ole->IsChart());
    case PRESOBJ_TABLE:
        return ole && ole->GetProgName() == "QuorKolv";
    case PRESOBJ_PAGE:
    case PRESOBJ_HANDOUT:
        return id == OBJ_PAGE;
    default:
        return false;
    }
}

/** Removes an object from its page: recorded as a deletion with undo, else destroyed. */
void deleteObject(QdrPage& page, QdrObject* obj, qd::UndoManager* undo)
{
    if (undo && page.GetModel())
        undo->AddUndoAction(page.GetModel()->GetQdrUndoFactory().CreateUndoDeleteObject(*obj));
    page.RemoveObject(obj->GetOrdNum());
    if (!undo)
        delete obj;
}
} // namespace

const qd::AutoLayoutEntry& qd::GetAutoLayoutEntry(AutoLayout layout)
{
    const auto& table = layoutTable();
    return table[std::size_t(layout >= 0 && layout < kLayoutCount ? layout : AUTOLAYOUT_NONE)];
}

void QdPage::SetAutoLayout(AutoLayout layout, bool init, bool create)
{
    qd::presobj::LayoutLock lock(this);
    qd::UndoManager* undo = qd::presobj::recordingUndoManager(*this);

    // An unknown value is no layout: storing it would only pass it on.
    if (layout < 0 || layout >= kLayoutCount)
        layout = AUTOLAYOUT_NONE;
    meAutoLayout = layout;
    CreateTitleAndLayout(init, create);

    if ((layout == AUTOLAYOUT_NONE && maPresentationShapeList.IsEmpty()) || IsMasterPage())
        return;

    const qd::AutoLayoutEntry& entry = qd::GetAutoLayoutEntry(layout);
    const std::array<Rectangle, 5> areas = CalculateAutoLayoutAreas(entry.arrangement, layout);

    // The placeholders the layout has already, then objects to adopt for the missing ones.
    std::array<QdrObject*, 18> found{};
    std::array<int, 18> occurrence;
    occurrence.fill(1);
    bool missing = false;
    for (int i = 0; i < 5 && entry.kinds[i] != PRESOBJ_NONE; ++i)
    {
        const PresObjKind kind = entry.kinds[i];
        if (QdrObject* obj = GetPresObj(kind, occurrence[kind]))
        {
            found[i] = obj;
            ++occurrence[kind];
        }
        else
            missing = true;
    }
    if (missing && init)
    {
        for (int i = 0; i < 5 && entry.kinds[i] != PRESOBJ_NONE; ++i)
        {
            if (found[i])
                continue;
            for (sal_uInt32 n = 0; n < GetObjCount(); ++n)
            {
                QdrObject* obj = GetObj(n);
                if (obj->IsEmptyPresObj() || obj->GetObjInventor() != QdrInventor ||
                    std::find(found.begin(), found.end(), obj) != found.end() ||
                    !fitsKind(*obj, entry.kinds[i]))
                    continue;
                found[i] = obj;
                break;
            }
        }
    }

    std::vector<QdrObject*> used;
    for (int i = 0; i < 5 && entry.kinds[i] != PRESOBJ_NONE; ++i)
        if (QdrObject* obj =
                InsertAutoLayoutShape(found[i], entry.kinds[i], entry.vertical[i], init, areas[i]))
            used.push_back(obj);

    if (!init)
        return;
    std::vector<QdrObject*> unused;
    for (QdrObject* obj = maPresentationShapeList.NextObjectAfter(nullptr); obj;
         obj = maPresentationShapeList.NextObjectAfter(obj))
        if (std::find(used.begin(), used.end(), obj) == used.end())
            unused.push_back(obj);
    for (QdrObject* obj : unused)
    {
        if (obj->IsEmptyPresObj())
        {
            deleteObject(*this, obj, undo);
            continue;
        }
        // Content the user wrote stays, as an ordinary object.
        if (undo)
        {
            undo->AddUndoAction(new qd::UndoObjectPresentationKind(*obj));
            if (obj->GetUserCall())
                undo->AddUndoAction(new qd::UndoObjectUserCall(*obj));
        }
        maPresentationShapeList.DropObject(*obj);
        obj->SetUserCall(nullptr);
    }
}

void QdPage::CreateTitleAndLayout(bool init, bool create)
{
    QdPage* master = IsMasterPage() ? this : dynamic_cast<QdPage*>(TRG_GetMasterPagePtr());
    if (!master)
        return;
    QdDrawDocument* doc = qd::presobj::docOf(*this);

    if (mePageKind == PK_STANDARD && !master->GetPresObj(PRESOBJ_BACKGROUND))
        master->CreateDefaultPresObj(PRESOBJ_BACKGROUND, true);
    if (doc && doc->GetDocumentType() == DOCUMENT_TYPE_DRAW)
        return;

    if (mePageKind == PK_HANDOUT)
    {
        if (init && doc)
        {
            qd::UndoManager* undo = qd::presobj::recordingUndoManager(*master);
            std::vector<QdrObject*> previews;
            master->GetPresObjects({PRESOBJ_HANDOUT}, previews);
            for (QdrObject* obj : previews)
                deleteObject(*master, obj, undo);

            std::vector<Rectangle> areas;
            CalculateHandoutAreas(*doc, master->GetAutoLayout(), false, areas);
            const bool everySecond = master->GetAutoLayout() == 24;
            sal_uInt16 pageNum = 1;
            for (std::size_t i = 0; i < areas.size(); ++i)
            {
                if (everySecond && i % 2 == 1)
                    continue;
                QdrObject* made =
                    master->CreatePresObj(PRESOBJ_HANDOUT, false, areas[i], true, false);
                if (auto* preview = dynamic_cast<QdrPageObj*>(made))
                    preview->SetReferencedPage(pageNum < doc->GetPageCount() ? doc->GetPage(pageNum)
                                                                             : nullptr);
                pageNum = sal_uInt16(pageNum + 2);
            }
        }
    }
    else
    {
        if (!master->GetPresObj(PRESOBJ_TITLE))
            master->CreateDefaultPresObj(PRESOBJ_TITLE, true);
        const PresObjKind body = mePageKind == PK_NOTES ? PRESOBJ_NOTES : PRESOBJ_OUTLINE;
        if (!master->GetPresObj(body))
            master->CreateDefaultPresObj(body, true);
    }

    if (!create)
        return;
    if (mePageKind != PK_STANDARD && !master->GetPresObj(PRESOBJ_HEADER))
        master->CreateDefaultPresObj(PRESOBJ_HEADER, true);
    for (PresObjKind kind : {PRESOBJ_DATETIME, PRESOBJ_FOOTER, PRESOBJ_SLIDENUMBER})
        if (!master->GetPresObj(kind))
            master->CreatePresObj(kind, false, master->GetDefaultPresObjRect(kind), true, false);
}

QdrObject* QdPage::InsertAutoLayoutShape(QdrObject* obj, PresObjKind kind, bool vertical, bool init,
                                         const Rectangle& rect)
{
    // Placing the object sends its user call: the page must not take that for a user's move.
    qd::presobj::LayoutLock lock(this);
    qd::UndoManager* undo = qd::presobj::recordingUndoManager(*this);
    QdDrawDocument* doc = qd::presobj::docOf(*this);

    if (!obj)
    {
        if (!init)
            return nullptr;
        obj = CreatePresObj(kind, vertical, rect, false, false);
    }
    else if (obj->GetUserCall() || init)
    {
        if (init && (kind == PRESOBJ_OUTLINE || kind == PRESOBJ_TEXT) &&
            obj->GetObjIdentifier() != (kind == PRESOBJ_OUTLINE ? OBJ_OUTLINETEXT : OBJ_TEXT))
        {
            // The object has the wrong kind of text: a new placeholder takes over its text.
            QdrObject* old = obj;
            obj = CreatePresObj(kind, vertical, rect, false, false);
            const OutlinerParaObject* oldText = old->GetOutlinerParaObject();
            qd::Outliner* outliner = doc ? doc->GetInternalOutliner(true) : nullptr;
            if (obj && oldText && hasText(*old) && outliner)
            {
                outliner->Clear();
                outliner->SetText(*oldText);
                if (kind == PRESOBJ_OUTLINE)
                {
                    QfxStyleSheet* subtitle = GetStyleSheetForPresObj(PRESOBJ_TEXT);
                    QfxStyleSheet* level1 = GetStyleSheetForPresObj(PRESOBJ_OUTLINE);
                    if (subtitle && level1)
                        for (sal_uInt16 p = 0; p < outliner->GetParagraphCount(); ++p)
                            if (outliner->GetStyleSheet(p) == subtitle)
                                outliner->SetStyleSheet(p, level1);
                }
                obj->SetOutlinerParaObject(outliner->CreateParaObject());
                outliner->Clear();
                obj->SetEmptyPresObj(false);
                if (kind == PRESOBJ_TEXT)
                {
                    const auto* lr = dynamic_cast<const QvxLRSpaceItem*>(
                        obj->GetMergedItemSet().GetItem(EE_PARA_LRSPACE));
                    QvxLRSpaceItem item(lr ? *lr : QvxLRSpaceItem(EE_PARA_LRSPACE));
                    item.SetTxtFirstLineOfst(0, 100);
                    item.AdjustLeft();
                    obj->SetMergedItem(item);
                    if (QfxStyleSheet* subtitle = GetStyleSheetForPresObj(PRESOBJ_TEXT))
                        obj->SetStyleSheet(subtitle, true);
                }
                deleteObject(*this, old, undo);
            }
        }

        if (undo && GetModel())
        {
            QdrUndoFactory& factory = GetModel()->GetQdrUndoFactory();
            undo->AddUndoAction(factory.CreateUndoGeoObject(*obj));
            undo->AddUndoAction(factory.CreateUndoAttrObject(*obj, true, true));
            undo->AddUndoAction(new qd::UndoObjectUserCall(*obj));
        }

        auto* graphic = dynamic_cast<QdrGrafObj*>(obj);
        if (graphic && !obj->IsEmptyPresObj())
            graphic->AdjustToMaxRect(rect, false);
        else
            obj->SetLogicRect(rect);
        obj->SetUserCall(this);

        if (auto* text = dynamic_cast<QdrTextObj*>(obj))
        {
            if (text->IsVerticalWriting() != vertical)
            {
                text->SetVerticalWriting(vertical);
                if (kind == PRESOBJ_OUTLINE)
                    obj->SetMergedItem(QdrTextHorzAdjustItem(vertical ? QDRTEXTHORZADJUST_RIGHT
                                                                      : QDRTEXTHORZADJUST_BLOCK));
            }
            if (!IsMasterPage())
            {
                if (boolItem(*obj, QDRATTR_TEXT_AUTOGROWHEIGHT, true))
                {
                    obj->SetMergedItem(QdrTextMinFrameHeightItem(sal_Int32(rect.GetHeight())));
                    obj->SetMergedItem(QdrTextAutoGrowHeightItem(false));
                    obj->SetLogicRect(rect);
                    obj->SetMergedItem(QdrTextAutoGrowHeightItem(true));
                }
                if (boolItem(*obj, QDRATTR_TEXT_AUTOGROWWIDTH, false))
                {
                    obj->SetMergedItem(QdrTextMinFrameWidthItem(sal_Int32(rect.GetWidth())));
                    obj->SetMergedItem(QdrTextAutoGrowWidthItem(false));
                    obj->SetLogicRect(rect);
                    obj->SetMergedItem(QdrTextAutoGrowWidthItem(true));
                }
            }
        }
    }
    else
        return obj;

    if (obj && init)
    {
        if (!IsPresObj(obj))
        {
            if (undo)
                undo->AddUndoAction(new qd::UndoObjectPresentationKind(*obj));
            InsertPresObj(obj, kind);
        }
        if (vertical && (kind == PRESOBJ_TITLE || kind == PRESOBJ_OUTLINE))
        {
            obj->SetMergedItem(QdrTextAutoGrowWidthItem(true));
            obj->SetMergedItem(QdrTextAutoGrowHeightItem(false));
            if (kind == PRESOBJ_OUTLINE)
            {
                obj->SetMergedItem(QdrTextVertAdjustItem(QDRTEXTVERTADJUST_TOP));
                obj->SetMergedItem(QdrTextHorzAdjustItem(QDRTEXTHORZADJUST_RIGHT));
            }
        }
    }
    return obj;
}

void QdPage::Changed(const QdrObject& obj, QdrUserCallType type, const Rectangle&)
{
    if (mnLayoutLockCount > 0 || (type != QDRUSERCALL_MOVEONLY && type != QDRUSERCALL_RESIZE))
        return;
    QdrModel* model = GetModel();
    if (model && model->isLocked())
        return;

    if (IsMasterPage())
    {
        // The pages shown on this master follow its placeholders.
        if (!model)
            return;
        for (sal_uInt16 i = 0; i < model->GetPageCount(); ++i)
        {
            auto* page = dynamic_cast<QdPage*>(model->GetPage(i));
            if (page && page->GetPageKind() == mePageKind && page->TRG_GetMasterPagePtr() == this)
                page->SetAutoLayout(page->GetAutoLayout(), false, false);
        }
        return;
    }

    // The user moved or resized it: it no longer follows the layout.
    QdrObject& changed = const_cast<QdrObject&>(obj);
    if (qd::UndoManager* undo = qd::presobj::recordingUndoManager(*this))
        undo->AddUndoAction(new qd::UndoObjectUserCall(changed));
    changed.SetUserCall(nullptr);
}
