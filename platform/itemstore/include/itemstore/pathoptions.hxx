// The office's path variables in texts: "$(home)", "$(temp)", "$(work)", "$(prog)", "$(inst)" and
// "$(user)" stand for file URLs; their "...path" forms ("$(homepath)", "$(progpath)" ...) for the
// system paths, and "$(insturl)", "$(userurl)", "$(progurl)" for the URLs again. Names ignore
// ASCII case; unknown variables stay as they are.
//
// Where the values come from: home is $HOME; temp is $TMPDIR or /tmp; work is home; prog is the
// office's program directory (where this library lies); inst is the folder above it; user is
// $(home)/.quor unless the bootstrap value "UserInstallation" names another URL.

#pragma once

#include <rtl/ustring.hxx>

class QvtPathOptions
{
public:
    QvtPathOptions();

    rtl::OUString SubstituteVariable(const rtl::OUString& text) const;

    /** The system path or URL of one variable (without "$(" and ")"); empty when unknown. */
    rtl::OUString GetVariable(const rtl::OUString& name) const;

    /** The URL of the language fingerprints' directory: the bootstrap value "Fingerprint" when
        set, else the directory of the system's libexttextcat data. */
    rtl::OUString GetFingerprintPath() const;

    /** The URL of the user's configuration folder: "config" in $(user). */
    rtl::OUString GetUserConfigPath() const;
    /** The URL of the configuration folder shared by all users: "share/config" in $(inst). */
    rtl::OUString GetConfigPath() const;
    /** The gallery's folders as URLs separated by ";": "share/gallery" in $(inst), then
        "gallery" in $(user), where the user's own themes and objects go. */
    rtl::OUString GetGalleryPath() const;
    /** The URL of the folder where pictures are opened and saved first: "gallery" in $(user). */
    rtl::OUString GetGraphicPath() const;
};
