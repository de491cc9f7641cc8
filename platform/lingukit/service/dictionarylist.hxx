// The dictionary list and its in-memory dictionaries: words the spell checker accepts
// (positive) or refuses (negative) before it asks the system's spelling data. The list is one
// per process (the context's singleton); so is every dictionary in it, the ignore list among
// them.

#pragma once

#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/linguistic2/XDictionaryEntry.hxx>
#include <com/tav/quor/linguistic2/XDictionaryList.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

namespace com::tav::quor::orv
{
class XInterface;
class XComponentContext;
} // namespace com::tav::quor::orv

namespace lingukit
{
/** The entry of an active dictionary of the list that holds the word and applies to the
    locale (a dictionary without language applies to every locale); a negative entry wins over
    positive ones. Null when none holds it. */
com::tav::quor::orv::Reference<com::tav::quor::linguistic2::XDictionaryEntry> searchDictionaries(
    const com::tav::quor::orv::Reference<com::tav::quor::linguistic2::XDictionaryList>& rList,
    const rtl::OUString& rWord, const com::tav::quor::lang::Locale& rLocale);

com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
createDictionaryList(const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>&);
rtl::OUString dictionaryListImplementationName();
/** The registry key by which the implementation declares the context's singleton. */
inline constexpr char DICTIONARY_LIST_SINGLETON_KEY[] =
    "/com.tav.quor.comp.lingukit.DictionaryList/ORV/SINGLETONS/"
    "com.tav.quor.linguistic2.theDictionaryList";
com::tav::quor::orv::Sequence<rtl::OUString> dictionaryListServiceNames();
} // namespace lingukit
