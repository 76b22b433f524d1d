// Gives freed heap pages back to the system. The launcher keeps running beside the game, so
// after heavy steps (downloads, natives extraction) it returns what it no longer needs.
#pragma once

namespace orv::platform {

void trim_working_set();

}  // namespace orv::platform
