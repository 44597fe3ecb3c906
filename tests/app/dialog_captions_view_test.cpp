// Every dialog of the program, built over the demo workspace and walked as a
// keyboard user and a screen reader would: no control without an accessible
// name, every tooltip read as its description, every access key one that a
// keyboard has.
#include <QDialog>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "app/views.h"
#include "checking/browse_model.h"
#include "checking/check_command.h"
#include "checking/check_correct_model.h"
#include "checking/relation_dialog_model.h"
#include "checking/rule_maintenance_model.h"
#include "checking/rule_target.h"
#include "checking/test_password_model.h"
#include "entry/article_entry_model.h"
#include "entry/backup_model.h"
#include "entry/exchange_check.h"
#include "entry/tracuu_model.h"
#include "gui/widget_walk.h"
#include "output/nhapfile4a_model.h"
#include "output/output_dialog.h"
#include "platform/files/atomic_file.h"
#include "platform/text/tcvn3.h"
#include "platform/ui/qt_accessible_names.h"
#include "platform/ui/scripted_ui.h"
#include "session/demo_workspace_fixture.h"
#include "session/khoi_tao_bien.h"
#include "shell/batdau_model.h"
#include "shell/period_table_model.h"
#include "shell/selection.h"
#include "tables/open_table.h"

namespace th::app {
namespace {

// The demo with period 6/2009 chosen, as a user leaves it after the selection.
struct Workspace {
  // Runs the real selection command with a scripted answer. The handler has to be registered
  // before bdieuluat, which opens the dialog and so calls it.
  Workspace() {
    ui.expect_dialog("batdau", [](ui::DialogModel& m) {
      auto& d = dynamic_cast<shell::BatdauModel&>(m);
      const auto at = [](const std::vector<std::string>& list, const std::string& v) {
        // The choice methods take positions, so a value is looked up in the list as shown. A value
        // that is absent gives the list's size, one past the last position.
        return static_cast<std::size_t>(std::find(list.begin(), list.end(), v) - list.begin());
      };
      d.choose_month(at(d.months(), "6"));
      d.set_year(2009);
      d.choose_form(at(d.forms(), "01A"));
      d.press_continue();
    });
    shell::bdieuluat(ctx, ui);
  }
  // Switches the workspace to another form. Cases that need a form call this before they open a
  // table or build a model, because both start from what ctx holds at that moment.
  void form(const char* sobieu) {
    ctx.sobieu = sobieu;
    session::khoi_tao_bien(ctx, "2. Cấp Huyện", sobieu);
  }

  // The order of these members matters: ctx is made from ws, and destruction runs in reverse, so
  // the workspace outlives the context.
  testing::DemoWorkspace ws;
  session::Context ctx = ws.context();
  ui::ScriptedUi ui;
};

// A dialog model together with what it stands on.
struct Built {
  // Owns the model and whatever it refers to. A shared_ptr<void> still deletes through the real
  // type it was made from, so one field can hold models of different classes.
  std::shared_ptr<void> keep;
  ui::DialogModel* model;
};

// Pass as more an object that the model only refers to, such as a table or a check session; it
// then lives as long as the Built does.
template <class M>
Built own(std::shared_ptr<M> model, std::shared_ptr<void> more = {}) {
  // Taken before the move below, after which the shared_ptr is empty.
  auto* m = model.get();
  return {std::make_shared<std::pair<std::shared_ptr<void>, std::shared_ptr<void>>>(
              std::move(model), std::move(more)),
          m};
}

// Holds a recipe, not a dialog: build runs inside the test, on that test's own Workspace.
struct Case {
  const char* name;
  std::function<Built(Workspace&)> build;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// Opens whatever path ctx.tepdulieu holds now, which is why both callers call form() first.
std::shared_ptr<dbf::Table> data_file(Workspace& w) {
  return std::make_shared<dbf::Table>(
      tables::open_table_or_throw(w.ctx.fs, w.ctx.tepdulieu, dbf::Mode::Buffered));
}

Built check_dialog(Workspace& w, const char* form) {
  w.form(form);
  // The model below is handed a reference to this session, so the session also goes into own() to
  // be kept alive.
  auto session = std::shared_ptr<checking::CheckSession>(checking::check(w.ctx, w.ui));
  // Thrown rather than asserted, since a function that returns a value cannot use ASSERT;
  // GoogleTest reports the exception as a failure.
  if (!session) throw std::runtime_error("no check session");
  return own(std::make_shared<checking::CheckCorrectModel>(w.ctx, w.ui, *session), session);
}

const Case kCases[] = {
    {"batdau", [](Workspace& w) { return own(std::make_shared<shell::BatdauModel>(w.ctx)); }},
    {"entry 01A",
     [](Workspace& w) {
       w.form("01A");
       return own(std::make_shared<entry::ArticleEntryModel>(w.ctx, w.ui));
     }},
    {"entry 01C",
     [](Workspace& w) {
       w.form("01C");
       return own(std::make_shared<entry::ArticleEntryModel>(w.ctx, w.ui));
     }},
    {"tracuu",
     [](Workspace& w) {
       return own(std::make_shared<entry::TracuuModel>(
           w.ctx, entry::LookupRows({{"93", text::tcvn3("Tội giết người")}})));
     }},
    {"check 01A", [](Workspace& w) { return check_dialog(w, "01A"); }},
    {"check 01C", [](Workspace& w) { return check_dialog(w, "01C"); }},
    {"browse",
     [](Workspace& w) {
       w.form("01A");
       auto data = data_file(w);
       // The model receives the table by reference; data is passed to own() as well, so that it
       // stays open behind the dialog.
       return own(std::make_shared<checking::BrowseModel>(*data, std::vector<std::uint32_t>{1, 2},
                                                          checking::GridColumns::of_form("01A"),
                                                          "Hiệu chỉnh mọi bản ghi", w.ui),
                  data);
     }},
    {"output A3",
     [](Workspace& w) {
       w.form("01A");
       auto data = data_file(w);
       return own(std::make_shared<output::OutputDialog>(output::OutputDialog::in_a3_excel(
                      w.ctx, w.ui, *data, {}, "B1A_DL", "DieuLuat", "01A")),
                  data);
     }},
    {"backup",
     [](Workspace& w) {
       w.form("01A");
       return own(std::make_shared<entry::BackupModel>(w.ctx, w.ui));
     }},
    {"exchange check",
     [](Workspace&) {
       return own(std::make_shared<entry::ExchangeConfirmModel>("Bổ sung 3 bản ghi?"));
     }},
    {"period table",
     [](Workspace& w) {
       // Not fs::copy_file: MinGW's refuses to copy over an existing file.
       files::copy_file_atomically(w.ws.host(session::Paths{}.tepkythongkemau),
                                   w.ws.host(w.ctx.paths.tepkythongke));
       return own(std::make_shared<shell::PeriodTableModel>(w.ctx, w.ui));
     }},
    {"relation",
     [](Workspace& w) {
       return own(std::make_shared<checking::RelationDialogModel>(w.ctx, w.ui));
     }},
    {"nhapfile4a",
     [](Workspace&) { return own(std::make_shared<output::Nhapfile4aModel>("Biểu 4A")); }},
    {"password",
     [](Workspace& w) { return own(std::make_shared<checking::TestPasswordModel>(w.ctx, w.ui)); }},
    {"rules",
     [](Workspace& w) {
       w.form("01A");
       return own(std::make_shared<checking::RuleMaintenanceModel>(
           w.ctx, w.ui, *checking::form_rule_target(w.ctx, "01A")));
     }},
};

// An empty fixture that gives the parameterised suite its name.
class EveryDialog : public ::testing::TestWithParam<Case> {};

TEST_P(EveryDialog, NamesEveryControlDescribesItsTooltipsAndHasTypableAccessKeys) {
  // Declared first so that it is destroyed last: the view goes, then the model, then the workspace
  // they were built on.
  Workspace w;
  const Built built = GetParam().build(w);
  const ui::ViewEntry* entry = ui::find_view(views(), *built.model);
  ASSERT_NE(entry, nullptr);
  auto view = entry->make(*built.model, nullptr);
  // Called before the walk, so the checks below judge the controls as they stand after it.
  ui::describe_controls(*view);
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  // The joined names are compared with an empty string, so a failure prints the offending controls
  // and not just a count.
  const auto listed = [](const QStringList& list) { return list.join(", ").toStdString(); };
  EXPECT_EQ(listed(test::unnamed_controls(*view)), "") << "controls without a name";
  EXPECT_EQ(listed(test::undescribed_tooltips(*view)), "") << "tooltips not read";
  EXPECT_EQ(listed(test::untypable_access_keys(*view)), "") << "keys no keyboard has";
  view->hide();
}

// GoogleTest wants unique test names without blanks, so only letters and digits are kept: "entry
// 01A" becomes "entry01A". A new case must still differ from the others after this.
INSTANTIATE_TEST_SUITE_P(Views, EveryDialog, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (const char c : std::string(info.param.name))
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
});

}  // namespace
}  // namespace th::app
