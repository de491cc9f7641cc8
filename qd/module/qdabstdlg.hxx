#pragma once

// What the module asks of its outside dialog library's factory (LoadDialogFactory): the
// operations the library's dialogs offer the module, in the factory's order.

#include <sal/types.h>
#include <rtl/ustring.hxx>

#include <memory>

class QfxObjectShell;
class Window;

/** The new-presentation wizard: run modally, then asked for what the user chose. */
class QdPresentationWizard
{
public:
    virtual ~QdPresentationWizard() = default;
    /** 1 when the user finished the wizard. */
    virtual sal_uInt16 Execute() = 0;
    /** The document the wizard created, handed over; null when it made none. */
    virtual std::unique_ptr<QfxObjectShell> TakeDocument() = 0;
    /** 0 screen, 1 paper, 2 overhead, 3 paper 28 x 21 cm, 4 keep the page sizes. */
    virtual sal_Int32 GetOutputMedium() const = 0;
    virtual bool IsSummary() const = 0;
    /** 2: open the document of GetDocPath; anything else: take the created document. */
    virtual sal_Int32 GetStartType() const = 0;
    /** The document to open, or the template the created document came from. */
    virtual rtl::OUString GetDocPath() const = 0;
    /** False when the user asked not to be shown the wizard again. */
    virtual bool IsShowAgain() const = 0;
    virtual bool IsCreatedDocumentEmpty() const = 0;
    virtual rtl::OUString GetPassword() const = 0;
};

/** The dialog library's factory. The library owns it. */
class QdDialogFactory
{
public:
    /** The wizard, owned by the caller; bAutoPilot for the AutoPilotPresentations command. */
    virtual std::unique_ptr<QdPresentationWizard> CreatePresentationWizard(Window* pParent,
                                                                           bool bAutoPilot) = 0;

protected:
    virtual ~QdDialogFactory() = default;
};
