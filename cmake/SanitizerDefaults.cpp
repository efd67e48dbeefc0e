// Linked into every program of the sanitized build. Renderer libraries, older plugins and their
// fixtures define the same exported data names on purpose: they are opened RTLD_GLOBAL and one
// definition serves them all. AddressSanitizer reports a name defined twice only when the
// definitions differ in size, which is still a fault.
extern "C" const char* __asan_default_options()
{
    return "detect_odr_violation=1";
}
