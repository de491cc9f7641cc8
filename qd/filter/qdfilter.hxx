// The base of the module's filters, and the two things a filter works with: the medium being
// read or written (with its package storage) and what it needs of the document shell.
#pragma once

#include <docmodel/drawdoc.hxx>
#include <slots/qdconstants.hxx>

#include <com/tav/quor/document/XDocumentProperties.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <orv/Reference.hxx>
#include <osl/module.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <string>

class QfxMedium;
class Rectangle;
class QotZipStorage;

namespace qd
{
/** What the filters ask of the document shell; the module's document shell implements it. */
class FilterShell
{
public:
    virtual ~FilterShell();
    virtual QdDrawDocument* GetDoc() = 0;
    /** 0 for a presentation, 1 for a drawing. */
    virtual DocumentType GetDocumentType() const = 0;
    /** Whether the shell was created as an embedded object. */
    virtual bool IsEmbedded() const = 0;
    virtual void ClearUndoBuffer() = 0;
    /** The document's visible area, in the document's units; a shell without one ignores it. */
    virtual void SetVisArea(const Rectangle& rArea);
    /** The page the document's drawing view shows (page 0 of the handout kind in the handout
        view); null when the document has no drawing view. */
    virtual QdPage* GetShownPage();
    /** What the drawing view has selected, as a component; empty without a drawing view or
        a selection. */
    virtual com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent> GetShownSelection();
    /** The document's properties (title, author, dates ...); empty for a shell without them. */
    virtual com::tav::quor::orv::Reference<com::tav::quor::document::XDocumentProperties>
    GetDocumentProperties();
};

/** A medium together with its package storage. Loading opens the file's package read-only (the
    file is never written); saving fills a new package that reaches the file only through
    Commit, which writes a temporary file beside it and renames it over the old one. */
class FilterMedium
{
public:
    explicit FilterMedium(QfxMedium& rMedium);
    ~FilterMedium();
    FilterMedium(const FilterMedium&) = delete;
    FilterMedium& operator=(const FilterMedium&) = delete;

    QfxMedium& GetMedium() const { return mrMedium; }
    /** The package to read; null when the file is missing or no sound package (see
        IsBrokenPackage and GetStorageError). */
    QotZipStorage* GetStorage();
    /** True when the file exists but its zip structure is damaged or unsafe. */
    bool IsBrokenPackage() const { return mbBroken; }
    /** True when the package is protected and the medium's password (its item 12036) is
        missing or does not open it. */
    bool IsPasswordRefused() const { return mbPasswordRefused; }
    /** True when the package's streams were decrypted with the medium's password. */
    bool IsDecrypted() const { return mbDecrypted; }
    const std::string& GetStorageError() const { return maStorageError; }
    /** An empty package for saving. */
    QotZipStorage* GetOutputStorage();
    /** Writes the output package to the medium's file, its streams encrypted for the medium's
        password (item 12036), else for rPassword when it is not empty; on failure the file is
        untouched and QotStorageError says why, naming the file. */
    void Commit(const rtl::OUString& rPassword = {});
    rtl::OUString GetBaseURL(bool bForSaving) const;

private:
    void DecryptStorage();

    QfxMedium& mrMedium;
    std::unique_ptr<QotZipStorage> mpStorage;
    std::unique_ptr<QotZipStorage> mpOutput;
    bool mbTried = false;
    bool mbBroken = false;
    bool mbPasswordRefused = false;
    bool mbDecrypted = false;
    std::string maStorageError;
};

} // namespace qd

/** Which id of the medium's item holding the progress indicator. */
inline constexpr sal_uInt16 QID_PROGRESS_STATUSBAR_CONTROL = 6597;
/** Which id of the medium's item holding an embedded object's name. */
inline constexpr sal_uInt16 QID_DOC_HIERARCHICALNAME = 6701;

class QdFilter
{
public:
    QdFilter(qd::FilterMedium& rMedium, qd::FilterShell& rDocShell, bool bShowProgress);
    virtual ~QdFilter();
    QdFilter(const QdFilter&) = delete;
    QdFilter& operator=(const QdFilter&) = delete;

    virtual bool ExportDocument() = 0;

    bool IsDraw() const { return mbIsDraw; }
    static rtl::OUString BuildLibraryFileName(const rtl::OUString& rLibName);

protected:
    /** The medium's progress indicator (which id 6597), when it holds one. */
    void FetchStatusIndicator();
    /** Fills the master's background object with the colour (0xRRGGBB); without a master, the
        first standard master's. */
    void SetMasterBackgroundColor(sal_uInt32 nRgb, QdPage* pMaster = nullptr);
    /** The filter library of that base name from the office's module path, or null. */
    std::unique_ptr<osl::Module> LoadFilterLibrary(const rtl::OUString& rLibName);

    com::tav::quor::orv::Reference<com::tav::quor::task::XStatusIndicator> mxStatusIndicator;
    qd::FilterMedium& mrMedium;
    qd::FilterShell& mrDocShell;
    QdDrawDocument* mpDoc;
    bool mbIsDraw : 1;
    bool mbShowProgress : 1;
};
