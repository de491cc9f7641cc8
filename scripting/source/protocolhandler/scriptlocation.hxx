// Where a script named by a script URL lives, as the gate of the macro security setting needs it.
#pragma once

#include <com/tav/quor/uri/XUriReference.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

namespace scripting_protocolhandler
{
enum class ScriptLocation
{
    Application, // the user's or the installation's scripts
    Document,    // scripts of a document, and every location not plainly the application's
};

/** The location named by the "location" parameters of a URL query, percent-decoded and in any
    case spelling. A query without one, with an undecodable or unknown one, or with several
    that disagree names a document. */
ScriptLocation scriptLocationOfQuery(const rtl::OUString& rQuery);

/** Whether the script of a parsed script URL is held to its document's macro setting; a URL
    that could not be parsed is. */
bool isDocumentScript(
    const com::tav::quor::orv::Reference<com::tav::quor::uri::XUriReference>& xUri);
} // namespace scripting_protocolhandler
