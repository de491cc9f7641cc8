// Saving through the document's model: the package formats by filter name, into a local file.
#include <docshell/drawdocshell.hxx>

#include <docmodel/drawdoc.hxx>

#include <appframe/docfile.hxx>

namespace qd
{
namespace
{
constexpr sal_uInt32 VERSION_PACKAGE_CURRENT = 6800;
constexpr sal_uInt32 VERSION_PACKAGE_OLDER = 6200;
} // namespace

bool DrawDocShell::SaveDocumentTo(const rtl::OUString& rSystemPath,
                                  const rtl::OUString& rFilterName, bool bBecomesLocation)
{
    maSaveFailure = rtl::OUString();
    const ExportFilterKind eKind =
        rFilterName.isEmpty() ? ExportFilterKind::Xml8 : ChooseExportFilter(rFilterName);
    const bool bHtml = eKind == ExportFilterKind::Html;
    if (eKind != ExportFilterKind::Xml8 && eKind != ExportFilterKind::XmlOlder && !bHtml)
    {
        maSaveFailure = "the document cannot be written with the filter \"" + rFilterName + "\"";
        return false;
    }
    ResetError();
    mpDoc->StopWorkStartupDelay();
    QfxMedium aMedium(rSystemPath, STREAM_WRITE | STREAM_TRUNC);
    const sal_uInt32 nVersion =
        eKind == ExportFilterKind::XmlOlder ? VERSION_PACKAGE_OLDER : VERSION_PACKAGE_CURRENT;
    if (!RunExport(MakeFilter(true, ImportFilterKind::Xml8, eKind, aMedium, 0, nVersion), aMedium))
    {
        if (maSaveFailure.isEmpty())
            maSaveFailure = (bHtml ? rtl::OUString(u"the pages could not be written (error ")
                                   : rtl::OUString(u"the package could not be written (error ")) +
                            rtl::OUString::number(sal_Int64(GetError())) + ")";
        return false;
    }
    // Pages are no document format: the document stays where it was.
    if (bBecomesLocation && !bHtml)
    {
        mbHasMedium = true;
        TakeMediumName(aMedium);
        SetModified(false);
    }
    return true;
}

rtl::OUString DrawDocShell::GetSaveFailure() const
{
    return maSaveFailure.isEmpty() ? QfxObjectShell::GetSaveFailure() : maSaveFailure;
}
} // namespace qd
