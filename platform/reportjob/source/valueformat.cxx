// The standard number formats as a report prints them: the item library's number formatter
// shows the value in the format's code.
#include "valueformat.hxx"

#include <itemstore/numformat.hxx>

#include <com/tav/quor/util/NumberFormat.hxx>

#include <cmath>

namespace util = com::tav::quor::util;
using rtl::OUString;

namespace rptui
{

OUString formatValue(const FormulaValue& v, sal_Int16 nType, const OUString& rCode)
{
    if (v.eKind == FormulaValue::Empty || v.eKind == FormulaValue::Text ||
        !std::isfinite(v.fNumber))
        return formulaText(v);
    switch (nType & ~util::NumberFormat::DEFINED)
    {
    case util::NumberFormat::PERCENT:
    case util::NumberFormat::CURRENCY:
    case util::NumberFormat::SCIENTIFIC:
    case util::NumberFormat::DATE:
    case util::NumberFormat::TIME:
    case util::NumberFormat::DATETIME:
    case util::NumberFormat::LOGICAL:
    {
        // showing a value changes nothing in the formatter: one serves every report
        static const QvNumberFormatter s_aFormatter;
        OUString aText;
        if (s_aFormatter.GetPreviewString(rCode, v.fNumber, aText))
            return aText;
        break;
    }
    default: // the general number format, text and anything else
        break;
    }
    return formulaText(v);
}

} // namespace rptui
