#include "FrameCounter.h"

namespace orbitraid::e2e {

FrameCounter::FrameCounter(unsigned long window)
    : window_(window), thread_([this](std::stop_token stop) {
          window_.CountFrames([this](long count) { shown_.store(count); }, stop);
      }) {}

FrameCounter::~FrameCounter() {
    thread_.request_stop();
    thread_.join();
}

}  // namespace orbitraid::e2e
