// Reading what the scan helper writes back (scanprotocol.hxx): the result, the byte count and
// the bytes, taken as untrusted as any outside input (a helper may be another program, or cut
// short by a crash).
#pragma once

#include "scanprotocol.hxx"

#include <sal/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace twainscan
{

struct Reply
{
    protocol::Result eResult = protocol::Result::FAILED;
    std::vector<sal_uInt8> aBytes;
};

/** Fills exactly nSize bytes at pData, or answers false (the stream ended, or a deadline). */
inline constexpr std::size_t MAX_REASON_BYTES = 1000;

using ReadExactly = std::function<bool(void* pData, std::size_t nSize)>;

/** One answer read through rRead; none when it is cut short or makes no sense (an unknown
    result, more bytes than any answer has). The bytes are taken as they arrive: a count that
    promises more than comes allocates no more than came. */
std::optional<Reply> readReply(const ReadExactly& rRead);

/** The device names of a "devices" answer, a line each; an empty name, or one with a control
    byte (a NUL would cut the name handed to the helper's scan), is dropped. */
std::vector<std::string> deviceNames(const std::vector<sal_uInt8>& rBytes);

/** The reason of a failed answer as a person reads it: control bytes but line ends dropped,
    cut at MAX_REASON_BYTES. */
std::string failureText(const std::vector<sal_uInt8>& rBytes);

} // namespace twainscan
