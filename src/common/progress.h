// What a long computation (a root search, a frequency sweep, a transient run, the
// analysis itself) is given to stay responsive: whether a key is waiting, which stops it
// where its Part says (the key is not read; the event loop gets it afterwards), and a way
// to show the screen drawn so far. Tests and batch runs pass an empty one.
#pragma once
#include <functional>

namespace zolk {

struct Progress {
  std::function<bool()> keyWaiting;  // a key is waiting for the program; it is not read
  std::function<void()> present;     // show the screen as it is now

  bool KeyWaiting() const { return keyWaiting && keyWaiting(); }
  void Present() const {
    if (present) present();
  }
};

}  // namespace zolk
