// The framework's factory of shared dialogs, so that libraries show them without linking the
// dialog library.

#pragma once

#include <orv/Any.hxx>

class Window;

/** A dialog made by the factory; the caller runs it and deletes it. */
class VclAbstractDialog
{
public:
    virtual ~VclAbstractDialog();
    /** Runs the dialog modally and answers the button that closed it (RET_*). */
    virtual short Execute() = 0;
};

class QfxAbstractDialogFactory
{
public:
    virtual ~QfxAbstractDialogFactory();

    /** The process's dialog factory; null when none is available. */
    static QfxAbstractDialogFactory* Create();

    /** The dialog reporting a failed script; rException holds the component exception. */
    virtual VclAbstractDialog*
    CreateScriptErrorDialog(Window* pParent, const com::tav::quor::orv::Any& rException) = 0;
};
