// Switching to another machine's archive and dictionary, named by a file
// the user picks.
#include "app/gear_app.h"

void TGearApp::ChooseArchive() {}
