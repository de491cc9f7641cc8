// The document object as the service factory of its document: its tables (one of each kind
// per document), settings, numbering rules, page backgrounds, image-map areas, text fields,
// its XML namespaces, the package resolvers and shapes by service name.

#include <unoapi/unobackground.hxx>
#include <unoapi/unodefaults.hxx>
#include <unoapi/unomodel.hxx>
#include <unoapi/unopresshape.hxx>
#include <unoapi/unosettings.hxx>

#include <docmodel/drawdoc.hxx>
#include <filter/grf/grffilter.hxx>

#include <guikit/svapp.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/unonamespacemap.hxx>
#include <shapekit/unonumrules.hxx>
#include <shapekit/unotextfield.hxx>
#include <shapekit/unoshape.hxx>
#include <shapekit/unoshapefactory.hxx>
#include <shapekit/unoxtable.hxx>
#include <shapekit/xmleohlp.hxx>
#include <shapekit/xmlgraphichelper.hxx>

#include <com/tav/quor/lang/NoSupportException.hxx>
#include <com/tav/quor/lang/ServiceNotRegisteredException.hxx>

#include <iterator>
#include <string_view>

namespace orv = com::tav::quor::orv;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
// The tables' services, in the order the factory lists them.
constexpr const char16_t* TABLE_SERVICES[] = {u"com.tav.quor.drawing.DashTable",
                                              u"com.tav.quor.drawing.GradientTable",
                                              u"com.tav.quor.drawing.HatchTable",
                                              u"com.tav.quor.drawing.BitmapTable",
                                              u"com.tav.quor.drawing.TransparencyGradientTable",
                                              u"com.tav.quor.drawing.MarkerTable"};

// Shared by createInstance, which compares against it, and getAvailableServiceNames, which lists
// it, so the name made and the name listed cannot drift apart.
constexpr char16_t NUMBERING_RULES_SERVICE[] = u"com.tav.quor.text.NumberingRules";
// a page's background, free-standing until a page takes it
constexpr char16_t BACKGROUND_SERVICE[] = u"com.tav.quor.drawing.Background";
// image-map areas, for a graphic's "ImageMap"
constexpr const char16_t* IMAGE_MAP_SERVICES[] = {u"com.tav.quor.image.ImageMapRectangleObject",
                                                  u"com.tav.quor.image.ImageMapCircleObject",
                                                  u"com.tav.quor.image.ImageMapPolygonObject"};
// text fields by kind; the document makes them without listing them
struct NamedField
{
    // The complete service name; createInstance compares it as a whole, not as a prefix.
    const char16_t* pService;
    QvxTextFieldKind eKind;
};
// The two DateTime names differ only in their module part and give different field kinds. Three of
// these names begin with QD_PRESENTATION_PREFIX, as placeholder shapes do, so createInstance goes
// through this list before it hands a name to CreateShape.
constexpr NamedField TEXT_FIELDS[] = {
    {u"com.tav.quor.text.TextField.DateTime", QVX_TEXTFIELD_DATETIME},
    {u"com.tav.quor.presentation.TextField.Header", QVX_TEXTFIELD_HEADER},
    {u"com.tav.quor.presentation.TextField.Footer", QVX_TEXTFIELD_FOOTER},
    {u"com.tav.quor.presentation.TextField.DateTime", QVX_TEXTFIELD_PRESENTATION_DATETIME},
};
// the prefixes of the foreign XML attributes the document keeps, for an export to declare
constexpr char16_t NAMESPACE_MAP_SERVICE[] = u"com.tav.quor.xml.NamespaceMap";
constexpr char16_t GRAPHIC_EXPORT_FILTER_SERVICE[] = u"com.tav.quor.drawing.GraphicExportFilter";
// the package resolvers, without a storage until one is given through their XInitialization
constexpr char16_t EXPORT_GRAPHIC_RESOLVER[] = u"com.tav.quor.document.ExportGraphicObjectResolver";
// The export and import names of a resolver lead to the same helper in createInstance; which of
// the two was asked for decides only between its Write and Read mode.
constexpr char16_t IMPORT_GRAPHIC_RESOLVER[] = u"com.tav.quor.document.ImportGraphicObjectResolver";
constexpr char16_t EXPORT_OBJECT_RESOLVER[] = u"com.tav.quor.document.ExportEmbeddedObjectResolver";
constexpr char16_t IMPORT_OBJECT_RESOLVER[] = u"com.tav.quor.document.ImportEmbeddedObjectResolver";

using TableMaker = orv::Reference<orv::XInterface> (*)(QdrModel*);

// Pairs the model's member that keeps a table with the function that makes it.
struct NamedTable
{
    // A pointer to member rather than a reference, so that one static list serves every document
    // object; createInstance applies it to its own object.
    orv::Reference<orv::XInterface> QdXBrevantDocument::*pMember;
    TableMaker pMake;
};

// Never returns, so a caller may rely after the call on whatever it tested before it. The context
// becomes the exception's source object.
[[noreturn]] void notRegistered(const OUString& rServiceName, cppo::OWeakObject* pContext)
{
    throw lang::ServiceNotRegisteredException("the document makes no \"" + rServiceName + "\"",
                                              pContext);
}
} // namespace

// Tries the document's own names in turn, each by exact comparison, and leaves the rest to
// CreateShape. The tables and the drawing defaults are kept in members and handed out again; the
// other branches store nothing in the model.
orv::Reference<orv::XInterface> QdXBrevantDocument::createInstance(const OUString& rServiceName)
{
    // Held through the whole call, CreateShape included, so two threads cannot both find a table
    // member empty and make the table twice.
    SolarMutexGuard aGuard;
    // Raises DisposedException once the document is gone, before any name is looked at.
    QdDrawDocument& rDoc = CheckedDoc();
    // Entries pair with TABLE_SERVICES by position: index 2 is HatchTable there and mxHatchTable
    // here, so a new table goes at the same place in both. The list stands inside the method
    // because the members it points to are private.
    static const NamedTable TABLES[] = {
        {&QdXBrevantDocument::mxDashTable, &QvxOrvDashTable_createInstance},
        {&QdXBrevantDocument::mxGradientTable, &QvxOrvGradientTable_createInstance},
        {&QdXBrevantDocument::mxHatchTable, &QvxOrvHatchTable_createInstance},
        {&QdXBrevantDocument::mxBitmapTable, &QvxOrvBitmapTable_createInstance},
        {&QdXBrevantDocument::mxTransGradientTable, &QvxOrvTransGradientTable_createInstance},
        {&QdXBrevantDocument::mxMarkerTable, &QvxOrvMarkerTable_createInstance},
    };
    // Catches an entry added to only one of the lists; it compares the lengths, not the order.
    static_assert(std::size(TABLES) == std::size(TABLE_SERVICES));
    for (std::size_t i = 0; i < std::size(TABLES); ++i)
    {
        if (rServiceName != TABLE_SERVICES[i])
            continue;
        // A reference to the member itself, so the assignment below fills the model's own slot.
        // The first request for a table makes it and later ones return the same object.
        orv::Reference<orv::XInterface>& rTable = this->*TABLES[i].pMember;
        if (!rTable.is())
            rTable = TABLES[i].pMake(&rDoc);
        return rTable;
    }
    if (rServiceName == NUMBERING_RULES_SERVICE)
        return orv::Reference<orv::XInterface>(QvxCreateNumRule(&rDoc), orv::QUERY);
    if (rServiceName == BACKGROUND_SERVICE)
        return static_cast<cppo::OWeakObject*>(new QdOrvPageBackground);
    if (rServiceName == u"com.tav.quor.drawing.Defaults")
    {
        // Kept like the tables: made on the first request from this model, then returned again.
        if (!mxDrawingPool.is())
            mxDrawingPool = static_cast<cppo::OWeakObject*>(new QdOrvDrawPool(*this));
        return mxDrawingPool;
    }
    // The general name works in both kinds of document, the module's name only in its own kind. In
    // a drawing, "com.tav.quor.presentation.DocumentSettings" matches nothing here and goes on to
    // CreateShape.
    if (rServiceName == u"com.tav.quor.document.Settings" ||
        (mbImpressDoc && rServiceName == u"com.tav.quor.presentation.DocumentSettings") ||
        (!mbImpressDoc && rServiceName == u"com.tav.quor.drawing.DocumentSettings"))
        return static_cast<cppo::OWeakObject*>(new qd::DocumentSettings(this));
    using AreaMaker = orv::Reference<orv::XInterface> (*)(QvEventDescriptions);
    // In the order of IMAGE_MAP_SERVICES, since the loop uses one index for both: index 1 is the
    // circle in each.
    static const AreaMaker AREAS[] = {&QvOrvImageMapRectangleObject_createInstance,
                                      &QvOrvImageMapCircleObject_createInstance,
                                      &QvOrvImageMapPolygonObject_createInstance};
    static_assert(std::size(AREAS) == std::size(IMAGE_MAP_SERVICES));
    for (std::size_t i = 0; i < std::size(AREAS); ++i)
        if (rServiceName == IMAGE_MAP_SERVICES[i])
            return AREAS[i](QdImageMapEvents());
    for (const NamedField& rField : TEXT_FIELDS)
        if (rServiceName == rField.pService)
            return static_cast<cppo::OWeakObject*>(new QvxOrvTextField(rField.eKind));
    if (rServiceName == NAMESPACE_MAP_SERVICE)
        return qvx::NamespaceMap_createInstance(
            {QDRATTR_XMLATTRIBUTES, EE_CHAR_XMLATTRIBS, EE_PARA_XMLATTRIBS}, rDoc.GetItemPool());
    // a page's picture for a filter that writes a preview through the model
    if (rServiceName == GRAPHIC_EXPORT_FILTER_SERVICE)
        return qd::CreateGraphicExportFilter();
    // Both names enter here and the second comparison picks the mode: the export name gives Write,
    // the import name Read.
    if (rServiceName == EXPORT_GRAPHIC_RESOLVER || rServiceName == IMPORT_GRAPHIC_RESOLVER)
        return QvXMLGraphicHelper_createInstance(rServiceName == EXPORT_GRAPHIC_RESOLVER
                                                     ? QvXMLGraphicHelperMode::Write
                                                     : QvXMLGraphicHelperMode::Read,
                                                 {}, &rDoc);
    if (rServiceName == EXPORT_OBJECT_RESOLVER || rServiceName == IMPORT_OBJECT_RESOLVER)
        return QvXMLEmbeddedObjectHelper_createInstance(rServiceName == EXPORT_OBJECT_RESOLVER
                                                            ? QvXMLEmbeddedObjectHelperMode::Write
                                                            : QvXMLEmbeddedObjectHelperMode::Read,
                                                        rDoc, {});
    // Comes last, so the names above take precedence over shape names; a name unknown there as
    // well ends in ServiceNotRegisteredException.
    return CreateShape(rServiceName);
}

// Relies on createInstance for the lock and the document check: mpDoc is used here without another
// test.
orv::Reference<orv::XInterface> QdXBrevantDocument::CreateShape(const OUString& rServiceName)
{
    cppo::OWeakObject* pThis = static_cast<cppo::OWeakObject*>(this);
    QvxShapeKind aKind;
    // Fills aKind, which has no value before; it is read only when the lookup succeeded.
    if (!QvxLookUpShapeService(rServiceName, aKind))
        notRegistered(rServiceName, pThis);
    // a presentation placeholder in clipboard content keeps the drawing layer's own name
    const bool bPresentation = rServiceName.startsWith(QD_PRESENTATION_PREFIX);
    // Both conditions are needed for the first way, which goes by identifier and inventor and gets
    // no document. A drawing shape in clipboard content, or a placeholder in an ordinary document,
    // is made by its service name with mpDoc.
    orv::Reference<drawing::XShape> xShape =
        bPresentation && mbClipboard
            ? CreateQvxShapeByTypeAndInventor(aKind.nIdentifier, aKind.nInventor)
            : QvxCreateShapeByServiceName(rServiceName, mpDoc);
    // A known name does not settle that a shape came back, so the implementation is tested before
    // QdXShape is given a reference to it.
    QvxShape* pShape = QvxShape::getImplementation(xShape);
    if (!pShape)
        notRegistered(rServiceName, pThis);
    // the master attaches itself: the shape owns it
    new QdXShape(*pShape, this);
    return orv::Reference<orv::XInterface>(xShape, orv::QUERY);
}

// An empty sequence counts as no arguments and behaves exactly like createInstance, which takes
// the lock itself.
orv::Reference<orv::XInterface>
QdXBrevantDocument::createInstanceWithArguments(const OUString& rServiceName,
                                                const orv::Sequence<orv::Any>& rArguments)
{
    // none of the document's objects takes arguments
    if (rArguments.getLength() == 0)
        return createInstance(rServiceName);
    throw lang::NoSupportException("\"" + rServiceName + "\" takes no arguments",
                                   static_cast<cppo::OWeakObject*>(this));
}

// Builds the list afresh on each call: 19 fixed names (six tables, numbering rules, background,
// two settings, three image-map areas, namespace map, export filter, four resolvers), then the
// shapes.
orv::Sequence<OUString> QdXBrevantDocument::getAvailableServiceNames()
{
    SolarMutexGuard aGuard;
    // Called only for its DisposedException; the returned document is not needed.
    CheckedDoc();
    std::vector<OUString> aNames;
    for (const char16_t* pTable : TABLE_SERVICES)
        aNames.emplace_back(pTable);
    aNames.emplace_back(NUMBERING_RULES_SERVICE);
    aNames.emplace_back(BACKGROUND_SERVICE);
    aNames.emplace_back(u"com.tav.quor.document.Settings");
    // Follows the same mbImpressDoc choice as createInstance, so only the settings name this
    // document accepts is listed.
    aNames.emplace_back(mbImpressDoc ? u"com.tav.quor.presentation.DocumentSettings"
                                     : u"com.tav.quor.drawing.DocumentSettings");
    for (const char16_t* pArea : IMAGE_MAP_SERVICES)
        aNames.emplace_back(pArea);
    aNames.emplace_back(NAMESPACE_MAP_SERVICE);
    aNames.emplace_back(GRAPHIC_EXPORT_FILTER_SERVICE);
    for (const char16_t* pResolver : {EXPORT_GRAPHIC_RESOLVER, IMPORT_GRAPHIC_RESOLVER,
                                      EXPORT_OBJECT_RESOLVER, IMPORT_OBJECT_RESOLVER})
        aNames.emplace_back(pResolver);
    // every document makes the presentation placeholders too; a drawing does not list them
    for (const OUString& rShape : QvxGetShapeServiceNames())
        if (mbImpressDoc || !rShape.startsWith(QD_PRESENTATION_PREFIX))
            aNames.push_back(rShape);
    // The sequence is built from the vector's buffer and its length, which the sequence takes as a
    // sal_Int32.
    return orv::Sequence<OUString>(aNames.data(), sal_Int32(aNames.size()));
}
