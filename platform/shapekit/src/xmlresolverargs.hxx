#pragma once

// What the graphic and embedded-object resolvers share: their one initialisation argument.

#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <cppo/weak.hxx>
#include <orv/Any.hxx>
#include <orv/Sequence.hxx>

namespace qvx
{
/** The storage of a resolver's initialize: exactly one, given once (rCurrent still empty). */
inline com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage> ResolverStorageArgument(
    const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rArguments,
    const com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage>& rCurrent,
    cppo::OWeakObject* pContext)
{
    com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage> xStorage;
    if (rArguments.getLength() != 1 || !(rArguments[0] >>= xStorage) || !xStorage.is())
        throw com::tav::quor::lang::IllegalArgumentException(
            u"a resolver takes one argument, the package storage", pContext, 0);
    if (rCurrent.is())
        throw com::tav::quor::lang::IllegalArgumentException(
            u"the resolver has its storage already", pContext, 0);
    return xStorage;
}
} // namespace qvx
