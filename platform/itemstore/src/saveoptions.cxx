#include <itemstore/saveoptions.hxx>

#include <atomic>

namespace
{
std::atomic<bool> s_bPrettyPrinting{false};
} // namespace

bool QvtSaveOptions::IsPrettyPrinting() const
{
    return s_bPrettyPrinting.load();
}

void QvtSaveOptions::SetPrettyPrinting(bool bOn)
{
    s_bPrettyPrinting.store(bOn);
}
