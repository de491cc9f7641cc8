// The XML namespaces that attributes of foreign vocabularies kept in a pool use, by prefix:
// what an export must declare to write those attributes back. Taken from the pool when the map
// is made, so that it stays sound when the pool goes before it.

#pragma once

#include <com/tav/quor/orv/XInterface.hxx>
#include <orv/Reference.hxx>
#include <sal/types.h>

#include <initializer_list>

class QfxItemPool;

namespace qvx
{
/** A name access from prefix to namespace URI over the pool's attribute container items of
    the given which-ids (QvxXMLAttrContainerItem); the first namespace met for a prefix wins.
    */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
NamespaceMap_createInstance(std::initializer_list<sal_uInt16> aWhichIds, QfxItemPool& rPool);
} // namespace qvx
