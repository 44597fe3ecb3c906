// Tables written by an independent writer (Debian's python3-dbf) read field
// for field, and tables the engine writes read back by an independent reader
// (python3-dbfread). Debian's Python modules load in /usr/bin/python3 only.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "platform/dbf/dbf_test_util.h"
#include "platform/dbf/table.h"
#include "support/host.h"

namespace th::dbf {
namespace {

// Each test saves a small Python script in a scratch directory and runs it through run_python,
// which hands back what the script printed. In the first test the script writes the table and
// Table::open reads it; in the second the engine writes and the script prints one line per record,
// compared as a whole with an expected text. Names travel as hex digits both ways, so neither the
// shell nor an output encoding can alter the TCVN3 bytes. A test skips when its Python module
// cannot be imported.
constexpr const char* kPython = "/usr/bin/python3";
// TCVN3 bytes of a name ("cấp ăn"); all of them are letters in cp1252 too, so
// python3-dbf writes them unchanged through that code page.
const std::string kTcvn3Name = "c\xCA\x70 \xA8n";

// The exit status alone decides: a missing interpreter fails the command just as a missing module
// does, and both lead to a skip. The module name stands inside a quoted Python statement, so it
// must be a plain identifier.
bool importable(const char* module) {
  const std::string cmd = std::string(kPython) + " -c 'import " + module + "' >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// Runs a Python script with arguments; gives its standard output, or throws.
std::string run_python(const test::ScratchDir& dir, const std::string& script,
                       const std::string& args) {
  // Every call overwrites script.py, so one directory can serve several runs, one after another.
  // The shell splits args at blanks, so each argument must be a single plain word.
  test::write_file(dir / "script.py", script);
  const std::string cmd = std::string(kPython) + " " + (dir / "script.py").string() + " " + args +
                          " 2>" + (dir / "stderr.txt").string();
  std::FILE* p = ::popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  // Reads to the end of the output before pclose waits for the child; a script that printed more
  // than the pipe holds would otherwise block.
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  // The status is non-zero for a failing exit code and for a death by signal. Standard error went
  // to a file of its own, so it never mixes with the output and can be quoted here.
  if (::pclose(p) != 0)
    throw std::runtime_error("python failed: " + th::test::file_bytes(dir / "stderr.txt"));
  return out;
}

// Any kind but 'vfp' takes the dBASE III branch, 'fp' included. The second record supplies three
// values only, leaving its other fields unset, and is then marked deleted.
const char* kWriteScript = R"(
import sys, datetime, dbf
path, kind = sys.argv[1], sys.argv[2]
name = bytes.fromhex(sys.argv[3]).decode('cp1252')
if kind == 'vfp':
    fields = 'dv C(3); ten C(10); c1 N(6,0); so I; gia Y; luc T; b B; ghi C(4) null'
    first = ('05', name, 12, -7, 1.5, datetime.datetime(2009, 6, 30, 1, 2, 3), 0.1, None)
else:
    fields = 'dv C(3); ten C(10); c1 N(6,0); tien N(8,2); ngay D; co L; ghi M'
    first = ('05', name, 12, -3.25, datetime.date(2009, 6, 30), True, 'memo')
t = dbf.Table(path, fields, dbf_type='vfp' if kind == 'vfp' else 'db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(first)
t.append(('06', '', 100000))
dbf.delete(t[1])
t.close()
)";

std::string hex(const std::string& bytes) {
  std::string out;
  char buf[3];
  // The bytes must be unsigned: a negative char would widen to an int and print as ffffffca, where
  // 0xCA should give "ca".
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02x", c);
    out += buf;
  }
  return out;
}

TEST(TableInterop, ReadsTablesOfAnIndependentWriter) {
  TH_SKIP_WITHOUT_LINUX_TOOLS();
  if (!importable("dbf")) GTEST_SKIP() << "python3-dbf is not installed";
  test::ScratchDir dir;
  // python3-dbf's FoxPro 2 writer is broken; a FoxPro 2 table with memo has
  // the dBASE III layout under the version byte 0xF5.
  for (const std::string kind : {"db3", "fp", "vfp"}) {
    SCOPED_TRACE(kind);
    const auto path = dir / (kind + ".dbf");
    run_python(dir, kWriteScript, path.string() + " " + kind + " " + hex(kTcvn3Name));
    if (kind == "fp") {
      std::string bytes = th::test::file_bytes(path);
      bytes[0] = '\xF5';
      test::write_file(path, bytes);
    }
    auto t = Table::open(path);
    ASSERT_TRUE(t.ok()) << t.error();
    EXPECT_EQ(t->variant(), kind == "vfp"  ? Variant::VisualFoxPro
                            : kind == "fp" ? Variant::FoxPro2
                                           : Variant::DBase3Memo);
    // 0x03 is the header's mark for cp1252, the code page the script asked for.
    EXPECT_EQ(t->code_page(), 0x03);
    ASSERT_EQ(t->record_count(), 2u);
    EXPECT_FALSE(t->deleted(1));
    EXPECT_TRUE(t->deleted(2));
    EXPECT_EQ(t->text(1, t->field("dv")), "05 ");
    // The upper-case name finds the field "ten", as lookup ignores case. The name has 6 bytes in a
    // C(10) field, so four blanks follow it.
    EXPECT_EQ(t->text(1, t->field("TEN")), kTcvn3Name + "    ");
    EXPECT_EQ(t->number(1, t->field("c1")), 12);
    EXPECT_EQ(t->number(2, t->field("c1")), 100000);
    EXPECT_EQ(t->text(2, t->field("dv")), "06 ");
    if (kind == "vfp") {
      EXPECT_EQ(t->number(1, t->field("so")), -7);
      EXPECT_EQ(t->number(1, t->field("gia")), 1.5);
      EXPECT_EQ(t->value(1, t->field("luc")).text, "20090630010203");
      // An exact comparison works because the field holds the binary double itself, not rounded
      // decimal digits.
      EXPECT_EQ(t->number(1, t->field("b")), 0.1);
      // python3-dbf writes None into a nullable text as blanks, its null bit clear.
      EXPECT_EQ(t->value(1, t->field("ghi")).text, "    ");
      // The nullable field ghi makes the writer add a flags field of its own at the end, which the
      // engine must recognise as hidden.
      EXPECT_TRUE(t->fields().back().hidden());
    } else {
      EXPECT_EQ(t->raw(1, t->field("tien")), "   -3.25");
      EXPECT_EQ(t->value(1, t->field("ngay")).text, "20090630");
      EXPECT_TRUE(t->value(1, t->field("co")).logical);
      EXPECT_EQ(t->value(1, t->field("ghi")).kind, Value::Kind::Bytes);
    }
  }
}

// Text is printed as hex of its latin-1 form, which maps every byte to one character and back, so
// the output shows the stored bytes. Live records come first, then the deleted ones, whatever
// their order in the file.
const char* kReadScript = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='latin-1', ignore_missing_memofile=True)
def show(v):
    if isinstance(v, str): return v.encode('latin-1').hex()
    if hasattr(v, 'isoformat'): return v.isoformat()
    return repr(v)
for mark, records in (('live', t.records), ('deleted', t.deleted)):
    for r in records:
        print(mark + '|' + '|'.join(k + '=' + show(v) for k, v in r.items()))
)";

TEST(TableInterop, WritesTablesAnIndependentReaderReads) {
  TH_SKIP_WITHOUT_LINUX_TOOLS();
  if (!importable("dbfread")) GTEST_SKIP() << "python3-dbfread is not installed";
  test::ScratchDir dir;
  {
    auto t = Table::create(
        dir / "e.dbf",
        {{"ten", 'C', 8}, {"c1", 'N', 6}, {"tien", 'N', 9, 2}, {"co", 'L', 1}, {"ngay", 'D', 8}});
    ASSERT_TRUE(t.ok()) << t.error();
    t->append_blank();
    // Records are numbered from 1 and fields from 0, in the order given to create.
    t->set_text(1, 0, kTcvn3Name);
    t->set_number(1, 1, -12);
    t->set_number(1, 2, 1234.5);
    t->set_value(1, 3, Value::of_logical(true));
    t->set_value(1, 4, Value{Value::Kind::Date, "20090630", 0, false});
    t->append_blank();
    t->set_text(2, 0, "x");
    t->set_deleted(2, true);
    t->append_blank();
    t->set_number(3, 1, 0);
  }
  // The deleted record 2 comes last because the script lists live records first. Record 3 tells a
  // written zero from a field never set: c1=0 against tien=None.
  std::ostringstream expected;
  expected << "live|ten=" << hex(kTcvn3Name) << "|c1=-12|tien=1234.5|co=True|ngay=2009-06-30\n"
           << "live|ten=|c1=0|tien=None|co=None|ngay=None\n"
           << "deleted|ten=" << hex("x") << "|c1=None|tien=None|co=None|ngay=None\n";
  EXPECT_EQ(run_python(dir, kReadScript, (dir / "e.dbf").string()), expected.str());

  auto v = Table::create(
      dir / "v.dbf",
      {{"so", 'I', 4}, {"b", 'B', 8}, {"gia", 'Y', 8}, {"luc", 'T', 8}, {"n", 'N', 5, 1}},
      Variant::VisualFoxPro, 0x03);
  ASSERT_TRUE(v.ok()) << v.error();
  v->append_blank();
  v->set_number(1, 0, -7);
  v->set_number(1, 1, 0.1);
  v->set_number(1, 2, 12.3456);
  v->set_value(1, 3, Value{Value::Kind::Date, "20090630010203", 0, false});
  v->set_number(1, 4, -2.5);
  v->set_deleted(1, true);
  // The table v is still open here, so the script sees what each call has already put into the
  // file. Currency keeps four decimals, which is why 12.3456 comes back exactly as a Decimal.
  EXPECT_EQ(run_python(dir, kReadScript, (dir / "v.dbf").string()),
            "deleted|so=-7|b=0.1|gia=Decimal('12.3456')|luc=2009-06-30T01:02:03|n=-2.5\n");
}

}  // namespace
}  // namespace th::dbf
