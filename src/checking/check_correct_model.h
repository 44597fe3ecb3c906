#pragma once
// The check-and-correct dialogs kt_sua_34cot (01A, 01B), kt_sua_19cot (07),
// kt_sua_22cot (09) and kt_sua_cot_1c (01C): one model whose grid, texts and
// rule labels follow the form. Page 1 edits the records with errors in a grid
// over the buffered data file and shows, for the current row, which checks
// fail; page 2 prints the error listings. The model decides everything; its
// view only forwards the user's events.
#include <array>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "checking/check_command.h"
#include "checking/data_grid.h"
#include "checking/single_rules.h"
#include "platform/ui/ui.h"
#include "session/context.h"
#include "session/skip_reasons.h"

namespace th::checking {

/// Rule labels of page 1: one for every rule a list can hold, so that each
/// rule the row check finds true is shown.
inline constexpr int kRuleLabels = kMaxRules;

/// The model of kt_sua_34cot, kt_sua_19cot, kt_sua_22cot and kt_sua_cot_1c.
class CheckCorrectModel : public ui::DialogModel {
 public:
  /// The view options of page 1: "Mọi lỗi", "Hạn chế" (the records with an
  /// error not skipped), "Bản ghi lặp".
  enum class View { AllErrors, Restricted, Duplicates };
  /// The listings of page 2, of the same records as the view options.
  enum class Listing { AllErrors, Restricted, Duplicates };
  /// How the dialog was closed; Open while it is not.
  enum class Closing { Open, ExitButton, PageTwoExit, PageOneTab, RemoveRecord, CloseBox, Fault };
  /// Where the focus goes after the last action.
  enum class Focus { Grid, SearchUnit, PageTwoExit };
  /// The buttons of page 1, named for what they do: the digits of their
  /// captions are access keys, not places on the screen.
  enum class Button { Remove, Restore, Search, Leave, Skip, Save, Unskip, History };
  /// What the view shows of a button of page 1.
  struct ButtonText {
    Button button;        ///< the event it runs (press())
    const char* name;     ///< object name of its widget
    const char* caption;  ///< with the mnemonic mark before its access key: "&0. Thoát"
    const char* tooltip;  ///< shown when the pointer rests on it
  };
  /// What the view shows of a view option of page 1.
  struct OptionText {
    View view;            ///< the option chosen (choose_view())
    const char* text;     ///< "Mọi lỗi"
    const char* tooltip;  ///< shown when the pointer rests on it
  };

  /// Opens page 1 on the session: view "Mọi lỗi", the cursor on its first
  /// record, the codes remembered and the grid given the focus. Moves of the
  /// cursor that the dialog makes itself (opening, a view option, the search)
  /// show the labels of the record arrived at but change no code: only the
  /// user's changes of cell (keys included) run the row check.
  CheckCorrectModel(session::Context& ctx, ui::Ui& ui, CheckSession& session);

  std::string dialog_name() const override;
  /// The window title, ctbao.
  const std::string& title() const { return ctx_->ctbao; }

  // The grid.
  const DataGrid& grid() const { return grid_; }
  /// Rows of the view, records in key order.
  std::size_t row_count() const { return view_.size(); }
  /// The record of a row of the view.
  std::uint32_t record_at(std::size_t row) const { return view_[row]; }
  /// Grows whenever the rows of the view change, so that a view reloads only then.
  std::uint64_t view_revision() const { return view_revision_; }
  std::string cell_text(std::size_t row, int column) const;
  /// Why a typed text cannot go into a cell of the column; nothing when it can.
  std::optional<std::string> cell_problem(int column, std::string_view utf8) const {
    return grid_.cell_problem(column, utf8);
  }
  /// The user's edit of a cell; false when nothing was written.
  bool set_cell(std::size_t row, int column, std::string_view utf8);
  bool row_deleted(std::size_t row) const;
  /// The current record; nothing in an empty view. A record that leaves the
  /// view hands the cursor to the row that takes its place.
  std::optional<std::uint32_t> current_record() const { return current_; }
  /// The row of the current record, nothing in an empty view.
  std::optional<std::size_t> current_row() const { return row_; }
  int current_column() const { return column_; }
  /// The user moves to another cell (or back into the grid): the codes of
  /// the row left are remembered, a unit cell left gets its leading "0", and
  /// the row check runs on the row arrived at.
  void change_cell(std::size_t row, int column);

  // The boxes and labels of page 1.
  std::string unit_box() const;
  std::string article_box() const;
  /// The keys of the grid, told in the line under it while no cell is refused.
  static constexpr const char* kGridKeys =
      "Tab: ô tiếp theo  ·  Ctrl+Tab: ra khỏi lưới  ·  Ctrl+PgDn / Ctrl+PgUp: sang trang kia  ·  "
      "Ctrl+T / Ctrl+U: đánh / bỏ dấu xóa  ·  Ctrl+Home / Ctrl+End: bản ghi đầu / cuối";
  /// The label of the article box: "Điều luật:", or "STT.Dòng" for 01C.
  const char* article_label() const;
  /// The access key of that label: 'l', or 'S' for 01C.
  char article_access_key() const;
  /// Edits dv or dl (01C: sttdong) of the current record.
  void set_unit_box(std::string_view utf8);
  void set_article_box(std::string_view utf8);
  bool unit_error_shown() const { return unit_error_; }
  bool article_error_shown() const { return article_error_; }
  /// Rule labels of the dialog: one for each rule a list can hold, 7 for 01C.
  int rule_label_count() const { return s_->form.rule_labels; }
  /// Caption of rule label k (1 to rule_label_count()): the untrimmed rule
  /// text, for 01C the trimmed text from its 27th character on; blank when none.
  std::string rule_caption(int k) const;
  bool rule_label_shown(int k) const { return rule_shown_[static_cast<std::size_t>(k - 1)]; }
  bool skip_label_shown() const { return skip_label_; }
  /// Beside the skip label: the reason given for skipping the current
  /// record's errors, noting when its figures or rules changed since; empty
  /// when the label is not shown or no reason was kept.
  std::string skip_reason_shown() const;
  bool deletion_label_shown() const { return deletion_label_; }
  /// True while the current row carries a duplicate mark (codes 3 to 5).
  bool duplicate_label_shown() const { return duplicate_label_; }
  /// What the error box says of a duplicate: the unit and the article (01C:
  /// line) of another record.
  std::string duplicate_caption() const;

  // View options and buttons of page 1.
  View view() const { return view_option_; }
  /// The view options of page 1 in their order on screen.
  std::span<const OptionText> view_options() const;
  /// Chooses a view option; the cursor goes to the view's first record.
  void choose_view(View option);
  /// The buttons of page 1 in their order on screen.
  std::span<const ButtonText> buttons() const;
  /// Leave, Skip and Unskip may be hidden; the others are always shown.
  bool button_shown(Button button) const;
  /// Runs the event of a button.
  void press(Button button);
  /// 1. Loại bỏ bản ghi: removes the current record, the driver runs again.
  void remove_current();
  /// 2. Khôi phục: drops every unsaved change.
  void restore();
  /// 3. Tìm bản ghi: shows the search box, both its boxes empty.
  void open_search();
  /// 0. Thoát: saves, lists the marked records in BGXoa.dbf, leaves.
  void leave();
  /// 5. Tạm bỏ qua lỗi: asks "Lý do bỏ qua lỗi:", keeps the reason with the
  /// record's key, its rules and figures, then sets the skip mark; nothing
  /// when the question is cancelled or the reason cannot be kept.
  void skip_with_reason();
  /// The skip mark alone.
  void skip_error();
  /// 4. Lưu lại sửa đổi (Ctrl+W): saves every change.
  void save();
  /// 7. Lịch sử sửa đổi: the history of the current record.
  void show_history();
  /// 6. Không bỏ qua lỗi.
  void unskip_error();

  // Keys of page 1.
  void go_first();        ///< Ctrl+HOME
  void go_last();         ///< Ctrl+END
  void mark_deleted();    ///< Ctrl+T
  void unmark_deleted();  ///< Ctrl+U

  // The search box.
  bool search_shown() const { return search_shown_; }
  /// The label of the search box's second code: "Mã điều luật", or "STT. Dòng".
  const char* search_article_label() const;
  /// The access key of that label: 'u', or 'T' for 01C.
  char search_article_access_key() const;
  /// The texts of the search box, as the user leaves them; in 01C a single
  /// character gets a leading "0".
  void set_search_unit(std::string_view utf8);
  void set_search_article(std::string_view utf8);
  const std::string& search_unit() const { return search_unit_; }
  const std::string& search_article() const { return search_article_; }
  /// 1.Tìm kiếm.
  void search();
  /// 0.Thôi tìm.
  void cancel_search();

  // Pages.
  /// 1 or 2.
  int page() const { return page_; }
  /// A click on the tab of page 2.
  void enter_page_two();
  /// A click on the tab of page 1 from page 2: the dialog closes, the driver runs again.
  void back_to_page_one();
  /// The listing option chosen on page 2, nothing since page 2 was entered.
  std::optional<Listing> listing() const { return listing_; }
  /// An option of page 2: builds the listing and shows it.
  void print_listing(Listing which);
  /// 0. Thoát of page 2.
  void leave_page_two();

  /// The window's close box: the changes are saved as by Save, the driver
  /// runs again.
  void close_box();
  /// A fault inside an event of the view: the dialog closes and the driver
  /// rethrows it, so that the command ends in its stop box.
  void fail(std::exception_ptr fault);
  /// The fault that closed the dialog, if any.
  std::exception_ptr fault() const { return fault_; }
  Closing closing() const { return closing_; }
  bool closed() const { return closing_ != Closing::Open; }
  Focus focus() const { return focus_; }

 private:
  void remember_codes();
  // Moves the cursor to a record; with change_of_cell as the user would (the
  // row check runs), otherwise only the labels follow the record.
  void jump_to(std::optional<std::uint32_t> recno, bool change_of_cell);
  void row_check(bool change_of_cell = true);
  void set_view();
  void step_off_left_record();
  void refresh_codes();
  void rebuild_order();
  int code(std::uint32_t r) const { return codes_[r]; }
  void set_code(std::uint32_t r, int code);
  bool in_view(int code) const;
  void unmark_view();
  void codes_edited(std::uint32_t r);
  // Pads the code of a unit cell, or in 01C of a line cell, that was left.
  void leading_zero(std::uint32_t r, int column);
  void close(Closing how);

  session::Context* ctx_;
  ui::Ui* ui_;
  /// The reasons kept for the data file's records, by unit and key.
  std::map<std::pair<std::string, std::string>, history::SkipReason> reasons_;
  /// The key of the current record as the reasons are kept under it.
  std::pair<std::string, std::string> reason_key() const;
  /// The current record as it is now, to keep with a reason or to compare.
  session::RecordState current_state() const;
  CheckSession* s_;
  DataGrid grid_;
  SingleRules rules_;
  std::vector<std::int8_t> codes_;    // loi of every record, by record number
  std::vector<std::uint32_t> moved_;  // records whose codes changed since the order was built
  bool order_stale_ = false;          // every record may have moved
  std::vector<std::uint32_t> view_;
  std::uint64_t view_revision_ = 0;
  std::optional<std::uint32_t> current_;
  std::optional<std::size_t> row_;  // of current_ in view_
  int column_ = 0;
  std::string dv_cu_, dl_cu_;  // DV_Cu, DL_Cu
  View view_option_ = View::AllErrors;
  bool unit_error_ = false, article_error_ = false, skip_label_ = false, deletion_label_ = false,
       duplicate_label_ = false;
  std::array<bool, kRuleLabels> rule_shown_{};
  bool leave_shown_ = true, skip_shown_ = true, unskip_shown_ = true;
  bool search_shown_ = false;
  std::string search_unit_, search_article_;
  int page_ = 1;
  std::optional<Listing> listing_;
  Closing closing_ = Closing::Open;
  Focus focus_ = Focus::Grid;
  std::exception_ptr fault_;
};

}  // namespace th::checking
