// The platform print dialog: where the job goes (a queue of the print system, or a PDF file),
// which pages (all, a page range, the selection), how many copies and whether collated.
// Modules extend it with controls of their own below the platform's (AddExtraHeight).

#ifndef GUIKIT_PRNDLG_HXX
#define GUIKIT_PRNDLG_HXX

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>

#include <memory>

class Printer;

// The range choices; the numbers are the ones the modules read.
enum PrintDialogRange
{
    PRINTDIALOG_ALL = 0,
    PRINTDIALOG_SELECTION = 1,
    PRINTDIALOG_FROMTO = 2,
    PRINTDIALOG_RANGE = 3
};

class PrintDialog : public ModalDialog
{
public:
    // nModule names the module the dialog prints for (the caller's code, kept).
    explicit PrintDialog(Window* pParent, sal_uInt16 nModule = 0);
    ~PrintDialog() override;

    sal_uInt16 GetModule() const { return mnModule; }
    // The printer the dialog sets up on OK (not owned).
    void SetPrinter(Printer* pPrinter);
    Printer* GetPrinter() const { return mpPrinter; }

    void EnableRange(PrintDialogRange eRange, bool bEnable = true);
    bool IsRangeEnabled(PrintDialogRange eRange) const;
    void CheckRange(PrintDialogRange eRange);
    PrintDialogRange GetCheckedRange() const;
    void SetRangeText(const rtl::OUString& rText);
    rtl::OUString GetRangeText() const;
    void SetCopyCount(sal_uInt16 nCopies);
    sal_uInt16 GetCopyCount() const;
    void EnableCollate(bool bEnable = true);
    bool IsCollateEnabled() const;
    void CheckCollate(bool bCheck = true);
    bool IsCollateChecked() const;
    // The further switch: printing into a file instead of a queue.
    void EnablePrintToFile(bool bEnable = true);
    bool IsPrintToFileEnabled() const;
    void CheckPrintToFile(bool bCheck = true);
    bool IsPrintToFileChecked() const;
    void SetPrintFileName(const rtl::OUString& rSystemPath);
    rtl::OUString GetPrintFileName() const;
    // The queue chosen (empty for a file).
    rtl::OUString GetQueueName() const;
    void SelectQueue(const rtl::OUString& rQueue);

    // Room below the platform's controls for a module's own; returns where it starts.
    long AddExtraHeight(long nPixels);
    long GetContentWidth() const;

    // On OK the printer takes the destination and the copies; the dialog stays filled.
    short Execute() override;

private:
    DECL_LINK(ToggleHdl, void*);
    void ImplUpdate();
    void ImplApply();
    RadioButton* ImplRadio(PrintDialogRange eRange) const;

    sal_uInt16 mnModule;
    Printer* mpPrinter = nullptr;
    long mnExtraTop;
    long mnExtra = 0;
    std::unique_ptr<FixedText> mpPrinterLabel;
    std::unique_ptr<ListBox> mpQueues;
    std::unique_ptr<CheckBox> mpToFile;
    std::unique_ptr<Edit> mpFileName;
    std::unique_ptr<FixedText> mpRangeLabel;
    std::unique_ptr<RadioButton> mpAll;
    std::unique_ptr<RadioButton> mpRange;
    std::unique_ptr<RadioButton> mpSelection;
    std::unique_ptr<Edit> mpRangeText;
    std::unique_ptr<FixedText> mpCopiesLabel;
    std::unique_ptr<NumericField> mpCopies;
    std::unique_ptr<CheckBox> mpCollate;
    std::unique_ptr<OKButton> mpOk;
    std::unique_ptr<CancelButton> mpCancel;
};

#endif
