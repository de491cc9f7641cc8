// IKVRoffice's dispatch as one table of member rows (DISPID, accessor, argument kinds, result
// rule, call) and the one walker that reads a row's arguments and hands back its result.
#include "kvroffice.hxx"

#include <algorithm>
#include <array>
#include <cmath>

namespace kvroffice
{
// What a row's call works on: the arguments as the row's kinds read them, by position, and
// the number its result rule hands back.
struct MemberCall
{
    // Which member was called. Most rows know it already; the two group calls, sheetCell and
    // formControl, pass it on because one function there serves many ids.
    DISPID nId;
    bool bPut;
    // A reference, not a copy: the arguments have to outlive this object. invokeMember builds it
    // as a local around its own parameter, so it must not be kept beyond the row's call.
    const comlayer::Arguments& rArgs;
    // The caller's variant, not owned here. It may be null, as the ParentWin row's test allows
    // for, so a call that writes through it directly has to check first.
    VARIANT* pResult;
    // Indexed by the argument's position in the row, not by how many numbers came before it.
    // AddImage takes two strings and then two numbers, so its numbers are n[2] and n[3], while
    // n[0] and n[1] stay 0.
    LONG n[5] = {};
    // Filled for Float arguments, by position as n is. A position of another kind stays 0 here.
    FLOAT f[5] = {};
    // Filled for Text and TextOr arguments, by position. Rows hand it over as it is where the
    // member takes a CComBSTR, and go through s() where it takes a UTF-16 string.
    CComBSTR aText[5];
    // There is one slot for the whole call, not one per position, so a row can name a single
    // TextSlot argument. The string it points to belongs to the caller.
    BSTR* pSlot = nullptr;      // a TextSlot argument: the caller's string, by reference
    // Single like pSlot, so a row can have one ObjectOr argument, at whatever position: the first
    // for AddIn, the second for addListener. It stays null when the argument is left out, and the
    // row's call gets that null.
    CComPtr<IDispatch> xObject; // an ObjectOr argument
    // The one number the walker itself hands back. It is set to the row's nInitial after the
    // arguments are read and before the call, so a Code member that returns without writing still
    // answers with a defined code.
    LONG nNumber = 0;
    // Set by value() and looked at for Value rows alone; Code rows are written without it.
    bool bGiven = false;

    // Takes what is known before any argument is read. The other fields keep their initial values
    // until readArguments and the row's call fill them, so an argument position the row does not
    // name reads as 0 or as an empty string object.
    MemberCall(DISPID nMember, bool bPutting, const comlayer::Arguments& rArguments,
               VARIANT* pTarget)
        : nId(nMember), bPut(bPutting), rArgs(rArguments), pResult(pTarget)
    {
    }
    // Builds a new string on each use, so the caller of s() may keep or change what it gets
    // without touching aText. The index is the argument's position and has to be below 5.
    std::u16string s(UINT i) const { return aText[i].str(); }
    // Where a value member writes its value; a row whose call never asks gave none.
    LONG* value()
    {
        // Asking for the address already counts as giving a value, before anything is written to
        // it. A row that may find nothing has to read into a local first and ask afterwards, as
        // the readOnly and pageCount rows do; otherwise a 0 nobody read would go back to the
        // caller.
        bGiven = true;
        return &nNumber;
    }
};

// How the dispatch reads one argument of a member.
enum class MemberArg : unsigned char
{
    // Ends a row's list: readArguments stops at the first None and does not look further, so a
    // kind placed after one would not be read.
    None,
    Long,     // a number, required
    Float,    // a number as a 4-byte float, required
    // Left out is not the same as unreadable: the default stands in for a missing argument, but a
    // given one that is no number still fails the call, as for Long.
    LongOr,   // a number, the row's default when left out
    Text,     // a string, required
    TextOr,   // a string, the row's default when left out
    // Accepted only as a by-reference BSTR variant; a string passed by value has nowhere to write
    // to and is refused as a type mismatch.
    TextSlot, // the caller's string by reference, which the member writes
    ObjectOr, // an automation object, none when left out
    // The walker neither reads nor checks it, not even for being left out. The row's call has to
    // do both, from rArgs, as officeWindowExtent does for width and height.
    Raw,      // read by the row's call itself
};
// One argument's kind with its default. An aggregate, so that the short constants and the helpers
// lOr and tOr can build it in braces at compile time.
struct MemberArgSpec
{
    // None by default, which is what closes a short list: a row written with {L} has four more
    // entries in its array, all None.
    MemberArg eKind = MemberArg::None;
    // Looked at for LongOr alone; the other kinds ignore it.
    LONG nDefault = 0;
    // Looked at for TextOr alone. Only the pointer is held, so it has to point to text that lives
    // as long as the table, such as a literal.
    const char16_t* pDefault = u"";
};

// The table, its vocabulary and its walker, all static; no object of this type is needed. A nested
// type of its own lets the rows use the short names below without spreading them over the
// namespace.
struct MemberRows
{
    // Which accessor a row answers: Any for a member with one accessor, or a group that is
    // told which one was called.
    enum class Access : unsigned char
    {
        // Matches whatever kind of invocation arrives, a property get or put included. Get and Put
        // match their own kind and nothing else.
        Any,
        Get,
        Put
    };
    using Arg = MemberArg;
    using ArgSpec = MemberArgSpec;
    // How the row's number reaches the caller. A Code says what the call did, the failing call's
    // code included (the office's refusal and the code are both the caller's to see), so it is
    // written whatever the status. A Value is what a read found: a read that failed or found
    // nothing has none, so it is written only when the call succeeded and gave one. An Own
    // member writes its result itself, or has none.
    enum class Result : unsigned char
    {
        // The walker leaves pResult alone for these rows. Their call gets c.pResult and writes it,
        // or hands back a status and no result.
        Own,
        Code,
        Value
    };
    using Call = HRESULT (*)(KVROffice&, MemberCall&);
    // An aggregate filled in the order of its fields, so a new field or another order has to be
    // followed in every row of the table.
    struct Row
    {
        DISPID nId;
        Access eAccess;
        // Five is the longest list in use: ExportBMPByIndex takes a string and four numbers. The
        // arrays n, f and aText in MemberCall have the same length and are indexed by the same
        // position, so a sixth argument means enlarging them all together.
        std::array<ArgSpec, 5> aArgs;
        Result eResult;
        // What the caller sees if the call returns without writing its code. save starts at
        // wdOtherOpenSituation and so reports that, where Open starts at 0. Own rows do not show
        // it, and Value rows need a value given first.
        LONG nInitial; // a Code before the call
        // A plain function pointer. The rows' lambdas convert to it because they capture nothing;
        // all they need comes through the control and the MemberCall.
        Call pCall;
    };

    // Short names for the columns, so that a row stays readable on one or two lines.
    static constexpr Access ANY = Access::Any;
    static constexpr Access GET = Access::Get;
    static constexpr Access PUT = Access::Put;
    static constexpr Result OWN = Result::Own;
    static constexpr Result CODE = Result::Code;
    static constexpr Result VALUE = Result::Value;
    // The argument kinds as ready-made entries: those without a default are constants, and those
    // with one are built by lOr and tOr.
    static constexpr ArgSpec L{Arg::Long};
    static constexpr ArgSpec F{Arg::Float};
    static constexpr ArgSpec T{Arg::Text};
    static constexpr ArgSpec SLOT{Arg::TextSlot};
    static constexpr ArgSpec OBJ{Arg::ObjectOr};
    static constexpr ArgSpec RAW{Arg::Raw};
    // lOr(100) reads a number and puts 100 in its place when the argument is left out.
    static constexpr ArgSpec lOr(LONG n) { return {Arg::LongOr, n}; }
    // The middle 0 fills nDefault, which a text does not use. Without a parameter the default is
    // the empty string, so tOr() means an optional text, empty when missing.
    static constexpr ArgSpec tOr(const char16_t* p = u"") { return {Arg::TextOr, 0, p}; }

    static const Row ROWS[];
    // Gives the first row that answers the id and the kind of access, or null when there is none.
    // The pointer goes into the static table and is not to be freed.
    static const Row* find(DISPID nId, INVOKEKIND eKind);
    // Fills the call's arrays from the row's list. It has to succeed before the row's pCall runs,
    // since the calls use n, f, aText and pSlot without checking them again.
    static HRESULT readArguments(const Row& rRow, MemberCall& rCall);

    // The form-control and cell groups, which walk tables of their own.
    static HRESULT sheetCell(KVROffice& r, MemberCall& c)
    {
        // The group's rows list no arguments and are Own, so the walker reads nothing and writes
        // nothing for them. The id, the unread arguments and the result pointer all go on to the
        // group's own table, which has to do both.
        return r.invokeSheetCellMember(c.nId, c.rArgs, c.pResult);
    }
    static HRESULT formControl(KVROffice& r, MemberCall& c)
    {
        // As for the cells: the id picks the member in the group's own table, and its status goes
        // back unchanged.
        return r.invokeFormControlMember(c.nId, c.rArgs, c.pResult);
    }
};

namespace
{
// A position read: handed back only when the read found one (S_OK), and no failure besides a
// failed read.
HRESULT positionResult(HRESULT hr, MemberCall& c)
{
    // The comparison is with S_OK and not SUCCEEDED, because S_FALSE also counts as success. A
    // read that answers S_FALSE leaves the result untouched, so the caller does not take the
    // starting 0 for a position.
    if (hr == S_OK)
        LongResult(c.pResult, c.nNumber);
    // Turns S_FALSE into S_OK. An E_FAIL stays E_FAIL, so a script sees an error for a failed read
    // but merely an empty result for a read that found no position.
    return FAILED(hr) ? hr : S_OK;
}

// The office window's width or height: the argument as a float, cut toward zero within the
// range of a 32-bit integer.
HRESULT officeWindowExtent(MemberCall& c, LONG& rExtent)
{
    // The width and height rows mark this argument Raw, so nothing has checked it yet and it may
    // be missing.
    const VARIANT* pValue = c.rArgs.at(0);
    // The conversion goes into a variant of its own, which leaves the caller's argument with the
    // type and value it came with.
    CComVariant aFloat;
    if (!pValue)
        return DISP_E_PARAMNOTFOUND;
    // Whatever the reason, text that is no number or a value too large for a float, the caller
    // gets the one status. rExtent is not touched on this path or the one above, so the old extent
    // stays.
    if (FAILED(aFloat.ChangeType(VT_R4, pValue)))
        return DISP_E_TYPEMISMATCH;
    // Clamped before the cast, because converting a floating value outside the range of the
    // integer type is undefined. The work is done in double, which holds 2147483647 exactly where
    // a float does not. So 640.9 gives 640, -3.7 gives -3 and 3000000000 gives 2147483647.
    rExtent = LONG(std::clamp(std::trunc(double(aFloat.fltVal)), -2147483648.0, 2147483647.0));
    return S_OK;
}
} // namespace

// clang-format off
const MemberRows::Row MemberRows::ROWS[] = {
    {member::Open, ANY, {tOr(), lOr(0)}, CODE, 0,
     [](KVROffice& r, MemberCall& c) { return r.Open(c.s(0), c.n[1], &c.nNumber); }},
    {member::OpenFile, ANY, {tOr(), lOr(0)}, CODE, 0,
     [](KVROffice& r, MemberCall& c) { return r.OpenFile(c.s(0), c.n[1], &c.nNumber); }},
    {member::newFile, ANY, {tOr()}, CODE, 0,
     [](KVROffice& r, MemberCall& c) { return r.newFile(c.s(0), &c.nNumber); }},
    {member::Close, ANY, {}, CODE, 0,
     [](KVROffice& r, MemberCall& c) { return r.Close(&c.nNumber); }},
    {member::SetVisible, ANY, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.SetVisible(c.n[0]); }},
    {member::setStandardBarVisible, ANY, {lOr(0)}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.setStandardBarVisible(c.n[0]); }},
    {member::setMenuBarVisible, ANY, {lOr(0)}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.setMenuBarVisible(c.n[0]); }},
    {member::setToolBarVisible, ANY, {lOr(0)}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.setToolBarVisible(c.n[0]); }},
    {member::setAllBarsVisible, ANY, {lOr(0)}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.setAllBarsVisible(c.n[0]); }},
    {member::setStatusBarVisible, ANY, {lOr(0)}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.setStatusBarVisible(c.n[0]); }},
    {member::setOfficeWinPos, ANY, {L, L, L, L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.setOfficeWinPos(c.n[0], c.n[1], c.n[2], c.n[3]); }},
    // One toolbar number, or none.
    {member::ControlBars, ANY, {lOr(0), lOr(0)}, OWN, 0,
     [](KVROffice& r, MemberCall& c)
     { return r.ControlBars(c.rArgs.has(0) ? std::vector<LONG>{c.n[0]} : std::vector<LONG>{}, c.n[1]); }},
    // The window's low 16 bits, as the declaration's unsigned short.
    {member::ParentWin, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c)
     {
         // Starts at 0, so a get that fails without writing hands back 0 and not a random number.
         USHORT nWindow = 0;
         HRESULT hr = r.get_ParentWin(&nWindow);
         // The result is written whatever the status is, unlike a Value row's. The caller may have
         // asked for no result, and then there is no variant to fill.
         if (c.pResult)
         {
             // Set by hand because the declared type is a 16-bit unsigned number; the walker's own
             // results go through LongResult. The type and the member have to agree: VT_UI2 is
             // read from uiVal. The old content is overwritten and not released, so the variant
             // has to come in empty.
             c.pResult->vt = VT_UI2;
             c.pResult->uiVal = nWindow;
         }
         return hr;
     }},
    {member::ShowOfficeWindow, PUT, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.put_ShowOfficeWindow(c.n[0]); }},
    {member::ShowOfficeWindow, GET, {}, VALUE, 0,
     [](KVROffice& r, MemberCall& c) { return r.get_ShowOfficeWindow(c.value()); }},
    {member::save, ANY, {}, CODE, wdOtherOpenSituation,
     [](KVROffice& r, MemberCall& c) { return r.save(&c.nNumber); }},
    {member::saveAs, ANY, {tOr(), tOr()}, CODE, 0,
     [](KVROffice& r, MemberCall& c) { return r.saveAs(c.s(0), c.s(1), &c.nNumber); }},
    {member::printDoc, ANY, {lOr(0)}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.printDoc(c.n[0]); }},
    {member::ZoomIn, ANY, {}, OWN, 0, [](KVROffice& r, MemberCall&) { return r.ZoomIn(); }},
    {member::ZoomOut, ANY, {}, OWN, 0, [](KVROffice& r, MemberCall&) { return r.ZoomOut(); }},
    {member::PrintOut, ANY, {}, OWN, 0, [](KVROffice&, MemberCall&) { return S_OK; }},
    {member::SetControlReadOnly, ANY, {T, lOr(0)}, CODE, 0,
     [](KVROffice& r, MemberCall& c) { return r.SetControlReadOnly(c.s(0), c.n[1], &c.nNumber); }},
    {member::SetFileProperty, ANY, {T, T}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.SetFileProperty(c.s(0), c.aText[1]); }},
    {member::PositionPersist, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&) { return r.PositionPersist(); }},
    {member::IncOneRecord, ANY, {T}, CODE, 0,
     [](KVROffice& r, MemberCall& c)
     {
         // The macro's address is given up to its opening bracket and the argument separately;
         // runRecordMacro gets both, and the code goes to nNumber. DynamicLeaderNote uses the same
         // form.
         return r.runRecordMacro(u"macro:///Standard.IncreaseOneRecord.GetLastLineController(",
                                 c.s(0), &c.nNumber);
     }},
    {member::IsDocModified, ANY, {}, VALUE, 0,
     [](KVROffice& r, MemberCall& c) { return r.IsDocModified(c.value()); }},
    {member::readOnly, PUT, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.put_readOnly(c.n[0]); }},
    // Without a document the flag is not read: no value.
    {member::readOnly, GET, {}, VALUE, 0,
     [](KVROffice& r, MemberCall& c)
     {
         // Minus one marks that nothing was written. The flag itself can therefore not be told as
         // -1; such an answer would count as no value.
         LONG n = -1;
         HRESULT hr = r.get_readOnly(&n);
         // value() is called inside the test alone. With -1 left in place bGiven stays false, and
         // the walker hands back the status without a number even when that status is S_OK.
         if (n != -1)
             *c.value() = n;
         return hr;
     }},
    {member::GetFileProperty, ANY, {T}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.GetFileProperty(c.s(0), c.pResult); }},
    // The container's kind is taken, never told.
    {member::ContainerType, GET, {}, OWN, 0, [](KVROffice&, MemberCall&) { return S_OK; }},
    {member::ContainerType, PUT, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.put_ContainerType(static_cast<SHORT>(c.n[0])); }},
    {member::addPostil, ANY, {tOr()}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.addPostil(c.s(0)); }},
    {member::cancelPostil, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&) { return r.cancelPostil(); }},
    // Counting from 1.
    {member::JumpToPage, ANY, {lOr(0)}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.jumpToPage(0, static_cast<SHORT>(c.n[0])); }},
    {member::JumpToFirstPage, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&) { return r.jumpToPage(0, 1); }},
    {member::JumpToLastPage, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&) { return r.jumpToPage(2, 0); }},
    {member::JumpToNextPage, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&) { return r.jumpToPage(1, 0); }},
    {member::JumpToPreviousPage, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&) { return r.jumpToPage(-1, 0); }},
    {member::Text, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.get_Text(c.pResult); }},
    {member::Text, PUT, {T}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.put_Text(CComVariant(c.s(0))); }},
    // The character members, on the selection of a formatting kind: a get maps the office's
    // value by its type (9999, 9999.0 or "" for a value of another type), a put writes the
    // Western and the Asian property where the office has both and answers the write's status.
    {member::UnderLine, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return ReadUnderline(r.characterRange(), c.pResult); }},
    {member::UnderLine, PUT, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return WriteUnderline(r.characterRange(), c.n[0]); }},
    {member::Bold, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return ReadBold(r.characterRange(), c.pResult); }},
    {member::Bold, PUT, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return SetCharWeight(r.characterRange(), c.n[0] != 0); }},
    {member::Color, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return ReadTypedProperty(r.characterRange(), u"CharColor", VT_I4, CComVariant(LONG(wdOtherOpenSituation)), c.pResult); }},
    {member::Color, PUT, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return WriteRangeProperty(r.characterRange(), u"CharColor", CComVariant(c.n[0])); }},
    {member::Name, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return ReadTypedProperty(r.characterRange(), u"CharFontName", VT_BSTR, CComVariant(u""), c.pResult); }},
    {member::Name, PUT, {T}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return SetCharFontName(r.characterRange(), c.s(0)); }},
    {member::Size, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return ReadTypedProperty(r.characterRange(), u"CharHeight", VT_R4, CComVariant(FLOAT(9999.f)), c.pResult); }},
    {member::Size, PUT, {F}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return SetCharHeight(r.characterRange(), c.f[0]); }},
    {member::Italic, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return ReadItalic(r.characterRange(), c.pResult); }},
    {member::Italic, PUT, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return SetCharPosture(r.characterRange(), c.n[0] != 0); }},
    {member::AsianName, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return ReadTypedProperty(r.characterRange(), u"CharFontNameAsian", VT_BSTR, CComVariant(u""), c.pResult); }},
    {member::AsianName, PUT, {T}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.putAsianFontName(c.s(0)); }},
    // The paragraph members, on the selection whatever its kind.
    {member::Space1, ANY, {}, OWN, 0, [](KVROffice& r, MemberCall&) { return r.setLineSpacing(100); }},
    {member::Space15, ANY, {}, OWN, 0, [](KVROffice& r, MemberCall&) { return r.setLineSpacing(150); }},
    {member::Space2, ANY, {}, OWN, 0, [](KVROffice& r, MemberCall&) { return r.setLineSpacing(200); }},
    {member::FirstLineIndent, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return ReadTypedProperty(r.paragraphRange(), u"ParaFirstLineIndent", VT_I4, CComVariant(LONG(wdOtherOpenSituation)), c.pResult); }},
    {member::FirstLineIndent, PUT, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return WriteRangeProperty(r.paragraphRange(), u"ParaFirstLineIndent", CComVariant(c.n[0])); }},
    {member::Alignment, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return ReadAlignment(r.paragraphRange(), c.pResult); }},
    {member::Alignment, PUT, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return WriteAlignment(r.paragraphRange(), c.n[0]); }},
    // The clipboard and undo commands report the dispatch's status; print preview and search
    // swallow it. A command's value is true only when given as the number 1.
    {member::Copy, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&) { return r.DispatchCommandWithArgs(u".orv:Copy", u"", CComVariant(LONG(1))); }},
    {member::Cut, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&) { return r.DispatchCommandWithArgs(u".orv:Cut", u"", CComVariant(LONG(1))); }},
    {member::Paste, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&) { return r.DispatchCommandWithArgs(u".orv:Paste", u"", CComVariant(LONG(1))); }},
    {member::Undo, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&) { return r.DispatchCommandWithArgs(u".orv:Undo", u"", CComVariant(LONG(1))); }},
    {member::Redo, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&) { return r.DispatchCommandWithArgs(u".orv:Redo", u"", CComVariant(LONG(1))); }},
    {member::PrintPreview, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&)
     {
         // Without a frame there is no document window to preview, so no command is sent and the
         // caller still gets S_OK.
         if (r.m_xOfficeFrame)
             r.DispatchCommandWithArgs(u".orv:PrintPreview", u"", CComVariant(LONG(1)));
         return S_OK;
     }},
    {member::Search, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&)
     {
         // Sent with the number 0, so its value is false, where the clipboard commands above send
         // 1. The status is dropped.
         r.DispatchCommandWithArgs(u"slot:5961", u"", CComVariant(LONG(0)));
         return S_OK;
     }},
    {member::ZV_FormOperationCallBack, ANY, {L, L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.ZV_FormOperationCallBack(c.n[0], c.n[1]); }},
    {member::SectionShow, ANY, {T}, CODE, 0,
     [](KVROffice& r, MemberCall& c) { return r.SectionShow(c.s(0), &c.nNumber); }},
    // A signature inserted, or deleted when the flag is 0 or left out.
    {member::DynamicLeaderNote, ANY, {T, lOr(0)}, CODE, 0,
     [](KVROffice& r, MemberCall& c)
     {
         // The flag's default of 0 makes deletion the answer to a missing flag: with the text
         // alone n[1] is 0 and the delete macro runs, and with 1, or with any other number but 0,
         // the insert macro does.
         return r.runRecordMacro(c.n[1] != 0
                                     ? u"macro:///Standard.IncreaseOneRecord.InsertOneSignature("
                                     : u"macro:///Standard.IncreaseOneRecord.DeleteOneSignature(",
                                 c.s(0), &c.nNumber);
     }},
    {member::IsRichEditText, ANY, {T}, CODE, 0,
     [](KVROffice& r, MemberCall& c) { return r.IsRichEditText(c.s(0), &c.nNumber); }},
    {member::SetDocModified, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&) { return r.SetDocModified(); }},
    {member::InsertSCNewLine, ANY, {T}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.InsertSCNewLine(c.s(0)); }},
    {member::DeleteSCLine, ANY, {T}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.DeleteSCLine(c.s(0)); }},
    // Without an office no picture could be placed or refused: there is no code to give, where
    // the other code members answer wdOtherOpenSituation.
    {member::AddImage, ANY, {tOr(), tOr(), lOr(100), lOr(100)}, OWN, 0,
     [](KVROffice& r, MemberCall& c)
     {
         // A local and not c.nNumber, because the row is Own: whether the code is handed back at
         // all is decided below, which a Code row would not allow.
         LONG nCode = wdOtherOpenSituation;
         HRESULT hr = r.AddImage(c.s(0), c.s(1), c.n[2], c.n[3], &nCode);
         // Tested after the call, so it is the state AddImage leaves behind that counts. Both the
         // service manager and the frame have to be there; with either missing the caller gets the
         // status and an empty result.
         if (r.m_xServiceManager && r.m_xOfficeFrame)
             LongResult(c.pResult, nCode);
         return hr;
     }},
    {member::SetControlFocus, ANY, {T}, CODE, 0,
     [](KVROffice& r, MemberCall& c) { return r.SetControlFocus(c.s(0), &c.nNumber); }},
    {member::DisableKey, ANY, {T}, CODE, 0,
     [](KVROffice& r, MemberCall& c) { return r.changeShortcutKey(c.s(0), true, &c.nNumber); }},
    {member::EnableKey, ANY, {T}, CODE, 0,
     [](KVROffice& r, MemberCall& c) { return r.changeShortcutKey(c.s(0), false, &c.nNumber); }},
    {member::HideMenuItem, ANY, {T}, CODE, 0,
     [](KVROffice& r, MemberCall& c) { return r.HideMenuItem(c.s(0), &c.nNumber); }},
    // The command is not used, but is a string.
    {member::ShowMenuItem, ANY, {T}, CODE, 0,
     [](KVROffice& r, MemberCall& c) { return r.ShowMenuItem(&c.nNumber); }},
    {member::TagShow, GET, {}, VALUE, 0,
     [](KVROffice& r, MemberCall& c) { return r.get_TagShow(c.value()); }},
    {member::TagShow, PUT, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.put_TagShow(c.n[0]); }},
    {member::FlatXmlEnable, ANY, {T}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.FlatXmlEnable(c.s(0)); }},
    // Its corners "A1" when left out.
    {member::SelectRange, ANY, {tOr(u"A1"), tOr(u"A1")}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.SelectRange(c.s(0), c.s(1)); }},
    {member::reloadDoc, ANY, {}, OWN, 0, [](KVROffice& r, MemberCall&) { return r.reloadDoc(); }},
    {member::selectText, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.get_selectText(c.pResult); }},
    // A presentation's or text document's pages; other kinds have no count.
    {member::pageCount, ANY, {}, VALUE, 0,
     [](KVROffice& r, MemberCall& c)
     {
         // The same marker as in the readOnly read: -1 still standing after the call means that
         // the document has no page count.
         LONG n = -1;
         HRESULT hr = r.get_pageCount(&n);
         // A count of 12 is given through value() and handed back if the status is a success. A -1
         // leaves bGiven false, so the caller sees an empty result and not a count of -1.
         if (n != -1)
             *c.value() = n;
         return hr;
     }},
    {member::setText, ANY, {tOr(), lOr(0)}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.setText(c.s(0), c.n[1]); }},
    {member::PageFormatDialog, ANY, {}, CODE, 0,
     [](KVROffice& r, MemberCall& c) { return r.PageFormatDialog(&c.nNumber); }},
    {member::ApplicationService, ANY, {T}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.put_ApplicationService(c.s(0)); }},
    // The kept file's path goes into the caller's string.
    {member::FileDownload, ANY, {T, SLOT}, CODE, 0,
     [](KVROffice& r, MemberCall& c) { return r.FileDownload(c.s(0), c.pSlot, &c.nNumber); }},
    {member::FileUpload, ANY, {tOr(), tOr()}, CODE, 0,
     [](KVROffice& r, MemberCall& c) { return r.FileUpload(c.s(0), c.s(1), &c.nNumber); }},
    {member::FilePath, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.get_FilePath(c.pResult); }},
    {member::findFileContent, ANY, {T}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.findFileContent(c.s(0), c.pResult); }},
    {member::InsertTable, ANY, {tOr(), tOr(), lOr(2), lOr(2)}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.InsertTable(c.aText[0], c.s(1), c.n[2], c.n[3]); }},
    {member::IncMultiRows, ANY, {tOr(), lOr(1), lOr(1)}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.IncMultiRows(c.s(0), c.n[1], c.n[2]); }},
    {member::PutCellContent, ANY, {tOr(), tOr(u"A1"), tOr()}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.PutCellContent(c.s(0), c.aText[1], c.s(2)); }},
    {member::GetCellContent, ANY, {tOr(), tOr(u"A1")}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.GetCellContent(c.s(0), c.aText[1], c.pResult); }},
    {member::CopyMultiRows, ANY, {tOr(), tOr(u"A1"), lOr(1), tOr(u"A1")}, OWN, 0,
     [](KVROffice& r, MemberCall& c)
     { return r.CopyMultiRows(c.aText[0], c.aText[1], c.n[2], c.aText[3], c.pResult); }},
    // The caller's string slots, by reference.
    {member::GetCellNames, ANY, {tOr(), SLOT, L}, OWN, 0,
     [](KVROffice& r, MemberCall& c)
     { return r.GetCellNames(c.s(0), c.pSlot, static_cast<SHORT>(c.n[2]), c.pResult); }},
    // The seal members without a bookmark to make take their arguments as declared and do
    // nothing.
    {member::envelope, ANY, {tOr(), tOr()}, OWN, 0, [](KVROffice&, MemberCall&) { return S_OK; }},
    {member::addCert, ANY, {tOr()}, OWN, 0, [](KVROffice&, MemberCall&) { return S_OK; }},
    {member::addSealByID, ANY, {L, tOr()}, OWN, 0, [](KVROffice&, MemberCall&) { return S_OK; }},
    // insertTag is insertSeal.
    {member::insertSeal, ANY, {tOr()}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.insertSeal(c.s(0)); }},
    {member::insertTag, ANY, {tOr()}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.insertSeal(c.s(0)); }},
    {member::getAllTags, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getAllTags(c.pResult); }},
    {member::delTag, ANY, {tOr()}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.delTag(c.s(0), c.pResult); }},
    {member::setTagText, ANY, {tOr(), tOr()}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.setTagText(c.s(0), c.s(1), c.pResult); }},
    {member::getTagText, ANY, {tOr()}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getTagText(c.s(0), c.pResult); }},
    // The declaration's default face name, no style.
    {member::setTagStyle, ANY, {tOr(), tOr(u"\u5B8B\u4F53")}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.setTagStyle(c.s(0), c.s(1)); }},
    // The page style of the page the view cursor stands on.
    {member::PageLeftMargin, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getPageProperty(u"LeftMargin", c.pResult); }},
    {member::PageLeftMargin, PUT, {RAW}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.putPageProperty(u"LeftMargin", c.rArgs); }},
    {member::PageRightMargin, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getPageProperty(u"RightMargin", c.pResult); }},
    {member::PageRightMargin, PUT, {RAW}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.putPageProperty(u"RightMargin", c.rArgs); }},
    {member::PageTopMargin, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getPageProperty(u"TopMargin", c.pResult); }},
    {member::PageTopMargin, PUT, {RAW}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.putPageProperty(u"TopMargin", c.rArgs); }},
    {member::PageBottomMargin, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getPageProperty(u"BottomMargin", c.pResult); }},
    {member::PageBottomMargin, PUT, {RAW}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.putPageProperty(u"BottomMargin", c.rArgs); }},
    {member::PageWidth, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getPageProperty(u"Width", c.pResult); }},
    {member::PageWidth, PUT, {RAW}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.putPageProperty(u"Width", c.rArgs); }},
    {member::PageHeight, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getPageProperty(u"Height", c.pResult); }},
    {member::PageHeight, PUT, {RAW}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.putPageProperty(u"Height", c.rArgs); }},
    {member::FooterDistance, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getPageProperty(u"FooterBodyDistance", c.pResult); }},
    {member::FooterDistance, PUT, {RAW}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.putPageProperty(u"FooterBodyDistance", c.rArgs); }},
    {member::HeaderDistance, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getPageProperty(u"HeaderBodyDistance", c.pResult); }},
    {member::HeaderDistance, PUT, {RAW}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.putPageProperty(u"HeaderBodyDistance", c.rArgs); }},
    {member::HeaderHeight, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getPageProperty(u"HeaderHeight", c.pResult); }},
    {member::HeaderHeight, PUT, {RAW}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.putPageProperty(u"HeaderHeight", c.rArgs); }},
    {member::ShowGrid, ANY, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.showPageGrid(c.n[0]); }},
    // Left out, a revision member's flag is 1 and a text empty; setRevision's colour is taken
    // and not used.
    {member::switchRecension, ANY, {lOr(1), tOr(), tOr()}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.switchRecension(c.n[0], c.s(1), c.s(2)); }},
    // Recording on, with the department and the name as the author.
    {member::setRevision, ANY, {tOr(), tOr(), tOr()}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.switchRecension(1, c.s(0), c.s(1)); }},
    {member::showRecension, ANY, {lOr(1)}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.showRecension(c.n[0]); }},
    {member::rejectRecension, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&) { return r.acceptOrRejectAll(false); }},
    {member::rejectAllTrack, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&) { return r.acceptOrRejectAll(false); }},
    {member::acceptRecension, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&) { return r.acceptOrRejectAll(true); }},
    {member::acceptAllTrack, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&) { return r.acceptOrRejectAll(true); }},
    {member::setTrack, ANY, {lOr(1)}, CODE, 0,
     [](KVROffice& r, MemberCall& c)
     { return r.trackCommand(u".orv:TrackChanges", u"TrackChanges", c.n[0], &c.nNumber); }},
    {member::showTrack, ANY, {lOr(1)}, CODE, 0,
     [](KVROffice& r, MemberCall& c)
     { return r.trackCommand(u".orv:ShowTrackedChanges", u"ShowTrackedChanges", c.n[0], &c.nNumber); }},
    {member::showOriginalTrack, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&) { return r.showTrackedDisplay(true); }},
    {member::showFinalTrack, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&) { return r.showTrackedDisplay(false); }},
    // The office's dialog for one change after another.
    {member::acceptRejectTrack, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&) { return r.acceptOrRejectOneByOne(); }},
    {member::showRecensionDialog, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&) { return r.acceptOrRejectOneByOne(); }},
    // Left out, a field's name and text are empty and a flag 0.
    {member::setFieldContent, ANY, {tOr(), tOr(), lOr(0)}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.setFieldContent(c.s(0), c.s(1), c.n[2]); }},
    {member::setSuffixFieldContent, ANY, {tOr(), tOr(), lOr(0)}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.setSuffixFieldContent(c.s(0), c.s(1), c.n[2]); }},
    {member::getFieldContent, ANY, {tOr()}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getFieldContent(c.s(0), c.pResult); }},
    {member::insertOaField, ANY, {tOr()}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.insertOaField(c.s(0), c.pResult); }},
    {member::GetCellCount, ANY, {tOr()}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.GetCellCount(c.s(0), c.pResult); }},
    // Hidden unless its flag is given and not 0.
    {member::setOAFieldTagVisible, ANY, {tOr(), lOr(0)}, CODE, wdOtherOpenSituation,
     [](KVROffice& r, MemberCall& c)
     { return r.setOAFieldTagVisible(c.s(0), c.rArgs.has(1) && c.n[1] != 0, &c.nNumber); }},
    {member::getAllOaFieldCount, ANY, {}, CODE, 0,
     [](KVROffice& r, MemberCall& c) { return r.getAllOaFieldCount(&c.nNumber); }},
    {member::oaFieldEdit, ANY, {tOr()}, OWN, 0, [](KVROffice&, MemberCall&) { return S_OK; }},
    // Below unless its flag is 0.
    {member::DynamicOARange, ANY, {tOr(), tOr(), lOr(1)}, CODE, wdOtherOpenSituation,
     [](KVROffice& r, MemberCall& c) { return r.DynamicOARange(c.s(0), c.s(1), c.n[2] != 0, &c.nNumber); }},
    {member::setOaFieldContent, ANY, {tOr(), tOr()}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.setOaFieldContent(c.s(0), c.s(1), c.pResult); }},
    {member::getOaFieldContent, ANY, {tOr()}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getOaFieldContent(c.s(0), c.pResult); }},
    {member::delOaField, ANY, {tOr()}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.delOaField(c.s(0), c.pResult); }},
    {member::getAllOaFieldName, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getAllOaFieldName(c.pResult); }},
    {member::RenameOaField, ANY, {tOr(), tOr()}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.RenameOaField(c.s(0), c.s(1)); }},
    {member::selectField, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.get_selectField(c.pResult); }},
    // A position only when the read found one (S_OK).
    {member::selectStart, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return positionResult(r.get_selectStart(&c.nNumber), c); }},
    {member::selectEnd, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return positionResult(r.get_selectEnd(&c.nNumber), c); }},
    // Shown and hidden whatever the office does.
    {member::oaFieldShow, ANY, {tOr()}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { r.SetFieldHidden(c.s(0), false); return S_OK; }},
    {member::oaFieldHide, ANY, {tOr()}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { r.SetFieldHidden(c.s(0), true); return S_OK; }},
    // The read-only and print members of a field take their arguments and do nothing.
    {member::oaFieldReadonly, ANY, {tOr(), lOr(0)}, OWN, 0, [](KVROffice&, MemberCall&) { return S_OK; }},
    {member::oaFieldEnablePrint, ANY, {tOr()}, OWN, 0, [](KVROffice&, MemberCall&) { return S_OK; }},
    {member::oaFieldDisablePrint, ANY, {tOr()}, OWN, 0, [](KVROffice&, MemberCall&) { return S_OK; }},
    {member::setOaFieldStyle, ANY, {tOr(), tOr(u"宋体")}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.setOaFieldStyle(c.s(0), c.s(1)); }},
    // OATemplatePrint's flag is not used, but must be a number.
    {member::OATemplatePrint, ANY, {T, lOr(1)}, CODE, wdOtherOpenSituation,
     [](KVROffice& r, MemberCall& c) { return r.OATemplatePrint(c.s(0), &c.nNumber); }},
    {member::GetTextFrameContent, ANY, {T}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.GetTextFrameContent(c.s(0), c.pResult); }},
    {member::SetTextFrameContent, ANY, {T, tOr()}, CODE, wdOtherOpenSituation,
     [](KVROffice& r, MemberCall& c) { return r.SetTextFrameContent(c.s(0), c.s(1), &c.nNumber); }},
    {member::SectionCtrl, ANY, {T, lOr(1)}, CODE, wdOtherOpenSituation,
     [](KVROffice& r, MemberCall& c) { return r.SectionCtrl(c.s(0), c.n[1], &c.nNumber); }},
    // The RangeText* members, on the sheet's current range: a put takes the member's default
    // when its value is left out.
    {member::RangeTextName, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return ReadCellFontName(r.sheetRange(), c.pResult); }},
    {member::RangeTextName, PUT, {tOr(u"Times New Roman")}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return SetCharFontName(r.sheetRange(), c.s(0)); }},
    {member::RangeBackgroundColor, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return ReadCellNumber(r.sheetRange(), u"CellBackColor", c.pResult); }},
    {member::RangeBackgroundColor, PUT, {lOr(0)}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return WriteRangeProperty(r.sheetRange(), u"CellBackColor", CComVariant(c.n[0])); }},
    {member::RangeTextAlignment, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return ReadAlignment(r.sheetRange(), c.pResult); }},
    // Without a document the current range is not aligned; the write's status is not told.
    {member::RangeTextAlignment, PUT, {lOr(2)}, OWN, 0,
     [](KVROffice& r, MemberCall& c) {
         // The test keeps sheetRange() from being asked at all when there is no office or frame.
         // The other RangeText rows ask for it directly.
         if (r.m_xServiceManager && r.m_xOfficeFrame)
             WriteAlignment(r.sheetRange(), c.n[0]);
         return S_OK;
     }},
    {member::RangeTextBold, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return ReadBold(r.sheetRange(), c.pResult); }},
    {member::RangeTextBold, PUT, {lOr(1)}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return SetCharWeight(r.sheetRange(), c.n[0] != 0); }},
    {member::RangeTextItalic, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return ReadItalic(r.sheetRange(), c.pResult); }},
    {member::RangeTextItalic, PUT, {lOr(1)}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return SetCharPosture(r.sheetRange(), c.n[0] != 0); }},
    {member::RangeTextColor, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return ReadCellNumber(r.sheetRange(), u"CharColor", c.pResult); }},
    {member::RangeTextColor, PUT, {lOr(0)}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return WriteRangeProperty(r.sheetRange(), u"CharColor", CComVariant(c.n[0])); }},
    {member::RangeTextSize, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return ReadCellFontSize(r.sheetRange(), c.pResult); }},
    {member::RangeTextSize, PUT, {F}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return SetCharHeight(r.sheetRange(), c.f[0]); }},
    {member::PPTShowing, ANY, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.PPTShowing(c.n[0]); }},
    {member::ShowDialog, ANY, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.ShowDialog(c.n[0]); }},
    // The panels' value is not used, but is a number.
    {member::EducationPanel, ANY, {L}, OWN, 0,
     [](KVROffice& r, MemberCall&)
     {
         // The value is a VT_BOOL false, not the number 1, so the command goes out with false
         // whatever number the caller gave. The status is dropped.
         r.DispatchCommandWithArgs(u".orv:Edu", u"", CComVariant(false));
         return S_OK;
     }},
    {member::FormulaPanel, ANY, {L}, OWN, 0,
     [](KVROffice& r, MemberCall&)
     {
         r.DispatchCommandWithArgs(u".orv:InsertObjectQuorMath", u"", CComVariant(false));
         return S_OK;
     }},
    {member::ExportBMP, ANY, {T}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.ExportBMP(c.s(0)); }},
    {member::ExportBMP_Impl, ANY, {T, T}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.ExportBMP_Impl(c.s(0), c.s(1)); }},
    // reserve_two, the last, is a number that is not sent.
    {member::ExportBMPByIndex, ANY, {T, L, L, L, L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.ExportBMPByIndex(c.s(0), c.n[1], c.n[2], c.n[3]); }},
    {member::AddIn, ANY, {OBJ}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.AddIn(c.xObject); }},
    {member::Toolbars, ANY, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c)
     {
         // The same work as the setToolBarVisible member, with two differences: here the number is
         // required, and a failure is not reported.
         r.setToolBarVisible(c.n[0]);
         return S_OK;
     }},
    {member::setReadonly, ANY, {L}, VALUE, 0,
     [](KVROffice& r, MemberCall& c) { return r.setReadonly(c.n[0], c.value()); }},
    // What pageCount gives, whatever it returned.
    {member::DocumentPageCount, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c)
     {
         LONG nCount = -1; // as pageCount's own member: -1 stays for nothing written
         // Unlike the pageCount member, a failed read is not told: the caller gets S_OK and an
         // empty result. When a count was read, both members give the same number.
         if (SUCCEEDED(r.get_pageCount(&nCount)) && nCount != -1)
             LongResult(c.pResult, nCount);
         return S_OK;
     }},
    // The float cut toward zero.
    {member::width, ANY, {RAW}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return officeWindowExtent(c, r.m_nOfficeWinWidth); }},
    {member::height, ANY, {RAW}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return officeWindowExtent(c, r.m_nOfficeWinHeight); }},
    {member::LockDocument, ANY, {T}, OWN, 0, [](KVROffice&, MemberCall&) { return S_OK; }},
    {member::UNLockDocument, ANY, {T}, OWN, 0, [](KVROffice&, MemberCall&) { return S_OK; }},
    {member::disableAccel, ANY, {L}, OWN, 0, [](KVROffice&, MemberCall&) { return S_OK; }},
    {member::enableAccel, ANY, {L}, OWN, 0, [](KVROffice&, MemberCall&) { return S_OK; }},
    // The yes/no options: in the office's settings service, or (true) in the shown document's
    // model. Recovery is written under another entry than it is read from.
    {member::Recovery, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getOption(false, u"Recovery", c.pResult); }},
    {member::Recovery, PUT, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.putOption(false, u"VirtualPage", c.n[0]); }},
    {member::AutoSave, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getOption(false, u"AutoSave", c.pResult); }},
    {member::AutoSave, PUT, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.putOption(false, u"AutoSave", c.n[0]); }},
    {member::ShowCenter, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getOption(false, u"ShowCenter", c.pResult); }},
    {member::ShowCenter, PUT, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.putOption(false, u"ShowCenter", c.n[0]); }},
    {member::DocumentMarkup, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getOption(false, u"DocumentMarkup", c.pResult); }},
    {member::DocumentMarkup, PUT, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.putOption(false, u"DocumentMarkup", c.n[0]); }},
    {member::RevisionColor, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getOption(false, u"RevisionColor", c.pResult); }},
    {member::RevisionColor, PUT, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.putOption(false, u"RevisionColor", c.n[0]); }},
    {member::RevisionTipInfo, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getOption(false, u"RevisionTipInfo", c.pResult); }},
    {member::RevisionTipInfo, PUT, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.putOption(false, u"RevisionTipInfo", c.n[0]); }},
    {member::ToolbarLock, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getOption(false, u"ToolbarLock", c.pResult); }},
    {member::ToolbarLock, PUT, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.putOption(false, u"ToolbarLock", c.n[0]); }},
    {member::EstamperControl, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getOption(false, u"EstamperControl", c.pResult); }},
    {member::EstamperControl, PUT, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.putOption(false, u"EstamperControl", c.n[0]); }},
    {member::CanSave, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getOption(true, u"CanSave", c.pResult); }},
    {member::CanSave, PUT, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.putOption(true, u"CanSave", c.n[0]); }},
    {member::CanSaveAs, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getOption(true, u"CanSaveAs", c.pResult); }},
    {member::CanSaveAs, PUT, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.putOption(true, u"CanSaveAs", c.n[0]); }},
    {member::CanCopy, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getOption(true, u"CanCopy", c.pResult); }},
    {member::CanCopy, PUT, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.putOption(true, u"CanCopy", c.n[0]); }},
    {member::DocumentSecurity, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getOption(false, u"DocumentSecurity", c.pResult); }},
    {member::DocumentSecurity, PUT, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.putOption(false, u"DocumentSecurity", c.n[0]); }},
    {member::OpenFinish, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.getOption(false, u"Idle", c.pResult); }},
    // exportPDF and exportHTML answer S_OK whatever saveAs reports in the result, and
    // insertFile what it found of the file.
    {member::exportPDF, ANY, {tOr()}, CODE, wdOtherOpenSituation,
     [](KVROffice& r, MemberCall& c)
     {
         // The status of saveAs is dropped, but its code is not: the row is Code, so nNumber goes
         // back to the caller, and wdOtherOpenSituation does if saveAs wrote nothing.
         r.saveAs(c.s(0), u"pdf", &c.nNumber);
         return S_OK;
     }},
    {member::insertFile, ANY, {tOr()}, CODE, wdOtherOpenSituation,
     [](KVROffice& r, MemberCall& c)
     {
         // As for exportPDF, the script sees no error, whatever happened; the returned code is the
         // one sign of a failure.
         r.insertFile(c.s(0), &c.nNumber);
         return S_OK;
     }},
    // The text up to its last ".".
    {member::exportHTML, ANY, {tOr()}, CODE, wdOtherOpenSituation,
     [](KVROffice& r, MemberCall& c)
     {
         // The old extension is cut before saving under the new kind: "report.v2.doc" is passed on
         // as "report.v2", since the last dot is the one that counts.
         r.saveAs(SplitAtLastOccurrence(c.s(0), u'.', true), u"html", &c.nNumber);
         return S_OK;
     }},
    {member::openDocument, ANY, {tOr(), lOr(0)}, CODE, wdOtherOpenSituation,
     [](KVROffice& r, MemberCall& c)
     {
         // S_OK whatever openDocument returns, where the Open member hands its status back. A
         // caller has to look at the code to know whether the document opened.
         r.openDocument(c.s(0), c.n[1], &c.nNumber);
         return S_OK;
     }},
    // Its flag is taken and not used.
    {member::newDocument, ANY, {tOr(), lOr(0)}, CODE, wdOtherOpenSituation,
     [](KVROffice& r, MemberCall& c)
     {
         // The second argument is not passed on, but it was read as a number first, so a text that
         // is no number still fails the call before any document is made.
         r.newFromTemplate(c.s(0), &c.nNumber);
         return S_OK;
     }},
    {member::New, ANY, {tOr()}, CODE, wdOtherOpenSituation,
     [](KVROffice& r, MemberCall& c)
     {
         // The same call as newDocument, with one argument.
         r.newFromTemplate(c.s(0), &c.nNumber);
         return S_OK;
     }},
    {member::Version, ANY, {}, OWN, 0,
     [](KVROffice&, MemberCall& c)
     { return StringResult(c.pResult, u"Vovirarerizo\u63A7\u4EF6\n\u7248\u672C\u53F7\uFF1A20070731"); }},
    // The print range and page range are stored only.
    {member::printRange, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return LongResult(c.pResult, r.m_nPrintRange); }},
    {member::printRange, PUT, {lOr(0)}, OWN, 0,
     [](KVROffice& r, MemberCall& c)
     {
         // Kept in the control, where the get row above reads it back. Left out, the value is 0,
         // so a put without a number resets the range.
         r.m_nPrintRange = c.n[0];
         return S_OK;
     }},
    {member::printPageRange, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return StringResult(c.pResult, r.m_aPrintPageRange); }},
    {member::printPageRange, PUT, {tOr()}, OWN, 0,
     [](KVROffice& r, MemberCall& c)
     {
         // Left out, the text is empty and replaces whatever was stored. The get row hands back
         // exactly what is kept here.
         r.m_aPrintPageRange = c.s(0);
         return S_OK;
     }},
    {member::preview, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&)
     {
         // The same command under the same condition as the PrintPreview member.
         if (r.m_xOfficeFrame)
             r.DispatchCommandWithArgs(u".orv:PrintPreview", u"", CComVariant(LONG(1)));
         return S_OK;
     }},
    // 1 when the dialog's command ran, else 0: a command no view serves would be dropped unseen,
    // and then no dialog came up.
    {member::showPrintDialog, ANY, {}, CODE, 0,
     [](KVROffice& r, MemberCall& c)
     {
         // The view is asked first, and && leaves printDoc out when the answer is no. The whole &&
         // is the condition of the ?:, so a served command with a successful printDoc gives 1,
         // while an unserved command or a failed printDoc gives 0. The status stays S_OK in each
         // case.
         c.nNumber = r.ViewServesCommand(u"slot:5504") && SUCCEEDED(r.printDoc(1)) ? 1 : 0;
         return S_OK;
     }},
    // Its page type is not used, but must be a string.
    {member::print, ANY, {tOr(), lOr(1), tOr()}, CODE, 0,
     [](KVROffice& r, MemberCall& c) { return r.print(c.n[1], c.s(2), &c.nNumber); }},
    {member::changePageNumber, ANY, {lOr(0), lOr(0)}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.changePageNumber(c.n[0], c.n[1]); }},
    {member::lastLineDistance, GET, {}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.get_lastLineDistance(c.pResult); }},
    {member::lastLineDistance, PUT, {lOr(0)}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.put_lastLineDistance(c.n[0]); }},
    {member::SwitchDesignMode, ANY, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.SwitchDesignMode(c.n[0]); }},
    {member::hideToolBars, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&) { return r.setAllToolbarsShown(false); }},
    {member::unhideToolBars, ANY, {}, OWN, 0,
     [](KVROffice& r, MemberCall&) { return r.setAllToolbarsShown(true); }},
    {member::hideToolBar, ANY, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c)
     {
         // The outcome is not told: a number that names no bar gives the caller no error.
         r.SetDocBarVisible(c.n[0], false);
         return S_OK;
     }},
    {member::unhideToolBar, ANY, {L}, OWN, 0,
     [](KVROffice& r, MemberCall& c)
     {
         r.SetDocBarVisible(c.n[0], true);
         return S_OK;
     }},
    {member::hide, ANY, {lOr(0), lOr(-1)}, OWN, 0,
     [](KVROffice& r, MemberCall& c)
     {
         // The second number defaults to -1 and not to 0, which keeps a left-out item apart from
         // an item given as 0. hide(3) passes 3 and -1, and hide(3, 0) passes 3 and 0.
         r.SetBarItemVisible(c.n[0], c.n[1], false);
         return S_OK;
     }},
    {member::unhide, ANY, {lOr(0), lOr(-1)}, OWN, 0,
     [](KVROffice& r, MemberCall& c)
     {
         // Takes the same defaults as hide, so that calling unhide with the same arguments
         // addresses the same bar and item.
         r.SetBarItemVisible(c.n[0], c.n[1], true);
         return S_OK;
     }},
    {member::hideAll, ANY, {}, OWN, 0, [](KVROffice& r, MemberCall&) { return r.setDocBarsShown(false); }},
    {member::unhideAll, ANY, {}, OWN, 0, [](KVROffice& r, MemberCall&) { return r.setDocBarsShown(true); }},
    {member::lockToolbar, ANY, {lOr(0)}, OWN, 0,
     [](KVROffice& r, MemberCall& c)
     {
         // lockToolbar and unlockToolbar differ in this flag alone. A left-out number reaches both
         // as 0, and neither reports a status of its own.
         r.SetBarLocked(c.n[0], true);
         return S_OK;
     }},
    {member::unlockToolbar, ANY, {lOr(0)}, OWN, 0,
     [](KVROffice& r, MemberCall& c)
     {
         r.SetBarLocked(c.n[0], false);
         return S_OK;
     }},
    // At most the count's names of the list.
    {member::createCommandBar, ANY, {T, RAW, lOr(0)}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.createCommandBar(c.s(0), c.rArgs.raw(1), c.n[2]); }},
    {member::GetCellNumericFormat, ANY, {}, OWN, 0, sheetCell},
    {member::GetCellTextFormat, ANY, {}, OWN, 0, sheetCell},
    {member::GetCellFormulaFormat, ANY, {}, OWN, 0, sheetCell},
    {member::PutCellNumericFormat, ANY, {}, OWN, 0, sheetCell},
    {member::PutCellTextFormat, ANY, {}, OWN, 0, sheetCell},
    {member::PutCellFormulaFormat, ANY, {}, OWN, 0, sheetCell},
    {member::SetListBox, ANY, {}, OWN, 0, formControl},
    {member::SetOptionalBox, ANY, {}, OWN, 0, formControl},
    {member::SetTextBox, ANY, {}, OWN, 0, formControl},
    {member::GetListBoxValue, ANY, {}, OWN, 0, formControl},
    {member::GetTextBoxValue, ANY, {}, OWN, 0, formControl},
    {member::SetDateControl, ANY, {}, OWN, 0, formControl},
    {member::GetDateControl, ANY, {}, OWN, 0, formControl},
    {member::GetOptionalBox, ANY, {}, OWN, 0, formControl},
    {member::SetTimeControl, ANY, {}, OWN, 0, formControl},
    {member::GetTimeControlValue, ANY, {}, OWN, 0, formControl},
    {member::SetCheckBox, ANY, {}, OWN, 0, formControl},
    {member::GetCheckBoxValue, ANY, {}, OWN, 0, formControl},
    {member::GetListBoxSelectedItemsPos, ANY, {}, OWN, 0, formControl},
    {member::GetListBoxValueByPos, ANY, {}, OWN, 0, formControl},
    {member::GetListBoxValues, ANY, {}, OWN, 0, formControl},
    {member::SetOptionalBoxEnable, ANY, {}, OWN, 0, formControl},
    {member::SetCheckBoxEnable, ANY, {}, OWN, 0, formControl},
    {member::SetListBoxSelectedItem, ANY, {}, OWN, 0, formControl},
    {member::GetListBoxSelectCount, ANY, {}, OWN, 0, formControl},
    {member::TextWrapEditCtrl, ANY, {}, OWN, 0, formControl},
    // A control's listener: its id, the listener, its kind; a print listener has no id.
    {member::addListener, ANY, {tOr(), OBJ, lOr(0)}, CODE, wdOtherOpenSituation,
     [](KVROffice& r, MemberCall& c) { return r.changeListener(c.s(0), c.xObject, c.n[2], true, &c.nNumber); }},
    {member::removeListener, ANY, {tOr(), OBJ, lOr(0)}, CODE, wdOtherOpenSituation,
     [](KVROffice& r, MemberCall& c) { return r.changeListener(c.s(0), c.xObject, c.n[2], false, &c.nNumber); }},
    {member::addPrintListener, ANY, {OBJ, lOr(0)}, CODE, wdOtherOpenSituation,
     [](KVROffice& r, MemberCall& c) { return r.changePrintListener(c.xObject, true, &c.nNumber); }},
    {member::removePrintListener, ANY, {OBJ, lOr(0)}, CODE, wdOtherOpenSituation,
     [](KVROffice& r, MemberCall& c) { return r.changePrintListener(c.xObject, false, &c.nNumber); }},
};
// clang-format on

const MemberRows::Row* MemberRows::find(DISPID nId, INVOKEKIND eKind)
{
    // A method call becomes Any, which equals neither Get nor Put. A member with separate get and
    // put rows, such as Bold, is therefore not found when it is invoked as a method, and the same
    // goes for a put by reference.
    const Access eAccess = eKind == INVOKE_PROPERTYGET   ? Access::Get
                           : eKind == INVOKE_PROPERTYPUT ? Access::Put
                                                         : Access::Any;
    // A walk from the top, where the first match wins. The order matters just where one id has
    // several rows: an Any row placed before a Get or Put row of the same id would hide it.
    for (const Row& r : ROWS)
        if (r.nId == nId && (r.eAccess == Access::Any || r.eAccess == eAccess))
            return &r;
    // No row for this access. OpenFinish has a get row alone, so a put of it ends here and
    // invokeMember answers E_NOTIMPL.
    return nullptr;
}

// The arguments in order, each as its kind reads it; the first that does not read stops the
// call with its status.
HRESULT MemberRows::readArguments(const Row& rRow, MemberCall& rCall)
{
    const comlayer::Arguments& rArgs = rCall.rArgs;
    // One index for three things: the row's entry, the caller's argument and the place in n, f or
    // aText. That is why a row's call finds a value under the position of its argument.
    for (UINT i = 0; i < rRow.aArgs.size(); ++i)
    {
        const ArgSpec& rSpec = rRow.aArgs[i];
        // Worked out for every entry, but it matters for the kinds with a default. A required kind
        // goes straight to its read, which has to refuse a missing argument itself.
        const bool bLeftOut = !rArgs.has(i);
        HRESULT hr = S_OK;
        switch (rSpec.eKind)
        {
        // The end of the list, and the way out for a row with fewer than five arguments. Arguments
        // the caller gave beyond it are neither read nor refused.
        case Arg::None:
            return S_OK;
        case Arg::LongOr:
            if (bLeftOut)
            {
                // The break skips the read below; falling through here would ask for an argument
                // that is not there.
                rCall.n[i] = rSpec.nDefault;
                break;
            }
            // The argument was given, so it is read and checked exactly as a required number.
            [[fallthrough]];
        case Arg::Long:
            // The status is kept and tested after the switch, where one check serves the kinds
            // that read through a helper.
            hr = rArgs.getLong(i, &rCall.n[i]);
            break;
        case Arg::Float:
        {
            // Converted here through a variant. Missing and unreadable get different statuses, so
            // the caller can tell them apart.
            const VARIANT* pValue = rArgs.at(i);
            CComVariant aNumber;
            if (!pValue)
                return DISP_E_PARAMNOTFOUND;
            // An integer 12 or a text the system reads as a number passes as well as a float does.
            // A double too large for a float fails, and is reported as a type mismatch like any
            // other failure.
            if (FAILED(aNumber.ChangeType(VT_R4, pValue)))
                return DISP_E_TYPEMISMATCH;
            rCall.f[i] = aNumber.fltVal;
            break;
        }
        case Arg::TextOr:
            if (bLeftOut)
            {
                // For GetCellContent with the table name alone, aText[1] becomes "A1" here, and
                // the call sees no difference from a caller who wrote it.
                rCall.aText[i] = rSpec.pDefault;
                break;
            }
            [[fallthrough]];
        case Arg::Text:
            // Takes the address of the string at this position, so the text lands where s(i) looks
            // for it.
            hr = rArgs.getBstr(i, &rCall.aText[i]);
            break;
        case Arg::ObjectOr:
            // Left out is no failure: hr stays S_OK and xObject stays null. Something given that
            // is no automation object stops the call.
            if (!bLeftOut)
                hr = rArgs.getDispatch(i, &rCall.xObject);
            break;
        case Arg::Raw:
            // Nothing to do but move on: the entry holds the place, so the arguments after it keep
            // their positions. In createCommandBar the list is argument 1 and the count is still
            // read into n[2].
            break;
        case Arg::TextSlot:
        {
            VARIANT* pSlot = rArgs.raw(i);
            // The type has to match exactly, with both the BSTR and the by-reference flag set. A
            // missing argument gets the same type mismatch as a wrong one.
            if (!pSlot || pSlot->vt != (VT_BYREF | VT_BSTR))
                return DISP_E_TYPEMISMATCH;
            // The address of the caller's own BSTR, so what the member writes there is seen by the
            // caller after the call. It holds good for the length of this call.
            rCall.pSlot = pSlot->pbstrVal;
            break;
        }
        }
        // The first failure ends the walk. What was read before it stays in rCall, which does no
        // harm because invokeMember then drops the call.
        if (FAILED(hr))
            return hr;
    }
    // Reached by a row that uses all five places, as no None ended its list.
    return S_OK;
}

// Runs one member from end to end: find the row, read its arguments, call it, and hand back its
// number by the row's rule. The three early steps can each end the call, and a refused call has
// not touched the document or the result.
HRESULT KVROffice::invokeMember(const comlayer::MemberDesc& rMember,
                                const comlayer::Arguments& rArgs, VARIANT* pResult)
{
    const MemberRows::Row* pRow = MemberRows::find(rMember.nDispId, rMember.eKind);
    // The member is described but has no row for this kind of access; no argument has been looked
    // at yet.
    if (!pRow)
        return E_NOTIMPL;
    MemberCall aCall(rMember.nDispId, rMember.eKind == INVOKE_PROPERTYPUT, rArgs, pResult);
    HRESULT hr = MemberRows::readArguments(*pRow, aCall);
    if (FAILED(hr))
        return hr; // an argument that does not read is no call: nothing is handed back
    // Set after the arguments are read and before the call, the last moment at which it cannot
    // overwrite something the call wrote.
    aCall.nNumber = pRow->nInitial;
    hr = pRow->pCall(*this, aCall);
    // A save that fails with a code still hands back that code beside its failing status. A
    // ShowOfficeWindow read that fails hands back the status alone. A readOnly read that succeeds
    // but finds no document has bGiven false and leaves the result empty. Own rows pass neither
    // test.
    if (pRow->eResult == MemberRows::Result::Code ||
        (pRow->eResult == MemberRows::Result::Value && SUCCEEDED(hr) && aCall.bGiven))
        LongResult(pResult, aCall.nNumber);
    // The status of the row's call itself, even when a code was written: a caller can get a
    // failure and a result together.
    return hr;
}
} // namespace kvroffice
