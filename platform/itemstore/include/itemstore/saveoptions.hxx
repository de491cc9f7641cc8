// How the office writes documents. Whether XML streams are indented and whether documents are
// saved automatically are kept, for the process; off until a caller (a set-up, a test) turns
// them on.

#pragma once

class QvtSaveOptions
{
public:
    bool IsPrettyPrinting() const;
    static void SetPrettyPrinting(bool bOn);
    bool IsAutoSave() const;
    static void SetAutoSave(bool bOn);
    // Minutes between the automatic recovery copies (at least 1; 10 until set).
    unsigned GetAutoSaveMinutes() const;
    static void SetAutoSaveMinutes(unsigned nMinutes);
};
