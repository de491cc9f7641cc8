#pragma once

// The presentation style dialog of the module's dialog library: the character height of a
// layout style (a title or an outline level).

#include <guikit/dialog.hxx>

#include <memory>

class QfxItemSet;

namespace qd
{
class QdPresStyleDlg : public ModalDialog
{
public:
    // Local ids of the controls.
    enum : sal_uInt16
    {
        FT_FONT_HEIGHT = 1,
        MTR_FONT_HEIGHT,
        BTN_OK,
        BTN_CANCEL
    };

    /** Titled by the style's name; the field shows the set's character height. */
    QdPresStyleDlg(Window* pParent, const rtl::OUString& rStyleName, const QfxItemSet& rStyleSet);
    ~QdPresStyleDlg() override;

    /** The character height when the user changed it. */
    void GetAttr(QfxItemSet& rOutAttrs) const;

private:
    sal_uInt32 mnInitialHeight;
};
} // namespace qd
