// The format of a grid or table column: the number format page and the alignment page over an
// item set the caller gives; the changed items are the dialog's output set.

#pragma once

#include <appframe/tabdlg.hxx>

#include <memory>

class QvNumberFormatter;
class QvxNumberInfoItem;

namespace dared
{

/** Page flags of QbaQbAttrDlg. */
enum : sal_uInt16
{
    TP_ATTR_NUMBER = 0x02,
    TP_ATTR_ALIGN = 0x04
};

class QbaQbAttrDlg : public QfxTabDialog
{
public:
    QbaQbAttrDlg(Window* pParent, const QfxItemSet* pCellAttrs, QvNumberFormatter* pFormatter,
                 sal_uInt16 nFlags, bool bRow = false);
    ~QbaQbAttrDlg() override;

    /** Gives the number format page the dialog's number format information. */
    void PageCreated(sal_uInt16 nPageId, QfxTabPage& rTabPage) override;

private:
    std::unique_ptr<QvxNumberInfoItem> pNumberInfoItem;
};

} // namespace dared
