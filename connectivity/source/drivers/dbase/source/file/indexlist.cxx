// Reads and changes the index list of a table: the ".inf" file that names its NDX files.
#include <dbase/indexlist.hxx>

#include <dbase/rawfile.hxx>

#include <basetools/config.hxx>

#include <filesystem>

namespace connectivity::dbase
{

namespace
{
const rtl::OString INDEX_LIST_GROUP("dBase III");

std::string utf8(const rtl::OUString& s)
{
    return s.toUtf8().getStr();
}

rtl::OUString pathToOUString(const std::string& path)
{
    return rtl::OUString(path.data(), sal_Int32(path.size()), RTL_TEXTENCODING_UTF8);
}

// Goes by the first three letters alone and minds case, so "NDX1" and "NDX27" count and "ndx1"
// does not. The length test must come first because the view reads three bytes.
bool isIndexKey(const rtl::OString& name)
{
    return name.getLength() >= 3 && std::string_view(name.getStr(), 3) == "NDX";
}
} // namespace

std::string indexListPathFor(const std::string& tablePath)
{
    auto slash = tablePath.find_last_of('/');
    auto dot = tablePath.find_last_of('.');
    // A dot starts an extension only when it comes after the last slash: "/data/t.dbf" gives
    // "/data/t.inf", but "/data/a.b/table" has no extension and gives "/data/a.b/table.inf".
    std::string base = (dot != std::string::npos && (slash == std::string::npos || dot > slash))
                           ? tablePath.substr(0, dot)
                           : tablePath;
    return base + ".inf";
}

// Returns the names without their extension, in list order. An entry is dropped without an error
// when its value is not a plain file name ending in ".ndx" or no regular file of that name lies
// beside the list.
std::vector<rtl::OUString> readIndexList(const std::string& listPath, rtl_TextEncoding encoding)
{
    std::vector<rtl::OUString> names;
    if (!std::filesystem::exists(listPath))
        return names;
    const std::filesystem::path folder = std::filesystem::path(listPath).parent_path();
    Config list(pathToOUString(listPath));
    list.SetGroup(INDEX_LIST_GROUP);
    for (sal_uInt16 i = 0; i < list.GetKeyCount(); ++i)
    {
        if (!isIndexKey(list.GetKeyName(i)))
            continue;
        const rtl::OString value = list.ReadKey(i);
        const std::string file = utf8(rtl::OStringToOUString(value, encoding));
        // More than four bytes leaves something before the extension: "a.ndx" passes, ".ndx" alone
        // does not.
        if (!isPlainFileName(file) || file.size() <= 4 ||
            file.compare(file.size() - 4, 4, ".ndx") != 0)
            continue;
        // With an error_code a lookup that fails counts as no file instead of throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(folder / file, ec))
            continue;
        names.push_back(rtl::OStringToOUString(value.copy(0, value.getLength() - 4), encoding));
    }
    return names;
}

// The name and its encoding are checked before the list is opened, so a refused name changes
// nothing. caseSensitive governs how existing keys are matched against a new key, not how index
// names compare.
void addToIndexList(const std::string& listPath, const rtl::OUString& indexName,
                    rtl_TextEncoding encoding, bool caseSensitive)
{
    const rtl::OUString value = indexName + u".ndx";
    if (!isPlainFileName(utf8(indexName)) || !isPlainFileName(utf8(value)))
        throw DbaseFileError(DbaseFileError::Kind::Unsupported, listPath,
                             "index name " + utf8(indexName) + " is not a file name");
    rtl::OString encoded;
    // The two flags make the conversion fail on a character the encoding lacks; a substitute would
    // put the name of another file in the list.
    if (!value.convertToString(&encoded, encoding,
                               RTL_UNICODETOTEXT_FLAGS_UNDEFINED_ERROR |
                                   RTL_UNICODETOTEXT_FLAGS_INVALID_ERROR))
        throw DbaseFileError(DbaseFileError::Kind::Unencodable, listPath,
                             "index name " + utf8(indexName));
    Config list(pathToOUString(listPath));
    list.SetGroup(INDEX_LIST_GROUP);
    const sal_uInt16 count = list.GetKeyCount();
    rtl::OString candidate;
    // Starts one past the number of keys and moves up to a free number. With NDX1 and NDX3 present
    // the count is 2, NDX3 is taken and NDX4 is used.
    for (sal_uInt32 n = count + 1;; ++n)
    {
        candidate = rtl::OString("NDX") + rtl::OString::number(sal_Int32(n));
        bool taken = false;
        for (sal_uInt16 i = 0; i < count && !taken; ++i)
        {
            const rtl::OString name = list.GetKeyName(i);
            taken = caseSensitive ? name == candidate : name.equalsIgnoreAsciiCase(candidate);
        }
        if (!taken)
            break;
    }
    list.WriteKey(candidate, encoded);
    if (!list.Flush())
        throw DbaseFileError(DbaseFileError::Kind::Io, listPath, "cannot write the index list");
}

// Deletes the first entry whose decoded value equals the name plus ".ndx" exactly. False means
// there is no list or no such entry, and nothing is written.
bool removeFromIndexList(const std::string& listPath, const rtl::OUString& indexName,
                         rtl_TextEncoding encoding)
{
    if (!std::filesystem::exists(listPath))
        return false;
    const rtl::OUString value = indexName + u".ndx";
    Config list(pathToOUString(listPath));
    list.SetGroup(INDEX_LIST_GROUP);
    for (sal_uInt16 i = 0; i < list.GetKeyCount(); ++i)
    {
        const rtl::OString name = list.GetKeyName(i);
        if (isIndexKey(name) && rtl::OStringToOUString(list.ReadKey(i), encoding) == value)
        {
            list.DeleteKey(name);
            if (!list.Flush())
                throw DbaseFileError(DbaseFileError::Kind::Io, listPath,
                                     "cannot write the index list");
            return true;
        }
    }
    return false;
}

} // namespace connectivity::dbase
