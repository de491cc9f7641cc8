// A library in the dialog library's place that lacks the factory entry.
extern "C" __attribute__((visibility("default"))) int SomethingElse()
{
    return 1;
}
