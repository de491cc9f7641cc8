// The hyperlink dialog: the address, the text the link shows, the frame it opens in, and
// whether it goes in as a text field or a button. Apply hands the link to the view (the
// application's ".orv:SetHyperlink") and leaves the dialog open for another; Close ends it.

#pragma once

#include <guikit/dialog.hxx>
#include <shapekit/hlnkitem.hxx>

class Edit;
class QfxBindings;
class QfxItemSet;
class RadioButton;

class QvxHyperlinkDialog : public Dialog
{
public:
    static constexpr sal_uInt16 ED_URL = 1;
    static constexpr sal_uInt16 ED_TEXT = 2;
    static constexpr sal_uInt16 ED_TARGET = 3;
    static constexpr sal_uInt16 RB_FIELD = 4;
    static constexpr sal_uInt16 RB_BUTTON = 5;
    static constexpr sal_uInt16 BTN_APPLY = 6;
    static constexpr sal_uInt16 BTN_CLOSE = 7;
    /** The link the dialog starts from, and the command Apply runs with its link. */
    static constexpr sal_uInt16 SID_HYPERLINK_GETLINK = 10361;
    static constexpr sal_uInt16 SID_HYPERLINK_SETLINK = 10362;

    /** Starts from the set's link (which id 10361), when it has one. */
    QvxHyperlinkDialog(Window* pParent, QfxBindings* pBindings, const QfxItemSet& rSet);

    /** The link as the fields give it; a text field or a button only when one is chosen. */
    QvxHyperlinkItem GetLink() const;

private:
    static long ApplyHdl(void* pThis, void*);
    static long CloseHdl(void* pThis, void*);

    QfxBindings* mpBindings;
    Edit* mpURL;
    Edit* mpText;
    Edit* mpTarget;
    RadioButton* mpField;
    RadioButton* mpButton;
};
