// The dialog telling that the report design extension is not installed, naming it.

#pragma once

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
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

    OExtensionNotPresentDialog(
        Window* pParent,
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);

    /** The extension's setting of that name in the office configuration; empty when missing. */
    rtl::OUString readExtensionSetting(const rtl::OUString& rName) const;
    const FixedText& getMessage() const { return m_aMessage; }

private:
    FixedText m_aMessage;
    com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
};

} // namespace dared
