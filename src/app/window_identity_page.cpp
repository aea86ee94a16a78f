// The page's window is its canvas: the page's title, manifest and icons name
// it, so there is nothing to set.
#include "app/window_identity.h"

void setWindowIdentity() {}
