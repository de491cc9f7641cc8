// The control object: its interfaces, construction and destruction, the site, the drawing that
// embeds the office, the property bag, the safety answer, and IKVRoffice's dispatch.
#include "kvroffice.hxx"

#include "calllayer.hxx"

#include <filesystem>
#include <new>

namespace kvroffice
{
const CLSID CLSID_KVROffice = comlayer::guidFromString("{88CF4CD1-38C8-418A-A8F4-A814A00B5226}");
const IID IID_IKVRoffice = comlayer::guidFromString("{AE1D6A4F-0BA5-4F12-A68D-AB8A8F0DC091}");

namespace
{
constexpr char16_t CONTAINER_CLASS[] = u"QOKVRCtrlWindow";
constexpr DWORD CONTAINER_STYLE = WS_CHILD | WS_CLIPCHILDREN | WS_BORDER;
constexpr DISPID DISPID_ONQUIT = 253;
constexpr DISPID DISPID_STATUSTEXTCHANGE = 102;
constexpr DISPID DISPID_COMMANDSTATECHANGE = 105;

const char16_t* const BAG_KEYS[BAG_SETTING_COUNT] = {
    u"Recovery",        u"AutoSave",    u"ShowCenter",      u"DocumentMarkup",
    u"RevisionTipInfo", u"ToolbarLock", u"EstamperControl", u"CanSave",
    u"CanSaveAs",       u"CanCopy",     u"DocumentSecurity"};

BOOL closeOfficeSubframe(HWND hWnd, LPARAM)
{
    OLECHAR aClass[64];
    INT n = GetClassNameW(hWnd, aClass, 64);
    if (std::u16string(aClass, static_cast<std::size_t>(n)).rfind(u"SALSUBFRAME", 0) == 0)
        SendMessageW(hWnd, WM_CLOSE, 0, 0);
    return TRUE;
}

// An optional 32-bit argument: its value, the default when it is missing.
HRESULT optionalLong(const comlayer::Arguments& rArgs, UINT i, LONG nDefault, LONG* pn)
{
    if (!rArgs.has(i))
    {
        *pn = nDefault;
        return S_OK;
    }
    return rArgs.getLong(i, pn);
}

HRESULT optionalString(const comlayer::Arguments& rArgs, UINT i, std::u16string* pText)
{
    if (!rArgs.has(i))
    {
        pText->clear();
        return S_OK;
    }
    CComBSTR aText;
    HRESULT hr = rArgs.getBstr(i, &aText);
    if (SUCCEEDED(hr))
        *pText = aText.str();
    return hr;
}
} // namespace

HRESULT LongResult(VARIANT* pResult, LONG n)
{
    if (pResult)
    {
        VariantClear(pResult);
        pResult->vt = VT_I4;
        pResult->lVal = n;
    }
    return S_OK;
}

HRESULT StringResult(VARIANT* pResult, const std::u16string& rText)
{
    if (pResult)
    {
        VariantClear(pResult);
        pResult->vt = VT_BSTR;
        pResult->bstrVal = SysAllocStringLen(rText.data(), static_cast<UINT>(rText.size()));
    }
    return S_OK;
}

HRESULT ValueResult(VARIANT* pResult, const CComVariant& rValue)
{
    if (pResult)
    {
        VariantClear(pResult);
        VariantCopy(pResult, &rValue);
    }
    return S_OK;
}

comlayer::ModuleLock& moduleLock()
{
    static comlayer::ModuleLock s_aLock;
    return s_aLock;
}

const comlayer::MemberTable& officeInterface()
{
    static const comlayer::MemberTable s_aTable(IID_IKVRoffice, {
#include "members.inc"
                                                                });
    return s_aTable;
}

KVROffice::KVROffice(comlayer::ModuleLock* pModule) : comlayer::RefCountedObject(pModule)
{
    WNDCLASSW aClass{};
    aClass.style = CS_HREDRAW | CS_VREDRAW;
    aClass.hInstance = GetModuleHandleW(nullptr);
    aClass.lpszClassName = CONTAINER_CLASS;
    RegisterClassW(&aClass); // a second control finds the class registered: harmless
    CoInitialize(nullptr);
}

KVROffice::~KVROffice()
{
    if (m_xInterceptor)
        DropDispatchInterceptorOwner(m_xInterceptor);
    disconnectBrowserEvents();
    EnumWindows(&closeOfficeSubframe, 0);
    CloseDocumentFrame();
    DestroyContainerWindow();
    if (m_bFileNameDownload && !m_aTempFileLocation.empty() && m_xServiceManager)
    {
        CComPtr<IDispatch> xProvider;
        CComVariant aService(u"com.tav.quor.ucb.FileContentProvider");
        CComVariant aPath;
        CComVariant aUrl(m_aTempFileLocation);
        if (SUCCEEDED(InvokeMethodGetDispatch(m_xServiceManager, u"createInstance", &aService, 1,
                                              &xProvider)) &&
            SUCCEEDED(
                InvokeMethodByName(xProvider, u"getSystemPathFromFileURL", &aUrl, 1, &aPath)) &&
            aPath.vt == VT_BSTR)
        {
            std::error_code aError; // a temporary file that cannot go stays: nothing is lost
            std::filesystem::remove(comlayer::toUtf8(aPath.bstrVal), aError);
        }
    }
    CoUninitialize();
}

HRESULT KVROffice::Create(comlayer::ModuleLock* pModule, REFIID riid, void** ppv)
{
    CComPtr<IDispatch> x(static_cast<IDispatch*>(new KVROffice(pModule)));
    return x->QueryInterface(riid, ppv);
}

HRESULT KVROffice::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // The host browser's events come as calls of the control's own IDispatch.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IKVRoffice ||
        riid == DIID_DWebBrowserEvents2)
        return comlayer::handOut(static_cast<IDispatch*>(this), ppv);
    if (riid == IID_IOleObject)
        return comlayer::handOut(static_cast<IOleObject*>(this), ppv);
    if (riid == IID_IViewObject)
        return comlayer::handOut(static_cast<IViewObject*>(this), ppv);
    if (riid == IID_IPersistPropertyBag)
        return comlayer::handOut(static_cast<IPersistPropertyBag*>(this), ppv);
    if (riid == IID_IObjectSafety)
        return comlayer::handOut(static_cast<IObjectSafety*>(this), ppv);
    return E_NOINTERFACE;
}

HRESULT KVROffice::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo)
        return E_POINTER;
    *pctinfo = 1;
    return S_OK;
}

HRESULT KVROffice::GetTypeInfo(UINT iTInfo, LCID, ITypeInfo** ppTInfo)
{
    if (iTInfo != 0)
        return DISP_E_BADINDEX;
    return officeInterface().CreateTypeInfo(ppTInfo);
}

HRESULT KVROffice::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId)
{
    return officeInterface().GetIDsOfNames(rgszNames, cNames, rgDispId);
}

HRESULT KVROffice::Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags,
                          DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO*, UINT*)
{
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (!pDispParams)
        return DISP_E_PARAMNOTOPTIONAL;
    if (dispIdMember == DISPID_ONQUIT)
        CloseDocumentFrame();
    if (dispIdMember == DISPID_STATUSTEXTCHANGE || dispIdMember == DISPID_COMMANDSTATECHANGE)
        return DISP_E_UNKNOWNINTERFACE;
    if (m_xOfficeFrame)
        InvokeMethodByName(m_xOfficeFrame, u"activate", nullptr, 0, nullptr);
    const comlayer::MemberDesc* pMember = officeInterface().find(dispIdMember, wFlags);
    if (!pMember)
        return DISP_E_MEMBERNOTFOUND;
    comlayer::Arguments aArgs(pDispParams);
    if (aArgs.count() > static_cast<UINT>(pMember->nParams))
        return DISP_E_BADPARAMCOUNT;
    if (aArgs.count() < static_cast<UINT>(pMember->nParams - pMember->nOptional))
        return DISP_E_PARAMNOTOPTIONAL;
    if (pVarResult)
        VariantInit(pVarResult);
    return invokeMember(*pMember, wFlags, aArgs, pVarResult);
}

// The members built so far, by DISPID; the others answer E_NOTIMPL.
HRESULT KVROffice::invokeMember(const comlayer::MemberDesc& rMember, WORD,
                                const comlayer::Arguments& rArgs, VARIANT* pResult)
{
    LONG n[4] = {};
    std::u16string aText[2];
    CComBSTR aName;
    LONG nResult = 0;
    HRESULT hr = S_OK;
    switch (rMember.nDispId)
    {
    case 0x1AF: // Open
        if (FAILED(hr = optionalString(rArgs, 0, &aText[0])) ||
            FAILED(hr = optionalLong(rArgs, 1, 0, &n[0])))
            return hr;
        hr = Open(aText[0], n[0], &nResult);
        return SUCCEEDED(hr) ? LongResult(pResult, nResult) : hr;
    case 0x183: // OpenFile
        if (FAILED(hr = optionalString(rArgs, 0, &aText[0])) ||
            FAILED(hr = optionalLong(rArgs, 1, 0, &n[0])))
            return hr;
        hr = OpenFile(aText[0], n[0], &nResult);
        LongResult(pResult, nResult);
        return hr;
    case 0x1B0: // newFile
        if (FAILED(hr = optionalString(rArgs, 0, &aText[0])))
            return hr;
        hr = newFile(aText[0], &nResult);
        return SUCCEEDED(hr) ? LongResult(pResult, nResult) : hr;
    case 0x1B1: // Close
        hr = Close(&nResult);
        return SUCCEEDED(hr) ? LongResult(pResult, nResult) : hr;
    case 0x1B2: // SetVisible
        if (FAILED(hr = rArgs.getLong(0, &n[0])))
            return hr;
        return SetVisible(n[0]);
    case 0x1B3: // setStandardBarVisible .. setStatusBarVisible
    case 0x1B4:
    case 0x1B5:
    case 0x1B6:
    case 0x1B7:
        return invokeBarMember(rMember.nDispId, rArgs);
    case 0x37: // readOnly
        if (rMember.eKind == INVOKE_PROPERTYPUT)
        {
            if (FAILED(hr = rArgs.getLong(0, &n[0])))
                return hr;
            return put_readOnly(n[0]);
        }
        nResult = -1;
        hr = get_readOnly(&nResult);
        return nResult == -1 ? hr : LongResult(pResult, nResult);
    case 0x15E: // pageCount
        nResult = -1;
        hr = get_pageCount(&nResult);
        if (SUCCEEDED(hr) && nResult != -1)
            LongResult(pResult, nResult);
        return hr;
    case 0x39: // ContainerType
        if (rMember.eKind == INVOKE_PROPERTYGET)
            return S_OK;
        if (FAILED(hr = rArgs.getLong(0, &n[0])))
            return hr;
        return put_ContainerType(static_cast<SHORT>(n[0]));
    case 0x44: // Text
    {
        if (rMember.eKind != INVOKE_PROPERTYGET && rMember.eKind != INVOKE_PROPERTYPUT)
            return E_NOTIMPL;
        if (rMember.eKind == INVOKE_PROPERTYGET)
            return get_Text(pResult);
        CComBSTR aNew;
        if (FAILED(hr = rArgs.getBstr(0, &aNew)))
            return hr;
        return put_Text(CComVariant(aNew.str()));
    }
    case 0x45: // UnderLine .. AsianName
    case 0x46:
    case 0x47:
    case 0x48:
    case 0x49:
    case 0x4A:
    case 0x4B:
        return invokeCharacterMember(rMember.nDispId, rMember.eKind == INVOKE_PROPERTYPUT, rArgs,
                                     pResult);
    case 0x4C: // Space1, Space15, Space2, FirstLineIndent, Alignment
    case 0x4D:
    case 0x4E:
    case 0x4F:
    case 0x50:
        return invokeParagraphMember(rMember.nDispId, rMember.eKind == INVOKE_PROPERTYPUT, rArgs,
                                     pResult);
    case 0x3A: // Copy, Cut, Paste, Undo, Redo, PrintPreview, Search
    case 0x3B:
    case 0x3C:
    case 0x51:
    case 0x52:
    case 0x23:
    case 0x36:
        return invokeEditCommand(rMember.nDispId);
    case 0x130: // InsertTable, IncMultiRows, PutCellContent, GetCellContent, CopyMultiRows,
    case 0x131: // GetCellNames
    case 0x132:
    case 0x133:
    case 0x136:
    case 0x149:
        return invokeTableMember(rMember.nDispId, rArgs, pResult);
    case 0x17A: // envelope, addCert, insertSeal, addSealByID, getAllTags, delTag, setTagText,
    case 0x17B: // getTagText, insertTag
    case 0x17C:
    case 0x17D:
    case 0x184:
    case 0x185:
    case 0x186:
    case 0x187:
    case 0x188:
    case 0x1A8:
        return invokeTagMember(rMember.nDispId, rArgs, pResult);
    case 0x197: // the page style's properties, PageLeftMargin .. HeaderHeight, and ShowGrid
    case 0x198:
    case 0x199:
    case 0x19A:
    case 0x19B:
    case 0x19C:
    case 0x19D:
    case 0x19E:
    case 0x19F:
    case 0x1A1:
        return invokePageMember(rMember.nDispId, rMember.eKind == INVOKE_PROPERTYPUT, rArgs,
                                pResult);
    case 0x1A0: // PageFormatDialog
        hr = PageFormatDialog(&nResult);
        LongResult(pResult, nResult);
        return hr;
    case 0x11: // switchRecension, showRecension, rejectRecension, acceptRecension, setTrack ..
    case 0x12: // acceptRejectTrack, setRevision
    case 0x13:
    case 0x14:
    case 0x161:
    case 0x162:
    case 0x163:
    case 0x164:
    case 0x165:
    case 0x166:
    case 0x167:
    case 0x180:
    case 0x14B: // showRecensionDialog
        return invokeRevisionMember(rMember.nDispId, rArgs, pResult);
    case 0x5E:  // DynamicOARange
    case 0x195: // setOAFieldTagVisible, getAllOaFieldCount, oaFieldEdit
    case 0x196:
    case 0x1B8:
    case 0x15: // setFieldContent, getFieldContent, insertOaField, setSuffixFieldContent,
    case 0x16: // GetCellCount, oaFieldReadonly .. getAllOaFieldName, setOaFieldStyle
    case 0x17:
    case 0x147:
    case 0x14A:
    case 0x148: // RenameOaField
    case 0x14E: // selectField, selectStart, selectEnd
    case 0x14F:
    case 0x150:
    case 0x171:
    case 0x172:
    case 0x173:
    case 0x174:
    case 0x175:
    case 0x176:
    case 0x177:
    case 0x178:
    case 0x179:
    case 0x181:
        return invokeFieldMember(rMember.nDispId, rArgs, pResult);
    case 0x60: // OATemplatePrint, GetTextFrameContent, SetTextFrameContent, SectionCtrl
    case 0x61:
    case 0x62:
    case 0x12E:
        return invokeFrameSectionMember(rMember.nDispId, rArgs, pResult);
    case 0x12C: // InsertSCNewLine, DeleteSCLine
    case 0x12D:
        if (FAILED(hr = rArgs.getBstr(0, &aName)))
            return hr;
        return rMember.nDispId == 0x12C ? InsertSCNewLine(aName.str()) : DeleteSCLine(aName.str());
    case 0x144: // SelectRange, its corners "A1" when left out
    {
        CComBSTR aCorners[2] = {CComBSTR(u"A1"), CComBSTR(u"A1")};
        for (UINT i = 0; i < 2; ++i)
            if (rArgs.has(i) && FAILED(hr = rArgs.getBstr(i, &aCorners[i])))
                return hr;
        return SelectRange(aCorners[0].str(), aCorners[1].str());
    }
    case 0x13F: // RangeTextName .. RangeTextItalic, RangeTextColor, RangeTextSize
    case 0x140:
    case 0x141:
    case 0x142:
    case 0x143:
    case 0x145:
    case 0x146:
        return invokeRangeMember(rMember.nDispId, rMember.eKind == INVOKE_PROPERTYPUT, rArgs,
                                 pResult);
    case 0x151: // PPTShowing, ShowDialog, EducationPanel, FormulaPanel, ExportBMPByIndex, AddIn,
    case 0x1BE: // Toolbars, setReadonly, DocumentPageCount, width, height, LockDocument,
    case 0x1D9: // UNLockDocument, disableAccel, enableAccel, ExportBMP, ExportBMP_Impl
    case 0x137:
    case 0x1A7:
    case 0x1DA:
    case 0x1AD:
    case 0x1AE:
    case 0x1BF:
    case 0x1A9:
    case 0x1AA:
    case 0x1BC:
    case 0x1BD:
    case 0x1A2:
    case 0x1A3:
    case 0x1AB:
    case 0x1AC:
        return invokeSmallMember(rMember.nDispId, rArgs, pResult);
    case 0x13D: // TagShow
        if (rMember.eKind == INVOKE_PROPERTYPUT)
        {
            if (FAILED(hr = rArgs.getLong(0, &n[0])))
                return hr;
            return put_TagShow(n[0]);
        }
        nResult = 0;
        hr = get_TagShow(&nResult);
        return SUCCEEDED(hr) ? LongResult(pResult, nResult) : hr;
    case 0x139: // DisableKey, EnableKey
    case 0x13A:
        if (FAILED(hr = rArgs.getBstr(0, &aName)))
            return hr;
        hr = changeShortcutKey(aName.str(), rMember.nDispId == 0x139, &nResult);
        LongResult(pResult, nResult);
        return hr;
    case 0x13B: // HideMenuItem, ShowMenuItem (whose command is not used, but is a string)
    case 0x13C:
        if (FAILED(hr = rArgs.getBstr(0, &aName)))
            return hr;
        hr =
            rMember.nDispId == 0x13B ? HideMenuItem(aName.str(), &nResult) : ShowMenuItem(&nResult);
        LongResult(pResult, nResult);
        return hr;
    case 0x5F:  // IsRichEditText
    case 0x138: // SetControlFocus
        if (FAILED(hr = rArgs.getBstr(0, &aName)))
            return hr;
        hr = rMember.nDispId == 0x5F ? IsRichEditText(aName.str(), &nResult)
                                     : SetControlFocus(aName.str(), &nResult);
        LongResult(pResult, nResult);
        return hr;
    case 0x1A4: // ApplicationService
        if (FAILED(hr = rArgs.getBstr(0, &aName)))
            return hr;
        return put_ApplicationService(aName.str());
    case 0x1A5: // FileDownload: the kept file's path into the caller's string, by reference
    {
        VARIANT* pDest = rArgs.raw(1);
        if (FAILED(hr = rArgs.getBstr(0, &aName)))
            return hr;
        if (!pDest || pDest->vt != (VT_BYREF | VT_BSTR))
            return DISP_E_TYPEMISMATCH;
        hr = FileDownload(aName.str(), pDest->pbstrVal, &nResult);
        LongResult(pResult, nResult);
        return hr;
    }
    case 0x1A6: // FileUpload
        if (FAILED(hr = optionalString(rArgs, 0, &aText[0])) ||
            FAILED(hr = optionalString(rArgs, 1, &aText[1])))
            return hr;
        hr = FileUpload(aText[0], aText[1], &nResult);
        LongResult(pResult, nResult);
        return hr;
    case 0x189: // Recovery .. EstamperControl, CanSave, CanSaveAs, CanCopy, DocumentSecurity,
    case 0x18A: // OpenFinish
    case 0x18B:
    case 0x18C:
    case 0x18D:
    case 0x18E:
    case 0x18F:
    case 0x190:
    case 0x191:
    case 0x192:
    case 0x193:
    case 0x194:
    case 0x1BA:
        return invokeOptionMember(rMember.nDispId, rMember.eKind == INVOKE_PROPERTYPUT, rArgs,
                                  pResult);
    case 0x13E: // FlatXmlEnable
        if (FAILED(hr = rArgs.getBstr(0, &aName)))
            return hr;
        return FlatXmlEnable(aName.str());
    case 0x63:
        return SetDocModified();
    case 0x14C:
        return reloadDoc();
    case 0x1B9: // FilePath
        return get_FilePath(pResult);
    case 0x1BB: // findFileContent
        if (FAILED(hr = rArgs.getBstr(0, &aName)))
            return hr;
        return findFileContent(aName.str(), pResult);
    case 0x14D: // selectText
        return get_selectText(pResult);
    case 0x17F: // setText
        if (FAILED(hr = optionalString(rArgs, 0, &aText[0])) ||
            FAILED(hr = optionalLong(rArgs, 1, 0, &n[0])))
            return hr;
        return setText(aText[0], n[0]);
    case 0x152: // exportPDF, insertFile, exportHTML, openDocument, newDocument, New, Version
    case 0x153:
    case 0x154:
    case 0x15F:
    case 0x160:
    case 0x17E:
    case 0x182:
        return invokeDocumentMember(rMember.nDispId, rArgs, pResult);
    case 0x3D: // addPostil
        if (FAILED(hr = optionalString(rArgs, 0, &aText[0])))
            return hr;
        return addPostil(aText[0]);
    case 0x3E:
        return cancelPostil();
    case 0x18:
        return ZoomIn();
    case 0x19:
        return ZoomOut();
    case 0x10: // printDoc
        if (FAILED(hr = optionalLong(rArgs, 0, 0, &n[0])))
            return hr;
        return printDoc(n[0]);
    case 0x30:
        return PositionPersist();
    case 0x15A: // lastLineDistance, printRange, changePageNumber, printPageRange, preview,
    case 0x15B: // showPrintDialog, print, SwitchDesignMode
    case 0x15C:
    case 0x15D:
    case 0x16E:
    case 0x16F:
    case 0x170:
    case 0x34:
        return invokePrintMember(rMember.nDispId, rMember.eKind == INVOKE_PROPERTYPUT, rArgs,
                                 pResult);
    case 0x155: // hideToolBars, unhideToolBars, hideToolBar, unhideToolBar, createCommandBar,
    case 0x156: // hide, unhide, hideAll, unhideAll, lockToolbar, unlockToolbar
    case 0x157:
    case 0x158:
    case 0x159:
    case 0x168:
    case 0x169:
    case 0x16A:
    case 0x16B:
    case 0x16C:
    case 0x16D:
        return invokeToolbarMember(rMember.nDispId, rArgs);
    case 0x3F: // JumpToPage, counting from 1
        if (rArgs.has(0) && FAILED(hr = rArgs.getLong(0, &n[0])))
            return hr;
        return jumpToPage(0, static_cast<SHORT>(n[0]));
    case 0x40: // JumpToFirstPage
        return jumpToPage(0, 1);
    case 0x41: // JumpToLastPage
        return jumpToPage(2, 0);
    case 0x42: // JumpToNextPage
        return jumpToPage(1, 0);
    case 0x43: // JumpToPreviousPage
        return jumpToPage(-1, 0);
    case 0x33: // IncOneRecord
        if (FAILED(hr = rArgs.getBstr(0, &aName)))
            return hr;
        hr = runRecordMacro(u"macro:///Standard.IncreaseOneRecord.GetLastLineController(",
                            aName.str(), &nResult);
        LongResult(pResult, nResult);
        return hr;
    case 0x5C: // DynamicLeaderNote: a signature inserted, or deleted when rInc is 0 or left out
        if (FAILED(hr = rArgs.getBstr(0, &aName)) ||
            (rArgs.has(1) && FAILED(hr = rArgs.getLong(1, &n[0]))))
            return hr;
        hr = runRecordMacro(n[0] != 0 ? u"macro:///Standard.IncreaseOneRecord.InsertOneSignature("
                                      : u"macro:///Standard.IncreaseOneRecord.DeleteOneSignature(",
                            aName.str(), &nResult);
        LongResult(pResult, nResult);
        return hr;
    case 0x55: // GetCellNumericFormat .. PutCellFormulaFormat
    case 0x56:
    case 0x57:
    case 0x58:
    case 0x59:
    case 0x5A:
        return invokeSheetCellMember(rMember.nDispId, rArgs, pResult);
    case 0x24: // SetControlReadOnly
        if (FAILED(hr = rArgs.getBstr(0, &aName)) ||
            (rArgs.has(1) && FAILED(hr = rArgs.getLong(1, &n[0]))))
            return hr;
        hr = SetControlReadOnly(aName.str(), n[0], &nResult);
        LongResult(pResult, nResult);
        return hr;
    case 0x1B: // the form control members: list boxes, option groups, fields, TextWrapEditCtrl
    case 0x1C:
    case 0x1D:
    case 0x1E:
    case 0x1F:
    case 0x20:
    case 0x21:
    case 0x22:
    case 0x25:
    case 0x26:
    case 0x27:
    case 0x28:
    case 0x29:
    case 0x2A:
    case 0x2B:
    case 0x2C:
    case 0x2D:
    case 0x2E:
    case 0x54:
    case 0x5D:
        return invokeFormControlMember(rMember.nDispId, rArgs, pResult);
    case 0x1A: // PrintOut: nothing to do
        return S_OK;
    case 0x35: // IsDocModified
        hr = IsDocModified(&nResult);
        return SUCCEEDED(hr) ? LongResult(pResult, nResult) : hr;
    case 0x2F: // SetFileProperty
    {
        CComBSTR aContent;
        if (FAILED(hr = rArgs.getBstr(0, &aName)) || FAILED(hr = rArgs.getBstr(1, &aContent)))
            return hr;
        return SetFileProperty(aName.str(), aContent);
    }
    case 0x38: // GetFileProperty
        if (FAILED(hr = rArgs.getBstr(0, &aName)))
            return hr;
        return GetFileProperty(aName.str(), pResult);
    case 0x5B: // SectionShow
        if (FAILED(hr = rArgs.getBstr(0, &aName)))
            return hr;
        hr = SectionShow(aName.str(), &nResult);
        LongResult(pResult, nResult);
        return hr;
    case 0x53: // ZV_FormOperationCallBack
        if (FAILED(hr = rArgs.getLong(0, &n[0])) || FAILED(hr = rArgs.getLong(1, &n[1])))
            return hr;
        return ZV_FormOperationCallBack(n[0], n[1]);
    case 0x31:  // addListener
    case 0x32:  // removeListener
    case 0x134: // addPrintListener
    case 0x135: // removePrintListener
        return invokeListenerMember(rMember.nDispId, rArgs, pResult);
    case 0xA: // setOfficeWinPos
        for (UINT i = 0; i < 4; ++i)
            if (FAILED(hr = rArgs.getLong(i, &n[i])))
                return hr;
        return setOfficeWinPos(n[0], n[1], n[2], n[3]);
    case 0xB: // ControlBars: one toolbar number, by reference
    {
        std::vector<LONG> aIndex;
        if (rArgs.has(0))
        {
            if (FAILED(hr = rArgs.getLong(0, &n[0])))
                return hr;
            aIndex.push_back(n[0]);
        }
        if (FAILED(hr = optionalLong(rArgs, 1, 0, &n[1])))
            return hr;
        return ControlBars(aIndex, n[1]);
    }
    case 0xC: // ParentWin
    {
        USHORT nWindow = 0;
        hr = get_ParentWin(&nWindow);
        if (pResult)
        {
            pResult->vt = VT_UI2;
            pResult->uiVal = nWindow;
        }
        return hr;
    }
    case 0xD: // ShowOfficeWindow
        if (rMember.eKind == INVOKE_PROPERTYPUT)
        {
            if (FAILED(hr = rArgs.getLong(0, &n[0])))
                return hr;
            return put_ShowOfficeWindow(n[0]);
        }
        hr = get_ShowOfficeWindow(&nResult);
        return SUCCEEDED(hr) ? LongResult(pResult, nResult) : hr;
    case 0xE: // save
        nResult = wdOtherOpenSituation;
        hr = save(&nResult);
        LongResult(pResult, nResult);
        return hr;
    case 0xF: // saveAs
        if (FAILED(hr = optionalString(rArgs, 0, &aText[0])) ||
            FAILED(hr = optionalString(rArgs, 1, &aText[1])))
            return hr;
        hr = saveAs(aText[0], aText[1], &nResult);
        LongResult(pResult, nResult);
        return hr;
    case 0x12F: // AddImage
        if (FAILED(hr = optionalString(rArgs, 0, &aText[0])) ||
            FAILED(hr = optionalString(rArgs, 1, &aText[1])) ||
            FAILED(hr = optionalLong(rArgs, 2, 100, &n[0])) ||
            FAILED(hr = optionalLong(rArgs, 3, 100, &n[1])))
            return hr;
        nResult = wdOtherOpenSituation;
        hr = AddImage(aText[0], aText[1], n[0], n[1], &nResult);
        if (m_xServiceManager && m_xOfficeFrame)
            LongResult(pResult, nResult);
        return hr;
    default:
        return E_NOTIMPL;
    }
}

HRESULT KVROffice::invokeBarMember(DISPID nDispId, const comlayer::Arguments& rArgs)
{
    LONG nVisible = 0;
    HRESULT hr = optionalLong(rArgs, 0, 0, &nVisible);
    if (FAILED(hr))
        return hr;
    switch (nDispId)
    {
    case 0x1B3:
        return setStandardBarVisible(nVisible);
    case 0x1B4:
        return setMenuBarVisible(nVisible);
    case 0x1B5:
        return setToolBarVisible(nVisible);
    case 0x1B6:
        return setAllBarsVisible(nVisible);
    default:
        return setStatusBarVisible(nVisible);
    }
}

// The table members' arguments in declaration order; a string left out takes its default.
HRESULT KVROffice::invokeTableMember(DISPID nDispId, const comlayer::Arguments& rArgs,
                                     VARIANT* pResult)
{
    CComBSTR aText[4];
    LONG n[2] = {};
    auto text = [&](UINT i, LPCOLESTR pDefault)
    {
        if (rArgs.has(i))
            return rArgs.getBstr(i, &aText[i]);
        aText[i] = pDefault;
        return S_OK;
    };
    HRESULT hr = text(0, u"");
    if (FAILED(hr))
        return hr;
    switch (nDispId)
    {
    case 0x130: // InsertTable
        if (FAILED(hr = text(1, u"")) || FAILED(hr = optionalLong(rArgs, 2, 2, &n[0])) ||
            FAILED(hr = optionalLong(rArgs, 3, 2, &n[1])))
            return hr;
        return InsertTable(aText[0], aText[1].str(), n[0], n[1]);
    case 0x131: // IncMultiRows
        if (FAILED(hr = optionalLong(rArgs, 1, 1, &n[0])) ||
            FAILED(hr = optionalLong(rArgs, 2, 1, &n[1])))
            return hr;
        return IncMultiRows(aText[0].str(), n[0], n[1]);
    case 0x132: // PutCellContent
        if (FAILED(hr = text(1, u"A1")) || FAILED(hr = text(2, u"")))
            return hr;
        return PutCellContent(aText[0].str(), aText[1], aText[2].str());
    case 0x133: // GetCellContent
        if (FAILED(hr = text(1, u"A1")))
            return hr;
        return GetCellContent(aText[0].str(), aText[1], pResult);
    case 0x136: // CopyMultiRows
        if (FAILED(hr = text(1, u"A1")) || FAILED(hr = optionalLong(rArgs, 2, 1, &n[0])) ||
            FAILED(hr = text(3, u"A1")))
            return hr;
        return CopyMultiRows(aText[0], aText[1], n[0], aText[3], pResult);
    default: // 0x149 GetCellNames: the caller's string slots, by reference
    {
        VARIANT* pSlots = rArgs.raw(1);
        if (!pSlots || pSlots->vt != (VT_BYREF | VT_BSTR))
            return DISP_E_TYPEMISMATCH;
        if (FAILED(hr = rArgs.getLong(2, &n[0])))
            return hr;
        return GetCellNames(aText[0].str(), pSlots->pbstrVal, static_cast<SHORT>(n[0]), pResult);
    }
    }
}

// The seal members without a bookmark to make take their arguments as declared and do nothing.
HRESULT KVROffice::invokeTagMember(DISPID nDispId, const comlayer::Arguments& rArgs,
                                   VARIANT* pResult)
{
    std::u16string aText[2];
    LONG nKey = 0;
    HRESULT hr = S_OK;
    switch (nDispId)
    {
    case 0x17A: // envelope
        if (FAILED(hr = optionalString(rArgs, 0, &aText[0])) ||
            FAILED(hr = optionalString(rArgs, 1, &aText[1])))
            return hr;
        return S_OK;
    case 0x17D: // addSealByID
        if (FAILED(hr = rArgs.getLong(0, &nKey)) ||
            FAILED(hr = optionalString(rArgs, 1, &aText[1])))
            return hr;
        return S_OK;
    case 0x184:
        return getAllTags(pResult);
    default:
        break;
    }
    if (FAILED(hr = optionalString(rArgs, 0, &aText[0])))
        return hr;
    switch (nDispId)
    {
    case 0x17B: // addCert
        return S_OK;
    case 0x185:
        return delTag(aText[0], pResult);
    case 0x186:
        if (FAILED(hr = optionalString(rArgs, 1, &aText[1])))
            return hr;
        return setTagText(aText[0], aText[1], pResult);
    case 0x187:
        return getTagText(aText[0], pResult);
    case 0x188:
        if (rArgs.has(1))
            hr = optionalString(rArgs, 1, &aText[1]);
        else
            aText[1] = u"\u5B8B\u4F53"; // the declaration's default face name, no style
        return FAILED(hr) ? hr : setTagStyle(aText[0], aText[1]);
    default: // 0x17C insertSeal, 0x1A8 insertTag, which is insertSeal
        return insertSeal(aText[0]);
    }
}

HRESULT KVROffice::invokeListenerMember(DISPID nDispId, const comlayer::Arguments& rArgs,
                                        VARIANT* pResult)
{
    bool bPrint = nDispId == 0x134 || nDispId == 0x135;
    bool bAdd = nDispId == 0x31 || nDispId == 0x134;
    std::u16string aId;
    CComPtr<IDispatch> xListener;
    LONG nType = 0;
    LONG nResult = wdOtherOpenSituation;
    UINT nListener = bPrint ? 0 : 1;
    HRESULT hr = S_OK;
    if (!bPrint && FAILED(hr = optionalString(rArgs, 0, &aId)))
        return hr;
    if (rArgs.has(nListener) && FAILED(hr = rArgs.getDispatch(nListener, &xListener)))
        return hr;
    if (FAILED(hr = optionalLong(rArgs, nListener + 1, 0, &nType)))
        return hr;
    hr = bPrint ? changePrintListener(xListener, bAdd, &nResult)
                : changeListener(aId, xListener, nType, bAdd, &nResult);
    LongResult(pResult, nResult);
    return hr;
}

HRESULT KVROffice::SetClientSite(IOleClientSite* pClientSite)
{
    // The former site's browser no longer sends its events here.
    disconnectBrowserEvents();
    m_xClientSite = pClientSite;
    // The browser that hosts the page, when the container offers one.
    m_xHostBrowser.Release();
    CComPtr<IServiceProvider> xServices;
    if (pClientSite &&
        SUCCEEDED(pClientSite->QueryInterface(IID_IServiceProvider,
                                              reinterpret_cast<void**>(&xServices))) &&
        xServices)
        xServices->QueryService(SID_SWebBrowserApp, IID_IWebBrowser2,
                                reinterpret_cast<void**>(&m_xHostBrowser));
    connectBrowserEvents();
    return S_OK;
}

// Advises the control on the browser's events (its quitting closes the document); a browser
// that sends none leaves the control as it is.
void KVROffice::connectBrowserEvents()
{
    CComPtr<IConnectionPointContainer> xPoints;
    CComPtr<IConnectionPoint> xPoint;
    DWORD nCookie = 0;
    if (!m_xHostBrowser ||
        FAILED(m_xHostBrowser->QueryInterface(IID_IConnectionPointContainer,
                                              reinterpret_cast<void**>(&xPoints))) ||
        !xPoints || FAILED(xPoints->FindConnectionPoint(DIID_DWebBrowserEvents2, &xPoint)) ||
        !xPoint || FAILED(xPoint->Advise(static_cast<IDispatch*>(this), &nCookie)))
        return;
    m_xBrowserEvents = xPoint;
    m_nBrowserCookie = nCookie;
}

void KVROffice::disconnectBrowserEvents()
{
    if (!m_xBrowserEvents)
        return;
    // The connection point may release the control itself: hold it until the call is done.
    CComPtr<IConnectionPoint> xPoint;
    xPoint.Attach(m_xBrowserEvents.Detach());
    xPoint->Unadvise(m_nBrowserCookie);
    m_nBrowserCookie = 0;
}

HRESULT KVROffice::GetDispatchInterceptor(IDispatch** ppInterceptor)
{
    if (!ppInterceptor)
        return E_POINTER;
    *ppInterceptor = nullptr;
    if (!m_xInterceptor)
    {
        HRESULT hr = CreateOwnedDispatchInterceptor(GetModuleLock(), this, &m_xInterceptor);
        if (FAILED(hr))
            return hr;
    }
    *ppInterceptor = m_xInterceptor;
    m_xInterceptor->AddRef();
    return S_OK;
}

HRESULT KVROffice::ForwardToOwnerInterface(const std::u16string& rUrl,
                                           const std::u16string& rTarget)
{
    if (!m_xHostBrowser)
        return E_NOINTERFACE; // a container without a browser has nothing to navigate
    CComVariant aUrl(rUrl);
    CComVariant aFlags;
    CComVariant aTarget(rTarget);
    CComVariant aPostData;
    CComVariant aHeaders;
    return m_xHostBrowser->Navigate2(&aUrl, &aFlags, &aTarget, &aPostData, &aHeaders);
}

HRESULT KVROffice::GetClientSite(IOleClientSite** ppClientSite)
{
    if (!ppClientSite)
        return E_POINTER;
    *ppClientSite = m_xClientSite;
    if (*ppClientSite)
        (*ppClientSite)->AddRef();
    return S_OK;
}

HRESULT KVROffice::Draw(HDC, const RECTL* prcBounds)
{
    CComPtr<IOleInPlaceSite> xSite;
    if (m_xClientSite)
        m_xClientSite->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&xSite));
    if (!xSite || !prcBounds)
        return S_OK; // nothing to embed into: the control draws its background only
    HWND hSite = nullptr;
    HRESULT hr = xSite->GetWindow(&hSite);
    if (FAILED(hr))
        return hr;
    if (hSite != m_hSiteWindow || !m_hOfficeContainer)
    {
        if (m_xOfficeFrame)
        {
            InvokeMethodByName(m_xOfficeFrame, u"dispose", nullptr, 0, nullptr);
            m_xOfficeFrame.Release();
        }
        // The container of the earlier site goes with the frame it held.
        DestroyContainerWindow();
        m_hSiteWindow = hSite;
        const RECTL& r = *prcBounds;
        m_hOfficeContainer =
            CreateWindowExW(0, CONTAINER_CLASS, u"OfficeContainer", CONTAINER_STYLE, r.left, r.top,
                            r.right - r.left, r.bottom - r.top, hSite, this, nullptr, nullptr);
        if (!m_hOfficeContainer)
            return E_FAIL;
        ShowWindow(m_hOfficeContainer, SW_SHOW);
        m_nOfficeWinWidth = r.right - r.left;
        m_nOfficeWinHeight = r.bottom - r.top;
    }
    else if (FAILED(hr = drawEmbedding(*prcBounds)))
        return hr;
    if (!m_xOfficeFrame)
    {
        hr = CreateOfficeFrame(m_hOfficeContainer, m_nOfficeWinWidth, m_nOfficeWinHeight);
        if (FAILED(hr))
            return hr;
    }
    if (!m_nLoadPending)
        return S_OK;
    hr = LoadFactoryDocument();
    ControlBars({8, 23}, 1);
    m_nLoadPending = 0;
    if (FAILED(hr))
    {
        m_nDownloadFinished = 0;
        MessageBoxW(m_hOfficeContainer, u"The operation was ended by an unexpected failure.",
                    nullptr, MB_ICONINFORMATION);
        return hr;
    }
    return S_OK;
}

// The container window follows the drawing bounds, and the office window the container.
HRESULT KVROffice::drawEmbedding(const RECTL& rBounds)
{
    RECT aNow{};
    GetWindowRect(m_hOfficeContainer, &aNow);
    if (aNow.left != rBounds.left || aNow.top != rBounds.top || aNow.right != rBounds.right ||
        aNow.bottom != rBounds.bottom)
    {
        m_nOfficeWinWidth = rBounds.right - rBounds.left;
        m_nOfficeWinHeight = rBounds.bottom - rBounds.top;
        SetWindowPos(m_hOfficeContainer, nullptr, rBounds.left, rBounds.top, m_nOfficeWinWidth,
                     m_nOfficeWinHeight, SWP_NOZORDER);
        CComVariant aArgs[5] = {CComVariant(12, VT_I2), CComVariant(m_nOfficeWinHeight),
                                CComVariant(m_nOfficeWinWidth), CComVariant(LONG(0)),
                                CComVariant(LONG(0))};
        if (m_xOfficeWindow)
        {
            HRESULT hr = InvokeMethodByName(m_xOfficeWindow, u"setPosSize", aArgs, 5, nullptr);
            if (FAILED(hr))
                return hr;
        }
    }
    OLECHAR aClass[64];
    INT n = GetClassNameW(m_hSiteWindow, aClass, 64);
    if (std::u16string(aClass, static_cast<std::size_t>(n)) == u"Internet Explorer_Server")
        RedrawWindow(m_hSiteWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return S_OK;
}

// The page's parameters: the document location, the read-only request and the settings,
// handed to the office when it runs.
HRESULT KVROffice::Load(IUnknown* pPropBag, IErrorLog*)
{
    if (!pPropBag)
        return E_POINTER;
    CComPtr<IPropertyBag2> xBag;
    HRESULT hr = pPropBag->QueryInterface(IID_IPropertyBag2, reinterpret_cast<void**>(&xBag));
    if (FAILED(hr))
        return hr;
    ULONG nCount = 0;
    if (FAILED(hr = xBag->CountProperties(&nCount)))
        return hr;
    std::vector<PROPBAG2> aInfo(nCount);
    std::vector<CComVariant> aValues(nCount);
    std::vector<HRESULT> aErrors(nCount);
    ULONG nGot = 0;
    hr = nCount ? xBag->GetPropertyInfo(0, nCount, aInfo.data(), &nGot) : S_OK;
    if (SUCCEEDED(hr) && nCount)
        hr = xBag->Read(nGot, aInfo.data(), nullptr, aValues.data(), aErrors.data());
    auto freeNames = [&]
    {
        for (PROPBAG2& r : aInfo)
            SysFreeString(r.pstrName);
    };
    if (FAILED(hr))
    {
        freeNames();
        return hr;
    }
    for (ULONG i = 0; i < nGot; ++i)
    {
        if (aValues[i].vt != VT_BSTR || !aInfo[i].pstrName)
            continue;
        std::u16string aKey(aInfo[i].pstrName);
        std::u16string aValue(aValues[i].bstrVal ? aValues[i].bstrVal : u"");
        if (aKey == u"src")
            m_aDocumentLocation = aValue;
        else if (aKey == u"readonly")
            m_nReadOnlyRequest = aValue == u"true" ? 1 : 0;
        for (int n = 0; n < BAG_SETTING_COUNT; ++n)
            if (aKey == BAG_KEYS[n])
                m_aBagSettings[n] = aValue != u"0" && aValue != u"false";
    }
    freeNames();
    std::vector<CComVariant> aNames;
    std::vector<CComVariant> aSettings;
    for (int n : {BAG_RECOVERY, BAG_AUTOSAVE, BAG_SHOWCENTER, BAG_DOCUMENTMARKUP,
                  BAG_REVISIONTIPINFO, BAG_TOOLBARLOCK, BAG_ESTAMPERCONTROL, BAG_DOCUMENTSECURITY})
    {
        aNames.emplace_back(BAG_KEYS[n]);
        aSettings.emplace_back(m_aBagSettings[n]);
    }
    CallDovodidivWithProperties(m_xServiceManager, aNames, aSettings);
    if (m_xOfficeFrame)
    {
        aNames.clear();
        aSettings.clear();
        for (int n : {BAG_CANSAVE, BAG_CANSAVEAS, BAG_CANCOPY})
        {
            aNames.emplace_back(BAG_KEYS[n]);
            aSettings.emplace_back(m_aBagSettings[n]);
        }
        PutModelProperties(m_xServiceManager, m_xOfficeFrame, aNames, aSettings);
    }
    if (!m_xServiceManager)
        return hr;
    // No moniker download here: the location is loaded directly at the next drawing.
    m_nDownloadFinished = 0;
    m_nLoadPending = 1;
    return S_OK;
}

// The control reads and writes local files, uploads them and runs office commands for whoever
// drives it, so it never calls itself safe for untrusted callers or data: a browser may script
// it only where its own settings trust the control.
HRESULT KVROffice::GetInterfaceSafetyOptions(REFIID, DWORD* pdwSupportedOptions,
                                             DWORD* pdwEnabledOptions)
{
    if (!pdwSupportedOptions || !pdwEnabledOptions)
        return E_POINTER;
    *pdwSupportedOptions = INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;
    *pdwEnabledOptions = 0;
    return S_OK;
}

HRESULT KVROffice::SetInterfaceSafetyOptions(REFIID, DWORD dwOptionSetMask, DWORD dwEnabledOptions)
{
    return (dwOptionSetMask & dwEnabledOptions) ? E_FAIL : S_OK;
}

HRESULT KVROffice::get_ParentWin(USHORT* pValue)
{
    HWND hChild = m_hOfficeContainer ? GetWindow(m_hOfficeContainer, GW_CHILD) : nullptr;
    *pValue = static_cast<USHORT>(reinterpret_cast<std::uintptr_t>(hChild) & 0xFFFF);
    return S_OK;
}

HRESULT KVROffice::setOfficeWinPos(LONG, LONG, LONG, LONG)
{
    return S_OK; // the office window follows the control's drawing bounds instead
}
} // namespace kvroffice
