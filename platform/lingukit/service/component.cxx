// The linguistic services component: the spell checker and the dictionary list, one each per
// process; the list is also the context's singleton, so it and its dictionaries (the ignore
// list among them) live as long as the office.
#include "dictionarylist.hxx"
#include "spellchecker.hxx"

#include <office/componentlibrary.hxx>

namespace
{
const cppo::ImplementationEntry g_aEntries[] = {
    {lingukit::createSpellCheckerService, lingukit::spellCheckerImplementationName,
     lingukit::spellCheckerServiceNames, cppo::createOneInstanceComponentFactory, nullptr, 0},
    {lingukit::createDictionaryList, lingukit::dictionaryListImplementationName,
     lingukit::dictionaryListServiceNames, cppo::createOneInstanceComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_COMPONENT_LIBRARY_WITH_SINGLETON(g_aEntries, lingukit::DICTIONARY_LIST_SINGLETON_KEY)
