// A file's location as a URL and as a system path, each made from the other.
#include <uitools/filenotation.hxx>

#include <osl/file.hxx>

namespace qvt
{

OFileNotation::OFileNotation(const rtl::OUString& rUrlOrPath)
    : m_sSystem(rUrlOrPath), m_sFileURL(rUrlOrPath)
{
    rtl::OUString sConverted;
    if (rUrlOrPath.startsWith(u"file:"))
    {
        if (osl::FileBase::getSystemPathFromFileURL(rUrlOrPath, sConverted) ==
            osl::FileBase::E_None)
            m_sSystem = sConverted;
    }
    else if (rUrlOrPath.startsWith(u"/") && osl::FileBase::getFileURLFromSystemPath(
                                                rUrlOrPath, sConverted) == osl::FileBase::E_None)
        m_sFileURL = sConverted;
}

rtl::OUString OFileNotation::get(NOTATION eOutputNotation) const
{
    switch (eOutputNotation)
    {
    case N_SYSTEM:
        return m_sSystem;
    case N_URL:
        return m_sFileURL;
    }
    return m_sFileURL;
}

} // namespace qvt
