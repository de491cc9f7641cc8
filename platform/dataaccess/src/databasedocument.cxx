#include <dataaccess/databasedocument.hxx>

#include <storagekit/storageobject.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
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
#include <osl/file.hxx>
#include <rtl/strbuf.hxx>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace dataaccess
{

namespace beans = com::tav::quor::beans;
namespace embed = com::tav::quor::embed;
namespace frame = com::tav::quor::frame;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OString;
using rtl::OUString;

namespace
{

constexpr char DBDOC_OFFICE_NS[] = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr char DBDOC_DB_NS[] = "urn:oasis:names:tc:opendocument:xmlns:database:1.0";
constexpr char DBDOC_XLINK_NS[] = "http://www.w3.org/1999/xlink";
constexpr char16_t DBDOC_MEDIA_TYPE[] = u"application/vnd.oasis.opendocument.base";
constexpr char16_t DBDOC_CONTENT[] = u"content.xml";
// Kept among the driver settings in the file, since the format has no attribute for it.
constexpr char16_t DBDOC_READ_ONLY[] = u"IsReadOnly";
// A content.xml larger than this is no settings file.
constexpr sal_Int32 DBDOC_MAX_CONTENT = 16 << 20;

[[noreturn]] void dbdocBroken(const OUString& rWhy)
{
    throw io::WrongFormatException(rWhy, orv::Reference<orv::XInterface>());
}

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
            if (static_cast<unsigned char>(c) < 0x20)
                throw lang::IllegalArgumentException(
                    OUString(u"A database document cannot hold control characters."),
                    orv::Reference<orv::XInterface>(), 0);
            rOut.append(c);
        }
    }
}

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

OUString dbdocText(const xmlChar* p)
{
    return p ? OUString::fromUtf8(reinterpret_cast<const char*>(p)) : OUString();
}

bool dbdocIs(const xmlNode* pNode, const char* pNs, const char* pName)
{
    return pNode && pNode->type == XML_ELEMENT_NODE && pNode->ns &&
           std::strcmp(reinterpret_cast<const char*>(pNode->ns->href), pNs) == 0 &&
           std::strcmp(reinterpret_cast<const char*>(pNode->name), pName) == 0;
}

const xmlNode* dbdocChild(const xmlNode* pParent, const char* pName)
{
    for (const xmlNode* p = pParent ? pParent->children : nullptr; p; p = p->next)
        if (dbdocIs(p, DBDOC_DB_NS, pName))
            return p;
    return nullptr;
}

std::vector<const xmlNode*> dbdocChildren(const xmlNode* pParent, const char* pName)
{
    std::vector<const xmlNode*> aOut;
    for (const xmlNode* p = pParent ? pParent->children : nullptr; p; p = p->next)
        if (dbdocIs(p, DBDOC_DB_NS, pName))
            aOut.push_back(p);
    return aOut;
}

bool dbdocHasAttribute(const xmlNode* pNode, const char* pName, const char* pNs = DBDOC_DB_NS)
{
    return xmlHasNsProp(pNode, reinterpret_cast<const xmlChar*>(pName),
                        reinterpret_cast<const xmlChar*>(pNs)) != nullptr;
}

OUString dbdocAttributeOf(const xmlNode* pNode, const char* pName, const char* pNs = DBDOC_DB_NS)
{
    xmlChar* p = xmlGetNsProp(pNode, reinterpret_cast<const xmlChar*>(pName),
                              reinterpret_cast<const xmlChar*>(pNs));
    OUString s = dbdocText(p);
    xmlFree(p);
    return s;
}

OUString dbdocContent(const xmlNode* pNode)
{
    xmlChar* p = xmlNodeGetContent(pNode);
    OUString s = dbdocText(p);
    xmlFree(p);
    return s;
}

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
    auto broken = [&]() -> orv::Any
    {
        dbdocBroken(u"The value \"" + rText + u"\" of the setting \"" + rName + u"\" is no " +
                    rType + u".");
    };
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
        if (aText.isEmpty() || *pEnd)
            return broken();
        return orv::Any(f);
    }
    if (rType == u"short" || rType == u"int" || rType == u"long")
    {
        char* pEnd = nullptr;
        errno = 0;
        const long long n = std::strtoll(aText.getStr(), &pEnd, 10);
        if (aText.isEmpty() || *pEnd || errno == ERANGE)
            return broken();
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

struct DbdocXmlFree
{
    void operator()(xmlDoc* p) const { xmlFreeDoc(p); }
};

} // namespace

OString writeDatabaseContent(const DataSourceSettings& rSettings,
                             const std::vector<std::pair<OUString, QueryDefinition>>& rQueries)
{
    rtl::OStringBuffer aOut;
    aOut.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<office:document-content xmlns:office=\"")
        .append(DBDOC_OFFICE_NS)
        .append("\" xmlns:db=\"")
        .append(DBDOC_DB_NS)
        .append("\" xmlns:xlink=\"")
        .append(DBDOC_XLINK_NS)
        .append("\" office:version=\"1.2\"><office:body><office:database><db:data-source>"
                "<db:connection-data><db:connection-resource");
    dbdocAttribute(aOut, "xlink:href", rSettings.URL);
    aOut.append("/><db:login");
    if (!rSettings.User.isEmpty())
        dbdocAttribute(aOut, "db:user-name", rSettings.User);
    aOut.append(" db:is-password-required=\"")
        .append(rSettings.IsPasswordRequired ? "true" : "false")
        .append("\"/></db:connection-data><db:application-connection-settings>");
    aOut.append("<db:table-filter><db:table-include-filter>");
    for (const OUString& rPattern : rSettings.TableFilter)
    {
        aOut.append("<db:table-filter-pattern>");
        dbdocEscape(aOut, rPattern);
        aOut.append("</db:table-filter-pattern>");
    }
    aOut.append("</db:table-include-filter></db:table-filter>");

    std::vector<beans::PropertyValue> aInfo = rSettings.Info;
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
    aOut.append("</db:application-connection-settings></db:data-source>"
                "<db:forms/><db:reports/>");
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
            aOut.append("/>");
        }
        aOut.append("</db:queries>");
    }
    aOut.append("</office:database></office:body></office:document-content>\n");
    return aOut.makeStringAndClear();
}

// Reads everything into locals and hands them over only when the whole content was read.
void readDatabaseContent(const OString& rXml, DataSourceSettings& rSettings,
                         std::vector<std::pair<OUString, QueryDefinition>>& rQueries)
{
    // No entities are substituted and the network stays off; a document type is refused.
    std::unique_ptr<xmlDoc, DbdocXmlFree> pDoc(
        xmlReadMemory(rXml.getStr(), rXml.getLength(), "content.xml", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!pDoc)
    {
        const xmlError* pError = xmlGetLastError();
        OUString aDetail;
        if (pError && pError->message)
            aDetail = u": " + OUString::fromUtf8(pError->message).trim();
        dbdocBroken(u"content.xml is no well-formed XML" + aDetail + u".");
    }
    if (pDoc->intSubset || pDoc->extSubset)
        dbdocBroken(OUString(u"content.xml declares a document type."));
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
        aSettings.TableFilter.clear();
        for (const xmlNode* pPattern :
             dbdocChildren(dbdocChild(pFilter, "table-include-filter"), "table-filter-pattern"))
            aSettings.TableFilter.push_back(dbdocContent(pPattern));
    }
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
        if (aName == DBDOC_READ_ONLY && aType == u"boolean" && !bList)
            aValue >>= aSettings.IsReadOnly;
        else
            aSettings.Info.emplace_back(aName, 0, aValue, beans::PropertyState_DIRECT_VALUE);
    }

    std::vector<std::pair<OUString, QueryDefinition>> aQueries;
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
        aQuery.EscapeProcessing = dbdocBoolean(pQuery, "escape-processing", true);
        aQueries.emplace_back(aName, aQuery);
    }
    rSettings = std::move(aSettings);
    rQueries = std::move(aQueries);
}

ODatabaseDocument::ODatabaseDocument(const OUString& rURL,
                                     const orv::Reference<embed::XStorage>& xStorage,
                                     const rtl::Reference<ODataSource>& xDataSource)
    : m_aURL(rURL), m_xStorage(xStorage), m_xDataSource(xDataSource)
{
}

ODatabaseDocument::~ODatabaseDocument()
{
    try
    {
        close();
    }
    catch (const orv::Exception&)
    {
        // A storage that fails to go away while the document does has nothing left to tell.
    }
}

namespace
{
OUString dbdocSystemPath(const OUString& rURL)
{
    OUString aPath;
    if (!rURL.startsWith(u"file:") ||
        osl::FileBase::getSystemPathFromFileURL(rURL, aPath) != osl::FileBase::E_None)
        throw io::IOException(u"\"" + rURL + u"\" is no file URL of a database document.",
                              orv::Reference<orv::XInterface>());
    return aPath;
}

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
    rtl::Reference<ODatabaseDocument> xDocument(
        new ODatabaseDocument(rURL, xStorage, new ODataSource(xContext, rSettings)));
    orv::Reference<beans::XPropertySet>(xStorage, orv::QUERY_THROW)
        ->setPropertyValue(u"MediaType", orv::Any(OUString(DBDOC_MEDIA_TYPE)));
    xDocument->attachEmbeddedStorage();
    xDocument->store();
    return xDocument;
}

rtl::Reference<ODatabaseDocument>
ODatabaseDocument::load(const orv::Reference<orv::XComponentContext>& xContext,
                        const OUString& rURL, bool bReadOnly)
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
    try
    {
        if (!xStorage->hasByName(DBDOC_CONTENT) || !xStorage->isStreamElement(DBDOC_CONTENT))
            dbdocBroken(OUString(u"The package has no content.xml."));
        orv::Reference<io::XInputStream> xInput =
            xStorage->openStreamElement(DBDOC_CONTENT, embed::ElementModes::READ)->getInputStream();
        orv::Sequence<sal_Int8> aBytes;
        const sal_Int32 nRead = xInput->readBytes(aBytes, DBDOC_MAX_CONTENT + 1);
        if (nRead > DBDOC_MAX_CONTENT)
            dbdocBroken(OUString(u"content.xml is too large."));
        readDatabaseContent(OString(reinterpret_cast<const char*>(aBytes.getConstArray()), nRead),
                            aSettings, aQueries);
    }
    catch (const io::WrongFormatException& e)
    {
        dbdocDispose(xStorage);
        dbdocBroken(aPath + u": the database document is broken: " + e.Message);
    }
    catch (...)
    {
        dbdocDispose(xStorage);
        throw;
    }
    rtl::Reference<ODataSource> xSource(new ODataSource(xContext, aSettings));
    for (const auto& [rName, rQuery] : aQueries)
        xSource->setQuery(rName, rQuery);
    rtl::Reference<ODatabaseDocument> xDocument(new ODatabaseDocument(rURL, xStorage, xSource));
    xDocument->attachEmbeddedStorage();
    return xDocument;
}

void ODatabaseDocument::attachEmbeddedStorage()
{
    orv::Reference<embed::XStorage> xDatabase;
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
    if (!(nEffective & embed::ElementModes::WRITE) && !m_xStorage->hasByName(rName))
        return orv::Reference<embed::XStorage>();
    return m_xStorage->openStorageElement(rName, nEffective);
}

// The content is made in full before anything is written, so a setting the format cannot
// hold leaves the stored document as it was.
void ODatabaseDocument::writeContent()
{
    std::vector<std::pair<OUString, QueryDefinition>> aQueries;
    for (const OUString& rName : m_xDataSource->getQueryNames())
        aQueries.emplace_back(rName, m_xDataSource->getQuery(rName));
    const OString aXml = writeDatabaseContent(m_xDataSource->getSettings(), aQueries);
    orv::Reference<io::XStream> xStream = m_xStorage->openStreamElement(
        DBDOC_CONTENT, embed::ElementModes::READWRITE | embed::ElementModes::TRUNCATE);
    orv::Reference<beans::XPropertySet>(xStream, orv::QUERY_THROW)
        ->setPropertyValue(u"MediaType", orv::Any(OUString(u"text/xml")));
    orv::Reference<io::XOutputStream> xOutput = xStream->getOutputStream();
    xOutput->writeBytes(orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(aXml.getStr()),
                                                aXml.getLength()));
    xOutput->closeOutput();
    for (const char16_t* pContainer : {u"forms", u"reports"})
        m_xStorage->openStorageElement(pContainer, embed::ElementModes::READWRITE);
}

void ODatabaseDocument::store()
{
    if (!m_xStorage.is())
        throw io::IOException(u"The database document " + m_aURL + u" is closed.",
                              orv::Reference<orv::XInterface>());
    writeContent();
    // The embedded engine writes its files when its own storage commits, before the package.
    if (m_xDatabaseStorage.is())
        orv::Reference<embed::XTransactedObject>(m_xDatabaseStorage, orv::QUERY_THROW)->commit();
    orv::Reference<embed::XTransactedObject>(m_xStorage, orv::QUERY_THROW)->commit();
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
    return (nOpen & embed::ElementModes::WRITE) != 0;
}

bool ODatabaseDocument::isReadonly()
{
    return !m_xStorage.is() || !openedForWriting();
}

void ODatabaseDocument::storeAsURL(const OUString& rURL, const orv::Sequence<beans::PropertyValue>&)
{
    throw io::IOException(u"The database document " + m_aURL + u" cannot be stored as " + rURL +
                              u": it is stored at its own location only.",
                          static_cast<frame::XStorable*>(this));
}

void ODatabaseDocument::storeToURL(const OUString& rURL,
                                   const orv::Sequence<beans::PropertyValue>& rArguments)
{
    storeAsURL(rURL, rArguments);
}

void ODatabaseDocument::close()
{
    if (!m_xStorage.is())
        return;
    orv::Reference<embed::XStorage> xStorage = m_xStorage;
    m_xStorage.clear();
    m_xDatabaseStorage.clear();
    m_xDataSource->setDocument(m_aURL, orv::Reference<embed::XStorage>());
    dbdocDispose(xStorage);
}

} // namespace dataaccess
