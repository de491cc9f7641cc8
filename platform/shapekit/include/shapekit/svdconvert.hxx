// An object's outline as polygons, as the drawing layer turns objects into polygon objects:
// paths as their points (control points of curves left out), rectangles by their corners,
// ellipses and their parts by points along them.

#pragma once

#include <basetools/poly.hxx>

class QdrObject;

/** The outline in model coordinates; empty for objects without one (groups, pictures, text
    frames, connectors ...). */
PolyPolygon QdrGetOutline(const QdrObject& rObj);
