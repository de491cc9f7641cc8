// The control's host interfaces beside automation: stream persistence, its place in the site
// window, the connection point of its events (which has none to fire), property pages and its
// class information.
#include "kvroffice.hxx"

#include <map>

namespace kvroffice
{
const IID DIID__IKVRoficeEvents =
    comlayer::guidFromString("{16EF901E-A483-46D2-9CC6-45F3025F1D54}");

namespace
{
// The point hosts advise their event sinks on; sinks that are no dispatch of the events are
// refused, as a connection could never deliver to them.
class EventsPoint : public IConnectionPoint, public comlayer::RefCountedObject
{
public:
    EventsPoint() : comlayer::RefCountedObject(nullptr) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (riid == IID_IUnknown || riid == IID_IConnectionPoint)
            return comlayer::handOut(static_cast<IConnectionPoint*>(this), ppv);
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return InternalAddRef(); }
    ULONG Release() override { return InternalRelease(); }
    HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) override
    {
        if (!pUnkSink || !pdwCookie)
            return E_POINTER;
        *pdwCookie = 0;
        CComPtr<IDispatch> xSink;
        if (FAILED(pUnkSink->QueryInterface(DIID__IKVRoficeEvents,
                                            reinterpret_cast<void**>(&xSink))) &&
            FAILED(pUnkSink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&xSink))))
            return CONNECT_E_CANNOTCONNECT;
        *pdwCookie = ++m_nLastCookie;
        m_aSinks.emplace(*pdwCookie, xSink);
        return S_OK;
    }
    HRESULT Unadvise(DWORD dwCookie) override
    {
        return m_aSinks.erase(dwCookie) ? S_OK : CONNECT_E_NOCONNECTION;
    }

private:
    DWORD m_nLastCookie = 0;
    std::map<DWORD, CComPtr<IDispatch>> m_aSinks;
};
} // namespace

HRESULT KVROffice::GetClassID(CLSID* pClassID)
{
    if (!pClassID)
        return E_POINTER;
    *pClassID = CLSID_KVROffice;
    return S_OK;
}

HRESULT KVROffice::GetExtent(DWORD dwDrawAspect, LONG, void*, SIZEL* lpsizel)
{
    if (!lpsizel)
        return E_POINTER;
    if (dwDrawAspect != DVASPECT_CONTENT)
        return E_FAIL;
    *lpsizel = m_aExtent;
    return S_OK;
}

HRESULT KVROffice::GetViewStatus(DWORD* pdwStatus)
{
    if (!pdwStatus)
        return E_POINTER;
    *pdwStatus = VIEWSTATUS_OPAQUE | VIEWSTATUS_SOLIDBKGND;
    return S_OK;
}

HRESULT KVROffice::QueryHitPoint(DWORD dwAspect, const RECT* pRectBounds, POINT ptlLoc, LONG,
                                 DWORD* pHitResult)
{
    if (!pRectBounds || !pHitResult)
        return E_POINTER;
    if (dwAspect != DVASPECT_CONTENT)
        return E_FAIL;
    const bool bIn = ptlLoc.x >= pRectBounds->left && ptlLoc.x < pRectBounds->right &&
                     ptlLoc.y >= pRectBounds->top && ptlLoc.y < pRectBounds->bottom;
    *pHitResult = bIn ? HITRESULT_HIT : HITRESULT_OUTSIDE;
    return S_OK;
}

HRESULT KVROffice::QueryHitRect(DWORD dwAspect, const RECT* pRectBounds, const RECT* pRectLoc, LONG,
                                DWORD* pHitResult)
{
    if (!pRectBounds || !pRectLoc || !pHitResult)
        return E_POINTER;
    if (dwAspect != DVASPECT_CONTENT)
        return E_FAIL;
    const bool bMeet = pRectLoc->left < pRectBounds->right && pRectBounds->left < pRectLoc->right &&
                       pRectLoc->top < pRectBounds->bottom && pRectBounds->top < pRectLoc->bottom;
    *pHitResult = bMeet ? HITRESULT_HIT : HITRESULT_OUTSIDE;
    return S_OK;
}

HRESULT KVROffice::GetNaturalExtent(DWORD dwAspect, LONG, void*, HDC, DVEXTENTINFO* pExtentInfo,
                                    SIZEL* pSizel)
{
    if (!pExtentInfo || !pSizel)
        return E_POINTER;
    // The control has no size of its own beside its extent; an integral one it cannot give.
    if (dwAspect != DVASPECT_CONTENT || pExtentInfo->dwExtentMode != DVEXTENT_CONTENT)
        return E_NOTIMPL;
    *pSizel = m_aExtent;
    return S_OK;
}

// The site is set as SetClientSite sets it, the events' sink advised on the control's point;
// the property and view sinks are not kept, as the control tells them nothing.
HRESULT KVROffice::QuickActivate(QACONTAINER* pQaContainer, QACONTROL* pQaControl)
{
    if (!pQaContainer || !pQaControl)
        return E_POINTER;
    if (pQaContainer->cbSize < sizeof(QACONTAINER) || pQaControl->cbSize < sizeof(QACONTROL))
        return E_INVALIDARG;
    *pQaControl = QACONTROL{sizeof(QACONTROL), 0, 0, 0, 0, 0};
    const HRESULT hr = SetClientSite(pQaContainer->pClientSite);
    if (FAILED(hr))
        return hr;
    if (pQaContainer->pUnkEventSink)
    {
        CComPtr<IConnectionPoint> xPoint;
        if (SUCCEEDED(FindConnectionPoint(DIID__IKVRoficeEvents, &xPoint)))
            xPoint->Advise(pQaContainer->pUnkEventSink, &pQaControl->dwEventCookie);
    }
    pQaControl->dwMiscStatus = CONTENT_MISC_STATUS;
    GetViewStatus(&pQaControl->dwViewStatus);
    return S_OK;
}

HRESULT KVROffice::SetContentExtent(SIZEL* pSizel)
{
    if (!pSizel)
        return E_POINTER;
    if (pSizel->cx < 0 || pSizel->cy < 0)
        return E_INVALIDARG;
    m_aExtent = *pSizel;
    return S_OK;
}

HRESULT KVROffice::GetContentExtent(SIZEL* pSizel)
{
    return GetExtent(DVASPECT_CONTENT, -1, nullptr, pSizel);
}

HRESULT KVROffice::GetWindow(HWND* phwnd)
{
    if (!phwnd)
        return E_POINTER;
    *phwnd = m_hOfficeContainer;
    return m_hOfficeContainer ? S_OK : E_FAIL;
}

// The container window takes the place, and the office window inside it the place's size.
HRESULT KVROffice::SetObjectRects(const RECT* lprcPosRect, const RECT*)
{
    if (!lprcPosRect)
        return E_POINTER;
    m_aPlace = RECTL{lprcPosRect->left, lprcPosRect->top, lprcPosRect->right, lprcPosRect->bottom};
    return m_hOfficeContainer ? drawEmbedding(*m_aPlace) : S_OK;
}

bool KVROffice::hostDesigns()
{
    CComPtr<IDispatch> xAmbient;
    if (!m_xClientSite ||
        FAILED(m_xClientSite->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&xAmbient))))
        return false;
    DISPPARAMS aNone{nullptr, nullptr, 0, 0};
    CComVariant aUserMode;
    // A host that does not say runs its form.
    if (FAILED(xAmbient->Invoke(DISPID_AMBIENT_USERMODE, IID_NULL, 0, DISPATCH_PROPERTYGET, &aNone,
                                &aUserMode, nullptr, nullptr)) ||
        FAILED(aUserMode.ChangeType(VT_BOOL)))
        return false;
    return aUserMode.boolVal == VARIANT_FALSE;
}

void KVROffice::takeFocus(bool bTellFocus)
{
    if (!m_bUIActive && m_xClientSite)
    {
        CComPtr<IOleInPlaceSite> xSite;
        if (SUCCEEDED(m_xClientSite->QueryInterface(IID_IOleInPlaceSite,
                                                    reinterpret_cast<void**>(&xSite))))
            m_bUIActive = SUCCEEDED(xSite->OnUIActivate());
    }
    CComPtr<IOleControlSite> xControlSite;
    if (bTellFocus && m_xClientSite &&
        SUCCEEDED(m_xClientSite->QueryInterface(IID_IOleControlSite,
                                                reinterpret_cast<void**>(&xControlSite))))
        xControlSite->OnFocus(TRUE);
    if (m_xOfficeWindow)
        InvokeMethodByName(m_xOfficeWindow, u"setFocus", nullptr, 0, nullptr);
}

// Painting is the embedding step at the place last given. Focus makes the control UI-active and
// goes on to the office window, which takes the keys; so does a click, unless the host designs
// its form. Focus that leaves for a window not the control's is told to the site. The rest is
// the host's to handle.
HRESULT KVROffice::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM, LRESULT* plResult)
{
    if (!plResult)
        return E_POINTER;
    *plResult = 0;
    switch (msg)
    {
    case WM_PAINT:
        return m_aPlace ? Draw(reinterpret_cast<HDC>(wParam), &*m_aPlace) : S_FALSE;
    case WM_MOUSEACTIVATE:
        *plResult = MA_ACTIVATE;
        if (!hostDesigns())
            takeFocus(false);
        return S_OK;
    case WM_SETFOCUS:
        takeFocus(true);
        return S_OK;
    case WM_KILLFOCUS:
    {
        // wParam: the window that gets the focus.
        for (HWND h = reinterpret_cast<HWND>(wParam); h; h = ::GetParent(h))
            if (h == m_hOfficeContainer)
                return S_OK;
        CComPtr<IOleControlSite> xControlSite;
        if (m_xClientSite && SUCCEEDED(m_xClientSite->QueryInterface(
                                 IID_IOleControlSite, reinterpret_cast<void**>(&xControlSite))))
            xControlSite->OnFocus(FALSE);
        return S_OK;
    }
    default:
        return S_FALSE;
    }
}

HRESULT KVROffice::DAdvise(FORMATETC* pformatetc, DWORD, IAdviseSink* pAdvSink,
                           DWORD* pdwConnection)
{
    if (!pformatetc || !pAdvSink || !pdwConnection)
        return E_POINTER;
    *pdwConnection = ++m_nLastDataCookie;
    m_aDataSinks.emplace(*pdwConnection, CComPtr<IAdviseSink>(pAdvSink));
    return S_OK;
}

HRESULT KVROffice::DUnadvise(DWORD dwConnection)
{
    return m_aDataSinks.erase(dwConnection) ? S_OK : OLE_E_NOCONNECTION;
}

HRESULT KVROffice::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP)
{
    if (!ppCP)
        return E_POINTER;
    *ppCP = nullptr;
    if (riid != DIID__IKVRoficeEvents)
        return CONNECT_E_NOCONNECTION;
    if (!m_xOwnEvents)
        m_xOwnEvents = CComPtr<IConnectionPoint>(new EventsPoint());
    return comlayer::handOut(m_xOwnEvents.p(), reinterpret_cast<void**>(ppCP));
}

HRESULT KVROffice::GetPages(CAUUID* pPages)
{
    if (!pPages)
        return E_POINTER;
    pPages->cElems = 0;
    pPages->pElems = nullptr;
    return S_OK;
}

HRESULT KVROffice::GetGUID(DWORD dwGuidKind, GUID* pGUID)
{
    if (!pGUID)
        return E_POINTER;
    if (dwGuidKind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
        return E_INVALIDARG;
    *pGUID = DIID__IKVRoficeEvents;
    return S_OK;
}
} // namespace kvroffice
