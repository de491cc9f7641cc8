// Reading a stream of the document's own package whole into memory, within bounds: the
// document's content names the stream, so neither its size nor its end can be trusted.
#pragma once

#include <com/tav/quor/io/XInputStream.hxx>
#include <orv/Reference.hxx>
#include <basetools/stream.hxx>

#include <memory>

namespace qd
{
/** The most a package stream read whole may hold: far above any picture a slide shows. */
inline constexpr sal_uInt64 DOCUMENT_STREAM_CEILING = sal_uInt64(256) << 20;

/** The whole stream in memory, or nothing when it declares (nDeclared, -1 for no declared
    length) or holds more than nCeiling bytes, or more than it declared. Reading stops at the
    first byte past the bound. */
std::unique_ptr<QvStream>
ReadWholeBounded(const com::tav::quor::orv::Reference<com::tav::quor::io::XInputStream>& xIn,
                 sal_Int64 nDeclared, sal_uInt64 nCeiling = DOCUMENT_STREAM_CEILING);
} // namespace qd
