// GUIDs, BSTR, VARIANT and SAFEARRAY.
#include <comlayer/com.hxx>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

// Supplies the basic COM values: identifiers, counted strings, variants and one-dimensional
// arrays. Ownership ties them together: a VARIANT without VT_BYREF owns its string, array or
// interface reference, VariantClear gives that up and VariantCopy makes a second one. Arrays keep
// their elements as VARIANTs, so copying and destroying them run through the same two functions,
// which in turn call the array functions for nested arrays. Conversions read the source without
// owning it, go through a double for most types, and replace the target only once the result is
// complete.
bool operator==(const GUID& a, const GUID& b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

namespace comlayer
{
// Drops braces and dashes wherever they stand and needs exactly 32 characters to remain; null or
// another length gives the all-zero GUID. It uses nothing but its argument and locals, so
// constants in other files can call it during their own initialisation.
GUID guidFromString(const char* pText)
{
    GUID aGuid{};
    if (!pText)
        return aGuid;
    std::string aHex;
    for (const char* p = pText; *p; ++p)
        if (*p != '{' && *p != '}' && *p != '-')
            aHex += *p;
    if (aHex.size() != 32)
        return GUID{};
    auto part = [&](std::size_t nPos, std::size_t nLen) -> unsigned long long
    {
        std::string a = aHex.substr(nPos, nLen);
        char* pEnd = nullptr;
        unsigned long long n = std::strtoull(a.c_str(), &pEnd, 16);
        // A part with a character that is not a hex digit counts as 0, while the other parts keep
        // their values.
        return (pEnd && *pEnd == 0) ? n : 0;
    };
    aGuid.Data1 = static_cast<std::uint32_t>(part(0, 8));
    aGuid.Data2 = static_cast<std::uint16_t>(part(8, 4));
    aGuid.Data3 = static_cast<std::uint16_t>(part(12, 4));
    // The last eight bytes are read pair by pair from position 16, so "C000000000000046" gives C0
    // first and 46, from position 30, last.
    for (int i = 0; i < 8; ++i)
        aGuid.Data4[i] = static_cast<std::uint8_t>(part(16 + 2 * i, 2));
    return aGuid;
}

// The text takes 2 braces, 4 dashes and 32 digits, 38 characters, plus the terminating zero.
// Passing the array by reference makes the compiler insist on that size. The result points into
// the caller's buffer.
const char* guidToString(const GUID& rGuid, bool bLowerCase, char (&rBuffer)[39])
{
    const char* pFormat = bLowerCase ? "{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}"
                                     : "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}";
    std::snprintf(rBuffer, sizeof rBuffer, pFormat, rGuid.Data1, rGuid.Data2, rGuid.Data3,
                  rGuid.Data4[0], rGuid.Data4[1], rGuid.Data4[2], rGuid.Data4[3], rGuid.Data4[4],
                  rGuid.Data4[5], rGuid.Data4[6], rGuid.Data4[7]);
    return rBuffer;
}
} // namespace comlayer

const IID IID_NULL{};
const IID IID_IUnknown = comlayer::guidFromString("00000000-0000-0000-C000-000000000046");
const IID IID_IDispatch = comlayer::guidFromString("00020400-0000-0000-C000-000000000046");
const IID IID_IClassFactory = comlayer::guidFromString("00000001-0000-0000-C000-000000000046");
const IID IID_ITypeInfo = comlayer::guidFromString("00020401-0000-0000-C000-000000000046");
const IID IID_IObjectSafety = comlayer::guidFromString("CB5BDC81-93C1-11CF-8F20-00805F2CD064");

// BSTR: a 32-bit byte count, then the characters and a terminating zero.
namespace
{
// Keeps the byte count within the 32-bit prefix and leaves room for the prefix and terminator.
constexpr UINT MAX_BSTR_CHARS = 0x7FFFFFF0u / sizeof(OLECHAR);
}

// Returns a pointer just past the count, not to the start of the block, so it must be freed with
// SysFreeString. "ab" takes 4 + 3 * 2 = 10 bytes and stores the count 4, which leaves out the
// terminator. A null pch gives nLength zero characters to fill in.
BSTR SysAllocStringLen(const OLECHAR* pch, UINT nLength)
{
    if (nLength > MAX_BSTR_CHARS)
        return nullptr;
    void* pBlock = std::malloc(sizeof(std::uint32_t) + (nLength + 1) * sizeof(OLECHAR));
    if (!pBlock)
        return nullptr;
    *static_cast<std::uint32_t*>(pBlock) = static_cast<std::uint32_t>(nLength * sizeof(OLECHAR));
    BSTR p = reinterpret_cast<BSTR>(static_cast<char*>(pBlock) + sizeof(std::uint32_t));
    if (pch)
        std::memcpy(p, pch, nLength * sizeof(OLECHAR));
    else
        std::memset(p, 0, nLength * sizeof(OLECHAR));
    p[nLength] = 0;
    return p;
}

// Stops at the first zero character; text with zeros inside needs SysAllocStringLen. Null stays
// null, whereas "" gives an allocated empty string.
BSTR SysAllocString(const OLECHAR* psz)
{
    if (!psz)
        return nullptr;
    UINT n = 0;
    while (psz[n])
        ++n;
    return SysAllocStringLen(psz, n);
}

void SysFreeString(BSTR bstr)
{
    if (bstr)
        std::free(reinterpret_cast<char*>(bstr) - sizeof(std::uint32_t));
}

// Reads the stored count instead of searching for a zero, so embedded zeros are counted. Null has
// length 0, like an empty string.
UINT SysStringLen(BSTR bstr)
{
    if (!bstr)
        return 0;
    return *reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(bstr) -
                                             sizeof(std::uint32_t)) /
           sizeof(OLECHAR);
}

// Compares code unit by code unit, so case matters, and the locale and flags have no influence.
// Null equals the empty string.
HRESULT VarBstrCmp(BSTR bstrLeft, BSTR bstrRight, LCID, ULONG)
{
    std::u16string a(bstrLeft ? bstrLeft : u"", SysStringLen(bstrLeft));
    std::u16string b(bstrRight ? bstrRight : u"", SysStringLen(bstrRight));
    int n = a.compare(b);
    return n < 0 ? VARCMP_LT : (n == 0 ? VARCMP_EQ : VARCMP_GT);
}

// SAFEARRAY: every element is kept as a VARIANT of the array's element type.
struct SAFEARRAY
{
    VARTYPE vt;
    // The index callers use for the first element: with 1 here, index 3 means aElements[2].
    LONG lLbound;
    std::vector<VARIANT> aElements;
};

// Overwrites without releasing, so it is for fresh memory or for values whose ownership has passed
// on; a filled VARIANT needs VariantClear.
void VariantInit(VARIANT* pvarg)
{
    std::memset(pvarg, 0, sizeof(VARIANT));
    pvarg->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* pvarg)
{
    if (!pvarg)
        return E_INVALIDARG;
    // A reference does not own what it points to, so it is only reset. This must come before the
    // array test, because a by-reference array carries both bits.
    if (pvarg->vt & VT_BYREF)
    {
        VariantInit(pvarg);
        return S_OK;
    }
    if (pvarg->vt & VT_ARRAY)
        SafeArrayDestroy(pvarg->parray);
    else if (pvarg->vt == VT_BSTR)
        SysFreeString(pvarg->bstrVal);
    else if ((pvarg->vt == VT_DISPATCH || pvarg->vt == VT_UNKNOWN) && pvarg->punkVal)
        pvarg->punkVal->Release();
    VariantInit(pvarg);
    return S_OK;
}

// The target must be initialised, as its old value is released. On failure it is left unchanged.
HRESULT VariantCopy(VARIANT* pvargDest, const VARIANT* pvargSrc)
{
    if (!pvargDest || !pvargSrc)
        return E_INVALIDARG;
    if (pvargDest == pvargSrc)
        return S_OK;
    VARIANT aCopy = *pvargSrc;
    // The bitwise copy above suffices for plain values and for references, where both VARIANTs
    // then point to the same variable. The owning types get a string, array or reference count of
    // their own here.
    if (!(pvargSrc->vt & VT_BYREF))
    {
        if (pvargSrc->vt & VT_ARRAY)
        {
            HRESULT hr = SafeArrayCopy(pvargSrc->parray, &aCopy.parray);
            if (FAILED(hr))
                return hr;
        }
        else if (pvargSrc->vt == VT_BSTR && pvargSrc->bstrVal)
        {
            aCopy.bstrVal = SysAllocStringLen(pvargSrc->bstrVal, SysStringLen(pvargSrc->bstrVal));
            if (!aCopy.bstrVal)
                return E_OUTOFMEMORY;
        }
        else if ((pvargSrc->vt == VT_DISPATCH || pvargSrc->vt == VT_UNKNOWN) && pvargSrc->punkVal)
            pvargSrc->punkVal->AddRef();
    }
    // Cleared only after the copy is complete: the old target may hold the last reference to
    // something the source is part of.
    VariantClear(pvargDest);
    *pvargDest = aCopy;
    return S_OK;
}

namespace
{
// The source's value as a shallow VARIANT without VT_BYREF.
bool readThrough(const VARIANT* pSrc, VARIANT& rOut)
{
    rOut = *pSrc;
    if (!(pSrc->vt & VT_BYREF))
        return true;
    rOut.vt = pSrc->vt & ~VT_BYREF;
    switch (rOut.vt)
    {
    case VT_I4:
        rOut.lVal = *pSrc->plVal;
        return true;
    case VT_I2:
        rOut.iVal = *pSrc->piVal;
        return true;
    case VT_BOOL:
        rOut.boolVal = *pSrc->pboolVal;
        return true;
    case VT_BSTR:
        rOut.bstrVal = *pSrc->pbstrVal;
        return true;
    case VT_DISPATCH:
        rOut.pdispVal = *pSrc->ppdispVal;
        return true;
    case VT_VARIANT:
        // The VARIANT pointed to may itself be a reference, so it is followed in the same way.
        return readThrough(pSrc->pvarVal, rOut);
    default:
        return false;
    }
}

// Gives false for a value with no numeric meaning, such as an object or an array. An empty VARIANT
// counts as 0.
bool asDouble(const VARIANT& r, double& f)
{
    switch (r.vt)
    {
    case VT_I1:
        f = r.cVal;
        return true;
    case VT_UI1:
        f = r.bVal;
        return true;
    case VT_I2:
        f = r.iVal;
        return true;
    case VT_UI2:
        f = r.uiVal;
        return true;
    case VT_I4:
    case VT_INT:
        f = r.lVal;
        return true;
    case VT_UI4:
    case VT_UINT:
        f = r.ulVal;
        return true;
    case VT_I8:
        f = static_cast<double>(r.llVal);
        return true;
    case VT_R4:
        f = r.fltVal;
        return true;
    case VT_R8:
    case VT_DATE:
        f = r.dblVal;
        return true;
    case VT_CY:
        // A currency is an integer count of ten-thousandths, so 12345 stands for 1.2345.
        f = static_cast<double>(r.cyVal.int64) / 10000;
        return true;
    case VT_BOOL:
        // True is -1 in COM, as VARIANT_TRUE has all bits set.
        f = r.boolVal ? -1 : 0;
        return true;
    case VT_EMPTY:
        f = 0;
        return true;
    case VT_BSTR:
    {
        std::string a;
        for (UINT i = 0; i < SysStringLen(r.bstrVal); ++i)
        {
            if (r.bstrVal[i] > 0x7F)
                return false;
            a += static_cast<char>(r.bstrVal[i]);
        }
        if (a == "True" || a == "true")
        {
            f = -1;
            return true;
        }
        if (a == "False" || a == "false")
        {
            f = 0;
            return true;
        }
        char* pEnd = nullptr;
        errno = 0;
        f = std::strtod(a.c_str(), &pEnd);
        // The number must reach the end of the text: "12" is accepted, while "12x" and an empty
        // string are not. errno, cleared before, catches values out of range such as "1e999".
        return !a.empty() && pEnd && *pEnd == 0 && errno == 0;
    }
    default:
        return false;
    }
}

// A currency as its exact decimal text, without trailing zeros of the fraction.
BSTR formatCurrency(LONGLONG n)
{
    const bool bNegative = n < 0;
    // Through the unsigned type, so that the lowest value keeps its magnitude.
    const unsigned long long u =
        bNegative ? 0 - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    // For -12500 the whole part is 1 and the fraction 2500, which loses its zeros to become "25",
    // so the text is "-1.25".
    std::string a = std::to_string(u / 10000);
    unsigned long long nFraction = u % 10000;
    if (nFraction)
    {
        char aDigits[8];
        // The leading zeros count: a fraction of 5 must become "0005", so that 10005 reads
        // "1.0005". It is not zero here, so the loop below stops before the string is empty.
        std::snprintf(aDigits, sizeof aDigits, "%04llu", nFraction);
        std::string b(aDigits);
        while (b.back() == '0')
            b.pop_back();
        a += "." + b;
    }
    if (bNegative)
        a = "-" + a;
    std::u16string w(a.begin(), a.end());
    return SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
}

// Whole numbers below 1e15 are written without an exponent. The rest get 15 significant digits,
// which hides binary noise: 0.1 + 0.2 reads "0.3".
BSTR formatNumber(double f)
{
    char aBuf[64];
    if (f == std::floor(f) && std::fabs(f) < 1e15)
        std::snprintf(aBuf, sizeof aBuf, "%.0f", f);
    else
        std::snprintf(aBuf, sizeof aBuf, "%.15g", f);
    std::u16string a(aBuf, aBuf + std::strlen(aBuf));
    return SysAllocStringLen(a.data(), static_cast<UINT>(a.size()));
}

// NaN fails both comparisons, so it is refused before it reaches a rounding function.
template <class T> bool fits(double f)
{
    return f >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
           f <= static_cast<double>(std::numeric_limits<T>::max());
}
} // namespace

// Source and target may be the same VARIANT. The result is built in a local one and the target is
// cleared last, so an error also leaves the target as it was.
HRESULT VariantChangeType(VARIANT* pvargDest, const VARIANT* pvarSrc, USHORT, VARTYPE vt)
{
    if (!pvargDest || !pvarSrc)
        return E_INVALIDARG;
    VARIANT aSrc;
    if (!readThrough(pvarSrc, aSrc))
        return DISP_E_TYPEMISMATCH;
    // Equal types are copied rather than converted. This is the way through for objects and
    // arrays, which asDouble refuses.
    if (aSrc.vt == vt)
    {
        VARIANT aCopy;
        VariantInit(&aCopy);
        // aSrc only borrows its contents, so a real copy is needed before the target, perhaps the
        // same VARIANT, is cleared.
        HRESULT hr = VariantCopy(&aCopy, &aSrc);
        if (FAILED(hr))
            return hr;
        VariantClear(pvargDest);
        *pvargDest = aCopy;
        return S_OK;
    }
    VARIANT aOut;
    VariantInit(&aOut);
    aOut.vt = vt;
    double f = 0;
    if (vt == VT_BSTR)
    {
        // Booleans and currencies come before the general numeric way, which would write True as
        // "-1" and take a currency through a double.
        if (aSrc.vt == VT_BOOL)
            aOut.bstrVal = SysAllocString(aSrc.boolVal ? u"True" : u"False");
        else if (aSrc.vt == VT_CY)
            aOut.bstrVal = formatCurrency(aSrc.cyVal.int64);
        else if (asDouble(aSrc, f) && aSrc.vt != VT_EMPTY)
            aOut.bstrVal = formatNumber(f);
        else if (aSrc.vt == VT_EMPTY)
            aOut.bstrVal = SysAllocString(u"");
        else
            return DISP_E_TYPEMISMATCH;
        if (!aOut.bstrVal)
            return E_OUTOFMEMORY;
    }
    else
    {
        if (!asDouble(aSrc, f))
            return DISP_E_TYPEMISMATCH;
        switch (vt)
        {
        case VT_I2:
            if (!fits<SHORT>(f))
                return DISP_E_OVERFLOW;
            aOut.iVal = static_cast<SHORT>(std::lround(f));
            break;
        case VT_I4:
        case VT_INT:
            if (!fits<LONG>(f))
                return DISP_E_OVERFLOW;
            aOut.lVal = static_cast<LONG>(std::lround(f));
            break;
        case VT_UI1:
            if (!fits<BYTE>(f))
                return DISP_E_OVERFLOW;
            aOut.bVal = static_cast<BYTE>(std::lround(f));
            break;
        case VT_R4:
            aOut.fltVal = static_cast<FLOAT>(f);
            break;
        case VT_R8:
        case VT_DATE:
            aOut.dblVal = f;
            break;
        case VT_I8:
            if (!fits<LONGLONG>(f))
                return DISP_E_OVERFLOW;
            aOut.llVal = std::llround(f);
            break;
        // Scales to ten-thousandths, so 1.5 is stored as 15000. The upper bound is exclusive
        // because 2^63 is one more than a LONGLONG can hold, and the negated form of the test
        // catches NaN as well.
        case VT_CY:
            // To the nearest ten-thousandth, halves to the even one as COM rounds.
            if (!(f * 10000 >= -0x1p63 && f * 10000 < 0x1p63))
                return DISP_E_OVERFLOW;
            aOut.cyVal.int64 = static_cast<LONGLONG>(std::nearbyint(f * 10000));
            break;
        case VT_BOOL:
            // Any value but zero is true and is stored as VARIANT_TRUE, not as the number itself.
            aOut.boolVal = f != 0 ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        default:
            return DISP_E_TYPEMISMATCH;
        }
    }
    VariantClear(pvargDest);
    *pvargDest = aOut;
    return S_OK;
}

// Makes an array of one dimension with zeroed elements, or returns null for more than 16777216 of
// them. VariantClear, or the owner directly, must hand it to SafeArrayDestroy.
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements)
{
    if (cElements > 0x1000000)
        return nullptr;
    SAFEARRAY* psa = new (std::nothrow) SAFEARRAY{vt, lLbound, {}};
    if (!psa)
        return nullptr;
    psa->aElements.resize(cElements);
    for (VARIANT& r : psa->aElements)
    {
        VariantInit(&r);
        // The elements of a VARIANT array start out empty, since each may later take a type of its
        // own; in other arrays they carry the array's type from the start.
        r.vt = vt == VT_VARIANT ? static_cast<VARTYPE>(VT_EMPTY) : vt;
    }
    return psa;
}

// Releases what the elements own before the array goes; the vector alone would free just the
// VARIANTs. Null is accepted, so clearing a VARIANT with a null array works.
HRESULT SafeArrayDestroy(SAFEARRAY* psa)
{
    if (!psa)
        return S_OK;
    for (VARIANT& r : psa->aElements)
        VariantClear(&r);
    delete psa;
    return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut)
{
    if (!ppsaOut)
        return E_POINTER;
    *ppsaOut = nullptr;
    if (!psa)
        return S_OK;
    // Starts with no elements and adds finished copies one at a time, so that after a failure
    // SafeArrayDestroy releases exactly the copies made.
    SAFEARRAY* pCopy = SafeArrayCreateVector(psa->vt, psa->lLbound, 0);
    if (!pCopy)
        return E_OUTOFMEMORY;
    for (const VARIANT& r : psa->aElements)
    {
        VARIANT a;
        VariantInit(&a);
        HRESULT hr = VariantCopy(&a, &r);
        if (FAILED(hr))
        {
            SafeArrayDestroy(pCopy);
            return hr;
        }
        // The bits move into the array and ownership with them, so the local VARIANT must not be
        // cleared.
        pCopy->aElements.push_back(a);
    }
    *ppsaOut = pCopy;
    return S_OK;
}

HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt)
{
    if (!psa || !pvt)
        return E_INVALIDARG;
    *pvt = psa->vt;
    return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound)
{
    if (!psa || !plLbound)
        return E_INVALIDARG;
    // Dimensions count from 1, and there is just the one.
    if (nDim != 1)
        return DISP_E_BADINDEX;
    *plLbound = psa->lLbound;
    return S_OK;
}

// The bound is inclusive: three elements from 0 give 2. An empty array gives one less than its
// lower bound, so a loop from lower to upper bound does not run.
HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound)
{
    if (!psa || !plUbound)
        return E_INVALIDARG;
    if (nDim != 1)
        return DISP_E_BADINDEX;
    *plUbound = psa->lLbound + static_cast<LONG>(psa->aElements.size()) - 1;
    return S_OK;
}

namespace
{
// Turns a caller's index into a pointer to the element, or null when it is out of range. The
// pointer belongs to the array and holds until the element list changes.
VARIANT* elementAt(SAFEARRAY* psa, LONG* rgIndices)
{
    if (!psa || !rgIndices)
        return nullptr;
    // Subtracts in 64 bits, since a large index and a negative lower bound could overflow a LONG.
    long long n = static_cast<long long>(rgIndices[0]) - psa->lLbound;
    if (n < 0 || n >= static_cast<long long>(psa->aElements.size()))
        return nullptr;
    return &psa->aElements[static_cast<std::size_t>(n)];
}
} // namespace

// What pv means depends on the array's type: for strings and objects it is the BSTR or interface
// pointer itself, for the others the address of the value. The array stores its own copy or
// reference, and the caller keeps what it passed.
HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv)
{
    VARIANT* pElement = elementAt(psa, rgIndices);
    if (!pElement)
        return DISP_E_BADINDEX;
    VARIANT aNew;
    VariantInit(&aNew);
    switch (psa->vt)
    {
    case VT_VARIANT:
    {
        HRESULT hr = VariantCopy(&aNew, static_cast<const VARIANT*>(pv));
        if (FAILED(hr))
            return hr;
        break;
    }
    case VT_BSTR:
    {
        BSTR b = static_cast<BSTR>(pv);
        aNew.vt = VT_BSTR;
        // A null string is stored as an allocated empty one, as its length is 0.
        aNew.bstrVal = SysAllocStringLen(b, SysStringLen(b));
        if (b && !aNew.bstrVal)
            return E_OUTOFMEMORY;
        break;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN:
        aNew.vt = psa->vt;
        aNew.punkVal = static_cast<IUnknown*>(pv);
        if (aNew.punkVal)
            aNew.punkVal->AddRef();
        break;
    case VT_I4:
        aNew.vt = VT_I4;
        aNew.lVal = *static_cast<LONG*>(pv);
        break;
    case VT_I2:
        aNew.vt = VT_I2;
        aNew.iVal = *static_cast<SHORT*>(pv);
        break;
    case VT_UI1:
    case VT_I1:
        aNew.vt = psa->vt;
        aNew.bVal = *static_cast<BYTE*>(pv);
        break;
    case VT_BOOL:
        aNew.vt = VT_BOOL;
        aNew.boolVal = *static_cast<VARIANT_BOOL*>(pv);
        break;
    default:
        return DISP_E_BADVARTYPE;
    }
    // The old element is released only now, so storing an element's own string or object back into
    // its place works.
    VariantClear(pElement);
    *pElement = aNew;
    return S_OK;
}

// Hands out a copy the caller owns: a string must be freed, an interface released and a VARIANT
// cleared.
HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv)
{
    VARIANT* pElement = elementAt(psa, rgIndices);
    if (!pElement)
        return DISP_E_BADINDEX;
    if (!pv)
        return E_INVALIDARG;
    switch (psa->vt)
    {
    case VT_VARIANT:
    {
        VARIANT* pOut = static_cast<VARIANT*>(pv);
        // The caller's VARIANT is treated as raw memory and its old contents are not released, so
        // it should hold nothing when passed in.
        VariantInit(pOut);
        return VariantCopy(pOut, pElement);
    }
    case VT_BSTR:
        *static_cast<BSTR*>(pv) =
            SysAllocStringLen(pElement->bstrVal, SysStringLen(pElement->bstrVal));
        return S_OK;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        *static_cast<IUnknown**>(pv) = pElement->punkVal;
        // The reference is counted for the caller; an element never set gives null.
        if (pElement->punkVal)
            pElement->punkVal->AddRef();
        return S_OK;
    case VT_I4:
        *static_cast<LONG*>(pv) = pElement->lVal;
        return S_OK;
    case VT_I2:
        *static_cast<SHORT*>(pv) = pElement->iVal;
        return S_OK;
    case VT_UI1:
    case VT_I1:
        *static_cast<BYTE*>(pv) = pElement->bVal;
        return S_OK;
    case VT_BOOL:
        *static_cast<VARIANT_BOOL*>(pv) = pElement->boolVal;
        return S_OK;
    default:
        return DISP_E_BADVARTYPE;
    }
}
