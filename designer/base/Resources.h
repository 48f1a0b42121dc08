#pragma once
// The resources compiled into this library (the error sound, the window icon) register only
// when asked, because the library is static.
void InitBaseResources();
