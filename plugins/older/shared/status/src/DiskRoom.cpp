#include <olderplugin/PrinterStatus.h>

int savedJobDiskRoom = 99;
