// The event writer: escapes text and attribute values and drops characters XML 1.0 cannot hold.

#include <odfio/sax.hxx>

namespace odfio
{
namespace
{

void escape(std::string& rOut, std::string_view a, bool bAttribute)
{
    for (char c : a)
    {
        const auto u = static_cast<unsigned char>(c);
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
            if (bAttribute)
                rOut += "&quot;";
            else
                rOut += c;
            break;
        case '\t':
        case '\n':
        case '\r':
            // A reader turns a raw carriage return into a line feed, in text as in attributes.
            if (bAttribute || c == '\r')
            {
                rOut += "&#";
                rOut += std::to_string(u);
                rOut += ';';
            }
            else
                rOut += c;
            break;
        default:
            if (u >= 0x20)
                rOut += c;
        }
    }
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
