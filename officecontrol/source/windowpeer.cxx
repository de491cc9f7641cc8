// QOComWindowPeer: hands the office the container window under which it creates its own
// window. The office's bridge reads Bridge_implementedInterfaces to take it for a window peer.
#include "helperobject.hxx"
#include "kvroffice.hxx"

#include <new>

namespace kvroffice
{
const CLSID CLSID_QOComWindowPeer =
    comlayer::guidFromString("{FBF3F397-10A5-4C9B-B915-59F081DBE478}");
const IID IID_IQOComWindowPeer = comlayer::guidFromString("{3786860F-4300-43EC-A35B-A911D4D4401E}");

namespace
{
// clang-format off
const comlayer::MemberTable& peerInterface()
{
    static const comlayer::MemberTable s_aTable(IID_IQOComWindowPeer, {
        {u"getWindowHandle", 1, INVOKE_FUNC, 2, 0},
        {u"getToolkit", 2, INVOKE_FUNC, 0, 0},
        {u"setPointer", 3, INVOKE_FUNC, 1, 0},
        {u"setBackground", 4, INVOKE_FUNC, 1, 0},
        {u"invalidate", 5, INVOKE_FUNC, 1, 0},
        {u"invalidateRect", 6, INVOKE_FUNC, 2, 0},
        {u"dispose", 7, INVOKE_FUNC, 0, 0},
        {u"addEventListener", 8, INVOKE_FUNC, 1, 0},
        {u"removeEventListener", 9, INVOKE_FUNC, 1, 0},
        {u"Bridge_implementedInterfaces", 10, INVOKE_PROPERTYGET, 0, 0},
    });
    return s_aTable;
}
// clang-format on

class QOComWindowPeer : public HelperObject
{
public:
    explicit QOComWindowPeer(comlayer::ModuleLock* pModule) : HelperObject(pModule, peerInterface())
    {
    }
    void SetHandle(HWND h) { m_hWindow = h; }

protected:
    HRESULT Call(DISPID dispIdMember, const comlayer::Arguments&, VARIANT* pVarResult) override
    {
        switch (dispIdMember)
        {
        case 1: // the handle, whatever process and system type are asked for
            if (pVarResult)
            {
                pVarResult->vt = VT_I4;
                pVarResult->lVal = static_cast<LONG>(reinterpret_cast<std::uintptr_t>(m_hWindow));
            }
            return S_OK;
        case 2:
            if (pVarResult)
            {
                pVarResult->vt = VT_DISPATCH;
                pVarResult->pdispVal = nullptr;
            }
            return S_OK;
        case 10:
            return implementedInterfaces(pVarResult);
        default:
            return S_OK;
        }
    }

private:
    static HRESULT implementedInterfaces(VARIANT* pVarResult)
    {
        SAFEARRAY* psa = SafeArrayCreateVector(VT_BSTR, 0, 2);
        if (!psa)
            return E_FAIL;
        const char16_t* aNames[2] = {u"com.tav.quor.awt.XSystemDependentWindowPeer",
                                     u"com.tav.quor.awt.XWindowPeer"};
        for (LONG i = 0; i < 2; ++i)
        {
            CComBSTR aName(aNames[i]);
            SafeArrayPutElement(psa, &i, aName.m_str);
        }
        if (!pVarResult)
            return SafeArrayDestroy(psa);
        pVarResult->vt = VT_ARRAY | VT_BSTR;
        pVarResult->parray = psa;
        return S_OK;
    }

    HWND m_hWindow = nullptr;
};
} // namespace

HRESULT CreateWindowPeerObject(comlayer::ModuleLock* pModule, REFIID riid, void** ppv)
{
    CComPtr<IDispatch> x(new QOComWindowPeer(pModule));
    return x->QueryInterface(riid, ppv);
}

HRESULT CreateWindowPeer(comlayer::ModuleLock* pModule, HWND hWindow, IDispatch** ppPeer)
{
    QOComWindowPeer* p = new (std::nothrow) QOComWindowPeer(pModule);
    if (!p)
        return E_OUTOFMEMORY;
    p->SetHandle(hWindow);
    return comlayer::handOut(static_cast<IDispatch*>(p), reinterpret_cast<void**>(ppPeer));
}
} // namespace kvroffice
