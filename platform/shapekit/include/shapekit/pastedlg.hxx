// The shared paste-special dialog: the caller names the formats it can paste, the dialog
// offers those the clipboard holds, in the caller's order, and answers the chosen one.

#pragma once

#include <guikit/dialog.hxx>
#include <rtl/ustring.hxx>

#include <functional>
#include <utility>
#include <vector>

class TransferableDataHelper;

class QvxPasteDialog : public ModalDialog
{
public:
    // Local ids of the controls.
    enum : sal_uInt16
    {
        FT_SOURCE = 1,
        LB_FORMATS,
        BTN_OK,
        BTN_CANCEL
    };

    explicit QvxPasteDialog(Window* pParent);

    /** A format the caller can paste; without a description the format's own name shows. */
    void Insert(sal_uInt32 nFormat, const rtl::OUString& rDescription);
    /** Runs the dialog over the formats the data holds: the chosen format, 0 when cancelled
        or when the data holds none of them. */
    sal_uInt32 GetFormat(const TransferableDataHelper& rData);
    /** The names the list shows for a format without description. */
    static rtl::OUString GetFormatName(sal_uInt32 nFormat);
    /** The entries the list shows: the formats given that the data holds, in the caller's
        order, each name once (data holding both HTML formats is offered the first). */
    std::vector<std::pair<sal_uInt32, rtl::OUString>>
    Offered(const std::function<bool(sal_uInt32)>& rHolds) const;

private:
    std::vector<std::pair<sal_uInt32, rtl::OUString>> maFormats;
};

class AbstractQvxPasteDialog
{
public:
    virtual ~AbstractQvxPasteDialog() = default;
    virtual void Insert(sal_uInt32 nFormat, const rtl::OUString& rDescription) = 0;
    virtual sal_uInt32 GetFormat(const TransferableDataHelper& rData) = 0;
};
