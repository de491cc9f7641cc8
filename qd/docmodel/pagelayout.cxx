// The presentation layout of a page: its layout name, the master page of that layout and the
// layout style sheets its objects use and listen to.
#include "presobjimpl.hxx"

#include <qdglob.hxx>
#include <qdresid.hxx>
#include <stlpool.hxx>

#include <shapekit/outliner.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdotext.hxx>
#include <uitools/style.hxx>

#include <memory>
#include <vector>

namespace
{

using qd::presobj::outlineSheetName;

const rtl::OUString& ltSeparator()
{
    static const rtl::OUString sep = rtl::OUString::createFromAscii(QD_LT_SEPARATOR);
    return sep;
}

/** Outline depths -1 .. 8 use the levels 1, 1, 2, .. 9. */
sal_Int32 levelOfDepth(sal_Int16 depth)
{
    return depth < 0 ? 1 : depth + 1;
}

struct SheetPair
{
    QfxStyleSheet* pOld;
    QfxStyleSheet* pNew;
};

struct RenameRecord
{
    QfxStyleFamily eFamily;
    rtl::OUString aOldName;
    rtl::OUString aNewName;
};

/** Gives the paragraphs of that depth the sheet name in the layout family. */
void setParagraphSheets(OutlinerParaObject& text, sal_Int16 depth, const rtl::OUString& name)
{
    EditTextObject& t = text.GetTextObject();
    for (sal_uInt16 para = 0; para < text.Count() && para < t.GetParagraphCount(); ++para)
        if (text.GetDepth(para) == depth)
            t.SetStyleSheet(para, name, QFX_STYLE_FAMILY_PAGE);
}

bool isDrawingLayerObj(const QdrObject& obj, sal_uInt16 id)
{
    return obj.GetObjInventor() == QdrInventor && obj.GetObjIdentifier() == id;
}

} // namespace

void QdPage::SetPresentationLayout(const rtl::OUString& layoutPrefix, bool replaceStyleSheets,
                                   bool setMasterPage, bool reverseOrder)
{
    const rtl::OUString oldLayoutName(maLayoutName);
    rtl::OUString newLayoutName(layoutPrefix);
    newLayoutName += ltSeparator();
    newLayoutName += QdResId(STR_LAYOUT_OUTLINE).toString();
    maLayoutName = newLayoutName;

    QdrModel* model = GetModel();
    if (setMasterPage && !IsMasterPage() && model)
    {
        QdPage* found = nullptr;
        QdPage* firstOfKind = nullptr;
        const sal_uInt16 count = model->GetMasterPageCount();
        for (sal_uInt16 i = 0; i < count; ++i)
        {
            const sal_uInt16 n = reverseOrder ? sal_uInt16(count - 1 - i) : i;
            auto* master = dynamic_cast<QdPage*>(model->GetMasterPage(n));
            if (!master || master->GetPageKind() != mePageKind)
                continue;
            if (!found && master->GetLayoutName() == newLayoutName)
                found = master;
        }
        for (sal_uInt16 i = 0; i < count && !firstOfKind; ++i)
        {
            auto* master = dynamic_cast<QdPage*>(model->GetMasterPage(i));
            if (master && master->GetPageKind() == mePageKind)
                firstOfKind = master;
        }
        if (!found)
            found = firstOfKind;
        // The same master keeps its visible layers: only the sheets change then.
        if (found && found != TRG_GetMasterPagePtr())
            TRG_SetMasterPage(*found);
    }

    QfxStyleSheetBasePool* pool = model ? model->GetStyleSheetPool() : nullptr;
    auto findSheet = [pool](const rtl::OUString& name) -> QfxStyleSheet* {
        return pool ? dynamic_cast<QfxStyleSheet*>(pool->Find(name, QFX_STYLE_FAMILY_PAGE))
                    : nullptr;
    };

    std::vector<SheetPair> pairs;
    std::vector<std::unique_ptr<RenameRecord>> renames;
    bool pairsBuilt = false;

    const sal_uInt32 objCount = GetObjCount();
    for (sal_uInt32 i = 0; i < objCount; ++i)
    {
        QdrObject* obj = GetObj(i);
        PresObjKind kind;
        if (isDrawingLayerObj(*obj, OBJ_OUTLINETEXT))
        {
            if (!replaceStyleSheets || !pairsBuilt)
            {
                pairsBuilt = true;
                for (sal_Int16 depth = -1; depth <= 8; ++depth)
                {
                    const sal_Int32 level = levelOfDepth(depth);
                    const rtl::OUString oldName = outlineSheetName(oldLayoutName, level);
                    const rtl::OUString newName = outlineSheetName(newLayoutName, level);
                    QfxStyleSheet* oldSheet = findSheet(oldName);
                    QfxStyleSheet* newSheet = findSheet(newName);
                    pairs.push_back({oldSheet, newSheet});
                    if (replaceStyleSheets && newSheet)
                        renames.push_back(std::make_unique<RenameRecord>(
                            RenameRecord{newSheet->GetFamily(), oldName, newName}));
                    else if (OutlinerParaObject* text = obj->GetOutlinerParaObject())
                        setParagraphSheets(*text, depth, newName);
                }
            }
            for (const SheetPair& pair : pairs)
            {
                if (pair.pOld == pair.pNew)
                    continue;
                if (pair.pOld)
                    obj->EndListening(*pair.pOld);
                if (pair.pNew && !obj->IsListening(*pair.pNew))
                    obj->StartListening(*pair.pNew);
            }
            if (replaceStyleSheets)
                if (OutlinerParaObject* text = obj->GetOutlinerParaObject())
                    for (const auto& r : renames)
                        text->ChangeStyleSheetName(sal_uInt16(r->eFamily), r->aOldName,
                                                   r->aNewName);
            kind = PRESOBJ_OUTLINE;
        }
        else if (isDrawingLayerObj(*obj, OBJ_TITLETEXT))
            kind = PRESOBJ_TITLE;
        else
            kind = GetPresObjKind(obj);

        if (QfxStyleSheet* sheet = GetStyleSheetForPresObj(kind))
            obj->SetStyleSheet(sheet, true);
    }
}

void QdPage::EndListenOutlineText()
{
    QdrObject* outline = GetPresObj(PRESOBJ_OUTLINE);
    if (!outline || !GetModel())
        return;
    auto* pool = dynamic_cast<QdStyleSheetPool*>(GetModel()->GetStyleSheetPool());
    if (!pool)
        return;
    rtl::OUString prefix(maLayoutName);
    const sal_Int32 sep = prefix.indexOf(ltSeparator());
    if (sep >= 0)
        prefix = prefix.copy(0, sep);
    for (QfxStyleSheetBase* base : pool->CollectOutlineSheets(prefix))
    {
        auto* sheet = dynamic_cast<QfxStyleSheet*>(base);
        if (!sheet)
            break;
        outline->EndListening(*sheet);
    }
}
