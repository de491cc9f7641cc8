// The parts of the storage natives that move bytes, free of JNI, so that they can be tried
// with any stream and any offsets and lengths a Java caller may pass.

#pragma once

#include <com/tav/quor/io/XInputStream.hxx>
#include <orv/Reference.hxx>
#include <sal/types.h>

namespace connectivity::hsqldb
{
namespace orv = com::tav::quor::orv;
namespace io = com::tav::quor::io;

/** Whether [off, off + len) lies inside an array of nArrayLength elements. */
bool rangeInside(sal_Int32 nArrayLength, sal_Int32 off, sal_Int32 len);

/** Reads up to nMax bytes into pDest and answers how many came: never more than nMax, nor than
    the stream claims or actually delivered; 0 at the end. */
sal_Int32 readBytesInto(const orv::Reference<io::XInputStream>& xInput, sal_Int8* pDest,
                        sal_Int32 nMax);

/** Skips n bytes in pieces of at most 2147483647 and answers how many were skipped: a piece the
    stream failed on ends the skipping and does not count. */
sal_Int64 skipInPieces(const orv::Reference<io::XInputStream>& xInput, sal_Int64 n);

} // namespace connectivity::hsqldb
