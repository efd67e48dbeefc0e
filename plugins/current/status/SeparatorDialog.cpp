// The separators part's dialog: the transparency separator sheets. Linked only into the models
// that have separator sheets.
#include <productplugin/FinishingDialogs.h>

#include <productplugin/ModelProfile.h>

#include "PlainDialog.h"

KEST_PLAIN_FEATURE_DIALOG(InvokeSeparatorDialog, SeparatorDialogOK, SeparatorDialogCancel,
                          "SeparatorsDialog", kest::ActiveModel().dialogFeatures.separators.list())
