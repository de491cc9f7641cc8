// What a number format of a formatter's supplier is: its type and its other properties by key.

#pragma once

#include <com/tav/quor/util/XNumberFormats.hxx>
#include <com/tav/quor/util/XNumberFormatter.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

namespace comphelper
{

/** The "Type" (a util::NumberFormat value) of the format nKey; UNDEFINED when the formats do
    not know the key or give no type. */
sal_Int16 getNumberFormatType(
    const com::tav::quor::orv::Reference<com::tav::quor::util::XNumberFormats>& xFormats,
    sal_Int32 nKey);
/** The same over the formats of the formatter's supplier; UNDEFINED without formats. */
sal_Int16 getNumberFormatType(
    const com::tav::quor::orv::Reference<com::tav::quor::util::XNumberFormatter>& xFormatter,
    sal_Int32 nKey);

/** The property rPropertyName of the format nKey of the formatter's supplier; void when there
    is no formatter, no such format or no such property. */
com::tav::quor::orv::Any getNumberFormatProperty(
    const com::tav::quor::orv::Reference<com::tav::quor::util::XNumberFormatter>& xFormatter,
    sal_Int32 nKey, const rtl::OUString& rPropertyName);

} // namespace comphelper
