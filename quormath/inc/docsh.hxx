// The formula document shell: the formula text, its node tree, format, printing and the embedding
// container's view.
#pragma once

#include <format.hxx>
#include <node.hxx>
#include <parse.hxx>

#include <appframe/objsh.hxx>
#include <itemstore/brdcst.hxx>
#include <itemstore/itempool.hxx>
#include <basetools/gen.hxx>
#include <basetools/globname.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <rtl/ustring.hxx>
#include <uitools/undo.hxx>

#include <memory>
#include <vector>

class EditEngine;
class OutputDevice;
class QfxInterface;
class QfxItemSet;
class QfxPrinter;
class QfxRequest;
class QmModel;
class VirtualDevice;
class QmSymSetManager;

// Hint broadcast by the document after each change of its modified state.
constexpr sal_uInt32 QM_HINT_MODIFIED = 16;
// The ids of the print option items.
constexpr sal_uInt16 QM_PRINT_ITEM_FIRST = 30368;
constexpr sal_uInt16 QM_PRINT_ITEM_LAST = 30380;
// The range of the document's item pool: its command states and the print options.
constexpr sal_uInt16 QM_SHELL_ITEM_FIRST = 5000;
constexpr sal_uInt16 QM_SHELL_ITEM_LAST = 30999;
// What an embedding container learns of a formula object beyond the framework's status.
constexpr sal_uInt32 QM_MISC_STATUS = 0x200 | 0x800;
// The file format versions FillClass describes.
constexpr sal_Int32 QM_FILE_FORMAT_6200 = 6200;
constexpr sal_Int32 QM_FILE_FORMAT_6800 = 6800;

// The class id of the formula document (078B7ABA-54FC-457F-8551-6147E776A997).
// The document's meta data as its package carries them: kept from load to save.
struct QmDocumentMeta
{
    rtl::OUString aTitle;
    rtl::OUString aDescription;
    rtl::OUString aSubject;
    rtl::OUString aInitialCreator;
    rtl::OUString aCreationDate;
    rtl::OUString aCreator;
    rtl::OUString aDate;
    rtl::OUString aLanguage;
    std::vector<rtl::OUString> aKeywords;
};

QvGlobalName QmFormulaClassId();

class QfxObjectFactory;
// The factory of formula documents ("qmath", flags 1, the class id above), made on first use.
QfxObjectFactory& FormulaDocumentFactory();

// The formula document: the formula text, its format, the tree parsed from the text and the
// printer the formula is laid out on. Views, the model and the filters reach the formula here.
class QmDocShell : public QfxObjectShell, public QfxRepeatTarget, public QfxListener
{
public:
    enum class CreateMode
    {
        Standard,
        Embedded
    };

    // The symbols are the module's, shared by all documents; the format starts as a copy of
    // the standard format.
    explicit QmDocShell(QmSymSetManager& rSymbols, CreateMode eMode = CreateMode::Standard,
                        const QmFormat& rStandardFormat = QmFormat());
    ~QmDocShell() override;

    bool IsEmbedded() const { return meCreateMode == CreateMode::Embedded; }
    QmSymSetManager& GetSymbols() const { return mrSymbols; }

    const rtl::OUString& GetFormulaText() const { return maFormulaText; }
    void SetFormulaText(const rtl::OUString& rText);
    bool ApplyFormulaText(const rtl::OUString& rText)
    {
        SetFormulaText(rText);
        return true;
    }
    // A text the person changed in the command window: one undo step.
    void ChangeFormulaText(const rtl::OUString& rText);
    // The text of an undo or redo step, in the document and in the command window.
    void RestoreFormulaText(const rtl::OUString& rText);
    // Whether the command window holds edits the document has not taken yet.
    bool HasPendingEditText() const;

    // The text of the command window with its edits, made on first use.
    EditEngine& GetTextEngine();
    QfxItemPool& GetTextEnginePool();
    // The default fonts (Western, Asian, complex) and 11-point heights of a text engine pool.
    static void SetTextEngineDefaults(QfxItemPool& rPool);
    // Takes the text engine's text when it was edited and differs.
    void TakeOverEditText();
    // Control characters of the text engine's text other than tab, line feed and carriage
    // return become blanks; true (and the result is the formula text) when any did. Only while
    // the engine holds the formula text.
    bool ReplaceControlChars();

    void ParseFormula();
    void LayOutFormula();
    // Draws at rPos moved by the format's left and top space; rPos keeps the moved value.
    void DrawFormula(OutputDevice& rDev, Point& rPos);
    // In 1/100 mm, with the format's margins; 0 x 0 without a tree.
    Size GetFormulaSize();
    void RefreshLayout();

    const QmTableNode* GetFormulaTree() const { return mpTree.get(); }
    const QmFormulaParser& GetParser() const { return maParser; }
    QmFormulaParser& GetParser() { return maParser; }
    sal_uInt16 GetModifyCount() const { return mnModifyCount; }
    bool IsFormulaLaidOut() const { return mbFormulaLaidOut; }

    const QmFormat& GetFormulaFormat() const { return maFormat; }
    void ApplyFormat(const QmFormat& rFormat);

    // The own printer of a standard document, created on first use; an embedded document has
    // none of its own and uses the one lent to it.
    QfxPrinter* GetFormattingPrinter();
    // The device whose fonts the font and symbol dialogs offer: the printer, or the module's
    // scratch device when there is none or it knows no fonts.
    OutputDevice& FontListDevice();
    QfxPrinter* GetDocumentPrinter() override { return GetFormattingPrinter(); }
    // The container's printer and reference device of an embedded document.
    void LendPrinter(QfxPrinter* pPrinter) { mpLentPrinter = pPrinter; }
    void LendReferenceDevice(OutputDevice* pDev) { mpLentRefDev = pDev; }
    // The device the formula is laid out for: the container's for an embedded document when it
    // has one, else the formatting printer.
    OutputDevice* GetReferenceDevice();
    // The container's printer changed (null: it has none): the formula is laid out on the given
    // printer for the time of the call; a non-empty formula whose size changed is modified.
    void OnDocumentPrinterChanged(QfxPrinter* pPrinter);
    // The description of the document's properties, printed under its title.
    const rtl::OUString& GetDocumentDescription() const { return maMeta.aDescription; }
    void SetDocumentDescription(const rtl::OUString& r) { maMeta.aDescription = r; }
    const QmDocumentMeta& GetDocumentMeta() const { return maMeta; }
    void SetDocumentMeta(const QmDocumentMeta& r) { maMeta = r; }
    bool HasOwnPrinter() const { return mpPrinter != nullptr; }
    // The engine the command window edits the text in: the text engine.
    EditEngine& GetEditEngine();
    // The pool of the document's command states and printer options.
    QfxItemPool& GetItemPool() { return maItemPool; }
    QfxItemPool& GetShellItemPool() { return maItemPool; }

    // The class id, clipboard format and type names for file format versions 6200 and 6800;
    // other versions set nothing, and the application name is never set.
    void FillClass(QvGlobalName* pClassName, sal_uInt32* pFormat, rtl::OUString* pAppName,
                   rtl::OUString* pFullTypeName, rtl::OUString* pShortTypeName,
                   sal_Int32 nFileFormat, bool bTemplate = false) const;
    sal_uInt32 GetMiscStatus() const { return QM_MISC_STATUS; }
    QfxObjectFactory& GetFactory() const { return FormulaDocumentFactory(); }
    // The formula's spoken text, laid out first; cached until the next layout.
    rtl::OUString GetAccessibilityText();
    void AdoptPrinter(std::unique_ptr<QfxPrinter> pPrinter);

    // The visible area moved to the origin; an empty extent becomes 2000 x 1000.
    void SetVisArea(const Rectangle& rRect);
    const Rectangle& GetVisArea() const { return maVisArea; }

    // Passes the flag on unless switched off, then tells the listeners.
    void SetModified(bool bModified = true);
    void EnableSetModified(bool bEnable) { mbEnableSetModified = bEnable; }
    bool IsEnableSetModified() const { return mbEnableSetModified; }

    bool IsLoadReadonly() const { return mbLoadReadonly; }
    void SetLoadReadonly(bool b) { mbLoadReadonly = b; }

    QfxUndoManager* GetUndoManager() override { return &maUndoManager; }

    // The document's commands: undo and redo, text mode, the formula text, the modification
    // indicator and the undo lists.
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
    void Execute(QfxRequest& rReq);
    void GetState(QfxItemSet& rSet);

    // A format change told by the document's format or the configuration lays the formula out
    // again.
    void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;

    // The document's model, made with it and handed to the framework.
    QmModel& GetModel() const { return *mpModel; }

    // Loading, saving and conversion, by file. A failed load or conversion leaves the document
    // as it was; a failed save leaves the target file as it was.
    // A new document: the empty text and a 2000 x 1000 visible area.
    bool InitNew();
    // The document's own package; GetLoadError tells why it failed.
    bool Load(const rtl::OUString& rSystemPath);
    // Into the file the document was loaded from or last saved as.
    bool Save();
    bool SaveAs(const rtl::OUString& rSystemPath);
    // "MathML XML (Math)", or a compound storage holding an "Equation Native" stream.
    bool ConvertFrom(const rtl::OUString& rSystemPath, const rtl::OUString& rFilterName);
    // "QuorOffice XML (Math)", "MathML XML (Math)" (flat) or "MathType 3.x".
    bool ConvertTo(const rtl::OUString& rSystemPath, const rtl::OUString& rFilterName);
    bool ExportMathType(const rtl::OUString& rSystemPath);
    // The framework's save: the own package when no filter is named.
    // Its formats take no options: the filter data is not read.
    bool SaveDocumentTo(const rtl::OUString& rSystemPath, const rtl::OUString& rFilterName,
                        bool bBecomesLocation,
                        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>&
                            rFilterData = {}) override;
    rtl::OUString GetSaveFailure() const override { return maIoMessage; }
    sal_uInt32 GetLoadError() const { return mnLoadError; }
    // Why the last load, conversion or save failed.
    const rtl::OUString& GetIoMessage() const { return maIoMessage; }
    // The progress indicator of the load or store being run (the media descriptor's
    // "StatusIndicator"); empty when the caller gave none. The model sets it around the call.
    const com::tav::quor::orv::Reference<com::tav::quor::task::XStatusIndicator>&
    GetStatusIndicator() const
    {
        return mxStatusIndicator;
    }
    void SetStatusIndicator(
        const com::tav::quor::orv::Reference<com::tav::quor::task::XStatusIndicator>& x)
    {
        mxStatusIndicator = x;
    }

private:
    // The format commands: runs the command's dialog on a copy of the format and applies it
    // with an undo action when the dialog ends with OK.
    void ExecuteFormatDialog(sal_uInt16 nSlot);

    QmSymSetManager& mrSymbols;
    CreateMode meCreateMode;
    rtl::OUString maFormulaText;
    QmFormat maFormat;
    QmFormulaParser maParser;
    std::unique_ptr<QmTableNode> mpTree;
    std::unique_ptr<QfxItemPool> mpTextEnginePool;
    std::unique_ptr<EditEngine> mpTextEngine;
    QfxItemPool maItemPool;
    std::unique_ptr<QfxPrinter> mpPrinter;
    QfxPrinter* mpLentPrinter = nullptr;
    QfxPrinter* mpBorrowedPrinter = nullptr; // during OnDocumentPrinterChanged only
    OutputDevice* mpLentRefDev = nullptr;
    rtl::OUString maAccessibilityText;
    std::unique_ptr<VirtualDevice> mpScratchDevice; // layout without a printer
    QfxUndoManager maUndoManager;
    Rectangle maVisArea;
    QmModel* mpModel = nullptr; // held by the framework's part of the shell
    rtl::OUString maFilePath;
    rtl::OUString maIoMessage;
    com::tav::quor::orv::Reference<com::tav::quor::task::XStatusIndicator> mxStatusIndicator;
    QmDocumentMeta maMeta;
    sal_uInt32 mnLoadError = 0;
    sal_uInt16 mnModifyCount = 0;
    bool mbFormulaLaidOut = false;
    bool mbEnableSetModified = true;
    bool mbLoadReadonly = false;
};
