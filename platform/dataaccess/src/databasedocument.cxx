// The database document: a data source's settings, queries, forms and reports read from and written
// to the package.
#include <dataaccess/databasedocument.hxx>

#include <cppo/exception.hxx>
#include <itemstore/numberstyles.hxx>
#include <itemstore/numfmtsupplier.hxx>
#include <storagekit/packagexml.hxx>
#include <storagekit/storageobject.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/document/XStorageBasedDocument.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/XTransactedObject.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/WrongFormatException.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/TypeClass.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <osl/file.hxx>
#include <rtl/strbuf.hxx>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <map>
#include <string_view>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace dataaccess
{

namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace document = com::tav::quor::document;
namespace embed = com::tav::quor::embed;
namespace frame = com::tav::quor::frame;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace util = com::tav::quor::util;
using rtl::OString;
using rtl::OUString;

namespace
{

// Turns a database's settings, queries, forms and reports into the content.xml and settings.xml of
// a package and back, and carries the document that owns the package from creation to closing. On
// writing, the body is built first while DbdocStyleWriter gathers the styles it names, and the
// document text is then put around both. On reading, the XML goes into locals that loadFrom hands
// to an ODataSource. Saving writes streams into m_xStorage, and the file changes only with the
// commits that follow. A cleared m_xStorage means a closed document, and the storing methods then
// throw.
constexpr char DBDOC_OFFICE_NS[] = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr char DBDOC_DB_NS[] = "urn:oasis:names:tc:opendocument:xmlns:database:1.0";
constexpr char DBDOC_XLINK_NS[] = "http://www.w3.org/1999/xlink";
constexpr char DBDOC_STYLE_NS[] = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
constexpr char DBDOC_FO_NS[] = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
constexpr char DBDOC_NUMBER_NS[] = "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0";
// Goes on the root storage of a new package in createNew; the XML streams inside it are marked
// text/xml by dbdocWriteStream instead.
constexpr char16_t DBDOC_MEDIA_TYPE[] = u"application/vnd.oasis.opendocument.base";
constexpr char16_t DBDOC_CONTENT[] = u"content.xml";
constexpr char16_t DBDOC_SETTINGS[] = u"settings.xml";
constexpr char16_t DBDOC_STYLES[] = u"styles.xml";
// Kept among the driver settings in the file, since the format has no attribute for it.
constexpr char16_t DBDOC_READ_ONLY[] = u"IsReadOnly";
// A content.xml larger than this is no settings file.
constexpr sal_Int32 DBDOC_MAX_CONTENT = 16 << 20;

// Faults in the content of a package leave as a WrongFormatException, which loadFrom catches apart
// from other errors to put the path in front. It is noreturn because functions such as
// dbdocBoolean end in a call to it where a value would otherwise have to be returned.
[[noreturn]] void dbdocBroken(const OUString& rWhy)
{
    throw io::WrongFormatException(rWhy, orv::Reference<orv::XInterface>());
}

/** The text of a stream of the package; one larger than a settings file can be is broken. */
OString dbdocStreamText(const orv::Reference<embed::XStorage>& xStorage, const OUString& rName)
{
    const orv::Reference<io::XInputStream> xInput =
        xStorage->openStreamElement(rName, embed::ElementModes::READ)->getInputStream();
    orv::Sequence<sal_Int8> aBytes;
    // One byte more than the limit is asked for. A stream of exactly 16777216 bytes passes, while
    // a longer one gives 16777217 here and is refused without its remainder ever being read.
    const sal_Int32 nRead = xInput->readBytes(aBytes, DBDOC_MAX_CONTENT + 1);
    if (nRead > DBDOC_MAX_CONTENT)
        dbdocBroken(rName + u" is too large.");
    return OString(reinterpret_cast<const char*>(aBytes.getConstArray()), nRead);
}

// Replaces a whole stream of the package. TRUNCATE drops the former bytes, so a shorter text
// leaves no tail of the old one behind. The new bytes belong to the storage only: the caller still
// has to commit it before the file changes.
void dbdocWriteStream(const orv::Reference<embed::XStorage>& xStorage, const OUString& rName,
                      const OString& rText)
{
    const orv::Reference<io::XStream> xStream = xStorage->openStreamElement(
        rName, embed::ElementModes::READWRITE | embed::ElementModes::TRUNCATE);
    // QUERY_THROW makes a stream without properties an exception here, ahead of the text, instead
    // of a stream written without its media type.
    orv::Reference<beans::XPropertySet>(xStream, orv::QUERY_THROW)
        ->setPropertyValue(u"MediaType", orv::Any(OUString(u"text/xml")));
    const orv::Reference<io::XOutputStream> xOutput = xStream->getOutputStream();
    xOutput->writeBytes(orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(rText.getStr()),
                                                rText.getLength()));
    // The output has to be finished before the caller commits the storage that holds this stream.
    xOutput->closeOutput();
}

// The settings as the package holds them: none when it has no settings.xml.
std::vector<beans::PropertyValue>
dbdocStoredSettings(const orv::Reference<embed::XStorage>& xStorage, NamedLayouts* pQueryLayouts)
{
    // The name alone is not enough, because an entry of that name could be a sub-storage; opening
    // that as a stream would fail, while a package without settings is a normal case.
    if (!xStorage->hasByName(DBDOC_SETTINGS) || !xStorage->isStreamElement(DBDOC_SETTINGS))
        return {};
    // With a null pQueryLayouts the caller asks for the data source's own layout alone, as
    // storeQueries does; loadFrom and storeLayout pass a list to get the queries' layouts too.
    return readDocumentSettings(dbdocStreamText(xStorage, DBDOC_SETTINGS), pQueryLayouts);
}

/** The package's styles.xml; empty when it has none. */
OString dbdocStylesText(const orv::Reference<embed::XStorage>& xStorage)
{
    if (!xStorage->hasByName(DBDOC_STYLES) || !xStorage->isStreamElement(DBDOC_STYLES))
        return OString();
    return dbdocStreamText(xStorage, DBDOC_STYLES);
}

/** The number formats of the data source, which its columns' keys are of. */
QvNumberFormatsSupplierObj* dbdocFormats(ODataSource& rSource)
{
    orv::Reference<util::XNumberFormatsSupplier> xFormats;
    rSource.getPropertyValue(u"NumberFormatsSupplier") >>= xFormats;
    QvNumberFormatsSupplierObj* pFormats = QvNumberFormatsSupplierObj::getImplementation(xFormats);
    if (!pFormats)
        throw io::IOException(OUString(u"The data source has no number formats of the office."),
                              orv::Reference<orv::XInterface>());
    // The pointer owns nothing and the local reference ends here, so the callers rely on rSource
    // keeping its supplier alive. They also lock the supplier's mutex before they use the
    // formatter.
    return pFormats;
}

// Pairs the query names with their layouts in the order the data source lists them. A query
// without a layout gets an entry as well; no filtering happens here.
NamedLayouts dbdocQueryLayouts(const ODataSource& rSource)
{
    NamedLayouts aLayouts;
    for (const OUString& rName : rSource.getQueryNames())
        aLayouts.emplace_back(rName, rSource.getQuery(rName).LayoutInformation);
    return aLayouts;
}

// Escapes text for both uses in the file, attribute values and element content. Working byte by
// byte is right for UTF-8, since the bytes of a multi-byte character are 0x80 or higher and cannot
// be mistaken for one of the ASCII characters tested here.
void dbdocEscape(rtl::OStringBuffer& rOut, const OUString& rText)
{
    const OString aUtf8 = rText.toUtf8();
    for (sal_Int32 i = 0; i < aUtf8.getLength(); ++i)
    {
        const char c = aUtf8[i];
        switch (c)
        {
        case '&':
            rOut.append("&amp;");
            break;
        case '<':
            rOut.append("&lt;");
            break;
        case '>':
            rOut.append("&gt;");
            break;
        case '"':
            rOut.append("&quot;");
            break;
        // Line feeds, carriage returns and tabs are written as character references because an XML
        // parser turns the plain characters into spaces inside an attribute. A query command of
        // several lines would otherwise come back as a single line.
        case '\n':
            rOut.append("&#10;");
            break;
        case '\r':
            rOut.append("&#13;");
            break;
        case '\t':
            rOut.append("&#9;");
            break;
        default:
            // The cast matters where char is signed: the first byte of "é", 0xC3, would count as
            // negative and be refused as a control character. XML 1.0 has no way to write the
            // remaining characters below 0x20, not even as references, so they end the whole
            // write.
            if (static_cast<unsigned char>(c) < 0x20)
                throw lang::IllegalArgumentException(
                    OUString(u"A database document cannot hold control characters."),
                    orv::Reference<orv::XInterface>(), 0);
            rOut.append(c);
        }
    }
}

// Writes a leading space and then the attribute, so it can follow any open start tag. Only the
// value is escaped: the name goes out as given and needs a prefix that dbdocContentDocument
// declares.
void dbdocAttribute(rtl::OStringBuffer& rOut, const char* pName, const OUString& rValue)
{
    rOut.append(' ').append(pName).append("=\"");
    dbdocEscape(rOut, rValue);
    rOut.append('"');
}

// The type name and the values of a driver setting as the file spells them.
bool dbdocSettingValues(const orv::Any& rValue, const char*& rType, bool& rList,
                        std::vector<OUString>& rValues)
{
    // On a false result rType keeps what the caller put in it and no value has been added, so the
    // result has to be tested before the type name is used.
    rList = false;
    if (bool b; rValue.getValueTypeClass() == orv::TypeClass_BOOLEAN && (rValue >>= b))
    {
        rType = "boolean";
        rValues.push_back(b ? OUString(u"true") : OUString(u"false"));
        return true;
    }
    switch (rValue.getValueTypeClass())
    {
    case orv::TypeClass_SHORT:
    case orv::TypeClass_LONG:
    case orv::TypeClass_HYPER:
    {
        // The three integer types are widened into one 64-bit variable for printing, and the type
        // word is taken from the value's own class. A SHORT 5 is written as type "short" with the
        // text "5", and dbdocSettingValue makes a sal_Int16 of it again.
        sal_Int64 n = 0;
        rValue >>= n;
        rType = rValue.getValueTypeClass() == orv::TypeClass_SHORT  ? "short"
                : rValue.getValueTypeClass() == orv::TypeClass_LONG ? "int"
                                                                    : "long";
        rValues.push_back(OUString::number(n));
        return true;
    }
    case orv::TypeClass_DOUBLE:
    {
        double f = 0;
        rValue >>= f;
        rType = "double";
        rValues.push_back(OUString::number(f));
        return true;
    }
    case orv::TypeClass_STRING:
    {
        OUString s;
        rValue >>= s;
        rType = "string";
        rValues.push_back(s);
        return true;
    }
    default:
        break;
    }
    // What is left can only be a list of strings. It shares the type word "string" with a single
    // string, so rList is what tells them apart in the file. An empty list returns true with no
    // values and is still written as a list.
    orv::Sequence<OUString> aList;
    if (rValue >>= aList)
    {
        rType = "string";
        rList = true;
        for (const OUString& s : aList)
            rValues.push_back(s);
        return true;
    }
    return false;
}

// Takes null from libxml2, where an attribute or content is absent, and gives an empty string. It
// copies and does not free p; that stays with the caller.
OUString dbdocText(const xmlChar* p)
{
    return p ? OUString::fromUtf8(reinterpret_cast<const char*>(p)) : OUString();
}

// Compares the namespace by its URI, so a file may bind other prefixes than the ones written here.
// Null, text and comment nodes and elements without a namespace give false, which lets callers
// pass nodes unchecked.
bool dbdocIs(const xmlNode* pNode, const char* pNs, const char* pName)
{
    return pNode && pNode->type == XML_ELEMENT_NODE && pNode->ns &&
           std::strcmp(reinterpret_cast<const char*>(pNode->ns->href), pNs) == 0 &&
           std::strcmp(reinterpret_cast<const char*>(pNode->name), pName) == 0;
}

// Finds the first direct child of that name in the database namespace. A null parent gives null,
// so lookups can be chained and an absent outer element simply ends in "not there".
const xmlNode* dbdocChild(const xmlNode* pParent, const char* pName)
{
    for (const xmlNode* p = pParent ? pParent->children : nullptr; p; p = p->next)
        if (dbdocIs(p, DBDOC_DB_NS, pName))
            return p;
    return nullptr;
}

// Collects the matching direct children in document order, without descending further. A null
// parent gives an empty list, so a loop over an absent container does nothing.
std::vector<const xmlNode*> dbdocChildren(const xmlNode* pParent, const char* pName)
{
    std::vector<const xmlNode*> aOut;
    for (const xmlNode* p = pParent ? pParent->children : nullptr; p; p = p->next)
        if (dbdocIs(p, DBDOC_DB_NS, pName))
            aOut.push_back(p);
    return aOut;
}

// Tells an absent attribute from an empty one, which dbdocAttributeOf cannot do as both give an
// empty string there. Callers use it where absence means a default or a void value.
bool dbdocHasAttribute(const xmlNode* pNode, const char* pName, const char* pNs = DBDOC_DB_NS)
{
    return xmlHasNsProp(pNode, reinterpret_cast<const xmlChar*>(pName),
                        reinterpret_cast<const xmlChar*>(pNs)) != nullptr;
}

OUString dbdocAttributeOf(const xmlNode* pNode, const char* pName, const char* pNs = DBDOC_DB_NS)
{
    // libxml2 hands out a copy of the value that belongs to the caller, so it is freed once the
    // text has been converted. xmlFree takes the null of an absent attribute.
    xmlChar* p = xmlGetNsProp(pNode, reinterpret_cast<const xmlChar*>(pName),
                              reinterpret_cast<const xmlChar*>(pNs));
    OUString s = dbdocText(p);
    xmlFree(p);
    return s;
}

OUString dbdocContent(const xmlNode* pNode)
{
    // Gathers the text of the element and of everything below it, again as an allocated copy to
    // free. Markup inside a value therefore vanishes and its text stays.
    xmlChar* p = xmlNodeGetContent(pNode);
    OUString s = dbdocText(p);
    xmlFree(p);
    return s;
}

// The default stands for an absent attribute only. An empty value, "1" or "TRUE" is a broken
// document, so a flag is not silently read as its opposite.
bool dbdocBoolean(const xmlNode* pNode, const char* pName, bool bDefault)
{
    if (!dbdocHasAttribute(pNode, pName))
        return bDefault;
    const OUString s = dbdocAttributeOf(pNode, pName);
    if (s == u"true")
        return true;
    if (s == u"false")
        return false;
    dbdocBroken(u"The attribute db:" + OUString::createFromAscii(pName) + u" is \"" + s +
                u"\", neither true nor false.");
}

// One value of a driver setting read back as its declared type.
orv::Any dbdocSettingValue(const OUString& rName, const OUString& rType, const OUString& rText)
{
    // Declared to return an Any although dbdocBroken does not come back, so that the branches
    // below can write "return broken()" and satisfy the compiler.
    auto broken = [&]() -> orv::Any
    {
        dbdocBroken(u"The value \"" + rText + u"\" of the setting \"" + rName + u"\" is no " +
                    rType + u".");
    };
    // Numbers and booleans are read from the trimmed text, so a pretty-printed file still works. A
    // string setting returns rText itself, since blanks at its ends may belong to the value.
    const OString aText = rText.trim().toUtf8();
    if (rType == u"string")
        return orv::Any(rText);
    if (rType == u"boolean")
    {
        if (aText == "true")
            return orv::Any(true);
        if (aText == "false")
            return orv::Any(false);
        return broken();
    }
    if (rType == u"double")
    {
        char* pEnd = nullptr;
        const double f = std::strtod(aText.getStr(), &pEnd);
        // strtod stops at the first character it cannot use. "1.5x" leaves pEnd at the "x" and is
        // refused; an empty text leaves pEnd at the terminator and so needs its own test.
        if (aText.isEmpty() || *pEnd)
            return broken();
        return orv::Any(f);
    }
    if (rType == u"short" || rType == u"int" || rType == u"long")
    {
        char* pEnd = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so a value left from an
        // earlier call would make a good number look out of range.
        errno = 0;
        const long long n = std::strtoll(aText.getStr(), &pEnd, 10);
        if (aText.isEmpty() || *pEnd || errno == ERANGE)
            return broken();
        // The number is narrowed only after its range was checked. A "short" of 32767 is taken and
        // 32768 is broken, where a bare cast would have turned it into -32768.
        if (rType == u"short")
        {
            if (n < -32768 || n > 32767)
                return broken();
            return orv::Any(sal_Int16(n));
        }
        if (rType == u"int")
        {
            if (n < SAL_MIN_INT32 || n > SAL_MAX_INT32)
                return broken();
            return orv::Any(sal_Int32(n));
        }
        return orv::Any(sal_Int64(n));
    }
    dbdocBroken(u"The setting \"" + rName + u"\" has the unknown type \"" + rType + u"\".");
}

// ---- display settings as automatic styles -----------------------------------------------

// The font weights of the component model beside the CSS weights the format writes.
constexpr std::pair<float, const char*> DBDOC_WEIGHTS[] = {
    {50.0f, "100"},  {60.0f, "200"},   {75.0f, "300"},  {100.0f, "normal"},
    {110.0f, "600"}, {150.0f, "bold"}, {175.0f, "800"}, {200.0f, "900"}};
// Indexed by a column's Align value: 0 is start, 1 center and 2 end. dbdocDisplaySettings checks
// the range before it uses the index, and dbdocReadDisplaySettings turns the words back into the
// same numbers.
constexpr const char* DBDOC_ALIGNS[] = {"start", "center", "end"};

// Tenths of a millimetre as a length of the format.
OString dbdocLength(sal_Int32 nTenths)
{
    // Built from whole numbers, so no rounding or locale's decimal sign gets in: 254 tenths give
    // 25 and 4, written "25.4mm". Reading that back gives 254 again.
    return OString::number(nTenths / 10) + "." + OString::number(std::abs(nTenths % 10)) + "mm";
}

// A length of the format in tenths of a millimetre; false for text that is no length.
bool dbdocParseLength(const OUString& rText, sal_Int32& rTenths)
{
    const OString a = rText.trim().toUtf8();
    char* pEnd = nullptr;
    errno = 0;
    const double f = std::strtod(a.getStr(), &pEnd);
    // If strtod found no number, pEnd still stands at the start of the text. Negative lengths are
    // refused as well, since row heights, column widths and font sizes are what is read through
    // here.
    if (a.isEmpty() || pEnd == a.getStr() || errno == ERANGE || f < 0)
        return false;
    // What follows the number must be exactly one of these units. "12" has none and "12 mm" has a
    // blank before it, so both keep fPerUnit at 0 and are refused.
    const std::string_view aUnit(pEnd);
    double fPerUnit = 0; // tenths of a millimetre
    if (aUnit == "mm")
        fPerUnit = 10;
    else if (aUnit == "cm")
        fPerUnit = 100;
    else if (aUnit == "in")
        fPerUnit = 254;
    else if (aUnit == "pt")
        fPerUnit = 254.0 / 72;
    else if (aUnit == "pc")
        fPerUnit = 254.0 / 6;
    if (fPerUnit == 0 || f * fPerUnit > SAL_MAX_INT32)
        return false;
    // Adding a half before the cut rounds to the nearest tenth of a millimetre. "1in" gives 254;
    // "12pt" is 12 * 254 / 72, about 42.33, and gives 42.
    rTenths = sal_Int32(f * fPerUnit + 0.5);
    return true;
}

/** The automatic styles the display settings of tables and queries are written with; equal
    styles are written once. */
class DbdocStyleWriter
{
public:
    // The name of a style of the family with the properties (an element's XML) and the data
    // style it names (none when empty).
    OString add(const char* pFamily, const OString& rProperties,
                const OString& rDataStyle = OString())
    {
        // Family, data style and properties together decide whether two styles are equal. Two
        // columns of the same width share one style, while the same properties with another number
        // format need a second one.
        const OString aKey = OString(pFamily) + " " + rDataStyle + " " + rProperties;
        for (const auto& [rKey, rName] : m_aNames)
            if (rKey == aKey)
                return rName;
        // Takes two letters of the family after "table-" and a number running across the families:
        // a first cell style is "ce1", a row style after it "ro2", a column style next "co3". The
        // copy needs a family of at least eight characters, which holds for the three names used
        // here.
        const OString aName = OString(pFamily).copy(6, 2) + OString::number(m_aNames.size() + 1);
        m_aNames.emplace_back(aKey, aName);
        m_aOut.append("<style:style style:name=\"")
            .append(aName)
            .append("\" style:family=\"")
            .append(pFamily)
            .append('"');
        if (!rDataStyle.isEmpty())
            m_aOut.append(" style:data-style-name=\"").append(rDataStyle).append('"');
        m_aOut.append('>').append(rProperties).append("</style:style>");
        return aName;
    }
    // The name of the data style of a format code: a number style for each of its sections,
    // the first mapping to the others by their conditions.
    OString addDataStyle(const OUString& rCode)
    {
        for (const auto& [rKnown, rName] : m_aDataStyles)
            if (rKnown == rCode)
                return rName;
        // Numbered apart from the other styles, by how many codes are known: the first code is
        // "N1". It is recorded before its sections are described, so the same code later finds
        // this name and writes nothing more.
        const OString aName = "N" + OString::number(m_aDataStyles.size() + 1);
        m_aDataStyles.emplace_back(rCode, aName);
        const std::vector<numberstyles::NumberStyle> aSections =
            numberstyles::describeNumberFormatSections(rCode.toUtf8().getStr());
        std::vector<std::pair<std::string, OString>> aMaps;
        // The sections after the first are written as styles of their own. For the first code of a
        // file with three sections these are "N1P1" and "N1P2", and the main style "N1" follows
        // with a map to both.
        for (std::size_t i = 1; i < aSections.size(); ++i)
        {
            const OString aSection = aName + "P" + OString::number(sal_Int64(i));
            writeDataStyle(aSection, aSections[i], {});
            aMaps.emplace_back(aSections[i].aCondition, aSection);
        }
        writeDataStyle(aName, aSections.front(), aMaps);
        return aName;
    }
    // Number styles come first, then the styles naming them. The text is complete only after the
    // body was built, since building the body is what adds the styles.
    OString styles() const { return m_aData.toString() + m_aOut.toString(); }

private:
    // Writes colour, parts and maps in that order within one element. Sections are given an empty
    // map list, so maps go one level deep, which is also as far as dbdocReadFormatKey follows
    // them. Element and attribute names come from the style description and go out unescaped; the
    // values are escaped.
    void writeDataStyle(const OString& rName, const numberstyles::NumberStyle& rStyle,
                        const std::vector<std::pair<std::string, OString>>& rMaps)
    {
        const auto text = [](const std::string& r) { return OUString::fromUtf8(r); };
        m_aData.append("<number:").append(rStyle.aElement.c_str());
        m_aData.append(" style:name=\"").append(rName).append('"').append('>');
        if (!rStyle.aColor.empty())
        {
            m_aData.append("<style:text-properties");
            dbdocAttribute(m_aData, "fo:color", text(rStyle.aColor));
            m_aData.append("/>");
        }
        for (const numberstyles::NumberStylePart& rPart : rStyle.aParts)
        {
            m_aData.append("<number:").append(rPart.aElement.c_str());
            for (const auto& [rAttribute, rValue] : rPart.aAttributes)
                dbdocAttribute(m_aData, ("number:" + rAttribute).c_str(), text(rValue));
            // The start tag is closed even for a part without text, so the end tag below fits in
            // both cases.
            m_aData.append('>');
            dbdocEscape(m_aData, text(rPart.aText));
            m_aData.append("</number:").append(rPart.aElement.c_str()).append('>');
        }
        for (const auto& [rCondition, rApplied] : rMaps)
        {
            m_aData.append("<style:map");
            dbdocAttribute(m_aData, "style:condition", text(rCondition));
            m_aData.append(" style:apply-style-name=\"").append(rApplied).append("\"/>");
        }
        m_aData.append("</number:").append(rStyle.aElement.c_str()).append('>');
    }

    // The key built in add beside the name given to it. The list's length also supplies the next
    // number, so entries must not be removed while styles are being added.
    std::vector<std::pair<OString, OString>> m_aNames;
    // Format codes beside the name of their main style; the names of further sections follow from
    // it and are not kept.
    std::vector<std::pair<OUString, OString>> m_aDataStyles;
    // Finished styles for cells, rows and columns, in the order they were first asked for.
    rtl::OStringBuffer m_aOut;
    // Number styles have a buffer of their own because addDataStyle runs while the arguments for
    // add are worked out, and because styles() puts them ahead of the rest.
    rtl::OStringBuffer m_aData;
};

// The office's emphasis marks and reliefs by the words the format gives them.
constexpr std::pair<sal_Int16, const char*> DBDOC_EMPHASIS_MARKS[] = {
    {1, "dot"}, {2, "circle"}, {3, "disc"}, {4, "accent"}};
// A mark's value joins a kind and a place: 0x1001 is "dot above" and 0x2003 is "disc below".
constexpr std::pair<sal_Int16, const char*> DBDOC_EMPHASIS_PLACES[] = {{0x1000, "above"},
                                                                       {0x2000, "below"}};
// Selects the kind of mark; its complement selects the place. New kinds have to stay below 0x1000
// for the two to remain separable.
constexpr sal_Int16 DBDOC_EMPHASIS_MARK_MASK = 0x0fff;
constexpr std::pair<sal_Int16, const char*> DBDOC_RELIEFS[] = {
    {0, "none"}, {1, "embossed"}, {2, "engraved"}};

// Writes nothing for a void colour, so the absence survives a save. The mask keeps the lower 24
// bits, and the padding keeps six digits: 255 becomes "#0000ff". With the "#" and the terminator
// that fills the eight characters exactly.
void dbdocColor(rtl::OStringBuffer& rOut, const char* pAttribute, const orv::Any& rColor)
{
    sal_Int32 nColor = 0;
    if (!(rColor >>= nColor))
        return;
    char aHex[8];
    std::snprintf(aHex, sizeof aHex, "#%06x", unsigned(nColor) & 0xffffffu);
    rOut.append(' ').append(pAttribute).append("=\"").append(aHex).append('"');
}

// "none", or a mark and where it stands; a value the format has no words for is left out.
const char* dbdocEmphasis(sal_Int16 nMark, OString& rWords)
{
    if (nMark == 0)
        return "none";
    const auto* pMark =
        std::find_if(std::begin(DBDOC_EMPHASIS_MARKS), std::end(DBDOC_EMPHASIS_MARKS),
                     [&](const auto& r) { return r.first == (nMark & DBDOC_EMPHASIS_MARK_MASK); });
    const auto* pPlace =
        std::find_if(std::begin(DBDOC_EMPHASIS_PLACES), std::end(DBDOC_EMPHASIS_PLACES),
                     [&](const auto& r) { return r.first == (nMark & ~DBDOC_EMPHASIS_MARK_MASK); });
    // Both halves must be known. A mark of 1 has no place and 0x1000 has no kind, so either gives
    // null and the caller writes no attribute. A half-known value must not be written, since
    // reading refuses words outside the tables.
    if (pMark == std::end(DBDOC_EMPHASIS_MARKS) || pPlace == std::end(DBDOC_EMPHASIS_PLACES))
        return nullptr;
    // The returned pointer points into rWords, which is why the caller supplies the string: it has
    // to live until the words were appended.
    rWords = OString(pMark->second) + " " + pPlace->second;
    return rWords.getStr();
}

// The text of the object's cells: font, colours, emphasis and relief.
OString dbdocTextProperties(const ObjectDisplaySettings& rSettings)
{
    rtl::OStringBuffer aOut;
    dbdocColor(aOut, "fo:color", rSettings.TextColor);
    dbdocColor(aOut, "style:text-underline-color", rSettings.TextLineColor);
    OString aEmphasis;
    if (sal_Int16 nMark = 0; rSettings.FontEmphasisMark >>= nMark)
        if (const char* pWords = dbdocEmphasis(nMark, aEmphasis))
            aOut.append(" style:text-emphasize=\"").append(pWords).append('"');
    if (sal_Int16 nRelief = 0; rSettings.FontRelief >>= nRelief)
        for (const auto& [nValue, pWord] : DBDOC_RELIEFS)
            if (nValue == nRelief)
                aOut.append(" style:font-relief=\"").append(pWord).append('"');
    // Only the parts of the font that say something are written: an empty name, a height or weight
    // of 0 and a slant without a word are left out, and reading leaves those fields at the
    // descriptor's defaults.
    awt::FontDescriptor aFont;
    if (rSettings.FontDescriptor >>= aFont)
    {
        if (!aFont.Name.isEmpty())
            dbdocAttribute(aOut, "fo:font-family", aFont.Name);
        if (!aFont.StyleName.isEmpty())
            dbdocAttribute(aOut, "style:font-style-name", aFont.StyleName);
        if (aFont.Height > 0)
            aOut.append(" fo:font-size=\"").append(sal_Int32(aFont.Height)).append("pt\"");
        if (aFont.Weight > 0)
        {
            // Picks the weight closest to the font's. 120 is 10 away from 110 and 20 from 100, so
            // it becomes "600". The comparison is strict, so on a tie the lighter one stays: 130
            // lies between 110 and 150 and also becomes "600".
            const auto* pNearest = &DBDOC_WEIGHTS[0];
            for (const auto& rWeight : DBDOC_WEIGHTS)
                if (std::abs(rWeight.first - aFont.Weight) <
                    std::abs(pNearest->first - aFont.Weight))
                    pNearest = &rWeight;
            aOut.append(" fo:font-weight=\"").append(pNearest->second).append('"');
        }
        const char* pSlant = aFont.Slant == awt::FontSlant_NONE      ? "normal"
                             : aFont.Slant == awt::FontSlant_ITALIC  ? "italic"
                             : aFont.Slant == awt::FontSlant_OBLIQUE ? "oblique"
                                                                     : nullptr;
        if (pSlant)
            aOut.append(" fo:font-style=\"").append(pSlant).append('"');
    }
    // Returns an empty text when no property was set, so that the caller adds no style and no
    // attribute for an object with plain text.
    return aOut.isEmpty() ? OString() : "<style:text-properties" + aOut.toString() + "/>";
}

// A statement is written as soon as the command or the flag is set. If only the flag is, the
// command is written as an empty attribute. The order passes a void flag and so gets no
// db:apply-command.
void dbdocStatement(rtl::OStringBuffer& rOut, const char* pElement, const orv::Any& rCommand,
                    const orv::Any& rApply)
{
    OUString aCommand;
    bool bApply = false;
    const bool bCommand = rCommand >>= aCommand;
    const bool bApplySet = rApply >>= bApply;
    if (!bCommand && !bApplySet)
        return;
    rOut.append('<').append(pElement);
    dbdocAttribute(rOut, "db:command", aCommand);
    if (bApplySet)
        rOut.append(" db:apply-command=\"").append(bApply ? "true" : "false").append('"');
    rOut.append("/>");
}

/** A column's default value as the value and type attributes the format gives it; nothing for
    a value of none of its types. */
void dbdocDefaultValue(rtl::OStringBuffer& rOut, const orv::Any& rValue)
{
    OUString aText;
    double fValue = 0;
    // The type class is asked first for booleans, and text is tried before numbers. A value that
    // fits none of the three branches adds nothing, so the column simply has no default in the
    // file.
    if (rValue.getValueTypeClass() == orv::TypeClass_BOOLEAN)
        rOut.append(" office:value-type=\"boolean\" office:boolean-value=\"")
            .append(rValue.get<bool>() ? "true" : "false")
            .append('"');
    else if (rValue >>= aText)
    {
        rOut.append(" office:value-type=\"string\"");
        dbdocAttribute(rOut, "office:string-value", aText);
    }
    else if (rValue >>= fValue)
        rOut.append(" office:value-type=\"float\" office:value=\"")
            .append(OString::number(fValue))
            .append('"');
}

/** The format code of a column's number format; empty for none, or for a key the formatter
    does not hold. */
OUString dbdocFormatCode(const orv::Any& rKey, const QvNumberFormatter* pFormats)
{
    sal_Int32 nKey = 0;
    // Keys count within one formatter only, so the file holds the code and reading makes a new key
    // from it. A void, negative or unknown key gives an empty code, which the caller takes as "no
    // format".
    if (!pFormats || !(rKey >>= nKey) || nKey < 0 || !pFormats->HasEntry(sal_uInt32(nKey)))
        return OUString();
    return pFormats->GetFormatString(sal_uInt32(nKey));
}

/** The attributes (style names) and the elements (filter, order, columns) of an object's
    display settings, the columns' number formats by their codes in the formats given. The
    HAVING clause has no place in the format. */
void dbdocDisplaySettings(const ObjectDisplaySettings& rSettings, DbdocStyleWriter& rStyles,
                          rtl::OStringBuffer& rAttributes, rtl::OStringBuffer& rElements,
                          const QvNumberFormatter* pFormats)
{
    // rAttributes goes into the object's start tag, which is still open, and rElements becomes its
    // content after the tag is closed. Two buffers are needed because attributes and elements are
    // found in one pass.
    if (const OString aText = dbdocTextProperties(rSettings); !aText.isEmpty())
        rAttributes.append(" db:style-name=\"")
            .append(rStyles.add("table-cell", aText))
            .append('"');
    if (sal_Int32 nHeight = 0; rSettings.RowHeight >>= nHeight)
        rAttributes.append(" db:default-row-style-name=\"")
            .append(rStyles.add("table-row", "<style:table-row-properties style:row-height=\"" +
                                                 dbdocLength(nHeight) + "\"/>"))
            .append('"');
    dbdocStatement(rElements, "db:filter-statement", rSettings.Filter, rSettings.ApplyFilter);
    dbdocStatement(rElements, "db:order-statement", rSettings.Order, orv::Any());
    rtl::OStringBuffer aColumns;
    for (const ColumnDisplaySettings& rColumn : rSettings.Columns)
    {
        sal_Int32 nWidth = 0;
        sal_Int32 nAlign = -1;
        bool bHidden = false;
        const bool bWidth = rColumn.Width >>= nWidth;
        // An alignment outside 0 to 2 counts as none, which also guards the index into
        // DBDOC_ALIGNS below. nAlign starts at -1, so a void value cannot pass for "start".
        const bool bAlign = (rColumn.Align >>= nAlign) && nAlign >= 0 && nAlign <= 2;
        rColumn.Hidden >>= bHidden;
        OUString aHelp;
        rColumn.HelpText >>= aHelp;
        rtl::OStringBuffer aDefault;
        dbdocDefaultValue(aDefault, rColumn.ControlDefault);
        const OUString aCode = dbdocFormatCode(rColumn.FormatKey, pFormats);
        // A column shown as the grid shows it has nothing to write.
        if (!bWidth && !bAlign && !bHidden && aHelp.isEmpty() && aDefault.isEmpty() &&
            aCode.isEmpty())
            continue;
        aColumns.append("<db:column");
        dbdocAttribute(aColumns, "db:name", rColumn.Name);
        if (!aHelp.isEmpty())
            dbdocAttribute(aColumns, "db:description", aHelp);
        aColumns.append(aDefault.makeStringAndClear());
        // Only a hidden column is marked. A column that is explicitly shown is written without the
        // attribute and reads back with a void Hidden.
        if (bHidden)
            aColumns.append(" db:visible=\"false\"");
        if (bWidth)
            aColumns.append(" db:style-name=\"")
                .append(rStyles.add("table-column",
                                    "<style:table-column-properties style:column-width=\"" +
                                        dbdocLength(nWidth) + "\"/>"))
                .append('"');
        // Alignment and number format share one cell style. With a format alone the properties are
        // empty and the style just names its data style, such as "N1"; with an alignment alone it
        // names none.
        if (bAlign || !aCode.isEmpty())
            aColumns.append(" db:default-cell-style-name=\"")
                .append(rStyles.add("table-cell",
                                    bAlign
                                        ? OString("<style:paragraph-properties fo:text-align=\"") +
                                              DBDOC_ALIGNS[nAlign] + "\"/>"
                                        : OString(),
                                    aCode.isEmpty() ? OString() : rStyles.addDataStyle(aCode)))
                .append('"');
        aColumns.append("/>");
    }
    // An element around no columns would say nothing, so it is left out when no column had
    // anything to write.
    if (!aColumns.isEmpty())
        rElements.append("<db:columns>")
            .append(aColumns.makeStringAndClear())
            .append("</db:columns>");
}

// Lets a unique_ptr own a parsed document, so that the exceptions thrown by dbdocBroken free it as
// well. The nodes found in the tree go with it.
struct DbdocXmlFree
{
    void operator()(xmlDoc* p) const { xmlFreeDoc(p); }
};

// The content, well-formed and without a document type.
std::unique_ptr<xmlDoc, DbdocXmlFree> dbdocParseContent(const OString& rXml)
{
    std::unique_ptr<xmlDoc, DbdocXmlFree> pDoc(
        xmlReadMemory(rXml.getStr(), rXml.getLength(), "content.xml", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!pDoc)
    {
        // The parser is told to print nothing, so the reason of a failure is fetched here. The
        // message ends in a line break, which trim takes off before it goes into the sentence.
        const xmlError* pError = xmlGetLastError();
        OUString aDetail;
        if (pError && pError->message)
            aDetail = u": " + OUString::fromUtf8(pError->message).trim();
        dbdocBroken(u"content.xml is no well-formed XML" + aDetail + u".");
    }
    // A document type could declare entities of its own. With it refused, only XML's predefined
    // entities and character references are left, which the parser resolves itself.
    if (pDoc->intSubset || pDoc->extSubset)
        dbdocBroken(OUString(u"content.xml declares a document type."));
    return pDoc;
}

// The package's styles, which only add number styles: without them (or when they cannot be
// read) the columns lose their number formats and keep the rest.
std::unique_ptr<xmlDoc, DbdocXmlFree> dbdocReadPackageStyles(const OString& rXml)
{
    // An empty text is the sign of a package without styles.xml, and gives null like one that
    // cannot be parsed or that declares a document type. The caller treats these alike, with no
    // exception.
    if (rXml.isEmpty())
        return nullptr;
    std::unique_ptr<xmlDoc, DbdocXmlFree> pDoc(
        xmlReadMemory(rXml.getStr(), rXml.getLength(), "styles.xml", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (pDoc && (pDoc->intSubset || pDoc->extSubset))
        pDoc.reset();
    return pDoc;
}

// ---- reading them back ---------------------------------------------------------------------

// The styles the content's settings name: the content's automatic styles, and the number
// styles of the content and of the package's styles, which the number formats read are added to.
struct DbdocStyles
{
    // Points into the parsed documents and owns nothing, so those documents must outlive this
    // struct. Holds the content's automatic styles by name, for cells, rows and columns.
    std::map<OUString, const xmlNode*> aStyles;
    // Number styles of the content and of styles.xml in one map, with the same bound on their
    // lifetime.
    std::map<OUString, const xmlNode*> aDataStyles;
    // The formatter that is to receive the codes read; null when the caller wants no number
    // formats, and dbdocReadFormatKey then leaves the keys void.
    QvNumberFormatter* pFormats = nullptr;
};

// Takes the children that are number styles and skips the rest. emplace leaves a name that is
// already present alone, so for equal names the list read first wins; readDatabaseContent
// therefore reads the content before the package's styles.
void dbdocReadDataStyles(const xmlNode* pList, DbdocStyles& rStyles)
{
    for (const xmlNode* p = pList->children; p; p = p->next)
        if (p->type == XML_ELEMENT_NODE && p->ns &&
            std::strcmp(reinterpret_cast<const char*>(p->ns->href), DBDOC_NUMBER_NS) == 0 &&
            numberstyles::isNumberStyleElement(reinterpret_cast<const char*>(p->name)))
            rStyles.aDataStyles.emplace(dbdocAttributeOf(p, "name", DBDOC_STYLE_NS), p);
}

// The content's styles win over the package's of the same name.
void dbdocReadStyles(const xmlNode* pRoot, bool bContent, DbdocStyles& rStyles)
{
    for (const xmlNode* pList = pRoot ? pRoot->children : nullptr; pList; pList = pList->next)
    {
        const bool bAutomatic = dbdocIs(pList, DBDOC_OFFICE_NS, "automatic-styles");
        if (!bAutomatic && !dbdocIs(pList, DBDOC_OFFICE_NS, "styles"))
            continue;
        dbdocReadDataStyles(pList, rStyles);
        // Number styles are taken from both lists of both streams, but styles for cells, rows and
        // columns only from the automatic styles of the content. A setting that names a style
        // found elsewhere counts as naming none.
        if (bContent && bAutomatic)
            for (const xmlNode* p = pList->children; p; p = p->next)
                if (dbdocIs(p, DBDOC_STYLE_NS, "style"))
                    rStyles.aStyles[dbdocAttributeOf(p, "name", DBDOC_STYLE_NS)] = p;
    }
}

// The style the attribute names; none without the attribute. A style that is missing or of
// another family is a fault.
const xmlNode* dbdocStyleOf(const xmlNode* pNode, const char* pAttribute,
                            const DbdocStyles& rStyles, const char* pFamily)
{
    if (!dbdocHasAttribute(pNode, pAttribute))
        return nullptr;
    const OUString aName = dbdocAttributeOf(pNode, pAttribute);
    const auto it = rStyles.aStyles.find(aName);
    // The family is checked along with the name, so a column width that names a row style is
    // reported instead of being read as no width.
    if (it == rStyles.aStyles.end() || dbdocAttributeOf(it->second, "family", DBDOC_STYLE_NS) !=
                                           OUString::createFromAscii(pFamily))
        dbdocBroken(u"The style \"" + aName + u"\" is no " + OUString::createFromAscii(pFamily) +
                    u" style of the content.");
    return it->second;
}

// The properties element of the style the attribute names; none without the attribute or
// when the style has no such element.
const xmlNode* dbdocStyleProperties(const xmlNode* pNode, const char* pAttribute,
                                    const DbdocStyles& rStyles, const char* pFamily,
                                    const char* pProperties)
{
    const xmlNode* pStyle = dbdocStyleOf(pNode, pAttribute, rStyles, pFamily);
    // Goes through the style's children for the first properties element of that name. An absent
    // attribute gives a null style and the loop does not run; a wrong name has already thrown in
    // dbdocStyleOf.
    for (const xmlNode* p = pStyle ? pStyle->children : nullptr; p; p = p->next)
        if (dbdocIs(p, DBDOC_STYLE_NS, pProperties))
            return p;
    return nullptr;
}

// A number style as the description its parts give; a style has a bounded number of them, so
// that a file cannot make a code grow without end.
numberstyles::NumberStyle dbdocNumberStyle(const xmlNode* pStyle)
{
    numberstyles::NumberStyle aStyle;
    aStyle.aElement = reinterpret_cast<const char*>(pStyle->name);
    for (const xmlNode* p = pStyle->children; p; p = p->next)
    {
        if (p->type != XML_ELEMENT_NODE || !p->ns)
            continue;
        const char* pNs = reinterpret_cast<const char*>(p->ns->href);
        // From the 65th part on, number elements are skipped and the style is read from the first
        // 64. Such an element then falls to the test below, which it does not meet.
        if (std::strcmp(pNs, DBDOC_NUMBER_NS) == 0 && aStyle.aParts.size() < 64)
        {
            numberstyles::NumberStylePart& rPart = aStyle.aParts.emplace_back();
            rPart.aElement = reinterpret_cast<const char*>(p->name);
            // Only attributes of the number namespace belong to the part's description. They are
            // kept by local name, to which writeDataStyle puts the prefix back.
            for (const xmlAttr* a = p->properties; a; a = a->next)
                if (a->ns &&
                    std::strcmp(reinterpret_cast<const char*>(a->ns->href), DBDOC_NUMBER_NS) == 0)
                    rPart.aAttributes.emplace_back(
                        reinterpret_cast<const char*>(a->name),
                        dbdocAttributeOf(p, reinterpret_cast<const char*>(a->name), DBDOC_NUMBER_NS)
                            .toUtf8()
                            .getStr());
            rPart.aText = dbdocContent(p).toUtf8().getStr();
        }
        else if (dbdocIs(p, DBDOC_STYLE_NS, "text-properties") &&
                 dbdocHasAttribute(p, "color", DBDOC_FO_NS))
            aStyle.aColor = dbdocAttributeOf(p, "color", DBDOC_FO_NS).toUtf8().getStr();
    }
    return aStyle;
}

/** The key of the number format the cell style names, added to the formats; void without
    formats, or when the style names no number style of the package or one whose code the
    formats refuse. */
orv::Any dbdocReadFormatKey(const xmlNode* pCellStyle, const DbdocStyles& rStyles)
{
    // A column without a cell style arrives here with null. That and a caller without formats are
    // ordinary cases, so the key stays void and nothing is thrown.
    if (!pCellStyle || !rStyles.pFormats ||
        !dbdocHasAttribute(pCellStyle, "data-style-name", DBDOC_STYLE_NS))
        return orv::Any();
    const auto it =
        rStyles.aDataStyles.find(dbdocAttributeOf(pCellStyle, "data-style-name", DBDOC_STYLE_NS));
    if (it == rStyles.aDataStyles.end())
        return orv::Any();
    const numberstyles::NumberStyle aMain = dbdocNumberStyle(it->second);
    // The sections it maps to are styles of their own; their maps are not followed again.
    std::vector<numberstyles::NumberStyle> aMapped;
    std::vector<std::string> aConditions;
    // Follows at most three maps, so with the main style a code has at most four sections. A map
    // to an unknown style is passed over without using up one of the three.
    for (const xmlNode* p = it->second->children; p && aMapped.size() < 3; p = p->next)
    {
        if (!dbdocIs(p, DBDOC_STYLE_NS, "map"))
            continue;
        const auto itMapped =
            rStyles.aDataStyles.find(dbdocAttributeOf(p, "apply-style-name", DBDOC_STYLE_NS));
        if (itMapped == rStyles.aDataStyles.end())
            continue;
        aMapped.push_back(dbdocNumberStyle(itMapped->second));
        aConditions.emplace_back(
            dbdocAttributeOf(p, "condition", DBDOC_STYLE_NS).toUtf8().getStr());
    }
    // Holds pointers into aMapped, so it is built only now: while aMapped was still growing, its
    // elements could have moved.
    std::vector<std::pair<std::string, const numberstyles::NumberStyle*>> aMaps;
    for (std::size_t i = 0; i < aMapped.size(); ++i)
        aMaps.emplace_back(aConditions[i], &aMapped[i]);
    const OUString aCode = OUString::fromUtf8(numberstyles::numberFormatCode(aMain, aMaps));
    sal_Int32 nCheck = 0;
    sal_Int16 nType = 0;
    sal_uInt32 nKey = 0;
    if (!rStyles.pFormats->PutEntry(aCode, nCheck, nType, nKey))
        return orv::Any();
    // The key belongs to the formatter in rStyles, so the settings read are meaningful only
    // together with the formats they were read into.
    return orv::Any(sal_Int32(nKey));
}

// A length attribute in tenths of a millimetre; void without the attribute.
orv::Any dbdocLengthOf(const xmlNode* pProperties, const char* pName, const char* pNs)
{
    // Absence gives a void value and a bad length ends the read. Callers may pass the null that
    // dbdocStyleProperties returns for an object without such a style.
    if (!pProperties || !dbdocHasAttribute(pProperties, pName, pNs))
        return {};
    const OUString aText = dbdocAttributeOf(pProperties, pName, pNs);
    sal_Int32 nTenths = 0;
    if (!dbdocParseLength(aText, nTenths))
        dbdocBroken(u"The length \"" + aText + u"\" cannot be read.");
    return orv::Any(nTenths);
}

void dbdocReadColor(const xmlNode* pText, const char* pName, const char* pNs, orv::Any& rColor)
{
    if (!dbdocHasAttribute(pText, pName, pNs))
        return;
    const OUString aColor = dbdocAttributeOf(pText, pName, pNs);
    // An underline in the text's own colour keeps the grid's.
    if (aColor == u"font-color" && std::strcmp(pName, "text-underline-color") == 0)
        return;
    const OString a = aColor.toUtf8();
    char* pEnd = nullptr;
    // Exactly "#" and six characters are taken. The isxdigit test on the first one is there
    // because strtoul itself would skip a blank or accept a sign. If the shape is wrong, pEnd
    // stays null, which the test below reads as a failure.
    const unsigned long n = a.getLength() == 7 && a[0] == '#' && std::isxdigit(a[1])
                                ? std::strtoul(a.getStr() + 1, &pEnd, 16)
                                : 0;
    if (!pEnd || *pEnd)
        dbdocBroken(u"The colour \"" + aColor + u"\" cannot be read.");
    rColor <<= sal_Int32(n);
}

void dbdocReadEmphasisAndRelief(const xmlNode* pText, ObjectDisplaySettings& rSettings)
{
    if (dbdocHasAttribute(pText, "text-emphasize", DBDOC_STYLE_NS))
    {
        const OUString aEmphasis = dbdocAttributeOf(pText, "text-emphasize", DBDOC_STYLE_NS);
        // Starts at -1, which no joined value can equal, so that "none", stored as 0, stays
        // distinct from words that were not recognised.
        sal_Int16 nMark = -1;
        if (aEmphasis == u"none")
            nMark = 0;
        // Builds the words of each kind with each place and compares, so only the spelling
        // dbdocEmphasis writes is taken: "dot above" gives 0x0001 | 0x1000, or 0x1001, and a bare
        // "dot" is refused.
        for (const auto& [nKind, pKind] : DBDOC_EMPHASIS_MARKS)
            for (const auto& [nPlace, pPlace] : DBDOC_EMPHASIS_PLACES)
                if (aEmphasis ==
                    OUString::createFromAscii(pKind) + u" " + OUString::createFromAscii(pPlace))
                    nMark = sal_Int16(nKind | nPlace);
        if (nMark < 0)
            dbdocBroken(u"The emphasis \"" + aEmphasis + u"\" cannot be read.");
        rSettings.FontEmphasisMark <<= nMark;
    }
    if (dbdocHasAttribute(pText, "font-relief", DBDOC_STYLE_NS))
    {
        const OUString aRelief = dbdocAttributeOf(pText, "font-relief", DBDOC_STYLE_NS);
        const auto* pKnown =
            std::find_if(std::begin(DBDOC_RELIEFS), std::end(DBDOC_RELIEFS),
                         [&](const auto& r) { return aRelief.equalsAscii(r.second); });
        if (pKnown == std::end(DBDOC_RELIEFS))
            dbdocBroken(u"The relief \"" + aRelief + u"\" cannot be read.");
        rSettings.FontRelief <<= pKnown->first;
    }
}

void dbdocReadTextProperties(const xmlNode* pText, ObjectDisplaySettings& rSettings)
{
    // An object without a text style comes here with null and keeps its colours and font void.
    if (!pText)
        return;
    dbdocReadColor(pText, "color", DBDOC_FO_NS, rSettings.TextColor);
    dbdocReadColor(pText, "text-underline-color", DBDOC_STYLE_NS, rSettings.TextLineColor);
    dbdocReadEmphasisAndRelief(pText, rSettings);
    awt::FontDescriptor aFont;
    // Notes whether any font attribute was present. Without it a style that sets only a colour
    // would give the object a default font descriptor, and the object would no longer count as
    // having none.
    bool bFont = false;
    if (dbdocHasAttribute(pText, "font-family", DBDOC_FO_NS))
    {
        aFont.Name = dbdocAttributeOf(pText, "font-family", DBDOC_FO_NS);
        bFont = true;
    }
    if (dbdocHasAttribute(pText, "font-style-name", DBDOC_STYLE_NS))
    {
        aFont.StyleName = dbdocAttributeOf(pText, "font-style-name", DBDOC_STYLE_NS);
        bFont = true;
    }
    if (const orv::Any aSize = dbdocLengthOf(pText, "font-size", DBDOC_FO_NS); aSize.hasValue())
    {
        sal_Int32 nTenths = 0;
        aSize >>= nTenths;
        // Converts tenths of a millimetre to points, rounded to the nearest. "12pt" was read as 42
        // tenths, and 42 * 72 + 127 is 3151, which divided by 254 gives 12 again.
        aFont.Height = sal_Int16(std::min<sal_Int32>((nTenths * 72 + 127) / 254, SAL_MAX_INT16));
        bFont = true;
    }
    if (dbdocHasAttribute(pText, "font-weight", DBDOC_FO_NS))
    {
        const OUString aWeight = dbdocAttributeOf(pText, "font-weight", DBDOC_FO_NS);
        const auto* pKnown =
            std::find_if(std::begin(DBDOC_WEIGHTS), std::end(DBDOC_WEIGHTS),
                         [&](const auto& r) { return aWeight.equalsAscii(r.second); });
        // The format may give normal and bold as 400 and 700, which the table holds only as words.
        // 500 has no weight of its own there and is read as normal, so saving writes "normal" for
        // it.
        if (aWeight == u"400")
            aFont.Weight = 100.0f;
        else if (aWeight == u"700")
            aFont.Weight = 150.0f;
        else if (aWeight == u"500")
            aFont.Weight = 100.0f;
        else if (pKnown != std::end(DBDOC_WEIGHTS))
            aFont.Weight = pKnown->first;
        else
            dbdocBroken(u"The font weight \"" + aWeight + u"\" cannot be read.");
        bFont = true;
    }
    if (dbdocHasAttribute(pText, "font-style", DBDOC_FO_NS))
    {
        const OUString aSlant = dbdocAttributeOf(pText, "font-style", DBDOC_FO_NS);
        if (aSlant == u"normal")
            aFont.Slant = awt::FontSlant_NONE;
        else if (aSlant == u"italic")
            aFont.Slant = awt::FontSlant_ITALIC;
        else if (aSlant == u"oblique")
            aFont.Slant = awt::FontSlant_OBLIQUE;
        else
            dbdocBroken(u"The font style \"" + aSlant + u"\" cannot be read.");
        bFont = true;
    }
    if (bFont)
        rSettings.FontDescriptor <<= aFont;
}

void dbdocReadStatement(const xmlNode* pObject, const char* pElement, orv::Any& rCommand,
                        orv::Any* pApply)
{
    const xmlNode* pStatement = dbdocChild(pObject, pElement);
    if (!pStatement)
        return;
    // An element without a command gives an empty string, not a void value, so the statement still
    // counts as set. An absent db:apply-command means the filter is applied; the order passes a
    // null pApply and has no such flag.
    rCommand <<= dbdocAttributeOf(pStatement, "command");
    if (pApply)
        *pApply <<= dbdocBoolean(pStatement, "apply-command", true);
}

// A column's default value from its value and type attributes; void without them.
orv::Any dbdocReadDefaultValue(const xmlNode* pColumn)
{
    if (!dbdocHasAttribute(pColumn, "value-type", DBDOC_OFFICE_NS))
        return orv::Any();
    const OUString aType = dbdocAttributeOf(pColumn, "value-type", DBDOC_OFFICE_NS);
    // Fetches the attribute that the declared type calls for. A type without its value is a broken
    // document, since the column would otherwise lose its default unnoticed.
    const auto value = [&](const char* pName)
    {
        if (!dbdocHasAttribute(pColumn, pName, DBDOC_OFFICE_NS))
            dbdocBroken(u"A column's default of the type \"" + aType + u"\" has no office:" +
                        OUString::createFromAscii(pName) + u".");
        return dbdocAttributeOf(pColumn, pName, DBDOC_OFFICE_NS);
    };
    if (aType == u"string")
        return orv::Any(value("string-value"));
    if (aType == u"boolean")
    {
        const OUString aValue = value("boolean-value");
        if (aValue != u"true" && aValue != u"false")
            dbdocBroken(u"A column's default \"" + aValue + u"\" is neither true nor false.");
        return orv::Any(aValue == u"true");
    }
    // Percentages and currencies are taken as plain numbers and are written back as "float", so
    // the distinction, and any currency beside it, does not survive a save.
    if (aType == u"float" || aType == u"percentage" || aType == u"currency")
    {
        const OUString aValue = value("value");
        const OString aText = aValue.trim().toUtf8();
        char* pEnd = nullptr;
        const double f = std::strtod(aText.getStr(), &pEnd);
        if (aText.isEmpty() || *pEnd)
            dbdocBroken(u"A column's default \"" + aValue + u"\" is no number.");
        return orv::Any(f);
    }
    // Dates and times have no value the column's control takes here: the column keeps none.
    return orv::Any();
}

ObjectDisplaySettings dbdocReadDisplaySettings(const xmlNode* pObject, const DbdocStyles& rStyles)
{
    ObjectDisplaySettings aSettings;
    // Reads what dbdocDisplaySettings writes, under the same attribute, family and element names;
    // a change to one of them has to be made in both.
    dbdocReadTextProperties(
        dbdocStyleProperties(pObject, "style-name", rStyles, "table-cell", "text-properties"),
        aSettings);
    aSettings.RowHeight =
        dbdocLengthOf(dbdocStyleProperties(pObject, "default-row-style-name", rStyles, "table-row",
                                           "table-row-properties"),
                      "row-height", DBDOC_STYLE_NS);
    dbdocReadStatement(pObject, "filter-statement", aSettings.Filter, &aSettings.ApplyFilter);
    dbdocReadStatement(pObject, "order-statement", aSettings.Order, nullptr);
    for (const xmlNode* pColumn : dbdocChildren(dbdocChild(pObject, "columns"), "column"))
    {
        const OUString aName = dbdocAttributeOf(pColumn, "name");
        // Settings are kept by column name, so a second entry of the same name would mix with the
        // first. It is refused, as is an entry without a name.
        if (aName.isEmpty() || aSettings.findColumn(aName))
            dbdocBroken(u"A column's settings have no name or are given twice (\"" + aName +
                        u"\").");
        ColumnDisplaySettings& rColumn = aSettings.column(aName);
        // The file says "visible" while the setting says "hidden", hence the negation. Without the
        // attribute the setting stays void instead of becoming false.
        if (dbdocHasAttribute(pColumn, "visible"))
            rColumn.Hidden <<= !dbdocBoolean(pColumn, "visible", true);
        if (dbdocHasAttribute(pColumn, "description"))
            rColumn.HelpText <<= dbdocAttributeOf(pColumn, "description");
        rColumn.ControlDefault = dbdocReadDefaultValue(pColumn);
        rColumn.Width =
            dbdocLengthOf(dbdocStyleProperties(pColumn, "style-name", rStyles, "table-column",
                                               "table-column-properties"),
                          "column-width", DBDOC_STYLE_NS);
        // The cell style is looked up twice: here for its number format, which is an attribute of
        // the style, and below for the alignment, which sits in a properties element.
        const xmlNode* pCellStyle =
            dbdocStyleOf(pColumn, "default-cell-style-name", rStyles, "table-cell");
        rColumn.FormatKey = dbdocReadFormatKey(pCellStyle, rStyles);
        const xmlNode* pParagraph = dbdocStyleProperties(
            pColumn, "default-cell-style-name", rStyles, "table-cell", "paragraph-properties");
        if (pParagraph && dbdocHasAttribute(pParagraph, "text-align", DBDOC_FO_NS))
        {
            const OUString aAlign = dbdocAttributeOf(pParagraph, "text-align", DBDOC_FO_NS);
            // "left" and "right" are read like "start" and "end" and are written back as those.
            // Another word, such as "justify", leaves the alignment void and is no fault.
            if (aAlign == u"start" || aAlign == u"left")
                rColumn.Align <<= sal_Int32(0);
            else if (aAlign == u"center")
                rColumn.Align <<= sal_Int32(1);
            else if (aAlign == u"end" || aAlign == u"right")
                rColumn.Align <<= sal_Int32(2);
        }
    }
    return aSettings;
}

// A form or report names its sub-storage inside the container's storage ("reports/Obj11").
void dbdocWriteDefinitions(rtl::OStringBuffer& rOut,
                           const std::vector<DocumentDefinition>& rContent, const char* pContainer)
{
    for (const DocumentDefinition& r : rContent)
    {
        if (r.IsFolder)
        {
            rOut.append("<db:component-collection");
            dbdocAttribute(rOut, "db:name", r.Name);
            rOut.append('>');
            // Recurses with the same container name, because folders exist in the content only. A
            // document two folders down still has an address of the form "forms/Obj12", with no
            // folder in it.
            dbdocWriteDefinitions(rOut, r.Children, pContainer);
            rOut.append("</db:component-collection>");
            continue;
        }
        rOut.append("<db:component");
        dbdocAttribute(rOut, "db:name", r.Name);
        dbdocAttribute(rOut, "xlink:href",
                       OUString::createFromAscii(pContainer) + u"/" + r.PersistentName);
        rOut.append(" xlink:type=\"simple\" db:as-template=\"false\"/>");
    }
}

void dbdocWriteContainer(rtl::OStringBuffer& rOut, const DocumentDefinitions* pDefinitions,
                         const char* pContainer)
{
    // A null pointer and an empty tree give the same empty element. createNew checks its settings
    // through writeDatabaseContent without passing any definitions and so comes this way.
    if (!pDefinitions || pDefinitions->empty())
    {
        rOut.append("<db:").append(pContainer).append("/>");
        return;
    }
    rOut.append("<db:").append(pContainer).append('>');
    dbdocWriteDefinitions(rOut, pDefinitions->elements(), pContainer);
    rOut.append("</db:").append(pContainer).append('>');
}

void dbdocReadDefinitions(const xmlNode* pFolder, const OUString& rParentPath,
                          const char* pContainer, int nDepth, DocumentDefinitions& rOut)
{
    // Checked on entry, before a folder's children are looked at, so the recursion ends for a
    // deeply nested file. The outermost call counts as depth 1.
    if (nDepth > DocumentDefinitions::MAX_DEPTH)
        dbdocBroken(u"The folders of " + OUString::createFromAscii(pContainer) +
                    u" are nested too deep.");
    const OUString aPrefix = OUString::createFromAscii(pContainer) + u"/";
    for (const xmlNode* p = pFolder ? pFolder->children : nullptr; p; p = p->next)
    {
        const bool bFolder = dbdocIs(p, DBDOC_DB_NS, "component-collection");
        if (!bFolder && !dbdocIs(p, DBDOC_DB_NS, "component"))
            continue;
        DocumentDefinition aElement;
        aElement.Name = dbdocAttributeOf(p, "name");
        aElement.IsFolder = bFolder;
        if (!bFolder)
        {
            const OUString aHref = dbdocAttributeOf(p, "href", DBDOC_XLINK_NS);
            // With "reports/" as prefix, "reports/Obj11" gives "Obj11". An address that starts
            // otherwise gives an empty name, which the check below is there to refuse.
            aElement.PersistentName =
                aHref.startsWith(aPrefix) ? aHref.copy(aPrefix.getLength()) : OUString();
            // Only a sub-storage of the container itself: no way out of it, no deeper path.
            if (!DocumentDefinitions::isValidName(aElement.PersistentName) ||
                aElement.PersistentName == u"." || aElement.PersistentName == u"..")
                dbdocBroken(u"The document \"" + aElement.Name + u"\" names no storage of " +
                            OUString::createFromAscii(pContainer) + u" (\"" + aHref + u"\").");
        }
        try
        {
            // The folder is inserted before its children are read, since they are inserted under
            // its path. What insert refuses is reported as a broken document, so the caller has
            // one kind of error to deal with.
            rOut.insert(rParentPath, aElement);
        }
        catch (const orv::Exception& e)
        {
            dbdocBroken(u"The " + OUString::createFromAscii(pContainer) + u" cannot be read: " +
                        e.Message);
        }
        if (bFolder)
            dbdocReadDefinitions(
                p, rParentPath.isEmpty() ? aElement.Name : rParentPath + u"/" + aElement.Name,
                pContainer, nDepth + 1, rOut);
    }
}

// The content's root with its namespaces, the automatic styles and then the body.
OString dbdocContentDocument(const DbdocStyleWriter& rStyles, const OString& rBody)
{
    rtl::OStringBuffer aDocument;
    aDocument
        .append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<office:document-content xmlns:office=\"")
        .append(DBDOC_OFFICE_NS)
        .append("\" xmlns:db=\"")
        .append(DBDOC_DB_NS)
        .append("\" xmlns:xlink=\"")
        .append(DBDOC_XLINK_NS)
        .append("\" xmlns:style=\"")
        .append(DBDOC_STYLE_NS)
        .append("\" xmlns:fo=\"")
        .append(DBDOC_FO_NS)
        .append("\" xmlns:number=\"")
        .append(DBDOC_NUMBER_NS)
        .append("\" office:version=\"1.2\">");
    // The styles are fetched here, after rBody was built, because building it is what filled
    // rStyles. The element is left out when no style was needed.
    if (const OString aStyleText = rStyles.styles(); !aStyleText.isEmpty())
        aDocument.append("<office:automatic-styles>")
            .append(aStyleText)
            .append("</office:automatic-styles>");
    aDocument.append(rBody);
    return aDocument.makeStringAndClear();
}
} // namespace

// The body of content.xml: the connection and its settings, the queries, and how tables and
// queries are shown, as table representations naming automatic styles written before the body.
OString writeDatabaseContent(const DataSourceSettings& rSettings,
                             const std::vector<std::pair<OUString, QueryDefinition>>& rQueries,
                             const NamedDisplaySettings& rTables,
                             const NamedDisplaySettings& rQuerySettings,
                             const DocumentDefinitions* pForms, const DocumentDefinitions* pReports,
                             const QvNumberFormatter* pFormats)
{
    // One writer serves queries and tables alike, so a width used in both gets a single style.
    DbdocStyleWriter aStyles;
    rtl::OStringBuffer aOut;
    aOut.append("<office:body><office:database><db:data-source>"
                "<db:connection-data><db:connection-resource");
    dbdocAttribute(aOut, "xlink:href", rSettings.URL);
    aOut.append("/><db:login");
    if (!rSettings.User.isEmpty())
        dbdocAttribute(aOut, "db:user-name", rSettings.User);
    aOut.append(" db:is-password-required=\"")
        .append(rSettings.IsPasswordRequired ? "true" : "false")
        .append("\"/></db:connection-data><db:application-connection-settings>");
    // The filter is written even when it holds no pattern. Reading clears the default filter only
    // if this element is there, so an empty filter comes back empty instead of turning into the
    // default.
    aOut.append("<db:table-filter><db:table-include-filter>");
    for (const OUString& rPattern : rSettings.TableFilter)
    {
        aOut.append("<db:table-filter-pattern>");
        dbdocEscape(aOut, rPattern);
        aOut.append("</db:table-filter-pattern>");
    }
    aOut.append("</db:table-include-filter></db:table-filter>");
    // The types have no such need: an absent element and an empty list both read back as no types.
    if (!rSettings.TableTypeFilter.empty())
    {
        aOut.append("<db:table-type-filter>");
        for (const OUString& rType : rSettings.TableTypeFilter)
        {
            aOut.append("<db:table-type>");
            dbdocEscape(aOut, rType);
            aOut.append("</db:table-type>");
        }
        aOut.append("</db:table-type-filter>");
    }

    // Secrets among the driver settings live in the data source while the office runs and
    // are asked again after a reload, as the login password is: a package is no safe place.
    std::vector<beans::PropertyValue> aInfo;
    for (const beans::PropertyValue& rValue : rSettings.Info)
        if (rValue.Name != u"ControlPassword")
            aInfo.push_back(rValue);
    // The read-only flag travels as one more boolean setting, and only when it is set.
    // readDatabaseContent picks it out again by name and type, so it does not show up among the
    // driver settings.
    if (rSettings.IsReadOnly)
        aInfo.emplace_back(OUString(DBDOC_READ_ONLY), 0, orv::Any(true),
                           beans::PropertyState_DIRECT_VALUE);
    if (!aInfo.empty())
    {
        aOut.append("<db:data-source-settings>");
        for (const beans::PropertyValue& rValue : aInfo)
        {
            const char* pType = nullptr;
            bool bList = false;
            std::vector<OUString> aValues;
            // Throwing ends the whole write without a result. The callers build this text before
            // they open a stream for writing, so a value without a type word cannot leave a
            // half-written content.xml.
            if (rValue.Name.isEmpty() || !dbdocSettingValues(rValue.Value, pType, bList, aValues))
                throw lang::IllegalArgumentException(
                    u"The driver setting \"" + rValue.Name +
                        u"\" has no name or a type a database document cannot hold.",
                    orv::Reference<orv::XInterface>(), 0);
            aOut.append("<db:data-source-setting");
            dbdocAttribute(aOut, "db:data-source-setting-name", rValue.Name);
            aOut.append(" db:data-source-setting-type=\"").append(pType).append('"');
            if (bList)
                aOut.append(" db:data-source-setting-is-list=\"true\"");
            aOut.append('>');
            for (const OUString& s : aValues)
            {
                aOut.append("<db:data-source-setting-value>");
                dbdocEscape(aOut, s);
                aOut.append("</db:data-source-setting-value>");
            }
            aOut.append("</db:data-source-setting>");
        }
        aOut.append("</db:data-source-settings>");
    }
    aOut.append("</db:application-connection-settings></db:data-source>");
    dbdocWriteContainer(aOut, pForms, "forms");
    dbdocWriteContainer(aOut, pReports, "reports");
    if (!rQueries.empty())
    {
        aOut.append("<db:queries>");
        for (const auto& [rName, rQuery] : rQueries)
        {
            aOut.append("<db:query");
            dbdocAttribute(aOut, "db:name", rName);
            dbdocAttribute(aOut, "db:command", rQuery.Command);
            if (!rQuery.EscapeProcessing)
                aOut.append(" db:escape-processing=\"false\"");
            rtl::OStringBuffer aElements;
            // Display settings are looked up by the query's name while its start tag is still
            // open, so that their attributes land in the tag. Settings for a name that is not
            // among the queries are not written.
            for (const auto& [rShown, rDisplay] : rQuerySettings)
                if (rShown == rName)
                    dbdocDisplaySettings(rDisplay, aStyles, aOut, aElements, pFormats);
            aOut.append('>').append(aElements.makeStringAndClear()).append("</db:query>");
        }
        aOut.append("</db:queries>");
    }
    if (!rTables.empty())
    {
        aOut.append("<db:table-representations>");
        for (const auto& [rName, rDisplay] : rTables)
        {
            aOut.append("<db:table-representation");
            dbdocAttribute(aOut, "db:name", rName);
            rtl::OStringBuffer aElements;
            dbdocDisplaySettings(rDisplay, aStyles, aOut, aElements, pFormats);
            aOut.append('>')
                .append(aElements.makeStringAndClear())
                .append("</db:table-representation>");
        }
        aOut.append("</db:table-representations>");
    }
    aOut.append("</office:database></office:body></office:document-content>\n");
    // Has to come last: only now does aStyles hold the styles that the body names.
    return dbdocContentDocument(aStyles, aOut.makeStringAndClear());
}

// Reads everything into locals and hands them over only when the whole content was read.
void readDatabaseContent(const OString& rXml, DataSourceSettings& rSettings,
                         std::vector<std::pair<OUString, QueryDefinition>>& rQueries,
                         NamedDisplaySettings* pTables, NamedDisplaySettings* pQuerySettings,
                         DocumentDefinitions* pForms, DocumentDefinitions* pReports,
                         QvNumberFormatter* pFormats, const OString& rStylesXml)
{
    // No entities are substituted and the network stays off; a document type is refused.
    storagekit::QuietXmlErrors aQuiet;
    // Parsed only when there is a formatter to receive number formats, which is what the package's
    // styles are read for. It is declared ahead of aStyles, as pDoc is, so both trees outlive the
    // node pointers kept there.
    const std::unique_ptr<xmlDoc, DbdocXmlFree> pStylesDoc =
        pFormats ? dbdocReadPackageStyles(rStylesXml) : nullptr;
    const std::unique_ptr<xmlDoc, DbdocXmlFree> pDoc = dbdocParseContent(rXml);
    const xmlNode* pRoot = xmlDocGetRootElement(pDoc.get());
    if (!dbdocIs(pRoot, DBDOC_OFFICE_NS, "document-content"))
        dbdocBroken(OUString(u"content.xml is no document content."));
    const xmlNode* pDatabase = nullptr;
    for (const xmlNode* pBody = pRoot->children; pBody && !pDatabase; pBody = pBody->next)
        if (dbdocIs(pBody, DBDOC_OFFICE_NS, "body"))
            for (const xmlNode* p = pBody->children; p; p = p->next)
                if (dbdocIs(p, DBDOC_OFFICE_NS, "database"))
                    pDatabase = p;
    if (!pDatabase)
        dbdocBroken(OUString(u"content.xml holds no database."));
    // The chain of lookups passes null along, so a database without a data source and one whose
    // data source has no connection data end in the same error.
    const xmlNode* pSource = dbdocChild(pDatabase, "data-source");
    const xmlNode* pConnection = dbdocChild(pSource, "connection-data");
    if (!pConnection)
        dbdocBroken(OUString(u"The database has no data source with connection data."));

    DataSourceSettings aSettings;
    const xmlNode* pResource = dbdocChild(pConnection, "connection-resource");
    if (!pResource || !dbdocHasAttribute(pResource, "href", DBDOC_XLINK_NS))
        dbdocBroken(OUString(u"The data source names no database (db:connection-resource)."));
    aSettings.URL = dbdocAttributeOf(pResource, "href", DBDOC_XLINK_NS);
    if (const xmlNode* pLogin = dbdocChild(pConnection, "login"))
    {
        aSettings.User = dbdocAttributeOf(pLogin, "user-name");
        aSettings.IsPasswordRequired = dbdocBoolean(pLogin, "is-password-required", false);
    }

    const xmlNode* pApplication = dbdocChild(pSource, "application-connection-settings");
    if (const xmlNode* pFilter = dbdocChild(pApplication, "table-filter"))
    {
        // Dropped only when the file has a filter of its own; without the element the default that
        // DataSourceSettings starts with stays.
        aSettings.TableFilter.clear();
        for (const xmlNode* pPattern :
             dbdocChildren(dbdocChild(pFilter, "table-include-filter"), "table-filter-pattern"))
            aSettings.TableFilter.push_back(dbdocContent(pPattern));
    }
    for (const xmlNode* pType :
         dbdocChildren(dbdocChild(pApplication, "table-type-filter"), "table-type"))
        aSettings.TableTypeFilter.push_back(dbdocContent(pType));
    for (const xmlNode* pSetting :
         dbdocChildren(dbdocChild(pApplication, "data-source-settings"), "data-source-setting"))
    {
        const OUString aName = dbdocAttributeOf(pSetting, "data-source-setting-name");
        if (aName.isEmpty())
            dbdocBroken(OUString(u"A driver setting has no name."));
        const OUString aType = dbdocAttributeOf(pSetting, "data-source-setting-type");
        const bool bList = dbdocBoolean(pSetting, "data-source-setting-is-list", false);
        const std::vector<const xmlNode*> aValues =
            dbdocChildren(pSetting, "data-source-setting-value");
        orv::Any aValue;
        if (bList)
        {
            // Only strings can be in a list, matching dbdocSettingValues, which marks nothing else
            // as one. A list may be empty, whereas a setting that is no list needs exactly one
            // value.
            if (aType != u"string")
                dbdocBroken(u"The list setting \"" + aName + u"\" is not of strings.");
            orv::Sequence<OUString> aList(sal_Int32(aValues.size()));
            for (std::size_t i = 0; i < aValues.size(); ++i)
                aList.getArray()[i] = dbdocContent(aValues[i]);
            aValue <<= aList;
        }
        else
        {
            if (aValues.size() != 1)
                dbdocBroken(u"The setting \"" + aName + u"\" has no single value.");
            aValue = dbdocSettingValue(aName, aType, dbdocContent(aValues[0]));
        }
        // The flag is taken out only in the shape the writer gives it. A setting of the same name
        // with another type, or a list, stays among the driver settings.
        if (aName == DBDOC_READ_ONLY && aType == u"boolean" && !bList)
            aValue >>= aSettings.IsReadOnly;
        else
            aSettings.Info.emplace_back(aName, 0, aValue, beans::PropertyState_DIRECT_VALUE);
    }

    DbdocStyles aStyles;
    aStyles.pFormats = pFormats;
    // The order decides between number styles of equal names: the first one stored stays, so the
    // content has to go before the package's styles.
    dbdocReadStyles(pRoot, true, aStyles);
    if (pStylesDoc)
        dbdocReadStyles(xmlDocGetRootElement(pStylesDoc.get()), false, aStyles);
    std::vector<std::pair<OUString, QueryDefinition>> aQueries;
    NamedDisplaySettings aQuerySettings;
    for (const xmlNode* pQuery : dbdocChildren(dbdocChild(pDatabase, "queries"), "query"))
    {
        QueryDefinition aQuery;
        const OUString aName = dbdocAttributeOf(pQuery, "name");
        if (aName.isEmpty() || !dbdocHasAttribute(pQuery, "command"))
            dbdocBroken(OUString(u"A query has no name or no command."));
        for (const auto& rKnown : aQueries)
            if (rKnown.first == aName)
                dbdocBroken(u"Two queries are named \"" + aName + u"\".");
        aQuery.Command = dbdocAttributeOf(pQuery, "command");
        // Absence means true, in step with the writer, which marks only queries whose escape
        // processing is off.
        aQuery.EscapeProcessing = dbdocBoolean(pQuery, "escape-processing", true);
        aQueries.emplace_back(aName, aQuery);
        // A query shown in the standard way gets no entry. Table representations below are kept
        // even when empty, as the name is all that such an entry may say.
        if (ObjectDisplaySettings aDisplay = dbdocReadDisplaySettings(pQuery, aStyles);
            !aDisplay.isEmpty())
            aQuerySettings.emplace_back(aName, std::move(aDisplay));
    }
    NamedDisplaySettings aTables;
    for (const xmlNode* pTable :
         dbdocChildren(dbdocChild(pDatabase, "table-representations"), "table-representation"))
    {
        const OUString aName = dbdocAttributeOf(pTable, "name");
        if (aName.isEmpty())
            dbdocBroken(OUString(u"A table's settings have no table name."));
        for (const auto& rKnown : aTables)
            if (rKnown.first == aName)
                dbdocBroken(u"The settings of the table \"" + aName + u"\" are given twice.");
        aTables.emplace_back(aName, dbdocReadDisplaySettings(pTable, aStyles));
    }
    DocumentDefinitions aForms;
    DocumentDefinitions aReports;
    dbdocReadDefinitions(dbdocChild(pDatabase, "forms"), OUString(), "forms", 1, aForms);
    dbdocReadDefinitions(dbdocChild(pDatabase, "reports"), OUString(), "reports", 1, aReports);
    rSettings = std::move(aSettings);
    rQueries = std::move(aQueries);
    // The last four results are optional and are parsed even when null is passed for them, so a
    // fault in them ends the read either way. storeQueries uses this to leave out what it takes
    // from memory.
    if (pForms)
        *pForms = std::move(aForms);
    if (pReports)
        *pReports = std::move(aReports);
    if (pTables)
        *pTables = std::move(aTables);
    if (pQuerySettings)
        *pQuerySettings = std::move(aQuerySettings);
}

ODatabaseDocument::ODatabaseDocument(const OUString& rURL,
                                     const orv::Reference<embed::XStorage>& xStorage,
                                     const rtl::Reference<ODataSource>& xDataSource)
    : m_aURL(rURL), m_xStorage(xStorage), m_xDataSource(xDataSource)
{
}

// A destructor must not let an exception out, hence the catch. It calls releaseStorage and not
// close, as close would send an event and release the listeners.
ODatabaseDocument::~ODatabaseDocument()
{
    try
    {
        // A document going away has no reference left to hand its listeners: none is told.
        releaseStorage();
    }
    catch (const orv::Exception&)
    {
        // A storage that fails to go away while the document does has nothing left to tell.
        cppo::logDroppedException();
    }
}

namespace
{
// Takes nothing but a file URL, since packages are opened by path. The error names the URL, as
// there is no path to name yet.
OUString dbdocSystemPath(const OUString& rURL)
{
    OUString aPath;
    if (!rURL.startsWith(u"file:") ||
        osl::FileBase::getSystemPathFromFileURL(rURL, aPath) != osl::FileBase::E_None)
        throw io::IOException(u"\"" + rURL + u"\" is no file URL of a database document.",
                              orv::Reference<orv::XInterface>());
    return aPath;
}

// Disposes at once instead of waiting for the last reference to go, so that somebody still holding
// the storage does not keep the package open. A storage that is no component is left to its
// references.
void dbdocDispose(const orv::Reference<embed::XStorage>& xStorage)
{
    if (orv::Reference<lang::XComponent> xComponent{xStorage, orv::QUERY}; xComponent.is())
        xComponent->dispose();
}
} // namespace

rtl::Reference<ODatabaseDocument>
ODatabaseDocument::createNew(const orv::Reference<orv::XComponentContext>& xContext,
                             const OUString& rURL, const DataSourceSettings& rSettings)
{
    // Checked before the file is touched, so a setting the format cannot hold replaces nothing.
    writeDatabaseContent(rSettings, {});
    orv::Reference<embed::XStorage> xStorage = storagekit::openStorageFile(
        dbdocSystemPath(rURL), embed::ElementModes::READWRITE | embed::ElementModes::TRUNCATE);
    // From here the document owns the storage, so if a step below throws, its destructor disposes
    // of it.
    rtl::Reference<ODatabaseDocument> xDocument(
        new ODatabaseDocument(rURL, xStorage, new ODataSource(xContext, rSettings)));
    orv::Reference<beans::XPropertySet>(xStorage, orv::QUERY_THROW)
        ->setPropertyValue(u"MediaType", orv::Any(OUString(DBDOC_MEDIA_TYPE)));
    xDocument->m_bMadeNew = true;
    // Comes before the first save, so that an embedded database has its sub-storage when
    // prepareStore checkpoints and commits the engine.
    xDocument->attachEmbeddedStorage();
    xDocument->store();
    xDocument->shareOpen();
    return xDocument;
}

rtl::Reference<ODatabaseDocument>
ODatabaseDocument::load(const orv::Reference<orv::XComponentContext>& xContext,
                        const OUString& rURL, bool bReadOnly)
{
    // If loadFrom throws, the reference lets the half-made document go; it has no storage yet, so
    // its destructor has nothing to release.
    rtl::Reference<ODatabaseDocument> xDocument(new ODatabaseDocument(xContext));
    xDocument->loadFrom(rURL, bReadOnly);
    return xDocument;
}

rtl::Reference<ODatabaseDocument>
ODatabaseDocument::createUnloaded(const orv::Reference<orv::XComponentContext>& xContext)
{
    return new ODatabaseDocument(xContext);
}

void ODatabaseDocument::loadFrom(const OUString& rURL, bool bReadOnly)
{
    const OUString aPath = dbdocSystemPath(rURL);
    // Opened for writing, a missing package would be made afresh and then found broken.
    osl::DirectoryItem aItem;
    if (osl::DirectoryItem::get(rURL, aItem) == osl::FileBase::E_NOENT)
        throw io::IOException(aPath + u": the database document does not exist.",
                              orv::Reference<orv::XInterface>());
    orv::Reference<embed::XStorage> xStorage = storagekit::openStorageFile(
        aPath, bReadOnly ? embed::ElementModes::READ : embed::ElementModes::READWRITE);
    DataSourceSettings aSettings;
    std::vector<std::pair<OUString, QueryDefinition>> aQueries;
    NamedDisplaySettings aTables;
    NamedDisplaySettings aQuerySettings;
    DocumentDefinitions aForms;
    DocumentDefinitions aReports;
    std::vector<beans::PropertyValue> aLayout;
    // Filled while the content is read and then given to the data source, which keeps the columns'
    // format keys valid: they count within this supplier's formatter.
    const rtl::Reference<QvNumberFormatsSupplierObj> xFormats(new QvNumberFormatsSupplierObj);
    try
    {
        if (!xStorage->hasByName(DBDOC_CONTENT) || !xStorage->isStreamElement(DBDOC_CONTENT))
            dbdocBroken(OUString(u"The package has no content.xml."));
        // Held until the end of the try block, because reading adds number formats to the
        // formatter.
        osl::MutexGuard aFormatsGuard(xFormats->GetMutex());
        readDatabaseContent(dbdocStreamText(xStorage, DBDOC_CONTENT), aSettings, aQueries, &aTables,
                            &aQuerySettings, &aForms, &aReports, xFormats->GetNumberFormatter(),
                            dbdocStylesText(xStorage));
        // A package without settings (another program's, or an older one) has no layout; the
        // layout of a query that is gone is left behind.
        NamedLayouts aQueryLayouts;
        aLayout = dbdocStoredSettings(xStorage, &aQueryLayouts);
        for (auto& [rName, rQueryLayout] : aQueryLayouts)
            for (auto& [rQueryName, rQuery] : aQueries)
                if (rQueryName == rName)
                    rQuery.LayoutInformation = std::move(rQueryLayout);
    }
    catch (const io::WrongFormatException& e)
    {
        // Nobody owns the storage yet, so it is disposed of before the error goes on; otherwise
        // the package would stay open after a failed load.
        dbdocDispose(xStorage);
        dbdocBroken(aPath + u": the database document is broken: " + e.Message);
    }
    catch (...)
    {
        dbdocDispose(xStorage);
        throw;
    }
    // The source is filled as a local and the members are set only below. A broken file therefore
    // leaves the document unloaded, with no data source, so that load can be tried again.
    rtl::Reference<ODataSource> xSource(new ODataSource(m_xContext, aSettings));
    xSource->setLayoutInformation(std::move(aLayout));
    xSource->setNumberFormats(orv::Reference<util::XNumberFormatsSupplier>(xFormats.get()));
    for (const auto& [rName, rQuery] : aQueries)
        xSource->setQuery(rName, rQuery);
    for (const auto& [rName, rDisplay] : aQuerySettings)
        xSource->setDisplaySettings(DisplayedObject::Query, rName, rDisplay);
    for (const auto& [rName, rDisplay] : aTables)
        xSource->setDisplaySettings(DisplayedObject::Table, rName, rDisplay);
    setLocation(rURL);
    m_xStorage = xStorage;
    m_xDataSource = xSource;
    m_aForms = std::move(aForms);
    m_aReports = std::move(aReports);
    // Needs m_xStorage and m_xDataSource, so it has to follow their assignment.
    attachEmbeddedStorage();
}

void ODatabaseDocument::initNew()
{
    throw io::IOException(u"A database is made by the database wizard, with its connection; "
                          u"there is no empty database document.",
                          eventSource());
}

void ODatabaseDocument::load(const orv::Sequence<beans::PropertyValue>& rArguments)
{
    {
        osl::MutexGuard aGuard(m_aEventMutex);
        checkOpen();
        // A data source marks a loaded document and stays after closing, so a document is loaded
        // once at most. The mutex covers these checks and is free again while the file is read.
        if (m_xDataSource.is())
            throw io::IOException(u"The database document " + m_aURL + u" is loaded already.",
                                  eventSource());
    }
    OUString aURL;
    bool bReadOnly = false;
    // Unknown arguments are passed over. Without a URL the text stays empty and is refused below
    // like any other address that is no file.
    for (const beans::PropertyValue& r : rArguments)
    {
        if (r.Name == u"URL")
            r.Value >>= aURL;
        else if (r.Name == u"ReadOnly")
            r.Value >>= bReadOnly;
    }
    if (!aURL.startsWithIgnoreAsciiCase(u"file:"))
        throw lang::IllegalArgumentException(
            u"A database document is loaded from a file URL, not from \"" + aURL + u"\".",
            eventSource(), 0);
    loadFrom(aURL, bReadOnly);
    // A copy opened for reading stores nothing over the others' changes.
    if (!bReadOnly)
        shareOpen();
}

void ODatabaseDocument::dispose()
{
    close();
    // A document never loaded (or closed before) still lets its listeners go.
    releaseListeners();
}

ODatabaseDocument::ODatabaseDocument(const orv::Reference<orv::XComponentContext>& xContext)
    : m_xContext(xContext)
{
}

void ODatabaseDocument::attachEmbeddedStorage()
{
    orv::Reference<embed::XStorage> xDatabase;
    // Only the embedded engine keeps its files in the package. For another URL the data source is
    // given a null storage, and prepareStore sees from the null member that there is no engine to
    // commit.
    if (m_xDataSource->getSettings().URL == EMBEDDED_HSQLDB_URL)
        xDatabase = getDocumentSubStorage(u"database", embed::ElementModes::READWRITE);
    m_xDatabaseStorage = xDatabase;
    m_xDataSource->setDocument(m_aURL, xDatabase);
    m_xDataSource->setDatabaseDocument(this);
}

orv::Reference<embed::XStorage> ODatabaseDocument::getDocumentSubStorage(const OUString& rName,
                                                                         sal_Int32 nMode) const
{
    if (!m_xStorage.is())
        throw io::IOException(u"The database document " + m_aURL + u" is closed.",
                              orv::Reference<orv::XInterface>());
    // A read-only package gives its sub-storages for reading only; a missing one stays so.
    const sal_Int32 nEffective = openedForWriting() ? nMode : sal_Int32(embed::ElementModes::READ);
    // A caller that reads must not create a sub-storage by asking for it, so null is returned if
    // the name is absent. Asking for writing in a package opened for reading ends here too, with
    // null or a storage that can only be read.
    if (!(nEffective & embed::ElementModes::WRITE) && !m_xStorage->hasByName(rName))
        return orv::Reference<embed::XStorage>();
    return m_xStorage->openStorageElement(rName, nEffective);
}

namespace
{
const char16_t* dbdocContainerName(DefinitionContainer eContainer)
{
    return eContainer == DefinitionContainer::Forms ? u"forms" : u"reports";
}
} // namespace

orv::Reference<embed::XStorage>
ODatabaseDocument::getDefinitionsStorage(DefinitionContainer eContainer, sal_Int32 nMode) const
{
    return getDocumentSubStorage(OUString(dbdocContainerName(eContainer)), nMode);
}

orv::Reference<embed::XStorage>
ODatabaseDocument::getDefinitionStorage(DefinitionContainer eContainer,
                                        const OUString& rPersistentName, sal_Int32 nMode) const
{
    if (!DocumentDefinitions::isValidName(rPersistentName))
        throw lang::IllegalArgumentException(u"\"" + rPersistentName +
                                                 u"\" names no storage of a document.",
                                             orv::Reference<orv::XInterface>(), 1);
    // Null comes back when the container is absent and may not be made. Callers have to be ready
    // for it, as they do for a document that is not in the container.
    const orv::Reference<embed::XStorage> xContainer = getDefinitionsStorage(eContainer, nMode);
    if (!xContainer.is())
        return {};
    // openedForWriting is asked again because the container may have been opened with less than
    // nMode allowed. Passing the write mode on regardless would ask a read-only container for a
    // writable child.
    const bool bWrite = (nMode & embed::ElementModes::WRITE) != 0 && openedForWriting();
    if (!bWrite && !xContainer->hasByName(rPersistentName))
        return {};
    return xContainer->openStorageElement(rPersistentName,
                                          bWrite ? nMode : sal_Int32(embed::ElementModes::READ));
}

void ODatabaseDocument::removeDefinitionStorages(DefinitionContainer eContainer,
                                                 const std::vector<OUString>& rPersistentNames)
{
    const orv::Reference<embed::XStorage> xContainer =
        getDefinitionsStorage(eContainer, embed::ElementModes::READWRITE);
    if (!xContainer.is())
        return;
    // Names without a storage are skipped, so a definition that was never saved can be removed as
    // well.
    for (const OUString& rName : rPersistentNames)
        if (xContainer->hasByName(rName))
            xContainer->removeElement(rName);
    // Commits the container into the package and no further; the file itself changes when the
    // package is committed by a later save.
    orv::Reference<embed::XTransactedObject>(xContainer, orv::QUERY_THROW)->commit();
}

// The content is made in full before anything is written, so a setting the format cannot
// hold leaves the stored document as it was.
void ODatabaseDocument::writeContent()
{
    std::vector<std::pair<OUString, QueryDefinition>> aQueries;
    for (const OUString& rName : m_xDataSource->getQueryNames())
        aQueries.emplace_back(rName, m_xDataSource->getQuery(rName));
    const DataSourceSettings aSettings = m_xDataSource->getSettings();
    const NamedDisplaySettings aTables =
        m_xDataSource->getAllDisplaySettings(DisplayedObject::Table);
    const NamedDisplaySettings aQuerySettings =
        m_xDataSource->getAllDisplaySettings(DisplayedObject::Query);
    QvNumberFormatsSupplierObj* pFormats = dbdocFormats(*m_xDataSource);
    // Covers the use of the formatter, which turns keys into format codes, and is let go before
    // the streams are written.
    osl::ClearableMutexGuard aFormatsGuard(pFormats->GetMutex());
    const OString aXml =
        writeDatabaseContent(aSettings, aQueries, aTables, aQuerySettings, &m_aForms, &m_aReports,
                             pFormats->GetNumberFormatter());
    aFormatsGuard.clear();
    const OString aSettingsXml = writeDocumentSettings(m_xDataSource->getLayoutInformation(),
                                                       dbdocQueryLayouts(*m_xDataSource));
    dbdocWriteStream(m_xStorage, DBDOC_CONTENT, aXml);
    dbdocWriteStream(m_xStorage, DBDOC_SETTINGS, aSettingsXml);
    // Opening for writing makes the container if it is not there, and the returned reference is
    // dropped at once. Afterwards the package has both sub-storages even if they hold nothing.
    for (const char16_t* pContainer : {u"forms", u"reports"})
        m_xStorage->openStorageElement(pContainer, embed::ElementModes::READWRITE);
}

orv::Any ODatabaseDocument::queryInterface(const orv::Type& rType)
{
    // Whoever asks the document for embedded scripts is told that it has none as soon as a form or
    // report holds macros. The check opens storages, so the type is compared first and other
    // queries cost nothing extra.
    if (rType == orv::typeOf<document::XEmbeddedScripts>() && hasSubDocumentMacros())
        return orv::Any();
    return OfficeDatabaseDocumentBase::queryInterface(rType);
}

bool ODatabaseDocument::hasSubDocumentMacros() const
{
    if (!m_xStorage.is())
        return false;
    // The try stands inside the loop, so an unreadable forms container does not keep the reports
    // from being looked at. The search ends at the first hit.
    for (const char16_t* pContainer : {u"forms", u"reports"})
        try
        {
            if (!m_xStorage->hasByName(pContainer))
                continue;
            const orv::Reference<embed::XStorage> xContainer =
                m_xStorage->openStorageElement(pContainer, embed::ElementModes::READ);
            for (const OUString& rName : xContainer->getElementNames())
            {
                if (!xContainer->isStorageElement(rName))
                    continue;
                const orv::Reference<embed::XStorage> xDefinition =
                    xContainer->openStorageElement(rName, embed::ElementModes::READ);
                if (xDefinition->hasByName(u"Basic") || xDefinition->hasByName(u"Scripts"))
                    return true;
            }
        }
        catch (const orv::Exception&)
        {
            // A container that cannot be read keeps no macros anyone could move.
            cppo::logDroppedException();
        }
    return false;
}

void ODatabaseDocument::store()
{
    if (!m_xStorage.is())
        throw io::IOException(u"The database document " + m_aURL + u" is closed.",
                              orv::Reference<orv::XInterface>());
    // Listeners run here and may do anything, closing the document included, so commitContent
    // looks at the storage again after them.
    tellEvent(u"OnSave", currentController());
    try
    {
        commitContent();
    }
    catch (...)
    {
        // The failure is told before the exception goes on, so a save that began with OnSave ends
        // in either OnSaveFailed or OnSaveDone.
        tellEvent(u"OnSaveFailed", currentController());
        throw;
    }
    tellEvent(u"OnSaveDone", currentController());
}

void ODatabaseDocument::storeQueries()
{
    if (!m_xStorage.is())
        throw io::IOException(u"The database document " + m_aURL + u" is closed.",
                              orv::Reference<orv::XInterface>());
    // Everything but the queries as the package holds it: the settings, the tables' display
    // and the layout stay as last stored, and the embedded engine's files are not committed.
    DataSourceSettings aSettings;
    std::vector<std::pair<OUString, QueryDefinition>> aStoredQueries;
    NamedDisplaySettings aTables;
    // Both streams are read before any is written, because dbdocWriteStream truncates content.xml,
    // and the parts not meant to change exist nowhere else in their stored form.
    const OString aStored = dbdocStreamText(m_xStorage, DBDOC_CONTENT);
    const OString aStoredStyles = dbdocStylesText(m_xStorage);
    std::vector<std::pair<OUString, QueryDefinition>> aQueries;
    for (const OUString& rName : m_xDataSource->getQueryNames())
        aQueries.emplace_back(rName, m_xDataSource->getQuery(rName));
    const NamedDisplaySettings aQuerySettings =
        m_xDataSource->getAllDisplaySettings(DisplayedObject::Query);
    // The queries' layouts go with them; the data source's stays as stored.
    const OString aSettingsXml = writeDocumentSettings(dbdocStoredSettings(m_xStorage, nullptr),
                                                       dbdocQueryLayouts(*m_xDataSource));
    // The stored number formats join the data source's, so that they are written again.
    QvNumberFormatsSupplierObj* pFormats = dbdocFormats(*m_xDataSource);
    osl::ClearableMutexGuard aFormatsGuard(pFormats->GetMutex());
    // The stored queries have to be taken but are not used; those in memory replace them. Reading
    // into the data source's own formatter gives the stored tables keys that writing below can
    // look up, and the lock covers both steps.
    readDatabaseContent(aStored, aSettings, aStoredQueries, &aTables, nullptr, nullptr, nullptr,
                        pFormats->GetNumberFormatter(), aStoredStyles);
    // The folders of forms and reports are those of their storages, which the commit writes.
    const OString aContent =
        writeDatabaseContent(aSettings, aQueries, aTables, aQuerySettings, &m_aForms, &m_aReports,
                             pFormats->GetNumberFormatter());
    aFormatsGuard.clear();
    dbdocWriteStream(m_xStorage, DBDOC_CONTENT, aContent);
    dbdocWriteStream(m_xStorage, DBDOC_SETTINGS, aSettingsXml);
    // Commits the package without going through prepareStore, so the embedded engine gets neither
    // a checkpoint nor a commit.
    orv::Reference<embed::XTransactedObject>(m_xStorage, orv::QUERY_THROW)->commit();
}

void ODatabaseDocument::storeLayout()
{
    if (!m_xStorage.is())
        throw io::IOException(u"The database document " + m_aURL + u" is closed.",
                              orv::Reference<orv::XInterface>());
    // The queries' layouts stay as stored, as their queries do.
    NamedLayouts aQueryLayouts;
    // The returned layout is dropped on purpose; only the queries' layouts are wanted, to be
    // written again beside the new layout of the data source. content.xml is not touched here.
    dbdocStoredSettings(m_xStorage, &aQueryLayouts);
    dbdocWriteStream(m_xStorage, DBDOC_SETTINGS,
                     writeDocumentSettings(m_xDataSource->getLayoutInformation(), aQueryLayouts));
    orv::Reference<embed::XTransactedObject>(m_xStorage, orv::QUERY_THROW)->commit();
}

void ODatabaseDocument::commitContent()
{
    // A listener told of the save may have closed the document.
    if (!m_xStorage.is())
        throw io::IOException(u"The database document " + m_aURL + u" is closed.",
                              orv::Reference<orv::XInterface>());
    prepareStore();
    orv::Reference<embed::XTransactedObject>(m_xStorage, orv::QUERY_THROW)->commit();
}

void ODatabaseDocument::prepareStore(bool bCopy)
{
    // Comes first because it can refuse a setting by throwing, and at that point neither the
    // streams nor the engine have been changed.
    writeContent();
    // The embedded engine writes its files when its own storage commits, before the package;
    // a checkpoint first, so that the package holds its compact state and no log that every
    // open would replay and every save lengthen (the engine skips it while a transaction is
    // open, whose rows it would store as committed).
    if (m_xDatabaseStorage.is())
    {
        // A copy leaves the document's own file without the changes: still to be saved.
        const orv::Reference<util::XModifiable> xEngine =
            bCopy ? m_xDataSource->embeddedDatabaseState() : nullptr;
        // Noted before the checkpoint and the commit, which may leave the engine unmodified. For
        // an ordinary save xEngine is null, so the flag is false and nothing is put back.
        const bool bModified = xEngine.is() && xEngine->isModified();
        m_xDataSource->checkpointEmbeddedDatabase();
        orv::Reference<embed::XTransactedObject>(m_xDatabaseStorage, orv::QUERY_THROW)->commit();
        if (bModified)
            xEngine->setModified(true);
    }
}

orv::Reference<qdbc::XDataSource> ODatabaseDocument::getDocumentDataSource()
{
    return m_xDataSource.get();
}

bool ODatabaseDocument::openedForWriting() const
{
    // a storage that does not say how it was opened is taken as opened for writing
    const orv::Reference<beans::XPropertySet> xProps{m_xStorage, orv::QUERY};
    if (!xProps.is())
        return true;
    sal_Int32 nOpen = 0;
    xProps->getPropertyValue(u"OpenMode") >>= nOpen;
    // Without an OpenMode that can be read, nOpen stays 0 and the storage counts as opened for
    // reading.
    return (nOpen & embed::ElementModes::WRITE) != 0;
}

bool ODatabaseDocument::isReadonly()
{
    // A closed document counts as read-only. The storage is tested first, because openedForWriting
    // takes a null storage for a writable one.
    return !m_xStorage.is() || !openedForWriting();
}

void ODatabaseDocument::storeAsURL(const OUString& rURL, const orv::Sequence<beans::PropertyValue>&)
{
    storeTold(u"OnSaveAs", rURL, true);
}

void ODatabaseDocument::storeToURL(const OUString& rURL, const orv::Sequence<beans::PropertyValue>&)
{
    storeTold(u"OnSaveTo", rURL, false);
}

// Brackets the save with events made from one name: "OnSaveAs" is followed by "OnSaveAsDone" or
// "OnSaveAsFailed". bMove says whether the document lives at the new address afterwards or only
// leaves a copy there.
void ODatabaseDocument::storeTold(const OUString& rEvent, const OUString& rURL, bool bMove)
{
    tellEvent(rEvent, currentController());
    try
    {
        storeElsewhere(rURL, bMove);
    }
    catch (...)
    {
        tellEvent(rEvent + u"Failed", currentController());
        throw;
    }
    tellEvent(rEvent + u"Done", currentController());
}

// The package held in memory is written whole to the other file, so forms, reports and the
// embedded engine's files go with the content; the file the document came from is not touched.
void ODatabaseDocument::storeElsewhere(const OUString& rURL, bool bMove)
{
    const orv::Reference<orv::XInterface> xThis(static_cast<frame::XStorable*>(this));
    if (!m_xStorage.is())
        throw io::IOException(u"The database document " + m_aURL + u" is closed.", xThis);
    // System paths are compared instead of URLs, so two spellings of one file that give the same
    // path are seen as the document's own file. That case is an ordinary commit, as the package
    // must not be written over itself.
    const OUString aPath = dbdocSystemPath(rURL);
    OUString aOwnPath;
    osl::FileBase::getSystemPathFromFileURL(m_aURL, aOwnPath);
    if (aPath == aOwnPath)
    {
        // Told as the save as or to, not as a save of its own.
        commitContent();
        return;
    }
    const bool bWritable = openedForWriting();
    // A document opened read-only can give a copy of what it read, but it cannot become
    // writable somewhere else while its engine and storages are read-only.
    if (bMove && !bWritable)
        throw io::IOException(u"The database document " + aOwnPath +
                                  u" is open for reading only and cannot be saved as " + aPath +
                                  u"; a copy can be stored there.",
                              xThis);
    // A read-only document skips this: nothing in it can have been written, and its package is
    // copied as it was opened. For a copy the argument keeps the engine marked as modified.
    if (bWritable)
        prepareStore(!bMove);
    try
    {
        storagekit::saveStorageFile(m_xStorage, aPath, bMove);
    }
    catch (const io::IOException& e)
    {
        // Adds the target path, which the storage's message need not name. Errors of other types
        // pass through as they are.
        throw io::IOException(
            aPath + u": the database document cannot be written there: " + e.Message, xThis);
    }
    if (!bMove)
    {
        // Comes after the copy is on disk, since the open designs are written into that file and
        // not into the document's package.
        writeOpenDesigns(aPath);
        return;
    }
    setLocation(rURL);
    m_xDataSource->setDocument(m_aURL, m_xDatabaseStorage);
}

void ODatabaseDocument::addOpenDesign(
    DefinitionContainer eContainer, const OUString& rPersistentName,
    const orv::Reference<document::XStorageBasedDocument>& xDesign)
{
    // The list holds weak references, so designs closed in the meantime leave dead entries. They
    // are swept out whenever one is added, which keeps the list from growing with each design
    // opened.
    std::erase_if(m_aOpenDesigns, [](const OpenDesign& r) { return !r.xDesign.get().is(); });
    m_aOpenDesigns.push_back({eContainer, rPersistentName, xDesign});
}

void ODatabaseDocument::writeOpenDesigns(const OUString& rCopyPath)
{
    // Holds a strong reference beside the entry, so a design cannot go away between this check and
    // its being written. The entry is a pointer into m_aOpenDesigns, so that list must not change
    // before the loop below ends.
    std::vector<std::pair<const OpenDesign*, orv::Reference<document::XStorageBasedDocument>>>
        aUnsaved;
    for (const OpenDesign& rDesign : m_aOpenDesigns)
    {
        const orv::Reference<document::XStorageBasedDocument> xDesign = rDesign.xDesign;
        const orv::Reference<util::XModifiable> xModified(xDesign, orv::QUERY);
        if (xModified.is() && xModified->isModified())
            aUnsaved.emplace_back(&rDesign, xDesign);
    }
    // Without unsaved designs the copy is already complete and is not opened a second time.
    if (aUnsaved.empty())
        return;
    const orv::Reference<embed::XStorage> xCopy =
        storagekit::openStorageFile(rCopyPath, embed::ElementModes::READWRITE);
    const auto commit = [](const orv::Reference<embed::XStorage>& xStorage)
    {
        if (const orv::Reference<embed::XTransactedObject> xDone(xStorage, orv::QUERY); xDone.is())
            xDone->commit();
    };
    for (const auto& [pDesign, xDesign] : aUnsaved)
    {
        const orv::Reference<embed::XStorage> xContainer = xCopy->openStorageElement(
            OUString(dbdocContainerName(pDesign->eContainer)), embed::ElementModes::READWRITE);
        // What the design last saved goes: the copy holds its files as it has them now.
        const orv::Reference<embed::XStorage> xOwn = xContainer->openStorageElement(
            pDesign->aPersistentName,
            embed::ElementModes::READWRITE | embed::ElementModes::TRUNCATE);
        xDesign->storeToStorage(xOwn, {});
        // Commits go from the inside out: the design's storage into its container, the container
        // into the copy, and the copy into the file after the loop. An inner commit made after the
        // outer one would not reach the file.
        commit(xOwn);
        commit(xContainer);
    }
    commit(xCopy);
    if (const orv::Reference<lang::XComponent> xGone(xCopy, orv::QUERY); xGone.is())
        xGone->dispose();
}

void ODatabaseDocument::close()
{
    if (!m_xStorage.is())
        return;
    // Told while the storage is still open, so listeners can use the document a last time. One of
    // them may close it in turn; releaseStorage then finds no storage and returns.
    tellEvent(u"OnUnload", currentController());
    releaseStorage();
    releaseListeners();
}

void ODatabaseDocument::releaseStorage()
{
    if (!m_xStorage.is())
        return;
    orv::Reference<embed::XStorage> xStorage = m_xStorage;
    // The members are cleared before anything outside is called, so a call that comes back in
    // meets a closed document and does not release it twice. The local reference keeps the storage
    // alive until it is disposed of.
    m_xStorage.clear();
    m_xDatabaseStorage.clear();
    // The data source lets go of the embedded database's storage before the package around it is
    // disposed of.
    m_xDataSource->setDocument(m_aURL, orv::Reference<embed::XStorage>());
    dbdocDispose(xStorage);
}

} // namespace dataaccess
