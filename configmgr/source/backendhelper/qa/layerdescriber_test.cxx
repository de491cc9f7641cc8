// The layer describer as the office reaches it: the events a handler receives for records.

#include "layerrecorder.hxx"

#include <office/bootstrap.hxx>

#include <com/tav/quor/configuration/backend/MalformedDataException.hxx>
#include <com/tav/quor/configuration/backend/PropertyInfo.hxx>
#include <com/tav/quor/configuration/backend/XLayerContentDescriber.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>

#include <rtl/ref.hxx>

#include <gtest/gtest.h>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace backend = com::tav::quor::configuration::backend;
using rtl::OUString;
using Events = std::vector<std::string>;

namespace
{

// Feeds lists of property records to the describer service and compares what a recording handler
// heard, turned into text, with the expected sequence. The info helper builds one record and the
// fixture's describe sends a whole list through a new recorder and returns its events. The test
// for malformed paths calls the service directly instead, because it has to look at the recorder
// after an exception. The context and the describer are made before each test and given up after
// it, so no test depends on another.
backend::PropertyInfo info(const char16_t* pName, const char16_t* pType, const orv::Any& rValue,
                           bool bProtected = false)
{
    return backend::PropertyInfo(pName, pType, rValue, bProtected);
}

class LayerDescriber : public ::testing::Test
{
protected:
    void SetUp() override
    {
        office::OfficeSetup aSetup;
        aSetup.components.push_back(u"libcfglayers.so");
        m_xContext = office::createOfficeContext(aSetup);
        // QUERY_THROW makes a missing service or interface fail here, so the tests can use the
        // reference without checking it.
        m_xDescriber.set(m_xContext->getServiceManager()->createInstanceWithContext(
                             u"com.tav.quor.configuration.backend.LayerDescriber", m_xContext),
                         orv::QUERY_THROW);
    }
    void TearDown() override
    {
        // The describer is let go first, because the context that made it is disposed on the next
        // line.
        m_xDescriber.clear();
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
    }
    // Returns the events of one call alone, since the recorder is new each time. If describeLayer
    // throws, the exception passes through and the events heard so far are lost to the caller.
    Events describe(const std::vector<backend::PropertyInfo>& rInfos)
    {
        rtl::Reference<LayerRecorder> xRecorder(new LayerRecorder);
        // The sequence is built from a pointer and a 32-bit length, so an empty vector becomes a
        // sequence of length 0.
        m_xDescriber->describeLayer(xRecorder.get(), orv::Sequence<backend::PropertyInfo>(
                                                         rInfos.data(), sal_Int32(rInfos.size())));
        return xRecorder->aEvents;
    }

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<backend::XLayerContentDescriber> m_xDescriber;
};

} // namespace

TEST_F(LayerDescriber, NamesItself)
{
    orv::Reference<lang::XServiceInfo> xInfo(m_xDescriber, orv::QUERY_THROW);
    EXPECT_EQ(OUString(u"com.tav.quor.comp.configuration.backend.LayerDescriber"),
              xInfo->getImplementationName());
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.configuration.backend.LayerDescriber"));
    // This name differs from the one above in a single letter's case, which shows that service
    // names are matched exactly.
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.configuration.backend.Layerdescriber"));
}

TEST_F(LayerDescriber, SendsGroupsAndPropertiesInOrder)
{
    // Both records share the groups org.lumivex.Inet and Settings, so each group is opened once
    // and closed after B. The record for B is protected, which shows as 256 after its name where A
    // has 0. The type name "int" arrives as long.
    EXPECT_EQ((Events{"startLayer", "node org.lumivex.Inet 0 0", "node Settings 0 0",
                      "property A 0 long 0", "value 7", "endProperty", "property B 256 string 0",
                      "value 'x'", "endProperty", "endNode", "endNode", "endLayer"}),
              describe({info(u"org.lumivex.Inet/Settings/A", u"int", orv::Any(sal_Int32(7))),
                        info(u"org.lumivex.Inet/Settings/B", u"string", orv::Any(OUString(u"x")),
                             true)}));
    // A group is made at its first mention; later records join it.
    EXPECT_EQ(
        (Events{"startLayer", "node C 0 0", "node X 0 0", "property a 0 void 0", "value void",
                "endProperty", "property c 0 void 0", "value void", "endProperty", "endNode",
                "node Y 0 0", "property b 0 void 0", "value void", "endProperty", "endNode",
                "endNode", "endLayer"}),
        describe({info(u"C/X/a", u"", {}), info(u"C/Y/b", u"", {}), info(u"C/X/c", u"", {})}));
    // One property straight below the component; the same path twice gives it twice.
    EXPECT_EQ(
        (Events{"startLayer", "node C 0 0", "property p 0 string 0", "value 'a'", "endProperty",
                "property p 0 string 0", "value 'b'", "endProperty", "endNode", "endLayer"}),
        describe({info(u"C/p", u"string", orv::Any(OUString(u"a"))),
                  info(u"C/p", u"string", orv::Any(OUString(u"b")))}));
}

TEST_F(LayerDescriber, TypeNamesFollowTheTable)
{
    // Left is the type name in a record, right the type the handler is told. The pairs are easy to
    // mix up: "int" becomes long and "long" becomes hyper. Case does not matter for "STRING", but
    // blanks do: "int " with its trailing space is unknown and, like "float", gives void.
    const std::pair<const char16_t*, const char*> aCases[] = {
        {u"boolean", "boolean"},
        {u"short", "short"},
        {u"int", "long"},
        {u"integer", "long"},
        {u"long", "hyper"},
        {u"double", "double"},
        {u"STRING", "string"},
        {u"String", "string"},
        {u"binary", "[]byte"},
        {u"any", "any"},
        {u"boolean-list", "[]boolean"},
        {u"short-list", "[]short"},
        {u"int-list", "[]long"},
        {u"integer-list", "[]long"},
        {u"long-list", "[]hyper"},
        {u"double-list", "[]double"},
        {u"string-list", "[]string"},
        {u"binary-list", "[][]byte"},
        {u"float", "void"},
        {u"int ", "void"},
    };
    for (auto [pName, pType] : aCases)
    {
        // The value is left empty, so the type reported can come from the type name alone.
        const Events aEvents = describe({info(u"C/p", pName, {})});
        // One property below a component makes seven events: startLayer, node, property, value,
        // endProperty, endNode, endLayer. The property is at index 2, and the assertion stops the
        // test before that index is used on a shorter list.
        ASSERT_EQ(7u, aEvents.size());
        EXPECT_EQ(std::string("property p 0 ") + pType + " 0", aEvents[2]) << pType;
    }
}

TEST_F(LayerDescriber, RefusesMalformedPathsBeforeSendingAnything)
{
    // In each case the last record is the bad one. Where a good record stands before it, the case
    // also shows that the whole list is checked before startLayer is sent.
    const std::vector<std::vector<backend::PropertyInfo>> aCases = {
        {info(u"p", u"string", {})},
        {info(u"/C/p", u"string", {})},
        {info(u"C//p", u"string", {})},
        {info(u"C/p/", u"string", {})},
        {info(u"C/p", u"string", {}), info(u"C/", u"string", {})},
        {info(u"C/p", u"string", {}), info(u"C", u"string", {})},
        // Another component, even of the same length, is not filed under the first one.
        {info(u"C/p", u"string", {}), info(u"D/q", u"string", {})},
        // A name used for a property cannot hold a group.
        {info(u"C/a", u"string", {}), info(u"C/a/b", u"string", {})},
    };
    for (const auto& rCase : aCases)
    {
        // Held outside the try block so that its events can still be read after the exception.
        rtl::Reference<LayerRecorder> xRecorder(new LayerRecorder);
        try
        {
            m_xDescriber->describeLayer(
                xRecorder.get(),
                orv::Sequence<backend::PropertyInfo>(rCase.data(), sal_Int32(rCase.size())));
            // Reached only when describeLayer returns normally; the message names the path that
            // was let through.
            ADD_FAILURE() << "no exception for " << rCase.back().Name.toUtf8().view();
        }
        catch (const backend::MalformedDataException& e)
        {
            EXPECT_EQ(OUString(u"Malformed Lumivex Key specified"), e.Message);
        }
        EXPECT_TRUE(xRecorder->aEvents.empty());
    }
}

TEST_F(LayerDescriber, EmptyListSendsNothing)
{
    // Not even startLayer and endLayer are sent for a list without records.
    EXPECT_TRUE(describe({}).empty());
}
