// The type and the properties of a number format of a formatter's supplier, by key.
#include <comphelper/numbers.hxx>

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/util/NumberFormat.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>

namespace comphelper
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace util = com::tav::quor::util;

namespace
{

// Looks up a number format by its key and reads its type or another property from it. The public
// functions chain three steps: the formatter leads to its formats, the key to one format's
// property set, and the name to a value. A step that finds nothing passes on an empty reference or
// a void value, which the next step accepts, so callers get a neutral answer for a missing link.
// Exceptions other than the two caught here reach the caller.
orv::Reference<beans::XPropertySet>
formatProperties(const orv::Reference<util::XNumberFormats>& xFormats, sal_Int32 nKey)
{
    if (!xFormats.is())
        return {};
    try
    {
        return xFormats->getByKey(nKey);
    }
    catch (const com::tav::quor::lang::IllegalArgumentException&)
    {
        // formats that refuse the key know no such format
        return {};
    }
}

orv::Reference<util::XNumberFormats>
formatsOf(const orv::Reference<util::XNumberFormatter>& xFormatter)
{
    if (!xFormatter.is())
        return {};
    const orv::Reference<util::XNumberFormatsSupplier> xSupplier =
        xFormatter->getNumberFormatsSupplier();
    // A formatter may have no supplier attached; that counts as having no formats.
    return xSupplier.is() ? xSupplier->getNumberFormats() : orv::Reference<util::XNumberFormats>();
}

// A null format, as formatProperties returns for an unknown key, reads as void too.
orv::Any readProperty(const orv::Reference<beans::XPropertySet>& xFormat,
                      const rtl::OUString& rName)
{
    if (!xFormat.is())
        return {};
    try
    {
        return xFormat->getPropertyValue(rName);
    }
    catch (const beans::UnknownPropertyException&)
    {
        // a format without that property answers void
        return {};
    }
}

} // namespace

sal_Int16 getNumberFormatType(const orv::Reference<util::XNumberFormats>& xFormats, sal_Int32 nKey)
{
    // Extraction leaves nType alone when the value is void or does not fit, so UNDEFINED is the
    // answer for an unknown key or a format without a type.
    sal_Int16 nType = util::NumberFormat::UNDEFINED;
    readProperty(formatProperties(xFormats, nKey), u"Type") >>= nType;
    return nType;
}

sal_Int16 getNumberFormatType(const orv::Reference<util::XNumberFormatter>& xFormatter,
                              sal_Int32 nKey)
{
    return getNumberFormatType(formatsOf(xFormatter), nKey);
}

orv::Any getNumberFormatProperty(const orv::Reference<util::XNumberFormatter>& xFormatter,
                                 sal_Int32 nKey, const rtl::OUString& rPropertyName)
{
    // Void can therefore mean no formatter, no supplier, no such key or no such property.
    return readProperty(formatProperties(formatsOf(xFormatter), nKey), rPropertyName);
}

} // namespace comphelper
