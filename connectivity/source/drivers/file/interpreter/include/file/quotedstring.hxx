// One line of a delimited text file, split into fields.
#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

namespace connectivity
{

// Fields are separated by a field delimiter; a field that starts with the string delimiter runs
// to the matching one, and a doubled string delimiter inside it stands for one.
class QuotedTokenizedString
{
public:
    QuotedTokenizedString() = default;
    QuotedTokenizedString(const ::rtl::OUString& rLine) : m_sString(rLine) {}

    void SetString(const ::rtl::OUString& rLine) { m_sString = rLine; }
    const ::rtl::OUString& GetString() const { return m_sString; }
    sal_Int32 Len() const { return m_sString.getLength(); }

    // The number of fields; 0 for an empty line.
    sal_Int32 GetTokenCount(sal_Unicode cTok, sal_Unicode cStrDel) const;
    // Copies the field that starts at rStartPos and moves rStartPos past its delimiter; on the
    // last field (no delimiter follows) rStartPos stays at the field's start (past an opening
    // string delimiter).
    void GetTokenSpecial(::rtl::OUString& rToken, sal_Int32& rStartPos, sal_Unicode cTok,
                         sal_Unicode cStrDel) const;

private:
    ::rtl::OUString m_sString;
};

} // namespace connectivity
