// URLs as the office handles them: parsed into scheme, authority and path segments, percent-
// encoded, and file URLs to system paths and back.
#include <basetools/urlobj.hxx>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{

std::string utf8(const rtl::OUString& s)
{
    return std::string(s.toUtf8().view());
}
rtl::OUString fromUtf8(const std::string& s)
{
    return rtl::OUString::fromUtf8(s);
}

bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Percent-encodes bytes that are neither unreserved nor in keep; an existing valid "%XX"
// stays when keepEscapes is set.
std::string encodeBytes(std::string_view s, const char* keep, bool keepEscapes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (keepEscapes && c == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 &&
            hexValue(s[i + 2]) >= 0)
        {
            out += s.substr(i, 3);
            i += 2;
        }
        else if (isUnreserved(c) || (c != 0 && std::strchr(keep, c)))
            out += char(c);
        else
        {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

std::string decodeBytes(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0)
        {
            out += char(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        }
        else
            out += s[i];
    }
    return out;
}

constexpr const char* PATH_KEEP = "!$&'()*+,;=:@/";
constexpr const char* SEGMENT_KEEP = "!$&'()*+,;=:@";

INetProtocol protocolOf(const std::string& scheme)
{
    if (scheme == "file")
        return INET_PROT_FILE;
    if (scheme == "http")
        return INET_PROT_HTTP;
    if (scheme == "https")
        return INET_PROT_HTTPS;
    if (scheme == "ftp")
        return INET_PROT_FTP;
    if (scheme == "mailto")
        return INET_PROT_MAILTO;
    if (scheme == "private")
        return INET_PROT_PRIVATE;
    return INET_PROT_GENERIC;
}

} // namespace

INetURLObject::INetURLObject(const rtl::OUString& url, INetProtocol smartProtocol)
    : meSmartProtocol(smartProtocol)
{
    SetSmartURL(url);
}

void INetURLObject::clear()
{
    meProtocol = INET_PROT_NOT_VALID;
    maScheme.clear();
    mbHasAuthority = mbHasQuery = mbHasFragment = false;
    maAuthority.clear();
    maPath.clear();
    maQuery.clear();
    maFragment.clear();
}

bool INetURLObject::SetURL(const rtl::OUString& url)
{
    clear();
    const std::string s = utf8(url);
    std::size_t i = 0;
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0])))
        return false;
    while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '+' ||
                            s[i] == '-' || s[i] == '.'))
        ++i;
    if (i >= s.size() || s[i] != ':')
        return false;
    std::string scheme = s.substr(0, i);
    for (char& c : scheme)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    std::string_view rest(s);
    rest.remove_prefix(i + 1);

    const std::size_t hash = rest.find('#');
    if (hash != std::string_view::npos)
    {
        mbHasFragment = true;
        maFragment = encodeBytes(rest.substr(hash + 1), "!$&'()*+,;=:@/?", true);
        rest = rest.substr(0, hash);
    }
    const std::size_t query = rest.find('?');
    if (query != std::string_view::npos)
    {
        mbHasQuery = true;
        maQuery = encodeBytes(rest.substr(query + 1), "!$&'()*+,;=:@/?", true);
        rest = rest.substr(0, query);
    }
    if (rest.substr(0, 2) == "//")
    {
        mbHasAuthority = true;
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        maAuthority = std::string(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    maPath = encodeBytes(rest, PATH_KEEP, true);
    if (scheme == "file")
    {
        // A file URL names an absolute path on this machine ("file:///p" or "file://localhost/p").
        if (!mbHasAuthority || (!maAuthority.empty() && maAuthority != "localhost") ||
            maPath.empty() || maPath[0] != '/')
            return false;
        maAuthority.clear();
    }
    maScheme = scheme;
    meProtocol = protocolOf(scheme);
    return true;
}

bool INetURLObject::SetSmartURL(const rtl::OUString& url)
{
    if (SetURL(url))
        return true;
    if (meSmartProtocol == INET_PROT_FILE && url.getLength() > 0 && url[0] == u'/')
        return SetURL(GetFileURLFromSystemPath(url));
    clear();
    return false;
}

rtl::OUString INetURLObject::GetFileURLFromSystemPath(const rtl::OUString& path)
{
    return fromUtf8("file://" + encodeBytes(utf8(path), PATH_KEEP, false));
}

rtl::OUString INetURLObject::GetScheme() const
{
    return fromUtf8(maScheme);
}

std::string INetURLObject::build(bool withFragment, bool withPassword) const
{
    if (HasError())
        return std::string();
    std::string s = maScheme + ":";
    if (mbHasAuthority)
    {
        s += "//";
        std::string authority = maAuthority;
        if (!withPassword)
        {
            const std::size_t at = authority.rfind('@');
            if (at != std::string::npos)
            {
                const std::size_t colon = authority.find(':');
                if (colon != std::string::npos && colon < at)
                    authority.erase(colon, at - colon);
            }
        }
        s += authority;
    }
    s += maPath;
    if (mbHasQuery)
        s += "?" + maQuery;
    if (withFragment && mbHasFragment)
        s += "#" + maFragment;
    return s;
}

rtl::OUString INetURLObject::GetMainURL(DecodeMechanism mechanism) const
{
    const std::string s = build(false, true);
    return mechanism == NO_DECODE ? fromUtf8(s) : fromUtf8(decodeBytes(s));
}

rtl::OUString INetURLObject::GetURLNoPass(DecodeMechanism mechanism) const
{
    const std::string s = build(true, false);
    return mechanism == NO_DECODE ? fromUtf8(s) : fromUtf8(decodeBytes(s));
}

bool INetURLObject::SetPass(const rtl::OUString& rPassword)
{
    if (HasError() || !mbHasAuthority || meProtocol == INET_PROT_FILE)
        return false;
    const std::size_t at = maAuthority.rfind('@');
    std::string user = at == std::string::npos ? std::string() : maAuthority.substr(0, at);
    const std::string host = at == std::string::npos ? maAuthority : maAuthority.substr(at + 1);
    user.erase(std::min(user.find(':'), user.size()));
    maAuthority = user + ":" + encodeBytes(utf8(rPassword), "", false) + "@" + host;
    return true;
}

rtl::OUString INetURLObject::GetMark(DecodeMechanism mechanism) const
{
    return mechanism == NO_DECODE ? fromUtf8(maFragment) : fromUtf8(decodeBytes(maFragment));
}

rtl::OUString INetURLObject::GetHost(DecodeMechanism mechanism) const
{
    std::string host = maAuthority;
    const std::size_t at = host.rfind('@');
    if (at != std::string::npos)
        host.erase(0, at + 1);
    const std::size_t colon = host.find(':');
    if (colon != std::string::npos)
        host.erase(colon);
    return mechanism == NO_DECODE ? fromUtf8(host) : fromUtf8(decodeBytes(host));
}

rtl::OUString INetURLObject::GetURLPath(DecodeMechanism mechanism) const
{
    return mechanism == NO_DECODE ? fromUtf8(maPath) : fromUtf8(decodeBytes(maPath));
}

rtl::OUString INetURLObject::GetParam(DecodeMechanism mechanism) const
{
    return mechanism == NO_DECODE ? fromUtf8(maQuery) : fromUtf8(decodeBytes(maQuery));
}

sal_Int32 INetURLObject::getSegmentCount() const
{
    if (HasError() || maPath.empty() || maPath == "/")
        return 0;
    sal_Int32 n = 0;
    std::string_view p(maPath);
    if (p.front() == '/')
        p.remove_prefix(1);
    if (!p.empty() && p.back() == '/')
        p.remove_suffix(1);
    n = 1;
    for (char c : p)
        if (c == '/')
            ++n;
    return n;
}

std::string INetURLObject::lastSegment() const
{
    std::string_view p(maPath);
    if (!p.empty() && p.back() == '/')
        p.remove_suffix(1);
    const std::size_t slash = p.rfind('/');
    return std::string(slash == std::string_view::npos ? p : p.substr(slash + 1));
}

void INetURLObject::setLastSegment(const std::string& encoded)
{
    const bool finalSlash = hasFinalSlash();
    std::string p = maPath;
    if (finalSlash)
        p.pop_back();
    const std::size_t slash = p.rfind('/');
    p = (slash == std::string::npos ? std::string() : p.substr(0, slash + 1)) + encoded;
    if (finalSlash)
        p += '/';
    maPath = p;
}

rtl::OUString INetURLObject::getName(sal_Int32 index, DecodeMechanism mechanism) const
{
    if (HasError())
        return rtl::OUString();
    std::string seg;
    if (index == LAST_SEGMENT)
        seg = lastSegment();
    else
    {
        std::string_view p(maPath);
        if (!p.empty() && p.front() == '/')
            p.remove_prefix(1);
        for (sal_Int32 i = 0; i <= index; ++i)
        {
            const std::size_t slash = p.find('/');
            if (i == index)
                seg = std::string(p.substr(0, slash));
            else if (slash == std::string_view::npos)
                return rtl::OUString();
            else
                p.remove_prefix(slash + 1);
        }
    }
    return mechanism == NO_DECODE ? fromUtf8(seg) : fromUtf8(decodeBytes(seg));
}

rtl::OUString INetURLObject::getBase(DecodeMechanism mechanism) const
{
    std::string seg = lastSegment();
    const std::size_t dot = seg.rfind('.');
    if (dot != std::string::npos)
        seg.erase(dot);
    return mechanism == NO_DECODE ? fromUtf8(seg) : fromUtf8(decodeBytes(seg));
}

rtl::OUString INetURLObject::getExtension(DecodeMechanism mechanism) const
{
    const std::string seg = lastSegment();
    const std::size_t dot = seg.rfind('.');
    if (dot == std::string::npos)
        return rtl::OUString();
    const std::string ext = seg.substr(dot + 1);
    return mechanism == NO_DECODE ? fromUtf8(ext) : fromUtf8(decodeBytes(ext));
}

bool INetURLObject::hasExtension() const
{
    return lastSegment().find('.') != std::string::npos;
}

bool INetURLObject::setExtension(const rtl::OUString& extension)
{
    if (HasError())
        return false;
    std::string seg = lastSegment();
    const std::size_t dot = seg.rfind('.');
    if (dot != std::string::npos)
        seg.erase(dot);
    seg += "." + encodeBytes(utf8(extension), SEGMENT_KEEP, false);
    setLastSegment(seg);
    return true;
}

bool INetURLObject::removeExtension()
{
    if (HasError())
        return false;
    std::string seg = lastSegment();
    const std::size_t dot = seg.rfind('.');
    if (dot == std::string::npos)
        return true;
    seg.erase(dot);
    setLastSegment(seg);
    return true;
}

bool INetURLObject::setName(const rtl::OUString& name)
{
    if (HasError() || getSegmentCount() == 0)
        return false;
    setLastSegment(encodeBytes(utf8(name), SEGMENT_KEEP, false));
    return true;
}

bool INetURLObject::insertName(const rtl::OUString& name, EncodeMechanism mechanism)
{
    if (HasError())
        return false;
    const std::string seg = encodeBytes(utf8(name), SEGMENT_KEEP, mechanism != ENCODE_ALL);
    if (maPath.empty() || maPath.back() != '/')
        maPath += '/';
    maPath += seg;
    return true;
}

bool INetURLObject::removeSegment()
{
    if (HasError() || getSegmentCount() == 0)
        return false;
    std::string p = maPath;
    if (!p.empty() && p.back() == '/')
        p.pop_back();
    const std::size_t slash = p.rfind('/');
    maPath = slash == std::string::npos ? std::string("/") : p.substr(0, slash + 1);
    if (maPath.size() > 1 && maPath.back() == '/')
        maPath.pop_back();
    return true;
}

bool INetURLObject::hasFinalSlash() const
{
    return maPath.size() > 1 && maPath.back() == '/';
}

bool INetURLObject::setFinalSlash()
{
    if (HasError())
        return false;
    if (maPath.empty() || maPath.back() != '/')
        maPath += '/';
    return true;
}

bool INetURLObject::removeFinalSlash()
{
    if (HasError())
        return false;
    if (hasFinalSlash())
        maPath.pop_back();
    return true;
}

rtl::OUString INetURLObject::getFSysPath(FSysStyle) const
{
    if (meProtocol != INET_PROT_FILE)
        return rtl::OUString();
    return fromUtf8(decodeBytes(maPath));
}

rtl::OUString INetURLObject::decode(const rtl::OUString& text, DecodeMechanism mechanism)
{
    if (mechanism == NO_DECODE)
        return text;
    return fromUtf8(decodeBytes(utf8(text)));
}

rtl::OUString INetURLObject::encode(const rtl::OUString& text, const char* keep)
{
    return fromUtf8(encodeBytes(utf8(text), keep ? keep : "", false));
}
