// The edit engine: paragraphs with their attributes and styles, text objects, selections and
// changes.
#include <shapekit/editeng.hxx>

#include <shapekit/editview.hxx>

#include "editlayout.hxx"
#include "rtfread.hxx"

#include <itemstore/itempool.hxx>
#include <itemstore/items.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/itemids.hxx>
#include <uitools/style.hxx>

#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>
#include <rtl/ustrbuf.hxx>

#include <algorithm>
#include <cassert>

// Keeps a text as a list of paragraphs, each with its string, attributes, style and marked
// misspellings, and edits, copies, spell-checks, measures and paints it. A position is a paragraph
// index plus a character index, and a range stops just before its end. Edits of the text change
// the paragraph list and then go through textChanged, which marks the engine modified and calls
// the notify handler. Geometry and painting ask a layout that is built on first use and can be
// dropped. Between edits the list holds at least one paragraph, which much of the index arithmetic
// relies on.
void ESelection::Adjust()
{
    if (nStartPara > nEndPara || (nStartPara == nEndPara && nStartPos > nEndPos))
    {
        std::swap(nStartPara, nEndPara);
        std::swap(nStartPos, nEndPos);
    }
}

// ---- text object

EditTextObject::EditTextObject(const EditTextObject& r)
    : maParas(r.maParas), mbVertical(r.mbVertical)
{
    // paragraph attribute sets are shared read-only between copies; deep-copy them so that a
    // copy may outlive or change independently of its source
    for (EEParaData& p : maParas)
        if (p.pParaAttribs)
            p.pParaAttribs.reset(p.pParaAttribs->Clone(true));
}

EditTextObject::~EditTextObject() = default;

rtl::OUString EditTextObject::GetText(sal_uInt16 para) const
{
    return para < maParas.size() ? maParas[para].aText : rtl::OUString();
}

// Null stands both for a paragraph past the end and for one without an attribute set. The set
// still belongs to this object.
const QfxItemSet* EditTextObject::GetParaAttribs(sal_uInt16 para) const
{
    return para < maParas.size() ? maParas[para].pParaAttribs.get() : nullptr;
}

// Both outputs stay untouched when the paragraph does not exist, so callers should give them a
// value first.
void EditTextObject::GetStyleSheet(sal_uInt16 para, rtl::OUString& name, sal_uInt16& family) const
{
    if (para < maParas.size())
    {
        name = maParas[para].aStyleName;
        family = maParas[para].nStyleFamily;
    }
}

// Records the style by name and family only. The sheet pointer is cleared because it would still
// lead to the former style; EditEngine::SetText looks the sheet up again when it has a style sheet
// pool.
void EditTextObject::SetStyleSheet(sal_uInt16 para, const rtl::OUString& name, sal_uInt16 family)
{
    if (para < maParas.size())
    {
        maParas[para].aStyleName = name;
        maParas[para].nStyleFamily = family;
        maParas[para].pStyle = nullptr;
    }
}

// Follows a renamed style. The family is compared too, since a style of another family may bear
// the same name. The result says whether a paragraph used the old name.
bool EditTextObject::ChangeStyleSheetName(sal_uInt16 family, const rtl::OUString& oldName,
                                          const rtl::OUString& newName)
{
    bool changed = false;
    for (EEParaData& p : maParas)
        if (p.nStyleFamily == family && p.aStyleName == oldName)
        {
            p.aStyleName = newName;
            changed = true;
        }
    return changed;
}

// Compares by content. Style sheet pointers are left out, as name and family stand for them, but
// misspelling marks count: two texts with the same words differ when only one of them has its
// marks.
bool EditTextObject::operator==(const EditTextObject& r) const
{
    if (mbVertical != r.mbVertical || maParas.size() != r.maParas.size())
        return false;
    for (std::size_t i = 0; i < maParas.size(); ++i)
    {
        const EEParaData& a = maParas[i];
        const EEParaData& b = r.maParas[i];
        if (a.aText != b.aText || a.aStyleName != b.aStyleName || a.nStyleFamily != b.nStyleFamily)
            return false;
        // A missing attribute set equals an empty one; otherwise a paragraph that never had
        // attributes would differ from one that lost them all.
        const bool aHas = a.pParaAttribs && a.pParaAttribs->Count();
        const bool bHas = b.pParaAttribs && b.pParaAttribs->Count();
        if (aHas != bHas || (aHas && !(*a.pParaAttribs == *b.pParaAttribs)))
            return false;
        if (a.aCharAttribs.size() != b.aCharAttribs.size() || a.aWrongs != b.aWrongs)
            return false;
        // Runs are compared pairwise in stored order, so the same runs listed in another order
        // make the texts unequal.
        for (std::size_t k = 0; k < a.aCharAttribs.size(); ++k)
        {
            const EECharAttrib& x = a.aCharAttribs[k];
            const EECharAttrib& y = b.aCharAttribs[k];
            if (x.nStart != y.nStart || x.nEnd != y.nEnd || !(*x.pItem == *y.pItem))
                return false;
        }
    }
    return true;
}

// ---- engine

EditEngine::EditEngine(QfxItemPool* pool) : mpPool(pool)
{
    // A new engine has one empty paragraph, as after Clear, but no ParagraphInserted call is made
    // for it.
    maParas.emplace_back();
}

EditEngine::~EditEngine()
{
    // The layout was built on this engine, so it goes first, while the paragraphs are still there.
    mpLayout.reset();
    maParas.clear();
    mpEmptySet.reset();
}

QfxItemSet EditEngine::GetEmptyItemSet() const
{
    return QfxItemSet(*mpPool, {EE_PARA_START, EE_ITEMS_END});
}

// Restores the rule of at least one paragraph after the list was emptied. Several methods take the
// last index as size() - 1 in 16 bits; with an empty list that would wrap to 65535 and let their
// loops run past the end.
void EditEngine::ensureOneParagraph()
{
    if (maParas.empty())
    {
        maParas.emplace_back();
        ParagraphInserted(0);
    }
}

rtl::OUString EditEngine::GetText(sal_uInt16 para) const
{
    return para < maParas.size() ? maParas[para].aText : rtl::OUString();
}

sal_uInt16 EditEngine::GetTextLen(sal_uInt16 para) const
{
    return para < maParas.size() ? sal_uInt16(maParas[para].aText.getLength()) : 0;
}

rtl::OUString EditEngine::GetText() const
{
    rtl::OUStringBuffer buf;
    for (std::size_t i = 0; i < maParas.size(); ++i)
    {
        if (i)
            buf.append(u'\n');
        buf.append(maParas[i].aText);
    }
    return buf.makeStringAndClear();
}

// Joins the selected pieces with a line feed between paragraphs. Positions past a paragraph's end
// are cut to its length. With the paragraphs "abcd" and "efgh", a selection from (0, 2) to (1, 1)
// gives "cd", a line feed and "e".
rtl::OUString EditEngine::GetText(const ESelection& selIn) const
{
    ESelection sel(selIn);
    sel.Adjust();
    rtl::OUStringBuffer buf;
    const sal_uInt16 last = std::min<sal_uInt16>(sel.nEndPara, sal_uInt16(maParas.size() - 1));
    for (sal_uInt16 p = sel.nStartPara; p <= last; ++p)
    {
        const rtl::OUString& t = maParas[p].aText;
        const sal_Int32 from =
            p == sel.nStartPara ? std::min<sal_Int32>(sel.nStartPos, t.getLength()) : 0;
        const sal_Int32 to =
            p == sel.nEndPara ? std::min<sal_Int32>(sel.nEndPos, t.getLength()) : t.getLength();
        if (p != sel.nStartPara)
            buf.append(u'\n');
        if (to > from)
            buf.append(t.copy(from, to - from));
    }
    return buf.makeStringAndClear();
}

// Works on the result of GetText and replaces each field's placeholder character by what the field
// shows. Text without a placeholder is returned as it is.
rtl::OUString EditEngine::GetShownText(const ESelection& selIn) const
{
    ESelection sel(selIn);
    sel.Adjust();
    const rtl::OUString aText = GetText(sel);
    if (aText.indexOf(CH_FEATURE) < 0)
        return aText;
    // The text runs over the selected paragraphs with a line feed between them: walk both.
    rtl::OUStringBuffer buf;
    sal_uInt16 para = sel.nStartPara;
    sal_Int32 pos = sel.nStartPos;
    for (sal_Int32 i = 0; i < aText.getLength(); ++i, ++pos)
    {
        const sal_Unicode c = aText[i];
        // A line feed can also stand inside a paragraph as a line break, so only one at or past
        // the paragraph's length leads to the next paragraph. The position becomes -1 because the
        // loop's own step then brings it to 0.
        if (c == u'\n' && pos >= maParas[para].aText.getLength())
        {
            ++para;
            pos = -1;
            buf.append(c);
            continue;
        }
        const QvxFieldItem* pField = nullptr;
        if (c == CH_FEATURE)
            for (const EECharAttrib& rAttrib : maParas[para].aCharAttribs)
                if (rAttrib.nStart == pos)
                    if (const auto* p = dynamic_cast<const QvxFieldItem*>(rAttrib.pItem.get()))
                        pField = p;
        if (pField)
        {
            std::optional<Color> oColor;
            const rtl::OUString aShown = GetLayoutFieldText(*pField, para, sal_uInt16(pos), oColor);
            // A link without a text of its own shows its address.
            const auto* pURL = dynamic_cast<const QvxURLField*>(pField->GetField());
            buf.append(aShown.isEmpty() && pURL ? pURL->GetURL() : aShown);
        }
        else
            buf.append(c);
    }
    return buf.makeStringAndClear();
}

sal_uInt32 EditEngine::GetTextLen() const
{
    sal_uInt32 n = 0;
    for (const EEParaData& p : maParas)
        n += sal_uInt32(p.aText.getLength());
    return n;
}

// Splits plain text at its line feeds. Clear leaves one paragraph, which takes the first piece,
// and the others are inserted behind it. A text with two line feeds gives three paragraphs, even
// if some are empty, and an empty text gives one empty paragraph.
void EditEngine::SetText(const rtl::OUString& text)
{
    Clear();
    maParas.front().aText = rtl::OUString();
    sal_Int32 start = 0;
    sal_uInt16 para = 0;
    for (;;)
    {
        const sal_Int32 lf = text.indexOf(u'\n', start);
        const rtl::OUString piece = text.copy(start, (lf < 0 ? text.getLength() : lf) - start);
        if (para == 0)
            maParas.front().aText = piece;
        else
            InsertParagraph(para, piece);
        ++para;
        if (lf < 0)
            break;
        start = lf + 1;
    }
    textChanged();
}

// Copies the object's paragraphs, so the object stays the caller's and later edits do not reach
// it. Attribute sets are cloned into this engine's pool, and named styles are looked up in its
// style sheet pool; without such a pool the sheet pointer stays as the object had it.
void EditEngine::SetText(const EditTextObject& text)
{
    // A new text is laid out anew, in whatever the engine's defaults are now.
    if (mpLayout)
        mpLayout->Drop();
    maParas.clear();
    ParagraphsCleared();
    for (sal_uInt16 i = 0; i < text.GetParagraphCount(); ++i)
    {
        EEParaData p = text.paras()[i];
        if (p.pParaAttribs)
            p.pParaAttribs.reset(p.pParaAttribs->Clone(true, mpPool));
        if (mpStyleSheetPool && !p.aStyleName.isEmpty())
            p.pStyle = static_cast<QfxStyleSheet*>(
                mpStyleSheetPool->Find(p.aStyleName, QfxStyleFamily(p.nStyleFamily)));
        maParas.push_back(std::move(p));
        // Called when the paragraph is already in the list, so that its index can be used.
        // Listeners of the notify handler hear of the whole text once, at the end.
        ParagraphInserted(i);
    }
    ensureOneParagraph();
    mbVertical = text.IsVertical();
    textChanged();
}

void EditEngine::Clear()
{
    if (mpLayout)
        mpLayout->Drop();
    // ParagraphsCleared is called while the list is empty; ensureOneParagraph then announces the
    // fresh paragraph with ParagraphInserted(0).
    maParas.clear();
    ParagraphsCleared();
    ensureOneParagraph();
    textChanged();
}

ErrCode EditEngine::Read(QvStream& rInput, const rtl::OUString&, EETextFormat eFormat)
{
    std::vector<sal_Int16> levels;
    return ReadWithLevels(rInput, eFormat, levels);
}

// Takes RTF and refuses other formats. The input is parsed in full before anything changes, so
// after an error both the engine's text and rLevels are as before. On success rLevels has one
// entry for each paragraph, in the same order.
ErrCode EditEngine::ReadWithLevels(QvStream& rInput, EETextFormat eFormat,
                                   std::vector<sal_Int16>& rLevels)
{
    if (eFormat != EE_FORMAT_RTF)
        return ERRCODE_IO_NOTSUPPORTED;
    std::vector<shapekit::rtf::Paragraph> paragraphs;
    const ErrCode error = shapekit::rtf::Read(rInput, paragraphs);
    if (error != ERRCODE_NONE)
        return error;
    EditTextObject text;
    rLevels.clear();
    for (shapekit::rtf::Paragraph& r : paragraphs)
    {
        EEParaData data;
        data.aText = std::move(r.aText);
        text.paras().push_back(std::move(data));
        rLevels.push_back(r.nLevel);
    }
    // Input without paragraphs still gives one empty paragraph at level 0. SetText would add the
    // paragraph by itself, but then rLevels would lack its entry.
    if (text.paras().empty())
    {
        text.paras().emplace_back();
        rLevels.push_back(0);
    }
    // SetText takes the writing direction from the object, so the engine's own is handed over
    // first to survive the reading.
    text.SetVertical(mbVertical);
    SetText(text);
    return ERRCODE_NONE;
}

// An index past the end appends. The text is stored as given: line feeds in it start no new
// paragraphs, so SetText and QuickInsertText cut it up beforehand.
void EditEngine::InsertParagraph(sal_uInt16 para, const rtl::OUString& text)
{
    if (para > maParas.size())
        para = sal_uInt16(maParas.size());
    EEParaData data;
    data.aText = text;
    maParas.insert(maParas.begin() + para, std::move(data));
    ParagraphInserted(para);
    textChanged(EE_NOTIFY_PARAGRAPHINSERTED, para);
}

void EditEngine::RemoveParagraph(sal_uInt16 para)
{
    if (para >= maParas.size())
        return;
    // Comes before the erase, while the index still means the paragraph that goes. If it was the
    // only one, an empty paragraph takes its place.
    ParagraphDeleted(para);
    maParas.erase(maParas.begin() + para);
    ensureOneParagraph();
    textChanged(EE_NOTIFY_PARAGRAPHREMOVED, para);
}

// Moves the paragraphs first to last in front of the one at target, with target counted before the
// move. For A B C D E, moving 1 to 2 to target 4 gives A D B C E, and to target 0 gives B C A D E.
// A target from first to last + 1 would move nothing and is ruled out by the assertion.
void EditEngine::MoveParagraphRange(sal_uInt16 first, sal_uInt16 last, sal_uInt16 target)
{
    assert(first <= last && last < maParas.size() && target <= maParas.size());
    assert(target < first || target > last + 1);
    const auto begin = maParas.begin();
    if (target < first)
        std::rotate(begin + target, begin + first, begin + last + 1);
    else
        std::rotate(begin + first, begin + last + 1, begin + target);
    textChanged();
}

void EditEngine::SetParagraphText(sal_uInt16 para, const rtl::OUString& text)
{
    if (para < maParas.size())
    {
        // Attribute runs and misspelling marks hold positions in the old string, so they go with
        // it. Paragraph attributes and the style stay.
        maParas[para].aText = text;
        maParas[para].aCharAttribs.clear();
        maParas[para].aWrongs.clear();
        textChanged();
    }
}

// Deletes the range and joins what is left of its first and last paragraphs. With "abcd" and
// "efgh", deleting (0, 2) to (1, 1) leaves "abfgh"; a run over "fgh" moves from 1-4 to 2-5. The
// surviving paragraph keeps the first one's style and paragraph attributes. A start paragraph past
// the end deletes nothing.
void EditEngine::QuickDelete(const ESelection& selIn)
{
    ESelection sel(selIn);
    sel.Adjust();
    if (maParas.empty() || sel.nStartPara >= maParas.size())
        return;
    const sal_uInt16 endPara = std::min<sal_uInt16>(sel.nEndPara, sal_uInt16(maParas.size() - 1));
    const rtl::OUString& first = maParas[sel.nStartPara].aText;
    const rtl::OUString& last = maParas[endPara].aText;
    const sal_Int32 from = std::min<sal_Int32>(sel.nStartPos, first.getLength());
    const sal_Int32 to = endPara == sel.nEndPara
                             ? std::min<sal_Int32>(sel.nEndPos, last.getLength())
                             : last.getLength();
    // Built before the erasing below, since first and last refer to strings inside maParas that
    // may be destroyed by it.
    const rtl::OUString joined = first.copy(0, from) + last.copy(to);
    // What the attributes cover outside the deleted text stays where that text goes: the
    // first paragraph's before it, the last one's after it.
    std::vector<EECharAttrib> attribs;
    for (const EECharAttrib& a : maParas[sel.nStartPara].aCharAttribs)
    {
        if (endPara == sel.nStartPara && a.nEnd > to)
            continue; // taken with the last paragraph's below
        if (a.nStart < from)
            attribs.push_back({a.pItem, a.nStart, sal_uInt16(std::min<sal_Int32>(a.nEnd, from))});
    }
    // Within a single paragraph a run can reach over both ends of the deleted text. In "abcdef"
    // with 2-4 deleted, a run 1-5 keeps its start, and its end becomes 5 - 4 + 2 = 3, so it covers
    // "be" in "abef".
    for (const EECharAttrib& a : maParas[endPara].aCharAttribs)
        if (a.nEnd > to)
            attribs.push_back({a.pItem,
                               sal_uInt16(endPara == sel.nStartPara && a.nStart < from
                                              ? a.nStart
                                              : std::max<sal_Int32>(a.nStart, to) - to + from),
                               sal_uInt16(a.nEnd - to + from)});
    // Goes from back to front, so that the indices of the paragraphs still to be erased stay
    // right.
    for (sal_uInt16 p = endPara; p > sel.nStartPara; --p)
    {
        ParagraphDeleted(p);
        maParas.erase(maParas.begin() + p);
    }
    maParas[sel.nStartPara].aText = joined;
    maParas[sel.nStartPara].aWrongs.clear();
    maParas[sel.nStartPara].aCharAttribs = std::move(attribs);
    textChanged();
}

// A field lives in the text as one CH_FEATURE character with the field item set over just that
// character. GetShownText finds the item by its start, so the two must stay at the same place. A
// selected range is replaced.
void EditEngine::QuickInsertField(const QfxPoolItem& field, const ESelection& sel)
{
    ESelection aAt(sel);
    aAt.Adjust();
    QuickInsertText(rtl::OUString(CH_FEATURE), aAt);
    QfxItemSet aSet = GetEmptyItemSet();
    aSet.Put(field);
    QuickSetAttribs(aSet, ESelection(aAt.nStartPara, aAt.nStartPos, aAt.nStartPara,
                                     sal_uInt16(aAt.nStartPos + 1)));
}

namespace
{
// The character attributes from the position on, taken out of the paragraph's to move with the
// text after it; one the position falls inside grows by nGrow when the inserted text stays in
// its paragraph, else it is cut in two there.
std::vector<EECharAttrib> takeAttribsFrom(std::vector<EECharAttrib>& rAttribs, sal_Int32 nAt,
                                          std::optional<sal_Int32> nGrow)
{
    std::vector<EECharAttrib> aTail;
    std::vector<EECharAttrib> aKept;
    for (EECharAttrib& r : rAttribs)
    {
        // A run starting at the position moves with the tail, and one ending there stays without
        // growing, so text inserted between two runs takes on neither.
        if (r.nStart >= nAt)
        {
            aTail.push_back(std::move(r));
            continue;
        }
        // For a run 1-5 and position 3, growing by 2 gives 1-7. Without nGrow the run is cut: 1-3
        // stays, and 3-5 goes into the tail with its own copy of the item.
        if (r.nEnd > nAt && nGrow)
            r.nEnd = sal_uInt16(r.nEnd + *nGrow);
        else if (r.nEnd > nAt)
        {
            aTail.push_back(
                {std::shared_ptr<QfxPoolItem>(r.pItem->Clone()), sal_uInt16(nAt), r.nEnd});
            r.nEnd = sal_uInt16(nAt);
        }
        aKept.push_back(std::move(r));
    }
    rAttribs = std::move(aKept);
    return aTail;
}

void putAttribsBack(std::vector<EECharAttrib>& rAttribs, std::vector<EECharAttrib> aTail,
                    sal_Int32 nShift)
{
    // The tail's runs still hold their positions in the old paragraph. The shift is negative when
    // the text after the insertion now starts nearer to its paragraph's front than before.
    for (EECharAttrib& r : aTail)
    {
        r.nStart = sal_uInt16(r.nStart + nShift);
        r.nEnd = sal_uInt16(r.nEnd + nShift);
        rAttribs.push_back(std::move(r));
    }
}
} // namespace

// Finds the caret place for new text. A selected range is deleted first and collapses to its
// start, hence the adjusted start. A paragraph past the end becomes the last one, and the position
// is cut to the paragraph's length.
ESelection EditEngine::clearForInsert(const ESelection& sel)
{
    if (sel.HasRange())
        QuickDelete(sel);
    ESelection pos(sel);
    pos.Adjust();
    if (pos.nStartPara >= maParas.size())
        pos.nStartPara = sal_uInt16(maParas.size() - 1);
    const sal_Int32 len = maParas[pos.nStartPara].aText.getLength();
    return ESelection(pos.nStartPara, sal_uInt16(std::min<sal_Int32>(pos.nStartPos, len)));
}

// Tests the limits on paragraph length and paragraph count as if the selection were already
// replaced, but changes nothing. QuickInsertText asks before it deletes, so a refused insertion
// leaves the selected text in place.
bool EditEngine::CanInsertText(const rtl::OUString& text, const ESelection& sel) const
{
    ESelection aSel(sel);
    aSel.Adjust();
    const sal_Int32 nLast = sal_Int32(maParas.size()) - 1;
    const sal_Int32 nStartPara = std::min<sal_Int32>(aSel.nStartPara, nLast);
    const sal_Int32 nEndPara = std::min<sal_Int32>(aSel.nEndPara, nLast);
    const rtl::OUString& rFirst = maParas[nStartPara].aText;
    const rtl::OUString& rLast = maParas[nEndPara].aText;
    // What stays before and after the selection joins the first and last pieces of the text.
    const sal_Int32 nHead = std::min<sal_Int32>(aSel.nStartPos, rFirst.getLength());
    const sal_Int32 nTail =
        rLast.getLength() - std::min<sal_Int32>(nEndPara == nStartPara
                                                    ? std::max<sal_Int32>(aSel.nEndPos, nHead)
                                                    : aSel.nEndPos,
                                                rLast.getLength());
    // Starts from the count that remains once the selection is gone, and each line feed adds one.
    // With three paragraphs, a selection from the first into the second and two line feeds in the
    // text, that is 3 - 1 + 2 = 4.
    sal_Int64 nParas = sal_Int64(maParas.size()) - (nEndPara - nStartPara);
    sal_Int32 nPieceStart = 0;
    // Runs one step past the text, so that the last piece, which has no line feed behind it, is
    // measured too.
    for (sal_Int32 i = 0; i <= text.getLength(); ++i)
    {
        if (i < text.getLength() && text[i] != u'\n')
            continue;
        sal_Int64 nLen = i - nPieceStart;
        if (nPieceStart == 0)
            nLen += nHead;
        if (i == text.getLength())
            nLen += nTail;
        if (nLen > EE_PARA_MAX_LEN)
            return false;
        if (i < text.getLength() && ++nParas > EE_PARA_MAX_COUNT)
            return false;
        nPieceStart = i + 1;
    }
    return true;
}

// Cuts the paragraph at the caret, appends the text piece by piece, and puts what stood behind the
// caret, with its attributes, after the last piece. Text that would break the limits is not
// inserted.
void EditEngine::QuickInsertText(const rtl::OUString& text, const ESelection& sel)
{
    if (!CanInsertText(text, sel))
        return;
    const ESelection pos = clearForInsert(sel);
    EEParaData& para = maParas[pos.nStartPara];
    const sal_Int32 at = pos.nStartPos;
    const rtl::OUString tail = para.aText.copy(at);
    para.aText = para.aText.copy(0, at);
    para.aWrongs.clear();
    const bool bSplits = text.indexOf(u'\n') >= 0;
    std::vector<EECharAttrib> aTailAttribs = takeAttribsFrom(
        para.aCharAttribs, at, bSplits ? std::nullopt : std::optional<sal_Int32>(text.getLength()));
    // line feeds in the text start new paragraphs
    sal_Int32 start = 0;
    sal_uInt16 p = pos.nStartPara;
    for (;;)
    {
        const sal_Int32 lf = text.indexOf(u'\n', start);
        const rtl::OUString piece = text.copy(start, (lf < 0 ? text.getLength() : lf) - start);
        // Uses the index and not the reference para: InsertParagraph adds to the vector, which may
        // move its elements and leave the reference dangling.
        maParas[p].aText += piece;
        if (lf < 0)
            break;
        start = lf + 1;
        InsertParagraph(++p, rtl::OUString());
    }
    // Must run before the tail is appended, because the length here is the tail's new start.
    // Inserting "XY" at 2 in "abcd" makes "abXY", a shift of 4 - 2 = 2. With a line feed after the
    // X, the last paragraph is "Y" and the shift is 1 - 2 = -1.
    putAttribsBack(maParas[p].aCharAttribs, std::move(aTailAttribs),
                   maParas[p].aText.getLength() - at);
    maParas[p].aText += tail;
    textChanged();
}

void EditEngine::QuickInsertLineBreak(const ESelection& sel)
{
    // A line feed inside a paragraph's text ends a line there, not the paragraph.
    const ESelection pos = clearForInsert(sel);
    EEParaData& para = maParas[pos.nStartPara];
    para.aText = para.aText.copy(0, pos.nStartPos) + u"\n" + para.aText.copy(pos.nStartPos);
    para.aWrongs.clear();
    // One character comes in, so a run around the caret grows by 1 and the runs behind it move by
    // 1. The inner call has emptied the list of those runs before they are put back.
    putAttribsBack(para.aCharAttribs, takeAttribsFrom(para.aCharAttribs, pos.nStartPos, 1), 1);
    textChanged();
}

namespace
{
// A new value of a character attribute replaces the old one over its range: what an older
// attribute of the same id covered there is cut out (it may split in two).
void clipCharAttribs(std::vector<EECharAttrib>& rAttribs, sal_uInt16 which, sal_uInt16 from,
                     sal_uInt16 to)
{
    // An empty range cuts nothing. Otherwise an old run 0-10 under a new range 3-6 leaves 0-3 and
    // 6-10, while runs of other ids or outside the range pass unchanged.
    if (from >= to)
        return;
    std::vector<EECharAttrib> aKept;
    for (EECharAttrib& r : rAttribs)
    {
        if (!r.pItem || r.pItem->Which() != which || r.nEnd <= from || r.nStart >= to)
        {
            aKept.push_back(std::move(r));
            continue;
        }
        if (r.nStart < from)
        {
            EECharAttrib aBefore{std::shared_ptr<QfxPoolItem>(r.pItem->Clone()), r.nStart, from};
            aKept.push_back(std::move(aBefore));
        }
        if (r.nEnd > to)
            aKept.push_back(EECharAttrib{r.pItem, to, r.nEnd});
    }
    // The rear piece of a split run may start behind runs that follow it in the list, so the order
    // by start has to be restored.
    std::stable_sort(aKept.begin(), aKept.end(),
                     [](const EECharAttrib& a, const EECharAttrib& b)
                     { return a.nStart < b.nStart; });
    rAttribs = std::move(aKept);
}
} // namespace

void EditEngine::QuickSetAttribs(const QfxItemSet& set, const ESelection& selIn)
{
    ESelection sel(selIn);
    sel.Adjust();
    const sal_uInt16 last = std::min<sal_uInt16>(sel.nEndPara, sal_uInt16(maParas.size() - 1));
    for (sal_uInt16 p = sel.nStartPara; p <= last; ++p)
    {
        EEParaData& para = maParas[p];
        const sal_uInt16 from = p == sel.nStartPara ? sel.nStartPos : 0;
        const sal_uInt16 to =
            p == sel.nEndPara
                ? std::min<sal_uInt16>(sel.nEndPos, sal_uInt16(para.aText.getLength()))
                : sal_uInt16(para.aText.getLength());
        QfxItemIter it(set);
        for (const QfxPoolItem* item = it.FirstItem(); item; item = it.NextItem())
        {
            const sal_uInt16 which = item->Which();
            // Paragraph items go to the whole paragraph even when only a part of it is selected;
            // only the other items become runs over the range.
            if (which >= EE_PARA_START && which <= EE_PARA_END)
            {
                if (!para.pParaAttribs)
                    para.pParaAttribs = std::make_shared<QfxItemSet>(GetEmptyItemSet());
                para.pParaAttribs->Put(*item);
            }
            else
            {
                // Clears the way first, so that two runs of one id do not overlap where the new
                // value goes.
                clipCharAttribs(para.aCharAttribs, which, from, to);
                EECharAttrib a;
                // The run gets its own copy of the item, as the caller's set may be gone long
                // before the text is.
                a.pItem.reset(item->Clone());
                a.nStart = from;
                a.nEnd = to;
                // Kept in order of their starts, as readers of the runs expect.
                auto at = std::upper_bound(para.aCharAttribs.begin(), para.aCharAttribs.end(), from,
                                           [](sal_uInt16 n, const EECharAttrib& r)
                                           { return n < r.nStart; });
                para.aCharAttribs.insert(at, std::move(a));
            }
        }
    }
    textChanged();
}

// An id of 0 removes the runs of every id. When nothing matches, the method returns without a
// notification.
void EditEngine::QuickRemoveCharAttribs(sal_uInt16 para, sal_uInt16 which)
{
    if (para >= maParas.size())
        return;
    auto& attribs = maParas[para].aCharAttribs;
    const auto gone = std::remove_if(attribs.begin(), attribs.end(),
                                     [&](const EECharAttrib& a)
                                     { return which == 0 || a.pItem->Which() == which; });
    if (gone == attribs.end())
        return;
    attribs.erase(gone, attribs.end());
    textChanged();
}

// Replaces the paragraph's own attributes as a whole: the copy starts empty, so what the given set
// lacks is lost. Use QuickSetAttribs to add to them.
void EditEngine::SetParaAttribs(sal_uInt16 para, const QfxItemSet& set)
{
    if (para >= maParas.size())
        return;
    std::shared_ptr<QfxItemSet> copy = std::make_shared<QfxItemSet>(GetEmptyItemSet());
    copy->Put(set, false);
    maParas[para].pParaAttribs = std::move(copy);
    textChanged();
}

const QfxItemSet& EditEngine::GetParaAttribs(sal_uInt16 para) const
{
    if (para < maParas.size() && maParas[para].pParaAttribs)
        return *maParas[para].pParaAttribs;
    // Paragraphs without a set share one empty set, made on first need. It belongs to the engine,
    // so the returned reference must not outlive it.
    if (!mpEmptySet)
        mpEmptySet.reset(new QfxItemSet(GetEmptyItemSet()));
    return *mpEmptySet;
}

// Asks for the paragraph's own attributes only, not for what its style brings; GetParaAttrib
// relies on this to let them win over the style.
bool EditEngine::HasParaAttrib(sal_uInt16 para, sal_uInt16 which) const
{
    return para < maParas.size() && maParas[para].pParaAttribs &&
           maParas[para].pParaAttribs->GetItemState(which, false) == QFX_ITEM_SET;
}

// Looks at the paragraph's own attributes first, then at its style, and last at the pool's
// default, so there is a value even for a paragraph that does not exist.
const QfxPoolItem& EditEngine::GetParaAttrib(sal_uInt16 para, sal_uInt16 which) const
{
    if (HasParaAttrib(para, which))
        return maParas[para].pParaAttribs->Get(which, false);
    if (para < maParas.size() && maParas[para].pStyle)
        return maParas[para].pStyle->GetItemSet().Get(which);
    return mpPool->GetDefaultItem(which);
}

void EditEngine::RemoveAttribs(const ESelection& selIn, bool removeParaAttribs, sal_uInt16 which)
{
    ESelection sel(selIn);
    sel.Adjust();
    const sal_uInt16 last = std::min<sal_uInt16>(sel.nEndPara, sal_uInt16(maParas.size() - 1));
    for (sal_uInt16 p = sel.nStartPara; p <= last; ++p)
    {
        QuickRemoveCharAttribs(p, which);
        if (removeParaAttribs && maParas[p].pParaAttribs)
            maParas[p].pParaAttribs->ClearItem(which);
    }
    // Needed even though QuickRemoveCharAttribs notifies by itself: that call stays silent when
    // only paragraph attributes were cleared.
    textChanged();
}

// The nearest setting wins: a run over the position, then the paragraph's attribute, then its
// style, then the engine's default language. A run 0-4 covers position 3 but not 4.
sal_uInt16 EditEngine::GetLanguage(sal_uInt16 para, sal_uInt16 pos) const
{
    const auto languageOf = [](const QfxPoolItem& rItem)
    { return sal_uInt16(static_cast<const QfxEnumItem&>(rItem).GetValue()); };
    if (para >= maParas.size())
        return mnDefLanguage;
    for (const EECharAttrib& r : maParas[para].aCharAttribs)
        if (r.pItem && r.pItem->Which() == EE_CHAR_LANGUAGE && r.nStart <= pos && pos < r.nEnd)
            return languageOf(*r.pItem);
    if (HasParaAttrib(para, EE_CHAR_LANGUAGE))
        return languageOf(GetParaAttrib(para, EE_CHAR_LANGUAGE));
    if (QfxStyleSheet* pSheet = maParas[para].pStyle)
    {
        const QfxPoolItem* pItem = nullptr;
        if (pSheet->GetItemSet().GetItemState(EE_CHAR_LANGUAGE, true, &pItem) == QFX_ITEM_SET)
            return languageOf(*pItem);
    }
    return mnDefLanguage;
}

const std::vector<EECharAttrib>& EditEngine::GetCharAttribs(sal_uInt16 para) const
{
    static const std::vector<EECharAttrib> none;
    return para < maParas.size() ? maParas[para].aCharAttribs : none;
}

// Keeps name and family beside the pointer, because text objects carry them along and a later
// SetText finds the sheet by them. The sheet is not owned here and must outlive its use; null
// takes the style away.
void EditEngine::SetStyleSheet(sal_uInt16 para, QfxStyleSheet* sheet)
{
    if (para >= maParas.size())
        return;
    EEParaData& p = maParas[para];
    p.pStyle = sheet;
    p.aStyleName = sheet ? sheet->GetName() : rtl::OUString();
    p.nStyleFamily = sheet ? sal_uInt16(sheet->GetFamily()) : 0;
    textChanged();
}

QfxStyleSheet* EditEngine::GetStyleSheet(sal_uInt16 para) const
{
    return para < maParas.size() ? maParas[para].pStyle : nullptr;
}

EditTextObject* EditEngine::CreateTextObject() const
{
    return CreateTextObject(0, GetParagraphCount());
}

// The caller owns the new object and has to delete it. A count reaching past the last paragraph
// ends there.
EditTextObject* EditEngine::CreateTextObject(sal_uInt16 para, sal_uInt16 count) const
{
    EditTextObject* obj = new EditTextObject;
    // Counted in 32 bits, so that a start plus a count above 65535 does not wrap round.
    for (sal_uInt32 i = para; i < maParas.size() && i < sal_uInt32(para) + count; ++i)
    {
        EEParaData p = maParas[i];
        // The engine changes its attribute sets in place, so a shared set would let later edits
        // show up in the object.
        if (p.pParaAttribs)
            p.pParaAttribs.reset(p.pParaAttribs->Clone(true));
        obj->paras().push_back(std::move(p));
    }
    obj->SetVertical(mbVertical);
    return obj;
}

namespace
{
// Letters of any script count; digits make a token that is not checked.
bool isWordChar(sal_Unicode c)
{
    // An underscore is no word character here, unlike in inWord, so "foo_bar" is checked as two
    // words.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7 && !(c >= 0x2000 && c <= 0x206F) &&
            !(c >= 0x3000 && c <= 0x303F) && c != 0xFEFF);
}
bool hasDigit(const rtl::OUString& word)
{
    for (sal_Int32 i = 0; i < word.getLength(); ++i)
        if (word[i] >= '0' && word[i] <= '9')
            return true;
    return false;
}

// The checked words of text from index from on: [start, end) ranges, digits excluded.
std::vector<EEWrongRange> checkedWords(const rtl::OUString& text, sal_Int32 from = 0)
{
    // In "don't use 3rd" the words are 0-5 and 6-9, and "3rd" is dropped for its digit. An
    // apostrophe at the end of a word stays outside it. Starting inside a word takes the rest of
    // it as a word.
    std::vector<EEWrongRange> aWords;
    const sal_Int32 n = text.getLength();
    sal_Int32 i = from;
    while (i < n)
    {
        if (!isWordChar(text[i]))
        {
            ++i;
            continue;
        }
        sal_Int32 end = i;
        // an apostrophe between letters belongs to the word ("don't")
        while (end < n &&
               (isWordChar(text[end]) || ((text[end] == '\'' || text[end] == 0x2019) &&
                                          end + 1 < n && end > i && isWordChar(text[end + 1]))))
            ++end;
        if (!hasDigit(text.copy(i, end - i)))
            aWords.push_back(EEWrongRange{i, end});
        i = end;
    }
    return aWords;
}

// Words in LANGUAGE_NONE are passed over by the checks. LANGUAGE_DONTKNOW makes HasSpellErrors
// report a missing language, while SpellSentence passes over such words as well.
constexpr sal_uInt16 LANGUAGE_NONE = 0x00FF;
constexpr sal_uInt16 LANGUAGE_DONTKNOW = 0x03FF;

bool endsSentence(const rtl::OUString& text, sal_Int32 i)
{
    // The stop must be followed by a blank or the end of the text, so the point in "3.5" ends
    // nothing.
    const sal_Unicode c = text[i];
    return (c == '.' || c == '!' || c == '?') && (i + 1 == text.getLength() || text[i + 1] == ' ');
}

// Where the sentence holding index i starts: after the last stop before it and its spaces.
sal_Int32 sentenceStart(const rtl::OUString& text, sal_Int32 i)
{
    // In "Hi. You go" from index 8 the search walks back to 3, just behind the stop, and the blank
    // is skipped to give 4.
    sal_Int32 start = i;
    while (start > 0 && !endsSentence(text, start - 1))
        --start;
    while (start < i && text[start] == ' ')
        ++start;
    return start;
}

// Where the sentence holding index i ends: after its stop and the spaces after it.
sal_Int32 sentenceEnd(const rtl::OUString& text, sal_Int32 i)
{
    // In "Hi. You go" from index 0 the stop is at 2, and the blank behind it is taken along,
    // giving 4. That is where the next sentence starts, so neighbours leave no gap.
    const sal_Int32 n = text.getLength();
    sal_Int32 end = i;
    while (end < n && !endsSentence(text, end))
        ++end;
    if (end < n)
        ++end;
    while (end < n && text[end] == ' ')
        ++end;
    return end;
}

rtl::OUString joined(const qvx::SpellPortions& rPortions)
{
    rtl::OUStringBuffer aText;
    for (const qvx::SpellPortion& r : rPortions)
        aText.append(r.sText);
    return aText.makeStringAndClear();
}
} // namespace

// Checks each paragraph anew and replaces its list of marked words. Without a speller the new
// lists are empty, so old marks vanish. The status handler is called once at most, and only if a
// list really changed.
void EditEngine::CompleteOnlineSpelling()
{
    bool bChanged = false;
    for (EEParaData& para : maParas)
    {
        std::vector<EEWrongRange> aWrongs;
        if (mpSpeller)
            for (const EEWrongRange& r : checkedWords(para.aText))
                if (!mpSpeller->isValid(para.aText.copy(r.nStart, r.nEnd - r.nStart),
                                        mnDefLanguage))
                    aWrongs.push_back(r);
        if (aWrongs != para.aWrongs)
        {
            para.aWrongs = std::move(aWrongs);
            bChanged = true;
        }
    }
    if (bChanged)
    {
        EditStatus aStatus;
        aStatus.nStatusBits = EE_STAT_WRONGWORDCHANGED;
        maStatusHdl.Call(&aStatus);
    }
}

EESpellState EditEngine::HasSpellErrors() const
{
    if (!mpSpeller)
        return EE_SPELL_OK;
    bool bError = false;
    for (sal_uInt16 p = 0; p < maParas.size(); ++p)
        for (const EEWrongRange& r : checkedWords(maParas[p].aText))
        {
            const sal_uInt16 nLang = GetLanguage(p, sal_uInt16(r.nStart));
            // An unknown language outranks an error. For this reason the walk goes on after the
            // first wrong word, though the speller is not asked again.
            if (nLang == LANGUAGE_DONTKNOW)
                return EE_SPELL_NOLANGUAGE;
            if (!bError && nLang != LANGUAGE_NONE)
                bError =
                    !mpSpeller->isValid(maParas[p].aText.copy(r.nStart, r.nEnd - r.nStart), nLang);
        }
    return bError ? EE_SPELL_ERRORFOUND : EE_SPELL_OK;
}

// Looks from the selection's end onwards for a sentence with a wrong word, hands it out cut into
// right and wrong portions, and selects it. The next call therefore goes on behind it. False means
// that no wrong word was left up to the end of the text; the search does not start over at the
// top.
bool EditEngine::SpellSentence(EditView& rView, qvx::SpellPortions& rPortions, bool /*bGrammar*/)
{
    rPortions.clear();
    if (!mpSpeller || maParas.empty())
        return false;
    ESelection aSel(rView.GetSelection());
    aSel.Adjust();
    const auto isWrong = [this](sal_uInt16 p, const EEWrongRange& r)
    {
        const sal_uInt16 nLang = GetLanguage(p, sal_uInt16(r.nStart));
        return nLang != LANGUAGE_NONE && nLang != LANGUAGE_DONTKNOW &&
               !mpSpeller->isValid(maParas[p].aText.copy(r.nStart, r.nEnd - r.nStart), nLang);
    };
    for (sal_uInt16 p = aSel.nEndPara; p < maParas.size(); ++p)
    {
        const rtl::OUString& text = maParas[p].aText;
        const sal_Int32 nFrom = p == aSel.nEndPara ? aSel.nEndPos : 0;
        const std::vector<EEWrongRange> aWords = checkedWords(text, nFrom);
        const auto itFirst = std::find_if(aWords.begin(), aWords.end(),
                                          [&](const EEWrongRange& r) { return isWrong(p, r); });
        if (itFirst == aWords.end())
            continue;
        // The sentence is not allowed to begin before the search start, so text already passed is
        // not handed out again.
        const sal_Int32 nStart = std::max(nFrom, sentenceStart(text, itFirst->nStart));
        const sal_Int32 nEnd = sentenceEnd(text, itFirst->nEnd);
        sal_Int32 nPlain = nStart;
        // Adds the stretch since the last wrong word, if there is one. Together the portions give
        // the sentence's text without gaps, which ApplyChangedSentence relies on. For "Teh cat.
        // Saw" with "Teh" wrong they are "Teh" and " cat. ", over 0-9.
        const auto addPlain = [&](sal_Int32 nUpTo)
        {
            if (nUpTo > nPlain)
                rPortions.push_back(qvx::SpellPortion{text.copy(nPlain, nUpTo - nPlain),
                                                      GetLanguage(p, sal_uInt16(nPlain)),
                                                      false,
                                                      {}});
        };
        for (auto it = itFirst; it != aWords.end() && it->nEnd <= nEnd; ++it)
        {
            if (!isWrong(p, *it))
                continue;
            addPlain(it->nStart);
            const rtl::OUString aWord = text.copy(it->nStart, it->nEnd - it->nStart);
            const sal_uInt16 nLang = GetLanguage(p, sal_uInt16(it->nStart));
            rPortions.push_back(
                qvx::SpellPortion{aWord, nLang, true, mpSpeller->getAlternatives(aWord, nLang)});
            nPlain = it->nEnd;
        }
        addPlain(nEnd);
        // Remembered so that ApplyChangedSentence can tell whether the sentence still stands there
        // unchanged, and which portions were altered.
        maLastSpellPortions = rPortions;
        maLastSpellSentence = ESelection(p, sal_uInt16(nStart), p, sal_uInt16(nEnd));
        rView.SetSelection(maLastSpellSentence);
        return true;
    }
    return false;
}

// Writes a corrected sentence back over the one SpellSentence handed out last. If there was none,
// or the text at that place no longer matches it, nothing is changed, as the remembered positions
// would hit other text.
void EditEngine::ApplyChangedSentence(EditView& rView, const qvx::SpellPortions& rPortions)
{
    const ESelection aSent = maLastSpellSentence;
    if (maLastSpellPortions.empty() || aSent.nStartPara >= maParas.size() ||
        GetText(aSent) != joined(maLastSpellPortions))
        return;
    const sal_uInt16 nPara = aSent.nStartPara;
    // With equal counts the portions are matched one to one and only the altered ones are
    // replaced, so the others keep their attributes. With different counts there is no such match,
    // and the sentence is replaced as a whole.
    if (rPortions.size() == maLastSpellPortions.size())
    {
        // From the back, so that the earlier portions keep their places.
        sal_Int32 nPos = aSent.nEndPos;
        for (size_t i = rPortions.size(); i-- > 0;)
        {
            const rtl::OUString& rOld = maLastSpellPortions[i].sText;
            // Brings nPos to the portion's old start. For "Teh" and " cat. " ending at 9, it goes
            // to 3 and then to 0.
            nPos -= rOld.getLength();
            if (rPortions[i].sText == rOld)
                continue;
            rView.SetSelection(
                ESelection(nPara, sal_uInt16(nPos), nPara, sal_uInt16(nPos + rOld.getLength())));
            rView.InsertText(rPortions[i].sText);
        }
    }
    else
    {
        rView.SetSelection(aSent);
        rView.InsertText(joined(rPortions));
    }
    // Remembers the new text and its new end, so that the same sentence can be changed once more
    // and the next search starts behind it.
    const sal_Int32 nNewEnd = aSent.nStartPos + joined(rPortions).getLength();
    maLastSpellPortions = rPortions;
    maLastSpellSentence = ESelection(nPara, aSent.nStartPos, nPara, sal_uInt16(nNewEnd));
    rView.SetSelection(maLastSpellSentence);
}

// Takes the marks off every place where exactly this word stands, in all paragraphs. The speller
// is not told, so CompleteOnlineSpelling marks the word again if the speller still rejects it.
void EditEngine::RemoveWrongWord(const rtl::OUString& word)
{
    bool bChanged = false;
    for (EEParaData& para : maParas)
    {
        const auto it =
            std::remove_if(para.aWrongs.begin(), para.aWrongs.end(),
                           [&](const EEWrongRange& r)
                           { return para.aText.copy(r.nStart, r.nEnd - r.nStart) == word; });
        // Has to be tested before the erase, which makes the iterator invalid.
        bChanged |= it != para.aWrongs.end();
        para.aWrongs.erase(it, para.aWrongs.end());
    }
    if (!bChanged)
        return;
    EditStatus aStatus;
    aStatus.nStatusBits = EE_STAT_WRONGWORDCHANGED;
    maStatusHdl.Call(&aStatus);
}

const std::vector<EEWrongRange>& EditEngine::GetWrongList(sal_uInt16 para) const
{
    static const std::vector<EEWrongRange> aNone;
    return para < maParas.size() ? maParas[para].aWrongs : aNone;
}

// ---- notifications and geometry

void EditEngine::textChanged(EENotifyType type, sal_uInt16 para)
{
    // Marks the engine first, so a handler called below already finds it modified.
    SetModified();
    EENotify aNotify;
    aNotify.eNotificationType = type;
    aNotify.nParagraph = para;
    CallNotify(aNotify);
}

void EditEngine::CallNotify(EENotify& notify)
{
    notify.pEditEngine = this;
    maNotifyHdl.Call(&notify);
}

// A device set from outside comes first and is not owned. Otherwise a virtual device is made on
// first need and kept, so that repeated measurements use the same one.
OutputDevice* EditEngine::GetRefDevice() const
{
    if (mpRefDevice)
        return mpRefDevice;
    if (!mpOwnRefDevice)
        mpOwnRefDevice = std::make_unique<VirtualDevice>();
    return mpOwnRefDevice.get();
}

const MapMode& EditEngine::GetRefMapMode() const
{
    return GetRefDevice()->GetMapMode();
}

// Built on the first question about geometry, so an engine used only for its text never lays
// anything out.
EditLayout& EditEngine::layout() const
{
    if (!mpLayout)
        mpLayout = std::make_unique<EditLayout>(*this);
    return *mpLayout;
}

// Formats nothing at once: a full request drops the layout's results, to be worked out again when
// next needed, and any other request does nothing.
void EditEngine::QuickFormatDoc(bool full)
{
    if (full && mpLayout)
        mpLayout->Drop();
}

// Knows link fields only; other fields give an empty text here. The colour is left unset.
rtl::OUString EditEngine::GetLayoutFieldText(const QvxFieldItem& field, sal_uInt16, sal_uInt16,
                                             std::optional<Color>&) const
{
    if (const auto* pURL = dynamic_cast<const QvxURLField*>(field.GetField()))
        return pURL->GetRepresentation();
    return {};
}

// Asks without building a layout, so 0 is also the answer before the first one exists.
sal_uInt32 EditEngine::GetParagraphLayoutCount() const
{
    return mpLayout ? mpLayout->GetLaidCount() : 0;
}

// The bottom can lie below zero, which would become a huge number in the unsigned result, hence
// the lower bound of 0.
sal_uInt32 EditEngine::GetTextHeight() const
{
    return sal_uInt32(std::max(0L, layout().Laid().nBottom));
}

// Paragraphs that are not shown have no height, nor have those past the end.
sal_uInt32 EditEngine::GetTextHeight(sal_uInt16 para) const
{
    const qdr::LaidText& rLaid = layout().Laid();
    if (para >= rLaid.aParas.size() || !layout().IsShown(para))
        return 0;
    return sal_uInt32(rLaid.aParas[para].GetHeight());
}

sal_uInt32 EditEngine::CalcTextWidth() const
{
    return sal_uInt32(std::max(0L, layout().Laid().nRight));
}

// A paragraph past the end gives the bottom of the text. The whole strip is converted rather than
// its corner alone, because in turned text another corner becomes the top left one; this is also
// why the height matters.
Point EditEngine::GetDocPosTopLeft(sal_uInt16 para) const
{
    const qdr::LaidText& rLaid = layout().Laid();
    const bool bLaid = para < rLaid.aParas.size();
    const long nTop = bLaid ? rLaid.aParas[para].nTop : rLaid.nBottom;
    const long nHeight = bLaid ? std::max(1L, rLaid.aParas[para].GetHeight()) : 1;
    return layout().ToPaper(Rectangle(Point(0, nTop), Size(1, nHeight))).TopLeft();
}

sal_uInt16 EditEngine::GetLineCount(sal_uInt16 para) const
{
    const qdr::LaidText& rLaid = layout().Laid();
    return para < rLaid.aParas.size() ? sal_uInt16(rLaid.aParas[para].aLines.size()) : 0;
}

// Measured from the line's start to the start of the next one, so a blank or line feed at the
// break counts with the line before it. Starts at 0 and 6 in a text of 11 characters give the
// lengths 6 and 5.
sal_uInt16 EditEngine::GetLineLen(sal_uInt16 para, sal_uInt16 line) const
{
    if (line >= GetLineCount(para))
        return 0;
    EditLayout& rLayout = layout();
    const sal_uInt16 nStart = rLayout.LineStart(para, line);
    const sal_uInt16 nEnd = line + 1 < GetLineCount(para)
                                ? rLayout.LineStart(para, sal_uInt16(line + 1))
                                : GetTextLen(para);
    return sal_uInt16(nEnd - nStart);
}

sal_uInt16 EditEngine::GetLineHeight(sal_uInt16 para, sal_uInt16 line) const
{
    if (line >= GetLineCount(para))
        return 0;
    return sal_uInt16(layout().Laid().aParas[para].aLines[line].nHeight);
}

// At the end of the text there is no character to measure, so the result is one unit wide at the
// caret. Positions past the end are treated like it, and a paragraph that does not exist gives an
// empty rectangle.
Rectangle EditEngine::GetCharacterBounds(const EPosition& pos) const
{
    if (pos.nPara >= maParas.size())
        return Rectangle();
    const sal_uInt16 nLen = GetTextLen(pos.nPara);
    const sal_uInt16 nIndex = std::min(pos.nIndex, nLen);
    EditLayout& rLayout = layout();
    const EditLayout::Caret aLeft = rLayout.CaretAt(pos.nPara, nIndex);
    long nRight = aLeft.nX;
    // The next caret place on the same line: at a break, behind the blank.
    if (nIndex < nLen)
        nRight = rLayout.XOnLine(pos.nPara, aLeft.nLine, sal_uInt16(nIndex + 1));
    // Inclusive edges: a character of width w ends w - 1 to the right.
    return rLayout.ToPaper(Rectangle(aLeft.nX, aLeft.nTop, std::max(aLeft.nX, nRight - 1),
                                     aLeft.nTop + std::max(1L, aLeft.nHeight) - 1));
}

// Turns the point back from paper to the layout's own direction before the search, the reverse of
// what GetCharacterBounds does with its result.
EPosition EditEngine::FindDocPosition(const Point& docPos) const
{
    return layout().PositionAt(layout().FromPaper(docPos));
}

// White is chosen only for a dark background that was set; an automatic background counts as light
// and gives black.
Color EditEngine::GetAutoColor() const
{
    return Color(maBackgroundColor != Color(COL_AUTO) && maBackgroundColor.IsDark() ? COL_WHITE
                                                                                    : COL_BLACK);
}

void EditEngine::Draw(OutputDevice& rOut, const Rectangle& rOutRect,
                      const Point& rStartDocPos) const
{
    EditLayout& rLayout = layout();
    const qdr::LaidText& rLaid = rLayout.Laid();
    // Shifts document positions to the device. With the rectangle's left edge at 500 and a start
    // position of 200, the document's left edge falls at 300, and its first 200 units are clipped
    // away.
    const Point aOrigin(rOutRect.Left() - rStartDocPos.X(), rOutRect.Top() - rStartDocPos.Y());
    const Point aTurn = rLayout.TurnOrigin();
    const Point aPen(aOrigin.X() + aTurn.X(), aOrigin.Y() + aTurn.Y());
    const long nAngle = mbVertical ? qdr::VERTICAL_TURN : 0;
    // Paired with the Pop at the end, which takes the clip region back; a return between the two
    // would leave the device clipped.
    rOut.Push();
    rOut.IntersectClipRegion(rOutRect);
    for (const qdr::LaidPara& rPara : rLaid.aParas)
    {
        // The strip is only one unit wide along the lines, so it can tell just whether the
        // paragraph reaches in across them. That means left and right in vertical text, top and
        // bottom otherwise.
        Rectangle aArea = rLayout.ToPaper(
            Rectangle(Point(0, rPara.nTop), Size(1, std::max(1L, rPara.GetHeight()))));
        aArea.Move(aOrigin.X(), aOrigin.Y());
        // Only what reaches into the rectangle, across the lines.
        const bool bReaches =
            mbVertical ? aArea.Left() <= rOutRect.Right() && aArea.Right() >= rOutRect.Left()
                       : aArea.Top() <= rOutRect.Bottom() && aArea.Bottom() >= rOutRect.Top();
        if (rLayout.IsShown(rPara.nPara) && bReaches)
            qdr::PaintLaidPara(rOut, rPara, aPen, nAngle, maBackgroundColor);
    }
    rOut.Pop();
}

namespace
{
bool inWord(sal_Unicode c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7 && !(c >= 0x2000 && c <= 0x2BFF) &&
            !(c >= 0x3000 && c <= 0x303F));
}
} // namespace

// Only the start of the selection counts. In "one two" position 3 stands behind "one" and gives
// 0-3. Where no word touches the position, a caret without range comes back there.
ESelection EditEngine::GetWord(const ESelection& sel, sal_Int16) const
{
    const sal_uInt16 nPara = sel.nStartPara;
    if (nPara >= maParas.size())
        return sel;
    const rtl::OUString& rText = maParas[nPara].aText;
    sal_Int32 nStart = std::min<sal_Int32>(sel.nStartPos, rText.getLength());
    sal_Int32 nEnd = nStart;
    // A position just behind a word still belongs to it.
    if (!(nStart < rText.getLength() && inWord(rText[nStart])) &&
        !(nStart > 0 && inWord(rText[nStart - 1])))
        return ESelection(nPara, sal_uInt16(nStart));
    while (nStart > 0 && inWord(rText[nStart - 1]))
        --nStart;
    while (nEnd < rText.getLength() && inWord(rText[nEnd]))
        ++nEnd;
    return ESelection(nPara, sal_uInt16(nStart), nPara, sal_uInt16(nEnd));
}

namespace
{
enum class CharClass
{
    Blank,
    Word,
    Other
};

CharClass classOf(sal_Unicode c, const rtl::OUString& rDelimiters)
{
    // The delimiters set for the engine count as blanks, so word steps skip them along with the
    // spaces.
    if (c == u' ' || c == u'\t' || c == u'\n' || c == 0xA0 || rDelimiters.indexOf(c) >= 0)
        return CharClass::Blank;
    return inWord(c) ? CharClass::Word : CharClass::Other;
}
} // namespace

// Leaves the run of equal characters at the position and then skips the blanks. In "one, two",
// with the comma not a delimiter, the stops from 0 are 3, 5 and 8. From a paragraph's end it goes
// to the start of the next; at the end of the text it stays.
EPosition EditEngine::WordRight(const EPosition& pos) const
{
    const sal_uInt16 nPara = std::min<sal_uInt16>(pos.nPara, GetParagraphCount() - 1);
    const rtl::OUString& rText = maParas[nPara].aText;
    sal_Int32 n = std::min<sal_Int32>(pos.nIndex, rText.getLength());
    if (n == rText.getLength())
        return nPara + 1 < GetParagraphCount() ? EPosition{sal_uInt16(nPara + 1), 0}
                                               : EPosition{nPara, sal_uInt16(n)};
    const CharClass eRun = classOf(rText[n], maWordDelimiters);
    if (eRun != CharClass::Blank)
        while (n < rText.getLength() && classOf(rText[n], maWordDelimiters) == eRun)
            ++n;
    while (n < rText.getLength() && classOf(rText[n], maWordDelimiters) == CharClass::Blank)
        ++n;
    return EPosition{nPara, sal_uInt16(n)};
}

// Skips blanks first and then the run before them, so that it lands at the start of a run. In
// "one, two", with the comma not a delimiter, the stops from 8 are 5, 3 and 0. From a paragraph's
// start it goes to the end of the one before.
EPosition EditEngine::WordLeft(const EPosition& pos) const
{
    const sal_uInt16 nPara = std::min<sal_uInt16>(pos.nPara, GetParagraphCount() - 1);
    const rtl::OUString& rText = maParas[nPara].aText;
    sal_Int32 n = std::min<sal_Int32>(pos.nIndex, rText.getLength());
    if (n == 0)
        return nPara > 0 ? EPosition{sal_uInt16(nPara - 1), GetTextLen(sal_uInt16(nPara - 1))}
                         : EPosition{nPara, 0};
    while (n > 0 && classOf(rText[n - 1], maWordDelimiters) == CharClass::Blank)
        --n;
    if (n > 0)
    {
        const CharClass eRun = classOf(rText[n - 1], maWordDelimiters);
        while (n > 0 && classOf(rText[n - 1], maWordDelimiters) == eRun)
            --n;
    }
    return EPosition{nPara, sal_uInt16(n)};
}

// Appends the ends of the stretches with unchanged attributes and leaves what ends already holds.
// Runs 2-5 and 5-10 in a text of length 10 add 2, 5 and 10. An empty paragraph adds a single 0.
void EditEngine::GetPortions(sal_uInt16 para, std::vector<sal_uInt16>& ends) const
{
    if (para >= maParas.size())
        return;
    const sal_uInt16 nLen = GetTextLen(para);
    std::vector<sal_uInt16> aBounds;
    for (const EECharAttrib& r : maParas[para].aCharAttribs)
        for (sal_uInt16 n : {r.nStart, r.nEnd})
            if (n > 0 && n < nLen)
                aBounds.push_back(n);
    aBounds.push_back(nLen);
    std::sort(aBounds.begin(), aBounds.end());
    aBounds.erase(std::unique(aBounds.begin(), aBounds.end()), aBounds.end());
    ends.insert(ends.end(), aBounds.begin(), aBounds.end());
}

// Lays the layers over one another from weak to strong: style, paragraph attributes, character
// runs, each chosen by a flag. An item put later replaces the earlier one. A character attribute
// that is not the same over the whole range is marked invalid.
QfxItemSet EditEngine::GetAttribs(sal_uInt16 para, sal_uInt16 start, sal_uInt16 end,
                                  sal_uInt8 flags) const
{
    QfxItemSet aSet(*mpPool, {EE_PARA_START, EE_CHAR_END});
    if (para >= maParas.size())
        return aSet;
    const EEParaData& rPara = maParas[para];
    if ((flags & GETATTRIBS_STYLESHEET) && rPara.pStyle)
        aSet.Put(rPara.pStyle->GetItemSet());
    if ((flags & GETATTRIBS_PARAATTRIBS) && rPara.pParaAttribs)
        aSet.Put(*rPara.pParaAttribs);
    if (!(flags & GETATTRIBS_CHARATTRIBS))
        return aSet;
    if (start > end)
        std::swap(start, end);
    end = std::min(end, GetTextLen(para));
    start = std::min(start, end);
    for (sal_uInt16 nWhich = EE_CHAR_START; nWhich <= EE_CHAR_END; ++nWhich)
    {
        // Walk the runs of this id over the range: one value without gaps is set.
        const QfxPoolItem* pFound = nullptr;
        // How far the runs found so far reach without a gap. Over 0-10, equal runs 0-4 and 4-10
        // count as one value, while 0-4 and 6-10 leave a gap and count as mixed.
        sal_uInt16 nCovered = start;
        bool bMixed = false;
        bool bAny = false;
        for (const EECharAttrib& r : rPara.aCharAttribs)
        {
            if (!r.pItem || r.pItem->Which() != nWhich)
                continue;
            // An empty range is a caret and takes the run that holds it: a run 2-5 counts at 2 but
            // no longer at 5.
            const bool bHits = start == end ? (r.nStart <= start && start < r.nEnd)
                                            : (r.nStart < end && r.nEnd > start);
            if (!bHits)
                continue;
            bAny = true;
            if (pFound && !(*pFound == *r.pItem))
                bMixed = true;
            pFound = r.pItem.get();
            // Reads the runs as ordered by their starts, the order QuickSetAttribs puts them in;
            // an earlier run listed later would look like a gap.
            if (r.nStart > nCovered)
                bMixed = true;
            nCovered = std::max(nCovered, r.nEnd);
        }
        if (!bAny)
            continue;
        // A run that stops short of the range's end counts as mixed too, since the rest has no run
        // of this id.
        if (bMixed || (start != end && nCovered < end))
            aSet.InvalidateItem(nWhich);
        else
            aSet.Put(*pFound, nWhich);
    }
    return aSet;
}

// Collects the attributes paragraph by paragraph and merges them into one set for the selection.
// Paragraphs between the first and the last count in full length.
QfxItemSet EditEngine::GetAttribs(const ESelection& selIn, sal_uInt8 mode) const
{
    ESelection sel(selIn);
    sel.Adjust();
    // Mode 0 includes the styles, mode 1 only what is set directly on paragraphs and characters,
    // and any other mode only the character runs.
    const sal_uInt8 nFlags = mode == 0   ? GETATTRIBS_ALL
                             : mode == 1 ? (GETATTRIBS_PARAATTRIBS | GETATTRIBS_CHARATTRIBS)
                                         : GETATTRIBS_CHARATTRIBS;
    const sal_uInt16 nLast = std::min<sal_uInt16>(sel.nEndPara, sal_uInt16(maParas.size() - 1));
    QfxItemSet aSet(*mpPool, {EE_PARA_START, EE_CHAR_END});
    for (sal_uInt16 p = sel.nStartPara; p <= nLast; ++p)
    {
        const sal_uInt16 nFrom = p == sel.nStartPara ? sel.nStartPos : 0;
        const sal_uInt16 nTo = p == sel.nEndPara ? sel.nEndPos : GetTextLen(p);
        const QfxItemSet aPara = GetAttribs(p, nFrom, nTo, nFlags);
        // The first paragraph fills the empty set; merging starts with the second, when there are
        // values to compare with.
        if (p == sel.nStartPara)
            aSet.Put(aPara, false);
        else
            aSet.MergeValues(aPara);
    }
    return aSet;
}
