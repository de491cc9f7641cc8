// The index list of a table: the ".inf" file beside it whose group "dBase III" names the
// table's NDX files, one key "NDX<n>" each.
#pragma once

#include <rtl/textenc.h>
#include <rtl/ustring.hxx>

#include <string>
#include <vector>

namespace connectivity::dbase
{

std::string indexListPathFor(const std::string& tablePath);

// The index names (file names without ".ndx") whose files exist in the list's folder, in the
// list's order. Entries that are not plain file names are skipped: a list must not reach
// outside its folder.
std::vector<rtl::OUString> readIndexList(const std::string& listPath, rtl_TextEncoding encoding);

// Adds the index under the first free key NDX<n>, n counting on from the number of keys.
// Raises DbaseFileError (Unsupported) for a name that is not a plain file name, Io when the
// list cannot be written.
void addToIndexList(const std::string& listPath, const rtl::OUString& indexName,
                    rtl_TextEncoding encoding, bool caseSensitive);
// Removes the first entry naming the index; true when there was one.
bool removeFromIndexList(const std::string& listPath, const rtl::OUString& indexName,
                         rtl_TextEncoding encoding);

} // namespace connectivity::dbase
