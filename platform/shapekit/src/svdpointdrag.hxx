// The running drag of points of marked paths (QdrView::BegDragPoints, BegInsObjPoint).

#pragma once

#include <shapekit/svdopath.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/svdview.hxx>

#include <memory>
#include <vector>

struct QdrView::PointDragState
{
    struct Path
    {
        QdrPathObj* pPath;
        // the points the drag moves from (after an insertion)
        PolyPolygon aBase;
        // made before the drag (and the insertion) changed the path
        std::unique_ptr<QdrUndoAction> pUndo;
    };
    std::vector<Path> aPaths;
    // A control point's handle drags that control point alone.
    QdrPathObj* pControlPath = nullptr;
    sal_uInt16 nControlIndex = 0;
};
