/*
 * Hands the command line to kest::RunDriver and returns 0 after it.
 */
#include <kestrun/DriverStartup.h>

int main(int argc, char** argv)
{
    kest::RunDriver(argc, argv);
}
