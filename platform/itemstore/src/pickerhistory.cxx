// The weakly remembered pickers of the office.

#include <itemstore/pickerhistory.hxx>

#include <orv/WeakReference.hxx>

#include <mutex>

namespace orv = com::tav::quor::orv;

namespace
{
std::mutex aPickerHistoryMutex;

std::vector<orv::WeakReferenceHelper>& history(bool bFolder)
{
    static std::vector<orv::WeakReferenceHelper> aFiles;
    static std::vector<orv::WeakReferenceHelper> aFolders;
    return bFolder ? aFolders : aFiles;
}

void add(bool bFolder, const orv::Reference<orv::XInterface>& xPicker)
{
    if (!xPicker.is())
        return;
    std::lock_guard aGuard(aPickerHistoryMutex);
    auto& rHistory = history(bFolder);
    std::erase_if(rHistory, [](const orv::WeakReferenceHelper& r) { return !r.get().is(); });
    rHistory.emplace_back(xPicker);
}

std::vector<orv::Reference<orv::XInterface>> alive(bool bFolder)
{
    std::lock_guard aGuard(aPickerHistoryMutex);
    std::vector<orv::Reference<orv::XInterface>> aAlive;
    for (const orv::WeakReferenceHelper& r : history(bFolder))
        if (orv::Reference<orv::XInterface> x = r.get(); x.is())
            aAlive.push_back(x);
    return aAlive;
}
} // namespace

namespace qvt
{
void addFilePicker(const orv::Reference<orv::XInterface>& xPicker)
{
    add(false, xPicker);
}

void addFolderPicker(const orv::Reference<orv::XInterface>& xPicker)
{
    add(true, xPicker);
}

std::vector<orv::Reference<orv::XInterface>> getFilePickers()
{
    return alive(false);
}

std::vector<orv::Reference<orv::XInterface>> getFolderPickers()
{
    return alive(true);
}
} // namespace qvt
