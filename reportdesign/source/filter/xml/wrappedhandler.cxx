// The document handler wrapper the chart handlers put in front of the chart's own handler.
#include "wrappedhandler.hxx"

#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/reflection/XProxyFactory.hxx>
#include <comphelper/namedvaluecollection.hxx>

namespace rptxml
{
namespace lang = com::tav::quor::lang;
namespace reflection = com::tav::quor::reflection;
namespace sax = com::tav::quor::xml::sax;

// Passes document events on to a wrapped handler and lets the wrapper answer for that handler's
// interfaces, types and service names as well. A derived class takes the handler from
// readArguments and gives it to wrap, which builds a proxy over it and keeps the interfaces
// reached through that proxy. Until then events throw, while queries are answered from the wrapper
// alone. The free functions at the end build and split XML names.
WrappedDocumentHandler::~WrappedDocumentHandler()
{
    // The proxy is reference counted and may outlive this object, so it must not keep pointing at
    // a delegator that is being destroyed. Without a successful wrap there may be no proxy to
    // tell.
    if (m_xProxy.is())
        m_xProxy->setDelegator(nullptr);
}

void WrappedDocumentHandler::wrap(const orv::Reference<orv::XComponentContext>& xContext,
                                  const orv::Reference<sax::XDocumentHandler>& xHandler,
                                  const orv::Reference<orv::XInterface>& xDelegator)
{
    // A null context, a missing service manager and a missing factory all end in the one exception
    // below, because each step passes an empty reference on.
    orv::Reference<lang::XMultiComponentFactory> xManager(
        xContext.is() ? xContext->getServiceManager() : nullptr);
    orv::Reference<reflection::XProxyFactory> xProxies;
    if (xManager.is())
        xProxies.set(
            xManager->createInstanceWithContext(u"com.tav.quor.reflection.ProxyFactory", xContext),
            orv::QUERY);
    if (!xProxies.is())
        throw orv::Exception(u"The proxy factory is not available: the chart's document "
                             u"handler cannot be wrapped.",
                             xDelegator);
    m_xProxy = xProxies->makeProxy(xHandler);
    if (!m_xProxy.is())
        throw orv::Exception(u"The proxy factory made no proxy of the chart's document handler.",
                             xDelegator);
    // The proxy is asked through queryAggregation because that reaches its own interfaces, whereas
    // queryInterface is meant to go to the delegator. An interface the handler lacks leaves its
    // member empty, which is why the methods below test for null.
    m_xProxy->queryAggregation(orv::typeOf<sax::XDocumentHandler>()) >>= m_xDelegatee;
    m_xProxy->queryAggregation(orv::typeOf<lang::XTypeProvider>()) >>= m_xTypeProvider;
    m_xProxy->queryAggregation(orv::typeOf<lang::XServiceInfo>()) >>= m_xServiceInfo;
    // The delegator is set last, once the interfaces have been fetched. From here on the proxy and
    // the wrapper present themselves as one object.
    m_xProxy->setDelegator(xDelegator);
}

const orv::Reference<sax::XDocumentHandler>& WrappedDocumentHandler::handler() const
{
    if (!m_xDelegatee.is())
        throw orv::RuntimeException(u"The chart's document handler is not set: the wrapper was "
                                    u"not initialised.",
                                    nullptr);
    return m_xDelegatee;
}

orv::Any WrappedDocumentHandler::queryAggregation(const orv::Type& rType) const
{
    // An empty Any means that the interface is not supported, so before wrap the wrapper offers
    // just its own.
    return m_xProxy.is() ? m_xProxy->queryAggregation(rType) : orv::Any();
}

orv::Sequence<orv::Type>
WrappedDocumentHandler::getTypes(const orv::Sequence<orv::Type>& rOwn) const
{
    if (!m_xTypeProvider.is())
        return rOwn;
    const orv::Sequence<orv::Type> aTheirs = m_xTypeProvider->getTypes();
    // The lists are joined without removing duplicates, so a type both sides offer appears twice.
    // With 3 own types and 5 of the handler's, the own ones take places 0 to 2 and the others 3 to
    // 7.
    orv::Sequence<orv::Type> aAll(rOwn.getLength() + aTheirs.getLength());
    std::copy(rOwn.begin(), rOwn.end(), aAll.getArray());
    std::copy(aTheirs.begin(), aTheirs.end(), aAll.getArray() + rOwn.getLength());
    return aAll;
}

orv::Sequence<rtl::OUString>
WrappedDocumentHandler::getSupportedServiceNames(const rtl::OUString& rOwn) const
{
    const orv::Sequence<rtl::OUString> aTheirs = m_xServiceInfo.is()
                                                     ? m_xServiceInfo->getSupportedServiceNames()
                                                     : orv::Sequence<rtl::OUString>();
    // The extra place is for the wrapper's own name, so the list has one entry even when the
    // handler gives no service information.
    orv::Sequence<rtl::OUString> aAll(aTheirs.getLength() + 1);
    aAll.getArray()[0] = rOwn;
    std::copy(aTheirs.begin(), aTheirs.end(), aAll.getArray() + 1);
    return aAll;
}

ChartDocumentHandlerBase::ChartDocumentHandlerBase(
    const orv::Reference<orv::XComponentContext>& xContext, const char16_t* pImplementationName,
    const char16_t* pServiceName)
    : m_xContext(xContext), m_aImplementationName(pImplementationName), m_aServiceName(pServiceName)
{
}

ChartDocumentHandlerBase::~ChartDocumentHandlerBase() = default;

orv::Any ChartDocumentHandlerBase::queryInterface(const orv::Type& rType)
{
    // The wrapper's own interfaces come first. In the other order a query for the document handler
    // would return the wrapped one, and events would bypass the wrapper.
    orv::Any aRet = WeakAggImplHelper::queryInterface(rType);
    return aRet.hasValue() ? aRet : m_aWrapped.queryAggregation(rType);
}

orv::Sequence<orv::Type> ChartDocumentHandlerBase::getTypes()
{
    return m_aWrapped.getTypes(WeakAggImplHelper::getTypes());
}

orv::Reference<sax::XDocumentHandler>
ChartDocumentHandlerBase::readArguments(const orv::Sequence<orv::Any>& rArguments)
{
    const comphelper::NamedValueCollection aArgs(rArguments);
    orv::Reference<sax::XDocumentHandler> xHandler;
    aArgs.get(u"DocumentHandler", xHandler);
    aArgs.get(u"Model", m_xModel);
    // The handler starts empty on each call and has to be given every time, whereas a model kept
    // from an earlier call satisfies this check.
    if (!xHandler.is() || !m_xModel.is())
        throw orv::Exception();
    return xHandler;
}

void ChartDocumentHandlerBase::wrap(const orv::Reference<sax::XDocumentHandler>& xHandler)
{
    // The object inherits XInterface along several paths, so the cast picks one of them; a plain
    // conversion would be ambiguous.
    m_aWrapped.wrap(m_xContext, xHandler, static_cast<cppo::OWeakObject*>(this));
}

void ChartDocumentHandlerBase::startDocument()
{
    handler()->startDocument();
}

void ChartDocumentHandlerBase::endDocument()
{
    handler()->endDocument();
}

void ChartDocumentHandlerBase::characters(const rtl::OUString& rChars)
{
    handler()->characters(rChars);
}

void ChartDocumentHandlerBase::ignorableWhitespace(const rtl::OUString& rWhitespaces)
{
    handler()->ignorableWhitespace(rWhitespaces);
}

void ChartDocumentHandlerBase::processingInstruction(const rtl::OUString& rTarget,
                                                     const rtl::OUString& rData)
{
    handler()->processingInstruction(rTarget, rData);
}

void ChartDocumentHandlerBase::setDocumentLocator(const orv::Reference<sax::XLocator>& xLocator)
{
    handler()->setDocumentLocator(xLocator);
}

rtl::OUString ChartDocumentHandlerBase::getImplementationName()
{
    return m_aImplementationName;
}

bool ChartDocumentHandlerBase::supportsService(const rtl::OUString& rName)
{
    return rName == m_aServiceName;
}

orv::Sequence<rtl::OUString> ChartDocumentHandlerBase::getSupportedServiceNames()
{
    return m_aWrapped.getSupportedServiceNames(m_aServiceName);
}

rtl::OUString chartQName(odfio::XMLNamespaceKey nKey, odfio::XMLTokenEnum eToken)
{
    // The map is built on the first call and shared by later ones; a name from a further namespace
    // needs its key added to this list.
    static const odfio::XMLNamespaceMap s_aMap = odfio::XMLNamespaceMap::Standard(
        {odfio::XML_NAMESPACE_OFFICE, odfio::XML_NAMESPACE_TABLE, odfio::XML_NAMESPACE_TEXT,
         odfio::XML_NAMESPACE_CHART, odfio::XML_NAMESPACE_REPORT});
    const std::string aName = s_aMap.GetQName(nKey, eToken);
    return rtl::OUString::fromUtf8(aName);
}

rtl::OUString xmlToken(odfio::XMLTokenEnum eToken)
{
    return rtl::OUString::fromUtf8(odfio::GetXMLToken(eToken));
}

rtl::OUString localName(const rtl::OUString& rName)
{
    // For table:table-cell the colon is at 5 and the copy starts at 6, giving table-cell. Only the
    // first colon splits, so a:b:c gives b:c.
    const sal_Int32 nColon = rName.indexOf(u':');
    return nColon < 0 ? rName : rName.copy(nColon + 1);
}

} // namespace rptxml
