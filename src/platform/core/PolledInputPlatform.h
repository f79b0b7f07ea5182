#pragma once
// The input queries, answered alike by every platform: first take the
// window-system messages that are waiting, then read the input state they
// were applied to.

#include "platform/Platform.h"
#include "platform/core/InputState.h"

namespace orbitraid {

class PolledInputPlatform : public Platform {
public:
    int KeyHitCount(int code) final {
        ProcessWaitingMessages();
        return input_.TakeKeyHits(code);
    }
    bool IsKeyDown(int code) final {
        ProcessWaitingMessages();
        return input_.IsKeyDown(code);
    }
    int ButtonHitCount(int button) final {
        ProcessWaitingMessages();
        return input_.TakeButtonHits(button);
    }
    int WheelPosition() final {
        ProcessWaitingMessages();
        return input_.WheelPosition();
    }
    int PointerX() final {
        ProcessWaitingMessages();
        return input_.PointerX();
    }
    int PointerY() final {
        ProcessWaitingMessages();
        return input_.PointerY();
    }

protected:
    // Applies the messages that are waiting to input_; WindowClosed once the
    // window has been closed.
    virtual void ProcessWaitingMessages() = 0;

    InputState input_;
};

}  // namespace orbitraid
