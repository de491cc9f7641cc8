// The page background object: the fill properties mapped to items, bound to a document's pool or
// kept unchecked while unbound.

#include <unoapi/unobackground.hxx>

#include <docmodel/stlsheet.hxx>

#include <cppo/supportsservice.hxx>
#include <cppo/tunnel.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/hint.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/itempropset.hxx>
#include <shapekit/svdhint.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/unoshape.hxx>
#include <shapekit/xitems.hxx>

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/drawing/BitmapMode.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

#include <rtl/ref.hxx>

#include <vector>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
// stands for the pair of the bitmap's stretch and tile items
constexpr sal_uInt16 WID_FILLBITMAPMODE = 3945;
constexpr sal_uInt8 MEMBER_NAME = 16;
constexpr sal_uInt8 MEMBER_URL = 32;
constexpr sal_uInt8 MEMBER_BITMAP = 8;

/** The fill properties of the graphic styles, in their order: a background is their fill. */
const std::vector<QfxItemPropertyMap>& backgroundMap()
{
    static const std::vector<QfxItemPropertyMap> s_aMap = []
    {
        std::vector<QfxItemPropertyMap> aMap;
        for (const QfxItemPropertyMap* p = QdStyleSheet::GetStylePropertyMap();
             p->pName && *p->pName; ++p)
            if ((p->nWID >= XATTR_FILL_FIRST && p->nWID <= XATTR_FILL_LAST) ||
                p->nWID == WID_FILLBITMAPMODE)
                aMap.push_back(*p);
        aMap.push_back({nullptr, 0, 0, orv::Type(), 0, 0});
        return aMap;
    }();
    return s_aMap;
}

QvxItemPropertySet& backgroundSet()
{
    static QvxItemPropertySet s_aSet(backgroundMap().data());
    return s_aSet;
}

// a fill attribute the document's tables keep by name
bool isNamed(const QfxItemPropertyMap& rEntry)
{
    return rEntry.nMemberId == MEMBER_NAME &&
           (rEntry.nWID == XATTR_FILLGRADIENT || rEntry.nWID == XATTR_FILLHATCH ||
            rEntry.nWID == XATTR_FILLBITMAP || rEntry.nWID == XATTR_FILLFLOATTRANSPARENCE);
}

// What an unbound object kept for a bitmap goes on only in a form its item takes.
bool reapplies(const QfxItemPropertyMap& rEntry, const orv::Any& rValue)
{
    if (rEntry.nWID != XATTR_FILLBITMAP)
        return true;
    if (rEntry.nMemberId == MEMBER_BITMAP)
        return rValue.getValueTypeClass() == orv::TypeClass_INTERFACE;
    return (rEntry.nMemberId == MEMBER_NAME || rEntry.nMemberId == MEMBER_URL) &&
           rValue.getValueType() == orv::typeOf<OUString>();
}

// An item's number in the type the property declares: a short or an enum.
orv::Any typed(const QfxItemPropertyMap& rEntry, orv::Any aValue)
{
    sal_Int32 nLong = 0;
    if (aValue.getValueType() != orv::typeOf<sal_Int32>() || !(aValue >>= nLong))
        return aValue;
    if (rEntry.aType == orv::typeOf<sal_Int16>())
        return orv::Any(sal_Int16(nLong));
    if (rEntry.aType.getTypeClass() == orv::TypeClass_ENUM)
        return orv::Any(&nLong, rEntry.aType);
    return aValue;
}

[[noreturn]] void throwUnknown(const OUString& rName)
{
    throw beans::UnknownPropertyException(rName, orv::Reference<orv::XInterface>());
}
} // namespace

QdOrvPageBackground::QdOrvPageBackground(QdrModel* pModel, const QdrObject* pObj)
{
    if (!pModel)
        return;
    Bind(*pModel);
    if (pObj)
        mpSet->Put(pObj->GetMergedItemSet());
}

QdOrvPageBackground::QdOrvPageBackground(QdrModel& rModel, const QfxItemSet& rSet)
{
    Bind(rModel);
    mpSet->Put(rSet);
}

QdOrvPageBackground::~QdOrvPageBackground()
{
    Unbind();
}

void QdOrvPageBackground::Bind(QdrModel& rModel)
{
    mpModel = &rModel;
    StartListening(rModel);
    mpSet = std::make_unique<QfxItemSet>(rModel.GetItemPool(), XATTR_FILL_FIRST, XATTR_FILL_LAST);
}

void QdOrvPageBackground::Unbind()
{
    if (mpModel)
        EndListening(*mpModel);
    mpModel = nullptr;
    mpSet.reset();
}

void QdOrvPageBackground::Notify(QfxBroadcaster&, const QfxHint& rHint)
{
    const auto* pDrawHint = dynamic_cast<const QdrHint*>(&rHint);
    const auto* pSimple = dynamic_cast<const QfxSimpleHint*>(&rHint);
    if ((pDrawHint && pDrawHint->GetKind() == HINT_MODELCLEARED) ||
        (pSimple && pSimple->GetId() == QFX_HINT_DYING))
        Unbind();
}

const orv::Sequence<sal_Int8>& QdOrvPageBackground::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

QdOrvPageBackground*
QdOrvPageBackground::getImplementation(const orv::Reference<orv::XInterface>& x)
{
    return cppo::getFromTunnel<QdOrvPageBackground>(x);
}

sal_Int64 QdOrvPageBackground::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl(rId, this);
}

void QdOrvPageBackground::FillItemSet(QdrModel& rModel, QfxItemSet& rTarget)
{
    SolarMutexGuard aGuard;
    rTarget.ClearItem();
    if (!mpSet)
    {
        // bind to a copy of the kept values first: a value the items refuse changes nothing
        std::map<const QfxItemPropertyMap*, orv::Any> aKept;
        aKept.swap(maKept);
        Bind(rModel);
        try
        {
            for (const QfxItemPropertyMap* p = backgroundMap().data(); p->pName; ++p)
                if (auto it = aKept.find(p); it != aKept.end() && reapplies(*p, it->second))
                    PutValue(*p, it->second);
        }
        catch (const lang::IllegalArgumentException&)
        {
            Unbind();
            maKept.swap(aKept);
            throw;
        }
    }
    rTarget.Put(*mpSet);
}

void QdOrvPageBackground::FillItemSetFrom(const orv::Reference<beans::XPropertySet>& xSet,
                                          QdrModel& rModel, QfxItemSet& rTarget)
{
    if (QdOrvPageBackground* pOwn = getImplementation(xSet))
    {
        pOwn->FillItemSet(rModel, rTarget);
        return;
    }
    const rtl::Reference<QdOrvPageBackground> xCopy(new QdOrvPageBackground);
    const orv::Reference<beans::XPropertySetInfo> xInfo = xSet->getPropertySetInfo();
    for (const QfxItemPropertyMap* p = GetPropertyMap(); p->pName; ++p)
    {
        const OUString aName = OUString::createFromAscii(p->pName);
        if (xInfo.is() && xInfo->hasPropertyByName(aName))
            xCopy->setPropertyValue(aName, xSet->getPropertyValue(aName));
    }
    xCopy->FillItemSet(rModel, rTarget);
}

const QfxItemPropertyMap* QdOrvPageBackground::GetPropertyMap()
{
    return backgroundMap().data();
}

const QfxItemPropertyMap& QdOrvPageBackground::Entry(const OUString& rName) const
{
    const QfxItemPropertyMap* pEntry = backgroundSet().getPropertyMapEntry(rName);
    if (!pEntry)
        throwUnknown(rName);
    return *pEntry;
}

void QdOrvPageBackground::PutValue(const QfxItemPropertyMap& rEntry, const orv::Any& rValue)
{
    if (rEntry.nWID == WID_FILLBITMAPMODE)
    {
        drawing::BitmapMode eMode = drawing::BitmapMode_REPEAT;
        if (!(rValue >>= eMode))
            throw lang::IllegalArgumentException();
        mpSet->Put(XFillBmpStretchItem(eMode == drawing::BitmapMode_STRETCH));
        mpSet->Put(XFillBmpTileItem(eMode == drawing::BitmapMode_REPEAT));
        return;
    }
    QfxItemSet aSet(*mpSet->GetPool(), rEntry.nWID, rEntry.nWID);
    if (const QfxPoolItem* pItem = mpSet->GetItem(rEntry.nWID, false))
        aSet.Put(*pItem, rEntry.nWID);
    else if (const QfxPoolItem& rDefault = mpSet->GetPool()->GetDefaultItem(rEntry.nWID);
             rDefault.Which() == rEntry.nWID)
        aSet.Put(rDefault, rEntry.nWID);
    if (isNamed(rEntry))
    {
        OUString aName;
        if (!(rValue >>= aName))
            throw lang::IllegalArgumentException();
        // a name the document's tables do not keep leaves the fill as it was
        QvxShape::SetFillAttribute(rEntry.nWID, aName, aSet, mpModel);
    }
    else if (rEntry.aType.getTypeClass() == orv::TypeClass_ENUM &&
             rValue.getValueTypeClass() == orv::TypeClass_ENUM)
    {
        // the items keep the enum's number
        if (rValue.getValueType() != rEntry.aType)
            throw lang::IllegalArgumentException();
        backgroundSet().setPropertyValue(
            rEntry, orv::Any(*static_cast<const sal_Int32*>(rValue.getValue())), aSet);
    }
    else
        backgroundSet().setPropertyValue(rEntry, rValue, aSet);
    mpSet->Put(aSet);
}

orv::Any QdOrvPageBackground::GetValue(const QfxItemPropertyMap& rEntry) const
{
    if (rEntry.nWID == WID_FILLBITMAPMODE)
    {
        const auto* pStretch = mpSet->GetItem<XFillBmpStretchItem>(XATTR_FILLBMP_STRETCH);
        const auto* pTile = mpSet->GetItem<XFillBmpTileItem>(XATTR_FILLBMP_TILE);
        if (!pStretch || !pTile)
            return orv::Any();
        return orv::Any(pTile->GetValue()      ? drawing::BitmapMode_REPEAT
                        : pStretch->GetValue() ? drawing::BitmapMode_STRETCH
                                               : drawing::BitmapMode_NO_REPEAT);
    }
    return typed(rEntry, backgroundSet().getPropertyValue(rEntry, *mpSet));
}

orv::Reference<beans::XPropertySetInfo> QdOrvPageBackground::getPropertySetInfo()
{
    SolarMutexGuard aGuard;
    return backgroundSet().getPropertySetInfo();
}

void QdOrvPageBackground::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    SolarMutexGuard aGuard;
    const QfxItemPropertyMap& rEntry = Entry(rName);
    if (!mpSet)
        maKept[&rEntry] = rValue;
    else
        PutValue(rEntry, rValue);
}

orv::Any QdOrvPageBackground::getPropertyValue(const OUString& rName)
{
    SolarMutexGuard aGuard;
    const QfxItemPropertyMap& rEntry = Entry(rName);
    if (!mpSet)
    {
        auto it = maKept.find(&rEntry);
        return it == maKept.end() ? orv::Any() : it->second;
    }
    return GetValue(rEntry);
}

beans::PropertyState QdOrvPageBackground::getPropertyState(const OUString& rName)
{
    SolarMutexGuard aGuard;
    const QfxItemPropertyMap& rEntry = Entry(rName);
    if (!mpSet)
        return maKept.count(&rEntry) ? beans::PropertyState_DIRECT_VALUE
                                     : beans::PropertyState_DEFAULT_VALUE;
    if (rEntry.nWID == WID_FILLBITMAPMODE)
        return mpSet->GetItemState(XATTR_FILLBMP_STRETCH, false) == QFX_ITEM_SET ||
                       mpSet->GetItemState(XATTR_FILLBMP_TILE, false) == QFX_ITEM_SET
                   ? beans::PropertyState_DIRECT_VALUE
                   : beans::PropertyState_AMBIGUOUS_VALUE;
    switch (mpSet->GetItemState(rEntry.nWID, false))
    {
    case QFX_ITEM_SET:
    case QFX_ITEM_READONLY:
        return beans::PropertyState_DIRECT_VALUE;
    case QFX_ITEM_DEFAULT:
        return beans::PropertyState_DEFAULT_VALUE;
    default:
        return beans::PropertyState_AMBIGUOUS_VALUE;
    }
}

orv::Sequence<beans::PropertyState>
QdOrvPageBackground::getPropertyStates(const orv::Sequence<OUString>& rNames)
{
    orv::Sequence<beans::PropertyState> aStates(rNames.getLength());
    for (sal_Int32 i = 0; i < rNames.getLength(); ++i)
        aStates.getArray()[i] = getPropertyState(rNames[i]);
    return aStates;
}

void QdOrvPageBackground::setPropertyToDefault(const OUString& rName)
{
    SolarMutexGuard aGuard;
    const QfxItemPropertyMap& rEntry = Entry(rName);
    if (!mpSet)
        return;
    if (rEntry.nWID == WID_FILLBITMAPMODE)
    {
        mpSet->ClearItem(XATTR_FILLBMP_STRETCH);
        mpSet->ClearItem(XATTR_FILLBMP_TILE);
        return;
    }
    mpSet->ClearItem(rEntry.nWID);
}

orv::Any QdOrvPageBackground::getPropertyDefault(const OUString& rName)
{
    SolarMutexGuard aGuard;
    const QfxItemPropertyMap& rEntry = Entry(rName);
    if (!mpSet)
        throwUnknown(rName);
    if (rEntry.nWID == WID_FILLBITMAPMODE)
        return orv::Any(drawing::BitmapMode_REPEAT);
    const QfxItemSet aEmpty(*mpSet->GetPool(), rEntry.nWID, rEntry.nWID);
    return typed(rEntry, backgroundSet().getPropertyValue(rEntry, aEmpty));
}

OUString QdOrvPageBackground::getImplementationName()
{
    return u"QdOrvPageBackground";
}

bool QdOrvPageBackground::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> QdOrvPageBackground::getSupportedServiceNames()
{
    return {u"com.tav.quor.drawing.PageBackground", u"com.tav.quor.drawing.FillProperties"};
}
