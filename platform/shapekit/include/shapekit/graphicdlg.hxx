// The shared open-graphic dialog: the file dialog offering the graphic filter's import
// formats, then the chosen file read through that filter.

#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>

class Graphic;
namespace qfx2
{
class FileDialogHelper;
}

class QvxOpenGraphicDialog
{
public:
    explicit QvxOpenGraphicDialog(const rtl::OUString& rTitle);
    ~QvxOpenGraphicDialog();
    QvxOpenGraphicDialog(const QvxOpenGraphicDialog&) = delete;
    QvxOpenGraphicDialog& operator=(const QvxOpenGraphicDialog&) = delete;

    /** 0 when a file was chosen, else the file dialog's error code. */
    sal_uInt32 Execute();
    /** Reads the chosen file: GRFILTER_OK (0) or the filter's error; the graphic is changed
        only on success. */
    sal_uInt16 GetGraphic(Graphic& rGraphic) const;
    /** The chosen file as a file URL. */
    rtl::OUString GetPath() const;
    /** The chosen filter's name; empty for "all formats". */
    rtl::OUString GetCurrentFilter() const;
    /** Whether the graphic is to be linked to the file rather than copied in. */
    bool IsAsLink() const;

private:
    std::unique_ptr<qfx2::FileDialogHelper> mpDialog;
};
