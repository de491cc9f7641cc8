// The XML package filter as the document shell runs it: the shell's medium, model and undo
// buffer handed to the filter through its seams.
#include <controller/drawcontroller.hxx>
#include <docshell/drawdocshell.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <filter/qdfilter.hxx>
#include <docmodel/qdundo.hxx>
#include <filter/xml/qdxmlwrp.hxx>
#include <filter/html/htmlfilter.hxx>
#include <filter/ppt/pptimport.hxx>
#include <filter/grf/grffilter.hxx>
#include <filter/cgm/cgmfilter.hxx>

#include <appframe/basemodel.hxx>
#include <storagekit/storageerror.hxx>

namespace qd
{
namespace
{
// Passes each question of a filter on to the shell and keeps no state, so the answers are those of
// the moment. It holds only a reference: the shell must outlive it and the filter classes below
// that own one.
class ShellForFilter : public FilterShell
{
public:
    explicit ShellForFilter(DrawDocShell& rShell) : mrShell(rShell) {}
    QdDrawDocument* GetDoc() override { return mrShell.GetDoc(); }
    DocumentType GetDocumentType() const override { return mrShell.GetDocumentType(); }
    // Create mode 0 is the framework's embedded object.
    bool IsEmbedded() const override { return mrShell.GetCreateMode() == 0; }
    void ClearUndoBuffer() override
    {
        // A shell may have no undo manager; there is nothing to clear then.
        if (mrShell.GetUndoManager())
            mrShell.GetUndoManager()->Clear();
    }
    void SetVisArea(const Rectangle& rArea) override { mrShell.SetVisArea(rArea); }
    QdPage* GetShownPage() override
    {
        // The cast gives null both when no view is active and when the active one is of another
        // kind, so both cases end in "no page shown".
        auto* pView = dynamic_cast<DrawViewShell*>(mrShell.GetActiveViewShell());
        if (!pView)
            return nullptr;
        // For the handout the model's first page of that kind is taken, whatever the view counts
        // as its current page.
        if (pView->GetPageKind() == PK_HANDOUT)
            return mrShell.GetDoc()->GetQdPage(0, PK_HANDOUT);
        return pView->GetActualPage();
    }
    com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent> GetShownSelection() override
    {
        // The way leads from the view over its base to the controller. If a step is missing, the
        // reference stays empty, and callers have to test for that.
        auto* pView = dynamic_cast<DrawViewShell*>(mrShell.GetActiveViewShell());
        DrawController* pController =
            pView ? pView->GetViewShellBase().GetDrawController() : nullptr;
        com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent> xSelection;
        if (pController)
            pController->getSelection() >>= xSelection;
        return xSelection;
    }

    com::tav::quor::orv::Reference<com::tav::quor::document::XDocumentProperties>
    GetDocumentProperties() override
    {
        QfxBaseModel* pModel = mrShell.GetBaseModel();
        // Gives an empty reference without a base model; metaToProperties and propertiesToMeta
        // both check for it.
        return pModel ? pModel->getDocumentProperties() : nullptr;
    }

private:
    DrawDocShell& mrShell;
};

// Joins the package filter to the medium: QdXMLFilter fills the output storage, and this class
// adds the versions, commits and keeps the error for the shell.
class XmlPackageFilter : public DocumentFilter
{
public:
    // Mode 2 reads only the styles and any other value reads everything. The store version is
    // passed on and selects the vocabulary.
    explicit XmlPackageFilter(const FilterRequest& rRequest)
        : mrShell(rRequest.rShell), mrPassword(rRequest.rShell.GetPassword()),
          maShell(rRequest.rShell), maMedium(rRequest.rMedium),
          maFilter(maMedium, maShell, true,
                   rRequest.nMode == 2 ? QDXMLMODE_Organizer : QDXMLMODE_Normal, rRequest.nVersion)
    {
    }
    bool Import() override
    {
        ErrCode nError = ERRCODE_NONE;
        const bool bOk = maFilter.ImportDocument(nError);
        // ImportDocument sets nError only for a broken package, so other failures take their code
        // from the last error. After a load with a warning the result is true while GetError still
        // gives the warning's code; success must be read from the result.
        mnError = nError ? nError : maFilter.GetLastError().nCode;
        return bOk;
    }
    bool Export() override
    {
        // The file is replaced only when every stream was written.
        if (!maFilter.ExportDocument())
        {
            // The handler is not called here, because ExportDocument has already reported the
            // exceptions it caught.
            mnError = maFilter.GetLastError().nCode;
            maFailure = rtl::OUString::fromUtf8(maFilter.GetLastError().aMessage);
            return false;
        }
        try
        {
            // The versions go into the same output storage as the document and must be in it
            // before Commit. If either call throws, the save counts as failed.
            WriteVersions(mrShell.GetVersionsToSave(), *maMedium.GetOutputStorage());
            maMedium.Commit(mrPassword);
        }
        catch (const QotStorageError& e)
        {
            // A filter answers with a code; why it failed goes where filter errors are shown.
            if (const FilterErrorHandler& rHandler = GetFilterErrorHandler())
                rHandler(FilterErrorInfo{ERRCODE_IO_CANTWRITE, {}, {}, e.what()});
            mnError = ERRCODE_IO_CANTWRITE;
            maFailure = rtl::OUString::fromUtf8(e.what());
            return false;
        }
        mnError = ERRCODE_NONE;
        return true;
    }
    sal_uInt32 GetError() const override { return mnError; }
    rtl::OUString GetFailure() const override { return maFailure; }
    const QotZipStorage* GetReadPackage() override { return maMedium.GetStorage(); }

private:
    DrawDocShell& mrShell;
    // A reference to the shell's own string, so Commit uses the password as it is when saving, not
    // as it was when the filter was made.
    const rtl::OUString& mrPassword;
    // maFilter is built from maMedium and maShell and keeps using them, so both must be declared
    // before it. Members are destroyed in reverse order, which makes the filter go first.
    ShellForFilter maShell;
    FilterMedium maMedium;
    QdXMLFilter maFilter;
    sal_uInt32 mnError = 0;
    rtl::OUString maFailure;
};

class HtmlFilter : public DocumentFilter
{
public:
    explicit HtmlFilter(const FilterRequest& rRequest)
        : mrShell(rRequest.rShell), maShell(rRequest.rShell), maMedium(rRequest.rMedium)
    {
    }
    bool Import() override
    {
        // There is no HTML import. CreateDocumentFilter makes this class for an export only, so
        // this answers a caller who asks all the same.
        mnError = ERRCODE_IO_NOTSUPPORTED;
        return false;
    }
    bool Export() override
    {
        HtmlExportServices aServices;
        // Saving to a place is the user's consent to replace what the export writes there.
        aServices.aOverwriteQuestion = [](const rtl::OUString&) { return true; };
        // The lambda captures this object. That holds because the services are moved into aFilter,
        // a local that ends with this method.
        aServices.aStoreDocument = [this](const rtl::OUString& rPath)
        { return mrShell.SaveDocumentTo(rPath, u"brevant8", false); };
        QdHTMLFilter aFilter(maMedium, maShell, true, std::move(aServices));
        if (aFilter.ExportDocument())
        {
            mnError = ERRCODE_NONE;
            return true;
        }
        // QdHTMLFilter describes its failure as text, so the code is set here and the text goes
        // both to the handler and to GetFailure.
        if (const FilterErrorHandler& rHandler = GetFilterErrorHandler())
            rHandler(FilterErrorInfo{
                ERRCODE_IO_CANTWRITE, {}, {}, std::string(aFilter.GetError().toUtf8().view())});
        maFailure = aFilter.GetError();
        mnError = ERRCODE_IO_CANTWRITE;
        return false;
    }
    sal_uInt32 GetError() const override { return mnError; }
    rtl::OUString GetFailure() const override { return maFailure; }

private:
    DrawDocShell& mrShell;
    ShellForFilter maShell;
    FilterMedium maMedium;
    sal_uInt32 mnError = 0;
    rtl::OUString maFailure;
};

// Keeps no error of its own: both getters ask maFilter, so they speak of its latest run.
class PowerPointFilter : public DocumentFilter
{
public:
    explicit PowerPointFilter(const FilterRequest& rRequest)
        : maShell(rRequest.rShell), maMedium(rRequest.rMedium), maFilter(maMedium, maShell, true)
    {
    }
    bool Import() override
    {
        const bool bOk = maFilter.ImportDocument();
        // Only a failed import is passed to the handler here; after a failed export the caller has
        // to ask GetError and GetFailure.
        if (!bOk)
            if (const FilterErrorHandler& rHandler = GetFilterErrorHandler())
                rHandler(FilterErrorInfo{maFilter.GetError(),
                                         {},
                                         {},
                                         std::string(maFilter.GetFailure().toUtf8().view())});
        return bOk;
    }
    bool Export() override
    {
        // The macro storage has to be prepared before the export starts.
        maFilter.PrepareMacroStorage();
        return maFilter.ExportDocument();
    }
    sal_uInt32 GetError() const override { return maFilter.GetError(); }
    rtl::OUString GetFailure() const override { return maFilter.GetFailure(); }

private:
    ShellForFilter maShell;
    FilterMedium maMedium;
    QdPPTFilter maFilter;
};
// A filter whose failure has no reason beyond its error code.
class CodedResultFilter : public DocumentFilter
{
public:
    sal_uInt32 GetError() const override { return mnError; }

protected:
    // Turns a filter's plain yes or no into an error code and hands the result through, so that
    // Import and Export need one line each. A success also clears the code of an earlier failure.
    bool finish(bool bOk, ErrCode nFailure)
    {
        mnError = bOk ? ERRCODE_NONE : nFailure;
        return bOk;
    }

private:
    sal_uInt32 mnError = 0;
};

// Reading and writing differ only in the failure code: ERRCODE_IO_GENERAL for an import,
// ERRCODE_IO_CANTWRITE for an export.
class CgmFileFilter : public CodedResultFilter
{
public:
    explicit CgmFileFilter(const FilterRequest& rRequest)
        : maShell(rRequest.rShell), maMedium(rRequest.rMedium), maFilter(maMedium, maShell, true)
    {
    }
    bool Import() override { return finish(maFilter.Import(), ERRCODE_IO_GENERAL); }
    bool Export() override { return finish(maFilter.ExportDocument(), ERRCODE_IO_CANTWRITE); }

private:
    ShellForFilter maShell;
    FilterMedium maMedium;
    QdCGMFilter maFilter;
};

class GraphicFileFilter : public CodedResultFilter
{
public:
    explicit GraphicFileFilter(const FilterRequest& rRequest)
        : maShell(rRequest.rShell), maMedium(rRequest.rMedium), maFilter(maMedium, maShell)
    {
    }
    bool Import() override { return finish(maFilter.Import(), ERRCODE_IO_GENERAL); }
    bool Export() override { return finish(maFilter.ExportDocument(), ERRCODE_IO_CANTWRITE); }
    // Adds the filter's own text to the code that finish has kept.
    rtl::OUString GetFailure() const override { return maFilter.GetFailure(); }

private:
    ShellForFilter maShell;
    FilterMedium maMedium;
    QdGRFFilter maFilter;
};
} // namespace

// bExport decides whether eExport or eImport counts; the other field is ignored. Whatever matches
// no kind here goes on to the XML filter, which may still refuse it, so the result can be null.
std::unique_ptr<DocumentFilter> CreateDocumentFilter(const FilterRequest& rRequest)
{
    if (rRequest.bExport && rRequest.eExport == ExportFilterKind::Html)
        return std::make_unique<HtmlFilter>(rRequest);
    // An export request is compared by its export kind alone, so a PowerPoint value left in
    // eImport does not lead here.
    if (rRequest.bExport ? rRequest.eExport == ExportFilterKind::PowerPoint
                         : rRequest.eImport == ImportFilterKind::PowerPoint)
        return std::make_unique<PowerPointFilter>(rRequest);
    if (rRequest.bExport ? rRequest.eExport == ExportFilterKind::Cgm
                         : rRequest.eImport == ImportFilterKind::Cgm)
        return std::make_unique<CgmFileFilter>(rRequest);
    if (rRequest.bExport ? rRequest.eExport == ExportFilterKind::Graphic
                         : rRequest.eImport == ImportFilterKind::Graphic)
        return std::make_unique<GraphicFileFilter>(rRequest);
    return CreateXmlPackageFilter(rRequest);
}

std::unique_ptr<DocumentFilter> CreateXmlPackageFilter(const FilterRequest& rRequest)
{
    // Both XML kinds get the same class. The vocabulary is not chosen here but by the request's
    // version inside QdXMLFilter.
    const bool bXml = rRequest.bExport ? rRequest.eExport == ExportFilterKind::Xml8 ||
                                             rRequest.eExport == ExportFilterKind::XmlOlder
                                       : rRequest.eImport == ImportFilterKind::Xml8 ||
                                             rRequest.eImport == ImportFilterKind::XmlOlder;
    // A null result means that no filter here handles the request; the caller must test for it
    // before calling Import or Export.
    if (!bXml)
        return nullptr;
    return std::make_unique<XmlPackageFilter>(rRequest);
}

} // namespace qd
