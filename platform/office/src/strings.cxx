#include "strings.hxx"

#include <vector>

namespace office
{
std::string toUtf8(const rtl::OUString& text)
{
    std::string out;
    const sal_Unicode* p = text.getStr();
    const sal_Int32 n = text.getLength();
    out.reserve(static_cast<std::size_t>(n));
    for (sal_Int32 i = 0; i < n; ++i)
    {
        char32_t c = p[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] < 0xE000)
        {
            c = 0x10000 + ((c - 0xD800) << 10) + (p[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
        {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

rtl::OUString fromUtf8(std::string_view text)
{
    std::vector<sal_Unicode> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        unsigned char b = static_cast<unsigned char>(text[i]);
        char32_t c = 0xFFFD;
        std::size_t len = b < 0x80         ? 1
                          : (b >> 5) == 6  ? 2
                          : (b >> 4) == 14 ? 3
                          : (b >> 3) == 30 ? 4
                                           : 0;
        if (len == 1)
            c = b;
        else if (len > 1 && i + len <= text.size())
        {
            c = b & (0x7F >> len);
            for (std::size_t k = 1; k < len; ++k)
            {
                unsigned char cont = static_cast<unsigned char>(text[i + k]);
                if ((cont & 0xC0) != 0x80)
                {
                    c = 0xFFFD;
                    len = k;
                    break;
                }
                c = (c << 6) | (cont & 0x3F);
            }
        }
        i += len ? len : 1;
        if (c >= 0x10000 && c <= 0x10FFFF)
        {
            out.push_back(static_cast<sal_Unicode>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<sal_Unicode>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
        else
            out.push_back(c > 0x10FFFF ? u'\xFFFD' : static_cast<sal_Unicode>(c));
    }
    return rtl::OUString(out.data(), static_cast<sal_Int32>(out.size()));
}

std::string toSystemPath(const rtl::OUString& urlOrPath)
{
    std::string text = toUtf8(urlOrPath);
    if (text.rfind("file://", 0) != 0)
        return text;
    // file:///path or file://localhost/path, percent-decoded.
    std::string rest = text.substr(7);
    if (rest.rfind("localhost/", 0) == 0)
        rest = rest.substr(9);
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i)
    {
        auto hex = [](char c)
        {
            return c >= '0' && c <= '9'   ? c - '0'
                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                          : -1;
        };
        if (rest[i] == '%' && i + 2 < rest.size() && hex(rest[i + 1]) >= 0 && hex(rest[i + 2]) >= 0)
        {
            path += static_cast<char>(hex(rest[i + 1]) * 16 + hex(rest[i + 2]));
            i += 2;
        }
        else
            path += rest[i];
    }
    return path;
}

rtl::OUString toFileUrl(const std::string& systemPath)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : systemPath)
    {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            std::string_view("/-._~!$&'()*+,;=:@").find(static_cast<char>(c)) !=
                std::string_view::npos)
            url += static_cast<char>(c);
        else
        {
            url += '%';
            url += digits[c >> 4];
            url += digits[c & 15];
        }
    }
    return fromUtf8(url);
}
} // namespace office
