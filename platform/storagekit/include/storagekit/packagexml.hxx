// A package entry parsed as outside XML: no entity substitution, no DTD loading, no network,
// and a document type declaration refused outright (so no entity of any kind is defined);
// libxml2's own bounds on depth and text sizes stay on (no XML_PARSE_HUGE). Errors are thrown
// as the reader's own type, built from a message that names the entry. The user links libxml2.
#pragma once

#include <sal/types.h>

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <cstdint>
#include <string>
#include <vector>

namespace storagekit
{
// While it lives, libxml2 prints nothing on this thread: some failures (input its converter
// cannot read) go only to its generic handler, which XML_PARSE_NOERROR does not reach; the
// reader reports them as a parse that failed. libxml2 keeps the handler per thread.
class QuietXmlErrors
{
public:
    QuietXmlErrors() : mpOld(xmlGenericError), mpOldContext(xmlGenericErrorContext)
    {
        xmlSetGenericErrorFunc(nullptr, &QuietXmlErrors::ignore);
    }
    ~QuietXmlErrors() { xmlSetGenericErrorFunc(mpOldContext, mpOld); }
    QuietXmlErrors(const QuietXmlErrors&) = delete;
    QuietXmlErrors& operator=(const QuietXmlErrors&) = delete;

private:
    static void ignore(void*, const char*, ...) {}
    xmlGenericErrorFunc mpOld;
    void* mpOldContext;
};

template <class Error> class PackageXml
{
public:
    PackageXml(const std::vector<sal_uInt8>& rBytes, const char* pName)
    {
        if (rBytes.size() > std::size_t(INT32_MAX))
            throw Error(std::string(pName) + " is too large");
        QuietXmlErrors aQuiet;
        mpDoc =
            xmlReadMemory(reinterpret_cast<const char*>(rBytes.data()), int(rBytes.size()), pName,
                          nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (!mpDoc)
        {
            const xmlError* pError = xmlGetLastError();
            std::string aMessage = pError && pError->message ? pError->message : "not XML";
            while (!aMessage.empty() && aMessage.back() == '\n')
                aMessage.pop_back();
            throw Error(std::string(pName) + " is not well-formed XML: " + aMessage);
        }
        if (mpDoc->intSubset || mpDoc->extSubset)
        {
            xmlFreeDoc(mpDoc);
            throw Error(std::string(pName) + " has a document type declaration, which is refused");
        }
    }
    ~PackageXml() { xmlFreeDoc(mpDoc); }
    PackageXml(const PackageXml&) = delete;
    PackageXml& operator=(const PackageXml&) = delete;
    xmlNode* root() const { return xmlDocGetRootElement(mpDoc); }

private:
    xmlDoc* mpDoc = nullptr;
};
} // namespace storagekit
