// The layer automation objects: the layer manager's access by index and name, insertion, removal
// and moves of shapes, and one layer's properties.

#include <unoapi/unolayer.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <modulebase/qdresid.hxx>
#include <unoapi/unomodel.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/viewshell.hxx>

#include <guikit/svapp.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/unoshape.hxx>

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/NoSupportException.hxx>
#include <cppo/propshlp.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/tunnel.hxx>

#include <algorithm>
#include <iterator>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
// Pairs a standard layer's fixed name, the one scripts use, with the resource that holds its
// localised name. ApiToLayerName and LayerToApiName walk this table in opposite directions.
struct StandardLayer
{
    const char16_t* pApiName;
    sal_uInt16 nResId;
};

// Both lookups compare names and stop at the first match, so the order of the rows carries no
// meaning. A name that is not listed here passes through both directions unchanged.
constexpr StandardLayer STANDARD_LAYERS[] = {
    {u"background", STR_LAYER_BCKGRND},
    {u"backgroundobjects", STR_LAYER_BCKGRNDOBJ},
    {u"layout", STR_LAYER_LAYOUT},
    {u"controls", STR_LAYER_CONTROLS},
    {u"measurelines", STR_LAYER_MEASURELINES},
};

// Resource of the word that insertNewByIndex puts in front of a number to name a new layer.
constexpr sal_uInt16 STR_LAYER_NEW = 20158;

// The handles tie a row of LAYER_PROPERTIES to its case in setPropertyValue and getPropertyValue.
// They are also handed out as the property handles in getPropertySetInfo.
enum LayerHandle : sal_Int32
{
    IS_LOCKED = 1,
    IS_PRINTABLE = 2,
    IS_VISIBLE = 3,
    NAME = 4,
    TITLE = 5,
    DESCRIPTION = 6
};

struct LayerProperty
{
    const char16_t* pName;
    LayerHandle eHandle;
    // True for text, false for a flag. This one field decides both the type announced in
    // getPropertySetInfo and the kind of value setPropertyValue accepts.
    bool bString;
};

// A new property needs a row here, a handle and a case in both switches of QdLayer.
constexpr LayerProperty LAYER_PROPERTIES[] = {
    {u"IsLocked", IS_LOCKED, false},   {u"IsPrintable", IS_PRINTABLE, false},
    {u"IsVisible", IS_VISIBLE, false}, {u"Name", NAME, true},
    {u"Title", TITLE, true},           {u"Description", DESCRIPTION, true},
};

// The match is exact and case-sensitive: "IsLocked" is found, "isLocked" is not. Null means an
// unknown name, which both callers turn into UnknownPropertyException.
const LayerProperty* findProperty(const OUString& rName)
{
    for (const LayerProperty& r : LAYER_PROPERTIES)
        if (rName == r.pName)
            return &r;
    return nullptr;
}

// Null when the shape has no QvxShape behind it, or when that shape holds no drawing object.
// Callers have to test the result.
QdrObject* objectOf(const orv::Reference<drawing::XShape>& xShape)
{
    const QvxShape* pShape = QvxShape::getImplementation(xShape);
    return pShape ? pShape->GetQdrObject() : nullptr;
}

// Passes null along at each step, so a missing model, shell or frame view all end in the same null
// result for GetFlag and SetFlag.
qd::FrameView* frameViewOf(const QdXBrevantDocument* pModel)
{
    qd::DrawDocShell* pShell = pModel ? pModel->GetDocShell() : nullptr;
    return pShell ? pShell->GetFrameView() : nullptr;
}

// Deletes the objects on the layer from every page and master, then the layer itself.
void deleteLayer(QdDrawDocument& rDoc, QdrLayer* pLayer)
{
    // The objects refer to their layer by this id and not by pointer, so the id is what the pages
    // are searched for.
    const QdrLayerID nId = pLayer->GetID();
    const auto clean = [nId](QdrPage& rPage)
    {
        // Counts down because a removal shifts the objects behind it. With three objects the
        // indices are 2, 1, 0, and removing 2 leaves 1 and 0 where they were. The test comes
        // before the decrement, so the unsigned counter is never used below 0.
        for (sal_uInt32 n = rPage.GetObjCount(); n-- > 0;)
            if (rPage.GetObj(n)->GetLayer() == nId)
                delete rPage.RemoveObject(n);
    };
    for (sal_uInt16 i = 0; i < rDoc.GetPageCount(); ++i)
        clean(*rDoc.GetPage(i));
    // Master pages are a list of their own and can hold objects of the layer as well.
    for (sal_uInt16 i = 0; i < rDoc.GetMasterPageCount(); ++i)
        clean(*rDoc.GetMasterPage(i));
    // The layer goes last; until then each object still found on it carries an id that the layer
    // list knows.
    rDoc.GetLayerAdmin().DeleteLayer(pLayer);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// the layer manager

QdLayerManager::QdLayerManager(QdXBrevantDocument& rModel) : mpModel(&rModel) {}

QdLayerManager::~QdLayerManager() = default;

// The resource text is fetched at each call and not stored. Every name coming in from a script
// passes through here before it is compared with, or given to, a document layer.
OUString QdLayerManager::ApiToLayerName(const OUString& rName)
{
    for (const StandardLayer& r : STANDARD_LAYERS)
        if (rName == r.pApiName)
            return QdResId(r.nResId).toString();
    return rName;
}

// The inverse of ApiToLayerName, for names on their way out. The comparison is by text alone, so
// whichever layer bears a standard layer's localised name is reported under the fixed name.
OUString QdLayerManager::LayerToApiName(const OUString& rName)
{
    for (const StandardLayer& r : STANDARD_LAYERS)
        if (rName == QdResId(r.nResId).toString())
            return r.pApiName;
    return rName;
}

// Gate for the members that need the model: after dispose they throw here instead of using a null
// pointer. The const_cast is there because the exception takes a non-const object as its context.
QdXBrevantDocument& QdLayerManager::CheckedModel() const
{
    if (!mpModel)
        throw lang::DisposedException(
            OUString(), static_cast<cppo::OWeakObject*>(const_cast<QdLayerManager*>(this)));
    return *mpModel;
}

// Looks for a live QdLayer of this layer before making a new one, so two requests for the same
// layer give the same object as long as somebody holds it. The list is weak: the manager does not
// keep its layer objects alive, while each of them holds the manager.
orv::Reference<drawing::XLayer> QdLayerManager::GetLayerObject(QdrLayer* pLayer)
{
    // Drops the entries whose object has died, so that the list does not grow with each layer
    // object ever handed out.
    maLayers.erase(std::remove_if(maLayers.begin(), maLayers.end(),
                                  [](const orv::WeakReference<orv::XInterface>& r)
                                  { return !r.get().is(); }),
                   maLayers.end());
    for (const auto& rWeak : maLayers)
    {
        // The strong reference keeps the object alive while it is compared and returned.
        orv::Reference<drawing::XLayer> xLayer(rWeak.get(), orv::QUERY);
        if (QdLayer* p = QdLayer::getImplementation(xLayer); p && p->GetQdrLayer() == pLayer)
            return xLayer;
    }
    // The new object must be held by a reference before the weak entry is made from it.
    orv::Reference<drawing::XLayer> xLayer(new QdLayer(*this, pLayer));
    maLayers.emplace_back(orv::Reference<orv::XInterface>(xLayer, orv::QUERY));
    return xLayer;
}

// Does nothing once the manager is disposed, where the members that use CheckedModel would throw.
void QdLayerManager::UpdateLayerView() const
{
    if (mpModel)
        mpModel->SetModified();
}

// Returns an empty reference when there is no document or no layer was created; only a disposed
// manager throws.
orv::Reference<drawing::XLayer> QdLayerManager::insertNewByIndex(sal_Int32 nIndex)
{
    SolarMutexGuard aGuard;
    QdDrawDocument* pDoc = CheckedModel().GetDoc();
    if (!pDoc)
        return {};
    QdrLayerAdmin& rAdmin = pDoc->GetLayerAdmin();
    // the search starts at the count less one, whatever numbers are free below it
    const OUString aWord = QdResId(STR_LAYER_NEW).toString();
    // With five layers the first number tried is 4. If the word with 4 is taken, 5 is next, and so
    // on until a name is free.
    sal_Int32 nNumber = sal_Int32(rAdmin.GetLayerCount()) - 1;
    OUString aName = aWord + OUString::number(nNumber);
    while (rAdmin.GetLayer(aName))
        aName = aWord + OUString::number(++nNumber);
    // An index past the end is cut to the layer count: index 9 with five layers becomes position
    // 5.
    const sal_Int32 nPos = std::min<sal_Int32>(nIndex, rAdmin.GetLayerCount());
    QdrLayer* pLayer = rAdmin.NewLayer(aName, sal_uInt16(nPos));
    if (!pLayer)
        return {};
    orv::Reference<drawing::XLayer> xLayer = GetLayerObject(pLayer);
    mpModel->SetModified();
    return xLayer;
}

// An object that is no QdLayer, or one whose layer is already gone, is passed over without an
// exception.
void QdLayerManager::remove(const orv::Reference<drawing::XLayer>& x)
{
    SolarMutexGuard aGuard;
    QdXBrevantDocument& rModel = CheckedModel();
    QdLayer* pLayer = QdLayer::getImplementation(x);
    qd::DrawDocShell* pShell = rModel.GetDocShell();
    qd::ViewShell* pViewShell = pShell ? pShell->GetActiveViewShell() : nullptr;
    if (pLayer && pLayer->GetQdrLayer() && pViewShell && pViewShell->GetView() && rModel.GetDoc())
    {
        // The caller may still hold the QdLayer. Its GetQdrLayer returns null from here on,
        // because the layer is no longer in the document's list.
        deleteLayer(*rModel.GetDoc(), pLayer->GetQdrLayer());
        UpdateLayerView();
    }
    rModel.SetModified();
}

// The shape's object only stores the layer's id, so moving it means writing another id. Without a
// usable layer the call ends before anything is changed or marked.
void QdLayerManager::attachShapeToLayer(const orv::Reference<drawing::XShape>& xShape,
                                        const orv::Reference<drawing::XLayer>& xLayer)
{
    SolarMutexGuard aGuard;
    QdXBrevantDocument& rModel = CheckedModel();
    QdLayer* pLayer = QdLayer::getImplementation(xLayer);
    if (!pLayer || !pLayer->GetQdrLayer())
        return;
    if (QdrObject* pObj = objectOf(xShape))
        pObj->SetLayer(pLayer->GetQdrLayer()->GetID());
    rModel.SetModified();
}

orv::Reference<drawing::XLayer>
QdLayerManager::getLayerForShape(const orv::Reference<drawing::XShape>& xShape)
{
    SolarMutexGuard aGuard;
    QdDrawDocument* pDoc = CheckedModel().GetDoc();
    // The object is looked up only if there is a document, so a non-null pObj also proves pDoc for
    // the return below.
    QdrObject* pObj = pDoc ? objectOf(xShape) : nullptr;
    if (!pObj)
        return {};
    return GetLayerObject(pDoc->GetLayerAdmin().GetLayerPerID(pObj->GetLayer()));
}

// Without a document the count is 0, which makes every index out of range in getByIndex.
sal_Int32 QdLayerManager::getCount()
{
    SolarMutexGuard aGuard;
    QdDrawDocument* pDoc = CheckedModel().GetDoc();
    return pDoc ? pDoc->GetLayerAdmin().GetLayerCount() : 0;
}

orv::Any QdLayerManager::getByIndex(sal_Int32 nIndex)
{
    SolarMutexGuard aGuard;
    QdDrawDocument* pDoc = CheckedModel().GetDoc();
    // getCount takes the solar mutex a second time on the same thread, so this relies on the mutex
    // being recursive.
    if (nIndex < 0 || nIndex >= getCount())
        throw lang::IndexOutOfBoundsException(OUString(), static_cast<cppo::OWeakObject*>(this));
    if (!pDoc)
        return orv::Any();
    return orv::Any(GetLayerObject(pDoc->GetLayerAdmin().GetLayer(sal_uInt16(nIndex))));
}

// Accepts a standard layer's fixed name or any other layer's own name. A missing document counts
// as disposed here, whereas hasByName answers false for it.
orv::Any QdLayerManager::getByName(const OUString& rName)
{
    SolarMutexGuard aGuard;
    QdDrawDocument* pDoc = CheckedModel().GetDoc();
    if (!pDoc)
        throw lang::DisposedException(OUString(), static_cast<cppo::OWeakObject*>(this));
    QdrLayer* pLayer = pDoc->GetLayerAdmin().GetLayer(ApiToLayerName(rName));
    if (!pLayer)
        throw container::NoSuchElementException(rName, static_cast<cppo::OWeakObject*>(this));
    return orv::Any(GetLayerObject(pLayer));
}

// The names come in layer order and in their fixed form, so a standard layer's entry can be given
// straight back to getByName.
orv::Sequence<OUString> QdLayerManager::getElementNames()
{
    SolarMutexGuard aGuard;
    QdDrawDocument* pDoc = CheckedModel().GetDoc();
    std::vector<OUString> aNames;
    if (pDoc)
        for (sal_uInt16 i = 0; i < pDoc->GetLayerAdmin().GetLayerCount(); ++i)
            aNames.push_back(LayerToApiName(pDoc->GetLayerAdmin().GetLayer(i)->GetName()));
    return orv::Sequence<OUString>(aNames.data(), sal_Int32(aNames.size()));
}

bool QdLayerManager::hasByName(const OUString& rName)
{
    SolarMutexGuard aGuard;
    QdDrawDocument* pDoc = CheckedModel().GetDoc();
    return pDoc && pDoc->GetLayerAdmin().GetLayer(ApiToLayerName(rName));
}

orv::Type QdLayerManager::getElementType()
{
    return orv::typeOf<orv::Reference<drawing::XLayer>>();
}

// Goes through getCount, which supplies both the mutex and the exception after dispose.
bool QdLayerManager::hasElements()
{
    return getCount() > 0;
}

OUString QdLayerManager::getImplementationName()
{
    return u"QdOrvLayerManager";
}

bool QdLayerManager::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> QdLayerManager::getSupportedServiceNames()
{
    return {u"com.tav.quor.drawing.LayerManager"};
}

// The id is created on the first call and stays the same for the life of the process. QdLayer has
// its own, which keeps the two classes apart when an interface is asked for its implementation.
const orv::Sequence<sal_Int8>& QdLayerManager::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

sal_Int64 QdLayerManager::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl(rId, this);
}

// The model pointer is cleared first, so calls arriving from now on throw in CheckedModel. A
// second dispose finds an empty list and has no effect.
void QdLayerManager::dispose()
{
    SolarMutexGuard aGuard;
    mpModel = nullptr;
    std::vector<orv::WeakReference<orv::XInterface>> aLayers;
    // The list is moved to a local before the layers are called, so the loop does not run over the
    // member.
    aLayers.swap(maLayers);
    for (const auto& rWeak : aLayers)
        if (orv::Reference<lang::XComponent> xLayer(rWeak.get(), orv::QUERY); xLayer.is())
            xLayer->dispose();
}

// ---------------------------------------------------------------------------------------------
// one layer

QdLayer::QdLayer(QdLayerManager& rManager, QdrLayer* pLayer)
    : mpManager(&rManager), mxManager(&rManager), mpLayer(pLayer)
{
}

const orv::Sequence<sal_Int8>& QdLayer::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

// Callers treat null as "not one of our layer objects" and test for it before using the result.
QdLayer* QdLayer::getImplementation(const orv::Reference<orv::XInterface>& x)
{
    return cppo::getFromTunnel<QdLayer>(x);
}

sal_Int64 QdLayer::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl(rId, this);
}

// The check that guards mpLayer: callers must get a non-null result before they touch the pointer.
// Non-null also proves that the manager has a model and the model a document.
QdrLayer* QdLayer::GetQdrLayer() const
{
    // a layer deleted behind this object's back is no longer in the document's list
    QdXBrevantDocument* pModel = mpManager ? mpManager->GetModel() : nullptr;
    QdDrawDocument* pDoc = pModel ? pModel->GetDoc() : nullptr;
    // Position 0xFFFF is the answer for a layer that is not in the list.
    if (!mpLayer || !pDoc || pDoc->GetLayerAdmin().GetLayerPos(mpLayer) == 0xFFFF)
        return nullptr;
    return mpLayer;
}

// Built from the table at each call and independent of the layer, so it also works after dispose.
orv::Reference<beans::XPropertySetInfo> QdLayer::getPropertySetInfo()
{
    SolarMutexGuard aGuard;
    std::vector<beans::Property> aProps;
    for (const LayerProperty& r : LAYER_PROPERTIES)
        aProps.push_back(beans::Property(
            r.pName, r.eHandle, r.bString ? orv::typeOf<OUString>() : orv::typeOf<bool>(), 0));
    // The last argument says that the properties are not sorted by name; the table has Name before
    // Description.
    cppo::OPropertyArrayHelper aArray(aProps.data(), sal_Int32(aProps.size()), false);
    return cppo::OPropertySetHelper::createPropertySetInfo(aArray);
}

// The frame view keeps the document views' layer sets, one bit per layer id; without one
// no layer counts as set.
bool QdLayer::GetFlag(Flag eFlag) const
{
    qd::FrameView* pFrameView = frameViewOf(mpManager->GetModel());
    if (!pFrameView)
        return false;
    qd::LayerSet& rSet = eFlag == Flag::Visible     ? pFrameView->GetVisibleLayers()
                         : eFlag == Flag::Printable ? pFrameView->GetPrintableLayers()
                                                    : pFrameView->GetLockedLayers();
    const QdrLayerID nId = mpLayer->GetID();
    // The upper bits of the id choose the byte, the lower three the bit. Id 10 is byte 1, bit 2.
    return (rSet[nId >> 3] >> (nId & 7)) & 1;
}

// Like GetFlag, it uses mpManager and mpLayer unchecked; setPropertyValue has tested both before.
// Without a frame view there is no set to write to and the value is dropped.
void QdLayer::SetFlag(Flag eFlag, bool bValue)
{
    qd::FrameView* pFrameView = frameViewOf(mpManager->GetModel());
    if (!pFrameView)
        return;
    qd::LayerSet& rSet = eFlag == Flag::Visible     ? pFrameView->GetVisibleLayers()
                         : eFlag == Flag::Printable ? pFrameView->GetPrintableLayers()
                                                    : pFrameView->GetLockedLayers();
    const QdrLayerID nId = mpLayer->GetID();
    const sal_uInt8 nBit = sal_uInt8(1u << (nId & 7));
    // Only this layer's bit changes; the other seven belong to other layers. For id 10 the mask is
    // 4: or-ing sets the bit, and-ing with the complement clears it.
    rSet[nId >> 3] = bValue ? sal_uInt8(rSet[nId >> 3] | nBit) : sal_uInt8(rSet[nId >> 3] & ~nBit);
}

// Layer, name and value are checked in this order before anything is written, so a call that
// throws leaves the layer as it was.
void QdLayer::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    SolarMutexGuard aGuard;
    cppo::OWeakObject* pThis = static_cast<cppo::OWeakObject*>(this);
    if (!mpManager || !GetQdrLayer())
        throw lang::DisposedException(OUString(), pThis);
    const LayerProperty* pProp = findProperty(rName);
    if (!pProp)
        throw beans::UnknownPropertyException(rName, pThis);
    OUString aText;
    bool bFlag = false;
    if (pProp->bString)
    {
        // The type is tested first, so a value of another type is refused before extraction is
        // tried.
        if (rValue.getValueTypeClass() != orv::TypeClass_STRING || !(rValue >>= aText))
            throw lang::IllegalArgumentException(OUString(), pThis, 1);
    }
    else if (rValue.getValueTypeClass() == orv::TypeClass_BOOLEAN)
        rValue >>= bFlag;
    else
    {
        // an integer is true when not 0
        sal_Int64 n = 0;
        // A character is refused by its type before extraction is tried; whatever else does not
        // extract as an integer is refused as well. Of the integers, -1 gives true and 0 gives
        // false.
        if (rValue.getValueTypeClass() == orv::TypeClass_CHAR || !(rValue >>= n))
            throw lang::IllegalArgumentException(OUString(), pThis, 1);
        bFlag = n != 0;
    }
    switch (pProp->eHandle)
    {
    case IS_LOCKED:
        SetFlag(Flag::Locked, bFlag);
        break;
    case IS_PRINTABLE:
        SetFlag(Flag::Printable, bFlag);
        break;
    case IS_VISIBLE:
        SetFlag(Flag::Visible, bFlag);
        break;
    case NAME:
        // Translated on the way in, as getPropertyValue translates on the way out: setting
        // "layout" stores the localised name, and reading gives "layout" again.
        mpLayer->SetName(QdLayerManager::ApiToLayerName(aText));
        mpManager->UpdateLayerView();
        break;
    case TITLE:
        mpLayer->SetTitle(aText);
        break;
    case DESCRIPTION:
        mpLayer->SetDescription(aText);
        break;
    }
    // GetModel cannot be null here, since GetQdrLayer returned a layer above.
    if (qd::DrawDocShell* pShell = mpManager->GetModel()->GetDocShell())
        pShell->SetModified();
}

// Applies the same two checks as setPropertyValue, so a deleted layer throws DisposedException
// even if its object was never disposed.
orv::Any QdLayer::getPropertyValue(const OUString& rName)
{
    SolarMutexGuard aGuard;
    cppo::OWeakObject* pThis = static_cast<cppo::OWeakObject*>(this);
    if (!mpManager || !GetQdrLayer())
        throw lang::DisposedException(OUString(), pThis);
    const LayerProperty* pProp = findProperty(rName);
    if (!pProp)
        throw beans::UnknownPropertyException(rName, pThis);
    switch (pProp->eHandle)
    {
    case IS_LOCKED:
        return orv::Any(GetFlag(Flag::Locked));
    case IS_PRINTABLE:
        return orv::Any(GetFlag(Flag::Printable));
    case IS_VISIBLE:
        return orv::Any(GetFlag(Flag::Visible));
    case NAME:
        return orv::Any(QdLayerManager::LayerToApiName(mpLayer->GetName()));
    case TITLE:
        return orv::Any(mpLayer->GetTitle());
    case DESCRIPTION:
        return orv::Any(mpLayer->GetDescription());
    }
    // Each handle in the table returns above; only one added without its own case would get here.
    return orv::Any();
}

// Tests the manager only, so an object whose layer was deleted still names its parent until it is
// disposed.
orv::Reference<orv::XInterface> QdLayer::getParent()
{
    SolarMutexGuard aGuard;
    if (!mpManager)
        throw lang::DisposedException(OUString(), static_cast<cppo::OWeakObject*>(this));
    return static_cast<cppo::OWeakObject*>(mpManager);
}

void QdLayer::setParent(const orv::Reference<orv::XInterface>&)
{
    throw lang::NoSupportException(OUString(), static_cast<cppo::OWeakObject*>(this));
}

OUString QdLayer::getImplementationName()
{
    return u"QdOrvLayer";
}

bool QdLayer::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> QdLayer::getSupportedServiceNames()
{
    return {u"com.tav.quor.drawing.Layer"};
}

// Clears the raw pointer before the reference: releasing mxManager may destroy the manager, and
// mpManager must not outlive it. GetQdrLayer returns null afterwards.
void QdLayer::dispose()
{
    SolarMutexGuard aGuard;
    mpManager = nullptr;
    mpLayer = nullptr;
    mxManager.clear();
}
