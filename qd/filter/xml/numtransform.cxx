// The numbering transform for documents of older versions.

#include "numtransform.hxx"

#include <docmodel/drawdoc.hxx>

#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xmlcnitm.hxx>
#include <uitools/style.hxx>

#include <memory>

namespace
{

// Walks a loaded document and replaces each "enable-numbering" attribute it handles by real depth
// and indent settings. The constructor does all the work: master pages, then pages, then the
// paragraph and page style families. Text objects go through the document's shared draw outliner,
// paragraph by paragraph, while styles are edited in place. The static helpers look up the
// attribute, remove it and reset the indent on any item set. Objects must come before styles,
// since a paragraph may take its value from a style, and the style pass deletes it there.
const rtl::OUString& localName()
{
    static const rtl::OUString s(u"enable-numbering");
    return s;
}

const rtl::OUString& textNamespace()
{
    static const rtl::OUString s(u"urn:oasis:names:tc:opendocument:xmlns:text:1.0");
    return s;
}

// Compares the namespace, not the prefix, which a document may choose freely. The result points
// into the item and dies with it.
const QvxXMLAttribute* findAttribute(const QvxXMLAttrContainerItem& rItem)
{
    for (const QvxXMLAttribute& r : rItem.GetAttributes())
        if (r.aLocalName == localName() && r.aNamespace == textNamespace())
            return &r;
    return nullptr;
}

QfxStyleSheetBase* parentOf(QfxStyleSheetBase& rSheet)
{
    if (rSheet.GetParent().isEmpty())
        return nullptr;
    // Null as well when the named parent is not in the pool; callers treat that as the end of the
    // chain.
    return rSheet.GetPool().Find(rSheet.GetParent(), rSheet.GetFamily());
}

} // namespace

NumberingTransform::NumberingTransform(QdDrawDocument* pDoc)
    : mpModel(pDoc), mpOutliner(pDoc ? &pDoc->GetDrawOutliner() : nullptr)
{
    if (!pDoc)
        return;
    for (sal_uInt16 i = 0; i < pDoc->GetMasterPageCount(); ++i)
        if (QdrPage* pPage = pDoc->GetMasterPage(i))
            TransformObjectList(*pPage);
    for (sal_uInt16 i = 0; i < pDoc->GetPageCount(); ++i)
        if (QdrPage* pPage = pDoc->GetPage(i))
            TransformObjectList(*pPage);
    TransformStyleFamily(QFX_STYLE_FAMILY_PARA);
    TransformStyleFamily(QFX_STYLE_FAMILY_PAGE);
}

void NumberingTransform::TransformObjectList(QdrObjList& rList)
{
    for (sal_uInt32 i = 0; i < rList.GetObjCount(); ++i)
        if (QdrObject* pObj = rList.GetObj(i))
            TransformObject(*pObj);
}

void NumberingTransform::TransformObject(QdrObject& rObj)
{
    // Text objects are handled for their own text only; other objects are searched for members, so
    // groups nested in groups are reached by recursion.
    if (auto* pText = dynamic_cast<QdrTextObj*>(&rObj))
        TransformTextObject(*pText);
    else if (QdrObjList* pList = rObj.GetSubList())
        TransformObjectList(*pList);
}

void NumberingTransform::TransformStyleFamily(sal_uInt16 nFamily)
{
    QfxStyleSheetBasePool* pPool = mpModel->GetStyleSheetPool();
    if (!pPool)
        return;
    // Copy the list: a sheet's item change must not disturb the walk.
    const auto aSheets = pPool->GetStyles();
    for (const auto& xSheet : aSheets)
        if (xSheet->GetFamily() == nFamily)
            TransformStyleSheet(*xSheet);
}

bool NumberingTransform::HasEnableNumbering(const QfxItemSet& rSet, sal_uInt16 nWhich,
                                            bool& rEnabled)
{
    // Looks at this set alone, not its parents, because FindEnableNumbering walks the styles
    // itself. On a false return rEnabled is untouched.
    const auto* pItem = dynamic_cast<const QvxXMLAttrContainerItem*>(rSet.GetItem(nWhich, false));
    if (!pItem)
        return false;
    const QvxXMLAttribute* pAttr = findAttribute(*pItem);
    if (!pAttr)
        return false;
    // Only the exact text "true" switches numbering on. Any other value still counts as found, so
    // it ends the search as "off".
    rEnabled = pAttr->aValue == u"true";
    return true;
}

bool NumberingTransform::FindEnableNumbering(const QfxItemSet& rSet, QfxStyleSheetBase* pSheet,
                                             bool& rEnabled)
{
    // The nearest value wins: a paragraph saying "false" stays unnumbered even if its style says
    // "true".
    if (HasEnableNumbering(rSet, EE_PARA_XMLATTRIBS, rEnabled) ||
        HasEnableNumbering(rSet, QDRATTR_XMLATTRIBUTES, rEnabled))
        return true;
    // The style chain, guarded against a parent cycle.
    for (int nGuard = 0; pSheet && nGuard < 256; ++nGuard)
    {
        const QfxItemSet& rSheetSet = pSheet->GetItemSet();
        if (HasEnableNumbering(rSheetSet, EE_PARA_XMLATTRIBS, rEnabled) ||
            HasEnableNumbering(rSheetSet, QDRATTR_XMLATTRIBUTES, rEnabled))
            return true;
        pSheet = parentOf(*pSheet);
    }
    return false;
}

bool NumberingTransform::RemoveEnableNumbering(QfxItemSet& rSet, sal_uInt16 nWhich)
{
    const auto* pItem = dynamic_cast<const QvxXMLAttrContainerItem*>(rSet.GetItem(nWhich, false));
    if (!pItem || !findAttribute(*pItem))
        return false;
    if (pItem->GetAttrCount() == 1)
    {
        // Removing the last attribute drops the whole item, so no empty container is left in the
        // set.
        rSet.ClearItem(nWhich);
        return true;
    }
    QvxXMLAttrContainerItem aNew(nWhich);
    bool bSkipped = false;
    for (const QvxXMLAttribute& r : pItem->GetAttributes())
    {
        // Only the first match counts as the attribute; others stay.
        if (!bSkipped && r.aLocalName == localName() && r.aNamespace == textNamespace())
        {
            bSkipped = true;
            continue;
        }
        aNew.AddAttr(r.aPrefix, r.aNamespace, r.aLocalName, r.aValue);
    }
    rSet.Put(aNew);
    return true;
}

bool NumberingTransform::ResetIndent(QfxItemSet& rSet, bool bEnabled)
{
    if (!bEnabled)
        return false;
    const auto& rItem = static_cast<const QvxLRSpaceItem&>(rSet.Get(EE_PARA_LRSPACE));
    // With no indent to undo the set is left alone, and the false return spares the caller a
    // needless write.
    if (rItem.GetLeft() == 0 && rItem.GetTxtFirstLineOfst() == 0)
        return false;
    QvxLRSpaceItem aItem(rItem);
    aItem.SetLeft(0);
    aItem.SetTxtLeft(0);
    aItem.SetTxtFirstLineOfst(0, 100);
    aItem.AdjustLeft();
    rSet.Put(aItem);
    return true;
}

void NumberingTransform::TransformTextObject(QdrTextObj& rObj)
{
    const OutlinerParaObject* pText = rObj.GetOutlinerParaObject();
    // Placeholders and objects without text are left before the shared outliner is filled.
    if (rObj.IsEmptyPresObj() || !pText)
        return;
    QdrOutliner& rOutliner = *mpOutliner;
    rOutliner.SetText(*pText);
    const bool bOutlineObject =
        rObj.GetObjInventor() == QdrInventor && rObj.GetObjIdentifier() == OBJ_OUTLINETEXT;
    bool bChanged = false;
    for (sal_uInt16 nPara = 0; nPara < rOutliner.GetParagraphCount(); ++nPara)
    {
        // This is a copy: changes reach the outliner only through SetParaAttribs below.
        QfxItemSet aSet(rOutliner.GetParaAttribs(nPara));
        const sal_Int16 nDepth = rOutliner.GetDepth(nPara);
        auto* pSheet = static_cast<QfxStyleSheetBase*>(rOutliner.GetStyleSheet(nPara));
        bool bEnabled = false;
        const bool bFound = FindEnableNumbering(aSet, pSheet, bEnabled);
        bool bCopied = false;
        // Depth -1 means no numbering. A paragraph with no attribute anywhere is treated like one
        // that says "false": at depth 2 it drops to -1, while "true" keeps depth 2 and only loses
        // its indent.
        if (nDepth != -1 && !(bFound && bEnabled))
        {
            if (nDepth > 0 && bOutlineObject && pSheet)
            {
                // Keep what the paragraph looked like through its style.
                const QfxItemSet& rSheetSet = pSheet->GetItemSet();
                for (sal_uInt16 nWhich = EE_PARA_START; nWhich <= EE_CHAR_END; ++nWhich)
                    if (aSet.GetItemState(nWhich, false) != QFX_ITEM_SET)
                        if (const QfxPoolItem* pItem = rSheetSet.GetItem(nWhich, true))
                        {
                            aSet.Put(*pItem);
                            bCopied = true;
                        }
            }
            rOutliner.SetDepth(rOutliner.GetParagraph(nPara), -1);
            bChanged = true;
        }
        const bool bReset = ResetIndent(aSet, bEnabled);
        // The single | is deliberate: || would skip the second removal once the first had
        // succeeded.
        const bool bRemoved = RemoveEnableNumbering(aSet, EE_PARA_XMLATTRIBS) |
                              RemoveEnableNumbering(aSet, QDRATTR_XMLATTRIBUTES);
        if (bCopied || bReset || bRemoved)
        {
            rOutliner.SetParaAttribs(nPara, aSet);
            bChanged = true;
        }
    }
    // The text object is rebuilt only when a paragraph changed; otherwise it keeps its original
    // one.
    if (bChanged)
        rObj.SetOutlinerParaObject(rOutliner.CreateParaObject());
    // The outliner belongs to the document and is used for the next object too, so no text may
    // stay behind.
    rOutliner.Clear();
}

void NumberingTransform::TransformStyleSheet(QfxStyleSheetBase& rSheet)
{
    QfxItemSet& rSet = rSheet.GetItemSet();
    bool bEnabled = false;
    // The sheet's own set is searched first, so the chain starts at its parent. The value must be
    // read before the removals below; if none is found, bEnabled stays false and the indent is
    // kept.
    FindEnableNumbering(rSet, parentOf(rSheet), bEnabled);
    ResetIndent(rSet, bEnabled);
    RemoveEnableNumbering(rSet, EE_PARA_XMLATTRIBS);
    RemoveEnableNumbering(rSet, QDRATTR_XMLATTRIBUTES);
}
