#include <viewshell/viewshellhint.hxx>

namespace qd
{
TYPEINIT1(ViewShellHint, QfxHint);
}
