// A byte stream that also moves bytes by address: a connection offers it through its tunnel
// (XOrvTunnel, cppo/tunnel.hxx), so that code in this process which reads into memory of its
// own, or writes from it, spares the byte sequence between (one copy of every byte each way,
// and a sequence made whenever the size changes).
//
//     if (cppo::DirectStream* p = cppo::DirectStream::of(xConnection))
//         n = p->readDirect(pDest, nSize);
//
// A connection derives from it, constructed with its own interface pointer (the one callers
// hold it by), and answers getSomething for the id below with
// cppo::getSomethingImpl<cppo::DirectStream>(rId, this). The stream lives as long as the
// connection object.

#pragma once

#include <cppo/tunnel.hxx>
#include <osl/piece.h>

namespace cppo
{

class DirectStream
{
public:
    /** What XConnection::read answers for nBytes, read into pDest (room for nBytes); throws as
        read does. */
    virtual sal_Int32 readDirect(sal_Int8* pDest, sal_Int32 nBytes) = 0;
    /** XConnection::write of the nBytes at pSource; throws as write does. */
    virtual void writeDirect(const sal_Int8* pSource, sal_Int32 nBytes) = 0;
    /** writeDirect of the pieces one after the other, in one gathered write where the
        connection has one (a frame's header and body then take one system call); this one
        writes them one by one. */
    virtual void writeDirectGathered(const oslPiece* pPieces, sal_Int32 nPieces);
    /** The bytes of all the pieces: what a gathered write must answer. */
    static sal_Int64 totalSize(const oslPiece* pPieces, sal_Int32 nPieces);

    /** The same 16 bytes in every library, which each keeps a copy of. */
    static const orv::Sequence<sal_Int8>& getOrvTunnelImplementationId()
    {
        static const sal_Int8 ID[16] = {0x5b, 0x1e, 0x7a, 0x3c, 0x0d, 0x44, 0x4f, 0x61,
                                        0x1a, 0x27, 0x6e, 0x13, 0x52, 0x08, 0x7d, 0x39};
        static const orv::Sequence<sal_Int8> aId(ID, 16);
        return aId;
    }

    /** The stream of the object behind xObject, or null. The tunnel's answer counts only when it
        is a stream of this process made by that very object: an object of another process (a
        proxy) could answer any address. */
    template <class T> static DirectStream* of(const orv::Reference<T>& xObject)
    {
        return xObject.is() ? verified(getFromTunnel<DirectStream>(xObject),
                                       static_cast<const void*>(xObject.get()))
                            : nullptr;
    }

protected:
    /** pOwner: the object's interface pointer of the type it is held by. */
    explicit DirectStream(const void* pOwner);
    ~DirectStream();
    DirectStream(const DirectStream&) = delete;
    DirectStream& operator=(const DirectStream&) = delete;

private:
    static DirectStream* verified(DirectStream* pCandidate, const void* pOwner);
};

} // namespace cppo
