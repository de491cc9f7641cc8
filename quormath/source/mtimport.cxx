// MathType equation import: MTEF records to formula text.
#include <mathtype.hxx>

#include <storagekit/storage.hxx>

#include <cassert>

namespace
{
// Gives the index of the last c, or -1 when there is none. The test runs before the decrement, so
// an empty buffer ends the loop at once and index 0 is still looked at.
sal_Int32 findLast(const rtl::OUStringBuffer& r, sal_Unicode c)
{
    for (sal_Int32 i = r.getLength(); i-- > 0;)
        if (r[i] == c)
            return i;
    return -1;
}

// Looks at the characters from nPos on, nPos included. A position at or past the end counts as
// blanks, so a brace that is the last character opens an empty group.
bool onlyBlanksAfter(const rtl::OUStringBuffer& r, sal_Int32 nPos)
{
    for (sal_Int32 i = nPos; i < r.getLength(); ++i)
        if (r[i] != ' ')
            return false;
    return true;
}

// Whether the last "{" of the text is followed by blanks only (the group it opens is empty).
bool endsWithEmptyGroup(const rtl::OUStringBuffer& r)
{
    // Only a group that is still open can match: "rSup { " does, while "{}" does not, because the
    // closing brace is no blank.
    const sal_Int32 nBrace = findLast(r, '{');
    return nBrace >= 0 && onlyBlanksAfter(r, nBrace + 1);
}

// The variation of the record list of no template.
constexpr sal_uInt8 NO_VARIATION = 255;

// The registers a record list keeps for the slots of the template it belongs to.
struct SlotRegisters
{
    // Newlines owed to the next line of the list. ReadLine writes "newline" ahead of a line when
    // this is above zero and adds one after a line outside a matrix or pile. A slot that must run
    // on into the next one takes one off beforehand, so the two cancel out.
    int nNewlines = 0;
    // A null line returns from ReadLine before its slot is opened and does not advance this. When
    // the first slot of a template is null, the second is therefore handled as part 0.
    int nPart = 0; // the count of non-null lines read so far
    // The text in front of a template, taken out by SaveMain and put back by Join. Some templates
    // save it after writing their operator name, so that the name stays ahead of the limits.
    rtl::OUStringBuffer aMainTerm;
    // A slot read earlier than its place in the output. It waits here until Join appends it.
    rtl::OUStringBuffer aPushedSlot;
    // Text length before a right script wrote anything, the base included. An empty script is cut
    // back to this length.
    sal_Int32 nScriptStart = 0;
};

// What one line of a template appends before its contents (Open) and after them (Close),
// with the part bookkeeping. Fences count no parts; every other template counts one part per
// line unless said otherwise.
class TemplateSlot
{
public:
    // The part number is copied here, so NextPart at the end of a Close does not change the part
    // that Close is working on. ReadLine builds one object for Open and another for Close; what
    // passes between them lives in the registers.
    TemplateSlot(rtl::OUStringBuffer& rText, SlotRegisters& rRegs, sal_uInt8 nVariation)
        : mrText(rText), mrRegs(rRegs), mnVar(nVariation), mnPart(rRegs.nPart)
    {
    }

    void Open(MtefTemplate eSelector);
    void Close(MtefTemplate eSelector);

private:
    // The register actions.
    void SaveMain() { mrRegs.aMainTerm = rtl::OUStringBuffer(mrText.makeStringAndClear()); }
    // Moves the whole text into the register and leaves the buffer empty. What was written since
    // SaveMain is thus kept apart, and the next slot starts from nothing.
    void Push() { mrRegs.aPushedSlot = rtl::OUStringBuffer(mrText.makeStringAndClear()); }
    void Join(const char16_t* pBetween = u"");
    // Has to run before ReadLine adds its one for the same line: 0 goes to -1 and back to 0, and
    // the next line gets no "newline".
    void NoNewline() { --mrRegs.nNewlines; }
    void NextPart() { ++mrRegs.nPart; }
    void Append(const char16_t* p) { mrText.append(p); }

    void OpenFence(MtefTemplate eSelector);
    void CloseFence(MtefTemplate eSelector);
    void OpenRoot();
    void CloseRoot();
    void OpenFraction();
    void CloseFraction();
    void OpenRightScripts();
    void CloseRightScripts();
    void OpenIntegral(MtefTemplate eSelector);
    void CloseIntegral(MtefTemplate eSelector);
    void OpenLimitIntegral(MtefTemplate eSelector);
    void CloseLimitIntegral(MtefTemplate eSelector);
    void OpenLargeOperator(MtefTemplate eSelector);
    void CloseLargeOperator();
    void OpenLimit();
    void CloseLimit();
    void OpenLongDivision();
    void CloseLongDivision();
    void OpenBigOperator(MtefTemplate eSelector);
    void CloseBigOperator();
    void OpenLeftScripts();
    void CloseLeftScripts();
    void OpenBraKet();
    void CloseBraKet();

    rtl::OUStringBuffer& mrText;
    SlotRegisters& mrRegs;
    const sal_uInt8 mnVar;
    const int mnPart; // the part of this line
};

// Rebuilds the text as saved main term, current text, pBetween, pushed slot. Both registers are
// empty afterwards, so a further Join without a new SaveMain or Push leaves the text as it was,
// apart from pBetween.
void TemplateSlot::Join(const char16_t* pBetween)
{
    rtl::OUStringBuffer aNew(mrRegs.aMainTerm.makeStringAndClear());
    aNew.append(mrText.makeStringAndClear());
    aNew.append(pBetween);
    aNew.append(mrRegs.aPushedSlot.makeStringAndClear());
    mrText = std::move(aNew);
}

// The fences and intervals: opening text for variation 0, 1 and any other, closing text for
// variation 0, 2 and any other; the rows are in selector order. Braces and the floor keep both
// ends when a variation asks for one side only.
struct FenceTexts
{
    // Not needed for the lookup, which goes by index. It lets the assert in fenceTexts check that
    // the rows match the selector values.
    MtefTemplate eSelector;
    const char16_t* aOpen[3];
    const char16_t* aClose[3];
};

// clang-format off
constexpr FenceTexts FENCES[] = {
    {TM_ANGLE,   {u" langle ",      u" \\langle ",     u""},             {u" rangle ",       u" \\rangle ",      u""}},
    {TM_PAREN,   {u" left (",       u"\\(",            u""},             {u" right )",       u"\\)",             u""}},
    {TM_BRACE,   {u" left lbrace ", u" left lbrace ",  u" left none "},  {u" right rbrace ", u" right rbrace ",  u" right none "}},
    {TM_BRACK,   {u" left [",       u"\\[",            u""},             {u" right ]",       u"\\]",             u""}},
    {TM_BAR,     {u" lline ",       u" \\lline ",      u""},             {u" rline ",        u" \\rline ",       u""}},
    {TM_DBAR,    {u" ldline ",      u" \\ldline ",     u""},             {u" rdline ",       u" \\rdline ",      u""}},
    {TM_FLOOR,   {u" left lfloor ", u" left lfloor ",  u" left none "},  {u" right rfloor ", u" right rfloor ",  u" right none "}},
    {TM_CEILING, {u" lceil ",       u" \\lceil ",      u""},             {u" rceil ",        u" \\rceil ",       u""}},
    {TM_LBLB,    {u" \\[",          u" \\[",           u" \\["},         {u"\\[",            u"\\[",             u"\\["}},
    {TM_RBRB,    {u" \\]",          u" \\]",           u" \\]"},         {u"\\]",            u"\\]",             u"\\]"}},
    {TM_RBLB,    {u" \\]",          u" \\]",           u" \\]"},         {u"\\[",            u"\\[",             u"\\["}},
    {TM_LBRP,    {u" \\[",          u" \\[",           u" \\["},         {u"\\)",            u"\\)",             u"\\)"}},
    {TM_LPRB,    {u" \\(",          u" \\(",           u" \\("},         {u"\\]",            u"\\]",             u"\\]"}},
};
// clang-format on

const FenceTexts& fenceTexts(MtefTemplate eSelector)
{
    // The selector is used directly as the row index, so the fence selectors have to start at 0
    // and follow the row order. A new fence needs its row at the matching place.
    assert(eSelector <= TM_LPRB && FENCES[eSelector].eSelector == eSelector);
    return FENCES[eSelector];
}

// Variation 0 draws both ends, 1 the opening end and 2 the closing end. For TM_PAREN, variation 1
// gives "\(" here and nothing in CloseFence, while variation 2 gives nothing here and "\)" there.
void TemplateSlot::OpenFence(MtefTemplate eSelector)
{
    Append(fenceTexts(eSelector).aOpen[mnVar == 0 ? 0 : mnVar == 1 ? 1 : 2]);
}

void TemplateSlot::CloseFence(MtefTemplate eSelector)
{
    // The middle column belongs to variation 2 here, but to variation 1 in OpenFence. Using the
    // same index for both would put the single-sided text at the wrong end.
    Append(fenceTexts(eSelector).aClose[mnVar == 0 ? 0 : mnVar == 2 ? 1 : 2]);
}

void TemplateSlot::OpenRoot()
{
    if (mnPart == 0)
    {
        if (mnVar == 0)
            Append(u" sqrt");
        else
        {
            Append(u" nroot");
            // Saved after " nroot" is written, so that the name leads when the text is joined.
            // With radicand x and index n the result is " nroot {n}  {x} ".
            SaveMain();
        }
    }
    Append(u" {");
}

// The radicand (part 0) of an n-th root is pushed and joined after the index.
void TemplateSlot::CloseRoot()
{
    Append(u"} ");
    if (mnVar == 1)
    {
        if (mnPart == 0)
        {
            NoNewline();
            Push();
        }
        else
            Join();
    }
    else if (mnPart == 0)
        NoNewline();
    NextPart();
}

// The part 0 slot opens an outer group as well as its own, and the next part closes both. For a
// over b the text is " {  {a}  over  {b} } ", so the fraction stays one operand for whatever
// surrounds it.
void TemplateSlot::OpenFraction()
{
    if (mnPart == 0)
        Append(u" { ");
    else if (mnPart == 1)
        Append(u" over ");
    Append(u" {");
}

void TemplateSlot::CloseFraction()
{
    Append(u"} ");
    if (mnPart == 0)
        NoNewline();
    else
        Append(u"} ");
    NextPart();
}

// A script needs something to attach to: an empty base when the text has none yet.
void appendBase(rtl::OUStringBuffer& r)
{
    // Trailing blanks are passed over to find the last real character. "x " already offers a base,
    // while an empty text or one ending in "{" gets " {}".
    sal_Int32 i = r.getLength();
    while (i > 0 && r[i - 1] == ' ')
        --i;
    if (i == 0 || r[i - 1] == '{')
        r.append(u" {}");
}

void TemplateSlot::OpenRightScripts()
{
    // Taken before appendBase runs, so cutting back an empty script also removes the " {}" base
    // that was added for it.
    mrRegs.nScriptStart = mrText.getLength();
    // Variation 0 is a superscript, 1 a subscript, and 2 has the subscript as part 0 and the
    // superscript as part 1. The second script finds the closing brace of the first and needs no
    // new base; if the first was cut away, appendBase looks at the text again.
    if (mnVar == 0 || (mnVar == 2 && mnPart == 1))
    {
        appendBase(mrText);
        Append(u" rSup");
    }
    else if (mnVar == 1 || (mnVar == 2 && mnPart == 0))
    {
        appendBase(mrText);
        Append(u" rSub");
    }
    Append(u" {");
}

// An empty script leaves nothing behind.
void TemplateSlot::CloseRightScripts()
{
    // Variation 1 is included although it has one script: a null line after it would still write
    // an owed newline, because ReadLine does that before it tests for null.
    if (mnPart == 0 && (mnVar == 1 || mnVar == 2))
        NoNewline();
    if (endsWithEmptyGroup(mrText))
        mrText.setLength(std::min(mrRegs.nScriptStart, mrText.getLength()));
    else
        Append(u"} ");
    NextPart();
}

// Single, double and triple integrals with their limits as scripts.
void TemplateSlot::OpenIntegral(MtefTemplate eSelector)
{
    if (mnPart == 0)
    {
        // SaveMain is called for just those variations that have limits, and CloseIntegral pushes
        // the integrand under the same condition. The two tests must change together, or Join
        // would put the pieces in the wrong order.
        switch (eSelector)
        {
        case TM_SINT:
            Append((mnVar == 3 || mnVar == 4) ? u" lInt" : u" Int");
            if (mnVar != 0 && mnVar != 3)
                SaveMain();
            break;
        case TM_DINT:
            Append((mnVar == 2 || mnVar == 3) ? u" llInt" : u" iInt");
            if (mnVar != 0 && mnVar != 2)
                SaveMain();
            break;
        default:
            assert(eSelector == TM_TINT);
            Append((mnVar == 2 || mnVar == 3) ? u" lllInt" : u" iiInt");
            if (mnVar != 0 && mnVar != 2)
                SaveMain();
            break;
        }
    }
    // For TM_SINT, variations 1 and 4 have a lower limit and 2 has both. With integrand f and
    // limits a and b, variation 2 ends as " Int rSub {a}  rSup {b}  {f} ".
    if (eSelector == TM_SINT)
    {
        if ((mnVar == 1 || mnVar == 4) && mnPart == 1)
            Append(u" rSub");
        if (mnVar == 2 && mnPart == 1)
            Append(u" rSub");
        if (mnVar == 2 && mnPart == 2)
            Append(u" rSup");
    }
    else if ((mnVar == 1 || mnVar == 3) && mnPart == 1)
        Append(u" rSub");
    Append(u" {");
}

// The integrand (part 0) is pushed and joined after the limits.
void TemplateSlot::CloseIntegral(MtefTemplate eSelector)
{
    Append(u"} ");
    if (eSelector == TM_SINT)
    {
        if (mnPart == 0)
        {
            if (mnVar != 0 && mnVar != 3)
                Push();
            NoNewline();
        }
        else if (mnPart == 1)
        {
            if (mnVar == 1 || mnVar == 4)
            {
                Join();
                NoNewline();
            }
            else if (mnVar == 2)
                NoNewline();
        }
        else if (mnPart == 2 && mnVar == 2)
        {
            Join();
            NoNewline();
        }
    }
    else if (mnPart == 0)
    {
        if (mnVar != 0 && mnVar != 2)
            Push();
        NoNewline();
    }
    else if (mnPart == 1 && (mnVar == 1 || mnVar == 3))
    {
        Join();
        NoNewline();
    }
    NextPart();
}

// Single, double and triple integrals with their limits above and below.
void TemplateSlot::OpenLimitIntegral(MtefTemplate eSelector)
{
    if (mnPart == 0)
    {
        switch (eSelector)
        {
        case TM_SSINT:
            Append(mnVar == 2 ? u" lInt" : u" Int");
            break;
        case TM_DSINT:
            Append(mnVar == 0 ? u" llInt" : u" iInt");
            break;
        default:
            assert(eSelector == TM_TSINT);
            Append(mnVar == 0 ? u" lllInt" : u" iiInt");
            break;
        }
        // No condition is needed here, unlike in OpenIntegral: the variations handled below have
        // at least a lower limit, so the integrand has to move behind it.
        SaveMain();
    }
    if (eSelector == TM_SSINT)
    {
        if ((mnVar == 1 || mnVar == 2) && mnPart == 1)
            Append(u" cSub");
        if (mnVar == 0 && mnPart == 1)
            Append(u" cSub");
        if (mnVar == 0 && mnPart == 2)
            Append(u" cSup");
    }
    else if (mnPart == 1)
        Append(u" cSub");
    Append(u" {");
}

// Part 0 is the integrand and is pushed. For TM_SSINT with variation 0 the join waits for the
// upper limit in part 2; double and triple integrals join at part 1 whatever their variation.
void TemplateSlot::CloseLimitIntegral(MtefTemplate eSelector)
{
    Append(u"} ");
    if (mnPart == 0)
    {
        Push();
        NoNewline();
    }
    else if (mnPart == 1)
    {
        if (eSelector != TM_SSINT || mnVar == 1 || mnVar == 2)
        {
            Join();
            NoNewline();
        }
        else if (mnVar == 0)
            NoNewline();
    }
    else if (mnPart == 2 && eSelector == TM_SSINT && mnVar == 0)
    {
        Join();
        NoNewline();
    }
    NextPart();
}

// Sums, products, coproducts, unions and intersections; the odd selectors have their limits
// above and below, the even ones as scripts.
void TemplateSlot::OpenLargeOperator(MtefTemplate eSelector)
{
    // Indexed by half the distance from TM_SUM, so a centred selector and its script counterpart
    // share one entry. The selectors must therefore stay in adjacent pairs, in the order of this
    // array.
    static const char16_t* const aOperators[] = {u" Sum", u" Prod", u" coProd", u" union",
                                                 u" intersect"};
    const bool bCentred = eSelector % 2 == 1;
    if (mnPart == 0)
    {
        Append(aOperators[(eSelector - TM_SUM) / 2]);
        // Variation 2 has no limits: its operand follows the operator name directly and is neither
        // pushed nor joined. Variation 0 has a lower limit and variation 1 has both.
        if (mnVar != 2)
            SaveMain();
    }
    if ((mnVar == 0 || mnVar == 1) && mnPart == 1)
        Append(bCentred ? u" cSub" : u" rSub");
    if (mnVar == 1 && mnPart == 2)
        Append(bCentred ? u" cSup" : u" rSup");
    Append(u" {");
}

// The operand is read first but belongs after the limits. It is pushed at part 0 and joined at the
// last limit, which is part 1 for variation 0 and part 2 for variation 1. A sum of x from a to b
// becomes " Sum cSub {a}  cSup {b}  {x} ".
void TemplateSlot::CloseLargeOperator()
{
    Append(u"} ");
    if (mnPart == 0)
    {
        if (mnVar != 2)
            Push();
        NoNewline();
    }
    else if (mnPart == 1)
    {
        if (mnVar == 0)
        {
            Join();
            NoNewline();
        }
        else if (mnVar == 1)
            NoNewline();
    }
    else if (mnPart == 2 && mnVar == 1)
    {
        Join();
        NoNewline();
    }
    NextPart();
}

// The main line comes first in the stream and in the output, so no register is used. Variation 0
// has an upper limit, 1 a lower one, and 2 the lower one followed by the upper one.
void TemplateSlot::OpenLimit()
{
    if (mnPart == 1 && mnVar == 0)
        Append(u" cSup");
    if (mnPart == 1 && (mnVar == 1 || mnVar == 2))
        Append(u" cSub");
    if (mnPart == 2 && mnVar == 2)
        Append(u" cSup");
    Append(u" {");
}

void TemplateSlot::CloseLimit()
{
    // Keeps the limits on the line of their base. In variation 2 a newline after part 1 would
    // separate the upper limit from the rest.
    if (mnPart == 0 || (mnPart == 1 && (mnVar == 1 || mnVar == 2)))
        NoNewline();
    Append(u"} ");
    NextPart();
}

void TemplateSlot::OpenLongDivision()
{
    // Saved before the opening brace, because the pushed dividend must be a complete group of its
    // own.
    if (mnVar == 0 && mnPart == 0)
        SaveMain();
    Append(u" {");
    if (mnVar == 0 && mnPart == 1)
        Append(u"alignr ");
    if (mnPart == 0)
        Append(u"\\lline ");
    if (mnVar == 1)
        Append(u"overline ");
}

// With a quotient (variation 0) the dividend is pushed and the quotient set over it.
void TemplateSlot::CloseLongDivision()
{
    Append(u"} ");
    if (mnVar == 0)
    {
        if (mnPart == 0)
        {
            Push();
            NoNewline();
        }
        else
            Join(u" over ");
    }
    else if (mnPart == 0)
        NoNewline();
    NextPart();
}

// The limits are read before the operator here, the reverse of the integral templates. They are
// collected and pushed, and Join puts them after the operator. With variation 2, limits a and b
// and operator S, TM_SUMOP gives " {S}  cSub {a}  cSup {b} ".
void TemplateSlot::OpenBigOperator(MtefTemplate eSelector)
{
    const char16_t* pSub = eSelector == TM_INTOP ? u" rSub" : u" cSub";
    const char16_t* pSup = eSelector == TM_INTOP ? u" rSup" : u" cSup";
    // Comes before the limit keyword is written, so the saved text is just what precedes the
    // template and the keyword travels with the pushed limits.
    if (mnPart == 0)
        SaveMain();
    if (mnVar == 0 && mnPart == 0)
        Append(pSup);
    if (mnVar == 1 && mnPart == 0)
        Append(pSub);
    if (mnVar == 2 && mnPart == 0)
        Append(pSub);
    if (mnVar == 2 && mnPart == 1)
        Append(pSup);
    Append(u" {");
}

void TemplateSlot::CloseBigOperator()
{
    Append(u"} ");
    if (mnPart == 0)
    {
        if (mnVar == 0 || mnVar == 1)
        {
            Push();
            NoNewline();
        }
        else if (mnVar == 2)
            NoNewline();
    }
    else if (mnPart == 1)
    {
        if (mnVar == 2)
        {
            Push();
            NoNewline();
        }
        else
            Join();
    }
    else if (mnPart == 2 || mnVar == 1)
        Join();
    NextPart();
}

// The base of left scripts is an empty quoted text.
void TemplateSlot::OpenLeftScripts()
{
    // Written for the first part alone, so in variation 2 both scripts hang on the same base: ""
    // lSub {a}  lSup {b}.
    if (mnPart == 0)
        Append(u"\"\"");
    if (mnVar == 0 || (mnVar == 2 && mnPart == 1))
        Append(u" lSup");
    else if (mnVar == 1 || (mnVar == 2 && mnPart == 0))
        Append(u" lSub");
    Append(u" {");
}

void TemplateSlot::CloseLeftScripts()
{
    if (mnPart == 0 && (mnVar == 1 || mnVar == 2))
        NoNewline();
    Append(u"} ");
    NextPart();
}

// Variation 0 has two slots, giving " langle a mline b rangle "; variations 1 and 2 have one slot,
// with a bar closing the first and opening the second. The one-slot forms cancel their newline
// here, the two-slot form does so in CloseBraKet.
void TemplateSlot::OpenBraKet()
{
    if (mnVar == 0 && mnPart == 0)
        Append(u" langle ");
    else if (mnVar == 1)
    {
        Append(u" \\langle ");
        NoNewline();
    }
    else if (mnVar == 2)
    {
        Append(u" \\lline ");
        NoNewline();
    }
}

void TemplateSlot::CloseBraKet()
{
    if (mnVar == 0)
    {
        if (mnPart == 0)
        {
            NoNewline();
            Append(u" mline ");
        }
        else
            Append(u" rangle ");
    }
    else if (mnVar == 1)
        Append(u" \\lline ");
    else if (mnVar == 2)
        Append(u" \\rangle ");
    NextPart();
}

// Called by ReadLine just before the contents of a slot, with Close called for the same selector
// just after them. What one writes the other must balance: braces opened here are closed there
// under the same part and variation tests.
void TemplateSlot::Open(MtefTemplate eSelector)
{
    switch (eSelector)
    {
    case TM_ANGLE:
    case TM_PAREN:
    case TM_BRACE:
    case TM_BRACK:
    case TM_BAR:
    case TM_DBAR:
    case TM_FLOOR:
    case TM_CEILING:
    case TM_LBLB:
    case TM_RBRB:
    case TM_RBLB:
    case TM_LBRP:
    case TM_LPRB:
        OpenFence(eSelector);
        return;
    case TM_ROOT:
        OpenRoot();
        return;
    case TM_FRACT:
        OpenFraction();
        return;
    case TM_SCRIPT:
        OpenRightScripts();
        return;
    // The text starts two groups, for instance " {underline  {", and Close ends both with "}} ".
    // The part number plays no role for the bars, so Close does not advance it.
    case TM_UBAR:
        Append(mnVar == 0 ? u" {underline " : u" {underline underline ");
        Append(u" {");
        return;
    case TM_OBAR:
        Append(mnVar == 0 ? u" {overline " : u" {overline overline ");
        Append(u" {");
        return;
    case TM_LARROW:
    case TM_RARROW:
    case TM_BARROW:
        // Just the first line is put in a group, with "widevec" for variations 0 and 1. Later
        // lines get no opening text, and Close tests the part in the same way.
        if (mnPart == 0)
        {
            if (mnVar == 0 || mnVar == 1)
                Append(u" widevec ");
            Append(u" {");
        }
        return;
    case TM_SINT:
    case TM_DINT:
    case TM_TINT:
        OpenIntegral(eSelector);
        return;
    case TM_SSINT:
    case TM_DSINT:
    case TM_TSINT:
        OpenLimitIntegral(eSelector);
        return;
    case TM_UHBRACE:
    case TM_LHBRACE:
    case TM_SLFRACT:
        Append(u" {");
        return;
    case TM_SUM:
    case TM_ISUM:
    case TM_PROD:
    case TM_IPROD:
    case TM_COPROD:
    case TM_ICOPROD:
    case TM_UNION:
    case TM_IUNION:
    case TM_INTER:
    case TM_IINTER:
        OpenLargeOperator(eSelector);
        return;
    case TM_LIM:
        OpenLimit();
        return;
    case TM_LDIV:
        OpenLongDivision();
        return;
    case TM_INTOP:
    case TM_SUMOP:
        OpenBigOperator(eSelector);
        return;
    case TM_LSCRIPT:
        OpenLeftScripts();
        return;
    case TM_DIRAC:
        OpenBraKet();
        return;
    case TM_UARROW:
    case TM_OARROW:
        if (mnVar <= 2)
            Append(u" widevec ");
        Append(u" {");
        return;
    case TM_NONE:
        return;
    }
    // Selectors the format does not define open and close nothing, as TM_NONE.
}

// Runs after the slot's contents and any matrix separator are in the text. The text registers are
// resolved and parts are counted here; the newline count is also lowered here, except by
// OpenBraKet.
void TemplateSlot::Close(MtefTemplate eSelector)
{
    switch (eSelector)
    {
    case TM_ANGLE:
    case TM_PAREN:
    case TM_BRACE:
    case TM_BRACK:
    case TM_BAR:
    case TM_DBAR:
    case TM_FLOOR:
    case TM_CEILING:
    case TM_LBLB:
    case TM_RBRB:
    case TM_RBLB:
    case TM_LBRP:
    case TM_LPRB:
        CloseFence(eSelector);
        return;
    case TM_ROOT:
        CloseRoot();
        return;
    case TM_FRACT:
        CloseFraction();
        return;
    case TM_SCRIPT:
        CloseRightScripts();
        return;
    case TM_UBAR:
    case TM_OBAR:
        Append(u"}} ");
        return;
    case TM_UARROW:
    case TM_OARROW:
        Append(u"} ");
        return;
    case TM_LARROW:
    case TM_RARROW:
    case TM_BARROW:
        if (mnPart == 0)
        {
            NoNewline();
            Append(u"} ");
        }
        NextPart();
        return;
    case TM_SINT:
    case TM_DINT:
    case TM_TINT:
        CloseIntegral(eSelector);
        return;
    case TM_SSINT:
    case TM_DSINT:
    case TM_TSINT:
        CloseLimitIntegral(eSelector);
        return;
    // The keyword goes between the two slots: after the group of part 0 is closed and before Open
    // starts the next one, as in " {x} overbrace {y} ".
    case TM_UHBRACE:
    case TM_LHBRACE:
        Append(u"} ");
        if (mnPart == 0)
        {
            NoNewline();
            Append(eSelector == TM_UHBRACE ? u"overbrace" : u"underbrace");
        }
        NextPart();
        return;
    case TM_SUM:
    case TM_ISUM:
    case TM_PROD:
    case TM_IPROD:
    case TM_COPROD:
    case TM_ICOPROD:
    case TM_UNION:
    case TM_IUNION:
    case TM_INTER:
    case TM_IINTER:
        CloseLargeOperator();
        return;
    case TM_LIM:
        CloseLimit();
        return;
    case TM_LDIV:
        CloseLongDivision();
        return;
    // Works as an infix like the horizontal braces: variation 1 gives " {a} slash {b} ", other
    // variations use "wideslash".
    case TM_SLFRACT:
        Append(u"} ");
        if (mnPart == 0)
        {
            NoNewline();
            Append(mnVar == 1 ? u"slash" : u"wideslash");
        }
        NextPart();
        return;
    case TM_INTOP:
    case TM_SUMOP:
        CloseBigOperator();
        return;
    case TM_LSCRIPT:
        CloseLeftScripts();
        return;
    case TM_DIRAC:
        CloseBraKet();
        return;
    case TM_NONE:
        return;
    }
}
} // namespace

// The local state of one record list.
struct MathTypeConverter::ReaderState : SlotRegisters
{
    // Set after the first non-null line of the list. Characters that follow directly in the list
    // are then still read, to keep the stream position right, but not written.
    bool bSilent = false;
    // Size groups opened and not yet closed by this list. ApplySize closes one before it opens the
    // next, so they do not nest within a list; the rest is closed when the line or the list ends.
    int nSizeWrappers = 0;
    int nAlignWrappers = 0;
    // The cell the next line, pile or matrix fills, advanced by AppendMatrixSeparator. In a pile
    // both stay 0.
    int nMatrixRow = 0, nMatrixCol = 0;
    bool bRunOpen = false;
    // Offset in maText at which the current run begins. Quotes are inserted there later, so code
    // that adds text which is not part of the run has to move it forward.
    sal_Int32 nRunStart = 0;
    // Offset of the closing brace of the script template read last, or -1. ReadTemplate uses it to
    // put a directly following script inside that one.
    sal_Int32 nLastScriptBracket = -1;
};

MathTypeConverter::MathTypeConverter(rtl::OUStringBuffer& rOutput) : mrOutput(rOutput)
{
    // Presets for typefaces 129 to 139: 131 and 132 are italic (1), 135 is bold (2), the others
    // plain (0). ReadFont does not overwrite existing entries, so these win over FONT records in
    // the stream.
    for (sal_uInt8 n = 129; n <= 139; ++n)
        maTypefaceStyles[n] = (n == 131 || n == 132) ? 1 : n == 135 ? 2 : 0;
}

MathTypeConverter::MathTypeConverter(rtl::OUStringBuffer& rOutput, const QmNode* pTree)
    : MathTypeConverter(rOutput)
{
    mpTree = pTree;
}

// An unknown typeface and style 0 add nothing. The bold italic text has no blank at its end; the
// callers put a quote or a brace right after it.
void MathTypeConverter::AppendTypefaceStyle(sal_uInt8 nTypeface, rtl::OUStringBuffer& rText) const
{
    auto it = maTypefaceStyles.find(nTypeface);
    if (it == maTypefaceStyles.end())
        return;
    switch (it->second)
    {
    case 1:
        rText.append(u" ital ");
        break;
    case 2:
        rText.append(u" bold ");
        break;
    case 3:
        rText.append(u" bold italic");
        break;
    default:
        break;
    }
}

// At the end of the data r is set to 0 and mbEof stays set, which makes ReadEquation drop the
// formula. Callers may thus stop quietly without reporting the error themselves.
bool MathTypeConverter::ReadByte(sal_uInt8& r)
{
    if (mnInPos >= mpIn->size())
    {
        mbEof = true;
        r = 0;
        return false;
    }
    r = (*mpIn)[mnInPos++];
    return true;
}

bool MathTypeConverter::ReadUInt16(sal_uInt16& r)
{
    sal_uInt8 a, b;
    // Low byte first: 0x34 followed by 0x12 gives 0x1234. When the first read fails, the second
    // byte is neither read nor used.
    const bool bOk = ReadByte(a) && ReadByte(b);
    r = bOk ? sal_uInt16(a | b << 8) : 0;
    return bOk;
}

bool MathTypeConverter::Skip(size_t n)
{
    // Compares with what is left instead of adding n to the position, so a large n cannot
    // overflow. It relies on mnInPos not being past the end.
    if (mpIn->size() - mnInPos < n)
    {
        // Moving to the end makes the next ReadByte fail too, so the record loop stops there.
        mnInPos = mpIn->size();
        mbEof = true;
        return false;
    }
    mnInPos += n;
    return true;
}

// A record without the nudge flag has no offset bytes, and nothing is read. Otherwise two bytes
// follow; the pair 128, 128 marks the long form, which has four more bytes. The offsets themselves
// are not used.
bool MathTypeConverter::SkipNudge(sal_uInt8 nTag)
{
    if (!(nTag & TAG_NUDGE))
        return true;
    sal_uInt8 dx, dy;
    if (!ReadByte(dx) || !ReadByte(dy))
        return false;
    if (dx == 128 && dy == 128)
        return Skip(4);
    return true;
}

// Returns 1 and appends to mrOutput on success, or returns 0 and leaves mrOutput alone. The
// formula is built in maText first, so a failure halfway leaves no partial text in the output.
sal_Int32 MathTypeConverter::ReadEquation(QotStorage& rStorage)
{
    QotStorageStream* pStream = rStorage.OpenQotStream(rtl::OUString(u"Equation Native"),
                                                       QotMode::Read | QotMode::NoCreate);
    if (!pStream)
        return 0;
    // Points into the stream's own data without copying, so the stream has to stay alive while the
    // records are read.
    mpIn = &pStream->GetData();
    mnInPos = 0;
    mbEof = mbFailed = false;
    maText.setLength(0);
    // The 28-byte header is read and not checked.
    if (!Skip(28))
        return 0;
    if (!ReadByte(mnVersion) || !ReadByte(mnPlatform) || !ReadByte(mnProduct) ||
        !ReadByte(mnProductVersion) || !ReadByte(mnProductSubVersion))
        return 0;
    // The version also decides the layout further on: before 3, characters are one byte wide and
    // an EMBELL record holds a single code.
    if (mnVersion > 3)
        return 0;
    const int nResult = ReadRecords(0, TM_NONE, NO_VARIATION, 0, 0);
    // A stream that ends before its records do, or that breaks a rule, gives no formula at all.
    if (mbFailed || mbEof || nResult != 1)
        return 0;
    // Even an equation without text yields something, namely "{}".
    maText.append(u"{}");
    mrOutput.append(maText);
    return 1;
}

// Brings the text to the size asked for by the last size record and tells whether it wrote
// anything; AppendRunChar ends its run in that case. Size records only store values, so the change
// shows up when the next line or character calls this.
bool MathTypeConverter::ApplySize(int& rSizeWrappers)
{
    sal_Int16 n;
    if (mnLSize < 0)
    {
        // Absolute sizes are stored negated in 1/32 point: -384 / -32 gives 12. The default size
        // and the current one need no change.
        n = sal_Int16(mnLSize / -32);
        if (n == mnDefaultSize || n == mnCurSize)
            return false;
    }
    else
    {
        if (mnLSize > 6)
        {
            // Only seven logical sizes exist.
            Fail();
            return false;
        }
        n = sal_Int16(maSizeTable[mnLSize] + mnDSize);
        if (n == mnCurSize)
            return false;
    }
    bool bChanged = false;
    // The open group is closed before a new one starts, so successive sizes in one list follow
    // each other instead of nesting.
    if (rSizeWrappers > 0)
    {
        --rSizeWrappers;
        maText.append(u"}");
        bChanged = true;
    }
    // Going back to the previous size needs no new group, as closing the brace restores it. After
    // 12, " size 8{" is opened with 12 remembered; a return to 12 writes just "}".
    if (n != mnLastSize)
    {
        mnLastSize = mnCurSize;
        maText.append(u" size ");
        maText.append(rtl::OUString::number(sal_Int32(n)));
        maText.append(u"{");
        ++rSizeWrappers;
        bChanged = true;
    }
    mnCurSize = n;
    return bChanged;
}

// Leaves a brace open and counts it; ReadPile closes it after the stack. Values other than 2 and 3
// align left.
void MathTypeConverter::AppendAlign(sal_uInt8 nAlign, int& rAlignWrappers)
{
    maText.append(nAlign == 2 ? u"alignc {" : nAlign == 3 ? u"alignr {" : u"alignl {");
    ++rAlignWrappers;
}

// Called after a cell has been written. In a 2 by 2 matrix the four calls add " {} # ", " {} ##"
// with a line break, " {} # " and nothing. Outside a matrix or pile nRows is 0 and nothing
// happens.
void MathTypeConverter::AppendMatrixSeparator(int nRows, int nCols, int& rCol, int& rRow)
{
    if (nRows == 0)
        return;
    if (rCol == nCols - 1)
    {
        if (rRow != nRows - 1)
            maText.append(u" {} ##\n");
        if (nRows != -1)
        {
            rCol = 0;
            ++rRow;
        }
    }
    else
    {
        maText.append(u" {} # ");
        // A pile passes -1 for both counts, so rCol stays at 0, does not equal nCols - 1, and
        // control comes here each time. The text then ends in "# " and a line break, which is what
        // ReadPile trims after the last line.
        if (nRows == -1)
            maText.append(u"\n");
        else
            ++rCol;
    }
}

// Reads one record list up to its END; rows and columns are those of the matrix (both -1 in
// a pile, 0 elsewhere) whose cells the list's lines are. The result is 1, or 0 once the stream
// has failed.
int MathTypeConverter::ReadRecords(int nLevel, MtefTemplate eSelector, sal_uInt8 nVariation,
                                   int nRows, int nCols)
{
    // Lists nest through lines, templates, piles, matrices and embellished characters. The limit
    // keeps deeply nested input from using up the call stack.
    if (nLevel > MAX_RECORD_DEPTH)
    {
        Fail();
        return 0;
    }
    ReaderState s;
    int nResult = 1;
    bool bEnded = false;
    while (!bEnded && !mbFailed)
    {
        sal_uInt8 nTag;
        if (!ReadByte(nTag))
            break;
        const sal_uInt8 nType = nTag & 0x0F;
        // Has to come before the record is handled: the quotes belong right after the run, ahead
        // of whatever the next record appends.
        CloseRun(s, nType);
        // Type 15 is none of the format's and is skipped like an unknown one.
        switch (MtefRecord(nType))
        {
        case REC_LINE:
            nResult = ReadLine(s, nTag, nLevel, eSelector, nVariation, nRows, nCols);
            break;
        case REC_CHAR:
            if (SkipNudge(nTag))
                nResult = ReadChar(s.nRunStart, s.nSizeWrappers, nLevel, nTag, eSelector,
                                   nVariation, s.bSilent);
            break;
        case REC_TMPL:
            // The selector and variation passed here are this list's own copies, and ReadTemplate
            // writes to them. Afterwards the selector is TM_NONE, so later lines of the same list
            // are read as plain ones.
            if (SkipNudge(nTag))
                nResult = ReadTemplate(nLevel, eSelector, nVariation, s.nLastScriptBracket);
            break;
        case REC_PILE:
            if (SkipNudge(nTag))
            {
                nResult = ReadPile(s.nAlignWrappers, nLevel, eSelector, nVariation);
                // A pile or matrix placed directly in a matrix or pile fills a cell, just as a
                // line does.
                AppendMatrixSeparator(nRows, nCols, s.nMatrixCol, s.nMatrixRow);
            }
            break;
        case REC_MATRIX:
            if (SkipNudge(nTag))
            {
                nResult = ReadMatrix(nLevel, eSelector, nVariation);
                AppendMatrixSeparator(nRows, nCols, s.nMatrixCol, s.nMatrixRow);
            }
            break;
        case REC_EMBELL:
            if (SkipNudge(nTag))
                ReadEmbellishments();
            break;
        case REC_RULER:
        {
            sal_uInt8 nCount;
            // The count is followed by three bytes per entry, which are skipped.
            if (ReadByte(nCount))
                Skip(size_t(nCount) * 3);
            break;
        }
        case REC_FONT:
            ReadFont();
            break;
        case REC_SIZE:
            ReadSize();
            break;
        case REC_FULL:
        case REC_SUB:
        case REC_SUB2:
        case REC_SYM:
        case REC_SUBSYM:
            // Turns the record type into a logical size from 0 to 4, an index into maSizeTable.
            // This relies on the five record types having consecutive values in this order.
            mnLSize = sal_Int16(nType - REC_FULL);
            break;
        case REC_END:
            bEnded = true;
            break;
        }
        // Fail ends this loop and, as every enclosing list tests the same flag, those loops too.
        if (nResult != 1)
            Fail();
    }
    if (!bEnded)
        Fail(); // the list ran out of stream before its END
    for (int i = 0; i < s.nSizeWrappers; ++i)
        maText.append(u"}");
    return mbFailed ? 0 : nResult;
}

// Consecutive CHAR records form a run, quoted when longer than one character; any other record
// closes it. An END after a trailing "=", "+" or "-" gives that operator an empty operand.
void MathTypeConverter::CloseRun(ReaderState& s, sal_uInt8 nType)
{
    if (nType == REC_CHAR && !s.bRunOpen)
    {
        s.bRunOpen = true;
        s.nRunStart = maText.getLength();
    }
    else if (nType != REC_CHAR && s.bRunOpen)
    {
        s.bRunOpen = false;
        // Quoted in the style of mnTypeface, which is still that of the run's last character;
        // AppendRunChar has already split the run at earlier changes of typeface.
        QuoteRun(s.nRunStart, maText.getLength(), mnTypeface);
    }
    else if (nType == REC_END && maText.getLength() >= 2)
    {
        sal_Int32 i = maText.getLength() - 1;
        while (i >= 1 && maText[i] == ' ')
            --i;
        if (maText[i] == '=' || maText[i] == '+' || maText[i] == '-')
            maText.append(u"{}");
    }
}

// A LINE record: a slot of the template the list belongs to, a cell of a pile or matrix, or a
// line of the formula. Lines after the first at the same level start a new formula line unless
// the slot says otherwise; what follows the lines of a list (a template's own symbols) is read
// silently.
int MathTypeConverter::ReadLine(ReaderState& s, sal_uInt8 nTag, int nLevel, MtefTemplate eSelector,
                                sal_uInt8 nVariation, int nRows, int nCols)
{
    if (!SkipNudge(nTag))
        return 1;
    // Comes before the null test, so a null line still starts a new formula line when one is owed.
    if (s.nNewlines > 0)
        maText.append(u"\nnewline\n");
    if (nTag & TAG_NULL_LINE)
        return 1;
    TemplateSlot(maText, s, nVariation).Open(eSelector);
    const sal_Int16 nOldCurSize = mnCurSize;
    // Taken after the slot's opening text and before any size group, so taking back an empty size
    // group keeps the slot's own brace.
    const sal_Int32 nOldLen = maText.getLength();
    ApplySize(s.nSizeWrappers);
    // The contents are a plain list with registers of its own. Templates inside them cannot
    // disturb the parts and saved texts of this one.
    const int nResult = ReadRecords(nLevel + 1, TM_NONE, NO_VARIATION, 0, 0);
    while (s.nSizeWrappers > 0)
    {
        // A size wrapper around nothing is taken back.
        if (endsWithEmptyGroup(maText))
            maText.setLength(std::min(nOldLen, maText.getLength()));
        else
            maText.append(u"} ");
        --s.nSizeWrappers;
        mnCurSize = nOldCurSize;
    }
    AppendMatrixSeparator(nRows, nCols, s.nMatrixCol, s.nMatrixRow);
    TemplateSlot(maText, s, nVariation).Close(eSelector);
    s.bSilent = true;
    // Cells of a matrix or pile are set apart by "#" marks, so newlines are counted elsewhere
    // only.
    if (nCols == 0)
        ++s.nNewlines;
    return nResult;
}

// A FONT record adds a typeface's style unless the typeface has one; the font name is skipped.
void MathTypeConverter::ReadFont()
{
    sal_uInt8 nFace, nStyle, c;
    if (!ReadByte(nFace) || !ReadByte(nStyle))
        return;
    // The stream holds the typeface in another form than the CHAR records: 253 gives 128 - 253 =
    // -125, which as a byte is 131. emplace leaves an existing entry as it is.
    maTypefaceStyles.emplace(sal_uInt8(128 - nFace), nStyle);
    while (ReadByte(c) && c != 0)
    {
    }
}

void MathTypeConverter::ReadSize()
{
    sal_uInt8 b;
    if (!ReadByte(b))
        return;
    if (b == 101)
    {
        // An absolute size in 1/32 point.
        sal_uInt16 n;
        if (ReadUInt16(n))
            mnLSize = sal_Int16(-sal_Int16(n));
    }
    else if (b == 100)
    {
        sal_uInt8 nSize;
        sal_uInt16 nDelta;
        // Both values are stored together or not at all, so a stream that ends in between leaves
        // the size as it was.
        if (ReadByte(nSize) && ReadUInt16(nDelta))
        {
            mnLSize = nSize;
            mnDSize = sal_Int16(nDelta);
        }
    }
    else
    {
        sal_uInt8 nDelta;
        if (ReadByte(nDelta))
        {
            // Here the leading byte is itself the logical size; one above 6 makes ApplySize fail
            // the import. The difference is stored with 128 added, so 120 means -8.
            mnLSize = b;
            mnDSize = sal_Int16(nDelta - 128);
        }
    }
}

// Quotes the text from nRunStart to nRunEnd, after the style of the given typeface, when it
// holds more than one character.
void MathTypeConverter::QuoteRun(sal_Int32 nRunStart, sal_Int32 nRunEnd, sal_uInt8 nTypeface)
{
    if (nRunEnd - nRunStart <= 1)
        return;
    // The end is quoted first. Inserting at the start would shift nRunEnd. A run abc in an italic
    // typeface becomes ital "abc".
    maText.insert(nRunEnd, u"\"");
    rtl::OUStringBuffer aStyle;
    AppendTypefaceStyle(nTypeface, aStyle);
    aStyle.append(u"\"");
    maText.insert(nRunStart, aStyle.makeStringAndClear());
}

int MathTypeConverter::ReadChar(sal_Int32& rRunStart, int& rSizeWrappers, int nLevel,
                                sal_uInt8 nTag, MtefTemplate eSelector, sal_uInt8 nVariation,
                                bool bSilent)
{
    // Kept because the run so far was written in this typeface and must be quoted in its style,
    // even though mnTypeface changes on the next read.
    const sal_uInt8 nOldTypeface = mnTypeface;
    sal_uInt16 nChar = 0;
    if (!ReadByte(mnTypeface))
        return 0;
    if (mnVersion < 3)
    {
        sal_uInt8 c;
        if (!ReadByte(c))
            return 0;
        nChar = c;
    }
    else if (!ReadUInt16(nChar))
        return 0;
    if (nChar < 0x20)
        return 1;
    const bool bEmbellished = (nTag & TAG_EMBELLISHED) != 0;
    int nResult = 1;
    // The embellishments follow the character in the stream, so they are read before it is
    // written. This happens in silent mode too; otherwise their records would be taken for records
    // of this list.
    if (bEmbellished)
        nResult =
            ReadCharEmbellishments(rRunStart, nLevel, eSelector, nVariation, bSilent, nOldTypeface);
    if (bSilent)
        return nResult;
    AppendRunChar(sal_Unicode(nChar), rRunStart, rSizeWrappers, nOldTypeface);
    if (bEmbellished)
    {
        // Closes the inner group around the character and the outer one around its embellishments.
        // A hat over x reads " { hat  {x}}". The primes come after it, and a new run starts behind
        // them.
        maText.append(u"}}");
        maText.append(maPostText);
        rRunStart = maText.getLength();
    }
    return nResult;
}

// The embellishments of a character go before it in a group of their own; the run so far is
// closed first, and the primes wait in the post text until the character is written.
int MathTypeConverter::ReadCharEmbellishments(sal_Int32& rRunStart, int nLevel,
                                              MtefTemplate eSelector, sal_uInt8 nVariation,
                                              bool bSilent, sal_uInt8 nOldTypeface)
{
    maPostText.setLength(0);
    mnPostSup = mnPostLSup = 0;
    const sal_Int32 n = maText.getLength() - rRunStart;
    if (!bSilent)
    {
        // The earlier run gets its closing quote now, ahead of the new group. The opening quote is
        // inserted at rRunStart further down, an offset that text appended in between does not
        // move. A run of one character stays unquoted, as in QuoteRun.
        if (n > 1)
            maText.append(u"\"");
        maText.append(u" {");
    }
    // In silent mode the embellishments leave no text either, so no brace is left open.
    const bool bOldSilent = mbSilentEmbellishments;
    mbSilentEmbellishments = bSilent;
    const int nResult = ReadRecords(nLevel + 1, eSelector, nVariation, 0, 0);
    mbSilentEmbellishments = bOldSilent;
    if (!bSilent)
    {
        if (n > 1)
        {
            rtl::OUStringBuffer aStyle;
            AppendTypefaceStyle(nOldTypeface, aStyle);
            aStyle.append(u"\"");
            maText.insert(rRunStart, aStyle.makeStringAndClear());
            AppendTypefaceStyle(mnTypeface, maText);
            maText.append(u"{");
        }
        else
            maText.append(u" {");
    }
    // The next character starts its run inside the new group, so neither the braces nor the
    // embellishments end up between quotes.
    rRunStart = maText.getLength();
    return nResult;
}

// Appends one character of a run. A change of size or typeface, or a character written as a
// keyword, ends the run before it; "=" at the start of a group gets an empty left operand.
void MathTypeConverter::AppendRunChar(sal_Unicode c, sal_Int32& rRunStart, int& rSizeWrappers,
                                      sal_uInt8 nOldTypeface)
{
    // Measured before ApplySize, which may append a size command. The old run ends here, and the
    // command must stay outside its quotes.
    sal_Int32 nLen = maText.getLength();
    if (ApplySize(rSizeWrappers) || nOldTypeface != mnTypeface)
    {
        QuoteRun(rRunStart, nLen, nOldTypeface);
        rRunStart = maText.getLength();
    }
    nLen = maText.getLength();
    // A false result means the text added is a keyword. Just the part before it is quoted, and the
    // next run starts after it, since a keyword inside quotes would be plain text.
    if (!AppendCharKeyword(c, maText, mnVersion, mnTypeface))
    {
        QuoteRun(rRunStart, nLen, nOldTypeface);
        rRunStart = maText.getLength();
    }
    if (rRunStart < maText.getLength() && maText[rRunStart] == '=' &&
        (rRunStart == 0 || maText[rRunStart - 1] == '{'))
    {
        maText.insert(rRunStart, u" {}");
        // Moves past the three inserted characters, so the run still starts at "=": "{=" becomes
        // "{ {}=".
        rRunStart += 3;
    }
}

// From version 3 on the codes form a list ended by EMB_END; before that, one code is read per
// record. False means the data ended, which ReadRecords notices at its own next read.
bool MathTypeConverter::ReadEmbellishments()
{
    for (;;)
    {
        sal_uInt8 nCode;
        if (!ReadByte(nCode))
            return false;
        const char16_t* p = nullptr;
        switch (MtefEmbellishment(nCode))
        {
        case EMB_DOT:
            p = u" dot ";
            break;
        case EMB_DDOT:
            p = u" ddot ";
            break;
        case EMB_TDOT:
            p = u" dddot ";
            break;
        case EMB_TILDE:
            p = u" tilde ";
            break;
        case EMB_HAT:
            p = u" hat ";
            break;
        case EMB_RARROW:
            p = u" vec ";
            break;
        case EMB_MBAR:
            p = u" overstrike ";
            break;
        case EMB_OBAR:
            p = u" bar ";
            break;
        case EMB_SMILE:
            p = u" breve ";
            break;
        // Primes follow the character instead of preceding it, so they are collected in
        // maPostText, which ReadChar appends after the groups are closed.
        case EMB_PRIME:
            AddPrime(mnPostSup, u" sup {}", u" ' ");
            break;
        case EMB_DPRIME:
            AddPrime(mnPostSup, u" sup {}", u" '' ");
            break;
        case EMB_TPRIME:
            AddPrime(mnPostSup, u" sup {}", u" ''' ");
            break;
        case EMB_BPRIME:
            AddPrime(mnPostLSup, u" lsup {}", u" ' ");
            break;
        case EMB_END:
        case EMB_NOT:
        case EMB_LARROW:
        case EMB_BARROW:
        case EMB_R1ARROW:
        case EMB_L1ARROW:
        case EMB_FROWN:
            break;
        }
        if (p && !mbSilentEmbellishments)
            maText.append(reinterpret_cast<const sal_Unicode*>(p));
        if (nCode == EMB_END || mnVersion < 3)
            return true;
    }
}

// A prime goes into the post text's script group at rPos (just before its closing brace); the
// group is made on the first prime.
void MathTypeConverter::AddPrime(sal_Int32& rPos, const char16_t* pScript, const char16_t* pPrime)
{
    if (mbSilentEmbellishments)
        return;
    // Zero means that the script group does not exist yet; ReadCharEmbellishments resets both
    // positions for each embellished character.
    if (rPos == 0)
    {
        maPostText.append(pScript);
        rPos = maPostText.getLength();
    }
    const rtl::OUString aPrime(reinterpret_cast<const sal_Unicode*>(pPrime));
    // rPos lies just behind the closing brace. " sup {}" has 7 characters, so the first prime goes
    // in at 6 and gives " sup { ' }", and rPos moves from 7 to 10.
    maPostText.insert(rPos - 1, aPrime);
    rPos += aPrime.getLength();
}

int MathTypeConverter::ReadTemplate(int nLevel, MtefTemplate& rSelector, sal_uInt8& rVariation,
                                    sal_Int32& rLastScriptBracket)
{
    sal_uInt8 nSel, nVar, nOptions;
    if (!ReadByte(nSel) || !ReadByte(nVar) || !ReadByte(nOptions))
        return 0;
    const MtefTemplate eSel = MtefTemplate(nSel);
    rSelector = eSel;
    rVariation = nVar;
    // A script template right after another one goes into the first one's script.
    const bool bMerge = eSel == TM_SCRIPT && rLastScriptBracket >= 0 &&
                        rLastScriptBracket < maText.getLength() &&
                        onlyBlanksAfter(maText, rLastScriptBracket + 1);
    const int nResult = ReadRecords(nLevel + 1, eSel, nVar, 0, 0);
    // The brace is moved only after the second script has been read, so its offset is tested once
    // more against the current text. "x rSub {a} " followed by a superscript b becomes "x rSub {a
    // rSup {b} } ".
    if (bMerge && rLastScriptBracket < maText.getLength())
    {
        maText.remove(rLastScriptBracket, 1);
        maText.append(u"} ");
        rLastScriptBracket = -1;
    }
    // Any other template clears the offset, so scripts are merged only when they follow each other
    // directly.
    rLastScriptBracket = eSel == TM_SCRIPT ? findLast(maText, '}') : -1;
    rSelector = TM_NONE;
    return nResult;
}

// Writes an alignment group around a "stack" group, with the lines of the pile separated by "#".
// The brace of the stack is closed first, then the one AppendAlign opened.
int MathTypeConverter::ReadPile(int& rAlignWrappers, int nLevel, MtefTemplate eSelector,
                                sal_uInt8 nVariation)
{
    if (!ReadByte(mnHAlign) || !ReadByte(mnVAlign))
        return 0;
    AppendAlign(mnHAlign, rAlignWrappers);
    maText.append(u" stack {\n");
    const int nResult = ReadRecords(nLevel + 1, eSelector, nVariation, -1, -1);
    // Drops the "# " of the last separator.
    if (maText.getLength() >= 3)
        maText.remove(maText.getLength() - 3, 2);
    maText.append(u"} ");
    for (; rAlignWrappers > 0; --rAlignWrappers)
        maText.append(u"} ");
    return nResult;
}

int MathTypeConverter::ReadMatrix(int nLevel, MtefTemplate eSelector, sal_uInt8 nVariation)
{
    sal_uInt8 nHJust, nVJust, nRows, nCols;
    if (!ReadByte(mnVAlign) || !ReadByte(nHJust) || !ReadByte(nVJust) || !ReadByte(nRows) ||
        !ReadByte(nCols))
        return 0;
    // The row and column partitions (two bits per line) are skipped.
    if (!Skip((2 * (size_t(nRows) + 1) + 7) / 8) || !Skip((2 * (size_t(nCols) + 1) + 7) / 8))
        return 0;
    maText.append(u" matrix {\n");
    const int nResult = ReadRecords(nLevel + 1, eSelector, nVariation, nRows, nCols);
    // A single "#" as the last mark means the last row has several columns. Its final cell got no
    // separator, and so no " {}", and is given its empty group here. After "##" nothing is added.
    const sal_Int32 p = findLast(maText, '#');
    if (p > 0 && maText[p - 1] != '#')
        maText.append(u"{}");
    maText.append(u"\n} ");
    return nResult;
}
