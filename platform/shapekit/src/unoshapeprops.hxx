// The properties an API shape reads from and writes to its drawing object: one table for all
// kinds, each entry saying which object kinds have it. Setters check the value completely before
// they change the object, so a refused value leaves the object as it was.

#pragma once

#include <orv/Any.hxx>
#include <orv/Type.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <vector>

class QdrObject;

struct QvxObjectProperty
{
    const char16_t* pName;
    com::tav::quor::orv::Type (*pType)();
    /** Whether objects of that kind (identifier of the drawing layer's inventor) have it. */
    bool (*pApplies)(sal_uInt16 nKind);
    com::tav::quor::orv::Any (*pGet)(const QdrObject& rObj);
    /** False, with the object unchanged, for a value of the wrong type or out of range. */
    bool (*pSet)(QdrObject& rObj, const com::tav::quor::orv::Any& rValue);
};

/** The entry of that name for the kind, or null. */
const QvxObjectProperty* QvxFindObjectProperty(sal_uInt16 nKind, const rtl::OUString& rName);

/** Every entry the kind has, in table order. */
std::vector<const QvxObjectProperty*> QvxObjectProperties(sal_uInt16 nKind);
