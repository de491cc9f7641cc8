// The page dialog: the paper size, orientation, margins, background, page numbers and page
// layout of the report's page style.
#pragma once

#include <dlg/areadialog.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>

#include <memory>
#include <vector>

namespace rptui
{
enum PageOrientation : sal_uInt16
{
    ORIENTATION_PORTRAIT = 0,
    ORIENTATION_LANDSCAPE = 1,
};

/** The page style's "PageStyleLayout": which pages the style is for. */
enum PageLayout : sal_Int16
{
    LAYOUT_ALL = 0,
    LAYOUT_LEFT = 1,
    LAYOUT_RIGHT = 2,
    LAYOUT_MIRRORED = 3,
};

/** The page style's "NumberingType" of page numbers. */
enum PageNumbering : sal_Int16
{
    NUMBERING_UPPER_LETTER = 0,
    NUMBERING_LOWER_LETTER = 1,
    NUMBERING_UPPER_ROMAN = 2,
    NUMBERING_LOWER_ROMAN = 3,
    NUMBERING_ARABIC = 4,
    NUMBERING_NONE = 5,
};

/** The page geometry the dialog edits, in 1/100 mm, and the page's numbers and layout. */
struct PageSettings
{
    sal_Int32 nWidth = 21000;
    sal_Int32 nHeight = 29700;
    sal_Int32 nLeftMargin = 2000;
    sal_Int32 nRightMargin = 2000;
    sal_Int32 nTopMargin = 2000;
    sal_Int32 nBottomMargin = 2000;
    bool bLandscape = false;
    AreaSettings aBackground;
    sal_Int16 nNumbering = NUMBERING_ARABIC;
    sal_Int16 nLayout = LAYOUT_ALL;

    /** Empty when the page can hold a report: else why not. */
    rtl::OUString check() const;
};

/** The page style the report uses ("Default" of "PageStyles"); empty without one. */
com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> getReportPageStyle(
    const com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition>& xReport);
PageSettings
readPageSettings(const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xStyle);
/** Writes what differs from rOld. */
void writePageSettings(
    const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xStyle,
    const PageSettings& rOld, const PageSettings& rNew);

class ORptPageDialog : public ModalDialog
{
public:
    ORptPageDialog(Window* pParent, const PageSettings& rSettings);
    ~ORptPageDialog() override;

    /** The fields' page; the fields are read as they stand. */
    PageSettings getSettings() const;

    MetricField& getWidth() const { return *m_pWidth; }
    MetricField& getHeight() const { return *m_pHeight; }
    ListBox& getOrientation() const { return *m_pOrientation; }
    /** "No Fill", the palette's colours, and the page's own colour when it is none of them. */
    ListBox& getBackground() const { return *m_pBackground; }
    MetricField& getLeft() const { return *m_pLeft; }
    MetricField& getRight() const { return *m_pRight; }
    MetricField& getTop() const { return *m_pTop; }
    MetricField& getBottom() const { return *m_pBottom; }
    ListBox& getNumbering() const { return *m_pNumbering; }
    ListBox& getLayout() const { return *m_pLayout; }
    OKButton& getOK() const { return *m_pOK; }
    const rtl::OUString& getStatus() const { return m_sStatus; }

private:
    std::unique_ptr<MetricField> makeField(const char16_t* pLabel, sal_Int32 nValue);

    DECL_LINK(OnOrientation, void*);
    DECL_LINK(OnOK, void*);

    std::vector<std::unique_ptr<FixedText>> m_aLabels;
    std::unique_ptr<MetricField> m_pWidth;
    std::unique_ptr<MetricField> m_pHeight;
    std::unique_ptr<ListBox> m_pOrientation;
    std::unique_ptr<MetricField> m_pLeft;
    std::unique_ptr<MetricField> m_pRight;
    std::unique_ptr<MetricField> m_pTop;
    std::unique_ptr<MetricField> m_pBottom;
    std::unique_ptr<ListBox> m_pBackground;
    std::unique_ptr<ListBox> m_pNumbering;
    std::unique_ptr<ListBox> m_pLayout;
    // A numbering or layout no entry names is kept while no other is chosen.
    sal_Int16 m_nInitialNumbering;
    sal_Int16 m_nInitialLayout;
    // The colour of each background entry after "No Fill".
    std::vector<sal_Int32> m_aBackgroundColours;
    std::unique_ptr<FixedText> m_pStatusLine;
    std::unique_ptr<OKButton> m_pOK;
    std::unique_ptr<CancelButton> m_pCancel;
    rtl::OUString m_sStatus;
};
} // namespace rptui
