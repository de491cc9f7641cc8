// The window title of a document model (or of another owner): the title set from outside, else
// the name its URL ends in, else an untitled title with a number leased from the untitled
// numbers the helper is connected with ("Untitled 1").

#pragma once

#include <com/tav/quor/frame/XTitle.hxx>
#include <com/tav/quor/frame/XTitleChangeBroadcaster.hxx>
#include <com/tav/quor/frame/XTitleChangeListener.hxx>
#include <com/tav/quor/frame/XUntitledNumbers.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/interfacecontainer.hxx>
#include <orv/WeakReference.hxx>
#include <osl/mutex.hxx>

namespace framework
{

class TitleHelper : public cppo::WeakImplHelper<com::tav::quor::frame::XTitle,
                                                com::tav::quor::frame::XTitleChangeBroadcaster>
{
public:
    explicit TitleHelper(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory);
    /** Gives its leased number back. */
    ~TitleHelper() override;

    /** The object whose title this is; held weakly (the owner holds the helper). */
    void setOwner(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xOwner);
    void connectWithUntitledNumbers(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XUntitledNumbers>& xNumbers);

    rtl::OUString getTitle() override;
    /** The title from now on, whatever the owner is; title change listeners hear of it. */
    void setTitle(const rtl::OUString& rTitle) override;
    /** Tells the listeners that the owner now shows rTitle, a title the owner makes itself
        (its object was named, say); the helper's own title stays as it was. */
    void tellTitleChanged(const rtl::OUString& rTitle);
    void addTitleChangeListener(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XTitleChangeListener>&
            xListener) override;
    void removeTitleChangeListener(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XTitleChangeListener>&
            xListener) override;

private:
    rtl::OUString untitledTitle();

    osl::Mutex m_aMutex;
    com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xFactory;
    com::tav::quor::orv::WeakReference<com::tav::quor::orv::XInterface> m_xOwner;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XUntitledNumbers> m_xNumbers;
    cppo::OInterfaceContainerHelper m_aListeners;
    rtl::OUString m_sTitle;
    bool m_bExternalTitle = false;
    sal_Int32 m_nLeasedNumber = 0;
};

} // namespace framework
