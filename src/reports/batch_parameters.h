// The batch parameter file: 22 lines of values that fill the parameter forms, name the
// response to compute and say whether the program goes on interactively. Each value is
// the next blank-separated token (so an empty line shifts the later values); whatever
// follows the values of a line is a comment; a value missing at the end reads as 0.
#pragma once
#include <istream>
#include <string>

#include "common/extended.h"

namespace zolk {

// The values in file order; option numbers are 1-based and taken without limits.
struct BatchParameters {
  int phases = 0;           // line 2: "Number of phases"
  int sensitivityNode = 0;  // 3: "Output node for sensitivity"
  int outputNode = 0;       // 4: "Output node"
  Extended samplingFrequency = 0;  // 5
  int samplingMode = 0;            // 6
  Extended minimumFrequency = 0, maximumFrequency = 0;  // 7
  Extended minimumGain = 0, maximumGain = 0;            // 8
  Extended minimumDelay = 0, maximumDelay = 0;          // 9
  int scale = 0;          // 10
  int frequencyUnit = 0;  // 11
  int segments = 0;       // 12
  int doSensitivity = 0;  // 13
  Extended variability = 0;                         // 14
  Extended minimumVoltage = 0, maximumVoltage = 0;  // 15
  int firstPhaseStep = 0, phaseSteps = 0, segmentsPerPhase = 0;  // 16
  int input = 0;          // 17
  int plotInput = 0;      // 18: the "Plot" choice of the transient form
  std::string inputFile;  // 19: the whole line, at most 60 characters
  Extended amplitude = 0, sinFrequency = 0, sinPhase = 0;  // 20
  int response = 0;      // 21: 1 the frequency response, else the transient response
  int continuation = 0;  // 22: 1 go on interactively, else end
};

enum class BatchReadStatus {
  Read,
  NotFound,         // no regular file of that name is there
  CannotOpen,       // the file is there but opening it failed (too many open files, ...)
  MalformedNumber,  // a token is no valid number: "Invalid numerical format"
};

struct BatchReadResult {
  BatchReadStatus status = BatchReadStatus::Read;
  BatchParameters values;  // complete when status is Read; else as far as it was read
  // MalformedNumber: `f.bat line 6: "abc"`; CannotOpen: the system's reason.
  std::string where;
};

// Reads the 22 lines from a stream; `name` is the file named in the messages.
BatchReadResult ReadBatchParameters(std::istream& in, const std::string& name = "");
// Opens the named file as given (only a regular file: a FIFO or a device would hang the
// reader or never end) and reads it.
BatchReadResult ReadBatchFile(const std::string& name);

}  // namespace zolk
