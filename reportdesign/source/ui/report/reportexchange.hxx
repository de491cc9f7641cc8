// The transferable of copied report objects: one named value per section that gave copies
// (the section's name, a sequence of new report components made like the marked ones), for
// the clipboard in this process. Other programs see the format but no data.
#pragma once

#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/report/XReportComponent.hxx>
#include <uitools/transfer.hxx>

namespace rptui
{
class OReportExchange : public TransferableHelper
{
public:
    // The format number of report objects; not one of the named formats, so outside this
    // process it is "application/x-quor-format-" with the number.
    static constexpr sal_uInt32 REPORT_OBJECTS_FORMAT = 0x52505431; // "RPT1"

    using Copies = com::tav::quor::orv::Sequence<com::tav::quor::beans::NamedValue>;
    explicit OReportExchange(const Copies& rCopies) : m_aCopies(rCopies) {}

    /** The copies of the transferable the reader holds, when it is one of ours; empty for
        any other contents. */
    static Copies readReportObjects(const TransferableDataHelper& rReader);
    static bool offersReportObjects(const TransferableDataHelper& rReader)
    {
        return rReader.HasFormat(REPORT_OBJECTS_FORMAT);
    }

protected:
    void AddSupportedFormats() override;
    bool GetData(sal_uInt32 nFormat) override;

private:
    Copies m_aCopies;
};

/** A new component of the same kind as x, made by the factory, with x's place, size, text,
    data field, border, line and character settings; empty when the kind cannot be made. */
com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent> copyComponent(
    const com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>& x,
    const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory);
} // namespace rptui
