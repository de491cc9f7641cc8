#pragma once
// Saving a document model as a package and loading one into it through the XML filter, as the
// document shell does, for tests of what reaches the file.

#include <docmodel/drawdoc.hxx>
#include <filter/qdfilter.hxx>
#include <filter/xml/qdxmlwrp.hxx>
#include <storagekit/storageerror.hxx>

#include <appframe/docfile.hxx>
#include <tempdir.hxx>

#include <string>

namespace qdtest
{

struct FilterShell : qd::FilterShell
{
    explicit FilterShell(QdDrawDocument& rDoc) : mrDoc(rDoc) {}
    QdDrawDocument* GetDoc() override { return &mrDoc; }
    DocumentType GetDocumentType() const override { return mrDoc.GetDocumentType(); }
    bool IsEmbedded() const override { return false; }
    void ClearUndoBuffer() override {}
    QdDrawDocument& mrDoc;
};

/** The file is replaced only after a whole export, as the shell does it. */
inline bool SavePackage(QdDrawDocument& rDoc, const std::string& rPath)
{
    FilterShell aShell(rDoc);
    QfxMedium aMedium(rtl::OUString::fromUtf8(rPath), STREAM_WRITE);
    qd::FilterMedium aFilterMedium(aMedium);
    QdXMLFilter aFilter(aFilterMedium, aShell, true);
    if (!aFilter.ExportDocument())
        return false;
    try
    {
        aFilterMedium.Commit();
    }
    catch (const QotStorageError&)
    {
        return false; // the file is as it was
    }
    return true;
}

inline bool LoadPackage(QdDrawDocument& rDoc, const std::string& rPath, ErrCode& rError)
{
    FilterShell aShell(rDoc);
    QfxMedium aMedium(rtl::OUString::fromUtf8(rPath), STREAM_STD_READ);
    qd::FilterMedium aFilterMedium(aMedium);
    QdXMLFilter aFilter(aFilterMedium, aShell, true);
    return aFilter.ImportDocument(rError);
}

/** Saves the document as a package in a directory of its own and loads that into rLoaded;
    whether both worked. */
inline bool SaveAndLoadPackage(QdDrawDocument& rDoc, QdDrawDocument& rLoaded)
{
    quortest::TempDir aDir("qd-saved");
    const std::string aPath = aDir.file("saved.odp");
    ErrCode nError = ERRCODE_NONE;
    return SavePackage(rDoc, aPath) && LoadPackage(rLoaded, aPath, nError);
}

} // namespace qdtest
