// The program that owns the test programs' precompiled header (kest_test_headers in
// KestBuild.cmake): compiled with their flags, it is never run.
int main()
{
    return 0;
}
