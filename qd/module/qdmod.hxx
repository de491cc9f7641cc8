// The presentation module object, reached through application data slot 46.
#pragma once

#include <appframe/module.hxx>
#include <basetools/errcode.hxx>
#include <basetools/link.hxx>
#include <itemstore/brdcst.hxx>

#include <docmodel/drawdoc.hxx>
#include <module/optstorage.hxx>

#include <memory>

namespace qd
{
class DrawDocShell;
class QdGlobalResourceContainer;
} // namespace qd
struct EditFieldInfo;
class QdDrawDocument;
class QdPage;
class QvNumberFormatter;
class QdOptions;
class QotStorage;
class QotStorageStream;
class QfxFrame;
class QfxInterface;
class QfxItemPool;
class QfxItemSet;
class QfxRequest;
class QfxTabPage;
class Window;
class QfxViewFrame;
class StatusBar;
class VirtualDevice;
class QvxSearchItem;
class QfxErrorHandler;

class E3dObjFactory;

/** The one module object of the presentation and drawing module. */
class QdModule : public QfxModule, public QfxListener
{
public:
    TYPEINFO_OVERRIDE();

    /** Takes over the module's resource manager. */
    explicit QdModule(ResMgr* pResMgr);
    ~QdModule() override;

    /** The module object of slot 46, or null before the module is initialised. */
    static QdModule* Get();

    /** The module's command interface "QdModule" (id 200) with its eleven commands, made on
        the first call. */
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
    static void RegisterInterface(QfxModule* pModule);
    static sal_uInt16 GetInterfaceId() { return 200; }

    /** The exec and state handlers of all the module's commands. */
    void ExecuteCommand(QfxRequest& rReq);
    void GetCommandState(QfxItemSet& rSet);
    /** The application's window events: the media play command starts the slide show of the
        current presentation. Registered once a presentation with a view is current; it uses
        nothing of the module object. */
    static long OnApplicationEvent(void* pInstance, void* pEvent);
    static void RemoveApplicationEventListener();

    /** NewPresentation and AutoPilotPresentations: the template, the wizard or an empty
        presentation; the frame that shows the result, or null. */
    QfxFrame* RunNewPresentation(QfxRequest& rReq);
    /** SummaryPage in the frame, and the first slide's transition given to the last. */
    static void AppendSummaryPage(QfxViewFrame* pViewFrame, QdDrawDocument* pDoc);
    /** SendOutlineToBrevant: the rich text outline of item 10443 as a new presentation, shown
        in the outline view (in the frame of item 5598 when given); the outline is read when
        that view is active. The request is done whatever happens. */
    void OpenOutlineAsPresentation(QfxRequest& rReq);

    /** The device text is laid out for when the layout is printer-independent (1/100 mm). */
    VirtualDevice* GetVirtualRefDevice() const { return mpVirtualRefDevice.get(); }
    VirtualDevice* GetRefDevice() const { return mpVirtualRefDevice.get(); }

    /** The field-value handler of the module's outliners (EditFieldInfo): the text of date,
        time, file, author, page, URL, header, footer and date-and-time fields. */
    long ComputeFieldText(EditFieldInfo* pInfo);
    /** The handler as a link; it reaches the module of slot 46 when it runs, and does nothing
        without one. */
    static Link GetFieldTextLink();
    /** The module's one number formatter (language 0), made on first request. */
    QvNumberFormatter* GetNumberFormatter();

    /** Before a document shell's slot runs (and with 0 when a draw view shell dies): any slot
        but the paintbrush itself and object selection empties a filled paintbrush store, and
        the current document's view learns the paintbrush state. */
    void EndFormatPaintbrushOnSlot(sal_uInt16 nSlot);
    /** The paintbrush store exists and holds copied formatting. */
    bool IsFormatBrushState() const;

    /** The seven fields of the module's frames' status bars, appended in their order. */
    void FillModuleStatusBar(StatusBar& rBar);

    /** The current search and replace settings (which-id 10291, of this application); the
        document shell's search commands replace them. */
    QvxSearchItem* GetSearchItem() const { return mpSearchItem.get(); }
    void SetSearchItem(const QvxSearchItem& rItem);

    /** The style water-can mode of the draw views. */
    bool GetWaterCan() const { return mbWaterCan; }
    void SetWaterCan(bool bWaterCan) { mbWaterCan = bWaterCan; }

    /** The options of document type 0 (presentation) or 1 (drawing), made on first request;
        null for any other type. */
    QdOptions* GetOptionsOfDocType(sal_Int32 nDocType);
    /** The application's shut-down hint (0x40) deletes both options objects. */
    void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;

    /** The options dialog's presentation (10434, or any id but 10447) and drawing (10447)
        sections: the current values of that document type (of the current document and its
        frame view when it is of that type), the pages over them, and the confirmed values
        written into the options, stored and applied to the current document of that type. */
    std::unique_ptr<QfxItemSet> CreateItemSet(sal_uInt16 nId) override;
    void ApplyItemSet(sal_uInt16 nId, const QfxItemSet& rSet) override;
    QfxTabPage* CreateOptionsPage(sal_uInt16 nPageId, Window* pParent,
                                  const QfxItemSet& rSet) override;

    /** A named stream of the user's option storage ("drawing.cfg" in the user configuration
        folder), for the current document's type; mode 1 creates it when missing, any other
        mode opens only an existing one. Null without a current document shell, or when the
        storage cannot be read (see GetOptionStorageError; the file is then left alone). */
    QotStorageStream* GetOptionStream(const rtl::OUString& rOptionName, sal_Int32 nMode);
    /** Writes the option storage back when a stream was opened for writing; the old file stays
        when that fails. Also done when the module ends. */
    bool StoreOptionStorage();
    sal_uInt32 GetOptionStorageError() const { return mnOptionStorageError; }

private:
    // Made when the module starts and destroyed with it, releasing what it holds then.
    std::unique_ptr<qd::QdGlobalResourceContainer> mpResourceContainer;
    // Makes the 3D objects for the drawing layer while the module lives.
    std::unique_ptr<E3dObjFactory> mpE3dFactory;
    std::unique_ptr<VirtualDevice> mpVirtualRefDevice;
    std::unique_ptr<QvNumberFormatter> mpNumberFormatter;
    std::unique_ptr<QdOptions> mpImpressOptions;
    std::unique_ptr<QdOptions> mpDrawOptions;
    std::unique_ptr<QotStorage> mpOptionStorage;
    rtl::OUString maOptionStoragePath;
    sal_uInt32 mnOptionStorageError = 0;
    bool mbOptionStorageWritten = false;
    bool mbWaterCan = false;
    std::unique_ptr<QvxSearchItem> mpSearchItem;
    // Shows the module's own error codes with their texts while the module lives.
    std::unique_ptr<QfxErrorHandler> mpErrorHandler;
    // The pool of the options dialog's sets, made on first use.
    std::unique_ptr<QfxItemPool> mpOptionsPool;
    QfxItemPool& GetOptionsPool();
};

constexpr sal_uInt16 QD_APPDATA_SLOT = 46;
/** The module's measure unit, an unsigned 16-bit item. */
constexpr sal_uInt16 QD_SID_ATTR_METRIC = 12008;
/** The module's error codes, whose texts the error resource gives. */
constexpr ErrCode QD_ERRCODE_FIRST = 0x50000;
constexpr ErrCode QD_ERRCODE_LAST = 0x5FFFF;
constexpr sal_uInt16 QD_ERROR_TEXTS = 20852;
/** The options dialog's sections and their pages (the drawing's where the names say so). */
constexpr sal_uInt16 OPTIONS_PRESENTATION = 10434;
constexpr sal_uInt16 OPTIONS_DRAWING = 10447;
constexpr sal_uInt16 OPTIONS_PAGE_GRID = 10184;
constexpr sal_uInt16 OPTIONS_PAGE_VIEW_DRAW = 16725;
constexpr sal_uInt16 OPTIONS_PAGE_VIEW = 16732;
constexpr sal_uInt16 OPTIONS_PAGE_PRINT_DRAW = 16720;
constexpr sal_uInt16 OPTIONS_PAGE_PRINT = 16736;
constexpr sal_uInt16 OPTIONS_PAGE_GENERAL_DRAW = 16731;
constexpr sal_uInt16 OPTIONS_PAGE_GENERAL = 16737;
constexpr sal_uInt16 OPTIONS_PAGE_SNAP_DRAW = 16727;
constexpr sal_uInt16 OPTIONS_PAGE_SNAP = 16734;

namespace qd
{
/** Creates the module object (resource prefix "qd") and puts it in slot 46, unless one is there,
    with its view factories, command interfaces, controls and child windows. */
QdModule* InitModuleObject();
/** The start-up registrations of the module object in slot 46. */
void RegisterShellInterfaces();
void RegisterModuleControls();
/** Deletes the module object and clears the slot. */
void ExitModuleObject();

/** The module's start: the module object and its registrations, unless slot 46 holds one
    already. */
void InitDrawModule();
/** The module's end: the module object goes and slot 46 is cleared. */
void ExitDrawModule();

/** The current object shell when it is a presentation or drawing document shell. */
DrawDocShell* GetCurrentDrawDocShell();
/** The main view shell the document shows: in the current view frame when that shows it,
    else in its first frame that has one; null without. */
class ViewShell;
ViewShell* GetActiveViewShell(DrawDocShell& rDocShell);
/** The page a field stands on for the handler: the painted page, else the page of the
    outliner's text object; bMaster tells whether that is a master page. */
QdPage* FindFieldPage(const EditFieldInfo& rInfo, ViewShell* pViewShell, bool& rbMaster);

/** A new presentation or drawing with its first pages, in the target frame or a view frame
    of its own; the frame, or null. */
QfxFrame* CreateEmptyPresentation(DocumentType eDocType, QfxFrame* pTarget = nullptr);
/** An untitled copy of the template in the target frame or a frame of its own; null (after
    an error message) when it does not load. */
QfxFrame* OpenPresentationTemplate(const rtl::OUString& rTemplateURL, QfxFrame* pTarget = nullptr);
/** Sizes the masters and slides for an output medium (0 screen with borders from the
    printer's paper, 1 the paper without borders, 2 overhead, 3 paper 28 x 21 cm, 4 as they
    are) and zooms the view to the page. */
void ApplyOutputMediumPageFormat(DrawDocShell* pDocShell, QfxViewFrame* pViewFrame,
                                 sal_Int32 nMedium);
} // namespace qd
