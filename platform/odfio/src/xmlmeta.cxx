// Document properties to and from the meta element.
#include <odfio/xmlmeta.hxx>

#include <com/tav/quor/beans/IllegalTypeException.hxx>
#include <com/tav/quor/beans/NotRemoveableException.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyExistException.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertyAccess.hxx>
#include <com/tav/quor/beans/XPropertyContainer.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <cppo/exception.hxx>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

namespace odfio
{
namespace beans = com::tav::quor::beans;
namespace document = com::tav::quor::document;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{
// Carries document properties between the model and the meta element. On export,
// ExportDocumentProperties writes them as elements, using the text forms of ExportDateTime and
// ExportDuration. On import, QvXMLMetaDocumentContext gathers everything in a MetaData shared by
// its contexts, with MetaFieldContext handing over an element's text at its end, and the root
// context writes it all to the properties object in EndElement. Nothing reaches that object before
// then. A date or duration that cannot be read leaves its field as it was.
std::string metaUtf8(const OUString& s)
{
    return std::string(s.toUtf8());
}

OUString metaFromUtf8(std::string_view a)
{
    return OUString::fromUtf8(std::string(a));
}

// A date with all fields at their defaults means that none is set, and ExportDateTime turns it
// into an empty text.
bool isEmpty(const util::DateTime& r)
{
    return r == util::DateTime();
}

// Reads exactly nDigits digits at rPos.
bool readNumber(std::string_view a, std::size_t& rPos, std::size_t nDigits, int& rValue)
{
    // The length is checked up front, and rPos and rValue change only after every digit has
    // passed, so a failed read leaves both as they were.
    if (rPos + nDigits > a.size())
        return false;
    int n = 0;
    for (std::size_t i = 0; i < nDigits; ++i)
    {
        const char c = a[rPos + i];
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    rPos += nDigits;
    rValue = n;
    return true;
}

bool expect(std::string_view a, std::size_t& rPos, char c)
{
    if (rPos >= a.size() || a[rPos] != c)
        return false;
    ++rPos;
    return true;
}

// An empty text writes no element at all, which is also how unset dates drop out through
// dateElement.
void metaTextElement(QvXMLExport& rExport, XMLNamespaceKey nKey, XMLTokenEnum eName,
                     const std::string& rText)
{
    if (rText.empty())
        return;
    QvXMLElementExport aElem(rExport, nKey, eName);
    rExport.Characters(rText);
}

void metaTextElement(QvXMLExport& rExport, XMLNamespaceKey nKey, XMLTokenEnum eName,
                     const OUString& rText)
{
    metaTextElement(rExport, nKey, eName, metaUtf8(rText));
}

void dateElement(QvXMLExport& rExport, XMLNamespaceKey nKey, XMLTokenEnum eName,
                 const util::DateTime& rDate)
{
    metaTextElement(rExport, nKey, eName, ExportDateTime(rDate));
}

std::string exportDouble(double f)
{
    char aBuf[64];
    // to_chars writes the shortest text that reads back as the same double, with a point in every
    // locale: 0.1 gives "0.1". Such a text is far shorter than the 64 bytes, so the error code of
    // the result is not needed.
    const auto aResult = std::to_chars(aBuf, aBuf + sizeof aBuf, f);
    return std::string(aBuf, aResult.ptr);
}

// A user-defined value as its value type and text; false for a type the stream cannot hold.
bool userDefinedValue(const orv::Any& rValue, XMLTokenEnum& rType, std::string& rText)
{
    // The type class is tested along with the extraction, so that only a real boolean is written
    // as true or false.
    if (bool b = false; rValue.getValueTypeClass() == orv::TypeClass_BOOLEAN && (rValue >>= b))
    {
        rType = XML_BOOLEAN;
        rText = std::string(GetXMLToken(b ? XML_TRUE : XML_FALSE));
        return true;
    }
    if (OUString s; rValue >>= s)
    {
        rType = XML_STRING;
        rText = metaUtf8(s);
        return true;
    }
    if (util::DateTime aDate; rValue >>= aDate)
    {
        rType = XML_DATE;
        rText = ExportDateTime(aDate);
        return true;
    }
    if (double f = 0; rValue >>= f)
    {
        rType = XML_FLOAT;
        rText = exportDouble(f);
        return true;
    }
    // rType and rText are untouched here, and ExportDocumentProperties leaves the property out.
    return false;
}
} // namespace

// 5 March 2024 at 9:07 gives "2024-03-05T09:07:00". No zone is written, and an unset date gives an
// empty text.
std::string ExportDateTime(const util::DateTime& r)
{
    if (isEmpty(r))
        return {};
    char aBuf[48];
    std::snprintf(aBuf, sizeof aBuf, "%04d-%02u-%02uT%02u:%02u:%02u", int(r.Year),
                  unsigned(r.Month), unsigned(r.Day), unsigned(r.Hours), unsigned(r.Minutes),
                  unsigned(r.Seconds));
    std::string aText(aBuf);
    // Hundredths appear only when there are some, and then with two digits: 5 becomes ".05", which
    // ImportDateTime reads as 5 again.
    if (r.HundredthSeconds)
    {
        std::snprintf(aBuf, sizeof aBuf, ".%02u", unsigned(r.HundredthSeconds % 100));
        aText += aBuf;
    }
    return aText;
}

// Takes a date alone or a date with a time, and reads from left to right with nPos as the shared
// position. A part that does not fit gives no value rather than a partly filled one.
std::optional<util::DateTime> ImportDateTime(std::string_view a)
{
    util::DateTime r;
    std::size_t nPos = 0;
    int nYear = 0, nMonth = 0, nDay = 0;
    if (!readNumber(a, nPos, 4, nYear) || !expect(a, nPos, '-') ||
        !readNumber(a, nPos, 2, nMonth) || !expect(a, nPos, '-') || !readNumber(a, nPos, 2, nDay))
        return std::nullopt;
    if (nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31)
        return std::nullopt;
    r.Year = sal_Int16(nYear);
    r.Month = sal_uInt16(nMonth);
    r.Day = sal_uInt16(nDay);
    // A date alone is complete, and its time fields stay 0.
    if (nPos == a.size())
        return r;
    int nHours = 0, nMinutes = 0, nSeconds = 0;
    if (!expect(a, nPos, 'T') || !readNumber(a, nPos, 2, nHours) || !expect(a, nPos, ':') ||
        !readNumber(a, nPos, 2, nMinutes) || !expect(a, nPos, ':') ||
        !readNumber(a, nPos, 2, nSeconds))
        return std::nullopt;
    // ISO 8601 knows hour 24 as the end of a day and second 60 as a leap second, so both pass and
    // are stored as read.
    if (nHours > 24 || nMinutes > 59 || nSeconds > 60)
        return std::nullopt;
    r.Hours = sal_uInt16(nHours);
    r.Minutes = sal_uInt16(nMinutes);
    r.Seconds = sal_uInt16(nSeconds);
    if (nPos < a.size() && (a[nPos] == '.' || a[nPos] == ','))
    {
        ++nPos;
        int nHundredths = 0;
        std::size_t nDigits = 0;
        // All digits are passed over but just two count, without rounding: ".129" gives 12.
        for (; nPos < a.size() && a[nPos] >= '0' && a[nPos] <= '9'; ++nPos, ++nDigits)
            if (nDigits < 2)
                nHundredths = nHundredths * 10 + (a[nPos] - '0');
        if (nDigits == 0)
            return std::nullopt;
        // A single digit means tenths: ".5" reads as 5 and becomes 50.
        if (nDigits == 1)
            nHundredths *= 10;
        r.HundredthSeconds = sal_uInt16(nHundredths);
    }
    // A zone ("Z", "+01:00") is accepted and dropped: the properties keep local times.
    if (nPos < a.size() && a[nPos] != 'Z' && a[nPos] != '+' && a[nPos] != '-')
        return std::nullopt;
    return r;
}

// Days are not split off, so the hours can pass 24: 3725 seconds give "PT1H2M5S" and 90000 give
// "PT25H0M0S". A negative number is written as zero.
std::string ExportDuration(sal_Int32 nSeconds)
{
    if (nSeconds < 0)
        nSeconds = 0;
    char aBuf[48];
    std::snprintf(aBuf, sizeof aBuf, "PT%dH%dM%dS", int(nSeconds / 3600), int(nSeconds / 60 % 60),
                  int(nSeconds % 60));
    return aBuf;
}

// Adds up pairs of number and unit: "P1DT2H" gives 86400 + 7200 = 93600 seconds. There is no value
// for a malformed text, for a sum above SAL_MAX_INT32 or for a text with no pair at all, such as
// "PT".
std::optional<sal_Int32> ImportDuration(std::string_view a)
{
    if (a.empty() || a[0] != 'P')
        return std::nullopt;
    std::int64_t nTotal = 0;
    bool bTime = false;
    bool bAny = false;
    std::size_t nPos = 1;
    while (nPos < a.size())
    {
        if (a[nPos] == 'T')
        {
            if (bTime)
                return std::nullopt;
            bTime = true;
            ++nPos;
            continue;
        }
        std::int64_t n = 0;
        const auto aResult = std::from_chars(a.data() + nPos, a.data() + a.size(), n);
        // from_chars accepts a minus sign, so negative numbers are refused by hand. The upper
        // limit keeps the product below within 64 bits: 100000000 days are 8640000000000 seconds.
        if (aResult.ec != std::errc() || n < 0 || n > 100000000)
            return std::nullopt;
        nPos = std::size_t(aResult.ptr - a.data());
        // The fraction is passed over, not rounded: "PT1.9S" gives 1.
        if (nPos < a.size() && (a[nPos] == '.' || a[nPos] == ','))
            while (++nPos < a.size() && a[nPos] >= '0' && a[nPos] <= '9')
            {
            }
        // A number at the end of the text lacks its unit, and reading one would go past the end.
        if (nPos >= a.size())
            return std::nullopt;
        const char cUnit = a[nPos++];
        // The units depend on the 'T': after it M means minutes, while before it M would be months
        // and is refused.
        std::int64_t nFactor = 0;
        if (!bTime && cUnit == 'D')
            nFactor = 86400;
        else if (bTime && cUnit == 'H')
            nFactor = 3600;
        else if (bTime && cUnit == 'M')
            nFactor = 60;
        else if (bTime && cUnit == 'S')
            nFactor = 1;
        else
            return std::nullopt; // years and months have no fixed length
        nTotal += n * nFactor;
        // Checked after each pair, so the sum cannot run away and the final cast loses nothing.
        if (nTotal > SAL_MAX_INT32)
            return std::nullopt;
        bAny = true;
    }
    if (!bAny)
        return std::nullopt;
    return sal_Int32(nTotal);
}

void ExportDocumentProperties(QvXMLExport& rExport,
                              const orv::Reference<document::XDocumentProperties>& xProps)
{
    if (!xProps.is())
        return;
    metaTextElement(rExport, XML_NAMESPACE_META, XML_GENERATOR, xProps->getGenerator());
    metaTextElement(rExport, XML_NAMESPACE_DC, XML_TITLE, xProps->getTitle());
    metaTextElement(rExport, XML_NAMESPACE_DC, XML_DESCRIPTION, xProps->getDescription());
    metaTextElement(rExport, XML_NAMESPACE_DC, XML_SUBJECT, xProps->getSubject());
    // Every keyword is an element of its own, an empty one too: leaving it out would drop it
    // from the list, which then reads back shorter than it was.
    for (const OUString& rKeyword : xProps->getKeywords())
    {
        QvXMLElementExport aKeyword(rExport, XML_NAMESPACE_META, XML_KEYWORD);
        if (!rKeyword.isEmpty())
            rExport.Characters(metaUtf8(rKeyword));
    }
    metaTextElement(rExport, XML_NAMESPACE_META, XML_INITIAL_CREATOR, xProps->getAuthor());
    dateElement(rExport, XML_NAMESPACE_META, XML_CREATION_DATE, xProps->getCreationDate());
    metaTextElement(rExport, XML_NAMESPACE_DC, XML_CREATOR, xProps->getModifiedBy());
    dateElement(rExport, XML_NAMESPACE_DC, XML_DATE, xProps->getModificationDate());
    metaTextElement(rExport, XML_NAMESPACE_META, XML_PRINTED_BY, xProps->getPrintedBy());
    dateElement(rExport, XML_NAMESPACE_META, XML_PRINT_DATE, xProps->getPrintDate());

    // The template is one element with everything in attributes, which are queued before it opens.
    // Name and date depend on the URL: without one, neither is written.
    const OUString aTemplateURL = xProps->getTemplateURL();
    if (!aTemplateURL.isEmpty())
    {
        rExport.AddAttribute(XML_NAMESPACE_XLINK, XML_TYPE, XML_SIMPLE);
        rExport.AddAttribute(XML_NAMESPACE_XLINK, XML_HREF, metaUtf8(aTemplateURL));
        if (const OUString aName = xProps->getTemplateName(); !aName.isEmpty())
            rExport.AddAttribute(XML_NAMESPACE_XLINK, XML_TITLE, metaUtf8(aName));
        if (const std::string aDate = ExportDateTime(xProps->getTemplateDate()); !aDate.empty())
            rExport.AddAttribute(XML_NAMESPACE_META, XML_DATE, aDate);
        QvXMLElementExport aTemplate(rExport, XML_NAMESPACE_META, XML_TEMPLATE);
    }
    // 0 is also the default in MetaData, so a count left out reads back the same.
    if (const sal_Int16 nCycles = xProps->getEditingCycles(); nCycles > 0)
        metaTextElement(rExport, XML_NAMESPACE_META, XML_EDITING_CYCLES, std::to_string(nCycles));
    if (const sal_Int32 nDuration = xProps->getEditingDuration(); nDuration > 0)
        metaTextElement(rExport, XML_NAMESPACE_META, XML_EDITING_DURATION,
                        ExportDuration(nDuration));

    orv::Reference<beans::XPropertyAccess> xUser(xProps->getUserDefinedProperties(), orv::QUERY);
    if (!xUser.is())
        return;
    for (const beans::PropertyValue& r : xUser->getPropertyValues())
    {
        XMLTokenEnum eType = XML_STRING;
        std::string aText;
        // The skip must come before the first AddAttribute: queued attributes of a skipped
        // property would land on the next element.
        if (!userDefinedValue(r.Value, eType, aText))
            continue;
        rExport.AddAttribute(XML_NAMESPACE_META, XML_NAME, metaUtf8(r.Name));
        rExport.AddAttribute(XML_NAMESPACE_META, XML_VALUE_TYPE, eType);
        QvXMLElementExport aElem(rExport, XML_NAMESPACE_META, XML_USER_DEFINED);
        rExport.Characters(aText);
    }
}

// ---- import

struct QvXMLMetaDocumentContext::MetaData
{
    struct UserDefined
    {
        OUString aName;
        orv::Any aValue;
    };
    // The defaults matter: a field that the stream does not mention is still written at the end,
    // and so resets the property.
    OUString aGenerator, aTitle, aDescription, aSubject, aAuthor, aModifiedBy, aPrintedBy;
    OUString aTemplateName, aTemplateURL;
    util::DateTime aCreationDate, aModificationDate, aPrintDate, aTemplateDate;
    std::vector<OUString> aKeywords;
    sal_Int16 nEditingCycles = 0;
    sal_Int32 nEditingDuration = 0;
    // Names are unique here, in the order of their first appearance.
    std::vector<UserDefined> aUserDefined;
};

namespace
{
using MetaData = QvXMLMetaDocumentContext::MetaData;

// One element with text content: the text goes to the field when the element ends.
class MetaFieldContext : public QvXMLImportContext
{
public:
    // aDone is called at the element's end and may refer to the shared MetaData: the parent
    // context, still on the import's stack at that time, keeps the data alive.
    MetaFieldContext(QvXMLImport& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
                     std::function<void(std::string&&)> aDone)
        : QvXMLImportContext(rImport, nPrefix, aLocalName), maDone(std::move(aDone))
    {
    }
    // The text may arrive in pieces, so it is appended. If none arrives, EndElement hands over an
    // empty text.
    void Characters(std::string_view aChars) override { maText += aChars; }
    void EndElement() override { maDone(std::move(maText)); }

private:
    std::function<void(std::string&&)> maDone;
    std::string maText;
};

// Null means that the attribute is missing, which is not the same as an empty one. The pointer
// leads into rAttribs and holds no longer than that list.
const std::string* findAttribute(const XMLAttributeList& rAttribs, XMLNamespaceKey nKey,
                                 XMLTokenEnum eName)
{
    for (const XMLAttribute& r : rAttribs)
        if (r.nKey == nKey && IsXMLToken(r.aLocalName, eName))
            return &r.aValue;
    return nullptr;
}

// A user-defined value by its value type; a text that does not read as its type stays text,
// so nothing of the stream is lost.
orv::Any readUserDefined(std::string_view aType, const std::string& rText)
{
    if (IsXMLToken(aType, XML_FLOAT))
    {
        double f = 0;
        const auto aResult = std::from_chars(rText.data(), rText.data() + rText.size(), f);
        // The whole text has to be used up, so "12abc" is not taken as 12 but stays text.
        if (aResult.ec == std::errc() && aResult.ptr == rText.data() + rText.size())
            return orv::Any(f);
    }
    else if (IsXMLToken(aType, XML_BOOLEAN))
    {
        if (IsXMLToken(rText, XML_TRUE))
            return orv::Any(true);
        if (IsXMLToken(rText, XML_FALSE))
            return orv::Any(false);
    }
    else if (IsXMLToken(aType, XML_DATE))
    {
        if (std::optional<util::DateTime> aDate = ImportDateTime(rText))
            return orv::Any(*aDate);
    }
    return orv::Any(metaFromUtf8(rText));
}

// A date that cannot be read leaves the field as it was, rather than clearing it.
void setDate(util::DateTime& rDate, const std::string& rText)
{
    if (std::optional<util::DateTime> a = ImportDateTime(rText))
        rDate = *a;
}
} // namespace

// The root context creates the data and is the one that writes it back at the end.
QvXMLMetaDocumentContext::QvXMLMetaDocumentContext(
    QvXMLImport& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
    const orv::Reference<document::XDocumentProperties>& xProps)
    : QvXMLImportContext(rImport, nPrefix, aLocalName), mxProps(xProps),
      mpData(std::make_shared<MetaData>()), mbRoot(true)
{
}

// For a nested context: it fills the same data, while the false mbRoot keeps its EndElement from
// writing.
QvXMLMetaDocumentContext::QvXMLMetaDocumentContext(QvXMLImport& rImport, XMLNamespaceKey nPrefix,
                                                   std::string_view aLocalName,
                                                   std::shared_ptr<MetaData> pData)
    : QvXMLImportContext(rImport, nPrefix, aLocalName), mpData(std::move(pData)), mbRoot(false)
{
}

QvXMLMetaDocumentContext::~QvXMLMetaDocumentContext() = default;

QvXMLImportContextRef QvXMLMetaDocumentContext::CreateChildContext(XMLNamespaceKey nPrefix,
                                                                   std::string_view aLocalName,
                                                                   const XMLAttributeList& rAttribs)
{
    QvXMLImport& rImport = GetImport();
    MetaData& d = *mpData;
    // text and date run within this call, so they may capture its locals by reference. The handler
    // they store outlives the call and captures nothing but the field inside the shared MetaData.
    auto text = [&](OUString& rField)
    {
        return std::make_shared<MetaFieldContext>(
            rImport, nPrefix, aLocalName, [&rField](std::string&& s) { rField = metaFromUtf8(s); });
    };
    auto date = [&](util::DateTime& rField)
    {
        return std::make_shared<MetaFieldContext>(
            rImport, nPrefix, aLocalName, [&rField](std::string&& s) { setDate(rField, s); });
    };
    if (nPrefix == XML_NAMESPACE_OFFICE && IsXMLToken(aLocalName, XML_META))
        return QvXMLImportContextRef(
            new QvXMLMetaDocumentContext(rImport, nPrefix, aLocalName, mpData));
    if (nPrefix == XML_NAMESPACE_DC)
    {
        if (IsXMLToken(aLocalName, XML_TITLE))
            return text(d.aTitle);
        if (IsXMLToken(aLocalName, XML_DESCRIPTION))
            return text(d.aDescription);
        if (IsXMLToken(aLocalName, XML_SUBJECT))
            return text(d.aSubject);
        if (IsXMLToken(aLocalName, XML_CREATOR))
            return text(d.aModifiedBy);
        if (IsXMLToken(aLocalName, XML_DATE))
            return date(d.aModificationDate);
    }
    if (nPrefix != XML_NAMESPACE_META)
        return QvXMLImportContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
    if (IsXMLToken(aLocalName, XML_GENERATOR))
        return text(d.aGenerator);
    if (IsXMLToken(aLocalName, XML_INITIAL_CREATOR))
        return text(d.aAuthor);
    if (IsXMLToken(aLocalName, XML_PRINTED_BY))
        return text(d.aPrintedBy);
    if (IsXMLToken(aLocalName, XML_CREATION_DATE))
        return date(d.aCreationDate);
    if (IsXMLToken(aLocalName, XML_PRINT_DATE))
        return date(d.aPrintDate);
    // Each keyword element adds an entry, even an empty one, which matches what the export writes.
    if (IsXMLToken(aLocalName, XML_KEYWORD))
        return std::make_shared<MetaFieldContext>(rImport, nPrefix, aLocalName,
                                                  [&d](std::string&& s)
                                                  { d.aKeywords.push_back(metaFromUtf8(s)); });
    if (IsXMLToken(aLocalName, XML_EDITING_CYCLES))
        return std::make_shared<MetaFieldContext>(
            rImport, nPrefix, aLocalName,
            [&d](std::string&& s)
            {
                // The number must fill the whole text and fit sal_Int16: "12" is taken, while
                // "12x", "-1" and "40000" leave the field unchanged.
                int n = 0;
                const auto r = std::from_chars(s.data(), s.data() + s.size(), n);
                if (r.ec == std::errc() && r.ptr == s.data() + s.size() && n >= 0 &&
                    n <= SAL_MAX_INT16)
                    d.nEditingCycles = sal_Int16(n);
            });
    if (IsXMLToken(aLocalName, XML_EDITING_DURATION))
        return std::make_shared<MetaFieldContext>(rImport, nPrefix, aLocalName,
                                                  [&d](std::string&& s)
                                                  {
                                                      if (auto n = ImportDuration(s))
                                                          d.nEditingDuration = *n;
                                                  });
    if (IsXMLToken(aLocalName, XML_TEMPLATE))
    {
        // The template's data is all in attributes, so it is read here at the start and the
        // element gets a plain context.
        if (const std::string* p = findAttribute(rAttribs, XML_NAMESPACE_XLINK, XML_HREF))
            d.aTemplateURL = metaFromUtf8(*p);
        if (const std::string* p = findAttribute(rAttribs, XML_NAMESPACE_XLINK, XML_TITLE))
            d.aTemplateName = metaFromUtf8(*p);
        if (const std::string* p = findAttribute(rAttribs, XML_NAMESPACE_META, XML_DATE))
            setDate(d.aTemplateDate, *p);
    }
    else if (IsXMLToken(aLocalName, XML_USER_DEFINED))
    {
        const std::string* pName = findAttribute(rAttribs, XML_NAMESPACE_META, XML_NAME);
        // An element without a name has nothing to be stored under, so a plain context reads over
        // it.
        if (pName && !pName->empty())
        {
            const std::string* pType = findAttribute(rAttribs, XML_NAMESPACE_META, XML_VALUE_TYPE);
            // Copied, like the name in the handler, because rAttribs may be gone when the element
            // ends. A missing type counts as string.
            const std::string aType = pType ? *pType : std::string(GetXMLToken(XML_STRING));
            return std::make_shared<MetaFieldContext>(
                rImport, nPrefix, aLocalName,
                [&d, aName = metaFromUtf8(*pName), aType](std::string&& s)
                {
                    orv::Any aValue = readUserDefined(aType, s);
                    for (MetaData::UserDefined& r : d.aUserDefined)
                        if (r.aName == aName)
                        {
                            r.aValue = std::move(aValue); // the last of one name holds
                            return;
                        }
                    d.aUserDefined.push_back({aName, std::move(aValue)});
                });
        }
    }
    return QvXMLImportContext::CreateChildContext(nPrefix, aLocalName, rAttribs);
}

void QvXMLMetaDocumentContext::EndElement()
{
    if (!mbRoot || !mxProps.is())
        return;
    const MetaData& d = *mpData;
    mxProps->setGenerator(d.aGenerator);
    mxProps->setTitle(d.aTitle);
    mxProps->setDescription(d.aDescription);
    mxProps->setSubject(d.aSubject);
    mxProps->setKeywords(
        orv::Sequence<OUString>(d.aKeywords.data(), sal_Int32(d.aKeywords.size())));
    mxProps->setAuthor(d.aAuthor);
    mxProps->setCreationDate(d.aCreationDate);
    mxProps->setModifiedBy(d.aModifiedBy);
    mxProps->setModificationDate(d.aModificationDate);
    mxProps->setPrintedBy(d.aPrintedBy);
    mxProps->setPrintDate(d.aPrintDate);
    mxProps->setTemplateName(d.aTemplateName);
    mxProps->setTemplateURL(d.aTemplateURL);
    mxProps->setTemplateDate(d.aTemplateDate);
    mxProps->setEditingCycles(d.nEditingCycles);
    mxProps->setEditingDuration(d.nEditingDuration);

    // The stream's user-defined properties replace those there were.
    orv::Reference<beans::XPropertyContainer> xContainer = mxProps->getUserDefinedProperties();
    orv::Reference<beans::XPropertyAccess> xAccess(xContainer, orv::QUERY);
    // Replacing needs both interfaces: XPropertyAccess lists what is there, XPropertyContainer
    // removes and adds. If either is missing, the user-defined properties are left as they are.
    if (!xContainer.is() || !xAccess.is())
        return;
    orv::Reference<beans::XPropertySet> xSet(xContainer, orv::QUERY);
    // Names of the properties that refuse removal. For these the value is set below instead of
    // adding the property, as the name is already taken.
    std::vector<OUString> aKept;
    for (const beans::PropertyValue& r : xAccess->getPropertyValues())
    {
        try
        {
            xContainer->removeProperty(r.Name);
        }
        catch (const beans::NotRemoveableException&)
        {
            aKept.push_back(r.Name); // a fixed property of the document keeps its place
        }
    }
    for (const MetaData::UserDefined& r : d.aUserDefined)
    {
        if (std::find(aKept.begin(), aKept.end(), r.aName) == aKept.end())
        {
            // Added as REMOVEABLE so that a later import can take it out again in the loop above.
            xContainer->addProperty(r.aName, beans::PropertyAttribute::REMOVEABLE, r.aValue);
            continue;
        }
        try
        {
            // A fixed property takes the stream's value where its type allows. Without an
            // XPropertySet it keeps the one it has.
            if (xSet.is())
                xSet->setPropertyValue(r.aName, r.aValue);
        }
        catch (const com::tav::quor::lang::IllegalArgumentException&)
        {
            // The stream's value is of another type than the fixed property: it keeps its own.
            cppo::logDroppedException();
        }
    }
}

} // namespace odfio
