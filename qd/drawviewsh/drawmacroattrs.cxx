// The draw view shell's macro attribute commands: macros read the colours, styles and widths of
// the marked objects, set them, and add to or change the document's gradient, hatch and dash
// tables by name. A call with the wrong number of arguments or a value out of range changes
// nothing.

#include <drawviewsh/drawviewshell.hxx>

#include <docmodel/drawdoc.hxx>
#include <view/view.hxx>

#include <appframe/bindings.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>
#include <shapekit/xtable.hxx>

#include <vector>

namespace qd
{
namespace
{
// Turns a macro's slot call into changes of the marked objects' line and fill attributes.
// ExecuteAttributeCommands checks the slot and the argument count, reads the objects' attributes
// into one item set and wraps it in a MacroCall with the arguments and the document. The run
// functions take their values from that call, edit the document's tables where the command changes
// a named entry, and put the resulting items into the set. The set goes back to the view only if
// something was put, and then the noted slots are invalidated. GetMacroAttributeState answers the
// reading commands from a freshly read set.
enum MacroAttributeCommand : sal_uInt16
{
    GET_RED = 27259,
    // Blue comes before green here, while the colour argument slots run red, green, blue, so
    // neither order can be derived from the other.
    GET_BLUE = 27260,
    GET_GREEN = 27261,
    SET_FILL_STYLE = 27262,
    SET_FILL_COLOR = 27263,
    GRADIENT = 27264,
    SET_LINE_STYLE = 27265,
    SET_LINE_WIDTH = 27266,
    DASH = 27267,
    HATCH = 27270,
    GET_FILL_STYLE = 27271,
    GET_LINE_STYLE = 27272,
    GET_LINE_WIDTH = 27273,
    LINE_COLOR = 27274,
    HATCH_COLOR = 27275,
    GRADIENT_START_COLOR = 27276,
    GRADIENT_END_COLOR = 27277,
    SELECT_GRADIENT = 27278,
    SELECT_HATCH = 27279,
    DESELECT = 27280
};

// The arguments' slot ids.
constexpr sal_uInt16 ARG_NAME = 27246, ARG_STYLE = 27240, ARG_ANGLE = 27214, ARG_BORDER = 27199,
                     ARG_XOFFSET = 27210, ARG_YOFFSET = 27211, ARG_START_INTENS = 27198,
                     ARG_END_INTENS = 27197, ARG_DOTS = 27241, ARG_DOT_LEN = 27242,
                     ARG_DASHES = 27243, ARG_DASH_LEN = 27244, ARG_DISTANCE = 27245,
                     ARG_RED = 27237, ARG_GREEN = 27238, ARG_BLUE = 27239, ARG_WIDTH = 27247,
                     ARG_WHAT_KIND = 27217;
constexpr sal_uInt16 SID_ATTR_FILL_STYLE = 10164, SID_ATTR_FILL_COLOR = 10165,
                     SID_ATTR_FILL_GRADIENT = 10166, SID_ATTR_FILL_HATCH = 10167,
                     SID_ATTR_LINE_STYLE = 10169, SID_ATTR_LINE_DASH = 10170,
                     SID_ATTR_LINE_WIDTH = 10171, SID_ATTR_LINE_COLOR = 10172;

/** One macro call: its arguments, the marked objects' attributes it edits and the commands
    whose states it changes. */
class MacroCall
{
public:
    MacroCall(const QfxRequest& rReq, QfxItemSet& rAttr, QdDrawDocument& rDoc)
        : mpArgs(rReq.GetArgs()), mrAttr(rAttr), mrDoc(rDoc)
    {
    }
    /** Whether the call has exactly nCount arguments. */
    bool HasArgs(sal_uInt16 nCount) const { return mpArgs && mpArgs->Count() == nCount; }
    /** An unsigned argument taken as a signed number, as the range checks read it. */
    sal_Int32 Number(sal_uInt16 nSlot) const
    {
        // A missing argument reads as 0. A value above 2147483647 turns negative in the cast:
        // 4294967295 becomes -1 and fails a range check that starts at 0.
        const auto* pItem = mpArgs ? mpArgs->GetItem<QfxUInt32Item>(nSlot, false) : nullptr;
        return pItem ? sal_Int32(pItem->GetValue()) : 0;
    }
    rtl::OUString Name() const
    {
        const auto* pItem = mpArgs ? mpArgs->GetItem<QfxStringItem>(ARG_NAME, false) : nullptr;
        return pItem ? pItem->GetValue() : rtl::OUString();
    }
    /** Red, green and blue from their arguments, each its low eight bits. */
    Color Rgb() const
    {
        // The mask keeps any input in range without rejecting it: 300 becomes 44, and -1 becomes
        // 255.
        return Color(sal_uInt8(Number(ARG_RED) & 0xFF), sal_uInt8(Number(ARG_GREEN) & 0xFF),
                     sal_uInt8(Number(ARG_BLUE) & 0xFF));
    }
    // Every attribute change goes through here, so the set, the changed flag and the slots to
    // refresh stay in step. An item put into the set directly would not reach the objects unless
    // another Put had raised the flag.
    void Put(const QfxPoolItem& rItem, sal_uInt16 nInvalidate)
    {
        // What the set held for this attribute, as read from the marked objects, is dropped before
        // the new value goes in.
        mrAttr.ClearItem(rItem.Which());
        mrAttr.Put(rItem);
        mbChanged = true;
        maInvalidate.push_back(nInvalidate);
    }
    // A gradient, hatch or colour comes with the fill style that displays it, so an object with
    // another fill style switches over. Both slots are noted: for a gradient, 10164 and then
    // 10166.
    void PutFill(XFillStyle eStyle, const QfxPoolItem& rFill, sal_uInt16 nInvalidate)
    {
        Put(XFillStyleItem(eStyle), SID_ATTR_FILL_STYLE);
        Put(rFill, nInvalidate);
    }
    QdDrawDocument& Doc() const { return mrDoc; }
    bool IsChanged() const { return mbChanged; }
    const std::vector<sal_uInt16>& GetInvalidated() const { return maInvalidate; }

private:
    // May be null; Number and Name then give 0 and an empty string.
    const QfxItemSet* mpArgs;
    // Refers to the caller's set, which must outlive this object and receives each Put at once.
    QfxItemSet& mrAttr;
    QdDrawDocument& mrDoc;
    // Decides whether the caller hands the set back to the view; only Put raises it.
    bool mbChanged = false;
    std::vector<sal_uInt16> maInvalidate;
};

bool inRange(sal_Int32 nValue, sal_Int32 nMin, sal_Int32 nMax)
{
    // Both bounds belong to the range, so an angle of 360 and a percentage of 100 pass.
    return nValue >= nMin && nValue <= nMax;
}

/** The entry of that name changed by rChange, or a new one from aNew changed by it, appended. */
template <class Value, class Change>
Value changeOrAppend(XPropertyList<XPropertyEntryOf<Value>>& rList, const rtl::OUString& rName,
                     Value aNew, Change aChange)
{
    const sal_Int32 nIndex = rList.GetIndex(rName);
    // The change is made on a copy, and a whole entry is then stored under the same name. Fields
    // that aChange leaves alone keep the old entry's values, or those of aNew when the name was
    // not found.
    Value aValue = nIndex >= 0 ? rList.Get(nIndex)->GetValue() : aNew;
    aChange(aValue);
    if (nIndex >= 0)
        rList.Replace(XPropertyEntryOf<Value>(rName, aValue), nIndex);
    else
        rList.Insert(XPropertyEntryOf<Value>(rName, aValue));
    // The caller puts this same value into the objects' item, so the table entry and the attribute
    // agree.
    return aValue;
}

// Edits a named gradient's shape but not its colours. An existing entry keeps both colours; a new
// one gets the default start colour and a black end, which the two colour commands can then change
// under the same name.
void runGradient(MacroCall& rCall)
{
    const sal_Int32 nStyle = rCall.Number(ARG_STYLE), nAngle = rCall.Number(ARG_ANGLE);
    const sal_Int32 aPercents[] = {rCall.Number(ARG_BORDER), rCall.Number(ARG_XOFFSET),
                                   rCall.Number(ARG_YOFFSET), rCall.Number(ARG_START_INTENS),
                                   rCall.Number(ARG_END_INTENS)};
    // All checks come before changeOrAppend, because that call writes to the document's table at
    // once and a later return would leave the entry changed. They also keep the casts to the enum
    // and to sal_uInt16 within the accepted values.
    if (!inRange(nStyle, 0, 5) || !inRange(nAngle, 0, 360))
        return;
    for (const sal_Int32 n : aPercents)
        if (!inRange(n, 0, 100))
            return;
    XGradient aBlack;
    aBlack.aEndColor = Color(COL_BLACK);
    const XGradient aGradient = changeOrAppend(rCall.Doc().GetGradientList(), rCall.Name(), aBlack,
                                               [&](XGradient& r)
                                               {
                                                   r.eStyle = XGradientStyle(nStyle);
                                                   // The macro gives whole degrees and the gradient
                                                   // stores tenths: 45 becomes 450, and the largest
                                                   // accepted angle, 360, becomes 3600, which fits
                                                   // sal_uInt16.
                                                   r.nAngle = sal_uInt16(nAngle * 10);
                                                   // The indexes follow the order in which aPercents
                                                   // was filled: border, x offset, y offset, start
                                                   // intensity, end intensity. Reordering that array
                                                   // means changing these five lines too.
                                                   r.nBorder = sal_uInt16(aPercents[0]);
                                                   r.nOfsX = sal_uInt16(aPercents[1]);
                                                   r.nOfsY = sal_uInt16(aPercents[2]);
                                                   r.nIntensStart = sal_uInt16(aPercents[3]);
                                                   r.nIntensEnd = sal_uInt16(aPercents[4]);
                                               });
    rCall.PutFill(XFILL_GRADIENT, XFillGradientItem(rCall.Name(), aGradient),
                  SID_ATTR_FILL_GRADIENT);
}

// Sets one end of the named gradient and leaves the other end, the style and the angle as they
// are. For a new name, a start colour of red gives red to black; a later end colour call with the
// same name changes only the black end.
void runGradientColor(MacroCall& rCall, bool bStart)
{
    // A new gradient runs between the given colour and black.
    XGradient aNew;
    aNew.aStartColor = Color(COL_BLACK);
    aNew.aEndColor = Color(COL_BLACK);
    // No range check is needed, since Rgb masks each part to eight bits.
    const Color aColor = rCall.Rgb();
    const XGradient aGradient =
        changeOrAppend(rCall.Doc().GetGradientList(), rCall.Name(), aNew,
                       [&](XGradient& r) { (bStart ? r.aStartColor : r.aEndColor) = aColor; });
    rCall.PutFill(XFILL_GRADIENT, XFillGradientItem(rCall.Name(), aGradient),
                  SID_ATTR_FILL_GRADIENT);
}

void runHatch(MacroCall& rCall)
{
    const sal_Int32 nStyle = rCall.Number(ARG_STYLE), nAngle = rCall.Number(ARG_ANGLE);
    // Checked before the table is touched, as in runGradient, so a bad style or angle leaves the
    // named hatch as it was.
    if (!inRange(nStyle, 0, 2) || !inRange(nAngle, 0, 360))
        return;
    const sal_Int32 nDistance = rCall.Number(ARG_DISTANCE);
    // Changes style, distance and angle but not the colour, which an existing hatch keeps; a new
    // one starts with the default hatch's colour.
    const XHatch aHatch = changeOrAppend(rCall.Doc().GetHatchList(), rCall.Name(), XHatch(),
                                         [&](XHatch& r)
                                         {
                                             r.eStyle = XHatchStyle(nStyle);
                                             r.nDistance = nDistance;
                                             // Degrees become tenths of a degree here too: 90 is
                                             // stored as 900.
                                             r.nAngle = nAngle * 10;
                                         });
    rCall.PutFill(XFILL_HATCH, XFillHatchItem(rCall.Name(), aHatch), SID_ATTR_FILL_HATCH);
}

void runHatchColor(MacroCall& rCall)
{
    const Color aColor = rCall.Rgb();
    // The counterpart of runHatch: only the colour changes, and a new name takes its style,
    // distance and angle from a default XHatch.
    const XHatch aHatch = changeOrAppend(rCall.Doc().GetHatchList(), rCall.Name(), XHatch(),
                                         [&](XHatch& r) { r.aColor = aColor; });
    rCall.PutFill(XFILL_HATCH, XFillHatchItem(rCall.Name(), aHatch), SID_ATTR_FILL_HATCH);
}

void runDash(MacroCall& rCall)
{
    const sal_Int32 nStyle = rCall.Number(ARG_STYLE);
    if (!inRange(nStyle, 0, 3))
        return;
    // Unlike gradients and hatches, a dash is built whole from the arguments, so nothing of an
    // older entry with that name survives.
    XDash aDash;
    aDash.eStyle = XDashStyle(nStyle);
    aDash.nDots = sal_uInt16(rCall.Number(ARG_DOTS));
    aDash.nDotLen = sal_uInt32(rCall.Number(ARG_DOT_LEN));
    aDash.nDashes = sal_uInt16(rCall.Number(ARG_DASHES));
    aDash.nDashLen = sal_uInt32(rCall.Number(ARG_DASH_LEN));
    aDash.nDistance = sal_uInt32(rCall.Number(ARG_DISTANCE));
    // The new entry takes the place of one of the same name.
    changeOrAppend(rCall.Doc().GetDashList(), rCall.Name(), aDash, [&](XDash& r) { r = aDash; });
    // The pattern is put together with the dashed line style, so a solid or invisible line shows
    // the dash.
    rCall.Put(XLineDashItem(rCall.Name(), aDash), SID_ATTR_LINE_DASH);
    rCall.Put(XLineStyleItem(XLINE_DASH), SID_ATTR_FILL_STYLE);
}

/** The command's change of the attributes and tables, when its arguments are right. */
void runCommand(MacroAttributeCommand eCommand, MacroCall& rCall)
{
    switch (eCommand)
    {
    case GET_RED:
        // Only the argument is checked; the state answers.
        return;
    case GET_BLUE:
    case GET_GREEN:
    case GET_FILL_STYLE:
    case GET_LINE_STYLE:
    case GET_LINE_WIDTH:
    case DESELECT:
        return;
    case SET_FILL_STYLE:
        // Outside 0 to 4 nothing is put, so the caller returns before SetAttributes. The check
        // also comes before the cast to the enum.
        if (inRange(rCall.Number(ARG_STYLE), 0, 4))
            rCall.Put(XFillStyleItem(XFillStyle(rCall.Number(ARG_STYLE))), SID_ATTR_FILL_STYLE);
        return;
    case SET_FILL_COLOR:
        // The colour comes from the arguments rather than from a table, so the item's name is
        // empty. The fill turns solid with it.
        rCall.PutFill(XFILL_SOLID, XFillColorItem(rtl::OUString(), rCall.Rgb()),
                      SID_ATTR_FILL_COLOR);
        return;
    case GRADIENT:
        runGradient(rCall);
        return;
    case SET_LINE_STYLE:
        if (inRange(rCall.Number(ARG_STYLE), 0, 2))
            rCall.Put(XLineStyleItem(XLineStyle(rCall.Number(ARG_STYLE))), SID_ATTR_LINE_STYLE);
        return;
    case SET_LINE_WIDTH:
        rCall.Put(XLineWidthItem(rCall.Number(ARG_WIDTH)), SID_ATTR_LINE_WIDTH);
        return;
    case DASH:
        runDash(rCall);
        return;
    case HATCH:
        runHatch(rCall);
        return;
    case LINE_COLOR:
        // Only the colour is put; the line style stays, so an invisible line remains invisible.
        rCall.Put(XLineColorItem(rtl::OUString(), rCall.Rgb()), SID_ATTR_LINE_COLOR);
        return;
    case HATCH_COLOR:
        runHatchColor(rCall);
        return;
    case GRADIENT_START_COLOR:
    case GRADIENT_END_COLOR:
        runGradientColor(rCall, eCommand == GRADIENT_START_COLOR);
        return;
    case SELECT_GRADIENT:
        // Selecting reads the table without changing it. An unknown name gives no entry, and the
        // objects keep their fill.
        if (const XGradientEntry* pEntry = rCall.Doc().GetGradientList().Get(rCall.Name()))
            rCall.PutFill(XFILL_GRADIENT, XFillGradientItem(rCall.Name(), pEntry->GetValue()),
                          SID_ATTR_FILL_GRADIENT);
        return;
    case SELECT_HATCH:
        if (const XHatchEntry* pEntry = rCall.Doc().GetHatchList().Get(rCall.Name()))
            rCall.PutFill(XFILL_HATCH, XFillHatchItem(rCall.Name(), pEntry->GetValue()),
                          SID_ATTR_FILL_HATCH);
        return;
    }
}

/** How many arguments the command needs; -1 for none checked. */
sal_Int32 argumentCount(MacroAttributeCommand eCommand)
{
    // Only the number of arguments is fixed here, not which slots they use; one sent under another
    // slot passes the count and its value then reads as 0 or an empty name.
    switch (eCommand)
    {
    case GET_RED:
    case SET_FILL_STYLE:
    case SET_LINE_STYLE:
    case SET_LINE_WIDTH:
    case SELECT_GRADIENT:
    case SELECT_HATCH:
        return 1;
    case SET_FILL_COLOR:
    case LINE_COLOR:
        return 3;
    // Four is the name with style, distance and angle for the hatch, and the name with red, green
    // and blue for the three colour commands.
    case HATCH:
    case HATCH_COLOR:
    case GRADIENT_START_COLOR:
    case GRADIENT_END_COLOR:
        return 4;
    case DASH:
        return 7;
    case GRADIENT:
        // The name, the style, the angle and the five percentages.
        return 8;
    case GET_BLUE:
    case GET_GREEN:
    case GET_FILL_STYLE:
    case GET_LINE_STYLE:
    case GET_LINE_WIDTH:
    case DESELECT:
        return -1;
    }
    // Reached only by a value that is none of the enumerators.
    return -1;
}

bool isMacroAttributeCommand(sal_uInt16 nSlot)
{
    // The two excluded numbers lie inside the range but belong to no command here. A command added
    // below GET_RED or above DESELECT needs this range widened, or it is ignored.
    return nSlot >= GET_RED && nSlot <= DESELECT && nSlot != 27268 && nSlot != 27269;
}

/** The colour a macro asks for by kind: line, fill, the gradient's two ends, the hatch. */
Color colourOfKind(const QfxItemSet& rAttr, sal_uInt32 nKind)
{
    switch (nKind)
    {
    case 1:
        return static_cast<const XLineColorItem&>(rAttr.Get(XATTR_LINECOLOR)).GetColorValue();
    case 2:
        return static_cast<const XFillColorItem&>(rAttr.Get(XATTR_FILLCOLOR)).GetColorValue();
    case 3:
    case 4:
    {
        const XGradient& rGradient =
            static_cast<const XFillGradientItem&>(rAttr.Get(XATTR_FILLGRADIENT)).GetGradientValue();
        return nKind == 3 ? rGradient.aStartColor : rGradient.aEndColor;
    }
    case 5:
        return static_cast<const XFillHatchItem&>(rAttr.Get(XATTR_FILLHATCH))
            .GetHatchValue()
            .aColor;
    default:
        // Kind 0, which stands for a missing kind argument, and any kind above 5 end here, so red,
        // green and blue all read 0.
        return Color(COL_BLACK);
    }
}
} // namespace

void DrawViewShell::ExecuteAttributeCommands(QfxRequest& rReq)
{
    if (IsPresentationFunctionCurrent())
        return;
    // Marked first, so each return below leaves the request ignored.
    rReq.Ignore();
    View* pView = GetView();
    QdDrawDocument* pDoc = GetDoc();
    if (!pView || !pDoc || !isMacroAttributeCommand(rReq.GetSlot()))
        return;
    const auto eCommand = MacroAttributeCommand(rReq.GetSlot());
    // Handled before the attributes are read, since unmarking needs neither arguments nor an item
    // set.
    if (eCommand == DESELECT)
    {
        pView->UnmarkAllObj();
        return;
    }
    const sal_Int32 nCount = argumentCount(eCommand);
    // A count of -1 skips the test. Otherwise a call without an argument set fails just as one
    // with the wrong number does.
    if (nCount >= 0 && !(rReq.GetArgs() && rReq.GetArgs()->Count() == sal_uInt16(nCount)))
        return; // the macro's call is wrong: nothing changes
    // One range spans the line and the fill attributes, so the same set serves every command.
    QfxItemSet aAttr(pDoc->GetItemPool(), XATTR_LINE_FIRST, XATTR_FILL_LAST);
    pView->GetAttributes(aAttr);
    MacroCall aCall(rReq, aAttr, *pDoc);
    runCommand(eCommand, aCall);
    // A call that changed nothing leaves no undo step behind.
    if (!aCall.IsChanged())
        return;
    // Must come before the invalidation below, so that the refreshed states are read from the
    // changed objects.
    pView->SetAttributes(aAttr);
    if (QfxViewFrame* pFrame = GetViewFrame())
        for (const sal_uInt16 nSlot : aCall.GetInvalidated())
            pFrame->GetBindings().Invalidate(nSlot);
}

void DrawViewShell::GetMacroAttributeState(QfxItemSet& rSet)
{
    const View* pView = GetView();
    QdDrawDocument* pDoc = GetDoc();
    if (!pView || !pDoc)
        return;
    QfxItemSet aAttr(pDoc->GetItemPool(), XATTR_LINE_FIRST, XATTR_FILL_LAST);
    pView->GetAttributes(aAttr);
    // Walks only the slots the caller asks about; a which id of 0 ends the walk.
    QfxWhichIter aIter(rSet);
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
    {
        switch (nWhich)
        {
        case GET_RED:
        case GET_BLUE:
        case GET_GREEN:
        {
            // The question travels in the same set as the answer: the macro puts the kind in, and
            // the colour part goes out under the slot asked for.
            const auto* pKind = rSet.GetItem<QfxUInt32Item>(ARG_WHAT_KIND, false);
            const Color aColor = colourOfKind(aAttr, pKind ? pKind->GetValue() : 0);
            const sal_uInt8 nPart = nWhich == GET_RED    ? aColor.GetRed()
                                    : nWhich == GET_BLUE ? aColor.GetBlue()
                                                         : aColor.GetGreen();
            rSet.Put(QfxUInt32Item(nWhich, nPart));
            break;
        }
        case GET_FILL_STYLE:
            rSet.Put(QfxUInt32Item(
                nWhich, static_cast<const XFillStyleItem&>(aAttr.Get(XATTR_FILLSTYLE)).GetValue()));
            break;
        case GET_LINE_STYLE:
            rSet.Put(QfxUInt32Item(
                nWhich, static_cast<const XLineStyleItem&>(aAttr.Get(XATTR_LINESTYLE)).GetValue()));
            break;
        case GET_LINE_WIDTH:
            rSet.Put(QfxUInt32Item(
                nWhich,
                sal_uInt32(
                    static_cast<const XLineWidthItem&>(aAttr.Get(XATTR_LINEWIDTH)).GetValue())));
            break;
        default:
            break;
        }
    }
}
} // namespace qd
