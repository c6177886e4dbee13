#include "screens/ui_state.h"

// The menu pages are not built yet: no page is drawn and no widget acts.
void UpdateScreens(int) {}
