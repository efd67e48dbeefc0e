// The second line's device accounting is the shared one (shared/deviceaccounting).
#pragma once

#include <olderplugin/DeviceAccounting.h>
#include <olderplugin/SecondLine.h>
