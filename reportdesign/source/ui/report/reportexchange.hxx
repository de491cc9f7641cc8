// The transferables of copied report objects (one named value per section that gave copies:
// the section's name, a sequence of new report components made like the marked ones) and of
// copied groups, for the clipboard in this process. Other programs see the formats but no data.
#pragma once

#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/report/XGroups.hxx>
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
    data field, border, line, fill, custom shape and character settings; empty when the kind
    cannot be made (an embedded object such as a chart). */
com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent> copyComponent(
    const com::tav::quor::orv::Reference<com::tav::quor::report::XReportComponent>& x,
    const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory);
/** The groups copied in the sorting and grouping window: the group row, one Any per copied
    group holding the group, in row order. A paste inserts copies (copyGroup), so the same
    groups paste again, and a cut group that is no longer in the report still pastes. */
class OGroupExchange : public TransferableHelper
{
public:
    // The format number of groups, private like the report objects' one.
    static constexpr sal_uInt32 GROUP_FORMAT = 0x52505432; // "RPT2"

    using GroupRow = com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>;
    explicit OGroupExchange(const GroupRow& rGroupRow) : m_aGroupRow(rGroupRow) {}

    static sal_uInt32 getFormatId() { return GROUP_FORMAT; }
    /** The group row of the transferable the reader holds, when it is ours; else empty. */
    static GroupRow readGroups(const TransferableDataHelper& rReader);
    static bool offersGroups(const TransferableDataHelper& rReader)
    {
        return rReader.HasFormat(GROUP_FORMAT);
    }

protected:
    void AddSupportedFormats() override;
    bool GetData(sal_uInt32 nFormat) override;
    void ObjectReleased() override;

private:
    GroupRow m_aGroupRow;
};

/** A new group of xGroups (not inserted) with x's settings and copies of its functions, and
    its header and footer when x has them, with their settings and copies of their controls
    (copyComponent). */
com::tav::quor::orv::Reference<com::tav::quor::report::XGroup> copyGroup(
    const com::tav::quor::orv::Reference<com::tav::quor::report::XGroup>& x,
    const com::tav::quor::orv::Reference<com::tav::quor::report::XGroups>& xGroups,
    const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory);
} // namespace rptui
