// The streams of this process's connections, so that a tunnel's answer is taken only from the
// object that made the stream (see cppo/directstream.hxx).
#include <cppo/directstream.hxx>

#include <mutex>
#include <unordered_map>

namespace cppo
{
namespace
{
// Neither is destroyed: connections may still end while the process exits.
std::mutex& streamsMutex()
{
    static auto* pMutex = new std::mutex;
    return *pMutex;
}

// Each live stream and the interface pointer of the object it belongs to.
std::unordered_map<const DirectStream*, const void*>& streams()
{
    static auto* pStreams = new std::unordered_map<const DirectStream*, const void*>;
    return *pStreams;
}
} // namespace

DirectStream::DirectStream(const void* pOwner)
{
    std::lock_guard aGuard(streamsMutex());
    streams()[this] = pOwner;
}

DirectStream::~DirectStream()
{
    std::lock_guard aGuard(streamsMutex());
    streams().erase(this);
}

void DirectStream::writeDirectGathered(const oslPiece* pPieces, sal_Int32 nPieces)
{
    for (sal_Int32 i = 0; i < nPieces; ++i)
        writeDirect(static_cast<const sal_Int8*>(pPieces[i].pData), pPieces[i].nSize);
}

sal_Int64 DirectStream::totalSize(const oslPiece* pPieces, sal_Int32 nPieces)
{
    sal_Int64 n = 0;
    for (sal_Int32 i = 0; i < nPieces; ++i)
        n += pPieces[i].nSize;
    return n;
}

DirectStream* DirectStream::verified(DirectStream* pCandidate, const void* pOwner)
{
    if (!pCandidate)
        return nullptr;
    std::lock_guard aGuard(streamsMutex());
    auto it = streams().find(pCandidate);
    return it != streams().end() && it->second == pOwner ? pCandidate : nullptr;
}
} // namespace cppo
