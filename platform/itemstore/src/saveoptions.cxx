// How the office writes documents: pretty printing and auto-save.
#include <itemstore/saveoptions.hxx>

#include <atomic>

namespace
{
std::atomic<bool> s_bPrettyPrinting{false};
std::atomic<bool> s_bAutoSave{false};
std::atomic<unsigned> s_nAutoSaveMinutes{10};
} // namespace

bool QvtSaveOptions::IsPrettyPrinting() const
{
    return s_bPrettyPrinting.load();
}

void QvtSaveOptions::SetPrettyPrinting(bool bOn)
{
    s_bPrettyPrinting.store(bOn);
}

bool QvtSaveOptions::IsAutoSave() const
{
    return s_bAutoSave.load();
}

void QvtSaveOptions::SetAutoSave(bool bOn)
{
    s_bAutoSave.store(bOn);
}

unsigned QvtSaveOptions::GetAutoSaveMinutes() const
{
    return s_nAutoSaveMinutes.load();
}

void QvtSaveOptions::SetAutoSaveMinutes(unsigned nMinutes)
{
    s_nAutoSaveMinutes.store(nMinutes < 1 ? 1 : nMinutes);
}
