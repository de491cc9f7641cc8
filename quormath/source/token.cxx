// Looks up keywords of the formula language and tells decimal number texts.
#include <token.hxx>

#include <string>
#include <unordered_map>

using K = QmTokenKind;

namespace
{
// One row for each spelling. Spellings may share a token kind: infinity and infty both give
// K::Infinity, sub and rsub both give K::RightSub, and alignb, alignm and alignt reuse
// K::AlignCenter but also carry the Discarded group. The third column repeats too, as 0x2216 does
// in bslash, setminus and widebslash, so neither a kind nor that value leads back to a single row.
// Groups are bit flags joined with |, so test them with a mask, not for equality. More rows than
// QM_KEYWORD_COUNT + 1 do not compile; fewer leave zero-filled rows at the end.
const QmKeywordEntry aKeywords[QM_KEYWORD_COUNT + 1] = {
    {"Im", K::Im, 0x2111, QmTokenGroup::Standalone, 5},
    {"MZ23", K::MarkMZ23, 0, QmTokenGroup::Attribute, 0},
    {"Re", K::Re, 0x211C, QmTokenGroup::Standalone, 5},
    {"abs", K::Abs, 0, QmTokenGroup::UnOper, 13},
    {"arcosh", K::ArCosh, 0, QmTokenGroup::Function, 5},
    {"arcoth", K::ArCoth, 0, QmTokenGroup::Function, 5},
    {"acute", K::Acute, 0xE094, QmTokenGroup::Attribute, 5},
    {"aleph", K::Aleph, 0x2135, QmTokenGroup::Standalone, 5},
    {"alignb", K::AlignCenter, 0, QmTokenGroup::Align | QmTokenGroup::Discarded, 0},
    {"alignc", K::AlignCenter, 0, QmTokenGroup::Align, 0},
    {"alignl", K::AlignLeft, 0, QmTokenGroup::Align, 0},
    {"alignm", K::AlignCenter, 0, QmTokenGroup::Align | QmTokenGroup::Discarded, 0},
    {"alignr", K::AlignRight, 0, QmTokenGroup::Align, 0},
    {"alignt", K::AlignCenter, 0, QmTokenGroup::Align | QmTokenGroup::Discarded, 0},
    {"and", K::And, 0x2227, QmTokenGroup::Product, 0},
    {"approx", K::Approx, 0x2248, QmTokenGroup::Relation, 0},
    {"arccos", K::ArcCos, 0, QmTokenGroup::Function, 5},
    {"arccot", K::ArcCot, 0, QmTokenGroup::Function, 5},
    {"arcsin", K::ArcSin, 0, QmTokenGroup::Function, 5},
    {"arctan", K::ArcTan, 0, QmTokenGroup::Function, 5},
    {"arsinh", K::ArSinh, 0, QmTokenGroup::Function, 5},
    {"artanh", K::ArTanh, 0, QmTokenGroup::Function, 5},
    {"backepsilon", K::BackEpsilon, 0x220D, QmTokenGroup::Standalone, 5},
    {"bar", K::Bar, 0xE097, QmTokenGroup::Attribute, 5},
    {"binom", K::Binom, 0, 0, 5},
    {"black", K::Black, 0, QmTokenGroup::Color, 0},
    {"blue", K::Blue, 0, QmTokenGroup::Color, 0},
    {"bold", K::Bold, 0, QmTokenGroup::FontAttr, 5},
    {"boper", K::BOper, 0, QmTokenGroup::Product, 0},
    {"breve", K::Breve, 0xE093, QmTokenGroup::Attribute, 5},
    {"bslash", K::Backslash, 0x2216, QmTokenGroup::Product, 0},
    {"cdot", K::CDot, 0x22C5, QmTokenGroup::Product, 0},
    {"check", K::Check, 0xE092, QmTokenGroup::Attribute, 5},
    {"circ", K::Circ, 0x00B0, QmTokenGroup::Standalone, 5},
    {"circle", K::Circle, 0x02DA, QmTokenGroup::Attribute, 5},
    {"color", K::Color, 0, QmTokenGroup::FontAttr, 5},
    {"coprod", K::Coprod, 0x2210, QmTokenGroup::Oper, 5},
    {"cos", K::Cos, 0, QmTokenGroup::Function, 5},
    {"cosh", K::Cosh, 0, QmTokenGroup::Function, 5},
    {"cot", K::Cot, 0, QmTokenGroup::Function, 5},
    {"coth", K::Coth, 0, QmTokenGroup::Function, 5},
    {"csub", K::CenterSub, 0, QmTokenGroup::Power, 0},
    {"csup", K::CenterSup, 0, QmTokenGroup::Power, 0},
    {"cyan", K::Cyan, 0, QmTokenGroup::Color, 0},
    {"dddot", K::DDDot, 0xE09B, QmTokenGroup::Attribute, 5},
    {"ddot", K::DDot, 0x00A8, QmTokenGroup::Attribute, 5},
    {"def", K::Def, 0x225D, QmTokenGroup::Relation, 0},
    {"div", K::Div, 0x00F7, QmTokenGroup::Product, 0},
    {"divides", K::Divides, 0x2223, QmTokenGroup::Relation, 0},
    {"dlarrow", K::DLArrow, 0x21D0, QmTokenGroup::Standalone, 5},
    {"dlrarrow", K::DLRArrow, 0x21D4, QmTokenGroup::Standalone, 5},
    {"dot", K::Dot, 0x02D9, QmTokenGroup::Attribute, 5},
    {"dotsaxis", K::DotsAxis, 0x22EF, QmTokenGroup::Standalone, 5},
    {"dotsdiag", K::DotsDiag, 0x22F0, QmTokenGroup::Standalone, 5},
    {"dotsdown", K::DotsDown, 0x22F1, QmTokenGroup::Standalone, 5},
    {"dotslow", K::DotsLow, 0xE08B, QmTokenGroup::Standalone, 5},
    {"dotsup", K::DotsUp, 0x22F0, QmTokenGroup::Standalone, 5},
    {"dotsvert", K::DotsVert, 0x22EE, QmTokenGroup::Standalone, 5},
    {"downarrow", K::DownArrow, 0xE0DD, QmTokenGroup::Standalone, 5},
    {"drarrow", K::DRArrow, 0x21D2, QmTokenGroup::Standalone, 5},
    {"emptyset", K::EmptySet, 0x2205, QmTokenGroup::Standalone, 5},
    {"equiv", K::Equiv, 0x2261, QmTokenGroup::Relation, 0},
    {"exists", K::Exists, 0x2203, QmTokenGroup::Standalone, 5},
    {"exp", K::Exp, 0, QmTokenGroup::Function, 5},
    {"fact", K::Fact, 0x0021, QmTokenGroup::UnOper, 5},
    {"fixed", K::Fixed, 0, QmTokenGroup::Font, 0},
    {"font", K::Font, 0, QmTokenGroup::FontAttr, 5},
    {"forall", K::ForAll, 0x2200, QmTokenGroup::Standalone, 5},
    {"from", K::From, 0, QmTokenGroup::Limit, 0},
    {"func", K::Func, 0, QmTokenGroup::Function, 5},
    {"ge", K::GreaterEqual, 0x2265, QmTokenGroup::Relation, 0},
    {"geslant", K::GreaterSlant, 0xE087, QmTokenGroup::Relation, 0},
    {"gg", K::MuchGreater, 0x226B, QmTokenGroup::Relation, 0},
    {"grave", K::Grave, 0xE095, QmTokenGroup::Attribute, 5},
    {"green", K::Green, 0, QmTokenGroup::Color, 0},
    {"gt", K::Greater, 0xE085, QmTokenGroup::Relation, 0},
    {"hat", K::Hat, 0xE091, QmTokenGroup::Attribute, 5},
    {"hbar", K::HBar, 0x210F, QmTokenGroup::Standalone, 5},
    {"iiint", K::IIInt, 0x222D, QmTokenGroup::Oper, 5},
    {"iint", K::IInt, 0x222C, QmTokenGroup::Oper, 5},
    {"in", K::In, 0x2208, QmTokenGroup::Relation, 0},
    {"infinity", K::Infinity, 0x221E, QmTokenGroup::Standalone, 5},
    {"infty", K::Infinity, 0x221E, QmTokenGroup::Standalone, 5},
    {"int", K::Int, 0x222B, QmTokenGroup::Oper, 5},
    {"intersection", K::Intersection, 0x2229, QmTokenGroup::Product, 0},
    {"ital", K::Italic, 0, QmTokenGroup::FontAttr, 5},
    {"italic", K::Italic, 0, QmTokenGroup::FontAttr, 5},
    {"lambdabar", K::LambdaBar, 0x019B, QmTokenGroup::Standalone, 5},
    {"langle", K::LeftAngle, 0x2329, QmTokenGroup::LeftBraces, 5},
    {"lbrace", K::LeftBrace, 0x007B, QmTokenGroup::LeftBraces, 5},
    {"lceil", K::LeftCeil, 0x2308, QmTokenGroup::LeftBraces, 5},
    {"ldbracket", K::LeftDoubleBracket, 0x301A, QmTokenGroup::LeftBraces, 5},
    {"ldline", K::LeftDoubleLine, 0x2225, QmTokenGroup::LeftBraces, 5},
    {"le", K::LessEqual, 0x2264, QmTokenGroup::Relation, 0},
    {"left", K::Left, 0, 0, 5},
    {"leftarrow", K::LeftArrow, 0xE0DB, QmTokenGroup::Standalone, 5},
    {"leslant", K::LessSlant, 0xE086, QmTokenGroup::Relation, 0},
    {"lfloor", K::LeftFloor, 0x230A, QmTokenGroup::LeftBraces, 5},
    {"lim", K::Lim, 0, QmTokenGroup::Oper, 5},
    {"liminf", K::LimInf, 0, QmTokenGroup::Oper, 5},
    {"limsup", K::LimSup, 0, QmTokenGroup::Oper, 5},
    {"lint", K::LInt, 0x222E, QmTokenGroup::Oper, 5},
    {"ll", K::MuchLess, 0x226A, QmTokenGroup::Relation, 0},
    {"lline", K::LeftLine, 0x2223, QmTokenGroup::LeftBraces, 5},
    {"llint", K::LLInt, 0x222F, QmTokenGroup::Oper, 5},
    {"lllint", K::LLLInt, 0x2230, QmTokenGroup::Oper, 5},
    {"ln", K::Ln, 0, QmTokenGroup::Function, 5},
    {"log", K::Log, 0, QmTokenGroup::Function, 5},
    {"lsub", K::LeftSub, 0, QmTokenGroup::Power, 0},
    {"lsup", K::LeftSup, 0, QmTokenGroup::Power, 0},
    {"lt", K::Less, 0xE084, QmTokenGroup::Relation, 0},
    {"magenta", K::Magenta, 0, QmTokenGroup::Color, 0},
    {"matrix", K::Matrix, 0, 0, 5},
    {"minusplus", K::MinusPlus, 0x2213, QmTokenGroup::Sum | QmTokenGroup::UnOper, 5},
    {"mline", K::MiddleLine, 0x2223, 0, 0},
    {"nabla", K::Nabla, 0x2207, QmTokenGroup::Standalone, 5},
    {"nbold", K::NoBold, 0, QmTokenGroup::FontAttr, 5},
    {"ndivides", K::NDivides, 0x2224, QmTokenGroup::Relation, 0},
    {"neg", K::Neg, 0x00AC, QmTokenGroup::UnOper, 5},
    {"neq", K::NotEqual, 0x2260, QmTokenGroup::Relation, 0},
    {"newline", K::Newline, 0, 0, 0},
    {"ni", K::Ni, 0x220B, QmTokenGroup::Relation, 0},
    {"nitalic", K::NoItalic, 0, QmTokenGroup::FontAttr, 5},
    {"none", K::None, 0, QmTokenGroup::LeftBraces | QmTokenGroup::RightBraces, 0},
    {"notin", K::NotIn, 0x2209, QmTokenGroup::Relation, 0},
    {"nroot", K::NRoot, 0xE08D, QmTokenGroup::UnOper, 5},
    {"nsubset", K::NSubset, 0x2284, QmTokenGroup::Relation, 0},
    {"nsubseteq", K::NSubsetEq, 0x2288, QmTokenGroup::Relation, 0},
    {"nsupset", K::NSupset, 0x2285, QmTokenGroup::Relation, 0},
    {"nsupseteq", K::NSupsetEq, 0x2289, QmTokenGroup::Relation, 0},
    {"odivide", K::ODivide, 0x2298, QmTokenGroup::Product, 0},
    {"odot", K::ODot, 0x2299, QmTokenGroup::Product, 0},
    {"ominus", K::OMinus, 0x2296, QmTokenGroup::Sum, 0},
    {"oper", K::Oper, 0, QmTokenGroup::Oper, 5},
    {"oplus", K::OPlus, 0x2295, QmTokenGroup::Sum, 0},
    {"or", K::Or, 0x2228, QmTokenGroup::Sum, 0},
    {"ortho", K::Ortho, 0x22A5, QmTokenGroup::Relation, 0},
    {"otimes", K::OTimes, 0x2297, QmTokenGroup::Product, 0},
    {"over", K::Over, 0, QmTokenGroup::Product, 0},
    {"overbrace", K::Overbrace, 0xE082, QmTokenGroup::Product, 5},
    {"overline", K::Overline, 0, QmTokenGroup::Attribute, 5},
    {"overstrike", K::Overstrike, 0, QmTokenGroup::Attribute, 5},
    {"owns", K::Ni, 0x220B, QmTokenGroup::Relation, 0},
    {"parallel", K::Parallel, 0x2225, QmTokenGroup::Relation, 0},
    {"partial", K::Partial, 0x2202, QmTokenGroup::Standalone, 5},
    {"phantom", K::Phantom, 0, QmTokenGroup::FontAttr, 5},
    {"plusminus", K::PlusMinus, 0x00B1, QmTokenGroup::Sum | QmTokenGroup::UnOper, 5},
    {"prod", K::Prod, 0x220F, QmTokenGroup::Oper, 5},
    {"prop", K::Prop, 0x221D, QmTokenGroup::Relation, 0},
    {"rangle", K::RightAngle, 0x232A, QmTokenGroup::RightBraces, 0},
    {"rbrace", K::RightBrace, 0x007D, QmTokenGroup::RightBraces, 0},
    {"rceil", K::RightCeil, 0x2309, QmTokenGroup::RightBraces, 0},
    {"rdbracket", K::RightDoubleBracket, 0x301B, QmTokenGroup::RightBraces, 0},
    {"rdline", K::RightDoubleLine, 0x2225, QmTokenGroup::RightBraces, 0},
    {"red", K::Red, 0, QmTokenGroup::Color, 0},
    {"rfloor", K::RightFloor, 0x230B, QmTokenGroup::RightBraces, 0},
    {"right", K::Right, 0, 0, 0},
    {"rightarrow", K::RightArrow, 0xE08C, QmTokenGroup::Standalone, 5},
    {"rline", K::RightLine, 0x2223, QmTokenGroup::RightBraces, 0},
    {"rsub", K::RightSub, 0, QmTokenGroup::Power, 0},
    {"rsup", K::RightSup, 0, QmTokenGroup::Power, 0},
    {"sans", K::Sans, 0, QmTokenGroup::Font, 0},
    {"serif", K::Serif, 0, QmTokenGroup::Font, 0},
    {"setC", K::SetC, 0x2102, QmTokenGroup::Standalone, 5},
    {"setN", K::SetN, 0x2115, QmTokenGroup::Standalone, 5},
    {"setQ", K::SetQ, 0x211A, QmTokenGroup::Standalone, 5},
    {"setR", K::SetR, 0x211D, QmTokenGroup::Standalone, 5},
    {"setZ", K::SetZ, 0x2124, QmTokenGroup::Standalone, 5},
    {"setminus", K::Backslash, 0x2216, QmTokenGroup::Product, 0},
    {"sim", K::Sim, 0x007E, QmTokenGroup::Relation, 0},
    {"simeq", K::SimEq, 0x2243, QmTokenGroup::Relation, 0},
    {"sin", K::Sin, 0, QmTokenGroup::Function, 5},
    {"sinh", K::Sinh, 0, QmTokenGroup::Function, 5},
    {"size", K::Size, 0, QmTokenGroup::FontAttr, 5},
    {"slash", K::Slash, 0x002F, QmTokenGroup::Product, 0},
    {"sqrt", K::Sqrt, 0xE08D, QmTokenGroup::UnOper, 5},
    {"stack", K::Stack, 0, 0, 5},
    {"sub", K::RightSub, 0, QmTokenGroup::Power, 0},
    {"subset", K::Subset, 0x2282, QmTokenGroup::Relation, 0},
    {"subseteq", K::SubsetEq, 0x2286, QmTokenGroup::Relation, 0},
    {"sum", K::Sum, 0x2211, QmTokenGroup::Oper, 5},
    {"sup", K::RightSup, 0, QmTokenGroup::Power, 0},
    {"supset", K::Supset, 0x2283, QmTokenGroup::Relation, 0},
    {"supseteq", K::SupsetEq, 0x2287, QmTokenGroup::Relation, 0},
    {"tan", K::Tan, 0, QmTokenGroup::Function, 5},
    {"tanh", K::Tanh, 0, QmTokenGroup::Function, 5},
    {"tilde", K::Tilde, 0xE096, QmTokenGroup::Attribute, 5},
    {"times", K::Times, 0x00D7, QmTokenGroup::Product, 0},
    {"to", K::To, 0, QmTokenGroup::Limit, 0},
    {"toward", K::Toward, 0xE08C, QmTokenGroup::Relation, 0},
    {"transl", K::TransL, 0x22B7, QmTokenGroup::Relation, 0},
    {"transr", K::TransR, 0x22B6, QmTokenGroup::Relation, 0},
    {"underbrace", K::Underbrace, 0xE081, QmTokenGroup::Product, 5},
    {"underline", K::Underline, 0, QmTokenGroup::Attribute, 5},
    {"union", K::Union, 0x222A, QmTokenGroup::Sum, 0},
    {"uoper", K::UOper, 0, QmTokenGroup::UnOper, 5},
    {"uparrow", K::UpArrow, 0xE0DC, QmTokenGroup::Standalone, 5},
    {"vec", K::Vec, 0xE098, QmTokenGroup::Attribute, 5},
    {"white", K::White, 0, QmTokenGroup::Color, 0},
    {"widebslash", K::WideBackslash, 0x2216, QmTokenGroup::Product, 0},
    {"widehat", K::WideHat, 0xE091, QmTokenGroup::Attribute, 5},
    {"wideslash", K::WideSlash, 0x002F, QmTokenGroup::Product, 0},
    {"widetilde", K::WideTilde, 0xE096, QmTokenGroup::Attribute, 5},
    {"widevec", K::WideVec, 0xE098, QmTokenGroup::Attribute, 5},
    {"wp", K::Wp, 0x2118, QmTokenGroup::Standalone, 5},
    {"yellow", K::Yellow, 0, QmTokenGroup::Color, 0},
    {"", K::End, 0, 0, 0},
};

// Compares a UTF-16 name with a zero-terminated keyword, folding only A to Z on both sides, so the
// result does not depend on the locale. The keyword must be plain ASCII. A name character outside
// ASCII is left as it is and so matches nothing.
bool equalsAsciiIgnoreCase(const rtl::OUString& rName, const char* pKeyword)
{
    const sal_Int32 nLen = rName.getLength();
    // Declared outside the loop because the final test needs the position where the name ended.
    sal_Int32 i = 0;
    for (; i < nLen; ++i)
    {
        char c = pKeyword[i];
        // The keyword ended before the name did, as with "sinh" against "sin" at index 3. Leaving
        // here also keeps the next round from reading past the terminator.
        if (c == 0)
            return false;
        sal_Unicode u = rName[i];
        if (u >= 'A' && u <= 'Z')
            u = u - 'A' + 'a';
        // The keyword needs folding as well because some rows hold capitals: setN must match
        // "setn" and "SETN" alike.
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (u != sal_Unicode(c))
            return false;
    }
    // The whole name matched, but it may be just the start of a longer keyword. "sin" against
    // "sinh" stops with i = 3, where the keyword still has 'h', so the result is false.
    return pKeyword[i] == 0;
}
} // namespace

// Gives read-only access to the rows in table order. The pointer carries no length, so a caller
// walking the table has to stop at the K::End row or count with QM_KEYWORD_COUNT. The array has
// static storage: the pointer stays valid and must not be freed.
const QmKeywordEntry* QmKeywordTable()
{
    return aKeywords;
}

// Folds the name to lower case, looks it up in a hash index built on first use, and returns the
// table row or nullptr if there is none. The row belongs to the table and lies in the same array
// that QmKeywordTable returns, so the two pointers can be compared or subtracted to get a row
// index.
const QmKeywordEntry* FindKeyword(const rtl::OUString& rName)
{
    // Turns away names that cannot match before any folding or hashing is done. The longest
    // keyword, "intersection", has 12 characters, so 16 leaves some room; a keyword longer than 16
    // added to the table could not be found until this limit is raised.
    if (rName.isEmpty() || rName.getLength() > 16)
        return nullptr;
    // First match in table order, looked up by the lower-case name.
    static const std::unordered_map<std::string, const QmKeywordEntry*> aIndex = []
    {
        // The lambda runs once, on the first call that gets this far, and the language makes that
        // initialization safe when several threads arrive together. Afterwards the map is const
        // and is only read.
        std::unordered_map<std::string, const QmKeywordEntry*> m;
        // The loop variable has to be a reference: its address is stored in the map, and the
        // address of a per-round copy would dangle. The range covers the whole array, so the
        // closing K::End row is indexed too.
        for (const QmKeywordEntry& r : aKeywords)
        {
            // Keys are folded in the same way as the looked-up name further down. The two foldings
            // must stay alike, or keywords with capitals such as "Im" or "setZ" would no longer be
            // found.
            std::string aKey(r.keyword);
            for (char& c : aKey)
                if (c >= 'A' && c <= 'Z')
                    c = char(c - 'A' + 'a');
            // emplace leaves an existing key untouched, which is what makes the earlier row win.
            // Two keywords that differ only in case would therefore share one key, and the later
            // one could not be reached through FindKeyword.
            m.emplace(aKey, &r);
        }
        return m;
    }();
    std::string aKey;
    for (sal_Int32 i = 0; i < rName.getLength(); ++i)
    {
        sal_Unicode c = rName[i];
        // Must come before the narrowing to char below. Without it 0x0161 would be cut to 0x61,
        // which is 'a', and a name such as "šbs" would produce the key "abs".
        if (c >= 0x80)
            return nullptr;
        if (c >= 'A' && c <= 'Z')
            c = c - 'A' + 'a';
        // Loses nothing, since c is below 0x80 at this point.
        aKey += char(c);
    }
    auto it = aIndex.find(aKey);
    // The end test has to stand first, because it->second may only be read for a real hit. The hit
    // is then compared with the name as it was passed in, not with the folded key.
    if (it == aIndex.end() || !equalsAsciiIgnoreCase(rName, it->second->keyword))
        return nullptr;
    return it->second;
}

// Accepts just the ten characters '0' to '9'. Digits of other scripts, such as U+0661, give false,
// unlike with a Unicode-aware digit test.
bool IsAsciiDigit(sal_Unicode c)
{
    return c >= '0' && c <= '9';
}

// Checks characters only and converts nothing. Digits may stand on either side of a single dot, so
// "12.5", ".5" and "5." pass. A sign, an exponent, a blank or a decimal comma makes the result
// false, so "-1", "1e5" and "1,5" fail.
bool IsDecimalNumberText(const rtl::OUString& rText)
{
    bool bDot = false;
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        sal_Unicode c = rText[i];
        if (c == '.')
        {
            // A second dot ends the check: in "1.2.3" the dot at index 1 sets bDot and the one at
            // index 3 returns false.
            if (bDot)
                return false;
            bDot = true;
        }
        else if (!IsAsciiDigit(c))
            return false;
    }
    return true;
}
