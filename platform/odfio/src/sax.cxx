// SAX parsing over libxml2's push parser and the event writer.
//
// Outside documents never need a document type declaration, so one is refused outright: that
// closes entity expansion (billion laughs) and external entities in one place, before libxml2
// could act on either. The network is off and the depth is counted here.

#include <odfio/sax.hxx>

#include <storagekit/packagexml.hxx>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <cstring>
#include <exception>
#include <optional>

namespace odfio
{

// Null means the attribute is absent, which an empty value does not. The pointer leads into the
// stored list, which the parser refills for each element, so it must not be kept beyond the
// startElement call.
const std::string* SaxAttributes::Find(std::string_view aNamespace, std::string_view aLocal) const
{
    for (const SaxAttribute& r : maItems)
        if (r.aLocalName == aLocal && r.aNamespace == aNamespace)
            return &r.aValue;
    return nullptr;
}

// Absent and empty attributes look the same here; use Find where the difference matters.
std::string SaxAttributes::Get(std::string_view aNamespace, std::string_view aLocal) const
{
    const std::string* p = Find(aNamespace, aLocal);
    return p ? *p : std::string();
}

namespace
{

// The state of one parse, which the C callbacks reach through the parser context. A refusal and a
// handler's exception exclude each other: whichever comes first is kept.
struct ParseState
{
    xmlParserCtxtPtr pCtxt = nullptr;
    SaxDocumentHandler* pHandler = nullptr;
    const SaxLimits* pLimits = nullptr;
    std::size_t nDepth = 0;
    std::optional<std::string> oRefusal;  // our own reason to stop
    std::optional<std::string> oXmlError; // libxml2's first fatal error
    int nErrLine = 0;
    int nErrColumn = 0;
    std::exception_ptr pHandlerError;
    SaxAttributes aAttribs;

    // Only the first reason is kept, with the position at that moment, which is read before the
    // parser is halted.
    void stop(std::string aWhy)
    {
        if (!oRefusal && !pHandlerError)
        {
            oRefusal = std::move(aWhy);
            nErrLine = xmlSAX2GetLineNumber(pCtxt);
            nErrColumn = xmlSAX2GetColumnNumber(pCtxt);
        }
        xmlStopParser(pCtxt);
    }
    bool stopped() const { return oRefusal || pHandlerError; }

    // An exception must not unwind through the C frames of libxml2. It is held here, the parser is
    // halted, and parseStream throws it again once the context is freed. After a stop no further
    // handler calls are made.
    template <typename F> void guard(F&& f)
    {
        if (stopped())
            return;
        try
        {
            f();
        }
        catch (...)
        {
            pHandlerError = std::current_exception();
            xmlStopParser(pCtxt);
        }
    }
};

// libxml2 passes the parser context itself to the callbacks, because parseStream gives it no user
// data of its own.
ParseState& stateOf(void* p)
{
    return *static_cast<ParseState*>(static_cast<xmlParserCtxtPtr>(p)->_private);
}

// libxml2 passes null for the URI of a name without a namespace; this turns it into an empty view.
std::string_view sv(const xmlChar* p)
{
    return p ? std::string_view(reinterpret_cast<const char*>(p)) : std::string_view();
}

void onInternalSubset(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*)
{
    stateOf(ctx).stop("document type declarations are not accepted");
}

void onEntityDecl(void* ctx, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*)
{
    stateOf(ctx).stop("entity declarations are not accepted");
}

xmlEntityPtr onGetEntity(void* ctx, const xmlChar* pName)
{
    // Only the five predefined entities exist; libxml2 resolves those itself.
    xmlEntityPtr p = xmlGetPredefinedEntity(pName);
    if (!p)
        stateOf(ctx).stop("undefined entity '" + std::string(sv(pName)) + "'");
    return p;
}

void onStartElementNs(void* ctx, const xmlChar* pLocal, const xmlChar*, const xmlChar* pUri, int,
                      const xmlChar**, int nAttributes, int, const xmlChar** ppAttributes)
{
    ParseState& r = stateOf(ctx);
    if (r.stopped())
        return;
    // Counts before comparing, so nMaxDepth nested elements are accepted and the next one is
    // refused. onEndElementNs counts down again.
    if (++r.nDepth > r.pLimits->nMaxDepth)
    {
        r.stop("elements are nested too deeply");
        return;
    }
    auto& rItems = r.aAttribs.items();
    // The list is reused for every element, so all three strings of each entry must be assigned
    // below or values of an earlier element would remain.
    rItems.resize(std::size_t(nAttributes));
    for (int i = 0; i < nAttributes; ++i)
    {
        const xmlChar** p = ppAttributes + 5 * i; // local, prefix, URI, value, end
        SaxAttribute& a = rItems[std::size_t(i)];
        a.aLocalName.assign(sv(p[0]));
        a.aNamespace.assign(sv(p[2]));
        // The value is not null-terminated; its length comes from the end pointer.
        a.aValue.assign(reinterpret_cast<const char*>(p[3]), std::size_t(p[4] - p[3]));
    }
    r.guard([&] { r.pHandler->startElement(sv(pUri), sv(pLocal), r.aAttribs); });
}

void onEndElementNs(void* ctx, const xmlChar* pLocal, const xmlChar*, const xmlChar* pUri)
{
    ParseState& r = stateOf(ctx);
    if (r.nDepth > 0)
        --r.nDepth;
    r.guard([&] { r.pHandler->endElement(sv(pUri), sv(pLocal)); });
}

// Also serves CDATA sections. One run of text may arrive in several calls, so a handler has to
// collect the pieces.
void onCharacters(void* ctx, const xmlChar* p, int n)
{
    ParseState& r = stateOf(ctx);
    r.guard([&] { r.pHandler->characters({reinterpret_cast<const char*>(p), std::size_t(n)}); });
}

void onStructuredError(void* ctx, xmlErrorPtr pError)
{
    ParseState& r = stateOf(ctx);
    // Warnings are passed over, and only the first error is kept, since later ones are often just
    // its consequences.
    if (!pError || pError->level < XML_ERR_ERROR || r.oXmlError)
        return;
    std::string aMsg = pError->message ? pError->message : "XML format error";
    while (!aMsg.empty() && (aMsg.back() == '\n' || aMsg.back() == ' '))
        aMsg.pop_back();
    r.oXmlError = aMsg;
    r.nErrLine = pError->line;
    r.nErrColumn = pError->int2;
    // Recoverable errors (an undeclared prefix) end the parse too: the handler sees only
    // well-formed input.
    xmlStopParser(r.pCtxt);
}

} // namespace

// Parses the whole stream in one call. The handler's own exceptions reach the caller unchanged;
// refusals and XML errors come as SaxParseException.
void SaxParser::parseStream(const void* pData, std::size_t nSize, const std::string& rSystemId)
{
    if (!mpHandler)
        throw SaxException("no document handler");
    // The second limit protects the cast below, as xmlParseChunk takes the size as an int.
    if (nSize > maLimits.nMaxBytes || nSize > std::size_t(INT_MAX))
        throw SaxParseException("XML stream too large", 0, 0);

    // Callbacks left null are not called, so comments and processing instructions never reach the
    // handler.
    xmlSAXHandler aSax;
    std::memset(&aSax, 0, sizeof aSax);
    // Without this mark libxml2 would use neither the namespace-aware element callbacks nor
    // serror.
    aSax.initialized = XML_SAX2_MAGIC;
    aSax.internalSubset = onInternalSubset;
    aSax.externalSubset = onInternalSubset;
    aSax.entityDecl = onEntityDecl;
    aSax.getEntity = onGetEntity;
    aSax.getParameterEntity = onGetEntity;
    aSax.startElementNs = onStartElementNs;
    aSax.endElementNs = onEndElementNs;
    aSax.characters = onCharacters;
    aSax.cdataBlock = onCharacters;

    ParseState aState;
    aState.pHandler = mpHandler;
    aState.pLimits = &maLimits;
    aSax.serror = onStructuredError;

    xmlParserCtxtPtr pCtxt = xmlCreatePushParserCtxt(
        &aSax, nullptr, nullptr, 0, rSystemId.empty() ? nullptr : rSystemId.c_str());
    if (!pCtxt)
        throw SaxException("cannot create the XML parser");
    aState.pCtxt = pCtxt;
    // Must be set before any parsing, as each callback finds its state through it.
    pCtxt->_private = &aState;
    // This call sets replaceEntities and loadsubset from the options given, so the two assignments
    // below have to come after it.
    xmlCtxtUseOptions(pCtxt, XML_PARSE_NONET);
    // Only predefined and character references remain possible; substituting them is what
    // gives attribute values their characters.
    pCtxt->replaceEntities = 1;
    pCtxt->loadsubset = 0;

    // An encoding libxml2 cannot convert reaches us as a stopped, not well-formed parse.
    {
        storagekit::QuietXmlErrors aQuiet;
        aState.guard([&] { mpHandler->startDocument(); });
        // Skipped when startDocument threw. The final 1 marks the end of the input, so an
        // unfinished document is reported as an error.
        if (!aState.stopped())
            xmlParseChunk(pCtxt, static_cast<const char*>(pData), int(nSize), 1);
    }
    const bool bWellFormed = pCtxt->wellFormed != 0;
    xmlFreeParserCtxt(pCtxt);

    // The order matters: halting the parser can itself leave the document marked as not
    // well-formed, so the real cause has to be looked at first.
    if (aState.pHandlerError)
        std::rethrow_exception(aState.pHandlerError);
    if (aState.oRefusal)
        throw SaxParseException(*aState.oRefusal, aState.nErrLine, aState.nErrColumn);
    if (aState.oXmlError || !bWellFormed)
        throw SaxParseException(aState.oXmlError.value_or("XML format error"), aState.nErrLine,
                                aState.nErrColumn);
    // Reached only after a complete, well-formed parse. The handler therefore gets no endDocument
    // for a document that failed.
    aState.guard([&] { mpHandler->endDocument(); });
    if (aState.pHandlerError)
        std::rethrow_exception(aState.pHandlerError);
}

} // namespace odfio
