// The office's automatic recovery (service "com.tav.quor.frame.AutoRecovery").
#pragma once

#include <com/tav/quor/orv/XComponentContext.hxx>
#include <orv/Reference.hxx>

namespace desktop
{
inline constexpr char16_t AUTO_RECOVERY_IMPLEMENTATION_NAME[] =
    u"com.tav.quor.comp.framework.AutoRecovery";
inline constexpr char16_t AUTO_RECOVERY_SERVICE_NAME[] = u"com.tav.quor.frame.AutoRecovery";

// An XDispatch over the one recovery of the process: "vnd.tav.quor.autorecovery:/
// setAutoSaveState" with "AutoSaveState" (bool) suspends or resumes the automatic copies,
// "vnd.tav.quor.autorecovery:/doAutoSave" writes them at once.
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createAutoRecovery(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext);

// While the document windows run: every GetAutoSaveMinutes of wall time (the loop's clock is
// virtual) a recovery copy of each modified document of the desktop goes into the user's
// folder, unless the save options' automatic saving is off or the recovery is suspended.
void StartAutoRecovery(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext);
void StopAutoRecovery();
} // namespace desktop
