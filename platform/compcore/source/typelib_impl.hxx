// Internal access to the type registry.
#pragma once

#include <orv/genimpl.hxx>
#include <typelib/typedescription.h>

namespace com::tav::quor::orv::impl
{
const gen::TypeEntry* findEntry(const rtl_uString* pName);
const gen::TypeEntry* findExceptionByCxxName(const char* pMangled);
// The registry's reference of a name (not acquired; valid for the process).
typelib_TypeDescriptionReference* refByAsciiName(const char* pName, typelib_TypeClass eHint);
// The description of a reference (not acquired; valid for the process), or null.
typelib_TypeDescription* describe(typelib_TypeDescriptionReference* pRef);
// queryInterface on a binary interface (dispatch position 0): an acquired interface or null.
void* SAL_CALL binaryQueryInterface(void* pInterface, typelib_TypeDescriptionReference* pType);
} // namespace com::tav::quor::orv::impl
