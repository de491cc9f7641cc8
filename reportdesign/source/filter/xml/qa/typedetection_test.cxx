// The report type detection as the office loads it, over packages the office's storage factory
// writes and reads.
#include <office/bootstrap.hxx>
#include <office/loader.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/document/XExtendedFilterDetection.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/embed/XTransactedObject.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <cppo/implbase.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace document = com::tav::quor::document;
namespace embed = com::tav::quor::embed;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{

// Runs the report type detection and the storage factory as live components against files in a
// temporary directory. The fixture builds an office context before a test and disposes it
// afterwards, and writePackage uses the storage factory to make the packages that the tests then
// open. One test hands URLs to the detection and compares the type name it returns; the other
// opens storages from URLs, from streams and from nothing. BytesInput serves a string as an input
// stream, so that a package can be opened without a file behind it.
class BytesInput : public cppo::WeakImplHelper<io::XInputStream>
{
public:
    explicit BytesInput(std::string aData) : m_aData(std::move(aData)) {}
    sal_Int32 readBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nCount) override
    {
        // The count is cut to what is left, so a read near the end is short and a read at the end
        // returns 0. With 10 bytes and the position at 8, a request for 4 yields 2.
        const sal_Int32 n = sal_Int32(std::min<std::size_t>(nCount, m_aData.size() - m_nPos));
        rData.realloc(n);
        std::copy_n(m_aData.data() + m_nPos, n, reinterpret_cast<char*>(rData.getArray()));
        m_nPos += std::size_t(n);
        return n;
    }
    // All the data is already in memory, so there is no partial arrival to report and both reads
    // behave alike.
    sal_Int32 readSomeBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nCount) override
    {
        return readBytes(rData, nCount);
    }
    // Stopping at the end keeps the position within the string; past it, the unsigned subtractions
    // in readBytes and available would wrap to huge values.
    void skipBytes(sal_Int32 n) override { m_nPos = std::min(m_aData.size(), m_nPos + n); }
    sal_Int32 available() override { return sal_Int32(m_aData.size() - m_nPos); }
    void closeInput() override {}

private:
    std::string m_aData;
    std::size_t m_nPos = 0;
};

// GoogleTest makes a new fixture object for each test, so no package, context or service carries
// over from one test to the next.
class ReportTypeDetection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pTempDir = std::make_unique<quortest::TempDir>("reportxml");
        m_aDir = m_pTempDir->path().string();
        office::OfficeSetup setup;
        // Both components must be listed before the context is created, since the services are
        // looked up by name from that context.
        for (const char* pLib : {"/libstoragefactory.so", "/libreportxml.so"})
            setup.components.push_back(OUString::fromUtf8(office::programDirectory() + pLib));
        m_xContext = office::createOfficeContext(setup);
        m_xManager = m_xContext->getServiceManager();
        // QUERY leaves the reference empty when the object lacks the interface, where QUERY_THROW
        // would throw. The tests therefore assert is() on these members before they use them.
        m_xDetection.set(m_xManager->createInstanceWithContext(
                             OUString(u"com.tav.quor.comp.report.ORptTypeDetection"), m_xContext),
                         orv::QUERY);
        m_xStorages.set(m_xManager->createInstanceWithContext(
                            OUString(u"com.tav.quor.embed.StorageFactory"), m_xContext),
                        orv::QUERY);
    }
    // The context is disposed while the directory still exists, so the components shut down before
    // their files are removed.
    void TearDown() override
    {
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
        m_pTempDir.reset();
    }

    OUString url(const std::string& rName) const
    {
        return OUString::fromUtf8("file://" + m_aDir + "/" + rName);
    }

    // A package with one stream, its storage's media type set as given.
    void writePackage(const std::string& rName, const char16_t* pMediaType)
    {
        // The arguments go by position: the location, then the open mode. TRUNCATE makes the
        // package start empty even if a file of that name exists.
        orv::Reference<embed::XStorage> xStorage(
            m_xStorages->createInstanceWithArguments(
                {orv::Any(url(rName)), orv::Any(sal_Int32(embed::ElementModes::READWRITE |
                                                          embed::ElementModes::TRUNCATE))}),
            orv::QUERY_THROW);
        orv::Reference<beans::XPropertySet>(xStorage, orv::QUERY_THROW)
            ->setPropertyValue(u"MediaType", orv::Any(OUString(pMediaType)));
        // The stream gives the package an element that the storage factory test later looks up by
        // name.
        orv::Reference<io::XStream> xStream =
            xStorage->openStreamElement(u"content.xml", embed::ElementModes::READWRITE);
        const std::string aText = "<office:document-content/>";
        xStream->getOutputStream()->writeBytes(orv::Sequence<sal_Int8>(
            reinterpret_cast<const sal_Int8*>(aText.data()), sal_Int32(aText.size())));
        // The storage is transacted: the media type and the stream reach the file through this
        // commit, so it has to come before the dispose.
        orv::Reference<embed::XTransactedObject>(xStorage, orv::QUERY_THROW)->commit();
        orv::Reference<lang::XComponent>(xStorage, orv::QUERY_THROW)->dispose();
    }

    // The descriptor is passed by reference, as the service may write to it, so a caller can check
    // afterwards what became of it.
    OUString detect(orv::Sequence<beans::PropertyValue>& rDescriptor)
    {
        return m_xDetection->detect(rDescriptor);
    }

    std::unique_ptr<quortest::TempDir> m_pTempDir;
    std::string m_aDir;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<lang::XMultiComponentFactory> m_xManager;
    orv::Reference<document::XExtendedFilterDetection> m_xDetection;
    orv::Reference<lang::XSingleServiceFactory> m_xStorages;
};

beans::PropertyValue value(const char16_t* pName, orv::Any aValue)
{
    beans::PropertyValue a;
    a.Name = pName;
    a.Value = std::move(aValue);
    return a;
}

TEST_F(ReportTypeDetection, ByExtensionOrByThePackagesMediaType)
{
    ASSERT_TRUE(m_xDetection.is());
    ASSERT_TRUE(m_xStorages.is());
    const orv::Reference<lang::XServiceInfo> xInfo(m_xDetection, orv::QUERY_THROW);
    EXPECT_EQ(OUString(u"com.tav.quor.comp.report.ORptTypeDetection"),
              xInfo->getImplementationName());
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.document.ExtendedTypeDetection"));
    EXPECT_EQ(1, xInfo->getSupportedServiceNames().getLength());

    writePackage("report.odb", u"application/vnd.tav.xml.report");
    writePackage("shouting.odb", u"Application/vnd.tav.xml.report");
    writePackage("text.odt", u"application/vnd.oasis.opendocument.text");
    // The temporary stream closes at the end of the statement, so the text is on disk before any
    // detection runs.
    std::ofstream(m_aDir + "/plain.txt") << "no package at all";
    struct Case
    {
        OUString aURL;
        const char16_t* pExpected;
    };
    // An empty expected name means that the type is not recognised. In the escaped name %4C stands
    // for L, so the extension counts as lrp once decoded and compared without regard to case. The
    // lrpx row shows that the whole extension has to match, not just its beginning.
    const Case aCases[] = {
        // The extension decides without the file being opened: none of these exist.
        {url("missing.lrp"), u"QuorBaseReport"},
        {url("MISSING.LRP"), u"QuorBaseReport"},
        {url("encoded.%4Crp"), u"QuorBaseReport"},
        {url("missing.lrpx"), u""},
        // Otherwise the package's media type, in its exact letters.
        {url("report.odb"), u"QuorBaseReport"},
        {url("shouting.odb"), u""},
        {url("text.odt"), u""},
        {url("plain.txt"), u""},
        {url("missing.odb"), u""},
        {OUString(u"http://example.invalid/report.odb"), u""},
        {OUString(), u""},
    };
    for (const Case& c : aCases)
    {
        // Each case gets its own descriptor, with a second property beside the URL to show that
        // unrelated entries are left alone too.
        orv::Sequence<beans::PropertyValue> aDescriptor{value(u"URL", orv::Any(c.aURL)),
                                                        value(u"ReadOnly", orv::Any(true))};
        const orv::Sequence<beans::PropertyValue> aBefore = aDescriptor;
        EXPECT_EQ(OUString(c.pExpected), detect(aDescriptor)) << c.aURL;
        // This is an assertion rather than an expectation because the loop below indexes the
        // descriptor by the earlier length, and a shorter one would be read past its end.
        ASSERT_EQ(aBefore.getLength(), aDescriptor.getLength());
        for (sal_Int32 i = 0; i < aBefore.getLength(); ++i)
        {
            EXPECT_EQ(aBefore[i].Name, aDescriptor[i].Name) << "the descriptor is not changed";
            EXPECT_EQ(aBefore[i].Value, aDescriptor[i].Value);
        }
    }
    // No URL, or a URL that is no string: nothing to detect.
    orv::Sequence<beans::PropertyValue> aNoURL{value(u"InputStream", orv::Any(true))};
    // The only entry is a boolean under the name of a stream, so the detection must also cope with
    // a value of an unexpected type.
    EXPECT_EQ(OUString(), detect(aNoURL));
    orv::Sequence<beans::PropertyValue> aNumber{value(u"URL", orv::Any(sal_Int32(7)))};
    EXPECT_EQ(OUString(), detect(aNumber));
}

TEST_F(ReportTypeDetection, TheStorageFactoryOpensFilesStreamsAndEmptyPackages)
{
    ASSERT_TRUE(m_xStorages.is());
    writePackage("report.odb", u"application/vnd.tav.xml.report");

    // Read-only by default: the media type can be read, not set.
    orv::Reference<beans::XPropertySet> xRead(
        m_xStorages->createInstanceWithArguments({orv::Any(url("report.odb"))}), orv::QUERY_THROW);
    // Comparing two Any values checks the type as well as the content, so the property has to be
    // held as a string.
    EXPECT_EQ(orv::Any(OUString(u"application/vnd.tav.xml.report")),
              xRead->getPropertyValue(u"MediaType"));
    EXPECT_THROW(xRead->setPropertyValue(u"MediaType", orv::Any(OUString(u"x/y"))),
                 beans::PropertyVetoException);
    EXPECT_TRUE(
        orv::Reference<embed::XStorage>(xRead, orv::QUERY_THROW)->hasByName(u"content.xml"));

    // The same package from an input stream.
    std::ifstream aFile(m_aDir + "/report.odb", std::ios::binary);
    // The empty braces stand for the end-of-stream iterator, so the string takes the whole file.
    // The file is opened as binary to keep the zip bytes unaltered.
    const std::string aBytes((std::istreambuf_iterator<char>(aFile)), {});
    orv::Reference<io::XInputStream> xInput(new BytesInput(aBytes));
    orv::Reference<embed::XStorage> xFromStream(
        m_xStorages->createInstanceWithArguments(
            {orv::Any(xInput), orv::Any(sal_Int32(embed::ElementModes::READ))}),
        orv::QUERY_THROW);
    EXPECT_TRUE(xFromStream->hasByName(u"content.xml"));
    // Changes to a package from a stream would have nowhere to go.
    EXPECT_THROW(m_xStorages->createInstanceWithArguments(
                     {orv::Any(orv::Reference<io::XInputStream>(new BytesInput(aBytes))),
                      orv::Any(sal_Int32(embed::ElementModes::READWRITE))}),
                 io::IOException);
    // No mode is passed here, so the failure comes from the bytes not being a package and not from
    // a request to write.
    EXPECT_THROW(m_xStorages->createInstanceWithArguments(
                     {orv::Any(orv::Reference<io::XInputStream>(new BytesInput("not a zip")))}),
                 io::IOException);

    // Files that are missing or no package, and places that are no local file.
    std::ofstream(m_aDir + "/plain.txt") << "no package at all";
    for (const OUString& rURL :
         {url("missing.odb"), url("plain.txt"), OUString(u"http://example.invalid/report.odb")})
        EXPECT_THROW(m_xStorages->createInstanceWithArguments({orv::Any(rURL)}), io::IOException)
            << rURL;

    // No arguments: an empty package in memory that takes changes.
    orv::Reference<embed::XStorage> xEmpty(m_xStorages->createInstance(), orv::QUERY_THROW);
    // There is no expectation on the property call that follows: a veto, as the read-only storage
    // gives, would escape as an exception and fail the test.
    EXPECT_FALSE(xEmpty->hasElements());
    orv::Reference<beans::XPropertySet>(xEmpty, orv::QUERY_THROW)
        ->setPropertyValue(u"MediaType", orv::Any(OUString(u"application/vnd.tav.xml.report")));
}

} // namespace
