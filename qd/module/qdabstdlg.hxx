#pragma once

// What the module asks of its outside dialog library's factory (LoadDialogFactory): the
// operations the library's dialogs offer the module, in the factory's order.

#include <sal/types.h>
#include <rtl/ustring.hxx>
#include <shapekit/xtable.hxx>

#include <memory>
#include <string>

class QfxItemSet;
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

/** A dialog over an item set: run modally (1 when the user confirmed), then asked for the values
    it shows. */
class QdAbstractItemDialog
{
public:
    virtual ~QdAbstractItemDialog() = default;
    virtual short Execute() = 0;
    /** The values shown, put into the set (whose range holds the input set's). */
    virtual void GetAttr(QfxItemSet& rOutAttrs) const = 0;
    virtual void SetHelpId(const std::string& rHelpId) = 0;
};

/** The snap line dialog: the kind of a new snap line or point and its page position. Execute
    answers RET_SNAP_DELETE for the delete button. */
class QdAbstractSnapLineDialog : public QdAbstractItemDialog
{
public:
    static constexpr short RET_SNAP_DELETE = 111;
    /** The kind is fixed (an existing line is edited). */
    virtual void HideRadioGroup() = 0;
    /** Nothing to delete (a new line is made). */
    virtual void HideDeleteBtn() = 0;
    /** Which coordinates can be edited. */
    virtual void SetInputFields(bool bEnableX, bool bEnableY) = 0;
    virtual void SetText(const rtl::OUString& rTitle) = 0;
};

/** The dialog library's factory. The library owns it. An operation the library does not offer
    answers null, which the callers take as a cancelled dialog. */
class QdDialogFactory
{
public:
    /** The wizard, owned by the caller; bAutoPilot for the AutoPilotPresentations command. */
    virtual std::unique_ptr<QdPresentationWizard> CreatePresentationWizard(Window* pParent,
                                                                           bool bAutoPilot) = 0;
    /** The insert and modify layer dialog over the layer items (qdattr.hxx); the name can be
        changed only when bDeletable. */
    virtual std::unique_ptr<QdAbstractItemDialog>
    CreateQdInsertLayerDlg(Window* /*pParent*/, const QfxItemSet& /*rInAttrs*/, bool /*bDeletable*/,
                           const rtl::OUString& /*rTitle*/)
    {
        return nullptr;
    }
    /** The snap line dialog over the snap line items. */
    virtual std::unique_ptr<QdAbstractSnapLineDialog>
    CreateSnapLineDlg(Window* /*pParent*/, const QfxItemSet& /*rInAttrs*/)
    {
        return nullptr;
    }
    /** The duplicate dialog over the duplicate items; its colours are the table's. */
    virtual std::unique_ptr<QdAbstractItemDialog> CreateCopyDlg(Window* /*pParent*/,
                                                                const QfxItemSet& /*rInAttrs*/,
                                                                const XColorTable* /*pColorTable*/)
    {
        return nullptr;
    }

protected:
    virtual ~QdDialogFactory() = default;
};
