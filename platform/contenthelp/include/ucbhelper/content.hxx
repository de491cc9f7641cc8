// ucbhelper::Content: a content made by the content broker for a URL.
#pragma once

#include <com/tav/quor/ucb/XCommandEnvironment.hxx>
#include <com/tav/quor/ucb/XContent.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

namespace ucbhelper
{

class Content
{
public:
    Content() = default;

    /** Makes the content for rURL into rContent; false (rContent untouched) when no provider
        serves the URL. Only local file URLs are served here. */
    static bool
    create(const rtl::OUString& rURL,
           const com::tav::quor::orv::Reference<com::tav::quor::ucb::XCommandEnvironment>& rEnv,
           Content& rContent);

    /** The made content; empty for a content that was never made. */
    com::tav::quor::orv::Reference<com::tav::quor::ucb::XContent> get() const { return m_xContent; }

private:
    com::tav::quor::orv::Reference<com::tav::quor::ucb::XContent> m_xContent;
};

} // namespace ucbhelper
