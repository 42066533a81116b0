#pragma once

// On a server without a desktop session XDG_RUNTIME_DIR is unset, and Qt says so on every
// start, which reads like a fault. When it is unset, a runtime folder of this user's (owner
// only, as Qt requires) stands in. Call before the application object is made.
void ensureRuntimeFolder();
