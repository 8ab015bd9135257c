// "informations": the program's identification, its credits and the free memory.
#include "shell/information_command.h"

#include "common/number_text.h"
#include "shell/program.h"

namespace zolk {

void InformationCommand(Program& p) {
  static const char* const kLines[] = {
      "ZOLK - version 1.7 of 04/07/2004",
      "Z-domain analysis of switched-current filters",
      "Extended precision; Real mode",
      // Credits: who, where (two lines), how to reach them (two lines), mail.
      "The ZOLK developers",
      "ZOLK project",
      "z-domain analysis tools",
      "Project home:",
      "the ZOLK source repository",
      "Issues and mail: through the project tracker",
  };
  for (const char* line : kLines) p.log.WriteMessage(line);
  p.log.WriteMessage("Free memory: " + IntText(static_cast<long>(p.memory.FreeTotal())) +
                     " bytes\n\r");
}

}  // namespace zolk
