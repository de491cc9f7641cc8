// The presentation shape: the properties a slide's shape adds to the drawing layer's shape, their
// info, the click event and the image map events.

#include <unoapi/unopresshape.hxx>
#include <animations/legacyeffectbridge.hxx>

#include <docmodel/anminfo.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/stlsheet.hxx>
#include <unoapi/unodrawpage.hxx>
#include <unoapi/unoevents.hxx>
#include <unoapi/unomodel.hxx>

#include <guikit/svapp.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdtypes.hxx>
#include <shapekit/unoshape.hxx>

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/presentation/AnimationEffect.hxx>
#include <com/tav/quor/presentation/AnimationSpeed.hxx>
#include <com/tav/quor/presentation/ClickAction.hxx>
#include <com/tav/quor/style/XStyle.hxx>
#include <cppo/implbase.hxx>

#include <algorithm>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace presentation = com::tav::quor::presentation;
namespace style = com::tav::quor::style;
using rtl::OUString;

namespace
{
// Ties the rows of the property maps to the switches in GetOwnValue, checkValue and SetOwnValue.
// The numbers matter beyond being distinct: SetOwnValue asks for an animation info to be made when
// the handle is below 20, so a new property's number decides whether setting it creates one.
enum Handle : sal_Int32
{
    H_EFFECT = 1,
    H_SPEED = 2,
    H_TEXTEFFECT = 3,
    H_BOOKMARK = 4,
    H_ONCLICK = 5,
    H_PLAYFULL = 6,
    H_SOUND = 7,
    H_SOUNDON = 8,
    H_TRANSPARENTCOLOR = 9,
    H_VERB = 10,
    H_DIMCOLOR = 11,
    H_DIMHIDE = 12,
    H_DIMPREVIOUS = 13,
    H_PRESORDER = 14,
    H_STYLE = 15,
    H_ANIMATIONPATH = 16,
    H_IMAGEMAP = 17,
    H_ISANIMATION = 18,
    H_ISEMPTYPRESOBJ = 20,
    H_ISPRESOBJ = 21,
    H_MASTERDEPENDENT = 22,
    H_NAVORDER = 23,
};

orv::Reference<orv::XInterface> presShapeSelfOf(QdXBrevantDocument* pModel)
{
    if (!pModel)
        return {};
    return static_cast<cppo::OWeakObject&>(*pModel);
}

// The one way this code refuses a value: no message, no source object, argument position 0.
[[noreturn]] void presShapeThrowIllegal()
{
    throw lang::IllegalArgumentException(OUString(), orv::Reference<orv::XInterface>(), 0);
}

// Relies on the extraction rules of Any: a void value or one of another type raises, while a
// smaller integer widens to sal_Int32.
template <class T> T extractOrThrow(const orv::Any& rValue)
{
    T aValue{};
    if (!(rValue >>= aValue))
        presShapeThrowIllegal();
    return aValue;
}

// an enum value or any integer the component model widens to 32 bits
template <class E> sal_Int32 extractEnumOrThrow(const orv::Any& rValue)
{
    // The enum type is tried first, then a plain number is taken as it stands. The range is not
    // checked here: the integer 500 comes back as 500, and "OnClick" tests its own range
    // afterwards.
    E eValue{};
    if (rValue >>= eValue)
        return sal_Int32(eValue);
    return extractOrThrow<sal_Int32>(rValue);
}

// Null when the object is on no page or on a page that is not a QdPage, so callers have to test
// the result.
QdPage* presShapePageOf(const QdrObject& rObj)
{
    return dynamic_cast<QdPage*>(rObj.GetPage());
}

// The zero-based place in the navigation order, or -1 for an object that is in no list or is not
// found in its list.
sal_Int32 navigationPosition(const QdrObject& rObj)
{
    QdrObjList* pList = rObj.GetObjList();
    if (!pList)
        return -1;
    // Without an order of its own, the list is navigated in drawing order, so the object's order
    // number is the answer.
    if (!pList->HasObjectNavigationOrder())
        return sal_Int32(rObj.GetOrdNum());
    // With an explicit order the position has to be searched for. If objects A, B, C are navigated
    // as C, A, B, then A has order number 0 but position 1.
    for (sal_uInt32 i = 0; i < pList->GetObjCount(); ++i)
        if (pList->GetObjectForNavigationPosition(i) == &rObj)
            return sal_Int32(i);
    return -1;
}

// "ZOrder" on a standard master page counts from 1 in the model: the background object is
// first there
bool shiftsZOrder(const QdrObject& rObj)
{
    // The object must sit directly in the page's list. A group member has the group's list, which
    // holds no background object, so its number is not shifted.
    QdPage* pPage = presShapePageOf(rObj);
    return pPage && rObj.GetObjList() == pPage && pPage->IsMasterPage() &&
           pPage->GetPageKind() == PK_STANDARD;
}

// Paired by index with the array below: entry 1 is "Background objects" here and
// "backgroundobjects" there. Both need the same order, and convertLayerName counts to 5, so a new
// layer means changing all three.
const OUString aLayerDisplayNames[] = {u"Background", u"Background objects", u"Layout", u"Controls",
                                       u"Dimension Lines"};
const OUString aLayerApiNames[] = {u"background", u"backgroundobjects", u"layout", u"controls",
                                   u"measurelines"};

// The order of the two arrays gives the direction. The match is exact, and a name outside the
// table comes back unchanged, so a layer with a name of its own keeps it both ways.
OUString convertLayerName(const OUString& rName, const OUString* pFrom, const OUString* pTo)
{
    for (int i = 0; i < 5; ++i)
        if (rName == pFrom[i])
            return pTo[i];
    return rName;
}
} // namespace

struct QdXShape::PropertyEntry
{
    const char16_t* pName;
    sal_Int32 nHandle;
    // A function rather than a type object, so the constant tables hold plain pointers and the
    // type is fetched when GetPropertySetInfo calls it.
    orv::Type (*pType)();
    sal_Int16 nAttributes;
};

namespace
{
template <class T> orv::Type typeFn()
{
    return orv::typeOf<T>();
}

using PresShapeEntry = QdXShape::PropertyEntry;
// "ImageMap" comes first in both maps: only graphic objects have it
const PresShapeEntry aPresentationMap[] = {
    {u"ImageMap", H_IMAGEMAP, &typeFn<orv::Reference<container::XIndexContainer>>, 0},
    {u"AnimationPath", H_ANIMATIONPATH, &typeFn<orv::Reference<drawing::XShape>>, 0},
    {u"Bookmark", H_BOOKMARK, &typeFn<OUString>, 0},
    {u"DimColor", H_DIMCOLOR, &typeFn<sal_Int32>, 0},
    {u"DimHide", H_DIMHIDE, &typeFn<bool>, 0},
    {u"DimPrevious", H_DIMPREVIOUS, &typeFn<bool>, 0},
    {u"Effect", H_EFFECT, &typeFn<presentation::AnimationEffect>, 0},
    {u"IsEmptyPresentationObject", H_ISEMPTYPRESOBJ, &typeFn<bool>, 0},
    {u"IsPresentationObject", H_ISPRESOBJ, &typeFn<bool>, beans::PropertyAttribute::READONLY},
    {u"IsPlaceholderDependent", H_MASTERDEPENDENT, &typeFn<bool>, 0},
    {u"OnClick", H_ONCLICK, &typeFn<presentation::ClickAction>, 0},
    {u"PlayFull", H_PLAYFULL, &typeFn<bool>, 0},
    {u"PresentationOrder", H_PRESORDER, &typeFn<sal_Int32>, 0},
    {u"Style", H_STYLE, &typeFn<orv::Reference<style::XStyle>>,
     beans::PropertyAttribute::MAYBEVOID},
    {u"Sound", H_SOUND, &typeFn<OUString>, 0},
    {u"SoundOn", H_SOUNDON, &typeFn<bool>, 0},
    {u"Speed", H_SPEED, &typeFn<presentation::AnimationSpeed>, 0},
    {u"TextEffect", H_TEXTEFFECT, &typeFn<presentation::AnimationEffect>, 0},
    {u"TransparentColor", H_TRANSPARENTCOLOR, &typeFn<sal_Int32>, 0},
    {u"Verb", H_VERB, &typeFn<sal_Int32>, 0},
    {u"IsAnimation", H_ISANIMATION, &typeFn<bool>, 0},
    {u"NavigationOrder", H_NAVORDER, &typeFn<sal_Int32>, 0},
};
// What a shape of a drawing document adds. A name missing here, such as "Effect", is not found by
// FindEntry and goes on to the drawing-layer shape, which decides what becomes of it.
const PresShapeEntry aDrawingMap[] = {
    {u"ImageMap", H_IMAGEMAP, &typeFn<orv::Reference<container::XIndexContainer>>, 0},
    {u"Bookmark", H_BOOKMARK, &typeFn<OUString>, 0},
    {u"OnClick", H_ONCLICK, &typeFn<presentation::ClickAction>, 0},
    {u"Style", H_STYLE, &typeFn<orv::Reference<style::XStyle>>,
     beans::PropertyAttribute::MAYBEVOID},
    {u"NavigationOrder", H_NAVORDER, &typeFn<sal_Int32>, 0},
};

// The shape's own properties and those of the drawing-layer shape, as one info.
class PropertySetInfo : public cppo::WeakImplHelper<beans::XPropertySetInfo>
{
public:
    explicit PropertySetInfo(std::vector<beans::Property>&& rProps) : maProps(std::move(rProps)) {}
    orv::Sequence<beans::Property> getProperties() override
    {
        return orv::Sequence<beans::Property>(maProps.data(), sal_Int32(maProps.size()));
    }
    beans::Property getPropertyByName(const OUString& rName) override
    {
        for (const beans::Property& r : maProps)
            if (r.Name == rName)
                return r;
        // An unknown name raises here, while hasPropertyByName answers false for it, so callers
        // can ask first.
        throw beans::UnknownPropertyException(rName, orv::Reference<orv::XInterface>());
    }
    bool hasPropertyByName(const OUString& rName) override
    {
        return std::any_of(maProps.begin(), maProps.end(),
                           [&](const beans::Property& r) { return r.Name == rName; });
    }

private:
    std::vector<beans::Property> maProps;
};
} // namespace

// ---------------------------------------------------------------------------------------------

QvEventDescriptions QdImageMapEvents()
{
    // Static storage keeps the pointer handed to the descriptions valid after this function
    // returns.
    static constexpr QvEventDescription EVENTS[] = {{5100, u"OnMouseOver"}, {5102, u"OnMouseOut"}};
    return QvEventDescriptions(EVENTS, std::size(EVENTS));
}

QdXShape::QdXShape(QvxShape& rShape, QdXBrevantDocument* pModel)
    : mpShape(&rShape), mxModel(presShapeSelfOf(pModel))
{
    if (pModel)
    {
        // The map is picked at construction from the model given then. mbImpressMap remembers the
        // choice for the "Style" case of GetOwnValue.
        mbImpressMap = pModel->IsImpressDocument();
        if (mbImpressMap)
        {
            mpMapBegin = std::begin(aPresentationMap);
            mpMapEnd = std::end(aPresentationMap);
        }
        else
        {
            mpMapBegin = std::begin(aDrawingMap);
            mpMapEnd = std::end(aDrawingMap);
        }
        // Steps over the first row, "ImageMap", for a shape that is not a graphic. This works
        // because that row leads both maps; moving it would hide another property instead.
        if (rShape.getShapeKind() != OBJ_GRAF)
            ++mpMapBegin;
    }
    // From here on the shape knows this object as its master, which is the link getImplementation
    // follows back.
    rShape.setMaster(this);
}

QdXShape::~QdXShape() = default;

// Ends this object, which has no reference count of its own. It must have been made with new, and
// nothing may use it after this call.
void QdXShape::dispose()
{
    // The link is cleared if it still points here; a master set later by someone else is left in
    // place.
    if (mpShape->getMaster() == this)
        mpShape->setMaster(nullptr);
    delete this;
}

// Goes from the interface to the drawing-layer shape and from there to its master. Null when the
// object is no such shape, has no master, or has a master of another class.
QdXShape* QdXShape::getImplementation(const orv::Reference<orv::XInterface>& x)
{
    QvxShape* pShape = QvxShape::getImplementation(x);
    return pShape ? dynamic_cast<QdXShape*>(pShape->getMaster()) : nullptr;
}

rtl::Reference<QdXBrevantDocument> QdXShape::GetModel() const
{
    return QdXBrevantDocument::getImplementation(mxModel.get());
}

void QdXShape::ModelChanged(QdrModel* pNewModel)
{
    // A null model, or one that is not a QdDrawDocument, leaves mxModel empty. The shape then
    // counts as outside a presentation, and its bookmarks are no longer translated.
    auto* pDoc = dynamic_cast<QdDrawDocument*>(pNewModel);
    mxModel = pDoc ? presShapeSelfOf(QdXBrevantDocument::GetDocumentObjectOfModel(*pDoc).get())
                   : orv::Reference<orv::XInterface>();
}

bool QdXShape::IsImpress() const
{
    const rtl::Reference<QdXBrevantDocument> xModel = GetModel();
    return xModel.is() && xModel->IsImpressDocument();
}

bool QdXShape::QueryAggregation(const orv::Type& rType, orv::Any& rAny)
{
    // False means that rAny was not touched. GetTypes adds the events interface under the same
    // IsImpress condition, so the two must change together or the type list and the query would
    // disagree.
    if (rType != orv::typeOf<document::XEventsSupplier>() || !IsImpress())
        return false;
    rAny <<= orv::Reference<document::XEventsSupplier>(this);
    return true;
}

orv::Sequence<orv::Type> QdXShape::GetTypes()
{
    const orv::Sequence<orv::Type> aShapeTypes = mpShape->_getTypes();
    if (!IsImpress())
        return aShapeTypes;
    // The sequence from the shape is copied into a vector because one more type has to be
    // appended.
    std::vector<orv::Type> aTypes(aShapeTypes.begin(), aShapeTypes.end());
    aTypes.push_back(orv::typeOf<document::XEventsSupplier>());
    return orv::Sequence<orv::Type>(aTypes.data(), sal_Int32(aTypes.size()));
}

orv::Any QdXShape::queryInterface(const orv::Type& rType)
{
    // This object and the shape act as one component: queries and reference counting go to
    // mpShape. A reference to the events interface of this object therefore keeps the shape alive.
    return mpShape->queryInterface(rType);
}

void QdXShape::acquire() noexcept
{
    mpShape->acquire();
}

void QdXShape::release() noexcept
{
    mpShape->release();
}

// Null means that the property belongs to the drawing-layer shape; the getters and setters below
// branch on that. The names are compared exactly, within the range the constructor chose.
const QdXShape::PropertyEntry* QdXShape::FindEntry(const OUString& rName) const
{
    for (const PropertyEntry* p = mpMapBegin; p != mpMapEnd; ++p)
        if (rName == p->pName)
            return p;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// properties

orv::Reference<beans::XPropertySetInfo> QdXShape::GetPropertySetInfo()
{
    SolarMutexGuard aGuard;
    std::vector<beans::Property> aProps;
    // The shape's own rows go in first, and the loop below leaves out drawing-layer properties
    // with the same name. Such a name is listed once, with the type and attributes from the map,
    // which matches how values are routed.
    for (const PropertyEntry* p = mpMapBegin; p != mpMapEnd; ++p)
        aProps.push_back(beans::Property(p->pName, p->nHandle, p->pType(), p->nAttributes));
    for (const beans::Property& r : mpShape->_getPropertySetInfo()->getProperties())
        if (!FindEntry(r.Name))
            aProps.push_back(r);
    return new PropertySetInfo(std::move(aProps));
}

void QdXShape::SetPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    SolarMutexGuard aGuard;
    if (const PropertyEntry* pEntry = FindEntry(rName))
    {
        // Without a drawing object there is nowhere to store the value, so the call passes over it
        // without an exception.
        if (GetQdrObject())
            SetOwnValue(*pEntry, rValue);
    }
    else
    {
        // Works on a copy, since two drawing-layer properties are translated on the way in:
        // "layout" becomes "Layout", and "ZOrder" 0 on a standard master page becomes 1. A value
        // of the wrong type goes on unchanged for the shape to judge.
        orv::Any aValue = rValue;
        OUString aName;
        sal_Int32 nZ = 0;
        if (rName == u"LayerName" && (rValue >>= aName))
            aValue <<= convertLayerName(aName, aLayerApiNames, aLayerDisplayNames);
        else if (rName == u"ZOrder" && (rValue >>= nZ) && GetQdrObject() &&
                 shiftsZOrder(*GetQdrObject()))
            aValue <<= nZ + 1;
        mpShape->_setPropertyValue(rName, aValue);
    }
    // Reached when the setters above did not throw, so a refused value does not mark the document
    // as modified.
    if (const rtl::Reference<QdXBrevantDocument> xModel = GetModel(); xModel.is())
        xModel->SetModified();
}

orv::Any QdXShape::GetPropertyValue(const OUString& rName)
{
    SolarMutexGuard aGuard;
    if (const PropertyEntry* pEntry = FindEntry(rName))
        return GetOwnValue(*pEntry);
    orv::Any aValue = mpShape->_getPropertyValue(rName);
    OUString aName;
    sal_Int32 nZ = 0;
    // Undoes the translation made in SetPropertyValue, with the two name arrays swapped. A
    // "ZOrder" of 1 in the model reads as 0, and the test for a positive number keeps 0 from
    // becoming -1.
    if (rName == u"LayerName" && (aValue >>= aName))
        aValue <<= convertLayerName(aName, aLayerDisplayNames, aLayerApiNames);
    else if (rName == u"ZOrder" && (aValue >>= nZ) && nZ > 0 && GetQdrObject() &&
             shiftsZOrder(*GetQdrObject()))
        aValue <<= nZ - 1;
    return aValue;
}

beans::PropertyState QdXShape::GetPropertyState(const OUString& rName)
{
    SolarMutexGuard aGuard;
    // Properties from the map count as set directly, whatever their value and even without a
    // drawing object.
    if (FindEntry(rName))
        return beans::PropertyState_DIRECT_VALUE;
    QdrObject* pObj = GetQdrObject();
    if (!pObj)
        return beans::PropertyState_DEFAULT_VALUE;
    // For an empty placeholder on a master page the drawing-layer properties are reported as
    // defaults without asking the shape.
    if (pObj->IsEmptyPresObj() && pObj->GetPage() && pObj->GetPage()->IsMasterPage())
        return beans::PropertyState_DEFAULT_VALUE;
    return mpShape->_getPropertyState(rName);
}

void QdXShape::SetPropertyToDefault(const OUString& rName)
{
    SolarMutexGuard aGuard;
    // Properties from the map have no default to go back to, so resetting one does nothing and
    // raises nothing.
    if (!FindEntry(rName))
        mpShape->_setPropertyToDefault(rName);
}

orv::Any QdXShape::GetPropertyDefault(const OUString& rName)
{
    SolarMutexGuard aGuard;
    // For a property from the map the current value doubles as its default, in line with the reset
    // above that leaves it alone.
    if (const PropertyEntry* pEntry = FindEntry(rName))
        return GetOwnValue(*pEntry);
    orv::Any aValue = mpShape->_getPropertyDefault(rName);
    OUString aName;
    if (rName == u"LayerName" && (aValue >>= aName))
        aValue <<= convertLayerName(aName, aLayerDisplayNames, aLayerApiNames);
    return aValue;
}

namespace
{
// A bookmark names a page by its display name inside the document and by its API name
// outside; "file#page" names a page of another document the same way.
OUString pageApiNameOf(QdDrawDocument* pDoc, const OUString& rName, bool& rFound)
{
    // The lookup reports through bMaster whether the number counts master pages or normal ones,
    // and the right getter has to be chosen below. 0xFFFF stands for not found, and having no
    // document is treated the same way.
    bool bMaster = false;
    const sal_uInt16 nPage = pDoc ? pDoc->FindPageNumberByName(rName, bMaster) : 0xFFFF;
    // Reported apart from the name because an API name may equal the name passed in, so comparing
    // the two would not show whether a page was found.
    rFound = nPage != 0xFFFF;
    if (!rFound)
        return rName;
    QdrPage* pPage = bMaster ? pDoc->GetMasterPage(nPage) : pDoc->GetPage(nPage);
    return QdGenericDrawPage::GetPageApiName(dynamic_cast<QdPage*>(pPage));
}

OUString pageDisplayNameOf(QdDrawDocument* pDoc, const OUString& rName)
{
    // Only "page" with at least one more character can be an API name to translate. Anything else,
    // the bare word "page" included, is returned as it came.
    if (!pDoc || !rName.startsWith(u"page") || rName.getLength() <= 4)
        return rName;
    const OUString aDigits = rName.copy(4);
    // One character that is not a digit ends the attempt, so "page2a" and "page-1" stay as they
    // are.
    for (sal_Int32 i = 0; i < aDigits.getLength(); ++i)
        if (aDigits[i] < '0' || aDigits[i] > '9')
            return rName;
    const sal_Int64 nSlide = aDigits.toInt64();
    // The API counts slides from 1 and the document from 0: "page3" asks for index 2. "page0", or
    // a number above the slide count, is kept as plain text.
    if (nSlide < 1 || nSlide > pDoc->GetQdPageCount(PK_STANDARD))
        return rName;
    QdPage* pPage = pDoc->GetQdPage(sal_uInt16(nSlide - 1), PK_STANDARD);
    // Translates for a page that has no name of its own. If the third slide has been given a name,
    // "page3" does not refer to it and stays unchanged.
    return pPage && pPage->GetRealName().isEmpty() ? pPage->GetName() : rName;
}
} // namespace

OUString QdBookmarkToApiName(QdDrawDocument* pDoc, const OUString& rBookmark)
{
    if (!pDoc)
        return rBookmark;
    bool bFound = false;
    // The whole text is tried first, so a page whose name contains '#' is found before the text is
    // split at that sign.
    OUString aName = pageApiNameOf(pDoc, rBookmark, bFound);
    if (bFound)
        return aName;
    const sal_Int32 nHash = rBookmark.indexOf('#');
    if (nHash < 0)
        return rBookmark;
    // For "file#page3" the sign is at index 4: copy(5) gives "page3" to look up and copy(0, 5)
    // keeps "file#". The lookup runs in this document, and if it finds nothing the bookmark stays
    // as it was.
    aName = pageApiNameOf(pDoc, rBookmark.copy(nHash + 1), bFound);
    return bFound ? rBookmark.copy(0, nHash + 1) + aName : rBookmark;
}

OUString QdBookmarkFromApiName(QdDrawDocument* pDoc, const OUString& rBookmark)
{
    // Splits at the first '#' without trying the whole text first, unlike the way out. The part up
    // to and including the sign is kept, and without a document the rest is unchanged as well.
    const sal_Int32 nHash = rBookmark.indexOf('#');
    if (nHash < 0)
        return pageDisplayNameOf(pDoc, rBookmark);
    return rBookmark.copy(0, nHash + 1) + pageDisplayNameOf(pDoc, rBookmark.copy(nHash + 1));
}

orv::Any QdXShape::GetOwnValue(const PropertyEntry& rEntry)
{
    QdrObject* pObj = GetQdrObject();
    if (!pObj)
    {
        // "Style" raises without a drawing object, as SetStyleSheet does, while the other
        // properties read as void.
        if (rEntry.nHandle == H_STYLE)
            throw beans::UnknownPropertyException(rEntry.pName, orv::Reference<orv::XInterface>());
        return {};
    }
    // Reading must not create an animation info, hence the false. The pointer may be null, so each
    // case that uses it brings its own fallback value.
    const QdAnimationInfo* pInfo = qd::FindAnimationInfo(pObj, false);
    const rtl::Reference<QdXBrevantDocument> xModel = GetModel();
    QdDrawDocument* pDoc = xModel.is() ? xModel->GetDoc() : nullptr;
    const qd::LegacyEffectBridge::ShapeRef xSelf(pObj->getOrvShape(), orv::QUERY);
    switch (rEntry.nHandle)
    {
    // the effect, its speed, dimming, order and sound are the main sequence's
    case H_EFFECT:
        return orv::Any(presentation::AnimationEffect(qd::LegacyEffectBridge::ReadEffect(xSelf)));
    case H_TEXTEFFECT:
        return orv::Any(
            presentation::AnimationEffect(qd::LegacyEffectBridge::ReadTextEffect(xSelf)));
    case H_SPEED:
        return orv::Any(presentation::AnimationSpeed(qd::LegacyEffectBridge::ReadSpeed(xSelf)));
    case H_BOOKMARK:
        return orv::Any(pInfo ? QdBookmarkToApiName(pDoc, pInfo->maBookmark) : OUString());
    case H_ONCLICK:
        return orv::Any(presentation::ClickAction(pInfo ? pInfo->meClickAction : 0));
    case H_PLAYFULL:
        return orv::Any(pInfo && pInfo->mbPlayFull);
    case H_SOUND:
        return orv::Any(qd::LegacyEffectBridge::ReadSoundFile(xSelf));
    case H_SOUNDON:
        return orv::Any(qd::LegacyEffectBridge::ReadSoundOn(xSelf));
    case H_TRANSPARENTCOLOR:
        return orv::Any(sal_Int32(pInfo ? pInfo->maTransparentColor : 0xFFFFFF));
    case H_VERB:
        return orv::Any(sal_Int32(pInfo ? pInfo->mnVerb : 0));
    case H_DIMCOLOR:
        return orv::Any(qd::LegacyEffectBridge::ReadDimColor(xSelf));
    case H_DIMHIDE:
        return orv::Any(qd::LegacyEffectBridge::ReadDimHide(xSelf));
    case H_DIMPREVIOUS:
        return orv::Any(qd::LegacyEffectBridge::ReadDimPrevious(xSelf));
    case H_PRESORDER:
        return orv::Any(qd::LegacyEffectBridge::ReadPresentationOrder(xSelf));
    case H_STYLE:
    {
        QfxStyleSheet* pSheet = pObj->GetStyleSheet();
        // A paragraph-family sheet is returned in both kinds of document, a sheet of another
        // family when the presentation map is in use. Otherwise the value is void, which the map
        // allows for "Style".
        if (pSheet && (pSheet->GetFamily() == QFX_STYLE_FAMILY_PARA || mbImpressMap))
            return orv::Any(orv::Reference<style::XStyle>(dynamic_cast<QdStyleSheet*>(pSheet)));
        return {};
    }
    case H_ANIMATIONPATH:
        // The path is stored as a drawing object and handed out as its shape; without one the
        // value is void.
        if (pInfo && pInfo->mpPathObj)
            return orv::Any(
                orv::Reference<drawing::XShape>(pInfo->mpPathObj->getOrvShape(), orv::QUERY));
        return {};
    case H_ISANIMATION:
        return orv::Any(pInfo && pInfo->mbIsAnimation);
    case H_IMAGEMAP:
    {
        // Without a document the result is an empty reference. With one, a graphic that has no
        // image map record yields a new, empty map that a caller can fill and set back.
        if (!pDoc)
            return orv::Any(orv::Reference<container::XIndexContainer>());
        const QdIMapInfo* pMapInfo = qd::FindImageMapInfo(pObj);
        return orv::Any(orv::Reference<container::XIndexContainer>(
            QvOrvImageMap_createInstance(pMapInfo ? pMapInfo->GetImageMap() : ImageMap(),
                                         QdImageMapEvents()),
            orv::QUERY));
    }
    case H_ISEMPTYPRESOBJ:
        return orv::Any(IsEmptyPresObj());
    case H_ISPRESOBJ:
        return orv::Any(IsPresObj());
    case H_MASTERDEPENDENT:
        return orv::Any(IsMasterDepend());
    case H_NAVORDER:
        return orv::Any(navigationPosition(*pObj));
    default:
        return {};
    }
}

namespace
{
// A value the property cannot take raises before anything, the animation info included, is
// made or changed.
void checkValue(sal_Int32 nHandle, const orv::Any& rValue)
{
    // Runs the same extractions SetOwnValue will use and discards the results; only the exceptions
    // count. A property added to the setter needs its case here as well to keep the promise above.
    switch (nHandle)
    {
    case H_EFFECT:
    case H_TEXTEFFECT:
        (void)extractEnumOrThrow<presentation::AnimationEffect>(rValue);
        break;
    case H_SPEED:
        (void)extractEnumOrThrow<presentation::AnimationSpeed>(rValue);
        break;
    case H_ONCLICK:
    {
        const sal_Int32 nAction = extractEnumOrThrow<presentation::ClickAction>(rValue);
        // A plain integer can arrive here, so both ends are tested: -1 and anything above the last
        // click action are refused.
        if (nAction < 0 || nAction > presentation::ClickAction_STOPPRESENTATION)
            presShapeThrowIllegal();
        break;
    }
    case H_BOOKMARK:
    case H_SOUND:
        (void)extractOrThrow<OUString>(rValue);
        break;
    case H_SOUNDON:
    case H_DIMHIDE:
    case H_DIMPREVIOUS:
    case H_ISEMPTYPRESOBJ:
    case H_MASTERDEPENDENT:
        (void)extractOrThrow<bool>(rValue);
        break;
    case H_VERB:
    case H_DIMCOLOR:
    case H_PRESORDER:
    case H_NAVORDER:
        (void)extractOrThrow<sal_Int32>(rValue);
        break;
    // "Style" and "ImageMap" are checked by their own setters before they store anything. The
    // remaining handles accept any value, since it is not stored.
    default:
        break;
    }
}
} // namespace

/* Contract: the value is checked before anything is stored, so a refused value changes
   nothing, not even the animation info; the click data of the "OnClick" event (bookmark,
   verb, sound) stays as it is when only the action changes. */
void QdXShape::SetOwnValue(const PropertyEntry& rEntry, const orv::Any& rValue)
{
    checkValue(rEntry.nHandle, rValue);
    // Has to come before the animation info is fetched: H_STYLE is 15, below 20, and would
    // otherwise create one. The same goes for H_IMAGEMAP with 17.
    if (rEntry.nHandle == H_STYLE) // the object's own, not the animation info's
    {
        SetStyleSheet(rValue);
        return;
    }
    QdrObject* pObj = GetQdrObject();
    const rtl::Reference<QdXBrevantDocument> xModel = GetModel();
    QdDrawDocument* pDoc = xModel.is() ? xModel->GetDoc() : nullptr;
    if (rEntry.nHandle == H_IMAGEMAP) // the object's image map record, not its animation info
    {
        SetImageMap(pObj, pDoc != nullptr, rValue);
        return;
    }
    // "Bookmark" has handle 4, so its info is made if missing. For handles 20 to 23 the pointer
    // may be null, and their cases do not use it.
    QdAnimationInfo* pInfo = qd::FindAnimationInfo(pObj, rEntry.nHandle < 20);
    const qd::LegacyEffectBridge::ShapeRef xSelf(pObj->getOrvShape(), orv::QUERY);
    switch (rEntry.nHandle)
    {
    case H_EFFECT:
        qd::LegacyEffectBridge::WriteEffect(
            xSelf, extractEnumOrThrow<presentation::AnimationEffect>(rValue));
        break;
    case H_TEXTEFFECT:
        qd::LegacyEffectBridge::WriteTextEffect(
            xSelf, extractEnumOrThrow<presentation::AnimationEffect>(rValue));
        break;
    case H_SPEED:
        qd::LegacyEffectBridge::WriteSpeed(
            xSelf, extractEnumOrThrow<presentation::AnimationSpeed>(rValue));
        break;
    case H_BOOKMARK:
        // Stored under the page's display name, as the inverse of the getter: "page3" becomes the
        // name of the third slide if that slide has none of its own.
        pInfo->maBookmark = QdBookmarkFromApiName(pDoc, extractOrThrow<OUString>(rValue));
        break;
    case H_ONCLICK:
    {
        const sal_Int32 nAction = extractEnumOrThrow<presentation::ClickAction>(rValue);
        if (nAction < 0 || nAction > presentation::ClickAction_STOPPRESENTATION)
            presShapeThrowIllegal();
        pInfo->meClickAction = nAction;
        break;
    }
    case H_SOUND:
        // The file goes into the info first because WriteSound is given that info. "SoundOn" keeps
        // the same order below.
        pInfo->maSoundFile = extractOrThrow<OUString>(rValue);
        qd::LegacyEffectBridge::WriteSound(xSelf, pInfo);
        break;
    case H_SOUNDON:
        pInfo->mbSoundOn = extractOrThrow<bool>(rValue);
        qd::LegacyEffectBridge::WriteSound(xSelf, pInfo);
        break;
    case H_VERB:
        // Keeps the low 16 bits: 65537 is stored as 1 and -1 as 65535, which the getter then
        // returns as positive numbers.
        pInfo->mnVerb = sal_uInt16(extractOrThrow<sal_Int32>(rValue) & 0xFFFF);
        break;
    case H_DIMCOLOR:
        qd::LegacyEffectBridge::WriteDimColor(xSelf, extractOrThrow<sal_Int32>(rValue));
        break;
    case H_DIMHIDE:
        qd::LegacyEffectBridge::WriteDimHide(xSelf, extractOrThrow<bool>(rValue));
        break;
    case H_DIMPREVIOUS:
        qd::LegacyEffectBridge::WriteDimPrevious(xSelf, extractOrThrow<bool>(rValue));
        break;
    case H_PRESORDER:
        qd::LegacyEffectBridge::WritePresentationOrder(xSelf, extractOrThrow<sal_Int32>(rValue));
        break;
    case H_STYLE:
        SetStyleSheet(rValue);
        break;
    case H_ISEMPTYPRESOBJ:
        SetEmptyPresObj(extractOrThrow<bool>(rValue));
        break;
    case H_MASTERDEPENDENT:
        SetMasterDepend(extractOrThrow<bool>(rValue));
        break;
    case H_NAVORDER:
    {
        const sal_Int32 nPos = extractOrThrow<sal_Int32>(rValue);
        // A negative position becomes 0xFFFFFFFF, the largest unsigned value, instead of wrapping
        // to some other large number: both -1 and -3 give the same. An object in no list is left
        // alone.
        if (QdrObjList* pList = pObj->GetObjList())
            pList->SetObjectNavigationPosition(*pObj, nPos < 0 ? 0xFFFFFFFF : sal_uInt32(nPos));
        break;
    }
    default: // "PlayFull", "TransparentColor", "AnimationPath", "IsAnimation" and
             // "IsPresentationObject" are accepted and not stored
        break;
    }
}

void QdXShape::SetImageMap(QdrObject* pObj, bool bHasDocument, const orv::Any& rValue)
{
    orv::Reference<orv::XInterface> xMap;
    ImageMap aMap;
    // Checked before the document is considered, so an unusable value is refused even when there
    // is nothing to store it in.
    if (!(rValue >>= xMap) || !QvOrvImageMap_fillImageMap(xMap, aMap))
        presShapeThrowIllegal();
    if (!bHasDocument)
        return;
    // An existing record gets the new map, so the object does not collect a second record. A new
    // one is appended to its user data when none is found.
    if (QdIMapInfo* pInfo = qd::FindImageMapInfo(pObj))
        pInfo->SetImageMap(aMap);
    else
        pObj->AppendUserData(new QdIMapInfo(aMap));
}

void QdXShape::SetStyleSheet(const orv::Any& rValue)
{
    QdrObject* pObj = GetQdrObject();
    // The missing object is reported before the value is looked at, so it wins over a bad style.
    if (!pObj)
        throw beans::UnknownPropertyException(u"Style", orv::Reference<orv::XInterface>());
    orv::Reference<style::XStyle> xStyle;
    rValue >>= xStyle;
    auto* pSheet = dynamic_cast<QdStyleSheet*>(xStyle.get());
    // A void value, or a style from another implementation, leaves pSheet null and is refused. The
    // property can therefore not be cleared by setting it to void.
    if (!pSheet || (pSheet->GetFamily() != QFX_STYLE_FAMILY_PARA &&
                    pSheet->GetFamily() != QFX_STYLE_FAMILY_PAGE))
        presShapeThrowIllegal();
    // Setting the sheet the object already has does not touch the object.
    if (pSheet != pObj->GetStyleSheet())
        pObj->SetStyleSheet(pSheet, true);
}

// ---------------------------------------------------------------------------------------------
// presentation-object state

bool QdXShape::IsPresObj() const
{
    QdrObject* pObj = GetQdrObject();
    QdPage* pPage = pObj ? presShapePageOf(*pObj) : nullptr;
    // The page, not the object, knows which of its objects are presentation objects. An object on
    // no QdPage is therefore never one.
    return pPage && pPage->GetPresObjKind(pObj) != PRESOBJ_NONE;
}

bool QdXShape::IsEmptyPresObj() const
{
    QdrObject* pObj = GetQdrObject();
    return pObj && pObj->IsEmptyPresObj();
}

void QdXShape::SetEmptyPresObj(bool bEmpty)
{
    QdrObject* pObj = GetQdrObject();
    // IsPresObj comes first because it is false for a null object and for one without a QdPage.
    // Past this line pObj and pPage need no test of their own. An unchanged state returns early,
    // so the text is not replaced needlessly.
    if (!IsPresObj() || pObj->IsEmptyPresObj() == bEmpty)
        return;
    QdPage* pPage = presShapePageOf(*pObj);
    if (auto* pText = dynamic_cast<QdrTextObj*>(pObj))
    {
        const PresObjKind eKind = pPage->GetPresObjKind(pObj);
        // Turning empty puts in the page's placeholder text for this kind of object. Turning
        // filled drops the paragraph text, so the placeholder wording does not remain as content.
        if (bEmpty)
            pPage->SetObjText(pText, nullptr, eKind, pPage->GetPresObjText(eKind));
        else
            pText->NbcSetOutlinerParaObject(nullptr);
    }
    // Set for objects without text too; for them the flag is the whole change.
    pObj->SetEmptyPresObj(bEmpty);
}

bool QdXShape::IsMasterDepend() const
{
    QdrObject* pObj = GetQdrObject();
    // Dependence has no flag of its own: an object depends on its master page exactly when a user
    // call is set, whoever set it.
    return pObj && pObj->GetUserCall() != nullptr;
}

void QdXShape::SetMasterDepend(bool bDepend)
{
    QdrObject* pObj = GetQdrObject();
    if (!pObj || IsMasterDepend() == bDepend)
        return;
    // The object's page becomes the user call. Off a QdPage the helper gives null, so asking for
    // dependence there leaves the object independent.
    pObj->SetUserCall(bDepend ? presShapePageOf(*pObj) : nullptr);
}

// ---------------------------------------------------------------------------------------------

orv::Reference<container::XNameReplace> QdXShape::getEvents()
{
    // A new access object for each call, built on a pointer to this shape.
    return new QdOrvEventsAccess(this);
}

orv::Sequence<OUString> QdXShape::GetSupportedServiceNames()
{
    const orv::Sequence<OUString> aShapeNames = mpShape->_getSupportedServiceNames();
    std::vector<OUString> aNames(aShapeNames.begin(), aShapeNames.end());
    // The first two names are added for every shape, in drawings as well as presentations.
    aNames.push_back(u"com.tav.quor.presentation.Shape");
    aNames.push_back(u"com.tav.quor.document.LinkTarget");
    // An object identifier has its meaning within one inventor, so the inventor is tested before
    // the identifiers are compared. Other objects, or a shape without one, get no further name.
    if (QdrObject* pObj = GetQdrObject(); pObj && pObj->GetObjInventor() == QdrInventor)
    {
        if (pObj->GetObjIdentifier() == OBJ_TITLETEXT)
            aNames.push_back(u"com.tav.quor.presentation.TitleTextShape");
        else if (pObj->GetObjIdentifier() == OBJ_OUTLINETEXT)
            aNames.push_back(u"com.tav.quor.presentation.OutlinerShape");
    }
    return orv::Sequence<OUString>(aNames.data(), sal_Int32(aNames.size()));
}
