// The spell checker service: the active dictionaries of the process's dictionary list first,
// then the system's hunspell dictionaries.

#pragma once

#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

#include <memory>

class QlnSpellChecker;

namespace com::tav::quor::orv
{
class XInterface;
class XComponentContext;
} // namespace com::tav::quor::orv
namespace com::tav::quor::linguistic2
{
class XDictionaryList;
}

namespace lingukit
{
/** A spell checker over the given spelling data and dictionary list (may be empty: then only
    the spelling data counts). */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createSpellChecker(
    std::shared_ptr<QlnSpellChecker> pData,
    const com::tav::quor::orv::Reference<com::tav::quor::linguistic2::XDictionaryList>& rList);

/** The service: the system's dictionaries and the context's dictionary list. */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createSpellCheckerService(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& rContext);
rtl::OUString spellCheckerImplementationName();
com::tav::quor::orv::Sequence<rtl::OUString> spellCheckerServiceNames();
} // namespace lingukit
