// The data link prompt of the OLE DB service components for an ADO data source's connection
// string: a new link, or the current one edited. Every failure ends the prompt quietly with
// nothing (a new link) or the current string (an edited one).

#pragma once

#include <rtl/ustring.hxx>

#include <cstdint>

namespace dared
{

/** hWnd: the system handle of the owner window. A new link for an empty string, else the
    string edited. */
rtl::OUString PromptAdoDataLink(std::intptr_t hWnd, const rtl::OUString& rConnectionString);
/** The composed connection string; empty when cancelled or when the prompt is not there. */
rtl::OUString PromptNewAdoDataLink(std::intptr_t hWnd);
/** The edited string; the current one when cancelled or when the prompt is not there. A string
    the prompt cannot edit gets the prompt for a new link. */
rtl::OUString PromptEditAdoDataLink(std::intptr_t hWnd, const rtl::OUString& rConnectionString);

} // namespace dared
