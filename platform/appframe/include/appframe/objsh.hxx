#pragma once

// Document (object) shells and view shells, as far as the current ones are tracked.

#include <appframe/shell.hxx>

class QfxStyleSheetBasePool;

/** The framework's document shell. The current one is the document the user works on. */
class QfxObjectShell : public QfxShell
{
public:
    TYPEINFO_OVERRIDE();

    QfxObjectShell() = default;
    /** A dying shell stops being the current one. */
    ~QfxObjectShell() override;

    static QfxObjectShell* Current();
    static void SetCurrent(QfxObjectShell* shell);

    virtual QfxStyleSheetBasePool* GetStyleSheetPool() { return nullptr; }

    void SetModified(bool modified = true) { mbModified = modified; }
    bool IsModified() const { return mbModified; }
    void SetReadOnly(bool readOnly) { mbReadOnly = readOnly; }
    bool IsReadOnly() const { return mbReadOnly; }

private:
    bool mbModified = false;
    bool mbReadOnly = false;
};

/** The framework's view shell. The current one is the view the user works in. */
class QfxViewShell : public QfxShell
{
public:
    TYPEINFO_OVERRIDE();

    QfxViewShell() = default;
    /** A dying shell stops being the current one. */
    ~QfxViewShell() override;

    static QfxViewShell* Current();
    static void SetCurrent(QfxViewShell* shell);
};
