// The format and width dialogs of columns, and the task pane list of a window's system window.
#include <cppo/exception.hxx>
#include <dlg/dlgattr.hxx>
#include <dlg/dlgsize.hxx>
#include <misc/windowtools.hxx>

#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/util/NumberFormat.hxx>
#include <guikit/taskpanelist.hxx>
#include <uitools/editbrowsebox.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/items.hxx>
#include <itemstore/numformat.hxx>
#include <itemstore/rngitem.hxx>
#include <shapekit/cellformat.hxx>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace DataType = com::tav::quor::qdbc::DataType;
using rtl::OUString;

namespace
{

// The private pool of the format dialog.
enum : sal_uInt16
{
    // The ids run without a gap because the pool spans exactly 243 to 245 and matches its info and
    // default arrays to them by position: index 0 belongs to 243, index 2 to 245. A new id needs
    // an entry in both arrays at the same index.
    QBA_DEF_RANGEFORMAT = 243,
    QBA_DEF_FMTVALUE = 244,
    QBA_ATTR_ALIGN_HOR_JUSTIFY = 245
};
constexpr double FORMAT_SAMPLE_VALUE = 1234.56789;

bool isTextType(sal_Int32 nDataType)
{
    return nDataType == DataType::CHAR || nDataType == DataType::VARCHAR ||
           nDataType == DataType::LONGVARCHAR;
}

// The formats the user deleted in the dialog, as its information item lists them.
void deleteFormats(const QfxItemSet* pSet, QvNumberFormatter& rFormatter)
{
    // A text column's set carries no information item and a dialog may end without an output set,
    // so both a null set and a missing item mean there is nothing to delete.
    const auto* pInfo =
        pSet ? pSet->GetItem<QvxNumberInfoItem>(QID_ATTR_NUMBERFORMAT_INFO) : nullptr;
    if (!pInfo)
        return;
    for (sal_uInt32 nKey : pInfo->GetDelFormats())
        rFormatter.DeleteEntry(nKey);
}

} // namespace

// Maps a column's Align value to the dialog's justification. 0 and every value other than 1 and 2
// become left, so an unexpected number still gives a usable choice.
sal_uInt16 AlignToJustify(sal_Int32 nAlign)
{
    switch (nAlign)
    {
    case 1:
        return QVX_HOR_JUSTIFY_CENTER;
    case 2:
        return QVX_HOR_JUSTIFY_RIGHT;
    default:
        return QVX_HOR_JUSTIFY_LEFT;
    }
}

// The way back from AlignToJustify, exact for 0, 1 and 2. Every other justification, the standard
// one included, becomes 0, so a column without an alignment that is confirmed unchanged is written
// as 0.
sal_Int32 JustifyToAlign(sal_uInt16 nJustify)
{
    switch (nJustify)
    {
    case QVX_HOR_JUSTIFY_CENTER:
        return 1;
    case QVX_HOR_JUSTIFY_RIGHT:
        return 2;
    default:
        return 0;
    }
}

// Returns true only after OK. rFlags is set in either case and tells the caller which pages were
// shown. rFormatKey can change even when the result is false, because a text column's key is
// replaced before the dialog opens; use the in-out values only after true.
bool RunColumnFormatDialog(Window* pParent, QvNumberFormatter* pFormatter, sal_Int32 nDataType,
                           sal_Int32& rFormatKey, sal_uInt16& rJustify, sal_uInt16& rFlags,
                           bool bHasFormat)
{
    rFlags = TP_ATTR_ALIGN;
    if (bHasFormat)
        rFlags |= TP_ATTR_NUMBER;

    const QfxItemInfo aItemInfos[] = {{0, 0},
                                      {QID_ATTR_NUMBERFORMAT_VALUE, QFX_ITEM_POOLABLE},
                                      {QID_ATTR_ALIGN_HOR_JUSTIFY, QFX_ITEM_POOLABLE}};
    QfxPoolItem* pDefaults[] = {
        new QfxRangeItem(QBA_DEF_RANGEFORMAT, QBA_DEF_FMTVALUE, QBA_ATTR_ALIGN_HOR_JUSTIFY),
        new QfxUInt32Item(QBA_DEF_FMTVALUE, 0),
        new QvxHorJustifyItem(QVX_HOR_JUSTIFY_STANDARD, QBA_ATTR_ALIGN_HOR_JUSTIFY)};
    auto* pPool = new QfxItemPool(u"GridBrowserProperties", QBA_DEF_RANGEFORMAT,
                                  QBA_ATTR_ALIGN_HOR_JUSTIFY, aItemInfos, pDefaults);
    pPool->FreezeIdRanges();

    // The inner block ends the lives of the dialog and the item sets before the pool they refer to
    // is freed below.
    bool bConfirmed = false;
    {
        QfxItemSet aSet(*pPool, {QBA_DEF_RANGEFORMAT, QBA_ATTR_ALIGN_HOR_JUSTIFY,
                                 QID_ATTR_NUMBERFORMAT_ONE_AREA, QID_ATTR_NUMBERFORMAT_ONE_AREA,
                                 QID_ATTR_NUMBERFORMAT_INFO, QID_ATTR_NUMBERFORMAT_INFO});
        aSet.Put(QvxHorJustifyItem(QvxCellHorJustify(rJustify), QBA_ATTR_ALIGN_HOR_JUSTIFY));
        const bool bText = bHasFormat && isTextType(nDataType);
        if (bHasFormat)
        {
            // Text columns are confined to one format area. A key that is no text format, such as
            // the initial 0 of a column without a key, gives way to the formatter's standard text
            // format, so the page starts on an entry that fits the column.
            if (bText)
            {
                aSet.Put(QfxBoolItem(QID_ATTR_NUMBERFORMAT_ONE_AREA, true));
                if (pFormatter && !pFormatter->IsTextFormat(sal_uInt32(rFormatKey)))
                    rFormatKey = sal_Int32(
                        pFormatter->GetStandardFormat(com::tav::quor::util::NumberFormat::TEXT, 0));
            }
            aSet.Put(QfxUInt32Item(QBA_DEF_FMTVALUE, sal_uInt32(rFormatKey)));
        }
        if (!bText)
            aSet.Put(
                QvxNumberInfoItem(pFormatter, FORMAT_SAMPLE_VALUE, QID_ATTR_NUMBERFORMAT_INFO));

        QbaQbAttrDlg aDlg(pParent, &aSet, pFormatter, rFlags, false);
        if (aDlg.Execute() == RET_OK)
        {
            // a dialog ended without its pages' output changes nothing
            const QfxItemSet aNone(*pPool);
            const QfxItemSet* pOut = aDlg.GetOutputItemSet() ? aDlg.GetOutputItemSet() : &aNone;
            if (const auto* pJustify = pOut->GetItem<QvxHorJustifyItem>(QBA_ATTR_ALIGN_HOR_JUSTIFY))
                rJustify = pJustify->GetValue();
            if (rFlags & TP_ATTR_NUMBER)
                if (const auto* pKey = pOut->GetItem<QfxUInt32Item>(QBA_DEF_FMTVALUE))
                    rFormatKey = sal_Int32(pKey->GetValue());
            bConfirmed = true;
        }
        if (pFormatter)
        {
            // This runs after Cancel as well: formats deleted in the dialog leave the formatter
            // whatever the answer was. Both sets are looked at because either can hold the
            // information item.
            deleteFormats(aDlg.GetOutputItemSet(), *pFormatter);
            deleteFormats(aDlg.GetInputItemSet(), *pFormatter);
        }
    }
    // The pool goes first, since it works with these default items until it is freed; only then
    // may they be deleted.
    QfxItemPool::Free(pPool);
    for (QfxPoolItem* pDefault : pDefaults)
        delete pDefault;
    return bConfirmed;
}

void RunGridColumnFormatDialog(const orv::Reference<beans::XPropertySet>& xAffectedCol,
                               const orv::Reference<beans::XPropertySet>& xField,
                               QvNumberFormatter* pFormatter, Window* pParent)
{
    if (!xAffectedCol.is() || !xField.is())
        return;
    try
    {
        const orv::Reference<beans::XPropertySetInfo> xInfo = xAffectedCol->getPropertySetInfo();
        const bool bHasFormat = xInfo.is() && xInfo->hasPropertyByName(u"FormatKey");
        sal_Int32 nDataType = 0;
        xField->getPropertyValue(u"Type") >>= nDataType;

        // A void Align stays standard, a number goes through AlignToJustify, and a value that does
        // not fit a 16-bit integer falls back to left.
        sal_uInt16 nJustify = QVX_HOR_JUSTIFY_STANDARD;
        const orv::Any aAlign = xAffectedCol->getPropertyValue(u"Align");
        sal_Int16 nAlign = 0;
        if (aAlign.hasValue() && (aAlign >>= nAlign))
            nJustify = AlignToJustify(nAlign);
        else if (aAlign.hasValue())
            nJustify = QVX_HOR_JUSTIFY_LEFT;

        sal_Int32 nFormatKey = 0;
        if (bHasFormat)
            xAffectedCol->getPropertyValue(u"FormatKey") >>= nFormatKey;

        sal_uInt16 nFlags = 0;
        // Leaving here on Cancel also drops a text key that the call may have put into the local
        // nFormatKey, so the column stays untouched.
        if (!RunColumnFormatDialog(pParent, pFormatter, nDataType, nFormatKey, nJustify, nFlags,
                                   bHasFormat))
            return;
        xAffectedCol->setPropertyValue(u"Align", orv::Any(sal_Int16(JustifyToAlign(nJustify))));
        if (nFlags & TP_ATTR_NUMBER)
            xAffectedCol->setPropertyValue(u"FormatKey", orv::Any(nFormatKey));
    }
    catch (const orv::Exception&)
    {
        // a column that refuses a value keeps the one it has
        cppo::logDroppedException();
    }
}

void RunColumnWidthDialog(BrowseBox* pBox, sal_uInt16 nColId)
{
    if (!pBox)
        return;
    const MapMode aMM(MAP_MM);
    const long nDefault = pBox->GetDefaultColumnWidth(pBox->GetColumnTitle(nColId));
    const long nCurrent = pBox->GetColumnWidth(nColId);
    auto tenthsOfMM = [&](long nPixels)
    { return sal_Int32(pBox->PixelToLogic(Size(nPixels, 0), aMM).Width() * 10); };
    // -1 stands for the default width in both directions. Other widths travel in tenths of a
    // millimetre: a column 25 mm wide goes in as 250, and a chosen 250 is divided by 10 before it
    // becomes pixels again.
    const sal_Int32 nValue = nCurrent == nDefault ? -1 : tenthsOfMM(nCurrent);
    DlgSize aDlg(pBox, nValue, false, tenthsOfMM(nDefault));
    if (aDlg.Execute() != RET_OK)
        return;
    const sal_Int32 nChosen = aDlg.GetValue();
    const long nWidth =
        nChosen == -1 ? nDefault : pBox->LogicToPixel(Size(nChosen / 10, 0), aMM).Width();
    pBox->SetColumnWidth(nColId, nWidth);
}

// Calls the given member of the task pane list with pOther; a window for which no list is found
// makes this a no-op.
void CallTaskPaneListMember(Window* pWindow, Window* pOther, TaskPaneListMember pMember)
{
    if (TaskPaneList* pList = GetTaskPaneList(pWindow))
        (pList->*pMember)(pOther);
}

} // namespace dared
