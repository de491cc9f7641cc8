// The controls with which a page of the database creation wizard lets the user open an
// existing document: a list box of the recently used documents of one document service, and a
// push button with the office's label and image of the open command of one module. Both are
// filled once, when made, from the office's services (through the process's context).

#pragma once

#include <guikit/button.hxx>
#include <guikit/image.hxx>
#include <guikit/lstbox.hxx>

#include <map>
#include <utility>

namespace dared
{

class OpenDocumentListBox : public ListBox
{
public:
    OpenDocumentListBox(Window* pParent, const char* pAsciiModuleName,
                        WinBits nStyle = WB_BORDER | WB_DROPDOWN);

    /** The URL of the selected entry (with the password the pick list had), or empty text. */
    rtl::OUString GetSelectedDocumentURL() const;
    /** The filter name of the selected entry, or empty text. */
    rtl::OUString GetSelectedDocumentFilter() const;

    /** Quick help over an entry shows its location as a system path, without password. */
    void RequestHelp(const HelpEvent& rHEvt) override;

private:
    using StringPair = std::pair<rtl::OUString, rtl::OUString>;

    void FillDocumentList(const char* pAsciiModuleName);
    StringPair GetSelectedEntry() const;

    std::map<sal_uInt16, StringPair> m_aURLs;
};

class OpenDocumentButton : public PushButton
{
public:
    OpenDocumentButton(Window* pParent, const char* pAsciiModuleName, WinBits nStyle = WB_TABSTOP);

    /** The image shown left of the text (the button's normal image). */
    const Image& GetModeImage() const { return m_aImage; }

    void Paint(const Rectangle& rRect) override;
    Size GetOptimalSize(long nMaxWidth = 0) const override;

private:
    void InitFromCommand(const rtl::OUString& rModuleName);

    rtl::OUString m_sModule;
    Image m_aImage;
};

/** The "Label" of the command in the module, or empty text when the command or the module is
    empty, a service is missing, or anything fails. */
rtl::OUString GetCommandLabel(const rtl::OUString& rCommandURL, const rtl::OUString& rModuleName);
/** The command's first image (standard size) in the module, or an empty image under the same
    conditions. */
Image GetCommandImage(const rtl::OUString& rCommandURL, const rtl::OUString& rModuleName);

} // namespace dared
