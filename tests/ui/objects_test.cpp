// Objects: creation defaults and child lists, items, the pointer target, drawing areas
// and their interior viewport, the callback rules, and retitling.
#include <gtest/gtest.h>

#include <string>

#include "ui_fixture.h"

namespace zolk::test {
namespace {

// Creation reads the builder's settings at the moment of the call, so the order of these lines is
// the test. Field width 5 is in force for the first field and 30 for the second, and the later
// change does not reach back to the first. One menu is made before there is a window and one after
// it, to show that neither gets an owner.
TEST(ObjectsTest, CreationTakesTheSchemeAndTheCurrentDefaults) {
  HeadlessUi h(false, 1, 0);  // four colours: black 0, white 3
  ASSERT_TRUE(h.started);
  UiObject& menu = CreateObject(h.build, ObjectKind::Menu);
  UiObject& w = CreateObject(h.build, ObjectKind::Window);
  h.build.fieldWidth = 5;
  UiObject& narrow = CreateObject(h.build, ObjectKind::EditField);
  h.build.fieldWidth = 30;
  h.build.textCapacity = 77;
  UiObject& wide = CreateObject(h.build, ObjectKind::EditField);
  UiObject& text = CreateObject(h.build, ObjectKind::TextArea);
  UiObject& lateMenu = CreateObject(h.build, ObjectKind::Menu);
  UiObject& button = CreateObject(h.build, ObjectKind::Button);

  // The scheme's black and white are 0 and 3 on this display, so an object that took fixed
  // sixteen-colour values would fail here.
  for (UiObject* o : {&menu, &w, &narrow, &wide, &text, &button}) {
    EXPECT_EQ(o->ink, 0);
    EXPECT_EQ(o->paper, 3);
  }
  EXPECT_EQ(w.width, 99);
  EXPECT_EQ(w.height, 99);
  EXPECT_EQ(button.width, 99);
  EXPECT_EQ(button.height, 12);
  // A window owns itself. Following owner from a window or from one of its children therefore
  // leads to the window without a special case, which the retitling test below relies on.
  EXPECT_EQ(w.owner, &w);
  EXPECT_EQ(menu.owner, nullptr);
  EXPECT_EQ(lateMenu.owner, nullptr) << "a menu is nobody's child";
  EXPECT_EQ(narrow.edit.visibleChars, 5);
  EXPECT_EQ(wide.edit.visibleChars, 30);
  EXPECT_EQ(text.ring.capacity, 77);
  // The buffer has one slot more than the capacity, 78 for 77, so ring positions wrap at capacity
  // + 1 and not at capacity.
  EXPECT_EQ(text.ring.buffer.size(), 78u);
  EXPECT_EQ(h.build.window, &w);
  EXPECT_EQ(h.build.last, &button);

  // The children in the order of creation, the menus not among them.
  std::vector<UiObject*> children;
  // Children form a singly linked list that starts in the window's frame and runs through next. A
  // menu linked in by mistake would show up here as an extra entry between text and button.
  for (UiObject* c = w.frame.firstChild; c != nullptr; c = c->next) {
    children.push_back(c);
    EXPECT_EQ(c->owner, &w);
  }
  EXPECT_EQ(children, (std::vector<UiObject*>{&narrow, &wide, &text, &button}));
}

// AddItem names no target: the item goes to the object the builder made last. Both limits cut
// silently, without an error for the caller to check.
TEST(ObjectsTest, ItemsAreCutToSixtyCharactersAndStopAtTwenty) {
  HeadlessUi h;
  UiObject& menu = CreateObject(h.build, ObjectKind::Menu);
  AddItem(h.build, std::string(70, 'x'));
  // The long item took the first place, so 2 to 20 fill the other nineteen and 21 to 25 are
  // dropped. That leaves "item 20" at index 19.
  for (int i = 2; i <= 25; ++i) AddItem(h.build, "item " + std::to_string(i));
  EXPECT_EQ(menu.itemCount(), 20);
  EXPECT_EQ(menu.list.options[0], std::string(60, 'x'));
  EXPECT_EQ(menu.list.options[19], "item 20");

  // The button is now the builder's last object. It takes no items, so the call must neither fill
  // its option list nor fall back to the menu made earlier.
  CreateObject(h.build, ObjectKind::Window);
  UiObject& button = CreateObject(h.build, ObjectKind::Button);
  AddItem(h.build, "ignored");
  EXPECT_TRUE(button.list.options.empty());
}

TEST(ObjectsTest, OpeningAWindowPutsThePointerOnItsTarget) {
  HeadlessUi h;
  UiObject& w = h.Window("Target", 100, 50, 300, 200);
  UiObject& first = CreateObject(h.build, ObjectKind::Button);
  first.title = "First";
  UiObject& ok = CreateObject(h.build, ObjectKind::Button);
  ok.title = "OK";
  ok.x = 30;
  ok.y = 40;
  // The target is fixed when this is called, as the object created last. The button made
  // afterwards must not take its place.
  SetPointerTarget(h.build);
  UiObject& later = CreateObject(h.build, ObjectKind::Button);
  later.title = "Later";
  EXPECT_EQ(w.frame.pointerTarget, &ok);
  EXPECT_TRUE(OpenWindow(h.ui, w));
  // "OK" is drawn 20 wide: its centre is 10 right of its left edge, 6 below its top.
  EXPECT_EQ(h.ui.pointer.x, 100 + 5 + 30 + 10);
  // Down the screen this is 50 for the window, 22 for its top edge and title, 40 for the button
  // and 6 for half its height of 12, which gives 118.
  EXPECT_EQ(h.ui.pointer.y, 50 + 22 + 40 + 6);
  // The mouse has to be moved together with the pointer, or the next poll would read the old place
  // and pull the pointer back.
  EXPECT_EQ(h.input.ReadMouse().x, 145);
}

TEST(ObjectsTest, AStretchedDrawingAreaFillsTheClientAreaAndDrawsInItsInterior) {
  HeadlessUi h;
  UiObject& w = h.Window("Plot", 50, 60, 300, 200);
  UiObject& area = CreateObject(h.build, ObjectKind::GraphicsArea);
  area.x = 10;
  area.y = 20;
  area.paper = 1;
  area.ink = 14;
  ViewPort during{};
  // Runs while the window is being opened. It records the viewport it is given, and its pixel at
  // (0, 0) shows where that viewport's origin falls on the screen.
  area.ActionCallback = [&](UiObject&) {
    during = h.graphics.GetViewPort();
    h.graphics.PutPixel(0, 0, 12);
  };
  EXPECT_TRUE(OpenWindow(h.ui, w));
  // The arrow would otherwise be able to cover one of the pixels read below.
  h.ui.pointer.Hide();
  // The client area is 300 - 10 = 290 wide and 200 - 27 = 173 high. Taking off the area's own
  // offset of (10, 20) leaves 280 x 153.
  EXPECT_EQ(area.width, 300 - 10 - 10);
  EXPECT_EQ(area.height, 200 - 27 - 20);
  // Outline from (65, 102) to the client area's corner (345, 255), the inside in paper.
  EXPECT_EQ(Pixel(h.graphics, 65, 102), 14);
  EXPECT_EQ(Pixel(h.graphics, 345, 255), 14);
  EXPECT_EQ(Pixel(h.graphics, 200, 255), 14);
  EXPECT_EQ(Pixel(h.graphics, 344, 254), 1);
  EXPECT_EQ(Pixel(h.graphics, 66, 103), 12) << "the draw procedure's (0, 0) is just inside the outline";
  EXPECT_EQ(std::vector<int>({during.x1, during.y1, during.x2, during.y2}),
            std::vector<int>({66, 103, 344, 254}));
  // Opening narrows the window's stored client viewport to the inside of the drawing area, one
  // pixel in from the outline on each side.
  const ViewPort& c = w.frame.clientViewport;
  EXPECT_EQ(std::vector<int>({c.x1, c.y1, c.x2, c.y2}), std::vector<int>({66, 103, 344, 254}));
  EXPECT_TRUE(c.clip);
  const ViewPort now = h.graphics.GetViewPort();
  EXPECT_EQ(now.x1, 66) << "the window's callbacks draw in the area";
}

TEST(ObjectsTest, CallBackRestoresTheViewportAndResetsTheDrawingModes) {
  HeadlessUi h;
  Graphics& g = h.graphics;
  UiObject& w = h.Window("W", 100, 100, 200, 150);
  EXPECT_TRUE(OpenWindow(h.ui, w));
  // A viewport unlike the client area, with clipping off, so that both its corners and its clip
  // flag can be seen to come back.
  g.SetViewPort(1, 2, 30, 40, false);
  h.ui.pointer.Show();
  ViewPort during{};
  bool pointerShown = true;
  // Leaves the viewport and the drawing modes changed on purpose, so that the checks after the
  // call depend on CallBack cleaning up.
  Callback change = [&](UiObject&) {
    during = g.GetViewPort();
    pointerShown = h.ui.pointer.shown;
    g.SetViewPort(300, 300, 400, 400, true);
    g.SetTextStyle(Font::Small, TextDirection::Vertical, 4);
    g.SetTextJustify(HJustify::Centre, VJustify::Bottom);
    g.SetLineStyle(LineStyle::Dotted);
    g.SetWriteMode(WriteMode::Xor);
  };
  CallBack(h.ui, change, w);
  // From the window's corner (100, 100) and size 200 x 150: 100 + 5, 100 + 22, 300 - 5 and 250 -
  // 5.
  EXPECT_EQ(std::vector<int>({during.x1, during.y1, during.x2, during.y2}),
            std::vector<int>({105, 122, 295, 245}))
      << "the top window's client area";
  EXPECT_FALSE(pointerShown);
  const ViewPort after = g.GetViewPort();
  EXPECT_EQ(std::vector<int>({after.x1, after.y1, after.x2, after.y2}), std::vector<int>({1, 2, 30, 40}));
  EXPECT_FALSE(after.clip);
  EXPECT_EQ(g.GetFont(), Font::Default);
  EXPECT_EQ(g.GetLineStyle(), LineStyle::Solid);
  EXPECT_EQ(g.GetWriteMode(), WriteMode::Copy);
  EXPECT_EQ(g.TextWidth("W"), 8) << "the 8 x 8 font at size 1";

  // The pointer is shown first because a call with a real callback hides it. If the empty one hid
  // it too, the next check would notice.
  h.ui.pointer.Show();
  CallBack(h.ui, Callback{}, w);
  EXPECT_TRUE(h.ui.pointer.shown) << "an empty slot does nothing at all";
}

// Retitling repaints what the new title covers and clears what the old one covered:
// the screen is the one drawn with the new title from the start.
TEST(ObjectsTest, SetTitleGivesTheScreenDrawnWithTheNewTitle) {
  struct Case {
    ObjectKind kind;
    const char* oldTitle;
    const char* newTitle;
  };
  // Shorter titles test that the leftovers of the old one are cleared, and the longer "Go further"
  // tests that the added part is painted.
  const Case cases[] = {
      {ObjectKind::Button, "A long caption", "Short"},
      {ObjectKind::Button, "Go", "Go further"},
      {ObjectKind::EditField, "Frequency", "f"},
      {ObjectKind::ChoiceList, "Sampling mode", "Mode"},
      {ObjectKind::Window, "First title", "Second"},
  };
  // Both screens come from this one function, so the title is the only thing that can make them
  // differ. For a window the title goes to the window itself, which is also what is returned.
  auto build = [](HeadlessUi& h, ObjectKind kind, const char* title) -> UiObject& {
    UiObject& w = h.Window(kind == ObjectKind::Window ? title : "Form", 60, 60, 400, 200);
    if (kind == ObjectKind::Window) return w;
    UiObject& o = CreateObject(h.build, kind);
    o.title = title;
    o.x = 20;
    o.y = 30;
    if (kind == ObjectKind::ChoiceList) {
      AddItem(h.build, "hold");
      AddItem(h.build, "none");
      o.list.selection = 1;
    }
    return o;
  };
  for (const Case& c : cases) {
    HeadlessUi h;
    UiObject& o = build(h, c.kind, c.oldTitle);
    EXPECT_TRUE(OpenWindow(h.ui, *o.owner));
    SetTitle(h.ui, o, c.newTitle);
    EXPECT_EQ(o.title, c.newTitle);
    HeadlessUi fresh;
    UiObject& f = build(fresh, c.kind, c.newTitle);
    EXPECT_TRUE(OpenWindow(fresh.ui, *f.owner));
    EXPECT_EQ(DifferingPixels(h.Screen(), fresh.Screen()), 0) << c.oldTitle << " -> " << c.newTitle;
  }
}

TEST(ObjectsTest, SetTitleOpensAClosedWindowAndOnlyRenamesAMenu) {
  HeadlessUi h;
  UiObject& w = h.Window("Closed", 60, 60, 200, 100);
  UiObject& button = CreateObject(h.build, ObjectKind::Button);
  UiObject& menu = CreateObject(h.build, ObjectKind::Menu);
  // Taken while the window is still closed, so renaming the menu can be shown to paint nothing.
  const std::vector<std::uint8_t> desktop = h.Screen();
  SetTitle(h.ui, menu, std::string(70, 'm'));
  EXPECT_EQ(menu.title, std::string(60, 'm'));
  EXPECT_EQ(DifferingPixels(h.Screen(), desktop), 0);
  // The title belongs to a child of a closed window. To show it, SetTitle has to open the owner,
  // which then becomes the top window.
  SetTitle(h.ui, button, "Now");
  EXPECT_TRUE(w.frame.isOpen);
  EXPECT_EQ(h.ui.topWindow, &w);
}

}  // namespace
}  // namespace zolk::test
