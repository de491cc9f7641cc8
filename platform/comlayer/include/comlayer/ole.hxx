// The embedding interfaces between a control and its host, as far as a host here drives them:
// the client site and its in-place site (which owns the window the control lives in), the
// control's object and drawing entries, and property-bag persistence.
#pragma once

#include <comlayer/com.hxx>
#include <comlayer/urlmon.hxx>
#include <comlayer/window.hxx>

extern const IID IID_IOleClientSite;
extern const IID IID_IOleInPlaceSite;
extern const IID IID_IOleControlSite;
extern const IID IID_IOleObject;
extern const IID IID_IViewObject;
extern const IID IID_IPersistPropertyBag;
extern const IID IID_IPropertyBag2;
extern const IID IID_IErrorLog;
extern const IID IID_IServiceProvider;
extern const IID IID_IWebBrowser2;
extern const GUID SID_SWebBrowserApp;
extern const IID IID_IConnectionPointContainer;
extern const IID IID_IConnectionPoint;
extern const IID DIID_DWebBrowserEvents2;
extern const IID IID_IPersist;
extern const IID IID_IPersistStreamInit;
extern const IID IID_IOleWindow;
extern const IID IID_IOleInPlaceObject;
extern const IID IID_IOleControl;
extern const IID IID_ISpecifyPropertyPages;
extern const IID IID_IProvideClassInfo;
extern const IID IID_IProvideClassInfo2;
extern const IID IID_IViewObject2;
extern const IID IID_IOleInPlaceActiveObject;
extern const IID IID_IViewObjectEx;
extern const IID IID_IQuickActivate;
extern const IID IID_IOleInPlaceObjectWindowless;
extern const IID IID_IPersistStorage;
extern const IID IID_IDataObject;
extern const IID IID_IAdviseSink;

constexpr HRESULT CONNECT_E_NOCONNECTION = hresultOf(0x80040200);
constexpr HRESULT CONNECT_E_CANNOTCONNECT = hresultOf(0x80040202);
constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = hresultOf(0x80040003);
constexpr HRESULT OLE_E_NOCONNECTION = hresultOf(0x80040004);
// No rendering of the asked format (clipboard format, aspect, medium).
constexpr HRESULT DV_E_FORMATETC = hresultOf(0x80040064);
// What IProvideClassInfo2::GetGUID is asked for: the IID of the object's default events.
constexpr DWORD GUIDKIND_DEFAULT_SOURCE_DISP_IID = 1;

struct IStorage;
struct IDropTarget;
struct IEnumFORMATETC;
struct IEnumSTATDATA;

struct IOleClientSite : IUnknown
{
protected:
    ~IOleClientSite() = default;
};

// The site of an in-place active control: the window the control draws into; told when the
// control becomes UI-active (takes the focus, its commands).
struct IOleInPlaceSite : IUnknown
{
    virtual HRESULT GetWindow(HWND* phwnd) = 0;
    virtual HRESULT OnUIActivate() = 0;

protected:
    ~IOleInPlaceSite() = default;
};

// The site of a control, told when the focus comes to the control's windows and leaves them.
struct IOleControlSite : IUnknown
{
    virtual HRESULT OnFocus(BOOL fGotFocus) = 0;

protected:
    ~IOleControlSite() = default;
};

// The ambient property that says whether the host runs its form (true) or designs it; a
// site's IDispatch answers it as a property get.
constexpr DISPID DISPID_AMBIENT_USERMODE = -709;

struct IOleObject : IUnknown
{
    virtual HRESULT SetClientSite(IOleClientSite* pClientSite) = 0;
    virtual HRESULT GetClientSite(IOleClientSite** ppClientSite) = 0;

protected:
    ~IOleObject() = default;
};

// The host asks the control to draw itself into the given bounds of the site window.
struct IViewObject : IUnknown
{
    virtual HRESULT Draw(HDC hdcDraw, const RECTL* prcBounds) = 0;

protected:
    ~IViewObject() = default;
};

// An extent in 1/100 mm.
struct SIZEL
{
    LONG cx;
    LONG cy;
};

// What an object draws: its content.
constexpr DWORD DVASPECT_CONTENT = 1;

// The drawing entries and the extent the object would draw at.
struct IViewObject2 : IViewObject
{
    virtual HRESULT GetExtent(DWORD dwDrawAspect, LONG lindex, void* ptd, SIZEL* lpsizel) = 0;

protected:
    ~IViewObject2() = default;
};

// What a view is: opaque, on a solid background.
constexpr DWORD VIEWSTATUS_OPAQUE = 1;
constexpr DWORD VIEWSTATUS_SOLIDBKGND = 2;
// Where a point or rectangle meets the object's drawing.
constexpr DWORD HITRESULT_OUTSIDE = 0;
constexpr DWORD HITRESULT_HIT = 3;
// The extent asked of GetNaturalExtent: the content's own.
constexpr DWORD DVEXTENT_CONTENT = 0;

struct DVEXTENTINFO
{
    ULONG cb;
    DWORD dwExtentMode;
    SIZEL sizelProposed;
};

// Flicker-free drawing and hit testing of a control's view.
struct IViewObjectEx : IViewObject2
{
    virtual HRESULT GetRect(DWORD dwAspect, RECTL* pRect) = 0;
    virtual HRESULT GetViewStatus(DWORD* pdwStatus) = 0;
    virtual HRESULT QueryHitPoint(DWORD dwAspect, const RECT* pRectBounds, POINT ptlLoc,
                                  LONG lCloseHint, DWORD* pHitResult) = 0;
    virtual HRESULT QueryHitRect(DWORD dwAspect, const RECT* pRectBounds, const RECT* pRectLoc,
                                 LONG lCloseHint, DWORD* pHitResult) = 0;
    virtual HRESULT GetNaturalExtent(DWORD dwAspect, LONG lindex, void* ptd, HDC hicTargetDev,
                                     DVEXTENTINFO* pExtentInfo, SIZEL* pSizel) = 0;

protected:
    ~IViewObjectEx() = default;
};

// What a container hands a control in one call instead of several (its site and its sinks),
// and what the control answers; the interfaces this layer has no use for are IUnknowns.
struct QACONTAINER
{
    ULONG cbSize;
    IOleClientSite* pClientSite;
    IUnknown* pAdviseSink;
    IUnknown* pPropertyNotifySink;
    IUnknown* pUnkEventSink;
    DWORD dwAmbientFlags;
    DWORD colorFore;
    DWORD colorBack;
    IUnknown* pFont;
    IUnknown* pUndoMgr;
    DWORD dwAppearance;
    LONG lcid;
    void* hpal;
    IUnknown* pBindHost;
    IUnknown* pOleControlSite;
    IUnknown* pServiceProvider;
};

struct QACONTROL
{
    ULONG cbSize;
    DWORD dwMiscStatus;
    DWORD dwViewStatus;
    DWORD dwEventCookie;
    DWORD dwPropNotifyCookie;
    DWORD dwPointerActivationPolicy;
};

struct IQuickActivate : IUnknown
{
    virtual HRESULT QuickActivate(QACONTAINER* pQaContainer, QACONTROL* pQaControl) = 0;
    virtual HRESULT SetContentExtent(SIZEL* pSizel) = 0;
    virtual HRESULT GetContentExtent(SIZEL* pSizel) = 0;

protected:
    ~IQuickActivate() = default;
};

struct PROPBAG2
{
    DWORD dwType;
    VARTYPE vt;
    LPOLESTR pstrName;
};

struct IErrorLog : IUnknown
{
protected:
    ~IErrorLog() = default;
};

struct IPropertyBag2 : IUnknown
{
    virtual HRESULT CountProperties(ULONG* pcProperties) = 0;
    // Fills pPropBag with the properties from iProperty on; the names are BSTRs the caller frees.
    virtual HRESULT GetPropertyInfo(ULONG iProperty, ULONG cProperties, PROPBAG2* pPropBag,
                                    ULONG* pcProperties) = 0;
    virtual HRESULT Read(ULONG cProperties, PROPBAG2* pPropBag, IErrorLog* pErrLog,
                         VARIANT* pvarValue, HRESULT* phrError) = 0;

protected:
    ~IPropertyBag2() = default;
};

struct IPersistPropertyBag : IUnknown
{
    virtual HRESULT InitNew() = 0;
    // The bag is given as any interface; the control asks it for IPropertyBag2.
    virtual HRESULT Load(IUnknown* pPropBag, IErrorLog* pErrorLog) = 0;

protected:
    ~IPersistPropertyBag() = default;
};

// A site that hands out its container's services, such as the browser that hosts the page.
struct IServiceProvider : IUnknown
{
    virtual HRESULT QueryService(const GUID& guidService, REFIID riid, void** ppv) = 0;

protected:
    ~IServiceProvider() = default;
};

// The hosting web browser, as far as a control asks it to open an address: its navigation
// entry only (the arguments by pointer, as the browser's dual interface takes them).
struct IWebBrowser2 : IUnknown
{
    virtual HRESULT Navigate2(VARIANT* pURL, VARIANT* pFlags, VARIANT* pTargetFrameName,
                              VARIANT* pPostData, VARIANT* pHeaders) = 0;

protected:
    ~IWebBrowser2() = default;
};

// An object's outgoing interface: sinks advised on it receive its events through their IDispatch
// until they are unadvised by the cookie they were given.
struct IConnectionPoint : IUnknown
{
    virtual HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) = 0;
    virtual HRESULT Unadvise(DWORD dwCookie) = 0;

protected:
    ~IConnectionPoint() = default;
};

struct IConnectionPointContainer : IUnknown
{
    virtual HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) = 0;

protected:
    ~IConnectionPointContainer() = default;
};

// The class of a persistent object.
struct IPersist : IUnknown
{
    virtual HRESULT GetClassID(CLSID* pClassID) = 0;

protected:
    ~IPersist() = default;
};

// Persistence in a stream the host gives.
struct IPersistStreamInit : IPersist
{
    virtual HRESULT IsDirty() = 0;
    virtual HRESULT Load(IStream* pStm) = 0;
    virtual HRESULT Save(IStream* pStm, BOOL fClearDirty) = 0;
    virtual HRESULT InitNew() = 0;

protected:
    ~IPersistStreamInit() = default;
};

// The window an in-place object shows itself in.
struct IOleWindow : IUnknown
{
    virtual HRESULT GetWindow(HWND* phwnd) = 0;
    virtual HRESULT ContextSensitiveHelp(BOOL fEnterMode) = 0;

protected:
    ~IOleWindow() = default;
};

// An object active in place: the host deactivates it and gives it its place in the site window.
struct IOleInPlaceObject : IOleWindow
{
    virtual HRESULT InPlaceDeactivate() = 0;
    virtual HRESULT UIDeactivate() = 0;
    virtual HRESULT SetObjectRects(const RECT* lprcPosRect, const RECT* lprcClipRect) = 0;
    virtual HRESULT ReactivateAndUndo() = 0;

protected:
    ~IOleInPlaceObject() = default;
};

// An in-place object without a window of its own: the host hands it the messages of its place.
struct IOleInPlaceObjectWindowless : IOleInPlaceObject
{
    // S_OK when the object handled the message (its result in *plResult); S_FALSE for the
    // host's default handling.
    virtual HRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* plResult) = 0;
    virtual HRESULT GetDropTarget(IDropTarget** ppDropTarget) = 0;

protected:
    ~IOleInPlaceObjectWindowless() = default;
};

// Persistence in a structured storage the host gives.
struct IPersistStorage : IPersist
{
    virtual HRESULT IsDirty() = 0;
    virtual HRESULT InitNew(IStorage* pStg) = 0;
    virtual HRESULT Load(IStorage* pStg) = 0;
    virtual HRESULT Save(IStorage* pStgSave, BOOL fSameAsLoad) = 0;
    virtual HRESULT SaveCompleted(IStorage* pStgNew) = 0;
    virtual HRESULT HandsOffStorage() = 0;

protected:
    ~IPersistStorage() = default;
};

// What a data object's advise connection tells: its data or its view changed.
struct IAdviseSink : IUnknown
{
    virtual void OnDataChange(FORMATETC* pFormatetc, STGMEDIUM* pStgmed) = 0;
    virtual void OnViewChange(DWORD dwAspect, LONG lindex) = 0;

protected:
    ~IAdviseSink() = default;
};

// Data an object renders in the formats it offers, and the connections told when it changes.
struct IDataObject : IUnknown
{
    virtual HRESULT GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) = 0;
    virtual HRESULT GetDataHere(FORMATETC* pformatetc, STGMEDIUM* pmedium) = 0;
    virtual HRESULT QueryGetData(FORMATETC* pformatetc) = 0;
    virtual HRESULT GetCanonicalFormatEtc(FORMATETC* pformatectIn, FORMATETC* pformatetcOut) = 0;
    virtual HRESULT SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) = 0;
    virtual HRESULT EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) = 0;
    virtual HRESULT DAdvise(FORMATETC* pformatetc, DWORD advf, IAdviseSink* pAdvSink,
                            DWORD* pdwConnection) = 0;
    virtual HRESULT DUnadvise(DWORD dwConnection) = 0;
    virtual HRESULT EnumDAdvise(IEnumSTATDATA** ppenumAdvise) = 0;

protected:
    ~IDataObject() = default;
};

// The object active in place, told of its frames' activation and given their keys first.
struct IOleInPlaceActiveObject : IOleWindow
{
    // S_OK when the object took the key; S_FALSE for the host to handle it.
    virtual HRESULT TranslateAccelerator(MSG* lpmsg) = 0;
    virtual HRESULT OnFrameWindowActivate(BOOL fActivate) = 0;
    virtual HRESULT OnDocWindowActivate(BOOL fActivate) = 0;
    virtual HRESULT EnableModeless(BOOL fEnable) = 0;

protected:
    ~IOleInPlaceActiveObject() = default;
};

// A control told of its host's ambient properties and of frozen events.
struct IOleControl : IUnknown
{
    virtual HRESULT OnAmbientPropertyChange(DISPID dispID) = 0;
    virtual HRESULT FreezeEvents(BOOL bFreeze) = 0;

protected:
    ~IOleControl() = default;
};

// A counted array of GUIDs.
struct CAUUID
{
    ULONG cElems;
    GUID* pElems;
};

struct ISpecifyPropertyPages : IUnknown
{
    // The classes of the object's property pages.
    virtual HRESULT GetPages(CAUUID* pPages) = 0;

protected:
    ~ISpecifyPropertyPages() = default;
};

// The type information of the object's class, and the IID of its default events.
struct IProvideClassInfo : IUnknown
{
    virtual HRESULT GetClassInfo(ITypeInfo** ppTI) = 0;

protected:
    ~IProvideClassInfo() = default;
};

struct IProvideClassInfo2 : IProvideClassInfo
{
    virtual HRESULT GetGUID(DWORD dwGuidKind, GUID* pGUID) = 0;

protected:
    ~IProvideClassInfo2() = default;
};
