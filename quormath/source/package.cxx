// Reads and writes a formula document's package streams, applying a load only when every stream was
// read.
#include <package.hxx>

#include <docsh.hxx>
#include <mathmodel.hxx>
#include <mathml.hxx>
#include <qmmod.hxx>

#include <appframe/statusindicator.hxx>
#include <cppo/exception.hxx>
#include <itemstore/saveoptions.hxx>
#include <odfio/base64.hxx>
#include <osl/filecontents.hxx>
#include <osl/log.hxx>
#include <rtl/strbuf.hxx>
#include <storagekit/packagexml.hxx>
#include <storagekit/zipstorage.hxx>
#include <com/tav/quor/formula/SymbolDescriptor.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/TypeClass.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <string>
#include <utility>

using namespace com::tav::quor;

namespace
{
constexpr char NS_OFFICE[] = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr char NS_META[] = "urn:oasis:names:tc:opendocument:xmlns:meta:1.0";
constexpr char NS_DC[] = "http://purl.org/dc/elements/1.1/";
constexpr char NS_CONFIG[] = "urn:oasis:names:tc:opendocument:xmlns:config:1.0";
constexpr char SET_VIEW[] = "ooo:view-settings";
constexpr char SET_CONFIGURATION[] = "ooo:configuration-settings";

// Properties that the settings stream does not carry.
bool isUnsaved(const QmPropertyEntry& r)
{
    // Both directions use this test: settingsStream leaves these entries out, and
    // setSavedProperties ignores them if a stream names them.
    return r.meKind == QmPropertyKind::Formula || r.meKind == QmPropertyKind::BasicLibraries ||
           r.meKind == QmPropertyKind::DialogLibraries || r.meKind == QmPropertyKind::RuntimeUID;
}

void appendEscaped(rtl::OStringBuffer& rOut, const rtl::OUString& rText)
{
    // Works on UTF-8 bytes. The bytes of a multi-byte character all lie above the ASCII range, so
    // none can be mistaken for one of the characters below. The quote is replaced too, since the
    // result also goes into attributes: a<"b" becomes a&lt;&quot;b&quot;.
    const rtl::OString a = rText.toUtf8();
    for (sal_Int32 i = 0; i < a.getLength(); ++i)
    {
        switch (a[i])
        {
        case '<':
            rOut.append("&lt;");
            break;
        case '>':
            rOut.append("&gt;");
            break;
        case '&':
            rOut.append("&amp;");
            break;
        case '"':
            rOut.append("&quot;");
            break;
        default:
            rOut.append(a[i]);
        }
    }
}

// The name is escaped here but the value is written as it stands, so callers pass numbers, base64
// or text that has been through appendEscaped.
void appendItem(rtl::OStringBuffer& rOut, const rtl::OUString& rName, const char* pType,
                const rtl::OString& rValue)
{
    rOut.append("<config:config-item config:name=\"");
    appendEscaped(rOut, rName);
    rOut.append("\" config:type=\"").append(pType).append("\">").append(rValue);
    rOut.append("</config:config-item>");
}

// The fields of a symbol descriptor in the settings stream, in the descriptor's order.
constexpr const char16_t* SYMBOL_FIELDS[] = {u"Name",     u"ExportName", u"SymbolSet", u"Character",
                                             u"FontName", u"CharSet",    u"Family",    u"Pitch",
                                             u"Weight",   u"Italic"};

// The user's symbols as an indexed map of entries, one per symbol.
void appendSymbols(rtl::OStringBuffer& rOut, const rtl::OUString& rName, const orv::Any& rValue)
{
    orv::Sequence<formula::SymbolDescriptor> aSymbols;
    // A value that holds no symbol sequence writes nothing at all, whereas an empty sequence still
    // writes an empty map.
    if (!(rValue >>= aSymbols))
        return;
    rOut.append("<config:config-item-map-indexed config:name=\"");
    appendEscaped(rOut, rName);
    rOut.append("\">");
    for (const formula::SymbolDescriptor& r : aSymbols)
    {
        rOut.append("<config:config-item-map-entry>");
        const rtl::OUString* aTexts[] = {&r.Name, &r.ExportName, &r.SymbolSet};
        for (int i = 0; i < 3; ++i)
        {
            // Each text is escaped in a buffer of its own because appendItem does not escape
            // values.
            rtl::OStringBuffer aText;
            appendEscaped(aText, *aTexts[i]);
            appendItem(rOut, SYMBOL_FIELDS[i], "string", aText.makeStringAndClear());
        }
        appendItem(rOut, SYMBOL_FIELDS[3], "int", rtl::OString::number(r.Character));
        rtl::OStringBuffer aFont;
        appendEscaped(aFont, r.FontName);
        appendItem(rOut, SYMBOL_FIELDS[4], "string", aFont.makeStringAndClear());
        // The order must match SYMBOL_FIELDS from index 5 on: entry 0, CharSet, is written under
        // field 5 and entry 4, Italic, under field 9.
        const sal_Int16 aShorts[] = {r.CharSet, r.Family, r.Pitch, r.Weight, r.Italic};
        for (int i = 0; i < 5; ++i)
            appendItem(rOut, SYMBOL_FIELDS[5 + i], "short", rtl::OString::number(aShorts[i]));
        rOut.append("</config:config-item-map-entry>");
    }
    rOut.append("</config:config-item-map-indexed>");
}

// The single-valued meta data elements the document keeps, by namespace and name.
struct MetaField
{
    bool bDublinCore; // else the meta namespace
    const char* pName;
    // A pointer to member lets one table serve both directions: metaStream reads through it and
    // readMeta writes through it.
    rtl::OUString QmDocumentMeta::*pValue;
};
// A field added here is both saved and loaded. The order is the one in which metaStream writes the
// elements.
constexpr MetaField META_FIELDS[] = {
    {true, "title", &QmDocumentMeta::aTitle},
    {true, "description", &QmDocumentMeta::aDescription},
    {true, "subject", &QmDocumentMeta::aSubject},
    {false, "initial-creator", &QmDocumentMeta::aInitialCreator},
    {false, "creation-date", &QmDocumentMeta::aCreationDate},
    {true, "creator", &QmDocumentMeta::aCreator},
    {true, "date", &QmDocumentMeta::aDate},
    {true, "language", &QmDocumentMeta::aLanguage},
};

void appendMetaElement(rtl::OStringBuffer& rOut, bool bDublinCore, const char* pName,
                       const rtl::OUString& rValue)
{
    const char* pPrefix = bDublinCore ? "dc:" : "meta:";
    rOut.append('<').append(pPrefix).append(pName).append('>');
    appendEscaped(rOut, rValue);
    rOut.append("</").append(pPrefix).append(pName).append('>');
}

// Empty fields produce no element, and each keyword gets an element of its own. The generator is a
// fixed text that readMeta does not keep.
rtl::OString metaStream(const QmDocumentMeta& rMeta)
{
    rtl::OStringBuffer a("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    a.append("<office:document-meta xmlns:office=\"").append(NS_OFFICE);
    a.append("\" xmlns:meta=\"").append(NS_META);
    a.append("\" xmlns:dc=\"").append(NS_DC).append("\" office:version=\"1.2\">");
    a.append("<office:meta><meta:generator>Quor</meta:generator>");
    for (const MetaField& r : META_FIELDS)
        if (!(rMeta.*r.pValue).isEmpty())
            appendMetaElement(a, r.bDublinCore, r.pName, rMeta.*r.pValue);
    for (const rtl::OUString& rKeyword : rMeta.aKeywords)
        appendMetaElement(a, false, "keyword", rKeyword);
    a.append("</office:meta></office:document-meta>\n");
    return a.makeStringAndClear();
}

rtl::OString settingsStream(QmModel& rModel)
{
    // The model must still have its shell, since it is dereferenced without a test.
    QmDocShell& rShell = *rModel.GetDocShell();
    rtl::OStringBuffer a("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    a.append("<office:document-settings xmlns:office=\"").append(NS_OFFICE);
    a.append("\" xmlns:config=\"").append(NS_CONFIG).append("\" office:version=\"1.2\">");
    a.append("<office:settings><config:config-item-set config:name=\"").append(SET_VIEW);
    a.append("\">");
    const Rectangle& rArea = rShell.GetVisArea();
    // readSettings looks for these same four names, so a name changed here must change there as
    // well.
    const std::pair<const char16_t*, long> aView[] = {{u"ViewAreaTop", rArea.Top()},
                                                      {u"ViewAreaLeft", rArea.Left()},
                                                      {u"ViewAreaWidth", rArea.GetWidth()},
                                                      {u"ViewAreaHeight", rArea.GetHeight()}};
    for (const auto& [pName, nValue] : aView)
        appendItem(a, pName, "int", rtl::OString::number(sal_Int64(nValue)));
    a.append("</config:config-item-set><config:config-item-set config:name=\"");
    a.append(SET_CONFIGURATION).append("\">");
    for (const QmPropertyEntry& r : QmModel::PropertyTable())
    {
        // Skipped before getPropertyValue, so the values of unsaved properties are not even
        // fetched.
        if (isUnsaved(r))
            continue;
        const orv::Any aValue = rModel.getPropertyValue(r.maName);
        switch (r.meType)
        {
        case QmPropertyType::Short:
            appendItem(a, r.maName, "short", rtl::OString::number(aValue.get<sal_Int16>()));
            break;
        case QmPropertyType::Boolean:
            appendItem(a, r.maName, "boolean", aValue.get<bool>() ? "true" : "false");
            break;
        case QmPropertyType::String:
        {
            // The string is escaped first, as appendItem writes its value unchanged.
            rtl::OStringBuffer aText;
            appendEscaped(aText, aValue.get<rtl::OUString>());
            appendItem(a, r.maName, "string", aText.makeStringAndClear());
            break;
        }
        case QmPropertyType::Bytes:
        {
            orv::Sequence<sal_Int8> aBytes;
            if (!(aValue >>= aBytes))
                break; // no printer: nothing to keep
            const std::string aText =
                odfio::EncodeBase64(aBytes.getConstArray(), aBytes.getLength());
            appendItem(a, r.maName, "base64Binary", rtl::OString(aText.data(), aText.size()));
            break;
        }
        case QmPropertyType::Symbols:
            appendSymbols(a, r.maName, aValue);
            break;
        // A library container has no form in this stream, so nothing is written for it.
        case QmPropertyType::LibraryContainer:
            break;
        }
    }
    a.append("</config:config-item-set></office:settings></office:document-settings>\n");
    return a.makeStringAndClear();
}

// What a load found, applied only when every stream was read.
struct Loaded
{
    rtl::OUString aText;
    // Tells a stream without a view area from one whose values are all zero; setViewArea does
    // nothing while this is false.
    bool bHasViewArea = false;
    long nView[4] = {0, 0, 0, 0}; // top, left, width, height
    // Kept in the order of the stream and applied in that order, so a name given twice ends with
    // its later value.
    std::vector<std::pair<rtl::OUString, orv::Any>> aSettings;
    QmDocumentMeta aMeta;
};

// Compares the namespace's URI rather than its prefix, so a file may bind any prefix it likes. The
// node type is tested first, which turns away the text and comments between elements; an element
// without a namespace never matches.
bool isIn(const xmlNode* p, const char* pNamespace, const char* pName)
{
    return p->type == XML_ELEMENT_NODE && p->ns && p->ns->href &&
           std::strcmp(reinterpret_cast<const char*>(p->ns->href), pNamespace) == 0 &&
           std::strcmp(reinterpret_cast<const char*>(p->name), pName) == 0;
}

std::string attribute(const xmlNode* p, const char* pName)
{
    // The attribute must be in the config namespace. A missing one gives an empty string, just
    // like one that is present but empty. The library's string is the caller's to free, hence the
    // copy into a std::string.
    xmlChar* v = xmlGetNsProp(p, reinterpret_cast<const xmlChar*>(pName),
                              reinterpret_cast<const xmlChar*>(NS_CONFIG));
    std::string a = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return a;
}

std::string content(const xmlNode* p)
{
    // Gives the text of the node and everything below it as a new string, which has to be freed
    // here.
    xmlChar* v = xmlNodeGetContent(p);
    std::string a = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return a;
}

// A stream of the package parsed into a tree: no network, no document type (so no entity
// can expand), nothing but well-formed XML.
class ParsedStream
{
public:
    // A failure is reported through rError and leaves Root() null, so callers test Root() before
    // using the tree. On success rError is not touched.
    ParsedStream(const std::vector<sal_uInt8>& rData, rtl::OUString& rError)
    {
        // The parser takes the size as an int, so a larger stream has to be turned away before the
        // cast below.
        if (rData.size() > size_t(INT32_MAX))
        {
            rError = u"stream too large";
            return;
        }
        storagekit::QuietXmlErrors aQuiet;
        mpDoc =
            xmlReadMemory(reinterpret_cast<const char*>(rData.data()), int(rData.size()), nullptr,
                          nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (!mpDoc)
            rError = u"not well-formed XML";
        else if (mpDoc->intSubset || mpDoc->extSubset)
        {
            rError = u"document type declarations are not accepted";
            xmlFreeDoc(mpDoc);
            // With the pointer cleared, Root() reports the failure and the destructor does not
            // free the document a second time.
            mpDoc = nullptr;
        }
    }
    ~ParsedStream()
    {
        if (mpDoc)
            xmlFreeDoc(mpDoc);
    }
    // A copy would free the same document twice.
    ParsedStream(const ParsedStream&) = delete;
    ParsedStream& operator=(const ParsedStream&) = delete;

    // The tree belongs to this object: the pointer, and every node reached from it, is valid only
    // while the ParsedStream lives.
    const xmlNode* Root() const { return mpDoc ? xmlDocGetRootElement(mpDoc) : nullptr; }

private:
    xmlDocPtr mpDoc = nullptr;
};

// The meta data the document keeps, from the office:meta element of a meta stream.
QmDocumentMeta readMeta(const xmlNode* pRoot)
{
    QmDocumentMeta aMeta;
    for (const xmlNode* pMeta = pRoot->children; pMeta; pMeta = pMeta->next)
    {
        if (!isIn(pMeta, NS_OFFICE, "meta"))
            continue;
        for (const xmlNode* p = pMeta->children; p; p = p->next)
        {
            // Keywords add up, while a repeated single-valued element overwrites the earlier one.
            // Fields missing from the stream stay empty.
            const rtl::OUString aValue = rtl::OUString::fromUtf8(content(p).c_str());
            if (isIn(p, NS_META, "keyword"))
                aMeta.aKeywords.push_back(aValue);
            for (const MetaField& r : META_FIELDS)
                if (isIn(p, r.bDublinCore ? NS_DC : NS_META, r.pName))
                    aMeta.*r.pValue = aValue;
        }
    }
    return aMeta;
}

// Turns an item's text into a value of the type it declares. On false, rValue has not been
// assigned and the caller decides whether to skip the item or give up.
bool readSettingValue(const std::string& rType, const std::string& rText, orv::Any& rValue)
{
    if (rType == "short" || rType == "int")
    {
        char* pEnd = nullptr;
        const long n = std::strtol(rText.c_str(), &pEnd, 10);
        // The whole text must be a number in range: "12a" stops at the a, and "32768" is refused
        // as a short but accepted as an int. Empty text needs its own test because strtol returns
        // 0 for it with nothing left over.
        if (rText.empty() || *pEnd || n < (rType == "short" ? -32768 : INT32_MIN) ||
            n > (rType == "short" ? 32767 : INT32_MAX))
            return false;
        // The value is stored in the width the type names, so a short and an int with the same
        // digits give different value types.
        if (rType == "short")
            rValue <<= sal_Int16(n);
        else
            rValue <<= sal_Int32(n);
        return true;
    }
    if (rType == "boolean")
    {
        // Only these two spellings count; "1" or "True" makes the item unreadable.
        if (rText != "true" && rText != "false")
            return false;
        rValue <<= (rText == "true");
        return true;
    }
    if (rType == "string")
    {
        rValue <<= rtl::OUString::fromUtf8(rText);
        return true;
    }
    if (rType == "base64Binary")
    {
        orv::Sequence<sal_Int8> aBytes;
        if (!odfio::DecodeBase64(rText, aBytes))
            return false;
        rValue <<= aBytes;
        return true;
    }
    // A type that none of the branches above knows.
    return false;
}

// Items of an unknown type or with values that do not read are skipped, like properties the
// document does not know.
// One symbol descriptor from a map entry; false when a field is missing or does not read.
bool readSymbol(const xmlNode* pEntry, formula::SymbolDescriptor& rSymbol)
{
    // One bit for each entry of SYMBOL_FIELDS, set once that field has been read.
    int nFound = 0;
    for (const xmlNode* pItem = pEntry->children; pItem; pItem = pItem->next)
    {
        if (!isIn(pItem, NS_CONFIG, "config-item"))
            continue;
        const rtl::OUString aName = rtl::OUString::fromUtf8(attribute(pItem, "name"));
        orv::Any aValue;
        // Any config-item that does not read rejects the whole entry, even one whose name is not a
        // symbol field. An item that reads but has an unknown name is passed over.
        if (!readSettingValue(attribute(pItem, "type"), content(pItem), aValue))
            return false;
        // Indexed like SYMBOL_FIELDS: the null holds place 3, where Character is a number and is
        // handled on its own.
        rtl::OUString* aTexts[] = {&rSymbol.Name, &rSymbol.ExportName, &rSymbol.SymbolSet, nullptr,
                                   &rSymbol.FontName};
        sal_Int16* aShorts[] = {&rSymbol.CharSet, &rSymbol.Family, &rSymbol.Pitch, &rSymbol.Weight,
                                &rSymbol.Italic};
        for (int i = 0; i < 10; ++i)
        {
            if (aName != SYMBOL_FIELDS[i])
                continue;
            // Index 3 is Character, the others below 5 are texts, and the rest are shorts: Pitch
            // has index 7 and goes to aShorts[2]. A value of the wrong type fails the extraction
            // and with it the entry.
            const bool bRead = i == 3  ? bool(aValue >>= rSymbol.Character)
                               : i < 5 ? bool(aValue >>= *aTexts[i])
                                       : bool(aValue >>= *aShorts[i - 5]);
            if (!bRead)
                return false;
            nFound |= 1 << i;
        }
    }
    // All ten bits set make 1023. A field given twice sets the same bit again and cannot stand in
    // for a missing one.
    return nFound == (1 << 10) - 1;
}

// The symbols of an indexed map; entries that do not read are left out.
orv::Any readSymbols(const xmlNode* pMap)
{
    std::vector<formula::SymbolDescriptor> aSymbols;
    for (const xmlNode* pEntry = pMap->children; pEntry; pEntry = pEntry->next)
    {
        // A fresh descriptor for each entry, so fields read from a rejected one do not leak into
        // the next.
        formula::SymbolDescriptor aSymbol;
        if (isIn(pEntry, NS_CONFIG, "config-item-map-entry") && readSymbol(pEntry, aSymbol))
            aSymbols.push_back(aSymbol);
    }
    // When no entry reads, the result is still a value holding an empty sequence, not an empty
    // Any.
    return orv::Any(
        orv::Sequence<formula::SymbolDescriptor>(aSymbols.data(), sal_Int32(aSymbols.size())));
}

// Only collects into rLoaded and does not touch the document. Names are not checked against the
// property table here; setSavedProperties does that.
void readSettings(const xmlNode* pRoot, Loaded& rLoaded)
{
    for (const xmlNode* pSettings = pRoot->children; pSettings; pSettings = pSettings->next)
    {
        if (!isIn(pSettings, NS_OFFICE, "settings"))
            continue;
        for (const xmlNode* pSet = pSettings->children; pSet; pSet = pSet->next)
        {
            if (!isIn(pSet, NS_CONFIG, "config-item-set"))
                continue;
            const std::string aSet = attribute(pSet, "name");
            for (const xmlNode* pItem = pSet->children; pItem; pItem = pItem->next)
            {
                // Of the indexed maps in the configuration set only Symbols is kept, and the
                // others are passed over.
                if (aSet == SET_CONFIGURATION && isIn(pItem, NS_CONFIG, "config-item-map-indexed"))
                {
                    const rtl::OUString aName = rtl::OUString::fromUtf8(attribute(pItem, "name"));
                    if (aName == u"Symbols")
                        rLoaded.aSettings.emplace_back(aName, readSymbols(pItem));
                    continue;
                }
                if (!isIn(pItem, NS_CONFIG, "config-item"))
                    continue;
                const rtl::OUString aName = rtl::OUString::fromUtf8(attribute(pItem, "name"));
                orv::Any aValue;
                // An item that does not read is dropped and the rest of the set is still used.
                if (!readSettingValue(attribute(pItem, "type"), content(pItem), aValue))
                    continue;
                // The item's set decides where it goes; items of sets other than these two are
                // ignored.
                if (aSet == SET_VIEW)
                {
                    const char16_t* aNames[] = {u"ViewAreaTop", u"ViewAreaLeft", u"ViewAreaWidth",
                                                u"ViewAreaHeight"};
                    // The position in aNames is the position in nView. A single matching item is
                    // enough to set the flag, and the values not given stay 0.
                    for (int i = 0; i < 4; ++i)
                        if (aName == aNames[i] && (aValue >>= rLoaded.nView[i]))
                            rLoaded.bHasViewArea = true;
                }
                else if (aSet == SET_CONFIGURATION)
                    rLoaded.aSettings.emplace_back(aName, aValue);
            }
        }
    }
}

constexpr char NS_MATHML[] = "http://www.w3.org/1998/Math/MathML";

// The content stream holds MathML, either as its root or (as other ODF tools write it) inside
// office:document-content/office:body/office:formula.
bool importContent(const std::vector<sal_uInt8>& rData, QmMathMLImportResult& rImport)
{
    rtl::OUString aError;
    ParsedStream aParsed(rData, aError);
    // A null root is not yet a failure. ParsedStream refuses a MathML file with a document type
    // line, and such bytes go on to the MathML import at the end, whose error is the one reported.
    const xmlNode* pRoot = aParsed.Root();
    if (pRoot && isIn(pRoot, NS_OFFICE, "document-content"))
    {
        const xmlNode* pMath = nullptr;
        // Takes the first math element in document order; the !pMath conditions end all the nested
        // loops once it is found.
        for (const xmlNode* pBody = pRoot->children; pBody && !pMath; pBody = pBody->next)
            if (isIn(pBody, NS_OFFICE, "body"))
                for (const xmlNode* pFormula = pBody->children; pFormula && !pMath;
                     pFormula = pFormula->next)
                    if (isIn(pFormula, NS_OFFICE, "formula"))
                        for (const xmlNode* p = pFormula->children; p && !pMath; p = p->next)
                            if (isIn(p, NS_MATHML, "math"))
                                pMath = p;
        if (!pMath)
        {
            rImport.error = u"no formula in the document";
            return false;
        }
        // The import takes a document as bytes, so the element is copied into a document of its
        // own and written out as UTF-8.
        xmlDocPtr pDoc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
        xmlNodePtr pCopy = xmlDocCopyNode(const_cast<xmlNode*>(pMath), pDoc, 1);
        xmlDocSetRootElement(pDoc, pCopy);
        // The element may use a prefix declared on an ancestor that is not copied along; this
        // declares what the copy needs.
        xmlReconciliateNs(pDoc, pCopy);
        xmlChar* pText = nullptr;
        int nLen = 0;
        xmlDocDumpMemoryEnc(pDoc, &pText, &nLen, "UTF-8");
        const bool bOk =
            pText && QmImportMathML(reinterpret_cast<const char*>(pText), size_t(nLen), rImport);
        xmlFree(pText);
        // Frees the copied element too, since it is this document's root.
        xmlFreeDoc(pDoc);
        return bOk;
    }
    // A MathML document; its document type line is read by the MathML import.
    return QmImportMathML(reinterpret_cast<const char*>(rData.data()), rData.size(), rImport);
}

// Builds every result of the readers, the successful ones too: those pass QM_LOAD_OK and an empty
// message.
QmLoadResult failure(sal_uInt32 nCode, const rtl::OUString& rMessage)
{
    QmLoadResult a;
    a.nCode = nCode;
    a.aMessage = rMessage;
    return a;
}

// The stream under its name or, failing that, its older name; null when neither is a stream.
QotZipStream* openStream(QotZipStorage& rStorage, const rtl::OUString& rName,
                         const rtl::OUString& rOlderName)
{
    rtl::OUString aName = rName;
    // The current name wins when both exist. An empty older name means there is none to try.
    if (!rStorage.IsStreamElement(aName) && !rOlderName.isEmpty())
        aName = rOlderName;
    if (!rStorage.IsStreamElement(aName))
        return nullptr;
    return rStorage.OpenStreamElement(aName, QotElementMode::READ);
}

void setSavedProperties(QmModel& rModel, const Loaded& rLoaded)
{
    for (const auto& [rName, rValue] : rLoaded.aSettings)
    {
        // Names the property table does not know are skipped, so a settings stream with foreign
        // items still loads. Unsaved and read-only properties are left alone as well.
        const QmPropertyEntry* p = QmModel::FindProperty(rName);
        if (!p || isUnsaved(*p) || p->mbReadOnly)
            continue;
        try
        {
            rModel.setPropertyValue(rName, rValue);
        }
        catch (const orv::Exception&)
        {
            // One refused setting does not stop the others.
            cppo::logDroppedException();
        }
    }
}

void setViewArea(QmModel& rModel, const Loaded& rLoaded)
{
    if (!rLoaded.bHasViewArea)
        return;
    // nView holds top before left, while Point takes x first: the values 10, 20, 300, 200 give the
    // point (20, 10) and the size 300 by 200.
    Rectangle aArea(Point(rLoaded.nView[1], rLoaded.nView[0]),
                    Size(rLoaded.nView[2], rLoaded.nView[3]));
    rModel.GetDocShell()->SetVisArea(aArea);
}

// Called once everything has been read, so a load that fails earlier leaves the document as it
// was.
void apply(QmModel& rModel, const Loaded& rLoaded)
{
    // Replaces the meta data even when none was read, which leaves them empty. Settings differ: a
    // property the load did not mention keeps its value.
    rModel.GetDocShell()->SetDocumentMeta(rLoaded.aMeta);
    setSavedProperties(rModel, rLoaded);
    rModel.GetDocShell()->SetFormulaText(rLoaded.aText);
    setViewArea(rModel, rLoaded);
}

// A flat file is meant to be read by people too: it is always pretty printed; a package's
// content as the office's save option says.
rtl::OString contentStream(QmModel& rModel, bool bFlat)
{
    QmDocShell& rShell = *rModel.GetDocShell();
    // The export needs the tree as well as the text, and the tree may not have been built yet.
    if (!rShell.GetFormulaTree())
        rShell.ParseFormula();
    // For a flat file the save option is not even asked.
    return QmExportMathML(rShell.GetFormulaTree(), rShell.GetFormulaText(), bFlat,
                          bFlat || QvtSaveOptions().IsPrettyPrinting());
}
} // namespace

// Writes one stream on its own. The model must still have its shell.
rtl::OString QmWriteXMLStream(QmModel& rModel, QmXMLStream eStream)
{
    switch (eStream)
    {
    case QmXMLStream::Meta:
        return metaStream(rModel.GetDocShell()->GetDocumentMeta());
    case QmXMLStream::Settings:
        return settingsStream(rModel);
    case QmXMLStream::Content:
        return contentStream(rModel, false);
    }
    return rtl::OString();
}

bool QmReadXMLStream(QmModel& rModel, QmXMLStream eStream, const std::vector<sal_uInt8>& rData,
                     rtl::OUString& rError)
{
    // Tested once here because each branch below uses the shell.
    if (!rModel.GetDocShell())
    {
        rError = u"the document is closed";
        return false;
    }
    switch (eStream)
    {
    case QmXMLStream::Meta:
    {
        ParsedStream aMeta(rData, rError);
        // The constructor of ParsedStream has already put the reason into rError.
        if (!aMeta.Root())
            return false;
        // Applied at once, as only this one stream is being read; the load of a whole package
        // waits for all of them.
        rModel.GetDocShell()->SetDocumentMeta(readMeta(aMeta.Root()));
        return true;
    }
    case QmXMLStream::Settings:
    {
        ParsedStream aSettings(rData, rError);
        if (!aSettings.Root())
            return false;
        Loaded aLoaded;
        // The settings are collected first and then applied through the same two helpers as in a
        // package load, so the same properties are skipped.
        readSettings(aSettings.Root(), aLoaded);
        setSavedProperties(rModel, aLoaded);
        setViewArea(rModel, aLoaded);
        return true;
    }
    case QmXMLStream::Content:
    {
        QmMathMLImportResult aImport;
        // On failure the old formula text stays, because it is set only after the import
        // succeeded.
        if (!importContent(rData, aImport))
        {
            rError = aImport.error;
            return false;
        }
        rModel.GetDocShell()->SetFormulaText(aImport.text);
        return true;
    }
    }
    return false;
}

namespace
{
constexpr sal_uInt32 RID_STR_LOADING = 20823;
constexpr sal_uInt32 RID_STR_SAVING = 20824;

// The caller's progress indicator for one load or store, a step per stream; a failing
// indicator costs only the progress it shows.
class StreamProgress
{
public:
    StreamProgress(const orv::Reference<task::XStatusIndicator>& xIndicator, sal_uInt32 nTextId,
                   sal_Int32 nRange)
        : mxIndicator(xIndicator)
    {
        // Both calls share one guard: if start throws, setValue is skipped.
        call(
            [&]
            {
                mxIndicator->start(QmResId(nTextId).toString(), nRange);
                mxIndicator->setValue(0);
            });
    }
    ~StreamProgress()
    {
        // Runs on every way out of a load or store, early returns and exceptions included, so the
        // indicator is not left open.
        call([this] { mxIndicator->end(); });
    }
    // A copy would end the same indicator a second time.
    StreamProgress(const StreamProgress&) = delete;
    StreamProgress& operator=(const StreamProgress&) = delete;

    void Advance()
    {
        // Called before the work on a stream, so a range of 3 shows 1, 2 and 3. The step moves on
        // even when the indicator throws.
        call([this] { mxIndicator->setValue(mnStep++); });
    }

private:
    template <class F> void call(F&& rCall)
    {
        // Without an indicator every call does nothing, so users of this class need no test of
        // their own.
        if (!mxIndicator.is())
            return;
        // Nothing may escape from here when the destructor calls it, as an exception leaving a
        // destructor ends the program.
        try
        {
            rCall();
        }
        catch (const orv::Exception&)
        {
            cppo::logDroppedException();
        }
    }

    orv::Reference<task::XStatusIndicator> mxIndicator;
    // Starts at 1 because the constructor has already shown 0.
    sal_Int32 mnStep = 1;
};

// The caller's indicator; without one, that of the window showing the document (a Save from
// its menu), if one does.
orv::Reference<task::XStatusIndicator> indicatorOf(QmModel& rModel)
{
    QmDocShell* pShell = rModel.GetDocShell();
    if (!pShell)
        return nullptr;
    // The shell's own indicator takes precedence; the window is asked only when that one is not
    // set.
    if (pShell->GetStatusIndicator().is())
        return pShell->GetStatusIndicator();
    return qfx::StatusIndicatorOf(*pShell).get();
}
} // namespace

bool QmReadFile(const rtl::OUString& rSystemPath, std::vector<sal_uInt8>& rBytes,
                rtl::OUString& rMessage)
{
    // The size limit goes into the read itself, so a file over it is reported as TooLarge instead
    // of being handed on.
    const osl::FileRead aRead =
        osl::readFileBytes(std::string(rSystemPath.toUtf8().view()), rBytes, QM_MAX_FILE_SIZE);
    switch (aRead.eError)
    {
    case osl::FileReadError::None:
        return true;
    case osl::FileReadError::NoSuchFile:
    case osl::FileReadError::CannotOpen:
        // Uses the error number stored with the result, since errno may have been changed by later
        // calls.
        rMessage = u"cannot open " + rSystemPath + u": " +
                   rtl::OUString::fromUtf8(std::strerror(aRead.nErrno));
        break;
    case osl::FileReadError::NoRegularFile:
        rMessage = u"cannot read " + rSystemPath + u": it is no regular file";
        break;
    case osl::FileReadError::TooLarge:
        // Shifting by 20 turns bytes into megabytes: a limit of 67108864 bytes would be shown as
        // 64.
        rMessage = u"cannot read " + rSystemPath + u": it is larger than " +
                   rtl::OUString::number(sal_Int64(QM_MAX_FILE_SIZE >> 20)) +
                   u" MB, too large for a formula";
        break;
    case osl::FileReadError::ReadFailed:
        rMessage = u"cannot read " + rSystemPath;
        break;
    }
    return false;
}

QmLoadResult QmFormulaPackage::ReadFromFile(const rtl::OUString& rSystemPath)
{
    std::vector<sal_uInt8> aBytes;
    // A file that cannot be read ends here, before the document is touched.
    if (rtl::OUString aWhy; !QmReadFile(rSystemPath, aBytes, aWhy))
        return failure(QM_LOAD_GENERAL_ERROR, aWhy);
    return ReadFromBytes(aBytes);
}

QmLoadResult QmFormulaPackage::ReadFromBytes(const std::vector<sal_uInt8>& rBytes)
{
    if (!mrModel.GetDocShell())
        return failure(QM_LOAD_GENERAL_ERROR, u"the document is closed");
    // These four bytes open a ZIP archive's first file header. The size is tested first so that
    // memcmp does not read past a shorter input. Whatever starts differently is treated as plain
    // MathML.
    if (rBytes.size() >= 4 && std::memcmp(rBytes.data(), "PK\x03\x04", 4) == 0)
    {
        // Declared outside the try block because it must outlive it: ReadStorage works on it and
        // handles package errors itself.
        std::unique_ptr<QotZipStorage> pStorage;
        try
        {
            pStorage =
                QotZipStorage::CreateFromBytes(rBytes.data(), rBytes.size(), QotElementMode::READ);
        }
        catch (const QotPackageError& e)
        {
            return failure(QM_LOAD_BROKEN_PACKAGE, rtl::OUString::fromUtf8(e.what()));
        }
        return ReadStorage(*pStorage);
    }
    // A plain MathML stream.
    StreamProgress aProgress(indicatorOf(mrModel), RID_STR_LOADING, 1);
    aProgress.Advance();
    QmMathMLImportResult aImport;
    if (!QmImportMathML(reinterpret_cast<const char*>(rBytes.data()), rBytes.size(), aImport))
        return failure(QM_LOAD_GENERAL_ERROR, u"MathML: " + aImport.error);
    // Only the text is filled in, so settings and view area stay as they are, while the document's
    // meta data become empty.
    Loaded aLoaded;
    aLoaded.aText = aImport.text;
    apply(mrModel, aLoaded);
    return failure(QM_LOAD_OK, rtl::OUString());
}

// Collects all streams into aLoaded and calls apply at the very end; every early return before
// that leaves the document unchanged.
QmLoadResult QmFormulaPackage::ReadStorage(QotZipStorage& rStorage)
{
    // Three steps: meta data, settings and content.
    StreamProgress aProgress(indicatorOf(mrModel), RID_STR_LOADING, 3);
    Loaded aLoaded;
    try
    {
        // Encrypted streams hold ciphertext: no password opens them here, and parsing them
        // would only report a broken stream.
        for (const auto& [pName, pOlderName] :
             {std::pair{u"meta.xml", u"Meta.xml"}, std::pair{u"settings.xml", u""},
              std::pair{u"content.xml", u"Content.xml"}})
            if (const QotZipStream* pStream = openStream(rStorage, pName, pOlderName);
                pStream && pStream->IsEncrypted())
                return failure(QM_LOAD_WRONG_PASSWORD,
                               rtl::OUString(pName) +
                                   u" is protected by a password; this office opens no "
                                   u"password-protected file");
        // Meta data and settings that cannot be read cost only themselves: the formula still
        // opens, with the defaults in their place.
        const auto parsed = [&rStorage, &aProgress](const char16_t* pName,
                                                    const rtl::OUString& rOlderName, auto&& rRead)
        {
            // Counts the step even when the stream is missing, so the content is always step 3.
            aProgress.Advance();
            QotZipStream* pStream = openStream(rStorage, pName, rOlderName);
            // A missing stream is normal and is not logged; only one that is there but does not
            // parse gives a warning.
            if (!pStream)
                return;
            rtl::OUString aError;
            // Must stay alive while rRead runs, because the root it gets points into this tree.
            ParsedStream aParsed(pStream->GetData(), aError);
            if (aParsed.Root())
                rRead(aParsed.Root());
            else
                osl::log(osl::LogLevel::Warning, "quormath", "%s left unread: %s",
                         rtl::OUString(pName).toUtf8().getStr(), aError.toUtf8().getStr());
        };
        parsed(u"meta.xml", u"Meta.xml",
               [&aLoaded](auto pRoot) { aLoaded.aMeta = readMeta(pRoot); });
        parsed(u"settings.xml", rtl::OUString(),
               [&aLoaded](auto pRoot) { readSettings(pRoot, aLoaded); });
        aProgress.Advance();
        QotZipStream* pContent = openStream(rStorage, u"content.xml", u"Content.xml");
        // Unlike the other two streams this one is required: without a formula there is nothing to
        // open.
        if (!pContent)
            return failure(QM_LOAD_GENERAL_ERROR, u"the package has no content.xml");
        const std::vector<sal_uInt8>& rData = pContent->GetData();
        QmMathMLImportResult aImport;
        if (!importContent(rData, aImport))
            return failure(QM_LOAD_GENERAL_ERROR, u"content.xml: " + aImport.error);
        // Only noted here; the document gets the text in apply.
        aLoaded.aText = aImport.text;
    }
    catch (const QotPackageError& e)
    {
        // Catches package errors from opening or reading any of the streams, including the test
        // for encryption.
        return failure(QM_LOAD_BROKEN_PACKAGE, rtl::OUString::fromUtf8(e.what()));
    }
    apply(mrModel, aLoaded);
    return failure(QM_LOAD_OK, rtl::OUString());
}

std::vector<sal_uInt8> QmFormulaPackage::WriteToBytes()
{
    // An embedded formula's progress is its container's.
    const bool bEmbedded = mrModel.GetDocShell()->IsEmbedded();
    // A null indicator turns the progress calls into no-ops. The range matches what is written:
    // one step for a flat file, otherwise one for each of the three streams.
    StreamProgress aProgress(bEmbedded ? nullptr : indicatorOf(mrModel), RID_STR_SAVING,
                             mbFlat ? 1 : 3);
    if (mbFlat)
        aProgress.Advance();
    // Made first for both forms: a flat file is just these bytes and returns before any package is
    // created.
    const rtl::OString aContent = contentStream(mrModel, mbFlat);
    if (mbFlat)
        return std::vector<sal_uInt8>(aContent.getStr(), aContent.getStr() + aContent.getLength());

    std::unique_ptr<QotZipStorage> pStorage = QotZipStorage::CreateEmpty();
    pStorage->SetMediaType(QM_FORMULA_MEDIA_TYPE);
    // The list order is the order in the package: meta data if there are any, then content, then
    // settings. The streams are rendered in full before the first one is written.
    std::vector<std::pair<const char16_t*, rtl::OString>> aStreams;
    // An embedded formula's meta data are its container's.
    if (!bEmbedded)
        aStreams.emplace_back(u"meta.xml", metaStream(mrModel.GetDocShell()->GetDocumentMeta()));
    aStreams.emplace_back(u"content.xml", aContent);
    aStreams.emplace_back(u"settings.xml", settingsStream(mrModel));
    for (const auto& [pName, rData] : aStreams)
    {
        aProgress.Advance();
        // TRUNCATE starts the stream out empty, and the media type is set on each stream besides
        // the one set on the package.
        QotZipStream* pStream = pStorage->OpenStreamElement(pName, QotElementMode::READWRITE |
                                                                       QotElementMode::TRUNCATE);
        pStream->Write(rData.getStr(), rData.getLength());
        pStream->SetMediaType(u"text/xml");
        // Meta data stay readable without inflating.
        pStream->SetCompressed(rtl::OUString(pName) != "meta.xml");
    }
    return pStorage->GetBytes();
}

bool QmFormulaPackage::WriteToFile(const rtl::OUString& rSystemPath, rtl::OUString& rMessage)
{
    // Has to come before WriteToBytes, which uses the shell without a test.
    if (!mrModel.GetDocShell())
    {
        rMessage = u"the document is closed";
        return false;
    }
    try
    {
        // The bytes are complete before the file function is entered, so an error while building
        // them is caught below without the target file having been touched.
        QotWriteFileSafely(rSystemPath.toUtf8().getStr(), WriteToBytes());
    }
    catch (const QotPackageError& e)
    {
        rMessage = rtl::OUString::fromUtf8(e.what());
        return false;
    }
    return true;
}
