// Tools ▸ Chinese Conversion over the whole document: the direction and whether common terms
// are taken whole are asked in a dialog, then every text of the slides, notes pages and masters
// is converted as one undo step. Only characters change, so each paragraph keeps its
// attributes and fields: a term is taken whole only where its conversion is as long.

#include <docshell/drawdocshell.hxx>
#include <docshell/chineseconversion.hxx>
#include <docmodel/drawdoc.hxx>
#include <tools/chineseconversion.hxx>

#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/textitems.hxx>
#include <uitools/style.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdundo.hxx>

#include <functional>
#include <memory>

namespace qd
{
namespace
{
// Rewrites Chinese characters throughout a document and, as a separate step, marks its styles with
// an Asian language. The dialog only gathers choices; the conversion itself takes them as plain
// arguments. forEachText supplies text objects list by list, each is loaded into the document's
// one internal outliner, convertParagraphs edits it there, and the result goes back to the object
// only when something changed. Because that outliner is shared with other users of the document,
// its mode is put back and its text cleared at the end.
constexpr long WIDTH = 340;
constexpr long ROW = 26;

// Each text object of the list, members of groups included.
void forEachText(QdrObjList& rList, const std::function<void(QdrTextObj&)>& rVisit)
{
    for (sal_uInt32 i = 0; i < rList.GetObjCount(); ++i)
    {
        QdrObject* pObj = rList.GetObj(i);
        // An object with a sublist is descended into and not visited itself, so rVisit receives
        // the members and not the group. A null entry passes both tests without harm, since
        // dynamic_cast of a null pointer yields null.
        if (QdrObjList* pSub = pObj ? pObj->GetSubList() : nullptr)
            forEachText(*pSub, rVisit);
        else if (auto* pText = dynamic_cast<QdrTextObj*>(pObj);
                 pText && pText->GetOutlinerParaObject())
            rVisit(*pText);
    }
}

// The paragraphs of the outliner converted where their characters change; false when nothing
// changed.
bool convertParagraphs(::Outliner& rOutliner, tools::ChineseDirection eDirection, bool bWords)
{
    bool bChanged = false;
    for (sal_uInt16 nPara = 0; nPara < rOutliner.GetParagraphCount(); ++nPara)
    {
        const rtl::OUString aOld = rOutliner.GetText(nPara);
        const rtl::OUString aNew =
            tools::ChineseConversion::Convert(aOld, eDirection, bWords, true);
        // Equal length is what lets one index address the same character in both strings below. A
        // paragraph whose conversion comes out shorter or longer stays wholly as it was and does
        // not count as changed.
        if (aNew == aOld || aNew.getLength() != aOld.getLength())
            continue;
        // Each run of changed characters replaced in place: their attributes stay.
        for (sal_Int32 i = 0; i < aOld.getLength();)
        {
            if (aOld[i] == aNew[i])
            {
                ++i;
                continue;
            }
            // The run is [i, nEnd). With the old text ABCD and the new AXYD, i stops at 1, nEnd
            // runs to 3, XY replaces the selection 1 to 3, and the scan resumes at 3.
            sal_Int32 nEnd = i;
            while (nEnd < aOld.getLength() && aOld[nEnd] != aNew[nEnd])
                ++nEnd;
            // The comparison reads the copies aOld and aNew, so editing the outliner does not
            // disturb it. Each replacement is as long as what it replaces, which keeps the offsets
            // of later runs valid.
            rOutliner.QuickInsertText(aNew.copy(i, nEnd - i),
                                      ESelection(nPara, sal_uInt16(i), nPara, sal_uInt16(nEnd)));
            i = nEnd;
        }
        bChanged = true;
    }
    return bChanged;
}
} // namespace

ChineseConversionDialog::ChineseConversionDialog(::Window* pParent)
    : ModalDialog(pParent), maTraditionalToSimplified(this), maSimplifiedToTraditional(this),
      maWords(this), maOK(this), maCancel(this)
{
    SetText(u"Chinese Conversion");
    // Five rows of 26 plus 16 make a height of 146. The buttons start at 8 + 78 + 8 = 94 and end
    // at 118, so a further row needs both figures moved.
    SetSizePixel(Size(WIDTH, 5 * ROW + 16));
    maTraditionalToSimplified.SetText(u"~Traditional Chinese to Simplified Chinese");
    maTraditionalToSimplified.SetId(RB_TO_SIMPLIFIED);
    maTraditionalToSimplified.SetPosSizePixel(Point(8, 8), Size(WIDTH - 16, ROW - 4));
    maSimplifiedToTraditional.SetText(u"~Simplified Chinese to Traditional Chinese");
    maSimplifiedToTraditional.SetId(RB_TO_TRADITIONAL);
    maSimplifiedToTraditional.SetPosSizePixel(Point(8, 8 + ROW), Size(WIDTH - 16, ROW - 4));
    maSimplifiedToTraditional.Check();
    maWords.SetText(u"Translate ~common terms");
    maWords.SetId(CB_WORDS);
    maWords.SetPosSizePixel(Point(8, 8 + 2 * ROW), Size(WIDTH - 16, ROW - 4));
    maWords.Check();
    // Across the width of 340, OK spans 188 to 256 and Cancel 264 to 332, which leaves 8 pixels
    // between them and 8 to the edge.
    maOK.SetPosSizePixel(Point(WIDTH - 152, 8 + 3 * ROW + 8), Size(68, ROW - 2));
    maCancel.SetPosSizePixel(Point(WIDTH - 76, 8 + 3 * ROW + 8), Size(68, ROW - 2));
    for (::Window* pWindow : std::initializer_list<::Window*>{
             &maTraditionalToSimplified, &maSimplifiedToTraditional, &maWords, &maOK, &maCancel})
        pWindow->Show();
}

tools::ChineseDirection ChineseConversionDialog::GetDirection() const
{
    // Only the first button is read: whenever it is not checked the answer is Simplified to
    // Traditional, which is also the constructor's preset.
    return maTraditionalToSimplified.IsChecked() ? tools::ChineseDirection::TraditionalToSimplified
                                                 : tools::ChineseDirection::SimplifiedToTraditional;
}

bool ConvertDocumentChinese(QdDrawDocument& rDoc, tools::ChineseDirection eDirection, bool bWords)
{
    // This return comes before the undo group opens, so a missing outliner or dictionary leaves no
    // group without its end.
    QdrOutliner* pOutliner = rDoc.GetInternalOutliner();
    if (!pOutliner || !tools::ChineseConversion::IsAvailable())
        return false;
    const sal_uInt16 nMode = pOutliner->GetMode();
    bool bAny = false;
    const bool bUndo = rDoc.IsUndoEnabled();
    if (bUndo)
        rDoc.BegUndo(u"Chinese conversion");
    auto convertObject = [&](QdrTextObj& rText)
    {
        pOutliner->Init(OUTLINERMODE_TEXTOBJECT);
        pOutliner->SetText(*rText.GetOutlinerParaObject());
        if (!convertParagraphs(*pOutliner, eDirection, bWords))
            return;
        // The undo action has to be made while the object still holds its old text; after
        // SetOutlinerParaObject there would be nothing left to go back to.
        if (bUndo)
            rDoc.AddUndo(rDoc.GetQdrUndoFactory().CreateUndoObjectSetText(rText, 0));
        rText.SetOutlinerParaObject(pOutliner->CreateParaObject());
        bAny = true;
    };
    for (PageKind eKind : {PK_STANDARD, PK_NOTES})
        for (sal_uInt16 i = 0; i < rDoc.GetQdPageCount(eKind); ++i)
            forEachText(*rDoc.GetQdPage(i, eKind), convertObject);
    // Masters are kept apart from the pages counted by kind, so they need a loop of their own.
    for (sal_uInt16 i = 0; i < rDoc.GetMasterPageCount(); ++i)
        forEachText(*rDoc.GetMasterPage(i), convertObject);
    if (bUndo)
        rDoc.EndUndo();
    pOutliner->Init(nMode);
    pOutliner->Clear();
    if (bAny)
        rDoc.SetChanged(true);
    return bAny;
}
void ApplyLanguageToStyles(QdDrawDocument& rDoc, sal_uInt16 nLanguage)
{
    // Every family, whatever the pool's own search mask.
    QfxStyleSheetBasePool* pPool = rDoc.GetStyleSheetPool();
    // Without a style pool the iterator stays null, and only the document's default language below
    // is set.
    const std::unique_ptr<QfxStyleSheetIterator> pIter(
        pPool ? pPool->CreateIterator(QFX_STYLE_FAMILY_ALL, QFXSTYLEBIT_ALL) : nullptr);
    if (pIter)
        for (QfxStyleSheetBase* pStyle = pIter->First(); pStyle; pStyle = pIter->Next())
        {
            QfxItemSet& rSet = pStyle->GetItemSet();
            // A derived style with no entry of its own is passed over, so it goes on taking the
            // language from its parent. Putting the item there too would cut it off from later
            // changes to the parent.
            if (pStyle->GetParent().isEmpty() ||
                rSet.GetItemState(EE_CHAR_LANGUAGE_CJK, false) == QFX_ITEM_SET)
                rSet.Put(QvxLanguageItem(nLanguage, EE_CHAR_LANGUAGE_CJK));
        }
    rDoc.SetScriptLanguage(nLanguage, EE_CHAR_LANGUAGE_CJK);
}
} // namespace qd
