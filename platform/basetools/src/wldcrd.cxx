// Matches text against wildcard patterns, greedily with one back-track point.
#include <basetools/wldcrd.hxx>

bool WildCard::Matches(const rtl::OUString& rString) const
{
    // Greedy matching with one back-track point: the last "*" seen is retried one character
    // further on each mismatch, which is linear in practice and never exponential.
    const sal_Unicode* p = maPattern.getStr();
    const sal_Unicode* const pEnd = p + maPattern.getLength();
    const sal_Unicode* s = rString.getStr();
    const sal_Unicode* const sEnd = s + rString.getLength();
    const sal_Unicode* pStar = nullptr;
    const sal_Unicode* sStar = nullptr;
    while (s != sEnd)
    {
        if (p != pEnd && *p == '*')
        {
            pStar = ++p;
            sStar = s;
        }
        else if (p != pEnd && (*p == '?' || *p == *s))
        {
            ++p;
            ++s;
        }
        else if (pStar)
        {
            p = pStar;
            s = ++sStar;
        }
        else
            return false;
    }
    while (p != pEnd && *p == '*')
        ++p;
    return p == pEnd;
}
