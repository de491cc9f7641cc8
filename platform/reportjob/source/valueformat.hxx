// A value shown in one of the office's standard number formats (README, "Number formats").
#pragma once

#include <reportjob/formulaevaluator.hxx>

namespace rptui
{

/** The value as the format of type nType (com.tav.quor.util.NumberFormat) with the format code
    rCode shows it. Texts and empty values print as they stand; so does every value under the
    general number format and the text format. */
rtl::OUString formatValue(const FormulaValue& v, sal_Int16 nType, const rtl::OUString& rCode);

} // namespace rptui
