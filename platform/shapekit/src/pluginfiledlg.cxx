// The file dialog of sounds or videos for plug-in insertion.
#include <shapekit/pluginfiledlg.hxx>

#include <appframe/filedlghelper.hxx>

namespace
{
// Sets up a simple open dialog for sounds or videos from one of two constant records, then passes
// execution and the chosen path straight through to the dialog helper it owns.
struct PluginFiles
{
    const char16_t* pTitle;
    const char16_t* pFilterName;
    const char16_t* pPatterns;
};

constexpr PluginFiles SOUND_FILES = {
    u"Insert Sound", u"Sounds", u"*.wav;*.au;*.snd;*.aif;*.aiff;*.mid;*.midi;*.mp3;*.ogg;*.flac"};
constexpr PluginFiles VIDEO_FILES = {u"Insert Video", u"Videos",
                                     u"*.avi;*.mpg;*.mpeg;*.mov;*.mp4;*.ogv"};
} // namespace

QvxPluginFileDlg::QvxPluginFileDlg(Window* /*pParent*/, sal_uInt16 nKind)
    : mpDialog(std::make_unique<qfx2::FileDialogHelper>(qfx2::FILEOPEN_SIMPLE, 0))
{
    // A kind other than SID_INSERT_SOUND gets the video title and patterns.
    const PluginFiles& r = nKind == SID_INSERT_SOUND ? SOUND_FILES : VIDEO_FILES;
    mpDialog->SetTitle(rtl::OUString(r.pTitle));
    mpDialog->AddFilter(rtl::OUString(r.pFilterName), rtl::OUString(r.pPatterns));
    mpDialog->AddFilter(rtl::OUString(u"All files"), rtl::OUString(u"*.*"));
    // The filter is chosen by its name, so this has to repeat the name given to AddFilter above.
    mpDialog->SetCurrentFilter(rtl::OUString(r.pFilterName));
}

// Defined here, where the included header makes FileDialogHelper a complete type for its deletion.
QvxPluginFileDlg::~QvxPluginFileDlg() = default;

sal_uInt32 QvxPluginFileDlg::Execute()
{
    return mpDialog->Execute();
}

rtl::OUString QvxPluginFileDlg::GetFile() const
{
    return mpDialog->GetPath();
}
