// Traffic that differs by direction: download and upload at rates of their own, between a
// network namespace that the helper script two_way_traffic.sh makes for this object and
// this machine's end of the veth pair that joins them. Over loopback every byte counts as
// received and as sent, so only this traffic tells the download from the upload.
//
// The helper is a Linux program: under Wine a Windows process can start it (Wine runs a
// Unix executable it is asked to run) but gets no handle to it, so the two talk through
// files in a folder of their own. It needs root and iproute2; without them, or on real
// Windows, Running() is false and WhyNot() says why.
#pragma once

#include "tests/e2e/wait_win.h"

#include <cstdint>
#include <string>

namespace skein::e2e {

class TwoWayTraffic {
  public:
    // Starts the traffic and waits until it flows; it stops by itself after `limit`.
    TwoWayTraffic(std::int64_t downloadBytesPerSecond, std::int64_t uploadBytesPerSecond,
                  Millis limit);
    // Stops the traffic and waits until the namespace and the pair are gone.
    ~TwoWayTraffic();
    TwoWayTraffic(const TwoWayTraffic&) = delete;
    TwoWayTraffic& operator=(const TwoWayTraffic&) = delete;

    bool Running() const { return running_; }
    const std::string& WhyNot() const { return whyNot_; }

  private:
    std::string File(const char* name) const;

    std::string folder_; // Windows path of the folder shared with the helper
    bool started_ = false;
    bool running_ = false;
    std::string whyNot_;
};

} // namespace skein::e2e
