// KVROffice: the browser-embeddable office control. It keeps one container window inside its
// site's window, has the office create a frame in it, and loads, shows, saves and closes the
// documents its host asks for through the automation interface IKVRoffice.
#pragma once

#include <comlayer/atl.hxx>
#include <comlayer/atlctl.hxx>
#include <comlayer/dispatch.hxx>
#include <comlayer/ole.hxx>

#include "memberid.hxx"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvroffice
{
extern const CLSID CLSID_KVROffice;
// The control's OLEMISC flags for its content, as registered (module.cxx writes them as text).
constexpr DWORD CONTENT_MISC_STATUS = 131473;
extern const IID IID_IKVRoffice;
extern const GUID LIBID_KVR_OFFICELib;
// The control's outgoing interface, which has no members: no event is ever fired.
extern const IID DIID__IKVRoficeEvents;

// Result codes of the methods.
enum WdInfo : LONG
{
    wdSuccess = 0,
    wdFileNameError = 1,
    wdFileNotExist = 2,
    wdFilterError = 3,
    wdServiceError = 4,
    wdFileReadonly = 5,
    wdTextfile = 6,
    wdFormfile = 7,
    wdHttpTempdir = 8,
    wdHttpSaveTemp = 9,
    wdFail = 10,
    wdFileNew = 11,
    wdArgumentError = 12,
    wdNotExist = 13,
    wdFileExist = 14,
    wdFileNewAndModified = 18,
    wdFileModified = 19,
    wdOtherOpenSituation = 9999
};

// The declaration of IKVRoffice: its 285 members in order.
const comlayer::MemberTable& officeInterface();

// The property-bag settings, in the order of the control's members.
enum BagSetting
{
    BAG_RECOVERY,
    BAG_AUTOSAVE,
    BAG_SHOWCENTER,
    BAG_DOCUMENTMARKUP,
    BAG_REVISIONTIPINFO,
    BAG_TOOLBARLOCK,
    BAG_ESTAMPERCONTROL,
    BAG_CANSAVE,
    BAG_CANSAVEAS,
    BAG_CANCOPY,
    BAG_DOCUMENTSECURITY,
    BAG_SETTING_COUNT
};

class KVROffice : public IDispatch,
                  public IOleObject,
                  public IViewObjectEx,
                  public IPersistPropertyBag,
                  public IObjectSafety,
                  public IPersistStreamInit,
                  public IPersistStorage,
                  public IOleInPlaceObjectWindowless,
                  public IOleInPlaceActiveObject,
                  public IOleControl,
                  public IConnectionPointContainer,
                  public ISpecifyPropertyPages,
                  public IProvideClassInfo2,
                  public IQuickActivate,
                  public IDataObject,
                  public comlayer::RefCountedObject
{
public:
    explicit KVROffice(comlayer::ModuleLock* pModule);
    ~KVROffice() override;
    static HRESULT Create(comlayer::ModuleLock* pModule, REFIID riid, void** ppv);

    // IUnknown
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return InternalAddRef(); }
    ULONG Release() override { return InternalRelease(); }

    // IDispatch of IKVRoffice
    HRESULT GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                          DISPID* rgDispId) override;
    HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                   DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                   UINT* puArgErr) override;

    // IOleObject
    HRESULT SetClientSite(IOleClientSite* pClientSite) override;
    HRESULT GetClientSite(IOleClientSite** ppClientSite) override;
    // IViewObject: the embedding step
    HRESULT Draw(HDC hdcDraw, const RECTL* prcBounds) override;
    // IPersistPropertyBag, and IPersistStreamInit's InitNew: there is nothing to initialise
    HRESULT InitNew() override { return S_OK; }
    HRESULT Load(IUnknown* pPropBag, IErrorLog* pErrorLog) override;
    // IPersistStreamInit: the control keeps no data in a stream
    HRESULT GetClassID(CLSID* pClassID) override;
    HRESULT IsDirty() override { return S_FALSE; }
    HRESULT Load(IStream*) override { return S_OK; }
    HRESULT Save(IStream*, BOOL) override { return S_OK; }
    // IPersistStorage: no more in a storage than in a stream; the storage is not kept
    HRESULT InitNew(IStorage* pStg) override { return pStg ? S_OK : E_POINTER; }
    HRESULT Load(IStorage* pStg) override { return pStg ? S_OK : E_POINTER; }
    HRESULT Save(IStorage* pStg, BOOL) override { return pStg ? S_OK : E_POINTER; }
    HRESULT SaveCompleted(IStorage*) override { return S_OK; }
    HRESULT HandsOffStorage() override { return S_OK; }
    // IOleInPlaceObject: the office container window is the control's window
    HRESULT GetWindow(HWND* phwnd) override;
    HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT InPlaceDeactivate() override { return UIDeactivate(); }
    HRESULT UIDeactivate() override
    {
        m_bUIActive = false;
        return S_OK;
    }
    HRESULT SetObjectRects(const RECT* lprcPosRect, const RECT* lprcClipRect) override;
    HRESULT ReactivateAndUndo() override { return E_NOTIMPL; }
    // IOleInPlaceObjectWindowless: the messages of the place, as the control's own window
    // would take them
    HRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* plResult) override;
    HRESULT GetDropTarget(IDropTarget**) override { return E_NOTIMPL; }
    // IDataObject: advise connections are kept; the control renders no format, as the office
    // window it shows is no drawing this COM layer could record (it has no metafiles)
    HRESULT GetData(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    HRESULT QueryGetData(FORMATETC*) override { return DV_E_FORMATETC; }
    HRESULT GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT DAdvise(FORMATETC* pformatetc, DWORD advf, IAdviseSink* pAdvSink,
                    DWORD* pdwConnection) override;
    HRESULT DUnadvise(DWORD dwConnection) override;
    HRESULT EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    // IViewObject2: the extent the control was made with (2 inches square) or given since; only
    // the content
    HRESULT GetExtent(DWORD dwDrawAspect, LONG lindex, void* ptd, SIZEL* lpsizel) override;
    // IViewObjectEx: the office window covers the whole place, so the view is opaque and every
    // point of it is a hit
    HRESULT GetRect(DWORD, RECTL*) override { return E_NOTIMPL; }
    HRESULT GetViewStatus(DWORD* pdwStatus) override;
    HRESULT QueryHitPoint(DWORD dwAspect, const RECT* pRectBounds, POINT ptlLoc, LONG lCloseHint,
                          DWORD* pHitResult) override;
    HRESULT QueryHitRect(DWORD dwAspect, const RECT* pRectBounds, const RECT* pRectLoc,
                         LONG lCloseHint, DWORD* pHitResult) override;
    HRESULT GetNaturalExtent(DWORD dwAspect, LONG lindex, void* ptd, HDC hicTargetDev,
                             DVEXTENTINFO* pExtentInfo, SIZEL* pSizel) override;
    // IQuickActivate: the site and the events' sink in one call; the extent
    HRESULT QuickActivate(QACONTAINER* pQaContainer, QACONTROL* pQaControl) override;
    HRESULT SetContentExtent(SIZEL* pSizel) override;
    HRESULT GetContentExtent(SIZEL* pSizel) override;
    // IOleInPlaceActiveObject: keys go to the office's own window, not through the control
    HRESULT TranslateAccelerator(MSG*) override { return S_FALSE; }
    HRESULT OnFrameWindowActivate(BOOL) override { return S_OK; }
    HRESULT OnDocWindowActivate(BOOL) override { return S_OK; }
    HRESULT EnableModeless(BOOL) override { return S_OK; }
    // IOleControl: no ambient property is read and no event is fired
    HRESULT OnAmbientPropertyChange(DISPID) override { return S_OK; }
    HRESULT FreezeEvents(BOOL) override { return S_OK; }
    // IConnectionPointContainer: the one point of the control's events
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;
    // ISpecifyPropertyPages: none
    HRESULT GetPages(CAUUID* pPages) override;
    // IProvideClassInfo2: this COM layer has no class type descriptions, only the events' IID
    HRESULT GetClassInfo(ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetGUID(DWORD dwGuidKind, GUID* pGUID) override;
    // The "src" download's data callback: a chunk, or no bytes once the download ended.
    void OnSrcData(CBindStatusCallback<KVROffice>* pbsc, BYTE* pBytes, DWORD dwSize);
    // Ends a running "src" download; its end is not looked at.
    void AbortSrcDownload();
    // IObjectSafety
    HRESULT GetInterfaceSafetyOptions(REFIID riid, DWORD* pdwSupportedOptions,
                                      DWORD* pdwEnabledOptions) override;
    HRESULT SetInterfaceSafetyOptions(REFIID riid, DWORD dwOptionSetMask,
                                      DWORD dwEnabledOptions) override;

    // Office embedding
    HRESULT CreateServiceManager();
    HRESULT CreateContainerWindows();
    HRESULT CreateOfficeFrame(HWND hParent, LONG nWidth, LONG nHeight);
    void DestroyContainerWindow();
    HRESULT DispatchCommandWithArgs(LPCOLESTR pUrl, LPCOLESTR pName1, const VARIANT& rValue1,
                                    LPCOLESTR pName2 = nullptr, const VARIANT* pValue2 = nullptr);

    // Opening and loading
    WdInfo LoadRequestedDocument();
    WdInfo NewDocument();
    WdInfo OpenDocument(LONG nReadOnly);
    HRESULT LoadFactoryDocument();
    WdInfo SaveRemoteCopy(CComPtr<IDispatch> xUrl, const std::u16string& rProtocol,
                          const std::u16string& rRequested);
    HRESULT CloseDocumentFrame();

    // Shared helpers over the open document
    HRESULT DispatchCommand(LPCOLESTR pUrl, const std::vector<CComVariant>& rNames,
                            const std::vector<CComVariant>& rValues);
    WdInfo PrepareConverterAndZoom();
    // The maps of the form controls (the form "Standard") and the draw page's shapes, rebuilt.
    WdInfo RefreshFormControlMaps();

    // Members of IKVRoffice built so far; each returns the call's status and fills the result.
    HRESULT Open(const std::u16string& rFileName, LONG nReadOnly, LONG* pResult);
    HRESULT OpenFile(const std::u16string& rFileName, LONG nState, LONG* pResult);
    HRESULT newFile(const std::u16string& rFileType, LONG* pResult);
    HRESULT Close(LONG* pResult);
    HRESULT SetVisible(LONG nVisible);
    HRESULT put_ShowOfficeWindow(LONG nValue);
    HRESULT get_ShowOfficeWindow(LONG* pValue);
    HRESULT ControlBars(const std::vector<LONG>& rIndex, LONG nVisible);
    HRESULT get_ParentWin(USHORT* pValue);
    HRESULT setOfficeWinPos(LONG x, LONG y, LONG nWidth, LONG nHeight);
    HRESULT save(LONG* pResult);
    HRESULT saveAs(const std::u16string& rFileName, const std::u16string& rFilterName,
                   LONG* pResult);
    // Saving back to a web server through the office's HTTP loader: the document's local copy
    // under the name the text's last segment gives, sent to the target (whether it was sent in
    // *pbUploaded; the status tells whether the loader could be asked at all); a stored file
    // sent to a target; the loader's folder for stored copies.
    HRESULT UploadTemporaryCopy(const std::u16string& rNameText, const std::u16string& rTarget,
                                bool* pbUploaded);
    HRESULT UploadStoredDocument(const std::u16string& rLocalPath, const std::u16string& rTarget);
    HRESULT LoaderTempFolder(std::u16string* pFolder);
    HRESULT saveAsToServer(IDispatch* pModel, const std::u16string& rFileName,
                           const std::u16string& rTarget, const std::u16string& rFilter,
                           const CComVariant& rStoreArgs, LONG* pResult);
    HRESULT setAllBarsVisible(LONG nVisible);
    // The rulers of the document's current view ("ShowHoriRuler", "ShowVertRuler").
    HRESULT SetRulerVisible(LPCOLESTR pSetting, LONG nShow);
    HRESULT SetRulersVisible(LONG nHorizontal, LONG nVertical);
    HRESULT setStandardBarVisible(LONG nVisible);
    HRESULT setMenuBarVisible(LONG nVisible);
    HRESULT setToolBarVisible(LONG nVisible);
    HRESULT setStatusBarVisible(LONG nVisible);
    // The document marked modified; reloaded silently by the office.
    HRESULT SetDocModified();
    HRESULT reloadDoc();
    // The slide show, dialogs by number, pages exported as pictures, the host's functions as an
    // add-in, the read-only switch with its answer.
    HRESULT PPTShowing(LONG nShow);
    HRESULT ShowDialog(LONG nDialog);
    HRESULT ExportBMPByIndex(const std::u16string& rUrl, LONG nStart, LONG nEnd, LONG nReserved);
    // The document's pages as bitmaps, by the office's command: at the scale given (a number as
    // text), or at "1", and without one when the office refused that.
    HRESULT ExportBMP_Impl(const std::u16string& rUrl, const std::u16string& rScalePercent);
    HRESULT ExportBMP(const std::u16string& rUrl);
    HRESULT AddIn(IDispatch* pEvent);
    HRESULT setReadonly(LONG nFlag, LONG* pResult);
    // Whether the document shows its tags; the office's XML filter settings for a filter.
    HRESULT get_TagShow(LONG* pValue);
    HRESULT put_TagShow(LONG nValue);
    HRESULT FlatXmlEnable(const std::u16string& rFilter);
    // The office's list of disabled commands: one added, or all taken away again.
    HRESULT DisabledCommandsAccess(IDispatch** ppAccess);
    HRESULT changeShortcutKey(const std::u16string& rKey, bool bDisable, LONG* pResult);
    HRESULT HideMenuItem(const std::u16string& rCommand, LONG* pResult);
    HRESULT ShowMenuItem(LONG* pResult);
    HRESULT put_readOnly(LONG nValue);
    HRESULT get_readOnly(LONG* pValue);
    HRESULT get_pageCount(LONG* pValue);
    HRESULT put_ContainerType(SHORT nValue);
    // The selection: its range (the second of several), a cursor over it, and its kind
    // (8 positioned object, 3 anchored text, 6 text, 5 empty text, 2 cell range, 4 anchored
    // object, 0 none).
    CComPtr<IDispatch> GetSelectedTextRange();
    CComPtr<IDispatch> GetSelectionCursor();
    LONG DescribeSelectionAnchor();
    HRESULT get_Text(VARIANT* pResult);
    HRESULT put_Text(const CComVariant& rText);
    HRESULT ZoomIn();
    HRESULT ZoomOut();
    HRESULT printDoc(LONG nShowDialog);
    // Whether the document's view serves the command: the office ignores one nobody serves.
    bool ViewServesCommand(LPCOLESTR pUrl);
    HRESULT PositionPersist();
    // Printing, the print preview, the stored print settings, page numbering and the view
    // cursor's vertical position; the form design mode.
    HRESULT print(LONG nCopies, const std::u16string& rPages, LONG* pResult);
    HRESULT changePageNumber(LONG nOld, LONG nNew);
    HRESULT get_lastLineDistance(VARIANT* pResult);
    HRESULT put_lastLineDistance(LONG nDistance);
    HRESULT SwitchDesignMode(LONG nValue);
    // The bars: every toolbar of the text module, one bar by its WdAlldocBars value, a bar or
    // its items of one command by (older) numbers, a bar locked; a new toolbar.
    HRESULT setAllToolbarsShown(bool bShow);
    HRESULT setDocBarsShown(bool bShow);
    void SetAllToolbarsVisible(bool bShow);
    void SetDocBarVisible(LONG nBar, bool bShow);
    void SetBarItemVisible(LONG nBar, LONG nItem, bool bShow);
    void SetBarLocked(LONG nBar, bool bLock);
    HRESULT createCommandBar(const std::u16string& rName,
                             const std::vector<std::u16string>& rItems);
    HRESULT createCommandBar(const std::u16string& rName, const VARIANT* pItems, LONG nCount);
    // Text table cells protected by address ("table:cell" or "table:cell:cell"); the range of
    // a spreadsheet's cells by sheet and range name; the spreadsheet cell members; a form
    // control made read-only, or else the cells its name addresses protected.
    bool ProtectTableCells(const std::u16string& rAddress, LONG nValue);
    CComPtr<IDispatch> GetSheetCellRange(const std::u16string& rSheet,
                                         const std::u16string& rRange);
    HRESULT invokeSheetCellMember(DISPID nDispId, const comlayer::Arguments& rArgs,
                                  VARIANT* pResult);
    HRESULT SetControlReadOnly(const std::u16string& rId, LONG nReadOnly, LONG* pResult);
    // Form controls by name (the model first registered under it; an option group's buttons
    // all): list boxes through their view controls, option groups, field values, a text
    // field's frame.
    HRESULT invokeFormControlMember(DISPID nDispId, const comlayer::Arguments& rArgs,
                                    VARIANT* pResult);
    HRESULT formControlView(const std::u16string& rName, IDispatch** ppControl);
    HRESULT fillListBox(const std::u16string& rName, const comlayer::Arguments& rArgs,
                        LONG* pResult);
    HRESULT selectListBoxItem(const std::u16string& rName, SHORT nPos, LONG* pResult);
    HRESULT selectedItemRange(const std::u16string& rName, const comlayer::Arguments& rArgs);
    HRESULT selectedItemTexts(const std::u16string& rName, const comlayer::Arguments& rArgs,
                              VARIANT* pResult);
    HRESULT setOptionGroup(const std::u16string& rName, const std::u16string& rLabel, LONG nValue,
                           LONG* pResult);
    HRESULT TextWrapEditCtrl(const std::u16string& rName, LONG* pResult);
    // Document information and state.
    HRESULT IsDocModified(LONG* pResult);
    HRESULT SetFileProperty(const std::u16string& rItem, const CComBSTR& rContent);
    HRESULT GetFileProperty(const std::u16string& rId, VARIANT* pResult);
    HRESULT SectionShow(const std::u16string& rName, LONG* pResult);
    HRESULT jumpToPage(int nStep, SHORT nPage);
    HRESULT runRecordMacro(const char16_t* pPrefix, const std::u16string& rId, LONG* pResult);
    // Hands an address to the browser that hosts the control, to open in the named frame.
    HRESULT ForwardToOwnerInterface(const std::u16string& rUrl, const std::u16string& rTarget);
    // A dispatch interceptor owned by the control: the web, FTP and file addresses the office
    // dispatches through it open in the host browser in a new window. One for the control's
    // life; the control lets it go when it goes.
    HRESULT GetDispatchInterceptor(IDispatch** ppInterceptor);
    void connectBrowserEvents();
    void disconnectBrowserEvents();
    HRESULT ZV_FormOperationCallBack(LONG nWindow, LONG nValue);
    // addListener and removeListener; addPrintListener and removePrintListener.
    HRESULT changeListener(const std::u16string& rId, IDispatch* pListener, LONG nType, bool bAdd,
                           LONG* pResult);
    HRESULT changePrintListener(IDispatch* pListener, bool bAdd, LONG* pResult);
    // Form controls by name: the model of the map (the first of a name), whether it is a rich
    // text control, the keyboard focus given to its control in the view.
    CComPtr<IDispatch> FormControlModel(const std::u16string& rName) const;
    HRESULT IsRichEditText(const std::u16string& rName, LONG* pResult);
    HRESULT SetControlFocus(const std::u16string& rName, LONG* pResult);
    // Annotations: one added at the end of the selection, those starting where it starts
    // removed (protection markers stay); the map rebuilt with those inside a mark renumbered.
    HRESULT addPostil(const std::u16string& rContent);
    HRESULT cancelPostil();
    void CollectAnnotationsInMark(IDispatch* pMark);
    // Protected fields: the text between the markers "MR4V-START-" and "MR4V-END-" with the
    // field's name. The marker map rebuilt from the document's annotations (the first of each
    // content kept); a cursor over a field's text (bWithMarkers: over its markers too), empty
    // without the field; the same found by walking the text fields.
    HRESULT VisitAnnotations(
        const std::function<bool(IDispatch* pField, const CComVariant& rContent)>& rVisit);
    void FindAnnotationsInMarks();
    // The marker of the map (as last rebuilt) with the mark and the field's name; empty if none.
    CComPtr<IDispatch> MarkerOf(std::u16string_view aMark, const std::u16string& rName) const;
    CComPtr<IDispatch> FindMarkRange(const std::u16string& rName, bool bWithMarkers);
    CComPtr<IDispatch> FindFieldRange(const std::u16string& rName);
    HRESULT insertOaField(const std::u16string& rName, VARIANT* pResult);
    HRESULT setFieldContent(const std::u16string& rName, const std::u16string& rContent,
                            LONG nFlag);
    HRESULT setSuffixFieldContent(const std::u16string& rName, const std::u16string& rContent,
                                  LONG nFlag);
    HRESULT getFieldContent(const std::u16string& rName, VARIANT* pResult);
    HRESULT setOaFieldContent(const std::u16string& rName, const std::u16string& rContent,
                              VARIANT* pResult);
    HRESULT getOaFieldContent(const std::u16string& rName, VARIANT* pResult);
    HRESULT delOaField(const std::u16string& rName, VARIANT* pResult);
    HRESULT getAllOaFieldName(VARIANT* pResult);
    HRESULT setOaFieldStyle(const std::u16string& rName, const std::u16string& rFace);
    LONG SetFieldHidden(const std::u16string& rName, bool bHidden);
    // The name of the outermost field the selection lies in (empty outside every field); where
    // the selection starts and ends counted from that field's start marker (S_FALSE: nothing
    // to count, nothing written).
    HRESULT get_selectField(VARIANT* pResult);
    CComPtr<IDispatch> FindStartMarkerAnchor(const std::u16string& rName);
    HRESULT get_selectStart(LONG* pStart);
    HRESULT get_selectEnd(LONG* pEnd);
    HRESULT GetCellCount(const std::u16string& rName, VARIANT* pResult);
    // The region from one field's start marker to another's end marker copied below or above
    // itself, the copy's fields renumbered.
    HRESULT DynamicOARange(const std::u16string& rStart, const std::u16string& rEnd, bool bDown,
                           LONG* pResult);
    // The field's markers hidden (its text staying shown) or shown with it; the start markers
    // of the document counted.
    HRESULT setOAFieldTagVisible(const std::u16string& rName, bool bVisible, LONG* pResult);
    HRESULT getAllOaFieldCount(LONG* pCount);
    // The markers in the table's cell renamed to the cell's name.
    HRESULT RenameOaField(const std::u16string& rTable, const std::u16string& rCell);
    // Text tables and their cells by name.
    // A picture file put in place of the protected field (empty: at the start of the selection),
    // sized in 1/100 mm (a zero side: its natural size).
    HRESULT AddImage(const std::u16string& rPath, const std::u16string& rField, LONG nWidth,
                     LONG nHeight, LONG* pResult);
    HRESULT InsertTable(const CComBSTR& aTable, const std::u16string& rField, LONG nColumns,
                        LONG nRows);
    HRESULT IncMultiRows(const std::u16string& rTable, LONG nIndex, LONG nCount);
    HRESULT PutCellContent(const std::u16string& rTable, const CComBSTR& aCell,
                           const std::u16string& rValue);
    HRESULT GetCellContent(const std::u16string& rTable, const CComBSTR& aCell, VARIANT* pResult);
    HRESULT CopyMultiRows(const CComBSTR& aTable, const CComBSTR& aCopyCell, LONG nCount,
                          const CComBSTR& aPasteCell, VARIANT* pResult);
    // Tags: bookmarks of the document; insertSeal makes one around the selection.
    HRESULT insertSeal(const std::u16string& rName);
    HRESULT getAllTags(VARIANT* pResult);
    HRESULT delTag(const std::u16string& rName, VARIANT* pResult);
    HRESULT setTagText(const std::u16string& rName, const std::u16string& rContent,
                       VARIANT* pResult);
    HRESULT getTagText(const std::u16string& rName, VARIANT* pResult);
    HRESULT setTagStyle(const std::u16string& rName, const std::u16string& rStyle);
    CComPtr<IDispatch> tagToChange(const std::u16string& rName, VARIANT* pResult);
    CComPtr<IDispatch> tagAnchor(const std::u16string& rName);
    // The next document: a file with the open flag's read-only and template choice, or a new
    // text; a new document from a template; a file put in at the cursor.
    HRESULT openDocument(const std::u16string& rFileName, LONG nFlag, LONG* pResult);
    HRESULT newFromTemplate(const std::u16string& rTemplate, LONG* pResult);
    HRESULT insertFile(const std::u16string& rFileUrl, LONG* pResult);
    // The local path of the document shown; the text of a document file read hidden.
    HRESULT get_FilePath(VARIANT* pResult);
    HRESULT findFileContent(const std::u16string& rFileName, VARIANT* pResult);
    // The selected text; text written at the selection (0), the document's start (1) or end (2).
    HRESULT get_selectText(VARIANT* pResult);
    HRESULT setText(const std::u16string& rText, LONG nWhere);
    // Change tracking.
    HRESULT showRecension(LONG nFlag);
    HRESULT switchRecension(LONG nFlag, const std::u16string& rFirst,
                            const std::u16string& rSecond);
    HRESULT acceptOrRejectAll(bool bAccept);
    // The page style of the view cursor's page; empty when it cannot be had.
    CComPtr<IDispatch> currentPageStyle();
    // Sends the page dialog command; the result is 1 once it went (0 when it failed).
    HRESULT PageFormatDialog(LONG* pResult);
    // Fills at most nSlots of the caller's slots with the table's cell names; the result is
    // their count, -1 without the table.
    HRESULT GetCellNames(const std::u16string& rTable, BSTR* pSlots, SHORT nSlots,
                         VARIANT* pResult);
    // Text frames and sections by name: a section shown as its frame's flow flag says, a
    // frame's text read or written at its end, a section shown or hidden.
    HRESULT OATemplatePrint(const std::u16string& rName, LONG* pResult);
    HRESULT GetTextFrameContent(const std::u16string& rName, VARIANT* pResult);
    HRESULT SetTextFrameContent(const std::u16string& rName, const std::u16string& rContent,
                                LONG* pResult);
    HRESULT SectionCtrl(const std::u16string& rName, LONG nValue, LONG* pResult);
    // The host's transfers through the office's HTTP loader, told the service path first. A
    // download is kept beside the office's temporary file and its path written to *pDest.
    HRESULT put_ApplicationService(const std::u16string& rPath);
    HRESULT FileDownload(const std::u16string& rSource, BSTR* pDest, LONG* pResult);
    HRESULT FileUpload(const std::u16string& rSource, const std::u16string& rDest, LONG* pResult);
    // A spreadsheet's rows: those of a range copied below themselves, or deleted. The current
    // range (m_xCellRange) chosen by its corners, or else taken from the view's selection.
    HRESULT InsertSCNewLine(const std::u16string& rCells);
    HRESULT DeleteSCLine(const std::u16string& rCells);
    HRESULT SelectRange(const std::u16string& rLeftTop, const std::u16string& rRightBottom);
    CComPtr<IDispatch> SheetRangeFromCorners(const std::u16string& rLeftTop,
                                             const std::u16string& rRightBottom);
    void RefreshCurrentRange();

    // The office container window (a host's view of the control).
    HWND ContainerWindow() const { return m_hOfficeContainer; }

private:
    // The member's row of the table in memberdispatch.cxx, whose handlers call the members.
    friend struct MemberRows;
    // Walks the member's row: reads its arguments, calls it, hands back its result by the row's
    // rule; E_NOTIMPL for a declared member that has no row.
    HRESULT invokeMember(const comlayer::MemberDesc& rMember, const comlayer::Arguments& rArgs,
                         VARIANT* pResult);
    // The ranges the property groups work on: the selection's when it is of a formatting kind
    // (character members), the selection's whatever its kind (paragraph members), the sheet's
    // current range, found anew only when none is held (RangeText* members). Null without a
    // document or such a range: the member then does nothing and a get writes no value.
    CComPtr<IDispatch> characterRange();
    CComPtr<IDispatch> paragraphRange();
    CComPtr<IDispatch> sheetRange();
    HRESULT putAsianFontName(const std::u16string& rName);
    // Line spacing of the selected paragraphs as a percentage of the line.
    HRESULT setLineSpacing(SHORT nPercent);
    HRESULT copyRows(const CComBSTR& aTable, const CComBSTR& aCopyCell, LONG nCount,
                     const CComBSTR& aPasteCell, LONG* pResult);
    void fillCellNames(const std::u16string& rTable, BSTR* pSlots, SHORT nSlots, LONG* pResult);
    void describeNewText();
    // The tracked changes shown as they were or as they end; the office's dialog for one change
    // after another.
    HRESULT showTrackedDisplay(bool bOriginal);
    HRESULT acceptOrRejectOneByOne();
    HRESULT pasteRegionBelow(IDispatch* pText, IDispatch* pRegion, IDispatch* pRegionEnd,
                             IDispatch* pEndMarker, IDispatch* pViewCursor);
    HRESULT pasteRegionAbove(IDispatch* pText, IDispatch* pRegionStart, IDispatch* pStartMarker,
                             IDispatch* pController, IDispatch* pViewCursor);
    HRESULT formatFieldMarkup(const std::u16string& rText,
                              const std::function<CComPtr<IDispatch>()>& rCursorAtStart,
                              bool bMissingEnds);
    // The frame's model's property; the failing call's status when there is no model.
    HRESULT putModelRedline(LPCOLESTR pName, const CComVariant& rValue);
    HRESULT trackCommand(LPCOLESTR pCommand, LPCOLESTR pArgument, LONG nFlag, LONG* pResult);
    // The page style's properties by name, and its text grid.
    HRESULT getPageProperty(LPCOLESTR pName, VARIANT* pResult);
    HRESULT putPageProperty(LPCOLESTR pName, const comlayer::Arguments& rArgs);
    HRESULT showPageGrid(LONG nVisible);
    // The yes/no options of the office's settings service and of the shown document's model.
    HRESULT getOption(bool bModel, LPCOLESTR pName, VARIANT* pResult);
    HRESULT putOption(bool bModel, LPCOLESTR pName, LONG nValue);
    // The frame's controller, its active sheet and the sheet's range of the name; the first
    // failing call's status (E_FAIL for no range).
    HRESULT activeSheetRange(const std::u16string& rName, IDispatch** ppController,
                             IDispatch** ppSheet, IDispatch** ppRange);
    CComPtr<IDispatch> frameModel();
    // The frame's controller's model; the first failing call's status.
    HRESULT frameModel(IDispatch** ppModel);
    // The frame's controller and its model, by the names as the office's frame spells them;
    // the first failing call's status.
    HRESULT frameControllerAndModel(IDispatch** ppController, IDispatch** ppModel);
    HRESULT drawEmbedding(const RECTL& rBounds);
    // The focus came to the control (or a click activates it): it becomes UI-active, the site
    // is told, and the office window takes the keys. Whether the host designs its form.
    void takeFocus(bool bTellFocus);
    bool hostDesigns();

public:
    // The state every method shares, in the control's own order.
    LONG m_nOfficeWinWidth = 0;
    LONG m_nOfficeWinHeight = 0;
    std::multimap<std::u16string, CComPtr<IDispatch>> m_aFormControlMap;
    std::map<std::u16string, CComPtr<IDispatch>> m_aShapeMap;
    std::map<std::u16string, CComPtr<IDispatch>> m_aAnnotationMap;
    LONG m_nShowOfficeWindow = 1;
    CComPtr<IDispatch> m_xCurrentController;
    CComPtr<IDispatch> m_xCellRange;
    LONG m_nWebDownload = 0;
    std::u16string m_aServerBase;
    LONG m_nPrintRange = 0;
    std::u16string m_aServicePath;
    HWND m_hNotifyWindow = nullptr;
    LONG m_nNotifyValue = 0;
    std::u16string m_aPrintPageRange;
    std::u16string m_aDocumentLocation = u"private:factory/qwriter";
    std::u16string m_aDocumentKind;
    bool m_bFileNameDownload = false;
    std::u16string m_aTempFileLocation;
    LONG m_nDocumentLoaded = 0;
    LONG m_nLoadPending = 0;
    LONG m_nReadOnlyRequest = 0;
    LONG m_nDownloadFinished = 0;
    LONG m_nTemplateRequest = 0;
    CComPtr<IDispatch> m_xDownloadedStream;
    CComPtr<CBindStatusCallback<KVROffice>> m_xSrcDownload;
    HWND m_hSiteWindow = nullptr;
    HWND m_hOfficeContainer = nullptr;
    LONG m_nOpenMode = 2;
    LONG m_nOpenReadOnly = 0;
    CComPtr<IDispatch> m_xServiceManager;
    CComPtr<IDispatch> m_xOfficeFrame;
    CComPtr<IDispatch> m_xOfficeWindow;
    CComPtr<IDispatch> m_xAddInObject;
    LONG m_aOpenFlags[6] = {1, 1, 1, 1, 1, 1};
    bool m_aBagSettings[BAG_SETTING_COUNT] = {};

private:
    CComPtr<IOleClientSite> m_xClientSite;
    CComPtr<IWebBrowser2> m_xHostBrowser;
    // The host browser's events arrive at Invoke while the control is advised on them.
    CComPtr<IConnectionPoint> m_xBrowserEvents;
    CComPtr<IConnectionPoint> m_xOwnEvents; // made when first asked for
    SIZEL m_aExtent{5080, 5080};            // in 1/100 mm
    std::optional<RECTL> m_aPlace;          // the last place given, in the site window
    bool m_bUIActive = false;               // the site was told the control is UI-active
    std::map<DWORD, CComPtr<IAdviseSink>> m_aDataSinks;
    DWORD m_nLastDataCookie = 0;
    DWORD m_nBrowserCookie = 0;
    // The control's own dispatch interceptor, made when first asked for.
    CComPtr<IDispatch> m_xInterceptor;
};

// Sends a stored document to the server's upload page below the given base address.
HRESULT UploadFileToServer(IDispatch* pServiceManager, const std::u16string& rLocation,
                           const std::u16string& rServerBase);

// The window peer the control hands the office as the parent of the office window.
HRESULT CreateWindowPeer(comlayer::ModuleLock* pModule, HWND hWindow, IDispatch** ppPeer);
HRESULT CreateWindowPeerObject(comlayer::ModuleLock* pModule, REFIID riid, void** ppv);
extern const CLSID CLSID_QOComWindowPeer;

// The helper objects of the server.
extern const CLSID CLSID_ControlListener;
extern const CLSID CLSID_QOActionsApproval;
extern const CLSID CLSID_QODispatchInterceptor;
extern const CLSID CLSID_QcAddIn;
HRESULT CreateControlListener(comlayer::ModuleLock* pModule, REFIID riid, void** ppv);
HRESULT CreateActionsApproval(comlayer::ModuleLock* pModule, REFIID riid, void** ppv);
HRESULT CreateDispatchInterceptor(comlayer::ModuleLock* pModule, REFIID riid, void** ppv);
// An interceptor that hands intercepted addresses to the owner; its owner dropped (under the
// interceptor's lock), it only consumes them again.
HRESULT CreateOwnedDispatchInterceptor(comlayer::ModuleLock* pModule, KVROffice* pOwner,
                                       IDispatch** ppInterceptor);
void DropDispatchInterceptorOwner(IDispatch* pInterceptor);
HRESULT CreateAddIn(comlayer::ModuleLock* pModule, REFIID riid, void** ppv);

// Redraws the window's first child, whole; a null window or one without children does nothing.
void InvalidateChildWindow(HWND hWindow);
// The system's text for an error code in a message box owned by the window.
void ShowSystemMessage(HWND hOwner, DWORD nError);
// The text after the last occurrence of the separator (bFront: before it); empty when absent.
std::u16string SplitAtLastOccurrence(const std::u16string& rText, char16_t cSeparator, bool bFront);
std::u16string FilterNameForExtension(CComBSTR aExtension);
// The next numbered name: what follows the first "_" read as a number (as atoi reads it) plus
// one; a name without "_" is kept. TextBox_3 gives TextBox_4, Check_x gives Check_1.
std::u16string NextControlName(const std::u16string& rName);
std::u16string FactoryForExtension(CComBSTR aExtension);
// The number at the start of the text as atoi reads it, kept within the range of int.
LONG ReadNumberLikeAtoi(std::u16string_view aText);
// The 0-based row of a text table's cell name ("B10" gives 9); 0 for a name whose third
// character is ':' or above.
LONG ParseTableCellRow(const std::u16string& rName);
// Every CR LF pair as one CR.
std::u16string ConvertCrLfToCr(const std::u16string& rText);
// A protected field's markup: the text without "[" and "]" (unchanged without a "["); without
// the marks of one kind, 0 "<*" and "*>", 1 "{*" and "*}", an opening mark with the code after
// it (unchanged without an opening mark).
std::u16string RemoveSquareBrackets(const std::u16string& rText);
std::u16string RemoveFieldMarks(const std::u16string& rText, LONG nKind);
// The markup applied to the text that follows the cursor: bracketed text bold, marked text the
// size (kind 0) or font (kind 1) its code selects. The status of the first failing move.
HRESULT BoldBracketedText(IDispatch* pCursor, const std::u16string& rText);
HRESULT FormatMarkedText(IDispatch* pCursor, const std::u16string& rText, LONG nKind);
// S_OK when the pattern occurs in the text, else E_FAIL; what follows its first occurrence.
HRESULT ContainsText(const std::u16string& rText, const std::u16string& rPattern);
HRESULT TextAfterPattern(const std::u16string& rText, const std::u16string& rPattern,
                         std::u16string* pAfter);
// A text cursor from the start range to the end range; empty when a call fails.
CComPtr<IDispatch> CreateCursorBetween(IDispatch* pStart, IDispatch* pEnd);
// The font, Western and Asian; nothing without a range.
HRESULT SetCharFontName(IDispatch* pRange, const std::u16string& rFont);
// Annotations are the office's text fields of this service. Those whose content is a mark
// followed by a name are the markers of the protected field of that name.
inline constexpr LPCOLESTR ANNOTATION_SERVICE = u"com.tav.quor.text.TextField.Annotation";
inline constexpr std::u16string_view FIELD_START_MARK = u"MR4V-START-";
inline constexpr std::u16string_view FIELD_END_MARK = u"MR4V-END-";
// The 32-bit result of a member, replacing what the result held; S_OK. Nothing without one.
HRESULT LongResult(VARIANT* pResult, LONG n);
// A new string as the member's result, the same way.
HRESULT StringResult(VARIANT* pResult, const std::u16string& rText);
// A copy of the value as the member's result, the same way.
HRESULT ValueResult(VARIANT* pResult, const CComVariant& rValue);
// The two parts of the user's name in the office's user profile, the author of tracked
// changes; the status of the last commit.
HRESULT SetUserProfileName(IDispatch* pServiceManager, IDispatch* pProvider,
                           const std::u16string& rFirst, const std::u16string& rSecond);
// Bold (150) or normal weight, italic or upright, and the height in points, Western and Asian;
// nothing without a range.
HRESULT SetCharWeight(IDispatch* pRange, bool bBold);
HRESULT SetCharPosture(IDispatch* pRange, bool bItalic);
HRESULT SetCharHeight(IDispatch* pRange, FLOAT fSize);
// A range's property as the members read it: the value when the office holds it as that
// type, else rOther. The property written, and its Asian twin when one is named. Nothing
// without a range, here and in the readers and writers below.
HRESULT ReadTypedProperty(IDispatch* pRange, LPCOLESTR pName, VARTYPE eType,
                          const CComVariant& rOther, VARIANT* pResult);
HRESULT WriteRangeProperty(IDispatch* pRange, LPCOLESTR pName, const CComVariant& rValue);
// The underline as WdUnderLine (nothing read for the office's values without a counterpart, a
// value outside 0-17 not written); bold 1 for the bold weight, italic 1 for any posture; the
// alignment 0 left, 1 right, 2 justified, 3 centred (nothing read or written outside them).
// A value of another type reads as 9999.
HRESULT ReadUnderline(IDispatch* pRange, VARIANT* pResult);
HRESULT WriteUnderline(IDispatch* pRange, LONG n);
HRESULT ReadBold(IDispatch* pRange, VARIANT* pResult);
HRESULT ReadItalic(IDispatch* pRange, VARIANT* pResult);
HRESULT ReadAlignment(IDispatch* pRange, VARIANT* pResult);
HRESULT WriteAlignment(IDispatch* pRange, LONG n);
// A sheet range's number (0 for a value that is none), font size (its 32 bits as a float;
// the Asian one for 0) and font (the Asian one for an empty name).
HRESULT ReadCellNumber(IDispatch* pRange, LPCOLESTR pName, VARIANT* pResult);
HRESULT ReadCellFontSize(IDispatch* pRange, VARIANT* pResult);
HRESULT ReadCellFontName(IDispatch* pRange, VARIANT* pResult);
// The system path of a file URL through the office's file content provider; empty on failure.
std::u16string SystemPathOfUrl(IDispatch* pServiceManager, const std::u16string& rUrl);
// The user-interface configuration of the text module, which holds the shortcuts and toolbars
// the control changes; the first failing call's status (E_FAIL for no object).
HRESULT TextModuleUIConfiguration(IDispatch* pServiceManager, IDispatch** ppManager);
// A text table cell name as column and row, both from 0: one letter A-Z (0-25) or a-z (26-51),
// or two letters (the first's code plus the second's minus 78, so "AA" is 52), then the row
// number; column 100 for a name that cannot be read (the row then stays as it was).
void ParseTableCellName(const std::string& rName, LONG* pColumn, LONG* pRow);
// Appends the name of a column from 52 to 69 ("AA" to "AR") and the row number.
void ComposeTableCellName(std::string& rBuffer, LONG nColumn, LONG nRowNumber);
// Whether the text can be one argument of a macro URL as it stands.
bool IsPlainMacroArgument(const std::u16string& rText);
// The text of a string value; empty for any other.
std::u16string stringOf(const VARIANT& r);
// The bookmark of the name in the office's current document; empty when any call fails.
CComPtr<IDispatch> FindBookmark(IDispatch* pServiceManager, const std::u16string& rName);
// The content of the name in the container the model of the document shown in the frame
// supplies (pSupplier: "getTextTables", "getTextFrames" ...); empty when any call fails.
CComPtr<IDispatch> FindDocumentContentByName(IDispatch* pFrame, LPCOLESTR pSupplier,
                                             const std::u16string& rName);
// The text table, or the text frame, of the name in the document shown in the frame.
CComPtr<IDispatch> FindTextTableByName(IDispatch* pFrame, const std::u16string& rName);
CComPtr<IDispatch> FindTextFrameByName(IDispatch* pFrame, const std::u16string& rName);
// The elements of an array of strings, objects or values, each as a VARIANT; those before a
// failing element read are kept, and its status returned; DISP_E_TYPEMISMATCH for no array.
HRESULT ElementsOfArray(const VARIANT& rArray, std::vector<CComVariant>* pElements);
// The names of a sequence the office handed back, whether as strings or as values; the failing
// element read's status, DISP_E_TYPEMISMATCH for no array.
HRESULT NamesOfArray(const VARIANT& rArray, std::vector<std::u16string>* pNames);
// A sequence of PropertyValue structs made by the office, as a VT_ARRAY|VT_DISPATCH VARIANT.
HRESULT MakeNamedValues(IDispatch* pServiceManager, const std::vector<CComVariant>& rNames,
                        const std::vector<CComVariant>& rValues, CComVariant* pArray);
HRESULT PutModelProperties(CComPtr<IDispatch> xServiceManager, CComPtr<IDispatch> xFrame,
                           const std::vector<CComVariant>& rNames,
                           const std::vector<CComVariant>& rValues);
HRESULT CallDovodidivWithProperties(CComPtr<IDispatch> xServiceManager,
                                    const std::vector<CComVariant>& rNames,
                                    const std::vector<CComVariant>& rValues);
// The value of the entry of that name (exact) in an array of the office's PropertyValue structs.
bool FindNamedValue(const VARIANT& rArray, const std::u16string& rName, CComVariant* pValue);
// Whether the office's settings service holds the entry as true; false when anything is missing.
bool GetDovodidivOption(IDispatch* pServiceManager, const std::u16string& rName);

comlayer::ModuleLock& moduleLock();
} // namespace kvroffice
