// The 16-byte class id: made from its parts and written as hex text.
#include <basetools/globname.hxx>

#include <algorithm>

// The three numbers are laid down with their highest byte first, whatever the machine's byte
// order: n1 = 0x12345678 becomes 12 34 56 78. GetHexName therefore shows them in the same order as
// they are written in code.
QvGlobalName::QvGlobalName(sal_uInt32 n1, sal_uInt16 n2, sal_uInt16 n3, sal_uInt8 b8, sal_uInt8 b9,
                           sal_uInt8 b10, sal_uInt8 b11, sal_uInt8 b12, sal_uInt8 b13,
                           sal_uInt8 b14, sal_uInt8 b15)
    : maBytes{sal_uInt8(n1 >> 24),
              sal_uInt8(n1 >> 16),
              sal_uInt8(n1 >> 8),
              sal_uInt8(n1),
              sal_uInt8(n2 >> 8),
              sal_uInt8(n2),
              sal_uInt8(n3 >> 8),
              sal_uInt8(n3),
              b8,
              b9,
              b10,
              b11,
              b12,
              b13,
              b14,
              b15}
{
}

// Copies the bytes as they stand. The caller must provide 16 of them, as the array size in the
// parameter is not checked by the language.
QvGlobalName::QvGlobalName(const sal_uInt8 bytes[16])
{
    std::copy(bytes, bytes + 16, maBytes.begin());
}

// Parses the form with 8, 4, 4, 4 and 12 hex digits, in upper or lower case and without braces.
// The bytes are gathered in a local array, so a text that fails half way leaves the id unchanged.
bool QvGlobalName::MakeId(const rtl::OUString& text)
{
    if (text.getLength() != 36)
        return false;
    std::array<sal_uInt8, 16> bytes{};
    int n = 0;
    for (sal_Int32 i = 0; i < 36; ++i)
    {
        const sal_Unicode c = text[i];
        // The places of the four dashes; they do not count in n, which therefore ends at 32
        // digits.
        if (i == 8 || i == 13 || i == 18 || i == 23)
        {
            if (c != u'-')
                return false;
            continue;
        }
        int v;
        if (c >= u'0' && c <= u'9')
            v = c - u'0';
        else if (c >= u'a' && c <= u'f')
            v = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            v = c - u'A' + 10;
        else
            return false;
        // Two digits share a byte and the even one is the upper half: for "4F" the first step
        // stores 0x40 and the second adds 15 to make 0x4F.
        bytes[n / 2] = sal_uInt8(bytes[n / 2] | (n % 2 ? v : v << 4));
        ++n;
    }
    maBytes = bytes;
    return true;
}

// Writes 32 digits and 4 dashes, which fill the 36 characters exactly. MakeId reads the result
// back to the same bytes.
rtl::OUString QvGlobalName::GetHexName() const
{
    static const char16_t* digits = u"0123456789ABCDEF";
    sal_Unicode buf[36];
    int k = 0;
    for (int i = 0; i < 16; ++i)
    {
        // A dash before bytes 4, 6, 8 and 10 lands at text positions 8, 13, 18 and 23, where
        // MakeId expects it.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            buf[k++] = u'-';
        buf[k++] = digits[maBytes[i] >> 4];
        buf[k++] = digits[maBytes[i] & 15];
    }
    return rtl::OUString(buf, 36);
}

bool QvGlobalName::IsEmpty() const
{
    return std::all_of(maBytes.begin(), maBytes.end(), [](sal_uInt8 b) { return b == 0; });
}
