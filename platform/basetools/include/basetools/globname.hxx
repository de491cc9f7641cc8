// A 16-byte class id (as in OLE storages): one 32-bit, two 16-bit and eight 8-bit parts.

#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <array>

class QvGlobalName
{
public:
    QvGlobalName() { maBytes.fill(0); }
    QvGlobalName(sal_uInt32 n1, sal_uInt16 n2, sal_uInt16 n3, sal_uInt8 b8, sal_uInt8 b9,
                 sal_uInt8 b10, sal_uInt8 b11, sal_uInt8 b12, sal_uInt8 b13, sal_uInt8 b14,
                 sal_uInt8 b15);
    /** From the 16 bytes in the order of the text form (first part most significant first). */
    explicit QvGlobalName(const sal_uInt8 bytes[16]);

    /** Parses "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" (hexadecimal, any case); false on bad input.
     */
    bool MakeId(const rtl::OUString& text);
    /** The upper-case text form. */
    rtl::OUString GetHexName() const;
    const std::array<sal_uInt8, 16>& GetBytes() const { return maBytes; }
    bool IsEmpty() const;

    bool operator==(const QvGlobalName& r) const { return maBytes == r.maBytes; }
    bool operator!=(const QvGlobalName& r) const { return maBytes != r.maBytes; }
    bool operator<(const QvGlobalName& r) const { return maBytes < r.maBytes; }

private:
    std::array<sal_uInt8, 16> maBytes;
};
