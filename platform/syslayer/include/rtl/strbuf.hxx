// rtl::OStringBuffer: a growable 8-bit string that builds an OString without copying at the end.
#pragma once

#include <rtl/string.hxx>

#include <type_traits>

namespace rtl
{

class OStringBuffer
{
public:
    OStringBuffer() : pData(nullptr), nCapacity(16)
    {
        rtl_stringbuffer_newFromStr_WithLength(&pData, nullptr, 0);
    }
    explicit OStringBuffer(sal_Int32 capacity) : pData(nullptr), nCapacity(16)
    {
        rtl_stringbuffer_newFromStr_WithLength(&pData, nullptr, 0);
        ensureCapacity(capacity);
    }
    OStringBuffer(const OString& value) : pData(nullptr), nCapacity(value.getLength() + 16)
    {
        rtl_stringbuffer_newFromStr_WithLength(&pData, value.getStr(), value.getLength());
    }
    OStringBuffer(const OStringBuffer& value) : pData(nullptr), nCapacity(value.nCapacity)
    {
        nCapacity = rtl_stringbuffer_newFromStringBuffer(&pData, value.nCapacity, value.pData);
    }
    OStringBuffer(OStringBuffer&& value) noexcept : pData(value.pData), nCapacity(value.nCapacity)
    {
        value.pData = nullptr;
        value.nCapacity = 16;
        rtl_stringbuffer_newFromStr_WithLength(&value.pData, nullptr, 0);
    }
    ~OStringBuffer() { rtl_string_release(pData); }
    OStringBuffer& operator=(const OStringBuffer& value)
    {
        if (this != &value)
        {
            OStringBuffer copy(value);
            swap(copy);
        }
        return *this;
    }
    OStringBuffer& operator=(OStringBuffer&& value) noexcept
    {
        swap(value);
        return *this;
    }
    void swap(OStringBuffer& other) noexcept
    {
        std::swap(pData, other.pData);
        std::swap(nCapacity, other.nCapacity);
    }

    sal_Int32 getLength() const { return pData->length; }
    bool isEmpty() const { return pData->length == 0; }
    sal_Int32 getCapacity() const { return nCapacity; }
    void ensureCapacity(sal_Int32 minimumCapacity)
    {
        rtl_stringbuffer_ensureCapacity(&pData, &nCapacity, minimumCapacity);
    }
    // Cuts the text, or pads it with 0 characters.
    void setLength(sal_Int32 newLength)
    {
        if (newLength < 0)
            newLength = 0;
        if (newLength > pData->length)
            rtl_stringbuffer_insert(&pData, &nCapacity, pData->length, nullptr,
                                    newLength - pData->length);
        else
            rtl_stringbuffer_remove(&pData, newLength, pData->length - newLength);
    }
    const char* getStr() const { return pData->buffer; }
    char& operator[](sal_Int32 index) { return pData->buffer[index]; }
    const char& operator[](sal_Int32 index) const { return pData->buffer[index]; }
    char charAt(sal_Int32 index) const { return pData->buffer[index]; }
    OStringBuffer& setCharAt(sal_Int32 index, char ch)
    {
        pData->buffer[index] = ch;
        return *this;
    }

    OString toString() const { return OString(pData->buffer, pData->length); }
    // Hands the text over and leaves the buffer empty.
    OString makeStringAndClear()
    {
        OString result(pData->buffer, pData->length);
        setLength(0);
        return result;
    }

    OStringBuffer& append(const OString& str)
    {
        return insert(pData->length, str.getStr(), str.getLength());
    }
    OStringBuffer& append(const OStringBuffer& str)
    {
        return insert(pData->length, str.getStr(), str.getLength());
    }
    OStringBuffer& append(const char* str, sal_Int32 length)
    {
        return insert(pData->length, str, length);
    }
    OStringBuffer& append(char c) { return insert(pData->length, &c, 1); }
    OStringBuffer& append(const char* str) { return append(str, rtl_str_getLength(str)); }
    template <typename T,
              std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                   !std::is_same_v<T, char> && !std::is_same_v<T, char16_t>,
                               int> = 0>
    OStringBuffer& append(T n, sal_Int16 radix = 10)
    {
        return append(OString::number(n, radix));
    }
    OStringBuffer& append(double d) { return append(OString::number(d)); }
    OStringBuffer& append(float f) { return append(OString::number(f)); }
    OStringBuffer& appendAscii(const char* ascii)
    {
        return appendAscii(ascii, sal_Int32(std::strlen(ascii)));
    }
    OStringBuffer& appendAscii(const char* ascii, sal_Int32 length)
    {
        sal_Int32 at = pData->length;
        insert(at, nullptr, length);
        for (sal_Int32 i = 0; i < length; ++i)
            pData->buffer[at + i] = char(static_cast<unsigned char>(ascii[i]));
        return *this;
    }

    // Offsets are clamped to the text.
    OStringBuffer& insert(sal_Int32 offset, const OString& str)
    {
        return insert(offset, str.getStr(), str.getLength());
    }
    OStringBuffer& insert(sal_Int32 offset, char c) { return insert(offset, &c, 1); }
    OStringBuffer& insert(sal_Int32 offset, const char* str, sal_Int32 length)
    {
        rtl_stringbuffer_insert(&pData, &nCapacity, offset, str, length);
        return *this;
    }
    OStringBuffer& remove(sal_Int32 start, sal_Int32 length)
    {
        rtl_stringbuffer_remove(&pData, start, length);
        return *this;
    }

private:
    rtl_String* pData;
    sal_Int32 nCapacity;
};

} // namespace rtl
