// Cross-fading: the two marked objects become one group of a copy of the first, the steps
// between them and a copy of the second. The outlines are brought to the same polygons and
// points, and each step interpolates the points, the place and, when asked, the line colour
// and width and the fill colour.
#pragma once

#include <func/fupoor.hxx>

#include <basegfx/polygon/b2dpolygon.hxx>

#include <vector>

class QdrObject;

namespace qd
{
class FuMorph : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    void DoExecute(QfxRequest& rReq) override;

    using PolyPolygonList = std::vector<basegfx::B2DPolyPolygon>;

    /** The polygon with that many points spread evenly along it. */
    static basegfx::B2DPolygon ExpandPolygon(const basegfx::B2DPolygon& rPoly, std::size_t nNew);
    /** The index of the polygon's point nearest to the point (the lowest among equals). */
    static std::size_t NearestPointIndex(const basegfx::B2DPolygon& rPoly,
                                         const basegfx::B2DPoint& rPoint);
    /** The small polygon gets the big one's point count and starts where the big one does. */
    static void EqualizePointCount(basegfx::B2DPolygon& rSmall, const basegfx::B2DPolygon& rBig);
    /** The smaller poly-polygon gets points standing for the bigger one's further polygons. */
    static void AddMissingPolygons(basegfx::B2DPolyPolygon& rSmaller,
                                   const basegfx::B2DPolyPolygon& rBigger);
    /** The steps between the two (of equal polygons and points), in order. */
    static bool MorphPolygons(const basegfx::B2DPolyPolygon& rStart,
                              const basegfx::B2DPolyPolygon& rEnd, sal_uInt16 nSteps,
                              PolyPolygonList& rList);
    /** The step at the factor: 0 the start, 1 the end. */
    static basegfx::B2DPolyPolygon CreateMorphedPolyPolygon(const basegfx::B2DPolyPolygon& rStart,
                                                            const basegfx::B2DPolyPolygon& rEnd,
                                                            double fMorphingFactor);

private:
    FuMorph(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc, QfxRequest& rReq);
    void InsertMorphedObjects(const PolyPolygonList& rList, bool bAttributeFade,
                              const QdrObject& rObj1, const QdrObject& rObj2);
};
} // namespace qd
