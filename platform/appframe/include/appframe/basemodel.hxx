// The framework's document model: the component-model face of a document shell that the
// modules' own models extend.

#pragma once

#include <cppo/implbase.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/document/XDocumentEventBroadcaster.hxx>
#include <com/tav/quor/document/XEventBroadcaster.hxx>
#include <com/tav/quor/document/XDocumentProperties.hxx>
#include <com/tav/quor/document/XDocumentPropertiesSupplier.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <comphelper/modelcontrollers.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/util/XCloseListener.hxx>
#include <com/tav/quor/util/XCloseable.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <com/tav/quor/util/XModifyListener.hxx>

#include <memory>
#include <vector>

class QfxObjectShell;

/** The model of one document shell. It answers the document's resource and arguments, its
    controllers (with their lock and the current one, whose selection is the model's), the
    modified state of the shell with its listeners, closing with close listeners that may veto,
    disposing, the parent of an embedded document, and the tunnel to the shell.

    A shell made with its model holds it; the shell's death leaves the model without a shell
    (its operations that need one then fail or do nothing). A model that was handed its shell
    (TakeObjectShell) owns it: closing or disposing the model, or its last release, ends the
    shell. Calls take the user-interface mutex; listeners are called with it held. */
class QfxBaseModel : public cppo::WeakImplHelper<
                         com::tav::quor::frame::XModel, com::tav::quor::util::XModifiable,
                         com::tav::quor::util::XCloseable, com::tav::quor::frame::XStorable,
                         com::tav::quor::container::XChild, com::tav::quor::lang::XOrvTunnel,
                         com::tav::quor::document::XDocumentPropertiesSupplier,
                         com::tav::quor::document::XDocumentEventBroadcaster,
                         com::tav::quor::document::XEventBroadcaster>
{
public:
    explicit QfxBaseModel(QfxObjectShell* pObjectShell);
    ~QfxBaseModel() override;

    /** The shell; null once it has gone or the model was disposed. */
    QfxObjectShell* GetObjectShell() const { return mpObjectShell; }
    /** The model becomes the shell's owner. */
    void TakeObjectShell();
    /** Called by a dying shell: the model stays, without a shell. */
    void ObjectShellGone();
    bool IsDisposed() const { return mbDisposed; }

    /** The class id the framework's object shell is asked for through a tunnel, 16 bytes:
        {9EABA5C3-B232-4309-845F-5F15EA50D074}. */
    static const com::tav::quor::orv::Sequence<sal_Int8>& ObjectShellClassId();
    /** The object shell behind a model (or any object answering the class id), or null. */
    static QfxObjectShell*
    ObjectShellOf(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xObject);

    /** A number of its own for each model in the process. */
    const rtl::OUString& getRuntimeUID() const { return maRuntimeUID; }

    /** The shell's modified state was set: the modify listeners hear of it. */
    void NotifyModified();

    // XModel
    bool attachResource(
        const rtl::OUString& rURL,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;
    rtl::OUString getURL() override;
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue> getArgs() override;
    void connectController(const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>&
                               xController) override;
    void disconnectController(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& xController)
        override;
    void lockControllers() override;
    void unlockControllers() override;
    bool hasControllersLocked() override;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XController>
    getCurrentController() override;
    /** A controller that is not connected raises NoSuchElementException. */
    void setCurrentController(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& xController)
        override;
    /** The current controller's selection when it offers one, else empty. */
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> getCurrentSelection() override;

    // XComponent
    void dispose() override;
    void addEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>& xListener)
        override;
    void removeEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>& xListener)
        override;

    // XModifiable
    /** False without a shell. */
    bool isModified() override;
    /** Without a shell, or with a read-only one, PropertyVetoException. */
    void setModified(bool bModified) override;
    void addModifyListener(
        const com::tav::quor::orv::Reference<com::tav::quor::util::XModifyListener>& xListener)
        override;
    void removeModifyListener(
        const com::tav::quor::orv::Reference<com::tav::quor::util::XModifyListener>& xListener)
        override;

    // XCloseable
    /** Asks every close listener (a veto raises CloseVetoException and closes nothing), tells
        them the model closes, then disposes it. Closing a closed model does nothing. */
    void close(bool bDeliverOwnership) override;
    /** Asks every close listener whether the model may close, closing nothing: a window that
        closes its document asks first (a veto raises CloseVetoException). */
    void QueryClosing(bool bDeliverOwnership);
    void addCloseListener(
        const com::tav::quor::orv::Reference<com::tav::quor::util::XCloseListener>& xListener)
        override;
    void removeCloseListener(
        const com::tav::quor::orv::Reference<com::tav::quor::util::XCloseListener>& xListener)
        override;

    // XStorable, as far as the shell saves (SaveDocumentTo): local file URLs only, the
    // "FilterName" argument names the format (none: the document's own). Storing to the
    // location or as a new one leaves the document unmodified. Every failure raises IOException
    // saying why, the target file as it was.
    bool hasLocation() override;
    rtl::OUString getLocation() override;
    /** True without a shell. */
    bool isReadonly() override;
    void store() override;
    void storeAsURL(
        const rtl::OUString& rURL,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;
    void storeToURL(
        const rtl::OUString& rURL,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;

    // XChild
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> getParent() override;
    void setParent(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xParent) override;

    // XOrvTunnel: the object shell's address for the object-shell class id, else 0.
    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;

    // XDocumentPropertiesSupplier: the office's document properties, made on first request and
    // kept while the model lives; a disposed model raises DisposedException.
    com::tav::quor::orv::Reference<com::tav::quor::document::XDocumentProperties>
    getDocumentProperties() override;

    // XDocumentEventBroadcaster, XEventBroadcaster: a disposed model tells a new listener that
    // it is disposed at once; at disposal every listener hears disposing and is let go.
    void addDocumentEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::document::XDocumentEventListener>&
            xListener) override;
    void removeDocumentEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::document::XDocumentEventListener>&
            xListener) override;
    /** An empty name raises IllegalArgumentException, a disposed model DisposedException. */
    void notifyDocumentEvent(
        const rtl::OUString& rEventName,
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController2>& xController,
        const com::tav::quor::orv::Any& rSupplement) override;
    void addEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::document::XEventListener>& xListener)
        override;
    void removeEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::document::XEventListener>& xListener)
        override;

    /** Whether anyone listens to the document's events. */
    bool HasDocumentEventListeners() const;
    /** Tells every document event listener of the event, with the source given (the model
        when empty): those of the newer kind hear the controller and the supplement too. A
        listener that fails keeps neither the others nor the caller from going on; one that
        says it is disposed is let go. Nothing is told once the model is disposed. */
    void BroadcastDocumentEvent(
        const rtl::OUString& rEventName,
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xSource = {},
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController2>& xController = {},
        const com::tav::quor::orv::Any& rSupplement = {});

protected:
    /** The model's interface for event sources. */
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> GetSelf();

private:
    void DetachObjectShell();
    void StoreTo(const rtl::OUString& rURL,
                 const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs,
                 bool bBecomesLocation);

    QfxObjectShell* mpObjectShell;
    std::unique_ptr<QfxObjectShell> mpOwnedShell;
    rtl::OUString maRuntimeUID;
    rtl::OUString maURL;
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue> maArgs;
    comphelper::ModelControllers maControllers;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> mxParent;
    com::tav::quor::orv::Reference<com::tav::quor::document::XDocumentProperties>
        mxDocumentProperties;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>>
        maEventListeners;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::util::XModifyListener>>
        maModifyListeners;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::util::XCloseListener>>
        maCloseListeners;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::document::XDocumentEventListener>>
        maDocumentEventListeners;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::document::XEventListener>>
        maDocEventListeners;
    bool mbDisposed = false;
    bool mbClosing = false;
};
