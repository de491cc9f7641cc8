#pragma once

// How the office writes documents. Only whether XML streams are indented is kept, for the
// process; off until a caller (a set-up, a test) turns it on.

class QvtSaveOptions
{
public:
    bool IsPrettyPrinting() const;
    static void SetPrettyPrinting(bool bOn);
};
