// The shared file dialog of sounds or videos for the plug-in insertion.

#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>

class Window;
namespace qfx2
{
class FileDialogHelper;
}

// The insert commands whose files the dialog offers.
inline constexpr sal_uInt16 SID_INSERT_SOUND = 5676;
inline constexpr sal_uInt16 SID_INSERT_VIDEO = 5677;

class QvxPluginFileDlg
{
public:
    /** The dialog of sound files for SID_INSERT_SOUND, else of video files. */
    QvxPluginFileDlg(Window* pParent, sal_uInt16 nKind);
    ~QvxPluginFileDlg();
    QvxPluginFileDlg(const QvxPluginFileDlg&) = delete;
    QvxPluginFileDlg& operator=(const QvxPluginFileDlg&) = delete;

    /** 0 when a file was chosen, else the file dialog's error code. */
    sal_uInt32 Execute();
    /** The chosen file's path as the dialog gave it. */
    rtl::OUString GetFile() const;

private:
    std::unique_ptr<qfx2::FileDialogHelper> mpDialog;
};
