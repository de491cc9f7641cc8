// The system clipboard and selection: text data objects, and what other programs hold when a
// display is there.
#include "displaybackend.hxx"

#include <cppo/exception.hxx>
#include <guikit/clipboard.hxx>

#include <com/tav/quor/datatransfer/clipboard/ClipboardEvent.hxx>
#include <com/tav/quor/datatransfer/clipboard/XClipboardListener.hxx>
#include <com/tav/quor/datatransfer/clipboard/XClipboardOwner.hxx>
#include <com/tav/quor/datatransfer/UnsupportedFlavorException.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <guikit/window.hxx>

#include <algorithm>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace dtc = com::tav::quor::datatransfer::clipboard;

namespace guikit
{
// An empty clipboard reference is ignored. The empty owner passed along means that nobody gets
// lostOwnership when this text is replaced later.
void TextDataObject::CopyStringTo(const rtl::OUString& rText,
                                  const orv::Reference<dtc::XClipboard>& xClipboard)
{
    if (xClipboard.is())
        xClipboard->setContents(new TextDataObject(rText), {});
}

orv::Any TextDataObject::getTransferData(const com::tav::quor::datatransfer::DataFlavor& rFlavor)
{
    // The check comes first because what follows does not look at the flavor again: an accepted
    // request gets the whole string.
    if (!isDataFlavorSupported(rFlavor))
        throw com::tav::quor::datatransfer::UnsupportedFlavorException(
            rFlavor.MimeType, static_cast<com::tav::quor::datatransfer::XTransferable*>(this));
    return orv::Any(maText);
}

orv::Sequence<com::tav::quor::datatransfer::DataFlavor> TextDataObject::getTransferDataFlavors()
{
    com::tav::quor::datatransfer::DataFlavor aFlavor;
    aFlavor.MimeType = rtl::OUString(MIMETYPE_TEXT_PLAIN);
    aFlavor.HumanPresentableName = rtl::OUString(u"Unformatted text");
    // The declared type has to match what getTransferData puts into its Any, an OUString, since a
    // receiver may extract by it.
    aFlavor.DataType = orv::TypeOf<rtl::OUString>::get();
    return {aFlavor};
}

bool TextDataObject::isDataFlavorSupported(const com::tav::quor::datatransfer::DataFlavor& rFlavor)
{
    // The whole MIME string is compared exactly, so the same type with other parameters or other
    // spacing is refused. The presentable name and the data type play no part.
    return rFlavor.MimeType == MIMETYPE_TEXT_PLAIN;
}

// The static is set up once, on the first call, and every later call hands out the same object.
rtl::Reference<SystemClipboard> SystemClipboard::get()
{
    // Never destroyed: listeners and owners may still hold it when the process ends.
    static SystemClipboard* s_pClipboard = []
    {
        auto* p = new SystemClipboard(rtl::OUString(u"CLIPBOARD"));
        // This extra count is never released, so the object survives when the last reference
        // handed out goes away.
        p->acquire();
        return p;
    }();
    return rtl::Reference<SystemClipboard>(s_pClipboard);
}

// A second object with its own contents, owner and listeners. Its name is more than a label:
// getContents and implSetContents compare it with "PRIMARY" to tell the display backend which
// selection they mean.
rtl::Reference<SystemClipboard> SystemClipboard::getSelection()
{
    static SystemClipboard* s_pSelection = []
    {
        auto* p = new SystemClipboard(rtl::OUString(u"PRIMARY"));
        p->acquire();
        return p;
    }();
    return rtl::Reference<SystemClipboard>(s_pSelection);
}

namespace
{
// What another program holds on the clipboard: its flavors as it named them, its data read
// from it when asked.
class ForeignContents final
    : public cppo::WeakImplHelper<com::tav::quor::datatransfer::XTransferable>
{
public:
    ForeignContents(bool bPrimary, std::vector<com::tav::quor::datatransfer::DataFlavor>&& rFlavors)
        : mbPrimary(bPrimary), maFlavors(std::move(rFlavors))
    {
    }

    // The data is fetched on each call and not kept, so a request can fail even though the flavor
    // was on offer when this object was made.
    orv::Any getTransferData(const com::tav::quor::datatransfer::DataFlavor& rFlavor) override
    {
        if (!isDataFlavorSupported(rFlavor))
            throw com::tav::quor::datatransfer::UnsupportedFlavorException(
                rFlavor.MimeType, static_cast<com::tav::quor::datatransfer::XTransferable*>(this));
        orv::Any aData;
        DisplayBackend* pBackend = ImplGetDisplayBackend();
        // Both a display that has gone and a holder that does not deliver end in an IOException,
        // which keeps them apart from a flavor that was never offered.
        if (!pBackend || !pBackend->ForeignData(mbPrimary, rFlavor, aData))
            throw com::tav::quor::io::IOException(
                "the program holding the clipboard gave no \"" + rFlavor.MimeType + "\"",
                static_cast<com::tav::quor::datatransfer::XTransferable*>(this));
        return aData;
    }
    orv::Sequence<com::tav::quor::datatransfer::DataFlavor> getTransferDataFlavors() override
    {
        orv::Sequence<com::tav::quor::datatransfer::DataFlavor> aFlavors(
            sal_Int32(maFlavors.size()));
        std::copy(maFlavors.begin(), maFlavors.end(), aFlavors.getArray());
        return aFlavors;
    }
    // Answers from the stored list without asking the other program. Only the MIME type counts, so
    // a caller need not fill in the other fields of the flavor.
    bool isDataFlavorSupported(const com::tav::quor::datatransfer::DataFlavor& rFlavor) override
    {
        return std::any_of(maFlavors.begin(), maFlavors.end(),
                           [&](const com::tav::quor::datatransfer::DataFlavor& r)
                           { return r.MimeType == rFlavor.MimeType; });
    }

private:
    bool mbPrimary;
    // The offer as it stood when getContents made this object; it does not follow later changes of
    // the selection.
    std::vector<com::tav::quor::datatransfer::DataFlavor> maFlavors;
};
} // namespace

// The display is asked first: while another program holds the selection, its offer hides whatever
// is stored here. Without a display, or when the selection is not foreign, the stored contents are
// returned.
SystemClipboard::XTransferableRef SystemClipboard::getContents()
{
    const bool bPrimary = maName == u"PRIMARY";
    if (DisplayBackend* pBackend = ImplGetDisplayBackend())
        if (pBackend->IsForeignSelection(bPrimary))
        {
            std::vector<com::tav::quor::datatransfer::DataFlavor> aFlavors =
                pBackend->ForeignFlavors(bPrimary);
            // A holder that offers no flavors looks to the caller like an empty clipboard, so
            // callers must test the reference before use.
            return aFlavors.empty()
                       ? XTransferableRef()
                       : XTransferableRef(new ForeignContents(bPrimary, std::move(aFlavors)));
        }
    return ImplGetOwnContents();
}

SystemClipboard::XTransferableRef SystemClipboard::ImplGetOwnContents()
{
    // The guard covers the copying of the reference, as implSetContents may replace the member on
    // another thread.
    osl::MutexGuard aGuard(maMutex);
    return mxContents;
}

void SystemClipboard::setContents(const XTransferableRef& xTrans, const XOwnerRef& xOwner)
{
    implSetContents(xTrans, xOwner, true);
}

// Empties the clipboard without claiming it. Going through setContents instead would claim the
// selection straight back from the program that has just taken it.
void SystemClipboard::ImplLostToDisplay()
{
    implSetContents(XTransferableRef(), XOwnerRef(), false);
}

void SystemClipboard::implSetContents(const XTransferableRef& xTrans, const XOwnerRef& xOwner,
                                      bool bClaim)
{
    // Claimed before the members change and outside the mutex, so the backend is not called with
    // the lock held.
    if (bClaim)
        if (DisplayBackend* pBackend = ImplGetDisplayBackend())
            pBackend->ClaimSelection(maName == u"PRIMARY");
    // Declared outside the locked block on purpose: they keep the old contents and owner alive for
    // lostOwnership, and their release, which may run a destructor, happens after the mutex is
    // free.
    XTransferableRef xOldContents;
    XOwnerRef xOldOwner;
    {
        osl::MutexGuard aGuard(maMutex);
        xOldContents = mxContents;
        xOldOwner = mxOwner;
        mxContents = xTrans;
        mxOwner = xOwner;
    }
    // Owner and listeners are told without the mutex, so they may read or set the contents.
    orv::Reference<dtc::XClipboard> xThis(this);
    // An owner that replaces its own contents has lost nothing and is not told. It is compared by
    // reference, so a second object of the same kind does count as another owner.
    if (xOldOwner.is() && xOldOwner != xOwner)
    {
        try
        {
            xOldOwner->lostOwnership(xThis, xOldContents);
        }
        catch (const orv::Exception&)
        {
            // An owner that fails to hear it still loses the contents.
            cppo::logDroppedException();
        }
    }
    // Nobody to tell: another program's offer is not read (its holder may take its time).
    if (maListeners.getLength() == 0)
        return;
    dtc::ClipboardEvent aEvent;
    // The cast picks one base of this object, through which the reference to XInterface is then
    // formed.
    aEvent.Source = orv::Reference<orv::XInterface>(static_cast<dtc::XClipboard*>(this));
    // Lost to another program: the listeners hear what that program now offers.
    aEvent.Contents = bClaim ? xTrans : getContents();
    maListeners.forEach<dtc::XClipboardListener>(
        [&aEvent](const orv::Reference<dtc::XClipboardListener>& xListener)
        {
            // One failing listener does not keep the others from hearing of the change.
            try
            {
                xListener->changedContents(aEvent);
            }
            catch (const orv::Exception&)
            {
                // The others are told all the same.
                cppo::logDroppedException();
            }
        });
}

void SystemClipboard::addClipboardListener(const XListenerRef& xListener)
{
    // Empty references are dropped here, so implSetContents can call each listener without testing
    // it.
    if (xListener.is())
        maListeners.addInterface(xListener);
}

void SystemClipboard::removeClipboardListener(const XListenerRef& xListener)
{
    if (xListener.is())
        maListeners.removeInterface(xListener);
}

rtl::OUString SystemClipboard::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.comp.guikit.SystemClipboard");
}

bool SystemClipboard::supportsService(const rtl::OUString& rName)
{
    // Must stay the same name as the one getSupportedServiceNames lists, or the two answers
    // contradict each other.
    return rName == u"com.tav.quor.datatransfer.clipboard.SystemClipboard";
}

orv::Sequence<rtl::OUString> SystemClipboard::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.datatransfer.clipboard.SystemClipboard")};
}
} // namespace guikit

orv::Reference<dtc::XClipboard> Window::GetClipboard()
{
    // The inner reference is a temporary that ends with this statement; the returned one is built
    // from the raw pointer before that.
    return orv::Reference<dtc::XClipboard>(guikit::SystemClipboard::get().get());
}

orv::Reference<dtc::XClipboard> Window::GetPrimarySelection()
{
    return orv::Reference<dtc::XClipboard>(guikit::SystemClipboard::getSelection().get());
}
