// The three menus: their items, one row each (the number the menu reports, the text it
// shows and the command it runs), and the menus' own commands. The rows are in item
// order; a new item is a new enum value and a new row.
#pragma once
#include <cstddef>
#include <span>

#include "ui/ui_object.h"

namespace zolk {

struct Program;

enum class MainMenuItem {
  Netlist = 1, Analysis, Denominator, Numerator, PolesAndZeros, FrequencyResponse,
  TransientResponse, Messages, Informations, Directory, MosfetParameters, Sensitivity, Back,
  OutputSpectrum, Quit, Noise,
};
enum class PlotMenuItem {
  SaveReference = 1, DeleteReference, SaveInReport, CloseReport, Parameters, Export,
};
enum class MessageMenuItem { ClearMessages = 1, SaveInReport };

template <typename Item>
struct MenuRow {
  Item item;
  const char* text;
  void (*command)(Program&);
};

// The number a menu reports for an item (from 1).
template <typename Item>
constexpr int Number(Item item) {
  return static_cast<int>(item);
}

// Whether row k holds item k + 1, checked where each table is written.
template <typename Item, std::size_t n>
constexpr bool RowsInItemOrder(const MenuRow<Item> (&rows)[n]) {
  for (std::size_t k = 0; k < n; ++k)
    if (Number(rows[k].item) != static_cast<int>(k) + 1) return false;
  return true;
}

std::span<const MenuRow<MainMenuItem>> MainMenuRows();
std::span<const MenuRow<PlotMenuItem>> PlotMenuRows();
std::span<const MenuRow<MessageMenuItem>> MessageMenuRows();

// Runs the command of item `number` of a menu's rows; nothing for 0 (no item chosen).
template <typename Item>
void RunMenuItem(Program& program, std::span<const MenuRow<Item>> rows, int number) {
  for (const MenuRow<Item>& row : rows)
    if (Number(row.item) == number) row.command(program);
}

// Each reads the chosen item from the menu's currentItem and runs its row's command.
void MainMenuCommand(Program& program, UiObject& menu);
void PlotMenuCommand(Program& program, UiObject& menu);
void MessageMenuCommand(Program& program, UiObject& menu);
// Close action of MosfetForm: DirectoryWindow, then NetlistForm on top of it.
void MosfetFormClosed(Program& program);

}  // namespace zolk
