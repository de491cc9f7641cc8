// The text object bar: its command interface, character and paragraph attributes set on the
// selection, outline paragraphs moved, and the state shown.

#include <view/textobjectbar.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <viewshell/functioncalls.hxx>
#include <modulebase/qdresid.hxx>
#include <slots/editslots.hxx>
#include <slots/slottable.hxx>
#include <view/objectbarshell.hxx>
#include <view/outlineview.hxx>
#include <view/view.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/objsh.hxx>
#include <appframe/request.hxx>
#include <appframe/tplitem.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/fontcover.hxx>
#include <guikit/msgbox.hxx>
#include <i18npool/mslangid.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/miscoptions.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdotable.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/textitems.hxx>
#include <uitools/langoptions.hxx>
#include <uitools/undo.hxx>

#include <algorithm>
#include <memory>

namespace qd
{
namespace
{
// Turns text formatting commands into attributes on the open text or the marked objects, and
// reports back what the controls should show. Execute finds the text view, wraps outline changes
// in a bracket and hands the command to executeSlot, which does structural commands itself and
// passes the rest on to executeAttribute. GetAttrState goes the other way: it reads the view's
// attributes and puts them under their command ids, sharing one table of command and attribute
// pairs with the setting side. Font previews span several Execute calls, so their state and step
// counts live in the current object shell, and the text to return to lives in the bar.
constexpr sal_uInt16 SID_STYLE_DESIGNER = 5539;
constexpr sal_uInt16 SID_STYLE_FAMILY2 = 5542;
constexpr sal_uInt16 SID_ATTR_CHAR_FONT = 10007;
constexpr sal_uInt16 SID_ATTR_CHAR_POSTURE = 10008;
constexpr sal_uInt16 SID_ATTR_CHAR_WEIGHT = 10009;
constexpr sal_uInt16 SID_ATTR_CHAR_SHADOWED = 10010;
constexpr sal_uInt16 SID_ATTR_CHAR_CONTOUR = 10012;
constexpr sal_uInt16 SID_ATTR_CHAR_STRIKEOUT = 10013;
constexpr sal_uInt16 SID_ATTR_CHAR_UNDERLINE = 10014;
constexpr sal_uInt16 SID_ATTR_CHAR_FONTHEIGHT = 10015;
constexpr sal_uInt16 SID_ATTR_CHAR_COLOR = 10017;
constexpr sal_uInt16 SID_ATTR_PARA_ADJUST_LEFT = 10028;
constexpr sal_uInt16 SID_ATTR_PARA_ADJUST_RIGHT = 10029;
constexpr sal_uInt16 SID_ATTR_PARA_ADJUST_CENTER = 10030;
constexpr sal_uInt16 SID_ATTR_PARA_ADJUST_BLOCK = 10031;
constexpr sal_uInt16 SID_ATTR_PARA_LINESPACE_10 = 10034;
constexpr sal_uInt16 SID_ATTR_PARA_LINESPACE_15 = 10035;
constexpr sal_uInt16 SID_ATTR_PARA_LINESPACE_20 = 10036;
constexpr sal_uInt16 SID_ATTR_CHAR_OVERLINE = 10068;
constexpr sal_uInt16 SID_OUTLINE_UP = 10150;
constexpr sal_uInt16 SID_OUTLINE_DOWN = 10151;
constexpr sal_uInt16 SID_OUTLINE_LEFT = 10152;
constexpr sal_uInt16 SID_OUTLINE_RIGHT = 10153;
constexpr sal_uInt16 SID_SET_SUPER_SCRIPT = 10294;
constexpr sal_uInt16 SID_SET_SUB_SCRIPT = 10295;
constexpr sal_uInt16 SID_TEXTDIRECTION_LEFT_TO_RIGHT = 10907;
constexpr sal_uInt16 SID_TEXTDIRECTION_TOP_TO_BOTTOM = 10908;
constexpr sal_uInt16 SID_ATTR_PARA_LEFT_TO_RIGHT = 10950;
constexpr sal_uInt16 SID_ATTR_PARA_RIGHT_TO_LEFT = 10951;
constexpr sal_uInt16 SID_ATTR_PARA_TEXT_RTL = 10952;
constexpr sal_uInt16 SID_GROW_FONT_SIZE = 11042;
constexpr sal_uInt16 SID_SHRINK_FONT_SIZE = 11043;
constexpr sal_uInt16 SID_OUTLINE_BULLET_DEFAULT = 20138;
constexpr sal_uInt16 SID_PREVIEW_STATE = 27329;
constexpr sal_uInt16 SID_PARASPACE_INCREASE = 27346;
constexpr sal_uInt16 SID_PARASPACE_DECREASE = 27347;
constexpr sal_uInt16 SID_FONTSIZE_INCREASE = 27514;
constexpr sal_uInt16 SID_FONTSIZE_DECREASE = 27515;
constexpr sal_uInt16 SID_FONT_DIALOG = 10296;
constexpr sal_uInt16 STR_DEMOTE_TITLE_QUERY = 20977;
constexpr sal_uInt16 HID_TEXT_OBJECT_BAR = 207;
// Depths stay below this value, so putOutlineState still offers the move right at depth 7, which
// leads to 8, and no longer at 8.
constexpr sal_Int16 OUTLINER_MAX_DEPTH = 9;
// The states of a font preview (the document shell's pre-ing state).
constexpr sal_uInt16 PREVIEW_NONE = 0, PREVIEW_BEGIN = 1, PREVIEW_SHOWN = 2, PREVIEW_KEPT = 3,
                     PREVIEW_CANCELLED = 4;
// Enough undo actions that the steps of one preview are never dropped before it ends.
constexpr sal_uInt16 PREVIEW_MAX_UNDO_ACTIONS = 444;

// The command of each character or paragraph attribute the bar shows, and the attribute's
// which-id in the edit engine (the Asian and complex ones follow the western one).
struct SlotWhich
{
    sal_uInt16 nSlot;
    sal_uInt16 nWhich;
};
// Read in both directions: executeAttribute goes from command to attribute through whichOf, and
// GetAttrState walks the whole table to fill the controls. The writing direction is listed, yet
// both of them except it, because it is set and shown as a pair of on/off commands.
constexpr SlotWhich aAttributeSlots[] = {{SID_ATTR_CHAR_FONT, EE_CHAR_FONTINFO},
                                         {SID_ATTR_CHAR_POSTURE, EE_CHAR_ITALIC},
                                         {SID_ATTR_CHAR_WEIGHT, EE_CHAR_WEIGHT},
                                         {SID_ATTR_CHAR_SHADOWED, EE_CHAR_SHADOW},
                                         {SID_ATTR_CHAR_CONTOUR, EE_CHAR_OUTLINE},
                                         {SID_ATTR_CHAR_STRIKEOUT, EE_CHAR_STRIKEOUT},
                                         {SID_ATTR_CHAR_UNDERLINE, EE_CHAR_UNDERLINE},
                                         {SID_ATTR_CHAR_FONTHEIGHT, EE_CHAR_FONTHEIGHT},
                                         {SID_ATTR_CHAR_OVERLINE, EE_CHAR_OVERLINE},
                                         {SID_ATTR_CHAR_COLOR, EE_CHAR_COLOR},
                                         {SID_ATTR_PARA_LEFT_TO_RIGHT, EE_PARA_WRITINGDIR}};

// Finds the attribute by a linear search of the table. The answer 0 means the command has no
// entry, and executeAttribute uses that to tell commands whose argument can be put directly from
// the others.
sal_uInt16 whichOf(sal_uInt16 nSlot)
{
    for (const SlotWhich& r : aAttributeSlots)
        if (r.nSlot == nSlot)
            return r.nWhich;
    return 0;
}

/** The which-ids of the scripts a font attribute is set for: western, Asian, complex. */
std::vector<sal_uInt16> scriptWhichIds(sal_uInt16 nWhich)
{
    // The order western, Asian, complex matters, since stateWhich picks the Asian id by index 1
    // and the complex one by index 2.
    switch (nWhich)
    {
    case EE_CHAR_FONTINFO:
        return {EE_CHAR_FONTINFO, EE_CHAR_FONTINFO_CJK, EE_CHAR_FONTINFO_CTL};
    case EE_CHAR_FONTHEIGHT:
        return {EE_CHAR_FONTHEIGHT, EE_CHAR_FONTHEIGHT_CJK, EE_CHAR_FONTHEIGHT_CTL};
    case EE_CHAR_WEIGHT:
        return {EE_CHAR_WEIGHT, EE_CHAR_WEIGHT_CJK, EE_CHAR_WEIGHT_CTL};
    case EE_CHAR_ITALIC:
        return {EE_CHAR_ITALIC, EE_CHAR_ITALIC_CJK, EE_CHAR_ITALIC_CTL};
    // An attribute without script variants yields just itself, so callers can loop over the result
    // either way. The id 0 of an unlisted command would come back as a list holding 0, hence the
    // whichOf test in executeAttribute before this is reached.
    default:
        return {nWhich};
    }
}

// Single bits, so the scripts of a mixed selection can be joined with OR: western and Asian text
// together give 3.
constexpr sal_uInt16 SCRIPT_LATIN = 1, SCRIPT_ASIAN = 2, SCRIPT_COMPLEX = 4;

/** The script a character is written in; 0 for the weak ones (spaces, digits, punctuation) that
    take the script of their neighbours. */
sal_uInt16 scriptOf(sal_Unicode c)
{
    // Setting bit 0x20 folds upper case onto lower case, so one range test covers both. 'A' (0x41)
    // becomes 0x61 and counts as western; '7' stays 0x37 and '[' becomes 0x7B, both outside a to
    // z, and give 0.
    if (c < 0x80)
        return (c | 0x20) >= u'a' && (c | 0x20) <= u'z' ? SCRIPT_LATIN : 0;
    // These ranges take in East Asian punctuation and full-width forms too, so an ideographic
    // space (0x3000) counts as Asian and not as weak.
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) ||
        (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7AF) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
        (c >= 0xFF00 && c <= 0xFFEF))
        return SCRIPT_ASIAN;
    // Covers, among others, Hebrew, Arabic, the Indic scripts and Thai, with the Arabic and Hebrew
    // presentation forms in the upper ranges.
    if ((c >= 0x0590 && c <= 0x0EFF) || (c >= 0xFB1D && c <= 0xFDFF) ||
        (c >= 0xFE70 && c <= 0xFEFF))
        return SCRIPT_COMPLEX;
    // General punctuation such as dashes and curly quotes is weak. This has to come before the
    // final return, which would call it western.
    if (c >= 0x2000 && c <= 0x206F)
        return 0;
    // Whatever is left counts as western, including Greek and Cyrillic.
    return SCRIPT_LATIN;
}

/** The scripts of the selected text, or at a cursor the script of the character before it (after
    it at a paragraph's start); western where only weak characters or no text are found. */
sal_uInt16 selectedScriptType(const OutlinerView* pOLV)
{
    // No text is open, as when whole objects are marked; western is then the script that commands
    // and state work with.
    if (!pOLV)
        return SCRIPT_LATIN;
    const ::Outliner& rOutliner = *pOLV->GetOutliner();
    ESelection aSel = pOLV->GetSelection();
    // A selection dragged backwards has its end before its start; adjusting the copy puts them in
    // order for the loops below and leaves the view's own selection alone.
    aSel.Adjust();
    sal_uInt16 nScripts = 0;
    if (!aSel.HasRange())
    {
        const rtl::OUString aPara = rOutliner.GetText(aSel.nStartPara);
        // Clamped to the paragraph's length so that the two character reads below stay inside the
        // string.
        const sal_Int32 nPos = std::min<sal_Int32>(aSel.nStartPos, aPara.getLength());
        if (nPos > 0)
            nScripts = scriptOf(aPara[nPos - 1]);
        // The character after the cursor is asked when there is none before it and also when the
        // one before is weak. With the cursor behind the space in "abc 한" the space gives 0 and
        // the Korean syllable decides: Asian.
        if (!nScripts && nPos < aPara.getLength())
            nScripts = scriptOf(aPara[nPos]);
        return nScripts ? nScripts : SCRIPT_LATIN;
    }
    const sal_uInt16 nCount = rOutliner.GetParagraphCount();
    // Collects the bits of each selected character. The first paragraph starts at the selection's
    // start and the last one stops at its end; those in between are read whole.
    for (sal_uInt16 n = aSel.nStartPara; n <= aSel.nEndPara && n < nCount; ++n)
    {
        const rtl::OUString aPara = rOutliner.GetText(n);
        const sal_Int32 nStart = n == aSel.nStartPara ? aSel.nStartPos : 0;
        const sal_Int32 nEnd = n == aSel.nEndPara
                                   ? std::min<sal_Int32>(aSel.nEndPos, aPara.getLength())
                                   : aPara.getLength();
        for (sal_Int32 i = nStart; i < nEnd; ++i)
            nScripts |= scriptOf(aPara[i]);
    }
    return nScripts ? nScripts : SCRIPT_LATIN;
}

/** The which-id a font attribute shows for the script of the selection: the Asian or complex
    one where only that script is selected, else the western one. */
sal_uInt16 stateWhich(sal_uInt16 nWhich, sal_uInt16 nScripts)
{
    // Three ids mean the attribute has script variants. With Asian text alone (2) the Asian id is
    // taken, with complex text alone (4) the complex one; a mix such as 3 falls through to the
    // western id.
    const std::vector<sal_uInt16> aIds = scriptWhichIds(nWhich);
    if (aIds.size() == 3 && nScripts == SCRIPT_ASIAN)
        return aIds[1];
    if (aIds.size() == 3 && nScripts == SCRIPT_COMPLEX)
        return aIds[2];
    return nWhich;
}

/** The scripts a chosen font is set for: a font with Chinese, Japanese and Korean glyphs serves
    western and Asian text alike; one without them is never put on Asian text, where it would
    show empty boxes. */
sal_uInt16 fontScriptTypes(const QvxFontItem& rFont, sal_uInt16 nScripts)
{
    // With such a font a purely western selection (1) becomes 3, so Asian text typed there later
    // has the font as well.
    if (guikit::FamilyCoversCJK(rFont.GetFamilyName()))
        return nScripts | SCRIPT_LATIN | SCRIPT_ASIAN;
    // For a font without those glyphs, a mixed western and Asian selection (3) gives 1, and so
    // does a purely Asian one (2): the font goes to the western attribute only. A purely complex
    // selection (4) is kept as 4.
    return nScripts & SCRIPT_ASIAN ? SCRIPT_LATIN : nScripts;
}

// Translates script bits into font ids, adding one id for each bit that is set; 3 gives the
// western and the Asian id.
std::vector<sal_uInt16> fontWhichIds(sal_uInt16 nScripts)
{
    std::vector<sal_uInt16> aIds;
    if (nScripts & SCRIPT_LATIN)
        aIds.push_back(EE_CHAR_FONTINFO);
    if (nScripts & SCRIPT_ASIAN)
        aIds.push_back(EE_CHAR_FONTINFO_CJK);
    if (nScripts & SCRIPT_COMPLEX)
        aIds.push_back(EE_CHAR_FONTINFO_CTL);
    return aIds;
}

/** The which-ids a value chosen for the command is put at: a font name for the scripts of the
    selection it serves, the other font attributes for all scripts. */
std::vector<sal_uInt16> argumentWhichIds(sal_uInt16 nSlot, const QfxPoolItem& rArg,
                                         const OutlinerView* pOLV)
{
    const auto* pFont = dynamic_cast<const QvxFontItem*>(&rArg);
    // Only the font name depends on the selection's scripts. A size, weight or posture goes to all
    // three variants so that mixed text changes evenly.
    if (nSlot == SID_ATTR_CHAR_FONT && pFont)
        return fontWhichIds(fontScriptTypes(*pFont, selectedScriptType(pOLV)));
    return scriptWhichIds(whichOf(nSlot));
}

/** A single line under (over) the text becomes none, any other a single line. */
void putToggledLine(QfxItemSet& rNew, const QfxItemSet& rAttrs, sal_uInt16 nWhich)
{
    const auto& rLine = static_cast<const QvxTextLineItem&>(rAttrs.Get(nWhich));
    // Works on a clone so that whatever else the line item carries is kept and only the style
    // changes. A double line is not a single one, so the first use makes it single and the next
    // removes it.
    std::unique_ptr<QvxTextLineItem> pNew(static_cast<QvxTextLineItem*>(rLine.Clone()));
    pNew->SetLineStyle(rLine.GetLineStyle() == UNDERLINE_SINGLE ? UNDERLINE_NONE
                                                                : UNDERLINE_SINGLE);
    rNew.Put(*pNew);
}

/** The first and last selected paragraphs, start before end. */
std::pair<sal_uInt16, sal_uInt16> selectedParagraphs(const OutlinerView& rOLV)
{
    ESelection aSel = rOLV.GetSelection();
    // Adjusting the copy orders the ends, so callers can loop from first to last.
    aSel.Adjust();
    const sal_uInt16 nCount = rOLV.GetOutliner()->GetParagraphCount();
    // Both ends are clamped to the last existing paragraph, since a selection may name one beyond
    // the end. With no paragraphs the pair is 0 and 0.
    const sal_uInt16 nLast = nCount ? sal_uInt16(nCount - 1) : 0;
    return {std::min(aSel.nStartPara, nLast), std::min(aSel.nEndPara, nLast)};
}

bool showsBullet(const ::Outliner& rOutliner, sal_uInt16 nPara)
{
    return static_cast<const QfxBoolItem&>(rOutliner.GetParaAttrib(nPara, EE_PARA_BULLETSTATE))
        .GetValue();
}

// One paragraph without a bullet makes the answer false. The bullet command negates it: a mixed
// selection first gets bullets throughout, and only a fully bulleted one loses them.
bool allParagraphsShowBullets(const OutlinerView& rOLV)
{
    const auto [nFirst, nLast] = selectedParagraphs(rOLV);
    for (sal_uInt16 n = nFirst; n <= nLast; ++n)
        if (!showsBullet(*rOLV.GetOutliner(), n))
            return false;
    return true;
}

/** Moves each selected paragraph by a level (negative: towards the top level). */
void adjustDepth(OutlinerView& rOLV, sal_Int16 nDelta)
{
    ::Outliner* pOutliner = rOLV.GetOutliner();
    // The range is taken once, before the first Indent, so the loop does not depend on what the
    // selection does while paragraphs move.
    const auto [nFirst, nLast] = selectedParagraphs(rOLV);
    for (sal_uInt16 n = nFirst; n <= nLast; ++n)
        pOutliner->Indent(pOutliner->GetParagraph(n), nDelta);
}

/** Paragraph spacing 100 more above and below, or 100 less and none left at 100 or less. */
QvxULSpaceItem changedSpacing(const QvxULSpaceItem& rOld, bool bIncrease)
{
    // The same step serves the space above and below. Increasing turns 0 into 100; decreasing
    // turns 250 into 150 and 80 into 0. The test against 100 is needed because the values are
    // unsigned and 80 - 100 would wrap to a huge spacing.
    auto step = [bIncrease](sal_uInt16 n) -> sal_uInt16
    {
        if (bIncrease)
            return sal_uInt16(n + 100);
        return n <= 100 ? 0 : sal_uInt16(n - 100);
    };
    // Starts from a new item under the old one's id, so it can go back into the same set the old
    // value came from.
    QvxULSpaceItem aNew(rOld.Which());
    aNew.SetUpper(step(rOld.GetUpper()), 100);
    aNew.SetLower(step(rOld.GetLower()), 100);
    return aNew;
}

// In the outline a paragraph with the page flag stands for a slide. Demoting such a paragraph and
// moving text above the first one are the cases that need this test.
bool isSlideTitle(const ::Outliner& rOutliner, sal_uInt16 nPara)
{
    return rOutliner.HasParaFlag(rOutliner.GetParagraph(nPara), PARAFLAG_ISPAGE);
}

void initTextBarInterface()
{
    // The strings are the names by which the slot table refers to these members, so they have to
    // change together with that table.
    slots::BindExecMember("qd::TextObjectBar::Execute",
                          &ForwardExec<TextObjectBar, &TextObjectBar::Execute>);
    slots::BindStateMember("qd::TextObjectBar::GetAttrState",
                           &ForwardState<TextObjectBar, &TextObjectBar::GetAttrState>);
}
} // namespace

TYPEINIT1(TextObjectBar, QfxShell);

// Empty until GetStaticInterface is called; GetClassInterface receives it together with the name
// and the binding function.
QfxInterface* TextObjectBar::pInterface = nullptr;

QfxInterface* TextObjectBar::GetStaticInterface()
{
    return slots::GetClassInterface(pInterface, "TextObjectBar", &initTextBarInterface);
}

void TextObjectBar::RegisterInterface(QfxModule* pModule)
{
    GetStaticInterface()->Register(pModule);
}

TextObjectBar::TextObjectBar(ViewShell* pViewShell, QfxItemPool& rItemPool, View* pView)
    : mpViewShell(pViewShell), mpView(pView)
{
    SetPool(&rItemPool);
    SetUpObjectBar(*this, pViewShell, pView, HID_TEXT_OBJECT_BAR);
    // Only the draw view shells repeat their last edit on the view.
    if (dynamic_cast<OutlineView*>(pView) || !dynamic_cast<DrawShellAccess*>(pViewShell))
        SetRepeatTarget(nullptr);
    SetName(rtl::OUString(u"TextObjectBar"));
}

// Clears the repeat target so that a repeat cannot reach this bar after it is gone.
TextObjectBar::~TextObjectBar()
{
    SetRepeatTarget(nullptr);
}

// The answer may be null: when no text is being edited, or when the outline has no shell to name a
// window. Callers take null to mean that there is no text to work on, and some then turn to the
// marked objects.
OutlinerView* TextObjectBar::getOutlinerView() const
{
    if (!mpView)
        return nullptr;
    // The outline has a text view for each window, so the active window picks the one the user
    // works in.
    if (auto* pOutlineView = dynamic_cast<OutlineView*>(mpView))
        return mpViewShell ? pOutlineView->GetViewByWindow(mpViewShell->GetActiveWindow())
                           : nullptr;
    return mpView->GetTextEditOutlinerView();
}

void TextObjectBar::invalidateAll()
{
    Invalidate();
    // The preview state is refreshed through the frame's bindings, in addition to this shell's own
    // commands.
    if (QfxViewFrame* pFrame = mpViewShell ? mpViewShell->GetViewFrame() : nullptr)
        pFrame->GetBindings().Invalidate(SID_PREVIEW_STATE);
}

void TextObjectBar::Execute(QfxRequest& rReq)
{
    if (!mpView)
        return;
    OutlinerView* pOLV = getOutlinerView();
    // A font or size chosen may be a step of a font list's preview, which takes back the
    // earlier steps before the outline view's bracket opens an undo action of its own. The
    // slide's text previews the same way: the tool bar's font list serves both views.
    const sal_uInt16 nSlot = rReq.GetSlot();
    // Only a font or size that comes with a value can belong to a preview. Without arguments the
    // same commands open the font dialog and must leave the preview state alone.
    const bool bPreview =
        rReq.GetArgs() && (nSlot == SID_ATTR_CHAR_FONT || nSlot == SID_ATTR_CHAR_FONTHEIGHT);
    // False means the preview was cancelled: beginFontPreview has already put the old text back,
    // so the font that came with the request must not be applied.
    if (bPreview && !beginFontPreview())
    {
        rReq.Done();
        return;
    }
    std::unique_ptr<OutlineChangeBracket> pBracket;
    if (auto* pOutlineView = dynamic_cast<OutlineView*>(mpView))
        pBracket = std::make_unique<OutlineChangeBracket>(*pOutlineView);
    executeSlot(rReq, pOLV);
    // The outline view records its changes as the bracket closes.
    pBracket.reset();
    // Has to follow the closing of the bracket, since the outline's undo action exists only from
    // then on and would otherwise be missing from the count.
    if (bPreview)
        countFontPreview();
    // Almost every command can change where the selection stands or how deep it is, so the four
    // move commands are asked for their state again after each one.
    if (QfxViewFrame* pFrame = mpViewShell ? mpViewShell->GetViewFrame() : nullptr)
        for (sal_uInt16 nSlot :
             {SID_OUTLINE_LEFT, SID_OUTLINE_RIGHT, SID_OUTLINE_UP, SID_OUTLINE_DOWN})
            pFrame->GetBindings().Invalidate(nSlot);
}

void TextObjectBar::executeSlot(QfxRequest& rReq, OutlinerView* pOLV)
{
    QfxBindings* pBindings = mpViewShell && mpViewShell->GetViewFrame()
                                 ? &mpViewShell->GetViewFrame()->GetBindings()
                                 : nullptr;
    const sal_uInt16 nSlot = rReq.GetSlot();
    switch (nSlot)
    {
    case SID_OUTLINE_UP:
    case SID_OUTLINE_DOWN:
    case SID_OUTLINE_LEFT:
    case SID_OUTLINE_RIGHT:
        // Moving paragraphs needs a text view. Without one the request is left without Done.
        if (!pOLV)
            return;
        if (nSlot == SID_OUTLINE_UP || nSlot == SID_OUTLINE_DOWN)
            pOLV->AdjustHeight(nSlot == SID_OUTLINE_UP ? -1 : 1);
        else if (nSlot == SID_OUTLINE_LEFT)
            adjustDepth(*pOLV, -1);
        else if (!confirmDemote(*pOLV))
            return;
        else
            adjustDepth(*pOLV, 1);
        if (pBindings)
            pBindings->Invalidate(SID_PREVIEW_STATE);
        rReq.Done();
        return;
    case SID_TEXTDIRECTION_LEFT_TO_RIGHT:
    case SID_TEXTDIRECTION_TOP_TO_BOTTOM:
        executeTextDirection(nSlot);
        rReq.Done();
        return;
    case SID_OUTLINE_BULLET_DEFAULT:
        if (pOLV)
        {
            QfxItemSet aSet(pOLV->GetOutliner()->GetEmptyItemSet());
            // The new value is the opposite of "all have bullets", put as a single value over the
            // whole selection, so the paragraphs agree afterwards.
            aSet.Put(QfxBoolItem(EE_PARA_BULLETSTATE, !allParagraphsShowBullets(*pOLV)));
            pOLV->GetOutliner()->QuickSetAttribs(aSet, pOLV->GetSelection());
        }
        Invalidate(SID_OUTLINE_BULLET_DEFAULT);
        return;
    case SID_PARASPACE_INCREASE:
    case SID_PARASPACE_DECREASE:
        executeParaSpace(nSlot == SID_PARASPACE_INCREASE, pOLV);
        rReq.Done();
        invalidateAll();
        return;
    case SID_STYLE_APPLY:
        executeStyleApply(rReq);
        return;
    case SID_GROW_FONT_SIZE:
    case SID_SHRINK_FONT_SIZE:
        executeGrowShrink(nSlot == SID_GROW_FONT_SIZE, pOLV);
        if (pBindings)
            pBindings->Invalidate(SID_ATTR_CHAR_FONTHEIGHT);
        rReq.Done();
        return;
    case SID_FONTSIZE_INCREASE:
    case SID_FONTSIZE_DECREASE:
        executeFontSizeStep(nSlot == SID_FONTSIZE_INCREASE, pOLV);
        return;
    // Character and paragraph attributes arrive here, along with any other command that has no
    // case of its own.
    default:
        executeAttribute(rReq);
        return;
    }
}

// True lets the demotion go on. The question is put only in the outline, when the first selected
// paragraph is a slide title and the current slide holds a picture or an embedded object, because
// the slide goes away with its title.
bool TextObjectBar::confirmDemote(OutlinerView& rOLV) const
{
    if (!mpViewShell || mpViewShell->GetShellType() != ViewShell::ST_OUTLINE)
        return true;
    const ::Outliner& rOutliner = *rOLV.GetOutliner();
    if (!isSlideTitle(rOutliner, selectedParagraphs(rOLV).first))
        return true;
    const QdPage* pPage = mpViewShell->GetCurrentPage();
    if (!pPage)
        return true; // no slide left whose pictures the demotion could lose
    bool bPicture = false;
    // The iterator goes into groups and delivers their members instead of the groups, so a picture
    // inside a group is found as well.
    QdrObjListIter aIter(*pPage, IM_DEEPNOGROUPS);
    while (aIter.IsMore() && !bPicture)
    {
        const QdrObject* pObj = aIter.Next();
        bPicture = dynamic_cast<const QdrOle2Obj*>(pObj) || dynamic_cast<const QdrGrafObj*>(pObj);
    }
    if (!bPicture)
        return true;
    QueryBox aBox(mpViewShell->GetActiveWindow(), WB_YES_NO,
                  QdResId(STR_DEMOTE_TITLE_QUERY).toString());
    return aBox.Execute() != RET_NO;
}

void TextObjectBar::executeGrowShrink(bool bGrow, OutlinerView* pOLV)
{
    // The document shell is the frame's object shell.
    QfxViewFrame* pFrame = mpViewShell ? mpViewShell->GetViewFrame() : nullptr;
    // The sizes to step through come from the document's font list. Where there is no frame, shell
    // or list the command changes nothing.
    const QfxObjectShell* pDocShell = pFrame ? pFrame->GetObjectShell() : nullptr;
    const auto* pItem = pDocShell ? dynamic_cast<const QvxFontListItem*>(
                                        pDocShell->GetItem(QvxFontListItem::SID_ATTR_CHAR_FONTLIST))
                                  : nullptr;
    if (pItem && pItem->GetFontList())
        functioncalls::GrowOrShrinkFont(bGrow, pOLV, pItem->GetFontList(), mpView);
}

void TextObjectBar::executeFontSizeStep(bool bIncrease, OutlinerView* pOLV)
{
    if (!pOLV)
        return;
    EditView& rEdit = pOLV->GetEditView();
    // Kept exactly as it is, not adjusted, so that a selection made backwards gets its direction
    // back at the end.
    const ESelection aKept = rEdit.GetSelection();
    // With only a cursor the command applies to the whole text, so everything is selected first.
    if (!rEdit.HasSelection())
        mpView->MarkAll();
    ESelection aSel = rEdit.GetSelection();
    aSel.Adjust();
    const ::Outliner& rOutliner = *pOLV->GetOutliner();
    // One empty paragraph means there is nothing to size. The cursor is put back, because the
    // selection may have just been changed above.
    if (rOutliner.GetParagraphCount() == 1 && rOutliner.GetText(0).isEmpty())
    {
        rEdit.SetSelection(aKept);
        return;
    }
    // Works paragraph by paragraph through the view's selection. From paragraph 1 position 3 to
    // paragraph 3 position 5, it selects paragraph 1 from 3 to its end, then all of paragraph 2,
    // then paragraph 3 from 0 to 5.
    for (sal_uInt16 n = aSel.nStartPara; n <= aSel.nEndPara; ++n)
    {
        const sal_uInt16 nLen = rOutliner.GetTextLen(n);
        if (!nLen)
            continue;
        rEdit.SetSelection(ESelection(n, n == aSel.nStartPara ? aSel.nStartPos : 0, n,
                                      n == aSel.nEndPara ? aSel.nEndPos : nLen));
        rEdit.ChangeFontSize(bIncrease);
    }
    invalidateAll();
    // The frame takes the size of its new text.
    mpView->AdjustTextEditFrame();
    // Last, since the loop leaves the final paragraph selected. The old positions still fit, as
    // sizes changed but no characters did.
    rEdit.SetSelection(aKept);
}

void TextObjectBar::executeTextDirection(sal_uInt16 nSlot)
{
    const bool bVertical = nSlot == SID_TEXTDIRECTION_TOP_TO_BOTTOM;
    // The direction belongs to the object and not to a part of its text, so the edit ends before
    // the marks are read and the attribute is set.
    mpView->QdrEndTextEdit();
    const QdrMarkList& rMarks = mpView->GetMarkedObjectList();
    // Only a table marked on its own is handled as one. With several objects marked, tables among
    // them, the attribute is set on the whole selection.
    auto* pTable =
        rMarks.GetMarkCount() == 1
            ? dynamic_cast<qdr::table::QdrTableObj*>(rMarks.GetMark(0)->GetMarkedQdrObj())
            : nullptr;
    if (pTable)
    {
        // A table turns the texts of its cells; the frame's attribute alone would leave them.
        QdDrawDocument& rDoc = mpView->GetDoc();
        // The undo action is created while the table still has its old direction, so it has to
        // stay ahead of SetVertical.
        rDoc.AddUndo(rDoc.GetQdrUndoFactory().CreateUndoVHObject(*pTable, bVertical));
        pTable->SetVertical(bVertical);
    }
    else
    {
        QfxItemSet aSet(mpView->GetDoc().GetItemPool(), QDRATTR_TEXTDIRECTION,
                        QDRATTR_TEXTDIRECTION);
        // 2 is top to bottom and 0 is left to right. GetAttrState reads any value other than 0 as
        // vertical.
        aSet.Put(QvxWritingModeItem(bVertical ? 2 : 0, QDRATTR_TEXTDIRECTION));
        mpView->SetAttributes(aSet);
    }
    invalidateAll();
}

void TextObjectBar::executeParaSpace(bool bIncrease, OutlinerView* pOLV)
{
    if (!pOLV)
    {
        QfxItemSet aAttrs(mpView->GetDoc().GetItemPool(), EE_PARA_ULSPACE, EE_PARA_ULSPACE);
        mpView->GetAttributes(aAttrs);
        // A state below default, as when the marked objects differ, offers no single value to step
        // from, so nothing changes.
        if (aAttrs.GetItemState(EE_PARA_ULSPACE) < QFX_ITEM_DEFAULT)
            return;
        QfxItemSet aNew(aAttrs);
        aNew.Put(changedSpacing(static_cast<const QvxULSpaceItem&>(aAttrs.Get(EE_PARA_ULSPACE)),
                                bIncrease));
        mpView->SetAttributes(aNew);
        return;
    }
    ::Outliner* pOutliner = pOLV->GetOutliner();
    ESelection aSel = pOLV->GetSelection();
    aSel.Adjust();
    sal_uInt16 nFirst = aSel.nStartPara, nLast = aSel.nEndPara;
    // With only a cursor all paragraphs are changed. putDrawViewState picks its paragraphs by the
    // same rule, so the enabled state matches what the command does.
    if (!aSel.HasRange())
    {
        nFirst = 0;
        nLast = pOutliner->GetParagraphCount() ? pOutliner->GetParagraphCount() - 1 : 0;
    }
    for (sal_uInt16 n = nFirst; n <= nLast && n < pOutliner->GetParagraphCount(); ++n)
    {
        if (!pOutliner->GetStyleSheet(n))
            continue;
        // Starts from the paragraph's own attributes so that writing the set back keeps them. The
        // old spacing is read with GetParaAttrib for this paragraph, so each one steps from its
        // own value: 0 and 200 become 100 and 300.
        QfxItemSet aSet(pOutliner->GetParaAttribs(n));
        aSet.Put(changedSpacing(
            static_cast<const QvxULSpaceItem&>(pOutliner->GetParaAttrib(n, EE_PARA_ULSPACE)),
            bIncrease));
        pOutliner->SetParaAttribs(n, aSet);
    }
}

void TextObjectBar::executeStyleApply(QfxRequest& rReq)
{
    // Without a style to apply, the command opens the style designer instead. The call is
    // asynchronous, so it runs after this request has finished.
    if (!rReq.GetArgs())
    {
        if (QfxViewFrame* pFrame = mpViewShell ? mpViewShell->GetViewFrame() : nullptr)
            pFrame->GetDispatcher()->Execute(SID_STYLE_DESIGNER, QFX_CALLMODE_ASYNCHRON);
        rReq.Done();
        return;
    }
    functioncalls::RunStyleFunction(mpViewShell, mpViewShell->GetActiveWindow(), mpView,
                                    &mpView->GetDoc(), rReq);
    if (QfxViewFrame* pFrame = mpViewShell->GetViewFrame())
        pFrame->GetBindings().Invalidate(SID_STYLE_APPLY);
    rReq.Done();
}

void TextObjectBar::executeAttribute(QfxRequest& rReq)
{
    const sal_uInt16 nSlot = rReq.GetSlot();
    QfxItemPool& rPool = mpView->GetDoc().GetItemPool();
    // aAttrs holds what the selection has now, for the toggles to look at; aNew collects only what
    // is to change, so untouched attributes are not written back.
    QfxItemSet aAttrs(rPool, EE_ITEMS_FIRST, EE_ITEMS_END);
    mpView->GetAttributes(aAttrs);
    QfxItemSet aNew(rPool, EE_ITEMS_FIRST, EE_ITEMS_END);
    QfxViewFrame* pFrame = mpViewShell ? mpViewShell->GetViewFrame() : nullptr;
    const QfxItemSet* pArgs = rReq.GetArgs();
    const QfxPoolItem* pArg = nullptr;
    // Clears the pointer unless the argument is really set, so that pArg alone tells the code
    // below whether a value was chosen.
    if (pArgs && pArgs->GetItemState(nSlot, false, &pArg) != QFX_ITEM_SET)
        pArg = nullptr;

    auto current = [&aAttrs](sal_uInt16 nWhich) -> const QfxPoolItem&
    { return aAttrs.Get(nWhich); };

    if (pArg && whichOf(nSlot) && nSlot != SID_ATTR_PARA_LEFT_TO_RIGHT)
    {
        // A value chosen in a control: put for the scripts the attribute covers.
        for (sal_uInt16 nWhich : argumentWhichIds(nSlot, *pArg, getOutlinerView()))
        {
            // The argument arrives under the command's id and belongs to the caller, so a clone is
            // given the attribute's id. A chosen weight is put three times, for the western, Asian
            // and complex ids.
            std::unique_ptr<QfxPoolItem> pItem(pArg->Clone());
            pItem->SetWhich(nWhich);
            aNew.Put(*pItem);
        }
    }
    else
    {
        switch (nSlot)
        {
        case SID_ATTR_CHAR_FONT:
        case SID_ATTR_CHAR_FONTHEIGHT:
            // No value was given, so the dialog is to supply it. The request ends here, and
            // nothing is set on the view.
            if (pFrame)
                pFrame->GetDispatcher()->Execute(SID_FONT_DIALOG, QFX_CALLMODE_ASYNCHRON);
            rReq.Done();
            return;
        case SID_ATTR_CHAR_COLOR:
            if (pFrame)
            {
                // Sends the same command again with the stored font colour as its argument. That
                // second call has a value and takes the branch above, so it does not come back
                // here.
                const QvxColorItem aColor(QvtMiscOptions().GetQdFontColor(), SID_ATTR_CHAR_COLOR);
                pFrame->GetDispatcher()->Execute(SID_ATTR_CHAR_COLOR, QFX_CALLMODE_ASYNCHRON,
                                                 {&aColor});
            }
            rReq.Done();
            return;
        case SID_ATTR_CHAR_POSTURE:
        {
            // The western posture decides for all three scripts, so text whose variants differ
            // ends up alike.
            const bool bItalic =
                static_cast<const QvxPostureItem&>(current(EE_CHAR_ITALIC)).GetPosture() ==
                ITALIC_NORMAL;
            for (sal_uInt16 nWhich : scriptWhichIds(EE_CHAR_ITALIC))
                aNew.Put(QvxPostureItem(bItalic ? ITALIC_NONE : ITALIC_NORMAL, nWhich));
            break;
        }
        case SID_ATTR_CHAR_WEIGHT:
        {
            // Anything but normal (semibold too) becomes normal.
            const bool bNormal =
                static_cast<const QvxWeightItem&>(current(EE_CHAR_WEIGHT)).GetWeight() ==
                WEIGHT_NORMAL;
            for (sal_uInt16 nWhich : scriptWhichIds(EE_CHAR_WEIGHT))
                aNew.Put(QvxWeightItem(bNormal ? WEIGHT_BOLD : WEIGHT_NORMAL, nWhich));
            break;
        }
        case SID_ATTR_CHAR_SHADOWED:
            aNew.Put(QvxShadowedItem(
                !static_cast<const QvxShadowedItem&>(current(EE_CHAR_SHADOW)).GetValue()));
            break;
        case SID_ATTR_CHAR_CONTOUR:
            aNew.Put(QvxContourItem(
                !static_cast<const QvxContourItem&>(current(EE_CHAR_OUTLINE)).GetValue()));
            break;
        case SID_ATTR_CHAR_STRIKEOUT:
            // A strikeout other than single becomes single first, and the next use removes it, as
            // with the underline.
            aNew.Put(QvxCrossedOutItem(
                static_cast<const QvxCrossedOutItem&>(current(EE_CHAR_STRIKEOUT)).GetStrikeout() ==
                        STRIKEOUT_SINGLE
                    ? STRIKEOUT_NONE
                    : STRIKEOUT_SINGLE));
            break;
        case SID_ATTR_CHAR_UNDERLINE:
            putToggledLine(aNew, aAttrs, EE_CHAR_UNDERLINE);
            break;
        case SID_ATTR_CHAR_OVERLINE:
            putToggledLine(aNew, aAttrs, EE_CHAR_OVERLINE);
            break;
        case SID_ATTR_PARA_ADJUST_LEFT:
            aNew.Put(QvxAdjustItem(QVX_ADJUST_LEFT));
            break;
        case SID_ATTR_PARA_ADJUST_RIGHT:
            aNew.Put(QvxAdjustItem(QVX_ADJUST_RIGHT));
            break;
        case SID_ATTR_PARA_ADJUST_CENTER:
            aNew.Put(QvxAdjustItem(QVX_ADJUST_CENTER));
            break;
        case SID_ATTR_PARA_ADJUST_BLOCK:
            aNew.Put(QvxAdjustItem(QVX_ADJUST_BLOCK));
            break;
        case SID_ATTR_PARA_LINESPACE_10:
        case SID_ATTR_PARA_LINESPACE_15:
        case SID_ATTR_PARA_LINESPACE_20:
        {
            // Proportional spacing in percent: 100, 150 or 200. putDrawViewState compares with the
            // same three numbers to show which command is active.
            QvxLineSpacingItem aSpacing(0, EE_PARA_SBL);
            aSpacing.SetPropLineSpace(nSlot == SID_ATTR_PARA_LINESPACE_10   ? 100
                                      : nSlot == SID_ATTR_PARA_LINESPACE_15 ? 150
                                                                            : 200);
            aNew.Put(aSpacing);
            break;
        }
        case SID_SET_SUPER_SCRIPT:
        case SID_SET_SUB_SCRIPT:
        {
            const bool bSuper = nSlot == SID_SET_SUPER_SCRIPT;
            const sal_Int16 nEsc =
                static_cast<const QvxEscapementItem&>(current(EE_CHAR_ESCAPEMENT)).GetEsc();
            // Only the sign of the escapement counts. Choosing superscript on raised text returns
            // it to 0 at 100, the values of normal text; on lowered text it changes straight to
            // superscript.
            const bool bAlready = bSuper ? nEsc > 0 : nEsc < 0;
            aNew.Put(bAlready ? QvxEscapementItem(0, 100) : QvxEscapementItem(bSuper ? 6 : -6, 58));
            break;
        }
        case SID_ATTR_PARA_LEFT_TO_RIGHT:
        case SID_ATTR_PARA_RIGHT_TO_LEFT:
        {
            const bool bLeftToRight = nSlot == SID_ATTR_PARA_LEFT_TO_RIGHT;
            // 0 is left to right and 1 is right to left, as putDrawViewState reads them.
            aNew.Put(QvxFrameDirectionItem(bLeftToRight ? 0 : 1));
            // The alignment turns with the direction: a right-aligned paragraph written
            // left-to-right is aligned left, and the other way round. One the paragraphs take
            // from their style counts: a left-aligned text turned right-to-left moves right.
            if (aAttrs.GetItemState(EE_PARA_JUST) >= QFX_ITEM_DEFAULT)
            {
                // Only left and right are swapped; centred and justified paragraphs keep their
                // alignment. Switching a left-aligned paragraph to right-to-left puts right
                // alignment in the same set, so both change together.
                const QvxAdjust eAdjust =
                    static_cast<const QvxAdjustItem&>(current(EE_PARA_JUST)).GetAdjust();
                if (bLeftToRight && eAdjust == QVX_ADJUST_RIGHT)
                    aNew.Put(QvxAdjustItem(QVX_ADJUST_LEFT));
                else if (!bLeftToRight && eAdjust == QVX_ADJUST_LEFT)
                    aNew.Put(QvxAdjustItem(QVX_ADJUST_RIGHT));
            }
            if (pFrame)
                pFrame->GetBindings().Invalidate(SID_ATTR_PARA_TEXT_RTL);
            break;
        }
        default:
            // Commands without a case here pass their arguments on as they came; without arguments
            // aNew stays empty.
            if (pArgs)
                aNew.Put(*pArgs, false);
            break;
        }
    }
    rReq.Done(aNew);
    mpView->SetAttributes(aNew);
    invalidateAll();
}

// Moves the preview on before a font or size is applied, by the state held in the current object
// shell. True means the caller should apply the value; only a cancelled preview answers false.
bool TextObjectBar::beginFontPreview()
{
    QfxObjectShell* pShell = QfxObjectShell::Current();
    QfxUndoManager* pUndo = GetUndoManager();
    // Without a shell the state is PREVIEW_NONE, so the other cases can use pShell without testing
    // it.
    const sal_uInt16 nState = pShell ? pShell->GetPreingState() : PREVIEW_NONE;
    switch (nState)
    {
    case PREVIEW_NONE:
        // An ordinary choice outside a preview. Remembered text and counts are cleared so that
        // nothing is left over for a later preview.
        mpPreviewText.reset();
        if (pShell)
        {
            pShell->SetPreviewStepCount(0);
            pShell->SetOldUndoCount(0);
        }
        return true;
    case PREVIEW_BEGIN:
        rememberPreviewText();
        if (pUndo)
        {
            pUndo->SetMaxUndoActionCount(PREVIEW_MAX_UNDO_ACTIONS);
            // The number of undo actions at the start is the mark that countFontPreview measures
            // from. It is set only here, so the count covers the whole preview.
            pShell->SetOldUndoCount(pUndo->GetUndoActionCount());
        }
        return true;
    case PREVIEW_KEPT:
    case PREVIEW_CANCELLED:
        // The fonts shown on the way are taken back; a kept one is then applied as one step.
        // On the slide's text the kept font covers the shown ones: the open text turns into
        // one undo step as its edit ends.
        if (nState == PREVIEW_CANCELLED)
            restorePreviewText();
        mpPreviewText.reset();
        // Takes back as many actions as countFontPreview last recorded. If the list held 3 actions
        // at the start and 5 now, 2 are undone; a count of 0 must not reach Undo.
        if (pUndo && pShell->GetPreviewStepCount())
            undoPreviewSteps(*pUndo, pShell->GetPreviewStepCount());
        // Otherwise Redo would offer the fonts of a preview the user has given up.
        if (pUndo && nState == PREVIEW_CANCELLED)
            pUndo->ClearRedo();
        // A text unchanged before the preview is unchanged after it: nothing asks to save it.
        if (OutlinerView* pOLV = getOutlinerView();
            nState == PREVIEW_CANCELLED && !mbPreviewTextModified && pOLV && pOLV->GetOutliner())
            pOLV->GetOutliner()->ClearModifyFlag();
        pShell->SetOldUndoCount(0);
        pShell->SetPreviewStepCount(0);
        // Back to no preview before the kept font is applied, so countFontPreview, which runs
        // after it, does not count that font as a preview step.
        pShell->SetPreingState(PREVIEW_NONE);
        return nState == PREVIEW_KEPT;
    default:
        // A further font while the preview is shown: it is applied as it is, and the marks set at
        // the start stay in place.
        return true;
    }
}

void TextObjectBar::undoPreviewSteps(QfxUndoManager& rUndo, sal_uInt16 nSteps)
{
    auto* pOutlineView = dynamic_cast<OutlineView*>(mpView);
    if (!pOutlineView)
    {
        // On a slide the undo manager alone takes the steps back; no second copy of the text has
        // to be reloaded.
        rUndo.Undo(nSteps);
        return;
    }
    // The outline's steps are the document's: the outline is read back from the slides they
    // restored, its selection kept for the font a kept preview applies.
    OutlinerView* pOLV = getOutlinerView();
    const ESelection aSel = pOLV ? pOLV->GetSelection() : ESelection();
    {
        // Holds for the undo alone: the inner block ends it before the slides are loaded into the
        // outliner.
        PageChangeSuppressor aSuppressor(*pOutlineView);
        rUndo.Undo(nSteps);
    }
    // The order matters: the slides must be restored first, and the selection can be set only once
    // the outliner holds the reloaded text.
    pOutlineView->LoadSlidesIntoOutliner();
    if (pOLV)
        pOLV->SetSelection(aSel);
    pOutlineView->InvalidateTextViews();
}

void TextObjectBar::rememberPreviewText()
{
    mpPreviewText.reset();
    OutlinerView* pOLV = getOutlinerView();
    if (!pOLV || !pOLV->GetOutliner())
        return;
    ::Outliner& rOutliner = *pOLV->GetOutliner();
    // Noted for both kinds of view, ahead of the return for the outline, because a cancelled
    // preview uses it in either case to decide whether to clear the modified flag.
    mbPreviewTextModified = rOutliner.IsModified();
    // The outline's undo steps take its fonts back; the slide's open text keeps none.
    if (dynamic_cast<OutlineView*>(mpView))
        return;
    // The outliner hands over a new object, which the bar owns until the preview ends.
    mpPreviewText.reset(rOutliner.CreateParaObject());
    maPreviewSelection = pOLV->GetSelection();
}

void TextObjectBar::restorePreviewText()
{
    // Taking the text out of the member means it can be restored only once. In the outline none
    // was remembered, so the function ends at the test below.
    std::unique_ptr<OutlinerParaObject> pText = std::move(mpPreviewText);
    OutlinerView* pOLV = pText ? getOutlinerView() : nullptr;
    if (!pOLV || !pOLV->GetOutliner())
        return;
    ::Outliner& rOutliner = *pOLV->GetOutliner();
    rOutliner.SetText(*pText);
    // SetText replaces the whole content, so the selection is set afterwards, when the positions
    // it names exist again.
    pOLV->SetSelection(maPreviewSelection);
    // Unchanged before, the text ends its edit without a step.
    if (!mbPreviewTextModified)
        rOutliner.ClearModifyFlag();
    pOLV->GetEditView().Invalidate();
}

void TextObjectBar::countFontPreview()
{
    QfxObjectShell* pShell = QfxObjectShell::Current();
    const QfxUndoManager* pUndo = GetUndoManager();
    if (!pShell || !pUndo ||
        (pShell->GetPreingState() != PREVIEW_BEGIN && pShell->GetPreingState() != PREVIEW_SHOWN))
        return;
    const sal_uInt16 nNow = pUndo->GetUndoActionCount();
    // Holds the total since the preview began, not the last step alone: from 3 actions to 5 gives
    // 2. A list that is no longer than at the start gives 0, which also keeps the unsigned
    // subtraction from wrapping.
    pShell->SetPreviewStepCount(nNow > pShell->GetOldUndoCount() ? nNow - pShell->GetOldUndoCount()
                                                                 : 0);
}

sal_uInt16 TextObjectBar::inputScriptType(const OutlinerView* pOLV) const
{
    // At a cursor the font and size shown are those the keyboard's language will type in.
    ESelection aSel = pOLV ? pOLV->GetSelection() : ESelection();
    // 0 means the keyboard has no say, and GetAttrState then goes by the script of the text. That
    // is so for a selected range and for an unknown input language.
    if (aSel.HasRange())
        return 0;
    const ::Window* pWindow = mpViewShell ? mpViewShell->GetActiveWindow() : nullptr;
    const LanguageType nLanguage = pWindow ? pWindow->GetInputLanguage() : 0;
    if (nLanguage == 0 || nLanguage == MsLangId::LANGUAGE_DONTKNOW)
        return 0;
    // The language table's script kinds: 1 western, 2 Asian, 3 complex.
    constexpr sal_Int16 LANGUAGE_ASIAN = 2, LANGUAGE_COMPLEX = 3;
    const sal_Int16 nKind = MsLangId::getScriptType(nLanguage);
    return nKind == LANGUAGE_ASIAN     ? SCRIPT_ASIAN
           : nKind == LANGUAGE_COMPLEX ? SCRIPT_COMPLEX
                                       : SCRIPT_LATIN;
}

void TextObjectBar::GetAttrState(QfxItemSet& rSet)
{
    if (!mpView)
        return;
    OutlinerView* pOLV = getOutlinerView();
    QfxItemPool& rPool = mpView->GetDoc().GetItemPool();
    QfxItemSet aAttrs(rPool, EE_ITEMS_FIRST, EE_ITEMS_END);
    mpView->GetAttributes(aAttrs);

    if (rSet.GetItemState(SID_STYLE_APPLY) != QFX_ITEM_UNKNOWN ||
        rSet.GetItemState(SID_STYLE_FAMILY2) != QFX_ITEM_UNKNOWN)
    {
        // Objects with no common style, or none at all, give no sheet, and the control then shows
        // an empty name.
        const QfxStyleSheet* pSheet = mpView->GetStyleSheet();
        const rtl::OUString aName = pSheet ? pSheet->GetName() : rtl::OUString();
        rSet.Put(QfxTemplateItem(SID_STYLE_APPLY, aName));
    }
    // The attributes under their commands, for the script of the selection: a value not the
    // same over the selection is open.
    const sal_uInt16 nScripts = selectedScriptType(pOLV);
    const sal_uInt16 nInputScripts = inputScriptType(pOLV);
    for (const SlotWhich& r : aAttributeSlots)
    {
        // Only commands that were asked for are filled. The writing direction is left to
        // putDrawViewState, which shows it as two on/off states.
        if (rSet.GetItemState(r.nSlot) == QFX_ITEM_UNKNOWN ||
            r.nSlot == SID_ATTR_PARA_LEFT_TO_RIGHT)
            continue;
        if (r.nSlot == SID_ATTR_CHAR_COLOR)
        {
            // The colour control shows the stored font colour, the one a click would apply, and
            // not the colour of the selected text.
            rSet.Put(QvxColorItem(QvtMiscOptions().GetQdFontColor(), SID_ATTR_CHAR_COLOR));
            continue;
        }
        // Only font and size follow the keyboard. With the cursor in western text and a Korean
        // keyboard they show the Asian values, while the weight still shows that of the text.
        const bool bTyped =
            nInputScripts && (r.nSlot == SID_ATTR_CHAR_FONT || r.nSlot == SID_ATTR_CHAR_FONTHEIGHT);
        const sal_uInt16 nWhich = stateWhich(r.nWhich, bTyped ? nInputScripts : nScripts);
        if (aAttrs.GetItemState(nWhich) == QFX_ITEM_DONTCARE)
        {
            rSet.InvalidateItem(r.nSlot);
            continue;
        }
        // The reverse of what executeAttribute does: the attribute is cloned and renamed to the
        // command's id, as the controls look it up by command.
        std::unique_ptr<QfxPoolItem> pItem(aAttrs.Get(nWhich).Clone());
        pItem->SetWhich(r.nSlot);
        rSet.Put(*pItem);
    }
    putOutlineState(rSet, pOLV);

    const bool bVerticalTextEnabled = QvtLanguageOptions().IsVerticalTextEnabled();
    bool bVertical = false;
    if (!bVerticalTextEnabled)
    {
        rSet.DisableItem(SID_TEXTDIRECTION_LEFT_TO_RIGHT);
        rSet.DisableItem(SID_TEXTDIRECTION_TOP_TO_BOTTOM);
    }
    else
    {
        // While a text is being edited its outliner knows the direction; otherwise the attribute
        // of the marked objects is read.
        if (::Outliner* pOutliner = mpView->GetTextEditOutliner())
            bVertical = pOutliner->IsVertical();
        else
        {
            QfxItemSet aFrame(rPool, QDRATTR_TEXTDIRECTION, QDRATTR_TEXTDIRECTION);
            mpView->GetAttributes(aFrame);
            bVertical = static_cast<const QvxWritingModeItem&>(aFrame.Get(QDRATTR_TEXTDIRECTION))
                            .GetValue() != 0;
        }
        rSet.Put(QfxBoolItem(SID_TEXTDIRECTION_LEFT_TO_RIGHT, !bVertical));
        rSet.Put(QfxBoolItem(SID_TEXTDIRECTION_TOP_TO_BOTTOM, bVertical));
    }
    rSet.Put(QfxBoolItem(SID_OUTLINE_BULLET_DEFAULT, pOLV && allParagraphsShowBullets(*pOLV)));

    // Paragraph layout commands apply to the drawing views, so in other shells they are all
    // disabled, including the text directions put just above. Vertical text passes no text view,
    // which skips the checks made on single paragraphs.
    if (dynamic_cast<DrawShellAccess*>(mpViewShell))
        putDrawViewState(rSet, aAttrs, bVertical ? nullptr : pOLV);
    else
        for (sal_uInt16 nSlot :
             {SID_ATTR_PARA_ADJUST_LEFT, SID_ATTR_PARA_ADJUST_RIGHT, SID_ATTR_PARA_ADJUST_CENTER,
              SID_ATTR_PARA_ADJUST_BLOCK, SID_ATTR_PARA_LINESPACE_10, SID_ATTR_PARA_LINESPACE_15,
              SID_ATTR_PARA_LINESPACE_20, SID_PARASPACE_INCREASE, SID_PARASPACE_DECREASE,
              SID_TEXTDIRECTION_LEFT_TO_RIGHT, SID_TEXTDIRECTION_TOP_TO_BOTTOM,
              SID_ATTR_PARA_LEFT_TO_RIGHT, SID_ATTR_PARA_RIGHT_TO_LEFT, SID_FONTSIZE_INCREASE,
              SID_FONTSIZE_DECREASE})
            rSet.DisableItem(nSlot);
    // Comes after putDrawViewState, which may have put values for these two commands.
    if (bVertical)
    {
        rSet.DisableItem(SID_ATTR_PARA_LEFT_TO_RIGHT);
        rSet.DisableItem(SID_ATTR_PARA_RIGHT_TO_LEFT);
    }

    const sal_Int16 nEsc =
        static_cast<const QvxEscapementItem&>(aAttrs.Get(EE_CHAR_ESCAPEMENT)).GetEsc();
    rSet.Put(QfxBoolItem(SID_SET_SUPER_SCRIPT, nEsc > 0));
    rSet.Put(QfxBoolItem(SID_SET_SUB_SCRIPT, nEsc < 0));
}

void TextObjectBar::putDrawViewState(QfxItemSet& rSet, const QfxItemSet& rAttrs,
                                     OutlinerView* pOLV) const
{
    if (pOLV)
    {
        // Master pages keep the sizes of their styles.
        if (auto* pDrawShell = dynamic_cast<DrawShellAccess*>(mpViewShell);
            pDrawShell && pDrawShell->GetEditMode() == EM_MASTERPAGE)
        {
            rSet.DisableItem(SID_FONTSIZE_INCREASE);
            rSet.DisableItem(SID_FONTSIZE_DECREASE);
        }
        // Paragraph spacing can shrink only where some paragraph has space above.
        const ::Outliner& rOutliner = *pOLV->GetOutliner();
        ESelection aSel = pOLV->GetSelection();
        aSel.Adjust();
        sal_uInt16 nFirst = aSel.nStartPara, nLast = aSel.nEndPara;
        // The same choice as in executeParaSpace: all paragraphs when there is only a cursor.
        if (!aSel.HasRange())
        {
            nFirst = 0;
            nLast = rOutliner.GetParagraphCount() ? rOutliner.GetParagraphCount() - 1 : 0;
        }
        bool bSpaceAbove = false;
        // One paragraph with space above is enough to keep the command enabled, since each
        // paragraph shrinks on its own and those at 0 stay there.
        for (sal_uInt16 n = nFirst; n <= nLast && n < rOutliner.GetParagraphCount(); ++n)
            bSpaceAbove |=
                static_cast<const QvxULSpaceItem&>(rOutliner.GetParaAttrib(n, EE_PARA_ULSPACE))
                    .GetUpper() > 0;
        if (!bSpaceAbove)
            rSet.DisableItem(SID_PARASPACE_DECREASE);
    }
    // Where the paragraphs differ in alignment none of the four states is put, so no button claims
    // to be the current one.
    if (rAttrs.GetItemState(EE_PARA_JUST) != QFX_ITEM_DONTCARE)
    {
        const QvxAdjust eAdjust =
            static_cast<const QvxAdjustItem&>(rAttrs.Get(EE_PARA_JUST)).GetAdjust();
        rSet.Put(QfxBoolItem(SID_ATTR_PARA_ADJUST_LEFT, eAdjust == QVX_ADJUST_LEFT));
        rSet.Put(QfxBoolItem(SID_ATTR_PARA_ADJUST_RIGHT, eAdjust == QVX_ADJUST_RIGHT));
        rSet.Put(QfxBoolItem(SID_ATTR_PARA_ADJUST_BLOCK, eAdjust == QVX_ADJUST_BLOCK));
        rSet.Put(QfxBoolItem(SID_ATTR_PARA_ADJUST_CENTER, eAdjust == QVX_ADJUST_CENTER));
    }
    if (!QvtLanguageOptions().IsCTLFontEnabled())
    {
        rSet.DisableItem(SID_ATTR_PARA_LEFT_TO_RIGHT);
        rSet.DisableItem(SID_ATTR_PARA_RIGHT_TO_LEFT);
    }
    else if (rAttrs.GetItemState(EE_PARA_WRITINGDIR) != QFX_ITEM_DONTCARE)
    {
        sal_uInt16 nDirection =
            static_cast<const QvxFrameDirectionItem&>(rAttrs.Get(EE_PARA_WRITINGDIR)).GetValue();
        // The default modes 0 and 2 count as left to right here, and any other as right to left.
        if (nDirection == 4) // the environment's: the document's default writing mode
            nDirection = mpView->GetDoc().GetDefaultWritingMode() == 0 ||
                                 mpView->GetDoc().GetDefaultWritingMode() == 2
                             ? 0
                             : 1;
        // 0 and 1 are the two horizontal directions. Any other value fits neither command, so both
        // are disabled.
        if (nDirection <= 1)
        {
            rSet.Put(QfxBoolItem(SID_ATTR_PARA_LEFT_TO_RIGHT, nDirection == 0));
            rSet.Put(QfxBoolItem(SID_ATTR_PARA_RIGHT_TO_LEFT, nDirection == 1));
        }
        else
        {
            rSet.DisableItem(SID_ATTR_PARA_LEFT_TO_RIGHT);
            rSet.DisableItem(SID_ATTR_PARA_RIGHT_TO_LEFT);
        }
    }
    if (rAttrs.GetItemState(EE_PARA_SBL) != QFX_ITEM_DONTCARE)
    {
        const auto& rSpacing = static_cast<const QvxLineSpacingItem&>(rAttrs.Get(EE_PARA_SBL));
        // With the proportional rule off the spacing counts as single, 100. A value in between,
        // such as 115, matches none of the three and leaves them all unchecked.
        const sal_uInt16 nProp = rSpacing.GetInterLineSpaceRule() == QVX_INTER_LINE_SPACE_OFF
                                     ? 100
                                     : rSpacing.GetPropLineSpace();
        rSet.Put(QfxBoolItem(SID_ATTR_PARA_LINESPACE_10, nProp == 100));
        rSet.Put(QfxBoolItem(SID_ATTR_PARA_LINESPACE_15, nProp == 150));
        rSet.Put(QfxBoolItem(SID_ATTR_PARA_LINESPACE_20, nProp == 200));
    }
}

void TextObjectBar::putOutlineState(QfxItemSet& rSet, OutlinerView* pOLV) const
{
    const bool bOutlineShell = mpViewShell && mpViewShell->GetShellType() == ViewShell::ST_OUTLINE;
    bool bUp = false, bDown = false, bLeft = false, bRight = false;
    const ::Outliner* pOutliner = pOLV ? pOLV->GetOutliner() : nullptr;
    // The moves make sense for a slide's outline object and for the outline view. In any other
    // text the four flags stay false and all four commands are disabled.
    if (pOutliner && (pOutliner->GetMode() == OUTLINERMODE_OUTLINEOBJECT || bOutlineShell))
    {
        const bool bOutlineMode = pOutliner->GetMode() == OUTLINERMODE_OUTLINEVIEW;
        const sal_uInt16 nCount = pOutliner->GetParagraphCount();
        const auto [nFirst, nLast] = selectedParagraphs(*pOLV);
        bUp = nFirst > 0;
        // In the outline the first paragraph has to stay a slide title. Paragraph 1 may therefore
        // move to the top only if it is a title itself; from paragraph 2 on there is always room
        // above.
        if (bOutlineMode)
            bUp = nFirst > 1 || (nFirst == 1 && isSlideTitle(*pOutliner, 1));
        for (sal_uInt16 n = nFirst; n <= nLast; ++n)
        {
            const sal_Int16 nDepth = pOutliner->GetDepth(n);
            const bool bTitle = isSlideTitle(*pOutliner, n);
            // One paragraph that can move is enough to enable the command. In the outline a
            // paragraph that is not a title can go left even at depth 0.
            bLeft |= nDepth > 0 || (bOutlineShell && !bTitle);
            // The first paragraph of the outline cannot go right, because no slide stands above it
            // to take its text.
            bRight |= (nDepth + 1 < OUTLINER_MAX_DEPTH && !(bOutlineShell && n == 0)) ||
                      (bOutlineShell && bTitle && nDepth <= 0 && n != 0);
        }
        bDown = nLast + 1 < nCount && (nCount > 1 || !bOutlineShell);
        // Moving the first title down would bring paragraph 1 to the top, so that is allowed only
        // when paragraph 1 is a title too.
        if (bOutlineMode && nFirst == 0 && nCount > 1 && !isSlideTitle(*pOutliner, 1))
            bDown = false;
    }
    const std::pair<sal_uInt16, bool> aStates[] = {{SID_OUTLINE_UP, bUp},
                                                   {SID_OUTLINE_DOWN, bDown},
                                                   {SID_OUTLINE_LEFT, bLeft},
                                                   {SID_OUTLINE_RIGHT, bRight}};
    // Only the disabled state is reported, since these commands carry no value to show.
    for (const auto& [nSlot, bEnabled] : aStates)
        if (!bEnabled)
            rSet.DisableItem(nSlot);
}
} // namespace qd
