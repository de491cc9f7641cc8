// The linguistic manager: the process's linguistic services as the office offers them by name
// (through the process component context). Each getter answers empty when the office has no
// such service; there is no hyphenator.

#pragma once

#include <com/tav/quor/linguistic2/XDictionary.hxx>
#include <com/tav/quor/linguistic2/XDictionaryList.hxx>
#include <com/tav/quor/linguistic2/XSpellChecker.hxx>
#include <orv/Reference.hxx>

class QlnLinguMgr
{
public:
    static com::tav::quor::orv::Reference<com::tav::quor::linguistic2::XSpellChecker>
    GetSpellChecker();
    static com::tav::quor::orv::Reference<com::tav::quor::linguistic2::XDictionaryList>
    GetDictionaryList();
    /** The list's dictionary "IgnoreAllList" (positive, every language), made and added on
        first use: the words the user chose to ignore for the rest of the session. */
    static com::tav::quor::orv::Reference<com::tav::quor::linguistic2::XDictionary>
    GetIgnoreAllList();
};
