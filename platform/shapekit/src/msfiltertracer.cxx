// An import filter's trace over the office's configuration: a root element "Document" with the
// filter's properties, one element per trace with the attributes of the moment.
#include <shapekit/msfiltertracer.hxx>

#include <osl/file.hxx>
#include <rtl/ustrbuf.hxx>
#include <uitools/htmlout.hxx>
#include <utilkit/configitem.hxx>

#include <algorithm>

namespace orv = com::tav::quor::orv;
using rtl::OUString;

namespace
{
// Text as XML takes it: control characters XML 1.0 cannot carry dropped, markup characters as
// entities.
std::string escaped(const OUString& r)
{
    // Characters are filtered before escaping, because an entity could not make a forbidden
    // control character legal in XML 1.0.
    rtl::OUStringBuffer aKept;
    for (sal_Int32 i = 0; i < r.getLength(); ++i)
        if (r[i] >= 0x20 || r[i] == '\t' || r[i] == '\n' || r[i] == '\r')
            aKept.append(r[i]);
    return std::string(
        HTMLOutFuncs::AttributeValue(aKept.makeStringAndClear(), RTL_TEXTENCODING_UTF8).getStr());
}

// A name XML takes as an element's or attribute's: letters, digits, '-', '_' and '.', not
// starting with a digit; anything else becomes '_'.
std::string xmlName(const OUString& r)
{
    // The position matters as well as the character: "1st level" becomes "_st_level", since a
    // digit, '-' or '.' is replaced at the start but kept further on.
    std::string aName;
    for (sal_Int32 i = 0; i < r.getLength(); ++i)
    {
        const sal_Unicode c = r[i];
        const bool bLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool bOther = (c >= '0' && c <= '9') || c == '-' || c == '.';
        aName += bLetter || (bOther && i > 0) ? char(c) : '_';
    }
    return aName.empty() ? std::string("_") : aName;
}
} // namespace

MSFilterTracer::MSFilterTracer(
    const OUString& rConfigPath,
    const orv::Sequence<com::tav::quor::beans::PropertyValue>& rConfigData)
{
    utl::ConfigItem aConfig(rConfigPath);
    const orv::Sequence<orv::Any> aValues = aConfig.GetProperties({u"On", u"Path"});
    bool bOn = false;
    OUString aPath;
    // Tracing is enabled only when both settings arrive, the switch is true and the path is a
    // non-empty string.
    if (aValues.getLength() == 2 && (aValues[0] >>= bOn) && bOn && (aValues[1] >>= aPath) &&
        !aPath.isEmpty())
    {
        OUString aSystem;
        // A plain system path is used as given and a file URL is converted. A URL that cannot be
        // converted leaves the path empty, which keeps the tracer disabled.
        if (!aPath.startsWithIgnoreAsciiCase(u"file:"))
            aSystem = aPath;
        else if (osl::FileBase::getSystemPathFromFileURL(aPath, aSystem) != osl::FileBase::E_None)
            aSystem = OUString();
        maPath = aSystem.toUtf8().getStr();
        mbEnabled = !maPath.empty();
    }
    for (const auto& rProp : rConfigData)
    {
        OUString aValue;
        // A property that holds no string still becomes a root attribute, with an empty value.
        rProp.Value >>= aValue;
        maRootAttributes.emplace_back(rProp.Name, aValue);
    }
}

MSFilterTracer::~MSFilterTracer()
{
    // Closes the root element if the owner did not, so the file ends as complete XML. After an
    // explicit EndTracing this does nothing.
    EndTracing();
}

void MSFilterTracer::writeElementStart(
    const OUString& rElement, const std::vector<std::pair<OUString, OUString>>& rAttributes)
{
    // The tag is left open on purpose: the caller ends it with ">" or "/>" depending on whether
    // content follows.
    maOut << '<' << xmlName(rElement);
    for (const auto& [aName, aValue] : rAttributes)
        maOut << ' ' << xmlName(aName) << "=\"" << escaped(aValue) << '"';
}

void MSFilterTracer::StartTracing()
{
    if (!mbEnabled || IsTracing())
        return;
    // Opening truncates, so starting again after EndTracing replaces the earlier trace.
    maOut.open(maPath, std::ios::binary | std::ios::trunc);
    if (!maOut)
    {
        maOut.close();
        return;
    }
    maOut << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    writeElementStart(u"Document", maRootAttributes);
    maOut << ">\n";
}

void MSFilterTracer::EndTracing()
{
    if (!IsTracing())
        return;
    maOut << "</Document>\n";
    maOut.close();
}

void MSFilterTracer::AddAttribute(const OUString& rName, const OUString& rValue)
{
    // A name is held once, as XML forbids repeating an attribute in an element. Setting it again
    // changes the value in place and keeps its position.
    const auto it = std::find_if(maAttributes.begin(), maAttributes.end(),
                                 [&rName](const auto& r) { return r.first == rName; });
    if (it != maAttributes.end())
        it->second = rValue;
    else
        maAttributes.emplace_back(rName, rValue);
}

void MSFilterTracer::RemoveAttribute(const OUString& rName)
{
    std::erase_if(maAttributes, [&rName](const auto& r) { return r.first == rName; });
}

void MSFilterTracer::Trace(const OUString& rElement, const OUString& rMessage)
{
    if (!IsTracing())
        return;
    // The attributes are those set at this moment; later changes affect later elements only.
    writeElementStart(rElement, maAttributes);
    if (rMessage.isEmpty())
        maOut << "/>\n";
    else
        maOut << '>' << escaped(rMessage) << "</" << xmlName(rElement) << ">\n";
    // Flushing after each element hands it to the system at once, so the trace still shows the
    // last step if the import crashes.
    maOut.flush();
}
