// The object that owns one of the code's precompiled headers (kest_code_headers in
// KestBuild.cmake): compiled with the flags of the code that reuses the header, it defines nothing.
