// URL monikers and asynchronous binding as a control's download code uses them: a URL moniker
// bound to a stream reads its location on a thread of its own, and the bind-status callback
// hears of the data, the progress and the end on the user-interface thread, when that thread
// runs the pending callbacks (comlayer::PumpBindings stands for the host's message loop).
#pragma once

#include <comlayer/com.hxx>

extern const IID IID_IStream;
extern const IID IID_IBinding;
extern const IID IID_IBindStatusCallback;
extern const IID IID_IBindCtx;
extern const IID IID_IMoniker;
extern const IID IID_IBindHost;
extern const GUID SID_IBindHost;

constexpr HRESULT INET_E_INVALID_URL = hresultOf(0x800C0002);
constexpr HRESULT INET_E_CANNOT_CONNECT = hresultOf(0x800C0004);
constexpr HRESULT INET_E_RESOURCE_NOT_FOUND = hresultOf(0x800C0005);
constexpr HRESULT INET_E_OBJECT_NOT_FOUND = hresultOf(0x800C0006);
constexpr HRESULT INET_E_DATA_NOT_AVAILABLE = hresultOf(0x800C0007);
constexpr HRESULT INET_E_DOWNLOAD_FAILURE = hresultOf(0x800C0008);
constexpr HRESULT INET_E_UNKNOWN_PROTOCOL = hresultOf(0x800C000D);
constexpr HRESULT E_ABORT = hresultOf(0x80004004);

enum BINDSTATUS : ULONG
{
    BINDSTATUS_CONNECTING = 2,
    BINDSTATUS_BEGINDOWNLOADDATA = 4,
    BINDSTATUS_DOWNLOADINGDATA = 5,
    BINDSTATUS_ENDDOWNLOADDATA = 6,
};

enum BSCF : DWORD
{
    BSCF_FIRSTDATANOTIFICATION = 0x1,
    BSCF_INTERMEDIATEDATANOTIFICATION = 0x2,
    BSCF_LASTDATANOTIFICATION = 0x4,
};

enum BINDF : DWORD
{
    BINDF_ASYNCHRONOUS = 0x1,
    BINDF_ASYNCSTORAGE = 0x2,
    BINDF_GETNEWESTVERSION = 0x10,
    BINDF_NOWRITECACHE = 0x20,
};

enum TYMED : DWORD
{
    TYMED_ISTREAM = 4,
};

struct IStream : IUnknown
{
    // S_FALSE when fewer bytes than asked for are there now (none once the end is reached).
    virtual HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) = 0;

protected:
    ~IStream() = default;
};

struct FORMATETC
{
    std::uint16_t cfFormat;
    void* ptd;
    DWORD dwAspect;
    LONG lindex;
    DWORD tymed;
};

struct STGMEDIUM
{
    DWORD tymed;
    IStream* pstm;
    IUnknown* pUnkForRelease;
};

struct BINDINFO
{
    ULONG cbSize;
};

struct IBinding : IUnknown
{
    // Ends the binding: no data callback follows, OnStopBinding hears E_ABORT.
    virtual HRESULT Abort() = 0;

protected:
    ~IBinding() = default;
};

struct IBindStatusCallback : IUnknown
{
    virtual HRESULT OnStartBinding(DWORD dwReserved, IBinding* pib) = 0;
    virtual HRESULT OnProgress(ULONG ulProgress, ULONG ulProgressMax, ULONG ulStatusCode,
                               LPCOLESTR szStatusText) = 0;
    virtual HRESULT OnStopBinding(HRESULT hresult, LPCOLESTR szError) = 0;
    virtual HRESULT GetBindInfo(DWORD* grfBINDF, BINDINFO* pbindinfo) = 0;
    virtual HRESULT OnDataAvailable(DWORD grfBSCF, DWORD dwSize, FORMATETC* pformatetc,
                                    STGMEDIUM* pstgmed) = 0;

protected:
    ~IBindStatusCallback() = default;
};

// The bind context of one asynchronous binding: it carries the caller's callback.
struct IBindCtx : IUnknown
{
    virtual IBindStatusCallback* Callback() = 0;

protected:
    ~IBindCtx() = default;
};

struct IMoniker : IUnknown
{
    // Only a stream (IID_IStream) is offered; MK_S_ASYNCHRONOUS once the binding runs.
    virtual HRESULT BindToStorage(IBindCtx* pbc, IMoniker* pmkToLeft, REFIID riid,
                                  void** ppvObj) = 0;

protected:
    ~IMoniker() = default;
};

// What a host offers to make and bind the monikers of its page (SID_IBindHost).
struct IBindHost : IUnknown
{
    virtual HRESULT CreateMoniker(LPCOLESTR szName, IBindCtx* pBC, IMoniker** ppmk,
                                  DWORD dwReserved) = 0;
    virtual HRESULT MonikerBindToStorage(IMoniker* pMk, IBindCtx* pBC, IBindStatusCallback* pBSC,
                                         REFIID riid, void** ppvObj) = 0;

protected:
    ~IBindHost() = default;
};

// http:// and file:// locations; others are refused by the binding (INET_E_UNKNOWN_PROTOCOL).
HRESULT CreateURLMoniker(IMoniker* pmkContext, LPCOLESTR szURL, IMoniker** ppmk);
HRESULT CreateAsyncBindCtx(DWORD reserved, IBindStatusCallback* pBSCb, void* pEFetc,
                           IBindCtx** ppBC);

namespace comlayer
{
// Runs the bindings' callbacks that are due, on the caller's (the user-interface) thread.
// With bWait, waits until at least one is due or no binding runs. False when no binding runs
// and none is due any more.
bool PumpBindings(bool bWait);
} // namespace comlayer
