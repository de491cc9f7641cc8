// The report module's texts by number and the errors its objects raise.
#include "strings.hxx"

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>

#include <algorithm>

namespace reportdesign
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

// Maps text numbers to fixed English strings and raises the argument and index errors that report
// objects share. The two raise functions fetch their message here and always end in an exception,
// so code after a call to them does not run. A number without a case gives an empty string rather
// than an error, so a new text needs its case here or it shows up blank.
OUString LoadReportString(sal_uInt16 nId)
{
    switch (nId)
    {
    case RID_STR_DETAIL:
        return u"Detail";
    case RID_STR_PAGE_HEADER:
        return u"Page Header";
    case RID_STR_PAGE_FOOTER:
        return u"Page Footer";
    case RID_STR_REPORT_HEADER:
        return u"Report Header";
    case RID_STR_REPORT_FOOTER:
        return u"Report Footer";
    case RID_STR_TYPE_RANGE:
        return u"The value is outside the range of #1.";
    case RID_STR_ERROR_WRONG_ARGUMENT:
        return u"The element is of an invalid type.";
    case RID_STR_SHAPE:
        return u"Shape";
    case RID_STR_REPORT:
        return u"Report";
    case RID_STR_IMAGECONTROL:
        return u"Image control";
    case RID_STR_FIXEDTEXT:
        return u"Label field";
    case RID_STR_FORMATTEDFIELD:
        return u"Formatted field";
    case RID_STR_FIXEDLINE:
        return u"Line";
    case RID_STR_GROUPHEADER:
        return u"Group Header";
    case RID_STR_GROUPFOOTER:
        return u"Group Footer";
    }
    return OUString();
}

void raiseTypeRangeError(const OUString& rTypeName, const orv::Reference<orv::XInterface>& xContext,
                         sal_Int16 nArgumentPosition)
{
    OUString aMessage = LoadReportString(RID_STR_TYPE_RANGE);
    // Replaces the two characters of the marker with the type name. In the text above the marker
    // is at 34, so the rest is copied from 36, the full stop; the minimum keeps that start within
    // a text that ends right at the marker.
    sal_Int32 nPos = aMessage.indexOf(u'#');
    if (nPos >= 0)
        aMessage = aMessage.copy(0, nPos) + rTypeName +
                   aMessage.copy(std::min(nPos + 2, aMessage.getLength()));
    throw lang::IllegalArgumentException(aMessage, xContext, nArgumentPosition);
}

void raiseWrongElement(const orv::Reference<orv::XInterface>& xContext)
{
    throw lang::IllegalArgumentException(LoadReportString(RID_STR_ERROR_WRONG_ARGUMENT), xContext,
                                         2);
}

// Valid indexes run from 0 to nCount - 1: with a count of 3, 2 passes and 3 throws. With a count
// of 0 every index throws.
void checkIndex(sal_Int32 nIndex, sal_Int32 nCount)
{
    if (nIndex < 0 || nIndex >= nCount)
        throw lang::IndexOutOfBoundsException();
}

} // namespace reportdesign
