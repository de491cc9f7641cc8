// The shared insert-object dialog: a new object of one of the offered kinds, or an object made
// from a file. The dialog chooses; the caller makes the object.

#pragma once

#include <guikit/dialog.hxx>
#include <shapekit/applet.hxx>
#include <shapekit/floatingframe.hxx>
#include <rtl/ustring.hxx>

#include <vector>

/** A kind of object that can be inserted: its class id and the name the dialog lists. */
struct QvxObjectServer
{
    rtl::OUString aClassId;
    rtl::OUString aName;
};

class QvxInsertObjectDialog : public ModalDialog
{
public:
    // Local ids of the controls.
    enum : sal_uInt16
    {
        RB_NEW = 1,
        RB_FILE,
        LB_SERVERS,
        ED_FILE,
        BTN_OK,
        BTN_CANCEL
    };

    /** The kinds are listed in their order, the first chosen. */
    QvxInsertObjectDialog(Window* pParent, const std::vector<QvxObjectServer>& rServers);

    /** Whether a new object is to be made (else one from the file). */
    bool IsCreateNew() const;
    /** The chosen kind's class id; empty when none is chosen. */
    rtl::OUString GetClassId() const;
    /** The file typed; empty when none. */
    rtl::OUString GetFilePath() const;

private:
    std::vector<QvxObjectServer> maServers;
};

/** The floating frame's properties: name, contents, scroll bars, border and spacing. OK is
    refused while the contents are empty. */
class QvxInsertFloatingFrameDialog : public ModalDialog
{
public:
    // Local ids of the controls.
    enum : sal_uInt16
    {
        ED_NAME = 1,
        ED_URL,
        RB_SCROLL_YES,
        RB_SCROLL_NO,
        RB_SCROLL_AUTO,
        RB_BORDER_ON,
        RB_BORDER_OFF,
        NF_MARGIN_WIDTH,
        NF_MARGIN_HEIGHT,
        BTN_OK,
        BTN_CANCEL,
        FT_SCROLL,
        FT_BORDER
    };

    QvxInsertFloatingFrameDialog(Window* pParent, const QvxFloatingFrame& rFrame);

    /** The frame as the dialog's controls say. */
    QvxFloatingFrame GetFrame() const;

private:
    DECL_LINK(OkHdl, void*);
};

/** The applet's class, its class location (the code base), its name and its options, one
    "name=value" line each. OK is refused while the class is empty. */
class QvxInsertAppletDialog : public ModalDialog
{
public:
    // Local ids of the controls.
    enum : sal_uInt16
    {
        ED_CODE = 1,
        ED_CODE_BASE,
        ED_NAME,
        ED_OPTIONS,
        BTN_OK,
        BTN_CANCEL
    };

    QvxInsertAppletDialog(Window* pParent, const QvxApplet& rApplet);

    /** The applet as the dialog's controls say; an option line without "=" is a parameter
        without value, an empty line none. */
    QvxApplet GetApplet() const;
    /** The parameters of such option lines, in order. */
    static std::vector<std::pair<rtl::OUString, rtl::OUString>>
    ParseOptions(const rtl::OUString& rOptions);

private:
    DECL_LINK(OkHdl, void*);
};
