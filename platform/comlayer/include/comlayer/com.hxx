// The COM and OLE automation surface this office's Windows-facing code is written against:
// status codes, GUIDs, IUnknown, IDispatch with a small type information, VARIANT, BSTR and
// SAFEARRAY with their ownership rules, class objects and activation. The names are the
// system's, so code written for them reads as it would on Windows; what lies behind them is
// this library's own (see README.md).
#pragma once

#include <cstddef>
#include <cstdint>

typedef std::int32_t HRESULT;
typedef std::int32_t LONG;
typedef std::uint32_t ULONG;
typedef std::uint32_t DWORD;
typedef std::uint16_t WORD;
typedef std::int16_t SHORT;
typedef std::uint16_t USHORT;
typedef std::uint8_t BYTE;
typedef std::int32_t INT;
typedef std::uint32_t UINT;
typedef std::int32_t BOOL;
typedef std::int64_t LONGLONG;
typedef float FLOAT;
typedef double DOUBLE;
typedef std::uint32_t LCID;
typedef std::int32_t DISPID;
typedef std::uint16_t VARTYPE;
typedef std::int16_t VARIANT_BOOL;
typedef char16_t OLECHAR;
typedef OLECHAR* BSTR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
typedef std::intptr_t WPARAM;
typedef std::intptr_t LPARAM;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// Status codes, with the values callers and peers compare against.
constexpr HRESULT hresultOf(std::uint32_t n)
{
    return static_cast<HRESULT>(n);
}
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = hresultOf(0x80004001);
constexpr HRESULT E_NOINTERFACE = hresultOf(0x80004002);
constexpr HRESULT E_POINTER = hresultOf(0x80004003);
constexpr HRESULT E_FAIL = hresultOf(0x80004005);
constexpr HRESULT E_UNEXPECTED = hresultOf(0x8000FFFF);
constexpr HRESULT E_OUTOFMEMORY = hresultOf(0x8007000E);
constexpr HRESULT E_INVALIDARG = hresultOf(0x80070057);
constexpr HRESULT E_ACCESSDENIED = hresultOf(0x80070005);
constexpr HRESULT CLASS_E_NOAGGREGATION = hresultOf(0x80040110);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = hresultOf(0x80040111);
constexpr HRESULT REGDB_E_CLASSNOTREG = hresultOf(0x80040154);
constexpr HRESULT CO_E_CLASSSTRING = hresultOf(0x800401F3);
constexpr HRESULT DISP_E_UNKNOWNINTERFACE = hresultOf(0x80020001);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = hresultOf(0x80020003);
constexpr HRESULT DISP_E_PARAMNOTFOUND = hresultOf(0x80020004);
constexpr HRESULT DISP_E_TYPEMISMATCH = hresultOf(0x80020005);
constexpr HRESULT DISP_E_UNKNOWNNAME = hresultOf(0x80020006);
constexpr HRESULT DISP_E_BADVARTYPE = hresultOf(0x80020008);
constexpr HRESULT DISP_E_EXCEPTION = hresultOf(0x80020009);
constexpr HRESULT DISP_E_OVERFLOW = hresultOf(0x8002000A);
constexpr HRESULT DISP_E_BADINDEX = hresultOf(0x8002000B);
constexpr HRESULT DISP_E_BADPARAMCOUNT = hresultOf(0x8002000E);
constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = hresultOf(0x8002000F);
constexpr HRESULT STG_E_ABNORMALAPIEXIT = hresultOf(0x800300FA);
constexpr HRESULT MK_S_ASYNCHRONOUS = 0x000401E8;

inline bool SUCCEEDED(HRESULT hr)
{
    return hr >= 0;
}
inline bool FAILED(HRESULT hr)
{
    return hr < 0;
}

struct GUID
{
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};
typedef GUID IID;
typedef GUID CLSID;
typedef const GUID& REFIID;
typedef const GUID& REFCLSID;

bool operator==(const GUID& a, const GUID& b);
inline bool operator!=(const GUID& a, const GUID& b)
{
    return !(a == b);
}

namespace comlayer
{
// A GUID from its registry form, with or without braces ("{88CF4CD1-38C8-...}"); the null
// GUID when the text is no GUID.
GUID guidFromString(const char* pText);
// The registry form in braces, in upper or lower case.
const char* guidToString(const GUID& rGuid, bool bLowerCase, char (&rBuffer)[39]);
} // namespace comlayer

extern const IID IID_NULL;
extern const IID IID_IUnknown;
extern const IID IID_IDispatch;
extern const IID IID_IClassFactory;
extern const IID IID_ITypeInfo;

struct IUnknown
{
    virtual HRESULT QueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

// BSTR: a counted UTF-16 string whose length lies in front of its first character; a null BSTR
// is the empty string.
BSTR SysAllocString(const OLECHAR* psz);
// Null when nLength exceeds what a BSTR can count or memory runs out.
BSTR SysAllocStringLen(const OLECHAR* pch, UINT nLength);
void SysFreeString(BSTR bstr);
UINT SysStringLen(BSTR bstr);

constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
// Compares two BSTRs; 0 less, 1 equal, 2 greater, case-sensitive without flags.
constexpr HRESULT VARCMP_LT = 0;
constexpr HRESULT VARCMP_EQ = 1;
constexpr HRESULT VARCMP_GT = 2;
HRESULT VarBstrCmp(BSTR bstrLeft, BSTR bstrRight, LCID lcid, ULONG dwFlags);

enum VARENUM : VARTYPE
{
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_INT = 22,
    VT_UINT = 23,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
    VT_TYPEMASK = 0x0FFF
};

struct IDispatch;
struct SAFEARRAY;
struct VARIANT;

// Currency: a count of ten-thousandths.
struct CY
{
    LONGLONG int64;
};

struct VARIANT
{
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union
    {
        LONGLONG llVal;
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        FLOAT fltVal;
        DOUBLE dblVal;
        DOUBLE date; // VT_DATE: days since 1899-12-30, the time as the fraction
        CY cyVal;
        VARIANT_BOOL boolVal;
        HRESULT scode;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        signed char cVal;
        USHORT uiVal;
        ULONG ulVal;
        INT intVal;
        UINT uintVal;
        LONG* plVal;
        SHORT* piVal;
        VARIANT_BOOL* pboolVal;
        BSTR* pbstrVal;
        SAFEARRAY** pparray;
        IDispatch** ppdispVal;
        VARIANT* pvarVal;
    };
};
typedef VARIANT VARIANTARG;

void VariantInit(VARIANT* pvarg);
// Frees what the VARIANT owns (string, array, reference) and leaves it VT_EMPTY; a VT_BYREF
// VARIANT owns nothing.
HRESULT VariantClear(VARIANT* pvarg);
// Deep copy: a new string, a copied array, an added reference.
HRESULT VariantCopy(VARIANT* pvargDest, const VARIANT* pvargSrc);
// Converts between the numeric, Boolean and string types; DISP_E_TYPEMISMATCH otherwise,
// DISP_E_OVERFLOW when the value does not fit. By-reference sources are read through.
HRESULT VariantChangeType(VARIANT* pvargDest, const VARIANT* pvarSrc, USHORT wFlags, VARTYPE vt);

// SAFEARRAY: one-dimensional arrays (vectors) of a fixed element type.
struct SAFEARRAYBOUND
{
    ULONG cElements;
    LONG lLbound;
};
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements);
HRESULT SafeArrayDestroy(SAFEARRAY* psa);
HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut);
HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt);
HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound);
HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound);
// pv points at the element's value: a BSTR (copied), an IDispatch* or IUnknown* (referenced),
// a VARIANT (copied), or a number of the element type.
HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
// Writes a copy of the element to pv, of the same kinds.
HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);

// IDispatch.
constexpr WORD DISPATCH_METHOD = 1;
constexpr WORD DISPATCH_PROPERTYGET = 2;
constexpr WORD DISPATCH_PROPERTYPUT = 4;
constexpr WORD DISPATCH_PROPERTYPUTREF = 8;
constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_PROPERTYPUT = -3;

struct DISPPARAMS
{
    VARIANTARG* rgvarg; // the last parameter first
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
};

struct EXCEPINFO
{
    WORD wCode;
    WORD wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    HRESULT scode;
};

// What the type information tells of one member: the kind of a member is the set of invoke
// flags it answers (a property with a get and a put accessor answers both).
enum INVOKEKIND : WORD
{
    INVOKE_FUNC = DISPATCH_METHOD,
    INVOKE_PROPERTYGET = DISPATCH_PROPERTYGET,
    INVOKE_PROPERTYPUT = DISPATCH_PROPERTYPUT,
    INVOKE_PROPERTYPUTREF = DISPATCH_PROPERTYPUTREF
};

struct FUNCDESC
{
    DISPID memid;
    INVOKEKIND invkind;
    LPCOLESTR pName;
    SHORT cParams;    // parameters other than the result
    SHORT cParamsOpt; // of which optional, the last ones
};

struct ITypeInfo : IUnknown
{
    virtual HRESULT GetGuid(GUID* pGuid) = 0;
    virtual HRESULT GetFuncCount(UINT* pcFuncs) = 0;
    // The members in declaration order; the pointers stay valid while the type info lives.
    virtual HRESULT GetFuncDesc(UINT index, FUNCDESC* pFuncDesc) = 0;
    virtual HRESULT GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames, DISPID* pMemId) = 0;

protected:
    ~ITypeInfo() = default;
};

struct IDispatch : IUnknown
{
    virtual HRESULT GetTypeInfoCount(UINT* pctinfo) = 0;
    virtual HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) = 0;
    virtual HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                  DISPID* rgDispId) = 0;
    virtual HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                           DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                           UINT* puArgErr) = 0;

protected:
    ~IDispatch() = default;
};

// Class objects and activation.
struct IClassFactory : IUnknown
{
    virtual HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) = 0;
    virtual HRESULT LockServer(BOOL fLock) = 0;

protected:
    ~IClassFactory() = default;
};

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_ALL = 0x17;
constexpr DWORD REGCLS_MULTIPLEUSE = 1;

HRESULT CoInitialize(void* pvReserved);
void CoUninitialize();
// A class object: first one registered by a running server (CoRegisterClassObject), then the
// in-process server the registry names under CLSID\{...}\InprocServer32, loaded and asked
// through its DllGetClassObject.
HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, void* pvReserved, REFIID riid,
                         void** ppv);
HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid,
                         void** ppv);
HRESULT CoRegisterClassObject(REFCLSID rclsid, IUnknown* pUnk, DWORD dwClsContext, DWORD flags,
                              DWORD* lpdwRegister);
HRESULT CoRevokeClassObject(DWORD dwRegister);
// The CLSID a ProgID names in the registry (ProgID\CLSID).
HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, CLSID* lpclsid);

// The four entry points of an in-process server.
typedef HRESULT (*DllGetClassObjectFunc)(REFCLSID rclsid, REFIID riid, void** ppv);
typedef HRESULT (*DllFunc)();

// Safety answer of scriptable controls.
extern const IID IID_IObjectSafety;
constexpr DWORD INTERFACESAFE_FOR_UNTRUSTED_CALLER = 1;
constexpr DWORD INTERFACESAFE_FOR_UNTRUSTED_DATA = 2;
struct IObjectSafety : IUnknown
{
    virtual HRESULT GetInterfaceSafetyOptions(REFIID riid, DWORD* pdwSupportedOptions,
                                              DWORD* pdwEnabledOptions) = 0;
    virtual HRESULT SetInterfaceSafetyOptions(REFIID riid, DWORD dwOptionSetMask,
                                              DWORD dwEnabledOptions) = 0;

protected:
    ~IObjectSafety() = default;
};
