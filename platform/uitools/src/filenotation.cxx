// A file's location as a URL and as a system path, each made from the other.
#include <uitools/filenotation.hxx>

#include <osl/file.hxx>

namespace qvt
{

OFileNotation::OFileNotation(const rtl::OUString& rUrlOrPath)
    : msSystem(rUrlOrPath), msFileURL(rUrlOrPath)
{
    rtl::OUString sConverted;
    if (rUrlOrPath.startsWith(u"file:"))
    {
        if (osl::FileBase::getSystemPathFromFileURL(rUrlOrPath, sConverted) ==
            osl::FileBase::E_None)
            msSystem = sConverted;
    }
    else if (rUrlOrPath.startsWith(u"/") && osl::FileBase::getFileURLFromSystemPath(
                                                rUrlOrPath, sConverted) == osl::FileBase::E_None)
        msFileURL = sConverted;
}

rtl::OUString OFileNotation::get(NOTATION eOutputNotation) const
{
    switch (eOutputNotation)
    {
    case N_SYSTEM:
        return msSystem;
    case N_URL:
        return msFileURL;
    }
    return msFileURL;
}

} // namespace qvt
