// Parses arbitrary text as a URL (and as a system path with the file protocol) and edits it.
#include <basetools/urlobj.hxx>

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const rtl::OUString text =
        rtl::OUString::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    for (int smart = 0; smart < 2; ++smart)
    {
        INetURLObject url = smart ? INetURLObject(text, INET_PROT_FILE) : INetURLObject(text);
        (void)url.GetMainURL();
        (void)url.GetMainURL(INetURLObject::DECODE_WITH_CHARSET);
        (void)url.GetURLNoPass();
        (void)url.GetHost();
        (void)url.GetMark();
        for (sal_Int32 i = -1; i < url.getSegmentCount() && i < 8; ++i)
            (void)url.getName(i);
        (void)url.getBase();
        (void)url.getExtension();
        (void)url.getFSysPath();
        url.setExtension(rtl::OUString(u"inf"));
        url.Append(text);
        url.removeSegment();
        url.setFinalSlash();
        url.removeFinalSlash();
        // The URL we make parses again to itself.
        if (!url.HasError())
        {
            INetURLObject again(url.GetMainURL());
            if (again.HasError() || again.GetMainURL() != url.GetMainURL())
                __builtin_trap();
        }
    }
    return 0;
}
