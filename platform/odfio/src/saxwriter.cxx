// The event writer: escapes text and attribute values and drops characters XML 1.0 cannot hold.

#include <odfio/sax.hxx>

namespace odfio
{
namespace
{

// Whether c is written as it is.
bool isPlain(char c, bool bAttribute)
{
    if (static_cast<unsigned char>(c) >= 0x20)
        return c != '&' && c != '<' && c != '>' && (c != '"' || !bAttribute);
    return !bAttribute && (c == '\t' || c == '\n');
}

void escape(std::string& rOut, std::string_view a, bool bAttribute)
{
    // Most text needs nothing: what lies between the characters that do is appended whole.
    std::size_t nPlain = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        const char c = a[i];
        if (isPlain(c, bAttribute))
            continue;
        rOut.append(a.data() + nPlain, i - nPlain);
        nPlain = i + 1;
        switch (c)
        {
        case '&':
            rOut += "&amp;";
            break;
        case '<':
            rOut += "&lt;";
            break;
        case '>':
            rOut += "&gt;";
            break;
        case '"':
            rOut += "&quot;";
            break;
        case '\t':
        case '\n':
        case '\r':
            // A reader turns a raw carriage return into a line feed, in text as in attributes.
            rOut += "&#";
            rOut += std::to_string(static_cast<unsigned char>(c));
            rOut += ';';
            break;
        default: // no other control character can stand in XML
            break;
        }
    }
    rOut.append(a.data() + nPlain, a.size() - nPlain);
}

} // namespace

void SaxWriter::startDocument()
{
    maOut += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    if (mbPretty)
        maOut += '\n';
}

void SaxWriter::indent()
{
    if (!mbPretty || mbHadText || mnMixed > 0)
        return;
    if (!maOut.empty() && maOut.back() != '\n')
        maOut += '\n';
    maOut.append(maOpen.size(), ' ');
}

void SaxWriter::closeStartTag()
{
    if (mbStartOpen)
    {
        maOut += '>';
        mbStartOpen = false;
    }
}

void SaxWriter::startElement(std::string_view aName)
{
    closeStartTag();
    indent();
    maOut += '<';
    maOut += aName;
    maOpen.emplace_back(aName);
    // Whitespace inside a paragraph would become text.
    if (aName == "text:p" || aName == "text:h")
        ++mnMixed;
    mbStartOpen = true;
    mbHadText = false;
}

void SaxWriter::attribute(std::string_view aName, std::string_view aValue)
{
    if (!mbStartOpen)
        throw SaxException("attribute outside a start tag");
    maOut += ' ';
    maOut += aName;
    maOut += "=\"";
    escape(maOut, aValue, true);
    maOut += '"';
}

void SaxWriter::characters(std::string_view aChars)
{
    if (maOpen.empty())
        throw SaxException("text outside the root element");
    if (aChars.empty())
        return;
    closeStartTag();
    escape(maOut, aChars, false);
    mbHadText = true;
}

void SaxWriter::endElement()
{
    if (maOpen.empty())
        throw SaxException("no element to end");
    std::string aName = std::move(maOpen.back());
    maOpen.pop_back();
    const bool bParagraph = aName == "text:p" || aName == "text:h";
    if (mbStartOpen)
    {
        maOut += "/>";
        mbStartOpen = false;
    }
    else
    {
        indent();
        maOut += "</";
        maOut += aName;
        maOut += '>';
    }
    if (bParagraph)
        --mnMixed;
    mbHadText = false;
}

void SaxWriter::endDocument()
{
    if (!maOpen.empty())
        throw SaxException("elements left open");
    if (mbPretty)
        maOut += '\n';
}

} // namespace odfio
