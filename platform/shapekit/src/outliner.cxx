// The outliner: an edit engine whose paragraphs carry depths and flags, with their bullets and
// numbering.
#include <shapekit/outliner.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/svdotext.hxx>

#include "textlayout.hxx"

#include <guikit/event.hxx>
#include <guikit/window.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <uitools/style.hxx>

#include <algorithm>
#include <functional>

// ---- paragraph object

OutlinerParaObject::OutlinerParaObject(const EditTextObject& text,
                                       const std::vector<ParagraphData>& paras, sal_uInt16 mode)
    : mpText(text.Clone()), maParagraphData(paras), mnMode(mode)
{
    // There must be one record for each paragraph of the text. A short list is filled up with
    // default records and surplus ones are dropped: three records for a text of five paragraphs
    // become five.
    maParagraphData.resize(mpText->GetParagraphCount());
}

OutlinerParaObject::OutlinerParaObject(const EditTextObject& text)
    : mpText(text.Clone()), maParagraphData(text.GetParagraphCount()),
      mnMode(OUTLINERMODE_TEXTOBJECT)
{
}

// The text is cloned rather than shared, so each object keeps a text of its own.
OutlinerParaObject::OutlinerParaObject(const OutlinerParaObject& r)
    : mpText(r.mpText->Clone()), maParagraphData(r.maParagraphData), mnMode(r.mnMode)
{
}

OutlinerParaObject::~OutlinerParaObject() = default;

sal_Int16 OutlinerParaObject::GetDepth(sal_uInt16 para) const
{
    // An index past the end gives -1, which is also a valid depth, so the result alone does not
    // tell whether the paragraph exists.
    return para < maParagraphData.size() ? maParagraphData[para].nDepth : -1;
}

bool OutlinerParaObject::operator==(const OutlinerParaObject& r) const
{
    return mnMode == r.mnMode && maParagraphData == r.maParagraphData && *mpText == *r.mpText;
}

// ---- outliner

Outliner::Outliner(QfxItemPool* pool, sal_uInt16 mode) : EditEngine(pool), mnMode(mode)
{
    // the engine starts with one empty paragraph
    mnPendingDepth = clampDepth(mode == OUTLINERMODE_OUTLINEOBJECT ? 0 : -1);
    // maParaList runs parallel to the engine's paragraphs, index for index, so the first paragraph
    // needs its record here. ParagraphInserted, ParagraphDeleted and MoveParagraphs have to keep
    // the two in step, since an index is used for both.
    maParaList.emplace_back(new Paragraph(mnPendingDepth));
}

Outliner::~Outliner()
{
    maParaLinksOff();
}

// Empties the three links that report single paragraphs, so that they call no handler during the
// rest of the destruction. The moving, paste and drop links are left as they are.
void Outliner::maParaLinksOff()
{
    maParaInsertedHdl = Link();
    maParaRemovingHdl = Link();
    maDepthChangedHdl = Link();
}

sal_Int16 Outliner::GetMinDepth() const
{
    return -1;
}

// Brings a depth into the range of the mode. A title gives -1 whatever is asked, an outline object
// gives at least 0, and the upper end is 9: asked for -1 an outline object gives 0, and asked for
// 12 it gives 9.
sal_Int16 Outliner::clampDepth(sal_Int16 depth) const
{
    if (mnMode == OUTLINERMODE_TITLEOBJECT)
        return -1;
    if (mnMode == OUTLINERMODE_OUTLINEOBJECT && depth < 0)
        return 0;
    return std::clamp<sal_Int16>(depth, GetMinDepth(), 9);
}

// Existing depths are pulled into the range of the new mode. They are written directly, so the
// depth-changed link is not called for them.
void Outliner::Init(sal_uInt16 mode)
{
    mnMode = mode;
    for (auto& para : maParaList)
        para->nDepth = clampDepth(para->nDepth);
}

Paragraph* Outliner::GetParagraph(sal_uInt16 para) const
{
    return para < maParaList.size() ? maParaList[para].get() : nullptr;
}

// A linear search that only compares the pointer and never follows it. PostKeyEvent relies on this
// to ask about paragraphs a handler may have removed meanwhile; null gives EE_PARA_NOT_FOUND.
sal_uInt16 Outliner::GetAbsPos(const Paragraph* para) const
{
    for (std::size_t i = 0; i < maParaList.size(); ++i)
        if (maParaList[i].get() == para)
            return sal_uInt16(i);
    return EE_PARA_NOT_FOUND;
}

sal_Int16 Outliner::GetDepth(sal_uInt16 para) const
{
    const Paragraph* p = GetParagraph(para);
    return p ? p->GetDepth() : -1;
}

void Outliner::SetDepth(Paragraph* para, sal_Int16 depth)
{
    if (!para)
        return;
    depth = clampDepth(depth);
    // Compared after clamping: asking for 12 where the depth is already 9 changes nothing, sets no
    // modified state and calls no handler.
    if (para->nDepth == depth)
        return;
    // The link passes only the outliner, so the former depth and flags are left in members for the
    // handler to read, and mpHdlParagraph names the paragraph for just the length of the call.
    mnDepthChangeHdlPrevDepth = para->nDepth;
    mnDepthChangeHdlPrevFlags = para->nFlags;
    para->nDepth = depth;
    SetModified();
    mpHdlParagraph = para;
    maDepthChangedHdl.Call(this);
    mpHdlParagraph = nullptr;
}

// Changes depth and flags together with a single call of the link, so the handler finds both new
// values in place. The depth is taken as given and para must not be null; Indent checks and clamps
// before it calls.
void Outliner::changeDepth(Paragraph* para, sal_Int16 depth, sal_uInt16 flags)
{
    if (para->nDepth == depth && para->nFlags == flags)
        return;
    mnDepthChangeHdlPrevDepth = para->nDepth;
    mnDepthChangeHdlPrevFlags = para->nFlags;
    para->nDepth = depth;
    para->nFlags = flags;
    SetModified();
    mpHdlParagraph = para;
    maDepthChangedHdl.Call(this);
    mpHdlParagraph = nullptr;
}

void Outliner::Indent(Paragraph* para, sal_Int16 delta)
{
    if (!para)
        return;
    const sal_Int16 depth = clampDepth(sal_Int16(para->nDepth + delta));
    sal_uInt16 flags = para->nFlags;
    // In an outline view the page flag follows the depth: going from 0 to -1 makes the paragraph a
    // title and sets PARAFLAG_ISPAGE, going from -1 to 0 clears it. The other modes leave the
    // flags alone.
    if (mnMode == OUTLINERMODE_OUTLINEVIEW)
        flags =
            depth < 0 ? sal_uInt16(flags | PARAFLAG_ISPAGE) : sal_uInt16(flags & ~PARAFLAG_ISPAGE);
    changeDepth(para, depth, flags);
}

// Flags change quietly here: neither the modified state nor the depth-changed link is touched.
void Outliner::SetParaFlag(Paragraph* para, sal_uInt16 flag)
{
    if (para)
        para->nFlags |= flag;
}

void Outliner::RemoveParaFlag(Paragraph* para, sal_uInt16 flag)
{
    if (para)
        para->nFlags &= ~flag;
}

void Outliner::ParagraphInserted(sal_uInt16 para)
{
    // An index past the end means appending, which keeps the iterator below within the list.
    if (para > maParaList.size())
        para = sal_uInt16(maParaList.size());
    // The depth comes from mnPendingDepth, so code that inserts paragraphs sets it beforehand and,
    // where it is meant for that insertion alone, restores it afterwards.
    Paragraph* p = new Paragraph(mnPendingDepth);
    maParaList.emplace(maParaList.begin() + para, p);
    // Pasted paragraphs are told at the end of the paste, all at once.
    if (mbPasting)
        return;
    mpHdlParagraph = p;
    maParaInsertedHdl.Call(this);
    mpHdlParagraph = nullptr;
}

void Outliner::ParagraphDeleted(sal_uInt16 para)
{
    if (para >= maParaList.size())
        return;
    // The handler runs while the record is still in the list, so it can still ask for its position
    // and depth. The record is destroyed only by the erase below. Removals are reported during a
    // paste too, unlike insertions.
    mpHdlParagraph = maParaList[para].get();
    maParaRemovingHdl.Call(this);
    mpHdlParagraph = nullptr;
    maParaList.erase(maParaList.begin() + para);
}

// Moves first to last in front of the paragraph that stands at target, counted as before the move;
// target equal to the paragraph count means the end. A target from first to last + 1 would move
// nothing, so it returns false before either moving link is called.
bool Outliner::MoveParagraphs(sal_uInt16 first, sal_uInt16 last, sal_uInt16 target)
{
    const sal_uInt16 nCount = GetParagraphCount();
    last = std::min<sal_uInt16>(last, sal_uInt16(nCount - 1));
    target = std::min(target, nCount);
    if (first > last || (target >= first && target <= last + 1))
        return false;
    maBeginMovingHdl.Call(this);
    MoveParagraphRange(first, last, target);
    // The records must make the same move as the engine's paragraphs. With A B C D E, moving 1 to
    // 2 to target 4 rotates B C D into D B C and gives A D B C E.
    const auto begin = maParaList.begin();
    if (target < first)
        std::rotate(begin + target, begin + first, begin + last + 1);
    else
        std::rotate(begin + first, begin + last + 1, begin + target);
    maEndMovingHdl.Call(this);
    return true;
}

bool Outliner::HasChildren(const Paragraph* para) const
{
    // Only the next paragraph matters, since children follow their parent directly. For null the
    // position is not found, so para is not followed.
    const sal_uInt16 pos = GetAbsPos(para);
    return pos != EE_PARA_NOT_FOUND && pos + 1u < maParaList.size() &&
           maParaList[pos + 1]->nDepth > para->nDepth;
}

bool Outliner::IsExpanded(const Paragraph* para) const
{
    // A paragraph without children is never expanded, so false does not mean that it is collapsed.
    return HasChildren(para) && !para->bCollapsed;
}

void Outliner::Expand(Paragraph* para)
{
    if (para)
        para->bCollapsed = false;
}

void Outliner::Collapse(Paragraph* para)
{
    if (para && HasChildren(para))
        para->bCollapsed = true;
}

bool Outliner::IsParagraphShown(sal_uInt16 para) const
{
    if (para >= maParaList.size())
        return false;
    // Walk the chain of parents: each shallower paragraph before it is the parent of the last.
    sal_Int16 depth = maParaList[para]->nDepth;
    // With depths 0, 1, 2, 2 the walk from paragraph 3 skips its sibling 2, then checks parent 1
    // and grandparent 0. A collapsed sibling hides nothing here. The walk can stop at depth -1, as
    // no paragraph is shallower.
    for (sal_uInt16 i = para; i > 0 && depth > -1;)
    {
        const Paragraph& prev = *maParaList[--i];
        if (prev.nDepth < depth)
        {
            if (prev.bCollapsed)
                return false;
            depth = prev.nDepth;
        }
    }
    return true;
}

void Outliner::PaintingFirstLine(sal_uInt16 para, const Point& start, OutputDevice& dev)
{
    // The info lives only for this call, so a handler must not keep the pointer to it.
    PaintFirstLineInfo aInfo{para, start, &dev};
    maPaintingFirstLineHdl.Call(&aInfo);
}

void Outliner::ParagraphsCleared()
{
    // Drops all records at once without calling the removing link.
    maParaList.clear();
}

Paragraph* Outliner::Insert(const rtl::OUString& text, sal_uInt16 pos, sal_Int16 depth)
{
    depth = clampDepth(depth);
    // the single empty paragraph of an empty outliner is taken instead of adding one
    if (EditEngine::GetParagraphCount() == 1 && GetTextLen(0) == 0 && mbFirstParaIsEmpty)
    {
        // The flag tells the untouched starting paragraph from an empty one that was put in on
        // purpose: after inserting an empty text, the next Insert adds a second paragraph instead
        // of overwriting the first.
        mbFirstParaIsEmpty = false;
        SetParagraphText(0, text);
        Paragraph* p = maParaList.front().get();
        p->nFlags = 0;
        SetDepth(p, depth);
        return p;
    }
    mbFirstParaIsEmpty = false;
    const sal_Int16 saved = mnPendingDepth;
    // InsertParagraph takes no depth; the new record reads it from here, and the former value is
    // put back so that later insertions are not affected.
    mnPendingDepth = depth;
    // Corrected before the insertion, so that the same index finds the new paragraph for the
    // return value.
    if (pos > EditEngine::GetParagraphCount())
        pos = EditEngine::GetParagraphCount();
    InsertParagraph(pos, text);
    mnPendingDepth = saved;
    return GetParagraph(pos);
}

void Outliner::SetText(const rtl::OUString& text)
{
    // Set before the engine rebuilds its paragraphs, so that their records start at the depth of
    // the mode: 0 in an outline object, -1 otherwise.
    mnPendingDepth = clampDepth(mnMode == OUTLINERMODE_OUTLINEOBJECT ? 0 : -1);
    EditEngine::SetText(text);
    mbFirstParaIsEmpty = text.isEmpty();
}

// Puts the first line into para and the others behind it. Three lines set on paragraph 2 fill 2, 3
// and 4, and the former paragraph 3 becomes 5. A line feed at the very end adds an empty
// paragraph.
void Outliner::SetText(const rtl::OUString& text, Paragraph* para)
{
    const sal_uInt16 pos = GetAbsPos(para);
    if (pos == EE_PARA_NOT_FOUND)
        return;
    mbFirstParaIsEmpty = false;
    const sal_Int32 lf = text.indexOf(u'\n');
    SetParagraphText(pos, lf < 0 ? text : text.copy(0, lf));
    if (lf < 0)
        return;
    // further lines become paragraphs of the same depth after it
    const sal_Int16 saved = mnPendingDepth;
    mnPendingDepth = para->GetDepth();
    sal_Int32 start = lf + 1;
    sal_uInt16 at = pos;
    for (;;)
    {
        const sal_Int32 next = text.indexOf(u'\n', start);
        InsertParagraph(++at, text.copy(start, (next < 0 ? text.getLength() : next) - start));
        if (next < 0)
            break;
        start = next + 1;
    }
    mnPendingDepth = saved;
}

void Outliner::SetText(const OutlinerParaObject& text)
{
    EditEngine::SetText(text.GetTextObject());
    // The stored depths and flags can only be put in once the engine has its new paragraphs.
    // Depths are clamped because the object may have been made in another mode, and they are
    // written without calling the depth-changed link.
    for (sal_uInt16 i = 0; i < maParaList.size() && i < text.Count(); ++i)
    {
        maParaList[i]->nDepth = clampDepth(text.GetParagraphData(i).nDepth);
        maParaList[i]->nFlags = text.GetParagraphData(i).nFlags;
    }
    mbFirstParaIsEmpty = false;
}

ErrCode Outliner::Read(QvStream& input, const rtl::OUString&, EETextFormat format)
{
    std::vector<sal_Int16> levels;
    const ErrCode error = ReadWithLevels(input, format, levels);
    if (error != ERRCODE_NONE)
        return error;
    // Levels beyond the last paragraph are ignored, and a paragraph without a level keeps its
    // record. An error has returned before this point, with no depth or flag changed here.
    for (sal_uInt16 i = 0; i < maParaList.size() && i < levels.size(); ++i)
    {
        maParaList[i]->nDepth = clampDepth(levels[i]);
        maParaList[i]->nFlags = 0;
    }
    mbFirstParaIsEmpty = false;
    return ERRCODE_NONE;
}

namespace
{
// Another text's paragraph style, found again in this outliner's style pool.
QfxStyleSheet* styleIn(QfxStyleSheetPool* pool, const EEParaData& para)
{
    // Looked up by name and family, since the pointer in the data may belong to another pool. The
    // pointer itself is used only when there is no pool or no name.
    if (pool && !para.aStyleName.isEmpty())
        return static_cast<QfxStyleSheet*>(
            pool->Find(para.aStyleName, QfxStyleFamily(para.nStyleFamily)));
    return para.pStyle;
}
} // namespace

// The paragraphs with their runs, attributes, styles, depths and flags.
void Outliner::AddText(const OutlinerParaObject& text)
{
    const EditTextObject& t = text.GetTextObject();
    sal_uInt16 at = EditEngine::GetParagraphCount();
    // As in Insert, an untouched starting paragraph takes the first added one: adding two
    // paragraphs to an empty outliner gives two, not three. For that, the insert position goes
    // back from 1 to 0 in the loop.
    bool replaceFirst = at == 1 && GetTextLen(0) == 0 && mbFirstParaIsEmpty;
    for (sal_uInt16 i = 0; i < t.GetParagraphCount(); ++i)
    {
        const EEParaData& from = t.paras()[i];
        if (replaceFirst)
        {
            SetParagraphText(0, from.aText);
            replaceFirst = false;
            at = 0;
        }
        else
            InsertParagraph(at, from.aText);
        Paragraph* p = GetParagraph(at);
        // The runs, then the paragraph's attributes, whose change lays the paragraph out anew.
        maParas[at].aCharAttribs = from.aCharAttribs;
        if (from.pStyle || !from.aStyleName.isEmpty())
            SetStyleSheet(at, styleIn(GetStyleSheetPool(), from));
        // Called with an empty set even where the source has no attributes, because the character
        // attributes above were written straight into the paragraph and this call brings the
        // layout up to date.
        SetParaAttribs(at, from.pParaAttribs ? *from.pParaAttribs : GetEmptyItemSet());
        p->nDepth = clampDepth(text.GetDepth(i));
        p->nFlags = text.GetParagraphData(i).nFlags;
        ++at;
    }
    mbFirstParaIsEmpty = false;
}

void Outliner::Clear()
{
    mnPendingDepth = clampDepth(mnMode == OUTLINERMODE_OUTLINEOBJECT ? 0 : -1);
    EditEngine::Clear();
    // Lets the next Insert or AddText fill the remaining empty paragraph instead of adding one
    // behind it.
    mbFirstParaIsEmpty = true;
}

// Returns a new object that the caller owns, or null when start lies past the last paragraph. A
// count that reaches too far is cut: start 3 and count 10 in a text of five give two paragraphs.
OutlinerParaObject* Outliner::CreateParaObject(sal_uInt16 start, sal_uInt16 count) const
{
    const sal_uInt16 total = EditEngine::GetParagraphCount();
    if (start >= total)
        return nullptr;
    if (count > total - start)
        count = sal_uInt16(total - start);
    std::unique_ptr<EditTextObject> text(CreateTextObject(start, count));
    std::vector<ParagraphData> data;
    for (sal_uInt16 i = start; i < start + count; ++i)
        data.push_back(ParagraphData{maParaList[i]->nDepth, maParaList[i]->nFlags});
    // The new object clones the text, so the temporary one can go when this returns.
    return new OutlinerParaObject(*text, data, mnMode);
}

rtl::OUString Outliner::CalcFieldValue(const QvxFieldItem& field, sal_uInt16 para, sal_uInt16 pos,
                                       const QdrPage* pPage, std::optional<Color>& textColor,
                                       std::optional<Color>& fieldColor)
{
    // The info carries the question to the handler and the answer back. What the handler leaves
    // alone comes back as it went in: an empty text and the caller's own colours.
    EditFieldInfo aInfo{this,      field,      para,   pos, pPage, rtl::OUString(),
                        textColor, fieldColor, nullptr};
    maCalcFieldValueHdl.Call(&aInfo);
    textColor = aInfo.oTextColor;
    fieldColor = aInfo.oFieldColor;
    return aInfo.aRepresentation;
}

rtl::OUString Outliner::GetLayoutFieldText(const QvxFieldItem& field, sal_uInt16 para,
                                           sal_uInt16 pos, std::optional<Color>& color) const
{
    if (!maCalcFieldValueHdl.IsSet())
        return EditEngine::GetLayoutFieldText(field, para, pos, color);
    // The handler is told the outliner it asks for, which layout does not change.
    std::optional<Color> oFieldColor;
    return const_cast<Outliner*>(this)->CalcFieldValue(field, para, pos, nullptr, color,
                                                       oFieldColor);
}

const QfxItemSet* QdrOutliner::GetLayoutBaseSet() const
{
    return mpTextObj ? &mpTextObj->GetMergedItemSet() : nullptr;
}

rtl::OUString QdrOutliner::GetLayoutFieldText(const QvxFieldItem& field, sal_uInt16 para,
                                              sal_uInt16 pos, std::optional<Color>& color) const
{
    // A handler takes precedence over the text object. The object's own field text is used only
    // when no handler is set and an object is known.
    if (GetCalcFieldValueHdl().IsSet() || !mpTextObj)
        return Outliner::GetLayoutFieldText(field, para, pos, color);
    return qdr::ObjectFieldText(*mpTextObj, field, para, pos, mpTextObj->GetPage(), color);
}

OutlinerView::OutlinerView(Outliner* pOutliner, Window* pWindow)
    : mpOutliner(pOutliner), mpEditView(std::make_unique<EditView>(pOutliner, pWindow))
{
}

OutlinerView::~OutlinerView() = default;

Window* OutlinerView::GetWindow() const
{
    return mpEditView->GetWindow();
}

Outliner::ParaRecord Outliner::recordOf(sal_uInt16 para) const
{
    const Paragraph* p = GetParagraph(para);
    return {p ? p->nDepth : sal_Int16(-1), p ? p->nFlags : sal_uInt16(0), GetStyleSheet(para)};
}

// Writes depth and flags directly, without calling the depth-changed link. A record without a
// style leaves the paragraph's present style in place.
void Outliner::setRecord(sal_uInt16 para, const ParaRecord& record)
{
    Paragraph* p = GetParagraph(para);
    if (!p)
        return;
    p->nDepth = record.nDepth;
    p->nFlags = record.nFlags;
    if (record.pStyle)
        SetStyleSheet(para, record.pStyle);
}

bool OutlinerView::MouseButtonUp(const MouseEvent& rMEvt)
{
    EditView& rView = *mpEditView;
    const std::optional<EPosition> oAt =
        rView.IsDraggingText() ? rView.GetTextPositionAt(rMEvt.GetPosPixel()) : std::nullopt;
    // With no text being dragged, or no text position under the pointer, this is an ordinary
    // button release and none of the drop links is called.
    if (!oAt)
        return rView.MouseButtonUp(rMEvt);
    Outliner& rOutliner = *mpOutliner;
    ESelection aSel = GetSelection();
    aSel.Adjust();
    rOutliner.maBeginDropHdl.Call(&rOutliner);
    // Whole paragraphs keep their kinds: the edit view's move would keep the paragraph records
    // where the text was cut and joined instead.
    const bool bParagraphs = aSel.nStartPos == 0 && aSel.nEndPos == 0 &&
                             aSel.nEndPara > aSel.nStartPara && oAt->nIndex == 0 &&
                             (oAt->nPara < aSel.nStartPara || oAt->nPara > aSel.nEndPara);
    // A selection from the start of paragraph 1 to the start of 3 covers 1 and 2 whole. Dropped at
    // the start of 5 they are moved here; with Mod1 held they are copied in the other branch.
    if (bParagraphs && !rMEvt.IsMod1())
    {
        // Ends the drag without the edit view's own move, as MoveParagraphs does the work.
        rView.CancelTextDrag();
        const sal_uInt16 nCount = sal_uInt16(aSel.nEndPara - aSel.nStartPara);
        // The moving links read the moved paragraphs from the selection: the paragraph its end
        // stands at the start of stays.
        const sal_uInt16 nLast = sal_uInt16(aSel.nEndPara - 1);
        SetSelection(ESelection(aSel.nStartPara, 0, nLast, rOutliner.GetTextLen(nLast)));
        if (rOutliner.MoveParagraphs(aSel.nStartPara, nLast, oAt->nPara))
        {
            // Moving down, the paragraphs taken out shift the target up: 1 and 2 dropped before 5
            // land at 3 and 4, and the selection runs to the start of 5, the paragraph they were
            // dropped before.
            const sal_uInt16 nNew =
                oAt->nPara < aSel.nStartPara ? oAt->nPara : sal_uInt16(oAt->nPara - nCount);
            SetSelection(ESelection(nNew, 0, sal_uInt16(nNew + nCount), 0));
        }
    }
    else
    {
        PasteOrDropInfos aInfos{oAt->nPara, oAt->nPara};
        rOutliner.maBeginPasteOrDropHdl.Call(&aInfos);
        const sal_Int16 nSavedDepth = rOutliner.mnPendingDepth;
        // Paragraphs that arise from the drop take the depth of the paragraph dropped into.
        rOutliner.mnPendingDepth = rOutliner.GetDepth(oAt->nPara);
        // A copy of whole paragraphs: the records of the copied paragraphs go with their
        // text, the one it was dropped into with that paragraph's text behind them.
        std::vector<Outliner::ParaRecord> aRecords;
        if (bParagraphs)
        {
            // Read before the drop, because the indices refer to the text as it is now.
            for (sal_uInt16 i = aSel.nStartPara; i < aSel.nEndPara; ++i)
                aRecords.push_back(rOutliner.recordOf(i));
            aRecords.push_back(rOutliner.recordOf(oAt->nPara));
        }
        const sal_uInt16 nParasBefore = rOutliner.GetParagraphCount();
        rOutliner.mbPasting = true;
        rView.MouseButtonUp(rMEvt);
        rOutliner.mbPasting = false;
        rOutliner.mnPendingDepth = nSavedDepth;
        // Two copied paragraphs and the target make three records, so the drop must have added two
        // paragraphs. With any other number the records would not match the paragraphs and are not
        // applied.
        if (!aRecords.empty() &&
            rOutliner.GetParagraphCount() == nParasBefore + aRecords.size() - 1)
            for (std::size_t k = 0; k < aRecords.size(); ++k)
                rOutliner.setRecord(sal_uInt16(oAt->nPara + k), aRecords[k]);
        // The drop position was only a first value: moving text away from before it can shift the
        // paragraphs, so the range for the end link is taken from the selection afterwards.
        ESelection aDropped = GetSelection();
        aDropped.Adjust();
        aInfos.nStartPara = aDropped.nStartPara;
        aInfos.nEndPara = aDropped.nEndPara;
        rOutliner.maEndPasteOrDropHdl.Call(&aInfos);
    }
    rOutliner.maEndDropHdl.Call(&rOutliner);
    return true;
}

// Asks a handler whether nPages titles may be removed or indented. It reads the number from
// mnSelPageCount, which is non-zero only during the call, and a non-zero result allows the change.
// With no titles or no handler the change is allowed unasked.
bool Outliner::allowPages(const Link& rLink, sal_uInt16 nPages)
{
    if (nPages == 0 || !rLink.IsSet())
        return true;
    mnSelPageCount = nPages;
    const bool bGoOn = rLink.Call(this) != 0;
    mnSelPageCount = 0;
    return bGoOn;
}

bool OutlinerView::allowRemovingSelection()
{
    ESelection aSel = GetSelection();
    aSel.Adjust();
    sal_uInt16 nPages = 0;
    // The first paragraph is not counted, since it stays and the later ones are joined to it: a
    // selection from 1 to 3 looks for titles in 2 and 3 only.
    for (sal_uInt16 i = sal_uInt16(aSel.nStartPara + 1); i <= aSel.nEndPara; ++i)
        if (mpOutliner->HasParaFlag(mpOutliner->GetParagraph(i), PARAFLAG_ISPAGE))
            ++nPages;
    return mpOutliner->allowPages(mpOutliner->maRemovingPagesHdl, nPages);
}

void OutlinerView::Cut()
{
    if (allowRemovingSelection())
        mpEditView->Cut();
}

bool OutlinerView::PostKeyEvent(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    const sal_uInt16 nMode = mpOutliner->GetMode();
    const bool bLevels = nMode == OUTLINERMODE_OUTLINEOBJECT || nMode == OUTLINERMODE_OUTLINEVIEW;
    // In the modes with levels a plain Tab or Shift+Tab changes the depth of the selected
    // paragraphs and is used up here, even when the handler refuses the change.
    if (bLevels && rCode.GetCode() == KEY_TAB && !rCode.IsMod1() && !rCode.IsMod2())
    {
        ESelection aSel = GetSelection();
        aSel.Adjust();
        // Collected first: the depth-changed link may change the paragraphs.
        std::vector<Paragraph*> aParas;
        sal_uInt16 nTitles = 0;
        for (sal_uInt16 i = aSel.nStartPara; i <= aSel.nEndPara; ++i)
        {
            aParas.push_back(mpOutliner->GetParagraph(i));
            if (mpOutliner->HasParaFlag(aParas.back(), PARAFLAG_ISPAGE))
                ++nTitles;
        }
        // Tab makes titles text; Shift+Tab leaves them titles.
        if (!rCode.IsShift() && !mpOutliner->allowPages(mpOutliner->maIndentingPagesHdl, nTitles))
            return true;
        // Each paragraph is looked up again right before it is indented, since the handler called
        // for an earlier one may have removed it.
        for (Paragraph* pPara : aParas)
            if (mpOutliner->GetAbsPos(pPara) != EE_PARA_NOT_FOUND)
                mpOutliner->Indent(pPara, rCode.IsShift() ? -1 : 1);
        // Indented under a collapsed paragraph, the caret's paragraph opens it.
        const sal_uInt16 nCaret = GetSelection().nEndPara;
        // Opens the paragraphs before the caret, nearest first, and stops as soon as the caret's
        // paragraph is shown.
        for (sal_uInt16 i = nCaret; i > 0 && !mpOutliner->IsParagraphShown(nCaret);)
            mpOutliner->Expand(mpOutliner->GetParagraph(--i));
        return true;
    }
    // A key that replaces the selection removes the titles within it.
    const bool bReplaces = rKEvt.GetCharCode() >= 0x20 || rCode.GetCode() == KEY_RETURN ||
                           rCode.GetCode() == KEY_DELETE || rCode.GetCode() == KEY_BACKSPACE;
    if (bReplaces && !rCode.IsMod1() && !rCode.IsMod2() && mpEditView->HasSelection() &&
        !allowRemovingSelection())
        return true;
    if (rCode.GetCode() == KEY_RETURN && !rCode.IsMod1() && !rCode.IsMod2())
    {
        const sal_Int16 nSaved = mpOutliner->mnPendingDepth;
        // The paragraph that Return creates takes the depth of the one the selection ends in. The
        // pending depth is restored whatever the edit view returns.
        mpOutliner->mnPendingDepth = mpOutliner->GetDepth(GetSelection().nEndPara);
        const bool bDone = mpEditView->PostKeyEvent(rKEvt);
        mpOutliner->mnPendingDepth = nSaved;
        return bDone;
    }
    return mpEditView->PostKeyEvent(rKEvt);
}

bool OutlinerView::IsAllParaShowBullet() const
{
    ESelection aSel = GetSelection();
    aSel.Adjust();
    const sal_uInt16 nCount = mpOutliner->GetParagraphCount();
    for (sal_uInt16 n = aSel.nStartPara; n <= aSel.nEndPara && n < nCount; ++n)
        if (!static_cast<const QfxBoolItem&>(mpOutliner->GetParaAttrib(n, EE_PARA_BULLETSTATE))
                 .GetValue())
            return false;
    return true;
}

void OutlinerView::ToggleBullets()
{
    QfxItemSet aSet(mpOutliner->GetEmptyItemSet());
    // In a mixed selection bullets are switched on for all; they are switched off only when every
    // selected paragraph has them.
    aSet.Put(QfxBoolItem(EE_PARA_BULLETSTATE, !IsAllParaShowBullet()));
    mpOutliner->QuickSetAttribs(aSet, GetSelection());
    GetEditView().Invalidate();
}

// Only the sign of nDiff counts: negative moves the paragraphs one place up, anything else one
// place down. Returns false at the start or end of the text.
bool OutlinerView::AdjustHeight(long nDiff)
{
    ESelection aSel = GetSelection();
    aSel.Adjust();
    Outliner& rOutliner = *mpOutliner;
    const sal_uInt16 nCount = rOutliner.GetParagraphCount();
    const sal_uInt16 nFirst = aSel.nStartPara;
    const sal_Int16 nDepth = rOutliner.GetDepth(nFirst);
    sal_uInt16 nLast = aSel.nEndPara;
    // Deeper paragraphs behind the selection go along, measured against its first paragraph. With
    // depths 0, 1, 1, 0 and the caret in paragraph 0, paragraphs 0 to 2 move together.
    while (nLast + 1 < nCount && rOutliner.GetDepth(sal_uInt16(nLast + 1)) > nDepth)
        ++nLast;
    sal_uInt16 nTarget = 0;
    if (nDiff < 0)
    {
        if (nFirst == 0)
            return false;
        // Past the sibling before them and its deeper ones; where the paragraph before them
        // is their parent, just inside it: one place up never leaves a parent behind.
        nTarget = sal_uInt16(nFirst - 1);
        while (nTarget > 0 && rOutliner.GetDepth(nTarget) > nDepth)
            --nTarget;
        // With depths 0, 2, 1 paragraph 2 walks back over 1 to its parent 0, and the target
        // becomes 1, just behind the parent. If the parent stands directly before the paragraph,
        // the target stays on it and the paragraph moves out in front.
        if (rOutliner.GetDepth(nTarget) < nDepth && nTarget + 1 < nFirst)
            ++nTarget;
    }
    else
    {
        if (nLast + 1 >= nCount)
            return false;
        // Past the sibling after them and its deeper ones; past a shallower paragraph alone,
        // so that they become the first of its deeper ones.
        const sal_uInt16 nNext = sal_uInt16(nLast + 1);
        // With depths 0, 0, 1, 0 paragraph 0 passes its sibling 1 and that one's child 2, so the
        // target is 3.
        nTarget = sal_uInt16(nNext + 1);
        while (nTarget < nCount && rOutliner.GetDepth(nNext) >= nDepth &&
               rOutliner.GetDepth(nTarget) > rOutliner.GetDepth(nNext))
            ++nTarget;
    }
    if (!rOutliner.MoveParagraphs(nFirst, nLast, nTarget))
        return false;
    // The target counts as before the move. One paragraph moved from 0 to target 3 ends up at 2,
    // and the selection is shifted by the same distance.
    const sal_uInt16 nNewFirst =
        nTarget < nFirst ? nTarget : sal_uInt16(nTarget - (nLast - nFirst + 1));
    const int nShift = int(nNewFirst) - int(nFirst);
    SetSelection(ESelection(sal_uInt16(aSel.nStartPara + nShift), aSel.nStartPos,
                            sal_uInt16(aSel.nEndPara + nShift), aSel.nEndPos));
    return true;
}

void OutlinerView::setCollapsed(sal_uInt16 nFirst, sal_uInt16 nLast, bool bCollapse)
{
    Outliner& rOutliner = *mpOutliner;
    // The paragraph count bounds the loop as well, so callers may pass EE_PARA_ALL as the last
    // paragraph.
    for (sal_uInt16 i = nFirst; i <= nLast && i < rOutliner.GetParagraphCount(); ++i)
    {
        Paragraph* pPara = rOutliner.GetParagraph(i);
        if (bCollapse)
            rOutliner.Collapse(pPara);
        else
            rOutliner.Expand(pPara);
    }
    // The caret may not stay in a paragraph no longer shown: it goes to the end of the
    // shown paragraph before it, the one that hid it.
    ESelection aSel = GetSelection();
    // One hidden end is enough to reduce the selection to a caret. The walk back always finds a
    // place, as paragraph 0 has no parent that could hide it.
    if (!rOutliner.IsParagraphShown(aSel.nEndPara) || !rOutliner.IsParagraphShown(aSel.nStartPara))
    {
        sal_uInt16 nPara = aSel.nEndPara;
        while (nPara > 0 && !rOutliner.IsParagraphShown(nPara))
            --nPara;
        aSel = ESelection(nPara, rOutliner.GetTextLen(nPara));
    }
    SetSelection(aSel);
}

void OutlinerView::Expand()
{
    ESelection aSel = GetSelection();
    aSel.Adjust();
    setCollapsed(aSel.nStartPara, aSel.nEndPara, false);
}

void OutlinerView::Collapse()
{
    ESelection aSel = GetSelection();
    aSel.Adjust();
    setCollapsed(aSel.nStartPara, aSel.nEndPara, true);
}

void OutlinerView::ExpandAll()
{
    setCollapsed(0, EE_PARA_ALL, false);
}

void OutlinerView::CollapseAll()
{
    setCollapsed(0, EE_PARA_ALL, true);
}

bool OutlinerView::Paste()
{
    return pasteWith([this] { return mpEditView->Paste(); });
}

bool OutlinerView::DropText(const rtl::OUString& rText, const EPosition& rAt)
{
    Outliner& rOutliner = *mpOutliner;
    // Refused before the begin link is called, so that each begin of a drop is matched by its end.
    if (rAt.nPara >= rOutliner.GetParagraphCount() || rText.isEmpty())
        return false;
    rOutliner.maBeginDropHdl.Call(&rOutliner);
    // pasteWith takes its starting paragraph from the selection, so the caret has to be at the
    // drop position first.
    SetSelection(ESelection(rAt.nPara, sal_uInt16(rAt.nIndex)));
    // The text is inserted selected, and pasteWith reads the end of the inserted range from that
    // selection.
    const bool bDropped = pasteWith([&] { return mpEditView->InsertText(rText, true); });
    rOutliner.maEndDropHdl.Call(&rOutliner);
    return bDropped;
}

// Runs rInsert between the begin and end paste links. Meanwhile mbPasting holds back the inserted
// link for single paragraphs, and new paragraphs take the depth of the one the selection starts
// in.
bool OutlinerView::pasteWith(const std::function<bool()>& rInsert)
{
    Outliner& rOutliner = *mpOutliner;
    ESelection aSel = GetSelection();
    aSel.Adjust();
    const sal_uInt16 nStart = aSel.nStartPara;
    PasteOrDropInfos aInfos{nStart, nStart};
    rOutliner.maBeginPasteOrDropHdl.Call(&aInfos);
    const sal_Int16 nSavedDepth = rOutliner.mnPendingDepth;
    rOutliner.mnPendingDepth = rOutliner.GetDepth(nStart);
    rOutliner.mbPasting = true;
    const bool bPasted = rInsert();
    rOutliner.mbPasting = false;
    rOutliner.mnPendingDepth = nSavedDepth;
    ESelection aPasted = GetSelection();
    aPasted.Adjust();
    // Three lines pasted into paragraph 2 leave the selection ending in 4, so the range is 2 to 4.
    // In it only paragraphs without a style receive that of paragraph 2.
    aInfos.nEndPara = aPasted.nEndPara;
    // A pasted line continues the paragraph it breaks: it keeps that paragraph's style.
    if (QfxStyleSheet* pSheet = rOutliner.GetStyleSheet(nStart))
        for (sal_uInt16 i = sal_uInt16(nStart + 1); i <= aInfos.nEndPara; ++i)
            if (!rOutliner.GetStyleSheet(i))
                rOutliner.SetStyleSheet(i, pSheet);
    // Called last, so that the handler finds the paragraphs with their depths and styles in place.
    rOutliner.maEndPasteOrDropHdl.Call(&aInfos);
    return bPasted;
}

ESelection OutlinerView::GetSelection() const
{
    return mpEditView->GetSelection();
}

void OutlinerView::SetSelection(const ESelection& rSel)
{
    mpEditView->SetSelection(rSel);
}

// Goes straight to the edit view: unlike Paste and DropText it calls no paste links and sets no
// pending depth.
bool OutlinerView::InsertText(const rtl::OUString& rText, bool bSelect)
{
    return mpEditView->InsertText(rText, bSelect);
}

void OutlinerView::InsertField(const QfxPoolItem& rField)
{
    mpEditView->InsertField(rField);
}

bool OutlinerView::IsWrongSpelledWordAtPos(const Point& rPosPixel) const
{
    return mpEditView->IsWrongSpelledWordAtPos(rPosPixel);
}

bool OutlinerView::IsCursorAtWrongSpelledWord() const
{
    return mpEditView->IsCursorAtWrongSpelledWord();
}

void OutlinerView::ExecuteSpellPopup(const Point& rPosPixel, const Link& rCallback)
{
    mpEditView->ExecuteSpellPopup(rPosPixel, rCallback);
}

const QvxFieldItem* OutlinerView::GetFieldAtSelection() const
{
    return mpEditView->GetFieldAtSelection();
}

sal_uInt16 OutlinerView::StartSearchAndReplace(const QvxSearchItem& rItem)
{
    return mpEditView->StartSearchAndReplace(rItem);
}

ErrCode OutlinerView::Read(QvStream& rInput, const rtl::OUString& rBaseURL, EETextFormat eFormat,
                           bool bSelect)
{
    // Read into an engine of its own, so that a failed read leaves this text untouched.
    EditEngine aReader(mpOutliner->GetEmptyItemSetPool());
    const ErrCode nError = aReader.Read(rInput, rBaseURL, eFormat);
    // Only the text is taken over; attributes that were read stay behind in aReader.
    if (nError == ERRCODE_NONE)
        InsertText(aReader.GetText(), bSelect);
    return nError;
}
