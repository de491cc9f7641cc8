// Splits component URLs into their connection, protocol and object name and decodes their
// parameters.
#include <cppo/orvurl.hxx>

#include <string>

using rtl::MalformedUriException;
using rtl::OUString;

namespace
{

// Parses component URLs of the form "orv:connection;protocol;objectname" and descriptors such as
// "socket,host=h". splitOrvUrl cuts a URL at its semicolons, and OrvUrl stores the three parts.
// OrvUrlDescriptor reads a kind name followed by "key=value" pairs, and decodeValue undoes the
// escapes in the values. Malformed text raises MalformedUriException while the object is being
// constructed, so no half-parsed object is left behind.
bool isNameChar(sal_Unicode c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

bool isName(const OUString& rText)
{
    if (rText.isEmpty())
        return false;
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
        if (!isNameChar(rText[i]))
            return false;
    return true;
}

int hexValue(sal_Unicode c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

OUString quoted(const OUString& rText)
{
    return u"\"" + rText + u"\"";
}

// Undoes the "%XX" escapes of a value; the escaped bytes together must be UTF-8.
OUString decodeValue(const OUString& rValue, const OUString& rKey)
{
    // The pieces are gathered as bytes and decoded at the end, since one character can be spread
    // over several escapes: "%C3%A9" is a single letter.
    std::string bytes;
    sal_Int32 nRun = 0; // start of the text since the last escape
    auto flush = [&](sal_Int32 nEnd) { bytes += rValue.copy(nRun, nEnd - nRun).toUtf8().getStr(); };
    for (sal_Int32 i = 0; i < rValue.getLength(); ++i)
    {
        sal_Unicode c = rValue[i];
        if (c == ';')
            throw MalformedUriException(u"\";\" in the value of parameter " + quoted(rKey) +
                                        u" (write \"%3B\")");
        if (c != '%')
            continue;
        flush(i);
        // Both digits must lie inside the text, so a closing "%4" gives -1. For "%41", high is 4
        // and low is 1, and the byte becomes 4 * 16 + 1 = 65, the letter "A".
        int high = i + 2 < rValue.getLength() ? hexValue(rValue[i + 1]) : -1;
        int low = high >= 0 ? hexValue(rValue[i + 2]) : -1;
        if (low < 0)
            throw MalformedUriException(u"bad \"%\" escape in the value of parameter " +
                                        quoted(rKey));
        bytes += char(high * 16 + low);
        i += 2;
        nRun = i + 1;
    }
    flush(rValue.getLength());
    OUString aDecoded = OUString::fromUtf8(bytes);
    // Bytes that are not UTF-8, such as a lone "%FF", do not come back unchanged after decoding
    // and encoding again.
    if (std::string(aDecoded.toUtf8().getStr()) != bytes || bytes.find('\0') != std::string::npos)
        throw MalformedUriException(u"the value of parameter " + quoted(rKey) +
                                    u" is not UTF-8 text");
    return aDecoded;
}

} // namespace

namespace cppo
{

OrvUrlDescriptor::OrvUrlDescriptor(const OUString& rDescriptor) : m_aDescriptor(rDescriptor)
{
    sal_Int32 nIndex = 0;
    m_aName = rDescriptor.getToken(0, ',', nIndex).trim();
    if (!isName(m_aName))
        throw MalformedUriException(
            m_aName.isEmpty() ? OUString(u"descriptor without a kind name: ") + quoted(rDescriptor)
                              : u"invalid kind name " + quoted(m_aName));
    while (nIndex >= 0)
    {
        // The text is cut at commas before escapes are decoded, so a comma inside a value has to
        // be written "%2C".
        OUString aParameter = rDescriptor.getToken(0, ',', nIndex);
        sal_Int32 nEquals = aParameter.indexOf('=');
        if (nEquals < 0)
            throw MalformedUriException(u"parameter without \"=\": " + quoted(aParameter.trim()));
        OUString aKey = aParameter.copy(0, nEquals).trim();
        if (!isName(aKey))
            throw MalformedUriException(u"invalid parameter name " + quoted(aKey));
        // Keys are stored in lower case and looked up without regard to case, so "Host=a,host=b"
        // fails as a repeated parameter.
        aKey = aKey.toAsciiLowerCase();
        if (find(aKey))
            throw MalformedUriException(u"parameter " + quoted(aKey) + u" given twice");
        // Trimming comes before decoding, so blanks written as "%20" survive at the ends of a
        // value.
        m_aParameters.emplace_back(aKey, decodeValue(aParameter.copy(nEquals + 1).trim(), aKey));
    }
}

const std::pair<OUString, OUString>* OrvUrlDescriptor::find(const OUString& rKey) const
{
    for (const auto& rParameter : m_aParameters)
        if (rParameter.first.equalsIgnoreAsciiCase(rKey))
            return &rParameter;
    return nullptr;
}

bool OrvUrlDescriptor::hasParameter(const OUString& rKey) const
{
    return find(rKey) != nullptr;
}

// An absent parameter and an empty one both give an empty string; hasParameter tells them apart.
OUString OrvUrlDescriptor::getParameter(const OUString& rKey) const
{
    const auto* pParameter = find(rKey);
    return pParameter ? pParameter->second : OUString();
}

namespace
{

std::array<OUString, 3> splitOrvUrl(const OUString& rUrl)
{
    OUString aRest;
    if (!rUrl.startsWithIgnoreAsciiCase(u"orv:", &aRest))
        throw MalformedUriException(u"not a component URL (no \"orv:\"): " + quoted(rUrl));
    sal_Int32 nFirst = aRest.indexOf(';');
    sal_Int32 nSecond = nFirst < 0 ? -1 : aRest.indexOf(';', nFirst + 1);
    if (nSecond < 0)
        throw MalformedUriException(
            u"a component URL needs a connection, a protocol and an object name: " + quoted(rUrl));
    OUString aObjectName = aRest.copy(nSecond + 1);
    if (aObjectName.isEmpty())
        throw MalformedUriException(u"component URL without an object name: " + quoted(rUrl));
    // A third semicolon in the URL ends up in the object name and is refused here, as are blanks
    // and ASCII control characters.
    for (sal_Int32 i = 0; i < aObjectName.getLength(); ++i)
        if (aObjectName[i] <= ' ' || aObjectName[i] == ';' || aObjectName[i] == 0x7F)
            throw MalformedUriException(u"invalid object name " + quoted(aObjectName));
    // For "orv:pipe;urp;Obj", nFirst is 4 and nSecond is 8, so the protocol is the 8 - 4 - 1 = 3
    // characters from position 5.
    return {aRest.copy(0, nFirst), aRest.copy(nFirst + 1, nSecond - nFirst - 1), aObjectName};
}

} // namespace

OrvUrl::OrvUrl(const OUString& rUrl) : OrvUrl(splitOrvUrl(rUrl)) {}

OrvUrl::OrvUrl(const std::array<OUString, 3>& rParts)
    : m_aConnection(rParts[0]), m_aProtocol(rParts[1]), m_aObjectName(rParts[2])
{
}

} // namespace cppo
