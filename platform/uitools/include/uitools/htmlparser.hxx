// What the HTML readers share: whether a text header starts like an HTML document.
#ifndef UITOOLS_HTMLPARSER_HXX
#define UITOOLS_HTMLPARSER_HXX

// What the HTML readers share.
class HTMLParser
{
public:
    // Whether a text header (zero-terminated bytes) starts like an HTML document: after white
    // space (and a UTF-8 byte order mark) and comments, a document type "html" or one of the
    // tags that begin a page (html, head, body, title, meta), in any letter case.
    static bool IsHTMLFormat(const char* pHeader, bool bSwitchToUCS2 = false, int nEncoding = 0);
};

#endif
