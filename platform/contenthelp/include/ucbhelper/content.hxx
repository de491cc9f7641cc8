// ucbhelper::Content: a content made by the content broker for a URL, and what callers ask of
// it: whether it is a folder or a document, and a cursor over its children.
#pragma once

#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/ucb/XCommandEnvironment.hxx>
#include <com/tav/quor/ucb/XContent.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

namespace ucbhelper
{

/** Which children a cursor lists. */
enum ResultSetInclude
{
    INCLUDE_FOLDERS_ONLY,
    INCLUDE_DOCUMENTS_ONLY,
    INCLUDE_FOLDERS_AND_DOCUMENTS
};

class Content
{
public:
    Content() = default;
    /** Over a content made elsewhere (a service's root content). */
    Content(const com::tav::quor::orv::Reference<com::tav::quor::ucb::XContent>& rContent,
            const com::tav::quor::orv::Reference<com::tav::quor::ucb::XCommandEnvironment>& rEnv);

    /** Makes the content for rURL into rContent; false (rContent untouched) when no provider
        serves the URL. Only local file URLs are served here. The content's commands run in
        rEnv: with an interaction handler there, a path that is not there or cannot be
        examined is reported to it (com::tav::quor::ucb::InteractiveIOException, code
        NOT_EXISTING or GENERAL) and the command aborts; without one its properties read as
        those of nothing. */
    static bool
    create(const rtl::OUString& rURL,
           const com::tav::quor::orv::Reference<com::tav::quor::ucb::XCommandEnvironment>& rEnv,
           Content& rContent);

    /** The made content; empty for a content that was never made. */
    com::tav::quor::orv::Reference<com::tav::quor::ucb::XContent> get() const { return m_xContent; }

    /** Its "IsFolder" and "IsDocument" properties. A content that runs no commands raises
        com::tav::quor::ucb::CommandAbortedException. */
    bool isFolder();
    bool isDocument();

    /** Opens the folder: a cursor over the children of that kind with the named properties as
        its columns (an unknown property reads as an empty string), which also gives each
        row's content (com::tav::quor::ucb::XContentAccess). Empty for a content that is no
        folder. Raises as isFolder does. */
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XResultSet>
    createCursor(const com::tav::quor::orv::Sequence<rtl::OUString>& rPropertyNames,
                 ResultSetInclude eMode = INCLUDE_FOLDERS_AND_DOCUMENTS);

    /** A property of the content; raises as isFolder does. */
    com::tav::quor::orv::Any getPropertyValue(const rtl::OUString& rName);

private:
    com::tav::quor::orv::Reference<com::tav::quor::ucb::XContent> m_xContent;
    com::tav::quor::orv::Reference<com::tav::quor::ucb::XCommandEnvironment> m_xEnv;
};

} // namespace ucbhelper
