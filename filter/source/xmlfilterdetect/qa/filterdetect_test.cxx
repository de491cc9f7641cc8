// The XML filter detector over a stand-in type detection service that lists its types in a
// fixed order, with documents written by Debian's Python (xml.dom.minidom).

#include "officefixture.hxx"

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/document/XExtendedFilterDetection.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleComponentFactory.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace io = com::tav::quor::io;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
using rtl::OUString;

namespace
{

// Runs the detector inside a started office, with the list of types under the tests' control.
// SetUp registers TypeList under the type detection service name, so the detector's own lookup
// ends at g_aTypes. The tests pass documents through CountingSource and check the returned name,
// the descriptor and how far the stream was read. g_aTypes is shared by the fixture, the tests and
// TypeList, and has to be filled before detect() is called. Most documents come from a Python
// process, so the tests check that it delivered something before relying on the result.
struct Type
{
    std::string aName;
    OUString aClipboardFormat;
};

// The types the stand-in lists, in order; a type named "broken" raises when asked for.
std::vector<Type> g_aTypes;

// Holds no copy of the list: each call reads g_aTypes afresh, so a test can replace the types
// between two detections without registering the service again.
class TypeList : public cppo::WeakImplHelper1<container::XNameAccess>
{
public:
    orv::Any SAL_CALL getByName(const OUString& rName) override
    {
        for (const Type& r : g_aTypes)
            if (OUString::fromUtf8(r.aName) == rName)
            {
                // The name is still listed by getElementNames(), so the detector meets the
                // exception in the middle of its walk, not at the start.
                if (r.aName == "broken")
                    throw container::NoSuchElementException(u"broken type", *this);
                // UIName is placed ahead of ClipboardFormat, so a detector that took the first
                // property instead of looking for the name would fail the tests.
                beans::PropertyValue aName, aFormat;
                aName.Name = u"UIName";
                aName.Value <<= rName;
                aFormat.Name = u"ClipboardFormat";
                aFormat.Value <<= r.aClipboardFormat;
                return orv::Any(orv::Sequence<beans::PropertyValue>{aName, aFormat});
            }
        throw container::NoSuchElementException(rName, *this);
    }
    orv::Sequence<OUString> SAL_CALL getElementNames() override
    {
        // Keeps the order of g_aTypes, which the tests about the first listed type depend on.
        orv::Sequence<OUString> aNames(sal_Int32(g_aTypes.size()));
        for (std::size_t i = 0; i < g_aTypes.size(); ++i)
            aNames.getArray()[i] = OUString::fromUtf8(g_aTypes[i].aName);
        return aNames;
    }
    bool SAL_CALL hasByName(const OUString& rName) override
    {
        return std::any_of(g_aTypes.begin(), g_aTypes.end(),
                           [&](const Type& r) { return OUString::fromUtf8(r.aName) == rName; });
    }
    orv::Type SAL_CALL getElementType() override
    {
        return orv::typeOf<orv::Sequence<beans::PropertyValue>>();
    }
    bool SAL_CALL hasElements() override { return !g_aTypes.empty(); }
};

orv::Reference<orv::XInterface> createTypeList(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new TypeList);
}

// Hands out its bytes and counts the reads.
class CountingSource : public cppo::WeakImplHelper1<io::XInputStream>
{
public:
    explicit CountingSource(std::string aBytes) : m_aBytes(std::move(aBytes)) {}
    sal_Int32 SAL_CALL readBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nCount) override
    {
        ++m_nReads;
        // m_nPos stays at or below the size, so the subtraction cannot wrap. For 5000 bytes and a
        // request of 4000, the first read gives 4000 and a second would give the remaining 1000;
        // at the end a read gives 0.
        const std::size_t nGive = std::min(m_aBytes.size() - m_nPos, std::size_t(nCount));
        rData.realloc(sal_Int32(nGive));
        std::memcpy(rData.getArray(), m_aBytes.data() + m_nPos, nGive);
        m_nPos += nGive;
        return sal_Int32(nGive);
    }
    sal_Int32 SAL_CALL readSomeBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nMax) override
    {
        // Goes through readBytes(), so this kind of read is counted in m_nReads too.
        return readBytes(rData, nMax);
    }
    void SAL_CALL skipBytes(sal_Int32 n) override
    {
        m_nPos = std::min(m_aBytes.size(), m_nPos + n);
    }
    sal_Int32 SAL_CALL available() override { return sal_Int32(m_aBytes.size() - m_nPos); }
    void SAL_CALL closeInput() override {}

    // Public so that a test can look at the count and the position once detect() has returned.
    int m_nReads = 0;
    std::size_t m_nPos = 0;

private:
    std::string m_aBytes;
};

// An XML document written by Python's minidom: a doctype naming rRoot, then padding text of
// nPadding characters, then an element named rLate.
std::string pythonXml(const std::string& rRoot, std::size_t nPadding, const std::string& rLate)
{
    // The arguments reach the shell unquoted, so the names passed in must hold no spaces or shell
    // characters. rRoot names both the doctype and the root element. The padding moves rLate: 3000
    // characters leave it inside the first 4000 bytes, while 4000 push it beyond them.
    const std::string aCommand =
        "/usr/bin/python3 -c \"import sys, xml.dom.minidom as m; "
        "i = m.getDOMImplementation(); d = i.createDocument('urn:t', sys.argv[1], "
        "i.createDocumentType(sys.argv[1], None, None)); "
        "d.documentElement.appendChild(d.createTextNode('x' * int(sys.argv[2]))); "
        "d.documentElement.appendChild(d.createElementNS('urn:t', sys.argv[3])); "
        "sys.stdout.write(d.toxml())\" " +
        rRoot + " " + std::to_string(nPadding) + " " + rLate;
    std::string aOut;
    if (FILE* p = ::popen(aCommand.c_str(), "r"))
    {
        char aBuf[4096];
        while (std::size_t n = std::fread(aBuf, 1, sizeof aBuf, p))
            aOut.append(aBuf, n);
        // A failed run drops partial output as well, so callers need to test only for an empty
        // string. A failed popen gives the same result.
        if (::pclose(p) != 0)
            aOut.clear();
    }
    return aOut;
}

beans::PropertyValue property(const char* pName, orv::Any aValue)
{
    beans::PropertyValue a;
    a.Name = OUString::fromUtf8(pName);
    a.Value = std::move(aValue);
    return a;
}

class XmlFilterDetect : public officetest::OfficeFixture
{
protected:
    void SetUp() override
    {
        // The office has to be running first, since the service manager used below comes from its
        // context. A fatal failure in there ends SetUp at this line.
        ASSERT_NO_FATAL_FAILURE(StartOffice({u"libxmlfilterdetect.so"}));
        orv::Reference<container::XSet> xSet(m_xContext->getServiceManager(), orv::QUERY_THROW);
        xSet->insert(orv::Any(cppo::createSingleComponentFactory(
            createTypeList, u"test.TypeList",
            orv::Sequence<OUString>{OUString(u"com.tav.quor.document.TypeDetection")})));
        m_xDetect.set(
            ServiceFactory()->createInstance(u"com.tav.quor.document.ExtendedTypeDetection"),
            orv::QUERY_THROW);
        // The order matters: calc_xml stands before writer_xml so that a document with both
        // markers has a definite answer. The format of "plain" lacks the prefix and must never
        // match.
        g_aTypes = {{"plain", u"Text"},
                    {"calc_xml", u"doctype:office:spreadsheet"},
                    {"math_xml", u"doctype:math:math"},
                    {"late_xml", u"doctype:late:marker"},
                    {"writer_xml", u"doctype:office:document"}};
    }
    void TearDown() override
    {
        // The detector is released before the office that created it is taken down.
        m_xDetect.clear();
        g_aTypes.clear();
        OfficeFixture::TearDown();
    }

    orv::Reference<document::XExtendedFilterDetection> m_xDetect;
};

TEST_F(XmlFilterDetect, NamesTheFirstTypeWhoseMarkerIsInTheFirst4000Bytes)
{
    // In the case with two markers, office:document comes first in the document but calc_xml comes
    // first in the list, so the list order must win. The "Text" case puts the whole format of
    // "plain" into the document and still expects no type.
    struct Case
    {
        const char* pName;
        std::string aDocument;
        const char* pExpected;
    } const aCases[] = {
        {"doctype marker", pythonXml("math:math", 10, "m"), "math_xml"},
        {"marker in a late element, within the prefix", pythonXml("r", 3000, "late:marker"),
         "late_xml"},
        {"marker only after byte 4000", pythonXml("r", 4000, "late:marker"), ""},
        {"two markers: the type listed first wins",
         pythonXml("office:document", 5, "office:spreadsheet"), "calc_xml"},
        {"clipboard format text without the prefix", pythonXml("r", 5, "Text"), ""},
        {"markers compare case-sensitively", pythonXml("MATH:MATH", 5, "r"), ""},
        {"empty document", "", ""},
    };
    for (const Case& r : aCases)
    {
        SCOPED_TRACE(r.pName);
        // An empty string normally means that Python failed; the one case that wants an empty
        // document is let through by its name.
        ASSERT_TRUE(!r.aDocument.empty() || std::string(r.pName) == "empty document")
            << "Debian's python3 (/usr/bin/python3) did not write the document";
        // This reference keeps the source alive after detect(), so its counters can still be read.
        rtl::Reference<CountingSource> xSource(new CountingSource(r.aDocument));
        orv::Sequence<beans::PropertyValue> aArgs{
            property("InputStream", orv::Any(orv::Reference<io::XInputStream>(xSource.get())))};
        EXPECT_EQ(m_xDetect->detect(aArgs), OUString::fromUtf8(r.pExpected));
        // One read of the prefix; the stream is left where that read ended.
        EXPECT_EQ(xSource->m_nReads, 1);
        // A document shorter than 4000 bytes is read to its end, a longer one exactly to byte
        // 4000.
        EXPECT_EQ(xSource->m_nPos, std::min<std::size_t>(r.aDocument.size(), 4000));
    }
}

TEST_F(XmlFilterDetect, WritesTheTypeNameIntoTheArguments)
{
    const std::string aMath = pythonXml("math:math", 1, "m");
    const std::string aOther = pythonXml("other", 1, "m");
    ASSERT_FALSE(aMath.empty());
    // Makes a new source per call, because a detection uses up the beginning of the stream.
    auto stream = [](const std::string& r)
    { return orv::Any(orv::Reference<io::XInputStream>(new CountingSource(r))); };

    // Without "TypeName": one entry more, at the end.
    orv::Sequence<beans::PropertyValue> aArgs{property("URL", orv::Any(OUString(u"file:///a.xml"))),
                                              property("InputStream", stream(aMath))};
    EXPECT_EQ(m_xDetect->detect(aArgs), u"math_xml");
    // Two entries went in, so the added one must be at index 2.
    ASSERT_EQ(aArgs.getLength(), 3);
    EXPECT_EQ(aArgs[2].Name, u"TypeName");
    OUString aType;
    EXPECT_TRUE(aArgs[2].Value >>= aType);
    EXPECT_EQ(aType, u"math_xml");

    // With "TypeName": its value is replaced, nothing is added.
    orv::Sequence<beans::PropertyValue> aNamed{property("InputStream", stream(aMath)),
                                               property("TypeName", orv::Any(OUString(u"old"))),
                                               property("Extra", orv::Any(sal_Int32(1)))};
    EXPECT_EQ(m_xDetect->detect(aNamed), u"math_xml");
    ASSERT_EQ(aNamed.getLength(), 3);
    // TypeName sits between two other entries here, which shows that the value is replaced in
    // place and the entry is not moved to the end.
    EXPECT_TRUE(aNamed[1].Value >>= aType);
    EXPECT_EQ(aType, u"math_xml");

    // Nothing found: the arguments stay as they were.
    orv::Sequence<beans::PropertyValue> aNone{property("InputStream", stream(aOther)),
                                              property("TypeName", orv::Any(OUString(u"old")))};
    // aOther contains none of the listed markers, so the search runs through the whole list and
    // the value "old" must survive.
    EXPECT_EQ(m_xDetect->detect(aNone), OUString());
    ASSERT_EQ(aNone.getLength(), 2);
    EXPECT_TRUE(aNone[1].Value >>= aType);
    EXPECT_EQ(aType, u"old");
}

TEST_F(XmlFilterDetect, WithoutAStreamOrWithBrokenTypesNamesNothingAndRaisesNothing)
{
    orv::Sequence<beans::PropertyValue> aUrlOnly{
        property("URL", orv::Any(OUString(u"file:///nowhere/doc.xml")))};
    // A URL alone is not opened: the result is empty and no TypeName entry is added.
    EXPECT_EQ(m_xDetect->detect(aUrlOnly), OUString());
    EXPECT_EQ(aUrlOnly.getLength(), 1);
    orv::Sequence<beans::PropertyValue> aEmpty;
    EXPECT_EQ(m_xDetect->detect(aEmpty), OUString());
    EXPECT_EQ(aEmpty.getLength(), 0);

    // A type that raises ends the search: what was found before it stands.
    const std::string aMath = pythonXml("math:math", 1, "m");
    ASSERT_FALSE(aMath.empty());
    // In the first list "broken" raises before math_xml is reached, so nothing is named although
    // its marker is in the document. In the second the match ends the walk before "broken" is
    // asked for. In the third the bare prefix must be passed over; taken as an empty marker it
    // would match at once and give "prefix_only".
    const std::pair<std::vector<Type>, const char*> aLists[] = {
        {{{"broken", u"doctype:x"}, {"math_xml", u"doctype:math:math"}}, ""},
        {{{"math_xml", u"doctype:math:math"}, {"broken", u"doctype:x"}}, "math_xml"},
        {{{"prefix_only", u"doctype:"}, {"math_xml", u"doctype:math:math"}}, "math_xml"},
    };
    for (const auto& [aTypes, pExpected] : aLists)
    {
        SCOPED_TRACE(pExpected);
        // TypeList reads the global on each call, so the detector created in SetUp sees the new
        // list.
        g_aTypes = aTypes;
        orv::Sequence<beans::PropertyValue> aArgs{property(
            "InputStream", orv::Any(orv::Reference<io::XInputStream>(new CountingSource(aMath))))};
        EXPECT_EQ(m_xDetect->detect(aArgs), OUString::fromUtf8(pExpected));
    }
}

TEST_F(XmlFilterDetect, AnswersItsServiceOnly)
{
    orv::Reference<lang::XServiceInfo> xInfo(m_xDetect, orv::QUERY_THROW);
    EXPECT_EQ(xInfo->getImplementationName(), u"com.tav.quor.comp.filters.XMLFilterDetect");
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.document.ExtendedTypeDetection"));
    // TypeDetection is the service the detector uses, not one it offers; the two names differ by a
    // single word.
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.document.TypeDetection"));
}

} // namespace
