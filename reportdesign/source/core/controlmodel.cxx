// The small control models of the report's control objects (controlmodel.hxx).

#include "controlmodel.hxx"

#include <com/tav/quor/awt/FontDescriptor.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <cppo/supportsservice.hxx>
#include <rtl/ref.hxx>

namespace reportdesign
{
using rtl::OUString;
namespace awt = com::tav::quor::awt;

// Models the form control behind a report control as a list of values whose set of properties
// depends on the kind given at construction. The constructor appends each value to m_aValues and
// registers accessors that find it again by index. Writes pass through store, which drops equal
// values, records the change under the mutex and notifies after releasing it. The order of
// registration is fixed for each kind, and cloning relies on that to copy the values as a whole.
OUString OControlModel::serviceNameOf(ControlModelKind eKind)
{
    switch (eKind)
    {
    case ControlModelKind::FixedText:
        return u"com.tav.quor.form.component.FixedText";
    case ControlModelKind::FormattedField:
        return u"com.tav.quor.form.component.FormattedField";
    case ControlModelKind::ImageControl:
        return u"com.tav.quor.form.component.DatabaseImageControl";
    case ControlModelKind::FixedLine:
        break;
    }
    return u"com.tav.quor.awt.OrvControlFixedLineModel";
}

OUString OControlModel::implementationNameOf(ControlModelKind eKind)
{
    switch (eKind)
    {
    case ControlModelKind::FixedText:
        return u"com.tav.quor.comp.report.FixedTextModel";
    case ControlModelKind::FormattedField:
        return u"com.tav.quor.comp.report.FormattedFieldModel";
    case ControlModelKind::ImageControl:
        return u"com.tav.quor.comp.report.ImageControlModel";
    // Leaves the switch for the return at the end, which also gives a result for a value outside
    // the listed kinds.
    case ControlModelKind::FixedLine:
        break;
    }
    return u"com.tav.quor.comp.report.FixedLineModel";
}

OControlModel::OControlModel(ControlModelKind eKind)
    : m_eKind(eKind), m_aProps(m_aMutex, static_cast<beans::XPropertySet*>(this))
{
    // The names and types the property mediator maps the component's properties to.
    addValue<OUString>(u"Name", OUString());
    if (eKind == ControlModelKind::FixedLine)
    {
        addValue<sal_Int32>(u"Orientation", 1);
        // A fixed line ends here with just Name and Orientation; colours, border and font are
        // unknown properties for it.
        return;
    }
    addMaybeVoid<sal_Int32>(u"BackgroundColor");
    addValue<sal_Int16>(u"Border", 0);
    addMaybeVoid<sal_Int32>(u"BorderColor");
    if (eKind == ControlModelKind::ImageControl)
    {
        addValue<OUString>(u"ImageURL", OUString());
        addValue<bool>(u"ScaleImage", false);
        return;
    }
    addMaybeVoid<sal_Int32>(u"TextColor");
    addMaybeVoid<sal_Int32>(u"TextLineColor");
    addValue<awt::FontDescriptor>(u"FontDescriptor", awt::FontDescriptor());
    addValue<float>(u"FontHeight", 0.0f);
    addValue<sal_Int16>(u"FontRelief", 0);
    addValue<sal_Int16>(u"FontStrikeout", 0);
    addValue<sal_Int16>(u"FontEmphasisMark", 0);
    addValue<sal_Int16>(u"Align", 0);
    addValue<bool>(u"MultiLine", false);
    // Only the two text kinds get this far, so the else branch is the formatted field.
    if (eKind == ControlModelKind::FixedText)
        addValue<OUString>(u"Label", OUString());
    else
        addValue<sal_Int32>(u"FormatKey", 0);
}

template <class T> void OControlModel::addValue(const char16_t* pName, const T& rDefault)
{
    // Read before the append, so it is the position of the new entry: Name gets 0 and the next
    // property 1. The accessors keep the index rather than a reference, since later appends may
    // move the entries.
    const std::size_t nIndex = m_aValues.size();
    m_aValues.emplace_back(rDefault);
    const OUString aName(pName);
    m_aProps.add<T>(
        aName,
        [this, nIndex]
        {
            osl::MutexGuard aGuard(m_aMutex);
            T aValue{};
            // The setter below wraps a T and the default is a T, so the extraction finds the type
            // it expects.
            m_aValues[nIndex] >>= aValue;
            return aValue;
        },
        [this, nIndex, aName](T aValue) { store(nIndex, aName, orv::Any(aValue)); });
}

// A colour that may be void: void is the control's default.
template <class T> void OControlModel::addMaybeVoid(const char16_t* pName)
{
    const std::size_t nIndex = m_aValues.size();
    m_aValues.emplace_back();
    const OUString aName(pName);
    m_aProps.add(
        aName, orv::typeOf<T>(),
        [this, nIndex]
        {
            osl::MutexGuard aGuard(m_aMutex);
            return m_aValues[nIndex];
        },
        [this, nIndex, aName](const orv::Any& rValue)
        {
            T aValue{};
            // Void passes and later clears the entry. Anything else has to extract into T and is
            // wrapped again as T, so the entry holds either void or exactly that type.
            if (rValue.hasValue() && !(rValue >>= aValue))
                throw lang::IllegalArgumentException(u"wrong type of value for property " + aName,
                                                     static_cast<beans::XPropertySet*>(this), 1);
            store(nIndex, aName, rValue.hasValue() ? orv::Any(aValue) : orv::Any());
        },
        true);
}

void OControlModel::store(std::size_t nIndex, const OUString& rName, const orv::Any& rValue)
{
    Pending aPending;
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (m_aValues[nIndex] == rValue)
            return;
        // Must run before the assignment below, while the entry still holds the old value that
        // listeners are to be told.
        m_aProps.prepareChange(rName, m_aValues[nIndex], rValue, aPending);
        m_aValues[nIndex] = rValue;
    }
    // Called after the guard's block has ended, so a listener may use the model without this call
    // still holding the mutex.
    aPending.notify();
}

orv::Reference<orv::XInterface> OControlModel::getParent()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xParent.get();
}

void OControlModel::setParent(const orv::Reference<orv::XInterface>& xParent)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_xParent = xParent;
}

// The copy has the same kind and hence the same entries in the same order, which makes assigning
// the whole list valid. The parent is not carried over.
orv::Reference<util::XCloneable> OControlModel::createClone()
{
    rtl::Reference<OControlModel> xCopy(new OControlModel(m_eKind));
    osl::MutexGuard aGuard(m_aMutex);
    xCopy->m_aValues = m_aValues;
    return orv::Reference<util::XCloneable>(xCopy.get());
}

OUString OControlModel::getImplementationName()
{
    return implementationNameOf(m_eKind);
}

bool OControlModel::supportsService(const OUString& rName)
{
    // Compares the name with those from getSupportedServiceNames, so the answer follows the
    // model's kind.
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> OControlModel::getSupportedServiceNames()
{
    return {serviceNameOf(m_eKind)};
}

} // namespace reportdesign
