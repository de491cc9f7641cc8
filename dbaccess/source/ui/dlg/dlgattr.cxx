// The dialog of a grid or table column's number format and alignment.
#include <dlg/dlgattr.hxx>

#include <itemstore/itemset.hxx>
#include <shapekit/cellformat.hxx>

namespace dared
{

// Offers a tab page for each flag set in nFlags, working on the caller's item set, which must not
// be null because its pool is read at once. PageCreated later hands the number format page the
// formatter information built here.
QbaQbAttrDlg::QbaQbAttrDlg(Window* pParent, const QfxItemSet* pCellAttrs,
                           QvNumberFormatter* pFormatter, sal_uInt16 nFlags, bool bRow)
    : QfxTabDialog(pParent, pCellAttrs, *pCellAttrs->GetPool()),
      pNumberInfoItem(
          std::make_unique<QvxNumberInfoItem>(pFormatter, 0, QID_ATTR_NUMBERFORMAT_INFO))
{
    SetText(bRow ? u"Table Format" : u"Field Format");
    if (nFlags & TP_ATTR_NUMBER)
        AddTabPage(QID_PAGE_NUMBERFORMAT, u"Format", &CreateNumberFormatTabPage);
    if (nFlags & TP_ATTR_ALIGN)
        AddTabPage(QID_PAGE_ALIGNMENT, u"Alignment", &CreateAlignmentTabPage);
}

QbaQbAttrDlg::~QbaQbAttrDlg() = default;

void QbaQbAttrDlg::PageCreated(sal_uInt16 nPageId, QfxTabPage& rTabPage)
{
    if (nPageId != QID_PAGE_NUMBERFORMAT)
        return;
    // A temporary set for just this one item id, from the input set's pool; the caller's set stays
    // untouched.
    QfxItemSet aSet(*GetInputItemSet()->GetPool(), QID_ATTR_NUMBERFORMAT_INFO,
                    QID_ATTR_NUMBERFORMAT_INFO);
    aSet.Put(*pNumberInfoItem);
    rTabPage.PageCreated(aSet);
}

} // namespace dared
