// The model's named tables of dashes, gradients, hatches, bitmaps and markers as name containers.
#include <shapekit/unoxtable.hxx>

#include <shapekit/svdmodel.hxx>
#include <shapekit/xnameditems.hxx>
#include <shapekit/xtable.hxx>

#include <basetools/weakbase.hxx>
#include <guikit/svapp.hxx>

#include <com/tav/quor/awt/Gradient.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/drawing/Hatch.hxx>
#include <com/tav/quor/drawing/LineDash.hxx>
#include <com/tav/quor/drawing/PolyPolygonBezierCoords.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>

#include <vector>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{

// What each table differs in: its list on the model, the item whose whole-value member converts
// its values, and its names.

struct DashTable
{
    using Entry = XDashEntry;
    // The list is returned by reference, so an insert, replace or remove made through it reaches
    // the model's own list and not a copy.
    static XDashList& List(QdrModel& r) { return r.GetDashList(); }
    static orv::Type ElementType() { return orv::typeOf<drawing::LineDash>(); }
    // The item gets an empty name because it serves only to convert the value; the name belongs to
    // the list entry. Value is the way back. Reading goes through Item and QueryValue, writing
    // through PutValue and Value, so a change to one direction needs the matching change in the
    // other.
    static XLineDashItem Item(const XDash& a) { return XLineDashItem(OUString(), a); }
    static XDash Value(const XLineDashItem& r) { return r.GetDashValue(); }
    // This id is used both for reading and for writing, so an element from getByName has the form
    // that insertByName and replaceByName take.
    static constexpr sal_uInt8 MEMBER = XLineDashItem::MID_LINEDASH;
    static constexpr const char16_t* IMPLEMENTATION = u"QvxOrvDashTable";
    static constexpr const char16_t* SERVICE = u"com.tav.quor.drawing.DashTable";
};

struct GradientTable
{
    using Entry = XGradientEntry;
    static XGradientList& List(QdrModel& r) { return r.GetGradientList(); }
    static orv::Type ElementType() { return orv::typeOf<awt::Gradient>(); }
    static XFillGradientItem Item(const XGradient& a) { return XFillGradientItem(OUString(), a); }
    static XGradient Value(const XFillGradientItem& r) { return r.GetGradientValue(); }
    static constexpr sal_uInt8 MEMBER = XFillGradientItem::MID_FILLGRADIENT;
    static constexpr const char16_t* IMPLEMENTATION = u"QvxOrvGradientTable";
    static constexpr const char16_t* SERVICE = u"com.tav.quor.drawing.GradientTable";
};

// Entry, element type, conversion and MEMBER come from GradientTable; only the list and the names
// differ. The members here hide the inherited ones, which is enough because QvxOrvNameTable
// reaches them through its template argument: Table::List finds GetTransGradientList here.
struct TransGradientTable : GradientTable
{
    static XGradientList& List(QdrModel& r) { return r.GetTransGradientList(); }
    static constexpr const char16_t* IMPLEMENTATION = u"QvxOrvTransGradientTable";
    static constexpr const char16_t* SERVICE = u"com.tav.quor.drawing.TransparencyGradientTable";
};

struct HatchTable
{
    using Entry = XHatchEntry;
    static XHatchList& List(QdrModel& r) { return r.GetHatchList(); }
    static orv::Type ElementType() { return orv::typeOf<drawing::Hatch>(); }
    static XFillHatchItem Item(const XHatch& a) { return XFillHatchItem(OUString(), a); }
    static XHatch Value(const XFillHatchItem& r) { return r.GetHatchValue(); }
    static constexpr sal_uInt8 MEMBER = XFillHatchItem::MID_FILLHATCH;
    static constexpr const char16_t* IMPLEMENTATION = u"QvxOrvHatchTable";
    static constexpr const char16_t* SERVICE = u"com.tav.quor.drawing.HatchTable";
};

// Callers pass and receive a string for a bitmap, while the entry holds the bitmap together with
// its URL. Both parts therefore have to pass through the item in either direction.
struct BitmapTable
{
    using Entry = XBitmapEntry;
    static XBitmapList& List(QdrModel& r) { return r.GetBitmapList(); }
    static orv::Type ElementType() { return orv::typeOf<OUString>(); }
    static XFillBitmapItem Item(const XFillBitmap& a)
    {
        XFillBitmapItem aItem(OUString(), a.aBitmap);
        // The constructor is given only the bitmap. Without this call the item that getByName
        // queries for its URL member would not carry the entry's URL.
        aItem.SetGraphicURL(a.aURL);
        return aItem;
    }
    static XFillBitmap Value(const XFillBitmapItem& r)
    {
        return XFillBitmap{r.GetBitmapValue(), r.GetGraphicURL()};
    }
    static constexpr sal_uInt8 MEMBER = XFillBitmapItem::MID_GRAFURL;
    static constexpr const char16_t* IMPLEMENTATION = u"QvxOrvBitmapTable";
    static constexpr const char16_t* SERVICE = u"com.tav.quor.drawing.BitmapTable";
};

struct MarkerTable
{
    using Entry = XLineEndEntry;
    static XLineEndList& List(QdrModel& r) { return r.GetLineEndList(); }
    static orv::Type ElementType() { return orv::typeOf<drawing::PolyPolygonBezierCoords>(); }
    // Entries of the line end list are converted through the line start item. Only the polygon
    // passes through it, so which end of a line is meant plays no part here.
    static XLineStartItem Item(const PolyPolygon& a) { return XLineStartItem(OUString(), a); }
    static PolyPolygon Value(const XLineStartItem& r) { return r.GetLineEndValue(); }
    static constexpr sal_uInt8 MEMBER = 0;
    static constexpr const char16_t* IMPLEMENTATION = u"QvxOrvMarkerTable";
    static constexpr const char16_t* SERVICE = u"com.tav.quor.drawing.MarkerTable";
};

// The container holds no entries of its own. Calls work on the model's list, so several containers
// for one model see each other's changes. Methods that touch the list take the SolarMutex first
// and then fetch it through list(), which throws once the model is gone.
template <class Table>
class QvxOrvNameTable final
    : public cppo::WeakImplHelper<container::XNameContainer, lang::XServiceInfo>
{
public:
    explicit QvxOrvNameTable(QdrModel* pModel) : mxModel(pModel) {}

    // XNameContainer
    void insertByName(const OUString& rName, const orv::Any& rElement) override
    {
        SolarMutexGuard aGuard;
        auto& rList = list();
        // Name, duplicate and value are checked in this order before the list is touched. The
        // number in the exception tells the caller which argument was refused: 1 for the name, 2
        // for the value.
        if (rName.isEmpty())
            throw lang::IllegalArgumentException(OUString(), self(), 1);
        if (rList.GetIndex(rName) >= 0)
            throw container::ElementExistException(OUString(), self());
        // valueOf runs before Insert and may throw, in which case neither the list nor the model's
        // changed state is altered.
        rList.Insert(typename Table::Entry(rName, valueOf(rElement)));
        mxModel->SetChanged();
    }

    void removeByName(const OUString& rName) override
    {
        SolarMutexGuard aGuard;
        auto& rList = list();
        // An unknown name makes indexOf throw, so Remove does not see a negative index and the
        // model is not marked changed.
        rList.Remove(indexOf(rList, rName));
        mxModel->SetChanged();
    }

    void replaceByName(const OUString& rName, const orv::Any& rElement) override
    {
        SolarMutexGuard aGuard;
        auto& rList = list();
        const sal_Int32 nIndex = indexOf(rList, rName);
        // The new entry keeps the name and takes the index of the old one, so the order given by
        // getElementNames stays the same.
        rList.Replace(typename Table::Entry(rName, valueOf(rElement)), nIndex);
        mxModel->SetChanged();
    }

    orv::Any getByName(const OUString& rName) override
    {
        SolarMutexGuard aGuard;
        auto& rList = list();
        orv::Any aRet;
        Table::Item(rList.Get(indexOf(rList, rName))->GetValue()).QueryValue(aRet, Table::MEMBER);
        return aRet;
    }

    orv::Sequence<OUString> getElementNames() override
    {
        SolarMutexGuard aGuard;
        auto& rList = list();
        // The sequence gets its full size first and is then filled by index; the mutex is held
        // from the count to the last name.
        orv::Sequence<OUString> aNames(rList.Count());
        for (sal_Int32 i = 0; i < rList.Count(); ++i)
            aNames.getArray()[i] = rList.Get(i)->GetName();
        return aNames;
    }

    bool hasByName(const OUString& rName) override
    {
        SolarMutexGuard aGuard;
        // A missing name gives false, but a model that is gone still raises the exception from
        // list().
        return list().GetIndex(rName) >= 0;
    }

    // This depends on the table kind alone, so it needs neither the mutex nor a living model.
    orv::Type getElementType() override { return Table::ElementType(); }

    bool hasElements() override
    {
        SolarMutexGuard aGuard;
        return list().Count() > 0;
    }

    // XServiceInfo
    OUString getImplementationName() override { return Table::IMPLEMENTATION; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override { return {Table::SERVICE}; }

private:
    // The class inherits XInterface through more than one interface, so a direct conversion would
    // be ambiguous. Going through OWeakObject names one path.
    orv::XInterface* self() { return static_cast<cppo::OWeakObject*>(this); }

    // Call this with the SolarMutex held and use the reference only while it stays held. The model
    // is tested on each call, since it can go away between two calls.
    auto& list()
    {
        if (!mxModel.is())
            throw lang::DisposedException(OUString(), self());
        return Table::List(*mxModel);
    }

    template <class List> sal_Int32 indexOf(const List& rList, const OUString& rName)
    {
        const sal_Int32 nIndex = rList.GetIndex(rName);
        if (nIndex < 0)
            throw container::NoSuchElementException(OUString(), self());
        return nIndex;
    }

    // The item checks the value as it would for an attribute; a value it refuses changes nothing.
    auto valueOf(const orv::Any& rElement)
    {
        // The item starts from an empty value that PutValue then fills from the caller's Any.
        auto aItem = Table::Item({});
        if (!aItem.PutValue(rElement, Table::MEMBER))
            throw lang::IllegalArgumentException(OUString(), self(), 2);
        return Table::Value(aItem);
    }

    // The reference is weak, so a script holding a table does not keep the model alive. A table
    // made with a null model behaves like one whose model is gone.
    tools::WeakReference<QdrModel> mxModel;
};

template <class Table> orv::Reference<orv::XInterface> create(QdrModel* pModel)
{
    // The returned reference holds the new object, which lives as long as somebody refers to it.
    return static_cast<cppo::OWeakObject*>(new QvxOrvNameTable<Table>(pModel));
}

} // namespace

orv::Reference<orv::XInterface> QvxOrvDashTable_createInstance(QdrModel* pModel)
{
    return create<DashTable>(pModel);
}

orv::Reference<orv::XInterface> QvxOrvGradientTable_createInstance(QdrModel* pModel)
{
    return create<GradientTable>(pModel);
}

orv::Reference<orv::XInterface> QvxOrvHatchTable_createInstance(QdrModel* pModel)
{
    return create<HatchTable>(pModel);
}

orv::Reference<orv::XInterface> QvxOrvBitmapTable_createInstance(QdrModel* pModel)
{
    return create<BitmapTable>(pModel);
}

orv::Reference<orv::XInterface> QvxOrvTransGradientTable_createInstance(QdrModel* pModel)
{
    return create<TransGradientTable>(pModel);
}

orv::Reference<orv::XInterface> QvxOrvMarkerTable_createInstance(QdrModel* pModel)
{
    return create<MarkerTable>(pModel);
}
