// The actions run after the user has finished with a parameter field. They only clear
// validity flags (and open a form, for "Do sensitivity analysis"), so that the next
// command that needs a result computes it again. None redraws anything.
#pragma once

namespace zolk {

struct Program;

void InvalidateNumerator(Program& program);
void InvalidateAnalysis(Program& program);
void InvalidateFrequencyResponse(Program& program);
void InvalidateRoots(Program& program);
void InvalidateTransient(Program& program);
void InvalidateResponses(Program& program);
void InvalidateNetlist(Program& program);
// "Output node for sensitivity" is copied into the numerator's "Output node".
void CopySensitivityNode(Program& program);
// "Do sensitivity analysis": "yes" keeps a curve that already carries deviations,
// otherwise marks the curve for recomputation, and opens FrequencyForm; "no" drops the
// deviation curves.
void SensitivityChoiceAction(Program& program);

}  // namespace zolk
