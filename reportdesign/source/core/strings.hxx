// The module's resource strings, by the ids the model's messages use, and the shared errors.
#pragma once

#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/orv/XInterface.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

namespace reportdesign
{
namespace orv = com::tav::quor::orv;

constexpr sal_uInt16 RID_STR_DETAIL = 30768;
constexpr sal_uInt16 RID_STR_PAGE_HEADER = 30769;
constexpr sal_uInt16 RID_STR_PAGE_FOOTER = 30770;
constexpr sal_uInt16 RID_STR_REPORT_HEADER = 30771;
constexpr sal_uInt16 RID_STR_REPORT_FOOTER = 30772;
constexpr sal_uInt16 RID_STR_TYPE_RANGE = 30774;
constexpr sal_uInt16 RID_STR_ERROR_WRONG_ARGUMENT = 30775;
constexpr sal_uInt16 RID_STR_SHAPE = 30776;
constexpr sal_uInt16 RID_STR_REPORT = 30777;
constexpr sal_uInt16 RID_STR_IMAGECONTROL = 30778;
constexpr sal_uInt16 RID_STR_FIXEDTEXT = 30779;
constexpr sal_uInt16 RID_STR_FORMATTEDFIELD = 30780;
constexpr sal_uInt16 RID_STR_GROUPHEADER = 30781;
constexpr sal_uInt16 RID_STR_GROUPFOOTER = 30782;
constexpr sal_uInt16 RID_STR_FIXEDLINE = 30783;

rtl::OUString LoadReportString(sal_uInt16 nId);

/** IllegalArgumentException with resource 30774 naming the type whose range was left. */
[[noreturn]] void
raiseTypeRangeError(const rtl::OUString& rTypeName,
                    const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xContext,
                    sal_Int16 nArgumentPosition);

/** IllegalArgumentException with resource 30775: an element of the wrong kind, position 2. */
[[noreturn]] void
raiseWrongElement(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xContext);

/** IndexOutOfBoundsException (empty message) unless 0 <= nIndex < nCount. */
void checkIndex(sal_Int32 nIndex, sal_Int32 nCount);

} // namespace reportdesign
