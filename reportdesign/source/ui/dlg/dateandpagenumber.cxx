// The page number and the date and time dialogs.
#include <dlg/dateandpagenumber.hxx>

#include <misc/featureids.hxx>

#include <dbcommon/dbconversion.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/style/XStyleFamiliesSupplier.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/util/NumberFormat.hxx>
#include <com/tav/quor/util/XNumberFormatPreviewer.hxx>
#include <com/tav/quor/util/XNumberFormatTypes.hxx>
#include <com/tav/quor/util/XNumberFormats.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <cppo/exception.hxx>

#include <chrono>
#include <ctime>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{
// The width a page number field is taken to have (1/100 mm).
const sal_Int32 PAGE_NUMBER_WIDTH = 3000;
// Below this a date or time field keeps its default width.
const sal_Int32 DEFAULT_FIELD_WIDTH = 4000;

// The arguments of an insert command travel as a list of such pairs. Both dialogs build theirs
// with it in Execute.
beans::PropertyValue namedArg(const char16_t* pName, const orv::Any& rValue)
{
    return beans::PropertyValue(pName, 0, rValue, beans::PropertyState_DIRECT_VALUE);
}

// Format codes offered besides the standard one of each type.
const char16_t* const g_aDateCodes[] = {u"MM/DD/YY", u"YYYY-MM-DD", u"DD.MM.YYYY",
                                        u"NNNNMMMM DD, YYYY"};
// These codes, like the date codes, are spelled for the en-US locale that fillFormats passes when
// it looks them up. A changed or added code needs no other edit: one the collection doesn't know
// is added there.
const char16_t* const g_aTimeCodes[] = {u"HH:MM", u"HH:MM:SS", u"HH:MM AM/PM"};

// Sets the pixel rectangle before the control is shown. The default height suits labels, check
// boxes and lists; the buttons pass 26.
void place(Window& rWindow, long nX, long nY, long nWidth, long nHeight = 22)
{
    rWindow.SetPosSizePixel(Point(nX, nY), Size(nWidth, nHeight));
    rWindow.Show();
}
} // namespace

// OPageNumberDialog

OPageNumberDialog::OPageNumberDialog(
    Window* pParent, const orv::Reference<com::tav::quor::report::XReportDefinition>& xReport,
    InsertFieldCommand aInsert)
    : ModalDialog(pParent), m_xReport(xReport), m_aInsert(std::move(aInsert)),
      m_pFormat(std::make_unique<FixedText>(this)), m_pPageN(std::make_unique<RadioButton>(this)),
      m_pPageNofM(std::make_unique<RadioButton>(this)),
      m_pPosition(std::make_unique<FixedText>(this)),
      m_pTopPage(std::make_unique<RadioButton>(this)),
      m_pBottomPage(std::make_unique<RadioButton>(this)),
      m_pAlignmentLabel(std::make_unique<FixedText>(this)),
      m_pAlignment(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP)),
      m_pOK(std::make_unique<OKButton>(this)), m_pCancel(std::make_unique<CancelButton>(this))
{
    SetText(u"Page Numbers");
    m_pFormat->SetText(u"Format");
    m_pPageN->SetText(u"Page N");
    m_pPageNofM->SetText(u"Page N of M");
    m_pPosition->SetText(u"Position");
    m_pTopPage->SetText(u"Top of Page (Header)");
    m_pBottomPage->SetText(u"Bottom of Page (Footer)");
    m_pAlignmentLabel->SetText(u"Alignment:");
    m_pOK->SetText(u"OK");
    m_pCancel->SetText(u"Cancel");
    // The order matters: Execute hands the selected position straight to positionX, which compares
    // it with the ALIGN_ constants. An entry inserted or moved here needs the same change in those
    // constants.
    for (const char16_t* p : {u"Left", u"Center", u"Right", u"Inside", u"Outside"})
        m_pAlignment->InsertEntry(p);
    m_pAlignment->SelectEntryPos(ALIGN_LEFT);
    // Page N of M in the header is the preset. Execute reads only this button and the top one, so
    // anything else counts as Page N, or as the footer.
    m_pPageNofM->Check();
    m_pTopPage->Check();
    place(*m_pFormat, 10, 10, 300);
    place(*m_pPageN, 20, 34, 280);
    place(*m_pPageNofM, 20, 58, 280);
    place(*m_pPosition, 10, 90, 300);
    place(*m_pTopPage, 20, 114, 280);
    place(*m_pBottomPage, 20, 138, 280);
    place(*m_pAlignmentLabel, 10, 174, 90);
    place(*m_pAlignment, 110, 174, 200);
    place(*m_pOK, 120, 214, 90, 26);
    place(*m_pCancel, 220, 214, 90, 26);
    // The lists and buttons end at x = 310 and the buttons at y = 214 + 26 = 240, which leaves a
    // border of 10 pixels on the right and at the bottom.
    SetOutputSizePixel(Size(320, 250));
}

OPageNumberDialog::~OPageNumberDialog() = default;

// Gives the left edge of the page number field in 1/100 mm from the left edge of the paper, since
// the left margin is part of the result. The width and margins come from the report's default page
// style, as far as they can be read.
sal_Int32 OPageNumberDialog::positionX(sal_uInt16 nAlignment) const
{
    // These values stand wherever the style gives none. They are replaced one at a time, so when a
    // margin can't be read, a page width read before it is still used.
    sal_Int32 nWidth = 21000, nLeft = 2000, nRight = 2000;
    try
    {
        // Each of the queries here throws when the interface isn't there, so a report without page
        // styles ends in the handler below and not in a call on an empty reference.
        const orv::Reference<com::tav::quor::style::XStyleFamiliesSupplier> xFamilies(
            m_xReport, orv::QUERY_THROW);
        const orv::Reference<com::tav::quor::container::XNameAccess> xPages(
            xFamilies->getStyleFamilies()->getByName(u"PageStyles"), orv::QUERY_THROW);
        const orv::Reference<beans::XPropertySet> xPage(xPages->getByName(u"Default"),
                                                        orv::QUERY_THROW);
        awt::Size aSize;
        if (xPage->getPropertyValue(u"Size") >>= aSize)
            nWidth = aSize.Width;
        xPage->getPropertyValue(u"LeftMargin") >>= nLeft;
        xPage->getPropertyValue(u"RightMargin") >>= nRight;
    }
    catch (const orv::Exception&)
    {
        // Without a page style the page is A4 with margins of 2 cm.
        cppo::logDroppedException();
    }
    switch (nAlignment)
    {
    case ALIGN_LEFT:
        return nLeft;
    case ALIGN_CENTER:
        // Centres the field between the margins, not on the paper. With the preset values this is
        // 2000 + (21000 - 2000 - 2000 - 3000) / 2 = 9000.
        return nLeft + (nWidth - nRight - nLeft - PAGE_NUMBER_WIDTH) / 2;
    // Inside and outside are placed like right: the field ends at the right margin, with the
    // preset values at 21000 - 2000 - 3000 = 16000 for its left edge.
    case ALIGN_RIGHT:
    case ALIGN_INSIDE:
    case ALIGN_OUTSIDE:
        return nWidth - nRight - PAGE_NUMBER_WIDTH;
    // Also reached when the list has no selection, as its position then matches none of the
    // constants.
    default:
        return 0;
    }
}

short OPageNumberDialog::Execute()
{
    const short nResult = ModalDialog::Execute();
    // Anything but OK goes back unchanged and nothing is inserted.
    if (nResult != RET_OK)
        return nResult;
    try
    {
        // The dialog creates no field itself; the callback given to the constructor does. Only the
        // horizontal position is worked out here, y is passed as 0.
        m_aInsert(FEATURE_INSERT_PAGE_NUMBER,
                  {namedArg(u"Position",
                            orv::Any(awt::Point(positionX(m_pAlignment->GetSelectEntryPos()), 0))),
                   namedArg(u"PageHeaderOn", orv::Any(m_pTopPage->IsChecked())),
                   namedArg(u"State", orv::Any(m_pPageNofM->IsChecked()))});
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        // Tells the caller that OK was pressed but the insertion failed, so that this isn't taken
        // for a success or a cancel.
        return 3;
    }
    return nResult;
}

// ODateTimeDialog

ODateTimeDialog::ODateTimeDialog(
    Window* pParent, const orv::Reference<com::tav::quor::report::XSection>& xSection,
    const orv::Reference<com::tav::quor::report::XReportDefinition>& xReport,
    const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
    InsertFieldCommand aInsert)
    : ModalDialog(pParent), m_xSection(xSection), m_xReport(xReport), m_aInsert(std::move(aInsert)),
      m_pDate(std::make_unique<CheckBox>(this)), m_pDateLabel(std::make_unique<FixedText>(this)),
      m_pDateList(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP)),
      m_pTime(std::make_unique<CheckBox>(this)), m_pTimeLabel(std::make_unique<FixedText>(this)),
      m_pTimeList(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP)),
      m_pOK(std::make_unique<OKButton>(this)), m_pCancel(std::make_unique<CancelButton>(this))
{
    SetText(u"Date and Time");
    m_pDate->SetText(u"Include Date");
    m_pDateLabel->SetText(u"Format:");
    m_pTime->SetText(u"Include Time");
    m_pTimeLabel->SetText(u"Format:");
    m_pOK->SetText(u"OK");
    m_pCancel->SetText(u"Cancel");
    // Both boxes start checked, which agrees with the lists and the OK button being enabled before
    // the click handler has run for the first time.
    m_pDate->Check();
    m_pTime->Check();
    m_pDate->SetClickHdl(LINK(this, ODateTimeDialog, OnCheckBoxClicked));
    m_pTime->SetClickHdl(LINK(this, ODateTimeDialog, OnCheckBoxClicked));
    try
    {
        if (xORB.is())
            m_xFormatter.set(xORB->createInstance(u"com.tav.quor.util.NumberFormatter"),
                             orv::QUERY);
        m_xSupplier.set(m_xReport, orv::QUERY);
        // A report not loaded from a document has no formats yet: the office's serve.
        if ((!m_xSupplier.is() || !m_xSupplier->getNumberFormats().is()) && xORB.is())
            m_xSupplier.set(xORB->createInstance(u"com.tav.quor.util.NumberFormatsSupplier"),
                            orv::QUERY);
        // Has to come before the lists are filled, because fillFormats takes its previews from
        // this formatter and its keys from the same supplier.
        if (m_xFormatter.is() && m_xSupplier.is())
            m_xFormatter->attachNumberFormatsSupplier(m_xSupplier);
    }
    catch (const orv::Exception&)
    {
        // Without a formatter the lists stay empty and the fields keep their own format.
        cppo::logDroppedException();
    }
    fillFormats(*m_pDateList, util::NumberFormat::DATE);
    fillFormats(*m_pTimeList, util::NumberFormat::TIME);
    place(*m_pDate, 10, 10, 300);
    place(*m_pDateLabel, 20, 36, 70);
    place(*m_pDateList, 100, 36, 210);
    place(*m_pTime, 10, 72, 300);
    place(*m_pTimeLabel, 20, 98, 70);
    place(*m_pTimeList, 100, 98, 210);
    place(*m_pOK, 120, 140, 90, 26);
    place(*m_pCancel, 220, 140, 90, 26);
    SetOutputSizePixel(Size(320, 176));
}

ODateTimeDialog::~ODateTimeDialog()
{
    // The entries own their keys, allocated in fillFormats, and the list box holds them as untyped
    // pointers. They are freed here because the lists still exist while this body runs; the
    // members are destroyed after it.
    for (ListBox* pList : {m_pDateList.get(), m_pTimeList.get()})
        for (sal_uInt16 i = 0; i < pList->GetEntryCount(); ++i)
            delete static_cast<sal_Int32*>(pList->GetEntryData(i));
}

// Fills a list in two passes: first it gathers the format keys without duplicates, then it adds
// one entry per key, showing the current date or time in that format. Without a formatter or
// number formats it returns early and the list stays empty.
void ODateTimeDialog::fillFormats(ListBox& rList, sal_Int16 nType)
{
    try
    {
        if (!m_xFormatter.is() || !m_xSupplier.is())
            return;
        const orv::Reference<util::XNumberFormats> xFormats = m_xSupplier->getNumberFormats();
        if (!xFormats.is())
            return;
        const com::tav::quor::lang::Locale aLocale(u"en", u"US", OUString());
        std::vector<sal_Int32> aKeys;
        const orv::Reference<util::XNumberFormatTypes> xTypes(xFormats, orv::QUERY);
        // The standard format goes first, and the first entry is the one selected at the end, so
        // it is the default choice.
        if (xTypes.is())
            aKeys.push_back(xTypes->getStandardFormat(nType, aLocale));
        const std::vector<const char16_t*> aCodes =
            nType == util::NumberFormat::DATE
                ? std::vector<const char16_t*>(std::begin(g_aDateCodes), std::end(g_aDateCodes))
                : std::vector<const char16_t*>(std::begin(g_aTimeCodes), std::end(g_aTimeCodes));
        for (const char16_t* p : aCodes)
        {
            // The key is -1 when the collection has no such format, and only then is the code
            // added. This happens as the dialog is built, before the user has chosen anything.
            sal_Int32 nKey = xFormats->queryKey(p, aLocale, false);
            if (nKey == -1)
                nKey = xFormats->addNew(p, aLocale);
            // The standard format may be the same as one of the codes. Its key is then already in
            // the list and would otherwise appear twice.
            if (std::find(aKeys.begin(), aKeys.end(), nKey) == aKeys.end())
                aKeys.push_back(nKey);
        }
        // The preview shows now: the days since 30 December 1899 and the part of the day.
        const std::time_t nNow = std::time(nullptr);
        std::tm aNow{};
        localtime_r(&nNow, &aNow);
        // tm_mon counts from 0 and tm_year from 1900, hence the corrections. A time is the
        // fraction of the day gone by: 18:00:00 gives 64800 / 86400.0 = 0.75. The divisor must
        // stay a floating point number, or the division would always give 0.
        const double fValue =
            nType == util::NumberFormat::DATE
                ? dbtools::DBTypeConversion::toDouble(util::Date(sal_uInt16(aNow.tm_mday),
                                                                 sal_uInt16(aNow.tm_mon + 1),
                                                                 sal_Int16(aNow.tm_year + 1900)))
                : (aNow.tm_hour * 3600 + aNow.tm_min * 60 + aNow.tm_sec) / 86400.0;
        const orv::Reference<util::XNumberFormatPreviewer> xPreviewer(m_xFormatter, orv::QUERY);
        for (sal_Int32 nKey : aKeys)
        {
            OUString sCode;
            xFormats->getByKey(nKey)->getPropertyValue(u"FormatString") >>= sCode;
            // Without a previewer the entry shows the format code itself, and previewWidth then
            // measures that text.
            const OUString sPreview =
                xPreviewer.is()
                    ? xPreviewer->convertNumberToPreviewString(sCode, fValue, aLocale, true)
                    : sCode;
            // The key is attached at the position the list reports, not at a counter, so text and
            // key stay together wherever the entry lands.
            const sal_uInt16 nPos = rList.InsertEntry(sPreview);
            rList.SetEntryData(nPos, new sal_Int32(nKey));
        }
    }
    catch (const orv::Exception&)
    {
        // The list as far as it was filled.
        cppo::logDroppedException();
    }
    rList.SetDropDownLineCount(20);
    if (rList.GetEntryCount() > 0)
        rList.SelectEntryPos(0);
}

// Keeps each list and its label in step with its check box, and allows OK only while at least one
// of the two is checked.
IMPL_LINK_NOARG(ODateTimeDialog, OnCheckBoxClicked)
{
    m_pDateList->Enable(m_pDate->IsChecked());
    m_pDateLabel->Enable(m_pDate->IsChecked());
    m_pTimeList->Enable(m_pTime->IsChecked());
    m_pTimeLabel->Enable(m_pTime->IsChecked());
    m_pOK->Enable(m_pDate->IsChecked() || m_pTime->IsChecked());
    return 0;
}

// Returns the number format key behind the selected entry, or 0 when nothing is selected, as in a
// list that stayed empty. The cast relies on fillFormats storing nothing but sal_Int32 here.
sal_Int32 ODateTimeDialog::selectedKey(const ListBox& rList) const
{
    const sal_uInt16 nPos = rList.GetSelectEntryPos();
    if (nPos == LISTBOX_ENTRY_NOTFOUND)
        return 0;
    const auto* pKey = static_cast<const sal_Int32*>(rList.GetEntryData(nPos));
    return pKey ? *pKey : 0;
}

// Takes the wider of the selected previews in 1/100 mm, counting only checked boxes. An inch is
// 2540 of these units, so 192 pixels give 192 * 2540 / 96 = 5080. Multiplying first keeps the
// integer division from losing precision.
sal_Int32 ODateTimeDialog::previewWidth() const
{
    long nPixels = 0;
    if (m_pDate->IsChecked())
        nPixels = std::max(nPixels, m_pDateList->GetTextWidth(m_pDateList->GetSelectEntry()));
    if (m_pTime->IsChecked())
        nPixels = std::max(nPixels, m_pTimeList->GetTextWidth(m_pTimeList->GetSelectEntry()));
    // 96 pixels to the inch.
    return sal_Int32(nPixels * 2540 / 96);
}

short ODateTimeDialog::Execute()
{
    const short nResult = ModalDialog::Execute();
    // OK with neither box checked counts as a cancel, as there is nothing to insert.
    if (nResult != RET_OK || (!m_pDate->IsChecked() && !m_pTime->IsChecked()))
        return nResult == RET_OK ? RET_CANCEL : nResult;
    try
    {
        const sal_Int32 nWidth = previewWidth();
        // Both keys are passed even when one box is unchecked; the two state arguments say which
        // parts are wanted. The width is named only above the default: 151 pixels give 3995 and an
        // empty last argument, 152 give 4021 and are passed on.
        m_aInsert(FEATURE_INSERT_DATE_TIME,
                  {namedArg(u"Section", orv::Any(m_xSection)),
                   namedArg(u"TimeState", orv::Any(m_pTime->IsChecked())),
                   namedArg(u"DateState", orv::Any(m_pDate->IsChecked())),
                   namedArg(u"FormatKeyDate", orv::Any(selectedKey(*m_pDateList))),
                   namedArg(u"FormatKeyTime", orv::Any(selectedKey(*m_pTimeList))),
                   nWidth > DEFAULT_FIELD_WIDTH ? namedArg(u"Width", orv::Any(nWidth))
                                                : beans::PropertyValue()});
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return 3;
    }
    return nResult;
}
} // namespace rptui
