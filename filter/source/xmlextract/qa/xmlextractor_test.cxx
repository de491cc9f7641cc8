// The XML extractor over compound storages written by libgsf's gsf tool, with elements that
// Debian's Python compressed: the element chosen, the failures, the size limits and short reads.

#include "officefixture.hxx"
#include "xmlextractor.hxx"

#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XSeekable.hxx>
#include <com/tav/quor/io/XXMLExtractor.hxx>
#include <cppo/implbase.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// Each test builds a real compound document with outside programs, feeds it to the extractor
// through a source that can hand it out in small pieces, and compares the XML that comes back. The
// fixture's storage method compresses the elements, packs them and returns the document's bytes;
// its extract method wraps those bytes in a ChunkSource and drains the resulting stream. Most
// cases go through the service the office creates, while the size limits are tested on the
// extraction functions directly, where they are parameters. The programs that run starts inherit
// this process's environment through the variable declared here.
extern char** environ;

namespace orv = com::tav::quor::orv;
namespace io = com::tav::quor::io;
namespace fs = std::filesystem;

namespace
{

// Runs a program with an argument vector; its exit status, or -1 when it could not start.
int run(const std::vector<std::string>& rArgs)
{
    std::vector<char*> aArgv;
    // The array borrows the strings' own buffers, so rArgs has to outlive the call and must not be
    // empty, because element 0 names the program.
    for (const std::string& r : rArgs)
        aArgv.push_back(const_cast<char*>(r.c_str()));
    aArgv.push_back(nullptr);
    pid_t nPid = 0;
    // A name without a slash, such as gsf, is looked up in PATH. Failure comes back as a nonzero
    // return value.
    if (posix_spawnp(&nPid, aArgv[0], nullptr, nullptr, aArgv.data(), environ) != 0)
        return -1;
    int nStatus = 0;
    // A child ended by a signal has no exit status and so counts as -1 as well; callers only test
    // for nonzero.
    if (waitpid(nPid, &nStatus, 0) != nPid || !WIFEXITED(nStatus))
        return -1;
    return WEXITSTATUS(nStatus);
}

// A file that cannot be opened gives an empty string, which tests catch with their check for an
// empty document.
std::string readFile(const fs::path& rPath)
{
    std::ifstream aIn(rPath, std::ios::binary);
    std::stringstream aText;
    aText << aIn.rdbuf();
    return aText.str();
}

// Hands out its bytes at most nChunk at a time, as a pipe or socket would.
class ChunkSource : public cppo::WeakImplHelper1<io::XInputStream>
{
public:
    explicit ChunkSource(std::string aBytes, std::size_t nChunk = 65535)
        : m_aBytes(std::move(aBytes)), m_nChunk(nChunk)
    {
    }
    sal_Int32 SAL_CALL readSomeBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nMax) override
    {
        // The smallest of chunk size, remaining bytes and request wins: with chunks of 1000, a
        // request for 4096 gets 1000. A negative request counts as 0, and at the end the result is
        // 0.
        const std::size_t nGive =
            std::min({m_nChunk, m_aBytes.size() - m_nPos, std::size_t(std::max(nMax, 0))});
        rData.realloc(sal_Int32(nGive));
        std::memcpy(rData.getArray(), m_aBytes.data() + m_nPos, nGive);
        m_nPos += nGive;
        return sal_Int32(nGive);
    }
    // This gives short counts too, so a reader that takes fewer bytes than requested for the end
    // of the input loses the rest and fails the test.
    sal_Int32 SAL_CALL readBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nCount) override
    {
        return readSomeBytes(rData, nCount);
    }
    void SAL_CALL skipBytes(sal_Int32 nCount) override
    {
        m_nPos = std::min(m_aBytes.size(), m_nPos + std::size_t(std::max(nCount, 0)));
    }
    sal_Int32 SAL_CALL available() override { return sal_Int32(m_aBytes.size() - m_nPos); }
    void SAL_CALL closeInput() override {}

private:
    std::string m_aBytes;
    std::size_t m_nChunk;
    // Never exceeds m_aBytes.size(), as reads and skips are both clamped; the subtractions of
    // unsigned sizes rely on that.
    std::size_t m_nPos = 0;
};

// Reads until a call returns 0, so a short read in between does not end it.
std::string readAll(const orv::Reference<io::XInputStream>& xStream)
{
    std::string aText;
    orv::Sequence<sal_Int8> aChunk;
    while (sal_Int32 n = xStream->readBytes(aChunk, 1000))
        aText.append(reinterpret_cast<const char*>(aChunk.getConstArray()), std::size_t(n));
    return aText;
}

struct Element
{
    // Also the name of the file given to gsf, from which the element in the storage gets its name.
    std::string aName;
    std::string aContent; // written zlib-compressed unless bRaw
    bool bRaw = false;
};

class XmlExtractor : public officetest::OfficeFixture
{
protected:
    void SetUp() override
    {
        m_pTempDir = std::make_unique<quortest::TempDir>("xmlextract");
        m_aDir = m_pTempDir->path();
        ASSERT_NO_FATAL_FAILURE(StartOffice({u"libxmlextract.so"}));
        m_xExtractor.set(ServiceFactory()->createInstance(u"com.tav.quor.io.XMLExtractor"),
                         orv::QUERY_THROW);
    }
    void TearDown() override
    {
        // The extractor is released before the base class takes the office down, since it is an
        // object of that office.
        m_xExtractor.clear();
        m_pTempDir.reset();
        OfficeFixture::TearDown();
    }

    // A compound file holding the elements, written by gsf; the elements compressed by Python.
    std::string storage(const std::vector<Element>& rElements)
    {
        // Each call gets a new numbered directory, because copy_file refuses to overwrite and
        // tests use the same element names repeatedly.
        const fs::path aElements = m_aDir / ("elements" + std::to_string(++m_nStorages));
        fs::create_directory(aElements);
        std::vector<std::string> aArgs{"gsf", "createole", (m_aDir / "doc.ole").string()};
        for (const Element& r : rElements)
        {
            const fs::path aPlain = m_aDir / "plain";
            // The temporary stream closes at the end of this statement, so the content is on disk
            // before it is copied or Python reads it. The same plain file is overwritten for each
            // element.
            std::ofstream(aPlain, std::ios::binary) << r.aContent;
            const fs::path aFile = aElements / r.aName;
            if (r.bRaw)
                fs::copy_file(aPlain, aFile);
            else if (run({"/usr/bin/python3", "-c",
                          "import sys, zlib; open(sys.argv[2], 'wb').write("
                          "zlib.compress(open(sys.argv[1], 'rb').read(), 9))",
                          aPlain.string(), aFile.string()}) != 0)
            {
                // ADD_FAILURE records the failure without leaving the test, so the empty result
                // tells the caller to stop.
                ADD_FAILURE() << "Debian's python3 (/usr/bin/python3) could not compress";
                return {};
            }
            aArgs.push_back(aFile.string());
        }
        // Removing the previous document ensures that the bytes read below were written by this
        // call.
        fs::remove(m_aDir / "doc.ole");
        if (run(aArgs) != 0)
        {
            ADD_FAILURE() << "gsf createole failed or is missing: install libgsf-bin";
            return {};
        }
        return readFile(m_aDir / "doc.ole");
    }

    // Keeps two outcomes apart: nullopt when the extractor gave no stream, and an empty string
    // when it gave a stream without bytes.
    std::optional<std::string> extract(const std::string& rBytes, std::size_t nChunk = 65535)
    {
        orv::Reference<io::XInputStream> xXml =
            m_xExtractor->extract(new ChunkSource(rBytes, nChunk));
        if (!xXml.is())
            return std::nullopt;
        return readAll(xXml);
    }

    std::unique_ptr<quortest::TempDir> m_pTempDir;
    fs::path m_aDir;
    int m_nStorages = 0;
    orv::Reference<io::XXMLExtractor> m_xExtractor;
};

// The two texts differ so that a result shows which element it was taken from.
const std::string XML1 = "<?xml version=\"1.0\"?><math><mi>x</mi></math>";
const std::string XML2 = "<?xml version=\"1.0\"?><math><mn>2</mn></math>";

// The last case expects an empty string rather than nullopt: an element that holds compressed
// empty XML still yields a stream.
TEST_F(XmlExtractor, ChoosesTheNewerElementAndFallsBackToTheOlder)
{
    struct Case
    {
        const char* pName;
        std::vector<Element> aElements;
        std::string aExpected;
    } const aCases[] = {
        {"both, newer listed last", {{"XMLFormat", XML1}, {"XMLFormat2", XML2}}, XML2},
        {"both, newer listed first", {{"XMLFormat2", XML2}, {"XMLFormat", XML1}}, XML2},
        {"only the older", {{"Other", "x"}, {"XMLFormat", XML1}}, XML1},
        {"only the newer", {{"XMLFormat2", XML2}}, XML2},
        {"empty XML", {{"XMLFormat", ""}}, ""},
    };
    for (const Case& r : aCases)
    {
        SCOPED_TRACE(r.pName);
        const std::string aDoc = storage(r.aElements);
        ASSERT_FALSE(aDoc.empty());
        EXPECT_EQ(extract(aDoc), r.aExpected);
    }
}

TEST_F(XmlExtractor, GivesNoStreamForWhatIsNoStorageWithXml)
{
    const std::string aWithout = storage({{"Contents", XML1}, {"xmlformat", XML1}});
    const std::string aWith = storage({{"XMLFormat", XML1}});
    ASSERT_FALSE(aWith.empty());
    struct Case
    {
        const char* pName;
        std::string aBytes;
    } const aCases[] = {
        {"empty input", ""},
        {"plain XML", XML1},
        {"storage without the elements (names are case-sensitive)", aWithout},
        {"storage cut in half", aWith.substr(0, aWith.size() / 2)},
        {"storage header only", aWith.substr(0, 512)},
    };
    for (const Case& r : aCases)
    {
        SCOPED_TRACE(r.pName);
        EXPECT_EQ(extract(r.aBytes), std::nullopt);
    }
    // A null source gives a null result rather than an exception.
    EXPECT_FALSE(m_xExtractor->extract({}).is());
}

TEST_F(XmlExtractor, ReadsTheWholeDocumentThroughShortReads)
{
    // A big element keeps the storage many reads long; a short read is no end.
    std::string aXml = "<?xml version=\"1.0\"?><t>";
    // The changing numbers keep the text from compressing too well; the document must stay above
    // 12288 bytes, which takes at least 13 reads at 1000 bytes each.
    for (int i = 0; i < 20000; ++i)
        aXml += "<p>" + std::to_string(i * 7919) + "</p>";
    aXml += "</t>";
    const std::string aDoc = storage({{"XMLFormat2", aXml}});
    ASSERT_GT(aDoc.size(), 3u * 4096u);
    for (std::size_t nChunk : {std::size_t(1000), std::size_t(4096), std::size_t(65535)})
    {
        SCOPED_TRACE(nChunk);
        EXPECT_EQ(extract(aDoc, nChunk), aXml);
    }
}

// The element is stored raw, so inflation fails before giving any byte. The expected result is an
// empty stream, not a missing one.
TEST_F(XmlExtractor, DamagedElementGivesWhatInflatedBeforeTheDamage)
{
    const std::string aDoc = storage({{"XMLFormat", "not compressed at all", true}});
    ASSERT_FALSE(aDoc.empty());
    EXPECT_EQ(extract(aDoc), std::string());
}

TEST_F(XmlExtractor, ResultStreamSeeksAndReadsInPieces)
{
    const std::string aDoc = storage({{"XMLFormat2", XML2}});
    orv::Reference<io::XInputStream> xXml = m_xExtractor->extract(new ChunkSource(aDoc));
    ASSERT_TRUE(xXml.is());
    orv::Reference<io::XSeekable> xSeek(xXml, orv::QUERY_THROW);
    EXPECT_EQ(xSeek->getLength(), sal_Int64(XML2.size()));
    EXPECT_EQ(xXml->available(), sal_Int32(XML2.size()));
    xXml->skipBytes(5);
    EXPECT_EQ(xSeek->getPosition(), 5);
    // The XML declaration is 21 characters long, so reading resumes at the opening math tag. The
    // seek to 0 further down shows that a stream read to its end can be used again.
    xSeek->seek(21);
    EXPECT_EQ(readAll(xXml), XML2.substr(21));
    xSeek->seek(0);
    EXPECT_EQ(readAll(xXml), XML2);
}

// A small element that inflates far: the limit stops it, exactly the limit still passes.
TEST_F(XmlExtractor, InflatedSizeAndDocumentSizeAreLimited)
{
    const std::string aXml(300000, ' ');
    const std::string aDoc = storage({{"XMLFormat", aXml}});
    // Proves that the document itself is small, so that the refusals below come from the inflated
    // size.
    ASSERT_LT(aDoc.size(), 10000u);
    const auto* p = reinterpret_cast<const sal_uInt8*>(aDoc.data());
    struct Case
    {
        // The limit is inclusive: 300000 spaces pass at 300000 and are refused at 299999, with no
        // partial result.
        sal_Size nLimit;
        bool bGiven;
    } const aCases[] = {{299999, false}, {300000, true}, {1 << 20, true}, {65535, false}};
    for (const Case& r : aCases)
    {
        SCOPED_TRACE(r.nLimit);
        const auto aGot = xmlextract::extractXmlFromBytes(p, aDoc.size(), r.nLimit);
        ASSERT_EQ(aGot.has_value(), r.bGiven);
        if (aGot)
        {
            EXPECT_EQ(aGot->size(), aXml.size());
        }
    }
    // Here the document limit is tested, one byte below the size and then exactly at it. Chunks of
    // 100 bytes make the limit count across many reads, not within a single one.
    EXPECT_EQ(xmlextract::extractXml(new ChunkSource(aDoc, 100), aDoc.size() - 1, 1 << 20),
              std::nullopt);
    EXPECT_TRUE(xmlextract::extractXml(new ChunkSource(aDoc, 100), aDoc.size(), 1 << 20));
}

} // namespace
