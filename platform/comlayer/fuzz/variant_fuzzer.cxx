// Values a COM client hands the office control: strings and numbers converted between the
// automation types, vectors of them, and GUIDs in their registry form. Conversions may refuse
// with their codes; what they give back converts again and clears without leaks.
#include <comlayer/com.hxx>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr VARTYPE TYPES[] = {VT_EMPTY, VT_NULL, VT_I2,   VT_I4,   VT_R4,    VT_R8,
                             VT_DATE,  VT_BSTR, VT_BOOL, VT_I1,   VT_UI1,   VT_UI2,
                             VT_UI4,   VT_I8,   VT_INT,  VT_UINT, VT_ERROR, VT_VARIANT};

VARTYPE typeOf(uint8_t c)
{
    return TYPES[c % std::size(TYPES)];
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const uint8_t nMode = data[0] % 3;
    const VARTYPE eFrom = typeOf(data[1]);
    const VARTYPE eTo = typeOf(data[2]);
    // The second byte also gives the vector's bounds and the GUID's case.
    const LONG nLow = LONG(data[1]) - 128;
    data += 3;
    size -= 3;
    if (nMode == 2)
    {
        // The registry form: what parses prints and parses as the same GUID.
        const std::string aText(reinterpret_cast<const char*>(data), size);
        const GUID aGuid = comlayer::guidFromString(aText.c_str());
        char aBuffer[39];
        if (comlayer::guidFromString(comlayer::guidToString(aGuid, nLow & 1, aBuffer)) != aGuid)
            std::abort();
        return 0;
    }
    VARIANT aSource;
    VariantInit(&aSource);
    if (eFrom == VT_BSTR || nMode == 1)
    {
        std::vector<OLECHAR> aUnits;
        for (size_t i = 0; i + 1 < size; i += 2)
            aUnits.push_back(OLECHAR(data[i] | (data[i + 1] << 8)));
        aSource.vt = VT_BSTR;
        aSource.bstrVal = SysAllocStringLen(aUnits.data(), UINT(aUnits.size()));
    }
    else if (eFrom != VT_VARIANT)
    {
        aSource.vt = eFrom;
        std::memcpy(&aSource.llVal, data, std::min(size, sizeof aSource.llVal));
    }
    if (nMode == 1)
    {
        // A vector of the strings, copied, read back and converted element by element.
        SAFEARRAY* pArray = SafeArrayCreateVector(VT_BSTR, nLow, 3);
        SAFEARRAY* pCopy = nullptr;
        if (pArray)
        {
            for (LONG i = nLow - 1; i < nLow + 4; ++i) // one before and after the bounds
                (void)SafeArrayPutElement(pArray, &i, aSource.bstrVal);
            if (SUCCEEDED(SafeArrayCopy(pArray, &pCopy)))
            {
                LONG nFirst = 0, nLast = -1;
                SafeArrayGetLBound(pCopy, 1, &nFirst);
                SafeArrayGetUBound(pCopy, 1, &nLast);
                for (LONG i = nFirst; i <= nLast; ++i)
                {
                    BSTR aElement = nullptr;
                    if (SUCCEEDED(SafeArrayGetElement(pCopy, &i, &aElement)))
                    {
                        if (SysStringLen(aElement) != SysStringLen(aSource.bstrVal))
                            std::abort();
                        SysFreeString(aElement);
                    }
                }
                SafeArrayDestroy(pCopy);
            }
            SafeArrayDestroy(pArray);
        }
    }
    VARIANT aTarget;
    VariantInit(&aTarget);
    if (SUCCEEDED(VariantChangeType(&aTarget, &aSource, 0, eTo)))
    {
        if (eTo != VT_VARIANT && aTarget.vt != eTo)
            std::abort();
        VARIANT aBack;
        VariantInit(&aBack);
        (void)VariantChangeType(&aBack, &aTarget, 0, VT_BSTR);
        VariantClear(&aBack);
    }
    VariantClear(&aTarget);
    VariantClear(&aSource);
    return 0;
}
