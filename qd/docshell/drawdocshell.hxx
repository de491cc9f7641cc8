// The document shell of one presentation or drawing: owns the model, its undo manager and its
// printer, and chooses the filter that reads or writes a medium.
#pragma once

#include <docmodel/drawdoc.hxx>
#include <docshell/versions.hxx>

#include <appframe/objsh.hxx>
#include <basetools/errcode.hxx>
#include <basetools/globname.hxx>
#include <com/tav/quor/embed/XStorage.fwd.hxx>
#include <orv/Reference.hxx>

#include <functional>
#include <memory>

class QfxInterface;
class QfxItemSet;
class QfxMedium;
class QfxModule;
class QfxObjectFactory;
class QfxPrinter;
class QfxProgress;
class Link;
class QfxUndoManager;
class QfxRequest;
class Window;

class Bitmap;
class GDIMetaFile;
class FontList;
class OutputDevice;
namespace qd
{
class DrawDocShell;
class FrameView;
class FuPoor;
class UndoManager;
class ViewShell;

/** A counted reference to an editing function (as func/fupoor.hxx names it). */
using FunctionReference = std::shared_ptr<FuPoor>;

// Load errors the shell reports: the format error an import passes on, else the general one.
inline constexpr sal_uInt32 DOCSHELL_ERR_WRONG_FORMAT = 3878;
inline constexpr sal_uInt32 DOCSHELL_ERR_LOAD_ABORTED = 283;
/** A protected document whose password is missing or wrong. */
inline constexpr sal_uInt32 DOCSHELL_ERR_WRONG_PASSWORD = 0x4B0B;

// Arguments of a medium the shell reads and answers: previewing, starting the show at once,
// the view to open with, the name of a template being saved.
inline constexpr sal_uInt16 SID_PREVIEW = 6404;
inline constexpr sal_uInt16 SID_DOC_STARTPRESENTATION = 5695;
inline constexpr sal_uInt16 SID_VIEW_ID = 5523;
inline constexpr sal_uInt16 SID_TEMPLATE_NAME = 5660;

// Clipboard formats of the embedded document by file format version, plain and template.
inline constexpr sal_uInt32 FORMAT_DRAW_60 = 110;
inline constexpr sal_uInt32 FORMAT_BREVANT_60 = 111;
inline constexpr sal_uInt32 FORMAT_DRAW_8 = 127;
inline constexpr sal_uInt32 FORMAT_BREVANT_8 = 128;
inline constexpr sal_uInt32 FORMAT_DRAW_8_TEMPLATE = 134;
inline constexpr sal_uInt32 FORMAT_BREVANT_8_TEMPLATE = 135;

enum class ImportFilterKind
{
    PowerPoint,
    Xml8,     // the current package format (version 6800)
    XmlOlder, // the older package format (version 6200)
    Cgm,
    Graphic
};

enum class ExportFilterKind
{
    Html,
    PowerPoint,
    Cgm,
    Xml8,
    XmlOlder,
    Graphic,
    Pdf
};

/** The import for a filter name; the first rule that matches wins. */
ImportFilterKind ChooseImportFilter(const rtl::OUString& rFilterName);
/** The export for a filter name; the first rule that matches wins. */
ExportFilterKind ChooseExportFilter(const rtl::OUString& rFilterName);

/** One import or export run of a filter over a medium for a shell. */
class DocumentFilter
{
public:
    virtual ~DocumentFilter() = default;
    virtual bool Import() = 0;
    virtual bool Export() = 0;
    /** What went wrong in the last run; 0 after success. */
    virtual sal_uInt32 GetError() const { return 0; }
    /** Why the last run failed, in words; empty when the code says all. */
    virtual rtl::OUString GetFailure() const { return rtl::OUString(); }
    /** The package the last import read, its streams decrypted, while the filter lives; null
        for a filter that reads no package. */
    virtual const QotZipStorage* GetReadPackage() { return nullptr; }
};

/** Makes the filter of a kind: the XML package filter takes the mode (0 document, 2 styles)
    and the format version. Installed by whoever provides the filters; without it no medium can
    be read or written. */
struct FilterRequest
{
    bool bExport;
    ImportFilterKind eImport;
    ExportFilterKind eExport;
    QfxMedium& rMedium;
    DrawDocShell& rShell;
    sal_uInt16 nMode;
    sal_uInt32 nVersion;
};
using FilterFactory = std::function<std::unique_ptr<DocumentFilter>(const FilterRequest&)>;
/** The XML package filter for the package kinds, null for the others; the shell's filter
    factory until another is installed. */
std::unique_ptr<DocumentFilter> CreateXmlPackageFilter(const FilterRequest& rRequest);
/** The module's filters: the XML package filter and the HTML export; the shell's filter
    factory until another is installed. */
std::unique_ptr<DocumentFilter> CreateDocumentFilter(const FilterRequest& rRequest);

class DrawDocShell : public QfxObjectShell
{
public:
    TYPEINFO_OVERRIDE();

    /** The class's command interface "DrawDocShell" (201), created with the first call. */
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
    static void RegisterInterface(QfxModule* pModule);
    static sal_uInt16 GetInterfaceId() { return 201; }

    /** Create mode 5 is taken as mode 0 with a clipboard model. */
    explicit DrawDocShell(sal_uInt16 nCreateMode = 0, bool bDataObject = false,
                          DocumentType eDocType = DOCUMENT_TYPE_IMPRESS);
    /** A shell over an existing model, which it does not own. */
    DrawDocShell(QdDrawDocument* pDoc, sal_uInt16 nCreateMode, bool bDataObject,
                 DocumentType eDocType);
    ~DrawDocShell() override;

    static void SetFilterFactory(FilterFactory aFactory);
    /** The factory of presentation documents, which holds their view factories. */
    static QfxObjectFactory& Factory();
    QfxObjectFactory& GetFactory() const override { return Factory(); }
    static QvGlobalName GetClassId();
    /** What an embedding container learns of the document for a file format version: class
        id, clipboard format and full type name for the versions 6200 and 6800 only; the short
        type name always. The application name is left as it is. */
    void FillClass(QvGlobalName* pClassName, sal_uInt32* pFormat, rtl::OUString* pAppName,
                   rtl::OUString* pFullTypeName, rtl::OUString* pShortTypeName,
                   sal_Int32 nFileFormat, bool bTemplate = false) const;

    QdDrawDocument* GetDoc() const { return mpDoc; }
    UndoManager* GetUndoManager() const { return mpUndoManager.get(); }
    DocumentType GetDocumentType() const { return meDocType; }
    sal_uInt16 GetCreateMode() const { return mnCreateMode; }
    bool IsClipboardModel() const { return mbClipboard; }
    bool IsDataObject() const { return mbDataObject; }
    bool IsInDestruction() const { return mbInDestruction; }
    sal_uInt16 GetStyleFamily() const { return mnStyleFamily; }
    void SetStyleFamily(sal_uInt16 nFamily) { mnStyleFamily = nFamily; }
    QfxStyleSheetBasePool* GetStyleSheetPool() override;
    bool IsNewDocument() const;

    /** Framework marks and the model's flag follow each other. */
    void SetModified(bool bModified = true) override;

    bool InitNew();
    /** The document's own package format. A true preview argument loads for a preview, a true
        start-presentation argument marks the document to start its show; either answers the
        view to open with in the medium's arguments. */
    bool Load(QfxMedium& rMedium);
    /** The styles of another document, for the style organizer. */
    bool LoadFrom(QfxMedium& rMedium);
    /** Saving as a template names the first slide's layout after the template. */
    bool SaveAsOwnFormat(QfxMedium& rMedium);
    bool IsPreview() const { return mpDoc && mpDoc->IsPreviewMode(); }
    /** The storage of the package file the document was loaded from, opened read-only on
        first use; empty for a new document, another location or a package that cannot be
        opened. */
    com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage> GetStorage();
    /** Foreign and older formats, by the medium's filter name. */
    bool ConvertFrom(QfxMedium& rMedium);
    bool SaveAs(QfxMedium& rMedium);
    bool ConvertTo(QfxMedium& rMedium);
    /** The model's store: the package formats and the HTML pages (no filter name: the current
        one); the filter data reaches the filter through the medium's item set. */
    bool SaveDocumentTo(const rtl::OUString& rSystemPath, const rtl::OUString& rFilterName,
                        bool bBecomesLocation,
                        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>&
                            rFilterData = {}) override;
    /** The versions the document keeps in its package, oldest first. */
    const std::vector<DocumentVersion>& GetVersions() const { return maVersions; }
    /** Keeps the document as it is now as a new version with the comment, and saves the
        document to its file with it (a document without a file keeps it for its first save);
        false when the version could not be made or the save failed (GetSaveFailure). */
    bool SaveVersion(const rtl::OUString& rComment);
    /** Opens the version as a document of its own, read-only, in a window; false when it does
        not load. */
    bool OpenVersion(const DocumentVersion& rVersion);
    /** Drops the version; the document is modified. */
    void DeleteVersion(size_t nPos);
    /** The password the document was opened with (empty: none); its own package is saved
        protected by it. */
    const rtl::OUString& GetPassword() const { return maPassword; }
    rtl::OUString GetSaveFailure() const override;

    /** The printer; with bCreate one is made from the print options when there is none. */
    QfxPrinter* GetPrinter(bool bCreate);
    void SetPrinter(QfxPrinter* pPrinter);
    /** A printer the framework changed: taken unless it is the same, not owned then. */
    void OnDocumentPrinterChanged(QfxPrinter* pPrinter);
    bool OwnsPrinter() const { return mbOwnPrinter; }
    /** The device text is formatted for: the printer (none until one is made), or the
        module's virtual device for printer-independent layout; UpdateRefDevice gives it to
        the model and its outliners. */
    OutputDevice* GetRefDevice() const { return mpRefDevice; }
    void UpdateRefDevice();
    /** A new font list over the reference device, offered as the shell's font list item. */
    void UpdateFontList();
    const FontList* GetFontList() const { return mpFontList.get(); }

    /** A document read through this shell's filters, for the model's bookmark documents. */
    static std::unique_ptr<QdDrawDocument> LoadBookmarkDocument(const rtl::OUString& rFileName);

    /** A progress another piece of work lends every document shell, with the link it calls
        (class-wide, not owned). It counts only with both set; Release forgets both. */
    static void SetSpecialProgress(QfxProgress* pProgress, Link* pLink);
    static QfxProgress* GetSpecialProgress();
    static bool HasSpecialProgress();
    static void ReleaseSpecialProgress();

    // ---- the view shells of the document ---------------------------------------------------
    /** The view shell that connected last is the active one; it is not owned. */
    void Connect(ViewShell* pViewShell) { mpViewShell = pViewShell; }
    void Disconnect(ViewShell* pViewShell);
    /** The framework's GetViewShell names the frame's view shell; this is the document's. */
    ViewShell* GetActiveViewShell() const { return mpViewShell; }
    /** Reads empty once the shell died: view shells may outlive their document's shell. */
    std::weak_ptr<DrawDocShell* const> GetWeakReference() const { return mpSelf; }
    /** The frame view of the active view shell, or null. */
    FrameView* GetFrameView() const;
    /** The editing function that runs on the document level: the old one is disposed. */
    void SetDocShellFunction(const FunctionReference& xFunction);
    FunctionReference GetDocShellFunction() const { return mxDocShellFunction; }
    /** Ends a search running on the document level; any other function stays. */
    void CancelSearching();
    /** The window of the shell's view frame, else of the first visible frame showing it. */
    ::Window* GetWindow() const;
    /** Thumbnail (2) and print (8) aspects: the first slide at (0, 0), 1/100 mm; else the
        visible area, or the active window's output area when that is empty. */
    Rectangle GetVisArea(sal_uInt16 nAspect) const;
    void SetVisArea(const Rectangle& rVisArea) { maVisArea = rVisArea; }
    /** Paints the chosen slide (the last selected one, else the first) into an outside device
        for embedding and printing, clipped to the aspect's visible area; a window gets no
        painting, a printer the slide one unit right and down. */
    void Draw(OutputDevice* pOut, sal_uInt16 nAspect);
    /** The page painted so that its longer edge is the given number of pixels. */
    Bitmap GetPagePreviewBitmap(QdPage* pPage, sal_uInt16 nMaxEdgePixel);
    /** The page as a preview draws it, recorded: the page's area from (0, 0) in 1/100 mm. */
    GDIMetaFile GetPagePreviewMetaFile(QdPage& rPage);
    /** The first slide's title text, empty without one. */
    rtl::OUString GetTitleName() const;
    /** The URL of the medium the document was last loaded from or saved to (empty for a new
        document). */
    const rtl::OUString& GetOrigURL() const { return maOrigURL; }
    /** After a save: the model is unchanged and the navigator learns it. */
    bool SaveCompleted();
    /** The style organizer shows the graphic styles of the user's and used kinds. */
    void SetOrganizerSearchMask(QfxStyleSheetBasePool* pBasePool) const;
    /** The online-spelling menu's command (1 ignore, 3 added to a dictionary) for the word,
        with the active view's text-edit object and outliner (none: there is no text editing
        in the views yet); returns 0. */
    long OnlineSpellCallback(sal_uInt16 nCommand, const rtl::OUString& rWord);
    /** Applies the slot filter; on activation the document's online spelling starts. */
    void Activate(bool bMDI) override;

    // ---- commands --------------------------------------------------------------------------
    void Execute(QfxRequest& rReq);
    void GetState(QfxItemSet& rSet);
    /** ExecuteSearch with a search item: the document's search function (made for the active
        view shell when none runs) takes one step with it, which becomes the module's item. */
    void ExecuteSearch(QfxRequest& rReq);
    /** What runs before any of the shell's slots. */
    void PrevExecute(QfxRequest& rReq);
    /** The id table is not copied: it must outlive the filter. */
    void SetSlotFilter(bool bEnable = false, sal_uInt16 nCount = 0,
                       const sal_uInt16* pSIDs = nullptr);
    /** Pushes the filter into the dispatchers of the frames that show this document. */
    void ApplySlotFilter() const;
    /** Empties the undo stacks of the document. */
    void ClearUndoBuffer();

    // ---- bookmarks and page names ----------------------------------------------------------
    /** Shows the page or object of that name in the active draw view shell. */
    bool GotoBookmark(const rtl::OUString& rBookmark);
    /** Lets the frame open a hyperlink ("OpenHyperlink" with the document as referer). */
    void OpenBookmark(const rtl::OUString& rBookmarkURL);
    /** The URL the document was loaded from; empty for a new one. */
    const rtl::OUString& GetMediumName() const { return maMediumName; }
    /** False for an empty name or one that a slide, notes or master page has. A standard name
        ("Slide 3", "Slide c", "Slide xiv") is valid only with bResetStringIfStandardName, and
        is then emptied. */
    bool IsNewPageNameValid(rtl::OUString& rName, bool bResetStringIfStandardName = false) const;
    /** As IsNewPageNameValid, a standard name accepted and emptied; an invalid name goes to the
        shared name dialog once, and the name typed there is checked again. */
    bool CheckPageName(::Window* pParent, rtl::OUString& rName);
    /** The check handler of a name dialog: 0 without a name. */
    long RenameSlideHdl(const rtl::OUString* pName);

private:
    void Construct(bool bClipboard);
    void ReadLoadArguments(QfxMedium& rMedium, bool& rbStartPresentation);
    void AnswerViewId(QfxMedium& rMedium, bool bStartPresentation) const;
    /** The medium's name and URL become the document's. */
    void TakeMediumName(const QfxMedium& rMedium);
    /** Runs the import with modification marks off; the filter's error, 0 without one. With
        pVersions, the versions the read package keeps go there (read from the package the
        filter opened, so a protected one is not opened and decrypted again). */
    bool RunImport(ImportFilterKind eKind, QfxMedium& rMedium, sal_uInt16 nMode,
                   sal_uInt32& rnError, std::vector<DocumentVersion>* pVersions = nullptr);
    std::unique_ptr<DocumentFilter> MakeFilter(bool bExport, ImportFilterKind eImport,
                                               ExportFilterKind eExport, QfxMedium& rMedium,
                                               sal_uInt16 nMode, sal_uInt32 nVersion);
    bool RunExport(std::unique_ptr<DocumentFilter> pFilter, QfxMedium& rMedium);

    static void InitInterface_Impl();
    static QfxInterface* pInterface;
    static QfxProgress* mpSpecialProgress;
    static Link* mpSpecialProgressHdl;

    QdDrawDocument* mpDoc = nullptr;
    std::shared_ptr<DrawDocShell* const> mpSelf = std::make_shared<DrawDocShell* const>(this);
    ViewShell* mpViewShell = nullptr;
    FunctionReference mxDocShellFunction;
    rtl::OUString maMediumName;
    rtl::OUString maOrigURL;
    rtl::OUString maStoragePath;
    rtl::OUString maSaveFailure;
    // The password the document was opened with: its package is saved protected by it again.
    rtl::OUString maPassword;
    std::vector<DocumentVersion> maVersions;
    // While a version is made, the package written is the version: it keeps no versions.
    bool mbMakingVersion = false;

public:
    /** The versions a save of the document's own package writes into it. */
    const std::vector<DocumentVersion>& GetVersionsToSave() const
    {
        static const std::vector<DocumentVersion> aNone;
        return mbMakingVersion ? aNone : maVersions;
    }

private:
    com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage> mxStorage;
    Rectangle maVisArea;
    bool mbFilterEnable = false;
    sal_uInt16 mnFilterCount = 0;
    const sal_uInt16* mpFilterSIDs = nullptr;
    std::unique_ptr<QdDrawDocument> mpOwnDoc;
    std::unique_ptr<UndoManager> mpUndoManager;
    QfxUndoManager* mpModelUndoManager = nullptr; // the model's before the shell's, not owned
    QfxPrinter* mpPrinter = nullptr;
    OutputDevice* mpRefDevice = nullptr;
    std::unique_ptr<FontList> mpFontList;
    DocumentType meDocType;
    sal_uInt16 mnCreateMode;
    sal_uInt16 mnStyleFamily = 5;
    bool mbClipboard = false;
    bool mbDataObject;
    bool mbInDestruction = false;
    bool mbOwnPrinter = false;
    bool mbNewDocument = true;
    bool mbHasMedium = false;
};

/** The same shell for drawings. */
class GraphicDocShell : public DrawDocShell
{
public:
    TYPEINFO_OVERRIDE();
    explicit GraphicDocShell(sal_uInt16 nCreateMode = 0, bool bDataObject = false,
                             DocumentType eDocType = DOCUMENT_TYPE_DRAW);

    /** The class's command interface "GraphicDocShell" (210), with the same commands. */
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
    static void RegisterInterface(QfxModule* pModule);
    static sal_uInt16 GetInterfaceId() { return 210; }
    /** The factory of drawing documents. */
    static QfxObjectFactory& Factory();
    QfxObjectFactory& GetFactory() const override { return Factory(); }
    static QvGlobalName GetClassId();

private:
    static void InitInterface_Impl();
    static QfxInterface* pInterface;
};

} // namespace qd
