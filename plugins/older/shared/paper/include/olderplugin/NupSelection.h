// N-up and booklet layout buttons of the older lines' layout tab.
#pragma once

namespace older {

// The N-up button last chosen (1 to 6, insensitive).
extern int currentNupButton;
void UpdateNUPSelection(int position, bool select);

}  // namespace older

extern "C" {
void SelectNupRadio1();
void SelectNupRadio2();
void SelectNupRadio4();
void SelectNupRadio6();
void SelectNupRadio9();
void SelectNupRadio16();
void SelectBookletLayout();
}
