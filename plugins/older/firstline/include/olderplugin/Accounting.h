// The first line's job-based accounting: its set-up dialog over the shared print-time accounting.
#pragma once

#include <olderplugin/JobAccounting.h>

extern "C" {
void InvokeAccountingDialog();
void AccountingOk();
void AccountingCancel();
void CheckAccountingSystem();
void SwapJBAPromptInfoBoxes();
void SwapJBADefInfoBoxes();
void ValidateDefUserID();
void ValidateDefAccountID();
}
