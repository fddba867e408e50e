// The dictionary in an editor window, and the hidden one that serves as the
// clipboard.
#include "app/gear_app.h"

void TGearApp::OpenClipboard() {}
