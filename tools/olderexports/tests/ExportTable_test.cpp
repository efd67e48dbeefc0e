// The export table: base rows, differences from a base (a chain of them), and the texts made of it.
#include "ExportTable.h"

#include <gtest/gtest.h>
#include <testsupport/TempFolder.h>

#include <string>
#include <vector>

namespace {

using olderexports::Failure;
using olderexports::Read;

// Five kinds of row feed the tests, but only the C and CXX rows reach the list text, giving A, B,
// C and ns::f. The DATA row d stands between B and C on purpose: it must drop out of the list
// without leaving a gap. B's trailing comment must not become part of its name.
const char kBase[] =
    "# kind  name\n"
    "C     A\n"
    "C     B    # a comment after the name\n"
    "DATA  d\n"
    "C     C\n"
    "CXX   ns::f\n"
    "TYPED g\n"
    "CLASS K\n";

// gtest builds a new fixture object for each test, so each test has its own TempFolder object and
// its own base.def. Within one test, model.def is written again for every case, and the cases do
// not build on one another.
class ExportTableTest : public testing::Test {
  protected:
    // The base must exist before a test body runs, because the tables that the helpers write name
    // it on their first row.
    void SetUp() override { folder.write("base.def", kBase); }
    // The list text of a table based on base.def with these differences.
    std::string list(const std::string& differences)
    {
        return olderexports::ListText(
            Read(folder.write("model.def", "based-on base.def\n" + differences)));
    }
    // Takes the same path as list() and gives the text of the Failure it throws. An exception of
    // another type passes through and fails the test.
    std::string failure(const std::string& differences)
    {
        try {
            list(differences);
        } catch (const Failure& failure) {
            // The text is copied into the returned string before the exception object goes away.
            return failure.what();
        }
        // No expected message occurs in this text, so a table that reads without complaint fails
        // the caller's check.
        return "no failure";
    }
    kest::test::TempFolder folder;
};

TEST_F(ExportTableTest, TheBaseGivesTheVersionScriptAndTheList)
{
    const olderexports::Table table = Read(folder.file("base.def"));
    // The whole script is compared, so order and quoting count. C and DATA rows keep their table
    // order in the plain part; CXX, TYPED and CLASS rows go to the C++ part. There the linker
    // matches demangled names: a quoted name is taken literally and an unquoted one is a pattern,
    // so ns::f* also covers a name with its parameters, such as ns::f(int).
    EXPECT_EQ(olderexports::VersionScript(table),
              "{\n  global:\n    A;\n    B;\n    d;\n    C;\n  extern \"C++\" {\n"
              "    \"ns::f\";\n    ns::f*;\n    \"g\";\n    g*;\n    K::*;\n"
              "    \"typeinfo for K\";\n    \"typeinfo name for K\";\n    \"vtable for K\";\n"
              "  };\n  local: *;\n};\n");
    // The rows d, g and K are exported but not listed. Without an ENDING row the text closes with
    // a comma.
    EXPECT_EQ(olderexports::ListText(table), ",A,B,C,ns::f,");
    EXPECT_EQ(olderexports::ListSource(table, "base.def"),
              "// Generated from base.def: the plugin's export list.\nextern \"C\" {\n"
              "__attribute__((visibility(\"default\"))) const char* _CorvaneSOExportList = "
              "\",A,B,C,ns::f,\";\n}\n");
}

// Each case starts again from the base's list. An edit may name a kind before the name: "remove C
// A" drops the C row called A, not the row called C. Removing B by its plain name takes the row
// and its repeat, while "remove AGAIN B" takes the repeat alone. ENDING replaces the closing comma
// and is not added after it.
TEST_F(ExportTableTest, DifferencesAddRemoveMoveRepeatAndEnd)
{
    const struct {
        const char* differences;
        const char* list;
    } cases[] = {
        {"", ",A,B,C,ns::f,"},
        {"remove B\n", ",A,C,ns::f,"},
        {"insert-after A C X\n", ",A,X,B,C,ns::f,"},
        {"insert-before A CXX X\n", ",X,A,B,C,ns::f,"},
        {"C Z\nappend C Y\n", ",A,B,C,ns::f,Z,Y,"},
        {"move C before A\n", ",C,A,B,ns::f,"},
        {"move A after ns::f\n", ",B,C,ns::f,A,"},
        // A name may stand twice in the list; removing the repeat leaves the row.
        {"AGAIN B\n", ",A,B,C,ns::f,B,"},
        {"insert-after A AGAIN C\n", ",A,C,B,C,ns::f,"},
        {"AGAIN B\nremove AGAIN B\n", ",A,B,C,ns::f,"},
        {"AGAIN B\nremove B\n", ",A,C,ns::f,"},
        // Exported but not in the list.
        {"UNLISTED hidden\nremove C A\n", ",B,C,ns::f,"},
        {"ENDING \", \"\n", ",A,B,C,ns::f, "},
        {"ENDING \"\"\n", ",A,B,C,ns::f"},
        {"ENDING \",\\n\"\n", ",A,B,C,ns::f,\n"},
    };
    for (const auto& c : cases) {
        // Adds the case's rows to a failure message, since every case fails at the same line of
        // code.
        SCOPED_TRACE(c.differences);
        EXPECT_EQ(list(c.differences), c.list);
    }
    // list() hands back only the list text, so the table is read directly here to check the other
    // texts made from it.
    const olderexports::Table table =
        Read(folder.write("model.def", "based-on base.def\nUNLISTED hidden\nENDING \",\\n\"\n"));
    EXPECT_NE(olderexports::VersionScript(table).find("    hidden;\n"), std::string::npos);
    // The table's ending is a real line break once read, so the generated source must escape it
    // again. A raw line break inside the string literal would not compile.
    EXPECT_NE(olderexports::ListSource(table, "m").find("ns::f,\\n\";"), std::string::npos);
    // The resolved text also writes the ending in its escaped form, which keeps the row on one
    // line.
    EXPECT_NE(olderexports::Resolved(table).find("UNLISTED hidden\nENDING \",\\n\"\n"),
              std::string::npos);
}

TEST_F(ExportTableTest, AnEditThatSelectsNothingOrAMalformedRowFails)
{
    const struct {
        const char* differences;
        const char* message;
    } cases[] = {
        {"remove Nope\n", "model.def:2: selects nothing: Nope"},
        {"remove DATA A\n", "model.def:2: selects nothing: A"},
        {"insert-after Nope C X\n", "model.def:2: selects nothing: Nope"},
        {"move Nope after A\n", "selects nothing: Nope"},
        {"move A after Nope\n", "selects nothing: Nope"},
        {"move A behind B\n", "move NAME before|after ANCHOR"},
        {"\nC A\n", "model.def:3: A is in the table already"},
        {"AGAIN d\n", "AGAIN d needs a C or CXX row"},
        {"AGAIN nowhere\n", "AGAIN nowhere needs a C or CXX row"},
        {"FUNC x\n", "model.def:2: unknown row FUNC"},
        {"C\n", "KIND NAME expected"},
        {"ENDING \",\n", "unclosed quote"},
        {"based-on base.def\n", "based-on PATH stands alone on the first row"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.differences);
        // The streamed part runs only when the check fails; the case is then read a second time to
        // show its message.
        EXPECT_NE(failure(c.differences).find(c.message), std::string::npos)
            << failure(c.differences);
    }
    // Edits need a base; a chain that comes back to itself never ends.
    EXPECT_THROW(Read(folder.write("edits.def", "C A\nremove A\n")), Failure);
    // Reading starts only once both files exist: a.def leads to b.def and back to a.def, and Read
    // must give up with a Failure instead of following the circle.
    folder.write("a.def", "based-on b.def\n");
    folder.write("b.def", "based-on a.def\n");
    EXPECT_THROW(Read(folder.file("a.def")), Failure);
    // A table that cannot be found is a Failure too, not an empty table.
    EXPECT_THROW(Read(folder.file("missing.def")), Failure);
}

TEST_F(ExportTableTest, AChainAppliesEachModelsDifferencesInOrder)
{
    // The base's path is taken from the folder of the file that names it, hence "../base.def" from
    // inside line/.
    folder.write("line/middle.def", "based-on ../base.def\nremove A\nENDING \", \"\n");
    // The edits here see the middle table's result. It has B, C and ns::f left; AGAIN C adds a
    // second C at the end and A2 goes before B, giving ",A2,B,C,ns::f,C, ". The ending comes from
    // middle.def, because this table sets none.
    folder.write("top.def", "based-on line/middle.def\nAGAIN C\ninsert-before B C A2\n");
    EXPECT_EQ(olderexports::ListText(Read(folder.file("top.def"))), ",A2,B,C,ns::f,C, ");
}

// Only listed rows take part in the comparison with the literal, so the UNLISTED and DATA rows may
// stand beside it.
TEST_F(ExportTableTest, ALiteralListIsKeptWordForWordAndMustMatchTheRows)
{
    // The literal's names become C rows where the table has none; its text stands as written,
    // its blank ending included; the version script exports each name.
    const olderexports::Table table =
        Read(folder.write("literal.def", "C     A\nLIST \",A,B,C, \"\nUNLISTED hidden\nDATA  d\n"));
    EXPECT_EQ(olderexports::ListText(table), ",A,B,C, ");
    const std::string script = olderexports::VersionScript(table);
    // Only A has a C row written out; finding B and C shows that the literal's names became rows.
    // The leading blanks and the semicolon keep a search from matching part of a longer name.
    for (const char* name : {"    A;", "    B;", "    C;", "    hidden;", "    d;"}) {
        EXPECT_NE(script.find(name), std::string::npos) << name;
    }
    EXPECT_NE(olderexports::Resolved(table).find("LIST \",A,B,C, \"\n"), std::string::npos);
    EXPECT_NE(olderexports::ListSource(table, "literal.def").find("= \",A,B,C, \";"),
              std::string::npos);

    // In the last case B already has a row and A is added behind it, so the rows give B, A while
    // the text says A, B.
    const struct {
        const char* table;
        const char* message;
    } cases[] = {
        {"LIST \"A,B\"\n", "a LIST text starts with ','"},
        {"LIST \",A B,\"\n", "a LIST name holds a blank"},
        {"DATA A\nLIST \",A,\"\n", "LIST names A, whose row is DATA"},
        {"LIST \",A,\"\nLIST \",A,\"\n", "a second LIST"},
        {"LIST \",A,\"\nENDING \", \"\n", "a LIST text carries its own ending"},
        // A listed row the literal does not name, or another order: the two texts would differ.
        {"LIST \",A,\"\nC B\n", "the LIST text and the table's listed rows differ"},
        {"C B\nLIST \",A,B,\"\n", "the LIST text and the table's listed rows differ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // Set afresh for every case, so a message from an earlier case cannot pass for this one.
        std::string message = "no failure";
        // The failure() helper does not serve here, because it puts a based-on row in front and
        // these tables stand alone.
        try {
            Read(folder.write("bad.def", c.table));
        } catch (const Failure& failure) {
            message = failure.what();
        }
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

}  // namespace

// An ALIAS row exports a routine under a second name: listed under that name, global in the
// version script, defined by a --defsym option; the resolved table reads back the same.
TEST_F(ExportTableTest, AnAliasRowExportsARoutineUnderAnotherName)
{
    // The three added rows cover an alias placed inside the base's order, an alias whose routine
    // has no row of its own, and a repeat of an alias, which AGAIN accepts as it does a C row.
    const olderexports::Table table = Read(folder.write("model.def",
                                                        "based-on base.def\n"
                                                        "insert-after A ALIAS SecurePrintOk A\n"
                                                        "ALIAS PSCLOHandler R3CLOHandler\n"
                                                        "AGAIN SecurePrintOk\n"));
    EXPECT_EQ(olderexports::ListText(table),
              ",A,SecurePrintOk,B,C,ns::f,PSCLOHandler,SecurePrintOk,");
    const std::string script = olderexports::VersionScript(table);
    // The alias takes its row's place in the script, and A stays global because its own C row
    // exports it.
    EXPECT_NE(script.find("    A;\n    SecurePrintOk;\n    B;\n"), std::string::npos) << script;
    EXPECT_NE(script.find("    PSCLOHandler;\n"), std::string::npos) << script;
    // R3CLOHandler has no row of its own, so the script must not name it and its closing "local:
    // *" keeps it hidden.
    EXPECT_EQ(script.find("R3CLOHandler"), std::string::npos) << script;
    // The linker defines the name on the left at the address of the one on the right. Options
    // follow table order, and repeating SecurePrintOk in the list adds no second definition.
    EXPECT_EQ(olderexports::AliasOptions(table),
              "--defsym=SecurePrintOk=A\n--defsym=PSCLOHandler=R3CLOHandler\n");
    EXPECT_EQ(olderexports::AliasOptions(Read(folder.file("base.def"))), "");

    const std::string resolved = olderexports::Resolved(table);
    EXPECT_NE(resolved.find("ALIAS SecurePrintOk A\n"), std::string::npos) << resolved;
    const olderexports::Table again = Read(folder.write("resolved.def", resolved));
    EXPECT_EQ(olderexports::ListText(again), olderexports::ListText(table));
    // The list alone would not show a loss: an alias read back as a plain C row gives the same
    // list but no option.
    EXPECT_EQ(olderexports::AliasOptions(again), olderexports::AliasOptions(table));

    // The second name must be new to the table, so "ALIAS A B" fails on A. The last case shows
    // that a third word is refused on a plain C row.
    const struct {
        const char* differences;
        const char* message;
    } cases[] = {
        {"ALIAS X\n", "ALIAS NAME ROUTINE expected"},
        {"ALIAS X A B\n", "ALIAS NAME ROUTINE expected"},
        {"ALIAS ns::g A\n", "ALIAS takes C names"},
        {"ALIAS X X\n", "ALIAS of a name to itself"},
        {"ALIAS A B\n", "A is in the table already"},
        {"C X A\n", "KIND NAME expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.differences);
        EXPECT_NE(failure(c.differences).find(c.message), std::string::npos)
            << failure(c.differences);
    }
}

// A DATAALIAS row exports a datum under a second name: off the list, global in the version
// script, defined by a --defsym option beside the ALIAS rows'.
TEST_F(ExportTableTest, ADataAliasRowExportsADatumUnderAnotherName)
{
    const olderexports::Table table = Read(folder.write("model.def",
                                                        "based-on base.def\n"
                                                        "DATA flag\n"
                                                        "DATAALIAS flByte flag\n"
                                                        "ALIAS SecurePrintOk A\n"));
    // Neither flag nor flByte is listed, while the ALIAS row that follows them is.
    EXPECT_EQ(olderexports::ListText(table), ",A,B,C,ns::f,SecurePrintOk,");
    const std::string script = olderexports::VersionScript(table);
    EXPECT_NE(script.find("    flag;\n    flByte;\n"), std::string::npos) << script;
    // Both kinds of alias share one sequence in table order, so flByte comes first here.
    EXPECT_EQ(olderexports::AliasOptions(table),
              "--defsym=flByte=flag\n--defsym=SecurePrintOk=A\n");
    const olderexports::Table again =
        Read(folder.write("resolved.def", olderexports::Resolved(table)));
    EXPECT_EQ(olderexports::AliasOptions(again), olderexports::AliasOptions(table));

    // The checks are those of ALIAS rows, but the messages must name this kind and speak of a
    // datum.
    const struct {
        const char* differences;
        const char* message;
    } cases[] = {
        {"DATAALIAS X\n", "DATAALIAS NAME DATUM expected"},
        {"DATAALIAS ns::g A\n", "DATAALIAS takes C names"},
        {"DATAALIAS X X\n", "DATAALIAS of a name to itself"},
        {"DATAALIAS A B\n", "A is in the table already"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.differences);
        EXPECT_NE(failure(c.differences).find(c.message), std::string::npos)
            << failure(c.differences);
    }
}

// A TYPEDALIAS row exports a typed routine under another typed name of its namespace: off the
// list, global in the version script's C++ part, defined at the link from the routine's symbol.
TEST_F(ExportTableTest, ATypedAliasRowRenamesTheRoutinesTypedName)
{
    // The two rows differ in their routine: R3CLOHandler has no row, while ns::f is already
    // exported by the base's CXX row.
    const olderexports::Table table = Read(folder.write("model.def",
                                                        "based-on base.def\n"
                                                        "TYPEDALIAS PSCLOHandler R3CLOHandler\n"
                                                        "TYPEDALIAS ns::h ns::f\n"));
    EXPECT_EQ(olderexports::ListText(table), ",A,B,C,ns::f,");
    const std::string script = olderexports::VersionScript(table);
    // As for a TYPED row, the alias appears both as a literal name and as a pattern that takes in
    // its parameters.
    EXPECT_NE(script.find("    \"PSCLOHandler\";\n    PSCLOHandler*;\n"), std::string::npos)
        << script;
    EXPECT_EQ(script.find("R3CLOHandler"), std::string::npos) << script;
    // The table does not hold the parameter types that are part of a typed symbol, so no option
    // can be made from it alone; TypedAliasOptions also needs the objects' symbols.
    EXPECT_EQ(olderexports::AliasOptions(table), "");
    const olderexports::Table again =
        Read(folder.write("resolved.def", olderexports::Resolved(table)));
    // The resolved texts are compared because the list and the alias options leave typed aliases
    // out and would not show a lost row.
    EXPECT_EQ(olderexports::Resolved(again), olderexports::Resolved(table));

    // The symbols the linked objects define, overloads and look-alikes among them.
    const std::vector<std::string> symbols = {
        "_Z12R3CLOHandlerRNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE",
        "_Z13R3CLOHandlerXv",
        "R3CLOHandler",
        "_ZN2ns1fEi",
        "_ZN5other1fEi",
        "_Z1fi"};
    // Options come in row order, and everything but the last identifier is copied. In the second,
    // 1f becomes 1h while the namespace 2ns and the parameter i stay. The symbol with length 13 is
    // a longer name, the bare R3CLOHandler is a C symbol, and the last two are functions f outside
    // ns, so none of them match.
    EXPECT_EQ(olderexports::TypedAliasOptions(table, symbols),
              (std::vector<std::string>{
                  "--defsym=_Z12PSCLOHandlerRNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE="
                  "_Z12R3CLOHandlerRNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE",
                  "--defsym=_ZN2ns1hEi=_ZN2ns1fEi"}));
    // Gives the failure text for a set of defined symbols, using the same two typed aliases each
    // time.
    const auto linkFailure = [&](std::vector<std::string> defined) {
        try {
            olderexports::TypedAliasOptions(table, defined);
        } catch (const Failure& failure) {
            return std::string(failure.what());
        }
        return std::string("no failure");
    };
    // The symbol for ns::f is supplied here, so the missing R3CLOHandler is the only reason to
    // fail.
    EXPECT_NE(linkFailure({"_ZN2ns1fEi"}).find("no typed routine R3CLOHandler"), std::string::npos);
    // One overload takes nothing and the other an int. The row does not say which is meant, so the
    // link is refused and neither is picked.
    EXPECT_NE(linkFailure({"_Z12R3CLOHandlerv", "_Z12R3CLOHandleri", "_ZN2ns1fEi"})
                  .find("R3CLOHandler is overloaded"),
              std::string::npos);

    const struct {
        const char* symbol;
        const char* routine;
        const char* alias;
        // Empty when the symbol does not belong to the routine. Otherwise the length before the
        // identifier changes with it: 1f becomes 6longer, and 7Routine becomes 1R with the
        // enclosing 5older2ns left as it was.
        const char* renamed;
    } renames[] = {
        {"_Z1fv", "f", "longer", "_Z6longerv"},
        {"_ZN5older2ns7RoutineEPKci", "older::ns::Routine", "older::ns::R", "_ZN5older2ns1REPKci"},
        {"_ZN2ns1fEi", "f", "g", ""},                    // not the routine's namespace
        {"_Z10R3CLOHandlerv", "R3CLOHandler", "X", ""},  // a length that does not fit
        {"_ZNSt1fEv", "std::f", "std::g", ""},           // std:: is abbreviated in the symbol
    };
    for (const auto& r : renames)
        EXPECT_EQ(olderexports::TypedAliasSymbol(r.symbol, r.routine, r.alias), r.renamed)
            << r.symbol;

    // Only the last identifier may differ, so both names need the same namespace, and "ns::" fails
    // because its last identifier is empty. In the final case g is already a TYPED row of the
    // base.
    const struct {
        const char* differences;
        const char* message;
    } cases[] = {
        {"TYPEDALIAS X\n", "TYPEDALIAS NAME ROUTINE expected"},
        {"TYPEDALIAS ns::g f\n", "TYPEDALIAS names a routine of its own namespace"},
        {"TYPEDALIAS a::g b::g\n", "TYPEDALIAS names a routine of its own namespace"},
        {"TYPEDALIAS ns::f ns::f\n", "TYPEDALIAS of a name to itself"},
        {"TYPEDALIAS g( f\n", "TYPEDALIAS takes C++ names"},
        {"TYPEDALIAS ns:: ns::f\n", "TYPEDALIAS takes C++ names"},
        {"TYPEDALIAS g A\n", "g is in the table already"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.differences);
        EXPECT_NE(failure(c.differences).find(c.message), std::string::npos)
            << failure(c.differences);
    }
}
