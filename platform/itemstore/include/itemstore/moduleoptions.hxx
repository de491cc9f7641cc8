// Which of the office's modules are installed. All are, unless a caller (a set-up, a test)
// says otherwise for the process.

#pragma once

class QvtModuleOptions
{
public:
    enum class Module
    {
        Brevant, // presentations
        Draw,
        Kolv, // spreadsheets
        Chart,
        Math // formulas
    };

    bool IsBrevant() const { return IsModuleInstalled(Module::Brevant); }
    bool IsDraw() const { return IsModuleInstalled(Module::Draw); }
    bool IsKolv() const { return IsModuleInstalled(Module::Kolv); }
    bool IsChart() const { return IsModuleInstalled(Module::Chart); }
    bool IsMath() const { return IsModuleInstalled(Module::Math); }

    static bool IsModuleInstalled(Module eModule);
    static void SetModuleInstalled(Module eModule, bool bInstalled);
};
