// The formula's pictures for its container: the one shown while it is not active and the one
// drawn while it is edited in place.
#pragma once

#include <basetools/gen.hxx>

#include <vector>

class QmDocShell;
class Window;

// The formula's picture as PNG bytes, at the screen's resolution for its own size: what a
// container shows for the object while it is not active.
std::vector<sal_uInt8> QmRenderFormulaPNG(QmDocShell& rDoc);

// The command line's height in pixels while a formula is edited in place.
constexpr long QM_INPLACE_COMMAND_HEIGHT = 60;

// Draws the formula into rWindow, scaled so that the whole of it fits the window.
void QmPaintFormulaFitted(QmDocShell& rDoc, Window& rWindow);
