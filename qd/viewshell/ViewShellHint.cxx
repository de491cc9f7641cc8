/*
 * Gives ViewShellHint its runtime type information, with QfxHint as the base.
 */
#include <ViewShellHint.hxx>

namespace qd
{
TYPEINIT1(ViewShellHint, QfxHint);
}
