// The netlist reader: turns a .net file into the circuit model, echoing every element
// into the log and ending with the summary of the system of equations. Structural
// errors are fatal; a malformed number is the run-time error "Invalid numerical format".
#pragma once
#include <string>

#include "circuit/circuit_model.h"
#include "common/extended.h"
#include "common/message_sink.h"

namespace zolk {

// The fields of the MOSFET form, which decide how an M line is expanded.
struct MosfetParameters {
  int capacitances = 1;      // "Cgs,Cgd": 1 "1,0", 2 "proportional to Gm"
  Extended cgsPerGm = 1;     // "Cgs for Gm=1"
  Extended cgdPerGm = 0.01;  // "Cgd for Gm=1"
  int drainConductance = 1;  // "Gds": 1 "as read", 2 "proportional to Gm"
  Extended gdsPerGm = 0.01;  // "Gds for Gm=1"
};

constexpr int kProportionalToGm = 2;

struct NetlistReadResult {
  bool opened = false;   // false: "* File NAME not found" was written, nothing changed
  std::string fileName;  // the name as opened (".net" appended when it had no '.'), cut to 60
  // The name up to the first '.' of its file-name part, directories kept: the stem of
  // the report and selection files, which belong next to the netlist.
  std::string baseName;
};

// Where the file-name part of a path starts: after its last '/'.
std::size_t FileNameStart(const std::string& path);
// The circuit's title in reports and plots: the file-name part of the base name.
std::string CircuitTitle(const std::string& baseName);

// Reads the named netlist into `circuit` (replaced only on success), echoing into `log`,
// including the summary lines of FinishCircuit. `phases` is the number of clock phases
// the circuit is described in (1 to 16).
NetlistReadResult ReadNetlist(const std::string& name, int phases, const MosfetParameters& mosfet,
                              Circuit& circuit, MessageSink& log);

}  // namespace zolk
