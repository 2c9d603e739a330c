/*
 * Works out the content and pixel layout of the program's dialogs without drawing them.
 * DialogContent picks the panel, texts, buttons and default button for a mode. DialogButtonLefts
 * and AskLayout place the buttons on a panel of a given width. DialogClientHeight and
 * ShowMessageWidth size the window.
 */
#include "common/messages.h"

#include <algorithm>

#include "common/text_routines.h"

namespace pc {

// An answer without a caption, daNone included, gives an empty text.
const char* ButtonCaption(TDialogAnswer answer) {
  switch (answer) {
    case TDialogAnswer::daJa: return kCaptionJa;
    case TDialogAnswer::daNee: return kCaptionNee;
    case TDialogAnswer::daSluiten: return kCaptionSluiten;
    case TDialogAnswer::daAnnuleren: return kCaptionAnnuleren;
    case TDialogAnswer::daNone: break;
  }
  return "";
}

// Only dmSaveQuery uses text2, as the second of its two lines; dmIndexDelete puts text1 in place
// of "%s" in its bold text.
TDialogContent DialogContent(TDialogMode mode, const std::string& text1, const std::string& text2) {
  TDialogContent c;
  switch (mode) {
    case TDialogMode::dmIndexDelete:
      c.Panel = TDialogPanel::IndexDelete;
      c.PanelHeight = 152;
      c.BoldText = ReplaceAll(kIndexDeleteBold, "%s", text1);
      c.BodyText = std::string(kIndexDeleteBody) + "\n\n" + kIndexDeleteBack;
      c.Buttons = {TDialogAnswer::daJa, TDialogAnswer::daNee};
      c.DefaultButton = TDialogAnswer::daNee;
      return c;
    case TDialogMode::dmSaveQuery:
      c.Panel = TDialogPanel::SaveQuery;
      c.PanelHeight = 160;
      c.BoldText = kSaveQueryBold;
      c.Lines = {text1, text2};
      c.BodyText = kSaveQueryBody;
      c.Buttons = {TDialogAnswer::daJa, TDialogAnswer::daNee, TDialogAnswer::daAnnuleren};
      c.DefaultButton = TDialogAnswer::daJa;
      return c;
    case TDialogMode::dmQuestion:
      c.Panel = TDialogPanel::Message;
      c.PanelHeight = 72;
      c.BoldText = text1;
      c.Buttons = {TDialogAnswer::daJa, TDialogAnswer::daNee};
      // A question has no default button.
      c.DefaultButton = TDialogAnswer::daNone;
      return c;
    case TDialogMode::dmMessage:
      break;
  }
  // dmMessage, and any mode not handled above, gets one Sluiten button as its default.
  c.Panel = TDialogPanel::Message;
  c.PanelHeight = 72;
  c.BoldText = text1;
  c.Buttons = {TDialogAnswer::daSluiten};
  c.DefaultButton = TDialogAnswer::daSluiten;
  return c;
}

int DialogClientHeight(int panelHeight) { return kDialogButtonPanelHeight + panelHeight + 2; }

std::vector<int> DialogButtonLefts(const std::vector<TDialogAnswer>& buttons, int panelWidth,
                                   int buttonWidth) {
  // Placed from the right in the fixed order Sluiten, Annuleren, Nee, Ja.
  static constexpr TDialogAnswer kRightToLeft[] = {TDialogAnswer::daSluiten,
                                                   TDialogAnswer::daAnnuleren,
                                                   TDialogAnswer::daNee, TDialogAnswer::daJa};
  // Indices line up with `buttons`. An answer outside the four, or a second copy of one, keeps a
  // left of 0.
  std::vector<int> lefts(buttons.size(), 0);
  int x = panelWidth - 8;
  for (TDialogAnswer b : kRightToLeft) {
    const auto it = std::find(buttons.begin(), buttons.end(), b);
    if (it == buttons.end()) continue;
    // With panelWidth 300, buttonWidth 75 and buttons {Ja, Nee}, Nee gets 292 - 75 = 217 and x
    // drops to 209. Ja then gets 134, so the result is {134, 217}.
    lefts[static_cast<std::size_t>(it - buttons.begin())] = x - buttonWidth;
    x -= buttonWidth + 8;
  }
  return lefts;
}

TAskLayout AskLayout(int dialogWidth, int focusButton, bool caption2Given, bool caption3Given,
                     int buttonWidth) {
  TAskLayout layout;
  // Button i+1 takes tab position TabOrder[i], and the one at position 0 is focused. So
  // focusButton 2 or 3 focuses that button, and any other value focuses the first.
  if (focusButton == 2) {
    layout.TabOrder = {2, 0, 1};
  } else if (focusButton == 3) {
    layout.TabOrder = {1, 2, 0};
  } else {
    layout.TabOrder = {0, 1, 2};
  }
  for (int i = 0; i < 3; ++i) {
    if (layout.TabOrder[static_cast<std::size_t>(i)] == 0) layout.FocusedButton = i + 1;
  }
  // A third caption means three buttons even when no second caption is given.
  layout.ButtonCount = caption3Given ? 3 : (caption2Given ? 2 : 1);
  const int step = buttonWidth * 5 / 4;  // 1.25 times the width, fraction cut off
  // Centres ButtonCount steps in the dialog, with each button centred in its step and everything
  // shifted 4 pixels left. With dialogWidth 300, buttonWidth 75 and two buttons, step is 93 and
  // first = 9 + 57 - 4 = 62, giving lefts 62, 155 and 248. Three lefts are always given, whether
  // used or not.
  const int first = (step - buttonWidth) / 2 + (dialogWidth - layout.ButtonCount * step) / 2 - 4;
  layout.ButtonLeft = {first, first + step, first + 2 * step};
  layout.LabelWidth = dialogWidth - 8;
  return layout;
}

int ShowMessageWidth(int textWidth) { return std::max(kShowMessageMinWidth, textWidth + 30); }

}  // namespace pc
