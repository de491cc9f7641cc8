// The view shell hint's type information.

#include <viewshell/viewshellhint.hxx>

namespace qd
{
TYPEINIT1(ViewShellHint, QfxHint);
}
