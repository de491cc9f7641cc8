// Values on the wire, by type description: every type class is written and read generically,
// so no interface needs code of its own. Interfaces are left to the bridge (ObjectMapper),
// which turns them into object identifiers and back.
#pragma once

#include "wire.hxx"

#include <orv/any.h>
#include <typelib/typedescription.h>

namespace vrp
{
class ObjectMapper
{
public:
    // Writes the identifier of pInterface (null: the empty identifier), exporting it if needed.
    virtual void writeInterface(Writer& rWriter, void* pInterface,
                                typelib_InterfaceTypeDescription* pType) = 0;
    // The interface an identifier stands for, acquired, or null for the empty identifier.
    virtual void* readInterface(Reader& rReader, typelib_InterfaceTypeDescription* pType) = 0;

protected:
    ~ObjectMapper() = default;
};

// The description of a reference (process lifetime, not acquired), or null.
typelib_TypeDescription* describe(typelib_TypeDescriptionReference* pRef);
// The description (process lifetime) of a type name read from the wire, which must name a type
// of class eClass that this process knows. Names too long or nested too deep are refused
// before the type library is asked, and a name it does not know leaves no entry there.
typelib_TypeDescription* readNamedType(Reader& rReader, typelib_TypeClass eClass);

void writeType(Writer& rWriter, typelib_TypeDescriptionReference* pType);
// An acquired reference to a type this process knows.
typelib_TypeDescriptionReference* readType(Reader& rReader);

// pValue holds a value of the described type in the binary representation.
void writeValue(Writer& rWriter, const void* pValue, typelib_TypeDescription* pTD,
                ObjectMapper& rMapper);
// Constructs a value of the described type in the uninitialised memory pMem. When it throws,
// nothing is left constructed.
void readValue(Reader& rReader, void* pMem, typelib_TypeDescription* pTD, ObjectMapper& rMapper,
               int nDepth = 0);

void writeAny(Writer& rWriter, const orv_Any* pAny, ObjectMapper& rMapper);
void readAny(Reader& rReader, orv_Any* pDest, ObjectMapper& rMapper, int nDepth = 0);
} // namespace vrp
