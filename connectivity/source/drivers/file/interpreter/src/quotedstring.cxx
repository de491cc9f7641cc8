// Field splitting for delimited text lines.
#include <file/quotedstring.hxx>

#include <rtl/ustrbuf.hxx>

namespace connectivity
{

// Counts the separators outside quoted sections and adds one, so a trailing separator yields a
// further, empty field. With ',' and '"' the line a,"b,c",d gives 3. A delimiter opens a quoted
// section just as the first character of a field; in ab"c it is an ordinary character.
sal_Int32 QuotedTokenizedString::GetTokenCount(sal_Unicode cTok, sal_Unicode cStrDel) const
{
    const sal_Int32 nLen = m_sString.getLength();
    if (nLen == 0)
        return 0;
    sal_Int32 nTokCount = 1;
    bool bStart = true;
    bool bInString = false;
    for (sal_Int32 i = 0; i < nLen; ++i)
    {
        const sal_Unicode c = m_sString[i];
        if (bStart)
        {
            bStart = false;
            if (c == cStrDel)
            {
                bInString = true;
                continue;
            }
        }
        if (bInString)
        {
            if (c == cStrDel)
            {
                if (i + 1 < nLen && m_sString[i + 1] == cStrDel)
                    ++i; // an escaped delimiter
                else
                    bInString = false;
            }
        }
        else if (c == cTok)
        {
            ++nTokCount;
            bStart = true;
        }
    }
    return nTokCount;
}

void QuotedTokenizedString::GetTokenSpecial(::rtl::OUString& rToken, sal_Int32& rStartPos,
                                            sal_Unicode cTok, sal_Unicode cStrDel) const
{
    // Cleared before the early returns, so the caller gets an empty token instead of its old text.
    rToken = ::rtl::OUString();
    const sal_Int32 nLen = m_sString.getLength();
    if (nLen == 0)
        return;
    bool bInString = false;
    if (rStartPos >= 0 && rStartPos < nLen && m_sString[rStartPos] == cStrDel)
    {
        // The opening delimiter is stepped over and does not become part of the token.
        bInString = true;
        ++rStartPos;
    }
    if (rStartPos < 0)
        return;
    ::rtl::OUStringBuffer aBuf;
    for (sal_Int32 i = rStartPos; i < nLen; ++i)
    {
        const sal_Unicode c = m_sString[i];
        if (bInString)
        {
            if (c == cStrDel)
            {
                if (i + 1 < nLen && m_sString[i + 1] == cStrDel)
                {
                    // A doubled delimiter inside quotes stands for one character: "a""b" yields
                    // a"b.
                    aBuf.append(c);
                    ++i;
                }
                else
                {
                    // Text between the closing delimiter and the separator is still appended, so
                    // "ab"c yields abc.
                    bInString = false;
                }
            }
            else
            {
                aBuf.append(c);
            }
        }
        else if (c == cTok)
        {
            // The next call starts behind the separator. For "b,c",d read from 0, the separator
            // outside the quotes is at 5, so the position becomes 6.
            rStartPos = i + 1;
            rToken = aBuf.makeStringAndClear();
            return;
        }
        else
        {
            aBuf.append(c);
        }
    }
    rToken = aBuf.makeStringAndClear();
}

} // namespace connectivity
