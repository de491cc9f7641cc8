// The system clipboard: one per process, reached through Window::GetClipboard.
//
// Setting contents tells the previous owner that it lost them and then tells every listener
// the new contents. Headless the clipboard lives in this process only; with an X display
// (guikit/display.hxx) its text, pictures and the office's own formats are exchanged with other
// programs through the X selections CLIPBOARD and PRIMARY.

#pragma once

#include <com/tav/quor/datatransfer/DataFlavor.hxx>
#include <com/tav/quor/datatransfer/XTransferable.hxx>
#include <com/tav/quor/datatransfer/clipboard/XClipboard.hxx>
#include <com/tav/quor/datatransfer/clipboard/XClipboardListener.hxx>
#include <com/tav/quor/datatransfer/clipboard/XClipboardNotifier.hxx>
#include <com/tav/quor/datatransfer/clipboard/XClipboardOwner.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/implbase.hxx>
#include <cppo/interfacecontainer.hxx>
#include <osl/mutex.hxx>
#include <rtl/ref.hxx>

namespace guikit
{
/** The MIME type plain text (clipboard format 1) travels as, a UTF-16 string. */
inline constexpr char16_t MIMETYPE_TEXT_PLAIN[] = u"text/plain;charset=utf-16";
/** Pictures (clipboard format 2) as the bytes of a PNG file; "image/png" to other programs. */
inline constexpr char16_t MIMETYPE_BITMAP[] = u"application/x-quor-bitmap";
/** The office's own formats begin so; other programs see them under these names. */
inline constexpr char16_t MIMETYPE_OWN_PREFIX[] = u"application/x-quor-";

/** Plain text as a transferable: what text fields and edit windows copy. */
class TextDataObject final
    : public cppo::WeakImplHelper<com::tav::quor::datatransfer::XTransferable>
{
public:
    explicit TextDataObject(const rtl::OUString& rText) : maText(rText) {}

    /** Puts the text on the clipboard, owned by nobody. */
    static void CopyStringTo(
        const rtl::OUString& rText,
        const com::tav::quor::orv::Reference<com::tav::quor::datatransfer::clipboard::XClipboard>&
            xClipboard);

    com::tav::quor::orv::Any
    getTransferData(const com::tav::quor::datatransfer::DataFlavor& rFlavor) override;
    com::tav::quor::orv::Sequence<com::tav::quor::datatransfer::DataFlavor>
    getTransferDataFlavors() override;
    bool isDataFlavorSupported(const com::tav::quor::datatransfer::DataFlavor& rFlavor) override;

private:
    rtl::OUString maText;
};

class SystemClipboard final
    : public cppo::WeakImplHelper<com::tav::quor::datatransfer::clipboard::XClipboard,
                                  com::tav::quor::datatransfer::clipboard::XClipboardNotifier,
                                  com::tav::quor::lang::XServiceInfo>
{
public:
    using XTransferableRef =
        com::tav::quor::orv::Reference<com::tav::quor::datatransfer::XTransferable>;
    using XOwnerRef =
        com::tav::quor::orv::Reference<com::tav::quor::datatransfer::clipboard::XClipboardOwner>;
    using XListenerRef =
        com::tav::quor::orv::Reference<com::tav::quor::datatransfer::clipboard::XClipboardListener>;

    /** The process's clipboard, made on first use. */
    static rtl::Reference<SystemClipboard> get();
    /** The process's selection ("PRIMARY"): what is selected, offered as the clipboard is. */
    static rtl::Reference<SystemClipboard> getSelection();

    // With a display, what another program holds on the clipboard, read from it when asked
    // (null when it offers nothing the office takes or does not answer in time), else the
    // office's own contents.
    XTransferableRef getContents() override;
    void setContents(const XTransferableRef& xTrans, const XOwnerRef& xOwner) override;
    rtl::OUString getName() override { return maName; }
    // Another program took the clipboard: the office's contents are gone (the owner and the
    // listeners are told as for new contents, the listeners with that program's offer).
    void ImplLostToDisplay();
    // The office's own contents, never another program's.
    XTransferableRef ImplGetOwnContents();

    void addClipboardListener(const XListenerRef& xListener) override;
    void removeClipboardListener(const XListenerRef& xListener) override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

private:
    explicit SystemClipboard(const rtl::OUString& rName) : maListeners(maMutex), maName(rName) {}
    void implSetContents(const XTransferableRef& xTrans, const XOwnerRef& xOwner, bool bClaim);

    osl::Mutex maMutex;
    XTransferableRef mxContents;
    XOwnerRef mxOwner;
    cppo::OInterfaceContainerHelper maListeners;
    rtl::OUString maName;
};
} // namespace guikit
