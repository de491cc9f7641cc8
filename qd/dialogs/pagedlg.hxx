// The page setup and page background dialogs of the module's dialog library: the page's size,
// orientation and borders, whether objects scale with it and whether the background covers
// the whole page, and the background's fill (none or a colour of the document's table).
#pragma once

#include <guikit/dialog.hxx>
#include <shapekit/xtable.hxx>

#include <memory>

class QfxItemSet;

namespace qd
{
class QdPageDlg : public ModalDialog
{
public:
    // Local ids of the controls.
    enum : sal_uInt16
    {
        FT_WIDTH = 1,
        MTR_WIDTH,
        FT_HEIGHT,
        MTR_HEIGHT,
        FT_LEFT,
        MTR_LEFT,
        FT_RIGHT,
        MTR_RIGHT,
        FT_UPPER,
        MTR_UPPER,
        FT_LOWER,
        MTR_LOWER,
        CBX_LANDSCAPE,
        CBX_SCALE_OBJECTS,
        CBX_FULL_SIZE,
        FT_FILL,
        LB_FILL,
        BTN_OK,
        BTN_CANCEL
    };
    /** The fill list: "None", then the table's colours. */
    static constexpr sal_uInt16 FILL_NONE_POS = 0;

    /** The format controls only with bFormatPage, the fill list only with bAreaPage. */
    QdPageDlg(Window* pParent, const QfxItemSet& rInAttrs, const XColorTable* pColorTable,
              bool bFormatPage, bool bAreaPage);
    ~QdPageDlg() override;

    /** What the user changed, as the page and fill items of the input set. */
    void GetAttr(QfxItemSet& rOutAttrs) const;

private:
    void putFormat(QfxItemSet& rOutAttrs) const;
    void putFill(QfxItemSet& rOutAttrs) const;

    std::unique_ptr<QfxItemSet> mpInAttrs;
    XColorTable maColors;
    bool mbFormatPage;
    bool mbAreaPage;
    sal_uInt16 mnInitialFill;
};
} // namespace qd
