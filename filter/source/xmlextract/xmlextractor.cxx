// The XML extractor: finds the compressed XML stream of a compound storage document and hands
// it out inflated, as an input stream of its own.
//
// Both the document and the inflated XML come from outside, so each is held to a size limit:
// a document larger than the limit, or one whose XML inflates past it, gives no stream.

#include "xmlextractor.hxx"

#include <office/componentlibrary.hxx>

#include <com/tav/quor/io/BufferSizeExceededException.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/NotConnectedException.hxx>
#include <com/tav/quor/io/XSeekable.hxx>
#include <com/tav/quor/io/XXMLExtractor.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <osl/mutex.hxx>

#include <algorithm>
#include <cstring>
#include <utility>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace io = com::tav::quor::io;
using rtl::OUString;

namespace xmlextract
{

namespace
{

// Provides the extractor as a component: the entry table at the end leads the library to
// createExtractor, whose object answers extract by running extractXml under both size limits and
// moving the bytes into a MemoryInputStream. From then on the stream stands alone and needs
// neither the source nor the extractor. Its calls take the stream's own mutex and then check that
// it is still open, so position, data and closed state change together. The counter here is shared
// with the factory through the table.
cppo::ModuleCount g_moduleCount;

OUString implementationName()
{
    return u"com.tav.quor.comp.io.XMLExtractor";
}

// The sequence is built on the first call and shared by later ones.
orv::Sequence<OUString> serviceNames()
{
    static const orv::Sequence<OUString> s_aNames = []
    {
        osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
        return orv::Sequence<OUString>{OUString(u"com.tav.quor.io.XMLExtractor")};
    }();
    return s_aNames;
}

// The inflated XML as a seekable input stream that owns its bytes.
class MemoryInputStream : public cppo::WeakImplHelper2<io::XInputStream, io::XSeekable>
{
public:
    explicit MemoryInputStream(std::vector<sal_uInt8> aData) : m_aData(std::move(aData)) {}

    sal_Int32 SAL_CALL readBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nCount) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkOpen();
        if (nCount < 0)
            throw io::BufferSizeExceededException(u"negative byte count", *this);
        // Clamping to the rest makes a read at the end return 0 with an empty sequence: at
        // position 40 of 44 bytes, a request for 1000 gives 4. The result fits sal_Int32 because
        // it never exceeds nCount.
        const sal_Size nGive = std::min(sal_Size(nCount), m_aData.size() - m_nPos);
        rData.realloc(sal_Int32(nGive));
        std::memcpy(rData.getArray(), m_aData.data() + m_nPos, nGive);
        m_nPos += nGive;
        return sal_Int32(nGive);
    }
    // Everything is already in memory, so there is no shorter amount to offer than readBytes
    // gives.
    sal_Int32 SAL_CALL readSomeBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nMax) override
    {
        return readBytes(rData, nMax);
    }
    void SAL_CALL skipBytes(sal_Int32 nCount) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkOpen();
        if (nCount < 0)
            throw io::BufferSizeExceededException(u"negative byte count", *this);
        // Skipping past the end stops at the end and is no error, unlike seek.
        m_nPos = std::min(m_aData.size(), m_nPos + sal_Size(nCount));
    }
    sal_Int32 SAL_CALL available() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkOpen();
        // The data size can exceed what the return type holds, so the answer is capped.
        return sal_Int32(std::min<sal_Size>(m_aData.size() - m_nPos, SAL_MAX_INT32));
    }
    void SAL_CALL closeInput() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // Closing a second time therefore throws NotConnectedException, like any other call after
        // the first close.
        checkOpen();
        m_bClosed = true;
        m_aData.clear();
        // Clearing alone would keep the capacity, and a client may hold the closed stream for
        // long.
        m_aData.shrink_to_fit();
        m_nPos = 0;
    }

    void SAL_CALL seek(sal_Int64 nLocation) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkOpen();
        // A position equal to the length is allowed; the next read then returns 0.
        if (nLocation < 0 || sal_uInt64(nLocation) > m_aData.size())
            throw lang::IllegalArgumentException(u"position outside the stream", *this, 0);
        m_nPos = sal_Size(nLocation);
    }
    sal_Int64 SAL_CALL getPosition() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkOpen();
        return sal_Int64(m_nPos);
    }
    sal_Int64 SAL_CALL getLength() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkOpen();
        return sal_Int64(m_aData.size());
    }

private:
    // Callers hold m_aMutex already, so the stream cannot be closed between this check and their
    // work.
    void checkOpen()
    {
        if (m_bClosed)
            throw io::NotConnectedException(u"stream closed", *this);
    }

    osl::Mutex m_aMutex;
    std::vector<sal_uInt8> m_aData;
    // Stays at or below m_aData.size(), since the subtractions in readBytes and available would
    // otherwise wrap around.
    sal_Size m_nPos = 0;
    bool m_bClosed = false;
};

class XMLExtractor : public cppo::WeakImplHelper1<io::XXMLExtractor>
{
public:
    explicit XMLExtractor(orv::Reference<orv::XComponentContext> xContext)
        : m_xContext(std::move(xContext))
    {
    }

    orv::Reference<io::XInputStream>
        SAL_CALL extract(const orv::Reference<io::XInputStream>& xStream) override
    {
        auto aXml = extractXml(xStream, MAX_DOCUMENT_SIZE, MAX_XML_SIZE);
        // Only a missing result gives a null reference; XML of zero length still becomes a stream.
        if (!aXml)
            return {};
        return new MemoryInputStream(std::move(*aXml));
    }

private:
    orv::Reference<orv::XComponentContext> m_xContext;
};

orv::Reference<orv::XInterface>
createExtractor(const orv::Reference<orv::XComponentContext>& xContext)
{
    // The cast picks one path to XInterface, which the class also reaches through the interface it
    // implements.
    return static_cast<cppo::OWeakObject*>(new XMLExtractor(xContext));
}

// The row of nulls ends the table, which is passed on without a count, so new entries go before
// it.
const cppo::ImplementationEntry g_entries[] = {
    {createExtractor, implementationName, serviceNames, cppo::createSingleComponentFactory,
     &g_moduleCount, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

} // namespace

} // namespace xmlextract

OFFICE_COMPONENT_LIBRARY(xmlextract::g_entries)
