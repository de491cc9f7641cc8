// The page number and the date and time dialogs: they ask how the fields should look and
// where they go, and on OK run the controller's insert command with what was chosen.
#pragma once

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/lstbox.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/util/XNumberFormatter.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XSection.hxx>

#include <functional>
#include <memory>

namespace rptui
{
/** Runs one of the controller's insert commands with its arguments. */
using InsertFieldCommand = std::function<void(
    sal_uInt16, const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>&)>;

enum PageNumberAlignment : sal_uInt16
{
    ALIGN_LEFT = 0,
    ALIGN_CENTER = 1,
    ALIGN_RIGHT = 2,
    ALIGN_INSIDE = 3,
    ALIGN_OUTSIDE = 4,
};

class OPageNumberDialog : public ModalDialog
{
public:
    OPageNumberDialog(
        Window* pParent,
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition>& xReport,
        InsertFieldCommand aInsert);
    ~OPageNumberDialog() override;

    /** 1 after OK with the field inserted, 0 for Cancel, 3 when inserting failed. */
    short Execute() override;

    RadioButton& getPageNOfM() const { return *m_pPageNofM; }
    RadioButton& getBottomPage() const { return *m_pBottomPage; }
    ListBox& getAlignment() const { return *m_pAlignment; }
    /** Where the field goes across the page, for the alignment's position. */
    sal_Int32 positionX(sal_uInt16 nAlignment) const;

private:
    com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition> m_xReport;
    InsertFieldCommand m_aInsert;
    std::unique_ptr<FixedText> m_pFormat;
    std::unique_ptr<RadioButton> m_pPageN;
    std::unique_ptr<RadioButton> m_pPageNofM;
    std::unique_ptr<FixedText> m_pPosition;
    std::unique_ptr<RadioButton> m_pTopPage;
    std::unique_ptr<RadioButton> m_pBottomPage;
    std::unique_ptr<FixedText> m_pAlignmentLabel;
    std::unique_ptr<ListBox> m_pAlignment;
    std::unique_ptr<OKButton> m_pOK;
    std::unique_ptr<CancelButton> m_pCancel;
};

class ODateTimeDialog : public ModalDialog
{
public:
    ODateTimeDialog(
        Window* pParent,
        const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& xSection,
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition>& xReport,
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
        InsertFieldCommand aInsert);
    ~ODateTimeDialog() override;

    short Execute() override;

    CheckBox& getDate() const { return *m_pDate; }
    CheckBox& getTime() const { return *m_pTime; }
    ListBox& getDateFormats() const { return *m_pDateList; }
    ListBox& getTimeFormats() const { return *m_pTimeList; }
    OKButton& getOK() const { return *m_pOK; }

private:
    void fillFormats(ListBox& rList, sal_Int16 nType);
    sal_Int32 selectedKey(const ListBox& rList) const;
    /** The widest chosen preview, in 1/100 mm. */
    sal_Int32 previewWidth() const;

    DECL_LINK(OnCheckBoxClicked, void*);

    com::tav::quor::orv::Reference<com::tav::quor::report::XSection> m_xSection;
    com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition> m_xReport;
    com::tav::quor::orv::Reference<com::tav::quor::util::XNumberFormatter> m_xFormatter;
    com::tav::quor::orv::Reference<com::tav::quor::util::XNumberFormatsSupplier> m_xSupplier;
    InsertFieldCommand m_aInsert;
    std::unique_ptr<CheckBox> m_pDate;
    std::unique_ptr<FixedText> m_pDateLabel;
    std::unique_ptr<ListBox> m_pDateList;
    std::unique_ptr<CheckBox> m_pTime;
    std::unique_ptr<FixedText> m_pTimeLabel;
    std::unique_ptr<ListBox> m_pTimeList;
    std::unique_ptr<OKButton> m_pOK;
    std::unique_ptr<CancelButton> m_pCancel;
};
} // namespace rptui
