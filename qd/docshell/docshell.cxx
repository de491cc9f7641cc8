// The document shell: the model it makes or takes, the filter chosen per medium, modification and
// the printer, and its end.

#include <docshell/drawdocshell.hxx>
#include <docshell/shellviews.hxx>
#include <slots/editslots.hxx>

#include <modulebase/optsitem.hxx>
#include <docmodel/apiobjects.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/moduleservices.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/qdundo.hxx>
#include <docmodel/undofactory.hxx>

#include <appframe/docfile.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <storagekit/storageobject.hxx>
#include <appframe/docfilt.hxx>
#include <appframe/printer.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/outdevstate.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/virdev.hxx>
#include <guikit/window.hxx>
#include <itemstore/hint.hxx>
#include <appframe/app.hxx>
#include <itemstore/items.hxx>
#include <uitools/ctrltool.hxx>
#include <uitools/style.hxx>
#include <shapekit/textitems.hxx>

namespace orv = com::tav::quor::orv;
namespace embed = com::tav::quor::embed;
using rtl::OUString;

namespace qd
{
namespace
{
// Binds a drawing document to its surroundings: a shell creates or adopts the model, runs it
// through import and export filters, and gives it an undo manager and a layout device. mpDoc is
// the working pointer to the model, while mpOwnDoc is filled only when the shell owns it. Loading
// and saving meet in MakeFilter, which asks the one factory function held here; RunImport and
// RunExport run the filter, and its failure ends up as the shell's error. Printer changes must be
// followed by UpdateRefDevice, because the model may format for the printer. The destructor undoes
// these ties before anything they point to is destroyed.
FilterFactory& filterFactory()
{
    static FilterFactory aFactory = &CreateDocumentFilter;
    return aFactory;
}

// Draw modes of the printer by output quality: grey scale, black and white, colour.
constexpr sal_uInt32 DRAWMODE_GRAY = 0x364;
constexpr sal_uInt32 DRAWMODE_BLACKWHITE = 0x1200105;

// Filter requests carry these numbers, and FillClass compares its file format with the same two,
// so both uses have to change together.
constexpr sal_uInt32 VERSION_CURRENT = 6800;
constexpr sal_uInt32 VERSION_OLDER = 6200;

// A medium without a filter gives an empty name, which ChooseImportFilter and ChooseExportFilter
// both turn into their Graphic kind.
OUString filterName(const QfxMedium& rMedium)
{
    return rMedium.GetFilter() ? rMedium.GetFilter()->GetFilterName() : OUString();
}

bool contains(const OUString& rText, const char16_t* pPart)
{
    return rText.indexOf(pPart) >= 0;
}
} // namespace

// PowerPoint and CGM must match the whole name, while the package formats are found by a part of
// it. The names expected here have spaces, as in "QuorOffice XML (Draw)"; ChooseExportFilter looks
// for the underscore forms. A name that matches nothing is taken for a graphic.
ImportFilterKind ChooseImportFilter(const OUString& rName)
{
    if (rName == u"MS PowerPoint 97" || rName == u"MS PowerPoint 97 Vorlage")
        return ImportFilterKind::PowerPoint;
    if (contains(rName, u"brevant8") || contains(rName, u"draw8"))
        return ImportFilterKind::Xml8;
    if (contains(rName, u"QuorOffice XML (Draw)") || contains(rName, u"QuorOffice XML (Brevant)"))
        return ImportFilterKind::XmlOlder;
    if (rName == u"CGM - Computer Graphics Metafile")
        return ImportFilterKind::Cgm;
    return ImportFilterKind::Graphic;
}

// The tests look mostly for parts of the name and the first match wins, so their order matters.
// "draw_pdf_Export" contains neither draw8 nor brevant8 and therefore comes down to Pdf; whatever
// is left over is Graphic.
ExportFilterKind ChooseExportFilter(const OUString& rName)
{
    if (contains(rName, u"graphic_HTML"))
        return ExportFilterKind::Html;
    // The binary presentation filter both reads and writes under its user interface name.
    if (contains(rName, u"MS_PowerPoint_97") || rName == u"MS PowerPoint 97")
        return ExportFilterKind::PowerPoint;
    if (contains(rName, u"CGM_Computer_Graphics_Metafile"))
        return ExportFilterKind::Cgm;
    if (contains(rName, u"draw8") || contains(rName, u"brevant8"))
        return ExportFilterKind::Xml8;
    if (contains(rName, u"QuorOffice_XML_Brevant") || contains(rName, u"QuorOffice_XML_Draw"))
        return ExportFilterKind::XmlOlder;
    if (contains(rName, u"_pdf_Export"))
        return ExportFilterKind::Pdf;
    return ExportFilterKind::Graphic;
}

TYPEINIT1(DrawDocShell, QfxObjectShell);
TYPEINIT1(GraphicDocShell, DrawDocShell);

// Mode 5 reaches Construct as the clipboard flag and is stored as 0, so later tests of
// mnCreateMode treat such a shell like one made with mode 0.
DrawDocShell::DrawDocShell(sal_uInt16 nCreateMode, bool bDataObject, DocumentType eDocType)
    : meDocType(eDocType), mnCreateMode(nCreateMode == 5 ? 0 : nCreateMode),
      mbDataObject(bDataObject)
{
    Construct(nCreateMode == 5);
}

// An adopted model leaves mpOwnDoc empty, so the destructor detaches it but does not delete it. A
// null pDoc makes Construct create an owned model instead.
DrawDocShell::DrawDocShell(QdDrawDocument* pDoc, sal_uInt16 nCreateMode, bool bDataObject,
                           DocumentType eDocType)
    : mpDoc(pDoc), meDocType(eDocType), mnCreateMode(nCreateMode == 5 ? 0 : nCreateMode),
      mbDataObject(bDataObject)
{
    Construct(nCreateMode == 5);
}

void DrawDocShell::Construct(bool bClipboard)
{
    mbClipboard = bClipboard;
    // The model has to exist before the rest of this method, which takes the item pool, the undo
    // manager and the reference device from it or gives them to it.
    if (!mpDoc)
    {
        mpOwnDoc.reset(new QdDrawDocument(meDocType));
        mpDoc = mpOwnDoc.get();
        // What the model's construction set counts as no change of the user's.
        mpDoc->FmFormModel::SetChanged(false);
    }
    mpDoc->SetDocSh(this);
    SetBaseModel(api::CreateDocumentModel(this, bClipboard));
    UpdateRefDevice();
    SetPool(&mpDoc->GetItemPool());
    mpUndoManager.reset(new UndoManager(20));
    SetUndoManager(mpUndoManager.get());
    // A model the shell does not own gets its own undo manager back when the shell ends.
    mpModelUndoManager = mpDoc->GetQdrUndoManager();
    mpDoc->SetQdrUndoManager(mpUndoManager.get());
    mpDoc->SetQdrUndoFactory(new UndoFactory);
    mnStyleFamily = 5;
    UpdateFontList();
}

DrawDocShell::~DrawDocShell()
{
    // a full-screen show's frame shows this shell: it goes while the shell is whole
    if (mpDoc)
        shellviews::EndShowOfDocument(mpDoc);
    Broadcast(QfxSimpleHint(1));
    mbInDestruction = true;
    // mpDoc is null here once LoadBookmarkDocument has handed the model over; that model is then
    // left untouched.
    if (mpDoc)
    {
        mpDoc->SetQdrUndoManager(mpModelUndoManager);
        mpDoc->SetDocSh(nullptr);
        // The printer goes with the shell; a model that stays formats for its own devices.
        mpDoc->SetRefDevice(nullptr);
    }
    // The model has let go of this undo manager and of the printer just above. Destroying either
    // one earlier would leave the model with a dangling pointer.
    mpUndoManager.reset();
    if (mbOwnPrinter)
        delete mpPrinter;
    mpPrinter = nullptr;
    // An owned model goes last, when it no longer refers to the shell; for an adopted one this
    // does nothing.
    mpOwnDoc.reset();
}

void DrawDocShell::SetFilterFactory(FilterFactory aFactory)
{
    // Replaces the factory for all shells at once, since filterFactory returns a reference to a
    // single static. An empty function makes MakeFilter return null.
    filterFactory() = std::move(aFactory);
}

QfxStyleSheetBasePool* DrawDocShell::GetStyleSheetPool()
{
    return mpDoc ? mpDoc->GetStyleSheetPool() : nullptr;
}

// Either a load or a first save ends the new state: loading clears mbNewDocument, and SaveAs sets
// mbHasMedium.
bool DrawDocShell::IsNewDocument() const
{
    return mbNewDocument && !mbHasMedium;
}

void DrawDocShell::SetModified(bool bModified)
{
    // The fonts a font list shows while the person moves through it change nothing yet.
    if (const QfxObjectShell* pCurrent = QfxObjectShell::Current();
        pCurrent && pCurrent->GetPreingState() != 0)
        return;
    QfxObjectShell::SetModified(bModified);
    // RunImport switches modification off around the filter, so a call made during an import
    // reaches neither the model nor the listeners from here.
    if (IsEnableSetModified() && mpDoc)
    {
        // The drawing model's own operation: it does not come back here.
        mpDoc->FmFormModel::SetChanged(bModified);
        Broadcast(QfxSimpleHint(16));
    }
}

bool DrawDocShell::InitNew()
{
    // A data object is not completed here, and the result is true all the same.
    if (!mbDataObject)
        mpDoc->CompleteNewOrLoad(NEW_DOC);
    return true;
}

// The request carries both kinds whatever the direction, so an import passes Xml8 as its export
// kind. Null means that no factory is set, or that the factory made nothing; RunImport and
// RunExport both treat that as failure.
std::unique_ptr<DocumentFilter> DrawDocShell::MakeFilter(bool bExport, ImportFilterKind eImport,
                                                         ExportFilterKind eExport,
                                                         QfxMedium& rMedium, sal_uInt16 nMode,
                                                         sal_uInt32 nVersion)
{
    if (!filterFactory())
        return nullptr;
    return filterFactory()(
        FilterRequest{bExport, eImport, eExport, rMedium, *this, nMode, nVersion});
}

void DrawDocShell::ReadLoadArguments(QfxMedium& rMedium, bool& rbStartPresentation)
{
    // Set before the first return, so the caller gets a defined answer even from a medium without
    // an item set.
    rbStartPresentation = false;
    const QfxItemSet* pSet = rMedium.GetItemSet();
    if (!pSet)
        return;
    const auto* pPreview = pSet->GetItem<QfxBoolItem>(SID_PREVIEW, false);
    if (pPreview && pPreview->GetValue())
        mpDoc->SetPreviewMode(true);
    const auto* pStart = pSet->GetItem<QfxBoolItem>(SID_DOC_STARTPRESENTATION, false);
    if (pStart && pStart->GetValue())
    {
        rbStartPresentation = true;
        mpDoc->SetStartWithPresentation(true);
    }
}

// When both cases apply the show wins: a preview that also starts the presentation gets 1. With
// neither, or without an item set, the medium is left as it is.
void DrawDocShell::AnswerViewId(QfxMedium& rMedium, bool bStartPresentation) const
{
    // 1 opens the show, 5 the preview's view.
    if (QfxItemSet* pSet = rMedium.GetItemSet(); pSet && (IsPreview() || bStartPresentation))
        pSet->Put(QfxUInt16Item(SID_VIEW_ID, bStartPresentation ? 1 : 5));
}

bool DrawDocShell::RunImport(ImportFilterKind eKind, QfxMedium& rMedium, sal_uInt16 nMode,
                             sal_uInt32& rnError, std::vector<DocumentVersion>* pVersions)
{
    // Marks made while the import builds the document belong to no user action.
    EnableSetModified(false);
    std::unique_ptr<DocumentFilter> pFilter =
        MakeFilter(false, eKind, ExportFilterKind::Xml8, rMedium, nMode,
                   eKind == ImportFilterKind::XmlOlder ? VERSION_OLDER : VERSION_CURRENT);
    // A missing filter counts as a failed import but leaves rnError at 0. The callers turn that 0
    // into DOCSHELL_ERR_LOAD_ABORTED, so the user still gets an error.
    const bool bOk = pFilter && pFilter->Import();
    EnableSetModified(true);
    rnError = bOk || !pFilter ? 0 : pFilter->GetError();
    if (bOk && pVersions)
    {
        // The package the filter has read is used when there is one. Otherwise the file is read
        // again by its path, which needs the password from the medium once more.
        if (const QotZipStorage* pPackage = pFilter->GetReadPackage())
            *pVersions = ReadVersions(*pPackage);
        else
        {
            const QfxItemSet* pSet = rMedium.GetItemSet();
            const auto* pPassword =
                pSet ? pSet->GetItem<QfxStringItem>(qfxapp::SID_PASSWORD, false) : nullptr;
            *pVersions = ReadPackageVersions(rMedium.GetPhysicalName(),
                                             pPassword ? pPassword->GetValue() : OUString());
        }
    }
    return bOk;
}

void DrawDocShell::TakeMediumName(const QfxMedium& rMedium)
{
    maMediumName = rMedium.GetName();
    maOrigURL = rMedium.GetURLObject().GetMainURL();
}

namespace
{
// Nothing half read stays, and the document stays usable for another load.
void DiscardImport(QdDrawDocument& rDoc)
{
    rDoc.ClearForAnotherLoad();
}
} // namespace

bool DrawDocShell::Load(QfxMedium& rMedium)
{
    mbNewDocument = false;
    mbHasMedium = true;
    TakeMediumName(rMedium);
    ResetError();
    bool bStartPresentation = false;
    // Done before the import, so the preview and start flags are already on the model while the
    // filter fills it.
    ReadLoadArguments(rMedium, bStartPresentation);
    sal_uInt32 nError = 0;
    std::vector<DocumentVersion> aVersions;
    // The versions are gathered in a local list and moved into the member only after success, so a
    // failed load does not replace those already held.
    if (!RunImport(ImportFilterKind::Xml8, rMedium, 0, nError, &aVersions))
    {
        DiscardImport(*mpDoc);
        // Only a wrong format and a wrong password are passed on as they are; every other failure,
        // including an error of 0, becomes DOCSHELL_ERR_LOAD_ABORTED.
        SetError(nError == DOCSHELL_ERR_WRONG_FORMAT || nError == DOCSHELL_ERR_WRONG_PASSWORD
                     ? nError
                     : DOCSHELL_ERR_LOAD_ABORTED);
        AnswerViewId(rMedium, bStartPresentation);
        return false;
    }
    // Only the path is kept. Clearing mxStorage makes the next GetStorage open this file instead
    // of returning the storage of an earlier load.
    maStoragePath = rMedium.GetPhysicalName();
    mxStorage.clear();
    const QfxItemSet* pSet = rMedium.GetItemSet();
    const auto* pPassword =
        pSet ? pSet->GetItem<QfxStringItem>(qfxapp::SID_PASSWORD, false) : nullptr;
    maPassword = pPassword ? pPassword->GetValue() : OUString();
    maVersions = std::move(aVersions);
    // An embedded document stored without an area shows what its first slide holds.
    if (mnCreateMode == 0 &&
        (maVisArea.IsEmpty() || maVisArea.GetWidth() <= 0 || maVisArea.GetHeight() <= 0))
        if (QdPage* pSlide = mpDoc->GetQdPage(0, PK_STANDARD))
            maVisArea = pSlide->GetAllObjBoundRect();
    // The view id is answered on the failure path above as well, so a new return in this method
    // needs the same call.
    AnswerViewId(rMedium, bStartPresentation);
    return true;
}

// Opens the package on first demand, for reading only, and keeps it. After a failed attempt the
// path is empty, so later calls return an empty reference without trying again until another Load
// sets a path.
orv::Reference<embed::XStorage> DrawDocShell::GetStorage()
{
    if (!mxStorage.is() && !maStoragePath.isEmpty())
    {
        try
        {
            mxStorage = storagekit::openStorageFile(maStoragePath, embed::ElementModes::READ);
        }
        catch (const orv::Exception&)
        {
            // Gone or damaged since the load: the document goes on without its storage.
            maStoragePath = OUString();
        }
    }
    return mxStorage;
}

// Unlike Load, this takes neither the medium's name nor its storage path and does not set
// mbHasMedium, so the document gains no location from it. The model is completed and given its
// first pages before the filter runs, and any error the filter reports is passed on unchanged.
bool DrawDocShell::LoadFrom(QfxMedium& rMedium)
{
    mbNewDocument = false;
    ResetError();
    mpDoc->CompleteNewOrLoad(NEW_DOC);
    mpDoc->CreateFirstPages();
    mpDoc->StopWorkStartupDelay();
    sal_uInt32 nError = 0;
    const bool bOk = RunImport(ImportFilterKind::Xml8, rMedium, 2, nError);
    if (!bOk)
        SetError(nError ? nError : DOCSHELL_ERR_LOAD_ABORTED);
    if (IsPreview())
        if (QfxItemSet* pSet = rMedium.GetItemSet())
            pSet->Put(QfxUInt16Item(SID_VIEW_ID, 5));
    return bOk;
}

bool DrawDocShell::ConvertFrom(QfxMedium& rMedium)
{
    mbNewDocument = false;
    mbHasMedium = true;
    TakeMediumName(rMedium);
    ResetError();
    bool bStartPresentation = false;
    ReadLoadArguments(rMedium, bStartPresentation);
    // A medium without a filter ends as Graphic here: the document is completed if it was not yet,
    // gets its first pages, and then the graphic import runs.
    const ImportFilterKind eKind = ChooseImportFilter(filterName(rMedium));
    // The package import completes the document it is about to fill; the others are completed
    // here, as a new document is. Until it is complete a document takes no change as a
    // modification, so every edit of a foreign file would close without a question.
    if (!mpDoc->IsNewOrLoadCompleted() && eKind != ImportFilterKind::Xml8 &&
        eKind != ImportFilterKind::XmlOlder)
        mpDoc->CompleteNewOrLoad(NEW_DOC);
    // The first pages have to be there before the filter starts; the PowerPoint import is the one
    // kind run without this step.
    if (eKind != ImportFilterKind::PowerPoint)
        mpDoc->CreateFirstPages();
    mpDoc->StopWorkStartupDelay();
    sal_uInt32 nError = 0;
    const bool bOk = RunImport(eKind, rMedium, 0, nError);
    if (!bOk)
    {
        DiscardImport(*mpDoc);
        SetError(nError ? nError : DOCSHELL_ERR_LOAD_ABORTED);
    }
    AnswerViewId(rMedium, bStartPresentation);
    return bOk;
}

bool DrawDocShell::RunExport(std::unique_ptr<DocumentFilter> pFilter, QfxMedium& rMedium)
{
    (void)rMedium;
    // Callers hand over the result of MakeFilter unchecked, so a null filter is answered here,
    // with an error that differs from a failed write.
    if (!pFilter)
    {
        SetError(ERRCODE_IO_NOTSUPPORTED);
        return false;
    }
    if (!pFilter->Export())
    {
        // The filter's own error goes first, and a generic write error stands in when it reports
        // 0. The failure text is kept too; SaveDocumentTo composes its own message only when that
        // text is empty.
        SetError(pFilter->GetError() ? pFilter->GetError() : ERRCODE_IO_CANTWRITE);
        maSaveFailure = pFilter->GetFailure();
        return false;
    }
    return true;
}

bool DrawDocShell::SaveAs(QfxMedium& rMedium)
{
    ResetError();
    mpDoc->StopWorkStartupDelay();
    if (!RunExport(MakeFilter(true, ImportFilterKind::Xml8, ExportFilterKind::Xml8, rMedium, 0,
                              VERSION_CURRENT),
                   rMedium))
        return false;
    // Name, location and the modified flag change only once the export has succeeded, so after a
    // failure the document still counts as modified and keeps its old place.
    mbHasMedium = true;
    TakeMediumName(rMedium);
    SetModified(false);
    return true;
}

bool DrawDocShell::SaveAsOwnFormat(QfxMedium& rMedium)
{
    const QfxFilter* pFilter = rMedium.GetFilter();
    // For a template the layout is renamed before SaveAs runs, so the written package already
    // carries the new name. The change is made on the open document itself and stays there after
    // saving.
    if (pFilter && (pFilter->GetFilterFlags() & QFX_FILTER_TEMPLATEPATH))
    {
        OUString aTemplateName;
        const QfxItemSet* pSet = rMedium.GetItemSet();
        // A template name in the item set takes precedence, even an empty one; the file's base
        // name serves only when the item is absent. With an empty name or no first slide the
        // renaming is skipped and saving goes on.
        if (const auto* pName =
                pSet ? pSet->GetItem<QfxStringItem>(SID_TEMPLATE_NAME, false) : nullptr)
            aTemplateName = pName->GetValue();
        else
            aTemplateName = rMedium.GetURLObject().getBase(INetURLObject::DECODE_WITH_CHARSET);
        QdPage* pSlide = mpDoc->GetQdPage(0, PK_STANDARD);
        if (!aTemplateName.isEmpty() && pSlide)
            mpDoc->RenameLayoutTemplate(pSlide->GetLayoutName(), aTemplateName);
    }
    return SaveAs(rMedium);
}

// Writes a copy in the format of the medium's filter. Unlike SaveAs it leaves the medium name and
// the modified flag alone, so the document stays where it was.
bool DrawDocShell::ConvertTo(QfxMedium& rMedium)
{
    ResetError();
    if (mpDoc->GetPageCount() == 0)
        return false;
    const ExportFilterKind eKind = ChooseExportFilter(filterName(rMedium));
    return RunExport(
        MakeFilter(true, ImportFilterKind::Graphic, eKind, rMedium, 0,
                   eKind == ExportFilterKind::XmlOlder ? VERSION_OLDER : VERSION_CURRENT),
        rMedium);
}

// With bCreate false the result may be null. An existing printer is returned either way, so its
// draw mode is set from the options once, when it is made, and later option changes do not reach
// it through here.
QfxPrinter* DrawDocShell::GetPrinter(bool bCreate)
{
    if (!bCreate || mpPrinter)
        return mpPrinter;
    QdOptions* pOptions = GetModuleOptions(meDocType);
    // the printer's options carry the print options of the document's kind, which the
    // document settings read and change there
    auto pOptionsSet = std::make_unique<QfxItemSet>(mpDoc->GetItemPool());
    shellviews::PutPrintOptions(*pOptionsSet, pOptions);
    mpPrinter = new QfxPrinter(std::move(pOptionsSet));
    mbOwnPrinter = true;
    // Stays 0 when there are no options or the quality is neither 1 nor 2.
    sal_uInt32 nMode = 0;
    if (pOptions)
    {
        if (pOptions->GetOutputQuality() == 1)
            nMode = DRAWMODE_GRAY;
        else if (pOptions->GetOutputQuality() == 2)
            nMode = DRAWMODE_BLACKWHITE;
    }
    mpPrinter->SetDrawMode(nMode);
    mpPrinter->SetMapMode(MapMode(MAP_100TH_MM));
    // Until now the model may have had a null reference device, as mpPrinter was null; it has to
    // be told that a printer exists.
    UpdateRefDevice();
    return mpPrinter;
}

// Takes ownership of the printer. The previous one is deleted only if it was owned and is a
// different object, so passing the current printer again does not destroy it.
void DrawDocShell::SetPrinter(QfxPrinter* pPrinter)
{
    if (mpPrinter && mbOwnPrinter && mpPrinter != pPrinter)
        delete mpPrinter;
    mpPrinter = pPrinter;
    mbOwnPrinter = true;
    UpdateRefDevice();
}

void DrawDocShell::OnDocumentPrinterChanged(QfxPrinter* pPrinter)
{
    // A printer with the same name and job setup changes nothing, and then the shell keeps its
    // present one and does not hold the pointer passed in.
    if (mpPrinter &&
        (pPrinter == mpPrinter || (pPrinter && pPrinter->GetName() == mpPrinter->GetName() &&
                                   pPrinter->GetJobSetup() == mpPrinter->GetJobSetup())))
        return;
    SetPrinter(pPrinter);
    // Must follow SetPrinter, which claims ownership. Left at true, the shell would later delete a
    // printer it was only lent.
    mbOwnPrinter = false;
}

// Both pointers are static and so shared by all document shells. The shell does not own what they
// point to: ReleaseSpecialProgress only forgets them.
QfxProgress* DrawDocShell::mpSpecialProgress = nullptr;
Link* DrawDocShell::mpSpecialProgressHdl = nullptr;

void DrawDocShell::SetSpecialProgress(QfxProgress* pProgress, Link* pLink)
{
    mpSpecialProgress = pProgress;
    mpSpecialProgressHdl = pLink;
}

QfxProgress* DrawDocShell::GetSpecialProgress()
{
    // A progress set without its link counts as none, so callers get either a complete pair or
    // null.
    return HasSpecialProgress() ? mpSpecialProgress : nullptr;
}

bool DrawDocShell::HasSpecialProgress()
{
    return mpSpecialProgress && mpSpecialProgressHdl;
}

void DrawDocShell::ReleaseSpecialProgress()
{
    mpSpecialProgress = nullptr;
    mpSpecialProgressHdl = nullptr;
}

void DrawDocShell::UpdateRefDevice()
{
    if (!mpDoc)
        return;
    // Layout mode 2 formats for the module's device; any other mode uses the printer, which stays
    // null until GetPrinter or SetPrinter provides one.
    mpRefDevice = mpDoc->GetPrinterIndependentLayoutMode() == 2
                      ? static_cast<OutputDevice*>(GetModuleRefDevice())
                      : static_cast<OutputDevice*>(mpPrinter);
    mpDoc->SetRefDevice(mpRefDevice);
}

void DrawDocShell::UpdateFontList()
{
    // The printer's fonts when the layout follows the printer (one that exists: making one
    // for every document costs more than its fonts are worth here), else the reference
    // device's.
    OutputDevice* pDevice = mpDoc && mpDoc->GetPrinterIndependentLayoutMode() == 1
                                ? static_cast<OutputDevice*>(mpPrinter)
                                : nullptr;
    if (!pDevice)
        pDevice = GetModuleRefDevice();
    mpFontList = std::make_unique<FontList>(pDevice);
    // The item is built from a bare pointer to the list. Replacing mpFontList destroys the old
    // list, so a new item has to follow at once.
    PutItem(QvxFontListItem(mpFontList.get()));
}

std::unique_ptr<QdDrawDocument> DrawDocShell::LoadBookmarkDocument(const OUString& rFileName)
{
    // The document lives on without its shell: the shell hands it over after the load.
    QfxMedium aMedium(rFileName, STREAM_STD_READ);
    auto pShell = std::make_unique<DrawDocShell>(0, true, DOCUMENT_TYPE_IMPRESS);
    // On failure the shell is destroyed together with the model it still owns.
    if (!pShell->Load(aMedium))
        return nullptr;
    // The model must be cut loose before the shell ends: its undo manager is the shell's and would
    // be destroyed under it. Moving mpOwnDoc keeps the model alive, and a null mpDoc makes the
    // shell's destructor pass it by.
    pShell->mpDoc->SetDocSh(nullptr);
    pShell->mpDoc->SetQdrUndoManager(nullptr);
    std::unique_ptr<QdDrawDocument> pDoc = std::move(pShell->mpOwnDoc);
    pShell->mpDoc = nullptr;
    return pDoc;
}

::Window* DrawDocShell::GetWindow() const
{
    for (QfxViewFrame* pFrame = QfxViewFrame::GetFirst(this); pFrame;
         pFrame = QfxViewFrame::GetNext(*pFrame, this))
        if (pFrame->GetObjectShell() == this)
            return &pFrame->GetWindow();
    return nullptr;
}

Rectangle DrawDocShell::GetVisArea(sal_uInt16 nAspect) const
{
    constexpr sal_uInt16 ASPECT_THUMBNAIL = 2;
    constexpr sal_uInt16 ASPECT_DOCPRINT = 8;
    Rectangle aVisArea;
    // These two aspects cover the whole first slide from the origin, whatever area is stored; the
    // others use maVisArea.
    if (nAspect == ASPECT_THUMBNAIL || nAspect == ASPECT_DOCPRINT)
    {
        if (QdPage* pSlide = mpDoc ? mpDoc->GetQdPage(0, PK_STANDARD) : nullptr)
            aVisArea = Rectangle(Point(), pSlide->GetSize());
    }
    else
        aVisArea = maVisArea;
    // An area without extent falls back to the window of the view. If there is none either, the
    // empty rectangle is returned, and callers have to expect that.
    if (aVisArea.GetWidth() <= 0 || aVisArea.GetHeight() <= 0 || aVisArea.IsEmpty())
        if (const std::optional<Rectangle> oWindowArea = shellviews::GetWindowArea(mpViewShell))
            aVisArea = *oWindowArea;
    return aVisArea;
}

void DrawDocShell::Draw(OutputDevice* pOut, sal_uInt16 nAspect)
{
    if (!pOut || !mpDoc)
        return;
    // The slide the document's first frame view shows, else the last slide the user selected,
    // else the first.
    QdPage* pSelected = nullptr;
    if (const std::optional<sal_uInt16> oShown = shellviews::GetShownStandardPage(*mpDoc))
        pSelected = mpDoc->GetQdPage(*oShown, PK_STANDARD);
    const sal_uInt16 nCount = mpDoc->GetQdPageCount(PK_STANDARD);
    // Runs from the end, so the last selected slide is found first. Counting i down to 1 and
    // reading i - 1 keeps the unsigned index from wrapping below zero. Once a slide is shown in a
    // view, pSelected is set and the loop does not start.
    for (sal_uInt16 i = nCount; i > 0 && !pSelected; --i)
        if (QdPage* p = mpDoc->GetQdPage(i - 1, PK_STANDARD); p && p->IsSelected())
            pSelected = p;
    if (!pSelected)
        pSelected = mpDoc->GetQdPage(0, PK_STANDARD);
    if (!pSelected)
        return;
    shellviews::DrawPage(*this, *pOut, *pSelected, GetVisArea(nAspect));
}

Bitmap DrawDocShell::GetPagePreviewBitmap(QdPage* pPage, sal_uInt16 nMaxEdgePixel)
{
    if (!pPage || !nMaxEdgePixel)
        return Bitmap();
    MapMode aMapMode(MAP_100TH_MM);
    const Size aSize(pPage->GetSize());
    const Point aNullPt;
    VirtualDevice aVDev;
    aVDev.SetMapMode(aMapMode);
    // Measured while the map mode is still unscaled, so this is the page's natural size in pixels,
    // from which the scale is derived.
    const Size aPixSize(aVDev.LogicToPixel(aSize));
    const long nMaxEdgePix = std::max(aPixSize.Width(), aPixSize.Height());
    if (!nMaxEdgePix)
        return Bitmap();
    // For a page of 1000 by 750 pixels and a limit of 100, the scale is 100/1000 and the device
    // becomes 100 by 75. The factor 99/100 below then makes it 99/1000, so the page is drawn about
    // 99 by 74.
    Fraction aFrac(nMaxEdgePixel, nMaxEdgePix);
    aMapMode.SetScaleX(aFrac);
    aMapMode.SetScaleY(aFrac);
    aVDev.SetMapMode(aMapMode);
    // The size is given in logical units, so the scaled map mode has to be set first; otherwise
    // the device would get the page's full size.
    aVDev.SetOutputSize(aSize);
    // The page is drawn one pixel smaller than the device.
    aFrac *= Fraction(nMaxEdgePixel - 1, nMaxEdgePixel);
    aMapMode.SetScaleX(aFrac);
    aMapMode.SetScaleY(aFrac);
    aVDev.SetMapMode(aMapMode);
    aVDev.Erase();

    shellviews::DrawPagePreview(*this, aVDev, *pPage, Rectangle(aNullPt, aSize));

    // GetBitmap takes its size in the device's current units. Switching to pixels makes the pixel
    // size passed here mean the whole device.
    aVDev.SetMapMode(MapMode(MAP_PIXEL));
    return aVDev.GetBitmap(aNullPt, aVDev.GetOutputSizePixel());
}

GDIMetaFile DrawDocShell::GetPagePreviewMetaFile(QdPage& rPage)
{
    const Rectangle aArea(Point(), rPage.GetSize());
    VirtualDevice aVDev;
    // Map mode and size are set before recording starts, so the metafile holds only what the page
    // drawing does.
    aVDev.SetMapMode(MapMode(MAP_100TH_MM));
    aVDev.SetOutputSize(aArea.GetSize());
    GDIMetaFile aMtf;
    aMtf.Record(&aVDev);
    shellviews::DrawPagePreview(*this, aVDev, rPage, aArea);
    aMtf.Stop();
    // The preferred map mode and size tell whoever plays the metafile how large it is: the page's
    // size in hundredths of a millimetre.
    aMtf.SetPrefMapMode(MapMode(MAP_100TH_MM));
    aMtf.SetPrefSize(aArea.GetSize());
    return aMtf;
}

OUString DrawDocShell::GetTitleName() const
{
    QdPage* pSlide = mpDoc ? mpDoc->GetQdPage(0, PK_STANDARD) : nullptr;
    QdrObject* pTitle = pSlide ? pSlide->GetPresObj(PRESOBJ_TITLE) : nullptr;
    // A title object that still holds only its placeholder counts as no title, so the prompt text
    // is not returned as a name.
    if (!pTitle || pTitle->IsEmptyPresObj())
        return OUString();
    OUString aTitle = pSlide->GetTextForPageObj(PRESOBJ_TITLE);
    // Leading U+0001 characters are skipped and the text ends at the next one: U+0001, "Plan",
    // U+0001, "B" gives "Plan". A text made up only of them gives an empty name.
    sal_Int32 nStart = 0;
    while (nStart < aTitle.getLength() && aTitle[nStart] == 0x0001)
        ++nStart;
    aTitle = aTitle.copy(nStart);
    if (const sal_Int32 nEnd = aTitle.indexOf(sal_Unicode(0x0001)); nEnd >= 0)
        aTitle = aTitle.copy(0, nEnd);
    return aTitle;
}

bool DrawDocShell::SaveCompleted()
{
    // Calls the model's own operation directly, so the shell's SetModified and its broadcast are
    // not involved.
    if (mpDoc)
        mpDoc->FmFormModel::SetChanged(false);
    // The views keep no text of their own being edited yet.
    QfxViewFrame* pFrame = shellviews::GetViewFrame(mpViewShell);
    if (!pFrame)
        pFrame = QfxViewFrame::Current();
    if (pFrame)
        pFrame->GetBindings().Invalidate(SID_NAVIGATOR_STATE);
    return true;
}

// Each output pointer may be null and is then skipped. For 6800, a drawing template gets
// FORMAT_DRAW_8_TEMPLATE; for 6200 bTemplate makes no difference. With any other file format the
// class, format and full type name keep what the caller put there, and only the short type name is
// filled.
void DrawDocShell::FillClass(QvGlobalName* pClassName, sal_uInt32* pFormat, OUString* pAppName,
                             OUString* pFullTypeName, OUString* pShortTypeName,
                             sal_Int32 nFileFormat, bool bTemplate) const
{
    (void)pAppName;
    const bool bDraw = meDocType == DOCUMENT_TYPE_DRAW;
    auto fill = [&](sal_uInt32 nFormat, sal_uInt16 nTypeName)
    {
        if (pClassName)
            *pClassName = bDraw ? GraphicDocShell::GetClassId() : DrawDocShell::GetClassId();
        if (pFormat)
            *pFormat = nFormat;
        if (pFullTypeName)
            *pFullTypeName = QdResId(nTypeName).toString();
    };
    if (nFileFormat == sal_Int32(VERSION_OLDER))
        fill(bDraw ? FORMAT_DRAW_60 : FORMAT_BREVANT_60, bDraw ? 20501 : 20170);
    else if (nFileFormat == sal_Int32(VERSION_CURRENT))
    {
        if (bDraw)
            fill(bTemplate ? FORMAT_DRAW_8_TEMPLATE : FORMAT_DRAW_8, 20729);
        else
            fill(bTemplate ? FORMAT_BREVANT_8_TEMPLATE : FORMAT_BREVANT_8, 20728);
    }
    if (pShortTypeName)
        *pShortTypeName = QdResId(bDraw ? 20499 : 20154).toString();
}

void DrawDocShell::SetOrganizerSearchMask(QfxStyleSheetBasePool* pBasePool) const
{
    if (pBasePool)
        pBasePool->SetSearchMask(QFX_STYLE_FAMILY_PARA, 0xC000);
}

GraphicDocShell::GraphicDocShell(sal_uInt16 nCreateMode, bool bDataObject, DocumentType eDocType)
    : DrawDocShell(nCreateMode, bDataObject, eDocType)
{
    // Runs after the base constructor, so it replaces the family 5 that Construct has set.
    SetStyleFamily(2);
}

} // namespace qd
