// Image maps as automation objects: an area (rectangle, circle or polygon) is a property set
// with "URL", "Name", "IsActive" and its geometry ("Boundary"; "Center" and "Radius";
// "Polygon"), whose events the owner names; an image map is an index container of areas. The
// objects keep their own values until an image map is filled from them.

#pragma once

#include <uitools/imap.hxx>

#include <com/tav/quor/orv/XInterface.hxx>
#include <orv/Reference.hxx>
#include <sal/types.h>

#include <span>

/** An event an area supports, by id and by the name the events access lists it under. */
struct QvEventDescription
{
    sal_uInt16 mnEvent;
    const char16_t* mpEventName;
};
using QvEventDescriptions = std::span<const QvEventDescription>;

com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
QvOrvImageMapRectangleObject_createInstance(QvEventDescriptions aEvents);
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
QvOrvImageMapCircleObject_createInstance(QvEventDescriptions aEvents);
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
QvOrvImageMapPolygonObject_createInstance(QvEventDescriptions aEvents);

/** An image map holding an area object for each area of the map. */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
QvOrvImageMap_createInstance(const ImageMap& rMap, QvEventDescriptions aEvents);
/** Fills the map from an image map object of this library; false, and the map unchanged, for
    any other object. */
bool QvOrvImageMap_fillImageMap(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xImageMap,
    ImageMap& rMap);
