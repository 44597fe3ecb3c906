#pragma once
// The entry dialog: it only appends records to the data file tepdulieu, one
// per article of law (forms 01A, 01B, 07, 09) or, in the line entry dialog of
// form 01C, one per line of the form, the unit code being the office's own.
// The two differ only as their EntryForm says; below, "article" stands for
// the second code of either. Every record and every field is in the file the
// moment it is appended or its box is left (the table is write-through).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "entry/entry_form.h"
#include "entry/tracuu_model.h"
#include "platform/dbf/table.h"
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::entry {

/// The key with which the user left a box; only Enter changes the article test.
enum class Key { Enter, Tab, BackTab, Other };

/// Where the focus is: a box or one of the two buttons.
struct Focus {
  /// The kinds of place that can hold the focus.
  enum class Box { Unit, Article, Column, NextButton, ExitButton };
  Box box = Box::Article;  ///< which of them
  int column = 0;          ///< 1 ... 34 for a column box
  bool operator==(const Focus&) const = default;
  /// The unit box, the article box, column box n.
  static Focus unit() { return {Box::Unit, 0}; }
  static Focus article() { return {Box::Article, 0}; }
  static Focus column_box(int n) { return {Box::Column, n}; }
};

class ArticleEntryModel : public ui::DialogModel {
 public:
  /// Number of column boxes the dialog has; forms show a leading part of them.
  static constexpr int kColumns = 34;
  // The texts of the dialog: title, labels, note, buttons and tooltips,
  // and the wait messages of the tests.
  static constexpr const char* kTitle = "Korvanta";
  static constexpr const char* kUnitLabel = "Mã đơn vị";
  static constexpr const char* kNote = "Điều luật 1985 thêm dấu *";
  static constexpr const char* kNextCaption = "1.Tiếp Đv này";
  static constexpr const char* kNextTip = "Nhập tiếp Điều luật mới ";
  static constexpr const char* kExitCaption = "0. Thoát ";
  static constexpr const char* kExitTip = "Kết thúc nhập";
  static constexpr const char* kNoArticle = "Không có điều luật này, hãy tra cứu!";
  static constexpr const char* kNoUnit = "Không có đơn vị này, hãy tra cứu!";
  static constexpr const char* kRepeated = "Lặp dòng này, hãy vào lại!";
  /// A figure wider than its field; nothing is stored.
  static constexpr const char* kTooWide = "Số quá lớn, hãy vào lại!";
  /// A figure box given anything but digits (a letter, a point, a blank).
  static constexpr const char* kNotFigure = "Chỉ vào chữ số, hãy vào lại!";

  /// Opens the data file tepdulieu, the unit list and the article (or line)
  /// list of the context's form, and appends the first record with the office
  /// code. A table that cannot be read throws dbf::Error naming it.
  ArticleEntryModel(session::Context& ctx, ui::Ui& ui);
  std::string dialog_name() const override { return form_.dialog_name; }

  /// The context line ctbao.
  const std::string& context_line() const { return ctx_.ctbao; }
  /// The caption of the article box: "Điều luật", or "STT dòng" for 01C.
  const std::string& article_label() const { return form_.key_label; }
  /// The note on 1985 articles is shown (not in the line entry of 01C).
  bool note_shown() const { return !form_.by_line; }
  /// The caption of the previous-article label.
  const std::string& previous_label() const { return previous_label_; }
  /// The text of the unit box, UTF-8.
  const std::string& unit_text() const { return unit_text_; }
  /// The text of the article box, UTF-8.
  const std::string& article_text() const { return article_text_; }
  /// The text of column box n (1 ... 34).
  const std::string& column_text(int n) const { return columns_.at(n - 1); }
  /// Column n (1 ... 34) is shown: the form has it and so has the data file.
  bool column_shown(int n) const { return n >= 1 && n <= kColumns && column_fields_[n - 1] >= 0; }
  /// The most digits a column box takes (the width of its field).
  int column_width(int n) const;
  /// Where the focus is.
  const Focus& focus() const { return focus_; }
  /// The record being keyed.
  std::uint32_t record() const { return record_; }
  /// True once "0. Thoát " has ended the entry.
  bool closed() const { return closed_; }

  /// The user edits the article box.
  void set_article_text(std::string text) { article_text_ = std::move(text); }
  /// The user edits column box n: digits that fit the field are taken; any
  /// other text (a point, a letter, too many digits) is refused with a wait
  /// message, kNotFigure or kTooWide, and the box keeps what it held. False
  /// when refused.
  bool set_column_text(int n, std::string text);

  /// The unit test, then the focus goes to the article box.
  void leave_unit_box(Key key = Key::Tab);
  /// The article test; a code not in the article list is not let through.
  void leave_article_box(Key last_key);
  /// Writes the column's figure and moves on with the key.
  void leave_column(int n, Key key = Key::Tab);
  /// set_column_text and leave_column.
  void leave_column(int n, std::string text, Key key = Key::Tab) {
    set_column_text(n, std::move(text));
    leave_column(n, key);
  }
  /// Leaving a button with the key.
  void leave_button(Key key);
  /// The user puts the focus on target (a click): the box being left is
  /// tested as if left with a key other than Enter.
  void focus_box(Focus target);
  /// "Cột 1" receives the focus: the duplicate test.
  void focus_column1();

  /// "1.Tiếp Đv này": the box being left is tested, then the next record.
  void press_next();
  /// "0. Thoát ": the box being left is tested, then the entry ends.
  void press_exit();
  /// F9: the history of changes of the record's unit and article (or line)
  /// in the data file.
  void show_history();
  /// The bound keys: '+' presses "1.Tiếp Đv này", '-' "0. Thoát "; '/' does
  /// nothing. Other characters are no bound keys: false.
  bool bound_key(char key);

 private:
  // Leaves the box that has the focus as a click or a bound key would.
  void leave_focused();
  // Puts the focus on target, running the duplicate test when it is "Cột 1".
  void move_focus(Focus target);
  // The box after (forward) or before the one of from, in the tab order.
  Focus neighbour(Focus from, bool forward) const;
  void append_record();
  // Shows message and opens the lookup on rows until a code is chosen; with
  // an empty list the message alone, and nothing.
  std::optional<std::string> look_up(const char* message, const LookupRows& rows);
  // Writes the article code (TCVN3) to dl and shows it in the box.
  void store_article(const std::string& code);
  // Writes the unit code (TCVN3) to dv and shows it in the box.
  void store_unit(const std::string& code);
  // The trimmed text of a box; in the line entry a single character gets a
  // leading "0".
  std::string entered(std::string_view box) const;
  bool repeated() const;

  session::Context& ctx_;
  ui::Ui& ui_;
  EntryForm form_;
  dbf::Table data_;
  LookupRows unit_rows_, article_rows_;
  std::vector<std::string> unit_codes_, article_codes_;  // trimmed; articles lower-cased
  int dv_ = -1, dl_ = -1;
  std::array<int, kColumns> column_fields_{};  // -1: column not shown
  std::uint32_t record_ = 0;
  std::string unit_text_, article_text_, previous_article_, previous_label_;
  std::array<std::string, kColumns> columns_;
  Focus focus_;
  bool closed_ = false;
};

}  // namespace th::entry
