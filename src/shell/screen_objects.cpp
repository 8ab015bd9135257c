// The menus and the windows of the program, created once in their fixed order, with the
// callbacks that serve them; the forms follow (form_table.cpp).
#include "shell/screen_objects.h"

#include "shell/frequency_commands.h"
#include "shell/menus.h"
#include "shell/pole_zero_commands.h"
#include "shell/form_builder.h"
#include "shell/program.h"
#include "shell/transient_commands.h"
#include "ui/objects.h"

namespace zolk {

namespace {

constexpr int kMessageLogCapacity = 10000;

// Item is the menu's own enum, so the rows and the starting item must come from the same menu.
// Items are added in row order, and currentItem is stored as a number: the main menu starts on
// FrequencyResponse, the other two on value 0.
template <typename Item>
UiObject& NewMenu(ObjectBuilder& build, const std::string& title, std::span<const MenuRow<Item>> rows,
                  Item currentItem, Callback action) {
  UiObject& menu = CreateObject(build, ObjectKind::Menu);
  menu.title = title;
  for (const MenuRow<Item>& row : rows) AddItem(build, row.text);
  menu.list.currentItem = Number(currentItem);
  menu.ActionCallback = std::move(action);
  return menu;
}

// Plots are drawn on black inside a white outline: the scheme's colours the other way
// round from every other object.
UiObject& NewPlotArea(Program& p, ObjectBuilder& build) {
  UiObject& area = NewArea(build, 0, 0);
  area.ink = p.ui.scheme.white;
  area.paper = p.ui.scheme.black;
  // PlotMenu is copied as a pointer here, so it must already exist; an area built before
  // BuildMenus would keep a null menu.
  area.contextMenu = p.screen.PlotMenu;
  return area;
}

// The callbacks hold p by reference and run long after this returns, so the Program must stay at
// its address while the menus can be used.
void BuildMenus(Program& p, ObjectBuilder& build) {
  ScreenObjects& s = p.screen;
  s.MainMenu = &NewMenu(build, "Main menu:", MainMenuRows(), MainMenuItem::FrequencyResponse,
                        [&p](UiObject& menu) { MainMenuCommand(p, menu); });
  s.PlotMenu = &NewMenu(build, "Plot menu:", PlotMenuRows(), PlotMenuItem{0},
                        [&p](UiObject& menu) { PlotMenuCommand(p, menu); });
  s.MessageMenu = &NewMenu(build, "Msg menu", MessageMenuRows(), MessageMenuItem{0},
                           [&p](UiObject& menu) { MessageMenuCommand(p, menu); });
}

// The last two numbers of a window are extents, not a corner: 320 + 319 = 639 and 240 + 239 = 479.
// The three smaller windows thus take three quarters of a 640 by 480 screen, while MainWindow
// takes its size from graphics, which must be running by now.
void BuildWindows(Program& p, ObjectBuilder& build) {
  ScreenObjects& s = p.screen;

  s.MessagesWindow = &NewWindow(build, "Messages", 320, 0, 319, 239, s.MainMenu);
  // Set before the text area is created, since CreateObject receives the capacity only through the
  // builder.
  build.textCapacity = kMessageLogCapacity;
  s.MessageLogArea = &CreateObject(build, ObjectKind::TextArea);
  s.MessageLogArea->stretchWidth = true;
  s.MessageLogArea->stretchHeight = true;
  s.MessageLogArea->contextMenu = s.MessageMenu;
  p.log.SetArea(s.MessageLogArea);

  s.MainWindow = &NewWindow(build, "ZOLK", 0, 0, p.graphics.MaxX(), p.graphics.MaxY(), s.MainMenu);
  s.MainWindow->frame.closable = false;
  // Draws the frequency response; nothing before an analysis.
  s.FrequencyPlotArea = &NewPlotArea(p, build);
  // Passes the area itself, where DeleteReference calls the same command with nullptr.
  s.FrequencyPlotArea->ActionCallback = [&p](UiObject& area) { FrequencyResponseCommand(p, &area); };
  s.FrequencyPlotArea->EventCallback = Run(p, FrequencyAreaEvents);

  s.PoleZeroWindow = &NewWindow(build, "Poles and Zeros", 0, 240, 319, 239, s.MainMenu);
  s.PoleZeroPlotArea = &NewPlotArea(p, build);
  s.PoleZeroPlotArea->ActionCallback = [&p](UiObject& area) { DrawPoleZeroArea(p, &area); };
  s.PoleZeroPlotArea->EventCallback = Run(p, PoleZeroAreaEvents);

  s.TransientWindow = &NewWindow(build, "Transient Response", 320, 240, 319, 239, s.MainMenu);
  s.TransientPlotArea = &NewPlotArea(p, build);
  s.TransientPlotArea->ActionCallback = [&p](UiObject& area) { RunTransient(p, area); };
  s.TransientPlotArea->EventCallback = Run(p, TransientEvents);
}

}  // namespace

// One builder runs through all three steps. Menus come first because the windows and plot areas
// copy their pointers.
void BuildScreenObjects(Program& program, const std::string& filename) {
  ObjectBuilder build(program.ui);
  BuildMenus(program, build);
  BuildWindows(program, build);
  BuildForms(program, build, filename);
}

}  // namespace zolk
