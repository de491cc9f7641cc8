// The model's named tables as name containers: dashes (drawing.LineDash), gradients and
// transparency gradients (awt.Gradient), hatches (drawing.Hatch), fill bitmaps (their URL, a
// string: bitmaps have no component form here) and line ends, the markers
// (drawing.PolyPolygonBezierCoords). Values are checked as the items that carry them check
// them. A table holds its model weakly: once the model is gone each call but the element type
// raises a disposed error.

#pragma once

#include <com/tav/quor/orv/XInterface.hxx>
#include <orv/Reference.hxx>

class QdrModel;

com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
QvxOrvDashTable_createInstance(QdrModel* pModel);
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
QvxOrvGradientTable_createInstance(QdrModel* pModel);
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
QvxOrvHatchTable_createInstance(QdrModel* pModel);
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
QvxOrvBitmapTable_createInstance(QdrModel* pModel);
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
QvxOrvTransGradientTable_createInstance(QdrModel* pModel);
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
QvxOrvMarkerTable_createInstance(QdrModel* pModel);
