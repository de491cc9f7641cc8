// The dialog telling that the report design extension is not installed, naming it.

#pragma once

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

namespace dared
{

class OExtensionNotPresentDialog : public ModalDialog
{
public:
    // "... %RPT_EXTENSION_NAME ..."
    static constexpr sal_uInt16 STR_EXTENSION_NOT_PRESENT = 19600;
    // Opened when the configuration names no download page.
    static constexpr const char16_t* FALLBACK_DOWNLOAD_URL =
        u"https://extensions.quoroffice.org/report-design";

    OExtensionNotPresentDialog(
        Window* pParent,
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);

    /** The extension's setting of that name in the office configuration; empty when missing. */
    rtl::OUString readExtensionSetting(const rtl::OUString& rName) const;
    const FixedImage& getImage() const { return m_aImage; }
    const FixedText& getMessage() const { return m_aMessage; }
    PushButton& downloadButton() { return m_aDownload; }
    CancelButton& cancelButton() { return m_aCancel; }
    /** The address the download button opens: the configured one, or the fallback; none when
        it is no web address (only http and https pages are handed to the system). */
    rtl::OUString downloadAddress() const;

private:
    DECL_LINK(OnDownload, void*);
    void layoutAroundMessage();

    FixedImage m_aImage;
    FixedText m_aMessage;
    PushButton m_aDownload;
    CancelButton m_aCancel;
    com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
};

} // namespace dared
