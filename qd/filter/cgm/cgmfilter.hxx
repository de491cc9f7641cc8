// The CGM filter of the document shell: the metafile is read and written by an outside filter
// library, loaded by the name the medium's filter gives.
#pragma once

#include <filter/qdfilter.hxx>

#include <com/tav/quor/frame/XModel.hxx>

/** The library's import: file URL, the document's model, flags, progress; 0 for failure, else
    the background colour in the low 24 bits (0xFFFFFF: none). */
using ImportCGMPointer = sal_uInt32 (*)(
    const rtl::OUString& rFileURL,
    const com::tav::quor::orv::Reference<com::tav::quor::frame::XModel>& rxModel, sal_uInt32 nFlags,
    const com::tav::quor::orv::Reference<com::tav::quor::task::XStatusIndicator>& rxStatus);
/** The library's export: file path, the document's model, progress, a pointer that is null. */
using ExportCGMPointer = sal_Bool (*)(
    const rtl::OUString& rFilePath,
    const com::tav::quor::orv::Reference<com::tav::quor::frame::XModel>& rxModel,
    const com::tav::quor::orv::Reference<com::tav::quor::task::XStatusIndicator>& rxStatus,
    void* pReserved);

class QdCGMFilter : public QdFilter
{
public:
    QdCGMFilter(qd::FilterMedium& rMedium, qd::FilterShell& rDocShell, bool bShowProgress);
    ~QdCGMFilter() override;

    /** Reads the medium through the library; a reported colour fills the first master page's
        background object. */
    bool Import();
    bool ExportDocument() override;
};
