// A started program on the headless display, for driving the shell in-process: the
// real screen objects and callbacks, with scripted input where a test needs the event
// loop.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/menus.h"
#include "shell/program.h"
#include "ui/objects.h"

namespace zolk::test {

class ShellSession {
public:
  // `display` replaces the headless display (a test's stand-in for a window).
  explicit ShellSession(const std::vector<std::string>& args = {}, const std::string& script = "",
                        std::unique_ptr<Display> display = nullptr) {
    std::string error;
    std::vector<std::string> all = {"--video", "headless"};
    all.insert(all.end(), args.begin(), args.end());
    if (ParseCommandLine(all, line, error) != CommandLineStatus::Run) ADD_FAILURE() << error;
    program = std::make_unique<Program>(display ? std::move(display) : MakeDisplay("headless", error));
    if (!script.empty() && !program->input.ParseScript(script, error)) ADD_FAILURE() << error;
    program->Start(line);
  }

  Program& p() { return *program; }
  ScreenObjects& s() { return program->screen; }
  Ui& ui() { return program->ui; }

  // A menu choice as the menu itself reports it.
  void Choose(MainMenuItem item) { Choose(*s().MainMenu, Number(item)); }
  void Choose(PlotMenuItem item) { Choose(*s().PlotMenu, Number(item)); }
  void Choose(MessageMenuItem item) { Choose(*s().MessageMenu, Number(item)); }
  void Choose(UiObject& menu, int item) {
    menu.list.currentItem = item;
    CallBack(program->ui, menu.ActionCallback, menu);
  }
  // The action a button or field runs after the user has finished with it.
  void Finish(UiObject& object) { CallBack(program->ui, object.ActionCallback, object); }
  // "Read" of the netlist at `path`, then "Analyze", as the user presses them.
  void ReadAndAnalyse(const std::string& path) {
    s().filename->edit.text = path;
    Finish(*s().readButton);
    Finish(*s().analyzeButton);
  }

  // Everything written to the message log so far, oldest first; LogSince(mark) what
  // came after an earlier LogText().size().
  std::string LogText() const;
  std::string LogSince(std::size_t mark) const { return LogText().substr(mark); }

  // The open windows from the top down.
  std::vector<UiObject*> Stack() const {
    std::vector<UiObject*> stack;
    UiObject* w = program->ui.topWindow;
    if (!w) return stack;
    do {
      stack.push_back(w);
      w = w->frame.below;
    } while (w != program->ui.topWindow && stack.size() < 32);
    return stack;
  }
  std::string StackTitles() const {
    std::string titles;
    for (UiObject* w : Stack()) titles += (titles.empty() ? "" : " / ") + w->title;
    return titles;
  }

  CommandLine line;
  std::unique_ptr<Program> program;
};

}  // namespace zolk::test
