// IKVRoffice's dispatch as one table of member rows (DISPID, accessor, argument kinds, result
// rule, call) and the one walker that reads a row's arguments and hands back its result.
#include "kvroffice.hxx"

#include <array>

namespace kvroffice
{
// What a row's call works on: the arguments as the row's kinds read them, by position, and
// the number its result rule hands back.
struct MemberCall
{
    DISPID nId;
    bool bPut;
    const comlayer::Arguments& rArgs;
    VARIANT* pResult;
    LONG n[4] = {};
    CComBSTR aText[4];
    BSTR* pSlot = nullptr; // a TextSlot argument: the caller's string, by reference
    LONG nNumber = 0;
    bool bGiven = false;

    MemberCall(DISPID nMember, bool bPutting, const comlayer::Arguments& rArguments,
               VARIANT* pTarget)
        : nId(nMember), bPut(bPutting), rArgs(rArguments), pResult(pTarget)
    {
    }
    std::u16string s(UINT i) const { return aText[i].str(); }
    // Where a value member writes its value; a row whose call never asks gave none.
    LONG* value()
    {
        bGiven = true;
        return &nNumber;
    }
};

// How the dispatch reads one argument of a member.
enum class MemberArg : unsigned char
{
    None,
    Long,     // a number, required
    LongOr,   // a number, the row's default when left out
    Text,     // a string, required
    TextOr,   // a string, the row's default when left out
    TextSlot, // the caller's string by reference, which the member writes
};
struct MemberArgSpec
{
    MemberArg eKind = MemberArg::None;
    LONG nDefault = 0;
    const char16_t* pDefault = u"";
};

struct MemberRows
{
    // Which accessor a row answers: Any for a member with one accessor, or a group that is
    // told which one was called.
    enum class Access : unsigned char
    {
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
        Own,
        Code,
        Value
    };
    using Call = HRESULT (*)(KVROffice&, MemberCall&);
    struct Row
    {
        DISPID nId;
        Access eAccess;
        std::array<ArgSpec, 4> aArgs;
        Result eResult;
        LONG nInitial; // a Code before the call
        Call pCall;
    };

    static constexpr Access ANY = Access::Any;
    static constexpr Access GET = Access::Get;
    static constexpr Access PUT = Access::Put;
    static constexpr Result OWN = Result::Own;
    static constexpr Result CODE = Result::Code;
    static constexpr Result VALUE = Result::Value;
    static constexpr ArgSpec L{Arg::Long};
    static constexpr ArgSpec T{Arg::Text};
    static constexpr ArgSpec SLOT{Arg::TextSlot};
    static constexpr ArgSpec lOr(LONG n) { return {Arg::LongOr, n}; }
    static constexpr ArgSpec tOr(const char16_t* p = u"") { return {Arg::TextOr, 0, p}; }

    static const Row ROWS[];
    static const Row* find(DISPID nId, INVOKEKIND eKind);
    static HRESULT readArguments(const Row& rRow, MemberCall& rCall);

    // The groups whose members share one function, told the member and its accessor.
    static HRESULT character(KVROffice& r, MemberCall& c)
    {
        return r.invokeCharacterMember(c.nId, c.bPut, c.rArgs, c.pResult);
    }
    static HRESULT paragraph(KVROffice& r, MemberCall& c)
    {
        return r.invokeParagraphMember(c.nId, c.bPut, c.rArgs, c.pResult);
    }
    static HRESULT page(KVROffice& r, MemberCall& c)
    {
        return r.invokePageMember(c.nId, c.bPut, c.rArgs, c.pResult);
    }
    static HRESULT range(KVROffice& r, MemberCall& c)
    {
        return r.invokeRangeMember(c.nId, c.bPut, c.rArgs, c.pResult);
    }
    static HRESULT option(KVROffice& r, MemberCall& c)
    {
        return r.invokeOptionMember(c.nId, c.bPut, c.rArgs, c.pResult);
    }
    static HRESULT printing(KVROffice& r, MemberCall& c)
    {
        return r.invokePrintMember(c.nId, c.bPut, c.rArgs, c.pResult);
    }
    static HRESULT edit(KVROffice& r, MemberCall& c) { return r.invokeEditCommand(c.nId); }
    static HRESULT toolbar(KVROffice& r, MemberCall& c)
    {
        return r.invokeToolbarMember(c.nId, c.rArgs);
    }
    static HRESULT table(KVROffice& r, MemberCall& c)
    {
        return r.invokeTableMember(c.nId, c.rArgs, c.pResult);
    }
    static HRESULT tag(KVROffice& r, MemberCall& c)
    {
        return r.invokeTagMember(c.nId, c.rArgs, c.pResult);
    }
    static HRESULT revision(KVROffice& r, MemberCall& c)
    {
        return r.invokeRevisionMember(c.nId, c.rArgs, c.pResult);
    }
    static HRESULT field(KVROffice& r, MemberCall& c)
    {
        return r.invokeFieldMember(c.nId, c.rArgs, c.pResult);
    }
    static HRESULT frameSection(KVROffice& r, MemberCall& c)
    {
        return r.invokeFrameSectionMember(c.nId, c.rArgs, c.pResult);
    }
    static HRESULT assorted(KVROffice& r, MemberCall& c)
    {
        return r.invokeSmallMember(c.nId, c.rArgs, c.pResult);
    }
    static HRESULT document(KVROffice& r, MemberCall& c)
    {
        return r.invokeDocumentMember(c.nId, c.rArgs, c.pResult);
    }
    static HRESULT sheetCell(KVROffice& r, MemberCall& c)
    {
        return r.invokeSheetCellMember(c.nId, c.rArgs, c.pResult);
    }
    static HRESULT formControl(KVROffice& r, MemberCall& c)
    {
        return r.invokeFormControlMember(c.nId, c.rArgs, c.pResult);
    }
    static HRESULT listener(KVROffice& r, MemberCall& c)
    {
        return r.invokeListenerMember(c.nId, c.rArgs, c.pResult);
    }
};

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
         USHORT nWindow = 0;
         HRESULT hr = r.get_ParentWin(&nWindow);
         if (c.pResult)
         {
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
         LONG n = -1;
         HRESULT hr = r.get_readOnly(&n);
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
    {member::UnderLine, ANY, {}, OWN, 0, character},
    {member::Bold, ANY, {}, OWN, 0, character},
    {member::Color, ANY, {}, OWN, 0, character},
    {member::Name, ANY, {}, OWN, 0, character},
    {member::Size, ANY, {}, OWN, 0, character},
    {member::Italic, ANY, {}, OWN, 0, character},
    {member::AsianName, ANY, {}, OWN, 0, character},
    {member::Space1, ANY, {}, OWN, 0, paragraph},
    {member::Space15, ANY, {}, OWN, 0, paragraph},
    {member::Space2, ANY, {}, OWN, 0, paragraph},
    {member::FirstLineIndent, ANY, {}, OWN, 0, paragraph},
    {member::Alignment, ANY, {}, OWN, 0, paragraph},
    {member::Copy, ANY, {}, OWN, 0, edit},
    {member::Cut, ANY, {}, OWN, 0, edit},
    {member::Paste, ANY, {}, OWN, 0, edit},
    {member::Undo, ANY, {}, OWN, 0, edit},
    {member::Redo, ANY, {}, OWN, 0, edit},
    {member::PrintPreview, ANY, {}, OWN, 0, edit},
    {member::Search, ANY, {}, OWN, 0, edit},
    {member::ZV_FormOperationCallBack, ANY, {L, L}, OWN, 0,
     [](KVROffice& r, MemberCall& c) { return r.ZV_FormOperationCallBack(c.n[0], c.n[1]); }},
    {member::SectionShow, ANY, {T}, CODE, 0,
     [](KVROffice& r, MemberCall& c) { return r.SectionShow(c.s(0), &c.nNumber); }},
    // A signature inserted, or deleted when the flag is 0 or left out.
    {member::DynamicLeaderNote, ANY, {T, lOr(0)}, CODE, 0,
     [](KVROffice& r, MemberCall& c)
     {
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
         LONG nCode = wdOtherOpenSituation;
         HRESULT hr = r.AddImage(c.s(0), c.s(1), c.n[2], c.n[3], &nCode);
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
         LONG n = -1;
         HRESULT hr = r.get_pageCount(&n);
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
    {member::InsertTable, ANY, {}, OWN, 0, table},
    {member::IncMultiRows, ANY, {}, OWN, 0, table},
    {member::PutCellContent, ANY, {}, OWN, 0, table},
    {member::GetCellContent, ANY, {}, OWN, 0, table},
    {member::CopyMultiRows, ANY, {}, OWN, 0, table},
    {member::GetCellNames, ANY, {}, OWN, 0, table},
    {member::envelope, ANY, {}, OWN, 0, tag},
    {member::addCert, ANY, {}, OWN, 0, tag},
    {member::insertSeal, ANY, {}, OWN, 0, tag},
    {member::addSealByID, ANY, {}, OWN, 0, tag},
    {member::getAllTags, ANY, {}, OWN, 0, tag},
    {member::delTag, ANY, {}, OWN, 0, tag},
    {member::setTagText, ANY, {}, OWN, 0, tag},
    {member::getTagText, ANY, {}, OWN, 0, tag},
    {member::setTagStyle, ANY, {}, OWN, 0, tag},
    {member::insertTag, ANY, {}, OWN, 0, tag},
    {member::PageLeftMargin, ANY, {}, OWN, 0, page},
    {member::PageRightMargin, ANY, {}, OWN, 0, page},
    {member::PageTopMargin, ANY, {}, OWN, 0, page},
    {member::PageBottomMargin, ANY, {}, OWN, 0, page},
    {member::PageWidth, ANY, {}, OWN, 0, page},
    {member::PageHeight, ANY, {}, OWN, 0, page},
    {member::FooterDistance, ANY, {}, OWN, 0, page},
    {member::HeaderDistance, ANY, {}, OWN, 0, page},
    {member::HeaderHeight, ANY, {}, OWN, 0, page},
    {member::ShowGrid, ANY, {}, OWN, 0, page},
    {member::switchRecension, ANY, {}, OWN, 0, revision},
    {member::showRecension, ANY, {}, OWN, 0, revision},
    {member::rejectRecension, ANY, {}, OWN, 0, revision},
    {member::acceptRecension, ANY, {}, OWN, 0, revision},
    {member::setTrack, ANY, {}, OWN, 0, revision},
    {member::showTrack, ANY, {}, OWN, 0, revision},
    {member::showOriginalTrack, ANY, {}, OWN, 0, revision},
    {member::showFinalTrack, ANY, {}, OWN, 0, revision},
    {member::rejectAllTrack, ANY, {}, OWN, 0, revision},
    {member::acceptAllTrack, ANY, {}, OWN, 0, revision},
    {member::acceptRejectTrack, ANY, {}, OWN, 0, revision},
    {member::setRevision, ANY, {}, OWN, 0, revision},
    {member::showRecensionDialog, ANY, {}, OWN, 0, revision},
    {member::DynamicOARange, ANY, {}, OWN, 0, field},
    {member::setOAFieldTagVisible, ANY, {}, OWN, 0, field},
    {member::getAllOaFieldCount, ANY, {}, OWN, 0, field},
    {member::oaFieldEdit, ANY, {}, OWN, 0, field},
    {member::setFieldContent, ANY, {}, OWN, 0, field},
    {member::getFieldContent, ANY, {}, OWN, 0, field},
    {member::insertOaField, ANY, {}, OWN, 0, field},
    {member::setSuffixFieldContent, ANY, {}, OWN, 0, field},
    {member::GetCellCount, ANY, {}, OWN, 0, field},
    {member::RenameOaField, ANY, {}, OWN, 0, field},
    {member::selectField, ANY, {}, OWN, 0, field},
    {member::selectStart, ANY, {}, OWN, 0, field},
    {member::selectEnd, ANY, {}, OWN, 0, field},
    {member::oaFieldShow, ANY, {}, OWN, 0, field},
    {member::oaFieldHide, ANY, {}, OWN, 0, field},
    {member::oaFieldReadonly, ANY, {}, OWN, 0, field},
    {member::oaFieldEnablePrint, ANY, {}, OWN, 0, field},
    {member::oaFieldDisablePrint, ANY, {}, OWN, 0, field},
    {member::setOaFieldContent, ANY, {}, OWN, 0, field},
    {member::getOaFieldContent, ANY, {}, OWN, 0, field},
    {member::delOaField, ANY, {}, OWN, 0, field},
    {member::getAllOaFieldName, ANY, {}, OWN, 0, field},
    {member::setOaFieldStyle, ANY, {}, OWN, 0, field},
    {member::OATemplatePrint, ANY, {}, OWN, 0, frameSection},
    {member::GetTextFrameContent, ANY, {}, OWN, 0, frameSection},
    {member::SetTextFrameContent, ANY, {}, OWN, 0, frameSection},
    {member::SectionCtrl, ANY, {}, OWN, 0, frameSection},
    {member::RangeTextName, ANY, {}, OWN, 0, range},
    {member::RangeBackgroundColor, ANY, {}, OWN, 0, range},
    {member::RangeTextAlignment, ANY, {}, OWN, 0, range},
    {member::RangeTextBold, ANY, {}, OWN, 0, range},
    {member::RangeTextItalic, ANY, {}, OWN, 0, range},
    {member::RangeTextColor, ANY, {}, OWN, 0, range},
    {member::RangeTextSize, ANY, {}, OWN, 0, range},
    {member::PPTShowing, ANY, {}, OWN, 0, assorted},
    {member::ShowDialog, ANY, {}, OWN, 0, assorted},
    {member::EducationPanel, ANY, {}, OWN, 0, assorted},
    {member::FormulaPanel, ANY, {}, OWN, 0, assorted},
    {member::ExportBMP, ANY, {}, OWN, 0, assorted},
    {member::ExportBMP_Impl, ANY, {}, OWN, 0, assorted},
    {member::ExportBMPByIndex, ANY, {}, OWN, 0, assorted},
    {member::AddIn, ANY, {}, OWN, 0, assorted},
    {member::Toolbars, ANY, {}, OWN, 0, assorted},
    {member::setReadonly, ANY, {}, OWN, 0, assorted},
    {member::DocumentPageCount, ANY, {}, OWN, 0, assorted},
    {member::width, ANY, {}, OWN, 0, assorted},
    {member::height, ANY, {}, OWN, 0, assorted},
    {member::LockDocument, ANY, {}, OWN, 0, assorted},
    {member::UNLockDocument, ANY, {}, OWN, 0, assorted},
    {member::disableAccel, ANY, {}, OWN, 0, assorted},
    {member::enableAccel, ANY, {}, OWN, 0, assorted},
    {member::Recovery, ANY, {}, OWN, 0, option},
    {member::AutoSave, ANY, {}, OWN, 0, option},
    {member::ShowCenter, ANY, {}, OWN, 0, option},
    {member::DocumentMarkup, ANY, {}, OWN, 0, option},
    {member::RevisionColor, ANY, {}, OWN, 0, option},
    {member::RevisionTipInfo, ANY, {}, OWN, 0, option},
    {member::ToolbarLock, ANY, {}, OWN, 0, option},
    {member::EstamperControl, ANY, {}, OWN, 0, option},
    {member::CanSave, ANY, {}, OWN, 0, option},
    {member::CanSaveAs, ANY, {}, OWN, 0, option},
    {member::CanCopy, ANY, {}, OWN, 0, option},
    {member::DocumentSecurity, ANY, {}, OWN, 0, option},
    {member::OpenFinish, ANY, {}, OWN, 0, option},
    {member::exportPDF, ANY, {}, OWN, 0, document},
    {member::insertFile, ANY, {}, OWN, 0, document},
    {member::exportHTML, ANY, {}, OWN, 0, document},
    {member::openDocument, ANY, {}, OWN, 0, document},
    {member::newDocument, ANY, {}, OWN, 0, document},
    {member::New, ANY, {}, OWN, 0, document},
    {member::Version, ANY, {}, OWN, 0, document},
    {member::lastLineDistance, ANY, {}, OWN, 0, printing},
    {member::printRange, ANY, {}, OWN, 0, printing},
    {member::changePageNumber, ANY, {}, OWN, 0, printing},
    {member::printPageRange, ANY, {}, OWN, 0, printing},
    {member::preview, ANY, {}, OWN, 0, printing},
    {member::showPrintDialog, ANY, {}, OWN, 0, printing},
    {member::print, ANY, {}, OWN, 0, printing},
    {member::SwitchDesignMode, ANY, {}, OWN, 0, printing},
    {member::hideToolBars, ANY, {}, OWN, 0, toolbar},
    {member::unhideToolBars, ANY, {}, OWN, 0, toolbar},
    {member::hideToolBar, ANY, {}, OWN, 0, toolbar},
    {member::unhideToolBar, ANY, {}, OWN, 0, toolbar},
    {member::createCommandBar, ANY, {}, OWN, 0, toolbar},
    {member::hide, ANY, {}, OWN, 0, toolbar},
    {member::unhide, ANY, {}, OWN, 0, toolbar},
    {member::hideAll, ANY, {}, OWN, 0, toolbar},
    {member::unhideAll, ANY, {}, OWN, 0, toolbar},
    {member::lockToolbar, ANY, {}, OWN, 0, toolbar},
    {member::unlockToolbar, ANY, {}, OWN, 0, toolbar},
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
    {member::addListener, ANY, {}, OWN, 0, listener},
    {member::removeListener, ANY, {}, OWN, 0, listener},
    {member::addPrintListener, ANY, {}, OWN, 0, listener},
    {member::removePrintListener, ANY, {}, OWN, 0, listener},
};
// clang-format on

const MemberRows::Row* MemberRows::find(DISPID nId, INVOKEKIND eKind)
{
    const Access eAccess = eKind == INVOKE_PROPERTYGET   ? Access::Get
                           : eKind == INVOKE_PROPERTYPUT ? Access::Put
                                                         : Access::Any;
    for (const Row& r : ROWS)
        if (r.nId == nId && (r.eAccess == Access::Any || r.eAccess == eAccess))
            return &r;
    return nullptr;
}

// The arguments in order, each as its kind reads it; the first that does not read stops the
// call with its status.
HRESULT MemberRows::readArguments(const Row& rRow, MemberCall& rCall)
{
    const comlayer::Arguments& rArgs = rCall.rArgs;
    for (UINT i = 0; i < rRow.aArgs.size(); ++i)
    {
        const ArgSpec& rSpec = rRow.aArgs[i];
        const bool bLeftOut = !rArgs.has(i);
        HRESULT hr = S_OK;
        switch (rSpec.eKind)
        {
        case Arg::None:
            return S_OK;
        case Arg::LongOr:
            if (bLeftOut)
            {
                rCall.n[i] = rSpec.nDefault;
                break;
            }
            [[fallthrough]];
        case Arg::Long:
            hr = rArgs.getLong(i, &rCall.n[i]);
            break;
        case Arg::TextOr:
            if (bLeftOut)
            {
                rCall.aText[i] = rSpec.pDefault;
                break;
            }
            [[fallthrough]];
        case Arg::Text:
            hr = rArgs.getBstr(i, &rCall.aText[i]);
            break;
        case Arg::TextSlot:
        {
            VARIANT* pSlot = rArgs.raw(i);
            if (!pSlot || pSlot->vt != (VT_BYREF | VT_BSTR))
                return DISP_E_TYPEMISMATCH;
            rCall.pSlot = pSlot->pbstrVal;
            break;
        }
        }
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT KVROffice::invokeMember(const comlayer::MemberDesc& rMember,
                                const comlayer::Arguments& rArgs, VARIANT* pResult)
{
    const MemberRows::Row* pRow = MemberRows::find(rMember.nDispId, rMember.eKind);
    if (!pRow)
        return E_NOTIMPL;
    MemberCall aCall(rMember.nDispId, rMember.eKind == INVOKE_PROPERTYPUT, rArgs, pResult);
    HRESULT hr = MemberRows::readArguments(*pRow, aCall);
    if (FAILED(hr))
        return hr; // an argument that does not read is no call: nothing is handed back
    aCall.nNumber = pRow->nInitial;
    hr = pRow->pCall(*this, aCall);
    if (pRow->eResult == MemberRows::Result::Code ||
        (pRow->eResult == MemberRows::Result::Value && SUCCEEDED(hr) && aCall.bGiven))
        LongResult(pResult, aCall.nNumber);
    return hr;
}
} // namespace kvroffice
