#include "reports/batch_parameters.h"

#include "common/errors.h"
#include "common/input_file.h"
#include "common/text_reader.h"

namespace zolk {

namespace {

constexpr std::size_t kFieldText = 60;

void ReadLines(TextReader& lex, BatchParameters& v) {
  lex.SkipLine();  // line 1: a title, ignored
  auto integerLine = [&](int& value) {
    value = lex.ReadInteger();
    lex.SkipLine();
  };
  auto realLine = [&](std::initializer_list<Extended*> values) {
    for (Extended* value : values) *value = lex.ReadReal();
    lex.SkipLine();
  };
  integerLine(v.phases);
  integerLine(v.sensitivityNode);
  integerLine(v.outputNode);
  realLine({&v.samplingFrequency});
  integerLine(v.samplingMode);
  realLine({&v.minimumFrequency, &v.maximumFrequency});
  realLine({&v.minimumGain, &v.maximumGain});
  realLine({&v.minimumDelay, &v.maximumDelay});
  integerLine(v.scale);
  integerLine(v.frequencyUnit);
  integerLine(v.segments);
  integerLine(v.doSensitivity);
  realLine({&v.variability});
  realLine({&v.minimumVoltage, &v.maximumVoltage});
  v.firstPhaseStep = lex.ReadInteger();
  v.phaseSteps = lex.ReadInteger();
  integerLine(v.segmentsPerPhase);
  integerLine(v.input);
  integerLine(v.plotInput);
  v.inputFile = lex.ReadRestOfLine().substr(0, kFieldText);
  realLine({&v.amplitude, &v.sinFrequency, &v.sinPhase});
  integerLine(v.response);
  integerLine(v.continuation);
}

}  // namespace

BatchReadResult ReadBatchParameters(std::istream& in, const std::string& name) {
  BatchReadResult result;
  TextReader reader(in, name);
  try {
    ReadLines(reader, result.values);
  } catch (const RunTimeErrorException& e) {
    // The reader's only run-time error: a token that is not a number.
    result.status = BatchReadStatus::MalformedNumber;
    result.where = e.where();
  }
  return result;
}

BatchReadResult ReadBatchFile(const std::string& name) {
  InputFile file;
  if (!file.Open(name)) {
    BatchReadResult result;
    result.status = file.Missing() ? BatchReadStatus::NotFound : BatchReadStatus::CannotOpen;
    result.where = file.Reason();
    return result;
  }
  return ReadBatchParameters(file.Stream(), name);
}

}  // namespace zolk
