// The office's lists of recently used documents: the pick list (the File menu's recent
// documents), the history and the help bookmarks. Each entry is a property list with "URL",
// "Filter", "Title" and "Password".
//
// Simulated: the lists live in the process, empty at start, newest entry first; appending a
// URL already listed moves it to the front.

#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

enum EHistoryType
{
    ePICKLIST = 0,
    eHISTORY = 1,
    eHELPBOOKMARKS = 2
};

class QvtHistoryOptions
{
public:
    com::tav::quor::orv::Sequence<
        com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>>
    GetList(EHistoryType eHistory) const;
    void AppendItem(EHistoryType eHistory, const rtl::OUString& rURL, const rtl::OUString& rFilter,
                    const rtl::OUString& rTitle, const rtl::OUString& rPassword);
    void Clear(EHistoryType eHistory);
};
