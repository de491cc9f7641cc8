// The field unit of the active module that the dialogs' metric fields show.
#pragma once

#include <guikit/field.hxx>

class QfxItemSet;

// The field unit of the active module; without a module or a set that says otherwise, the
// unit the host chose (centimetres until it chooses).
FieldUnit GetModuleFieldUnit(const QfxItemSet* pSet = nullptr);
// Set by the host for the module that becomes active.
void SetModuleFieldUnit(FieldUnit eUnit);
