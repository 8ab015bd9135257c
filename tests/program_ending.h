// How a piece of work ended, for tests: normally, through FatalError (with its message)
// or through a run-time error (with its exit-report code and message). Tests then compare
// the ending instead of each writing its own try and catch.
#pragma once
#include <string>
#include <utility>

#include "common/errors.h"

namespace zolk::test {

struct Ending {
  std::string fatal;           // the fatal error's message, empty when none
  int runTimeCode = 0;         // the run-time error's code, 0 when none
  std::string runTimeMessage;  // its one-line report

  bool Normal() const { return fatal.empty() && runTimeCode == 0; }
};

template <class Work>
Ending EndingOf(Work&& work) {
  Ending ending;
  try {
    std::forward<Work>(work)();
  } catch (const FatalErrorException& e) {
    ending.fatal = e.what();
  } catch (const RunTimeErrorException& e) {
    ending.runTimeCode = e.code();
    ending.runTimeMessage = e.what();
  }
  return ending;
}

}  // namespace zolk::test
