// The implementation tunnel (XOrvTunnel): a class keeps a 16-byte id of its own, and its
// objects answer getSomething with their address for that id, so that code which knows the
// class can reach the object behind an interface reference.
//
//     sal_Int64 OMyTable::getSomething(const orv::Sequence<sal_Int8>& rId)
//     {
//         if (sal_Int64 n = cppo::getSomethingImpl(rId, this))
//             return n;
//         return OBase::getSomething(rId);
//     }
//     OMyTable* p = cppo::getFromTunnel<OMyTable>(xObject);
//
// T::getOrvTunnelImplementationId() stays an out-of-line static of T (made once with
// createTunnelId), so that every library asking for T compares with the same bytes.

#pragma once

#include <cppo/detail/base.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <rtl/uuid.h>

#include <cstring>

namespace cppo
{

/** A new 16-byte id; a class makes its own once and keeps it. */
inline orv::Sequence<sal_Int8> createTunnelId()
{
    orv::Sequence<sal_Int8> aId(16);
    rtl_createUuid(reinterpret_cast<sal_uInt8*>(aId.getArray()), nullptr, false);
    return aId;
}

/** True when rId holds the 16 bytes of rOwnId. */
inline bool isTunnelId(const orv::Sequence<sal_Int8>& rId, const orv::Sequence<sal_Int8>& rOwnId)
{
    return rId.getLength() == 16 && rOwnId.getLength() == 16 &&
           std::memcmp(rId.getConstArray(), rOwnId.getConstArray(), 16) == 0;
}

/** getSomething's answer for class T: the object's address when rId is T's id, else 0 (a
    derived class then asks its base). */
template <class T> sal_Int64 getSomethingImpl(const orv::Sequence<sal_Int8>& rId, T* pThis)
{
    return isTunnelId(rId, T::getOrvTunnelImplementationId()) ? reinterpret_cast<sal_Int64>(pThis)
                                                              : 0;
}

/** The T behind an object, asked through its tunnel with T's id; null when the object has no
    tunnel or is no T. */
template <class T> T* getFromTunnel(const orv::Reference<orv::XInterface>& xObject)
{
    orv::Reference<lang::XOrvTunnel> xTunnel(xObject, orv::QUERY);
    if (!xTunnel.is())
        return nullptr;
    return reinterpret_cast<T*>(xTunnel->getSomething(T::getOrvTunnelImplementationId()));
}

} // namespace cppo
