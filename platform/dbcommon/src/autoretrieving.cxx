// The statement that fetches the values a database generated for an INSERT, made from the
// connection's setting and the INSERT's table.
#include <dbcommon/autoretrieving.hxx>

namespace connectivity
{

namespace
{

bool isBlank(sal_Unicode c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

sal_Int32 skipBlanks(const rtl::OUString& s, sal_Int32 n)
{
    while (n < s.getLength() && isBlank(s[n]))
        ++n;
    return n;
}

// Whether the keyword stands at n (ASCII case ignored) and ends there; moves n past it.
bool keyword(const rtl::OUString& s, sal_Int32& n, const char* pWord)
{
    sal_Int32 i = n;
    for (const char* p = pWord; *p; ++p, ++i)
    {
        if (i >= s.getLength())
            return false;
        sal_Unicode c = s[i];
        if (c >= 'a' && c <= 'z')
            c = sal_Unicode(c - 'a' + 'A');
        if (c != sal_Unicode(*p))
            return false;
    }
    if (i < s.getLength() && !isBlank(s[i]))
        return false;
    n = i;
    return true;
}

// The table name after INSERT INTO: up to a blank or "(" outside quotes.
rtl::OUString tableName(const rtl::OUString& s, sal_Int32 n)
{
    const sal_Int32 nStart = n;
    sal_Unicode cQuote = 0;
    for (; n < s.getLength(); ++n)
    {
        const sal_Unicode c = s[n];
        if (cQuote)
        {
            if (c == cQuote)
                cQuote = 0;
            continue;
        }
        if (c == '"' || c == '`' || c == '[')
            cQuote = c == '[' ? sal_Unicode(']') : c;
        else if (isBlank(c) || c == '(')
            break;
    }
    return s.copy(nStart, n - nStart);
}

} // namespace

rtl::OUString OAutoRetrievingBase::getTransformedGeneratedStatement(const rtl::OUString& rSQL) const
{
    if (!m_bAutoRetrievingEnabled || m_sGeneratedValueStatement.isEmpty())
        return rtl::OUString();
    sal_Int32 n = skipBlanks(rSQL, 0);
    if (!keyword(rSQL, n, "INSERT"))
        return rtl::OUString();
    n = skipBlanks(rSQL, n);
    if (!keyword(rSQL, n, "INTO"))
        return rtl::OUString();
    const rtl::OUString aTable = tableName(rSQL, skipBlanks(rSQL, n));
    if (aTable.isEmpty())
        return rtl::OUString();
    return m_sGeneratedValueStatement.replaceAll(u"$table", aTable);
}

} // namespace connectivity
