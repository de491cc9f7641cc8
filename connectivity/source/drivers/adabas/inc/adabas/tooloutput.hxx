// Reading what the Adabas tools print: lines, tokens, leading numbers, the server state.

#pragma once

#include <sal/types.h>

#include <string>
#include <vector>

namespace connectivity::adabas
{

/** The lines of a tool's output, without their line ends (LF or CR LF). */
std::vector<std::string> linesOf(const std::string& rText);

/** The tokens of a line split at every separator (two in a row make an empty token). */
std::vector<std::string> tokensOf(const std::string& rLine, char cSeparator);

/** The leading signed decimal integer of a line; 0 without one or beyond 32 bits. */
sal_Int32 leadingInteger(const std::string& rLine);

enum class ServerState
{
    Warm,
    Cold,
    Offline
};

/** The state the console shows: the first line naming WARM or COLD decides (WARM first). */
ServerState serverStateOf(const std::string& rConsoleOutput);

} // namespace connectivity::adabas
