#pragma once
#include "platform/Platform.h"

namespace orbitraid {

// The game's main routine: start-up once, then title, match and result for
// ever. Run returns only by an exception: WindowClosed when the user closes
// the window, AssetError when a data file is unusable.
class TGame {
public:
    explicit TGame(Platform& platform);
    void Run();

private:
    Platform& platform_;
};

}  // namespace orbitraid
