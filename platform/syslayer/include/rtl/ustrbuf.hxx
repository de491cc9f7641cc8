// rtl::OUStringBuffer: a growable UTF-16 string that builds an OUString without copying at the end.
#pragma once

#include <rtl/ustring.hxx>

#include <type_traits>

namespace rtl
{

// Edits go through the C functions, which receive the addresses of pData and nCapacity because
// growth can replace both. All append overloads end in insert at the current length. Pointers and
// references got from getStr or operator[] must therefore not be kept across a call that changes
// the text.
class OUStringBuffer
{
public:
    OUStringBuffer() : pData(nullptr), nCapacity(16)
    {
        rtl_uStringbuffer_newFromStr_WithLength(&pData, nullptr, 0);
    }
    explicit OUStringBuffer(sal_Int32 capacity) : pData(nullptr), nCapacity(16)
    {
        rtl_uStringbuffer_newFromStr_WithLength(&pData, nullptr, 0);
        ensureCapacity(capacity);
    }
    OUStringBuffer(const OUString& value) : pData(nullptr), nCapacity(value.getLength() + 16)
    {
        // The call does not report a capacity, so nCapacity has to be set to match what it
        // allocates: text length plus 16, so a text of 5 characters gives 21.
        rtl_uStringbuffer_newFromStr_WithLength(&pData, value.getStr(), value.getLength());
    }
    OUStringBuffer(const OUStringBuffer& value) : pData(nullptr), nCapacity(value.nCapacity)
    {
        // The returned capacity replaces the initial one, so nCapacity follows what the call
        // reports for the new buffer.
        nCapacity = rtl_uStringbuffer_newFromStringBuffer(&pData, value.nCapacity, value.pData);
    }
    OUStringBuffer(OUStringBuffer&& value) noexcept : pData(value.pData), nCapacity(value.nCapacity)
    {
        // Null must be stored first: the call below releases whatever its out parameter holds, and
        // that string now belongs to this object. The source ends as a usable empty buffer, not as
        // a null one.
        value.pData = nullptr;
        value.nCapacity = 16;
        rtl_uStringbuffer_newFromStr_WithLength(&value.pData, nullptr, 0);
    }
    ~OUStringBuffer() { rtl_uString_release(pData); }
    OUStringBuffer& operator=(const OUStringBuffer& value)
    {
        if (this != &value)
        {
            // The copy is finished before anything here changes; after the swap its destructor
            // releases the old text.
            OUStringBuffer copy(value);
            swap(copy);
        }
        return *this;
    }
    OUStringBuffer& operator=(OUStringBuffer&& value) noexcept
    {
        // The source is not emptied: it receives this buffer's former text and capacity.
        swap(value);
        return *this;
    }
    void swap(OUStringBuffer& other) noexcept
    {
        std::swap(pData, other.pData);
        std::swap(nCapacity, other.nCapacity);
    }

    sal_Int32 getLength() const { return pData->length; }
    bool isEmpty() const { return pData->length == 0; }
    sal_Int32 getCapacity() const { return nCapacity; }
    void ensureCapacity(sal_Int32 minimumCapacity)
    {
        rtl_uStringbuffer_ensureCapacity(&pData, &nCapacity, minimumCapacity);
    }
    // Cuts the text, or pads it with 0 characters.
    void setLength(sal_Int32 newLength)
    {
        // Negative lengths count as 0. With 3 characters, setLength(5) inserts 2 at offset 3, and
        // setLength(1) removes 2 from offset 1.
        if (newLength < 0)
            newLength = 0;
        if (newLength > pData->length)
            rtl_uStringbuffer_insert(&pData, &nCapacity, pData->length, nullptr,
                                     newLength - pData->length);
        else
            rtl_uStringbuffer_remove(&pData, newLength, pData->length - newLength);
    }
    const sal_Unicode* getStr() const { return pData->buffer; }
    // The index is not checked, and writing never changes the length; use setLength first to make
    // room.
    sal_Unicode& operator[](sal_Int32 index) { return pData->buffer[index]; }
    const sal_Unicode& operator[](sal_Int32 index) const { return pData->buffer[index]; }
    sal_Unicode charAt(sal_Int32 index) const { return pData->buffer[index]; }
    OUStringBuffer& setCharAt(sal_Int32 index, sal_Unicode ch)
    {
        pData->buffer[index] = ch;
        return *this;
    }

    // The characters go into a new string instead of sharing pData, since later edits here would
    // otherwise show in an immutable OUString.
    OUString toString() const { return OUString(pData->buffer, pData->length); }
    // Hands the text over and leaves the buffer empty.
    OUString makeStringAndClear()
    {
        // The result must be built before setLength(0) cuts the text. nCapacity is not touched.
        OUString result(pData->buffer, pData->length);
        setLength(0);
        return result;
    }

    OUStringBuffer& append(const OUString& str)
    {
        return insert(pData->length, str.getStr(), str.getLength());
    }
    OUStringBuffer& append(const OUStringBuffer& str)
    {
        return insert(pData->length, str.getStr(), str.getLength());
    }
    OUStringBuffer& append(const sal_Unicode* str, sal_Int32 length)
    {
        return insert(pData->length, str, length);
    }
    OUStringBuffer& append(sal_Unicode c) { return insert(pData->length, &c, 1); }
    OUStringBuffer& append(char c) { return appendAscii(&c, 1); }
    // An ASCII literal.
    template <std::size_t N> OUStringBuffer& append(const char (&literal)[N])
    {
        // The terminating 0 is not counted: "abc" has N = 4 and appends 3 characters. An array
        // holding an earlier 0 is cut there.
        return appendAscii(literal, sal_Int32(strnlen(literal, N ? N - 1 : 0)));
    }
    OUStringBuffer& append(const sal_Unicode* str) { return append(str, rtl_ustr_getLength(str)); }
    template <typename T,
              std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                   !std::is_same_v<T, char> && !std::is_same_v<T, char16_t>,
                               int> = 0>
    OUStringBuffer& append(T n, sal_Int16 radix = 10)
    {
        // Character types are excluded from this template, so append('A') adds a letter while
        // append(65) adds the digits 65.
        return append(OUString::number(n, radix));
    }
    OUStringBuffer& append(double d) { return append(OUString::number(d)); }
    OUStringBuffer& append(float f) { return append(OUString::number(f)); }
    OUStringBuffer& appendAscii(const char* ascii)
    {
        return appendAscii(ascii, sal_Int32(std::strlen(ascii)));
    }
    OUStringBuffer& appendAscii(const char* ascii, sal_Int32 length)
    {
        // The old length is saved because insert changes it; insert opens a gap of length
        // characters, which the loop then fills. The cast to unsigned char keeps byte 0xE9 as
        // U+00E9 where char is signed; sign extension would give 0xFFE9.
        sal_Int32 at = pData->length;
        insert(at, nullptr, length);
        for (sal_Int32 i = 0; i < length; ++i)
            pData->buffer[at + i] = sal_Unicode(static_cast<unsigned char>(ascii[i]));
        return *this;
    }

    // Offsets are clamped to the text.
    OUStringBuffer& insert(sal_Int32 offset, const OUString& str)
    {
        return insert(offset, str.getStr(), str.getLength());
    }
    OUStringBuffer& insert(sal_Int32 offset, sal_Unicode c) { return insert(offset, &c, 1); }
    OUStringBuffer& insert(sal_Int32 offset, const sal_Unicode* str, sal_Int32 length)
    {
        rtl_uStringbuffer_insert(&pData, &nCapacity, offset, str, length);
        return *this;
    }
    OUStringBuffer& remove(sal_Int32 start, sal_Int32 length)
    {
        rtl_uStringbuffer_remove(&pData, start, length);
        return *this;
    }

private:
    // Not null after construction; the accessors read it without a test.
    rtl_uString* pData;
    // Counted in characters without the terminating 0. It must stay in step with pData, so both
    // are passed to calls that can grow the buffer.
    sal_Int32 nCapacity;
};

} // namespace rtl
