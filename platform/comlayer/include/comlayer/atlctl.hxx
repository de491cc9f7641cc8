// ATL's bind-status callback download: a location bound asynchronously to a stream, each
// received chunk handed to a member function of the caller, and once more with no bytes at
// the end, successfully or not.
#pragma once

#include <comlayer/atl.hxx>
#include <comlayer/ole.hxx>
#include <comlayer/urlmon.hxx>

#include <vector>

template <class T>
class CBindStatusCallback : public IBindStatusCallback, public comlayer::RefCountedObject
{
public:
    typedef void (T::*ATL_PDATAAVAILABLE)(CBindStatusCallback<T>* pbsc, BYTE* pBytes, DWORD dwSize);

    CBindStatusCallback() : RefCountedObject(nullptr) {}

    // Starts the download of bstrURL; the host's bind host (a service of pUnkContainer, the
    // client site) makes and binds the moniker when it offers one. ppHold, when given,
    // receives the callback object (with a reference for the caller), through which the caller can
    // abort the download. Relative locations are not resolved here.
    static HRESULT Download(T* pT, ATL_PDATAAVAILABLE pFunc, BSTR bstrURL,
                            IUnknown* pUnkContainer = nullptr, BOOL bRelative = FALSE,
                            CBindStatusCallback<T>** ppHold = nullptr)
    {
        (void)bRelative;
        CComPtr<CBindStatusCallback<T>> x(new CBindStatusCallback<T>);
        if (ppHold)
        {
            *ppHold = x;
            x->AddRef();
        }
        return x->StartAsyncDownload(pT, pFunc, bstrURL, pUnkContainer);
    }

    HRESULT StartAsyncDownload(T* pT, ATL_PDATAAVAILABLE pFunc, BSTR bstrURL,
                               IUnknown* pUnkContainer)
    {
        m_pT = pT;
        m_pFunc = pFunc;
        m_nTotalRead = 0;
        CComPtr<IBindHost> xHost;
        CComPtr<IServiceProvider> xProvider;
        if (pUnkContainer &&
            SUCCEEDED(pUnkContainer->QueryInterface(IID_IServiceProvider,
                                                    reinterpret_cast<void**>(&xProvider))) &&
            xProvider)
            xProvider->QueryService(SID_IBindHost, IID_IBindHost, reinterpret_cast<void**>(&xHost));
        CComPtr<IBindCtx> xContext;
        HRESULT hr = CreateAsyncBindCtx(0, this, nullptr, &xContext);
        if (FAILED(hr))
            return hr;
        CComPtr<IMoniker> xMoniker;
        CComPtr<IStream> xStream;
        if (xHost)
        {
            hr = xHost->CreateMoniker(bstrURL, xContext, &xMoniker, 0);
            if (SUCCEEDED(hr))
                hr = xHost->MonikerBindToStorage(xMoniker, xContext, this, IID_IStream,
                                                 reinterpret_cast<void**>(&xStream));
        }
        else
        {
            hr = CreateURLMoniker(nullptr, bstrURL, &xMoniker);
            if (SUCCEEDED(hr))
                hr = xMoniker->BindToStorage(xContext, nullptr, IID_IStream,
                                             reinterpret_cast<void**>(&xStream));
        }
        return hr;
    }

    // Ends a running download: the caller's function hears the end (no bytes) once more.
    HRESULT Abort() { return m_xBinding ? m_xBinding->Abort() : S_FALSE; }
    // How the download ended: S_OK, or the failure the binding reported (E_ABORT when aborted).
    HRESULT StopResult() const { return m_hrStop; }

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IBindStatusCallback)
            return comlayer::handOut(static_cast<IBindStatusCallback*>(this), ppv);
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return InternalAddRef(); }
    ULONG Release() override { return InternalRelease(); }

    HRESULT OnStartBinding(DWORD, IBinding* pib) override
    {
        m_xBinding = pib;
        return S_OK;
    }
    HRESULT OnProgress(ULONG, ULONG, ULONG, LPCOLESTR) override { return S_OK; }
    HRESULT OnStopBinding(HRESULT hresult, LPCOLESTR) override
    {
        m_hrStop = hresult;
        CComPtr<CBindStatusCallback<T>> xHold(this);
        T* pT = m_pT;
        m_pT = nullptr;
        m_xBinding.Release();
        if (pT)
            (pT->*m_pFunc)(this, nullptr, 0);
        return S_OK;
    }
    HRESULT GetBindInfo(DWORD* grfBINDF, BINDINFO*) override
    {
        *grfBINDF =
            BINDF_ASYNCHRONOUS | BINDF_ASYNCSTORAGE | BINDF_GETNEWESTVERSION | BINDF_NOWRITECACHE;
        return S_OK;
    }
    HRESULT OnDataAvailable(DWORD, DWORD dwSize, FORMATETC*, STGMEDIUM* pstgmed) override
    {
        if (!pstgmed || pstgmed->tymed != TYMED_ISTREAM || !pstgmed->pstm || dwSize <= m_nTotalRead)
            return S_OK;
        CComPtr<CBindStatusCallback<T>> xHold(this);
        std::vector<BYTE> aBytes(dwSize - m_nTotalRead);
        ULONG nRead = 0;
        pstgmed->pstm->Read(aBytes.data(), static_cast<ULONG>(aBytes.size()), &nRead);
        m_nTotalRead += nRead;
        if (nRead && m_pT)
            (m_pT->*m_pFunc)(this, aBytes.data(), nRead);
        return S_OK;
    }

private:
    T* m_pT = nullptr;
    ATL_PDATAAVAILABLE m_pFunc = nullptr;
    CComPtr<IBinding> m_xBinding;
    DWORD m_nTotalRead = 0;
    HRESULT m_hrStop = S_OK;
};
