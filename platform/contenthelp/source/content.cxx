// A content over a file URL the system layer can map to a path, with its identifier, for the
// office's file access.
#include <ucbhelper/content.hxx>

#include <com/tav/quor/ucb/XContentIdentifier.hxx>
#include <cppo/implbase.hxx>
#include <osl/file.h>

namespace orv = com::tav::quor::orv;
namespace ucb = com::tav::quor::ucb;
using rtl::OUString;

namespace
{

class ContentIdentifier : public cppo::WeakImplHelper<ucb::XContentIdentifier>
{
public:
    explicit ContentIdentifier(const OUString& rURL) : m_aURL(rURL) {}

    OUString SAL_CALL getContentIdentifier() override { return m_aURL; }
    OUString SAL_CALL getContentProviderScheme() override
    {
        const sal_Int32 nColon = m_aURL.indexOf(u':');
        return nColon < 0 ? OUString() : m_aURL.copy(0, nColon).toAsciiLowerCase();
    }

private:
    OUString m_aURL;
};

class FileContent : public cppo::WeakImplHelper<ucb::XContent>
{
public:
    explicit FileContent(const OUString& rURL) : m_xIdentifier(new ContentIdentifier(rURL)) {}

    orv::Reference<ucb::XContentIdentifier> SAL_CALL getIdentifier() override
    {
        return m_xIdentifier;
    }
    OUString SAL_CALL getContentType() override
    {
        return OUString(u"application/vnd.tav.quor-file");
    }

private:
    orv::Reference<ucb::XContentIdentifier> m_xIdentifier;
};

} // namespace

namespace ucbhelper
{

bool Content::create(const OUString& rURL, const orv::Reference<ucb::XCommandEnvironment>&,
                     Content& rContent)
{
    // A file URL the system layer can map to a path is served, existing or not, as a file
    // may be made at that place.
    if (!rURL.startsWithIgnoreAsciiCase(OUString(u"file:")))
        return false;
    OUString aPath;
    if (osl_getSystemPathFromFileURL(rURL.pData, &aPath.pData) != osl_File_E_None)
        return false;
    rContent.m_xContent = new FileContent(rURL);
    return true;
}

} // namespace ucbhelper
