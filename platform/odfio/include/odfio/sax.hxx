// The SAX parser and writer services of the XML import and export: namespace-resolved events
// from libxml2, and an event writer that produces well-formed, escaped UTF-8.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace odfio
{

struct SaxAttribute
{
    std::string aNamespace; // resolved URI, empty for an unqualified name
    std::string aLocalName;
    std::string aValue;
    bool operator==(const SaxAttribute&) const = default;
};

class SaxAttributes
{
public:
    std::vector<SaxAttribute>& items() { return maItems; }
    const std::vector<SaxAttribute>& items() const { return maItems; }
    // The value of that qualified attribute, or null.
    const std::string* Find(std::string_view aNamespace, std::string_view aLocal) const;
    std::string Get(std::string_view aNamespace, std::string_view aLocal) const;

private:
    std::vector<SaxAttribute> maItems;
};

class SaxDocumentHandler
{
public:
    virtual ~SaxDocumentHandler() = default;
    virtual void startDocument() {}
    virtual void endDocument() {}
    virtual void startElement(std::string_view aNamespace, std::string_view aLocal,
                              const SaxAttributes& rAttribs) = 0;
    virtual void endElement(std::string_view aNamespace, std::string_view aLocal) = 0;
    virtual void characters(std::string_view aChars) = 0;
};

// Not well-formed or refused input; line and column of the place where parsing stopped.
class SaxParseException : public std::runtime_error
{
public:
    SaxParseException(const std::string& rMessage, int nLine, int nColumn)
        : std::runtime_error(rMessage), mnLine(nLine), mnColumn(nColumn)
    {
    }
    int GetLineNumber() const { return mnLine; }
    int GetColumnNumber() const { return mnColumn; }

private:
    int mnLine;
    int mnColumn;
};

// A failure the handler raised while it took the events (not an XML format error).
class SaxException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct SaxLimits
{
    std::size_t nMaxDepth = 256;
    std::size_t nMaxBytes = std::size_t(256) << 20;
};

// Outside input: no document type declaration is accepted (so no entity of any kind is
// defined or expanded), nothing is fetched, and nesting and size are bounded.
class SaxParser
{
public:
    explicit SaxParser(const SaxLimits& rLimits = {}) : maLimits(rLimits) {}
    void setDocumentHandler(SaxDocumentHandler* pHandler) { mpHandler = pHandler; }
    // Throws SaxParseException for input that is not well-formed or refused, SaxException for
    // a handler failure (its message kept).
    void parseStream(const void* pData, std::size_t nSize, const std::string& rSystemId);

private:
    SaxLimits maLimits;
    SaxDocumentHandler* mpHandler = nullptr;
};

// Writes events as XML text. Names are given qualified ("draw:page"); the caller declares the
// namespaces on the root element like any other attribute.
class SaxWriter
{
public:
    explicit SaxWriter(bool bPrettyPrint = false) : mbPretty(bPrettyPrint) {}
    void startDocument();
    void startElement(std::string_view aName);
    void attribute(std::string_view aName, std::string_view aValue);
    void characters(std::string_view aChars);
    void endElement();
    void endDocument();
    const std::string& GetOutput() const { return maOut; }
    std::string TakeOutput() { return std::move(maOut); }

private:
    void closeStartTag();
    void indent();

    std::string maOut;
    std::vector<std::string> maOpen;
    int mnMixed = 0; // open paragraphs
    bool mbStartOpen = false;
    bool mbHadText = false;
    bool mbPretty;
};

} // namespace odfio
