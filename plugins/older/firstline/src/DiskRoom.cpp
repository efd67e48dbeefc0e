/*
 * Defines one global integer, already 99 before any dynamic initialiser runs.
 */
#include <olderplugin/FirstLine.h>

int savedJobDiskRoom = 99;
