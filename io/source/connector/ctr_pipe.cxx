// The pipe connection of the connector: reads, writes and closes a named pipe of the system layer.
#include "connector.hxx"

#include <com/tav/quor/io/IOException.hxx>

namespace io = com::tav::quor::io;
using rtl::OUString;

namespace stoc_connector
{

// Wraps one system pipe as a connection: read and write on sequences pass to the direct methods,
// which test m_nStatus first and turn a failed transfer into an IOException. open has to succeed
// before bytes can move. The description is built here from the address of m_pipe, which stays the
// same when open assigns a pipe to that field.
PipeConnection::PipeConnection(const OUString& rConnectionDescription)
    : cppo::DirectStream(static_cast<connection::XConnection*>(this)), m_nStatus(0),
      m_sDescription(uniqueDescription(rConnectionDescription, &m_pipe))
{
    g_moduleCount.acquire();
}

PipeConnection::~PipeConnection()
{
    g_moduleCount.release();
}

bool PipeConnection::open(const OUString& rName)
{
    m_pipe = osl::Pipe(rName, osl_Pipe_OPEN);
    return m_pipe.is();
}

sal_Int32 PipeConnection::read(orv::Sequence<sal_Int8>& rReadBytes, sal_Int32 nBytesToRead)
{
    checkReadCount(nBytesToRead, this);
    // The sequence keeps the requested length even after a short read; only the returned count
    // tells how many bytes are valid.
    if (rReadBytes.getLength() != nBytesToRead)
        rReadBytes.realloc(nBytesToRead);
    return readDirect(rReadBytes.getArray(), nBytesToRead);
}

sal_Int32 PipeConnection::readDirect(sal_Int8* pDest, sal_Int32 nBytesToRead)
{
    if (m_nStatus)
        throw io::IOException();
    checkReadCount(nBytesToRead, this);
    // A short count is the end of the stream; -1 is no count at all but a failure.
    sal_Int32 nRead = m_pipe.read(pDest, nBytesToRead);
    if (nRead < 0)
        throw io::IOException();
    return nRead;
}

void PipeConnection::write(const orv::Sequence<sal_Int8>& rData)
{
    writeDirect(rData.getConstArray(), rData.getLength());
}

void PipeConnection::writeDirect(const sal_Int8* pSource, sal_Int32 nBytes)
{
    // The status comes first, so a closed pipe is not written to. A partly written buffer counts
    // as a failure too.
    if (m_nStatus || m_pipe.write(pSource, nBytes) != nBytes)
        throw io::IOException();
}

void PipeConnection::writeDirectGathered(const oslPiece* pPieces, sal_Int32 nPieces)
{
    if (m_nStatus || m_pipe.writeGathered(pPieces, nPieces) != totalSize(pPieces, nPieces))
        throw io::IOException();
}

sal_Int64 PipeConnection::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl<cppo::DirectStream>(rId, this);
}

void PipeConnection::flush() {}

void PipeConnection::close()
{
    // The atomic increment gives 1 to a single caller, so threads closing together close the pipe
    // once.
    if (++m_nStatus == 1)
        m_pipe.close();
}

OUString PipeConnection::getDescription()
{
    return m_sDescription;
}

} // namespace stoc_connector
