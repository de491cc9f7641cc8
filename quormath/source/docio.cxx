// Loading, saving and converting a formula document.
#include <docsh.hxx>
#include <mathmodel.hxx>
#include <mathtype.hxx>
#include <package.hxx>

#include <rtl/ustrbuf.hxx>
#include <storagekit/storage.hxx>
#include <storagekit/zipstorage.hxx>

#include <string>

namespace
{
// Reads formula documents into the model and writes them as a package, flat MathML or a MathType
// equation. Load takes packages alone, while ConvertFrom reads MathML and MathType files. The
// saving methods all end in ConvertTo, which brings the parse tree and layout up to date before it
// picks the writer by filter name. Failures return false and leave a text in maIoMessage;
// maFilePath changes only after a successful Load or SaveAs, so Save keeps to the last package
// location.
constexpr char16_t FILTER_PACKAGE[] = u"QuorOffice XML (Math)";
constexpr char16_t FILTER_MATHML[] = u"MathML XML (Math)";
constexpr char16_t FILTER_MATHTYPE[] = u"MathType 3.x";
constexpr char16_t EQUATION_STREAM[] = u"Equation Native";

// The filter of the document's own formats that a file name's extension stands for; empty for
// any other name.
rtl::OUString filterOfExtension(const rtl::OUString& rPath)
{
    // Without a dot the index is -1, which is never greater than that of the slash. In
    // "dir.d/file" the dot at 3 lies before the slash at 5, so it belongs to a directory and no
    // extension is found.
    const sal_Int32 nDot = rPath.lastIndexOf('.');
    if (nDot <= rPath.lastIndexOf('/'))
        return rtl::OUString();
    const rtl::OUString aExtension = rPath.copy(nDot + 1).toAsciiLowerCase();
    if (aExtension == u"odf")
        return FILTER_PACKAGE;
    if (aExtension == u"mml")
        return FILTER_MATHML;
    return rtl::OUString();
}

rtl::OUString locationFilter(QmModel& rModel)
{
    // The first FilterName entry decides; if its value is not a string, aFilter stays empty, as it
    // does when there is no such entry.
    for (const com::tav::quor::beans::PropertyValue& r : rModel.getArgs())
        if (r.Name == u"FilterName")
        {
            rtl::OUString aFilter;
            r.Value >>= aFilter;
            return aFilter;
        }
    return rtl::OUString();
}
} // namespace

bool QmDocShell::InitNew()
{
    SetVisArea(Rectangle(Point(0, 0), Size(2000, 1000)));
    return true;
}

bool QmDocShell::Load(const rtl::OUString& rSystemPath)
{
    maIoMessage = rtl::OUString();
    // Read once: what is checked is what is loaded.
    std::vector<sal_uInt8> aBytes;
    // The same bytes serve the check of the package below and the reading of the formula, so a
    // change to the file in between cannot separate the two.
    if (!QmReadFile(rSystemPath, aBytes, maIoMessage))
    {
        mnLoadError = QM_LOAD_GENERAL_ERROR;
        return false;
    }
    // Only the own package: a package with a content stream.
    std::unique_ptr<QotZipStorage> pStorage;
    try
    {
        pStorage =
            QotZipStorage::CreateFromBytes(aBytes.data(), aBytes.size(), QotElementMode::READ);
    }
    catch (const QotPackageError& e)
    {
        mnLoadError = QM_LOAD_BROKEN_PACKAGE;
        maIoMessage = rtl::OUString::fromUtf8(e.what());
        return false;
    }
    if (!pStorage->IsStreamElement(u"content.xml") && !pStorage->IsStreamElement(u"Content.xml"))
    {
        mnLoadError = QM_LOAD_GENERAL_ERROR;
        maIoMessage = u"the package has no content stream";
        return false;
    }
    // The storage was needed only for the check; the reader opens the bytes itself.
    pStorage.reset();
    const QmLoadResult aRes = QmFormulaPackage(GetModel()).ReadFromBytes(aBytes);
    mnLoadError = aRes.nCode;
    maIoMessage = aRes.aMessage;
    if (aRes.nCode != QM_LOAD_OK)
        return false;
    // This is reached only after a complete load, so a failed one does not redirect a later Save.
    maFilePath = rSystemPath;
    if (IsEmbedded())
        RefreshLayout();
    return true;
}

bool QmDocShell::Save()
{
    if (maFilePath.isEmpty())
    {
        maIoMessage = u"the document has no file yet";
        return false;
    }
    return SaveAs(maFilePath);
}

bool QmDocShell::SaveAs(const rtl::OUString& rSystemPath)
{
    // When writing fails, the former path stays in force.
    if (!ConvertTo(rSystemPath, FILTER_PACKAGE))
        return false;
    maFilePath = rSystemPath;
    return true;
}

// SaveAs, and with it a new maFilePath, is used only for a package that becomes the document's
// location. Copies and other formats go straight to ConvertTo and leave the path as it was.
bool QmDocShell::SaveDocumentTo(
    const rtl::OUString& rSystemPath, const rtl::OUString& rFilterName, bool bBecomesLocation,
    const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>&)
{
    // An unnamed filter means the package, unless the name of a new location says otherwise. For a
    // copy the extension is not consulted: "b.mml" without a filter is written as a package.
    rtl::OUString aFilter = rFilterName.isEmpty() ? rtl::OUString(FILTER_PACKAGE) : rFilterName;
    // A new location with no filter, or with the one the document came with (what Save As
    // hands on when the person chose no type), is written in the format its name says: a.odf
    // is a package even when the document was read from a.mml.
    if (bBecomesLocation && (rFilterName.isEmpty() || rFilterName == locationFilter(GetModel())))
        if (const rtl::OUString aByName = filterOfExtension(rSystemPath); !aByName.isEmpty())
            aFilter = aByName;
    // The shell's own file is its package; the model keeps the location and its filter.
    return bBecomesLocation && aFilter == FILTER_PACKAGE ? SaveAs(rSystemPath)
                                                         : ConvertTo(rSystemPath, aFilter);
}

// Any filter name other than the MathML one is treated as a MathType import. The document's own
// path is not set here, since the source is not a package that Save could write back to.
bool QmDocShell::ConvertFrom(const rtl::OUString& rSystemPath, const rtl::OUString& rFilterName)
{
    maIoMessage = rtl::OUString();
    std::vector<sal_uInt8> aBytes;
    if (!QmReadFile(rSystemPath, aBytes, maIoMessage))
        return false;
    bool bOk = false;
    if (rFilterName == FILTER_MATHML)
    {
        const QmLoadResult aRes = QmFormulaPackage(GetModel()).ReadFromBytes(aBytes);
        bOk = aRes.nCode == QM_LOAD_OK;
        maIoMessage = aRes.aMessage;
    }
    else
    {
        std::unique_ptr<QotStorage> pStorage;
        // Bytes that are no compound file leave pStorage null and end in the message that there is
        // no equation.
        if (QotStorage::IsStorageFile(aBytes.data(), aBytes.size()))
        {
            try
            {
                pStorage = QotStorage::CreateFromBytes(aBytes.data(), aBytes.size());
            }
            catch (const QotStorageError& e)
            {
                maIoMessage = rtl::OUString::fromUtf8(e.what());
                return false;
            }
        }
        if (pStorage && pStorage->IsStream(EQUATION_STREAM))
        {
            // The equation is read aside and taken only when it was read whole.
            rtl::OUStringBuffer aText;
            // The converter fills a separate buffer, and 1 is its only result taken as success;
            // otherwise the present formula text is kept.
            if (MathTypeConverter(aText).ReadEquation(*pStorage) == 1)
            {
                SetFormulaText(aText.makeStringAndClear());
                bOk = true;
            }
            else
                maIoMessage = u"the MathType equation cannot be read";
        }
        else
            maIoMessage = u"no MathType equation in the file";
    }
    if (bOk && IsEmbedded())
        RefreshLayout();
    return bOk;
}

bool QmDocShell::ConvertTo(const rtl::OUString& rSystemPath, const rtl::OUString& rFilterName)
{
    maIoMessage = rtl::OUString();
    // The layout and the MathType export work on the tree, so it is parsed first if there is none
    // yet.
    if (!mpTree)
        ParseFormula();
    LayOutFormula();
    if (rFilterName == FILTER_PACKAGE || rFilterName == FILTER_MATHML)
    {
        QmFormulaPackage aPackage(GetModel());
        aPackage.SetFlat(rFilterName == FILTER_MATHML);
        return aPackage.WriteToFile(rSystemPath, maIoMessage);
    }
    if (rFilterName == FILTER_MATHTYPE)
        return ExportMathType(rSystemPath);
    maIoMessage = u"unknown filter " + rFilterName;
    return false;
}

bool QmDocShell::ExportMathType(const rtl::OUString& rSystemPath)
{
    QotStorage aStorage;
    // The converter gets a buffer holding a copy, so maFormulaText itself is not changed by the
    // export.
    rtl::OUStringBuffer aText(maFormulaText);
    if (MathTypeConverter(aText, mpTree.get()).WriteEquation(&aStorage) == 0)
    {
        maIoMessage = u"the formula cannot be written as a MathType equation";
        return false;
    }
    try
    {
        // The target path is first used here, after the conversion succeeded; a formula that
        // cannot be converted leaves an existing file alone.
        aStorage.SaveToFile(rSystemPath);
    }
    catch (const QotStorageError& e)
    {
        maIoMessage = rtl::OUString::fromUtf8(e.what());
        return false;
    }
    return true;
}
