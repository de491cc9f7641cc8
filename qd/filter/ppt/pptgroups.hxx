// Groups and glued connectors of the binary import: the objects made of a page's shapes put
// into the group objects the file's groups become (each turned about its middle), and
// connectors glued to the objects their rules name.
#pragma once

#include <filter/ppt/pptrecords.hxx>

#include <shapekit/svdtypes.hxx>

#include <map>
#include <set>
#include <utility>
#include <vector>

class QdrObject;
class QdrObjGroup;
class QdrObjList;
class QdrModel;

namespace qd::ppt
{
/** Puts a page's objects where their shapes' groups put them. */
class GroupPlacer
{
public:
    GroupPlacer(QdrObjList& rPage, QdrModel& rModel, const std::vector<ShapeGroup>& rGroups);

    /** Inserts the object into the list of the shape's innermost group (made, with the groups
        around it, when it is the first object there), or onto the page. */
    void Insert(QdrObject* pObj, const Shape& rShape);

    /** Turns each group made about its middle, inner ones first, as the file turns them. */
    void Finish();

    /** Puts the groups made, with their members, on the layer. */
    void SetLayer(QdrLayerID nLayer);

private:
    QdrObjList& ListOf(sal_uInt32 nGroup, int nDepth);

    QdrObjList& mrPage;
    QdrModel& mrModel;
    const std::vector<ShapeGroup>& mrGroups;
    std::map<sal_uInt32, QdrObjGroup*> maMade; // by group number, in the order made
    std::vector<sal_uInt32> maOrder;
};

/** Whether the shape type is a connector's (straight, bent or curved). */
bool IsConnectorType(sal_uInt16 nShapeType);

/** The ids of the connectors that a rule glues to at least one shape the page has. */
std::set<sal_uInt32> GluedConnectors(const Page& rPage);

/** Glues the connector objects made of the page's shapes to the objects of the shapes their
    rules name, at the glue points of their connection sites; an end whose shape has no object
    stays where the file put it. */
void GlueConnectors(const Page& rPage,
                    const std::vector<std::pair<QdrObject*, const Shape*>>& rPlaced);

/** The drawing layer's glue point of a shape type's connection site; 0xFFFF (the one the
    route takes) for a site the drawing layer has no glue point for (an ellipse's sites
    between its sides are glue points of the object's own, which gluing makes). */
sal_uInt16 GlueIdOfSite(sal_uInt16 nShapeType, sal_uInt32 nSite);

} // namespace qd::ppt
