// The open-graphic dialog: a file dialog over the graphic filter's import formats, and the graphic
// it reads.
#include <shapekit/graphicdlg.hxx>

#include <appframe/filedlghelper.hxx>
#include <basetools/stream.hxx>
#include <guikit/graphic.hxx>
#include <osl/file.hxx>
#include <uitools/filter.hxx>

namespace
{
const char16_t ALL_FORMATS[] = u"<All formats>";

rtl::OUString systemPath(const rtl::OUString& rPath)
{
    rtl::OUString aSystemPath;
    if (!rPath.startsWith(u"file:"))
        return rPath;
    if (osl::FileBase::getSystemPathFromFileURL(rPath, aSystemPath) != osl::FileBase::E_None)
        return rtl::OUString();
    return aSystemPath;
}
} // namespace

QvxOpenGraphicDialog::QvxOpenGraphicDialog(const rtl::OUString& rTitle)
    : mpDialog(std::make_unique<qfx2::FileDialogHelper>(qfx2::FILEOPEN_SIMPLE, 0))
{
    mpDialog->SetTitle(rTitle);
    mpDialog->AddFilter(rtl::OUString(ALL_FORMATS), rtl::OUString(u"*.*"));
    const GraphicFilter& rFilter = *GetGrfFilter();
    for (sal_uInt16 i = 0; i < rFilter.GetImportFormatCount(); ++i)
    {
        const rtl::OUString aName = rFilter.GetImportFormatShortName(i);
        mpDialog->AddFilter(aName, "*." + aName.toAsciiLowerCase());
    }
    mpDialog->SetCurrentFilter(rtl::OUString(ALL_FORMATS));
}

QvxOpenGraphicDialog::~QvxOpenGraphicDialog() = default;

sal_uInt32 QvxOpenGraphicDialog::Execute()
{
    return mpDialog->Execute();
}

sal_uInt16 QvxOpenGraphicDialog::GetGraphic(Graphic& rGraphic) const
{
    const rtl::OUString aPath = systemPath(mpDialog->GetPath());
    if (aPath.isEmpty())
        return GRFILTER_OPENERROR;
    QvFileStream aStream(aPath, STREAM_READ);
    if (aStream.GetError() != ERRCODE_NONE)
        return GRFILTER_OPENERROR;
    GraphicFilter& rFilter = *GetGrfFilter();
    const rtl::OUString aFilter = GetCurrentFilter();
    const sal_uInt16 nFormat = aFilter.isEmpty()
                                   ? GRFILTER_FORMAT_DONTKNOW
                                   : rFilter.GetImportFormatNumberForShortName(aFilter);
    return rFilter.ImportGraphic(rGraphic, aPath, aStream, nFormat);
}

rtl::OUString QvxOpenGraphicDialog::GetPath() const
{
    const rtl::OUString aPath = mpDialog->GetPath();
    rtl::OUString aURL;
    if (aPath.startsWith(u"file:") ||
        osl::FileBase::getFileURLFromSystemPath(aPath, aURL) != osl::FileBase::E_None)
        return aPath;
    return aURL;
}

rtl::OUString QvxOpenGraphicDialog::GetCurrentFilter() const
{
    const rtl::OUString& rFilter = mpDialog->GetCurrentFilter();
    return rFilter == ALL_FORMATS ? rtl::OUString() : rFilter;
}

bool QvxOpenGraphicDialog::IsAsLink() const
{
    return mpDialog->IsLinkChecked();
}
