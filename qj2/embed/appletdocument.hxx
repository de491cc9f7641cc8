// What runs an applet object of a document: made with the object's description, it shows the
// applet in place, over the object's area in the container's window, while the object is
// active there.
#pragma once

#include <qj2/qjapplet.hxx>
#include <shapekit/applet.hxx>

#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/embed/XEmbeddedObject.hxx>
#include <com/tav/quor/embed/XInplaceDocument.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

#include <functional>
#include <memory>
#include <optional>

class Window;

namespace appletembed
{
/** The code base an applet of the document at rDocumentUrl may load its classes from: rCodeBase
    resolved against the document, as a file URL ending in "/". Nothing for a document that is no
    local file, a code base that is remote, missing, or outside the document's folder (links
    followed): code from elsewhere runs in no sandbox here. */
std::optional<rtl::OUString> AllowedCodeBase(const rtl::OUString& rDocumentUrl,
                                             const rtl::OUString& rCodeBase);

/** The parameters the applet starts with: its code, the allowed code base, its name when it has
    one, then its own parameters, less any that would name another code or code base. */
QvCommandList AppletParameters(const QvxApplet& rApplet, const rtl::OUString& rCodeBase);

class AppletDocument : private cppo::BaseMutex,
                       public cppo::WeakComponentImplHelper<com::tav::quor::lang::XInitialization,
                                                            com::tav::quor::embed::XInplaceDocument,
                                                            com::tav::quor::lang::XServiceInfo>
{
public:
    explicit AppletDocument(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext);
    ~AppletDocument() override;

    // XInitialization: the object's stream, its bytes
    void initialize(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rArgs) override;

    // XInplaceDocument
    void
    showInplaceView(const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow>& xParent,
                    const com::tav::quor::awt::Rectangle& rArea,
                    const com::tav::quor::orv::Reference<com::tav::quor::embed::XEmbeddedObject>&
                        xObject) override;
    void setInplaceArea(const com::tav::quor::awt::Rectangle& rArea) override;
    void hideInplaceView() override;
    bool isInplaceViewShown() override;

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    static rtl::OUString implementationName();
    static com::tav::quor::orv::Sequence<rtl::OUString> serviceNames();

private:
    class View;
    void disposing() override;

    com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext> m_xContext;
    QvxApplet m_aApplet;
    std::unique_ptr<View> m_pView;
};
} // namespace appletembed
