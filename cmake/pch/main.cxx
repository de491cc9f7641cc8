// The programs and libraries that carry the shared precompiled headers; never run or loaded.
int main()
{
    return 0;
}
