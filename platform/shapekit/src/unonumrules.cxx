// A numbering rule as an automation object: its levels as sequences of named values.
#include <shapekit/unonumrules.hxx>

#include <shapekit/itemids.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/textitems.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/tunnel.hxx>
#include <itemstore/itempool.hxx>

#include <vector>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
// These values belong to no property set with handles, hence the handle -1.
beans::PropertyValue value(const char16_t* pName, const orv::Any& rValue)
{
    return beans::PropertyValue(pName, -1, rValue, beans::PropertyState_DIRECT_VALUE);
}

// The names and types here match what applyValue() accepts, so a caller can take a level from
// getByIndex(), change some values and hand it to replaceByIndex(). A new property belongs in both
// functions.
orv::Sequence<beans::PropertyValue> levelValues(const QvxNumberFormat& r)
{
    // Zero stands for no bullet and goes out as an empty string; applyValue() turns an empty
    // string back into zero. The local variable is there because the string is built from its
    // address.
    const sal_Unicode cBullet = r.GetBulletChar();
    const std::vector<beans::PropertyValue> aValues = {
        value(u"NumberingType", orv::Any(r.GetNumberingType())),
        value(u"Prefix", orv::Any(r.GetPrefix())),
        value(u"Suffix", orv::Any(r.GetSuffix())),
        value(u"BulletChar", orv::Any(cBullet ? OUString(&cBullet, 1) : OUString())),
        value(u"StartWith", orv::Any(sal_Int16(r.GetStart()))),
        value(u"BulletRelSize", orv::Any(sal_Int16(r.GetBulletRelSize()))),
        value(u"BulletColor", orv::Any(sal_Int32(r.GetBulletColor().GetColor()))),
        value(u"LeftMargin", orv::Any(sal_Int32(r.GetAbsLSpace()))),
        value(u"FirstLineOffset", orv::Any(sal_Int32(r.GetFirstLineOffset()))),
        value(u"SymbolTextDistance", orv::Any(sal_Int32(r.GetCharTextDistance()))),
        value(u"Adjust", orv::Any(sal_Int16(r.GetNumAdjust()))),
    };
    return orv::Sequence<beans::PropertyValue>(aValues.data(), sal_Int32(aValues.size()));
}

// Turns a failed extraction into an exception, so that a value of the wrong type is not taken for
// a zero or an empty text.
template <class T> T take(const orv::Any& rValue)
{
    T aValue{};
    if (!(rValue >>= aValue))
        throw lang::IllegalArgumentException(u"wrong type of value for a numbering level",
                                             orv::Reference<orv::XInterface>(), 1);
    return aValue;
}

// Lengths of a level are kept in 16 bits.
short length(const orv::Any& rValue)
{
    // Checked at full width before narrowing: 40000 is refused, where a plain cast to 16 bits
    // would typically store -25536.
    const sal_Int32 n = take<sal_Int32>(rValue);
    if (n < SAL_MIN_INT16 || n > SAL_MAX_INT16)
        throw lang::IllegalArgumentException(u"length out of range for a numbering level",
                                             orv::Reference<orv::XInterface>(), 1);
    return short(n);
}

// Sets one property and leaves the others alone, so a caller may pass just the values to change. A
// name that matches none of the branches is ignored without an error.
void applyValue(QvxNumberFormat& r, const beans::PropertyValue& rValue)
{
    const OUString& n = rValue.Name;
    const orv::Any& v = rValue.Value;
    if (n == u"NumberingType")
        r.SetNumberingType(take<sal_Int16>(v));
    else if (n == u"Prefix")
        r.SetPrefix(take<OUString>(v));
    else if (n == u"Suffix")
        r.SetSuffix(take<OUString>(v));
    else if (n == u"BulletChar")
    {
        const OUString aChar = take<OUString>(v);
        // Only the first UTF-16 unit is kept, so a longer string is cut to it.
        r.SetBulletChar(aChar.isEmpty() ? 0 : aChar[0]);
    }
    else if (n == u"StartWith")
        r.SetStart(sal_uInt16(take<sal_Int16>(v)));
    else if (n == u"BulletRelSize")
        r.SetBulletRelSize(sal_uInt16(take<sal_Int16>(v)));
    else if (n == u"BulletColor")
        r.SetBulletColor(Color(ColorData(take<sal_Int32>(v))));
    else if (n == u"LeftMargin")
        r.SetAbsLSpace(length(v));
    else if (n == u"FirstLineOffset")
        r.SetFirstLineOffset(length(v));
    else if (n == u"SymbolTextDistance")
        r.SetCharTextDistance(length(v));
    else if (n == u"Adjust")
    {
        // The range check comes before the cast, since a caller can pass any 16-bit number. It
        // relies on the order of the enumerators from QVX_ADJUST_LEFT to QVX_ADJUST_CENTER.
        const sal_Int16 nAdjust = take<sal_Int16>(v);
        if (nAdjust < QVX_ADJUST_LEFT || nAdjust > QVX_ADJUST_CENTER)
            throw lang::IllegalArgumentException(u"no such adjustment of a numbering level",
                                                 orv::Reference<orv::XInterface>(), 1);
        r.SetNumAdjust(QvxAdjust(nAdjust));
    }
}
} // namespace

// Later edits change maRule alone; whoever wants the edited rule has to read it back with
// GetNumRule().
QvxOrvNumberingRules::QvxOrvNumberingRules(const QvxNumRule& rRule) : maRule(rRule) {}

const orv::Sequence<sal_Int8>& QvxOrvNumberingRules::getOrvTunnelImplementationId()
{
    // The id is made once, on the first call, and must stay the same afterwards: getSomething()
    // and getImplementation() recognise this class by it.
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

QvxOrvNumberingRules*
QvxOrvNumberingRules::getImplementation(const orv::Reference<orv::XInterface>& x)
{
    // A reference that is not backed by this class gives null, so callers have to test the result,
    // as NumRuleCompare does.
    return cppo::getFromTunnel<QvxOrvNumberingRules>(x);
}

sal_Int64 QvxOrvNumberingRules::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl(rId, this);
}

QvxNumRule QvxOrvNumberingRules::GetNumRule() const
{
    // The rule is returned by value, copied under the lock, so the caller holds nothing that a
    // concurrent replaceByIndex() could change.
    osl::MutexGuard aGuard(maMutex);
    return maRule;
}

void QvxOrvNumberingRules::replaceByIndex(sal_Int32 nIndex, const orv::Any& rElement)
{
    osl::MutexGuard aGuard(maMutex);
    // The index is tested while the lock is held, before it is narrowed to 16 bits; a negative one
    // would otherwise turn into a large level number.
    if (nIndex < 0 || nIndex >= sal_Int32(maRule.GetLevelCount()))
        throw lang::IndexOutOfBoundsException(OUString(), static_cast<cppo::OWeakObject*>(this));
    orv::Sequence<beans::PropertyValue> aValues;
    if (!(rElement >>= aValues))
        throw lang::IllegalArgumentException(u"a numbering level is a sequence of named values",
                                             static_cast<cppo::OWeakObject*>(this), 1);
    // every value is checked on a copy before the level changes
    QvxNumberFormat aFormat = maRule.GetLevel(sal_uInt16(nIndex));
    // Values are applied in sequence order, so the last of two with the same name wins. An
    // exception from applyValue() leaves before SetLevel(), and the level keeps all its old
    // values.
    for (const beans::PropertyValue& rValue : aValues)
        applyValue(aFormat, rValue);
    maRule.SetLevel(sal_uInt16(nIndex), aFormat);
}

sal_Int32 QvxOrvNumberingRules::getCount()
{
    osl::MutexGuard aGuard(maMutex);
    return sal_Int32(maRule.GetLevelCount());
}

orv::Any QvxOrvNumberingRules::getByIndex(sal_Int32 nIndex)
{
    osl::MutexGuard aGuard(maMutex);
    if (nIndex < 0 || nIndex >= sal_Int32(maRule.GetLevelCount()))
        throw lang::IndexOutOfBoundsException(OUString(), static_cast<cppo::OWeakObject*>(this));
    // The caller gets a sequence of its own; changing it has no effect on the rule until it goes
    // back through replaceByIndex().
    return orv::Any(levelValues(maRule.GetLevel(sal_uInt16(nIndex))));
}

orv::Type QvxOrvNumberingRules::getElementType()
{
    return orv::typeOf<orv::Sequence<beans::PropertyValue>>();
}

bool QvxOrvNumberingRules::hasElements()
{
    // The lock is taken inside getCount(), so none is needed here.
    return getCount() > 0;
}

OUString QvxOrvNumberingRules::getImplementationName()
{
    return u"QvxOrvNumberingRules";
}

bool QvxOrvNumberingRules::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> QvxOrvNumberingRules::getSupportedServiceNames()
{
    return {u"com.tav.quor.text.NumberingRules"};
}

// Starts from the model pool's default bullet item. Without a model, or when that default is of
// another type, a plain rule made with QVX_MAX_NUM is used instead, so the caller gets an object
// either way.
orv::Reference<container::XIndexReplace> QvxCreateNumRule(QdrModel* pModel)
{
    if (pModel)
        if (const auto* pItem = dynamic_cast<const QvxNumBulletItem*>(
                &pModel->GetItemPool().GetDefaultItem(EE_PARA_NUMBULLET)))
            return new QvxOrvNumberingRules(pItem->GetNumRule());
    return new QvxOrvNumberingRules(QvxNumRule(0, QVX_MAX_NUM, false));
}

namespace
{
// Tells equal from unequal and gives no order: two different rules compare as -1 whichever way
// round they are passed, so the result can't be used for sorting.
class NumRuleCompare : public cppo::WeakImplHelper<com::tav::quor::ucb::XAnyCompare>
{
public:
    sal_Int16 compare(const orv::Any& rAny1, const orv::Any& rAny2) override
    {
        // These references stay in scope to the end of the method and keep the objects behind the
        // raw pointers p1 and p2 alive.
        orv::Reference<orv::XInterface> x1, x2;
        rAny1 >>= x1;
        rAny2 >>= x2;
        const QvxOrvNumberingRules* p1 = QvxOrvNumberingRules::getImplementation(x1);
        const QvxOrvNumberingRules* p2 = QvxOrvNumberingRules::getImplementation(x2);
        // Anything that isn't one of our rule objects counts as different, even when compared with
        // itself. Each GetNumRule() returns a copy and releases its lock, so the two locks are not
        // held together.
        return p1 && p2 && p1->GetNumRule() == p2->GetNumRule() ? 0 : -1;
    }
};
} // namespace

orv::Reference<com::tav::quor::ucb::XAnyCompare> QvxCreateNumRuleCompare()
{
    return new NumRuleCompare;
}
