// Addresses of the office's help pages: a module's page for a help id, with the language and
// help system the help agent shows it in.
#pragma once

#include <rtl/ustring.hxx>

namespace dared
{

/** The help module of the database windows. */
inline constexpr char16_t DATABASE_HELP_MODULE[] = u"sdatabase";

/** Appends the office's language and help system as query arguments, after "?" when
    bQuestionMark is set and after "&" otherwise. */
void AppendHelpLanguageAndSystem(rtl::OUString& rURL, bool bQuestionMark);

/** The anchor the help content of that address names; false when it names none or the
    content cannot be had. */
bool GetHelpAnchor(const rtl::OUString& rURL, rtl::OUString& rAnchor);

/** "vnd.tav.quor.help://MODULE/ID?Language=...&System=...", with "#anchor" when the page has
    one. */
rtl::OUString CreateHelpURL(const rtl::OUString& rModule, sal_uInt32 nHelpId);

} // namespace dared
