// The main window's routines in which the second line's variants differ from the line's own
// model: the Defaults button, the paper type's warning and the installed finisher's blocks.
#pragma once

#include <olderplugin/PaperTypeWarning.h>
#include <olderplugin/SecondLineVariant.h>

namespace older::secondline {

// Defaults: the N-up selection back to one page, then every list to its defaults in the
// variants' order (the installable options only in the queue settings modes).
void SetVariantDefaults();
// The hole punched paper's warning (with its note when a punch unit would erase the margin
// too), then the paper summary.
void UpdateVariantPaperType(const SecondLineVariant& variant);
// The finishing blocks of the installed finisher; a finisher that cannot be read changes none.
void ShowVariantFinisherBlocks(const SecondLineVariant& variant);
// Both for the started model (its variant's alternatives of the line's callbacks).
void VariantPaperTypeChosen();
void VariantFinisherChosen();

}  // namespace older::secondline
