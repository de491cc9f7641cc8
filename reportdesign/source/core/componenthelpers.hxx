// What every report component uses: the section above it, copies through a factory, the
// range error.
#pragma once

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/report/XReportComponent.hxx>
#include <com/tav/quor/report/XSection.hxx>

#include <functional>

namespace reportdesign
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;

/** The nearest section, starting with xChild itself and walking up the parents. */
orv::Reference<report::XSection> findSection(const orv::Reference<orv::XInterface>& xChild);

/** A new rServiceName from xFactory with every property of xSource copied into it; the
    query error when the new object is no report component. rPrepare, when given, sees the
    new component before the copy (for properties that decide what the others may be). */
orv::Reference<report::XReportComponent> cloneComponent(
    const orv::Reference<report::XReportComponent>& xSource,
    const orv::Reference<lang::XMultiServiceFactory>& xFactory, const rtl::OUString& rServiceName,
    const std::function<void(const orv::Reference<report::XReportComponent>&)>& rPrepare = {});

/** IllegalArgumentException with resource 30774 naming rTypeName. */
[[noreturn]] void throwInvalidValueError(const rtl::OUString& rTypeName,
                                         const orv::Reference<orv::XInterface>& xContext,
                                         sal_Int16 nArgumentPosition,
                                         const orv::Reference<orv::XComponentContext>& xContext2);

} // namespace reportdesign
