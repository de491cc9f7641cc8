// Tells whether a text header starts like an HTML document.
#include <uitools/htmlparser.hxx>

#include <cctype>
#include <cstring>
#include <string>

bool HTMLParser::IsHTMLFormat(const char* pHeader, bool, int)
{
    if (!pHeader)
        return false;
    std::string s;
    // Lower-casing once makes the comparisons below ignore case. The cast matters because tolower
    // is undefined for negative values other than EOF.
    for (const char* p = pHeader; *p; ++p)
        s += char(std::tolower(static_cast<unsigned char>(*p)));
    std::size_t n = s.compare(0, 3, "\xef\xbb\xbf") == 0 ? 3 : 0;
    // Skips any run of white space and comments. A comment that never closes within the header
    // hides what follows, so the answer is then no.
    while (true)
    {
        while (n < s.size() && std::isspace(static_cast<unsigned char>(s[n])))
            ++n;
        if (s.compare(n, 4, "<!--") != 0)
            break;
        std::size_t nEnd = s.find("-->", n);
        if (nEnd == std::string::npos)
            return false;
        n = nEnd + 3;
    }
    if (s.compare(n, 14, "<!doctype html") == 0)
        return true;
    for (const char* pTag : {"<html", "<head", "<body", "<title", "<meta"})
    {
        std::size_t nLen = std::strlen(pTag);
        // The name must end here, so "<header>" does not pass as "<head". The end of the text also
        // counts, as the header may be cut off there.
        if (s.compare(n, nLen, pTag) == 0 &&
            (n + nLen == s.size() || s[n + nLen] == '>' ||
             std::isspace(static_cast<unsigned char>(s[n + nLen]))))
            return true;
    }
    return false;
}
