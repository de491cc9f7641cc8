// The C++ environment's two mappings to and from the binary one, looked up once for the
// process, and a binary value taken over into a C++ any: what callers that dispatch through the
// binary environment themselves need on both sides of the call.
#pragma once

#include <orv/Any.hxx>
#include <orv/mapping.h>
#include <typelib/typedescription.h>

namespace com::tav::quor::orv
{
/** The mapping from C++ interfaces to binary ones; built in, so never null. */
orv_Mapping* cppToBinaryMapping();
/** The mapping from binary interfaces to C++ ones; built in, so never null. */
orv_Mapping* binaryToCppMapping();
/** A C++ any holding a copy of the binary value of the described type; the value stays the
    caller's. */
Any anyFromBinary(void* pData, typelib_TypeDescription* pTD);
} // namespace com::tav::quor::orv
