// The scan helper's answers read and taken apart.
#include "scanreply.hxx"

#include <algorithm>

namespace twainscan
{
namespace
{
// Bytes taken at a time: a count from the helper is no promise that as many come.
constexpr std::size_t CHUNK = std::size_t(1) << 20;
} // namespace

std::optional<Reply> readReply(const ReadExactly& rRead)
{
    sal_uInt32 nResult = 0;
    sal_uInt64 nSize = 0;
    // Both fields are read before either is judged, and the code is checked before the cast below,
    // so a Result outside the three enumerators never leaves here.
    if (!rRead(&nResult, sizeof nResult) || !rRead(&nSize, sizeof nSize) ||
        nResult > sal_uInt32(protocol::Result::FAILED) || nSize > protocol::MAX_ANSWER_BYTES)
        return std::nullopt;
    Reply aReply{protocol::Result(nResult), {}};
    // Memory grows only as bytes arrive: 2.5 MiB comes as 1, 1 and 0.5. A count of 0 skips the
    // loop and is still a valid, empty answer.
    while (aReply.aBytes.size() < nSize)
    {
        const std::size_t nDone = aReply.aBytes.size();
        const std::size_t nNext = std::min<std::size_t>(CHUNK, std::size_t(nSize) - nDone);
        aReply.aBytes.resize(nDone + nNext);
        if (!rRead(aReply.aBytes.data() + nDone, nNext))
            return std::nullopt;
    }
    return aReply;
}

// A name counts only once its newline has come, and one holding a control byte is dropped whole
// rather than shortened. So "a\n\nb\tc\nd" yields just "a".
std::vector<std::string> deviceNames(const std::vector<sal_uInt8>& rBytes)
{
    std::vector<std::string> aNames;
    std::string aName;
    bool bSound = true;
    for (const sal_uInt8 c : rBytes)
    {
        if (c == '\n')
        {
            if (bSound && !aName.empty())
                aNames.push_back(aName);
            aName.clear();
            bSound = true;
        }
        else if (c < 0x20 || c == 0x7f)
            bSound = false;
        else
            aName.push_back(char(c));
    }
    return aNames;
}

// Control bytes are left out and runs of newlines shrink to one, with none at either end:
// "\nno\n\npaper\n" becomes "no\npaper". The result may be empty, for which SaneSource puts in a
// text of its own.
std::string failureText(const std::vector<sal_uInt8>& rBytes)
{
    std::string aText;
    for (const sal_uInt8 c : rBytes)
    {
        if (aText.size() >= MAX_REASON_BYTES)
            break;
        if (c >= 0x20 && c != 0x7f)
            aText.push_back(char(c));
        else if (c == '\n' && !aText.empty() && aText.back() != '\n')
            aText.push_back('\n');
    }
    while (!aText.empty() && aText.back() == '\n')
        aText.pop_back();
    return aText;
}

} // namespace twainscan
